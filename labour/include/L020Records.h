// The records the labour-insurance premium summary (L020) shares between
// its window, conditions dialog, computation and data access: the tally
// conditions, one wage row of the tally procedures and one summary line.
// Rates are 32-bit thousandths of a per-mille point (9000 = 9/1000).
#pragma once

#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
struct __attribute__((packed)) StL020JOKENINFO {
  int32_t BumonID;         // 0: the whole company
  int32_t StartYear, StartMonth, EndYear, EndMonth;
  int32_t PayFirstYM;      // yyyymm of the company's first pay month
  int32_t NowYM;           // yyyymm of the current pay month
  int32_t Gengou;          // 0 Japanese era dates, otherwise western years
  char BumonName[31];      // "全社" for the whole company
  int16_t ItemKind;        // 0 給与・賞与, 1 給与, 2 賞与
  int32_t GaisanRosaiRate;
  int32_t KoyoRateCompany, KoyoRateShain;
  int32_t KakuteiRosaiRate, KakuteiKoyoRate;
  int32_t IppanRate;       // general contribution
  int32_t GaisanKoyoRate;
  int32_t KoyoType;        // COMPT_KoyoType: 0 general, 1 agriculture/forestry/fisheries/sake, 2 construction
};

// One row of kwen_sp_L020_Roho_CalcBaseSum_*.
struct __attribute__((packed)) StL020BASESUMINFO {
  int32_t ShainID;
  int32_t Category;  // 1 subject to the premium, 2 elderly worker, other: no employment insurance
  CY Rosai;          // 1: counts for workers' accident insurance
  CY Wage;
  CY KoyoKinShain;   // the employee's employment premium
};
#pragma pack(pop)
static_assert(sizeof(StL020JOKENINFO) == 97);
static_assert(sizeof(StL020BASESUMINFO) == 32);

struct StL020ROWINFO {
  CY Base;
  int32_t Rate;
  CY Shain;    // insured persons' part
  CY Company;  // employer's part
  CY Premium;
};

inline constexpr int kL020Lines = 14;
