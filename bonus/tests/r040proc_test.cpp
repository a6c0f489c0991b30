// The bonus transfers' data side on the fixture company: the call texts,
// the group list, the transfer procedures and the text export's masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "com/textconv.h"
#include "r040/ClR040Access.h"
#include "r040/ClR040Proc.h"
#include "r040_fixture.h"

namespace {

using r040test::kRound;
using r040test::Pay;

// Serves the failure messages alone; the comparisons run on the exported CP932 bytes.
std::string R040Utf(const std::string& s) { return wpcom::Cp932ToUtf8(s.c_str()); }

// The 99 slots as the calls carry them.
std::string Slots(std::vector<long> ids) {
  // Each value brings its own leading comma, so the result joins straight onto the count: {3, 7}
  // gives ", 3, 7" and then ", 0" 97 times.
  std::string s;
  ids.resize(99, 0);
  for (long id : ids) s += ", " + std::to_string(id);
  return s;
}

// Kind 0 names the plain procedure, 1 the Saki one, 2 the Saki one with a paying account; zero 1
// picks the name ending in 3, zero 0 the one ending in 4. m is given for kind 2 and stays null
// otherwise.
std::string Call(int kind, int zero, const StR040COND& c, const StBPAYMOTOBANKCOMBODATA* m = nullptr) {
  char text[2048];
  R040CallText(text, sizeof text, kind, zero, c, m);
  return text;
}

TEST(R040CallText, CarriesTheRoundTheCountAnd99SlotsByteForByte) {
  StR040COND none{};
  none.YearCount = kRound;
  EXPECT_EQ(Call(0, 0, none), "{call kwen_sp_R040_GetFurikomiData4(202401,0" + Slots({}) + ")}");
  StR040COND two = none;
  two.GroupCount = 2, two.GroupID[0] = 3, two.GroupID[1] = 7;
  EXPECT_EQ(Call(0, 1, two), "{call kwen_sp_R040_GetFurikomiData3(202401,2" + Slots({3, 7}) + ")}");
  EXPECT_EQ(Call(1, 0, two), "{call kwen_sp_R040_GetFurikomiDataSaki4(202401,2" + Slots({3, 7}) + ")}");
  StBPAYMOTOBANKCOMBODATA m{};
  m.BankCode = 1, m.ShitenCode = 100, m.Kamoku = 1, m.KozaNo = 1234567;
  // The filtered forms keep their odd blanks.
  EXPECT_EQ(Call(2, 1, two, &m),
            "{call kwen_sp_R040_GetFurikomiDataSaki3( 202401,2" + Slots({3, 7}) + ", 1, 100, 1, 1234567 )}");
  // A blank also follows the first comma here, which the form ending in 3 lacks, so the two
  // expected texts cannot share a prefix.
  EXPECT_EQ(Call(2, 0, two, &m),
            "{call kwen_sp_R040_GetFurikomiDataSaki4( 202401, 2" + Slots({3, 7}) + ", 1, 100, 1, 1234567 )}");
  // 101 values, 105 with the paying account.
  auto values = [](const std::string& s) { return std::count(s.begin(), s.end(), ',') + 1; };
  // Commas plus one: the round, the count and 99 slots make 101, and the four account fields bring
  // it to 105.
  EXPECT_EQ(values(Call(0, 0, two)), 101);
  EXPECT_EQ(values(Call(2, 0, two, &m)), 105);
}

class R040Data : public r040test::R040Db {
 protected:
  StR040COND Cond(std::vector<long> ids) {
    StR040COND c{};
    c.YearCount = kRound;
    c.GroupCount = static_cast<int32_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) c.GroupID[i] = static_cast<int32_t>(ids[i]);
    return c;
  }
  // The access must exist before the recordset is asked for. An empty result is reported as
  // -10800, so a test that wants one passes it as expect. A failed ASSERT leaves this helper only;
  // the calling test runs on.
  void Load(ClR040Proc& p, std::vector<long> ids, int zero = 1, long expect = 0) {
    ASSERT_EQ(p.Init(), 0) << bonustest::Dtl();
    ASSERT_EQ(p.CreateAccess(), 0);
    ASSERT_EQ(p.CreateRecordset(Call(0, zero, Cond(ids)).c_str()), expect) << bonustest::Dtl();
  }
  // Three employees of group 1 on the first paying account (one with a
  // zero second transfer), one of group 2 on the second account.
  void Round() {
    // b and c are transfers 1 and 2 of the same employee, so Add reuses the employee and puts both
    // amounts into one header. Account 1 carries 150,000 + 200,000 + 0 = 350,000 yen, account 2
    // carries 90,000, together 440,000 in four transfers or three without the zero.
    Pay a, b, c, d;
    a.shain = 1, a.kin = 150000;
    b.shain = 2, b.kin = 200000, b.sakiShiten = 20;
    c.shain = 2, c.no = 2, c.kin = 0, c.sakiBank = 7, c.sakiShiten = 1;
    d.shain = 3, d.group = 2, d.moto = 2, d.kin = 90000, d.name = "鈴木一郎";
    Add(a), Add(b), Add(c), Add(d);
  }
};

TEST_F(R040Data, GroupsAreThoseWithATransferOrderAtMost99) {
  ClR040Proc p;
  ASSERT_EQ(p.CreateAccess(), 0);
  // Starting at -1 shows that the 0 expected below was really written by the call.
  long ids[99] = {}, n = -1;
  ASSERT_EQ(p.GetGroup(&n, ids), 0) << bonustest::Dtl();
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(p.GetAccess()->GetSql(), "{call kwen_sp_R040_GetGroup}");
  Round();
  // Group 9 has an employee but no transfer order, so it must stay out of the list.
  Employee(50, 10, "振込なし", 20150401, 0, [&](StSHEDINFO& m) { m.GroupID = 9; });
  ASSERT_EQ(p.GetGroup(&n, ids), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 2);
  // Groups 10 to 129 qualify through the second order field, where Add sets the first. With groups
  // 1 and 2 that makes 122 candidates for 99 places, so the last place holds the 97th of the new
  // ones, 10 + 96 = 106.
  for (long g = 10; g < 130; ++g)
    Employee(100 + g, 10, "多数", 20150401, 0, [&](StSHEDINFO& m) {
      m.GroupID = g;
      m.BonusFurikomiJyuni2 = 1;
    });
  ASSERT_EQ(p.GetGroup(&n, ids), 0);
  EXPECT_EQ(n, 99);
  EXPECT_EQ(ids[98], 106);
}

TEST_F(R040Data, TransfersOfTheChosenGroupsWithOrWithoutZeroAmounts) {
  Round();
  struct Case {
    std::vector<long> groups;
    int zero;
    long transfers;
    long long yen;
  } cases[] = {{{1, 2}, 1, 4, 440000}, {{1, 2}, 0, 3, 440000}, {{1}, 1, 3, 350000}, {{2}, 0, 1, 90000}};
  for (const Case& c : cases) {
    ClR040Proc p;
    Load(p, c.groups, c.zero);
    long n = 0;
    CY total{};
    p.GetTotalData(&n, &total);
    EXPECT_EQ(n, c.transfers) << c.groups.size() << " zero " << c.zero;
    // CY counts ten-thousandths, so 440,000 yen is 4,400,000,000 here. The zero transfer changes
    // the count of a case but not its sum.
    EXPECT_EQ(+total.int64, c.yen * 10000);
  }
  ClR040Proc p;
  Load(p, {}, 1, -10800);
  // Group 1 on account 1, group 2 on account 2: heading, rows, subtotal each.
  ClR040Proc q;
  Load(q, {1, 2}, 0);
  EXPECT_EQ(q.GetDataCnt(0), 2);
  EXPECT_EQ(q.GetDataCnt(1), 2 + 2 + 1 + 2);
  StBPAYMTRXDATA row{};
  ASSERT_EQ(q.GetData(&row, 1, 1, 0, 1), 0);
  EXPECT_STREQ(row.ShainCode, "000001");
  EXPECT_EQ(+row.Kin.int64, 150000LL * 10000);
}

TEST_F(R040Data, ReceivingSideIsFilteredByThePayingAccountWhenGiven) {
  Round();
  ClR040Proc p;
  Load(p, {1, 2});
  StBPAYMOTOBANKCOMBODATA m{};
  // These four values must equal what Add writes as the source of a transfer with moto 2, or the
  // filter finds nothing.
  m.BankCode = 5, m.ShitenCode = 20, m.Kamoku = 1, m.KozaNo = 2222222;
  ASSERT_EQ(p.CreateRecordsetSaki(Call(2, 1, Cond({1, 2}), &m).c_str()), 0) << bonustest::Dtl();
  const StBPAYRSDATA* only = p.RowSaki(0);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(+only->ShainCode, 3);
  EXPECT_EQ(p.RowSaki(1), nullptr);
  ASSERT_EQ(p.CreateRecordsetSaki(Call(1, 1, Cond({1, 2})).c_str()), 0);
  long n = 0;
  // RowSaki gives null past the last row, which is what ends this count.
  for (; p.RowSaki(n); ++n) {}
  EXPECT_EQ(n, 4);
  EXPECT_EQ(p.CreateRecordsetSaki(Call(1, 1, Cond({})).c_str()), -10800);
}

class R040Export : public R040Data {
 protected:
  // The lines of an export to a file in the documents folder.
  std::vector<std::string> Export(ClR040Proc& p, int detail) {
    r040text::Layouts l;
    // EXPECT and not ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(r040text::Make(&l));
    for (ClTextAccessor* a : {l.headAcr.get(), l.titleAcr.get(), l.bodyAcr.get()})
      a->SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteNone);
    const std::string path = wp::DocumentsFolderWin() + "賞与銀行振込.txt";
    EXPECT_EQ(p.WriteText(l.headAcr.get(), l.titleAcr.get(), l.bodyAcr.get(), 0, path.c_str(), "夏季賞与", 20240710,
                          "全グループ", detail, 1, 0),
              0)
        << bonustest::Dtl();
    std::ifstream f(wp::ToHostPath(path), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string s; std::getline(f, s);) {
      // The file is read as binary, so the carriage return of each line end is still there and
      // would spoil the comparisons.
      if (!s.empty() && s.back() == '\r') s.pop_back();
      lines.push_back(s);
    }
    return lines;
  }
};

TEST_F(R040Export, HeadingSubtotalAndTransferRowsMaskTheirColumns) {
  Round();
  ClR040Proc p;
  Load(p, {1, 2});
  const std::vector<std::string> lines = Export(p, 1);
  ASSERT_EQ(lines.size(), 2u + 8u + 1u);
  EXPECT_EQ(lines[0], "賞与名称：夏季賞与,支給グループ：全グループ,明細表示：する,振込金額がゼロを表示：する,"
                      "支給日：令和 6年 7月10日");
  EXPECT_EQ(lines[1], "銀行名,支店名,科目,口座番号,社員コード,受取人,振込金額");
  // Heading: bank, branch, type and account, no employee and no amount.
  EXPECT_EQ(lines[2], "みずなみ銀行,本店,普通,1234567,,＜振込元＞,");
  EXPECT_EQ(lines[3].substr(0, lines[3].find(",山田")), "あさひな銀行,中央支店,普通,7654321,000001");
  EXPECT_NE(lines[3].find(",150000"), std::string::npos) << R040Utf(lines[3]);
  // Subtotal: its count and amount only.
  EXPECT_EQ(lines[6].substr(0, lines[6].find(",,,,,")), "＜小計＞");
  EXPECT_NE(lines[6].find("3件,350000"), std::string::npos) << R040Utf(lines[6]);
  EXPECT_NE(lines[10].find("＜合計＞"), std::string::npos);
  EXPECT_NE(lines[10].find("4件,440000"), std::string::npos) << R040Utf(lines[10]);
  // Without the detail display: a row per paying account, the records counted.
  const std::vector<std::string> groups = Export(p, 0);
  ASSERT_EQ(groups.size(), 2u + 2u + 1u);
  EXPECT_NE(groups[4].find("4件"), std::string::npos) << R040Utf(groups[4]);
}

TEST_F(R040Export, AnEmptyExportStillWritesItsHeaderTitlesAndTotal) {
  ClR040Proc p;
  // The load reports -10800, yet the same processor must still be able to export.
  Load(p, {1}, 1, -10800);
  const std::vector<std::string> lines = Export(p, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, lines[2].find(',')), "＜合計＞");
  EXPECT_NE(lines[2].find("0件"), std::string::npos) << R040Utf(lines[2]);
}

}  // namespace
