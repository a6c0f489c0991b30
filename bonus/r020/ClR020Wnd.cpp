// The older ledger-form window: opening, the four panes and their total
// lines, walking and saving the employees, the lock, the calculation modes,
// the commands of the function keys, the statements and the text export.
// It writes no operation log and no dialog settings.
#include "ClR020Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClR025Wnd.h"
#include "ClTblAcr.h"
#include "gdi/afxgdi.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "common/BonusPremiumD.h"
#include "common/LedgerDelD.h"
#include "common/LedgerFndD.h"
#include "common/LedgerHasuD.h"
#include "common/BonusDlg.h"
#include "common/BonusEntryStart.h"
#include "common/LedgerExport.h"
#include "common/LedgerWnd.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"

namespace {

constexpr UINT kR020Lock = 10, kR020CellEdit = 700;
constexpr UINT kR020PaneMsg[4][7] = {{1144, 1145, 1146, 1147, 1148, 1149, 1152},
                                     {1154, 1155, 1156, 1157, 1158, 1159, 1162},
                                     {1164, 1165, 1166, 1167, 1168, 1169, 1172},
                                     {1174, 1175, 1176, 1177, 1178, 1179, 1182}};
constexpr UINT kR020CmdPremium = 7026, kR020CmdFraction = 7027, kR020CmdRecalc = 7028, kR020CmdSearch = 7029,
               kR020CmdPrint = 7032, kR020CmdText = 7033, kR020CmdManual = 7035, kR020CmdKoyo = 7334,
               kR020CmdTax = 7335;
const char* const kR020Keys[12] = {"ヘルプ", "保険料", "端数入力", "再計算", "検索", "", "", "印刷", "テキスト",
                                   "",       "手入力へ", "終了"};
// The total lines under the employee list.
const char* const kR020Totals[11] = {"前回端数    ", "今回端数    ", "年末調整額  ", "差引支給額  ",
                                     "実支給額    ", "銀行振込１  ", "銀行振込２  ", "銀行振込３  ",
                                     "現金支給額  ", "現物支給額  ", "扶養等の数  "};

long R020Ymd(DATE d) { return d < 1 ? 0 : wp::DateToYmd(d); }


}  // namespace

ClR020Wnd::ClR020Wnd() {
  m_Masks = ledgerwnd::kShownData;
  m_prn.nCopyMarkPrintYN = 1;
  // Its popup menus set each item's state as they build it; the frame's
  // automatic greying would grey them all, their commands arriving through
  // OnCommand rather than a message map.
  m_bAutoMenuEnable = FALSE;
}

ClR020Wnd::~ClR020Wnd() {
  for (auto* g : m_pane) delete g;
  for (auto* e : m_cellEdit) delete e;
  for (auto* h : m_head) delete h;
  delete m_modeText;
  delete m_lockBox;
  if (m_prn.hListA) GlobalFree(m_prn.hListA);
  if (m_prn.hListB) GlobalFree(m_prn.hListB);
  delete m_proc;
}

void ClR020Wnd::PostNcDestroy() { delete this; }

const StR020ITEMCELL& ClR020Wnd::Cell(int pane, long row) const {
  static const StR020ITEMCELL none{};
  if (pane < 1 || pane >= kPanes || row < 0 || row >= m_lCount[pane]) return none;
  return m_cells[pane][row];
}

int ClR020Wnd::CellEditable(const char* code, long mode, const StSHEDINFO& s, long status) {
  // The two rows the current window ties to one half of the mode are open
  // here in every manual mode.
  if (code && (!std::strcmp(code, "23005") || !std::strcmp(code, "23006")))
    return ClR025Wnd::CellEditable(code, mode != 0 ? 1 : 0, s, status);
  return ClR025Wnd::CellEditable(code, mode, s, status);
}

// ---- opening

int ClR020Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long r = Open();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (r != 1) {
    delete this;
    return 0;
  }
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    ::GetSysColorBrush(COLOR_BTNFACE),
                                    ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(243)));
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

long ClR020Wnd::Open() {
  CWnd* main = AfxGetMainWnd();
  auto stop = [&](long code) {
    if (code) ledgerwnd::Show(main, code);
    return 0L;
  };
  m_proc = new (std::nothrow) ClR020Proc();
  if (!m_proc) return stop(-10000);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_ch = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_left = static_cast<int>(look.leftMargin > 0 ? look.leftMargin : m_cw);
  m_top = static_cast<int>((look.fbHeight > 0 ? look.fbHeight : 40) + look.gapBelowBars);
  m_headH = m_top + 3 * (m_ch + 4);
  if (long r = m_proc->Init()) return stop(r);
  bonusstart::SayOlderBonusRates(main, R020Ymd(m_proc->GetShikyuYMD()));
  if (m_proc->GetKintaiRows() > kMaxRows || m_proc->GetShikyuRows() > kMaxRows ||
      m_proc->GetKoujyoRows() + 3 > kMaxRows)
    return stop(-10000);
  {
    long ok = 1;
    if (long r = m_proc->CheckPrevBonusData(&ok); r < 0) return stop(r);
    if (!ok) {
      // The round as 1 January of its year in the company's date style.
      CConvYmd conv;
      CString first, pay;
      const long jan = m_proc->GetYearCount() / 100 * 10000 + 101;
      const long payYmd = R020Ymd(m_proc->GetShikyuYMD());
      if (m_proc->GetGengoHyoji()) {
        conv.ConvSeireki(first, jan, 3);
        conv.ConvSeireki(pay, payYmd, 3);
      } else {
        conv.ConvWareki(first, jan, 3);
        conv.ConvWareki(pay, payYmd, 3);
      }
      CString round = first.GetLength() > 8 ? first.Left(first.GetLength() - 8) : first;
      char n[16];
      std::snprintf(n, sizeof n, "%ld回", static_cast<long>(m_proc->GetYearCount() % 100));
      round += n;
      if (ClMsgMgr::Instance()->DispNmlMsg(main, 15124, nullptr, round.GetString(), m_proc->GetBonusName(),
                                           pay.GetString()) == IDNO)
        return stop(0);
    }
  }
  {
    ClR020DelD del(main, m_proc);
    const long r = static_cast<long>(del.DoModal());
    if (r == IDCANCEL) return stop(0);
    if (r == IDOK) {
      ledgerwnd::TellDeleted(main);
    } else if (r != 0) {
      return stop(r);
    }
  }
  // The statement settings of print kind 2.
  m_prif.Kbn = 2;
  const long found = ClTblAcr::Instance()->SearchPrifInfo(&m_prif);
  if (found < 0) return stop(found);
  if (found == 0) {
    m_prif = StPRIFINFO{};
    m_prif.Kbn = 2;
  }
  std::snprintf(m_szPrint[0], sizeof m_szPrint[0], "%s", m_prif.Msg1);
  std::snprintf(m_szPrint[1], sizeof m_szPrint[1], "%s", m_prif.Msg2);
  std::snprintf(m_szPrint[2], sizeof m_szPrint[2], "%s", m_prif.Msg3);
  std::snprintf(m_szPrint[3], sizeof m_szPrint[3], "%s", m_prif.Title[0] ? m_prif.Title : m_proc->GetBonusName());
  std::snprintf(m_szPrint[4], sizeof m_szPrint[4], "%s", m_prif.Keisho[0] ? m_prif.Keisho : "様");
  const StPRIFINFO& f = m_prif;
  m_prn.nShainPrintYN = f.ShainPrintYN, m_prn.nBumonPrintYN = f.BumonPrintYN;
  m_prn.nKingakuPrintYN = f.KingakuPrintYN == 1 ? 3 : f.KingakuPrintYN;
  m_prn.nHasuPrintYN = f.HasuPrintYN, m_prn.nNenchougakuPrintYN = f.NenchougakuPrintYN;
  m_prn.nSikyuYMDPrintYN = f.SikyuYMDPrintYN, m_prn.nFuutoShukeiPrintYN = f.FuutoShukeiPrintYN;
  m_prn.nSikyugakuPrintYN = f.SikyugakuPrintYN == 1 ? 1 : 0;
  m_prn.nHasuUchiwakePrintYN = f.HasuUchiwakePrintYN, m_prn.nTotalZeroPrintYN = f.TotalZeroPrintYN;
  m_prn.nRuikeiPrintYN = f.RuikeiPrintYN, m_prn.nKenpoUchiwakePrintYN = f.KenpoUchiwakePrintYN;
  m_prn.nYakuPrintYN = f.YakuPrintYN, m_prn.nNameSize = f.TwoSheetPrintYN, m_prn.nKbn = 2;
  m_prn.dSikyuYMD = R020Ymd(f.SikyuYMD) ? f.SikyuYMD : m_proc->GetShikyuYMD();
  if (m_proc->GetStaffCount() > 0) {
    long changed = 0;
    if (long r = m_proc->SelectShain(0, &changed, 0)) return stop(r);
    WarnLaterFraction();
  }
  m_lIndex = 0;
  m_lCount[0] = m_proc->GetStaffCount();
  TakeShainState();
  if (long r = Calc()) return stop(r);
  return 1;
}

void ClR020Wnd::WarnLaterFraction() {
  const StSHEDINFO s = m_proc->GetShed();
  const StBHEDINFO h = m_proc->GetBhed();
  if (m_proc->CheckLaterPayHasu(m_lIndex) && (s.PayHasuAdjustType != 0 || h.PrevHasuKin != 0 || h.CurrentHasuKin != 0))
    ledgerwnd::Show(this->GetSafeHwnd() ? this : AfxGetMainWnd(), 17118);
}

void ClR020Wnd::TakeShainState() {
  m_lLock = m_proc->GetLock();
  m_lMode = m_proc->GetInputMode();
  m_bNencho = m_proc->GetNenchoKakutei() == 1;
}

// The employee's rows calculated; the cells the window's rule opens.
long ClR020Wnd::Calc() {
  long counts[4] = {};
  long changed = 0;
  if (m_lCount[0] > 0) {
    if (long r = m_proc->CalcShain(0, m_cells[1], m_cells[2], m_cells[3], counts, &changed)) return r;
    if (changed) m_bChanged = 1;
  }
  for (int p = 1; p < kPanes; ++p) m_lCount[p] = m_lCount[0] > 0 ? std::min<long>(counts[p], kMaxRows) : 0;
  const StSHEDINFO s = m_proc->GetShed();
  const long status = s.ShugyoType;
  for (int p = 1; p < kPanes; ++p)
    for (long i = 0; i < m_lCount[p]; ++i)
      m_cells[p][i].Editable = m_lLock != 1 && ledgerwnd::EditsValue(m_cells[p][i].Editable, s.BasepayType) &&
                               CellEditable(m_cells[p][i].Code, m_lMode, s, status);
  return 0;
}

// ---- controls

long ClR020Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kR020Keys, CRect(0, 0, 768, 40), false)) return r;
  // The caption carries 0x1E before the C: the mnemonic is Alt+C alone.
  m_lockBox = new (std::nothrow) CButton;
  m_modeText = new (std::nothrow) CStatic;
  if (!m_lockBox || !m_modeText) return -10000;
  if (!m_lockBox->Create("ロック(\x1E" "C)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0),
                         this, kR020Lock))
    return -10001;
  if (!m_modeText->Create("", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, 0, 0), this)) return -10006;
  if (m_font) {
    m_lockBox->SetFont(m_font, FALSE);
    m_modeText->SetFont(m_font, FALSE);
  }
  for (int i = 0; i < 3; ++i) {
    m_head[i] = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), 1);
    if (!m_head[i]) return -10000;
  }
  RefreshFuncBar();
  for (int p = 0; p < kPanes; ++p) {
    m_pane[p] = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
    if (!m_pane[p]) return -10000;
    if (!m_pane[p]->Create(this)) return -10002;
    m_pane[p]->SetOneFocus();
  }
  for (int p = 1; p < kPanes; ++p)
    if (long r = ledgerwnd::MakeCellEdit(this, m_pane[p], p, m_font, &m_cellEdit[p])) return r;
  SetupGrids(0);
  m_bGridsReady = 1;
  {
    AFX_MANAGE_RESOURCES use(BonusModule());
    for (UINT bmp : kStatusPictures) m_pane[0]->InitBitMap(bmp);
  }
  m_lockBox->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_lockBox->EnableWindow(!m_bNencho);
  Relayout();
  FocusPane(0);
  return 0;
}

void ClR020Wnd::SetupGrids(int firstPane) {
  CRect c;
  GetClientRect(&c);
  const int col = (c.Width() - 6 * m_cw) / 4 + 2 * m_cw;
  static short staffFmt[2] = {2, 1}, itemFmt[2] = {1, 2};
  static char t0[] = "社員コード", t1[] = "氏名　　      ";
  static char* staffTitles[2] = {t0, t1};
  // Room for the titles in UTF-8 as well (the fuzz tree's literals).
  static char names[4][24] = {"", "勤怠項目    ", "支給項目    ", "控除項目    "};
  static char filler[] = "              ";
  static char* titles[4][2];
  const short bandRows[4] = {11, 1, 1, 1};
  for (int p = firstPane; p < kPanes; ++p) {
    titles[p][0] = names[p];
    titles[p][1] = filler;
    const long count = p == 0 ? std::max<long>(m_lCount[0], 1) : m_lCount[p];
    m_pane[p]->Initial(count, 1, 0, p == 0 ? staffFmt : itemFmt, 2, p == 0 ? staffTitles : titles[p],
                       static_cast<short>(p * col), static_cast<short>((3 - p) * col), static_cast<long>(m_headH),
                       bandRows[p], 0, nullptr, kR020PaneMsg[p][0], kR020PaneMsg[p][1], kR020PaneMsg[p][2],
                       kR020PaneMsg[p][3], kR020PaneMsg[p][4], kR020PaneMsg[p][5], kR020PaneMsg[p][6], 0, 1, 0);
    if (m_pane[p]->GetDataMax() > 0) m_pane[p]->SetCurSel(p == 0 ? m_lIndex : 0, 0);
  }
}

void ClR020Wnd::Relayout() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_pane[3]) return;
  CRect c;
  GetClientRect(&c);
  const int W = m_cw, H = m_ch + 4, R = c.right;
  m_pFuncBar->MoveWindow(0, 0, c.Width(), m_top - 4);
  m_lockBox->MoveWindow(R - 13 * W, m_top, 12 * W, H);
  m_modeText->MoveWindow(R - 35 * W, m_top + 2, 21 * W, H - 4);
  int x = m_left;
  const int widths[3] = {8, 32, 32};
  for (int i = 0; i < 3; ++i) {
    m_head[i]->SetDispRect(CRect(x, m_top + H + 2, x + widths[i] * W, m_top + 2 * H));
    x += widths[i] * W + 6;
  }
  const int col = (c.Width() - 6 * W) / 4 + 2 * W;
  for (int p = 0; p < kPanes; ++p) m_pane[p]->ReSize(static_cast<short>((3 - p) * col), static_cast<short>(p * col));
  if (m_nPane >= 1) OpenCellEdit();
}

// ---- painting

void ClR020Wnd::Paint() {
  CPaintDC dc(this);
  if (!m_bGridsReady) return;
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  const bool any = m_lCount[0] > 0;
  const StBHEDINFO h = any ? m_proc->GetBhed() : StBHEDINFO{};
  for (int p = 0; p < kPanes; ++p) m_pane[p]->ShowUpDown(&dc);
  auto line = [&](int pane, short row, short column, const char* text, short align) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s", text);
    MTRX_DLINE rec{row, 0, column, column, align, buf};
    m_pane[pane]->ShowDLine(&dc, reinterpret_cast<char*>(&rec));
  };
  const int64_t money[10] = {h.PrevHasuKin,  h.CurrentHasuKin, h.NenchoGaku, h.KojogoShikyuKin,
                             h.JitsuShikyuKin, h.FurikomiKin1, h.FurikomiKin2, h.FurikomiKin3,
                             h.PayGenkinKin, h.GenbutsuTotal};
  for (short i = 0; i < 11; ++i) {
    line(0, i, 0, kR020Totals[i], 1);
    char v[64] = "";
    if (any && i < 10) ledgerwnd::Money(v, sizeof v, money[i], ledgerwnd::kTotalDigits);
    else if (any) std::snprintf(v, sizeof v, "%ld", static_cast<long>(h.FuyoCount));
    line(0, i, 1, v, 2);
  }
  char v[64] = "";
  line(2, 0, 0, "支給合計", 1);
  if (any) ledgerwnd::Money(v, sizeof v, h.ShikyuKinTotal, ledgerwnd::kTotalDigits);
  line(2, 0, 1, v, 2);
  v[0] = 0;
  line(3, 0, 0, "控除合計", 1);
  if (any) ledgerwnd::Money(v, sizeof v, h.KojoTotalKin, ledgerwnd::kTotalDigits);
  line(3, 0, 1, v, 2);
  char code[16] = "", name[64] = "", bumon[64] = "";
  if (any) {
    const std::vector<StR020STAFFIDX> staff = m_proc->GetStaffRows();
    if (m_lIndex >= 0 && m_lIndex < static_cast<long>(staff.size())) {
      const StR020STAFFIDX& s = staff[static_cast<size_t>(m_lIndex)];
      std::snprintf(code, sizeof code, "%06ld", static_cast<long>(s.ShainID));
      std::snprintf(name, sizeof name, "%-30.30s", s.Name);
      char d[64] = "";
      ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, d);
      std::snprintf(bumon, sizeof bumon, "%-30s", d);
    }
  }
  const char* texts[3] = {code, name, bumon};
  for (int i = 0; i < 3; ++i) {
    m_head[i]->SetText(texts[i], &dc);
    m_head[i]->Disp(&dc);
  }
  if (old) dc.SelectObject(old);
}

void ClR020Wnd::PaintRow(int pane, long row) {
  if (!m_pane[pane]) return;
  char a[64] = "", b[64] = "";
  char* texts[2] = {a, b};
  COLORREF colour = RGB(0, 0, 0);
  if (pane == 0) {
    UINT picture = 0;
    const std::vector<StR020STAFFIDX> staff = m_proc->GetStaffRows();
    if (staff.empty()) {
      std::snprintf(b, sizeof b, "登録なし");
    } else if (row >= 0 && row < static_cast<long>(staff.size())) {
      ledgerwnd::StaffRow(staff[static_cast<size_t>(row)], a, sizeof a, b, sizeof b, &colour);
      picture = m_proc->StatusPicture(staff[static_cast<size_t>(row)]);
    }
    m_pane[0]->ShowData(row, 0, texts, colour);
    if (picture) m_pane[0]->ShowBitMap(row, picture, 0, 0);
    return;
  }
  if (row < 0 || row >= m_lCount[pane]) return;
  std::snprintf(a, sizeof a, "%s", m_cells[pane][row].Name);
  ValueText(pane, row, b, sizeof b);
  m_pane[pane]->ShowData(row, 0, texts, RGB(0, 0, 0));
}

// An item's value as its pane shows it: blank without employees, for a
// locked employee without stored data, and outside the rows' pay forms.
void ClR020Wnd::ValueText(int pane, long row, char* out, size_t size) const {
  out[0] = 0;
  if (pane < 1 || pane >= kPanes || row < 0 || row >= m_lCount[pane]) return;
  if (m_lCount[0] <= 0 || (m_lLock == 1 && !m_proc->ExistBhed())) return;
  if (!ledgerwnd::ShowsValue(m_proc->GetShed().BasepayType)) return;
  const StR020ITEMCELL& cell = m_cells[pane][row];
  if (pane == 1) CConv().ConvCYtoStr(out, cell.Amount, 9, 2);
  else ledgerwnd::Money(out, size, cell.Amount.int64, 9);
}

std::string ClR020Wnd::ShownValue(int pane, long row) const {
  char t[64] = "";
  ValueText(pane, row, t, sizeof t);
  return t;
}

void ClR020Wnd::RefreshFuncBar() {
  if (!m_pFuncBar) return;
  const StSHEDINFO s = m_proc->GetShed();
  for (short k = 0; k < 12; ++k) {
    const char* caption = kR020Keys[k];
    if (m_bShiftShown) caption = k == 10 ? (m_lMode == 1 || m_lMode == 3 ? "雇用計算へ" : "雇用手入へ")
                                 : k == 11 ? (m_lMode == 1 || m_lMode == 2 ? "所得計算へ" : "所得手入へ")
                                           : "";
    else if (k == 10) caption = m_lMode == 0 ? "手入力へ" : "自動計算へ";
    m_pFuncBar->SetCaption(k, caption);
    m_pFuncBar->SetKeyVisible(k, *caption != 0 && (!m_bShiftShown || m_lMode != 0));
  }
  if (m_bShiftShown) {
    m_pFuncBar->SetKeyLock(10, m_lMode == 0 || s.KoyoType == 0 || s.KoyoTenyuryoku == 1);
    m_pFuncBar->SetKeyLock(11, m_lMode == 0 || s.IncomeTaxType == 1 || s.IncomeTaxTenyuryoku == 1);
  } else {
    m_pFuncBar->SetKeyLock(1, !m_proc->IsTotalReturns());
    m_pFuncBar->SetKeyLock(10, 0);
    m_pFuncBar->SetKeyLock(11, 0);
  }
  if (m_modeText) m_modeText->SetWindowText(ClR025Wnd::ModeText(m_lMode));
}

// ---- editing

void ClR020Wnd::HideCellEdit() {
  for (int p = 1; p < kPanes; ++p)
    if (m_cellEdit[p] && m_cellEdit[p]->GetSafeHwnd()) m_cellEdit[p]->ShowWindow(SW_HIDE);
  m_nEditPane = 0;
}

void ClR020Wnd::OpenCellEdit() {
  HideCellEdit();
  const int p = m_nPane;
  if (p < 1 || !m_pane[p] || !m_pane[p]->GetSafeHwnd()) return;
  const long row = m_pane[p]->GetCurSel();
  CRect r;
  if (m_lCount[0] <= 0 || row < 0 || row >= m_lCount[p] || !m_cells[p][row].Editable ||
      !m_pane[p]->GetRowLineRect(0, 1, &r)) {
    m_pane[p]->SetFocus();
    return;
  }
  const StR020ITEMCELL& cell = m_cells[p][row];
  ledgerwnd::OpenEdit(m_cellEdit[p], p, cell, &m_cyEdit);
  m_cellEdit[p]->MoveWindow(&r, FALSE);
  m_cellEdit[p]->ShowWindow(SW_SHOW);
  m_cellEdit[p]->SetSel();
  m_cellEdit[p]->SetFocus();
  m_nEditPane = static_cast<short>(p);
}

// The open edit's value into its cell; a changed value recalculates.
void ClR020Wnd::CloseCellEdit() {
  const int p = m_nEditPane;
  if (p >= 1 && m_cellEdit[p]) {
    m_cellEdit[p]->GetData();
    const long row = m_pane[p]->GetCurSel();
    if (row >= 0 && row < m_lCount[p] && m_cells[p][row].Amount.int64 != m_cyEdit.int64) {
      m_cells[p][row].Amount = m_cyEdit;
      m_bEdited = 1;
    }
  }
  if (!m_bEdited) return;
  m_bEdited = 0;
  m_bChanged = 1;
  m_proc->SetKintaiData(m_cells[1]);
  m_proc->SetShikyuData(m_cells[2]);
  m_proc->SetKoujyoData(m_cells[3]);
  if (long r = Calc()) ledgerwnd::Show(this, r);
  for (int q = 1; q < kPanes; ++q) m_pane[q]->Invalidate(FALSE);
  Invalidate(FALSE);
}

void ClR020Wnd::FocusPane(int pane) {
  if (pane < 0 || pane >= kPanes || !m_pane[pane]) return;
  HideCellEdit();
  m_nPane = static_cast<short>(pane);
  for (int p = 0; p < kPanes; ++p)
    if (p != pane) m_pane[p]->NaKillFocus();
  m_pane[pane]->SetFocus();
  m_pane[pane]->NaSetFocus();
  if (pane >= 1) OpenCellEdit();
}

void ClR020Wnd::OnKey(int pane, UINT key) {
  if (key >= VK_F1 && key <= VK_F12) return OnFunctionKey(key);
  if (key == VK_ESCAPE) {
    if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
    return;
  }
  if (key == VK_SHIFT) return;
  CloseCellEdit();
  const long rows = pane == 0 ? m_lCount[0] : m_lCount[pane];
  const long cur = m_pane[pane]->GetCurSel();
  auto next = [&](int step) {
    int p = (pane + step + kPanes) % kPanes;
    if (m_lCount[p] <= 0 && p != 0) p = (p + step + kPanes) % kPanes;
    return p;
  };
  switch (key) {
    case VK_TAB:
    case VK_DOWN:
      if (cur < rows - 1) m_pane[pane]->SetCurSel(cur + 1);
      break;
    case VK_RETURN:
      if (pane == 0 || cur >= rows - 1) {
        if (pane == 3) {
          HideCellEdit();
          return;
        }
        const int p = next(1);
        if (p != 0 && m_lCount[p] > 0) m_pane[p]->SetCurSel(0, 0);
        return FocusPane(p);
      }
      m_pane[pane]->SetCurSel(cur + 1);
      break;
    case VK_UP:
      if (cur > 0) m_pane[pane]->SetCurSel(cur - 1);
      break;
    case VK_LEFT: return FocusPane(next(-1));
    case VK_RIGHT: return FocusPane(next(1));
    case VK_PRIOR: m_pane[pane]->PagePrev(); break;
    case VK_NEXT: m_pane[pane]->PageNext(); break;
    default: return;
  }
  if (pane >= 1) OpenCellEdit();
}

// ---- employees

// The save point: nothing without employees, for an employee locked here
// and in the processor, or for stored data left unchanged.
void ClR020Wnd::SaveShain() {
  if (m_lCount[0] <= 0) return;
  if (m_lLock == 1 && m_proc->GetLock() == 1) return;
  if (!m_bChanged && m_proc->ExistBhed()) return;
  if (m_pane[0]) m_pane[0]->UpdateDraw(m_lIndex);
  m_bChanged = 0;
  if (long r = m_proc->SaveShain(m_lLock, m_lMode)) {
    m_bChanged = 1;
    ledgerwnd::Show(this, r);
    if (ClTblAcr::IsChangedByOther(r)) ShowStoredShain();
    return;
  }
  if (CWnd* f = GetMDIFrame()) f->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(ledgerwnd::kShownData.mask), 0);
}

// The employee as stored, after a save refused because another workstation
// changed him: nothing of this screen's edit is kept.
void ClR020Wnd::ShowStoredShain() {
  m_bChanged = 0;
  m_bRefused = true;
  long changed = 0;
  if (long e = m_proc->SelectShain(m_lIndex, &changed, 0)) return ledgerwnd::Show(this, e);
  TakeShainState();
  if (long e = Calc()) ledgerwnd::Show(this, e);
  SetupGrids(1);
  Relayout();
  for (int p = 0; p < kPanes; ++p) m_pane[p]->Invalidate(FALSE);
  if (m_lockBox) m_lockBox->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED);
  RefreshFuncBar();
  Invalidate(FALSE);
}

void ClR020Wnd::ChangeShain(long index) {
  if (index < 0 || index >= m_lCount[0] || index == m_lIndex) return;
  CloseCellEdit();
  m_bRefused = false;
  SaveShain();
  if (m_bChanged || m_bRefused) {
    m_pane[0]->SetCurSel(m_lIndex, 0);
    return;
  }
  long changed = 0;
  if (long r = m_proc->SelectShain(index, &changed, 0)) {
    ledgerwnd::Show(this, r);
    m_pane[0]->SetCurSel(m_lIndex, 0);
    return;
  }
  m_lIndex = index;
  m_bChanged = 0;
  WarnLaterFraction();
  TakeShainState();
  if (long r = Calc()) ledgerwnd::Show(this, r);
  SetupGrids(1);
  Relayout();
  for (int p = 0; p < kPanes; ++p) m_pane[p]->Invalidate(FALSE);
  m_lockBox->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_lockBox->EnableWindow(!m_bNencho);
  RefreshFuncBar();
  Invalidate(FALSE);
  if (m_nPane >= 1) OpenCellEdit();
}

void ClR020Wnd::Reload() {
  HideCellEdit();
  m_nPane = 0;
  m_lIndex = 0;
  long changed = 0;
  const long r = m_proc->GetStaffCount() > 0 ? m_proc->SelectShain(0, &changed, 0) : -17100;
  if (r != 0 && r != -17100) return ledgerwnd::Show(this, r);
  m_lCount[0] = m_proc->GetStaffCount();
  if (r == -17100) m_lCount[1] = m_lCount[2] = m_lCount[3] = 0;
  if (long e = Calc()) return ledgerwnd::Show(this, e);
  SetRedraw(FALSE);
  SetupGrids(0);
  SetRedraw(TRUE);
  Invalidate();
  TakeShainState();
  RefreshFuncBar();
  m_lockBox->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_lockBox->EnableWindow(!m_bNencho);
  Relayout();
  FocusPane(0);
}

void ClR020Wnd::ToggleLock() {
  const long want = m_lockBox->GetCheck() == BST_CHECKED ? 1 : 0;
  if (want == m_lLock || m_lCount[0] <= 0) return;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto keep = [&] { m_lockBox->SetCheck(m_lLock == 1 ? BST_CHECKED : BST_UNCHECKED); };
  if (!want) {
    if (m_bNencho) return keep();
    long newer = 0;
    if (long r = m_proc->GetLaterBonusCount(&newer); r < 0) return ledgerwnd::Show(this, r), keep();
    if (newer > 1) return ledgerwnd::Show(this, 17122), keep();
    if (msg->DispNmlMsg(this, 17115, "") != IDYES) return keep();
    long later = 0;
    m_proc->Access().GetBonusFutureCount(m_proc->GetYearCount(), &later);
    if (later > 0) {
      if (msg->DispNmlMsg(this, 17116, "") != IDYES) return keep();
      // A failed delete keeps the lock: nothing of later rounds was lost.
      if (long r = m_proc->DeleteFutureData(m_proc->GetShainID()); r != 0) return ledgerwnd::Show(this, r), keep();
      m_proc->CheckFutureData();
    }
  } else {
    CloseCellEdit();
  }
  m_lLock = want;
  m_bChanged = 1;
  SaveShain();
  if (!want) {
    long changed = 0;
    if (long r = m_proc->SelectShain(m_lIndex, &changed, 0)) ledgerwnd::Show(this, r);
    m_lMode = m_proc->GetInputMode();
  }
  if (long r = Calc()) ledgerwnd::Show(this, r);
  SetupGrids(1);
  Relayout();
  RefreshFuncBar();
  Invalidate(FALSE);
  FocusPane(0);
  m_pane[0]->SetCurSel(m_lIndex, 0);
}

// ---- commands

void ClR020Wnd::RunKey(int key) {
  static const UINT commands[24] = {0, kR020CmdPremium, kR020CmdFraction, kR020CmdRecalc, kR020CmdSearch, 0, 0,
                                    kR020CmdPrint, kR020CmdText, 0, kR020CmdManual, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    kR020CmdKoyo, kR020CmdTax};
  if (key == 0) {
    ClHelpMgr::DispTopic("Corvel.chm", "R/r020win.htm");
    return;
  }
  if (key == 11) {
    PostMessage(WM_CLOSE);
    return;
  }
  if (key > 0 && key < 24 && commands[key]) PostMessage(WM_COMMAND, commands[key], 0);
}

void ClR020Wnd::OnFunctionKey(UINT key) {
  if (const int command = ledgerwnd::KeyCommand(key, m_bShiftShown); command >= 0) RunKey(command);
}

void ClR020Wnd::CmdPremium() {
  if (m_bNencho) return ledgerwnd::Show(this, 17119);
  if (m_lMode == 0) return ledgerwnd::Show(this, 17120);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17121);
  CloseCellEdit();
  SaveShain();
  m_proc->GetHknData(&m_hkn);
  ClR020030HknD dlg(this, &m_hkn, m_proc->GetShed().ShugyoType & 0xFF, 1);
  const long r = static_cast<long>(dlg.DoModal());
  if (r == IDOK) {
    m_proc->SetHknData(&m_hkn);
    m_bChanged = 1;
    SaveShain();
    if (long e = Calc()) ledgerwnd::Show(this, e);
    SetupGrids(1);
    Invalidate(FALSE);
  } else if (r != IDCANCEL) {
    ledgerwnd::Show(this, r);
  }
  FocusPane(m_nPane);
}

void ClR020Wnd::CmdFraction() {
  const StCOMPINFO& comp = *m_proc->GetCompInfoPtr();
  if (comp.HasuAdjustType == 0) return ledgerwnd::Show(this, 17117);
  if (m_proc->GetShed().PayHasuAdjustType == 0) return ledgerwnd::Show(this, 17114);
  if (m_bNencho) return ledgerwnd::Show(this, 17113);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17112);
  CloseCellEdit();
  SaveShain();
  StR020HASUDATA data{};
  data.HasuAdjustType = comp.HasuAdjustType;
  data.PrevHasuKin = m_proc->GetPrevHasu();
  ClR020HasD dlg(this, &data);
  const long r = static_cast<long>(dlg.DoModal());
  if (r == IDOK) {
    m_proc->SetPrevHasu(data.PrevHasuKin);
    m_bChanged = 1;
    SaveShain();
    if (long e = Calc()) ledgerwnd::Show(this, e);
    SetupGrids(1);
    Invalidate(FALSE);
  } else if (r != IDCANCEL) {
    ledgerwnd::Show(this, r);
  }
  FocusPane(m_nPane);
}

void ClR020Wnd::CmdRecalc() {
  if (m_bNencho) return ledgerwnd::Show(this, 17107);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17100);
  if (m_lMode != 0) return ledgerwnd::Show(this, 17101);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 17108, "") != IDYES) return FocusPane(m_nPane);
  CloseCellEdit();
  SaveShain();
  m_proc->SetShikyuFromMaster();
  m_proc->SetKoujyoFromMaster();
  if (long r = m_proc->ResetPrevHasu()) return ledgerwnd::Show(this, r);
  m_bChanged = 1;
  if (long r = Calc()) ledgerwnd::Show(this, r);
  for (int p = 1; p < kPanes; ++p) m_pane[p]->Invalidate(FALSE);
  Invalidate(FALSE);
  FocusPane(m_nPane);
}

void ClR020Wnd::CmdSearch() {
  CloseCellEdit();
  SaveShain();
  m_find.Value = m_proc->GetShed().BonusShikyuYN;
  char date[wp::kSqlDateTimeSize] = "";
  wp::FormatSqlDateTime(m_proc->GetShikyuYMD(), date);
  m_find.PayDate = date;
  ClR020FndD dlg(this, &m_find, 0);
  dlg.SetListVariant(m_proc->GetRoundStatus());
  dlg.SetYearCount(m_proc->GetYearCount());
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK) {
    if (r != IDCANCEL) ledgerwnd::Show(this, static_cast<long>(r));
    return FocusPane(m_nPane);
  }
  const std::vector<long> ids = ledgerwnd::ChosenIds(dlg);
  if (long e = m_proc->MakeStaffIdx(ids.data(), static_cast<long>(ids.size()))) ledgerwnd::Show(this, e);
  Reload();
}

void ClR020Wnd::CmdManual() {
  if (m_bNencho) return ledgerwnd::Show(this, 17110);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17109);
  CloseCellEdit();
  SaveShain();
  if (m_lMode != 0) {
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17111, "") != IDYES) return FocusPane(m_nPane);
    m_lMode = 0;
  } else {
    m_lMode = ledgerwnd::ManualMode(m_proc->GetShed());
  }
  m_bChanged = 1;
  SaveShain();
  m_lMode = m_proc->GetInputMode();
  if (long r = Calc()) ledgerwnd::Show(this, r);
  for (int p = 1; p < kPanes; ++p) m_pane[p]->Invalidate(FALSE);
  RefreshFuncBar();
  Invalidate(FALSE);
  FocusPane(m_nPane);
}

void ClR020Wnd::CmdSwap(bool koyo) {
  if (m_lMode == 0) return;
  if (m_bNencho) return ledgerwnd::Show(this, 17110);
  if (m_lLock == 1) return ledgerwnd::Show(this, 17109);
  CloseCellEdit();
  SaveShain();
  m_lMode = ledgerwnd::SwapMode(m_lMode, koyo);
  m_bChanged = 1;
  SaveShain();
  m_lMode = m_proc->GetInputMode();
  if (long r = Calc()) ledgerwnd::Show(this, r);
  for (int p = 1; p < kPanes; ++p) m_pane[p]->Invalidate(FALSE);
  RefreshFuncBar();
  Invalidate(FALSE);
  FocusPane(m_nPane);
}

void ClR020Wnd::CmdMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  ledgerwnd::CommandMenu(menu, m_pFuncBar, m_lMode);
  m_bMenu = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_bMenu = 0;
  FocusPane(m_nPane);
}

// F8: the statements of the list the settings choose; while nobody is to
// be printed the print dialog says so and opens again.
void ClR020Wnd::CmdPrint() {
  CloseCellEdit();
  SaveShain();
  if (m_prn.hListA) GlobalFree(m_prn.hListA);
  if (m_prn.hListB) GlobalFree(m_prn.hListB);
  m_prn.hListA = m_prn.hListB = nullptr;
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  if (long r = m_proc->GetPrintStaffIdx(&a, &na, &b, &nb)) return ledgerwnd::Show(this, r);
  m_prn.hListA = a, m_prn.nCountA = static_cast<int32_t>(na);
  m_prn.hListB = b, m_prn.nCountB = static_cast<int32_t>(nb);
  m_prnFlag[0].assign(static_cast<size_t>(na) + 1, 1);
  m_prnFlag[1].assign(static_cast<size_t>(nb) + 1, 1);
  m_prn.pFlagA = m_prnFlag[0].data();
  m_prn.pFlagB = m_prnFlag[1].data();
  m_prn.strMsg1 = m_szPrint[0], m_prn.strMsg2 = m_szPrint[1], m_prn.strMsg3 = m_szPrint[2];
  m_prn.strTitle = m_szPrint[3], m_prn.strKeisho = m_szPrint[4];
  m_lPages = m_prn.nSikyugakuPrintYN ? nb : na;
  m_prn.nSelCount = static_cast<int32_t>(m_lPages);
  ClPrnMgr* prn = ClPrnMgr::Instance();
  int r = 0;
  for (;;) {
    r = prn->DispPrnDlg(this, "R020", 1, nullptr);
    if (r != -10405 || m_lPages != 0) break;
    ledgerwnd::Show(this, -17100);
  }
  if (r < 0) return ledgerwnd::Show(this, r);
  if (r >= kPrnPrint && r <= kPrnPdf)
    if (long e = m_proc->ReadMeisaiLayouts(r); e < 0) return ledgerwnd::Show(this, e);
  if (long out = prn->StartOutput(r); out < 0) ledgerwnd::Show(this, out);
}

long ClR020Wnd::SetShoshikiFlag(WPARAM, LPARAM lParam) {
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam))
    f->bAutoPaper = 1, f->bCompanyName = 1, f->bPageNo = 0, f->nDateMode = 0;
  ClPrnMgr::Instance()->SetShoshikiFlag(0xFFFFF3FAul);
  return 0;
}

long ClR020Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(m_lPages);
  return 0;
}

// Each form stock gets its own page; the list form the list-style one.
long ClR020Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  m_proc->SetPrintPageData(static_cast<long>(wParam), static_cast<long>(lParam), &m_prn);
  return 0;
}

// Through F8's command, which a locked key refuses.
void ClR020Wnd::PrintAgain() { PostMessage(WM_COMMAND, kR020CmdPrint, 0); }

// F9: the round as text; no time texts, no messages, no year-to-date
// totals, and every deduction.
void ClR020Wnd::CmdText() {
  CloseCellEdit();
  SaveShain();
  if (m_lCount[0] <= 0) return;
  const ledgerexport::Panes panes{m_cells[1], m_lCount[1], m_cells[2], m_lCount[2], m_cells[3], m_lCount[3]};
  if (long r = ledgerexport::Run(this, *m_proc, panes, true, "R020WND", m_find.BumonID).code; r < 0)
    ledgerwnd::Show(this, r);
  long changed = 0;
  if (long e = m_proc->SelectShain(m_lIndex, &changed, 0)) ledgerwnd::Show(this, e);
  Calc();
  Invalidate(FALSE);
}

// ---- closing and messages

void ClR020Wnd::CloseWindow() {
  if (m_pane[0]) m_pane[0]->TermBitMap();
  CloseCellEdit();
  SaveShain();
  StPRIFINFO row = m_prif;
  CConv conv;
  conv.KanjiCopy(row.Msg1, m_szPrint[0], sizeof row.Msg1 - 1);
  conv.KanjiCopy(row.Msg2, m_szPrint[1], sizeof row.Msg2 - 1);
  conv.KanjiCopy(row.Msg3, m_szPrint[2], sizeof row.Msg3 - 1);
  conv.KanjiCopy(row.Title, m_szPrint[3], sizeof row.Title - 1);
  conv.KanjiCopy(row.Keisho, m_szPrint[4], sizeof row.Keisho - 1);
  row.SikyuYMD = m_prn.dSikyuYMD;
  StPRIFINFO now{};
  now.Kbn = row.Kbn;
  ClTblAcr* t = ClTblAcr::Instance();
  long r = t->SearchPrifInfo(&now);
  if (r >= 0) r = r == 0 ? t->InsertPrifInfo(&row, 1) : t->UpdatePrifInfo(&row, 1);
  if (r < 0) ledgerwnd::Show(this, r);
}

BOOL ClR020Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  auto locked = [&](int key) { return KeyLocked(key); };
  switch (LOWORD(wParam)) {
    case kR020Lock: if (HIWORD(wParam) == BN_CLICKED) ToggleLock(); return TRUE;
    case kR020CmdPremium: if (!locked(1)) CmdPremium(); return TRUE;
    case kR020CmdFraction: if (!locked(2)) CmdFraction(); return TRUE;
    case kR020CmdRecalc: if (!locked(3)) CmdRecalc(); return TRUE;
    case kR020CmdSearch: if (!locked(4)) CmdSearch(); return TRUE;
    case kR020CmdPrint: if (!locked(7)) CmdPrint(); return TRUE;
    case kR020CmdText: CmdText(); return TRUE;
    case kR020CmdManual: if (!locked(10)) CmdManual(); return TRUE;
    case kR020CmdKoyo: if (!locked(22)) CmdSwap(true); return TRUE;
    case kR020CmdTax: if (!locked(23)) CmdSwap(false); return TRUE;
    default: return ClScreenWnd::OnCommand(wParam, lParam);
  }
}

BOOL ClR020Wnd::PreTranslateMessage(MSG* msg) {
  if (ledgerwnd::ShiftChange(msg, &m_bShiftShown)) RefreshFuncBar();
  return ClScreenWnd::PreTranslateMessage(msg);
}

LRESULT ClR020Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (ledgerwnd::DropsBroadcast(*this, message, wParam)) return 0;
  for (int p = 0; p < kPanes; ++p) {
    const UINT* m = kR020PaneMsg[p];
    if (message == m[0]) {
      PaintRow(p, static_cast<long>(lParam));
      return 0;
    }
    if (message == m[1]) return 0;
    if (message == m[2]) {
      OnKey(p, static_cast<UINT>(wParam));
      return 0;
    }
    if (message == m[3]) {
      if (p == 0) {
        ChangeShain(m_pane[0]->GetCurSel());
      } else {
        if (m_nPane == 0) Invalidate(FALSE);
        OpenCellEdit();
      }
      return 0;
    }
    if (message == m[4]) {
      CmdMenu(reinterpret_cast<const POINT*>(lParam));
      return 0;
    }
    if (message == m[5] || message == m[6]) {
      CloseCellEdit();
      FocusPane(p);
      return 0;
    }
  }
  switch (message) {
    case WM_CREATE: {
      if (ClScreenWnd::WindowProc(message, wParam, lParam) == -1) {
        ledgerwnd::Show(this, -10001);
        return -1;
      }
      SetRedraw(FALSE);
      const long r = CreateCtrl();
      SetRedraw(TRUE);
      if (r) {
        ledgerwnd::Show(this, r);
        return -1;
      }
      Invalidate();
      return 0;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      Relayout();
      return r;
    }
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      if (mm) {
        mm->ptMinTrackSize.x = m_cw * 121 + 3 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CYBORDER);
        mm->ptMinTrackSize.y = (m_ch + 4) * 27;
      }
      return 0;
    }
    case WM_SETFOCUS: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      FocusPane(m_nPane);
      return r;
    }
    case WM_KILLFOCUS:
    case WM_DESTROY: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_MDIACTIVATE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* f = GetMDIFrame()) f->PostMessage(1354, 0, 0);
      const bool active = reinterpret_cast<HWND>(lParam) == m_hWnd;
      if (!active || m_bClosing) {
        CloseCellEdit();
        SaveShain();
      }
      return r;
    }
    case WM_MENUCHAR:
      if (m_bMenu) return MAKELRESULT(0, MNC_CLOSE);
      if (LOWORD(wParam) == 'C' || LOWORD(wParam) == 'c') {
        m_lockBox->SetCheck(m_lockBox->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        ToggleLock();
        return MAKELRESULT(0, MNC_CLOSE);
      }
      if (IsZoomed()) return 0;
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      _SLOOKPARAMS look{};
      ClLookMgr::Instance()->GetLookParams(&look);
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(dc, static_cast<COLORREF>(look.fbSetting[0]));
      ::SetTextColor(dc, static_cast<COLORREF>(look.fbSetting[1]));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case 1425:
      m_bChanged = 1;
      m_bEdited = 1;
      return 0;
    case 1424:
      OnKey(m_nEditPane ? m_nEditPane : m_nPane, static_cast<UINT>(wParam));
      return 0;
    case 1384:
    case 1385:
    case 1386:
    case 1387:
      if (m_nEditPane) ledgerwnd::EditCommand(m_cellEdit[m_nEditPane], message);
      return 0;
    case 1924:
    case WM_CLOSE:
      CloseWindow();
      message = WM_CLOSE;
      break;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}
