// The calendar menu's catalogue and schedule rules, and its document on a
// company made from the model: the statement texts, the rows by number,
// the dates the insert and update stamp, the checks, the next number and
// the colours.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "cmenu_rows.h"
#include "cmenu/ClCMenuDoc.h"
#include "db/zamdb.h"
#include "res/CMenu_res.h"
#include "win/clock.h"
#include "win/codepage.h"
#include "win/cstring.h"
#include "win/oledate.h"
#include "wm_testopencompany.h"

static_assert(sizeof(StSCDLTINFO) == 149);

namespace {

std::string U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }

TEST(CMenuCatalogue, LookupsByNumber) {
  int n = 0;
  const cmenu::StCMenuNoto* all = cmenu::Catalogue(&n);
  EXPECT_EQ(n, 112);
  EXPECT_EQ(+all[n - 1].number, 0);
  EXPECT_EQ(all[n - 1].name[0], '\0');
  WORD cmd = 1;
  UINT bmp = 1;
  CString name;
  ASSERT_EQ(ClCMenuDoc::GetNotoMsgno(8020, &cmd), 1);
  EXPECT_EQ(cmd, 32870);
  ASSERT_EQ(ClCMenuDoc::GetNotoRcID(13050, &bmp), 1);
  EXPECT_EQ(bmp, 12548u);
  ASSERT_EQ(ClCMenuDoc::GetNotoName(2030, &name, 1), 1);
  EXPECT_EQ(std::string(name.GetString()), "グループ支給日設定");
  ASSERT_EQ(ClCMenuDoc::GetNotoName(2030, &name, 0), 1);
  EXPECT_EQ(std::string(name.GetString()), "グループ\r\n支給日設定");
  // Unknown: nothing, and all three answer 0.
  EXPECT_EQ(ClCMenuDoc::GetNotoMsgno(4242, &cmd), 0);
  EXPECT_EQ(cmd, 0);
  EXPECT_EQ(ClCMenuDoc::GetNotoRcID(4242, &bmp), 0);
  EXPECT_EQ(bmp, 0u);
  EXPECT_EQ(ClCMenuDoc::GetNotoName(4242, &name, 1), 0);
  EXPECT_TRUE(name.IsEmpty());
  // Every function number once; headings carry no command.
  std::vector<int> seen;
  for (int i = 0; i < n; ++i) {
    if (all[i].number == 0) {
      EXPECT_EQ(+all[i].command, 0);
      continue;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), +all[i].number), 0) << all[i].number;
    seen.push_back(+all[i].number);
    EXPECT_GT(+all[i].command, 32700) << all[i].number;
    EXPECT_GT(+all[i].bitmap, 12000) << all[i].number;
  }
}

TEST(CMenuCodes, NormaliseForTheTimingControls) {
  struct Case {
    int stored, shown;
  } cases[] = {
      {0, 101},       // none yet: January 1st
      {499, 430},     // a single month's end is its last day
      {299, 228},     // February always 28
      {231, 228},     // past the end lowered
      {9929, 9999},   // every month: past 27 is month end
      {9927, 9927},   {9999, 9999}, {1231, 1231}, {1299, 1231},
  };
  for (const auto& c : cases) EXPECT_EQ(cmenu::NormaliseMonthDay(c.stored), c.shown) << c.stored;
}

TEST(CMenuCodes, DayChoicesStoreTheLastDayAs99) {
  auto feb = cmenu::DayChoices(2);
  ASSERT_EQ(feb.size(), 28u);
  EXPECT_EQ(feb.back().data, 99);
  EXPECT_EQ(std::string(feb.back().text), "28日");
  EXPECT_EQ(feb[26].data, 27);
  auto dec = cmenu::DayChoices(12);
  ASSERT_EQ(dec.size(), 31u);
  EXPECT_EQ(dec.back().data, 99);
  EXPECT_EQ(std::string(dec.back().text), "31日");
  auto every = cmenu::DayChoices(99);
  ASSERT_EQ(every.size(), 28u);
  EXPECT_EQ(every[26].data, 27);
  EXPECT_EQ(std::string(every.back().text), "月末");
  EXPECT_EQ(every.back().data, 99);
  auto months = cmenu::MonthChoices();
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(std::string(months[3].text), " 4月");
  EXPECT_EQ(months.back().data, 99);
  EXPECT_EQ(std::string(cmenu::MonthDayText(9910)), "毎月10日");
  EXPECT_EQ(std::string(cmenu::MonthDayText(9999)), "毎月月末");
  EXPECT_EQ(std::string(cmenu::MonthDayText(430)), "04月30日");
  EXPECT_EQ(std::string(cmenu::MonthDayText(499)), "04月30日");
  EXPECT_EQ(std::string(cmenu::MonthDayText(299)), "02月28日");
}

TEST(CMenuCodes, StepMonthKeepsTheDayWithinTheMonthAndTenYears) {
  EXPECT_EQ(cmenu::StepMonth(20270131, 20270131, +1), 20270228);
  EXPECT_EQ(cmenu::StepMonth(20280131, 20280131, +1), 20280229);
  EXPECT_EQ(cmenu::StepMonth(20280229, 20280131, -1), 20280129);  // the day is not restored
  EXPECT_EQ(cmenu::StepMonth(20261215, 20261219, +1), 20270115);
  EXPECT_EQ(cmenu::StepMonth(20260115, 20261219, -1), 20251215);
  EXPECT_EQ(cmenu::StepMonth(20300505, 20261219, 0), 20261219);
  // yyyymm 1000 away is allowed; one month more is not.
  EXPECT_EQ(cmenu::StepMonth(20361119, 20261219, +1), 20361219);
  EXPECT_EQ(cmenu::StepMonth(20361219, 20261219, +1), -10611);
  EXPECT_EQ(cmenu::StepMonth(20170119, 20261219, -1), 20161219);
  EXPECT_EQ(cmenu::StepMonth(20161219, 20261219, -1), -10611);
}

TEST(CMenuCodes, NextFreeNumber) {
  std::vector<int32_t> all;
  for (int i = 1; i <= 99; ++i) all.push_back(i);
  std::vector<int32_t> gap;
  for (int i = 1; i <= 99; ++i)
    if (i != 3) gap.push_back(i);
  EXPECT_EQ(cmenu::NextFreeNumber({}), 1);
  EXPECT_EQ(cmenu::NextFreeNumber({5, 98}), 99);
  EXPECT_EQ(cmenu::NextFreeNumber(gap), 3);
  EXPECT_EQ(cmenu::NextFreeNumber(all), 0);
}

TEST(CMenuCodes, ValidationNamesTheFieldAtFault) {
  // Number 5 is taken; code 1225 belongs to schedule 8.
  cmenu::ScheduleChecks checks{[](int n) { return n == 5 ? 1L : 0L; },
                               [](int n, int md) { return md == 1225 && n != 8 ? 1L : 0L; }};
  struct Case {
    long stored;
    bool isNew;
    const char* no;
    const char* name;
    bool dated;
    int code;
    long want;
    unsigned control;
  } cases[] = {
      {98, true, "7", "a", false, 0, 0, 0},
      {99, true, "7", "a", false, 0, -10610, IDC_SETUP_LIST},
      {99, false, "8", "a", true, 1225, 0, 0},  // editing with all numbers used
      {0, true, "", "a", false, 0, -10608, IDC_SETUP_NO},
      {0, true, "  ", "a", false, 0, -10608, IDC_SETUP_NO},
      {0, true, "0", "a", false, 0, -10607, IDC_SETUP_NO},
      {0, true, "100", "a", false, 0, -10607, IDC_SETUP_NO},
      {0, true, "x1", "a", false, 0, -10607, IDC_SETUP_NO},
      {1, true, "5", "a", false, 0, -10606, IDC_SETUP_NO},
      {1, false, "5", "a", false, 0, 0, 0},  // its own number
      {0, true, "7", " ", false, 0, -10609, IDC_SETUP_NAME},
      {1, true, "7", "a", true, 1225, -10612, IDC_SETUP_DAY},
      {1, true, "7", "a", true, 9925, 0, 0},
  };
  for (const auto& c : cases) {
    unsigned control = 99;
    EXPECT_EQ(cmenu::ValidateSchedule({c.stored, c.isNew, +c.no, c.name, c.dated, +c.code}, checks, &control), c.want)
        << c.no << " " << c.stored;
    EXPECT_EQ(control, c.control) << c.no;
  }
  // A failing check is shown as such.
  cmenu::ScheduleChecks failing{[](int) { return -10210L; }, [](int, int) { return -10210L; }};
  unsigned control = 0;
  EXPECT_EQ(cmenu::ValidateSchedule({0, true, "7", "a", false, 0}, failing, &control), -10210);
  EXPECT_EQ(cmenu::ValidateSchedule({0, false, "7", "a", true, 101}, failing, &control), -10210);
  EXPECT_EQ(control, static_cast<unsigned>(IDC_SETUP_DAY));
}

TEST(CMenuCodes, TheDayListPicksTheFirstScheduleOfADay) {
  // 30 April: 9930 (every month's 30th) and 499 (April's end) both apply;
  // the first by number shows.
  std::vector<StSCDLTINFO> april = {CMenuRow(3, "a", 1, 499), CMenuRow(7, "b", 1, 9930)};
  EXPECT_EQ(cmenu::ScheduleOfDay(april.data(), 2, 30, 30)->No, 3);
  EXPECT_EQ(cmenu::ScheduleOfDay(april.data(), 2, 29, 30), nullptr);
  // 28 February stored as 299 shows on the 29th of a leap year.
  std::vector<StSCDLTINFO> feb = {CMenuRow(4, "c", 1, 299)};
  EXPECT_EQ(cmenu::ScheduleOfDay(feb.data(), 1, 28, cmenu::MonthDays(2028, 2)), nullptr);
  EXPECT_EQ(cmenu::ScheduleOfDay(feb.data(), 1, 29, cmenu::MonthDays(2028, 2))->No, 4);
  EXPECT_EQ(cmenu::ScheduleOfDay(feb.data(), 1, 28, cmenu::MonthDays(2027, 2))->No, 4);
}

class CMenuDocDb : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("cmenudoc", true);
    if (IsSkipped() || HasFatalFailure()) return;
    _CLoginMgr::Instance()->GetCurrentData(&oldCompany_);
    _CLoginMgr::Instance()->SetCurrentData(1);
  }
  void TearDown() override {
    _CLoginMgr::Instance()->SetCurrentData(oldCompany_);
    co_.Close();
  }
  // The dates of a row as yyyymmdd.
  void Dates(int no, long* created, long* updated) {
    StSCDLTINFO r{};
    long n = 0;
    ASSERT_EQ(doc().GetSCDLTInfoNo(&r, &n, no), 0);
    ASSERT_EQ(n, 1);
    *created = wp::DateToYmd(r.CreateYMD);
    *updated = wp::DateToYmd(r.UpdateYMD);
  }
  static long Today() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st.wYear * 10000L + st.wMonth * 100 + st.wDay;
  }
  ClCMenuDoc& doc() {
    if (!doc_) doc_ = std::make_unique<ClCMenuDoc>();
    return *doc_;
  }
  wmtest::OpenCompany co_;
  long oldCompany_ = -1;
  std::unique_ptr<ClCMenuDoc> doc_;
};

TEST_F(CMenuDocDb, SchedulesRoundTripWithTheirDatesAndQuotes) {
  ClCMenuDoc& d = doc();
  EXPECT_EQ(d.m_companyOpen, 1);
  char num[3] = "x";
  int found = 0;
  ASSERT_EQ(d.GetDispCode(num, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_STREQ(num, "1");

  StSCDLTINFO a = CMenuRow(7, "月末's締め", 1, 499, {8020, 13050});
  ASSERT_EQ(d.InsertSCDLT(&a), 0);
  EXPECT_NE(std::string(d.LastStatement()).find("'月末''s締め', 8020, 13050, 0"), std::string::npos)
      << U8(d.LastStatement());
  StSCDLTINFO b = CMenuRow(2, "随時", 0, 0, {3020});
  ASSERT_EQ(d.InsertSCDLT(&b), 0);
  StSCDLTINFO c = CMenuRow(5, "毎月30日", 1, 9930);
  ASSERT_EQ(d.InsertSCDLT(&c), 0);

  long created = 0, updated = 0;
  Dates(7, &created, &updated);
  EXPECT_EQ(created, Today());
  EXPECT_EQ(updated, Today());

  StSCDLTINFO got{};
  long n = 0;
  ASSERT_EQ(d.GetSCDLTInfoNo(&got, &n, 7), 0);
  EXPECT_STREQ(got.ScheduleName, a.ScheduleName);
  EXPECT_EQ(+got.FunctionCode1, 8020);
  EXPECT_EQ(+got.FunctionCode2, 13050);
  EXPECT_EQ(+got.MonthDay, 499);

  // All by number; April's: both dated ones, the lower number first.
  ASSERT_EQ(d.GetSCDLTInfo(&n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(+d.m_all[0].No, 2);
  EXPECT_EQ(+d.m_all[2].No, 7);
  ASSERT_EQ(d.GetSCDLTSerchInfoM(&n, 4), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(+d.m_month[0].No, 5);
  EXPECT_EQ(cmenu::ScheduleOfDay(d.m_month.data(), n, 30, 30)->No, 5);
  ASSERT_EQ(d.GetSCDLTSerchInfoM(&n, 5), 0);
  ASSERT_EQ(n, 1);
  ASSERT_EQ(d.GetSCDLTSerchInfoZ(&n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+d.m_asNeeded[0].No, 2);

  // Checks: a taken number, another schedule's code, one's own code.
  ASSERT_EQ(d.CheckSCDLT_No(7, &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(d.CheckSCDLT_No(8, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(d.CheckSCDLT_mmdd(9, 499, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NE(std::string(d.LastStatement()).find("SerchYyMm_SCDLT1( 9, 499 )"), std::string::npos);
  ASSERT_EQ(d.CheckSCDLT_mmdd(7, 499, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(d.CheckSCDLT_mmdd(9, 9930, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NE(std::string(d.LastStatement()).find("SerchYyMm_SCDLT2( 9, 9930 )"), std::string::npos);
  ASSERT_EQ(d.CheckSCDLT_mmdd(9, 430, &n), 0);
  EXPECT_EQ(n, 0);  // a single month's 30th is not every month's

  // Next number after the highest; the list in number order.
  ASSERT_EQ(d.GetDispCode(num, &found), 0);
  EXPECT_STREQ(num, "8");
  StCMenu_ALLDATA nos[3] = {};
  ASSERT_EQ(d.GetSCDLTNo(nos, 3), 0);
  EXPECT_EQ(+nos[0].number, 2);
  EXPECT_EQ(+nos[2].number, 7);
  EXPECT_EQ(d.GetSCDLTNo(nos, 2), -10031);

  // Update keeps the created date and stamps the updated one.
  got.MonthDay = 9999;
  std::strcpy(got.ScheduleName, "月末");
  got.CreateYMD = 0;
  ASSERT_EQ(d.UpdateSCDLT(&got), 0);
  Dates(7, &created, &updated);
  EXPECT_EQ(created, Today());
  EXPECT_EQ(updated, Today());
  ASSERT_EQ(d.GetSCDLTInfoNo(&got, &n, 7), 0);
  EXPECT_EQ(+got.MonthDay, 9999);

  ASSERT_EQ(d.DeleteSCDLT(7), 0);
  ASSERT_EQ(d.GetSCDLTInfoNo(&got, &n, 7), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(+got.No, 0);
}

TEST_F(CMenuDocDb, NumbersAllTakenOrWithAGap) {
  ClCMenuDoc& d = doc();
  for (int i = 1; i <= 99; ++i) {
    StSCDLTINFO r = CMenuRow(i, "s", 0, 0);
    ASSERT_EQ(d.InsertSCDLT(&r), 0) << i;
  }
  char num[3] = "x";
  int found = 0;
  ASSERT_EQ(d.GetDispCode(num, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_STREQ(num, "x");
  ASSERT_EQ(d.DeleteSCDLT(3), 0);
  ASSERT_EQ(d.GetDispCode(num, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_STREQ(num, "3");
}

TEST_F(CMenuDocDb, ColoursHaveDefaultsAndPersist) {
  ClCMenuDoc& d = doc();
  EXPECT_EQ(d.m_colours[1], 0xFFFFFF);
  EXPECT_EQ(d.m_colours[8], 0x0000FF);
  for (int i = 0; i < 9; ++i) d.m_colours[i] = 0x010101 * (i + 1);
  ASSERT_EQ(d.UpdateKSDLT(), 0);
  ASSERT_EQ(d.UpdateKSDLT(), 0);  // still one row
  std::memset(d.m_colours, 0, sizeof d.m_colours);
  ASSERT_EQ(d.GetKSDLTInfo(), 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(d.m_colours[i], 0x010101 * (i + 1)) << i;
  ClDataAcr acr;
  ZAMBINDINFO b{0, DBTYPE_I4, 4};
  long rows = 0;
  ASSERT_GE(acr.CreateRecordset(0, "SELECT KSDLT_TextColor FROM KSDLT", &b, 1, 8, &rows), 0);
  EXPECT_EQ(rows, 1);
}

TEST_F(CMenuDocDb, WithoutACompanyTheFlagStaysClear) {
  _CLoginMgr::Instance()->SetCurrentData(-1);
  EXPECT_EQ(doc().m_companyOpen, 0);
  EXPECT_NE(doc().m_pBackBrush, nullptr);
}

}  // namespace
