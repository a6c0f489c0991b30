// The bonus settings (function 4010): dialog 4061 lists the company's bonus
// rounds, newest first, and creates the next round (F12), makes a listed
// round the current one (F5 or a double click) and deletes the newest (F4).
#pragma once

#include <memory>

#include "Statictip.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/listctrlsub.h"

class CDialogSub;
class ClR010Proc;
struct StR010LISTDATA;
struct StR010AFTER;

class ClR010Dlg : public CDialog, public CDlgSub {
 public:
  explicit ClR010Dlg(CWnd* parent);
  ~ClR010Dlg() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnListDblClk(WPARAM, LPARAM);
  afx_msg void OnCreate();
  afx_msg void OnChoose();
  afx_msg void OnDelete();
  afx_msg void OnClose();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  long Redraw();
  long Header();
  void AfterCommit(const StR010LISTDATA& round, bool create, const StR010AFTER& after);
  void Log(long event, long kind, const StR010LISTDATA& round, bool withDate);
  long Selected() const;

  ClStatictip m_tip;
  ClListCtrlSub m_list;
  CDialogSub* m_pSub = nullptr;
  std::unique_ptr<ClR010Proc> m_proc;
  long m_lGengo = 0, m_lTotalReturns = 0, m_lHasu = 0;
  StBCNTINFO m_bcnt{};
  long m_lLatestYM = 0, m_lIntroYM = 0;
};
