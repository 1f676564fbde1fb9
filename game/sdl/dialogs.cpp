/*
 * Puts a message over the picture and holds the program in an event loop of its own until the
 * player answers. Message has DrawBox paint the dimming, caption, wrapped text and button straight
 * onto the display's canvas, then tests left clicks against the area DrawBox returns. That area is
 * in picture coordinates, so clicks are mapped from the window first. The box bypasses the
 * display's recorded frames, so the canvas counts as stale afterwards and the next new frame is
 * drawn over it in full.
 */
#include "game/sdl/dialogs.h"

#include <iostream>

#include "game/sdl/fullscreen.h"
#include "game/sdl/viewport.h"

namespace orb::sdl {

namespace {

constexpr int kMessagePoints = 12;
constexpr int kBoxWidth = 420;
constexpr int kPadding = 16;
constexpr int kCaptionHeight = 28;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 30;
constexpr SDL_Color kGold{240, 200, 110, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  // Tested from the highest bound down, since a lower bound also admits the longer sequences: 0xE4
  // gives 3. A stray continuation byte such as 0x80 counts as one byte, so the scan still moves
  // on.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void FillRect(SDL_Renderer* renderer, SDL_Rect rect, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer, &rect);
}

void Frame(SDL_Renderer* renderer, SDL_Rect rect, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderDrawRect(renderer, &rect);
}

}  // namespace

const char* CaptionOf(shell::MessageKind kind) {
  switch (kind) {
    case shell::MessageKind::Information: return "Information";
    case shell::MessageKind::Warning: return "Warning";
    case shell::MessageKind::Error: return "Error";
  }
  return "";
}

SdlDialogs::SdlDialogs(SdlDisplay& display)
    : display_(display), font_(OpenFont(kMessageFace, kMessagePoints)) {}

void SdlDialogs::Label(const std::string& text, int x, int y, SDL_Color colour) {
  DrawText(display_.Renderer(), font_.get(), text, x, y, colour);
}

// Adds one character at a time and measures the whole line again, so that text without spaces,
// such as Chinese, can break anywhere.
std::vector<std::string> SdlDialogs::WrapLines(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& candidate) {
    int w = 0;
    int h = 0;
    // Without a font, or when measuring fails, everything fits: the text then breaks only at its
    // newlines.
    return font_ == nullptr || TTF_SizeUTF8(font_.get(), candidate.c_str(), &w, &h) != 0 || w <= width;
  };
  for (std::size_t at = 0; at < text.size();) {
    // Cut to what is left, in case the text ends inside a sequence.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const std::string glyph(text.substr(at, length));
    at += length;
    if (glyph == "\n") {
      lines.push_back(line);
      line.clear();
      continue;
    }
    if (fits(line + glyph)) {
      line += glyph;
      continue;
    }
    // Break at the last space of the line where there is one, else before this character.
    const std::size_t space = line.rfind(' ');
    // A space at the very start is no place to break: it would give an empty line.
    if (space != std::string::npos && space > 0) {
      lines.push_back(line.substr(0, space));
      // The begun word moves down with the new character: "the quick br" and "o" become "the
      // quick" and "bro".
      line = line.substr(space + 1) + glyph;
    } else {
      lines.push_back(line);
      // A space that does not fit is dropped, so the next line does not start with it.
      line = glyph == " " ? "" : glyph;
    }
  }
  // Empty text still gives one line, while a newline at the end adds none after it.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

shell::Area SdlDialogs::DrawBox(shell::MessageKind kind, std::string_view text) {
  SDL_Renderer* renderer = display_.DrawOnCanvas();
  // Blending lets the half-opaque black below dim the frame instead of hiding it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  FillRect(renderer, {0, 0, kPictureWidth, kPictureHeight}, {0, 0, 0, 128});

  const std::vector<std::string> lines = WrapLines(text, kBoxWidth - 2 * kPadding);
  const int lineHeight = font_ != nullptr ? TTF_FontLineSkip(font_.get()) : 16;
  // Three lines of 16 pixels give 28 + 16 + 48 + 16 + 30 + 16 = 154, so on the 600 pixel high
  // picture the box starts at 223.
  const int height = kCaptionHeight + kPadding + static_cast<int>(lines.size()) * lineHeight +
                     kPadding + kButtonHeight + kPadding;
  const SDL_Rect box{(kPictureWidth - kBoxWidth) / 2, (kPictureHeight - height) / 2, kBoxWidth, height};
  FillRect(renderer, box, {12, 28, 58, 255});
  FillRect(renderer, {box.x, box.y, box.w, kCaptionHeight}, {0, 50, 100, 255});
  Frame(renderer, box, kGold);
  Label(CaptionOf(kind), box.x + kPadding / 2, box.y + 4, kGold);

  int y = box.y + kCaptionHeight + kPadding;
  for (const std::string& line : lines) {
    Label(line, box.x + kPadding, y, kWhite);
    y += lineHeight;
  }
  const SDL_Rect button{box.x + (box.w - kButtonWidth) / 2, y + kPadding, kButtonWidth, kButtonHeight};
  FillRect(renderer, button, {0, 50, 100, 255});
  Frame(renderer, button, kGold);
  int labelWidth = 0;
  int labelHeight = 0;
  if (font_ != nullptr) TTF_SizeUTF8(font_.get(), "OK", &labelWidth, &labelHeight);
  Label("OK", button.x + (button.w - labelWidth) / 2, button.y + (button.h - labelHeight) / 2, kWhite);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // The edges are inclusive, hence the 1 taken off: a button 96 wide at x 352 ends at 447.
  return {button.x, button.x + button.w - 1, button.y, button.y + button.h - 1};
}

void SdlDialogs::Message(shell::MessageKind kind, std::string_view text) {
  // A box wanted while the window is still hidden (a level named on the command line, a
  // warning during the start-up) shows the window first, or nobody could answer it; a player
  // who started the game from a terminal reads it there too.
  SDL_Window* window = display_.Window();
  if (window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) {
    std::cerr << CaptionOf(kind) << ": " << text << "\n";
    SDL_ShowWindow(window);
  }
  const shell::Area ok = DrawBox(kind, text);
  SDL_ShowCursor(SDL_ENABLE);
  for (bool open = true; open;) {
    // Presented again after each event or 100 ms without one, so a resized or uncovered window
    // gets its picture back without handling those events here.
    display_.PresentCanvas();
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    switch (event.type) {
      case SDL_QUIT:
        SDL_PushEvent(&event);  // the main loop ends the program once the box is gone
        open = false;
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Tested before the plain keys, as Alt+Enter also carries the Enter key and would close
        // the box.
        if (IsFullScreenToggle(event.key.keysym)) {
          if (display_.Window() != nullptr) ToggleFullScreen(display_.Window());
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE) {
          open = false;
        }
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || display_.Window() == nullptr) break;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(display_.Window(), &width, &height);
        const shell::ScreenPoint at = MapToPicture(FitPicture(width, height), event.button.x, event.button.y);
        if (ok.Contains(at.x, at.y)) open = false;
        break;
      }
      default: break;
    }
  }
  // Back to the hidden cursor that the game runs with.
  SDL_ShowCursor(SDL_DISABLE);
}

}  // namespace orb::sdl
