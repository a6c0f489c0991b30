// Database gateway of the bonus settings (the bonus rounds of a year): one
// stored-procedure call per operation through the outside data accessor,
// three cursors kept open for the settings list. Results: 0 or a negative
// message id.
#pragma once

#include <cstdint>

#include "win/types.h"

class ClDataAcr;
struct ZAMBINDINFO;

#pragma pack(push, 1)
// One bonus round of the settings list.
struct __attribute__((packed)) StR010LISTDATA {
  int32_t Year;
  int32_t Month;
  int32_t Number;  // 1-5
  char Name[41];
  double PayDate;
  int32_t Status;  // 0 処理中, else 処理済
};
// One year of the bonus calendar as the settings list reads it.
struct __attribute__((packed)) StR010BCLDROW {
  int32_t Year;
  struct __attribute__((packed)) {
    char Name[41];
    double PayDate;
    int32_t Status;
  } Bonus[5];
};
// One employee of an age check, handed to the monthly-processing library
// unchanged: 71 bound columns (the employee's id, name, birth date and
// insurance classes first), the last four bytes not bound.
struct __attribute__((packed)) StR010AGEINFO {
  int32_t ShainID;
  char Name[31];
  double BirthYMD;
  int32_t KenpoType;
  int32_t KaigoType;
  int32_t KoseiType;
  uint8_t Rest[411 - 55];
};
#pragma pack(pop)
static_assert(sizeof(StR010BCLDROW) == 269 && sizeof(StR010AGEINFO) == 411 && sizeof(StR010LISTDATA) == 65);

class ClR010Access {
 public:
  ClR010Access();
  ~ClR010Access();
  ClR010Access(const ClR010Access&) = delete;
  ClR010Access& operator=(const ClR010Access&) = delete;

  long GetBcldData(long* count);
  long GetBcldRow(long row, StR010BCLDROW* rec);
  long UpdateBonusData(const StR010LISTDATA* bonus, const char* now);
  long UpdateBcnt(long yearCount, const char* now, long kind);
  long UpdateBhedBonusLock(long yearCount, const char* now);
  long UpdateShoriJokyo(long year, long number, const char* now, long status);
  long GetPcldData(long year, long* count);
  long GetPcldRow(long row, DATE* twelve);
  long GetPcntData(long* count);
  long GetPcntRow(long row, DATE* payDate);
  long SearchBhedData(long yearCount, long* count);
  long DeleteBonusData(long yearCount);
  long ClearTaxReduction(long yearCount);
  long FindStaffIdx(const StR010LISTDATA* bonus, long* count);
  long ReadKaigo40(HGLOBAL* out, const char* payDate, const char* date65, const char* date40, long* count);
  long ReadKaigo65(HGLOBAL* out, const char* payDate, const char* date65, long* count);
  long ReadKenpo75(HGLOBAL* out, const char* payDate, const char* date75, long* count);
  long ReadKosei70(HGLOBAL* out, const char* payDate, const char* date70, long* count);

  // The text of the last call formatted (tests and logs).
  const char* GetSql() const { return m_szSQL; }

 private:
  long Write();
  long Cursor(ClDataAcr** cursor, long rowsHint, const ZAMBINDINFO* bind, unsigned long columns, long* count);
  long Row(ClDataAcr* cursor, long size, long row, void* rec);
  long ReadAgeInfo(HGLOBAL* out, long* count);

  char m_szSQL[2048];
  ClDataAcr* m_pBcld;
  ClDataAcr* m_pPcld;
  ClDataAcr* m_pPcnt;
};
