// Dialog 9055 "電子申告 修正": one company's filing data (addresses, the
// e-Tax and eLTAX ids, the tax office, the withholding kind and period, the
// all-slips choice), stored in that company's database on 設定(F12).
#pragma once

#include <vector>

#include "ClGyomuMgr.h"
#include "win/afxwnd.h"

class ClK090Proc;

class ClK090Info : public CDialog {
 public:
  explicit ClK090Info(CWnd* parent);
  INT_PTR DoModal() override;
  void SetProc(ClK090Proc* proc, long row) { m_proc = proc, m_row = row; }
  void SetTallyYM(long ym) { m_tally = ym; }
  long GetTallyYM() const { return m_tally; }
  // The stores of OK, without the dialog's controls: 0, or the message id
  // shown (the row keeps its values then).
  long Store(const char* address1, const char* address2, const char* id, const char* eltaxId, const char* office,
             const char* officeNo, long kind, long slips);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnHelp();
  void OnPrefecture();
  void OnOffice();
  void OnKind();
  void OnPeriod();
  void OnIdChange();
  DECLARE_MESSAGE_MAP()

 private:
  void ChoosePrefecture(int index);
  void ChooseOffice(int index);
  void FillPeriods();
  std::vector<StZEIMUSYODATA> m_offices;
  std::vector<int32_t> m_prefs;    // the prefecture of each combo entry (0 未設定)
  std::vector<long> m_periods;     // the month of each period entry, top first
  ClK090Proc* m_proc = nullptr;
  long m_row = 0, m_tally = 0, m_kind = 0;
  int m_pref = 0;
};
