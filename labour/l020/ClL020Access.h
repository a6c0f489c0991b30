// The premium summary's data access: runs one of the two tally procedures
// in cache mode and hands out its wage rows by index.
#pragma once

#include "L020Records.h"

class ClDataAcr;

class ClL020Access {
 public:
  ClL020Access();
  ~ClL020Access();
  ClL020Access(const ClL020Access&) = delete;
  ClL020Access& operator=(const ClL020Access&) = delete;

  long CalcBaseSum(StL020JOKENINFO cond, int bonusFrom, int bonusTo, long* rows);
  long GetBaseSumRow(StL020BASESUMINFO* row, int index);
  const char* GetCallText() const { return m_szCall; }

 private:
  ClDataAcr* m_pAcr = nullptr;
  char m_szCall[256] = {};
};
