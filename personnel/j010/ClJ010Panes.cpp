// The splitters, the function pane (function bar, title bar, the F11 menu
// and the key menu) and the header pane (display order, section list, the
// current employee, the photo and the row-move buttons).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClFunctionBar.h"
#include "ClImage.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClTitleBarEx.h"
#include "gdi/gdi.h"
#include "gdi/window.h"
#include "res/QELBPSNL_res.h"
#include "win/wndres.h"

namespace {

// Indexed from 0, so entry 0 is F1 and entry 11 is F12. An empty caption marks a key without a
// function: InitView locks those keys and ShowKeyMenu leaves them out.
const char* const kJ010Keys[12] = {"ヘルプ", "", "", "", "検索", "履歴追加", "履歴削除", "印刷", "", "", "機能", "終了"};
// Same index as kJ010Keys. ShowKeyMenu appends the suffix to the caption, so key 4 reads "検索(&X)".
const char* const kJ010KeySuffix[11] = {"", "(&A)", "(&Z)", "(&S)", "(&X)", "(&D)", "(&C)", "(&P)", "(&T)", "", "(&F)"};
// Each id serves twice: as the menu command and as the number of the message OpenFuncMenu posts to
// the window. The order must match the flags in m_anMenu.
const struct {
  UINT id;
  const char* text;
} kJ010FuncMenu[3] = {{1056, "社員コード変更(&C)"}, {1057, "付箋設定/解除(&H)"}, {1072, "列順変更(&R)"}};

// Shared by both splitters: the press and release around the standard
// tracking, and the drag limit.
LRESULT J010SplitterMessage(CSplitterWnd* s, unsigned char& dragging, J010TrackFn fn, CWnd* owner, UINT m, WPARAM w,
                            LPARAM l, bool horizontal, const std::function<LRESULT()>& base) {
  // base() runs the standard handling, and its place in each case matters: the owner is told of a
  // press (1) before tracking starts and of a release (2) after it has ended.
  switch (m) {
    case WM_LBUTTONDOWN: {
      // A press off the bars starts no drag. The casts to short keep the sign, since coordinates
      // can go negative.
      if (s->HitTest(CPoint(static_cast<short>(l & 0xFFFF), static_cast<short>(l >> 16))) == 0) return base();
      if (fn && owner) fn(owner, 1);
      dragging = 1;
      return base();
    }
    case WM_LBUTTONUP: {
      // The flag is cleared before base(), but its old value is kept so that the owner hears of a
      // release only when the press began on a bar.
      const bool was = dragging;
      dragging = 0;
      LRESULT r = base();
      if (was && fn && owner) fn(owner, 2);
      return r;
    }
    case WM_MOUSEMOVE:
      if (dragging) {
        const int v = horizontal ? static_cast<short>(l >> 16) : static_cast<short>(l & 0xFFFF);
        // Moves past the limit are swallowed, so the tracker stays at the last position it
        // accepted. With a horizontal bar, y = 416 still gets through and y = 417 does not.
        if (v > (horizontal ? 416 : 560)) return 0;
      }
      return base();
    default: (void)w; return base();
  }
}

}  // namespace

// ---- splitters ---------------------------------------------------------------------------------

CRect ClJ010SpltHorz::FixedBar() const {
  // The bar below row 0 is taken to start at that row's height and to be 7 pixels thick: a height
  // of 70 gives y from 70 to 76.
  int cur = 0, min = 0;
  GetRowInfo(0, cur, min);
  CRect c;
  GetClientRect(&c);
  return CRect(0, cur, c.right, cur + 7);
}

int ClJ010SpltHorz::HitTest(CPoint pt) const {
  // Reporting no hit on the first bar keeps the user from dragging it. Row 0 takes its height from
  // ClJ010ViewFunc::LayoutBars instead.
  if (GetRowCount() > 1 && FixedBar().PtInRect(pt)) return noHit;
  return CSplitterWnd::HitTest(pt);
}

LRESULT ClJ010SpltHorz::WindowProc(UINT m, WPARAM w, LPARAM l) {
  // Claims the background is already erased, which avoids a fill and flicker while the panes are
  // resized.
  if (m == WM_ERASEBKGND) return 1;
  return J010SplitterMessage(this, m_bDragging, m_pfnTrack, m_pTrackOwner, m, w, l, true,
                             [&] { return CSplitterWnd::WindowProc(m, w, l); });
}

LRESULT ClJ010SpltVirt::WindowProc(UINT m, WPARAM w, LPARAM l) {
  return J010SplitterMessage(this, m_bDragging, m_pfnTrack, m_pTrackOwner, m, w, l, false,
                             [&] { return CSplitterWnd::WindowProc(m, w, l); });
}

// ---- function pane -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(ClJ010ViewFunc, CFormView)

ClJ010ViewFunc::ClJ010ViewFunc() : CFormView(IDD_J010_FUNC) {}

ClJ010ViewFunc::~ClJ010ViewFunc() {
  delete m_pBar;
  delete m_pTitle;
}

// Returns 1 on success, 0 if the function bar cannot be created, or the negative code of the title
// bar. A caller must not take any nonzero value for success. The bars have to exist before
// LayoutBars, which measures the function bar to place the title below it.
int ClJ010ViewFunc::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  m_pBar = new ClFunctionBar;
  if (!m_pBar->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 768, 40), this, IDC_J010_FUNCBAR)) return 0;
  m_pBar->ApplyLook(*look);
  for (short i = 0; i < 12; ++i) m_pBar->SetCaption(i, kJ010Keys[i]);
  if (long r = CreateTitleBarEx(); r < 0) return static_cast<int>(r);
  LayoutBars();
  // The key windows are kept for KeyAt, which tests clicks against them, and for OpenFuncMenu,
  // which opens its menu below key 10.
  for (int i = 0; i < 12; ++i) m_ahKey[i] = m_pBar->KeyWindow(i);
  // These are the indexes with empty captions, that is F2, F3, F4, F9 and F10.
  for (int k : {1, 2, 3, 8, 9}) LockKey(k, 1);
  return 1;
}

// Returns 0 or a negative error code. The bar is created with an empty rectangle and gets its size
// from LayoutBars, which reads m_bTitleShown, so the flag must be set here first.
long ClJ010ViewFunc::CreateTitleBarEx() {
  if (m_pTitle) return 0;
  m_pTitle = new ClTitleBarEx;
  if (!m_pTitle->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, 1127)) return -10075;
  m_pTitle->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(13010)));
  // The pane's own window text serves as the first title.
  CString own;
  GetWindowText(own);
  SetTitleText(own.GetString());
  m_pTitle->SetProperty(4, m_pLook->titleFont);
  if (CWnd* p = GetParentFrame()) m_pTitle->SetProperty(14, p->m_hWnd);
  m_bTitleShown = ClKankyoMgr::Instance()->IsDispTitleBar();
  m_pTitle->ShowWindow(m_bTitleShown ? SW_SHOW : SW_HIDE);
  return 0;
}

// An unchanged title is ignored, which saves a redraw. Longer text is cut to the size of
// m_szTitle.
void ClJ010ViewFunc::SetTitleText(const char* text) {
  if (!m_pTitle || !text || std::strcmp(text, m_szTitle) == 0) return;
  std::snprintf(m_szTitle, sizeof m_szTitle, "%s", text);
  m_pTitle->SetText(m_szTitle);
  if (m_bTitleShown) m_pTitle->Invalidate();
}

// The key is the index from 0, not the F number. Indexes outside 0 to 11 are ignored, as are calls
// made before the bar exists.
void ClJ010ViewFunc::LockKey(int key, int locked) {
  if (m_pBar && key >= 0 && key < 12) m_pBar->SetKeyLock(static_cast<short>(key), locked ? 1 : 0);
}

int ClJ010ViewFunc::IsKeyLocked(int key) const { return m_pBar && m_pBar->Locked(key) ? 1 : 0; }

// Only key 10 has a menu with states. The caller must pass at least three flags, in the order of
// kJ010FuncMenu.
void ClJ010ViewFunc::SetMenuItemStates(int key, const int* flags) {
  if (key != 10 || !flags) return;
  for (int i = 0; i < 3; ++i) m_anMenu[i] = flags[i] != 0;
}

void ClJ010ViewFunc::OpenFuncMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < 3; ++i)
    menu.AppendMenu(MF_STRING | (m_anMenu[i] ? 0u : MF_GRAYED), kJ010FuncMenu[i].id, kJ010FuncMenu[i].text);
  // Screen coordinates. Without a window for key 10 the menu opens at the top left of the screen.
  RECT r{0, 0, 0, 0};
  if (m_ahKey[10]) ::GetWindowRect(m_ahKey[10], &r);
  // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, so OnCommand does not
  // see it. The result is 0 when the menu is dismissed, and then nothing is posted.
  const UINT cmd = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, r.left, r.bottom, this));
  if (cmd) m_pWnd->PostMessage(cmd);
}

// Takes screen coordinates. Unlike OpenFuncMenu, the choice arrives as WM_COMMAND with the key
// index as its id, and OnCommand passes it on. F1 and F12 are outside the loop.
void ClJ010ViewFunc::ShowKeyMenu(int x, int y) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int k = 1; k <= 10; ++k) {
    if (!*kJ010Keys[k]) continue;
    CString t(kJ010Keys[k]);
    t += kJ010KeySuffix[k];
    menu.AppendMenu(MF_STRING | (IsKeyLocked(k) ? MF_GRAYED : 0u), static_cast<UINT>(k), t.GetString());
  }
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, this);
}

BOOL ClJ010ViewFunc::OnCommand(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  // Turns the index from 0 into the key number from 1 that WM_J010_FUNCKEY carries. Choosing 検索
  // gives id 4 and posts 5, the same as pressing F5.
  if (id >= 1 && id <= 10) m_pWnd->PostMessage(WM_J010_FUNCKEY, id + 1, 0);
  return TRUE;
}

// Stacks the function bar and the title bar, then makes row 0 of the splitter just high enough for
// them. WM_SIZE can arrive before InitView has made the bar, hence the early return.
void ClJ010ViewFunc::LayoutBars() {
  if (!m_pBar || !m_pBar->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  const int barH = m_pLook && m_pLook->fbHeight > 0 ? static_cast<int>(m_pLook->fbHeight) : 40;
  CRect b;
  m_pBar->GetWindowRect(&b);
  ScreenToClient(&b);
  m_pBar->MoveWindow(b.left, b.top, std::max(1, c.Width() - b.left), barH);
  // From here bottom is the lower edge of the last bar placed. With a top of 0 and the default
  // sizes, the function bar ends at 40, the title runs from 44 to 70, and row 0 needs 70 plus
  // gapBelowBars.
  int bottom = b.top + barH;
  if (m_bTitleShown && m_pTitle && m_pTitle->GetSafeHwnd()) {
    const int top = bottom + 4;
    const int right = m_pBar->TitleRight(m_hWnd, c.Width() - 9);
    const int left = m_pLook ? static_cast<int>(m_pLook->leftMargin) : 0;
    const int h = (m_pLook && m_pLook->cellHeight > 0 ? static_cast<int>(m_pLook->cellHeight) : 12) + 14;
    m_pTitle->MoveWindow(left, top, std::max(1, right - left), h);
    bottom = top + h;
  }
  SetScaleToFitSize(c.Size());
  if (auto* s = dynamic_cast<CSplitterWnd*>(GetParent()); s && s->IsWindowEnabled()) {
    const int need = bottom + (m_pLook ? static_cast<int>(m_pLook->gapBelowBars) : 0);
    int cur = 0, min = 0;
    s->GetRowInfo(0, cur, min);
    // RecalcLayout resizes this pane, and the WM_SIZE leads back here. The comparison ends that
    // loop, because the second pass finds the height already right.
    if (cur != need) {
      s->SetRowInfo(0, need, need);
      if (s->GetPane(0, 0)) s->RecalcLayout();
    }
  }
}

// Takes a screen point and returns the key number from 1, or 0 when no key is there. Subtract 1
// before passing the result to IsKeyLocked or LockKey.
int ClJ010ViewFunc::KeyAt(POINT screen) const {
  for (int i = 0; i < 12; ++i) {
    RECT r;
    if (m_ahKey[i] && ::GetWindowRect(m_ahKey[i], &r) && ::PtInRect(&r, screen)) return i + 1;
  }
  return 0;
}

// Mouse messages for the key windows go to those windows, not to this view, so they are watched
// here before dispatch and then passed on unchanged.
BOOL ClJ010ViewFunc::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP) {
    POINT p;
    ::GetCursorPos(&p);
    const int k = KeyAt(p);
    if (msg->message == WM_LBUTTONDOWN) {
      m_nPressed = k;
      // Sent, not posted, so the window has finished handling it before the key itself receives
      // the press.
      m_pWnd->SendMessage(WM_J010_FUNCPRESS);
    } else if (k == 0 || k != m_nPressed || IsKeyLocked(k - 1)) {
      m_pWnd->PostMessage(WM_J010_RESTOREPANE);
    }
  }
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClJ010ViewFunc::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_OCXEVENT: {
      auto* e = reinterpret_cast<const OCX_EVENT*>(lParam);
      if (wParam != IDC_J010_FUNCBAR || !e) return 0;
      if (e->dispid == ClFunctionBar::kEventKeyDown) {
        const long vk = e->Long(0);
        // VK_F1 (0x70) to VK_F12 (0x7B) become 1 to 12. Other keys are dropped.
        if (vk >= 0x70 && vk <= 0x7B) m_pWnd->PostMessage(WM_J010_FUNCKEY, static_cast<WPARAM>(vk - 0x6F), 0);
      } else if (e->dispid == ClFunctionBar::kEventMenu) {
        // The event's first argument is itself the number of the message to post.
        m_pWnd->PostMessage(static_cast<UINT>(e->Long(0)));
      }
      return 0;
    }
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      // The base class handles the new size first. A minimized window has no useful client area to
      // lay out.
      if (wParam != SIZE_MINIMIZED) LayoutBars();
      return r;
    }
    case WM_ERASEBKGND: {
      CRect c;
      GetClientRect(&c);
      ::FillRect(reinterpret_cast<HDC>(wParam), &c, ::GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    // A click here still works but does not activate the window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return CFormView::WindowProc(message, wParam, lParam);
  }
}

// ---- header pane -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(ClJ010ViewHead, CFormView)

ClJ010ViewHead::ClJ010ViewHead() : CFormView(IDD_J010_HEAD) {}

// Frees the placeholder bitmap but not m_pPhoto, which SetPhoto merely stores.
ClJ010ViewHead::~ClJ010ViewHead() {
  if (m_hPlaceholder) ::DeleteObject(m_hPlaceholder);
}

// Returns 1, or 0 if either combo box is missing from the dialog.
int ClJ010ViewHead::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  auto* order = GetDlgItemAs<CComboBox>(IDC_J010_ORDER);
  auto* hist = GetDlgItemAs<CComboBox>(IDC_J010_HIST);
  if (!order || !hist) return 0;
  // The list index travels as the wParam of WM_J010_ORDERSEL, so the order of these strings must
  // agree with what the window expects.
  for (const char* t : {"部門順", "就業グループ順", "社員コード順", "アイウエオ順"}) order->AddString(t);
  order->SetCurSel(0);
  const long n = proc->GetHistSectionCount();
  // Sections are added by their index, so a list position equals the section index, provided the
  // combo box does not sort.
  for (long i = 0; i < n; ++i) hist->AddString(proc->GetHistSection(i).h.HistoryName);
  hist->SetCurSel(0);
  for (int id : {IDC_J010_CODE, IDC_J010_NAME, IDC_J010_POST, IDC_J010_DEPT, IDC_J010_GROUP}) SetDlgItemText(id, "");
  if (look->ctrlFont)
    for (int id : {IDC_J010_ORDER, IDC_J010_HIST, IDC_J010_UP, IDC_J010_DOWN, IDC_J010_ORDERLBL, IDC_J010_HISTLBL,
                   IDC_J010_CODE, IDC_J010_NAME, IDC_J010_POST, IDC_J010_DEPT, IDC_J010_GROUP})
      if (CWnd* c = GetDlgItem(id)) c->SetFont(look->ctrlFont);
  if (HINSTANCE m = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_J010_NOPHOTO), RT_BITMAP))
    m_hPlaceholder = ::LoadBitmap(m, MAKEINTRESOURCE(IDB_J010_NOPHOTO));
  for (int id : {22006, 22009, 22010, 22011})
    if (CWnd* c = GetDlgItem(id)) c->MoveWindow(0, 0, 0, 0);
  // Files dropped on the photo (the pane takes them; only the photo's
  // place passes them on).
  ::DragAcceptFiles(m_hWnd, TRUE);
  // LayoutCtrls reads m_pLook and can be called by WM_SIZE during creation, so it does nothing
  // until this flag is set.
  m_bReady = true;
  LayoutCtrls();
  EnableUpDown(0, 0);
  EnableUpDown(1, 0);
  return 1;
}

// Places the controls in a chain, most of them measured from the one before. The left part has
// fixed widths in cells, the move buttons hang on the right edge, and the employee fields share
// what lies between.
void ClJ010ViewHead::LayoutCtrls() {
  if (!m_bReady) return;
  const int cw = m_pLook->cellWidth > 0 ? static_cast<int>(m_pLook->cellWidth) : 6;
  const int ch = m_pLook->cellHeight > 0 ? static_cast<int>(m_pLook->cellHeight) : 12;
  // With a cell height of 12, c is 3 (top offset) and d is 11 (gap between the two rows).
  const int c = static_cast<int>(ch * 0.3), d = static_cast<int>(ch * 0.95);
  CRect cl;
  GetClientRect(&cl);
  const int W = cl.Width();
  // Returns the rectangle asked for, even if the control is missing or the size was raised to 0,
  // so the chain goes on.
  auto place = [&](int id, int l, int t, int r, int b) {
    if (CWnd* w = GetDlgItem(id)) w->MoveWindow(l, t, std::max(0, r - l), std::max(0, b - t));
    return CRect(l, t, r, b);
  };
  CRect l1 = place(IDC_J010_ORDERLBL, 5, c + 14, 5 + 11 * cw, c + 14 + ch);
  place(IDC_J010_HISTLBL, 5, l1.bottom + d, 5 + 11 * cw, l1.bottom + d + ch);
  CRect o = place(IDC_J010_ORDER, 5 + 11 * cw, c + 10, 5 + 29 * cw, c + 10 + ch + 200);
  // A combo box's height includes its drop-down list, hence the extra 200 above. The closed height
  // is put back for the next row: with a cell height of 12, bottom goes from 225 to 33, and the
  // section list starts at 44.
  o.bottom = c + 10 + ch + 8;
  place(IDC_J010_HIST, 5 + 11 * cw, o.bottom + d, 5 + 29 * cw, o.bottom + d + ch + 300);
  // The photo is 4 wide to 5 high: a cell height of 12 gives 48 by 60 pixels. The placeholder's
  // 100 by 125 has the same shape.
  const int h = ch * 10 / 3 + 20;
  CRect p = place(IDC_J010_PHOTO, o.right + 6, 0, o.right + 6 + h * 4 / 5, h);
  CRect code = place(IDC_J010_CODE, p.right + 6, c + 10, p.right + 6 + 7 * cw, c + 10 + ch + 6);
  CRect up = place(IDC_J010_UP, W - 4 - 12 * cw, c + 9, W - 4, c + 9 + ch + 8);
  CRect dn = place(IDC_J010_DOWN, up.left, up.bottom + d - 8, W - 4, up.bottom + d - 8 + ch + 8);
  // The 18 stands for three gaps of 6 pixels. The name takes three fifths of the remaining width
  // and the post field the rest.
  CRect nm = place(IDC_J010_NAME, code.right + 6, c + 10, code.right + 6 + (up.left - code.right - 18) * 3 / 5,
                   c + 10 + ch + 6);
  place(IDC_J010_POST, nm.right + 6, c + 10, up.left - 6, c + 10 + ch + 6);
  const int t2 = code.bottom + d - 6;
  CRect dp = place(IDC_J010_DEPT, p.right + 6, t2, p.right + 6 + (dn.left - p.right - 18) / 2, t2 + ch + 6);
  place(IDC_J010_GROUP, dp.right + 6, t2, dn.left - 6, t2 + ch + 6);
}

// The code comes from the list row, the other fields from the loaded employee record. If that
// record has no ShainID, they go blank while the code may still show.
void ClJ010ViewHead::DispShainHead() {
  UStJ010LIST row{};
  m_pProc->GetCurShainListData(&row);
  char t[64] = "";
  // Padded to six digits, so 123 shows as 000123. An id of 0 leaves the field empty.
  if (row.ShainID) std::snprintf(t, sizeof t, "%06d", row.ShainID);
  SetDlgItemText(IDC_J010_CODE, t);
  const StSHEDINFO& shed = m_pProc->GetShed();
  SetDlgItemText(IDC_J010_NAME, shed.ShainID ? shed.Name : "");
  SetDlgItemText(IDC_J010_POST, shed.ShainID ? m_pProc->m_stLatestIdou2.c.TextValue1 : "");
  SetDlgItemText(IDC_J010_DEPT, shed.ShainID ? m_pProc->m_stLatestIdou1.c.TextValue2 : "");
  StSGRPINFO g{};
  SetDlgItemText(IDC_J010_GROUP, shed.ShainID && m_pProc->FindWorkGroup(shed.WorkGroupID, &g) == 0 ? g.GroupName : "");
}

// Accepts an image, null for the placeholder, or the pointer value 1 for "loading". The image is
// not copied, so it must outlive its display. Both the control and the pane are invalidated,
// because the pane's WM_PAINT draws the photo.
void ClJ010ViewHead::SetPhoto(ClImage* image) {
  m_pPhoto = image;
  if (CWnd* p = GetDlgItem(IDC_J010_PHOTO)) p->Invalidate();
  Invalidate(FALSE);
}

void ClJ010ViewHead::PaintPhoto(HDC dc) {
  CWnd* p = GetDlgItem(IDC_J010_PHOTO);
  if (!p) return;
  CRect r;
  p->GetWindowRect(&r);
  ScreenToClient(&r);
  ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // This test must stay first: 1 is a marker, not an address, and calling IsValid on it would
  // crash.
  if (m_pPhoto == reinterpret_cast<ClImage*>(1)) {
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawText(dc, "読込中...", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (m_pPhoto && m_pPhoto->IsValid()) {
    m_pPhoto->Display(dc, r);
  } else if (m_hPlaceholder) {
    HDC mem = ::CreateCompatibleDC(dc);
    // The old bitmap is selected back below before the DC is deleted, so that the placeholder can
    // be reused and later freed.
    HGDIOBJ old = ::SelectObject(mem, m_hPlaceholder);
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchBlt(dc, r.left, r.top, r.Width(), r.Height(), mem, 0, 0, 100, 125, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
  }
}

// Gives -1 both for a missing combo box and for no selection.
int ClJ010ViewHead::GetOrderSel() const {
  auto* c = GetDlgItemAs<CComboBox>(IDC_J010_ORDER);
  return c ? c->GetCurSel() : -1;
}
int ClJ010ViewHead::GetHistSel() const {
  auto* c = GetDlgItemAs<CComboBox>(IDC_J010_HIST);
  return c ? c->GetCurSel() : -1;
}
// CB_SETCURSEL sends no notification, so setting the order from code, for example back to the
// previous one, posts no WM_J010_ORDERSEL.
void ClJ010ViewHead::SetOrderSel(int i) {
  if (auto* c = GetDlgItemAs<CComboBox>(IDC_J010_ORDER)) c->SetCurSel(i);
  m_nPrevOrder = i;
}
void ClJ010ViewHead::SetHistSel(int i) {
  if (auto* c = GetDlgItemAs<CComboBox>(IDC_J010_HIST)) c->SetCurSel(i);
  m_nPrevHist = i;
}
void ClJ010ViewHead::DropDownCombo(int which) {
  if (which != 0 && which != 1) return;
  auto* c = GetDlgItemAs<CComboBox>(which == 0 ? IDC_J010_ORDER : IDC_J010_HIST);
  if (!c) return;
  c->SetFocus();
  c->ShowDropDown(TRUE);
}
void ClJ010ViewHead::EnableUpDown(int which, int enable) {
  if (CWnd* b = GetDlgItem(which == 0 ? IDC_J010_UP : IDC_J010_DOWN)) b->EnableWindow(enable ? TRUE : FALSE);
}

BOOL ClJ010ViewHead::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Opening the list records the current choice, which the close below reports as the previous
  // one.
  if ((id == IDC_J010_ORDER || id == IDC_J010_HIST) && code == CBN_DROPDOWN) {
    if (id == IDC_J010_ORDER)
      m_nPrevOrder = GetOrderSel();
    else
      m_nPrevHist = GetHistSel();
    return TRUE;
  }
  if ((id == IDC_J010_ORDER || id == IDC_J010_HIST) && (code == CBN_CLOSEUP || code == CBN_SELENDOK)) {
    // Closing the list does the work. Acting on CBN_SELENDOK as well would post the change twice.
    if (code == CBN_SELENDOK) return TRUE;
    if (id == IDC_J010_ORDER) {
      const int prev = m_nPrevOrder;
      m_nPrevOrder = GetOrderSel();
      // Carries the new index and the old one: opening at 0 and picking 2 posts 2 and 0. It is
      // also posted when the list closes without a change, so the receiver has to compare the two.
      m_pWnd->PostMessage(WM_J010_ORDERSEL, static_cast<WPARAM>(GetOrderSel()), prev);
    } else {
      const int prev = m_nPrevHist;
      m_nPrevHist = GetHistSel();
      m_pWnd->PostMessage(WM_J010_HISTSEL, static_cast<WPARAM>(GetHistSel()), prev);
    }
    return TRUE;
  }
  if (id == IDC_J010_UP || id == IDC_J010_DOWN) {
    if (code == BN_CLICKED) m_pWnd->PostMessage(id == IDC_J010_UP ? WM_J010_ROWUP : WM_J010_ROWDOWN);
    return TRUE;
  }
  if (id == IDC_J010_PHOTO && code == STN_CLICKED) {
    m_pWnd->PostMessage(WM_J010_PHOTOCLICK);
    return TRUE;
  }
  return CFormView::OnCommand(wParam, lParam);
}

LRESULT ClJ010ViewHead::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      if (wParam != SIZE_MINIMIZED) LayoutCtrls();
      CRect c;
      GetClientRect(&c);
      // A zero total size keeps the form view from showing scroll bars.
      SetScrollSizes(MM_TEXT, CSize(0, 0));
      return r;
    }
    case WM_PAINT: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      // The base class has finished its painting by now, so the photo is drawn on top through a
      // separate DC, which is not limited to the update region.
      HDC dc = ::GetDC(m_hWnd);
      PaintPhoto(dc);
      ::ReleaseDC(m_hWnd, dc);
      return r;
    }
    case WM_ERASEBKGND: {
      CRect c;
      GetClientRect(&c);
      ::FillRect(reinterpret_cast<HDC>(wParam), &c, ::GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_LBUTTONDOWN: {
      CRect pr;
      // Catches photo clicks that reach the pane itself rather than arriving as STN_CLICKED in
      // OnCommand. Clicks elsewhere ask the window to restore the pane and then get the default
      // handling.
      if (CWnd* p = GetDlgItem(IDC_J010_PHOTO)) {
        p->GetWindowRect(&pr);
        ScreenToClient(&pr);
        if (pr.PtInRect(CPoint(static_cast<short>(lParam & 0xFFFF), static_cast<short>(lParam >> 16)))) {
          m_pWnd->PostMessage(WM_J010_PHOTOCLICK);
          return 0;
        }
      }
      m_pWnd->PostMessage(WM_J010_RESTOREPANE);
      break;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(wParam);
      POINT pt{};
      CRect pr;
      CWnd* p = GetDlgItem(IDC_J010_PHOTO);
      // DragQueryPoint fails when the drop was outside the client area, and the files are then
      // discarded.
      if (p && ::DragQueryPoint(drop, &pt)) {
        p->GetWindowRect(&pr);
        ScreenToClient(&pr);
        // Once the message is posted, the drop handle belongs to the window, which must call
        // DragFinish. In all other cases it is released below.
        if (pr.PtInRect(CPoint(pt.x, pt.y)) && m_pWnd->PostMessage(WM_DROPFILES, wParam, 0)) return 0;
      }
      ::DragFinish(drop);
      return 0;
    }
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}
