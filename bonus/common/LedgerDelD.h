// Dialog 4145: the employees outside the ledger's display range who hold
// data of the current bonus round. 開始 deletes the unlocked ones' data,
// each in its own transaction, after asking (default No); locked ones are
// kept. 0 at once when nobody is listed.
#pragma once

#include "common/BonusDelD.h"

class ClR020Proc;

class ClR020DelD : public ClBonusDelD {
 public:
  ClR020DelD(CWnd* parent, ClR020Proc* proc);

 protected:
  bool HasProc() const override { return m_pProc != nullptr; }
  long YearCount() const override;
  DATE PayDate() const override;
  long ReadRows(HGLOBAL* rows, long* count) override;
  long DeleteOne(long shainID) override;

 private:
  ClR020Proc* m_pProc;
};
