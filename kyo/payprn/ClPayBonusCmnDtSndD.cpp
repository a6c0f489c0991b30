// Dialog 10445: the payslip output options of the distribution screen.
#include "ClPayBonusCmnDtSndD.h"

#include <cstring>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "PayPrnRules.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"
#include "res/PayPrn_res.h"
#include "win/wndres.h"

namespace {
// Shows the payslip output options for one layout and for pay or bonus, and stores them as one row
// per detail kind. OnInitDialog sets up the controls and then calls DataToView, which loads the
// row through GetSaveData and fills the screen from m_State. On OK, CheckData settles the payment
// date, ViewToData gathers the rest into m_State, and SavePrifInfo writes it; the dialog closes
// only if all of that succeeds. The click handlers keep dependent controls in step and leave
// m_State alone until OK.
struct Box {
  UINT id;
  int32_t StPBPRNSTATE::*flag;
};
// The flags are stored inverted: 0 means ticked and 1 means not ticked. DataToView and ViewToData
// both loop over this table, so a new tick box with a plain flag needs only an entry here.
const Box kBoxes[] = {
    {IDC_PBD_SHAIN, &StPBPRNSTATE::nShainPrintYN},        {IDC_PBD_BUMON, &StPBPRNSTATE::nBumonPrintYN},
    {IDC_PBD_YAKU, &StPBPRNSTATE::nYakuPrintYN},          {IDC_PBD_TOTALZERO, &StPBPRNSTATE::nTotalZeroPrintYN},
    {IDC_PBD_ZEROPAY, &StPBPRNSTATE::nSikyugakuPrintYN},  {IDC_PBD_HASU, &StPBPRNSTATE::nHasuPrintYN},
    {IDC_PBD_HASUUCHI, &StPBPRNSTATE::nHasuUchiwakePrintYN}, {IDC_PBD_NENCHO, &StPBPRNSTATE::nNenchougakuPrintYN},
    {IDC_PBD_SIKYUYMD, &StPBPRNSTATE::nSikyuYMDPrintYN},  {IDC_PBD_FUUTO, &StPBPRNSTATE::nFuutoShukeiPrintYN},
    {IDC_PBD_RUIKEI, &StPBPRNSTATE::nRuikeiPrintYN},      {IDC_PBD_KENPO, &StPBPRNSTATE::nKenpoUchiwakePrintYN},
    {IDC_PBD_ZENGETSU, &StPBPRNSTATE::nZengetsuPrintYN}};
// The edit boxes whose text OnEditFocus selects; each also needs its EN_SETFOCUS entry in the
// message map.
const UINT kEdits[] = {IDC_PBD_MSG1, IDC_PBD_MSG2, IDC_PBD_MSG3, IDC_PBD_TITLE, IDC_PBD_KEISHO, IDC_PBD_DATE};
}  // namespace

// Indexed by m_nLayout, 1 to 6; entry 0 is the fallback for a value outside the range. %s takes
// the word for pay or bonus.
const char* const ClPayBonusCmnDtSndD::l_sTitle[7] = {
    "",
    "A4 よこ帳票 縦形式 %s明細書（明細型 KF210）",
    "A4 よこ帳票 縦形式 %s明細書（封筒型 KF211）",
    "A4 よこ帳票 縦形式 %s明細書（明細型 KF230）",
    "A4 よこ帳票 横形式 %s明細書（明細型 KF231）",
    "A4 よこ帳票 縦形式 %s明細書（封筒型 KF232）",
    "A4 よこ帳票 %s明細一覧"};
// The order is the stored value: nNameSize 0, 1 and 2 select these entries in turn.
const char* const ClPayBonusCmnDtSndD::l_sSize[3] = {"大", "中", "小"};

BEGIN_MESSAGE_MAP(ClPayBonusCmnDtSndD, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_BN_CLICKED(IDC_PBD_OK, OnPayBonusCmnDtSnddOk)
  ON_BN_CLICKED(IDC_PBD_HELP, OnHelp)
  ON_BN_CLICKED(IDC_PBD_ZERO, OnZero)
  ON_BN_CLICKED(IDC_PBD_HASU, OnHasu)
  ON_BN_CLICKED(IDC_PBD_SIKYUYMD, OnSikyuYMD)
  ON_BN_CLICKED(IDC_PBD_ZENGETSU, OnPayBonusCmnDtSnddZengetsuSuru)
  ON_EN_KILLFOCUS(IDC_PBD_DATE, OnLeaveDate)
  ON_EN_SETFOCUS(IDC_PBD_MSG1, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBD_MSG2, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBD_MSG3, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBD_TITLE, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBD_KEISHO, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBD_DATE, OnEditFocus)
END_MESSAGE_MAP()

ClPayBonusCmnDtSndD::ClPayBonusCmnDtSndD(CWnd* parent, unsigned long payYM, int payBonus)
    : CDialog(IDD_PAYBONUSCMNDTSND, parent), m_ulPayYM(payYM), m_nPayBonus(payBonus) {
  // The state before anything is read.
  m_State.nZengetsuPrintYN = 1;
  m_State.nHasuUchiwakePrintYN = 1;
  m_State.nYakuPrintYN = 1;
  // Index 1 is the middle size.
  m_State.nNameSize = 1;
  m_State.nKbn = 1;
}

ClPayBonusCmnDtSndD::~ClPayBonusCmnDtSndD() { delete m_pSub; }

// Switches the resource lookup to KyoModule for as long as the dialog runs, so that its template
// is found there.
INT_PTR ClPayBonusCmnDtSndD::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClPayBonusCmnDtSndD::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

void ClPayBonusCmnDtSndD::Show(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

BOOL ClPayBonusCmnDtSndD::OnInitDialog() {
  CDialog::OnInitDialog();
  // Only 0 (pay) and 1 (bonus) are accepted, since the title, the detail kind and the visible
  // controls all depend on it.
  if (m_nPayBonus != 0 && m_nPayBonus != 1) {
    EndDialog(-10072);
    return FALSE;
  }
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  CString text;
  text.Format(l_sTitle[m_nLayout >= 0 && m_nLayout <= 6 ? m_nLayout : 0], m_nPayBonus ? "賞与" : "給与");
  SetWindowText("詳細設定【" + text + "】");
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_PBD_MSG1, 30}, {IDC_PBD_MSG2, 30}, {IDC_PBD_MSG3, 30},
                {IDC_PBD_TITLE, 40}, {IDC_PBD_KEISHO, 4}, {IDC_PBD_DATE, 16}};
  // Limits typing only; EM_LIMITTEXT does not shorten text that is set by the program.
  for (const auto& l : limits) SendDlgItemMessage(static_cast<int>(l.id), EM_LIMITTEXT, l.limit, 0);
  // The function-key message given here must be the one the message map routes to OnDlgKeyDown, or
  // F1 and F12 have no effect.
  if (!m_pSub->InitDll(this, KyoModule(), IDD_PAYBONUSCMNDTSND, kKyoFuncKeyMsg, 0, kKyoRadioMsg, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  for (UINT id : {IDC_PBD_MSG1, IDC_PBD_MSG2, IDC_PBD_MSG3, IDC_PBD_TITLE, IDC_PBD_KEISHO})
    m_pSub->SetFep(id, 0, 3, 4, 0, 0);
  for (const char* s : l_sSize) SendDlgItemMessage(IDC_PBD_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const bool bonus = m_nPayBonus == 1, six = m_nLayout == 6, b = GroupB();
  // A bonus has no previous-month title, so the box is hidden; ViewToData skips it for the same
  // reason.
  Show(IDC_PBD_ZENGETSU, !bonus);
  Enable(IDC_PBD_ZENGETSU, !bonus);
  for (UINT id : {IDC_PBD_MSG1, IDC_PBD_MSG2, IDC_PBD_MSG3, IDC_PBD_MSG1_L, IDC_PBD_MSG2_L, IDC_PBD_MSG3_L,
                  IDC_PBD_TOTALZERO, IDC_PBD_FUUTO, IDC_PBD_SIZE})
    Enable(id, !six);
  for (UINT id : {IDC_PBD_HASU, IDC_PBD_HASUUCHI, IDC_PBD_NENCHO, IDC_PBD_RUIKEI, IDC_PBD_KENPO}) Enable(id, !b);
  Show(IDC_PBD_GUIDE, b);
  Show(IDC_PBD_GUIDE_TEXT, b);
  // Must come last: it refines the enabling done above, for example switching off IDC_PBD_HASUUCHI
  // when the loaded state has IDC_PBD_HASU unticked, and it selects an entry in the size list
  // filled earlier.
  DataToView();
  return TRUE;
}

// Loads the row for this layout and pay kind into m_State. A negative search result is shown and
// returned with m_State unchanged, 0 means no row and gives the defaults, and a positive result
// loads the row. An empty title or a zero date is then filled in, also for a stored row.
long ClPayBonusCmnDtSndD::GetSaveData() {
  std::memset(&m_Prif, 0, sizeof m_Prif);
  m_Prif.Kbn = static_cast<int32_t>(payprn::DetailKindOf(m_nLayout, m_nPayBonus));
  const long r = ClTblAcr::Instance()->SearchPrifInfo(&m_Prif);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return r;
  }
  if (r == 0) {
    // Nothing stored for the kind yet: the defaults.
    StPBPRNSTATE d;
    d.nSikyugakuPrintYN = d.nHasuPrintYN = d.nNenchougakuPrintYN = 1;
    d.nZengetsuPrintYN = d.nHasuUchiwakePrintYN = 1;
    d.nKbn = m_Prif.Kbn;
    m_State = d;
  } else {
    payprn::LoadRow(m_Prif, m_State);
  }
  if (m_State.strTitle.IsEmpty()) GetSetMeisaiTitle(0);
  if (m_State.dSikyuYMD == 0) GetSetMeisaiTitle(1);
  return 0;
}

// Mode 1 sets the payment date from the caller's date; any other mode builds the title from the
// bonus name or from the pay month.
void ClPayBonusCmnDtSndD::GetSetMeisaiTitle(int mode) {
  if (mode == 1) {
    m_State.dSikyuYMD = m_dPayDate;
    return;
  }
  CString title;
  if (m_nPayBonus == 1) GetCurrentBonusName(title);
  else SetZengetsuTitle(title, m_ulPayYM, m_nSeireki, m_State.nZengetsuPrintYN == 0);
  m_State.strTitle = title;
}

// Appends the current bonus's name to text. Errors are shown here as well as returned, so callers
// needn't report them again.
long ClPayBonusCmnDtSndD::GetCurrentBonusName(CString& text) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClTblAcr* t = ClTblAcr::Instance();
  StBCNTINFO cnt{};
  long r = t->SearchBcntInfo(&cnt);
  if (r < 0 || r == 0 || cnt.CurrentBonusCount == 0) {
    if (r >= 0) r = -17106;
    msg->DispErrMsg(this, r, 0, nullptr);
    return r;
  }
  StBCLDINFO cal{};
  // CurrentBonusCount is year * 100 + round: 201902 gives year 2019 here and round 2 below, which
  // picks BonusName2.
  cal.ShoriYear = cnt.CurrentBonusCount / 100;
  r = t->SearchBcldInfo(&cal);
  if (r <= 0) {
    if (r == 0) r = -17104;
    msg->DispErrMsg(this, r, 0, nullptr);
    return r;
  }
  const char* names[5] = {cal.BonusName1, cal.BonusName2, cal.BonusName3, cal.BonusName4, cal.BonusName5};
  const int round = cnt.CurrentBonusCount % 100;
  // strnlen keeps the read within 41 bytes even if the name has no terminator. A round outside 1
  // to 5 adds nothing and still returns 0.
  if (round >= 1 && round <= 5) text += CString(names[round - 1], static_cast<int>(strnlen(names[round - 1], 41)));
  return 0;
}

void ClPayBonusCmnDtSndD::SetZengetsuTitle(CString& out, unsigned long ym, short western, int previous) {
  payprn::ZengetsuTitle(out, ym, western, previous);
}

void ClPayBonusCmnDtSndD::DataToView() {
  GetSaveData();
  const StPBPRNSTATE& s = m_State;
  SetDlgItemText(IDC_PBD_MSG1, s.strMsg1);
  SetDlgItemText(IDC_PBD_MSG2, s.strMsg2);
  SetDlgItemText(IDC_PBD_MSG3, s.strMsg3);
  SetDlgItemText(IDC_PBD_TITLE, s.strTitle);
  SetDlgItemText(IDC_PBD_KEISHO, s.strKeisho);
  // Remembers which month the title on screen stands for, so the click handler can tell a real
  // change.
  m_nZengetsu = s.nZengetsuPrintYN;
  SendDlgItemMessage(IDC_PBD_SIZE, CB_SETCURSEL, s.nNameSize >= 0 && s.nNameSize <= 2 ? s.nNameSize : 0, 0);
  for (const Box& b : kBoxes) CheckDlgButton(static_cast<int>(b.id), s.*b.flag == 0 ? BST_CHECKED : BST_UNCHECKED);
  // One stored value covers two boxes: 3 is both off, 0 is both on, and another value is
  // IDC_PBD_ZERO alone, which ViewToData writes back as 2.
  const bool zeroItems = s.nKingakuPrintYN != 3;
  CheckDlgButton(IDC_PBD_ZERO, zeroItems ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PBD_ZERONUM, s.nKingakuPrintYN == 0 ? BST_CHECKED : BST_UNCHECKED);
  Enable(IDC_PBD_ZERONUM, zeroItems);
  // IDC_PBD_HASUUCHI depends on IDC_PBD_HASU: when that is off, the box is cleared and disabled
  // whatever was stored for it.
  if (s.nHasuPrintYN != 0) {
    CheckDlgButton(IDC_PBD_HASUUCHI, BST_UNCHECKED);
    Enable(IDC_PBD_HASUUCHI, false);
  } else {
    Enable(IDC_PBD_HASUUCHI, !GroupB());
  }
  SetDlgItemText(IDC_PBD_DATE, payprn::DateText(payprn::DateOf(s.dSikyuYMD), m_nSeireki));
  Enable(IDC_PBD_DATE, s.nSikyuYMDPrintYN == 0);
  Enable(IDC_PBD_DATE_L, s.nSikyuYMDPrintYN == 0);
}

// Copies the screen into m_State except for the payment date, which CheckData has already put
// there.
void ClPayBonusCmnDtSndD::ViewToData() {
  StPBPRNSTATE& s = m_State;
  GetDlgItemText(IDC_PBD_MSG1, s.strMsg1);
  GetDlgItemText(IDC_PBD_MSG2, s.strMsg2);
  GetDlgItemText(IDC_PBD_MSG3, s.strMsg3);
  GetDlgItemText(IDC_PBD_TITLE, s.strTitle);
  GetDlgItemText(IDC_PBD_KEISHO, s.strKeisho);
  s.nKbn = static_cast<int32_t>(payprn::DetailKindOf(m_nLayout, m_nPayBonus));
  for (const Box& b : kBoxes) {
    // A hidden previous-month box keeps the loaded value.
    if (b.id == IDC_PBD_ZENGETSU && m_nPayBonus == 1) continue;
    s.*b.flag = Checked(b.id) ? 0 : 1;
  }
  // ZERO off gives 3 whatever ZERONUM shows; with ZERO on, ZERONUM chooses between 0 and 2.
  s.nKingakuPrintYN = !Checked(IDC_PBD_ZERO) ? 3 : Checked(IDC_PBD_ZERONUM) ? 0 : 2;
  // Layout 6 disables the size list, and the loaded size is then kept.
  if (CWnd* c = GetDlgItem(IDC_PBD_SIZE); c && c->IsWindowEnabled())
    s.nNameSize = static_cast<int32_t>(SendDlgItemMessage(IDC_PBD_SIZE, CB_GETCURSEL, 0, 0));
}

// CheckedDate's 0 stands for an invalid date, so *ymd is 0 whenever this returns 0.
int ClPayBonusCmnDtSndD::YMDCheck(const CString& text, long* ymd) {
  *ymd = payprn::CheckedDate(text);
  return *ymd != 0;
}

long ClPayBonusCmnDtSndD::CheckData() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!GetDlgItem(IDC_PBD_DATE)) {
    msg->DispErrMsg(this, -10072, 0, nullptr);
    return -10072;
  }
  // The typed date counts only while its box is ticked; otherwise the edit box is ignored, so bad
  // text in it can't block OK.
  if (Checked(IDC_PBD_SIKYUYMD)) {
    CString text;
    GetDlgItemText(IDC_PBD_DATE, text);
    long ymd = 0;
    if (!YMDCheck(text, &ymd)) {
      msg->DispErrMsg(this, -10071, 0, nullptr);
      if (CWnd* w = GetDlgItem(IDC_PBD_DATE)) GotoDlgCtrl(w);
      return -10071;
    }
    m_State.dSikyuYMD = payprn::OleOf(ymd);
  } else {
    // The caller's date, as a whole day.
    m_State.dSikyuYMD = payprn::OleOf(payprn::DateOf(m_dPayDate));
  }
  return 0;
}

long ClPayBonusCmnDtSndD::SavePrifInfo() { return payprn::SaveRow(m_State); }

void ClPayBonusCmnDtSndD::OnPayBonusCmnDtSnddOk() {
  // The check runs first because it can refuse: on a bad date the user stays in the dialog, and no
  // other option has been copied or saved.
  if (CheckData() != 0) return;
  ViewToData();
  if (long r = SavePrifInfo(); r != 0) {
    // Nothing was stored: say so and keep the dialog open.
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  EndDialog(IDOK);
}

// Enter is handed to m_pSub as a key press instead of closing the dialog, so it doesn't save
// anything from here.
void ClPayBonusCmnDtSndD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(VK_RETURN);
}

void ClPayBonusCmnDtSndD::OnCancel() {
  // m_pSub gets Escape first, and a result of 0 keeps the dialog open. If it was never created,
  // the dialog simply closes.
  if (m_pSub && !m_pSub->DialogKeyDown(VK_ESCAPE)) return;
  EndDialog(IDCANCEL);
}

LRESULT ClPayBonusCmnDtSndD::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  else if (key == VK_F12) OnPayBonusCmnDtSnddOk();
  return 0;
}

void ClPayBonusCmnDtSndD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/PayBonusCmnDtSndD.htm"); }

void ClPayBonusCmnDtSndD::OnZero() {
  const bool on = Checked(IDC_PBD_ZERO);
  Enable(IDC_PBD_ZERONUM, on);
  // The box is cleared as well as disabled, so switching ZERO on again starts with ZERONUM off.
  if (!on) CheckDlgButton(IDC_PBD_ZERONUM, BST_UNCHECKED);
}

void ClPayBonusCmnDtSndD::OnHasu() {
  const bool on = Checked(IDC_PBD_HASU);
  // Ticking IDC_PBD_HASU frees the dependent box only outside group B, the same rule that
  // DataToView applies.
  Enable(IDC_PBD_HASUUCHI, on && !GroupB());
  if (!on) CheckDlgButton(IDC_PBD_HASUUCHI, BST_UNCHECKED);
}

void ClPayBonusCmnDtSndD::OnSikyuYMD() {
  const bool on = Checked(IDC_PBD_SIKYUYMD);
  Enable(IDC_PBD_DATE, on);
  Enable(IDC_PBD_DATE_L, on);
}

void ClPayBonusCmnDtSndD::OnPayBonusCmnDtSnddZengetsuSuru() {
  const int previous = Checked(IDC_PBD_ZENGETSU) ? 1 : 0;
  // Leaves the title alone unless the choice really changed, so text the user typed survives. If
  // m_nZengetsu is 1 and the box is now ticked, 0 differs from 1: the title is rebuilt and
  // m_nZengetsu becomes 0.
  if ((previous ? 0 : 1) == m_nZengetsu) return;
  CString title;
  SetZengetsuTitle(title, m_ulPayYM, m_nSeireki, previous);
  SetDlgItemText(IDC_PBD_TITLE, title);
  m_nZengetsu = previous ? 0 : 1;
}

void ClPayBonusCmnDtSndD::OnLeaveDate() {
  CString text;
  GetDlgItemText(IDC_PBD_DATE, text);
  // An empty box is left empty without a message; CheckData deals with it on OK if the date is
  // wanted.
  if (text.IsEmpty()) return;
  long ymd = 0;
  // A valid date is rewritten in the display form, while an invalid one is cleared.
  SetDlgItemText(IDC_PBD_DATE, YMDCheck(text, &ymd) ? payprn::DateText(ymd, m_nSeireki) : CString());
}

// One handler serves all the edit boxes, so it finds the one concerned by comparing window handles
// with the focus. The range 0 to -1 selects the whole text, so typing replaces it.
void ClPayBonusCmnDtSndD::OnEditFocus() {
  if (CWnd* f = GetFocus())
    for (UINT id : kEdits)
      if (f->m_hWnd == ::GetDlgItem(m_hWnd, static_cast<int>(id))) SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
}
