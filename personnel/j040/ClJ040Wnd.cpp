// The notices and certificates window: the search first, the grid of the
// listed employees, F5 search again, F8 print of the chosen document with
// its option dialog behind the print dialog's detail button.
#include "ClJ040Wnd.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ040Dlg.h"
#include "ClJ040Proc.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "common/PsnlDlg.h"
#include "frame/ScreenMaker.h"
#include "print/PrnMgr.h"
#include "res/J040_res.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

// Code 0 shows nothing, so a cancelled search can end through the same path as an error.
void J040WndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// These are writable arrays because the tables below hold char pointers, to which a string literal
// does not convert.
char kHelp[] = "ヘルプ", kSearch[] = "検索", kPrint[] = "印刷", kEnd[] = "終了", kNone[] = "";
// The index is the function key number less one: 4 is F5, 7 is F8 and 11 is F12.
char* gKeys[12] = {kHelp, kNone, kNone, kNone, kSearch, kNone, kNone, kPrint, kNone, kNone, kNone, kEnd};
char kCol0[] = "付箋 ", kCol1[] = "社員コード ", kCol2[] = "          氏  　  名          ",
     kCol3[] = "      所    属      ", kCol4[] = "      役    職      ", kCol5[] = "     入社年月日     ",
     kCol6[] = "     退職年月日     ";
char* gCols[7] = {kCol0, kCol1, kCol2, kCol3, kCol4, kCol5, kCol6};
// One entry for each heading in gCols. Both tables, the count 7 given with them and the cells
// filled in RowTexts must change together.
short gKinds[7] = {1, 2, 1, 1, 1, 1, 1};

}  // namespace

ClJ040Wnd::ClJ040Wnd() = default;

// The print list inside m_prn points into m_list, which frees its own storage, so it is not
// deleted here.
ClJ040Wnd::~ClJ040Wnd() {
  delete m_proc;
  delete m_conv;
  delete m_cond;
  delete m_prn;
}

const StJ040COND& ClJ040Wnd::GetCond() const { return *m_cond; }

// Prepares the data objects and runs the search dialog before any window exists. When a step fails
// or the search is cancelled, the object deletes itself and 0 is returned, so the caller must not
// touch it after a 0 from those paths.
int ClJ040Wnd::Create(const char* title, long style) {
  auto end = [&](long code) {
    J040WndShow(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedCount(&n); r < 0) return end(r);
  if (n <= 0) return end(-30220);
  m_proc = new (std::nothrow) ClJ040Proc;
  if (!m_proc) return end(-10000);
  if (long r = m_proc->Create(); r < 0) return end(r);
  m_conv = new (std::nothrow) ClJ040Conv;
  m_cond = new (std::nothrow) StJ040COND{};
  m_prn = new (std::nothrow) StJ040PRNINFO{};
  if (!m_conv || !m_cond || !m_prn) return end(-10000);
  if (long r = m_conv->Init(); r < 0) return end(r);
  ClJ040Conv::ClearCond(m_cond);
  ClJ040ShuD dlg(AfxGetMainWnd());
  dlg.SetConv(m_conv);
  dlg.SetCond(*m_cond);
  if (dlg.DoModal() != IDOK) return end(0);
  dlg.GetCond(m_cond);
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(13040).GetString();
  // Static, so that the address handed over stays valid after this method returns; the title is a
  // member for the same reason.
  static StDBUPDATEINFO masks = {{0, 0x2008061, 0x180000, 0}};
  SetBaseParam(377, gKeys, gCols, 7, m_title.data(), &masks);
  return ClBaseWnd::Create(m_title.c_str(), style);
}

// Resets the print options for a newly chosen document but carries over the list, its counts and
// the code range. It can therefore run before or after MakePrintList.
void ClJ040Wnd::SetDefaults() {
  long today = 0;
  m_conv->GetNowDate(&today);
  char date[64] = {};
  m_conv->ConvSpDate(date, today, 8);
  const StJ040PRNINFO keep = *m_prn;
  *m_prn = StJ040PRNINFO{};
  m_prn->Total = keep.Total, m_prn->Range = keep.Range, m_prn->Count = keep.Count, m_prn->List = keep.List;
  m_prn->CodeFrom = keep.CodeFrom, m_prn->CodeTo = keep.CodeTo;
  for (char* d : {m_prn->JireiDate, m_prn->ZaishokuDate, m_prn->TaishokuDate, m_prn->MeiboDate})
    std::snprintf(d, 27, "%s", date);
  // Each certificate item starts switched on, and so does the sheet, which means two pages for
  // each retirement certificate until the option is changed.
  m_prn->Period = m_prn->WorkKind = m_prn->Position = m_prn->Wages = 1;
  m_prn->Sheet = 1;
}

// Selects all rows in grid order: a count of 3 gives the list 0, 1, 2. It has to run after every
// read, because both the row numbers and the code range belong to the rows last read.
long ClJ040Wnd::MakePrintList() {
  try {
    m_list.assign(static_cast<size_t>(m_count), 0);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long i = 0; i < m_count; ++i) m_list[static_cast<size_t>(i)] = static_cast<int32_t>(i);
  m_prn->Total = m_prn->Count = static_cast<int32_t>(m_count);
  m_prn->Range = 0;
  // Set anew each time, since refilling the vector may move its storage.
  m_prn->List = m_list.data();
  long from = 0, to = 0;
  // An empty list leaves both codes 0 and avoids asking for row -1.
  if (m_count) {
    if (long r = m_proc->GetShainCode(0, &from, nullptr); r < 0) return r;
    if (long r = m_proc->GetShainCode(m_count - 1, &to, nullptr); r < 0) return r;
  }
  m_prn->CodeFrom = static_cast<int32_t>(from), m_prn->CodeTo = static_cast<int32_t>(to);
  return 0;
}

// The read comes first because it sets the count from which the print list is made.
long ClJ040Wnd::CreateData() {
  if (long r = m_proc->ReadShainList(m_cond, &m_count); r < 0) return r;
  if (long r = MakePrintList(); r < 0) return r;
  SetDefaults();
  return 0;
}

// The name starts empty, so a kind without a name shows the label alone.
void ClJ040Wnd::ShowKind() {
  char name[32] = {}, text[64];
  ClJ040Conv::GetChohyoName(m_cond->Kind, name);
  std::snprintf(text, sizeof text, "帳票：%s", name);
  SetWindowTextA(0, text);
}

// The control table is filled before the base class creates the controls, and ShowKind comes
// after, when there is a control to write to.
long ClJ040Wnd::CreateCtrl() {
  StCTRLITEM items[] = {{0, 1, 0, 100, "帳票：", 0, 0}};
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = 13040;
  if (long r = ClBaseWnd::CreateCtrl(); r) return r;
  AFX_MANAGE_RESOURCES use(psnldlg::Module());
  if (m_pMtrx)
    for (UINT id : {IDB_J040_FUSEN1, IDB_J040_FUSEN2, IDB_J040_FUSEN12}) m_pMtrx->InitBitMap(id);
  ShowKind();
  return 0;
}

// Uses the current count, so it must follow the read. With no rows, mask 0x80 is set, bit 7, which
// is the place of the print key in gKeys; OnF8Key makes the same test itself.
int ClJ040Wnd::InitMtrx() {
  if (!InitialMtrx(m_count, 1, 0, gKinds, 7, gCols, 0, 0, static_cast<short>(m_lMtrxTop), 0, 0, nullptr, 4, 0))
    return 0;
  if (m_pFuncBar) m_pFuncBar->SetLockMask(m_count ? 0 : 0x80);
  return 1;
}

// An empty result is reported but is no failure, so the window stays open for another search.
long ClJ040Wnd::CreateDataAfter() {
  if (!m_count) J040WndShow(this, -30203);
  return 0;
}

// Cell 0 stays empty because the tag is drawn there as a bitmap. Employees with a retirement date
// get their own colour. After a failed read the seven cells are still there, all empty, and can be
// drawn.
long ClJ040Wnd::RowTexts(long n, std::vector<std::string>* cells, unsigned long* colour, long* fusen) {
  cells->assign(7, std::string());
  *colour = 0, *fusen = 0;
  StJ040LISTDATA row{};
  if (long r = m_proc->GetListRow(n, &row); r < 0) return r;
  (*cells)[1] = row.Code;
  (*cells)[2] = row.Name;
  (*cells)[3] = row.Shozoku;
  (*cells)[4] = row.Yakushoku;
  (*cells)[5] = m_conv->Date(row.Nyusha, 0);
  (*cells)[6] = m_conv->Date(row.Taishoku, 0);
  *colour = row.Taishoku ? 0xFF0000 : 0;
  *fusen = row.Fusen;
  return 0;
}

long ClJ040Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long line = static_cast<long>(lParam);
  if (line < 0 || line >= m_count) return 0;
  std::vector<std::string> cells;
  unsigned long colour = 0;
  long fusen = 0;
  RowTexts(line, &cells, &colour, &fusen);
  std::vector<char*> texts;
  // The pointers lead into the strings of cells, which must stay unchanged until the row has been
  // shown.
  for (std::string& c : cells) texts.push_back(c.data());
  ShowMtrxData(line, 0, texts.data(), colour);
  // Only 1, 2 and 4 have a bitmap; with any other value no mark is drawn.
  const UINT mark = fusen == 1 ? IDB_J040_FUSEN1 : fusen == 2 ? IDB_J040_FUSEN2 : fusen == 4 ? IDB_J040_FUSEN12 : 0;
  if (mark && m_pMtrx) m_pMtrx->ShowBitMap(line, mark, 0, 0);
  return 0;
}

void ClJ040Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "J/J040win.htm"); }

// Cancelling leaves condition, grid and options as they were. Otherwise the condition is replaced,
// the rows are counted and read, and the grid and print list are rebuilt with drawing switched
// off.
void ClJ040Wnd::OnF5Key() {
  ClJ040ShuD dlg(this);
  dlg.SetConv(m_conv);
  dlg.SetCond(*m_cond);
  const INT_PTR answer = dlg.DoModal();
  if (m_pMtrx) m_pMtrx->SetFocus();
  if (answer != IDOK) return;
  // Kept because GetCond overwrites the condition; only a change of document resets the print
  // options.
  const int32_t kind = m_cond->Kind;
  dlg.GetCond(m_cond);
  if (m_cond->Kind != kind) {
    ShowKind();
    SetDefaults();
  }
  long n = 0;
  if (long r = m_proc->CountShainList(m_cond, &n); r < 0) return J040WndShow(this, r);
  // The work goes on after this message, so the grid is rebuilt empty and the old rows disappear.
  if (!n) J040WndShow(this, -30203);
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中...").c_str());
  SetRedraw(FALSE);
  long r = m_proc->ReadShainList(m_cond, &m_count);
  // Grid and print list both depend on the new count, so each step runs only when the one before
  // it succeeded.
  if (r >= 0 && !InitMtrx()) r = -10003;
  if (r >= 0) r = MakePrintList();
  if (r < 0) {
    // This early way out must also close the progress display and switch drawing on again, or the
    // window would stay frozen.
    scale.EndScale();
    SetRedraw(TRUE);
    return J040WndShow(this, r);
  }
  SetRedraw(TRUE);
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
}

// The kind completes the form's name, J040 to J043. The dialog's answer goes straight to
// StartOutput, and only a negative result is shown.
void ClJ040Wnd::OnF8Key() {
  if (!m_count) return;
  char id[8];
  std::snprintf(id, sizeof id, "J04%d", m_cond->Kind);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, id, 1, nullptr);
  const long started = pm->StartOutput(r);
  if (started < 0) J040WndShow(this, started);
}

long ClJ040Wnd::SetShoshikiFlag(WPARAM, LPARAM lParam) {
  // Automatic paper on, no company name and no print date in the header:
  // the documents carry the employer and their own date.
  if (auto* block = reinterpret_cast<unsigned char*>(lParam)) {
    // The block is handled as raw bytes, so the widths matter: four bytes at 16 and at 20, two
    // bytes at 32.
    const int32_t on = 1, off = 0;
    const int16_t none = 0;
    std::memcpy(block + 16, &on, sizeof on);
    std::memcpy(block + 20, &off, sizeof off);
    std::memcpy(block + 32, &none, sizeof none);
  }
  // As a bit mask, -3078 has all bits set except those of 0xC05 (3077).
  ClPrnMgr::Instance()->SetShoshikiFlag(static_cast<unsigned long>(-3078L));
  return 0;
}

// Worked out from the current options, because the sheet setting doubles the pages of the
// retirement certificate.
long ClJ040Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(ClJ040Proc::PageCount(m_cond->Kind, m_prn));
  return 0;
}

long ClJ040Wnd::SetFormData(WPARAM wParam, LPARAM) {
  m_proc->SetFormData(static_cast<long>(wParam), m_cond->Kind, m_prn);
  return 0;
}

// The base class finishes first; the grid gets the focus back only if its window still exists.
long ClJ040Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  const long r = ClBaseWnd::EndPrint(wParam, lParam);
  if (m_pMtrx && ::IsWindow(m_pMtrx->GetSafeHwnd())) m_pMtrx->SetFocus();
  return r;
}

// Runs the option dialog of the current document on the window's own print settings. It returns 1
// for OK, 0 for cancel and the negative value when the dialog could not be run.
long ClJ040Wnd::PrnShousai(WPARAM wParam, LPARAM) {
  CWnd* parent = PrintDetailParent(wParam, this);
  if (!parent) parent = this;
  ClJ040PrnD1 d1(parent);
  ClJ040PrnD2 d2(parent);
  ClJ040PrnD3 d3(parent);
  ClJ040PrnD4 d4(parent);
  ClJ040PrnBase* dlgs[4] = {&d1, &d2, &d3, &d4};
  // A kind outside 0 to 3 falls back to the first dialog, which keeps the index inside the array.
  ClJ040PrnBase* dlg = dlgs[m_cond->Kind >= 0 && m_cond->Kind < 4 ? m_cond->Kind : 0];
  dlg->SetProc(m_proc);
  dlg->SetConv(m_conv);
  dlg->SetPrnInfo(m_prn);
  const INT_PTR r = dlg->DoModal();
  return r == IDOK ? 1 : r < 0 ? static_cast<long>(r) : 0;
}

// The bitmaps are released before the base class closes the window, while the grid can still be
// reached.
void ClJ040Wnd::OnClose() {
  if (m_pMtrx) m_pMtrx->TermBitMap();
  ClBaseWnd::OnClose();
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenJ040, ClJ040Wnd)
