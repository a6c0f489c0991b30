// The wage-base tally (L010, 7010) 労働保険料算定基礎賃金集計: for a
// one-year period and the whole company or a department, the head counts
// and wages of the twelve months and up to five bonus payments in the
// eight columns of the annual declaration's worksheet; F7 asks for new
// conditions, F8 prints report L010, whose labour-insurance number the
// print's detail dialog may change for the screen's life.
#pragma once

#include <cstdint>

#include "L010Records.h"
#include "frame/BaseWnd.h"

class ClL010Proc;

class ClL010Wnd : public ClBaseWnd {
 public:
  ClL010Wnd();
  ~ClL010Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;
  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF7Key() override;
  void OnF8Key() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;

  // For tests.
  StL010JOKENINFO& Cond() { return m_cond; }
  ClL010Proc* GetProc() const { return m_proc; }
  long GetRowCount() const { return m_rows; }
  long GetEra() const { return m_era; }
  // The seventeen texts of a grid line.
  void LineTexts(long line, char texts[17][31]);

 protected:
  afx_msg LRESULT OnShowError(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long InitPeriod();
  int AskConditions();
  long InitProc();
  long DeptName(int32_t dept, char* out, size_t size);
  void ShowDept(const char* name);
  void StartScale(class ClScaleDlg& scale);

  ClL010Proc* m_proc = nullptr;
  long m_rows = 0;
  long m_era = 0;
  StL010JOKENINFO m_cond{};
  int m_bonusNotice = 0;  // message 23000 once a tally
};
