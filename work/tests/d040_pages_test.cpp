// The duty schedule's report pages on the real engine: the hour shapes and
// page counts, the daily chart of a night shift with its last page, the
// personal chart with a calendar that does not line up, the headcount and
// the work-standard table, every field in its form, and a PDF of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "D040Types.h"
#include "FormEng.h"
#include "d040/ClD040Proc.h"
#include "d070_fixture.h"
#include "print/PrnInfo.h"
#include "wm_formpdf.h"

namespace {

using d070test::Hm;
using D040Page = std::map<std::string, std::string>;

// Fixture for tests that build a page and look at its fields by name. A test adds its employees
// and duty rows first, then calls Load, then Build. Each Build replaces fills_ and layers_, so
// what a test needs of one page must be taken before the next is built.
class D040Pages : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDPYM(202405, 202405, 1), 0);
    Exec("UPDATE SSTDT SET SSTDT_StdShortName = '通' WHERE SSTDT_StdID = 1");
    Exec("UPDATE SSTDT SET SSTDT_StdShortName = '法休' WHERE SSTDT_StdID = 2");
    // Closing day 20 makes the May period run from 21 April to 20 May, and basis 5 makes the
    // charts start at 5:00.
    prn_.CloseDay = 20, prn_.TimeBasis = 5, prn_.TargetDate = 20240507;
  }
  // Call this after the employees are in the database: the number of staff found here becomes the
  // target count, from which the pages are worked out.
  void Load() {
    proc_ = std::make_unique<ClD040Proc>();
    ASSERT_EQ(proc_->Init(), 0);
    long n = 0;
    ASSERT_EQ(proc_->LoadStaff(&find_, 2, &n), 0);
    prn_.ListCount = prn_.TargetCount = static_cast<int32_t>(n);
  }
  // Returns the page as field name to text. Without a result pointer a nonzero return fails the
  // test; a test that expects an error passes one and checks the code itself.
  D040Page Build(long kind, long page, long* result = nullptr) {
    std::vector<StOBJINFO> fields(static_cast<size_t>(ClD040Proc::FieldRoom(kind)));
    StFLAGINFO layers[3];
    int count = 0;
    const long r = proc_->BuildFields(page, kind, &find_, &prn_, fields.data(), layers, &count);
    if (result) *result = r;
    else EXPECT_EQ(r, 0) << wmtest::Detail();
    D040Page out;
    fills_.clear();
    for (const StOBJINFO& o : fields) {
      // The room is an upper size for the kind, so the first empty name marks the end of the
      // fields in use.
      if (o.strName.IsEmpty()) break;
      // The map would silently keep one of two fields with the same name, so a double is caught
      // before it is stored.
      EXPECT_EQ(out.count(o.strName.GetString()), 0u) << o.strName.GetString();
      out[o.strName.GetString()] = o.strValue.GetString();
      if (o.strProperty == "FillPattern") {
        EXPECT_EQ(o.nPropValue, 13);
        fills_.insert(o.strName.GetString());
      }
    }
    layers_.clear();
    for (int i = 0; i < count; ++i) layers_[layers[i].strName.GetString()] = layers[i].nFlag;
    return out;
  }
  // The page without its shapes, which take a fill and no text.
  D040Page Texts(D040Page page) const {
    // Uses the shapes of the latest Build, so the page given must come from that one.
    for (const std::string& f : fills_) page.erase(f);
    return page;
  }
  // Checks one way only: a field missing from the form is an error, a form object that the page
  // leaves unfilled is not.
  static void ExpectInForm(const char* form, const D040Page& page) {
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    for (const auto& kv : page) EXPECT_TRUE(have.count(kv.first)) << form << " lacks " << kv.first;
  }
  StD040FINDINFO find_{0, 0, -1, -1, 0, 0};
  StD040PRNINFO prn_{};
  std::unique_ptr<ClD040Proc> proc_;
  std::set<std::string> fills_;
  std::map<std::string, int32_t> layers_;
};

// Four quarters make one hour, and runs of set quarters become shapes: 1 to 4 for a single one, 5
// to 7 for a pair, 8 and 9 for three, 10 for the full hour. With 1, 0, 1, 1 the gap splits the
// hour into shape 1 and shape 7. A value other than 0 or 1, as in the last case, gives no shape
// for the hour.
TEST_F(D040Pages, HourShapesAndPageCounts) {
  struct Case {
    int32_t q[4];
    std::vector<int> shapes;
  } cases[] = {
      {{0, 0, 0, 0}, {}},     {{1, 0, 0, 0}, {1}},    {{0, 1, 0, 0}, {2}},    {{0, 0, 1, 0}, {3}},
      {{0, 0, 0, 1}, {4}},    {{1, 1, 0, 0}, {5}},    {{0, 1, 1, 0}, {6}},    {{0, 0, 1, 1}, {7}},
      {{1, 1, 1, 0}, {8}},    {{0, 1, 1, 1}, {9}},    {{1, 1, 1, 1}, {10}},   {{1, 0, 1, 1}, {1, 7}},
      {{1, 1, 0, 1}, {5, 4}}, {{1, 0, 0, 1}, {1, 4}}, {{1, 0, 1, 0}, {1, 3}}, {{0, 1, 0, 1}, {2, 4}},
      {{1, 2, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    int s[2] = {0, 0};
    const int n = ClD040Proc::HourShapes(c.q, s);
    EXPECT_EQ(std::vector<int>(s, s + n), c.shapes) << c.q[0] << c.q[1] << c.q[2] << c.q[3];
  }
  StD040PRNINFO p{};
  // The daily chart takes 36 people a page, so 73 need 3 pages and 37 need 2. The personal chart
  // takes a page for each person, and kind 4 has no pages.
  p.TargetCount = 73;
  EXPECT_EQ(ClD040Proc::PageCount(0, &p), 3);
  EXPECT_EQ(ClD040Proc::PageCount(1, &p), 73);
  EXPECT_EQ(ClD040Proc::PageCount(2, &p), 2);
  EXPECT_EQ(ClD040Proc::PageCount(3, &p), 2);
  EXPECT_EQ(ClD040Proc::PageCount(4, &p), 0);
  p.TargetCount = 37;
  EXPECT_EQ(ClD040Proc::PageCount(0, &p), 2);
}

TEST_F(D040Pages, TheDailyChartOfANightShiftAndItsLastPage) {
  // The 34 people added to the fixture's three make 37, one more than a page holds, so page 2 has
  // a single row.
  for (long e = 10; e < 44; ++e) Employee(e, ("社員" + std::to_string(e)).c_str());
  // Everyone 8:00-17:00 on 7 May; employee 1 a night 22:00-4:00 from it.
  std::string day = "INSERT INTO SDUTT (SDUTT_ShainID, SDUTT_DutyYMD, SDUTT_StdID, SDUTT_StdName, SDUTT_StartTime, "
                    "SDUTT_EndTime";
  std::string cells;
  for (int k = 1; k <= 96; ++k) cells += ", SDUTT_DutyCell" + std::to_string(k);
  // Cells are quarter hours from midnight, with the end left out: 32 to 68 is 8:00 to 17:00.
  auto values = [](int from, int to) {
    std::string v;
    for (int k = 0; k < 96; ++k) v += k >= from && k < to ? ", 1" : ", 0";
    return v;
  };
  // Times are stored at 6000 to the hour, so 48000 is 8:00 and 102000 is 17:00.
  Exec(day + cells + ") SELECT SHEDT_ShainID, '2024-05-07 00:00:00', 1, '通常', 48000, 102000" + values(32, 68) +
       " FROM SHEDT WHERE SHEDT_ShainID <> 1");
  // A night is split at midnight: this row has 22:00 to 24:00, and the next day's row below has
  // 0:00 to 4:00 in its first 16 cells.
  Exec(day + cells + ") VALUES (1, '2024-05-07 00:00:00', 3, '夜勤', 132000, 24000" + values(88, 96) + ")");
  Exec(day + cells + ") VALUES (1, '2024-05-08 00:00:00', 1, '通常', -1, -1" + values(0, 16) + ")");
  Load();
  ASSERT_EQ(prn_.TargetCount, 37);
  D040Page p1 = Build(0, 1);
  EXPECT_EQ(d060test::U8(p1.at("Name01")), d060test::U8("山田太郎"));
  EXPECT_EQ(d060test::U8(p1.at("Standard01")), d060test::U8("夜勤"));
  EXPECT_EQ(p1.at("D0101"), "22:00");
  EXPECT_EQ(p1.at("D0102"), " 4:00");
  EXPECT_EQ(p1.at("D0103"), " 6:00");
  EXPECT_EQ(d060test::U8(p1.at("Time01")), d060test::U8("5時"));
  EXPECT_EQ(d060test::U8(p1.at("Time24")), d060test::U8("4時"));
  EXPECT_EQ(d060test::U8(p1.at("Ymd")), d060test::U8("2024年 5月 7日(火)"));
  // From 5:00 the night fills hours 18 to 23 of the row, the day 4 to 12.
  for (const char* f : {"D0011810", "D0011910", "D0012010", "D0012310", "D0020410", "D0021210"})
    EXPECT_TRUE(fills_.count(f)) << f;
  // The name holds row, hour and shape. Row 1, hour 24 would be 4:00 to 5:00, after the night has
  // ended, and row 2, hour 13 would start at 17:00.
  EXPECT_FALSE(fills_.count("D0012410"));
  EXPECT_FALSE(fills_.count("D0021310"));
  EXPECT_EQ(p1.count("TotalTime"), 0u);
  EXPECT_EQ(layers_, (std::map<std::string, int32_t>{{"Frame", 1}, {"Frame2", 0}, {"Data", 1}}));
  D040Page p2 = Build(0, 2);
  EXPECT_EQ(d060test::U8(p2.at("Name01")), d060test::U8("社員43"));
  EXPECT_EQ(p2.count("Name02"), 0u);
  // The total covers the whole target list, not just the one person on this page.
  EXPECT_EQ(p2.at("TotalTime"), "   294:00");  // 6:00 + 36 x 8:00 (9:00 less the standard's hour of break)
  EXPECT_EQ(layers_, (std::map<std::string, int32_t>{{"Frame", 0}, {"Frame2", 1}, {"Data", 1}}));
  ExpectInForm("D040A", p1);
  ExpectInForm("D040A", p2);
  p1 = Build(0, 1);  // the first page's shapes again
  p1["Title"] = "勤務日報";
  const std::string pdf = (root_ / "d040a.pdf").string();
  const std::set<std::string> fills = fills_;
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {{wmtest::FormFile("D040A"), Texts(p1), {{"Frame2", false}}, fills}}));
  EXPECT_NE(wmtest::PdfText(pdf).find(d060test::U8("山田太郎")), std::string::npos);
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, std::string(keep) + "a.pdf", std::filesystem::copy_options::overwrite_existing);
}

// The worked time is net of the standard's breaks: 8:00-17:00 with the
// hour from 12:00 as its break (time code 6) is 8:00 on the daily chart; a
// standard without breaks keeps 9:00 (the personal chart: below).
TEST_F(D040Pages, WorkedTimeIsNetOfTheStandardsBreaks) {
  std::string day = "INSERT INTO SDUTT (SDUTT_ShainID, SDUTT_DutyYMD, SDUTT_StdID, SDUTT_StdName, SDUTT_StartTime, "
                    "SDUTT_EndTime";
  for (int k = 1; k <= 96; ++k) day += ", SDUTT_DutyCell" + std::to_string(k);
  std::string cells;
  for (int k = 0; k < 96; ++k) cells += k >= 32 && k < 68 ? ", 1" : ", 0";
  Exec(day + ") SELECT SHEDT_ShainID, '2024-05-07 00:00:00', 1, '通常', 48000, 102000" + cells + " FROM SHEDT");
  const std::string group = std::to_string(Int("SELECT SHEDT_WorkGroupID FROM SHEDT WHERE SHEDT_ShainID = 1"));
  // Takes out the breaks of standard 1, so the first page shows the plain 9:00.
  Exec("DELETE FROM STDTT WHERE STDTT_GroupID = " + group + " AND STDTT_StdID = 1 AND STDTT_StdTimeCode IN (6, 7, 8)");
  Load();
  EXPECT_EQ(Build(0, 1).at("D0103"), " 9:00") << "no break band";
  Exec("INSERT INTO STDTT (STDTT_GroupID, STDTT_StdID, STDTT_StdTimeCode, STDTT_StartTime, STDTT_EndTime, "
       "STDTT_TimeSetting) VALUES (" + group + ", 1, 6, 72000, 78000, -1)");
  // No new Load comes before this page, so the break has to be read when the page is built. 8:00
  // to 17:00 is 9:00, and taking off 12:00 to 13:00 leaves 8:00, while the start and end shown
  // stay.
  const D040Page daily = Build(0, 1);
  EXPECT_EQ(daily.at("D0101"), " 8:00");
  EXPECT_EQ(daily.at("D0102"), "17:00");
  EXPECT_EQ(daily.at("D0103"), " 8:00");
}

TEST_F(D040Pages, PersonalChartHeadcountAndStandardTable) {
  Load();
  ASSERT_EQ(proc_->PrepareAll(nullptr, 0, 0, 1), 0) << wmtest::Detail();
  // Has to follow PrepareAll, which writes the row. Only the standard changes; the cells still run
  // from 8:00 to 17:00.
  Exec("UPDATE SDUTT SET SDUTT_StdID = 2, SDUTT_StdName = '基準2' WHERE SDUTT_ShainID = 1 AND "
       "SDUTT_DutyYMD = '2024-04-28 00:00:00'");
  std::vector<wmtest::FormSheet> pdfPages;
  D040Page c = Build(1, 1);
  EXPECT_EQ(c.at("ShainCode"), "000001");
  EXPECT_EQ(d060test::U8(c.at("D0101")), d060test::U8(" 4/21(日)"));
  EXPECT_EQ(d060test::U8(c.at("D0102")), d060test::U8("通常"));
  EXPECT_EQ(c.at("D0203"), " 8:00");
  EXPECT_EQ(c.at("D0204"), "17:00");
  EXPECT_EQ(c.at("D0205"), " 8:00");        // 8:00-17:00 less the hour of break
  // 29 days of 8:00, and 9:00 on 28 April, whose standard 2 has no break.
  EXPECT_EQ(c.at("TotalTime"), "241:00");
  EXPECT_EQ(d060test::U8(c.at("SubTitle")), d060test::U8("(2024年)"));
  ExpectInForm("D040B", c);
  c["Title"] = "個人別勤務表";
  // The shapes are copied in with the sheet because the next Build clears them.
  pdfPages.push_back({wmtest::FormFile("D040B"), Texts(c), {}, fills_});
  // Page 4 of three employees: nobody.
  long r = 0;
  Build(1, 4, &r);
  EXPECT_EQ(r, -10450);
  EXPECT_EQ(wmtest::Detail(), d060test::U8("印刷対象社員がいません。"));
  // The headcount: three at 8:00 (column 13 from 5:00), nobody in the
  // break from 12:00 to 13:00 (columns 29 to 32), three again from 13:00;
  // person-hours on page 2 net of the break.
  D040Page h1 = Build(2, 1);
  // Columns are quarter hours from 5:00: 8:00 is three hours on, 3 x 4 + 1 = 13. A quarter with
  // nobody gets no field at all rather than a 0.
  EXPECT_EQ(h1.at("D0113"), "3");
  EXPECT_EQ(h1.count("D0112"), 0u);
  EXPECT_EQ(h1.at("D0128"), "3");
  for (const char* f : {"D0129", "D0130", "D0131", "D0132"}) EXPECT_EQ(h1.count(f), 0u) << f << " is the break";
  EXPECT_EQ(h1.at("D0133"), "3");
  EXPECT_EQ(d060test::U8(h1.at("GroupName")), d060test::U8("全グループ"));
  D040Page h2 = Build(2, 2);
  EXPECT_EQ(h2.at("D0249"), "   24:00");  // three of 8:00-17:00 less the hour of break
  EXPECT_EQ(layers_.at("Frame2"), 1);
  ExpectInForm("D040C", h1);
  ExpectInForm("D040C", h2);
  h1["Title"] = "勤務人数表";
  pdfPages.push_back({wmtest::FormFile("D040C"), h1, {{"Frame2", false}}, {}});
  // The standard table leaves statutory holidays empty when told.
  D040Page s = Build(3, 1);
  EXPECT_EQ(d060test::U8(s.at("D0101")), d060test::U8("通"));
  // Column 1 is 21 April, so column 8 is 28 April, the day given standard 2 above.
  EXPECT_EQ(d060test::U8(s.at("D0108")), d060test::U8("法休"));
  prn_.Omit[1] = 1;
  s = Build(3, 1);
  EXPECT_EQ(s.count("D0108"), 0u);
  EXPECT_EQ(s.at("Date01"), " 4/21");
  EXPECT_EQ(d060test::U8(s.at("Day01")), d060test::U8("日"));
  EXPECT_EQ(s.at("Code03"), "000003");
  ExpectInForm("D040D", s);
  s["Title"] = "就業基準表";
  pdfPages.push_back({wmtest::FormFile("D040D"), s, {}, {}});
  const std::string pdf = (root_ / "d040.pdf").string();
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, pdfPages));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"個人別勤務表", "勤務人数表", "就業基準表", "241:00", "000003"})
    EXPECT_NE(text.find(d060test::U8(t)), std::string::npos) << d060test::U8(t);
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, std::string(keep) + "b.pdf", std::filesystem::copy_options::overwrite_existing);
  // A calendar that lacks a day of the period does not line up.
  Exec("DELETE FROM GCALT WHERE GCALT_CalYMD = '2024-04-25 00:00:00'");
  // This page was built without error before the day was deleted. The code is the same as for a
  // page without an employee, so only the detail text tells the two apart.
  Build(1, 1, &r);
  EXPECT_EQ(r, -10450);
  EXPECT_EQ(wmtest::Detail(), d060test::U8("就業カレンダーに不整合があります。"));
}

}  // namespace
