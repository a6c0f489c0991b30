// Dialog 10152: the payslip print settings of a statement screen.
#include "ClPayBonusCmnPrnD.h"

#include <cstdio>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "PayPrnRules.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"
#include "print/PrnMgr.h"
#include "res/PayPrn_res.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {
constexpr long kNameSizeHint = 265;
bool Bonus(long f) { return f == 4020 || f == 4030 || f == 9060; }
const UINT kPayBonusCmnPrnDEdits[] = {IDC_PBP_MSG1, IDC_PBP_MSG2, IDC_PBP_MSG3, IDC_PBP_TITLE, IDC_PBP_KEISHO, IDC_PBP_DATE,
                       IDC_PBP_FROM, IDC_PBP_TO};
// The check boxes and the flag each shows (checked = 0).
struct PrnBox {
  UINT id;
  int32_t StPBPRNSTATE::*flag;
};
const PrnBox kPayBonusCmnPrnDBoxes[] = {
    {IDC_PBP_SHAIN, &StPBPRNSTATE::nShainPrintYN},       {IDC_PBP_BUMON, &StPBPRNSTATE::nBumonPrintYN},
    {IDC_PBP_YAKU, &StPBPRNSTATE::nYakuPrintYN},         {IDC_PBP_TOTALZERO, &StPBPRNSTATE::nTotalZeroPrintYN},
    {IDC_PBP_ZEROPAY, &StPBPRNSTATE::nSikyugakuPrintYN}, {IDC_PBP_HASU, &StPBPRNSTATE::nHasuPrintYN},
    {IDC_PBP_NENCHO, &StPBPRNSTATE::nNenchougakuPrintYN}, {IDC_PBP_FUUTO, &StPBPRNSTATE::nFuutoShukeiPrintYN},
    {IDC_PBP_RUIKEI, &StPBPRNSTATE::nRuikeiPrintYN},     {IDC_PBP_KENPO, &StPBPRNSTATE::nKenpoUchiwakePrintYN},
    {IDC_PBP_SIKYUYMD, &StPBPRNSTATE::nSikyuYMDPrintYN}, {IDC_PBP_ZENGETSU, &StPBPRNSTATE::nZengetsuPrintYN},
    {IDC_PBP_HASUUCHI, &StPBPRNSTATE::nHasuUchiwakePrintYN}};
}  // namespace

BEGIN_MESSAGE_MAP(ClPayBonusCmnPrnD, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kKyoRadioMsg, OnRadioKey)
  ON_BN_CLICKED(IDC_PBP_OK, OnSet)
  ON_BN_CLICKED(IDC_PBP_HELP, OnHelp)
  ON_BN_CLICKED(IDC_PBP_ALL, OnRange)
  ON_BN_CLICKED(IDC_PBP_RANGE, OnRange)
  ON_BN_CLICKED(IDC_PBP_SELECT, OnRange)
  ON_BN_CLICKED(IDC_PBP_SIKYUYMD, OnSikyuYMD)
  ON_BN_CLICKED(IDC_PBP_ZEROPAY, OnZeroPay)
  ON_BN_CLICKED(IDC_PBP_ZERO, OnZero)
  ON_BN_CLICKED(IDC_PBP_ZENGETSU, OnZengetsu)
  ON_BN_CLICKED(IDC_PBP_HASU, OnHasu)
  ON_EN_KILLFOCUS(IDC_PBP_DATE, OnLeaveDate)
  ON_EN_KILLFOCUS(IDC_PBP_FROM, OnLeaveFrom)
  ON_EN_KILLFOCUS(IDC_PBP_TO, OnLeaveTo)
  ON_EN_SETFOCUS(IDC_PBP_MSG1, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_MSG2, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_MSG3, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_TITLE, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_KEISHO, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_DATE, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_FROM, OnEditFocus)
  ON_EN_SETFOCUS(IDC_PBP_TO, OnEditFocus)
END_MESSAGE_MAP()

ClPayBonusCmnPrnD::ClPayBonusCmnPrnD(CWnd* parent, StPBPRNSTATE* state, unsigned long payYM, long function)
    : CDialog(IDD_PAYBONUSCMNPRN, parent), m_pState(state), m_ulPayYM(payYM), m_lFunction(function) {
  if (m_pState) m_nZengetsu = m_pState->nZengetsuPrintYN;
}

ClPayBonusCmnPrnD::~ClPayBonusCmnPrnD() { delete m_pSub; }

INT_PTR ClPayBonusCmnPrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClPayBonusCmnPrnD::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

void ClPayBonusCmnPrnD::Show(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

BOOL ClPayBonusCmnPrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub || !m_pState) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  SetWindowText("詳細設定【" + ClPrnMgr::Instance()->ChohyoInfo().strTypeName + "】");
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_PBP_MSG1, 30}, {IDC_PBP_MSG2, 30}, {IDC_PBP_MSG3, 30},
                {IDC_PBP_TITLE, 40}, {IDC_PBP_KEISHO, 4}, {IDC_PBP_DATE, 16}};
  for (const auto& l : limits) SendDlgItemMessage(static_cast<int>(l.id), EM_LIMITTEXT, l.limit, 0);
  if (!m_pSub->InitDll(this, KyoModule(), IDD_PAYBONUSCMNPRN, kKyoFuncKeyMsg, 0, kKyoRadioMsg, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  for (UINT id : {IDC_PBP_MSG1, IDC_PBP_MSG2, IDC_PBP_MSG3, IDC_PBP_TITLE, IDC_PBP_KEISHO})
    m_pSub->SetFep(id, 0, 3, 4, 0, 0);
  for (const char* s : {"大", "中", "小"}) SendDlgItemMessage(IDC_PBP_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(IDC_PBP_SIZE, CB_SETCURSEL, m_pState->nNameSize >= 0 && m_pState->nNameSize <= 2 ? m_pState->nNameSize : 0, 0);
  const bool bonus = Bonus(m_lFunction);
  Enable(IDC_PBP_ZENGETSU, !bonus);
  Show(IDC_PBP_ZENGETSU, !bonus);
  const bool groupA = m_lChohyoPos == 0 || m_lChohyoPos == 1 || m_lChohyoPos == 5;
  for (UINT id : {IDC_PBP_KENPO, IDC_PBP_HASU, IDC_PBP_HASUUCHI, IDC_PBP_NENCHO, IDC_PBP_RUIKEI}) Enable(id, groupA);
  Show(IDC_PBP_GUIDE, !groupA);
  Show(IDC_PBP_GUIDE_TEXT, !groupA);
  if (m_lChohyoPos == 5) Enable(IDC_PBP_SIZE, false);
  DataToView();
  m_Tip.SetToolTip(this, IDC_PBP_HINT, kNameSizeHint, 800, 30000, 500);
  return TRUE;
}

size_t ClPayBonusCmnPrnD::RowSize() const {
  switch (m_lFunction) {
    case 3020: return 59;
    case 3030:
    case 4020: return 63;
    case 4030: return 67;
    default: return 55;
  }
}

long ClPayBonusCmnPrnD::CountInUse() const { return ListB() ? m_pState->nCountB : m_pState->nCountA; }
BYTE* ClPayBonusCmnPrnD::FlagsInUse() const { return ListB() ? m_pState->pFlagB : m_pState->pFlagA; }

long ClPayBonusCmnPrnD::CodeAt(long i) const {
  HGLOBAL h = ListB() ? m_pState->hListB : m_pState->hListA;
  const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr;
  int32_t code = 0;
  if (p) std::memcpy(&code, p + RowSize() * static_cast<size_t>(i), 4);
  if (h) GlobalUnlock(h);
  return code;
}

CString ClPayBonusCmnPrnD::NameAt(long i) const {
  HGLOBAL h = ListB() ? m_pState->hListB : m_pState->hListA;
  const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr;
  CString name;
  if (p) {
    const char* row = p + RowSize() * static_cast<size_t>(i) + 8;
    name = CString(row, static_cast<int>(strnlen(row, RowSize() - 8)));
  }
  if (h) GlobalUnlock(h);
  return name;
}

void ClPayBonusCmnPrnD::SetRange(int kind) {
  CheckDlgButton(IDC_PBP_ALL, kind != 1 && kind != 2 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PBP_SELECT, kind == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PBP_RANGE, kind == 2 ? BST_CHECKED : BST_UNCHECKED);
}

int ClPayBonusCmnPrnD::Range() const {
  if (Checked(IDC_PBP_RANGE)) return 2;
  return Checked(IDC_PBP_SELECT) ? 1 : 0;
}

void ClPayBonusCmnPrnD::DataToView() {
  StPBPRNSTATE& s = *m_pState;
  SetDlgItemText(IDC_PBP_MSG1, s.strMsg1);
  SetDlgItemText(IDC_PBP_MSG2, s.strMsg2);
  SetDlgItemText(IDC_PBP_MSG3, s.strMsg3);
  SetDlgItemText(IDC_PBP_TITLE, s.strTitle);
  SetDlgItemText(IDC_PBP_KEISHO, s.strKeisho);
  for (const PrnBox& b : kPayBonusCmnPrnDBoxes) CheckDlgButton(static_cast<int>(b.id), s.*b.flag == 0 ? BST_CHECKED : BST_UNCHECKED);
  const bool zeroItems = (s.nKingakuPrintYN & 1) == 0;
  CheckDlgButton(IDC_PBP_ZERO, zeroItems ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PBP_ZERONUM, zeroItems && (s.nKingakuPrintYN & 2) == 0 ? BST_CHECKED : BST_UNCHECKED);
  Enable(IDC_PBP_ZERONUM, zeroItems);
  const bool groupA = m_lChohyoPos == 0 || m_lChohyoPos == 1 || m_lChohyoPos == 5;
  if (!Checked(IDC_PBP_HASU)) CheckDlgButton(IDC_PBP_HASUUCHI, BST_UNCHECKED);
  Enable(IDC_PBP_HASUUCHI, groupA && Checked(IDC_PBP_HASU));
  SetDlgItemText(IDC_PBP_DATE, payprn::DateText(payprn::DateOf(s.dSikyuYMD), m_lGengo));
  Enable(IDC_PBP_DATE, s.nSikyuYMDPrintYN == 0);
  Enable(IDC_PBP_DATE_L, s.nSikyuYMDPrintYN == 0);
  SendDlgItemMessage(IDC_PBP_FROM, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessage(IDC_PBP_TO, EM_LIMITTEXT, 6, 0);
  CString t;
  t.Format("%06ld", static_cast<long>(s.nHaniFrom));
  SetDlgItemText(IDC_PBP_FROM, t);
  t.Format("%06ld", static_cast<long>(s.nHaniTo));
  SetDlgItemText(IDC_PBP_TO, t);
  m_nZeroPay = s.nSikyugakuPrintYN;
  SetRange(s.nHaniKind);
  ResetListData(0);
  // More rows flagged than the stored selection says: fall back to all.
  long flagged = 0;
  const long n = CountInUse();
  if (BYTE* f = FlagsInUse())
    for (long i = 0; i < n; ++i) flagged += f[i] != 0;
  if (s.nSelCount < flagged) {
    s.nSelCount = static_cast<int32_t>(n);
    BYTE* use = FlagsInUse();
    BYTE* other = ListB() ? s.pFlagA : s.pFlagB;
    const long otherCount = ListB() ? s.nCountA : s.nCountB;
    if (use) std::memset(use, 1, static_cast<size_t>(n));
    if (other) std::memset(other, 0, static_cast<size_t>(otherCount));
    ResetListData(1);
    SetRange(0);
  }
  SetMaskHani();
}

void ClPayBonusCmnPrnD::ViewToData() {
  StPBPRNSTATE& s = *m_pState;
  GetDlgItemText(IDC_PBP_MSG1, s.strMsg1);
  GetDlgItemText(IDC_PBP_MSG2, s.strMsg2);
  GetDlgItemText(IDC_PBP_MSG3, s.strMsg3);
  GetDlgItemText(IDC_PBP_TITLE, s.strTitle);
  GetDlgItemText(IDC_PBP_KEISHO, s.strKeisho);
  for (const PrnBox& b : kPayBonusCmnPrnDBoxes) {
    // A hidden previous-month box keeps what the caller set.
    if (b.id == IDC_PBP_ZENGETSU && Bonus(m_lFunction)) continue;
    s.*b.flag = Checked(b.id) ? 0 : 1;
  }
  s.nKingakuPrintYN = !Checked(IDC_PBP_ZERO) ? 3 : Checked(IDC_PBP_ZERONUM) ? 0 : 2;
  if (CWnd* c = GetDlgItem(IDC_PBP_SIZE); c && c->IsWindowEnabled())
    s.nNameSize = static_cast<int32_t>(SendDlgItemMessage(IDC_PBP_SIZE, CB_GETCURSEL, 0, 0));
  s.nKbn = static_cast<int32_t>(payprn::PrintKindOf(m_lChohyoPos, m_lFunction));
  m_nZeroPay = s.nSikyugakuPrintYN;
  const long n = CountInUse();
  BYTE* f = FlagsInUse();
  if (f) std::memset(f, 0, static_cast<size_t>(n));
  s.nHaniKind = Range();
  long count = 0;
  if (s.nHaniKind == 0) {
    if (f) std::memset(f, 1, static_cast<size_t>(n));
    count = n;
  } else if (s.nHaniKind == 1) {
    for (long i = 0; i < n; ++i) {
      const bool sel = SendDlgItemMessage(IDC_PBP_LIST, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
      if (f) f[i] = sel;
      count += sel;
    }
  } else {
    s.nHaniFrom = static_cast<int32_t>(CodeOf(IDC_PBP_FROM));
    s.nHaniTo = static_cast<int32_t>(CodeOf(IDC_PBP_TO));
    for (long i = 0; i < n; ++i) {
      const long code = CodeAt(i);
      const bool in = code >= s.nHaniFrom && code <= s.nHaniTo;
      if (f) f[i] = in;
      count += in;
    }
  }
  s.nSelCount = static_cast<int32_t>(count);
}

long ClPayBonusCmnPrnD::CodeOf(UINT id) const {
  CString text;
  GetDlgItemText(static_cast<int>(id), text);
  LONG v = 0;
  if (!CConv().Convert2(text, &v)) v = 0;
  return v;
}

int ClPayBonusCmnPrnD::YMDCheck(const CString& text, long* ymd) {
  *ymd = payprn::CheckedDate(text);
  return *ymd != 0;
}

long ClPayBonusCmnPrnD::CheckData() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto fail = [&](long code, UINT focus) {
    msg->DispErrMsg(this, code, 0, nullptr);
    if (focus)
      if (CWnd* w = GetDlgItem(static_cast<int>(focus))) {
        GotoDlgCtrl(w);
        SendDlgItemMessage(static_cast<int>(focus), EM_SETSEL, 0, -1);
      }
    return code;
  };
  if (!GetDlgItem(IDC_PBP_DATE)) return fail(-10072, 0);
  long date = 0;
  if (Checked(IDC_PBP_SIKYUYMD)) {
    CString text;
    GetDlgItemText(IDC_PBP_DATE, text);
    if (!YMDCheck(text, &date)) return fail(-10071, IDC_PBP_DATE);
    m_pState->dSikyuYMD = payprn::OleOf(date);
  } else {
    m_pState->dSikyuYMD = m_dDefPayDate;
  }
  const bool listB = !Checked(IDC_PBP_ZEROPAY);
  if (listB && m_pState->nCountB <= 0) return fail(-15116, IDC_PBP_ZEROPAY);
  const long n = listB ? m_pState->nCountB : m_pState->nCountA;
  m_nZeroPay = listB;
  long count = 0;
  switch (Range()) {
    case 0: count = n; break;
    case 1: count = static_cast<long>(SendDlgItemMessage(IDC_PBP_LIST, LB_GETSELCOUNT, 0, 0)); break;
    default: {
      const long from = CodeOf(IDC_PBP_FROM), to = CodeOf(IDC_PBP_TO);
      if (from == 0) return fail(-15113, IDC_PBP_FROM);
      if (to == 0) return fail(-15113, IDC_PBP_TO);
      if (to < from) return fail(-15113, IDC_PBP_FROM);
      for (long i = 0; i < n; ++i) {
        const long code = CodeAt(i);
        count += code >= from && code <= to;
      }
    }
  }
  if (count == 0) return fail(-15100, IDC_PBP_LIST);
  return 0;
}

void ClPayBonusCmnPrnD::OnSet() {
  if (CheckData() != 0) return;
  ViewToData();
  if (m_lFunction == 9050 || m_lFunction == 9060) {
    EndDialog(IDOK);
    return;
  }
  if (long r = SavePrifInfo(); r != 0) {
    // The settings are not stored: say so and keep the dialog open.
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  EndDialog(IDOK);
}

long ClPayBonusCmnPrnD::SavePrifInfo() { return payprn::SaveRow(*m_pState); }

void ClPayBonusCmnPrnD::SetZengetsuTitle(CString& out, unsigned long ym, long era, int previous) {
  payprn::ZengetsuTitle(out, ym, era, previous);
}

void ClPayBonusCmnPrnD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(VK_RETURN);
}

void ClPayBonusCmnPrnD::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(VK_ESCAPE)) return;
  EndDialog(IDCANCEL);
}

LRESULT ClPayBonusCmnPrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  else if (key == VK_F12) OnSet();
  return 0;
}

LRESULT ClPayBonusCmnPrnD::OnRadioKey(WPARAM, LPARAM) {
  OnRange();
  return 0;
}

void ClPayBonusCmnPrnD::OnHelp() {
  ClHelpMgr::DispTopic("Corvel.chm", Bonus(m_lFunction) ? "R/R020prnd.htm" : "S/s020prnd.htm");
}

void ClPayBonusCmnPrnD::OnRange() { SetMaskHani(); }

void ClPayBonusCmnPrnD::SetMaskHani() {
  const int r = Range();
  for (UINT id : {IDC_PBP_FROM, IDC_PBP_TO, IDC_PBP_TILDE}) Enable(id, r == 2);
  Enable(IDC_PBP_LIST, r == 1);
}

void ClPayBonusCmnPrnD::ResetListData(int clear) {
  SendDlgItemMessage(IDC_PBP_LIST, LB_RESETCONTENT, 0, 0);
  const long n = CountInUse();
  BYTE* f = FlagsInUse();
  CString row;
  for (long i = 0; i < n; ++i) {
    row.Format("%06ld  %-20s", CodeAt(i), static_cast<const char*>(NameAt(i)));
    SendDlgItemMessage(IDC_PBP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(row)));
  }
  if (Range() == 1) {
    long count = 0;
    for (long i = 0; i < n; ++i) {
      const bool sel = clear != 1 && f && f[i];
      SendDlgItemMessage(IDC_PBP_LIST, LB_SETSEL, sel, static_cast<LPARAM>(i));
      count += sel;
    }
    m_pState->nSelCount = static_cast<int32_t>(count);
    Enable(IDC_PBP_LIST, true);
  } else {
    Enable(IDC_PBP_LIST, false);
  }
}

void ClPayBonusCmnPrnD::OnSikyuYMD() {
  const bool on = Checked(IDC_PBP_SIKYUYMD);
  CWnd* focus = GetFocus();
  const bool hadFocus = focus && focus->m_hWnd == ::GetDlgItem(m_hWnd, IDC_PBP_DATE);
  Enable(IDC_PBP_DATE, on);
  Enable(IDC_PBP_DATE_L, on);
  if (!on && hadFocus)
    if (CWnd* w = GetDlgItem(Checked(IDC_PBP_SELECT) ? IDC_PBP_SELECT : IDC_PBP_ALL)) GotoDlgCtrl(w);
}

void ClPayBonusCmnPrnD::OnZeroPay() {
  const int off = Checked(IDC_PBP_ZEROPAY) ? 0 : 1;
  if (off == m_nZeroPay) return;
  m_nZeroPay = off;
  ResetListData(1);
}

void ClPayBonusCmnPrnD::OnZero() {
  const bool on = Checked(IDC_PBP_ZERO);
  Enable(IDC_PBP_ZERONUM, on);
  if (!on) CheckDlgButton(IDC_PBP_ZERONUM, BST_UNCHECKED);
}

void ClPayBonusCmnPrnD::OnHasu() {
  const bool on = Checked(IDC_PBP_HASU);
  const bool groupA = m_lChohyoPos == 0 || m_lChohyoPos == 1 || m_lChohyoPos == 5;
  Enable(IDC_PBP_HASUUCHI, on && groupA);
  if (!on) CheckDlgButton(IDC_PBP_HASUUCHI, BST_UNCHECKED);
}

void ClPayBonusCmnPrnD::OnZengetsu() {
  const int previous = Checked(IDC_PBP_ZENGETSU) ? 1 : 0;
  // The stored state is the off flag: 0 while the box is checked.
  if ((previous ? 0 : 1) == m_nZengetsu) return;
  CString title;
  SetZengetsuTitle(title, m_ulPayYM, m_lGengo, previous);
  SetDlgItemText(IDC_PBP_TITLE, title);
  m_nZengetsu = previous ? 0 : 1;
}

void ClPayBonusCmnPrnD::OnLeaveDate() {
  CString text;
  GetDlgItemText(IDC_PBP_DATE, text);
  if (text.IsEmpty()) return;
  long ymd = 0;
  SetDlgItemText(IDC_PBP_DATE, YMDCheck(text, &ymd) ? payprn::DateText(ymd, m_lGengo) : CString());
}

void ClPayBonusCmnPrnD::RewriteCode(UINT id) {
  CString t;
  t.Format("%06ld", CodeOf(id));
  SetDlgItemText(static_cast<int>(id), t);
}

void ClPayBonusCmnPrnD::OnEditFocus() {
  if (CWnd* f = GetFocus())
    for (UINT id : kPayBonusCmnPrnDEdits)
      if (f->m_hWnd == ::GetDlgItem(m_hWnd, static_cast<int>(id))) SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
}
