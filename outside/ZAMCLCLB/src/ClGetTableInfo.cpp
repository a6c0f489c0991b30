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

constexpr const char* kTableDefaultHealth = "kyokai-tokyo";

StHOKENRATE TableShares(int32_t ratePpm, int32_t sharePpm) {
  calc::PremiumRate r = calc::SplitRate(ratePpm, sharePpm);
  return {r.employeePpm, r.companyPpm, r.employeePpm, r.companyPpm};
}

long TableBlock(const void* rows, size_t bytes, long n, HGLOBAL* block, long* count) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!h) return -10000;
  if (void* p = GlobalLock(h)) {
    std::memcpy(p, rows, bytes);
    GlobalUnlock(h);
  }
  *block = h;
  *count = n;
  return 0;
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
  return TableBlock(rows.data(), rows.size() * sizeof(StRIPA), static_cast<long>(rows.size()), block, count);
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
  return TableBlock(rows.data(), rows.size() * sizeof(StRTBLINFO), static_cast<long>(rows.size()), block, count);
}

long ClGetTableInfo::GetRknpInfo(HGLOBAL* block, long date, long* count) {
  if (!block || !count) return kTableBadArg;
  *block = nullptr;
  *count = 0;
  ZAMBINDINFO bind[7] = {{0, DBTYPE_DATE, 8}, {0, DBTYPE_DATE, 8}, {0, DBTYPE_I4, 4}, {0, DBTYPE_I4, 4},
                         {0, DBTYPE_I4, 4},   {0, DBTYPE_I4, 4},   {0, DBTYPE_I4, 4}};
  ClDataAcr::SetBindInfo(bind, 7);
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(0,
                               "SELECT RKNPT_StartYMD, RKNPT_EndYMD, RKNPT_No, RKNPT_Value1, RKNPT_Value2, "
                               "RKNPT_Value3, RKNPT_Value4 FROM RKNPT ORDER BY RKNPT_StartYMD, RKNPT_No",
                               bind, 7, static_cast<long>(sizeof bind), &n);
  if (r < 0) return r;
#pragma pack(push, 1)
  struct __attribute__((packed)) {
    DATE start, end;
    int32_t no, v[4];
  } raw;
#pragma pack(pop)
  std::vector<StRKNP> rows;
  for (long i = 0; i < n; ++i) {
    raw = {};
    if (long g = acr.GetCacheData(sizeof raw, reinterpret_cast<char*>(&raw), i); g < 0) return g;
    const long from = wp::DateToYmd(raw.start), to = raw.end ? wp::DateToYmd(raw.end) : 99991231;
    if (from > date || to < date) continue;
    StRKNP row{};
    row.StartYMD = static_cast<int32_t>(from);
    row.EndYMD = static_cast<int32_t>(to);
    row.No = raw.no;
    row.PayShain = raw.v[0];
    row.PayCompany = raw.v[1];
    row.BonusShain = raw.v[2];
    row.BonusCompany = raw.v[3];
    rows.push_back(row);
  }
  if (rows.empty()) {
    calc::HealthRates h;
    int rc = calc::HealthRatesOf(kTableDefaultHealth, static_cast<int32_t>(date), &h);
    if (rc == calc::kCalcNoVersion) return 0;
    if (rc) return TableFail(rc, "健康保険", date);
    StHOKENRATE s = TableShares(h.ratePpm, h.sharePpm);
    StRKNP row{};
    row.StartYMD = static_cast<int32_t>(date);
    row.EndYMD = 99991231;
    row.PayShain = s.PayShain;
    row.PayCompany = s.PayCompany;
    row.BonusShain = s.BonusShain;
    row.BonusCompany = s.BonusCompany;
    rows.push_back(row);
  }
  return TableBlock(rows.data(), rows.size() * sizeof(StRKNP), static_cast<long>(rows.size()), block, count);
}

long ClGetTableInfo::GetKaigoRate(StHOKENRATE* rates, long date) {
  if (!rates) return kTableBadArg;
  calc::HealthRates h;
  if (int rc = calc::HealthRatesOf(kTableDefaultHealth, static_cast<int32_t>(date), &h))
    return TableFail(rc, "介護保険", date);
  *rates = TableShares(h.carePpm, h.sharePpm);
  return 0;
}

long ClGetTableInfo::GetKoseiRate(StHOKENRATE* rates, long date) {
  if (!rates) return kTableBadArg;
  calc::PensionRates p;
  if (int rc = calc::PensionRatesOf(static_cast<int32_t>(date), &p)) return TableFail(rc, "厚生年金保険", date);
  *rates = TableShares(p.ratePpm, p.sharePpm);
  return 0;
}

long ClGetTableInfo::GetKikinRate(StHOKENRATE* rates, long) {
  if (!rates) return kTableBadArg;
  *rates = {};
  return 0;
}

long ClGetTableInfo::GetJidoteateRate(int32_t* rate, long date) {
  if (!rate) return kTableBadArg;
  calc::PensionRates p;
  if (int rc = calc::PensionRatesOf(static_cast<int32_t>(date), &p)) return TableFail(rc, "子ども・子育て拠出金", date);
  *rate = p.childcarePpm;
  return 0;
}
