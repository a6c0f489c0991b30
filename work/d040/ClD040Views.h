// The duty schedule's three panes and its combo box: the header (function
// bar, title bar, month buttons, the employee's texts, the duty buttons and
// the display order), the owner-drawn employee list and the quarter-hour
// grid. They turn what the user does into messages to the window and read
// no data themselves.
#pragma once

#include "ClTGrid.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/afxview.h"

// The window creates these panes through its splitters, gives each one its owner, and then pushes
// texts, colours and states in through setters; choices made in them go back as messages. In the
// grid, column 0 holds the date, column 1 the standard's name and columns 2 to 97 the quarter
// hours. The window asks the grid for its marked range and current cell before it changes a duty
// row, so rows and columns here must keep matching the order of the loaded days and cells.
class ClD040Proc;
class ClD040Wnd;
class ClFunctionBar;
class ClTitleBarEx;
struct StSSTDINFO;

// Combo boxes of the duty schedule: the mouse wheel changes nothing.
class ClD040ComboBox : public CComboBox {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ClD040HeaderView : public CFormView {
  DECLARE_DYNCREATE(ClD040HeaderView)
 public:
  ClD040HeaderView();
  ~ClD040HeaderView() override;
  // The window calls this before OnInitialUpdate, so both pointers are set when the pane starts
  // up. They are borrowed: the window deletes the proc in its own destructor.
  void SetOwnerWnd(ClD040Wnd* owner, ClD040Proc* proc);
  void SetMonthText(const char* text);
  void SetStaffTexts(const char* code, const char* name, const char* bumon, const char* group);
  void EnableDutyButtons(BOOL on);
  // set is 1 for the set button and 0 for the clear button. The window asks this before it changes
  // cells, so the Alt shortcuts obey the same greying as the buttons.
  BOOL DutyButtonEnabled(int set) const;
  ClFunctionBar* Bar() const { return m_bar; }
  ClD040ComboBox& Order() { return m_order; }
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void FunctionKey(UINT key);

  CButton m_clear, m_set, m_next, m_prev;
  ClD040ComboBox m_order;
  ClD040Wnd* m_owner = nullptr;
  ClD040Proc* m_proc = nullptr;
  ClFunctionBar* m_bar = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CFont* m_font = nullptr;
  int m_lastOrder = 0;
  char m_titleText[256] = {};
  int m_showTitle = 0;
  int m_ready = 0;
};

class ClD040List : public CListView {
  DECLARE_DYNCREATE(ClD040List)
 public:
  ClD040List();
  ~ClD040List() override;
  // A result other than 0 is an error code and stops the creation of the window.
  long InitList(ClD040Wnd* owner, ClD040Proc* proc);
  void SetStaffData(ClD040Wnd* owner, ClD040Proc* proc, long count);
  // -1 stands for no current employee. The window calls this after each SetStaffData, since an old
  // index could point at someone else in the new list.
  void ResetSelection() { m_current = -1; }
  void SelectItem(long index);
  long Current() const { return m_current; }
  void OnInitialUpdate() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyPending();
  ClD040Wnd* m_owner = nullptr;
  ClD040Proc* m_proc = nullptr;
  HIMAGELIST m_images = nullptr;
  long m_count = 0;
  CFont m_font;
  int m_columns = 0;
  long m_current = -1;
  int m_pending = 0;
  int m_filling = 0;
  CPen m_pen;
  CBrush m_brush[2];
};

class ClD040Grid : public CFormView {
  DECLARE_DYNCREATE(ClD040Grid)
 public:
  // kOff and kOn are the plain states. After a set, marked cells that are on take kSet; after a
  // clear, marked cells that are off take kCleared. The two cursor states serve marked cells with
  // the opposite value.
  enum State { kOff = 0, kOffCursor = 1, kOn = 2, kOnCursor = 3, kSet = 4, kCleared = 5 };
  ClD040Grid();
  ~ClD040Grid() override;
  void InitGrid(ClD040Wnd* owner);
  void ClearDayTexts(long rows);
  void SetDayCount(long rows);
  void SetHourCaptions(long hour);
  void SetCellText(long part, long row, long col, const char* text);
  void SetCellColor(long row, long col, COLORREF colour);
  void SetStateColors();
  void SetCellState(long state, long row, long col);
  // Both results are grid columns and the range includes its last column. A negative first means
  // that nothing is marked in the row.
  void GetRowSelection(long row, long* first, long* last);
  long GetCellState(long row, long col);
  long GetCurrentRow();
  long GetCurrentCol();
  void SetCurrentCell(long row, long col, BOOL keepTop);
  void RefreshCell(long row, long col);
  void SetStandardList(const StSSTDINFO* standards, long count);
  void ShowStandardCombo(long row);
  void HideStandardCombo();
  std::string GetCellText(long row, long col);
  // The current time cell in its highlighted (on) or plain form.
  void Highlight(bool on);
  ClTGrid& Control() { return m_grid; }
  static COLORREF StateColor(long state);
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCellChanged(long row, long col);
  void OnCellClicked(long row, long col);
  void OnScrolled(long oldTop, long newTop);

  ClD040Wnd* m_owner = nullptr;
  const StSSTDINFO* m_standards = nullptr;
  long m_standardCount = 0;
  ClTGrid m_grid;
  long m_row = -1, m_col = -1;
  CFont* m_font = nullptr;
  ClD040ComboBox m_combo;
  int m_comboSel = 0;
  long m_days = 0;
  int m_leftDown = 0;
  int m_ready = 0;
};
