// The choice of one file kept in the storage service (template 10415):
// kind 0 lists the backup data, kind 1 the export data of the user's
// companies; the caller fetches the chosen file. It signs in first; where
// the service cannot be reached it ends with IDCANCEL after the client's
// reason, the results untouched.
#pragma once

#include <memory>

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/subcombo.h"

class CDialogSub;
struct StVARNELFILEINFO;

class ClVARNELFILEDlg : public CDialog, public CDlgSub {
 public:
  // `chosenKind` becomes -1 with all files shown, else 4 (kind 0) or 2.
  ClVARNELFILEDlg(int kind, int* signedIn, StVARNELFILEINFO* chosen, long* chosenKind, CWnd* parent);
  ~ClVARNELFILEDlg() override;
  INT_PTR DoModal() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnBtnOK();
  afx_msg void OnAllFile();
  afx_msg void OnHelpBtn();
  afx_msg void OnLogo();
  afx_msg void OnSelChangeSort();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Read();
  void SetUpGrid();
  void Fill();
  long OrderCode() const;

  int m_kind;
  int* m_signedIn;
  StVARNELFILEINFO* m_chosen;
  long* m_chosenKind;
  CDialogSub* m_pSub = nullptr;
  ClSubStaticEx m_info;
  ClTGrid m_grid;
  long m_count = 0;
  StVARNELFILEINFO* m_list = nullptr;
  int m_all = 0;
  int m_sort = 1;
  bool m_saidNone = false;
};
