// Print dialog 17001: the user chooses print, preview, page images or PDF,
// and reaches the format dialog and the screen's own detail dialog.
#pragma once

#include "win/afxwnd.h"
#include "win/cstring.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;

class ClPrnDlgType1 : public CDialog, public CDlgSub {
 public:
  ClPrnDlgType1(CWnd* owner, const char* reportId, const char* message, const char* printer, const char* type,
                int detail, const char* extra);
  // The earlier interface: empty texts, after a notice that it is old.
  ClPrnDlgType1(CWnd* owner, const char* reportId, int detail);
  ~ClPrnDlgType1() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  void OnPrint() { EndDialog(10); }
  void OnPreview() { EndDialog(11); }
  void OnImage() { EndDialog(12); }
  void OnPdf();
  void OnFormat();
  void OnDetail();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowTexts();
  void ShowDetail(bool show);
  // After the format or detail dialog: a failure cancels, else refresh.
  void AfterSubDialog(long result);

  CString m_strChohyoID, m_strMessage, m_strPrinter, m_strType, m_strExtra;
  int m_nDetail = 0;
  bool m_bExtra = false;
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[2] = {nullptr, nullptr};
};
