// The employee analysis screen (J090, 13090): one of eighteen tables of
// pay and bonus amounts, overtime hours or overtime pay by employee,
// department or position, per year or month, shown in the grid with its
// total line, printed as J090-J09H and written as delimited text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/BaseWnd.h"

class ClJ090Proc;
struct StJ090COND;
struct StJ090PRNSEL;
struct StJ090ROW;
struct StJ090PRNSHAIN;

class ClJ090Wnd : public ClBaseWnd {
 public:
  ClJ090Wnd();
  ~ClJ090Wnd() override;

  // Runs the conditions dialog first; non-zero when the window exists.
  // Every other ending has deleted the object.
  int Create(const char* title, long style) override;

  // The conditions dialog on a record: 0 on OK (the period copied from
  // the unit's range), -1 otherwise (an error shown).
  static long DoCondDlg(CWnd* parent, StJ090COND* cond);
  // The five title texts (table, source, period, department, position) of
  // mode 0 (screen), 1 (print) or 2 (text export).
  void MakeTitleTexts(long mode, std::string out[5]) const;

  // For tests and the print owner.
  ClJ090Proc* GetProc() const { return m_proc; }
  const StJ090COND& GetCond() const;
  StJ090PRNSEL* GetPrintSel() const { return m_sel.get(); }
  long GetRowCount() const { return m_rowCount; }
  long GetColumnCount() const { return m_columnCount; }
  long GetFirstRow() const { return m_firstRow; }
  long GetShainCount() const { return m_employeeCount; }
  bool CondChanged() const { return m_condChanged; }
  // The cells the grid shows for row r (loading the cache around it).
  long RowTexts(long r, std::vector<std::string>* cells, unsigned long* colour);
  char* const* Headers() const { return m_head; }

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  long CreateDataAfter() override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;

 private:
  long MakeData();
  long MakeColumns();
  void SetColumnAttr();
  long LoadPage();
  long ResetPrintSel();
  void EnableKeys();
  void Retally(bool dialogShown);

  ClJ090Proc* m_proc = nullptr;
  std::unique_ptr<StJ090COND> m_cond;
  std::unique_ptr<StJ090PRNSEL> m_sel;
  std::vector<StJ090ROW> m_cache;
  std::vector<StJ090PRNSHAIN> m_employees;
  std::vector<uint8_t> m_flags;
  long m_firstRow = 0;
  long m_era = 0;
  char m_company[81] = {};
  long m_columnCount = 0, m_periodCount = 0, m_rowCount = 0, m_employeeCount = 0;
  long m_lastPage = 0;
  bool m_condChanged = false;
  std::string m_title;
  // Grid headers (and export field names), print titles, kinds.
  std::vector<std::string> m_headText, m_longText;
  char* m_head[512] = {};
  char* m_long[512] = {};
  short m_kinds[512] = {};
};
