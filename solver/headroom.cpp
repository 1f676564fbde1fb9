#include "solver/headroom.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orb::solve {
namespace {

// Limits this large (v1 writes 2^63 rounded to pages for none) mean none.
constexpr std::size_t kNoLimit = std::size_t(1) << 60;

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < 4096 && std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The number a control file holds; none for "max", garbage or a missing file.
std::optional<std::size_t> Number(const std::filesystem::path& path) {
  const std::vector<std::string> lines = Lines(path);
  if (lines.empty()) return std::nullopt;
  std::size_t value = 0;
  const std::string& text = lines.front();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// A cgroup file system mounted where `mount` names, showing the hierarchy from `root` on.
struct Mount {
  std::string root;
  std::string point;
};

// The cgroup file systems of /proc/self/mountinfo: v2 (`unified`), or v1 with the memory
// controller.
std::optional<Mount> FindMount(const std::filesystem::path& root, bool unified) {
  for (const std::string& line : Lines(root / "proc/self/mountinfo")) {
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    const std::vector<std::string> fields = Split(line.substr(0, dash), ' ');
    const std::vector<std::string> tail = Split(line.substr(dash + 3), ' ');
    if (fields.size() < 5 || tail.size() < 3) continue;
    const bool matches =
        unified ? tail[0] == "cgroup2"
                : tail[0] == "cgroup" && std::ranges::count(Split(tail[2], ','), "memory") > 0;
    if (matches) return Mount{fields[3], fields[4]};
  }
  return std::nullopt;
}

// The folder of cgroup `path` under the mount; the mount's own folder where the path lies
// outside what the mount shows (a cgroup namespace).
std::filesystem::path CgroupFolder(const std::filesystem::path& root, const Mount& mount,
                                   const std::string& path) {
  std::string inside = path;
  if (mount.root != "/" && inside.starts_with(mount.root))
    inside = inside.substr(mount.root.size());
  else if (mount.root != "/")
    inside.clear();
  std::filesystem::path folder = root / std::filesystem::path(mount.point).relative_path();
  if (const std::filesystem::path below = std::filesystem::path(inside).relative_path();
      !below.empty()) {
    folder /= below;
  }
  return folder;
}

// The least room left from `folder` up to `top`, given the names of the limit and usage files.
std::optional<std::size_t> RoomUpTo(std::filesystem::path folder, const std::filesystem::path& top,
                                    const char* limitFile, const char* usageFile) {
  std::optional<std::size_t> room;
  for (int depth = 0; depth < 64; ++depth) {
    const std::optional<std::size_t> limit = Number(folder / limitFile);
    if (limit && *limit < kNoLimit) {
      const std::size_t used = Number(folder / usageFile).value_or(0);
      const std::size_t left = *limit > used ? *limit - used : 0;
      room = std::min(room.value_or(left), left);
    }
    if (folder == top || !folder.has_relative_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return room;
}

// What /proc/self/status says of a field in kB, in bytes.
std::size_t StatusBytes(const char* field) {
  for (const std::string& line : Lines("/proc/self/status")) {
    if (!line.starts_with(field)) continue;
    std::size_t kilobytes = 0;
    std::istringstream(line.substr(std::string(field).size())) >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

std::optional<std::size_t> CgroupHeadroom(const std::filesystem::path& root) {
  std::optional<std::size_t> room;
  auto take = [&room](std::optional<std::size_t> found) {
    if (found) room = std::min(room.value_or(*found), *found);
  };
  for (const std::string& line : Lines(root / "proc/self/cgroup")) {
    // "0::/path" for v2; "4:memory:/path" (controllers separated by commas) for v1.
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    const bool unified = line.substr(0, first) == "0" && controllers.empty();
    if (!unified && std::ranges::count(Split(controllers, ','), "memory") == 0) continue;
    const std::optional<Mount> mount = FindMount(root, unified);
    if (!mount) continue;
    const std::filesystem::path top = root / std::filesystem::path(mount->point).relative_path();
    const std::filesystem::path folder = CgroupFolder(root, *mount, path);
    take(unified ? RoomUpTo(folder, top, "memory.max", "memory.current")
                 : RoomUpTo(folder, top, "memory.limit_in_bytes", "memory.usage_in_bytes"));
  }
  return room;
}

std::size_t MemoryHeadroom() {
  std::size_t room = std::size_t(sysconf(_SC_AVPHYS_PAGES)) * std::size_t(sysconf(_SC_PAGESIZE));
  for (const std::string& line : Lines("/proc/meminfo")) {
    std::size_t kilobytes = 0;
    if (line.starts_with("MemAvailable:") && (std::istringstream(line.substr(13)) >> kilobytes)) {
      room = kilobytes * 1024;
    }
  }
  const std::pair<int, const char*> limits[] = {{RLIMIT_AS, "VmSize:"}, {RLIMIT_DATA, "VmData:"}};
  for (const auto& [resource, held] : limits) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
    const std::size_t used = StatusBytes(held);
    room = std::min(room, limit.rlim_cur > used ? std::size_t(limit.rlim_cur) - used : 0);
  }
  if (const std::optional<std::size_t> cgroup = CgroupHeadroom()) room = std::min(room, *cgroup);
  return room;
}

}  // namespace orb::solve
