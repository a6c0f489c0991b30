// The list of backup files kept in the storage service (template 10446),
// opened when an upload left the storage 90 % full or more: it lists them
// in a grid, newest first or by company name, and deletes the marked ones.
// It signs in first; the storage service cannot be reached from this
// installation, so there the dialog says so with the client's reason and
// ends with IDCANCEL (the caller then writes the end record).
#pragma once

#include <memory>

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class VmdbBackupList;

class ClDeleteBackUpDlg : public CDialog, public CDlgSub {
 public:
  ClDeleteBackUpDlg(int* signedIn, CWnd* parent);
  ~ClDeleteBackUpDlg() override;
  INT_PTR DoModal() override;
  // The usage shown, in percent (tests).
  double Usage() const { return m_usage; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnDelete();
  afx_msg void OnKensaku();
  afx_msg void OnAll();
  afx_msg void OnNone();
  afx_msg void OnEnd();
  afx_msg void OnHelpBtn();
  afx_msg void OnLogo();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSelChangeSort();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  int Read(bool say);
  void SetUpGrid();
  void Fill();
  void ShowMark(long row);
  void SetButtons();
  void ShowUsage();
  void Toggle(long row);

  int* m_signedIn;
  CDialogSub* m_pSub = nullptr;
  std::unique_ptr<VmdbBackupList> m_list;
  ClTGrid m_grid;
  double m_usage = 0;
};
