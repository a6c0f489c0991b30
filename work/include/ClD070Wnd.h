// The time-card screen (14070): a screen of the frame's base with the
// listed employees on the left and the chosen employee's day rows of the
// time-card month on the right, the month totals under them. Days are edited in place and the
// day and month recalculated on each commit; the commands move months,
// search, import, transfer, print and export. The main program constructs
// it, may set the start flag (part-timers first) and calls Create.
#pragma once

#include <initializer_list>

#include <frame/ScreenWnd.h>

#include "D070Types.h"
#include "win/afxwnd.h"

class ClTitleBarEx;
class ClD070Proc;
class CInterMtrx;
class CStaticDisp;
class CRetCombo;
class CEditStr;
class CEditTime;
class CEditNum;
class ClButtonSub;
class CStatic;
class CFont;
struct StSKNTINFO;
struct StSKININFO;
struct StSHEDINFO;

class ClD070Wnd : public ClScreenWnd {
 public:
  ClD070Wnd();
  ~ClD070Wnd() override;
  // Non-zero when the window exists; on failure it has deleted itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);
  void SetStartFlag(int flag) { m_start = flag ? 1 : 0; }
  virtual long OnBtnClicked(UINT id, long unused);

  // Whether a day column may be edited: the four tables by mode and past
  // month. Columns 15 and 16 are the optional ones.
  static bool Editable(int manual, int past, int column);
  // Tally items of the reasons that empty a day (paid leave, substitute
  // holiday, 特別休暇, absence).
  static bool NonWorking(long tally) { return tally == 2 || tally == 5 || tally == 8 || tally == 9; }

  // What tests read.
  ClD070Proc* Proc() const { return m_proc; }
  long StaffCount() const { return m_staffCount; }
  long StaffIndex() const { return m_staffIndex; }
  const StD070LISTDATA& Staff() const { return m_list; }
  long DayCount() const { return m_dayCount; }
  long DayRow() const { return m_dayRow; }
  int Column() const { return m_col; }
  int ColumnCount() const { return m_cols; }
  const StSKNTINFO& Totals() const { return *m_total; }
  bool DayAt(long row, StSKININFO* out) const;
  CInterMtrx* ListGrid() const { return m_listGrid; }
  CInterMtrx* DayGrid() const { return m_dayGrid; }
  ClFunctionBar* Bar() const { return GetFunctionBar(); }
  const StD070FINDDATA& Find() const { return m_find; }
  void OnFunctionKey(UINT key) override;
  // A master change lists and shows everybody again.
  void ReloadData() override { RefreshData(); }

  // The print manager's messages: the chosen report's format and date,
  // its page count and pages, the job's end (the date is forgotten unless
  // the print dialog comes again) and the detail dialog.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override { OnF8Key(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CheckDayChange();
  long ResetPrintSelect();
  int CreateCtrl();
  long FillReasons();
  long InitMtrx(int kind);
  long LoadList();
  long LoadShain();
  void DailyHoursCheck();
  void ResizeCtrl(bool full = true);
  void Paint();
  void DispHeader(CDC* dc);
  void DispTotal(CDC* dc);
  void ListRow(long row);
  void DayRowData(long row);
  void CloseEdit();
  void OpenEdit();
  long OnEditEnd();
  bool CurrentEditable(bool* past);
  long ReasonTally(long code, char* shortName);
  void OnGridKey(UINT key);
  void OnComboKey(UINT id, long key);
  void OnComboSelEndOk(UINT id);
  void OnListSelChange(WPARAM wParam, long previous);
  void SortChange();
  void MoveMonth(bool next);
  void AutoCalcSwitch();
  long Save();
  void DispMtrxMenu(const POINT* pt);
  void FuncSubMenu();
  void OnFuncBarSubMenu(long id) override;
  void OnReason();
  void OnStandard();
  void OnTotal();
  void OnF4Key();
  void OnF5Key();
  void OnF6Key();
  void OnF8Key();
  void OnF9Key();
  void RefreshData();
  void ClearHistory();
  void Redraw(bool on);
  void Err(long code);
  void SetCheck();
  void LogValues(long event, std::initializer_list<long> values);

  ClD070Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_listGrid = nullptr;
  CInterMtrx* m_dayGrid = nullptr;
  ClButtonSub* m_prev = nullptr;
  ClButtonSub* m_next = nullptr;
  ClButtonSub* m_check = nullptr;
  CRetCombo* m_sort = nullptr;
  CStatic* m_sortLabel = nullptr;
  CStatic* m_modeLabel = nullptr;
  CStaticDisp* m_disp[4] = {};
  CRetCombo* m_reason = nullptr;
  CEditTime* m_time = nullptr;
  CEditTime* m_hour = nullptr;
  CEditStr* m_text = nullptr;
  CEditNum* m_num = nullptr;
  CFont* m_font = nullptr;

  int m_start = 0;
  long m_staffCount = 0, m_staffIndex = 0;
  StD070LISTDATA m_list{};
  StSHEDINFO* m_shed = nullptr;
  StSKNTINFO* m_total = nullptr;
  HGLOBAL m_days = nullptr;
  long m_dayCount = 0, m_dayRow = 0;
  int m_col = 0;
  long m_reasonCount = 0;
  HGLOBAL m_stds = nullptr;
  long m_stdCount = 0;
  long m_sortOrder = 0;
  short m_focus = 0;
  int m_inited = 0, m_menuOpen = 0;
  int m_top = 0, m_listWidth = 0, m_dayWidth = 0, m_cols = 15;
  int m_hourCol = -1, m_substCol = -1;
  int m_totalHeight = 0;
  int m_cx = 8, m_cy = 16;
  char m_titleText[255] = {};
  int m_showTitle = 0;
  char m_editText[130] = {};
  LONG m_editTime = -1;
  StD070FINDDATA m_find{0, 0, -1, -1, 1, 0};
  StD070TRANSDATA m_trans{0, 0, 0, 0, 1, 0};
  StD070PRNDATA m_prn{};
  long m_warning = 0;
  HGLOBAL m_select = nullptr;
  long m_selectCount = 0;
  int m_cloudLogin = 0;
  long m_redrawOff = 0;
};
