// The list-form bonus entry window (screen 4030): every employee of the
// current round in one grid, one row per employee and one column per bonus
// item. Amounts typed into a cell are recalculated at once by the processor
// and the employee is saved when its row is left. The main program
// constructs it and calls Create, which either returns nonzero with the
// window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <frame/ScreenWnd.h>

#include "StR020FINDST.h"
#include "StR030SHAINREC.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

class ClR030Proc;
class CInterMtrx;
class CEditNum;
class CEditStr;
class CStaticDisp;
class CStatic;
class CButton;
class CFont;
class CRetCombo;
class ClTitleBarEx;
struct StPBPRNSTATE;

class ClR030Wnd : public ClScreenWnd {
 public:
  enum { kMaxColumns = 256 };

  ClR030Wnd();
  ~ClR030Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Whether a value cell may be edited for the employee of `shed`, by
  // calculation kind, mode, lock and pay form.
  static int CellEditable(const StR030CELL& cell, const StSHEDINFO& shed, long mode, long lock, long payForm);
  static const char* ModeText(long mode);
  // A cell's value as the grid shows it.
  static CString CellText(const StR030CELL& cell);
  // The function-bar lock mask of a mode for an employee (bit n: key n).
  static long LockMask(long mode, const StSHEDINFO& shed, BOOL totalReturns);

  // Reading back (tests).
  ClR030Proc* Proc() const { return m_proc; }
  long CurrentRow() const { return m_lCur; }
  long CurrentItem() const { return m_lItem; }
  long VisibleItems() const { return m_lVisItems; }
  // The layout index of visible item n.
  long VisibleItem(long n) const { return n >= 0 && n < m_lVisItems ? m_lVisMap[n] : -1; }
  const char* ColumnTitle(long n) const { return n >= 0 && n < m_lItems ? m_szTitle[n] : ""; }
  long Mode() const { return m_lMode; }
  long Locked() const { return m_lLock; }
  int Changed() const { return m_bChanged; }
  int EditorOpen() const { return m_lEditItem >= 0; }
  int ShowAll() const { return m_bShowAll; }
  // Whether the reduction and the child-support boxes are shown.
  long Order() const { return m_lOrder; }
  CRetCombo* OrderCombo() const { return m_order; }
  ClTitleBarEx* TitleBar() const { return m_title; }
  int ReductionShown() const { return m_bReduction && !m_bKodomo; }
  int SupportShown() const { return m_bKodomo; }
  CInterMtrx* Grid() const { return m_grid; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  // Whether key position n (0-23, Shift from 12) is locked.
  bool KeyLocked(short key) const { return Guarded(key); }

  // The commands of the function keys (virtual-key code; Shift adds 12).
  void OnFunctionKey(UINT key) override;
  // The change notice shows the round again.
  void ReloadData() override { ReloadAll(); }
  // The print manager: the form's settings and format options, the page
  // count, the pages, the print dialog again and the range dialog over it.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override;
  long SaveShain();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  long Open();
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateCtrl();
  long InitialMtrx();
  long CalcColumnCount();
  void BuildColumns();
  void ResizeCtrl();
  void Paint();
  void OnMtrxOutData(long row);
  void OnMtrxKeyDown(UINT key);
  void OnMtrxSelChange();
  void OnMtrxClick(long cell);
  void ScrollIntoView();
  void SetEditPos(bool positionOnly = false);
  // False while the editor holds a refused text (kept open for correction).
  bool EndEdit();
  void CommitEdit(int type);
  long ReCalc(int type);
  long CalcShain();
  long ChangeShain(long row);
  void LaterPayNotice(CWnd* owner, long row);
  void TakeShain();
  void SetFunctionBar();
  void RefreshHeader();
  void ToggleLock();
  void ToggleShowAll();
  void ReloadAll();
  void RefreshAmounts();
  bool ApplyAmounts();
  void LeaveAmount(UINT key);
  CEditNum* AmountField() const;
  void LogShain(long event, long kind, const char* a, const char* b = nullptr, const char* c = nullptr);
  void CmdRecalc();
  void CmdFraction();
  void CmdSearch();
  void CmdPremium();
  void CmdManual();
  void CmdSwap(bool koyo);
  void CmdText();
  long LoadPrintSetting();
  void SavePrintSetting();
  long InitPrintRange();
  long SetPDFSplit();
  void PrintOut();
  void CmdPrint();
  void CloseWindow();
  long CreateTitleBarEx();
  void SetTitleText(const char* text);
  void CmdMenu(const POINT* pt);
  bool Mnemonic(UINT ch);
  void ChangeOrder();
  void OrderKey(LPARAM key);
  void OnForeground();
  bool Guarded(short key) const;

  ClR030Proc* m_proc = nullptr;
  // The title bar (child 1127), shown as the user's settings say.
  ClTitleBarEx* m_title = nullptr;
  int m_bShowTitle = 0;
  CInterMtrx* m_grid = nullptr;
  CEditNum* m_edit = nullptr;
  CEditStr* m_msgEdit[2] = {};
  CStaticDisp* m_head[6] = {};
  CStatic* m_modeText = nullptr;
  CStatic* m_msgLabel = nullptr;
  CButton* m_lockCheck = nullptr;
  CButton* m_showAllCheck = nullptr;
  CFont* m_font = nullptr;
  // The display order: label 表示順 and its combo (id 5).
  CStatic* m_orderLabel = nullptr;
  CRetCombo* m_order = nullptr;
  // The fixed tax reduction box (labels 控除前税額 and 定額減税, the tax
  // before the reduction, edit 703) and the child-support box (two labels,
  // edit 704); at most one is shown, for the current employee.
  CStatic* m_taxLabel[2] = {};
  CStaticDisp* m_preTax = nullptr;
  CEditNum* m_taxEdit = nullptr;
  CStatic* m_kodomoLabel[2] = {};
  CEditNum* m_kodomoEdit = nullptr;
  CY m_cyReduction{}, m_cyKodomo{};
  int m_bReduction = 0, m_bKodomo = 0, m_bAmountEdited = 0;

  int m_cw = 8, m_ch = 16, m_left = 8, m_top = 40;
  int m_bGridReady = 0, m_bAbandoned = 0, m_bSelecting = 0;
  int m_bChanged = 0, m_bRecalc = 0, m_bShowAll = 0, m_bForcedAll = 0, m_bNencho = 0, m_bShift = 0;
  // The clerk changed something on the current employee since it was loaded
  // (the mark to save may come from the load itself).
  int m_bTouched = 0;
  void MarkChanged() { m_bChanged = m_bTouched = 1; }
  int m_bMenu = 0;       // the context menu is open
  long m_lForeground = 0;  // round trips of the foreground check
  long m_lLockMask = 0;  // the bar keeps F1-F12; the Shift positions are kept here
  long m_lCount = 0, m_lCur = 0, m_lItem = 0, m_lLock = 0, m_lMode = 0, m_lOrder = 0;
  long m_lItems = 0, m_lHidden = 0, m_lVisItems = 0;
  long m_lVisMap[kMaxColumns] = {};
  char m_szRaw[kMaxColumns][16] = {};
  char m_szTitle[kMaxColumns][16] = {};
  char* m_pTitles[kMaxColumns] = {};
  short m_nFormats[kMaxColumns] = {};
  char m_szCell[kMaxColumns][32] = {};
  StR030CELL m_editCell{};
  long m_lEditItem = -1, m_lEditRow = -1;
  CY m_cyEdit{};
  CRect m_rcEdit;
  char m_szMsg[2][61] = {};
  char m_szTitleText[255] = {};
  StR020FINDST m_find;  // the search's conditions, kept between searches
  // The statements: the settings row, the state the print dialog and the
  // page builder read, one selection byte per entry of each list.
  StPRIFINFO m_prif{};
  std::unique_ptr<StPBPRNSTATE> m_prn;
  std::vector<BYTE> m_prnFlag[2];
  long m_lFormPos = 0, m_lPages = 0;
};
