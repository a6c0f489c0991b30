// The company filing information dialog 9055. The row takes the new
// values only once they are stored; a failed store keeps the dialog open
// with what was typed. The company current before is current again after
// every visit.
#include "ClK090Info.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ClHelpMgr.h"
#include "ClK090Proc.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "plib/cmncheck.h"
#include "res/K090_res.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090IModule() { return WmFindModule("ZAMBSUM"); }
constexpr int kK090IdParts[4] = {IDC_K090I_ID1, IDC_K090I_ID2, IDC_K090I_ID3, IDC_K090I_ID4};

std::string K090IText(CWnd* dlg, int id) {
  char t[128] = {};
  dlg->GetDlgItemText(id, t, sizeof t);
  return t;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClK090Info, CDialog)
  ON_BN_CLICKED(IDC_K090I_OK, OnOK)
  ON_BN_CLICKED(IDC_K090I_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K090I_GENERAL, OnKind)
  ON_BN_CLICKED(IDC_K090I_SPECIAL, OnKind)
  ON_CBN_SELCHANGE(IDC_K090I_PREF, OnPrefecture)
  ON_CBN_SELCHANGE(IDC_K090I_OFFICE, OnOffice)
  ON_CBN_SELCHANGE(IDC_K090I_PERIOD, OnPeriod)
  ON_EN_CHANGE(IDC_K090I_ID1, OnIdChange)
  ON_EN_CHANGE(IDC_K090I_ID2, OnIdChange)
  ON_EN_CHANGE(IDC_K090I_ID3, OnIdChange)
END_MESSAGE_MAP()

ClK090Info::ClK090Info(CWnd* parent) : CDialog(IDD_K090_INFO, parent) { ClGyomuMgr::GetZeimusyo(&m_offices); }

INT_PTR ClK090Info::DoModal() {
  if (!m_proc || m_row < 0 || m_row >= m_proc->GetRowCount()) return IDCANCEL;
  AFX_MANAGE_RESOURCES use(K090IModule());
  return CDialog::DoModal();
}

BOOL ClK090Info::OnInitDialog() {
  CDialog::OnInitDialog();
  const StK090ROWDISPDATA& row = *m_proc->GetRowDispData(m_row);
  for (int id : kK090IdParts) SendDlgItemMessage(id, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessage(IDC_K090I_ELTAX, EM_LIMITTEXT, 11, 0);
  SendDlgItemMessage(IDC_K090I_ADDR1, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessage(IDC_K090I_ADDR2, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessage(IDC_K090I_OFFICENO, EM_LIMITTEXT, 5, 0);
  SetDlgItemText(IDC_K090I_NAME, row.CompanyName);
  SetDlgItemText(IDC_K090I_ADDR1, row.CompanyAddress1);
  SetDlgItemText(IDC_K090I_ADDR2, row.CompanyAddress2);
  const std::string id = row.UserDiscriminationNo;
  for (size_t k = 0; k < 4; ++k) SetDlgItemText(kK090IdParts[k], k * 4 < id.size() ? id.substr(k * 4, 4).c_str() : "");
  SetDlgItemText(IDC_K090I_ELTAX, row.EltaxUserId);
  m_kind = row.EtaxType != 0 ? 1 : 0;
  // The prefectures in the list's order, 未設定 first.
  m_prefs = {0};
  SendDlgItemMessage(IDC_K090I_PREF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("未設定"));
  for (size_t i = 0; i < m_offices.size(); ++i)
    if (i == 0 || m_offices[i].PrefNo != m_offices[i - 1].PrefNo) {
      m_prefs.push_back(m_offices[i].PrefNo);
      SendDlgItemMessage(IDC_K090I_PREF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_offices[i].PrefName));
    }
  ChoosePrefecture(0);
  bool listed = false;
  for (const StZEIMUSYODATA& o : m_offices)
    if (row.GensenOfficeNo[0] && std::strcmp(o.OfficeNo, row.GensenOfficeNo) == 0) {
      for (size_t p = 0; p < m_prefs.size(); ++p)
        if (m_prefs[p] == o.PrefNo) ChoosePrefecture(static_cast<int>(p));
      const LRESULT at = SendDlgItemMessage(IDC_K090I_OFFICE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(o.OfficeName));
      ChooseOffice(static_cast<int>(at));
      listed = true;
      break;
    }
  // An office the list lacks is shown as stored, so that OK keeps it.
  if (!listed && row.GensenOfficeNo[0]) {
    SetDlgItemText(IDC_K090I_OFFICE, row.ZeimusyoName);
    SetDlgItemText(IDC_K090I_OFFICENO, row.GensenOfficeNo);
  }
  CheckRadioButton(IDC_K090I_GENERAL, IDC_K090I_SPECIAL, m_kind ? IDC_K090I_SPECIAL : IDC_K090I_GENERAL);
  FillPeriods();
  CheckDlgButton(IDC_K090I_SLIPS, row.AllSlipsFlag == 1 ? BST_CHECKED : BST_UNCHECKED);
  CenterWindow();
  if (CWnd* e = GetDlgItem(IDC_K090I_ADDR1)) e->SetFocus();
  return FALSE;
}

void ClK090Info::ChoosePrefecture(int index) {
  m_pref = index;
  SendDlgItemMessage(IDC_K090I_PREF, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetDlgItemText(IDC_K090I_OFFICENO, "");
  SendDlgItemMessage(IDC_K090I_OFFICE, CB_RESETCONTENT, 0, 0);
  // Open for typing also without a prefecture: the list does not hold
  // every office of the country.
  if (index <= 0 || index >= static_cast<int>(m_prefs.size())) return;
  for (const StZEIMUSYODATA& o : m_offices)
    if (o.PrefNo == m_prefs[static_cast<size_t>(index)])
      SendDlgItemMessage(IDC_K090I_OFFICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(o.OfficeName));
  if (SendDlgItemMessage(IDC_K090I_OFFICE, CB_GETCOUNT, 0, 0) > 0) ChooseOffice(0);
}

void ClK090Info::ChooseOffice(int index) {
  SendDlgItemMessage(IDC_K090I_OFFICE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetDlgItemText(IDC_K090I_OFFICENO, "");
  if (index < 0) return;
  const std::string name = K090IText(this, IDC_K090I_OFFICE);
  for (const StZEIMUSYODATA& o : m_offices)
    if (name == o.OfficeName) {
      SetDlgItemText(IDC_K090I_OFFICENO, o.OfficeNo);
      return;
    }
}

void ClK090Info::OnPrefecture() {
  const int a = static_cast<int>(SendDlgItemMessage(IDC_K090I_PREF, CB_GETCURSEL, 0, 0));
  if (a != m_pref) ChoosePrefecture(a);
}

void ClK090Info::OnOffice() { ChooseOffice(static_cast<int>(SendDlgItemMessage(IDC_K090I_OFFICE, CB_GETCURSEL, 0, 0))); }

void ClK090Info::OnKind() {
  m_kind = IsDlgButtonChecked(IDC_K090I_SPECIAL) ? 1 : 0;
  FillPeriods();
}

void ClK090Info::FillPeriods() {
  SendDlgItemMessage(IDC_K090I_PERIOD, CB_RESETCONTENT, 0, 0);
  m_periods.clear();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (ClK090Proc::OpenSrvDB(m_proc->GetSrvDBNo(m_row)) < 0) {
    msg->DispErrMsg(this, -11108, 0, "");
    return;
  }
  long past = 0, now = 0, first = 0;
  if (ClGyomuMgr::Instance()->GetPayBonusPastYear(&past) < 0) past = 9999;
  const long r = ClGyomuMgr::Instance()->GetNowYM(&now, &first);
  if (ClK090Proc::OpenSrvDB(m_proc->GetCurSrvDBNo()) < 0) {
    msg->DispErrMsg(this, -11108, 0, "");
    return;
  }
  if (r < 0) return;
  if (first > 999999) first /= 100;
  long last = now;
  if (m_kind == 0) last = now % 100 == 12 ? (now / 100 + 1) * 100 + 1 : now + 1;
  long year = last / 100 - 2;
  if (first / 100 > year) year = first / 100;
  if (past > year) year = past;
  int marked = -1;
  for (long i = 0, ym = year * 100 + 1; i < 36 && ym <= last; ++i, ym = ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1) {
    if (m_kind == 1 && ym % 100 != 1 && ym % 100 != 7) continue;
    CString text;
    m_proc->FormatMonth(ym, &text);
    if (m_kind == 1) {
      char end[16];
      std::snprintf(end, sizeof end, "～%2ld月", ym % 100 + 5 > 12 ? ym % 100 + 5 - 12 : ym % 100 + 5);
      text += end;
    }
    SendDlgItemMessage(IDC_K090I_PERIOD, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
    m_periods.insert(m_periods.begin(), ym);
    if (ym == m_tally || (m_kind == 1 && m_tally / 100 == ym / 100 && (m_tally % 100 > 6) == (ym % 100 > 6))) marked = static_cast<int>(m_periods.size());
  }
  const int count = static_cast<int>(m_periods.size());
  const int sel = marked < 0 ? 0 : count - marked;
  SendDlgItemMessage(IDC_K090I_PERIOD, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
  if (count > 0) m_tally = m_periods[static_cast<size_t>(sel)];
}

void ClK090Info::OnPeriod() {
  const LRESULT i = SendDlgItemMessage(IDC_K090I_PERIOD, CB_GETCURSEL, 0, 0);
  if (i >= 0 && i < static_cast<LRESULT>(m_periods.size())) m_tally = m_periods[static_cast<size_t>(i)];
}

void ClK090Info::OnIdChange() {
  for (int k = 0; k < 3; ++k) {
    CWnd* e = GetDlgItem(kK090IdParts[k]);
    if (e && ::GetFocus() == e->GetSafeHwnd() && K090IText(this, kK090IdParts[k]).size() == 4)
      if (CWnd* next = GetDlgItem(kK090IdParts[k + 1])) next->SetFocus();
  }
}

long ClK090Info::Store(const char* address1, const char* address2, const char* id, const char* eltaxId,
                       const char* office, const char* officeNo, long kind, long slips) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  StK090ROWDISPDATA& row = *m_proc->GetRowDispData(m_row);
  StK090ROWDISPDATA next = row;
  std::snprintf(next.CompanyAddress1, sizeof next.CompanyAddress1, "%s", address1);
  std::snprintf(next.CompanyAddress2, sizeof next.CompanyAddress2, "%s", address2);
  std::snprintf(next.UserDiscriminationNo, sizeof next.UserDiscriminationNo, "%s", id);
  std::snprintf(next.EltaxUserId, sizeof next.EltaxUserId, "%s", eltaxId);
  std::snprintf(next.GensenOfficeNo, sizeof next.GensenOfficeNo, "%s", officeNo);
  std::snprintf(next.ZeimusyoName, sizeof next.ZeimusyoName, "%s", *officeNo ? office : "");
  next.EtaxType = static_cast<int32_t>(kind);
  next.AllSlipsFlag = static_cast<int32_t>(slips);
  if (ClK090Proc::OpenSrvDB(m_proc->GetSrvDBNo(m_row)) < 0) {
    msg->DispErrMsg(this, -11108, 0, "");
    return -11108;
  }
  long r = ClK090Proc::SetAllSlipsFlag(slips);
  if (r >= 0)
    r = m_proc->UpdateComptInfo(next.CompanyName, next.CompanyAddress1, next.CompanyAddress2, next.UserDiscriminationNo,
                                next.ZeimusyoName, next.EltaxUserId, next.GensenOfficeNo, next.EtaxType);
  if (r < 0) {
    ClK090Proc::OpenSrvDB(m_proc->GetCurSrvDBNo());
    msg->DispErrMsg(this, r, 0, "");
    return r;
  }
  const bool changed = std::strcmp(row.CompanyAddress1, next.CompanyAddress1) ||
                       std::strcmp(row.CompanyAddress2, next.CompanyAddress2) ||
                       std::strcmp(row.UserDiscriminationNo, next.UserDiscriminationNo) ||
                       std::strcmp(row.ZeimusyoName, next.ZeimusyoName) || std::strcmp(row.EltaxUserId, next.EltaxUserId) ||
                       std::strcmp(row.GensenOfficeNo, next.GensenOfficeNo) || row.EtaxType != next.EtaxType;
  if (changed) {
    ClLogMgr::Instance()->SetArray(next.CompanyName);
    ClLogMgr::Instance()->InsertLogData(8090, 25601, 2, 0, 0);
  }
  row = next;
  if (ClK090Proc::OpenSrvDB(m_proc->GetCurSrvDBNo()) < 0) {
    msg->DispErrMsg(this, -11108, 0, "");
    return -11108;
  }
  return 0;
}

void ClK090Info::OnOK() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  std::string id;
  for (int part : kK090IdParts) id += K090IText(this, part);
  auto toFirst = [&] {
    if (CWnd* e = GetDlgItem(IDC_K090I_ID1)) e->SetFocus();
  };
  if (!id.empty() && id.size() < 16) {
    msg->DispErrMsg(this, -25701, 0, "");
    toFirst();
    return;
  }
  if (!id.empty() && ClCmnCheck::CheckNum(id.c_str()) == 1) {
    msg->DispErrMsg(this, -25702, 0, "");
    toFirst();
    return;
  }
  // A typed office: its name and the five-digit office number together.
  const std::string office = K090IText(this, IDC_K090I_OFFICE), officeNo = K090IText(this, IDC_K090I_OFFICENO);
  const bool digits = officeNo.size() == 5 && officeNo.find_first_not_of("0123456789") == std::string::npos;
  if ((!office.empty() || !officeNo.empty()) && !digits) {
    if (CWnd* e = GetDlgItem(IDC_K090I_OFFICENO)) e->SetFocus(), e->SendMessage(EM_SETSEL, 0, -1);
    msg->DispErrMsg(this, -25730, 0, "");
    return;
  }
  if (office.empty() && !officeNo.empty()) {
    if (CWnd* e = GetDlgItem(IDC_K090I_OFFICE)) e->SetFocus();
    msg->DispErrMsg(this, -25731, 0, "");
    return;
  }
  if (office.size() >= sizeof(StK090ROWDISPDATA::ZeimusyoName)) {
    if (CWnd* e = GetDlgItem(IDC_K090I_OFFICE)) e->SetFocus();
    msg->DispErrMsg(this, -25732, 0, "");
    return;
  }
  const std::string eltax = K090IText(this, IDC_K090I_ELTAX);
  if (ClCmnCheck::CheckZenkaku(eltax.c_str()) == 0) {
    if (CWnd* e = GetDlgItem(IDC_K090I_ELTAX)) e->SetFocus(), e->SendMessage(EM_SETSEL, 0, -1);
    msg->DispErrMsg(this, -11070, 0, "");
    return;
  }
  if (Store(K090IText(this, IDC_K090I_ADDR1).c_str(), K090IText(this, IDC_K090I_ADDR2).c_str(), id.c_str(),
            eltax.c_str(), office.c_str(), officeNo.c_str(), m_kind,
            IsDlgButtonChecked(IDC_K090I_SLIPS) ? 1 : 0) != 0)
    return;
  EndDialog(IDOK);
}

void ClK090Info::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "K/k090Info.htm"); }

BOOL ClK090Info::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const HWND focus = ::GetFocus();
  char cls[32] = {};
  ::GetClassName(focus, cls, sizeof cls);
  const bool button = std::strcmp(cls, "Button") == 0;
  HWND combo = ::GetParent(focus);
  const bool listOpen = (::SendMessage(focus, CB_GETDROPPEDSTATE, 0, 0) != 0) ||
                        (combo && ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0);
  switch (msg->wParam) {
    case VK_RETURN:
      if (button || listOpen) break;
      if (GetKeyState(VK_SHIFT) < 0)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_F12: OnOK(); return TRUE;
    default: break;
  }
  return CDialog::PreTranslateMessage(msg);
}
