// The plan-and-result dialogs: the search (23039: which employees the
// window shows), the business and work master list (23066) with its name
// entry (23050).
#pragma once

#include <vector>

#include "D030Types.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD030Proc;

class ClD030FindD : public CDialog, public CDlgSub {
 public:
  ClD030FindD(CWnd* parent, ClD030Proc* proc, StD030FINDCOND* find, long ym);
  ~ClD030FindD() override;
  INT_PTR DoModal() override;
  // 1 once new conditions were accepted.
  int Changed() const { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Start();
  ClD030Proc* m_proc;
  StD030FINDCOND* m_find;
  long m_ym;
  CDialogSub* m_sub = nullptr;
  int m_changed = 0;
};

// The name entered in ClD030EditD.
struct StD030NAMEEDIT {
  int32_t Kind;  // 3 business, 4 work
  int32_t Mode;  // 1 new, 2 name change
  char Name[65];
  int32_t MaxLength;
};

class ClD030EditD : public CDialog, public CDlgSub {
 public:
  ClD030EditD(CWnd* parent, StD030NAMEEDIT* rec);
  ~ClD030EditD() override;
  INT_PTR DoModal() override;
  // 1 when the name entered differs from the one given.
  int Changed() const { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Set();
  int m_changed = 0;
  CDialogSub* m_sub = nullptr;
  StD030NAMEEDIT* m_rec;
  char m_given[65] = {};
};

// Businesses (kind 1) or works (kind 2): every change is written at once
// inside one transaction that 設定 commits and a cancel rolls back.
class ClD030SelD : public CDialog, public CDlgSub {
 public:
  ClD030SelD(CWnd* parent, ClD030Proc* proc, short kind, long shownYm, long latestYm, long era);
  ~ClD030SelD() override;
  INT_PTR DoModal() override;
  int Result() const { return m_result; }
  // 0x01 added, 0x02 deleted, 0x04 renamed, 0x08 swapped, 0x10 display
  // flags written, 0x20 renamed while the latest month is shown.
  int Mask() const { return m_mask; }
  const std::vector<StD030MASTER>& Rows() const { return m_rows; }
  CCheckListBox* List() const { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long Load();
  void Fill(int select);
  void SetButtons();
  long Write(int mode, const StD030MASTER& rec);
  long WriteFlags();
  void Show(long own, long code);
  void Log(long event, long kind, const char* name);
  void New();
  void Rename();
  void Delete();
  void Move(int step);
  void Set();
  void Cancel();
  const char* Help() const;

  int m_result = 0, m_mask = 0;
  CDialogSub* m_sub = nullptr;
  ClD030Proc* m_proc;
  CCheckListBox* m_list = nullptr;
  short m_kind;
  int m_inTrans = 0, m_modified = 0;
  long m_lastId = 0;
  std::vector<StD030MASTER> m_rows;
  long m_shownYm, m_latestYm;
};

// The ledger copy: chosen ledger rows of one employee onto any number of
// others in one transaction, no pair twice, no target beyond 80 rows,
// each copied row next to the target's rows of its business.
class ClD030CopyD : public CDialog, public CDlgSub {
 public:
  ClD030CopyD(CWnd* parent, ClD030Proc* proc, std::vector<StD030STAFF>* staff);
  ~ClD030CopyD() override;
  INT_PTR DoModal() override;
  // 1 after a successful copy: the window prepares the month again.
  int Changed() const { return m_changed; }
  CCheckListBox* SourceRows() const { return m_sourceBox; }
  CCheckListBox* Targets() const { return m_targetBox; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Build(bool combo);
  void Start();
  long CopyTo(StD030STAFF& target);
  long CopyRow(StD030STAFF& target, size_t row, int32_t* counter);
  void Close();

  ClD030Proc* m_proc;
  std::vector<StD030STAFF>* m_caller;
  std::vector<StD030STAFF> m_work;
  std::vector<size_t> m_sources, m_targets;  // indices into m_work
  std::vector<StD030MASTER> m_business, m_works;
  std::vector<StD030LINK> m_srcLinks;
  long m_source = -1;
  std::vector<char> m_copied;
  int m_over = 0, m_changed = 0;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_sourceBox = nullptr;
  CCheckListBox* m_targetBox = nullptr;
};
