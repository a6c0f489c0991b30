// Bitmap buttons (size check, image choice, stretching) and the striped
// column list (stripes, current row, cells, forwarded keys and clicks).
#include <wlib/ownerdraw.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <win/wndres.h>
#include <win/wndtest.h>

#include "dlg_fixture.h"
#include "grid_fixture.h"
#include "wm_testenv.h"

namespace {

// Checks the bitmap buttons and the striped column list by the pixels they leave and the messages
// they send. Images registers solid-coloured bitmap resources, so one pixel tells which image a
// button chose; SetUp does this before any test creates a button. Buttons are drawn either
// straight onto a Canvas through DrawItem or on the owner window, which is then saved as a picture
// and read back. Lists are read from such pictures as well, and their forwarded keys and clicks
// from the parent's log.
constexpr COLORREF kPressed = RGB(255, 0, 0), kNormal = RGB(0, 160, 0), kFocused = RGB(0, 0, 255),
                   kDisabled = RGB(128, 128, 128);

// A solid 24-bit bitmap resource.
WmOwnedResource Solid(const char* name, WORD id, int w, int h, COLORREF c) {
  WmOwnedResource r;
  // Type 2 is RT_BITMAP. The resource is found by its name if one is given, otherwise by its
  // number.
  r.typeOrd = 2;
  if (name) r.nameStr = name;
  else r.nameOrd = id;
  // A bitmap resource has no file header; its data begins with this structure and the pixels
  // follow directly.
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = w;
  bi.biHeight = h;
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  bi.biCompression = BI_RGB;
  // Bitmap rows are padded to a multiple of four bytes: 41 pixels take 123 bytes and become 124,
  // while 40 pixels take 120 and stay.
  const int stride = (w * 3 + 3) & ~3;
  r.data.resize(sizeof bi + static_cast<size_t>(stride) * h);
  std::memcpy(r.data.data(), &bi, sizeof bi);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels are stored blue, green, red. The row order does not matter, since the whole image
      // has one colour.
      unsigned char* p = r.data.data() + sizeof bi + y * stride + x * 3;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return r;
}

void Images() {
  // SetUp runs for each test, but the resources are registered only once per process.
  static bool done = false;
  if (done) return;
  done = true;
  // BTNWIDE is one pixel wider than the other named images, for the size check. The numbered ones
  // are 12 x 14, for stretching.
  std::vector<WmOwnedResource> v{Solid("BTNPRESS", 0, 40, 20, kPressed),   Solid("BTNNORMAL", 0, 40, 20, kNormal),
                                 Solid("BTNFOCUS", 0, 40, 20, kFocused),   Solid("BTNOFF", 0, 40, 20, kDisabled),
                                 Solid("BTNWIDE", 0, 41, 20, kDisabled),   Solid(nullptr, 501, 12, 14, kPressed),
                                 Solid(nullptr, 502, 12, 14, kNormal),     Solid(nullptr, 503, 12, 14, kFocused),
                                 Solid(nullptr, 504, 12, 14, kDisabled)};
  WmRegisterModuleCopy("ownerdraw_test", v);
}

// The colour an owner-drawn button leaves at a point of a canvas.
struct Canvas {
  explicit Canvas(int w = 60, int h = 30) {
    hdc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(hdc, w, h);
    SelectObject(hdc, bmp);
    RECT r{0, 0, w, h};
    // The white ground shows where nothing was drawn; no test image is white.
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The bitmap is still selected into the DC, and a selected bitmap cannot be deleted, so the DC
  // goes first.
  ~Canvas() {
    DeleteDC(hdc);
    DeleteObject(bmp);
  }
  HDC hdc;
  HBITMAP bmp;
};

class OwnerDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wp::InitDrawing();
    wp::InitControls();
    dlgtest::App();
    Images();
    ASSERT_TRUE(owner_.CreateTop(0, 0, 260, 160));
  }
  void TearDown() override { owner_.DestroyWindow(); }
  // Colour of the owner's snapshot at a point of its client area.
  COLORREF At(int x, int y) {
    const std::string out = wmtest::TempPath("wlib_ownerdraw_probe.png");
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(wp::SnapshotWindow(owner_.m_hWnd, out.c_str()));
    HBITMAP b = wp::LoadImageFile(out.c_str());
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, b);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    DeleteObject(b);
    return c;
  }

  dlgtest::LogWnd owner_;
  WmTestDriver drv_;
};

TEST_F(OwnerDrawTest, PlainButtonNeedsBitmapsOfItsSize) {
  // The fourth bitmap is 41 wide and the button 40, so Create must return 0 and leave no window
  // behind.
  COwnerBtn bad;
  EXPECT_EQ(bad.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &owner_, 10, "BTNPRESS", "BTNNORMAL", "BTNFOCUS",
                       "BTNWIDE"),
            0);
  EXPECT_EQ(bad.m_hWnd, nullptr);
  // One name that cannot be found is enough to refuse the button.
  COwnerBtn missing;
  EXPECT_EQ(missing.Create(WS_CHILD, CRect(0, 0, 40, 20), &owner_, 11, "BTNPRESS", "NOSUCH", "BTNOFF"), 0);
  EXPECT_EQ(missing.m_hWnd, nullptr);
  COwnerBtn good;
  // Success is -1 here and not 1, so a comparison with TRUE would fail. With three names the last
  // is the disabled image and there is none for the focus.
  EXPECT_EQ(good.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &owner_, 12, "BTNPRESS", "BTNNORMAL", "BTNOFF"), -1);
  EXPECT_NE(good.m_hWnd, nullptr);
  EXPECT_EQ(good.GetButtonStyle() & 0x0F, static_cast<UINT>(BS_OWNERDRAW));

  EXPECT_EQ(COwnerBtn::GetBitmapSize("BTNWIDE"), CSize(41, 20));
  // The cast picks the overload for numbered resources.
  EXPECT_EQ(COwnerBtn::GetBitmapSize(static_cast<short>(503)), CSize(12, 14));
  EXPECT_EQ(COwnerBtn::GetBitmapSize("NOSUCH"), CSize(0, 0));
  // Creation through the runtime class needs a default constructor, and the caller owns the object
  // it returns.
  CObject* made = RUNTIME_CLASS(COwnerBtn)->CreateObject();
  EXPECT_NE(dynamic_cast<COwnerBtn*>(made), nullptr);
  delete made;
}

TEST_F(OwnerDrawTest, ImageFollowsStateAndKind) {
  // One button has a focus image and the other has not; the second must show its normal image when
  // focused.
  COwnerBtn four, three;
  ASSERT_EQ(four.Create(WS_CHILD, CRect(0, 0, 40, 20), &owner_, 20, "BTNPRESS", "BTNNORMAL", "BTNFOCUS", "BTNOFF"), -1);
  ASSERT_EQ(three.Create(WS_CHILD, CRect(0, 0, 40, 20), &owner_, 21, "BTNPRESS", "BTNNORMAL", "BTNOFF"), -1);
  const COLORREF none = RGB(255, 255, 255);
  struct Case {
    UINT action, state;
    COLORREF fourColour, threeColour;
  } cases[] = {
      {ODA_DRAWENTIRE, 0, kNormal, kNormal},
      {ODA_SELECT, ODS_SELECTED, kPressed, kPressed},
      {ODA_DRAWENTIRE, ODS_DISABLED, kDisabled, kDisabled},
      {ODA_FOCUS, ODS_FOCUS, kFocused, kNormal},
      {ODA_FOCUS, 0, none, none},  // losing the focus draws nothing
  };
  for (const auto& k : cases) {
    for (int which = 0; which < 2; ++which) {
      // A fresh canvas for each drawing, so that a case which draws nothing is not hidden by the
      // image before it.
      Canvas c;
      // Filled in by hand and passed straight to DrawItem, so neither button has to be visible or
      // receive a message.
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_BUTTON;
      dis.itemAction = k.action;
      dis.itemState = k.state;
      dis.hDC = c.hdc;
      dis.rcItem = RECT{0, 0, 40, 20};
      (which ? three : four).DrawItem(&dis);
      EXPECT_EQ(GetPixel(c.hdc, 20, 10), which ? k.threeColour : k.fourColour)
          << "action " << k.action << " state " << k.state << (which ? " three" : " four");
      EXPECT_EQ(GetPixel(c.hdc, 45, 10), none);  // copied 1:1, not beyond
    }
  }
}

TEST_F(OwnerDrawTest, PullDownButtonStretchesItsBitmaps) {
  COwnerBtn pull, plain;
  // The button is 17 x 20 and its bitmaps 12 x 14. Create would refuse that difference, but the
  // pull-down form accepts it.
  ASSERT_EQ(pull.CreatePullDownButton(WS_CHILD | WS_VISIBLE, RECT{10, 10, 27, 30}, &owner_, 30, 501, 502, 503, 504), -1);
  ASSERT_EQ(plain.Create(WS_CHILD | WS_VISIBLE, CRect(40, 10, 80, 30), &owner_, 31, "BTNPRESS", "BTNNORMAL", "BTNFOCUS",
                         "BTNOFF"),
            -1);
  // The named images are 40 x 20, so here the width has to shrink to 17 while the height stays.
  COwnerBtn disabled;
  ASSERT_EQ(disabled.CreatePullDownButton(WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{90, 10, 107, 30}, &owner_, 32,
                                          "BTNPRESS", "BTNNORMAL", "BTNOFF"),
            -1);
  UpdateWindow(owner_.m_hWnd);
  EXPECT_EQ(At(10, 10), kNormal);
  // The last pixel inside the button, 27 - 1 and 30 - 1. An unstretched image would end at 21, 23
  // and leave this point uncovered.
  EXPECT_EQ(At(26, 29), kNormal);  // 12 x 14 over the full 17 x 20
  EXPECT_EQ(At(60, 20), kNormal);
  EXPECT_EQ(At(106, 29), kDisabled);
  gridtest::ExpectSnapshot(owner_.m_hWnd, "ownerbtn");
}

// Text ink, whatever the stripe under it.
bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }

// Keeps the points that come with the click messages. lParam is a pointer, so the point is copied
// while the message is being handled; afterwards the log has only the number. The base class still
// logs each message.
class ClickOwner : public dlgtest::LogWnd {
 public:
  std::vector<CPoint> points;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message == 2001 || message == 2002) && lParam) points.push_back(*reinterpret_cast<CPoint*>(lParam));
    return dlgtest::LogWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(OwnerDrawTest, EmptyListShowsStripesAndTheCurrentMark) {
  short widths[] = {6, 8};
  short aligns[] = {1, 2};
  // Runs once with the mark on the current row and once without it; the stripes must be the same
  // both times.
  for (short noMark : {0, 1}) {
    COwnerList list(gridtest::GridFont());
    ASSERT_EQ(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 120), &owner_, 40, 2, widths, aligns, 0, 0, 0, noMark),
              -1);
    list.SetFocus();
    list.Invalidate();
    UpdateWindow(owner_.m_hWnd);
    const int h = list.GetItemHeight(0);
    ASSERT_GT(h, 0);
    // The list is empty, yet row 0 carries the cyan mark unless noMark is set; then it is white
    // like row 2.
    EXPECT_EQ(At(100, h / 2), noMark ? RGB(255, 255, 255) : RGB(0, 255, 255)) << noMark;
    EXPECT_EQ(At(100, h + h / 2), RGB(192, 192, 192)) << noMark;
    EXPECT_EQ(At(100, 2 * h + h / 2), RGB(255, 255, 255)) << noMark;
    list.DestroyWindow();
  }
  // Items of variable height are not supported: Create returns 0 and makes no window.
  COwnerList variable(gridtest::GridFont());
  EXPECT_EQ(variable.Create(WS_CHILD | LBS_OWNERDRAWVARIABLE, CRect(0, 0, 100, 50), &owner_, 41, 2, widths, aligns, 0, 0,
                            0, 0),
            0);
  EXPECT_EQ(variable.m_hWnd, nullptr);
}

TEST_F(OwnerDrawTest, CellsPastTheColumnsAreIgnored) {
  short widths[] = {6, 8};
  short aligns[] = {1, 1};
  COwnerList list(gridtest::GridFont());
  // The last argument turns the mark off, so row 0 has an ordinary stripe under its text.
  ASSERT_EQ(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 120), &owner_, 42, 2, widths, aligns, 0, 0, 0, 1), -1);
  // Three cells for two columns: the third must not be drawn. The next strings have exactly two
  // cells and only one.
  list.AddString("AB\tCD\tEF");
  list.AddString("AB\tCD");
  list.AddString("AB");
  UpdateWindow(owner_.m_hWnd);
  const int h = list.GetItemHeight(0);
  const std::string out = wmtest::TempPath("wlib_ownerlist_cells.png");
  ASSERT_TRUE(wp::SnapshotWindow(owner_.m_hWnd, out.c_str()));
  HBITMAP b = wp::LoadImageFile(out.c_str());
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, b);
  CRect second;
  // Gives the second column's place in the first row; its left and right edges limit the ink count
  // below.
  list.GetRowLineRect(1, 0, &second);
  EXPECT_GT(second.left, 0);
  EXPECT_EQ(second.top, 0);
  EXPECT_EQ(second.bottom, h);
  // Rows 0 and 1 end their ink at the same place; row 2 has none in the
  // second column.
  std::vector<int> ink0(200), ink1(200), ink2(200);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 200; ++x) {
      // Each entry tells whether that x has ink anywhere in the height of the row, so a row of
      // text shrinks to a line of flags.
      ink0[x] |= Dark(GetPixel(dc, x, y));
      ink1[x] |= Dark(GetPixel(dc, x, y + h));
      ink2[x] |= Dark(GetPixel(dc, x, y + 2 * h));
    }
  DeleteDC(dc);
  DeleteObject(b);
  // Anti-aliasing differs with the stripe, so compare where the ink ends.
  auto last = [](const std::vector<int>& v) {
    int x = -1;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
      if (v[i]) x = i;
    return x;
  };
  // A drawn EF would end further right than the CD of row 1.
  EXPECT_NEAR(last(ink0), last(ink1), 1);
  int inkSecond0 = 0, inkSecond2 = 0;
  // Two pixels at each side are left out, so ink at the column's edges does not count.
  for (int x = second.left + 2; x < second.right - 2; ++x) {
    inkSecond0 += ink0[x];
    inkSecond2 += ink2[x];
  }
  EXPECT_GT(inkSecond0, 0);
  EXPECT_EQ(inkSecond2, 0);
}

TEST_F(OwnerDrawTest, KeysAndClicksGoToTheParent) {
  ClickOwner parent;
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  short widths[] = {10};
  short aligns[] = {1};
  COwnerList list(gridtest::GridFont());
  // The three numbers are the messages for a key, a right click and a left click, in that order;
  // ClickOwner watches the last two.
  ASSERT_EQ(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 43, 1, widths, aligns, 2000, 2001, 2002, 0),
            -1);
  list.AddString("one");
  list.AddString("two");
  list.SetFocus();
  drv_.Key(VK_DOWN);
  ASSERT_EQ(parent.Count(2000), 1);
  EXPECT_EQ(parent.log.back().wParam, static_cast<WPARAM>(VK_DOWN));
  drv_.RightClick(list.m_hWnd);
  ASSERT_EQ(parent.Count(2001), 1);
  drv_.Click(list.m_hWnd);
  ASSERT_EQ(parent.Count(2002), 1);
  ASSERT_EQ(parent.points.size(), 2u);
  // The list is 200 x 100 and the driver clicks in its middle.
  EXPECT_EQ(parent.points[0], CPoint(100, 50));  // the centre, in the list's client coordinates
  list.DestroyWindow();

  COwnerList quiet(gridtest::GridFont());
  // A message number of 0 turns that notice off, so the same clicks must leave the parent's log
  // empty.
  ASSERT_EQ(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 44, 1, widths, aligns, 0, 0, 0, 0), -1);
  quiet.AddString("one");
  // Drops the messages of the first list, so the check below sees only what this one sends.
  parent.log.clear();
  drv_.RightClick(quiet.m_hWnd);
  drv_.Click(quiet.m_hWnd);
  EXPECT_TRUE(parent.log.empty());
  quiet.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(OwnerDrawTest, ListSnapshot) {
  short widths[] = {4, 10, 8};
  // Each column has a different alignment value, so the one picture covers three of them.
  short aligns[] = {2, 1, 0};
  COwnerList list(gridtest::GridFont());
  ASSERT_EQ(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 250, 150), &owner_, 45, 3, widths, aligns, 0, 0,
                        0, 0),
            -1);
  list.AddString("1\t山田　太郎\t営業部");
  list.AddString("2\t鈴木　花子\t総務部");
  // Has no third cell, so the picture also shows a column left empty beside filled ones.
  list.AddString("3\t佐藤　一郎");
  list.SetFocus();
  // Moves the current row away from the first one, so the picture shows the mark on an odd stripe.
  list.SetCurSel(1);
  UpdateWindow(owner_.m_hWnd);
  gridtest::ExpectSnapshot(owner_.m_hWnd, "ownerlist");
}

}  // namespace
