// The game's two typefaces, found through fontconfig and opened with SDL_ttf.
#pragma once

#include <SDL_ttf.h>

#include <limits>
#include <memory>
#include <string>

namespace orb::sdl {

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// The file of the installed face that best matches a fontconfig pattern ("DejaVu Sans",
// "WenQuanYi Micro Hei:lang=zh-cn"); empty when fontconfig finds none.
std::string FindFontFile(const std::string& pattern);

// Opens a face at a size in points on a 96 dpi screen; null when the face is missing.
FontPtr OpenFont(const std::string& pattern, int points);

// Draws one line of UTF-8 text with its top-left corner at (x, y) on the renderer's target,
// blended over what is there, cut off `width` pixels to the right of x; nothing when the font
// is missing or the text empty.
void DrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color colour, int width = std::numeric_limits<int>::max());

// Latin text (slot titles).
constexpr const char* kTextFace = "DejaVu Sans";
// Message boxes: a face that covers Chinese as well as Latin.
constexpr const char* kMessageFace = "WenQuanYi Micro Hei:lang=zh-cn";

}  // namespace orb::sdl
