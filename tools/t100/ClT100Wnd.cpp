// The calculation-condition tables' window (see ClT100Wnd.h): creation,
// layout, the table list and the detail grid, the numeric editor, the row
// checks, the table commands, printing and the change notices.
#include "ClT100Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClTitleBarEx.h"
#include "frame/ScreenMaker.h"
#include "gdi/afxgdi.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "t100/ClT100Dlgs.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Types.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"

namespace {

// Passed to the look manager for the title bar colour and to the log manager as the screen's code.
constexpr long kT100Code = 9030;
constexpr int kT100TitleId = 1127, kT100NumId = 700;
// The messages the two grids send here, in the order Initial takes them and with the same meaning
// at the same index in both: 0 draws a line, 1 opens it, 2 is a key, 3 a moved cursor with the
// line left in lParam, 4 the context menu with its point, 5 a chosen cell, 6 the focus. WindowProc
// switches on these positions, so the order must not change.
constexpr UINT kT100List[7] = {1144, 1145, 1146, 1147, 1148, 1149, 1152};
constexpr UINT kT100Detail[7] = {1154, 1155, 1156, 1157, 1158, 1159, 1162};
// The first two are indexes from 0, the last two are counts: 99 rows end at index 98, 999 tables
// at index 998.
constexpr int kT100LastTable = 998, kT100LastRow = 98, kT100MaxRows = 99, kT100MaxTables = 999;
// The position is the key's index from VK_F1 and also its bit in the lock mask: "印刷" at index 7 is
// F8 and bit 7. An empty text is a key without a command.
const char* const kT100Keys[12] = {"ヘルプ", "行挿入", "行削除", "削除", "新規", "修正", "", "印刷", "", "", "", "終了"};
const char* const kT100Kinds[3] = {"日･回数", "時間", "金額"};
// Commands of the context menu and the function key each stands for.
constexpr UINT kT100CmdInsert = 1, kT100CmdDelete = 2, kT100CmdDropTable = 1105, kT100CmdRename = 1107,
               kT100CmdNew = 1114, kT100CmdPrint = 1115;
// The largest values a row takes, in held units.
constexpr int64_t kT100Big = 1000000000LL * 10000, kT100TimeMax = 10000LL * 10000;

void T100WndError(CWnd* owner, long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, ""); }

// Gives the index of the function key from 0, not the virtual key: inserting a row gives 1, which
// WM_COMMAND turns into VK_F1 + 1, that is F2. Other ids give -1, and WindowProc then leaves them
// to the base class.
int T100KeyOfCommand(UINT id) {
  switch (id) {
    case kT100CmdInsert: return 1;
    case kT100CmdDelete: return 2;
    case kT100CmdDropTable: return 3;
    case kT100CmdNew: return 4;
    case kT100CmdRename: return 5;
    case kT100CmdPrint: return 7;
    default: return -1;
  }
}

}  // namespace

// The bit in mask[2] is the one SendChangeNotice sends, so this window also matches its own
// notices; m_sending is what keeps it from reacting to them.
ClT100Wnd::ClT100Wnd() {
  m_Masks.mask[1] = 0x100000u;  // the master
  m_Masks.mask[2] = 0x80u;      // the calculation tables
}

// Flags is a raw array inside m_prn and has to go before the structure that points to it. m_proc
// goes last because the number editor may be bound to a row it owns.
ClT100Wnd::~ClT100Wnd() {
  delete m_list;
  delete m_detail;
  delete m_num;
  delete m_noLabel;
  delete m_nameLabel;
  delete m_title;
  if (m_prn) delete[] m_prn->Flags;
  delete m_prn;
  delete m_proc;
}

// The window owns itself, so it must be created with new, and nobody may use the pointer after the
// window is destroyed.
void ClT100Wnd::PostNcDestroy() { delete this; }

// ---- creation

int ClT100Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  // Until the window exists nothing will call PostNcDestroy, so each failure before
  // CMDIChildWnd::Create deletes the object here and returns 0. The caller must not touch it
  // afterwards.
  m_proc = new (std::nothrow) ClT100Proc();
  if (!m_proc || !m_proc->Access()) {
    T100WndError(nullptr, -10000);
    delete this;
    return 0;
  }
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  std::snprintf(m_titleText, sizeof m_titleText, "%s", title ? title : "");
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  // The list is read before the window is created because WM_CREATE already needs m_tables for the
  // grid's line count and the first table for its rows.
  long r = m_proc->ReadTableList(&m_tables);
  if (!r) r = ResetPrintSelection();
  if (r) {
    T100WndError(nullptr, r);
    delete this;
    return 0;
  }
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr);
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

// Runs inside WM_CREATE; -1 makes Windows give up the creation. The order matters: the font is
// measured before the widths are computed, the controls exist before the rows are read, and the
// grids have windows before Initial fills them.
int ClT100Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  auto fail = [&](long code) {
    T100WndError(this, code);
    return -1;
  };
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The measured font replaces the cell width taken from the look settings; a metric of 0 leaves
    // the earlier value in place.
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (tm.tmAveCharWidth > 0) m_cw = static_cast<int>(tm.tmAveCharWidth);
    if (old) dc.SelectObject(old);
  }
  const int vs = ::GetSystemMetrics(SM_CXVSCROLL), edge = ::GetSystemMetrics(SM_CXEDGE);
  // The strings repeat the column titles of InitTableGrid, and those below repeat
  // InitDetailGrid's, where the end title is as long as the start title and so counts twice. A
  // title changed there has to be changed here too, or the grid gets the wrong width.
  m_listWidth = static_cast<int>(std::strlen(" ID ") + std::strlen("       テーブル名        ") +
                                 std::strlen("　種別　")) * m_cw + vs + 2 * edge + 6;
  m_detailWidth = static_cast<int>(std::strlen(" No.") + 2 * std::strlen("  開始値(以上)  ") +
                                   std::strlen("　　金額 　")) * m_cw + vs + 2 * edge + 8;
  if (long r = CreateCtrl()) return fail(r);
  if (long r = ReadDetailRows()) return fail(r);
  if (!m_list->Create(this) || !m_detail->Create(this)) return fail(-10002);
  if (InitTableGrid() || InitDetailGrid()) return fail(-10002);
  // The keys the editor hands back as message 1424 instead of handling them itself. The count 22
  // in the Init call must follow this array.
  static short keys[] = {VK_UP, VK_DOWN, VK_RETURN, VK_TAB, VK_F1,    VK_F2,   VK_F3,   VK_F4,
                         VK_F5, VK_F6,   VK_F7,     VK_F8,  VK_F9,    VK_F10,  VK_F11,  VK_F12,
                         VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_INSERT};
  if (!m_num->Init(this, m_detail, kT100NumId, m_font, 1424, 1425, keys, 22, 0, 1, 0, 0, 1)) return fail(-10002);
  m_num->LimitText(16);
  // The editor needs a value to be bound to even when no cell is edited; m_zero is a member so
  // that it lives as long as the editor.
  m_num->SetText(&m_zero, 0, m_zero, m_zero, 0, 0, 0);
  HideCellEdit();
  // Until this is set, ResizeCtrl and PlaceCellEdit return at once, because WM_SIZE and focus
  // messages can arrive while the controls are still being made.
  m_created = 1;
  ResizeCtrl();
  (m_active == 1 ? m_detail : m_list)->SetFocus();
  SetFuncBarLock();
  return 0;
}

// On failure the controls made so far are left in their members, and the destructor deletes them.
// The title bar is made only when the environment settings show it, so m_title may stay null.
long ClT100Wnd::CreateCtrl() {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_list = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_detail = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_num = new (std::nothrow) CEditNum;
  m_noLabel = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), 1);
  m_nameLabel = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), 1);
  if (!m_list || !m_detail || !m_num || !m_noLabel || !m_nameLabel) return -10000;
  if (long r = CreateFunctionBar(kT100Keys, CRect(0, 0, 768, 40))) return r;
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) return -10000;
    if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kT100TitleId))
      return -10075;
    m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(kT100Code)));
    m_title->SetProperty(4, look.titleFont);
    m_title->SetProperty(14, m_hWnd);
    m_title->SetText(m_titleText);
  }
  return 0;
}

long ClT100Wnd::InitTableGrid() {
  static short formats[3] = {2, 1, 1};
  static char t0[] = " ID ", t1[] = "       テーブル名        ", t2[] = "　種別　";
  static char* titles[3] = {t0, t1, t2};
  m_list->SetOneFocus();
  if (!m_list->Initial(static_cast<long>(m_tables + 1), 1, 0, formats, 3, titles, 0L, 0L, 0L, 0L, 0, 0, nullptr,
                       kT100List[0], kT100List[1], kT100List[2], kT100List[3], kT100List[4], kT100List[5],
                       kT100List[6], 0, 1, 0))
    return -10002;
  return 0;
}

long ClT100Wnd::InitDetailGrid() {
  static short formats[4] = {2, 2, 2, 2};
  static char t0[] = " No.", t1[] = "  開始値(以上)  ", t2[] = "  終了値(未満)  ", t3[] = "　　金額 　";
  static char* titles[4] = {t0, t1, t2, t3};
  m_detail->SetOneFocus();
  // The extra line is "<行挿入>". When no table is selected the grid has no lines at all, not even
  // that one.
  const long count = TableSelected() ? m_rows + 1 : 0;
  if (!m_detail->Initial(count, 1, 0, formats, 4, titles, 0L, 0L, 0L, 0L, 0, 0, nullptr, kT100Detail[0],
                         kT100Detail[1], kT100Detail[2], kT100Detail[3], kT100Detail[4], kT100Detail[5],
                         kT100Detail[6], 0, 1, 0))
    return -10002;
  // During creation the layout is done once at the end of OnCreateWindow; later calls have to redo
  // it because Initial was run again.
  if (m_created) ResizeCtrl();
  return 0;
}

// The rows of the table under the list cursor; none on "<新規作成>".
long ClT100Wnd::ReadDetailRows() {
  m_rows = 0, m_kind = 0;
  const StT100_TABLEINFO* t = SelectedTable();
  if (!t) {
    m_proc->ClearDetail();
    return 0;
  }
  // The kind decides how starts and ends are shown and typed, so it is taken from the table
  // together with its rows.
  m_kind = t->Kind;
  return m_proc->ReadDetailData(&m_rows, t->TableID);
}

// Selects every table for printing. Flags has one entry per list index, so this must follow each
// ReadTableList; a selection made earlier in the print details is lost then.
long ClT100Wnd::ResetPrintSelection() {
  if (!m_prn && !(m_prn = new (std::nothrow) StT100_PRNINFO{})) return -10000;
  // The old array is freed before the assignment below clears the pointer to it. If the new
  // allocation fails, Flags is null and the destructor still works.
  delete[] m_prn->Flags;
  *m_prn = StT100_PRNINFO{};
  m_prn->Flags = new (std::nothrow) unsigned char[static_cast<size_t>(std::max(m_tables, 1))];
  if (!m_prn->Flags) return -10000;
  // One page for each table, to match the flags all being set.
  m_prn->Count = m_prn->Pages = m_tables;
  std::fill(m_prn->Flags, m_prn->Flags + std::max(m_tables, 1), static_cast<unsigned char>(1));
  return 0;
}

bool ClT100Wnd::TableSelected() const { return SelectedTable() != nullptr; }

// Null on "<新規作成>" or any line outside the list. The pointer leads into m_proc's list, which
// ReadTableList fills again, so callers that re-read the list take a copy first.
const StT100_TABLEINFO* ClT100Wnd::SelectedTable() const {
  const long cur = m_list && m_list->GetSafeHwnd() ? m_list->GetCurSel() : 0;
  return cur >= 0 && cur < m_tables ? m_proc->GetTable(static_cast<int>(cur)) : nullptr;
}

// ---- layout and painting

void ClT100Wnd::ResizeCtrl() {
  // WM_SIZE comes here also before the function bar and the grids exist.
  if (!m_created || !m_pFuncBar || !m_pFuncBar->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  const int left = look.leftMargin > 0 ? static_cast<int>(look.leftMargin) : m_cw;
  const int gap = m_cw * 2;
  m_pFuncBar->MoveWindow(0, static_cast<int>(look.fbTop), c.Width(), barH);
  int top = static_cast<int>(look.fbTop) + barH + 4;
  if (m_title && m_title->GetSafeHwnd()) {
    // The title ends where the function bar says it may. Its strip takes m_ch + 14 pixels, of
    // which the bar uses m_ch + 6: with a height of 16 that is 22 of 30, leaving 8 below.
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9);
    m_title->MoveWindow(left, top, right - left, m_ch + 14 - 8);
    top += m_ch + 14;
  }
  m_noLabel->SetDispRect(CRect(left, top, left + 4 * m_cw, top + m_ch + 2));
  m_nameLabel->SetDispRect(CRect(left + 4 * m_cw + gap, top, left + 4 * m_cw + gap + 31 * m_cw, top + m_ch + 2));
  top += m_ch + 2 + 6;
  m_list->MoveTop(static_cast<short>(top), 0);
  m_detail->MoveTop(static_cast<short>(top), 0);
  const int detailLeft = left + m_listWidth + gap;
  // The first value is the space left over to the right of the grid, not its width: a client width
  // of 1000 with left 8 and a list of 300 gives 692. It is held at 1 or more when the window is
  // too narrow.
  m_list->ReSize(static_cast<short>(std::max(1, c.Width() - left - m_listWidth)), static_cast<short>(left));
  m_detail->ReSize(static_cast<short>(std::max(1, c.Width() - detailLeft - m_detailWidth)),
                   static_cast<short>(detailLeft));
  // While the number editor has the focus it is not sent to a grid first; PlaceCellEdit below then
  // puts the editor on the cell's new position.
  if (::GetFocus() != m_num->GetSafeHwnd()) (m_active == 1 ? m_detail : m_list)->SetFocus();
  PlaceCellEdit();
  Invalidate();
}

// Padded with blanks here but with zeros in the list: table 7 is "  7" in the label and "007" in
// the grid. Empty when no table is selected.
std::string ClT100Wnd::NumberLabel() const {
  const StT100_TABLEINFO* t = SelectedTable();
  char text[16] = {};
  if (t) std::snprintf(text, sizeof text, "%3d", t->TableID);
  return text;
}

std::string ClT100Wnd::NameLabel() const {
  const StT100_TABLEINFO* t = SelectedTable();
  // The length is bounded by the array, so a name that fills it without a terminating zero is
  // still read correctly.
  return t ? std::string(t->Name, strnlen(t->Name, sizeof t->Name)) : std::string();
}

void ClT100Wnd::Paint() {
  CPaintDC dc(this);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  for (CInterMtrx* g : {m_list, m_detail})
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  if (m_noLabel) m_noLabel->SetText(NumberLabel().c_str(), &dc);
  if (m_nameLabel) m_nameLabel->SetText(NameLabel().c_str(), &dc);
  if (old) dc.SelectObject(old);
}

std::vector<std::string> ClT100Wnd::TableLine(long line) const {
  std::vector<std::string> v(3);
  // The line after the last table. This test must come before the lookup, which has no table for
  // that index.
  if (line == m_tables) {
    v[1] = "<新規作成>";
    return v;
  }
  const StT100_TABLEINFO* t = line >= 0 ? m_proc->GetTable(static_cast<int>(line)) : nullptr;
  if (!t) return v;
  char id[8];
  std::snprintf(id, sizeof id, "%03d", t->TableID);
  v[0] = id;
  v[1] = std::string(t->Name, strnlen(t->Name, sizeof t->Name));
  // Kinds count from 1 and the texts from 0, so kind 2 gives "時間". A kind outside 1 to 3 shows as
  // blank.
  v[2] = t->Kind >= 1 && t->Kind <= 3 ? kT100Kinds[t->Kind - 1] : "";
  return v;
}

// The texts of one grid line, all blank for an index without a row. The number comes from the line
// itself, so it is right even before Renumber has run.
std::vector<std::string> ClT100Wnd::DetailLine(long line) const {
  std::vector<std::string> v(4);
  if (line == m_rows) {
    v[1] = "<行挿入>";
    return v;
  }
  const StT100_DETAILDATA* r = line >= 0 ? m_proc->GetDetail(static_cast<int>(line)) : nullptr;
  if (!r) return v;
  char no[8];
  std::snprintf(no, sizeof no, "%2ld", line + 1);
  v[0] = no;
  v[1] = ClT100Proc::ValueText(m_kind, r->Start);
  v[2] = ClT100Proc::ValueText(m_kind, r->End);
  v[3] = ClT100Proc::AmountText(r->Amount);
  return v;
}

void ClT100Wnd::PaintTable(long line) {
  std::vector<std::string> t = TableLine(line);
  // ShowData takes writable character pointers, hence the copies. snprintf cuts a longer text to
  // fit, the name at 39 bytes.
  char a[8], b[40], c[16];
  std::snprintf(a, sizeof a, "%s", t[0].c_str());
  std::snprintf(b, sizeof b, "%s", t[1].c_str());
  std::snprintf(c, sizeof c, "%s", t[2].c_str());
  char* texts[3] = {a, b, c};
  m_list->ShowData(line, 0, texts, 0);
}

void ClT100Wnd::PaintDetail(long line) {
  std::vector<std::string> t = DetailLine(line);
  char bufs[4][40];
  char* texts[4];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(bufs[i], sizeof bufs[i], "%s", t[static_cast<size_t>(i)].c_str());
    texts[i] = bufs[i];
  }
  m_detail->ShowData(line, 0, texts, 0);
}

// ---- function keys

void ClT100Wnd::SetFuncBarLock() {
  if (!m_pFuncBar) return;
  long mask = 0;
  if (m_tables == 0) mask |= 1L << 7;
  if (m_active == 0) {
    // In the table list the row commands F2 and F3 are locked; on "<新規作成>" so are F4 and F6, which
    // need a table. With tables present that line gives bits 1, 2, 3 and 5, the mask 0x2E.
    mask |= (1L << 1) | (1L << 2);
    if (!TableSelected()) mask |= (1L << 3) | (1L << 5);
  } else if (m_detail && m_detail->GetCurSel() >= m_rows) {
    // On "<行挿入>" there is no row to delete.
    mask |= 1L << 2;
  }
  m_pFuncBar->SetLockMask(mask);
}

void ClT100Wnd::OnFunctionKey(UINT key) {
  if (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_PRIOR || key == VK_NEXT)
    return MoveDetailCursor(key);
  // The lock is tested here too, because keys from the grids and the editor arrive without passing
  // through the function bar.
  if (key < VK_F1 || key > VK_F12 || KeyLocked(static_cast<int>(key - VK_F1))) return;
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("CORVEL.chm", "T/T100win.htm"); break;
    case VK_F2: OnInsertRow(); break;
    case VK_F3: OnDeleteRow(); break;
    case VK_F4: OnDeleteTable(); break;
    case VK_F5: OnNewTable(); break;
    case VK_F6: OnEditTable(); break;
    case VK_F8: OnPrint(); break;
    // Posted rather than called, so that the window is not destroyed while this method still has
    // SetFuncBarLock to run on it.
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
  SetFuncBarLock();
}

// ---- the numeric editor

// What was typed goes into its row first; the editor then lets go of the
// row, which a re-read or a deletion may free.
void ClT100Wnd::HideCellEdit() {
  // Must come before the editor is bound to m_zero, or what was typed would not reach its row.
  TakeEdit();
  if (m_num && m_num->GetSafeHwnd()) {
    m_zero = CY{};
    m_num->SetText(&m_zero, 0, m_zero, m_zero, 0, 0, 0);
    m_num->ShowWindow(SW_HIDE);
    m_num->EnableWindow(FALSE);
    m_num->MoveWindow(-100, -100, 0, 0, FALSE);
  }
}

// The value being typed into the row it is bound to.
void ClT100Wnd::TakeEdit() {
  // The editor is visible only while it is bound to a row; hidden, it holds m_zero and there is
  // nothing to take.
  if (m_num && m_num->GetSafeHwnd() && m_num->IsWindowVisible() && m_num->GetData() && m_detail)
    m_detail->UpdateDraw(m_detail->GetCurSel());
}

// Puts the editor on column m_col of the cursor's row, or gives the focus to the active grid when
// there is no cell to edit. Nearly every move ends here, so it is written to be called repeatedly.
void ClT100Wnd::PlaceCellEdit() {
  if (!m_created) return;
  // Finishes the previous cell before the editor is bound to another one.
  HideCellEdit();
  const long cur = m_detail->GetCurSel();
  if (m_active != 1 || !TableSelected() || cur < 0 || cur >= m_rows) {
    (m_active == 1 ? m_detail : m_list)->SetFocus();
    return;
  }
  // Also makes the right arrow of MoveDetailCursor wrap: from column 3 it counts to 4 and comes
  // back as 1.
  if (m_col < 1 || m_col > 3) m_col = 1;
  CRect cell;
  if (!m_detail->GetRowLineRect(0, static_cast<short>(m_col), &cell)) {
    m_detail->SetFocus();
    return;
  }
  StT100_DETAILDATA* row = m_proc->GetDetail(static_cast<int>(cur));
  // The editor works directly on the field of m_proc's row. The row must therefore not be freed
  // until HideCellEdit has bound the editor to m_zero.
  CY* value = m_col == 1 ? &row->Start : m_col == 2 ? &row->End : &row->Amount;
  CY lo{}, hi{};
  // A CY counts ten-thousandths, so this limit is 1,000,000,000 and the time limit 10,000. The
  // lower limit stays 0, which rules out negative values.
  hi.int64 = kT100Big;
  short decimals = 0, time = 0;
  // Starts and ends have two decimals for kind 1 and the editor's time mode for kind 2; for kind
  // 3, and for the amount in every table, whole numbers are typed.
  if (m_col != 3 && m_kind == 1) decimals = 2;
  if (m_col != 3 && m_kind == 2) time = 1, decimals = 2, hi.int64 = kT100TimeMax;
  m_num->SetText(value, decimals, lo, hi, time, 0, 0);
  m_num->MoveWindow(&cell, FALSE);
  m_num->EnableWindow(TRUE);
  m_num->ShowWindow(SW_SHOW);
  m_num->SetFocus();
  m_num->SetSel();
}

// ---- row checks and the save of the table shown

long ClT100Wnd::CheckDetailRow() {
  const long cur = m_detail ? m_detail->GetCurSel() : -1;
  const StT100_DETAILDATA* r = cur >= 0 && cur < m_rows ? m_proc->GetDetail(static_cast<int>(cur)) : nullptr;
  // The start belongs to the range and the end does not, so equal values are refused as well: from
  // 5 to 5 covers nothing. The line "<行挿入>" has no row and passes.
  if (r && r->Start.int64 >= r->End.int64) {
    T100WndError(this, -27900);
    m_col = 1;
    return -27900;
  }
  return 0;
}

// Every row of the table shown, with the messages and the gap question.
long ClT100Wnd::CheckAll(int* row) {
  TakeEdit();
  const long r = m_proc->CheckDetailAll(row, [this](int) {
    return ClMsgMgr::Instance()->DispNmlMsg(this, 27901, "") == IDYES;
  });
  if (r < 0) T100WndError(this, r);
  return r;
}

// Makes the detail grid the active one before the cursor moves, since PlaceCellEdit shows the
// editor only when m_active is 1.
void ClT100Wnd::GoToFailingRow(int row) {
  m_active = 1;
  m_col = 1;
  if (m_list) m_list->NaKillFocus();
  m_detail->SetCurSel(row, 0);
  m_detail->SetFocus();
  PlaceCellEdit();
  SetFuncBarLock();
}

// The rows of the table shown written, logged when they changed and
// announced. 0 when no table is shown.
long ClT100Wnd::SaveShown(bool showFailure) {
  const StT100_TABLEINFO* t = SelectedTable();
  if (!t) return 0;
  // A copy, because the number and name are still used after the save, the notice and the re-read.
  const StT100_TABLEINFO info = *t;
  HideCellEdit();
  // Asked before the save and the re-read, after which the edited rows and the rows as read no
  // longer differ.
  const bool changed = m_proc->IsDetailChanged() != 0;
  if (long r = m_proc->SaveDetailData(info); r < 0) {
    if (showFailure) T100WndError(this, r);
    return r;
  }
  if (changed) LogTable(27201, info.TableID, info.Name);
  // Sent after each successful save, also when no row had changed; the log entry above is written
  // only for a change.
  SendChangeNotice();
  // The rows now stored are the rows read.
  int n = 0;
  if (long r = m_proc->ReadDetailData(&n, info.TableID); r < 0) {
    if (showFailure) T100WndError(this, r);
    return r;
  }
  m_rows = n;
  return 0;
}

void ClT100Wnd::LogTable(long event, int number, const char* name) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(static_cast<long>(number));
  log->SetArray(name);
  // The number and name set above fill this entry, so they are set first and in this order. Event
  // 27200, a new table, is logged with 3; the save or rename 27201 and the deletion 27202 with 4.
  log->InsertLogData(kT100Code, event, event == 27200 ? 3 : 4, 0, 0);
}

void ClT100Wnd::SendChangeNotice() {
  static const uint32_t masks[4] = {0, 0, 0x80, 0};
  // SendMessage returns only after the notice has been handled, so the flag covers exactly the
  // time in which it can come back to this window as message 1134.
  m_sending = 1;
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  m_sending = 0;
}

// ---- keys

void ClT100Wnd::OnMtrxKeyDown(UINT key) {
  if (key == VK_ESCAPE) {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1725, 0, 0);
    return;
  }
  if (key >= VK_F1 && key <= VK_F12) return OnFunctionKey(key);
  TakeEdit();
  if (key == VK_INSERT) {
    if (!KeyLocked(4)) OnNewTable();
  } else if (key == VK_DELETE) {
    if (!KeyLocked(3)) OnDeleteTable();
  } else if (m_active == 1) {
    OnDetailKey(key);
  } else {
    OnTableKey(key);
  }
  SetFuncBarLock();
}

void ClT100Wnd::OnTableKey(UINT key) {
  const long cur = m_list->GetCurSel();
  switch (key) {
    case VK_TAB:
      if (TableSelected()) m_detail->SetFocus();
      return;
    case VK_RETURN:
      if (cur >= m_tables) return OnNewTable();
      m_list->SetCurSel(std::min<long>(cur + 1, m_tables));
      return;
    case VK_PRIOR: m_list->PagePrev(); return;
    case VK_NEXT: m_list->PageNext(); return;
    case VK_HOME: m_list->SetCurSel(0); return;
    // The last table, not "<新規作成>" below it; the lower bound of 0 is for an empty list.
    case VK_END: m_list->SetCurSel(std::max(0, m_tables - 1)); return;
    case VK_UP:
      if (cur > 0) m_list->SetCurSel(cur - 1);
      return;
    case VK_DOWN:
      if (cur < m_tables && cur < kT100LastTable + 1) m_list->SetCurSel(cur + 1);
      return;
    default: return;
  }
}

void ClT100Wnd::OnDetailKey(UINT key) {
  const long cur = m_detail->GetCurSel();
  const bool onRow = cur >= 0 && cur < m_rows;
  // Every key here may change the row or the column, so the value goes into its row first. Paths
  // that stay in the grid put the editor back at the end through PlaceCellEdit.
  HideCellEdit();
  switch (key) {
    case VK_TAB:
      // The grid is left only when the row passes. Otherwise the check has set m_col to 1 and the
      // editor returns to the start value.
      if (CheckDetailRow() == 0) {
        m_list->SetFocus();
        return;
      }
      break;
    case VK_RETURN:
      if (::GetKeyState(VK_SHIFT) < 0) {
        m_col = std::max(1, m_col - 1);
        break;
      }
      if (!onRow) return OnInsertRow();
      // Enter goes through start, end and amount and then to the next line: with 2 rows, Enter on
      // the amount of the second reaches "<行挿入>", where the next Enter inserts. At index 98 it
      // stays, as no 100th row may follow.
      if (m_col < 3) {
        ++m_col;
      } else if (cur < kT100LastRow) {
        // Set before the cursor moves, because OnDetailSelChange places the editor by m_col.
        m_col = 1;
        m_detail->SetCurSel(cur + 1);
      }
      break;
    case VK_PRIOR: m_detail->PagePrev(); break;
    case VK_NEXT: m_detail->PageNext(); break;
    case VK_HOME: m_detail->SetCurSel(0); break;
    case VK_END: m_detail->SetCurSel(std::max(0, m_rows - 1)); break;
    case VK_UP:
      if (cur > 0) m_detail->SetCurSel(cur - 1);
      break;
    case VK_DOWN:
      if (TableSelected() && onRow && cur < kT100LastRow) m_detail->SetCurSel(cur + 1);
      break;
    case VK_LEFT:
      if (!onRow || m_col <= 1) {
        if (cur > 0) {
          m_col = 3;
          m_detail->SetCurSel(cur - 1);
        }
      } else {
        --m_col;
      }
      break;
    case VK_RIGHT:
      if (m_col < 3) {
        ++m_col;
      } else if (onRow && cur < kT100LastRow) {
        m_col = 1;
        m_detail->SetCurSel(cur + 1);
      }
      break;
    default: break;
  }
  PlaceCellEdit();
}

// Arrow and page keys reported by the function bar.
void ClT100Wnd::MoveDetailCursor(UINT key) {
  if (m_active != 1 || !TableSelected()) return;
  TakeEdit();
  const long cur = m_detail->GetCurSel();
  switch (key) {
    case VK_UP:
      if (cur > 0) m_detail->SetCurSel(cur - 1);
      break;
    case VK_DOWN:
      if (cur + 1 < m_rows) m_detail->SetCurSel(cur + 1);
      break;
    case VK_PRIOR: m_detail->PagePrev(); break;
    case VK_NEXT: m_detail->PageNext(); break;
    case VK_LEFT: m_col = std::max(1, m_col - 1); break;
    case VK_RIGHT: ++m_col; break;
    default: return;
  }
  PlaceCellEdit();
  SetFuncBarLock();
}

// ---- moving between tables and rows

void ClT100Wnd::OnTableSelChange(long old) {
  if (m_skipSel) {
    m_skipSel = 0;
    return;
  }
  const long cur = m_list->GetCurSel();
  if (cur == old) return;
  HideCellEdit();
  // The rows of the table left are checked and written first.
  m_list->SetCurSel(old, 0);
  int bad = 0;
  // The list cursor is still on the table left, so the rows on screen and the selected table agree
  // while the user corrects the row.
  if (CheckAll(&bad) != 0) return GoToFailingRow(bad);
  if (SaveShown(true) < 0) return;
  m_list->SetCurSel(cur, 0);
  if (long r = ReadDetailRows()) {
    // The move back below would otherwise run this handler again and try to check and save rows
    // that were never read.
    m_skipSel = 1;
    T100WndError(this, r);
    m_list->SetCurSel(old);
    m_skipSel = 0;
    ReadDetailRows();
  }
  m_col = 1;
  // The new table can have another number of rows, so the grid is set up again rather than just
  // repainted.
  InitDetailGrid();
  m_detail->Invalidate();
  Invalidate();
  SetFuncBarLock();
  // A change notice that waited for these rows.
  if (m_bReload && GetMDIFrame() && GetMDIFrame()->MDIGetActive() == this) {
    // Cleared before the call, because ReloadAll sets it again when the rows cannot be written
    // yet.
    m_bReload = 0;
    ReloadAll();
  }
}

void ClT100Wnd::OnDetailSelChange(long old) {
  // The line left may be "<行挿入>" or a row since deleted; neither is checked. Only the row's own
  // start and end are tested here, while its order and gaps against other rows wait for CheckAll.
  if (old >= 0 && old < m_rows) {
    const StT100_DETAILDATA* r = m_proc->GetDetail(static_cast<int>(old));
    if (r && r->Start.int64 >= r->End.int64) {
      T100WndError(this, -27900);
      m_col = 1;
      m_detail->SetCurSel(old, 0);
    }
  }
  SetFuncBarLock();
  PlaceCellEdit();
  m_detail->Invalidate();
}

// Needed after every insertion or removal: row numbers run from 1 without holes, and m_rows must
// equal m_proc's count because painting and the cursor tests rely on it.
void ClT100Wnd::Renumber() {
  for (int i = 0; i < m_proc->GetDetailCount(); ++i) m_proc->GetDetail(i)->RowNo = i + 1;
  m_rows = m_proc->GetDetailCount();
}

// ---- row commands

void ClT100Wnd::OnInsertRow() {
  const StT100_TABLEINFO* t = SelectedTable();
  // A table that is shown keeps at least one row, see OnDeleteRow, so insertion starts from an
  // existing one.
  if (!t || m_rows == 0) return;
  TakeEdit();
  if (m_rows >= kT100MaxRows) return T100WndError(this, -27908);
  StT100_DETAILDATA row{};
  row.TableID = t->TableID, row.Kind = t->Kind;
  const long cur = std::clamp<long>(m_detail->GetCurSel(), 0, m_rows);
  if (long r = m_proc->InsertDetail(static_cast<int>(cur), row)) return T100WndError(this, r);
  Renumber();
  m_col = 1;
  // The editor is still bound to the old row here. That works because m_proc holds each row by its
  // own pointer, so inserting does not move the others in memory.
  HideCellEdit();
  InitDetailGrid();
  m_active = 1;
  m_detail->SetCurSel(cur, 0);
  m_detail->SetFocus();
  SetFuncBarLock();
  PlaceCellEdit();
}

void ClT100Wnd::OnDeleteRow() {
  if (!TableSelected() || m_rows == 0) return;
  // The last remaining row cannot be removed.
  if (m_rows < 2) return T100WndError(this, -27903);
  const long cur = m_detail->GetCurSel();
  if (cur < 0 || cur >= m_rows) return;
  // The editor must let go before RemoveDetail frees the row it is bound to.
  HideCellEdit();
  m_proc->RemoveDetail(static_cast<int>(cur));
  Renumber();
  InitDetailGrid();
  // The cursor keeps its index and so lands on the following row, or on the new last row when the
  // last one was removed.
  m_detail->SetCurSel(std::min<long>(cur, m_rows - 1), 0);
  m_detail->SetFocus();
  SetFuncBarLock();
  PlaceCellEdit();
}

// ---- table commands

void ClT100Wnd::OnNewTable() {
  if (m_tables >= kT100MaxTables) return T100WndError(this, -27902);
  if (TableSelected()) {
    int bad = 0;
    // The rows shown are written before the dialog opens, since afterwards the detail grid is
    // filled with the new table's rows.
    if (CheckAll(&bad) != 0) return GoToFailingRow(bad);
    if (SaveShown(true) < 0) return;
  }
  HideCellEdit();
  ClT100AddD dlg(this, m_proc);
  const INT_PTR answer = dlg.DoModal();
  if (answer != IDOK) {
    // A negative answer is an error code from the dialog; any other answer but IDOK is a cancel.
    if (answer < 0) T100WndError(this, static_cast<long>(answer));
    return PlaceCellEdit();
  }
  const StT100_TABLEINFO info = dlg.GetInfo();
  // The line the new table will have in the list ordered by number, found before the list is
  // re-read: with 1, 3 and 7 present, 5 goes to index 2. With no greater number it goes to the
  // end.
  int pos = m_tables;
  for (int i = 0; i < m_tables; ++i)
    if (m_proc->GetTable(i)->TableID > info.TableID) {
      pos = i;
      break;
    }
  if (long r = m_proc->CreateTable(info)) return T100WndError(this, r);
  SendChangeNotice();
  if (long r = m_proc->ReadTableList(&m_tables); r < 0) return T100WndError(this, r);
  if (long r = ResetPrintSelection()) return T100WndError(this, r);
  InitTableGrid();
  m_list->SetCurSel(pos, 0);
  if (long r = ReadDetailRows()) return T100WndError(this, r);
  m_col = 1;
  InitDetailGrid();
  m_active = 0;
  if (m_detail) m_detail->NaKillFocus();
  m_list->Invalidate();
  m_detail->Invalidate();
  Invalidate();
  ResizeCtrl();
  m_list->SetFocus();
  SetFuncBarLock();
  // Comes last, so a failure in any step above returns without this entry.
  LogTable(27200, info.TableID, info.Name);
}

// Changes the name alone. This method neither saves nor re-reads the detail rows, so edits not yet
// written stay in the grid.
void ClT100Wnd::OnEditTable() {
  const StT100_TABLEINFO* t = SelectedTable();
  if (!t) return;
  HideCellEdit();
  ClT100EditD dlg(this);
  dlg.SetInfo(*t);
  const INT_PTR answer = dlg.DoModal();
  if (answer != IDOK) {
    if (answer < 0) T100WndError(this, static_cast<long>(answer));
    return PlaceCellEdit();
  }
  const StT100_TABLEINFO info = dlg.GetInfo();
  const long cur = m_list->GetCurSel();
  if (long r = m_proc->RenameTable(info.TableID, info.Name)) return T100WndError(this, r);
  SendChangeNotice();
  if (long r = m_proc->ReadTableList(&m_tables); r < 0) return T100WndError(this, r);
  if (long r = ResetPrintSelection()) return T100WndError(this, r);
  m_list->SetCurSel(std::min<long>(cur, m_tables), 0);
  m_list->Invalidate();
  m_detail->Invalidate();
  Invalidate();
  SetFuncBarLock();
  PlaceCellEdit();
  LogTable(27201, info.TableID, info.Name);
}

void ClT100Wnd::OnDeleteTable() {
  const StT100_TABLEINFO* t = SelectedTable();
  if (!t) return;
  TakeEdit();
  // Copied because the list is read again before the number and name go into the log.
  const StT100_TABLEINFO info = *t;
  char id[8];
  std::snprintf(id, sizeof id, "%03d", info.TableID);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27900, nullptr, id, info.Name) != IDYES) return;
  // A table used by a pay-item formula must stay. That case has its own message with the table's
  // name; other negative results are plain errors.
  if (long r = m_proc->CheckUseTable(info.TableID); r == -27904) {
    ClMsgMgr::Instance()->DispErrMsg(this, -27904, 0, info.Name);
    return;
  } else if (r < 0) {
    return T100WndError(this, r);
  }
  HideCellEdit();
  if (long r = m_proc->DeleteTable(info.TableID); r < 0) return T100WndError(this, r);
  SendChangeNotice();
  const long cur = m_list->GetCurSel();
  // Painting is held back while the list, the rows and the line counts do not match. The steps
  // below therefore carry their result in r instead of returning, so that redrawing is switched on
  // again on every path.
  SetRedraw(FALSE);
  long r = m_proc->ReadTableList(&m_tables);
  if (!r) r = ResetPrintSelection();
  if (!r) r = InitTableGrid();
  long pos = m_tables == 0 ? 0 : cur < m_tables ? cur : m_tables - 1;
  if (!r) m_list->SetCurSel(pos, 0);
  if (!r) r = ReadDetailRows();
  m_col = 1;
  if (!r) r = InitDetailGrid();
  SetRedraw(TRUE);
  Invalidate();
  ResizeCtrl();
  if (r) return T100WndError(this, r);
  m_active = 0;
  m_detail->NaKillFocus();
  m_list->SetFocus();
  SetFuncBarLock();
  LogTable(27202, info.TableID, info.Name);
}

// ---- printing

void ClT100Wnd::OnPrint() {
  // The rows are checked but not saved: the table under the cursor is printed from the rows held
  // in m_proc.
  if (!m_reprint && TableSelected()) {
    int bad = 0;
    if (CheckAll(&bad) != 0) return GoToFailingRow(bad);
  }
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int choice = pm->DispPrnDlg(this, "T100", 1, nullptr);
  long r = 0;
  switch (choice) {
    case kPrnPrint: r = pm->StartPrint(); break;
    case kPrnPreview: r = pm->StartPreview(); break;
    case kPrnImage: r = pm->SaveImage(32772); break;
    case kPrnPdf: r = pm->StartPDF(32772); break;
    // Negative is an error from the dialog; any other value means nothing is printed.
    default: r = choice < 0 ? choice : 0; break;
  }
  if (r < 0) T100WndError(this, r);
  PlaceCellEdit();
}

long ClT100Wnd::SetShoshikiFlag(WPARAM, LPARAM lParam) {
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) f->nDateMode = 1;
  return 0;
}

long ClT100Wnd::SetMaxPage(WPARAM, LPARAM) {
  // Pages starts as the number of tables; the print detail dialog is handed the same m_prn.
  ClPrnMgr::Instance()->SetMaxPage(m_prn->Pages);
  return 0;
}

// Called for one page at a time, with the page number from 1 in wParam. When the era cannot be
// read the error is shown and the page gets no fields.
long ClT100Wnd::SetFormData(WPARAM wParam, LPARAM) {
  long era = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&era); r < 0) {
    T100WndError(this, r);
    return 0;
  }
  // The selected table prints its rows as held, so a value still in the editor has to reach its
  // row first.
  TakeEdit();
  m_proc->SetPrintFormData(static_cast<long>(wParam), static_cast<int>(m_list->GetCurSel()), *m_prn, era);
  return 0;
}

// The print dialog again without checking the rows a second time.
void ClT100Wnd::PrintAgain() {
  m_reprint = 1;
  OnPrint();
  m_reprint = 0;
}

long ClT100Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  ClT100PrnD dlg(parent, m_prn, m_proc);
  return static_cast<long>(dlg.DoModal());
}

// ---- context menu

void ClT100Wnd::DispPopupMenu(const POINT& pt) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  struct Item {
    UINT id;
    const char* text;
  } items[] = {{kT100CmdDropTable, "削除(&D)"}, {kT100CmdNew, "新規(&N)..."},  {kT100CmdRename, "修正(&E)..."},
               {kT100CmdInsert, "行挿入(&I)"},  {kT100CmdDelete, "行削除(&R)"}, {0, nullptr},
               {kT100CmdPrint, "印刷(&P)..."}};
  for (const Item& i : items) {
    // The entry without a text is the separator line.
    if (!i.text) {
      menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
      continue;
    }
    menu.AppendMenu(MF_STRING, i.id, i.text);
  }
  HideCellEdit();
  m_menuOpen = 1;
  // With TPM_RETURNCMD the chosen id comes back as the result, and 0 when the menu is dismissed.
  // It is sent on as WM_COMMAND only after the editor is back, so it passes the same lock test as
  // a function key.
  const UINT cmd =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, this));
  m_menuOpen = 0;
  PlaceCellEdit();
  if (cmd) SendMessage(WM_COMMAND, cmd, 0);
}

// ---- change notices, reload, close

// The table list and the first table read again. The rows shown are
// written first when they pass the checks; when they do not, the reload
// waits until they do.
long ClT100Wnd::ReloadAll() {
  if (TableSelected()) {
    TakeEdit();
    int bad = 0;
    // This runs on a notice, not on a user's action, so it asks and shows nothing: gaps are
    // accepted and a failed save is silent. OnTableSelChange picks up m_bReload later.
    if (m_proc->CheckDetailAll(&bad, [](int) { return true; }) != 0 || SaveShown(false) < 0) {
      m_bReload = 1;
      return 0;
    }
  }
  HideCellEdit();
  long r = m_proc->ReadTableList(&m_tables);
  if (!r) r = ResetPrintSelection();
  if (!r) r = InitTableGrid();
  // The table selected before may no longer exist, so the cursor starts again at the first line.
  if (!r) m_list->SetCurSel(0, 0);
  if (!r) r = ReadDetailRows();
  m_col = 1;
  if (!r) r = InitDetailGrid();
  Invalidate();
  if (r) {
    T100WndError(this, r);
    return r;
  }
  SetFuncBarLock();
  PlaceCellEdit();
  return 0;
}

// Used for closing the window and for the end of the Windows session; false stops either. The
// frame is told only after the rows are written.
bool ClT100Wnd::QueryEnd() {
  if (m_active == 1 && m_detail) m_detail->UpdateDraw(m_detail->GetCurSel());
  if (TableSelected()) {
    int bad = 0;
    if (CheckAll(&bad) != 0) {
      GoToFailingRow(bad);
      return false;
    }
    // A failed save keeps the window open with its rows.
    if (SaveShown(true) < 0) return false;
  }
  NotifyClosing();
  m_queryDone = 1;
  return true;
}

LRESULT ClT100Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kT100List[0]: PaintTable(static_cast<long>(lParam)); return 0;
    case kT100List[1]:
      // Opening a line edits its table, or creates one on "<新規作成>"; it is ignored while the detail
      // grid is active.
      if (m_active == 0) {
        if (TableSelected()) OnEditTable();
        else OnNewTable();
        SetFuncBarLock();
      }
      return 0;
    case kT100List[2]:
    case kT100Detail[2]:
    case 1424: OnMtrxKeyDown(static_cast<UINT>(wParam)); return 0;
    case kT100List[3]: OnTableSelChange(static_cast<long>(lParam)); return 0;
    case kT100List[4]:
    case kT100Detail[4]:
      if (lParam) DispPopupMenu(*reinterpret_cast<const POINT*>(lParam));
      return 0;
    case kT100List[5]:
      HideCellEdit();
      SetFuncBarLock();
      PlaceCellEdit();
      return 0;
    case kT100List[6]:
      // The list is taking the focus from the detail grid. If the row left is not valid the focus
      // goes back and m_active stays 1, so the list never becomes the active grid.
      if (m_active == 1) {
        TakeEdit();
        if (CheckDetailRow() != 0) {
          m_detail->SetFocus();
          PlaceCellEdit();
          return 0;
        }
      }
      m_active = 0;
      HideCellEdit();
      if (m_detail) m_detail->NaKillFocus();
      SetFuncBarLock();
      return 0;
    case kT100Detail[0]: PaintDetail(static_cast<long>(lParam)); return 0;
    case kT100Detail[1]:
      if (m_active == 1 && m_detail->GetCurSel() >= m_rows) OnInsertRow();
      return 0;
    case kT100Detail[3]: OnDetailSelChange(static_cast<long>(lParam)); return 0;
    case kT100Detail[5]: {
      // The column is in the last two decimal digits of wParam; anything outside 1 to 3, such as
      // the number column, becomes the start column.
      const int col = static_cast<int>(wParam % 100);
      m_col = col >= 1 && col <= 3 ? col : 1;
      m_active = 1;
      if (m_list) m_list->NaKillFocus();
      SetFuncBarLock();
      PlaceCellEdit();
      m_detail->Invalidate();
      return 0;
    }
    case kT100Detail[6]:
      // The grid gets the focus back often, also from PlaceCellEdit itself; only the change from
      // the list to the detail grid needs work.
      if (m_active != 1) {
        m_active = 1;
        if (m_list) m_list->NaKillFocus();
        SetFuncBarLock();
        PlaceCellEdit();
      }
      return 0;
    case 1425:
      // The value in the editor has changed, so its grid line is drawn again.
      if (m_detail) m_detail->UpdateDraw(m_detail->GetCurSel());
      Invalidate(FALSE);
      return 0;
    case 1384:
    case 1385:
    case 1386:
    case 1387: {
      static const UINT ops[4] = {WM_COPY, WM_CUT, WM_PASTE, WM_UNDO};
      // The four messages follow the order of the array: 1386 - 1384 is 2, which gives WM_PASTE.
      // They do nothing while the list is active.
      if (m_active == 1 && m_num && m_num->GetSafeHwnd()) m_num->SendMessage(ops[message - 1384], 0, 0);
      return 0;
    }
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      const int key = T100KeyOfCommand(id);
      // lParam is 0 for a menu command; with a control's handle in it the message goes to the base
      // class.
      if (key >= 0 && lParam == 0) {
        if (!KeyLocked(key)) OnFunctionKey(static_cast<UINT>(VK_F1 + key));
        return 0;
      }
      break;
    }
    case WM_INITMENUPOPUP: {
      // The commands whose keys are locked are greyed.
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      for (UINT id : {kT100CmdInsert, kT100CmdDelete, kT100CmdDropTable, kT100CmdNew, kT100CmdRename, kT100CmdPrint})
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (KeyLocked(T100KeyOfCommand(id)) ? MF_GRAYED : MF_ENABLED));
      return 0;
    }
    case WM_MENUCHAR:
      // A letter that matches no entry closes the context menu; otherwise it is ignored.
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      return MAKELRESULT(0, MNC_IGNORE);
    case 1134:
      if (m_sending) return 0;  // its own notice
      break;
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      // The base class handles the new size first, then the controls are laid out in the client
      // area.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      ResizeCtrl();
      if (CWnd* main = AfxGetMainWnd()) main->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 768;
      mm->ptMinTrackSize.y = 384;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      if (m_created) {
        (m_active == 1 ? m_detail : m_list)->SetFocus();
        PlaceCellEdit();
      }
      return 0;
    case WM_KILLFOCUS:
    case WM_DESTROY:
      if (CWnd* main = AfxGetMainWnd(); main && main != this) main->PostMessage(1354, 0, 0);
      break;
    case WM_MDIACTIVATE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* main = AfxGetMainWnd()) main->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_QUERYENDSESSION: return QueryEnd() ? TRUE : FALSE;
    case 1924: OnClose(); return 0;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The frame was told when the rows were written (QueryEnd), at most once.
void ClT100Wnd::OnClose() {
  // m_queryDone keeps the rows from being checked and written twice. If QueryEnd refuses, the
  // window stays open with the failing row shown or the save's error reported.
  if (!m_queryDone && !QueryEnd()) return;
  CMDIChildWnd::OnClose();
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenT100, ClT100Wnd)
