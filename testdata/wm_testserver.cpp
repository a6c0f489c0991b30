// Linked into every test executable: a run on the PostgreSQL test server
// (WAGEMONT_TEST=postgresql) whose server cannot be reached runs none of
// its tests. Skipping them one by one inside SetUp would leave each
// fixture's TearDown to work on state its SetUp never made. With
// WAGEMONT_TEST_PG_REQUIRED set (CI) the run fails instead, saying why.
// Also: a shard of a whole run does not hand its shard to the processes its
// tests start of this executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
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

// A test that runs one test of this executable as a child process
// (--gtest_filter=that test) hands it its environment. Inherited, a shard's
// GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX would shard the child's list of
// one, and in every shard but the first the child would run nothing and
// exit 0. The tests of this run are chosen before the environments are set
// up; the variables come back for a repeated run's next choice.
class ShardOfThisRunOnly : public ::testing::Environment {
 public:
  void SetUp() override {
    for (Var& v : vars_) {
      const char* s = std::getenv(v.name);
      v.value = s ? std::optional<std::string>(s) : std::nullopt;
      unsetenv(v.name);
    }
  }
  void TearDown() override {
    for (const Var& v : vars_)
      if (v.value) setenv(v.name, v.value->c_str(), 1);
  }

 private:
  struct Var {
    const char* name;
    std::optional<std::string> value;
  };
  Var vars_[2] = {{"GTEST_TOTAL_SHARDS", {}}, {"GTEST_SHARD_INDEX", {}}};
};

[[maybe_unused]] ::testing::Environment* const wm_shardOfThisRunOnly =
    ::testing::AddGlobalTestEnvironment(new ShardOfThisRunOnly);

}  // namespace
