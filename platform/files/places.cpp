/*
 * Decides which directories hold the shipped data, the settings and the player's files.
 * ProgramPlaces gathers the facts of the running process and hands them to FindPlaces, which picks
 * one shared directory or splits the three. The Places methods then resolve names under the chosen
 * directories, while MakeFolder is the one function here that changes the disk.
 */
#include "platform/files/places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace orb::files {
namespace {

constexpr const char* kFolderName = "marbloom2";

// The base directory an XDG variable names, or its fallback under the home directory.
fs::path BaseDirectory(const Environment& environment, const char* variable,
                       const fs::path& fallbackUnderHome) {
  const fs::path named(environment(variable));
  // An empty path is not absolute, so this one test sends unset, empty and relative values to the
  // fallback.
  if (named.is_absolute()) return named;
  fs::path home(environment("HOME"));
  if (home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr) home = entry->pw_dir;
  }
  return home / fallbackUnderHome;
}

bool HoldsData(const fs::path& directory) {
  std::error_code error;
  // The lookup ignores letter case, so "DXG" counts too; a failed check yields false instead of
  // throwing.
  return fs::is_directory(ResolveUnder(directory, "dxg"), error);
}

}  // namespace

Places Places::Beside(const fs::path& directory) {
  Places places;
  places.data = places.settings = places.player = directory;
  return places;
}

fs::path Places::ShippedLevels() const { return ResolveUnder(data, "level"); }

fs::path Places::PlayerLevels() const { return ResolveUnder(player, "level"); }

fs::path Places::SettingsFile(std::string_view name) const { return ResolveUnder(settings, name); }

Places FindPlaces(const fs::path& programDirectory, bool programDirectoryWritable,
                  const fs::path& dataFromProgram, const Environment& environment) {
  const bool dataBeside = HoldsData(programDirectory);
  if (dataBeside && programDirectoryWritable) return Places::Beside(programDirectory);
  Places places;
  // Normalizing works on the text alone: "/usr/bin" with "../share/x" gives "/usr/share/x",
  // whether or not it exists.
  places.data = dataBeside ? programDirectory : (programDirectory / dataFromProgram).lexically_normal();
  places.settings = BaseDirectory(environment, "XDG_CONFIG_HOME", ".config") / kFolderName;
  places.player = BaseDirectory(environment, "XDG_DATA_HOME", fs::path(".local") / "share") / kFolderName;
  places.perUser = true;
  return places;
}

Places ProgramPlaces() {
  const fs::path directory = ProgramDirectory();
  const bool writable = ::access(directory.c_str(), W_OK) == 0;
  return FindPlaces(directory, writable, ORB_DATA_FROM_PROGRAM, [](const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer, which getenv returns for an unset
    // variable.
    return std::string(value != nullptr ? value : "");
  });
}

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  // An empty path, such as the parent of a bare file name, leaves nothing to create.
  if (folder.empty() || fs::is_directory(folder, error)) return true;
  // This call resets the error left by the check above, so only its own failure counts.
  fs::create_directories(folder, error);
  return !error;
}

}  // namespace orb::files
