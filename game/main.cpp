// orbplay: the puzzle game.
#define SDL_MAIN_HANDLED
#include "platform/files/files.h"
#include "game/sdl/app.h"

int main() { return orb::sdl::RunGame(orb::files::ProgramDirectory()); }
