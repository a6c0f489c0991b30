// The dependant-count check of a source from 10.00.00 on: each employee's
// dependants recounted from his family rows, and the mark that says his
// stored counts were entered by hand (they differ from the recount) set on
// him and his newest year-end row; every earlier year-end row is marked.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClZeitai22.h"
#include "StSHUYINFOEX.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "upgrade/UpgradeRows.h"

namespace {

// The fourteen dependant columns a recount fills.
bool Layout10Differ(const StSHEDINFO& a, const StSHEDINFO& b) {
  return a.HaiguushaYN != b.HaiguushaYN || a.HaiguushaType != b.HaiguushaType ||
         a.FuyoIppanCount != b.FuyoIppanCount || a.FuyoTokuteiCount != b.FuyoTokuteiCount ||
         a.FuyoDokyoRoshinCount != b.FuyoDokyoRoshinCount || a.FuyoNotDokyoRosinCount != b.FuyoNotDokyoRosinCount ||
         a.DokyoTokushoIppanCount != b.DokyoTokushoIppanCount ||
         a.DokyoTokushoTokuteiCount != b.DokyoTokushoTokuteiCount ||
         a.DokyoTokushoDokyoRosinCount != b.DokyoTokushoDokyoRosinCount ||
         a.DokyoTokushoNotDokyoRosinCount != b.DokyoTokushoNotDokyoRosinCount ||
         a.ShogaiIppanCount != b.ShogaiIppanCount || a.ShogaiTokubetsuCount != b.ShogaiTokubetsuCount ||
         a.DokyoTokushoNenshoCount != b.DokyoTokushoNenshoCount || a.NenshoCount != b.NenshoCount;
}

// The fourteen stored columns of every employee, read at once (the row
// read per employee cost most of a large company's upgrade).
const char* const kLayout10Columns[] = {
    "HaiguushaYN",       "HaiguushaType",          "FuyoIppanCount",         "FuyoTokuteiCount",
    "FuyoDokyoRoshinCount", "FuyoNotDokyoRosinCount", "DokyoTokushoIppanCount", "DokyoTokushoTokuteiCount",
    "DokyoTokushoDokyoRosinCount", "DokyoTokushoNotDokyoRosinCount", "ShogaiIppanCount", "ShogaiTokubetsuCount",
    "DokyoTokushoNenshoCount", "NenshoCount"};

StSHEDINFO Layout10Stored(const int32_t* v) {
  StSHEDINFO s{};
  s.HaiguushaYN = v[0], s.HaiguushaType = v[1], s.FuyoIppanCount = v[2], s.FuyoTokuteiCount = v[3];
  s.FuyoDokyoRoshinCount = v[4], s.FuyoNotDokyoRosinCount = v[5], s.DokyoTokushoIppanCount = v[6];
  s.DokyoTokushoTokuteiCount = v[7], s.DokyoTokushoDokyoRosinCount = v[8], s.DokyoTokushoNotDokyoRosinCount = v[9];
  s.ShogaiIppanCount = v[10], s.ShogaiTokubetsuCount = v[11], s.DokyoTokushoNenshoCount = v[12];
  s.NenshoCount = v[13];
  return s;
}

// The marks of every employee and his newest year-end row: the mark most
// employees get by one statement over them all (rows holding it already
// are not written again), the others' one by one through kept statements.
long Layout10Mark(const std::vector<int32_t> (&marked)[2], long newest) {
  const int most = marked[1].size() > marked[0].size() ? 1 : 0;
  const std::string m = std::to_string(most);
  if (long r = convupg::SetConstants("SHEDT", {{"SHEDT_FuyoTenyuryoku", m}}); r < 0) return r;
  if (long r = convupg::SetConstants("NDATT", {{"NDATT_FuyoTenyuryoku", m}},
                                     "NDATT_NenchoYY = " + std::to_string(newest) +
                                         " and NDATT_ShainID in (select SHEDT_ShainID from SHEDT)");
      r < 0)
    return r;
  const int64_t other = 1 - most;
  for (int32_t id : marked[other]) {
    if (long r = convupg::Proc("kwen_sp_CNV_SetShedMarkV100000", {id, other}); r < 0) return r;
    if (long r = convupg::Proc("kwen_sp_CNV_SetNdatMarkV100000", {id, other, newest}); r < 0) return r;
  }
  return 0;
}

// The employees (id and pay group) and their families, read once while
// ConvLayoutV100000 runs its passes (none of them changes either); a pass
// run alone reads its own.
struct Layout10Read {
  std::vector<int32_t> emp;
  convupg::CompanyFamilies families;
  bool empRead = false, familiesRead = false;
};
Layout10Read* g_layout10Band = nullptr;

long Layout10Employees(Layout10Read& own, const std::vector<int32_t>** emp) {
  Layout10Read& r = g_layout10Band ? *g_layout10Band : own;
  if (!r.empRead) {
    if (long e = convupg::IntPairs("select SHEDT_ShainID, SHEDT_GroupID from SHEDT order by SHEDT_ShainID", &r.emp); e < 0)
      return e;
    r.empRead = true;
  }
  *emp = &r.emp;
  return 0;
}

long Layout10Families(Layout10Read& own, const convupg::CompanyFamilies** families) {
  Layout10Read& r = g_layout10Band ? *g_layout10Band : own;
  if (!r.familiesRead) {
    if (long e = r.families.Read(); e < 0) return e;
    r.familiesRead = true;
  }
  *families = &r.families;
  return 0;
}

// The employees and their families of a pass over them.
long Layout10Both(Layout10Read& own, const std::vector<int32_t>** emp, const convupg::CompanyFamilies** families) {
  if (long r = Layout10Employees(own, emp); r < 0) return r;
  return Layout10Families(own, families);
}

}  // namespace

// The older program's three statements per employee, as one for most
// employees and kept ones for the others: the rows written are the same.
long ClDataConvertProc::ChkFuyoTenyuryoku(long) {
  constexpr int kColumns = 16;  // id, group, the fourteen
  std::vector<int32_t> all;
  long rows = 0;
  {
    std::string sql = "select SHEDT_ShainID, SHEDT_GroupID";
    for (const char* c : kLayout10Columns) sql += std::string(", SHEDT_") + c;
    sql += " from SHEDT order by SHEDT_ShainID";
    std::vector<ZAMBINDINFO> bind;
    for (int i = 0; i < kColumns; ++i) bind.push_back({static_cast<uint16_t>(i * 4), DBTYPE_I4, 4});
    ClDataAcr acr;
    if (long r = acr.CreateRecordset(1, sql.c_str(), bind.data(), kColumns, kColumns * 8, &rows); r < 0) return r;
    all.resize(static_cast<size_t>(rows > 0 ? rows * kColumns : 0));
    if (rows > 0)
      if (long r = acr.GetRecordData(kColumns * 4, reinterpret_cast<char*>(all.data()), rows); r < 0) return r;
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long newest = 0;
  if (long r = g->GetNewNenchoYear(&newest); r < 0) return r;
  Layout10Read own;
  const convupg::CompanyFamilies* families = nullptr;
  if (long r = Layout10Families(own, &families); r < 0) return r;
  ClZeitai22Proc zeitai;
  std::map<int32_t, long> paydays;  // by pay group
  std::vector<int32_t> marked[2];
  for (long i = 0; i < rows; ++i) {
    const int32_t* row = all.data() + i * kColumns;
    const int32_t id = row[0], group = row[1];
    auto day = paydays.find(group);
    if (day == paydays.end()) {
      long d = 0;
      if (long r = convupg::GroupPayday(zeitai, group, newest, &d); r < 0) return r;
      day = paydays.emplace(group, d).first;
    }
    void* block = nullptr;
    long count = 0;
    if (long r = families->Block(id, block, count); r < 0) return r;
    StSHEDINFO counted{};
    const long rc = ClBkyoKzkProc::CalcFuyoInfo(&counted, static_cast<HGLOBAL>(block), count, 0, day->second);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    if (rc < 0) return rc;
    marked[Layout10Differ(Layout10Stored(row + 2), counted) ? 1 : 0].push_back(id);
  }
  if (long r = Layout10Mark(marked, newest); r < 0) return r;
  // Every year-end row before the newest year is marked.
  if (rows > 0)
    if (long r = convupg::SetConstants("NDATT", {{"NDATT_FuyoTenyuryoku", "1"}},
                                       "NDATT_NenchoYY < " + std::to_string(newest) +
                                           " and NDATT_ShainID in (select SHEDT_ShainID from SHEDT)");
        r < 0)
      return r;
  return 0;
}

namespace {

// One employee's family rows, freed on every path.
struct Layout10Family {
  void* block = nullptr;
  long count = 0;
  ~Layout10Family() {
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
  }
  long Read(const convupg::CompanyFamilies& families, long id) {
    return families.Block(static_cast<int32_t>(id), block, count);
  }
  // Whether a disabled member who is neither the spouse nor a dependant is
  // 16 or older at the end of `year`: the case the young count may miss.
  // -10000 when the block cannot be locked.
  long HasOlderDisabled(long year) const {
    if (!block || count <= 0) return 0;
    const auto* m = static_cast<const StSHUYINFOEX*>(GlobalLock(static_cast<HGLOBAL>(block)));
    if (!m) return -10000;
    long found = 0;
    for (long i = 0; i < count && !found; ++i)
      if (m[i].HaiguushaYN == 0 && m[i].FuyoType == 0 && m[i].ShogaishaType != 0 &&
          ClZeitai22Proc::GetBirthYMDPeriod(m[i].BirthYMD, year) != 1)
        found = 1;
    GlobalUnlock(static_cast<HGLOBAL>(block));
    return found;
  }
  long Count(StSHEDINFO* out, long date) const {
    return ClBkyoKzkProc::CalcFuyoInfo(out, static_cast<HGLOBAL>(block), count, 0, date);
  }
};

std::string Layout10Three(const char* table, const StSHEDINFO& c) {
  return std::string("update ") + table + " set " + table + "_DokyoTokushoNenshoCount = " +
         std::to_string(c.DokyoTokushoNenshoCount) + ", " + table +
         "_ShogaiIppanCount = " + std::to_string(c.ShogaiIppanCount) + ", " + table +
         "_ShogaiTokubetsuCount = " + std::to_string(c.ShogaiTokubetsuCount);
}

// The pay day of each group, asked once.
struct Layout10Paydays {
  ClZeitai22Proc zeitai;
  std::map<int32_t, long> days;
  long newest = -1;
  long Of(int32_t group, long* day) {
    auto it = days.find(group);
    if (it == days.end()) {
      if (newest < 0)
        if (long r = ClGyomuMgr::Instance()->GetNewNenchoYear(&newest); r < 0) return r;
      long d = 0;
      if (long r = convupg::GroupPayday(zeitai, group, newest, &d); r < 0) return r;
      it = days.emplace(group, d).first;
    }
    *day = it->second;
    return 0;
  }
};

}  // namespace

long ClDataConvertProc::ConvLayoutV100000(long sourceVersion) {
  Layout10Read band;
  struct Held {
    explicit Held(Layout10Read* b) { g_layout10Band = b; }
    ~Held() { g_layout10Band = nullptr; }
  } held(&band);
  if (long r = ConvShedNenshoV100000(); r < 0) return r;
  if (long r = ConvNdatNenshoV100000(); r < 0) return r;
  if (long r = ChkFuyoTenyuryokuV100000(sourceVersion); r < 0) return r;
  const long r = ConvNhkkV100000();
  return r < 0 ? r : 0;
}

// The young and disability counts of employees whose family has a disabled
// member of 16 or older who is no dependant, as of the current pay day.
long ClDataConvertProc::ConvShedNenshoV100000() {
  Layout10Read own;
  const std::vector<int32_t>* empRows = nullptr;
  const convupg::CompanyFamilies* families = nullptr;
  if (long r = Layout10Both(own, &empRows, &families); r < 0) return r;
  const std::vector<int32_t>& emp = *empRows;
  Layout10Paydays paydays;
  for (size_t i = 0; i + 1 < emp.size(); i += 2) {
    long day = 0;
    if (long r = paydays.Of(emp[i + 1], &day); r < 0) return r;
    Layout10Family family;
    if (long r = family.Read(*families, emp[i]); r < 0) return r;
    const long older = family.HasOlderDisabled(day / 10000);
    if (older < 0) return older;
    if (!older) continue;
    StSHEDINFO counted{};
    if (long r = family.Count(&counted, day); r < 0) return r;
    StSHEDINFO stored{};
    long n = 0;
    if (long r = ClGyomuMgr::Instance()->GetShedInfo(&stored, emp[i], &n); r < 0) return r;
    if (stored.DokyoTokushoNenshoCount == counted.DokyoTokushoNenshoCount &&
        stored.ShogaiIppanCount == counted.ShogaiIppanCount &&
        stored.ShogaiTokubetsuCount == counted.ShogaiTokubetsuCount)
      continue;
    if (long r = convupg::Sql(Layout10Three("SHEDT", counted) + " where SHEDT_ShainID = " + std::to_string(emp[i]));
        r < 0)
      return r;
  }
  return 0;
}

// The same for every unsettled year-end row from the first adjustment year
// to the newest, counted at 31 December of its year.
long ClDataConvertProc::ConvNdatNenshoV100000() {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StNCNTINFO ncnt{};
  // A company without the year-end counter row starts at the newest year.
  if (long r = g->GetNcntInfo(&ncnt); r < 0 && r != -10028) return r;
  long newest = 0;
  if (long r = g->GetNewNenchoYear(&newest); r != 0) return r < 0 ? r : -r;
  Layout10Read own;
  const std::vector<int32_t>* empRows = nullptr;
  const convupg::CompanyFamilies* families = nullptr;
  if (long r = Layout10Both(own, &empRows, &families); r < 0) return r;
  const std::vector<int32_t>& emp = *empRows;
  const long first = ncnt.CurrentAdjustYear > 0 ? ncnt.CurrentAdjustYear : newest;
  for (size_t i = 0; i + 1 < emp.size(); i += 2) {
    Layout10Family family;
    if (long r = family.Read(*families, emp[i]); r < 0) return r;
    for (long year = first; year <= newest; ++year) {
      const long older = family.HasOlderDisabled(year);
      if (older < 0) return older;
      if (!older) continue;
      StSHEDINFO counted{};
      if (long r = family.Count(&counted, year * 10000 + 1231); r < 0) return r;
      const std::string where =
          " where NDATT_ShainID = " + std::to_string(emp[i]) + " and NDATT_NenchoYY = " + std::to_string(year);
      // Only an unsettled row that differs is written.
      ClDataAcr acr;
      ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
      long rows = 0;
      const std::string probe =
          "select count(*) from NDATT" + where +
          " and (NDATT_KakuteizumiFlag = 0 or NDATT_KakuteizumiFlag is null) and not (NDATT_DokyoTokushoNenshoCount = " +
          std::to_string(counted.DokyoTokushoNenshoCount) +
          " and NDATT_ShogaiIppanCount = " + std::to_string(counted.ShogaiIppanCount) +
          " and NDATT_ShogaiTokubetsuCount = " + std::to_string(counted.ShogaiTokubetsuCount) + ")";
      if (long r = acr.CreateRecordset(1, probe.c_str(), one, 1, sizeof one, &rows); r < 0) return r;
      int32_t n = 0;
      if (rows > 0)
        if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1); r < 0) return r;
      if (n == 0) continue;
      if (long r = convupg::Sql(Layout10Three("NDATT", counted) + where); r < 0) return r;
    }
  }
  return 0;
}

// Sources before 6.01.00 kept no young count: it is taken from the family
// before the mark compares.
long ClDataConvertProc::ChkFuyoTenyuryokuV100000(long sourceVersion) {
  if (sourceVersion < 60100) {
    long newest = 0;
    if (long r = ClGyomuMgr::Instance()->GetNewNenchoYear(&newest); r < 0) return r;
    Layout10Read own;
    const std::vector<int32_t>* empRows = nullptr;
    const convupg::CompanyFamilies* families = nullptr;
    if (long r = Layout10Both(own, &empRows, &families); r < 0) return r;
    const std::vector<int32_t>& emp = *empRows;
    Layout10Paydays paydays;
    for (size_t i = 0; i + 1 < emp.size(); i += 2) {
      long day = 0;
      if (long r = paydays.Of(emp[i + 1], &day); r < 0) return r;
      Layout10Family family;
      if (long r = family.Read(*families, emp[i]); r < 0) return r;
      StSHEDINFO counted{};
      if (long r = family.Count(&counted, day); r < 0) return r;
      const int64_t young = counted.DokyoTokushoNenshoCount;
      if (long r = convupg::Proc("kwen_sp_CNV_SetShedYoungV100000", {emp[i], young}); r < 0) return r;
      if (long r = convupg::Proc("kwen_sp_CNV_SetNdatYoungV100000", {emp[i], young, newest}); r < 0) return r;
    }
  }
  return ChkFuyoTenyuryoku(sourceVersion);
}

// Half of the retirement income after its expenses, in whole yen.
long ClDataConvertProc::ConvNhkkV100000() {
  struct Row {
    int32_t year, shain;
    int64_t income, cost;
  };
  std::vector<Row> rows;
  {
    ClDataAcr acr;
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_CY, 8}, {16, DBTYPE_CY, 8}};
    long n = 0;
    if (long r = acr.CreateRecordset(1,
                                     "select NHKKT_NenchoYY, NHKKT_ShainID, NHKKT_RetireIncomeKin, NHKKT_RetireKeihiKin "
                                     "from NHKKT order by NHKKT_ShainID, NHKKT_NenchoYY",
                                     bind, 4, sizeof bind, &n);
        r < 0)
      return r;
    rows.resize(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0)
      if (long r = acr.GetRecordData(sizeof(Row), reinterpret_cast<char*>(rows.data()), n); r < 0) return r;
  }
  for (const Row& row : rows) {
    // Currency values are yen times 10,000; the half is cut to whole yen.
    const int64_t diff = row.income - row.cost;
    const int64_t yen = diff > 0 ? diff / 2 / 10000 : 0;
    if (long r = convupg::Sql("update NHKKT set NHKKT_RetireSyotokuKin = " + std::to_string(yen) +
                             ", NHKKT_RetireSyotokuTenyuryoku = 0 where NHKKT_ShainID = " + std::to_string(row.shain) +
                             " and NHKKT_NenchoYY = " + std::to_string(row.year));
        r < 0)
      return r;
  }
  return 0;
}
