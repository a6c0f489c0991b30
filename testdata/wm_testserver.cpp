// Linked into every test executable: a run on the PostgreSQL test server
// (WAGEMONT_TEST=postgresql) whose server cannot be reached runs none of
// its tests. Skipping them one by one inside SetUp would leave each
// fixture's TearDown to work on state its SetUp never made. With
// WAGEMONT_TEST_PG_REQUIRED set (CI) the run fails instead, saying why.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "wm_testserver.h"

namespace {

class TestServerCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!wmtest::OnTestServer()) return;
    const std::string why = wmtest::TestServerMissing();
    if (why.empty()) return;
    if (wmtest::TestServerRequired()) {
      // Not FAIL(): gtest would then list every test as skipped, which CTest
      // counts as skipped, not failed.
      ADD_FAILURE() << why << "; WAGEMONT_TEST_PG_REQUIRED is set";
      std::fflush(stdout);
      std::_Exit(1);
    }
    // The line CTest reads a skipped test by: gtest prints none for a run
    // skipped before its first test.
    std::printf("[  SKIPPED ] every test of this run: %s\n", why.c_str());
    std::fflush(stdout);
    GTEST_SKIP() << why;
  }
};

[[maybe_unused]] ::testing::Environment* const wm_testServerCheck =
    ::testing::AddGlobalTestEnvironment(new TestServerCheck);

}  // namespace
