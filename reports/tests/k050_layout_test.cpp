// The wage ledger's print-item store (both engines): the two layouts and
// the seven selection pairs go in one transaction, so a failure at the
// fifth pair leaves the layouts and the first four pairs as they were.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TblRecords.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "k050/ClK050Access.h"
#include "k050/ClK050Proc.h"
#include "k050/K050PrnItems.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

class K050LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k050l", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings s;
    s.employees = 2;
    s.firstMonth = 202501;
    s.lastMonth = 202503;
    s.fill = wmgen::kPay;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), s, nullptr, &error), 0) << error;
  }
  void TearDown() override { company_.Close(); }
  void Exec(const std::string& sql) { company_.Srv()->Execute(sql.c_str()); }
  void Smd2(int kind, int group, const char* code, int category) {
    company_.Row("SMD2T", {{"Value1", "4"}, {"Value2", std::to_string(kind)}, {"Value3", std::to_string(group)},
                           {"Date1", "'2025-01-01 00:00:00'"}, {"Text1", std::string("'") + code + "'"},
                           {"Value4", std::to_string(category)}});
  }
  // Every selection row of report 4 as "kind/group/code/category/date".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const StSMD2INFO& r : wmtest::TableRows<StSMD2INFO>(company_.Srv(), "SMD2",
                                                             " WHERE SMD2T_Value1 = 4 ORDER BY SMD2T_Value2, "
                                                             "SMD2T_Value3, SMD2T_Text1"))
      out.push_back(std::to_string(r.Value2) + "/" + std::to_string(r.Value3) + "/" + r.Text1 + "/" +
                    std::to_string(r.Value4) + "/" + std::to_string(static_cast<long long>(r.Date1 * 86400)));
    return out;
  }
  static StK050PRNITEM Item(const char* code, int kind = 1) {
    StK050PRNITEM it{};
    std::snprintf(it.Code, sizeof it.Code, "%s", code);
    it.Kind = kind;
    return it;
  }
  long Layouts() {
    long n = 0;
    std::vector<long> counts;
    for (long k : {1L, 2L}) {
      StK050LAYOUTINFO rec{};
      long c = 0;
      if (proc_.Access()->ReadSyukeiLayout(k, &rec, &c) < 0) return -1;
      n += c;
    }
    return n;
  }
  wmtest::OpenCompany company_;
  ClK050Proc proc_;
};

TEST_F(K050LayoutTest, AFailureAtTheFifthPairLeavesEverythingAsItWas) {
  ASSERT_EQ(proc_.Init(), 0);
  Exec("DELETE FROM SMDGT");
  Exec("DELETE FROM SMD2T");
  // Saved: salary payments 12001 and 12101, salary deduction 13101, bonus payment 22101.
  Smd2(1, 2, "12001", 1);
  Smd2(1, 2, "12101", 1);
  Smd2(1, 3, "13101", 1);
  Smd2(2, 2, "22101", 1);
  ClK050PrnItemList lists;
  lists.List[1] = {Item("12001"), Item("12101")};  // salary payment layout
  lists.List[3] = {Item("13001")};
  lists.List[5] = {Item("11001")};
  lists.List[7] = {Item("22001")};
  lists.List[9] = {Item("13001"), Item("23101")};
  lists.List[10] = {Item("12101")};  // excluded now: its row goes
  lists.List[11] = {Item("12001")};  // kept: found, nothing inserted
  lists.List[12] = {Item("13101")};
  lists.List[17] = {Item("22101")};
  lists.List[19] = {Item("23101")};  // the fifth pair's one new row
  const std::vector<std::string> before = Rows();
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(Layouts(), 0);
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(
        "kwen_sp_DACR_InsertSmd2Info", {},
        [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("refused"); }, true);
    EXPECT_LT(proc_.UpdateLayout(&lists), 0);
  }
  EXPECT_EQ(Rows(), before) << "the first pairs' deletes went back";
  EXPECT_EQ(Layouts(), 0) << "no layout was stored";
  // The same store again, nothing refused: layouts, deletes and the insert.
  ASSERT_EQ(proc_.UpdateLayout(&lists), 0);
  StK050LAYOUTINFO pay{}, bonus{};
  long n = 0;
  ASSERT_EQ(proc_.Access()->ReadSyukeiLayout(1, &pay, &n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(pay.Item[0], "12001");
  EXPECT_STREQ(pay.Item[1], "12101");
  EXPECT_STREQ(pay.Item[2], "");
  EXPECT_STREQ(pay.Item[30], "13001");
  EXPECT_STREQ(pay.Item[60], "11001");
  ASSERT_EQ(proc_.Access()->ReadSyukeiLayout(2, &bonus, &n), 0);
  EXPECT_STREQ(bonus.Item[0], "22001");
  EXPECT_STREQ(bonus.Item[30], "13001");
  EXPECT_STREQ(bonus.Item[31], "23101");
  EXPECT_STREQ(bonus.Item[60], "") << "the bonus layout has no attendance";
  const std::vector<std::string> after = Rows();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]) << "12001 kept with its date";
  EXPECT_EQ(after[1], before[3]) << "22101 kept";
  EXPECT_EQ(after[2].substr(0, 12), "2/3/23101/1/");
  // An unchanged store inserts nothing: with inserts refused it still succeeds.
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(
        "kwen_sp_DACR_InsertSmd2Info", {},
        [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("refused"); }, true);
    EXPECT_EQ(proc_.UpdateLayout(&lists), 0);
  }
  EXPECT_EQ(Rows(), after);
  // A kind other than 1, 2 and 9 is refused; a layout list past its 30 slots too.
  EXPECT_EQ(proc_.UpdateSmd2({}, {}, 3, 0), -10007);
  ClK050PrnItemList many;
  many.List[1].assign(31, Item("12001"));
  EXPECT_EQ(proc_.UpdateLayout(&many), -10007);
}

}  // namespace
