// The employee roster (K070, 8070) 社員名簿一覧表: the employees of the
// search conditions, four grid lines each, with the head count and the
// average age on the total line. F5 searches again, F8 prints the list
// (K070A) or address labels (K070B) of the employees the print settings
// (dialog 8141 from the print dialog) choose, F9 exports text.
#pragma once

#include <string>
#include <vector>

#include "frame/BaseWnd.h"

class ClK070Proc;
struct StK070KENSAKUINFO;
struct StK070PRNSELECT;

class ClK070Wnd : public ClBaseWnd {
 public:
  ClK070Wnd();
  ~ClK070Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  // 1128: dialog 8141 on the print selection; 1 when it was set.
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;

  // For tests.
  StK070KENSAKUINFO& Cond() { return *m_pCond; }
  ClK070Proc* GetProc() const { return m_pProc; }
  long GetRowCount() const { return m_nRowCnt; }
  const std::vector<long>& PrintIndex() const;
  // The print selection (mode, rows, range, the labels' settings).
  StK070PRNSELECT& Selection() { return *m_pSel; }
  // The total line's two texts: "合計 %d人" and "平均年齢 " with the average.
  void TotalTexts(std::string cells[2]) const;

 private:
  int AskConditions();
  long Search();
  void Research(bool reload);
  void LockOutput();
  void Show(long code);

  StK070KENSAKUINFO* m_pCond = nullptr;
  ClK070Proc* m_pProc = nullptr;
  long m_nRowCnt = 0;
  StK070PRNSELECT* m_pSel = nullptr;
  std::string m_average;
  long m_nPages = 0;
  std::string m_title;
};
