// The bonus calculator's history reader: the earlier bonuses its caps count,
// read from the open company database (the calculator itself reads none).
#include "BonusHistory.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CalcRules.h"
#include "ClDataAcr.h"
#include "ClShouyo.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace bonusrule {

constexpr int64_t kHistoryUnit = 10000;  // currency: yen x 10,000

// This employee's headers of the two calendar years the fiscal year
// touches, dated by the bonus calendars.
long EarlierBonuses(long employee, long yearCount, int32_t payDate, ClShouyoHistory* out) {
  const int32_t fyStart = calc::FiscalYearStart(payDate);
  const int y = fyStart / 10000;
  char sql[256];
  ClDataAcr cal;
  ZAMBINDINFO cbind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_DATE, 8},  {12, DBTYPE_DATE, 8},
                         {20, DBTYPE_DATE, 8}, {28, DBTYPE_DATE, 8}, {36, DBTYPE_DATE, 8}};
  std::snprintf(sql, sizeof sql,
                "select BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3, BCLDT_BonusDate4, "
                "BCLDT_BonusDate5 from BCLDT where BCLDT_ShoriYear between %d and %d",
                y, y + 1);
  long rows = 0;
  if (long r = cal.CreateRecordset(1, sql, cbind, 6, sizeof cbind, &rows); r < 0) return r;
  struct CalRow {
    int32_t year;
    double date[5];
  };
  CalRow cals[2] = {};
  long ncal = rows > 2 ? 2 : rows;
  std::vector<char> buf(static_cast<size_t>(ncal) * 44 + 1);
  if (ncal > 0)
    if (long r = cal.GetRecordData(44, buf.data(), ncal); r < 0) return r;
  for (long i = 0; i < ncal; ++i) {
    std::memcpy(&cals[i].year, &buf[i * 44], 4);
    std::memcpy(cals[i].date, &buf[i * 44 + 4], 40);
  }
  auto dateOf = [&](int32_t yc) -> int32_t {
    for (long i = 0; i < ncal; ++i)
      if (cals[i].year == yc / 100 && yc % 100 >= 1 && yc % 100 <= 5)
        return int32_t(wp::DateToYmd(cals[i].date[yc % 100 - 1]));
    return 0;
  };
  ClDataAcr hed;
  ZAMBINDINFO hbind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_CY, 8}, {12, DBTYPE_CY, 8}};
  std::snprintf(sql, sizeof sql,
                "select BHEDT_ShoriYearCount, BHEDT_KenpoStandardBonusKin, BHEDT_KoseiStandardBonusKin from BHEDT "
                "where BHEDT_ShainID = %ld and BHEDT_ShoriYearCount between %d and %d and BHEDT_ShoriYearCount <> %ld",
                employee, y * 100 + 1, (y + 1) * 100 + 5, yearCount);
  if (long r = hed.CreateRecordset(1, sql, hbind, 3, sizeof hbind, &rows); r < 0) return r;
  ClShouyoHistory h;
  std::vector<char> rowsBuf(static_cast<size_t>(rows) * 20 + 1);
  if (rows > 0)
    if (long r = hed.GetRecordData(20, rowsBuf.data(), rows); r < 0) return r;
  for (long i = 0; i < rows; ++i) {
    const char* row = &rowsBuf[i * 20];
    int32_t yc = 0;
    int64_t health = 0, pension = 0;
    std::memcpy(&yc, row, 4);
    std::memcpy(&health, row + 4, 8);
    std::memcpy(&pension, row + 12, 8);
    int32_t d = dateOf(yc);
    // Only bonuses paid before this one, or on the same day in an earlier round.
    if (d < fyStart || d > payDate || (d == payDate && yc > yearCount)) continue;
    h.healthInYear += health / kHistoryUnit;
    if (d / 100 == payDate / 100) h.pensionInMonth += pension / kHistoryUnit;
  }
  *out = h;
  return 0;
}

}  // namespace bonusrule
