// Who is a part-timer on the duty schedule (D040) and the time cards
// (D070): each opened as the part-time menu opens it, and searched for the
// others, lists the people the one rule names, whatever the payroll type
// or the management column say.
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
    if (HasFatalFailure()) return;
    for (const std::string& s : wmtest::PartTimeRows()) Exec(s);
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
};

TEST_F(WorkPartTimers, BothScreensListThePeopleTheRuleNames) {
  const std::vector<int32_t> part = wmtest::PartTimeExpected(true), others = wmtest::PartTimeExpected(false);
  // The fixture's own employees: 2 is of the part-time class, 1 is not, 3
  // has left.
  std::vector<int32_t> listed = {2};
  listed.insert(listed.end(), part.begin(), part.end());
  ASSERT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_EQ(D040Opened(), listed) << "duty schedule, part-time menu";
  EXPECT_EQ(D070Opened(), listed) << "time cards, part-time menu";
  EXPECT_EQ(wmtest::PartTimeCasesOf(D040Others()), others) << "duty schedule, the others";
  EXPECT_EQ(wmtest::PartTimeCasesOf(D070Others()), others) << "time cards, the others";
}

}  // namespace
