// The past payroll ledger input window (screen 9050): the employees of a
// department on the left, the twelve months of the chosen employee's
// ledger year on the right, one column per ledger item. Cells of months
// before the current pay month are typed in place; leaving a month saves
// it in one transaction, marks it, logs and broadcasts it. The main
// program constructs it and calls Create, which either returns nonzero
// with the window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/afxwnd.h"

class ClFunctionBar;
class ClTitleBarEx;
class ClT050Proc;
class CInterMtrx;
class CEditNum;
class CEditStr;
class CStaticDisp;
class CRetCombo;
class CFont;
class ClScaleDlg;
class _CDecimal;
struct StPHEDINFO;
struct StT050PRINTSTATE;
struct StPBPRNSTATE;

class ClT050Wnd : public CMDIChildWnd {
 public:
  ClT050Wnd();
  ~ClT050Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Reading back (tests).
  ClT050Proc* Proc() const { return m_proc; }
  ClFunctionBar* FunctionBar() const { return m_bar; }
  CInterMtrx* ShainGrid() const { return m_shainGrid; }
  CInterMtrx* MonthGrid() const { return m_monthGrid; }
  CRetCombo* List(int i) const { return i >= 0 && i < 4 ? m_list[i] : nullptr; }
  int FocusGrid() const { return m_focus; }
  int ItemColumn() const { return m_col; }
  int Modified() const { return m_modified; }
  long ShainId() const { return m_shainId; }
  // The saved-month marks of an employee (month 1-12); 0 when unmarked.
  int Marked(long shainId, int month) const;
  // The texts a line shows (line texts as the grids are answered).
  std::vector<std::string> ShainLine(long line);
  std::vector<std::string> MonthLine(long line);
  void OnKeyDownFunction(UINT key);
  // The print settings and selection the next pages are made with.
  const StPBPRNSTATE* PrintSettings();
  // The employee list and the first employee's year read again.
  long Reload();
  // 集計処理 of the current month: 0 once its header was rewritten, -27406
  // without a header, else the failing read's or update's result.
  long SumData();
  // A header's amount of one of the summed system payment items (by code).
  static _CDecimal GetSumItemKin(const StPHEDINFO& head, const char* code);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateCtrl();
  long SetupShainGrid();
  long SetupMonthGrid();
  long LoadYear(bool clearEditors);
  void Layout(int mode);
  void Paint();
  void HeaderText(char* out, size_t size) const;
  void PaintShain(long line);
  void PaintMonth(long line);
  void SetFuncState();
  void PlaceEditor();
  void HideEditors();
  void TakeEdits();
  void TakeAll();
  long SaveMonth(long line);
  void MoveLeft();
  void MoveRight();
  void OnGridKey(UINT key);
  void OnTextKey(UINT key);
  bool TextFocused() const;
  void ChangeShain(long previous);
  void OnFileUpdate(const uint32_t* masks);
  void RefreshCompany();
  void StartProgress(ClScaleDlg& scale);
  void ScrollIntoView();
  int ItemCount() const;
  bool CellEditable(long line, int col);
  // The classification lists (0 雇用保険区分, 1 従業員区分, 2 労災保険区分,
  // 3 従業員(種別)): which one a column takes (-1 none), whether it may
  // open, opening it over the current cell and taking its choice over.
  int ListOfColumn(int col) const;
  bool ListOpens(int list);
  void OpenList(int list, const CRect& cell);
  void TakeList(int list);
  int64_t CodeAt(int row);
  void SetCodeAt(int row, int64_t code);
  void OnListKey(int list, LPARAM key);
  int* MarksOf(long shainId);
  // The commands (ClT050WndCmd.cpp); OnCommandId is false for another id.
  bool OnCommandId(UINT id);
  void OnMake();
  void OnDelete();
  void OnFind();
  void OnSum();
  void OnZanTime();
  void OnFunction();
  void OnTeigakuGenzei();
  bool FixedTaxOffered();
  void OnContextMenu(const POINT* pt);
  void OnInitMenu(HMENU menu);
  bool KeyLocked(short key) const;
  long CurrentYM() const;
  long ReloadYear();
  void LogMonth(long event, long kind, long ym);
  const int* MarksOf(long shainId) const;
  // Payslips of the current month (ClT050Print.cpp): F8 and 印刷, the
  // print settings of the report type's print kind, the target lists with
  // only the screen's employee chosen, the print dialog and the print
  // manager's owner messages 1124-1128.
  void OnPrint();
  long LoadPrintSetting();
  void SetPrintTitle(int what);
  void SelectCurrentForPrint();
  long MakePrintStaffList();
  void DoPrint();
  LRESULT OnPrintMessage(UINT message, WPARAM wParam, LPARAM lParam);
  StT050PRINTSTATE& PrintState();
  void FreePrint();
  StT050PRINTSTATE* m_print = nullptr;

  ClT050Proc* m_proc = nullptr;
  ClFunctionBar* m_bar = nullptr;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_shainGrid = nullptr;
  CInterMtrx* m_monthGrid = nullptr;
  CEditNum* m_num = nullptr;
  CEditStr* m_text = nullptr;
  CStaticDisp* m_header = nullptr;
  CRetCombo* m_list[4] = {};
  int m_listOffset = 0;  // list 3's first code
  CFont* m_font = nullptr;

  // The conditions of the conditions dialog.
  int32_t m_year = 0, m_bumon = 0, m_showAll = 1, m_hideZero = 0;
  char m_bumonName[21] = {};
  int m_western = 0;
  int m_shainCount = 0, m_loaded = 0;
  long m_shainId = 0;
  long m_fromYM = 0;  // the create command's source month
  int m_menuOpen = 0;
  char m_shainName[31] = {};
  int m_focus = 0, m_col = 1, m_line = 0, m_modified = 0;
  int m_textCaret = 0;  // where the window last put the text editor's caret
  int m_showTitle = 0, m_closing = 0, m_updateAnnounced = 0, m_reloadPending = 0;
  int m_cw = 8, m_ch = 16, m_shainWidth = 0;
  CY m_zero{};
  char m_textBuf[62] = {};
  char m_titleText[256] = {};
  // Employee code and the saved marks of its twelve months.
  struct Marks {
    int32_t shainId;
    int marks[12];
  };
  std::vector<Marks> m_marks;
  std::vector<char*> m_titles;
  std::vector<short> m_formats;
};
