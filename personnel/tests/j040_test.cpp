// The certificate screen on a company with the standard definitions: the
// list procedure's arguments, the converter, numbering, the notice lines
// and work-time texts, the procedures' rows, the four documents' pages
// (every name in their forms) and the PDF of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "com/textconv.h"
#include "j040/ClJ040Access.h"
#include "ClFunctionBar.h"
#include "ClJ040Wnd.h"
#include "j040/ClJ040Dlg.h"
#include "j040/ClJ040Proc.h"
#include "j040/res/J040_res.h"
#include "win/afxctl.h"
#include "wm_testwnd.h"
#include "wlib/convymd.h"
#include "wm_formpdf.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"
#include "wm_testenv.h"
#include "psnl_fixture.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include "wm_pdfpage.h"
#include "wm_printlink.h"

namespace {

// Checks the J040 screen from the bottom up: static helpers run over tables of cases, then
// inserted rows are read back through ClJ040Proc as lists and pages, and last the real window is
// driven through its dialogs and prints to PDF. J040Data supplies a company, four departments and
// row builders; J040Wnd adds the window on top. The data tests follow one order: add rows, Create,
// ReadShainList, then BuildPage or MakeMeiboData, because those address employees by their
// position in the list read last. Expected and actual texts are cp932 and pass through this
// converter, so they are compared and shown as UTF-8.
std::string J040U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }

// Pins the whole call text, since the procedure takes its arguments by position and a swapped pair
// would still run. An open code range becomes 1 to 999999, and open dates get far bounds such as
// 18000101 and 29991231.
TEST(J040Names, ListProcedureArgumentsFromTheConditions) {
  struct Case {
    StJ040COND c;
    StJ040BUMON d;
    const char* want;
  };
  // With no condition at all, the hire range starts with an empty string while the retirement
  // range starts at 18000101. The third case shows the difference: once an upper hire date is
  // given, the lower hire bound turns into 18000101 too.
  StJ040COND open{};
  StJ040COND some{};
  // Here both marks are set and the first argument becomes 4; with Fusen2 alone, as in the third
  // case, it is 2, and with neither it is 0. A hire date with only a lower end is closed with
  // 29991231.
  some.CodeFrom = 100, some.CodeTo = 250, some.Post = 3, some.Status = 2, some.HireFrom = 20000401;
  some.RetireFrom = 20200101, some.RetireTo = 20201231, some.Fusen1 = 1, some.Fusen2 = 1;
  // The apostrophe must reach the SQL text doubled, as 'O''NEIL'; left single it would end the
  // string literal early and break the call.
  std::snprintf(some.Kana, sizeof some.Kana, "%s", "O'NEIL");
  StJ040COND toOnly{};
  toOnly.HireTo = 20101231, toOnly.Fusen2 = 1;
  StJ040BUMON dept{1, 2, 3, 0, "x"};
  const Case cases[] = {
      {open, {}, "{call kqel_sp_J040_SyainData(0, 0, 0, 0, 0, 1, 999999, 0, '', '29991231', '18000101', '29991231', '')}"},
      {some, dept,
       "{call kqel_sp_J040_SyainData(4, 1, 2, 3, 3, 100, 250, 2, '20000401', '29991231', '20200101', '20201231', "
       "'O''NEIL')}"},
      {toOnly, {}, "{call kqel_sp_J040_SyainData(2, 0, 0, 0, 0, 1, 999999, 0, '18000101', '20101231', '18000101', '29991231', '')}"},
  };
  for (const Case& k : cases) {
    char text[512];
    ClJ040Access::SyainDataCall(k.c, k.d, text, sizeof text);
    EXPECT_STREQ(text, k.want);
  }
}

// ClearCond has to keep the document kind and reset everything else, because the search dialog
// switches documents on one condition record. The status it leaves depends on the kind: 1 for kind
// 1, 2 for kind 2, and 0 for kinds 0 and 3.
TEST(J040Conv, ClearCondCodesAndNames) {
  for (auto [kind, status] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 0}}) {
    StJ040COND c{};
    c.Kind = kind, c.CodeFrom = 5, c.Status = 9, c.Fusen1 = 1, c.HireTo = 20200101;
    ClJ040Conv::ClearCond(&c);
    // The unary plus hands EXPECT_EQ a plain integer value; without it the macro would bind a
    // reference to the field of the record itself.
    EXPECT_EQ(+c.Kind, kind);
    EXPECT_EQ(+c.Status, status) << kind;
    EXPECT_EQ(+c.CodeFrom + c.Fusen1 + c.HireTo, 0);
  }
  char t[16];
  // The last argument decides how code 0 is shown: 1 leaves the text empty, 0 writes 000000. The
  // return value is 1 for the real code 42 and 0 for code 0 in both modes, so it tells whether
  // there was a code and not whether text was written.
  EXPECT_EQ(ClJ040Conv::FormatCode(t, 42, 1), 1);
  EXPECT_STREQ(t, "000042");
  EXPECT_EQ(ClJ040Conv::FormatCode(t, 0, 1), 0);
  EXPECT_STREQ(t, "");
  EXPECT_EQ(ClJ040Conv::FormatCode(t, 0, 0), 0);
  EXPECT_STREQ(t, "000000");
  char name[32];
  EXPECT_EQ(ClJ040Conv::GetChohyoName(2, name), 0);
  EXPECT_EQ(J040U8(name), J040U8("退職証明書"));
  // Kinds run from 0 to 3, so 4 is the first value past the end and must come back as an error
  // code instead of a name.
  EXPECT_EQ(ClJ040Conv::GetChohyoName(4, name), -10007);
  // The argument is an OLE date, where day 0 is 1899-12-30 and day 1 is 1899-12-31. A value within
  // a fraction of a day of zero, on either side, counts as no date and gives 0; 0.04 is a little
  // under one hour.
  EXPECT_EQ(ClJ040Proc::ConvDateToYmd(0.04), 0);
  EXPECT_EQ(ClJ040Proc::ConvDateToYmd(-0.04), 0);
  EXPECT_EQ(ClJ040Proc::ConvDateToYmd(1.0), 18991231);
}

// Mode 2 counts up from the digits at the end of the text, and mode 1 repeats the text unchanged.
// "No.0098" keeps its four digits, so page 3 is 98 + 2 = "No.0100", while "7" simply grows to
// "10". Percent signs in the prefix must come out as typed although the prefix is kept in a
// format. Text that does not end in a digit gives -30211 in mode 2, and empty text gives -30210 in
// both modes.
TEST(J040Numbers, SequentialNumbersKeepThePrefixAsText) {
  struct Case {
    const char* text;
    long numbering, result;
    std::vector<std::string> pages;
  } cases[] = {
      {"No.0098", 2, 0, {"No.0098", "No.0099", "No.0100"}},
      {"7", 2, 0, {"7", "8", "9", "10"}},
      {"A-9", 2, 0, {"A-9", "A-10", "A-11"}},
      {"%d-7", 2, 0, {"%d-7", "%d-8"}},
      {"%s%n9", 2, 0, {"%s%n9", "%s%n10"}},
      {"第098号", 2, -30211, {}},
      {"", 2, -30210, {}},
      {"", 1, -30210, {}},
      {"第1号", 1, 0, {"第1号", "第1号"}},
  };
  for (const Case& k : cases) {
    StJ040PRNINFO prn{};
    prn.Numbering = static_cast<int32_t>(k.numbering);
    std::snprintf(prn.NumText, sizeof prn.NumText, "%s", k.text);
    // The odd start value makes a missed assignment visible: if ParseNumber reported success
    // without setting the start, page 1 would print a wrong number.
    int64_t start = -99;
    EXPECT_EQ(ClJ040Proc::ParseNumber(prn.NumText, k.numbering, prn.NumFormat, sizeof prn.NumFormat, &start), k.result)
        << J040U8(k.text);
    if (k.result) continue;
    // Only sequential numbering has a start value; in mode 1 the record's start stays 0 and the
    // text alone decides what is printed.
    if (k.numbering == 2) prn.NumStart = start;
    // Page numbers begin at 1, so page p shows start + p - 1 and the first page carries the number
    // exactly as it was entered.
    for (size_t p = 0; p < k.pages.size(); ++p)
      EXPECT_EQ(J040U8(ClJ040Proc::NumberText(prn, static_cast<long>(p + 1))), J040U8(k.pages[p])) << J040U8(k.text);
  }
  // A zeroed record has numbering off, and the text must then be empty rather than "0".
  StJ040PRNINFO none{};
  EXPECT_EQ(ClJ040Proc::NumberText(none, 1), "");
}

// The widths are bytes, so a kanji counts two. Without a position, names of 20 and 12 bytes exceed
// 30 and are split over two lines, and three names that fit in pairs but total 31 leave the top
// level alone on the first line. With item 1 the limit is 41 including spaces: 20 + 1 + 15 + 1 + 4
// is exactly 41 and stays whole, with the position below it; one byte more moves the last level
// down beside the position.
TEST(J040Notice, LinesForOneToThreeDepartmentLevels) {
  // Single-byte letters make the string length equal the byte length, which lets a case sit
  // exactly on a limit or one byte past it.
  const std::string l20(20, 'L'), m12(12, 'M'), s15(15, 'S'), s25(25, 'S'), x30(30, 'X');
  struct Case {
    std::string t0, t1, t2, p;
    long item;
    std::string upper, first, second;
  } cases[] = {
      {"本社", "営業部", "第一課", "", 0, "", "", "本社 営業部 第一課"},
      {l20, m12, "", "", 0, "", l20, m12},
      {"本社", "営業部", "", "", 0, "", "", "本社 営業部"},
      {"本社", "", "", "", 0, "", "", "本社"},
      {l20, m12, s15, "", 0, "", l20, m12 + " " + s15},     // l0+l1 > 30
      {"AB", s15, s25, "", 0, "", "AB " + s15, s25},        // l1+l2 > 30
      {l20, s15, s25, "", 0, l20, s15, s25},                // both
      {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCCC", "", 0, "", "AAAAAAAAAA", "BBBBBBBBBB CCCCCCCCCCC"},  // 31 in all
      {"本社", "営業部", "第一課", "部長", 1, "", "", "本社 営業部 第一課 部長"},
      {"本社", "", "", "", 1, "", "", "本社"},
      {x30, "", "", "ABCDEFGHIJKL", 1, "", x30, "ABCDEFGHIJKL"},  // 30 + 1 + 12 > 41
      {l20, s15, "TAIL", "部長", 1, "", l20 + " " + s15 + " TAIL", "部長"},  // 41 + 1 + 4 > 41
      {l20, s15, "TAIL5", "部長", 1, "", l20 + " " + s15, "TAIL5 部長"},  // a path of 42 bytes
  };
  for (const Case& k : cases) {
    StJ040JIREI j{};
    // The last line is filled first: a short path stands in Line2 with Line1 and Upper empty, and
    // the upper lines come into use only as the text overflows. An empty position under item 1
    // must not leave a trailing space, as the "本社" case shows.
    ClJ040Proc::JireiLines(k.t0.c_str(), k.t1.c_str(), k.t2.c_str(), k.p.c_str(), k.item, &j);
    EXPECT_EQ(J040U8(j.Upper), J040U8(k.upper)) << J040U8(k.t0 + "/" + k.t1 + "/" + k.t2);
    EXPECT_EQ(J040U8(j.Line1), J040U8(k.first)) << J040U8(k.t0 + "/" + k.t1 + "/" + k.t2);
    EXPECT_EQ(J040U8(j.Line2), J040U8(k.second)) << J040U8(k.t0 + "/" + k.t1 + "/" + k.t2);
  }
}

// Times count 6000 to the hour and 100 to the minute: 51000 is 8.5 hours, printed as 8:30, and
// 103500 is 17.25, printed as 5:15 in the afternoon. Noon prints as hour 0 of the afternoon and
// 144000, the end of the day, as hour 12. With the first field at 1 only the length in the fourth
// field is used, so 46500 gives 7 hours 45 minutes. Values of -1 give an empty text.
TEST(J040Texts, WorkTimeAndWages) {
  struct Case {
    StJ040WORKTIME t;
    const char* want;
  } cases[] = {
      {{0, 51000, 103500, 0}, "午前 8時30分  から  午後 5時15分  まで"},
      {{0, 54000, 108000, 0}, "午前 9時00分  から  午後 6時00分  まで"},
      {{0, 72000, 144000, 0}, "午後 0時00分  から  午後12時00分  まで"},
      {{1, 0, 0, 46500}, "7時間45分"},
      {{1, 0, 0, 48000}, "8時間00分"},
      {{0, -1, -1, -1}, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(J040U8(ClJ040Proc::WorkTimeText(k.t)), J040U8(k.want));
  // WagesText takes ten-thousandths of a yen, hence the factor 10000. The result is padded on the
  // left so that amounts line up, and zero prints as a digit instead of blank.
  EXPECT_EQ(ClJ040Proc::WagesText(4800000LL * 10000), "     4,800,000");
  EXPECT_EQ(ClJ040Proc::WagesText(0), "             0");
}

// Base for the tests that need rows. SetUp leaves a company, an era list and four departments but
// no employee, so each test adds its own people and knows the exact list to expect.
class J040Data : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the state is checked here;
    // going on would run inserts against a connection that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    ClGyomuMgr::Instance()->SetGengou(1);  // western dates
    // The first address line is left empty on purpose: the employment certificate is later
    // expected to move the second line up into its place.
    Company("株式会社テスト", "", "東京都千代田区一番町1-1");
    // The three numbers after the id are the large, middle and small level, and zero means the
    // level is not used. Department 3 (1,1,1) thus lies under 2 (1,1,0), which lies under 1
    // (1,0,0), while 4 (2,0,0) stands apart.
    Dept(1, 1, 0, 0, "本社");
    Dept(2, 1, 1, 0, "営業部");
    Dept(3, 1, 1, 1, "第一課");
    Dept(4, 2, 0, 0, "工場");
  }
  // Empties the table first so that there is exactly one company row, whatever was there before.
  // The values handed to InsertRow are SQL text, so strings go through Q and numbers are written
  // bare.
  void Company(const char* name, const char* a1, const char* a2) {
    Exec("DELETE FROM COMPT");
    wmtest::InsertRow(conn_[1], "COMPT",
                      {{"CompanyID", "1"}, {"CompanyName", Q(name)}, {"CompanyAddress1", Q(a1)},
                       {"CompanyAddress2", Q(a2)}, {"CompanyTel", "'03-1234-5678'"},
                       {"JigyonushiStatusName", Q("代表取締役")}, {"JigyonushiName", Q("山田一郎")}});
  }
  void Dept(int id, int dai, int chu, int sho, const char* name) {
    wmtest::InsertRow(conn_[1], "BUMNT",
                      {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                       {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                       {"DeptName", Q(name)}});
  }
  // Quotes a string for SQL by doubling each apostrophe, so a'b becomes 'a''b'. Working byte by
  // byte is fine for cp932, because the second byte of a kanji never has the apostrophe's value.
  static std::string Q(const std::string& s) {
    std::string o = "'";
    for (char c : s) o += c == '\'' ? std::string("''") : std::string(1, c);
    return o + "'";
  }
  // A null date becomes an unquoted NULL, which is how a test states that an employee has no hire
  // or retirement date.
  static std::string D(const char* ymd) { return ymd ? std::string("'") + ymd + " 00:00:00'" : "NULL"; }
  // A retirement date also brings a retirement reason; without one the reason is empty. Sex 1
  // prints as male and 2 as female on the register.
  void Add(int code, const char* name, int bumon, const char* hire, const char* retire = nullptr, int fusen = 0,
           int sex = 1) {
    wmtest::InsertRow(conn_[1], "SHEDT",
                      {{"ShainID", std::to_string(code)}, {"Name", Q(name)}, {"NameKana", Q("ﾃｽﾄ")},
                       {"Sex", std::to_string(sex)}, {"BirthYMD", D("1980-05-10")}, {"NyushaYMD", D(hire)},
                       {"TaishokuYMD", D(retire)}, {"BumonID", std::to_string(bumon)}, {"Fusen", std::to_string(fusen)},
                       {"WorkGroupID", "1"}, {"TaishokuReson", Q(retire ? "自己都合" : "")}});
  }
  // Stores one item of an employee's history. The item number is also split into its parts:
  // 1010015 gives HistoryID 1010 and SubID 15. Items with the same history and the same order form
  // one entry, so a school's date, name and result must share their order.
  void Value(int code, int item, int order, const char* text, const char* date = nullptr, long long amount = 0) {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", std::to_string(code)}, {"HistoryID", std::to_string(item / 1000)},
                       {"SubID", std::to_string(item % 1000)}, {"DiscreteNo", std::to_string(item)},
                       {"DispOrder", std::to_string(order)}, {"TextValue1", Q(text)}, {"DateValue1", D(date)},
                       {"AmountValue1", std::to_string(amount)}});
  }
  // Everything the four documents print, for employee `code`.
  void Full(int code) {
    // Two address entries with different dates let the tests see that the later one, from 2020, is
    // printed. The building and telephone items exist only on that second entry.
    Value(code, 1010010, 1, "100-0000", "2015-01-01"), Value(code, 1010015, 1, "旧住所");
    Value(code, 1010010, 2, "150-0001", "2020-01-01"), Value(code, 1010015, 2, "東京都渋谷区神宮前1-2-3");
    Value(code, 1010020, 2, "ハイツ101"), Value(code, 1010040, 2, "090-1111-2222");
    Value(code, 1045015, 1, "", "2019-04-01"), Value(code, 1045025, 1, "第一課"), Value(code, 1045030, 1, "課長");
    Value(code, 1045035, 1, "営業");
    // The amount goes in as whole yen and is expected on the certificate as 4,800,000.
    Value(code, 1080010, 1, "", "2023-04-01"), Value(code, 1080015, 1, "", nullptr, 4800000);
    // Two schools in date order, so that the register's order can be checked: the high school must
    // be printed as entry 01 and the university as entry 02.
    Value(code, 1015005, 1, "", "1999-03-01"), Value(code, 1015025, 1, "第一高校"), Value(code, 1015010, 1, "卒業");
    Value(code, 1015005, 2, "", "2003-03-01"), Value(code, 1015025, 2, "東都大学"), Value(code, 1015010, 2, "卒業");
    Value(code, 1020010, 1, "", "2003-04-01"), Value(code, 1020030, 1, "前職商事");
  }
  // Work group 1, standard 1, time row 2.
  void WorkTime(int manage, int start, int end, int hours) {
    // Both rows are removed before the inserts, so a test can set the times again or replace those
    // of the standard definitions without meeting an existing key.
    Exec("DELETE FROM SSTDT WHERE SSTDT_GroupID = 1 AND SSTDT_StdID = 1");
    Exec("DELETE FROM STDTT WHERE STDTT_GroupID = 1 AND STDTT_StdID = 1 AND STDTT_StdTimeCode = 2");
    wmtest::InsertRow(conn_[1], "SSTDT", {{"GroupID", "1"}, {"StdID", "1"}, {"WorkManage", std::to_string(manage)}});
    wmtest::InsertRow(conn_[1], "STDTT", {{"GroupID", "1"}, {"StdID", "1"}, {"StdTimeCode", "2"},
                                          {"StartTime", std::to_string(start)}, {"EndTime", std::to_string(end)},
                                          {"TimeSetting", std::to_string(hours)}});
  }
  // Every listed employee selected, as a new list has it.
  StJ040PRNINFO Prn(long n) {
    // The record only points into list_, which belongs to the fixture. A second call may move that
    // storage, so a record from an earlier call must not be used after it.
    list_.resize(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) list_[i] = static_cast<int32_t>(i);
    StJ040PRNINFO p{};
    p.Total = p.Count = static_cast<int32_t>(n), p.List = list_.data();
    // Switches on the four certificate items and the separate sheet, which makes the retirement
    // certificate two pages for each employee.
    p.Period = p.WorkKind = p.Position = p.Wages = 1, p.Sheet = 1;
    // The loop variable is a plain pointer, so sizeof would give the pointer's size; the length 27
    // is written out and must not exceed that of the date fields.
    for (char* d : {p.JireiDate, p.ZaishokuDate, p.TaishokuDate, p.MeiboDate}) std::snprintf(d, 27, "%s", "2026年12月17日");
    return p;
  }
  // Gives access by name and drops the sending order, so order checks read pg.objects directly.
  // Looking up a missing name with [] yields an empty text, so a comparison with "" also passes
  // when the object was never sent; real absence needs count().
  static std::map<std::string, std::string> Objects(const J040Page& pg) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : pg.objects) m[k] = J040U8(v);
    return m;
  }
  std::vector<int32_t> list_;
};

TEST_F(J040Data, CompanyReadFailureStopsTheScreen) {
  ClJ040Proc ok;
  ASSERT_EQ(ok.Create(), 0) << wmtest::Detail();
  EXPECT_EQ(J040U8(ok.Kaisya().Zigyonusi), J040U8("山田一郎"));
  // The table goes only after one Create has succeeded, so the negative result below comes from
  // the missing company table and not from the set-up.
  Exec("DROP TABLE COMPT");
  ClJ040Proc broken;
  EXPECT_LT(broken.Create(), 0);
}

TEST_F(J040Data, ListFiltersRowsAndDepartments) {
  Add(1, "一郎", 3, "2010-04-01", nullptr, 1);
  Add(2, "二郎", 2, "2012-04-01", "2020-03-31", 4);
  Add(3, "三郎", 4, "2015-04-01");
  ClJ040Proc p;
  ASSERT_EQ(p.Create(), 0) << wmtest::Detail();
  // Reads the list for a condition and returns its codes, and on the way checks that
  // CountShainList agrees with the rows read. The condition is taken by value, so the caller's
  // record stays as it was between searches.
  auto codes = [&](StJ040COND c) {
    long n = 0;
    EXPECT_EQ(p.ReadShainList(&c, &n), 0) << wmtest::Detail();
    std::vector<long> v;
    for (long i = 0; i < n; ++i) {
      long code = 0;
      p.GetShainCode(i, &code, nullptr);
      v.push_back(code);
    }
    // Starts at -1 so that a count that was never written cannot match an empty list.
    long counted = -1;
    EXPECT_EQ(p.CountShainList(&c, &counted), 0);
    EXPECT_EQ(counted, n);
    return v;
  };
  StJ040COND c{};
  EXPECT_EQ(codes(c), (std::vector<long>{1, 2, 3}));
  c.Status = 2;
  EXPECT_EQ(codes(c), (std::vector<long>{2}));
  c = {}, c.BumonID = 2;  // the middle department holds its small one
  EXPECT_EQ(codes(c), (std::vector<long>{1, 2}));
  // The Fusen1 condition lets through both marked employees, whose values are 1 and 4, and drops
  // the third, who has 0.
  c = {}, c.Fusen1 = 1;
  EXPECT_EQ(codes(c), (std::vector<long>{1, 2}));
  c = {}, c.CodeFrom = 2;
  EXPECT_EQ(codes(c), (std::vector<long>{2, 3}));
  // Only the hire date 2012-04-01 lies between the two bounds; 2010 falls before them and 2015
  // after.
  c = {}, c.HireFrom = 20110101, c.HireTo = 20121231;
  EXPECT_EQ(codes(c), (std::vector<long>{2}));
  // The grid row: code, name, affiliation, dates.
  c = {};
  // Reads the full list again, because the last search left a single row. Only then is index 1
  // employee 2.
  codes(c);
  StJ040LISTDATA row{};
  ASSERT_EQ(p.GetListRow(1, &row), 0);
  EXPECT_STREQ(row.Code, "000002");
  EXPECT_EQ(J040U8(row.Shozoku), J040U8("営業部"));
  EXPECT_EQ(+row.Fusen, 4);
  EXPECT_EQ(row.Nyusha, 20120401);
  EXPECT_EQ(row.Taishoku, 20200331);
  // Department 0 and the all-zero triple read nothing and give zeros.
  StJ040BUMON b{1, 1, 1, 1, "x"};
  EXPECT_EQ(p.Access()->GetBumonInfo(&b, 0), 0);
  EXPECT_EQ(b.Dai + b.Chu + b.Sho + b.Name[0], 0);
  b.Dai = 5;
  EXPECT_EQ(p.Access()->GetBumonInfo2(&b, 0, 0, 0), 0);
  EXPECT_EQ(+b.Dai, 0);
}

TEST_F(J040Data, HistoriesNewestFirstCappedAndFromAMonth) {
  Add(1, "一郎", 1, "2010-04-01");
  // Twelve schools dated April 1991 to April 2002 and twenty employers dated October 1991 to
  // October 2010: more than the register's 10 and 15 entries, so the limits take effect.
  for (int i = 1; i <= 12; ++i) {
    char d[16];
    std::snprintf(d, sizeof d, "%04d-04-01", 1990 + i);
    Value(1, 1015005, i, "", d), Value(1, 1015025, i, ("学校" + std::to_string(i)).c_str());
  }
  for (int i = 1; i <= 20; ++i) {
    char d[16];
    std::snprintf(d, sizeof d, "%04d-10-01", 1990 + i);
    Value(1, 1020010, i, "", d), Value(1, 1020030, i, ("会社" + std::to_string(i)).c_str());
  }
  ClJ040Proc p;
  ASSERT_EQ(p.Create(), 0);
  StJ040GAKUREKI g[10];
  StJ040SHOKUREKI s[15];
  long n = 0;
  ASSERT_EQ(p.Access()->GetGakureki(g, 1, 0, &n), 0);
  // The limit drops the oldest entries: of 12 schools, 12 down to 3 remain, and of 20 employers,
  // 20 down to 6.
  ASSERT_EQ(n, 10);
  EXPECT_EQ(J040U8(g[0].School), J040U8("学校12"));
  EXPECT_EQ(J040U8(g[9].School), J040U8("学校3"));
  ASSERT_EQ(p.Access()->GetShokureki(s, 1, 0, &n), 0);
  ASSERT_EQ(n, 15);
  EXPECT_EQ(J040U8(s[0].Company), J040U8("会社20"));
  ASSERT_EQ(p.Access()->GetGakureki(g, 1, 200004, &n), 0);  // 2000-04 on: entries 10, 11, 12
  EXPECT_EQ(n, 3);
  EXPECT_EQ(J040U8(g[2].School), J040U8("学校10"));
  // The register prints them oldest first: result row n-1 in entry 01.
  StJ040COND c{};
  long count = 0;
  ASSERT_EQ(p.ReadShainList(&c, &count), 0);
  StJ040MEIBO m{};
  ASSERT_EQ(p.MakeMeiboData(&m, 0, 0, 0), 0);
  // The text joins the school and its result with a space, and these rows have no result item, so
  // the space stays at the end.
  EXPECT_EQ(J040U8(m.EduText[0]), J040U8("学校3 "));
  EXPECT_EQ(m.EduYM[0], 199304);
  EXPECT_EQ(J040U8(m.EduText[9]), J040U8("学校12 "));
  EXPECT_EQ(J040U8(m.CareerText[0]), J040U8("会社6 入社"));
  // Employers 6 to 20 fill the 15 places, so the last place holds number 20, from October 2010.
  EXPECT_EQ(m.CareerYmd[14], 20101001);
  // The same record is filled a second time with fewer schools. Entry 3 must then be empty, which
  // shows that the texts of the first call do not survive.
  ASSERT_EQ(p.MakeMeiboData(&m, 0, 200004, 0), 0);
  EXPECT_EQ(J040U8(m.EduText[0]), J040U8("学校10 "));
  EXPECT_EQ(J040U8(m.EduText[3]), J040U8(""));
}

TEST_F(J040Data, PagesOfTheFourDocumentsAndEveryNameInTheirForms) {
  Add(1, "一郎", 3, "2010-04-01", "2024-03-31");
  // The second employee has no hire date, no retirement date and no history, so every document is
  // also built from nearly empty data.
  Add(2, "二郎", 4, nullptr, nullptr, 0, 2);
  Full(1);
  WorkTime(0, 54000, 108000, 0);
  ClJ040Proc p;
  ASSERT_EQ(p.Create(), 0);
  StJ040COND c{};
  long n = 0;
  ASSERT_EQ(p.ReadShainList(&c, &n), 0);
  ASSERT_EQ(n, 2);
  StJ040PRNINFO prn = Prn(n);
  prn.Numbering = 2;
  std::snprintf(prn.NumText, sizeof prn.NumText, "%s", "No.0098");
  ASSERT_EQ(ClJ040Proc::ParseNumber(prn.NumText, 2, prn.NumFormat, sizeof prn.NumFormat, &prn.NumStart), 0);
  prn.Dismissal = 1;
  std::snprintf(prn.Reason1, sizeof prn.Reason1, "%s", "業績悪化による");
  std::snprintf(prn.Reason2, sizeof prn.Reason2, "%s", "事業所閉鎖のため");
  // Objects sent per page: the certificate of employment has 10 single ones plus 6 rows of 2,
  // making 22, and the register 14 plus 10 schools and 15 employers at 2 each, making 64. The
  // number stays the same for an employee without data, since empty objects are sent too.
  const long objects[4] = {12, 22, 13, 64};
  for (long kind = 0; kind < 4; ++kind) {
    char id[8];
    std::snprintf(id, sizeof id, "J04%ld", kind);
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(id), &names, &err)) << err;
    const std::set<std::string> have(names.begin(), names.end());
    const long pages = ClJ040Proc::PageCount(kind, &prn);
    // Two employees give two pages, except that the retirement certificate adds a sheet after each
    // and comes to four.
    EXPECT_EQ(pages, kind == 2 ? 4 : 2);
    for (long page = 1; page <= pages; ++page) {
      J040Page pg;
      ASSERT_EQ(p.BuildPage(page, kind, &prn, &pg), 0) << id << " " << wmtest::Detail();
      EXPECT_EQ(static_cast<long>(pg.objects.size()), objects[kind]) << id;
      // A name that the form does not hold would have nowhere to print, so each object sent is
      // looked up among the names read from the form file.
      for (const auto& kv : pg.objects) EXPECT_TRUE(have.count(kv.first)) << id << " lacks " << kv.first;
    }
  }
  // The objects of each document in the order they are sent.
  auto names = [&](long kind, long page, const StJ040PRNINFO& q) {
    J040Page pg;
    EXPECT_EQ(p.BuildPage(page, kind, &q, &pg), 0);
    std::vector<std::string> v;
    for (const auto& kv : pg.objects) v.push_back(kv.first);
    return v;
  };
  std::vector<std::string> zaishoku = {"Title", "AddressNo", "Address1", "Address2", "Name", "BirthDay", "Ymd", "Time",
                                       "Type", "PrintDate"};
  for (int r = 1; r <= 6; ++r)
    for (int c = 0; c < 2; ++c) zaishoku.push_back("CompanyInfo" + std::to_string(r) + std::to_string(c));
  std::vector<std::string> meibo = {"Title",    "PrintDate", "KanaName",  "Name",       "BirthDay",
                                    "Sex",      "WorkType",  "AddressNo", "Address1",   "Address2",
                                    "Tel",      "KoyouDate", "RetireDate", "Retire"};
  char nm[32];
  // Month and text alternate for each entry, so the expected list is built in pairs and not as all
  // months followed by all texts.
  for (int i = 1; i <= 10; ++i)
    for (const char* f : {"GakurekiYM%02d", "Gakureki%02d"}) std::snprintf(nm, sizeof nm, f, i), meibo.push_back(nm);
  for (int i = 1; i <= 15; ++i)
    for (const char* f : {"ShokurekiYM%02d", "Shokureki%02d"}) std::snprintf(nm, sizeof nm, f, i), meibo.push_back(nm);
  EXPECT_EQ(names(0, 1, prn), (std::vector<std::string>{"Title", "No", "Name", "Zirei1", "Zirei2", "Zirei3", "Zirei4",
                                                         "Zirei5", "PrintDate", "Employer", "Yakushoku",
                                                         "Zigyonusi"}));
  EXPECT_EQ(names(1, 1, prn), zaishoku);
  EXPECT_EQ(names(2, 1, prn), (std::vector<std::string>{"Title", "Name", "RetireDate", "Item1", "Item2", "Item3", "Item4",
                                                         "PrintDate", "Company", "Yakushoku", "Zigyonusi", "D0201",
                                                         "D0202"}));
  EXPECT_EQ(names(3, 1, prn), meibo);
  // The notice: third level, numbered, the employer.
  J040Page pg;
  ASSERT_EQ(p.BuildPage(1, 0, &prn, &pg), 0);
  auto m = Objects(pg);
  EXPECT_EQ(m["Zirei2"], J040U8("本社 営業部 第一課"));
  EXPECT_EQ(m["Zirei1"], J040U8(""));
  EXPECT_EQ(m["No"], J040U8("No.0098"));
  EXPECT_EQ(m["Employer"], J040U8("株式会社テスト"));
  // The order of the frame switches is compared as well as their values, since the list is a
  // vector of pairs.
  EXPECT_EQ(pg.frames, (std::vector<std::pair<std::string, int>>{{"Frame", 1}, {"Data1", 0}, {"Data3", 1}, {"Data2", 1}}));
  ASSERT_EQ(p.BuildPage(2, 0, &prn, &pg), 0);
  EXPECT_EQ(Objects(pg)["No"], J040U8("No.0099"));
  EXPECT_EQ(Objects(pg)["Zirei2"], "");  // no assignment entry: no department text
  // The employment certificate: latest address, time, the company block
  // with its one address line moved up and row 6 empty.
  ASSERT_EQ(p.BuildPage(1, 1, &prn, &pg), 0);
  m = Objects(pg);
  EXPECT_EQ(m["AddressNo"], J040U8("150-0001"));
  EXPECT_EQ(m["Address1"], J040U8("東京都渋谷区神宮前1-2-3"));
  EXPECT_EQ(m["BirthDay"], J040U8("1980年 5月10日"));
  EXPECT_EQ(m["Time"], J040U8("午前 9時00分  から  午後 6時00分  まで"));
  EXPECT_EQ(m["Type"], J040U8("営業"));
  EXPECT_EQ(m["CompanyInfo10"], J040U8("住所"));
  EXPECT_EQ(m["CompanyInfo11"], J040U8("東京都千代田区一番町1-1"));
  EXPECT_EQ(m["CompanyInfo20"], J040U8("電話"));
  EXPECT_EQ(m["CompanyInfo51"], J040U8("山田一郎"));
  EXPECT_EQ(m["CompanyInfo61"], J040U8(""));
  // The retirement certificate: certificate, then its sheet; the items
  // switched on numbered without gaps.
  ASSERT_EQ(p.BuildPage(1, 2, &prn, &pg), 0);
  m = Objects(pg);
  EXPECT_EQ(pg.frames, (std::vector<std::pair<std::string, int>>{{"Frame", 1}, {"Data1", 0}, {"Data2", 0}}));
  EXPECT_EQ(m["RetireDate"], J040U8("2024年 3月31日 に退職したことを"));
  EXPECT_EQ(m["Item1"], J040U8("使用期間　　　　　：　2010年 4月 1日  から  2024年 3月31日"));
  EXPECT_EQ(m["Item4"], J040U8("賃金　　　　　　　：　総額　     4,800,000 円"));
  // With Dismissal at 1 the reasons go to D0201 and D0202, the names that carry the kind's number.
  EXPECT_EQ(m["D0201"], J040U8("業績悪化による"));
  // Uses count because these objects must not be sent at all; reading them with [] would create
  // them as empty entries.
  EXPECT_EQ(m.count("D0101"), 0u);
  EXPECT_EQ(m.count("Reason"), 0u);
  ASSERT_EQ(p.BuildPage(2, 2, &prn, &pg), 0);
  EXPECT_EQ(pg.frames, (std::vector<std::pair<std::string, int>>{{"Frame", 0}, {"Data1", 0}, {"Data2", 1}}));
  EXPECT_EQ(Objects(pg)["Name"], J040U8("一郎"));
  // With the sheet on, pages 1 and 2 belong to the first employee and page 3 is the second one's
  // certificate.
  ASSERT_EQ(p.BuildPage(3, 2, &prn, &pg), 0);
  EXPECT_EQ(Objects(pg)["Name"], J040U8("二郎"));
  // Employee 2 has no hire date: spaces in its place (as wide as the
  // retirement date text, here none).
  StJ040PRNINFO one = prn;
  one.Period = one.WorkKind = one.Position = 0, one.Sheet = 0, one.Other = 1;
  std::snprintf(one.OtherText, sizeof one.OtherText, "%s", "転居のため");
  ASSERT_EQ(p.BuildPage(1, 2, &one, &pg), 0);
  m = Objects(pg);
  EXPECT_EQ(m["Item1"], J040U8("賃金　　　　　　　：　総額　     4,800,000 円"));
  EXPECT_EQ(m["Item2"] + m["Item3"] + m["Item4"], J040U8(""));
  EXPECT_EQ(m["Reason"], J040U8("転居のため"));
  EXPECT_EQ(pg.frames, (std::vector<std::pair<std::string, int>>{{"Frame", 1}, {"Data1", 1}, {"Data2", 0}}));
  EXPECT_EQ(ClJ040Proc::PageCount(2, &one), 2);
  // The register: mobile number for the telephone, education oldest first.
  ASSERT_EQ(p.BuildPage(1, 3, &prn, &pg), 0);
  m = Objects(pg);
  EXPECT_EQ(m["Tel"], J040U8("090-1111-2222"));
  EXPECT_EQ(m["Sex"], J040U8("男性"));
  EXPECT_EQ(m["Gakureki01"], J040U8("第一高校 卒業"));
  EXPECT_EQ(m["GakurekiYM02"], J040U8("2003年 3月"));
  EXPECT_EQ(m["Shokureki01"], J040U8("前職商事 入社"));
  EXPECT_EQ(m["Retire"], J040U8("自己都合"));
  ASSERT_EQ(p.BuildPage(2, 3, &prn, &pg), 0);
  EXPECT_EQ(Objects(pg)["Sex"], J040U8("女性"));
  EXPECT_EQ(Objects(pg)["RetireDate"], J040U8(""));
  // Pages outside the count are refused with the detail text.
  EXPECT_EQ(p.BuildPage(0, 0, &prn, &pg), -10450);
  EXPECT_EQ(J040U8(ClMsgMgr::Instance()->GetDtlMsg()), J040U8("ページ番号が不正です。"));
  // Four pages exist for two employees with sheets, so 5 is the first number past the end, as 0 is
  // the one before the start.
  EXPECT_EQ(p.BuildPage(5, 2, &prn, &pg), -10450);
}

// What the law asks of the documents, checked against the forms and pages
// independently of the builders: the worker register (Labour Standards Act
// art. 107, enforcement rule art. 53) carries name, birth date, career,
// sex, address, kind of work, hire date, retirement date and reason; a
// retirement certificate (art. 22) states only the items asked for.
TEST_F(J040Data, DocumentsCarryWhatTheLawAsks) {
  Add(1, "一郎", 3, "2010-04-01", "2024-03-31");
  Full(1);
  ClJ040Proc p;
  ASSERT_EQ(p.Create(), 0);
  StJ040COND c{};
  long n = 0;
  ASSERT_EQ(p.ReadShainList(&c, &n), 0);
  StJ040PRNINFO prn = Prn(n);
  J040Page pg;
  ASSERT_EQ(p.BuildPage(1, 3, &prn, &pg), 0);
  auto m = Objects(pg);
  const char* required[] = {"Name", "BirthDay", "Shokureki01", "Sex", "Address1", "WorkType", "KoyouDate",
                            "RetireDate", "Retire"};
  // A missing object reads as an empty text here, so this fails both when an item is not sent and
  // when it is sent blank.
  for (const char* r : required) EXPECT_FALSE(m[r].empty()) << r;
  // The register's form names each of those items; the retirement
  // certificate's form prints none of the four items by itself.
  auto formText = [](const char* id) {
    std::string t;
    if (FILE* f = std::fopen(wmtest::FormFile(id).c_str(), "rb")) {
      char buf[4096];
      for (size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;) t.append(buf, k);
      std::fclose(f);
    }
    return t;
  };
  const std::string j043 = formText("J043"), j042 = formText("J042");
  ASSERT_FALSE(j043.empty());
  for (const char* caption : {"氏名", "生年月日", "職歴", "性別", "住所", "従事する業務の種類", "雇入年月日", "退職年月日",
                              "退職の事由"})
    EXPECT_NE(j043.find("\"" + J040U8(caption) + "\""), std::string::npos) << J040U8(caption);
  // Needed before the loop below, which expects the item names to be absent; with an empty text it
  // would pass without having looked at any form.
  ASSERT_FALSE(j042.empty());
  for (const char* item : {"使用期間", "業務の種類", "業務における地位", "賃金"})
    EXPECT_EQ(j042.find(J040U8(item)), std::string::npos) << J040U8(item);
  // Goes through all 16 combinations of the four items, one bit each. For k = 5 the period and the
  // position are on, and the page must name just those two.
  for (int k = 0; k < 16; ++k) {
    StJ040PRNINFO q = prn;
    q.Period = k & 1, q.WorkKind = (k >> 1) & 1, q.Position = (k >> 2) & 1, q.Wages = (k >> 3) & 1;
    ASSERT_EQ(p.BuildPage(1, 2, &q, &pg), 0);
    m = Objects(pg);
    std::string all;
    // The line break after each item keeps the end of one and the start of the next from forming a
    // searched word together.
    for (int i = 1; i <= 4; ++i) all += m["Item" + std::to_string(i)] + "\n";
    EXPECT_EQ(all.find(J040U8("使用期間")) != std::string::npos, q.Period == 1) << k;
    EXPECT_EQ(all.find(J040U8("業務の種類")) != std::string::npos, q.WorkKind == 1) << k;
    EXPECT_EQ(all.find(J040U8("業務における地位")) != std::string::npos, q.Position == 1) << k;
    EXPECT_EQ(all.find(J040U8("賃金")) != std::string::npos, q.Wages == 1) << k;
  }
}


// ---- the window and its dialogs

class J040Wnd : public J040Data {
 protected:
  // Opens the screen through its search dialog; `inDialog` acts on the
  // dialog before 開始 is clicked.
  ClJ040Wnd* Open(std::function<void(HWND)> inDialog) {
    drv_.OnIdle([&, inDialog] {
      HWND h = GetActiveWindow();
      if (inDialog) inDialog(h);
      ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J040S_START, BN_CLICKED), 0);
    });
    auto* w = new ClJ040Wnd();
    if (!w->Create("辞令・証明書発行", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    // A fixed size keeps the window's snapshot comparable from run to run.
    w->MoveWindow(0, 0, 960, 600);
    drv_.Pump();
    return w;
  }
  // CB_SETCURSEL changes the selection without notifying the dialog, so the notification is sent
  // by hand; without it the dialog would not react to the new document.
  static void Kind(HWND dlg, int kind) {
    ::SendDlgItemMessage(dlg, IDC_J040S_KIND, CB_SETCURSEL, kind, 0);
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_J040S_KIND, CBN_SELENDOK), 0);
  }
  static bool Enabled(HWND dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg, id)) != FALSE; }
  // Sends only the notification. It does not change a check mark, so a check box has to be set
  // separately, and it reaches the dialog even when the button is disabled.
  static void Click(HWND dlg, int id) { ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Sets the button within its group first and notifies afterwards, so that the handler already
  // sees the new choice.
  static void Radio(HWND dlg, int first, int last, int id) {
    ::CheckRadioButton(dlg, first, last, id);
    Click(dlg, id);
  }
  // Creates codes 110 to 200 in steps of 10, so list index 0 is 110 and index 9 is 200. Code 120
  // carries the mark 4, and code 130 is the only retired employee.
  void Ten() {
    for (int i = 1; i <= 10; ++i)
      Add(100 + i * 10, ("社員" + std::to_string(i)).c_str(), 1, "2015-04-01", i == 3 ? "2023-03-31" : nullptr,
          i == 2 ? 4 : 0);
  }
  // Runs the option dialog of document `kind` on the window's settings.
  INT_PTR Options(ClJ040Wnd* w, std::vector<std::function<void(HWND)>> steps) {
    psnltest::QueueSteps(drv_, std::move(steps));
    return w->SendMessage(WM_PRN_SHOUSAI, reinterpret_cast<WPARAM>(w->m_hWnd), 0);
  }
};

TEST_F(J040Wnd, SearchDialogFollowsTheDocumentAndChecksItsRanges) {
  Ten();
  // The refused range below brings up a message box; the answer is arranged in advance, as nobody
  // is there to close it.
  drv_.AnswerMessageBox(IDOK);
  ClJ040Wnd* w = Open([&](HWND h) {
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_J040S_KIND, CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(WmTestDriver::Check(::GetDlgItem(h, IDC_J040S_ALL)));
    EXPECT_FALSE(Enabled(h, IDC_J040S_RETFROM));
    wmtest::ExpectSnapshot(h, "j040", "search_dialog", 0.02);
    // 退職証明書: retired only, locked, with the retirement dates.
    Kind(h, 2);
    EXPECT_TRUE(WmTestDriver::Check(::GetDlgItem(h, IDC_J040S_RETIRED)));
    EXPECT_FALSE(Enabled(h, IDC_J040S_ALL));
    EXPECT_TRUE(Enabled(h, IDC_J040S_RETFROM));
    // 在職証明書: in service, all three selectable.
    Kind(h, 1);
    EXPECT_TRUE(WmTestDriver::Check(::GetDlgItem(h, IDC_J040S_ACTIVE)));
    EXPECT_TRUE(Enabled(h, IDC_J040S_ALL));
    // Back to 異動辞令: everything cleared, 全社員.
    ::SetDlgItemText(h, IDC_J040S_CODEFROM, "000150");
    ::CheckDlgButton(h, IDC_J040S_FUSEN1, 1);
    Kind(h, 0);
    EXPECT_TRUE(WmTestDriver::Check(::GetDlgItem(h, IDC_J040S_ALL)));
    EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J040S_CODEFROM)), "");
    EXPECT_FALSE(WmTestDriver::Check(::GetDlgItem(h, IDC_J040S_FUSEN1)));
    // 000200 ～ 000100 is refused with the focus on the first code.
    ::SetDlgItemText(h, IDC_J040S_CODEFROM, "200");
    ::SetDlgItemText(h, IDC_J040S_CODETO, "100");
    Click(h, IDC_J040S_START);
    EXPECT_NE(LastBox().find("社員コードの指定に誤りがあります"), std::string::npos) << LastBox();
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(h, IDC_J040S_CODEFROM));
    // One open end is accepted.
    ::SetDlgItemText(h, IDC_J040S_CODETO, "");
  });
  ASSERT_TRUE(w) << LastBox();
  EXPECT_EQ(+w->GetCond().CodeFrom, 200);
  // The codes end at 200, so the range from 200 with an open end holds that one employee.
  EXPECT_EQ(w->GetShainCount(), 1);  // 210 and on, 200 excluded
  // The list window, the notes' marks and a retired row in blue.
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    ::SetDlgItemText(h, IDC_J040S_CODEFROM, "");
    Click(h, IDC_J040S_START);
  });
  // F5 opens the search dialog again, and the step queued just above clears the first code and
  // starts the search over all ten.
  w->OnF5Key();
  drv_.Pump();
  ASSERT_EQ(w->GetShainCount(), 10);
  std::vector<std::string> cells;
  unsigned long colour = 0;
  long fusen = 0;
  ASSERT_EQ(w->RowTexts(2, &cells, &colour, &fusen), 0);
  EXPECT_EQ(cells[1], "000130");
  // Windows colours keep blue in the highest of their three bytes, so 0xFF0000 is blue and not
  // red.
  EXPECT_EQ(colour, 0xFF0000u);
  ASSERT_EQ(w->RowTexts(1, &cells, &colour, &fusen), 0);
  EXPECT_EQ(fusen, 4);
  EXPECT_EQ(colour, 0u);
  EXPECT_EQ(J040U8(WmTestDriver::Text(w->GetCtrl(0)->m_hWnd)), J040U8("帳票：異動辞令"));
  // A new list resets the print range: all ten employees, from the first code to the last.
  EXPECT_EQ(+w->GetPrnInfo()->Count, 10);
  EXPECT_EQ(+w->GetPrnInfo()->CodeFrom, 110);
  EXPECT_EQ(+w->GetPrnInfo()->CodeTo, 200);
  // The function bar counts its keys from 0, so index 7 is F8.
  EXPECT_FALSE(w->GetFunctionBar()->Locked(7));
  wmtest::ExpectSnapshot(w->m_hWnd, "j040", "list", 0.02);
  // A search that finds nobody says so, empties the grid and locks F8.
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    ::SetDlgItemText(h, IDC_J040S_CODEFROM, "900");
    Click(h, IDC_J040S_START);
  });
  w->OnF5Key();
  drv_.Pump();
  EXPECT_EQ(w->GetShainCount(), 0);
  EXPECT_NE(LastBox().find("対象となる社員が見つかりません"), std::string::npos) << LastBox();
  EXPECT_TRUE(w->GetFunctionBar()->Locked(7));
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(J040Wnd, OptionDialogsStoreTheRangeAndEachDocumentsSettings) {
  Ten();
  ClJ040Wnd* w = Open(nullptr);
  ASSERT_TRUE(w) << LastBox();
  StJ040PRNINFO* prn = w->GetPrnInfo();
  EXPECT_EQ(J040U8(prn->JireiDate).find(J040U8("年")) != std::string::npos, true) << J040U8(prn->JireiDate);
  // The notice: a range of three, sequential numbers; an empty number and
  // a range outside the list are refused first.
  drv_.AnswerMessageBox(IDOK);
  // One step makes two attempts that are refused and then a valid one. The dialog stays open after
  // a refusal, so the same handle is used throughout.
  INT_PTR r = Options(w, {[&](HWND h) {
                            wmtest::ExpectSnapshot(h, "j040", "options_notice", 0.02);
                            EXPECT_FALSE(Enabled(h, IDC_J040P_NUMBER));
                            Radio(h, IDC_J040P_NONUM, IDC_J040P_SEQNUM, IDC_J040P_SEQNUM);
                            EXPECT_TRUE(Enabled(h, IDC_J040P_NUMBER));
                            Click(h, IDC_J040P_SET);
                            EXPECT_NE(LastBox().find("Noの値が設定されていません"), std::string::npos) << LastBox();
                            ::SetDlgItemText(h, IDC_J040P_NUMBER, "No.0098");
                            Radio(h, IDC_J040P_ALL, IDC_J040P_CHOOSE, IDC_J040P_RANGE);
                            ::SetDlgItemText(h, IDC_J040P_FROM, "000500");
                            ::SetDlgItemText(h, IDC_J040P_TO, "000599");
                            Click(h, IDC_J040P_SET);
                            EXPECT_NE(LastBox().find("対象となる社員が見つかりません"), std::string::npos) << LastBox();
                            ::SetDlgItemText(h, IDC_J040P_FROM, "000140");
                            ::SetDlgItemText(h, IDC_J040P_TO, "000160");
                            Radio(h, IDC_J040P_SHOZOKU, IDC_J040P_YAKU, IDC_J040P_YAKU);
                            Click(h, IDC_J040P_SET);
                          }});
  EXPECT_EQ(r, 1);
  EXPECT_EQ(+prn->Range, 1);
  ASSERT_EQ(+prn->Count, 3);
  // Codes 140, 150 and 160 are stored as their positions in the list, counted from 0 for code 110.
  EXPECT_EQ(std::vector<int32_t>(prn->List, prn->List + 3), (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(+prn->Item, 1);
  EXPECT_EQ(+prn->Numbering, 2);
  EXPECT_EQ(ClJ040Proc::NumberText(*prn, 3), "No.0100");
  // Switching back to 印刷しない empties the number; a choice with nothing
  // checked is refused.
  r = Options(w, {[&](HWND h) {
    EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J040P_FROM)), "000140");
    Radio(h, IDC_J040P_NONUM, IDC_J040P_SEQNUM, IDC_J040P_NONUM);
    EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J040P_NUMBER)), "");
    Radio(h, IDC_J040P_ALL, IDC_J040P_CHOOSE, IDC_J040P_CHOOSE);
    Click(h, IDC_J040P_SET);
    EXPECT_NE(LastBox().find("対象となる社員が見つかりません"), std::string::npos) << LastBox();
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(h, IDC_J040P_LIST));
    // Looks up the list box object that the dialog itself created, which is needed because the
    // items are checked through CCheckListBox's own method.
    auto* list = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_J040P_LIST)));
    list->SetCheck(0, 1), list->SetCheck(9, 1);
    Click(h, IDC_J040P_SET);
  }});
  EXPECT_EQ(r, 1);
  EXPECT_EQ(+prn->Numbering, 0);
  EXPECT_STREQ(prn->NumText, "");
  EXPECT_EQ(std::vector<int32_t>(prn->List, prn->List + prn->Count), (std::vector<int32_t>{0, 9}));
  // A cancelled dialog leaves the record as it was.
  const StJ040PRNINFO before = *prn;
  r = Options(w, {[&](HWND h) {
    Radio(h, IDC_J040P_ALL, IDC_J040P_CHOOSE, IDC_J040P_ALL);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  }});
  EXPECT_EQ(r, 0);
  EXPECT_EQ(std::memcmp(&before, prn, sizeof before), 0);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(J040Wnd, RetirementAndRegisterOptions) {
  Ten();
  ClJ040Wnd* w = Open([&](HWND h) { Kind(h, 2); });
  ASSERT_TRUE(w) << LastBox();
  // Choosing the retirement certificate fixes the search to retired employees, and of the ten only
  // 130 has left.
  ASSERT_EQ(w->GetShainCount(), 1);
  StJ040PRNINFO* prn = w->GetPrnInfo();
  // The sheet doubles the pages; the reasons are set in their own dialog.
  EXPECT_EQ(ClJ040Proc::PageCount(2, prn), 2);
  INT_PTR r = Options(w, {[&](HWND h) {
                            EXPECT_TRUE(Enabled(h, IDC_J040P_REASONBTN));
                            EXPECT_FALSE(Enabled(h, IDC_J040P_OTHERTEXT));
                            // The first click comes with the box unchecked and the second after
                            // checking it; only then is the text field expected to be enabled.
                            Click(h, IDC_J040P_OTHER);
                            ::CheckDlgButton(h, IDC_J040P_OTHER, 1);
                            Click(h, IDC_J040P_OTHER);
                            EXPECT_TRUE(Enabled(h, IDC_J040P_OTHERTEXT));
                            ::SetDlgItemText(h, IDC_J040P_OTHERTEXT, "転居のため");
                            ::CheckDlgButton(h, IDC_J040P_WAGES, 0);
                            wmtest::ExpectSnapshot(h, "j040", "options_retirement", 0.02);
                            Click(h, IDC_J040P_REASONBTN);
                          },
                          [&](HWND h) {
                            wmtest::ExpectSnapshot(h, "j040", "options_reasons", 0.02);
                            EXPECT_EQ(::SendDlgItemMessage(h, IDC_J040R_KIND, CB_GETCOUNT, 0, 0), 6);
                            ::SendDlgItemMessage(h, IDC_J040R_KIND, CB_SETCURSEL, 1, 0);
                            ::SetDlgItemText(h, IDC_J040R_LINE1, "業績悪化による");
                            Click(h, IDC_J040P_SET);
                          },
                          [&](HWND h) { Click(h, IDC_J040P_SET); }});
  EXPECT_EQ(r, 1);
  EXPECT_EQ(prn->Other, 1);
  EXPECT_EQ(J040U8(prn->OtherText), J040U8("転居のため"));
  EXPECT_EQ(prn->Wages, 0);
  EXPECT_EQ(prn->Dismissal, 1);
  EXPECT_EQ(J040U8(prn->Reason1), J040U8("業績悪化による"));
  EXPECT_EQ(ClJ040Proc::PageCount(2, prn), 2);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  // The register: a from-month that does not convert is refused; mode 0
  // stores 0 whatever the edit shows.
  w = Open([&](HWND h) { Kind(h, 3); });
  ASSERT_TRUE(w) << LastBox();
  prn = w->GetPrnInfo();
  drv_.AnswerMessageBox(IDOK);
  r = Options(w, {[&](HWND h) {
    EXPECT_FALSE(Enabled(h, IDC_J040P_EDUYM));
    Radio(h, IDC_J040P_EDUALL, IDC_J040P_EDUFROM, IDC_J040P_EDUFROM);
    EXPECT_TRUE(Enabled(h, IDC_J040P_EDUYM));
    EXPECT_EQ(J040U8(WmTestDriver::Text(::GetDlgItem(h, IDC_J040P_EDUNOTE))), J040U8("（例：1998/01）"));
    Click(h, IDC_J040P_SET);
    EXPECT_NE(LastBox().find("年月が入力されていません"), std::string::npos) << LastBox();
    ::SetDlgItemText(h, IDC_J040P_EDUYM, "2005/04");
    ::SetDlgItemText(h, IDC_J040P_CARYM, "2001/01");
    wmtest::ExpectSnapshot(h, "j040", "options_register", 0.02);
    Click(h, IDC_J040P_SET);
  }});
  EXPECT_EQ(r, 1);
  EXPECT_EQ(prn->EduMode, 1);
  EXPECT_EQ(prn->EduFrom, 200504);
  EXPECT_EQ(prn->CareerMode, 0);
  EXPECT_EQ(prn->CareerFrom, 0);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(J040Wnd, NoEmployeeKeepsTheScreenClosed) {
  // The fixture's set-up adds departments and a company but no employee, so Create is expected to
  // fail and Open hands back null.
  EXPECT_EQ(Open(nullptr), nullptr);
  EXPECT_NE(LastBox().find("社員が一人も登録されていません"), std::string::npos) << LastBox();
}

// The print dialog answered: cancelled, or a PDF at the given path.
int g_j040Answer = IDCANCEL;
// The print manager takes a plain function as its dialog runner, which cannot carry captured
// values, so the path and the answer are passed through globals.
char g_j040Pdf[261] = "";
// Stands in for the print dialog: it writes the path into the manager's PDF settings and returns
// the chosen answer. For a cancel the settings are left untouched.
int J040PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  if (g_j040Answer == kPrnPdf) {
    std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_j040Pdf);
    m->PdfSettings().nAction = 4;
  }
  return g_j040Answer;
}

// F8 prints each document through the print library to PDF, and its first
// page is the reviewed one. The notice keeps the screen's format preset (no
// header company name): its employer line still names the company, as the
// page a clerk hands out must. The in-service employee heads the notice,
// the certificate of employment and the register; the retired one the
// retirement certificate.
TEST_F(J040Wnd, EveryDocumentPrintsThroughThePrintManager) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  // Code 98 is in service and 99 has retired. Being the lower code, 98 comes first in the lists
  // that hold both.
  Add(98, "山田太郎", 3, "2015-04-01");
  Add(99, "佐藤次郎", 4, "2010-04-01", "2024-03-31");
  Full(98), Full(99);
  WorkTime(0, 54000, 108000, 0);
  struct Case {
    int kind;
    const char* ref;
    int pages;
    std::vector<const char*> texts;
  } cases[] = {
      {0, "notice_page1", 2, {"辞", "山田太郎", "株式会社テスト", "代表取締役", "山田一郎"}},
      {1, "employment_page1", 1, {"在職証明書", "山田太郎", "東京都渋谷区神宮前1-2-3", "午前 9時00分", "株式会社テスト"}},
      {2, "retirement_page1", 2, {"退職証明書", "佐藤次郎", "2024年 3月31日", "別紙", "株式会社テスト"}},
      {3, "register_page1", 2, {"労働者名簿", "山田太郎", "第一高校", "前職商事", "東京都渋谷区神宮前1-2-3"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ref);
    ClJ040Wnd* w = Open([&](HWND dlg) { Kind(dlg, k.kind); });
    ASSERT_TRUE(w) << LastBox();
    // The documents' dates as the option dialog stores them, fixed for the image.
    StJ040PRNINFO* prn = w->GetPrnInfo();
    // The size of one date field is used for all four, which relies on their having the same
    // length.
    for (char* d : {prn->JireiDate, prn->ZaishokuDate, prn->TaishokuDate, prn->MeiboDate})
      std::snprintf(d, sizeof prn->JireiDate, "%s", "2026年 4月 1日");
    ClPrnMgr::Instance()->Release();  // a fresh print manager on this test's company and program folder
    ASSERT_TRUE(ClPrnMgr::Instance());
    ClPrnMgr::SetDialogRunner(&J040PrintAnswer);
    g_j040Answer = kPrnPdf;
    // Each document gets its own file name, so an existing file can only be the one this round
    // wrote and not that of the document before.
    std::snprintf(g_j040Pdf, sizeof g_j040Pdf, "C:\\j040-%s.pdf", k.ref);
    w->OnKeyDownFunction(VK_F8, 0);
    drv_.Pump();
    // The runner is shared by the whole program, so it is taken out again before the checks and no
    // later print meets this test's answer.
    ClPrnMgr::SetDialogRunner(nullptr);
    // The program works with a drive-letter path, while the file checks need the path on the
    // machine that runs the test.
    const std::string host = wp::ToHostPath(g_j040Pdf);
    EXPECT_TRUE(std::filesystem::exists(host)) << LastBox();
    // Reading pages from a missing file would only add follow-up errors to the failure already
    // reported above, so these checks are left out then.
    if (std::filesystem::exists(host)) {
      EXPECT_EQ(wmpdf::Pages(host), k.pages);
      const std::string text = wmpdf::Text(host).text;
      for (const char* s : k.texts) EXPECT_NE(text.find(J040U8(s)), std::string::npos) << J040U8(s) << "\n" << text;
      wmtest::ExpectPdfPage(host, 1, "j040", k.ref);
    }
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
  }
}

}  // namespace
