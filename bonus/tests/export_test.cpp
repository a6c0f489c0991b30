// The bonus text export: the shared format table byte for byte, and the
// ledger windows' exports on a fixture company (the current window's
// columns and the older window's), whole files and the records behind
// them, the column limits and the time texts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClR020Proc.h"
#include "bonus_fixture.h"
#include "r020/ClR020Text.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace {

TEST(BonusTextFormats, TheThreeFormatsAreTheTablesOfTheExport) {
  const StTAFormat* head = bonustext::HeadFormat();
  const int32_t headAt[4][2] = {{0, 27}, {27, 51}, {78, 25}, {103, 36}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(+head[i].offset, headAt[i][0]);
    EXPECT_EQ(+head[i].size, headAt[i][1]);
    EXPECT_EQ(+head[i].length, headAt[i][1] - 1);
  }
  EXPECT_EQ(+head[3].offset + head[3].size, bonustext::kHeadSize);
  const StTAFormat* t = bonustext::TitleFormat();
  const StTAFormat* l = bonustext::LineFormat();
  // The six fixed columns: title offset/size, line offset/size.
  const int32_t fixed[6][4] = {{0, 12, 0, 12},     {12, 32, 12, 32},   {44, 32, 44, 32},
                               {76, 27, 76, 39},   {103, 27, 115, 27}, {130, 15, 142, 15}};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(+t[k].offset, fixed[k][0]);
    EXPECT_EQ(+t[k].size, fixed[k][1]);
    EXPECT_EQ(+l[k].offset, fixed[k][2]);
    EXPECT_EQ(+l[k].size, fixed[k][3]);
    EXPECT_EQ(+t[k].kind, 0);
    EXPECT_EQ(+l[k].kind, 0);
  }
  for (int k = 6; k <= 76; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(+t[k].offset, 145 + 15 * (k - 6));
    EXPECT_EQ(+t[k].size, 15);
    EXPECT_EQ(+t[k].kind, 0);
    EXPECT_EQ(+l[k].offset, 157 + 8 * (k - 6));
    EXPECT_EQ(+l[k].size, 8);
    EXPECT_EQ(+l[k].kind, 1);
    EXPECT_EQ(+l[k].length, 14);
  }
  EXPECT_EQ(+t[77].offset, 1210);
  EXPECT_EQ(+t[78].offset + t[78].size, bonustext::kTitleSize);
  EXPECT_EQ(+l[77].offset, 725);
  EXPECT_EQ(+l[78].offset, 767);
  EXPECT_EQ(+l[78].offset + l[78].size, bonustext::kTimeAt);
  EXPECT_EQ(bonustext::kTimeAt + bonustext::kTimeSlots * bonustext::kTimeSize, bonustext::kLineSize);
  EXPECT_STREQ(l[6 + 67].name, "雇用対象額");
  EXPECT_STREQ(t[6 + 67].name, "労保対象額");
}

// A title and its amount never share a place; the message entries follow
// the columns in use, or are no columns of the older window.
TEST(BonusTextFormats, ASetTakesTheFirstEntriesAndTheMessages) {
  bonustext::TextSet withMessages, plain;
  ASSERT_EQ(bonustext::MakeSet(&withMessages, 10, true), 0);
  ASSERT_EQ(bonustext::MakeSet(&plain, 10, false), 0);
  EXPECT_EQ(withMessages.headAcr->GetFormatCount(), 4);
  EXPECT_EQ(+withMessages.lineAcr->GetFormat()[8].offset, 725);
  EXPECT_EQ(+withMessages.titleAcr->GetFormat()[9].offset, 1252);
  EXPECT_EQ(+plain.lineAcr->GetFormat()[9].offset, 157 + 8 * 3);
  EXPECT_EQ(+plain.titleAcr->GetFormat()[9].offset, 145 + 15 * 3);
  bonustext::TextSet most;
  EXPECT_EQ(bonustext::MakeSet(&most, 79, false), 0);
  EXPECT_EQ(bonustext::MakeSet(&most, 80, false), -10031);
  EXPECT_EQ(Dtl(), wpcom::Cp932ToUtf8(bonustext::kTooMany));
}

class BonusText : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StCOMPINFO c{};
    c.CompanyID = 1, c.GengoHyoji = 1;
    Put(c);
    Item("22001", "賞与", 2, 1);
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) Item(id, "保険", 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Round(202401, 202402);
    Calendar(2024, 20240110, 20240610);
    Employee(1, 10, "賞与一郎", 20150401, 0, [&](StSHEDINFO& m) {
      m.BasebonusKin = wmgen::Yen(300000);
      m.ShugyoType = 200;
      m.ShainType = 4;
    });
    Employee(2, 10, "賞与花子", 20160401);
  }
  std::string File(const std::string& file) {
    std::ifstream f(root_ / "drives/c" / file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Employee 1 calculated and saved with two dependants and a message;
  // the panes of employee 1 as the window holds them.
  void Prepare(ClR020Proc& p) {
    ASSERT_EQ(p.Init(), 0) << Dtl();
    long changed = 0;
    ASSERT_EQ(p.SelectShain(0, &changed, 0), 0) << Dtl();
    ASSERT_EQ(p.CalcStaff(0), 0) << Dtl();
    ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
    db()->Execute("UPDATE BHEDT SET BHEDT_FuyoCount = 2, BHEDT_Message = 'thanks'");
    ASSERT_EQ(p.SelectShain(0, &changed, 0), 0) << Dtl();
    p.SetKintaiCells(k_, &nk_);
    p.SetShikyuCells(s_, &ns_);
    p.SetKoujyoCells(d_, &nd_);
  }
  std::vector<r020text::Column> Columns(ClR020Proc& p, bool older) {
    return r020text::Columns(k_, nk_, s_, ns_, d_, nd_, *p.GetCompInfoPtr(), older);
  }
  StR020ITEMCELL k_[51]{}, s_[51]{}, d_[51]{};
  long nk_ = 0, ns_ = 0, nd_ = 0;
};

TEST_F(BonusText, TheCurrentWindowsExportByteForByte) {
  ClR020Proc p;
  Prepare(p);
  const std::vector<r020text::Column> cols = Columns(p, false);
  bonustext::TextSet set;
  ASSERT_EQ(r020text::MakeSet(&set, cols, false), 0) << Dtl();
  // Without the company's breakdown: 6 + 賞与, 特別手当, 支給合計, six
  // deductions, 控除合計, 16 totals + 2 messages.
  EXPECT_EQ(set.fields, 6 + 2 + 1 + 6 + 17 + 2);
  ASSERT_EQ(p.WriteTextData(set.headAcr.get(), set.titleAcr.get(), set.lineAcr.get(), FALSE, "C:\\bonus.txt", 0, cols),
            0)
      << Dtl();
  const std::string want =
      "\"賞与年回 2024年2回\",\"賞与名称 冬季賞与\",\"支給日 2024年 6月10日\",\"所属 全社\"\r\n"
      "\"社員コード\",\"氏名\",\"所属\",\"就業区分\",\"従業員区分\",\"賞与ロック\",\"賞与\",\"特別手当\",\"支給合計\","
      "\"健康保険\",\"介護保険\",\"厚生年金\",\"厚生年金基金\",\"雇用保険\",\"所得税\",\"控除合計\",\"前回端数\","
      "\"今回端数\",\"年末調整額\",\"差引支給額\",\"実支給額\",\"銀行振込１\",\"銀行振込２\",\"銀行振込３\","
      "\"現金支給額\",\"現物支給額\",\"扶養等の数\",\"課税対象額\",\"労保対象額\",\"課税支給累計\",\"社保控除累計\","
      "\"所得税累計\",\"個人ﾒｯｾｰｼﾞ1\",\"個人ﾒｯｾｰｼﾞ2\"\r\n"
      // Employee 2 has no stored header: no line.
      "\"000001\",\"賞与一郎\",\"\",\"不明\",\"従業員（販管部門常用）\",\"賞与ロックOFF\",300000,0,300000,0,0,0,0,"
      "0,0,0,0,0,0,300000,300000,0,0,0,300000,0,2,300000,300000,300000,0,0,\"thanks\",\"\"\r\n";
  EXPECT_EQ(wpcom::Cp932ToUtf8(File("bonus.txt").c_str()), wpcom::Cp932ToUtf8(want.c_str()));
  // The title of the first item at its own place of the title record.
  EXPECT_STREQ(set.title + 145, "賞与");
  EXPECT_STREQ(set.title + 145 + 15 * 2, "支給合計");
}

// The older window: every deduction (the health breakdown too), the totals
// up to 扶養等の数, no messages.
TEST_F(BonusText, TheOlderWindowsExportByteForByte) {
  ClR020Proc p;
  Prepare(p);
  const std::vector<r020text::Column> cols = Columns(p, true);
  bonustext::TextSet set;
  ASSERT_EQ(r020text::MakeSet(&set, cols, true), 0) << Dtl();
  EXPECT_EQ(set.fields, nk_ + ns_ + nd_ + 19);
  ASSERT_EQ(p.WriteTextData(set.headAcr.get(), set.titleAcr.get(), set.lineAcr.get(), FALSE, "C:\\older.txt", 0, cols),
            0)
      << Dtl();
  const std::string want =
      "\"賞与年回 2024年2回\",\"賞与名称 冬季賞与\",\"支給日 2024年 6月10日\",\"所属 全社\"\r\n"
      "\"社員コード\",\"氏名\",\"所属\",\"就業区分\",\"従業員区分\",\"賞与ロック\",\"賞与\",\"特別手当\",\"支給合計\","
      "\"健康保険\",\"基本保険料\",\"特定保険料\",\"調整保険料\",\"介護保険\",\"厚生年金\",\"厚生年金基金\","
      "\"雇用保険\",\"所得税\",\"控除合計\",\"前回端数\",\"今回端数\",\"年末調整額\",\"差引支給額\",\"実支給額\","
      "\"銀行振込１\",\"銀行振込２\",\"銀行振込３\",\"現金支給額\",\"現物支給額\",\"扶養等の数\"\r\n"
      "\"000001\",\"賞与一郎\",\"\",\"不明\",\"従業員（販管部門常用）\",\"賞与ロックOFF\",300000,0,300000,0,0,0,0,"
      "0,0,0,0,0,0,0,0,0,300000,300000,0,0,0,300000,0,2\r\n";
  EXPECT_EQ(wpcom::Cp932ToUtf8(File("older.txt").c_str()), wpcom::Cp932ToUtf8(want.c_str()));
}

std::vector<StR020ITEMCELL> R020TextCells(long n, const char* first) {
  std::vector<StR020ITEMCELL> v(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    std::snprintf(v[static_cast<size_t>(i)].Code, sizeof v[0].Code, "%s%02ld", first, i);
    std::snprintf(v[static_cast<size_t>(i)].Name, sizeof v[0].Name, "item%ld", i);
  }
  return v;
}

// Both windows refuse at 80 columns: the current one counts the items and
// 26 less the breakdown the company leaves out, the older one the items
// and 19.
TEST(BonusTextLedger, ColumnLimitsOfBothWindows) {
  const std::vector<StR020ITEMCELL> pay = R020TextCells(60, "221");
  std::vector<StR020ITEMCELL> sys(3);
  std::snprintf(sys[0].Code, sizeof sys[0].Code, "230011");
  std::snprintf(sys[1].Code, sizeof sys[1].Code, "230012");
  std::snprintf(sys[2].Code, sizeof sys[2].Code, "230013");
  struct Case {
    long pay;
    int32_t spec, adjust;
    bool older;
    long fields;  // 0: refused
  } cases[] = {{53, 0, 0, false, 79}, {54, 0, 0, false, 0}, {50, 1, 1, false, 79}, {51, 1, 1, false, 0},
               {51, 1, 0, false, 79}, {52, 1, 0, false, 0}, {57, 0, 0, true, 79},  {58, 0, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pay * 1000 + c.spec * 100 + c.adjust * 10 + c.older);
    StCOMPINFO comp{};
    comp.SpecType = c.spec, comp.BonusAdjustRateShain = c.adjust;
    const auto cols = r020text::Columns(nullptr, 0, pay.data(), c.pay, sys.data(), 3, comp, c.older);
    bonustext::TextSet set;
    const long r = r020text::MakeSet(&set, cols, c.older);
    if (c.fields) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(set.fields, c.fields);
    } else {
      EXPECT_EQ(r, -10031);
      EXPECT_EQ(Dtl(), wpcom::Cp932ToUtf8(bonustext::kTooMany));
    }
  }
}

// Amounts land at 157 + 8 (k - 6) as currency; an older export's columns
// past the amount entries fall on text entries and carry the number; time
// texts take the slots at 809 + 15 j, ten at most.
TEST(BonusTextLedger, ValuesGoWhereTheTableSays) {
  bonustext::TextSet set;
  ASSERT_EQ(bonustext::MakeSet(&set, 79, false), 0);
  ClTextAccessor* line = set.lineAcr.get();
  bonustext::PutValue(line, 6, int64_t{300000} * 10000, false, 0);
  bonustext::PutValue(line, 76, -12345, false, 0);
  int64_t at157 = 0, at725 = 0;
  std::memcpy(&at157, set.line + 157, 8);
  std::memcpy(&at725, set.line + 157 + 8 * 70, 8);
  EXPECT_EQ(at157, int64_t{300000} * 10000);
  EXPECT_EQ(at725, -12345);
  bonustext::PutValue(line, 77, int64_t{2050} * 100, false, 2);
  EXPECT_STREQ(set.line + 725, "20.50");
  bonustext::PutValue(line, 78, -int64_t{15} * 10000, false, 0);
  EXPECT_STREQ(set.line + 767, "-15");
  std::vector<r020text::Column> cols(12);
  for (auto& c : cols) c.pane = 1, c.time = 1;
  bonustext::TextSet times;
  ASSERT_EQ(bonustext::MakeSet(&times, 6 + 12 + 2, true), 0);
  EXPECT_EQ(r020text::UseTimeTexts(&times, cols), -10031);
  cols.resize(10);
  bonustext::TextSet ten;
  ASSERT_EQ(bonustext::MakeSet(&ten, 6 + 10 + 2, true), 0);
  ASSERT_EQ(r020text::UseTimeTexts(&ten, cols), 0);
  EXPECT_EQ(+ten.lineAcr->GetFormat()[6 + 9].offset, 809 + 15 * 9);
  bonustext::PutValue(ten.lineAcr.get(), 6, 1 * 10000 + 30 * 100, true, 2);
  EXPECT_EQ(std::string(ten.line + 809), "1:30");
}

}  // namespace
