// Dialog 9367 配信先の管理: the companies registered with the
// distribution service under the account, the link of the current company
// to one of them, its update, a new registration, the deletion of a
// company's distribution data, the service's user page and the release of
// a stuck update lock. DoModal gives 0 when it did nothing (it could not
// start or log in), the error id when start-up failed on the company
// list, IDOK from 終了(F12) and IDCANCEL from Esc; the caller reads
// IsChanged afterwards.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClListCtrlSub;
class ClT070Proc;

class ClT071Dlg : public CDialog, public CDlgSub {
 public:
  // firstStart 1: the caller has just logged in, the dialog does not.
  ClT071Dlg(int firstStart, ClT070Proc* proc, CWnd* parent);
  ~ClT071Dlg() override;
  INT_PTR DoModal() override;
  // 1 once the link or the service's data changed.
  int IsChanged() const { return m_nChanged; }
  ClListCtrlSub& List() { return *m_pList; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnRegister();
  afx_msg void OnUpdate();
  afx_msg void OnDelete();
  afx_msg void OnUsers();
  afx_msg void OnEnd();
  afx_msg void OnHelpBtn();
  afx_msg void OnBanner();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnListDblClk(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long FillList();
  // The current row's company id and name; false on the empty row.
  bool CurrentCompany(long* id, CString* name) const;
  // Reads the link: 0 with the id (0 without a row) and whether a row is
  // there, or the error.
  long ReadLink(long* id, bool* exists);
  long WriteLink(long id, bool exists);
  // The link written and the list filled again; false after the message.
  bool Relink(long id, bool exists);
  void Synchronise();
  void ReleaseLock();
  bool Enabled(UINT id);
  CDialogSub* m_pSub = nullptr;
  ClListCtrlSub* m_pList = nullptr;
  HBITMAP m_hBanner = nullptr;
  int m_nFirstStart;
  ClT070Proc* m_pProc;
  int m_nChanged = 0;
};
