// The annual pay list (K060, 8060) 年俸一覧表: for twelve months, each
// listed employee's salary, the bonuses paid in those months and their
// sum, with a total line. F7 asks for new conditions, F8 prints report
// K060 (29 lines a page, the total on the last), F9 exports text.
#pragma once

#include <cstdint>
#include <string>

#include "K060Records.h"
#include "frame/BaseWnd.h"

class ClK060Proc;

class ClK060Wnd : public ClBaseWnd {
 public:
  enum { kSlots = 29 };
  ClK060Wnd();
  ~ClK060Wnd() override;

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
  void OnF9Key() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;

  // For tests.
  StK060SYUKEIINFO& Cond() { return m_cond; }
  ClK060Proc* GetProc() const { return m_pProc; }
  long GetRowCount() const { return m_nRowCnt; }
  const int64_t* Totals() const { return m_totals; }
  // The cells of grid row r (an empty department cell continues a group)
  // and its colour; the total line's four texts.
  void RowTexts(long r, std::string cells[6], unsigned long* colour) const;
  void TotalTexts(std::string cells[4]) const;
  static long GetMaxPage(long rows) { return rows / kSlots + 1; }
  // The printed total's count: "1,234人" right-aligned in 30 bytes.
  static std::string CountText(int64_t count);

 private:
  long InitCond();
  int AskConditions();
  void SetMtrxTitle();
  void ShowConditions();
  void SetTitleOrder();
  void LockOutput();
  void Show(long code);
  long Tally();
  void Retally(bool reload);

  ClK060Proc* m_pProc = nullptr;
  long m_nRowCnt = 0;
  char* m_pTitles[6] = {};
  short m_nCols = 6;
  int64_t m_totals[4] = {};
  long m_nGengou = 0;
  long m_nPages = 0;
  StK060SYUKEIINFO m_cond{0, 0, 0, 0, 0, 0, 1};  // employees in service
  long m_nowYM[2] = {};
  std::string m_title;
};
