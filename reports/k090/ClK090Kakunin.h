// Dialog 9194 "電子申告 申告・申請ファイル出力": the procedure about to be
// run, the output folder confirmed (and made when missing) and kept per
// user under "K0900001".
#pragma once

#include "win/afxwnd.h"
#include "win/cstring.h"

class ClK090Kakunin : public CDialog {
 public:
  // kind 0 withholding tax, 1 legal-record summary, 2 eLTAX.
  ClK090Kakunin(int kind, CWnd* parent);
  INT_PTR DoModal() override;
  // After OK: the confirmed folder, ending with a path separator.
  const CString& Folder() const { return m_folder; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnMake();
  void OnRef();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void FocusFolder();
  int m_kind;
  CString m_folder;
};
