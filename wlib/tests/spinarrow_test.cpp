// The spins' arrows over the up-down control: the dialog form made with
// MakeSpinEdit and the self-contained CSpin, stepping dates across month
// and year ends and stopping at the limits, numbers within their range, an
// empty date starting from today, and Left/Right in a CSpin's edit.
#include "dlg_fixture.h"

#include <wlib/convymd.h>
#include <wlib/spin.h>

namespace {

using dlgtest::LogWnd;

class SpinArrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    ASSERT_TRUE(host.CreateTop(0, 0, 300, 200));
    other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 170, 50, 190), &host, 99);
  }
  void TearDown() override { host.DestroyWindow(); }
  // Clicks the right (up) or left (down) half of an up-down control.
  // The mouse on the arrows; `direct` sends the button messages to the
  // control itself (a click does not reach an up-down inside a static).
  void Arrow(CSpinButtonCtrl* ud, bool up, bool direct = false) {
    CRect r;
    ud->GetWindowRect(&r);
    POINT p{up ? r.right - 3 : r.left + 3, (r.top + r.bottom) / 2};
    if (direct) {
      ud->ScreenToClient(&p);
      ud->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      ud->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    } else {
      drv.Click(p);
    }
    drv.Pump();
  }
  void MakeSub(CSpinSub& s, short kind) {
    HWND h = ::CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 140, 22,
                              host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(24001)), nullptr, nullptr);
    ASSERT_TRUE(h);
    ASSERT_TRUE(s.Init(nullptr, h, 0));
    ASSERT_EQ(s.MakeSpinEdit(24501, kind), 1);
    ASSERT_TRUE(s.GetUpDown() && s.GetUpDown()->GetSafeHwnd());
  }
  WmTestDriver drv;
  LogWnd host;
  CEdit other;
};

TEST_F(SpinArrowTest, DialogSpinStepsDatesAcrossMonthAndYearEnds) {
  CSpinSub s;
  MakeSub(s, 1);
  // The up-down takes the rightmost 30 pixels inside the edit.
  CRect client, ud;
  s.GetClientRect(&client);
  s.GetUpDown()->GetWindowRect(&ud);
  s.ScreenToClient(&ud);
  EXPECT_EQ(ud.right, client.right);
  EXPECT_EQ(ud.Width(), 30);

  struct Case {
    LONG from, min, max;
    bool up;
    LONG to;
  } cases[] = {
      {20240228, 20000101, 20991231, true, 20240229},  {20240229, 20000101, 20991231, true, 20240301},
      {20240301, 20000101, 20991231, false, 20240229}, {20230228, 20000101, 20991231, true, 20230301},
      {20231231, 20000101, 20991231, true, 20240101},  {20240101, 20000101, 20991231, false, 20231231},
      {20240131, 20000101, 20991231, true, 20240201},  {20240201, 20000101, 20991231, false, 20240131},
      {20240331, 20000101, 20240331, true, 20240331},  {20240101, 20240101, 20991231, false, 20240101},
  };
  for (const auto& c : cases) {
    LONG d = c.from;
    s.SetText(&d, c.min, c.max);
    Arrow(s.GetUpDown(), c.up);
    EXPECT_EQ(d, c.to) << c.from << (c.up ? " up" : " down");
    char shown[64] = {};
    CConvYmd().ConvSpDate(shown, c.to, 0, 1);
    EXPECT_EQ(WmTestDriver::Text(s.m_hWnd), shown) << c.from;
  }

  // An empty date starts from today.
  LONG d = 20240105;
  s.SetText(&d, 20000101, 20991231);
  s.SetWindowText("");
  Arrow(s.GetUpDown(), true);
  LONG today = 0;
  CConvYmd().GetNowDate(&today);
  EXPECT_EQ(d, today);
}

TEST_F(SpinArrowTest, DialogSpinStepsNumbersWithinTheRange) {
  CSpinSub s;
  MakeSub(s, 0);
  short v = 1199;
  s.SetText(&v, 1, 1200);
  Arrow(s.GetUpDown(), true);
  EXPECT_EQ(v, 1200);
  EXPECT_EQ(WmTestDriver::Text(s.m_hWnd), "1,200");
  Arrow(s.GetUpDown(), true);
  EXPECT_EQ(v, 1200);
  Arrow(s.GetUpDown(), false);
  EXPECT_EQ(v, 1199);
  EXPECT_EQ(WmTestDriver::Text(s.m_hWnd), "1,199");
  // Typed text is taken when the focus leaves, and is where the arrows go on from.
  s.SetFocus();
  s.SetWindowText("7");
  other.SetFocus();
  EXPECT_EQ(v, 7);
  Arrow(s.GetUpDown(), true);
  EXPECT_EQ(v, 8);
}

TEST_F(SpinArrowTest, CodeSpinStepsByArrowsAndByLeftAndRight) {
  CSpin spin;
  ASSERT_EQ(spin.Init(&host, CRect(10, 50, 170, 72), 600, nullptr, 0, 1425, nullptr, 0, 0, 1, 0, 1, 1426), 1);
  ASSERT_TRUE(spin.GetUpDown() && spin.GetEdit());
  EXPECT_EQ(spin.GetEdit()->GetDlgCtrlID(), 601);
  EXPECT_EQ(spin.GetUpDown()->GetDlgCtrlID(), 602);
  LONG d = 20241230;
  spin.SetText(&d, 20000101, 20991231);
  host.log.clear();
  Arrow(spin.GetUpDown(), true, true);
  Arrow(spin.GetUpDown(), true, true);
  EXPECT_EQ(d, 20250101);
  Arrow(spin.GetUpDown(), false, true);
  EXPECT_EQ(d, 20241231);
  // Left and Right in the edit step like the arrows.
  spin.SetSel();
  drv.Key(VK_RIGHT);
  EXPECT_EQ(d, 20250101);
  drv.Key(VK_LEFT);
  drv.Key(VK_LEFT);
  drv.Key(VK_LEFT);
  EXPECT_EQ(d, 20241229);
  other.SetFocus();
  drv.Pump();
  // The value differs from the one held when the edit got the focus.
  EXPECT_GE(host.Count(1425), 1);
  EXPECT_GE(host.Count(1426), 1);

  CSpin number;
  ASSERT_EQ(number.Init(&host, CRect(10, 80, 170, 102), 610, nullptr, 0, 0, nullptr, 0, 0, 1, 0, 0, 0), 1);
  short n = 11;
  number.SetText(&n, 1, 12);
  Arrow(number.GetUpDown(), true, true);
  Arrow(number.GetUpDown(), true, true);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(WmTestDriver::Text(number.GetEdit()->m_hWnd), "12");
}

}  // namespace
