// The game's display on an SDL renderer: every picture becomes a texture once, frames are drawn
// into an 800 x 600 canvas, and presenting scales the canvas to the window with its aspect kept.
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
  // `window` may be null (off-screen rendering in tests): the pointer is then (0, 0).
  SdlDisplay(SDL_Renderer* renderer, SDL_Window* window, const shell::Assets& assets);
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
  // Marks the canvas as finished; Present shows the newest finished canvas.
  void Flip() override;
  shell::ScreenPoint Pointer() override;

  // Shows the canvas in the window when a frame has been finished since the last call.
  void Present();
  // Draws the canvas scaled into the window's output without presenting.
  void CopyCanvasToOutput();
  // The canvas pixels, 800 x 600, 0xAARRGGBB each (for tests and screenshots).
  std::vector<std::uint32_t> ReadCanvas();
  // Makes the canvas the renderer's target again (after drawing elsewhere).
  void SelectCanvas();
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }

 private:
  struct ItemTexture {
    SDL_Texture* texture = nullptr;
    const assets::ImageItem* item = nullptr;
  };
  const ItemTexture* Find(shell::ListId list, int item, int pattern) const;
  TTF_Font* TextFont(int points);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  SDL_Texture* canvas_ = nullptr;
  std::vector<ItemTexture> textures_[shell::kListCount];
  std::unordered_map<int, FontPtr> textFonts_;  // by point size
  bool frameReady_ = false;
};

}  // namespace orb::sdl
