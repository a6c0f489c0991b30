// The history-item window: creation, the two tabs with their master and
// detail grids, cell texts from the field layouts, key locks, and the
// change, new, delete and move commands with their operation log.
#include "ClJ110Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClHelpMgr.h"
#include "ClJ110Dlg.h"
#include "ClJ110Proc.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClTitleBarEx.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "common/ScreenBars.h"
#include "gdi/afxgdi.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/drawhelp.h"
#include "wlib/intermtrx.h"
#include "wlib/subcombo.h"

namespace {

// Runs a two-tab editor where one grid selects a master record and the other lists its details,
// with a line for creating one where that is allowed. Counts and master rows are kept per tab, and
// m_focus names the grid that commands act on. Data flows from ReadMasters through CopyMaster to
// ReadDetails; BuildGrid then gives the grids line counts, and WindowProc supplies row texts when
// a grid asks for them. Edit turns a record into texts, runs the dialog and turns them back. After
// a write the lists are read again before the grids are refreshed.
constexpr long kCode = 13110;
// Grid messages, master then detail: row texts, double click or Enter,
// key, selection changed, right click, cell click, focus received.
constexpr UINT kMsg[2][7] = {{1144, 1145, 1146, 1147, 1148, 1149, 1152}, {1154, 1155, 1156, 1157, 1158, 1159, 1162}};

// Code 0 shows nothing, so a result can be passed without testing it first.
void Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// System codes that can be neither changed nor deleted.
long SystemTop(long item) {
  // The result is the highest locked code, counted from 1: for item 1023 the codes 1 to 4 are
  // locked and 5 is free. A top of 0 makes the range in SystemCode empty.
  switch (item) {
    case 1022: return 10;
    case 1023: return 4;
    case 1024: return 4;
    case 1025: return 15;
    case 1026: return 3;
    default: return 0;
  }
}

// Cuts text that is too long to the size of the target, keeps it terminated, and turns a null
// source into empty text.
void Copy(char* dst, size_t size, const char* src) { std::snprintf(dst, size, "%s", src ? src : ""); }

}  // namespace

// The first two records are copies of the selected masters, which painting and the detail reads
// depend on. Editing works on the separate buffers, so a cancelled dialog leaves the displayed
// master as it was.
struct ClJ110Wnd::Records {
  StSJIMINFO item{};
  StHISTINFO hist{};
  // Edit buffers of the dialog.
  StSJIMINFO eItem{};
  StHISTINFO eHist{};
  StIMDTINFO eImdt{};
  StHTDTINFO eHtdt{};
  StJ110DLGPARAM param{};
};

ClJ110Wnd::ClJ110Wnd() = default;

// Reached through PostNcDestroy once the window is gone, or straight from Create when loading
// fails before there is a window.
ClJ110Wnd::~ClJ110Wnd() {
  for (CInterMtrx* g : m_grid) delete g;
  for (CStaticDisp* d : m_disp) delete d;
  delete m_tabs;
  delete m_rec;
  delete m_proc;
  delete m_title;
}

// The object owns itself from here, so it must come from new and must not be touched after its
// window is destroyed.
void ClJ110Wnd::PostNcDestroy() { delete this; }

// Takes the id from the copied record of the current tab, so it follows CopyMaster and not the
// grid's selection.
long ClJ110Wnd::MasterId() const {
  if (!m_rec) return 0;
  return m_tab == 0 ? m_rec->item.ItemID : m_rec->hist.HistoryID;
}

// The item of the 基本項目 tab's details: the selected record's own id.
long ClJ110Wnd::DetailItem() const { return m_rec ? m_rec->item.ItemID : 0; }

bool ClJ110Wnd::SystemCode(long item, long code) const { return code >= 1 && code <= SystemTop(item); }

// ---- reading

long ClJ110Wnd::ReadMasters(int tab) {
  long n = 0;
  long r = tab == 0 ? m_proc->ReadItemInfo(&n) : m_proc->ReadHistInfo(&n);
  if (r) return r;
  m_masterCount[tab] = n;
  // The list may have shrunk since the row was chosen: row 5 with 5 records left becomes row 4,
  // and an empty list gives row 0.
  if (m_masterRow[tab] >= n) m_masterRow[tab] = n > 0 ? n - 1 : 0;
  return 0;
}

// An empty list counts as success and leaves the record copy unchanged. ReadMasters has to run
// first, since its count decides this.
long ClJ110Wnd::CopyMaster(int tab, long row) {
  if (m_masterCount[tab] <= 0) return 0;
  return tab == 0 ? m_proc->GetItemData(&m_rec->item, row) : m_proc->GetHistData(&m_rec->hist, row);
}

// The id comes from the master copy, so CopyMaster must run before this. A failed read keeps the
// old detail count.
long ClJ110Wnd::ReadDetails(int tab) {
  long n = 0;
  long r = tab == 0 ? m_proc->ReadImdtInfo(&n, m_rec->item.ItemID) : m_proc->ReadHtdtInfo(&n, m_rec->hist.HistoryID);
  if (r) return r;
  m_detailCount[tab] = n;
  return 0;
}

// ---- creation

int ClJ110Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  long r = 0;
  m_proc = new (std::nothrow) ClJ110Proc();
  m_rec = new (std::nothrow) Records();
  m_title = new (std::nothrow) ClTitleBarEx;
  m_tabs = new (std::nothrow) ClSubTabCtrl;
  // One test covers the four allocations; the steps below run while r is still 0.
  if (!m_proc || !m_rec || !m_title || !m_tabs) r = -10000;
  if (!r) r = m_proc->Init();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  const int edge = ::GetSystemMetrics(SM_CXEDGE), vs = ::GetSystemMetrics(SM_CXVSCROLL);
  // The widths allow 30 and 50 characters plus borders and a scroll bar. With a cell width of 8, a
  // scroll bar of 17 and an edge of 2 they are 281 and 441 pixels.
  m_minWidth[0] = 4 + vs + 2 * edge + 2 * m_cw + 30 * m_cw;
  m_minWidth[1] = 4 + vs + 2 * edge + 2 * m_cw + 50 * m_cw;
  // Both tabs are loaded before the window exists, so a failed read ends the opening without a
  // half-built window. The order matters: the detail read needs the id that CopyMaster fetched.
  for (int tab = 0; tab < 2 && !r; ++tab) {
    m_tab = tab;
    r = ReadMasters(tab);
    if (!r) r = CopyMaster(tab, 0);
    if (!r) r = ReadDetails(tab);
  }
  m_tab = 0;
  if (r) {
    Show(nullptr, r);
    // There is no window yet, so PostNcDestroy won't run and the object has to delete itself. The
    // caller must not use it after a result of 0.
    delete this;
    return 0;
  }
  // The title text and the flag below must be set before the window is created, because WM_CREATE
  // arrives during that call and builds the title bar from them.
  std::snprintf(m_titleText, sizeof m_titleText, "%s", title ? title : "");
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  // A failed creation has deleted this object (PostNcDestroy).
  const DWORD st = static_cast<DWORD>(style);
  return CMDIChildWnd::Create(psnl::ScreenClass(382), title, st, rectDefault, frame, nullptr) ? 1 : 0;
}

int ClJ110Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes Windows destroy the window and the creation call fail, so
  // each failed step shows its code and ends here.
  auto fail = [&](long code) {
    Show(this, code);
    return -1;
  };
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  // Drawing stays off until the bars, tabs and grids exist and are placed, which avoids showing
  // the parts at size zero.
  SetRedraw(FALSE);
  {
    // The height is measured in the screen's own font, since the bars, displays and buttons are
    // sized from m_ch. The old font goes back before the device context is released.
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (old) dc.SelectObject(old);
  }
  if (long r = CreateFunctionBar(psnl::kKeyCaptions, CRect(0, 0, 768, 40))) return fail(r);
  if (long r = psnl::CreateTitle(this, m_title, kCode, m_titleText, m_showTitle != 0)) return fail(r);
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  if (!m_up.Create("上へ移動(&U)", button, CRect(0, 0, 0, 0), this, kCmdUp) ||
      !m_down.Create("下へ移動(&D)", button, CRect(0, 0, 0, 0), this, kCmdDown))
    return fail(-10006);
  if (!m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, kTabId)) return fail(-10006);
  m_tabs->InsertItem(0, "基本項目(&1)");
  m_tabs->InsertItem(1, "履歴項目(&2)");
  for (CWnd* w : {static_cast<CWnd*>(&m_up), static_cast<CWnd*>(&m_down), static_cast<CWnd*>(m_tabs)})
    if (m_font) w->SetFont(m_font, FALSE);
  for (int i = 0; i < 2; ++i) {
    m_disp[i] = new (std::nothrow) CStaticDisp(2, m_font, CRect(0, 0, 0, 0), i == 0 ? 2 : 1);
    if (!m_disp[i]) return fail(-10000);
  }
  // Layout and UpdateLocks return early until the detail grid exists, so building the master grid
  // first does not touch a missing grid.
  for (int g = 0; g < 2; ++g)
    if (int e = BuildGrid(g)) return fail(e);
  SetRedraw(TRUE);
  Layout();
  FocusOn(0);
  UpdateLocks();
  Invalidate();
  return 0;
}

// ---- grids

int ClJ110Wnd::BuildGrid(int g) {
  // The kinds are 0 and 1 for the masters and 2 and 3 for their details. For kind 2 the layout
  // also depends on the item, so a new master needs a new detail layout.
  const short kind = g == 0 ? static_cast<short>(m_tab) : static_cast<short>(m_tab == 0 ? 2 : 3);
  const StJ110COLINFO* layout = nullptr;
  short n = 0;
  if (GetJ110ColumnInfo(kind, g == 0 ? 0 : DetailItem(), &layout, &n) != 0) return -10007;
  // The whole layout is kept, including fields that are not grid columns, because the dialog and
  // the delete question use them as well.
  m_layout[g] = layout;
  m_fields[g] = n;
  m_cols[g] = 0;
  for (short i = 0; i < n && i < kMaxFields; ++i) {
    if (!layout[i].column) continue;
    // Columns are numbered without gaps and m_colField leads back to the layout: if fields 0 and 2
    // are shown, column 1 stands for field 2.
    const short c = m_cols[g]++;
    m_colField[g][c] = i;
    m_format[g][c] = layout[i].right ? 2 : 1;
    // The heading is centred in the width of its sample.
    const int tl = static_cast<int>(std::strlen(layout[i].title));
    const int sl = static_cast<int>(std::strlen(layout[i].sample));
    // A title of 4 bytes over a sample of 11 gets 3 spaces before it and 4 after it. A title at
    // least as long as its sample gets none.
    const int pad = sl > tl ? (sl - tl) / 2 : 0;
    std::snprintf(m_colTitle[g][c], sizeof m_colTitle[g][c], "%*s%s%*s", pad, "", layout[i].title,
                  sl > tl ? sl - tl - pad : 0, "");
    m_titlePtr[g][c] = m_colTitle[g][c];
  }
  // Horizontal scrolling is for a detail grid with more than three columns; the master grid does
  // without it.
  const bool wide = g == 1 && m_cols[g] > 3;
  if (g == 1 && m_grid[1] && m_hscroll && !wide) {
    // No horizontal scrolling for a narrow layout: a new grid.
    m_grid[1]->DestroyWindow();
    delete m_grid[1];
    m_grid[1] = nullptr;
    m_hscroll = false;
  }
  // An existing grid window is reused, and Initial below gives it the new lines and columns.
  if (!m_grid[g]) {
    _SLOOKPARAMS look{};
    ClLookMgr::Instance()->GetLookParams(&look);
    m_grid[g] = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
    if (!m_grid[g]) return -10000;
    if (!m_grid[g]->Create(this)) return -10002;
  }
  // The line count comes from stored values, so the list must be read before the grid is built.
  const long lines = g == 0 ? m_masterCount[m_tab] : DetailLines();
  const UINT* m = kMsg[g];
  // The message numbers handed over here are the ones WindowProc looks up in kMsg. A result of
  // zero from Initial is treated as failure.
  if (!m_grid[g]->Initial(lines, 1, 0, m_format[g], m_cols[g], m_titlePtr[g], 0L, 0L, 0L, 0L, 0, 0, nullptr, m[0],
                          m[1], m[2], m[3], m[4], m[5], m[6], 0, 0, 0))
    return -10002;
  if (wide) {
    m_grid[g]->SetHScroll(2);
    m_hscroll = true;
  }
  // A grid that was just created or set up again needs its position once the window exists.
  if (m_hWnd) Layout();
  return 0;
}

// The kind selects the record type and the field code its member; an unknown code gives empty
// text. StoreField does the reverse with the same codes, so a new field has to be added to both.
// The one error passed back is from the date conversion.
long ClJ110Wnd::FieldText(int kind, const StJ110COLINFO& d, const void* rec, CString* out) {
  *out = "";
  char buf[128] = "";
  switch (kind) {
    case 0: {
      const auto* r = static_cast<const StSJIMINFO*>(rec);
      // The code is shown without its thousands: ItemID 1014 appears as 14.
      if (d.field == 1) std::snprintf(buf, sizeof buf, "%d", r->ItemID % 1000);
      else if (d.field == 6) Copy(buf, sizeof buf, r->ItemName);
      break;
    }
    case 1: {
      const auto* r = static_cast<const StHISTINFO*>(rec);
      if (d.field == 1) std::snprintf(buf, sizeof buf, "%d", r->HistoryID % 100);
      else if (d.field == 7) Copy(buf, sizeof buf, r->HistoryName);
      else if (d.field == 8) Copy(buf, sizeof buf, r->HistoryNote);
      break;
    }
    case 3: {
      const auto* r = static_cast<const StHTDTINFO*>(rec);
      if (d.field == 2) std::snprintf(buf, sizeof buf, "%02d", r->SubID);
      else if (d.field == 8) Copy(buf, sizeof buf, r->FieldText1);
      else if (d.field == 9) Copy(buf, sizeof buf, r->Name);
      else if (d.field == 10) Copy(buf, sizeof buf, r->FieldText2);
      break;
    }
    default: {
      const auto* r = static_cast<const StIMDTINFO*>(rec);
      switch (d.field) {
        // Item 1014 has four-digit codes and the others three, so code 12 appears as 0012 or 012.
        case 2: std::snprintf(buf, sizeof buf, r->ItemID == 1014 ? "%04d" : "%03d", r->SubID); break;
        case 8: Copy(buf, sizeof buf, r->DetailName); break;
        case 9: Copy(buf, sizeof buf, r->DetailText1); break;
        case 10: Copy(buf, sizeof buf, r->DetailText2); break;
        case 11: Copy(buf, sizeof buf, r->DetailText3); break;
        case 12: Copy(buf, sizeof buf, r->DetailText4); break;
        case 18: Copy(buf, sizeof buf, r->DetailText5); break;
        case 19: Copy(buf, sizeof buf, r->DetailText6); break;
        case 13:
        case 14: {
          const double v = d.field == 13 ? r->DetailDate1 : r->DetailDate2;
          wp::DateParts p{};
          // A stored date of about zero means no date and stays empty. The small range avoids
          // comparing a double for equality.
          if (v > -0.05 && v < 0.05) break;
          if (!wp::DateToParts(v, &p)) break;
          // FormatDate takes the date as eight digits and replaces it in place; buf is larger than
          // the 64 bytes it may write.
          std::snprintf(buf, sizeof buf, "%04d%02d%02d", p.year, p.month, p.day);
          if (long e = m_proc->FormatDate(buf)) return e;
          break;
        }
        case 15:
          // For item 1001 the value is a flag shown as words: 1 gives empty text and any other
          // value gives the label.
          if (r->ItemID == 1001) Copy(buf, sizeof buf, r->DetailValue1 == 1 ? "" : "パート管理する");
          else std::snprintf(buf, sizeof buf, "%d", r->DetailValue1);
          break;
        case 16: std::snprintf(buf, sizeof buf, "%d", r->DetailValue2); break;
        case 17: {
          CConv conv;
          CString s;
          CY cy;
          // A CY counts ten-thousandths, so a stored amount of 15000000 stands for 1500.
          cy.int64 = r->DetailAmount;
          conv.ConvCYtoStr(s, cy, d.length, 0);
          s.TrimLeft();
          Copy(buf, sizeof buf, s.GetString());
          break;
        }
        default: break;
      }
    }
  }
  *out = buf;
  return 0;
}

long ClJ110Wnd::LineTexts(int g, long line, CString* texts, int* count) {
  *count = m_cols[g];
  // The texts are cleared first because the caller draws the row even when a read fails.
  for (int c = 0; c < m_cols[g]; ++c) texts[c] = "";
  const int kind = g == 0 ? m_tab : m_tab + 2;
  // The line just after the last detail has no record behind it. Its label goes into the second
  // column and the code column stays empty.
  if (g == 1 && line == m_detailCount[m_tab]) {
    if (m_cols[g] > 1) texts[1] = "<新規作成>";
    return 0;
  }
  // Rows are read into local records, so drawing other lines does not disturb the selected master
  // in m_rec.
  StSJIMINFO item{};
  StHISTINFO hist{};
  StIMDTINFO imdt{};
  StHTDTINFO htdt{};
  const void* rec = nullptr;
  long r = 0;
  switch (kind) {
    case 0: r = m_proc->GetItemData(&item, line), rec = &item; break;
    case 1: r = m_proc->GetHistData(&hist, line), rec = &hist; break;
    case 2: r = m_proc->GetImdtData(&imdt, line), rec = &imdt; break;
    default: r = m_proc->GetHtdtData(&htdt, line), rec = &htdt; break;
  }
  if (r) return r;
  for (int c = 0; c < m_cols[g]; ++c)
    if (long e = FieldText(kind, m_layout[g][m_colField[g][c]], rec, &texts[c])) return e;
  return 0;
}

// ---- layout and painting

void ClJ110Wnd::Layout() {
  // WM_SIZE can arrive while the window is still being created, before the bar and both grids
  // exist.
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_grid[1]) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  int top = psnl::LayoutBars(this, m_pFuncBar, m_title, m_showTitle != 0, m_ch + 14);
  // The current master record: its code and its name.
  const int dh = m_ch + 8, left = static_cast<int>(look.leftMargin);
  m_disp[0]->SetDispRect(CRect(left, top + 4, left + 4 * m_cw, top + 4 + dh));
  m_disp[1]->SetDispRect(CRect(left + 4 * m_cw + 2, top + 4, left + 35 * m_cw + 2, top + 4 + dh));
  top += dh + 8;
  // The band: the tab strip across the width, the move buttons at its end.
  const int bandH = m_ch + 12, edge = c.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  m_tabs->MoveWindow(0, top, c.Width(), bandH + 2);
  // With a cell width of 8 and an edge of 800, the up button covers 576 to 680 and the down button
  // 696 to 800.
  m_up.MoveWindow(edge - 28 * m_cw, top + 2, 13 * m_cw, bandH - 4);
  m_down.MoveWindow(edge - 13 * m_cw, top + 2, 13 * m_cw, bandH - 4);
  // The buttons lie within the rectangle of the tab strip, so they have to be raised above it to
  // stay visible and clickable.
  for (CWnd* b : {&m_up, &m_down}) ::SetWindowPos(b->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  top += bandH + 4;
  const int masterW = m_minWidth[0];
  m_grid[0]->MoveTop(static_cast<short>(top), 0);
  // The split follows the fixed master width. In a window narrower than that the difference would
  // be negative, so at least 1 is passed.
  m_grid[0]->ReSize(static_cast<short>(std::max(1, c.Width() - masterW)), 0);
  m_grid[1]->MoveTop(static_cast<short>(top), 0);
  m_grid[1]->ReSize(0, static_cast<short>(masterW + m_cw));
  Invalidate();
}

void ClJ110Wnd::Paint() {
  // CPaintDC marks the window area as painted; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  for (CInterMtrx* g : m_grid)
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  char code[16] = "";
  // With an empty list both texts stay blank, so the copy left from an earlier record is not
  // shown.
  const char* name = "";
  if (m_tab == 0 && m_masterCount[0] > 0) {
    std::snprintf(code, sizeof code, "%3d", m_rec->item.ItemID % 1000);
    name = m_rec->item.ItemName;
  } else if (m_tab == 1 && m_masterCount[1] > 0) {
    std::snprintf(code, sizeof code, "%2d", m_rec->hist.HistoryID % 100);
    name = m_rec->hist.HistoryName;
  }
  m_disp[0]->SetText(code, &dc);
  m_disp[1]->SetText(name, &dc);
}

// ---- locks and selection

void ClJ110Wnd::UpdateLocks() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_grid[1]) return;
  // True means locked for the three keys, while for the two buttons it means enabled. The starting
  // values are the strictest, and the branches below release what the selected line allows.
  bool f2 = true, f3 = true, f4 = true, up = false, down = false;
  if (m_focus == 0) {
    // Items accept nothing; history sections only a change of their names.
    f2 = m_tab == 0 || m_masterCount[1] == 0;
  } else {
    const long line = m_grid[1]->GetCurSel();
    f3 = false;
    if (line < m_detailCount[m_tab]) {
      f2 = f4 = false;
      if (m_tab == 0) {
        StIMDTINFO d{};
        if (m_proc->GetImdtData(&d, line) == 0 && SystemCode(d.ItemID, d.SubID)) f2 = f4 = true;
        // Moving is for item details. Of three lines the first can go down, the second both ways
        // and the third up. The line for a new detail isn't counted, so it can't move.
        up = line > 0;
        down = line < m_detailCount[0] - 1;
      }
    }
  }
  // This comes last so that it overrides the release of F3 above.
  if (!NewRow()) f3 = true;
  m_pFuncBar->SetKeyLock(1, f2 ? 1 : 0);
  m_pFuncBar->SetKeyLock(2, f3 ? 1 : 0);
  m_pFuncBar->SetKeyLock(3, f4 ? 1 : 0);
  m_up.EnableWindow(up);
  m_down.EnableWindow(down);
}

// The button state doubles as the rule for moving, so the Alt keys obey the same limits as the
// buttons.
bool ClJ110Wnd::MoveEnabled(int down) const { return (down ? m_down : m_up).IsWindowEnabled() != FALSE; }

void ClJ110Wnd::FocusOn(int grid) {
  // The focus is recorded before the grid receives it, because UpdateLocks decides by m_focus.
  m_focus = grid;
  if (m_grid[grid] && m_grid[grid]->GetSafeHwnd()) m_grid[grid]->SetFocus();
  UpdateLocks();
}

void ClJ110Wnd::MasterSelChanged(long line) {
  const long n = m_masterCount[m_tab];
  if (line >= n) {
    line = n > 0 ? n - 1 : 0;
    m_grid[0]->SetCurSel(line, 0);
  }
  // The same row needs no new read, so repeated notices for one selection cost little.
  if (line == m_masterRow[m_tab]) return UpdateLocks();
  long r = CopyMaster(m_tab, line);
  if (!r) r = ReadDetails(m_tab);
  if (r) return Show(this, r);
  // The row is recorded after both reads succeed. After a failure, selecting the same line again
  // therefore repeats the attempt.
  m_masterRow[m_tab] = line;
  // The detail grid is built anew, not just refilled, since another item can bring other columns.
  if (int e = BuildGrid(1)) Show(this, e);
  Invalidate();
  UpdateLocks();
}

void ClJ110Wnd::DetailSelChanged(long line) {
  const long lines = DetailLines();
  // The selection is pulled back to the last line before the locks are worked out from it.
  if (line >= lines && lines > 0) m_grid[1]->SetCurSel(lines - 1, 0);
  UpdateLocks();
}

void ClJ110Wnd::SelectTab(int tab) {
  if (tab < 0 || tab > 1) return;
  // Choosing the current tab reads nothing; it sets the strip and returns the focus to the grid
  // that had it.
  if (tab == m_tab) {
    m_tabs->SetCurSel(tab);
    return FocusOn(m_focus);
  }
  // The tab number changes before the reads and rebuilds, because BuildGrid and the row texts
  // choose their kind by it. The master selection starts again at the first row.
  m_tab = tab;
  m_tabs->SetCurSel(tab);
  m_masterRow[tab] = 0;
  long r = ReadMasters(tab);
  if (!r) r = CopyMaster(tab, 0);
  if (!r) r = ReadDetails(tab);
  if (r) Show(this, r);
  for (int g = 0; g < 2; ++g)
    if (int e = BuildGrid(g)) Show(this, e);
  Invalidate();
  FocusOn(0);
}

void ClJ110Wnd::GridKey(int g, UINT key) {
  CInterMtrx* grid = m_grid[g];
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    // The grids are numbered 0 and 1, so 1 - g is the other one.
    case VK_TAB: return FocusOn(1 - g);
    case VK_INSERT: return OnFunctionKey(VK_F3);
    case VK_DELETE: return OnFunctionKey(VK_F4);
    case VK_LEFT: return grid->SetCurRow(-1);
    case VK_RIGHT: return grid->SetCurRow(1);
    case VK_HOME:
    case VK_END: {
      if (!ctrl) return;
      const long last = grid->GetDataMax() - 1;
      grid->SetCurSel(key == VK_HOME ? 0 : (last < 0 ? 0 : last), 1);
      // Calling the handler here brings the details and locks in line with the new selection.
      // Should the grid report the same change too, the master handler stops at its row test.
      return g == 0 ? MasterSelChanged(grid->GetCurSel()) : DetailSelChanged(grid->GetCurSel());
    }
    default: return OnFunctionKey(key);
  }
}

// ---- commands

void ClJ110Wnd::Log(long event, long kind, long id, long sub, bool withSub) {
  ClLogMgr* log = ClLogMgr::Instance();
  // The values are collected before the entry is written, the master id first and then the detail
  // code where there is one.
  log->SetArray(id);
  if (withSub) log->SetArray(sub);
  log->InsertLogData(kCode, event, kind, 0, 0);
}

// Puts one dialog text back into its record member, the reverse of FieldText. For kinds 0 and 1
// the code field is ignored, so a master keeps its id whatever the text says.
void ClJ110Wnd::StoreField(int kind, const StJ110COLINFO& d, const char* text, void* rec) {
  auto put = [&](char* dst, size_t size) { Copy(dst, size, text); };
  switch (kind) {
    case 0:
      if (d.field == 6) put(static_cast<StSJIMINFO*>(rec)->ItemName, sizeof StSJIMINFO::ItemName);
      return;
    case 1: {
      auto* r = static_cast<StHISTINFO*>(rec);
      if (d.field == 7) put(r->HistoryName, sizeof r->HistoryName);
      else if (d.field == 8) put(r->HistoryNote, sizeof r->HistoryNote);
      return;
    }
    case 3: {
      auto* r = static_cast<StHTDTINFO*>(rec);
      if (d.field == 2) r->SubID = static_cast<int32_t>(std::atol(text));
      else if (d.field == 8) put(r->FieldText1, sizeof r->FieldText1);
      else if (d.field == 9) put(r->Name, sizeof r->Name);
      else if (d.field == 10) put(r->FieldText2, sizeof r->FieldText2);
      return;
    }
    default: break;
  }
  auto* r = static_cast<StIMDTINFO*>(rec);
  switch (d.field) {
    // Leading zeros from the display form drop out here: 0012 becomes 12.
    case 2: r->SubID = static_cast<int32_t>(std::atol(text)); break;
    case 8: put(r->DetailName, sizeof r->DetailName); break;
    case 9: put(r->DetailText1, sizeof r->DetailText1); break;
    case 10: put(r->DetailText2, sizeof r->DetailText2); break;
    case 11: put(r->DetailText3, sizeof r->DetailText3); break;
    case 12: put(r->DetailText4, sizeof r->DetailText4); break;
    case 18: put(r->DetailText5, sizeof r->DetailText5); break;
    case 19: put(r->DetailText6, sizeof r->DetailText6); break;
    case 13:
    case 14: {
      char digits[16] = "";
      size_t n = 0;
      // Slashes are dropped, so 2024/04/01 becomes 20240401. The array starts zeroed and the loop
      // leaves its last byte alone, which keeps the digits terminated.
      for (const char* p = text; *p && n + 1 < sizeof digits; ++p)
        if (*p != '/') digits[n++] = *p;
      const long ymd = std::atol(digits);
      const DATE v = wp::YmdToDate(ymd);
      (d.field == 13 ? r->DetailDate1 : r->DetailDate2) = v;
      break;
    }
    case 15: r->DetailValue1 = static_cast<int32_t>(std::atol(text)); break;
    case 16: r->DetailValue2 = static_cast<int32_t>(std::atol(text)); break;
    case 17: {
      CConv conv;
      CY cy;
      cy.int64 = 0;
      // Text that can't be converted is stored as amount 0, not as a partly converted value.
      if (!conv.Convert(text, &cy, 0)) cy.int64 = 0;
      r->DetailAmount = cy.int64;
      break;
    }
    default: break;
  }
}

void ClJ110Wnd::Edit(bool isNew) {
  // The tab and the focused grid together give the same four kinds that the layouts use.
  const int kind = m_tab + (m_focus == 1 ? 2 : 0);
  const long id = MasterId();
  StJ110DLGPARAM& p = m_rec->param;
  // The parameter block outlives the dialog, so it is reset to keep texts and codes of an earlier
  // edit out of this one.
  p = StJ110DLGPARAM{};
  p.id = id;
  p.mode = isNew ? 1 : 0;
  p.kind = kind;
  p.layout = m_layout[m_focus];
  p.count = m_fields[m_focus];
  const long line = m_grid[m_focus]->GetCurSel();
  void* buffer = nullptr;
  size_t size = 0;
  long r = 0;
  switch (kind) {
    case 0:
    case 1:
      // Master records can be changed here but not created.
      if (isNew) return Show(this, -10007);
      if (kind == 0) m_rec->eItem = m_rec->item, buffer = &m_rec->eItem, size = sizeof m_rec->eItem;
      else m_rec->eHist = m_rec->hist, buffer = &m_rec->eHist, size = sizeof m_rec->eHist;
      break;
    case 2: {
      StIMDTINFO& e = m_rec->eImdt;
      e = StIMDTINFO{};
      if (isNew) {
        long code = 0;
        // GetNewSubID counts kinds differently: 0 for item details and 1 for history details, not
        // the 2 and 3 used in this method.
        r = m_proc->GetNewSubID(0, id, &code);
        e.ItemID = static_cast<int32_t>(id);
        e.SubID = static_cast<int32_t>(code);
        // A new detail goes to the end of the list: after three details it gets order 4.
        e.DispOrder = static_cast<int32_t>(m_detailCount[0] + 1);
      } else {
        r = m_proc->GetImdtData(&e, line);
      }
      buffer = &e, size = sizeof e;
      break;
    }
    default: {
      StHTDTINFO& e = m_rec->eHtdt;
      e = StHTDTINFO{};
      if (isNew) {
        long code = 0;
        r = m_proc->GetNewSubID(1, id, &code);
        e.HistoryID = static_cast<int32_t>(id);
        e.SubID = static_cast<int32_t>(code);
        e.FieldValue1 = 0, e.FieldValue2 = 2, e.FieldValue3 = 30, e.FieldValue4 = 0, e.ChoiceItemID = 0;
      } else {
        r = m_proc->GetHtdtData(&e, line);
      }
      buffer = &e, size = sizeof e;
      break;
    }
  }
  if (r) return Show(this, r);
  int pulls = 0;
  for (short i = 0; i < p.count; ++i) {
    CString t;
    if ((r = FieldText(kind, p.layout[i], buffer, &t))) return Show(this, r);
    Copy(p.texts[i], sizeof p.texts[i], t.GetString());
    if (p.layout[i].pulldown && kind == 2) {
      const auto* d = static_cast<const StIMDTINFO*>(buffer);
      // The first pull-down in the layout belongs to DetailValue1 and a later one to DetailValue2.
      // The loop after the dialog counts the same way, and the two must stay in step.
      p.codes[i] = pulls++ == 0 ? d->DetailValue1 : d->DetailValue2;
    }
  }
  ClJ110Dlg dlg(p.mode, this);
  dlg.SetParam(&p, m_proc);
  if (dlg.DoModal() != IDOK) return;
  // The dialog's values into a copy of the edit buffer.
  unsigned char copy[512];
  // The copy starts as the whole record, so members without a dialog field keep their values. The
  // record types must stay plain data of at most 512 bytes for this.
  std::memcpy(copy, buffer, size);
  pulls = 0;
  for (short i = 0; i < p.count; ++i) {
    StoreField(kind, p.layout[i], p.texts[i], copy);
    // This follows StoreField so that the chosen code, not a number parsed from the displayed
    // words, ends up in the record.
    if (p.layout[i].pulldown && kind == 2) {
      auto* d = reinterpret_cast<StIMDTINFO*>(copy);
      (pulls++ == 0 ? d->DetailValue1 : d->DetailValue2) = p.codes[i];
    }
  }
  if (kind == 3) {
    auto* d = reinterpret_cast<StHTDTINFO*>(copy);
    // Joins both codes into one number: history 12 with detail 5 gives 12005. It is set before the
    // comparison below and so takes part in it.
    d->DiscreteNo = static_cast<int32_t>(id * 1000 + d->SubID);
  }
  // If nothing differs there is no write, no broadcast and no log entry.
  if (std::memcmp(copy, buffer, size) == 0) return;
  const short mode = isNew ? 1 : 0;
  long sub = 0;
  switch (kind) {
    case 0: r = m_proc->SaveItem(mode, reinterpret_cast<StSJIMINFO*>(copy)); break;
    case 1: r = m_proc->SaveHist(mode, reinterpret_cast<StHISTINFO*>(copy)); break;
    case 2:
      sub = reinterpret_cast<StIMDTINFO*>(copy)->SubID;
      r = m_proc->SaveImdt(mode, reinterpret_cast<StIMDTINFO*>(copy));
      break;
    default:
      sub = reinterpret_cast<StHTDTINFO*>(copy)->SubID;
      r = m_proc->SaveHtdt(mode, reinterpret_cast<StHTDTINFO*>(copy));
      break;
  }
  if (r) return Show(this, r);
  // Logging waits for a successful save. A changed item (kind 0) gets no entry.
  if (kind == 1) Log(34605, 4, id, 0, false);
  else if (kind == 2) Log(isNew ? 34600 : 34601, isNew ? 3 : 4, id, sub, true);
  else if (kind == 3) Log(isNew ? 34603 : 34604, isNew ? 3 : 4, id, sub, true);
  if (kind < 2) {
    // The list and the master copy are read again so that the grid and the display above it show
    // the new name.
    if ((r = ReadMasters(m_tab)) || (r = CopyMaster(m_tab, m_masterRow[m_tab]))) return Show(this, r);
    if (int e = BuildGrid(0)) return Show(this, e);
    m_grid[0]->SetCurSel(m_masterRow[m_tab], 0);
  }
  // After a master edit the detail grid keeps its own selection; after a detail edit the line from
  // before the dialog is used.
  const long detailLine = m_focus == 1 ? line : m_grid[1]->GetCurSel();
  if ((r = ReadDetails(m_tab))) return Show(this, r);
  if (int e = BuildGrid(1)) return Show(this, e);
  long select = detailLine;
  if (isNew && m_focus == 1) select = NewRow() ? m_detailCount[m_tab] : m_detailCount[m_tab] - 1;
  if (select >= DetailLines()) select = DetailLines() - 1;
  m_grid[1]->SetCurSel(select < 0 ? 0 : select, 0);
  FocusOn(m_focus);
  Invalidate();
}

void ClJ110Wnd::Delete() {
  if (m_focus != 1) return;
  const long line = m_grid[1]->GetCurSel();
  // The line for a new detail has no record to delete.
  if (line >= m_detailCount[m_tab]) return;
  const long id = MasterId();
  StIMDTINFO imdt{};
  StHTDTINFO htdt{};
  long r = m_tab == 0 ? m_proc->GetImdtData(&imdt, line) : m_proc->GetHtdtData(&htdt, line);
  if (r) return Show(this, r);
  const long code = m_tab == 0 ? imdt.SubID : htdt.SubID;
  const StJ110COLINFO* l = m_layout[1];
  const char* codeTitle = l[0].title;
  const char* nameTitle = "";
  const char* name = "";
  // The name's heading differs between layouts, so it is looked up by field code: 8 for item
  // details and 9 for history details.
  for (short i = 0; i < m_fields[1]; ++i)
    if (l[i].field == (m_tab == 0 ? 8 : 9)) nameTitle = l[i].title;
  name = m_tab == 0 ? imdt.DetailName : htdt.Name;
  char codeText[16];
  // The code is written with as many digits as in the grid, so the question shows what the user
  // selected.
  std::snprintf(codeText, sizeof codeText, m_tab == 1 ? "%02ld" : id == 1014 ? "%04ld" : "%03ld", code);
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (msg->DispNmlMsg(this, 30000, nullptr, codeTitle, codeText, nameTitle, name) != IDYES) return;
  long uses = 0, owner = 0;
  if (m_tab == 0) {
    // The uses are counted after the first confirmation and before the deletion, since they decide
    // which further questions appear.
    r = m_proc->GetUseCount(id, code, &uses, &owner);
    if (r < 0) return Show(this, r);
    if (id == 1014) {
      // Item 1014 can bring two more questions, one for each count above 0. Any answer but yes
      // ends the deletion with nothing changed.
      if (owner > 0 && msg->DispNmlMsg(this, 13602, nullptr) != IDYES) return;
      if (uses > 0 && msg->DispNmlMsg(this, 13601, nullptr) != IDYES) return;
    } else if (uses > 0) {
      // Only items 1001..1005 count uses: their clear empties the employees' codes.
      if (msg->DispNmlMsg(this, 30001, nullptr, m_rec->item.ItemName, m_rec->item.ItemName, "社員") != IDYES) return;
    }
  }
  // The counts travel with the call because the data object picks its broadcast masks by them.
  if ((r = m_proc->DeleteDetail(static_cast<short>(m_tab), id, code, uses, owner))) return Show(this, r);
  Log(m_tab == 0 ? 34602 : 34606, 4, id, code, true);
  if ((r = ReadDetails(m_tab))) return Show(this, r);
  if (int e = BuildGrid(1)) return Show(this, e);
  // The same line number now holds the following detail; if the last line went away, the selection
  // steps back by one.
  m_grid[1]->SetCurSel(line < DetailLines() ? line : DetailLines() - 1, 0);
  FocusOn(1);
  Invalidate();
}

void ClJ110Wnd::Move(int down) {
  // The button states keep the neighbour within the list: up is off on the first line and down is
  // off on the last detail.
  if (!MoveEnabled(down)) return;
  const long line = m_grid[1]->GetCurSel();
  const long other = down ? line + 1 : line - 1;
  if (long r = m_proc->MoveImdt(line, other)) return Show(this, r);
  // Rows are fetched by position, so the details must be read again before the grid asks for the
  // swapped lines.
  if (long r = ReadDetails(0)) return Show(this, r);
  m_grid[1]->ExchangeDataCount(static_cast<unsigned long>(DetailLines()), 1);
  // The selection follows the moved detail, so repeated moves carry the same one along.
  m_grid[1]->SetCurSel(other, 0);
  FocusOn(1);
}

void ClJ110Wnd::ContextMenu(const POINT* pt) {
  if (!pt) return;
  // The flag is set while the menu call runs, and the WM_MENUCHAR branch uses it to recognise this
  // menu.
  m_menuOpen = true;
  psnl::CommandMenu(this, m_pFuncBar, pt->x, pt->y);
  m_menuOpen = false;
}

// Keys, menu commands, double clicks and the grids' Insert and Delete all come through here, so
// the locks are tested at this one point.
void ClJ110Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/J110win.htm"); break;
    case VK_F2:
      if (!KeyLocked(1)) Edit(false);
      break;
    case VK_F3:
      if (!KeyLocked(2)) Edit(true);
      break;
    case VK_F4:
      if (!KeyLocked(3)) Delete();
      break;
    // Closing is posted, not done at once, because destroying the window deletes this object while
    // its key handler would still be running.
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

BOOL ClJ110Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCmdChange: OnFunctionKey(VK_F2); return TRUE;
    case kCmdNew: OnFunctionKey(VK_F3); return TRUE;
    case kCmdDelete: OnFunctionKey(VK_F4); return TRUE;
    case kCmdUp: Move(0); return TRUE;
    case kCmdDown: Move(1); return TRUE;
    default: return CMDIChildWnd::OnCommand(wParam, lParam);
  }
}

BOOL ClJ110Wnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lParam);
  if (h && h->idFrom == kTabId && h->code == TCN_SELCHANGE) {
    // The strip has already switched when this notice arrives, so its selection is the tab to
    // load.
    SelectTab(m_tabs->GetCurSel());
    return TRUE;
  }
  return CMDIChildWnd::OnNotify(wParam, lParam, result);
}

BOOL ClJ110Wnd::PreTranslateMessage(MSG* msg) {
  // Alt combinations arrive as WM_SYSKEYDOWN. Catching them before dispatch makes them work
  // whichever child window has the focus, and TRUE stops further handling even when a move is not
  // possible.
  if (msg->message == WM_SYSKEYDOWN) {
    switch (msg->wParam) {
      case '1': SelectTab(0); return TRUE;
      case '2': SelectTab(1); return TRUE;
      case 'U': Move(0); return TRUE;
      case 'D': Move(1); return TRUE;
      default: break;
    }
  }
  if (RouteFunctionKey(msg)) return TRUE;
  return CMDIChildWnd::PreTranslateMessage(msg);
}

LRESULT ClJ110Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  for (int g = 0; g < 2; ++g) {
    const UINT* m = kMsg[g];
    if (message == m[0]) {
      CString t[kMaxFields];
      int n = 0;
      // An error is shown, but the row is still drawn with the texts gathered so far.
      if (long r = LineTexts(g, static_cast<long>(lParam), t, &n)) Show(this, r);
      char* texts[kMaxFields];
      // The pointers borrow the strings in t, which live until ShowData has returned.
      for (int c = 0; c < n; ++c) texts[c] = const_cast<char*>(t[c].GetString());
      m_grid[g]->ShowData(static_cast<long>(lParam), 0, texts, 0);
      return 0;
    }
    if (message == m[1]) {
      // The focus and locks are updated first, because the function key below is tested against
      // them.
      m_focus = g;
      UpdateLocks();
      // On the line after the last detail a double click or Enter creates a detail; elsewhere it
      // changes the selected record.
      const bool onNew = g == 1 && m_grid[1]->GetCurSel() >= m_detailCount[m_tab];
      OnFunctionKey(onNew ? VK_F3 : VK_F2);
      return 0;
    }
    if (message == m[2]) return GridKey(g, static_cast<UINT>(wParam)), 0;
    if (message == m[3]) {
      if (g == 0) MasterSelChanged(m_grid[0]->GetCurSel());
      else DetailSelChanged(m_grid[1]->GetCurSel());
      return 0;
    }
    if (message == m[4]) return ContextMenu(reinterpret_cast<const POINT*>(lParam)), 0;
    // A click or a received focus makes this grid the target of the commands.
    if (message == m[5] || message == m[6]) {
      m_focus = g;
      UpdateLocks();
      return 0;
    }
  }
  switch (message) {
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      // The base class handles the new size first, then the bars, tabs and grids are fitted to it.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_HSCROLL:
      if (m_grid[1]) m_grid[1]->HScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
      return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      // Both grids keep their minimum width side by side: 281 and 441 pixels plus two cells of 8
      // make 738.
      mm->ptMinTrackSize.x = m_minWidth[0] + m_minWidth[1] + 2 * m_cw;
      mm->ptMinTrackSize.y = 384;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      // The frame window takes no keys of its own, so the focus passes on to the grid used last.
      if (m_grid[m_focus] && m_grid[m_focus]->GetSafeHwnd()) m_grid[m_focus]->SetFocus();
      return 0;
    case WM_KEYDOWN: OnFunctionKey(static_cast<UINT>(wParam)); return 0;
    case WM_MENUCHAR:
      // A character matching no entry closes the open menu.
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      break;
    case 1924: PostMessage(WM_CLOSE); return 0;
    case WM_INITMENUPOPUP: {
      // The base class prepares the menu first; the greying then follows the key locks of the
      // function bar.
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      psnl::GreyCommands(reinterpret_cast<HMENU>(wParam), m_pFuncBar);
      return r;
    }
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenJ110, ClJ110Wnd)
