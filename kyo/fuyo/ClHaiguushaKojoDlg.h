// The spouse-deduction class from two income ranges: the employee's and
// the spouse's, each as income from employment or as total income. Opened
// with F7 by the member and dependants dialogs.
#pragma once

#include <cstdint>

#include "Statictip.h"
#include "win/afxwnd.h"

class ClHaiguushaKojoDlg : public CDialog {
 public:
  // block: HaiguushaKojoType, PayRangeMode, PayRange, HaiguushaRangeMode,
  // HaiguushaRange (the SHEDT columns), written only on IDOK.
  ClHaiguushaKojoDlg(CWnd* parent, long payYM, int32_t* block);

  // The class of two range positions (0..3 each).
  static int32_t ClassOf(int employee, int spouse);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void SetMode(bool employee, int mode);
  void FillList(bool employee);
  void EnableTable(bool employee, bool on);
  long m_payYM;
  int32_t* m_block;
  int m_empMode = 0, m_spMode = 1;
  ClStatictip m_tips[3];
};
