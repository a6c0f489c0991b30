// The older ledger-form bonus entry window (screen 4020): the employee
// list and the attendance, payment and deduction panes of one employee side
// by side, the totals as lines under the panes. Exported with the module;
// the program opens the current window (ClR025Wnd) instead. Create either
// returns nonzero with the window open or shows why, destroys the object
// and returns 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <frame/ScreenWnd.h>

#include "ClR020Proc.h"
#include "StR020FINDST.h"
#include "StR020HKNDATA.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

class CInterMtrx;
class CEditNum;
class CStaticDisp;
class CStatic;
class CButton;
class CFont;

class ClR020Wnd : public ClScreenWnd {
 public:
  enum { kPanes = 4, kMaxRows = 50 };

  ClR020Wnd();
  ~ClR020Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Which value cells may be edited (the income tax and employment
  // insurance rows in every manual mode).
  static int CellEditable(const char* code, long mode, const StSHEDINFO& shed, long status);

  // Reading back (tests).
  ClR020Proc* Proc() const { return m_proc; }
  long CurrentIndex() const { return m_lIndex; }
  long Mode() const { return m_lMode; }
  long Locked() const { return m_lLock; }
  short CurrentPane() const { return m_nPane; }
  long Rows(int pane) const { return pane >= 0 && pane < kPanes ? m_lCount[pane] : 0; }
  const StR020ITEMCELL& Cell(int pane, long row) const;
  CInterMtrx* Pane(int pane) const { return pane >= 0 && pane < kPanes ? m_pane[pane] : nullptr; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  int CellEditOpen() const { return m_nEditPane; }
  long PageCount() const { return m_lPages; }
  // The value text an item row shows.
  std::string ShownValue(int pane, long row) const;

  void RunKey(int key);
  // The bar's keys and the cell's function keys, +12 with Shift.
  void OnFunctionKey(UINT key) override;
  // The change notice goes back to the first employee.
  void ReloadData() override { Reload(); }
  // The print manager: the format options, the page count, one form stock's
  // page each, and the print dialog again by F8's command.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  void PrintAgain() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  long Open();
  long CreateCtrl();
  void SetupGrids(int firstPane);
  void Relayout();
  void Paint();
  void PaintRow(int pane, long row);
  void ValueText(int pane, long row, char* out, size_t size) const;
  void RefreshFuncBar();
  long Calc();
  void CloseCellEdit();
  void OpenCellEdit();
  void HideCellEdit();
  void SaveShain();
  void ShowStoredShain();
  void ChangeShain(long index);
  void TakeShainState();
  void Reload();
  void FocusPane(int pane);
  void OnKey(int pane, UINT key);
  void ToggleLock();
  void CmdPremium();
  void CmdFraction();
  void CmdRecalc();
  void CmdSearch();
  void CmdManual();
  void CmdSwap(bool koyo);
  void CmdPrint();
  void CmdText();
  void CmdMenu(const POINT* pt);
  void WarnLaterFraction();
  void CloseWindow();

  ClR020Proc* m_proc = nullptr;
  CInterMtrx* m_pane[kPanes] = {};
  CEditNum* m_cellEdit[kPanes] = {};
  CStaticDisp* m_head[3] = {};
  CStatic* m_modeText = nullptr;
  CButton* m_lockBox = nullptr;
  CFont* m_font = nullptr;
  int m_cw = 8, m_ch = 16, m_left = 8, m_top = 40, m_headH = 100;
  short m_nPane = 0, m_nEditPane = 0;
  int m_bGridsReady = 0, m_bMenu = 0, m_bShiftShown = 0;
  int m_bChanged = 0, m_bEdited = 0, m_bNencho = 0;
  // The last save was refused (another workstation changed the employee):
  // the screen shows the stored values and stays on the employee.
  bool m_bRefused = false;
  long m_lLock = 0, m_lMode = 0, m_lIndex = 0;
  long m_lCount[kPanes] = {};
  CY m_cyEdit{};
  StR020ITEMCELL m_cells[kPanes][kMaxRows + 1] = {};
  StR020HKNDATA m_hkn{};
  StR020FINDST m_find;
  // The statements: the five texts, the settings row, the two lists.
  char m_szPrint[5][81] = {};
  StPRIFINFO m_prif{};
  StPBPRNSTATE m_prn;
  std::vector<BYTE> m_prnFlag[2];
  long m_lPages = 0;
};
