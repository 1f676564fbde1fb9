// How much more memory the process may take before something stops it: the machine's
// available memory, the process's own limits, and the memory cgroups it runs in (containers,
// systemd slices), whose limit the kernel enforces by killing the process.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace orb::solve {

// The room left under every memory cgroup the process lies in, its parents up to the mount
// included: memory.max less memory.current (cgroup v2), memory.limit_in_bytes less
// memory.usage_in_bytes (v1). None when no cgroup sets a limit. `root` stands for "/" (tests
// give a folder laid out as the real one).
std::optional<std::size_t> CgroupHeadroom(const std::filesystem::path& root = "/");

// The least of MemAvailable, the address-space and data limits less what the process holds
// of each, and CgroupHeadroom.
std::size_t MemoryHeadroom();

}  // namespace orb::solve
