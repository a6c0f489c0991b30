// The wage-base tally's data access: runs one procedure at a time in cache
// mode and hands out the rows of the last one by index (each call drops
// the result of the one before).
#pragma once

#include "L010Records.h"

class ClDataAcr;

class ClL010Access {
 public:
  ClL010Access();
  ~ClL010Access();
  ClL010Access(const ClL010Access&) = delete;
  ClL010Access& operator=(const ClL010Access&) = delete;

  long GetBumonInfo(const StL010JOKENINFO* cond, long* count);
  long GetBumonCode1(long dai, long* count);
  long GetBumonCode2(long dai, long chu, long* count);
  long GetPayData(const StL010JOKENINFO* cond, long* count);
  long GetBonusCalendar(const StL010JOKENINFO* cond, long* count);
  long GetBonusData(const StL010JOKENINFO* cond, long from, long to, long* count);
  long GetCompany(StL010COMPANYINFO* rec);

  long GetBumonRow(StL010BUMONINFO* row, long index);
  long GetPayRow(StL010PAYINFO* row, long index);
  long GetBonusCalendarRow(StL010BONUSCALINFO* row, long index);
  long GetBonusRow(StL010PAYINFO* row, long index);
  const char* GetCallText() const { return m_szCall; }

 private:
  long Open(const char* text, struct ZAMBINDINFO* bind, unsigned long columns, long bindBytes, long* count);
  long Row(void* row, long size, long index);

  ClDataAcr* m_pAcr = nullptr;
  char m_szCall[128] = {};
};
