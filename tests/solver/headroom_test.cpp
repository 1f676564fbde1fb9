// The memory cgroup limits read from folders laid out as /proc and /sys/fs/cgroup are.
#include "solver/headroom.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/scratch_directory.h"

namespace orb::solve {
namespace {

// Checks how many bytes CgroupHeadroom says are left, using made-up proc and sys trees under a
// scratch directory. The group path, the mount table and the limit and usage files together decide
// the answer: each limit on the way from the process's group up to the mount leaves limit minus
// usage, and the smallest remainder counts. The parameterised test writes the files of one case,
// then passes the directory as root.
constexpr std::size_t kMB = 1 << 20;

struct CgroupCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::map<std::string, std::string> files;  // path under the root: content
  // nullopt means that no limit was found; 0 means a limit with nothing left under it. The two
  // must not be mixed up.
  std::optional<std::size_t> room;
};

const std::string kV2Mount = "30 25 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n";
// The cpu mount comes first, so the memory hierarchy has to be chosen by its controller and not by
// position.
const std::string kV1Mounts =
    "30 25 0:26 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"
    "31 25 0:27 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n";
// Starts with a slash because it is appended directly to "sys/fs/cgroup".
const std::string kSlice = "/user.slice/user-1000.slice/app.scope";

// The parent case leaves 700 - 100 = 600 MB in the group but 500 - 300 = 200 MB in user.slice, so
// 200 wins; the level between has no files and is passed over. Usage 200 over limit 100 must give
// 0, where unsigned subtraction would wrap round. In the V1 case the inner limit is huge, so the
// outer 700 - 60 = 640 MB decides.
const CgroupCase kCases[] = {
    {"NoCgroupFiles", {}, std::nullopt},
    {"V2Unlimited",
     {{"proc/self/cgroup", "0::" + kSlice + "\n"},
      {"proc/self/mountinfo", kV2Mount},
      {"sys/fs/cgroup" + kSlice + "/memory.max", "max\n"},
      {"sys/fs/cgroup" + kSlice + "/memory.current", "1000\n"}},
     std::nullopt},
    {"V2OwnLimit",
     {{"proc/self/cgroup", "0::" + kSlice + "\n"},
      {"proc/self/mountinfo", kV2Mount},
      {"sys/fs/cgroup" + kSlice + "/memory.max", std::to_string(700 * kMB) + "\n"},
      {"sys/fs/cgroup" + kSlice + "/memory.current", std::to_string(100 * kMB) + "\n"}},
     600 * kMB},
    {"V2ParentLimitIsTighter",
     {{"proc/self/cgroup", "0::" + kSlice + "\n"},
      {"proc/self/mountinfo", kV2Mount},
      {"sys/fs/cgroup" + kSlice + "/memory.max", std::to_string(700 * kMB) + "\n"},
      {"sys/fs/cgroup" + kSlice + "/memory.current", std::to_string(100 * kMB) + "\n"},
      {"sys/fs/cgroup/user.slice/memory.max", std::to_string(500 * kMB) + "\n"},
      {"sys/fs/cgroup/user.slice/memory.current", std::to_string(300 * kMB) + "\n"}},
     200 * kMB},
    {"V2OverTheLimitLeavesNothing",
     {{"proc/self/cgroup", "0::/box\n"},
      {"proc/self/mountinfo", kV2Mount},
      {"sys/fs/cgroup/box/memory.max", "100\n"},
      {"sys/fs/cgroup/box/memory.current", "200\n"}},
     0},
    {"V2InANamespaceSeesItsRoot",
     {{"proc/self/cgroup", "0::/\n"},
      {"proc/self/mountinfo", "30 25 0:26 /machine/box /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/memory.max", std::to_string(300 * kMB) + "\n"},
      {"sys/fs/cgroup/memory.current", std::to_string(100 * kMB) + "\n"}},
     200 * kMB},
    {"V1MemoryController",
     {{"proc/self/cgroup", "5:cpu:/\n4:memory:/box/inner\n0::/\n"},
      {"proc/self/mountinfo",
       kV1Mounts + "40 25 0:28 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/memory/box/inner/memory.limit_in_bytes", "9223372036854771712\n"},
      {"sys/fs/cgroup/memory/box/inner/memory.usage_in_bytes", std::to_string(50 * kMB) + "\n"},
      {"sys/fs/cgroup/memory/box/memory.limit_in_bytes", std::to_string(700 * kMB) + "\n"},
      {"sys/fs/cgroup/memory/box/memory.usage_in_bytes", std::to_string(60 * kMB) + "\n"}},
     640 * kMB},
    {"GarbageInTheFiles",
     {{"proc/self/cgroup", "garbage\n0::\n:memory\n"},
      {"proc/self/mountinfo", "no dash here\n - cgroup2\n"}},
     std::nullopt},
};

class CgroupCases : public ::testing::TestWithParam<CgroupCase> {};

TEST_P(CgroupCases, RoomUnderTheTightestLimit) {
  const testing::ScratchDirectory root;
  for (const auto& [path, content] : GetParam().files) {
    // Opening a stream creates no folders. The paths must stay relative, since joining an absolute
    // one would drop the scratch root.
    std::filesystem::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path) << content;
  }
  EXPECT_EQ(CgroupHeadroom(root.path()), GetParam().room);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CgroupCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CgroupCase>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace orb::solve
