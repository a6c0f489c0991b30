// Dialog 9016 "電子申告": every company of the installation under the
// chosen procedure, with what its filing data lack and when the procedure
// was last output; companies are chosen and the procedure's writer runs
// over them between the output folder (9194) and the completion (9213).
#pragma once

#include <string>

#include "win/afxwnd.h"

class CFont;
class CInterMtrx;
class ClK090Proc;
struct MTRX_COLOR;
struct StK090ROWDISPDATA;

class ClK090Dlg : public CDialog {
 public:
  explicit ClK090Dlg(CWnd* parent);
  ~ClK090Dlg() override;
  INT_PTR DoModal() override;
  ClK090Proc* Proc() const { return m_proc; }
  // The companies chosen and ready for the procedure of list index `index`.
  long CountSelected(long index) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override { EndDialog(IDOK); }
  void OnCancel() override {}
  void OnHelp();
  void OnEnd() { EndDialog(IDOK); }
  void OnModify();
  void OnSelectAll() { SetAll(1); }
  void OnReleaseAll() { SetAll(0); }
  // "次へ進む": the run of the chosen procedure, each in its own member.
  void OnNext();
  void OnProcedure();
  void OnPaint();
  LRESULT OnGridRow(WPARAM, LPARAM line);
  LRESULT OnGridDouble(WPARAM, LPARAM);
  LRESULT OnGridCurRow(WPARAM, LPARAM line);
  LRESULT OnGridClick(WPARAM, LPARAM cell);
  DECLARE_MESSAGE_MAP()

 private:
  long Index() const;
  int LayOut();
  void Toggle();
  void SetAll(int flag);
  int Selected(const StK090ROWDISPDATA& row) const;
  void Select(StK090ROWDISPDATA* row, int flag) const;

  // The steps every procedure's run shares. The years of the selected
  // companies: false when the user stops at 25624 (or the company record
  // cannot be read) for a procedure after the first.
  bool SupportedYears(long index);
  // The ready companies chosen for the procedure; rows not ready lose
  // their choice. `locked` is set when one has its personal numbers locked.
  long CountForRun(long index, bool* locked);
  // The employees the run of `index` leaves out and the payments newer
  // than the year-end rows, named; false when the clerk stops at either
  // (or they cannot be read).
  bool AskLeftOut(long index);
  // The header fields the agency would refuse, named (25625) before the
  // folder is asked; false when the clerk stops there or the check fails.
  bool AskHeaderFields(long index);
  // The personal-number password of the current row's company, through
  // the personal-number manager's dialog (line 1, column 0 clicked).
  void AskNumPass();
  // The output folder confirmed in 9194 (ending with a separator) and the
  // procedure stored as the one to open with; false when not confirmed.
  bool ConfirmFolder(long index, CString* folder);
  // A writer's result: its failure shown, else the completion 9213 over the
  // run log; the grid laid out again either way.
  void EndRun(long result, int eltax);
  // The runs: the withholding-tax computation (kind 0), the statutory
  // report summary (kind 1, ClK090DlgHoutei.cpp) and the eLTAX
  // salary-payment reports (kind 2, ClK090DlgELTax.cpp).
  void RunGensen();
  void RunHoutei();
  void RunELTax();
  ClK090Proc* m_proc = nullptr;
  CFont* m_font = nullptr;
  MTRX_COLOR* m_colours = nullptr;
  CInterMtrx* m_grid = nullptr;
  // The headers the grid keeps pointers to while it lives.
  std::string m_heads[3][4];
  char* m_headTexts[3][4] = {};
  long m_rows = 0, m_current = 0;
  int m_eltax = 0;
  bool m_ready = false;
};
