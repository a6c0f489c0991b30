// Dialog 10573 "健康保険組合項目入力": the office number a health-insurance
// society gave the company (one for every application) and the society's
// own item, name and value, per application kind, kept in DLGIT (6100/1;
// the kind's function number, branches 1 and 2). The three rows are saved
// in one transaction: a failure leaves all three as they were.
#pragma once

#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClKenpoInputD : public CDialog, public CDlgSub {
 public:
  ClKenpoInputD(CWnd* parent, long functionCode);
  ~ClKenpoInputD() override;
  INT_PTR DoModal() override;
  // The DLGIT function number of an application kind (6010 -> 6103, 6020
  // -> 6104, 6030 -> 6101, 6040 -> 6102, 6050 -> 6106, 6080 -> 6105), -1
  // for another code.
  static long ConvertTypeToKino(long functionCode);
  const char* JigyoshoNo() const { return m_szData; }
  const char* ItemName() const { return m_szData + 5; }
  const char* ItemValue() const { return m_szData + 16; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  void OnExec();
  void OnSetfocusEdit();
  DECLARE_MESSAGE_MAP()

 private:
  long GetDlgit();
  long UpdateDlgit();
  long UpdateDlgitInternal(long kino, long branch, const char* text);
  bool ViewToData();
  long DataToView();

  CDialogSub* m_pSub = nullptr;
  char m_szData[97] = {};  // office number (5), item name (11), item value (81)
  long m_code;
};

// Milliseconds from `from` to `to` (negative when `to` is earlier).
int64_t TimeSpan(const SYSTEMTIME& from, const SYSTEMTIME& to);
// Days from 1 January of `year` to `date` (0 for that day, negative before).
long DayFromYear(long year, SYSTEMTIME date);
// Waits `seconds` on the clock without processing messages; ends at once
// when the clock goes back.
void Wait(double seconds);
