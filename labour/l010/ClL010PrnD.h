// Dialog 7019 詳細設定 of the wage-base tally's print: the five parts of
// the labour-insurance number printed on the form (prefecture,
// jurisdiction, office, base number, branch number). The caller fills
// Parts before and reads them after IDOK; nothing is stored.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClL010PrnD : public CDialog, public CDlgSub {
 public:
  explicit ClL010PrnD(CWnd* parent);
  ~ClL010PrnD() override;
  INT_PTR DoModal() override;

  // Digits or blanks only; an empty text passes.
  static bool CheckDigits(const char* text);
  void OnSet();

  char Parts[5][7] = {};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnEditFocus(UINT id);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CDialogSub* m_sub = nullptr;
};
