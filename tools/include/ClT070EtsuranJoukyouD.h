// Dialog 9395 閲覧状況確認, opened from the processing choice: per employee
// whether the authentication mail, or the documents delivered for a
// kind and period, have been read. It changes nothing on the service;
// closing it puts the processing object's pay group back.
#pragma once

#include <vector>

#include "ClT070Proc.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClTGrid;

class ClT070EtsuranJoukyouD : public CDialog, public CDlgSub {
 public:
  ClT070EtsuranJoukyouD(ClT070Proc* proc, int kind, long companyId, CWnd* parent);
  ~ClT070EtsuranJoukyouD() override;
  INT_PTR DoModal() override;
  ClTGrid& Grid() { return *m_pGrid; }
  long GetShownRows() const { return m_lRows; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnAuthView();
  afx_msg void OnMailView();
  afx_msg void OnType();
  afx_msg void OnPeriod();
  afx_msg void OnGroup();
  afx_msg void OnShowRead();
  DECLARE_MESSAGE_MAP()

 private:
  long FillGroups(long ym);
  long FillPeriods();
  void SetTypeLabel();
  void Load();
  void Fill();
  bool AuthView() const;
  CDialogSub* m_pSub = nullptr;
  ClTGrid* m_pGrid = nullptr;
  ClT070Proc* m_pProc;
  int m_nKind, m_nType;
  long m_lCompanyId;
  long m_lSavedGroup = 0;
  long m_lGroupYm = 0;
  std::vector<StT070STAFFAUTHENEDEMAIL> m_auth;
  long m_lAuthRead = 0;
  std::vector<StT070STAFFDSHS> m_read;
  long m_lReadCount = 0;
  long m_lRows = 0;
};
