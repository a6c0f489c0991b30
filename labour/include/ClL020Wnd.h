// The labour-insurance premium summary (L020, 7020) 労働保険料合計表: for a
// period of at most a year, the wage bases of pay and bonuses of the whole
// company or a department, the final premium (workers' accident,
// employment with its elderly and subject parts, general contribution)
// and the next year's estimate, whose bases can be typed; combined or
// separate computation; printed as report L020.
#pragma once

#include <cstdint>

#include "L020Records.h"
#include "frame/BaseWnd.h"

class ClL020Proc;
class CEditNum;

class ClL020Wnd : public ClBaseWnd {
 public:
  ClL020Wnd();
  ~ClL020Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;
  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF7Key() override;
  void OnF8Key() override;
  void OnGetMinMaxInfo(MINMAXINFO* mmi) override;
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxKeyDown(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxSelChange(WPARAM wParam, LPARAM lParam) override;
  long OnMtrxLMouse(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long OnBtnClicked(WPARAM wParam, LPARAM lParam) override;
  long InitJoken(int keepPeriod);

  // For tests.
  StL020JOKENINFO& Cond() { return m_cond; }
  ClL020Proc* GetProc() const { return m_proc; }
  CEditNum* GetEstimateEdit() const { return m_edit; }
  int GetSeparate() const { return m_separate; }
  int GetBasesEqual() const { return m_equal; }
  int GetIppan() const { return m_ippan; }
  // The line's estimated base can be typed.
  bool Editable(long line) const;

 protected:
  afx_msg LRESULT OnMtrxLineEnter(WPARAM, LPARAM);
  afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEditValue(WPARAM, LPARAM);
  afx_msg LRESULT OnEditCopyCmd(WPARAM, LPARAM);
  afx_msg LRESULT OnEditCutCmd(WPARAM, LPARAM);
  afx_msg LRESULT OnEditPasteCmd(WPARAM, LPARAM);
  afx_msg LRESULT OnEditUndoCmd(WPARAM, LPARAM);
  afx_msg LRESULT OnShowPaintError(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  long NewProc();
  void Labels();
  void ShowCheck();
  void PlaceEdit();
  void HideEdit();
  void AfterGrid();

  StL020JOKENINFO m_cond{};
  ClL020Proc* m_proc = nullptr;
  int m_ippan = 0;
  int m_separate = 0;
  int m_equal = 0;
  CEditNum* m_edit = nullptr;
  CY m_editValue{};
  int m_editReady = 0;
  int m_keep = 0;
  int m_paintError = 0;  // a paint failure posted once, shown after the paint
};
