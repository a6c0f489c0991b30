// The bonus bank-transfer screen (R040, 4040): one round's transfers by
// paying account, printed as the transfer request KF212 or a plain list,
// exported as text and written as the bank association's transfer file.
#pragma once

#include <string>

#include "ClBankPay.h"
#include "StR040COND.h"
#include "frame/BaseWnd.h"

class ClR040Proc;

class ClR040Wnd : public ClBaseWnd {
 public:
  ClR040Wnd();
  ~ClR040Wnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF8Key() override;
  void OnF9Key() override;
  void OnF11Key() override;
  BOOL OnQueryEndSession() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;
  long OnBtnClicked(WPARAM wParam, LPARAM lParam) override;

  long GetBonusInfo(long* payDate, char* name);
  long ReadAllGroups(long* count, long* ids);
  void RecreateData(int fromSearch);
  void LockKeys();
  long GetGroupCaption(char* caption, size_t size);
  long ReadDlgitSettings();
  long ReadPrintSettings();
  long SaveDlgitSettings();
  // F8's paying-account choice before the print dialog: 0 to go on, or
  // the message shown (-10450 while a print is being reopened).
  long ChoosePayingAccount();
  // The texts of one grid row and whether its payee cell is right-aligned.
  long RowTexts(long row, std::string cells[7], int* payeeRight);

  // For tests.
  ClR040Proc* GetProc() const { return m_proc; }
  StR040COND& Cond() { return m_cond; }
  StBPAYFDDATA& FileOptions() { return m_fd; }
  StBPAYPRNDATA& PrintOptions() { return m_prn; }
  long GetDetail() const { return m_detail; }
  long GetZero() const { return m_zero; }
  long GetPayDate() const { return m_payDate; }
  long GetReportedPages() const { return m_reported; }
  long GetFirstPage() const { return m_firstPage; }
  long GetPageCount() const { return m_pages; }
  const char* GetBonusName() const { return m_bonusName; }

 protected:
  // The processor of each data state (the tests' keeps the printed pages).
  virtual ClR040Proc* MakeProc();

 private:
  long NewProc();
  void PayDateText(char* out, size_t size) const;

  ClR040Proc* m_proc = nullptr;
  long m_payDate = 0;
  long m_era = 0;
  long m_yearCount = 0;
  char m_bonusName[41] = {};
  long m_detail = 1;
  StBPAYFDDATA m_fd{};
  StBPAYPRNDATA m_prn{};
  long m_firstPage = 0, m_pages = 0;
  long m_reloading = 0;
  StR040COND m_cond{};
  long m_reportType = 0;
  long m_zero = 1;
  long m_inEndPrint = 0;
  long m_reported = 0;  // pages handed to the print library
  std::string m_title;
};
