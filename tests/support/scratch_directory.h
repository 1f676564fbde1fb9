// A fresh, empty directory for the running test, removed afterwards.
#pragma once

#include <filesystem>

namespace orb::testing {

// Made under the system's temporary folder, named after the running test, unique to this
// process and readable by every user (tests that drop privileges work in it).
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace orb::testing
