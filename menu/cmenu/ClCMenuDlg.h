// The calendar menu's display settings (dialog 12677): nine colours, each
// chosen in the colour dialog; "設定(F12)" hands them back.
#pragma once

#include <cstdint>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

// Makes the dialog's input object and opens the input base over its
// template of this library (key message 1204): 0, or -10000 / -10005,
// already shown, with which the dialog has ended.
long CMenuOpenInputBase(CDialog* dlg, CDlgSub* base, UINT templateId, UINT radioMsg, CDialogSub** out);

class ClCMenuDlg : public CDialog, public CDlgSub {
 public:
  ClCMenuDlg(CWnd* parent, int32_t* colours);
  ~ClCMenuDlg() override;
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int32_t m_work[9] = {};

 private:
  void PickColour(int index);
  void Accept();
  int32_t* m_colours;
  CDialogSub* m_sub = nullptr;
};
