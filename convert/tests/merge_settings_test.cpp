// The importers of the merged company's pay side (calendars, counters,
// group items), attendance settings (work groups, standards and their
// codes, calendars) and payroll layouts and print settings, on both
// engines: a new company made as the program makes one, the older payroll
// and personnel databases beside it, read only.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"
#include "MergeFixture.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

using convtest::MergeTestBytes;

double MergeSettingsDate(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}
wp::DateParts MergeSettingsParts(double v) {
  wp::DateParts p{};
  wp::DateToParts(v, &p);
  return p;
}

class ConvMergeSettings : public convtest::MergeDbTest {
 protected:
  ConvMergeSettings() : MergeDbTest("cnvs") {}
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }
  static StPCLDINFO Calendar(int32_t group, int32_t year) {
    StPCLDINFO c{};
    c.GroupId = group, c.CurrentPayYear = year;
    return c;
  }
  static StSTDTINFO TimeCode(int32_t group) {
    StSTDTINFO t{};
    t.GroupID = group, t.StdID = 1, t.StdTimeCode = 1;
    return t;
  }
  static StConvPCNTP Counter(int32_t group, int32_t close, int32_t pay) {
    StConvPCNTP c{};
    c.GroupId = group, c.CloseDay = close, c.PayDay = pay;
    return c;
  }
};

// Without a payroll source: pay group 1's calendars and the bonus
// calendars for 2008 to 2010 (introduction April 2008, processing March
// 2010), one generated row of each counter, the year-end year 2010 handed
// back; the group items stay as the new company holds them.
TEST_F(ConvMergeSettings, PaySideMadeWithoutAPayrollSource) {
  Sources(false, false);
  const auto gitm = Rows<StGITMINFO>("GITMT").size();
  ASSERT_EQ(proc_.MergePcld(0, 201003, 200804, 20, 25, 0, 1), 0) << Detail();
  ASSERT_EQ(proc_.MergePcnt(0, 201003, 20, 25, 0, 1), 0) << Detail();
  ASSERT_EQ(proc_.MergeBcld(0, 201003, 200804), 0) << Detail();
  ASSERT_EQ(proc_.MergeBcnt(0), 0) << Detail();
  long year = 0;
  ASSERT_EQ(proc_.MergeNcnt(0, 201003, &year), 0) << Detail();
  ASSERT_EQ(proc_.MergeGitm(0), 0);
  NothingLeftOpen();
  const auto pcld = Rows<StPCLDINFO>("PCLDT", " ORDER BY PCLDT_GroupId, PCLDT_CurrentPayYear");
  ASSERT_EQ(pcld.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(+pcld[i].GroupId, 1);
    EXPECT_EQ(+pcld[i].CurrentPayYear, int32_t(2008 + i));
    EXPECT_EQ(+pcld[i].WorkDays1, 2500);  // the standard month
  }
  const auto bcld = Rows<StBCLDINFO>("BCLDT", " ORDER BY BCLDT_ShoriYear");
  ASSERT_EQ(bcld.size(), 3u);
  EXPECT_EQ(+bcld[0].ShoriYear, 2008);
  EXPECT_EQ(+bcld[2].ShoriYear, 2010);
  EXPECT_EQ(Rows<StPCNTINFO>("PCNTT").size(), 1u);
  EXPECT_EQ(Rows<StBCNTINFO>("BCNTT").size(), 1u);
  const auto ncnt = Rows<StNCNTINFO>("NCNTT");
  ASSERT_EQ(ncnt.size(), 1u);
  EXPECT_EQ(+ncnt[0].CurrentAdjustYear, 2010);
  EXPECT_EQ(year, 2010);
  EXPECT_EQ(Rows<StGITMINFO>("GITMT").size(), gitm);
}

// A payroll source: each group's stored calendars with their empty months
// filled from the group's own closing and pay days (a group without a
// counter keeps the group before's), and the years from the introduction
// (2009) up to its first stored one made; the items numbered within group
// and category; of several counter rows the first.
TEST_F(ConvMergeSettings, PaySideFromThePayrollSource) {
  IZAMDatabase* db = Source(kPayrollDB);
  StPCLDINFO stored = Calendar(1, 2009);
  stored.CloseDate1 = MergeSettingsDate(2009, 1, 15);  // a month of its own dates
  stored.PayDate1 = MergeSettingsDate(2009, 1, 20);
  stored.WorkDays1 = 1900;
  Write(db, "PCLDP",
        {MergeTestBytes(stored), MergeTestBytes(Calendar(2, 2012)), MergeTestBytes(Calendar(2, 2013)),
         MergeTestBytes(Calendar(3, 2009)), MergeTestBytes(Calendar(4, 2009))});
  Write(db, "PCNTP", {MergeTestBytes(Counter(1, 25, 10)), MergeTestBytes(Counter(3, 10, 25)),
                      MergeTestBytes(Counter(4, 20, 20))});
  StConvCOMPP comp{};
  // 21 days of 7.5 hours: 157.5 hours a month (945,000 hundredths).
  comp.Key = 1, comp.ShugyoNissu = 2100, comp.ShugyoTimeDay = 45000, comp.ShugyoTimeMonth = 945000;
  Write(db, "COMPP", {MergeTestBytes(comp)});
  Write(db, "BCNTP", {MergeTestBytes(StConvCount{35000, 35000, 1, 2}), MergeTestBytes(StConvCount{0, 0, 9, 9})});
  const StConvCount firstYear{35000, 35000, 2011, 0}, laterYear{0, 0, 2015, 0};
  Write(db, "NCNTP", {MergeTestBytes(firstYear).substr(0, 20), MergeTestBytes(laterYear).substr(0, 20)});
  auto item = [](int32_t group, const char* id) {
    StConvGITMP g{};
    g.GroupId = group;
    std::strcpy(g.ItemId, id);
    return MergeTestBytes(g);
  };
  Write(db, "GITMP", {item(1, "1001"), item(1, "1002"), item(1, "2001"), item(2, "1001")});
  Sources(true, false);

  ASSERT_EQ(proc_.MergePcld(1, 201303, 200904, 20, 25, 0, 1), 0) << Detail();
  NothingLeftOpen();
  const auto pcld = Rows<StPCLDINFO>("PCLDT", " ORDER BY PCLDT_GroupId, PCLDT_CurrentPayYear");
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (const StPCLDINFO& c : pcld) keys.emplace_back(c.GroupId, c.CurrentPayYear);
  EXPECT_EQ(keys, (std::vector<std::pair<int32_t, int32_t>>{
                      {1, 2009}, {2, 2009}, {2, 2010}, {2, 2011}, {2, 2012}, {2, 2013}, {3, 2009}, {4, 2009}}));
  ASSERT_EQ(pcld.size(), 8u);
  EXPECT_EQ(+pcld[0].CloseDate1, MergeSettingsDate(2009, 1, 15));  // its own month stays
  EXPECT_EQ(+pcld[0].WorkDays1, 1900);
  EXPECT_EQ(+pcld[0].WorkDays2, 2100);  // the company's days and month's time fill the others
  EXPECT_EQ(+pcld[0].WorkTime2, 945000);
  EXPECT_EQ(+pcld[2].WorkTime12, 945000) << "a year made between the introduction and the first stored";
  // Closing day 25, pay day 10: paid the month after; group 2 has no
  // counter and keeps group 1's; closing 10, pay 25 and 20/20: the same month.
  const struct {
    size_t row;
    int closeDay, payDay, monthsApart;
  } cases[] = {{0, 25, 10, 1}, {1, 25, 10, 1}, {4, 25, 10, 1}, {6, 10, 25, 0}, {7, 20, 20, 0}};
  for (const auto& c : cases) {
    const wp::DateParts close = MergeSettingsParts(pcld[c.row].CloseDate3);
    const wp::DateParts pay = MergeSettingsParts(pcld[c.row].PayDate3);
    EXPECT_EQ(+close.day, +c.closeDay) << c.row;
    EXPECT_EQ(+pay.day, c.payDay) << c.row;
    EXPECT_EQ((pay.year * 12 + pay.month) - (close.year * 12 + close.month), c.monthsApart) << c.row;
  }

  ASSERT_EQ(proc_.MergePcnt(1, 201303, 20, 25, 0, 1), 0) << Detail();
  EXPECT_EQ(Rows<StPCNTINFO>("PCNTT").size(), 3u);
  ASSERT_EQ(proc_.MergeBcnt(1), 0) << Detail();
  const auto bcnt = Rows<StBCNTINFO>("BCNTT");
  ASSERT_EQ(bcnt.size(), 1u);
  EXPECT_EQ(+bcnt[0].CurrentBonusCount, 2);
  long year = 0;
  ASSERT_EQ(proc_.MergeNcnt(1, 201303, &year), 0) << Detail();
  EXPECT_EQ(year, 2011);
  ASSERT_EQ(proc_.MergeGitm(1), 0) << Detail();
  NothingLeftOpen();
  const auto gitm = Rows<StGITMINFO>("GITMT", " ORDER BY GITMT_GroupId, GITMT_ItemId");
  ASSERT_EQ(gitm.size(), 4u);
  const int32_t orders[] = {1, 2, 1, 1};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(+gitm[i].ItemOrder, orders[i]) << gitm[i].ItemId;
  EXPECT_EQ(+gitm[3].GroupId, 2);
}

// Without a personnel source: the default work group, and group 1's
// calendar from 1 November 2009 (introduction April 2010) to 31 December
// 2011, each day once (30 + 31 + 365 + 365 = 791 days); the standards and
// their codes are not touched.
TEST_F(ConvMergeSettings, AttendanceMadeWithoutAPersonnelSource) {
  Sources(false, false);
  const size_t sstd = Rows<StSSTDINFO>("SSTDT").size(), stdt = Rows<StSTDTINFO>("STDTT").size();
  company_.Srv()->Execute("DELETE FROM GCALT");
  ASSERT_EQ(proc_.MergeSgrp(0, 201103), 0) << Detail();
  for (long r : {proc_.MergeSstd(0, 0), proc_.MergeStdt(0, 0), proc_.MergeStdf(0, 0), proc_.MergeStds(0, 0),
                 proc_.MergeSgsw(0), proc_.MergeSgsd(0)})
    EXPECT_EQ(r, 0);
  ASSERT_EQ(proc_.MergeGcal(0, 201103, 201004), 0) << Detail();
  NothingLeftOpen();
  const auto sgrp = Rows<StSGRPINFO>("SGRPT");
  ASSERT_EQ(sgrp.size(), 1u);
  EXPECT_EQ(+sgrp[0].GroupID, 1);
  EXPECT_EQ(Rows<StSSTDINFO>("SSTDT").size(), sstd);
  EXPECT_EQ(Rows<StSTDTINFO>("STDTT").size(), stdt);
  const auto gcal = Rows<StGCALINFO>("GCALT", " ORDER BY GCALT_CalYMD");
  ASSERT_EQ(gcal.size(), 791u);
  EXPECT_EQ(+gcal.front().CalYMD, MergeSettingsDate(2009, 11, 1));
  EXPECT_EQ(+gcal.back().CalYMD, MergeSettingsDate(2011, 12, 31));
  for (size_t i = 1; i < gcal.size(); ++i) ASSERT_EQ(+gcal[i].CalYMD - gcal[i - 1].CalYMD, 1.0) << i;
  for (const StGCALINFO& g : gcal) ASSERT_EQ(+g.GroupID, 1);
}

// A first-version personnel source: every group gains the spare standards
// 6 to 15 and, in each code table where it has rows, their codes (10 time
// bands, 11 fractions, 5 sum conditions each); a later version's rows are
// copied as stored; a group's calendar gains the days from 1 November of
// the year before the introduction up to its first stored day.
TEST_F(ConvMergeSettings, AttendanceFromThePersonnelSource) {
  IZAMDatabase* db = Source(kPersonnelDB);
  auto standard = [](int32_t group, int32_t id, const char* name) {
    StSSTDINFO s{};
    s.GroupID = group, s.StdID = id;
    std::strcpy(s.StdName, name);
    return s;
  };
  const StSSTDINFO first[] = {standard(1, 1, "通常勤務日"), standard(1, 2, "法定休日"), standard(2, 1, "通常勤務日")};
  std::vector<std::string> sstd0;
  for (const StSSTDINFO& s : first) sstd0.push_back(MergeTestBytes(s).substr(0, 85));
  Write(db, "SSTD0", sstd0);
  Write(db, "STDT1", {MergeTestBytes(TimeCode(1)), MergeTestBytes(TimeCode(2))});
  StSTDFINFO fraction{};
  fraction.GroupID = 1, fraction.StdID = 1, fraction.FractionCode = 1;
  Write(db, "STDF1", {MergeTestBytes(fraction)});
  auto day = [](int32_t group, double date) {
    StGCALINFO g{};
    g.GroupID = group, g.CalYMD = date, g.StdID = 3;
    return MergeTestBytes(g);
  };
  Write(db, "GCAL1", {day(1, MergeSettingsDate(2009, 10, 1)), day(3, MergeSettingsDate(2010, 4, 1)),
                      day(3, MergeSettingsDate(2010, 4, 2))});
  Sources(false, true);

  const struct {
    long version;
    size_t sstd, stdt, stdf, stds;
  } cases[] = {
      {10000, 3 + 2 * 10, 2 + 2 * 100, 1 + 110, 0},
      {10100, 0, 2, 1, 0},  // another version: no standards, the codes as stored
  };
  for (const auto& c : cases) {
    ASSERT_EQ(proc_.MergeSstd(1, c.version), 0) << c.version << " " << Detail();
    ASSERT_EQ(proc_.MergeStdt(1, c.version), 0) << c.version << " " << Detail();
    ASSERT_EQ(proc_.MergeStdf(1, c.version), 0) << c.version << " " << Detail();
    ASSERT_EQ(proc_.MergeStds(1, c.version), 0) << c.version << " " << Detail();
    NothingLeftOpen();
    EXPECT_EQ(Rows<StSSTDINFO>("SSTDT").size(), c.sstd) << c.version;
    EXPECT_EQ(Rows<StSTDTINFO>("STDTT").size(), c.stdt) << c.version;
    EXPECT_EQ(Rows<StSTDFINFO>("STDFT").size(), c.stdf) << c.version;
    EXPECT_EQ(Rows<StSTDSINFO>("STDST").size(), c.stds) << c.version;
  }
  ASSERT_EQ(proc_.MergeSstd(1, 10000), 0);
  const auto spare = Rows<StSSTDINFO>("SSTDT", " WHERE SSTDT_GroupID = 2 AND SSTDT_StdID = 15");
  ASSERT_EQ(spare.size(), 1u);
  EXPECT_EQ(+spare[0].DispColor, 0xA0A0A0);
  ASSERT_EQ(proc_.MergeStdt(1, 10000), 0);
  EXPECT_EQ(Rows<StSTDTINFO>("STDTT", " WHERE STDTT_GroupID = 2 AND STDTT_StdID = 6 AND STDTT_StdTimeCode = 10").size(),
            1u);

  company_.Srv()->Execute("DELETE FROM GCALT");
  ASSERT_EQ(proc_.MergeGcal(1, 201103, 201004), 0) << Detail();
  NothingLeftOpen();
  // Group 1 began before the first day: nothing made. Group 3 gains 1
  // November 2009 to 31 March 2010: 30 + 31 + 31 + 28 + 31 = 151 days.
  EXPECT_EQ(Rows<StGCALINFO>("GCALT", " WHERE GCALT_GroupID = 1").size(), 1u);
  const auto g3 = Rows<StGCALINFO>("GCALT", " WHERE GCALT_GroupID = 3 ORDER BY GCALT_CalYMD");
  ASSERT_EQ(g3.size(), 151u + 2u);
  EXPECT_EQ(+g3.front().CalYMD, MergeSettingsDate(2009, 11, 1));
  EXPECT_EQ(+g3[150].CalYMD, MergeSettingsDate(2010, 3, 31));
  EXPECT_EQ(+g3[151].StdID, 3);  // the stored days as they were
}

// A later personnel version: the standards and their codes as stored.
TEST_F(ConvMergeSettings, LaterPersonnelVersionAsStored) {
  IZAMDatabase* db = Source(kPersonnelDB);
  StSSTDINFO s{};
  s.GroupID = 1, s.StdID = 1;
  std::strcpy(s.StdShortName, "通常");
  Write(db, "SSTD1", {MergeTestBytes(s)});
  Write(db, "STDT1", {MergeTestBytes(TimeCode(1))});
  Sources(false, true);
  ASSERT_EQ(proc_.MergeSstd(1, 20000), 0) << Detail();
  ASSERT_EQ(proc_.MergeStdt(1, 20000), 0) << Detail();
  NothingLeftOpen();
  const auto sstd = Rows<StSSTDINFO>("SSTDT");
  ASSERT_EQ(sstd.size(), 1u);
  EXPECT_STREQ(sstd[0].StdShortName, "通常");
  EXPECT_EQ(Rows<StSTDTINFO>("STDTT").size(), 1u);
}

// Payslip print settings: before the later table both further switches 1;
// with it, a setting's own row, or 1 and 1 for a setting without one. A
// stored layout keeps its items, the further twenty empty. No payroll
// source: the tables as the new company holds them.
TEST_F(ConvMergeSettings, LayoutsAndPrintSettings) {
  IZAMDatabase* db = Source(kPayrollDB);
  auto prif = [](int32_t kbn, const char* title) {
    StConvPRIFP p{};
    p.Kbn = kbn;
    std::strcpy(p.Title, title);
    p.PrintYN[0] = 1, p.PrintYN[6] = 1;
    std::strcpy(p.Msg[2], "ご苦労様でした");
    return MergeTestBytes(p);
  };
  Write(db, "PRIFP", {prif(1, "給与明細書"), prif(2, "賞与明細書")});
  Write(db, "PRI2P", {MergeTestBytes(StConvPRI2P{2, 0, 0, 0, 2})});
  StMLAYINFO lay{};
  lay.PayBonusType = 1, lay.GroupId = 1;
  std::strcpy(lay.MeisaiName, "標準");
  std::strcpy(lay.Kojo30, "20300");
  Write(db, "MLAYP", {MergeTestBytes(lay).substr(0, 843)});
  Sources(true, false);
  const struct {
    long version;
    int32_t zengetsu2, hasu2;
  } cases[] = {{10100, 1, 1}, {10101, 0, 2}};
  for (const auto& c : cases) {
    ASSERT_EQ(proc_.MergePrif(1, c.version), 0) << c.version << " " << Detail();
    NothingLeftOpen();
    const auto rows = Rows<StPRIFINFO>("PRIFT", " ORDER BY PRIFT_Kbn");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[0].Title, "給与明細書");
    EXPECT_STREQ(rows[1].Msg3, "ご苦労様でした");
    EXPECT_EQ(+rows[0].ShainPrintYN, 1);
    EXPECT_EQ(+rows[0].SikyuYMDPrintYN, 1);
    EXPECT_EQ(+rows[0].ZengetsuPrintYN, 1) << c.version;  // no row of its own
    EXPECT_EQ(+rows[0].HasuUchiwakePrintYN, 1) << c.version;
    EXPECT_EQ(+rows[1].ZengetsuPrintYN, c.zengetsu2) << c.version;
    EXPECT_EQ(+rows[1].HasuUchiwakePrintYN, c.hasu2) << c.version;
  }
  ASSERT_EQ(proc_.MergeMlay(1), 0) << Detail();
  const auto mlay = Rows<StMLAYINFO>("MLAYT");
  ASSERT_EQ(mlay.size(), 1u);
  EXPECT_STREQ(mlay[0].Kojo30, "20300");
  EXPECT_STREQ(mlay[0].Sonota1_1, "");
  EXPECT_STREQ(mlay[0].Sonota4_5, "");
  for (long r : {proc_.MergeSmdg(1), proc_.MergeSset(1), proc_.MergeBset(1)}) EXPECT_EQ(r, 0) << Detail();
  NothingLeftOpen();

  company_.Srv()->Execute("DELETE FROM MLAYT");
  company_.Row("MLAYT", {{"PayBonusType", "2"}, {"GroupId", "1"}, {"MeisaiName", "'新'"}});
  for (long r : {proc_.MergeMlay(0), proc_.MergeSmdg(0), proc_.MergeSset(0), proc_.MergeBset(0), proc_.MergePrif(0, 0)})
    EXPECT_EQ(r, 0);
  ASSERT_EQ(Rows<StMLAYINFO>("MLAYT").size(), 1u);
  EXPECT_STREQ(Rows<StMLAYINFO>("MLAYT")[0].MeisaiName, "新");
}

}  // namespace
