// The filing processor's shared helpers on the current company (both
// engines): the value elements as the files carry them, era texts typed
// by the user, the refused characters, the company list's date texts,
// byte cuts, and the pay periods and year-end rules of the year.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClK090DlgSub.h"
#include "ClK090SummaryEntry.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "OutsideModules.h"
#include "TblRecords.h"
#include "k090/ClK090FilingFile.h"
#include "k090/ClK090Proc.h"
#include "k090/EfilingSchema.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "report_fixture.h"
#include "wm_testenv.h"
#include "wm_testopencompany.h"
#include "wlib/convymd.h"
#include "efiling/eltax_check.h"

namespace {

class K090HouteiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k090h", true);
    if (IsSkipped() || HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetGengou(&savedGengou_);
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetGengou(savedGengou_);
    company_.Close();
  }
  void Exec(const std::string& sql) { ASSERT_GE(company_.Srv()->Execute(sql.c_str()), 0) << sql; }
  void Gengou(long mode) {
    ClGyomuMgr::Instance()->SetGengou(mode);
    ASSERT_EQ(proc_.Init(), 0);
  }
  // One element of the given kind under a root, saved; the lines between
  // the root's tags.
  std::string Written(const char* value, const char* kind, bool wrap, long* result = nullptr) {
    ClXmlDom* x = proc_.Xml();
    EXPECT_EQ(x->CreateDocument(), 1);
    CXMLDOMElement root;
    x->CreateElement(nullptr, "R", &root, 0, 1);
    x->SetAttribute(&root, "xmlns:gen", efiling::kEtaxGeneral.uri);
    const long r = proc_.AddTypeElement(&root, "W", value, kind, 1, wrap);
    if (result) *result = r;
    x->ReleaseElement(&root);
    const std::string host = wmtest::TempPath("k090-element.xml");
    EXPECT_EQ(x->Save(wp::ToWinPath(host).c_str()), 1);
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    const std::string open = "<R xmlns:gen=\"http://xml.e-tax.nta.go.jp/XSD/general\">\n";
    const size_t b = all.find(open);
    const size_t e = all.rfind("</R>");
    if (b == std::string::npos || e == std::string::npos) return "(unreadable) " + all;
    return all.substr(b + open.size(), e - b - open.size());
  }
  reporttest::FiveEras eras_;
  wmtest::OpenCompany company_;
  ClK090Proc proc_;
  long savedGengou_ = 0;
};

TEST_F(K090HouteiTest, TelephoneNumbersInTheirParts) {
  struct Case {
    const char* value;
    const char* lines;
  };
  const Case cases[] = {
      {"03-1234-5678", "\t\t<gen:tel1>03</gen:tel1>\n\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n"},
      {"1234-5678", "\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n"},
      {"0312345678", "\t\t<gen:tel1>03</gen:tel1>\n\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n"},
      {"12345678", "\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n"},
      {"5678", "\t\t<gen:tel3>5678</gen:tel3>\n"},
      // Empty: no part at all, never an empty gen:tel3.
      {"", ""},
      // One part after the split: no telephone element, no error.
      {"03-", ""},
      {"03--1234-5678", "\t\t<gen:tel1>03</gen:tel1>\n\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n"},
      {"1-2-3-4", ""},
  };
  for (const Case& c : cases) {
    long r = -1;
    EXPECT_EQ(Written(c.value, "tel", true, &r), std::string("\t<W>\n") + c.lines + "\t</W>\n") << c.value;
    EXPECT_EQ(r, 0) << c.value;
  }
  // Without wrap the parts go straight into the parent, one tab deeper.
  EXPECT_EQ(Written("1234-5678", "TEL", false), "\t\t<gen:tel2>1234</gen:tel2>\n\t\t<gen:tel3>5678</gen:tel3>\n");
}

TEST_F(K090HouteiTest, EraDatesOfAYearAMonthAndADay) {
  struct Case {
    const char* value;
    const char* kind;
    const char* lines;
  };
  // 令和 began on 2019-05-01 (code 5), 平成 on 1989-01-08 (code 4).
  const Case cases[] = {
      {"2024", "yymmdd", "<gen:era>5</gen:era>|<gen:yy>6</gen:yy>|<gen:mm>12</gen:mm>|<gen:dd>31</gen:dd>|"},
      {"202402", "yymmdd", "<gen:era>5</gen:era>|<gen:yy>6</gen:yy>|<gen:mm>2</gen:mm>|<gen:dd>29</gen:dd>|"},
      {"20190430", "YYMMDD", "<gen:era>4</gen:era>|<gen:yy>31</gen:yy>|<gen:mm>4</gen:mm>|<gen:dd>30</gen:dd>|"},
      {"20190501", "yymmdd", "<gen:era>5</gen:era>|<gen:yy>1</gen:yy>|<gen:mm>5</gen:mm>|<gen:dd>1</gen:dd>|"},
      {"19890107", "yymmdd", "<gen:era>3</gen:era>|<gen:yy>64</gen:yy>|<gen:mm>1</gen:mm>|<gen:dd>7</gen:dd>|"},
      {"202402", "yymm", "<gen:era>5</gen:era>|<gen:yy>6</gen:yy>|<gen:mm>2</gen:mm>|"},
      {"2025", "yy", "<gen:era>5</gen:era>|<gen:yy>7</gen:yy>|"},
      {"77", "kubun", "<kubun_CD>77</kubun_CD>|"},
      {"77", "other", ""},
  };
  for (const Case& c : cases) {
    // Each value on a line of its own behind two tabs.
    std::string lines = c.lines[0] ? "\t\t" : "";
    for (const char* p = c.lines; *p; ++p) lines += *p != '|' ? std::string(1, *p) : p[1] ? "\n\t\t" : "\n";
    long r = -1;
    EXPECT_EQ(Written(c.value, c.kind, true, &r), "\t<W>\n" + lines + "\t</W>\n") << c.value << " " << c.kind;
    EXPECT_EQ(r, 0);
  }
}

TEST_F(K090HouteiTest, ADateNoEraCoversBreaksOffWithTheDate) {
  long r = 0;
  Written("18000101", "yymmdd", true, &r);
  EXPECT_EQ(r, -10017);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "18000101");
  ClMsgMgr::Instance()->SetDtlMsg("");
}

TEST_F(K090HouteiTest, EraTextsTypedByTheUser) {
  struct Case {
    const char* text;
    const char* year;
    const char* month;
    const char* day;
    const char* era;
  };
  const Case cases[] = {
      {"令和6年4月1日", "6", "4", "1", "5"},
      {"明治45年7月30日", "45", "7", "30", "1"},
      {"  平成 31年 4月 ", "31", "4", "", "4"},
      {"昭和64年", "64", "", "", "3"},
      {"大正元年", "元", "", "", "2"},
      // An era name not known: an empty code, never 明治.
      {"西暦2024年1月", "2024", "1", "", ""},
  };
  for (const Case& c : cases) {
    char y[10] = "x", m[10] = "x", d[10] = "x", e[10] = "x";
    ClK090Proc::SplitWarekiText(c.text, y, m, d, e);
    EXPECT_STREQ(y, c.year) << c.text;
    EXPECT_STREQ(m, c.month) << c.text;
    EXPECT_STREQ(d, c.day) << c.text;
    EXPECT_STREQ(e, c.era) << c.text;
  }
  char y[10] = "x", m[10] = "x", d[10] = "x", e[10] = "x";
  ClK090Proc::SplitWarekiText("", y, m, d, e);
  EXPECT_STREQ(y, "x");
  EXPECT_STREQ(e, "x");
}

TEST_F(K090HouteiTest, RefusedCharactersOfEachSystemAndOneHeadingPerCompany) {
  // ① is refused by eLTAX only, ☆ by e-Tax only.
  EXPECT_EQ(ClK090Proc::GetNgChars(1, "第①工場"), "①");
  EXPECT_EQ(ClK090Proc::GetNgChars(0, "第①工場"), "");
  EXPECT_EQ(ClK090Proc::GetNgChars(0, "☆ワーゲ★"), "☆★");
  EXPECT_EQ(ClK090Proc::GetNgChars(1, "☆ワーゲ★"), "");
  // Edges of the eLTAX row: the gap at 0x875E and 0x8776-0x877D.
  EXPECT_EQ(ClK090Proc::GetNgChars(1, "⑳Ⅹ㍻㈱¬"), "⑳Ⅹ㍻㈱");
  // Half-width text is never refused, and a trail byte is no lead.
  EXPECT_EQ(ClK090Proc::GetNgChars(0, "abc ｱｲｳ"), "");

  std::string msg;
  proc_.BeginNgCheck();
  EXPECT_EQ(proc_.ChkNgChars(0, "株式会社ワーゲ", "NOZEISHA_NM", &msg), 1);
  EXPECT_EQ(msg, "");
  EXPECT_EQ(proc_.ChkNgChars(0, "ワーゲ☆", "NOZEISHA_NM", &msg), 0);
  EXPECT_EQ(msg, "結果：失敗\r\n　　　会社名：ワーゲ☆の「☆」は使用できない文字です。\r\n");
  EXPECT_EQ(proc_.ChkNgChars(0, "♪東京", "NOZEISHA_ADR", &msg), 0);
  EXPECT_EQ(msg, "　　　会社住所：♪東京の「♪」は使用できない文字です。\r\n");
  // A code of no label names itself.
  EXPECT_EQ(proc_.ChkNgChars(0, "★", "XYZ00010", &msg), 0);
  EXPECT_EQ(msg, "　　　XYZ00010：★の「★」は使用できない文字です。\r\n");
  proc_.BeginNgCheck();
  EXPECT_EQ(proc_.ChkNgChars(1, "①商店", "NAME", &msg), 0);
  EXPECT_EQ(msg, "結果：失敗\r\n　　　会社名：①商店の「①」は使用できない文字です。\r\n");
  EXPECT_EQ(proc_.ChkNgChars(1, "㈱ワーゲ", "AAB01200", &msg), 0);
  EXPECT_EQ(msg, "　　　事務担当者：㈱ワーゲの「㈱」は使用できない文字です。\r\n");
}

TEST_F(K090HouteiTest, CompanyListDateTexts) {
  const double when = COleDateTime(2024, 4, 1, 10, 30, 0).m_dt;
  std::string s = "x";
  Gengou(0);
  proc_.FormatDateTime(0, &s);
  EXPECT_EQ(s, "");
  proc_.FormatDateTime(when, &s);
  EXPECT_EQ(s, "R.06/04/01 10:30");
  proc_.FormatMonthEnd(202404, &s);
  EXPECT_EQ(s, "令和 6年 4月");
  proc_.FormatMonthEnd(202413, &s);
  EXPECT_EQ(s, "");
  Gengou(1);
  proc_.FormatDateTime(when, &s);
  EXPECT_EQ(s, "2024/04/01 10:30");
  proc_.FormatMonthEnd(202404, &s);
  EXPECT_EQ(s, "2024年 4月");
}

TEST_F(K090HouteiTest, ByteCutsEndAtAWholeCharacter) {
  std::string wide;
  for (int i = 0; i < 301; ++i) wide += "摘";
  EXPECT_EQ(ClK090Proc::CutBytes(wide, 600).size(), 600u);
  EXPECT_EQ(ClK090Proc::CutBytes("a" + wide, 600).size(), 599u);
  EXPECT_EQ(ClK090Proc::CutBytes("ab", 600), "ab");
  EXPECT_EQ(ClK090Proc::CutBytes("摘", 1), "");
}

// Closing dates of a month and the month they close.
TEST(K090MonthPeriod, StartsTheDayAfterThePreviousClosing) {
  struct Case {
    int y, m, d;
    int sy, sm, sd;
  };
  const Case cases[] = {
      {2025, 1, 25, 2024, 12, 26}, {2025, 1, 31, 2025, 1, 1},  {2024, 2, 29, 2024, 2, 1},
      {2025, 3, 25, 2025, 2, 26},  {2024, 3, 28, 2024, 2, 29}, {2024, 3, 29, 2024, 3, 1},
      {2025, 3, 30, 2025, 3, 1},   {2025, 2, 28, 2025, 2, 1},  {2025, 5, 30, 2025, 5, 1},
  };
  for (const Case& c : cases) {
    const double closing = COleDateTime(c.y, c.m, c.d, 0, 0, 0).m_dt;
    double start = -1, end = -1;
    ClK090Proc::CalcMonthPeriod(closing + 0.5, &start, &end);
    EXPECT_EQ(start, COleDateTime(c.sy, c.sm, c.sd, 0, 0, 0).m_dt) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(end, closing) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(K090YearEndRule, TargetAndOutputByYear) {
  constexpr int64_t yen = 10000;
  EXPECT_EQ(ClK090Proc::ChkNenchoTaisho(1, 1, 20000000 * yen), 1);
  EXPECT_EQ(ClK090Proc::ChkNenchoTaisho(1, 1, 20000001 * yen), 0);
  EXPECT_EQ(ClK090Proc::ChkNenchoTaisho(0, 1, 1000000 * yen), 0);
  EXPECT_EQ(ClK090Proc::ChkNenchoTaisho(1, 2, 1000000 * yen), 0);
  struct Case {
    long year, nencho, zeihyo;
    int64_t total;
    long result, mark;
  };
  const Case cases[] = {
      {2024, 1, 2, 1000000 * yen, 1, 0}, {2024, 1, 1, 1000000 * yen, 1, 0},  {2025, 1, 2, 1000000 * yen, 0, 0},
      {2025, 1, 1, 20000000 * yen, 1, 0}, {2025, 1, 1, 20000001 * yen, 0, 0}, {2026, 1, 2, 1000000 * yen, 1, 1},
      {2026, 1, 1, 1000000 * yen, 1, 0},
  };
  for (const Case& c : cases) {
    long mark = 9;
    EXPECT_EQ(ClK090Proc::ChkShainOutput(c.year, c.nencho, c.zeihyo, c.total, &mark), c.result) << c.year;
    EXPECT_EQ(mark, c.mark) << c.year;
  }
}

TEST(K090YearEndRule, SummaryTotalsAndHousingLoans) {
  constexpr int64_t yen = 10000;
  StNDATINFO n{};
  n.NenchoType = 1, n.ZeihyoType = 1, n.TotalPayTotal = 5000000 * yen;
  n.PayKinTaxationTotal = 4000000 * yen, n.BonusKinTaxationTotal = 900000 * yen;
  n.AdjustPayTotal = 60000 * yen, n.ZenshokuPayKinTotal = 40000 * yen;
  n.KakuteiYearTaxKin = 120000 * yen, n.TotalncomeTax = 130000 * yen;
  int64_t pay = 1 * yen, tax = 2 * yen;
  ClK090Proc::AddGensenTotals(n, &pay, &tax);
  EXPECT_EQ(pay, 5000001 * yen);
  EXPECT_EQ(tax, 120002 * yen);  // a target: the year's settled tax
  n.ZeihyoType = 2;
  ClK090Proc::AddGensenTotals(n, &pay, &tax);
  EXPECT_EQ(tax, 250002 * yen);  // not a target: the tax withheld

  EXPECT_EQ(ClK090Proc::GetHouseLoanCount(n), 0);
  n.StartHouseDay = 20190301, n.HouseType = 1;
  EXPECT_EQ(ClK090Proc::GetHouseLoanCount(n), 1);
  n.StartHouseDay2 = 20190601;
  EXPECT_EQ(ClK090Proc::GetHouseLoanCount(n), 0);
  n.HouseLoanZandaka = 1, n.HouseLoanZandaka3 = 1, n.HouseLoanZandaka5 = 1;
  EXPECT_EQ(ClK090Proc::GetHouseLoanCount(n), 3);
}

class K090PayPeriodTest : public K090HouteiTest {
 protected:
  void SetUp() override {
    K090HouteiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t : {"PHEDT", "PCLDT", "PCNTT", "SHEDT", "NCNTT"}) Exec(std::string("DELETE FROM ") + t);
    company_.Row("NCNTT", {{"CurrentAdjustYear", "2025"}});
  }
  void Header(int shain, int ym, const char* from, const char* to) {
    company_.Row("PHEDT", {{"PayYM", std::to_string(ym)},
                           {"ShainID", std::to_string(shain)},
                           {"GroupID", "1"},
                           {"PayStartYMD", std::string("'") + from + " 00:00:00'"},
                           {"PayEndYMD", std::string("'") + to + " 00:00:00'"}});
  }
  void Employee(int shain, int group) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(shain)}, {"GroupID", std::to_string(group)}});
  }
  std::pair<long, long> Period(int shain, int payType = 0) {
    StNCNTINFO ncnt{};
    ncnt.CurrentAdjustYear = 2025;
    StNDATINFO ndat{};
    ndat.ShainID = shain;
    ndat.NenchoPayType = payType;
    long s = -1, e = -1;
    EXPECT_EQ(proc_.CalcPayPeriod(&s, &e, &ncnt, &ndat), 0);
    return {s, e};
  }
};

TEST_F(K090PayPeriodTest, FromTheHeadersTheCalendarOrTheClosingDay) {
  // Twelve headers: the first one's start and the last one's end.
  Employee(1, 1);
  char from[16], to[16];
  for (int m = 1; m <= 12; ++m) {
    std::snprintf(from, sizeof from, "%04d-%02d-26", m == 1 ? 2024 : 2025, m == 1 ? 12 : m - 1);
    std::snprintf(to, sizeof to, "2025-%02d-25", m);
    Header(1, 202500 + m, from, to);
  }
  EXPECT_EQ(Period(1), std::make_pair(20241226L, 20251225L));

  // Joined in April: the start from the pay calendar's January closing
  // (the 20th), the end from the December header.
  Employee(2, 2);
  for (int m = 4; m <= 12; ++m) {
    std::snprintf(from, sizeof from, "2025-%02d-21", m - 1);
    std::snprintf(to, sizeof to, "2025-%02d-20", m);
    Header(2, 202500 + m, from, to);
  }
  company_.Row("PCLDT", {{"GroupId", "2"}, {"CurrentPayYear", "2025"}, {"CloseDate1", "'2025-01-20 00:00:00'"}});
  EXPECT_EQ(Period(2), std::make_pair(20241221L, 20251220L));

  // No calendar: the group's closing day, for the start and the end.
  Employee(3, 3);
  company_.Row("PCNTT", {{"GroupId", "3"}, {"CloseDay", "15"}});
  EXPECT_EQ(Period(3), std::make_pair(20241216L, 20251215L));
  Employee(4, 4);
  company_.Row("PCNTT", {{"GroupId", "4"}, {"CloseDay", "99"}});
  EXPECT_EQ(Period(4), std::make_pair(20250101L, 20251231L));

  // Nothing to go by: the first and last day of the months, never yyyymm.
  EXPECT_EQ(Period(9), std::make_pair(20250101L, 20251231L));
  // Pay months December to November.
  EXPECT_EQ(Period(9, 1), std::make_pair(20241201L, 20251130L));
  EXPECT_EQ(Period(9, 2), std::make_pair(20250201L, 20260131L));
}

TEST_F(K090PayPeriodTest, YearEndRowOfTheBusinessManager) {
  company_.Row("NDATT", {{"NenchoYY", "2025"}, {"ShainID", "7"}, {"NenchoPayType", "2"}, {"TotalPayTotal", "123"}});
  StNDATINFO n{};
  n.ShainID = 99;
  long count = -1;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetNdatInfo(&n, 2025, 7, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(+n.ShainID, 7);
  EXPECT_EQ(+n.NenchoPayType, 2);
  EXPECT_EQ(+n.TotalPayTotal, 123 * 10000);
  ASSERT_EQ(ClGyomuMgr::Instance()->GetNdatInfo(&n, 2024, 7, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(+n.ShainID, 0);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetNdatInfo(&n, 2025, 7, nullptr), 0);
  EXPECT_EQ(+n.ShainID, 7);
}

}  // namespace

namespace {

TEST(K090ShainCheck, FindingsOfAnEmployee) {
  struct Case {
    bool birth, address;
    const char* kana;
    long flags;
  };
  const Case cases[] = {
      {true, true, "ﾜｰｹﾞ ﾀﾛｳ", 0},  {true, true, "ワーゲ", 8},  {true, true, "わーげ", 8},
      {true, true, "ﾜｰｹﾞ太郎", 8}, {true, true, "", 4},       {false, false, "", 7},
      {false, true, "ﾜｰｹﾞ", 1},    {true, false, "ﾜｰｹﾞ", 2},  {true, true, "WAGE", 8},
  };
  for (const Case& c : cases) {
    StSHEDINFO s{};
    if (c.birth) s.BirthYMD = COleDateTime(1980, 5, 6, 0, 0, 0).m_dt;
    if (c.address) std::snprintf(s.Address2, sizeof s.Address2, "%s", "千代田区");
    std::snprintf(s.NameKana, sizeof s.NameKana, "%s", c.kana);
    long flags = 0;
    ClK090Proc::ChkShainData(s, &flags);
    EXPECT_EQ(flags, +c.flags) << c.kana;
  }
}

// The one company of the model, ticked, with three employees of 2025.
class K090ShainCheckTest : public K090HouteiTest {
 protected:
  void SetUp() override {
    K090HouteiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t : {"COMPT", "NCNTT", "NDATT", "SHEDT", "DLGIT"}) Exec(std::string("DELETE FROM ") + t);
    company_.Row("COMPT", {{"CompanyID", "1"}, {"CompanyName", "'株式会社ワーゲ'"}, {"EtaxOutput", "1"}});
    company_.Row("NCNTT", {{"CurrentAdjustYear", "2025"}});
    Person(12, "NULL", "''", "''");                             // nothing set: 7
    Person(13, "'1980-05-06 00:00:00'", "'千代田区'", "'ﾜｰｹﾞ'");  // none
    Person(14, "'1980-05-06 00:00:00'", "'千代田区'", "'わーげ'");  // hiragana: 8
    ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
    ASSERT_EQ(proc_.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()), 0);
    opener_ = std::make_unique<reporttest::FakeOpener>("k090-bin");
  }
  void TearDown() override {
    opener_.reset();
    K090HouteiTest::TearDown();
  }
  void Person(int id, const char* birth, const char* address, const char* kana) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", "4"},
                           {"Name", "'社員" + std::to_string(id) + "'"},
                           {"NameKana", kana},
                           {"BirthYMD", birth},
                           {"Address1", address}});
    company_.Row("NDATT", {{"NenchoYY", "2025"},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", "1"},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", "6000000"},
                           {"SyukeiFlag", "0"}});
  }
  std::string Log() {
    std::ifstream in(wp::ToHostPath(proc_.GetShainLogPath()), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Opened() { return opener_ ? opener_->Opened() : std::string(); }
  long StoredFlag() {
    StK090ROWDISPDATA row{};
    EXPECT_EQ(proc_.Access()->GetComptInfo(&row), 0);
    return row.EtaxOutput;
  }
  std::unique_ptr<reporttest::FakeOpener> opener_;
};

TEST_F(K090ShainCheckTest, ACompanyWithFindingsAndItsLog) {
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(proc_.ChkCompanyShain(0), -25767);
  // The message names them too, never the bare sentence alone.
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()),
            "会社名: 株式会社ワーゲ\r\n"
            "[社員コード： 00012　社員名：社員12]：生年月日が設定されていません。　住所が設定されていません。　"
            "フリガナに不備があります。　\r\n"
            "[社員コード： 00014　社員名：社員14]：フリガナに不備があります。　\r\n");
  ASSERT_EQ(proc_.OutputShainCheckLog(), 0);
  const std::string path = proc_.GetShainLogPath();
  EXPECT_NE(path.find("\\Log\\etaxShainLog("), std::string::npos) << path;
  // CP932, CR LF; the id by "% 06ld"; the texts in the order of the bits.
  EXPECT_EQ(Log(), "出力結果ファイル：" + path +
                       "\r\n会社名: 株式会社ワーゲ\r\n"
                       "[社員コード： 00012　社員名：社員12]：生年月日が設定されていません。　住所が設定されていません。　"
                       "フリガナに不備があります。　\r\n"
                       "[社員コード： 00014　社員名：社員14]：フリガナに不備があります。　\r\n"
                       "\r\n\r\n");
  EXPECT_EQ(Opened(), wp::ToHostPath(path));
  EXPECT_EQ(StoredFlag(), 1);
}

// A second check within the same second writes a log of its own: the
// first stays as it was written.
TEST_F(K090ShainCheckTest, ASecondCheckInTheSameSecondWritesItsOwnLog) {
  ASSERT_EQ(proc_.OutputShainCheckLog(), 0);
  const std::string first = proc_.GetShainLogPath(), firstText = Log();
  proc_.GetRowDispData(0)->AllSlipsFlag = 0;
  ASSERT_EQ(proc_.OutputShainCheckLog(), 0);
  const std::string second = proc_.GetShainLogPath();
  ASSERT_NE(first, second);
  EXPECT_NE(firstText.find("会社名: 株式会社ワーゲ\r\n"), std::string::npos);
  EXPECT_EQ(Log(), "出力結果ファイル：" + second + "\r\n");
  EXPECT_EQ(reporttest::Bytes(wp::ToHostPath(first)), firstText) << "the first log was written over";
  // Named by its time, with "_2" and on after another of the same second.
  EXPECT_NE(second.find("\\Log\\etaxShainLog("), std::string::npos) << second;
  struct stat st {};
  ASSERT_EQ(::stat(wp::ToHostPath(second).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "it names employees";
}

TEST_F(K090ShainCheckTest, UntickedAndNotAllEmployeesLeaveNoTrace) {
  proc_.GetRowDispData(0)->AllSlipsFlag = 0;
  ASSERT_EQ(proc_.OutputShainCheckLog(), 0);
  EXPECT_EQ(Log(), "出力結果ファイル：" + proc_.GetShainLogPath() + "\r\n");
  EXPECT_EQ(StoredFlag(), 1);
  // An unticked company: its stored flag becomes 0.
  proc_.GetRowDispData(0)->EtaxOutput = 0;
  ASSERT_EQ(proc_.OutputShainCheckLog(), 0);
  EXPECT_EQ(Log(), "出力結果ファイル：" + proc_.GetShainLogPath() + "\r\n");
  EXPECT_EQ(StoredFlag(), 0);
}

TEST_F(K090ShainCheckTest, NoFindingAndTheAllEmployeesChoice) {
  Exec("UPDATE SHEDT SET SHEDT_BirthYMD = '1980-05-06 00:00:00', SHEDT_Address1 = 'a', SHEDT_NameKana = 'ﾜ'");
  EXPECT_EQ(proc_.ChkCompanyShain(0), 0);

  // The choice stored for a ticked row without it; the row follows.
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(0), 0);
  proc_.GetRowDispData(0)->AllSlipsFlag = 0;
  ASSERT_EQ(proc_.SetAllShainOutput(), 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->AllSlipsFlag, 1);
  EXPECT_EQ(ClK090Proc::GetAllSlipsFlag(), 1);

  // A company that cannot be made current stops it; its row and choice
  // stay as they were, and the current company stays current.
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(0), 0);
  proc_.GetRowDispData(0)->AllSlipsFlag = 0;
  ASSERT_EQ(proc_.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo() + 1), 0);
  proc_.GetRowDispData(1)->AllSlipsFlag = 0;
  EXPECT_LT(proc_.SetAllShainOutput(), 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->AllSlipsFlag, 1);
  EXPECT_EQ(+proc_.GetRowDispData(1)->AllSlipsFlag, 0);
  EXPECT_LT(proc_.ChkCompanyShain(1), 0);
}

TEST_F(K090ShainCheckTest, SavedFilerDataOfTheSalaryPaymentReport) {
  std::string text = "x";
  EXPECT_EQ(ClK090Proc::ChkEltaxSetting(), 0);
  ClK090Proc::GetEltaxSetting(8, &text);
  EXPECT_EQ(text, "");
  ASSERT_GE(ClGyomuMgr::Instance()->UpdateDlgit(5100, 2, 0, "1", 1), 0);
  ASSERT_GE(ClGyomuMgr::Instance()->UpdateDlgit(5100, 8, 0, "代表　太郎", 1), 0);
  EXPECT_EQ(ClK090Proc::ChkEltaxSetting(), 1);
  ClK090Proc::GetEltaxSetting(8, &text);
  EXPECT_EQ(text, "代表　太郎");
}

}  // namespace

#include <libxml/parser.h>
#include <libxml/xpath.h>

namespace {

// The file read back with libxml2, apart from the writer's own DOM.
using K090HtXml = eltaxcheck::Xml;

class K090SummaryFormTest : public K090HouteiTest {
 protected:
  void SetUp() override {
    K090HouteiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Exec("DELETE FROM DLGIT");
    std::snprintf(comp_.CompanyName, sizeof comp_.CompanyName, "%s", "株式会社ワーゲ");
  }
  // The form written for the year into CONTENTS of a fresh document, saved.
  std::string Write(long year, int64_t t1 = 0, int64_t t2 = 0, long* result = nullptr, long slips = 2) {
    ClXmlDom* x = proc_.Xml();
    EXPECT_EQ(x->CreateDocument(), 1);
    CXMLDOMElement root, contents;
    x->CreateElement(nullptr, "CONTENTS", &contents, 0, 1);
    const long r = proc_.StatutoryReport().WriteHouteiSummary(&contents, comp_, ntlk_, year,
                                                              COleDateTime(2026, 1, 20, 9, 0, 0).m_dt, t1, t2, slips);
    if (result) *result = r;
    x->ReleaseElement(&contents);
    host_ = wmtest::TempPath("k090-hsz600.xml");
    EXPECT_EQ(x->Save(wp::ToWinPath(host_).c_str()), 1);
    std::ifstream in(host_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  StCOMPINFO comp_{};
  StNTLKINFO ntlk_{};
  std::string host_;
};

constexpr int64_t kK090HtYen = 10000;

TEST_F(K090SummaryFormTest, AnEmptyRowKeepsEveryContainerAndNoValue) {
  long r = -1;
  const std::string file = Write(2021, 0, 0, &r);
  ASSERT_EQ(r, 0);
  K090HtXml x(host_);
  ASSERT_TRUE(x.Ok()) << file;
  EXPECT_EQ(x.Str("/CONTENTS/HSZ600/@VR"), "3.0");
  EXPECT_EQ(x.Str("/CONTENTS/HSZ600/@id"), "HSZ600-1");
  EXPECT_EQ(x.Str("/CONTENTS/HSZ600/@page"), "1");
  EXPECT_EQ(x.Str("/CONTENTS/HSZ600/@sakuseiDay"), "2026-01-20");
  EXPECT_EQ(x.Str("/CONTENTS/HSZ600/@softNM").rfind("Wagemont(", 0), 0u);
  EXPECT_EQ(x.Str("//BLB00000/kubun_CD"), "1");
  EXPECT_EQ(x.Str("//BLP00000/kubun_CD"), "2");
  EXPECT_EQ(x.Str("//BLA00000/@IDREF"), "NENBUN");
  EXPECT_EQ(x.Num("count(//BLG00000/*)"), 0);
  EXPECT_EQ(x.Num("count(//BLH00000)"), 0);
  EXPECT_EQ(x.Num("count(//BLF00090)"), 1);
  EXPECT_EQ(x.Str("//BLF00090"), "");
  // No count, amount or remarks: the only texts are the kubun codes.
  EXPECT_EQ(x.Num("count(//*[not(*) and normalize-space(.) != '' and name() != 'kubun_CD'])"), 0);
  const char* containers[] = {"BLI00010", "BLI00060", "BLI00090", "BLI00130", "BLJ00010", "BLJ00050", "BLK00020",
                              "BLK00030", "BLK00440", "BLK00450", "BLK00500", "BLK00510", "BLK00520", "BLK00540",
                              "BLK00580", "BLK00590", "BLK00640", "BLK00650", "BLK00690", "BLL00010", "BLL00040",
                              "BLM00010", "BLM00040", "BLN00010", "BLN00040", "BLO00000"};
  for (const char* c : containers) EXPECT_EQ(x.Num(std::string("count(//") + c + ")"), 1) << c;
  // BLA, BLB, BLD, BLE, BLF, BLG, BLP, BLI to BLO: BLH is left out.
  EXPECT_EQ(x.Num("count(/CONTENTS/HSZ600/*)"), 14);
  // Layout: one element a line behind its depth in tabs.
  EXPECT_NE(file.find("\t\t\t\t<BLO00000>\n\t\t\t\t\t<BLO00010 IDREF=\"DAIRI_NM\"/>\n\t\t\t\t\t<BLO00020 "
                      "IDREF=\"DAIRI_TEL\"/>\n\t\t\t\t</BLO00000>\n\t\t\t</HSZ600>\n</CONTENTS>"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\t\t\t\t<BLB00000>\n\t\t\t\t\t<kubun_CD>1</kubun_CD>\n\t\t\t\t</BLB00000>\n"), std::string::npos);
  Write(2020);
  K090HtXml y(host_);
  EXPECT_EQ(y.Str("/CONTENTS/HSZ600/@VR"), "2.0");
}

TEST_F(K090SummaryFormTest, SlipTotalsStandForLineThreeWhenAllSlipsAreFiled) {
  ntlk_.Pay11 = 2, ntlk_.Pay13 = 9000000 * kK090HtYen, ntlk_.Pay31 = 1;
  ntlk_.Pay33 = 1000000 * kK090HtYen, ntlk_.Pay34 = 30000 * kK090HtYen;
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
  // t1 and t2: the pay and tax of the two slips written before the form.
  Write(2025, 8123456 * kK090HtYen, -12000 * kK090HtYen);
  {
    K090HtXml x(host_);
    EXPECT_EQ(x.Str("//BLI00100"), "2");
    EXPECT_EQ(x.Str("//BLI00110"), "8123456");
    EXPECT_EQ(x.Str("//BLI00120"), "-12000");
    EXPECT_EQ(x.Str("//BLI00040"), "9000000");
  }
  // The persons are the slips in the file, not an entered count that
  // holds employees the slips left out: 300 entered, 296 written.
  ntlk_.Pay11 = 300;
  Write(2025, 8123456 * kK090HtYen, -12000 * kK090HtYen, nullptr, 296);
  {
    K090HtXml x(host_);
    EXPECT_EQ(x.Str("//BLI00100"), "296");
    EXPECT_EQ(x.Str("//BLI00020"), "300");
  }
  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(0), 0);
  Write(2025, 8123456 * kK090HtYen, -12000 * kK090HtYen);
  K090HtXml x(host_);
  EXPECT_EQ(x.Str("//BLI00100"), "1");
  EXPECT_EQ(x.Str("//BLI00110"), "1000000");
  EXPECT_EQ(x.Str("//BLI00120"), "30000");
}

TEST_F(K090SummaryFormTest, CodesTotalsRemarksAndTheClerk) {
  ntlk_.PresentKubun = 2, ntlk_.PresentYouhi = 3;
  ntlk_.PayGensenMedia = 1, ntlk_.MediaRetire = 11, ntlk_.MediaReward = 12, ntlk_.MediaRental = 0;
  ntlk_.MediaTrans = 14, ntlk_.MediaMediate = 2;
  ntlk_.Reward13 = 100000 * kK090HtYen, ntlk_.Reward23 = 50000 * kK090HtYen, ntlk_.Reward84 = 7 * kK090HtYen;
  ntlk_.RewardTotal3 = 999 * kK090HtYen, ntlk_.RewardTotal1 = 3;
  std::string sixty(60, 'a');
  std::snprintf(ntlk_.RentalTekiyo1, sizeof ntlk_.RentalTekiyo1, "%s", sixty.c_str());
  std::snprintf(ntlk_.RentalTekiyo2, sizeof ntlk_.RentalTekiyo2, "%s", sixty.c_str());
  std::snprintf(ntlk_.PayTekiyo1, sizeof ntlk_.PayTekiyo1, "%s", std::string(40, 'b').c_str());
  std::snprintf(ntlk_.PayTekiyo2, sizeof ntlk_.PayTekiyo2, "%s", std::string(40, 'c').c_str());
  std::snprintf(comp_.JigyoKind, sizeof comp_.JigyoKind, "%s", std::string(25, 'k').c_str());
  std::snprintf(comp_.JimuName, sizeof comp_.JimuName, "%s", "事務　花子");
  Write(2015);
  K090HtXml x(host_);
  EXPECT_EQ(x.Str("//BLB00000/kubun_CD"), "2");
  EXPECT_EQ(x.Str("//BLP00000/kubun_CD"), "1");
  EXPECT_EQ(x.Num("count(//BLG00000/*)"), 3);
  EXPECT_EQ(x.Str("//BLG00010/kubun_CD"), "1");
  EXPECT_EQ(x.Str("//BLG00050/kubun_CD"), "14");
  EXPECT_EQ(x.Str("//BLG00060/kubun_CD"), "2");
  EXPECT_EQ(x.Str("//BLK00060"), "100000");
  EXPECT_EQ(x.Str("//BLK00120"), "50000");
  EXPECT_EQ(x.Str("//BLK00490"), "7");
  EXPECT_EQ(x.Str("//BLK00560"), "150000");
  EXPECT_EQ(x.Str("//BLK00570"), "7");
  EXPECT_EQ(x.Str("//BLK00530"), "3");
  EXPECT_EQ(x.Num("count(//BLK00550)"), 0);
  // Full width: each letter three bytes of UTF-8. Rent remarks are cut to
  // 200 bytes of CP932, 100 letters; the pay remarks are not cut.
  EXPECT_EQ(x.Num("string-length(//BLL00070)"), 100);
  EXPECT_EQ(x.Num("string-length(//BLI00160)"), 80);
  EXPECT_EQ(x.Num("string-length(//BLF00090)"), 20);
  EXPECT_EQ(x.Str("//BLF00090").substr(0, 3), "\xEF\xBD\x8B");  // U+FF4B, full-width k
  EXPECT_EQ(x.Num("count(//BLH00000/*)"), 1);
  EXPECT_EQ(x.Num("count(//BLH00020)"), 1);
  EXPECT_EQ(x.Num("count(//BLO00000/*)"), 2);
  Write(2014);
  K090HtXml y(host_);
  EXPECT_EQ(y.Str("//BLP00000/kubun_CD"), "2");
}

}  // namespace

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "ClNumMgr.h"
#include "win/privatefile.h"

namespace {

TEST(K090Files, NamesHoldNoCharacterAFileNameCannot) {
  const double when = COleDateTime(2026, 1, 20, 9, 5, 7).m_dt;
  EXPECT_EQ(ClK090Proc::HouteiFileName("1234567890123456", "ワーゲ/商事:東京", when),
            "1234567890123456_ワーゲ／商事：東京_法定調書合計表_20260120-090507.xtx");
  // Every refused character, and the user id too; ソ and 表 end in the
  // byte of a backslash and stay.
  EXPECT_EQ(ClK090Proc::HouteiFileName("12/34", "ソ表\\/*:?\"<>|", when),
            "12／34_ソ表￥／＊：？”＜＞｜_法定調書合計表_20260120-090507.xtx");
  EXPECT_EQ(ClK090Proc::EltaxFileName("ab:c*", 2, 1, 1002, when), "ab：c＊_002_011002_20260120-090507.xml");
}

TEST_F(K090HouteiTest, FilesAreSavedForTheirOwnerOnly) {
  ClXmlDom* x = proc_.Xml();
  ASSERT_EQ(x->CreateDocument(), 1);
  CXMLDOMElement root;
  x->CreateElement(nullptr, "DATA", &root, 0, 1);
  x->ReleaseElement(&root);
  const std::string host = wmtest::TempPath("k090-owner.xtx");
  ASSERT_EQ(proc_.SaveOwnerOnly(wp::ToWinPath(host).c_str()), 0);
  struct stat st {};
  ASSERT_EQ(stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Saved again over the first: still the owner's only.
  chmod(host.c_str(), 0644);
  ASSERT_EQ(proc_.SaveOwnerOnly(wp::ToWinPath(host).c_str()), 0);
  ASSERT_EQ(stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Killed while saving: no copy of the report (it holds personal numbers) is
// left in the clerk's folder, and the one in the data root goes at the
// next start's clean-up.
TEST_F(K090HouteiTest, AKilledSaveLeavesNoCopyOfTheNumbers) {
  ClXmlDom* x = proc_.Xml();
  ASSERT_EQ(x->CreateDocument(), 1);
  CXMLDOMElement root;
  x->CreateElement(nullptr, "DATA", &root, 0, 1);
  x->ReleaseElement(&root);
  const std::string folder = wmtest::TempPath("k090-killed");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string host = folder + "/report.xtx";
  const pid_t pid = fork();
  if (pid == 0) {
    wp::detail::g_beforeRename = [](const std::string&) { _exit(0); };
    proc_.SaveOwnerOnly(wp::ToWinPath(host).c_str());
    _exit(1);  // not reached: the save is killed before the rename
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the child ended elsewhere";
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing in the clerk's folder";
  EXPECT_GE(wp::RemoveStaleTemporaries(), 1);
  for (const auto& e : std::filesystem::directory_iterator(wp::PendingFolder()))
    EXPECT_EQ(e.path().filename().string().rfind(std::to_string(pid) + "-", 0), std::string::npos) << e.path();
  std::filesystem::remove_all(folder);
}

TEST_F(K090HouteiTest, ThePersonalNumberStateOfTheStartComesBack) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  ASSERT_EQ(num->SetPass("kept-secret"), 0);
  num->SetAuthFlg(1);
  proc_.KeepNumState();
  // A company whose password was not given: locked.
  StK090ROWDISPDATA row{};
  EXPECT_EQ(proc_.SwitchNumState(row), 0);
  EXPECT_EQ(num->GetAuthFlg(), 0);
  char pass[ClNumMgr::kPassSize] = "x";
  num->GetPass(pass);
  EXPECT_STREQ(pass, "");
  // One whose password was given: unlocked, with no password kept.
  row.MyNumAuth = 2;
  EXPECT_EQ(proc_.SwitchNumState(row), 0);
  EXPECT_EQ(num->GetAuthFlg(), 1);
  EXPECT_EQ(std::string(row.MyNumPass, sizeof row.MyNumPass), std::string(sizeof row.MyNumPass, '\0'));
  EXPECT_EQ(proc_.RestoreNumState(), 0);
  EXPECT_EQ(num->GetAuthFlg(), 1);
  num->GetPass(pass);
  EXPECT_STREQ(pass, "kept-secret");
  // A locked start stays locked.
  num->Term();
  proc_.KeepNumState();
  EXPECT_EQ(proc_.SwitchNumState(row), 0);
  EXPECT_EQ(proc_.RestoreNumState(), 0);
  EXPECT_EQ(num->GetAuthFlg(), 0);
  num->Term();
}

}  // namespace

namespace {

// CP932 text of a literal as the files carry it, in UTF-8.
std::string K090HtUtf8(const char* cp932) {
  std::string out;
  wp::Cp932NameToUtf8(cp932, &out);
  return out;
}

class K090SlipTest : public K090HouteiTest {
 protected:
  void SetUp() override {
    K090HouteiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t : {"PHEDT", "PCLDT", "PCNTT", "MNHTT"}) Exec(std::string("DELETE FROM ") + t);
    std::snprintf(comp_.CompanyName, sizeof comp_.CompanyName, "%s", "株式会社ワーゲ");
    shed_.ShainID = ndat_.ShainID = 12;
    std::snprintf(shed_.Name, sizeof shed_.Name, "%s", "和毛太郎");
    shed_.ShainType = 4, shed_.Sex = 1;
    ndat_.ZeihyoType = 1, ndat_.NenchoType = 1;
    ndat_.TotalPayTotal = 5000000 * kK090HtYen, ndat_.KakuteiYearTaxKin = 98000 * kK090HtYen, ndat_.TotalncomeTax = 110000 * kK090HtYen;
    ndat_.PayIncomeKojogoKin = 3560000 * kK090HtYen, ndat_.IncomeKojoKinTotal = 1300000 * kK090HtYen;
    ndat_.SeihoKoJoKin = 40000 * kK090HtYen;
  }
  K090HtXml& Write(long year) {
    ncnt_.CurrentAdjustYear = static_cast<int32_t>(year);
    ClXmlDom* x = proc_.Xml();
    EXPECT_EQ(x->CreateDocument(), 1);
    CXMLDOMElement contents;
    x->CreateElement(nullptr, "CONTENTS", &contents, 0, 1);
    x->SetAttribute(&contents, "xmlns:gen", efiling::kEtaxGeneral.uri);
    EXPECT_EQ(proc_.StatutoryReport().WriteWithholdingSlip(&contents, 2, comp_, row_, ncnt_, shed_, ndat_,
                                                           COleDateTime(2026, 1, 20, 9, 0, 0).m_dt),
              0);
    x->ReleaseElement(&contents);
    const std::string host = wmtest::TempPath("k090-hsz062.xml");
    EXPECT_EQ(x->Save(wp::ToWinPath(host).c_str()), 1);
    read_ = std::make_unique<K090HtXml>(host);
    EXPECT_TRUE(read_->Ok());
    return *read_;
  }
  StCOMPINFO comp_{};
  StK090ROWDISPDATA row_{};
  StNCNTINFO ncnt_{};
  StSHEDINFO shed_{};
  StNDATINFO ndat_{};
  std::unique_ptr<K090HtXml> read_;
};

TEST_F(K090SlipTest, VersionsAndTheAdjustedAmounts) {
  for (const auto& [year, vr] : {std::pair<long, const char*>{2019, "2.0"}, {2020, "3.0"}, {2024, "5.0"}, {2025, "6.0"}})
    EXPECT_EQ(Write(year).Str("/CONTENTS/HSZ062/@VR"), vr) << year;
  K090HtXml& x = Write(2025);
  EXPECT_EQ(x.Str("/CONTENTS/HSZ062/@id"), "HSZ062-2");
  EXPECT_EQ(x.Str("/CONTENTS/HSZ062/@page"), "2");
  EXPECT_EQ(x.Str("//DID00020"), "000012");
  EXPECT_EQ(x.Str("//DIF00020"), "5000000");
  EXPECT_EQ(x.Str("//DIG00000"), "3560000");
  EXPECT_EQ(x.Str("//DII00020"), "98000");
  EXPECT_EQ(x.Str("//DIP00000"), "40000");
  EXPECT_EQ(x.Str("//DIE00000"), K090HtUtf8("給与・賞与"));
  EXPECT_EQ(x.Str("//DIA10050/kubun_CD"), "2");
  EXPECT_EQ(x.Str("//DIB10010/kubun_CD"), "2");
  EXPECT_EQ(x.Str("//DIB10020/kubun_CD"), "2");
  EXPECT_EQ(x.Num("count(//DIB10030)"), 0);
  EXPECT_EQ(x.Str("//DID10040/@IDREF"), "NOZEISHA_TEL");
  // Not adjusted: no deductions, the tax withheld.
  ndat_.NenchoType = 0;
  shed_.ShainType = 2;
  K090HtXml& y = Write(2025);
  for (const char* tag : {"DIG00000", "DIH00000", "DIP00000", "DIQ00000", "DIX00000", "DIY00000", "DIT00010",
                          "DIU00010", "DIJ10000"})
    EXPECT_EQ(y.Num(std::string("count(//") + tag + ")"), 0) << tag;
  EXPECT_EQ(y.Str("//DII00020"), "110000");
  EXPECT_EQ(y.Str("//DIE00000"), K090HtUtf8("役員報酬"));
  // 20,000,001 yen is past the year-end adjustment.
  ndat_.NenchoType = 1, ndat_.TotalPayTotal = 20000001 * kK090HtYen;
  EXPECT_EQ(Write(2025).Num("count(//DIG00000)"), 0);
  ndat_.TotalPayTotal = 20000000 * kK090HtYen;
  EXPECT_EQ(Write(2025).Num("count(//DIG00000)"), 1);
}

TEST_F(K090SlipTest, CappedCountsAndRemarks) {
  ndat_.FuyoTokuteiCount = 12, ndat_.FuyoIppanCount = 150;
  K090HtXml& x = Write(2019);
  EXPECT_EQ(x.Str("//DIL00020"), "9");
  EXPECT_EQ(x.Str("//DIL00100"), "99");
  K090HtXml& y = Write(2020);
  EXPECT_EQ(y.Str("//DIL00020"), "12");
  EXPECT_EQ(y.Str("//DIL00100"), "99");
  // Column 2 without the declaration: none of its counts.
  ndat_.ZeihyoType = 2;
  K090HtXml& z = Write(2020);
  for (const char* tag : {"DIL00030", "DIL00080", "DIL00110", "DIL00140", "DIN00040", "DIN00020"})
    EXPECT_EQ(z.Num(std::string("count(//") + tag + ")"), 0) << tag;
  EXPECT_EQ(z.Num("count(//DIN00010)"), 1);
  ndat_.ZeihyoType = 1;
  // Remarks from 2016: full width, cut at 600 bytes.
  std::string wide;
  for (int i = 0; i < 301; ++i) wide += "摘";
  std::snprintf(ndat_.TekiyouH28, sizeof ndat_.TekiyouH28, "%s", wide.c_str());
  EXPECT_EQ(Write(2025).Num("string-length(//DIS00000)"), 300);
  ndat_.TekiyouH28[0] = 0;
  EXPECT_EQ(Write(2025).Str("//DIS00000"), "");
}

// The spouse and the disabled: a deduction spouse (kind 1) checked
// 同居特別障害者 with one co-resident special disabled dependant, two other
// special disabled and one disabled: 内 (DIN00020) 1 + the spouse = 2,
// 特別 (DIN00030) 1 + 2 = 3, その他 (DIN00040) 1. An elderly spouse (category
// 2) not adjusted is marked 老人 only as a deduction spouse (kind 1), not
// as a withholding deduction spouse alone (kind 2).
TEST_F(K090SlipTest, DisabledSpouseAndTheElderlySpouseMark) {
  ndat_.HonninIncomeKin = 3560000 * kK090HtYen;
  ndat_.HaiguushaKojoType = 1, ndat_.HaiguushaShogaisha = 1;
  ndat_.DokyoTokushoIppanCount = 1, ndat_.ShogaiTokubetsuCount = 2, ndat_.ShogaiIppanCount = 1;
  K090HtXml& x = Write(2024);
  EXPECT_EQ(x.Str("//DIJ00010/kubun_CD"), "1");
  EXPECT_EQ(x.Str("//DIN00020"), "2");
  EXPECT_EQ(x.Str("//DIN00030"), "3");
  EXPECT_EQ(x.Str("//DIN00040"), "1");
  EXPECT_EQ(x.Str("//DIL00100"), "1");
  const struct {
    long kind;
    const char* main;
    const char* elderly;
  } cases[] = {{1, "1", "1"}, {2, "1", "2"}, {3, "2", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ndat_.NenchoType = 0, ndat_.HaiguushaType = 2, ndat_.HaiguushaKojoType = c.kind;
    K090HtXml& y = Write(2024);
    EXPECT_EQ(y.Str("//DIJ00010/kubun_CD"), c.main);
    EXPECT_EQ(y.Str("//DIJ00030/kubun_CD"), c.elderly);
  }
}

TEST_F(K090SlipTest, HousingLoanDatesAndTheChangeItems) {
  ndat_.HouseLoanZandaka = 20000000 * kK090HtYen, ndat_.HouseType = 1, ndat_.StartHouseDay = 20190301;
  ndat_.HouseLoanZandaka2 = 1000000 * kK090HtYen, ndat_.HouseType2 = 5, ndat_.StartHouseDay2 = 20190601;
  K090HtXml& x = Write(2025);
  EXPECT_EQ(x.Str("//DIU00010"), "2");
  EXPECT_EQ(x.Str("//DIU00030/*[local-name()='era']"), "4");
  EXPECT_EQ(x.Str("//DIU00030/*[local-name()='yy']"), "31");
  EXPECT_EQ(x.Str("//DIU00030/*[local-name()='mm']"), "03");
  EXPECT_EQ(x.Str("//DIU00030/*[local-name()='dd']"), "01");
  EXPECT_EQ(x.Str("//DIU00060/*[local-name()='era']"), "5");
  EXPECT_EQ(x.Str("//DIU00060/*[local-name()='yy']"), "01");
  EXPECT_EQ(x.Str("//DIU00060/*[local-name()='mm']"), "06");
  EXPECT_EQ(x.Str("//DIU00040/kubun_CD"), "01");
  EXPECT_EQ(x.Str("//DIU00070/kubun_CD"), "11");
  EXPECT_EQ(x.Str("//DIU00080"), "1000000");
  // Retired on the last day of the year: the retirement with its date.
  shed_.TaishokuYMD = COleDateTime(2025, 12, 31, 0, 0, 0).m_dt;
  K090HtXml& y = Write(2025);
  EXPECT_EQ(y.Str("//DIB10010/kubun_CD"), "2");
  EXPECT_EQ(y.Str("//DIB10020/kubun_CD"), "1");
  EXPECT_EQ(y.Str("//DIB10030/*[local-name()='era']"), "5");
  EXPECT_EQ(y.Str("//DIB10030/*[local-name()='yy']"), "7");
  EXPECT_EQ(y.Str("//DIB10030/*[local-name()='dd']"), "31");
}

TEST_F(K090SlipTest, NumbersOnlyWhenTheCompanyWasUnlocked) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  num->SetAuthFlg(1);
  char guid[39] = "";
  ASSERT_EQ(num->SetMyNum("123456789018", guid), 0);
  company_.Row("MNHTT", {{"ShainID", "12"}, {"DispOrder", "0"}, {"PeriodEnd", "99991231"},
                         {"GUID", std::string("'") + guid + "'"}});
  ASSERT_EQ(num->ReadMyNumber(0), 0);
  EXPECT_EQ(Write(2025).Num("count(//DID00030)"), 0);
  row_.MyNumAuth = 2;
  EXPECT_EQ(Write(2025).Str("//DID00030/*[local-name()='kojinbango']"), "123456789018");
  num->Term();
}

}  // namespace

#include "win/afxwnd.h"

namespace {

// The run over the company of the model: two employees of 2025, the
// year's summary entered, ticked for the statutory-report file.
class K090HouteiRunTest : public K090HouteiTest {
 protected:
  void SetUp() override {
    K090HouteiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    static CWinApp* app = AfxGetApp() ? AfxGetApp() : new CWinApp("K090");
    (void)app;
    for (const char* t : {"COMPT", "NCNTT", "NDATT", "SHEDT", "DLGIT", "NTLKT", "MNHTT", "PHEDT", "PCLDT", "PCNTT"})
      Exec(std::string("DELETE FROM ") + t);
    company_.Row("COMPT", {{"CompanyID", "1"},
                           {"CompanyName", "'ワーゲ/商事'"},
                           {"CompanyNameKana", "'ﾜｰｹﾞｼｮｳｼﾞ'"},
                           {"CompanyAddress1", "'東京都千代田区'"},
                           {"CompanyTel", "'03-1234-5678'"},
                           {"UserDiscriminationNo", "'1234567890123456'"},
                           {"GensenOfficeNo", "'01101'"},
                           {"ZeimusyoName", "'麹町'"},
                           {"EtaxOutput", "1"}});
    company_.Row("NCNTT", {{"CurrentAdjustYear", "2025"}});
    company_.Row("NTLKT", {{"NenchoYY", "2025"}, {"Pay11", "2"}, {"Pay13", "9000000"}});
    Person(1, 4000000);
    Person(2, 5000000);
    ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
    ASSERT_EQ(proc_.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()), 0);
    out_ = wmtest::TempPath("k090-out");
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
  }
  void Person(int id, int pay) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", "4"},
                           {"Name", "'社員" + std::to_string(id) + "'"},
                           {"NameKana", "'ｼｬｲﾝ'"},
                           {"Address1", "'千代田区'"},
                           {"BirthYMD", "'1980-05-06 00:00:00'"}});
    company_.Row("NDATT", {{"NenchoYY", "2025"},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", "1"},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", std::to_string(pay)},
                           {"PayKinTaxationTotal", std::to_string(pay)},
                           {"KakuteiYearTaxKin", std::to_string(pay / 50)},
                           {"SyukeiFlag", "0"}});
  }
  long Run(long count = 1) { return proc_.OutputETaxHouteiFile(1, (wp::ToWinPath(out_) + "\\").c_str(), count); }
  std::vector<std::filesystem::path> Files() { return reporttest::FilesIn(out_); }
  std::string RunLog() { return reporttest::Bytes(wp::ToHostPath(proc_.GetRunLogPath())); }
  StK090ROWDISPDATA Stored() {
    StK090ROWDISPDATA row{};
    EXPECT_EQ(proc_.Access()->GetComptInfo(&row), 0);
    return row;
  }
  std::string out_;
};

TEST_F(K090HouteiRunTest, TwoEmployeesInOneCheckedFile) {
  EXPECT_EQ(proc_.OutputETaxHouteiFile(2, "C:\\", 1), -10007);
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  // The company name's slash in full width; the user id as stored.
  EXPECT_EQ(name.rfind(K090HtUtf8("1234567890123456_ワーゲ／商事_法定調書合計表_"), 0), 0u) << name;
  EXPECT_EQ(files[0].extension(), ".xtx");
  struct stat st {};
  ASSERT_EQ(stat(files[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  K090HtXml x(files[0].string());
  ASSERT_TRUE(x.Ok());
  EXPECT_EQ(x.Str("namespace-uri(/*)"), "http://xml.e-tax.nta.go.jp/XSD/hoteishiryo");
  EXPECT_EQ(x.Str("/*/@id"), "DATA");
  EXPECT_EQ(x.Str("/*/*[local-name()='PHS0051']/@VR"), "25.0.0");
  // The catalogue names the summary first, CONTENTS holds it last.
  EXPECT_EQ(x.Str("(//*[local-name()='li']/*[local-name()='description'])[1]/@about"), "#HSZ600-1");
  EXPECT_EQ(x.Str("(//*[local-name()='li']/*[local-name()='description'])[2]/@about"), "#HSZ062-1");
  EXPECT_EQ(x.Str("(//*[local-name()='li']/*[local-name()='description'])[3]/@about"), "#HSZ062-2");
  EXPECT_EQ(x.Num("count(//*[local-name()='li'])"), 3);
  EXPECT_EQ(x.Str("local-name(//*[local-name()='CONTENTS']/*[1])"), "IT");
  EXPECT_EQ(x.Str("//*[local-name()='CONTENTS']/*[2]/@id"), "HSZ062-1");
  EXPECT_EQ(x.Str("//*[local-name()='CONTENTS']/*[3]/@id"), "HSZ062-2");
  EXPECT_EQ(x.Str("//*[local-name()='CONTENTS']/*[4]/@id"), "HSZ600-1");
  EXPECT_EQ(x.Num("count(//*[local-name()='CONTENTS']/*)"), 4);
  EXPECT_EQ(x.Str("//*[local-name()='IT']/@VR"), "1.4");
  EXPECT_EQ(x.Str("//*[local-name()='NOZEISHA_ID']"), "1234567890123456");
  EXPECT_EQ(x.Str("//*[local-name()='NOZEISHA_TEL']/*[local-name()='tel1']"), "03");
  EXPECT_EQ(x.Str("//*[local-name()='NENBUN']/*[local-name()='yy']"), "7");
  EXPECT_EQ(x.Num("count(//*[local-name()='TEISYUTSU_DAY']/node())"), 0);
  // Every IDREF names an ID of the IT section.
  EXPECT_EQ(x.Num("count(//*[@IDREF])"), x.Num("count(//*[@IDREF][@IDREF = //*/@ID])"));
  // t1 and t2 of the two slips: 9,000,000 and 180,000 yen (2% each).
  EXPECT_EQ(x.Str("//*[local-name()='BLI00110']"), "9000000");
  EXPECT_EQ(x.Str("//*[local-name()='BLI00120']"), "180000");

  const std::string log = RunLog();
  EXPECT_NE(log.find("手続き：法定調書合計表の届出\r\n\r\n識別番号：1234-5678-9012-3456　会社名：ワーゲ/商事\r\n結果：成功\r\n\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("　　出力処理件数 1件\r\n　　　　正常 1件\r\n　　　　エラーあり 0件\r\n"), std::string::npos);
  EXPECT_GT(+Stored().EtaxOutputDatetimeHoutei, 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->EtaxOutputDatetimeHoutei, +Stored().EtaxOutputDatetimeHoutei);
}

// The statutory report reads the same year-end rows: a bonus they do not
// hold is named in the log, the file is still written from the rows, and
// the company counts apart from the clean ones.
TEST_F(K090HouteiRunTest, ABonusTheYearEndRowsLackIsNamed) {
  Exec("DELETE FROM BHEDT");
  Exec("UPDATE NDATT SET NDATT_UpdateYMD = '2025-12-10 09:00:00'");
  company_.Row("BHEDT", {{"ShoriYearCount", "202502"},
                         {"ShainID", "2"},
                         {"CreateYMD", "'2025-12-24 08:00:00'"},
                         {"ShikyuKinTaxationTotal", "800000"}});
  ASSERT_EQ(Run(), 1);
  ASSERT_EQ(Files().size(), 1u);
  const std::string log = RunLog();
  EXPECT_NE(log.find("会社名：ワーゲ/商事\r\n"
                     "　　　年末調整のデータに含まれていない支払 1件（年末調整をやり直してください）：\r\n"
                     "　　　　000002　社員2：賞与 2025年 第2回 800,000円 税 0円\r\n"
                     "結果：年末調整のデータにない支払を含めずに出力\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("　　出力処理件数 1件\r\n　　　　正常 0件\r\n　　　　年末調整のデータにない支払あり 1件\r\n　　　　エラーあり 0件\r\n"),
            std::string::npos)
      << log;
}

// Line 1 of the proposal counts every payee of the year, also those whose
// slips the selection leaves out (named by the filing): 社員3 without
// 社員区分, her year-end row of 2,000,000 yen withheld 40,000 (no
// adjustment: the tax withheld), and 社員4 without a year-end row, paid
// 250,000 in November and December with 5,000 withheld each. Line 1:
// 2 + 2 = 4 payees, 4,000,000 + 5,000,000 + 2,000,000 + 500,000 =
// 11,500,000 yen, 80,000 + 100,000 + 40,000 + 10,000 = 230,000 yen of tax;
// line 3 (the slips filed) still takes neither. Before it proposes, the
// payment 社員1's year-end row lacks (a December pay of 10,000 yen, tax
// 0) is named as the filing names it.
TEST_F(K090HouteiRunTest, TheProposalsLineOneCountsEveryPayee) {
  company_.Row("SHEDT", {{"ShainID", "3"}, {"Name", "'社員3'"}, {"Address1", "'千代田区'"}});
  company_.Row("NDATT", {{"NenchoYY", "2025"},
                         {"ShainID", "3"},
                         {"ZeihyoType", "1"},
                         {"TotalPayTotal", "2000000"},
                         {"PayKinTaxationTotal", "2000000"},
                         {"TotalncomeTax", "40000"},
                         {"SyukeiFlag", "0"}});
  company_.Row("SHEDT", {{"ShainID", "4"}, {"ShainType", "4"}, {"Name", "'社員4'"}, {"Address1", "'千代田区'"}});
  for (const char* ym : {"202511", "202512"})
    company_.Row("PHEDT", {{"PayYM", ym}, {"ShainID", "4"}, {"ShikyuKinTaxationTotal", "250000"},
                           {"IncomeTaxJisitu", "5000"}});
  company_.Row("PHEDT", {{"PayYM", "202512"}, {"ShainID", "1"}, {"ShikyuKinTaxationTotal", "10000"},
                         {"IncomeTaxJisitu", "0"}});
  const OutsideEntryStore& store = K090SummaryEntryStore();
  OutsideEntry e;
  ASSERT_EQ(store.load(&e), 0);
  ASSERT_NE(store.notice, nullptr);
  std::string notice;
  EXPECT_EQ(store.notice(&notice), 25615);
  EXPECT_EQ(notice, "1件\r\n　000001　社員1：給与 2025年12月 10,000円 税 0円\r\n");
  ASSERT_EQ(store.propose(&e), 0);
  auto at = [&](const char* label) {
    for (size_t i = 0; i < e.labels.size(); ++i)
      if (e.labels[i] == label) return e.values[i];
    ADD_FAILURE() << label;
    return std::string();
  };
  const struct {
    const char* label;
    const char* value;
  } proposed[] = {{"給与 1-1 人員", "4"}, {"給与 1-2 人員", "0"}, {"給与 1-3 金額", "11500000"},
                  {"給与 1-4 金額", "230000"}, {"給与 3-1 人員", "0"}, {"給与 3-3 金額", "0"}};
  for (const auto& p : proposed) EXPECT_EQ(at(p.label), p.value) << p.label;
}

// The summary entry that stands in for the year-end module's screen: the
// stored row shown, the slip rows proposed from the year-end rows the
// slips are written from, a bad field refused by name with nothing
// stored, and the stored row filed. Worked from the fixture: pays of
// 4,000,000, 5,000,000 and 6,000,000 yen with a 2% year's tax each (80,000,
// 100,000, 120,000); only the 6,000,000 of a 社員区分 4 employee is above
// the 5,000,000 yen of the slips filed with the agency.
TEST_F(K090HouteiRunTest, TheSummaryEntryProposesTheSlipRowsAndTheFileAgrees) {
  Person(3, 6000000);
  const OutsideEntryStore& store = K090SummaryEntryStore();
  OutsideEntry e;
  ASSERT_EQ(store.load(&e), 0);
  ASSERT_EQ(e.labels.size(), e.values.size());
  auto at = [&](const char* label) {
    for (size_t i = 0; i < e.labels.size(); ++i)
      if (e.labels[i] == label) return i;
    ADD_FAILURE() << label;
    return size_t{0};
  };
  EXPECT_EQ(e.title.rfind("2025年分 法定調書合計表", 0), 0u);
  EXPECT_EQ(e.values[at("給与 1-1 人員")], "2");
  EXPECT_EQ(e.values[at("給与 1-3 金額")], "9000000");
  EXPECT_EQ(e.values[at("報酬 10-3 金額")], "0");
  EXPECT_EQ(e.values[at("給与 摘要1")], "");
  ASSERT_EQ(store.propose(&e), 0);
  const struct {
    const char* label;
    const char* value;
  } proposed[] = {{"給与 1-1 人員", "3"}, {"給与 1-2 人員", "0"},      {"給与 1-3 金額", "15000000"},
                  {"給与 1-4 金額", "300000"}, {"給与 3-1 人員", "1"}, {"給与 3-3 金額", "6000000"},
                  {"給与 3-4 金額", "120000"}, {"給与 4-1 人員", "0"}};
  for (const auto& p : proposed) EXPECT_EQ(e.values[at(p.label)], p.value) << p.label;

  long bad = -1;
  e.values[at("退職 1-1 人員")] = "1a";
  EXPECT_EQ(store.save(e, &bad), -25733);
  EXPECT_EQ(bad, static_cast<long>(at("退職 1-1 人員")));
  StNTLKINFO row{};
  row.NenchoYY = 2025;
  ASSERT_EQ(ClTblAcr::Instance()->SearchNtlkInfo(&row), 1);
  EXPECT_EQ(+row.Pay11, 2) << "nothing stored";
  e.values[at("退職 1-1 人員")] = "";
  e.values[at("給与 摘要1")] = "賞与を含む";
  ASSERT_EQ(store.save(e, &bad), 0);
  row = StNTLKINFO{};
  row.NenchoYY = 2025;
  ASSERT_EQ(ClTblAcr::Instance()->SearchNtlkInfo(&row), 1);
  EXPECT_EQ(+row.Pay11, 3);
  EXPECT_EQ(+row.Pay13, 15000000LL * 10000);
  EXPECT_EQ(+row.Pay34, 120000LL * 10000);
  EXPECT_STREQ(row.PayTekiyo1, "賞与を含む");

  // Filed with every slip: the persons and amounts of the file are the slips'.
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  K090HtXml x(files[0].string());
  ASSERT_TRUE(x.Ok());
  EXPECT_EQ(x.Num("count(//*[local-name()='HSZ062'])"), 3);
  const struct {
    const char *item, *want;
  } items[] = {{"BLI00020", "3"}, {"BLI00040", "15000000"}, {"BLI00050", "300000"},
               {"BLI00100", "3"}, {"BLI00110", "15000000"}, {"BLI00120", "300000"}};
  for (const auto& i : items) EXPECT_EQ(x.Str(std::string("//*[local-name()='") + i.item + "']"), i.want) << i.item;
}

// A company without a telephone: the file carries no telephone part (no
// empty gen:tel3), and the log says so.
TEST_F(K090HouteiRunTest, AnEmptyTelephoneIsNamedAndNotWrittenEmpty) {
  Exec("UPDATE COMPT SET COMPT_CompanyTel = NULL");
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  K090HtXml x(files[0].string());
  ASSERT_TRUE(x.Ok());
  EXPECT_EQ(x.Num("count(//*[local-name()='NOZEISHA_TEL'])"), 1);
  EXPECT_EQ(x.Num("count(//*[local-name()='NOZEISHA_TEL']/*)"), 0);
  EXPECT_EQ(x.Num("count(//*[local-name()='tel3'])"), 0);
  EXPECT_NE(RunLog().find("会社名：ワーゲ/商事\r\n"
                          "　　　会社の電話番号が空のため、電話番号を記載せずに出力します（会社情報の電話番号を確認してください）。\r\n"),
            std::string::npos)
      << RunLog();
}

TEST_F(K090HouteiRunTest, ARefusedCharacterLeavesNoFileAndKeepsTheFlag) {
  Exec("UPDATE COMPT SET COMPT_CompanyName = 'ワーゲ☆商事'");
  Exec("UPDATE SHEDT SET SHEDT_Address1 = '★町' WHERE SHEDT_ShainID = 2");
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(Files().empty());
  const std::string log = RunLog();
  EXPECT_NE(log.find("結果：失敗\r\n　　　会社名：ワーゲ☆商事の「☆」は使用できない文字です。\r\n"
                     "　　　社員住所：★町の「★」は使用できない文字です。\r\n\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("結果：失敗", log.find("結果：失敗") + 1), std::string::npos);
  EXPECT_NE(log.find("　　　　正常 0件\r\n　　　　エラーあり 1件\r\n"), std::string::npos);
  EXPECT_EQ(+Stored().EtaxOutput, 1);
  EXPECT_EQ(+Stored().EtaxOutputDatetimeHoutei, 0);
}

TEST_F(K090HouteiRunTest, AMissingSummaryAndAnUntickedRow) {
  Exec("DELETE FROM NTLKT");
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(Files().empty());
  EXPECT_NE(RunLog().find("結果：失敗\r\n　　　「年調」-「合計表」で法定調書合計表を入力してください。\r\n"),
            std::string::npos);
  proc_.GetRowDispData(0)->EtaxOutput = 0;
  ASSERT_EQ(Run(0), 1);
  EXPECT_EQ(+Stored().EtaxOutput, 0);
  EXPECT_NE(RunLog().find("　　出力処理件数 0件\r\n　　　　正常 0件\r\n　　　　エラーあり 0件\r\n"), std::string::npos);
}

TEST_F(K090HouteiRunTest, AFailureInTheSecondCompanyRestoresTheStart) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  ASSERT_EQ(num->SetPass("start-pass"), 0);
  num->SetAuthFlg(1);
  ASSERT_EQ(proc_.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo() + 1), 0);
  proc_.GetRowDispData(1)->EtaxOutput = 1;
  EXPECT_LT(Run(2), 0);
  // The first company's file and stored state stay; no closing lines.
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_GT(+Stored().EtaxOutputDatetimeHoutei, 0);
  EXPECT_EQ(RunLog().find("処理が終了しました"), std::string::npos);
  EXPECT_EQ(num->GetAuthFlg(), 1);
  char pass[ClNumMgr::kPassSize] = "";
  num->GetPass(pass);
  EXPECT_STREQ(pass, "start-pass");
  num->Term();
}

}  // namespace

#include "efiling/efiling_check.h"

namespace {

TEST_F(K090HouteiRunTest, TheFileKeepsToTheFormTables) {
  const efilingcheck::Table hsz062("hsz062.tsv"), hsz600("hsz600.tsv"), it("it.tsv");
  ASSERT_EQ(hsz062.Size(), 113u);
  ASSERT_EQ(hsz600.Size(), 154u);
  ASSERT_EQ(it.Size(), 19u);
  // The slips with as much in them as the company gives: a spouse, two
  // dependants, one under 16, a housing loan and a retirement.
  Exec("UPDATE NDATT SET NDATT_HaiguushaName = '配偶者', NDATT_HaiguushaHikyojuKubun = 0, "
       "NDATT_KojoTaishoName1 = '扶養一', NDATT_KojoTaishoName2 = '扶養二', NDATT_Under16Name1 = '年少', "
       "NDATT_HouseLoanZandaka = 100, NDATT_HouseType = 1, NDATT_StartHouseDay = 20190301, "
       "NDATT_TekiyouH28 = '摘要' WHERE NDATT_ShainID = 1");
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-10-31 00:00:00' WHERE SHEDT_ShainID = 2");
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  int n = 0;
  EXPECT_EQ(efilingcheck::CheckForms(files[0].string(), "HSZ062", hsz062, &n), "");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(efilingcheck::CheckForms(files[0].string(), "HSZ600", hsz600, &n), "");
  EXPECT_EQ(n, 1);
  EXPECT_EQ(efilingcheck::CheckForms(files[0].string(), "IT", it, &n), "");
  EXPECT_EQ(n, 1);
  K090HtXml x(files[0].string());
  EXPECT_EQ(x.Num("count(//*[local-name()='DIZ00000'])"), 2);
  EXPECT_EQ(x.Num("count(//*[local-name()='DIF10000'])"), 1);
  EXPECT_EQ(x.Str("//*[local-name()='DIV00030']/*"), "00");
  EXPECT_EQ(x.Str("(//*[local-name()='DIB10020'])[2]/*"), "1");
}

}  // namespace

namespace {

TEST_F(K090SlipTest, LaterDependantsNumbersAfterTheirLabels) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  num->SetAuthFlg(1);
  char five[39] = "", seven[39] = "";
  ASSERT_EQ(num->SetMyNum("555555555555", five), 0);
  ASSERT_EQ(num->SetMyNum("777777777777", seven), 0);
  ASSERT_EQ(num->ReadMyNumber(0), 0);
  std::snprintf(ndat_.KojoTaishoGUID5, sizeof ndat_.KojoTaishoGUID5, "%s", five);
  std::snprintf(ndat_.KojoTaishoGUID6, sizeof ndat_.KojoTaishoGUID6, "%s", "{NameOnly}");
  std::snprintf(ndat_.KojoTaishoGUID7, sizeof ndat_.KojoTaishoGUID7, "%s", seven);
  // Locked: no text.
  EXPECT_EQ(Write(2025).Num("count(//DIG10000)"), 0);
  row_.MyNumAuth = 2;
  // Dependant 6 by name only takes label (２); all in full width.
  EXPECT_EQ(Write(2025).Str("//DIG10000"), K090HtUtf8("（１）５５５５５５５５５５５５　（３）７７７７７７７７７７７７"));
  // An under-16 dependant with a number moves the labels on by one.
  std::snprintf(ndat_.Under16GUIDhaitoku, sizeof ndat_.Under16GUIDhaitoku, "%s", "{X}");
  EXPECT_EQ(Write(2025).Str("//DIG10000"), K090HtUtf8("（２）５５５５５５５５５５５５　（４）７７７７７７７７７７７７"));
  num->Term();
}

}  // namespace

namespace {

// The municipality counts of the company: retirees in their pay period
// over the current municipality rows, and the summary records' counts.
class K090AreaCountTest : public K090PayPeriodTest {
 protected:
  void SetUp() override {
    K090PayPeriodTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t : {"AREAT", "NDATT", "NSUMT"}) Exec(std::string("DELETE FROM ") + t);
    company_.Row("AREAT", {{"KenCode", "13"}, {"AreaCode", "1010"}, {"KenName", "'東京都'"}, {"ShityosonName", "'千代田区'"}});
    company_.Row("AREAT", {{"KenCode", "13"}, {"AreaCode", "1040"}, {"KenName", "'東京都'"}, {"ShityosonName", "'新宿区'"}});
  }
  void Reported(int id, int area, const char* left) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", "4"},
                           {"GroupID", "9"},
                           {"TaishokuYMD", *left ? std::string("'") + left + " 00:00:00'" : "NULL"}});
    company_.Row("NDATT", {{"NenchoYY", "2025"},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", "1"},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", "3000000"},
                           {"SyukeiFlag", "0"},
                           {"SokatsuhyoGlobalAreaCode", "13"},
                           {"SokatsuhyoLocalAreaCode", std::to_string(area)}});
  }
};

TEST_F(K090AreaCountTest, RetireesInTheirPayPeriodAndTheSummaryCounts) {
  // Group 9 closes on the 20th: the year's pay period is 2024-12-21 to
  // 2025-12-20, and a retirement counts from its start to December 31.
  company_.Row("PCNTT", {{"GroupId", "9"}, {"CloseDay", "20"}});
  Reported(1, 1010, "2024-12-20");  // before the period
  Reported(2, 1010, "2024-12-21");  // its first day
  Reported(3, 1010, "");
  Reported(4, 1040, "2025-12-31");  // the last day of the year
  int32_t rows = 0;
  ASSERT_EQ(proc_.GetNormalSoukatuData(2025, &rows), 0);
  ASSERT_EQ(rows, 2);
  proc_.SetAreaRowCount(rows);
  long count = 0;
  ASSERT_EQ(proc_.CountShainInPeriod(&count), 0);
  EXPECT_EQ(count, 2);

  // Summary records: the first municipality's only; no record adds nothing.
  company_.Row("NSUMT", {{"NenchoYY", "2025"}, {"LocationCode", "131010"}, {"ReportCount", "3"}, {"RetireCount", "1"}});
  long reports = 10, retirees = 20;
  ASSERT_EQ(proc_.GetNormalSoukatuData(2025, &rows), 0);
  ASSERT_EQ(proc_.SumNsumCounts(rows, 2025, &reports, &retirees), 0);
  EXPECT_EQ(reports, 13);
  EXPECT_EQ(retirees, 21);
}

}  // namespace
