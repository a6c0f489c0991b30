// The time-recorder import (function 14060): dialog 23195, where the user
// picks the recorder format and its exported file; "次へ(F12)" turns the
// file into the work file and the matching lists and opens the
// confirmation dialog, which runs the import.
#pragma once

#include <memory>
#include <string>

#include "D060Types.h"
#include "Statictip.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD060Proc;
class ClD060ProcSub;

class ClD060Dlg : public CDialog, public CDlgSub {
 public:
  explicit ClD060Dlg(CWnd* parent);
  ~ClD060Dlg() override;
  INT_PTR DoModal() override;

  // The work file of this opening: a unique name in the user's temporary
  // folder (set on the first "次へ(F12)").
  const std::string& WorkPath() const { return m_work; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg void OnBrowse();
  afx_msg void OnNext();
  afx_msg void OnHelp();
  afx_msg void OnSourceFocus();
  afx_msg void OnSourceLeave();
  afx_msg void OnCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  long Fail(long id, UINT focus);
  ClStatictip m_tips[2];
  CDialogSub* m_pSub = nullptr;
  std::unique_ptr<ClD060Proc> m_proc;
  std::unique_ptr<ClD060ProcSub> m_parser;
  bool m_savedPath = false, m_savedFormat = false;
  std::string m_work;
  d060::CodeList m_codes;
  d060::PairList m_pairs;
  d060::ShainList m_shain;
};
