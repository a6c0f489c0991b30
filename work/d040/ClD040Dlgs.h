// The duty schedule's search dialog (23322: the conditions of the staff
// list), time-copy dialog (23324: one employee's standards and times onto
// others, for the grid's day or the whole input period) and the reports'
// detail settings (23286: period, start hour, date and employees printed).
#pragma once

#include <vector>

#include "D040Types.h"
#include "Statictip.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD040Proc;

class ClD040FindD : public CDialog, public CDlgSub {
 public:
  ClD040FindD(CWnd* parent, StD040FINDINFO* find);
  ~ClD040FindD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Start();
  CDialogSub* m_sub = nullptr;
  StD040FINDINFO* m_find;
};

class ClD040FuncDlg : public CDialog, public CDlgSub {
 public:
  ClD040FuncDlg(CWnd* parent, ClD040Proc* proc, long count, HGLOBAL duty, long source, long ymd);
  ~ClD040FuncDlg() override;
  INT_PTR DoModal() override;
  // The destination check list (the input base's check list of 23344).
  CCheckListBox& Destinations() { return *m_dest; }
  // One destination's copy, in one transaction: 0 or a negative id.
  static long CopyTo(ClD040Proc* proc, long srcShain, long srcGroup, long dstShain, long dstGroup, long ymd,
                     int dayOnly);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long FillDestinations();
  void Start();
  ClStatictip m_hint;
  int m_dayOnly = 0;
  ClD040Proc* m_proc;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_dest = nullptr;
  long m_count;
  HGLOBAL m_duty;
  long m_index;
  long m_ymd;
};

class ClD040PrnD : public CDialog, public CDlgSub {
 public:
  // The window's search conditions and print settings; the settings change
  // only when 設定 succeeds. DoModal: IDOK, IDCANCEL, or a negative message
  // id when the set-up failed (not shown: the window shows it).
  ClD040PrnD(CWnd* parent, ClD040Proc* proc, const StD040FINDINFO* find, StD040PRNINFO* prn);
  ~ClD040PrnD() override;
  INT_PTR DoModal() override;
  CCheckListBox& Employees() { return *m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long SetUp();
  void FillPeriod(long closeDay);
  void EnableRange();
  long ReadDate(long* ymd);
  CString DateText(long ymd);
  CString Text(int id);
  void Refuse(long code, int focus);
  void Set();
  CDialogSub* m_sub = nullptr;
  ClD040Proc* m_proc;
  const StD040FINDINFO* m_find;
  StD040PRNINFO* m_prn;
  long m_shownClose;
  CCheckListBox* m_list = nullptr;
  std::vector<long> m_codes;
};
