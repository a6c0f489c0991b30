// Dialog 4128: one employee's bonus premiums overridden by hand (health,
// child support, nursing care, pension, pension fund, and the health
// breakdown), employee and employer shares. Edits the caller's record
// only on 設定; no database access.
#pragma once

#include "StR020HKNDATA.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClR020030HknD : public CDialog, public CDlgSub {
 public:
  ClR020030HknD(CWnd* parent, StR020HKNDATA* data, int status, int form);
  ~ClR020030HknD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg void OnSettei();
  afx_msg void OnCheckJigyo();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  bool Locked() const;
  void Enable(int id, bool on);
  void EnableUchiwake();
  void EnableLabels();
  void CalcTotal(int mask);
  void CalcJigyo(int mask);
  void Leave(int id);

  StR020HKNDATA* m_pData;
  CDialogSub* m_pSub = nullptr;
  int m_nCheck = 0;
  int m_nStatus;
  int m_nForm;
};
