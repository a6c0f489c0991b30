// The fixture company of the tests above the database core: model files,
// the management database and company databases made as the program makes
// them, and rows put straight into a company table.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblDef.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "db/zamdb.h"

namespace wmtest {

// The message manager's detail text, for failure messages.
inline std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

// Model files and the management database of an open instance, opened.
inline void MakeMngDB(_CSysDB& sys, _CSysMngDB& mng) {
  ASSERT_EQ(CoreBuildModelFiles(&sys, "C:\\model\\"), 0) << Detail();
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
