// The spouse and dependant category steps on both engines, on a company
// made from the model: the code master and its five details once, the
// history item and one entry per display order, the columns reset, and
// the year-end rows before 2018 left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "wm_testopencompany.h"

namespace {

// Runs single conversion steps of proc_ against a company opened anew for each test, then checks
// what they stored. A test first shapes the tables with Exec or company_.Row, calls the steps,
// which return 0 on success, and reads the result back through Count or through ClTblAcr's
// searches. The company must be open before any of this, so SetUp opens it and proc_ is used
// without Init.
class ConvSpouseSteps : public ::testing::Test {
 protected:
  void SetUp() override { company_.Open("cnvsp", true); }
  void TearDown() override { company_.Close(); }
  // A failed ASSERT here ends only Exec, not the calling test, which goes on with its next
  // statement.
  void Exec(const std::string& sql) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(1, sql.c_str(), 0), 0) << sql << ": " << wmtest::Detail();
  }
  // Reads the first column of the first row as a 4-byte integer, so a query for one integer column
  // works as well as a COUNT. Failures use EXPECT because ASSERT cannot return from a function
  // with a value; n then stays -1 unless a record is read, which matches no expected count.
  int32_t Count(const std::string& sql) {
    ClDataAcr acr;
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), one, 1, 8, &rows), 0) << sql << ": " << wmtest::Detail();
    int32_t n = -1;
    acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
    return n;
  }
  wmtest::OpenCompany company_;
  ClDataConvertProc proc_;
};

TEST_F(ConvSpouseSteps, CodeMasterAndDetailsOnce) {
  // Removing item 36 first makes the first pass create the rows itself.
  Exec("DELETE FROM SJIMT WHERE SJIMT_ItemID = 36");
  Exec("DELETE FROM IMDTT WHERE IMDTT_ItemID = 36");
  // The second pass meets the first one's rows: a step that inserted blindly would give 2 and 10
  // instead of 1 and 5.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(proc_.ConvSjimV140000(), 0) << wmtest::Detail();
    ASSERT_EQ(proc_.ConvImdtV140000(), 0) << wmtest::Detail();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SJIMT WHERE SJIMT_ItemID = 36"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM IMDTT WHERE IMDTT_ItemID = 36"), 5);
  }
  // The same struct carries the key in and the found record out; a result of 1 means found.
  StSJIMINFO code{};
  code.ItemID = 36;
  ASSERT_EQ(ClTblAcr::Instance()->SearchSjimInfo(&code), 1);
  EXPECT_STREQ(code.ItemName, "配偶者控除区分");
  // Indexed by SubID; detail 0 has an empty name.
  const char* names[] = {"", "源泉控除対象／控除対象／同一生計", "源泉控除対象", "控除対象／同一生計", "同一生計"};
  for (int32_t sub = 0; sub < 5; ++sub) {
    StIMDTINFO d{};
    d.ItemID = 36;
    d.SubID = sub;
    ASSERT_EQ(ClTblAcr::Instance()->SearchImdtInfo(&d), 1) << sub;
    EXPECT_STREQ(d.DetailName, names[sub]);
    EXPECT_EQ(+d.DetailValue1, sub);
  }
}

// Employee 1 has dependants' entries 1 to 3, employee 2 none: three entries
// of item 58 for the first, none for the second, and no more the second time.
TEST_F(ConvSpouseSteps, HistoryItemAndOneEntryPerOrder) {
  Exec("DELETE FROM HTDTT WHERE HTDTT_HistoryID = 1030 AND HTDTT_SubID = 58");
  for (int id : {1, 2}) company_.Row("SHEDT", {{"ShainID", std::to_string(900000 + id)}});
  // DiscreteNo is HistoryID * 1000 + SubID: 1030 and 55 give 1030055, and item 58 below gives
  // 1030058.
  for (int order = 1; order <= 3; ++order)
    company_.Row("SSIMT", {{"ShainID", "900001"}, {"HistoryID", "1030"}, {"SubID", "55"}, {"DiscreteNo", "1030055"},
                           {"DispOrder", std::to_string(order)}});
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(proc_.ConvHtdtV140000(), 0) << wmtest::Detail();
    ASSERT_EQ(proc_.ConvSsimV140000(), 0) << wmtest::Detail();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SSIMT WHERE SSIMT_ShainID = 900001 AND SSIMT_SubID = 58"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SSIMT WHERE SSIMT_ShainID = 900002"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM HTDTT WHERE HTDTT_HistoryID = 1030 AND HTDTT_SubID = 58"), 1);
  }
  StHTDTINFO item{};
  item.HistoryID = 1030;
  item.SubID = 58;
  item.DiscreteNo = 1030058;
  ASSERT_EQ(ClTblAcr::Instance()->SearchHtdtInfo(&item), 1);
  EXPECT_STREQ(item.Name, "配偶者控除区分");
  EXPECT_EQ(+item.ChoiceItemID, 36);
  EXPECT_EQ(+item.FieldValue3, 40);
  StSSIMINFO e{};
  e.ShainID = 900001;
  e.HistoryID = 1030;
  e.SubID = 58;
  e.DiscreteNo = 1030058;
  e.DispOrder = 2;
  ASSERT_EQ(ClTblAcr::Instance()->SearchSsimInfo(&e), 1);
  EXPECT_EQ(+e.ValueKind, 2);
  // These two repeat the item's FieldValue3 (40) and ChoiceItemID (36) checked above.
  EXPECT_EQ(+e.ItemAttr2, 40);
  EXPECT_EQ(+e.ItemAttr3, 36);
}

// The resets run on the company's tables; the year-end generation columns
// only from 2018.
TEST_F(ConvSpouseSteps, ResetsAndTheYearEndRowsOf2017) {
  // The two rows differ only in their year, so any difference after the reset comes from the year.
  for (const char* y : {"2017", "2018"})
    company_.Row("NDATT", {{"NenchoYY", y}, {"ShainID", "1"}, {"Gen1_KojoHaigu_Ippan", "380000"},
                           {"HaiguushaKojoType", "2"}});
  company_.Row("KFUYT", {{"ShainID", "1"}, {"Oiban", "1"}, {"Syubetsu", "38"}, {"Syokugyo", "'会社員'"}});
  company_.Row("SHEDT", {{"ShainID", "900003"}, {"HaiguushaKojoType", "3"}});
  company_.Row("SKDAT", {{"ShainID", "1"}, {"Updown", "2"}});
  company_.Row("GHDAT", {{"ShainID", "1"}, {"Updown", "2"}});
  ASSERT_EQ(proc_.ResetNdatGenV140300(), 0) << wmtest::Detail();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM NDATT WHERE NDATT_Gen1_KojoHaigu_Ippan = 380000"), 1);
  // This returns the year itself, not a count; the check above ensures that only one row can
  // answer.
  EXPECT_EQ(Count("SELECT NDATT_NenchoYY FROM NDATT WHERE NDATT_Gen1_KojoHaigu_Ippan = 380000"), 2017);
  for (auto step : {&ClDataConvertProc::ResetNhuyHaiguV140000, &ClDataConvertProc::ResetShedHaiguV140000,
                    &ClDataConvertProc::ResetNdatHaiguV140000, &ClDataConvertProc::ResetKfuyV140100,
                    &ClDataConvertProc::ResetSkdaV140200, &ClDataConvertProc::ResetGhdaV140200})
    ASSERT_EQ((proc_.*step)(), 0) << wmtest::Detail();
  // Unlike the generation columns, this one is cleared whatever the year: both rows began with 2.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM NDATT WHERE NDATT_HaiguushaKojoType <> 0"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SHEDT WHERE SHEDT_HaiguushaKojoType <> 0"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SHEDT WHERE SHEDT_ShainID = 900003 AND SHEDT_HaiguushaRangeMode = 1"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KFUYT WHERE KFUYT_Syubetsu = 38 OR KFUYT_Syokugyo <> ''"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SKDAT WHERE SKDAT_Updown <> 0"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM GHDAT WHERE GHDAT_Updown <> 0"), 0);
}

}  // namespace
