// The importers of the merged company's results (pay, bonus, year-end,
// attendance) and of its saved formats, notifications and time totals, on
// both engines: a new company made as the program makes one, the older
// payroll and personnel databases beside it, read only.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "MergeFixture.h"
#include "TblRecords.h"
#include "win/codepage.h"
#include "win/oledate.h"

namespace {

using convtest::MergeTestBytes;

double MergeResultsDate(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

class ConvMergeResults : public convtest::MergeDbTest {
 protected:
  ConvMergeResults() : MergeDbTest("cnvt") {}
  void TearDown() override {
    for (StMergeShain* e : list_) delete e;
    MergeDbTest::TearDown();
  }
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }
  void Employee(int32_t id, double hired, double left, int32_t zeihyo) {
    StSHEDINFO s{};
    s.ShainID = id, s.GroupID = 1, s.NyushaYMD = hired, s.TaishokuYMD = left, s.ZeihyoType = zeihyo;
    ASSERT_EQ(ClTblAcr::Instance()->InsertShedInfo(&s, 0), 0) << Detail();
    list_.push_back(new StMergeShain{id, 1});
  }
  std::vector<StMergeShain*> list_;
};

// Year-end rows of the personnel-only employees, introduction April 2008,
// processing March 2010, pay group 1 closing on the 20th: hired 1 June
// 2009, rows for 2009 and 2010 (not 2008: hired after its end), both marks
// 1 for withholding table 1, 0 for tables 2 and 0; one who left on 1
// October 2009, before the closing day of November 2009 (the reference of
// 2010), has 2008 and 2009 only. A payroll employee gets none made.
TEST_F(ConvMergeResults, YearEndRowsOfThePersonnelOnlyEmployees) {
  Sources(false, false);
  ASSERT_EQ(proc_.MergePcnt(0, 201003, 20, 25, 0, 1), 0) << Detail();
  Employee(1, MergeResultsDate(2009, 6, 1), 0, 1);
  Employee(2, MergeResultsDate(2009, 6, 1), 0, 2);
  Employee(3, MergeResultsDate(2009, 6, 1), 0, 0);
  Employee(4, 0, MergeResultsDate(2009, 10, 1), 1);
  list_.push_back(new StMergeShain{9, 0});
  ASSERT_EQ(proc_.MergeNdat(0, &list_, 201003, 200804, 0, 1), 0) << Detail();
  const auto ndat = Rows<StNDATINFO>("NDATT", " ORDER BY NDATT_ShainID, NDATT_NenchoYY");
  std::vector<std::vector<int32_t>> got;
  for (const StNDATINFO& n : ndat) got.push_back({n.ShainID, n.NenchoYY, n.ShinkokushoTeishutsuYN, n.NenchoType});
  EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{{1, 2009, 1, 1},
                                                    {1, 2010, 1, 1},
                                                    {2, 2009, 0, 0},
                                                    {2, 2010, 0, 0},
                                                    {3, 2009, 0, 0},
                                                    {3, 2010, 0, 0},
                                                    {4, 2008, 1, 1},
                                                    {4, 2009, 1, 1}}));
  // An employee of the list that cannot be read again: no made-up row.
  list_.push_back(new StMergeShain{77, 1});
  company_.Srv()->Execute("DELETE FROM NDATT");
  EXPECT_LT(proc_.MergeNdat(0, &list_, 201003, 200804, 0, 1), 0);
  // An introduction after the processing year: nothing made.
  delete list_.back();
  list_.pop_back();
  company_.Srv()->Execute("DELETE FROM NDATT");
  ASSERT_EQ(proc_.MergeNdat(0, &list_, 201003, 201104, 0, 1), 0);
  EXPECT_TRUE(Rows<StNDATINFO>("NDATT").empty());
}

// The payroll's results into their tables; the year-end extension read
// only from the version that has it; the first personnel version's
// working hours not at all; the shorter attendance rows with their
// further columns 0.
TEST_F(ConvMergeResults, ResultsOfBothProducts) {
  IZAMDatabase* payroll = Source(kPayrollDB);
  StPSKJINFO pskj{};
  pskj.PayYM = 202004, pskj.ShainId = 1;
  std::strcpy(pskj.ItemId, "10010");
  Write(payroll, "PSKJP", {MergeTestBytes(pskj)});
  std::string ndat(1419, '\0'), nda2(68, '\0');
  const int32_t key[2] = {2019, 1};
  std::memcpy(ndat.data(), key, sizeof key);
  std::memcpy(nda2.data(), key, sizeof key);
  Write(payroll, "NDATP", {ndat});
  Write(payroll, "NDA2P", {nda2});
  IZAMDatabase* personnel = Source(kPersonnelDB);
  StSKININFO skin{};
  std::memset(&skin, 0x11, sizeof skin);  // the row's 128 bytes, then what it lacks
  skin.ShainID = 1;
  Write(personnel, "SKIN1", {MergeTestBytes(skin).substr(0, 128)});
  Write(personnel, "SDUT1", {std::string(461, '\0')});
  Sources(true, true);
  ASSERT_EQ(proc_.MergePskj(1, 1, 1, nullptr), 0) << Detail();
  EXPECT_EQ(Rows<StPSKJINFO>("PSKJT").size(), 1u);
  for (long version : {19999L, 20000L}) {
    company_.Srv()->Execute("DELETE FROM NDATT");
    ASSERT_EQ(proc_.MergeNdat(1, &list_, 202004, 202004, version, 1), 0) << version << " " << Detail();
    NothingLeftOpen();
    EXPECT_EQ(Rows<StNDATINFO>("NDATT").size(), 1u);
  }
  ASSERT_EQ(proc_.MergeSkin(1, 1, 1, nullptr), 0) << Detail();
  const auto skins = Rows<StSKININFO>("SKINT");
  ASSERT_EQ(skins.size(), 1u);
  const unsigned char* at = reinterpret_cast<const unsigned char*>(&skins[0]);
  for (size_t i = 128; i < sizeof(StSKININFO); ++i) EXPECT_EQ(at[i], 0) << i;
  ASSERT_EQ(proc_.MergeSdut(1, 10000, 1, 1, nullptr), 0);
  EXPECT_TRUE(Rows<StSDUTINFO>("SDUTT").empty());
  ASSERT_EQ(proc_.MergeSdut(1, 20000, 1, 1, nullptr), 0) << Detail();
  EXPECT_EQ(Rows<StSDUTINFO>("SDUTT").size(), 1u);
  // Without their source the importers open nothing.
  for (long r : {proc_.MergePhed(0, 0, 1, 1, nullptr), proc_.MergeBhed(0, 0), proc_.MergeSkin(0, 1, 1, nullptr),
                 proc_.MergeCmpr(0, 1, 1, nullptr)})
    EXPECT_EQ(r, 0);
  NothingLeftOpen();
  // A failing write names the table; nothing is left open.
  EXPECT_LT(proc_.MergePskj(1, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "給与-支給/控除マスターのデータ書き込み");
  NothingLeftOpen();
}

// Saved formats and their columns: a payroll source before 10304 is not
// read and gets the payroll product's defaults (formats 1 to 6, 82
// columns); from 10304 its rows; without personnel rows the personnel
// product's defaults (101 to 103, 43 columns).
TEST_F(ConvMergeResults, SavedFormatsAndDefaults) {
  StSINFINFO own{};
  own.No = 7;
  std::strcpy(own.Text1, "自分の形式");
  IZAMDatabase* payroll = Source(kPayrollDB);
  Write(payroll, "SINFP", {MergeTestBytes(own)});
  Write(payroll, "SDETP", {});
  StSINFINFO mine{};
  mine.No = 150;
  Write(Source(kPersonnelDB), "SINF1", {MergeTestBytes(mine)});
  Sources(true, true);
  auto numbers = [&] {
    std::vector<int32_t> n;
    for (const StSINFINFO& s : Rows<StSINFINFO>("SINFT", " ORDER BY SINFT_No")) n.push_back(+s.No);
    return n;
  };
  ASSERT_EQ(proc_.MergeSinf(1, 1, 10303), 0) << Detail();
  EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 150}));
  ASSERT_EQ(proc_.MergeSinf(1, 1, 10304), 0) << Detail();
  EXPECT_EQ(numbers(), (std::vector<int32_t>{7, 150}));
  ASSERT_EQ(proc_.MergeSinf(1, 0, 10304), 0) << Detail();
  EXPECT_EQ(numbers(), (std::vector<int32_t>{7, 101, 102, 103}));
  NothingLeftOpen();

  ASSERT_EQ(proc_.MergeSdet(1, 0, 10303), 0) << Detail();
  auto sdet = Rows<StSDETINFO>("SDETT", " ORDER BY SDETT_No, SDETT_Eda");
  ASSERT_EQ(sdet.size(), 82u + 43u);
  EXPECT_EQ(+sdet[0].No, 1);
  EXPECT_EQ(+sdet[0].Eda, 1);
  EXPECT_EQ(+sdet[81].No, 6);
  EXPECT_EQ(+sdet[81].Eda, 11);
  EXPECT_EQ(+sdet[82 + 21].No, 102);  // 101 has 21 columns
  // From 10304 an empty payroll table gives neither rows nor defaults.
  ASSERT_EQ(proc_.MergeSdet(1, 0, 10304), 0) << Detail();
  sdet = Rows<StSDETINFO>("SDETT");
  EXPECT_EQ(sdet.size(), 43u);
  NothingLeftOpen();
}

// TIMET: each TIMEP row with its TME2P row of the same employee and pay
// month, a TME2P row without one on its own, nothing of TME2P before 20000.
// KFUYT: the income in whole yen, 0.9999 kept, a quote in a name intact.
TEST_F(ConvMergeResults, TimeTotalsAndNotifications) {
  IZAMDatabase* db = Source(kPayrollDB);
  auto t1 = [](int32_t shain, int32_t ym, int32_t days) {
    StConvTIMEP t{};
    t.ShainID = shain, t.Totals[0] = ym, t.Totals[1] = days;
    return MergeTestBytes(t);
  };
  auto t2 = [](int32_t shain, int32_t ym, int32_t extra) {
    StConvTME2P t{};
    t.ShainID = shain, t.Totals[0] = ym, t.Totals[1] = extra;
    return MergeTestBytes(t);
  };
  Write(db, "TIMEP", {t1(1, 202001, 20), t1(2, 202001, 21)});
  Write(db, "TME2P", {t2(1, 202001, 300), t2(3, 202002, 400)});
  auto kfuy = [](int32_t oiban, const char* name, int64_t income) {
    std::string row(445, '\0');
    const int32_t keys[2] = {1, oiban};
    std::memcpy(row.data(), keys, sizeof keys);
    const double created = 43000;
    std::memcpy(row.data() + 8, &created, sizeof created);
    std::memcpy(row.data() + 28, name, std::strlen(name));
    std::memcpy(row.data() + 146, &income, sizeof income);
    return row;
  };
  Write(db, "KFUYP", {kfuy(1, "O'Brien", 12345678), kfuy(2, "花子", 9999)});
  Sources(true, false);
  auto extraOf = [](const StTIMEINFO& t) {
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(&t) + offsetof(StTIMEINFO, PayYM) + 15 * 4, 4);
    return v;
  };
  ASSERT_EQ(proc_.MergeTime(1, 20000), 0) << Detail();
  NothingLeftOpen();
  auto time = Rows<StTIMEINFO>("TIMET", " ORDER BY TIMET_ShainID");
  ASSERT_EQ(time.size(), 3u);
  EXPECT_EQ(+time[0].ShugyodayCount, 20);
  EXPECT_EQ(extraOf(time[0]), 300);
  EXPECT_EQ(extraOf(time[1]), 0);
  EXPECT_EQ(+time[2].ShainID, 3);
  EXPECT_EQ(+time[2].PayYM, 202002);
  EXPECT_EQ(extraOf(time[2]), 400);
  company_.Srv()->Execute("DELETE FROM TIMET");
  ASSERT_EQ(proc_.MergeTime(1, 19999), 0) << Detail();
  time = Rows<StTIMEINFO>("TIMET", " ORDER BY TIMET_ShainID");
  ASSERT_EQ(time.size(), 2u);
  EXPECT_EQ(extraOf(time[0]), 0);

  ASSERT_EQ(proc_.MergeKfuy(1), 0) << wp::Cp932ToUtf8(Detail());
  NothingLeftOpen();
  const auto rows = Rows<StKFUYINFO>("KFUYT", " ORDER BY KFUYT_Oiban");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rows[0].HifuyoshaName, "O'Brien");
  EXPECT_EQ(+rows[0].IncomeColumn, 12350000);  // 1,234.5678 yen: 1,235
  EXPECT_EQ(+rows[1].IncomeColumn, 9999);
  EXPECT_EQ(+rows[0].BirthYMD1, 0.0);  // a zero date stays none
}

}  // namespace
