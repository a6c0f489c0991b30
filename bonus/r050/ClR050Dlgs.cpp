// The cash denomination table's dialogs (see ClR050Dlgs.h).
#include "ClR050Dlgs.h"

#include <cstdio>
#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "res/R050_res.h"
#include "win/afxctl.h"
#include "wlib/convymd.h"

// ---- 4225 -------------------------------------------------------------------------------------------

namespace {

const StBonusFndIds kR050FndIds = {IDD_R050_FND,      IDC_R050FND_ROUND, IDC_R050FND_PAYDATE, IDC_R050FND_LIST,
                                   IDC_R050FND_START, "R/r050fndd.htm"};

StBonusFndCond R050FndFrom(const StR050COND* c) {
  StBonusFndCond e;
  if (!c) return e;
  e.YearCount = c->YearCount, e.GroupCount = c->GroupCount, e.UnselectedCount = c->UnselectedCount;
  for (int i = 0; i < 99; ++i) e.GroupID[i] = c->GroupID[i];
  return e;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClR050FndD, ClBonusFndD)
  ON_BN_CLICKED(IDC_R050FND_START, OnStart)
  ON_BN_CLICKED(IDC_R050FND_ALL, OnAll)
  ON_BN_CLICKED(IDC_R050FND_NONE, OnNone)
  ON_BN_CLICKED(IDC_R050FND_HELP, OnHelpBtn)
  ON_CBN_SELCHANGE(IDC_R050FND_ROUND, OnRoundChange)
END_MESSAGE_MAP()

ClR050FndD::ClR050FndD(CWnd* parent, StR050COND* cond)
    : ClBonusFndD(parent, kR050FndIds, cond ? &m_edit : nullptr), m_r050(cond), m_edit(R050FndFrom(cond)) {}

INT_PTR ClR050FndD::DoModal() {
  const INT_PTR r = ClBonusFndD::DoModal();
  if (r == IDOK && m_r050) {
    *m_r050 = StR050COND{};
    m_r050->YearCount = static_cast<int32_t>(m_edit.YearCount);
    m_r050->GroupCount = static_cast<int32_t>(m_edit.GroupCount);
    m_r050->UnselectedCount = static_cast<int32_t>(m_edit.UnselectedCount);
    for (int i = 0; i < 99; ++i) m_r050->GroupID[i] = static_cast<int32_t>(m_edit.GroupID[i]);
  }
  return r;
}

// ---- 4038 -------------------------------------------------------------------------------------------

namespace {

const UINT kR050KinIds[9] = {IDC_R050KIN_10000, IDC_R050KIN_5000, IDC_R050KIN_2000, IDC_R050KIN_1000, IDC_R050KIN_500,
                             IDC_R050KIN_100,   IDC_R050KIN_50,   IDC_R050KIN_10,   IDC_R050KIN_5};

}  // namespace

BEGIN_MESSAGE_MAP(ClR050KinD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_R050KIN_OK, OnSet)
  ON_BN_CLICKED(IDC_R050KIN_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_R050KIN_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClR050KinD::ClR050KinD(CWnd* parent, int32_t* kinds) : CDialog(IDD_R050_KIN, parent), m_kinds(kinds) {}

ClR050KinD::~ClR050KinD() { delete m_sub; }

INT_PTR ClR050KinD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClR050KinD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, BonusModule(), IDD_R050_KIN, kBonusFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  if (!m_kinds) return EndDialog(-10007), FALSE;
  for (int d = 0; d < 9; ++d) CheckDlgButton(kR050KinIds[d], m_kinds[d] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_R050KIN_1, BST_CHECKED);
  return TRUE;
}

void ClR050KinD::OnSet() {
  // The 1-yen flag is never written: every whole amount breaks down.
  for (int d = 0; d < 9; ++d) m_kinds[d] = IsDlgButtonChecked(kR050KinIds[d]) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}

void ClR050KinD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "R/R050KIND.htm"); }

void ClR050KinD::OnOK() { m_sub->DialogKeyDown(13); }

void ClR050KinD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(27)) EndDialog(IDCANCEL);
}

LRESULT ClR050KinD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}

// ---- 4040 -------------------------------------------------------------------------------------------

bool R050DateRange(long payDate, long* lower, long* upper) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int m = static_cast<int>(payDate / 100 % 100);
  if (m < 1 || m > 12) return false;
  long back = 0, ahead = 0;
  for (int i = 1; i <= 6; ++i) back += kDays[(m - 1 - i + 12) % 12];
  for (int i = 0; i < 6; ++i) ahead += kDays[(m - 1 + i) % 12];
  CConvYmd ymd;
  LONG lo = 0, hi = 0;
  if (!ymd.GetFutureDate(payDate, -back, &lo) || !ymd.GetFutureDate(payDate, ahead, &hi)) return false;
  *lower = lo, *upper = hi;
  return true;
}

BEGIN_MESSAGE_MAP(ClR050PrnD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_R050PRN_OK, OnSet)
  ON_BN_CLICKED(IDC_R050PRN_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_R050PRN_HELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_R050PRN_DATEON, OnDateOn)
  ON_EN_SETFOCUS(IDC_R050PRN_DATE, OnDateFocus)
  ON_EN_KILLFOCUS(IDC_R050PRN_DATE, OnDateLeave)
END_MESSAGE_MAP()

ClR050PrnD::ClR050PrnD(CWnd* parent, StR050PRN* prn, long era, long order, long payDate)
    : CDialog(IDD_R050_PRN, parent), m_prn(prn), m_era(era), m_order(order), m_payDate(payDate) {}

ClR050PrnD::~ClR050PrnD() { delete m_sub; }

INT_PTR ClR050PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

void ClR050PrnD::ShowDate(long date) {
  char text[48] = {};
  CConvYmd ymd;
  if (date) {
    if (m_era) ymd.ConvSeireki(text, date, 0);
    else ymd.ConvWareki(text, date, 0);
  }
  SetDlgItemText(IDC_R050PRN_DATE, text);
}

BOOL ClR050PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, BonusModule(), IDD_R050_PRN, kBonusFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  if (!m_prn) return EndDialog(-10007), FALSE;
  CheckDlgButton(IDC_R050PRN_DATEON, m_prn->PrintDate ? BST_CHECKED : BST_UNCHECKED);
  ShowDate(m_prn->PrintYMD);
  CheckDlgButton(IDC_R050PRN_BREAK, m_prn->PageBreak ? BST_CHECKED : BST_UNCHECKED);
  OnDateOn();
  // Page breaks exist only in department order; the stored value stays.
  if (m_order != 1) GetDlgItem(IDC_R050PRN_BREAK)->EnableWindow(FALSE);
  return TRUE;
}

void ClR050PrnD::OnDateOn() {
  const BOOL on = IsDlgButtonChecked(IDC_R050PRN_DATEON) == BST_CHECKED;
  GetDlgItem(IDC_R050PRN_DATELABEL)->EnableWindow(on);
  GetDlgItem(IDC_R050PRN_DATE)->EnableWindow(on);
}

long ClR050PrnD::ParseDate(const char* text) {
  CConvYmd ymd;
  LONG date = 0;
  if (!text || !*text || !ymd.ConvSeireki(&date, text)) return 0;
  if (ymd.CheckDate(date) != 0) return 0;
  const short y = static_cast<short>(date / 10000), mo = static_cast<short>(date / 100 % 100);
  if (date % 100 > ymd.GetMaxDay(y, mo)) return 0;
  return date;
}

void ClR050PrnD::OnDateFocus() {
  if (CWnd* e = GetDlgItem(IDC_R050PRN_DATE)) e->SendMessage(EM_SETSEL, 0, -1);
}

void ClR050PrnD::OnDateLeave() {
  char text[64] = {};
  GetDlgItemText(IDC_R050PRN_DATE, text, sizeof text);
  ShowDate(ParseDate(text));
}

void ClR050PrnD::OnSet() {
  long date = m_prn->PrintYMD;
  if (GetDlgItem(IDC_R050PRN_DATE)->IsWindowEnabled()) {
    char text[64] = {};
    GetDlgItemText(IDC_R050PRN_DATE, text, sizeof text);
    date = ParseDate(text);
    long lo = 0, hi = 0;
    if (!date || !R050DateRange(m_payDate, &lo, &hi) || date < lo || date > hi) {
      ClMsgMgr::Instance()->DispErrMsg(this, -10071, 0, "");
      GetDlgItem(IDC_R050PRN_DATE)->SetFocus();
      return;
    }
  }
  m_prn->PrintYMD = static_cast<int32_t>(date);
  m_prn->PrintDate = IsDlgButtonChecked(IDC_R050PRN_DATEON) == BST_CHECKED ? 1 : 0;
  m_prn->PageBreak = IsDlgButtonChecked(IDC_R050PRN_BREAK) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}

void ClR050PrnD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "R/R050PRND.htm"); }

void ClR050PrnD::OnOK() { m_sub->DialogKeyDown(13); }

void ClR050PrnD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(27)) EndDialog(IDCANCEL);
}

LRESULT ClR050PrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
