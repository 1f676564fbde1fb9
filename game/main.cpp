// orbplay: the puzzle game.
#define SDL_MAIN_HANDLED
#include <iostream>

#include "game/sdl/app.h"
#include "platform/cli/cmdline.h"
#include "platform/files/places.h"

namespace {

constexpr orb::cli::ProgramSyntax kSyntax{
    "orbplay", "Marbloom 2, an isometric marble puzzle game. Full screen unless --windowed.",
    "LEVEL.lvz", "play this level file at once instead of starting at the intro", true};

}  // namespace

int main(int argc, char** argv) {
  const orb::cli::CommandLine line = orb::cli::ParseCommandLine(kSyntax, argc, argv);
  // A status means the command line is already answered, so the program ends with it before any
  // window or sound is set up.
  if (const auto status = orb::cli::AnswerCommandLine(kSyntax, line, std::cout, std::cerr)) {
    return *status;
  }
  // The braces follow GameLaunch's field order, windowed and then levelFile.
  return orb::sdl::RunGame(orb::files::ProgramPlaces(), {line.windowed, line.file});
}
