// The official insurance rates of a date from the calculation library's
// tables: employment insurance by business kind, workers' accident
// insurance by business type and the general contribution. Rates are
// 32-bit parts per million of the wage (9000 = 9/1000). Results: 0, or a
// negative message id with the reason in ClMsgMgr's detail text; a date
// before a table's first version is an error, never a zero rate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
// Employment insurance: {employee, employer} for the general business,
// agriculture/forestry/fisheries/sake brewing and construction, in that
// order (COMPT_KoyoType 0, 1, 2).
struct StKOYO {
  int32_t GeneralShain, GeneralCompany;
  int32_t NorinShain, NorinCompany;
  int32_t KensetsuShain, KensetsuCompany;
};
// Workers' accident insurance: the business type (the rate table's number,
// given by the caller), the valid-from date (yyyymmdd) and the rate.
struct StROUHO {
  int32_t JigyoKind;
  int32_t StartYMD;
  int32_t Rate;
};
// One general-contribution record of GetRipaInfo: the valid-from date, the
// fields the tables do not fill (0) and the rate last.
struct StRIPA {
  int32_t StartYMD;
  int32_t Reserved[8];
  int32_t Rate;
};
// One version of a rate table of the management database's catalogue
// (RTBLT), in its column order.
struct StRTBLINFO {
  int32_t TableNo;
  int32_t Eda;
  DATE CreateYMD;
  DATE UpdateYMD;
  char TableName[61];
  DATE StartYMD;
};
#pragma pack(pop)
static_assert(sizeof(StKOYO) == 24 && sizeof(StROUHO) == 12 && sizeof(StRIPA) == 40);
static_assert(sizeof(StRTBLINFO) == 93 && offsetof(StRTBLINFO, TableName) == 24 && offsetof(StRTBLINFO, StartYMD) == 85,
              "catalogue row is 93 bytes");

class ClGetTableInfo {
 public:
  long GetKoyoRate(StKOYO* rates, long date);
  // `rate->JigyoKind` chooses the business type; the other fields are set.
  long GetRosaiRate(StROUHO* rate, long date);
  // The versions in force on `date`, oldest first, in a movable block of
  // StRIPA records that the caller frees (null with count 0 before the
  // first version).
  long GetRipaInfo(HGLOBAL* block, long date, long* count);
  // The rate tables the management database holds, grouped by table
  // number, each table's versions in version order, those starting on or
  // before `date` (yyyymmdd): a movable block of StRTBLINFO rows that the
  // caller frees (null with count 0 when there are none).
  long GetRtblInfo(HGLOBAL* block, long date, long* count);
};
