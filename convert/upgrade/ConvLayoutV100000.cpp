// The dependant-count check of a source from 10.00.00 on: each employee's
// dependants recounted from his family rows, and the mark that says his
// stored counts were entered by hand (they differ from the recount) set on
// him and his newest year-end row; every earlier year-end row is marked.
#include <cstdint>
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

}  // namespace

long ClDataConvertProc::ChkFuyoTenyuryoku(long) {
  std::vector<std::pair<int32_t, int32_t>> employees;
  {
    ClDataAcr acr;
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
    long rows = 0;
    if (long r = acr.CreateRecordset(1, "select SHEDT_ShainID, SHEDT_GroupID from SHEDT order by SHEDT_ShainID", bind,
                                     2, sizeof bind, &rows);
        r < 0)
      return r;
    std::vector<int32_t> all(static_cast<size_t>(rows > 0 ? rows * 2 : 0));
    if (rows > 0)
      if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(all.data()), rows); r < 0) return r;
    for (long i = 0; i < rows; ++i) employees.emplace_back(all[i * 2], all[i * 2 + 1]);
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long newest = 0;
  if (long r = g->GetNewNenchoYear(&newest); r < 0) return r;
  ClZeitai22Proc zeitai;
  for (auto [id, group] : employees) {
    long day = 0;
    if (long r = zeitai.GetShainLatestPayday(group, &day); r < 0) return r;
    void* block = nullptr;
    long count = 0;
    if (long r = g->GetFamilyInfo(block, count, id); r < 0) return r;
    StSHEDINFO counted{};
    const long rc = ClBkyoKzkProc::CalcFuyoInfo(&counted, static_cast<HGLOBAL>(block), count, 0, day);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    if (rc < 0) return rc;
    // An employee without a readable row compares with a cleared one.
    StSHEDINFO stored{};
    long found = 0;
    if (g->GetShedInfo(&stored, id, &found) < 0 || found <= 0) stored = StSHEDINFO{};
    const int mark = Layout10Differ(stored, counted) ? 1 : 0;
    const std::string who = std::to_string(id), year = std::to_string(newest);
    if (long r = Layout10Sql("update SHEDT set SHEDT_FuyoTenyuryoku = " + std::to_string(mark) +
                             " where SHEDT_ShainID = " + who + " ");
        r < 0)
      return r;
    if (long r = Layout10Sql("update NDATT set NDATT_FuyoTenyuryoku = " + std::to_string(mark) +
                             " where NDATT_ShainID = " + who + " and NDATT_NenchoYY = " + year);
        r < 0)
      return r;
    if (long r = Layout10Sql("update NDATT set NDATT_FuyoTenyuryoku = 1 where NDATT_ShainID = " + who +
                             " and NDATT_NenchoYY < " + year);
        r < 0)
      return r;
  }
  return 0;
}
