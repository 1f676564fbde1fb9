#include "game/sdl/display.h"

#include <algorithm>

#include "game/sdl/viewport.h"

namespace orb::sdl {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const assets::ImageItem& item) {
  if (!item.HasPicture()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, item.pictureWidth,
                                           item.pictureHeight);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, item.rgba.data(), item.pictureWidth * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

SDL_Rect ToSdl(const assets::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

SdlDisplay::SdlDisplay(SDL_Renderer* renderer, SDL_Window* window, const shell::Assets& assets)
    : renderer_(renderer), window_(window) {
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              kPictureWidth, kPictureHeight);
  if (canvas_ != nullptr) SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  for (int list = 0; list < shell::kListCount; ++list) {
    for (const assets::ImageItem& item : assets.lists[list].items) {
      textures_[list].push_back({MakeTexture(renderer_, item), &item});
    }
  }
  SelectCanvas();
}

SdlDisplay::~SdlDisplay() {
  for (auto& list : textures_) {
    for (ItemTexture& texture : list) {
      if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
    }
  }
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
}

void SdlDisplay::SelectCanvas() { SDL_SetRenderTarget(renderer_, canvas_); }

const SdlDisplay::ItemTexture* SdlDisplay::Find(shell::ListId list, int item, int pattern) const {
  const auto& textures = textures_[static_cast<int>(list)];
  if (item < 0 || item >= static_cast<int>(textures.size())) return nullptr;
  const ItemTexture& found = textures[static_cast<std::size_t>(item)];
  if (found.texture == nullptr || pattern < 0 || pattern >= found.item->PatternCount()) {
    return nullptr;
  }
  return &found;
}

void SdlDisplay::Fill(std::uint32_t colour) {
  // The colour is stored as 0x00BBGGRR.
  SDL_SetRenderDrawColor(renderer_, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
  SDL_RenderClear(renderer_);
}

void SdlDisplay::Draw(shell::ListId list, int item, int pattern, int x, int y) {
  const ItemTexture* found = Find(list, item, pattern);
  if (found == nullptr) return;
  const SDL_Rect source = ToSdl(found->item->PatternRect(pattern));
  const SDL_Rect target{x, y, source.w, source.h};
  SDL_SetTextureAlphaMod(found->texture, 255);
  SDL_RenderCopy(renderer_, found->texture, &source, &target);
}

void SdlDisplay::DrawStretchedAlpha(shell::ListId list, int item, int pattern, int left, int top,
                                    int right, int bottom, int alpha) {
  if (alpha <= 0) return;
  const ItemTexture* found = Find(list, item, pattern);
  if (found == nullptr) return;
  const SDL_Rect source = ToSdl(found->item->PatternRect(pattern));
  const SDL_Rect target{left, top, right - left, bottom - top};
  SDL_SetTextureAlphaMod(found->texture, static_cast<Uint8>(std::min(alpha, 255)));
  SDL_RenderCopy(renderer_, found->texture, &source, &target);
}

TTF_Font* SdlDisplay::TextFont(int points) {
  auto found = textFonts_.find(points);
  if (found == textFonts_.end()) found = textFonts_.emplace(points, OpenFont(kTextFace, points)).first;
  return found->second.get();
}

void SdlDisplay::Text(int x, int y, std::string_view text, int points, int width) {
  DrawText(renderer_, TextFont(points), std::string(text), x, y, SDL_Color{255, 255, 255, 255},
           width);
}

void SdlDisplay::Flip() { frameReady_ = true; }

void SdlDisplay::CopyCanvasToOutput() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Viewport viewport = FitPicture(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &target);
}

void SdlDisplay::Present() {
  if (!frameReady_) return;
  frameReady_ = false;
  CopyCanvasToOutput();
  SDL_RenderPresent(renderer_);
  SelectCanvas();
}

shell::ScreenPoint SdlDisplay::Pointer() {
  if (window_ == nullptr) return {};
  // The pointer as the window's events left it (the desktop-wide query can lag behind).
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return MapToPicture(FitPicture(width, height), x, y);
}

std::vector<std::uint32_t> SdlDisplay::ReadCanvas() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  SelectCanvas();
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       kPictureWidth * 4);
  return pixels;
}

}  // namespace orb::sdl
