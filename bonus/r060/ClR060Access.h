// The bonus simulation's procedure calls: the employees of a pay group
// (kept in a data accessor's cache), the group's two item lists, one
// standing amount, and the write-back of a simulated amount into the
// employee master inside transaction 16.
#pragma once

#include "StR060.h"
#include "win/types.h"

class ClDataAcr;

class ClR060Access {
 public:
  ClR060Access();
  virtual ~ClR060Access();
  ClR060Access(const ClR060Access&) = delete;
  ClR060Access& operator=(const ClR060Access&) = delete;

  long ReadSHEDT(long group, long bumon, long payForms, long* count);
  long GetSHEDTData(long row, StR060SHEDDATA* out);
  long ReadGITMT(long group, long* count1, long* count2);
  long GetGITMTData1(long row, StR060GITMDATA* out);
  long GetGITMTData2(long row, StR060GITMDATA* out);
  long ReadSSKJT(StR060SSKJDATA* query);
  long UpdateSHEDT(const StR060SIMDATA* entry, DATE now);
  long BeginTrans();
  long CommitTrans();
  long RollbackTrans();

  // The last call text, for tests.
  const char* GetSql() const { return m_szSQL; }

 private:
  ClDataAcr* m_shed = nullptr;
  ClDataAcr* m_gitm1 = nullptr;
  ClDataAcr* m_gitm2 = nullptr;
  char m_szSQL[256] = {};
};
