// The work-group calendar (14010): a screen of the frame's base with the
// work groups on the left and the chosen group's month of days on the right; each day's work
// standard and two memos are edited in the day grid and saved when the
// edit leaves the day. The main program constructs it and calls Create.
#pragma once

#include <frame/ScreenWnd.h>

#include "D010Types.h"
#include "win/afxwnd.h"

class ClTitleBarEx;
class ClD010Proc;
class CInterMtrx;
class CStaticDisp;
class CRetCombo;
class CEditStr;
class ClButtonSub;
class CStatic;

class ClD010Wnd : public ClScreenWnd {
 public:
  ClD010Wnd();
  ~ClD010Wnd() override;
  // Non-zero when the window exists; on failure it has destroyed itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  ClD010Proc* Proc() const { return m_proc; }
  long DayCount() const { return m_dayCount; }
  const StD010DAY& CurrentDay() const { return m_day; }
  int Column() const { return m_col; }
  long MonthShown() const { return m_group.CalYM; }

  void OnFunctionKey(UINT key) override;
  // Everything read again when another screen changed the masters.
  void ReloadData() override;
  // Its buttons and labels keep the system's colours.
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override { return CMDIChildWnd::OnCtlColor(dc, wnd, kind); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateData();
  int CreateCtrl();
  int SetupGroupGrid();
  int SetupDayGrid();
  void ResizeCtrl();
  void Paint();
  void PaintDay(long row);
  void PaintGroup(long row);
  // The day cycle: loaded into both copies, edits in the current one,
  // stored into the month, written when it differs from the loaded one.
  void LoadDay(long row);
  void StoreDay(long row);
  long SaveDay();
  void TakeStandard();
  void SetDayEditors();
  void SetStdCombo();
  void SetYmCombo(long ym);
  void HideEditors();
  void ShowEditor();
  void MoveColumn(int kind);
  void OnDayKey(UINT key);
  void ChangeGroup();
  void ChangeMonth(int entry);
  void PrevMonth();
  bool Mnemonic(UINT letter);
  void NextMonth();
  void DayLeft(long left);
  void DispMtrxMenu(const POINT* pt);
  void LogStandard(const StD010DAY& day);
  void OnTextOut();
  void OnSettings();

  ClD010Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_groupGrid = nullptr;
  CInterMtrx* m_dayGrid = nullptr;
  CStaticDisp* m_code = nullptr;
  CStaticDisp* m_name = nullptr;
  ClButtonSub* m_prev = nullptr;
  ClButtonSub* m_next = nullptr;
  CStatic* m_label = nullptr;
  CRetCombo* m_ym = nullptr;
  CEditStr* m_memo = nullptr;
  CRetCombo* m_std = nullptr;
  CFont* m_font = nullptr;
  long m_groupCount = 0, m_dayCount = 0;
  int m_cw = 8, m_ch = 16;
  int m_ymIndex = 0;
  long m_groupIndex = 0;
  short m_col = 0;
  int m_dayActive = 0;
  long m_procYm = 0, m_earliestYm = 0;
  StD010STD m_stds[15] = {};
  StD010GROUP m_group{};
  int m_menuOpen = 0;
  StD010DAY m_day{}, m_dayLoaded{};
  char m_titleText[255] = {};
  int m_showTitle = 0;
  char m_memoBuf[130] = {};
  short m_keys[16] = {};
};
