// The plan-and-result print settings: the record's rules (refill on a new
// employee set, the report-kind rules, a failed allocation keeping the old
// flags) and the dialog 23016 on the real engine, with its reviewed look;
// and the five reports: page counts and breaks, day headers of weeks and
// closing-day periods, the print order, the matrix blocks, the asterisk
// limits, every field in its form and a PDF of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ClMsgMgr.h"
#include "FormEng.h"
#include "print/PrnInfo.h"
#include "wm_formpdf.h"
#include "d030/ClD030PrnD.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "common/WorkDates.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;
using d060test::Hm;
using d060test::U8;

namespace {

// Checks the print settings record, the dialog that edits it and the pages built from it, all on
// one prepared month. SetUp writes masters and ledgers, fills the month rows, loads the staff and
// only then refills the record, which takes its employee count and code range from that staff.
// Dialog tests act from an idle callback while DoModal blocks, then look at what was stored in
// st_. Report tests enter times with Day(), call Pages() to tally and count, and then Build() to
// read a page as a map from field name to text; Build() relies on the tally that p_ holds from the
// last Pages() call.
class D030Prn : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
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
    // The allocation hook is a global that outlives the test, so it is put back here even if a
    // failed assertion left the test before its own restore.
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
    // A hand-sent BN_CLICKED does not change a button's state, so the radio is checked first, as a
    // real click would do. CheckDlgButton sets this one button and leaves the others of its group
    // alone.
    if (id == IDC_D030P_ALL || id == IDC_D030P_RANGE || id == IDC_D030P_PICK || id == IDC_D030P_CLOSING ||
        id == IDC_D030P_MONTHLY)
      CheckDlgButton(h, id, BST_CHECKED);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
  }
  static void Type(HWND h, int id, const char* text) {
    SetDlgItemText(h, id, text);
    // SetDlgItemText moves no focus, so the EN_KILLFOCUS that makes the dialog tidy the typed code
    // is sent by hand: "42" becomes "000042".
    SendMessage(h, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
  }
  using Page = std::map<std::string, std::string>;
  StD030PERIOD Period(long ym = 202404) {
    StD030PERIOD p{};
    ClD030Proc::SetPeriodMonth(&p, ym);
    p.ShownYM = static_cast<int32_t>(ym);
    return p;
  }
  // Page n of the kind after a tally and a count, as name -> text (UTF-8).
  Page Build(int kind, long page, const StD030PERIOD& period) {
    // FieldRoom gives the largest number of fields for the kind; the page may use fewer, and the
    // first empty name marks the end.
    std::vector<StOBJINFO> f(static_cast<size_t>(ClD030Proc::FieldRoom(kind)));
    EXPECT_EQ(p_->BuildPageFields(kind, page, period, st_, f.data(), static_cast<long>(f.size())), 0);
    Page out;
    for (const StOBJINFO& o : f) {
      if (o.strName.IsEmpty()) break;
      // The map would silently overwrite a repeated name, so a field written twice on one page is
      // caught here.
      EXPECT_EQ(out.count(o.strName.GetString()), 0u) << o.strName.GetString();
      out[o.strName.GetString()] = d060test::U8(o.strValue.GetString());
    }
    return out;
  }
  long Pages(int kind, const StD030PERIOD& period, long all = 0) {
    // The tally stays in p_ and replaces the one before it, so the pages of one kind must be built
    // before the next kind is counted.
    EXPECT_EQ(p_->Tally(kind, period, st_, all), 0) << wmtest::Detail();
    return p_->CountPages(kind);
  }
  static void ExpectInForm(const char* form, const Page& page) {
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    // Looks up every field of the page among the form's objects, so a misspelt field name fails
    // here and does not just go missing from the print. Fields of the form that the page leaves
    // out are not reported.
    for (const auto& kv : page) EXPECT_TRUE(have.count(kv.first)) << form << " lacks " << kv.first;
  }
  static wmtest::FormPage Cp932(const Page& page) {
    wmtest::FormPage out;
    // Pages are kept in UTF-8 for comparing with the literals; the form writer gets its values in
    // code page 932.
    for (const auto& kv : page) out[kv.first] = wpcom::Utf8ToCp932(kv.second);
    return out;
  }
  void Day(long shain, long reg, long day, long plan, long result, long ym = 202404) {
    StD030PLAN d{};
    d.ShainID = static_cast<int32_t>(shain), d.RegID = static_cast<int32_t>(reg);
    // Year-month and day are joined into one number: 202404 and 3 give 20240403.
    d.WorkYMD = wp::YmdToDate(ym * 100 + day);
    d.Plan = static_cast<int32_t>(plan), d.Result = static_cast<int32_t>(result);
    ASSERT_EQ(p_->WritePlan(1, d), 0) << wmtest::Detail();
  }
  void Prepare(std::initializer_list<long> staff, long ym = 202404) {
    for (long s : staff) {
      ASSERT_EQ(p_->FillMonthRows(s, ym), 0);
      ASSERT_EQ(p_->RebuildOrder(s, ym, true), 0);
    }
    StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
    ASSERT_EQ(p_->LoadStaff(ym, all), 0);
    // Refill puts range, basis and target back to 0, so a test must choose its print settings
    // after Prepare, not before.
    ASSERT_EQ(d030prn::Refill(&st_, *p_), 0);
  }
  StD030PRNSTATE st_{};
  // Taken when the fixture object is built, before the test body can replace the hook.
  int32_t* (*saved_)(size_t) = d030prn::g_alloc;
  WmTestDriver drv_;
};

TEST_F(D030Prn, ANewEmployeeSetResetsTheRangeAndAFailedAllocationKeepsTheOldFlags) {
  const long n = p_->GetEmployeeCount();
  EXPECT_EQ(+st_.count, n);
  ASSERT_NE(+st_.selected, nullptr);
  EXPECT_EQ(st_.code_from, +p_->GetStaff(0).ShainID);
  EXPECT_EQ(st_.code_to, +p_->GetStaff(n - 1).ShainID);
  // Values other than the defaults, so that both a kept field and a reset one can be told apart
  // below.
  st_.kind = 3, st_.skip = 1, st_.basis = 1, st_.target = 2, st_.range = 2;
  st_.selected[0] = 1;
  int32_t* old = st_.selected;
  // The new array cannot be had: the record keeps the old one whole.
  d030prn::g_alloc = [](size_t) -> int32_t* { return nullptr; };
  // The allocation comes before any change to the record: on failure the pointer, count, flags and
  // range are all as they were.
  EXPECT_EQ(d030prn::Refill(&st_, *p_), -10000);
  EXPECT_EQ(+st_.selected, old);
  EXPECT_EQ(+st_.count, n);
  EXPECT_EQ(st_.selected[0], 1);
  EXPECT_EQ(st_.range, 2);
  d030prn::g_alloc = saved_;
  // With memory available the same call clears the flags, basis, target and range, but keeps the
  // kind and the skip setting, which do not depend on the employees.
  ASSERT_EQ(d030prn::Refill(&st_, *p_), 0);
  EXPECT_EQ(st_.selected[0], 0);
  EXPECT_EQ(st_.basis, 0);
  EXPECT_EQ(st_.target, 0);
  EXPECT_EQ(st_.range, 0);
  EXPECT_EQ(+st_.kind, 3);
  EXPECT_EQ(st_.skip, 1);
  // An empty employee set changes nothing.
  ClD030Proc empty;
  st_.range = 1;
  // A ClD030Proc with no staff loaded returns 0 like a success, yet the range just set and the
  // count of the earlier staff remain.
  EXPECT_EQ(d030prn::Refill(&st_, empty), 0);
  EXPECT_EQ(st_.range, 1);
  EXPECT_EQ(+st_.count, n);
}

TEST_F(D030Prn, KindRules) {
  StD030PRNSTATE s{};
  auto run = [&](int kind, int week) {
    // Every call starts from the same basis 1, skip 1 and target 3, so a digit that still has its
    // starting value was left alone by the rule.
    s.basis = 1, s.skip = 1, s.target = 3;
    d030prn::KindRules(&s, kind, week);
    return std::to_string(s.basis) + std::to_string(s.skip) + std::to_string(s.target);
  };
  // The digits are basis, skip and target: the weekly report drops the closing-day basis, keeps
  // skip and takes the given week as its target.
  EXPECT_EQ(run(0, 2), "012");
  EXPECT_EQ(run(0, 0), "011");  // the month tab prints week 1
  // Of the five kinds only this one keeps the basis. Its target becomes 0, because it covers a
  // whole month and no single week.
  EXPECT_EQ(run(1, 2), "110");
  EXPECT_EQ(run(2, 2), "010");
  EXPECT_EQ(run(3, 2), "010");
  EXPECT_EQ(run(4, 2), "000");
  // Kind 9 is none of the five reports, so nothing in the record changes.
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
    // Targets count weeks from 1 and the list counts from 0, so target 2 shows as item 1.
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
  // Item 3 of the list was chosen, which is stored as week 4.
  EXPECT_EQ(st_.target, 4);
  EXPECT_EQ(st_.basis, 0);
  EXPECT_EQ(st_.range, 0);
}

TEST_F(D030Prn, MonthlyReportOnTheClosingDayStoresBasisOneAndTheMonth) {
  st_.kind = 1;
  // A leftover week number: the dialog has to store 0 for a monthly report, as checked at the end.
  st_.target = 2;
  ClD030PrnD dlg(nullptr, p_.get(), 202404, 5, &st_);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_TRUE(Enabled(h, IDC_D030P_CLOSING));
    // Click() would leave the monthly radio checked beside the closing-day one, so it is cleared
    // by hand first.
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
  // The choice of picked employees was made in the window only; the record is written when the
  // settings are accepted, not on each click.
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
    // Click() checked only the range radio, so it is the dialog that cleared this one.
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
    // The range is well formed, 500000 to 600000, but holds no employee, so it gets the other
    // message from the two before it.
    Click(h, IDC_D030P_SET);  // nobody inside
    // Three refused attempts have left the dialog open with its input in place.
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
    // The edit fields still hold 500000 and 600000, but with all employees chosen they are neither
    // checked nor stored.
    Click(h, IDC_D030P_SET);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::string range = d060test::U8("印刷範囲に誤りがあります。");
  const std::string none = d060test::U8("対象となる社員が見つかりません。");
  EXPECT_EQ(Boxes(), range + "|" + range + "|" + none + "|" + none + "|");
  EXPECT_EQ(st_.range, 0);
  // These are still the first and last employee codes that Refill put there in SetUp.
  EXPECT_EQ(st_.code_from, +p_->GetStaff(0).ShainID);
  EXPECT_EQ(st_.code_to, +p_->GetStaff(n - 1).ShainID);
}

TEST_F(D030Prn, ARangeAndASelectionAreStored) {
  const long last = p_->GetStaff(p_->GetEmployeeCount() - 1).ShainID;
  {
    // The inner block destroys this dialog before the next one is built on the same record.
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
      // Row n of the list stands for flag n of the record, so checking row 1 must set selected[1]
      // and leave selected[0] at 0.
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

// Employee 1 alone: 23 rows fill one page with the day total on row 24,
// 24 rows make a second page holding only that total.
TEST_F(D030Prn, WeeklySheetsBreakAfterTwentyFourRows) {
  // Eighteen more works for 保守: 開発 has a head and 2 works, 保守 a head and 19 works, which makes 3 +
  // 20 = 23 rows.
  for (long w = 4; w <= 21; ++w) {
    Master(false, w, ("作業" + std::to_string(w)).c_str(), w);
    Link(1, 2, w, w);
  }
  ASSERT_EQ(p_->LoadMasters(), 0);
  Prepare({1});
  // Codes 1 to 1 leave employee 2 out, whose rows would otherwise change the row count.
  st_.range = 1, st_.code_from = 1, st_.code_to = 1;
  d030prn::KindRules(&st_, 0, 1);
  Day(1, 65537, 1, Hm(8), Hm(7, 30));
  const StD030PERIOD period = Period();
  ASSERT_EQ(Pages(0, period), 1);
  // The day total counts as a row: 23 + 1 fills the page exactly.
  ASSERT_EQ(p_->PrintRows().size(), 24u);
  Page p = Build(0, 1, period);
  EXPECT_EQ(p.at("D2401"), U8("　　　　　日計"));
  EXPECT_EQ(p.at("D0101"), U8("開発"));
  EXPECT_EQ(p.at("D0201"), U8("　設計"));
  // Column 01 holds the label, 02 to 08 the days from Monday to Sunday, 09 the plan total and 10
  // the result total. The day cell shows the plan of 8:00, not the result of 7:30.
  EXPECT_EQ(p.at("D0202"), "8:00") << "Monday the 1st in the Monday column";
  EXPECT_EQ(p.at("D0209"), "8:00");
  EXPECT_EQ(p.at("D0210"), "7:30");
  EXPECT_EQ(p.at("D0102"), "8:00") << "the business row sums its works";
  EXPECT_EQ(p.at("D2402"), "8:00");
  EXPECT_EQ(p.at("D2403"), "0:00") << "a total row writes every day";
  EXPECT_EQ(p.count("D0302"), 0u) << "an empty day is not written";
  EXPECT_EQ(p.at("D0309"), "0:00") << "row totals always are";
  EXPECT_EQ(p.at("T01"), U8("1(月)"));
  EXPECT_EQ(p.at("T07"), U8("7(日)"));
  EXPECT_EQ(p.at("StaffCode"), "000001");
  EXPECT_EQ(p.at("SubTitle"), U8("（2024年 4月第１週）"));
  EXPECT_EQ(p.count("BumonName"), 1u);
  ExpectInForm("D030A", p);
  const std::string pdf = (root_ / "d030a.pdf").string();
  p["Title"] = U8("予定実績表（週）");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, std::vector<std::pair<std::string, wmtest::FormPage>>{{wmtest::FormFile("D030A"), Cp932(p)}}));
  EXPECT_NE(wmtest::PdfText(pdf).find(U8("日計")), std::string::npos);
  // The variable's text is put directly in front of the file name, so a directory must end with
  // its separator. Without the variable no copy is kept.
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, std::string(keep) + "d030a.pdf", std::filesystem::copy_options::overwrite_existing);

  Master(false, 22, "作業22", 22);
  Link(1, 2, 22, 22);
  ASSERT_EQ(p_->LoadMasters(), 0);
  Prepare({1});
  st_.range = 1, st_.code_from = 1, st_.code_to = 1;
  d030prn::KindRules(&st_, 0, 1);
  // One more work makes 24 rows, so the day total, always on row 24, no longer fits on the first
  // page.
  ASSERT_EQ(Pages(0, period), 2);
  Page second = Build(0, 2, period);
  EXPECT_EQ(second.at("D2401"), U8("　　　　　日計"));
  EXPECT_EQ(second.count("D0101"), 0u) << "the second page holds only the total";
  // Row 24 is filled here as well, but by the last work and not by the total.
  EXPECT_EQ(Build(0, 1, period).count("D2401"), 1u);
  // Week 1 of August 2024 begins on a Thursday.
  st_.target = 1;
  Prepare({1}, 202408);
  // Prepare() reset the record, so range and week are set again.
  st_.range = 1, st_.code_from = 1, st_.code_to = 1, st_.target = 1;
  const StD030PERIOD august = Period(202408);
  ASSERT_GE(Pages(0, august), 1);
  // Columns stay tied to weekdays: 1 August falls in column 4, and columns 1 to 3 get no heading.
  Page aug = Build(0, 1, august);
  EXPECT_EQ(aug.count("T03"), 0u);
  EXPECT_EQ(aug.at("T04"), U8("1(木)"));
  EXPECT_EQ(aug.at("T07"), U8("4(日)"));
}

// A closing day of 20 heads April 2024 from 21 March to 20 April; the
// period's days index from the previous month's first.
TEST_F(D030Prn, MonthlySheetOnTheClosingDay) {
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 21), 0);
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 31), 10);
  // March gives 31 - 20 = 11 days, indexes 0 to 10, so 1 April has index 11 and 20 April 11 + 19 =
  // 30.
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 1), 11);
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 20), 30);
  Exec("UPDATE SGRPT SET SGRPT_WorkCloseDay = 20");
  // The closing day was changed directly in the database, so the groups are read again for p_ to
  // use it.
  ASSERT_EQ(p_->LoadGroups(), 0);
  // The period reaches into March, so both months need their rows. April comes second to leave its
  // staff loaded.
  Prepare({1, 2}, 202403);
  Prepare({1, 2});
  Day(1, 65537, 25, Hm(6), -1, 202403);
  Day(1, 65537, 20, Hm(5), -1);
  Day(1, 65537, 21, Hm(9), -1);  // after the period
  st_.range = 1, st_.code_from = 1, st_.code_to = 1;
  d030prn::KindRules(&st_, 1, 0);
  // Set after Prepare(), which cleared it; the rules for kind 1 would have kept it.
  st_.basis = 1;
  const StD030PERIOD period = Period();
  ASSERT_EQ(Pages(1, period), 1);
  Page p = Build(1, 1, period);
  EXPECT_EQ(p.at("T01"), U8("21(木)"));
  EXPECT_EQ(p.at("T11"), U8("31(日)"));
  EXPECT_EQ(p.at("T12"), U8("1(月)"));
  EXPECT_EQ(p.at("T31"), U8("20(土)"));
  EXPECT_EQ(p.count("T32"), 0u);
  // The name is D, row 02, 1 for plan and column 05. 25 March has index 4, and columns count from
  // 1.
  EXPECT_EQ(p.at("D02105"), "6:00") << "25 March is the fifth day of the period";
  EXPECT_EQ(p.at("D02131"), "5:00");
  // Column 32 is the row total: 6:00 + 5:00. The 9:00 of 21 April would have made it 20:00.
  EXPECT_EQ(p.at("D02132"), "11:00") << "21 April lies after the period";
  EXPECT_EQ(p.at("D20132"), "11:00");
  EXPECT_EQ(p.at("T2001"), U8("　　　　　合計"));
  ExpectInForm("D030B", p);
  const std::string pdf = (root_ / "d030b.pdf").string();
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, std::vector<std::pair<std::string, wmtest::FormPage>>{{wmtest::FormFile("D030B"), Cp932(p)}}));
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, std::string(keep) + "d030b.pdf", std::filesystem::copy_options::overwrite_existing);
  // The calendar month when the basis is the month.
  st_.basis = 0;
  ASSERT_EQ(Pages(1, period), 1);
  Page month = Build(1, 1, period);
  EXPECT_EQ(month.at("T01"), U8("1(月)"));
  EXPECT_EQ(month.at("T30"), U8("30(火)"));
  EXPECT_EQ(month.count("T31"), 0u);
  // Now 25 March drops out and 21 April counts: 5:00 + 9:00. The total stays in column 32 even
  // though April ends at column 30.
  EXPECT_EQ(month.at("D02132"), "14:00");
}

// The totals: the newest business group first, its works newest first;
// the grand total on row 20; the asterisk limits of the cells and totals.
TEST_F(D030Prn, TotalsFollowThePrintOrderAndTheirLimits) {
  // All ledger rows get the same old date first, so that only the two updates below decide the
  // order.
  Exec("UPDATE SREGT SET SREGT_CreateYMD = '2024-01-01 00:00:00', SREGT_UpdateYMD = '2024-01-01 00:00:00'");
  Exec("UPDATE SREGT SET SREGT_UpdateYMD = '2024-03-05 10:00:00' WHERE SREGT_ShainID = 1 AND SREGT_RegID = 65538");
  Exec("UPDATE SREGT SET SREGT_UpdateYMD = '2024-02-01 10:00:00' WHERE SREGT_ShainID = 2 AND SREGT_RegID = 131075");
  const StD030PERIOD period = Period();
  ASSERT_EQ(p_->BuildPrintOrder(202404, 0), 0);
  std::string order;
  for (const auto& q : p_->PrintOrder()) order += std::to_string(q.business) + "-" + std::to_string(q.work) + " ";
  // 開発 leads because its newest pair, 1-2, is from March and 保守's is from February. Inside 開発 the
  // March pair comes before 1-1, still dated January.
  EXPECT_EQ(order, "1-2 1-1 2-3 ");
  // Day 11 has a plan but a result of -1, which adds nothing, so the plan total covers eleven days
  // and the result total ten.
  for (long d = 1; d <= 11; ++d) Day(1, 131075, d, 59999941, d <= 10 ? 59999994 : -1);
  Day(1, 65537, 1, Hm(8), -1);
  Day(2, 131075, 1, Hm(1), -1);
  ASSERT_EQ(Pages(2, period), 1);
  Page p = Build(2, 1, period);
  EXPECT_EQ(p.at("T0101"), U8("開発"));
  EXPECT_EQ(p.at("T0201"), U8("　製造"));
  EXPECT_EQ(p.at("T0301"), U8("　設計"));
  EXPECT_EQ(p.at("D03101"), "8:00");
  EXPECT_EQ(p.at("T0401"), U8("保守"));
  EXPECT_EQ(p.at("D05101"), "*******") << "59999941 and 1:00 of employee 2";
  // Eleven plans of 59999941 come to 659999351 even before employee 2's hour, too much for the
  // total column.
  EXPECT_EQ(p.at("D05132"), "********");
  // 10 * 59999994 is 599999940; at 100 units a minute that is 5999999 whole minutes, or 99999
  // hours and 59 minutes, which still fits.
  EXPECT_EQ(p.at("D05232"), "99999:59") << "ten days of 59999994";
  // One day of 59999994 is already too large for a day cell, though ten of them fit the total: the
  // two have different limits.
  EXPECT_EQ(p.at("D05202"), "*******");
  EXPECT_EQ(p.at("T2001"), U8("　　　　　合計"));
  EXPECT_EQ(p.at("D20230"), "0:00");
  EXPECT_EQ(p.count("T0601"), 0u);
  ExpectInForm("D030C", p);
  // Totals by employee: each business and each work with its employees.
  ASSERT_EQ(Pages(3, period), 1);
  Page by = Build(3, 1, period);
  std::string labels;
  for (int r = 1; r <= 20; ++r) {
    char n[8];
    std::snprintf(n, sizeof n, "T%02d01", r);
    // Rows without a label are skipped, so the total on row 20 follows directly after the last
    // used row in the joined text.
    if (by.count(n)) labels += by.at(n) + "|";
  }
  char name1[64] = {}, name2[64] = {};
  p_->GetStaffName(1, name1, 0);
  p_->GetStaffName(2, name2, 0);
  const std::string n1 = U8(name1), n2 = U8(name2);
  // 製造 has no employee below it: employee 1 holds the pair but has no time on it. One wide space
  // marks a work or an employee of a business, two an employee of a work.
  EXPECT_EQ(labels, U8("開発|　") + n1 + U8("|　製造|　設計|　　") + n1 + U8("|保守|　") + n1 +
                        U8("|　") + n2 + U8("|　試験|　　") + n1 + U8("|　　") + n2 + U8("|　　　　　合計|"));
  ExpectInForm("D030D", by);
  // The tuples hold copies of the two pages, and kind only serves to name the report in a failure
  // message.
  for (auto [kind, page, form] : {std::tuple{2, p, "D030C"}, std::tuple{3, by, "D030D"}}) {
    const std::string pdf = (root_ / (std::string(form) + ".pdf")).string();
    ASSERT_TRUE(wmtest::WriteFormPdf(pdf, std::vector<std::pair<std::string, wmtest::FormPage>>{{wmtest::FormFile(form), Cp932(page)}})) << kind;
    if (const char* keep = getenv("WM_KEEP_PDF"))
      std::filesystem::copy_file(pdf, std::string(keep) + form + ".pdf", std::filesystem::copy_options::overwrite_existing);
  }
}

// Seventeen employees in range make two blocks; the second shows one
// employee and fifteen empty heads; nobody in range makes no page.
TEST_F(D030Prn, TheMatrixHasSixteenEmployeesABlock) {
  std::vector<long> more;
  // Fifteen new employees, 10 to 24, join 1 and 2 to make 17, one more than a block holds.
  for (long e = 10; e < 25; ++e) {
    Employee(e, ("社員" + std::to_string(e)).c_str());
    Link(e, 2, 3, 1);
    more.push_back(e);
  }
  for (long e : more) {
    ASSERT_EQ(p_->FillMonthRows(e, 202404), 0);
    ASSERT_EQ(p_->RebuildOrder(e, 202404, true), 0);
  }
  // Comes after the new employees have their month rows, because it loads the staff and sizes the
  // record's flags for all of them.
  Prepare({1, 2});
  ASSERT_EQ(p_->GetEmployeeCount(), 17);
  Day(24, 131075, 3, Hm(2), Hm(3));
  d030prn::KindRules(&st_, 4, 0);
  const StD030PERIOD period = Period();
  ASSERT_EQ(Pages(4, period), 2);
  Page first = Build(4, 1, period);
  Page second = Build(4, 2, period);
  EXPECT_EQ(first.at("T01CD"), "000001");
  // The block holds 1, 2 and 10 to 23: 2 + 14 = 16 employees, which leaves 24 for the second page.
  EXPECT_EQ(first.at("T16CD"), "000023");
  EXPECT_EQ(second.at("T01CD"), "000024");
  // An unused head is written as an empty text and not left out, so at() finds it.
  EXPECT_EQ(second.at("T02CD"), "");
  EXPECT_EQ(second.at("T16NM"), "");
  EXPECT_EQ(second.at("T40"), U8("　　　　　合計"));
  // 保守-試験 is the last row before the total: 2:00 and 3:00 for employee 24.
  std::string row;
  for (int r = 1; r < 40; ++r) {
    char n[8];
    std::snprintf(n, sizeof n, "T%02d", r);
    // Skipping the T leaves the two-digit row number, which also ends the names of the cells in
    // that row.
    if (second.count(n) && second.at(n) == U8("　試験")) row = n + 1;
  }
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(second.at("AA" + row), "2:00");
  EXPECT_EQ(second.at("AB" + row), "3:00");
  EXPECT_EQ(second.count("AC" + row), 0u) << "empty totals are not written";
  EXPECT_EQ(second.at("AA40"), "2:00");
  // Each employee has two columns, plan then result, so sixteen need 32: AA to AZ are 26 and BA to
  // BF the other six. BF is the result of the sixteenth, empty head, and the total row writes it
  // all the same.
  EXPECT_EQ(second.at("BF40"), "0:00");
  ExpectInForm("D030E", first);
  ExpectInForm("D030E", second);
  const std::string pdf = (root_ / "d030e.pdf").string();
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, std::vector<std::pair<std::string, wmtest::FormPage>>{{wmtest::FormFile("D030E"), Cp932(second)}}));
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, std::string(keep) + "d030e.pdf", std::filesystem::copy_options::overwrite_existing);
  st_.range = 1, st_.code_from = 500000, st_.code_to = 600000;
  // A range without employees is no error: the tally inside Pages() still returns 0 and the count
  // is simply 0 pages.
  EXPECT_EQ(Pages(4, period), 0);
}

}  // namespace
