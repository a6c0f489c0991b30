// The plan-and-result print settings: the record's rules (refill on a new
// employee set, the report-kind rules, a failed allocation keeping the old
// flags) and the dialog 23016 on the real engine, with its reviewed look.
#include <gtest/gtest.h>

#include <string>

#include "ClMsgMgr.h"
#include "d030/ClD030PrnD.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;

namespace {

class D030Prn : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    if (HasFatalFailure()) return;
    ClMsgMgr::Instance()->SetDtlMsg("");
    d030prn::Init(&st_);
    Standard();  // employees 1 and 2 hold ledgers, April 2024 prepared
    for (long s : {1L, 2L}) {
      ASSERT_EQ(p_->FillMonthRows(s, 202404), 0);
      ASSERT_EQ(p_->RebuildOrder(s, 202404, true), 0);
    }
    StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
    ASSERT_EQ(p_->LoadStaff(202404, all), 0);
    ASSERT_GE(p_->GetEmployeeCount(), 2);
    ASSERT_EQ(d030prn::Refill(&st_, *p_), 0);
  }
  void TearDown() override {
    d030prn::g_alloc = saved_;
    d030prn::Free(&st_);
    D030Db::TearDown();
  }
  std::string Boxes() {
    std::string s;
    for (auto& b : drv_.MessageBoxes()) s += d060test::U8(b.text) + "|";
    return s;
  }
  static std::string Text(HWND h, int id) {
    char t[128] = {};
    GetDlgItemText(h, id, t, sizeof t);
    return d060test::U8(t);
  }
  static std::string Items(HWND h) {
    std::string s;
    const int n = static_cast<int>(SendDlgItemMessage(h, IDC_D030P_TARGET, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = {};
      SendDlgItemMessage(h, IDC_D030P_TARGET, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
      s += d060test::U8(t) + "|";
    }
    return s;
  }
  static bool On(HWND h, int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; }
  static bool Enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != 0; }
  static void Click(HWND h, int id) {
    if (id == IDC_D030P_ALL || id == IDC_D030P_RANGE || id == IDC_D030P_PICK || id == IDC_D030P_CLOSING ||
        id == IDC_D030P_MONTHLY)
      CheckDlgButton(h, id, BST_CHECKED);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
  }
  static void Type(HWND h, int id, const char* text) {
    SetDlgItemText(h, id, text);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
  }
  StD030PRNSTATE st_{};
  int32_t* (*saved_)(size_t) = d030prn::g_alloc;
  WmTestDriver drv_;
};

TEST_F(D030Prn, ANewEmployeeSetResetsTheRangeAndAFailedAllocationKeepsTheOldFlags) {
  const long n = p_->GetEmployeeCount();
  EXPECT_EQ(st_.count, n);
  ASSERT_NE(st_.selected, nullptr);
  EXPECT_EQ(st_.code_from, p_->GetStaff(0).ShainID);
  EXPECT_EQ(st_.code_to, p_->GetStaff(n - 1).ShainID);
  st_.kind = 3, st_.skip = 1, st_.basis = 1, st_.target = 2, st_.range = 2;
  st_.selected[0] = 1;
  int32_t* old = st_.selected;
  // The new array cannot be had: the record keeps the old one whole.
  d030prn::g_alloc = [](size_t) -> int32_t* { return nullptr; };
  EXPECT_EQ(d030prn::Refill(&st_, *p_), -10000);
  EXPECT_EQ(st_.selected, old);
  EXPECT_EQ(st_.count, n);
  EXPECT_EQ(st_.selected[0], 1);
  EXPECT_EQ(st_.range, 2);
  d030prn::g_alloc = saved_;
  ASSERT_EQ(d030prn::Refill(&st_, *p_), 0);
  EXPECT_EQ(st_.selected[0], 0);
  EXPECT_EQ(st_.basis, 0);
  EXPECT_EQ(st_.target, 0);
  EXPECT_EQ(st_.range, 0);
  EXPECT_EQ(st_.kind, 3);
  EXPECT_EQ(st_.skip, 1);
  // An empty employee set changes nothing.
  ClD030Proc empty;
  st_.range = 1;
  EXPECT_EQ(d030prn::Refill(&st_, empty), 0);
  EXPECT_EQ(st_.range, 1);
  EXPECT_EQ(st_.count, n);
}

TEST_F(D030Prn, KindRules) {
  StD030PRNSTATE s{};
  auto run = [&](int kind, int week) {
    s.basis = 1, s.skip = 1, s.target = 3;
    d030prn::KindRules(&s, kind, week);
    return std::to_string(s.basis) + std::to_string(s.skip) + std::to_string(s.target);
  };
  EXPECT_EQ(run(0, 2), "012");
  EXPECT_EQ(run(0, 0), "011");  // the month tab prints week 1
  EXPECT_EQ(run(1, 2), "110");
  EXPECT_EQ(run(2, 2), "010");
  EXPECT_EQ(run(3, 2), "010");
  EXPECT_EQ(run(4, 2), "000");
  EXPECT_EQ(run(9, 2), "113");
}

TEST_F(D030Prn, WeeklyReportListsTheWeeksAndStoresTheChosenOne) {
  st_.kind = 0;
  d030prn::KindRules(&st_, 0, 2);
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    const std::string m = d060test::U8("2024年 4月");  // the company uses western years
    EXPECT_EQ(Items(h), m + d060test::U8(" 第1週|") + m + d060test::U8(" 第2週|") + m + d060test::U8(" 第3週|") + m +
                            d060test::U8(" 第4週|") + m + d060test::U8(" 第5週|"));
    EXPECT_EQ(SendDlgItemMessage(h, IDC_D030P_TARGET, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Enabled(h, IDC_D030P_TARGET));
    EXPECT_TRUE(On(h, IDC_D030P_MONTHLY));
    EXPECT_FALSE(Enabled(h, IDC_D030P_CLOSING));
    EXPECT_TRUE(Enabled(h, IDC_D030P_SKIP));
    EXPECT_TRUE(On(h, IDC_D030P_ALL));
    EXPECT_FALSE(Enabled(h, IDC_D030P_FROM));
    EXPECT_FALSE(Enabled(h, IDC_D030P_LIST));
    EXPECT_EQ(Text(h, IDC_D030P_FROM), "000001");
    EXPECT_EQ(dlg.List()->GetCount(), p_->GetEmployeeCount());
    wmtest::ExpectSnapshot(h, "work", "d030_prn", 0.02);
    // Enter never closes the dialog.
    SendMessage(h, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(h));
    SendDlgItemMessage(h, IDC_D030P_TARGET, CB_SETCURSEL, 3, 0);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(st_.target, 4);
  EXPECT_EQ(st_.basis, 0);
  EXPECT_EQ(st_.range, 0);
}

TEST_F(D030Prn, MonthlyReportOnTheClosingDayStoresBasisOneAndTheMonth) {
  st_.kind = 1;
  st_.target = 2;
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_TRUE(Enabled(h, IDC_D030P_CLOSING));
    CheckDlgButton(h, IDC_D030P_MONTHLY, BST_UNCHECKED);
    Click(h, IDC_D030P_CLOSING);
    EXPECT_EQ(Items(h), d060test::U8("2024年 4月 １ヶ月|"));
    EXPECT_FALSE(Enabled(h, IDC_D030P_TARGET));
    Click(h, IDC_D030P_SET);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(st_.basis, 1);
  EXPECT_EQ(st_.target, 0);
}

TEST_F(D030Prn, MatrixReportHasNoSkipAndCancelStoresNothing) {
  st_.kind = 4;
  st_.skip = 1;
  d030prn::KindRules(&st_, 4, 1);
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_FALSE(Enabled(h, IDC_D030P_SKIP));
    EXPECT_FALSE(On(h, IDC_D030P_SKIP));
    EXPECT_EQ(Items(h), d060test::U8("2024年 4月 １ヶ月|"));
    Click(h, IDC_D030P_PICK);
    Click(h, IDC_D030P_CANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(st_.range, 0);
}

TEST_F(D030Prn, RangesAndSelectionsAreCheckedBeforeStoring) {
  const long n = p_->GetEmployeeCount();
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    Click(h, IDC_D030P_RANGE);
    EXPECT_TRUE(Enabled(h, IDC_D030P_FROM));
    EXPECT_FALSE(Enabled(h, IDC_D030P_LIST));
    EXPECT_FALSE(On(h, IDC_D030P_ALL));
    Type(h, IDC_D030P_FROM, "abc");
    EXPECT_EQ(Text(h, IDC_D030P_FROM), "000000");
    Type(h, IDC_D030P_FROM, "42");
    EXPECT_EQ(Text(h, IDC_D030P_FROM), "000042");
    Type(h, IDC_D030P_FROM, "100");
    Type(h, IDC_D030P_TO, "50");
    Click(h, IDC_D030P_SET);  // upside down
    Type(h, IDC_D030P_FROM, "0");
    Type(h, IDC_D030P_TO, "50");
    Click(h, IDC_D030P_SET);  // 0 on one side
    Type(h, IDC_D030P_FROM, "500000");
    Type(h, IDC_D030P_TO, "600000");
    Click(h, IDC_D030P_SET);  // nobody inside
    EXPECT_TRUE(IsWindow(h));
    // The typed codes survive switching the radios; all-employees keeps
    // the stored codes.
    Click(h, IDC_D030P_PICK);
    EXPECT_TRUE(Enabled(h, IDC_D030P_LIST));
    EXPECT_FALSE(Enabled(h, IDC_D030P_FROM));
    Click(h, IDC_D030P_SET);  // nobody checked
    Click(h, IDC_D030P_RANGE);
    EXPECT_EQ(Text(h, IDC_D030P_FROM), "500000");
    Click(h, IDC_D030P_ALL);
    Click(h, IDC_D030P_SET);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::string range = d060test::U8("印刷範囲に誤りがあります。");
  const std::string none = d060test::U8("対象となる社員が見つかりません。");
  EXPECT_EQ(Boxes(), range + "|" + range + "|" + none + "|" + none + "|");
  EXPECT_EQ(st_.range, 0);
  EXPECT_EQ(st_.code_from, p_->GetStaff(0).ShainID);
  EXPECT_EQ(st_.code_to, p_->GetStaff(n - 1).ShainID);
}

TEST_F(D030Prn, ARangeAndASelectionAreStored) {
  const long last = p_->GetStaff(p_->GetEmployeeCount() - 1).ShainID;
  {
    ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      Click(h, IDC_D030P_RANGE);
      Type(h, IDC_D030P_FROM, "2");
      Type(h, IDC_D030P_TO, std::to_string(last).c_str());
      Click(h, IDC_D030P_SET);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(st_.range, 1);
  EXPECT_EQ(st_.code_from, 2);
  EXPECT_EQ(st_.code_to, last);
  {
    ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      EXPECT_TRUE(On(h, IDC_D030P_RANGE));
      Click(h, IDC_D030P_PICK);
      dlg.List()->SetCheck(1, 1);
      Click(h, IDC_D030P_SET);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(st_.range, 2);
  EXPECT_EQ(st_.selected[0], 0);
  EXPECT_EQ(st_.selected[1], 1);
  // Shown again, the check marks come from the flags.
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_EQ(dlg.List()->GetCheck(0), 0);
    EXPECT_EQ(dlg.List()->GetCheck(1), 1);
    Click(h, IDC_D030P_CANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
