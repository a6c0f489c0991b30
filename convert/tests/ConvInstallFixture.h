// An older installation written for the conversion's tests, as version 20
// of the payroll product left it (version code 12, schema 150000): its
// instance "KVR20" registered under its key, the management database with
// its numbering row, a catalogue of two companies and two users (ADMIN with
// the password given, current company 2; o'neil, of a company not listed),
// and in each company database every table of its version: the model's
// own rows in the older layouts (the older row at the start of the current
// one), the current months, its company row and three generated
// departments. The data manager must hold the program's instance (`sys`)
// and its objects: the model's rows are read from a scratch management
// and company database made and dropped again.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClDataConvert.h"
#include "ClMsgMgr.h"
#include "ConvFixture.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "reader/KindCatalogue.h"
#include "win/codepage.h"

namespace convtest {

inline constexpr const char* kVersion20Instance = "KVR20";

inline std::string ConvInstallDetail() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

inline std::map<std::string, std::string> ConvInstallKindsAt(int32_t version) {
  std::map<std::string, std::string> out;
  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  for (size_t i = 0; i < n; ++i)
    if (map[i].SchemaVersion == version) out[map[i].TableName] = map[i].KindName;
  return out;
}

inline std::string ConvInstallRow(size_t size, std::initializer_list<std::pair<size_t, int32_t>> longs,
                                  std::initializer_list<std::pair<size_t, std::string>> texts) {
  std::string r(size, '\0');
  for (auto [at, v] : longs) std::memcpy(&r[at], &v, 4);
  for (auto& [at, t] : texts) std::memcpy(&r[at], t.data(), t.size());
  return r;
}

// `brokenSecond` leaves BUMNT out of the second company; the generated
// departments of each company go to `bumnt`.
inline void WriteVersion20Installation(const std::filesystem::path& root, _CSysDB* sys, const char* password,
                                     bool brokenSecond, std::map<int, std::vector<std::string>>* bumnt) {
  _CDataMgr* data = _CDataMgr::Instance();
  // The older program's menus, eras and settings: the rows this
  // program's model holds, in the older layouts (the older rows at the
  // start of the current ones).
  const std::map<std::string, std::string> kinds = ConvInstallKindsAt(150000);
  std::map<std::string, std::vector<std::string>> model;
  ASSERT_EQ(data->CreateMngDB(), 0) << ConvInstallDetail();
  ASSERT_EQ(data->OpenMngDB(), 0) << ConvInstallDetail();
  _SDBINFO scratchCompany{};
  data->NewDBInfo(900, &scratchCompany);
  ASSERT_EQ(data->SrvDBMake(scratchCompany.dataPath, scratchCompany.logPath, 900), 0) << ConvInstallDetail();
  ASSERT_EQ(data->ChangeDB(-1, 900), 0) << ConvInstallDetail();
  auto read = [&](const std::string& table) {
    const dacr::TableDef* t = dacr::FindTable(table.c_str());
    if (!t) return;
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    std::vector<ZAMBINDINFO> bind(t->bind, t->bind + t->columnCount);
    std::string buf(t->recordSize, '\0');
    rs->Open(data->GetConnection(t->selector), ("SELECT * FROM " + table).c_str(), 4, 0, bind.data(),
             long(bind.size()), long(8 * bind.size()), nullptr);
    while (rs->raw_MoveNext(buf.data()) == S_OK) model[table].push_back(buf), buf.assign(t->recordSize, '\0');
    rs->Close();
  };
  for (const auto& [table, kind] : kinds)
    if (table != "KRYST" && table != "SDBKT" && table != "COMPT" && table != "BUMNT") read(table);
  ASSERT_EQ(data->ChangeDB(900, -1), 0);
  _CSysMngDB dropper;
  ASSERT_EQ(dropper.DropDB(sys, &scratchCompany), 0) << ConvInstallDetail();
  ClDataConvert scratch;
  ASSERT_EQ(scratch.DropNewMngDB(), 0) << ConvInstallDetail();
  // The current months of the older company.
  StNOWDINFO nowd{};
  nowd.StandardYM = nowd.PRNowYM = nowd.PRNewYM = nowd.TCNowYM = nowd.TCNewYM = 202404;
  nowd.DonyuYY = 2024;
  model["NOWDT"] = {std::string(reinterpret_cast<const char*>(&nowd), sizeof nowd)};
  IZAMDatabasePtr master = wmtest::OldSourceMaster(kVersion20Instance);
  {
    IZAMDatabasePtr m = wmtest::OldSourceDatabase(master, root, kVersion20Instance, "KKVR20MNGDB");
    StKRYSINFO clear{}, stored{};
    std::strcpy(clear.UserId, "ADMIN");
    std::strcpy(clear.Password, password);
    ASSERT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    stored.KanrisyaKengen = 1;
    stored.CurrentKaisyaNo = 2;
    StKRYSINFO other{};
    std::strcpy(other.UserId, "o'neil");
    other.CurrentKaisyaNo = 7;  // a company the list does not hold
    std::map<std::string, std::string> mngKinds = {{"KKDKT", "KKDKA"}, {"KDBKT", "KDBKA"}};
    for (const auto& [table, kind] : kinds) {
      const dacr::TableDef* t = dacr::FindTable(table.c_str());
      if (t && t->selector == 0) mngKinds[table] = kind;
    }
    for (const auto& [table, kind] : mngKinds) {
      std::vector<std::string> rows;
      if (table == "KKDKT") rows = {ConvInstallRow(60, {{19, 150000}}, {})};
      if (table == "KDBKT")
        for (int32_t n : {1, 2})
          rows.push_back(ConvInstallRow(208, {{0, n}},
                                    {{4, n == 1 ? "旧一株式会社" : "旧二株式会社"},
                                     {45, "KKVR20SRVDB00" + std::to_string(n)},
                                     {86, "論理" + std::to_string(n)},
                                     {127, "備考" + std::to_string(n)}}));
      if (table == "KRYST")
        rows = {std::string(reinterpret_cast<const char*>(&stored), 110),
                std::string(reinterpret_cast<const char*>(&other), 110)};
      const wmtest::OldLayout l = convtest::LayoutOf(kind.c_str());
      for (const std::string& row : model[table]) rows.push_back(row.substr(0, l.rowSize));
      wmtest::OldWriteRows(m, l, rows);
    }
    m->raw_Close();
  }
  for (int n : {1, 2}) {
    IZAMDatabasePtr c = wmtest::OldSourceDatabase(master, root, kVersion20Instance, "KKVR20SRVDB00" + std::to_string(n));
    for (const auto& [table, kind] : kinds) {
      const dacr::TableDef* t = dacr::FindTable(table.c_str());
      if (t && t->selector != 1) continue;  // the log rows have no table of their own here
      if (brokenSecond && n == 2 && table == "BUMNT") continue;
      std::vector<std::string> rows;
      const wmtest::OldLayout l = convtest::LayoutOf(kind.c_str());
      if (table == "SDBKT") rows = {ConvInstallRow(l.rowSize, {{31, 150000}}, {})};
      if (table == "BUMNT")
        for (int r = 0; r < 3; ++r) rows.push_back(wmtest::OldRowBytes(l, r, 10 * n));
      if (table == "COMPT")
        rows = {wmtest::OldRow(l).Int("CompanyID", n).Text("CompanyName", n == 1 ? "旧一株式会社" : "旧二株式会社")};
      for (const std::string& row : model[table]) rows.push_back(row.substr(0, l.rowSize));
      wmtest::OldWriteRows(c, l, rows);
      if (table == "BUMNT") (*bumnt)[n] = rows;
    }
    c->raw_Close();
  }
  master->raw_Close();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr20\\Registration", "(local)\\KVR20");
}

}  // namespace convtest
