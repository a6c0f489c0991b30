// The print library in the started program: the report template is
// there after the start, a preview covers the real main frame (its menu,
// bars and screens hidden) and puts it back.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "AppStart.h"
#include "ClZAMApp.h"
#include "MainFrm.h"
#include "print/ReportView.h"

namespace {

// Takes the place of the print dialog and answers preview at once, so the test needs no user.
int ReportChoice(ClPrnMgr*, CWnd*, const char*) { return kPrnPreview; }

// A report screen's part: three pages of the sample report.
class ReportOwner : public CMDIChildWnd {
 public:
  // The print manager asks its owner for the report through messages: the page count, the data to
  // print and the notice of the end are handled here, the rest goes to the base class.
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    ClPrnMgr* m = ClPrnMgr::Instance();
    switch (msg) {
      case WM_PRNMGR_SHOSHIKI: m->SetShoshikiFlag(0xFFFFFFFF); return 0;
      case WM_PRNMGR_MAXPAGE: m->SetMaxPage(3); return 0;
      case WM_PRNMGR_FORMDATA: {
        // The objects live on the stack, so they are valid only until this message returns.
        StOBJINFO objs[] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}};
        StFORMINFO form{"", 0, 2, nullptr, objs};
        m->SetFormData(&form);
        return 0;
      }
      // Counted rather than flagged, so a second end notice would show as 2.
      case WM_PRNMGR_END: ++ended; return 0;
    }
    return CMDIChildWnd::WindowProc(msg, w, l);
  }
  int ended = 0;
};

TEST_F(AppTest, APreviewCoversTheRealFrameAndGivesItBack) {
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(ClPrnMgr::Instance()->DocTemplate(), nullptr) << "InitReportDLL ran at the start";
  // The handle is kept to check later that the very same menu comes back, not just some menu.
  HMENU menu = ::GetMenu(frame->m_hWnd);
  ASSERT_NE(menu, nullptr);
  auto* owner = new ReportOwner;
  ASSERT_TRUE(owner->CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ClPrnMgr::SetDialogRunner(&ReportChoice);
  ASSERT_EQ(ClPrnMgr::Instance()->DispPrnDlg(owner, const_cast<char*>("Z000"), 0, nullptr), kPrnPreview) << Detail();
  ClPrnMgr::Instance()->StartPreview();
  driver.Pump();
  HWND pane = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_PANE);
  ASSERT_TRUE(pane);
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
  EXPECT_FALSE(::IsWindowVisible(frame->m_hWndMDIClient));
  ::SetFocus(pane);
  driver.Key('C', false, false, true);
  driver.Pump();
  EXPECT_FALSE(::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_PANE));
  EXPECT_EQ(::GetMenu(frame->m_hWnd), menu);
  EXPECT_TRUE(::IsWindowVisible(frame->m_hWndMDIClient));
  // Read before DestroyWindow, since an MFC frame window deletes itself when its window is
  // destroyed; that is also why owner is created with new and not deleted here.
  EXPECT_EQ(owner->ended, 1);
  // The runner is set on the class and would otherwise stay in force for later tests.
  ClPrnMgr::SetDialogRunner(nullptr);
  owner->DestroyWindow();
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
  WmSetIdleHook(nullptr, nullptr);
}

}  // namespace
