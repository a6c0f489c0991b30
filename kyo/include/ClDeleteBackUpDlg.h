// The list of backup files kept in the storage service (template 10446),
// opened when an upload left the storage 90 % full or more. The storage
// service cannot be reached from this installation: the sign-in fails,
// the dialog says so with the client's reason and ends with IDCANCEL (the
// caller then writes the end record).
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClDeleteBackUpDlg : public CDialog, public CDlgSub {
 public:
  ClDeleteBackUpDlg(int* signedIn, CWnd* parent);
  ~ClDeleteBackUpDlg() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnEnd();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int* m_signedIn;
  CDialogSub* m_pSub = nullptr;
};
