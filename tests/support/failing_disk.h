// Disks that fail for tests: a size limit on written files, a small disk that fills up, and
// a child process running as an unprivileged user.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orb::testing {

// Makes every write of a regular file past a size fail (EFBIG) while in scope, also for root,
// so tests can break a write half way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// The unprivileged user a test running as root becomes in its child (nobody).
constexpr uid_t kUnprivilegedUser = 65534;

// Runs `body` in a forked child and gives back the text it returned ("child died" and its
// status when it did not finish). When the test runs as root, the child runs `asRoot` first
// (mounts, say), then becomes the unprivileged user, so that permissions are enforced as for
// a player.
inline std::string RunAsUser(const std::function<std::string()>& body,
                             const std::function<void()>& asRoot = [] {}) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::geteuid() == 0) {
      asRoot();
      if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedUser) != 0 ||
          ::setuid(kUnprivilegedUser) != 0)
        ::_exit(3);
    }
    const std::string text = body();
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t written = ::write(pipeFds[1], text.data() + at, text.size() - at);
      if (written <= 0) ::_exit(4);
      at += static_cast<std::size_t>(written);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child died, status " + std::to_string(status);
  return text;
}

// Hands a directory tree to the unprivileged user when the test runs as root.
inline void GiveToUser(const std::filesystem::path& root) {
  if (::geteuid() != 0) return;
  ::chown(root.c_str(), kUnprivilegedUser, kUnprivilegedUser);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    ::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser);
}

// A disk that fills up, for a child process. Where the test may mount (it runs as root), a
// small tmpfs in a private mount namespace over a directory, filled up; elsewhere a file-size
// limit, so that longer writes fail. Kind() says which is used.
class SmallDisk {
 public:
  bool Mounts() const { return mounts_; }
  std::string Kind() const { return mounts_ ? "tmpfs in a private mount namespace" : "file-size limit"; }
  // In the child, as root, before privileges are dropped: a 256 KiB tmpfs over each
  // directory, writable by the unprivileged user. Nothing where the test may not mount.
  void Mount(std::initializer_list<std::filesystem::path> directories) const {
    if (!mounts_) return;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      ::_exit(5);
    for (const auto& directory : directories) {
      if (::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=256k,mode=0755,uid=65534,gid=65534") != 0)
        ::_exit(6);
    }
  }
  // Fills the tmpfs over `directory` (a file "filler" in it), or limits the size of written
  // files to `limit` bytes while the result lives.
  std::unique_ptr<FileSizeLimit> Fill(const std::filesystem::path& directory, rlim_t limit = 4096) const {
    if (!mounts_) return std::make_unique<FileSizeLimit>(limit);
    const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {}
    while (::write(fd, block.data(), 1) > 0) {}
    ::close(fd);
    return nullptr;
  }

 private:
  bool mounts_ = ::geteuid() == 0;
};

}  // namespace orb::testing
