// Dialog 9104 登録料額表示: the statutory rate tables the management
// database holds (one entry each) and the start dates of the selected
// table's versions. It changes nothing but bringing the catalogue up to
// date. The main program runs it modally.
#pragma once

#include <vector>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClT110Dlg : public CDialog, public CDlgSub {
 public:
  explicit ClT110Dlg(CWnd* parent = nullptr);
  ~ClT110Dlg() override;
  INT_PTR DoModal() override;
  // The table number of each list entry, in list order.
  const std::vector<int>& TableNumbers() const { return m_numbers; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSelchangeTable();
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long SetTableList();
  CDialogSub* m_sub = nullptr;
  HGLOBAL m_block = nullptr;
  long m_count = 0;
  std::vector<int> m_numbers;
};
