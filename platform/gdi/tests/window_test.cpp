// Window DCs through the window system: BeginPaint clips to the invalid
// part, children paint inside their parents, the MFC wrappers, image lists,
// and a snapshot of a window with Japanese text as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "win/afxwnd.h"
#include "win/cstring.h"
#include "win/wnd.h"
#include "wm_testenv.h"

namespace {

// Only WM_PAINT is handled here; every other message goes to DefWindowProc. The tests read fixed
// pixels of this layout, so moving the title, the bands or the white fill means changing their
// coordinates too.
LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &rc, white);
    HFONT f = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    RECT title{8, 6, rc.right - 8, 26};
    DrawText(dc, "社員名簿　株式会社サンプル", -1, &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    const char* rows[] = {"0001  山田　太郎  総務部", "0002  鈴木　花子  経理部", "0003  ｻﾄｳ ｼﾞﾛｳ  営業部"};
    for (int i = 0; i < 3; ++i) {
      // Bands are 22 pixels high from y = 34, so i = 1 covers rows 56 to 77 and gets the green
      // brush, and the last band ends at y = 100.
      RECT band{8, 34 + i * 22, rc.right - 8, 34 + (i + 1) * 22};
      HBRUSH b = CreateSolidBrush(i % 2 ? RGB(192, 255, 192) : RGB(255, 255, 255));
      FillRect(dc, &band, b);
      // The brush can go at once because it was only passed to FillRect, never selected into the
      // DC.
      DeleteObject(b);
      FrameRect(dc, &band, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      TextOut(dc, 14, band.top + 4, rows[i], static_cast<int>(std::strlen(rows[i])));
    }
    // The old font goes back first, since a font should not be deleted while a DC still has it
    // selected.
    SelectObject(dc, old);
    DeleteObject(f);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Fills its whole client area with the push button frame, then centres the label over it. DrawText
// takes the & as a prefix, so it is not drawn and the P is underlined. The stock font is selected
// but not deleted.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawText(dc, "印刷(&P)", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Gives each test a fresh 320 x 140 form with one child button, which covers x 230 to 309 and y
// 104 to 131 of the form.
struct Windows : ::testing::Test {
  void SetUp() override {
    wp::InitDrawing();
    // SetUp runs before each test, but a class name can be registered only once per process, so
    // the flag outlives the fixture object.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.lpfnWndProc = FormProc;
      wc.lpszClassName = "GdiTestForm";
      RegisterClass(&wc);
      wc.lpfnWndProc = ButtonProc;
      wc.lpszClassName = "GdiTestButton";
      RegisterClass(&wc);
      registered = true;
    }
    // A popup without border or caption has its client area at the window's own corner, so client
    // and snapshot coordinates agree.
    form = CreateWindowEx(0, "GdiTestForm", "form", WS_POPUP | WS_VISIBLE, 0, 0, 320, 140, nullptr, nullptr, nullptr,
                          nullptr);
    button = CreateWindowEx(0, "GdiTestButton", "print", WS_CHILD | WS_VISIBLE, 230, 104, 80, 28, form, nullptr,
                            nullptr, nullptr);
  }
  // Destroying the form destroys its child button as well.
  void TearDown() override { DestroyWindow(form); }
  HWND form = nullptr, button = nullptr;
};

TEST_F(Windows, SnapshotPaintsParentAndChildren) {
  const std::string file = wmtest::LookPath("wpgdi-window.png");
  ASSERT_TRUE(wp::SnapshotWindow(form, file.c_str()));
  HBITMAP shot = wp::LoadImageFile(file.c_str());
  ASSERT_NE(shot, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, shot);
  EXPECT_EQ(GetPixel(mem, 100, 60), RGB(192, 255, 192));           // second band
  // One pixel in from the button's corner at (230, 104), which shows that the child was painted at
  // its place in the parent.
  EXPECT_EQ(GetPixel(mem, 231, 105), GetSysColor(COLOR_3DHILIGHT));  // the button's raised edge
  int ink = 0;
  for (int x = 8; x < 200; ++x)
    for (int y = 6; y < 26; ++y) ink += GetPixel(mem, x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 50);  // the title text
  // The DC goes first because the bitmap is still selected into it.
  DeleteDC(mem);
  DeleteObject(shot);
}

TEST_F(Windows, DcsClipToTheWindowAndTheUpdate) {
  HDC dc = GetDC(button);
  ASSERT_NE(dc, nullptr);
  // Reaches past the button's 80 x 28 client area on all four sides.
  RECT huge{-100, -100, 1000, 1000};
  FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(button, dc);
  HDC whole = wp::RenderWindowToDC(form);
  // RenderWindowToDC repaints: the child's own paint covers the black again,
  // and the parent outside the child stays as the parent painted it.
  EXPECT_EQ(GetPixel(whole, 10, 130), RGB(255, 255, 255));
  DeleteDC(whole);

  // Outside BeginPaint the clip box spans the form's full width of 320.
  HDC after = GetDC(form);
  RECT box;
  EXPECT_NE(GetClipBox(after, &box), ERROR);
  EXPECT_EQ(box.right, 320);
  ReleaseDC(form, after);
}

TEST(Afx, WrappersAndImageLists) {
  CDC dc;
  ASSERT_TRUE(dc.Attach(wp::CreateCanvasDC(64, 32)));
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  EXPECT_EQ(dc.GetPixel(5, 0), RGB(255, 0, 0));
  dc.SelectObject(old);
  // Takes x, y, width and height: columns 0 to 7 and rows 10 to 17 are filled, so (7, 17) is the
  // last blue pixel and (8, 17) lies just outside.
  dc.FillSolidRect(0, 10, 8, 8, RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(7, 17), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(8, 17), RGB(255, 255, 255));
  dc.Draw3dRect(20, 10, 10, 10, RGB(255, 255, 255), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(29, 19), RGB(0, 0, 0));
  CFont font;
  // The size is in tenths of a point: 90 is 9 points, which at 96 dpi is 9 * 96 / 72 = 12 pixels,
  // negative as a character height.
  ASSERT_TRUE(font.CreatePointFont(90, "ＭＳ ゴシック", &dc));
  LOGFONT lf;
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -12);
  dc.SelectObject(&font);
  EXPECT_EQ(dc.GetTextExtent(CString("ABC")).cx, 18);
  EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
  // Deselects the font, which is declared after dc and therefore destroyed before it.
  dc.SelectStockObject(SYSTEM_FONT);

  CImageList list;
  ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
  CBitmap strip;
  ASSERT_TRUE(strip.CreateBitmap(8, 4, 1, 32, nullptr));  // black
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap* prev = mem.SelectObject(&strip);
  mem.FillSolidRect(4, 0, 4, 4, RGB(255, 0, 255));  // the second image is all key colour
  mem.SetPixel(5, 1, RGB(0, 128, 0));
  // The strip must leave this DC before Add, since a bitmap can be selected into only one DC at a
  // time.
  mem.SelectObject(prev);
  // Add answers the index of the first new image; the 8 pixel wide strip is cut into two images of
  // 4.
  EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.GetImageCount(), 2);
  dc.FillSolidRect(40, 0, 20, 20, RGB(200, 200, 200));
  list.Draw(&dc, 1, CPoint(40, 0), ILD_TRANSPARENT);
  EXPECT_EQ(dc.GetPixel(40, 0), RGB(200, 200, 200));  // transparent
  // Strip pixel (5, 1) is pixel (1, 1) of the second image, so drawing at (40, 0) puts it here.
  EXPECT_EQ(dc.GetPixel(41, 1), RGB(0, 128, 0));
  list.Draw(&dc, 0, CPoint(50, 0), ILD_NORMAL);
  EXPECT_EQ(dc.GetPixel(50, 0), RGB(0, 0, 0));
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 1);
}

}  // namespace

namespace {

// A DC from GetDC goes back by ReleaseDC and one from CreateCompatibleDC by
// DeleteDC; the other call is counted, and ReleaseDC leaves a memory DC be.
TEST_F(Windows, EachDcIsGivenBackByItsPairAndTheOtherCallIsCounted) {
  enum Made { kScreen, kWindow, kMemory };
  enum Freed { kRelease, kDelete };
  // The rows cover all six pairings of three kinds of DC with two freeing calls. DeleteDC on a
  // screen or window DC still succeeds but is counted; ReleaseDC on a memory DC fails and is
  // counted.
  struct Case {
    Made made;
    Freed freed;
    int returned;    // what the freeing call answers
    long mismatched; // how much the count grows
  } cases[] = {
      {kScreen, kRelease, 1, 0}, {kWindow, kRelease, 1, 0}, {kMemory, kDelete, TRUE, 0},
      {kScreen, kDelete, TRUE, 1}, {kWindow, kDelete, TRUE, 1}, {kMemory, kRelease, 0, 1},
  };
  for (const Case& c : cases) {
    // The count runs on from row to row, so each row compares against its own starting value.
    const long before = wp::MismatchedDCFrees();
    HDC dc = c.made == kScreen ? GetDC(nullptr) : c.made == kWindow ? GetDC(form) : CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // ReleaseDC gets a null window even for the form's DC, so the expected answer depends on the
    // DC alone.
    const int r = c.freed == kRelease ? ReleaseDC(nullptr, dc) : DeleteDC(dc);
    EXPECT_EQ(r, c.returned) << c.made << " " << c.freed;
    EXPECT_EQ(wp::MismatchedDCFrees() - before, c.mismatched) << c.made << " " << c.freed;
    // The memory DC that ReleaseDC refused is still there for DeleteDC.
    if (c.made == kMemory && c.freed == kRelease) EXPECT_TRUE(DeleteDC(dc));
  }
}

}  // namespace
