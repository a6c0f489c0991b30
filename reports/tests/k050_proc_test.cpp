// The wage ledger's tally on a generated company (both engines): the
// column set, the item list and one employee's table, with amounts worked
// by hand where the rule matters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "PayItemMap.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k050/ClK050Access.h"
#include "k050/ClK050Proc.h"
#include "k050/K050PrnItems.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "k050_fixture.h"

namespace {

class K050ProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k050p", true);
    if (IsSkipped() || HasFatalFailure()) return;
    k050test::MakeLedgerCompany(company_, 12, 3);
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetNowYM(&latest_, &first_);
    // Processed through December 2024: the period's last three months stay empty.
    ClGyomuMgr::Instance()->SetNowYM(202412, 202401);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(latest_, first_);
    company_.Close();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { Db()->Execute(sql.c_str()); }
  static StK050SYUKEIINFO Cond() {
    StK050SYUKEIINFO c{};
    c.StartYear = 2024, c.StartMonth = 4, c.EndYear = 2025, c.EndMonth = 3;
    c.BonusStartYear = 2024, c.BonusStartMonth = 4, c.BonusStartDay = 1;
    c.BonusEndYear = 2025, c.BonusEndMonth = 3, c.BonusEndDay = 31;
    return c;
  }
  wmtest::OpenCompany company_;
  long latest_ = 0, first_ = 0;
};

TEST(K050Time, MinutesCarryIntoHoursAtSixty) {
  // 9000 = 90 minutes x 100 = 1 h 30 min, held as 1.30 (13000).
  EXPECT_EQ(ClK050Proc::ToHourMinute(9000), 13000);
  // 163 h 45 min = 9825 minutes.
  EXPECT_EQ(ClK050Proc::ToHourMinute(982500), 1634500);
  // 1.30 + 90 minutes = 3.00; 0.45 + 30 minutes = 1.15.
  EXPECT_EQ(ClK050Proc::AddTime(13000, 9000), 30000);
  EXPECT_EQ(ClK050Proc::AddTime(4500, 3000), 11500);
}

TEST_F(K050ProcTest, AnEmployeesYearByMonthAndBonusWithItsTotals) {
  std::vector<StPHEDINFO> rows = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM = 202404 ORDER BY PHEDT_ShainID");
  ASSERT_FALSE(rows.empty());
  const int32_t e = rows[0].ShainID;
  const std::string who = " AND PHEDT_ShainID = " + std::to_string(e);
  const std::string t11012 = std::string("PHEDT_") + dacr::kPhedKintai[11].column;  // 11012
  ASSERT_STREQ(dacr::kPhedKintai[11].code, "11012");
  ASSERT_STREQ(dacr::kPhedKintai[0].code, "11001");
  // Overtime 11012: 90 minutes in April and in May, none in the other months.
  Exec("UPDATE PHEDT SET " + t11012 + " = 0 WHERE PHEDT_PayYM >= 202404" + who);
  Exec("UPDATE PHEDT SET " + t11012 + " = 9000, PHEDT_" + dacr::kPhedKintai[0].column + " = 2100 WHERE PHEDT_PayYM IN (202404, 202405)" + who);
  // October: health 15,000 yen with 300 yen of levy inside.
  Exec("UPDATE PHEDT SET PHEDT_KenpoKinShain = 15000, PHEDT_KodomoShienKinShain = 300 WHERE PHEDT_PayYM = 202410" + who);
  // Summer bonus: health 9,000 yen with 150 yen of levy inside: 13001 = 8,850 + 150.
  Exec("UPDATE BHEDT SET BHEDT_KenpoKinShain = 9000, BHEDT_KodomoShienKinShain = 150 WHERE BHEDT_ShoriYearCount = 202401 "
       "AND BHEDT_ShainID = " + std::to_string(e));
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK050SYUKEIINFO c = Cond();
  long n = 0, items = 0, cut = 0;
  ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
  ASSERT_GT(n, 0);
  // Columns: April-December 2024, January-March 2025 past the processed month, two bonuses.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(proc.ColumnUsed(k), k < 9) << k;
  EXPECT_EQ(proc.ColumnKey(0), 202404);
  EXPECT_EQ(proc.ColumnKey(12), 202401);
  EXPECT_EQ(proc.ColumnMonth(12), 202407);
  EXPECT_EQ(proc.ColumnKey(13), 202402);
  EXPECT_EQ(proc.ColumnMonth(13), 202412);
  EXPECT_FALSE(proc.ColumnUsed(14));
  EXPECT_EQ(proc.UsedColumns(), 11);
  ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0) << proc.Access()->LastCall() << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(cut, 0);
  ASSERT_GT(items, 40);
  // The attendance group opens with 11001-11008, the other group closes the list.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(std::string(proc.GetItem(k)->Code), "1100" + std::to_string(k + 1));
  EXPECT_STREQ(proc.GetItem(items - 1)->Code, "90008");
  const long i12001 = proc.FindItem("12001", 0), i22001 = proc.FindItem("22001", 0);
  EXPECT_LT(i12001, i22001) << "the bonus right after the salary";
  StK050TABLE* t = new StK050TABLE;
  long used = 0;
  ASSERT_EQ(proc.GetSyainData(t, e, &used), 0);
  EXPECT_EQ(used, 11);
  const StK050COLUMN& total = t->Col[kK050Total];
  // 11012: 1.30 in April and May, total 3.00.
  const long i11012 = proc.FindItem("11012", 0);
  EXPECT_EQ(t->Col[0].Values[i11012], 13000);
  EXPECT_EQ(t->Col[1].Values[i11012], 13000);
  EXPECT_EQ(t->Col[0].IntDigits[i11012], 5);
  EXPECT_EQ(t->Col[0].DecDigits[i11012], 2);
  EXPECT_EQ(total.Values[i11012], 30000);
  // 11001: 21.00 days.
  EXPECT_EQ(t->Col[0].Values[proc.FindItem("11001", 0)], 210000);
  EXPECT_EQ(t->Col[0].IntDigits[proc.FindItem("11001", 0)], 4);
  // 13001 in October: 14,700 + 300 = 15,000 yen.
  const long i13001 = proc.FindItem("13001", 0);
  EXPECT_EQ(t->Col[6].Values[i13001], 150000000);
  // 12001 over the year: the months' headers added, and each bonus column holds nothing of it.
  int64_t base = 0;
  for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202412" + who))
    base += h.BasepayKin;
  EXPECT_EQ(total.Values[i12001], base);
  EXPECT_EQ(total.IntDigits[i12001], 11);
  // A January month past the processed range stays blank.
  EXPECT_EQ(t->Col[9].IntDigits[i12001], 0);
  // Bonus: 22001 from the header; 13007 has its code but no value.
  std::vector<StBHEDINFO> bon = wmtest::TableRows<StBHEDINFO>(Db(), "BHED", " WHERE BHEDT_ShoriYearCount = 202401 AND BHEDT_ShainID = " + std::to_string(e));
  ASSERT_EQ(bon.size(), 1u);
  EXPECT_EQ(t->Col[12].Values[i22001], +bon[0].BonusKin);
  EXPECT_EQ(t->Col[12].Values[i13001], 90000000);
  const long i13007 = proc.FindItem("13007", 0);
  EXPECT_STREQ(t->Col[12].Codes[i13007], "13007");
  EXPECT_EQ(t->Col[12].IntDigits[i13007], 0);
  EXPECT_EQ(t->Col[0].IntDigits[i13007], 11);
  // A count item of the item rows (the generator's 11202, kind 5): 4 digits a month, 8 in the total.
  const long i11202 = proc.FindItem("11202", 5);
  ASSERT_GE(i11202, 0);
  EXPECT_EQ(t->Col[0].IntDigits[i11202], 4);
  EXPECT_EQ(total.IntDigits[i11202], 8);
  delete t;
}

TEST_F(K050ProcTest, AnItemTheMasterLacksIsNamedFromItsLatestRowWithAStar) {
  std::vector<StPHEDINFO> rows = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM = 202406 ORDER BY PHEDT_ShainID");
  ASSERT_FALSE(rows.empty());
  Exec("INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_ItemName, PSKJT_ItemType, PSKJT_ItemKind, "
       "PSKJT_Amount) VALUES (202406, " + std::to_string(rows[0].ShainID) + ", '12999', '臨時手当', 2, 1, 5000)");
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK050SYUKEIINFO c = Cond();
  long n = 0, items = 0, cut = 0;
  ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
  ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0) << proc.Access()->LastCall() << ClMsgMgr::Instance()->GetDtlMsg();
  const long i = proc.FindItem("12999", 1);
  ASSERT_GE(i, 0);
  EXPECT_EQ(+proc.GetItem(i)->Found, 0);
  // "*臨時手当" is 9 bytes: 2 blanks in front, 3 behind, 14 in all.
  EXPECT_EQ(std::string(proc.GetItem(i)->Name), "  *臨時手当   ");
  EXPECT_EQ(proc.FindItem("12999", 2), -1) << "another category";
  const long j = proc.FindItem("12001", 0);
  EXPECT_EQ(+proc.GetItem(j)->Found, 1);
  StK050TABLE* t = new StK050TABLE;
  long used = 0;
  ASSERT_EQ(proc.GetSyainData(t, rows[0].ShainID, &used), 0);
  EXPECT_EQ(t->Col[2].Values[i], 50000000);
  EXPECT_EQ(t->Col[kK050Total].Values[i], 50000000);
  delete t;
}

TEST_F(K050ProcTest, AVariableBlockPastItsLimitKeepsItsFirstRows) {
  // 55 day items (kind 4) of one employee in June: the salary attendance
  // items stop at 50, whatever the generator's own items took.
  std::vector<StPHEDINFO> rows = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM = 202406 ORDER BY PHEDT_ShainID");
  ASSERT_FALSE(rows.empty());
  for (int i = 0; i < 55; ++i)
    Exec("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_ItemKind, PKINT_ItemName, PKINT_TimeCount) "
         "VALUES (202406, " + std::to_string(rows[0].ShainID) + ", '" + std::to_string(11300 + i) + "', 4, '日数', 100)");
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK050SYUKEIINFO c = Cond();
  long n = 0, items = 0, cut = 0;
  ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
  ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0);
  EXPECT_EQ(cut, 1);
  long variable = 0;
  for (long i = 0; i < items && proc.GetItem(i)->Code[0] == '1' && proc.GetItem(i)->Code[1] == '1'; ++i)
    if (std::strncmp(proc.GetItem(i)->Code, "1100", 4) != 0 && std::strncmp(proc.GetItem(i)->Code, "1101", 4) != 0 &&
        std::strcmp(proc.GetItem(i)->Code, "11020") != 0)
      ++variable;
  EXPECT_EQ(variable, 50);
  // Codes come in code order: 11201 (the generator's), 11300-11348 stay.
  EXPECT_GE(proc.FindItem("11348", 4), 0);
  EXPECT_EQ(proc.FindItem("11349", 4), -1);
  EXPECT_EQ(proc.FindItem("11354", 4), -1) << "the last rows are cut";
  // The payments are a group of their own, not cut.
  EXPECT_GE(proc.FindItem("12001", 0), 0);
  EXPECT_GE(proc.FindItem("90008", 0), 0);
}

TEST_F(K050ProcTest, EmployeeLinesCarryTheCodeNameAndDates) {
  std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID");
  ASSERT_GE(staff.size(), 2u);
  Exec("UPDATE SHEDT SET SHEDT_NyushaYMD = NULL, SHEDT_TaishokuYMD = '2025-02-28 00:00:00' WHERE SHEDT_ShainID = " +
       std::to_string(staff[0].ShainID));
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK050SYUKEIINFO c = Cond();
  long n = 0;
  ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
  ASSERT_GT(n, 0);
  StK050SYAINLINE line{};
  ASSERT_EQ(proc.GetSyainInfo(&line, 0), 0);
  char code[16];
  std::snprintf(code, sizeof code, "%06d", staff[0].ShainID);
  EXPECT_STREQ(line.Code, code);
  EXPECT_STREQ(line.Name, staff[0].Name);
  EXPECT_EQ(+line.NyushaYMD, 18991230) << "the empty date";
  EXPECT_EQ(+line.TaishokuYMD, 20250228);
  EXPECT_STREQ(line.Col9, "");
  EXPECT_LT(proc.GetSyainInfo(&line, n), 0) << "past the list";
}

TEST_F(K050ProcTest, ShowFlagsFollowTheTwoOptionsAndThePayGroup) {
  // A user payment item used in the period with nothing paid: used, but no value.
  std::vector<StPSKJINFO> rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_ItemType = 2 AND PSKJT_PayYM = 202406 ORDER BY PSKJT_ItemId");
  ASSERT_FALSE(rows.empty());
  const std::string zero = rows[0].ItemId;
  Exec("UPDATE PSKJT SET PSKJT_Amount = 0 WHERE PSKJT_ItemId = '" + zero + "'");
  struct Case {
    int a, z, g;
    bool zeroShown, totalShown;
  };
  const Case cases[] = {{0, 0, 0, true, true}, {0, 1, 0, false, true}, {1, 0, 0, true, true}, {1, 1, 0, false, true}};
  for (const Case& k : cases) {
    ClK050Proc proc;
    ASSERT_EQ(proc.Init(), 0);
    StK050SYUKEIINFO c = Cond();
    c.AllItems = k.a, c.HideZero = k.z, c.Group = k.g;
    long n = 0, items = 0, cut = 0;
    ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
    ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0);
    ASSERT_EQ(proc.MakeListRows(&c, n, items), 0);
    StK050LISTROW r{};
    ASSERT_EQ(proc.FindListRow(&r, zero.c_str()), 0);
    EXPECT_EQ(+r.Usage, 2);
    EXPECT_EQ(+r.HasValue, 0);
    EXPECT_EQ(+r.Group, 2);
    EXPECT_EQ(r.Show == 1, k.zeroShown) << "a " << k.a << " z " << k.z;
    ASSERT_EQ(proc.FindListRow(&r, "支給合計"), 0);
    EXPECT_EQ(r.Show == 1, k.totalShown);
    EXPECT_EQ(+r.HasValue, 1);
    // The rule of the table over every row.
    for (long i = 0; i < items; ++i) {
      ASSERT_EQ(proc.GetListRow(&r, i), 0);
      const bool usedOrBonus = r.Usage == 2 || r.Bonus == 1;
      const bool want = !k.a ? usedOrBonus && (!k.z || r.HasValue) : k.z ? r.HasValue == 1 : true;
      EXPECT_EQ(r.Show == 1, want) << r.Code;
      if (k.a && !k.z) EXPECT_GT(+r.Usage, 0) << "shown items count as used";
    }
  }
}

// Grid headings of April 2019 - March 2020 with bonuses in July and
// December 2019: the era changes on 1 May 2019.
TEST_F(K050ProcTest, HeadingsShowTheYearWhereItStartsInEraAndWesternMode) {
  long n = 0;
  std::vector<StKGENINFO> saved;
  if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) saved.assign(list, list + n);
  k050test::InstallHeiseiReiwa();
  ClGyomuMgr::Instance()->SetNowYM(202003, 201901);
  Exec("INSERT INTO BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2) VALUES (2019, '2019-07-10 00:00:00', "
       "'2019-12-10 00:00:00')");
  const std::string b4 = "　　　　", b3 = "　　　";
  struct Case {
    long seireki;
    std::vector<std::string> want;  // the twelve months, the two bonuses
  };
  const Case cases[] = {
      {0,
       {"給与 平成31年 4月", "給与 令和 1年 5月", "給与 " + b4 + " 6月", "給与 " + b4 + " 7月", "給与 " + b4 + " 8月",
        "給与 " + b4 + " 9月", "給与 " + b4 + "10月", "給与 " + b4 + "11月", "給与 " + b4 + "12月", "給与 令和 2年 1月",
        "給与 " + b4 + " 2月", "給与 " + b4 + " 3月", "賞与 令和 1年1回目", "賞与 " + b4 + "2回目"}},
      {1,
       {"給与 2019年 4月", "給与 " + b3 + " 5月", "給与 " + b3 + " 6月", "給与 " + b3 + " 7月", "給与 " + b3 + " 8月",
        "給与 " + b3 + " 9月", "給与 " + b3 + "10月", "給与 " + b3 + "11月", "給与 " + b3 + "12月", "給与 2020年 1月",
        "給与 " + b3 + " 2月", "給与 " + b3 + " 3月", "賞与 2019年1回目", "賞与 " + b3 + "2回目"}},
  };
  CConvYmd conv;
  for (const Case& k : cases) {
    ClK050Proc proc;
    ASSERT_EQ(proc.Init(), 0);
    proc.SetConv(&conv, k.seireki);
    StK050SYUKEIINFO c{};
    c.StartYear = 2019, c.StartMonth = 4, c.EndYear = 2020, c.EndMonth = 3;
    c.BonusStartYear = 2019, c.BonusStartMonth = 4, c.BonusEndYear = 2020, c.BonusEndMonth = 3;
    long rows = 0;
    ASSERT_EQ(proc.ReadData(1, &c, &rows), 0);
    ASSERT_EQ(proc.UsedColumns(), 14);
    StK050TABLE* t = new StK050TABLE{};
    StK050COLUMN* col = new StK050COLUMN;
    for (long i = 0; i < 14; ++i) {
      ASSERT_EQ(proc.GetColumnData(t, "", col, i, 1), 0);
      EXPECT_EQ(std::string(col->Heading), k.want[size_t(i)]) << "column " << i << (k.seireki ? " Western" : " era");
    }
    // The longest heading with its terminator fits the field.
    EXPECT_EQ(std::strlen("賞与 令和 1年1回目") + 1, 19u);
    ASSERT_EQ(proc.GetColumnData(t, "", col, 22, 1), 0);
    EXPECT_STREQ(col->Heading, "  合  計");
    ASSERT_EQ(proc.GetColumnData(t, "", col, 12, 3), 0);
    EXPECT_EQ(std::string(col->Heading), k.seireki ? "賞与2019年1回" : "賞与令和 1年1回");
    EXPECT_LT(proc.GetColumnData(t, "", col, 14, 1), 0) << "past the used columns";
    std::string text;
    ASSERT_EQ(proc.GetJokenText(1, &c, &text), 0);
    EXPECT_EQ(text, k.seireki ? "集計期間：2019年 4月～2020年 3月" : "集計期間：平成31年 4月～令和 2年 3月");
    ASSERT_EQ(proc.GetJokenText(0, &c, &text), 0);
    EXPECT_EQ(text.substr(text.find("　部門")), "　部門：全社支給グループ：指定なし");
    int32_t dates[6];
    ASSERT_EQ(proc.GetSyoyoDates(2019, dates), 0);
    EXPECT_EQ(dates[0], 2019);
    EXPECT_EQ(dates[1], 20190710);
    EXPECT_EQ(dates[2], 20191210);
    EXPECT_EQ(dates[3], 0);
    ASSERT_EQ(proc.GetSyoyoDates(2018, dates), 0);
    EXPECT_EQ(dates[0], 0) << "no calendar that year";
    delete col;
    delete t;
  }
  CConvYmd::InstallGengoList(saved.data(), long(saved.size()));
}

}  // namespace

namespace {

bool K050Has(const std::vector<StK050PRNITEM>& list, const char* code) {
  for (const StK050PRNITEM& e : list)
    if (std::strcmp(e.Code, code) == 0) return true;
  return false;
}

}  // namespace

TEST_F(K050ProcTest, LayoutsAndSelectionsBecomeTheDetailDialogsListPairs) {
  Exec("DELETE FROM SMDGT");
  Exec("DELETE FROM SMD2T");
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  // Salary payment slots: 12102, an item the period lacks, 12001; deduction slot 13101.
  StK050LAYOUTINFO pay{};
  pay.UpdateYMD = 45658.0;
  std::strcpy(pay.Item[0], "12102");
  std::strcpy(pay.Item[1], "99999");
  std::strcpy(pay.Item[2], "12001");
  std::strcpy(pay.Item[30], "13101");
  ASSERT_EQ(proc.Access()->UpdateSyukeiLayout(1, &pay), 0);
  company_.Row("SMD2T", {{"Value1", "4"}, {"Value2", "1"}, {"Value3", "2"}, {"Text1", "'12001'"}, {"Value4", "1"}});
  StK050SYUKEIINFO c = Cond();
  c.AllItems = 1;
  long n = 0, items = 0, cut = 0;
  ASSERT_EQ(proc.ReadData(1, &c, &n), 0);
  ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0);
  ASSERT_EQ(proc.MakeListRows(&c, n, items), 0);
  ASSERT_EQ(proc.ReadLayout(), 0);
  ClK050PrnItemList lists;
  proc.SetLayoutSikyu(&lists);
  // The layout in slot order, the missing code dropped; the candidates the other payments.
  ASSERT_EQ(lists.List[1].size(), 2u);
  EXPECT_STREQ(lists.List[1][0].Code, "12102");
  EXPECT_STREQ(lists.List[1][1].Code, "12001");
  // "家族手当" is 8 bytes centred in 14: 3 blanks either side, those in front gone.
  EXPECT_STREQ(lists.List[1][0].Name, "家族手当   ");
  EXPECT_TRUE(K050Has(lists.List[0], "12101"));
  EXPECT_FALSE(K050Has(lists.List[0], "22001")) << "a bonus payment takes no salary slot";
  EXPECT_FALSE(K050Has(lists.List[0], "課税支給")) << "summaries take no slot";
  EXPECT_EQ(std::string(proc.LayoutName(1, 0, 0)).find("家族手当"), 3u) << "the name keeps its centring";
  EXPECT_EQ(proc.LayoutName(1, 0, 1), "");
  proc.SetLayoutKoujyo(&lists);
  ASSERT_EQ(lists.List[3].size(), 1u);
  EXPECT_STREQ(lists.List[3][0].Code, "13101");
  // Bonus deductions: 13001-13006 and the bonus items, no other salary deduction.
  proc.SetLayoutSyoyoKoujyo(&lists);
  EXPECT_TRUE(K050Has(lists.List[8], "13001"));
  EXPECT_TRUE(K050Has(lists.List[8], "13006"));
  EXPECT_FALSE(K050Has(lists.List[8], "13101"));
  // All items shown: the saved 12001 printed, the other payments in use excluded.
  proc.SetPrnListKyuyo(&lists);
  ASSERT_EQ(lists.List[11].size(), 1u);
  EXPECT_STREQ(lists.List[11][0].Code, "12001");
  EXPECT_EQ(+lists.List[11][0].Index, proc.FindItem("12001", 1));
  EXPECT_TRUE(K050Has(lists.List[10], "12101"));
  EXPECT_FALSE(K050Has(lists.List[10], "12001"));
  EXPECT_FALSE(K050Has(lists.List[10], "課税支給"));
  // Not all items: every shown payment printed, nothing excluded.
  c.AllItems = 0;
  ASSERT_EQ(proc.ReadData(2, &c, &n), 0);
  ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0);
  ASSERT_EQ(proc.MakeListRows(&c, n, items), 0);
  proc.SetPrnListKyuyo(&lists);
  EXPECT_TRUE(lists.List[10].empty());
  StK050LISTROW row{};
  ASSERT_EQ(proc.FindListRow(&row, "12101"), 0);
  EXPECT_EQ(K050Has(lists.List[11], "12101"), row.Show == 1);
  EXPECT_FALSE(K050Has(lists.List[11], "22001")) << "bonus items are the bonus pairs'";
  ClK050Proc::ClearPrnList(&lists);
  for (const auto& l : lists.List) EXPECT_TRUE(l.empty());
}
