// The calendar menu's schedule registration (dialog 12680): a schedule's
// number, name, timing and up to twelve functions from the catalogue's
// tree; saved, applied or deleted through the calendar document.
#pragma once

#include "TblRecords.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/cstring.h"
#include "wlib/dlgsub.h"

class CDialogSub;

constexpr unsigned IDC_SETUP_CHOSEN_ID = 12788, IDC_SETUP_TREE_ID = 12806;
class ClCMenuDoc;

class ClCMenuSetupDlg : public CDialog, public CDlgSub {
 public:
  ClCMenuSetupDlg(CWnd* parent, ClCMenuDoc* doc, int number);
  ~ClCMenuSetupDlg() override;
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_changed = 0;
  long m_date = 0;

  // 1 saved (the form shows a new record), 0 refused or failed.
  int Save();
  void Delete();
  void AddFunction();
  void RemoveFunction();
  void MoveFunction(int down);

 private:
  int FillCombo();
  void LoadComboLine();
  void ShowRecord();
  void SetTiming(int mode);
  void MonthChanged();
  void ButtonStates();
  void Propose();
  void Fail(long id, UINT control);
  CDialogSub* m_sub = nullptr;
  // The controls, as the input base left them (it holds their objects).
  CListBox& Chosen() { return *GetDlgItemAs<CListBox>(IDC_SETUP_CHOSEN_ID); }
  CComboBox& Combo(UINT id) { return *GetDlgItemAs<CComboBox>(id); }
  CTreeCtrl& Tree() { return *GetDlgItemAs<CTreeCtrl>(IDC_SETUP_TREE_ID); }
  ClCMenuDoc* m_doc;
  int m_editing;
  StSCDLTINFO m_rec{};
  long m_stored = 0;
};
