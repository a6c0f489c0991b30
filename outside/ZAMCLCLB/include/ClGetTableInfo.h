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
struct __attribute__((packed)) StKOYO {
  int32_t GeneralShain, GeneralCompany;
  int32_t NorinShain, NorinCompany;
  int32_t KensetsuShain, KensetsuCompany;
};
// Workers' accident insurance: the business type (the rate table's number,
// given by the caller), the valid-from date (yyyymmdd) and the rate.
struct __attribute__((packed)) StROUHO {
  int32_t JigyoKind;
  int32_t StartYMD;
  int32_t Rate;
};
// One general-contribution record of GetRipaInfo: the valid-from date, the
// fields the tables do not fill (0) and the rate last.
struct __attribute__((packed)) StRIPA {
  int32_t StartYMD;
  int32_t Reserved[8];
  int32_t Rate;
};
// One health-insurance record of GetRknpInfo: the validity, the
// prefecture (0 for the built-in table), fields left 0, then the four rates
// {pay employee, pay company, bonus employee, bonus company}.
struct __attribute__((packed)) StRKNP {
  int32_t StartYMD, EndYMD, No;
  int32_t Reserved[6];
  int32_t PayShain, PayCompany, BonusShain, BonusCompany;
};
// The four shares of one premium: {pay employee, pay company, bonus
// employee, bonus company}.
struct __attribute__((packed)) StHOKENRATE {
  int32_t PayShain, PayCompany, BonusShain, BonusCompany;
};
// One version of a rate table of the management database's catalogue
// (RTBLT), in its column order.
struct __attribute__((packed)) StRTBLINFO {
  int32_t TableNo;
  int32_t Eda;
  DATE CreateYMD;
  DATE UpdateYMD;
  char TableName[61];
  DATE StartYMD;
};
#pragma pack(pop)
static_assert(sizeof(StRKNP) == 52 && offsetof(StRKNP, PayShain) == 36 && sizeof(StHOKENRATE) == 16);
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
  // Health-insurance rates in force on `date`: the management database's
  // rows by prefecture (RKNPT) where it holds any for the date, else one
  // record of the built-in table of the Tokyo association; a block of
  // StRKNP that the caller frees (null with count 0 when neither has one).
  long GetRknpInfo(HGLOBAL* block, long date, long* count);
  // Nursing-care shares of the Tokyo association (the management
  // database's care table has no such default).
  long GetKaigoRate(StHOKENRATE* rates, long date);
  long GetKoseiRate(StHOKENRATE* rates, long date);
  // No pension-fund table here: every share is 0, answer 0.
  long GetKikinRate(StHOKENRATE* rates, long date);
  // The child-care contribution (company only), from the pension table.
  long GetJidoteateRate(int32_t* rate, long date);
};
