// What the past payroll ledger window (9050) and the past bonus ledger
// window (9060) share: the employees of a department on the left, the
// periods of the chosen employee's year on the right (months or bonus
// payments), one column per ledger item, the in-place editors and the
// classification lists, a period saved when it is left, the reload on a
// master change and the commands' common steps. Each screen derives and
// gives its processing object, its periods' labels, its lists and its
// function keys' states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <frame/ScreenWnd.h>

#include "win/afxwnd.h"

class ClTitleBarEx;
class ClT050060Ledger;
class CInterMtrx;
class CEditNum;
class CEditStr;
class CStaticDisp;
class CRetCombo;
class CFont;
class CString;
class ClScaleDlg;
struct StT050060FNDCOND;
struct StT050PRINTSTATE;
struct StPBPRNSTATE;

// What differs between the two screens' windows and stays fixed.
struct StT050060WNDCONF {
  long code;                // function code
  int lists;                // classification lists, control ids 5 on
  UINT listSelEnd;          // the selection-end message taken at once
  const char* helpTopic;
  long emptyMsg;            // no employee
  long saveEvent;           // the log event of a saved period
  uint32_t saveMasks[3];    // the change notice of a saved period
  const char* shainTitle;   // the employee grid's name title
  UINT fixedTaxCmd;         // the F11 menu's fixed tax reduction entry
  int fndKind;              // the conditions dialog: 1 pay, 2 bonus
  const char* printReport;  // the print manager's report id
  long printEmptyMsg;       // the print dialog with no employee chosen
  int printTextsAnew;       // a new print kind builds title and messages anew
  int printDetailKey;       // the detail dialog takes the period's key
  int clickTakesLists;      // a click in the grid takes an open list's choice
};

class ClT050060Wnd : public ClScreenWnd {
 public:
  explicit ClT050060Wnd(const StT050060WNDCONF& conf);
  ~ClT050060Wnd() override;

  // Reading back (tests).
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  CInterMtrx* ShainGrid() const { return m_shainGrid; }
  CInterMtrx* MonthGrid() const { return m_monthGrid; }
  CRetCombo* List(int i) const { return i >= 0 && i < m_conf.lists ? m_list[i] : nullptr; }
  int FocusGrid() const { return m_focus; }
  int ItemColumn() const { return m_col; }
  int Modified() const { return m_modified; }
  long ShainId() const { return m_shainId; }
  int PeriodLines() const { return PeriodCount(); }
  // The saved marks of an employee (period 1-12); 0 when unmarked.
  int Marked(long shainId, int period) const;
  // The texts a line shows (line texts as the grids are answered).
  std::vector<std::string> ShainLine(long line);
  std::vector<std::string> MonthLine(long line);
  void OnFunctionKey(UINT key) override;
  // The bar's sub-menu offers only the fixed tax reduction.
  void OnFuncBarSubMenu(long id) override;
  // The employee list and the first employee's year read again.
  long Reload();
  // A change notice the screen reacts to (ReactsTo) reads the company and
  // the employees again.
  bool ChangeConcerns(const uint32_t* rec) const override { return rec && ReactsTo(rec); }
  void ReloadData() override;
  // Its labels keep the system's colours.
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override { return CMDIChildWnd::OnCtlColor(dc, wnd, kind); }

  // The print manager's messages (ClT050060Print.cpp): the report's
  // format, the page count of the chosen form, a page, the reprint and the
  // detail dialog.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override { DoPrint(); }
  // The print settings and selection the next pages are made with.
  const StPBPRNSTATE* PrintSettings();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

  // ---- what each screen gives
  virtual ClT050060Ledger* Model() const = 0;
  // The lines of the period grid.
  virtual int PeriodCount() const = 0;
  virtual void PeriodLabel(int period, bool marked, char* out, size_t size) const = 0;
  virtual void SetFuncState() = 0;
  virtual bool OnCommandId(UINT id) = 0;
  // The marks of every employee, read at creation.
  virtual long ReadMarks() { return 0; }
  // Whether a change notice (1134) makes the window reload.
  virtual bool ReactsTo(const uint32_t* masks) const = 0;
  // Which list a ledger row takes (-1 none); the list's role.
  enum ListRole { kListIndex, kListType, kListKind, kListRosai };
  virtual int ListOfRow(int row) const = 0;
  virtual ListRole RoleOf(int list) const = 0;
  virtual const char* const* EntriesOf(int list) const = 0;  // null-ended; kListKind fills its own
  // Printing (ClT050060Print.cpp): the period's two target lists (the
  // slip reader's rows), its title and pay date, one page, a check before
  // the detail dialog and before any output.
  virtual long PrintStaffList(long key, HGLOBAL* a, long* na, HGLOBAL* b, long* nb) = 0;
  virtual long PrintTitle(int previous, CString* title, DATE* day) = 0;
  virtual void PrintPage(long page, long index, const StPBPRNSTATE& st) = 0;
  virtual long PrintDetailCheck() { return 0; }
  virtual long BeforePrintOutput() { return 0; }
  virtual void OnContextMenu(const POINT* pt) = 0;
  virtual void OnInitMenu(HMENU menu) = 0;
  // The conditions dialog changed the processing year.
  virtual void OnYearChanged() {}

  // ---- shared steps
  // The controls deleted (before the screen's processing object goes).
  void FreeControls();
  static void Error(CWnd* owner, long id);
  static void Announce(const uint32_t masks[3]);
  // Creation's conditions dialog after the processing object's start-up
  // (initResult); 0 once it was shown why or cancelled.
  int OpenConditions(CMDIFrameWnd* frame, long initResult, StT050060FNDCOND* cond);
  void FinishMake(long r, long fromKey, long toKey, long event, const uint32_t masks[3]);
  void FinishDelete(long r, long key, long event, const uint32_t masks[3]);
  // Sets the conditions and creates the window.
  int CreateWith(const char* title, long style, CMDIFrameWnd* frame, const StT050060FNDCOND& cond, int western);
  long LoadYear(bool clearEditors);
  long ReloadYear();
  long SetupMonthGrid();
  void Layout(int mode);
  void PlaceEditor();
  void TakeAll();
  long SavePeriod(long line);
  bool KeyLocked(short key) const;
  long CurrentKey() const { return static_cast<long>(m_year) * 100 + m_line + 1; }
  int ItemCount() const;
  int* MarksOf(long shainId);
  const int* MarksOf(long shainId) const;
  void AddMarks(int32_t shainId);
  void ClearAllMarks();
  void LogPeriod(long event, long kind, long key);
  // The conditions dialog and, on OK, the reload; false when it was left.
  bool RunFind();
  // After a summing: the grid read again at the same place.
  void ReloadInPlace();
  void ShowContextMenu(const POINT* pt, const UINT* ids, const char* const* texts, int count);
  void GreyMenu(HMENU menu, const UINT* ids, const short* keys, int count);
  void ShowFunctionMenu(bool fixedTaxOffered);
  void OnPrint();
  long LoadPrintSetting();
  void SetPrintTitle(int what);
  void SelectCurrentForPrint();
  long MakePrintStaffList();
  void DoPrint();
  StT050PRINTSTATE& PrintState();
  void FreePrint();
  StT050PRINTSTATE* m_print = nullptr;

  StT050060WNDCONF m_conf;
  ClTitleBarEx* m_title = nullptr;
  CInterMtrx* m_shainGrid = nullptr;
  CInterMtrx* m_monthGrid = nullptr;
  CEditNum* m_num = nullptr;
  CEditStr* m_text = nullptr;
  CStaticDisp* m_header = nullptr;
  CRetCombo* m_list[5] = {};
  int m_listOffset = 0;  // the kind list's first code
  int m_listOpenSel = -1;  // the open list's entry as it opened: passing through stores nothing
  CFont* m_font = nullptr;

  // The conditions of the conditions dialog.
  int32_t m_year = 0, m_bumon = 0, m_showAll = 1, m_hideZero = 0;
  char m_bumonName[21] = {};
  int m_western = 0;
  int m_shainCount = 0, m_loaded = 0;
  long m_shainId = 0;
  long m_fromKey = 0;  // the create command's source
  int m_menuOpen = 0;
  char m_shainName[31] = {};
  int m_focus = 0, m_col = 1, m_line = 0, m_modified = 0;
  int m_textCaret = 0;  // where the window last put the text editor's caret
  int m_showTitle = 0;
  int m_activating = 0;  // inside the base's activation, whose reload keeps the rows chosen
  int m_cw = 8, m_ch = 16, m_shainWidth = 0;
  struct Marks {
    int32_t shainId;
    int marks[12];
  };
  std::vector<Marks> m_marks;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateCtrl();
  long SetupShainGrid();
  void Paint();
  void HeaderText(char* out, size_t size) const;
  void PaintShain(long line);
  void PaintMonth(long line);
  void HideEditors();
  void TakeEdits();
  void MoveLeft();
  void MoveRight();
  void OnGridKey(UINT key);
  void OnTextKey(UINT key);
  bool TextFocused() const;
  void ChangeShain(long previous);
  void RefreshCompany();
  void StartProgress(ClScaleDlg& scale);
  void ScrollIntoView();
  bool CellEditable(long line, int col);
  bool ListOpens(int list);
  void OpenList(int list, const CRect& cell);
  void TakeList(int list);
  int64_t CodeAt(int row);
  void SetCodeAt(int row, int64_t code);
  void OnListKey(int list, LPARAM key);

  CY m_zero{};
  char m_textBuf[62] = {};
  char m_titleText[256] = {};
  std::vector<char*> m_titles;
  std::vector<short> m_formats;
};
