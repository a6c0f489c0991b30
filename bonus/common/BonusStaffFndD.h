// The employee search of the bonus entry windows: a pay group, a department
// and, in a check list, the round's employees themselves; those hired after
// the round's pay date start unchecked. On IDOK the window takes GetCount
// and GetSelectList (item records of the list's data block, each starting
// with the employee number, valid until the dialog object goes); cancel
// puts the conditions back. Each window names its template and controls.
#pragma once

#include <cstdint>

#include "StR020FINDST.h"
#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CListBoxsub;

class ClBonusStaffFndD : public CDialog, public CDlgSub {
 public:
  struct Ids {
    UINT dialog, bumon, group, list, start, all, none, help;
    long noneChecked;  // message of a start with nobody checked
    const char* topic;
  };
  ClBonusStaffFndD(CWnd* parent, StR020FINDST* cond, int bumonMode, const Ids& ids);
  ~ClBonusStaffFndD() override;
  INT_PTR DoModal() override;
  // 0 selects the employee procedures of a round in process, others those
  // of a processed round.
  void SetListVariant(long v) { m_lVariant = v; }
  void SetYearCount(long yc) { m_lYearCount = yc; }
  long GetCount() const { return m_lCount; }
  void** GetSelectList() const { return m_ppSelect; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnKaishi();
  void OnHelp();
  afx_msg LRESULT OnPullClose(WPARAM id, LPARAM);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void DataToView();
  long FillList();
  void DefaultChecks();
  DATE GetPayDate() const;
  long CheckData();
  long ViewToData();
  CListBoxsub* List() const;
  void CheckAll(int on);

  Ids m_ids;
  long m_lVariant = 0;
  long m_lYearCount = 0;
  StR020FINDST* m_pCond;
  CDialogSub* m_pSub = nullptr;
  void** m_ppSelect = nullptr;
  long m_lCount = 0;
  int m_nBumonReady = 0, m_nGroupReady = 0;
  int32_t m_lSavedBumon = 0, m_lSavedGroup = 0;
  int m_nBumonMode;
};
