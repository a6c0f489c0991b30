// The past bonus ledger's create dialog (9110): the payment a new payment
// is copied from, checked before the window copies. The conditions dialog
// is the pay ledger's of kind 2 (9109).
#pragma once

#include "t050/ClT050Dlgs.h"

class ClT060Proc;

class ClT060MakD : public ClT050MakD {
 public:
  // toKey: year x 100 + payment; *fromKey gets the source on IDOK.
  ClT060MakD(CWnd* parent, ClT060Proc* proc, long shainId, const char* name, long toKey, long* fromKey, int western);

 protected:
  BOOL OnInitDialog() override;
  long DefaultSource() const override;
  void Start() override;

 private:
  ClT060Proc* m_bonus;
};
