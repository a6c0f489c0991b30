// The record transforms of the merged conversion's system and master
// tables, worked by hand from the older rows: menu positions, the bank
// rename, the day kind of items, the personnel classes of the first
// personnel version, the processing months of both products.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "ClConvRecord.h"
#include "ClEnvMgr.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"

namespace {

// Feeds hand-filled older rows to the Make methods of ClConvRecord and compares the new rows with
// values worked out by hand. The fixture replaces the conversion's global clock by a fixed one for
// the length of each test, so stamped dates can be compared exactly. A method returns 0 when it
// has made its row and -10007 for a missing pointer. A layout test first ties the structs to the
// row sizes of the reader's holders. The bonus and year-end rows are built as raw bytes at fixed
// offsets instead, so those tests check the row size before they fill a buffer.
constexpr double kMergeRecordNow = 46000.5;  // 9 Dec 2025, noon
// A plain function, because the hook is a bare function pointer. The half day matters: a transform
// that stamped only the date would give 46000 and fail the comparisons.
double MergeRecordClock() { return kMergeRecordNow; }

// The clock hook is global while gtest builds a new fixture for each test, so the hook has to be
// put back, and rec_ carries nothing from one test to the next.
class ConvRecordTest : public ::testing::Test {
 protected:
  // Saves the hook before replacing it; in the other order TearDown would put the fixed clock
  // back.
  void SetUp() override {
    saved_ = convhook::RecordNow;
    convhook::RecordNow = MergeRecordClock;
  }
  // Runs after a fatal assertion in a test body too, so the fixed clock does not leak into later
  // tests.
  void TearDown() override { convhook::RecordNow = saved_; }
  double (*saved_)() = nullptr;
  ClConvRecord rec_;
};

// Gives -1 for a kind outside the catalogue, which equals no struct size, so a misspelled kind
// fails its comparison instead of dereferencing null. The management layouts are not consulted
// here.
int RowSizeOf(const char* kind) {
  const convreader::KindDesc* d = convreader::FindKindDesc(kind);
  return d ? convreader::HolderOpsOfSlot(d->Slot)->rowSize : -1;
}

// The transforms read the rows the reader's holders bind.
TEST(ConvRecordLayout, OlderRowsAreTheHoldersRows) {
  // Where a struct is longer than the older row, the difference is subtracted: SKIN1 has 128 bytes
  // against the struct's 140, three columns of 4 bytes less. Equal sizes do not prove an equal
  // column order; the tests below check values for that.
  const struct {
    const char* kind;
    size_t size;
  } cases[] = {
      {"KSYKP", sizeof(StConvKSYK)},   {"KSYK1", sizeof(StConvKSYK)},   {"KANOP", sizeof(StConvKANO)},
      {"KANO1", sizeof(StConvKANO)},   {"SDBKP", sizeof(StConvSDBK)},   {"SDBK1", sizeof(StConvSDBK)},
      {"BUMNP", sizeof(StConvBUMNP)},  {"BANKP", sizeof(StConvBANKP)},  {"SITNP", sizeof(StConvSITNP)},
      {"AREAP", sizeof(StConvAREAP)},  {"ITEMP", sizeof(StConvITEMP)},  {"NOWPP", sizeof(StConvNOWPP)},
      {"NOWD0", sizeof(StConvNOWD0)},  {"NOWD1", sizeof(StConvNOWD1)},  {"YAKUP", sizeof(StConvYAKUP)},
      {"GITMP", sizeof(StConvGITMP)},  {"ITEM1", sizeof(StSJIMINFO)},   {"IMDT1", sizeof(StIMDTINFO)},
      {"HTDT1", sizeof(StHTDTINFO)},   {"BUMN1", sizeof(StBUMNINFO)},   {"HIST1", sizeof(StHISTINFO)},
      {"WKCL1", sizeof(StWKCLINFO)},   {"WKDT1", sizeof(StWKDTINFO)},   {"RESN1", sizeof(StRESNINFO)},
      {"PCNTP", sizeof(StConvPCNTP)},  {"BCLDP", sizeof(StConvBCLDP)},  {"BCNTP", sizeof(StConvCount)},
      {"NCNTP", sizeof(StConvCount) - 4},  // its one number
      {"SGRP1", sizeof(StSGRPINFO)},   {"SSTD1", sizeof(StSSTDINFO)},   {"STDT1", sizeof(StSTDTINFO)},
      {"STDF1", sizeof(StSTDFINFO)},   {"STDS1", sizeof(StSTDSINFO)},   {"SKDAP", sizeof(StConvSKDAP)},
      {"GHDAP", sizeof(StConvSKDAP)},  {"TIMEP", sizeof(StConvTIMEP)},  {"TME2P", sizeof(StConvTME2P)},
      {"DLGIP", sizeof(StDLGIINFO)},   {"DLGI1", sizeof(StDLGIINFO)},   {"SCDLP", sizeof(StSCDLTINFO)},
      {"PHEDP", sizeof(StConvPHEDP)},  {"BKINP", sizeof(StConvBKINP)},  {"PRIFP", sizeof(StConvPRIFP)},
      {"PRI2P", sizeof(StConvPRI2P)},  {"PCLDP", sizeof(StPCLDINFO)},   {"GCAL1", sizeof(StGCALINFO)},
      {"SGSW1", sizeof(StSGSWINFO)},   {"SGSD1", sizeof(StSGSDINFO)},   {"SMDGP", sizeof(StSMDGINFO)},
      {"SSETP", sizeof(StSSETTINFO)},  {"BSETP", sizeof(StBSETTINFO)},  {"SSKJP", sizeof(StSSKJINFO)},
      {"COMPP", sizeof(StConvCOMPP)},  {"PSKJP", sizeof(StPSKJINFO)},   {"PKINP", sizeof(StPKININFO)},
      {"PBNKP", sizeof(StPBNKINFO)},   {"NBNKP", sizeof(StNBNKINFO)},   {"SREG1", sizeof(StSREGINFO)},
      {"SWCL1", sizeof(StSWCLINFO)},   {"SWOD1", sizeof(StSWODINFO)},   {"SDUT1", sizeof(StSDUTINFO)},
      {"TRAN1", sizeof(StTRANINFO)},   {"CMPR1", sizeof(StCMPRINFO)},   {"KAISP", sizeof(StKAISINFO)},
      {"SINFP", sizeof(StSINFINFO)},   {"SINF1", sizeof(StSINFINFO)},   {"SDETP", sizeof(StSDETINFO)},
      {"SDET1", sizeof(StSDETINFO)},   {"SSIM1", sizeof(StSSIMINFO)},   {"SHUYP", sizeof(StConvSHUYP)},
      {"SKIN1", sizeof(StSKININFO) - 12},  // without the last three columns
      {"SKNT1", sizeof(StSKNTINFO) - 8},   // without the last two
  };
  for (const auto& c : cases) EXPECT_EQ(RowSizeOf(c.kind), static_cast<int>(c.size)) << c.kind;
}

// Missing pointers must be found before anything is written, since a caller may pass some valid
// targets together with a null one.
TEST_F(ConvRecordTest, NullTargetsWriteNothing) {
  // Marker values, neither of them 0, so that even a cleared output would be noticed.
  int32_t pv = 5, qv = 6;
  EXPECT_EQ(rec_.MakeKsykInfo(1, 1, 2, 3, 4, nullptr), -10007);
  EXPECT_EQ(rec_.MakeKmnkKeyCode({}, {}, nullptr, 0), -10007);
  StSDBKINFO s{};
  // The record and the personnel version are valid here and only the payroll version is null; qv
  // must still be 6 afterwards.
  EXPECT_EQ(rec_.MakeSdbkInfo(0, 1, 1, {}, {}, &s, nullptr, &qv), -10007);
  // The reverse case: both versions are valid, the record is null.
  EXPECT_EQ(rec_.MakeSdbkInfo(0, 1, 1, {}, {}, nullptr, &pv, &qv), -10007);
  EXPECT_EQ(pv, 5);
  EXPECT_EQ(qv, 6);
  EXPECT_EQ(rec_.MakeBankInfo({}, nullptr), -10007);
  EXPECT_EQ(rec_.MakeNowdInfo(1, 0, {}, {}, {}, 0, nullptr), -10007);
  EXPECT_EQ(rec_.MakeImdtInfo({}, {}, nullptr, 1, 0, 10000), -10007);
}

// The first argument picks the pair of values: 1 takes the payroll's 11 and 12, 2 the personnel
// side's 21 and 22. The third value is 7 either way.
TEST_F(ConvRecordTest, SystemValuesTakeTheirSourceAndSeven) {
  StKSYKINFO out{};
  ASSERT_EQ(rec_.MakeKsykInfo(1, 11, 12, 21, 22, &out), 0);  // payroll, also with personnel values there
  // The unary plus, here and below, hands EXPECT_EQ a copied value. Its parameters are references,
  // and a member of a packed row need not be aligned.
  EXPECT_EQ(+out.Value1, 11);
  EXPECT_EQ(+out.Value2, 12);
  EXPECT_EQ(+out.Value3, 7);
  // The record still holds 11 and 12 from the first call, so the checks also show that both are
  // overwritten.
  ASSERT_EQ(rec_.MakeKsykInfo(2, 11, 12, 21, 22, &out), 0);
  EXPECT_EQ(+out.Value1, 21);
  EXPECT_EQ(+out.Value2, 22);
  EXPECT_EQ(+out.Value3, 7);
}

// Mode 0 converts the payroll row, modes 1 and 2 the personnel row. A payroll code keeps its
// number even without a menu position (9010 gives position 0 and 9010), while a personnel code is
// renumbered (1040 in mode 1 gives position 5 and 1030) or, without a counterpart, becomes 0 in
// both columns. That is no error: the return value is still 0.
TEST_F(ConvRecordTest, AccessCodesLandOnTheirMenuPositions) {
  const struct {
    int mode;
    int32_t from, position, kino;
  } cases[] = {
      {0, 2130, 35, 2130},  {0, 2120, 38, 2120}, {0, 1010, 2, 1010},     {0, 10010, 161, 10010},
      {0, 9010, 0, 9010},   {1, 1040, 5, 1030},  {1, 1030, 0, 0},        {1, 12080, 161, 10010},
      {1, 2030, 26, 13100}, {2, 2030, 26, 13100}, {2, 6070, 122, 14070}, {2, 1010, 0, 0},
      {2, 8040, 0, 0},
  };
  for (const auto& c : cases) {
    // Only the row that the mode should read is filled; reading the other one would give code 0
    // and an empty key.
    StConvKANO payroll{}, personnel{};
    (c.mode == 0 ? payroll : personnel).KinoNo = c.from;
    // Five bytes: the four characters and their terminating null.
    std::memcpy((c.mode == 0 ? payroll : personnel).KeyCode, "AB12", 5);
    StKMNKINFO out{};
    ASSERT_EQ(rec_.MakeKmnkKeyCode(payroll, personnel, &out, +c.mode), 0);
    EXPECT_EQ(+out.No, +c.position) << c.mode << " " << c.from;
    EXPECT_EQ(+out.KinoNo, +c.kino) << c.mode << " " << c.from;
    // The key code is carried over even when the menu position is 0.
    EXPECT_STREQ(out.KeyCode, "AB12");
  }
}

// The first argument chooses the list the entry comes from, 0 payroll and 1 personnel; the next
// two say which sources exist. The versions read from the sources go back through the two
// pointers, while the record itself gets the running program's schema version.
TEST_F(ConvRecordTest, DatabaseVersionRecord) {
  const StConvSDBK payroll{36000, 36100, 150100}, personnel{37000, 37100, 20000};
  int32_t pv = 0, qv = 0;
  StSDBKINFO out{};
  ASSERT_EQ(rec_.MakeSdbkInfo(0, 1, 1, payroll, personnel, &out, &pv, &qv), 0);
  EXPECT_EQ(+out.CreateYMD, 36000);
  // Stamped by the clock and not taken from the payroll row's 36100; the creation date above does
  // come from the source.
  EXPECT_EQ(+out.UpdateYMD, kMergeRecordNow);
  EXPECT_EQ(+out.SchemaVersion, ClEnvMgr::Instance()->GetSrvSchemaVersion());
  EXPECT_EQ(pv, 150100);
  EXPECT_EQ(qv, 20000);
  // A marker that shows whether the call writes the payroll version when there is no payroll
  // source.
  pv = -1;
  ASSERT_EQ(rec_.MakeSdbkInfo(1, 0, 1, payroll, personnel, &out, &pv, &qv), 0);
  EXPECT_EQ(+out.CreateYMD, 37000);  // a pair entry from the personnel list
  EXPECT_EQ(pv, -1);                // no payroll source: as the caller set it
}

// The rename needs both the code 9900 and the exact old name. A trailing space or the code 9901
// leaves the row alone, and the kana changes only together with the name.
TEST_F(ConvRecordTest, PostalSavingsBankIsRenamed) {
  const struct {
    int32_t code;
    const char* name;
    const char* expectName;
    const char* expectKana;
  } cases[] = {
      {9900, "郵政省貯金局", "ゆうちょ銀行", "ﾕｳﾁｮｷﾞﾝｺｳ"},
      {9900, "郵政省貯金局 ", "郵政省貯金局 ", "ｶﾅ"},
      {9901, "郵政省貯金局", "郵政省貯金局", "ｶﾅ"},
      {1, "みずほ銀行", "みずほ銀行", "ｶﾅ"},
  };
  for (const auto& c : cases) {
    StConvBANKP in{};
    in.BankCode = c.code;
    in.CreateYMD = 35000;
    std::strcpy(in.BankName, c.name);
    std::strcpy(in.BankNameKana, "ｶﾅ");
    StBANKINFO out{};
    ASSERT_EQ(rec_.MakeBankInfo(in, &out), 0);
    EXPECT_EQ(+out.BankCode, +c.code);
    EXPECT_STREQ(out.BankName, c.expectName);
    EXPECT_STREQ(out.BankNameKana, c.expectKana);
    EXPECT_EQ(+out.CreateYMD, 35000);
    EXPECT_EQ(+out.UpdateYMD, kMergeRecordNow);
    EXPECT_EQ(+out.AppliedStartYMD, 0);
  }
}

// Department and area rows are copied column by column; the item rows further down may also have
// their name replaced, by number.
TEST_F(ConvRecordTest, MasterRowsKeepKeysAndTexts) {
  StConvBUMNP b{};
  b.DaiIchiCode = 1, b.ChuIchiCode = 2, b.ShoIchiCode = 3, b.CreateYMD = 35500, b.UpdateYMD = 35600, b.DeptCode = 120;
  std::strcpy(b.DeptName, "総務部");
  std::strcpy(b.DeptPrintName, "総務部（本社）");
  StBUMNINFO bo{};
  ASSERT_EQ(rec_.MakeBumnInfo(b, &bo), 0);
  // Folds three keys into one number: 1, 2, 3 gives 123, while swapping the first two would give
  // 213.
  EXPECT_EQ(+bo.DaiIchiCode * 100 + bo.ChuIchiCode * 10 + bo.ShoIchiCode, 123);
  EXPECT_EQ(+bo.CreateYMD, 35500);
  EXPECT_EQ(+bo.UpdateYMD, kMergeRecordNow);
  EXPECT_EQ(+bo.DeptCode, 120);
  EXPECT_STREQ(bo.DeptPrintName, "総務部（本社）");

  StConvAREAP a{};
  a.KenCode = 13, a.AreaCode = 101, a.CreateYMD = 35000;
  std::strcpy(a.JichitaiCode, "131016");
  std::strcpy(a.ShiteiBango, "00123");
  std::strcpy(a.KenName, "東京都");
  std::strcpy(a.ShityosonName, "千代田区");
  StAREAINFO ao{};
  ASSERT_EQ(rec_.MakeAreaInfo(a, &ao), 0);
  EXPECT_STREQ(ao.JichitaiCode, "131016");
  EXPECT_STREQ(ao.ShityosonName, "千代田区");
  EXPECT_STREQ(ao.PayBankName, "");

  StSJIMINFO s{};
  s.ItemID = 1001, s.ItemSetting = 4, s.AppliedStartYMD = 36000;
  std::strcpy(s.ItemName, "社員種別");
  StSJIMINFO so{};
  // Item 1001 is renamed by its number. Item 1003 below carries the same old text and keeps it.
  ASSERT_EQ(rec_.MakeSjimInfo(s, &so), 0);
  EXPECT_STREQ(so.ItemName, "社員区分");
  EXPECT_EQ(+so.ItemSetting, 4);
  EXPECT_EQ(+so.AppliedStartYMD, 36000);
  // The name in the row is still the one for 1001, so getting 退職理由 shows that the number alone
  // decides.
  s.ItemID = 1002;
  ASSERT_EQ(rec_.MakeSjimInfo(s, &so), 0);
  EXPECT_STREQ(so.ItemName, "退職理由");
  s.ItemID = 1003;
  ASSERT_EQ(rec_.MakeSjimInfo(s, &so), 0);
  EXPECT_STREQ(so.ItemName, "社員種別");

  // The same renaming in the history rows, by discrete number. 1005046 is the neighbour of a
  // renamed number and must keep its own text.
  const struct {
    int32_t discrete;
    const char* name;
  } h[] = {{1005045, "社員区分"}, {1005075, "退職理由"}, {1020020, "退職理由"}, {1005046, "旧名称"}};
  for (const auto& c : h) {
    StHTDTINFO in{};
    in.DiscreteNo = c.discrete;
    in.FieldValue4 = 9;
    std::strcpy(in.Name, "旧名称");
    StHTDTINFO out{};
    ASSERT_EQ(rec_.MakeHtdtInfo(in, &out), 0);
    EXPECT_STREQ(out.Name, c.name) << c.discrete;
    EXPECT_EQ(+out.FieldValue4, 9);
  }
}

// Day kind 10 becomes 0 for item ids that begin with 21, and other kinds stay. 20999 and 22010 lie
// on either side of that range and keep their 10, while 21999 is still inside.
TEST_F(ConvRecordTest, DayKindOfAttendanceItems) {
  const struct {
    const char* id;
    int32_t dayKind, expect;
  } cases[] = {{"21010", 10, 0}, {"22010", 10, 10}, {"21010", 3, 3}, {"20999", 10, 10}, {"21999", 10, 0}};
  for (const auto& c : cases) {
    StConvITEMP in{};
    std::strcpy(in.ItemID, c.id);
    in.DayKind = c.dayKind;
    in.ItemKind = 2;
    // Different values in each flag, 100 to 136, so a block shifted by one column shows at its
    // first or last member.
    for (int i = 0; i < 37; ++i) in.Flags[i] = 100 + i;
    StITEMINFO out{};
    ASSERT_EQ(rec_.MakeItemInfo(in, &out), 0);
    EXPECT_EQ(+out.DayKind, +c.expect) << c.id;
    EXPECT_EQ(+out.ItemKind, 2);
    EXPECT_EQ(+out.KoteiHendoYN, 100);
    EXPECT_EQ(+out.TsukinHasuShori, 136);  // the 37th
    // No input value is meant for these columns, so nothing of the flag block may spill into them.
    EXPECT_EQ(+out.RoukiUsualOverWorkExtraRate1, 0);
    EXPECT_EQ(+out.RoukiUsualOverWorkHasuShori, 0);
  }
}

// The fourth argument picks the source, 1 the item detail and 0 the job title; the fifth is the
// display order and the last the personnel version.
TEST_F(ConvRecordTest, ItemDetailsOfBothProducts) {
  // The first personnel version's employee classes: part-timers by sub id
  // and name together.
  const struct {
    long version;
    int32_t item, sub;
    const char* name;
    int32_t expect;
  } cases[] = {
      {10000, 1001, 8, "アルバイト", 2}, {10000, 1001, 9, "パート", 2}, {10000, 1001, 8, "パート", 1},
      {10000, 1001, 3, "正社員", 1},     {20000, 1001, 8, "アルバイト", 7}, {10000, 1002, 8, "アルバイト", 7},
  };
  for (const auto& c : cases) {
    StIMDTINFO in{};
    // 7 marks an untouched class. It survives for version 20000 and for item 1002; for version
    // 10000 and item 1001 it is replaced by 2 or 1. Sub id 8 counts as part-time only with its own
    // name アルバイト: 8 with パート gives 1.
    in.ItemID = c.item, in.SubID = c.sub, in.DetailValue1 = 7, in.DetailAmount = 50000;
    std::strcpy(in.DetailName, c.name);
    StIMDTINFO out{};
    ASSERT_EQ(rec_.MakeImdtInfo({}, in, &out, 1, 0, +c.version), 0);
    EXPECT_EQ(+out.DetailValue1, +c.expect) << c.version << " " << c.item << " " << c.sub;
    EXPECT_EQ(+out.DetailAmount, 50000);
  }
  StConvYAKUP title{};
  title.YakushokuId = 4, title.CreateYMD = 35000;
  std::strcpy(title.YakushokuName, "代表取締役");
  StIMDTINFO out{};
  // A job title becomes a detail of item 1014, with the title's id as its sub id and the order
  // taken from the argument.
  ASSERT_EQ(rec_.MakeImdtInfo(title, {}, &out, 0, 3, 20000), 0);
  EXPECT_EQ(+out.ItemID, 1014);
  EXPECT_EQ(+out.SubID, 4);
  EXPECT_EQ(+out.DispOrder, 3);
  EXPECT_STREQ(out.DetailName, "代表取締役");
  // Titles are stamped the other way round from the master rows above: the creation date is the
  // clock's, not the title's 35000, and the update date stays 0.
  EXPECT_EQ(+out.CreateYMD, kMergeRecordNow);
  EXPECT_EQ(+out.UpdateYMD, 0);
}

TEST_F(ConvRecordTest, GroupItemsTakeTheirOrder) {
  StConvGITMP in{};
  in.GroupId = 12, in.CreateYMD = 35000;
  std::strcpy(in.ItemId, "10100");
  std::strcpy(in.Formula, "A+B");
  // First and last element of the array, which land in the separately named columns 1 and 20; an
  // offset slip in between would move the last one.
  std::strcpy(in.FormulaItem[0], "10010");
  std::strcpy(in.FormulaItem[19], "10200");
  StGITMINFO out{};
  ASSERT_EQ(rec_.MakeGitmInfo(in, 3, &out), 0);
  EXPECT_EQ(+out.GroupId, 12);
  EXPECT_STREQ(out.ItemId, "10100");
  EXPECT_EQ(+out.ItemOrder, 3);
  // Set by the transform; the input row here does not supply it.
  EXPECT_EQ(+out.GroupItemFlag, 1);
  EXPECT_STREQ(out.FormulaItem1, "10010");
  EXPECT_STREQ(out.FormulaItem20, "10200");
}

// The processing months by their columns: the first pay month, its flag,
// the introduction year, the current and newest pay month, the time
// card's, the three further numbers.
std::vector<int32_t> MergeRecordMonths(const StNOWDINFO& n) {
  // Copies the ten members into a vector, so one comparison covers them and a failure prints the
  // whole row. The order must stay that of the expected lists below.
  return {n.StandardYM, n.StandardYMYN, n.DonyuYY, n.PRNowYM, n.PRNewYM,
          n.TCNowYM,    n.TCNewYM,      n.Value1,  n.Value2,  n.Value3};
}

// The introduction month is the earlier of the payroll's own and January of the personnel start
// year: 2002 gives 200201, before 200301, while 2004 gives 200401, after it. The creation date is
// the payroll's if there is one. An unknown personnel version leaves months and creation date at
// 0, even with a payroll present, and still returns 0.
TEST_F(ConvRecordTest, ProcessingMonthsOfBothProducts) {
  const StConvNOWPP payroll{34000, 34100, 200404, 200301};
  // The months come in pairs, current then newest. With personnel alone the pay month is the
  // smaller current one, min(200403, 200402) = 200402, and the new row's newest month is set to
  // that same value.
  const StConvNOWD0 first{35000, 35100, 1, 1, 2002, {200403, 200404, 200402, 200403}};
  // Three pairs here instead of two, so the earliest current month is the third pair's 200403,
  // while the time card still takes the first pair's 200405.
  const StConvNOWD1 later{36000, 36100, 1, 1, 2004, {200405, 200406, 200404, 200405, 200403, 200404}};
  const struct {
    const char* name;
    int withPayroll, withPersonnel;
    long version;
    double create;
    std::vector<int32_t> months;
  } cases[] = {
      // Introduced 200301, working on 200404: the year as a year.
      {"payroll only", 1, 0, 0, 34000, {200301, 0, 2003, 200404, 200404, 200404, 200404, 0, 0, 0}},
      // Start year 2002: January 2002 is before the payroll's 200301; the
      // time card's month the personnel side's first current month.
      {"both, first version", 1, 1, 10000, 34000, {200201, 0, 2002, 200404, 200404, 200403, 200403, 0, 0, 0}},
      {"both, later version", 1, 1, 20000, 34000, {200301, 0, 2003, 200404, 200404, 200405, 200405, 0, 0, 0}},
      // The earliest current month of the personnel sides, January of the start.
      {"personnel only, first", 0, 1, 10000, 35000, {200201, 0, 2002, 200402, 200402, 200403, 200403, 0, 0, 0}},
      {"personnel only, later", 0, 1, 20000, 36000, {200401, 0, 2004, 200403, 200403, 200405, 200405, 0, 0, 0}},
      {"unknown personnel version", 1, 1, 10100, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    StNOWDINFO out{};
    ASSERT_EQ(rec_.MakeNowdInfo(c.withPayroll, c.withPersonnel, payroll, first, later, c.version, &out), 0);
    EXPECT_EQ(MergeRecordMonths(out), c.months) << c.name;
    EXPECT_EQ(+out.CreateYMD, +c.create) << c.name;
    EXPECT_EQ(+out.UpdateYMD, kMergeRecordNow) << c.name;
  }
}

TEST_F(ConvRecordTest, SavedFormatsAndDialogInputs) {
  const struct {
    long number;
    const char* name;
  } formats[] = {{1, "住民税設定"}, {3, "社員名簿"}, {101, "社員名簿"}, {103, "役職別社員一覧表"}, {7, ""}};
  // A number without a known format still gives a record, with an empty name and return value 0.
  for (const auto& f : formats) {
    StSINFINFO out{};
    ASSERT_EQ(rec_.MakeSinfInfo(f.number, &out), 0);
    EXPECT_STREQ(out.Text1, f.name) << f.number;
    EXPECT_EQ(+out.CreateYMD, kMergeRecordNow);
  }
  StSDETINFO d{};
  ASSERT_EQ(rec_.MakeSdetInfo(3, 2, 1050, &d), 0);
  EXPECT_EQ(+d.No * 10 + d.Eda, 32);
  EXPECT_EQ(+d.Item, 1050);

  // The mode runs opposite to MakeKmnkKeyCode's: here 1 is the payroll row, whose number stays,
  // and 0 the personnel row, whose number is translated or becomes 0. The texts P and Q show which
  // row was read.
  StDLGIINFO payroll{}, personnel{};
  payroll.KinoNo = 2010, payroll.Eda = 1;
  std::strcpy(payroll.SaveData, "P");
  personnel.Eda = 2;
  std::strcpy(personnel.SaveData, "Q");
  const struct {
    int mode;
    int32_t from, kino;
  } dialogs[] = {{1, 2010, 2010}, {0, 4010, 13010}, {0, 6070, 14070}, {0, 4040, 0}};
  for (const auto& c : dialogs) {
    (c.mode == 1 ? payroll : personnel).KinoNo = c.from;
    StDLGIINFO out{};
    ASSERT_EQ(rec_.MakeDlgiInfo(payroll, personnel, &out, +c.mode), 0);
    EXPECT_EQ(+out.KinoNo, +c.kino) << c.from;
    EXPECT_STREQ(out.SaveData, c.mode == 1 ? "P" : "Q");
    // Unlike most records here, dialog inputs are not stamped with the clock.
    EXPECT_EQ(+out.UpdateYMD, 0);
  }
}

// Three block copies and one filter: the notice rows and the time totals move as runs of bytes or
// numbers, the schedule rows lose certain function codes.
TEST_F(ConvRecordTest, NoticesSchedulesAndTimeTotals) {
  StConvSKDAP n{};
  n.ShainID = 12, n.CreateYMD = 35000;
  // Each byte holds its position plus one, so a number read from the wrong offset cannot match.
  for (size_t i = 0; i < sizeof n.Values; ++i) n.Values[i] = static_cast<unsigned char>(i + 1);
  StSKDAINFO s{};
  ASSERT_EQ(rec_.MakeSkdaInfo(n, &s), 0);
  EXPECT_EQ(+s.ShainID, 12);
  EXPECT_EQ(+s.UpDateYMD, kMergeRecordNow);
  // Bytes 1, 2, 3, 4 read as a little-endian number.
  EXPECT_EQ(+s.KenpoSanteikisoSanteiKikanStart, 0x04030201);
  int32_t last = 0;
  std::memcpy(&last, n.Values + 112, 4);
  EXPECT_EQ(+s.UpdateYN, last);
  EXPECT_STREQ(s.Biko, "");
  EXPECT_EQ(+s.JuzenKaiteiYM, 0);
  StGHDAINFO g{};
  // Both notice kinds have the same older row, so the one input serves both transforms.
  ASSERT_EQ(rec_.MakeGhdaInfo(n, &g), 0);
  EXPECT_EQ(+g.UpdateYN, last);

  StSCDLTINFO sc{};
  // 9015 and 9010 must become 0 while 2010 stays; the codes sit in columns 1, 3 and 20 to cover
  // both ends of the list.
  sc.No = 4, sc.FunctionCode1 = 2010, sc.FunctionCode3 = 9015, sc.FunctionCode20 = 9010, sc.MonthDay = 25;
  StSCDLTINFO so{};
  ASSERT_EQ(rec_.MakeScdlInfo(sc, &so), 0);
  EXPECT_EQ(+so.FunctionCode1, 2010);
  EXPECT_EQ(+so.FunctionCode3, 0);
  EXPECT_EQ(+so.FunctionCode20, 0);
  EXPECT_EQ(+so.MonthDay, 25);

  StConvTIMEP t{};
  t.ShainID = 5;
  for (int i = 0; i < 15; ++i) t.Totals[i] = 100 + i;
  StConvTME2P t2{};
  t2.ShainID = 6, t2.CreateYMD = 36000;
  for (int i = 0; i < 9; ++i) t2.Totals[i] = 200 + i;
  StTIMEINFO both{};
  ASSERT_EQ(rec_.MakeTimeInfo(t, t2, &both, 1, 1), 0);
  EXPECT_EQ(+both.ShainID, 5);
  EXPECT_EQ(+both.PayYM, 100);
  EXPECT_EQ(+both.WorkdayCount, 102);
  int32_t tail[5];
  // The 15 totals of the first record take 60 bytes from PayYM on, and the second record's follow.
  // They begin with its second number, 201, because its first is the pay month that the row
  // already has.
  std::memcpy(tail, reinterpret_cast<const char*>(&both) + offsetof(StTIMEINFO, PayYM) + 15 * 4, sizeof tail);
  EXPECT_EQ(tail[0], 201);
  EXPECT_EQ(tail[4], 205);
  // Only the second record read: its employee and first total, the rest 0.
  StTIMEINFO second{};
  // With both flags 0 the first record must be ignored although it is still filled with employee
  // 5.
  ASSERT_EQ(rec_.MakeTimeInfo(t, t2, &second, 0, 0), 0);
  EXPECT_EQ(+second.ShainID, 6);
  EXPECT_EQ(+second.CreateYMD, 36000);
  EXPECT_EQ(+second.PayYM, 200);
  EXPECT_EQ(+second.WorkdayCount, 0);
  EXPECT_EQ(+second.UpdateYMD, kMergeRecordNow);
}

// The bonus rows of the older layout gain the group column after their
// keys; every other column stays where its name is.
TEST_F(ConvRecordTest, BonusRowsGainTheirGroupColumn) {
  // Fatal on purpose: the buffers and offsets below hold only for rows of exactly this size.
  ASSERT_EQ(RowSizeOf("BSKJP"), 82);
  ASSERT_EQ(RowSizeOf("BBNKP"), 195);
  char bskj[82] = {};
  const int32_t year = 2004001, shain = 12;
  std::memcpy(bskj, &year, 4);
  std::memcpy(bskj + 4, &shain, 4);
  std::strcpy(bskj + 8, "30010");
  const double created = 35000;
  // memcpy, because byte 17 is no aligned place for a double: two keys of 4 bytes and 9 bytes of
  // item id come before it.
  std::memcpy(bskj + 17, &created, 8);
  std::strcpy(bskj + 33, "賞与");
  // Money counts 1/10,000 yen. The amount is beyond the range of 32 bits, so a transform that
  // narrowed it would fail.
  const int64_t amount = 3000000000;  // 300,000 yen
  std::memcpy(bskj + 74, &amount, 8);
  StBSKJINFO b{};
  ASSERT_EQ(rec_.MakeBskjInfo(bskj, &b), 0);
  EXPECT_EQ(+b.ShoriYearCount, year);
  EXPECT_STREQ(b.ItemId, "30010");
  // The older row has no group, so the new column is 0, and the columns behind it must have moved
  // along with their names.
  EXPECT_EQ(+b.GroupID, 0);
  EXPECT_EQ(+b.CreateYMD, 35000);
  EXPECT_EQ(+b.UpdateYMD, kMergeRecordNow);
  EXPECT_STREQ(b.ItemName, "賞与");
  EXPECT_EQ(+b.Amount, amount);

  char bbnk[195] = {};
  const int32_t transfer = 2, bank = 9900;
  std::memcpy(bbnk + 8, &transfer, 4);
  std::strcpy(bbnk + 86, "ﾕｳﾁｮ");  // keys 12, dates 16, four numbers, 11 and 31 bytes
  // 117 is 86 plus the 31 bytes of the kana name before it.
  std::memcpy(bbnk + 117, &bank, 4);
  std::strcpy(bbnk + 133, "山田");
  StBBNKINFO k{};
  ASSERT_EQ(rec_.MakeBbnkInfo(bbnk, &k), 0);
  EXPECT_EQ(+k.FurikomiNo, 2);
  EXPECT_STREQ(k.SourceNameKana, "ﾕｳﾁｮ");
  EXPECT_EQ(+k.DestBankCode, 9900);
  EXPECT_STREQ(k.DestName, "山田");
  // The raw source pointer is checked as well, not only the target.
  EXPECT_EQ(rec_.MakeBbnkInfo(nullptr, &k), -10007);
}

// A year-end row: the blocks keep their columns past the new group column,
// the remarks widen, the pension premium comes from the extension.
TEST_F(ConvRecordTest, YearEndRows) {
  ASSERT_EQ(RowSizeOf("NDATP"), 1419);
  ASSERT_EQ(RowSizeOf("NDA2P"), 68);
  char ndat[1419] = {};
  const int32_t keys[2] = {2004, 12};
  std::memcpy(ndat, keys, 8);
  const double created = 35000;
  std::memcpy(ndat + 8, &created, 8);
  const int64_t paid = 45000000000;  // 4,500,000 yen: PayKinTaxation1
  std::memcpy(ndat + 24, &paid, 8);
  // Remarks are 61 bytes each in the older row, so the third starts 122 bytes into their block.
  std::strcpy(ndat + 1136 + 122, "前職分あり");  // the third remark
  const int32_t zeihyo = 2, last = 1;
  // 1136 + 3 * 61 = 1319: this number follows directly on the third remark, so the older row has
  // no fourth, and Tekiyou4 must come out empty.
  std::memcpy(ndat + 1319, &zeihyo, 4);
  std::memcpy(ndat + 1415, &last, 4);  // NenchoPayType
  char nda2[68] = {};
  const int64_t premium = 1980000000;  // 198,000 yen
  // The premium follows two keys and two dates, 8 + 16 bytes. The extension's own keys stay 0 here
  // and the premium is still taken, so pairing the two rows is the caller's work.
  std::memcpy(nda2 + 24, &premium, 8);
  StNDATINFO out{};
  ASSERT_EQ(rec_.MakeNdatInfo(ndat, nda2, 1, &out), 0);
  EXPECT_EQ(+out.NenchoYY, 2004);
  EXPECT_EQ(+out.ShainID, 12);
  EXPECT_EQ(+out.GroupID, 0);
  EXPECT_EQ(+out.CreateYMD, 35000);
  EXPECT_EQ(+out.UpdateYMD, kMergeRecordNow);
  EXPECT_EQ(+out.PayKinTaxation1, paid);
  EXPECT_STREQ(out.Tekiyou3, "前職分あり");
  EXPECT_STREQ(out.Tekiyou4, "");
  EXPECT_EQ(+out.ZeihyoType, 2);
  EXPECT_EQ(+out.NenchoPayType, 1);
  EXPECT_EQ(+out.KokuminNenkinHoken, premium);
  StNDATINFO without{};
  // The flag says whether an extension exists: with 0 a null pointer is fine and the premium is 0,
  // with 1 the same null is refused.
  ASSERT_EQ(rec_.MakeNdatInfo(ndat, nullptr, 0, &without), 0);
  EXPECT_EQ(+without.KokuminNenkinHoken, 0);
  EXPECT_EQ(rec_.MakeNdatInfo(ndat, nullptr, 1, &without), -10007);
}

}  // namespace
