// Dialog 8146 (see ClK060ShuD.h).
#include "ClK060ShuD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "com/comdef.h"
#include "common/ReportText.h"
#include "k060/ClK060Proc.h"
#include "k060/res/K060_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/mbcs.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {
constexpr UINT kK060FuncKeyMsg = 1204;
HINSTANCE K060Module() { return WmFindModule("ZAMBSUM"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClK060ShuD, CDialog)
  ON_MESSAGE(kK060FuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_K060S_START, OnStart)
  ON_BN_CLICKED(IDC_K060S_HELP, OnHelpBtn)
  ON_CBN_SELCHANGE(IDC_K060S_YEAR, ShowEndYM)
  ON_CBN_SELCHANGE(IDC_K060S_MONTH, ShowEndYM)
END_MESSAGE_MAP()

ClK060ShuD::ClK060ShuD(CWnd* parent) : CDialog(IDD_K060_SHU, parent) {}

ClK060ShuD::~ClK060ShuD() {
  delete m_pSub;
  for (ClStatictip* t : m_pTip) delete t;
}

INT_PTR ClK060ShuD::DoModal() {
  AFX_MANAGE_RESOURCES use(K060Module());
  return CDialog::DoModal();
}

std::string ClK060ShuD::GetYearStr(long year) const {
  char buf[64] = "";
  if (!m_pConv) return "";
  if (m_nGengou) m_pConv->ConvSeireki(buf, static_cast<LONG>(year * 10000 + 1231), 3);
  else m_pConv->ConvWareki(buf, static_cast<LONG>(year * 10000 + 1231), 3);
  return reporttext::CutAfter(buf, "年");
}

std::string ClK060ShuD::GetYMStr(long ym) const {
  char buf[64] = "";
  if (!m_pConv) return "";
  const LONG ymd = static_cast<LONG>(ym * 100 + m_pConv->GetMaxDay(short(ym / 100), short(ym % 100)));
  if (m_nGengou) m_pConv->ConvSeireki(buf, ymd, 3);
  else m_pConv->ConvWareki(buf, ymd, 3);
  return reporttext::CutAfter(buf, "月");
}

BOOL ClK060ShuD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_pProc) return end(-10007);
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, K060Module(), IDD_K060_SHU, kK060FuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (int id : {IDC_K060S_YEAR, IDC_K060S_MONTH})
      if (CWnd* w = GetDlgItem(id)) w->SetFont(fix);
  CheckDlgButton(IDC_K060S_SHAIN, m_Cond.Order == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K060S_BUMONJUN, m_Cond.Order == 0 ? BST_UNCHECKED : BST_CHECKED);
  // Years from the current processing year down to the earliest one and
  // the oldest with pay data; a failing read limits nothing.
  long ym[2] = {};
  m_pProc->GetNowYM(ym);
  m_nNewest = ym[0] / 100, m_nOldest = ym[1] / 100;
  long bound = 0;
  if (ClGyomuMgr::Instance()->GetPayBonusPastYear(&bound) != 0) bound = 0;
  if (bound > m_nOldest && bound <= m_nNewest) m_nOldest = bound;
  auto* years = GetDlgItemAs<CComboBox>(IDC_K060S_YEAR);
  auto* months = GetDlgItemAs<CComboBox>(IDC_K060S_MONTH);
  int yearAt = 0;
  for (long y = m_nNewest; y >= m_nOldest && years; --y) {
    const int at = years->AddString(GetYearStr(y).c_str());
    if (y == m_Cond.Start / 100) yearAt = at;
  }
  if (years) years->SetCurSel(yearAt);
  for (int m = 1; m <= 12 && months; ++m) {
    char t[8];
    std::snprintf(t, sizeof t, "%2d月", m);
    months->AddString(t);
  }
  // The month list opens on the conditions' start month.
  const int month = m_Cond.Start % 100;
  if (months) months->SetCurSel(month >= 1 && month <= 12 ? month - 1 : 0);
  ShowEndYM();
  const struct {
    UINT id;
    short kind;
    int32_t code;
    unsigned short flags;
  } pulls[] = {{IDC_K060S_BUMON, 5, m_Cond.Bumon, PULL_ZENSHA}, {IDC_K060S_YAKU, 6, m_Cond.Yaku, PULL_SHITEINASHI}};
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
  if (auto* sex = GetDlgItemAs<CComboBox>(IDC_K060S_SEX)) {
    for (long i = 0; i < 3; ++i) sex->AddString(m_pProc->SexLabel(i));
    sex->SetCurSel(m_Cond.Sex >= 0 && m_Cond.Sex <= 2 ? m_Cond.Sex : 0);
  }
  const int radios[3] = {IDC_K060S_ALL, IDC_K060S_ZAISHOKU, IDC_K060S_TAISHOKU};
  for (int i = 0; i < 3; ++i) CheckDlgButton(radios[i], m_Cond.Status == i ? BST_CHECKED : BST_UNCHECKED);
  const LRESULT h = SendDlgItemMessage(IDC_K060S_BUMON, CB_GETITEMHEIGHT, 0, 0);
  if (h > 0)
    for (int id : {IDC_K060S_YEAR, IDC_K060S_MONTH, IDC_K060S_SEX}) SendDlgItemMessage(id, CB_SETITEMHEIGHT, 0, h);
  const UINT hints[2] = {IDC_K060S_HINT_KIKAN, IDC_K060S_HINT_STATUS};
  const long tips[2] = {70, 71};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, hints[i], tips[i], 800, 30000, 500);
  }
  return TRUE;
}

void ClK060ShuD::Period(long* start, long* end) const {
  const int a = static_cast<int>(SendDlgItemMessage(IDC_K060S_YEAR, CB_GETCURSEL, 0, 0));
  const int c = static_cast<int>(SendDlgItemMessage(IDC_K060S_MONTH, CB_GETCURSEL, 0, 0));
  const long year = m_nNewest - (a < 0 ? 0 : a), month = (c < 0 ? 0 : c) + 1;
  *start = year * 100 + month;
  const long m = month + 11;
  *end = m > 12 ? (year + 1) * 100 + m - 12 : year * 100 + m;
}

void ClK060ShuD::ShowEndYM() {
  long start = 0, end = 0;
  Period(&start, &end);
  SetDlgItemText(IDC_K060S_END, ("～ " + GetYMStr(end)).c_str());
}

void ClK060ShuD::OnStart() {
  if (SendDlgItemMessage(IDC_K060S_YEAR, CB_GETCOUNT, 0, 0) <= 0) return;  // no year listed: nothing to tally
  m_Cond.Order = IsDlgButtonChecked(IDC_K060S_SHAIN) == BST_CHECKED ? 0 : 1;
  long start = 0, end = 0;
  Period(&start, &end);
  m_Cond.Start = static_cast<int32_t>(start), m_Cond.End = static_cast<int32_t>(end);
  m_Cond.Bumon = m_pSub ? static_cast<int32_t>(m_pSub->GetCurCode(IDC_K060S_BUMON)) : 0;
  m_Cond.Yaku = m_pSub ? static_cast<int32_t>(m_pSub->GetCurCode(IDC_K060S_YAKU)) : 0;
  const int sex = static_cast<int>(SendDlgItemMessage(IDC_K060S_SEX, CB_GETCURSEL, 0, 0));
  m_Cond.Sex = sex >= 0 && sex <= 2 ? sex : 0;
  const int radios[3] = {IDC_K060S_ALL, IDC_K060S_ZAISHOKU, IDC_K060S_TAISHOKU};
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(radios[i]) == BST_CHECKED) {
      m_Cond.Status = i;
      break;
    }
  EndDialog(IDOK);
}

void ClK060ShuD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClK060ShuD::OnCancel() {
  if (m_pSub && m_pSub->CheckPullDown() == 1) return;
  EndDialog(IDCANCEL);
}

void ClK060ShuD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "K/k060shudlg.htm"); }

LRESULT ClK060ShuD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
