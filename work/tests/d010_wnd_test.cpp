// The work-group calendar window on the real engine, driven by buttons,
// keys and messages: the month selector and its earliest year, a new year
// made for every group from December, what is logged of a day's edit, and
// the reload on a master change, at once when active or at activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClD010Wnd.h"
#include "ClMsgMgr.h"
#include "ClLogMgr.h"
#include "d010/ClD010Proc.h"
#include "d010/res/D010_res.h"
#include "d070_fixture.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"

namespace {

class D010Wnd : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StSGRPINFO g{};
    g.GroupID = 2;
    std::snprintf(g.GroupName, sizeof g.GroupName, "工場");
    ASSERT_EQ(acr_->InsertSgrpInfo(&g, 0), 0);
    // The window makes the year by the weekday rule.
    Exec("DELETE FROM GCALT");
    Exec("UPDATE SSTDT SET SSTDT_DispColor = 255 WHERE SSTDT_StdID = 2");
    ClLogMgr::Instance()->Init();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
  }
  void TearDown() override {
    if (frame_ && IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    d070test::D070Db::TearDown();
  }
  ClD010Wnd* Open() {
    auto* w = new ClD010Wnd();
    if (!w->Create("カレンダー設定", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 960, 620);
    frame_->MDIActivate(w);
    w->SetFocus();
    drv_.Pump();
    return w;
  }
  void Click(ClD010Wnd* w, int id) {
    drv_.Click(::GetDlgItem(w->m_hWnd, id));
    drv_.Pump();
  }
  static std::vector<std::string> Entries(ClD010Wnd* w) {
    std::vector<std::string> v;
    HWND ym = ::GetDlgItem(w->m_hWnd, 5);
    const int n = static_cast<int>(SendMessage(ym, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[64] = {};
      SendMessage(ym, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
      v.push_back(d060test::U8(t));
    }
    return v;
  }
  std::string GroupName(ClD010Wnd* w) {
    char code[16] = "", name[64] = "";
    EXPECT_EQ(w->Proc()->GetGroupText(0, code, name), 0);
    return d060test::U8(name);
  }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  static size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
};

TEST_F(D010Wnd, TheSelectorStopsAtTheEarliestYear) {
  ClGyomuMgr::Instance()->SetGengou(1);
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  EXPECT_EQ(w->MonthShown(), 202404);
  EXPECT_EQ(w->DayCount(), 30);
  std::vector<std::string> e = Entries(w);
  ASSERT_EQ(e.size(), 14u);
  EXPECT_EQ(e.front(), d060test::U8("2023年へ"));
  EXPECT_EQ(e.back(), d060test::U8("2025年へ"));
  wmtest::ExpectSnapshot(w->m_hWnd, "work", "d010_window", 0.02);
  // Back to December: the earlier year is made and offers November on.
  for (int i = 0; i < 4; ++i) Click(w, 600);
  EXPECT_EQ(w->MonthShown(), 202312);
  e = Entries(w);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[2], d060test::U8("2024年へ"));
  Click(w, 600);
  EXPECT_EQ(w->MonthShown(), 202311);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  Click(w, 600);
  EXPECT_EQ(w->MonthShown(), 202311);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_EQ(d060test::U8(drv_.MessageBoxes()[0].text),
            d060test::U8("選択中の処理年月より過去のカレンダーは作成できません。"));
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D010Wnd, NextMonthFromDecemberMakesJanuaryForEveryGroup) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  for (int i = 0; i < 8; ++i) Click(w, 601);
  EXPECT_EQ(w->MonthShown(), 202412);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM GCALT WHERE GCALT_CalYMD >= '2025-01-01 "
                "00:00:00'"),
            0);
  Click(w, 601);
  EXPECT_EQ(w->MonthShown(), 202501);
  EXPECT_EQ(w->DayCount(), 31);
  for (int group : {1, 2})
    EXPECT_EQ(Int("SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = " + std::to_string(group) +
                  " AND GCALT_CalYMD >= '2025-01-01 00:00:00' AND GCALT_CalYMD "
                  "< '2026-01-01 00:00:00'"),
              365)
        << group;
  // Every group keeps the month shown.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SGRPT WHERE SGRPT_GroupValue = 202501"), 2);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

// Alt letters typed from the keyboard reach the window: N and B step the
// month, Y opens the month selector.
TEST_F(D010Wnd, AltLettersStepTheMonthAndOpenTheSelector) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  ASSERT_EQ(w->MonthShown(), 202404);
  drv_.Key('N', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->MonthShown(), 202405);
  drv_.Key('B', false, false, true);
  drv_.Pump();
  drv_.Key('B', false, false, true);
  drv_.Pump();
  EXPECT_EQ(w->MonthShown(), 202403);
  HWND ym = ::GetDlgItem(w->m_hWnd, 5);
  EXPECT_EQ(::SendMessage(ym, CB_GETDROPPEDSTATE, 0, 0), 0);
  drv_.Key('Y', false, false, true);
  drv_.Pump();
  EXPECT_NE(::SendMessage(ym, CB_GETDROPPEDSTATE, 0, 0), 0);
  drv_.Key(VK_ESCAPE);
  drv_.Pump();
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D010Wnd, AStandardChangeIsLoggedOnceAndAMemoNotAtAll) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  const size_t before = Count(Log(), "\t14010\t36000\t");
  // 1 April: the standard column, the next standard, then the memo.
  drv_.Key(VK_RIGHT);
  drv_.Pump();
  EXPECT_EQ(w->Column(), 1);
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->Column(), 2);
  drv_.Type("memo");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(+w->CurrentDay().StdID, 2);
  EXPECT_EQ(std::string(w->CurrentDay().Memo1), "memo");
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(Int("SELECT GCALT_StdID FROM GCALT WHERE GCALT_GroupID = 1 AND "
                "GCALT_CalYMD = '2024-04-01 00:00:00'"),
            2);
  EXPECT_EQ(Count(Log(), "\t14010\t36000\t"), before + 1) << Log();
  // A memo alone is saved without a log record: 2 April, memo 1.
  drv_.Key(VK_LEFT);
  drv_.Pump();
  EXPECT_EQ(w->Column(), 2);
  drv_.Type("x");
  drv_.Key(VK_RETURN);
  drv_.Key(VK_UP);
  drv_.Pump();
  EXPECT_EQ(Int("SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = 1 AND "
                "GCALT_CalYMD = '2024-04-02 00:00:00' "
                "AND GCALT_CalMemo1 = 'x'"),
            1);
  EXPECT_EQ(Count(Log(), "\t14010\t36000\t"), before + 1);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

// A day the database refuses is shown and kept: the close that would lose it
// asks (31200), and "no" keeps the window; once the table takes writes
// again the close writes it. "Yes" gives the day up and the window closes.
TEST_F(D010Wnd, ADayThatFailsToSaveKeepsTheWindowUntilItIsWrittenOrGivenUp) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  HWND h = w->m_hWnd;
  ASSERT_EQ(wmtest::RefuseWrites("GCALT"), 0);
  // 1 April gets the next standard; leaving the row saves it.
  drv_.Key(VK_RIGHT);
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Key(VK_DOWN);
  drv_.Pump();
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_EQ(w->Proc()->PendingCount(), 1);
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDNO);
  w->PostMessage(WM_CLOSE);
  drv_.Pump();
  ASSERT_TRUE(::IsWindow(h));
  ASSERT_EQ(drv_.MessageBoxes().size(), 3u);
  EXPECT_EQ(drv_.MessageBoxes()[2].text, ClMsgMgr::FindText(31200));
  ASSERT_EQ(wmtest::AllowWrites("GCALT"), 0);
  w->PostMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(drv_.MessageBoxes().size(), 3u);
  EXPECT_EQ(Int("SELECT GCALT_StdID FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD = '2024-04-01 00:00:00'"), 2);

  // Refused again, and given up: the window goes, the stored day stays.
  w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  h = w->m_hWnd;
  ASSERT_EQ(wmtest::RefuseWrites("GCALT"), 0);
  drv_.Key(VK_RIGHT);
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RETURN);
  drv_.Key(VK_DOWN);
  drv_.Pump();
  ASSERT_EQ(w->Proc()->PendingCount(), 1);
  const size_t logged = Count(Log(), "\t14010\t36000\t");
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDYES);
  w->PostMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(h));
  ASSERT_EQ(wmtest::AllowWrites("GCALT"), 0);
  EXPECT_EQ(Int("SELECT GCALT_StdID FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD = '2024-04-01 00:00:00'"), 2);
  EXPECT_EQ(Count(Log(), "\t14010\t36000\t"), logged) << "nothing logged for the day given up";
}

// F3's standard settings closed with OK write the standard-change record;
// cancelled, none.
TEST_F(D010Wnd, StandardSettingsClosedWithOkAreLogged) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  // 取消, then 設定 (the weekly standard applied to the year: 31100 yes).
  for (auto [button, more] : std::vector<std::pair<int, size_t>>{{IDC_D010_CANCEL, 0}, {IDC_D010_SET, 1}}) {
    const size_t before = Count(Log(), "\t14010\t36000\t");
    drv_.AnswerMessageBox(IDYES);
    drv_.OnIdle([button = button] {
      ::PostMessage(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    drv_.Key(VK_F3);
    drv_.Pump();
    EXPECT_EQ(Count(Log(), "\t14010\t36000\t"), before + more) << button;
  }
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D010Wnd, AMasterChangeReloadsWhenActiveOrAtTheNextActivation) {
  ClD010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  ASSERT_EQ(GroupName(w), d060test::U8("本社"));
  auto rename = [&](const char* name) {
    Exec(std::string("UPDATE SGRPT SET SGRPT_GroupName = '") + name + "' WHERE SGRPT_GroupID = 1");
  };
  auto notice = [&](int32_t a, int32_t b, int32_t c, bool announce) {
    if (announce) w->SendMessage(1245, 0, 0);
    int32_t masks[3] = {a, b, c};
    w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
    drv_.Pump();
  };
  rename("甲");
  // Other masters, an empty notice, or no advance announcement: no reload.
  notice(0x30, 0, 0x30, true);
  w->SendMessage(1134, 0, 0);
  notice(0, 0x10, 0, false);
  EXPECT_EQ(GroupName(w), d060test::U8("本社"));
  notice(0, 0x10, 0, true);
  EXPECT_EQ(GroupName(w), d060test::U8("甲"));
  // Behind another window the reload waits for the activation.
  auto* other = new CMDIChildWnd;
  ASSERT_TRUE(
      other->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault, frame_));
  frame_->MDIActivate(other);
  drv_.Pump();
  rename("乙");
  notice(0, 0x20, 0, true);
  EXPECT_EQ(GroupName(w), d060test::U8("甲"));
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(GroupName(w), d060test::U8("乙"));
  EXPECT_EQ(w->MonthShown(), 202404);
  EXPECT_EQ(w->DayCount(), 30);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

}  // namespace
