// Dialog 8145 (see ClK010ShuD.h): the period list of either form, newest
// first, and the conditions record.
#include "ClK010ShuD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "com/comdef.h"
#include "ClK010Proc.h"
#include "k010/res/K010_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/wndres.h"

namespace {
// InitDll is given this number and the message map routes it to OnFuncKey, so both must use the
// one constant.
constexpr UINT kK010FuncKeyMsg = 1204;
HINSTANCE K010Module() { return WmFindModule("ZAMBSUM"); }
// Months are yyyymm numbers, so December needs a carry: 202412 gives 202501, not 202413.
long K010Next(long ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }
}  // namespace

// Both radio buttons lead to OnKind, because changing the form means rebuilding the period list.
// Selecting an entry by code sends no CBN_SELCHANGE, so OnStart reads the position again.
BEGIN_MESSAGE_MAP(ClK010ShuD, CDialog)
  ON_MESSAGE(kK010FuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_K010S_START, OnStart)
  ON_BN_CLICKED(IDC_K010S_HELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_K010S_IPPAN, OnKind)
  ON_BN_CLICKED(IDC_K010S_TOKUREI, OnKind)
  ON_CBN_SELCHANGE(IDC_K010S_KIKAN, OnPeriodChange)
END_MESSAGE_MAP()

ClK010ShuD::ClK010ShuD(CWnd* parent) : CDialog(IDD_K010_SHU, parent) {}

ClK010ShuD::~ClK010ShuD() {
  delete m_pSub;
  delete m_pTip;
}

INT_PTR ClK010ShuD::DoModal() {
  AFX_MANAGE_RESOURCES use(K010Module());
  return CDialog::DoModal();
}

BOOL ClK010ShuD::OnInitDialog() {
  CDialog::OnInitDialog();
  // DoModal then returns the negative code, which the caller can tell from IDOK.
  auto end = [&](long id) {
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_pProc) return end(-10007);
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, K010Module(), IDD_K010_SHU, kK010FuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    if (CWnd* w = GetDlgItem(IDC_K010S_KIKAN)) w->SetFont(fix);
  const int special = m_Cond.Kind ? 1 : 0;
  CheckDlgButton(IDC_K010S_TOKUREI, special ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K010S_IPPAN, special ? BST_UNCHECKED : BST_CHECKED);
  if (CWnd* w = GetDlgItem(special ? IDC_K010S_TOKUREI : IDC_K010S_IPPAN)) w->SetFocus();
  MakeKikanList();
  const struct {
    UINT id;
    short kind;
    int32_t code;
    unsigned short flags;
  } pulls[] = {{IDC_K010S_GROUP, 11, m_Cond.Group, PULL_SHITEINASHI}, {IDC_K010S_BUMON, 5, m_Cond.Bumon, PULL_ZENSHA}};
  // A list that cannot be filled is reported and the dialog carries on with the next one.
  for (const auto& p : pulls) {
    long r = 0;
    try {
      r = m_pSub->PullMakeList(p.id, p.kind, static_cast<unsigned long>(p.code), static_cast<unsigned long>(-1),
                               p.flags);
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      r = -10100;
    }
    if (r != 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  }
  m_pTip = new (std::nothrow) ClStatictip;
  if (m_pTip) m_pTip->SetToolTip(this, IDC_K010S_HINT, 109, 800, 30000, 500);
  const LRESULT h = SendDlgItemMessage(IDC_K010S_KIKAN, CB_GETITEMHEIGHT, 0, 0);
  if (h > 0)
    for (UINT id : {IDC_K010S_GROUP, IDC_K010S_BUMON}) SendDlgItemMessage(static_cast<int>(id), CB_SETITEMHEIGHT, 0, h);
  // Until this is set OnKind does nothing, so notifications raised while the controls are being
  // filled cannot rebuild the list.
  m_bInit = true;
  return FALSE;  // the focus is on the form's radio button
}

// Rebuilds the list for the form in m_Cond.Kind and sets m_nNewest, from which MonthOf computes.
// If the current month cannot be read, the list stays empty and OnStart will not close the dialog.
void ClK010ShuD::MakeKikanList() {
  auto* combo = GetDlgItemAs<CComboBox>(IDC_K010S_KIKAN);
  if (!combo) return;
  combo->ResetContent();
  // A failing read limits nothing: the earliest processing year holds.
  long bound = 0;
  if (ClGyomuMgr::Instance()->GetPayBonusPastYear(&bound) != 0) bound = 0;
  long ym[2] = {};
  if (m_pProc->GetNowYM(ym) < 0) return;
  const bool special = m_Cond.Kind != 0;
  const long last = special ? ym[0] : K010Next(ym[0]);
  // The list covers at most three calendar years, hence the 36 steps: with 202502 as the last
  // month it starts at 202301, unless a later limit raises the year.
  long first = last / 100 - 2;
  if (ym[1] / 100 > first) first = ym[1] / 100;
  if (bound > first) first = bound;
  m_nNewest = last;
  long count = 0, remembered = -1;
  long m = first * 100 + 1;
  for (int i = 0; i < 36 && m <= last; ++i, m = K010Next(m)) {
    if (special && m % 100 != 1 && m % 100 != 7) continue;
    CString text;
    m_pProc->ConvYmStr(m, text, 0);
    char buf[96];
    if (special) std::snprintf(buf, sizeof buf, "%s～%2d月", text.GetString(), int(m % 100 + 5));
    else std::snprintf(buf, sizeof buf, "%s", text.GetString());
    if (count == 0) combo->AddString(buf);
    else combo->InsertString(0, buf);
    if (special) m_nNewest = m;
    // The general form needs the exact month, the special form only the same half: a remembered
    // 202509 selects the entry starting 202507.
    if (m == m_Cond.Start || (special && m_Cond.Start / 100 == m / 100 && (m_Cond.Start % 100 >= 7) == (m % 100 == 7)))
      remembered = count;
    ++count;
  }
  if (!special) m_nNewest = last;
  // The loop counts from the oldest, the list from the newest, so the position is mirrored: step
  // 25 of 26 is position 0. Without a match the newest entry is selected.
  combo->SetCurSel(remembered >= 0 ? static_cast<int>(count - remembered - 1) : 0);
}

// Counts back from the newest entry, which works only because the list has no gaps. With 202501
// newest, position 2 of the general form gives month -1 and so 202411; position 1 of the special
// form gives 202407.
long ClK010ShuD::MonthOf(long p) const {
  long y = m_nNewest / 100, m = m_nNewest % 100 - (m_Cond.Kind ? 6 * p : p);
  while (m <= 0) m += 12, --y;
  return y * 100 + m;
}

void ClK010ShuD::OnPeriodChange() {
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_K010S_KIKAN, CB_GETCURSEL, 0, 0));
  if (sel >= 0) m_Cond.Start = static_cast<int32_t>(MonthOf(sel));
}

void ClK010ShuD::OnKind() {
  if (!m_bInit) return;
  m_Cond.Kind = IsDlgButtonChecked(IDC_K010S_TOKUREI) == BST_CHECKED ? 1 : 0;
  MakeKikanList();
}

void ClK010ShuD::OnStart() {
  // The form is read before the position, because MonthOf steps by one month or six according to
  // it.
  m_Cond.Kind = IsDlgButtonChecked(IDC_K010S_TOKUREI) == BST_CHECKED ? 1 : 0;
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_K010S_KIKAN, CB_GETCURSEL, 0, 0));
  if (sel < 0) return;  // no period listed: nothing to tally
  m_Cond.Start = static_cast<int32_t>(MonthOf(sel));
  if (!m_Cond.Kind) {
    m_Cond.End = m_Cond.Start;
  } else {
    // A listed half starts in month 1 or 7, so 202501 ends at 202506 and 202507 at 202512.
    const long m = m_Cond.Start % 100 + 5;
    m_Cond.End = static_cast<int32_t>(m > 12 ? (m_Cond.Start / 100 + 1) * 100 + m - 12 : m_Cond.Start + 5);
  }
  m_Cond.Group = m_pSub ? static_cast<int32_t>(m_pSub->GetCurCode(IDC_K010S_GROUP)) : 0;
  m_Cond.Bumon = m_pSub ? static_cast<int32_t>(m_pSub->GetCurCode(IDC_K010S_BUMON)) : 0;
  EndDialog(IDOK);
}

// The base class is not called, so Enter does not close the dialog; OnStart is the way to IDOK.
void ClK010ShuD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
  OnKind();
}

// When CheckPullDown answers 1, the cancel is used up and the dialog stays open.
void ClK010ShuD::OnCancel() {
  if (m_pSub && m_pSub->CheckPullDown() == 1) return;
  EndDialog(IDCANCEL);
}

void ClK010ShuD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "K/k010shudlg.htm"); }

LRESULT ClK010ShuD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
