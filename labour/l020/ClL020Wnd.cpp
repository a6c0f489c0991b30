// The premium summary window (see ClL020Wnd.h): creation with the
// conditions dialog, the fourteen lines in the grid, the estimate edit over
// an editable base, the check box, F7 and printing.
#include "ClL020Wnd.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "l020/ClL020Dlg.h"
#include "l020/ClL020Proc.h"
#include "common/LabourPage.h"
#include "print/PrnMgr.h"
#include "wlib/decimal.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"

namespace {

constexpr long kL020Code = 7020;
constexpr UINT kL020PaintError = WM_APP + 0x7020;

char k20Help[] = "ヘルプ", k20Joken[] = "集計条件", k20Print[] = "印刷", k20End[] = "終了", k20None[] = "";
char* gL020Keys[12] = {k20Help, k20None, k20None, k20None, k20None, k20None,
                       k20Joken, k20Print, k20None, k20None, k20None, k20End};
char k20T0[] = "                            ", k20T1[] = "保険料算定基礎額", k20T2[] = "  保 険 料 率   ",
     k20T3[] = "  被 保 険 者   ", k20T4[] = "   事  業  主   ", k20T5[] = "  保 険 料 額   ";
char* gL020Titles[6] = {k20T0, k20T1, k20T2, k20T3, k20T4, k20T5};
short gL020Formats[6] = {1, 2, 2, 2, 2, 2};
const char* const kL020Items[3] = {"給与・賞与", "給与", "賞与"};

}  // namespace

BEGIN_MESSAGE_MAP(ClL020Wnd, ClBaseWnd)
  ON_MESSAGE(1152, OnMtrxLineEnter)
  ON_MESSAGE(1424, OnEditKey)
  ON_MESSAGE(1425, OnEditValue)
  ON_MESSAGE(1384, OnEditCopyCmd)
  ON_MESSAGE(1385, OnEditCutCmd)
  ON_MESSAGE(1386, OnEditPasteCmd)
  ON_MESSAGE(1387, OnEditUndoCmd)
  ON_MESSAGE(kL020PaintError, OnShowPaintError)
END_MESSAGE_MAP()

ClL020Wnd::ClL020Wnd() = default;

ClL020Wnd::~ClL020Wnd() {
  delete m_proc;
  delete m_edit;
}

long ClL020Wnd::NewProc() {
  delete m_proc;
  m_proc = new (std::nothrow) ClL020Proc;
  if (!m_proc) return -10000;
  return m_proc->CreateAccess();
}

long ClL020Wnd::InitJoken(int keepPeriod) {
  const long r = m_proc ? m_proc->InitJoken(&m_cond, keepPeriod) : -10008;
  return r < 0 ? r : 0;
}

int ClL020Wnd::Create(const char* title, long style) {
  static std::string name;
  name = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kL020Code).GetString();
  static StDBUPDATEINFO masks = {{0, 0x8A009001, 0, 0}};
  SetBaseParam(233, gL020Keys, gL020Titles, 5, name.data(), &masks);
  auto fail = [&](long code) {
    labour::Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  if (long r = NewProc(); r < 0) return fail(r);
  delete m_edit;
  m_edit = new (std::nothrow) CEditNum;
  if (!m_edit) return fail(-10000);
  if (long r = InitJoken(0); r < 0) return fail(r);
  int changed = 0;
  ClL020Dlg dlg(AfxGetMainWnd(), &m_cond, &changed, 1);
  if (dlg.DoModal() != IDOK) {
    delete this;
    return 0;
  }
  return ClBaseWnd::Create(name.c_str(), style);
}

long ClL020Wnd::CreateData() {
  if (m_cond.BumonID != 0) {
    StBUMNINFO b{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, m_cond.BumonID, &found); r < 0) return r;
    std::memset(m_cond.BumonName, 0, sizeof m_cond.BumonName);
    CConv().KanjiCopy(m_cond.BumonName, b.DeptName, sizeof m_cond.BumonName - 1);
  } else {
    std::snprintf(m_cond.BumonName, sizeof m_cond.BumonName, "%s", "全社");
  }
  if (long r = m_proc->ReadBaseSum(&m_cond); r < 0) return r;
  if (long r = m_proc->CalcPremium(m_separate, &m_equal, &m_cond, m_keep != 0 ? 1 : 0); r < 0) return r;
  return 0;
}

void ClL020Wnd::Labels() {
  m_ippan = m_cond.StartYear * 100 + m_cond.StartMonth > 200603 ? 1 : 0;
  char bumon[32] = {};
  std::memcpy(bumon, m_cond.BumonName, sizeof m_cond.BumonName);
  const char* item = m_cond.ItemKind >= 0 && m_cond.ItemKind <= 2 ? kL020Items[m_cond.ItemKind] : "";
  char t[121];
  std::snprintf(t, sizeof t, "項目：%s    部門：%s", item, bumon);
  if (m_pStatic[0]) SetWindowTextA(0, t);
  else std::memcpy(m_CtrlItem[0].label, t, sizeof t);
  char a[48] = {}, b[48] = {};
  m_ConvYmd.ConvYMFromSeirekiYM(m_cond.StartYear * 100 + m_cond.StartMonth, m_cond.Gengou, 3, a);
  m_ConvYmd.ConvYMFromSeirekiYM(m_cond.EndYear * 100 + m_cond.EndMonth, m_cond.Gengou, 3, b);
  std::snprintf(t, sizeof t, "算定期間：%s ～ %s", a, b);
  if (m_pStatic[1]) SetWindowTextA(1, t);
  else std::memcpy(m_CtrlItem[1].label, t, sizeof t);
}

long ClL020Wnd::CreateCtrl() {
  StCTRLITEM items[] = {{0, 1, 0, 50, "", 0, 0},
                        {1, 1, 1, 50, "", 0, 0},
                        {10, 2, 1, 45, "労災保険料・雇用保険料を個別に集計する(&C)", 67, -65}};
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = kL020Code;
  Labels();
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  ShowCheck();
  static short keys[16] = {VK_HOME, VK_END,    VK_UP,   VK_DOWN, VK_RETURN, VK_TAB,  VK_F1,     VK_F7,
                           VK_F8,   VK_F12,    VK_PRIOR, VK_NEXT, VK_LEFT,  VK_RIGHT, VK_ESCAPE, 0};
  if (!m_edit || !m_edit->Init(this, m_pMtrx, 700, m_Look.ctrlFont, 1424, 1425, keys, 16, 0, 1, 0, 0, 0)) return -1;
  m_edit->LimitText(14);
  m_editReady = 1;
  HideEdit();
  return 0;
}

void ClL020Wnd::ShowCheck() {
  if (CWnd* box = GetCtrl(10)) {
    box->ShowWindow(m_equal == 1 ? SW_SHOW : SW_HIDE);
    box->EnableWindow(m_equal == 1);
  }
}

int ClL020Wnd::InitMtrx() {
  return InitialMtrx(kL020Lines, 1, 0, gL020Formats, 6, gL020Titles, 0, 0, static_cast<short>(m_lMtrxTop), 0, 0,
                     nullptr, 1, 1)
             ? 1
             : 0;
}

bool ClL020Wnd::Editable(long line) const {
  if (m_equal == 1 && m_separate == 0) return line == 9;
  return line == 10 || line == 11 || line == 12;
}

void ClL020Wnd::HideEdit() {
  if (!m_editReady || !m_edit || !m_edit->GetSafeHwnd()) return;
  m_edit->ShowWindow(SW_HIDE);
  m_edit->MoveWindow(-100, -100, 0, 0, FALSE);
}

void ClL020Wnd::PlaceEdit() {
  if (!m_editReady || !m_edit || !m_edit->GetSafeHwnd() || !m_pMtrx || !m_proc) return;
  const long line = m_pMtrx->GetCurSel();
  CRect r;
  // The edit stands on the base column only: not when the columns are
  // scrolled off it (the grid's current cell is its first scrolled column).
  if (!Editable(line) || m_pMtrx->GetRowLineRect(0, 1, &r) != TRUE || m_pMtrx->GetCurRow() != 1) {
    HideEdit();
    m_edit->EnableWindow(FALSE);
    return;
  }
  m_edit->MoveWindow(&r);
  m_editValue = m_proc->GetRowBase(static_cast<int>(line));
  CY lo{}, hi{};
  hi.int64 = 99999999999LL * 10000;
  m_edit->SetText(&m_editValue, 0, lo, hi, 0, 0, 0);
  m_edit->ShowWindow(SW_SHOW);
  m_edit->EnableWindow(TRUE);
  m_edit->SetFocus();
  m_edit->SetSel();
}

long ClL020Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const int line = static_cast<int>(lParam);
  L020Texts texts;
  if (!m_proc) return 0;
  if (long r = m_proc->GetRowText(texts, line, m_separate, m_equal, 0); r < 0) {
    // Shown once, after the paint: a box inside WM_PAINT would come back
    // with every line and every repaint.
    if (!m_paintError) {
      m_paintError = 1;
      PostMessage(kL020PaintError, static_cast<WPARAM>(-r));
    }
    return 0;
  }
  if (m_ippan == 0 && line == 6) std::memset(texts, 0, sizeof texts);
  char* p[6];
  for (int i = 0; i < 6; ++i) p[i] = texts[i];
  ShowMtrxData(line, 0, p, 0);
  return 0;
}

LRESULT ClL020Wnd::OnShowPaintError(WPARAM wParam, LPARAM) {
  labour::Show(this, -static_cast<long>(wParam));
  return 0;
}

LRESULT ClL020Wnd::OnMtrxLineEnter(WPARAM, LPARAM) {
  HideEdit();
  if (m_pMtrx) m_pMtrx->SetFocus();
  if (m_proc && m_pMtrx) m_proc->SaveRowBase(static_cast<int>(m_pMtrx->GetCurSel()));
  PlaceEdit();
  return 0;
}

LRESULT ClL020Wnd::OnEditValue(WPARAM, LPARAM) {
  if (!m_pMtrx || !m_proc) return 0;
  const int line = static_cast<int>(m_pMtrx->GetCurSel());
  if (!Editable(line)) return 0;
  _CDecimal d(m_editValue);
  d.Round(3, -3);  // 千円未満切捨て
  m_proc->SetRowBase(d.GetCY(), line);
  m_proc->RecalcRow(line, m_separate, m_equal);
  for (long l = 9; l <= 13; ++l) m_pMtrx->UpdateDraw(l);
  return 0;
}

LRESULT ClL020Wnd::OnEditKey(WPARAM wParam, LPARAM lParam) {
  OnEditValue(0, 0);
  return OnMtrxKeyDown(wParam, lParam);
}

long ClL020Wnd::OnMtrxKeyDown(WPARAM wParam, LPARAM) {
  if (!m_pMtrx) return 0;
  const long cur = m_pMtrx->GetCurSel();
  auto go = [&](long line) {
    if (line >= 0 && line < kL020Lines) m_pMtrx->SetCurSel(line, 1, 0, 1);
  };
  bool refocus = true;
  switch (wParam) {
    case VK_RETURN: HideEdit(), go(::GetKeyState(VK_SHIFT) < 0 ? cur - 1 : cur + 1); break;
    case VK_PRIOR: HideEdit(), m_pMtrx->PagePrev(); break;
    case VK_NEXT: HideEdit(), m_pMtrx->PageNext(); break;
    case VK_END: HideEdit(), go(kL020Lines - 1), refocus = false; break;
    case VK_HOME: HideEdit(), go(0), refocus = false; break;
    case VK_LEFT: HideEdit(), m_pMtrx->SetCurRow(-1); break;
    case VK_RIGHT: HideEdit(), m_pMtrx->SetCurRow(1); break;
    case VK_UP:
      HideEdit();
      if (cur > 0) go(cur - 1);
      break;
    case VK_DOWN:
      HideEdit();
      if (cur < kL020Lines - 1) go(cur + 1);
      break;
    default: OnKeyDownFunction(static_cast<long>(wParam), 0); return 0;
  }
  if (!m_hWnd || !::IsWindow(m_hWnd)) return 0;
  if (refocus) m_pMtrx->SetFocus();
  PlaceEdit();
  return 0;
}

void ClL020Wnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_pMtrx) m_pMtrx->HScroll(code, pos, bar);
  HideEdit();
  if (m_pMtrx) m_pMtrx->SetFocus();
  PlaceEdit();
}

long ClL020Wnd::OnMtrxSelChange(WPARAM, LPARAM) {
  HideEdit();
  PlaceEdit();
  return 0;
}

long ClL020Wnd::OnMtrxLMouse(WPARAM, LPARAM) {
  HideEdit();
  if (m_pMtrx) m_pMtrx->SetFocus();
  PlaceEdit();
  return 0;
}

namespace {
LRESULT L020EditCommand(CEditNum* e, UINT msg) {
  if (e && e->GetSafeHwnd() && ::GetFocus() == e->GetSafeHwnd()) e->SendMessage(msg);
  return 0;
}
}  // namespace

LRESULT ClL020Wnd::OnEditCopyCmd(WPARAM, LPARAM) { return L020EditCommand(m_edit, WM_COPY); }
LRESULT ClL020Wnd::OnEditCutCmd(WPARAM, LPARAM) { return L020EditCommand(m_edit, WM_CUT); }
LRESULT ClL020Wnd::OnEditPasteCmd(WPARAM, LPARAM) { return L020EditCommand(m_edit, WM_PASTE); }
LRESULT ClL020Wnd::OnEditUndoCmd(WPARAM, LPARAM) { return L020EditCommand(m_edit, WM_UNDO); }

void ClL020Wnd::OnGetMinMaxInfo(MINMAXINFO* mmi) {
  if (mmi && ::GetSystemMetrics(SM_CYSCREEN) > 680) mmi->ptMinTrackSize = {768, 560};
  ClBaseWnd::OnGetMinMaxInfo(mmi);
}

void ClL020Wnd::AfterGrid() {
  if (InitMtrx()) {
    Invalidate();
    ResizeCtrl();
  } else {
    labour::Show(this, -10003);
  }
}

void ClL020Wnd::ReloadData() {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_strScreenName.GetString(), "集計中...", 0, "中断");
  scale.DispScaleMsg((std::string(m_strScreenName.GetString()) + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  HideEdit();
  auto fail = [&](long code) {
    scale.EndScale();
    ::SetCursor(old);
    labour::Show(this, code);
    PostMessage(WM_CLOSE);
  };
  if (long r = NewProc(); r < 0) return fail(r);
  if (long r = InitJoken(1); r < 0) return fail(r);
  if (long r = CreateData(); r < 0) return fail(r);
  Labels();
  ShowCheck();
  scale.EndScale();
  ::SetCursor(old);
  m_paintError = 0;
  AfterGrid();
}

void ClL020Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "L/L020win.htm"); }

void ClL020Wnd::OnF7Key() {
  HideEdit();
  int changed = 0;
  ClL020Dlg dlg(this, &m_cond, &changed, 0);
  if (dlg.DoModal() != IDOK) return PlaceEdit();
  // Items, department or period changed: the estimated bases are derived
  // again; only rates: the bases typed stay.
  if (changed) m_separate = 0;
  else m_keep = 1;
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_strScreenName.GetString(), "集計中...", 0, "中断");
  scale.DispScaleMsg((std::string(m_strScreenName.GetString()) + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long r = CreateData();
  m_keep = 0;
  scale.EndScale();
  ::SetCursor(old);
  if (r < 0) {
    labour::Show(this, r);
  } else {
    Labels();
    ShowCheck();
    if (m_separate == 0) SetCheck(10, BST_UNCHECKED);
  }
  m_paintError = 0;
  AfterGrid();
}

long ClL020Wnd::OnBtnClicked(WPARAM wParam, LPARAM lParam) {
  if (static_cast<long>(wParam) != 10) return ClBaseWnd::OnBtnClicked(wParam, lParam);
  HideEdit();
  m_separate = GetCheck(10) == BST_CHECKED ? 1 : 0;
  if (long r = m_proc->CalcPremium(m_separate, &m_equal, &m_cond, 1); r < 0) {
    labour::Show(this, r);
    return 0;
  }
  ShowCheck();
  AfterGrid();
  return 0;
}

void ClL020Wnd::OnF8Key() {
  HideEdit();
  labour::PrintByDialog(this, "L020", 0);
}

long ClL020Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClBaseWnd::SetShoshikiFlag(wParam, lParam);
  labour::PrintTheDate(reinterpret_cast<void*>(lParam));
  return 0;
}

long ClL020Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(1);
  return 0;
}

long ClL020Wnd::SetFormData(WPARAM, LPARAM) {
  if (m_proc) m_proc->SetFormData(m_cond, m_ippan, m_separate, m_equal);
  return 0;
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenL020, ClL020Wnd)
