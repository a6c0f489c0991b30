// ClGeneric: reader of the generic master lists, keeper of the era table
// and of the rate-table patches. It holds no data of its own: the
// management and company database objects it reads through are two
// class-wide pointers, set by the constructor that takes them (the table
// accessor's Initiate) and shared by every ClGeneric made later.
//
// A list read returns its rows as packed records in one movable global
// memory block (handed out unlocked; the caller frees it) and the count.
// Results: 0, -10007 (a null output), -10000 (no memory), -10100 (database).
#pragma once

#include <cstdint>

class CString;
class _CSysMngDB;
class _CSysSrvDB;
struct StKGENINFO;
struct IZAMRecordset;
struct ZAMBINDINFO;

#pragma pack(push, 1)
// One entry of the management database's area list.
struct __attribute__((packed)) StGENAREAINFO {
  double StartYMD;
  double EndYMD;
  int32_t No;  // a pull-down preselects the entry whose number is its value
  double CreateYMD;
  double UpdateYMD;
  int32_t AreaCode;  // pull-downs leave out code 0
  char Name[9];
};
// One row of a standard-monthly-remuneration grade table; money in 1/10000 yen.
struct __attribute__((packed)) StGENRKINFO {
  double StartYMD;
  double EndYMD;  // 9999-12-31 for the table in force
  int32_t No;
  double CreateYMD;
  double UpdateYMD;
  int32_t Tokyu;         // grade
  int64_t HyojunKin;     // standard monthly remuneration
  int64_t KagenKin;      // the grade applies from this amount
  int64_t JogenKin;      // ... and below this one
  int64_t GeppenKijunKinUp;
  int64_t GeppenKijunKinDown;
};
// One employee of a pay or bonus group.
struct __attribute__((packed)) StGENSHAININFO {
  int32_t ShainID;
  int32_t BumonID;
  char Name[31];
  int32_t GroupID;
  int32_t BasepayType;
  int32_t Status;
};
#pragma pack(pop)
static_assert(sizeof(StGENAREAINFO) == 49 && sizeof(StGENRKINFO) == 80 && sizeof(StGENSHAININFO) == 51);

class ClGeneric {
 public:
  static _CSysMngDB* sl_pSysMngDB;
  static _CSysSrvDB* sl_pSysSrvDB;

  ClGeneric() = default;
  ClGeneric(_CSysMngDB* sysMngDb, _CSysSrvDB* sysSrvDb);
  // Copies carry nothing: the state is class-wide.
  ClGeneric(const ClGeneric&) {}
  ClGeneric& operator=(const ClGeneric&) { return *this; }
  virtual ~ClGeneric();

  // Pick lists.
  long ReadBank(void** block, long* count);
  long ReadBankname(long bankCode, void** block, long* count);
  long ReadArea(void** block, long* count);
  long ReadAreaname(long kenCode, void** block, long* count);
  long ReadBumon(void** block, long* count);
  long ReadPosition(void** block, long* count);
  long ReadIMDTINFO(long itemId, void** block, long* count);
  long ReadGroup(void** block, long* count);
  long ReadSGRPINFO(void** block, long* count);
  long ReadSSTDINFO(long workGroup, void** block, long* count);
  long ReadHISTINFO(void** block, long* count);
  long ReadWKCLINFO(void** block, long* count);
  long ReadWKDTINFO(void** block, long* count);
  long ReadRESNINFO(void** block, long* count);
  long ReadRketInfo(void** block, long date, long* count);
  long ReadRkitInfo(void** block, long date, long* count);
  long ReadRkktInfo(void** block, long date, long* count);
  long ReadRkotInfo(void** block, long date, long* count);
  // Employees of a pay group: texts are the period (yyyy-mm-dd, empty for
  // open), number the pay month yyyymm of the second form.
  long ReadShain(void** block, long bumon, long group, CString& from, CString& to, long* count, long flag,
                 long number, long byBumon);
  // Employees of a bonus: the round code is year * 100 + payment number.
  long ReadBShain(void** block, long bumon, long unused, CString& from, CString& to, long* count, long flag,
                  long roundCode, long group, long byBumon);
  long GetBumonShortName(long deptCode, char* name);

  // Era table.
  long GetGengoList(StKGENINFO** list, long* count);
  long UpdateGengoData(StKGENINFO* era);
  long AddGengoData(StKGENINFO* era);
  long DeleteGengoData(long eraNumber);

  // Rate-table patches: each runs once; later calls change nothing.
  long ChangeKenpoKaiho();
  long ChangeRTBLTData();
  long ChangeRTBLTData1_3();
  long ChangeRTBLTData_2014();
  long ChangeRTOHTData();
  long ChangeRKIGTData();
  long ChangeRKETTData_2016();
  long ChangeRKITTData_2016();
  long ChangeRKOTTData_2016();
  long ChangeRKKTTData_2016();
  long ChangeRTBLTData_2016();
  long ChangeRTOHTData_2016();
  long ChangeRTBLTData_2025();
  long ChangeRTOHTData_2025();
  long ChangeRNKGTData_2020();
  long ChangeRNNNTData_2020();
  long ChangeRNH2TData_2020();
  long ChangeRNF2TData_2020();
  long ChangeRTBLTData_2020();
  long ChangeRKOTTData_202009();
  long ChangeRKKTTData_202009();
  long ChangeRTBLTData_202009();
  long ChangeKMNKTData_202009();
  long ChangeKMNKTData_202104();
  long ChangeRKNPTData_2021();
  long ChangeRTTHTData_2021();
  long ChangeRKIGTData_2021();
  // The association's prefecture and care rates from 2023 to the latest
  // version the calculation library holds.
  long ChangeRKNPTData_2026();
  long ChangeRKIGTData_2026();

 private:
  long CallSQLRead(const char* sql, IZAMRecordset** rs, ZAMBINDINFO* bind, long columns, long bindBytes,
                   long* rows);
};
