// Dialog 8089 社員名簿一覧表検索: the roster's search conditions. IDOK: the
// caller's record holds them; cancel leaves it untouched.
#pragma once

#include "K070Records.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

#include <string>

class CDialogSub;
class ClStatictip;

class ClK070Dlg : public CDialog, public CDlgSub {
 public:
  ClK070Dlg(CWnd* parent, StK070KENSAKUINFO* cond);
  ~ClK070Dlg() override;
  INT_PTR DoModal() override;

  // yyyymmdd of a date text (blanks at both ends dropped), 0 when empty;
  // false for a text that is no calendar date.
  static bool ParseDate(const std::string& text, long* ymd);
  std::string DateText(long ymd) const;
  void OnStart();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnSetDate(UINT id);
  afx_msg void OnKillDate(UINT id);
  afx_msg void OnSetSelectAll(UINT id);
  afx_msg void OnStatus(UINT id);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadio(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  std::string Text(int id) const;
  std::string& Remembered(UINT id);
  void EnableRetirement(bool on);

  StK070KENSAKUINFO* m_pCond;
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[2] = {};
  long m_nGengou = 0;
  std::string m_last[6];
};
