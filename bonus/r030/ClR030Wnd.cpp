// The list-form bonus entry window (see ClR030Wnd.h): opening, controls and
// layout, the grid of employees and items with its cell editor, the save
// on leaving a row, the lock and show-all switches, the calculation modes
// and the commands of the function keys.
#include "ClR030Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClR030Proc.h"
#include "frame/ScreenMaker.h"
#include "ImeInput.h"
#include "ClTitleBarEx.h"
#include "ClKankyoMgr.h"
#include "ClPayBonusCmnPrnD.h"
#include "StPBPRNSTATE.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "../common/BonusDlg.h"
#include "../common/BonusPrintState.h"
#include "../common/BonusEntryStart.h"
#include "../common/BonusRules.h"
#include "../common/LedgerWnd.h"
#include "common/BonusPremiumD.h"
#include "r030/ClR030DelD.h"
#include "r030/ClR030FndD.h"
#include "r030/ClR030HasD.h"
#include "r030/ClR030Text.h"
#include "../common/TextExportFlow.h"
#include "ClTblAcr.h"
#include "gdi/afxgdi.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"

namespace {

constexpr long kR030Code = 4030;
constexpr UINT kR030Lock = 10, kR030ShowAll = 11, kR030Edit = 700, kR030MsgEdit = 701,
               kR030TaxEdit = 703, kR030KodomoEdit = 704, kR030Order = 5, kR030Foreground = 7436;
// Row display, double click, key, selection, right click, click, focus.
constexpr UINT kR030Grid[7] = {1144, 1145, 1146, 1147, 1148, 1149, 1152};
constexpr UINT kR030CmdPremium = 7026, kR030CmdFraction = 7027, kR030CmdRecalc = 7028, kR030CmdSearch = 7029,
               kR030CmdPrint = 7032, kR030CmdText = 7033, kR030CmdManual = 7035, kR030CmdKoyo = 7434,
               kR030CmdTax = 7435;
const char* const kR030Keys[12] = {"ヘルプ", "保険料", "端数入力", "再計算", "検索", "", "", "印刷", "テキスト", "",
                                   "手入力へ", "終了"};

long R030WndYmd(DATE d) { return d ? wp::DateToYmd(d) : 0; }

bool R030WndRetired(long status) {
  switch (status & 0xFF) {
    case 8: case 16: case 64: case 66: case 96: case 98: case 128: case 130: case 144: case 146: return true;
    default: return false;
  }
}

// Work categories whose social insurance is waived (leave).
bool R030WndWaived(long status) {
  switch (status & 0xFF) {
    case 0x20: case 0x22: case 0x30: case 0x32: case 0x40: case 0x42: case 0x60: case 0x62: case 0x80: case 0x82:
    case 0x90: case 0x92:
      return true;
    default: return false;
  }
}

bool R030WndBreakdown(const char* code) {
  return !std::strcmp(code, "230011") || !std::strcmp(code, "230012") || !std::strcmp(code, "230013");
}

}  // namespace

ClR030Wnd::ClR030Wnd() : m_prn(std::make_unique<StPBPRNSTATE>()) {
  m_Masks = ledgerwnd::kShownData;
  // The menu's items are greyed by their keys alone.
  m_bAutoMenuEnable = FALSE;
}

ClR030Wnd::~ClR030Wnd() {
  if (m_grid) m_grid->TermBitMap();
  delete m_grid;
  delete m_edit;
  for (auto* e : m_msgEdit) delete e;
  for (auto* h : m_head) delete h;
  delete m_modeText;
  delete m_msgLabel;
  delete m_orderLabel;
  delete m_order;
  delete m_lockCheck;
  delete m_showAllCheck;
  for (auto* l : m_taxLabel) delete l;
  for (auto* l : m_kodomoLabel) delete l;
  delete m_preTax;
  delete m_taxEdit;
  delete m_kodomoEdit;
  delete m_title;
  delete m_proc;
}

void ClR030Wnd::PostNcDestroy() { delete this; }

const char* ClR030Wnd::ModeText(long mode) {
  static const char* const kText[5] = {"", "雇用:手入 所得:手入 ", "雇用:計算 所得:手入 ", "雇用:手入 所得:計算 ",
                                       "雇用:計算 所得:計算 "};
  return mode >= 0 && mode <= 4 ? kText[mode] : "";
}

int ClR030Wnd::CellEditable(const StR030CELL& cell, const StSHEDINFO& s, long mode, long lock, long payForm) {
  if (lock == 1 || (cell.EditMask & payForm) == 0 || cell.State == 0) return 0;
  const long status = s.ShugyoType;
  switch (cell.CalcKind) {
    case 2: return s.KoyoType != 0 && (mode == 1 || mode == 3) && s.KoyoTenyuryoku != 1;
    case 3: return s.IncomeTaxType != 1 && (mode == 1 || mode == 2) && s.IncomeTaxTenyuryoku != 1;
    case 6: return !R030WndWaived(status) && (s.KenpoTenyuryoku == 1 || (mode != 0 && s.KenpoType != 0));
    case 7: return !R030WndWaived(status) && (s.KoseiTenyuryoku == 1 || (mode != 0 && s.KoseiType != 0));
    case 8: return s.KikinTenyuryoku == 1 || (mode != 0 && s.KikinType != 0);
    case 12:
      return !R030WndWaived(status) && ((s.KaigoTenyuryoku == 1 && (s.KaigoType == 1 || s.KaigoType == 3)) ||
                                     (mode != 0 && s.KaigoType != 0 && s.KaigoType != 2));
    default: return 1;
  }
}

long ClR030Wnd::LockMask(long mode, const StSHEDINFO& s, BOOL totalReturns) {
  long mask = 0;
  if (!totalReturns) mask |= 1L << 1;
  if (mode == 0) mask |= (1L << 22) | (1L << 23);
  else if (s.KoyoType == 0) mask |= 1L << 22;
  else if (s.IncomeTaxType == 1) mask |= 1L << 23;
  if (s.KoyoTenyuryoku == 1) mask |= 1L << 22;
  if (s.IncomeTaxTenyuryoku == 1) mask |= 1L << 23;
  return mask;
}

// ---- opening

int ClR030Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  std::snprintf(m_szTitleText, sizeof m_szTitleText, "%s", title ? title : "");
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long r = Open();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (r != 1) {
    delete this;
    return 0;
  }
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)),
                                    ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(244)));
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

// The opening steps before the window exists; 1 to go on. A stop has shown
// its message; after the first read it also writes the log record 10200.
long ClR030Wnd::Open() {
  CWnd* main = AfxGetMainWnd();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto stop = [&](long code, bool log) {
    if (code) ledgerwnd::Show(main, code);
    if (log) ClLogMgr::Instance()->InsertLogData(kR030Code, 10200, 1, 0, 0);
    return 0L;
  };
  m_proc = new (std::nothrow) ClR030Proc();
  if (!m_proc) return stop(-10000, false);
  StDLGIINFO dlgi{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kR030Code, 3, &dlgi, &found); r < 0) return stop(r, true);
  m_lOrder = found && std::atol(dlgi.SaveData) == 1 ? 1 : 0;
  m_proc->SetSortType(m_lOrder);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_ch = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_left = static_cast<int>(look.leftMargin > 0 ? look.leftMargin : m_cw);
  m_top = static_cast<int>((look.fbHeight > 0 ? look.fbHeight : 40) + look.gapBelowBars);
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  const long round = m_proc->ReadBonusCount();
  if (round != 0 && round != -17206) return stop(round, false);
  if (round == 0) {
    const long checked = bonusstart::FirstRoundChecks(main, R030WndYmd(m_proc->GetShikyuYMD()), "賞与データ入力（一覧形式）");
    if (checked < 0) return stop(checked, true);
    if (checked != 0) return stop(0, checked == 2);
  }
  // Without employees, or without a registered round, the screens that
  // register them are offered.
  if (long init = m_proc->Init(); init != 0 || m_proc->GetShainCount() == 0) {
    long employees = 0;
    m_proc->CheckShainInfo(&employees);
    StBCNTINFO cnt{};
    if (init == 0 && employees > 0) {
      // Employees, none of them in this round: the empty list opens.
    } else if (employees == 0) {
      if (msg->DispNmlMsg(main, 17219, "") == IDYES && main) main->PostMessage(WM_COMMAND, 32816, 0);
    } else if (ClGyomuMgr::Instance()->GetBcntInfo(&cnt) >= 0 && cnt.CurrentBonusCount == 0) {
      if (msg->DispNmlMsg(main, 17220, "") == IDYES && main) main->PostMessage(WM_COMMAND, 32840, 0);
    } else {
      ledgerwnd::Show(main, init);
    }
    if (init != 0 || employees == 0) return 0;
  }
  m_lCount = m_proc->GetShainCount();
  const long payYmd = R030WndYmd(m_proc->GetShikyuYMD());
  bonusstart::SayOlderBonusRates(main, payYmd);
  if (payYmd / 100 > 201800)
    if (long r = m_proc->UpdateHaiguushaShogaisha(); r != 0) return stop(r, true);
  // A round whose previous round has no data is entered only when confirmed.
  {
    long has = 1;
    if (long r = m_proc->CheckPrevBonusData(&has); r < 0) return stop(r, false);
    if (!has) {
      CString date;
      CConvYmd conv;
      const long pay = R030WndYmd(m_proc->GetShikyuYMD());
      if (m_proc->GetGengoHyoji()) conv.ConvSeireki(date, pay, 3);
      else conv.ConvWareki(date, pay, 3);
      CString text = date.GetLength() > 8 ? date.Left(date.GetLength() - 8) : date;
      char n[16];
      std::snprintf(n, sizeof n, "%ld回", m_proc->GetYearCount() % 100);
      text += n;
      char name[41] = {};
      DATE payDate = 0;
      m_proc->GetBonusName(name, &payDate);
      if (msg->DispNmlMsg(main, 15124, nullptr, text.GetString(), name, date.GetString()) == IDNO) return stop(0, false);
    }
  }
  {
    StBCNTINFO cnt{};
    if (ClGyomuMgr::Instance()->GetBcntInfo(&cnt) < 0) return stop(0, false);
  }
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetYearCount() / 100);
  log->SetArray(m_proc->GetYearCount() % 100);
  log->InsertLogData(kR030Code, 10102, 1, 0, 0);
  {
    // The round's data of employees the grid will not show.
    ClR030DelD del(main, m_proc);
    const long r = static_cast<long>(del.DoModal());
    if (r == IDCANCEL) return stop(0, false);
    if (r == IDOK) {
      ledgerwnd::TellDeleted(main);
    } else if (r != 0) {
      return stop(r, false);
    }
  }
  {
    ClPrnMgr* prn = ClPrnMgr::Instance();
    prn->SetProgId("R030");
    m_lFormPos = prn->GetChohyoPos();
    prn->SetProgId("");
    if (LoadPrintSetting() < 0) return stop(0, true);
  }
  {
    long later = 0;
    if (m_proc->GetLaterBonusCount(&later) != 0 || later != 0) m_bShowAll = m_bForcedAll = 1;
  }
  if (long r = CalcColumnCount(); r < 0) return stop(r, false);
  long changed = 0;
  if (long r = m_lCount > 0 ? m_proc->SelectShain(0, &changed, 0) : 0; r != 0) {
    long older = 0;
    m_proc->CheckOldShoyoData(&older);
    StBCNTINFO cnt{};
    ClGyomuMgr::Instance()->GetBcntInfo(&cnt);
    if (m_proc->GetYearCount() >= cnt.CurrentBonusCount || older > 0) return stop(r, false);
    return stop(-17210, true);
  }
  m_bChanged = changed != 0, m_bTouched = 0;
  if (long r = CalcShain(); r != 0) return stop(r, false);
  if (m_lCount > 0) LaterPayNotice(main, 0);
  BuildColumns();
  // Before a January bonus the dependants are to be checked, once a year.
  {
    long nt11 = 0;
    if (long r = m_proc->GetNt11Count(payYmd / 10000, &nt11); r < 0) return stop(r, false);
    if (nt11 > 0) {
      StDLGIINFO seen{};
      long had = 0;
      if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(4020, 24004, &seen, &had); r < 0) return stop(r, false);
      if ((!had || std::atol(seen.SaveData) < payYmd / 10000) && payYmd / 100 % 100 == 1) {
        if (msg->DispNmlMsg(main, 17127, "") != IDYES) return stop(0, true);
        char year[16];
        std::snprintf(year, sizeof year, "%ld", payYmd / 10000);
        if (long r = ClGyomuMgr::Instance()->UpdateDlgit(4020, 24004, had, year, 1); r < 0) return stop(r, true);
      }
    }
  }
  TakeShain();
  return 1;
}

// The item columns from the processor's families; the undecorated and
// decorated titles. -17202 past the grid's 256 columns.
long ClR030Wnd::CalcColumnCount() {
  const long items = m_proc->GetKintaiFreeItemCount() + m_proc->GetShikyuFreeItemCount() +
                     m_proc->GetKoujyoFreeItemCount() + m_proc->GetLockFreeItemCount() +
                     m_proc->GetKintaiSysItemCount() + m_proc->GetShikyuSysItemCount() +
                     m_proc->GetKoujyoSysItemCount() + 18;
  if (items + 3 > kMaxColumns) return -17202;
  const long built = m_proc->BuildColumns();
  if (built < 0) return built;
  m_lItems = built;
  StGITMINFO g{};
  const bool kenpoShown = m_proc->FindGitmItem("23001", &g) != 0 || g.GroupItemFlag != 0;
  m_lHidden = 0;
  for (long i = 0; i < m_lItems; ++i) {
    char t[31];
    std::snprintf(t, sizeof t, "%s", m_proc->GetColumnTitle(i));
    std::snprintf(m_szRaw[i], sizeof m_szRaw[i], "%.15s", t);
    const char* code = m_proc->GetColumnTable()[i].Code;
    std::string d = m_szRaw[i];
    if (R030WndBreakdown(code)) {
      d = "(" + d + ")";
      if (!kenpoShown) d += "*";
    } else if (m_proc->FindGitmItem(code, &g) == 0 && g.GroupItemFlag == 0) {
      d += "*";
      ++m_lHidden;
    }
    while (d.size() < 13) d += ' ';
    std::snprintf(m_szTitle[i], sizeof m_szTitle[i], "%s", d.c_str());
  }
  return 0;
}

void ClR030Wnd::BuildColumns() {
  const StCOMPINFO& comp = *m_proc->GetCompInfoPtr();
  const bool parts = m_proc->CountKenpoTypeStaff() > 0 && comp.SpecType != 0;
  StGITMINFO g{};
  const bool kenpoShown = m_proc->FindGitmItem("23001", &g) != 0 || g.GroupItemFlag != 0;
  m_lVisItems = 0;
  for (long i = 0; i < m_lItems; ++i) {
    const char* code = m_proc->GetColumnTable()[i].Code;
    bool show;
    if (R030WndBreakdown(code)) {
      const bool available = parts && (std::strcmp(code, "230013") || comp.BonusAdjustRateShain != 0);
      show = available && (m_bShowAll || kenpoShown);
    } else {
      show = m_bShowAll || m_proc->FindGitmItem(code, &g) != 0 || g.GroupItemFlag != 0;
    }
    if (show) m_lVisMap[m_lVisItems++] = i;
  }
  if (m_lItem >= m_lVisItems) m_lItem = std::max(0L, m_lVisItems - 1);
}

// ---- controls

int ClR030Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  if (ClScreenWnd::OnCreate(cs) == -1) return -1;
  SetRedraw(FALSE);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (tm.tmAveCharWidth > 0) m_cw = static_cast<int>(tm.tmAveCharWidth);
    if (old) dc.SelectObject(old);
  }
  const long r = CreateCtrl();
  SetRedraw(TRUE);
  if (r) {
    ledgerwnd::Show(this, r);
    return -1;
  }
  ResizeCtrl();
  Invalidate();
  return 0;
}

long ClR030Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kR030Keys, CRect(0, 0, 768, 40), false)) return r;
  if (long r = CreateTitleBarEx()) return r;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_lockCheck = new (std::nothrow) CButton;
  m_showAllCheck = new (std::nothrow) CButton;
  m_modeText = new (std::nothrow) CStatic;
  m_msgLabel = new (std::nothrow) CStatic;
  if (!m_lockCheck || !m_showAllCheck || !m_modeText || !m_msgLabel) return -10000;
  if (!m_lockCheck->Create("ロック(&C)", child | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this, kR030Lock) ||
      !m_showAllCheck->Create("全項目表示(&B)", child | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this,
                              kR030ShowAll))
    return -10001;
  if (!m_modeText->Create("", child | SS_RIGHT, CRect(0, 0, 0, 0), this, 0xFFFF)) return -10006;
  if (!m_msgLabel->Create("個人ﾒｯｾｰｼﾞ(&E)", child, CRect(0, 0, 0, 0), this)) return -10001;
  for (CWnd* w : {static_cast<CWnd*>(m_lockCheck), static_cast<CWnd*>(m_showAllCheck),
                  static_cast<CWnd*>(m_modeText), static_cast<CWnd*>(m_msgLabel)})
    if (m_font) w->SetFont(m_font, FALSE);
  m_showAllCheck->SetCheck(m_bShowAll ? BST_CHECKED : BST_UNCHECKED);
  if (m_bForcedAll) m_showAllCheck->EnableWindow(FALSE);
  if (m_lHidden == 0) m_showAllCheck->ShowWindow(SW_HIDE);
  for (int i = 0; i < 6; ++i) {
    m_head[i] = new (std::nothrow) CStaticDisp(2, m_font, CRect(0, 0, 0, 0), i == 5 ? 2 : 1);
    if (!m_head[i]) return -10000;
  }
  // The display order.
  m_orderLabel = new (std::nothrow) CStatic;
  m_order = new (std::nothrow) CRetCombo;
  if (!m_orderLabel || !m_order) return -10000;
  if (!m_orderLabel->Create("表示順(&V)", child | SS_LEFTNOWORDWRAP, CRect(0, 0, 0, 0), this)) return -10006;
  static short orderKeys[] = {VK_F1, VK_F2,   VK_F3,  VK_F4,   VK_F5,  VK_F6, VK_F7,  VK_F8,  VK_F9,
                              VK_F10, VK_F11, VK_F12, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, VK_SHIFT};
  if (!m_order->Create(child | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), this, kR030Order, 1224, orderKeys,
                       sizeof orderKeys / sizeof orderKeys[0], nullptr, 1228, 0, 1227, 1226, 1))
    return -10006;
  if (m_font) m_orderLabel->SetFont(m_font, FALSE), m_order->SetFont(m_font, FALSE);
  m_order->AddString("社員コード順");
  m_order->AddString("部門順");
  m_order->SetCurSel(static_cast<int>(m_lOrder));
  static short msgKeys[] = {VK_RETURN, VK_TAB, VK_UP, VK_DOWN, VK_ESCAPE, VK_F1, VK_F2, VK_F3, VK_F4,
                            VK_F5,     VK_F7,  VK_F8, VK_F9,   VK_F11,    VK_F12};
  for (int i = 0; i < 2; ++i) {
    m_msgEdit[i] = new (std::nothrow) CEditStr;
    if (!m_msgEdit[i]) return -10000;
    if (!m_msgEdit[i]->Init(this, this, static_cast<short>(kR030MsgEdit + i), m_font, 1434, 1435, msgKeys, 15, 0, 0, 0,
                            0, 1))
      return -10001;
    m_msgEdit[i]->LimitText(40);
    m_msgEdit[i]->ShowWindow(SW_SHOW);
  }
  // The reduction and child-support amounts: whole yen 0 to 999,999.
  m_preTax = new (std::nothrow) CStaticDisp(2, m_font, CRect(0, 0, 0, 0), 2);
  m_taxEdit = new (std::nothrow) CEditNum;
  m_kodomoEdit = new (std::nothrow) CEditNum;
  if (!m_preTax || !m_taxEdit || !m_kodomoEdit) return -10000;
  if (!m_taxEdit->Init(this, this, static_cast<short>(kR030TaxEdit), m_font, 1444, 1445, msgKeys, 15, 0, 1, 0, 0, 1) ||
      !m_kodomoEdit->Init(this, this, static_cast<short>(kR030KodomoEdit), m_font, 1454, 1455, msgKeys, 15, 0, 1, 0, 0,
                          1))
    return -10002;
  m_taxEdit->LimitText(7);
  m_kodomoEdit->LimitText(5);
  static const char* const kTaxLabels[2] = {"控除前税額", "定額減税(&N)"};
  static const char* const kKodomoLabels[2] = {"子ども・子育て支援金(&N)", "※健康保険料に含まれます"};
  for (int i = 0; i < 2; ++i) {
    m_taxLabel[i] = new (std::nothrow) CStatic;
    m_kodomoLabel[i] = new (std::nothrow) CStatic;
    if (!m_taxLabel[i] || !m_kodomoLabel[i] ||
        !m_taxLabel[i]->Create(kTaxLabels[i], WS_CHILD, CRect(0, 0, 0, 0), this) ||
        !m_kodomoLabel[i]->Create(kKodomoLabels[i], WS_CHILD, CRect(0, 0, 0, 0), this))
      return -10000;
    if (m_font) m_taxLabel[i]->SetFont(m_font, FALSE), m_kodomoLabel[i]->SetFont(m_font, FALSE);
  }
  // The grid asks for each row; the editor lies over the current cell.
  m_grid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_edit = new (std::nothrow) CEditNum;
  if (!m_grid || !m_edit) return -10000;
  if (!m_grid->Create(this)) return -10002;
  if (long r = InitialMtrx()) return r;
  static short editKeys[] = {VK_UP, VK_DOWN, VK_RETURN, VK_TAB, VK_F1, VK_F2,  VK_F3,   VK_F4,   VK_F5,
                             VK_F8, VK_F9,   VK_F11,    VK_F12, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_ESCAPE};
  if (!m_edit->Init(this, m_grid, static_cast<short>(kR030Edit), m_font, 1424, 1425, editKeys, 18, 0, 1, 0, 0, 1))
    return -10002;
  m_edit->LimitText(11);
  {
    AFX_MANAGE_RESOURCES use(BonusModule());
    for (UINT bmp : kStatusPictures) m_grid->InitBitMap(bmp);
  }
  RefreshHeader();
  RefreshAmounts();
  SetFunctionBar();
  return 0;
}

long ClR030Wnd::InitialMtrx() {
  static char t0[] = "    ", t1[] = "社員コード", t2[] = "氏名　　      ";
  long n = 0;
  m_pTitles[n] = t0, m_nFormats[n++] = 2;
  m_pTitles[n] = t1, m_nFormats[n++] = 2;
  m_pTitles[n] = t2, m_nFormats[n++] = 1;
  for (long v = 0; v < m_lVisItems && n < kMaxColumns; ++v) m_pTitles[n] = m_szTitle[m_lVisMap[v]], m_nFormats[n++] = 2;
  m_bGridReady = 0;
  if (!m_grid->Initial(std::max(1L, m_lCount), 1, 0, m_nFormats, static_cast<short>(n), m_pTitles, 0L, 0L,
                       static_cast<long>(m_top + 3 * m_ch + 24), 0L, 0, 0, nullptr, kR030Grid[0], kR030Grid[1],
                       kR030Grid[2], kR030Grid[3], kR030Grid[4], kR030Grid[5], kR030Grid[6], 0, 0, 0))
    return -10002;
  m_grid->SetHScroll(3);
  m_bGridReady = 1;
  m_bSelecting = 1;
  if (m_lCount > 0) m_grid->SetCurSel(m_lCur, 0);
  m_bSelecting = 0;
  return 0;
}

void ClR030Wnd::ResizeCtrl() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_grid || !m_grid->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_pFuncBar->MoveWindow(0, 0, c.Width(), barH);
  int top = barH;
  if (m_title && m_title->GetSafeHwnd() && m_bShowTitle) {
    // From the left margin to just before the close key.
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9, true);
    int th = m_ch + 14;
    if (HWND first = ::GetWindow(m_title->GetSafeHwnd(), GW_CHILD)) {
      RECT cr;
      ::GetWindowRect(first, &cr);
      th = std::max(th, static_cast<int>(cr.bottom - cr.top) + 5);
    }
    const int left = look.leftMargin > 0 ? static_cast<int>(look.leftMargin) : m_left;
    m_title->MoveWindow(left, barH, std::max(0, right - left), th);
    top += th;
  }
  const int W = m_cw, H = m_ch, T = top + 6;
  // Up to the combo, so that "(V)" is not cut off.
  m_orderLabel->MoveWindow(4, T + 2, 10 * W - 5, H + 2);
  // The drop-down list holds five more lines.
  m_order->MoveWindow(10 * W, T - 3, 19 * W, H + 6 + 5 * H);
  m_head[4]->SetDispRect(CRect(30 * W, T, 41 * W, T + H + 4));
  m_head[5]->SetDispRect(CRect(42 * W, T, 53 * W, T + H + 4));
  // The two amount boxes share the rest of the first row.
  m_taxLabel[0]->MoveWindow(54 * W, T + 2, 11 * W, H + 2);
  m_preTax->SetDispRect(CRect(65 * W, T, 76 * W, T + H + 4));
  m_taxLabel[1]->MoveWindow(78 * W, T + 2, 12 * W, H + 2);
  m_taxEdit->MoveWindow(91 * W, T, 10 * W, H + 6);
  m_kodomoLabel[0]->MoveWindow(54 * W + 3, T - 11, 25 * W - 3, H + 2);
  m_kodomoLabel[1]->MoveWindow(54 * W + 3, T + 6, 25 * W - 3, H + 2);
  m_kodomoEdit->MoveWindow(79 * W, T, 21 * W, H + 6);
  const int t2 = T + H + 6;
  m_head[0]->SetDispRect(CRect(10, t2, 8 * W, t2 + H + 4));
  m_head[1]->SetDispRect(CRect(8 * W, t2, 39 * W, t2 + H + 4));
  m_head[2]->SetDispRect(CRect(40 * W, t2, 45 * W, t2 + H + 4));
  m_head[3]->SetDispRect(CRect(45 * W, t2, 76 * W, t2 + H + 4));
  const int t3 = T + 2 * H + 12, limit = c.Width() - 22 * W;
  m_msgLabel->MoveWindow(10, t3 + 2, 14 * W - 10, H + 2);
  m_msgEdit[0]->MoveWindow(14 * W, t3, std::max(W, std::min(45 * W, limit) - 14 * W), H + 6);
  m_msgEdit[1]->MoveWindow(45 * W, t3, std::max(W, std::min(76 * W, limit) - 45 * W), H + 6);
  const int right = c.Width() - W;
  m_lockCheck->MoveWindow(right - 19 * W, T, 19 * W, H + 4);
  m_showAllCheck->MoveWindow(right - 19 * W, T + H + 6, 19 * W, H + 4);
  m_modeText->MoveWindow(right - 20 * W, t3 + 2, 20 * W, H + 2);
  m_grid->MoveTop(static_cast<short>(t3 + H + 12), 0);
  m_grid->ReSize(0, static_cast<short>(m_left));
  SetEditPos(true);
  Invalidate();
}

void ClR030Wnd::RefreshHeader() {
  if (!m_head[0]) return;
  char code[16] = "", name[64] = "", dept[64] = "", count[16];
  long id = 0, pay = 0;
  if (m_lCount > 0 && m_proc->GetRowHeader(m_lCur, &id, name, &pay, dept) == 0) std::snprintf(code, sizeof code, "%06ld", id);
  std::snprintf(count, sizeof count, "%ld", m_lCount);
  const char* texts[6] = {code, name, "所属", dept, "対象社員数", count};
  CClientDC dc(this);
  for (int i = 0; i < 6; ++i) m_head[i]->SetText(texts[i], &dc);
  if (m_modeText) m_modeText->SetWindowText(ModeText(m_lMode));
}

void ClR030Wnd::Paint() {
  CPaintDC dc(this);
  if (m_grid && m_grid->GetSafeHwnd()) m_grid->ShowUpDown(&dc);
  for (CStaticDisp* h : m_head)
    if (h) h->Disp(&dc);
  if (m_preTax && m_bReduction && !m_bKodomo) m_preTax->Disp(&dc);
}

// The current employee's state into the controls.
void ClR030Wnd::TakeShain() {
  m_lLock = m_proc->GetShainLock(m_lCur);
  m_lMode = m_proc->GetTenyuryokuMode();
  m_bNencho = m_proc->GetCurNenchoMark() == 1;
  for (int i = 0; i < 2; ++i) std::snprintf(m_szMsg[i], sizeof m_szMsg[i], "%s", m_proc->GetBhedMessage(i));
  if (!m_lockCheck) return;
  m_lockCheck->SetCheck(m_lLock ? BST_CHECKED : BST_UNCHECKED);
  m_lockCheck->EnableWindow(m_bNencho ? FALSE : TRUE);
  for (int i = 0; i < 2; ++i) {
    m_msgEdit[i]->SetText(m_szMsg[i]);
    m_msgEdit[i]->EnableWindow(m_lLock ? FALSE : TRUE);
  }
  m_msgLabel->EnableWindow(m_lLock ? FALSE : TRUE);
  SetFunctionBar();
  RefreshHeader();
  RefreshAmounts();
}

void ClR030Wnd::SetFunctionBar() {
  if (!m_pFuncBar) return;
  const StSHEDINFO s = m_proc->GetCurShed();
  m_lLockMask = LockMask(m_lMode, s, m_proc->IsTotalReturns());
  m_pFuncBar->SetLockMask(m_lLockMask);
  m_pFuncBar->SetCaption(10, m_lMode == 0 ? "手入力へ" : "自動計算へ");
  m_pFuncBar->SetCaption(22, m_lMode == 0 ? "" : m_lMode == 1 || m_lMode == 3 ? "雇用計算へ" : "雇用手入へ");
  m_pFuncBar->SetCaption(23, m_lMode == 0 ? "" : m_lMode == 1 || m_lMode == 2 ? "所得計算へ" : "所得手入へ");
  m_pFuncBar->SetKeyVisible(22, m_lMode != 0);
  m_pFuncBar->SetKeyVisible(23, m_lMode != 0);
  if (m_modeText) m_modeText->SetWindowText(ModeText(m_lMode));
}

// ---- the grid

// An item holds nine digits; a summary column (its code from "-") adds up
// items, so it takes eleven, which its column of thirteen shows up to
// 9,999,999,999 where nine digits showed ********* past 999,999,999.
CString ClR030Wnd::CellText(const StR030CELL& cell) {
  CString s;
  if (cell.TimeForm == 1) CConvertTime::ConvertTime(s, cell.Value, 9, true, 0);
  else if (cell.Decimals == 0) CConv().ConvCYtoStr(s, cell.Value, static_cast<short>(cell.Code[0] == '-' ? 11 : 9), 0);
  else CConv().CommaStr(s, cell.Value, cell.Decimals);
  return s;
}

void ClR030Wnd::OnMtrxOutData(long row) {
  for (auto& t : m_szCell) t[0] = 0;
  char* texts[kMaxColumns];
  for (long i = 0; i < kMaxColumns; ++i) texts[i] = m_szCell[i];
  if (m_lCount <= 0) {
    std::snprintf(m_szCell[2], sizeof m_szCell[2], "%s", "登録なし");
    m_grid->ShowData(row, 0, texts, 0);
    return;
  }
  long id = 0, pay = 0;
  m_proc->GetRowHeader(row, &id, m_szCell[2], &pay, nullptr);
  std::snprintf(m_szCell[1], sizeof m_szCell[1], "%06ld", id);
  const long stored = m_proc->IsShainRead(row), lock = m_proc->GetShainLock(row), nencho = m_proc->GetShainNenchoMark(row);
  const StR030CELL* cells = m_proc->GetItemValues(row);
  if (!cells) {
    m_grid->ShowData(row, 0, texts, 0);
    ledgerwnd::Show(this, -17208);
    return;
  }
  if (!(!stored && (nencho == 1 || lock))) {
    for (long v = 0; v < m_lVisItems; ++v) {
      const StR030CELL& cell = cells[m_lVisMap[v]];
      if (cell.State == 0 || (cell.ShowMask & m_proc->GetShainBasepayType(row)) == 0) continue;
      std::snprintf(m_szCell[3 + v], 32, "%s", CellText(cell).GetString());
    }
  }
  const long status = m_proc->GetShainShugyoType(row);
  const unsigned long colour = R030WndRetired(status) ? 0xFF0000 : nencho == 1 ? 0x0080FF : 0;
  m_grid->ShowData(row, 0, texts, colour);
  const UINT bmp = nencho == 1 ? 3130 : stored ? (lock ? 406 : 405) : 0;
  if (bmp) m_grid->ShowBitMap(row, bmp, 0, 0);
}

void ClR030Wnd::ScrollIntoView() {
  if (!m_grid || m_lVisItems <= 0) return;
  const short m = m_grid->GetScrollMax(), b = m_grid->GetCurRow();
  if (m < 0 || b < 0) return;
  const long c = m_lItem + 3;
  for (long k = c - m - b + 1; c >= m + b && k > 0; --k) m_grid->HScroll(SB_LINERIGHT, 0, nullptr);
  for (long k = b - c; c < b && k > 0; --k) m_grid->HScroll(SB_LINELEFT, 0, nullptr);
}

void ClR030Wnd::SetEditPos(bool positionOnly) {
  if (!m_edit || !m_edit->GetSafeHwnd() || m_lCount <= 0 || m_lVisItems <= 0) return;
  CRect r;
  const short col = static_cast<short>(m_lItem + 3);
  if (!m_grid->GetRowLineRect(0, col, &r)) {
    m_edit->MoveWindow(-100, -100, 0, 0, FALSE);
    return;
  }
  StR030CELL* cells = m_proc->GetItemValues(m_lCur);
  const StR030CELL* cell = cells ? &cells[m_lVisMap[m_lItem]] : nullptr;
  if (!cell || !CellEditable(*cell, m_proc->GetCurShed(), m_lMode, m_lLock, m_proc->GetShainBasepayType(m_lCur))) {
    m_edit->ShowWindow(SW_HIDE);
    m_lEditItem = m_lEditRow = -1;
    m_rcEdit = r;
    m_grid->SetFocus();
    return;
  }
  m_edit->MoveWindow(&r, FALSE);
  if (!positionOnly || m_lEditItem != m_lItem || m_lEditRow != m_lCur) {
    m_lEditItem = m_lItem, m_lEditRow = m_lCur;
    m_editCell = *cell;
    m_cyEdit.int64 = m_editCell.Value.int64;  // packed cell: by value
    m_edit->SetText(&m_cyEdit, m_editCell.Decimals, m_editCell.Min, m_editCell.Max, m_editCell.TimeForm, 0, 0);
  }
  m_edit->SetSel();
  m_edit->ShowWindow(SW_SHOW);
  m_edit->EnableWindow(TRUE);
  m_edit->SetFocus();
}

bool ClR030Wnd::EndEdit() {
  if (!m_edit || m_lEditItem < 0) return true;
  m_edit->GetData();
  if (m_edit->Refused()) return false;
  const long item = m_lEditItem, row = m_lEditRow;
  if (m_cyEdit.int64 != m_editCell.Value.int64) {
    StR030CELL* cells = m_proc->GetItemValues(row);
    if (!cells) {
      ledgerwnd::Show(this, -17208);
    } else {
      m_editCell.Value = m_cyEdit;
      cells[m_lVisMap[item]] = m_editCell;
      MarkChanged(), m_bRecalc = 1;
    }
  }
  m_lEditItem = m_lEditRow = -1;
  m_edit->ShowWindow(SW_HIDE);
  m_edit->MoveWindow(-100, -100, 0, 0, FALSE);
  if (m_bRecalc) {
    m_bRecalc = 0;
    ReCalc(0);
  } else if (row >= 0) {
    m_grid->UpdateDraw(row);
  }
  return true;
}

// What the editor holds goes back to its cell (recalculated when it was
// changed); an editor only open over a cell is no change to recalculate
// and save.
void ClR030Wnd::CommitEdit(int type) {
  EndEdit();
  if (m_bAmountEdited) {
    m_bAmountEdited = 0;
    MarkChanged();
    ReCalc(type);
  }
}

// The amounts typed into the two boxes to the processor, as far as the
// mode lets them be entered: a reduction above what is left of the
// employee's reduction, or a negative levy, keeps the stored amount. True
// when an amount changed.
bool ClR030Wnd::ApplyAmounts() {
  if (!m_taxEdit || m_lCount <= 0) return false;
  const CY oldReduction = m_proc->GetBonusTaxReductionKin(), oldKodomo = m_proc->GetKodomoShienKinShain();
  if (m_bReduction && !m_bKodomo && (m_lMode == 1 || m_lMode == 2)) {
    m_taxEdit->GetData();
    if (long r = m_proc->TakeBonusTaxReductionKin(m_cyReduction)) ledgerwnd::Show(this, r);
  }
  if (m_bKodomo && (m_lMode != 0 || m_proc->GetCurShed().KenpoTenyuryoku == 1)) {
    m_kodomoEdit->GetData();
    if (m_cyKodomo.int64 >= 0) m_proc->SetKodomoShienKinShain(m_cyKodomo);
  }
  const bool changed = m_proc->GetBonusTaxReductionKin().int64 != oldReduction.int64 ||
                       m_proc->GetKodomoShienKinShain().int64 != oldKodomo.int64;
  if (changed) MarkChanged();
  RefreshAmounts();
  return changed;
}

// The boxes of the current employee: the reduction box while the
// employee's reduction applies to this bonus (asked of the employee on
// every change of employee), the child-support box from April 2026; the
// edits enabled as the mode, the lock and the master let them be entered.
void ClR030Wnd::RefreshAmounts() {
  if (!m_taxEdit || !m_taxEdit->GetSafeHwnd()) return;
  m_bKodomo = m_proc->IsKodomoShienTerm() ? 1 : 0;
  m_bReduction = m_lCount > 0 && m_proc->CheckReduction() == 0 ? 1 : 0;
  const bool reduction = m_bReduction && !m_bKodomo;
  m_cyReduction = m_proc->GetBonusTaxReductionKin();
  m_cyKodomo = m_proc->GetKodomoShienKinShain();
  CY lo{}, hi{};
  hi.int64 = int64_t{999999} * 10000;
  m_taxEdit->SetText(&m_cyReduction, 0, lo, hi, 0, 0, 0);
  m_kodomoEdit->SetText(&m_cyKodomo, 0, lo, hi, 0, 0, 0);
  for (CWnd* w : {static_cast<CWnd*>(m_taxLabel[0]), static_cast<CWnd*>(m_taxLabel[1]), static_cast<CWnd*>(m_taxEdit)})
    w->ShowWindow(reduction ? SW_SHOW : SW_HIDE);
  for (CWnd* w : {static_cast<CWnd*>(m_kodomoLabel[0]), static_cast<CWnd*>(m_kodomoLabel[1]),
                  static_cast<CWnd*>(m_kodomoEdit)})
    w->ShowWindow(m_bKodomo ? SW_SHOW : SW_HIDE);
  const bool unlocked = m_lLock == 0 && m_lCount > 0;
  const bool byHand = (m_lMode == 1 || m_lMode == 2) && unlocked;
  m_taxEdit->EnableWindow(reduction && byHand);
  m_taxLabel[1]->EnableWindow(reduction && byHand);
  m_taxLabel[0]->EnableWindow(reduction && unlocked);
  CString pre;
  CConv().ConvCYtoStr(pre, m_proc->GetBonusDeductionPreTaxKin(), 9, 0);
  CClientDC dc(this);
  m_preTax->SetTextColor(byHand ? RGB(0, 0, 0) : 0x7C7C7C);
  m_preTax->Enable(reduction ? 1 : 0);
  m_preTax->SetText(reduction ? pre.GetString() : "", &dc);
  const StSHEDINFO s = m_proc->GetCurShed();
  const bool support = m_bKodomo && unlocked && !R030WndWaived(s.ShugyoType) && !m_bNencho && s.KenpoType != 0 &&
                       (m_lMode != 0 || s.KenpoTenyuryoku == 1);
  for (CWnd* w : {static_cast<CWnd*>(m_kodomoLabel[0]), static_cast<CWnd*>(m_kodomoLabel[1]),
                  static_cast<CWnd*>(m_kodomoEdit)})
    w->EnableWindow(support);
}

// The amount field of the box shown, when one is.
CEditNum* ClR030Wnd::AmountField() const {
  if (m_bKodomo) return m_kodomoEdit;
  return m_bReduction ? m_taxEdit : nullptr;
}

// Keys in an amount edit: its amount is applied, recalculated and saved
// when it changed; Tab, Enter and Down go to message line 1, Up and
// Shift+Tab to the grid.
void ClR030Wnd::LeaveAmount(UINT key) {
  if (key == VK_ESCAPE) {
    if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
    return;
  }
  const bool moves = key == VK_TAB || key == VK_RETURN || key == VK_DOWN || key == VK_UP;
  if (m_bAmountEdited && (moves || (key >= VK_F1 && key <= VK_F12))) {
    m_bAmountEdited = 0;
    if (ApplyAmounts()) {
      ReCalc(0);
      MarkChanged();
      SaveShain();
    }
  }
  if (!moves) return OnFunctionKey(key);
  const bool back = key == VK_UP || (key == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000));
  if (!back && m_msgEdit[0]->IsWindowEnabled()) m_msgEdit[0]->SetFocus();
  else SetEditPos();
}

long ClR030Wnd::CalcShain() {
  if (m_lCount <= 0) return 0;
  long changed = m_bChanged;
  return m_proc->RecalcShain(-1, changed);
}

long ClR030Wnd::ReCalc(int type) {
  if (type == 0 || type == 3) {
    m_proc->SetKintaiToBkin();
    m_proc->SetShikyuToBskj();
    m_proc->SetKoujyoToBskj();
    ApplyAmounts();
  } else if (type == 2) {
    m_proc->SetBhedFromShed(m_proc->GetCurrent());
    m_proc->CalcShikyuBskj();
    m_proc->CalcKoujyoBskj();
    if (long r = m_proc->ReadPrevHasuu()) {
      ledgerwnd::Show(this, r);
      return r;
    }
  }
  MarkChanged();
  if (long r = CalcShain()) {
    ledgerwnd::Show(this, r);
    return r;
  }
  if (type == 3) return 0;
  if (m_bGridReady) RefreshHeader(), RefreshAmounts();
  if (m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  SetEditPos(true);
  return 0;
}

long ClR030Wnd::SaveShain() {
  if (m_bAbandoned || m_lCount <= 0 || !m_proc) return 0;
  if (m_lLock == 1 && m_proc->IsShainLocked(m_lCur)) return 0;
  for (int i = 0; i < 2 && m_msgEdit[i] && m_msgEdit[i]->GetSafeHwnd(); ++i)
    if (m_msgEdit[i]->GetModify()) {
      m_msgEdit[i]->GetData();
      m_msgEdit[i]->SetModify(FALSE);
      if (i == 0) m_proc->SetBhedMessage1(m_szMsg[0]);
      else m_proc->SetBhedMessage2(m_szMsg[1]);
      MarkChanged();
    }
  if (!m_bChanged && m_proc->IsShainRead(m_lCur)) return 0;
  // A first showing is saved when it is left, unless its header pays and
  // deducts nothing and the clerk changed nothing on it.
  if (!m_bTouched && !m_proc->IsShainRead(m_lCur) && bonusrule::HoldsNothing(m_proc->GetCurBhed())) return 0;
  // The mark comes back when the save fails, so the edits are saved later.
  m_bChanged = 0;
  const long r = m_proc->SaveShain(m_lLock, m_lMode);
  if (r != 0) {
    MarkChanged();
    ledgerwnd::Show(this, r);
    // Another workstation changed the employee: his stored values replace
    // this screen's edit, and the screen stays on him.
    if (ClTblAcr::IsChangedByOther(r)) {
      m_bChanged = 0;
      long changed = 0;
      if (m_proc->ReloadShain(m_lCur) == 0) m_proc->SelectShain(m_lCur, &changed, 0);
      if (m_grid && m_lCount > 0) m_grid->UpdateDraw(m_lCur);
      Invalidate(FALSE);
    }
    return r;
  }
  if (m_grid && m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  if (CWnd* f = GetMDIFrame()) f->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(ledgerwnd::kShownData.mask), 0);
  return 0;
}

// 17218 the first time a later salary is found to have taken this bonus's
// fraction, when the employee adjusts fractions or has one.
void ClR030Wnd::LaterPayNotice(CWnd* owner, long row) {
  if (m_proc->CheckLaterPayHasuu(row) != 1) return;
  CY prev{}, cur{};
  m_proc->GetBhedHasuu(&prev, &cur);
  if (m_proc->GetShainHasuAdjustType() != 0 || prev.int64 != 0 || cur.int64 != 0) ledgerwnd::Show(owner, 17218);
}

long ClR030Wnd::ChangeShain(long row) {
  CommitEdit(0);
  if (long r = SaveShain()) return r;
  const long kenpo = m_proc->CountKenpoTypeStaff();
  m_lCur = row;
  long changed = 0;
  const long sel = m_proc->SelectShain(row, &changed, 0);
  m_bChanged = changed != 0, m_bTouched = 0;
  if (sel == 0) LaterPayNotice(this, row);
  if (sel) return sel;
  if (long r = CalcShain()) return r;
  if ((kenpo == 0) != (m_proc->CountKenpoTypeStaff() == 0)) {
    BuildColumns();
    SetRedraw(FALSE);
    InitialMtrx();
    SetRedraw(TRUE);
    ResizeCtrl();
  }
  return 0;
}

void ClR030Wnd::OnMtrxSelChange() {
  if (m_bSelecting || !m_grid) return;
  long row = m_grid->GetCurSel();
  if (row >= m_lCount) {
    row = std::max(0L, m_lCount - 1);
    m_bSelecting = 1;
    m_grid->SetCurSel(row, 0);
    m_bSelecting = 0;
  }
  if (row < 0 || m_lCount <= 0) return;
  if (row == m_lCur) {
    SetEditPos(true);
    return;
  }
  const long old = m_lCur;
  if (long r = ChangeShain(row)) ledgerwnd::Show(this, r);
  TakeShain();
  m_grid->UpdateDraw(old);
  m_grid->UpdateDraw(m_lCur);
  SetEditPos();
}

void ClR030Wnd::OnMtrxClick(long cell) {
  EndEdit();
  const long col = cell % 100;
  if (col > 2) {
    const short b = m_grid->GetCurRow();
    m_lItem = std::clamp<long>(col + (b < 0 ? 3 : b) - 6, 0, std::max(0L, m_lVisItems - 1));
  }
  SetEditPos();
}

void ClR030Wnd::OnMtrxKeyDown(UINT key) {
  const long row = m_grid->GetCurSel();
  switch (key) {
    case VK_SHIFT: m_bShift = 1; return;
    case VK_TAB:
    case VK_DOWN:
      if (!EndEdit()) return;  // a refused amount stays for correction
      if (row < m_lCount - 1) m_grid->SetCurSel(row + 1, 1);
      break;
    case VK_UP:
      if (!EndEdit()) return;
      if (row > 0) m_grid->SetCurSel(row - 1, 1);
      break;
    case VK_RETURN:
      if (!EndEdit()) return;
      if (m_lItem < m_lVisItems - 1) {
        ++m_lItem;
      } else {
        if (row < m_lCount - 1) m_grid->SetCurSel(row + 1, 1);
        m_lItem = 0;
      }
      ScrollIntoView();
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!EndEdit()) return;
      if (key == VK_LEFT && m_lItem > 0) --m_lItem;
      if (key == VK_RIGHT && m_lItem < m_lVisItems - 1) ++m_lItem;
      ScrollIntoView();
      break;
    case VK_PRIOR: EndEdit(); m_grid->PagePrev(); return;
    case VK_NEXT: EndEdit(); m_grid->PageNext(); return;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      return;
    default:
      if (key >= VK_F1 && key <= VK_F12) OnFunctionKey(key);
      return;
  }
  m_grid->UpdateDraw(m_lCur);
  SetEditPos();
}

// ---- commands

void ClR030Wnd::OnFunctionKey(UINT key) {
  if (key == VK_SHIFT) {
    m_bShift = 1;
    return;
  }
  const bool shifted = m_bShift || ::GetKeyState(VK_SHIFT) < 0;
  const UINT code = key >= VK_F1 && key <= VK_F12 && shifted ? key + 12 : key;
  switch (code) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "R/r030win.htm"); break;
    case VK_F2: PostMessage(WM_COMMAND, kR030CmdPremium, 0); break;
    case VK_F3: PostMessage(WM_COMMAND, kR030CmdFraction, 0); break;
    case VK_F4: PostMessage(WM_COMMAND, kR030CmdRecalc, 0); break;
    case VK_F5: PostMessage(WM_COMMAND, kR030CmdSearch, 0); break;
    case VK_F8: PostMessage(WM_COMMAND, kR030CmdPrint, 0); break;
    case VK_F9: PostMessage(WM_COMMAND, kR030CmdText, 0); break;
    case VK_F11: PostMessage(WM_COMMAND, kR030CmdManual, 0); break;
    case VK_F12: PostMessage(WM_CLOSE, 0, 0); break;
    case VK_F11 + 12: PostMessage(WM_COMMAND, kR030CmdKoyo, 0); break;
    case VK_F12 + 12: PostMessage(WM_COMMAND, kR030CmdTax, 0); break;
    default: break;
  }
}

bool ClR030Wnd::Guarded(short key) const {
  if (key >= 12) return ((m_lLockMask >> key) & 1) != 0;
  return !m_pFuncBar || m_pFuncBar->GetKeyLock(key) != 0;
}

void ClR030Wnd::LogShain(long event, long kind, const char* a, const char* b, const char* c) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetCurShainID());
  log->SetArray(m_proc->GetCurShainName());
  for (const char* v : {a, b, c})
    if (v) log->SetArray(v);
  log->InsertLogData(kR030Code, event, kind, 0, 0);
}

void ClR030Wnd::CmdRecalc() {
  if (m_bNencho) return ledgerwnd::Show(this, 17207);
  if (m_lLock) return ledgerwnd::Show(this, 17200);
  if (m_lMode != 0) return ledgerwnd::Show(this, 17201);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 17208, "") != IDYES) return;
  CommitEdit(0);
  SaveShain();
  if (ReCalc(2) == 0) LogShain(17200, 3, "再計算  正常");
}

// F3: the previous fraction of the current employee.
void ClR030Wnd::CmdFraction() {
  if (m_proc->GetCompHasuAdjustType() == 0) return ledgerwnd::Show(this, 17217);
  if (m_proc->GetShainHasuAdjustType() == 0) return ledgerwnd::Show(this, 17214);
  if (m_bNencho) return ledgerwnd::Show(this, 17213);
  if (m_lLock) return ledgerwnd::Show(this, 17212);
  CommitEdit(0);
  long setting = 0;
  StR030HASUDATA data{};
  CY previous{};  // the dialog record is packed: filled through a copy
  m_proc->GetHasuuInfo(&setting, &previous);
  data.PrevHasuKin.int64 = previous.int64;
  data.HasuAdjustType = static_cast<int32_t>(setting);
  ClR030HasD dlg(this, &data);
  const INT_PTR r = dlg.DoModal();
  if (r == IDCANCEL) return SetEditPos();
  if (r != IDOK) return ledgerwnd::Show(this, static_cast<long>(r));
  m_proc->SetHasuuInfo(data.PrevHasuKin);
  if (ReCalc(1) != 0) return;
  if (SaveShain() == 0) CalcShain();
  if (m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  SetEditPos();
  LogShain(17200, 3, "端数入力  正常");
}

// F2: the current employee's premiums typed over in dialog 4128, kept by
// the calculation and saved at once.
void ClR030Wnd::CmdPremium() {
  if (m_bNencho) return ledgerwnd::Show(this, 17119);
  if (m_lMode == 0) return ledgerwnd::Show(this, 17120);
  if (m_lLock) return ledgerwnd::Show(this, 17121);
  CommitEdit(0);
  SaveShain();
  StR020HKNDATA data{};
  m_proc->GetHokenInfo(&data);
  ClR020030HknD dlg(this, &data, static_cast<int>(m_proc->GetCurShed().ShugyoType & 0xFF), 2);
  const INT_PTR r = dlg.DoModal();
  if (r == IDCANCEL) return SetEditPos();
  if (r != IDOK) return ledgerwnd::Show(this, static_cast<long>(r));
  m_proc->SetHokenInfo(&data);
  if (ReCalc(1) != 0) return;
  MarkChanged();
  if (SaveShain() == 0) CalcShain();
  if (m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  RefreshHeader();
  SetEditPos();
  LogShain(17200, 3, "保険料入力  正常");
}

// F5: the employees the grid shows, from the search dialog.
void ClR030Wnd::CmdSearch() {
  CommitEdit(0);
  SaveShain();
  m_find.Value = m_proc->GetCurShed().BonusShikyuYN;
  char date[32] = "";
  m_proc->GetPayDateText(date);
  m_find.PayDate = date;
  ClR030FndD dlg(this, &m_find, static_cast<int>(m_lOrder));
  dlg.SetListVariant(m_proc->GetShoriJokyo());
  dlg.SetYearCount(m_proc->GetYearCount());
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK) {
    if (r != IDCANCEL) ledgerwnd::Show(this, static_cast<long>(r));
    return SetEditPos();
  }
  const HGLOBAL was = m_proc->GetShainListHandle();
  const long e = m_proc->MakeShainList(const_cast<const void* const*>(dlg.GetSelectList()), dlg.GetCount());
  if (e) ledgerwnd::Show(this, e);
  // A failed read keeps the list; a list taken is shown even when marking
  // it failed afterwards.
  if (m_proc->GetShainListHandle() == was) return SetEditPos();
  ReloadAll();
  if (m_lCount > 0) LaterPayNotice(this, 0);
}

void ClR030Wnd::CmdManual() {
  if (m_bNencho) return ledgerwnd::Show(this, 17210);
  if (m_lLock) return ledgerwnd::Show(this, 17209);
  CommitEdit(0);
  SaveShain();
  if (m_lMode != 0) {
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17211, "") != IDYES) return;
    m_lMode = 0;
  } else {
    // Manual input as the master's manual switches make it (1, or 2-4): the
    // mode saved now, not only after a later save.
    m_lMode = ledgerwnd::ManualMode(m_proc->GetCurShed());
  }
  StR030SHAINREC* cur = m_proc->GetCurrent();
  cur->Mode = m_lMode;
  MarkChanged();
  if (long r = SaveShain(); r == 0) CalcShain();
  m_proc->AdjustCurTenyuryokuMode();
  m_proc->SetCurTenyuryokuMode();
  m_lMode = m_proc->GetTenyuryokuMode();
  if (m_lMode != 0) LogShain(17203, 4, "手入", "手入");
  else LogShain(17202, 4, nullptr);
  SetFunctionBar();
  RefreshAmounts();
  if (m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  SetEditPos();
}

void ClR030Wnd::CmdSwap(bool koyo) {
  if (m_lMode == 0) return;
  if (m_bNencho) return ledgerwnd::Show(this, 17210);
  if (m_lLock) return ledgerwnd::Show(this, 17209);
  CommitEdit(0);
  SaveShain();
  static const long kKoyo[5] = {0, 2, 1, 4, 3}, kTax[5] = {0, 3, 4, 1, 2};
  m_lMode = koyo ? kKoyo[m_lMode] : kTax[m_lMode];
  StR030SHAINREC* cur = m_proc->GetCurrent();
  cur->Mode = m_lMode;
  m_proc->SetCurTenyuryokuMode();
  MarkChanged();
  if (SaveShain() == 0) CalcShain();
  m_lMode = m_proc->GetTenyuryokuMode();
  LogShain(17203, 4, m_lMode == 1 || m_lMode == 3 ? "手入" : "計算", m_lMode == 1 || m_lMode == 2 ? "手入" : "計算");
  SetFunctionBar();
  RefreshAmounts();
  if (m_lCount > 0) m_grid->UpdateDraw(m_lCur);
  SetEditPos();
}

void ClR030Wnd::ToggleLock() {
  const long now = m_lockCheck->GetCheck() == BST_CHECKED ? 1 : 0;
  if (now == m_lLock) return;
  auto refuse = [&] { m_lockCheck->SetCheck(m_lLock ? BST_CHECKED : BST_UNCHECKED); };
  if (m_bNencho && now == 0) return refuse();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (now == 1) {
    CommitEdit(0);
  } else {
    long later = 0;
    if (long r = m_proc->GetLaterBonusCount(&later)) {
      ledgerwnd::Show(this, r);
      return refuse();
    }
    if (later > 1) {
      ledgerwnd::Show(this, 17122);
      return refuse();
    }
    if (msg->DispNmlMsg(this, 17215, "") != IDYES) return refuse();
    if (m_proc->HasFutureBhed(m_proc->GetCurShainID()) == 1) {
      if (msg->DispNmlMsg(this, 17216, "") != IDYES) return refuse();
      // A failed delete keeps the lock.
      if (long r = m_proc->DeleteFuture(m_lCur); r < 0) {
        ledgerwnd::Show(this, r);
        return refuse();
      }
      // Only deleted later rounds give their reductions back.
      if (bonusrule::ReductionApplies(m_proc->GetCurShainID(), 1) == 0)
        if (long r = m_proc->ClearFixedTaxReductionAfter(m_proc->GetCurShainID()); r < 0) ledgerwnd::Show(this, r);
    }
  }
  m_lLock = now;
  MarkChanged();
  if (now == 0) m_proc->ClearLockFreeItems(m_lCur);
  // The save is made as the previous lock state allows it: an unlocked
  // record saved locked, a locked one saved with the lock cleared.
  const long r = m_proc->SaveShain(m_lLock, m_lMode);
  if (r != 0) {
    ledgerwnd::Show(this, r);
    m_lLock = !now;
    return refuse();
  }
  m_bChanged = 0;
  if (CWnd* f = GetMDIFrame()) f->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(ledgerwnd::kShownData.mask), 0);
  CalcShain();
  TakeShain();
  m_grid->UpdateDraw(m_lCur);
  SetEditPos();
}

void ClR030Wnd::ToggleShowAll() {
  m_bShowAll = m_showAllCheck->GetCheck() == BST_CHECKED ? 1 : 0;
  SetRedraw(FALSE);
  EndEdit();
  const long at = m_lItem < m_lVisItems ? m_lVisMap[m_lItem] : 0;
  BuildColumns();
  m_lItem = 0;
  for (long v = 0; v < m_lVisItems; ++v)
    if (m_lVisMap[v] >= at) {
      m_lItem = v;
      break;
    }
  InitialMtrx();
  ScrollIntoView();
  SetRedraw(TRUE);
  ResizeCtrl();
  m_grid->SetFocus();
  SetEditPos();
}

void ClR030Wnd::ReloadAll() {
  if (m_edit) m_edit->ShowWindow(SW_HIDE);
  if (m_grid) m_grid->SetFocus();
  m_lEditItem = m_lEditRow = -1;
  m_proc->ClearStaffWindow();
  m_lCur = 0;
  long changed = 0;
  if (long r = m_proc->SelectShain(0, &changed, 0); r != 0 && r != -17200) return ledgerwnd::Show(this, r);
  m_bChanged = changed != 0, m_bTouched = 0;
  m_lCount = m_proc->GetShainCount();
  BuildColumns();
  CalcShain();
  SetRedraw(FALSE);
  InitialMtrx();
  SetRedraw(TRUE);
  ResizeCtrl();
  TakeShain();
  SetEditPos();
}

// F9: the round as text through the export dialog; the settings are
// stored once the writer ran, the log record only after it succeeded.
void ClR030Wnd::CmdText() {
  CommitEdit(0);
  SaveShain();
  if (m_lCount <= 0) return;
  auto reselect = [&] {
    long changed = 0;
    if (long r = m_proc->SelectShain(m_lCur, &changed, 1)) ledgerwnd::Show(this, r);
    TakeShain();
    Invalidate(FALSE);
  };
  R030TextSet set;
  if (long r = R030MakeTextSet(*m_proc, &set)) {
    ledgerwnd::Show(this, r);
    return reselect();
  }
  const bonustext::ExportSettings settings{"R0300001", "賞与データ入力（一覧形式）.txt", true, "R0300002", kR030Code};
  const bonustext::ExportResult out = bonustext::RunExport(
      this, set, settings, [&] { return R030UseTimeTexts(*m_proc, &set); },
      [&](long kind, const char* path) {
        const long bumon = 0;
        return m_proc->OutputText(set.headAcr.get(), set.titleAcr.get(), set.lineAcr.get(), kind, path, &bumon);
      });
  if (out.code < 0) {
    ledgerwnd::Show(this, out.code);
  } else if (out.written) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(m_lCount);
    log->SetArray(out.logName);
    log->InsertLogData(kR030Code, 10500, 5, 0, 0);
  }
  reselect();
}

// ---- statements

long ClR030Wnd::LoadPrintSetting() {
  std::memset(&m_prif, 0, sizeof m_prif);
  m_prif.Kbn = static_cast<int32_t>(ClPrnMgr::GetPriftKubun(m_lFormPos < 0 ? 0 : m_lFormPos, kR030Code));
  const long r = ClTblAcr::Instance()->SearchPrifInfo(&m_prif);
  if (r < 0) {
    ledgerwnd::Show(AfxGetMainWnd(), r);
    return r;
  }
  if (r == 0) {
    const int32_t kind = m_prif.Kbn;
    std::memset(&m_prif, 0, sizeof m_prif);
    m_prif.Kbn = kind;
  }
  char name[41] = {};
  DATE payDate = 0;
  m_proc->GetBonusName(name, &payDate);
  bonusprint::LoadState(m_prif, name, m_proc->GetShikyuYMD(), m_prn.get());
  return 0;
}

void ClR030Wnd::SavePrintSetting() {
  StPRIFINFO row = m_prif, now{};
  bonusprint::SaveState(*m_prn, &row);
  now.Kbn = row.Kbn;
  ClTblAcr* t = ClTblAcr::Instance();
  long r = t->SearchPrifInfo(&now);
  if (r >= 0) r = r == 0 ? t->InsertPrifInfo(&row, 1) : t->UpdatePrifInfo(&row, 1);
  if (r < 0) ledgerwnd::Show(this, r);
  else m_prif = row;
}

// The two print lists, every entry chosen.
long ClR030Wnd::InitPrintRange() {
  StPBPRNSTATE& st = *m_prn;
  st.nHaniKind = 0;
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  if (long r = m_proc->FindPrintStaff(&a, &na, &b, &nb)) return r;
  st.hListA = a, st.nCountA = static_cast<int32_t>(na);
  st.hListB = b, st.nCountB = static_cast<int32_t>(nb);
  m_prnFlag[0].assign(static_cast<size_t>(na) + 1, 1);
  m_prnFlag[1].assign(static_cast<size_t>(nb) + 1, 1);
  st.pFlagA = m_prnFlag[0].data();
  st.pFlagB = m_prnFlag[1].data();
  m_lPages = st.nSikyugakuPrintYN == 1 ? nb : na;
  st.nSelCount = static_cast<int32_t>(m_lPages);
  if (na > 0) {
    const auto* rows = static_cast<const StR030STAFFIDX*>(GlobalLock(a));
    st.nHaniFrom = rows[0].ShainID, st.nHaniTo = rows[na - 1].ShainID;
    GlobalUnlock(a);
  }
  return 0;
}

// One PDF part per chosen employee of the list in use.
long ClR030Wnd::SetPDFSplit() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->ClearPDFSList();
  const StPBPRNSTATE& st = *m_prn;
  const bool b = st.nSikyugakuPrintYN == 1;
  HGLOBAL list = b ? st.hListB : st.hListA;
  const long rows = b ? st.nCountB : st.nCountA;
  const BYTE* chosen = b ? st.pFlagB : st.pFlagA;
  if (!list || rows <= 0) return 0;
  const auto* staff = static_cast<const StR030STAFFIDX*>(GlobalLock(list));
  long r = 0;
  for (long i = 0, n = 0; i < rows && r >= 0; ++i) {
    if (!chosen || !chosen[i]) continue;
    CString code, name;
    code.Format("%06ld", static_cast<long>(staff[i].ShainID));
    char t[32] = {};
    std::memcpy(t, staff[i].Name, sizeof staff[i].Name);
    name = t;
    ++n;
    r = prn->SetPDFSplitData(code, name, static_cast<int>(n), static_cast<int>(n));
  }
  GlobalUnlock(list);
  return r < 0 ? r : 0;
}

// The print dialog, shown again after 17221 while nothing matches.
void ClR030Wnd::PrintOut() {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  if (long r = SetPDFSplit()) return ledgerwnd::Show(this, r);
  int r = 0;
  for (;;) {
    prn->SetProgId("R030");
    r = prn->DispPrnDlg(this, "R030", 1, nullptr);
    prn->SetProgId("");
    if (r != -10405 || m_lPages != 0) break;
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17221, "") == IDYES) SendMessage(WM_PRN_SHOUSAI, 0, 0);  // the range dialog over the screen
  }
  if (r < 0) return ledgerwnd::Show(this, r);
  if (r < 10 || r > 13) return;
  if (long e = m_proc->ReadMeisaiLayout(m_prn->nKbn); e < 0) return ledgerwnd::Show(this, e);
  if (long out = prn->StartOutput(r); out < 0) ledgerwnd::Show(this, out);
}

// F8: the statements of the round (report "R030").
void ClR030Wnd::CmdPrint() {
  CommitEdit(0);
  SaveShain();
  if (long r = InitPrintRange()) return ledgerwnd::Show(this, r);
  if (m_lPages != 0) ClPrnMgr::Instance()->SetMaxPage(m_lPages);
  PrintOut();
  // A preview now covers the window: the focus is its, not the hidden cell's.
  if (IsWindowVisible()) SetEditPos();
}

long ClR030Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->SetProgId("R030");
  const long kind = ClPrnMgr::GetPriftKubun(static_cast<long>(wParam), kR030Code);
  m_lFormPos = static_cast<long>(wParam);
  if (kind != m_prif.Kbn) LoadPrintSetting();
  // Every format option but those of the bits 0x1, 0x4, 0x400, 0x800.
  prn->SetShoshikiFlag(0xFFFFF3FAul);
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) f->bAutoPaper = 1, f->bCompanyName = 1, f->bPageNo = 0, f->nDateMode = 0;
  return 0;
}

long ClR030Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  StPBPRNSTATE& st = *m_prn;
  if (static_cast<long>(wParam) != m_lFormPos) {
    m_lFormPos = static_cast<long>(wParam);
    LoadPrintSetting();
  }
  const bool b = st.nSikyugakuPrintYN == 1;
  const long n = b ? st.nCountB : st.nCountA;
  BYTE* chosen = b ? st.pFlagB : st.pFlagA;
  long selected = 0;
  for (long i = 0; chosen && i < n; ++i) selected += chosen[i] != 0;
  if (st.nHaniKind != 0 && selected > 0) {
    m_lPages = selected;
  } else {
    st.nHaniKind = 0;
    m_lPages = n;
    m_prnFlag[b ? 1 : 0].assign(m_prnFlag[b ? 1 : 0].size(), 1);
    m_prnFlag[b ? 0 : 1].assign(m_prnFlag[b ? 0 : 1].size(), 0);
  }
  ClPrnMgr::Instance()->SetMaxPage(m_lPages);
  return 0;
}

long ClR030Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  m_proc->PrintShain(static_cast<long>(wParam), static_cast<long>(lParam), m_prn.get());
  return 0;
}

void ClR030Wnd::PrintAgain() {
  PrintOut();
  if (IsWindowVisible()) SetEditPos();
}

long ClR030Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  StPBPRNSTATE& st = *m_prn;
  ClPayBonusCmnPrnD dlg(parent, &st, static_cast<unsigned long>(R030WndYmd(m_proc->GetShikyuYMD()) / 100), kR030Code);
  dlg.m_lChohyoPos = m_lFormPos;
  dlg.m_lGengo = m_proc->GetGengoHyoji();
  dlg.m_dDefPayDate = st.dSikyuYMD;
  const INT_PTR r = dlg.DoModal();
  ClPrnMgr::Instance()->SetProgId("R030");
  if (r == IDOK) {
    if (long e = SetPDFSplit()) {
      ledgerwnd::Show(this, e);
      return 0;
    }
    return 1;
  }
  if (r != IDCANCEL) ledgerwnd::Show(this, static_cast<long>(r));
  return 0;
}

long ClR030Wnd::CreateTitleBarEx() {
  if (m_title) return 0;
  m_title = new (std::nothrow) ClTitleBarEx;
  if (!m_title) return -10000;
  if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, 1127)) return -10075;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(4030)));
  m_title->SetText(m_szTitleText);
  m_title->SetProperty(4, look.titleFont);
  m_title->SetProperty(14, m_hWnd);
  m_bShowTitle = ClKankyoMgr::Instance()->IsDispTitleBar() ? 1 : 0;
  m_title->ShowWindow(m_bShowTitle ? SW_SHOW : SW_HIDE);
  return 0;
}

// The title's text (254 bytes at most) goes to the bar when it changed.
void ClR030Wnd::SetTitleText(const char* text) {
  if (!m_title || !m_title->GetSafeHwnd() || !text) return;
  char next[sizeof m_szTitleText];
  std::snprintf(next, sizeof next, "%s", text);
  if (std::strcmp(next, m_title->Text()) == 0) return;
  std::memcpy(m_szTitleText, next, sizeof next);
  m_title->SetText(m_szTitleText);
  if (m_bShowTitle) m_title->Invalidate();
}

// The commands at the mouse, grey where their key is locked.
void ClR030Wnd::CmdMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  auto add = [&](UINT id, short key, const char* text) {
    menu.AppendMenu(MF_STRING | (Guarded(key) ? MF_GRAYED : 0u), id, text);
  };
  add(kR030CmdPremium, 1, "保険料(&A)");
  add(kR030CmdFraction, 2, "端数入力(&O)");
  add(kR030CmdRecalc, 3, "再計算(&S)");
  add(kR030CmdSearch, 4, "検索(&X)");
  add(kR030CmdPrint, 7, "印刷(&P)");
  add(kR030CmdText, 8, "テキスト(&R)");
  add(kR030CmdManual, 10, m_lMode == 0 ? "手入力へ(&D)" : "自動計算へ(&D)");
  if (m_lMode != 0) {
    add(kR030CmdKoyo, 22, m_lMode == 1 || m_lMode == 3 ? "雇用計算へ(&K)" : "雇用手入へ(&K)");
    add(kR030CmdTax, 23, m_lMode <= 2 ? "所得計算へ(&T)" : "所得手入へ(&T)");
  }
  m_bMenu = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_bMenu = 0;
}

// Alt with a letter: true when the letter is the window's.
bool ClR030Wnd::Mnemonic(UINT ch) {
  auto usable = [](CWnd* w) { return w && w->GetSafeHwnd() && w->IsWindowVisible() && w->IsWindowEnabled(); };
  auto flip = [](CButton* b) { b->SetCheck(b->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); };
  switch (ch >= 'a' && ch <= 'z' ? ch - 32 : ch) {
    case 'C':
      if (m_lockCheck) {
        flip(m_lockCheck);
        ApplyAmounts();
        ToggleLock();
      }
      return true;
    case 'B':
      if (usable(m_showAllCheck)) {
        flip(m_showAllCheck);
        ToggleShowAll();
      }
      return true;
    case 'E':
      if (usable(m_msgEdit[0])) {
        EndEdit();
        m_msgEdit[0]->SetFocus();
      }
      return true;
    case 'N':
      if (usable(m_taxEdit) || usable(m_kodomoEdit)) {
        EndEdit();
        (usable(m_taxEdit) ? m_taxEdit : m_kodomoEdit)->SetFocus();
      }
      return true;
    case 'V':
      if (m_order) {
        EndEdit();
        m_order->SetFocus();
        m_order->ShowDropDown(TRUE);
      }
      return true;
    default: return false;
  }
}

// A new display order: the employees sorted again and everything reloaded.
void ClR030Wnd::ChangeOrder() {
  const long order = m_order ? m_order->GetCurSel() : -1;
  if (order < 0 || order == m_lOrder) return;
  CommitEdit(0);
  SaveShain();
  m_lOrder = order;
  m_proc->SetSortType(order);
  if (long r = m_proc->SortStaffIdx(order)) {
    ledgerwnd::Show(this, r);
    return;
  }
  ReloadAll();
}

// The order combo's keys (0 confirm, 1 cancel, else the key).
void ClR030Wnd::OrderKey(LPARAM key) {
  if (key == 1) {
    m_order->SetCurSel(static_cast<int>(m_lOrder));
  } else if (key == 0) {
    ChangeOrder();
  } else if (key == VK_TAB || key == VK_RIGHT || key == VK_DOWN) {
    auto usable = [](CWnd* w) { return w && w->IsWindowVisible() && w->IsWindowEnabled(); };
    if (usable(m_kodomoEdit)) m_kodomoEdit->SetFocus();
    else if (usable(m_taxEdit)) m_taxEdit->SetFocus();
    else if (usable(m_msgEdit[0])) m_msgEdit[0]->SetFocus();
    else SetEditPos();
  } else if (key == VK_LEFT || key == VK_UP) {
    SetEditPos();
  } else {
    OnFunctionKey(static_cast<UINT>(key));
  }
}

// Another program came to the front: what was typed is saved. While this
// program is still in front the check is put off, at most 100 times.
void ClR030Wnd::OnForeground() {
  HWND fg = ::GetForegroundWindow();
  CWnd* frame = GetMDIFrame();
  if (fg && frame && fg == frame->GetSafeHwnd() && m_lForeground > 0 && m_lForeground < 100) {
    ++m_lForeground;
    PostMessage(kR030Foreground, 0, 0);
    return;
  }
  if (m_lForeground > 0 && fg && ::GetWindowThreadProcessId(fg, nullptr) != ::WmCurrentThreadId()) {
    CommitEdit(0);
    SaveShain();
  }
  m_lForeground = 0;
}

BOOL ClR030Wnd::PreTranslateMessage(MSG* msg) {
  // Enter in the closed order combo opens it.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_order && msg->hwnd == m_order->GetSafeHwnd() &&
      !m_order->GetDroppedState()) {
    m_order->ShowDropDown(TRUE);
    return TRUE;
  }
  return ClScreenWnd::PreTranslateMessage(msg);
}

void ClR030Wnd::CloseWindow() {
  if (m_msgEdit[0] && m_msgEdit[0]->GetSafeHwnd()) {
    CommitEdit(3);
    SaveShain();
  }
  SavePrintSetting();
  char order[16];
  std::snprintf(order, sizeof order, "%ld", m_lOrder);
  StDLGIINFO rec{};
  long found = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kR030Code, 3, &rec, &found) >= 0)
    ClGyomuMgr::Instance()->UpdateDlgit(kR030Code, 3, found, order, 1);
  ledgerwnd::Show(this, 17126);
}

BOOL ClR030Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kR030Lock: if (HIWORD(wParam) == BN_CLICKED) ToggleLock(); return TRUE;
    case kR030ShowAll: if (HIWORD(wParam) == BN_CLICKED) ToggleShowAll(); return TRUE;
    case kR030CmdRecalc: if (!Guarded(3)) CmdRecalc(); return TRUE;
    case kR030CmdManual: if (!Guarded(10)) CmdManual(); return TRUE;
    case kR030CmdKoyo: if (!Guarded(22)) CmdSwap(true); return TRUE;
    case kR030CmdTax: if (!Guarded(23)) CmdSwap(false); return TRUE;
    case kR030CmdText: CmdText(); return TRUE;
    case kR030CmdPrint: if (!Guarded(7)) CmdPrint(); return TRUE;
    case kR030CmdFraction: if (!Guarded(2)) CmdFraction(); return TRUE;
    case kR030CmdSearch: if (!Guarded(4)) CmdSearch(); return TRUE;
    case kR030CmdPremium: if (!Guarded(1)) CmdPremium(); return TRUE;
    default: return ClScreenWnd::OnCommand(wParam, lParam);
  }
}

LRESULT ClR030Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kR030Grid[0]: OnMtrxOutData(static_cast<long>(lParam)); return 0;
    case kR030Grid[1]: return 0;
    case kR030Grid[2]:
    case 1424: OnMtrxKeyDown(static_cast<UINT>(wParam)); return 0;
    case kR030Grid[3]: OnMtrxSelChange(); return 0;
    case kR030Grid[4]: CmdMenu(reinterpret_cast<const POINT*>(lParam)); return 0;
    case kR030Grid[5]: OnMtrxClick(static_cast<long>(wParam)); return 0;
    case kR030Grid[6]: return 0;
    case 1425: MarkChanged(), m_bRecalc = 1; return 0;
    case 1444: case 1454: LeaveAmount(static_cast<UINT>(wParam)); return 0;
    case 1445: case 1455: m_bAmountEdited = 1; return 0;
    case 1434: {
      // Message lines: Tab and Enter walk line 1, line 2, the grid.
      const UINT key = static_cast<UINT>(wParam);
      CWnd* focus = GetFocus();
      const int line = focus == m_msgEdit[1] ? 1 : 0;
      if (key == VK_TAB || key == VK_RETURN || key == VK_DOWN) {
        if (line == 0) m_msgEdit[1]->SetFocus();
        else SetEditPos();
      } else if (key == VK_UP) {
        CEditNum* amount = AmountField();
        if (line == 1) m_msgEdit[0]->SetFocus();
        else if (m_lMode != 0 && amount && amount->IsWindowEnabled()) amount->SetFocus();
        else if (m_lMode == 0) SetEditPos();
      } else if (key == VK_ESCAPE) {
        if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      } else {
        OnFunctionKey(key);
      }
      return 0;
    }
    case 1224: OrderKey(lParam); return 0;
    case 1226: ChangeOrder(); return 0;
    case 1227:
      if (m_order && m_order->GetCurSel() != m_lOrder) m_order->SetCurSel(static_cast<int>(m_lOrder));
      return 0;
    case 1228: return 0;
    case 1384: case 1385: case 1386: case 1387: {
      CWnd* focus = GetFocus();
      for (CWnd* e : {static_cast<CWnd*>(m_edit), static_cast<CWnd*>(m_msgEdit[0]), static_cast<CWnd*>(m_msgEdit[1]),
                      static_cast<CWnd*>(m_kodomoEdit)})
        if (e && focus && e->GetSafeHwnd() == focus->GetSafeHwnd()) {
          static const UINT ops[4] = {WM_COPY, WM_CUT, WM_PASTE, WM_UNDO};
          e->SendMessage(ops[message - 1384], 0, 0);
        }
      return 0;
    }
    case WM_MENUCHAR:
      if (m_bMenu) return 0;
      if (Mnemonic(LOWORD(wParam))) return MAKELRESULT(0, MNC_CLOSE);
      if (IsZoomed()) return 0;
      break;
    case WM_NCACTIVATE:
      if (!wParam) {
        for (CEditStr* e : m_msgEdit) CompleteImeInput(e);
        m_bShift = 0;
        m_lForeground = 1;
        PostMessage(kR030Foreground, 0, 0);
      }
      break;
    case kR030Foreground: OnForeground(); return 0;
    case WM_SETTEXT: SetTitleText(reinterpret_cast<const char*>(lParam)); break;
    case 1924: PostMessage(WM_CLOSE, 0, 0); return 0;
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      ResizeCtrl();
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 53 * m_cw + 50 * m_left;
      mm->ptMinTrackSize.y = 27 * m_ch;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      SetEditPos(true);
      return 0;
    case WM_HSCROLL:
      if (m_grid && reinterpret_cast<HWND>(lParam) != nullptr) {
        EndEdit();
        m_grid->HScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        SetEditPos();
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SHIFT) m_bShift = 0;
      break;
    case WM_MDIACTIVATE: {
      // A change kept for the activation may have brought new health
      // insurance types: they are merged before the base reloads.
      if (reinterpret_cast<HWND>(lParam) == m_hWnd && m_bReload && !m_bClosing)
        if (long e = m_proc->MergeKenpoTypes()) ledgerwnd::Show(this, e);
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (reinterpret_cast<HWND>(lParam) != m_hWnd && (reinterpret_cast<HWND>(wParam) == m_hWnd || m_bClosing)) {
        CommitEdit(0);
        SaveShain();
      }
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_KILLFOCUS:
    case WM_DESTROY:
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      break;
    case WM_CLOSE: CloseWindow(); break;
    // The window keeps the platform's colours, not the look's.
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return DefWindowProc(message, wParam, lParam);
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenR030, ClR030Wnd)
