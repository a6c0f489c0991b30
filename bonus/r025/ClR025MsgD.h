// Dialog 4185: the three lines of the company message printed on every
// employee's statement. The caller owns the texts (31 bytes each); they
// change only after 設定.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClR025Proc;

class ClR025MsgD : public CDialog, public CDlgSub {
 public:
  enum { kLineBytes = 30 };
  // texts: three buffers of at least kLineBytes + 1 bytes.
  ClR025MsgD(CWnd* parent, char** texts, ClR025Proc* proc);
  ~ClR025MsgD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg void OnSettei();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strMsg[3];
  CDialogSub* m_pSub = nullptr;
  char** m_ppTexts;
  ClR025Proc* m_pProc;
};
