// Where the programs find what they ship and keep what the player makes. A run directory (the
// build's dist/: writable, with the data beside the program) keeps everything beside the
// program. An installed program reads its data from share/marbloom2 beside its own directory
// and keeps the player's files in the home directory, as the XDG base directories say.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orb::files {

struct Places {
  // Everything beside one directory: the layout of a run directory.
  static Places Beside(const std::filesystem::path& directory);

  std::filesystem::path data;      // read only: dxg/, dxw/ and the shipped pack in level/
  std::filesystem::path settings;  // option.ini and progress.txt
  std::filesystem::path player;    // save/ and the player's own levels in level/
  bool perUser = false;            // whether settings and player lie in the home directory

  // The folder of the shipped pack and its par table.
  std::filesystem::path ShippedLevels() const;
  // The folder of the player's own levels (the shipped pack's folder in a run directory).
  std::filesystem::path PlayerLevels() const;
  // A settings file by name, such as "option.ini".
  std::filesystem::path SettingsFile(std::string_view name) const;
};

// The value of an environment variable, empty when unset.
using Environment = std::function<std::string(const char* name)>;

// Decides the places of a program in `programDirectory`: beside it when the data lies there
// and the directory is writable. Otherwise the data is read from beside the program when it
// lies there, else from `dataFromProgram` (relative to the program's directory); option.ini
// goes to $XDG_CONFIG_HOME/marbloom2 and the player's files to $XDG_DATA_HOME/marbloom2
// (~/.config and ~/.local/share when unset, empty or not absolute).
Places FindPlaces(const std::filesystem::path& programDirectory, bool programDirectoryWritable,
                  const std::filesystem::path& dataFromProgram, const Environment& environment);

// The places of the running program.
Places ProgramPlaces();

// Creates a folder the player's files go into when it is missing, with its parents. False when
// it cannot be made; the write that follows then says why.
bool MakeFolder(const std::filesystem::path& folder);

}  // namespace orb::files
