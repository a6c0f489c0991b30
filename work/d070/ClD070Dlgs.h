// The time-card screen's dialogs: search conditions, the reports'
// details, reasons and their editing, the standard import, the month
// totals typed by hand, the transfer to payroll and the cloud stamp
// import. Each edits a record of the window or works through the window's
// processing object; results as DoModal's (IDOK, IDCANCEL or a negative
// message id when the opening failed).
#pragma once

#include <memory>
#include <vector>

#include "D070Types.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CCheckListBox;
class CListCtrl;
class ClD070Proc;

// Common frame of the dialogs: the keyboard companion, Enter as Tab, Esc
// through the companion, F1 and F12 to the dialog.
class ClD070DlgBase : public CDialog, public CDlgSub {
 public:
  ClD070DlgBase(UINT id, CWnd* parent) : CDialog(id, parent), m_id(id) {}
  ~ClD070DlgBase() override;
  INT_PTR DoModal() override;

 protected:
  // Opens the companion; false after ending the dialog with the code
  // (shown when `show`).
  bool OpenSub(void* reader, bool show, UINT clickMsg = 0);
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnFuncKey(UINT key) = 0;
  long Refuse(long code, UINT focus);
  CString Text(UINT id);
  CDialogSub* m_pSub = nullptr;
  UINT m_id;
};

class ClD070FindD : public ClD070DlgBase {
 public:
  ClD070FindD(CWnd* parent, StD070FINDDATA* find) : ClD070DlgBase(23111, parent), m_find(find) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  void Start();
  long Bound(UINT id);
  StD070FINDDATA* m_find;
};

class ClD070PrnD : public ClD070DlgBase {
 public:
  ClD070PrnD(CWnd* parent, ClD070Proc* proc, StD070PRNDATA* prn);
  ~ClD070PrnD() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  void EnableByMode();
  void LeaveDate();
  long ReadDate(long* ymd);
  void Set();
  ClD070Proc* m_proc;
  StD070PRNDATA* m_prn;
  CCheckListBox* m_list = nullptr;
  std::vector<int32_t> m_numbers;
};

class ClD070EditD : public ClD070DlgBase {
 public:
  ClD070EditD(CWnd* parent, StRESNINFO* reason) : ClD070DlgBase(23145, parent), m_reason(reason) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  void Set();
  StRESNINFO* m_reason;
};

class ClD070SelD : public ClD070DlgBase {
 public:
  ClD070SelD(CWnd* parent, ClD070Proc* proc) : ClD070DlgBase(23144, parent), m_proc(proc) {}
  ~ClD070SelD() override;
  // Tests: the edit dialog's answers instead of showing it.
  void SetEditHook(INT_PTR (*hook)(StRESNINFO*)) { m_hook = hook; }
  static const char* const kTally[11];

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnFuncKey(UINT key) override;
  void OnCancel() override;

 private:
  void Refresh();
  void Buttons();
  INT_PTR Edit(StRESNINFO* r);
  void Add();
  void Modify();
  void Delete();
  void Set();
  ClD070Proc* m_proc;
  CListCtrl* m_view = nullptr;
  std::vector<StRESNINFO> m_rows;
  long m_sel = 0;
  long m_lastNo = 0;
  int m_trans = 0, m_changed = 0;
  INT_PTR (*m_hook)(StRESNINFO*) = nullptr;
};

class ClD070StandardD : public ClD070DlgBase {
 public:
  ClD070StandardD(CWnd* parent, ClD070Proc* proc) : ClD070DlgBase(23260, parent), m_proc(proc) {}
  ~ClD070StandardD() override;
  void SetGroupCount(long n) { m_groupCount = n; }
  void SetSelectBuffer(long listed, HGLOBAL block, long* count) {
    m_listed = listed, m_block = block, m_count = count;
  }
  long GetSelGroup() const { return m_group; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  long Fill();
  void TickAll(int on);
  void Import();
  ClD070Proc* m_proc;
  CCheckListBox* m_list = nullptr;
  long m_group = 0, m_groupCount = 0, m_listed = 0;
  HGLOBAL m_block = nullptr;
  long* m_count = nullptr;
};

class ClD070TotalD : public ClD070DlgBase {
 public:
  ClD070TotalD(CWnd* parent, StSKNTINFO* total, long month, long newest, ClD070Proc* proc)
      : ClD070DlgBase(23202, parent), m_total(total), m_month(month), m_newest(newest), m_proc(proc) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  void Show(UINT id);
  void Leave(UINT id);
  void EnableAll();
  void Set();
  bool InUse(UINT id) const;
  StSKNTINFO* m_total;
  StSKNTINFO m_copy{};
  long m_month, m_newest;
  ClD070Proc* m_proc;
};

class ClD070TransD : public ClD070DlgBase {
 public:
  ClD070TransD(CWnd* parent, StD070TRANSDATA* trans) : ClD070DlgBase(23164, parent), m_trans(trans) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;

 private:
  void Transfer();
  StD070TRANSDATA* m_trans;
};

class ClD070Tori : public ClD070DlgBase {
 public:
  ClD070Tori(CWnd* parent, ClD070Proc* proc, long index, long from, long to, int* login)
      : ClD070DlgBase(23368, parent), m_proc(proc), m_index(index), m_from(from), m_to(to), m_login(login) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnFuncKey(UINT key) override;
  void OnCancel() override { EndDialog(IDCANCEL); }

 private:
  void Next();
  ClD070Proc* m_proc;
  long m_index, m_from, m_to;
  int* m_login;
};
