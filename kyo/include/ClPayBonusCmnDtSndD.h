// Dialog 10445 "詳細設定【<layout>】": the output options of pay or bonus
// payslips produced as data for distribution. The options live in the
// print kind's PRIFT row: read on every opening, written by "設定(F12)".
#pragma once

#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClPayBonusCmnDtSndD : public CDialog, public CDlgSub {
 public:
  // The layout titles (0 none, 1 KF210 ... 6 the A4 list), "%s" the kind.
  static const char* const l_sTitle[7];
  static const char* const l_sSize[3];

  ClPayBonusCmnDtSndD(CWnd* parent, unsigned long payYM, int payBonus);
  ~ClPayBonusCmnDtSndD() override;
  INT_PTR DoModal() override;

  // Set by the caller before DoModal.
  double m_dPayDate = 0;  // the default payment date
  short m_nSeireki = 0;   // 1 western dates, 0 era dates
  int m_nLayout = 1;      // 1-6

  // The options as last loaded or saved.
  const StPBPRNSTATE& State() const { return m_State; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  void OnPayBonusCmnDtSnddOk();
  void OnHelp();
  void OnZero();
  void OnHasu();
  void OnSikyuYMD();
  void OnPayBonusCmnDtSnddZengetsuSuru();
  void OnLeaveDate();
  void OnEditFocus();
  DECLARE_MESSAGE_MAP()

 private:
  long GetSaveData();
  void GetSetMeisaiTitle(int mode);
  long GetCurrentBonusName(CString& text);
  void SetZengetsuTitle(CString& out, unsigned long ym, short western, int previous);
  void DataToView();
  void ViewToData();
  long CheckData();
  int YMDCheck(const CString& text, long* ymd);
  long SavePrifInfo();
  bool GroupB() const { return m_nLayout >= 3 && m_nLayout <= 5; }
  void Enable(UINT id, bool on);
  void Show(UINT id, bool on);
  bool Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

  unsigned long m_ulPayYM;
  int m_nPayBonus;
  CDialogSub* m_pSub = nullptr;
  int m_nZengetsu = 1;  // the previous-month off flag last applied
  StPBPRNSTATE m_State;
  StPRIFINFO m_Prif{};
};
