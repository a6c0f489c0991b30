// The grid on a real X server: clicks and typing come from xdotool as a
// person's would. The run starts its own Xvfb and is skipped when Xvfb or
// xdotool is missing. Every wait is bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tgrid_fixture.h"
#include "win/clock.h"
#include "win/wnddrv.h"
#include "wm_xvfb.h"
#include "x11/presenter.h"

using namespace tgridtest;

namespace {

wmtest::XvfbServer g_server;
// g_tried stays set after a failed start, so the server is tried once per process and later suites
// go straight to the skip in SetUp.
bool g_started = false, g_tried = false;

int Tool(const std::vector<std::string>& args) { return wmtest::XvfbRun(g_server.display, args); }

// Pumps before it tests, so the condition is checked at least once, and sleeps 5 ms between
// rounds. The unsigned tick difference stays right when the counter wraps.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
  const DWORD start = GetTickCount();
  for (;;) {
    WmPumpUntilIdle();
    if (done()) return true;
    if (GetTickCount() - start > ms) return false;
    usleep(5000);
  }
}

}  // namespace

class GridX11Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!g_tried) {
      g_tried = true;
      g_started = g_server.Start();
      // The server outlives the suite and stops at process exit.
      if (g_started) atexit([] { g_server.Stop(); });
    }
  }
  void SetUp() override {
    if (!g_started) GTEST_SKIP() << "Xvfb is not installed or would not start";
    xdo_ = wmtest::XvfbWhich("xdotool");
    if (xdo_.empty()) GTEST_SKIP() << "xdotool is not installed";
    App();
    // Input comes from another process in real time, so the sleeps and timeouts need the real
    // clock.
    WmUseVirtualClock(false);
    wp::InitDrawing();
    wp::InitControls();
    std::string err;
    ASSERT_TRUE(wp::X11Open(g_server.display.c_str(), &err)) << err;
  }
  // Runs after a skip or a failed SetUp too, hence both checks. The dialog goes first and its
  // messages are pumped while the connection is still open.
  void TearDown() override {
    if (dlg_) {
      dlg_->DestroyWindow();
      delete dlg_;
    }
    WmPumpUntilIdle();
    if (wp::X11IsOpen()) wp::X11Close();
  }
  void Click(POINT screen) {
    // A failed ASSERT leaves only this helper; the test itself runs on to its next wait.
    ASSERT_EQ(Tool({xdo_, "mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"}), 0);
  }
  std::string xdo_;
  GridDialog* dlg_ = nullptr;
};

TEST_F(GridX11Test, ClicksAndTypingReachTheGrid) {
  HINSTANCE module = wmtest::CompileModule("TGRIDX11", Rc(240, 110), "tgrid_x11.rc");
  ASSERT_TRUE(module);
  dlg_ = new GridDialog;
  ASSERT_TRUE(dlg_->Open(module));
  dlg_->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ClTGrid& g = dlg_->grid;
  g.Clear();
  g.SetCols(3);
  g.SetRows(5);
  g.SetDataRows(5);
  for (long c = 0; c < 3; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, 80L);
    // Column 2 takes typed text; columns 0 and 1 are read-only, which the last step relies on.
    g.SetProperty(ClTGrid::kColFormat, c, c == 2 ? 0x402AL : 0x4019L);
  }
  for (long r = 0; r < 5; ++r) g.SetCellText(r, 0, ("社員" + std::to_string(r)).c_str());
  g.EndLayout();
  ASSERT_TRUE(PumpUntil([&] { return wp::X11WindowOf(dlg_->m_hWnd) != 0; }));
  usleep(200000);  // mapped by the server
  WmPumpUntilIdle();

  Click(CellCentre(g, 2, 1));
  ASSERT_TRUE(PumpUntil([&] { return g.GetCurRow() == 2 && g.GetCurCol() == 1; }));
  std::vector<DISPID> ids = dlg_->Ids();
  EXPECT_EQ(ids, (std::vector<DISPID>{3, 8, 7}));

  // Longer than the usual 500 ms double-click time.
  usleep(600000);  // not a double click
  Click(CellCentre(g, 3, 2));
  ASSERT_TRUE(PumpUntil([&] { return g.GetCurRow() == 3 && g.GetCurCol() == 2; }));
  ASSERT_EQ(Tool({xdo_, "type", "--delay", "30", "12ab"}), 0);
  ASSERT_EQ(Tool({xdo_, "key", "Return"}), 0);
  EXPECT_TRUE(PumpUntil([&] { return g.GetCellText(3, 2) == "12ab"; })) << g.GetCellText(3, 2);
  // Return in the last column goes on to the first column of the next row, from (3, 2) to (4, 0).
  EXPECT_TRUE(PumpUntil([&] { return g.GetCurRow() == 4 && g.GetCurCol() == 0; }));
  // Typing into a read-only cell edits nothing.
  ASSERT_EQ(Tool({xdo_, "type", "--delay", "30", "x"}), 0);
  // The condition is never true, so this pumps for the full 300 ms and gives an unwanted edit time
  // to show.
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(g.GetCellText(4, 0), "社員4");
  // The one edit is "12ab"; the "x" added none.
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvEdited).size(), 1u);
}
