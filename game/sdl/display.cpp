/*
 * Records each frame as a list of drawing calls and keeps an off-screen canvas up to date with
 * little redrawing. Fill, Draw, DrawStretchedAlpha and Text only append to drawing_; Flip turns
 * that list into newest_, and Present or ReadCanvas carries it out. DrawNewestFrame compares
 * newest_ with onCanvas_, the calls behind the canvas's present pixels, and repaints the areas
 * that differ, or everything when canvasCurrent_ is false or too much changed. PresentCanvas
 * scales the canvas to the window, and outputCurrent_ tells Present when that can be left out.
 */
#include "game/sdl/display.h"

#include <algorithm>

#include "game/sdl/viewport.h"

namespace orb::sdl {

namespace {

// The canvas's own format, so that drawing a picture copies pixels without converting them.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const assets::ImageItem& item,
                         const std::vector<std::uint8_t>& rgba) {
  // Null stands for a picture that cannot be drawn; Execute skips such calls.
  if (!item.HasPicture() || rgba.empty()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                           item.pictureWidth, item.pictureHeight);
  if (texture == nullptr) return nullptr;
  std::vector<std::uint8_t> pixels(rgba.size());
  SDL_ConvertPixels(item.pictureWidth, item.pictureHeight, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                    item.pictureWidth * 4, kPixelFormat, pixels.data(), item.pictureWidth * 4);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), item.pictureWidth * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

SDL_Rect ToSdl(const assets::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

constexpr SDL_Rect kWholeCanvas{0, 0, kPictureWidth, kPictureHeight};
// Beyond this many calls added or left out, a frame is drawn in full. A rolling ball is drawn
// once beside each piece it may pass behind, so one moving ball can change a hundred calls.
constexpr int kMostEdits = 256;

// Marks the calls of a longest common subsequence of `before` and `after` (Myers' diff);
// false when they differ by more than `mostEdits` calls added and left out.
template <typename T>
bool MatchLists(const std::vector<T>& before, const std::vector<T>& after, int mostEdits,
                std::vector<bool>& keptBefore, std::vector<bool>& keptAfter) {
  // x counts calls of `before`, y calls of `after`, and diagonal k is x - y. For A B C against A
  // C, round 0 follows A to (1, 1); round 1 drops B, follows C to (3, 2) and ends with A and C
  // marked in both lists.
  const int n = static_cast<int>(before.size());
  const int m = static_cast<int>(after.size());
  const int most = std::min(n + m, mostEdits);
  // Shifts diagonals, which may be negative, to indexes from zero. Even with `most` at 0 the first
  // round reads diagonal 1, which is index 2, the last of the three entries.
  const int offset = most + 1;
  std::vector<int> furthest(static_cast<std::size_t>(2 * most + 3), 0);
  std::vector<std::vector<int>> trace;  // `furthest` as each round began
  auto at = [&](std::vector<int>& v, int k) -> int& { return v[static_cast<std::size_t>(k + offset)]; };
  // True when diagonal k is reached from k + 1 by adding a call of `after`, false when from k - 1
  // by leaving out a call of `before`. The neighbour further along wins; at the two outermost
  // diagonals only one neighbour exists.
  auto down = [&](std::vector<int>& v, int k, int d) { return k == -d || (k != d && at(v, k - 1) < at(v, k + 1)); };
  for (int d = 0; d <= most; ++d) {
    // The walk back needs the values this round started from, and the loop below overwrites them.
    trace.push_back(furthest);
    // After d edits only diagonals of d's parity can be reached. The neighbours read belong to the
    // round before, so one array can be updated in place.
    for (int k = -d; k <= d; k += 2) {
      int x = down(furthest, k, d) ? at(furthest, k + 1) : at(furthest, k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && before[static_cast<std::size_t>(x)] == after[static_cast<std::size_t>(y)]) {
        ++x;
        ++y;
      }
      at(furthest, k) = x;
      if (x < n || y < m) continue;
      // Both ends reached: walk back through the rounds, marking the diagonals.
      keptBefore.assign(before.size(), false);
      keptAfter.assign(after.size(), false);
      for (int round = d; round >= 0; --round) {
        std::vector<int>& v = trace[static_cast<std::size_t>(round)];
        const int diagonal = x - y;
        int startX = 0;
        int startY = 0;
        if (round > 0) {
          const int previous = down(v, diagonal, round) ? diagonal + 1 : diagonal - 1;
          startX = at(v, previous);
          startY = startX - previous;
        }
        // Stops when either side reaches its start: the one step left over is the round's edit,
        // and its call stays unmarked.
        while (x > startX && y > startY) {
          keptBefore[static_cast<std::size_t>(--x)] = true;
          keptAfter[static_cast<std::size_t>(--y)] = true;
        }
        x = startX;
        y = startY;
      }
      return true;
    }
  }
  return false;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// Joins overlapping areas until none overlap.
void JoinOverlapping(std::vector<SDL_Rect>& areas) {
  // Each join starts the search anew, because the grown area may now reach one that was already
  // passed. Areas {0, 0, 10, 10} and {5, 5, 10, 10} become {0, 0, 15, 15}. Without joining, the
  // shared pixels would be drawn once for each area.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        if (!Overlap(areas[i], areas[j])) continue;
        SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
    }
  }
}

}  // namespace

SdlDisplay::SdlDisplay(SDL_Renderer* renderer, SDL_Window* window, shell::Assets& assets)
    : renderer_(renderer), window_(window) {
  canvas_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, kPictureWidth,
                              kPictureHeight);
  if (canvas_ != nullptr) {
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    // Every canvas pixel is opaque: presenting copies it, which is far cheaper than blending.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  }
  // Made when first drawn: a screen draws a few dozen of the pictures, and the start-up need
  // not wait for the rest.
  for (int list = 0; list < shell::kListCount; ++list) {
    for (assets::ImageItem& item : assets.lists[list].items) {
      // Takes the pixels out of the assets but keeps a pointer to the item for its sizes and
      // patterns, so the assets must outlive the display and their lists must not be resized.
      textures_[list].push_back({nullptr, &item, std::move(item.rgba)});
    }
  }
  SelectCanvas();
}

// Has to run before the renderer is destroyed, as SDL frees a renderer's textures with it. The
// renderer and the window stay the caller's.
SdlDisplay::~SdlDisplay() {
  for (auto& list : textures_) {
    for (ItemTexture& texture : list) {
      if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
    }
  }
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
}

void SdlDisplay::SelectCanvas() { SDL_SetRenderTarget(renderer_, canvas_); }

// Null for an item or pattern out of range and for an item without a picture. Draw and
// DrawStretchedAlpha record only what passes here, which is why BoundsOf and Execute use the
// result unchecked.
const SdlDisplay::ItemTexture* SdlDisplay::Find(shell::ListId list, int item, int pattern) const {
  const auto& textures = textures_[static_cast<int>(list)];
  if (item < 0 || item >= static_cast<int>(textures.size())) return nullptr;
  const ItemTexture& found = textures[static_cast<std::size_t>(item)];
  if (!found.item->HasPicture() || pattern < 0 || pattern >= found.item->PatternCount()) return nullptr;
  return &found;
}

// Indexes without a check, so the item must have passed Find. The pixels go after the first
// attempt even if no texture came of it; the item then stays undrawn.
SDL_Texture* SdlDisplay::TextureOf(shell::ListId list, int item) {
  ItemTexture& found = textures_[static_cast<int>(list)][static_cast<std::size_t>(item)];
  if (found.texture == nullptr && !found.rgba.empty()) {
    found.texture = MakeTexture(renderer_, *found.item, found.rgba);
    std::vector<std::uint8_t>().swap(found.rgba);  // the texture holds the picture from now on
  }
  return found.texture;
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
  // A call that would show nothing is left out, so it cannot count as a change between frames.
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
  // Execute narrows alpha to a byte, where 300 would turn into 44.
  command.alpha = std::min(alpha, 255);
  drawing_.push_back(std::move(command));
}

void SdlDisplay::Text(int x, int y, std::string_view text, int points, int width) {
  Command command;
  command.op = Command::Op::Text;
  command.x = x;
  command.y = y;
  command.points = points;
  command.width = width;
  command.text = text;
  drawing_.push_back(std::move(command));
}

// Replaces a frame that was not drawn yet, so when several frames run before one Present only the
// last reaches the canvas. Swapping and clearing reuse the lists' storage.
void SdlDisplay::Flip() {
  newest_.swap(drawing_);
  drawing_.clear();
  framePending_ = true;
}

// Opened once for each point size and kept with the display.
TTF_Font* SdlDisplay::TextFont(int points) {
  auto found = textFonts_.find(points);
  if (found == textFonts_.end()) found = textFonts_.emplace(points, OpenFont(kTextFace, points)).first;
  return found->second.get();
}

SDL_Rect SdlDisplay::BoundsOf(const Command& command) const {
  switch (command.op) {
    case Command::Op::Draw: {
      const assets::Rect source = Find(command.list, command.item, command.pattern)->item->PatternRect(command.pattern);
      return {command.x, command.y, source.width, source.height};
    }
    case Command::Op::Stretch:
      return {command.x, command.y, command.right - command.x, command.bottom - command.y};
    // Fills and texts count as covering the whole canvas, so a change in one of them leads to a
    // full redraw.
    default: return kWholeCanvas;
  }
}

void SdlDisplay::Execute(const Command& command) {
  switch (command.op) {
    case Command::Op::Fill: {
      // The colour is stored as 0x00BBGGRR. Filling, unlike clearing, keeps to the clip area.
      const std::uint32_t colour = command.colour;
      // Red is the lowest byte: 0x00643200 gives red 0, green 50 and blue 100.
      SDL_SetRenderDrawColor(renderer_, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, nullptr);
      break;
    }
    case Command::Op::Draw:
    case Command::Op::Stretch: {
      const ItemTexture* found = Find(command.list, command.item, command.pattern);
      SDL_Texture* texture = TextureOf(command.list, command.item);
      if (texture == nullptr) break;
      const SDL_Rect source = ToSdl(found->item->PatternRect(command.pattern));
      const bool stretched = command.op == Command::Op::Stretch;
      const SDL_Rect target{command.x, command.y,
                            stretched ? command.right - command.x : source.w,
                            stretched ? command.bottom - command.y : source.h};
      // The alpha stays with the texture, so a plain draw must set it back to 255 after a
      // stretched one.
      SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(stretched ? command.alpha : 255));
      SDL_RenderCopy(renderer_, texture, &source, &target);
      break;
    }
    case Command::Op::Text:
      DrawText(renderer_, TextFont(command.points), command.text, command.x, command.y,
               SDL_Color{255, 255, 255, 255}, command.width);
      break;
  }
}

std::vector<SDL_Rect> SdlDisplay::ChangedAreas() const {
  std::vector<bool> keptBefore;
  std::vector<bool> keptAfter;
  // An empty result tells the caller to draw everything.
  if (!canvasCurrent_ || !MatchLists(onCanvas_, newest_, kMostEdits, keptBefore, keptAfter)) return {};
  // A pixel that no added or left-out call draws on is drawn by the same calls in the same
  // order as before: it keeps its colour.
  std::vector<SDL_Rect> areas;
  auto add = [&](const std::vector<Command>& calls, const std::vector<bool>& kept) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      SDL_Rect area;
      const SDL_Rect bounds = BoundsOf(calls[i]);
      if (kept[i] || !SDL_IntersectRect(&bounds, &kWholeCanvas, &area)) continue;
      areas.push_back(area);
    }
  };
  // Calls left out uncover what was beneath them and new calls cover something, so both lists add
  // areas. A picture that moved gives its old and its new place.
  add(onCanvas_, keptBefore);
  add(newest_, keptAfter);
  JoinOverlapping(areas);
  long long covered = 0;
  for (const SDL_Rect& area : areas) covered += static_cast<long long>(area.w) * area.h;
  // Areas that together are most of the canvas cost more one by one than the whole frame.
  if (covered * 2 > static_cast<long long>(kPictureWidth) * kPictureHeight) return {};
  return areas;
}

void SdlDisplay::DrawNewestFrame() {
  // Equal lists are not enough: a message box changes the canvas without touching them, and then
  // canvasCurrent_ is false.
  if (canvasCurrent_ && newest_ == onCanvas_) return;
  SelectCanvas();
  const std::vector<SDL_Rect> areas = ChangedAreas();
  // Also the case when the only changed calls lie off the canvas.
  if (areas.empty()) {
    for (const Command& command : newest_) Execute(command);
  }
  for (const SDL_Rect& area : areas) {
    SDL_RenderSetClipRect(renderer_, &area);
    // Unchanged calls run again too, in their order, because the area must be built up from its
    // lowest picture. The clip keeps them from blending a second time onto pixels outside it.
    for (const Command& command : newest_) {
      const SDL_Rect bounds = BoundsOf(command);
      if (Overlap(bounds, area)) Execute(command);
    }
  }
  // Left in place, the last area's clip would cut later drawing on the canvas.
  SDL_RenderSetClipRect(renderer_, nullptr);
  onCanvas_ = newest_;
  canvasCurrent_ = true;
  outputCurrent_ = false;
}

// Returns whether the window was given a new picture; a frame equal to the last one costs only the
// comparison of the lists.
bool SdlDisplay::Present() {
  if (framePending_) DrawNewestFrame();
  framePending_ = false;
  if (outputCurrent_) return false;
  PresentCanvas();
  return true;
}

// Shows the canvas without asking whether it changed, which an uncovered or resized window needs.
// It draws no pending frame.
void SdlDisplay::PresentCanvas() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Viewport viewport = FitPicture(width, height);
  // Black for the borders where the window's shape differs from the picture's.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  // Between presents the canvas is the target, so later drawing does not land in the window.
  SelectCanvas();
  outputCurrent_ = true;
}

SDL_Renderer* SdlDisplay::DrawOnCanvas() {
  SelectCanvas();
  // The caller's drawing is in no list, so the next frame cannot be compared with the canvas and
  // is drawn in full.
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
  // framePending_ stays set: the next Present finds the lists equal, draws nothing more and still
  // shows the canvas.
  if (framePending_) DrawNewestFrame();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  SelectCanvas();
  SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, pixels.data(), kPictureWidth * 4);
  return pixels;
}

}  // namespace orb::sdl
