// The duty schedule's header form and employee list: bars, buttons, texts
// and the display order across the top; the owner-drawn list of the
// search's employees, which loads an employee only when a move ends.
#include "d040/ClD040Views.h"

#include <cstdio>
#include <cstring>

#include "ClD040Wnd.h"
#include "ClFunctionBar.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClTitleBarEx.h"
#include "D040Types.h"
#include "d040/ClD040Proc.h"
#include "d040/res/D040_res.h"
#include "common/WorkWndLook.h"
#include "gdi/afxgdi.h"

namespace {

constexpr int kD040BarId = 1100, kD040TitleId = 1127;
constexpr UINT kD040MenuCopy = 23349;
// Entry i captions key F(i+1), so "検索" at index 4 is F5 and "終了" at index 11 is F12. The six
// captioned entries are the same keys that ClD040HeaderView::PreTranslateMessage forwards as
// kMsgFunction; change both together.
const char* const kD040Keys[12] = {"ヘルプ", "", "", "", "検索", "", "初期化", "印刷", "", "", "機能", "終了"};
// The position in this table is the value sent with kMsgOrder, so reordering the captions changes
// what the owner receives.
const char* const kD040Orders[4] = {"部門順", "就業グループ順", "社員コード順", "アイウエオ順"};

// Column definitions of the list: caption, width in characters, shown, right-aligned.
struct D040Column {
  const char* caption;
  double chars;
  bool shown, right;
};
// The order must match texts[] in DrawItem, which indexes both arrays with the same column number.
// A hidden column is still inserted, with width 0, so that the numbering holds.
const D040Column kD040Columns[5] = {{"", 2.5, false, false},
                                    {"社員ｺｰﾄﾞ", 8.3, true, true},
                                    {"氏　名", 13.3, true, false},
                                    {"所　属", 13.3, false, false},
                                    {"就業ｸﾞﾙｰﾌﾟ", 13.3, false, false}};

}  // namespace

LRESULT ClD040ComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Swallowed so that turning the wheel over the box can't change the display order by accident.
  if (message == WM_MOUSEWHEEL) return 0;
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- header

IMPLEMENT_DYNCREATE(ClD040HeaderView, CFormView)

ClD040HeaderView::ClD040HeaderView() : CFormView(IDD_D040_HEADER) {}

ClD040HeaderView::~ClD040HeaderView() {
  delete m_bar;
  delete m_title;
}

// CFormView::OnInitialUpdate runs this through UpdateData, so m_order and the buttons are attached
// to real windows only after that call.
void ClD040HeaderView::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_D040_CLEAR, m_clear);
  DDX_Control(dx, IDC_D040_SET, m_set);
  DDX_Control(dx, IDC_D040_NEXT, m_next);
  DDX_Control(dx, IDC_D040_PREV, m_prev);
  DDX_Control(dx, IDC_D040_ORDER, m_order);
}

void ClD040HeaderView::SetOwnerWnd(ClD040Wnd* owner, ClD040Proc* proc) {
  m_owner = owner;
  m_proc = proc;
}

// Synchronous: the owner has finished handling the message when this returns. Without an owner the
// message is dropped.
void ClD040HeaderView::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_owner) m_owner->SendMessage(message, wParam, lParam);
}

void ClD040HeaderView::OnInitialUpdate() {
  // Guards against a second run, which would create the bars again and add the four orders twice.
  if (m_ready) return;
  m_ready = 1;
  CFormView::OnInitialUpdate();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_bar = new (std::nothrow) ClFunctionBar;
  // Without the function bar nothing below is set up, and Layout also returns at once, so the
  // controls stay where the dialog template put them.
  if (!m_bar || !m_bar->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), this, kD040BarId)) return;
  worklook::StyleBar(m_bar, kD040Keys, look);
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (m_title && m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kD040TitleId)) {
      m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(14040)));
      m_title->SetProperty(4, look.titleFont);
      // The owner's window handle is read here, so SetOwnerWnd has to be called before the initial
      // update; otherwise a null handle is passed.
      m_title->SetProperty(14, m_owner ? m_owner->m_hWnd : nullptr);
    }
  }
  for (int id : {IDC_D040_PREV, IDC_D040_MONTH, IDC_D040_NEXT, IDC_D040_CODE, IDC_D040_NAME, IDC_D040_SET,
                 IDC_D040_CLEAR, IDC_D040_ORDERLABEL, IDC_D040_ORDER, IDC_D040_BUMON, IDC_D040_GROUP})
    if (CWnd* w = GetDlgItem(id); w && m_font) w->SetFont(m_font, FALSE);
  for (int i = 0; i < 4; ++i) m_order.SetItemData(m_order.AddString(kD040Orders[i]), static_cast<DWORD_PTR>(i));
  m_order.SetCurSel(0);
  // Matches the selection just made, so that picking the first order again posts nothing.
  m_lastOrder = 0;
  Layout();
}

// Places everything from the top down: bar, optional title, then two lines of controls. With the
// fallback margin 6 and bar height 40 and with a title, top becomes 68, y1 74 and y2 102. WM_SIZE
// can arrive before the bar exists, hence the first test.
void ClD040HeaderView::Layout() {
  if (!m_bar || !m_bar->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int margin = look.leftMargin > 0 ? static_cast<int>(look.leftMargin) : 6;
  const int barHeight = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  m_bar->MoveWindow(0, 0, c.Width(), barHeight);
  int top = barHeight;
  if (m_title && m_title->GetSafeHwnd()) {
    m_title->MoveWindow(margin, top + 2, std::max(0, c.Width() - margin - 9), 24);
    top += 28;
  }
  const int line = 24, y1 = top + 6, y2 = y1 + line + 4;
  auto place = [&](int id, int x, int y, int w, int h) {
    if (CWnd* wnd = GetDlgItem(id)) wnd->MoveWindow(x, y, w, h);
  };
  place(IDC_D040_PREV, margin, y1, 70, line);
  place(IDC_D040_MONTH, margin + 76, y1 + 4, 100, line - 6);
  place(IDC_D040_NEXT, margin + 182, y1, 70, line);
  place(IDC_D040_CODE, margin + 264, y1 + 4, 60, line - 6);
  place(IDC_D040_NAME, margin + 332, y1 + 4, 200, line - 6);
  place(IDC_D040_CLEAR, c.Width() - margin - 96, y1, 96, line);
  // Set stands to the left of Clear with one margin between them: at width 800 and margin 6, Clear
  // starts at 698, and Set covers 596 to 692.
  place(IDC_D040_SET, c.Width() - 2 * margin - 192, y1, 96, line);
  place(IDC_D040_ORDERLABEL, margin, y2 + 4, 70, line - 6);
  // For a drop-down combo box the height includes the opened list, so 200 is the room for the list
  // and not the height of the closed box.
  place(IDC_D040_ORDER, margin + 76, y2, 140, 200);
  place(IDC_D040_BUMON, margin + 264, y2 + 4, 200, line - 6);
  place(IDC_D040_GROUP, margin + 472, y2 + 4, 200, line - 6);
  // The header's splitter row is as high as its last line.
  if (auto* split = dynamic_cast<CSplitterWnd*>(GetParent())) {
    int cur = 0, min = 0;
    split->GetRowInfo(0, cur, min);
    const int want = y2 + line + margin;
    // RecalcLayout resizes this view, which sends WM_SIZE and enters Layout again. The comparison
    // ends that recursion, because the second pass finds the height already set. In the example
    // with a title the height is 102 + 24 + 6 = 132.
    if (cur != want) {
      split->SetRowInfo(0, want, want);
      split->RecalcLayout();
    }
  }
}

void ClD040HeaderView::SetMonthText(const char* text) { SetDlgItemText(IDC_D040_MONTH, text); }

void ClD040HeaderView::SetStaffTexts(const char* code, const char* name, const char* bumon, const char* group) {
  SetDlgItemText(IDC_D040_CODE, code);
  SetDlgItemText(IDC_D040_NAME, name);
  SetDlgItemText(IDC_D040_BUMON, bumon);
  SetDlgItemText(IDC_D040_GROUP, group);
  // The title bar mirrors the owner's window caption, so the caption has to be set before this
  // call. The last text is kept in m_titleText to avoid setting an unchanged title each time an
  // employee is shown.
  if (m_owner && m_title && m_title->GetSafeHwnd()) {
    CString text;
    m_owner->GetWindowText(text);
    if (std::strcmp(text.GetString(), m_titleText) != 0) {
      std::snprintf(m_titleText, sizeof m_titleText, "%s", text.GetString());
      m_title->SetText(m_titleText);
    }
  }
}

void ClD040HeaderView::EnableDutyButtons(BOOL on) {
  m_set.EnableWindow(on);
  m_clear.EnableWindow(on);
}

// A nonzero argument asks about the Set button, zero about Clear. Before the controls are attached
// the answer is FALSE.
BOOL ClD040HeaderView::DutyButtonEnabled(int set) const {
  const CButton& b = set ? m_set : m_clear;
  return b.GetSafeHwnd() && b.IsWindowEnabled();
}

// Used for keys reported by the function bar. Focus goes to the grid afterwards, unlike the
// keyboard path in PreTranslateMessage, which leaves focus where it was.
void ClD040HeaderView::FunctionKey(UINT key) {
  Send(ClD040Wnd::kMsgFunction, key);
  Send(ClD040Wnd::kMsgFocusGrid);
}

BOOL ClD040HeaderView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // BN_CLICKED is 0, and a menu command also carries 0 in the high word. The copy command
  // therefore enters this block too, gets msg 0 and falls through to its own test below.
  if (code == BN_CLICKED) {
    const UINT msg = id == IDC_D040_PREV    ? ClD040Wnd::kMsgPrev
                     : id == IDC_D040_NEXT  ? ClD040Wnd::kMsgNext
                     : id == IDC_D040_SET   ? ClD040Wnd::kMsgSet
                     : id == IDC_D040_CLEAR ? ClD040Wnd::kMsgClear
                                            : 0;
    if (msg) {
      Send(msg);
      Send(ClD040Wnd::kMsgFocusGrid);
      if (CWnd* b = GetDlgItem(static_cast<int>(id))) {
        // A clicked button keeps the thick default-button frame; setting the plain style removes
        // it once focus has gone to the grid.
        b->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        b->UpdateWindow();
      }
      return TRUE;
    }
  }
  if (id == kD040MenuCopy) {
    Send(ClD040Wnd::kMsgCopy);
    return TRUE;
  }
  // One choice can raise both notifications. Whichever first sees a new index stores it in
  // m_lastOrder and posts; the other finds it equal and does nothing. Posting instead of sending
  // lets the combo box finish closing before the owner reacts.
  if (id == IDC_D040_ORDER && (code == CBN_SELENDOK || code == CBN_CLOSEUP)) {
    const int sel = m_order.GetCurSel();
    if (sel >= 0 && sel != m_lastOrder) {
      m_lastOrder = sel;
      if (m_owner) m_owner->PostMessage(ClD040Wnd::kMsgOrder, IDC_D040_ORDER, sel);
    }
    return TRUE;
  }
  return CFormView::OnCommand(wParam, lParam);
}

BOOL ClD040HeaderView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    const bool dropped = m_order.GetSafeHwnd() && m_order.GetDroppedState();
    // While the order list is open these keys fail this test and go on to the next one, reaching
    // the owner as a plain WM_KEYDOWN.
    if (!dropped && (k == VK_F1 || k == VK_F5 || k == VK_F7 || k == VK_F8 || k == VK_F11 || k == VK_F12)) {
      Send(ClD040Wnd::kMsgFunction, k);
      return TRUE;
    }
    // Other function keys stop here as well, so F4 doesn't open the order list as it normally
    // would in a combo box.
    if (k >= VK_F1 && k <= VK_F24) {
      Send(WM_KEYDOWN, k);
      return TRUE;
    }
  }
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClD040HeaderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_OCXEVENT: {
      auto* e = reinterpret_cast<const OCX_EVENT*>(lParam);
      // Bar events arrive as WM_OCXEVENT with the control id in wParam. The first argument is the
      // virtual key for a key event and the command id for a menu event.
      if (wParam == kD040BarId && e && e->dispid == ClFunctionBar::kEventKeyDown) FunctionKey(static_cast<UINT>(e->Long(0)));
      if (wParam == kD040BarId && e && e->dispid == ClFunctionBar::kEventMenu && e->Long(0) == kD040MenuCopy)
        Send(ClD040Wnd::kMsgCopy);
      return 0;
    }
    case ClD040Wnd::kMsgFocusOrder:
      m_order.SetFocus();
      m_order.ShowDropDown(TRUE);
      return 0;
    case ClD040Wnd::kMsgBarKey: {
      // The F11 key's menu, under its key.
      CMenu menu;
      if (!m_bar || !menu.CreatePopupMenu()) return 0;
      menu.AppendMenu(MF_STRING, kD040MenuCopy, "勤務時間複写(&R)");
      CRect r;
      // Key windows are counted from 0, so 10 is F11. If that key has no window, the menu opens
      // under the left end of the bar. The choice comes back through OnCommand as kD040MenuCopy.
      if (HWND key = m_bar->KeyWindow(10)) ::GetWindowRect(key, &r);
      else m_bar->GetWindowRect(&r);
      menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, this);
      return 0;
    }
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}

// ---- employee list

IMPLEMENT_DYNCREATE(ClD040List, CListView)

ClD040List::ClD040List() = default;

ClD040List::~ClD040List() {
  if (m_images) ImageList_Destroy(m_images);
}

BOOL ClD040List::PreCreateWindow(CREATESTRUCT& cs) {
  // Single selection is relied on elsewhere: selecting a new row clears the old one without
  // further code. Owner drawing sends each row to DrawItem.
  cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER;
  return CListView::PreCreateWindow(cs);
}

long ClD040List::InitList(ClD040Wnd* owner, ClD040Proc* proc) {
  m_owner = owner;
  m_proc = proc;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const bool small = ClLookMgr::Instance()->GetSysFontSize() == 12;
  // The image list only gives the rows their height.
  m_images = ImageList_Create(small ? 23 : 26, small ? 18 : 22, ILC_COLOR, 1, 5);
  if (!m_font.GetSafeHandle()) {
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading.
    lf.lfHeight = small ? -12 : -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "ＭＳ Ｐゴシック");
    m_font.CreateFontIndirect(&lf);
  }
  CListCtrl& l = GetListCtrl();
  l.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  if (m_images) l.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
  l.SetFont(&m_font, FALSE);
  if (!m_pen.GetSafeHandle() && !m_pen.CreatePen(PS_SOLID, 1, look.gridLine)) return -10000;
  for (int i = 0; i < 2; ++i)
    if (!m_brush[i].GetSafeHandle() && !m_brush[i].CreateSolidBrush(look.gridAltRow[i] ? look.gridAltRow[i] : 0xFFFFFF))
      return -10000;
  return 0;
}

// Only stores the values; the rows are built by OnInitialUpdate, so call this first whenever the
// staff list changes.
void ClD040List::SetStaffData(ClD040Wnd* owner, ClD040Proc* proc, long count) {
  m_owner = owner;
  m_proc = proc;
  m_count = count;
}

void ClD040List::OnInitialUpdate() {
  CListCtrl& l = GetListCtrl();
  m_filling = 1;
  l.DeleteAllItems();
  if (m_count == 0) {
    m_filling = 0;
    return;
  }
  if (m_current < 0) m_current = 0;
  if (m_columns == 0) {
    for (int c = 0; c < 5; ++c) {
      const D040Column& d = kD040Columns[c];
      // Eight pixels per character plus 12 for padding, cut to whole pixels: 8.3 characters give
      // 78 and 13.3 give 118.
      const int w = d.shown ? static_cast<int>(d.chars * 8 + 12) : 0;
      l.InsertColumn(c, d.caption, d.right ? LVCFMT_RIGHT : LVCFMT_LEFT, w);
    }
    m_columns = 5;
  }
  // Rows are inserted empty because DrawItem fetches the texts from m_proc by row number. Row i
  // must therefore stay employee i of the loaded staff list.
  for (long i = 0; i < m_count; ++i) l.InsertItem(static_cast<int>(i), "", 0);
  m_filling = 0;
  Invalidate();
  // The index equals m_current here, so SelectItem only highlights the row and sends no kMsgShow;
  // filling the list doesn't load an employee by itself.
  SelectItem(m_current);
}

// Highlights a row, scrolls it into view and, only if it differs from m_current, has the owner
// show that employee at once. An index outside the list is ignored.
void ClD040List::SelectItem(long index) {
  if (index < 0 || index >= m_count) return;
  CListCtrl& l = GetListCtrl();
  m_filling = 1;
  l.SetItemState(static_cast<int>(index), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l.EnsureVisible(static_cast<int>(index), FALSE);
  m_filling = 0;
  if (index != m_current) {
    m_current = index;
    if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgShow, static_cast<WPARAM>(index), 0);
  }
}

void ClD040List::DrawItem(LPDRAWITEMSTRUCT dis) {
  StD040STAFF s{};
  if (!m_proc || m_proc->GetStaff(&s, static_cast<long>(dis->itemID)) != 0) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CFont* oldFont = dc->SelectObject(&m_font);
  CPen* oldPen = dc->SelectObject(&m_pen);
  char code[16];
  std::snprintf(code, sizeof code, "%06d", static_cast<int>(s.ShainID));
  // The text "所属なし" appears only when the department id is 0 and the name is empty; a name stored
  // with id 0 is still shown.
  const char* texts[5] = {"", code, s.Name, s.BumonID == 0 && !s.BumonName[0] ? "所属なし" : s.BumonName,
                          s.GroupName};
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.MarkerDate != 0 ? RGB(0, 0, 255) : RGB(0, 0, 0));
  CListCtrl& l = GetListCtrl();
  int x = dis->rcItem.left;
  for (int c = 0; c < 5; ++c) {
    const int w = l.GetColumnWidth(c);
    // Hidden columns have width 0 and are skipped, so x ends at the right edge of the last visible
    // cell, which the focus frame uses.
    if (w <= 0) continue;
    CRect cell(x, dis->rcItem.top, x + w, dis->rcItem.bottom);
    dc->FillRect(&cell, &m_brush[dis->itemID % 2]);
    CRect t(cell.left + 4, cell.top, cell.right - 4, cell.bottom);
    dc->DrawText(texts[c], -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (kD040Columns[c].right ? DT_RIGHT : DT_LEFT));
    dc->MoveTo(cell.left, cell.bottom - 1);
    dc->LineTo(cell.right - 1, cell.bottom - 1);
    dc->LineTo(cell.right - 1, cell.top - 1);
    x += w;
  }
  // m_current is framed as well as the focused row, so while an arrow key is held the employee
  // still loaded stays marked beside the moving highlight. A second frame, one pixel in at top and
  // bottom, shows that the list has the keyboard focus.
  if (dis->itemState & ODS_FOCUS || static_cast<long>(dis->itemID) == m_current) {
    CRect f(dis->rcItem.left, dis->rcItem.top, x - 3, dis->rcItem.bottom - 2);
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&f, &black);
    if (::GetFocus() == m_hWnd) {
      f.DeflateRect(0, 1);
      dc->FrameRect(&f, &black);
    }
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

// Completes a move made with the arrow keys. Holding Down from row 3 to row 8 moves only the
// highlight; the release sends a single kMsgShow with 8. Returning to the starting row sends
// nothing.
void ClD040List::ApplyPending() {
  if (!m_pending) return;
  m_pending = 0;
  const int focus = GetListCtrl().GetNextItem(-1, LVNI_FOCUSED);
  if (focus >= 0 && focus != m_current) {
    m_current = focus;
    if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgShow, static_cast<WPARAM>(focus), 0);
  }
}

BOOL ClD040List::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN && m_owner) {
    POINT p;
    ::GetCursorPos(&p);
    // Packs the screen position into one value, x in the low word and y in the high word: 300, 200
    // becomes 0x00C8012C. The click ends here, so a right click doesn't change the selected row.
    m_owner->PostMessage(ClD040Wnd::kMsgContext, static_cast<WPARAM>((p.x & 0xFFFF) | (p.y << 16)), 1);
    return TRUE;
  }
  // Tab is caught before dialog-style navigation can use it; with Alt or Ctrl held it keeps its
  // usual meaning.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && !(::GetKeyState(VK_MENU) & 0x8000) &&
      !(::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgListToGrid, 0, 0);
    return TRUE;
  }
  return CListView::PreTranslateMessage(msg);
}

LRESULT ClD040List::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      const UINT k = static_cast<UINT>(wParam);
      if (k >= VK_F1 && k <= VK_F24) {
        if (m_owner) m_owner->SendMessage(WM_KEYDOWN, k, lParam);
        return 0;
      }
      if (k == VK_RIGHT) {
        if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgListToGrid, 0, 0);
        return 0;
      }
      if (k == VK_UP || k == VK_DOWN) {
        CListCtrl& l = GetListCtrl();
        const int focus = l.GetNextItem(-1, LVNI_FOCUSED);
        const int to = focus + (k == VK_UP ? -1 : 1);
        // At either end the key is swallowed and nothing moves. With no focused row, focus is -1,
        // so Down goes to row 0 and Up does nothing.
        if (to < 0 || to >= m_count) return 0;
        // The move is applied when the key is released.
        m_pending = 1;
        m_filling = 1;
        l.SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        l.EnsureVisible(to, FALSE);
        m_filling = 0;
        return 0;
      }
      break;
    }
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN) ApplyPending();
      break;
    // If focus leaves while an arrow key is still down, its release goes to another window, so the
    // pending move is completed here.
    case WM_KILLFOCUS: ApplyPending(); break;
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDBLCLK: return 0;
    case WM_LBUTTONDOWN: {
      // A move still pending from the keyboard is settled first, so m_current is up to date before
      // the clicked row is compared with it.
      ApplyPending();
      LVHITTESTINFO hit{};
      hit.pt.x = static_cast<short>(LOWORD(lParam));
      hit.pt.y = static_cast<short>(HIWORD(lParam));
      const int row = GetListCtrl().HitTest(&hit);
      SetFocus();
      // The list's own click handling is bypassed, so selection depends on this call. A click
      // below the last row gives -1 and keeps the current employee.
      if (row >= 0) SelectItem(row);
      Invalidate();
      return 0;
    }
    case WM_SETFOCUS: Invalidate(); break;
    default: break;
  }
  return CListView::WindowProc(message, wParam, lParam);
}
