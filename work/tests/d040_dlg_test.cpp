// The duty schedule's dialogs on the real engine. Time copy: in one group
// and into another (the name by the destination's standard), the selected
// day only, and a destination that fails midway. Print details: the period
// labels, the refusals, and the employees flagged for printing.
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
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"

namespace {

using d070test::Hm;

class D040Dlg : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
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
  void Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0); }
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
  EXPECT_EQ(+a.StdID, 3);
  EXPECT_EQ(d060test::U8(a.StdName), d060test::U8("基準3"));
  EXPECT_EQ(Cells(a), Cells(Row(1, 20240501)));
  EXPECT_EQ(Row(2, 20240502).StdID, 1);  // other days unchanged
  EXPECT_EQ(Cells(Row(2, 20240502)), Cells(Row(1, 20240503)));
  // The whole period into group 2: the name of group 2's standard 3.
  ASSERT_EQ(ClD040FuncDlg::CopyTo(proc_.get(), 1, 1, 4, 2, 20240501, 0), 0) << wmtest::Detail();
  StSDUTINFO b = Row(4, 20240501);
  EXPECT_EQ(+b.StdID, 3);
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

// The print details of the window's settings: a fresh record as a staff
// list load leaves it, for report `kind`.
class D040PrnDlg : public D040Dlg {
 protected:
  void SetUp() override {
    D040Dlg::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    n_ = proc_->StaffCount();
    ASSERT_EQ(n_, 4);
    flags_.assign(static_cast<size_t>(n_), 1);
    prn_.RangeMode = 0;
    prn_.ListCount = prn_.TargetCount = static_cast<int32_t>(n_);
    prn_.Flags = flags_.data();
    prn_.CloseDay = 20;
    prn_.TimeBasis = 5;
    for (long i = 0; i < n_; ++i) {
      StD040STAFF s{};
      ASSERT_EQ(proc_->GetStaff(&s, i), 0);
      codes_.push_back(s.ShainID);
    }
  }
  std::string Item(HWND h, int id) {
    char t[64] = "";
    GetDlgItemText(h, id, t, sizeof t);
    return t;
  }
  std::string LastBox() {
    return drv_.MessageBoxes().empty() ? "" : d060test::U8(drv_.MessageBoxes().back().text);
  }
  // Sets an edit as typed and leaves it, as the focus moving on does.
  void Type(HWND h, int id, const char* text) {
    SetDlgItemText(h, id, text);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
  }
  void Radio(HWND h, int id) {
    for (int r : {IDC_D040P_ALL, IDC_D040P_RANGE, IDC_D040P_PICK}) CheckDlgButton(h, r, r == id ? 1 : 0);
    SendMessage(h, 1294, static_cast<WPARAM>(id), 0);
  }
  long n_ = 0;
  std::vector<unsigned char> flags_;
  std::vector<long> codes_;
  StD040FINDINFO find_{0, 0, -1, -1, 0, 0};
  StD040PRNINFO prn_{};
};

TEST_F(D040PrnDlg, ThePeriodFollowsTheClosingDayAndBadChoicesAreRefusedWithTheirFocus) {
  prn_.ReportKind = 1;
  const StD040PRNINFO before = prn_;
  ClD040PrnD dlg(nullptr, proc_.get(), &find_, &prn_);
  struct Refusal {
    int radio;
    const char *from, *to;
    const char* text;
    int focus;
  };
  const Refusal cases[] = {
      {IDC_D040P_RANGE, "000300", "000100", "印刷範囲に誤りがあります。", IDC_D040P_FROM},
      {IDC_D040P_RANGE, "", "000100", "印刷範囲に誤りがあります。", IDC_D040P_FROM},
      {IDC_D040P_RANGE, "000001", "", "印刷範囲に誤りがあります。", IDC_D040P_TO},
      {IDC_D040P_RANGE, "000050", "000060", "対象となる社員が見つかりません。", IDC_D040P_RANGE},
      {IDC_D040P_PICK, "000001", "000004", "対象となる社員が見つかりません。", IDC_D040P_PICK},
  };
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // Closing day 20 of duty month May: 4/21 to 5.
    EXPECT_EQ(Item(h, IDC_D040P_FIRSTMONTH) + Item(h, IDC_D040P_FIRSTDAY) + Item(h, IDC_D040P_LASTMONTH), " 421 5");
    EXPECT_EQ(d060test::U8(Item(h, IDC_D040P_CLOSE)), d060test::U8("20日"));
    EXPECT_EQ(d060test::U8(Item(h, IDC_D040P_HOUR)), d060test::U8(" 5時"));
    // The personal chart reads period and hour, neither the date nor the omit boxes.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_CLOSE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_HOUR)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_DATE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_OMITLEGAL)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_FROM)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_LIST)));
    EXPECT_EQ(Item(h, IDC_D040P_FROM) + "-" + Item(h, IDC_D040P_TO), "000001-000004");
    wmtest::ExpectSnapshot(h, "d040", "print_details", 0.02);
    // 末日: the whole month.
    SendDlgItemMessage(h, IDC_D040P_CLOSE, CB_SETCURSEL, 27, 0);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D040P_CLOSE, CBN_CLOSEUP), 0);
    EXPECT_EQ(Item(h, IDC_D040P_FIRSTMONTH) + Item(h, IDC_D040P_FIRSTDAY) + Item(h, IDC_D040P_LASTMONTH), " 5 1 5");
    for (const Refusal& c : cases) {
      Radio(h, c.radio);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, IDC_D040P_FROM)) != 0, c.radio == IDC_D040P_RANGE) << c.from;
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, IDC_D040P_LIST)) != 0, c.radio == IDC_D040P_PICK) << c.from;
      Type(h, IDC_D040P_FROM, c.from);
      Type(h, IDC_D040P_TO, c.to);
      const size_t boxes = drv_.MessageBoxes().size();
      SendMessage(h, 1204, VK_F12, 0);
      ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << c.from << "-" << c.to;
      EXPECT_EQ(LastBox(), d060test::U8(c.text)) << c.from << "-" << c.to;
      EXPECT_EQ(GetFocus(), GetDlgItem(h, c.focus)) << c.from << "-" << c.to;
    }
    // An empty code edit reads 000000 once left.
    Type(h, IDC_D040P_FROM, "");
    EXPECT_EQ(Item(h, IDC_D040P_FROM), "000000");
    SendMessage(h, WM_COMMAND, IDC_D040P_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancel keeps the record as it was.
  EXPECT_EQ(+prn_.CloseDay, +before.CloseDay);
  EXPECT_EQ(prn_.RangeMode, before.RangeMode);
  EXPECT_EQ(prn_.TargetCount, before.TargetCount);
  EXPECT_EQ(flags_, std::vector<unsigned char>(4, 1));
}

TEST_F(D040PrnDlg, TheDailyChartNeedsADateWithDutyAndFlagsOnlyEmployeesWithARowOnIt) {
  prn_.ReportKind = 0;
  // The month end group opens on 末日.
  prn_.CloseDay = 99;
  // On 5/25 only employee 4 has a duty row.
  Exec("DELETE FROM SDUTT WHERE SDUTT_ShainID <> 4 AND SDUTT_DutyYMD = '2024-05-25 00:00:00'");
  struct Try {
    const char* date;
    const char* text;
  };
  const Try refused[] = {
      {"", "印刷対象日が入力されていません。"},
      {"2024/06/10", "指定された印刷対象日の勤務時間情報が存在しません。"},  // after the latest duty month
      {"2024/03/10", "指定された印刷対象日の勤務時間情報が存在しません。"},  // no row that day
  };
  ClD040PrnD dlg(nullptr, proc_.get(), &find_, &prn_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_EQ(d060test::U8(Item(h, IDC_D040P_CLOSE)), d060test::U8("末日"));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_CLOSE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_HOUR)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_DATE)));
    for (const Try& t : refused) {
      SetDlgItemText(h, IDC_D040P_DATE, t.date);
      const size_t boxes = drv_.MessageBoxes().size();
      SendMessage(h, 1204, VK_F12, 0);
      ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << t.date;
      EXPECT_EQ(LastBox(), d060test::U8(t.text)) << t.date;
      EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_D040P_DATE)) << t.date;
    }
    // A date that is no date is cleared on leaving the edit.
    Type(h, IDC_D040P_DATE, "2024/02/30");
    EXPECT_EQ(Item(h, IDC_D040P_DATE), "");
    Type(h, IDC_D040P_DATE, "2024/5/25");
    EXPECT_EQ(Item(h, IDC_D040P_DATE), "2024/05/25");
    SendDlgItemMessage(h, IDC_D040P_HOUR, CB_SETCURSEL, 22, 0);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK) << LastBox();
  EXPECT_EQ(prn_.TargetDate, 20240525);
  EXPECT_EQ(prn_.TimeBasis, 22);
  EXPECT_EQ(+prn_.CloseDay, 99);  // disabled for the daily chart: kept
  // Only employee 4 has a row on 5/25.
  EXPECT_EQ(prn_.TargetCount, 1);
  for (long i = 0; i < n_; ++i) EXPECT_EQ(flags_[size_t(i)], codes_[size_t(i)] == 4 ? 1 : 0) << codes_[size_t(i)];
}

TEST_F(D040PrnDlg, TheStandardTableStoresTheOmitFlagsAndTheTickedEmployees) {
  prn_.ReportKind = 3;
  ClD040PrnD dlg(nullptr, proc_.get(), &find_, &prn_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_HOUR)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D040P_OMITSCHED)));
    CheckDlgButton(h, IDC_D040P_OMITSCHED, 1);
    SendDlgItemMessage(h, IDC_D040P_CLOSE, CB_SETCURSEL, 14, 0);  // 15日
    SendDlgItemMessage(h, IDC_D040P_HOUR, CB_SETCURSEL, 9, 0);    // ignored: disabled
    Radio(h, IDC_D040P_PICK);
    dlg.Employees().SetCheck(1, 1);
    dlg.Employees().SetCheck(3, 1);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK) << LastBox();
  EXPECT_EQ(prn_.RangeMode, 1);
  EXPECT_EQ(+prn_.CloseDay, 15);
  EXPECT_EQ(prn_.TimeBasis, 5);
  EXPECT_EQ(prn_.Omit[1], 0);
  EXPECT_EQ(prn_.Omit[2], 1);
  EXPECT_EQ(prn_.TargetCount, 2);
  EXPECT_EQ(flags_, (std::vector<unsigned char>{0, 1, 0, 1}));
  // Opened again, the ticks come back.
  ClD040PrnD again(nullptr, proc_.get(), &find_, &prn_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_EQ(again.Employees().GetCheck(0), 0);
    EXPECT_EQ(again.Employees().GetCheck(1), 1);
    EXPECT_EQ(again.Employees().GetCheck(3), 1);
    EXPECT_TRUE(IsDlgButtonChecked(h, IDC_D040P_PICK));
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_D040P_OMITSCHED), 1u);
    SendMessage(h, WM_COMMAND, IDC_D040P_CANCEL, 0);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// The search dialog reads its lists through the generic reader the program
// opens with a company, so it runs on a real company of its own.
class D040FindDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("D040FindTests");
    (void)app;
    co_.Open("d040find");
    if (HasFatalFailure()) return;
    co_.Row("SGRPT", {{"GroupID", "2"}, {"GroupName", "'工場'"}, {"WorkCloseDay", "99"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'総務部'"}});
  }
  void TearDown() override { co_.Close(); }
  static std::string Item(HWND h, int id) {
    char t[64] = {};
    GetDlgItemText(h, id, t, sizeof t);
    return t;
  }
  wmtest::OpenCompany co_;
  WmTestDriver drv_;
};

TEST_F(D040FindDlg, ListsTheCompanysGroupsAndDepartmentsRefusesAReversedRangeAndStoresOnlyAcceptedConditions) {
  StD040FINDINFO find{2, 0, 5, -1, 1, 2};
  ClD040FindD dlg(nullptr, &find);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    char caption[64] = {};
    GetWindowText(h, caption, sizeof caption);
    EXPECT_EQ(d060test::U8(caption), d060test::U8("勤務予定管理検索"));
    const auto groups = wmtest::PullNames(h, IDC_D040F_GROUP), depts = wmtest::PullNames(h, IDC_D040F_BUMON);
    // The new company's group 1 and the one added, after "no choice".
    EXPECT_EQ(groups, (std::vector<std::string>{d060test::U8("指定なし"), d060test::U8("就業グループ１"),
                                                d060test::U8("工場")}));
    EXPECT_EQ(wmtest::PullChosen(h, IDC_D040F_GROUP), d060test::U8("工場"));
    EXPECT_EQ(depts, (std::vector<std::string>{d060test::U8("全社"), d060test::U8("営業部"), d060test::U8("総務部")}));
    EXPECT_EQ(Item(h, IDC_D040F_FROM) + "-" + Item(h, IDC_D040F_TO), "000005-");
    EXPECT_TRUE(IsDlgButtonChecked(h, IDC_D040F_ACTIVE));
    EXPECT_TRUE(IsDlgButtonChecked(h, IDC_D040F_PARTOFF));
    wmtest::ExpectSnapshot(h, "d040", "search", 0.02);
    // A reversed range is refused with the focus on its start, nothing stored.
    SetDlgItemText(h, IDC_D040F_FROM, "300");
    SetDlgItemText(h, IDC_D040F_TO, "100");
    const size_t boxes = drv_.MessageBoxes().size();
    SendMessage(h, 1204, VK_F12, 0);
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(d060test::U8(drv_.MessageBoxes().back().text), d060test::U8("検索条件の指定に誤りがあります。"));
    EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_D040F_FROM));
    EXPECT_EQ(+find.ShainFrom, 5);
    // Accepted: the conditions go into the record.
    SetDlgItemText(h, IDC_D040F_FROM, "000001");
    SetDlgItemText(h, IDC_D040F_TO, "");
    CheckRadioButton(h, IDC_D040F_ALL, IDC_D040F_RETIRED, IDC_D040F_RETIRED);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+find.WorkGroupID, 2);
  EXPECT_EQ(+find.ShainFrom, 1);
  EXPECT_EQ(+find.ShainTo, -1);
  EXPECT_EQ(+find.Status, 2);
  EXPECT_EQ(+find.PartTime, 2);
  // Esc leaves the record as it was.
  const StD040FINDINFO before = find;
  ClD040FindD again(nullptr, &find);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    SetDlgItemText(h, IDC_D040F_FROM, "000009");
    SendMessage(h, WM_COMMAND, IDC_D040F_CANCEL, 0);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(+find.ShainFrom, +before.ShainFrom);
}

}  // namespace
