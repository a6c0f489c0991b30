// The duty schedule (14040): a screen of the frame's base (its function
// bar is the header pane's) with the header across the top,
// the employees of the search on the left and the shown employee's input
// period on the right, one row per day of 96 quarter-hour cells from the
// group's day-change hour. Every change is written at once. The main
// program constructs it, sets the start flag (1 for part-timers) and calls
// Create.
#pragma once

#include <frame/ScreenWnd.h>

#include "D040Types.h"
#include "ClSplitterWndSub.h"
#include "TblRecords.h"

class ClD040Proc;
class ClD040HeaderView;
class ClD040List;
class ClD040Grid;

class ClD040Wnd : public ClScreenWnd {
 public:
  // Messages between the window and its panes.
  enum : UINT {
    kMsgCopy = 4027, kMsgFunction = 4034, kMsgNext = 4035, kMsgPrev = 4036, kMsgSet = 4037, kMsgClear = 4038,
    kMsgOrder = 4044, kMsgFocusGrid = 4054, kMsgFocusOrder = 4026, kMsgBarKey = 4039, kMsgShow = 5027,
    kMsgListToGrid = 5034, kMsgContext = 5029, kMsgGridToList = 6025, kMsgStandard = 6026, kMsgCellMoved = 6027,
  };
  ClD040Wnd();
  ~ClD040Wnd() override;
  // Non-zero when the window exists; on failure it has destroyed itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);
  int m_startFlag = 0;

  ClD040Proc* Proc() const { return m_proc; }
  ClD040Grid* Grid() const { return m_grid; }
  ClD040List* List() const { return m_list; }
  ClD040HeaderView* Header() const { return m_header; }
  const StD040STAFF& CurrentStaff() const { return m_staff; }
  const StD040FINDINFO& Conditions() const { return m_find; }
  StD040PRNINFO& PrintInfo() { return m_prn; }
  long StaffCount() const { return m_staffCount; }
  long DayCount() const { return m_dayCount; }
  long DutyMonth() const { return m_month; }
  // A copy of the shown day's row (index 0 first), cells as displayed.
  StSDUTINFO Day(long index) const;

  long FillGrid(int mode);
  void UpdateTitle();
  void UpdateButtons();
  long GetCurrentDate();
  void OnFunctionKey(UINT key) override;

  // The print manager's messages: the chosen report's format and date,
  // its page count and pages, the job's end (the date is forgotten unless
  // the print dialog comes again) and the detail dialog.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override { Print(); }

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* ctx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long Reload(int progress);
  long LoadStandards(long group);
  long LoadEmployee();
  long ResetPrintInfo();
  void MakeMonthText();
  void RefreshList();
  long ShowEmployee(long index);
  void SetOrClear(int set);
  void StandardChanged(long newId, long oldId);
  void ResetEmployee();
  void MoveMonth(int next);
  void ContextMenu(LPARAM point);
  void Search();
  void CopyTimes();
  void Print();
  void FocusGrid(WPARAM highlight);
  void FocusList();
  bool Close();

  ClSplitterWndSub m_outer, m_inner;
  ClD040Proc* m_proc = nullptr;
  long m_month = 0;
  CString m_monthText;
  long m_staffCount = 0;
  long m_order = 0;
  long m_index = 0;
  HGLOBAL m_duty = nullptr;
  long m_dayCount = 0;
  HGLOBAL m_standards = nullptr;
  long m_standardCount = 0;
  int m_menuOpen = 0;
  StD040FINDINFO m_find{0, 0, -1, -1, 1, 0};
  StD040PRNINFO m_prn{};
  StD040STAFF m_staff{};
  ClD040HeaderView* m_header = nullptr;
  ClD040List* m_list = nullptr;
  ClD040Grid* m_grid = nullptr;
  int m_created = 0;
};
