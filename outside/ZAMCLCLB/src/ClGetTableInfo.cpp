// The official rates of a date (see ClGetTableInfo.h), read from the
// library's tables through the statutory rules.
#include "ClGetTableInfo.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CalcRules.h"
#include "CalcTables.h"
#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "win/globalmem.h"

namespace {

constexpr long kTableBadArg = -10007;
constexpr long kTableNoVersion = -10070;

long TableFail(int rc, const char* what, long date) {
  char detail[160];
  if (rc == calc::kCalcNoVersion)
    std::snprintf(detail, sizeof detail, "%ldに有効な%sの料率表がありません。", date, what);
  else
    std::snprintf(detail, sizeof detail, "%sの料率を求める条件が正しくありません。", what);
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return rc == calc::kCalcNoVersion ? kTableNoVersion : kTableBadArg;
}

}  // namespace

long ClGetTableInfo::GetKoyoRate(StKOYO* rates, long date) {
  if (!rates) return kTableBadArg;
  calc::EmploymentRates r[3];
  const calc::EmploymentKind kinds[3] = {calc::EmploymentKind::General, calc::EmploymentKind::Agriculture,
                                         calc::EmploymentKind::Construction};
  for (int k = 0; k < 3; ++k)
    if (int rc = calc::EmploymentRatesOf(kinds[k], static_cast<int32_t>(date), &r[k]))
      return TableFail(rc, "雇用保険", date);
  *rates = {r[0].employeePpm, r[0].employerPpm, r[1].employeePpm, r[1].employerPpm, r[2].employeePpm,
            r[2].employerPpm};
  return 0;
}

long ClGetTableInfo::GetRosaiRate(StROUHO* rate, long date) {
  if (!rate) return kTableBadArg;
  char type[8];
  std::snprintf(type, sizeof type, "%02d", rate->JigyoKind);
  int32_t ppm = 0;
  if (rate->JigyoKind < 0 || rate->JigyoKind > 99) return TableFail(calc::kCalcBadInput, "労災保険", date);
  if (int rc = calc::AccidentRateOf(type, static_cast<int32_t>(date), &ppm)) return TableFail(rc, "労災保険", date);
  int32_t from = 0;
  for (const auto& d : calc::GetTables().accident)
    if (d.key == type && d.from <= date && d.from > from) from = d.from;
  rate->StartYMD = from;
  rate->Rate = ppm;
  return 0;
}

long ClGetTableInfo::GetRipaInfo(HGLOBAL* block, long date, long* count) {
  if (!block || !count) return kTableBadArg;
  *block = nullptr;
  *count = 0;
  int32_t ppm = 0;
  if (int rc = calc::GeneralContributionRateOf(static_cast<int32_t>(date), &ppm)) {
    if (rc != calc::kCalcNoVersion) return TableFail(rc, "一般拠出金", date);
    return 0;
  }
  std::vector<StRIPA> rows;
  for (const auto& d : calc::GetTables().general)
    if (d.from <= date) {
      StRIPA r{};
      r.StartYMD = d.from;
      r.Rate = d.r[0];
      rows.push_back(r);
    }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, rows.size() * sizeof(StRIPA));
  if (!h) return -10000;
  if (void* p = GlobalLock(h)) {
    std::memcpy(p, rows.data(), rows.size() * sizeof(StRIPA));
    GlobalUnlock(h);
  }
  *block = h;
  *count = static_cast<long>(rows.size());
  return 0;
}

long ClGetTableInfo::GetRtblInfo(HGLOBAL* block, long date, long* count) {
  if (!block || !count) return kTableBadArg;
  *block = nullptr;
  *count = 0;
  ZAMBINDINFO bind[6] = {{0, DBTYPE_I4, 4},  {0, DBTYPE_I4, 4},   {0, DBTYPE_DATE, 8},
                         {0, DBTYPE_DATE, 8}, {0, DBTYPE_STR, 61}, {0, DBTYPE_DATE, 8}};
  ClDataAcr::SetBindInfo(bind, 6);
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(0,
                               "SELECT RTBLT_No, RTBLT_Eda, RTBLT_CreateYMD, RTBLT_UpdateYMD, RTBLT_TableName, "
                               "RTBLT_StartYMD FROM RTBLT ORDER BY RTBLT_No, RTBLT_Eda",
                               bind, 6, static_cast<long>(sizeof bind), &n);
  if (r < 0) return r;
  std::vector<StRTBLINFO> rows;
  for (long i = 0; i < n; ++i) {
    StRTBLINFO row{};
    if (long g = acr.GetCacheData(sizeof row, reinterpret_cast<char*>(&row), i); g < 0) return g;
    if (wp::DateToYmd(row.StartYMD) > date) continue;
    rows.push_back(row);
  }
  if (rows.empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, rows.size() * sizeof(StRTBLINFO));
  if (!h) return -10000;
  if (void* p = GlobalLock(h)) {
    std::memcpy(p, rows.data(), rows.size() * sizeof(StRTBLINFO));
    GlobalUnlock(h);
  }
  *block = h;
  *count = static_cast<long>(rows.size());
  return 0;
}
