// Dialog 9046 過去帳票表示: the saved page-image sets of a folder chosen in
// a folder tree, newest first; a set is shown again through the print
// library, renamed (dialog 9047 過去帳票表示修正) or deleted from disk. The
// main program runs it modally.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/afxwnd.h"
#include "win/commctrl.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClDirTreeCtrl;
class ClListCtrlSub;
class ClStatictip;
class ClT040Proc;
struct StPRNIMAGEINFO;
struct StT040PRINAME;

class ClT040MainD : public CDialog, public CDlgSub {
 public:
  explicit ClT040MainD(CWnd* parent = nullptr);
  ~ClT040MainD() override;
  INT_PTR DoModal() override;
  // The listed files' paths, in list order.
  std::vector<std::string> ListedPaths() const;
  void OnView();
  void OnEdit();
  void OnDelete();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg LRESULT OnTreeSelChanged(WPARAM item, LPARAM);
  afx_msg LRESULT OnListDblClk(WPARAM, LPARAM);
  afx_msg LRESULT OnShoshiki(WPARAM, LPARAM);
  afx_msg LRESULT OnMaxPage(WPARAM, LPARAM);
  afx_msg LRESULT OnFormData(WPARAM, LPARAM);
  afx_msg LRESULT OnEndPrint(WPARAM error, LPARAM);
  afx_msg LRESULT OnReDisp(WPARAM, LPARAM);
  afx_msg void OnViewBtn();
  afx_msg void OnEditBtn();
  afx_msg void OnDeleteBtn();
  DECLARE_MESSAGE_MAP()

 private:
  void DispList(HTREEITEM item);
  void EmptyRow();
  void EnableCommands(BOOL on);
  long CurrentEntry() const;
  void Show(long code);

  ClStatictip* m_hint = nullptr;
  ClDirTreeCtrl* m_tree = nullptr;
  ClT040Proc* m_proc = nullptr;
  ClListCtrlSub* m_list = nullptr;
  std::vector<std::unique_ptr<StT040PRINAME>> m_entries;
  CDialogSub* m_sub = nullptr;
  StPRNIMAGEINFO* m_shown = nullptr;
  HTREEITEM m_listed = nullptr;
};

class ClT040EditD : public CDialog, public CDlgSub {
 public:
  explicit ClT040EditD(CWnd* parent = nullptr);
  ~ClT040EditD() override;
  INT_PTR DoModal() override;
  // The set's record, read without pages; IDOK has written the new report
  // name and creator into it.
  void SetInfo(StPRNIMAGEINFO* info) { m_info = info; }
  void OnSettei();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  StPRNIMAGEINFO* m_info = nullptr;
  CString m_name, m_date, m_user;
  CDialogSub* m_sub = nullptr;
};
