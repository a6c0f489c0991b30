// The list form's record window: which rows it holds after each request,
// that kept records move with their data, and a failed move leaving an
// empty window rather than freed slots inside old bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClR030Proc.h"
#include "r030_fixture.h"
#include "win/globalmem.h"

using bonustest::Dtl;

namespace {

class R030Window : public r030test::R030Db {
 protected:
  void Staffs(long n) {
    // Few items keep the loads light: the window is what is tested.
    db()->Execute("DELETE FROM ITEMT WHERE ITEMT_SysFreeType = 2");
    ClDataAcr::BeginTrans(16);
    for (long id = 1; id <= n; ++id) Employee(id, 10, "社員", 20150401);
    ClDataAcr::CommitTrans(16);
  }
  // Every slot of the window holds the staff row first + slot.
  void ExpectRows(ClR030Proc& p, const std::string& what) {
    for (long s = 0; s <= p.GetWindowLast() - p.GetWindowFirst(); ++s) {
      const StR030SHAINREC* rec = p.GetSlot(s);
      ASSERT_EQ(+rec->ShainID, p.GetShainID(p.GetWindowFirst() + s)) << what << " slot " << s;
      ASSERT_NE(rec->Shed, nullptr) << what << " slot " << s;
      const auto* shed = static_cast<const StSHEDINFO*>(GlobalLock(rec->Shed));
      const long masterID = shed->ShainID;
      GlobalUnlock(rec->Shed);
      ASSERT_EQ(masterID, +rec->ShainID) << what << " slot " << s;
    }
    for (long s = p.GetWindowLast() - p.GetWindowFirst() + 1; s < ClR030Proc::kWindow; ++s)
      ASSERT_EQ(p.GetSlot(s)->Shed, nullptr) << what << " slot " << s;
  }
};

TEST_F(R030Window, MovesByHalfNearAndJumpsFar) {
  Staffs(1000);
  ClR030Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ASSERT_EQ(p.GetShainCount(), 1000);
  struct Case {
    long staff, from, ask, first, last;
  };
  const Case cases[] = {
      {1000, 100, 230, 150, 249}, {1000, 100, 60, 50, 149}, {1000, 100, 30, 30, 129}, {1000, 100, 600, 600, 699},
      {1000, 100, 950, 900, 999}, {980, 850, 960, 880, 979}, {1000, 20, 5, 0, 99},   {80, 0, 79, 0, 79},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.staff) + ": " + std::to_string(c.from) + " asked " + std::to_string(c.ask);
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= c.staff; ++id) ids.push_back(id);
    std::vector<const void*> ptrs;
    for (const int32_t& id : ids) ptrs.push_back(&id);
    if (p.GetShainCount() != c.staff) ASSERT_EQ(p.MakeShainList(ptrs.data(), c.staff), 0) << Dtl();
    p.ClearStaffWindow();
    ASSERT_EQ(p.LoadStaffRow(c.from), 0) << what << Dtl();
    const long startLast = c.from + 99 < c.staff ? c.from + 99 : c.staff - 1;
    ASSERT_EQ(p.GetWindowLast(), startLast) << what;
    ASSERT_EQ(p.LoadStaffRow(c.ask), 0) << what << Dtl();
    EXPECT_EQ(p.GetWindowFirst(), c.first) << what;
    EXPECT_EQ(p.GetWindowLast(), c.last) << what;
    ExpectRows(p, what);
  }
}

TEST_F(R030Window, AFailedMoveEmptiesTheWindow) {
  Staffs(300);
  ClR030Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ASSERT_EQ(p.LoadStaffRow(100), 0) << Dtl();
  p.FailNextLoad(-10000);
  EXPECT_EQ(p.LoadStaffRow(230), -10000);
  EXPECT_EQ(p.IsWindowLoaded(), 0);
  for (long s = 0; s < ClR030Proc::kWindow; ++s) ASSERT_EQ(p.GetSlot(s)->Shed, nullptr) << s;
  // Nothing inside old bounds answers as held; the next request loads.
  EXPECT_EQ(p.IsShainRead(150), 0);
  ASSERT_EQ(p.LoadStaffRow(150), 0) << Dtl();
  ExpectRows(p, "after the failure");
  EXPECT_EQ(p.LoadStaffRow(300), -17200);
}

}  // namespace
