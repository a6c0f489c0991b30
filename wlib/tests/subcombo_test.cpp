// The combo, label and tab subclasses: the combo's keys, list rows and
// width, the wheel while closed, focus messages and the input-method mode;
// the label's frame and its reviewed snapshot with the typed edit and the
// combo beside it.
#include "dlg_fixture.h"
#include "grid_fixture.h"

#include <string>

#include <wlib/subcombo.h>
#include <wlib/subedit.h>
#include <wlib/utyctrl.h>

namespace {

using dlgtest::LogWnd;

class SubComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    wp::InitDrawing();
    ASSERT_TRUE(host.CreateTop(0, 0, 320, 200));
    other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 170, 50, 190), &host, 99);
  }
  void TearDown() override { host.DestroyWindow(); }
  // The subclass finds its window by id, so an id must not be in use by another child of host when
  // this is called. The height of 400 covers the field together with its opened list.
  void Make(ClSubComboBox& c, DWORD kind, int items, int width = 120, UINT id = 100) {
    HWND h = ::CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | kind, 10, 10, width,
                              400, host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    ASSERT_TRUE(h);
    ASSERT_TRUE(c.SubclassDlgItem(id, &host));
    c.SetFont(gridtest::GridFont());
    for (int i = 0; i < items; ++i) c.AddString(("item " + std::to_string(i)).c_str());
    c.SetCurSel(0);
  }
  // The opened list is a window of its own, not the combo's, so its size has to be read through
  // this handle.
  static HWND List(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info.hwndList;
  }
  // Opens the list and lets it paint, which fits its height.
  void Open(ClSubComboBox& c) {
    c.ShowDropDown(TRUE);
    ::RedrawWindow(List(c.m_hWnd), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    drv.Pump();
  }
  WmTestDriver drv;
  LogWnd host;
  CEdit other;
};

TEST_F(SubComboTest, KeysGoToTheParentWhileTheListIsClosed) {
  ClSubComboBox c;
  Make(c, CBS_DROPDOWNLIST, 5);
  c.SetFocus();
  drv.Key(VK_SPACE);
  EXPECT_TRUE(c.GetDroppedState());
  drv.Key(VK_SPACE);
  EXPECT_FALSE(c.GetDroppedState());
  struct Case {
    UINT vk;
    // Right and Left reach the parent as Down and Up, so a parent that handles only the vertical
    // arrows serves both pairs. F10 is not passed on.
    UINT sent;  // 0: not sent
  } cases[] = {{VK_RETURN, VK_RETURN}, {VK_UP, VK_UP},   {VK_DOWN, VK_DOWN}, {VK_RIGHT, VK_DOWN},
               {VK_LEFT, VK_UP},       {VK_F12, VK_F12}, {VK_ESCAPE, VK_ESCAPE}, {VK_F10, 0}};
  for (const auto& k : cases) {
    host.log.clear();
    drv.Key(k.vk);
    // Stops the test on a wrong count, so that back() below is read only when a message was
    // logged.
    ASSERT_EQ(host.Count(WM_ZAMWLIB_KEYDOWN), k.sent ? 1 : 0) << k.vk;
    if (k.sent) {
      EXPECT_EQ(host.log.back().wParam, k.sent) << k.vk;
    }
  }
  EXPECT_EQ(c.GetCurSel(), 0);  // the arrows never moved the selection
  // With the list open the list has the arrows and Enter.
  drv.Key(VK_SPACE);
  // Cleared after the list is open, so the count below covers just the two keys the list should
  // keep.
  host.log.clear();
  drv.Key(VK_DOWN);
  drv.Key(VK_RETURN);
  EXPECT_EQ(host.Count(WM_ZAMWLIB_KEYDOWN), 0);
  EXPECT_FALSE(c.GetDroppedState());
  EXPECT_EQ(c.GetCurSel(), 1);
}

TEST_F(SubComboTest, TheListShowsAtMostFifteenRowsAndItsLongestItemWhole) {
  // One count on either side of the limit: 40 items show 15 rows and 3 items show 3. The extra 2
  // pixels are the list's border.
  for (int items : {40, 3}) {
    ClSubComboBox c;
    Make(c, CBS_DROPDOWNLIST, items);
    Open(c);
    RECT r;
    ::GetWindowRect(List(c.m_hWnd), &r);
    int rows = items < 15 ? items : 15;
    EXPECT_EQ(r.bottom - r.top, rows * c.GetItemHeight(0) + 2) << items;
    c.ShowDropDown(FALSE);
    // The next round creates its combo with the same id, 100, so this one must be gone.
    c.DestroyWindow();
  }

  ClSubComboBox narrow;
  Make(narrow, CBS_DROPDOWNLIST, 3);
  // Taken before the list opens. The short items fit, so opening must not change the width.
  int before = narrow.GetDroppedWidth();
  Open(narrow);
  EXPECT_EQ(narrow.GetDroppedWidth(), before);
  narrow.ShowDropDown(FALSE);
  narrow.DestroyWindow();

  ClSubComboBox wide;
  // The combo is only 60 wide, too narrow for the long item added next, so the list has to grow.
  Make(wide, CBS_DROPDOWNLIST, 2, 60);
  wide.AddString("支給控除一覧表の長い項目名");
  Open(wide);
  CClientDC dc(&wide);
  // The text must be measured in the combo's own font, or the exact width below would not match.
  dc.SelectObject(gridtest::GridFont());
  int text = dc.GetTextExtent(CString("支給控除一覧表の長い項目名")).cx;
  RECT r;
  ::GetWindowRect(List(wide.m_hWnd), &r);
  EXPECT_EQ(wide.GetDroppedWidth(), text + GetSystemMetrics(SM_CXVSCROLL) + 4);
  EXPECT_GE(r.right - r.left, text);
  wide.ShowDropDown(FALSE);
}

TEST_F(SubComboTest, TheWheelOverAClosedComboGoesToTheParent) {
  ClSubComboBox c;
  Make(c, CBS_DROPDOWNLIST, 10);
  // From the fifth of ten items a step in either direction would show as a changed selection.
  c.SetCurSel(4);
  drv.Watch(host.m_hWnd);
  drv.Wheel(c.m_hWnd, -120);
  drv.Pump();
  EXPECT_EQ(c.GetCurSel(), 4);
  bool posted = false;
  for (const auto& r : drv.Log())
    if (r.hwnd == host.m_hWnd && r.message == WM_MOUSEWHEEL && r.posted) {
      posted = true;
      // The distance is signed but HIWORD is not: -120 comes back as 65416 until it is cast to
      // short.
      EXPECT_EQ(static_cast<short>(HIWORD(r.wParam)), -120);
    }
  EXPECT_TRUE(posted);
}

TEST_F(SubComboTest, FocusMessagesAndTheInputMethodMode) {
  ClSubComboBox c;
  Make(c, CBS_DROPDOWN, 3, 120, 107);
  c.SetAutoIME(1);
  EXPECT_EQ(c.GetAutoIME(), 1);
  host.log.clear();
  c.SetFocus();
  drv.Pump();
  ASSERT_EQ(host.Count(WM_ZAMWLIB_SETFOCUS), 1);
  // The low word is the control id and the high word the notification, as in WM_COMMAND: 107 and
  // CBN_SETFOCUS.
  EXPECT_EQ(host.log.back().wParam, MAKEWPARAM(107, CBN_SETFOCUS));
  EXPECT_EQ(host.log.back().lParam, reinterpret_cast<LPARAM>(c.m_hWnd));
  // Full width chosen, the input method itself closed.
  HIMC imc = ImmGetContext(c.m_hWnd);
  DWORD conv = 0, sent = 0;
  ImmGetConversionStatus(imc, &conv, &sent);
  EXPECT_TRUE(conv & IME_CMODE_FULLSHAPE);
  EXPECT_FALSE(ImmGetOpenStatus(imc));
  // A context obtained with ImmGetContext has to be released for the same window.
  ImmReleaseContext(c.m_hWnd, imc);
  other.SetFocus();
  drv.Pump();
  ASSERT_EQ(host.Count(WM_ZAMWLIB_KILLFOCUS), 1);
  // Reads the last logged message, so the focus loss must be the final thing host has received.
  EXPECT_EQ(host.log.back().wParam, MAKEWPARAM(107, CBN_KILLFOCUS));
}

// Makes a 16 x 16 icon filled with one colour. The caller gets the handle and owns it.
HICON SquareIcon(COLORREF colour) {
  HDC screen = ::GetDC(nullptr);
  // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would give
  // one without colour.
  HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
  HBITMAP mask = CreateCompatibleBitmap(screen, 16, 16);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT r{0, 0, 16, 16};
  HBRUSH b = CreateSolidBrush(colour);
  ::FillRect(mem, &r, b);
  // Selecting the mask also releases the colour bitmap from the DC. The mask is filled with black,
  // which makes the whole square opaque.
  SelectObject(mem, mask);
  ::FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Putting the old bitmap back frees the mask, as a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  ICONINFO info{TRUE, 0, 0, mask, bmp};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so the originals are deleted here.
  DeleteObject(bmp);
  DeleteObject(mask);
  return icon;
}

TEST_F(SubComboTest, LabelsPaintTheirFrameAndTheSnapshot) {
  LOGFONT lf{};
  gridtest::GridFont()->GetLogFont(&lf);
  ClSubStaticEx framed, plain, withIcon;
  struct Made {
    ClSubStaticEx* label;
    const char* text;
    CRect r;
    UINT id;
  } made[] = {{&framed, "二行の\nラベル", CRect(10, 10, 150, 47), 200},
              {&plain, "枠なし", CRect(160, 10, 300, 40), 201},
              {&withIcon, "アイコン付き", CRect(10, 55, 150, 85), 202}};
  for (auto& m : made) {
    ::CreateWindowEx(0, "STATIC", m.text, WS_CHILD | WS_VISIBLE, m.r.left, m.r.top, m.r.Width(), m.r.Height(),
                     host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m.id)), nullptr, nullptr);
    m.label->SetFont(&lf);  // kept over the control's own font
    ASSERT_TRUE(m.label->SubclassDlgItem(m.id, &host));
  }
  framed.SetFrameColor(0);
  framed.SetBackColor(0xFFFFFF);
  plain.SetTextColor(0x0000C0);
  withIcon.SetIcon(SquareIcon(0x00A000), 16, 16, ClSubStaticEx::ICONPOS_FIRSTLINE);
  withIcon.SetBackColor(0xE0F0FF);
  // SetText changes what is painted, not the window text.
  plain.SetText("赤い文字");
  EXPECT_EQ(WmTestDriver::Text(plain.m_hWnd), "枠なし");

  // Declared before the edit it is attached to, so it is destroyed after it.
  ClUtyCtrlColor colour;
  ClSubEdit edit;
  ::CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_RIGHT, 160, 55, 140, 22, host.m_hWnd,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(203)), nullptr, nullptr);
  ASSERT_TRUE(edit.SubclassDlgItem(203, &host));
  edit.SetFont(gridtest::GridFont());
  edit.AttachCtrlColor(&colour);
  edit.SetEditType(ClSubEdit::EDITTYPE_NUMERIC);
  edit.SetNumEditDecimalDigit(2, 1);
  edit.SetWindowText("-1234567.5");
  // The number is formatted when the focus leaves, hence the move in and out: -1234567.5 gains its
  // separators and a second decimal.
  edit.SetFocus();
  other.SetFocus();
  EXPECT_EQ(WmTestDriver::Text(edit.m_hWnd), "-1,234,567.50");

  ClSubComboBox combo;
  ::CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 95, 140, 200,
                   host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(204)), nullptr, nullptr);
  ASSERT_TRUE(combo.SubclassDlgItem(204, &host));
  combo.SetFont(gridtest::GridFont());
  combo.AddString("令和 6年 4月");
  combo.SetCurSel(0);
  drv.Pump();

  HDC dc = wp::RenderWindowToDC(host.m_hWnd);
  // Black frame around the framed label; none around the plain one.
  EXPECT_EQ(GetPixel(dc, 10, 10) & 0xFFFFFF, 0u);
  // The right and bottom edges are exclusive, so the last pixel of the label is 150 - 1, 47 - 1.
  EXPECT_EQ(GetPixel(dc, 149, 46) & 0xFFFFFF, 0u);
  // One pixel further in is already the white background, which shows that the frame is one pixel
  // thick.
  EXPECT_EQ(GetPixel(dc, 11, 11) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 160, 10) & 0xFFFFFF, GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
  // The icon sits 4 pixels in from the moved left edge, centred on the line.
  EXPECT_EQ(GetPixel(dc, 10 + 2 + 4 + 8, 55 + 15) & 0xFFFFFF, 0x00A000u);
  // The rendered DC is the test's to delete once the pixels are read.
  DeleteDC(dc);
  gridtest::ExpectSnapshot(host.m_hWnd, "subctrls");
}

}  // namespace

namespace {

// A tab control of two tabs, the second selected, answering the three
// messages the subclass asks; painted white.
LRESULT CALLBACK FakeTabProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TCM_GETCURSEL: return 1;
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      // Answers only for the second tab, and only when text is asked for with a buffer to hold it.
      if (wParam != 1 || !(item->mask & TCIF_TEXT) || !item->pszText) return FALSE;
      // The text goes into the caller's buffer, cut to cchTextMax with its terminating null.
      snprintf(item->pszText, static_cast<size_t>(item->cchTextMax), "%s", "賞与");
      return TRUE;
    }
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      *r = wParam == 1 ? RECT{60, 2, 120, 24} : RECT{2, 2, 60, 24};
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      ::FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      EndPaint(h, &ps);
      return 0;
    }
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

TEST_F(SubComboTest, TheSelectedTabIsPaintedInTheDisplayColour) {
  WNDCLASS wc{};
  // A window class stays registered for the whole process, and a second RegisterClass of the same
  // name fails, so a repeated run skips it.
  if (!GetClassInfo(nullptr, "WlibTestTab", &wc)) {
    wc.lpfnWndProc = FakeTabProc;
    wc.lpszClassName = "WlibTestTab";
    ASSERT_TRUE(RegisterClass(&wc));
  }
  ::CreateWindowEx(0, "WlibTestTab", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 60, host.m_hWnd,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
  ClSubTabCtrl tab;
  ASSERT_TRUE(tab.SubclassDlgItem(300, &host));
  tab.SetDispMode(1);
  tab.SetDispColor(0x0000C0);
  tab.RedrawWindow();
  drv.Pump();
  HDC dc = ::GetDC(tab.m_hWnd);
  // One pixel in from the corner of the selected tab, whose rectangle starts at 60, 2.
  EXPECT_EQ(GetPixel(dc, 61, 3) & 0xFFFFFF, 0x0000C0u);  // the selected tab
  EXPECT_EQ(GetPixel(dc, 10, 3) & 0xFFFFFF, 0xFFFFFFu);  // the other one untouched
  // Its text in the highlight text colour somewhere inside.
  bool text = false;
  // Where the letters fall depends on the font, so the tab's rectangle is searched until one
  // matching pixel turns up.
  for (int y = 2; y < 24 && !text; ++y)
    for (int x = 60; x < 120 && !text; ++x) text = (GetPixel(dc, x, y) & 0xFFFFFF) == (GetSysColor(COLOR_HIGHLIGHTTEXT) & 0xFFFFFF);
  EXPECT_TRUE(text);
  ::ReleaseDC(tab.m_hWnd, dc);
}

}  // namespace

namespace {

TEST_F(SubComboTest, TheRealTabControlGetsItsSelectedTabHighlighted) {
  CTabCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 250, 160), &host, 301));
  plain.SetFont(gridtest::GridFont());
  plain.InsertItem(0, "給与");
  plain.InsertItem(1, "賞与");
  plain.SetCurSel(1);
  // MFC allows one object per window. Detaching this one leaves the window alive for the subclass
  // to take over, and the object no longer destroys it.
  plain.UnsubclassWindow();
  ClSubTabCtrl tab;
  ASSERT_TRUE(tab.SubclassDlgItem(301, &host));
  tab.SetDispColor(0x0000C0);
  tab.RedrawWindow();
  drv.Pump();
  // Tab sizes follow the font and the text, so the positions are asked from the control. The local
  // other hides the fixture's edit of that name.
  CRect sel, other;
  ASSERT_TRUE(tab.GetItemRect(1, &sel));
  ASSERT_TRUE(tab.GetItemRect(0, &other));
  HDC dc = ::GetDC(tab.m_hWnd);
  EXPECT_EQ(GetPixel(dc, sel.left + 1, sel.top + 1) & 0xFFFFFF, 0x0000C0u);
  // The real control chooses its own colour for an unselected tab, so the test asks only that it
  // is not the display colour.
  EXPECT_NE(GetPixel(dc, other.left + 2, other.top + 2) & 0xFFFFFF, 0x0000C0u);
  ::ReleaseDC(tab.m_hWnd, dc);
}

}  // namespace
