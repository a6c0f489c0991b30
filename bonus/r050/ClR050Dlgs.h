// The cash denomination table's dialogs: 4225 賞与金種表検索 (round and pay
// groups), 4038 賞与金種表金種 (denominations in use) and 4040 詳細設定 (pay
// date printed, date to print, a page per large department).
#pragma once

#include <cstdint>

#include "ClR050Access.h"
#include "ClR050Proc.h"
#include "common/BonusFndD.h"

class CDialogSub;

class ClR050FndD : public ClBonusFndD {
 public:
  ClR050FndD(CWnd* parent, StR050COND* cond);
  INT_PTR DoModal() override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  StR050COND* m_r050;
  StBonusFndCond m_edit;
};

class ClR050KinD : public CDialog, public CDlgSub {
 public:
  ClR050KinD(CWnd* parent, int32_t* kinds);
  ~ClR050KinD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSet();
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CDialogSub* m_sub = nullptr;
  int32_t* m_kinds;
};

// The dates a printed pay date may take: from the pay date back over the
// six months before its month, forward over its month and the five after
// (February counted as 28 days). False when a bound cannot be computed.
bool R050DateRange(long payDate, long* lower, long* upper);

class ClR050PrnD : public CDialog, public CDlgSub {
 public:
  ClR050PrnD(CWnd* parent, StR050PRN* prn, long era, long order, long payDate);
  ~ClR050PrnD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSet();
  afx_msg void OnHelpBtn();
  afx_msg void OnDateOn();
  afx_msg void OnDateFocus();
  afx_msg void OnDateLeave();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // yyyymmdd of the typed text, 0 when it is no date.
  long ParseDate(const char* text);
  void ShowDate(long date);

  CDialogSub* m_sub = nullptr;
  StR050PRN* m_prn;
  long m_era, m_order, m_payDate;
};
