// The importers of the merged company's row, its employees and their
// pictures on both engines: a new company made as the program makes one,
// the older payroll and personnel databases beside it, read only.
// Expected rows are the fixture's rows worked through the rules by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGlobalArray.h"
#include "ClShainImage.h"
#include "MergeFixture.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"

namespace {

using convtest::MergeTestBytes;

class ConvMergeCompanyRows : public convtest::MergeDbTest {
 protected:
  ConvMergeCompanyRows() : MergeDbTest("cnvr") {}
  void TearDown() override {
    for (StMergeShain* e : list_) delete e;
    MergeDbTest::TearDown();
  }
  std::vector<std::pair<int32_t, int32_t>> List() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const StMergeShain* e : list_) out.emplace_back(e->ShainID, e->Origin);
    return out;
  }

  // The payroll company 1 with its four extension tables: COM2P's only row
  // of another company, COM3P's rows of company 1 and of another.
  void PayrollCompany() {
    IZAMDatabase* db = Source(kPayrollDB);
    StConvCOMPP c{};
    c.Key = 1;
    c.CreateYMD = 36000;
    std::strcpy(c.CompanyName, "旧給与株式会社");
    c.ShahoChoshuHoho = 2;
    Write(db, "COMPP", {MergeTestBytes(c)});
    Write(db, "COM2P", {MergeTestBytes(StConvCompExt{7, 0, 0, {1, 0}})});
    Write(db, "COM3P", {MergeTestBytes(StConvCompExt{1, 0, 0, {1, 4}}), MergeTestBytes(StConvCompExt{7, 0, 0, {9, 9}})});
    Write(db, "COM4P", {MergeTestBytes(StConvCOM4P{1, 0, 0, {1, 1, 1, 1, 1}})});
  }
  void PersonnelCompany() {
    Write(Source(kPersonnelDB), "COMP1", {Row("COMP1").Int("CompanyID", 1).Text("CompanyName", "人事株式会社")});
  }

  // Payroll employees 1 and 2 (the extension row of 2 and of an employee
  // the payroll product no longer has), personnel employees 2 and 3.
  void Employees() {
    IZAMDatabase* payroll = Source(kPayrollDB);
    Write(payroll, "SHEDP",
          {Row("SHEDP").Int("ShainID", 1).Text("Z6", "給与一郎").Int("Z9", 2),
           Row("SHEDP").Int("ShainID", 2).Text("Z6", "給与二郎").Int("Z9", 2)});
    Write(payroll, "SHE2P",
          {Row("SHE2P").Int("ShainId", 2).Int("Z4", 1).Int("Z6", 2),
           Row("SHE2P").Int("ShainId", 9).Int("Z4", 1).Int("Z6", 1)});
    Write(Source(kPersonnelDB), "SHED1",
          {Row("SHED1").Int("ShainID", 2).Int("Q7", 4).Text("Q9", "人事二郎"),
           Row("SHED1").Int("ShainID", 3).Int("Q7", 5).Text("Q9", "人事三郎")});
  }

  std::vector<StMergeShain*> list_;
};

// The extension tables are read from the payroll version that has them;
// each scan stops at the company's row; a table without one gives none.
TEST_F(ConvMergeCompanyRows, CompanyRowByPayrollVersion) {
  PayrollCompany();
  PersonnelCompany();
  Sources(true, true);
  const struct {
    long version;
    int32_t zangyo, limitType, limitCount, kenpoHasuu, koyouHasuu;
  } cases[] = {
      {10100, 0, 0, 0, 2, 3},  // no extension: the defaults 2, 2, 2, 2, 3
      {10101, 0, 0, 0, 2, 3},  // COM2P: its only row is company 7's, none of this one's
      {10202, 0, 1, 4, 2, 3},  // COM3P: company 1's row, not the later one of 7
      {20000, 0, 1, 4, 1, 1},  // COM4P: the company's own rounding
      {30000, 0, 1, 4, 1, 1},  // COM5P opened, empty
  };
  for (const auto& c : cases) {
    long method = -1;
    char name[260] = "x";
    ASSERT_EQ(proc_.MergeComp(1, 1, 1, 2004, 0, 0, 202604, &method, 25, 25, c.version, name), 0)
        << c.version << " " << Detail();
    NothingLeftOpen();
    const auto comp = Rows<StCOMPINFO>("COMPT");
    ASSERT_EQ(comp.size(), 1u) << c.version;  // cleared every time
    EXPECT_STREQ(comp[0].CompanyName, "旧給与株式会社");  // the payroll text wins
    EXPECT_STREQ(name, "旧給与株式会社");
    EXPECT_EQ(method, 2);
    EXPECT_EQ(+comp[0].ShahoChoshuHoho, 2);
    EXPECT_EQ(+comp[0].ZangyozeroShitei, c.zangyo) << c.version;
    EXPECT_EQ(+comp[0].UpperLimitType, c.limitType) << c.version;
    EXPECT_EQ(+comp[0].UpperLimitCount, c.limitCount) << c.version;
    EXPECT_EQ(+comp[0].KenpoHasuu, c.kenpoHasuu) << c.version;
    EXPECT_EQ(+comp[0].KoyouHasuu, c.koyouHasuu) << c.version;
  }
}

// Without a payroll source the row is the personnel one; a transform that
// fails leaves COMPT empty and names the company table.
TEST_F(ConvMergeCompanyRows, PersonnelCompanyRowAndFailedTransform) {
  PersonnelCompany();
  Sources(false, true);
  long method = -1;
  char name[260] = {};
  ASSERT_EQ(proc_.MergeComp(0, 1, 3, 2004, 0, 0, 202604, &method, 25, 25, 0, name), 0) << Detail();
  auto comp = Rows<StCOMPINFO>("COMPT");
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_EQ(+comp[0].CompanyID, 3);
  EXPECT_STREQ(name, "人事株式会社");
  // No rate table of February 2024's closing day 99 (29 Feb): the row fails.
  EXPECT_EQ(proc_.MergeComp(0, 1, 3, 2004, 0, 0, 202402, &method, 99, 25, 0, name), -10070);
  EXPECT_EQ(Detail(), "会社マスターのデータ加工");
  NothingLeftOpen();
  EXPECT_TRUE(Rows<StCOMPINFO>("COMPT").empty());
}

// Payroll employees first, each with its own extension and personnel rows
// only; then the personnel-only ones. The list says where each came from.
TEST_F(ConvMergeCompanyRows, EmployeesMatchedAcrossTheProducts) {
  Employees();
  Sources(true, true);
  ASSERT_EQ(proc_.MergeShed(1, 1, 20000, &list_, 1, 1, nullptr), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(List(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 2}, {3, 1}}));
  const auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 3u);
  EXPECT_STREQ(shed[0].Name, "給与一郎");
  EXPECT_STREQ(shed[1].Name, "給与二郎");  // the payroll name of a merged employee
  EXPECT_STREQ(shed[2].Name, "人事三郎");
  // Employee 1's scans ended on other employees' rows: none of theirs.
  EXPECT_EQ(+shed[0].WorkGroupID, 1);
  EXPECT_EQ(+shed[0].NightDutyShikyuTani, 3);
  EXPECT_EQ(+shed[0].IncomeTaxTenyuryoku, 0);
  EXPECT_EQ(+shed[1].WorkGroupID, 4);
  EXPECT_EQ(+shed[1].NightDutyShikyuTani, 2);
  EXPECT_EQ(+shed[1].IncomeTaxTenyuryoku, 1);
  EXPECT_EQ(+shed[2].WorkGroupID, 5);
}

// A payroll source before the extension: SHE2P is not read; payroll only:
// every employee of origin 0; personnel only: every one of origin 1.
TEST_F(ConvMergeCompanyRows, EmployeesOfOneProduct) {
  Employees();
  Sources(true, true);
  ASSERT_EQ(proc_.MergeShed(1, 0, 10100, &list_, 1, 1, nullptr), 0) << Detail();
  EXPECT_EQ(List(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}}));
  auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 2u);
  EXPECT_EQ(+shed[1].NightDutyShikyuTani, 3);
  EXPECT_EQ(+shed[1].WorkGroupID, 1);

  {
    ClDataAcr acr;
    ASSERT_EQ(acr.CallSQLWrite(1, "DELETE FROM SHEDT", 0), 0);
  }
  for (StMergeShain* e : list_) delete e;
  list_.clear();
  ASSERT_EQ(proc_.MergeShed(0, 1, 0, &list_, 1, 1, nullptr), 0) << Detail();
  EXPECT_EQ(List(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {3, 1}}));
  shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 2u);
  EXPECT_STREQ(shed[0].Name, "人事二郎");
  EXPECT_EQ(+shed[0].WorkGroupID, 4);
  // Again: employee 2 is there now, and the personnel pass names its table.
  EXPECT_LT(proc_.MergeShed(0, 1, 0, &list_, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "社員-HEADのデータ書き込み");
  NothingLeftOpen();
}

// A payroll row that cannot be written names the employee table; the rows
// before it stay, nothing is left open.
TEST_F(ConvMergeCompanyRows, FailedEmployeeWriteNamesTheTable) {
  Write(Source(kPayrollDB), "SHEDP",
        {Row("SHEDP").Int("ShainID", 1).Text("Z6", "一"), Row("SHEDP").Int("ShainID", 1).Text("Z6", "二")});
  Sources(true, false);
  EXPECT_LT(proc_.MergeShed(1, 0, 20000, &list_, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "社員情報のデータ書き込み");
  NothingLeftOpen();
  const auto shed = Rows<StSHEDINFO>("SHEDT");
  ASSERT_EQ(shed.size(), 1u);
  EXPECT_STREQ(shed[0].Name, "一");
}

// The personnel pictures with their images, then an empty picture row for
// each payroll-only employee (none for the others).
TEST_F(ConvMergeCompanyRows, PicturesAndPlaceholders) {
  IZAMDatabase* db = Source(kPersonnelDB);
  Write(db, "SPIC1",
        {Row("SPIC1").Int("ShainID", 2).Int("HistoryID", 1005).Int("SubID", 140).Int("DiscreteNo", 1005140)
             .Int("Order", 1).Text("ImageName", "顔写真"),
         Row("SPIC1").Int("ShainID", 3).Int("HistoryID", 1005).Int("SubID", 140).Int("DiscreteNo", 1005140)
             .Int("Order", 1)});
  std::string picture(5000, '\0');
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 11 + 5) & 0xFF);
  {
    ClShainImage img;
    long size = -1;
    ASSERT_EQ(img.Open(db, 2, 1005, 140, 1, &size), 0) << Detail();
    ClGlobalArray block(1, long(picture.size()));
    std::memcpy(block.Lock(), picture.data(), picture.size());
    block.UnlockAll();
    ASSERT_EQ(img.Write(&block, long(picture.size())), 0);
    ASSERT_EQ(img.Close(), 0);
  }
  Sources(false, true);
  for (auto [id, origin] : {std::pair{1, 0}, {2, 2}, {3, 1}, {4, 0}}) list_.push_back(new StMergeShain{id, origin});
  ASSERT_EQ(proc_.MergeSpic(1, &list_, 1, 1, nullptr), 0) << Detail();
  NothingLeftOpen();
  const auto spic = Rows<StSPICINFO>("SPICT", " ORDER BY SPICT_ShainID");
  ASSERT_EQ(spic.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(+spic[i].ShainID, int32_t(i + 1));
    EXPECT_EQ(+spic[i].HistoryID, 1005);
    EXPECT_EQ(+spic[i].SubID, 140);
    EXPECT_EQ(+spic[i].DiscreteNo, 1005140);
    EXPECT_EQ(+spic[i].Order, 1);
  }
  EXPECT_STREQ(spic[1].ImageName, "顔写真");
  EXPECT_STREQ(spic[0].ImageName, "");
  EXPECT_EQ(+spic[0].CreateYMD, 0.0);  // a placeholder: everything else zero
  for (int32_t id : {1, 2, 3, 4}) {
    ClShainImage img;
    long size = -1;
    ASSERT_EQ(img.Open(company_.Srv(), id, 1005, 140, 1, &size), 0) << Detail();
    EXPECT_EQ(size, id == 2 ? long(picture.size()) : 0) << id;
    if (size > 0) {
      ClGlobalArray block(1, size);
      ASSERT_EQ(img.Read(&block, 0, size), 0);
      EXPECT_TRUE(std::memcmp(block.Lock(), picture.data(), picture.size()) == 0);
      block.UnlockAll();
    }
    img.Close();
  }
}

// Without a personnel source only the placeholders; a placeholder that
// cannot be written names the picture table.
TEST_F(ConvMergeCompanyRows, PlaceholdersAloneAndAFailedOne) {
  Sources(false, false);
  for (auto [id, origin] : {std::pair{1, 0}, {1, 0}}) list_.push_back(new StMergeShain{id, origin});
  EXPECT_LT(proc_.MergeSpic(0, &list_, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "社員-画像テーブルのデータ書き込み");
  NothingLeftOpen();
  EXPECT_EQ(Rows<StSPICINFO>("SPICT").size(), 1u);
}

}  // namespace

// The grade tables in force on the first of the processing month, or of
// the month before when premiums are collected a month later (published
// tables: health from April 2016, grade 1 58,000 yen, grade 50 1,390,000;
// pension 31 grades to 620,000 yen from October 2016, 32 to 650,000 from
// September 2020, grade 1 88,000 in both).
TEST_F(ConvMergeCompanyRows, GradeAndStandardAmountOfTheTableInForce) {
  const struct {
    long kind, payYm, method;
    int32_t grade, wantGrade;
    int64_t wantYen;
  } cases[] = {
      {1, 202604, 1, 1, 1, 58000},      {1, 202604, 0, 50, 50, 1390000},
      {1, 202604, 1, 0, 0, 0},          // no grade 0: no amount
      {2, 202604, 1, 1, 1, 58000},      // nursing care: the health grades
      {3, 202009, 0, 40, 31, 620000},   // 1 August 2020: the older table's last grade
      {3, 202009, 1, 40, 32, 650000},   // 1 September 2020
      {3, 202101, 0, 40, 32, 650000},   // January: 1 December of the year before
      {3, 202604, 1, 1, 1, 88000},      {4, 202604, 1, 32, 32, 650000},
      {5, 202604, 1, 7, 7, 0},          // no such kind: the grade stands
  };
  for (const auto& c : cases) {
    int32_t grade = c.grade;
    int64_t amount = -1;
    ASSERT_EQ(proc_.GetClassHHG(&grade, &amount, c.kind, c.payYm, c.method), 0)
        << c.kind << " " << c.payYm << " " << Detail();
    EXPECT_EQ(grade, c.wantGrade) << c.kind << " " << c.payYm << " " << c.method;
    EXPECT_EQ(amount, c.wantYen * 10000) << c.kind << " " << c.payYm << " " << c.method;
  }
  int32_t grade = 1;
  EXPECT_EQ(proc_.GetClassHHG(&grade, nullptr, 1, 202604, 1), -10007);
}

// Half-width and full-width spaces go; a double-byte character whose
// trail byte is 0x40 or 0x20-like stays whole.
TEST(ConvMergeRemoveSpaces, HalfAndFullWidthSpaces) {
  const struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\x81\x40\x81\x40", ""},                      // two full-width spaces
      {" 東京都\x81\x40千代田区 ", "東京都千代田区"},
      {"\x83\x40 \x83\x40", "\x83\x40\x83\x40"},     // katakana small a: trail 0x40
      {"\x82\x81\x40", "\x82\x81\x40"},              // a lead 0x82 then 0x81: not a space pair
      {"A B", "AB"},
  };
  for (const auto& c : cases) {
    char text[64];
    std::strcpy(text, c.in);
    EXPECT_EQ(ClDataConvertProc::RemoveSpaces(text), 0);
    EXPECT_STREQ(text, c.want) << c.in;
  }
  EXPECT_EQ(ClDataConvertProc::RemoveSpaces(nullptr), 0);
}
