// The employee analysis tables' reads: the kqel_sp_J090_* procedures
// through the data accessor, eight kept result sets read by row number and
// four single-row reads. It never writes.
#pragma once

#include "J090Records.h"

class ClDataAcr;
struct ZAMBINDINFO;
struct StBUMNINFO;
struct StIMDTINFO;
struct StSHEDINFO;
struct StSSIMINFO;
struct StSKNTINFO;
struct StKRYSINFO;
struct StKDBKINFO;
struct StPHEDINFO;
struct StBHEDINFO;
struct StBCLDINFO;

class ClJ090Access {
 public:
  ClJ090Access();
  ~ClJ090Access();
  ClJ090Access(const ClJ090Access&) = delete;
  ClJ090Access& operator=(const ClJ090Access&) = delete;

  // The sticky-note filter code of the employee read: both 4, one 1 or 2.
  static long TagCode(int tag1, int tag2);

  long ReadBumnInfo(long dai, long chu, long sho, long* count);
  long ReadImdtInfo(long item, long sub, long* count);
  // The department id is not sent: the three codes select.
  long ReadShainInfo(long department, long dai, long chu, long sho, long post, long status, int tag1, int tag2,
                     long* count);
  long ReadSsimtYearInfo(long yearFrom, long yearTo, long* count);
  long ReadSknttInfo(long from, long to, long* count);
  long ReadPhedInfo(long from, long to, long* count);
  long ReadBhedInfo(long yearFrom, long yearTo, long numberFrom, long numberTo, long* count);
  long ReadBcldInfo(long yearFrom, long yearTo, long* count);

  long GetImdtInfo(long item, long sub, StIMDTINFO* out);
  long GetSsimtInfo(long employee, long historyRow, StJ090INCOME* out);
  long GetKRYST(StKRYSINFO* out);
  long GetKDBKT(long company, StKDBKINFO* out);

  long GetBumnData(long row, StBUMNINFO* rec);
  long GetImdtData(long row, StIMDTINFO* rec);
  long GetShainData(unsigned long row, StSHEDINFO* rec);
  long GetSsimtYearData(long row, StSSIMINFO* rec);
  long GetSknttData(long row, StSKNTINFO* rec);
  long GetPhedData(long row, StPHEDINFO* rec);
  long GetBhedData(long row, StBHEDINFO* rec);
  long GetBcldData(long row, StBCLDINFO* rec);

  // The text of the last built call.
  const char* LastCall() const { return m_sql; }

 private:
  enum { kPhed, kBhed, kBcld, kBumn, kShain, kSsim, kSknt, kImdt, kSlots };
  long List(int slot, long rows, const ZAMBINDINFO* bind, unsigned long cols, long* count);
  long One(long db, const ZAMBINDINFO* bind, unsigned long cols, void* out, long size);
  long Row(int slot, long size, void* rec, long row);
  char m_sql[4092] = {};
  ClDataAcr* m_acr[kSlots] = {};
};
