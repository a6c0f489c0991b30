// Dialog 9428 予約の一覧: the linked company's reservations with their
// result, the details of one, and the cancellation of one not yet due.
// DoModal ends with IDCANCEL, or a negative id when it cannot start.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClT070Proc;
class ClTGrid;
struct StRESERVATIONLIST;

class ClT070YoyakuichiranDlg : public CDialog, public CDlgSub {
 public:
  ClT070YoyakuichiranDlg(CWnd* parent, ClT070Proc* proc, long companyId);
  ~ClT070YoyakuichiranDlg() override;
  INT_PTR DoModal() override;
  int IsChanged() const { return m_nChanged; }
  long GetListCount() const { return m_lCount; }
  ClTGrid& Grid() { return *m_pGrid; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnFilter();
  afx_msg void OnDetail();
  afx_msg void OnCancelReservation();
  afx_msg void OnClose2();
  afx_msg void OnHelpBtn();
  DECLARE_MESSAGE_MAP()

 private:
  void Load();
  void SetCancelButton(long row);
  CString PeriodText(int kind, long value) const;
  CDialogSub* m_pSub = nullptr;
  ClTGrid* m_pGrid = nullptr;
  ClT070Proc* m_pProc;
  long m_lCompanyId;
  long m_lEra = 0;
  int m_nFilter = -2;
  long m_lCount = 0;
  StRESERVATIONLIST* m_pList = nullptr;
  int m_nChanged = 0;
};
