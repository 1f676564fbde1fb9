// What the game shell needs of the platform: a display, sound, message boxes and two timers.
// The SDL layer implements these; tests fake them.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/drawing.h"

namespace orb::shell {

// The six image lists of the game, in loading order (shared with the editor and the tools).
using orb::kListCount;
using orb::ListId;

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual bool CanDraw() = 0;
  virtual void Fill(std::uint32_t colour) = 0;
  // Draws pattern `pattern` of an item with its top-left corner at (x, y), clipped to the
  // screen, leaving out transparent pixels. Draws nothing for a pattern or item out of range.
  virtual void Draw(ListId list, int item, int pattern, int x, int y) = 0;
  // Stretches a pattern into [left, right) x [top, bottom), blended with opacity alpha / 255.
  virtual void DrawStretchedAlpha(ListId list, int item, int pattern, int left, int top,
                                  int right, int bottom, int alpha) = 0;
  // White text of the given point size, transparent background, top-left at (x, y), cut off
  // `width` pixels to the right of x.
  virtual void Text(int x, int y, std::string_view text, int points, int width) = 0;
  virtual void Flip() = 0;
  // The pointer on the 800 x 600 picture.
  virtual ScreenPoint Pointer() = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Play(std::string_view wave) = 0;
  virtual void Stop(std::string_view wave) = 0;
};

enum class MessageKind { Information, Warning, Error };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal: returns when the player has pressed OK. No frame runs meanwhile.
  virtual void Message(MessageKind kind, std::string_view text) = 0;
};

class Timers {
 public:
  virtual ~Timers() = default;
  virtual void SetFrameTimer(bool enabled) = 0;
  // Starting a stopped clock begins a full new second; starting a running one changes nothing.
  virtual void SetPlayClock(bool enabled) = 0;
  virtual bool PlayClockRunning() const = 0;
};

// The program window: closing it ends the program.
class Window {
 public:
  virtual ~Window() = default;
  virtual void Close() = 0;
};

}  // namespace orb::shell
