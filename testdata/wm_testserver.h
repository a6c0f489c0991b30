// Whether a test process runs the suites on the PostgreSQL test server
// (the pg.* runs) and whether that server can be reached; no database
// code, so every test executable can ask.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wmtest {

inline bool OnTestServer() {
  const char* e = std::getenv("WAGEMONT_TEST_ENGINE");
  if (!e) e = std::getenv("WAGEMONT_TEST");
  return e && std::string(e) == "postgresql";
}

// Why the test server named by WAGEMONT_TEST_PG_HOST cannot be reached;
// empty when it can.
inline std::string TestServerMissing() {
  const char* host = std::getenv("WAGEMONT_TEST_PG_HOST");
  std::error_code ec;
  if (!host || !*host || !std::filesystem::exists(std::string(host) + "/.s.PGSQL.5432", ec))
    return "no PostgreSQL test server (scripts/pgserver.sh start, then WAGEMONT_TEST_PG_HOST=<its folder>)";
  return "";
}

// Whether a test that needs the server must fail (CI) rather than be skipped.
inline bool TestServerRequired() { return std::getenv("WAGEMONT_TEST_PG_REQUIRED") != nullptr; }

}  // namespace wmtest
