// StITEMJOININFO: one item definition as the bonus and pay calculations take
// it: the first 48 columns of the item master (ITEMT, without the four
// labour-law overtime columns), four integers and the formula of the item's
// entry in its group (GITMT). 73 columns, 675 bytes, bound in column order.
#pragma once

#include <cstdint>

struct ZAMBINDINFO;

#pragma pack(push, 1)
struct __attribute__((packed)) StITEMJOININFO {
  char ItemID[9];
  double CreateYMD, UpdateYMD, AppliedStartYMD, AppliedEndYMD;
  char ItemName[13];
  int32_t ItemType, PayBonusType, SysFreeType, ItemKind, DayKind, KoteiHendoYN, TaxationYN, KijunnaiOverWorkYN,
      KijunnaiAbsenceYN, HyojunHoshuYN, TokubetsuHokenTaishouYN, RohoYN, GenbutsuYN, ShahoShokiboYN;
  int32_t SysBasepayGKeisan, SysBasepayGHasuShori, SysBasepayNGKeisan, SysBasepayNGHasuShori, SysBasepayNKeisan,
      SysBasepayNHasuShori, SysBasepayJKeisan, SysBasepayJHasuShori;
  int32_t UsualOverWorkExtraRate, UsualOverWorkHasuShori, NightOverWorkExtraRate, NightOverWorkHasuShori,
      HolidayOverWorkExtraRate, HolidayOverWorkHasuShori, HolidayNightOverWorkExtraRate,
      HolidayNightOverWorkHasuShori, LegalHolidayOverWorkExtraRate, LegalHolidayOverWorkHasuShori,
      LegalHolidayNightOverWorkExtraRate, LegalHolidayNightOverWorkHasuShori, LegalOverWorkExtraRate,
      LegalOverWorkHasuShori, AbsenceKojoExtraRate, AbsenceKojoHasuShori, ChisoKojoExtraRate, ChisoKojoHasuShori,
      TsukinKeisan, TsukinHasuShori;
  // From the group entry: pay group, order, group-item flag, the ledger's
  // display group (1-3 payment and deduction, 4-6 attendance), formula.
  int32_t GroupId, ItemOrder, GroupItemFlag, DispGroup;
  char Formula[257];
  char FormulaItem[20][9];
};
#pragma pack(pop)
static_assert(sizeof(StITEMJOININFO) == 675, "StITEMJOININFO is 675 bytes");

namespace dacr {
// The 73-entry binding of StITEMJOININFO, and the select list (ITEMT and
// GITMT columns, in record order) that a procedure returns it with.
const ZAMBINDINFO* ItemJoinBind();
constexpr unsigned long kItemJoinColumns = 73;
const char* ItemJoinSelectList();
}  // namespace dacr
