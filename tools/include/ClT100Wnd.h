// The calculation-condition tables' window (screen 9030): the tables on
// the left, the rows of the table chosen on the right, a numeric editor
// over the current cell. Tables are created, renamed and deleted here; a
// table's rows are written when it is left, when a table is created and
// when the window closes, and print one table a page (F8). The main
// program constructs it and calls Create, which either returns nonzero
// with the window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <frame/ScreenWnd.h>

#include "win/afxwnd.h"

class ClTitleBarEx;
class ClT100Proc;
class CInterMtrx;
class CEditNum;
class CStaticDisp;
class CFont;
struct StT100_PRNINFO;
struct StT100_TABLEINFO;

class ClT100Wnd : public ClScreenWnd {
 public:
  ClT100Wnd();
  ~ClT100Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Reading back (tests).
  ClT100Proc* Proc() const { return m_proc; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  CInterMtrx* TableGrid() const { return m_list; }
  CInterMtrx* DetailGrid() const { return m_detail; }
  CEditNum* Editor() const { return m_num; }
  const StT100_PRNINFO& PrintSelection() const { return *m_prn; }
  int ActiveGrid() const { return m_active; }
  int Column() const { return m_col; }
  int ReloadPending() const { return IsReloadPending(); }
  // The texts a line shows, as the grids are answered.
  std::vector<std::string> TableLine(long line) const;
  std::vector<std::string> DetailLine(long line) const;
  // The two labels' texts.
  std::string NumberLabel() const;
  std::string NameLabel() const;
  // The bar's arrows move in the rows; its function keys run commands.
  void OnFunctionKey(UINT key) override;
  // A change notice of the tables or the master reads them again.
  void ReloadData() override { ReloadAll(); }
  // Its labels keep the system's colours.
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override { return CMDIChildWnd::OnCtlColor(dc, wnd, kind); }
  // Closing writes the shown rows first; rows that fail keep it open.
  void OnClose() override;

  // The print manager's messages: dates in the format, the page count,
  // the pages of the edited rows, the reprint and the detail dialog.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateCtrl();
  long InitTableGrid();
  long InitDetailGrid();
  long ReadDetailRows();
  long ResetPrintSelection();
  void ResizeCtrl();
  void Paint();
  void PaintTable(long line);
  void PaintDetail(long line);
  void SetFuncBarLock();
  void PlaceCellEdit();
  void HideCellEdit();
  void TakeEdit();
  bool TableSelected() const;
  const StT100_TABLEINFO* SelectedTable() const;
  long CheckDetailRow();
  long CheckAll(int* row);
  void GoToFailingRow(int row);
  long SaveShown(bool showFailure);
  void LogTable(long event, int number, const char* name);
  void SendChangeNotice();
  void OnMtrxKeyDown(UINT key);
  void OnDetailKey(UINT key);
  void OnTableKey(UINT key);
  void MoveDetailCursor(UINT key);
  void OnTableSelChange(long old);
  void OnDetailSelChange(long old);
  void OnInsertRow();
  void OnDeleteRow();
  void OnNewTable();
  void OnEditTable();
  void OnDeleteTable();
  void OnPrint();
  void DispPopupMenu(const POINT& pt);
  long ReloadAll();
  bool QueryEnd();
  void Renumber();

  ClT100Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_list = nullptr;
  CInterMtrx* m_detail = nullptr;
  CEditNum* m_num = nullptr;
  CStaticDisp* m_noLabel = nullptr;
  CStaticDisp* m_nameLabel = nullptr;
  CFont* m_font = nullptr;
  StT100_PRNINFO* m_prn = nullptr;  // the print selection, rebuilt with the table list
  CY m_zero{};

  int m_active = 0, m_col = 1, m_tables = 0, m_rows = 0, m_kind = 0;
  int m_created = 0, m_queryDone = 0, m_menuOpen = 0;
  int m_skipSel = 0, m_reprint = 0, m_showTitle = 0, m_sending = 0;
  int m_cw = 8, m_ch = 16, m_listWidth = 0, m_detailWidth = 0;
  char m_titleText[256] = {};
};
