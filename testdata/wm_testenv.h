// What every test executable may share: a private data root per test
// process and test, so that tests never meet each other's databases.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wmtest {

// Removed with everything in it when the running test ends, or the suite
// or the run when none is running (wm_testleaks.cpp, linked into every
// test executable).
void RemoveWhenTestEnds(const std::filesystem::path& p);

// A fresh, empty data root named after the process and the running test,
// with the C: drive's data folder, made the program's data root; the
// instance administrator's password is "adm". Both variables are put back
// and the folder goes when the test ends.
inline std::filesystem::path PrivateDataRoot(const std::string& prefix) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      (prefix + "-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "drives/c/data");
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
  RemoveWhenTestEnds(root);
  return root;
}

// The named objects (mutexes, mappings) of this test only: the suite's
// other processes at the same time hold none of them. Under `root`; the
// variable is put back when the test ends.
inline void PrivateNamedObjects(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "run";
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// A scratch file name of this test process: tests run as parallel
// processes, so a fixed name would be shared between them. What is made
// under it goes when the test ends.
inline std::string TempPath(const std::string& name) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / ("wm-" + std::to_string(getpid()) + "-" + name);
  RemoveWhenTestEnds(p);
  return p.string();
}

// A file left for a person to look at (a rendering, a PDF): in the test's
// own build folder, so two builds on one machine never write the same file.
inline std::string LookPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::current_path() / "look";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace wmtest
