/*
 * Words file paths and open failures for the player.
 */
#include "game/shell/reasons.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orb::shell {

std::string ShownPath(const Shell& shell, const std::filesystem::path& path) {
  const std::filesystem::path relative = path.lexically_relative(shell.places.data);
  // A path outside the data directory comes out relative with a leading "..", or empty when no
  // relative form exists.
  const bool inside = !relative.empty() && *relative.begin() != "..";
  return (inside ? relative : path).generic_string();
}

std::string OpenFailure(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  std::error_code error;
  // A directory opens for reading without an error, so it is checked for separately.
  if (std::filesystem::is_directory(path, error)) return std::strerror(EISDIR);
  return "it cannot be read";
}

}  // namespace orb::shell
