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
  void OnNext();
  // The salary-payment report run of the eLTAX procedure.
  void RunELTax();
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
  int* Selection(StK090ROWDISPDATA* row) const;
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
