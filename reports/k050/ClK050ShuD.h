// Dialog 8011 年間賃金台帳集計条件: the ledger's period (twelve months at
// most), optionally a bonus period chosen from the payments on record,
// the pay group, the department, the shown items and the employees. It
// edits a copy of the conditions; IDOK leaves the new values in it.
#pragma once

#include "K050Records.h"
#include "win/afxdlgs.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CConvYmd;
class ClStatictip;
class ClK050Proc;

class ClK050ShuD : public CDialog, public CDlgSub {
 public:
  enum : UINT { kFuncKeyMsg = 1204 };
  enum { kPayments = 160, kTips = 4 };
  explicit ClK050ShuD(CWnd* parent = nullptr);
  ~ClK050ShuD() override;
  INT_PTR DoModal() override;

  void SetProc(ClK050Proc* proc) { m_proc = proc; }
  void SetCond(const StK050SYUKEIINFO& cond) { m_cond = cond; }
  const StK050SYUKEIINFO& GetCond() const { return m_cond; }
  void SetGengou(long gengou) { m_gengou = gengou; }
  void SetConvYmd(CConvYmd* conv) { m_conv = conv; }

  // The newest year the year lists offer (read back as newest - position).
  long NewestYear() const { return m_newest; }
  void OnStart();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillPeriod(long now, long first);
  void FillBonus(long now, long first);
  void AutoBonus();
  void OnBonusSwitch();
  void EnableBonus(bool on);
  int Sel(UINT id) const;
  void Show(long id);
  void Refuse(long id, UINT focus);
  void OnHelp();

  ClK050Proc* m_proc = nullptr;
  StK050SYUKEIINFO m_cond{};
  long m_gengou = 0;
  CConvYmd* m_conv = nullptr;
  CDialogSub* m_sub = nullptr;
  ClStatictip* m_tip[kTips] = {};
  long m_newest = 0;
  bool m_ready = false;
};
