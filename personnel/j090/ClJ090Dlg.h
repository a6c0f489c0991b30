// The employee analysis tables' dialogs: the conditions of a table (22274)
// and the employees to print (22298). Each writes the caller's record on
// OK only.
#pragma once

#include <vector>

#include "J090Records.h"
#include "Statictip.h"
#include "win/afxwnd.h"
#include "wlib/convymd.h"

class CDialogSub;
class CCheckListBox;
class ClJ090Proc;

class ClJ090Dlg : public CDialog {
 public:
  ClJ090Dlg(CWnd* parent, StJ090COND* cond);
  ~ClJ090Dlg() override;
  // The period of a unit from the boxes (yyyymm each): 0 or -30500.
  long GetPeriod(long unit, long* from, long* to);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnStart(); }
  void OnCancel() override;

 private:
  void OnStart();
  void OnCtrlChange();
  void ShowRange(long from, long to, bool months);
  void NormalizeYear(int yearBox, int monthBox, bool start, int clearBox);
  long Box(int id);
  CDialogSub* m_sub = nullptr;
  StJ090COND* m_cond;
  int32_t m_yearFrom, m_yearTo, m_monthFrom, m_monthTo;
  long m_unit;
  ClStatictip m_tip[3];
  CConvYmd m_ymd;
};

class ClJ090PrnD : public CDialog {
 public:
  ClJ090PrnD(CWnd* parent, StJ090PRNSEL* sel, const StJ090COND& cond, ClJ090Proc* proc);
  ~ClJ090PrnD() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSetting(); }

 private:
  void OnSetting();
  void OnCtrlChange();
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;
  StJ090PRNSEL* m_sel;
  StJ090COND m_cond;
  ClJ090Proc* m_proc;
  std::vector<long> m_lineEmployee;  // employee index of each list line
};
