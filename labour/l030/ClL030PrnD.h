// Dialog 7035 詳細設定 of the separation certificate's print: every
// listed employee, or the employees checked in the list. It changes the
// window's selection mode, selected count and page-to-row array in place.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CCheckListBox;
class CDialogSub;
class ClL030Proc;

class ClL030PrnD : public CDialog, public CDlgSub {
 public:
  explicit ClL030PrnD(CWnd* parent = nullptr);
  ~ClL030PrnD() override;
  INT_PTR DoModal() override;

  // The processing object, the listed count and the window's selection.
  void SetSelection(ClL030Proc* proc, long listed, long* mode, long* selected, long* rows);

  void OnSet();
  void ChooseAll();
  void ChooseSome();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnAll();
  afx_msg void OnSome();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnCheck(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CCheckListBox* List();
  void SelectAll(bool on);

  ClL030Proc* m_proc = nullptr;
  long m_listed = 0;
  long* m_mode = nullptr;
  long* m_selected = nullptr;
  long* m_rows = nullptr;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;
};
