// Every row of a table read into its records, for tests that check what
// a program or the generator wrote; `tail` is added to the statement
// (" WHERE ...", " ORDER BY ...").
#pragma once

#include <string>
#include <vector>

#include "TblDef.h"
#include "db/zamdb.h"

namespace wmtest {

template <class R>
std::vector<R> TableRows(IZAMDatabase* db, const char* code, const std::string& tail = "") {
  const dacr::TableDef* t = dacr::FindTable(code);
  std::string cols;
  for (uint32_t i = 0; i < t->columnCount; ++i) cols += std::string(i ? "," : "") + t->table + "_" + t->columns[i].name;
  const std::string sql = "SELECT " + cols + " FROM " + t->table + tail;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  rs->Open(db, sql.c_str(), 4, 0, const_cast<ZAMBINDINFO*>(t->bind), long(t->columnCount), t->BindBytes(), nullptr);
  std::vector<R> v;
  R r{};
  while (rs->raw_MoveNext(&r) == S_OK) v.push_back(r);
  rs->Close();
  return v;
}

}  // namespace wmtest
