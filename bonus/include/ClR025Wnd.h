// The ledger-form bonus entry window (screen 4020): one employee's bonus of
// the current round as a statement (heading, attendance, payment and
// deduction panes, totals boxes and a summary), or in list mode with every
// employee of the round beside it. Amounts are entered in the panes and
// recalculated by the processor; each employee is saved when it is left.
// The main program constructs it and calls Create, which either returns
// nonzero with the window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>
#include <vector>

#include <frame/ScreenWnd.h>

#include "ClR020Proc.h"
#include "StR020FINDST.h"
#include "StR020HKNDATA.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

class ClR025Proc;
class CInterMtrx2;
class CEditNum;
class CEditStr;
class CStaticDisp;
class CInfoDisp;
class CRetCombo;
class CRetComboEx;
class ClButtonSub;
class CStatic;
class CButton;
class CFont;
class CBrush;
struct StPBPRNSTATE;
struct StPAYSUMPAY;

class ClR025Wnd : public ClScreenWnd {
 public:
  enum { kPanes = 4, kMaxRows = 50, kBoxes = 6 };

  ClR025Wnd();
  ~ClR025Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Whether the value cell of an item row may be edited: `code` the item,
  // `mode` the calculation mode, `status` the employment status.
  static int CellEditable(const char* code, long mode, const StSHEDINFO& shed, long status);
  static const char* ModeText(long mode);
  // A line of the boxes beside the panes (box 5 the summary, `sum` the
  // year's running totals): its name, its value written to `value`; null
  // past the last line.
  static const char* BoxLine(int box, long row, const StBHEDINFO& h, const StPAYSUMPAY& sum, char* value,
                             size_t size);

  // Reading back (tests).
  ClR025Proc* Proc() const { return m_proc; }
  long CurrentIndex() const { return m_lIndex; }
  long Mode() const { return m_lMode; }
  long Locked() const { return m_lLock; }
  int ListMode() const { return m_bListMode; }
  short FocusArea() const { return m_nFocus; }
  int ShowAll() const { return m_bShowAll; }
  int Changed() const { return m_bChanged; }
  long VisibleRows(int pane) const { return pane >= 0 && pane < kPanes ? m_lVis[pane] : 0; }
  const StR020ITEMCELL& RowCell(int pane, long row) const;
  CInterMtrx2* Pane(int pane) const { return pane >= 0 && pane < kPanes ? m_pane[pane] : nullptr; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  int CellEditOpen() const { return m_nEditPane; }
  int ReductionShown() const { return m_bReduction; }
  CEditNum* ReductionEdit() const { return m_taxEdit; }

  // The commands of the function keys (key 0-11, shifted adds 12).
  void RunKey(int key);
  // The bar's keys and the panes' function keys, +12 with Shift.
  void OnFunctionKey(UINT key) override;
  // The change notice goes back to the first employee.
  void ReloadData() override { Reload(); }
  // The print manager: the report's settings and format options, the page
  // count, one form stock's page each, the print dialog again and the
  // detail dialog over it.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM) override { return static_cast<long>(PrintDetails(parent)); }
  void PrintAgain() override { RunPrintDialog(); }
  // What is typed and the settings are saved and the frame is told before
  // the closing message.
  void OnClose() override;
  void ChangeShain(long index);
  void SaveShain();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  long Open();
  int OnCreateWindow(LPCREATESTRUCT cs);
  long CreateCtrl();
  long CreateGrids();
  void SetupGrids();
  void Relayout();
  void Paint();
  void PaintTotals(CDC* dc);
  void PaintRow(int pane, long row);
  void PaintBox(int box, long row);
  void RefreshInfo();
  void RefreshCombo();
  void RefreshEnabling();
  void RefreshAmounts();
  void TakeAmounts();
  void RefreshFuncBar();
  void BuildVisibleRows();
  long CalcAndShow();
  long Apply(int kind);
  void CloseCellEdit(int kind);
  void OpenCellEdit();
  void HideCellEdits();
  void TakeEditValue();
  void TakeOpenEdit();
  void StepShain(long step);
  int LoadChanged(long changed) const;
  void MoveRow(int pane, int step);
  void MovePane(int step, int rowChoice, bool wrap);
  void OnPaneKey(int pane, UINT key);
  void OnEditKey(int which, UINT key);
  void OnComboKey(LPARAM key);
  void AfterShainChange();
  void ToggleLock();
  bool Mnemonic(UINT letter);
  void ToggleShowAll();
  void ToggleListMode();
  void ChangeOrder();
  void Reload();
  void CompanyMessage();
  void SetFocusArea();
  void LogShain(long event, long kind, const char* a, const char* b);
  void CmdPremium();
  void CmdFraction();
  void CmdRecalc();
  void CmdSearch();
  void WarnLaterFraction(long index);
  void CmdManual();
  void CmdSwap(bool koyo);
  void CmdText();
  void CmdMenu(const POINT* pt);
  void CmdPrint();
  void RunPrintDialog();
  long PreparePrint();
  long BuildPdfSplits();
  void SetPageCount(long pos);
  LRESULT PrintDetails(CWnd* parent);
  long ReadPrintPos();
  long ReadPrintSettings();
  void StateFromSettings();
  void TakePrintState();
  void WritePrintSettings();
  void CompleteIme();
  void CloseWindow();
  const char* FocusItemCode() const;
  bool PaneTaken(int pane) const;

  ClR025Proc* m_proc = nullptr;
  CInterMtrx2* m_pane[kPanes] = {};
  CInterMtrx2* m_box[kBoxes] = {};  // five totals boxes and the summary
  CEditNum* m_cellEdit[kPanes] = {};
  CEditStr* m_msgEdit[2] = {};
  CStaticDisp* m_head[8] = {};
  CInfoDisp* m_info = nullptr;
  CStatic* m_label[6] = {};
  CStatic* m_modeText = nullptr;
  CStatic* m_orderLabel = nullptr;
  CButton* m_check[2] = {};
  ClButtonSub* m_button[4] = {};
  CRetComboEx* m_combo = nullptr;
  CRetCombo* m_order = nullptr;
  CFont* m_font = nullptr;
  CFont* m_bold = nullptr;
  bool m_ownBold = false;
  CBrush* m_backBrush = nullptr;
  CBrush* m_whiteBrush = nullptr;

  int m_cw = 8, m_ch = 16, m_left = 8, m_top = 40, m_headH = 160;
  short m_nFocus = 50, m_nEditPane = 0;
  int m_bGridsReady = 0, m_bMenu = 0, m_bListMode = 0;
  int m_bChanged = 0, m_bEdited = 0, m_bShowAll = 0, m_bNencho = 0, m_bShiftShown = 0;
  long m_lLock = 0, m_lMode = 0, m_lIndex = 0, m_lStaff = 0, m_lOrder = 0, m_lComboSel = 0, m_lNotApplicable = 0;
  long m_lForeground = 0;
  CY m_cyEdit{};
  // The cell the open edit was opened on (item of its pane, employee index):
  // what it holds goes there and nowhere else.
  long m_lEditItem = -1, m_lEditShain = -1;
  StR020ITEMCELL m_cells[kPanes][kMaxRows + 1] = {};
  long m_lCount[kPanes] = {};
  long m_lMap[kPanes][kMaxRows] = {};
  char m_szName[kPanes][kMaxRows][15] = {};
  long m_lVis[kPanes] = {};
  char m_szMsg[2][81] = {};
  char m_szInfo[512] = {};
  char m_szTitle[255] = {};
  // The statement settings: three company message lines, title, honorific.
  char m_szPrint[5][81] = {};
  StPRIFINFO m_prif{};
  long m_lPrifKind = 0;
  StR020HKNDATA m_hkn{};
  StR020FINDST m_find;  // kept between searches
  // The statements: the settings and the two lists the print manager's
  // page requests read, a selection byte per entry.
  StPBPRNSTATE* m_prnState = nullptr;
  std::vector<BYTE> m_prnFlag[2];
  // The report position (1124) and the one the page count was made for
  // (1125); the page count; whether the detail dialog's choice of
  // employees is in force.
  long m_lChohyoPos = 0;
  long m_prnPos = -1;
  long m_prnPages = 0;
  int m_prnUserSel = 0;
  // The fixed tax reduction (labels, the tax before it, edit 706) and the
  // child-support levy (labels, edit 707).
  CStatic* m_taxLabel[2] = {};
  CStaticDisp* m_preTax = nullptr;
  CEditNum* m_taxEdit = nullptr;
  CStatic* m_kodomoLabel[2] = {};
  CEditNum* m_kodomoEdit = nullptr;
  CY m_cyReduction{}, m_cyKodomo{};
  int m_bReduction = 0, m_bKodomo = 0;
};
