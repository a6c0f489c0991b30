// Confirmation dialog of the time-recorder import (template 23251): the
// user pairs the remaining recorder codes with employees, chooses the range
// of days and two conditions, and F12 runs the import into the time cards
// with its result file "TCard_OK.txt".
#pragma once

#include <string>
#include <vector>

#include "D060Types.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD060Proc;
class ClScaleDlg;
namespace d060 {
class File;
}

class ClD060_2_Dlg : public CDialog, public CDlgSub {
 public:
  ClD060_2_Dlg(ClD060Proc* proc, d060::CodeList* codes, d060::ShainList* shain, d060::PairList* pairs,
               const char* workPath, const char* sourcePath, const char* formatText, long format, CWnd* parent);
  ~ClD060_2_Dlg() override;
  INT_PTR DoModal() override;

  // The run behind F12: 0, or a negative message id (nothing changed).
  long ImportTimeCard();
  // What F12 takes from the controls; set directly by headless callers.
  void SetRange(int mode, const char* from, const char* to);
  void SetConditions(int overwrite, int recalc) { m_overwrite = overwrite, m_recalc = recalc; }
  long FirstDay() const { return m_firstDay; }
  long LastDay() const { return m_lastDay; }
  // The list lines as shown.
  static std::string CodeLine(const StD060NOTSHOUGOUINFO& c);
  static std::string ShainLine(const StD060SHEDTINFO& s);
  static std::string PairLine(const StD060SHOUGOUINFO& p);
  // Code order of the format: true when `a` goes before `b`.
  static bool CodeBefore(const char* a, const char* b, long format);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnImport();
  afx_msg void OnRadio();
  afx_msg void OnFocusFrom();
  afx_msg void OnFocusTo();
  afx_msg void OnLeaveFrom();
  afx_msg void OnLeaveTo();
  afx_msg void OnHelp();
  afx_msg void OnCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  long WriteRecord(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, long dateKind);
  void WriteResultLines(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, long differs);
  void WriteStampLines(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, const char* text);
  long SaveCmprt(const StD060SHOUGOUINFO& pair, long kind);
  // The work file's lines of the codes left unmatched, as not taken.
  long WriteUnmatched(d060::File& work);
  // The bar moves with the work records gone through, over every pair.
  long RunPairs(d060::File& work, long kind, ClScaleDlg* scale);
  void Refresh();
  void LeaveDate(UINT id, std::string* kept);

  ClD060Proc* m_proc;
  d060::CodeList* m_codes;
  d060::ShainList* m_shain;
  d060::PairList* m_pairs;
  std::string m_work, m_source, m_formatText;
  long m_format;
  int m_rangeMode = 0;
  std::string m_from, m_to;
  int m_overwrite = 1, m_recalc = 0;
  // Run state, cleared at every start.
  long m_firstDay = 0, m_lastDay = 0;
  bool m_nextPeriod = false, m_advanced = false;
  long m_closeDay = 0;
  std::vector<d060::TouchedMonth> m_months;
  d060::File* m_result = nullptr;
  CDialogSub* m_pSub = nullptr;
};
