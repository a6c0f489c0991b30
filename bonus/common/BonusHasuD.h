// The previous-fraction dialog (前回端数) the ledger and list forms share:
// the company's fraction handling shown, the amount typed as a whole number
// with digit-group commas and a leading minus. IDOK leaves the amount in the
// caller's record. Each form names its template and controls.
#pragma once

#include <cstdint>

#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"

class CDialogSub;

#pragma pack(push, 1)
struct __attribute__((packed)) StBONUSHASUDATA {
  int32_t HasuAdjustType;  // 0 なし, 1 仮払い, 2 預かり
  CY PrevHasuKin;
};
#pragma pack(pop)

class ClBonusHasuD : public CDialog, public CDlgSub {
 public:
  struct Ids {
    UINT dialog, kind, amount, set, help;
    long badAmount;  // message of an amount that is no whole number
  };
  ClBonusHasuD(CWnd* parent, StBONUSHASUDATA* data, const Ids& ids);
  ~ClBonusHasuD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  void OnSettei();
  void OnHelp();
  void OnAmountLeave();
  DECLARE_MESSAGE_MAP()

 private:
  Ids m_ids;
  CString m_strKin;
  CString m_strKind;
  StBONUSHASUDATA* m_pData;
  CDialogSub* m_pSub = nullptr;
};
