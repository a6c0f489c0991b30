// The cash denomination table window (see ClR050Wnd.h): creation, the
// grid in both orders, the denominations, the search, printing and the
// text export.
#include "ClR050Wnd.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClFileMgr.h"
#include "ClFunctionBar.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "wlib/ClTxtOutDlg.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "r050/ClR050Dlgs.h"
#include "r050/ClR050Proc.h"
#include "win/globalmem.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

constexpr long kR050Code = 4050;

// A money field without its leading blanks: the grid aligns it, and a
// padded field wider than its column would be drawn from the left.
const char* R050Trim(const char* t) {
  while (*t == ' ') ++t;
  return t;
}

void R050Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

char k50Help[] = "ヘルプ", k50Kin[] = "金種", k50Search[] = "検索", k50Print[] = "印刷", k50Text[] = "テキスト", k50End[] = "終了",
     k50None[] = "";
char* gR050Keys[12] = {k50Help, k50None, k50None, k50None, k50Kin, k50None, k50Search, k50Print, k50Text, k50None, k50None, k50End};
char k50Bumon[] = "     所   属    ", k50Code[] = "社員コード", k50Name[] = "     氏   名    ", k50KinCol[] = " 支 払 金 額 ";
char k50K0[] = " 10,000円 ", k50K1[] = "  5,000円 ", k50K2[] = "  2,000円 ", k50K3[] = "  1,000円 ", k50K4[] = "    500円 ",
     k50K5[] = "    100円 ", k50K6[] = "     50円 ", k50K7[] = "     10円 ", k50K8[] = "      5円 ", k50K9[] = "      1円 ";
char* gR050KindTitles[kR050Kinds] = {k50K0, k50K1, k50K2, k50K3, k50K4, k50K5, k50K6, k50K7, k50K8, k50K9};
char* gR050All[14] = {k50Bumon, k50Code, k50Name, k50KinCol, k50K0, k50K1, k50K2, k50K3, k50K4, k50K5, k50K6, k50K7, k50K8, k50K9};

}  // namespace

ClR050Wnd::ClR050Wnd() { std::memcpy(m_titles, gR050All, sizeof m_titles); }

ClR050Wnd::~ClR050Wnd() {
  delete m_proc;
}

long ClR050Wnd::NewProc() {
  delete m_proc;
  m_proc = new (std::nothrow) ClR050Proc;
  if (!m_proc) return -10000;
  return m_proc->ResetAccess();
}

void ClR050Wnd::PayDateText(char* out, size_t size, const char* format) const {
  char date[48] = {};
  CConvYmd ymd;
  if (m_era == 0) ymd.ConvWareki(date, m_payDate, 3);
  else ymd.ConvSeireki(date, m_payDate, 3);
  std::snprintf(out, size, format, date);
}

int ClR050Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kR050Code).GetString();
  static StDBUPDATEINFO masks = {{0, 0x8200B001, 0, 0}};
  SetBaseParam(246, gR050Keys, gR050All, 6, m_title.data(), &masks);
  auto fail = [&](long code) {
    R050Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  if (long r = NewProc(); r < 0) return fail(r);
  StBCNTINFO cnt{};
  if (long r = ClGyomuMgr::Instance()->GetBcntInfo(&cnt); r < 0) return fail(r);
  m_yearCount = cnt.CurrentBonusCount;
  if (long r = ReadAllGroups(); r < 0) return fail(r);
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClR050Wnd::ReadAllGroups() {
  m_cond = StR050COND{};
  m_cond.YearCount = static_cast<int32_t>(m_yearCount);
  ClGeneric* generic = ClGyomuMgr::Instance()->GetGenericObject();
  if (!generic) return -10102;
  void* block = nullptr;
  long n = 0;
  long r = generic->ReadGroup(&block, &n);
  if (block) {
    if (r >= 0) {
      const auto* rec = static_cast<const StPCNTINFO*>(GlobalLock(block));
      for (long i = 0; rec && i < n && m_cond.GroupCount < 99; ++i) m_cond.GroupID[m_cond.GroupCount++] = rec[i].GroupId;
      GlobalUnlock(block);
    }
    GlobalFree(block);
  }
  return r < 0 ? r : 0;
}

long ClR050Wnd::CreateData() {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  gm->GetGengou(&m_era);
  if (long r = m_proc->GetBonusInfo(m_yearCount, &m_payDate, m_bonusName, sizeof m_bonusName); r < 0) return r;
  if (!m_reloading) {
    int32_t order = 0;
    if (ClSaveMgr::Instance()->GetSaveData(2, "R0500001", &order, sizeof order) == 0) m_order = order == 1 ? 1 : 0;
    if (ClSaveMgr::Instance()->GetSaveData(2, "R0500000", m_kinds, sizeof m_kinds) == -5)
      for (int32_t& k : m_kinds) k = 1;
    m_kinds[9] = 1;
    m_proc->SetDenominations(m_kinds);
    m_prn = StR050PRN{1, static_cast<int32_t>(m_payDate), 0};
  } else if (m_cond.GroupCount > 0) {
    StPCNTINFO g{};
    long rows = 0;
    if (long r = ClTblAcr::Instance()->GetPcntInfo(&g, m_cond.GroupID[0], &rows); r < 0) return r;
  }
  if (long r = m_proc->LoadData(m_cond, m_order, &m_rows); r < 0) return r;
  if (long r = m_proc->CountAll(m_yearCount, &m_total, m_order, m_rows); r < 0) return r;
  if (m_rows == 0) return -17400;
  SetColumnTitles();
  return 0;
}

void ClR050Wnd::SetColumnTitles() {
  short n = 0;
  if (m_order == 1) m_titles[n++] = k50Bumon;
  m_titles[n++] = k50Code, m_titles[n++] = k50Name, m_titles[n++] = k50KinCol;
  for (int d = 0; d < kR050Kinds; ++d)
    if (m_kinds[d]) m_titles[n++] = gR050KindTitles[d];
  m_columns = n;
}

long ClR050Wnd::CreateCtrl() {
  StCTRLITEM items[] = {{0, 1, 0, 0, "表示順(&V)", 0, 0}, {5, 1, 0, 12, "", 86, -53}, {1, 2, 0, 30, "", 0, 0}};
  PayDateText(items[2].label, sizeof items[2].label, m_era == 0 ? "支給日  %s" : "支給日　%s");
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = kR050Code;
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  char code[] = "社員コード順", bumon[] = "部門順";
  AddString(5, code);
  AddString(5, bumon);
  SetCurSel(5, m_order);
  LockKeys();
  return 0;
}

void ClR050Wnd::LockKeys() {
  if (m_pFuncBar) m_pFuncBar->SetLockMask(m_rows ? 0 : 0x10 | 0x80 | 0x100);
}

int ClR050Wnd::InitMtrx() {
  // The grid keeps the table: it is a member.
  short* formats = m_formats;
  short n = 0;
  const bool bumon = m_order == 1;
  if (bumon) formats[n++] = 1;
  formats[n++] = 2, formats[n++] = 1, formats[n++] = 2;
  while (n < m_columns) formats[n++] = 2;
  const long lines = bumon && m_proc ? m_rows + m_proc->GetSubtotalCount() : m_rows;
  return InitialMtrx(lines, 1, 0, formats, m_columns, m_titles, 0, 0, static_cast<short>(m_lMtrxTop), 1, 0, nullptr,
                     bumon ? 4 : 3, 0)
             ? 1
             : 0;
}

long ClR050Wnd::LineTexts(long line, std::string cells[14], int* subtotal) {
  StR050ROW row{}, prev{};
  int sub = 0;
  if (long r = m_proc->GetRow(&row, line, m_order, &sub); r < 0) return r;
  if (line > 0)
    if (long r = m_proc->GetRow(&prev, line - 1, m_order); r < 0) return r;
  int n = 0;
  if (m_order == 1) cells[n++] = line == 0 || prev.BumonID != row.BumonID ? row.BumonName : "";
  cells[n++] = row.ShainCode;
  cells[n++] = row.Name;
  char t[48];
  m_Conv.ConvCYtoStr(t, row.GenkinKin, 11, 0);
  cells[n++] = R050Trim(t);
  for (int d = 0; d < kR050Kinds; ++d) {
    if (!m_kinds[d]) continue;
    m_Conv.ConvCYtoStr(t, row.Count[d], static_cast<short>(sub ? 11 : 9), 0);
    cells[n++] = R050Trim(t);
  }
  if (subtotal) *subtotal = sub;
  return 0;
}

long ClR050Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long line = static_cast<long>(lParam);
  std::string cells[14];
  int sub = 0;
  if (long r = LineTexts(line, cells, &sub); r < 0) {
    R050Show(this, r);
    PostMessage(WM_CLOSE);
    return 0;
  }
  if (m_order == 1 && m_pMtrx) m_pMtrx->SetCellMode(sub ? 2 : 1, 0, 2);
  char* texts[14];
  for (int i = 0; i < 14; ++i) texts[i] = cells[i].data();
  ShowMtrxData(line, 0, texts, 0);
  return 0;
}

void ClR050Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_pMtrx) return;
  char grouped[32], people[48], amount[48];
  m_Conv.CommaStr(grouped, static_cast<LONG>(m_rows));
  std::snprintf(people, sizeof people, "%s名", grouped);
  short col = m_order == 1 ? 2 : 1;
  MTRX_DLINE rec{0, 0, col, col, 2, people};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  ++col;
  m_Conv.ConvCYtoStr(amount, m_total.Kin, 11, 0);
  rec = {0, 0, col, col, 2, const_cast<char*>(R050Trim(amount))};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  for (int d = 0; d < kR050Kinds; ++d) {
    if (!m_kinds[d]) continue;
    ++col;
    char count[48];
    m_Conv.ConvCYtoStr(count, m_total.Count[d], 11, 0);
    rec = {0, 0, col, col, 2, const_cast<char*>(R050Trim(count))};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

long ClR050Wnd::OnComboSelEndOk(WPARAM wParam, LPARAM lParam) {
  if (!ClBaseWnd::OnComboSelEndOk(wParam, lParam)) return 0;
  m_order = GetCurSel(5) == 1 ? 1 : 0;
  SetColumnTitles();
  const int ok = InitMtrx();
  if (!ok) R050Show(this, -10003);
  Invalidate();
  ResizeCtrl();
  if (!ok) PostMessage(WM_CLOSE);
  return ok ? 1 : 0;
}

void ClR050Wnd::StartScale(ClScaleDlg& scale) {
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中").c_str());
}

void ClR050Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "R/R050win.htm"); }

void ClR050Wnd::OnF5Key() {
  ClR050KinD dlg(this, m_kinds);
  if (dlg.DoModal() != IDOK) return;
  ClScaleDlg scale(16, nullptr);
  StartScale(scale);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_proc->SetDenominations(m_kinds);
  SetColumnTitles();
  long r = m_proc->CountAll(m_yearCount, &m_total, m_order, m_rows);
  if (r >= 0 && !InitMtrx()) r = -10003;
  scale.EndScale();
  ::SetCursor(old);
  if (r < 0) {
    R050Show(this, r);
    PostMessage(WM_CLOSE);
    return;
  }
  Invalidate();
  ResizeCtrl();
}

void ClR050Wnd::OnF7Key() {
  ClR050FndD dlg(this, &m_cond);
  if (dlg.DoModal() != IDOK) return;
  m_yearCount = m_cond.YearCount;
  m_searchReload = 1;
  ReloadData();
  m_prn.PrintYMD = static_cast<int32_t>(m_payDate);
  m_searchReload = 0;
}

void ClR050Wnd::ReloadData() {
  ClScaleDlg scale(16, nullptr);
  StartScale(scale);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  bool open = true;
  auto end = [&] {
    if (open) scale.EndScale(), open = false;
    ::SetCursor(old);
  };
  if (long r = NewProc(); r < 0) {
    end();
    R050Show(this, r);
    PostMessage(WM_CLOSE);
    return;
  }
  m_proc->SetDenominations(m_kinds);
  SetColumnTitles();
  m_reloading = 1;
  if (long r = CreateData(); r < 0) {
    if (!m_searchReload) {
      m_reloading = 0;
      end();
      R050Show(this, r);
      PostMessage(WM_CLOSE);
      return;
    }
    // A search that finds nobody leaves the window open on an empty grid.
    if (r == -17400 || m_rows == 0) m_rows = 0;
    end();
    R050Show(this, r);
  }
  LockKeys();
  m_reloading = 0;
  char text[128];
  PayDateText(text, sizeof text, "支給日  %s");
  SetWindowTextA(1, text);
  if (!InitMtrx()) {
    end();
    R050Show(this, -10003);
    PostMessage(WM_CLOSE);
    return;
  }
  end();
  Invalidate();
  ResizeCtrl();
}

BOOL ClR050Wnd::OnQueryEndSession() { return ClBaseWnd::OnQueryEndSession(); }

void ClR050Wnd::OnClose() {
  const int32_t order = static_cast<int32_t>(m_order);
  ClSaveMgr::Instance()->SetSaveData(2, "R0500001", &order, sizeof order);
  ClSaveMgr::Instance()->SetSaveData(2, "R0500000", m_kinds, sizeof m_kinds);
  ClBaseWnd::OnClose();
}

long ClR050Wnd::GetGroupCaption(char* caption, size_t size) {
  if (!caption || !size) return -10007;
  if (m_cond.GroupCount <= 0) {
    *caption = 0;
    return 0;
  }
  StPCNTINFO g{};
  long rows = 0;
  if (long r = ClTblAcr::Instance()->GetPcntInfo(&g, m_cond.GroupID[0], &rows); r < 0) return r;
  if (m_cond.GroupCount == 1) std::snprintf(caption, size, "%s", g.GroupName);
  else if (m_cond.UnselectedCount == 0) std::snprintf(caption, size, "%s", "全グループ");
  else std::snprintf(caption, size, "%s 他", g.GroupName);
  return 0;
}

StR050PAGEINFO ClR050Wnd::PageInfo(const char* caption) {
  StR050PAGEINFO in;
  in.Kinds = m_kinds, in.Order = m_order, in.Rows = m_rows, in.Total = &m_total, in.Prn = &m_prn;
  in.Era = m_era, in.BonusName = m_bonusName, in.GroupCaption = caption, in.PayDate = m_payDate;
  return in;
}

// ---- printing -------------------------------------------------------------------------------------

void ClR050Wnd::OnF8Key() {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, "R050", 1, nullptr);
  if (r < 0) return R050Show(this, r);
  if (m_order == 1 && m_prn.PageBreak)
    if (long e = m_proc->MakePageLayout(m_rows); e < 0) return R050Show(this, e);
  const long started = pm->StartOutput(r);
  if (started < 0) R050Show(this, started);
}

long ClR050Wnd::SetShoshikiFlag(WPARAM, LPARAM lParam) {
  // The date-print mode is 16 bits wide: the date printed.
  if (auto* block = reinterpret_cast<unsigned char*>(lParam)) {
    const int16_t mode = 1;
    std::memcpy(block + 32, &mode, sizeof mode);
  }
  ClPrnMgr::Instance()->SetShoshikiFlag(0xFFFFFFFFul);
  return 0;
}

long ClR050Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(m_proc ? m_proc->GetPageCount(m_order, m_rows, m_prn) : 0);
  return 0;
}

long ClR050Wnd::PrnShousai(WPARAM wParam, LPARAM) {
  CWnd* parent = PrintDetailParent(wParam, this);
  ClR050PrnD dlg(parent ? parent : this, &m_prn, m_era, m_order, m_payDate);
  return static_cast<long>(dlg.DoModal());
}

long ClR050Wnd::SetFormData(WPARAM wParam, LPARAM) {
  char caption[64] = {};
  if (long r = GetGroupCaption(caption, sizeof caption); r < 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    return 0;
  }
  m_proc->SetFormData(static_cast<long>(wParam), PageInfo(caption));
  return 0;
}

// ---- text export ----------------------------------------------------------------------------------

void ClR050Wnd::OnF9Key() {
  ClTxtOutDlg* dlg = new (std::nothrow) ClTxtOutDlg(this);
  r050text::Layouts* l = new (std::nothrow) r050text::Layouts;
  std::vector<StTAOrder> order;
  auto cleanup = [&] {
    delete l;
    delete dlg;
  };
  if (!dlg || !l) return cleanup(), R050Show(this, -10000);
  const StTXTOUTSAVE save = textout::Load("R0500002");
  textout::Preset(*dlg, save, *save.Path ? CString(save.Path) : textout::InDocuments("賞与金種表.txt"));
  if (!r050text::Make(l)) return cleanup(), R050Show(this, -10000);
  ClTextAccessor* body = l->bodyAcr.get();
  dlg->SetTextAccessor(body);
  r050text::DropColumns(l, m_kinds, m_order);
  order.assign(14, StTAOrder{});
  body->SetOrder(order.data(), 0);
  body->LoadOrder(static_cast<unsigned long>(m_order));
  dlg->SetSaveID("R0500003");
  dlg->SetParentID(kR050Code);
  if (dlg->DoModal() != 1) return cleanup();
  long kind = 0;
  char out[261] = {};
  dlg->GetIO(&kind, out, sizeof out);
  textout::Follow(*dlg, body, l->titleAcr.get(), {l->headAcr.get()});
  char caption[64] = {};
  GetGroupCaption(caption, sizeof caption);
  const long r = m_proc->WriteText(l->headAcr.get(), l->titleAcr.get(), body, kind, out, PageInfo(caption));
  body->SaveOrder(static_cast<unsigned long>(m_order));
  dlg->SendFileAndSaveData(this);
  textout::Store(*dlg, "R0500002", kind, out);
  if (r < 0) return cleanup(), R050Show(this, r);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_order == 1 ? m_rows + m_proc->GetSubtotalCount() : m_rows);
  log->SetArray(dlg->OutputLogName(kind, out, 261));
  log->InsertLogData(kR050Code, 10500, 5, 0, 0);
  cleanup();
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenR050, ClR050Wnd)
