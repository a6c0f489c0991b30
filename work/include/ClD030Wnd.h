// The plan-and-result screen (14030): a screen of the frame's base with
// the month's employees on the left and, for the chosen one, a row per
// business and work of the employee's display order with the planned and
// actual hours of each day of a week or the whole month. Times are typed
// into the cells, held to 24 hours a day and saved row by row when the
// cursor leaves the row. The main program constructs it and calls Create.
#pragma once

#include <frame/ScreenWnd.h>

#include "D030Types.h"
#include "win/afxwnd.h"

class ClTitleBarEx;
class ClD030Proc;
class ClD030Excel;
class CInterMtrx;
class CStaticDisp;
class CRetCombo;
class CEditTime;
class ClButtonSub;
class ClSubTabCtrl;
class CStatic;
class CFont;

class ClD030Wnd : public ClScreenWnd {
 public:
  ClD030Wnd();
  ~ClD030Wnd() override;
  // Non-zero when the window exists; on failure it has deleted itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);
  virtual long OnBtnClicked(UINT id, long unused);

  // The storing rule of a typed value over a cell's stored one (-1 empty):
  // true when the cell changes, with its new value.
  static bool StoreRule(long stored, long entered, int32_t* cell);
  // Sums of the work rows' entered values per day (element 31 the month);
  // business rows count nowhere.
  static void DayTotals(const StD030ROW* rows, long count, int32_t plan[32], int32_t result[32]);
  // True when no day's plan or result total passes 24:00.
  static bool Within24(const int32_t plan[32], const int32_t result[32]);

  // What tests read.
  ClD030Proc* Proc() const { return m_proc; }
  const StD030PERIOD& Period() const { return m_period; }
  const StD030FINDCOND& Find() const { return m_find; }
  StD030PRNSTATE& PrnState() { return m_prn; }
  long ShownMonth() const { return m_current; }
  long LatestMonth() const { return m_latest; }
  int CursorColumn() const { return m_col; }
  int CursorLine() const { return m_line; }
  int FirstDayColumn() const { return m_firstCol; }
  int LastDayColumn() const { return m_lastCol; }
  int Focus() const { return m_focus; }
  const int32_t* PlanTotals() const { return m_planTotal; }
  const int32_t* ResultTotals() const { return m_resultTotal; }
  CInterMtrx* StaffGrid() const { return m_staffGrid; }
  CInterMtrx* PlanGrid() const { return m_planGrid; }
  ClFunctionBar* Bar() const { return GetFunctionBar(); }
  ClSubTabCtrl* Tabs() const { return m_tabs; }
  CEditTime* Edit() const { return m_edit; }
  void OnFunctionKey(UINT key) override;
  void OnFuncBarSubMenu(long id) override { OnMenuCommand(static_cast<UINT>(id)); }
  // Changes of other screens do not concern it: its rows are saved as
  // they are left and read again with each employee.
  bool ChangeConcerns(const uint32_t*) const override { return false; }

  // The print manager's messages: the kind's rules and format, the page
  // count of the tally, the pages, the reopened dialog and the detail
  // settings.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override;
  // What the ledger dialogs changed, applied to the window: the masters'
  // mask of ClD030SelD and the ledgers' mask of ClD030LinkD.
  void ApplyMasterMask(int mask);
  void ApplyLedgerMask(int mask);
  // The cell's day (1-based) at a column of the view, 0 outside the days.
  int DayOfColumn(int column) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  // ClD030Wnd.cpp: creation, layout, months, weeks, views and commands.
  int OnCreateWindow(LPCREATESTRUCT cs);
  int CreateCtrl();
  void Layout();
  void Paint();
  void PaintDisplays(CDC* dc);
  void PaintWeekdayLine(CDC* dc);
  void SetTitle();
  void SetKeyStates();
  void FillTabs();
  void MoveMonth(bool next);
  long PrepareMonth();
  long PrepareOrder(long ym);
  long ReloadStaff();
  // With no employee to show, why: no ledger, or a month not yet prepared.
  void SayWhyNoneIsShown();
  void ChangeWeek(int week);
  bool WeekNotify(const NMHDR* h);
  void OnComboChosen(UINT id);
  void OnComboKey(UINT id, long key);
  void ResetCombo(UINT id);
  void OnShowAll();
  bool CloseChecks();
  void DispMtrxMenu(const POINT* pt);
  void FuncSubMenu(short key);
  void OnMenuCommand(UINT id);
  void OnSearch();
  void OnSheets(UINT id);
  void Print();
  void Err(long code);

  // ClD030WndGrid.cpp: the grids, the cursor, the edit and the saving.
  long SetUpGrids(bool staffToo = true);
  void MakeHeaders();
  void ComputeCursorColumns();
  long LoadRows(long n);
  void Refresh();
  void RebuildPlan(long row);
  void StaffRowData(long row);
  void PlanRowData(long row);
  void PaintTotals(CDC* dc);
  void OnStaffKey(UINT key);
  void OnPlanKey(UINT key);
  void OnStaffChange(long previous);
  void OnRowChange(long previous);
  void OnPlanClick(WPARAM wParam);
  void ScrollIntoView();
  void OpenEdit();
  void CloseEdit();
  void StoreEntry();
  long SaveRow(long shainId, long row);
  long SaveCurrent();
  long LazyRows(long shainId, long row, bool* inserted);
  bool Check24(bool silent);
  long SelectedShain() const;
  int VisibleColumn(int column) const;
  // The int32 cell under the cursor in its packed row (copy in and out);
  // null off the days.
  void* CursorCell();
  void Recount();

  ClD030Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_staffGrid = nullptr;
  CInterMtrx* m_planGrid = nullptr;
  ClSubTabCtrl* m_tabs = nullptr;
  CRetCombo* m_modeCombo = nullptr;
  CRetCombo* m_orderCombo = nullptr;
  CStatic* m_modeLabel = nullptr;
  CStatic* m_orderLabel = nullptr;
  ClButtonSub* m_prev = nullptr;
  ClButtonSub* m_next = nullptr;
  ClButtonSub* m_showAll = nullptr;
  CStaticDisp* m_disp[4] = {};  // code, name, department, month
  CEditTime* m_edit = nullptr;
  CFont* m_font = nullptr;

  int m_focus = 0;
  int m_tabTop = 0, m_tabBottom = 0, m_staffWidth = 0, m_nameWidth = 0;
  int m_cx = 8, m_cy = 16;
  int m_menuOpen = 0;
  char m_monthText[64] = {};
  long m_year = 0, m_current = 0, m_latest = 0;
  StD030PERIOD m_period{};
  int32_t m_planTotal[32] = {}, m_resultTotal[32] = {};
  StD030FINDCOND m_find{0, 0, -1, -1, 1, 0, 0};
  StD030PRNSTATE m_prn{};
  int m_ledgerExists = 0;
  ClD030Excel* m_excel = nullptr;
  int m_excelOk = 0;  // the sheets can be written and read (F7)
  int m_reopen = 0;   // the print dialog is opened again after an error report
  int m_guard = 0;
  LONG m_editValue = -1;
  int m_col = 2, m_line = 0, m_firstCol = 2, m_lastCol = 8, m_lastTotalCol = 8;
  CRect m_cursorRect;
  int m_columns = 10;
  char m_head[2][34][64] = {};
  char* m_headPtr[2][34] = {};
  char m_titleText[255] = {};
  int m_showTitle = 0;
  long m_staffRow = 0;  // the employee whose rows are loaded
  int m_tabCount = 0;
  int m_storing = 0;
};
