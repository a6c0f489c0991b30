// The ledger's text export on a fixture company: the heading and data
// records by the company's breakdown setting, employees without a stored
// bonus header left out, and the column limit.
#include <gtest/gtest.h>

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

class BonusText : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure()) return;
    Row("COMPT", {{"CompanyID", "1"}, {"GengoHyoji", "1"}});
    Item("22001", "賞与", 2, 1);
    for (const char* id : {"23001", "23002", "23003", "23004", "23005", "23006"}) Item(id, "保険", 3, 1);
    Item("22101", "特別手当", 2, 2, 1);
    Round(202401, 202402);
    Calendar(2024, "'2024-01-10 00:00:00'", "'2024-06-10 00:00:00'");
    Employee(1, 10, "賞与一郎", "'2015-04-01 00:00:00'", "NULL",
             {{"BasebonusKin", "300000"}, {"ShugyoType", "200"}, {"ShainType", "4"}});
    Employee(2, 10, "賞与花子", "'2016-04-01 00:00:00'");
  }
  std::string Lines(const std::string& file) {
    std::ifstream f(root_ / "drives/c" / file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return wpcom::Cp932ToUtf8(s.str().c_str());
  }
};

TEST_F(BonusText, ExportsEmployeesWithAHeaderAndTheCompanysColumns) {
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  long changed = 0;
  ASSERT_EQ(p.SelectShain(0, &changed, 0), 0) << Dtl();
  ASSERT_EQ(p.CalcStaff(1), 0) << Dtl();
  ASSERT_EQ(p.SaveShain(0, 0), 0) << Dtl();
  db()->Execute("UPDATE BHEDT SET BHEDT_FuyoCount = 2");
  StR020ITEMCELL k[51], s[51], d[51];
  long nk = 0, ns = 0, nd = 0;
  p.SetKintaiCells(k, &nk);
  p.SetShikyuCells(s, &ns);
  p.SetKoujyoCells(d, &nd);
  StCOMPINFO comp{};
  r020text::Records r;
  ASSERT_EQ(r020text::Build(&r, k, nk, s, ns, d, nd, comp), 0);
  ASSERT_EQ(p.WriteTextData(r.headAcr.get(), r.headingAcr.get(), r.dataAcr.get(), FALSE, "C:\\bonus.txt", 0, k, s, d,
                            nk, ns, nd),
            0)
      << Dtl();
  const std::string text = Lines("bonus.txt");
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u) << text;  // header, heading, one employee
  EXPECT_NE(lines[0].find(wpcom::Cp932ToUtf8("賞与年回 2024年2回")), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(wpcom::Cp932ToUtf8("所属 全社")), std::string::npos);
  // Without the breakdown the three health parts are no columns.
  EXPECT_EQ(lines[1].find(wpcom::Cp932ToUtf8("基本保険料")), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(wpcom::Cp932ToUtf8("扶養等の数")), std::string::npos);
  EXPECT_NE(lines[2].find("\"000001\""), std::string::npos) << lines[2];
  // Status 200 has no text of its own; the class text follows its code.
  EXPECT_NE(lines[2].find(wpcom::Cp932ToUtf8("\"\",\"従業員（販管部門常用）\"")), std::string::npos) << lines[2];
  // Columns: the dependants' count is the whole number.
  std::vector<std::string> heads, values;
  auto split = [](const std::string& l) {
    std::vector<std::string> v;
    std::stringstream ss(l);
    for (std::string c; std::getline(ss, c, ',');) v.push_back(c);
    return v;
  };
  heads = split(lines[1]);
  values = split(lines[2]);
  ASSERT_EQ(heads.size(), values.size());
  for (size_t i = 0; i < heads.size(); ++i)
    if (heads[i].find(wpcom::Cp932ToUtf8("扶養等の数")) != std::string::npos) EXPECT_EQ(values[i], "2");
  // With the breakdown the parts come back.
  comp.SpecType = 1;
  r020text::Records withParts;
  ASSERT_EQ(r020text::Build(&withParts, k, nk, s, ns, d, nd, comp), 0);
  EXPECT_EQ(withParts.values, r.values + 2);
}

TEST_F(BonusText, MoreThan79ColumnsAreRefused) {
  std::vector<StR020ITEMCELL> many(60);
  for (auto& c : many) std::snprintf(c.Code, sizeof c.Code, "22999"), std::snprintf(c.Name, sizeof c.Name, "x");
  StCOMPINFO comp{};
  r020text::Records r;
  // 6 fixed, 2 messages, 18 totals and 53 items: 79 columns.
  const long fits = 79 - 6 - 2 - 18;
  EXPECT_EQ(r020text::Build(&r, nullptr, 0, many.data(), fits, nullptr, 0, comp), 0);
  EXPECT_EQ(r020text::Build(&r, nullptr, 0, many.data(), fits + 1, nullptr, 0, comp), -1);
  EXPECT_EQ(Dtl(), wpcom::Cp932ToUtf8(r020text::kTooMany));
}

}  // namespace
