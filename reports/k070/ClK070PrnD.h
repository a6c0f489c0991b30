// Dialog 8141 詳細設定 of the employee roster's printing, opened from the
// print dialog: which employees are printed (all shown, an employee-code
// range, or those ticked in the list) and, for the address labels, the
// honorific after the name, one sheet an employee and names only. IDOK:
// the window's print selection holds the choice; cancel leaves it as it
// was.
#pragma once

#include <string>
#include <vector>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CCheckListBox;
class CDialogSub;
class ClK070Proc;
class ClStatictip;

// The window's print selection the dialog edits.
struct StK070PRNSELECT {
  long mode = 0;             // 0 all shown, 1 chosen employees, 2 a code range
  std::vector<long> index;   // row indices printed, in order (its size is the print count)
  long range[2] = {0, 0};    // first and last code of mode 2
  std::string honorific;     // at most 4 bytes
  long oneSheet = 0, nameOnly = 0;
};

class ClK070PrnD : public CDialog, public CDlgSub {
 public:
  ClK070PrnD(CWnd* parent, ClK070Proc* proc, long rowCount, StK070PRNSELECT* select, long kind);
  ~ClK070PrnD() override;
  INT_PTR DoModal() override;
  void OnSettei();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnRadioClick(UINT id);
  afx_msg void OnCodeFocus(UINT id);
  afx_msg void OnCodeKill(UINT id);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadio(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CCheckListBox* List() const;
  void SetState();
  bool Checked(UINT id) const;
  // The code of list item i (its first six characters), -1 when none.
  long ItemCode(int i) const;
  void Fail(long id, UINT focus);

  ClK070Proc* m_pProc;
  long m_nRows;
  StK070PRNSELECT* m_pSel;
  long m_nKind;
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip = nullptr;
};
