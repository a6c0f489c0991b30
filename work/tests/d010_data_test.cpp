// The work-group calendar's data on the real engine: generation by the
// weekday rule for every group, day saves with quotes, a failed save kept
// and written at the next one, and every group moved to one month.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "D010Types.h"
#include "WorkTextLayouts.h"
#include "d010/ClD010Access.h"
#include "d010/ClD010Proc.h"
#include "d060_fixture.h"
#include "wlib/convymd.h"
#include "d010/procs/D010Procs.h"

namespace {

class D010Data : public d060test::D060Db {
 protected:
  void SetUp() override {
    d060test::D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Group 2 without standards.
    StSGRPINFO g{};
    g.GroupID = 2;
    std::snprintf(g.GroupName, sizeof g.GroupName, "O'Hara");
    ASSERT_EQ(acr_->InsertSgrpInfo(&g, 0), 0);
    ASSERT_EQ(proc_.Init(), 0);
    ASSERT_EQ(proc_.LoadGroups(), 2);
  }
  void Sql(const char* sql) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(1, sql, 1), 0) << sql;
  }
  std::vector<StD010DAY> Days(long group, long from, long to) {
    std::vector<StD010DAY> rows;
    EXPECT_GE(proc_.Access()->GetCalendarDays(&rows, group, from, to, 0), 0);
    return rows;
  }
  ClD010Proc proc_;
};

TEST_F(D010Data, AYearIsGeneratedForEveryGroupByTheWeekdayRuleOnce) {
  ASSERT_EQ(proc_.EnsureYear(2025), 0);
  // 2025-01-05 is a Sunday.
  struct Case {
    long group, ymd, weekday, std;
    const char* name;
  } cases[] = {{1, 20250105, 1, 2, "基準2"}, {1, 20250106, 2, 1, "通常"}, {1, 20251231, 4, 1, "通常"},
               {2, 20250105, 1, 2, ""},      {2, 20250111, 7, 1, ""}};
  for (const Case& c : cases) {
    std::vector<StD010DAY> d = Days(c.group, c.ymd, c.ymd);
    ASSERT_EQ(d.size(), 1u) << c.group << " " << c.ymd;
    EXPECT_EQ(ClD010Proc::DateToYmd(d[0].CalYMD), c.ymd);
    EXPECT_EQ(+d[0].WeekDay, c.weekday) << c.ymd;
    EXPECT_EQ(+d[0].StdID, c.std) << c.ymd;
    EXPECT_STREQ(d[0].StdName, c.name) << c.ymd;
  }
  for (long g : {1L, 2L}) EXPECT_EQ(Days(g, 20250101, 20251231).size(), 365u);
  // A second pass adds nothing and keeps an edited day; a year that has
  // days (2024 of group 1) is left alone while group 2 gets the year.
  ASSERT_EQ(proc_.Access()->SetDayStandard(1, 20250106, 5, "基準5"), 0);
  ASSERT_EQ(proc_.EnsureYear(2025), 0);
  EXPECT_EQ(Days(1, 20250101, 20251231).size(), 365u);
  EXPECT_EQ(Days(1, 20250106, 20250106)[0].StdID, 5);
  ASSERT_EQ(proc_.EnsureYear(2024), 0);
  EXPECT_EQ(Days(1, 20240101, 20241231).size(), 29u + 31 + 30 + 31 + 30);
  EXPECT_EQ(Days(2, 20240101, 20241231).size(), 366u);
}

TEST_F(D010Data, DaysKeepQuotesAndAFailedSaveIsWrittenAtTheNextOne) {
  ASSERT_EQ(proc_.LoadMonth(1, 202404), 30);
  StD010DAY d{};
  ASSERT_EQ(proc_.GetDay(0, &d), 0);
  d.StdID = 3;
  std::snprintf(d.StdName, sizeof d.StdName, "基準3");
  std::snprintf(d.Memo1, sizeof d.Memo1, "O'Neil's day");
  std::snprintf(d.Memo2, sizeof d.Memo2, "'');--");
  ASSERT_EQ(proc_.UpdateDay(d), 0);
  StD010DAY back = Days(1, 20240401, 20240401).at(0);
  EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << back.Memo1 << "|" << back.Memo2;
  // The table gone for a moment: the save fails, the day stays as edited
  // in a reloaded month, and the next save writes both.
  Sql("ALTER TABLE GCALT RENAME TO GCALX");
  StD010DAY e = d;
  std::snprintf(e.Memo1, sizeof e.Memo1, "second");
  EXPECT_LT(proc_.UpdateDay(e), 0);
  Sql("ALTER TABLE GCALX RENAME TO GCALT");
  EXPECT_EQ(proc_.PendingCount(), 1);
  ASSERT_EQ(proc_.LoadMonth(1, 202404), 30);
  StD010DAY shown{};
  ASSERT_EQ(proc_.GetDay(0, &shown), 0);
  EXPECT_STREQ(shown.Memo1, "second");
  EXPECT_STREQ(Days(1, 20240401, 20240401).at(0).Memo1, "O'Neil's day");
  StD010DAY f{};
  ASSERT_EQ(proc_.GetDay(1, &f), 0);
  std::snprintf(f.Memo2, sizeof f.Memo2, "third");
  ASSERT_EQ(proc_.UpdateDay(f), 0);
  EXPECT_EQ(proc_.PendingCount(), 0);
  EXPECT_STREQ(Days(1, 20240401, 20240401).at(0).Memo1, "second");
  EXPECT_STREQ(Days(1, 20240402, 20240402).at(0).Memo2, "third");
}

TEST_F(D010Data, EveryGroupMovesToOneMonth) {
  ASSERT_EQ(proc_.SetAllGroupsYm(202405), 0);
  ASSERT_EQ(proc_.LoadGroups(), 2);
  StD010GROUP g{};
  for (long row : {0L, 1L}) {
    ASSERT_EQ(proc_.GetGroup(row, &g), 0);
    EXPECT_EQ(+g.CalYM, 202405);
  }
  EXPECT_STREQ(g.GroupName, "O'Hara");
  StD010STD stds[15];
  EXPECT_EQ(proc_.GetStandards(1, stds, 15), 15);
  EXPECT_STREQ(stds[1].StdName, "基準2");
  EXPECT_EQ(proc_.GetStandards(2, stds, 15), 0);
  EXPECT_EQ(+stds[0].StdID, 0);
}

TEST_F(D010Data, WeeklyStandardsAndSpecificDatesMakeTheYear) {
  ClD010Access* a = proc_.Access();
  // Sunday 3, Monday a standard the group lacks (the first one instead).
  StD010WEEK w{1, 2025, {3, 16, 1, 1, 1, 1, 6}};
  ASSERT_EQ(a->InsertWeekStandards(w), 0);
  ASSERT_EQ(a->InsertSpecificDate(1, 20250113, "成人の日", 4), 0);
  ASSERT_EQ(a->InsertSpecificDate(1, 20250114, "O'Day", 9), 0);
  Sql("DELETE FROM SSTDT WHERE SSTDT_GroupID = 1 AND SSTDT_StdID = 9");
  ASSERT_EQ(proc_.EnsureYear(2025), 0);
  struct Case {
    long ymd, std;
    const char* name;
    const char* dateName;
  } cases[] = {{20250105, 3, "基準3", ""},         {20250106, 1, "通常", ""},   {20250111, 6, "基準6", ""},
               {20250113, 4, "基準4", "成人の日"}, {20250114, 9, "", "O'Day"}, {20250107, 1, "通常", ""}};
  for (const Case& c : cases) {
    StD010DAY d = Days(1, c.ymd, c.ymd).at(0);
    EXPECT_EQ(+d.StdID, c.std) << c.ymd;
    EXPECT_STREQ(d.StdName, c.name) << c.ymd;
    EXPECT_STREQ(d.DateName, c.dateName) << c.ymd;
  }
  std::vector<StD010SPDATE> dates;
  ASSERT_EQ(a->GetSpecificDates(&dates, 1, 20250101, 20251231, 0), 2);
  EXPECT_STREQ(dates[1].DateName, "O'Day");
  EXPECT_STREQ(dates[1].StdName, "");
}

TEST_F(D010Data, YearsAreCarriedWithTheLeapDayRules) {
  ClD010Access* a = proc_.Access();
  ASSERT_EQ(a->InsertWeekStandards(StD010WEEK{1, 2024, {2, 1, 1, 1, 1, 1, 7}}), 0);
  ASSERT_EQ(a->InsertSpecificDate(1, 20240229, "閏日", 5), 0);
  ASSERT_EQ(a->InsertSpecificDate(1, 20240301, "三月", 8), 0);
  ASSERT_EQ(proc_.CreateYears(2024, 1), 0);
  StD010WEEK got{};
  ASSERT_EQ(a->GetWeekStandards(&got, 1, 2025, 0), 1);
  EXPECT_EQ(got.Std[6], 7);
  std::vector<StD010SPDATE> dates;
  ASSERT_EQ(a->GetSpecificDates(&dates, 1, 20250101, 20251231, 0), 1) << "29 February was carried";
  EXPECT_EQ(ClD010Proc::DateToYmd(dates[0].SetDate), 20250301);
  EXPECT_EQ(Days(1, 20250301, 20250301).at(0).StdID, 8);
  EXPECT_EQ(Days(1, 20250104, 20250104).at(0).StdID, 7);  // a Saturday
  EXPECT_EQ(Days(2, 20250101, 20251231).size(), 365u);
  // Twice changes nothing.
  Sql("UPDATE GCALT SET GCALT_CalMemo1 = 'kept' WHERE GCALT_GroupID = 1");
  ASSERT_EQ(proc_.CreateYears(2024, 1), 0);
  EXPECT_EQ(Days(1, 20250101, 20251231).size(), 365u);
  EXPECT_STREQ(Days(1, 20250301, 20250301).at(0).Memo1, "kept");
  // Into a leap year: the nearest earlier leap year's 29 February.
  ASSERT_EQ(proc_.CreateYears(2025, 1), 0);
  ASSERT_EQ(proc_.CreateYears(2026, 1), 0);
  ASSERT_EQ(proc_.CreateYears(2027, 1), 0);
  ASSERT_EQ(a->GetSpecificDates(&dates, 1, 20280229, 20280229, 0), 1);
  EXPECT_STREQ(dates[0].DateName, "閏日");
  EXPECT_EQ(Days(1, 20280229, 20280229).at(0).StdID, 5);
  EXPECT_EQ(Days(2, 20280101, 20281231).size(), 366u);
  // Backwards from 2024 into 2023.
  ASSERT_EQ(proc_.CreateYears(2024, -1), 0);
  EXPECT_EQ(a->GetWeekStandards(&got, 1, 2023, 1), 1);
}

TEST_F(D010Data, AFailingGroupCreatesNoYearAtAll) {
  StSGRPINFO g{};
  g.GroupID = 3;
  ASSERT_EQ(acr_->InsertSgrpInfo(&g, 0), 0);
  ASSERT_EQ(proc_.LoadGroups(), 3);
  // The day rows of group 2 cannot be made.
  wpdb::Procedure failing;
  failing.name = "kqel_sp_D010_AppendGCALT";
  failing.params = {"G", "From", "To"};
  failing.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
    if (a.at(0).i == 2) throw std::runtime_error("no days for group 2");
    D010AppendGcalt(ctx, a);
  };
  wpdb::RegisterProcedure(failing);
  const long r = proc_.CreateYears(2024, 1);
  failing.native = D010AppendGcalt;
  wpdb::RegisterProcedure(failing);
  EXPECT_LT(r, 0);
  long open = 0;
  ASSERT_GE(proc_.Access()->GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
  for (long group : {1L, 2L, 3L}) EXPECT_EQ(Days(group, 20250101, 20251231).size(), 0u) << group;
  StD010WEEK w{};
  EXPECT_EQ(proc_.Access()->GetWeekStandards(&w, 1, 2025, 1), 0);
}

// The whole file, its day rows made here from the calendar itself.
TEST_F(D010Data, TheYearExportsAsText) {
  long gengou = 0;
  ClGyomuMgr::Instance()->GetGengou(&gengou);
  ASSERT_EQ(proc_.EnsureYear(2024), 0);  // group 2: the leap year whole
  ASSERT_EQ(proc_.Access()->UpdateDay(2, 20240229, 12, "十二", "O'Neil", "x"), 0);
  ASSERT_EQ(proc_.Access()->InsertSpecificDate(2, 20240101, "元日", 2), 0);
  const std::string path = (root_ / "drives/c/cal.txt").string();
  static const char* const kWeek[7] = {"日", "月", "火", "水", "木", "金", "土"};
  std::vector<std::string> days;
  // 1 January 2024 is a Monday; <chrono> does not build with this code page.
  static const unsigned kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned wd = 1;
  for (unsigned m = 1; m <= 12; ++m)
    for (unsigned day = 1; day <= kMonthDays[m - 1]; ++day, wd = (wd + 1) % 7) {
      char row[160];
      if (m == 2 && day == 29)
        std::snprintf(row, sizeof row, "\"%2u/%2u(%s)\",\"12\",\"十二\",\"O'Neil\",\"x\",\"\"\r", m, day, kWeek[wd]);
      else
        std::snprintf(row, sizeof row, "\"%2u/%2u(%s)\",\"%u\",\"\",\"\",\"\",\"%s\"\r", m, day, kWeek[wd],
                      wd == 0 ? 2u : 1u, m == 1 && day == 1 ? "元日" : "");
      days.push_back(row);
    }
  ASSERT_EQ(days.size(), 366u);
  struct Case {
    long gengou, year;
    const char* yearText;
    bool withDays;
  } cases[] = {{1, 2024, "2024年", true}, {0, 2024, "令和 6年", true}, {1, 2030, "2030年", false}};
  StKGENINFO eras[2]{};
  eras[0].GengoNo = 4, eras[0].KaishiDate = d060test::Ole(19890108);
  eras[1].GengoNo = 5, eras[1].KaishiDate = d060test::Ole(20190501);
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "平成");
  std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "令和");
  CConvYmd::InstallGengoList(eras, 2);
  for (const Case& c : cases) {
    ClGyomuMgr::Instance()->SetGengou(c.gengou);
    ClTD010OHAccessor header;
    ClTD010OH2Accessor titles;
    ClTD010OBAccessor rows;
    for (ClTextAccessor* a : {static_cast<ClTextAccessor*>(&header), static_cast<ClTextAccessor*>(&titles),
                              static_cast<ClTextAccessor*>(&rows)})
      a->SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
    ASSERT_EQ(proc_.WriteText(&header, &titles, &rows, 0, path.c_str(), c.year, 2, "O'Hara"), 0);
    EXPECT_EQ(proc_.GetTextCount(), c.withDays ? 366 : 0);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<std::string> want = {
        std::string("\"処理年:") + c.yearText + "\",\"就業グループコード: 2\",\"就業グループ名称:O'Hara\"\r",
        "\"日付\",\"就業基準コード\",\"就業基準名称\",\"メモ１\",\"メモ２\","
        "\"日付名称\"\r"};
    if (c.withDays) want.insert(want.end(), days.begin(), days.end());
    EXPECT_EQ(lines, want) << c.yearText;
  }
  CConvYmd::InstallGengoList(nullptr, 0);
  ClGyomuMgr::Instance()->SetGengou(gengou);
}

}  // namespace
