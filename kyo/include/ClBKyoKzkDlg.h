// The family composition dialog (template 10079) of the older dependants
// dialogs: every family member in one list, added, changed and deleted in
// the member dialog, in the caller's block at once; OK recounts the
// employee's dependant columns when the user agrees. The caller writes the
// block back (ClBkyoKzkProc::UpdateFuyoData) and stores the employee.
#pragma once

#include "win/afxwnd.h"
#include "wlib/listctrlsub.h"

struct StSHEDINFO;

class ClBKyoKzkDlg : public CDialog {
 public:
  // block, count: the caller's block handle and its capacity in records,
  // changed when the block grows. checkMode 0 checks ages against the pay
  // group's latest pay day, 1 against checkYear.
  ClBKyoKzkDlg(StSHEDINFO* shain, void** block, long* count, long checkMode, long checkYear, CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FillList();
  long IndexOfRow(long row);
  void OnAdd();
  void OnUpdate();
  void OnDelete();
  void OnSettle();
  void Select(long row);

  StSHEDINFO* m_shain;
  void** m_block;
  long* m_count;
  long m_checkMode, m_checkYear;
  long m_era = 0;
  bool m_changed = false, m_spouse = false, m_dead = false;
  long m_rows = 0, m_spouseIdx = -1;
  int m_excludeDead = 1;
  ClListCtrlSub m_list;
};
