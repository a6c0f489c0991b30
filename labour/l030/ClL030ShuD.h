// Dialog 7002 雇用保険離職証明書検索: the department and the range of
// insurance-loss dates of the separation certificate's search. IDOK: the
// conditions hold the new values.
#pragma once

#include "L030Records.h"
#include "win/afxwnd.h"
#include "wlib/convymd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClL030Proc;

class ClL030ShuD : public CDialog, public CDlgSub {
 public:
  explicit ClL030ShuD(CWnd* parent = nullptr);
  ~ClL030ShuD() override;
  INT_PTR DoModal() override;

  void SetProc(ClL030Proc* proc) { m_proc = proc; }
  void SetCond(const StL030JOKENINFO& cond) { m_cond = cond; }
  const StL030JOKENINFO& GetCond() const { return m_cond; }
  void SetWestern(long western) { m_western = western; }
  void SetConvYmd(CConvYmd* ymd) { m_ymdShared = ymd; }

  void OnStart();
  // A typed date: yyyymmdd, or 0 when the text is no date.
  long ParseDate(const char* text);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDate(UINT id, long ymd);
  void LeaveDate(UINT id);

  ClL030Proc* m_proc = nullptr;
  StL030JOKENINFO m_cond{};
  long m_western = 0;
  CConvYmd* m_ymdShared = nullptr;
  char m_from[32] = {}, m_to[32] = {};
  CConvYmd m_ymd;
  CDialogSub* m_sub = nullptr;
  bool m_ready = false;
};
