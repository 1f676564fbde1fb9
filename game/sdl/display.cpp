#include "game/sdl/display.h"

#include <algorithm>

#include "game/sdl/viewport.h"

namespace orb::sdl {

namespace {

// The canvas's own format, so that drawing a picture copies pixels without converting them.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const assets::ImageItem& item) {
  if (!item.HasPicture()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                           item.pictureWidth, item.pictureHeight);
  if (texture == nullptr) return nullptr;
  std::vector<std::uint8_t> pixels(item.rgba.size());
  SDL_ConvertPixels(item.pictureWidth, item.pictureHeight, SDL_PIXELFORMAT_RGBA32, item.rgba.data(),
                    item.pictureWidth * 4, kPixelFormat, pixels.data(), item.pictureWidth * 4);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), item.pictureWidth * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

SDL_Rect ToSdl(const assets::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

SdlDisplay::SdlDisplay(SDL_Renderer* renderer, SDL_Window* window, const shell::Assets& assets)
    : renderer_(renderer), window_(window) {
  canvas_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, kPictureWidth,
                              kPictureHeight);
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
  Command command;
  command.op = Command::Op::Fill;
  command.colour = colour;
  drawing_.push_back(std::move(command));
}

void SdlDisplay::Draw(shell::ListId list, int item, int pattern, int x, int y) {
  if (Find(list, item, pattern) == nullptr) return;
  Command command;
  command.list = list;
  command.item = item;
  command.pattern = pattern;
  command.x = x;
  command.y = y;
  drawing_.push_back(std::move(command));
}

void SdlDisplay::DrawStretchedAlpha(shell::ListId list, int item, int pattern, int left, int top,
                                    int right, int bottom, int alpha) {
  if (alpha <= 0 || Find(list, item, pattern) == nullptr) return;
  Command command;
  command.op = Command::Op::Stretch;
  command.list = list;
  command.item = item;
  command.pattern = pattern;
  command.x = left;
  command.y = top;
  command.right = right;
  command.bottom = bottom;
  command.alpha = std::min(alpha, 255);
  drawing_.push_back(std::move(command));
}

void SdlDisplay::Text(int x, int y, std::string_view text, int points, int width) {
  Command command;
  command.op = Command::Op::Text;
  command.x = x;
  command.y = y;
  command.pattern = points;
  command.width = width;
  command.text = text;
  drawing_.push_back(std::move(command));
}

void SdlDisplay::Flip() {
  newest_.swap(drawing_);
  drawing_.clear();
  framePending_ = true;
}

TTF_Font* SdlDisplay::TextFont(int points) {
  auto found = textFonts_.find(points);
  if (found == textFonts_.end()) found = textFonts_.emplace(points, OpenFont(kTextFace, points)).first;
  return found->second.get();
}

void SdlDisplay::Execute(const Command& command) {
  switch (command.op) {
    case Command::Op::Fill: {
      // The colour is stored as 0x00BBGGRR.
      const std::uint32_t colour = command.colour;
      SDL_SetRenderDrawColor(renderer_, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
      SDL_RenderClear(renderer_);
      break;
    }
    case Command::Op::Draw:
    case Command::Op::Stretch: {
      const ItemTexture* found = Find(command.list, command.item, command.pattern);
      const SDL_Rect source = ToSdl(found->item->PatternRect(command.pattern));
      const bool stretched = command.op == Command::Op::Stretch;
      const SDL_Rect target{command.x, command.y,
                            stretched ? command.right - command.x : source.w,
                            stretched ? command.bottom - command.y : source.h};
      SDL_SetTextureAlphaMod(found->texture, static_cast<Uint8>(stretched ? command.alpha : 255));
      SDL_RenderCopy(renderer_, found->texture, &source, &target);
      break;
    }
    case Command::Op::Text:
      DrawText(renderer_, TextFont(command.pattern), command.text, command.x, command.y,
               SDL_Color{255, 255, 255, 255}, command.width);
      break;
  }
}

void SdlDisplay::DrawNewestFrame() {
  if (canvasCurrent_ && newest_ == onCanvas_) return;
  SelectCanvas();
  for (const Command& command : newest_) Execute(command);
  onCanvas_ = newest_;
  canvasCurrent_ = true;
  outputCurrent_ = false;
}

bool SdlDisplay::Present() {
  if (framePending_) DrawNewestFrame();
  framePending_ = false;
  if (outputCurrent_) return false;
  PresentCanvas();
  return true;
}

void SdlDisplay::PresentCanvas() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Viewport viewport = FitPicture(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  SelectCanvas();
  outputCurrent_ = true;
}

SDL_Renderer* SdlDisplay::DrawOnCanvas() {
  SelectCanvas();
  canvasCurrent_ = false;
  outputCurrent_ = false;
  return renderer_;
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
  if (framePending_) DrawNewestFrame();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  SelectCanvas();
  SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, pixels.data(), kPictureWidth * 4);
  return pixels;
}

}  // namespace orb::sdl
