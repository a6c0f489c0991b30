// The deletion of personal-number files kept in the storage service
// (template 10434): the files are listed with a mark column, the marked
// ones deleted in one call; the access log names each file that went. No
// personal number is shown. It ends with IDCANCEL, also when no file is
// left.
#pragma once

#include <memory>

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/subcombo.h"

class CDialogSub;
class VmdbMyNumList;

class ClMyNumDelDlg : public CDialog, public CDlgSub {
 public:
  ClMyNumDelDlg(int* signedIn, CWnd* parent);
  ~ClMyNumDelDlg() override;
  INT_PTR DoModal() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Esc with the order list open closes only the list.
  void OnCancel() override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnDelete();
  afx_msg void OnAll();
  afx_msg void OnNone();
  afx_msg void OnHelpBtn();
  afx_msg void OnLogo();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSelChangeSort();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpGrid();
  void Fill();
  void SetButtons();
  void Toggle(long row);

  int* m_signedIn;
  CDialogSub* m_pSub = nullptr;
  std::unique_ptr<VmdbMyNumList> m_list;
  ClSubStaticEx m_info;
  ClTGrid m_grid;
  long m_dateStyle = 0;
};
