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
#include "TblRecords.h"
#include "win/globalmem.h"

namespace {

long Layout10Sql(const std::string& sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}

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

// "a, b, c" of the ids, for an IN list.
std::string Layout10Ids(const std::vector<int32_t>& ids, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += (i > from ? ", " : "") + std::to_string(ids[i]);
  return s;
}

// The mark of the employees of a list, in statements of up to 500 ids.
long Layout10Mark(const std::vector<int32_t>& ids, int mark, long newest) {
  for (size_t from = 0; from < ids.size(); from += 500) {
    const std::string in = Layout10Ids(ids, from, std::min(ids.size(), from + 500));
    if (long r = Layout10Sql("update SHEDT set SHEDT_FuyoTenyuryoku = " + std::to_string(mark) +
                             " where SHEDT_ShainID in (" + in + ")");
        r < 0)
      return r;
    if (long r = Layout10Sql("update NDATT set NDATT_FuyoTenyuryoku = " + std::to_string(mark) +
                             " where NDATT_NenchoYY = " + std::to_string(newest) + " and NDATT_ShainID in (" + in +
                             ")");
        r < 0)
      return r;
  }
  return 0;
}

}  // namespace

// The older program's three statements per employee, as one per mark: the
// rows written are the same.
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
  ClZeitai22Proc zeitai;
  std::map<int32_t, long> paydays;  // by pay group
  std::vector<int32_t> marked[2];
  for (long i = 0; i < rows; ++i) {
    const int32_t* row = all.data() + i * kColumns;
    const int32_t id = row[0], group = row[1];
    auto day = paydays.find(group);
    if (day == paydays.end()) {
      long d = 0;
      if (long r = zeitai.GetShainLatestPayday(group, &d); r < 0) return r;
      day = paydays.emplace(group, d).first;
    }
    void* block = nullptr;
    long count = 0;
    if (long r = g->GetFamilyInfo(block, count, id); r < 0) return r;
    StSHEDINFO counted{};
    const long rc = ClBkyoKzkProc::CalcFuyoInfo(&counted, static_cast<HGLOBAL>(block), count, 0, day->second);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    if (rc < 0) return rc;
    marked[Layout10Differ(Layout10Stored(row + 2), counted) ? 1 : 0].push_back(id);
  }
  for (int mark : {0, 1})
    if (long r = Layout10Mark(marked[mark], mark, newest); r < 0) return r;
  // Every year-end row before the newest year is marked.
  if (rows > 0)
    if (long r = Layout10Sql("update NDATT set NDATT_FuyoTenyuryoku = 1 where NDATT_NenchoYY < " +
                             std::to_string(newest) + " and NDATT_ShainID in (select SHEDT_ShainID from SHEDT)");
        r < 0)
      return r;
  return 0;
}
