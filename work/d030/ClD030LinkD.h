// The per-employee ledger (23074): which business-work pairs each employee
// records, in which order, and which the screen shows. Every change is
// written at once inside one transaction that 設定 commits and a cancel
// rolls back.
#pragma once

#include <vector>

#include "D030Types.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD030Proc;

class ClD030LinkD : public CDialog, public CDlgSub {
 public:
  ClD030LinkD(CWnd* parent, ClD030Proc* proc, long shownYm, long latestYm, long era,
              std::vector<StD030STAFF>* staff);
  ~ClD030LinkD() override;
  INT_PTR DoModal() override;
  int Changed() const { return m_changed; }
  // 0x01 added, 0x02 removed, 0x08 order changed, 0x10 display checks
  // written, 0x40 an employee left without pairs.
  int Mask() const { return m_mask; }
  CCheckListBox* Ledger() const { return m_ledger; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row {
    StD030LINK link;
    short pending;  // 0 none, 1 update, 2 insert
  };
  long Fill();
  long LoadLedger();
  void FillLedger(int select);
  long WritePending();
  long WriteChecks();
  void SetButtons();
  void Block(int row, int* head, int* last) const;
  void Add();
  void Remove();
  void Move(bool up);
  void ChangeEmployee();
  void Confirm();
  void Cancel();
  void Log(long event, long kind, const StD030LINK& l);
  StD030STAFF* Current();

  ClD030Proc* m_proc;
  long m_shownYm, m_latestYm;
  std::vector<StD030STAFF>* m_caller;
  std::vector<StD030STAFF> m_staff;
  std::vector<StD030MASTER> m_business, m_works;
  std::vector<Row> m_rows;
  int m_current = 0;  // index into m_staff
  int m_dirty = 0, m_inTrans = 0, m_changed = 0, m_mask = 0;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_ledger = nullptr;
};
