// Dialog 9213 "電子申告 申告・申請処理終了": the result log of a run and,
// after an e-Tax run, the start of the agency's e-Tax program.
#pragma once

#include <string>

#include "win/afxwnd.h"

class ClK090End : public CDialog {
 public:
  explicit ClK090End(CWnd* parent);
  INT_PTR DoModal() override;
  void SetLogPath(const char* path) { m_logPath = path ? path : ""; }
  void SetEltax(int eltax) { m_eltax = eltax; }
  // The e-Tax program named by the agency's "Location" setting: 0 started,
  // -25700 when the setting is missing, too long or names no program.
  long StartETaxClient();

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override { EndDialog(IDOK); }
  void OnCancel() override { EndDialog(IDOK); }
  void OnStart();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_logPath;  // a Windows path
  int m_eltax = 0;
};
