// The family write-back on the real engine: history rows of section 1030,
// the personal-number rows and the store, in one transaction.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ClBKyoFuyoDlgV15.h"
#include "ClBkyoKzkProc.h"
#include "CoreModel.h"
#include "kyo_fixture.h"

namespace {

using kyotest::Block;
using kyotest::Ole;
using kyotest::Rows;

StSHUYINFOEX Person(const char* name, int fuyo, long birth) {
  StSHUYINFOEX r{};
  r.ShainID = 12;
  std::snprintf(r.Name, sizeof r.Name, "%s", name);
  std::snprintf(r.Zokugara, sizeof r.Zokugara, "%s", "長男");
  r.ZokugaraCode = 3;
  r.FuyoType = fuyo;
  r.Sex = 1;
  r.BirthYMD = Ole(birth);
  return r;
}

class FuyoWrite : public kyotest::KyoDb {
 protected:
  // Three stored members 1..3 with a personal-number row each; the
  // second and third hold a number.
  void StoreThree() {
    std::vector<StSHUYINFOEX> rows = {Person("Aiko", 1, 19900101), Person("Bunta", 2, 20050505),
                                      Person("Chie", 3, 19500707)};
    HGLOBAL h = Block(rows);
    ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 3, nullptr, 0, 1, 0), 0) << kyotest::Dtl();
    read_ = Rows(h, 3);
    GlobalFree(h);
    for (int k : {2, 3}) {
      StMNHTINFO mn{};
      mn.ShainID = 12, mn.DispOrder = k, mn.PeriodEnd = 99991231;
      ASSERT_EQ(acr_->SearchMnhtInfo(&mn), 1);
      ASSERT_EQ(ClNumMgr::Instance()->SetMyNum(k == 2 ? "123456789012" : "210987654321", mn.GUID), 0);
      mn.InputOrNot = 1;
      ASSERT_EQ(acr_->UpdateMnhtInfo(&mn, 1), 0) << kyotest::Dtl();
      guid_[k] = mn.GUID;
    }
  }
  std::string Number(const std::string& guid) {
    char n[15];
    EXPECT_EQ(ClNumMgr::Instance()->GetMyNum(guid.c_str(), n), 0);
    return n;
  }
  StMNHTINFO Mnht(int order) {
    StMNHTINFO mn{};
    mn.ShainID = 12, mn.DispOrder = order, mn.PeriodEnd = 99991231;
    mnFound_ = acr_->SearchMnhtInfo(&mn);
    return mn;
  }
  std::vector<StSHUYINFOEX> read_;
  std::string guid_[4];
  long mnFound_ = 0;
};

TEST_F(FuyoWrite, NewMembersGetRowsValuesAndAPersonalNumberRow) {
  Pick(11, 2, "特定扶養");
  StoreThree();
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+read_[0].FamilyNo, 1);
  EXPECT_EQ(+read_[2].FamilyNo, 3);
  EXPECT_NE(+read_[0].RegistYMD, 0.0);  // stamped today
  EXPECT_STREQ(Item(12, 1, 1030015).TextValue1, "Aiko");
  EXPECT_EQ(+Item(12, 1, 1030040).CodeValue1, 3);
  EXPECT_STREQ(Item(12, 1, 1030040).TextValue1, "長男");
  EXPECT_EQ(+Item(12, 1, 1030030).DateValue1, Ole(19900101));
  EXPECT_EQ(+Item(12, 1, 1030005).DateValue1, +read_[0].RegistYMD);
  // Pick-list items: the code of the position, the entry's name when the
  // list has it; a list without the entry keeps the code.
  EXPECT_EQ(+Item(12, 2, 1030060).CodeValue1, 2);
  EXPECT_STREQ(Item(12, 2, 1030060).TextValue1, "特定扶養");
  EXPECT_EQ(+Item(12, 3, 1030060).CodeValue1, 5);  // position 3 is code 5
  EXPECT_STREQ(Item(12, 3, 1030060).TextValue1, "");
  EXPECT_EQ(+Item(12, 1, 1030050).CodeValue1, 1);  // 同居 is code 1
  // The age of a living member is counted to today.
  const StSSIMINFO age = Item(12, 3, 1030035);
  EXPECT_EQ(+age.CodeValue1, +read_[2].Age);
  EXPECT_GE(+read_[2].Age, 76);
  EXPECT_EQ(std::string(age.TextValue1), std::to_string(read_[2].Age) + "歳");
  for (int k = 1; k <= 3; ++k) {
    Mnht(k);
    EXPECT_EQ(mnFound_, 1) << k;
  }
}

TEST_F(FuyoWrite, DeletesRenumbersAndAppendsInOneGo) {
  StoreThree();
  StSHEDINFO shed{};
  shed.ShainID = 12;
  std::snprintf(shed.Name, sizeof shed.Name, "%s", "Kazuo");
  ASSERT_EQ(acr_->InsertShedInfo(&shed, 1), 0) << kyotest::Dtl();
  ASSERT_EQ(Number(guid_[2]), "123456789012");
  // The block arrives out of FamilyNo order: Chie (3), Aiko (1), Bunta (2);
  // Aiko and Bunta are deleted, one member appended, Chie's death entered.
  std::vector<StSHUYINFOEX> edited = {read_[2], read_[0], read_[1], Person("Daichi", 1, 20000202)};
  edited[1].Name[0] = 0;
  edited[2].Name[0] = 0;
  edited[0].DeathYMD = Ole(20200707);
  for (StSHUYINFOEX& r : edited) r.RegistYMD = 0;  // as the dialogs do
  std::vector<StSHUYINFOEX> as = {read_[2], read_[0], read_[1]};
  HGLOBAL h = Block(edited), r = Block(as);
  ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 4, r, 3, 1, 0), 0) << kyotest::Dtl();
  std::vector<StSHUYINFOEX> after = Rows(h, 4);
  GlobalFree(h);
  GlobalFree(r);
  EXPECT_EQ(+after[0].FamilyNo, 1);  // Chie moved from 3 to 1
  EXPECT_EQ(+after[1].FamilyNo, 0);
  EXPECT_EQ(+after[2].FamilyNo, 0);
  EXPECT_EQ(+after[3].FamilyNo, 2);  // Daichi after the survivors
  EXPECT_STREQ(Item(12, 1, 1030015).TextValue1, "Chie");
  EXPECT_EQ(+Item(12, 1, 1030060).CodeValue1, 5);
  EXPECT_EQ(+Item(12, 1, 1030070).DateValue1, Ole(20200707));
  // The date of death fixes the age at 70.
  EXPECT_EQ(+after[0].Age, 70);
  EXPECT_EQ(+Item(12, 1, 1030035).CodeValue1, 70);
  EXPECT_STREQ(Item(12, 2, 1030015).TextValue1, "Daichi");
  EXPECT_TRUE(Entry(12, 3).empty());
  EXPECT_EQ(acr_->GetHistoryMaxOrder(12, 1030), 2);
  // Personal-number rows follow their members; Bunta's number is gone
  // from the store, Chie's kept under her moved row.
  StMNHTINFO chie = Mnht(1);
  EXPECT_EQ(mnFound_, 1);
  EXPECT_EQ(std::string(chie.GUID), guid_[3]);
  EXPECT_EQ(Number(guid_[3]), "210987654321");
  EXPECT_EQ(Number(guid_[2]), "");
  StMNHTINFO daichi = Mnht(2);
  EXPECT_EQ(mnFound_, 1);
  EXPECT_STREQ(daichi.GUID, "");
  Mnht(3);
  EXPECT_EQ(mnFound_, 0);
  // The deletion is in the personal-number log with the GUID and whose
  // it was: the employee's code and name, the member as read.
  std::ifstream log(ClMnLogMgr::Instance()->LogPath());
  std::string line, found;
  while (std::getline(log, line))
    if (line.find("\t34005\t") != std::string::npos && line.find(guid_[2]) != std::string::npos) found = line;
  ASSERT_FALSE(found.empty()) << "no log record of the deletion";
  EXPECT_NE(found.find(std::string(guid_[2]) + "\t12\tKazuo\tBunta"), std::string::npos) << found;
}

TEST_F(FuyoWrite, OnlyChangedValuesAreWritten) {
  StoreThree();
  // A value changed behind the dialog's back stays unless the edit changes it.
  StSSIMINFO kana = Item(12, 2, 1030020);
  std::snprintf(kana.TextValue1, sizeof kana.TextValue1, "%s", "marker");
  ASSERT_EQ(acr_->UpdateHistory(&kana, 0), 0);
  std::vector<StSHUYINFOEX> edited = read_;
  edited[0].Name[0] = 0;  // delete Aiko: Bunta moves to 1, unchanged
  std::snprintf(edited[2].Biko, sizeof edited[2].Biko, "%s", "note");
  for (StSHUYINFOEX& r : edited) r.RegistYMD = 0;
  HGLOBAL h = Block(edited), r = Block(read_);
  ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 3, r, 3, 1, 0), 0) << kyotest::Dtl();
  GlobalFree(h);
  GlobalFree(r);
  EXPECT_STREQ(Item(12, 1, 1030020).TextValue1, "marker");
  EXPECT_STREQ(Item(12, 2, 1030075).TextValue1, "note");
  // RegistYMD 0: the registration item keeps its date.
  EXPECT_EQ(+Item(12, 2, 1030005).DateValue1, +read_[2].RegistYMD);
}

TEST_F(FuyoWrite, AFailureHalfWayLeavesDatabaseStoreAndBlockAsTheyWere) {
  StoreThree();
  // Chie's remark row is missing, so her write fails after Bunta's rows
  // were deleted and hers moved.
  ASSERT_EQ(ClDataAcr().CallSQLWrite(
                1, "DELETE FROM SSIMT WHERE SSIMT_ShainID = 12 AND SSIMT_DispOrder = 3 AND SSIMT_SubID = 75", 1),
            0);
  auto snapshot = [&] {
    std::string s;
    for (int k = 1; k <= 3; ++k) {
      for (const StSSIMINFO& e : Entry(12, k)) s += std::to_string(e.DiscreteNo) + e.TextValue1 + ";";
      StMNHTINFO m = Mnht(k);
      s += "|" + std::to_string(mnFound_) + m.GUID + "|";
    }
    return s;
  };
  const std::string before = snapshot();
  std::vector<StSHUYINFOEX> edited = read_;
  edited[1].Name[0] = 0;
  std::snprintf(edited[2].Biko, sizeof edited[2].Biko, "%s", "x");
  HGLOBAL h = Block(edited), r = Block(read_);
  EXPECT_LT(ClBkyoKzkProc::UpdateFuyoData(h, 3, r, 3, 1, 0), 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Number(guid_[2]), "123456789012");  // still in the store
  std::vector<StSHUYINFOEX> back = Rows(h, 3);
  EXPECT_EQ(+back[1].FamilyNo, 2);  // the block as it came
  EXPECT_EQ(+back[2].FamilyNo, 3);
  GlobalFree(h);
  GlobalFree(r);
}

TEST_F(FuyoWrite, TwoMembersWithOneNumberAreRefused) {
  StoreThree();
  std::vector<StSHUYINFOEX> edited = read_;
  edited[2].FamilyNo = 2;
  HGLOBAL h = Block(edited);
  EXPECT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 3, nullptr, 0, 1, 0), -10007);
  EXPECT_STREQ(Item(12, 3, 1030015).TextValue1, "Chie");
  GlobalFree(h);
}

TEST_F(FuyoWrite, WithoutPersonalNumbersNoRowAndNoDate) {
  HGLOBAL h = Block({Person("Eri", 1, 19950101)});
  ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 1, nullptr, 0, 1, 1), 0) << kyotest::Dtl();
  EXPECT_EQ(+Rows(h, 1)[0].RegistYMD, 0.0);
  Mnht(1);
  EXPECT_EQ(mnFound_, 0);
  EXPECT_EQ(+Item(12, 1, 1030005).DateValue1, 0.0);
  GlobalFree(h);
}

TEST_F(FuyoWrite, PositionsAndPickListCodes) {
  for (auto [item, code] : std::vector<std::pair<long, long>>{{11, 0}, {11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5},
                                                               {11, 6}, {9, 0}, {9, 1}, {1, 0}, {1, 1}, {1, 2}})
    Pick(item, code, "x");
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(11, 5), 3);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(11, 3), 5);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(9, 1), 0);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(1, 0), 3);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(2, 0), -1);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(11, 9), -1);
  // Without the pick list the codes of the tables still answer.
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(36, 4), 4);
  EXPECT_EQ(ClBkyoKzkProc::GetKyuryoCode(12, 2), 2);
}

TEST_F(FuyoWrite, OwnElderlyClassByPayMonthAndYearEndKind) {
  struct Case {
    long ym, payType;
    int want;
  } cases[] = {{200502, 2, 1}, {200501, 0, 1}, {200501, 1, 1}, {200501, 2, 0},
               {200412, 1, 1}, {200412, 0, 0}, {200411, 1, 0}};
  for (const Case& c : cases) {
    StPCNTINFO p{};
    p.GroupId = 1, p.CurrentPayYM = c.ym;
    acr_->DeletePcntInfo(&p, 1);
    ASSERT_EQ(acr_->InsertPcntInfo(&p, 1), 0) << kyotest::Dtl();
    StCOMPINFO comp{};
    acr_->DeleteCompInfo(&comp, 1);
    comp.NenchoPayType = c.payType;
    ASSERT_EQ(acr_->InsertCompInfo(&comp, 1), 0) << kyotest::Dtl();
    int flag = 7;
    EXPECT_EQ(ClBkyoKzkProc::CheckStaffRounensha(1, &flag), 0) << kyotest::Dtl();
    EXPECT_EQ(flag, c.want) << c.ym << " " << c.payType;
  }
  int flag = 7;
  EXPECT_LT(ClBkyoKzkProc::CheckStaffRounensha(5, &flag), 0);  // no such group
  EXPECT_EQ(flag, 0);
}

}  // namespace

namespace {

// A new company as the company maker leaves it: its standard definitions
// and nothing the test adds.
class FuyoFresh : public wmtest::TwoDbTest {};

TEST_F(FuyoFresh, TheWriteBackWorksOnANewCompanysDefinitions) {
  CoreInitDefinitions(conn_[1]);
  StSHUYINFOEX wife = Person("Hana", 0, 19800101), son = Person("Taro", 1, 20100101);
  wife.HaiguushaYN = 1, wife.HaiguushaType = 1, wife.Sex = 2;
  HGLOBAL h = Block({wife, son});
  ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 2, nullptr, 0, 1, 0), 0) << kyotest::Dtl();
  GlobalFree(h);
  void* back = nullptr;
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetFamilyInfo(back, n, 12), 0);
  ASSERT_EQ(n, 2);
  const std::vector<StSHUYINFOEX> rows = Rows(back, 2);
  GlobalFree(back);
  EXPECT_STREQ(rows[0].Name, "Hana");
  EXPECT_EQ(+rows[0].HaiguushaYN, 1);
  EXPECT_EQ(+rows[0].Sex, 2);
  EXPECT_EQ(+rows[1].FuyoType, 1);
  // The pick-list names come from the new company's lists.
  HGLOBAL one = nullptr;
  long count = 0;
  ASSERT_EQ(acr_->GetOneSsimInfo(&one, &count, 12, 1030, 2), 0);
  std::string kind, dokyo;
  const auto* s = static_cast<const StSSIMINFO*>(GlobalLock(one));
  for (long i = 0; i < count; ++i) {
    if (s[i].DiscreteNo == 1030060) kind = s[i].TextValue1;
    if (s[i].DiscreteNo == 1030050) dokyo = s[i].TextValue1;
  }
  GlobalUnlock(one);
  GlobalFree(one);
  EXPECT_EQ(kind, "一般");
  EXPECT_EQ(dokyo, "同居");
}

// Each dependant class is written under the name the dialogs show for it.
TEST_F(FuyoFresh, EveryDependantClassKeepsItsNameOnANewCompany) {
  CoreInitDefinitions(conn_[1]);
  std::vector<StSHUYINFOEX> members;
  for (int kind = 0; kind < 7; ++kind) members.push_back(Person(("M" + std::to_string(kind)).c_str(), kind, 19900101));
  HGLOBAL h = Block(members);
  ASSERT_EQ(ClBkyoKzkProc::UpdateFuyoData(h, 7, nullptr, 0, 1, 0), 0) << kyotest::Dtl();
  GlobalFree(h);
  for (int kind = 0; kind < 7; ++kind) {
    HGLOBAL one = nullptr;
    long count = 0;
    ASSERT_EQ(acr_->GetOneSsimInfo(&one, &count, 12, 1030, kind + 1), 0) << kind;
    std::string name;
    const auto* s = static_cast<const StSSIMINFO*>(GlobalLock(one));
    for (long i = 0; i < count; ++i)
      if (s[i].DiscreteNo == 1030060) name = s[i].TextValue1;
    GlobalUnlock(one);
    GlobalFree(one);
    EXPECT_EQ(name, ClBKyoFuyoDlgV15::l_sFuyoItem[kind]) << "class " << kind;
  }
}

}  // namespace
