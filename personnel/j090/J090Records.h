// The employee analysis tables' records: the conditions, one employee's
// income values as bound, the run's employees, department and position
// nodes, total cells, the analysis row every output reads, the source rows
// and the print selection.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

#pragma pack(push, 1)
// The fifteen condition values, in the order every caller passes them.
struct __attribute__((packed)) StJ090COND {
  int32_t order;   // 0 by employee, 1 by department, 2 by position
  int32_t unit;    // 0 years, 1 months
  int32_t info;    // 0 pay and bonus, 1 overtime hours, 2 overtime pay
  int32_t source;  // 0 personnel history, 1 pay and bonus results
  int32_t periodFrom, periodTo;
  int32_t yearFrom, yearTo;
  int32_t monthFrom, monthTo;
  int32_t bumnCode, postCode;
  int32_t status;  // 0 all, 1 employed only, 2 retired only
  int32_t tag1, tag2;
};
static_assert(sizeof(StJ090COND) == 60, "fifteen 32-bit values");

// One annual-income entry's values (22 columns, 176 bytes as bound).
struct __attribute__((packed)) StJ090INCOME {
  CY amount[17];  // months 1-12, then bonuses 1-5
  double date[5];  // the five bonus payment dates
};
static_assert(sizeof(StJ090INCOME) == 176, "StJ090INCOME is 176 bytes as bound");
#pragma pack(pop)

struct StJ090TOTAL {
  uint32_t hours = 0;  // minutes x 100
  CY amount{};
  uint8_t kind = 0;
};

struct StJ090SHAIN {
  int32_t fusen = 0;
  int32_t code = 0;
  int32_t bumonId = 0, postId = 0;
  char name[31] = {};
  double retire = 0;
  char bumonText[35] = {};
  char postText[41] = {};
  uint32_t hours[12] = {};
  uint32_t hoursTotal = 0;
  CY amount[22] = {};
  CY amountTotal{};
};

struct StJ090BUMON {
  int32_t dai = 0, chu = 0, sho = 0;
  int32_t id = 0;
  char name[31] = {};
  uint8_t used = 0;
  int64_t key = 0;
  std::vector<int32_t> entries;  // employee indexes, markers -1/-2/-3 first
  int32_t count = 0;
  std::vector<StJ090TOTAL> own, middle, large;
  int32_t selCount = 0;
  std::vector<StJ090TOTAL> selOwn, selMiddle, selLarge;
  uint8_t single = 0;
};

struct StJ090YAKU {
  int32_t id = 0;
  char name[31] = {};
  uint8_t used = 0;
  std::vector<int32_t> entries;
  int32_t count = 0;
  std::vector<StJ090TOTAL> total;
  int32_t selCount = 0;
  std::vector<StJ090TOTAL> selTotal;
};

enum { kJ090Columns = 512 };

struct StJ090ROW {
  int32_t fusen;
  char code[11];
  char name[41];
  CY amount[kJ090Columns];
  uint8_t format[kJ090Columns][2];
  uint32_t hours[kJ090Columns];
  int32_t bumonId;
  char bumonText[31];
  int32_t postId;
  char postText[41];
  int32_t people;
  double retire;
  uint8_t kind;
};

struct StJ090SSIM {
  int32_t code, year;
  CY month[12];
  CY bonus[5];
  double bonusDate[5];
};
struct StJ090SKNT {
  int32_t code, ym;
  uint32_t times[8];
};
struct StJ090PHED {
  int32_t code, ym;
  CY overPay, pay;
  uint32_t times[7];
};
struct StJ090BHED {
  int32_t code, yearRound;
  CY amount;
  double date;
};
struct StJ090BCLD {
  int32_t year;
  double date[5];
};

#pragma pack(push, 1)
// One employee of the print-details list (35 bytes).
struct __attribute__((packed)) StJ090PRNSHAIN {
  int32_t code;
  char name[31];
};
static_assert(sizeof(StJ090PRNSHAIN) == 35, "StJ090PRNSHAIN is 35 bytes");
#pragma pack(pop)

// The window's print selection.
struct StJ090PRNSEL {
  int32_t kind = 0;  // 0 all, 1 code range, 2 chosen
  int32_t count = 0;
  const StJ090PRNSHAIN* list = nullptr;
  int32_t selected = 0;
  int32_t rows = 0;
  uint8_t* flags = nullptr;  // one per employee, 1 = print
  int32_t rangeFrom = 0, rangeTo = 0;
};

// The catalogue: print id and table name of (order, unit, info).
const char* J090PrintId(long order, long unit, long info);
