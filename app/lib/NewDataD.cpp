// The new-data dialog of the data commands: company name, first pay month
// and pay day; OK creates the company and opens it. Until the data screens
// exist this is the frame's data command for new data (kind 0).
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "MainFrm.h"
#include "../res/app_res.h"

namespace {
class ClNewDataD : public CDialog {
 public:
  explicit ClNewDataD(CWnd* owner) : CDialog(IDD_NEWDATA, owner) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char ym[32];
    std::snprintf(ym, sizeof ym, "%d%02d", tm.tm_year + 1900, tm.tm_mon + 1);
    SetDlgItemText(IDC_NEWDATA_NAME, "新しい会社");
    SetDlgItemText(IDC_NEWDATA_YM, ym);
    SetDlgItemText(IDC_NEWDATA_DAY, "25");
    return TRUE;
  }
  void OnOK() override {
    char name[41] = {}, ym[16] = {}, day[8] = {};
    GetDlgItemText(IDC_NEWDATA_NAME, name, sizeof name);
    GetDlgItemText(IDC_NEWDATA_YM, ym, sizeof ym);
    GetDlgItemText(IDC_NEWDATA_DAY, day, sizeof day);
    long number = 0;
    m_result = ClInitiator::Instance()->CreateCompany(name, std::atol(ym), std::atol(day), &number);
    if (m_result < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, m_result, 0, "");
      EndDialog(IDCANCEL);
      return;
    }
    CDialog::OnOK();
  }
  long m_result = 0;
};
}  // namespace

long AppNewData(ClMainFrame* frame) {
  ClNewDataD d(frame);
  if (d.DoModal() != IDOK) return 0;
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 0;
}
