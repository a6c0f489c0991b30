// The payment slip window (see ClK010Wnd.h): creation after the
// conditions dialog, the five rows in the grid, F7, a reload on a data
// change, one printed page through the print manager and the text export.
#include "ClK010Wnd.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTextAccessor.h"
#include "wlib/ClTxtOutDlg.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"
#include "ClK010Proc.h"
#include "k010/ClK010ShuD.h"
#include "print/PrnMgr.h"
#include "win/cstring.h"
#include "win/wndres.h"
#include "wlib/intermtrx.h"

namespace {

// One number serves the window title, the function code, the export settings and the log entry.
constexpr long kK010Code = 8010;
char kK010Help[] = "ヘルプ", kK010Joken[] = "集計条件", kK010Print[] = "印刷", kK010Text[] = "テキスト",
     kK010End[] = "終了", kK010None[] = "";
// The position is the key number less one: entry 6 belongs to F7, 7 to F8, 8 to F9. LockOutput
// uses the same numbering, and unused keys have an empty caption.
char* gK010Keys[12] = {kK010Help, kK010None, kK010None, kK010None,  kK010None, kK010None,
                       kK010Joken, kK010Print, kK010Text, kK010None, kK010None, kK010End};
char kK010T0[] = "      区分      ", kK010T1[] = "       支  給  日       ", kK010T2[] = " 人員 ",
     kK010T3[] = "課税支給額", kK010T4[] = "  税  額  ";
char* gK010Titles[5] = {kK010T0, kK010T1, kK010T2, kK010T3, kK010T4};
short gK010Formats[5] = {1, 1, 2, 2, 2};

// The text-export layouts: name, width, 0, field size, kind, selected.
const StTAFormat kK010Head[] = {{"種別", 23, 0, 0, 24, 0, 1},
                                {"集計期間", 41, 0, 24, 42, 0, 1},
                                {"支給グループ", 45, 0, 66, 46, 0, 1},
                                {"部門", 27, 0, 112, 28, 0, 1}};
// The fourth and fifth numbers are the byte offset and size used by OutputText; the last field
// ends at 82 + 13 = 95, the size of the title record.
const StTAFormat kK010Titles[] = {{"区分", 24, 0, 0, 25, 0, 1},
                                  {"支給日", 30, 0, 25, 31, 0, 1},
                                  {"人員", 12, 0, 56, 13, 0, 1},
                                  {"課税支給額", 12, 0, 69, 13, 0, 1},
                                  {"税額", 12, 0, 82, 13, 0, 1}};
// The same columns as the titles except for the tax, which is the raw 8-byte amount, so this
// record ends at 82 + 8 = 90.
const StTAFormat kK010Body[] = {{"区分", 24, 0, 0, 25, 0, 1},
                                {"支給日", 30, 0, 25, 31, 0, 1},
                                {"人員", 12, 0, 56, 13, 0, 1},
                                {"課税支給額", 12, 0, 69, 13, 0, 1},
                                {"税額", 12, 0, 82, 8, 1, 1}};

}  // namespace

ClK010Wnd::ClK010Wnd() = default;

ClK010Wnd::~ClK010Wnd() { delete m_pProc; }

// Codes of 0 and above show nothing, which lets callers pass a result straight through. Before the
// window exists, the main window owns the message.
void ClK010Wnd::Show(long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), code, 0, "");
}

// Sets the period the first dialog opens with: the current month, or the following one when a pay
// group pays in the next month, so 202412 becomes 202501.
long ClK010Wnd::InitCond() {
  if (long r = m_pProc->GetGengou(&m_nGengou); r < 0) return r;
  if (long r = m_pProc->GetNowYM(m_nowYM); r < 0) return r;
  long next = 0;
  // A positive result is a failure too and is turned into a negative code, since Create tests only
  // for values below 0.
  if (long r = m_pProc->CheckNextMonthGroup(&next); r != 0) return r < 0 ? r : -10006;
  const long now = m_nowYM[0];
  m_cond.Start = static_cast<int32_t>(next ? (now % 100 == 12 ? (now / 100 + 1) * 100 + 1 : now + 1) : now);
  m_cond.End = m_cond.Start;
  return 0;
}

// The dialog works on a copy of the conditions, so a cancel or a failed start leaves m_cond as it
// was.
int ClK010Wnd::AskConditions() {
  ClK010ShuD dlg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd());
  dlg.m_pProc = m_pProc;
  dlg.m_Cond = m_cond;
  dlg.m_nGengou = m_nGengou;
  dlg.m_pConv = &m_ConvYmd;
  const INT_PTR r = dlg.DoModal();
  if (r != IDOK) return 0;
  m_cond = dlg.m_Cond;
  return IDOK;
}

// The steps depend on each other: the processing object and its access come first, then the
// starting period, then the dialog, and only after IDOK the window itself.
int ClK010Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kK010Code).GetString();
  auto fail = [&](long code) {
    Show(code);
    // The object deletes itself on failure, so it must have been made with new, and the caller
    // must not touch it after a 0.
    delete this;
    return 0;
  };
  m_pProc = new (std::nothrow) ClK010Proc;
  if (!m_pProc) return fail(-10000);
  m_pProc->SetConvYmd(&m_ConvYmd);
  if (long r = m_pProc->CreateAccess(); r < 0) return fail(r);
  if (long r = InitCond(); r < 0) return fail(r);
  // A cancelled dialog is no error: code 0 cleans up without a message.
  if (AskConditions() != IDOK) return fail(0);
  static StDBUPDATEINFO masks = {{0, 0x8A00900F, 8, 0}};
  SetBaseParam(231, gK010Keys, gK010Titles, 5, m_title.data(), &masks);
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBSUM"));
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClK010Wnd::CreateData() {
  long rows = 0;
  const long r = m_pProc->Syukei(&m_cond, &rows);
  // A failed tally counts as no rows, which locks the output keys and stops F8 and F9.
  m_nRowCnt = r < 0 ? 0 : rows;
  return r < 0 ? r : 0;
}

long ClK010Wnd::CreateCtrl() {
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  m_CtrlItem[0] = {0, 1, 0, 100, "種別と集計期間", 0, 0};
  m_CtrlItem[1] = {1, 1, 1, 100, "支給グループと部門", 0, 0};
  m_lFuncCode = kK010Code;
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  // The headings come after the base class has run, because ShowHeadings writes only to controls
  // that already exist.
  ShowHeadings();
  return 0;
}

void ClK010Wnd::ShowHeadings() {
  for (int i = 0; i < 2; ++i) {
    std::string t = m_pProc->Heading(m_cond, i);
    // The text is copied to get a writable, terminated buffer.
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    if (m_pStatic[i]) SetWindowTextA(i, buf.data());
  }
}

int ClK010Wnd::InitMtrx() {
  const int ok = InitialMtrx(m_nRowCnt, 1, 0, gK010Formats, 5, gK010Titles, 0, 0, static_cast<short>(m_lMtrxTop), 0, 0,
                             nullptr, 0, 1);
  if (!ok || !m_pMtrx) return 0;
  m_pMtrx->SetFocus();
  return 1;
}

// The row number arrives in lParam. The buffers must live until ShowMtrxData returns, because p
// only points into them.
long ClK010Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  std::string cells[5];
  m_pProc->LineTexts(static_cast<long>(lParam), cells);
  std::vector<char> buf[5];
  char* p[5];
  for (int i = 0; i < 5; ++i) {
    buf[i].assign(cells[i].begin(), cells[i].end());
    buf[i].push_back('\0');
    p[i] = buf[i].data();
  }
  ShowMtrxData(static_cast<long>(lParam), 0, p, 0);
  return 0;
}

void ClK010Wnd::LockOutput() {
  const long lock = m_nRowCnt > 0 ? 0 : 1;
  if (ClFunctionBar* bar = GetFunctionBar()) {
    // Numbers 7 and 8 are F8 and F9, counted from 0.
    bar->SetKeyLock(7, lock);
    bar->SetKeyLock(8, lock);
  }
}

// Shared by F7 and the reload. A reload first reads the calendar flag and the processing months
// again, but keeps the conditions chosen in the dialog.
void ClK010Wnd::Tally(bool reload) {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  long r = 0;
  if (reload) {
    if ((r = m_pProc->GetGengou(&m_nGengou)) >= 0) r = m_pProc->GetNowYM(m_nowYM);
  }
  if (r >= 0) r = CreateData();
  else m_nRowCnt = 0;
  ::SetCursor(old);
  // The headings are written after the tally because the pay-group name comes from the list that
  // Syukei has just rebuilt.
  ShowHeadings();
  if (r < 0) {
    // No partial figures: the rows go, printing and export with them.
    scale.EndScale();
    // The progress display is closed before the message appears, and the grid is then set up again
    // with no rows.
    Show(r);
    InitMtrx();
    LockOutput();
    Invalidate();
    return;
  }
  if (!InitMtrx()) {
    scale.EndScale();
    Show(-10003);
    Invalidate();
    ResizeCtrl();
    LockOutput();
    return;
  }
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
  LockOutput();
}

void ClK010Wnd::ReloadData() { Tally(true); }

void ClK010Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "K/k010win.htm"); }

void ClK010Wnd::OnF7Key() {
  if (AskConditions() != IDOK) return;
  // Shows the new conditions while the tally runs; Tally writes the headings again with the fresh
  // group list.
  ShowHeadings();
  Tally(false);
}

void ClK010Wnd::OnF8Key() {
  if (m_nRowCnt < 1) return;
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, "K010", 0, nullptr);
  if (r < 0) return Show(r);
  // Only results 10 to 13 start an output; other non-negative results end quietly.
  if (r < 10 || r > 13) return;
  if (long started = pm->StartOutput(r); started < 0) Show(started);
}

long ClK010Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(m_pProc->GetMaxPage());
  return 0;
}

long ClK010Wnd::SetFormData(WPARAM, LPARAM) {
  m_pProc->SetFormData(m_nRowCnt, m_nGengou, m_cond);
  return 0;
}

// Loads the saved settings, asks for the target, writes the file, then stores the settings and
// logs. Leaving the dialog returns before anything is written or stored.
void ClK010Wnd::OnF9Key() {
  if (m_nRowCnt < 1) return;
  const char* saveKey = "K0100003";
  std::unique_ptr<ClTxtOutDlg> dlg(new (std::nothrow) ClTxtOutDlg(this));
  if (!dlg) return Show(-10000);
  const StTXTOUTSAVE saved = textout::Load(saveKey);
  textout::Preset(*dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments("所得税領収済通知書.txt"));
  // The sizes are the ends of the three layouts. The buffers are declared before the accessors
  // that work on them, so they are destroyed after them.
  unsigned char hrec[140] = {}, trec[95] = {}, brec[90] = {};
  std::unique_ptr<ClTextAccessor> head(new (std::nothrow) ClTextAccessor("TK010OH", kK010Head, 4, hrec, sizeof hrec));
  std::unique_ptr<ClTextAccessor> titles(new (std::nothrow) ClTextAccessor("TK011OH", kK010Titles, 5, trec, sizeof trec));
  std::unique_ptr<ClTextAccessor> body(new (std::nothrow) ClTextAccessor("TK010OB", kK010Body, 5, brec, sizeof brec));
  if (!head || !titles || !body) return Show(-10000);
  std::vector<StTAOrder> order;
  long kind = 0;
  char path[261] = {};
  if (!textout::Ask(*dlg, body.get(), &order, "K0100004", kK010Code, &kind, path, sizeof path)) return;
  textout::Follow(*dlg, body.get(), titles.get(), {head.get()});
  long r = 0;
  // An exception becomes an error code, so the steps below still run and the message appears in
  // the usual way.
  try {
    r = m_pProc->OutputText(head.get(), titles.get(), body.get(), kind, path, m_cond, m_nRowCnt);
  } catch (...) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "K010Proc");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    r = -10070;
  }
  // The column order and the settings are kept even when the export failed; only the log entry
  // depends on success.
  body->SaveOrder(0);
  dlg->SendFileAndSaveData(this);
  textout::Store(*dlg, saveKey, kind, path);
  if (r < 0) return Show(r);
  ClLogMgr* log = ClLogMgr::Instance();
  // The row count and the output name are handed over first, as values for the entry that
  // InsertLogData then writes.
  log->SetArray(m_nRowCnt);
  log->SetArray(dlg->OutputLogName(kind, path, sizeof path));
  log->InsertLogData(kK010Code, 10500, 5, 0, 0);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK010, ClK010Wnd)
