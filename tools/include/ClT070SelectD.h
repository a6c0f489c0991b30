// Dialog 9380 電子配信の処理選択, shown once the distribution screen has
// checked its linked company: the distribution itself (IDOK), the
// preparation of the service, its page for resending and withdrawing
// slips, the first-use page. Anything but the distribution ends with
// IDCANCEL, and the caller then closes.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClT070CreateBtn;
class ClT070Proc;

class ClT070SelectD : public CDialog, public CDlgSub {
 public:
  // allRead 1: nothing delivered is left unread.
  ClT070SelectD(ClT070Proc* proc, int kind, int allRead, long companyId, const char* companyName, CWnd* parent);
  ~ClT070SelectD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  afx_msg void OnDistribute();
  afx_msg void OnPrepare();
  afx_msg void OnResend();
  afx_msg void OnBanner();
  afx_msg void OnHelpBtn();
  afx_msg void OnReadStatus();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseLock();
  CDialogSub* m_pSub = nullptr;
  ClT070CreateBtn* m_pButtons = nullptr;
  ClT070Proc* m_pProc;
  int m_nKind, m_nAllRead;
  long m_lCompanyId;
  CString m_strCompany;
};
