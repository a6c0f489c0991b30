// Dialog 7021 (see ClL020Dlg.h).
#include "ClL020Dlg.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGetTableInfo.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "Statictip.h"
#include "TblRecords.h"
#include "l020/ClL020Proc.h"
#include "l020/res/L020_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/globalmem.h"
#include "wlib/check.h"
#include "wlib/convymd.h"

namespace {

// Posted when the dialog is first shown: the missing rates are named over
// it, not before the clerk can see it.
constexpr UINT kL020NameMissing = WM_APP + 20;

const UINT kL020Rates[5] = {IDC_L020_KROSAI, IDC_L020_KKOYO, IDC_L020_IPPAN, IDC_L020_GROSAI, IDC_L020_GKOYO};

void L020DlgShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// The stored rates' key: the insurance year of the period's end.
int32_t L020HokenYM(int32_t endYear, int32_t endMonth) { return (endMonth < 4 ? endYear - 1 : endYear) * 100 + 99; }

long L020ParseRate(const char* text, int digits, int32_t* value) {
  *value = -1;
  if (!text || !CCheck().DataCheck(text, 0.0, 1000.0)) return -1;
  const char* dot = std::strchr(text, '.');
  const size_t wholeLen = dot ? static_cast<size_t>(dot - text) : std::strlen(text);
  if (wholeLen > 10) return -1;
  long long whole = 0;
  for (size_t i = 0; i < wholeLen; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    whole = whole * 10 + (text[i] - '0');
  }
  long frac = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = dot && std::strlen(dot + 1) > static_cast<size_t>(i) ? dot[1 + i] : '0';
    if (c < '0' || c > '9') return -1;
    frac = frac * 10 + (c - '0');
  }
  *value = static_cast<int32_t>(whole * 1000 + frac * (digits == 2 ? 10 : 1));
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClL020Dlg, CDialog)
  ON_MESSAGE(kLabourFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kL020NameMissing, OnNameMissing)
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_L020_START, OnStart)
  ON_BN_CLICKED(IDC_L020_CANCEL, OnCancelBtn)
  ON_BN_CLICKED(IDC_L020_HELP, OnHelpBtn)
  ON_CBN_CLOSEUP(IDC_L020_ENDYEAR, OnCloseupEnd)
  ON_CBN_CLOSEUP(IDC_L020_ENDMONTH, OnCloseupEnd)
  ON_CBN_SELCHANGE(IDC_L020_ENDYEAR, OnEndChange)
  ON_CBN_SELCHANGE(IDC_L020_ENDMONTH, OnEndChange)
  ON_CBN_CLOSEUP(IDC_L020_STARTYEAR, OnStartChange)
  ON_CBN_CLOSEUP(IDC_L020_STARTMONTH, OnStartChange)
  ON_CBN_SELCHANGE(IDC_L020_STARTYEAR, OnStartChange)
  ON_CBN_SELCHANGE(IDC_L020_STARTMONTH, OnStartChange)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_L020_KROSAI, IDC_L020_GKOYO, OnRateFocus)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_L020_KROSAI, IDC_L020_GKOYO, OnRateLeave)
END_MESSAGE_MAP()

ClL020Dlg::ClL020Dlg(CWnd* parent, StL020JOKENINFO* cond, int* changed, int fromCreate)
    : CDialog(IDD_L020_JOKEN, parent), m_cond(cond), m_changed(changed), m_fromCreate(fromCreate) {
  const StL020JOKENINFO c = cond ? *cond : StL020JOKENINFO{};
  m_endYear = c.EndYear, m_endMonth = c.EndMonth;
  m_gaisanRosai = c.GaisanRosaiRate, m_gaisanKoyo = c.GaisanKoyoRate;
  m_item = c.ItemKind, m_bumon = c.BumonID, m_startYear = c.StartYear, m_startMonth = c.StartMonth;
}

ClL020Dlg::~ClL020Dlg() {
  delete m_hint;
  delete m_sub;
}

INT_PTR ClL020Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(LabourModule());
  return CDialog::DoModal();
}

// A rate without a value shows an empty edit, for the clerk to fill.
void ClL020Dlg::FormatRate3(char* out, size_t size, int32_t rate) {
  if (rate < 0) std::snprintf(out, size, "%s", "");
  else std::snprintf(out, size, "%d.%03d", rate / 1000, rate % 1000);
}

void ClL020Dlg::FormatRate2(char* out, size_t size, int32_t rate) {
  if (rate < 0) std::snprintf(out, size, "%s", "");
  else std::snprintf(out, size, "%d.%02d", rate / 1000, rate % 1000 / 10);
}

long ClL020Dlg::ParseRate3(const char* text, int32_t* value) { return L020ParseRate(text, 3, value); }

long ClL020Dlg::ParseRate2(const char* text, int32_t* value) { return L020ParseRate(text, 2, value); }

BOOL ClL020Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_cond) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return L020DlgShow(this, -10000), EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, LabourModule(), IDD_L020_JOKEN, kLabourFuncKeyMsg, 0, 0, 0, 0, 1))
    return L020DlgShow(this, -10005), EndDialog(-10005), FALSE;
  InitCombo();
  ShowIppanRate();
  for (UINT id : kL020Rates) SendDlgItemMessage(id, EM_LIMITTEXT, 7);
  SetKakuteiRate();
  SetGaisanRate();
  m_hint = new (std::nothrow) ClStatictip;
  if (m_hint) m_hint->SetToolTip(this, IDC_L020_HINT, 177, 800, 30000, 500);
  return TRUE;
}

void ClL020Dlg::InitCombo() {
  static const char* const kItems[3] = {"給与・賞与", "給与", "賞与"};
  for (const char* t : kItems) SendDlgItemMessage(IDC_L020_ITEM, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessage(IDC_L020_ITEM, CB_SETCURSEL, static_cast<WPARAM>(m_cond->ItemKind));
  CConvYmd ymd;
  auto years = [&](UINT id, int32_t from, int32_t selected) {
    for (int32_t y = from; y >= m_cond->PayFirstYM / 100 && y > 0; --y) {
      char text[40] = {};
      if (m_cond->Gengou) {
        std::snprintf(text, sizeof text, "%d年", y);
      } else {
        std::snprintf(text, sizeof text, "%s年", ymd.EraYear(y * 10000 + 1231).c_str());
      }
      const LRESULT at = SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), y);
      if (y == selected) SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(at));
    }
  };
  years(IDC_L020_STARTYEAR, m_cond->NowYM / 100, m_cond->StartYear);
  years(IDC_L020_ENDYEAR, m_cond->NowYM / 100 + 1, m_cond->EndYear);
  for (UINT id : {IDC_L020_STARTMONTH, IDC_L020_ENDMONTH}) {
    for (long m = 1; m <= 12; ++m) {
      char text[8];
      std::snprintf(text, sizeof text, "%2ld月", m);
      const LRESULT at = SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), m);
    }
    const int32_t month = id == IDC_L020_STARTMONTH ? m_cond->StartMonth : m_cond->EndMonth;
    SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(month - 1));
  }
  if (long r = m_sub->PullMakeList(IDC_L020_BUMON, 5, static_cast<unsigned long>(-1), static_cast<unsigned long>(-1),
                                   PULL_ZENSHA);
      r != 0) {
    L020DlgShow(this, r);
    return;
  }
  if (m_cond->BumonID != 0) m_sub->SetCurCode(IDC_L020_BUMON, m_cond->BumonID);
}

static int32_t L020ItemData(CWnd* dlg, UINT id) {
  const LRESULT sel = dlg->SendDlgItemMessage(id, CB_GETCURSEL);
  return sel < 0 ? 0 : static_cast<int32_t>(dlg->SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
}

void ClL020Dlg::ShowIppanRate() {
  const int32_t ym = L020ItemData(this, IDC_L020_STARTYEAR) * 100 + L020ItemData(this, IDC_L020_STARTMONTH);
  const BOOL show = ym >= 200604;
  for (UINT id : {IDC_L020_IPPAN, IDC_L020_IPPANLABEL})
    if (CWnd* w = GetDlgItem(id)) {
      w->ShowWindow(show ? SW_SHOW : SW_HIDE);
      w->EnableWindow(show);
    }
}

void ClL020Dlg::ShowRates() {
  char t[32];
  FormatRate3(t, sizeof t, m_cond->KakuteiRosaiRate);
  SetDlgItemText(IDC_L020_KROSAI, t);
  FormatRate2(t, sizeof t, m_cond->KakuteiKoyoRate);
  SetDlgItemText(IDC_L020_KKOYO, t);
  FormatRate3(t, sizeof t, m_cond->IppanRate);
  SetDlgItemText(IDC_L020_IPPAN, t);
}

void ClL020Dlg::SetKakuteiRate() {
  StHRHSINFO h{};
  h.HokenYM = L020HokenYM(m_cond->EndYear, m_cond->EndMonth);
  const long found = ClTblAcr::Instance()->SearchHrhsInfo(&h);
  if (found < 0) return;
  // The row of the year holds this screen's rates once they were started
  // with: other rates' screens make it with these columns 0, and 0 is no
  // business's accident or employment rate.
  const bool stored = found > 0 && (h.RosaiFutanRate > 0 || h.KoyoFutanRate > 0);
  if (stored) {
    m_cond->KakuteiRosaiRate = h.RosaiFutanRate;
    m_cond->KakuteiKoyoRate = h.KoyoFutanRate;
    m_cond->IppanRate = h.GeneralKyoshutsuKinRate;
    return ShowRates();
  }
  // Otherwise what the company and the published tables give, and none
  // (an empty edit the clerk must fill) where nothing gives one.
  // (A date before the tables' first version leaves a rate as it was.)
  const long date = m_cond->EndYear * 10000L + m_cond->EndMonth * 100L + 1;
  ClGetTableInfo table;
  StKOYO koyo{};
  if (table.GetKoyoRate(&koyo, date) < 0) return ShowRates();
  m_cond->KakuteiKoyoRate = m_cond->KoyoType == 0   ? koyo.GeneralShain + koyo.GeneralCompany
                            : m_cond->KoyoType == 1 ? koyo.NorinShain + koyo.NorinCompany
                                                    : koyo.KensetsuShain + koyo.KensetsuCompany;
  StCOMPINFO comp{};
  ClGyomuMgr::Instance()->GetCompInfo(&comp);
  int32_t rosai = m_cond->KakuteiRosaiRate;
  if (ClL020Proc::AccidentRateOf(comp, date, &rosai) < 0) return ShowRates();
  m_cond->KakuteiRosaiRate = rosai;
  HGLOBAL block = nullptr;
  long count = 0;
  if (table.GetRipaInfo(&block, date, &count) >= 0) {
    m_cond->IppanRate = 0;
    if (block) {
      if (const auto* r = static_cast<const StRIPA*>(GlobalLock(block))) {
        if (count > 0) m_cond->IppanRate = r[count - 1].Rate;
        GlobalUnlock(block);
      }
      GlobalFree(block);
    }
  }
  ShowRates();
}

// The rates nothing gives are named before anything is computed, and the
// first of their edits takes the focus.
bool ClL020Dlg::NameMissingRates() {
  struct Rate {
    UINT id;
    int32_t value;
    const char* name;
  } rates[5] = {{IDC_L020_KROSAI, m_cond->KakuteiRosaiRate, "確定保険料の労災保険料率"},
                {IDC_L020_KKOYO, m_cond->KakuteiKoyoRate, "確定保険料の雇用保険料率"},
                {IDC_L020_IPPAN, m_cond->IppanRate, "一般拠出金率"},
                {IDC_L020_GROSAI, m_cond->GaisanRosaiRate, "概算保険料の労災保険料率"},
                {IDC_L020_GKOYO, m_cond->GaisanKoyoRate, "概算保険料の雇用保険料率"}};
  std::string names;
  UINT first = 0;
  for (const Rate& r : rates) {
    if (r.value >= 0) continue;
    names += (names.empty() ? "" : "、") + std::string(r.name);
    if (!first) first = r.id;
  }
  if (!first) return false;
  ClMsgMgr::Instance()->DispNmlMsg(this, kL020NoRateMsg, names.c_str());
  GotoDlgCtrl(GetDlgItem(first));
  return true;
}

void ClL020Dlg::SetGaisanRate() {
  char t[32];
  FormatRate3(t, sizeof t, m_cond->GaisanRosaiRate);
  SetDlgItemText(IDC_L020_GROSAI, t);
  if (m_fromCreate) m_cond->GaisanKoyoRate = m_cond->KoyoRateCompany + m_cond->KoyoRateShain;
  FormatRate2(t, sizeof t, m_cond->GaisanKoyoRate);
  SetDlgItemText(IDC_L020_GKOYO, t);
  m_gaisanRosai = m_cond->GaisanRosaiRate;
  m_gaisanKoyo = m_cond->GaisanKoyoRate;
}

// Stored by name: the packed record's fields are not aligned for a pointer.
void ClL020Dlg::SetRate(UINT id, int32_t v) {
  switch (id) {
    case IDC_L020_KROSAI: m_cond->KakuteiRosaiRate = v; break;
    case IDC_L020_KKOYO: m_cond->KakuteiKoyoRate = v; break;
    case IDC_L020_IPPAN: m_cond->IppanRate = v; break;
    case IDC_L020_GROSAI: m_cond->GaisanRosaiRate = v; break;
    case IDC_L020_GKOYO: m_cond->GaisanKoyoRate = v; break;
  }
}

// The employment rates are per 1000 with two decimals, the others three.
bool ClL020Dlg::ThreeDigits(UINT id) const { return id != IDC_L020_KKOYO && id != IDC_L020_GKOYO; }

void ClL020Dlg::CheckRateEdit(UINT id) {
  char text[32] = {};
  GetDlgItemText(id, text, sizeof text);
  if (!*text) return;
  int32_t v = -1;
  const bool three = ThreeDigits(id);
  const long r = three ? ParseRate3(text, &v) : ParseRate2(text, &v);
  if (r < 0 || v < 0 || v > (three ? 999999 : 1000000)) {
    SetDlgItemText(id, "");
    return;
  }
  SetRate(id, v);
  char shown[32];
  if (three) FormatRate3(shown, sizeof shown, v);
  else FormatRate2(shown, sizeof shown, v);
  SetDlgItemText(id, shown);
}

void ClL020Dlg::OnRateFocus(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

void ClL020Dlg::OnRateLeave(UINT id) { CheckRateEdit(id); }

void ClL020Dlg::OnCloseupEnd() {
  m_cond->EndYear = L020ItemData(this, IDC_L020_ENDYEAR);
  m_cond->EndMonth = L020ItemData(this, IDC_L020_ENDMONTH);
  SetKakuteiRate();
}

// A choice made with the keys on a closed list ends like a closed list.
void ClL020Dlg::OnEndChange() {
  CWnd* year = GetDlgItem(IDC_L020_ENDYEAR);
  CWnd* month = GetDlgItem(IDC_L020_ENDMONTH);
  if ((year && year->SendMessage(CB_GETDROPPEDSTATE)) || (month && month->SendMessage(CB_GETDROPPEDSTATE))) return;
  if (L020ItemData(this, IDC_L020_ENDYEAR) == m_cond->EndYear && L020ItemData(this, IDC_L020_ENDMONTH) == m_cond->EndMonth)
    return;
  OnCloseupEnd();
}

void ClL020Dlg::OnStartChange() { ShowIppanRate(); }

bool ClL020Dlg::TakePeriod() {
  m_cond->StartYear = L020ItemData(this, IDC_L020_STARTYEAR);
  m_cond->StartMonth = L020ItemData(this, IDC_L020_STARTMONTH);
  m_cond->EndYear = L020ItemData(this, IDC_L020_ENDYEAR);
  m_cond->EndMonth = L020ItemData(this, IDC_L020_ENDMONTH);
  m_cond->BumonID = m_sub ? m_sub->GetCurCode(IDC_L020_BUMON) : 0;
  const LRESULT item = SendDlgItemMessage(IDC_L020_ITEM, CB_GETCURSEL);
  m_cond->ItemKind = static_cast<int16_t>(item < 0 ? 0 : item);
  return true;
}

long ClL020Dlg::CheckInput() {
  const int32_t start = m_cond->StartYear * 100 + m_cond->StartMonth;
  const int32_t end = m_cond->EndYear * 100 + m_cond->EndMonth;
  if (end < start) return L020DlgShow(this, -23100), -23100;
  if (end >= start + 100) return L020DlgShow(this, -23101), -23101;
  // The general contribution is asked for only where it is shown.
  CWnd* ippan = GetDlgItem(IDC_L020_IPPAN);
  const bool ippanShown = ippan && ippan->IsWindowVisible();
  struct Check {
    UINT id;
    long empty, range;
  } checks[5] = {{IDC_L020_KROSAI, -23102, -23105}, {IDC_L020_KKOYO, -23103, -23106}, {IDC_L020_IPPAN, -23104, -23107},
                 {IDC_L020_GROSAI, -23102, -23105}, {IDC_L020_GKOYO, -23103, -23106}};
  auto fail = [&](UINT id, long code) {
    L020DlgShow(this, code);
    char text[32] = {};
    GetDlgItemText(id, text, sizeof text);
    SetDlgItemText(id, text);
    SendDlgItemMessage(id, EM_SETSEL, 0, -1);
    GotoDlgCtrl(GetDlgItem(id));
    return code;
  };
  char texts[5][32] = {};
  for (int i = 0; i < 5; ++i) {
    GetDlgItemText(checks[i].id, texts[i], sizeof texts[i]);
    if (checks[i].id == IDC_L020_IPPAN && !ippanShown) continue;
    if (!*texts[i]) return fail(checks[i].id, checks[i].empty);
  }
  for (int i = 0; i < 5; ++i) {
    if (checks[i].id == IDC_L020_IPPAN && !ippanShown) continue;
    const bool three = ThreeDigits(checks[i].id);
    int32_t v = -1;
    const long r = three ? ParseRate3(texts[i], &v) : ParseRate2(texts[i], &v);
    if (r < 0 || v < 0 || v > (three ? 999999 : 1000000)) return fail(checks[i].id, checks[i].range);
  }
  return 0;
}

long ClL020Dlg::SaveRate() {
  StHRHSINFO h{};
  h.HokenYM = L020HokenYM(m_cond->EndYear, m_cond->EndMonth);
  const long found = ClTblAcr::Instance()->SearchHrhsInfo(&h);
  if (found < 0) return found;
  char t[32] = {};
  int32_t v = 0;
  // The employment rates parse with the two digits they show and are
  // checked with: three would store 15.567 as 15567 where 15.56 is shown.
  GetDlgItemText(IDC_L020_KROSAI, t, sizeof t);
  if (ParseRate3(t, &v) == 0) m_cond->KakuteiRosaiRate = v;
  GetDlgItemText(IDC_L020_KKOYO, t, sizeof t);
  if (ParseRate2(t, &v) == 0) m_cond->KakuteiKoyoRate = v;
  GetDlgItemText(IDC_L020_IPPAN, t, sizeof t);
  if (ParseRate3(t, &v) == 0) m_cond->IppanRate = v;
  GetDlgItemText(IDC_L020_GKOYO, t, sizeof t);
  if (ParseRate2(t, &v) == 0) m_cond->GaisanKoyoRate = v;
  GetDlgItemText(IDC_L020_GROSAI, t, sizeof t);
  if (ParseRate3(t, &v) == 0) m_cond->GaisanRosaiRate = v;
  if (found == 0) {
    h = StHRHSINFO{};
    h.HokenYM = L020HokenYM(m_cond->EndYear, m_cond->EndMonth);
  }
  h.RosaiFutanRate = m_cond->KakuteiRosaiRate;
  h.KoyoFutanRate = m_cond->KakuteiKoyoRate;
  h.GeneralKyoshutsuKinRate = m_cond->IppanRate;
  const long r = found == 0 ? ClTblAcr::Instance()->InsertHrhsInfo(&h, 1) : ClTblAcr::Instance()->UpdateHrhsInfo(&h, 1);
  if (r < 0) return r;
  ShowRates();
  SetGaisanRate();
  return 0;
}

void ClL020Dlg::OnStart() {
  if (!m_cond) return;
  TakePeriod();
  if (CheckInput() < 0) return;
  // No general contribution is due where its rate is not shown (before
  // April 2006): its rate is 0 then, not missing.
  CWnd* ippan = GetDlgItem(IDC_L020_IPPAN);
  if (m_cond->IppanRate < 0 && !(ippan && ippan->IsWindowVisible())) m_cond->IppanRate = 0;
  if (m_changed)
    *m_changed = m_cond->ItemKind == m_item && m_cond->BumonID == m_bumon && m_cond->StartYear == m_startYear &&
                         m_cond->StartMonth == m_startMonth && m_cond->EndYear == m_endYear &&
                         m_cond->EndMonth == m_endMonth
                     ? 0
                     : 1;
  if (long r = SaveRate(); r != 0) L020DlgShow(this, r);
  EndDialog(IDOK);
}

void ClL020Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "L/L020Dlg.htm"); }

void ClL020Dlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClL020Dlg::OnCancelBtn() { OnCancel(); }

void ClL020Dlg::OnCancel() {
  if (m_sub && m_sub->CheckPullDown()) return;
  if (m_cond) {
    m_cond->EndYear = m_endYear, m_cond->EndMonth = m_endMonth;
    m_cond->GaisanRosaiRate = m_gaisanRosai, m_cond->GaisanKoyoRate = m_gaisanKoyo;
  }
  EndDialog(IDCANCEL);
}

void ClL020Dlg::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show || m_missingNamed) return;
  m_missingNamed = true;
  PostMessage(kL020NameMissing);
}

LRESULT ClL020Dlg::OnNameMissing(WPARAM, LPARAM) {
  NameMissingRates();
  return 0;
}

LRESULT ClL020Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
