// What both past ledger windows share (see ClT050060Wnd.h): creation
// after the conditions dialog, layout, the employee and period grids, the
// in-place editors and lists of the period grid, and the save of a period
// when it is left.
#include "ClT050060Wnd.h"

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
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "ClTitleBarEx.h"
#include "ImeInput.h"
#include "OcxHost.h"
#include "gdi/afxgdi.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "wlib/convymd.h"
#include "wlib/drawhelp.h"
#include "wlib/editnum.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"
#include "win/unaligned.h"

namespace {

// Runs a ledger window with an employee grid on the left and a period grid on the right, whose
// cells are edited in place. CreateWith stores the conditions, WM_CREATE reads the data through
// Model() and builds the controls, and WindowProc then routes the grids' and editors' messages.
// The current cell is m_shainId, m_line (from 0) and m_col (from 1), while m_focus is 1 when the
// period grid is active. Editors work on the current cell, so their contents must be taken before
// the cell moves, and SavePeriod must run before the employee or year changes.
constexpr int kLedgerWndTitleId = 1127, kLedgerWndNumId = 700, kLedgerWndTextId = 701;
// Message numbers handed to the two grids at Initial. WindowProc reads them by position: 0 draws a
// line, 2 is a key, 3 a moved selection, 4 the context menu, 5 a click in the period grid and 6
// the grid receiving the focus. The two arrays must keep the same order.
constexpr UINT kLedgerWndShain[7] = {1144, 1145, 1146, 1147, 1148, 1149, 1152};
constexpr UINT kLedgerWndMonth[7] = {1154, 1155, 1156, 1157, 1158, 1159, 1162};
// The grid takes 511 columns a row: the month label and 510 items.
constexpr int kLedgerWndMaxItems = 510;
// The position is the function key less one, so 作成 at index 2 is F3. OnFunctionKey has to agree
// with this order.
const char* const kLedgerWndKeys[12] = {"ヘルプ", "", "作成", "削除", "条件", "集計処理", "", "印刷", "", "", "機能", "終了"};

}  // namespace

void ClT050060Wnd::Error(CWnd* owner, long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, ""); }

void ClT050060Wnd::Announce(const uint32_t masks[3]) {
  // Sent, not posted: masks is the caller's array and has to stay valid until the main window has
  // handled the message.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
}

ClT050060Wnd::ClT050060Wnd(const StT050060WNDCONF& conf) : m_conf(conf) {}

ClT050060Wnd::~ClT050060Wnd() {
  FreePrint();
  FreeControls();
}

void ClT050060Wnd::FreeControls() {
  // Each pointer is cleared after its delete, so a second call finds nothing to free. The grids go
  // before the title strings because m_monthGrid was handed pointers to those strings in
  // SetupMonthGrid.
  delete m_shainGrid, m_shainGrid = nullptr;
  delete m_monthGrid, m_monthGrid = nullptr;
  delete m_num, m_num = nullptr;
  delete m_text, m_text = nullptr;
  delete m_header, m_header = nullptr;
  for (CRetCombo*& l : m_list) delete l, l = nullptr;
  delete m_title, m_title = nullptr;
  delete m_pFuncBar, m_pFuncBar = nullptr;
  for (char* t : m_titles) delete[] t;
  m_titles.clear();
}

// The window frees itself once its handle is gone, so it must be created with new and not be used
// by its owner after that.
void ClT050060Wnd::PostNcDestroy() { delete this; }

// ---- creation

// The conditions chosen: the look read and the window created.
int ClT050060Wnd::CreateWith(const char* title, long style, CMDIFrameWnd* frame, const StT050060FNDCOND& cond,
                             int western) {
  m_western = western;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  // A first estimate of the character width, with 8 pixels as the fallback; OnCreateWindow
  // replaces it with the font's average width when it can measure one.
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  std::snprintf(m_titleText, sizeof m_titleText, "%s", title ? title : "");
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  m_year = cond.Year, m_bumon = cond.BumonID, m_showAll = cond.ShowAll, m_hideZero = cond.HideZero;
  std::memcpy(m_bumonName, cond.BumonName, sizeof m_bumonName);
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr);
  // WM_CREATE arrives inside Create, and OnCreateWindow already needs the department, year, title
  // and font. That is why the members above are filled first.
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, frame, nullptr) ? 1 : 0;
}

int ClT050060Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  auto fail = [&](long code) {
    Error(this, code);
    return -1;
  };
  // The steps run base window, font measures, data, controls, layout. A failure at any of them
  // shows its code and returns -1, which makes the window creation fail.
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (tm.tmAveCharWidth > 0) m_cw = static_cast<int>(tm.tmAveCharWidth);
    if (old) dc.SelectObject(old);
  }
  ClScaleDlg scale(16, nullptr);
  StartProgress(scale);
  HCURSOR shown = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  // Closes the progress dialog and restores the cursor before the error is shown, so the message
  // does not appear under a running progress display.
  auto failRead = [&](long code) {
    scale.EndScale();
    ::SetCursor(shown);
    return fail(code);
  };
  if (long r = Model()->ReadShainList(m_bumon, &m_shainCount)) return failRead(r);
  if (m_shainCount == 0) scale.EndScale();
  if (long r = ReadMarks()) return failRead(r);
  if (m_shainCount > 0) {
    m_shainId = Model()->GetShainAt(0)->ShainID;
    std::memcpy(m_shainName, Model()->GetShainAt(0)->ShainName, sizeof m_shainName);
  }
  // Kept in a variable instead of returned at once, because the progress dialog and the wait
  // cursor have to be undone on success and failure alike.
  const long loaded = LoadYear(false);
  scale.EndScale();
  ::SetCursor(shown);
  if (loaded) return fail(loaded);
  const int vs = ::GetSystemMetrics(SM_CXVSCROLL), edge = ::GetSystemMetrics(SM_CXEDGE);
  // Wide enough for both column titles, the scroll bar, two edges and two spare characters. With
  // 31 title bytes, 8-pixel characters, a 17-pixel scroll bar and 2-pixel edges it is 248 + 4 + 17
  // + 4 + 16 = 289. strlen counts bytes, so a double-byte character takes two widths.
  m_shainWidth = static_cast<int>(std::strlen("社員コード ") + std::strlen(m_conf.shainTitle)) * m_cw + 4 + vs +
                 2 * edge + 2 * m_cw;
  if (long r = CreateCtrl()) return fail(r);
  Layout(0);
  SetFuncState();
  if (m_shainGrid) m_shainGrid->SetFocus();
  if (m_shainCount == 0) Error(this, m_conf.emptyMsg);
  return 0;
}

long ClT050060Wnd::CreateCtrl() {
  // Returns 0 or an error code. Objects made before a failure stay in their members and are
  // released by FreeControls. The grids must be created before the number and text editors and the
  // lists, which are given m_monthGrid when they are set up.
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (long r = CreateFunctionBar(kLedgerWndKeys, CRect(0, 0, 768, 40))) return r;
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) return -10000;
    if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kLedgerWndTitleId))
      return -10075;
    m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(m_conf.code)));
    m_title->SetProperty(4, look.titleFont);
    m_title->SetProperty(14, m_hWnd);
    m_title->SetText(m_titleText);
  }
  m_header = new (std::nothrow) CStaticDisp(0, m_font, CRect(0, 0, 0, 0), 1);
  m_shainGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_monthGrid = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  m_num = new (std::nothrow) CEditNum;
  m_text = new (std::nothrow) CEditStr;
  if (!m_header || !m_shainGrid || !m_monthGrid || !m_num || !m_text) return -10000;
  if (!m_shainGrid->Create(this) || !m_monthGrid->Create(this)) return -10002;
  if (long r = SetupShainGrid()) return r;
  if (long r = SetupMonthGrid()) return r;
  // The keys the editors hand back: the number editor sends them as message 1424, the text editor
  // as 1434, and both end up in OnGridKey, the text editor by way of OnTextKey. The count 21
  // passed below has to follow this array, as 16 has to follow listKeys.
  static short keys[] = {VK_RETURN, VK_TAB,  VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT,
                         VK_HOME,   VK_END,  VK_F1,   VK_F3,    VK_F4, VK_F5,   VK_F6,    VK_F7,
                         VK_F8,     VK_F11,  VK_F12,  VK_INSERT, VK_DELETE};
  if (!m_num->Init(this, m_monthGrid, kLedgerWndNumId, m_font, 1424, 1425, keys, 21, 0, 1, 0, 0, 1) ||
      !m_text->Init(this, m_monthGrid, kLedgerWndTextId, m_font, 1434, 1435, keys, 21, 0, 0, 1, 0, 1))
    return -10006;
  // Until a cell is opened the editors are bound to the window's own m_zero and m_textBuf rather
  // than to a ledger field.
  m_num->SetText(&m_zero, 0, m_zero, m_zero, 0, 0, 0);
  m_text->SetText(m_textBuf);
  static short listKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_INSERT,
                             VK_F1,  VK_F3,   VK_F4,    VK_F5, VK_F6,   VK_F7,    VK_F8,   VK_F12};
  for (int i = 0; i < m_conf.lists; ++i) {
    m_list[i] = new (std::nothrow) CRetCombo;
    if (!m_list[i]) return -10000;
    // At most one list gets a selection message, the one whose number 9035 + i equals
    // m_conf.listSelEnd; 9036, for example, goes to list 1. The others get 0, and WindowProc makes
    // the same comparison before it calls TakeList.
    const UINT selEnd = m_conf.listSelEnd == static_cast<UINT>(9035 + i) ? m_conf.listSelEnd : 0;
    if (!m_list[i]->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), m_monthGrid,
                           static_cast<UINT>(5 + i), static_cast<short>(9025 + i), listKeys, 16, this, 0, 0, 0,
                           selEnd, 1))
      return -10006;
    if (m_font) m_list[i]->SetFont(m_font, FALSE);
    // The entries end with a null pointer. When EntriesOf gives none, the list starts empty; the
    // kListKind list is refilled by OpenList each time it opens.
    if (const char* const* e = EntriesOf(i))
      for (int k = 0; e[k]; ++k) m_list[i]->AddString(e[k]);
  }
  HideEditors();
  return 0;
}

long ClT050060Wnd::SetupShainGrid() {
  // These arrays are static because the grid is given pointers to them. They are shared by the
  // windows of this class, so the second title is written again from m_conf on each call.
  static short formats[2] = {2, 1};
  static char t0[] = "社員コード ";
  static char t1[64];
  std::snprintf(t1, sizeof t1, "%s", m_conf.shainTitle);
  static char* titles[2] = {t0, t1};
  m_shainGrid->SetOneFocus();
  if (!m_shainGrid->Initial(std::max(m_shainCount, 0), 1, 0, formats, 2, titles, 0L, 0L, 0L, 0L, 0, 0, nullptr,
                            kLedgerWndShain[0], kLedgerWndShain[1], kLedgerWndShain[2], kLedgerWndShain[3], kLedgerWndShain[4],
                            kLedgerWndShain[5], kLedgerWndShain[6], 0, 0, 0))
    return -10002;
  return 0;
}

int ClT050060Wnd::ItemCount() const { return std::min(Model()->GetRowCount(0), kLedgerWndMaxItems); }

long ClT050060Wnd::SetupMonthGrid() {
  // Rebuilds the columns from the rows now in the model. It has to follow each LoadYear, since
  // filtering by employee can change the number and names of the items.
  for (char* t : m_titles) delete[] t;
  m_titles.clear();
  m_formats.clear();
  const int n = ItemCount();
  auto title = [&](const char* s) {
    char* t = new char[std::strlen(s) + 1];
    std::strcpy(t, s);
    m_titles.push_back(t);
  };
  title("　　　");
  m_formats.push_back(1);
  const int text[4] = {Model()->GetSelRowNo1(), Model()->GetSelRowNo2(), Model()->GetMessage1Row(),
                       Model()->GetMessage2Row()};
  for (int i = 0; i < n; ++i) {
    title(Model()->GetRowName(i));
    // Format 1 marks the text columns: the period label, the two selection rows and the two
    // message rows. The other items get 2.
    m_formats.push_back(std::find(std::begin(text), std::end(text), i) != std::end(text) ? 1 : 2);
  }
  m_monthGrid->SetOneFocus();
  // The label column makes n + 1 columns, so item i sits in column i + 1. With ItemCount capped at
  // 510 the total stays within the grid's 511.
  if (!m_monthGrid->Initial(static_cast<long>(PeriodCount()), 1, 0, m_formats.data(), static_cast<short>(n + 1), m_titles.data(),
                            static_cast<long>(m_shainWidth), 0L, 0L, 0L, 0, 0, nullptr, kLedgerWndMonth[0], kLedgerWndMonth[1],
                            kLedgerWndMonth[2], kLedgerWndMonth[3], kLedgerWndMonth[4], kLedgerWndMonth[5], kLedgerWndMonth[6], 0, 0, 0))
    return -10002;
  m_monthGrid->SetHScroll(1);
  // Puts the selection back on the current period, which is how the line survives a change of
  // employee.
  m_monthGrid->SetCurSel(m_line, 0);
  return 0;
}

// The current employee's year, filtered by the conditions; a failed filter
// is shown and the rows stay unfiltered.
long ClT050060Wnd::LoadYear(bool clearEditors) {
  // Binds the editors back to the window's own buffers before the year is replaced, so neither
  // still refers to a cell of the old data. At creation this is skipped, as the editors do not
  // exist yet.
  if (clearEditors && m_num && m_text) {
    m_zero = CY{};
    m_textBuf[0] = 0;
    m_num->SetText(&m_zero, 0, m_zero, m_zero, 0, 0, 0);
    m_text->SetText(m_textBuf);
  }
  if (long r = Model()->ReadLedgerYear(&m_loaded, m_shainId, m_year)) return r;
  if (m_shainCount > 0)
    if (long r = Model()->FilterRows(m_shainId, m_showAll, m_hideZero); r < 0) Error(this, r);
  m_col = 1;
  // The new data counts as unchanged from here on, so edits of the previous year or employee must
  // have been saved before this call. A failed read returns earlier and leaves the column and this
  // flag alone.
  m_modified = 0;
  return 0;
}

// ---- layout and painting

void ClT050060Wnd::Layout(int mode) {
  // WM_SIZE can arrive during creation, before the bar and grids exist; OnCreateWindow lays the
  // window out itself once they do. Mode 1 leaves the function bar and the employee grid's size
  // alone, and other values do the full layout.
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_monthGrid) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  const int left = look.leftMargin > 0 ? static_cast<int>(look.leftMargin) : m_cw;
  if (mode != 1) m_pFuncBar->MoveWindow(0, 0, c.Width(), barH);
  // The parts are stacked from the top. With a bar of 40 and text 16 high, the title starts at 44,
  // the header at 74 and the grids at 98; without a title the header starts at 44 and the grids at
  // 68.
  int top = barH + 4;
  if (m_title && m_title->GetSafeHwnd()) {
    const int right = m_pFuncBar->TitleRight(m_hWnd, c.Width() - 9);
    m_title->MoveWindow(left, top, right - left, m_ch + 14 - 8);
    top += m_ch + 14;
  }
  m_header->SetDispRect(CRect(left, top, left + 81 * m_cw, top + m_ch));
  top += m_ch + 8;
  m_shainGrid->MoveTop(static_cast<short>(top), 0);
  m_monthGrid->MoveTop(static_cast<short>(top), 0);
  if (mode != 1) m_shainGrid->ReSize(static_cast<short>(std::max(1, c.Width() - m_shainWidth)), 0);
  m_monthGrid->ReSize(0, static_cast<short>(m_shainWidth));
  PlaceEditor();
  Invalidate();
}

void ClT050060Wnd::HeaderText(char* out, size_t size) const {
  char year[32];
  if (m_western) {
    std::snprintf(year, sizeof year, "%4d年", m_year);
  } else {
    CConvYmd ymd;
    short ey = 0, em = 0, ed = 0, era = 0;
    char name[16] = {};
    // The era is taken as of 31 December, so a year in which the era changes shows the new one:
    // 2019 is converted as 20191231 and gives year 1 of the new era.
    ymd.ConvWareki(m_year * 10000 + 1231, &ey, &em, &ed, &era);
    ymd.GetGengoName(era, name);
    std::snprintf(year, sizeof year, "%s%2d年", name, static_cast<int>(ey));
  }
  if (m_shainCount > 0)
    std::snprintf(out, size, "処理年：%s    部門：%-20s    %06ld %-30s", year, m_bumonName, m_shainId, m_shainName);
  else
    std::snprintf(out, size, "処理年：%s    部門：%-20s", year, m_bumonName);
}

void ClT050060Wnd::Paint() {
  CPaintDC dc(this);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  for (CInterMtrx* g : {m_shainGrid, m_monthGrid})
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  char text[160];
  HeaderText(text, sizeof text);
  if (m_header) m_header->SetText(text, &dc);
  if (old) dc.SelectObject(old);
}

int* ClT050060Wnd::MarksOf(long shainId) {
  // The result points into m_marks and becomes invalid when AddMarks appends an employee.
  // SavePeriod therefore calls AddMarks first and looks the marks up afterwards.
  for (Marks& m : m_marks)
    if (m.shainId == shainId) return m.marks;
  return nullptr;
}

const int* ClT050060Wnd::MarksOf(long shainId) const { return const_cast<ClT050060Wnd*>(this)->MarksOf(shainId); }

void ClT050060Wnd::AddMarks(int32_t shainId) {
  if (!MarksOf(shainId)) m_marks.push_back({shainId, {}});
}

void ClT050060Wnd::ClearAllMarks() {
  for (Marks& m : m_marks) std::fill(std::begin(m.marks), std::end(m.marks), 0);
}

int ClT050060Wnd::Marked(long shainId, int month) const {
  const int* m = MarksOf(shainId);
  // An employee without marks, or a month outside 1 to PeriodCount, counts as unmarked.
  return m && month >= 1 && month <= PeriodCount() ? m[month - 1] : 0;
}

std::vector<std::string> ClT050060Wnd::ShainLine(long line) {
  std::vector<std::string> v(2);
  // An out-of-range line gives two empty texts. Otherwise the code has six digits, with a star in
  // front when one of the twelve marks is set: employee 123 shows as "* 000123".
  if (m_shainCount <= 0 || line < 0 || line >= m_shainCount) return v;
  const StT050SHAINROW* s = Model()->GetShainAt(static_cast<int>(line));
  char code[31];
  std::snprintf(code, sizeof code, "%06d", s->ShainID);
  if (const int* m = MarksOf(s->ShainID); m && std::find(m, m + 12, 1) != m + 12)
    std::snprintf(code, sizeof code, "* %06d", s->ShainID);
  v[0] = code;
  // strnlen bounds the read by the field's size, so a name that fills its field without a
  // terminator is still handled.
  v[1] = std::string(s->ShainName, strnlen(s->ShainName, sizeof s->ShainName));
  return v;
}

std::vector<std::string> ClT050060Wnd::MonthLine(long line) {
  const int n = ItemCount(), m = static_cast<int>(line) + 1;
  std::vector<std::string> v(static_cast<size_t>(n + 1));
  char label[16];
  PeriodLabel(m, m_shainCount > 0 && Marked(m_shainId, m), label, sizeof label);
  v[0] = label;
  // The label is filled in even for a period without data, whose item texts then stay empty. Item
  // i goes to position i + 1, after the label.
  if (Model()->GetRowCount(m) > 0)
    for (int i = 0; i < n; ++i) {
      char t[62];
      Model()->GetCellText(m, i, t, sizeof t);
      v[static_cast<size_t>(i + 1)] = t;
    }
  return v;
}

void ClT050060Wnd::PaintShain(long line) {
  std::vector<std::string> t = ShainLine(line);
  char a[31], b[31];
  std::snprintf(a, sizeof a, "%s", t[0].c_str());
  std::snprintf(b, sizeof b, "%s", t[1].c_str());
  char* texts[2] = {a, b};
  unsigned long colour = 0;
  // The line is checked against the employee count before the row is read. A row with a
  // TaishokuYMD other than 0 gets its own colour, the others 0.
  if (m_shainCount > 0 && line >= 0 && line < m_shainCount && Model()->GetShainAt(static_cast<int>(line))->TaishokuYMD != 0)
    colour = 0xFF0000;
  m_shainGrid->ShowData(line, 0, texts, colour);
}

void ClT050060Wnd::PaintMonth(long line) {
  std::vector<std::string> t = MonthLine(line);
  // ShowData takes writable char pointers, so the texts are copied into 62-byte buffers. Their
  // number is fixed up front, as growing the vector later could leave the collected pointers
  // dangling.
  std::vector<std::vector<char>> bufs(t.size(), std::vector<char>(62, 0));
  std::vector<char*> texts(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    std::snprintf(bufs[i].data(), 62, "%s", t[i].c_str());
    texts[i] = bufs[i].data();
  }
  m_monthGrid->ShowData(line, 0, texts.data(), 0);
  // The current cell that takes no input shows a frame.
  CRect cell;
  if (m_focus == 1 && line == m_line && !CellEditable(line, m_col) &&
      m_monthGrid->GetRowLineRect(0, static_cast<short>(m_col), &cell)) {
    CClientDC dc(m_monthGrid);
    // 0xFF0000 is blue here, since a COLORREF keeps blue in its high byte. The old pen is selected
    // back before this one is destroyed at the end of the block.
    CPen pen(PS_SOLID, 2, 0xFF0000);
    CPen* old = dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
    dc.SelectObject(old);
  }
}

// ---- function keys

void ClT050060Wnd::OnFunctionKey(UINT key) {
  // Most keys are turned into a WM_COMMAND with lParam 0, which WindowProc passes to OnCommandId,
  // so a key takes the same path as a command. F12 is posted instead: closing destroys the window,
  // and the key may have come from one of its editors, whose handler should return first.
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("CORVEL.chm", m_conf.helpTopic); break;
    case VK_INSERT:
    case VK_F3: SendMessage(WM_COMMAND, 1114, 0); break;
    case VK_DELETE:
    case VK_F4: SendMessage(WM_COMMAND, 1105, 0); break;
    case VK_F5: SendMessage(WM_COMMAND, 1112, 0); break;
    case VK_F6: SendMessage(WM_COMMAND, 1120, 0); break;
    case VK_F8: SendMessage(WM_COMMAND, 1115, 0); break;
    case VK_F11: SendMessage(WM_COMMAND, 7035, 0); break;
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

// Every key is locked until the bar exists.
bool ClT050060Wnd::KeyLocked(short key) const { return !m_pFuncBar || ClScreenWnd::KeyLocked(key); }

void ClT050060Wnd::OnFuncBarSubMenu(long id) {
  if (id == static_cast<long>(m_conf.fixedTaxCmd)) SendMessage(WM_COMMAND, m_conf.fixedTaxCmd, 0);
}

// ---- editing

bool ClT050060Wnd::CellEditable(long line, int col) {
  const int m = static_cast<int>(line) + 1;
  if (col < 1 || col > ItemCount() || Model()->GetRowCount(m) == 0) return false;
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  Model()->GetCellAttr(m, col - 1, &a, &v, m_year);
  return a.Editable != 0;
}

void ClT050060Wnd::HideEditors() {
  // Being visible is what marks an editor as open: TakeEdits and TakeList skip hidden ones.
  // Whatever was typed or chosen must therefore be taken before this runs, or it is dropped.
  for (CWnd* e : {static_cast<CWnd*>(m_num), static_cast<CWnd*>(m_text), static_cast<CWnd*>(m_list[0]),
                  static_cast<CWnd*>(m_list[1]), static_cast<CWnd*>(m_list[2]), static_cast<CWnd*>(m_list[3]),
                  static_cast<CWnd*>(m_list[4])})
    if (e && e->GetSafeHwnd()) {
      e->ShowWindow(SW_HIDE);
      e->MoveWindow(-100, -100, 0, 0, FALSE);
    }
}

void ClT050060Wnd::TakeEdits() {
  if (m_loaded < 1) return;
  // GetData returning true raises m_modified, and nothing here lowers it; SavePeriod and LoadYear
  // do that. Text still being composed in the input method is completed first, otherwise it would
  // be missing from the cell.
  if (m_num && m_num->GetSafeHwnd() && m_num->IsWindowVisible() && m_num->GetData()) m_modified = 1;
  if (m_text && m_text->GetSafeHwnd() && m_text->IsWindowVisible()) {
    CompleteImeInput(m_text);
    if (m_text->GetData()) m_modified = 1;
  }
}

void ClT050060Wnd::TakeAll() {
  // Has to run while m_line and m_col still name the cell being left, because TakeList stores to
  // m_col and the recalculation below depends on it too. The values are taken before HideEditors
  // for the reason given there.
  TakeEdits();
  if (m_loaded >= 1)
    for (int i = 0; i < m_conf.lists; ++i) TakeList(i);
  HideEditors();
  const int item = m_col - 1;
  // Leaving the taxable total, the social insurance total or the income tax recalculates the
  // period, and the grid is redrawn because other cells may have changed with it.
  if (item >= 0 && (item == Model()->GetTaxableTotalRow() || item == Model()->GetShahoTotalRow() ||
                    item == Model()->GetIncomeTaxRow())) {
    Model()->RecalcLedger(CurrentKey());
    if (m_monthGrid) m_monthGrid->Invalidate();
  }
}

void ClT050060Wnd::PlaceEditor() {
  if (!m_monthGrid || !m_monthGrid->GetSafeHwnd() || !m_num || !m_text) return;
  // Closes the open editor and opens the one for the current cell: text, number or list, in that
  // order, or else gives the focus to the grid. It takes the text and number editors but not a
  // list, so a list's choice is lost here unless TakeAll ran before.
  TakeEdits();
  HideEditors();
  if (m_focus != 1 || m_shainCount <= 0) return;
  const int n = ItemCount();
  if (m_col < 1 || m_col > n) {
    m_col = std::clamp(m_col, 1, std::max(n, 1));
    if (n == 0) return;
  }
  const int m = m_line + 1;
  CRect cell;
  // A period without data, or a column for which the grid gives no rectangle, gets no editor. The
  // keys then go to the grid, which still reaches OnGridKey.
  if (Model()->GetRowCount(m) == 0 || !m_monthGrid->GetRowLineRect(0, static_cast<short>(m_col), &cell)) {
    m_monthGrid->SetFocus();
    m_monthGrid->UpdateDraw(m_line);
    return;
  }
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  Model()->GetCellAttr(m, m_col - 1, &a, &v, m_year);
  if (a.Editable && a.Text) {
    char* slot = Model()->GetCellTextSlot(m, m_col - 1);
    if (slot) {
      m_text->SetText(slot);
      // For a text cell Decimals carries the length limit; 0 or less means 40.
      m_text->LimitText(a.Decimals > 0 ? a.Decimals : 40);
      m_text->MoveWindow(&cell, FALSE);
      m_text->ShowWindow(SW_SHOW);
      m_text->SetFocus();
      m_text->SetSel();
      // SetSel selects the whole text, and the caret is remembered at its end so that OnTextKey
      // knows which end Shift with an arrow should move.
      m_textCaret = static_cast<int>(std::strlen(slot));
      return;
    }
  }
  if (a.Editable && v) {
    const int special = Model()->GetSubstituteRowKind(m_shainId, m_col - 1);
    CY lo, hi;
    lo.int64 = a.Min, hi.int64 = a.Max;
    // The editor is bound to the cell's own field in the ledger, so a taken number is already in
    // the data that SavePeriod writes. The limits use the same CY scaling as the value.
    m_num->SetText(reinterpret_cast<CY*>(v), a.Decimals, lo, hi, a.Time, a.Time && a.Decimals == 0 ? 1 : 0,
                   !a.Time && (special == 1 || special == 2) ? 1 : 0);
    m_num->MoveWindow(&cell, FALSE);
    m_num->ShowWindow(SW_SHOW);
    m_num->SetFocus();
    m_num->SetSel();
    return;
  }
  if (int list = ListOfRow(m_col - 1); list >= 0) return OpenList(list, cell);
  m_monthGrid->SetFocus();
  m_monthGrid->UpdateDraw(m_line);
}

// ---- the classification lists, their cells addressed by their rows

int64_t ClT050060Wnd::CodeAt(int row) {
  int64_t* v = nullptr;
  int kind = 0;
  // A row that is absent (negative) or a period without data reads as code 0. Codes are stored
  // times 10000 like the amounts, so 20000 reads as 2.
  if (row < 0 || Model()->GetRowCount(m_line + 1) == 0) return 0;
  Model()->GetCellValue(m_line + 1, row, &v, m_year, &kind);
  return v ? wp::LoadUnaligned(v) / 10000 : 0;  // a field of the packed record
}

void ClT050060Wnd::SetCodeAt(int row, int64_t code) {
  int64_t* v = nullptr;
  int kind = 0;
  // Does nothing for an absent row or a period without data. It leaves m_modified alone; the
  // caller has to set it.
  if (row < 0 || Model()->GetRowCount(m_line + 1) == 0) return;
  Model()->GetCellValue(m_line + 1, row, &v, m_year, &kind);
  if (v) wp::StoreUnaligned(v, code * 10000);
}

// 労災保険区分 takes no choice for an officer (役員); 従業員(種別) none for
// an officer or a family employee.
bool ClT050060Wnd::ListOpens(int list) {
  const int64_t type = CodeAt(Model()->GetSelRowNo1());
  if (RoleOf(list) == kListRosai) return type != 1;
  if (RoleOf(list) == kListKind) return type != 1 && type != 8;
  return true;
}

void ClT050060Wnd::OpenList(int list, const CRect& cell) {
  int64_t* v = nullptr;
  int kind = 0;
  const long before = Model()->GetCellValue(m_line + 1, m_col - 1, &v, m_year, &kind);
  for (int i = 0; i < m_conf.lists; ++i)
    if (i != list && m_list[i]) m_list[i]->ShowWindow(SW_HIDE);
  CRetCombo* l = m_list[list];
  const ListRole role = RoleOf(list);
  if (role == kListKind) {
    const int64_t p = CodeAt(Model()->GetSelRowNo1());
    l->ResetContent();
    // The entries depend on the employee's type, and m_listOffset turns an entry's index into its
    // code. Types 2 and 3 get two entries from 2; types 4 to 7 get four from 4, so entry 1 is code
    // 5; other types get four entries from 0.
    if (p == 2 || p == 3) {
      for (const char* e : {"販管部門", "製造部門"}) l->AddString(e);
      m_listOffset = 2;
    } else {
      for (const char* e : {"販管部門常用", "販管部門臨時", "製造部門常用", "製造部門臨時"}) l->AddString(e);
      m_listOffset = p >= 4 && p <= 7 ? 4 : 0;
    }
  }
  if (!before) {
    l->ShowWindow(SW_HIDE);
    m_monthGrid->SetFocus();
    return;
  }
  const int64_t t = v ? wp::LoadUnaligned(v) / 10000 : 0;
  int sel = static_cast<int>(t);
  // Several codes share one entry of the type list: 2 and 3 open entry 1, 4 to 7 open entry 2, 8
  // opens entry 3, and 1 or an unknown code opens entry 0.
  if (role == kListType) sel = t == 1 ? 0 : t == 2 || t == 3 ? 1 : t >= 4 && t <= 7 ? 2 : t == 8 ? 3 : 0;
  if (role == kListKind) sel = t == 2 || t == 3 ? static_cast<int>(t - 2) : t >= 4 && t <= 7 ? static_cast<int>(t - 4) : sel;
  if (sel < 0 || sel >= l->GetCount()) sel = 0;
  l->SetCurSel(sel);
  // TakeList compares against this to tell a choice from a list left as it opened. It is noted
  // after the range correction, so it is the entry actually shown.
  m_listOpenSel = sel;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  // A combo box's window height includes its dropped list, hence the extra three bar heights: a
  // cell 20 high with a bar of 40 gives 20 + 120 + 4 = 144.
  l->MoveWindow(cell.left - 2, cell.top - 3, cell.Width() + 4, cell.Height() + 3 * barH + 4, FALSE);
  const bool opens = ListOpens(list);
  l->EnableWindow(opens);
  l->ShowWindow(opens ? SW_SHOW : SW_HIDE);
  if (opens) l->SetFocus();
  else m_monthGrid->SetFocus();
  m_monthGrid->UpdateDraw(m_line);
}

void ClT050060Wnd::TakeList(int list) {
  CRetCombo* l = m_list[list];
  if (!l || !l->GetSafeHwnd() || !l->IsWindowVisible()) return;
  const int s = l->GetCurSel();
  // The target row comes from the current column, so the list has to be taken before m_col moves.
  const int row = m_col - 1;
  const int64_t t = CodeAt(row);
  // Only an entry the clerk chose is stored: the list opens on the stored
  // code (or its first entry when none fits), so leaving it as it opened
  // changes nothing, the officer's accident insurance included.
  const bool chosen = s != m_listOpenSel;
  m_listOpenSel = -1;
  if (s >= 0 && chosen) {
    static const int64_t kTypes[4] = {1, 2, 4, 8};
    const ListRole role = RoleOf(list);
    if (role == kListType) {
      // Entry 2, for example, becomes code 4. The test below keeps a stored code that already
      // belongs to the chosen group, such as 5 for entry 2, so that the finer distinction made by
      // the kind list is not overwritten.
      const int64_t code = kTypes[std::clamp(s, 0, 3)];
      const bool changed = (code == 2 && t != 2 && t != 3) || (code == 4 && (t < 4 || t > 7)) ||
                           ((code == 1 || code == 8) && code != t);
      if (changed) {
        SetCodeAt(row, code);
        // The type and kind rows show the same code in two ways, so a choice in either list is
        // written to both rows.
        SetCodeAt(Model()->GetSelRowNo2(), code);
        m_modified = 1;
      }
      // An officer pays no workers' accident insurance.
      if (code == 1 && CodeAt(Model()->GetSelRowNo3()) != 0) {
        SetCodeAt(Model()->GetSelRowNo3(), 0);
        m_modified = 1;
      }
      if (m_modified) m_monthGrid->Invalidate();
    } else {
      const int64_t code = role == kListKind ? s + m_listOffset : s;
      if (code != t) {
        SetCodeAt(row, code);
        if (role == kListKind) SetCodeAt(Model()->GetSelRowNo1(), code);
        m_modified = 1;
        m_monthGrid->Invalidate();
      }
    }
  }
  l->ShowWindow(SW_HIDE);
}

void ClT050060Wnd::OnListKey(int list, LPARAM key) {
  switch (key) {
    // 0 reports a confirmed choice, which is stored before moving on, and 1 needs no action. The
    // other values are key codes.
    case 0: TakeList(list); return MoveRight();
    case 1: return;
    case VK_RIGHT: return MoveRight();
    case VK_LEFT: return MoveLeft();
    case VK_TAB:
      // Hidden before the focus moves, so the TakeAll that the employee grid's focus message
      // triggers finds no open list and stores nothing from it.
      if (m_list[list]) m_list[list]->ShowWindow(SW_HIDE);
      m_shainGrid->SetFocus();
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: return OnGridKey(static_cast<UINT>(key));
    case VK_INSERT: return OnFunctionKey(VK_F3);
    default: return OnFunctionKey(static_cast<UINT>(key));
  }
}

// Saves period line `line` when it was changed: written in one
// transaction, then marked, logged and announced. A failure is shown and
// marks nothing; the typed cells stay and are written when the period is
// left again.
long ClT050060Wnd::SavePeriod(long line) {
  const int m = static_cast<int>(line) + 1;
  if (m < 1 || m > PeriodCount() || Model()->GetRowCount(m) == 0 || !m_modified) return 0;
  // Cleared before the write, so a nested call meanwhile returns at once, and set again on failure
  // so that the period is still due for saving.
  m_modified = 0;
  // The key is the year times 100 plus the period: 2023 and 4 give 202304. LogPeriod splits it
  // again with / 100 and % 100.
  if (long r = Model()->UpdateLedger(m_shainId, static_cast<long>(m_year) * 100 + m)) {
    m_modified = 1;
    Error(this, r);
    return r;
  }
  if (m_shainCount > 0) AddMarks(static_cast<int32_t>(m_shainId));
  if (int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr) marks[m - 1] = 1;
  if (m_shainGrid) m_shainGrid->Invalidate();
  if (m_monthGrid) m_monthGrid->Invalidate();
  LogPeriod(m_conf.saveEvent, 4, static_cast<long>(m_year) * 100 + m);
  Announce(m_conf.saveMasks);
  return 0;
}

void ClT050060Wnd::LogPeriod(long event, long kind, long key) {
  ClLogMgr* log = ClLogMgr::Instance();
  // The four values are queued in a fixed order, employee code, name, year and period, before
  // InsertLogData uses them for the entry.
  log->SetArray(m_shainId);
  log->SetArray(m_shainName);
  log->SetArray(key / 100);
  log->SetArray(key % 100);
  log->InsertLogData(m_conf.code, event, kind, 0, 0);
}

void ClT050060Wnd::ScrollIntoView() {
  const short shown = m_monthGrid->GetScrollMax(), first = m_monthGrid->GetCurRow();
  if (shown < 0 || first < 0) return;
  // The visible columns run from first to first + shown - 1. With first 1, shown 10 and m_col 12,
  // k starts at 2, and two steps bring column 12 in as the last one. first and shown are read
  // once, so k alone ends the loop.
  for (long k = m_col - shown - first + 1; m_col >= shown + first && k > 0; --k)
    m_monthGrid->HScroll(SB_LINERIGHT, 0, nullptr);
  for (long k = first - m_col; m_col < first && k > 0; --k) m_monthGrid->HScroll(SB_LINELEFT, 0, nullptr);
}

void ClT050060Wnd::MoveLeft() {
  // The cell is taken before m_col changes, the grid is scrolled next, and the editor is placed
  // last because its rectangle depends on the scroll position. At column 1 the cell simply opens
  // again.
  TakeAll();
  if (m_focus == 1 && m_col > 1) --m_col;
  ScrollIntoView();
  PlaceEditor();
}

void ClT050060Wnd::MoveRight() {
  // At the last item there is nowhere to go, so the editor is just placed again.
  if (m_focus == 1 && m_col >= ItemCount()) return PlaceEditor();
  TakeAll();
  if (m_focus == 1) ++m_col;
  ScrollIntoView();
  PlaceEditor();
}

void ClT050060Wnd::OnGridKey(UINT key) {
  // Handles the keys of both grids and of the in-place editors. Each moving key calls TakeAll
  // before SetCurSel or the paging, because the editors still belong to the old period. The
  // selection change itself comes back as a grid message, where WindowProc saves the period left.
  if (m_shainCount > 0) TakeEdits();
  CInterMtrx* g = m_focus == 1 ? m_monthGrid : m_shainGrid;
  const long lines = m_focus == 1 ? PeriodCount() : m_shainCount, cur = g->GetCurSel();
  switch (key) {
    case VK_TAB:
      TakeAll();
      (m_focus == 1 ? m_shainGrid : m_monthGrid)->SetFocus();
      return;
    case VK_RETURN:
      if (::GetKeyState(VK_SHIFT) < 0) return MoveLeft();
      return MoveRight();
    case VK_LEFT: return MoveLeft();
    case VK_RIGHT: return MoveRight();
    case VK_PRIOR: TakeAll(); g->PagePrev(); break;
    case VK_NEXT: TakeAll(); g->PageNext(); break;
    case VK_HOME: TakeAll(); if (lines > 0) g->SetCurSel(0); break;
    case VK_END: TakeAll(); if (lines > 0) g->SetCurSel(lines - 1); break;
    case VK_UP: TakeAll(); if (cur > 0) g->SetCurSel(cur - 1); break;
    case VK_DOWN:
      TakeAll();
      if (m_focus == 0 && m_shainCount <= 0) return;
      m_monthGrid->Invalidate();
      if (cur + 1 < lines) g->SetCurSel(cur + 1);
      break;
    default: return OnFunctionKey(key);
  }
  // Read back from the grid, since paging and the limits above decide where the selection really
  // ended up.
  m_line = static_cast<int>(m_monthGrid->GetCurSel());
  PlaceEditor();
}

// Character boundaries of CP932 text: the start of the character before
// byte p and the end of the character at byte p.
namespace {
int LedgerWndCharBefore(const std::string& t, int p) {
  int i = 0, last = 0;
  // Walks from the start, because a trail byte can have the value of a lead byte and so cannot be
  // judged alone. In "a漢b", bytes 1 and 2 form one character, so p = 3 gives 1. At p = 0 the
  // result is 0.
  while (i < p) {
    last = i;
    i += IsDBCSLeadByte(static_cast<BYTE>(t[static_cast<size_t>(i)])) && i + 1 < static_cast<int>(t.size()) ? 2 : 1;
  }
  return last;
}
int LedgerWndCharAfter(const std::string& t, int p) {
  const int n = static_cast<int>(t.size());
  int i = 0;
  // With the same "a漢b", p = 1 gives 3. At or past the end the result is the length, and a lead
  // byte without a successor counts as one byte.
  while (i <= p && i < n) {
    const int next = i + (IsDBCSLeadByte(static_cast<BYTE>(t[static_cast<size_t>(i)])) && i + 1 < n ? 2 : 1);
    if (next > p) return next;
    i = next;
  }
  return n;
}
}  // namespace

bool ClT050060Wnd::TextFocused() const {
  return m_text && m_text->GetSafeHwnd() && ::GetFocus() == m_text->GetSafeHwnd();
}

// Left and Right move inside a text cell first, a double-byte character in
// one step, and leave the cell only from its ends without a selection.
void ClT050060Wnd::OnTextKey(UINT key) {
  if ((key != VK_LEFT && key != VK_RIGHT) || !m_text || !m_text->IsWindowVisible()) return OnGridKey(key);
  char buf[256] = {};
  m_text->GetWindowText(buf, sizeof buf);
  const std::string t(buf);
  const int len = static_cast<int>(t.size());
  int s = 0, e = 0;
  m_text->GetSel(s, e);
  // The edit reports its selection in order; the window remembers which
  // end it put the caret at, and a selection it did not make ends there.
  const int k = (m_textCaret == s || m_textCaret == e) ? m_textCaret : e;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  // ns and ne become the new selection. Without Shift, an arrow first collapses a selection to its
  // side: 2 to 5 becomes 2 on Left and 5 on Right. With Shift, the end holding the caret moves and
  // the other stays.
  int ns = s, ne = e;
  if (!shift && key == VK_LEFT) {
    if (s != e) ne = s;
    else if (s > 0) ns = ne = LedgerWndCharBefore(t, s);
    else return OnGridKey(key);
  } else if (!shift) {
    if (s != e) ns = e;
    else if (e < len) ns = ne = LedgerWndCharAfter(t, e);
    else return OnGridKey(key);
  } else if (key == VK_LEFT) {
    if (s == k) ns = LedgerWndCharBefore(t, s);
    else ne = LedgerWndCharBefore(t, e);
  } else {
    if (e == k) ne = LedgerWndCharAfter(t, e);
    else ns = LedgerWndCharAfter(t, s);
  }
  // Reached with Shift at either end of the text: the key is used up and the cell stays open.
  if (ns == s && ne == e) return;
  if (ns != s && ns < ne) {
    m_text->CEdit::SetSel(ne, ns);  // the caret at the new start
    m_textCaret = ns;
  } else {
    m_text->CEdit::SetSel(ns, ne);
    m_textCaret = ne;
  }
}

// Any left button outside the text editor while it has the focus ends its
// composition first, so that what was composed is in the cell.
BOOL ClT050060Wnd::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_LBUTTONDOWN || msg->message == WM_NCLBUTTONDOWN) && TextFocused() &&
      msg->hwnd != m_text->GetSafeHwnd())
    CompleteImeInput(m_text);
  return ClScreenWnd::PreTranslateMessage(msg);
}

// The employee grid's selection moved: the new employee's year, keeping the
// month line and, as far as it goes, the item column.
void ClT050060Wnd::ChangeShain(long previous) {
  const long cur = m_shainGrid->GetCurSel();
  if (cur == previous || cur < 0 || cur >= m_shainCount) return;
  // The old employee's edits are taken and saved while m_shainId still names that employee, as
  // SavePeriod writes under it. Only afterwards may the id, name and year be replaced.
  TakeAll();
  SavePeriod(m_line);
  Invalidate();
  m_shainId = Model()->GetShainAt(static_cast<int>(cur))->ShainID;
  std::memcpy(m_shainName, Model()->GetShainAt(static_cast<int>(cur))->ShainName, sizeof m_shainName);
  const int col = m_col;
  if (long r = LoadYear(true)) return Error(this, r);
  if (long r = SetupMonthGrid()) return Error(this, r);
  // LoadYear has set the column to 1, so the old one is put back here, limited to the new item
  // count: column 40 with 30 items becomes 30.
  m_col = std::clamp(col, 1, std::max(ItemCount(), 1));
  Layout(1);
  ScrollIntoView();
  SetFuncState();
}

// The progress dialog over the reads of creation and reload, titled with
// the screen's name.
void ClT050060Wnd::StartProgress(ClScaleDlg& scale) {
  const std::string name(static_cast<const char*>(ClMenuMgr::Instance()->GetAppName(m_conf.code)));
  scale.StartScale(this, name.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((name + "　集計中").c_str());
}

long ClT050060Wnd::Reload() {
  // Reads employees and year again and returns to the first employee and first period. It saves
  // nothing, and LoadYear clears m_modified, so pending edits have to be saved beforehand.
  ClScaleDlg scale(16, nullptr);
  StartProgress(scale);
  HCURSOR shown = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto failed = [&](long r) {
    scale.EndScale();
    ::SetCursor(shown);
    Error(this, r);
    return r;
  };
  if (long r = Model()->ReadShainList(m_bumon, &m_shainCount)) return failed(r);
  m_shainId = 0, m_shainName[0] = 0;
  if (m_shainCount > 0) {
    m_shainId = Model()->GetShainAt(0)->ShainID;
    std::memcpy(m_shainName, Model()->GetShainAt(0)->ShainName, sizeof m_shainName);
  }
  if (long r = LoadYear(true)) return failed(r);
  // Drawing is held back while both grids are rebuilt and is switched on again before the result
  // is checked, so a failure does not leave the window frozen.
  SetRedraw(FALSE);
  m_line = 0;
  const long r = SetupShainGrid() ? -10002 : SetupMonthGrid();
  scale.EndScale();
  SetRedraw(TRUE);
  SendMessage(WM_NCPAINT, 1, 0);  // the frame too, which the progress dialog covered
  ::SetCursor(shown);
  if (r) return Error(this, r), r;
  Layout(2);
  SetFuncState();
  if (m_shainCount == 0) Error(this, m_conf.emptyMsg);
  return 0;
}

void ClT050060Wnd::RefreshCompany() {
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(Model()->GetCompInfoBuf()); r < 0) Error(this, r);
}

void ClT050060Wnd::ReloadData() {
  RefreshCompany();
  // m_activating is set just during WM_MDIACTIVATE. A reload that falls into it is bracketed by
  // SaveRowSelect and ClearRowSelect; a reload at another time is not.
  if (!m_activating) {
    Reload();
    return;
  }
  Model()->SaveRowSelect();
  Reload();
  Model()->ClearRowSelect();
}

LRESULT ClT050060Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Cases that return have handled the message completely; those that break go on to the base
  // class at the end.
  switch (message) {
    case kLedgerWndShain[0]: PaintShain(static_cast<long>(lParam)); return 0;
    case kLedgerWndShain[2]: OnGridKey(static_cast<UINT>(wParam)); return 0;
    case kLedgerWndShain[3]: ChangeShain(static_cast<long>(lParam)); return 0;
    case kLedgerWndShain[6]:
      // Moving to the employee grid counts as leaving the period, so it is taken and saved.
      // m_focus is 0 before PlaceEditor runs, which makes that call close the editors without
      // opening one.
      if (m_shainCount > 0) TakeAll();
      SavePeriod(m_line);
      m_focus = 0;
      SetFuncState();
      if (m_monthGrid) m_monthGrid->NaKillFocus();
      PlaceEditor();
      return 0;
    case kLedgerWndMonth[0]: PaintMonth(static_cast<long>(lParam)); return 0;
    case kLedgerWndMonth[2]:
    case 1424: OnGridKey(static_cast<UINT>(wParam)); return 0;
    case 1434: OnTextKey(static_cast<UINT>(wParam)); return 0;
    case kLedgerWndMonth[3]: {
      const long previous = static_cast<long>(lParam);
      m_line = static_cast<int>(m_monthGrid->GetCurSel());
      if (previous != m_line) {
        // m_line already holds the new selection here, so the period to save is the one passed in
        // lParam.
        SavePeriod(previous);
        SetFuncState();
      }
      PlaceEditor();
      return 0;
    }
    case kLedgerWndMonth[5]: {
      // The bonus ledger drops an open list's unconfirmed choice here.
      if (m_conf.clickTakesLists) TakeAll();
      long line = 0, col = 0, row = 0;
      m_monthGrid->GetRowColFromMousePoint(&line, &col, &row);
      // A click on the label column, 0, changes the period but keeps the item column.
      if (col > 0) m_col = static_cast<int>(col);
      m_line = static_cast<int>(m_monthGrid->GetCurSel());
      PlaceEditor();
      return 0;
    }
    case kLedgerWndMonth[6]:
      if (m_shainCount > 0) TakeEdits();
      // PlaceEditor may itself give the grid the focus and so cause this message again. Setting
      // m_focus before that call, and testing it here, keeps the two from calling each other
      // endlessly.
      if (m_focus != 1) {
        m_focus = 1;
        if (m_shainGrid) m_shainGrid->NaKillFocus();
        SetFuncState();
        PlaceEditor();
      }
      return 0;
    case 1425:
    case 1435: TakeEdits(); return 0;
    case 9025:
    case 9026:
    case 9027:
    case 9028:
    case 9029:
      if (static_cast<int>(message - 9025) >= m_conf.lists) break;
      OnListKey(static_cast<int>(message - 9025), lParam);
      return 0;
    case 9035:
    case 9036:
    case 9037:
    case 9038:
    case 9039:
      if (message != m_conf.listSelEnd) break;
      TakeList(static_cast<int>(message - 9035));
      return 0;
    case 1384:
    case 1385:
    case 1386:
    case 1387: {
      // The main menu's edit commands act on the in-place editor only.
      static const UINT ops[4] = {WM_COPY, WM_CUT, WM_PASTE, WM_UNDO};
      const HWND focus = ::GetFocus();
      if (m_focus == 1 && focus)
        for (CWnd* e : {static_cast<CWnd*>(m_num), static_cast<CWnd*>(m_text)})
          if (e && e->GetSafeHwnd() == focus) e->SendMessage(ops[message - 1384], 0, 0);
      return 0;
    }
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_LBUTTONDOWN) CompleteImeInput(m_text);
      break;
    case WM_NCACTIVATE:
      if (!wParam && TextFocused()) CompleteImeInput(m_text);
      if (wParam && m_pFuncBar && m_pFuncBar->GetSafeHwnd()) {
        m_pFuncBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      }
      break;
    case kLedgerWndShain[4]:
    case kLedgerWndMonth[4]: OnContextMenu(reinterpret_cast<const POINT*>(lParam)); return 0;
    case WM_COMMAND:
      // Commands from menus and function keys have lParam 0. Control notifications carry a window
      // handle there and go to the base class.
      if (lParam == 0 && OnCommandId(LOWORD(wParam))) return 0;
      break;
    case WM_INITMENUPOPUP:
      if (m_menuOpen) return OnInitMenu(reinterpret_cast<HMENU>(wParam)), 0;
      break;
    case 1284: return 1;
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      Layout(0);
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
      if (CInterMtrx* g = m_focus == 1 ? m_monthGrid : m_shainGrid; g && g->GetSafeHwnd()) g->SetFocus();
      PlaceEditor();
      return 0;
    case WM_HSCROLL:
      if (m_monthGrid && lParam != 0) {
        // The editor lies over a cell that is about to move, so it is closed before scrolling. The
        // column is then kept within the visible ones: first 3 with 10 shown allows 3 to 12.
        TakeAll();
        m_monthGrid->HScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        const short first = m_monthGrid->GetCurRow(), shown = m_monthGrid->GetScrollMax();
        if (first >= 0 && shown > 0) m_col = std::clamp<int>(m_col, first, first + shown - 1);
        PlaceEditor();
        return 0;
      }
      break;
    case WM_MDIACTIVATE: {
      m_activating = 1;
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      m_activating = 0;
      // lParam names the window being activated. When it is another one, this window is being
      // left, so its edits are taken and the period is saved.
      if (reinterpret_cast<HWND>(lParam) != m_hWnd) {
        if (TextFocused()) CompleteImeInput(m_text);
        if (m_focus == 1) TakeAll();
        SavePeriod(m_line);
      }
      return r;
    }
    case WM_CLOSE: {
      // Taken and saved before the base class closes the window, while the editors and the model
      // can still be used.
      if (TextFocused()) CompleteImeInput(m_text);
      if (m_focus == 1) TakeAll();
      SavePeriod(m_line);
      break;  // the base tells the frame and closes
    }
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}
