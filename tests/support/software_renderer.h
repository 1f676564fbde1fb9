// SDL on its dummy video driver, drawing with the software renderer into a surface: pixel
// tests of the display without a window or GPU.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

namespace orb::testing {

// A suite whose tests use SDL video and fonts, started once for the suite.
class SdlVideoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }
};

// A window stand-in: an ARGB surface of `width` x `height` and a software renderer into it.
struct SoftwareOutput {
  SoftwareOutput(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareOutput() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareOutput(const SoftwareOutput&) = delete;
  SoftwareOutput& operator=(const SoftwareOutput&) = delete;

  bool SameAs(const SoftwareOutput& other) const {
    return std::memcmp(surface->pixels, other.surface->pixels,
                       static_cast<std::size_t>(surface->pitch * surface->h)) == 0;
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

}  // namespace orb::testing
