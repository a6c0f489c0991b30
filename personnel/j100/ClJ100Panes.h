// The two panes of the work-group window: the group list and the
// work-standard form with its three pages (time settings, rounding,
// aggregation). The pages edit the window's row blocks in place.
#pragma once

#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/afxwnd.h"

class ClJ100Wnd;

class ClJ100List : public CListView {
  DECLARE_DYNCREATE(ClJ100List)
 public:
  ClJ100List() = default;
  void SetData(ClJ100Wnd* owner, HGLOBAL groups, long count);
  void ClearSelection() { m_sel = -1; }
  long Select(long pos);
  long GetSelPosition() const { return m_sel; }
  long GetSelGroupNo() const { return m_selGroup; }
  long GetCount() const { return m_count; }
  void OnInitialUpdate() override;
  // A row chosen by the user (click, keys): asks the window first.
  void UserSelect(long row);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Refused(long reply);
  ClJ100Wnd* m_owner = nullptr;
  HGLOBAL m_groups = nullptr;
  long m_count = 0, m_sel = -1, m_selGroup = 0;
  bool m_filling = false;
};

// A page of the form: a child dialog over the window's blocks.
class ClJ100Page : public CDialog {
 public:
  explicit ClJ100Page(UINT id) : CDialog(id) {}
  void SetPos(long pos) { m_pos = pos; }
  virtual void Load() = 0;
  virtual void CommitAll() {}

 public:
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  void Fill(int id, const char* const* texts, int n, int sel);
  void Enable(int id, bool on);
  long m_pos = 0;

 public:
  HGLOBAL* m_std = nullptr;   // the window's standards block
  HGLOBAL* m_rows = nullptr;  // its rows of this page's kind
};

class ClJ100Time : public ClJ100Page {
 public:
  ClJ100Time();
  void Load() override;
  void CommitAll() override;

 protected:
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;

 private:
  void LoadUnits(bool work, bool brk);
  void LeaveTime(int id);
  void LeaveUnitValue(int id);
  void ChangeUnit(bool work);
  void Show(int id, long value);
};

class ClJ100Hasuu : public ClJ100Page {
 public:
  ClJ100Hasuu();
  void Load() override;

 protected:
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;

 private:
  void ChangeFirst(int row);
  void ChangeSecond(int row);
};

class ClJ100Syukei : public ClJ100Page {
 public:
  ClJ100Syukei();
  void Load() override;

 protected:
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};

class ClJ100Form : public CFormView {
  DECLARE_DYNCREATE(ClJ100Form)
 public:
  ClJ100Form();
  ~ClJ100Form() override;
  void SetOwner(ClJ100Wnd* owner, HGLOBAL groups, long count, long pos);
  int SetBlocks(HGLOBAL* stds, HGLOBAL* times, HGLOBAL* fracs, HGLOBAL* sums);
  void SetKijun(long pos, long* focusFlag);
  long GetKijun() const { return m_pos; }
  void SelectPage(int page);
  int GetPage() const { return m_page; }
  void CommitEdit();
  void OnInitialUpdate() override;
  ClJ100Page* Page(int i) const { return m_pages[i]; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void PlacePages();
  ClJ100Wnd* m_owner = nullptr;
  HGLOBAL m_groups = nullptr;
  long m_count = 0, m_group = 0, m_pos = 0;
  int m_page = 0;
  HGLOBAL* m_blocks[4] = {};
  long* m_focusFlag = nullptr;
  ClJ100Page* m_pages[3] = {};
  CTabCtrl m_tab;
  bool m_made = false;
};

// Time text of a value ("H:MM"), empty for -1 (or for 0 when zeroEmpty).
CString J100TimeText(long value, bool zeroEmpty = false);
