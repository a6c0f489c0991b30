// Dialog 9402 明細レイアウト選択: the slip layout the distribution uses,
// one of the five form stocks or the monochrome statement, with a picture
// of each. DoModal answers the layout number (1-6) chosen with 設定(F12),
// or the layout it opened with when cancelled; the caller stores it.
#pragma once

#include "StPBPRNSTATE.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CHyperLink;
class ClStatictip;
class ClT070Proc;

class ClT070ChohyoD : public CDialog, public CDlgSub {
 public:
  ClT070ChohyoD(CWnd* parent, ClT070Proc* proc, const StPBPRNSTATE& slip, int kind);
  ~ClT070ChohyoD() override;
  INT_PTR DoModal() override;
  int GetChoice() const { return m_nChoice; }

  // The radio buttons by layout number 1-6.
  static UINT RadioOf(int layout);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSet();
  afx_msg void OnHelpBtn();
  afx_msg void OnRadio(UINT id);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadioCheck(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(UINT id);
  CDialogSub* m_pSub = nullptr;
  ClT070Proc* m_pProc;
  StPBPRNSTATE m_slip;
  int m_nKind;
  int m_nChoice = 0;
  int m_nOpened = 0;
  HBITMAP m_hPictures[6] = {};
  CHyperLink* m_pLink = nullptr;
  ClStatictip* m_pTip = nullptr;
};
