// The spin edit: typed numbers inside and outside the limits, the empty
// text, and the two number forms.
#include "dlg_fixture.h"

#include <wlib/spin.h>

namespace {

// Checks what a spin edit does with typed text once the focus leaves it. SetText ties the edit to
// a variable of the test and to a range. Moving the focus to a second edit then stores an
// acceptable number in that variable, while a refused one leaves it as it was. The variable must
// therefore live as long as the edit may write to it.
TEST(SpinEdit, TypedNumbersAreAcceptedOnlyWithinTheLimits) {
  dlgtest::App();
  wp::InitControls();
  WmTestDriver drv;
  dlgtest::LogWnd host;
  ASSERT_TRUE(host.CreateTop());
  CEdit other;
  other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 50, 170), &host, 99);
  CSpinEdit e;
  ASSERT_TRUE(e.Init(&host, &host, CRect(0, 0, 80, 20), 100, nullptr, 0, 1425, nullptr, 0, 0, 0, 1, 0, 0));
  short v = 5;
  e.SetText(&v, 1, 12);
  // The value carries over from row to row: 13 is above 12 and leaves 5, 7 is stored, and the last
  // two rows leave that 7.
  struct Case {
    const char* text;
    short value;
    const char* shown;
  } cases[] = {{"13", 5, "5"}, {"7", 7, "7"}, {"", 7, "7"} /* 0 lies below the minimum */, {"0", 7, "7"}};
  for (const auto& c : cases) {
    e.SetFocus();
    e.SetWindowText(c.text);
    other.SetFocus();
    drv.Pump();
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), c.shown) << c.text;
  }
  EXPECT_GE(host.Count(1425), 1);
  EXPECT_EQ(e.GetData(), 1);

  // Where 0 is allowed, an empty text stores it.
  short z = 3;
  e.SetText(&z, 0, 9);
  e.SetFocus();
  e.SetWindowText("");
  other.SetFocus();
  EXPECT_EQ(z, 0);

  short n = 1200;
  e.SetText(&n, 0, 9999);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1200");  // kind 1: plain
  e.SetKindType(0);
  // SetText is called again so that the text is rebuilt in the new form.
  e.SetText(&n, 0, 9999);
  EXPECT_EQ(WmTestDriver::Text(e.m_hWnd), "1,200");
  host.DestroyWindow();
}

}  // namespace

namespace {

// Commas count only where they group thousands.
TEST(SpinEdit, CommasAreReadOnlyAsThousandsSeparators) {
  dlgtest::App();
  wp::InitControls();
  WmTestDriver drv;
  dlgtest::LogWnd host;
  ASSERT_TRUE(host.CreateTop());
  CEdit other;
  other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 50, 170), &host, 99);
  CSpinEdit e;
  ASSERT_TRUE(e.Init(&host, &host, CRect(0, 0, 80, 20), 100, nullptr, 0, 1425, nullptr, 0, 0, 0, 0, 0, 0));
  short v = 5;
  e.SetText(&v, 0, 9999);
  // These rows build on each other too: "12,34" is refused and leaves the 2000 of the row before.
  // The final 3 shows that input is still taken after refusals.
  struct Case {
    const char* text;
    short value;
  } cases[] = {{"1,2", 5},     {"1,234", 1234}, {"2,000", 2000}, {"12,34", 2000},
               {"1,23", 2000}, {",5", 2000},     {"3", 3}};
  for (const auto& c : cases) {
    e.SetFocus();
    e.SetWindowText(c.text);
    other.SetFocus();
    drv.Pump();
    EXPECT_EQ(v, c.value) << c.text;
  }
  host.DestroyWindow();
}

}  // namespace
