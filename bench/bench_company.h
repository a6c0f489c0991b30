// A benchmark's company, made by the company generator (wmgen::MakeDataRoot:
// the program's own first start and new-data step, then the generated rows)
// under $TMPDIR/<name> once for its settings, and opened as the program opens it:
// the data managers, the table accessor and the logged-in user. Settings
// other than those the folder was made with make it anew; so does
// removing the folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClInitiator.h"
#include "TblDef.h"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "wm_tablerows.h"
#include "wmgen.h"

// `employees` from the first to the last pay month (yyyymm), in one
// department for every 25 of them unless told, with two bonus rounds a year.
inline wmgen::Settings BenchSettings(int employees, int32_t firstMonth, int32_t lastMonth, unsigned fill,
                             int departments = 0) {
  wmgen::Settings s;
  s.employees = employees;
  s.departments = departments ? departments : employees / 25;
  s.firstMonth = firstMonth;
  s.lastMonth = lastMonth;
  s.fill = fill;
  return s;
}

struct BenchCompany {
  std::string root;
  IZAMDatabase* db = nullptr;   // the company database
  IZAMDatabase* mdb = nullptr;  // the management database

  BenchCompany(const char* name, const wmgen::Settings& settings) : root(Make(name, settings)) {
    if (long r = ClInitiator::Instance()->Execute1(0, 0); r != 0) Fail(root, "the start failed (" + std::to_string(r) + ")");
    _CDataMgr* data = _CDataMgr::Instance();
    db = data->GetSysSrvDBObject() ? data->GetSysSrvDBObject()->GetDB() : nullptr;
    if (data->GetSysMngDBObject()) data->GetSysMngDBObject()->GetDataObject(&mdb);
    if (!db || !mdb) Fail(root, "the company did not open");
  }
  ~BenchCompany() { ClInitiator::Release(); }
  BenchCompany(const BenchCompany&) = delete;
  BenchCompany& operator=(const BenchCompany&) = delete;

  // The data root made for these generator settings (not opened); WAGEMONT_HOME names it.
  static std::string Make(const char* name, const wmgen::Settings& settings) {
    namespace fs = std::filesystem;
    const std::string root = (fs::temp_directory_path() / name).string();
    const std::string mark = root + ".settings", want = Describe(settings);
    std::string have;
    if (std::ifstream f(mark); f) std::getline(f, have);
    if (have != want || !fs::exists(root)) {
      fs::remove_all(root);
      fs::remove(mark);
      std::string error;
      if (wmgen::MakeDataRoot(root, settings, nullptr, &error) != 0) Fail(root, error);
      std::ofstream(mark) << want << '\n';
    }
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    return root;
  }

  // Every row of a company table, in `order`, read into its records.
  template <class R>
  std::vector<R> Rows(const char* code, const std::string& order = "") const {
    return wmtest::TableRows<R>(db, code, order.empty() ? "" : " ORDER BY " + order);
  }

  // The company database's file on disk.
  std::string DbFile() const { return root + "/drives/c/data/KKVR25SRVDB001.mdf"; }

 private:
  static std::string Describe(const wmgen::Settings& s) {
    char t[160];
    std::snprintf(t, sizeof t, "%d %d %d-%d %d %u %u", s.employees, s.departments, int(s.firstMonth),
                  int(s.lastMonth), s.bonusRounds, s.seed, s.fill);
    std::string d = t;
    // The tallies' settings, named only when set (the other benchmarks' folders stay valid).
    const wmgen::Settings::Tally& a = s.tally;
    if (a.yearEndPayMonth || a.yearEndBonusRound || a.directStaff || a.bonusAttendanceItems || a.kinRows ||
        a.skuRows || a.kojRows) {
      std::snprintf(t, sizeof t, " tally %d %d %d %d %d/%d %d/%d %d/%d", a.yearEndPayMonth, a.yearEndBonusRound,
                    int(a.directStaff), a.bonusAttendanceItems, a.kinItems, a.kinRows, a.skuItems, a.skuRows,
                    a.kojItems, a.kojRows);
      d += t;
    }
    // So are the municipalities, when not the two wards.
    if (s.municipalities != 2) d += " municipalities " + std::to_string(s.municipalities);
    return d;
  }
  [[noreturn]] static void Fail(const std::string& root, const std::string& why) {
    std::fprintf(stderr, "the bench company under %s: %s\n", root.c_str(), why.c_str());
    std::exit(1);
  }
};
