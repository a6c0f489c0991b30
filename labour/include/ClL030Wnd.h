// The employment-insurance separation certificate (L030, 7030)
// 雇用保険離職証明書: a screen of the frame's base with a title bar and
// two grids: the employees whose insurance ended in the searched range on
// the left, the wage table of the selected one on the right under a
// caption line. F5 searches again, F8 prints one certificate per listed or
// chosen employee through report L030. The main program constructs it and
// calls Create.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <frame/ScreenWnd.h>

#include "L030Records.h"
#include "win/afxwnd.h"
#include "wlib/convymd.h"

class CInterMtrx;
class CStatic;
class ClTitleBarEx;
class ClL030Proc;

class ClL030Wnd : public ClScreenWnd {
 public:
  ClL030Wnd();
  ~ClL030Wnd() override;
  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style);

  enum { kTitleBarId = 1127, kCaptionId = 0xFFFF, kCmdPrint = 1115, kCmdSearch = 1117 };

  void OnFunctionKey(UINT key) override;
  void Search();
  void Reload();
  void Print();
  // The change notice reloads the search; a failed reload waits for the
  // next activation.
  void ReloadData() override { Reload(); }
  // Read by the tests.
  ClL030Proc* GetProc() const { return m_proc.get(); }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  CInterMtrx* Grid(int g) const { return m_grid[g]; }
  long GetCount() const { return m_count; }
  long GetLines() const { return m_lines; }
  long GetRow() const { return m_row; }
  int GetFocusGrid() const { return m_focus; }
  bool ReloadPending() const { return IsReloadPending() != 0; }
  const StL030JOKENINFO& Cond() const { return m_cond; }
  long SelectMode() const { return m_mode; }
  long Selected() const { return m_selected; }
  const long* PageRows() const { return m_rows.data(); }
  std::string CaptionText() const;
  // The texts of one line of grid g and the employee line's colour.
  void LineTexts(int g, long line, char texts[5][64], unsigned long* colour);
  // The print-range dialog over `parent` (the print manager's 1128).
  long PrintRange(CWnd* parent);

  // The print manager's page count (1125) and pages (1126); the printing
  // has a processing object of its own.
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM) override { return PrintRange(parent); }
  void PrintAgain() override { Print(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  long FirstSearch();
  int AskConditions(CWnd* owner);
  long RunSearch(bool withScale, bool reload);
  long ResetPages();
  int OnCreateWindow(LPCREATESTRUCT cs);
  long MakeGrids();
  long InitList();
  long InitTable();
  long SelectEmployee(long row);
  void UpdateCaption();
  void Layout();
  void Paint();
  void FocusOn(int grid);
  void GridKey(int g, UINT key);
  void SelChanged();
  void ContextMenu(const POINT* pt);

  std::unique_ptr<ClL030Proc> m_proc;
  std::unique_ptr<ClL030Proc> m_printProc;  // printing reads and computes apart from the screen
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_grid[2] = {};
  CStatic* m_caption = nullptr;
  CConvYmd m_ymd;
  CFont* m_font = nullptr;
  char m_titleText[255] = {};
  int m_showTitle = 0;
  int m_cw = 8, m_ch = 16;
  int m_listWidth = 0, m_tableWidth = 0, m_minHeight = 0, m_tableTop = 0;
  int m_focus = 0;
  long m_count = 0, m_lines = 0, m_row = 0;
  long m_western = 0;
  StL030JOKENINFO m_cond{};
  StL030SYAINDISPINFO m_disp{};
  long m_mode = 0, m_selected = 0, m_pages = 0;
  std::vector<long> m_rows;
  bool m_menuOpen = false, m_resetting = false;
  bool m_rowErrorPosted = false;
};
