// ClPreConvert: dialog 24000, the confirmation before an older
// installation's data is converted. Mode 0 (found on this computer) names
// the older product (version codes 1 to 16) or explains the merge of the
// two older products (code 0) and offers to start without converting;
// mode 1 (after an older backup was restored) only tells what follows.
// The answer goes to the caller's flag: nonzero convert, 0 start anew.
#pragma once

#include "Statictip.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClPreConvert : public CDialog, public CDlgSub {
 public:
  ClPreConvert(int* go, long code, long mode, CWnd* parent);
  ~ClPreConvert() override;
  INT_PTR DoModal() override;
  // The product a version code names ("Wagemont９" ... "Wagemont２４");
  // empty outside 1 to 16.
  static CString ProductName(long code);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Enter moves on as Tab does; it never closes the dialog.
  void OnOK() override;
  afx_msg void OnOkButton();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void Place(UINT id, int l, int t, int r, int b);
  void Hide(UINT id);

  CDialogSub* m_pSub = nullptr;
  ClStatictip m_tip;
  int* m_pGo;
  long m_code;
  long m_mode;
};
