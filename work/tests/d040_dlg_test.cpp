// The duty schedule's time copy on the real engine: copies in one group and
// into another (the name by the destination's standard), the selected day
// only, and a destination that fails midway.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClLogMgr.h"
#include "D040Types.h"
#include "d040/ClD040Access.h"
#include "d040/ClD040Dlgs.h"
#include "d040/ClD040Proc.h"
#include "d040/D040Cells.h"
#include "d040/res/D040_res.h"
#include "d070_fixture.h"
#include "db/procs.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

using d070test::Hm;

class D040Dlg : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure()) return;
    Group(2, 99, 0);
    Employee(4, "二組太郎", 2);
    Exec("UPDATE SSTDT SET SSTDT_StdName = '夜勤' WHERE SSTDT_GroupID = 2 AND SSTDT_StdID = 3");
    Exec("UPDATE STDTT SET STDTT_StartTime = " + std::to_string(Hm(22)) + ", STDTT_EndTime = " + std::to_string(Hm(4)) +
         " WHERE STDTT_GroupID = 1 AND STDTT_StdID = 3 AND STDTT_StdTimeCode = 2");
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDPYM(202405, 202405, 1), 0);
    proc_ = std::make_unique<ClD040Proc>();
    ASSERT_EQ(proc_->Init(), 0);
    StD040FINDINFO all{0, 0, -1, -1, 0, 0};
    long n = 0;
    ASSERT_EQ(proc_->LoadStaff(&all, 2, &n), 0);
    ASSERT_EQ(proc_->PrepareAll(nullptr, 0, 0, 1), 0) << wmtest::Detail();
  }
  void Raw(const std::string& sql) {
    static std::string pending;
    pending = sql;
    wpdb::Procedure p;
    p.name = "test_sp_d040_raw";
    p.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) { ctx.Exec(pending); };
    wpdb::RegisterProcedure(p);
    Exec("{call test_sp_d040_raw}");
  }
  StSDUTINFO Row(long shain, long ymd) {
    StSDUTINFO r{};
    long found = 0;
    EXPECT_EQ(proc_->GetDay(&r, shain, ymd, &found), 0);
    return r;
  }
  static std::vector<int> Cells(const StSDUTINFO& r) {
    std::vector<int> v;
    for (int k = 0; k < 96; ++k)
      if (d040::Cell(r, k) == 1) v.push_back(k);
    return v;
  }
  std::unique_ptr<ClD040Proc> proc_;
  WmTestDriver drv_;
};

TEST_F(D040Dlg, CopiesInOneGroupAndIntoAnotherByTheDestinationsStandard) {
  ASSERT_EQ(proc_->SetStandard(1, 1, 20240501, 3), 0);
  // The selected day only: employee 2 (same group) gets the night and its name.
  ASSERT_EQ(ClD040FuncDlg::CopyTo(proc_.get(), 1, 1, 2, 1, 20240501, 1), 0) << wmtest::Detail();
  StSDUTINFO a = Row(2, 20240501);
  EXPECT_EQ(a.StdID, 3);
  EXPECT_EQ(d060test::U8(a.StdName), d060test::U8("基準3"));
  EXPECT_EQ(Cells(a), Cells(Row(1, 20240501)));
  EXPECT_EQ(Row(2, 20240502).StdID, 1);  // other days unchanged
  EXPECT_EQ(Cells(Row(2, 20240502)), Cells(Row(1, 20240503)));
  // The whole period into group 2: the name of group 2's standard 3.
  ASSERT_EQ(ClD040FuncDlg::CopyTo(proc_.get(), 1, 1, 4, 2, 20240501, 0), 0) << wmtest::Detail();
  StSDUTINFO b = Row(4, 20240501);
  EXPECT_EQ(b.StdID, 3);
  EXPECT_EQ(d060test::U8(b.StdName), d060test::U8("夜勤"));
  EXPECT_EQ(Cells(b), Cells(Row(1, 20240501)));
  EXPECT_EQ(Cells(Row(4, 20240421)), Cells(Row(1, 20240421)));
  EXPECT_EQ(Cells(Row(4, 20240520)), Cells(Row(1, 20240520)));
}

TEST_F(D040Dlg, ADestinationThatFailsMidwayIsLeftAsItWas) {
  ASSERT_EQ(proc_->SetStandard(1, 1, 20240501, 3), 0);
  // The second destination's 10 May cannot be written.
  Raw("CREATE TRIGGER wm_fail BEFORE UPDATE ON SDUTT WHEN NEW.SDUTT_ShainID = 3 AND "
      "NEW.SDUTT_DutyYMD = '2024-05-10 00:00:00' BEGIN SELECT RAISE(ABORT, 'injected'); END");
  ClLogMgr::Instance()->Init();
  const long before = Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_ShainID = 3 AND SDUTT_StdID = 3");
  ClD040FuncDlg dlg(nullptr, proc_.get(), proc_->StaffCount(), reinterpret_cast<HGLOBAL>(1), 0, 20240501);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // Nothing ticked: -31308 and the dialog stays.
    SendMessage(h, 1204, VK_F12, 0);
    CCheckListBox& dest = dlg.Destinations();
    for (int i = 0; i < dest.GetCount(); ++i) dest.SetCheck(i, 1);  // employees 2, 3 and 4
    wmtest::ExpectSnapshot(h, "d040", "copy_dialog", 0.02);
    SendMessage(h, 1204, VK_F12, 0);
    SendMessage(h, WM_COMMAND, IDC_D040C_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_GE(drv_.MessageBoxes().size(), 2u);
  EXPECT_EQ(d060test::U8(drv_.MessageBoxes()[0].text), d060test::U8("複写先社員が選択されていません。"));
  // The first destination is copied; the second failed and none of its days
  // changed; the copy stopped there.
  EXPECT_EQ(Row(2, 20240501).StdID, 3);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_ShainID = 3 AND SDUTT_StdID = 3"), before);
  EXPECT_EQ(Row(3, 20240501).StdID, 1);
  EXPECT_EQ(Row(4, 20240501).StdID, 1);
  EXPECT_NE(d060test::Slurp((root_ / "logs" / "operation.log").string()).find("\t14040\t36202\t3\t"),
            std::string::npos);
  long open = 0;
  ClDataAcr probe;
  EXPECT_GE(probe.GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
}

}  // namespace
