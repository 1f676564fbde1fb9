// orbsolve: proves that level files can be won and finds their fewest shots.
#include <iostream>
#include <string>
#include <vector>

#include "tools/orbsolve/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return orb::solve::RunOrbsolve(args, std::cout, std::cerr);
}
