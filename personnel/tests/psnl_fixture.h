// Shared by the personnel tests: a company database with the standard
// definitions and reads of one integer column; for the screens, the main
// frame that keeps the data-change notices and the test driver.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "CoreModel.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"

namespace psnltest {

// The main frame stand-in: it keeps the notices 1134 it receives.
class NoticeFrame : public CMDIFrameWnd {
 public:
  std::vector<std::vector<int32_t>> notices;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134) {
      auto* n = reinterpret_cast<const int32_t*>(w);
      notices.push_back({n[0], n[1], n[2], n[3]});
      return 0;
    }
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

class CompanyTest : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CoreInitDefinitions(conn_[1]);
    OpenGenericReader();  // the search dialog's pull-down lists
  }
  void Exec(const std::string& sql) { conn_[1]->Execute(sql.c_str()); }
  std::vector<int32_t> Ints(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql;
    std::vector<int32_t> v(rows > 0 ? rows : 0);
    for (long i = 0; i < rows; ++i) acr.GetCacheData(4, reinterpret_cast<char*>(&v[i]), i);
    return v;
  }
  long Count(const std::string& sql) { return static_cast<long>(Ints(sql).size()); }
};

// With the main frame of the screens (the application's main window).
class ScreenTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("PersonnelScreens");
    (void)app;
    frame_ = new NoticeFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
    wmtest::TwoDbTest::TearDown();
  }
  // The last message box's text.
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  WmTestDriver drv_;
  NoticeFrame* frame_ = nullptr;
};

// Steps for the next modal loops of this thread, one per idle turn, each
// given the active window.
inline void QueueSteps(WmTestDriver& drv, std::vector<std::function<void(HWND)>> steps) {
  for (auto& step : steps) drv.OnIdle([step] { step(GetActiveWindow()); });
}
// Runs a modal dialog with steps.
template <class Dlg>
INT_PTR RunDialog(WmTestDriver& drv, Dlg& dlg, std::vector<std::function<void(HWND)>> steps) {
  QueueSteps(drv, std::move(steps));
  return dlg.DoModal();
}

}  // namespace psnltest
