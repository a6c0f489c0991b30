// What the two choice dialogs of the storage service share (the stored
// backup or export data, the personal-number files): the sign-in, the list
// read from the storage client with exceptions reported, the grid built
// from a column table, the client's own re-ordering, the grid's keys, and
// the choice of the current row after message 10815. A choice on a row
// without a file is refused.
#pragma once

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/subcombo.h"

class CDialogSub;
struct StVARNELFILEINFO;

class ClVmdbPickDlg : public CDialog, public CDlgSub {
 public:
  ~ClVmdbPickDlg() override;
  INT_PTR DoModal() override;

  struct Column {
    const char* title;
    long width, format;
  };
  struct Layout {
    UINT dialog, grid, ok, info, sort;
    const char *title, *info_text, *module;
    const char* items[3];
    Column cols[4];
    UINT enterFocus;  // where Enter in the grid goes
  };

 protected:
  ClVmdbPickDlg(const Layout& layout, int* signedIn, StVARNELFILEINFO* chosen, CWnd* parent);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnBtnOK();
  afx_msg void OnHelpBtn();
  afx_msg void OnLogo();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSelChangeSort();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The client's read into m_count and m_list, may throw.
  virtual void FetchList() = 0;
  // After a read without exception: the OK button and what no file says.
  virtual void AfterRead() = 0;
  virtual void SortList() = 0;
  virtual void CellText(const StVARNELFILEINFO& f, long col, char* out, size_t size) = 0;
  // The chosen file is copied; the dialog's own results.
  virtual void Chose() {}
  // Before the read at start: what the dialog needs of its own.
  virtual void BeforeRead() {}

  void Read();
  void SetUpGrid();
  void Fill();

  const Layout& m_layout;
  int* m_signedIn;
  StVARNELFILEINFO* m_chosen;
  CDialogSub* m_pSub = nullptr;
  ClSubStaticEx m_info;
  ClTGrid m_grid;
  long m_count = 0;
  StVARNELFILEINFO* m_list = nullptr;
  int m_sort = 1;
};
