// Bonus statements: the texts of the statement places, the pages of the
// five form stocks and the plain A4 list built from a fixture round, every
// object a page names present in its form, and the page handed to the
// print manager's form on the real print path (the window's F8 to PDF is in
// the window's tests).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ClCmnSupply.h"
#include "ClLogMgr.h"
#include "ClR020Proc.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "StPBPRNSTATE.h"
#include "bonus_fixture.h"
#include "com/dispatch.h"
#include "print/PrnMgr.h"
#include "win/codepage.h"
#include "wlib/convymd.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"
#include "wm_printlink.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace bonusprinttest {

std::string U(const std::string& cp932) { return wp::Cp932ToUtf8(cp932); }

class BonusPrint : public BonusDb {
 protected:
  // Employee 1's attendance row of the round (group 4), its count as stored.
  static StBKININFO Time(const char* id, const std::string& name, int32_t kind, int32_t count) {
    StBKININFO row{};
    row.ShoriYearCount = 202402, row.ShainId = 1, row.GroupID = 4, row.ItemKind = kind, row.TimeCount = count;
    wmgen::Text(row.KintaiId, id), wmgen::Text(row.ItemName, name);
    return row;
  }
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    // The master reader gives the department names.
    reader_.Open();
    if (HasFatalFailure()) return;
    // The report settings before anything asks the print manager.
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    StCOMPINFO c{};
    c.CompanyID = 1, c.SpecType = 1, c.KenpoPayFutanRateShain = 49550, c.KoyoFutanRateShain = 0;
    wmgen::Text(c.CompanyName, "株式会社見本商事");
    Put(c);
    Item("22001", "賞与", 2, 1);
    const char* const ded[] = {"23001", "23002", "23003", "23004", "23005", "23006"};
    const char* const dedNames[] = {"健康保険", "介護保険", "厚生年金", "厚生年金基金", "雇用保険", "所得税"};
    for (int i = 0; i < 6; ++i) Item(ded[i], dedNames[i], 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Item("22102", "手当合計", 2, 2, 3);
    Item("22103", "役職加算", 2, 2, 1);
    Item("23101", "財形", 3, 2, 1);
    Item("24001", "残業時間", 1, 2, 6);
    StGITMINFO sum{};
    sum.GroupId = 0, sum.ItemOrder = 1;
    wmgen::Text(sum.ItemId, "22102");
    wmgen::Text(sum.FormulaItem1, "22101"), wmgen::Text(sum.FormulaItem2, "22103");
    Put(sum);
    Round(202401, 202402);
    Calendar(2024, 20240110, 20240610);
    for (const auto& [dai, code, name] : {std::tuple{1, 10, "営業部"}, std::tuple{2, 20, "総務部"}}) {
      StBUMNINFO d{};
      d.DaiIchiCode = dai, d.DeptCode = code;
      wmgen::Text(d.DeptPrintName, name);
      Put(d);
    }
    StIMDTINFO post{};
    post.ItemID = 1014, post.SubID = 3;
    wmgen::Text(post.DetailName, "課長");
    Put(post);
    Employee(1, 10, "賞与一郎", 20150401, 0, [&](StSHEDINFO& m) {
      m.Status = 3;
      m.ZeihyoType = 1;
    });
    Employee(2, 20, "賞与花子", 20180401, 0);
    StBHEDINFO h{};
    h.ShoriYearCount = 202402, h.ShainID = 1, h.BumonID = 10, h.CreateYMD = wmgen::Day(20240601);
    h.BonusKin = wmgen::Yen(500000);
    h.ShikyuKinTaxationTotal = h.ShikyuKinTotal = wmgen::Yen(560000);
    h.KenpoKinShain = wmgen::Yen(27750), h.HealthBaseKinShain = wmgen::Yen(20000), h.HealthSpecKinShain = wmgen::Yen(7750);
    h.KoseiKinShain = wmgen::Yen(51240), h.KoyoKinShain = wmgen::Yen(3360), h.ShakaihokenTotalShain = wmgen::Yen(82350);
    h.TaxTaishou = wmgen::Yen(477650), h.IncomeTaxJisitu = wmgen::Yen(19500), h.KojoTotalKin = wmgen::Yen(111850);
    h.KojogoShikyuKin = h.JitsuShikyuKin = h.FurikomiKin1 = h.FurikomiTotalKin = wmgen::Yen(448150);
    h.FuyoCount = 2;
    h.TaxRate = 40840;  // 4.084 %, kept in parts per million as the calculator does
    h.PrevPaidTaxTaishou = wmgen::Yen(280000), h.KenpoType = 1;
    wmgen::Text(h.Message, "いつもありがとう");
    Put(h);
    struct Amount {
      const char* id;
      const char* name;
      int32_t type, kind;
      int64_t yen;
    };
    for (const Amount& a : {Amount{"22101", "特別手当", 2, 1, 50000}, Amount{"22102", "手当合計", 2, 3, 60000},
                            Amount{"22103", "役職加算", 2, 1, 10000}, Amount{"23101", "財形", 3, 1, 10000}}) {
      StBSKJINFO row{};
      row.ShoriYearCount = 202402, row.ShainId = 1, row.GroupID = 1, row.ItemType = a.type, row.ItemKind = a.kind;
      row.Amount = wmgen::Yen(a.yen);
      wmgen::Text(row.ItemId, a.id), wmgen::Text(row.ItemName, a.name);
      Put(row);
    }
    Put(Time("24001", "残業時間", 6, 45000));
    StBBNKINFO bank{};
    bank.ShoriYearCount = 202402, bank.ShainId = 1, bank.FurikomiNo = 1;
    Put(bank);
    // Employee 2 has a header without data: the entry rule.
    StBHEDINFO empty{};
    empty.ShoriYearCount = 202402, empty.ShainID = 2, empty.BumonID = 20;
    Put(empty);
    // The form stocks' layouts: attendance, payments, deductions, others.
    for (const char* form : {"KF210", "KF211", "KF230", "KF231", "KF232"})
      Put(Layout(form, {{"Kintai1", "24001"}, {"Kintai2", "99001"}, {"Shikyu1", "22001"}, {"Shikyu2", "22101"},
                        {"Shikyu3", "22102"}, {"Kojo1", "23001"}, {"Kojo2", "23003"}, {"Kojo3", "23005"},
                        {"Kojo4", "23006"}, {"Kojo5", "23101"}, {"Sonota1_1", "92100"}, {"Sonota1_2", "99104"},
                        {"Sonota2_1", "92108"}}));
    ASSERT_EQ(p_.Init(), 0) << Dtl();
    ASSERT_EQ(p_.ReadMeisaiLayouts(0), 0) << Dtl();
    HGLOBAL b = nullptr;
    long nb = 0;
    ASSERT_EQ(p_.GetPrintStaffIdx(&st_.hListA, &count_, &b, &nb), 0) << Dtl();
    ASSERT_EQ(count_, 2);
    flags_.assign(2, 1);
    st_.nCountA = static_cast<int32_t>(count_);
    st_.pFlagA = flags_.data();
    st_.strTitle = "夏季賞与";
    st_.strKeisho = "様";
    st_.dSikyuYMD = bonustest::Ole(20240610);
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
    reader_.Close();
    BonusDb::TearDown();
  }
  // The page's objects by name (the last text a name got).
  static std::map<std::string, std::string> Objects(const ClSupplyPage& pg) {
    std::map<std::string, std::string> m;
    for (const StOBJINFO& o : pg.objs) m[std::string(o.strName)] = std::string(o.strValue);
    return m;
  }
  static wmtest::FormSheet Sheet(const char* form, const ClSupplyPage& pg) {
    wmtest::FormSheet s{wmtest::FormFile(form), {}, {}};
    for (const StOBJINFO& o : pg.objs) s.objects[std::string(o.strName)] = std::string(o.strValue);
    for (const StFLAGINFO& f : pg.flags) s.parts[std::string(f.strName)] = f.nFlag != 0;
    return s;
  }
  std::string Text(const char* code, int provider, long zero, long layoutFlag) {
    char n[64], v[64];
    long marked = 0;
    switch (provider) {
      case 0: p_.GetPrintKintai(n, v, code, zero, layoutFlag); break;
      case 1: p_.GetPrintShikyu(n, v, code, zero, layoutFlag, &marked); break;
      case 2: p_.GetPrintKoujyo(n, v, code, zero, layoutFlag, &marked); break;
      default:
        st_.nKingakuPrintYN = static_cast<int32_t>(zero);
        p_.GetPrintEtc(&st_, n, v, code, provider - 3, layoutFlag);
    }
    return U(std::string(n) + "|" + v + (marked ? "|group" : ""));
  }
  bonustest::MasterReader reader_;
  ClR020Proc p_;
  StPBPRNSTATE st_;
  long count_ = 0;
  std::vector<BYTE> flags_;
};

const char* const kForms[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};

TEST_F(BonusPrint, PlaceTextsFollowTheZeroAndEntryRules) {
  long id = 0;
  char name[64], dept[64];
  ASSERT_EQ(p_.SetPrintShain(1, &st_, &id, name, dept), 0) << Dtl();
  EXPECT_EQ(id, 1);
  EXPECT_EQ(U(name), U("賞与一郎"));
  EXPECT_EQ(U(dept), U("営業部"));
  struct Case {
    const char* code;
    int provider;  // 0 attendance, 1 payment, 2 deduction, 3+ other (layout type + 3)
    long zero, layoutFlag;
    const char* want;
  } cases[] = {
      {"24001", 0, 0, 0, "残業時間|7:30"},
      {"22001", 1, 0, 0, "賞与|500,000"},
      {"22101", 1, 0, 0, "特別手当|50,000"},
      {"22102", 1, 0, 0, "手当合計|60,000|group"},
      {"SUM_S3", 1, 0, 0, "支給合計|560,000"},
      {"SUM_S2", 1, 0, 0, "非税支給額|0"},
      {"SUM_S2", 1, 2, 0, "非税支給額|"},
      {"SUM_S2", 1, 3, 0, "|"},
      {"SUM_S2", 1, 3, 1, "非税支給額|"},  // the A4 list keeps the name
      {"23001", 2, 0, 0, "健康保険|27,750"},
      {"23002", 2, 3, 0, "|"},
      {"23101", 2, 0, 0, "財形|10,000"},
      {"SUM_K1", 2, 0, 0, "社保合計|82,350"},
      {"99999", 2, 0, 0, "|"},
      {"99001", 3, 0, 0, "扶養等の数|2"},
      {"92100", 3, 0, 0, "標準賞与額|健)         "},
      // The rates the bonus of 2024-06-10 is charged at, not the pay's
      // (the company keeps no bonus rate): Tokyo's 9.98 % halved, and the
      // general business's 6/1000 for the employee.
      {"92108", 3, 0, 0, "健康保険料率|49.900/1000"},
      {"92112", 3, 0, 0, "雇用保険料率|6.000/1000"},
      {"99101", 3, 0, 0, "税額表|甲欄"},
      {"99102", 3, 0, 0, "雇用保険区分|なし"},
      {"99104", 3, 0, 0, "賞与税率|4.084％"},
      {"230011", 3, 0, 0, "  基本保険料|20,000"},
      {"230013", 3, 3, 0, "  調整保険料|0"},  // charged health insurance shows its parts
      {"230011", 5, 0, 0, "(基本保険料)|20,000"},
      {"230011", 8, 0, 1, "基本保険料|20,000"},
      {"95001", 3, 2, 0, "前回端数|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.code, c.provider, c.zero, c.layoutFlag), U(c.want)) << c.code;
  // The totals box: fraction, breakdown and year-end switches.
  struct Sum {
    long kind, fractionOff, yearEndOff, breakdownOff;
    const char* want;
  } sums[] = {{0, 0, 0, 0, "前回端数|0"},   {1, 0, 0, 0, "今回端数|0"},   {2, 0, 0, 0, "年末調整額|0"},
              {0, 0, 0, 1, "端数調整額|0"}, {1, 0, 0, 1, "年末調整額|0"}, {2, 0, 0, 1, "|"},
              {0, 1, 0, 0, "|"},            {1, 1, 1, 0, "|"},            {3, 1, 1, 1, "差引支給額|448,150"},
              {5, 0, 0, 0, "銀行振込１|448,150"}, {6, 0, 0, 0, "|"},       {10, 0, 0, 0, "|"}};
  for (const Sum& s : sums) {
    char n[64], v[64];
    p_.GetPrintSum(n, v, s.kind, 0, s.fractionOff, s.yearEndOff, s.breakdownOff, 0);
    EXPECT_EQ(U(std::string(n) + "|" + v), U(s.want)) << s.kind << s.fractionOff << s.yearEndOff << s.breakdownOff;
  }
  char n[64], v[64];
  p_.GetPrintSum(n, v, 6, 0, 0, 0, 0, 1);  // the A4 list always gives the bank lines
  EXPECT_EQ(U(n), U("銀行振込２"));
  p_.EndPrintShain();

  // Without stored bonus data: names, no figures.
  ASSERT_EQ(p_.SetPrintShain(2, &st_, &id, name, dept), 0) << Dtl();
  EXPECT_EQ(Text("22001", 1, 0, 0), U("賞与|"));
  EXPECT_EQ(Text("23006", 2, 0, 0), U("所得税|"));
  EXPECT_EQ(Text("99104", 3, 0, 0), U("賞与税率|"));
  p_.EndPrintShain();

  // A page beyond the selected employees.
  flags_[1] = 0;
  ClPrnMgr::Instance()->SetErrCode(0);
  EXPECT_EQ(p_.SetPrintShain(2, &st_, &id, name, dept), -10450);
  EXPECT_EQ(Dtl(), U("印刷対象社員がいません。"));
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  ClPrnMgr::Instance()->SetErrCode(0);
}

TEST_F(BonusPrint, PagesOfEveryFormNameOnlyTheirFormsObjects) {
  for (long form = 0; form < 6; ++form) {
    SCOPED_TRACE(kForms[form]);
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(kForms[form]), &names, &error)) << error;
    const std::set<std::string> known(names.begin(), names.end());
    for (long page : {1, 2}) {
      ClSupplyPage pg;
      ASSERT_EQ(p_.MakePrintPage(page, form, &st_, &pg), 0) << Dtl();
      for (const StOBJINFO& o : pg.objs) EXPECT_TRUE(known.count(std::string(o.strName))) << o.strName;
    }
  }
  // A form setting outside 0-4 is the plain list.
  ClSupplyPage list;
  ASSERT_EQ(p_.MakePrintPage(1, 9, &st_, &list), 0);
  EXPECT_EQ(U(Objects(list)["Daimei"]), U("夏季賞与明細一覧"));
}

TEST_F(BonusPrint, StatementObjectsOfTheFormsAndTheWideList) {
  auto page = [&](long form) {
    ClSupplyPage pg;
    EXPECT_EQ(p_.MakePrintPage(1, form, &st_, &pg), 0) << Dtl();
    return Objects(pg);
  };
  struct Want {
    long form;
    const char* object;
    const char* text;
  } wants[] = {
      // KF210: the company shows the breakdown, inserted after 23001.
      {0, "Title1_13", "夏季賞与"},
      {0, "CompanyName1", "株式会社見本商事"},
      {0, "Code1", "(000001)"},
      {0, "Yakusyoku01", "課長"},
      {0, "Name1_1", "賞与一郎　様"},
      {0, "Nengo1", "令和"},
      {0, "Year1", " 6"},
      {0, "Month1", " 6"},
      {0, "Date1", "10"},
      {0, "D01011", "残業時間"},
      {0, "D02011", "7:30"},
      {0, "D01021", "扶養等の数"},
      {0, "D03031", "手当合計"},
      {0, "D05011", "健康保険"},
      {0, "D05021", "  基本保険料"},
      {0, "D06021", "20,000"},
      {0, "D05031", "  特定保険料"},
      {0, "D05041", "厚生年金"},
      {0, "D04161", "560,000"},
      {0, "D06161", "111,850"},
      {0, "D07011", "前回端数"},
      {0, "D10011", "銀行振込１"},
      {0, "D11011", "448,150"},
      {0, "D09011", "448,150"},
      {0, "D08041", "0"},
      // KF211: the detail list of the group item's members.
      {1, "T0301", "特別手当"},
      {1, "T0401", "50,000"},
      {1, "T0302", "役職加算"},
      // KF230: other groups 1 and 2 and the transfers (every group in
      // BonusSlipGroupsLandInTheirBoxes).
      {2, "D0118011", "標準賞与額"},
      {2, "D0119021", "4.084％"},
      {2, "D0107011", "健康保険料率"},
      {2, "D0110011", "銀行振込１"},
      {2, "D0111011", "448,150"},
      {2, "Syozoku0100011", "営業部"},
      // KF231: its three-pair group is other group 2.
      {3, "D0109011", "健康保険料率"},
      {3, "D0110051", "448,150"},
      // The plain list, standard size: attendance, payments, totals, ytd.
      {5, "T0101", "扶養等の数"},
      {5, "T0102", "残業時間"},
      {5, "T0201", "賞与"},
      {5, "T0202", "特別手当"},
      {5, "T0301", "健康保険"},
      {5, "T0302", "基本保険料"},
      {5, "T0401", "前回端数"},
      {5, "T0500", "累計"},
      {5, "Code", "000001"},
  };
  std::map<long, std::map<std::string, std::string>> pages;
  for (const Want& w : wants) {
    if (!pages.count(w.form)) pages[w.form] = page(w.form);
    EXPECT_EQ(U(pages[w.form][w.object]), U(w.text)) << kForms[w.form] << " " << w.object;
  }
  // Twelve attendance rows make the list wide: 22 free attendance places.
  for (int i = 2; i <= 12; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "25%03d", i);
    Put(Time(code, "勤怠" + std::to_string(i), 1, 100));
  }
  ClSupplyPage wide;
  ASSERT_EQ(p_.MakePrintPage(1, 5, &st_, &wide), 0);
  std::map<std::string, std::string> w = Objects(wide);
  EXPECT_EQ(U(w["T0113_02"]), U("勤怠12"));
  EXPECT_EQ(U(w["D0113_02"]), U("1.00"));
  EXPECT_EQ(U(w["T0101_02"]), U("扶養等の数"));
  EXPECT_EQ(w.count("T0101"), 0u);
  bool large = false;
  for (const StFLAGINFO& f : wide.flags)
    if (std::string(f.strName) == "Data3") large = f.nFlag != 0;
  EXPECT_TRUE(large);
}

// An item holds nine digits, a total adds them up: with three payments at
// 999,999,999 the statements print the whole sums on every form (2,999,999,997
// paid, 999,999,999 deducted, 1,999,999,998 left, paid by transfer), where
// nine digits printed *********. The year-end amount stays a single value.
TEST_F(BonusPrint, TheStatementsTotalsPrintEveryDigitOfTheirSums) {
  ASSERT_EQ(db()->Execute("UPDATE BHEDT SET BHEDT_ShikyuKinTotal = 2999999997, "
                          "BHEDT_ShikyuKinTaxationTotal = 2999999997, BHEDT_KojoTotalKin = 999999999, "
                          "BHEDT_ShakaihokenTotalShain = 999999999, BHEDT_TaxTaishou = 1999999998, "
                          "BHEDT_KojogoShikyuKin = 1999999998, BHEDT_JitsuShikyuKin = 1999999998, "
                          "BHEDT_FurikomiKin1 = 1999999998, BHEDT_FurikomiTotalKin = 1999999998, "
                          "BHEDT_RoudouhokenTaishouTotal = 2999999997, BHEDT_GenbutsuTotal = 1999999998 "
                          "WHERE BHEDT_ShainID = 1"),
            S_OK);
  long id = 0;
  char name[64], dept[64];
  ASSERT_EQ(p_.SetPrintShain(1, &st_, &id, name, dept), 0) << Dtl();
  struct Case {
    const char* code;
    int provider;
    const char* want;
  } cases[] = {
      {"SUM_S1", 1, "課税支給額|2,999,999,997"}, {"SUM_S3", 1, "支給合計|2,999,999,997"},
      {"SUM_K1", 2, "社保合計|999,999,999"},     {"SUM_K2", 2, "課税対象額|1,999,999,998"},
      {"SUM_K3", 2, "控除合計|999,999,999"},     {"92116", 3, "課税対象額|1,999,999,998"},
      {"92120", 3, "労保対象額|2,999,999,997"},  {"92122", 3, "実支給額|1,999,999,998"},
      {"92123", 3, "現物支給額|1,999,999,998"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.code, c.provider, 0, 0), U(c.want)) << c.code;
  for (long kind : {3L, 4L, 5L, 9L}) {
    char n[64], v[64];
    p_.GetPrintSum(n, v, kind, 0, 0, 0, 0, 1);
    EXPECT_EQ(std::string(v), "1,999,999,998") << kind;  // 差引, 実支給額, 振込１, 現物
  }
  p_.EndPrintShain();
  ClSupplyPage pg;
  ASSERT_EQ(p_.MakePrintPage(1, 0, &st_, &pg), 0) << Dtl();
  std::map<std::string, std::string> kf210 = Objects(pg);
  EXPECT_EQ(kf210["D04161"], "2,999,999,997");  // 支給合計
  EXPECT_EQ(kf210["D06161"], "999,999,999");    // 控除合計
  EXPECT_EQ(kf210["D09011"], "1,999,999,998");  // 差引支給額
  EXPECT_EQ(kf210["D11011"], "1,999,999,998");  // 銀行振込１
  EXPECT_EQ(kf210["D13011"], "1,999,999,998");  // 現物支給額
  for (long form = 0; form < 6; ++form) {
    ClSupplyPage page;
    ASSERT_EQ(p_.MakePrintPage(1, form, &st_, &page), 0) << kForms[form] << Dtl();
    for (const StOBJINFO& o : page.objs)
      EXPECT_EQ(std::string(o.strValue).find("***"), std::string::npos) << kForms[form] << " " << o.strName;
  }
}

TEST_F(BonusPrint, KF210WithoutRoomPrintsTheBreakdownLine) {
  // Fifteen deduction places taken: the breakdown cannot be inserted.
  std::string sets;
  for (int i = 1; i <= 15; ++i) sets += (i > 1 ? ", " : "") + std::string("MLAYT_Kojo") + std::to_string(i) + " = '2300" +
                                        std::to_string(i < 7 ? i : 1) + "'";
  ASSERT_EQ(db()->Execute(("UPDATE MLAYT SET " + sets + " WHERE MLAYT_MeisaiName = 'KF210'").c_str()), S_OK);
  ASSERT_EQ(p_.ReadMeisaiLayouts(0), 0);
  ClSupplyPage pg;
  ASSERT_EQ(p_.MakePrintPage(1, 0, &st_, &pg), 0) << Dtl();
  std::map<std::string, std::string> m = Objects(pg);
  EXPECT_NE(U(m["Kenpo1"]).find(U("内訳")), std::string::npos) << U(m["Kenpo1"]);
  EXPECT_EQ(U(m["D05021"]), U("介護保険"));
  // With the breakdown switched off nothing is inserted nor printed.
  st_.nKenpoUchiwakePrintYN = 1;
  ClSupplyPage off;
  ASSERT_EQ(p_.MakePrintPage(1, 0, &st_, &off), 0);
  EXPECT_EQ(Objects(off)["Kenpo1"], "");
}

// Each other-code group of the layout and the three transfers land in the
// boxes of their stock: KF230 and KF232 put group 1 beside the attendance
// (rows 18/19), group 2 in the first other block (07/08), the transfers in
// the second (10/11), group 3 in the further block A (14/15) and group 4 in
// B (16/17); KF231 puts group 2 in its three-pair block (09/10) and group 3
// in its last block of four (07/08). Read from the page and from its PDF.
TEST_F(BonusPrint, BonusSlipGroupsLandInTheirBoxes) {
  ASSERT_EQ(db()->Execute("UPDATE MLAYT SET MLAYT_Sonota1_1 = '92100', MLAYT_Sonota1_2 = '99104', "
                          "MLAYT_Sonota1_3 = '99100', MLAYT_Sonota2_1 = '92108', MLAYT_Sonota2_2 = '92109', "
                          "MLAYT_Sonota2_3 = '92110', MLAYT_Sonota3_1 = '99101', MLAYT_Sonota3_2 = '99102', "
                          "MLAYT_Sonota3_3 = '99103', MLAYT_Sonota3_4 = '92116', MLAYT_Sonota4_1 = '92120', "
                          "MLAYT_Sonota4_2 = '92122'"),
            S_OK);
  // 448,150 paid by three transfers: 200,000 + 148,150 + 100,000.
  ASSERT_EQ(db()->Execute("UPDATE BHEDT SET BHEDT_FurikomiKin1 = 200000, BHEDT_FurikomiKin2 = 148150, "
                          "BHEDT_FurikomiKin3 = 100000 WHERE BHEDT_ShainID = 1"),
            S_OK);
  for (int32_t no : {2, 3}) {
    StBBNKINFO bank{};
    bank.ShoriYearCount = 202402, bank.ShainId = 1, bank.FurikomiNo = no;
    Put(bank);
  }
  ASSERT_EQ(p_.ReadMeisaiLayouts(0), 0) << Dtl();
  const std::vector<std::pair<std::string, std::string>> kf230 = {
      {"D0118011", "標準賞与額"},   {"D0118021", "賞与税率"},     {"D0118031", "支払形態"},
      {"D0107011", "健康保険料率"}, {"D0107021", "介護保険料率"}, {"D0107031", "厚年保険料率"},
      {"D0110011", "銀行振込１"},   {"D0111011", "200,000"},      {"D0110021", "銀行振込２"},
      {"D0111021", "148,150"},      {"D0110031", "銀行振込３"},   {"D0111031", "100,000"},
      {"D0111041", "448,150"},      {"D0114011", "税額表"},       {"D0114021", "雇用保険区分"},
      {"D0114031", "労災保険区分"}, {"D0116011", "労保対象額"},   {"D0116021", "実支給額"},
      {"D0117021", "448,150"}};
  const std::vector<std::pair<std::string, std::string>> kf231 = {
      {"D0109011", "健康保険料率"}, {"D0109021", "介護保険料率"}, {"D0109031", "厚年保険料率"},
      {"D0107011", "税額表"},       {"D0107021", "雇用保険区分"}, {"D0107031", "労災保険区分"},
      {"D0107041", "課税対象額"},   {"D0108041", "477,650"},      {"D0110061", "448,150"}};
  for (long form : {2L, 3L, 4L}) {
    SCOPED_TRACE(kForms[form]);
    ClSupplyPage pg;
    ASSERT_EQ(p_.MakePrintPage(1, form, &st_, &pg), 0) << Dtl();
    std::map<std::string, std::string> m = Objects(pg);
    for (const auto& [object, text] : form == 3 ? kf231 : kf230) EXPECT_EQ(U(m[object]), U(text)) << object;
    const std::string pdf = wmtest::LookPath(std::string("bonus_groups_") + kForms[form] + ".pdf");
    ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {Sheet(kForms[form], pg)}));
    const std::string text = wmtest::PdfText(pdf);
    using Line = std::pair<const char*, const char*>;
    const std::vector<Line> lines = form == 3 ? std::vector<Line>{{"課税対象額", "477,650"}}
                                              : std::vector<Line>{{"銀行振込１", "200,000"},
                                                                  {"銀行振込２", "148,150"},
                                                                  {"銀行振込３", "100,000"}};
    for (const auto& [name, amount] : lines)
      EXPECT_TRUE(wmtest::LineHas(text, U(name), amount)) << U(name) << " " << amount;
  }
}

// Every item of employee 1 with an amount prints its name and amount on one
// line of every form, with the fixture's layouts (which leave out 役職加算)
// and with no layout rows at all (a company that has none).
TEST_F(BonusPrint, EveryItemWithAnAmountPrintsOnItsLineOnEveryForm) {
  const std::pair<const char*, const char*> items[] = {
      {"賞与", "500,000"},   {"特別手当", "50,000"}, {"手当合計", "60,000"}, {"役職加算", "10,000"},
      {"健康保険", "27,750"}, {"厚生年金", "51,240"}, {"雇用保険", "3,360"},  {"所得税", "19,500"},
      {"財形", "10,000"},     {"残業時間", "7:30"}};
  for (const bool layouts : {true, false}) {
    if (!layouts) {
      ASSERT_EQ(db()->Execute("DELETE FROM MLAYT"), S_OK);
      ASSERT_EQ(p_.ReadMeisaiLayouts(0), 0) << Dtl();
    }
    for (long form = 0; form < 6; ++form) {
      SCOPED_TRACE(std::string(kForms[form]) + (layouts ? " with layouts" : " without layouts"));
      ClSupplyPage pg;
      ASSERT_EQ(p_.MakePrintPage(1, form, &st_, &pg), 0) << Dtl();
      const std::string pdf = wmtest::LookPath(std::string("bonus_items_") + kForms[form] + (layouts ? "" : "_none") +
                                               ".pdf");
      ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {Sheet(kForms[form], pg)}));
      const std::string text = wmtest::PdfText(pdf);
      for (const auto& [name, amount] : items) {
        EXPECT_TRUE(wmtest::LineHas(text, U(name), amount)) << U(name) << " " << amount;
      }
    }
  }
}

// The page the window's answer to 1126 builds lands in the form that the
// print manager opened for the R020 report type.
TEST_F(BonusPrint, PagesReachThePrintManagersForm) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  std::snprintf(m->m_szChohyoID, sizeof m->m_szChohyoID, "%s", "R020");
  m->SetProgId("R020");
  struct Probe {
    const char* object;
    const char* text;
  } probes[] = {{"D04021", "50,000"},   {"D04021", "50,000"},   {"D0104021", "50,000"},
                {"D0104021", "50,000"}, {"D0104021", "50,000"}, {"D0202", "50,000"}};
  for (short k = 0; k < 6; ++k) {
    SCOPED_TRACE(kForms[k]);
    ASSERT_EQ(m->SetChohyoIndex(k), 0);
    ASSERT_EQ(m->GetChohyoPos(), k);
    EXPECT_EQ(std::string(m->ChohyoInfo().strForm), kForms[k]);
    m->SetErrCode(0);
    EXPECT_EQ(p_.SetPrintPageData(1, k, &st_), 0) << Dtl();
    EXPECT_EQ(m->GetErrCode(), 0) << Dtl();
    IDispatch* objects = m->FormObjects();
    ASSERT_NE(objects, nullptr);
    VARIANT o, t;
    VariantInit(&o);
    VariantInit(&t);
    wpcom::Invoke(objects, formeng::kItem, DISPATCH_METHOD, &o, {wpcom::VarBstr(probes[k].object)});
    wpcom::Invoke(o.pdispVal, formeng::kObjectText, DISPATCH_PROPERTYGET, &t, {});
    std::string s;
    wpcom::VariantToText(t, &s);
    VariantClear(&t);
    VariantClear(&o);
    EXPECT_EQ(s, probes[k].text);
  }
  m->m_szChohyoID[0] = 0;
}

}  // namespace bonusprinttest
