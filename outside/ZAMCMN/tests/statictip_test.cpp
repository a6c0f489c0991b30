// The hint labels: every hint number a screen or dialog gives a 「Hint!」
// label has its text, and a plain label (no notify style, as most dialog
// templates have it) shows that text when the pointer rests on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Statictip.h"
#include "win/afxwnd.h"
#include "win/commctrl.h"
#include "win/ctl.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"

namespace {

TEST(StatictipTest, EveryHintTheScreensUseHasItsText) {
  // The numbers the dialogs pass, dialog by dialog.
  const long used[] = {
      123,                                 // duty schedule copy
      116, 117,                            // time card import
      247, 248, 264,                       // spouse deduction
      249, 279, 304,                       // family member
      36, 179, 125, 178, 194,              // dependants, earlier forms
      179, 125, 194, 211, 246, 250, 305,   // dependants
      265,                                 // pay statement print
      44,                                  // bonus rounds
      46,                                  // bonus simulation
      114,                                 // employee list, transfer notice search
      119, 114, 115,                       // pay history
      120, 122, 121,                       // work standards
      111, 113,                            // column order, tags
      185, 186, 198, 199, 200, 201, 202,   // PDF output and its detail
      89, 88,                              // print dialog
      51, 52, 53, 140, 184, 190,           // salary tally conditions
      58, 59, 60, 141,                     // bonus tally conditions
      268, 269, 270, 271,                  // portal application pages
      65, 184, 191, 245,                   // annual wage ledger conditions
      72, 73, 74,                          // employee roster search and print
      273, 274, 275,                       // electronic delivery
  };
  for (long id : used) {
    const char* t = ClStatictip::HintText(id);
    EXPECT_TRUE(t && *t) << "hint " << id;
  }
  const char* tokushin = ClStatictip::HintText(305);
  ASSERT_NE(tokushin, nullptr);
  EXPECT_NE(std::strstr(tokushin, "令和8年から控除対象"), nullptr) << tokushin;
}

TEST(StatictipTest, APlainHintLabelShowsItsTextOnHover) {
  static CWinApp* app = new CWinApp("StatictipTest");
  (void)app;
  WmTestDriver drv;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "StatictipHost";
  RegisterClass(&wc);
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, "StatictipHost", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0));
  // As a template's LTEXT: no SS_NOTIFY, so the label is transparent to the pointer by itself.
  HWND label = CreateWindowEx(0, "STATIC", "Hint!", WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 20, 40, 16,
                              frame.GetSafeHwnd(), reinterpret_cast<HMENU>(4518), nullptr, nullptr);
  ASSERT_NE(label, nullptr);
  ClStatictip tip;
  ASSERT_EQ(tip.SetToolTip(&frame, 4518, 305, 800, 30000, 500), 1);
  drv.Pump();
  POINT p{30, 26};
  ClientToScreen(frame.GetSafeHwnd(), &p);
  WmInputMouse(WM_MOUSEMOVE, p, 0);
  drv.Pump();
  drv.Advance(850);
  HWND shown = nullptr;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[32] = {0};
    GetClassName(w, cls, sizeof cls);
    if (std::strcmp(cls, TOOLTIPS_CLASS) == 0 && IsWindowVisible(w)) shown = w;
  }
  ASSERT_NE(shown, nullptr) << "no tip shown over the label";
  char buf[1024] = {0};
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.lpszText = buf;
  ASSERT_TRUE(SendMessage(shown, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  ti.lpszText = buf;
  SendMessage(shown, TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(buf, ClStatictip::HintText(305));
  frame.DestroyWindow();
  drv.Pump();
}

}  // namespace
