// The calendar menu headless on a company made from the model: the frame's
// fixed size and registration, today's month in the list with its
// schedules, the buttons of a day packed past forbidden functions, a button
// posting its command, the as-needed pop-up, the change broadcast, the
// registration dialog saving a schedule, the display settings, and the
// reviewed pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClMenuMgr.h"
#include "_CLoginMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "cmenu_rows.h"
#include "cmenu/ClCMenuChildWnd.h"
#include "cmenu/ClCMenuDoc.h"
#include "cmenu/ClCMenuList.h"
#include "cmenu/ClCMenuSetupDlg.h"
#include "cmenu/ClCMenuView.h"
#include "res/CMenu_res.h"
#include "win/afxctl.h"
#include "win/clock.h"
#include "win/commctrl.h"
#include "win/commdlg.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "ClGyomuMgr.h"

namespace {

// The main frame of the tests: records the commands the menus post.
class CMenuTestFrame : public CMDIFrameWnd {
 public:
  // Takes a command only when no control sent it (lParam 0) and its low word is above 30000. The
  // whole wParam is kept, so tests compare the high word too; everything else goes to the base
  // class.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == 0 && LOWORD(wParam) > 30000) {
      commands.push_back(static_cast<UINT>(wParam));
      return TRUE;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // wParam points at four 32-bit words that belong to the sender, so they are copied during the
    // call. A null pointer records nothing but is still answered with 0.
    if (message == 1134) {
      const auto* m = reinterpret_cast<const int32_t*>(wParam);
      if (m) broadcasts.push_back({m[0], m[1], m[2], m[3]});
      return 0;
    }
    if (message == 1374) return 0;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
  std::vector<std::vector<int32_t>> broadcasts;
};

class CMenuWnd : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("cmenuwnd", true);
    // Open may skip or fail the test. TearDown runs even then, which is why it tests frame_ for
    // null.
    if (IsSkipped() || HasFatalFailure()) return;
    // Static, so the first test makes the application object and later tests in the same process
    // reuse it.
    static CWinApp* app = new CWinApp("CMENU");
    (void)app;
    // The document template outlives a single test, so it is registered only when it cannot be
    // found yet.
    if (!FindMenuTemplate(kCMenuDocName)) InitCmnCMenuDLL();
    ClGyomuMgr::Instance()->SetGengou(1);  // western dates: no era list here
    // Read before company 1 is made current, because TearDown puts this value back.
    _CLoginMgr::Instance()->GetCurrentData(&oldCompany_);
    _CLoginMgr::Instance()->SetCurrentData(1);
    frame_ = new CMenuTestFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
    // A Saturday in December: the pictures stay those reviewed whatever the date.
    today_ = 20261219;
    // Has to come before any menu opens, as the list picks its month and selected row from this
    // day. TearDown sets it back to 0.
    ClCMenuList::SetTodayForTest(today_);
  }
  void TearDown() override {
    // The mask belongs to a process-wide object. The first test forbids 8020, and without this
    // line the ban would carry over into later tests.
    ClMenuMgr::Instance()->UpdateMenuMask(8020, 1);
    ClCMenuList::SetTodayForTest(0);
    if (frame_) wmtest::EndMainFrame(frame_);
    ClGyomuMgr::Instance()->SetGengou(0);
    _CLoginMgr::Instance()->SetCurrentData(oldCompany_);
    co_.Close();
  }
  // The record is taken by value, so InsertSCDLT gets an address it may write through without
  // touching the caller's row.
  void Insert(StSCDLTINFO r) {
    ClCMenuDoc doc;
    ASSERT_EQ(doc.InsertSCDLT(&r), 0);
  }
  // Pumps after opening so that posted messages are handled before a test looks at the window. The
  // result is null when no calendar window came back.
  ClCMenuChildWnd* Open() {
    auto* w = dynamic_cast<ClCMenuChildWnd*>(OpenCalendarMenu());
    drv_.Pump();
    return w;
  }
  ClCMenuList* List(ClCMenuChildWnd* w) { return dynamic_cast<ClCMenuList*>(w->m_wndSplitter.GetPane(0, 0)); }
  ClCMenuView* View(ClCMenuChildWnd* w) { return dynamic_cast<ClCMenuView*>(w->m_wndSplitter.GetPane(0, 1)); }
  // Walks kButtonIds in position order, so element 0 of the result is the first shown position.
  // Hidden buttons leave no gap in the result; tests must compare ids to see which positions are
  // in use.
  std::vector<UINT> Shown(ClCMenuView* v) {
    std::vector<UINT> ids;
    for (UINT id : ClCMenuView::kButtonIds)
      if (::IsWindowVisible(::GetDlgItem(v->m_hWnd, id))) ids.push_back(id);
    return ids;
  }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  // today_ is year, month and day in one decimal number: 20261219 % 100 gives 19, and 20261219 /
  // 100 % 100 gives 12.
  int Day() const { return static_cast<int>(today_ % 100); }
  int Month() const { return static_cast<int>(today_ / 100 % 100); }
  wmtest::OpenCompany co_;
  CMenuTestFrame* frame_ = nullptr;
  WmTestDriver drv_;
  long oldCompany_ = -1;
  long today_ = 0;
};

TEST_F(CMenuWnd, OpensOnTodayWithTheDaysScheduleAndItsButtons) {
  // Today's schedule names three functions; the tally is forbidden, so the
  // other two take positions 1 and 2.
  Insert(CMenuRow(4, "月次処理", 1, Month() * 100 + Day(), {8020, 13050, 3020}));
  // This row has no month and day, so it belongs to no row of the list and is reached through the
  // pop-up below.
  Insert(CMenuRow(9, "随時の確認", 0, 0, {1020}));
  // Forbidden before the window opens, so the first fill of the buttons already has to leave 8020
  // out.
  ClMenuMgr::Instance()->UpdateMenuMask(8020, 0);
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CChildWinInfo().CheckChildWindow(1110), 1);
  CRect c;
  w->GetClientRect(&c);
  EXPECT_EQ(c.Width(), 762);
  EXPECT_EQ(c.Height(), 552);
  ClCMenuList* list = List(w);
  ClCMenuView* view = View(w);
  ASSERT_TRUE(list && view);
  // One row for each day of the month, with or without a schedule: 31 for December 2026.
  EXPECT_EQ(list->m_list.GetItemCount(), cmenu::MonthDays(static_cast<int>(today_ / 10000), Month()));
  // Rows count from 0, so the 19th is row 18; column 2 holds the schedule's name.
  CString name = list->m_list.GetItemText(Day() - 1, 2);
  EXPECT_STREQ(name.GetString(), "月次処理");
  // The schedule number sits above the low 16 bits of the item data, and the division drops that
  // lower half.
  EXPECT_EQ(list->m_list.GetItemData(Day() - 1) / 65536, 4u);
  // The view shows the selected day's schedule.
  EXPECT_NE(view->m_event.Find("月次処理"), -1);
  auto shown = Shown(view);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], static_cast<UINT>(IDC_CMENU_BTN1));
  EXPECT_EQ(shown[1], static_cast<UINT>(IDC_CMENU_BTN2));
  // Button 1 runs the business forms (13050), button 2 the ledger entry.
  drv_.Click(::GetDlgItem(view->m_hWnd, IDC_CMENU_BTN2));
  drv_.Pump();
  ASSERT_EQ(frame_->commands.size(), 1u);
  // Button 2 is pressed first, so a command chosen by order of pressing would fail here: 3020, at
  // position 2, posts 32832.
  EXPECT_EQ(frame_->commands[0], 32832u);
  drv_.Click(::GetDlgItem(view->m_hWnd, IDC_CMENU_BTN1));
  drv_.Pump();
  ASSERT_EQ(frame_->commands.size(), 2u);
  EXPECT_EQ(frame_->commands[1], 32997u);
  wmtest::ExpectSnapshot(w->m_hWnd, "cmenu", "calendar", 0.02);

  // The pop-up: the day's schedule first, then the as-needed one, as the
  // reviewed picture shows it; then choosing the as-needed one.
  bool popupSeen = false;
  HWND zuiji = ::GetDlgItem(view->m_hWnd, IDC_CMENU_ZUIJI);
  // The steps are queued before the click because the pop-up runs its own message loop until it is
  // dismissed. The first takes the picture, the second closes the menu with Escape.
  drv_.OnIdle([&] {
    RECT z{};
    ::GetWindowRect(zuiji, &z);
    // A point just inside the area below the button's lower left corner. The window found there
    // must not be a child of the calendar, or it would be one of its own panes or controls.
    HWND popup = ::WindowFromPoint(POINT{z.left + 6, z.bottom + 6});
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(::IsChild(w->m_hWnd, popup)) << "no pop-up under the button";
    wmtest::ExpectSnapshot(w->m_hWnd, "cmenu", "zuiji_popup", 0.02, {popup});
    popupSeen = true;
  });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  drv_.Click(zuiji);
  drv_.Pump();
  // A failed ASSERT inside the lambda leaves only the lambda, and a step that never ran fails
  // nothing by itself; this flag catches both.
  EXPECT_TRUE(popupSeen);
  // Set up before the click, since the choice has to be made while the pop-up is open.
  drv_.ChoosePopupCommand(3025);
  drv_.Click(::GetDlgItem(view->m_hWnd, IDC_CMENU_ZUIJI));
  drv_.Pump();
  EXPECT_NE(view->m_event.Find("随時の確認"), -1);
  // The as-needed schedule has one function, 1020, so the second button of the day's schedule must
  // be hidden again.
  ASSERT_EQ(Shown(view).size(), 1u);
  Close(w);
  EXPECT_EQ(CChildWinInfo().CheckChildWindow(1110), 0);
  // Opens again.
  w = Open();
  ASSERT_NE(w, nullptr);
  Close(w);
}

TEST_F(CMenuWnd, ArrowsHomeAndEndMoveAmongTheShownButtons) {
  // Ten functions: positions 1 to 10 shown, 11 and 12 hidden.
  Insert(CMenuRow(3, "十機能", 1, Month() * 100 + Day(),
                  {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 2010}));
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  HWND v = View(w)->m_hWnd;
  ASSERT_EQ(Shown(View(w)).size(), 10u);
  // Positions count from 1 as in the comments here, while kButtonIds counts from 0.
  auto at = [&](int p) { return ::GetDlgItem(v, ClCMenuView::kButtonIds[p - 1]); };
  w->Activate(1);
  ::SetFocus(at(2));
  drv_.Key(VK_UP);  // -2 and -6 are outside
  EXPECT_EQ(::GetFocus(), at(2));
  // Up and Down move by four positions: from 2 to 6, then from 6 to 10.
  drv_.Key(VK_DOWN);
  EXPECT_EQ(::GetFocus(), at(6));
  drv_.Key(VK_DOWN);
  EXPECT_EQ(::GetFocus(), at(10));
  ::SetFocus(at(7));
  drv_.Key(VK_DOWN);  // 11 is hidden, and 15 past the end
  EXPECT_EQ(::GetFocus(), at(7));
  drv_.Key(VK_END);
  // End goes to the last button shown, not to the last position, which is hidden.
  EXPECT_EQ(::GetFocus(), at(10));
  drv_.Key(VK_HOME);
  EXPECT_EQ(::GetFocus(), at(1));
  Close(w);
}

TEST_F(CMenuWnd, ADayWithoutScheduleHidesEveryButton) {
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(View(w)).empty());
  // Without a schedule the event text holds no line break at all.
  EXPECT_EQ(View(w)->m_event.Find("\r\n"), -1);
  Close(w);
}

TEST_F(CMenuWnd, WithoutACompanyOnlyTheDisplaySettingsWork) {
  // Changed after SetUp and before Open, so the window is built without a company. TearDown
  // restores the earlier one.
  _CLoginMgr::Instance()->SetCurrentData(-1);
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  HWND list = List(w)->m_hWnd, view = View(w)->m_hWnd;
  // Not even the bare days are listed, unlike a month opened with a company.
  EXPECT_EQ(List(w)->m_list.GetItemCount(), 0);
  for (int id : {IDC_CMENU_PREV, IDC_CMENU_TODAY, IDC_CMENU_NEXT, IDC_CMENU_SETUP})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(list, id))) << id;
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(list, IDC_CMENU_COLOURS)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(view, IDC_CMENU_ZUIJI)));
  EXPECT_TRUE(Shown(View(w)).empty());
  Close(w);
}

TEST_F(CMenuWnd, TheChangeBroadcastRebuildsOnlyWhenReadyAndActive) {
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // Only the second array carries 0x1000 in its third word, the same four words that saving a
  // schedule broadcasts.
  int32_t none[4] = {0x1, 0, 0, 0}, saved[4] = {0, 0, 0x1000, 0};
  drv_.Watch(List(w)->m_hWnd);
  // After 1245 the window reacts to a matching broadcast, and after 1234 it no longer does; the
  // list's message 4038 is the sign of a rebuild.
  w->SendMessage(1245);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(none));
  drv_.Pump();
  auto count4038 = [&] {
    auto m = drv_.Messages(List(w)->m_hWnd);
    return std::count(m.begin(), m.end(), 4038u);
  };
  EXPECT_EQ(count4038(), 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(saved));
  drv_.Pump();
  EXPECT_EQ(count4038(), 1);
  w->SendMessage(1234);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(saved));
  drv_.Pump();
  // The driver's record runs on from Watch, so a count still at 1 means the last broadcast brought
  // no second 4038.
  EXPECT_EQ(count4038(), 1);
  Close(w);
}

TEST_F(CMenuWnd, RegistrationSavesANamedScheduleForToday) {
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  HWND shot = nullptr;
  // OpenSetup below does not return until the dialog closes, so every step is queued first.
  // Splitting them lets the dialog handle one step's clicks before the next step reads its
  // controls.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_SETUP_NO)), "1");
    SetDlgItemText(d, IDC_SETUP_NAME, "給与の締め");
    drv_.Click(GetDlgItem(d, IDC_SETUP_DATED));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // CB_SETCURSEL sends no notification to the parent, so CBN_CLOSEUP is sent by hand before the
    // day list is counted.
    HWND month = GetDlgItem(d, IDC_SETUP_MONTH), day = GetDlgItem(d, IDC_SETUP_DAY);
    ::SendMessage(month, CB_SETCURSEL, static_cast<WPARAM>(Month() - 1), 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_SETUP_MONTH, CBN_CLOSEUP), reinterpret_cast<LPARAM>(month));
    int last = static_cast<int>(::SendMessage(day, CB_GETCOUNT, 0, 0)) - 1;
    ::SendMessage(day, CB_SETCURSEL, static_cast<WPARAM>(std::min(Day() - 1, last)), 0);
    // ビジネスフォーム集 from the tree, and the twelve-function limit's
    // neighbour: the same function twice is refused.
    HWND tree = GetDlgItem(d, IDC_SETUP_TREE);
    CTreeCtrl* t = CWnd::FromHandleAs<CTreeCtrl>(tree);
    // Goes through the roots and their direct children; each child's item data is its function
    // code.
    for (HTREEITEM root = t->GetRootItem(); root; root = t->GetNextSiblingItem(root))
      for (HTREEITEM i = t->GetChildItem(root); i; i = t->GetNextSiblingItem(i))
        if (t->GetItemData(i) == 13050) t->SelectItem(i);
    HTREEITEM sel = t->GetSelectedItem();
    ASSERT_TRUE(sel);
    EXPECT_EQ(t->GetItemData(sel), 13050u);
    EXPECT_TRUE(::IsWindowEnabled(GetDlgItem(d, IDC_SETUP_ADD)));
    drv_.Click(GetDlgItem(d, IDC_SETUP_ADD));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(::SendMessage(GetDlgItem(d, IDC_SETUP_CHOSEN), LB_GETCOUNT, 0, 0), 1);
    // The tree selection is unchanged, so this adds 13050 a second time and brings up the refusal
    // checked after the dialog.
    drv_.Click(GetDlgItem(d, IDC_SETUP_ADD));
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    shot = d;
    wmtest::ExpectSnapshot(d, "cmenu", "setup_new", 0.02);
    drv_.Click(GetDlgItem(d, IDC_SETUP_OK));
  });
  // Argument 0 opens the dialog for a new schedule; the later call with 1 opens schedule number 1.
  // The queued steps run inside this call.
  List(w)->OpenSetup(0);
  drv_.Pump();
  (void)shot;
  // The second add was refused, and nothing else was.
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  for (const auto& b : drv_.MessageBoxes()) EXPECT_NE(b.text.find("既に選択されています。"), std::string::npos) << wpcom::Cp932ToUtf8(b.text);
  StSCDLTINFO r{};
  long n = 0;
  ClCMenuDoc doc;
  ASSERT_EQ(doc.GetSCDLTInfoNo(&r, &n, 1), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(r.ScheduleName, "給与の締め");
  // The unary plus yields a copy, so EXPECT_EQ binds no reference to the record's own field.
  EXPECT_EQ(+r.FunctionCode1, 13050);
  // Still 0, so the refused second add left nothing in the next slot.
  EXPECT_EQ(+r.FunctionCode2, 0);
  EXPECT_EQ(+r.UseMode, 1);
  EXPECT_EQ(r.MonthDay / 100, Month());
  ASSERT_FALSE(frame_->broadcasts.empty());
  EXPECT_EQ(frame_->broadcasts.back(), (std::vector<int32_t>{0, 0, 0x1000, 0}));
  // The list shows it on today's row again.
  CString name = List(w)->m_list.GetItemText(Day() - 1, 2);
  if (Day() <= 28 || r.MonthDay % 100 == 99) EXPECT_STREQ(name.GetString(), "給与の締め");
  // Opened on the schedule: number locked, its function listed.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_FALSE(::IsWindowEnabled(GetDlgItem(d, IDC_SETUP_NO)));
    EXPECT_EQ(::SendMessage(GetDlgItem(d, IDC_SETUP_CHOSEN), LB_GETCOUNT, 0, 0), 1);
    wmtest::ExpectSnapshot(d, "cmenu", "setup_edit", 0.02);
    drv_.Key(VK_ESCAPE);
  });
  List(w)->OpenSetup(1);
  drv_.Pump();
  Close(w);
}

TEST_F(CMenuWnd, DisplaySettingsStoreTheChosenColour) {
  ClCMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // Two dialogs are nested here: this click opens the colour dialog over the settings, the next
  // step fills it in and accepts with Enter, and the last finds the settings active again.
  drv_.OnIdle([&] { drv_.Click(GetDlgItem(GetActiveWindow(), IDC_CMENUDLG_BACK)); });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    wmtest::ExpectSnapshot(d, "cmenu", "colour_dialog", 0.03);
    SetDlgItemText(d, IDC_COLOR_RED, "255");
    SetDlgItemText(d, IDC_COLOR_GREEN, "240");
    SetDlgItemText(d, IDC_COLOR_BLUE, "200");
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    wmtest::ExpectSnapshot(GetActiveWindow(), "cmenu", "settings", 0.02);
    drv_.Click(GetDlgItem(GetActiveWindow(), IDC_CMENUDLG_OK));
  });
  List(w)->OpenColours();
  drv_.Pump();
  ClCMenuDoc doc;
  // Read through a new document, so the colour must have been stored. RGB puts red in the lowest
  // byte: 200 * 65536 + 240 * 256 + 255 = 13168895.
  EXPECT_EQ(doc.m_colours[1], static_cast<int32_t>(RGB(255, 240, 200)));
  ASSERT_FALSE(frame_->broadcasts.empty());
  // A colour change is told by 0x200 in the first word, a saved schedule by 0x1000 in the third.
  EXPECT_EQ(frame_->broadcasts.back(), (std::vector<int32_t>{0x200, 0, 0, 0}));
  Close(w);
}

}  // namespace
