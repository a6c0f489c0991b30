// Dialog 4000: which employees the ledger window shows. A pay group, a
// department and, in a check list, the employees themselves; those hired
// after the bonus pay date start unchecked. On IDOK the window takes
// GetCount and GetSelectList (item records of the list's data block,
// valid until the dialog object goes).
#pragma once

#include "StR020FINDST.h"
#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CListBoxsub;

class ClR020FndD : public CDialog, public CDlgSub {
 public:
  ClR020FndD(CWnd* parent, StR020FINDST* cond, int bumonMode);
  ~ClR020FndD() override;
  INT_PTR DoModal() override;
  void SetListVariant(long v) { m_lVariant = v; }
  void SetYearCount(long yc) { m_lYearCount = yc; }
  long GetCount() const { return m_lCount; }
  void** GetSelectList() const { return m_ppSelect; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnKaishi();
  afx_msg void OnAllSelect();
  afx_msg void OnAllClear();
  afx_msg void OnHelp();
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
