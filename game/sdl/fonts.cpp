/*
 * Turns a fontconfig pattern into an open font and draws single lines of text with it. Opening
 * goes from pattern to file name to SDL_ttf handle; an empty file name or a null font carries a
 * failure along, and drawing with a null font does nothing. No font or texture is cached here, so
 * each drawing makes and frees its own surface and texture.
 */
#include "game/sdl/fonts.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace orb::sdl {

std::string FindFontFile(const std::string& pattern) {
  if (!FcInit()) return {};
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query == nullptr) return {};
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match, so it is copied before the match is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(query);
  return file;
}

FontPtr OpenFont(const std::string& pattern, int points) {
  const std::string file = FindFontFile(pattern);
  if (file.empty()) return nullptr;
  return FontPtr(TTF_OpenFontDPI(file.c_str(), points, 96, 96));
}

void DrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color colour, int width) {
  if (font == nullptr || text.empty() || width <= 0) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (surface == nullptr) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture != nullptr) {
    // Source and target share this width, so long text is cropped, not squeezed: a 300 pixel line
    // with width 200 shows its left 200 pixels.
    const int shown = std::min(surface->w, width);
    const SDL_Rect source{0, 0, shown, surface->h};
    const SDL_Rect target{x, y, shown, surface->h};
    SDL_RenderCopy(renderer, texture, &source, &target);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

}  // namespace orb::sdl
