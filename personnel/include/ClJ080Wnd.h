// The employee list screen (J080, 13080): the employees of a search in one
// of three display forms and six orders, printed as J080-J082 and written
// as delimited text.
#pragma once

#include <string>
#include <vector>

#include "frame/BaseWnd.h"

class ClJ080Proc;
class ClJ080Conv;
struct StJ080COND;
struct StJ080PRNINFO;
struct U_QEL_J080_KOUMOKU;

class ClJ080Wnd : public ClBaseWnd {
 public:
  // partTime 1: opened as the part-time employee list.
  explicit ClJ080Wnd(int partTime = 0);
  ~ClJ080Wnd() override;

  // Runs the search first; non-zero when the window exists. Every other
  // ending has deleted the object.
  int Create(const char* title, long style) override;

  // For tests and the print owner.
  long GetShainCount() const { return m_count; }
  long GetForm() const { return m_form; }
  long GetOrder() const { return m_order; }
  ClJ080Proc* GetProc() const { return m_proc; }
  StJ080PRNINFO* GetPrnInfo() const { return m_prn; }
  const StJ080COND& GetCond() const;
  // The order position kept when the display form changes (old -> new).
  static long RemapOrder(long oldForm, long newForm, long order);
  // The cells the grid shows for list row n (column texts).
  long RowTexts(long n, std::vector<std::string>* cells, unsigned long* colour);

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  long CreateDataAfter() override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;
  long OnComboSelEndOk(WPARAM wParam, LPARAM lParam) override;

 private:
  long MakeColumns();
  long MakeIndex();
  void FillOrders();
  long Reload(bool columns, const char* what);

  int m_partTime;
  long m_count = 0;
  long m_pages = 0;
  ClJ080Proc* m_proc = nullptr;
  ClJ080Conv* m_conv = nullptr;
  StJ080COND* m_cond = nullptr;
  StJ080PRNINFO* m_prn = nullptr;
  long m_forms = 0;
  long m_columns = 0;
  long m_order = 0, m_form = 0, m_formBefore = 0;
  std::vector<U_QEL_J080_KOUMOKU>* m_items = nullptr;
  std::vector<std::string> m_headings;
  char* m_headText[400] = {};
  short m_formats[400] = {};
  std::string m_title;
};
