// The filing writers' dates and tallies over the current company: pay
// periods of the year-end year, the year-end target rule and the year's
// output rule built on it, the summary totals, the housing-loan count and
// the municipality counts. Amounts are currency (whole yen times 10,000).
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClK090ELTaxFile.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "WithholdingSlip.h"
#include "db/zamdb.h"
#include "procs/K090EltaxProcs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {


short K090PdLastDay(long y, long m) { return CGetYmd().GetMaxDay(static_cast<short>(y), static_cast<short>(m)); }

long K090PdAddMonths(long ym, long n) {
  long months = ym / 100 * 12 + (ym % 100 - 1) + n;
  return months / 12 * 100 + months % 12 + 1;
}

// The closing date of a month from the pay group's closing day (99 the
// last day; a day past the month's end its last day).
long K090PdCloseOf(long ym, long closeDay) {
  const long last = K090PdLastDay(ym / 100, ym % 100);
  const long day = closeDay == 99 || closeDay > last ? last : closeDay;
  return day > 0 ? ym * 100 + day : 0;
}

// The closing date of month ym from the employee's pay group: its pay
// calendar of that year, else its closing day; 0 when neither is read.
long K090PdGroupClose(long group, long ym) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPCLDINFO cal{};
  long rows = 0;
  if (g->GetPcldInfo(&cal, group, ym / 100, &rows) == 0 && rows > 0) {
    const double closes[] = {cal.CloseDate1, cal.CloseDate2,  cal.CloseDate3,  cal.CloseDate4,
                             cal.CloseDate5, cal.CloseDate6,  cal.CloseDate7,  cal.CloseDate8,
                             cal.CloseDate9, cal.CloseDate10, cal.CloseDate11, cal.CloseDate12};
    return wp::DateToYmd(closes[ym % 100 - 1]);
  }
  StPCNTINFO cnt{};
  rows = 0;
  if (g->GetPcntInfo(&cnt, group, &rows) == 0 && rows > 0) return K090PdCloseOf(ym, cnt.CloseDay);
  return 0;
}

using K090PdHead = ClK090Proc::PayHead;

// The employee's pay headers of the twelve months from first, by month.
long K090PdHeads(long shain, long first, std::vector<K090PdHead>* heads) {
  K090EltaxRegisterProcedures();
  static ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {0, DBTYPE_DATE, 8}, {0, DBTYPE_DATE, 8}};
  static const bool set = (ClDataAcr::SetBindInfo(bind, 3), true);
  (void)set;
  std::string sql = "{call kwen_sp_K090_GetPayPeriodHeads(" + std::to_string(shain);
  for (long i = 0; i < 12; ++i) sql += ", " + std::to_string(K090PdAddMonths(first, i));
  sql += ")}";
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, sql.c_str(), bind, 3, 24, &n); r < 0) return r;
  heads->assign(static_cast<size_t>(n), K090PdHead{});
  if (n > 0)
    if (long r = acr.GetRecordData(static_cast<long>(sizeof(K090PdHead)), reinterpret_cast<char*>(heads->data()), n);
        r < 0)
      return r;
  return 0;
}

}  // namespace

void ClK090Proc::CalcMonthPeriod(double closing, double* start, double* end) {
  const long ymd = wp::DateToYmd(closing);
  const long y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  if (end) *end = ymd ? wp::YmdToDate(ymd) : 0;
  if (!start) return;
  if (ymd == 0) {
    *start = 0;
    return;
  }
  if (d >= K090PdLastDay(y, m)) {
    *start = wp::YmdToDate(y * 10000 + m * 100 + 1);
    return;
  }
  const long prev = K090PdAddMonths(y * 100 + m, -1);
  const long prevLast = K090PdLastDay(prev / 100, prev % 100);
  // A closing day the shorter previous month lacks: the day after its last.
  if (d >= prevLast) *start = wp::YmdToDate(y * 10000 + m * 100 + 1);
  else *start = wp::YmdToDate(prev * 100 + d + 1);
}

long ClK090Proc::CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat) {
  StSHEDINFO shed{};
  long found = 0;
  const bool known = ClGyomuMgr::Instance()->GetShedInfo(&shed, ndat ? ndat->ShainID : 0, &found) == 0 && found > 0;
  return CalcPayPeriod(start, end, ncnt, ndat, shed, known);
}

long ClK090Proc::CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat,
                               const StSHEDINFO& shed, bool known) {
  const long year = ncnt ? ncnt->CurrentAdjustYear : 0;
  const long type = ndat ? ndat->NenchoPayType : 0;
  const long first = type == 0 ? year * 100 + 1 : type == 1 ? (year - 1) * 100 + 12 : year * 100 + 2;
  std::vector<K090PdHead> heads;
  if (K090PdHeads(ndat ? ndat->ShainID : 0, first, &heads) != 0) heads.clear();
  return CalcPayPeriod(start, end, ncnt, ndat, shed, known, heads);
}

long ClK090Proc::CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat,
                               const StSHEDINFO& shed, bool known, const std::vector<PayHead>& heads) {
  const long year = ncnt ? ncnt->CurrentAdjustYear : 0;
  const long type = ndat ? ndat->NenchoPayType : 0;
  const long first = type == 0 ? year * 100 + 1 : type == 1 ? (year - 1) * 100 + 12 : year * 100 + 2;
  const long last = K090PdAddMonths(first, 11);
  long firstAt = -1, lastAt = -1;
  double firstStart = 0, lastEnd = 0;
  for (const K090PdHead& head : heads) {
    const long i = (head.PayYM / 100 - first / 100) * 12 + head.PayYM % 100 - first % 100;
    if (i < 0 || i > 11) continue;
    if (firstAt < 0) {
      firstAt = i;
      firstStart = head.PayStartYMD;
    }
    lastAt = i;
    lastEnd = head.PayEndYMD;
  }
  // A side with no closing date to go by keeps the first or last day of
  // its month rather than a bare yyyymm.
  long s = first * 100 + 1;
  long e = last * 100 + K090PdLastDay(last / 100, last % 100);
  if (firstAt == 0) {
    if (wp::DateToYmd(firstStart)) s = wp::DateToYmd(firstStart);
  } else if (known) {
    if (const long close = GroupClose(shed.GroupID, first)) {
      double from = 0;
      CalcMonthPeriod(wp::YmdToDate(close), &from, nullptr);
      if (wp::DateToYmd(from)) s = wp::DateToYmd(from);
    }
  }
  if (lastAt == 11) {
    if (wp::DateToYmd(lastEnd)) e = wp::DateToYmd(lastEnd);
  } else if (known) {
    if (const long close = GroupClose(shed.GroupID, last)) e = close;
  }
  if (start) *start = s;
  if (end) *end = e;
  return 0;
}

long ClK090Proc::GroupClose(long group, long ym) {
  if (!m_keepPositions) return K090PdGroupClose(group, ym);
  const auto key = std::make_pair(group, ym);
  if (const auto it = m_groupCloses.find(key); it != m_groupCloses.end()) return it->second;
  return m_groupCloses[key] = K090PdGroupClose(group, ym);
}

long ClK090Proc::ChkNenchoTaisho(long nenchoType, long zeihyoType, int64_t totalPay) {
  return calc::SlipAdjusted(nenchoType, zeihyoType, totalPay) ? 1 : 0;
}

long ClK090Proc::ChkShainOutput(long year, long nenchoType, long zeihyoType, int64_t totalPay, long* mark) {
  return calc::SlipRelativesWritten(year, nenchoType, zeihyoType, totalPay, mark) ? 1 : 0;
}

void ClK090Proc::AddGensenTotals(const StNDATINFO& ndat, int64_t* payTotal, int64_t* taxTotal) {
  if (payTotal)
    *payTotal += ndat.PayKinTaxationTotal + ndat.BonusKinTaxationTotal + ndat.AdjustPayTotal + ndat.ZenshokuPayKinTotal;
  if (taxTotal)
    *taxTotal += ChkNenchoTaisho(ndat.NenchoType, ndat.ZeihyoType, ndat.TotalPayTotal) == 1 ? ndat.KakuteiYearTaxKin
                                                                                           : ndat.TotalncomeTax;
}

long ClK090Proc::GetHouseLoanCount(const StNDATINFO& ndat) { return calc::SlipHouseLoanCount(ndat); }

long ClK090Proc::CountShainInPeriod(long* count) {
  if (!count) return -10007;
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  const long year = ncnt.CurrentAdjustYear;
  // The municipality rows are read all first: each employee list reuses
  // the accessor the rows are not on, but the count must not depend on it.
  std::vector<StK090SOUKATU> areas(static_cast<size_t>(m_areaRows < 0 ? 0 : m_areaRows));
  for (size_t i = 0; i < areas.size(); ++i)
    if (long r = GetNormalSoukatuRow(&areas[i], static_cast<long>(i)); r < 0) return r;
  const long yearEnd = year * 10000 + 1231;
  for (const StK090SOUKATU& a : areas) {
    int32_t n = 0;
    if (long r = GetShyainChousonData(year, a.PrefCode, a.AreaCode, &n); r < 0) return r;
    for (long i = 0; i < n; ++i) {
      StK090CHOUSON e{};
      if (long r = GetShyainChousonRow(&e, i); r < 0) return r;
      const long left = wp::DateToYmd(e.Date);
      if (left == 0) continue;
      StNDATINFO ndat{};
      ClGyomuMgr::Instance()->GetNdatInfo(&ndat, year, e.ShainID, nullptr);
      ndat.ShainID = e.ShainID;
      long from = 0, to = 0;
      CalcPayPeriod(&from, &to, &ncnt, &ndat);
      if (left >= from && left <= yearEnd) ++*count;
    }
  }
  return 0;
}

long ClK090SalaryPaymentReport::CountEltaxRecipients(const K090EltaxFile& f, long areas, long* recipients,
                                                     K090EltaxRows* kept) {
  const long year = f.year;
  std::vector<StK090SOUKATU> rows(static_cast<size_t>(areas < 0 ? 0 : areas));
  std::map<std::pair<int32_t, int32_t>, size_t> rowOf;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (long r = m_proc.GetNormalSoukatuRow(&rows[i], static_cast<long>(i)); r < 0) return r;
    rowOf[{+rows[i].PrefCode, +rows[i].AreaCode}] = i;
  }
  std::vector<long>* leftHere = &kept->leftHere;
  leftHere->assign(rows.size(), 0);
  std::vector<std::vector<int32_t>> ids(rows.size());
  // Every employee listed, in one read; each who left is held against his
  // pay period.
  int32_t details = 0;
  if (long r = m_proc.GetDetailSoukatuData(year, &details); r < 0) return r;
  const long yearEnd = year * 10000 + 1231;
  long retirees = 0;
  for (long i = 0; i < details; ++i) {
    StK090DETAIL e{};
    if (long r = m_proc.Access()->GetDetailSoukatuRow(&e, i); r < 0) return r;
    const auto at = rowOf.find({+e.PrefCode, +e.AreaCode});
    if (at == rowOf.end()) continue;
    // The list is by municipality and id: each file's own employees.
    ids[at->second].push_back(e.ShainID);
    const long left = wp::DateToYmd(e.TaishokuYMD);
    if (left == 0) continue;
    StNDATINFO ndat{};
    StSHEDINFO shed{};
    long found = 0, shedFound = 0;
    ReadEltaxNdat(year, e.ShainID, &ndat, &found);
    ndat.ShainID = e.ShainID;
    const bool known = ReadEltaxShed(e.ShainID, &shed, &shedFound) == 0 && shedFound > 0;
    long from = 0, to = 0;
    m_proc.CalcPayPeriod(&from, &to, &f.ncnt, &ndat, shed, known);
    if (left >= from && left <= yearEnd) ++(*leftHere)[at->second], ++retirees;
  }
  kept->listed.clear();
  kept->first.clear();
  kept->pairs.clear();
  for (size_t m = 0; m < rows.size(); ++m) {
    kept->first.push_back(kept->listed.size());
    kept->pairs.emplace_back(+rows[m].PrefCode, +rows[m].AreaCode);
    kept->listed.insert(kept->listed.end(), ids[m].begin(), ids[m].end());
  }
  kept->first.push_back(kept->listed.size());
  long reported = 0, retired = 0;
  if (long r = m_proc.SumNsumCounts(static_cast<long>(rows.size()), year, &reported, &retired, &kept->sums); r < 0)
    return r;
  *recipients = reported > 0 || retired > 0 ? reported - retired : details - retirees;
  return 0;
}

long ClK090Proc::SumNsumCounts(long rows, long year, long* reportCount, long* retireCount,
                               std::vector<std::optional<StNSUMINFO>>* found) {
  if (found) found->assign(static_cast<size_t>(std::max(rows, 0L)), std::nullopt);
  for (long i = 0; i < rows; ++i) {
    StK090SOUKATU a{};
    if (long r = GetNormalSoukatuRow(&a, i); r < 0) return r;
    StNSUMINFO sum{};
    sum.NenchoYY = static_cast<int32_t>(year);
    sum.LocationCode = a.PrefCode * 10000 + a.AreaCode;
    const long r = ClTblAcr::Instance()->SearchNsumInfo(&sum);
    if (r < 0) return r;
    if (r > 0) {
      if (found) (*found)[static_cast<size_t>(i)] = sum;
      if (reportCount) *reportCount += sum.ReportCount;
      if (retireCount) *retireCount += sum.RetireCount;
    }
  }
  return 0;
}
