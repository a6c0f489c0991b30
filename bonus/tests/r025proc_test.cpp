// The ledger window's processor additions on the fixture company: group
// item lookup, the display mode write, the message lines' bounds and the
// texts of the information line and the employee list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "r025/ClR025Proc.h"
#include "r025_fixture.h"

namespace {

std::string R025Utf(const char* s) { return wpcom::Cp932ToUtf8(s); }

class R025Proc : public r025test::R025Db {
 protected:
  void Open(ClR025Proc& p, long index = 0) {
    ASSERT_EQ(p.InitData(), 0) << bonustest::Dtl();
    long changed = 0;
    ASSERT_EQ(p.SelectShain(index, &changed, 0), 0) << bonustest::Dtl();
  }
};

TEST_F(R025Proc, GroupItemsAreFoundByIdAndBadIdsAreRefused) {
  ClR025Proc p;
  Open(p);
  EXPECT_EQ(p.GetGitmCount(2), 3);
  EXPECT_EQ(p.GetGitmCount(3), 1);
  EXPECT_EQ(p.GetGitmCount(1), 0);
  StGITMINFO row{};
  row.ItemOrder = 77;
  const struct {
    const char* id;
    long want;
  } cases[] = {{nullptr, -10007}, {"25001", -10007}, {"2x001", -10007}, {"", -10007},
               {"21001", -10008}, {"22999", -10102}, {"23002", -10102}};
  for (const auto& c : cases) {
    EXPECT_EQ(p.SearchGitmInfo(c.id, &row), +c.want) << (c.id ? c.id : "null");
    EXPECT_EQ(+row.ItemOrder, 77) << "the row is written only when found";
  }
  for (const char* id : {"22001", "22101", "22102", "23001"}) {
    ASSERT_EQ(p.SearchGitmInfo(id, &row), 0) << id;
    EXPECT_STREQ(row.ItemId, id);
    EXPECT_EQ(+row.GroupItemFlag, std::strcmp(id, "22102") ? 1 : 0) << id;
  }
  // A second read of a kind replaces its rows.
  db()->Execute("DELETE FROM GITMT WHERE GITMT_ItemId = '22101'");
  ASSERT_EQ(p.ReadGitmInfo(0, 2, 2, 0), 0);
  EXPECT_EQ(p.SearchGitmInfo("22101", &row), -10102);
  EXPECT_EQ(p.ReadGitmInfo(0, 5, 2, 0), -10007);
  EXPECT_EQ(p.ReadGitmInfo(-1, 1, 2, 0), -10007);
  EXPECT_EQ(p.ReadGitmInfo(0, 1, 3, 0), -10007);
  EXPECT_EQ(p.ReadGitmInfo(0, 1, 2, 3), -10007);
}

TEST_F(R025Proc, ListModeIsWrittenWithItsTimeAndKeptOnlyAfterTheWrite) {
  ClR025Proc p;
  Open(p);
  EXPECT_EQ(p.GetListMode(), 0);
  EXPECT_EQ(R025Utf(p.GetCompanyName()), R025Utf("株式会社テスト"));
  ASSERT_EQ(p.SetListMode(1), 0) << bonustest::Dtl();
  EXPECT_EQ(p.GetListMode(), 1);
  const std::string sql = p.R025Access().GetSql();
  EXPECT_EQ(sql.rfind("{call kwen_sp_R025_UpdateCompt(1, '", 0), 0u) << sql;
  EXPECT_EQ(sql.substr(sql.size() - 7), "', 1 )}") << sql;
  EXPECT_EQ(sql.size(), std::string("{call kwen_sp_R025_UpdateCompt(1, '2024-06-10 09:15:00', 1 )}").size()) << sql;
  EXPECT_EQ(Scalar("SELECT COMPT_StaffDispMode FROM COMPT"), "1");
  EXPECT_NE(Scalar("SELECT COMPT_UpdateYMD FROM COMPT"), "");
  // A write the engine refuses: the mode in memory stays as stored.
  R025Raw("CREATE TRIGGER r025_no_compt BEFORE UPDATE ON COMPT BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_LT(p.SetListMode(0), 0);
  EXPECT_EQ(p.GetListMode(), 1);
  EXPECT_EQ(Scalar("SELECT COMPT_StaffDispMode FROM COMPT"), "1");
}

TEST_F(R025Proc, MessageLinesAreCutOnACharacterBoundary) {
  ClR025Proc p;
  Open(p);
  std::string kana;
  for (int i = 0; i < 35; ++i) kana += "あ";  // 70 bytes
  p.SetKojinMessage1(kana.c_str());
  p.SetKojinMessage2(("a" + kana).c_str());
  char out[128];
  p.GetKojinMessage1(out, sizeof out);
  EXPECT_EQ(std::strlen(out), 60u);
  p.GetKojinMessage2(out, sizeof out);
  EXPECT_EQ(std::strlen(out), 59u) << "a double-byte character is never split";
  StBHEDINFO h = p.GetBhed();
  EXPECT_EQ(std::strlen(h.Message), 60u);
  // The window's 40-character copy (41 bytes with the terminator).
  char small[41];
  p.GetKojinMessage1(small, sizeof small);
  EXPECT_EQ(std::strlen(small), 40u);
  p.GetKojinMessage2(small, sizeof small);
  EXPECT_EQ(std::strlen(small), 39u);
  EXPECT_EQ(small[0], 'a');
}

TEST_F(R025Proc, EmployeeAndItemTexts) {
  ClR025Proc p;
  Open(p);
  const struct {
    long n;
    const char *pay, *zei, *status, *mark;
  } rows[] = {{0, "月給", "甲欄", "在職", ""},
              {1, "不明", "", "不明", ""},
              {2, "月給", "", "退職（育児休業（支給なし））", ""}};
  for (const auto& r : rows) {
    EXPECT_EQ(R025Utf(p.GetBasepayTypeText(r.n)), R025Utf(r.pay)) << r.n;
    EXPECT_EQ(R025Utf(p.GetZeihyoTypeText(r.n)), R025Utf(r.zei)) << r.n;
    EXPECT_EQ(R025Utf(p.GetStatusText(r.n)), R025Utf(r.status)) << r.n;
    char name[32], mark[16];
    p.GetRetireMark(r.n, name, sizeof name, mark, sizeof mark);
    EXPECT_EQ(R025Utf(mark), R025Utf(r.mark)) << r.n;
  }
  db()->Execute("UPDATE SHEDT SET SHEDT_ShugyoType = 8 WHERE SHEDT_ShainID = 3");
  ClR025Proc q;
  Open(q);
  char name[32], mark[16];
  q.GetRetireMark(2, name, sizeof name, mark, sizeof mark);
  EXPECT_EQ(R025Utf(name), R025Utf("賞与三郎"));
  EXPECT_EQ(R025Utf(mark), R025Utf("(退職)"));
  CY cy{};
  cy.int64 = 12345670000;
  EXPECT_EQ(R025Utf(p.GetBasebonusText(0, cy)), R025Utf("賞与(\\1,234,567)"));
  cy.int64 = int64_t{1234567890} * 10000;
  const std::string big = R025Utf(p.GetBasebonusText(0, cy));
  EXPECT_NE(big.find('*'), std::string::npos) << big;
  p.GetBasebonusKin(&cy);
  EXPECT_EQ(+cy.int64, 3000000000);
  StITEMJOININFO item{};
  p.FindShikyuItem("22102", &item);
  EXPECT_STREQ(item.ItemID, "22102");
  EXPECT_EQ(R025Utf(ClR025Proc::GetShikyuKindText(item)), R025Utf("計算式"));
  EXPECT_EQ(R025Utf(ClR025Proc::GetShikyuSysFreeText(item)), R025Utf("自由"));
  EXPECT_EQ(R025Utf(ClR025Proc::GetShikyuTaxationText(item)), R025Utf("非税"));
  p.FindKojoItem("22102", &item);
  EXPECT_EQ(item.ItemID[0], 0) << "an id of another kind is not found";
  item.ItemKind = 4;
  item.DayKind = 2;
  EXPECT_EQ(R025Utf(p.GetKintaiKindText(item)), R025Utf("日数(欠勤日数)"));
  item.ItemKind = 6;
  EXPECT_EQ(R025Utf(p.GetKintaiKindText(item)), R025Utf("時間"));
  item.ItemKind = 0;
  item.DayKind = 9;
  EXPECT_EQ(R025Utf(p.GetKintaiKindText(item)), R025Utf("()"));
}

}  // namespace
