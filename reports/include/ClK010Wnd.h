// The income-tax payment slip (K010, 8010) 所得税領収済通知書: for one
// month (general form) or a half-year (special deadline form), a pay group
// and a department, the persons, taxable pay and tax of salaries and
// bonuses, the year-end shortage and excess and their total. F7 asks for
// new conditions, F8 prints report K010, F9 exports text.
#pragma once

#include <string>

#include "ClK010Access.h"
#include "frame/BaseWnd.h"

class ClK010Proc;

class ClK010Wnd : public ClBaseWnd {
 public:
  ClK010Wnd();
  ~ClK010Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;
  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF7Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;

  // For tests.
  StK010COND& Cond() { return m_cond; }
  ClK010Proc* GetProc() const { return m_pProc; }
  long GetRowCount() const { return m_nRowCnt; }

 private:
  long InitCond();
  int AskConditions();
  void ShowHeadings();
  void Show(long code);
  // A tally behind the progress dialog; a failure leaves no rows and the
  // print and export keys locked.
  void Tally(bool reload);
  void LockOutput();

  ClK010Proc* m_pProc = nullptr;
  long m_nRowCnt = 0;
  long m_nGengou = 0;
  long m_nowYM[2] = {};
  StK010COND m_cond{};
  std::string m_title;
};
