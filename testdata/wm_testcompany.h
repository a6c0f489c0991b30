// The fixture company of the tests above the database core: model files,
// the management database and company databases made as the program makes
// them, and rows put straight into a company table.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblDef.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "win/paths.h"
#include "wm_testserver.h"

namespace wmtest {

// The message manager's detail text, for failure messages.
inline std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

// The model files the company databases are made from: built by the first
// test of each build of an executable on each engine and kept beside it
// (testmodels/), then copied into each later test's data root, where the
// core finds them made. Building them is most of what a fixture's company
// costs, on the server above all; the model's own tests build theirs.
inline long TestModelFiles(_CSysDB& sys) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  struct stat st {};
  if (ec || ::stat(self.c_str(), &st) != 0) return CoreBuildModelFiles(&sys, "C:\\model\\");
  const std::string family = self.filename().string() + (OnTestServer() ? "-server-" : "-embedded-");
  char key[48];
  std::snprintf(key, sizeof key, "%llx-%llx-%lx", static_cast<unsigned long long>(st.st_size),
                static_cast<unsigned long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
  const fs::path kept = self.parent_path() / "testmodels" / (family + key);
  const fs::path dir = wp::ToHostPath("C:\\model\\");
  fs::create_directories(dir);
  if (fs::is_directory(kept, ec))
    for (const auto& e : fs::directory_iterator(kept, ec))
      if (!fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing, ec)) return -1;
  if (long r = CoreBuildModelFiles(&sys, "C:\\model\\")) return r;
  if (fs::is_directory(kept, ec)) return 0;
  // Made beside and renamed, so that a test starting meanwhile finds the
  // whole set or none; an earlier build's set goes.
  const fs::path work = kept.string() + ".new" + std::to_string(getpid());
  fs::create_directories(work, ec);
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::copy_file(e.path(), work / e.path().filename(), ec);
  for (const auto& e : fs::directory_iterator(kept.parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(family, 0) == 0 && n.rfind(family + key, 0) != 0) fs::remove_all(e.path(), ec);
  }
  fs::rename(work, kept, ec);
  if (ec) fs::remove_all(work, ec);
  return 0;
}

// Model files and the management database of an open instance, opened.
inline void MakeMngDB(_CSysDB& sys, _CSysMngDB& mng) {
  ASSERT_EQ(TestModelFiles(sys), 0) << Detail();
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "KKVR25MNGDB");
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "KKVR25MNGDB_dat");
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\KKVR25MNGDB.mdf");
  std::snprintf(info.logLogical, sizeof info.logLogical, "KKVR25MNGDB_log");
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\KKVR25MNGDB.ldf");
  ASSERT_EQ(mng.CreateDB(&sys, &info, "C:\\model\\", 1), 0) << Detail();
  ASSERT_EQ(mng.Open(&sys), 0) << Detail();
}

// Company database n, created from the model and entered in the catalogue.
inline void MakeSrvDB(_CSysMngDB& mng, int n) {
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "KKVR25SRVDB%03d", n);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "KKVR25SRVDB%03d", n);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\KKVR25SRVDB%03d.mdf", n);
  std::snprintf(info.logLogical, sizeof info.logLogical, "KKVR25SRVDB%03d_log", n);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\KKVR25SRVDB%03d.ldf", n);
  _CSysSrvDB s;
  ASSERT_EQ(s.CreateDB(&mng, 0, &info, "C:\\model\\", "(local)", "sa", "adm", 1, 0), 0) << Detail();
}

// One row of a company table: every column 0, NULL or '' unless given
// (values are SQL text, UTF-8).
inline void InsertRow(IZAMDatabase* db, const char* table, const std::map<std::string, std::string>& v) {
  const dacr::TableDef* t = dacr::FindTable(table);
  ASSERT_NE(t, nullptr) << table;
  std::string cols, vals;
  for (uint32_t i = 0; i < t->columnCount; ++i) {
    const dacr::ColumnDef& c = t->columns[i];
    auto it = v.find(c.name);
    cols += std::string(i ? ", " : "") + t->table + "_" + c.name;
    vals += i ? ", " : "";
    vals += it != v.end()                    ? it->second
            : c.kind == dacr::ColKind::Str  ? "''"
            : c.kind == dacr::ColKind::Date ? "NULL"
                                            : "0";
  }
  db->Execute((std::string("INSERT INTO ") + table + " (" + cols + ") VALUES(" + vals + ")").c_str());
}

}  // namespace wmtest
