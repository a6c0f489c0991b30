// A database of the test's data root attached to the instance, and a
// connection using it, as the core makes them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "db/zamdb.h"

namespace wmtest {

// Attaches an empty C:\data\<name>.mdf of root to master's instance.
inline void AttachDatabase(IZAMDatabasePtr& master, const std::filesystem::path& root, const std::string& name) {
  std::ofstream((root / "drives/c/data" / (name + ".mdf")).string()).flush();
  master->Execute(("CREATE DATABASE [" + name + "] ON (FILENAME = N'C:\\data\\" + name +
                   ".mdf') ,(FILENAME = N'C:\\data\\" + name + ".ldf') FOR ATTACH")
                      .c_str());
}

// A connection of its own on master's instance, using database name.
inline IZAMDatabasePtr UseDatabase(IZAMDatabasePtr& master, const std::string& name) {
  IZAMDatabasePtr c = master->CreateNewObject();
  c->Open(master->GetConnectionString());
  c->Execute(("USE " + name).c_str());
  return c;
}

}  // namespace wmtest
