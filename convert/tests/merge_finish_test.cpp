// The merged company's employee items and the employee finishing pass on
// both engines: a new company made as the program makes one, the older
// payroll database beside it. Grades and standard amounts are those of the
// published tables in force (health from April 2016: grade 1 58,000 yen;
// pension from September 2020: 32 grades, the last 650,000 yen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "MergeFixture.h"
#include "StSHUYINFOEX.h"
#include "TblRecords.h"
#include "win/globalmem.h"

namespace {

using convtest::MergeTestBytes;

class ConvMergeFinish : public convtest::MergeDbTest {
 protected:
  ConvMergeFinish() : MergeDbTest("cnvf") {}
  void TearDown() override {
    for (StMergeShain* e : list_) delete e;
    MergeDbTest::TearDown();
  }
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }
  void Add(int32_t id, int32_t origin) { list_.push_back(new StMergeShain{id, origin}); }
  static ClTblAcr* Acr() { return ClTblAcr::Instance(); }

  // The company's own items of pay group 1 and one of group 2.
  void GroupItems() {
    company_.Srv()->Execute("DELETE FROM GITMT");
    company_.Srv()->Execute("DELETE FROM ITEMT");
    const struct {
      const char* id;
      int type, payBonus, group;
    } items[] = {{"10510", 1, 0, 1}, {"10520", 2, 1, 1}, {"10550", 1, 0, 2}};
    for (const auto& i : items) {
      const std::string id = std::string("'") + i.id + "'";
      company_.Row("ITEMT", {{"ItemID", id},
                             {"ItemType", std::to_string(i.type)},
                             {"PayBonusType", std::to_string(i.payBonus)},
                             {"SysFreeType", "2"},
                             {"ItemKind", "0"}});
      company_.Row("GITMT", {{"GroupId", std::to_string(i.group)}, {"ItemId", id}, {"ItemOrder", "1"}});
    }
  }
  static StSSKJINFO Item(int32_t shain, const char* item, int64_t yen) {
    StSSKJINFO s{};
    s.ShainId = shain;
    std::strcpy(s.ItemId, item);
    s.GroupID = 1;
    s.ItemSetting1 = 7;
    s.Amount = yen * 10000;
    return s;
  }

  void Employee(StSHEDINFO s) { ASSERT_EQ(Acr()->InsertShedInfo(&s, 0), 0) << Detail(); }
  StSHEDINFO Read(int32_t id) {
    StSHEDINFO s{};
    s.ShainID = id;
    EXPECT_EQ(Acr()->SearchShedInfo(&s), 1) << id;
    return s;
  }
  // Entry `order` of a history made as the personnel screen makes one,
  // with the given texts and numbers by detail.
  struct Cell {
    long detail;
    const char* text;
    int32_t code, num;
  };
  void History(int32_t shain, long history, long order, std::initializer_list<Cell> cells) {
    ASSERT_EQ(Acr()->GenerateHistory(shain, history, order, 0), 0) << Detail();
    for (const Cell& c : cells) {
      StSSIMINFO row = Row(shain, history, order, c.detail);
      std::snprintf(row.TextValue1, sizeof row.TextValue1, "%s", c.text);
      row.CodeValue1 = c.code;
      row.NumValue = c.num;
      ASSERT_EQ(Acr()->UpdateSsimInfo(&row, 0), 0) << c.detail;
    }
  }
  StSSIMINFO Row(int32_t shain, long history, long order, long detail) {
    HGLOBAL block = nullptr;
    long count = 0;
    EXPECT_EQ(Acr()->GetAllSsimInfo(&block, &count, shain, history), 0);
    StSSIMINFO out{};
    bool found = false;
    if (block) {
      const auto* rows = static_cast<const StSSIMINFO*>(GlobalLock(block));
      for (long i = 0; i < count; ++i)
        if (rows[i].DispOrder == order && rows[i].DiscreteNo == detail) out = rows[i], found = true;
      GlobalUnlock(block);
      GlobalFree(block);
    }
    EXPECT_TRUE(found) << shain << " " << detail << " entry " << order;
    return out;
  }

  std::vector<StMergeShain*> list_;
};

// The payroll employees' items as they are; a personnel-only employee gets
// one row per item of pay group 1 (group 1, the item's type and pay or
// bonus type, no amount); the others get none.
TEST_F(ConvMergeFinish, ItemsOfThePayrollAndThePersonnelOnlyEmployees) {
  GroupItems();
  Write(Source(kPayrollDB), "SSKJP",
        {MergeTestBytes(Item(1, "10510", 15000)), MergeTestBytes(Item(2, "10520", 3000))});
  Sources(true, false);
  for (auto [id, origin] : {std::pair{1, 0}, {2, 2}, {3, 1}}) Add(id, origin);
  ASSERT_EQ(proc_.MergeSskj(1, &list_, 1, 1, nullptr), 0) << Detail();
  NothingLeftOpen();
  const auto rows = Rows<StSSKJINFO>("SSKJT", " ORDER BY SSKJT_ShainId, SSKJT_ItemId");
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    int32_t shain;
    const char* item;
    int32_t group, s1, s2;
    int64_t amount;
  } want[] = {{1, "10510", 1, 7, 0, 150000000},
              {2, "10520", 1, 7, 0, 30000000},
              {3, "10510", 1, 1, 0, 0},
              {3, "10520", 1, 2, 1, 0}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(+rows[i].ShainId, want[i].shain) << i;
    EXPECT_STREQ(rows[i].ItemId, want[i].item) << i;
    EXPECT_EQ(+rows[i].GroupID, want[i].group) << i;
    EXPECT_EQ(+rows[i].ItemSetting1, want[i].s1) << i;
    EXPECT_EQ(+rows[i].ItemSetting2, want[i].s2) << i;
    EXPECT_EQ(+rows[i].Amount, +want[i].amount) << i;
  }
  // Again: the payroll rows are there, the write names the table.
  EXPECT_LT(proc_.MergeSskj(1, &list_, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "社員-支給/控除マスターのデータ書き込み");
  NothingLeftOpen();
  // Without a payroll source nothing, not even the group's items.
  company_.Srv()->Execute("DELETE FROM SSKJT");
  EXPECT_EQ(proc_.MergeSskj(0, &list_, 1, 1, nullptr), 0);
  EXPECT_TRUE(Rows<StSSKJINFO>("SSKJT").empty());
}

// A payroll employee's master leads: a master address of blanks leaves the
// personnel address, a real one replaces it; the department and post go
// into the latest entry of the department history, made when there is
// none; the social-insurance history is written from the master.
TEST_F(ConvMergeFinish, ThePayrollMasterLeads) {
  company_.Row("BUMNT", {{"DaiIchiCode", "5"}, {"DeptCode", "5"}, {"DeptName", "'総務部'"},
                         {"DeptPrintName", "'総務部（本社）'"}});
  company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "77"}, {"DetailName", "'課長'"}});
  StSHEDINFO a{};
  a.ShainID = 1;
  std::strcpy(a.Address1, "  \x81\x40 ");  // blanks only
  std::strcpy(a.Zipcode, "100-0001");
  std::strcpy(a.Tel1, "03-1111-2222");
  a.BumonID = 5, a.Status = 77;
  a.KenpoType = 1, a.KenpoClass = 20, a.KenpoNo = 1234;
  a.KaigoType = 0, a.KoseiType = 0;
  std::strcpy(a.KoseiKisonenkinNo1, "1111");
  std::strcpy(a.KoseiKisonenkinNo2, "222222");
  std::strcpy(a.KoyoNo1, "5001"), std::strcpy(a.KoyoNo2, "123456"), std::strcpy(a.KoyoNo3, "7");
  Employee(a);
  StSHEDINFO b = a;
  b.ShainID = 2;
  b.BumonID = 0, b.Status = 0;
  std::strcpy(b.Address1, "大阪市北区");
  std::strcpy(b.KoseiKisonenkinNo1, "");
  b.KenpoNo = 0;
  Employee(b);
  for (int32_t id : {1, 2}) History(id, 1010, 1, {{1010015, "旧住所", 0, 0}, {1010010, "999-9999", 0, 0}});
  // Employee 2's history 1045 has two entries: the latest takes the master's.
  History(2, 1045, 1, {{1045025, "", 9, 0}});
  History(2, 1045, 2, {{1045025, "", 9, 0}});
  Sources(false, false);
  Add(1, 0), Add(2, 2);
  ASSERT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "合併株式会社", 1, 2), 0) << Detail();

  StADDNINFO addn{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetAdditionalInfo(addn, 1), 0);
  EXPECT_STREQ(addn.Address1, "旧住所");  // the master's blanks left it
  EXPECT_STREQ(addn.Zipcode, "100-0001");
  EXPECT_STREQ(addn.Tel, "03-1111-2222");
  ASSERT_EQ(ClGyomuMgr::Instance()->GetAdditionalInfo(addn, 2), 0);
  EXPECT_STREQ(addn.Address1, "大阪市北区");
  EXPECT_STREQ(Read(1).Address1, "  \x81\x40 ");  // the master row is not written

  StSSIMINFO dept = Row(1, 1045, 1, 1045025), post = Row(1, 1045, 1, 1045030);
  EXPECT_EQ(+dept.CodeValue1, 5);
  EXPECT_STREQ(dept.TextValue1, "総務部");
  EXPECT_STREQ(dept.TextValue2, "総務部（本社）");
  EXPECT_EQ(+post.CodeValue1, 77);
  EXPECT_STREQ(post.TextValue1, "課長");
  EXPECT_EQ(+Row(2, 1045, 1, 1045025).CodeValue1, 9);  // an earlier entry as it was
  EXPECT_EQ(+Row(2, 1045, 2, 1045025).CodeValue1, 0);  // no department: 0, empty texts
  EXPECT_STREQ(Row(2, 1045, 2, 1045025).TextValue1, "");

  const struct {
    int32_t shain;
    long detail;
    int32_t code, num;
    const char* text;
  } want[] = {
      {1, 1075005, 2, 0, "有"},      {1, 1075010, 0, 20, ""},          {1, 1075015, 0, 0, "1234"},
      {1, 1075035, 2, 0, "非対象"},  {1, 1075045, 1, 0, "無"},          {1, 1075060, 0, 0, "1111-222222"},
      {1, 1075080, 0, 0, "5001-123456-7"},
      {2, 1075015, 0, 0, ""},  // number 0: the row as made
      {2, 1075060, 0, 0, "222222"},  // one part only
  };
  for (const auto& w : want) {
    const StSSIMINFO r = Row(w.shain, 1075, 1, w.detail);
    EXPECT_EQ(+r.CodeValue1, +w.code) << w.shain << " " << w.detail;
    EXPECT_EQ(+r.NumValue, w.num) << w.shain << " " << w.detail;
    EXPECT_STREQ(r.TextValue1, w.text) << w.shain << " " << w.detail;
  }
}

// An entry the runs cannot take (its post row missing) goes to the step,
// which fails as it does alone, having written the master's department,
// not the blank of a master read for its address only.
TEST_F(ConvMergeFinish, AnEntryLeftToTheStepGetsTheMastersDepartment) {
  company_.Row("BUMNT", {{"DaiIchiCode", "5"}, {"DeptCode", "5"}, {"DeptName", "'総務部'"},
                         {"DeptPrintName", "'総務部（本社）'"}});
  StSHEDINFO a{};
  a.ShainID = 1;
  std::strcpy(a.Address1, "東京都千代田区");
  a.BumonID = 5, a.Status = 77;
  Employee(a);
  History(1, 1045, 1, {{1045025, "", 9, 0}});
  company_.Srv()->Execute("DELETE FROM SSIMT WHERE SSIMT_ShainID = 1 AND SSIMT_DiscreteNo = 1045030");
  Sources(false, false);
  Add(1, 0);
  EXPECT_LT(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "合併株式会社", 1, 2), 0);
  const StSSIMINFO dept = Row(1, 1045, 1, 1045025);
  EXPECT_EQ(+dept.CodeValue1, 5);
  EXPECT_STREQ(dept.TextValue1, "総務部");
}

// A personnel-only employee's personnel record leads: the master takes its
// address and insurance history (a held insurance's grade 0 becomes 1, a
// grade past the table the last, each with its standard amount), loses its
// revision fields, and in a company of both products its own department.
TEST_F(ConvMergeFinish, ThePersonnelRecordLeads) {
  StSHEDINFO c{};
  c.ShainID = 3;
  std::strcpy(c.Address1, "残る住所");
  c.KenpoSanteikisoKaiteiYM = 202409, c.KoseiGeppenNewHHG = 3000000000, c.KaigoShikakuGetYMD = 45000;
  c.KoyoType = 0, c.RosaiType = 0, c.TanjikanType = 1;
  Employee(c);
  StSHEDINFO d = c;
  d.ShainID = 4;
  Employee(d);
  History(3, 1010, 1, {{1010015, "古い住所", 0, 0}});
  History(3, 1010, 2, {{1010015, "東京都港区", 0, 0}, {1010040, "090-0000-0000", 0, 0}});
  History(3, 1075, 1,
          {{1075005, "有", 2, 0},
           {1075010, "", 0, 0},
           {1075045, "有", 2, 0},
           {1075050, "", 0, 99},
           {1075015, "1234567", 0, 0},
           {1075060, "1234-567890123", 0, 0},
           {1075080, "1234-567890-12", 0, 0},
           {1075105, "ABCDEFGHIJKL", 0, 0}});
  History(3, 1045, 1, {{1045025, "営業部", 8, 0}});
  History(4, 1045, 1, {{1045025, "営業部", 8, 0}});
  Sources(false, false);
  Add(3, 1);
  ASSERT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "合併株式会社", 1, 2), 0) << Detail();
  const StSHEDINFO s = Read(3);
  EXPECT_STREQ(s.Address1, "東京都港区");  // the latest entry
  EXPECT_STREQ(s.Tel2, "090-0000-0000");
  EXPECT_EQ(+s.KenpoType, 1);
  EXPECT_EQ(+s.KenpoClass, 1);
  EXPECT_EQ(+s.KenpoHHG, 58000LL * 10000);
  EXPECT_EQ(+s.KoseiType, 1);
  EXPECT_EQ(+s.KoseiClass, 32);
  EXPECT_EQ(+s.KoseiHHG, 650000LL * 10000);
  EXPECT_EQ(+s.KaigoType, 0);
  EXPECT_EQ(+s.KaigoClass, 0);
  EXPECT_EQ(+s.KenpoNo, 123456);  // seven characters: the first six
  EXPECT_STREQ(s.KoseiKisonenkinNo1, "1234");
  EXPECT_STREQ(s.KoseiKisonenkinNo2, "567890");
  EXPECT_STREQ(s.KoyoNo1, "1234");
  EXPECT_STREQ(s.KoyoNo2, "567890");
  EXPECT_STREQ(s.KoyoNo3, "1");
  EXPECT_STREQ(s.KikinNo, "ABCDEFGHIJ");
  EXPECT_EQ(+s.KenpoSanteikisoKaiteiYM, 0);
  EXPECT_EQ(+s.KoseiGeppenNewHHG, 0);
  EXPECT_EQ(+s.KaigoShikakuGetYMD, 0.0);
  EXPECT_EQ(+s.KoyoType, 1);
  EXPECT_EQ(+s.RosaiType, 1);
  EXPECT_EQ(+s.TanjikanType, 0);
  EXPECT_EQ(+Row(3, 1045, 1, 1045025).CodeValue1, 0);  // both products: the payroll one decides
  EXPECT_STREQ(Row(3, 1045, 1, 1045025).TextValue1, "");

  // Without a payroll source the department stays; with no insurance
  // history the master's insurance stays and only the revisions go.
  for (StMergeShain* e : list_) delete e;
  list_.clear();
  Add(4, 1);
  ASSERT_EQ(proc_.MergeShainFinish(0, 1, &list_, 202604, 1, "合併株式会社", 1, 2), 0) << Detail();
  EXPECT_EQ(+Row(4, 1045, 1, 1045025).CodeValue1, 8);
  EXPECT_STREQ(Read(4).Address1, "残る住所");
  EXPECT_EQ(+Read(4).KenpoSanteikisoKaiteiYM, 0);
  EXPECT_EQ(+Read(4).KoyoType, 1);
}

// The catalogue's row of the company gets its name, except on an import.
TEST_F(ConvMergeFinish, TheCatalogueNamesTheCompany) {
  Sources(false, false);
  wmtest::InsertRow(company_.Mng(), "KDBKT",
                    {{"CompanyId", "7"}, {"Text1", "'コンバート中'"}, {"Physical_DB_Name", "'KKVR25SRVDB007'"}});
  StKDBKINFO k{};
  k.CompanyId = 7;
  ASSERT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "取り込み会社", 7, 2), 0) << Detail();
  ASSERT_EQ(Acr()->SearchKdbkInfo(&k), 1);
  EXPECT_STREQ(k.Text1, "コンバート中");
  ASSERT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "合併株式会社", 7, 1), 0) << Detail();
  ASSERT_EQ(Acr()->SearchKdbkInfo(&k), 1);
  EXPECT_STREQ(k.Text1, "合併株式会社");
  EXPECT_STREQ(k.Physical_DB_Name, "KKVR25SRVDB007");
  // A company the catalogue does not hold is a failure, not a silent pass.
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "x", 8, 1), -10100);
  EXPECT_EQ(Detail(), "会社データベースの一覧（KDBKT）に会社番号 8 の会社がありません。");
  EXPECT_EQ(proc_.MergeShainFinish(1, 1, nullptr, 202604, 1, "x", 1, 1), -10007);
}

}  // namespace

namespace {

// A personnel history row of the older personnel database.
std::string MergeFinishSsim(int32_t shain, int32_t history, int32_t sub, int32_t order, int32_t code,
                            const char* text) {
  StSSIMINFO s{};
  s.ShainID = shain, s.HistoryID = history, s.SubID = sub, s.DiscreteNo = history * 1000 + sub;
  s.DispOrder = order, s.CodeValue1 = code;
  std::snprintf(s.TextValue1, sizeof s.TextValue1, "%s", text);
  return MergeTestBytes(s);
}
std::string MergeFinishDependant(int32_t shain, int32_t oiban, const char* name) {
  StConvSHUYP d{};
  d.ShainId = shain, d.Oiban = oiban;
  std::strcpy(d.Name, name);
  d.FuyoType = 1;
  return MergeTestBytes(d);
}

// An employee's family as this system reads it back.
std::vector<StSHUYINFOEX> MergeFinishFamily(int32_t shain) {
  void* block = nullptr;
  long count = 0;
  EXPECT_EQ(ClGyomuMgr::Instance()->GetFamilyInfo(block, count, shain), 0);
  std::vector<StSHUYINFOEX> out;
  if (block) {
    const auto* p = static_cast<const StSHUYINFOEX*>(GlobalLock(block));
    out.assign(p, p + count);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return out;
}

// Histories and families: a personnel-only employee's rows as they were
// (the first personnel version's with the pension-fund grade row); a
// payroll-only one's dependants as its family; an employee of both, its
// personnel rows and one family in which the spouse both products hold is
// one member (the payroll name, the personnel note) and the others of
// each product are there once.
TEST_F(ConvMergeFinish, HistoriesAndFamilies) {
  Write(Source(kPersonnelDB), "SSIM1",
        {MergeFinishSsim(2, 1030, 10, 1, 1, ""), MergeFinishSsim(2, 1030, 15, 1, 0, "人事花子"),
         MergeFinishSsim(2, 1030, 75, 1, 0, "備考あり"), MergeFinishSsim(2, 1030, 15, 2, 0, "次郎"),
         MergeFinishSsim(2, 1045, 25, 1, 5, "総務部"), MergeFinishSsim(3, 1030, 15, 1, 0, "人事の子"),
         MergeFinishSsim(3, 1045, 25, 1, 6, "営業部")});
  Write(Source(kPayrollDB), "SHUYP",
        {MergeFinishDependant(1, 1, "一子"), MergeFinishDependant(2, 0, "給与花子"),
         MergeFinishDependant(2, 1, "三郎"), MergeFinishDependant(3, 1, "使われない")});
  Sources(true, true);
  for (int32_t id : {1, 2, 3}) {
    StSHEDINFO s{};
    s.ShainID = id;
    Employee(s);
  }
  Add(1, 0), Add(2, 2), Add(3, 1);
  const auto family = MergeFinishFamily;
  ASSERT_EQ(proc_.MergeSsim(1, 1, &list_, 10000, 1, 1, nullptr), 0) << Detail();
  NothingLeftOpen();
  auto one = family(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_STREQ(one[0].Name, "一子");
  EXPECT_EQ(+one[0].FuyoType, 1);
  EXPECT_EQ(+one[0].Sex, 3);
  auto two = family(2);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_STREQ(two[0].Name, "給与花子");
  EXPECT_STREQ(two[0].Biko, "備考あり");
  EXPECT_EQ(+two[0].HaiguushaYN, 1);
  EXPECT_STREQ(two[1].Name, "次郎");
  EXPECT_STREQ(two[2].Name, "三郎");
  auto three = family(3);
  ASSERT_EQ(three.size(), 1u);
  EXPECT_STREQ(three[0].Name, "人事の子");  // the payroll rows of a personnel-only employee are not looked at
  EXPECT_EQ(+Row(2, 1045, 1, 1045025).CodeValue1, 5);
  EXPECT_EQ(+Row(3, 1045, 1, 1045025).CodeValue1, 6);
  // The first personnel version: a pension-fund grade row for the two
  // employees the personnel product knew, none for the payroll-only one.
  const auto grades = Rows<StSSIMINFO>("SSIMT", " WHERE SSIMT_DiscreteNo = 1075102 ORDER BY SSIMT_ShainID");
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(+grades[0].ShainID, 2);
  EXPECT_EQ(+grades[0].ValueKind, 5);
  EXPECT_EQ(+grades[1].ShainID, 3);
  // Again for the personnel-only one: its rows are there, the write names
  // the history table.
  std::vector<StMergeShain*> again = {list_[2]};
  EXPECT_LT(proc_.MergeSsim(1, 1, &again, 20000, 1, 1, nullptr), 0);
  EXPECT_EQ(Detail(), "社員-履歴項目テーブルのデータ書き込み");
  NothingLeftOpen();
}

// An employee of both products whose personnel rows name the family by
// the personnel product's texts (the spouse "○", "同居", "一般障害者", no
// choice codes): the spouse and the child both products hold are one
// member each, with the payroll product's names.
TEST_F(ConvMergeFinish, TheFamilyOfBothProductsMatchedByTheirTexts) {
  Write(Source(kPersonnelDB), "SSIM1",
        {MergeFinishSsim(4, 1030, 10, 1, 0, "○"), MergeFinishSsim(4, 1030, 15, 1, 0, "人事良子"),
         MergeFinishSsim(4, 1030, 75, 1, 0, "人事の備考"), MergeFinishSsim(4, 1030, 15, 2, 0, "四郎"),
         MergeFinishSsim(4, 1030, 50, 2, 0, "同居"), MergeFinishSsim(4, 1030, 65, 2, 0, "一般障害者")});
  std::string child = MergeFinishDependant(4, 1, "四郎");
  StConvSHUYP d{};
  std::memcpy(&d, child.data(), sizeof d);
  d.Dokyo = 0, d.ShogaishaType = 1;
  Write(Source(kPayrollDB), "SHUYP", {MergeFinishDependant(4, 0, "給与良子"), MergeTestBytes(d)});
  Sources(true, true);
  StSHEDINFO s{};
  s.ShainID = 4;
  Employee(s);
  Add(4, 2);
  ASSERT_EQ(proc_.MergeSsim(1, 1, &list_, 20000, 1, 1, nullptr), 0) << Detail();
  NothingLeftOpen();
  const std::vector<StSHUYINFOEX> family = MergeFinishFamily(4);
  std::vector<std::string> names;
  for (const StSHUYINFOEX& m : family) names.push_back(m.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"給与良子", "四郎"}));
  if (family.size() == 2) {
    EXPECT_STREQ(family[0].Biko, "人事の備考");
    EXPECT_EQ(+family[0].HaiguushaYN, 1);
    EXPECT_EQ(+family[1].ShogaishaType, 1);
  }
}

}  // namespace

#include "wmgen.h"

namespace {

// A generated company's rows the finishing pass may change, stamps left
// out (the entry maker's is the clock's), as bytes for comparison.
std::vector<std::string> MergeFinishState(IZAMDatabase* db) {
  std::vector<std::string> out;
  for (StSSIMINFO r : wmtest::TableRows<StSSIMINFO>(
           db, "SSIMT", " ORDER BY SSIMT_ShainID, SSIMT_HistoryID, SSIMT_DispOrder, SSIMT_SubID, SSIMT_DiscreteNo")) {
    r.CreateYMD = r.UpdateYMD = 0;
    out.push_back("SSIMT " + MergeTestBytes(r));
  }
  for (StSHEDINFO r : wmtest::TableRows<StSHEDINFO>(db, "SHEDT", " ORDER BY SHEDT_ShainID"))
    out.push_back("SHEDT " + MergeTestBytes(r));
  for (StNDATINFO r : wmtest::TableRows<StNDATINFO>(db, "NDATT", " ORDER BY NDATT_NenchoYY, NDATT_ShainID"))
    out.push_back("NDATT " + MergeTestBytes(r));
  for (StSPICINFO r : wmtest::TableRows<StSPICINFO>(db, "SPICT", " ORDER BY SPICT_ShainID, SPICT_HistoryID, SPICT_Order, SPICT_SubID")) {
    r.CreateYMD = r.UpDateYMD = 0;
    out.push_back("SPICT " + MergeTestBytes(r));
  }
  return out;
}

// The pass over a generated company (departments, posts, address, school
// and assignment histories) with employees of every origin, insurance
// entries at gaps, a department entry without its post row, an employee
// the list leaves out and one the master lacks: the rows are those of the
// four steps run employee by employee, as the pass is described.
TEST_F(ConvMergeFinish, TheRunsWriteWhatTheStepsWrite) {
  wmgen::Settings settings;
  settings.employees = 30;
  settings.departments = 4;
  settings.firstMonth = settings.lastMonth = 202603;
  settings.bonusRounds = 0;
  settings.fill = wmgen::kHistory | wmgen::kPersonal;
  wmgen::Made made;
  std::string error;
  ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), settings, &made, &error), 0) << error;
  company_.Srv()->Execute("DELETE FROM IMDTT WHERE IMDTT_ItemID = 1014 AND IMDTT_SubID = 3");
  company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "3"}, {"DetailName", "'主任'"}});
  const std::vector<StSHEDINFO> masters = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_GE(masters.size(), 12u);
  for (size_t i = 0; i < masters.size(); ++i) {
    StSHEDINFO s = masters[i];
    s.Status = i % 4 == 0 ? 3 : static_cast<int32_t>(i % 4);  // a post with a name, others without
    if (i % 5 == 0) std::strcpy(s.Address1, " \x81\x40");
    s.KenpoType = static_cast<int32_t>(i % 3), s.KenpoNo = i % 2 ? 0 : 4000 + static_cast<int32_t>(i);
    s.KaigoType = static_cast<int32_t>(i % 2), s.KoseiType = 1, s.KikinType = i % 4 == 1 ? 5 : 0;
    s.KenpoClass = 10 + static_cast<int32_t>(i), s.KoseiClass = 12;
    std::strcpy(s.KoseiKisonenkinNo1, i % 3 ? "1234" : "");
    std::strcpy(s.KoseiKisonenkinNo2, i % 2 ? "567890" : "");
    std::strcpy(s.KoyoNo1, "5001"), std::strcpy(s.KoyoNo2, i % 2 ? "" : "654321");
    s.KoyoNo3[0] = 0;  // a number without its check digit
    std::strcpy(s.KikinNo, i % 2 ? "K-77" : "");
    ASSERT_EQ(Acr()->UpdateShedInfo(&s, 0), 0) << Detail();
  }
  // The generator writes no post row for an employee without a post; the
  // step needs one in the latest entry.
  for (const StSHEDINFO& m : masters) {
    const long latest = Acr()->GetHistoryMaxOrder(m.ShainID, 1045);
    if (latest <= 0 || !Rows<StSSIMINFO>("SSIMT", " WHERE SSIMT_ShainID = " + std::to_string(m.ShainID) +
                                                       " AND SSIMT_DiscreteNo = 1045030 AND SSIMT_DispOrder = " +
                                                       std::to_string(latest))
                                         .empty())
      continue;
    StSSIMINFO post{};
    post.ShainID = m.ShainID, post.HistoryID = 1045, post.SubID = 30, post.DiscreteNo = 1045030;
    post.DispOrder = static_cast<int32_t>(latest);
    ASSERT_EQ(Acr()->InsertSsimInfo(&post, 0), 0) << Detail();
  }
  const int32_t a = masters[1].ShainID, b = masters[2].ShainID, c = masters[3].ShainID, d = masters[7].ShainID;
  History(a, 1075, 1, {{1075005, "有", 2, 0}});
  History(a, 1075, 3, {{1075010, "", 0, 44}});
  History(b, 1075, 2, {{1075015, "77", 0, 0}});
  History(c, 1075, 1, {{1075005, "有", 2, 0}, {1075010, "", 0, 30}});
  // A department entry of the latest number without its post row.
  const long dLatest = Acr()->GetHistoryMaxOrder(d, 1045) + 1;
  History(d, 1045, dLatest, {});
  company_.Srv()->Execute(("DELETE FROM SSIMT WHERE SSIMT_DiscreteNo = 1045030 AND SSIMT_ShainID = " +
                           std::to_string(d) + " AND SSIMT_DispOrder = " + std::to_string(dLatest))
                              .c_str());
  for (size_t i = 0; i < masters.size(); ++i)
    if (i != 5 && masters[i].ShainID != d) Add(masters[i].ShainID, i % 3 == 0 ? 1 : static_cast<int32_t>(i % 3 == 1 ? 0 : 2));
  Add(masters.back().ShainID + 50, 2);  // no master row
  Sources(false, false);

  // The one read of a history gives each employee's rows as that
  // employee's read does, and the additional information made from them
  // is the one the employee's read gives.
  auto key = [](const StSSIMINFO& r) { return std::tuple(+r.ShainID, +r.DispOrder, +r.SubID, +r.DiscreteNo); };
  auto bytes = [&](std::vector<StSSIMINFO> rows) {
    std::sort(rows.begin(), rows.end(), [&](const StSSIMINFO& x, const StSSIMINFO& y) { return key(x) < key(y); });
    std::vector<std::string> out;
    for (const StSSIMINFO& r : rows) out.push_back(MergeTestBytes(r));
    return out;
  };
  for (long history : {1010L, 1015L, 1045L, 1075L}) {
    std::vector<StSSIMINFO> all, each;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetHistoryRowsOfAll(history, &all), 0);
    for (const StSHEDINFO& m : masters) {
      std::vector<StSSIMINFO> one;
      ASSERT_EQ(ClGyomuMgr::Instance()->GetHistoryRows(m.ShainID, history, &one), 0);
      each.insert(each.end(), one.begin(), one.end());
    }
    EXPECT_FALSE(all.empty()) << history;
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const StSSIMINFO& x, const StSSIMINFO& y) {
      return std::pair(+x.ShainID, +x.DispOrder) < std::pair(+y.ShainID, +y.DispOrder);
    })) << history;
    EXPECT_EQ(bytes(all), bytes(each)) << history;
  }
  for (const StSHEDINFO& m : masters) {
    std::vector<StSSIMINFO> address, school;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetHistoryRows(m.ShainID, 1010, &address), 0);
    ASSERT_EQ(ClGyomuMgr::Instance()->GetHistoryRows(m.ShainID, 1015, &school), 0);
    StADDNINFO read{}, made{};
    ASSERT_EQ(ClGyomuMgr::Instance()->GetAdditionalInfo(read, m.ShainID), 0);
    ClGyomuMgr::AdditionalInfoOf(Read(m.ShainID), address, school, made);
    EXPECT_EQ(MergeTestBytes(made), MergeTestBytes(read)) << m.ShainID;
  }

  ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
  for (const StMergeShain* e : list_) {
    StSHEDINFO shed{};
    shed.ShainID = e->ShainID;
    ASSERT_GE(Acr()->SearchShedInfo(&shed), 0);
    ASSERT_EQ(proc_.MergeShainAddress(e->ShainID, e->Origin, &shed), 0) << Detail();
    ASSERT_EQ(proc_.MergeShainFuyo(e->ShainID, e->Origin, &shed), 0) << Detail();
    ASSERT_EQ(proc_.MergeShainBumonHistory(1, 1, e->ShainID, e->Origin, &shed), 0) << e->ShainID << " " << Detail();
    ASSERT_EQ(proc_.MergeShainShahoHistory(e->ShainID, e->Origin, &shed, 202604, 1), 0) << Detail();
  }
  const std::vector<std::string> stepByStep = MergeFinishState(company_.Srv());
  ASSERT_EQ(ClDataAcr::RollbackTrans(16), 0);
  const std::vector<std::string> before = MergeFinishState(company_.Srv());
  ASSERT_NE(before, stepByStep);

  ASSERT_EQ(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "x", 1, 2), 0) << Detail();
  const std::vector<std::string> runs = MergeFinishState(company_.Srv());
  ASSERT_EQ(runs.size(), stepByStep.size());
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], stepByStep[i]) << "row " << i << " " << runs[i].substr(0, 6);
  // Spot checks against what the steps are meant to write.
  EXPECT_EQ(+Row(a, 1075, 3, 1075010).NumValue, 11);  // the latest entry made anew
  EXPECT_EQ(+Row(a, 1075, 1, 1075005).CodeValue1, 2);                     // an earlier one kept
  EXPECT_STREQ(Row(masters[2].ShainID, 1075, 2, 1075080).TextValue1, "5001-654321-");
  EXPECT_STREQ(Row(masters[4].ShainID, 1075, 1, 1075060).TextValue1, "1234");
  EXPECT_STREQ(Row(masters[4].ShainID, 1045, Acr()->GetHistoryMaxOrder(masters[4].ShainID, 1045), 1045030).TextValue1,
               "主任");
  // An entry without its post row fails the step, and the pass with it.
  Add(d, 0);
  EXPECT_LT(proc_.MergeShainFinish(1, 1, &list_, 202604, 1, "x", 1, 2), 0);
}

}  // namespace
