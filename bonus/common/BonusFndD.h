// The search dialog that the bonus transfer and denomination screens share:
// a bonus round (newest first, with its pay date) and the pay groups to
// list, ticked in a check list. Each screen gives its dialog and control
// ids and turns the result into its own condition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CListBoxsub;

#pragma pack(push, 1)
struct __attribute__((packed)) StBonusGROUP {
  int32_t ID;
  char Name[31];
  int32_t Checked;
};
#pragma pack(pop)

// The round and groups the dialog edits.
struct StBonusFndCond {
  long YearCount = 0;  // year * 100 + round
  long GroupCount = 0;
  long GroupID[99] = {};
  long UnselectedCount = 0;  // unticked groups met before the 99th ticked one
};

// The round's pay date (yyyymmdd; 18991230 for the zero date) and name;
// round numbers outside 1 to 5 leave the name. 0 or the read's result.
long BonusRoundInfo(long yearCount, long* payDate, char* name, size_t nameSize);

// Ids of one screen's dialog.
struct StBonusFndIds {
  UINT dialog, round, payDate, list, start;
  const char* help;
};

class ClBonusFndD : public CDialog, public CDlgSub {
 public:
  ClBonusFndD(CWnd* parent, const StBonusFndIds& ids, StBonusFndCond* cond);
  ~ClBonusFndD() override;
  INT_PTR DoModal() override;
  // The condition of ticked groups in list order (at most 99 ids).
  static void FillCond(const std::vector<StBonusGROUP>& groups, long yearCount, StBonusFndCond* cond);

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

  StBonusFndIds m_ids;
  StBonusFndCond* m_cond;
  CDialogSub* m_sub = nullptr;
  CListBoxsub* m_list = nullptr;
  std::vector<StBonusGROUP> m_groups;
  long m_era = 0;
};
