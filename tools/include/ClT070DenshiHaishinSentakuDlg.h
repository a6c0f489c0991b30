// Dialog 9438 電子配信の方法の選択: distribute now (0) or reserve (1).
// DoModal answers the method, IDCANCEL, or the error of its start-up.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClT070DenshiHaishinSentakuDlg : public CDialog, public CDlgSub {
 public:
  explicit ClT070DenshiHaishinSentakuDlg(CWnd* parent);
  ~ClT070DenshiHaishinSentakuDlg() override;
  INT_PTR DoModal() override;
  void SetMethod(int method) { m_nMethod = method; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSet();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CDialogSub* m_pSub = nullptr;
  int m_nMethod = 0;
};
