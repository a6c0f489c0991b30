// The cash denomination table on the fixture round: the break-down into
// notes and coins, the procedures' cash rows, departments and ghost
// sections, subtotals and recounts, the printed pages and their form, the
// text export, the dialogs and the window in both orders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ClFunctionBar.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR050Wnd.h"
#include "ClSaveMgr.h"
#include "FormEng.h"
#include "com/textconv.h"
#include "r040_fixture.h"
#include "r050/ClR050Dlgs.h"
#include "r050/ClR050Proc.h"
#include "r050/res/R050_res.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wm_formpdf.h"
#include "wm_testwnd.h"

namespace {

using r040test::kRound;

CY Yen(long long v) {
  CY c;
  // CY counts ten-thousandths of a yen.
  c.int64 = v * 10000;
  return c;
}

// Largest first: 10,000, 5,000, 2,000, 1,000, 500, 100, 50, 10, 5 and 1 yen. The flags, the counts
// and the expected values below share these indexes.
const int32_t kAll[kR050Kinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

TEST(R050Break, SplitsAmountsIntoTheDenominationsInUse) {
  struct Case {
    long long yen;
    int32_t kinds[kR050Kinds];
    long long want[kR050Kinds];
  } cases[] = {
      {123456, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {12, 0, 1, 1, 0, 4, 1, 0, 1, 1}},
      {8000, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 8, 0, 0, 0, 0, 0, 0}},
      {9999, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 9999}},
      {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Truncation toward zero keeps the sign; the rest goes to 0 from below.
      {-16789, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {-1, -1, 0, -1, -1, -2, -1, -3, -1, -4}},
      // 10,000 off: two 5,000s for each.
      {30000, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CY counts[kR050Kinds];
    R050Break(Yen(c.yen), c.kinds, counts);
    // The counts are CY values as well, so twelve notes are stored as 120,000.
    for (int d = 0; d < kR050Kinds; ++d) EXPECT_EQ(+counts[d].int64, c.want[d] * 10000) << c.yen << " at " << d;
  }
  // A fraction of a yen is dropped.
  CY half{}, counts[kR050Kinds];
  // 15.5 yen: one 10 and one 5, and the half that is left must not turn up among the 1-yen coins.
  half.int64 = 15 * 10000 + 5000;
  R050Break(half, kAll, counts);
  EXPECT_EQ(+counts[7].int64, 10000);
  EXPECT_EQ(+counts[8].int64, 10000);
  EXPECT_EQ(+counts[9].int64, 0);
}

TEST(R050Args, AlwaysCarry101Values) {
  StR050COND c{};
  c.YearCount = 202402, c.GroupCount = 2, c.UnselectedCount = 5, c.GroupID[0] = 3, c.GroupID[1] = 7;
  char text[1024];
  R050MakeArgs(text, sizeof text, c);
  std::string want = "202402, 2, 3, 7";
  // The round, the count, two groups and 97 zeros make the 101 values. The number of unselected
  // groups is not among them.
  for (int i = 0; i < 97; ++i) want += ", 0";
  EXPECT_EQ(text, want);
}

TEST(R050Dates, PrintedDateRangeCountsFebruaryAs28Days) {
  struct Case {
    long pay, lower, upper;
  } cases[] = {{20240710, 20240111, 20250110}, {20240315, 20230916, 20240915}};
  for (const Case& c : cases) {
    long lo = 0, hi = 0;
    ASSERT_TRUE(R050DateRange(c.pay, &lo, &hi));
    EXPECT_EQ(lo, c.lower) << c.pay;
    EXPECT_EQ(hi, c.upper) << c.pay;
  }
  long lo = 0, hi = 0;
  // Month 13 is no date, and the function says so by its return value.
  EXPECT_FALSE(R050DateRange(20241310, &lo, &hi));
}

class R050Db : public r040test::R040Db {
 protected:
  void SetUp() override {
    R040Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R050");
    (void)app;
    ClLogMgr::Instance()->Init();
    ClGyomuMgr::Instance()->SetGengou(0);
    Group(1, "本社");
    Group(2, "工場");
    // Opened last, on a database that SetUp has filled, and closed first in TearDown.
    reader_.Open();
  }
  void TearDown() override {
    reader_.Close();
    ClLogMgr::Instance()->Term();
    R040Db::TearDown();
  }
  void Dept(long dai, long section, const char* name) { Put(wmgen::Department(dai, 0, section, section, name)); }
  // An employee of `group` paid `cash` yen in cash in the round, of `section`.
  void Cash(long shain, long section, long long cash, long group = 1, const std::string& name = "") {
    // The choice between the made-up and the given name yields a temporary string; its characters
    // stay valid until the whole Employee call has ended, which is long enough here.
    Employee(shain, section, (name.empty() ? "社員" + std::to_string(shain) : name).c_str(), 20150401, 0,
             [&](StSHEDINFO& m) { m.GroupID = group; });
    StBHEDINFO h{};
    h.ShoriYearCount = kRound, h.ShainID = shain, h.GroupID = group, h.BumonID = section;
    h.PayGenkinKin = wmgen::Yen(cash);
    // The qualified name is needed because the Put template of R040Db hides the one in BonusDb.
    BonusDb::Put(h);
  }
  StR050COND Cond(std::initializer_list<int32_t> groups) {
    StR050COND c{};
    c.YearCount = kRound;
    // The count doubles as the next free slot, so the groups fill the list from 0 without gaps. An
    // empty list leaves the count at 0, which selects nobody.
    for (int32_t g : groups) c.GroupID[c.GroupCount++] = g;
    return c;
  }
  bonustest::MasterReader reader_;
};

TEST_F(R050Db, CashRowsSectionsAndGhostsListEveryCountedEmployee) {
  Dept(1, 10, "営業部");
  Dept(2, 20, "製造部");
  Cash(3, 10, 52000);
  Cash(1, 0, 12345);    // no department
  Cash(2, 99, 8000);    // a section without a department record
  Cash(4, 20, 0);       // nothing in cash
  Cash(5, 20, 30000, 2);  // another group
  ClR050Proc p;
  ASSERT_EQ(p.ResetAccess(), 0);
  long rows = 0;
  ASSERT_EQ(p.LoadData(Cond({1}), 0, &rows), 0) << bonustest::Dtl() << p.GetAccess()->GetSql();
  // Employees 1, 2 and 3 remain: 4 has no cash and 5 belongs to group 2, which is not selected.
  EXPECT_EQ(rows, 3);
  // With department records present, this procedure compares the bonus rows with them to find
  // sections that have none. The next test has no departments and expects the other one.
  EXPECT_NE(std::string(p.GetAccess()->GetSql()).find("GetGhostSectionID_From_BHEDT_AND_BUMNT2"), std::string::npos);
  // 所属なし, the ghost 99, then the two departments.
  ASSERT_EQ(p.Bumon().size(), 4u);
  EXPECT_STREQ(p.Bumon()[0].Name, "所属なし");
  EXPECT_EQ(+p.Bumon()[1].BumonID, 99);
  EXPECT_STREQ(p.Bumon()[1].Name, "");
  EXPECT_EQ(+p.Bumon()[2].BumonID, 10);
  StR050TOTAL total{};
  // The third argument is the order, 1 for departments and 0 for employee codes. LoadData must
  // have run before, as its row count is passed on here.
  ASSERT_EQ(p.CountAll(kRound, &total, 1, rows), 0);
  EXPECT_EQ(+total.Kin.int64, (52000LL + 12345 + 8000) * 10000);
  EXPECT_EQ(p.GetSubtotalCount(), 3);
  // Department order: 所属なし (1), ghost (2), 営業部 (3), each with its subtotal.
  StR050ROW row{};
  int sub = -1;
  // Each section holds one employee, so rows and subtotals alternate: 12,345, then 8,000, then
  // 52,000 yen.
  const char* const codes[] = {"000001", "＜小計＞", "000002", "＜小計＞", "000003", "＜小計＞"};
  CY listed{};
  for (long i = 0; i < 6; ++i) {
    ASSERT_EQ(p.GetRow(&row, i, 1, &sub), 0);
    EXPECT_STREQ(row.ShainCode, codes[i]) << i;
    // A nonzero sub marks a subtotal line. Adding those alone counts each employee once, giving
    // 72,345 yen.
    if (sub) listed.int64 += row.GenkinKin.int64;
  }
  EXPECT_EQ(+listed.int64, +total.Kin.int64) << "the total is the sum of the listed rows";
  ASSERT_EQ(p.GetRow(&row, 1, 1, &sub), 0);
  EXPECT_EQ(sub, 1);
  EXPECT_STREQ(row.Name, "1名");
  EXPECT_STREQ(row.BumonName, "所属なし");
  ASSERT_EQ(p.GetRow(&row, 4, 1), 0);
  EXPECT_STREQ(row.BumonName, "営業部");
  EXPECT_EQ(+row.Count[0].int64, 5 * 10000);
  // Recount with 10,000 off: same order and names, new sums.
  int32_t kinds[kR050Kinds] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The recount works on the rows already loaded: new kinds, then CountAll, with no second
  // LoadData. The 52,000 yen of 営業部 turn from five 10,000s into ten 5,000s and a 2,000, while the
  // order, the names and the total amount stay.
  p.SetDenominations(kinds);
  ASSERT_EQ(p.CountAll(kRound, &total, 1, rows), 0);
  EXPECT_EQ(p.GetSubtotalCount(), 3);
  for (long i = 0; i < 6; ++i) {
    ASSERT_EQ(p.GetRow(&row, i, 1, &sub), 0);
    EXPECT_STREQ(row.ShainCode, codes[i]) << i;
  }
  ASSERT_EQ(p.GetRow(&row, 5, 1), 0);
  EXPECT_STREQ(row.Name, "1名");
  EXPECT_EQ(+row.Count[0].int64, 0);
  EXPECT_EQ(+row.Count[1].int64, 10 * 10000);
  EXPECT_EQ(+total.Count[0].int64, 0);
  EXPECT_EQ(+total.Kin.int64, (52000LL + 12345 + 8000) * 10000);
}

TEST_F(R050Db, WithoutDepartmentsGhostsComeFromTheBonusRowsAlone) {
  Cash(1, 7, 1000);
  Cash(2, 0, 2000);
  ClR050Proc p;
  ASSERT_EQ(p.ResetAccess(), 0);
  long rows = 0;
  ASSERT_EQ(p.LoadData(Cond({1, 2}), 0, &rows), 0);
  EXPECT_NE(std::string(p.GetAccess()->GetSql()).find("GetGhostSectionID_From_BHEDT2("), std::string::npos);
  // The entry for no department and the ghost section 7. With no department records, each section
  // on a bonus row is a ghost.
  ASSERT_EQ(p.Bumon().size(), 2u);
  EXPECT_EQ(+p.Bumon()[1].BumonID, 7);
  // No groups selected: nobody.
  ASSERT_EQ(p.LoadData(Cond({}), 0, &rows), 0);
  EXPECT_EQ(rows, 0);
}

// Page fields by name for one page.
std::map<std::string, std::string> R050Page(ClR050Proc& p, long page, const StR050PAGEINFO& in) {
  R050Fields f;
  EXPECT_EQ(p.MakeFormFields(page, in, &f), 0);
  std::map<std::string, std::string> m;
  // A name that is given twice keeps its last value.
  for (auto& [k, v] : f) m[k] = v;
  return m;
}

// The names the form defines, against which the page fields are checked: a field without an object
// of that name would have no place on the page.
std::set<std::string> R050FormNames() {
  std::vector<std::string> names;
  std::string error;
  EXPECT_TRUE(formeng::ListObjectNames(wmtest::FormFile("R050"), &names, &error)) << error;
  return {names.begin(), names.end()};
}

TEST_F(R050Db, PagesHold15LinesWithTheTotalOnLine15) {
  // Amounts of 10,001 to 10,030 yen, so that each row uses the 10,000 and a few small coins.
  for (long i = 1; i <= 30; ++i) Cash(i, 0, 10000 + i);
  ClR050Proc p;
  ASSERT_EQ(p.ResetAccess(), 0);
  long rows = 0;
  ASSERT_EQ(p.LoadData(Cond({1}), 0, &rows), 0);
  StR050TOTAL total{};
  ASSERT_EQ(p.CountAll(kRound, &total, 0, rows), 0);
  StR050PRN prn{1, 20240710, 0};
  // The total takes a line of its own: 30 rows make 31 lines and a third page, 29 rows make
  // exactly 30 lines and two pages.
  EXPECT_EQ(p.GetPageCount(0, 30, prn), 3);
  EXPECT_EQ(p.GetPageCount(0, 29, prn), 2);
  StR050PAGEINFO in;
  // The page info points to the kinds, the total and the print settings, so these must outlive it,
  // and later changes to them show in the next page made.
  in.Kinds = kAll, in.Order = 0, in.Rows = 29, in.Total = &total, in.Prn = &prn, in.BonusName = "夏季賞与";
  in.GroupCaption = "本社";
  auto page2 = R050Page(p, 2, in);
  EXPECT_EQ(page2["D1402"], "000029");
  EXPECT_EQ(page2["D1502"], "＜合計＞");
  EXPECT_EQ(page2["ProvisionDay"], "支給日：令和 6年 7月10日");
  EXPECT_EQ(page2["Conditions"], "表示順：社員コード順");
  // Absence is tested with count, because reading a missing name with [] would add it to the map
  // and bring it into the check against the form.
  EXPECT_EQ(page2.count("BumonName"), 0u);
  // Only 10,000, 1,000 and 1 yen in use: packed titles and columns.
  const int32_t three[kR050Kinds] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  in.Kinds = three, in.Rows = 30;
  auto page1 = R050Page(p, 1, in);
  EXPECT_EQ(page1["T0101"], "10,000円");
  EXPECT_EQ(page1["T0102"], "1,000円");
  EXPECT_EQ(page1["T0103"], "1円");
  EXPECT_EQ(page1["T0111"], "金額");
  EXPECT_EQ(page1["T0113"], "金額");
  EXPECT_EQ(page1.count("T0104"), 0u);
  EXPECT_EQ(page1["D0105"], "1");  // 10,001 yen: one 10,000
  EXPECT_EQ(page1["D0107"], "1");
  EXPECT_EQ(page1["D0115"], "10,000");
  EXPECT_EQ(page1["D0117"], "1");
  EXPECT_EQ(page1.count("D0108"), 0u);
  auto page3 = R050Page(p, 3, in);
  EXPECT_EQ(page3["D1502"], "＜合計＞");
  EXPECT_EQ(page3.count("D0102"), 0u) << "the total alone on the last page";
  // Every name a page can carry is in the form.
  const std::set<std::string> form = R050FormNames();
  // With all ten kinds and the department order on, the pages checked last use the columns that
  // the packed pages leave out.
  in.Kinds = kAll, in.Order = 1;
  for (auto* pg : {&page1, &page2, &page3})
    for (auto& [k, v] : *pg) EXPECT_TRUE(form.count(k)) << k;
  for (auto& [k, v] : R050Page(p, 1, in)) EXPECT_TRUE(form.count(k)) << k;
  for (auto& [k, v] : R050Page(p, 3, in)) EXPECT_TRUE(form.count(k)) << k;
}

TEST_F(R050Db, APageForEachLargeDepartmentFollowsTheLayoutsOwnCount) {
  Dept(1, 10, "営業部");
  Dept(2, 20, "製造部");
  // Ten employees and their subtotal make 11 lines, three employees with their subtotal and the
  // total make 5.
  for (long i = 1; i <= 10; ++i) Cash(i, 10, 23456);
  for (long i = 11; i <= 13; ++i) Cash(i, 20, 5000);
  ClR050Proc p;
  ASSERT_EQ(p.ResetAccess(), 0);
  long rows = 0;
  ASSERT_EQ(p.LoadData(Cond({1}), 1, &rows), 0);
  StR050TOTAL total{};
  ASSERT_EQ(p.CountAll(kRound, &total, 1, rows), 0);
  StR050PRN prn{1, 20240710, 1};
  EXPECT_EQ(p.GetPageCount(1, rows, prn), 2);
  // The layout holds the number of lines of each page in its first value, and its size must agree
  // with the page count above.
  ASSERT_EQ(p.MakePageLayout(rows), 0);
  ASSERT_EQ(p.GetPageLayout().size(), 2u);
  EXPECT_EQ(p.GetPageLayout()[0][0], 11);
  EXPECT_EQ(p.GetPageLayout()[1][0], 5);
  // Without the page break the 16 lines run on and need a second page for one line, so both
  // settings give 2 here for different reasons.
  prn.PageBreak = 0;
  EXPECT_EQ(p.GetPageCount(1, rows, prn), 2);  // 13 + 2 + 1 lines
  prn.PageBreak = 1;
  StR050PAGEINFO in;
  in.Kinds = kAll, in.Order = 1, in.Rows = rows, in.Total = &total, in.Prn = &prn, in.BonusName = "夏季賞与";
  in.GroupCaption = "全グループ";
  std::vector<wmtest::FormSheet> sheets;
  for (long page = 1; page <= 2; ++page) {
    auto f = R050Page(p, page, in);
    // The title and the page number are added by the test before the sheet is drawn.
    f["Title"] = "賞与金種表";
    f["Page"] = std::to_string(page);
    sheets.push_back({wmtest::FormFile("R050"), {f.begin(), f.end()}, {}, {}});
  }
  EXPECT_EQ(sheets[0].objects["D0101"], "営業部");
  EXPECT_EQ(sheets[0].objects.count("D0201"), 0u) << "the name shows once a section";
  EXPECT_EQ(sheets[0].objects["D1102"], "＜小計＞");
  EXPECT_EQ(sheets[1].objects["D0101"], "製造部");
  EXPECT_EQ(sheets[1].objects["D1502"], "＜合計＞");
  EXPECT_EQ(sheets[1].objects["BumonName"], "所属");
  const std::string pdf = wmtest::LookPath("r050_pagebreak.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
  const std::string text = wmtest::PdfText(pdf);
  // 13名 comes from the total over both departments, and 234,560 is ten times 23,456.
  for (const char* t : {"営業部", "製造部", "＜小計＞", "＜合計＞", "13名", "234,560"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t);
}

// ---- the window -------------------------------------------------------------------------------------

class R050Wnd : public R050Db {
 protected:
  void SetUp() override {
    R050Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    // The frame and the windows in it go before the reader, the log and the database.
    wmtest::EndMainFrame(frame_);
    R050Db::TearDown();
  }
  void Staff() {
    Dept(1, 10, "営業部");
    // The two orders differ on purpose: by code the rows run 1, 2, 3, but by department employee
    // 2, who has none, comes first and 1 and 3 follow under 営業部.
    Cash(1, 10, 123456, 1, "山田太郎");
    Cash(2, 0, 8000, 1, "佐藤花子");
    Cash(3, 10, 52000, 2, "鈴木一郎");
  }
  ClR050Wnd* Open() {
    auto* w = new ClR050Wnd();
    // A null result means that the window refused to open, which one of the tests below expects.
    if (!w->Create("賞与金種表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 960, 520);
    drv_.Pump();
    return w;
  }
  void Close(ClR050Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  std::string Cell(ClR050Wnd* w, long line, int col) {
    // Room for the wider display: code, name, amount and ten kinds make 13 columns, and the
    // department order puts the department in front as a 14th.
    std::string cells[14];
    EXPECT_EQ(w->LineTexts(line, cells, nullptr), 0);
    return cells[col];
  }
  bool Shown(long id) const {
    const char* text = ClMsgMgr::FindText(id);
    const std::string want = std::string(text ? text : "?").substr(0, 20);
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) return true;
    return false;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R050Wnd, OpensInCodeOrderAndSwitchesToDepartmentsWithoutAQuery) {
  Staff();
  ClR050Wnd* w = Open();
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(w->GetRows(), 3);
  EXPECT_EQ(w->GetOrder(), 0);
  EXPECT_EQ(w->GetColumnCount(), 13);
  EXPECT_STREQ(w->GetColumnTitle(0), "社員コード");
  EXPECT_EQ(+w->PrintSettings().PrintDate, 1);
  EXPECT_EQ(+w->PrintSettings().PrintYMD, 20240710);
  EXPECT_EQ(+w->PrintSettings().PageBreak, 0);
  EXPECT_EQ(Cell(w, 0, 0), "000001");
  EXPECT_EQ(Cell(w, 0, 2), "123,456");
  EXPECT_EQ(Cell(w, 0, 3), "12");
  EXPECT_EQ(+w->Total().Kin.int64, (123456LL + 8000 + 52000) * 10000);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r050_code", 0.01);
  ClR050Proc* before = w->GetProc();
  CWnd* combo = w->GetCtrl(5);
  ASSERT_NE(combo, nullptr);
  combo->SendMessage(CB_SETCURSEL, 1);
  // Selecting by message does not notify the window, so the choice is announced to it here, as the
  // combo box would do.
  w->SendMessage(WM_BASE_COMBO_SELOK, 5, 0);
  drv_.Pump();
  EXPECT_EQ(w->GetOrder(), 1);
  EXPECT_EQ(w->GetProc(), before) << "no new query";
  EXPECT_EQ(w->GetColumnCount(), 14);
  // One employee without a department, two in 営業部 and a subtotal for each section.
  EXPECT_EQ(w->m_lRowCount, 5);
  EXPECT_EQ(Cell(w, 0, 0), "所属なし");
  EXPECT_EQ(Cell(w, 1, 1), "＜小計＞");
  EXPECT_EQ(Cell(w, 2, 0), "営業部");
  EXPECT_EQ(Cell(w, 3, 0), "") << "the department shows on its first line only";
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r050_bumon", 0.01);
  // The same choice again changes nothing.
  EXPECT_EQ(w->SendMessage(WM_BASE_COMBO_SELOK, 5, 0), 0);
  // The print-settings preset: 16 bits of date mode at offset 32.
  unsigned char block[151];
  // A recognizable fill shows which bytes the call touches: the two of the date mode change and
  // the two after them must not.
  std::memset(block, 0x77, sizeof block);
  w->SetShoshikiFlag(0, reinterpret_cast<LPARAM>(block));
  EXPECT_EQ(block[32], 1);
  EXPECT_EQ(block[33], 0);
  EXPECT_EQ(block[34], 0x77) << "nothing past the 16 bits";
  EXPECT_EQ(block[35], 0x77);
  Close(w);
  // Closing saves the order and the kinds under separate keys. The start value -1 makes sure the
  // order is really read back.
  int32_t order = -1, kinds[kR050Kinds] = {};
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "R0500001", &order, sizeof order), 0);
  EXPECT_EQ(order, 1);
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "R0500000", kinds, sizeof kinds), 0);
  EXPECT_EQ(kinds[0], 1);
}

TEST_F(R050Wnd, DenominationsOffDropTheirColumnsAndTheExportFollows) {
  Staff();
  ClR050Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // The 1-yen box is disabled, since without it an amount could leave a rest. The message that
    // unchecks it below gets past the disabled state, so the later check on kind 9 proves that the
    // window still keeps it in use.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_R050KIN_1)));
    wmtest::ExpectSnapshot(d, "bonus", "r050kind", 0.01);
    ::SendMessage(GetDlgItem(d, IDC_R050KIN_10000), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(GetDlgItem(d, IDC_R050KIN_2000), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(GetDlgItem(d, IDC_R050KIN_1), BM_SETCHECK, BST_UNCHECKED, 0);
    drv_.Click(GetDlgItem(d, IDC_R050KIN_OK));
  });
  w->OnF5Key();
  drv_.Pump();
  EXPECT_EQ(w->Kinds()[0], 0);
  EXPECT_EQ(w->Kinds()[2], 0);
  EXPECT_EQ(w->Kinds()[9], 1) << "1 yen stays in use";
  // Two kinds fewer than the 13 columns of the code order.
  EXPECT_EQ(w->GetColumnCount(), 11);
  // With the 10,000 column gone, column 3 holds the 5,000s: 24 of them make 120,000 yen.
  EXPECT_EQ(Cell(w, 0, 3), "24") << "123,456 in 5,000s";
  EXPECT_EQ(+w->Total().Count[0].int64, 0);
  // The export in code order: no 所属 column, the total on the code field.
  const std::string file = wp::DocumentsFolderWin() + "賞与金種表.txt";
  // The save dialog is confirmed by its F12 key with the suggested name, so the file must appear
  // under the window's own title in the documents folder.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    (void)d;
    drv_.Key(VK_F12);
  });
  w->OnF9Key();
  drv_.Pump();
  std::ifstream f(wp::ToHostPath(file), std::ios::binary);
  ASSERT_TRUE(f.good()) << file;
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(s.find("賞与名称：夏季賞与"), std::string::npos);
  EXPECT_NE(s.find("表示順：社員コード順"), std::string::npos);
  EXPECT_EQ(s.find("所属"), std::string::npos) << s;
  EXPECT_EQ(s.find("10,000円"), std::string::npos) << s;
  EXPECT_NE(s.find("5,000円"), std::string::npos);
  EXPECT_NE(s.find("＜合計＞"), std::string::npos);
  EXPECT_NE(s.find("3名"), std::string::npos);
  Close(w);
}

TEST_F(R050Wnd, ASearchThatFindsNobodyLeavesAnEmptyLockedGrid) {
  Staff();
  ClR050Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  // Together with the calendar of 2023 this gives the combo box a second round. The current one
  // stays at index 0, and index 1 is 202301, for which no bonus row exists.
  ClGyomuMgr::Instance()->SetNowYM(202412, 202301);
  Calendar(2023, 20230710);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND combo = GetDlgItem(d, IDC_R050FND_ROUND);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    wmtest::ExpectSnapshot(d, "bonus", "r050fndd", 0.01);
    ::SendMessage(combo, CB_SETCURSEL, 1, 0);  // 2023年1回: no cash rows
    drv_.Click(GetDlgItem(d, IDC_R050FND_START));
  });
  drv_.AnswerMessageBox(IDOK);
  w->OnF7Key();
  drv_.Pump();
  EXPECT_TRUE(Shown(-17400));
  EXPECT_TRUE(IsWindow(w->m_hWnd));
  EXPECT_EQ(w->GetRows(), 0);
  // The condition has moved on to the new round although it found nobody, and the window stays
  // open; at creation the same message keeps it from opening.
  EXPECT_EQ(+w->Cond().YearCount, 202301);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(4), 0);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(7), 0);
  Close(w);
}

TEST_F(R050Wnd, NobodyPaidInCashDoesNotOpen) {
  // The bonus row exists but its cash amount is 0, which counts as nobody.
  Cash(1, 0, 0);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(Shown(-17400));
}

TEST_F(R050Wnd, PrintSettingsRefuseADateOutsideTheRange) {
  StR050PRN prn{1, 20240710, 1};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_R050PRN_BREAK))) << "code order";
    wmtest::ExpectSnapshot(d, "bonus", "r050prnd", 0.01);
    // For 10 July 2024 the range ends on 10 January 2025, so this is the first day outside it and
    // the date of the second try is the last one inside.
    SetDlgItemText(d, IDC_R050PRN_DATE, "2025/01/11");
    drv_.Click(GetDlgItem(d, IDC_R050PRN_OK));
  });
  // The queue follows the course of the dialog: the wrong date, the answer to message -10071, then
  // the corrected date. It must be complete before DoModal, which returns only when the dialog
  // closes.
  drv_.AnswerMessageBox(IDOK);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(IsWindow(d)) << "refused: the dialog stays";
    SetDlgItemText(d, IDC_R050PRN_DATE, "2025/01/10");
    drv_.Click(GetDlgItem(d, IDC_R050PRN_OK));
  });
  ClR050PrnD dlg(nullptr, &prn, 1, 0, 20240710);
  EXPECT_EQ(dlg.DoModal(), IDOK) << bonustest::Dtl();
  EXPECT_TRUE(Shown(-10071)) << drv_.MessageBoxes().size();
  EXPECT_EQ(+prn.PrintYMD, 20250110);
  // The code order disables the page-break box, but closing with OK must not reset the 1 passed
  // in, so the setting is still there for the department order.
  EXPECT_EQ(+prn.PageBreak, 1) << "kept while disabled";
}

}  // namespace
