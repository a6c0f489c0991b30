// Linked into every test executable: what a test (or a suite's set-up)
// changes in the process environment is put back when it ends, so that the
// next test of the same process starts as it would alone; and a test that
// leaves a scratch file or folder of this process in the temporary folder
// fails, naming it (the entry is removed so the next test is not blamed).
// A private data root (wm_testenv.h) goes when its test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "wm_testenv.h"

extern char** environ;

namespace {

// What goes when the running test, the running suite or the run ends.
enum Scope { kTest, kSuite, kRun };
std::vector<std::filesystem::path>& ToRemove(Scope s) {
  static std::vector<std::filesystem::path> v[3];
  return v[s];
}

void RemoveListed(Scope s) {
  for (const auto& p : ToRemove(s)) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
  ToRemove(s).clear();
}

using Env = std::map<std::string, std::string>;

Env ReadEnv() {
  Env e;
  for (char** p = environ; p && *p; ++p) {
    const std::string kv(*p);
    const size_t eq = kv.find('=');
    if (eq != std::string::npos) e[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  return e;
}

void PutBack(const Env& was) {
  const Env now = ReadEnv();
  for (const auto& [k, v] : now)
    if (!was.count(k)) unsetenv(k.c_str());
  for (const auto& [k, v] : was) {
    auto it = now.find(k);
    if (it == now.end() || it->second != v) setenv(k.c_str(), v.c_str(), 1);
  }
}

// Entries of the temporary folder that carry this process's id as a word
// of their name, as every scratch name of the tests does.
std::set<std::string> OwnScratch() {
  std::set<std::string> s;
  const std::string pid = std::to_string(getpid());
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::filesystem::temp_directory_path(ec), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string n = it->path().filename().string();
    for (size_t at = n.find(pid); at != std::string::npos; at = n.find(pid, at + 1)) {
      const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(n[at - 1]));
      const size_t after = at + pid.size();
      if (before && (after == n.size() || !std::isalnum(static_cast<unsigned char>(n[after])))) {
        s.insert(n);
        break;
      }
    }
  }
  return s;
}

void CheckScratch(const std::set<std::string>& was, const char* who) {
  std::string left;
  for (const std::string& n : OwnScratch()) {
    if (was.count(n)) continue;
    left += " " + n;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path(ec) / n, ec);
  }
  if (!left.empty()) ADD_FAILURE() << who << " left in the temporary folder:" << left;
}

class Restorer : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override {
    suiteEnv_ = ReadEnv();
    suiteScratch_ = OwnScratch();
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    testEnv_ = ReadEnv();
    testScratch_ = OwnScratch();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    RemoveListed(kTest);
    CheckScratch(testScratch_, "the test");
    PutBack(testEnv_);
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override {
    RemoveListed(kSuite);
    CheckScratch(suiteScratch_, "the suite");
    PutBack(suiteEnv_);
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { RemoveListed(kRun); }
  Env suiteEnv_, testEnv_;
  std::set<std::string> suiteScratch_, testScratch_;
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Restorer);
  return true;
}();

}  // namespace

namespace wmtest {
void RemoveWhenTestEnds(const std::filesystem::path& p) {
  const ::testing::UnitTest* u = ::testing::UnitTest::GetInstance();
  ToRemove(u->current_test_info() ? kTest : u->current_test_suite() ? kSuite : kRun).push_back(p);
}
}  // namespace wmtest
