// The bonus simulation (R060, 4060): for the employees of one pay group
// that match the conditions of dialog 4110, a bonus estimated as the base
// amount times a payment multiplier, two grid lines an employee with the
// totals below; a simulated amount may be typed over and an employee
// dropped; printed as report R060; on closing the results may be written
// into the employee master as each employee's bonus amount.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StR060.h"
#include "frame/BaseWnd.h"

class CEditNum;
class ClR060Proc;

class ClR060Wnd : public ClBaseWnd {
 public:
  ClR060Wnd();
  ~ClR060Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF4Key() override;
  void OnF7Key() override;
  void OnF8Key() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxKeyDown(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxSelChange(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxLMouse(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;

  // The cells of employee `row` as painted (two lines of five); 0 or the
  // row's error.
  long RowTexts(long row, std::string lines[2][5], unsigned long* colour);

  // For tests.
  ClR060Proc* GetProc() const { return m_proc; }
  StR060CAL* Cond() const { return m_cal; }
  long GetCount() const { return m_count; }
  long GetItemCount() const { return static_cast<long>(m_items.size()); }
  const StR060CALITEM* GetItems() const { return m_items.data(); }
  CEditNum* GetEditor() const { return m_edit; }

 protected:
  long OnEditKey(WPARAM wParam, LPARAM lParam);
  long OnEditChange(WPARAM wParam, LPARAM lParam);
  long OnMtrxFocus(WPARAM wParam, LPARAM lParam);
  long OnEditCopy(WPARAM wParam, LPARAM lParam);
  long OnEditCut(WPARAM wParam, LPARAM lParam);
  long OnEditPaste(WPARAM wParam, LPARAM lParam);
  long OnEditUndo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The conditions dialog: 0 confirmed, -1 not, or its error (shown).
  long RunConditions();
  long Simulate();
  void LockKeys();
  void HideEditor();
  void ShowEditor();
  void RedrawTotals();
  void ShowOverflow();
  void StatusTexts();

  ClR060Proc* m_proc = nullptr;
  StR060CAL* m_cal = nullptr;
  std::vector<StR060CALITEM> m_items;
  CEditNum* m_edit = nullptr;
  long m_count = 0;
  int m_ctrlsMade = 0;
  int m_editCol = 0;
  CY m_editValue{};
  int m_checkOverflow = 0;
  long m_overflow = 0;
  int m_newConditions = 0;
  int m_previewing = 0;
  char m_basePayTitle[64] = "基本給       ";
  char* m_head2[5] = {};
  std::string m_title;
};
