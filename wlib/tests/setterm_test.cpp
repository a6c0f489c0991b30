// The period selector: its size, the mouse in the three modes, the keys
// with the focus, confirmation messages, and a reviewed snapshot of a
// business year from April (the label wraps from 12 to 1 before "決").
#include "dlg_fixture.h"
#include "grid_fixture.h"

#include <wlib/setterm.h>

namespace {

using dlgtest::LogWnd;

// The selectors' parent: it draws them from its own painting.
class TermHost : public LogWnd {
 public:
  std::vector<CSetTerm*> terms;
  void OnPaint() {
    CPaintDC dc(this);
    for (auto* t : terms) t->ShowWindow(&dc);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TermHost, LogWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class SetTermTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();
    wp::InitControls();
    wp::InitDrawing();
    ASSERT_TRUE(host.CreateTop(0, 0, 260, 80));
  }
  void TearDown() override { host.DestroyWindow(); }
  // The middle of a cell, in the selector's client coordinates.
  static LPARAM At(CSetTerm& t, int cell) {
    CRect r;
    t.GetClientRect(&r);
    int w = (r.Width() - 4) / 26;
    return MAKELPARAM(2 + (2 * cell + 1) * w, 4);
  }
  WmTestDriver drv;
  TermHost host;
};

TEST_F(SetTermTest, TheWindowFitsTheLabel) {
  CSetTerm t(gridtest::GridFont());
  ASSERT_TRUE(t.Create(&host, CRect(10, 10, 11, 11), 0, 4, 0, 0, 0));
  TEXTMETRIC tm{};
  {
    CClientDC dc(&host);
    dc.SelectObject(gridtest::GridFont());
    dc.GetTextMetrics(&tm);
  }
  CRect r;
  t.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 26 * (tm.tmAveCharWidth + 1) + 4);
  EXPECT_EQ(r.Height(), tm.tmHeight + 5);
  EXPECT_EQ(t.GetHeight(), r.Height() + 2);
  EXPECT_EQ(t.GetDlgCtrlID(), 800);
}

TEST_F(SetTermTest, TheMouseChoosesByMode) {
  struct Case {
    short mode;
    int press, drag, dragBack;
    short start, end;
  } cases[] = {
      {0, 2, 5, 1, 2, 5},   // dragging left of the start leaves the end
      {1, 4, 8, 8, 4, 4},   // a single cell: no dragging
      {2, 7, 9, 9, 0, 7},   // always from the first cell
      {0, 12, 12, 12, 12, 12},
  };
  for (const auto& c : cases) {
    CSetTerm t(gridtest::GridFont());
    ASSERT_TRUE(t.Create(&host, CRect(10, 10, 11, 11), c.mode, 4, 0, 0, 1500));
    host.log.clear();
    t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(t, c.press));
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(t, c.drag));
    t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(t, c.dragBack));
    t.SendMessage(WM_LBUTTONUP, 0, At(t, c.dragBack));
    EXPECT_EQ(t.GetStart(), +c.start) << c.mode << " " << c.press;
    EXPECT_EQ(t.GetEnd(), +c.end) << c.mode << " " << c.press;
    EXPECT_EQ(host.Count(1500), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The same choice again is no change: nothing is sent.
    host.log.clear();
    t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(t, c.press));
    t.SendMessage(WM_LBUTTONUP, 0, At(t, c.press));
    if (c.mode != 0 || c.start == c.end) {
      EXPECT_EQ(host.Count(1500), 0);
    }
    t.DestroyWindow();
  }
}

TEST_F(SetTermTest, KeysMoveExtendAndConfirm) {
  CSetTerm t(gridtest::GridFont());
  ASSERT_TRUE(t.Create(&host, CRect(10, 10, 11, 11), 0, 4, 3, 6, 1500));
  t.SetFocus();
  EXPECT_EQ(t.GetStart(), 6);  // the range collapses to its end
  drv.Key(VK_RIGHT);
  EXPECT_EQ(t.GetStart(), 7);
  EXPECT_EQ(t.GetEnd(), 7);
  drv.Key(VK_RETURN);  // starts extending
  drv.Key(VK_RIGHT);
  drv.Key(VK_RIGHT);
  EXPECT_EQ(t.GetStart(), 7);
  EXPECT_EQ(t.GetEnd(), 9);
  drv.Key(VK_LEFT);
  EXPECT_EQ(t.GetEnd(), 8);
  host.log.clear();
  drv.Key(VK_RETURN);
  EXPECT_EQ(host.Count(1500), 1);
  EXPECT_EQ(::GetFocus(), host.m_hWnd);

  // Esc collapses the range to its end.
  t.SetFocus();
  drv.Key(VK_RETURN);
  drv.Key(VK_RIGHT);
  drv.Key(VK_ESCAPE);
  EXPECT_EQ(t.GetStart(), 9);
  EXPECT_EQ(t.GetEnd(), 9);

  // At either end nothing moves.
  struct Case {
    short mode, start;
    UINT vk;
  } edges[] = {{0, 12, VK_RIGHT}, {1, 12, VK_RIGHT}, {2, 12, VK_RIGHT}, {0, 0, VK_LEFT}, {1, 0, VK_LEFT}};
  for (const auto& c : edges) {
    CSetTerm e(gridtest::GridFont());
    ASSERT_TRUE(e.Create(&host, CRect(10, 40, 11, 41), c.mode, 4, c.start, c.start, 1500));
    e.SetFocus();
    drv.Key(c.vk);
    EXPECT_EQ(e.GetEnd(), +c.start) << c.mode;
    EXPECT_EQ(e.GetStart(), +c.start) << c.mode;  // the focus collapsed the range
    e.DestroyWindow();
  }

  // Mode 1 and 2 confirm with the first Enter.
  CSetTerm one(gridtest::GridFont());
  ASSERT_TRUE(one.Create(&host, CRect(10, 40, 11, 41), 1, 4, 5, 5, 1501));
  one.SetFocus();
  host.log.clear();
  drv.Key(VK_LEFT);
  drv.Key(VK_RETURN);
  EXPECT_EQ(one.GetStart(), 4);
  EXPECT_EQ(host.Count(1501), 1);
}

TEST_F(SetTermTest, Snapshot) {
  CSetTerm range(gridtest::GridFont()), single(gridtest::GridFont());
  ASSERT_TRUE(range.Create(&host, CRect(10, 10, 11, 11), 0, 4, 2, 5, 0));
  ASSERT_TRUE(single.Create(&host, CRect(10, 40, 11, 41), 1, 4, 12, 12, 0));
  host.terms = {&range, &single};
  single.SetFocus();
  drv.Pump();
  gridtest::ExpectSnapshot(host.m_hWnd, "setterm");
}

}  // namespace
