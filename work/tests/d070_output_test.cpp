// The time cards' text export against reviewed files, and the report
// pages: membership by page, the field values, and every field name in
// its form.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "FormEng.h"
#include "wm_testclip.h"
#include "WorkTextLayouts.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "com/textconv.h"
#include "gdi/afxgdi.h"
#include "d070_fixture.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "wm_formpdf.h"
#include "win/ctl.h"
#include "win/paths.h"

namespace {

using d070test::D070Db;
using d070test::Hm;
using d070test::Ole;

class D070Output : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Total(1, 202404, 20240321, 20240420);
    Day(1, 20240401, Hm(8), Hm(17, 30));
    Day(1, 20240402);
    Day(1, 20240403, Hm(9), Hm(18));
    Exec("UPDATE SKINT SET SKINT_WorkTime = 48000, SKINT_UsualOverworkTime = 3000, SKINT_PaidHolidayTime = 12000, "
         "SKINT_SubstitutionHolidayTime = 50, SKINT_ReasonName = '有休' WHERE SKINT_KinYMD = '2024-04-03 00:00:00'");
    Exec("UPDATE SKINT SET SKINT_WorkTime = 48000 WHERE SKINT_KinYMD = '2024-04-01 00:00:00'");
  }
  void Options(int hourly, int subst) {
    Exec("DELETE FROM COMPT");
    StCOMPINFO c{};
    c.PaidHolidayTimeYN = hourly, c.SubstitutionHolidayTimeYN = subst;
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0);
    ClEnvMgr::Instance()->SetLaborStdLawMode(1);
    ASSERT_EQ(Proc().ReadLaborLawOptions(20240420), 0);
  }
  // The export of employee 1 into a file (or the clipboard); its bytes.
  std::string Export(long timeMode, long kind = 0, const char* target = "d070.txt", long expect = 0) {
    StD070FINDDATA one{0, 0, 1, 1, 0, 0};
    long n = 0;
    EXPECT_EQ(Proc().ReadStaffList(&one, 2, &n), 0);
    const long cols = 18 + Proc().GetPaidHolidayTimeMode() + Proc().GetSubstitutionMode();
    ClTD070OHAccessor head;
    ClTS071OHAccessor titles(cols);
    ClTD070OBAccessor body(cols);
    ClTD070OFAccessor foot;
    const std::string path = CPath(target);
    EXPECT_EQ(Proc().OutputText(&head, &titles, &body, &foot, kind, path.c_str(), one, timeMode), expect)
        << wmtest::Detail();
    if (kind == 0) return d060test::Slurp(Host(path));
    return wmtest::ClipboardText();
  }
  std::string Golden(const char* name) {
    return d060test::Slurp(std::string(WM_TESTDATA) + "/work/d070/" + name);
  }
};

TEST_F(D070Output, LayoutsHaveTheirRowBuffers) {
  struct Case {
    ClTextAccessor* acc;
    long columns;
    long bytes;
  };
  ClTD010OBAccessor ob;
  ClTD010OH2Accessor oh2;
  ClTD010OHAccessor oh;
  ClTD070OHAccessor h;
  ClTS071OHAccessor t(20);
  ClTD070OBAccessor b(20);
  ClTD070OFAccessor f;
  for (const Case& c : {Case{&ob, 6, 137}, Case{&oh2, 6, 91}, Case{&oh, 3, 92}, Case{&h, 4, 114}, Case{&t, 20, 222},
                        Case{&b, 20, 251}, Case{&f, 1, 21}}) {
    ASSERT_EQ(c.acc->GetFormatCount(), c.columns) << c.acc->GetID();
    const StTAFormat& last = c.acc->GetFormat()[c.columns - 1];
    EXPECT_EQ(+last.offset + last.size, c.bytes) << c.acc->GetID();
    EXPECT_EQ(+c.acc->GetFormat()[0].selected, 1);
  }
  // 就業基準名称 of the calendar's titles is 12 wide in a 48-byte cell.
  EXPECT_EQ(+oh2.GetFormat()[2].length, 12);
  EXPECT_EQ(+oh2.GetFormat()[3].offset, 68);
  EXPECT_STREQ(oh.GetFormat()[1].name, "就業ｸﾞﾙｰﾌﾟｺｰﾄﾞ");
  EXPECT_EQ(ClTS071OHAccessor(18).GetFormatCount(), 18);
  // The day rows name the option columns that are on, packed from 18.
  struct Options {
    bool hourly, subst;
    long columns;
    const char *at18, *at19;
  } options[] = {{false, false, 18, nullptr, nullptr},
                 {true, false, 19, "時間単位年休", nullptr},
                 {false, true, 19, "代替休暇取得", nullptr},
                 {true, true, 20, "時間単位年休", "代替休暇取得"}};
  for (const Options& o : options) {
    ClTD070OBAccessor days(o.hourly, o.subst);
    ASSERT_EQ(days.GetFormatCount(), o.columns) << o.hourly << o.subst;
    if (o.at18) EXPECT_EQ(d060test::U8(days.GetFormat()[18].name), d060test::U8(o.at18));
    if (o.at19) EXPECT_EQ(d060test::U8(days.GetFormat()[19].name), d060test::U8(o.at19));
    EXPECT_STREQ(ClTD070OBAccessor(20).GetFormat()[18].name, "") << "the table itself stays unnamed";
  }
}

TEST_F(D070Output, ExportMatchesTheReviewedFiles) {
  // The weekday goes by the row's date, not by the calendar row of its
  // position: a calendar lacking April 1 changes nothing.
  Exec("DELETE FROM GCALT WHERE GCALT_CalYMD = '2024-04-01 00:00:00'");
  EXPECT_EQ(Export(1), Golden("export_plain.txt"));
  Options(0, 1);
  EXPECT_EQ(Export(1), Golden("export_substitute.txt"));
  Options(1, 1);
  EXPECT_EQ(Export(0), Golden("export_both_dots.txt"));
  EXPECT_EQ(Export(0, 1), Golden("export_both_dots.txt"));  // the clipboard holds the same text
  // A folder that is not there: the export fails and writes nothing.
  EXPECT_EQ(Export(1, 0, "nofolder\\d070.txt", -10500), "");
  EXPECT_FALSE(std::filesystem::exists(Host(CPath("nofolder"))));
}

// ---- report pages

using Page = std::map<std::string, std::string>;  // name -> value (CP932)

using wmtest::FormFile;

class D070Pages : public D070Output {
 protected:
  void SetUp() override {
    D070Output::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (long e = 4; e <= 50; ++e) Employee(e, ("社員" + std::to_string(e)).c_str());
    Total(2, 202404, 20240321, 20240420);
    Exec("UPDATE SKNTT SET SKNTT_WorkdayCount = 2050, SKNTT_WorkTime = 960000, SKNTT_LateCount = 100, "
         "SKNTT_PaidHolidayTime = 48000, SKNTT_SubstitutionHolidayTime = 150 WHERE SKNTT_ShainID = 1");
    select_.assign(50, 1);
    prn_.RangeMode = 1, prn_.ListCount = 50, prn_.SelectCount = 50, prn_.Select = select_.data();
    prn_.ReportYMD = 20240403;
    std::snprintf(prn_.Seal[0], sizeof prn_.Seal[0], "社長");
    std::snprintf(prn_.Seal[3], sizeof prn_.Seal[3], "担当");
  }
  Page Build(long kind, long page, long* result = nullptr) {
    std::vector<StOBJINFO> fields(static_cast<size_t>(ClD070Proc::kFieldCount[kind]));
    long r = kind == 0   ? Proc().SetDailyReportData(fields.data(), page, &prn_)
             : kind == 1 ? Proc().SetMonthlyListData(fields.data(), page, &prn_)
                         : Proc().SetAttendanceBookData(fields.data(), page, &prn_);
    if (result) *result = r;
    else EXPECT_EQ(r, 0) << wmtest::Detail();
    Page out;
    for (const StOBJINFO& o : fields) {
      if (o.strName.IsEmpty()) break;
      EXPECT_EQ(out.count(o.strName.GetString()), 0u) << o.strName.GetString();
      out[o.strName.GetString()] = o.strValue.GetString();
    }
    return out;
  }
  std::vector<unsigned char> select_;
  StD070PRNDATA prn_{};
};

TEST_F(D070Pages, EmployeesOfAPageFollowTheSelection) {
  ASSERT_EQ(Proc().GetStaffCount(), 50);
  Page p2 = Build(0, 2);
  EXPECT_EQ(p2.at("D0101"), "000049");
  EXPECT_EQ(p2.at("D0201"), "000050");
  EXPECT_EQ(p2.count("D0301"), 0u);
  Page p1 = Build(0, 1);
  EXPECT_EQ(p1.at("D4801"), "000048");
  // Employee 1 has a day row on the report date, employee 2 none.
  EXPECT_EQ(p1.at("D0105"), "9:00");
  EXPECT_EQ(p1.at("D0104"), "有休");
  EXPECT_EQ(p1.at("D0110"), "0:30");
  EXPECT_EQ(p1.count("D0107"), 0u);  // -1: not printed
  EXPECT_EQ(p1.count("D0203"), 0u);
  EXPECT_EQ(p1.at("D0202"), "佐藤花子");
  EXPECT_EQ(p1.at("SubTitle"), "(2024年 4月 3日)");
  EXPECT_EQ(p1.at("CompanyName"), "test");
  EXPECT_EQ(p1.at("Date"), "1");
  // Unticked employees are skipped: page 2 is then employees 50 only.
  select_[0] = 0;
  Page t2 = Build(0, 2);
  EXPECT_EQ(t2.at("D0101"), "000050");
  EXPECT_EQ(t2.count("D0201"), 0u);
  Page m1 = Build(1, 1);
  EXPECT_EQ(m1.at("D0101"), "000002");
  select_[0] = 1;
  m1 = Build(1, 1);
  EXPECT_EQ(m1.at("D0103"), "20.50");
  EXPECT_EQ(m1.at("D0110"), "160:00");
  EXPECT_EQ(m1.at("D0111"), "1.00");
  EXPECT_EQ(m1.at("SubTitle"), "(2024年 4月)");
  EXPECT_EQ(m1.count("D0125"), 0u);
  EXPECT_EQ(Build(1, 3).at("D0101"), "000047");
  // The attendance book: page a is the a-th employee; past the list none.
  Page b1 = Build(2, 1);
  EXPECT_EQ(b1.at("H0102"), "000001");
  EXPECT_EQ(b1.at("H0201"), "社長");
  EXPECT_EQ(b1.at("H0204"), "担当");
  EXPECT_EQ(b1.at("D0101"), " 4/ 1(月)");
  EXPECT_EQ(b1.at("D0302"), "9:00");
  EXPECT_EQ(b1.at("D0313"), "有休");
  EXPECT_EQ(b1.count("D0202"), 0u);
  EXPECT_EQ(b1.at("D0016"), "時間数");
  EXPECT_EQ(b1.at("F0101"), "20.50");
  EXPECT_EQ(b1.at("F0107"), "160:00");
  long r = 0;
  Build(2, 51, &r);
  EXPECT_EQ(r, -10450);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "印刷対象社員がいません。");
  ClPrnMgr::Instance()->SetErrCode(0);
  Proc().SetPrintData(51, 2, &prn_);
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  ClPrnMgr::Instance()->SetErrCode(0);
}

TEST_F(D070Pages, OptionalColumnsAndEveryNameInItsForm) {
  std::vector<std::pair<const char*, Page>> pages;
  for (int opt = 0; opt < 3; ++opt) {
    Options(opt == 2, opt >= 1);
    for (long kind = 0; kind < 3; ++kind) {
      static const char* const kForm[] = {"D070A", "D070B", "D070C"};
      for (long page : {1L, 2L}) pages.push_back({kForm[kind], Build(kind, page)});
    }
  }
  // Substitute leave only: its head in the first optional column.
  const Page& daySub = pages[6].second;
  EXPECT_EQ(daySub.at("D0015"), "代替取得");
  EXPECT_EQ(daySub.at("D0115"), "0.50");
  EXPECT_EQ(pages[8].second.at("D0025"), "代替取得");
  EXPECT_EQ(pages[8].second.at("D0125"), "1.50");
  EXPECT_EQ(pages[10].second.at("D0016"), "時間数・日数");
  EXPECT_EQ(pages[10].second.at("F0024"), "代替取得");
  // Both: hourly leave first.
  const Page& dayBoth = pages[12].second;
  EXPECT_EQ(dayBoth.at("D0015"), "時間年休");
  EXPECT_EQ(dayBoth.at("D0016"), "代替取得");
  EXPECT_EQ(dayBoth.at("D0115"), "2:00");
  EXPECT_EQ(dayBoth.at("D0116"), "0.50");
  const Page& bookBoth = pages[16].second;
  EXPECT_EQ(bookBoth.at("D0014"), "時休");
  EXPECT_EQ(bookBoth.at("D0015"), "代替");
  EXPECT_EQ(bookBoth.at("F0124"), "8:00");
  EXPECT_EQ(bookBoth.at("F0125"), "1.50");
  for (const auto& [form, page] : pages) {
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(FormFile(form), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    for (const auto& kv : page) EXPECT_TRUE(have.count(kv.first)) << form << " lacks " << kv.first;
  }

  // The three pages with both options through the form engine into a PDF.
  const std::string pdf = (root_ / "d070.pdf").string();
  std::vector<std::pair<std::string, wmtest::FormPage>> pdfPages;
  for (size_t i : {12u, 14u, 16u}) {
    Page pg = pages[i].second;
    pg["Title"] = i == 12 ? "就業日報" : i == 14 ? "月次集計表" : "出勤簿";
    pdfPages.emplace_back(FormFile(pages[i].first), pg);
  }
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, pdfPages));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* s : {"就業日報", "月次集計表", "出勤簿", "山田太郎", "000048", "代替取得", "160:00", "社長"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(s)), std::string::npos) << wpcom::Cp932ToUtf8(s) << "\n" << text;
  if (const char* keep = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
