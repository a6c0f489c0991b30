// The records the wage-base tally (L010) shares between its window,
// dialogs, tally and data access: the conditions, one tally row, one pay
// or bonus row of the procedures, the bonus calendar, the bonus payments
// of the period, a department and the company row. Amounts are currency
// (ten-thousandths of a yen).
#pragma once

#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
struct __attribute__((packed)) StL010JOKENINFO {
  int32_t BumonID;      // 0: the whole company
  char BumonName[31];   // the department list's text
  int32_t MinStartYM;   // April of the insurance year of the first pay month
  int32_t NowYM;        // the current pay month
  int32_t StartYM;
  int32_t EndYM;        // the start plus eleven months
};

struct __attribute__((packed)) StL010ROWINFO {
  int32_t Year, Month;  // both 0 in an unused bonus row
  char GridLabel[32];
  char PrintLabel[32];
  int32_t Count[8];
  CY Amount[8];
};

// Columns of a tally row.
enum : int {
  kL010RosaiJoyo, kL010RosaiYakuin, kL010RosaiRinji, kL010RosaiTotal,
  kL010KoyoHiho, kL010KoyoYakuin, kL010KoyoTotal, kL010KoyoKorei
};

inline constexpr int kL010Rows = 18;   // 12 months, 5 bonuses, the totals
inline constexpr int kL010TotalRow = 17;

struct __attribute__((packed)) StL010ROWTABLE {
  int32_t BonusRows;
  StL010ROWINFO Rows[kL010Rows];
};

// One pay or bonus row of the procedures; the tally adds Dup to bonus rows.
struct __attribute__((packed)) StL010PAYINFO {
  int32_t Key;          // pay: yyyymm; bonus: year x 100 + bonus number
  int32_t ShainID, BumonID;
  int32_t Category;     // 社員区分 1 to 8
  CY Rosai;             // exactly 1: counts for workers' accident insurance
  CY Wage;
  int32_t KoyoKind;     // 1 insured, 2 older insured, other not insured
  int32_t Dup;          // earlier bonuses of the same year paid in the same month
};

struct __attribute__((packed)) StL010BONUSCALINFO {
  int32_t Year;
  DATE Dates[5];
};

struct __attribute__((packed)) StL010BONUSDATEINFO {
  int32_t Year, Month, Number;
};

struct __attribute__((packed)) StL010BUMONINFO {
  int32_t Dai, Chu, Sho, DeptCode;
};

struct __attribute__((packed)) StL010COMPANYINFO {
  char CompanyName[41];
  char Post[9];
  char Address1[41];
  char Address2[41];
  char Tel[14];
  char Name[31];
  int32_t KoyoNo[3];    // 4, 6 and 1 digits
  char RohoFuken[3];
  char RohoShoshou[2];
  char RohoShokatsu[3];
  char RohoKikan[7];
  char RohoEda[4];
};
#pragma pack(pop)
static_assert(sizeof(StL010JOKENINFO) == 51);
static_assert(sizeof(StL010ROWINFO) == 168);
static_assert(sizeof(StL010BONUSCALINFO) == 44);
static_assert(sizeof(StL010BONUSDATEINFO) == 12);
static_assert(sizeof(StL010BUMONINFO) == 16);
static_assert(sizeof(StL010COMPANYINFO) == 208);
static_assert(sizeof(StL010PAYINFO) == 40);
