// The game's display on an SDL renderer: every picture becomes a texture once, frames are drawn
// into an 800 x 600 canvas, and presenting scales the canvas to the window with its aspect kept.
// A frame's drawing calls are kept as a list; a frame whose list equals the one on the screen
// is neither drawn nor presented, so an unchanging screen costs next to nothing, and a frame
// that differs in a few calls is drawn again only where those calls draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/shell/shell.h"
#include "game/sdl/fonts.h"

namespace orb::sdl {

class SdlDisplay : public shell::Display {
 public:
  // `window` may be null (off-screen rendering in tests): the pointer is then (0, 0). Takes the
  // pixels of every picture out of `assets` (which keeps the rest of each item and must outlive
  // the display); a picture becomes a texture when it is first drawn.
  SdlDisplay(SDL_Renderer* renderer, SDL_Window* window, shell::Assets& assets);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // False when the renderer could not make the canvas (the display cannot be used).
  bool Ready() const { return canvas_ != nullptr; }

  bool CanDraw() override { return canvas_ != nullptr; }
  void Fill(std::uint32_t colour) override;
  void Draw(shell::ListId list, int item, int pattern, int x, int y) override;
  void DrawStretchedAlpha(shell::ListId list, int item, int pattern, int left, int top, int right,
                          int bottom, int alpha) override;
  void Text(int x, int y, std::string_view text, int points, int width) override;
  // The calls drawn since the last flip make the newest frame.
  void Flip() override;
  shell::ScreenPoint Pointer() override;

  // Draws the newest frame into the canvas and shows it in the window, unless the window
  // already shows exactly that frame. Returns whether it presented.
  bool Present();
  // Shows the canvas as it is, e.g. after a message box was drawn straight into it.
  void PresentCanvas();
  // Makes the canvas the renderer's target for drawing straight into it (message boxes);
  // the next frame is then drawn in full.
  SDL_Renderer* DrawOnCanvas();
  // The canvas pixels, 800 x 600, 0xAARRGGBB each, with a newly flipped frame drawn (for tests
  // and screenshots).
  std::vector<std::uint32_t> ReadCanvas();
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }

 private:
  struct ItemTexture {
    SDL_Texture* texture = nullptr;
    const assets::ImageItem* item = nullptr;
    std::vector<std::uint8_t> rgba;  // the picture's pixels until its texture is made
  };
  // One drawing call of a frame.
  struct Command {
    enum class Op : std::uint8_t { Fill, Draw, Stretch, Text };
    Op op = Op::Draw;
    shell::ListId list = shell::ListId::Main;
    int item = 0, pattern = 0, x = 0, y = 0, right = 0, bottom = 0, alpha = 0;
    int points = 0, width = 0;  // Text only
    std::uint32_t colour = 0;
    std::string text;
    bool operator==(const Command&) const = default;
  };
  const ItemTexture* Find(shell::ListId list, int item, int pattern) const;
  // The picture's texture, made from its pixels when first asked for; null where none can be made.
  SDL_Texture* TextureOf(shell::ListId list, int item);
  TTF_Font* TextFont(int points);
  // Brings the canvas up to the newest frame unless it holds it already.
  void DrawNewestFrame();
  // The areas of the canvas where the newest frame can differ from the one on it; nothing
  // when the whole frame is to be drawn.
  std::vector<SDL_Rect> ChangedAreas() const;
  // Where a call draws; a fill or a text counts as the whole canvas.
  SDL_Rect BoundsOf(const Command& command) const;
  void Execute(const Command& command);
  void SelectCanvas();

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  SDL_Texture* canvas_ = nullptr;
  std::vector<ItemTexture> textures_[shell::kListCount];
  std::unordered_map<int, FontPtr> textFonts_;  // by point size
  std::vector<Command> drawing_;  // the calls since the last flip
  std::vector<Command> newest_;   // the newest flipped frame
  std::vector<Command> onCanvas_;  // the frame in the canvas
  bool framePending_ = false;      // a frame was flipped since the last present
  bool canvasCurrent_ = false;     // the canvas holds exactly onCanvas_
  bool outputCurrent_ = true;      // the window shows the canvas (or nothing is there to show)
};

}  // namespace orb::sdl
