// An older installation of the payroll product line on the test's data
// root, as a version from 9 (version code 1, schema 40000) to 24 (code 16,
// schema 190000) left it: its instance "KVR<version>" registered under
// its key, the management database with its numbering row, a catalogue
// (its first two companies with a database) and two users (ADMIN with the
// password given, current company 2; o'neil, of a company not listed). In
// each company database every table of its version: the model's own rows
// in the older layouts (the older row at the start of the current one),
// the current months, its company row, and a company's business: three
// departments, pay groups and work groups, three employees in service
// (hired 1 April 2015, dependants' counts 0 to 2) with their
// histories (addresses, insurance), dependants, a year of pay (2024) and
// two bonuses with their items, year-end rows and a year of attendance
// (their amounts whole yen), with the months, the pay counter, the pay
// and bonus calendars and the bonus and year-end counters its program
// keeps for that year (processing January 2025). What each table holds is handed back, in the layout
// it was written in. The further edition's version 25 instead: "RVN25",
// KRVN25MNGDB and KRVN25SRVDB00n in the layouts of 24, named only by the
// installer's upgrade record.
//
// The conversion's reader knows the layouts and the kinds: `Conv` gives
// `LayoutOf(kind)` and `KindsAt(schema)` (table to kind). The data manager
// must hold the program's instance and its objects: the model's rows are
// read from a scratch management and company database made and dropped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <strings.h>
#include <string>
#include <utility>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataConvert.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysUser.h"
#include "win/codepage.h"
#include "wm_oldsource.h"

namespace wmtest {

struct OlderInstallSpec {
  int version = 20;  // 9 to 24
  std::string password;
  bool brokenSecond = false;  // BUMNT left out of the second company
  int catalogued = 2;         // catalogue rows; the first two have a database
  // The further edition's version 25 in the layouts of 24, named in the
  // installer's upgrade record and not registered.
  bool further = false;
  bool payCounter = true;  // false: PCNTT left empty, as some sources have it
};

struct OlderInstall {
  std::string instance, mngdb, companyPrefix;
  int32_t schema = 0;
  long code = 0;
  std::map<std::string, std::string> kinds;  // company table -> kind
  // Company number -> table -> the rows written, in the kind's layout.
  std::map<int, std::map<std::string, std::vector<std::string>>> rows;
};

// Versions 9 to 24: schema 40000 (9.00.00) to 190000 (24.00.00).
inline int32_t OlderInstallSchema(int version) { return (version - 5) * 10000; }
inline std::string OlderInstallCompanyName(int n) {
  static const char* const kNames[] = {"旧一株式会社", "旧二株式会社"};
  return n >= 1 && n <= 2 ? kNames[n - 1] : "旧会社" + std::to_string(n);
}

// The older company's tax office, number and name: company 1's one the
// tax-office list holds, company 2's typed (one the list lacks). A version
// before 11 (schema 60000) kept the number alone.
inline std::pair<std::string, std::string> OlderInstallTaxOffice(int n) {
  return n == 1 ? std::make_pair(std::string("01101"), std::string("麹町"))
                : std::make_pair(std::string("01234"), std::string("札幌中"));
}

inline std::string OlderInstallRow(size_t size, std::initializer_list<std::pair<size_t, int32_t>> longs,
                                   std::initializer_list<std::pair<size_t, std::string>> texts) {
  std::string r(size, '\0');
  for (auto [at, v] : longs) std::memcpy(&r[at], &v, 4);
  for (auto& [at, t] : texts) std::memcpy(&r[at], t.data(), t.size());
  return r;
}

// An integer column of a generated row set by name (the table's prefix
// left off); a column the layout lacks is passed over.
inline void OlderInstallSet(const OldLayout& l, std::string& row, const char* column, int32_t v) {
  const std::vector<std::string> names = OldColumnNames(l);
  for (size_t c = 0; c < names.size(); ++c)
    if ((strcasecmp(names[c].c_str(), (l.table + "_" + column).c_str()) == 0 || names[c] == column) &&
        l.bind[c].type == DBTYPE_I4) {
      std::memcpy(&row[l.bind[c].offset], &v, 4);
      return;
    }
}

// A date column of a generated row set by name (the table's prefix left
// off); a column the layout lacks is passed over.
inline void OlderInstallSetDate(const OldLayout& l, std::string& row, const char* column, double v) {
  const std::vector<std::string> names = OldColumnNames(l);
  for (size_t c = 0; c < names.size(); ++c)
    if ((names[c] == l.table + "_" + column || names[c] == column) && l.bind[c].type == DBTYPE_DATE) {
      std::memcpy(&row[l.bind[c].offset], &v, 8);
      return;
    }
}

// The business rows of a company table (none for a table not listed):
// generated rows of the layout, their employee, month and year columns
// set so that they belong together.
inline std::vector<std::string> OlderInstallBusiness(const OldLayout& l, int company) {
  struct Shape {
    const char* table;
    int rows;
    bool perEmployee;  // the rows cycle through the three employees
    const char* month;  // a column of the month (202401 on), else null
  };
  static const Shape kShapes[] = {
      {"SHEDT", 3, true, nullptr},  {"SSIMT", 6, true, nullptr},  {"KFUYT", 4, true, nullptr},
      {"SGRPT", 2, false, nullptr},
      {"PHEDT", 36, true, "PayYM"}, {"PSKJT", 36, true, "PayYM"}, {"PKINT", 36, true, "PayYM"},
      {"BHEDT", 6, true, nullptr},  {"BSKJT", 6, true, nullptr},  {"NDATT", 3, true, nullptr},
      {"SKINT", 36, true, "KinmuYM"},
  };
  std::vector<std::string> out;
  for (const Shape& s : kShapes) {
    if (l.table != s.table) continue;
    for (int r = 0; r < s.rows; ++r) {
      std::string row = OldRowBytes(l, r, 20 * company);
      // Amounts of pay and of a family are whole yen.
      for (const ZAMBINDINFO& b : l.bind)
        if (b.type == DBTYPE_CY) {
          int64_t v = 0;
          std::memcpy(&v, &row[b.offset], 8);
          v -= v % 10000;
          std::memcpy(&row[b.offset], &v, 8);
        }
      if (s.perEmployee) OlderInstallSet(l, row, "ShainID", r % 3 + 1);
      // The employees in service, hired on 1 April 2015 (day 42095), with
      // dependants' counts a register holds (0 to 2).
      if (l.table == "SHEDT") {
        OlderInstallSetDate(l, row, "NyushaYMD", 42095.0);
        OlderInstallSetDate(l, row, "TaishokuYMD", 0.0);
        for (const char* count :
             {"FuyoIppanCount", "FuyoTokuteiCount", "FuyoDokyoRoshinCount", "FuyoNotDokyoRosinCount", "NenshoCount",
              "ShogaiIppanCount", "ShogaiTokubetsuCount", "DokyoTokushoNenshoCount", "DokyoTokushoIppanCount",
              "DokyoTokushoTokuteiCount", "DokyoTokushoDokyoRosinCount", "DokyoTokushoNotDokyoRosinCount",
              "FuyoTokuteiShinzokuCount1", "FuyoTokuteiShinzokuCount2"})
          OlderInstallSet(l, row, count, r % 3);
      }
      if (s.month) {
        const int m = s.rows >= 36 ? r / 3 + 1 : (r / 3) * 6 + 6;
        OlderInstallSet(l, row, s.month, 202400 + m);
      }
      if (l.table == "NDATT") OlderInstallSet(l, row, "NenchoYY", 2024);
      // The two bonuses of 2024, each employee's.
      if (l.table == "BHEDT" || l.table == "BSKJT") OlderInstallSet(l, row, "ShoriYearCount", 202401 + r / 3);
      out.push_back(row);
    }
  }
  return out;
}

// The rows this program's model gives a new management and company
// database, table by table (current layouts), read from a scratch pair
// made and dropped again.
inline std::map<std::string, std::vector<std::string>> OlderInstallModel(_CSysDB* sys,
                                                                        const std::set<std::string>& tables) {
  auto detail = [] { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); };
  std::map<std::string, std::vector<std::string>> model;
  _CDataMgr* data = _CDataMgr::Instance();
  EXPECT_EQ(data->CreateMngDB(), 0) << detail();
  EXPECT_EQ(data->OpenMngDB(), 0) << detail();
  _SDBINFO scratchCompany{};
  data->NewDBInfo(900, &scratchCompany);
  EXPECT_EQ(data->SrvDBMake(scratchCompany.dataPath, scratchCompany.logPath, 900), 0) << detail();
  EXPECT_EQ(data->ChangeDB(-1, 900), 0) << detail();
  for (const std::string& table : tables) {
    const dacr::TableDef* t = dacr::FindTable(table.c_str());
    if (!t) continue;
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    std::vector<ZAMBINDINFO> bind(t->bind, t->bind + t->columnCount);
    std::string buf(t->recordSize, '\0');
    rs->Open(data->GetConnection(t->selector), ("SELECT * FROM " + table).c_str(), 4, 0, bind.data(),
             long(bind.size()), long(8 * bind.size()), nullptr);
    while (rs->raw_MoveNext(buf.data()) == S_OK) model[table].push_back(buf), buf.assign(t->recordSize, '\0');
    rs->Close();
  }
  EXPECT_EQ(data->ChangeDB(900, -1), 0);
  _CSysMngDB dropper;
  EXPECT_EQ(dropper.DropDB(sys, &scratchCompany), 0) << detail();
  ClDataConvert scratch;
  EXPECT_EQ(scratch.DropNewMngDB(), 0) << detail();
  return model;
}

// The pay counter of an older company's one pay group, current at
// `payYM`: closing on the 20th, paying on the 25th of the same month.
inline StPCNTINFO OlderInstallPayCounter(int32_t payYM) {
  StPCNTINFO c{};
  c.GroupId = 1, c.CreateYMD = 36000, c.UpdateYMD = 36001, c.SelectFlag = 1;
  std::snprintf(c.GroupName, sizeof c.GroupName, "%s", "標準グループ");
  c.CurrentPayYM = payYM, c.CloseDay = 20, c.PayDay = 25;
  double close = 0, pay = 0;
  long closeYM = 0, payDateYM = 0;
  ClGyomuMgr::GetDayDATE(c.CloseDay, c.PayDay, c.NextMonthPayFlag, payYM / 100, payYM % 100, &close, &pay, &closeYM,
                         &payDateYM);
  c.CurrentCloseDate = close, c.CurrentPayDate = pay;
  c.CurrentCloseYM = static_cast<int32_t>(closeYM), c.CurrentPayDateYM = static_cast<int32_t>(payDateYM);
  return c;
}

template <class Conv>
inline OlderInstall WriteOlderInstallation(const std::filesystem::path& root, _CSysDB* sys,
                                           const OlderInstallSpec& spec) {
  OlderInstall o;
  o.schema = OlderInstallSchema(spec.further ? 24 : spec.version);
  o.code = spec.further ? 1 : spec.version - 8;
  char two[8];
  std::snprintf(two, sizeof two, "%02d", spec.version);
  o.instance = spec.further ? "RVN25" : std::string("KVR") + two;
  o.mngdb = spec.further ? "KRVN25MNGDB" : "K" + o.instance + "MNGDB";
  o.companyPrefix = spec.further ? "KRVN25SRVDB" : "K" + o.instance + "SRVDB";
  // The older program's menus, eras and settings: the rows this
  // program's model holds, in the older layouts.
  o.kinds = Conv::KindsAt(o.schema);
  std::set<std::string> tables;
  for (const auto& [table, kind] : o.kinds)
    if (table != "KRYST" && table != "SDBKT" && table != "COMPT" && table != "BUMNT") tables.insert(table);
  std::map<std::string, std::vector<std::string>> model = OlderInstallModel(sys, tables);
  // The older company's months as its program left them after a year of
  // pay (2024): introduced in January 2024, processing January 2025, the
  // month after the last one paid; its one pay group at that month, and
  // the group's calendars of both years.
  const StPCNTINFO counter = OlderInstallPayCounter(202501);
  StNOWDINFO nowd{};
  nowd.StandardYM = 202401;
  nowd.DonyuYY = 2024;
  nowd.PRNowYM = nowd.PRNewYM = nowd.TCNowYM = nowd.TCNewYM = counter.CurrentPayYM;
  model["NOWDT"] = {std::string(reinterpret_cast<const char*>(&nowd), sizeof nowd)};
  model["PCNTT"].clear();
  if (spec.payCounter) model["PCNTT"] = {std::string(reinterpret_cast<const char*>(&counter), sizeof counter)};
  model["PCLDT"].clear();
  for (long year : {2024L, 2025L}) {
    StPCLDINFO cal{};
    ClGyomuMgr::MakePayCalendar(counter, year, counter.CreateYMD, &cal);
    model["PCLDT"].push_back(std::string(reinterpret_cast<const char*>(&cal), sizeof cal));
  }
  // Its bonuses of 2024: summer paid on 10 July (done), winter on
  // 10 December (in process, the counter's), and the year-end counter of
  // 2024.
  StBCLDINFO bonuses{};
  bonuses.ShoriYear = 2024, bonuses.CreateYMD = 36000, bonuses.UpdateYMD = 36001;
  std::snprintf(bonuses.BonusName1, sizeof bonuses.BonusName1, "%s", "夏季賞与");
  std::snprintf(bonuses.BonusName2, sizeof bonuses.BonusName2, "%s", "冬季賞与");
  bonuses.BonusDate1 = 45483.0, bonuses.BonusSetting1 = 1, bonuses.BonusDate2 = 45636.0;
  model["BCLDT"] = {std::string(reinterpret_cast<const char*>(&bonuses), sizeof bonuses)};
  StBCNTINFO bonusCounter{};
  bonusCounter.CreateYMD = 36000, bonusCounter.UpdateYMD = 36001, bonusCounter.CurrentBonusCount = 202402;
  model["BCNTT"] = {std::string(reinterpret_cast<const char*>(&bonusCounter), sizeof bonusCounter)};
  StNCNTINFO yearEnd{};
  yearEnd.CreateYMD = 36000, yearEnd.UpdateYMD = 36001, yearEnd.CurrentAdjustYear = 2024;
  model["NCNTT"] = {std::string(reinterpret_cast<const char*>(&yearEnd), sizeof yearEnd)};
  OldSourceServerSection(root, o.instance);
  IZAMDatabasePtr master = OldSourceMaster(o.instance);
  {
    IZAMDatabasePtr m = OldSourceDatabase(master, root, o.instance, o.mngdb);
    m->BeginTrans(0);
    StKRYSINFO clear{}, stored{};
    std::strcpy(clear.UserId, "ADMIN");
    std::snprintf(clear.Password, sizeof clear.Password, "%s", spec.password.c_str());
    EXPECT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    stored.KanrisyaKengen = 1;
    stored.CurrentKaisyaNo = 2;
    StKRYSINFO other{};
    std::strcpy(other.UserId, "o'neil");
    other.CurrentKaisyaNo = 7;  // a company the list does not hold
    std::map<std::string, std::string> mngKinds = {{"KKDKT", "KKDKA"}, {"KDBKT", "KDBKA"}};
    for (const auto& [table, kind] : o.kinds) {
      const dacr::TableDef* t = dacr::FindTable(table.c_str());
      if (t && t->selector == 0) mngKinds[table] = kind;
    }
    for (const auto& [table, kind] : mngKinds) {
      std::vector<std::string> rows;
      if (table == "KKDKT") rows = {OlderInstallRow(60, {{19, o.schema}}, {})};
      if (table == "KDBKT")
        for (int32_t n = 1; n <= spec.catalogued; ++n) {
          char phys[32];
          std::snprintf(phys, sizeof phys, "%s%03d", o.companyPrefix.c_str(), n);
          rows.push_back(OlderInstallRow(208, {{0, n}},
                                         {{4, OlderInstallCompanyName(n)},
                                          {45, phys},
                                          {86, "論理" + std::to_string(n)},
                                          {127, "備考" + std::to_string(n)}}));
        }
      if (table == "KRYST")
        rows = {std::string(reinterpret_cast<const char*>(&stored), 110),
                std::string(reinterpret_cast<const char*>(&other), 110)};
      const OldLayout l = Conv::LayoutOf(kind.c_str());
      for (const std::string& row : model[table]) {
        // A version before 20 (schema 150000) knew no 令和.
        StKGENINFO era{};
        std::memcpy(&era, row.data(), std::min(row.size(), sizeof era));
        if (table == "KGENT" && o.schema < 150000 && std::strcmp(era.GengoName, "令和") == 0) continue;
        rows.push_back(row.substr(0, l.rowSize));
      }
      OldWriteRows(m, l, rows);
    }
    m->CommitTrans();
    m->raw_Close();
  }
  for (int n : {1, 2}) {
    char phys[32];
    std::snprintf(phys, sizeof phys, "%s%03d", o.companyPrefix.c_str(), n);
    IZAMDatabasePtr c = OldSourceDatabase(master, root, o.instance, phys);
    c->BeginTrans(0);
    for (const auto& [table, kind] : o.kinds) {
      const dacr::TableDef* t = dacr::FindTable(table.c_str());
      if (t && t->selector != 1) continue;  // the log rows have no table of their own here
      if (spec.brokenSecond && n == 2 && table == "BUMNT") continue;
      const OldLayout l = Conv::LayoutOf(kind.c_str());
      std::vector<std::string> rows = OlderInstallBusiness(l, n);
      if (table == "SDBKT") rows = {OlderInstallRow(l.rowSize, {{31, o.schema}}, {})};
      if (table == "BUMNT")
        for (int r = 0; r < 3; ++r) rows.push_back(OldRowBytes(l, r, 10 * n));
      if (table == "COMPT") {
        OldRow comp(l);
        comp.Int("CompanyID", n).Text("CompanyName", OlderInstallCompanyName(n));
        comp.Text("GensenOfficeNo", OlderInstallTaxOffice(n).first);
        const std::vector<std::string> names = OldColumnNames(l);
        if (std::find(names.begin(), names.end(), "COMPT_ZeimusyoName") != names.end())
          comp.Text("ZeimusyoName", OlderInstallTaxOffice(n).second);
        rows = {comp};
      }
      for (const std::string& row : model[table]) rows.push_back(row.substr(0, l.rowSize));
      OldWriteRows(c, l, rows);
      o.rows[n][table] = rows;
    }
    c->CommitTrans();
    c->raw_Close();
  }
  master->raw_Close();
  if (spec.further)
    OldSourceUpgradeIni(root, "25.01", "(local)\\" + o.instance);
  else
    OldSourceRegister("SOFTWARE\\Tevarin\\Kvr" + std::string(two) + "\\Registration",
                      ("(local)\\" + o.instance).c_str());
  return o;
}

// ---- both products ----------------------------------------------------------

// The oldest payroll generation (KWENMNGDB, payroll source 150110) beside
// the personnel product (KQELMNGDB, 20000) in the instance "KVRWEN", both
// registered, their management databases of the linked generation (30000):
// payroll company 1 linked to personnel company 1 (one company, merged),
// payroll company 2 alone, personnel company 3 alone. Employees: payroll 1
// has 1 and 2, personnel 1 has 2 and 3 (2 in both), payroll 2 has 1,
// personnel 3 has 3; the personnel product holds employee 3's address, the
// payroll product a year of pay (2025) of its employees (base pay and
// payment total 250,000 + employee × 1,000 yen a month), two bonuses
// (202501, 202502: a header and one item each, 賞与 = employee × 100,000 +
// bonus × 10,000 yen) and the year-end row of 2025 (taxable pay of the
// first month employee × 10,000 + 200,000 yen; employee 1's second row the
// national pension premium of 16,980 yen); the personnel product two days
// of attendance (1 and 2 April 2026, 480 minutes each), the month's total
// (20 days, 9,600 minutes) and the duty times of 1 April of its employees.
// What every company of the products holds besides: the payroll product
// its months (introduced January 2025, processing January 2026, the month
// after the year paid), its pay group's calendars of 2025 and 2026, its
// bonus calendars (2025 with the two bonuses, the second current;
// 2026 empty), its bonus counter, its year-end counter (2025), its items
// (a new company's) and the pay group's items (all of them); the personnel product its work group and standards (those
// of a new company, the employees in the group; version 10000 knew
// standards 1 to 5).
// Personnel company 1 is of the labour-management product (20000),
// company 3 of the attendance-and-personnel one (10000, its tables of that
// version's layouts). `pairedEmployees` (3 or more) gives the paired
// payroll company employees 4 on, each with a year of pay. `model` holds the
// new company's rows by table: history sections and definitions (HISTT,
// HTDTT; the personnel product's are the same rows), items (ITEMT), work group and standards (SGRPT, SSTDT, STDTT, STDFT, STDST); `kinds`
// every kind of the reader with its table. The rows written, by database
// and table.
// The address the personnel product holds for employee 3.
// A lead byte of a double-byte CP932 character.
inline bool OldCp932Lead(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

inline std::string OlderInstallPersonnelAddress() { return "東京都千代田区一番町三丁目"; }

struct MergedInstall {
  std::string instance = "KVRWEN";
  std::map<std::string, std::map<std::string, std::vector<std::string>>> rows;
};

template <class Conv, class Kinds>
inline MergedInstall WriteMergedInstallation(const std::filesystem::path& root,
                                             const std::map<std::string, std::vector<std::string>>& model,
                                             const Kinds& kinds, int pairedEmployees = 3) {
  MergedInstall o;
  auto bytes = [](const auto& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); };
  auto text = [](std::string& r, size_t at, const std::string& t) { std::memcpy(&r[at], t.data(), t.size()); };
  auto i32 = [](std::string& r, size_t at, int32_t v) { std::memcpy(&r[at], &v, 4); };
  auto yen = [](std::string& r, size_t at, int64_t v) {
    v *= 10000;
    std::memcpy(&r[at], &v, 8);
  };
  // A table a new company leaves empty is not in the model.
  auto rowsOf = [&](const char* table) {
    const auto at = model.find(table);
    return at == model.end() ? std::vector<std::string>{} : at->second;
  };
  OldSourceServerSection(root, o.instance);
  IZAMDatabasePtr master = OldSourceMaster(o.instance);
  // A personnel company of version 10000 holds the tables whose layout
  // differs in their first layout ('0', listed before the later one).
  auto write = [&](const std::string& db, char suffix, std::map<std::string, std::vector<std::string>> rows,
                   bool firstPersonnel = false) {
    IZAMDatabasePtr d = OldSourceDatabase(master, root, o.instance, db);
    d->BeginTrans(0);
    std::set<std::string> tables;
    for (const auto& [kind, table] : kinds) {
      const bool mine = kind.back() == suffix || (firstPersonnel && kind.back() == '0');
      if (!mine || !tables.insert(table).second) continue;
      OldWriteRows(d, Conv::LayoutOf(kind.c_str()), rows[kind]);
      if (!rows[kind].empty()) o.rows[db][table] = rows[kind];
    }
    d->CommitTrans();
    d->raw_Close();
  };
  auto mng = [&](const std::string& db, std::map<std::string, std::vector<std::string>> rows) {
    IZAMDatabasePtr d = OldSourceDatabase(master, root, o.instance, db);
    for (auto& [kind, list] : rows) {
      OldWriteRows(d, Conv::LayoutOf(kind.c_str()), list);
      o.rows[db][kind.substr(0, 4) + "T"] = list;
    }
    d->raw_Close();
  };
  // The management databases.
  std::string numbering(Conv::LayoutOf("KKDKP").rowSize, '\0');
  i32(numbering, 4, 30000);
  std::vector<std::string> zamCatalogue;
  for (int32_t n : {1, 2}) {
    std::string r(Conv::LayoutOf("KDBKP").rowSize, '\0');
    i32(r, 0, n);
    text(r, 4, "KWENSRVDB00" + std::to_string(n));
    text(r, 45, n == 1 ? "給与一" : "給与二");
    text(r, 86, "備考");
    zamCatalogue.push_back(r);
  }
  std::string link(Conv::LayoutOf("KSIFP").rowSize, '\0');
  i32(link, 0, 1), i32(link, 4, 1);
  // The users of both products, without a password: the payroll ADMIN on
  // company 1 and "shared"; the personnel "shared" on its company 3, a
  // clerk on company 1 and an administrator the payroll side lacks.
  auto user = [](const char* id, int32_t right, int32_t company) {
    StKRYSINFO clear{}, stored{};
    std::snprintf(clear.UserId, sizeof clear.UserId, "%s", id);
    EXPECT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    stored.KanrisyaKengen = right;
    stored.CurrentKaisyaNo = company;
    return std::string(reinterpret_cast<const char*>(&stored), 106);
  };
  mng("KWENMNGDB", {{"KKDKP", {numbering}},
                    {"KDBKP", zamCatalogue},
                    {"KSIFP", {link}},
                    {"KRYSP", {user("ADMIN", 255, 1), user("shared", 0, -1)}}});
  std::vector<std::string> qelCatalogue;
  for (int32_t n : {1, 3}) {
    std::string r(Conv::LayoutOf("KDBK1").rowSize, '\0');
    i32(r, 0, n), i32(r, 127, n == 1 ? 1 : 0);
    text(r, 4, n == 1 ? "人事一" : "人事三");
    text(r, 45, "KQELSRVDB00" + std::to_string(n));
    text(r, 86, "人事論理");
    text(r, 254, "人事備考");
    qelCatalogue.push_back(r);
  }
  std::string qelNumbering(Conv::LayoutOf("KKDKP").rowSize, '\0');
  i32(qelNumbering, 4, 20000);
  mng("KQELMNGDB", {{"KKDKP", {qelNumbering}},
                    {"KDBK1", qelCatalogue},
                    {"KRYS1", {user("shared", 0, 3), user("qclerk", 0, 1), user("qadmin", 255, 1)}}});
  // The companies.
  for (int n : {1, 2}) {
    StConvCOMPP c{};
    c.Key = 1, c.CreateYMD = 36000, c.PayYMKijun = 1, c.ShahoChoshuHoho = 1;
    std::snprintf(c.CompanyName, sizeof c.CompanyName, "%s", n == 1 ? "給与一株式会社" : "給与二株式会社");
    // The pay group's calendars of the year paid and the one processed.
    std::vector<std::string> calendars;
    for (int32_t year : {2025, 2026}) {
      StPCLDINFO calendar{};
      calendar.GroupId = 1, calendar.CurrentPayYear = year;
      calendars.push_back(bytes(calendar));
    }
    std::vector<int32_t> ids = {1};
    if (n == 1) ids.push_back(2);
    for (int32_t e = 4; n == 1 && e <= pairedEmployees; ++e) ids.push_back(e);
    std::vector<std::string> shed, pay, bonus, bonusItems, yearEnd, yearEnd2;
    for (int32_t e : ids) {
      const std::string name = e == 1 ? "給与一郎" : e == 2 ? "給与二郎" : "給与" + std::to_string(e) + "郎";
      shed.push_back(OldRow(Conv::LayoutOf("SHEDP")).Int("ShainID", e).Int("Z5", 1).Text("Z6", name));
      // A year of pay: base pay and payment total 250,000 + employee ×
      // 1,000 yen a month (the older header's tail is the current one's,
      // from the base pay on).
      for (int m = 1; m <= 12; ++m) {
        StConvPHEDP p{};
        p.PayYM = p.PayPayYM = 202500 + m, p.ShainID = e, p.GroupID = 1;
        const int64_t amount = (250000 + int64_t{e} * 1000) * 10000;
        for (size_t at : {offsetof(StPHEDINFO, BasepayKin), offsetof(StPHEDINFO, ShikyuKinTotal)})
          std::memcpy(p.Rest + at - offsetof(StPHEDINFO, BasepayKin), &amount, 8);
        pay.push_back(bytes(p));
      }
      // Two bonuses: the header (group at 8, the bonus at 36, paid in cash
      // at 332) and its item (name at 33, amount at 74).
      for (int32_t b : {1, 2}) {
        std::string h(Conv::LayoutOf("BHEDP").rowSize, '\0');
        i32(h, 0, 202500 + b), i32(h, 4, e), i32(h, 8, 1), yen(h, 36, e * 100000 + b * 10000);
        yen(h, 332, e * 100000 + b * 10000);
        bonus.push_back(h);
        std::string item(Conv::LayoutOf("BSKJP").rowSize, '\0');
        i32(item, 0, 202500 + b), i32(item, 4, e), text(item, 8, "B001"), text(item, 33, "賞与");
        yen(item, 74, e * 100000 + b * 10000);
        bonusItems.push_back(item);
      }
      // The year-end row of 2025 (the first month's taxable pay at 24).
      std::string y(Conv::LayoutOf("NDATP").rowSize, '\0');
      i32(y, 0, 2025), i32(y, 4, e), yen(y, 24, 200000 + e * 10000);
      yearEnd.push_back(y);
      if (e == 1) {  // its second row: the national pension premium at 24
        std::string y2(Conv::LayoutOf("NDA2P").rowSize, '\0');
        i32(y2, 0, 2025), i32(y2, 4, e), yen(y2, 24, 16980);
        yearEnd2.push_back(y2);
      }
    }
    // The bonus calendars, the counters and the group items.
    std::vector<std::string> bonusCalendars;
    for (int32_t year : {2025, 2026}) {
      StConvBCLDP cal{};
      cal.ShoriYear = year, cal.CreateYMD = 36000, cal.UpdateYMD = 36001;
      if (year == 2025) {
        std::snprintf(cal.Rounds[0].Name, sizeof cal.Rounds[0].Name, "%s", "夏季賞与");
        std::snprintf(cal.Rounds[1].Name, sizeof cal.Rounds[1].Name, "%s", "冬季賞与");
        cal.Rounds[0].Date = 45848.0, cal.Rounds[0].Setting = 1;  // 10 July 2025, done
        cal.Rounds[1].Date = 46001.0;                             // 10 December 2025, in process
      }
      bonusCalendars.push_back(bytes(cal));
    }
    const StConvCount bonusCounter{36000, 36001, 202501, 202502};
    const StConvCount yearEndCounter{36000, 36001, 2025, 0};
    // The items a new company holds, each one of the pay group's items.
    std::vector<std::string> items, groupItems;
    for (const std::string& r : rowsOf("ITEMT")) {
      StITEMINFO i{};
      std::memcpy(&i, r.data(), std::min(r.size(), sizeof i));
      StConvITEMP old{};
      std::memcpy(old.ItemID, i.ItemID, sizeof old.ItemID);
      old.CreateYMD = 36000, old.UpdateYMD = 36001;
      // The older name's 12 bytes, not cutting a double-byte character.
      for (size_t at = 0, w = 0; i.ItemName[at] && at + (w = OldCp932Lead(i.ItemName[at]) ? 2 : 1) <= 12; at += w)
        std::memcpy(old.ItemName + at, i.ItemName + at, w);
      old.ItemType = i.ItemType, old.PayBonusType = i.PayBonusType, old.SysFreeType = i.SysFreeType;
      old.ItemKind = i.ItemKind, old.DayKind = i.DayKind;
      std::memcpy(old.Flags, &i.KoteiHendoYN, sizeof old.Flags);
      items.push_back(bytes(old));
      StConvGITMP g{};
      g.GroupId = 1, g.CreateYMD = 36000, g.UpdateYMD = 36001;
      std::memcpy(g.ItemId, i.ItemID, sizeof g.ItemId);
      groupItems.push_back(bytes(g));
    }
    write("KWENSRVDB00" + std::to_string(n), 'P',
          {{"SDBKP", {bytes(StConvSDBK{36000, 36001, 150110})}},
           {"BCLDP", bonusCalendars},
           {"BCNTP", {bytes(bonusCounter)}},
           {"NCNTP", {bytes(yearEndCounter).substr(0, Conv::LayoutOf("NCNTP").rowSize)}},
           {"ITEMP", items},
           {"GITMP", groupItems},
           {"PCLDP", calendars},
           // Introduced in January 2025, processing January 2026: the
           // month after the year paid.
           {"NOWPP", {bytes(StConvNOWPP{35600, 35601, 202601, 202501})}},
           {"COMPP", {bytes(c)}},
           {"SHEDP", shed},
           {"PHEDP", pay},
           {"BHEDP", bonus},
           {"BSKJP", bonusItems},
           {"NDATP", yearEnd},
           {"NDA2P", yearEnd2}});
  }
  for (int n : {1, 3}) {
    // The employees (in work group 1, the seventh column).
    std::vector<std::string> shed;
    if (n == 1) shed.push_back(OldRow(Conv::LayoutOf("SHED1")).Int("ShainID", 2).Int("Q7", 1).Text("Q9", "人事二郎"));
    shed.push_back(OldRow(Conv::LayoutOf("SHED1")).Int("ShainID", 3).Int("Q7", 1).Text("Q9", "人事三郎"));
    // The company row: another telephone than the maker's sample company.
    std::string comp(Conv::LayoutOf("COMP1").rowSize, '\0');
    text(comp, 36, n == 1 ? "人事一株式会社" : "人事三株式会社");
    text(comp, 209, "03-0000-000" + std::to_string(n));
    // Two days of attendance, the month's total and the duty times of
    // 1 April 2026 (day 46113) of each employee.
    std::vector<std::string> days, month, duty;
    for (int32_t e : n == 1 ? std::vector<int32_t>{2, 3} : std::vector<int32_t>{3}) {
      for (double day : {46113.0, 46114.0})
        days.push_back(OldRow(Conv::LayoutOf("SKIN1"))
                           .Int("ShainID", e)
                           .Date("KinYMD", day)
                           .Int("GotoTime", 540)
                           .Int("LeaveTime", 1080)
                           .Int("WorkTime", 480));
      month.push_back(
          OldRow(Conv::LayoutOf("SKNT1")).Int("ShainID", e).Int("KinYM", 202604).Int("WorkdayCount", 20).Int("WorkTime", 9600));
      duty.push_back(OldRow(Conv::LayoutOf("SDUT1"))
                         .Int("ShainID", e)
                         .Date("DutyYMD", 46113.0)
                         .Int("StartTime", 540)
                         .Int("EndTime", 1080));
    }
    const bool first = n == 3;  // the attendance-and-personnel product's company
    std::vector<std::string> histories = model.at("HTDTT");
    if (first)  // that version had no pension fund grade (the merge adds it)
      std::erase_if(histories, [](const std::string& r) {
        StHTDTINFO h{};
        std::memcpy(&h, r.data(), std::min(r.size(), sizeof h));
        return h.HistoryID == 1075 && h.SubID == 102;
      });
    std::map<std::string, std::vector<std::string>> rows = {
        {"SDBK1", {bytes(StConvSDBK{37000, 37001, first ? 10000 : 20000})}},
        {"HIST1", model.at("HISTT")},
        {"HTDT1", histories},
        {"COMP1", {comp}},
        {"SHED1", shed},
        {"SKIN1", days},
        {"SKNT1", month},
        {"SDUT1", duty},
        {"SSIM1", {OldRow(Conv::LayoutOf("SSIM1"))
                       .Int("ShainID", 3)
                       .Int("HistoryID", 1010)
                       .Int("DispOrder", 1)
                       .Int("DiscreteNo", 1010015)
                       .Text("TextValue1", OlderInstallPersonnelAddress())}}};
    // The work group and its standards with their codes; the earlier
    // version's standards 1 to 5 in its first layout.
    rows["SGRP1"] = rowsOf("SGRPT");
    for (const char* table : {"SSTDT", "STDTT", "STDFT", "STDST"})
      for (const std::string& r : rowsOf(table)) {
        int32_t std = 0;
        std::memcpy(&std, r.data() + 4, 4);  // the group, then the standard
        if (first && std > 5) continue;
        const std::string kind = std::string(table, 4) + (first && table == std::string("SSTDT") ? "0" : "1");
        rows[kind].push_back(r.substr(0, Conv::LayoutOf(kind.c_str()).rowSize));
      }
    if (first)
      rows["NOWD0"] = {bytes(StConvNOWD0{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605}})};
    else
      rows["NOWD1"] = {bytes(StConvNOWD1{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605, 202604, 202605}})};
    write("KQELSRVDB00" + std::to_string(n), '1', rows, first);
  }
  master->raw_Close();
  OldSourceRegister("SOFTWARE\\Tevarin\\Corvel\\Registration", ("(local)\\" + o.instance).c_str());
  OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", ("(local)\\" + o.instance).c_str());
  return o;
}

}  // namespace wmtest
