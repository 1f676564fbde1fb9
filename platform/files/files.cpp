#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace orb::files {

namespace fs = std::filesystem;

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The entry of `directory` that `name` names ignoring letter case: the exact spelling when it
// exists, else the first match in name order, else `name` as written.
std::string MatchEntry(const fs::path& directory, const std::string& name) {
  std::error_code error;
  if (fs::exists(directory / name, error)) return name;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, name)) matches.push_back(std::move(entry));
  }
  if (matches.empty()) return name;
  return *std::min_element(matches.begin(), matches.end());
}

std::string Reason(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Creates a new, empty file beside `target` whose name no other file has.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = directory / ("." + target.filename().string() + ".tmp" +
                             std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

fs::path ProgramDirectory() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path();
  return program.parent_path();
}

fs::path ResolveUnder(const fs::path& base, std::string_view relative) {
  fs::path resolved = base;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find_first_of("/\\", start), relative.size());
    const std::string component(relative.substr(start, end - start));
    if (!component.empty()) resolved /= MatchEntry(resolved, component);
    start = end + 1;
  }
  return resolved;
}

fs::path ProgramPath(std::string_view relative) {
  return ResolveUnder(ProgramDirectory(), relative);
}

WriteResult WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes) {
  fs::path temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) return {false, Reason("cannot create a temporary file for", target, errno)};

  struct stat old {};
  bool written = WriteAll(fd, bytes.data(), bytes.size());
  // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
  if (written && ::stat(target.c_str(), &old) == 0)
    written = ::fchmod(fd, old.st_mode & 07777) == 0;
  written = written && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(temporary.c_str(), target.c_str()) == 0) return {true, {}};
  if (written) error = errno;
  ::unlink(temporary.c_str());
  return {false, Reason("cannot write", target, error)};
}

WriteResult WriteFileAtomically(const fs::path& target, std::string_view text) {
  return WriteFileAtomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::size_t maxBytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  std::string content;
  char buffer[65536];
  while (content.size() < maxBytes) {
    const std::size_t wanted = std::min(sizeof buffer, maxBytes - content.size());
    const std::size_t got = std::fread(buffer, 1, wanted, file.get());
    content.append(buffer, got);
    if (got < wanted) break;
  }
  if (std::ferror(file.get())) return false;
  bytes = std::move(content);
  return true;
}

}  // namespace orb::files
