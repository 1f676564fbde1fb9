#include "platform/files/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/ascii.h"

namespace orb::files {

namespace fs = std::filesystem;

namespace {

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

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting a failure (a delayed write error) as false with errno set.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

fs::path DirectoryOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// The file that `path` names once every symbolic link on the way is followed (the last name
// that is no link, whether or not it exists); none when the links loop.
std::optional<fs::path> FollowLinks(const fs::path& path) {
  fs::path current = path;
  std::error_code error;
  for (int hop = 0; hop < 40; ++hop) {
    if (!fs::is_symlink(current, error)) return current;
    const fs::path next = fs::read_symlink(current, error);
    if (error) return current;
    current = next.is_absolute() ? next : DirectoryOf(current) / next;
  }
  return std::nullopt;
}

// Temporary files are named ".<target name>.tmp<writer's process id>-<count>".
fs::path TemporaryName(const fs::path& target, unsigned count) {
  return DirectoryOf(target) / ("." + target.filename().string() + ".tmp" +
                                std::to_string(::getpid()) + "-" + std::to_string(count));
}

// The process id in one of our temporary file names; 0 when the name is no such name.
pid_t WriterOfTemporary(const std::string& name) {
  const std::size_t tmp = name.rfind(".tmp");
  if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp < 2) return 0;
  const std::size_t dash = name.find('-', tmp);
  const std::string pid = name.substr(tmp + 4, dash == std::string::npos ? 0 : dash - tmp - 4);
  const std::string count = dash == std::string::npos ? "" : name.substr(dash + 1);
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), ::isdigit);
  };
  return digits(pid) && digits(count) ? static_cast<pid_t>(std::stol(pid)) : 0;
}

// Removes the temporary files of writers that no longer run (killed while writing).
void RemoveStaleTemporaries(const fs::path& directory) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const pid_t writer = WriterOfTemporary(it->path().filename().string());
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) fs::remove(it->path(), ignored);
  }
}

// Creates a new, empty file beside `target` whose name no other file has.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(target, counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes a directory's entries (a rename in it) to disk; some file systems cannot, which
// leaves the rename as durable as they make it.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Claims the disk space of `size` bytes for the file without changing its length; true where
// the file system claims none ahead (the write then finds out).
bool ClaimSpace(int fd, std::size_t size, int mode) {
  return size == 0 || ::fallocate(fd, mode, 0, static_cast<off_t>(size)) == 0 || errno == EOPNOTSUPP ||
         errno == ENOSYS;
}

// Overwrites an existing file with `bytes`. Its space is claimed first, so that a full disk or
// a size limit fails before anything is changed. Then it is emptied and written from the
// start: a writer killed on the way leaves the old bytes, an empty file, or the start of the
// new bytes, never old bytes behind new ones.
WriteResult RewriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return WriteResult::Failed(Reason("cannot write", target, errno));
  if (!ClaimSpace(file.get(), bytes.size(), FALLOC_FL_KEEP_SIZE))
    return WriteResult::Failed(Reason("cannot write", target, errno));
  const bool written = ::ftruncate(file.get(), 0) == 0 && ClaimSpace(file.get(), bytes.size(), FALLOC_FL_KEEP_SIZE) &&
                       WriteAll(file.get(), bytes.data(), bytes.size()) && ::fsync(file.get()) == 0 &&
                       file.Close();
  if (!written) return WriteResult::Failed(Reason("cannot write", target, errno));
  return WriteResult::Done();
}

// Writes a new file beside the target and renames it over the target.
WriteResult ReplaceByRename(const fs::path& target, std::span<const std::uint8_t> bytes,
                            const struct stat* old, int& createError) {
  fs::path temporary;
  Descriptor file(CreateTemporaryBeside(target, temporary));
  if (file.get() < 0) {
    createError = errno;
    return WriteResult::Failed(Reason("cannot create a temporary file for", target, errno));
  }
  // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
  bool written = WriteAll(file.get(), bytes.data(), bytes.size()) &&
                 (old == nullptr || ::fchmod(file.get(), old->st_mode & 07777) == 0) &&
                 ::fsync(file.get()) == 0 && file.Close() &&
                 std::rename(temporary.c_str(), target.c_str()) == 0;
  if (written) {
    SyncDirectory(DirectoryOf(target));
    return WriteResult::Done();
  }
  const int error = errno;
  ::unlink(temporary.c_str());
  return WriteResult::Failed(Reason("cannot write", target, error));
}

// Reads at most `limit` bytes of a regular file.
ReadResult<std::string> ReadUpTo(const fs::path& path, std::size_t limit) {
  using Result = ReadResult<std::string>;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return Result::Failed(Reason("cannot open", path, errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return Result::Failed(Reason("cannot read", path, errno));
  if (S_ISDIR(status.st_mode)) return Result::Failed(Reason("cannot read", path, EISDIR));
  if (!S_ISREG(status.st_mode))
    return Result::Failed("cannot read " + path.string() + ": not a regular file");

  std::string content;
  content.reserve(std::min(limit, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0))));
  char buffer[65536];
  while (content.size() < limit) {
    const ssize_t got = ::read(file.get(), buffer, std::min(sizeof buffer, limit - content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Result::Failed(Reason("cannot read", path, errno));
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return {std::move(content), {}};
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

WriteResult WriteFileAtomically(const fs::path& requested, std::span<const std::uint8_t> bytes) {
  const std::optional<fs::path> followed = FollowLinks(requested);
  if (!followed) return WriteResult::Failed(Reason("cannot write", requested, ELOOP));
  const fs::path& target = *followed;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return WriteResult::Failed(Reason("cannot write", target, EISDIR));
    if (!S_ISREG(old.st_mode))
      return WriteResult::Failed("cannot write " + target.string() + ": not a regular file");
    if (::access(target.c_str(), W_OK) != 0)
      return WriteResult::Failed(Reason("cannot write", target, errno));
    if (old.st_nlink > 1) return RewriteInPlace(target, bytes);
  }
  RemoveStaleTemporaries(DirectoryOf(target));
  int createError = 0;
  WriteResult replaced = ReplaceByRename(target, bytes, exists ? &old : nullptr, createError);
  if (exists && (createError == EACCES || createError == EPERM)) return RewriteInPlace(target, bytes);
  return replaced;
}

WriteResult WriteFileAtomically(const fs::path& target, std::string_view text) {
  return WriteFileAtomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ReadResult<std::string> ReadFile(const fs::path& path, std::size_t maxSize) {
  ReadResult<std::string> read = ReadUpTo(path, maxSize + 1);
  if (read && read->size() > maxSize)
    return ReadResult<std::string>::Failed("cannot read " + path.string() + ": larger than " +
                                           std::to_string(maxSize) + " bytes");
  return read;
}

ReadResult<std::string> ReadFileStart(const fs::path& path, std::size_t count) {
  return ReadUpTo(path, count);
}

}  // namespace orb::files
