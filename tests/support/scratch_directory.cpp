/*
 * Creates the directory in the constructor and deletes it with all its contents in the destructor;
 * path_ stays empty when creation failed, and that is how the destructor knows there is nothing to
 * remove.
 */
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <system_error>

namespace orb::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = "orb-";
  if (test) leaf += std::string(test->test_suite_name()) + "-" + test->name() + "-";
  std::replace(leaf.begin(), leaf.end(), '/', '-');  // parameterised tests' names hold one
  std::string pattern = (fs::temp_directory_path() / (leaf + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    ADD_FAILURE() << "no scratch directory " << pattern;
    return;
  }
  path_ = pattern;
  // mkdtemp creates the directory for its owner alone, so reading and entering it must be granted
  // to others afterwards.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace orb::testing
