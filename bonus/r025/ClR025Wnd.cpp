// The ledger-form bonus entry window: opening, controls and layout, the
// panes and boxes, walking the round's employees, entering amounts, the
// save points, lock, display modes and the commands of the function keys.
#include "ClR025Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClPayBonusCmnPrnD.h"
#include "frame/ScreenMaker.h"
#include "ImeInput.h"
#include "ClTblAcr.h"
#include "StPBPRNSTATE.h"
#include "print/PrnInfo.h"
#include "StITEMJOININFO.h"
#include "gdi/afxgdi.h"
#include "print/PrnMgr.h"
#include "common/BonusPremiumD.h"
#include "common/LedgerDelD.h"
#include "common/LedgerFndD.h"
#include "common/LedgerHasuD.h"
#include "common/LedgerExport.h"
#include "common/BonusDlg.h"
#include "common/BonusEntryStart.h"
#include "common/BonusRules.h"
#include "common/LedgerWnd.h"
#include "r025/ClR025MsgD.h"
#include "r025/ClR025Proc.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx2.h"
#include "wlib/retcombo.h"

namespace {

constexpr long kR025Code = 4020;
constexpr UINT kR025Lock = 10, kR025ShowAll = 11, kR025Combo = 5, kR025Order = 6;
constexpr UINT kR025Prev = 600, kR025Next = 601, kR025List = 602, kR025Msg = 603;
constexpr UINT kR025CellEdit = 700, kR025MsgEdit = 704;
// Row display, choice, key, selection, right click, left click, focus.
constexpr UINT kR025PaneMsg[4][7] = {{1144, 1145, 1146, 1147, 1148, 1149, 1152},
                                     {1154, 1155, 1156, 1157, 1158, 1159, 1162},
                                     {1164, 1165, 1166, 1167, 1168, 1169, 1172},
                                     {1174, 1175, 1176, 1177, 1178, 1179, 1182}};
// The boxes ask for their rows with these; the summary pane with 1704.
constexpr UINT kR025BoxMsg[6] = {1714, 1715, 1716, 1717, 1718, 1704};
constexpr UINT kR025CmdPremium = 7026, kR025CmdFraction = 7027, kR025CmdRecalc = 7028, kR025CmdSearch = 7029,
               kR025CmdPrint = 7032, kR025CmdText = 7033, kR025CmdManual = 7035, kR025CmdKoyo = 7334,
               kR025CmdTax = 7335, kR025Foreground = 7336;
const COLORREF kR025Back = RGB(225, 239, 247), kR025Text = RGB(22, 90, 134), kR025Row = RGB(244, 251, 255);
const char* const kR025Keys[12] = {"ヘルプ", "保険料", "端数入力", "再計算", "検索", "", "", "印刷", "テキスト",
                                   "",       "手入力へ", "終了"};
const char* const kR025PaneTitle[4] = {"", "勤怠項目     ", "支給項目     ", "控除項目     "};
const char* const kR025Summary[7] = {"扶養等の数", "課税対象額", "労保対象額", "実支給額",
                                     "課税支給累計", "社保控除累計", "所得税累計"};
const int kR025BoxLines[6] = {4, 1, 4, 1, 1, 7};


bool R025OnLeave(long status) {
  switch (status & 0xFF) {
    case 32: case 34: case 48: case 50: case 64: case 66: case 96: case 98: case 128: case 130: case 144: case 146:
      return true;
    default: return false;
  }
}


}  // namespace

ClR025Wnd::ClR025Wnd() {
  m_Masks = ledgerwnd::kShownData;
  // Its popup menus set each item's state as they build it; the frame's
  // automatic greying would grey them all, their commands arriving through
  // OnCommand rather than a message map.
  m_bAutoMenuEnable = FALSE;
}

ClR025Wnd::~ClR025Wnd() {
  for (auto* g : m_pane) delete g;
  for (auto* g : m_box) delete g;
  for (auto* e : m_cellEdit) delete e;
  for (auto* e : m_msgEdit) delete e;
  for (auto* h : m_head) delete h;
  for (auto* l : m_label) delete l;
  for (auto* c : m_check) delete c;
  for (auto* b : m_button) delete b;
  for (auto* l : m_taxLabel) delete l;
  for (auto* l : m_kodomoLabel) delete l;
  delete m_preTax;
  delete m_taxEdit;
  delete m_kodomoEdit;
  delete m_info;
  delete m_modeText;
  delete m_orderLabel;
  delete m_combo;
  delete m_order;
  if (m_ownBold) delete m_bold;
  delete m_backBrush;
  delete m_whiteBrush;
  if (m_prnState) {
    if (m_prnState->hListA) GlobalFree(m_prnState->hListA);
    if (m_prnState->hListB) GlobalFree(m_prnState->hListB);
  }
  delete m_prnState;
  delete m_proc;
}

void ClR025Wnd::PostNcDestroy() { delete this; }

const StR020ITEMCELL& ClR025Wnd::RowCell(int pane, long row) const {
  static const StR020ITEMCELL none{};
  if (pane < 1 || pane >= kPanes || row < 0 || row >= m_lVis[pane]) return none;
  return m_cells[pane][m_lMap[pane][row]];
}

const char* ClR025Wnd::ModeText(long mode) {
  switch (mode) {
    case 1: return "雇用:手入 所得:手入 ";
    case 2: return "雇用:計算 所得:手入 ";
    case 3: return "雇用:手入 所得:計算 ";
    case 4: return "雇用:計算 所得:計算 ";
    default: return "";
  }
}

int ClR025Wnd::CellEditable(const char* code, long mode, const StSHEDINFO& s, long status) {
  if (!code) return 0;
  const bool leave = R025OnLeave(status);
  if (!std::strcmp(code, "23005")) return s.KoyoType != 0 && (mode == 1 || mode == 3) && s.KoyoTenyuryoku != 1;
  if (!std::strcmp(code, "23006"))
    return s.IncomeTaxType != 1 && (mode == 1 || mode == 2) && s.IncomeTaxTenyuryoku != 1;
  if (!std::strcmp(code, "23001")) return !leave && (s.KenpoTenyuryoku == 1 || (mode != 0 && s.KenpoType != 0));
  if (!std::strcmp(code, "23003")) return !leave && (s.KoseiTenyuryoku == 1 || (mode != 0 && s.KoseiType != 0));
  if (!std::strcmp(code, "23004")) return s.KikinTenyuryoku == 1 || (mode != 0 && s.KikinType != 0);
  if (!std::strcmp(code, "23002"))
    return !leave && ((s.KaigoTenyuryoku == 1 && (s.KaigoType == 1 || s.KaigoType == 3)) ||
                      (mode != 0 && s.KaigoType != 0 && s.KaigoType != 2));
  return 1;
}

// ---- opening

int ClR025Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  std::snprintf(m_szTitle, sizeof m_szTitle, "%s", title ? title : "");
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long r = Open();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (r != 1) {
    delete this;
    return 0;
  }
  m_backBrush = new (std::nothrow) CBrush(kR025Back);
  m_whiteBrush = new (std::nothrow) CBrush(RGB(255, 255, 255));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    m_backBrush ? static_cast<HBRUSH>(m_backBrush->GetSafeHandle()) : nullptr,
                                    ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(243)));
  if (!CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr)) return 0;
  if (CWnd* main = AfxGetMainWnd()) {
    main->SendMessage(5031, 1, 0);
    main->SendMessage(WM_ACTIVATE, 1, 0);
  }
  return 1;
}

// The opening steps before the window exists; 1 to go on. A stop has shown
// its message; after the first read it also writes the log record 10200.
long ClR025Wnd::Open() {
  CWnd* main = AfxGetMainWnd();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto stop = [&](long code, bool log) {
    if (code) ledgerwnd::Show(main, code);
    if (log) ClLogMgr::Instance()->InsertLogData(kR025Code, 10200, 1, 0, 0);
    return 0L;
  };
  m_proc = new (std::nothrow) ClR025Proc();
  if (!m_proc) return stop(-10000, false);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_ch = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_left = static_cast<int>(look.leftMargin > 0 ? look.leftMargin : m_cw);
  m_top = static_cast<int>((look.fbHeight > 0 ? look.fbHeight : 40) + look.gapBelowBars);
  m_headH = 9 * m_ch + m_ch / 2 + static_cast<int>(look.gapAboveGrid);
  // A bold copy of the control font; the normal one serves when it cannot be made.
  m_bold = m_font;
  if (m_font) {
    LOGFONT lf{};
    if (m_font->GetLogFont(&lf)) {
      lf.lfWeight = 700;
      auto* bold = new (std::nothrow) CFont;
      if (bold && bold->CreateFontIndirect(&lf)) {
        m_bold = bold;
        m_ownBold = true;
      } else {
        delete bold;
      }
    }
  }
  // The display order saved by the last close.
  StDLGIINFO dlgi{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kR025Code, 3, &dlgi, &found); r < 0) return stop(r, true);
  m_lOrder = found ? std::atol(dlgi.SaveData) : 0;
  if (m_lOrder != 1) m_lOrder = 0;
  m_proc->SetSortType(m_lOrder);
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  const long round = m_proc->ReadBonusCount();
  if (round != 0 && round != -17106) return stop(round, false);
  if (round == 0) {
    const long checked = bonusstart::FirstRoundChecks(main, wp::DateToYmdOr(m_proc->GetShikyuYMD(), 0), "賞与データ入力（台帳形式）");
    if (checked < 0) return stop(checked, true);
    if (checked != 0) return stop(0, checked == 2);
  }
  // Without employees, or without a registered round, the screens that
  // register them are offered.
  const long init = m_proc->InitData();
  long employees = 0;
  if (init != 0 || m_proc->GetStaffCount() == 0) m_proc->Access().CheckShainInfo(&employees);
  if (init != 0 || (m_proc->GetStaffCount() == 0 && employees == 0)) {
    if (employees > 0) {
      StBCNTINFO cnt{};
      ClGyomuMgr::Instance()->GetBcntInfo(&cnt);
      if (cnt.CurrentBonusCount != 0 && init != -17106) return stop(init, false);
      if (msg->DispNmlMsg(main, 17124, "") == IDYES && main) main->PostMessage(WM_COMMAND, 32840, 0);
    } else if (msg->DispNmlMsg(main, 17123, "") == IDYES && main) {
      main->PostMessage(WM_COMMAND, 32816, 0);
    }
    return stop(0, false);
  }
  if (wp::DateToYmdOr(m_proc->GetShikyuYMD(), 0) / 100 > 201800) {
    if (long r = m_proc->UpdateHaiguushaShogaisha(); r != 0) return stop(r, true);
  }
  m_bListMode = m_proc->GetListMode() == 1;
  // A round whose previous round has no data is entered only when confirmed.
  {
    long ok = 1;
    if (long r = m_proc->CheckPrevBonusData(&ok); r < 0) return stop(r, false);
    if (!ok) {
      CString date;
      CConvYmd conv;
      const long pay = wp::DateToYmdOr(m_proc->GetShikyuYMD(), 0);
      if (m_proc->GetGengoHyoji()) conv.ConvSeireki(date, pay, 3);
      else conv.ConvWareki(date, pay, 3);
      CString round = date.GetLength() > 8 ? date.Left(date.GetLength() - 8) : date;
      char n[16];
      std::snprintf(n, sizeof n, "%ld回", static_cast<long>(m_proc->GetYearCount() % 100));
      round += n;
      if (msg->DispNmlMsg(main, 15124, nullptr, round.GetString(), m_proc->GetBonusName(), date.GetString()) == IDNO)
        return stop(0, false);
    }
  }
  {
    StBCNTINFO cnt{};
    if (ClGyomuMgr::Instance()->GetBcntInfo(&cnt) < 0) return stop(0, true);
  }
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetYearCount() / 100);
  log->SetArray(m_proc->GetYearCount() % 100);
  log->InsertLogData(kR025Code, 10102, 1, 0, 0);
  {
    ClR020DelD del(main, m_proc);
    const long r = static_cast<long>(del.DoModal());
    if (r == IDCANCEL) return stop(0, true);
    if (r == IDOK) {
      ledgerwnd::TellDeleted(main);
    } else if (r != 0) {
      return stop(r, true);
    }
  }
  m_lChohyoPos = ReadPrintPos();
  if (long r = ReadPrintSettings(); r < 0) return stop(0, true);
  long changed = 0;
  if (long r = m_proc->GetStaffCount() > 0 ? m_proc->SelectShain(0, &changed, 0) : 0; r != 0) {
    long older = 0;
    m_proc->Access().CheckOldShoyoData(m_proc->GetYearCount(), &older);
    StBCNTINFO cnt{};
    ClGyomuMgr::Instance()->GetBcntInfo(&cnt);
    if (m_proc->GetYearCount() >= cnt.CurrentBonusCount || older > 0) return stop(r, true);
    return stop(-17108, true);
  }
  m_bChanged = LoadChanged(changed);
  m_proc->GetKojinMessage1(m_szMsg[0], 41);
  m_proc->GetKojinMessage2(m_szMsg[1], 41);
  if (m_proc->CheckLaterPayHasu(0)) ledgerwnd::Show(main, 17118);
  {
    long later = 0;
    if (m_proc->GetLaterBonusCount(&later) != 0 || later != 0 || !m_proc->IsRoundOpen()) m_bShowAll = 1;
  }
  m_lStaff = m_proc->GetStaffCount();
  m_lIndex = 0;
  m_lLock = m_proc->GetLock();
  m_lMode = m_proc->GetInputMode();
  m_bNencho = m_proc->GetNenchoKakutei() == 1;
  if (long r = CalcAndShow(); r != 0) return stop(r, true);
  m_nFocus = m_bListMode ? 0 : 50;
  m_nEditPane = 0;
  const long payYmd = wp::DateToYmdOr(m_proc->GetShikyuYMD(), 0);
  long nt11 = 0;
  if (long r = m_proc->GetNt11Count(payYmd / 10000, &nt11); r < 0) return stop(r, true);
  if (nt11 > 0) {
    StDLGIINFO checked{};
    long had = 0;
    if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kR025Code, 24004, &checked, &had); r < 0) return stop(r, true);
    if ((!had || std::atol(checked.SaveData) < payYmd / 10000) && payYmd / 100 % 100 == 1) {
      if (msg->DispNmlMsg(main, 17127, "") != IDYES) return stop(0, true);
      char year[16];
      std::snprintf(year, sizeof year, "%ld", payYmd / 10000);
      if (long r = ClGyomuMgr::Instance()->UpdateDlgit(kR025Code, 24004, had, year, 1); r < 0) return stop(r, true);
    }
  }
  return 1;
}

// The report position and print kind of "R020" as the print manager
// keeps them; the position, 0 when the report settings cannot be read.
long ClR025Wnd::ReadPrintPos() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  std::snprintf(prn->m_szChohyoID, sizeof prn->m_szChohyoID, "%s", "R020");
  const long pos = std::max(prn->GetChohyoPos(), 0L);
  prn->m_szChohyoID[0] = 0;
  m_lPrifKind = ClPrnMgr::GetPriftKubun(pos, kR025Code);
  return pos;
}

long ClR025Wnd::ReadPrintSettings() {
  std::memset(&m_prif, 0, sizeof m_prif);
  m_prif.Kbn = static_cast<int32_t>(m_lPrifKind);
  const long r = ClTblAcr::Instance()->SearchPrifInfo(&m_prif);
  if (r < 0) {
    ledgerwnd::Show(AfxGetMainWnd(), r);
    return r;
  }
  if (r == 0) {
    std::memset(&m_prif, 0, sizeof m_prif);
    m_prif.Kbn = static_cast<int32_t>(m_lPrifKind);
  }
  std::snprintf(m_szPrint[0], sizeof m_szPrint[0], "%s", m_prif.Msg1);
  std::snprintf(m_szPrint[1], sizeof m_szPrint[1], "%s", m_prif.Msg2);
  std::snprintf(m_szPrint[2], sizeof m_szPrint[2], "%s", m_prif.Msg3);
  std::snprintf(m_szPrint[3], sizeof m_szPrint[3], "%s", m_prif.Title[0] ? m_prif.Title : m_proc->GetBonusName());
  std::snprintf(m_szPrint[4], sizeof m_szPrint[4], "%s", m_prif.Keisho);
  StateFromSettings();
  return 0;
}

// The texts and options of the settings into the print state (its lists
// and selection stay).
void ClR025Wnd::StateFromSettings() {
  if (!m_prnState) return;
  StPBPRNSTATE& st = *m_prnState;
  st.strMsg1 = m_szPrint[0];
  st.strMsg2 = m_szPrint[1];
  st.strMsg3 = m_szPrint[2];
  st.strTitle = m_szPrint[3];
  st.strKeisho = m_szPrint[4];
  const StPRIFINFO& f = m_prif;
  st.nShainPrintYN = f.ShainPrintYN, st.nBumonPrintYN = f.BumonPrintYN;
  st.nKingakuPrintYN = f.KingakuPrintYN == 1 ? 3 : f.KingakuPrintYN;
  st.nHasuPrintYN = f.HasuPrintYN, st.nNenchougakuPrintYN = f.NenchougakuPrintYN;
  st.nSikyuYMDPrintYN = f.SikyuYMDPrintYN, st.nFuutoShukeiPrintYN = f.FuutoShukeiPrintYN;
  // An unset (zero) or broken statement date prints the pay date.
  st.dSikyuYMD = f.SikyuYMD >= 1 && wp::DateToYmdOr(f.SikyuYMD, 0) ? f.SikyuYMD : m_proc->GetShikyuYMD();
  st.nSikyugakuPrintYN = f.SikyugakuPrintYN == 1 ? 1 : 0;
  st.nZengetsuPrintYN = f.ZengetsuPrintYN, st.nHasuUchiwakePrintYN = f.HasuUchiwakePrintYN;
  st.nTotalZeroPrintYN = f.TotalZeroPrintYN, st.nRuikeiPrintYN = f.RuikeiPrintYN;
  st.nKenpoUchiwakePrintYN = f.KenpoUchiwakePrintYN, st.nYakuPrintYN = f.YakuPrintYN;
  st.nNameSize = f.TwoSheetPrintYN;
  st.nCopyMarkPrintYN = f.CopyMarkPrintYN, st.nKbn = static_cast<int32_t>(m_lPrifKind);
}

// What the detail dialog left in the print state becomes the window's
// settings, so that closing writes them back as chosen.
void ClR025Wnd::TakePrintState() {
  const StPBPRNSTATE& st = *m_prnState;
  const CString* texts[5] = {&st.strMsg1, &st.strMsg2, &st.strMsg3, &st.strTitle, &st.strKeisho};
  CConv conv;
  for (int i = 0; i < 5; ++i) conv.KanjiCopy(m_szPrint[i], *texts[i], sizeof m_szPrint[i] - 1);
  StPRIFINFO& f = m_prif;
  conv.KanjiCopy(f.Title, m_szPrint[3], sizeof f.Title - 1);
  conv.KanjiCopy(f.Keisho, m_szPrint[4], sizeof f.Keisho - 1);
  f.ShainPrintYN = st.nShainPrintYN, f.BumonPrintYN = st.nBumonPrintYN, f.KingakuPrintYN = st.nKingakuPrintYN;
  f.HasuPrintYN = st.nHasuPrintYN, f.NenchougakuPrintYN = st.nNenchougakuPrintYN;
  f.SikyuYMDPrintYN = st.nSikyuYMDPrintYN, f.FuutoShukeiPrintYN = st.nFuutoShukeiPrintYN, f.SikyuYMD = st.dSikyuYMD;
  f.SikyugakuPrintYN = st.nSikyugakuPrintYN, f.HasuUchiwakePrintYN = st.nHasuUchiwakePrintYN;
  f.TotalZeroPrintYN = st.nTotalZeroPrintYN, f.RuikeiPrintYN = st.nRuikeiPrintYN;
  f.KenpoUchiwakePrintYN = st.nKenpoUchiwakePrintYN, f.YakuPrintYN = st.nYakuPrintYN;
  f.TwoSheetPrintYN = st.nNameSize, f.CopyMarkPrintYN = st.nCopyMarkPrintYN;
  m_lPrifKind = st.nKbn;
  f.Kbn = st.nKbn;
}

void ClR025Wnd::WritePrintSettings() {
  StPRIFINFO row = m_prif, now{};
  CConv conv;
  conv.KanjiCopy(row.Msg1, m_szPrint[0], sizeof row.Msg1 - 1);
  conv.KanjiCopy(row.Msg2, m_szPrint[1], sizeof row.Msg2 - 1);
  conv.KanjiCopy(row.Msg3, m_szPrint[2], sizeof row.Msg3 - 1);
  now.Kbn = row.Kbn;
  ClTblAcr* t = ClTblAcr::Instance();
  long r = t->SearchPrifInfo(&now);
  if (r >= 0) r = r == 0 ? t->InsertPrifInfo(&row, 1) : t->UpdatePrifInfo(&row, 1);
  if (r < 0) ledgerwnd::Show(this, r);
  else m_prif = row;
}

// ---- controls

int ClR025Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  if (ClScreenWnd::OnCreate(cs) == -1) {
    ledgerwnd::Show(this, -10001);
    return -1;
  }
  SetRedraw(FALSE);
  if (long r = CreateCtrl()) {
    SetRedraw(TRUE);
    ledgerwnd::Show(this, r);
    return -1;
  }
  SetRedraw(TRUE);
  Invalidate();
  return 0;
}

long ClR025Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kR025Keys, CRect(0, 0, 768, 40), false)) return r;
  m_pFuncBar->SetProperty(16, static_cast<long>(kR025Back));
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const char* checks[2] = {"ロック(&C)", "全項目表示(&B)"};
  for (int i = 0; i < 2; ++i) {
    m_check[i] = new (std::nothrow) CButton;
    if (!m_check[i]) return -10000;
    if (!m_check[i]->Create(checks[i], child | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this,
                            i ? kR025ShowAll : kR025Lock))
      return -10006;
    if (m_font) m_check[i]->SetFont(m_font, FALSE);
  }
  char payDate[64] = "";
  CConvYmd ymd;
  CString dateText;
  const long pay = wp::DateToYmdOr(m_proc->GetShikyuYMD(), 0);
  if (m_proc->GetGengoHyoji()) ymd.ConvSeireki(dateText, pay, 3);
  else ymd.ConvWareki(dateText, pay, 3);
  std::snprintf(payDate, sizeof payDate, "支給日 %s", dateText.GetString());
  const char* labels[6] = {"所属", "氏名", "個人ﾒｯｾｰｼﾞ(&E)", payDate, "対象社員数", ""};
  for (int i = 0; i < 6; ++i) {
    m_label[i] = new (std::nothrow) CStatic;
    if (!m_label[i]) return -10000;
    if (!m_label[i]->Create(labels[i], child | (i >= 3 ? SS_RIGHT : 0u), CRect(0, 0, 0, 0), this)) return -10006;
    CFont* f = i == 3 ? m_bold : m_font;
    if (f) m_label[i]->SetFont(f, FALSE);
  }
  m_modeText = new (std::nothrow) CStatic;
  m_orderLabel = new (std::nothrow) CStatic;
  if (!m_modeText || !m_orderLabel) return -10000;
  if (!m_modeText->Create("", child | SS_RIGHT, CRect(0, 0, 0, 0), this) ||
      !m_orderLabel->Create("表示順(&V)", child | SS_RIGHT, CRect(0, 0, 0, 0), this))
    return -10006;
  for (CStatic* s : {m_modeText, m_orderLabel})
    if (m_font) s->SetFont(m_font, FALSE);
  const char* buttons[4] = {"←", "→", m_bListMode ? "個人へ(&G)" : "一覧へ(&G)", "全社ﾒｯｾｰｼﾞ(&L)"};
  for (int i = 0; i < 4; ++i) {
    m_button[i] = new (std::nothrow) ClButtonSub;
    if (!m_button[i]) return -10000;
    if (!m_button[i]->Create(buttons[i], 0x50010000, CRect(0, 0, 0, 0), this, kR025Prev + i, 1230)) return -10006;
    if (m_font) m_button[i]->SetFont(m_font, FALSE);
  }
  static short comboKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_F1, VK_F2, VK_F3, VK_F4,
                              VK_F5,  VK_F8,   VK_F9,    VK_F11, VK_F12};
  m_combo = new (std::nothrow) CRetComboEx;
  if (!m_combo) return -10000;
  if (!m_combo->Create(0x50210013 | CBS_HASSTRINGS, CRect(0, 0, 200, 300), this, kR025Combo, 1224, comboKeys,
                       sizeof comboKeys / sizeof comboKeys[0], nullptr, 1228, 0, 1227, 1226, 1))
    return -10006;
  m_combo->Init(m_ch <= 12 ? 12 : m_ch <= 16 ? 16 : 18, m_font);
  if (m_font) m_combo->SetFont(m_font, FALSE);
  static short orderKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_F1, VK_F12};
  m_order = new (std::nothrow) CRetCombo;
  if (!m_order) return -10000;
  if (!m_order->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this, kR025Order,
                       1225, orderKeys, sizeof orderKeys / sizeof orderKeys[0], nullptr, 0, 0, 7338, 7337, 1))
    return -10006;
  if (m_font) m_order->SetFont(m_font, FALSE);
  m_order->AddString("社員コード順");
  m_order->AddString("部門順");
  m_order->SetCurSel(static_cast<int>(m_lOrder));
  static short editKeys[] = {VK_TAB, VK_RETURN, VK_UP, VK_DOWN, VK_ESCAPE, VK_SHIFT, VK_F1, VK_F2, VK_F3, VK_F4,
                             VK_F5,  VK_F8,     VK_F9, VK_F11, VK_F12};
  for (int i = 0; i < 2; ++i) {
    m_msgEdit[i] = new (std::nothrow) CEditStr;
    if (!m_msgEdit[i]) return -10000;
    if (!m_msgEdit[i]->Init(this, this, static_cast<short>(kR025MsgEdit + i), m_font, 1434, 1435, editKeys,
                            sizeof editKeys / sizeof editKeys[0], 0, 0, 1, 1428, 0))
      return -10002;
    m_msgEdit[i]->LimitText(40);
    m_msgEdit[i]->SetText(m_szMsg[i]);
  }
  for (int i = 0; i < 8; ++i) {
    m_head[i] = new (std::nothrow) CStaticDisp(0, i == 0 ? m_bold : m_font, CRect(0, 0, 0, 0), i == 0 ? 2 : 1);
    if (!m_head[i]) return -10000;
    m_head[i]->SetBackColor(RGB(255, 255, 255));
    m_head[i]->SetLineColor(RGB(255, 255, 255));
  }
  m_info = new (std::nothrow) CInfoDisp(2, 2, m_font, 1, kR025Text, 1, kR025Back, 1, RGB(255, 255, 255));
  if (!m_info) return -10000;
  const char* taxLabels[2] = {"控除前税額:", "定額減税(&N)"};
  const char* kodomoLabels[2] = {"子ども・子育て支援金(&N)", "※健康保険料に含まれます"};
  for (int i = 0; i < 2; ++i) {
    m_taxLabel[i] = new (std::nothrow) CStatic;
    m_kodomoLabel[i] = new (std::nothrow) CStatic;
    if (!m_taxLabel[i] || !m_kodomoLabel[i]) return -10000;
    if (!m_taxLabel[i]->Create(taxLabels[i], WS_CHILD, CRect(0, 0, 0, 0), this) ||
        !m_kodomoLabel[i]->Create(kodomoLabels[i], WS_CHILD, CRect(0, 0, 0, 0), this))
      return -10006;
    if (m_font) {
      m_taxLabel[i]->SetFont(m_font, FALSE);
      m_kodomoLabel[i]->SetFont(m_font, FALSE);
    }
  }
  m_preTax = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), 2);
  m_taxEdit = new (std::nothrow) CEditNum;
  m_kodomoEdit = new (std::nothrow) CEditNum;
  if (!m_preTax || !m_taxEdit || !m_kodomoEdit) return -10000;
  m_preTax->SetBackColor(RGB(255, 255, 255));
  m_preTax->SetLineColor(RGB(255, 255, 255));
  static short amountKeys[] = {VK_TAB, VK_RETURN, VK_UP, VK_DOWN, VK_ESCAPE, VK_SHIFT, VK_F1, VK_F2, VK_F3, VK_F4,
                               VK_F5,  VK_F8,     VK_F9, VK_F11, VK_F12};
  if (!m_taxEdit->Init(this, this, 706, m_font, 1444, 1445, amountKeys, sizeof amountKeys / sizeof amountKeys[0], 0, 1,
                       0, 1428, 0) ||
      !m_kodomoEdit->Init(this, this, 707, m_font, 1454, 1455, amountKeys, sizeof amountKeys / sizeof amountKeys[0], 0,
                          1, 0, 1428, 0))
    return -10002;
  m_taxEdit->LimitText(7);
  m_kodomoEdit->LimitText(5);
  RefreshAmounts();
  if (long r = CreateGrids()) return r;
  RefreshCombo();
  RefreshFuncBar();
  RefreshEnabling();
  Relayout();
  if (m_bListMode) m_pane[0]->SetFocus();
  else PostMessage(11021, 0, 0);
  return 0;
}

long ClR025Wnd::CreateGrids() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  for (int p = 0; p < kPanes; ++p) {
    m_pane[p] = new (std::nothrow) CInterMtrx2(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
    if (!m_pane[p]) return -10000;
    if (!m_pane[p]->Create(this, 0)) return -10002;
    m_pane[p]->SetOneFocus();
  }
  for (int b = 0; b < kBoxes; ++b) {
    m_box[b] = new (std::nothrow) CInterMtrx2(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
    if (!m_box[b]) return -10000;
    if (!m_box[b]->Create(this, 1)) return -10002;
    m_box[b]->SetOneFocus();
  }
  for (int p = 1; p < kPanes; ++p)
    if (long r = ledgerwnd::MakeCellEdit(this, m_pane[p], p, m_font, &m_cellEdit[p])) return r;
  {
    AFX_MANAGE_RESOURCES use(BonusModule());
    for (UINT bmp : kStatusPictures) m_pane[0]->InitBitMap(bmp);
  }
  SetupGrids();
  m_bGridsReady = 1;
  return 0;
}

void ClR025Wnd::SetupGrids() {
  static short codeFmt[3] = {2, 1, 1}, itemFmt[2] = {1, 2}, boxFmt[2] = {1, 2};
  static char t0[] = "社員ｺｰﾄﾞ", t1[] = "氏名　　      ", t2[] = "所属      ";
  static char* staffTitles[3] = {t0, t1, t2};
  m_pane[0]->Initial(m_lStaff > 0 ? m_lStaff : 1, 1, 0, codeFmt, 3, staffTitles, 0, 0, 0L, 0, 0, nullptr,
                     kR025PaneMsg[0][0], kR025PaneMsg[0][1], kR025PaneMsg[0][2], kR025PaneMsg[0][3],
                     kR025PaneMsg[0][4], kR025PaneMsg[0][5], kR025PaneMsg[0][6], 0, 0, 0);
  static char names[4][20] = {"", "勤怠項目     ", "支給項目     ", "控除項目     "};
  static char filler[] = "              ";
  for (int p = 1; p < kPanes; ++p) {
    static char* titles[4][2];
    titles[p][0] = names[p];
    titles[p][1] = filler;
    // The payment and deduction panes end in their totals line.
    const short totals = p == 2 || p == 3 ? 1 : 0;
    m_pane[p]->Initial(m_lVis[p], 1, 0, itemFmt, 2, titles[p], 0, 0, 0L, totals, 0, nullptr, kR025PaneMsg[p][0],
                       kR025PaneMsg[p][1], kR025PaneMsg[p][2], kR025PaneMsg[p][3], kR025PaneMsg[p][4],
                       kR025PaneMsg[p][5], kR025PaneMsg[p][6], 0, 0, 0);
  }
  // Boxes 1 and 3 carry their titles; the one-line boxes and the summary
  // are values only.
  static char b0[] = "その他", b2[] = "振込支給額", bv[] = "            ";
  static char* boxTitles[6][2] = {{b0, bv}, {bv, bv}, {b2, bv}, {bv, bv}, {bv, bv}, {bv, bv}};
  for (int b = 0; b < kBoxes; ++b) {
    SETINITIAL2 init{};
    init.lCount = kR025BoxLines[b];
    init.nRows = 1;
    init.row[0] = {2, boxFmt, boxTitles[b]};
    init.msg[0] = kR025BoxMsg[b];
    init.msg[3] = b == 5 ? 1707u : 0u;
    init.msg[6] = b == 5 ? 1712u : 0u;
    init.nCountFinal = 1;
    init.nTitleStyle = b == 0 || b == 2 ? 0 : 2;
    m_box[b]->Initial(&init);
  }
  for (int p = 0; p < kPanes; ++p)
    if (m_pane[p]->GetDataMax() > 0) m_pane[p]->SetCurSel(p == 0 ? m_lIndex : 0, 0);
}

// ---- layout and painting

void ClR025Wnd::Relayout() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_pane[1]) return;
  CRect c;
  GetClientRect(&c);
  const int W = m_cw, H = m_ch + 4, L = m_left;
  const int barH = m_top > 0 ? m_top : 40;
  m_pFuncBar->MoveWindow(0, 0, c.Width(), barH - 4);
  const int T = barH;
  const int R = c.right - ::GetSystemMetrics(SM_CXVSCROLL), B = c.bottom;
  const int r = 2 * W + (R - L - 6 * W) / 4;
  m_headH = 9 * H + H / 2 + 4;
  const int headBottom = T + m_headH;
  // The heading, left: department, the combo and its buttons (or the list
  // pane), code and honorific, the personal messages.
  m_label[0]->MoveWindow(L + W, T + 2 * H + 2, 5 * W, H - 4);
  m_label[1]->MoveWindow(L + W, T + 3 * H + 6, 5 * W, H - 4);
  m_head[2]->SetDispRect(CRect(L + 7 * W, T + 2 * H, L + 41 * W, T + 3 * H));
  m_combo->MoveWindow(L + 7 * W, T + 3 * H + 2, 34 * W, 12 * H);
  m_button[0]->MoveWindow(L + 42 * W, T + 3 * H + 2, 4 * W, H);
  m_button[1]->MoveWindow(L + 47 * W, T + 3 * H + 2, 4 * W, H);
  m_head[3]->SetDispRect(CRect(L + 7 * W, T + 4 * H + 6, L + 17 * W, T + 5 * H + 6));
  m_head[4]->SetDispRect(CRect(L + 18 * W, T + 4 * H + 6, L + 26 * W, T + 5 * H + 6));
  m_label[2]->MoveWindow(L + W, T + 6 * H, 16 * W, H - 4);
  m_msgEdit[0]->MoveWindow(L + 2 * W, T + 7 * H - 2, 42 * W, H - 2);
  m_msgEdit[1]->MoveWindow(L + 2 * W, T + 8 * H, 42 * W, H - 2);
  m_pane[0]->ReSize(static_cast<short>(std::max(1, c.right - (L + 3 * W / 2 + 52 * W))),
                    static_cast<short>(L + 3 * W / 2), static_cast<short>(T + 2 * H),
                    static_cast<short>(std::max(1, c.bottom - (T + 9 * H))));
  const bool list = m_bListMode != 0;
  m_pane[0]->ShowWindow(list ? SW_SHOW : SW_HIDE);
  for (CWnd* w : {static_cast<CWnd*>(m_combo), static_cast<CWnd*>(m_label[0]), static_cast<CWnd*>(m_label[1]),
                  static_cast<CWnd*>(m_button[0]), static_cast<CWnd*>(m_button[1]), static_cast<CWnd*>(m_label[2]),
                  static_cast<CWnd*>(m_msgEdit[0]), static_cast<CWnd*>(m_msgEdit[1])})
    w->ShowWindow(list ? SW_HIDE : SW_SHOW);
  // Centre: the statement title and the three company message lines.
  const int hr = R - W, mid = L + 54 * W;
  m_head[0]->SetDispRect(CRect(mid, T + H / 2, hr - 32 * W, T + 2 * H));
  for (int i = 0; i < 3; ++i)
    m_head[5 + i]->SetDispRect(CRect(mid, T + (3 + i) * H, hr - 32 * W, T + (4 + i) * H));
  // Under them the fixed tax reduction and the child-support levy.
  m_taxLabel[0]->MoveWindow(mid, T + 7 * H + 2, 11 * W, H - 4);
  m_preTax->SetDispRect(CRect(mid + 11 * W, T + 7 * H, mid + 22 * W, T + 8 * H - 2));
  m_taxLabel[1]->MoveWindow(mid + 23 * W, T + 7 * H + 2, 12 * W, H - 4);
  m_taxEdit->MoveWindow(mid + 36 * W, T + 7 * H, 10 * W, H - 2);
  m_kodomoLabel[0]->MoveWindow(mid, T + 8 * H + 4, 24 * W, H - 4);
  m_kodomoEdit->MoveWindow(mid + 24 * W, T + 8 * H + 2, 8 * W, H - 2);
  m_kodomoLabel[1]->MoveWindow(mid + 33 * W, T + 8 * H + 4, 24 * W, H - 4);
  // Right: the order, the pay date over its rule, the company, the mode,
  // the two buttons, the count and the check boxes.
  m_orderLabel->MoveWindow(hr - 30 * W, T + 4, 10 * W, H - 4);
  m_order->MoveWindow(hr - 19 * W, T + 2, 19 * W, 6 * H);
  m_label[3]->MoveWindow(hr - 30 * W, T + H + 4, 30 * W, H);
  m_head[1]->SetDispRect(CRect(hr - 30 * W, T + 2 * H + 6, hr, T + 3 * H + 6));
  m_modeText->MoveWindow(hr - 30 * W, T + 3 * H + 8, 30 * W, H - 4);
  m_button[2]->MoveWindow(hr - 29 * W, T + 4 * H + 8, 14 * W, H + 2);
  m_button[3]->MoveWindow(hr - 14 * W, T + 4 * H + 8, 14 * W, H + 2);
  m_label[4]->MoveWindow(hr - 30 * W, T + 6 * H + 4, 15 * W, H - 4);
  m_label[5]->MoveWindow(hr - 14 * W, T + 6 * H + 4, 14 * W, H - 4);
  m_check[0]->MoveWindow(hr - 30 * W, T + 7 * H + 8, 12 * W, H - 2);
  m_check[1]->MoveWindow(hr - 16 * W, T + 7 * H + 8, 16 * W, H - 2);
  // Panes 1-3 side by side, the right column holds the boxes and summary.
  const int bottom = B - 3 * H / 2;
  for (int p = 1; p < kPanes; ++p) {
    const int left = L + (p - 1) * r, right = R - (4 - p) * r;
    m_pane[p]->ReSize(static_cast<short>(std::max(0, c.right - right)), static_cast<short>(left),
                      static_cast<short>(headBottom), static_cast<short>(std::max(0, c.bottom - bottom)));
  }
  int y = headBottom;
  const int line = m_box[0]->GetHeight() > 0 ? m_box[0]->GetHeight() : H;
  const int heights[5] = {5 * line + 6, line + 6, 5 * line + 6, line + 6, line + 6};
  for (int b = 0; b < 5; ++b) {
    m_box[b]->ReSize(static_cast<short>(std::max(0, c.right - R)), static_cast<short>(L + 3 * r), static_cast<short>(y),
                     static_cast<short>(std::max(0, c.bottom - (y + heights[b] - 4))));
    y += heights[b];
  }
  // The summary shows whole rows only, at most its seven; what is left
  // over stays below it.
  const int sumRows = std::clamp((bottom - y - 2) / std::max(1, line), 0, 7);
  m_box[5]->ReSize(static_cast<short>(std::max(0, c.right - R)), static_cast<short>(L + 3 * r), static_cast<short>(y),
                   static_cast<short>(std::max(1, c.bottom - (y + sumRows * line + 2))));
  m_info->m_rcDisp = CRect(L, bottom + 2, R, B - 2);
  m_info->LeftMargin(0);
  m_info->RightMargin(0);
  OpenCellEdit();
  Invalidate();
}

void ClR025Wnd::Paint() {
  CPaintDC dc(this);
  RefreshEnabling();
  CRect c;
  GetClientRect(&c);
  const int T = m_top, H = m_ch + 4;
  CRect head(m_left, T, c.right - ::GetSystemMetrics(SM_CXVSCROLL), T + m_headH - 4);
  dc.FillSolidRect(&head, RGB(255, 255, 255));
  CPen frame(PS_SOLID, 1, RGB(183, 189, 193));
  CPen* old = dc.SelectObject(&frame);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(&head);
  dc.SelectObject(old);
  CFont* oldFont = m_font ? dc.SelectObject(m_font) : nullptr;
  for (int p = 1; p < kPanes; ++p)
    if (m_pane[p] && m_pane[p]->GetSafeHwnd()) m_pane[p]->ShowUpDown(&dc);
  PaintTotals(&dc);
  for (int b = 0; b < kBoxes; ++b)
    if (m_box[b] && m_box[b]->GetSafeHwnd()) m_box[b]->ShowUpDown(&dc);
  if (m_bListMode && m_pane[0]) m_pane[0]->ShowUpDown(&dc);
  // The heading fields; all blank without employees.
  const bool any = m_lStaff > 0;
  char code[16] = "", bumon[64] = "";
  if (any) {
    const StSHEDINFO s = m_proc->GetShed();
    std::snprintf(code, sizeof code, "(%06ld)", static_cast<long>(m_proc->GetShainID()));
    ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bumon);
  }
  const char* texts[8] = {any ? m_szPrint[3] : "", any ? m_proc->GetCompanyName() : "", bumon, code,
                          any ? m_szPrint[4] : "", any ? m_szPrint[0] : "", any ? m_szPrint[1] : "",
                          any ? m_szPrint[2] : ""};
  char title[64] = "";
  CConv conv;
  conv.KanjiCopy(title, texts[0], 56);
  texts[0] = title;
  for (int i = 0; i < 8; ++i) {
    if (!m_head[i]) continue;
    if (m_bListMode && (i >= 2 && i <= 4)) continue;
    m_head[i]->SetTextColor(kR025Text);
    m_head[i]->SetText(texts[i], &dc);
  }
  // The rule under the pay date and the separator under the heading.
  CPen rule(PS_SOLID, 1, kR025Text);
  old = dc.SelectObject(&rule);
  const int hr = c.right - ::GetSystemMetrics(SM_CXVSCROLL) - m_cw;
  dc.MoveTo(hr - 30 * m_cw, T + H / 2 + H + 1);
  dc.LineTo(hr, T + H / 2 + H + 1);
  dc.SelectObject(old);
  if (m_preTax && m_bReduction) {
    char pre[32] = "";
    ledgerwnd::Money(pre, sizeof pre, m_proc->GetBonusDeductionPreTaxKin().int64, 9);
    m_preTax->SetText(pre, &dc);
  }
  // Sunken frames round the personal-message edits.
  for (auto* e : m_msgEdit) {
    if (!e || !e->IsWindowVisible()) continue;
    CRect r;
    e->GetWindowRect(&r);
    ScreenToClient(&r);
    r.InflateRect(2, 2);
    dc.Draw3dRect(&r, RGB(132, 130, 132), RGB(240, 239, 240));
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, RGB(198, 195, 198), RGB(255, 255, 255));
  }
  if (m_info) {
    m_info->SetText(m_szInfo, &dc);
    m_info->Disp(&dc);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

// The totals lines under the payment and deduction panes: the header's
// totals, which the rows above them add up to; blank without employees.
void ClR025Wnd::PaintTotals(CDC* dc) {
  const bool any = m_lStaff > 0;
  const StBHEDINFO h = any ? m_proc->GetBhed() : StBHEDINFO{};
  const struct {
    int pane;
    const char* name;
    int64_t value;
  } lines[] = {{2, "支給合計", h.ShikyuKinTotal}, {3, "控除合計", h.KojoTotalKin}};
  for (const auto& t : lines) {
    if (!m_pane[t.pane] || !m_pane[t.pane]->GetSafeHwnd()) continue;
    char name[32], value[64] = "";
    std::snprintf(name, sizeof name, "%s", t.name);
    // Eleven digits fit the pane's fourteen places.
    if (any) ledgerwnd::Money(value, sizeof value, t.value, ledgerwnd::kTotalDigits);
    MTRX_DLINE left{0, 0, 0, 0, 1, name}, right{0, 0, 1, 1, 2, value};
    for (MTRX_DLINE* rec : {&left, &right})
      m_pane[t.pane]->ShowDLine(dc, reinterpret_cast<char*>(rec), RGB(199, 227, 244), kR025Text, 0xFFFFFF, 0x808080,
                                0xFFFFFF, 0, 1, 0, 0);
  }
}

void ClR025Wnd::PaintRow(int pane, long row) {
  if (!m_pane[pane]) return;
  char a[64] = "", b[64] = "", d[64] = "";
  char* texts[3] = {a, b, d};
  COLORREF colour = kR025Text;
  if (pane == 0) {
    UINT picture = 0;
    const std::vector<StR020STAFFIDX> staff = m_proc->GetStaffRows();
    if (staff.empty()) {
      std::snprintf(b, sizeof b, "登録なし");
    } else if (row >= 0 && row < static_cast<long>(staff.size())) {
      const StR020STAFFIDX& s = staff[static_cast<size_t>(row)];
      ledgerwnd::StaffRow(s, a, sizeof a, b, sizeof b, &colour);
      ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, d);
      picture = m_proc->StatusPicture(s);
    }
    m_pane[0]->ShowData(row, 0, texts, colour);
    if (picture) m_pane[0]->ShowBitMap(row, picture, 0, 0);
    return;
  }
  if (row < 0 || row >= m_lVis[pane]) return;
  const StR020ITEMCELL& cell = m_cells[pane][m_lMap[pane][row]];
  std::snprintf(a, sizeof a, "%s", m_szName[pane][row]);
  const bool blank = m_lStaff <= 0 || (m_lLock == 1 && !m_proc->ExistBhed()) ||
                     !ledgerwnd::ShowsValue(m_proc->GetShed().BasepayType);
  if (!blank) {
    if (pane == 1 && cell.TimeItem) {
      const int64_t v = cell.Amount.int64;
      std::snprintf(b, sizeof b, "%9ld:%02ld", static_cast<long>(v / 10000), static_cast<long>(v / 100 % 100));
    } else if (pane == 1) {
      CConv conv;
      conv.ConvCYtoStr(b, cell.Amount, 9, 2);
    } else {
      ledgerwnd::Money(b, sizeof b, cell.Amount.int64, 9);
    }
  }
  m_pane[pane]->ShowData(row, 0, texts, kR025Text);
}

void ClR025Wnd::PaintBox(int box, long row) {
  if (!m_box[box]) return;
  char a[64] = "", b[64] = "";
  char* texts[2] = {a, b};
  const char* name = BoxLine(box, row, m_proc->GetBhed(), m_proc->GetSumAt(m_proc->GetYearCount()), b, sizeof b);
  if (!name) return;
  std::snprintf(a, sizeof a, "%s", name);
  if (m_lStaff <= 0) b[0] = 0;
  m_box[box]->ShowData(row, 0, texts, kR025Text);
}

// Every amount of the boxes but the two fractions and the year-end amount
// adds up items of nine digits each (差引支給額 is the payments less the
// deductions, a transfer a part of it, a running total the year's
// bonuses), so all take the totals' eleven digits.
const char* ClR025Wnd::BoxLine(int box, long row, const StBHEDINFO& h, const StPAYSUMPAY& sum, char* value,
                               size_t size) {
  const char* name = "";
  int64_t v = 0;
  bool count = false;
  switch (box) {
    case 0: {
      static const char* const n[4] = {"前回端数", "今回端数", "年末調整額", "その他合計"};
      const int64_t vals[4] = {h.PrevHasuKin, h.CurrentHasuKin, h.NenchoGaku, h.SonotaKinTotal};
      name = n[row & 3];
      v = vals[row & 3];
      break;
    }
    case 1: name = "差引支給額"; v = h.KojogoShikyuKin; break;
    case 2: {
      static const char* const n[4] = {"振込１", "振込２", "振込３", "振込合計"};
      const int64_t vals[4] = {h.FurikomiKin1, h.FurikomiKin2, h.FurikomiKin3, h.FurikomiTotalKin};
      name = n[row & 3];
      v = vals[row & 3];
      break;
    }
    case 3: name = "現金支給額"; v = h.PayGenkinKin; break;
    case 4: name = "現物支給額"; v = h.GenbutsuTotal; break;
    default: {
      if (row < 0 || row > 6) return nullptr;
      name = kR025Summary[row];
      const int64_t vals[7] = {h.FuyoCount, h.TaxTaishou, h.RoudouhokenTaishouTotal, h.JitsuShikyuKin,
                               sum.cyTaxation.int64, sum.cyShaho.int64, sum.cyIncomeTax.int64};
      v = vals[row];
      count = row == 0;
      break;
    }
  }
  if (count) {
    CY cy{};
    cy.int64 = v * 10000;
    CConv().ConvCYtoStr(value, cy, 9, 0);
  } else {
    ledgerwnd::Money(value, size, v, box == 0 && (row & 3) < 3 ? 9 : ledgerwnd::kTotalDigits);
  }
  return name;
}

void ClR025Wnd::RefreshInfo() {
  char text[512] = "";
  const long n = m_lIndex;
  if (m_lStaff > 0 && m_nFocus != 54) {
    const char* pay = m_proc->GetBasepayTypeText(n);
    if (m_nFocus >= 1 && m_nFocus <= 3 && m_pane[m_nFocus] && m_lVis[m_nFocus] > 0) {
      const StR020ITEMCELL& cell = RowCell(m_nFocus, m_pane[m_nFocus]->GetCurSel());
      StITEMJOININFO item{};
      char code[10] = {};
      std::snprintf(code, sizeof code, "%s", cell.Code);
      if (!std::strncmp(code, "23001", 5)) code[5] = 0;
      if (m_nFocus == 1) {
        m_proc->FindKintaiItem(code, &item);
        std::snprintf(text, sizeof text, "%s／%s／%s", pay, ClR025Proc::GetKintaiSysFreeText(item),
                      m_proc->GetKintaiKindText(item));
      } else if (m_nFocus == 2) {
        m_proc->FindShikyuItem(code, &item);
        std::snprintf(text, sizeof text, "%s／%s／%s", pay, ClR025Proc::GetShikyuSysFreeText(item),
                      ClR025Proc::GetShikyuKindText(item));
        if (item.ItemKind != 3) {
          const size_t len = std::strlen(text);
          std::snprintf(text + len, sizeof text - len, "／%s／%s／%s／%s", ClR025Proc::GetShikyuTaxationText(item),
                        ClR025Proc::GetShikyuRohoText(item), ClR025Proc::GetShikyuHyojunText(item),
                        ClR025Proc::GetShikyuGenbutsuText(item));
        }
      } else {
        m_proc->FindKojoItem(code, &item);
        std::snprintf(text, sizeof text, "%s／%s／%s", pay, ClR025Proc::GetKojoSysFreeText(item),
                      ClR025Proc::GetKojoKindText(item));
        if (item.ItemKind != 3) {
          const size_t len = std::strlen(text);
          std::snprintf(text + len, sizeof text - len, "／%s", ClR025Proc::GetKojoShahoShokiboText(item));
        }
      }
    } else {
      CY base{};
      m_proc->GetBasebonusKin(&base);
      const char* zei = m_proc->GetZeihyoTypeText(n);
      std::snprintf(text, sizeof text, "%s／%s%s%s／%s", pay, zei, *zei ? "／" : "", m_proc->GetStatusText(n),
                    m_proc->GetBasebonusText(n, base));
    }
  }
  if (m_nFocus == 53 && m_bReduction) {
    CY remain{};
    ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
    if (ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(m_proc->GetShainID(), &remain) == 0) {
      char num[32] = "";
      ledgerwnd::Money(num, sizeof num, remain.int64, 9);
      const size_t len = std::strlen(text);
      std::snprintf(text + len, sizeof text - len, "／定額減税 残額 \\%s", num);
    }
  }
  if (std::strcmp(text, m_szInfo)) {
    std::snprintf(m_szInfo, sizeof m_szInfo, "%s", text);
    if (m_info && GetSafeHwnd()) InvalidateRect(&m_info->m_rcDisp, FALSE);
  }
}

void ClR025Wnd::RefreshCombo() {
  if (!m_combo) return;
  m_combo->ResetContent();
  const std::vector<StR020STAFFIDX> staff = m_proc->GetStaffRows();
  long widest = 0;
  for (long i = 0; i < static_cast<long>(staff.size()); ++i) {
    char name[40] = "", mark[16] = "", line[128];
    m_proc->GetRetireMark(i, name, sizeof name, mark, sizeof mark);
    const StR020STAFFIDX& s = staff[static_cast<size_t>(i)];
    const long state = s.Nencho == 1 ? 3 : 0;
    const COLORREF colour = ledgerwnd::Retired(s.ShugyoType) ? RGB(0, 0, 255) : s.Nencho == 1 ? RGB(255, 128, 0) : 0;
    std::snprintf(line, sizeof line, "%s\t%s\t%ld\t%ld\t%ld\t", name, mark, state, 1L, static_cast<long>(colour));
    m_combo->AddString(line);
    widest = std::max<long>(widest, static_cast<long>(std::strlen(name)));
  }
  m_combo->DispFormat(widest + 5, 8, std::max<long>(25, widest + 14));
  if (!staff.empty()) m_combo->SetCurSel(static_cast<int>(m_lIndex));
  m_lComboSel = m_lIndex;
  char count[32];
  std::snprintf(count, sizeof count, "%ld人", m_lStaff);
  if (m_label[5]) m_label[5]->SetWindowText(count);
}

// Function-bar captions, locks and the mode text for the current mode.
void ClR025Wnd::RefreshFuncBar() {
  if (!m_pFuncBar) return;
  const bool shift = m_bShiftShown != 0;
  const StSHEDINFO s = m_proc->GetShed();
  if (shift) {
    m_pFuncBar->SetCaption(10, m_lMode == 1 || m_lMode == 3 ? "雇用計算へ" : "雇用手入へ");
    m_pFuncBar->SetCaption(11, m_lMode == 1 || m_lMode == 2 ? "所得計算へ" : "所得手入へ");
    m_pFuncBar->SetKeyVisible(10, m_lMode != 0);
    m_pFuncBar->SetKeyVisible(11, m_lMode != 0);
    for (short k = 0; k < 10; ++k) m_pFuncBar->SetKeyVisible(k, 0);
    m_pFuncBar->SetKeyLock(10, m_lMode == 0 || s.KoyoType == 0 || s.KoyoTenyuryoku == 1);
    m_pFuncBar->SetKeyLock(11, m_lMode == 0 || s.IncomeTaxType == 1 || s.IncomeTaxTenyuryoku == 1);
  } else {
    for (short k = 0; k < 12; ++k) {
      m_pFuncBar->SetCaption(k, kR025Keys[k]);
      m_pFuncBar->SetKeyVisible(k, *kR025Keys[k] != 0);
    }
    m_pFuncBar->SetCaption(10, m_lMode == 0 ? "手入力へ" : "自動計算へ");
    m_pFuncBar->SetKeyLock(1, !m_proc->IsTotalReturns());
    m_pFuncBar->SetKeyLock(10, 0);
    m_pFuncBar->SetKeyLock(11, 0);
  }
  if (m_modeText) m_modeText->SetWindowText(ModeText(m_lMode));
}

void ClR025Wnd::RefreshEnabling() {
  if (!m_msgEdit[0]) return;
  const bool unlocked = m_lLock != 1 && m_lStaff > 0;
  for (auto* e : m_msgEdit) e->EnableWindow(unlocked);
  if (m_label[2]) m_label[2]->EnableWindow(unlocked);
  if (m_check[0]) {
    m_check[0]->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_check[0]->EnableWindow(!m_bNencho && m_lStaff > 0);
  }
  if (m_check[1]) {
    m_check[1]->SetCheck(m_bShowAll ? BST_CHECKED : BST_UNCHECKED);
    m_check[1]->EnableWindow(m_proc->IsRoundOpen() && m_lNotApplicable > 0);
    m_check[1]->ShowWindow(m_lNotApplicable > 0 ? SW_SHOW : SW_HIDE);
  }
  if (m_taxEdit) {
    const bool byHand = m_lMode == 1 || m_lMode == 2;
    m_taxLabel[0]->EnableWindow(unlocked);
    m_taxLabel[1]->EnableWindow(unlocked && byHand);
    m_taxEdit->EnableWindow(m_bReduction && unlocked && byHand);
    m_preTax->SetTextColor(unlocked ? kR025Text : RGB(124, 124, 124));
    const StSHEDINFO s = m_proc->GetShed();
    m_kodomoEdit->EnableWindow(m_bKodomo && unlocked && !R025OnLeave(m_proc->GetStatusCode(m_lIndex)) && !m_bNencho &&
                               s.KenpoType != 0 && (m_lMode != 0 || s.KenpoTenyuryoku == 1));
  }
  if (m_button[0]) {
    m_button[0]->EnableWindow(m_lStaff >= 2 && m_lIndex != 0);
    m_button[1]->EnableWindow(m_lStaff >= 2 && m_lIndex != m_lStaff - 1);
  }
}

// The two amount edits for the current employee: shown when the reduction
// applies or in the child-support term, bound to the window's copies.
void ClR025Wnd::RefreshAmounts() {
  if (!m_taxEdit) return;
  m_bReduction = m_lStaff > 0 && m_proc->CheckReduction() == 0;
  m_bKodomo = m_lStaff > 0 && m_proc->IsKodomoShienTerm();
  m_cyReduction = m_proc->GetBonusTaxReductionKin();
  m_cyKodomo = m_proc->GetKodomoShienKinShain();
  CY lo{}, hi{};
  hi.int64 = int64_t{999999} * 10000;
  m_taxEdit->SetText(&m_cyReduction, 0, lo, hi, 0, 0, 0);
  m_kodomoEdit->SetText(&m_cyKodomo, 0, lo, hi, 0, 0, 0);
  for (CWnd* w : {static_cast<CWnd*>(m_taxLabel[0]), static_cast<CWnd*>(m_taxLabel[1]), static_cast<CWnd*>(m_taxEdit)})
    w->ShowWindow(m_bReduction ? SW_SHOW : SW_HIDE);
  for (CWnd* w : {static_cast<CWnd*>(m_kodomoLabel[0]), static_cast<CWnd*>(m_kodomoLabel[1]),
                  static_cast<CWnd*>(m_kodomoEdit)})
    w->ShowWindow(m_bKodomo ? SW_SHOW : SW_HIDE);
}

// What the amount edits hold goes to the processor; true when it changed.
void ClR025Wnd::TakeAmounts() {
  if (!m_taxEdit) return;
  const CY oldReduction = m_proc->GetBonusTaxReductionKin(), oldKodomo = m_proc->GetKodomoShienKinShain();
  if (m_bReduction && (m_lMode == 1 || m_lMode == 2)) {
    m_taxEdit->GetData();
    if (long r = m_proc->TakeBonusTaxReductionKin(m_cyReduction)) ledgerwnd::Show(this, r);
  }
  const StSHEDINFO s = m_proc->GetShed();
  if (m_bKodomo && (m_lMode != 0 || s.KenpoTenyuryoku == 1)) {
    m_kodomoEdit->GetData();
    // Never above the health premium it is part of (the processor keeps it).
    m_proc->SetKodomoShienKinShain(m_cyKodomo);
  }
  if (m_proc->GetBonusTaxReductionKin().int64 != oldReduction.int64 ||
      m_proc->GetKodomoShienKinShain().int64 != oldKodomo.int64) {
    m_bChanged = 1;
    m_bEdited = 1;
  }
  m_cyReduction = m_proc->GetBonusTaxReductionKin();
  m_cyKodomo = m_proc->GetKodomoShienKinShain();
  CY lo{}, hi{};
  hi.int64 = int64_t{999999} * 10000;
  m_taxEdit->SetText(&m_cyReduction, 0, lo, hi, 0, 0, 0);
  m_kodomoEdit->SetText(&m_cyKodomo, 0, lo, hi, 0, 0, 0);
}

// The rows each pane shows: the breakdown rows of health insurance only
// when the company shows them, items not applicable in the group only with
// "全項目表示".
void ClR025Wnd::BuildVisibleRows() {
  const StCOMPINFO& comp = *m_proc->GetCompInfoPtr();
  m_lNotApplicable = 0;
  bool healthApplies = true;
  for (int p = 1; p < kPanes; ++p) {
    long n = 0;
    for (long i = 0; i < m_lCount[p] && n < kMaxRows; ++i) {
      const StR020ITEMCELL& cell = m_cells[p][i];
      char name[32] = "";
      CConv conv;
      bool show = true;
      const bool breakdown = p == 3 && (!std::strcmp(cell.Code, "230011") || !std::strcmp(cell.Code, "230012") ||
                                        !std::strcmp(cell.Code, "230013"));
      if (breakdown) {
        static const char* const names[3] = {"  基本保険料", "  特定保険料", "  調整保険料"};
        std::snprintf(name, sizeof name, "%s", names[cell.Code[5] - '1']);
        const bool shown = comp.SpecType != 0 && (cell.Code[5] != '3' || comp.BonusAdjustRateShain != 0);
        show = shown && (m_bShowAll || healthApplies);
      } else {
        conv.KanjiCopy(name, cell.Name, 13);
        StGITMINFO g{};
        if (m_proc->SearchGitmInfo(cell.Code, &g) == 0 && g.GroupItemFlag == 0) {
          std::strcat(name, "*");
          ++m_lNotApplicable;
          show = m_bShowAll != 0;
          if (!std::strcmp(cell.Code, "23001")) healthApplies = false;
        }
      }
      if (!show) continue;
      std::snprintf(m_szName[p][n], sizeof m_szName[p][n], "%s", name);
      m_lMap[p][n++] = i;
    }
    m_lVis[p] = n;
  }
}

long ClR025Wnd::CalcAndShow() {
  long changed = 0;
  long counts[4] = {};
  if (m_lStaff > 0) {
    // What the calculation alone makes of the stored figures is shown, not
    // a change of the clerk's: a look saves nothing.
    if (long r = m_proc->CalcShain(0, m_cells[1], m_cells[2], m_cells[3], counts, &changed)) return r;
    for (int p = 1; p < kPanes; ++p) m_lCount[p] = std::min<long>(counts[p], kMaxRows);
  } else {
    for (int p = 1; p < kPanes; ++p) m_lCount[p] = 0;
  }
  // The row's edit mask from the processor and the pay form, then the
  // window's own rule by row type, mode and master.
  const StSHEDINFO s = m_proc->GetShed();
  const long status = m_proc->GetStatusCode(m_lIndex);
  for (int p = 1; p < kPanes; ++p)
    for (long i = 0; i < m_lCount[p]; ++i)
      m_cells[p][i].Editable = m_lLock != 1 && ledgerwnd::EditsValue(m_cells[p][i].Editable, s.BasepayType) &&
                               CellEditable(m_cells[p][i].Code, m_lMode, s, status);
  BuildVisibleRows();
  return 0;
}

// ---- editing

// Stores what the panes hold into the processor and calculates.
long ClR025Wnd::Apply(int kind) {
  if (kind == 0 || kind == 3) {
    TakeAmounts();
    m_proc->SetKintaiData(m_cells[1]);
    m_proc->SetShikyuData(m_cells[2]);
    m_proc->SetKoujyoData(m_cells[3]);
  } else if (kind == 2) {
    m_proc->SetShikyuFromMaster();
    m_proc->SetKoujyoFromMaster();
    if (long r = m_proc->ResetPrevHasu()) {
      ledgerwnd::Show(this, r);
      return r;
    }
  }
  m_bChanged = 1;
  if (long r = CalcAndShow()) {
    ledgerwnd::Show(this, r);
    return r;
  }
  // The levy and the reduction the calculation just made, not the last ones.
  RefreshAmounts();
  if (kind != 3 && m_bGridsReady) {
    for (int p = 1; p < kPanes; ++p) {
      m_pane[p]->ExchangeDataCount(static_cast<unsigned long>(m_lVis[p]), 1);
      m_pane[p]->Invalidate(FALSE);
    }
    for (auto* b : m_box) b->Invalidate(FALSE);
    RefreshInfo();
    Invalidate(FALSE);
  }
  return 0;
}

// What the open cell edit holds goes to the cell it was opened on, of the
// employee it was opened for; the pane's current row may have moved since.
void ClR025Wnd::TakeEditValue() {
  const int p = m_nEditPane;
  if (p < 1 || p >= kPanes || !m_cellEdit[p]) return;
  m_cellEdit[p]->GetData();
  if (m_lEditShain != m_lIndex || m_lEditItem < 0 || m_lEditItem >= m_lCount[p]) return;
  StR020ITEMCELL& cell = m_cells[p][m_lEditItem];
  if (cell.Amount.int64 != m_cyEdit.int64) {
    cell.Amount = m_cyEdit;
    m_bEdited = 1;
  }
}

// The open cell edit's value applied when it changed one.
void ClR025Wnd::TakeOpenEdit() {
  TakeEditValue();
  if (m_bEdited) {
    m_bEdited = 0;
    Apply(0);
  }
}

void ClR025Wnd::CloseCellEdit(int kind) {
  if (m_nFocus == 53 || m_nFocus == 54) TakeAmounts();
  if (m_nEditPane || m_bEdited) {
    TakeEditValue();
    if (m_bEdited) {
      m_bEdited = 0;
      Apply(kind);
    }
  }
}

void ClR025Wnd::HideCellEdits() {
  for (int p = 1; p < kPanes; ++p)
    if (m_cellEdit[p] && m_cellEdit[p]->GetSafeHwnd()) m_cellEdit[p]->ShowWindow(SW_HIDE);
  m_nEditPane = 0;
  m_lEditItem = m_lEditShain = -1;
}

void ClR025Wnd::OpenCellEdit() {
  // A value typed into the edit open until now is not dropped by a click
  // elsewhere in the panes.
  TakeOpenEdit();
  HideCellEdits();
  const int p = m_nFocus;
  if (p < 1 || p >= kPanes || !m_pane[p] || !m_pane[p]->GetSafeHwnd()) return;
  const long row = m_pane[p]->GetCurSel();
  if (m_lStaff <= 0 || m_lVis[p] <= 0 || row < 0 || row >= m_lVis[p]) {
    m_pane[p]->SetFocus();
    return;
  }
  const StR020ITEMCELL& cell = m_cells[p][m_lMap[p][row]];
  CRect r;
  if (!cell.Editable || !m_pane[p]->GetRowLineRect(0, 1, &r)) {
    m_pane[p]->SetFocus();
    return;
  }
  ledgerwnd::OpenEdit(m_cellEdit[p], p, cell, &m_cyEdit);
  m_lEditItem = m_lMap[p][row];
  m_lEditShain = m_lIndex;
  m_cellEdit[p]->MoveWindow(&r, FALSE);
  m_cellEdit[p]->ShowWindow(SW_SHOW);
  m_cellEdit[p]->SetSel();
  m_cellEdit[p]->SetFocus();
  m_nEditPane = static_cast<short>(p);
}

bool ClR025Wnd::PaneTaken(int pane) const {
  if (pane == 0) return m_bListMode ? m_lStaff > 0 : m_lStaff > 0;
  return pane >= 1 && pane < kPanes && m_lVis[pane] > 0;
}

void ClR025Wnd::SetFocusArea() {
  if (m_nFocus == 0 || m_nFocus == 50) {
    HideCellEdits();
    if (m_bListMode) {
      m_nFocus = 0;
      m_pane[0]->SetFocus();
    } else {
      m_nFocus = 50;
      m_combo->SetFocus();
    }
  } else if (m_nFocus >= 1 && m_nFocus <= 3) {
    OpenCellEdit();
  } else if (m_nFocus == 51 || m_nFocus == 52) {
    m_msgEdit[m_nFocus - 51]->SetFocus();
  }
  RefreshInfo();
}

// From the focus area, up to three steps of `step` to a pane that is shown
// and has rows; rowChoice 0 first, 1 last, 2 current.
void ClR025Wnd::MovePane(int step, int rowChoice, bool wrap) {
  int from = m_nFocus == 50 ? 0 : m_nFocus;
  if (from > 3) return;
  for (int i = 0; i < 3; ++i) {
    from += step;
    if (from < 0 || from > 3) {
      if (!wrap) return;
      from = (from + 4) % 4;
    }
    if (!PaneTaken(from)) continue;
    TakeOpenEdit();
    HideCellEdits();
    m_nFocus = static_cast<short>(from == 0 && !m_bListMode ? 50 : from);
    if (from > 0) {
      const long rows = m_lVis[from];
      const long row = rowChoice == 0 ? 0 : rowChoice == 1 ? rows - 1 : std::clamp(m_pane[from]->GetCurSel(), 0L, rows - 1);
      m_pane[from]->SetCurSel(row, 0);
    }
    SetFocusArea();
    return;
  }
}

void ClR025Wnd::MoveRow(int pane, int step) {
  const long rows = pane == 0 ? m_lStaff : m_lVis[pane];
  const long cur = m_pane[pane]->GetCurSel();
  const long next = std::clamp(cur + step, 0L, std::max(0L, rows - 1));
  TakeOpenEdit();
  if (next != cur) m_pane[pane]->SetCurSel(next, pane == 0 ? 1 : 0);
  if (pane == 0) return;
  OpenCellEdit();
  RefreshInfo();
}

void ClR025Wnd::OnPaneKey(int pane, UINT key) {
  const long rows = pane == 0 ? m_lStaff : m_lVis[pane];
  const long cur = m_pane[pane] ? m_pane[pane]->GetCurSel() : 0;
  switch (key) {
    case VK_TAB:
      if (::GetKeyState(VK_SHIFT) < 0) return MovePane(-1, 2, true);
      [[fallthrough]];
    case VK_DOWN: return MoveRow(pane, 1);
    case VK_RETURN:
      if (cur >= rows - 1 || pane == 0) return MovePane(1, 0, true);
      return MoveRow(pane, 1);
    case VK_UP: return MoveRow(pane, -1);
    case VK_LEFT: return MovePane(-1, 2, true);
    case VK_RIGHT: return MovePane(1, 2, true);
    case VK_PRIOR: m_pane[pane]->PagePrev(); if (pane) OpenCellEdit(); return;
    case VK_NEXT: m_pane[pane]->PageNext(); if (pane) OpenCellEdit(); return;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      return;
    default: break;
  }
  OnFunctionKey(key);
}

void ClR025Wnd::OnEditKey(int which, UINT key) {
  switch (key) {
    case VK_TAB:
      if (::GetKeyState(VK_SHIFT) < 0) {
        if (which == 1) {
          m_nFocus = 51;
          m_msgEdit[0]->SetFocus();
        } else {
          m_nFocus = m_bListMode ? 0 : 50;
          SetFocusArea();
        }
        return;
      }
      [[fallthrough]];
    case VK_RETURN:
    case VK_DOWN:
      if (which == 0) {
        m_nFocus = 52;
        m_msgEdit[1]->SetFocus();
        m_msgEdit[1]->SetSel();
      } else {
        m_nFocus = 0;
        MovePane(1, 0, false);
      }
      return;
    case VK_UP:
      if (which == 1) {
        m_nFocus = 51;
        m_msgEdit[0]->SetFocus();
        m_msgEdit[0]->SetSel();
      }
      return;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      return;
    default: break;
  }
  OnFunctionKey(key);
}

void ClR025Wnd::OnComboKey(LPARAM key) {
  if (key == 1) {
    m_combo->SetCurSel(static_cast<int>(m_lComboSel));
    return;
  }
  if (key == 0) {
    if (m_combo->GetCurSel() != m_lComboSel) ChangeShain(m_combo->GetCurSel());
    return MovePane(1, 0, false);
  }
  switch (key) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_DOWN: return MovePane(1, key == VK_TAB ? 0 : 2, false);
    case VK_LEFT:
    case VK_UP: return MovePane(-1, 2, true);
    default: break;
  }
  OnFunctionKey(key);
}

// ---- the employee cycle

void ClR025Wnd::SaveShain() {
  if (m_lStaff <= 0) return;
  if (m_lLock == 1 && m_proc->GetLock() == 1) return;
  if (!m_bChanged && m_proc->ExistBhed()) return;
  // A first showing is saved when it is left, unless its header pays and
  // deducts nothing and nothing was changed on it.
  if (!m_bChanged && bonusrule::HoldsNothing(m_proc->GetBhed())) return;
  m_bChanged = 0;
  const long r = m_proc->SaveShain(m_lLock, m_lMode);
  if (r != 0) {
    // Nothing was stored: the employee stays marked for the next save point.
    m_bChanged = 1;
    ledgerwnd::Show(this, r);
    return;
  }
  if (CWnd* f = GetMDIFrame()) f->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(ledgerwnd::kShownData.mask), 0);
  if (m_bListMode && m_pane[0]) m_pane[0]->UpdateDraw(m_lIndex);
}

void ClR025Wnd::ChangeShain(long index) {
  if (index < 0 || index >= m_lStaff) return;
  CloseCellEdit(0);
  SaveShain();
  if (m_bChanged) {
    // The save failed: the employee stays.
    if (m_combo) m_combo->SetCurSel(static_cast<int>(m_lIndex));
    return;
  }
  long changed = 0;
  if (long r = m_proc->SelectShain(index, &changed, 0)) {
    ledgerwnd::Show(this, r);
    if (m_combo) m_combo->SetCurSel(static_cast<int>(m_lIndex));
    return;
  }
  m_lIndex = index;
  // The edit open until now showed the employee left.
  HideCellEdits();
  // A header the load brought into line with the employee master (his
  // department, insurance kinds) is a change to save like any other.
  m_bChanged = LoadChanged(changed);
  m_bEdited = 0;
  m_proc->GetKojinMessage1(m_szMsg[0], 41);
  m_proc->GetKojinMessage2(m_szMsg[1], 41);
  if (m_msgEdit[0]) {
    m_msgEdit[0]->SetText(m_szMsg[0]);
    m_msgEdit[1]->SetText(m_szMsg[1]);
  }
  WarnLaterFraction(index);
  AfterShainChange();
}

// What a load changed is to be saved for a stored header; a header made
// because none is stored is saved by the rule of a first showing.
int ClR025Wnd::LoadChanged(long changed) const { return changed && m_proc->ExistBhed() ? 1 : 0; }

// "←" and "→": the employee before or after, then the keyboard to the first
// pane with rows as after a choice in the combo, so the keys reach the
// window again (the button clicked may be disabled at the list's end).
void ClR025Wnd::StepShain(long step) {
  const long was = m_lIndex;
  ChangeShain(m_lIndex + step);
  if (m_lIndex != was && m_combo) m_combo->SetCurSel(static_cast<int>(m_lIndex));
  m_nFocus = m_bListMode ? 0 : 50;
  MovePane(1, 2, true);
  if (m_nFocus == 0 || m_nFocus == 50) SetFocusArea();
}

// 17118 the first time a later salary with a fraction is found for the
// employee shown, when the employee's fractions matter.
void ClR025Wnd::WarnLaterFraction(long index) {
  const StSHEDINFO s = m_proc->GetShed();
  const StBHEDINFO h = m_proc->GetBhed();
  if (m_proc->CheckLaterPayHasu(index) && (s.PayHasuAdjustType != 0 || h.PrevHasuKin != 0 || h.CurrentHasuKin != 0))
    ledgerwnd::Show(this, 17118);
}

void ClR025Wnd::AfterShainChange() {
  m_lLock = m_proc->GetLock();
  m_lMode = m_proc->GetInputMode();
  m_bNencho = m_proc->GetNenchoKakutei() == 1;
  if (long r = CalcAndShow()) ledgerwnd::Show(this, r);
  RefreshAmounts();
  if (!m_bGridsReady) return;
  for (int p = 1; p < kPanes; ++p) {
    m_pane[p]->ExchangeDataCount(static_cast<unsigned long>(m_lVis[p]), 1);
    if (m_lVis[p] > 0) m_pane[p]->SetCurSel(0, 0, 1);
    m_pane[p]->Invalidate(FALSE);
  }
  if (m_pane[0] && m_lStaff > 0) m_pane[0]->SetCurSel(m_lIndex, 0);
  m_lComboSel = m_lIndex;
  if (m_combo) m_combo->SetCurSel(static_cast<int>(m_lIndex));
  for (auto* b : m_box) b->Invalidate(FALSE);
  RefreshFuncBar();
  RefreshEnabling();
  RefreshInfo();
  Invalidate(FALSE);
}

void ClR025Wnd::ToggleLock() {
  const long want = m_check[0]->GetCheck() == BST_CHECKED ? 1 : 0;
  if (want == m_lLock) return;
  if (!want && m_bNencho) {
    m_check[0]->SetCheck(BST_CHECKED);
    return;
  }
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (want) {
    CloseCellEdit(0);
  } else {
    long newer = 0;
    if (long r = m_proc->GetLaterBonusCount(&newer); r < 0) {
      ledgerwnd::Show(this, r);
      m_check[0]->SetCheck(BST_CHECKED);
      return;
    }
    if (newer > 1) {
      ledgerwnd::Show(this, 17122);
      m_check[0]->SetCheck(BST_CHECKED);
      return;
    }
    if (msg->DispNmlMsg(this, 17115, "") != IDYES) {
      m_check[0]->SetCheck(BST_CHECKED);
      return;
    }
    long later = 0;
    m_proc->Access().GetBonusFutureCount(m_proc->GetYearCount(), &later);
    if (later > 0) {
      if (msg->DispNmlMsg(this, 17116, "") != IDYES) {
        m_check[0]->SetCheck(BST_CHECKED);
        return;
      }
      // A failed delete keeps the lock: nothing of later rounds was lost.
      if (long r = m_proc->DeleteFutureData(m_proc->GetShainID()); r != 0) {
        ledgerwnd::Show(this, r);
        m_check[0]->SetCheck(BST_CHECKED);
        return;
      }
      m_proc->CheckFutureData();
      // Later rounds' reductions are cleared only once their data are gone.
      ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
      mgr->SetCalcInfo(1);
      if (mgr->CheckWithinPeriod(m_proc->GetShainID(), 1) == 0)
        if (long r = m_proc->ClearFixedTaxReductionAfter(m_proc->GetShainID()); r < 0) ledgerwnd::Show(this, r);
    }
  }
  m_lLock = want;
  m_bChanged = 1;
  SaveShain();
  if (!want) {
    long changed = 0;
    if (long r = m_proc->SelectShain(m_lIndex, &changed, 0)) ledgerwnd::Show(this, r);
    m_lLock = 0;
    m_lMode = m_proc->GetInputMode();
  }
  if (long r = CalcAndShow()) ledgerwnd::Show(this, r);
  AfterShainChange();
  m_lLock = want;
  RefreshEnabling();
  SetFocusArea();
}

void ClR025Wnd::ToggleShowAll() {
  const int want = m_check[1]->GetCheck() == BST_CHECKED;
  if (want == m_bShowAll) return;
  const int pane = m_nFocus >= 1 && m_nFocus <= 3 ? m_nFocus : 0;
  const long oldItem = pane && m_lVis[pane] > 0 ? m_lMap[pane][m_pane[pane]->GetCurSel()] : 0;
  CloseCellEdit(0);
  m_bShowAll = want;
  if (long r = CalcAndShow()) {
    ledgerwnd::Show(this, r);
    PostMessage(WM_CLOSE);
    return;
  }
  SaveShain();
  for (int p = 1; p < kPanes; ++p) m_pane[p]->ExchangeDataCount(static_cast<unsigned long>(m_lVis[p]), 1);
  if (pane && m_lVis[pane] > 0) {
    long row = m_lVis[pane] - 1;
    for (long i = 0; i < m_lVis[pane]; ++i)
      if (m_lMap[pane][i] >= oldItem) {
        row = i;
        break;
      }
    m_pane[pane]->SetCurSel(row, 0);
  } else if (pane) {
    m_nFocus = m_bListMode ? 0 : 50;
  }
  Relayout();
  SetFocusArea();
}

void ClR025Wnd::ToggleListMode() {
  CloseCellEdit(0);
  const int want = !m_bListMode;
  if (long r = m_proc->SetListMode(want)) {
    ledgerwnd::Show(this, r);
    return;
  }
  m_bListMode = want;
  if (CWnd* f = GetMDIFrame()) {
    static const uint32_t masks[4] = {0, 1, 0, 0};
    f->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  }
  m_button[2]->SetWindowText(m_bListMode ? "個人へ(&G)" : "一覧へ(&G)");
  m_label[0]->EnableWindow(!m_bListMode);
  m_label[1]->EnableWindow(!m_bListMode);
  if (m_lStaff > 0) m_pane[0]->SetCurSel(m_lIndex, 0);
  m_nFocus = m_bListMode ? 0 : 50;
  Relayout();
  SetFocusArea();
}

void ClR025Wnd::ChangeOrder() {
  const long order = m_order->GetCurSel();
  if (order < 0 || order == m_lOrder) return;
  CloseCellEdit(0);
  SaveShain();
  m_lOrder = order;
  m_proc->SetSortType(order);
  if (long r = m_proc->SortStaffIdx(order)) {
    ledgerwnd::Show(this, r);
    return;
  }
  Reload();
}

// After a change of order or of the master data: the first employee again.
void ClR025Wnd::Reload() {
  CloseCellEdit(0);
  SaveShain();
  long changed = 0;
  m_lIndex = 0;
  m_lStaff = m_proc->GetStaffCount();
  if (m_lStaff > 0) {
    if (long r = m_proc->SelectShain(0, &changed, 0)) {
      ledgerwnd::Show(this, r);
      PostMessage(WM_CLOSE);
      return;
    }
  }
  m_bChanged = LoadChanged(changed);
  m_proc->GetKojinMessage1(m_szMsg[0], 41);
  m_proc->GetKojinMessage2(m_szMsg[1], 41);
  m_msgEdit[0]->SetText(m_szMsg[0]);
  m_msgEdit[1]->SetText(m_szMsg[1]);
  m_lLock = m_proc->GetLock();
  m_lMode = m_proc->GetInputMode();
  if (long r = CalcAndShow()) {
    ledgerwnd::Show(this, r);
    PostMessage(WM_CLOSE);
    return;
  }
  m_nFocus = m_bListMode ? 0 : 50;
  SetupGrids();
  RefreshCombo();
  AfterShainChange();
  Relayout();
  SetFocusArea();
}

void ClR025Wnd::CompanyMessage() {
  char* texts[3] = {m_szPrint[0], m_szPrint[1], m_szPrint[2]};
  ClR025MsgD dlg(this, texts, m_proc);
  const long r = static_cast<long>(dlg.DoModal());
  if (r == IDOK) {
    WritePrintSettings();
    Invalidate(FALSE);
  } else if (r < 0) {
    ledgerwnd::Show(this, r);
  }
  SetFocusArea();
}

// ---- commands

void ClR025Wnd::LogShain(long event, long kind, const char* a, const char* b) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetShainID());
  log->SetArray(m_proc->GetShainName());
  if (a) log->SetArray(a);
  if (b) log->SetArray(b);
  log->InsertLogData(kR025Code, event, kind, 0, 0);
}

void ClR025Wnd::OnFunctionKey(UINT key) {
  if (const int command = ledgerwnd::KeyCommand(key, m_bShiftShown); command >= 0) RunKey(command);
}

void ClR025Wnd::RunKey(int key) {
  switch (key) {
    case 0: ClHelpMgr::DispTopic("Corvel.chm", "R/R020win.htm"); return;
    case 1: PostMessage(WM_COMMAND, kR025CmdPremium, 0); return;
    case 2: PostMessage(WM_COMMAND, kR025CmdFraction, 0); return;
    case 3: PostMessage(WM_COMMAND, kR025CmdRecalc, 0); return;
    case 4: PostMessage(WM_COMMAND, kR025CmdSearch, 0); return;
    case 7: PostMessage(WM_COMMAND, kR025CmdPrint, 0); return;
    case 8: PostMessage(WM_COMMAND, kR025CmdText, 0); return;
    case 10: PostMessage(WM_COMMAND, kR025CmdManual, 0); return;
    case 11: PostMessage(WM_CLOSE); return;
    case 22: PostMessage(WM_COMMAND, kR025CmdKoyo, 0); return;
    case 23: PostMessage(WM_COMMAND, kR025CmdTax, 0); return;
    default: return;
  }
}

void ClR025Wnd::CmdPremium() {
  if (m_bNencho) return ledgerwnd::Show(this, 17119);
  if (m_lMode == 0) return ledgerwnd::Show(this, 17120);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17121);
  CloseCellEdit(0);
  SaveShain();
  m_proc->GetHknData(&m_hkn);
  const StSHEDINFO s = m_proc->GetShed();
  ClR020030HknD dlg(this, &m_hkn, s.ShugyoType & 0xFF, 1);
  const long r = static_cast<long>(dlg.DoModal());
  if (r == IDOK) {
    m_proc->SetHknData(&m_hkn);
    Apply(1);
    m_bChanged = 1;
    SaveShain();
    LogShain(17100, 3, "保険料入力  正常", nullptr);
  } else if (r != IDCANCEL) {
    ledgerwnd::Show(this, r);
  }
  SetFocusArea();
}

void ClR025Wnd::CmdFraction() {
  const StCOMPINFO& comp = *m_proc->GetCompInfoPtr();
  const StSHEDINFO s = m_proc->GetShed();
  if (comp.HasuAdjustType == 0) return ledgerwnd::Show(this, 17117);
  if (s.PayHasuAdjustType == 0) return ledgerwnd::Show(this, 17114);
  if (m_bNencho) return ledgerwnd::Show(this, 17113);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17112);
  CloseCellEdit(0);
  SaveShain();
  StR020HASUDATA data{};
  data.HasuAdjustType = comp.HasuAdjustType;
  data.PrevHasuKin = m_proc->GetPrevHasu();
  ClR020HasD dlg(this, &data);
  const long r = static_cast<long>(dlg.DoModal());
  if (r == IDOK) {
    m_proc->SetPrevHasu(data.PrevHasuKin);
    Apply(1);
    m_bChanged = 1;
    SaveShain();
    LogShain(17100, 3, "端数入力  正常", nullptr);
  } else if (r != IDCANCEL) {
    ledgerwnd::Show(this, r);
  }
  SetFocusArea();
}

void ClR025Wnd::CmdRecalc() {
  if (m_bNencho) return ledgerwnd::Show(this, 17107);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17100);
  if (m_lMode != 0) return ledgerwnd::Show(this, 17101);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 17108, "") != IDYES) return SetFocusArea();
  CloseCellEdit(0);
  SaveShain();
  if (Apply(2) == 0) LogShain(17100, 3, "再計算  正常", nullptr);
  SetFocusArea();
}

// F5: the employees chosen in dialog 4000 become the round's staff index.
void ClR025Wnd::CmdSearch() {
  CloseCellEdit(0);
  SaveShain();
  m_find.Value = m_proc->GetShed().BonusShikyuYN;
  char date[wp::kSqlDateTimeSize] = "";
  wp::FormatSqlDateTime(m_proc->GetShikyuYMD(), date);
  m_find.PayDate = date;
  ClR020FndD dlg(this, &m_find, static_cast<int>(m_lOrder));
  dlg.SetListVariant(m_proc->GetRoundStatus());
  dlg.SetYearCount(m_proc->GetYearCount());
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK) {
    if (r != IDCANCEL) ledgerwnd::Show(this, static_cast<long>(r));
    return SetFocusArea();
  }
  const std::vector<long> ids = ledgerwnd::ChosenIds(dlg);
  if (long e = m_proc->MakeStaffIdx(ids.data(), static_cast<long>(ids.size()))) ledgerwnd::Show(this, e);
  Reload();
  if (m_lStaff > 0 && IsWindow(m_hWnd)) WarnLaterFraction(0);
}

void ClR025Wnd::CmdManual() {
  if (m_bNencho) return ledgerwnd::Show(this, 17110);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17109);
  CloseCellEdit(0);
  SaveShain();
  if (m_lMode != 0) {
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17111, "") != IDYES) return SetFocusArea();
    m_lMode = 0;
  } else {
    m_lMode = ledgerwnd::ManualMode(m_proc->GetShed());
  }
  m_bChanged = 1;
  SaveShain();
  m_lMode = m_proc->GetInputMode();
  Apply(1);
  if (m_lMode) LogShain(17103, 4, m_lMode == 1 || m_lMode == 3 ? "手入" : "計算", m_lMode <= 2 ? "手入" : "計算");
  else LogShain(17102, 4, nullptr, nullptr);
  RefreshFuncBar();
  RefreshEnabling();
  SetFocusArea();
}

void ClR025Wnd::CmdSwap(bool koyo) {
  if (m_lMode == 0) return;
  if (m_bNencho) return ledgerwnd::Show(this, 17110);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17109);
  CloseCellEdit(0);
  SaveShain();
  m_lMode = ledgerwnd::SwapMode(m_lMode, koyo);
  m_bChanged = 1;
  SaveShain();
  m_lMode = m_proc->GetInputMode();
  Apply(1);
  LogShain(17103, 4, m_lMode == 1 || m_lMode == 3 ? "手入" : "計算", m_lMode <= 2 ? "手入" : "計算");
  RefreshFuncBar();
  SetFocusArea();
}

// F9: the round's bonus data as text through the text-output dialog.
void ClR025Wnd::CmdText() {
  CloseCellEdit(0);
  SaveShain();
  if (m_lStaff <= 0) return;
  const ledgerexport::Panes panes{m_cells[1], m_lCount[1], m_cells[2], m_lCount[2], m_cells[3], m_lCount[3]};
  const ledgerexport::Result r = ledgerexport::Run(this, *m_proc, panes, false, "R025WND", m_find.BumonID);
  if (r.code < 0) {
    ledgerwnd::Show(this, r.code);
  } else if (r.written) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(m_lStaff);
    log->SetArray(r.logName.GetString());
    log->InsertLogData(kR025Code, 10500, 5, 0, 0);
  }
  // The writer walked every employee.
  long changed = 0;
  m_proc->SelectShain(m_lIndex, &changed, 0);
  CalcAndShow();
  m_proc->GetKojinMessage1(m_szMsg[0], 41);
  m_proc->GetKojinMessage2(m_szMsg[1], 41);
  m_msgEdit[0]->SetText(m_szMsg[0]);
  m_msgEdit[1]->SetText(m_szMsg[1]);
  Invalidate(FALSE);
}

// ---- statements

// The settings and the two lists of the round's statements, every entry
// chosen; 0 or an error.
long ClR025Wnd::PreparePrint() {
  if (!m_prnState) m_prnState = new (std::nothrow) StPBPRNSTATE;
  if (!m_prnState) return -10000;
  StPBPRNSTATE& st = *m_prnState;
  StateFromSettings();
  if (st.hListA) GlobalFree(st.hListA);
  if (st.hListB) GlobalFree(st.hListB);
  st.hListA = st.hListB = nullptr, st.nCountA = st.nCountB = 0;
  m_prnFlag[0].clear();
  m_prnFlag[1].clear();
  st.pFlagA = st.pFlagB = nullptr;
  m_prnPages = 0;
  m_prnUserSel = 0;
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  if (long r = m_proc->GetPrintStaffIdx(&a, &na, &b, &nb)) return r;
  st.hListA = a, st.nCountA = static_cast<int32_t>(na);
  st.hListB = b, st.nCountB = static_cast<int32_t>(nb);
  m_prnFlag[0].assign(static_cast<size_t>(na) + 1, 1);
  m_prnFlag[1].assign(static_cast<size_t>(nb) + 1, 1);
  st.pFlagA = m_prnFlag[0].data();
  st.pFlagB = m_prnFlag[1].data();
  st.nHaniKind = 0;
  m_prnPages = st.nSikyugakuPrintYN ? nb : na;
  st.nSelCount = static_cast<int32_t>(m_prnPages);
  // The code range offered starts as the whole first list.
  if (a && na > 0) {
    const auto* staff = static_cast<const StR020STAFFIDX*>(GlobalLock(a));
    st.nHaniFrom = staff[0].ShainID, st.nHaniTo = staff[na - 1].ShainID;
    GlobalUnlock(a);
  }
  if (m_prnPages > 0) SetPageCount(m_prnPos);
  return 0;
}

// One PDF part per chosen employee of the list printed, a page each.
long ClR025Wnd::BuildPdfSplits() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->ClearPDFSList();
  if (!m_prnState) return 0;
  const StPBPRNSTATE& st = *m_prnState;
  const bool b = st.nSikyugakuPrintYN == 1;
  HGLOBAL list = b ? st.hListB : st.hListA;
  const long rows = b ? st.nCountB : st.nCountA;
  const BYTE* flags = b ? st.pFlagB : st.pFlagA;
  if (!list || !flags || rows <= 0) return 0;
  const auto* staff = static_cast<const StR020STAFFIDX*>(GlobalLock(list));
  long r = 0;
  for (long i = 0, n = 0; staff && i < rows && r >= 0; ++i) {
    if (!flags[i]) continue;
    CString code;
    code.Format("%06ld", static_cast<long>(staff[i].ShainID));
    char name[sizeof staff[i].Name + 1] = {};
    std::memcpy(name, staff[i].Name, sizeof staff[i].Name);
    ++n;
    r = prn->SetPDFSplitData(code, CString(name), static_cast<int>(n), static_cast<int>(n));
  }
  GlobalUnlock(list);
  return r < 0 ? r : 0;
}

// The page count for report position `pos` (1125): kept while the
// position stays; otherwise the settings of the position are read again
// and the detail dialog's choice counted, or every employee of the list
// printed when there is none.
void ClR025Wnd::SetPageCount(long pos) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  if (pos == m_prnPos || !m_prnState) {
    prn->SetMaxPage(m_prnPages);
    return;
  }
  m_prnPos = pos;
  m_lPrifKind = ClPrnMgr::GetPriftKubun(pos, kR025Code);
  ReadPrintSettings();
  StPBPRNSTATE& st = *m_prnState;
  const bool b = st.nSikyugakuPrintYN == 1;
  const long n = b ? st.nCountB : st.nCountA;
  BYTE* use = b ? st.pFlagB : st.pFlagA;
  BYTE* other = b ? st.pFlagA : st.pFlagB;
  if (m_prnUserSel) {
    m_prnPages = std::min(m_prnPages, n);
    long chosen = 0;
    for (long i = 0; use && i < n; ++i) chosen += use[i] != 0;
    // More pages than chosen employees would ask for pages nobody fills.
    if (chosen > 0 && m_prnPages >= chosen) {
      m_prnPages = chosen;
      prn->SetMaxPage(m_prnPages);
      return;
    }
    m_prnUserSel = 0;
  }
  m_prnPages = n;
  if (use) std::memset(use, 1, static_cast<size_t>(n));
  if (other) std::memset(other, 0, static_cast<size_t>(b ? st.nCountA : st.nCountB));
  st.nHaniKind = 0;
  st.nSelCount = static_cast<int32_t>(n);
  if (long r = BuildPdfSplits()) ledgerwnd::Show(this, r);
  prn->SetMaxPage(m_prnPages);
}

// The print dialog's detail button (1128): dialog 10152 on the statement
// settings and the choice of employees; 1 after a change, else 0.
LRESULT ClR025Wnd::PrintDetails(CWnd* parent) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  const long kind = m_lPrifKind;
  const long pos = ReadPrintPos();
  LRESULT result = 0;
  if (m_lPrifKind != kind) ReadPrintSettings();
  if (m_prnState) {
    ClPayBonusCmnPrnD dlg(parent, m_prnState, 0, kR025Code);
    dlg.m_lChohyoPos = pos;
    dlg.m_lGengo = m_proc->GetGengoHyoji();
    dlg.m_dDefPayDate = m_proc->GetShikyuYMD();
    const long r = static_cast<long>(dlg.DoModal());
    if (r == IDOK) {
      TakePrintState();
      Invalidate(FALSE);
      m_prnUserSel = m_prnState->nHaniKind != 0;
      m_prnPages = m_prnState->nSelCount;
      if (long e = BuildPdfSplits()) ledgerwnd::Show(this, e);
      else result = 1;
    } else if (r != IDCANCEL) {
      ledgerwnd::Show(this, r);
    }
  }
  std::snprintf(prn->m_szChohyoID, sizeof prn->m_szChohyoID, "%s", "R020");
  return result;
}

// F8: the statements through the print dialog (report "R020"); while no
// employee matches the settings the user may review them before the dialog
// opens again.
void ClR025Wnd::CmdPrint() {
  CloseCellEdit(0);
  SaveShain();
  if (long r = PreparePrint()) return ledgerwnd::Show(this, r);
  if (long r = BuildPdfSplits()) return ledgerwnd::Show(this, r);
  RunPrintDialog();
}

void ClR025Wnd::RunPrintDialog() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  int r = 0;
  for (;;) {
    std::snprintf(prn->m_szChohyoID, sizeof prn->m_szChohyoID, "%s", "R020");
    r = prn->DispPrnDlg(this, "R020", 1, nullptr);
    prn->m_szChohyoID[0] = 0;
    if (r != -10405 || m_prnPages != 0) break;
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17125, "") == IDYES)
      SendMessage(WM_PRNMGR_SHOUSAI, reinterpret_cast<WPARAM>(m_hWnd), 0);
  }
  if (r < 0) return ledgerwnd::Show(this, r);
  if (r >= 10 && r <= 13) {
    if (long e = m_proc->ReadMeisaiLayouts(r); e < 0) return ledgerwnd::Show(this, e);
  }
  if (long out = prn->StartOutput(r); out < 0) ledgerwnd::Show(this, out);
  SetFocusArea();
}

long ClR025Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  const long kind = m_lPrifKind;
  ReadPrintPos();
  if (m_lPrifKind != kind) {
    ReadPrintSettings();
    Invalidate(FALSE);
  }
  std::snprintf(prn->m_szChohyoID, sizeof prn->m_szChohyoID, "%s", "R020");
  m_lChohyoPos = static_cast<long>(wParam);
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) {
    f->bAutoPaper = 1, f->bCompanyName = 1, f->bPageNo = 0, f->nDateMode = 0;
  }
  // Every format option but those of the bits 0x1, 0x4, 0x400, 0x800.
  prn->SetShoshikiFlag(0xFFFFF3FAul);
  return 0;
}

long ClR025Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  SetPageCount(static_cast<long>(wParam));
  return 0;
}

long ClR025Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  if (m_prnState) m_proc->SetPrintPageData(static_cast<long>(wParam), static_cast<long>(lParam), m_prnState);
  return 0;
}

void ClR025Wnd::CmdMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  ledgerwnd::CommandMenu(menu, m_pFuncBar, m_lMode);
  m_bMenu = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_bMenu = 0;
  SetFocusArea();
}

// A composition pending in a message edit becomes its text before the
// window loses the keyboard.
void ClR025Wnd::CompleteIme() {
  for (CEditStr* e : m_msgEdit) CompleteImeInput(e);
}

void ClR025Wnd::CloseWindow() {
  CompleteIme();
  CloseCellEdit(3);
  SaveShain();
  WritePrintSettings();
  char order[16];
  std::snprintf(order, sizeof order, "%ld", m_lOrder);
  StDLGIINFO rec{};
  long found = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kR025Code, 3, &rec, &found) >= 0)
    ClGyomuMgr::Instance()->UpdateDlgit(kR025Code, 3, found, order, 1);
  NotifyClosing();
  ledgerwnd::Show(this, 17126);
  if (CWnd* main = AfxGetMainWnd()) {
    main->SendMessage(5031, 0, 0);
    main->PostMessage(WM_ACTIVATE, 1, 0);
  }
}

void ClR025Wnd::OnClose() {
  CloseWindow();
  CMDIChildWnd::OnClose();  // the frame was told in CloseWindow
}

BOOL ClR025Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  auto locked = [&](int key) { return KeyLocked(key); };
  switch (id) {
    case kR025Lock: if (HIWORD(wParam) == BN_CLICKED) ToggleLock(); return TRUE;
    case kR025ShowAll: if (HIWORD(wParam) == BN_CLICKED) ToggleShowAll(); return TRUE;
    case kR025CmdPremium: if (!locked(1)) CmdPremium(); return TRUE;
    case kR025CmdFraction: if (!locked(2)) CmdFraction(); return TRUE;
    case kR025CmdRecalc: if (!locked(3)) CmdRecalc(); return TRUE;
    case kR025CmdSearch: if (!locked(4)) CmdSearch(); return TRUE;
    case kR025CmdPrint: if (!locked(7)) CmdPrint(); return TRUE;
    case kR025CmdText: CmdText(); return TRUE;
    case kR025CmdManual: if (!locked(10)) CmdManual(); return TRUE;
    case kR025CmdKoyo: CmdSwap(true); return TRUE;
    case kR025CmdTax: CmdSwap(false); return TRUE;
    default: return ClScreenWnd::OnCommand(wParam, lParam);
  }
}

const char* ClR025Wnd::FocusItemCode() const {
  if (m_nFocus < 1 || m_nFocus > 3 || m_lVis[m_nFocus] <= 0) return "";
  return RowCell(m_nFocus, m_pane[m_nFocus]->GetCurSel()).Code;
}

// The window's Alt letters, case blind: true when the letter was one.
bool ClR025Wnd::Mnemonic(UINT letter) {
  switch (letter & ~0x20u) {
    case 'C':
      if (m_check[0]->IsWindowEnabled()) {
        m_check[0]->SetCheck(m_check[0]->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        ToggleLock();
      }
      return true;
    case 'B':
      if (m_check[1]->IsWindowEnabled() && m_check[1]->IsWindowVisible()) {
        m_check[1]->SetCheck(m_check[1]->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        ToggleShowAll();
      }
      return true;
    case 'E':
      if (m_msgEdit[0]->IsWindowEnabled()) {
        CloseCellEdit(0);
        HideCellEdits();
        m_nFocus = 51;
        m_msgEdit[0]->SetFocus();
      }
      return true;
    case 'G': ToggleListMode(); return true;
    case 'L': CompanyMessage(); return true;
    case 'N':
      if (m_taxEdit->IsWindowEnabled() && m_taxEdit->IsWindowVisible()) m_taxEdit->SetFocus();
      else if (m_kodomoEdit->IsWindowEnabled() && m_kodomoEdit->IsWindowVisible()) m_kodomoEdit->SetFocus();
      return true;
    case 'V':
      m_order->SetFocus();
      m_order->ShowDropDown(TRUE);
      return true;
    default: return false;
  }
}

BOOL ClR025Wnd::PreTranslateMessage(MSG* msg) {
  if (ledgerwnd::ShiftChange(msg, &m_bShiftShown)) RefreshFuncBar();
  // The buttons and check boxes hand no key on: a function key pressed on
  // one after a click is the window's (the panes, edits and combos pass
  // theirs on by their own notices).
  if (msg->message == WM_KEYDOWN && msg->wParam >= VK_F1 && msg->wParam <= VK_F12) {
    bool plain = false;
    for (CWnd* c : {static_cast<CWnd*>(m_button[0]), static_cast<CWnd*>(m_button[1]), static_cast<CWnd*>(m_button[2]),
                    static_cast<CWnd*>(m_button[3]), static_cast<CWnd*>(m_check[0]), static_cast<CWnd*>(m_check[1])})
      if (c && msg->hwnd == c->GetSafeHwnd()) plain = true;
    if (plain && RouteFunctionKey(msg)) return TRUE;
  }
  // A click on the open cell edit before anything is typed into it is a
  // click on the cell: its value stays selected, so what is typed replaces it.
  if (msg->message == WM_LBUTTONUP && m_nEditPane && m_cellEdit[m_nEditPane] &&
      msg->hwnd == m_cellEdit[m_nEditPane]->GetSafeHwnd() && !::SendMessage(msg->hwnd, EM_GETMODIFY, 0, 0))
    ::PostMessage(msg->hwnd, EM_SETSEL, 0, -1);
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_combo && msg->hwnd == m_combo->GetSafeHwnd() &&
      !m_combo->GetDroppedState()) {
    m_combo->ShowDropDown(TRUE);
    return TRUE;
  }
  return ClScreenWnd::PreTranslateMessage(msg);
}

LRESULT ClR025Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (ledgerwnd::DropsBroadcast(*this, message, wParam)) return 0;
  for (int p = 0; p < kPanes; ++p) {
    const UINT* m = kR025PaneMsg[p];
    if (message == m[0]) {
      PaintRow(p, static_cast<long>(lParam));
      return 0;
    }
    if (message == m[2]) {
      OnPaneKey(p, static_cast<UINT>(wParam));
      return 0;
    }
    if (message == m[3]) {
      if (p == 0) {
        if (m_bListMode && wParam == 0) ChangeShain(m_pane[0]->GetCurSel());
      } else if (wParam != 0) {
        OpenCellEdit();
        RefreshInfo();
      } else {
        OpenCellEdit();
        RefreshInfo();
      }
      return 0;
    }
    if (message == m[4]) {
      CmdMenu(reinterpret_cast<const POINT*>(lParam));
      return 0;
    }
    if (message == m[5] || message == m[6]) {
      if (p > 0 && m_lVis[p] <= 0) return 0;
      if (m_nFocus != p) TakeOpenEdit();
      m_nFocus = static_cast<short>(p == 0 && !m_bListMode ? 50 : p);
      if (p > 0 && m_nEditPane != p) OpenCellEdit();
      RefreshInfo();
      return 0;
    }
    if (message == m[1]) {
      // The grid reports Enter as its choice.
      OnPaneKey(p, VK_RETURN);
      return 0;
    }
  }
  for (int b = 0; b < kBoxes; ++b)
    if (message == kR025BoxMsg[b]) {
      PaintBox(b, static_cast<long>(lParam));
      return 0;
    }
  switch (message) {
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      Relayout();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = m_cw * 127 + 3 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CYBORDER);
      mm->ptMinTrackSize.y = (m_ch + 4) * 36;
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
      HWND w = reinterpret_cast<HWND>(lParam);
      HDC dc = reinterpret_cast<HDC>(wParam);
      const bool edit = (m_msgEdit[0] && w == m_msgEdit[0]->GetSafeHwnd()) ||
                        (m_msgEdit[1] && w == m_msgEdit[1]->GetSafeHwnd());
      const bool white = edit || (m_label[0] && w == m_label[0]->GetSafeHwnd()) ||
                         (m_label[1] && w == m_label[1]->GetSafeHwnd()) || (m_label[2] && w == m_label[2]->GetSafeHwnd());
      if (white && m_whiteBrush) {
        ::SetBkColor(dc, RGB(255, 255, 255));
        if (!edit) ::SetTextColor(dc, kR025Text);
        return reinterpret_cast<LRESULT>(m_whiteBrush->GetSafeHandle());
      }
      if (message != WM_CTLCOLOREDIT && m_backBrush) {
        ::SetBkColor(dc, kR025Back);
        ::SetTextColor(dc, kR025Text);
        return reinterpret_cast<LRESULT>(m_backBrush->GetSafeHandle());
      }
      break;
    }
    case 1424: OnPaneKey(m_nEditPane ? m_nEditPane : 1, static_cast<UINT>(wParam)); return 0;
    case 1425: m_bChanged = 1; m_bEdited = 1; return 0;
    case 1428: {
      CloseCellEdit(0);
      HideCellEdits();
      const HWND f = ::GetFocus();
      m_nFocus = m_taxEdit && f == m_taxEdit->GetSafeHwnd()        ? 53
                 : m_kodomoEdit && f == m_kodomoEdit->GetSafeHwnd() ? 54
                 : m_msgEdit[1] && f == m_msgEdit[1]->GetSafeHwnd() ? 52
                                                                    : 51;
      // The edit that takes the focus has its whole text selected.
      if (m_nFocus == 53) m_taxEdit->SetSel();
      else if (m_nFocus == 54) m_kodomoEdit->SetSel();
      else m_msgEdit[m_nFocus - 51]->SetSel();
      RefreshInfo();
      return 0;
    }
    case 1444:
    case 1454:
      if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_DOWN) {
        CloseCellEdit(0);
        m_nFocus = 0;
        MovePane(1, 0, false);
      } else if (wParam == VK_ESCAPE) {
        if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      } else {
        OnFunctionKey(static_cast<UINT>(wParam));
      }
      return 0;
    case 1445:
    case 1455:
      TakeAmounts();
      if (m_bEdited) {
        m_bEdited = 0;
        Apply(1);
        SaveShain();
      }
      return 0;
    case 1434: {
      const int which = m_msgEdit[1] && ::GetFocus() == m_msgEdit[1]->GetSafeHwnd() ? 1 : 0;
      OnEditKey(which, static_cast<UINT>(wParam));
      return 0;
    }
    case 1435: {
      CConv conv;
      for (int i = 0; i < 2; ++i) {
        CString t;
        m_msgEdit[i]->GetWindowText(t);
        conv.KanjiCopy(m_szMsg[i], t.GetString(), 80);
      }
      m_proc->SetKojinMessage1(m_szMsg[0]);
      m_proc->SetKojinMessage2(m_szMsg[1]);
      m_bChanged = 1;
      return 0;
    }
    case 1224: OnComboKey(lParam); return 0;
    case 1226: {
      // Closing the list reports the selection again: taken once.
      static bool busy = false;
      const long sel = m_combo->GetCurSel();
      if (busy || sel < 0 || sel == m_lComboSel) return 0;
      busy = true;
      if (m_combo->GetDroppedState()) m_combo->ShowDropDown(FALSE);
      m_nFocus = 50;
      ChangeShain(sel);
      m_combo->SetFocus();
      busy = false;
      return 0;
    }
    case 1227: m_combo->SetCurSel(static_cast<int>(m_lComboSel)); return 0;
    case 1228:
      CloseCellEdit(0);
      HideCellEdits();
      m_nFocus = 50;
      RefreshInfo();
      return 0;
    case 1225:
      if (lParam == 1) m_order->SetCurSel(static_cast<int>(m_lOrder));
      else if (lParam == 0) ChangeOrder();
      else if (lParam == VK_TAB || lParam == VK_RIGHT) MovePane(1, 0, false);
      else if (lParam == VK_LEFT || lParam == VK_UP) MovePane(-1, 2, true);
      else if (lParam >= VK_F1 && lParam <= VK_F12) RunKey(static_cast<int>(lParam - VK_F1));
      return 0;
    case 7337: ChangeOrder(); return 0;
    case 7338: m_order->SetCurSel(static_cast<int>(m_lOrder)); return 0;
    case 7339: return 0;
    case 1230:
      switch (wParam) {
        case kR025Prev:
        case kR025Next: StepShain(wParam == kR025Prev ? -1 : 1); break;
        case kR025List: ToggleListMode(); break;
        case kR025Msg: CompanyMessage(); break;
        default: break;
      }
      RefreshEnabling();
      return 0;
    case 1707: return 0;
    case 11021: m_nFocus = m_bListMode ? 0 : 50; [[fallthrough]];
    case 1712: SetFocusArea(); return 0;
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      SetFocusArea();
      return 0;
    case WM_KILLFOCUS: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_MDIACTIVATE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      const bool active = reinterpret_cast<HWND>(lParam) == m_hWnd;
      if (!active || m_bClosing) {
        CloseCellEdit(0);
        SaveShain();
      }
      return r;
    }
    case WM_NCACTIVATE:
      if (!wParam) {
        if (m_bShiftShown) {
          m_bShiftShown = 0;
          RefreshFuncBar();
        }
        CompleteIme();
        m_lForeground = 1;
        PostMessage(kR025Foreground, 1, 0);
      }
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_LBUTTONDOWN) CompleteIme();
      break;
    case kR025Foreground:
      if (m_lForeground > 0) {
        HWND fg = ::GetForegroundWindow();
        if (fg && ::GetWindowThreadProcessId(fg, nullptr) != ::WmCurrentThreadId()) {
          CloseCellEdit(0);
          SaveShain();
        }
      }
      m_lForeground = 0;
      return 0;
    case WM_MENUCHAR:
      if (m_bMenu || Mnemonic(LOWORD(wParam))) return MAKELRESULT(0, MNC_CLOSE);
      if (IsZoomed()) return 0;
      break;
    case 1924: message = WM_CLOSE; break;
    case WM_DESTROY: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenR025, ClR025Wnd)
