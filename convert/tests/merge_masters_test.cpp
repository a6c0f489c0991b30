// The importers of the merged conversion's master tables on both engines:
// a new company made as the program makes one, and the company's older
// databases (payroll and personnel of the first and the later version)
// in an older instance beside it, read only. Expected rows are the
// fixture's rows worked through the rules by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ConvFixture.h"
#include "MergeFixture.h"
#include "wm_tablerows.h"
#include "win/globalmem.h"
#include "wm_testopencompany.h"

namespace {

using convtest::MergeTestBytes;

// NOWDT's columns after the two dates, in column order.
std::vector<int32_t> MastersMonths(const StNOWDINFO& n) {
  return {n.StandardYM, n.StandardYMYN, n.DonyuYY, n.PRNowYM, n.PRNewYM,
          n.TCNowYM,    n.TCNewYM,      n.Value1,  n.Value2,  n.Value3};
}

class ConvMergeMasters : public convtest::MergeDbTest {
 protected:
  ConvMergeMasters() : MergeDbTest("cnvm") {}

  // The payroll company: two version rows (the last wins), departments,
  // banks (the postal savings bank under its older name), two branches
  // (one of a key the bank master gave the new company), a municipality,
  // two pay items, the processing months and three job titles.
  void PayrollCompany() {
    IZAMDatabase* db = Source(kPayrollDB);
    Write(db, "SDBKP", {MergeTestBytes(StConvSDBK{36000, 36001, 140000}), MergeTestBytes(StConvSDBK{36500, 36501, 150100})});
    StConvBUMNP b1{1, 0, 0, 36100, 36101, 100, "総務部", "総務部"};
    StConvBUMNP b2{1, 2, 0, 36200, 36201, 120, "経理課", "総務部経理課"};
    Write(db, "BUMNP", {MergeTestBytes(b1), MergeTestBytes(b2)});
    StConvBANKP k1{9900, 35000, 35001, "郵政省貯金局", "ﾕｳｾｲｼｮｳﾁｮｷﾝｷｮｸ"};
    StConvBANKP k2{1, 35000, 35001, "みずほ銀行", "ﾐｽﾞﾎｷﾞﾝｺｳ"};
    Write(db, "BANKP", {MergeTestBytes(k1), MergeTestBytes(k2)});
    StConvSITNP s1{1, 1, 35100, 35101, "旧東京営業部", "ｷｭｳﾄｳｷｮｳ"};
    StConvSITNP s2{9999, 998, 35200, 35201, "試験支店", "ｼｹﾝ"};
    Write(db, "SITNP", {MergeTestBytes(s1), MergeTestBytes(s2)});
    StConvAREAP a{13, 101, 35300, 35301, "131016", "00123", "東京都", "千代田区"};
    Write(db, "AREAP", {MergeTestBytes(a)});
    StConvITEMP i1{"10010", 35400, 35401, "基本給", 1, 0, 2, 0, 0, {}};
    StConvITEMP i2{"21010", 35500, 35501, "出勤日数", 3, 0, 2, 2, 10, {}};
    for (int n = 0; n < 37; ++n) i1.Flags[n] = n % 2, i2.Flags[n] = 1;
    Write(db, "ITEMP", {MergeTestBytes(i1), MergeTestBytes(i2)});
    Write(db, "NOWPP", {MergeTestBytes(StConvNOWPP{35600, 35601, 200404, 200405})});
    // Job titles in id order: 3, 5, 9 (written out of order).
    StConvYAKUP y1{5, 35700, 35701, "部長"}, y2{3, 35700, 35701, "社長"}, y3{9, 35700, 35701, "課長"};
    Write(db, "YAKUP", {MergeTestBytes(y1), MergeTestBytes(y2), MergeTestBytes(y3)});
  }

  // The personnel company of version `version` (10000 or 20000).
  void PersonnelCompany(int32_t version) {
    IZAMDatabase* db = Source(kPersonnelDB);
    Write(db, "SDBK1", {MergeTestBytes(StConvSDBK{37000, 37001, version})});
    Write(db, "BUMN1", {Row("BUMN1").Int("DaiIchiCode", 7).Int("DeptCode", 700).Text("DeptName", "製造部")});
    if (version == 10000)
      Write(db, "NOWD0", {MergeTestBytes(StConvNOWD0{37100, 37101, 0, 0, 2002, {200403, 200404, 200402, 200403}})});
    else
      Write(db, "NOWD1", {MergeTestBytes(StConvNOWD1{37100, 37101, 0, 0, 2004,
                                                     {200405, 200406, 200404, 200405, 200403, 200404}})});
    Write(db, "ITEM1", {Row("ITEM1").Int("ItemID", 1001).Text("Q6", "社員種別").Int("Q7", 3),
                        Row("ITEM1").Int("ItemID", 1003).Text("Q6", "役職").Int("Q7", 0)});
    Write(db, "IMDT1", {Row("IMDT1").Int("ItemID", 1001).Int("SubID", 8).Text("DetailName", "アルバイト").Int("DetailValue1", 0),
                        Row("IMDT1").Int("ItemID", 1001).Int("SubID", 9).Text("DetailName", "正社員").Int("DetailValue1", 0),
                        Row("IMDT1").Int("ItemID", 1014).Int("SubID", 1).Text("DetailName", "人事の役職")});
    Write(db, "HIST1", {Row("HIST1").Int("HistoryID", 1005).Text("HistoryName", "異動履歴")});
    Write(db, "HTDT1", {Row("HTDT1").Int("HistoryID", 1005).Int("SubID", 45).Int("DiscreteNo", 1005045).Text("Name", "社員種別")});
    Write(db, "WKCL1", {Row("WKCL1").Int("ClassID", 1).Text("ClassName", "事務作業").Int("ClassOrder", 4)});
    Write(db, "WKDT1", {Row("WKDT1").Int("DetailID", 2).Text("DetailName", "入力").Int("DetailOrder", 1)});
    Write(db, "RESN1", {Row("RESN1").Int("ReasonID", 3).Text("ReasonName", "慶弔").Text("ReasonShortName", "慶")});
  }

  // The first section's importers in the driver's order.
  long RunAll(int withPayroll, int withPersonnel, long* pv, long* qv, long* nowYM, long* startYM) {
    long r = proc_.MergeSdbk(withPayroll, withPersonnel, 0, pv, qv);
    if (r >= 0) r = proc_.MergeBumn(withPayroll);
    if (r >= 0) r = proc_.MergeBank(withPayroll);
    if (r >= 0) r = proc_.MergeSitn(withPayroll);
    if (r >= 0) r = proc_.MergeArea(withPayroll);
    if (r >= 0) r = proc_.MergeItem(withPayroll);
    if (r >= 0) r = proc_.MergeNowd(withPayroll, withPersonnel, qv, nowYM, startYM);
    if (r >= 0) r = proc_.MergeSjim(withPersonnel, *qv);
    if (r >= 0) r = proc_.MergeImdt(withPayroll, withPersonnel, *qv);
    if (r >= 0) r = proc_.MergeHist(withPersonnel);
    if (r >= 0) r = proc_.MergeHtdt(withPersonnel, *qv);
    if (r >= 0) r = proc_.MergeWkcl(withPersonnel);
    if (r >= 0) r = proc_.MergeWkdt(withPersonnel);
    if (r >= 0) r = proc_.MergeResn(withPersonnel);
    return r;
  }
};

TEST_F(ConvMergeMasters, PayrollOnly) {
  PayrollCompany();
  Sources(true, false);
  const size_t branches = Rows<StSITNINFO>("SITNT").size();
  const auto branch = Rows<StSITNINFO>("SITNT", " WHERE SITNT_BankCode = 1 AND SITNT_ShitenCode = 1");
  ASSERT_EQ(branch.size(), 1u) << "the bank master's branch in the new company";
  const size_t otherDetails = Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID <> 1014").size();
  const size_t sjim = Rows<StSJIMINFO>("SJIMT").size(), resn = Rows<StRESNINFO>("RESNT").size();

  long pv = 0, qv = 0, nowYM = 0, startYM = 0;
  ASSERT_EQ(RunAll(1, 0, &pv, &qv, &nowYM, &startYM), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(pv, 150100);  // the last version row
  EXPECT_EQ(qv, 0);

  // Not cleared: the version row of the payroll source is added.
  const auto sdbk = Rows<StSDBKINFO>("SDBKT");
  const auto added = std::find_if(sdbk.begin(), sdbk.end(), [](const StSDBKINFO& r) { return r.CreateYMD == 36500; });
  ASSERT_NE(added, sdbk.end());
  EXPECT_GT(+added->UpdateYMD, 0);
  EXPECT_EQ(+added->SchemaVersion, ClEnvMgr::Instance()->GetSrvSchemaVersion());

  const auto bumn = Rows<StBUMNINFO>("BUMNT", " WHERE BUMNT_DaiIchiCode = 1 ORDER BY BUMNT_ChuIchiCode");
  ASSERT_EQ(bumn.size(), 2u);
  EXPECT_EQ(+bumn[1].DeptCode, 120);
  EXPECT_STREQ(bumn[1].DeptPrintName, "総務部経理課");
  EXPECT_EQ(+bumn[1].CreateYMD, 36200);

  // Cleared first: the two source banks alone, the postal bank renamed.
  const auto bank = Rows<StBANKINFO>("BANKT", " ORDER BY BANKT_BankCode");
  ASSERT_EQ(bank.size(), 2u);
  EXPECT_STREQ(bank[0].BankName, "みずほ銀行");
  EXPECT_EQ(+bank[1].BankCode, 9900);
  EXPECT_STREQ(bank[1].BankName, "ゆうちょ銀行");
  EXPECT_STREQ(bank[1].BankNameKana, "ﾕｳﾁｮｷﾞﾝｺｳ");

  // Not cleared: the branch of the bank master's key is the source's now.
  EXPECT_EQ(Rows<StSITNINFO>("SITNT").size(), branches + 1);
  const auto replaced = Rows<StSITNINFO>("SITNT", " WHERE SITNT_BankCode = 1 AND SITNT_ShitenCode = 1");
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_STREQ(replaced[0].BranchName, "旧東京営業部");
  EXPECT_EQ(Rows<StSITNINFO>("SITNT", " WHERE SITNT_BankCode = 9999").size(), 1u);

  const auto area = Rows<StAREAINFO>("AREAT", " WHERE AREAT_KenCode = 13 AND AREAT_AreaCode = 101");
  ASSERT_EQ(area.size(), 1u);
  EXPECT_STREQ(area[0].ShityosonName, "千代田区");

  const auto item = Rows<StITEMINFO>("ITEMT", " ORDER BY ITEMT_ItemID");
  ASSERT_EQ(item.size(), 2u);
  EXPECT_STREQ(item[1].ItemID, "21010");
  EXPECT_EQ(+item[1].DayKind, 0);  // day kind 10 of an attendance-day item
  EXPECT_EQ(+item[0].TaxationYN, 1);
  EXPECT_EQ(+item[1].TsukinHasuShori, 1);
  EXPECT_EQ(+item[1].RoukiUsualOverWorkExtraRate1, 0);

  // Payroll only: its months everywhere; 200405 handed back, January kept.
  EXPECT_EQ(nowYM, 200404);
  EXPECT_EQ(startYM, 200405);
  const auto nowd = Rows<StNOWDINFO>("NOWDT");
  ASSERT_EQ(nowd.size(), 1u);
  EXPECT_EQ(MastersMonths(nowd[0]), (std::vector<int32_t>{200401, 0, 2004, 200404, 200404, 200404, 200404, 0, 0, 0}));

  // Item 1014 is the payroll job titles in id order; the rest stays.
  const auto titles = Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID = 1014 ORDER BY IMDTT_DispOrder");
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(+titles[0].SubID, 3);
  EXPECT_STREQ(titles[0].DetailName, "社長");
  EXPECT_EQ(+titles[1].SubID, 5);
  EXPECT_EQ(+titles[2].SubID, 9);
  EXPECT_EQ(+titles[2].DispOrder, 3);
  EXPECT_EQ(Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID <> 1014").size(), otherDetails);
  // The personnel tables as the new company holds them.
  EXPECT_EQ(Rows<StSJIMINFO>("SJIMT").size(), sjim);
  EXPECT_EQ(Rows<StRESNINFO>("RESNT").size(), resn);
}

TEST_F(ConvMergeMasters, PersonnelFirstVersionOnly) {
  PersonnelCompany(10000);
  Sources(false, true);
  const size_t banks = Rows<StBANKINFO>("BANKT").size();
  long pv = 0, qv = 0, nowYM = 0, startYM = 0;
  ASSERT_EQ(RunAll(0, 1, &pv, &qv, &nowYM, &startYM), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(pv, 0);
  EXPECT_EQ(qv, 10000);
  EXPECT_EQ(Rows<StBANKINFO>("BANKT").size(), banks);  // not cleared without a payroll source
  const auto bumn = Rows<StBUMNINFO>("BUMNT", " WHERE BUMNT_DaiIchiCode = 7");
  ASSERT_EQ(bumn.size(), 1u);
  EXPECT_STREQ(bumn[0].DeptName, "製造部");

  // The earlier personnel current month and January of the start year.
  EXPECT_EQ(nowYM, 200402);
  EXPECT_EQ(startYM, 200201);
  const auto nowd = Rows<StNOWDINFO>("NOWDT");
  ASSERT_EQ(nowd.size(), 1u);
  EXPECT_EQ(MastersMonths(nowd[0]), (std::vector<int32_t>{200201, 0, 2002, 200402, 200402, 200403, 200403, 0, 0, 0}));

  const auto sjim = Rows<StSJIMINFO>("SJIMT", " ORDER BY SJIMT_ItemID");
  ASSERT_EQ(sjim.size(), 3u);
  EXPECT_EQ(+sjim[0].ItemID, 34);
  EXPECT_STREQ(sjim[0].ItemName, "パート管理区分");
  EXPECT_STREQ(sjim[1].ItemName, "社員区分");
  EXPECT_EQ(+sjim[1].ItemSetting, 3);

  // Cleared whole: the personnel rows (item 1014 too) and the fixed rows.
  const auto imdt = Rows<StIMDTINFO>("IMDTT", " ORDER BY IMDTT_ItemID, IMDTT_SubID");
  ASSERT_EQ(imdt.size(), 6u);
  EXPECT_EQ(+imdt[0].ItemID, 1);
  EXPECT_EQ(+imdt[0].SubID, 3);
  EXPECT_STREQ(imdt[1].DetailName, "パート管理しない");
  EXPECT_EQ(+imdt[2].DispOrder, 2);
  EXPECT_STREQ(imdt[2].DetailName, "パート管理する");
  EXPECT_EQ(+imdt[3].DetailValue1, 2);  // 1001/8 アルバイト: part-time
  EXPECT_EQ(+imdt[4].DetailValue1, 1);
  EXPECT_STREQ(imdt[5].DetailName, "人事の役職");

  const auto htdt = Rows<StHTDTINFO>("HTDTT", " ORDER BY HTDTT_DiscreteNo");
  ASSERT_EQ(htdt.size(), 2u);
  EXPECT_STREQ(htdt[0].Name, "社員区分");
  EXPECT_EQ(+htdt[1].DiscreteNo, 1075102);
  EXPECT_STREQ(htdt[1].Name, "厚生基金等級");
  EXPECT_EQ(+htdt[1].FieldValue1, 0);
  EXPECT_EQ(+htdt[1].FieldValue2, 5);
  EXPECT_EQ(+htdt[1].FieldValue3, 2);

  EXPECT_EQ(Rows<StHISTINFO>("HISTT").size(), 1u);
  const auto resn = Rows<StRESNINFO>("RESNT");
  ASSERT_EQ(resn.size(), 1u);
  EXPECT_STREQ(resn[0].ReasonShortName, "慶");
  const auto wkcl = Rows<StWKCLINFO>("WKCLT", " WHERE WKCLT_ClassID = 1");
  ASSERT_EQ(wkcl.size(), 1u);
  EXPECT_STREQ(wkcl[0].ClassName, "事務作業");
  EXPECT_EQ(Rows<StWKDTINFO>("WKDTT", " WHERE WKDTT_DetailID = 2").size(), 1u);
}

TEST_F(ConvMergeMasters, BothSourcesLaterPersonnelVersion) {
  PayrollCompany();
  PersonnelCompany(20000);
  Sources(true, true);
  long pv = 0, qv = 0, nowYM = 0, startYM = 0;
  ASSERT_EQ(RunAll(1, 1, &pv, &qv, &nowYM, &startYM), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(pv, 150100);
  EXPECT_EQ(qv, 20000);
  // The payroll departments only.
  EXPECT_TRUE(Rows<StBUMNINFO>("BUMNT", " WHERE BUMNT_DaiIchiCode = 7").empty());
  // Payroll month, the earlier of its second month and January 2004.
  EXPECT_EQ(nowYM, 200404);
  EXPECT_EQ(startYM, 200401);
  const auto nowd = Rows<StNOWDINFO>("NOWDT");
  ASSERT_EQ(nowd.size(), 1u);
  EXPECT_EQ(MastersMonths(nowd[0]), (std::vector<int32_t>{200401, 0, 2004, 200404, 200404, 200405, 200405, 0, 0, 0}));
  // No rows of the first version; the payroll job titles win over item 1014.
  EXPECT_TRUE(Rows<StSJIMINFO>("SJIMT", " WHERE SJIMT_ItemID = 34").empty());
  EXPECT_TRUE(Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID = 34").empty());
  EXPECT_TRUE(Rows<StHTDTINFO>("HTDTT", " WHERE HTDTT_HistoryID = 1075").empty());
  const auto titles = Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID = 1014");
  EXPECT_EQ(titles.size(), 3u);
  for (const StIMDTINFO& t : titles) EXPECT_STRNE(t.DetailName, "人事の役職");
  const auto imdt = Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID = 1001 ORDER BY IMDTT_SubID");
  ASSERT_EQ(imdt.size(), 2u);
  EXPECT_EQ(+imdt[0].DetailValue1, 0);  // the later version keeps its value
  EXPECT_EQ(Rows<StIMDTINFO>("IMDTT", " WHERE IMDTT_ItemID = 1 AND IMDTT_SubID = 3").size(), 1u);
}

// A department that cannot be written (its key twice in the source) ends
// the importer with the table and the phase named, nothing left open.
TEST_F(ConvMergeMasters, FailedWriteNamesTheTable) {
  IZAMDatabase* db = Source(kPayrollDB);
  StConvBUMNP b{4, 0, 0, 36100, 36101, 400, "営業部", "営業部"};
  Write(db, "BUMNP", {MergeTestBytes(b), MergeTestBytes(b)});
  Sources(true, false);
  EXPECT_LT(proc_.MergeBumn(1), 0);
  EXPECT_EQ(Detail(), "部門マスターのデータ書き込み");
  NothingLeftOpen();
  EXPECT_EQ(Rows<StBUMNINFO>("BUMNT", " WHERE BUMNT_DaiIchiCode = 4").size(), 1u);  // the first stays
}

// A source without the table: nothing read, nothing written; one that is
// gated out neither clears nor opens.
TEST_F(ConvMergeMasters, MissingTablesAndGates) {
  Source(kPayrollDB);
  Source(kPersonnelDB);
  Sources(true, true);
  const size_t sitn = Rows<StSITNINFO>("SITNT").size();
  EXPECT_EQ(proc_.MergeBank(1), 0) << Detail();
  EXPECT_TRUE(Rows<StBANKINFO>("BANKT").empty());  // cleared, nothing to read
  EXPECT_EQ(proc_.MergeSitn(1), 0);
  EXPECT_EQ(Rows<StSITNINFO>("SITNT").size(), sitn);
  EXPECT_EQ(proc_.MergeHist(0), 0);
  EXPECT_EQ(proc_.MergeResn(1), 0);
  NothingLeftOpen();
}

// The company's own pay and deduction items of pay group 1, read through
// the data accessor: system items, other kinds and other groups stay out.
TEST_F(ConvMergeMasters, GroupItemsOfTheCompany) {
  company_.Srv()->Execute("DELETE FROM GITMT");
  company_.Srv()->Execute("DELETE FROM ITEMT");
  ClConvTblReader* reader = proc_.Reader();
  IZAMDatabase* any = company_.Srv();
  HGLOBAL block = nullptr;
  int32_t count = 0;
  ASSERT_EQ(reader->ReadGroupItems(any, &block, &count), 0) << Detail();
  EXPECT_EQ(block, nullptr);  // none: no block
  EXPECT_EQ(count, 0);
  EXPECT_EQ(reader->ReadGroupItems(nullptr, &block, &count), -10007);
  EXPECT_EQ(reader->ReadGroupItems(any, nullptr, &count), -10007);
  EXPECT_EQ(reader->ReadGroupItems(any, &block, nullptr), -10007);

  const struct {
    const char* id;
    int type, payBonus, sysFree, kind, group;
  } items[] = {
      {"10510", 1, 0, 2, 0, 1},  // in
      {"10520", 2, 1, 2, 1, 1},  // in
      {"10530", 1, 0, 1, 0, 1},  // a system item
      {"10540", 1, 0, 2, 2, 1},  // another item kind
      {"10550", 1, 0, 2, 0, 2},  // another group
  };
  for (const auto& i : items) {
    const std::string id = std::string("'") + i.id + "'";
    company_.Row("ITEMT", {{"ItemID", id},
                           {"ItemType", std::to_string(i.type)},
                           {"PayBonusType", std::to_string(i.payBonus)},
                           {"SysFreeType", std::to_string(i.sysFree)},
                           {"ItemKind", std::to_string(i.kind)}});
    company_.Row("GITMT", {{"GroupId", std::to_string(i.group)}, {"ItemId", id}, {"ItemOrder", "1"}});
  }
  ASSERT_EQ(reader->ReadGroupItems(any, &block, &count), 0) << Detail();
  ASSERT_EQ(count, 2);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 2u * 17u);
  const char* rows = static_cast<const char*>(GlobalLock(block));
  std::vector<std::string> got;
  for (int r = 0; r < 2; ++r) {
    int32_t type = 0, payBonus = 0;
    std::memcpy(&type, rows + r * 17 + 9, 4);
    std::memcpy(&payBonus, rows + r * 17 + 13, 4);
    got.push_back(std::string(rows + r * 17) + " " + std::to_string(type) + " " + std::to_string(payBonus));
  }
  GlobalUnlock(block);
  GlobalFree(block);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"10510 1 0", "10520 2 1"}));
}

// The small-employer social-insurance amount of a pay header: older
// sources kept none, so it is 1 for an employee not of kind 1 whose
// register marks the small employer's insurance; later sources keep theirs.
TEST_F(ConvMergeMasters, PayHeaderSmallEmployerAmount) {
  company_.Row("SHEDT", {{"ShainID", "12"}, {"RosaiType", "1"}});
  company_.Row("SHEDT", {{"ShainID", "13"}, {"RosaiType", "0"}});
  constexpr size_t kAt = offsetof(StPHEDINFO, ShahoShokiboCompany) - offsetof(StPHEDINFO, BasepayKin);
  const struct {
    long version;
    int32_t shain, kind;
    int64_t expect;  // currency, yen x 10000
  } cases[] = {
      {20000, 12, 2, 10000}, {20000, 12, 1, 0}, {20000, 13, 2, 0}, {20000, 14, 2, 0},
      {10101, 12, 3, 10000}, {20100, 12, 2, 77},
  };
  // The register's marks are read once for a table.
  ClConvPayMarks pay, bonus;
  for (const auto& c : cases) {
    StConvPHEDP in{};
    in.PayYM = 200404, in.ShainID = c.shain, in.ShainType = c.kind, in.CreateYMD = 35000;
    const int64_t kept = 77;
    std::memcpy(in.Rest + kAt, &kept, 8);
    std::memcpy(in.Rest, &kept, 8);  // BasepayKin
    StPHEDINFO out{};
    ASSERT_EQ(ClConvRecord().MakePhedInfo(in, c.version, &out, pay), 0) << Detail();
    EXPECT_EQ(+out.ShahoShokiboCompany, +c.expect) << c.version << " " << c.shain << " " << c.kind;
    EXPECT_EQ(+out.BasepayKin, 77);
    EXPECT_EQ(+out.BasepayTankaKin, 0);
    EXPECT_EQ(+out.ShainType, +c.kind);
    EXPECT_EQ(+out.CreateYMD, 35000);
    EXPECT_STREQ(out.Message, "");
  }
  // The bonus header by the same rule: kind and amount one column later.
  for (const auto& c : cases) {
    char bhed[396] = {};
    const int32_t keys[2] = {2004001, c.shain};
    std::memcpy(bhed, keys, 8);
    const int32_t kind = c.kind;
    std::memcpy(bhed + offsetof(StBHEDINFO, ShainType) - 4, &kind, 4);
    const int64_t kept = 77;
    std::memcpy(bhed + offsetof(StBHEDINFO, ShahoShokiboCompany) - 4, &kept, 8);
    StBHEDINFO out{};
    ASSERT_EQ(ClConvRecord().MakeBhedInfo(bhed, c.version, &out, bonus), 0) << Detail();
    EXPECT_EQ(+out.ShainID, +c.shain);
    EXPECT_EQ(+out.BumonID, 0);
    EXPECT_EQ(+out.ShainType, +c.kind);
    EXPECT_EQ(+out.ShahoShokiboCompany, +c.expect) << "bonus " << c.version << " " << c.shain << " " << c.kind;
  }
  StConvBKINP k{};
  k.ShainId = 12, k.DayKind = 10;
  std::strcpy(k.KintaiId, "21020");
  StBKININFO ko{};
  ASSERT_EQ(ClConvRecord().MakeBkinInfo(k, &ko), 0);
  EXPECT_EQ(+ko.DayKind, 0);
  EXPECT_STREQ(ko.KintaiId, "21020");
  EXPECT_EQ(+ko.GroupID, 0);
}

}  // namespace
