// Dialog 7021 労働保険料合計表集計条件: the items, the period, the
// department and the rates per 1000 of the final premium (workers'
// accident, employment, general contribution) and of the estimate. It
// edits the screen's conditions in place, proposes the final rates of the
// period's insurance year (stored ones first, else the official ones) and
// on Start stores them for that year (HRHST, key year x 100 + 99).
#pragma once

#include <cstdint>

#include "L020Records.h"
#include "common/LabourModule.h"
#include "win/afxwnd.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;

class ClL020Dlg : public CDialog, public CDlgSub {
 public:
  ClL020Dlg(CWnd* parent, StL020JOKENINFO* cond, int* changed, int fromCreate);
  ~ClL020Dlg() override;
  INT_PTR DoModal() override;

  // "%d.%03d" and "%d.%02d" of a rate.
  static void FormatRate3(char* out, size_t size, int32_t rate);
  static void FormatRate2(char* out, size_t size, int32_t rate);
  // A rate text (0 to 1000) with three or two fraction digits; -1 when it
  // is no such number (*value -1).
  static long ParseRate3(const char* text, int32_t* value);
  static long ParseRate2(const char* text, int32_t* value);

  // The steps a person's actions run, for the tests as for the messages.
  void SetKakuteiRate();
  bool NameMissingRates();
  void ShowIppanRate();
  long CheckInput();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnStart();
  afx_msg void OnHelpBtn();
  afx_msg void OnCancelBtn();
  afx_msg void OnCloseupEnd();
  afx_msg void OnEndChange();
  afx_msg void OnStartChange();
  afx_msg void OnRateFocus(UINT id);
  afx_msg void OnRateLeave(UINT id);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnNameMissing(WPARAM, LPARAM);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

 private:
  void InitCombo();
  void SetGaisanRate();
  long SaveRate();
  void CheckRateEdit(UINT id);
  void ShowRates();
  bool TakePeriod();
  void SetRate(UINT id, int32_t v);
  bool ThreeDigits(UINT id) const;

  ClStatictip* m_hint = nullptr;
  CDialogSub* m_sub = nullptr;
  StL020JOKENINFO* m_cond;
  int* m_changed;
  int m_fromCreate;
  bool m_missingNamed = false;  // the missing rates are named once, when first shown
  int32_t m_endYear, m_endMonth, m_gaisanRosai, m_gaisanKoyo;
  int16_t m_item;
  int32_t m_bumon, m_startYear, m_startMonth;
};
