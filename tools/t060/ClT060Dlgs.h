// The past bonus ledger's create dialog (9110: the payment a new payment
// is copied from, checked before the window copies) and the 2024 fixed tax
// reduction entry of the five bonus payments (9486). The conditions dialog
// is the pay ledger's of kind 2 (9109).
#pragma once

#include "common/ClT050Dlgs.h"

#include <cstdint>

#include "TblRecords.h"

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

class ClT060TeigakuGenzeiD : public ClT050060GenzeiD {
 public:
  // changed: the caller's five payment flags, payment 1 first.
  ClT060TeigakuGenzeiD(CWnd* parent, ClT060Proc* proc, long shainId, int* changed);

 protected:
  long Start() override;
  UINT EditId(int payment, int column) const override;
  void CalcTotal() override;
  long SaveData(int* flags) override;

 private:
  long LoadData();
  long ReadIncomeTax();
  void LockRows();

  ClT060Proc* m_bonus;
  long m_shainId;
  StSHEDINFO m_shain{};
};
