// Dialog 4105: the previous fraction (前回端数) of the list form's current
// employee, with the company's fraction handling shown. IDOK leaves the
// amount in the caller's record.
#pragma once

#include <cstdint>

#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"

class CDialogSub;

#pragma pack(push, 1)
struct StR030HASUDATA {
  int32_t HasuAdjustType;  // 0 なし, 1 仮払い, 2 預かり
  CY PrevHasuKin;
};
#pragma pack(pop)

class ClR030HasD : public CDialog, public CDlgSub {
 public:
  ClR030HasD(CWnd* parent, StR030HASUDATA* data);
  ~ClR030HasD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg void OnSettei();
  afx_msg void OnHelp();
  afx_msg void OnAmountFocus();
  afx_msg void OnAmountLeave();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strKin;
  CString m_strKind;
  StR030HASUDATA* m_pData;
  CDialogSub* m_pSub = nullptr;
};
