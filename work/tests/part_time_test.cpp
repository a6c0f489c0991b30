// Who is a part-timer on the duty schedule (D040) and the time cards
// (D070), on a generated company with every combination of 社員区分 and
// payroll type: each opened as the part-time menu opens it, and searched
// for the others, lists the people the one rule names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClD040Wnd.h"
#include "ClD070Wnd.h"
#include "d040/ClD040Proc.h"
#include "d070/ClD070Proc.h"
#include "d070_fixture.h"
#include "win/wnddrv.h"
#include "wm_parttimers.h"

namespace {

class WorkPartTimers : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    made_ = wmtest::MakePartTimeCompany(conn_[1]);
    // Duty schedules and time cards are kept by work group: the generated
    // part-timers keep theirs in a group of their own (2), which this
    // company, made without time cards, does not hold; they join the
    // fixture's group 1 with everyone else.
    Exec("UPDATE SHEDT SET SHEDT_WorkGroupID = 1 WHERE SHEDT_WorkGroupID = 2");
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDPYM(202405, 202405, 1), 0);
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 720)));
  }
  void TearDown() override {
    if (frame_ && IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    drv_.Pump();
    d070test::D070Db::TearDown();
  }
  // The part-time menu's opening of each screen (start flag 1).
  std::vector<int32_t> D040Opened() {
    auto* w = new ClD040Wnd();
    w->m_startFlag = 1;
    std::vector<int32_t> ids;
    if (!w->Create("勤務予定管理", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return ids;
    drv_.Pump();
    ids = StaffIds<StD040STAFF>(*w->Proc(), w->StaffCount());
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    std::sort(ids.begin(), ids.end());  // the screen's order is by department
    return ids;
  }
  std::vector<int32_t> D070Opened() {
    auto* w = new ClD070Wnd();
    w->SetStartFlag(1);
    std::vector<int32_t> ids;
    if (!w->Create("タイムカード入力", 0x40CF0000, frame_)) return ids;
    drv_.Pump();
    EXPECT_EQ(+w->Find().PartTime, 1);
    ids = StaffIds<StD070LISTDATA>(*w->Proc(), w->Proc()->GetStaffCount());
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    std::sort(ids.begin(), ids.end());  // the screen's order is by department
    return ids;
  }
  // The employee numbers of a list the screen's processor loaded.
  template <class St, class P>
  static std::vector<int32_t> StaffIds(P& p, long n) {
    std::vector<int32_t> ids;
    for (long i = 0; i < n; ++i) {
      St s{};
      EXPECT_EQ(p.GetStaff(&s, i), 0);
      ids.push_back(s.ShainID);
    }
    return ids;
  }
  // The search of the others (selector 2), in service.
  std::vector<int32_t> D040Others() {
    ClD040Proc p;
    EXPECT_EQ(p.Init(), 0);
    StD040FINDINFO f{0, 0, -1, -1, 1, 2};
    long n = 0;
    EXPECT_EQ(p.LoadStaff(&f, 2, &n), 0) << wmtest::Detail();
    return StaffIds<StD040STAFF>(p, n);
  }
  std::vector<int32_t> D070Others() {
    ClD070Proc p;
    EXPECT_EQ(p.Init(), 0);
    StD070FINDDATA f{0, 0, -1, -1, 1, 2};
    long n = 0;
    EXPECT_EQ(p.ReadStaffList(&f, 2, &n), 0) << wmtest::Detail();
    return StaffIds<StD070LISTDATA>(p, n);
  }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
  wmgen::Made made_;
};

TEST_F(WorkPartTimers, BothScreensListThePeopleTheRuleNames) {
  ASSERT_EQ(made_.classMixed.size(), 12u);
  // The screens list those in service: employees × (D040 part-time menu,
  // D070 part-time menu, D040 others, D070 others).
  const std::vector<int32_t> all = wmtest::EmployeeIds(conn_[1], true);
  ASSERT_GT(all.size(), 30u);
  EXPECT_EQ(wmtest::ListedBy(all, {D040Opened(), D070Opened(), D040Others(), D070Others()}),
            wmtest::RuleTable(made_, all, "xx..", "..xx"));
}

}  // namespace
