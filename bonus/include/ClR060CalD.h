// Dialog 4110 賞与シミュレーション計算条件: the payment multiplier, the pay
// group, the department and the pay forms of a simulation, and the pay
// items added to the base amount (basic pay always among them). It edits
// the caller's conditions in place; after IDOK the caller takes the
// working item list.
#pragma once

#include <vector>

#include "StR060.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClR060Proc;
class ClStatictip;

class ClR060CalD : public CDialog, public CDlgSub {
 public:
  ClR060CalD(CWnd* parent, StR060CAL* cal, long itemCount, StR060CALITEM* items, ClR060Proc* proc);
  ~ClR060CalD() override;
  INT_PTR DoModal() override;

  long GetItemCount() const { return static_cast<long>(m_work.size()); }
  const StR060CALITEM* GetItems() const { return m_work.data(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnStart();
  afx_msg void OnHelpBtn();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnRateFocus();
  afx_msg void OnRateLeave();
  afx_msg void OnAddedFocus();
  afx_msg void OnExcludedFocus();
  afx_msg void OnAddedSel();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnPullClose(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long FillLists();
  void Move(bool toAdded);
  void SetButtons();
  void ShowRate();
  long CheckRate();

  StR060CAL* m_cal;
  long m_callerCount;
  StR060CALITEM* m_callerItems;
  ClR060Proc* m_proc;
  std::vector<StR060CALITEM> m_work;
  long m_group = 0;
  std::vector<long> m_addedPos, m_excludedPos;  // list position to working index
  ClStatictip* m_hint = nullptr;
  CDialogSub* m_sub = nullptr;
};
