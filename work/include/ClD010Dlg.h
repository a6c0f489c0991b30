// The calendar's settings dialogs. ClD010Dlg (template 23162) edits the
// shown year's weekly standard and given dates of one work group inside one
// transaction, opened before anything is written: "設定(F12)" saves the
// week, applies it to the year when asked and commits as one step; cancel
// or any failure rolls it all back. ClD010DayDlg (23163) edits one given
// date and writes nothing itself.
#pragma once

#include <vector>

#include "D010Types.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/listctrlsub.h"

class CDialogSub;
class ClD010Proc;

class ClD010Dlg : public CDialog, public CDlgSub {
 public:
  explicit ClD010Dlg(CWnd* parent = nullptr);
  ~ClD010Dlg() override;
  INT_PTR DoModal() override;

  void SetProc(ClD010Proc* proc) { m_proc = proc; }
  void SetGroup(const StD010GROUP* group);
  void SetStandards(const StD010STD* stds);
  long Year() const { return m_group.CalYM / 100; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnListKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnListDblClk(WPARAM, LPARAM);
  afx_msg void OnAdd();
  afx_msg void OnChange();
  afx_msg void OnDelete();
  afx_msg void OnSet();
  afx_msg void OnHelp();
  afx_msg void OnCancelButton();
  afx_msg void OnDestroy();

 private:
  long Load();
  long ReadDates();
  void FillControls();
  void FillList(long row, long key);
  // After a failed write: everything rolled back, the dates read again and
  // a new transaction opened, so the list shows what is stored.
  void Restart(long code);
  void Key(UINT key);

  ClListCtrlSub m_list;
  CDialogSub* m_pSub = nullptr;
  ClD010Proc* m_proc = nullptr;
  StD010WEEK m_week{};
  std::vector<StD010SPDATE> m_dates;
  StD010GROUP m_group{};
  StD010STD m_stds[15]{};
};

class ClD010DayDlg : public CDialog, public CDlgSub {
 public:
  explicit ClD010DayDlg(long mode, CWnd* parent = nullptr);  // 1 add, 2 change
  ~ClD010DayDlg() override;
  INT_PTR DoModal() override;

  void SetRecord(const StD010SPDATE* row, short year);
  void SetStandards(const StD010STD* stds) { m_stds = stds; }
  void SetProc(ClD010Proc* proc) { m_proc = proc; }
  void GetRecord(StD010SPDATE* out) const { *out = m_row; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnFocusName(WPARAM, LPARAM);
  afx_msg void OnMonthChange();
  afx_msg void OnNameFocus();
  afx_msg void OnSet();
  afx_msg void OnHelp();
  afx_msg void OnCancelButton();

 private:
  void BuildDays(long month);

  CDialogSub* m_pSub = nullptr;
  ClD010Proc* m_proc = nullptr;
  const StD010STD* m_stds = nullptr;
  short m_year = 0;
  long m_prevMonth = 0;
  long m_mode;
  StD010SPDATE m_row{};
};
