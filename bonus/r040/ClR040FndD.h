// Dialog 4217 賞与銀行振込検索: the bonus round and the pay groups of the
// bonus bank-transfer screen, written back into the caller's condition.
#pragma once

#include <vector>

#include "StR040COND.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CListBoxsub;

#pragma pack(push, 1)
struct StR040GROUP {
  int32_t ID;
  char Name[31];
  int32_t Checked;
};
#pragma pack(pop)

// The round's pay date (yyyymmdd; 18991230 for the zero date) and name;
// round numbers outside 1 to 5 leave the name. 0 or the read's result.
long R040BonusInfo(long yearCount, long* payDate, char* name, size_t nameSize);

class ClR040FndD : public CDialog, public CDlgSub {
 public:
  ClR040FndD(CWnd* parent, StR040COND* cond);
  ~ClR040FndD() override;
  INT_PTR DoModal() override;
  // The condition of checked groups in list order (at most 99 ids).
  static void FillCond(const std::vector<StR040GROUP>& groups, long yearCount, StR040COND* cond);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnStart();
  afx_msg void OnAll();
  afx_msg void OnNone();
  afx_msg void OnHelpBtn();
  afx_msg void OnRoundChange();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long LoadData();
  void ShowPayDate();
  void CheckAll(int on);

  StR040COND* m_cond;
  CDialogSub* m_sub = nullptr;
  CListBoxsub* m_list = nullptr;
  std::vector<StR040GROUP> m_groups;
  long m_era = 0;
};
