// The code-created button and combos: the click message, the key table and
// Enter/Esc of CRetCombo with and without a close-up target, selection and
// focus messages, typing and the wheel; CRetComboEx's marks, item colours,
// list placement and a reviewed snapshot of its open list.
#include "dlg_fixture.h"
#include "grid_fixture.h"

#include <cstdio>
#include <sys/stat.h>
#include <string>

#include <wlib/retcombo.h>
#include "wm_testenv.h"

namespace {

using dlgtest::LogWnd;

// Drives a code-created button and combos with simulated keys, clicks and wheel turns, and checks
// the messages they send to their owners. Two logging windows stand in for those owners: host is
// the parent, and second is passed at creation as a further receiver. Make builds a combo with
// three items, a key table and one message number per event, so a test can tell the events apart
// by number. Tests clear the logs just before the step they measure, because a count takes in what
// was logged earlier. The last test builds bitmap resources at run time for the marks of
// CRetComboEx.
class RetComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    wp::InitDrawing();
    ASSERT_TRUE(host.CreateTop(0, 0, 320, 200));
    ASSERT_TRUE(second.CreateTop(400, 0, 50, 50));
  }
  void TearDown() override {
    host.DestroyWindow();
    second.DestroyWindow();
  }
  // The tests tie the numbers to events: 1224 a key, 1225 focus gained, 1226 a choice from the
  // list, 1227 focus lost. The items start with different letters, so typing "c" can only mean
  // index 2, and the selection starts at 0 so that a move shows.
  void Make(CRetCombo& c, short* keys, short count, short noTyping = 0) {
    ASSERT_TRUE(c.Create(0x50210003, CRect(10, 10, 129, 209), &host, 100, 1224, keys, count, &second, 1225, 0, 1227,
                         1226, noTyping));
    c.SetFont(gridtest::GridFont());
    for (const char* s : {"apple", "banana", "cherry"}) c.AddString(s);
    c.SetCurSel(0);
  }
  WmTestDriver drv;
  LogWnd host, second;
};

TEST_F(RetComboTest, ButtonReportsItsClickWithItsId) {
  ClButtonSub b;
  ASSERT_TRUE(b.Create("確認", 0x50010003, CRect(10, 10, 89, 29), &host, 321, 1230));
  CRect r;
  b.GetWindowRect(&r);
  // The rectangle given to Create has inclusive edges: 10 to 89 is 89 - 10 + 1 = 80 pixels, and 10
  // to 29 is 20.
  EXPECT_EQ(r.Width(), 80);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_EQ(WmTestDriver::Text(b.m_hWnd), "確認");
  drv.Click(b.m_hWnd);
  // An ASSERT, not an EXPECT, since back() on an empty log is undefined.
  ASSERT_EQ(host.Count(1230), 1);
  EXPECT_EQ(host.log.back().wParam, 321u);
  EXPECT_EQ(host.log.back().lParam, 0);
}

TEST_F(RetComboTest, KeysOfTheTableAndEnterAndEscReachTheOwners) {
  short keys[] = {VK_F12, VK_RETURN};
  CRetCombo c;
  Make(c, keys, 2);
  c.SetFocus();
  drv.Pump();
  EXPECT_EQ(host.Count(1225), 1);
  EXPECT_EQ(second.Count(1225), 1);
  // F12 is in the table and arrives as its own key code, 0x7B. F5 is not in it and sends nothing.
  // Enter reports 0 and Esc 1, and Esc does so without being in the table.
  struct Case {
    UINT vk;
    int sent;
    LPARAM lParam;
  } cases[] = {{VK_F12, 1, 0x7B}, {VK_F5, 0, 0}, {VK_RETURN, 1, 0}, {VK_ESCAPE, 1, 1}};
  for (const auto& k : cases) {
    host.log.clear();
    second.log.clear();
    drv.Key(k.vk);
    ASSERT_EQ(host.Count(1224), k.sent) << k.vk;
    ASSERT_EQ(second.Count(1224), k.sent) << k.vk;
    if (k.sent) {
      EXPECT_EQ(host.log.back().wParam, 100u);
      EXPECT_EQ(host.log.back().lParam, k.lParam) << k.vk;
    }
  }
  // Space opens the list; the arrows then move in it and Enter closes it
  // with the choice reported.
  host.log.clear();
  drv.Key(VK_SPACE);
  EXPECT_TRUE(c.GetDroppedState());
  drv.Key(VK_DOWN);
  drv.Key(VK_RETURN);
  EXPECT_FALSE(c.GetDroppedState());
  // None of the keys before this moved the selection from 0, so one Down gives 1.
  EXPECT_EQ(c.GetCurSel(), 1);
  EXPECT_EQ(host.Count(1226), 1);

  // With a close-up target Enter and Esc go there instead.
  LogWnd target;
  ASSERT_TRUE(target.CreateTop(500, 0, 50, 50));
  c.CloseUp(&target, 1229);
  c.SetFocus();
  host.log.clear();
  drv.Key(VK_RETURN);
  drv.Key(VK_ESCAPE);
  EXPECT_EQ(target.Count(1229), 2);
  // Enter is still in the key table, so a zero here shows that the target replaces the owners and
  // is not merely added to them.
  EXPECT_EQ(host.Count(1224), 0);
  target.DestroyWindow();
}

TEST_F(RetComboTest, TypingTheWheelAndTheFocusLoss) {
  CRetCombo typed, fixed;
  Make(typed, nullptr, 0);
  typed.SetFocus();
  drv.Type("c");
  EXPECT_EQ(typed.GetCurSel(), 2);
  // The second combo takes the same id and rectangle, so the first has to go before it is made.
  typed.DestroyWindow();

  Make(fixed, nullptr, 0, 1);
  fixed.SetFocus();
  drv.Type("c");
  EXPECT_EQ(fixed.GetCurSel(), 0);
  // Watching starts before the wheel turns, so that the message passed on to the parent is in the
  // driver's log.
  drv.Watch(host.m_hWnd);
  drv.Wheel(fixed.m_hWnd, -120);
  drv.Pump();
  EXPECT_EQ(fixed.GetCurSel(), 0);
  bool posted = false;
  for (const auto& r : drv.Log()) posted |= r.hwnd == host.m_hWnd && r.message == WM_MOUSEWHEEL && r.posted;
  EXPECT_TRUE(posted);
  host.log.clear();
  second.log.clear();
  host.SetFocus();
  EXPECT_EQ(host.Count(1227), 1);
  EXPECT_EQ(second.Count(1227), 1);
}

// A solid 8 x 8 bitmap file.
std::string WriteBmp(const std::string& dir, const char* name, COLORREF c) {
  std::string path = dir + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  unsigned char h[54] = {'B', 'M'};
  // Stores the low n bytes of v, lowest first, as the bitmap header needs: 54 + 192 = 246 becomes
  // F6 00 00 00.
  auto put = [&](int at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put(2, 54 + 8 * 8 * 3, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 8, 4);
  put(22, 8, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, 8 * 8 * 3, 4);
  fwrite(h, 1, sizeof h, f);
  // A row is 8 * 3 = 24 bytes, already a multiple of four, so no padding is written. A width such
  // as 7 would need it.
  for (int i = 0; i < 64; ++i) {
    // The file holds blue, green, red, while a COLORREF has red in its low byte: 0x0000FF is
    // written as 00 00 FF.
    unsigned char px[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
    fwrite(px, 1, 3, f);
  }
  fclose(f);
  return path;
}

// Builds and registers the mark bitmaps on the first call and returns the same handle afterwards.
HINSTANCE MarkModule() {
  static HINSTANCE m = nullptr;
  if (m) return m;
  std::string dir = wmtest::TempPath("wlib_marks");
  // The result is ignored because the directory may be there from an earlier run; the files in it
  // are simply rewritten.
  mkdir(dir.c_str(), 0755);
  WriteBmp(dir, "red.bmp", 0x0000FF);
  WriteBmp(dir, "green.bmp", 0x00C000);
  WriteBmp(dir, "blue.bmp", 0xFF0000);
  std::string rc;
  const char* files[3] = {"red.bmp", "green.bmp", "blue.bmp"};
  // The remainder picks the colour: 3131 % 3 = 2 is blue, 3132 gives 0, red, and 3133 gives 1,
  // green.
  for (int id = 3131; id <= 3139; ++id) rc += std::to_string(id) + " BITMAP \"" + files[id % 3] + "\"\n";
  WmRcResult r;
  WmRcOptions o;
  o.baseDir = dir;
  EXPECT_TRUE(WmCompileRc(rc, o, r)) << r.error;
  m = WmRegisterModuleCopy("WLIBMARKS", r.resources);
  return m;
}

TEST_F(RetComboTest, ExItemsCarryMarksColoursAndTwoColumns) {
  CRetComboEx bare;
  ASSERT_TRUE(bare.Create(0x50210013 | CBS_HASSTRINGS, CRect(10, 10, 129, 209), &host, 101, 1224, nullptr, 0, nullptr,
                          0, 0, 0, 1226, 1));
  // This has to run before MarkModule, since the bitmaps stay registered once it has been called.
  EXPECT_FALSE(bare.Init(12, gridtest::GridFont()));  // no marks in any module
  bare.DestroyWindow();

  HINSTANCE marks = MarkModule();
  ASSERT_TRUE(marks);
  CRetComboEx c;
  ASSERT_TRUE(c.Create(0x50210013 | CBS_HASSTRINGS, CRect(10, 10, 129, 209), &host, 102, 1224, nullptr, 0, nullptr, 0,
                       0, 0, 1226, 1));
  c.SetFont(gridtest::GridFont());
  ASSERT_TRUE(c.Init(12, gridtest::GridFont()));
  c.DispFormat(3, 12, 24);
  c.AddString("0001\t総務部\t1\t0\t0\t");
  c.AddString("0002\t営業部\t2\t1\t255\t");
  c.AddString("0003\t製造部\t0\t1\t32768\t");
  c.AddString("0004\t\t9\t");  // a mark with no bitmap draws none
  c.SetCurSel(1);
  // The 12 given to Init is the height of a list row; the closed field is 6 pixels higher.
  EXPECT_EQ(c.GetItemHeight(-1), 18);
  EXPECT_EQ(c.GetItemHeight(0), 12);
  c.SetFocus();
  c.ShowDropDown(TRUE);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  c.GetComboBoxInfo(&info);
  ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  drv.Pump();

  // Five rows at the least, below the combo, 24 average widths wide.
  CRect combo, list;
  c.GetWindowRect(&combo);
  ::GetWindowRect(info.hwndList, &list);
  TEXTMETRIC tm{};
  {
    CClientDC dc(&c);
    // Without the font selected the metrics would be those of the DC's default font, and the
    // expected width would be wrong.
    dc.SelectObject(gridtest::GridFont());
    dc.GetTextMetrics(&tm);
  }
  EXPECT_EQ(list.top, combo.bottom);
  // Four items still get five rows: 5 * 12 = 60, plus a border pixel above and below.
  EXPECT_EQ(list.Height(), 5 * 12 + 2);
  EXPECT_EQ(list.Width(), 24 * tm.tmAveCharWidth);

  HDC dc = wp::RenderWindowToDC(info.hwndList);
  int top = 1;  // below the list's border
  // Mark 1 is the first bitmap of height 12 (id 3132, red), at 4, 2 in
  // its row.
  EXPECT_EQ(GetPixel(dc, 1 + 4 + 3, top + 2 + 3) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 1 + 2, top + 2 + 3) & 0xFFFFFF, 0xFFFFFFu);
  // The selected second row is on the highlight colour.
  EXPECT_EQ(GetPixel(dc, 1 + 2, top + 12 + 6) & 0xFFFFFF, GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
  DeleteDC(dc);
  gridtest::ExpectSnapshot(info.hwndList, "retcomboex");
  c.ShowDropDown(FALSE);
  c.Term();
}

}  // namespace
