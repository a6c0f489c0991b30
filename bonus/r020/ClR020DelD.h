// Dialog 4145: the employees outside the ledger's display range who hold
// data of the current bonus round. 開始 deletes the unlocked ones' data,
// each in its own transaction, after asking (default No); locked ones are
// kept. 0 at once when nobody is listed.
#pragma once

#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"
#include "wlib/listctrlsub.h"

class CDialogSub;
class ClR020Proc;

class ClR020DelD : public CDialog, public CDlgSub {
 public:
  ClR020DelD(CWnd* parent, ClR020Proc* proc);
  ~ClR020DelD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnKaishi();
  afx_msg void OnHelp();
  afx_msg void OnCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  long SetMessage();
  long SetListData();
  void InitList(ClListCtrlSub& list, UINT id, UINT group);
  void FocusTo(UINT id);

  CDialogSub* m_pSub = nullptr;
  ClListCtrlSub m_listDel, m_listKept;
  ClR020Proc* m_pProc;
  HGLOBAL m_hList = nullptr;
  long m_lCount = 0;
  long m_lYearCount = 0;
  long m_lSeireki = 0;
  long m_lPayYmd = 0;
  bool m_bShift = false;
};
