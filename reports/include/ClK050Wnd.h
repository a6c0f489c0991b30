// The annual wage ledger (年間賃金台帳, K050, 8050): a screen of the frame's
// base with a title bar, three labels and two grids: the employees
// of the tally on the left, the selected one's ledger on the right (one
// line per month and bonus payment of the period, every shown item a
// column, the total line below). The conditions dialog comes before the
// window; F7 tallies again, a change broadcast reloads; F8 prints through
// the print manager (the window answers 1125-1128), F9 exports the ledger
// as text. The main program constructs it and calls Create.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <frame/ScreenWnd.h>

#include "win/afxwnd.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

class CInterMtrx;
class CStatic;
class CFont;
class ClTitleBarEx;
class ClK050Proc;
struct StK050TABLE;
struct StK050SYUKEIINFO;
struct StK050SYAINLINE;
struct MTRX_DLINE;
struct StK050PRNINFO;
struct StK050PRNSELECT;
struct StSYUKEIPRNSHAIN;
class ClK050PrintJob;

class ClK050Wnd : public ClScreenWnd {
 public:
  enum { kTitleBarId = 1127, kLabelId = 0xFFFF, kCmdJoken = 7031, kCmdPrint = 7032, kCmdText = 7033 };
  enum { kMaxItems = 511 };

  ClK050Wnd();
  ~ClK050Wnd() override;
  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style);

  void OnFunctionKey(UINT key) override;
  void OnF7Key();
  void OnF8Key();
  void OnF9Key();
  // A change tallies again; a failed tally waits for the next activation.
  void ReloadData() override;
  // The print manager's page count (1125) and pages (1126) from the print
  // job; at the job's end (1127) the ledger shown is read again.
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  void PrintAgain() override;
  // 1128: the detail dialog of print kind `kind` (8012 for 0 and 1, 9470
  // for 2) over the print dialog; its result (1 asks the print manager for
  // the page count again).
  long ShowPrintDetail(CWnd* parent, LPARAM kind) override;
  // The print settings are kept before the window goes.
  void OnClose() override;

  // Read by the tests.
  ClK050Proc* GetProc() const { return m_proc.get(); }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  ClTitleBarEx* TitleBar() const { return m_title; }
  CInterMtrx* Grid(int g) const { return m_grid[g]; }
  const StK050SYUKEIINFO& Cond() const { return *m_cond; }
  long GetShainCount() const { return m_count; }
  long GetLineCount() const { return m_lines; }
  long GetShownCount() const { return m_shown; }
  long GetItemCount() const { return m_items; }
  long GetCurRow() const { return m_row; }
  int GetFocusGrid() const { return m_focus; }
  bool ReloadPending() const { return IsReloadPending() != 0; }
  bool UpdateArmed() const { return IsUpdateArmed() != 0; }
  std::string LabelText(int i) const;
  const std::vector<long>& PrintRows() const;
  const StK050PRNSELECT& PrintSelect() const { return *m_select; }
  const StK050PRNINFO& PrintSettings() const { return *m_prnInfo; }
  ClK050PrintJob* PrintJob() const { return m_job.get(); }
  // The print selection as the tallies' detail dialogs hold it (flags in
  // the window's row order, the list of codes and names), and back.
  long ToPrnShain(StSYUKEIPRNSHAIN* shain);
  void FromPrnShain(const StSYUKEIPRNSHAIN& shain);
  // The column headings of the ledger grid: the line heading, then one per shown item.
  std::vector<std::string> Headings() const;
  // The grid column (1 on) of the shown item with this code, -1 when not shown.
  long ShownColumn(const char* code) const;
  // The cells of employee-list row `line` (code, name) and its colour.
  long ListTexts(long line, std::vector<std::string>* cells, unsigned long* colour);
  // The cells of ledger line `line` (kK050Total: the total line).
  long LineTexts(long line, std::vector<std::string>* cells);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  long CreateData();
  int AskConditions(CWnd* owner);
  long Tally(long mode);
  long ResetPrnSelect();
  long MakeItemList(int headings);
  int OnCreateWindow(LPCREATESTRUCT cs);
  long InitMtrx();
  long InitSyainMtrx();
  long InitDataMtrx();
  long ChangeSyain(long row);
  void SetLabelText();
  void Rebuild(bool fromF7);
  void ResizeCtrl();
  void Paint();
  void ShowTotalLine(CDC* dc);
  void FocusOn(int grid);
  void GridKey(int g, UINT key);
  void SelChanged(long previous);
  void DispMtrxMenu(const POINT* pt);
  void LockFuncKey(bool lock);
  void SetPrnKeyLock();
  void Show(long id);
  long MakePrintJob();
  void LoadPrnInfo();
  void SetPrnYears();

  std::unique_ptr<ClK050Proc> m_proc;
  std::unique_ptr<StK050TABLE> m_table;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_grid[2] = {};
  CStatic* m_label[3] = {};
  CConvYmd m_ymd;
  CConv m_conv;
  CFont* m_font = nullptr;
  std::string m_titleText;
  int m_showTitle = 0;
  int m_cw = 8, m_ch = 16;
  int m_listWidth = 0, m_colWidth = 0, m_gridTop = 0;
  int m_focus = 0;
  long m_gengou = 0;
  std::unique_ptr<StK050SYUKEIINFO> m_cond;
  long m_count = 0, m_lines = 0, m_items = 0, m_shown = 0, m_tooMany = 0;
  long m_row = 0, m_code = 0;
  std::unique_ptr<StK050SYAINLINE> m_line;
  std::unique_ptr<StK050PRNINFO> m_prnInfo;
  std::unique_ptr<StK050PRNSELECT> m_select;
  std::unique_ptr<ClK050PrintJob> m_job;
  // What ToPrnShain hands the dialogs: the employee block and the flags.
  void* m_shainBlock = nullptr;
  std::vector<uint8_t> m_shainFlags;
  // The item indices shown as columns, their headings and the grid's tables.
  std::vector<long> m_shownIdx;
  std::vector<std::string> m_names, m_heads;
  std::vector<char*> m_headPtr;
  std::vector<short> m_kinds;
  std::vector<MTRX_DLINE> m_dl;
  bool m_menuOpen = false, m_suppress = false;
  bool m_rowErrorPosted = false;
};
