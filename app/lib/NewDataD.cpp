// The new-data dialog of the data commands: company name, first pay month
// and pay day; OK creates the company and opens it. Until the data screens
// exist this is the frame's data command for new data (kind 0). A bad
// entry keeps the dialog open on its field, so nothing typed is lost.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "MainFrm.h"
#include "win/mbcs.h"
#include "../res/app_res.h"

namespace {
// The widths of the fields that store them: the company record's name,
// yyyymm and a day of the month.
constexpr int kNameBytes = 40, kYmBytes = 6, kDayBytes = 2;

constexpr char kBlankName[] = "会社名を入力してください。";
constexpr char kBadYm[] = "導入年月は1990年1月から2100年12月までの年月を、yyyymmの6桁で入力してください。";
constexpr char kBadDay[] = "支給日は1から31までの日を入力してください。";

// The text without the half- and full-width blanks around it.
std::string Trimmed(const std::string& t) {
  size_t first = std::string::npos, end = 0;
  for (size_t i = 0; i < t.size();) {
    const BYTE c = static_cast<BYTE>(t[i]);
    const size_t w = IsDBCSLeadByte(c) && i + 1 < t.size() ? 2 : 1;
    const bool blank = c == ' ' || c == '\t' || (w == 2 && c == 0x81 && static_cast<BYTE>(t[i + 1]) == 0x40);
    if (!blank) {
      if (first == std::string::npos) first = i;
      end = i + w;
    }
    i += w;
  }
  return first == std::string::npos ? std::string() : t.substr(first, end - first);
}

bool AllDigits(const char* s, size_t n) {
  if (std::strlen(s) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

constexpr long kMadeMessage = 10620;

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
    SendDlgItemMessage(IDC_NEWDATA_NAME, EM_LIMITTEXT, kNameBytes, 0);
    SendDlgItemMessage(IDC_NEWDATA_YM, EM_LIMITTEXT, kYmBytes, 0);
    SendDlgItemMessage(IDC_NEWDATA_DAY, EM_LIMITTEXT, kDayBytes, 0);
    SetDlgItemText(IDC_NEWDATA_NAME, "新しい会社");
    SetDlgItemText(IDC_NEWDATA_YM, ym);
    SetDlgItemText(IDC_NEWDATA_DAY, "25");
    return TRUE;
  }
  void OnOK() override {
    char name[kNameBytes + 2] = {}, ym[kYmBytes + 2] = {}, day[kDayBytes + 2] = {};
    GetDlgItemText(IDC_NEWDATA_NAME, name, sizeof name);
    GetDlgItemText(IDC_NEWDATA_YM, ym, sizeof ym);
    GetDlgItemText(IDC_NEWDATA_DAY, day, sizeof day);
    const std::string company = Trimmed(name);
    if (company.empty()) return Refuse(IDC_NEWDATA_NAME, kBlankName);
    const long first = std::atol(ym);
    if (!AllDigits(ym, kYmBytes) || first / 100 < 1990 || first / 100 > 2100 || first % 100 < 1 || first % 100 > 12)
      return Refuse(IDC_NEWDATA_YM, kBadYm);
    const long payDay = std::atol(day);
    if (!*day || !AllDigits(day, std::strlen(day)) || payDay < 1 || payDay > 31) return Refuse(IDC_NEWDATA_DAY, kBadDay);
    long number = 0;
    if (long r = ClInitiator::Instance()->CreateCompany(company.c_str(), first, payDay, &number); r < 0) {
      // The input stays for another try.
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      GotoDlgCtrl(GetDlgItem(IDC_NEWDATA_NAME));
      return;
    }
    // What was made, under which number.
    ClMsgMgr::Instance()->DispNmlMsg(this, kMadeMessage, nullptr, company.c_str(), number);
    CDialog::OnOK();
  }

 private:
  void Refuse(int field, const char* text) {
    ::MessageBox(m_hWnd, text, "Wagemont", MB_OK | MB_ICONEXCLAMATION);
    CWnd* edit = GetDlgItem(field);
    GotoDlgCtrl(edit);
    if (edit) edit->SendMessage(EM_SETSEL, 0, -1);
  }
};
}  // namespace

long AppNewData(ClMainFrame* frame) {
  ClNewDataD d(frame);
  if (d.DoModal() != IDOK) return 0;
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 0;
}
