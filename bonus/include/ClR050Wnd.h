// The cash denomination table (R050, 4050): for one bonus round and a set
// of pay groups, each cash payment broken down into notes and coins, in
// employee-code order or by department with subtotals, and the company
// total; printed as report R050 and exported as text.
#pragma once

#include <cstdint>
#include <string>

#include "frame/BaseWnd.h"

class ClR050Proc;
class ClScaleDlg;
#include "StR050.h"

class ClR050Wnd : public ClBaseWnd {
 public:
  ClR050Wnd();
  ~ClR050Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF7Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  BOOL OnQueryEndSession() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;
  long OnComboSelEndOk(WPARAM wParam, LPARAM lParam) override;

  long ReadAllGroups();
  void SetColumnTitles();
  void LockKeys();
  long GetGroupCaption(char* caption, size_t size);
  // The cells of grid line `line` as shown; 0 or the row's error.
  long LineTexts(long line, std::string cells[14], int* subtotal);
  StR050PAGEINFO PageInfo(const char* caption);

  // For tests.
  ClR050Proc* GetProc() const { return m_proc; }
  StR050COND& Cond() { return m_cond; }
  StR050PRN& PrintSettings() { return m_prn; }
  const StR050TOTAL& Total() const { return m_total; }
  int32_t* Kinds() { return m_kinds; }
  long GetOrder() const { return m_order; }
  long GetRows() const { return m_rows; }
  long GetPayDate() const { return m_payDate; }
  short GetColumnCount() const { return m_columns; }
  const char* GetColumnTitle(int i) const { return i >= 0 && i < m_columns ? m_titles[i] : ""; }

 private:
  long NewProc();
  void PayDateText(char* out, size_t size, const char* format) const;
  void StartScale(ClScaleDlg& scale);

  ClR050Proc* m_proc = nullptr;
  long m_rows = 0;
  char* m_titles[14] = {};
  short m_formats[14] = {};
  int32_t m_kinds[kR050Kinds] = {};
  long m_payDate = 0;
  short m_columns = 14;
  long m_order = 0;
  StR050TOTAL m_total{};
  StR050PRN m_prn{};
  long m_era = 0;
  long m_yearCount = 0;
  long m_reloading = 0;
  long m_searchReload = 0;
  char m_bonusName[41] = {};
  StR050COND m_cond{};
  std::string m_title;
};
