// The embedded instance of a fuzz target's run: a private data root (C:
// with data and fuzz folders), sa without a password, and empty databases
// attached by name. Throws _com_error when the instance refuses.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/zamdb.h"

namespace wmfuzz {

// The data root of this run, made anew, set as WAGEMONT_HOME and removed
// at exit.
inline std::filesystem::path MakeRoot(const char* target) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / (std::string("wm-") + target + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "drives/c/data");
  std::filesystem::create_directories(root / "drives/c/fuzz");
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  setenv("WAGEMONT_TEST", "1", 1);
  unsetenv("WAGEMONT_SA_PASSWORD");
  static std::filesystem::path keep;
  keep = root;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(keep, ec);
  });
  return root;
}

inline IZAMDatabasePtr Connect(const std::string& db) {
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=" + db + ";uid=sa;pwd=;").c_str());
  return c;
}

// An empty database `name` attached from a new file under C:\data.
inline void Attach(IZAMDatabase* master, const std::filesystem::path& root, const std::string& name) {
  std::ofstream(root / "drives/c/data" / (name + ".mdf")).flush();
  master->Execute(("CREATE DATABASE " + name + " ON PRIMARY (NAME = " + name + "_dat, FILENAME = 'C:\\data\\" + name +
                   ".mdf') LOG ON (NAME = " + name + "_log, FILENAME = 'C:\\data\\" + name + ".ldf') FOR ATTACH")
                      .c_str());
}

}  // namespace wmfuzz
