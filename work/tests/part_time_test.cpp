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
  // The opening of each screen by its menu (start flag 1: the part-time
  // menu's).
  std::vector<int32_t> D040Opened(int start = 1) {
    auto* w = new ClD040Wnd();
    w->m_startFlag = start;
    std::vector<int32_t> ids;
    if (!w->Create("勤務予定管理", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return ids;
    drv_.Pump();
    ids = StaffIds<StD040STAFF>(*w->Proc(), w->StaffCount());
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    std::sort(ids.begin(), ids.end());  // the screen's order is by department
    return ids;
  }
  std::vector<int32_t> D070Opened(int start = 1) {
    auto* w = new ClD070Wnd();
    w->SetStartFlag(start);
    std::vector<int32_t> ids;
    if (!w->Create("タイムカード入力", 0x40CF0000, frame_)) return ids;
    drv_.Pump();
    EXPECT_EQ(+w->Find().PartTime, start);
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
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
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

// An employee outside every work group (number 0, or a group that is gone)
// keeps no time card nor duty schedule: the four screens open for the others
// and list them as before; -31008 only for a choice of ungrouped employees.
TEST_F(WorkPartTimers, EmployeesOutsideEveryWorkGroupAreLeftOutAndTheOthersOpen) {
  using Lists = std::vector<std::vector<int32_t>>;
  auto open = [&] { return Lists{D040Opened(0), D070Opened(0), D040Opened(1), D070Opened(1)}; };
  const Lists before = open();
  for (const auto& l : before) ASSERT_FALSE(l.empty()) << LastBox();
  // One listed by the screens for everybody, one by the part-time menus.
  const int32_t full = before[0].front(), part = before[2].back();
  ASSERT_NE(full, part);
  Exec("UPDATE SHEDT SET SHEDT_WorkGroupID = 0 WHERE SHEDT_ShainID = " + std::to_string(full));
  Exec("UPDATE SHEDT SET SHEDT_WorkGroupID = 77 WHERE SHEDT_ShainID = " + std::to_string(part));
  ASSERT_EQ(Int("SELECT COUNT(*) FROM SGRPT WHERE SGRPT_GroupID IN (0, 77)"), 0);
  const size_t boxes = drv_.MessageBoxes().size();
  const Lists after = open();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << LastBox();
  for (size_t i = 0; i < before.size(); ++i) {
    std::vector<int32_t> want;
    for (int32_t id : before[i])
      if (id != full && id != part) want.push_back(id);
    EXPECT_EQ(after[i], want) << "screen " << i;
    EXPECT_LT(after[i].size(), before[i].size()) << "screen " << i;
  }
  // The choice of one ungrouped employee is refused by -31008 (search and
  // list), a choice of nobody lists none without it.
  struct Case {
    int32_t from, to;
    long code;
  } cases[] = {{full, full, -31008}, {part, part, -31008}, {900000, 900001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ClD040Proc p40;
    ASSERT_EQ(p40.Init(), 0);
    StD040FINDINFO f40{0, 0, c.from, c.to, 1, 0};
    long n = -1;
    EXPECT_EQ(p40.LoadStaff(&f40, 2, &n), +c.code);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p40.CountStaff(&f40, &n), +c.code);
    ClD070Proc p70;
    ASSERT_EQ(p70.Init(), 0);
    StD070FINDDATA f70{0, 0, c.from, c.to, 1, 0};
    n = -1;
    EXPECT_EQ(p70.ReadStaffList(&f70, 2, &n), +c.code);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p70.CountStaff(&f70, &n), +c.code);
  }
  // Nobody of the company in a group: the screens refuse to open, saying so.
  Exec("UPDATE SHEDT SET SHEDT_WorkGroupID = 0");
  EXPECT_TRUE(D070Opened(0).empty());
  EXPECT_EQ(LastBox(), "対象となる就業グループが存在しません。");
  EXPECT_TRUE(D040Opened(0).empty());
  EXPECT_EQ(LastBox(), "対象となる就業グループが存在しません。");
}

}  // namespace
