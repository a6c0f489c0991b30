// Dialog 4146: before the list form loads its grid, the round's bonus data
// of employees it will not show are deleted (the unlocked ones, without a
// further question) or listed as kept (the locked ones).
#pragma once

#include "common/BonusDelD.h"

class ClR030Proc;

class ClR030DelD : public ClBonusDelD {
 public:
  ClR030DelD(CWnd* parent, ClR030Proc* proc);

 protected:
  bool HasProc() const override { return m_pProc != nullptr; }
  long YearCount() const override;
  DATE PayDate() const override;
  long ReadRows(HGLOBAL* rows, long* count) override;
  long DeleteOne(long shainID) override;

 private:
  ClR030Proc* m_pProc;
};
