// The gate table of the company layout chain against the chain's own
// lists, for the three callers that gate it, and the merged conversion's
// ungated list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "upgrade/UpgradeGates.h"

namespace {

// The chain's steps by order, as the conversion names them.
const char* const kChainSteps[38] = {
    "",                  "ConvSmd2tV50000",   "ConvNdatV50000",    "ChkDlgiV50000",     "ConvPhedV50000",
    "ConvBhedV50000",    "ConvHtdtV50000",    "ConvShedV50000",    "DeleteDlgiV50000",  "ConvPrifV50000",
    "ConvBskjV50000",    "ConvLayoutV60000",  "ConvLayoutV60100",  "ConvLayoutV70000",  "ConvLayoutV70100",
    "ConvLayoutAt70000", "ConvLayoutV80000",  "ConvLayoutV80100",  "ConvLayoutV90000",  "ConvLayoutV100000",
    "ChkFuyoTenyuryoku", "ConvLayoutV110000", "ConvLayoutV110100", "ConvLayoutV120000", "ConvLayoutV130000",
    "ConvLayoutV140000", "ConvLayoutV140100", "ConvLayoutV140200", "ConvLayoutV140300", "ConvLayoutV150000",
    "ConvLayoutV160000", "ConvLayoutV160100", "ConvLayoutV170000", "ConvLayoutV180000", "ConvLayoutV180100",
    "ConvLayoutV190000", "ConvLayoutV200000", "ConvLayoutV200100"};

// Orders from..to, with 0 standing for the per-company driver's lone
// ConvHtdtV70100.
std::vector<std::string> Steps(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<std::string> out;
  for (auto [a, b] : runs)
    for (int o = a; o <= b; ++o) out.push_back(o ? kChainSteps[o] : "ConvHtdtV70100");
  return out;
}

std::vector<std::string> Names(int32_t s, convupg::Caller c) {
  std::vector<std::string> out;
  for (const convupg::GateRow* r : convupg::GatedRows(s, c)) out.push_back(r->step);
  return out;
}

}  // namespace

TEST(UpgradeGates, EachCallerRunsTheChainsSteps) {
  using convupg::kLayout, convupg::kPerCompany, convupg::kOpening;
  struct Case {
    int32_t s;
    std::vector<std::string> layout, perCompany, opening;
  };
  const std::vector<std::string> none;
  const std::vector<Case> cases = {
      {0, none, none, none},
      {39999, none, none, none},
      {40000, Steps({{1, 14}, {16, 19}, {21, 37}}), Steps({{1, 12}, {14, 14}, {16, 19}, {21, 37}}),
       Steps({{1, 14}, {16, 19}, {21, 37}})},
      {69999, Steps({{13, 14}, {16, 19}, {21, 37}}), Steps({{14, 14}, {16, 19}, {21, 37}}),
       Steps({{13, 14}, {16, 19}, {21, 37}})},
      {70000, Steps({{14, 19}, {21, 37}}), Steps({{14, 19}, {21, 37}}), Steps({{14, 19}, {21, 37}})},
      {70100, Steps({{16, 19}, {21, 37}}), Steps({{0, 0}, {16, 19}, {21, 37}}), Steps({{16, 19}, {21, 37}})},
      {99999, Steps({{19, 19}, {21, 37}}), Steps({{19, 19}, {21, 37}}), Steps({{19, 19}, {21, 37}})},
      {100000, Steps({{20, 37}}), Steps({{20, 37}}), Steps({{20, 37}})},
      {150000, Steps({{20, 20}, {30, 37}}), Steps({{20, 20}, {30, 37}}), Steps({{20, 20}, {30, 37}})},
      // Opened, data of this version's first build has only its layout to
      // reconcile.
      {200100, Steps({{20, 20}}), Steps({{20, 20}}), none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(c.s, kLayout), c.layout) << "ConvertDataLayout " << c.s;
    EXPECT_EQ(Names(c.s, kPerCompany), c.perCompany) << "per company " << c.s;
    EXPECT_EQ(Names(c.s, kOpening), c.opening) << "opening " << c.s;
  }
}

// The merged conversion's order: 1 to 7, its own print step, 10, 11, 12,
// 14, 16, 17, 18, 19, 22 to 37; never 13, 15, 20, 21.
TEST(UpgradeGates, MergedConversionListWithoutGates) {
  std::vector<std::string> want = Steps({{1, 7}});
  want.push_back("ConvPrifMergeV50000");
  for (const auto& s : Steps({{10, 12}, {14, 14}, {16, 19}, {22, 37}})) want.push_back(s);
  std::vector<std::string> got;
  for (const convupg::UngatedRow& r : convupg::kUngatedRows) got.push_back(r.step);
  EXPECT_EQ(got, want);
}
