// The company layout steps of the upgrade bands on a company of this
// layout, both engines: every band's statements run, and the cases where
// data moves or rows are added.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>
#include <string>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "upgrade/UpgradeGates.h"
#include "upgrade/UpgradeSteps.h"
#include "wm_testopencompany.h"

namespace {

class ConvLayoutSteps : public ::testing::Test {
 protected:
  void SetUp() override { company_.Open("cnvls", true); }
  void TearDown() override { company_.Close(); }
  long Long(const std::string& sql) {
    ClDataAcr acr;
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), one, 1, 8, &rows), 0) << sql << ": " << wmtest::Detail();
    int32_t n = -1;
    if (rows > 0) acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
    return n;
  }
  wmtest::OpenCompany company_;
  ClDataConvertProc proc_;
};

// Each step the program has runs on this layout, twice, on both engines.
TEST_F(ConvLayoutSteps, EveryBuiltStepRunsOnThisLayout) {
  int built = 0;
  for (const convupg::GateRow& r : convupg::kGateRows) {
    if (!convupg::HasGatedStep(r.step)) continue;
    ++built;
    int flag = 0;
    for (int pass = 0; pass < 2; ++pass)
      EXPECT_EQ(convupg::RunGatedStep(proc_, r, 150000, &flag), 0) << r.step << ": " << wmtest::Detail();
  }
  EXPECT_GE(built, 10);
}

// A loan started on 1 May 2019: the 2019 row without a balance keeps its
// own slot (2019 is not before 2019), the 2020 row takes it, a 2019 row
// with a balance takes it too; slot 3 unset leaves every row's slot 3.
TEST_F(ConvLayoutSteps, HousingLoanStartMovesIntoTheYearEndRows) {
  company_.Row("SHEDT", {{"ShainID", "1"}, {"NenchoType", "20190501"}, {"HouseType", "2"}});
  company_.Row("SHEDT", {{"ShainID", "2"}, {"NenchoType", "20190501"}, {"HouseType", "3"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2019"}, {"StartHouseDay", "20000101"}, {"HouseType", "9"},
                         {"StartHouseDay3", "20100101"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2020"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2019"}, {"HouseLoanZandaka", "10000000"}});
  ASSERT_EQ(proc_.ConvLayoutV200000(0), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select NDATT_StartHouseDay from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2019"), 20000101);
  EXPECT_EQ(Long("select NDATT_HouseType from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2019"), 9);
  EXPECT_EQ(Long("select NDATT_StartHouseDay from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2020"), 20190501);
  EXPECT_EQ(Long("select NDATT_HouseType from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2020"), 2);
  EXPECT_EQ(Long("select NDATT_StartHouseDay from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2019"), 20190501);
  EXPECT_EQ(Long("select NDATT_HouseType from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2019"), 3);
  EXPECT_EQ(Long("select NDATT_StartHouseDay3 from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2019"), 20100101);
  EXPECT_EQ(Long("select SHEDT_NenchoType from SHEDT where SHEDT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select SHEDT_HouseType from SHEDT where SHEDT_ShainID = 2"), 0);
}

// List 11 gains its two specified-relative entries once, before the two
// elderly entries, which keep their ids.
TEST_F(ConvLayoutSteps, DependantListGainsTheSpecifiedRelativesOnce) {
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID in (6, 7)", 0), 0);
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvImdtV200000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID in (6, 7)"), 2);
  EXPECT_EQ(Long("select IMDTT_DispOrder from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID = 6"), 3);
  EXPECT_EQ(Long("select IMDTT_DispOrder from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID = 7"), 4);
  const long elderly = Long("select count(*) from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID in (4, 5)");
  if (elderly > 0) {
    EXPECT_EQ(Long("select IMDTT_DispOrder from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID = 4"), 5);
    EXPECT_EQ(Long("select IMDTT_DispOrder from IMDTT where IMDTT_ItemID = 11 and IMDTT_SubID = 5"), 6);
  }
}

// The 2015 statutory rows lose their submission mark, later ones keep it;
// the child-support levy takes the health insurance's rounding and 1.15%.
TEST_F(ConvLayoutSteps, SubmissionMarkOf2015AndTheChildSupportLevy) {
  company_.Row("NTLKT", {{"NenchoYY", "2015"}, {"PresentYouhi", "1"}});
  company_.Row("NTLKT", {{"NenchoYY", "2016"}, {"PresentYouhi", "1"}});
  ASSERT_EQ(proc_.ConvLayoutV120000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select NTLKT_PresentYouhi from NTLKT where NTLKT_NenchoYY = 2015"), 0);
  EXPECT_EQ(Long("select NTLKT_PresentYouhi from NTLKT where NTLKT_NenchoYY = 2016"), 1);
  company_.Row("COMPT", {{"CompanyID", "1"}, {"KenpoHasuu", "3"}, {"KodomoShienHasuu", "1"}});
  ASSERT_EQ(proc_.ConvLayoutV200100(0), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select COMPT_KodomoShienHasuu from COMPT"), 3);
  for (const char* c : {"PayFutanRateShain", "PayFutanRateCompany", "BonusFutanRateShain", "BonusFutanRateCompany"})
    EXPECT_EQ(Long(std::string("select COMPT_KodomoShien") + c + " from COMPT"), 1150) << c;
}

}  // namespace

#include "procs/ConvProcs.h"
#include "KyoProcs.h"

namespace {

// The procedures the steps call: the newest year-end year (0 without
// one), no settings rows for SMD2T, and the initial pay and bonus rows
// left as they are.
TEST_F(ConvLayoutSteps, ProceduresTheStepsCall) {
  ConvRegisterProcedures();
  EXPECT_EQ(Long("{call kwen_sp_A010_GetNewNenchoYear}"), 0);
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2023"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2024"}});
  EXPECT_EQ(Long("{call kwen_sp_A010_GetNewNenchoYear}"), 2024);
  EXPECT_EQ(Long("{call kwen_sp_CMN_GetDataForSMD2T}"), -1);
  company_.Row("PHEDT", {{"PayYM", "202401"}, {"ShainID", "1"}, {"GroupID", "1"}});
  company_.Row("BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "1"}});
  ClDataAcr acr;
  EXPECT_GE(acr.CallSQLWrite(1, "{call kwen_sp_CMN_SetInitDataPHEDT}", 0), 0) << wmtest::Detail();
  EXPECT_GE(acr.CallSQLWrite(1, "{call kwen_sp_CMN_SetInitDataBHEDT}", 0), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from PHEDT where PHEDT_PayYM = 202401 and PHEDT_GroupID = 1"), 1);
  EXPECT_EQ(Long("select count(*) from BHEDT where BHEDT_ShoriYearCount = 202401"), 1);
}

}  // namespace

namespace {

long MngLong(const std::string& sql) {
  ClDataAcr acr;
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  EXPECT_GE(acr.CreateRecordset(0, sql.c_str(), one, 1, 8, &rows), 0) << sql << ": " << wmtest::Detail();
  int32_t n = -1;
  if (rows > 0) acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
  return n;
}
void MngExec(const char* sql) {
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(0, sql, 0), 0) << sql << ": " << wmtest::Detail();
}

}  // namespace

// The print-form rows and the cloud data selection come once, found by
// print id and function; a check that cannot read is an error.
TEST_F(ConvLayoutSteps, MenuRowsOfTheManagementDatabase) {
  // The model's own PC08 row (under another number) gains no twin.
  const long pc08 = MngLong("select count(*) from KMNKT where KMNKT_PrintID = 'PC08'");
  ASSERT_EQ(proc_.AddMenuPC08(), 0) << wmtest::Detail();
  EXPECT_EQ(MngLong("select count(*) from KMNKT where KMNKT_PrintID = 'PC08'"), pc08);
  MngExec("delete from KMNKT where KMNKT_PrintID = 'PC08'");
  ASSERT_EQ(proc_.AddMenuPC08(), 0) << wmtest::Detail();
  EXPECT_EQ(MngLong("select KMNKT_No from KMNKT where KMNKT_PrintID = 'PC08'"), 933);
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.AddMenuA024(), 0) << wmtest::Detail();
  EXPECT_EQ(MngLong("select count(*) from KMNKT where KMNKT_PrintID = 'A024'"), 1);
  EXPECT_EQ(MngLong("select count(*) from KMNKT where KMNKT_KinoNo = 1150"), 1);
  EXPECT_EQ(MngLong("select KMNKT_Value12 from KMNKT where KMNKT_KinoNo = 1150"), 255);
  EXPECT_EQ(MngLong("select KMNKT_MaskFilter from KMNKT where KMNKT_KinoNo = 1150"), 1);
  MngExec("ALTER TABLE KMNKT RENAME TO KMNKX");
  EXPECT_LT(proc_.AddMenuPC08(), 0);
  EXPECT_LT(proc_.AddMenuA024(), 0);
  MngExec("ALTER TABLE KMNKX RENAME TO KMNKT");
}

#include "ClGyomuMgr.h"

namespace {

// From 2023 on the generation-0 counts: from the master in the open
// current year, from the row itself in a settled or an earlier one; a
// specially disabled employee with a spouse of type 3 goes +1 and -1.
TEST_F(ConvLayoutSteps, YearEndGenerationCountsOf17) {
  ClGyomuMgr::Instance()->SetNowYM(202412, 202401);
  company_.Row("SHEDT", {{"ShainID", "1"}, {"ShogaiIppanCount", "2"}, {"DokyoTokushoIppanCount", "1"},
                         {"HonninKubunShogaiIppanYN", "2"}, {"HaiguushaType", "3"}, {"HonninKubunKafuYN", "1"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2022"}, {"JuminzeiKafuType", "5"},
                         {"Gen0_ShogaiIppanCount", "9"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2023"}, {"ShogaiIppanCount", "4"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2024"}, {"ShogaiIppanCount", "7"}});
  ASSERT_EQ(proc_.ConvNdatV170000(), 0) << wmtest::Detail();
  auto at = [&](const char* col, int year) {
    return Long(std::string("select NDATT_") + col + " from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = " +
                std::to_string(year));
  };
  EXPECT_EQ(at("Gen0_ShogaiIppanCount", 2022), 0);
  EXPECT_EQ(at("JuminzeiKafuType", 2022), 5);
  EXPECT_EQ(at("Gen0_ShogaiIppanCount", 2023), 4);  // settled by being past: its own counts
  EXPECT_EQ(at("JuminzeiKafuType", 2023), 1);
  EXPECT_EQ(at("Gen0_ShogaiIppanCount", 2024), 2);  // the open year: the master's
  EXPECT_EQ(at("Gen0_ShogaiTokubetsuCount", 2024), 0);
  EXPECT_EQ(at("Gen0_DokyoTokuCount", 2024), 2);
}

// A 15.00.00 source's basic deduction and income adjustment move into
// their columns; adjusted income never below 0; text that is no amount
// counts 0.
TEST_F(ConvLayoutSteps, IncomeAdjustmentOfA15Source) {
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2020"}, {"AdjustKojoKin", "480000"},
                         {"Tekiyou4", "'500000'"}, {"PayIncomeKojogoKin", "300000"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2021"}, {"Tekiyou4", "'abc'"}, {"PayIncomeKojogoKin", "1000"}});
  company_.Row("NDATT", {{"ShainID", "3"}, {"NenchoYY", "2019"}, {"AdjustKojoKin", "380000"}});
  ASSERT_EQ(proc_.ConvNdatV160000(150000), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select NDATT_KisoKojoKin from NDATT where NDATT_ShainID = 1"), 480000);
  EXPECT_EQ(Long("select NDATT_ShotokuChoseiKojoKin from NDATT where NDATT_ShainID = 1"), 500000);
  EXPECT_EQ(Long("select NDATT_PayIncomeChoseiKojogoKin from NDATT where NDATT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select NDATT_ChoseiKojoTeishutsuYN from NDATT where NDATT_ShainID = 1"), 1);
  EXPECT_EQ(Long("select NDATT_AdjustKojoKin from NDATT where NDATT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select NDATT_ShotokuChoseiKojoKin from NDATT where NDATT_ShainID = 2"), 0);
  EXPECT_EQ(Long("select NDATT_PayIncomeChoseiKojogoKin from NDATT where NDATT_ShainID = 2"), 1000);
  EXPECT_EQ(Long("select NDATT_ChoseiKojoTeishutsuYN from NDATT where NDATT_ShainID = 2"), 0);
  EXPECT_EQ(Long("select NDATT_AdjustKojoKin from NDATT where NDATT_ShainID = 3"), 380000);
}

}  // namespace

namespace {

// Each family member gets the non-resident item once (13.00.00), empty;
// then the item of 17.00.00 from it: a member marked non-resident is a
// relative of 16 to 30 or 70 and over, the others stay empty. An employee
// without family gets neither.
TEST_F(ConvLayoutSteps, FamilyEntriesOfTheNonResidentItems) {
  for (const char* id : {"1", "2"}) company_.Row("SHEDT", {{"ShainID", id}});
  for (const char* order : {"1", "2"})
    company_.Row("SSIMT", {{"ShainID", "1"}, {"HistoryID", "1030"}, {"SubID", "1"}, {"DiscreteNo", "1030001"},
                           {"DispOrder", order}});
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvLayoutV130000(0), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_DiscreteNo = 1030052 and SSIMT_ShainID = 1"), 2);
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_DiscreteNo = 1030052 and SSIMT_CodeValue1 = 1"), 2);
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_ShainID = 2"), 0);
  EXPECT_EQ(Long("select count(*) from HTDTT where HTDTT_DiscreteNo = 1030052"), 1);
  EXPECT_EQ(Long("select count(*) from IMDTT where IMDTT_ItemID = 35 and IMDTT_SubID = 2"), 1);
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "update SSIMT set SSIMT_CodeValue1 = 2 where SSIMT_DiscreteNo = 1030052 and "
                                "SSIMT_DispOrder = 2", 0), 0);
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.AddSsimV170000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select SSIMT_CodeValue1 from SSIMT where SSIMT_DiscreteNo = 1030053 and SSIMT_DispOrder = 1"), 0);
  EXPECT_EQ(Long("select SSIMT_CodeValue1 from SSIMT where SSIMT_DiscreteNo = 1030053 and SSIMT_DispOrder = 2"), 1);
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_DiscreteNo = 1030053"), 2);
}

}  // namespace

namespace {

// The personal-number band: one open handling period per employee and per
// family entry with a number, the retention period, the lists once (the
// merged conversion brings its own lists); the e-filing defaults keep the
// tax office the clerk entered.
TEST_F(ConvLayoutSteps, PersonalNumberHistoryAndLists) {
  company_.Row("SHEDT", {{"ShainID", "1"}});
  company_.Row("SHEDT", {{"ShainID", "2"}});
  for (const char* order : {"1", "2"})
    company_.Row("SSIMT", {{"ShainID", "1"}, {"HistoryID", "1030"}, {"SubID", "15"}, {"DispOrder", order},
                           {"DiscreteNo", "1030015"}});
  company_.Row("NHKKT", {{"ShainID", "1"}, {"NenchoYY", "2015"}, {"BirthYMD", "19700101"}});
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from SJIMT where SJIMT_ItemID between 1023 and 1026", 0), 0);
  ASSERT_GE(acr.CallSQLWrite(1, "delete from IMDTT where IMDTT_ItemID between 1023 and 1026", 0), 0);
  company_.Row("COMPT", {{"CompanyID", "1"}, {"EtaxOutput", "0"}});
  ASSERT_GE(acr.CallSQLWrite(1, "update COMPT set COMPT_GensenOfficeNo = '01234'", 0), 0);
  ASSERT_EQ(proc_.ConvLayoutV110100(1), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from SJIMT where SJIMT_ItemID between 1023 and 1026"), 0);
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvLayoutV110100(0), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from MNHTT where MNHTT_ShainID = 1 and MNHTT_PeriodEnd = 99991231"), 3);
  EXPECT_EQ(Long("select count(*) from MNHTT where MNHTT_ShainID = 1 and MNHTT_DispOrder = 2"), 1);
  EXPECT_EQ(Long("select count(*) from MNHTT where MNHTT_ShainID = 2 and MNHTT_DispOrder = 0"), 1);
  EXPECT_EQ(Long("select count(*) from NHKKT where NHKKT_BirthYMD is not null"), 0);
  EXPECT_EQ(Long("select COMPT_DocRetention from COMPT"), 7);
  EXPECT_EQ(Long("select count(*) from SJIMT where SJIMT_ItemID between 1023 and 1026 and SJIMT_ItemSetting = 1"), 4);
  const struct {
    int item;
    long entries;
  } lists[] = {{1023, 4}, {1024, 4}, {1025, 15}, {1026, 3}};
  for (const auto& l : lists)
    EXPECT_EQ(Long("select count(*) from IMDTT where IMDTT_ItemID = " + std::to_string(l.item) +
                   " and IMDTT_SubID = IMDTT_DispOrder"),
              l.entries)
        << l.item;
  ASSERT_EQ(proc_.ConvLayoutV110000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select COMPT_EtaxOutput from COMPT"), 1);
  EXPECT_EQ(Long("select COMPT_EltaxOutput from COMPT"), 1);
  EXPECT_EQ(Long("select count(*) from COMPT where COMPT_GensenOfficeNo = '01234'"), 1);
}

}  // namespace

namespace {

// The e-filing band's tax office: a stored number the tax-office list
// holds takes the list's name (an older company kept the number alone);
// one the list lacks keeps the name and number the clerk typed, as the
// filing screens take any office of Japan; none stays none.
TEST_F(ConvLayoutSteps, TaxOfficeNamedByTheListOrKeptAsTyped) {
  const struct {
    const char *no, *name, *wantName;
  } cases[] = {{"01101", "", "麹町"}, {"01102", "神田旧", "神田"}, {"01234", "札幌中", "札幌中"}, {"", "", ""}};
  ClDataAcr acr;
  company_.Row("COMPT", {{"CompanyID", "1"}});
  for (const auto& c : cases) {
    ASSERT_GE(acr.CallSQLWrite(1, ("update COMPT set COMPT_GensenOfficeNo = '" + std::string(c.no) +
                                   "', COMPT_ZeimusyoName = '" + c.name + "'").c_str(), 0), 0);
    ASSERT_EQ(proc_.ConvCompV110000(), 0) << wmtest::Detail();
    EXPECT_EQ(Long("select count(*) from COMPT where COMPT_GensenOfficeNo = '" + std::string(c.no) +
                   "' and COMPT_ZeimusyoName = '" + c.wantName + "'"),
              1)
        << c.no;
  }
}

// Half the retirement income after its expenses, cut to whole yen:
// 1,000,001 yen with no expenses is 500,000; income below its expenses 0.
TEST_F(ConvLayoutSteps, RetirementIncomeOfTheYearEndRows) {
  company_.Row("NHKKT", {{"ShainID", "1"}, {"NenchoYY", "2015"}, {"RetireIncomeKin", "1000001"},
                         {"RetireSyotokuTenyuryoku", "1"}});
  company_.Row("NHKKT", {{"ShainID", "2"}, {"NenchoYY", "2015"}, {"RetireIncomeKin", "300000"},
                         {"RetireKeihiKin", "400000"}, {"RetireSyotokuKin", "9"}});
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvNhkkV100000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select NHKKT_RetireSyotokuKin from NHKKT where NHKKT_ShainID = 1"), 500000);
  EXPECT_EQ(Long("select NHKKT_RetireSyotokuTenyuryoku from NHKKT where NHKKT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select NHKKT_RetireSyotokuKin from NHKKT where NHKKT_ShainID = 2"), 0);
}

// Employees without family rows: a source before 6.01.00 takes the young
// count from the family (none), so its counts agree and it is unmarked; a
// 6.01.00 source keeps the stored count, which now differs, and is
// marked. Every year-end row before the newest year is marked.
TEST_F(ConvLayoutSteps, DependantCountsOfASourceBefore10) {
  const struct {
    long source;
    long young;
    long mark;
  } cases[] = {{60000, 0, 0}, {60100, 2, 1}};
  KyoRegisterProcedures();
  // The current pay month December 2015, paid on the 25th.
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2015"}, {"PayDate12", "20151225"}});
  for (const auto& c : cases) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(1, "delete from SHEDT", 0), 0);
    ASSERT_GE(acr.CallSQLWrite(1, "delete from NDATT", 0), 0);
    company_.Row("SHEDT", {{"ShainID", "1"}, {"GroupID", "1"}, {"DokyoTokushoNenshoCount", "2"}});
    company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2014"}, {"DokyoTokushoNenshoCount", "2"}});
    company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2015"}, {"DokyoTokushoNenshoCount", "2"}});
    ASSERT_EQ(proc_.ConvLayoutV100000(c.source), 0) << c.source << ": " << wmtest::Detail();
    EXPECT_EQ(Long("select SHEDT_DokyoTokushoNenshoCount from SHEDT"), c.young) << c.source;
    EXPECT_EQ(Long("select NDATT_DokyoTokushoNenshoCount from NDATT where NDATT_NenchoYY = 2015"), c.young) << c.source;
    EXPECT_EQ(Long("select SHEDT_FuyoTenyuryoku from SHEDT"), c.mark) << c.source;
    EXPECT_EQ(Long("select NDATT_FuyoTenyuryoku from NDATT where NDATT_NenchoYY = 2015"), c.mark) << c.source;
    EXPECT_EQ(Long("select NDATT_FuyoTenyuryoku from NDATT where NDATT_NenchoYY = 2014"), 1) << c.source;
  }
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

namespace {

// A double-byte character whose lead byte is the 60th byte moves whole to
// the next slot; a single-byte text is cut at its width.
TEST(ConvLayoutText, SplitTextHeadKeepsADoubleByteCharacterWhole) {
  std::string lead(59, 'a');
  lead += std::string("年");  // bytes 59 and 60
  lead += "bc";
  std::vector<char> text(lead.begin(), lead.end());
  text.push_back('\0');
  char dst[81] = {};
  ClDataConvertProc::SplitTextHead(dst, text.data(), 60);
  EXPECT_EQ(std::string(dst), std::string(59, 'a'));
  EXPECT_EQ(std::string(text.data()), std::string("年") + "bc");
  std::string plain(70, 'x');
  std::vector<char> t2(plain.begin(), plain.end());
  t2.push_back('\0');
  char d2[81] = {};
  ClDataConvertProc::SplitTextHead(d2, t2.data(), 60);
  EXPECT_EQ(std::strlen(d2), 60u);
  EXPECT_EQ(std::strlen(t2.data()), 10u);
}

std::string LayoutText(const std::string& sql) {
  ClDataAcr acr;
  ZAMBINDINFO one[] = {{0, DBTYPE_STR, 81}};
  long rows = 0;
  EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), one, 1, sizeof one, &rows), 0) << sql << ": " << wmtest::Detail();
  char text[81] = {};
  if (rows > 0) acr.GetRecordData(81, text, 1);
  return text;
}

// The band of 9.00.00 on a company: whole codes renamed (191303 is another
// code), the bonus tax rate scaled, print kinds 4 to 6 once, year-end
// texts of 2012 re-wrapped at a character's edge (2011 kept), the
// social-insurance entries packed, the pay-kind list once.
TEST_F(ConvLayoutSteps, BandOf9OnAFixtureCompany) {
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "insert into MLAYT (MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, "
                                "MLAYT_Kojo1, MLAYT_Kojo2, MLAYT_Kojo3) values (1, 99, 'KF220', '91303', '191303', "
                                "'92303')",
                             0),
            0)
      << wmtest::Detail();
  company_.Row("BHEDT", {{"ShoriYearCount", "201201"}, {"ShainID", "1"}, {"TaxRate", "45"}});
  ASSERT_GE(acr.CallSQLWrite(1, "delete from PRIFT", 0), 0);
  company_.Row("PRIFT", {{"Kbn", "1"}, {"TwoSheetPrintYN", "1"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2012"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2011"}});
  const std::string wide = std::string(59, 'a') + std::string("年") + std::string(9, 'b');
  ASSERT_GE(acr.CallSQLWrite(1, ("update NDATT set NDATT_Tekiyou2 = '" + wide + "', NDATT_Tekiyou3 = 'c'").c_str(), 0),
            0);
  company_.Row("NHKKT", {{"ShainID", "1"}, {"NenchoYY", "2012"}});
  company_.Row("NHKKT", {{"ShainID", "1"}, {"NenchoYY", "2011"}});
  ASSERT_GE(acr.CallSQLWrite(1, "update NHKKT set NHKKT_IKind1 = '', NHKKT_IKind2 = 'B', NHKKT_IKind3 = 'C'", 0), 0);
  ASSERT_GE(acr.CallSQLWrite(1, "delete from IMDTT where IMDTT_ItemID = 1022", 0), 0);
  ASSERT_GE(acr.CallSQLWrite(1, "delete from SJIMT where SJIMT_ItemID = 1022", 0), 0);
  ASSERT_EQ(proc_.ConvLayoutV90000(0), 0) << wmtest::Detail();
  EXPECT_EQ(LayoutText("select MLAYT_Kojo1 from MLAYT where MLAYT_GroupId = 99"), "91116");
  EXPECT_EQ(LayoutText("select MLAYT_Kojo2 from MLAYT where MLAYT_GroupId = 99"), "191303");
  EXPECT_EQ(LayoutText("select MLAYT_Kojo3 from MLAYT where MLAYT_GroupId = 99"), "92116");
  EXPECT_EQ(Long("select BHEDT_TaxRate from BHEDT"), 450);
  // Without a saved setting two sheets; the new kind copies it without the copy mark.
  EXPECT_EQ(Long("select PRIFT_TwoSheetPrintYN from PRIFT where PRIFT_Kbn = 1"), 2);
  EXPECT_EQ(Long("select PRIFT_CopyMarkPrintYN from PRIFT where PRIFT_Kbn = 1"), 1);
  EXPECT_EQ(Long("select PRIFT_TwoSheetPrintYN from PRIFT where PRIFT_Kbn = 4"), 2);
  EXPECT_EQ(Long("select PRIFT_CopyMarkPrintYN from PRIFT where PRIFT_Kbn = 4"), 0);
  EXPECT_EQ(Long("select count(*) from PRIFT where PRIFT_Kbn between 4 and 6"), 3);
  EXPECT_EQ(LayoutText("select NDATT_Tekiyou2 from NDATT where NDATT_NenchoYY = 2012"), std::string(59, 'a'));
  EXPECT_EQ(LayoutText("select NDATT_Tekiyou3 from NDATT where NDATT_NenchoYY = 2012"),
            std::string("年") + std::string(9, 'b') + "c");
  EXPECT_EQ(LayoutText("select NDATT_Tekiyou2 from NDATT where NDATT_NenchoYY = 2011"), wide);
  EXPECT_EQ(LayoutText("select NHKKT_IKind1 from NHKKT where NHKKT_NenchoYY = 2012"), "B");
  EXPECT_EQ(LayoutText("select NHKKT_IKind2 from NHKKT where NHKKT_NenchoYY = 2012"), "C");
  EXPECT_EQ(LayoutText("select NHKKT_IKind3 from NHKKT where NHKKT_NenchoYY = 2012"), "");
  EXPECT_EQ(LayoutText("select NHKKT_IKind3 from NHKKT where NHKKT_NenchoYY = 2011"), "C");
  // A second run (the merged conversion's) adds no twin.
  ASSERT_EQ(proc_.ConvLayoutV90000(3), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select count(*) from PRIFT where PRIFT_Kbn between 4 and 6"), 3);
  EXPECT_EQ(Long("select count(*) from SJIMT where SJIMT_ItemID = 1022"), 1);
  EXPECT_EQ(Long("select count(*) from IMDTT where IMDTT_ItemID = 1022"), 10);
  EXPECT_EQ(LayoutText("select IMDTT_DetailName from IMDTT where IMDTT_ItemID = 1022 and IMDTT_SubID = 3"),
            std::string("賃　　金"));
}

}  // namespace

namespace {

// The band of 8.00.00 and 8.01.00: the change flag 1 becomes 2011, another
// stays; a settled year-end row is not recounted; the household head
// of 2014 goes into the unsettled 2015 row that has none, not into one
// that has a name; the log text is rewritten once and the band passes
// over an existing saved setting.
TEST_F(ConvLayoutSteps, BandOf8OnAFixtureCompany) {
  KyoRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2015"}, {"PayDate12", "20151225"}});
  company_.Row("SHEDT", {{"ShainID", "1"}, {"GroupID", "1"}, {"FuyoChangeFlag", "1"}, {"OttoYN", "1"}});
  company_.Row("SHEDT", {{"ShainID", "2"}, {"GroupID", "1"}, {"FuyoChangeFlag", "2010"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2014"}, {"SetaiRelationCode", "3"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2015"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2014"}, {"SetaiRelationCode", "3"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2015"}, {"KakuteizumiFlag", "1"}, {"NenshoCount", "2"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2010"}, {"OttoYN", "1"}});
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "update NDATT set NDATT_SetainushiName = 'head' where NDATT_NenchoYY = 2014", 0), 0);
  ASSERT_GE(acr.CallSQLWrite(1, "update NDATT set NDATT_SetainushiName = '' where NDATT_NenchoYY = 2015", 0), 0);
  ASSERT_GE(acr.CallSQLWrite(1, "insert into LGDT (LGDT_RecordValue, LGDT_FunctionNo, LGDT_Contents1) values (4, "
                                "'2100', '変更箇所：住所')",
                             0),
            0)
      << wmtest::Detail();
  ASSERT_EQ(proc_.ConvLayoutV80000(), 0) << wmtest::Detail();
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvLayoutV80100(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select SHEDT_FuyoChangeFlag from SHEDT where SHEDT_ShainID = 1"), 2011);
  EXPECT_EQ(Long("select SHEDT_FuyoChangeFlag from SHEDT where SHEDT_ShainID = 2"), 2010);
  EXPECT_EQ(Long("select SHEDT_OttoYN from SHEDT where SHEDT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select NDATT_SetaiRelationCode from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2015"), 3);
  EXPECT_EQ(LayoutText("select NDATT_SetainushiName from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2015"),
            "head");
  EXPECT_EQ(Long("select NDATT_SetaiRelationCode from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2015"), 0);
  EXPECT_EQ(Long("select NDATT_NenshoCount from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2015"), 0);
  EXPECT_EQ(Long("select NDATT_OttoYN from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2010"), 1);
  EXPECT_EQ(LayoutText("select LGDT_Contents1 from LGDT"), std::string("変更箇所：住民税／住所"));
  EXPECT_EQ(Long("select count(*) from DLGIT where DLGIT_KinoNo = 6010 and DLGIT_Eda = 7"), 1);
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

namespace {

// The paid-leave standard rounds the daily time up to a whole hour:
// 7 h 30 min gives 8 h, 8 h 1 min gives 9 h, 8 h stays, none counts 8 h.
TEST(ConvLayoutText, PaidLeaveStandardIsTheDayRoundedUpToAnHour) {
  const struct {
    long day, standard;
  } cases[] = {{45000, 48000}, {48100, 54000}, {48000, 48000}, {0, 48000}};
  for (const auto& c : cases) EXPECT_EQ(ClDataConvertProc::PaidLeaveStandardV60000(c.day), c.standard) << c.day;
}

// The bands from 6.00.00 to 7.01.00 on a company: every group's employees
// take the daily time and its standard, the rates of the overtime items,
// the saved payslip settings once.
TEST_F(ConvLayoutSteps, BandsOf6And7OnAFixtureCompany) {
  company_.Row("COMPT", {{"CompanyID", "1"}, {"ShugyoTimeDay", "45000"}, {"PaidHolidayTimeUpperLimitCount", "3"}});
  company_.Row("PCNTT", {{"GroupId", "7"}});
  company_.Row("SHEDT", {{"ShainID", "1"}, {"GroupID", "7"}, {"FuyoChangeFlag", "2010"}});
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from DLGIT where DLGIT_KinoNo = 3020 and DLGIT_Eda = 100", 0), 0);
  ASSERT_EQ(proc_.ConvLayoutV60000(), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.ConvLayoutV60100(), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.ConvLayoutV70000(), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.ConvLayoutV70100(), 0) << wmtest::Detail();
  for (int pass = 0; pass < 2; ++pass) ASSERT_EQ(proc_.ConvLayoutAt70000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select SHEDT_ShugyoTimeDay from SHEDT"), 45000);
  EXPECT_EQ(Long("select SHEDT_PaidHolidayStdTime from SHEDT"), 48000);
  EXPECT_EQ(Long("select SHEDT_FuyoChangeFlag from SHEDT"), 0);
  EXPECT_EQ(Long("select COMPT_PaidHolidayTimeUpperLimitCount from COMPT"), 500);
  const long items = Long("select count(*) from ITEMT where ITEMT_ItemID = '12007'");
  if (items > 0) EXPECT_EQ(Long("select ITEMT_RoukiUsualOverWorkExtraRate1 from ITEMT where ITEMT_ItemID = '12007'"), 150);
  EXPECT_EQ(Long("select count(*) from DLGIT where DLGIT_KinoNo = 3020 and DLGIT_Eda = 100"), 1);
}

}  // namespace

namespace {

// A currency column in whole yen.
long LayoutYen(const std::string& column, const std::string& where) {
  ClDataAcr acr;
  ZAMBINDINFO one[] = {{0, DBTYPE_CY, 8}};
  long rows = 0;
  const std::string sql = "select " + column + " from " + column.substr(0, 5) + " where " + where;
  EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), one, 1, sizeof one, &rows), 0) << sql << ": " << wmtest::Detail();
  CY v{};
  v.int64 = -10000;
  if (rows > 0) acr.GetRecordData(8, reinterpret_cast<char*>(&v), 1);
  return static_cast<long>(v.int64 / 10000);
}

// The band of 5.00.00, the health-insurance premium split: the old dialog
// 2020 rates go into the company row and split every pay header from
// April 2008 and the bonuses paid from then. Rates are thousandths of a
// per mille. Pay, B = 300,000, employee total 41.000:
//   specific 35.005: 300,000 x 0.035005 = 10,501.5 -> 10,501 (half down,
//   the rounding 2 of the company row); basic 5.995: the rates add up to
//   the total, so the premium less the two other parts, the adjustment
//   part (rate 0) what the row held: 12,300 - 10,501 - 5 = 1,794;
//   employer specific 36.000 = 10,800; basic 6.000: 42.000 > 41.000 -> 0.
// Bonus, B = 500,000: employee specific 30.000 = 15,000; basic 5.000:
//   35.000 < 41.000, so 500,000 x 0.035 - 15,000 = 2,500; the employer's
//   rates are 0, its parts keep what they held (77).
TEST_F(ConvLayoutSteps, BandOf5SplitsTheHealthPremium) {
  ConvRegisterProcedures();
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from COMPT", 0), 0);
  company_.Row("COMPT", {{"CompanyID", "1"}, {"KenpoHasuu", "2"}, {"KenpoPayFutanRateShain", "41000"},
                         {"KenpoPayFutanRateCompany", "41000"}, {"KenpoBonusFutanRateShain", "41000"},
                         {"KenpoBonusFutanRateCompany", "41000"}, {"PayAdjustRateShain", "9"}});
  const int32_t rates[9] = {0, 35005, 5995, 36000, 6000, 30000, 5000, 0, 0};
  for (int eda = 1; eda <= 8; ++eda)
    company_.Row("DLGIT", {{"KinoNo", "2020"}, {"Eda", std::to_string(eda)}, {"SaveData", "'" + std::to_string(rates[eda]) + "'"}});
  company_.Row("SHEDT", {{"ShainID", "1"}, {"KenpoType", "1"}});
  company_.Row("SHEDT", {{"ShainID", "2"}, {"KenpoType", "0"}});
  for (const char* ym : {"200803", "200804"})
    for (const char* id : {"1", "2"})
      company_.Row("PHEDT", {{"PayYM", ym}, {"PayPayYM", ym}, {"ShainID", id}, {"KenpoHHG", "300000"},
                             {"KenpoKinShain", "12300"}, {"KenpoKinCompany", "12300"}, {"HealthSpecKinShain", "5"},
                             {"HealthBaseKinShain", "5"}, {"HealthAdjustKinShain", "5"}, {"HealthSpecKinCompany", "5"},
                             {"HealthBaseKinCompany", "5"}, {"HealthAdjustKinCompany", "5"}});
  company_.Row("BCLDT", {{"ShoriYear", "2008"}, {"BonusName1", "'夏季賞与'"}, {"BonusDate1", "'2008-07-10 00:00:00'"},
                         {"BonusName2", "'冬季賞与'"}});
  company_.Row("BCLDT", {{"ShoriYear", "2007"}, {"BonusName1", "'夏季賞与'"}, {"BonusDate1", "'2007-07-10 00:00:00'"}});
  for (const char* count : {"200801", "200802", "200701"})
    company_.Row("BHEDT", {{"ShoriYearCount", count}, {"ShainID", "1"}, {"KenpoStandardBonusKin", "500000"},
                           {"KenpoKinShain", "20500"}, {"KenpoKinCompany", "20500"}, {"HealthSpecKinCompany", "77"},
                           {"HealthBaseKinCompany", "77"}, {"ShikyuKinTaxationTotal", "500000"}});
  // Bonus items: one with both totals keeps its marks, one with only a
  // tax-free part gets 0, one with a taxable part 1.
  ASSERT_GE(acr.CallSQLWrite(1, "update BHEDT set BHEDT_ShikyuKinTaxFreeTotal = 1000 where BHEDT_ShoriYearCount = 200701", 0), 0);
  company_.Row("BHEDT", {{"ShoriYearCount", "200601"}, {"ShainID", "1"}, {"ShikyuKinTaxFreeTotal", "3000"}});
  for (const char* count : {"200801", "200701", "200601"})
    company_.Row("BSKJT", {{"ShoriYearCount", count}, {"ShainId", "1"}, {"ItemId", "'10001'"}, {"TaxationYN", "7"}});
  ASSERT_GE(acr.CallSQLWrite(1, "delete from PRIFT", 0), 0);
  company_.Row("PRIFT", {{"Kbn", "1"}});

  long flag = 5;
  EXPECT_EQ(proc_.ChkDlgiV50000(nullptr, 0), -10007);
  ASSERT_EQ(proc_.ChkDlgiV50000(&flag, 0), 0) << wmtest::Detail();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Long("select COMPT_SpecType from COMPT"), 1);
  EXPECT_EQ(Long("select COMPT_PaySpecRateCompany from COMPT"), 36000);
  EXPECT_EQ(Long("select COMPT_BonusBaseRateShain from COMPT"), 5000);
  EXPECT_EQ(Long("select COMPT_PayAdjustRateShain from COMPT"), 0);
  ASSERT_EQ(proc_.ConvPhedV50000(), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.ConvBhedV50000(), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.DeleteDlgiV50000(), 0);
  ASSERT_EQ(proc_.ConvPrifV50000(flag), 0) << wmtest::Detail();
  ASSERT_EQ(proc_.ConvBskjV50000(), 0) << wmtest::Detail();

  const std::string april1 = "PHEDT_PayYM = 200804 and PHEDT_ShainID = 1";
  EXPECT_EQ(LayoutYen("PHEDT_HealthSpecKinShain", april1), 10501);
  EXPECT_EQ(LayoutYen("PHEDT_HealthBaseKinShain", april1), 1794);
  EXPECT_EQ(LayoutYen("PHEDT_HealthAdjustKinShain", april1), 5);
  EXPECT_EQ(LayoutYen("PHEDT_HealthSpecKinCompany", april1), 10800);
  EXPECT_EQ(LayoutYen("PHEDT_HealthBaseKinCompany", april1), 0);
  // March 2008 and the employee without health insurance are left.
  for (const char* where : {"PHEDT_PayYM = 200803 and PHEDT_ShainID = 1", "PHEDT_PayYM = 200804 and PHEDT_ShainID = 2"}) {
    EXPECT_EQ(LayoutYen("PHEDT_HealthSpecKinShain", where), 5) << where;
    EXPECT_EQ(LayoutYen("PHEDT_HealthBaseKinCompany", where), 5) << where;
  }
  const std::string summer = "BHEDT_ShoriYearCount = 200801";
  EXPECT_EQ(LayoutYen("BHEDT_HealthSpecKinShain", summer), 15000);
  EXPECT_EQ(LayoutYen("BHEDT_HealthBaseKinShain", summer), 2500);
  EXPECT_EQ(LayoutYen("BHEDT_HealthSpecKinCompany", summer), 77);
  // The winter bonus has no payment date, 2007 is before the split.
  for (const char* where : {"BHEDT_ShoriYearCount = 200802", "BHEDT_ShoriYearCount = 200701"})
    EXPECT_EQ(LayoutYen("BHEDT_HealthSpecKinShain", where), 0) << where;
  EXPECT_EQ(Long("select count(*) from DLGIT where DLGIT_KinoNo = 2020"), 0);
  EXPECT_EQ(Long("select PRIFT_RuikeiPrintYN from PRIFT"), 1);
  EXPECT_EQ(Long("select PRIFT_KenpoUchiwakePrintYN from PRIFT"), 0);
  EXPECT_EQ(Long("select BSKJT_TaxationYN from BSKJT where BSKJT_ShoriYearCount = 200801"), 1);
  EXPECT_EQ(Long("select BSKJT_TaxationYN from BSKJT where BSKJT_ShoriYearCount = 200701"), 7);
  EXPECT_EQ(Long("select BSKJT_TaxationYN from BSKJT where BSKJT_ShoriYearCount = 200601"), 0);

  // All rates 0, or a merge: nothing carried, both print switches on.
  for (int eda = 1; eda <= 8; ++eda)
    company_.Row("DLGIT", {{"KinoNo", "2020"}, {"Eda", std::to_string(eda)}, {"SaveData", "'0'"}});
  ASSERT_EQ(proc_.ChkDlgiV50000(&flag, 0), 0) << wmtest::Detail();
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Long("select COMPT_SpecType + COMPT_PaySpecRateShain + COMPT_BonusBaseRateShain from COMPT"), 0);
  ASSERT_EQ(proc_.ConvPrifV50000(flag), 0);
  EXPECT_EQ(Long("select PRIFT_KenpoUchiwakePrintYN from PRIFT"), 1);
  ASSERT_GE(acr.CallSQLWrite(1, "update DLGIT set DLGIT_SaveData = '41000' where DLGIT_KinoNo = 2020", 0), 0);
  ASSERT_EQ(proc_.ChkDlgiV50000(&flag, 1), 0) << wmtest::Detail();
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Long("select COMPT_SpecType from COMPT"), 0);
}

// The band of 5.00.00, the year-end and history items. 2015 is the
// current year: the unsettled 2015 row counts from the employee master,
// the settled one and the 2014 row from themselves. Spouse type 3 is a
// general spouse with a disability: one for the spouse, one for the
// disability; 2 dependants + 1 living-together special disability
// (general) = 3 general; disabilities 1 (the spouse) + 1 (that
// dependant) + 1 (the employee's own general disability) = 3.
TEST_F(ConvLayoutSteps, BandOf5YearEndAndHistoryItems) {
  ConvRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("SHEDT", {{"ShainID", "1"}, {"HaiguushaType", "3"}, {"FuyoIppanCount", "2"},
                         {"DokyoTokushoIppanCount", "1"}, {"HonninKubunShogaiIppanYN", "1"}});
  company_.Row("SHEDT", {{"ShainID", "2"}, {"HaiguushaType", "4"}, {"FuyoTokuteiCount", "1"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2015"}, {"HaiguushaType", "2"}, {"Gen2_FuyoIppan_Num", "9"},
                         {"Tekiyou4", "'old'"}});
  company_.Row("NDATT", {{"ShainID", "1"}, {"NenchoYY", "2014"}, {"FuyoIppanCount", "4"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2015"}, {"KakuteizumiFlag", "1"}, {"HaiguushaType", "1"}});
  // History 1020: employee 1 has two entries, the first joined on the 20th.
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from HTDTT where HTDTT_HistoryID = 1020 and HTDTT_SubID in (32, 33)", 0), 0);
  for (int order : {1, 2})
    company_.Row("SSIMT", {{"ShainID", "1"}, {"HistoryID", "1020"}, {"SubID", "10"}, {"DiscreteNo", "1020010"},
                           {"DispOrder", std::to_string(order)}, {"ValueKind", "5"},
                           {"DateValue1", order == 1 ? "'2010-04-20 00:00:00'" : "NULL"}});
  company_.Row("SSIMT", {{"ShainID", "1"}, {"HistoryID", "1020"}, {"SubID", "33"}, {"DiscreteNo", "1020033"},
                         {"DispOrder", "2"}, {"TextValue1", "'kept'"}});
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(proc_.ConvSmd2tV50000(), 0) << wmtest::Detail();
    ASSERT_EQ(proc_.ConvNdatV50000(), 0) << wmtest::Detail();
    ASSERT_EQ(proc_.ConvHtdtV50000(), 0) << wmtest::Detail();
    ASSERT_EQ(proc_.ConvShedV50000(), 0) << wmtest::Detail();
  }
  const std::string mine = " from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2015";
  EXPECT_EQ(Long("select NDATT_Gen0_KojoHaigu_Ippan" + mine), 1);
  EXPECT_EQ(Long("select NDATT_Gen0_KojoHaigu_Rojin" + mine), 0);
  EXPECT_EQ(Long("select NDATT_Gen0_FuyoIppan" + mine), 3);
  EXPECT_EQ(Long("select NDATT_Gen0_Shogaisya" + mine), 3);
  EXPECT_EQ(Long("select NDATT_Gen0_JyuKyuyo_Num" + mine), 4);
  EXPECT_EQ(Long("select NDATT_Gen2_FuyoIppan_Num" + mine), 0);
  EXPECT_GT(Long("select NDATT_Gen0_CreateYMD" + mine), 20000101);
  EXPECT_EQ(LayoutText("select NDATT_Tekiyou4" + mine), "");
  EXPECT_EQ(Long("select NDATT_Gen0_FuyoIppan from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2014"), 4);
  // Settled: its own type 1, not the master's 4.
  EXPECT_EQ(Long("select NDATT_Gen0_KojoHaigu_Ippan from NDATT where NDATT_ShainID = 2"), 1);
  EXPECT_EQ(Long("select NDATT_Gen0_KojoHaigu_Rojin from NDATT where NDATT_ShainID = 2"), 0);

  EXPECT_EQ(Long("select count(*) from HTDTT where HTDTT_HistoryID = 1020 and HTDTT_SubID in (32, 33) and "
                 "HTDTT_FieldValue2 = 2 and HTDTT_FieldValue3 = 40"),
            2);
  EXPECT_EQ(LayoutText("select HTDTT_Name from HTDTT where HTDTT_HistoryID = 1020 and HTDTT_SubID = 32"), "住所１");
  // Both entries of employee 1 have both address entries, once; the one
  // there keeps its text; employee 2 has no entries of 1020 and gets none.
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_HistoryID = 1020 and SSIMT_SubID in (32, 33)"), 4);
  EXPECT_EQ(LayoutText("select SSIMT_TextValue1 from SSIMT where SSIMT_SubID = 33 and SSIMT_DispOrder = 2"), "kept");
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_ShainID = 2"), 0);
  EXPECT_EQ(LayoutText("select SSIMT_DateValue1 from SSIMT where SSIMT_SubID = 10 and SSIMT_DispOrder = 1").substr(0, 10),
            "2010-04-01");
  EXPECT_EQ(Long("select count(*) from SSIMT where SSIMT_SubID = 10 and SSIMT_ValueKind = 0 and SSIMT_ItemAttr2 = 10"), 2);
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

#include "wm_rawsql.h"

namespace {

// The merged conversion's chain runs every step without gates (the bonus
// tax rate of 9.00.00 scaled, the print switches of a merge, no rates
// carried from the old dialog settings); the per-company chain runs what
// the source version gates (from 20.01.00 nothing that scales the rate).
// A step the engine refuses ends a chain with its result.
TEST_F(ConvLayoutSteps, ChainsOfTheMergeAndThePerCompanyConversion) {
  KyoRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(202412, 202401);
  ClDataAcr acr;
  ASSERT_GE(acr.CallSQLWrite(1, "delete from PRIFT", 0), 0);
  company_.Row("PRIFT", {{"Kbn", "1"}});
  company_.Row("BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "1"}, {"TaxRate", "5"}});
  for (int eda = 1; eda <= 8; ++eda)
    company_.Row("DLGIT", {{"KinoNo", "2020"}, {"Eda", std::to_string(eda)}, {"SaveData", "'41000'"}});
  ASSERT_EQ(convupg::RunUngatedChain(proc_, 1, 40000), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select BHEDT_TaxRate from BHEDT"), 50);
  EXPECT_EQ(Long("select PRIFT_KenpoUchiwakePrintYN from PRIFT where PRIFT_Kbn = 1"), 1);
  EXPECT_EQ(Long("select count(*) from COMPT where COMPT_SpecType <> 0"), 0);
  ASSERT_EQ(convupg::RunPerCompanyChain(proc_, 200100), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select BHEDT_TaxRate from BHEDT"), 50);
  ASSERT_EQ(convupg::RunPerCompanyChain(proc_, 80000), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select BHEDT_TaxRate from BHEDT"), 500);
  ASSERT_EQ(wmtest::RefuseWrites("BHEDT"), 0) << wmtest::Detail();
  EXPECT_LT(convupg::RunUngatedChain(proc_, 2, 40000), 0);
  EXPECT_LT(convupg::RunPerCompanyChain(proc_, 80000), 0);
  ASSERT_EQ(wmtest::AllowWrites("BHEDT"), 0) << wmtest::Detail();
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

namespace {

// The dependant check of a 10.00.00 or later source: an employee without
// family rows whose stored counts are none agrees with the recount and is
// unmarked; one that stores two general dependants is marked for input by
// hand, in his newest year-end row too; every earlier year-end row is
// marked; a second run marks the same.
TEST_F(ConvLayoutSteps, DependantCheckMarksCountsThatDifferFromTheFamily) {
  KyoRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2015"}, {"PayDate12", "20151225"}});
  company_.Row("SHEDT", {{"ShainID", "1"}, {"GroupID", "1"}, {"FuyoTenyuryoku", "1"}});
  company_.Row("SHEDT", {{"ShainID", "2"}, {"GroupID", "1"}, {"FuyoIppanCount", "2"}});
  for (const char* id : {"1", "2"})
    for (const char* year : {"2014", "2015"}) company_.Row("NDATT", {{"ShainID", id}, {"NenchoYY", year}});
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(proc_.ChkFuyoTenyuryoku(150000), 0) << wmtest::Detail();
    EXPECT_EQ(Long("select SHEDT_FuyoTenyuryoku from SHEDT where SHEDT_ShainID = 1"), 0) << pass;
    EXPECT_EQ(Long("select SHEDT_FuyoTenyuryoku from SHEDT where SHEDT_ShainID = 2"), 1) << pass;
    EXPECT_EQ(Long("select NDATT_FuyoTenyuryoku from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2015"), 0);
    EXPECT_EQ(Long("select NDATT_FuyoTenyuryoku from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2015"), 1);
    EXPECT_EQ(Long("select count(*) from NDATT where NDATT_NenchoYY = 2014 and NDATT_FuyoTenyuryoku = 1"), 2);
  }
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

#include <cstring>

#include "StSHUYINFOEX.h"
#include "upgrade/UpgradeRows.h"
#include "win/globalmem.h"

namespace {

// One family member of history 1030: its name, birth date and dependant
// code (0 none, 1 general), at the display order given.
void LayoutFamilyMember(wmtest::OpenCompany& company, const char* shain, const char* order, const char* name,
                        const char* birth, const char* kind) {
  auto item = [&](int sub, std::map<std::string, std::string> value) {
    value["ShainID"] = shain, value["HistoryID"] = "1030", value["SubID"] = std::to_string(sub);
    value["DiscreteNo"] = std::to_string(1030000 + sub), value["DispOrder"] = order;
    company.Row("SSIMT", value);
  };
  // Written in another order than the reader's, the date before the name.
  item(60, {{"CodeValue1", kind}});
  item(30, {{"DateValue1", std::string("'") + birth + " 00:00:00'"}});
  item(15, {{"TextValue1", std::string("'") + name + "'"}});
  item(10, {{"CodeValue1", "0"}});
}

// The company's families in one read hand each employee the block his own
// read gives, byte for byte, none to one without a family.
TEST_F(ConvLayoutSteps, FamiliesReadAtOnceAreEachEmployeesOwn) {
  for (const char* id : {"1", "2", "3"}) company_.Row("SHEDT", {{"ShainID", id}});
  LayoutFamilyMember(company_, "3", "2", "b", "2008-07-01", "0");
  LayoutFamilyMember(company_, "1", "1", "c", "1990-01-01", "1");
  LayoutFamilyMember(company_, "3", "1", "a", "2005-03-01", "0");
  convupg::CompanyFamilies families;
  ASSERT_EQ(families.Read(), 0) << wmtest::Detail();
  for (int32_t id : {1, 2, 3, 4}) {
    void* own = nullptr;
    long ownRows = 0;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetFamilyInfo(own, ownRows, id), 0) << wmtest::Detail();
    void* once = nullptr;
    long onceRows = 0;
    ASSERT_EQ(families.Block(id, once, onceRows), 0);
    EXPECT_EQ(onceRows, ownRows) << id;
    EXPECT_EQ(onceRows, id == 3 ? 2 : id == 1 ? 1 : 0) << id;
    if (onceRows == ownRows && onceRows > 0) {
      const void* a = GlobalLock(static_cast<HGLOBAL>(own));
      const void* b = GlobalLock(static_cast<HGLOBAL>(once));
      EXPECT_EQ(std::memcmp(a, b, static_cast<size_t>(onceRows) * sizeof(StSHUYINFOEX)), 0) << id;
      GlobalUnlock(static_cast<HGLOBAL>(own));
      GlobalUnlock(static_cast<HGLOBAL>(once));
    }
    if (own) GlobalFree(static_cast<HGLOBAL>(own));
    if (once) GlobalFree(static_cast<HGLOBAL>(once));
  }
}

// The band of 8.00.00 counts each employee's young dependants from his
// own family as of his group's pay day (25 December 2015: born on or after
// 2 January 2000): two children, a third member born before and a general
// dependant who is no young one; the count goes into the master and the
// unsettled year-end rows from 2011, and every other count is 0.
TEST_F(ConvLayoutSteps, BandOf8CountsEachEmployeesYoungDependants) {
  KyoRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2015"}, {"PayDate12", "20151225"}});
  for (const char* id : {"1", "2", "3"})
    company_.Row("SHEDT", {{"ShainID", id}, {"GroupID", "1"}, {"NenshoCount", "5"}});
  LayoutFamilyMember(company_, "2", "1", "a", "2005-03-01", "0");
  LayoutFamilyMember(company_, "2", "2", "b", "2000-01-02", "0");
  LayoutFamilyMember(company_, "2", "3", "c", "2000-01-01", "0");
  LayoutFamilyMember(company_, "3", "1", "d", "2010-01-01", "1");
  for (const char* id : {"1", "2", "3"})
    for (const char* year : {"2010", "2015"}) company_.Row("NDATT", {{"ShainID", id}, {"NenchoYY", year}, {"NenshoCount", "5"}});
  company_.Row("NDATT", {{"ShainID", "2"}, {"NenchoYY", "2014"}, {"KakuteizumiFlag", "1"}, {"NenshoCount", "5"}});
  ASSERT_EQ(proc_.ConvNenshoV80000(), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select SHEDT_NenshoCount from SHEDT where SHEDT_ShainID = 2"), 2);
  EXPECT_EQ(Long("select count(*) from SHEDT where SHEDT_ShainID <> 2 and SHEDT_NenshoCount = 0"), 2);
  EXPECT_EQ(Long("select NDATT_NenshoCount from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2015"), 2);
  EXPECT_EQ(Long("select NDATT_Gen0_FuyoNensyo from NDATT where NDATT_ShainID = 2 and NDATT_NenchoYY = 2015"), 2);
  EXPECT_EQ(Long("select count(*) from NDATT where NDATT_NenshoCount <> 0"), 1);
  EXPECT_EQ(Long("select count(*) from NDATT where NDATT_Gen0_FuyoNensyo <> 0"), 1);
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace

#include "ClTblAcr.h"
#include "TblRecords.h"

namespace {

// The open personal-number periods the band adds are each the row the
// table accessor writes for its key, whichever comes first: an employee
// or a family entry; a period there already is kept, and a family entry
// of order 0 is the employee's own.
TEST_F(ConvLayoutSteps, OpenNumberPeriodsAreAllTheAccessorsRow) {
  for (bool employeesThere : {false, true}) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(1, "delete from MNHTT", 0), 0);
    ASSERT_GE(acr.CallSQLWrite(1, "delete from SHEDT", 0), 0);
    ASSERT_GE(acr.CallSQLWrite(1, "delete from SSIMT", 0), 0);
    for (const char* id : {"1", "2", "3"}) company_.Row("SHEDT", {{"ShainID", id}});
    for (const auto& [id, order] : {std::pair{"1", "2"}, {"1", "1"}, {"3", "0"}, {"9", "1"}})
      company_.Row("SSIMT", {{"ShainID", id}, {"HistoryID", "1030"}, {"SubID", "15"}, {"DispOrder", order},
                             {"DiscreteNo", "1030015"}});
    for (int32_t id : {1, 2, 3}) {
      if (!employeesThere && id != 2) continue;
      StMNHTINFO kept{};
      kept.ShainID = id, kept.PeriodEnd = 99991231;
      std::snprintf(kept.Biko, sizeof kept.Biko, "%s", "kept");
      ASSERT_GE(ClTblAcr::Instance()->InsertMnhtInfo(&kept, 0), 0) << wmtest::Detail();
    }
    ASSERT_EQ(proc_.AddMnhtV110100(), 0) << wmtest::Detail();
    EXPECT_EQ(Long("select count(*) from MNHTT"), 5) << employeesThere;
    EXPECT_EQ(Long("select count(*) from MNHTT where MNHTT_ShainID = 9"), 0);
    EXPECT_EQ(Long("select count(*) from MNHTT where MNHTT_Biko = 'kept'"), employeesThere ? 3 : 1);
    // Every added row but for its key is the first one.
    StMNHTINFO first{};
    bool seen = false;
    for (const auto& [id, order] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}}) {
      StMNHTINFO rec{};
      rec.ShainID = id, rec.DispOrder = order, rec.PeriodEnd = 99991231;
      ASSERT_EQ(ClTblAcr::Instance()->SearchMnhtInfo(&rec), 1) << id << "/" << order;
      if (std::string(rec.Biko) == "kept") continue;
      EXPECT_GT(+rec.CreateYMD, 0.0);
      rec.ShainID = rec.DispOrder = 0;
      if (!seen) first = rec, seen = true;
      EXPECT_EQ(std::memcmp(&rec, &first, sizeof rec), 0) << id << "/" << order << " " << employeesThere;
    }
    ASSERT_EQ(proc_.AddMnhtV110100(), 0) << wmtest::Detail();
    EXPECT_EQ(Long("select count(*) from MNHTT"), 5) << "again";
  }
}

}  // namespace

namespace {

// Most employees' stored counts differ from their families: they are
// marked, the one that agrees is not, his newest year-end row neither.
TEST_F(ConvLayoutSteps, DependantCheckWhereMostCountsDiffer) {
  KyoRegisterProcedures();
  ClGyomuMgr::Instance()->SetNowYM(201512, 201501);
  company_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2015"}, {"PayDate12", "20151225"}});
  company_.Row("SHEDT", {{"ShainID", "1"}, {"GroupID", "1"}, {"FuyoTenyuryoku", "1"}});
  for (const char* id : {"2", "3"}) company_.Row("SHEDT", {{"ShainID", id}, {"GroupID", "1"}, {"FuyoIppanCount", "2"}});
  for (const char* id : {"1", "2", "3"})
    for (const char* year : {"2014", "2015"})
      company_.Row("NDATT", {{"ShainID", id}, {"NenchoYY", year}, {"FuyoTenyuryoku", id[0] == '1' ? "1" : "0"}});
  ASSERT_EQ(proc_.ChkFuyoTenyuryoku(150000), 0) << wmtest::Detail();
  EXPECT_EQ(Long("select SHEDT_FuyoTenyuryoku from SHEDT where SHEDT_ShainID = 1"), 0);
  EXPECT_EQ(Long("select count(*) from SHEDT where SHEDT_ShainID <> 1 and SHEDT_FuyoTenyuryoku = 1"), 2);
  EXPECT_EQ(Long("select NDATT_FuyoTenyuryoku from NDATT where NDATT_ShainID = 1 and NDATT_NenchoYY = 2015"), 0);
  EXPECT_EQ(Long("select count(*) from NDATT where NDATT_NenchoYY = 2015 and NDATT_FuyoTenyuryoku = 1"), 2);
  EXPECT_EQ(Long("select count(*) from NDATT where NDATT_NenchoYY = 2014 and NDATT_FuyoTenyuryoku = 1"), 3);
  ClGyomuMgr::Instance()->SetNowYM(0, 0);
}

}  // namespace
