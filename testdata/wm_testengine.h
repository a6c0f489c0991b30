// The engine the database tests run on: the embedded one, or, when
// WAGEMONT_TEST_ENGINE (else WAGEMONT_TEST, as CTest sets it for the pg.*
// runs) is "postgresql", the throwaway server whose socket
// folder WAGEMONT_TEST_PG_HOST names (scripts/pgserver.sh). Each test gets
// databases of its own on the server (a name prefix of its own) and drops
// them after. A database attached from a file with data (the model's
// copies) is the server's copy of a template made once from those bytes
// ("wmtmpl_<hash>", shared by every process and kept with the server): the
// tables are not made again statement by statement for every test. A run whose server cannot be reached never gets here: its
// tests are skipped, or with WAGEMONT_TEST_PG_REQUIRED set (CI) fail, before
// the first one starts (wm_testserver.cpp); the macro's own check stays for
// a process that names the server only after the run began.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/instance.h"
#include "wm_testserver.h"

namespace wmtest {

// The administrator's password of a test instance: the setting a new
// instance takes it from. The server refuses an empty one: there an unset
// setting becomes a test password (ChooseTestEngine sets it).
inline std::string SaPassword() {
  const char* p = std::getenv("WAGEMONT_SA_PASSWORD");
  if (p && *p) return p;
  return OnTestServer() ? "wm-test-sa" : "";
}

// Writes the instance definition of the data root; returns why the test
// cannot run, empty when it can.
inline std::string ChooseTestEngine(const std::filesystem::path& root) {
  if (!OnTestServer()) return "";
  if (std::string why = TestServerMissing(); !why.empty()) return why;
  const char* host = std::getenv("WAGEMONT_TEST_PG_HOST");
  setenv("WAGEMONT_SA_PASSWORD", SaPassword().c_str(), 1);
  static int serial = 0;
  std::filesystem::create_directories(root / "settings");
  std::ofstream ini(root / "settings/instances.ini");
  ini << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << host << "\nUser=wagemont\nPrefix=t" << getpid() << "_"
      << ++serial << "_\nTemplates=wmtmpl_\n";
  return "";
}

// The test's databases on the server go; connections must be closed.
inline void DropTestDatabases() {
  if (!OnTestServer()) return;
  std::string err;
  EXPECT_TRUE(wpdb::DropServerDatabases("MSSQLSERVER", &err)) << err;
}

}  // namespace wmtest

// In a fixture's SetUp, after the data root is made.
#define WM_USE_TEST_ENGINE(root)                                          \
  do {                                                                    \
    const std::string wm_why_ = wmtest::ChooseTestEngine(root);           \
    if (!wm_why_.empty()) {                                               \
      if (wmtest::TestServerRequired()) FAIL() << wm_why_;               \
      GTEST_SKIP() << wm_why_;                                            \
    }                                                                     \
  } while (0)
