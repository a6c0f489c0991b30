// The bonus simulation on the fixture company: the base, simulated and
// reached-multiplier rules, the employees and items its procedures select,
// the write-back into the employee master (only changed employees, one
// time stamp, all or nothing), edits kept over a reload, the printed pages
// and their form, the conditions dialog and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "ClFunctionBar.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR060Wnd.h"
#include "FormEng.h"
#include "Statictip.h"
#include "com/textconv.h"
#include "r040_fixture.h"
#include "wm_rawsql.h"
#include "r060/ClR060Proc.h"
#include "r060/res/R060_res.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"
#include "wm_formpdf.h"
#include "wm_testwnd.h"

namespace {

// Drives ClR060Proc first directly, then through ClR060Wnd, against a small company kept in a test
// database. The rule tests need no stored data. The R060Db tests store employees and items, let
// Run read, calculate and total them in that order, and then compare the rows in memory and the
// tables. The window tests reuse that data: Open queues a step for the conditions dialog before it
// creates the window, because the dialog runs inside Create. Amounts and multipliers travel as CY,
// an integer scaled by 10,000, so R060Yen(1) holds 10000 and a multiplier of 1.5 is 15000.
CY R060Yen(long long v) {
  CY c;
  c.int64 = v * 10000;
  return c;
}

// The table walks the edges of the limit: 500,000,000 x 2.0 = 1,000,000,000 is refused, sets the
// flag and gives the master amount 7, while 999,999,999 x 1.0 is just accepted. In the rounding
// case 500,000 / 333,333 = 1.5000015, which comes back as 15000.
TEST(R060Rules, SimulatedAmountAndMultiplierReached) {
  struct Case {
    long long base, rate, master, sim;
    long flag;
    int64_t reached;
  } cases[] = {
      {300000, 25000, 0, 750000, 0, 25000},
      {333333, 15000, 0, 500000, 0, 15000},  // 499,999.5 rounds half up
      {0, 15000, 0, 0, 0, 0},
      {500000000, 20000, 7, 7, 1, 0},  // over the limit: the master amount
      {999999999, 10000, 0, 999999999, 0, 10000},
  };
  for (const Case& c : cases) {
    long flag = 0;
    CY rate{};
    rate.int64 = c.rate;
    const CY sim = ClR060Proc::CalcSimAmount(R060Yen(c.base), rate, R060Yen(c.master), &flag);
    // The unary plus turns the struct member into a temporary, so the const reference parameters
    // of EXPECT_EQ bind to that copy and not to the member itself. The same form is used
    // throughout the tests.
    EXPECT_EQ(+sim.int64, +R060Yen(c.sim).int64) << c.base;
    EXPECT_EQ(flag, c.flag) << c.base;
    // After an overflow the amount comes from the master and has no relation to the requested
    // multiplier, so the reached one is compared only without the flag.
    if (!c.flag) EXPECT_EQ(ClR060Proc::CalcRate(R060Yen(c.base), sim), c.reached) << c.base;
  }
  // Without a flag to set the overflow still takes the master amount.
  CY two{};
  two.int64 = 20000;
  EXPECT_EQ(ClR060Proc::CalcSimAmount(R060Yen(600000000), two, R060Yen(5), nullptr).int64, +R060Yen(5).int64);
  EXPECT_EQ(ClR060Proc::CalcRate(R060Yen(0), R060Yen(100)), 0) << "base 0";
  EXPECT_EQ(ClR060Proc::CalcRate(R060Yen(100), R060Yen(0)), 0);
  // 1 / 3 = 0.33333, kept to four decimals as 3333.
  EXPECT_EQ(ClR060Proc::CalcRate(R060Yen(3), R060Yen(1)), 3333);
}

// Two results are told apart: -17502 for an empty or blank text, -17503 for anything that is no
// number strictly between 0 and 10. The accepted range therefore runs from 0.0001 to 9.9999,
// stored as 1 to 99999.
TEST(R060Rules, MultiplierTextIsCheckedAsTyped) {
  struct Case {
    const char* text;
    long result;
    int64_t value;
  } cases[] = {{"", -17502, 0},         {"  ", -17502, 0},   {"0", -17503, 0},      {"0.0000", -17503, 0},
               {"10", -17503, 0},       {"10.0000", -17503, 0}, {"-1", -17503, 0}, {"abc", -17503, 0},
               {"9.9999", 0, 99999},    {"0.0001", 0, 1},    {"1.5", 0, 15000},     {"2.5000", 0, 25000}};
  for (const Case& c : cases) {
    CY v{};
    // The start value -1 is none of the expected ones, so a call that reports success without
    // storing a multiplier is noticed.
    v.int64 = -1;
    EXPECT_EQ(R060CheckRate(c.text, &v), c.result) << c.text;
    if (c.result == 0) EXPECT_EQ(+v.int64, c.value) << c.text;
  }
}

// Adds to the base fixture what a bonus run reads: two pay groups, a pay calendar for group 1
// alone, the company's working days and hours, one department and five items. The helpers below
// put in employees and standing amounts and build the conditions, so a test states only what
// differs.
class R060Db : public r040test::R040Db {
 protected:
  void SetUp() override {
    R040Db::SetUp();
    // A fatal assertion in the base SetUp leaves just that function. Without this check the setup
    // would go on after a failed or skipped base.
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    ClGyomuMgr::Instance()->SetGengou(0);
    ClGyomuMgr::Instance()->SetPayYMD(1, 202407, 20240725);
    Group(1, "本社");
    Group(2, "工場");
    Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202407");
    StPCLDINFO pay{};
    pay.GroupId = 1, pay.CurrentPayYear = 2024, pay.PayDate7 = wmgen::Day(20240725);
    BonusDb::Put(pay);
    // The day count is in hundredths: 2150 is 21.5 days, so 10,000 a day makes 215,000. The
    // month's time 960000 stands for 160 hours, so 1,000 an hour makes 160,000. Rounding code 3
    // truncates; one test switches it to 0, which rounds half up.
    Exec("UPDATE COMPT SET COMPT_ShugyoNissu = 2150, COMPT_ShugyoTimeMonth = 960000, COMPT_ShikyuKinHasu = 3");
    BonusDb::Put(wmgen::Department(1, 0, 0, 10, "営業部"));
    PayItem("12001", "基本給", 1, 1, 1);
    PayItem("22001", "賞与", 1, 1, 2);
    PayItem("12101", "役職手当", 2, 1, 1);
    PayItem("12102", "家族手当", 2, 1, 1);
    PayItem("12103", "残業手当", 2, 2, 1);  // input each month: not a fixed amount
  }
  void TearDown() override {
    // The log is closed before the base fixture goes down, the reverse of the order in SetUp.
    ClLogMgr::Instance()->Term();
    R040Db::TearDown();
  }
  // A pay item of both groups' item lists, in the order made.
  void PayItem(const char* code, const char* name, int sysFree, int inputKind, int payBonus) {
    StITEMINFO item = wmgen::Item(code, name, 2, sysFree, inputKind, payBonus == 2 ? 2 : 3);
    // The value 4 leaves the rounding to the company setting. The base amount test depends on it,
    // since it changes the daily result through COMPT_ShikyuKinHasu alone.
    item.SysBasepayNHasuShori = 4, item.SysBasepayJHasuShori = 2;
    BonusDb::Put(item);
    // Both groups draw from one running counter, so no order number repeats: the first item gets 1
    // in group 1 and 2 in group 2. Within a group the items keep the order in which they were
    // made.
    for (int g = 1; g <= 2; ++g) {
      StGITMINFO listed{};
      listed.GroupId = g, listed.ItemOrder = ++order_;
      wmgen::Text(listed.ItemId, code);
      BonusDb::Put(listed);
    }
  }
  // The pay form is a bit: 1 monthly, 2 daily-monthly, 4 daily, 8 hourly. These are the same bits
  // that make up the PayForms mask of the conditions. A leave date of 0 is an employee who has not
  // left.
  void Staff(long id, int form, long long basepay, long long bonus = 0, long group = 1, long bumon = 10,
             int32_t hire = 20150401, int32_t leave = 0) {
    Employee(id, bumon, ("社員" + std::to_string(id)).c_str(), hire, leave, [&](StSHEDINFO& m) {
      m.GroupID = group, m.BasepayType = form, m.BasepayKin = wmgen::Yen(basepay), m.BasebonusKin = wmgen::Yen(bonus);
    });
  }
  // The amount enters an employee's base only when the conditions list its item code; with basic
  // pay alone it is ignored.
  void Standing(long id, const char* code, long long amount) {
    BonusDb::Put(Fixed(id, code, amount, 1));
  }
  // The defaults mean basic pay only, a multiplier of 1.0000 and 15 = 1 + 2 + 4 + 8, every pay
  // form. BumonID stays 0 from the initialisation, which selects all departments.
  StR060CAL Cal(std::initializer_list<int32_t> items = {12001}, int64_t rate = 10000, uint8_t forms = 15) {
    StR060CAL c{};
    c.Rate.int64 = rate;
    c.GroupID = 1;
    c.PayForms = forms;
    std::snprintf(c.GroupName, sizeof c.GroupName, "%s", "本社");
    std::snprintf(c.BumonName, sizeof c.BumonName, "%s", "全社");
    for (int32_t i : items) c.ItemCode[c.ItemCount++] = i;
    return c;
  }
  // Reads and simulates; the employee count.
  long Run(ClR060Proc& p, const StR060CAL& c, long* overflow = nullptr) {
    // A read that leaves the count untouched returns -1, which no caller expects.
    long n = -1;
    // EXPECT is used and not ASSERT, because the fatal macros return without a value and cannot
    // stand in a function that returns one.
    EXPECT_EQ(p.ReadTarget(c.GroupID, c.BumonID, c.PayForms, &n), 0) << bonustest::Dtl();
    EXPECT_EQ(p.Calculate(&c, overflow), 0) << bonustest::Dtl();
    // The totals are a step of their own. Whoever changes or drops rows after this has to call
    // CalcTotal again before reading GetTotal.
    EXPECT_EQ(p.CalcTotal(), 0);
    return n;
  }
  CY Base(ClR060Proc& p, long i) {
    StR060SIMDATA e{};
    EXPECT_EQ(p.GetEntry(&e, i), 0);
    return e.Base;
  }
  int order_ = 0;
};

// Checks the base before any multiplier: basic pay brought to a month according to its pay form,
// plus the standing amounts of the listed items, with the rounding taken from the item or from the
// company.
TEST_F(R060Db, BaseAmountsByPayFormAndAddedItems) {
  Staff(1, 1, 300000);  // monthly
  Staff(2, 4, 10000);   // daily: 10,000 x 21.5 days
  Staff(3, 8, 1000);    // hourly: 1,000 x 160 hours
  Staff(4, 4, 10001);   // 215,021.5: the company truncates
  Staff(5, 2, 250000);  // daily-monthly
  Standing(1, "12101", 20000);
  Standing(5, "12102", 8000);
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(Run(p, Cal({12001, 12101, 12102})), 5);
  // The last statement names the last employee and the last item, which shows that standing
  // amounts are read by employee and item.
  EXPECT_STREQ(p.GetAccess()->GetSql(), "{call kwen_sp_S080_ReadSSKJT( 5, '12102' )}");
  // Worked out: 300,000 + 20,000; 10,000 x 21.5; 1,000 x 160; 10,001 x 21.5 = 215,021.5 cut to
  // 215,021; 250,000 + 8,000.
  const long long want[] = {320000, 215000, 160000, 215021, 258000};
  for (long i = 0; i < 5; ++i) EXPECT_EQ(Base(p, i).int64, +R060Yen(want[i]).int64) << i;
  // The company rounds half up: 215,022.
  Exec("UPDATE COMPT SET COMPT_ShikyuKinHasu = 0");
  // Init is not called again, so the run itself has to pick up the changed company rule.
  Run(p, Cal());
  EXPECT_EQ(Base(p, 3).int64, +R060Yen(215022).int64);
  // The item's own hourly rounding is used when it is not 4.
  Exec("UPDATE ITEMT SET ITEMT_SysBasepayJHasuShori = 1 WHERE ITEMT_ItemID = '12001'");
  Exec("UPDATE SHEDT SET SHEDT_BasepayKin = 1000.5 WHERE SHEDT_ShainID = 3");  // 160,080 exactly
  Run(p, Cal());
  // 1,000.5 x 160 = 160,080: the half yen in the hourly pay must survive until after the
  // multiplication.
  EXPECT_EQ(Base(p, 2).int64, +R060Yen(160080).int64);
  // Without basic pay among the added items only the standing amounts count.
  Run(p, Cal({12101}));
  EXPECT_EQ(Base(p, 0).int64, +R060Yen(20000).int64);
  // Employee 2 has no standing amount for 12101, and his daily pay no longer counts, which leaves
  // a base of 0 and not an error.
  EXPECT_EQ(Base(p, 1).int64, 0);
}

// Seven employees each differ in one property, so the count shows which filter let somebody
// through. The pay date is 2024-07-25 from the fixture's calendar; someone who leaves on that very
// day still gets a bonus, someone gone the day before does not.
TEST_F(R060Db, TheEmployeeQuerySelectsGroupDepartmentPayFormsAndThePayDate) {
  Staff(1, 1, 300000, 100000);
  Staff(2, 2, 200000, 0, 1, 20);
  Staff(3, 4, 9000);
  Staff(4, 1, 100000, 0, 2);                                      // other group
  Staff(5, 1, 100000, 0, 1, 10, 20240801);                        // hired after the pay date
  Staff(6, 1, 100000, 0, 1, 10, 20100401, 20240724);              // gone before it
  Staff(7, 1, 100000, 0, 1, 10, 20100401, 20240725);              // leaves that day
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  // The mask 5 = 1 + 4 takes monthly and daily pay. In the call it becomes four places, one for
  // each form, with 0 where a form is not wanted: 1, 0, 4, 0. Employee 2, paid daily-monthly,
  // falls out.
  ASSERT_EQ(p.ReadTarget(1, 0, 5, &n), 0) << bonustest::Dtl();
  EXPECT_STREQ(p.GetAccess()->GetSql(), "{call kwen_sp_R060_ReadSHEDT(1, 0, 1, 0, 4, 0)}");
  EXPECT_EQ(n, 3);  // 1, 3, 7
  StR060SHEDDATA row{};
  ASSERT_EQ(p.GetAccess()->GetSHEDTData(0, &row), 0);
  EXPECT_EQ(+row.ShainID, 1);
  EXPECT_STREQ(row.Name, "社員1");
  EXPECT_STREQ(row.BumonName, "営業部");
  EXPECT_EQ(+row.BasePay.int64, +R060Yen(300000).int64);
  EXPECT_EQ(+row.MasterBonus.int64, +R060Yen(100000).int64);
  // A write time of 0 marks an employee whose bonus has not been written back yet.
  EXPECT_EQ(+row.WrittenAt, 0.0);
  ASSERT_EQ(p.GetAccess()->GetSHEDTData(2, &row), 0);
  EXPECT_EQ(+row.ShainID, 7);
  ASSERT_EQ(p.ReadTarget(1, 20, 15, &n), 0);
  EXPECT_EQ(n, 1) << "department 20 alone";
  // The two zeros mean opposite things: department 0 is every department, while a pay form mask of
  // 0 is nobody.
  ASSERT_EQ(p.ReadTarget(1, 0, 0, &n), 0);
  EXPECT_EQ(n, 0) << "no pay form";
  // A group without a pay calendar takes everyone not gone.
  ASSERT_EQ(p.ReadTarget(2, 0, 15, &n), 0);
  EXPECT_EQ(n, 1);
}

// ReadGroupItems gives two counts, basic pay and the free items with a fixed amount, and
// MakeItemList joins them into one list with basic pay in front. The later steps change the
// group's item list in the database and read it again before building.
TEST_F(R060Db, ItemListsOfferBasicPayAddedAndTheFixedFreeItemsExcluded) {
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  long c1 = 0, c2 = 0;
  ASSERT_EQ(p.ReadGroupItems(1, &c1, &c2), 0) << bonustest::Dtl();
  EXPECT_STREQ(p.GetAccess()->GetSql(), "{call kwen_sp_S080_ReadGITMT( 1, 2 )}");
  EXPECT_EQ(c1, 1) << "12001; the bonus item 22001 is no pay item";
  EXPECT_EQ(c2, 2) << "12101 and 12102; 12103 is entered each month";
  StR060CALITEM items[kR060MaxItems + 1] = {};
  long n = 0;
  StR060CAL cal{};
  // The last argument is the room in the array, here basic pay plus the two free items. The
  // conditions are still empty, yet basic pay comes out marked as added.
  ASSERT_EQ(p.MakeItemList(&cal, &n, items, c2 + 1), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(+items[0].Code, 12001);
  EXPECT_STREQ(items[0].Name, "基本給");
  EXPECT_EQ(+items[0].Added, 1);
  EXPECT_EQ(+items[1].Code, 12101);
  EXPECT_EQ(+items[1].Added, 0);
  EXPECT_EQ(+items[2].Code, 12102);
  // More offered items than the conditions hold: the list stops at its room.
  for (int i = 0; i < 40; ++i) {
    const std::string code = std::to_string(12200 + i);
    PayItem(code.c_str(), ("手当" + std::to_string(i)).c_str(), 2, 1, 1);
  }
  ASSERT_EQ(p.ReadGroupItems(1, &c1, &c2), 0);
  // The 40 new items join 12101 and 12102, which makes 42.
  EXPECT_EQ(c2, 42);
  ASSERT_EQ(p.MakeItemList(&cal, &n, items, kR060MaxItems), 0);
  EXPECT_EQ(n, kR060MaxItems);
  // A group that does not offer basic pay.
  // A group that does not offer basic pay: said as such.
  Exec("DELETE FROM GITMT WHERE GITMT_GroupId = 2 AND GITMT_ItemId = '12001'");
  ASSERT_EQ(p.ReadGroupItems(2, &c1, &c2), 0);
  // Without basic pay the list is refused with a code of its own. The next check makes sure that
  // this code has a message text to show.
  EXPECT_EQ(p.MakeItemList(&cal, &n, items, kR060MaxItems), ClR060Proc::kNoBasePay);
  EXPECT_NE(ClMsgMgr::FindText(ClR060Proc::kNoBasePay), nullptr);
  // A group without items of its own offers the items all groups share.
  Exec("UPDATE GITMT SET GITMT_GroupId = 0 WHERE GITMT_GroupId = 1");
  // Group 3 has no item list at all, so the list stored under group 0 steps in.
  ASSERT_EQ(p.ReadGroupItems(3, &c1, &c2), 0);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(c2, 42);
  ASSERT_EQ(p.MakeItemList(&cal, &n, items, kR060MaxItems), 0);
  EXPECT_EQ(+items[0].Code, 12001);
  // The fallback looks at the whole list, not at single items: group 2 still has other items, so
  // its missing basic pay is not filled in from group 0.
  ASSERT_EQ(p.ReadGroupItems(2, &c1, &c2), 0);
  EXPECT_EQ(c1, 0) << "a group with items of its own keeps them";
}

// With a multiplier of 2.0 the three employees cover a calculated change (100,000 to 600,000), no
// change (400,000 stays 400,000) and a typed amount. The shown rows are copied before the write,
// so the master can be compared with what was on display.
TEST_F(R060Db, WriteBackStoresWhatIsShownForChangedEmployeesOnly) {
  Staff(1, 1, 300000, 100000);
  Staff(2, 1, 200000, 400000);  // x 2.0 = its master amount: unchanged
  Staff(3, 1, 150000, 0);
  // An old date is planted in the master so that any touch by the write-back would show.
  Exec("UPDATE SHEDT SET SHEDT_UpdateYMD = '2020-01-01 00:00:00'");
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(Run(p, Cal({12001}, 20000)), 3);
  ASSERT_EQ(p.SetSimAmount(R060Yen(345678), 2), 0);
  StR060MTRXDATA shown[3];
  for (long i = 0; i < 3; ++i) ASSERT_EQ(p.GetRowData(&shown[i], i), 0);
  EXPECT_EQ(+shown[0].Sim.int64, +R060Yen(600000).int64);
  // The multiplier follows the typed amount: 345,678 / 150,000 = 2.30452, kept as 23045.
  EXPECT_EQ(+shown[2].Rate, 23045);
  const std::string logFile = ClLogMgr::Instance()->LogPath();
  ASSERT_EQ(p.UpdateShain(), 0) << bonustest::Dtl();
  const std::string call = p.GetAccess()->GetSql();
  // The compared part ends after the first two digits of the year, because the rest of the time
  // stamp changes from run to run.
  EXPECT_EQ(call.substr(0, 46), "{call kwen_sp_R060_UpdateSHEDT( 3, 345678, '20") << call;
  // The length covers what cannot be compared: 46 characters of prefix, a time stamp of 19 of
  // which 2 are already in the prefix, and 4 closing characters, 67 in all.
  EXPECT_EQ(call.size(), 46u + 19 - 2 + 4) << call;
  for (long id : {1L, 2L, 3L})
    EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(id)),
              std::to_string(shown[id - 1].Sim.int64 / 10000))
        << id;
  // A written bonus is also kept in SSKJT under item 22001, so the rows there count the employees
  // written.
  EXPECT_EQ(Count("SSKJT", "SSKJT_ItemId = '22001'"), 2) << "employee 2 was not written";
  EXPECT_EQ(Count("SSKJT", "SSKJT_ShainId = 2"), 0);
  EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT SSKJT_UpdateYMD) FROM SSKJT WHERE SSKJT_ItemId = '22001'"), "1")
      << "one time stamp";
  EXPECT_EQ(Count("SHEDT", "SHEDT_UpdateYMD = '2020-01-01 00:00:00'"), 3) << "the master's own date is not ours";
  std::ifstream f(logFile, std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t logged = 0;
  // The tabs fix the fields of the log line, and moving on by one after each hit makes the loop
  // end. One line is expected for each employee written.
  for (size_t at = 0; (at = log.find("\t4060\t17500\t4", at)) != std::string::npos; ++at) ++logged;
  EXPECT_EQ(logged, 2u) << log;
  // Read again: the written amounts are the master's, the rows marked.
  ASSERT_EQ(Run(p, Cal({12001}, 20000)), 3);
  StR060MTRXDATA again{};
  ASSERT_EQ(p.GetRowData(&again, 2), 0);
  EXPECT_EQ(+again.MasterBonus.int64, +R060Yen(345678).int64);
  EXPECT_EQ(again.Written, 1);
  ASSERT_EQ(p.GetRowData(&again, 1), 0);
  EXPECT_EQ(again.Written, 0);
  // A second write-back updates the kept row, no second one.
  ASSERT_EQ(p.SetSimAmount(R060Yen(1), 0), 0);
  ASSERT_EQ(p.UpdateShain(), 0);
  // Employees 1 and 3 already have their row from the first write-back, so the count stays at 2
  // while the amount changes.
  EXPECT_EQ(Count("SSKJT", "SSKJT_ItemId = '22001'"), 2);
  EXPECT_EQ(Scalar("SELECT SSKJT_Amount FROM SSKJT WHERE SSKJT_ShainId = 1 AND SSKJT_ItemId = '22001'"), "1");
}

// At a multiplier of 3.0 all three amounts differ from the master, so all are due for writing.
// Deleting employee 2 behind the back of the finished query makes his update fail, and the whole
// write-back has to be undone with it.
TEST_F(R060Db, AFailedWriteBackLeavesEveryEmployeeAsHeWas) {
  Staff(1, 1, 300000, 100000);
  Staff(2, 1, 200000, 100000);
  Staff(3, 1, 150000, 100000);
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(Run(p, Cal({12001}, 30000)), 3);
  // The second employee leaves the master after the query.
  Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID = 2");
  const std::string logFile = ClLogMgr::Instance()->LogPath();
  EXPECT_LT(p.UpdateShain(), 0);
  EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 1"), "100000") << "rolled back";
  EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 3"), "100000");
  EXPECT_EQ(Count("SSKJT"), 0);
  std::ifstream f(logFile, std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The log lines may only go out once the write is final. Logging each employee as he is written
  // would leave a line for employee 1, whose update was taken back.
  EXPECT_EQ(log.find("\t4060\t17500\t"), std::string::npos) << "nothing logged for a write that was undone";
  // The typed results are still there to try again.
  StR060SIMDATA e{};
  ASSERT_EQ(p.GetEntry(&e, 0), 0);
  EXPECT_EQ(+e.Sim.int64, +R060Yen(900000).int64);
}

// 500,000,000 x 2.5 = 1,250,000,000 is over the limit, so employee 1 gets his master amount 123
// and is counted in overflow. The rest follows typed and dropped rows through a reload.
TEST_F(R060Db, OverflowTakesTheMasterAmountAndReloadKeepsEdits) {
  Staff(1, 1, 500000000, 123);
  Staff(2, 1, 100000);
  Staff(3, 1, 200000);
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  long overflow = 0;
  ASSERT_EQ(Run(p, Cal({12001}, 25000), &overflow), 3);
  EXPECT_EQ(overflow, 1);
  StR060SIMDATA e{};
  ASSERT_EQ(p.GetEntry(&e, 0), 0);
  EXPECT_EQ(+e.Sim.int64, +R060Yen(123).int64);
  // Typed and dropped, then the same conditions again (a change broadcast).
  ASSERT_EQ(p.SetSimAmount(R060Yen(777), 2), 0);
  // DeleteEntry returns the number of employees left, and an index outside the list leaves that
  // number as it is.
  EXPECT_EQ(p.DeleteEntry(1), 2);
  EXPECT_EQ(p.DeleteEntry(5), 2) << "no such entry: nothing removed";
  Run(p, Cal({12001}, 25000));
  // Run brings back all three employees; ReapplyEdits then drops the deleted one again and
  // restores the typed amount, returning the count that remains.
  EXPECT_EQ(p.ReapplyEdits(), 2);
  ASSERT_EQ(p.GetEntry(&e, 1), 0);
  // Edits belong to the employee and not to the row: 777 was typed at index 2 and is found at
  // index 1 after the drop.
  EXPECT_EQ(+e.ShainID, 3);
  EXPECT_EQ(+e.Sim.int64, +R060Yen(777).int64);
  // Run totalled before the edits were put back, so the sum has to be made again: 123 + 777 = 900.
  ASSERT_EQ(p.CalcTotal(), 0);
  EXPECT_EQ(+p.GetTotal().Sim.int64, +R060Yen(123 + 777).int64);
  // New conditions forget them.
  p.ForgetEdits();
  Run(p, Cal({12001}, 25000));
  EXPECT_EQ(p.ReapplyEdits(), 3);
  for (long i = 0; i < 3; ++i) EXPECT_EQ(p.DeleteEntry(0), 2 - i);
  EXPECT_EQ(p.DeleteEntry(0), 0);
}

// Puts the fields of one printed page into a map, so that a field can be looked up by name and a
// missing one can be counted as 0.
std::map<std::string, std::string> R060Page(ClR060Proc& p, long page, const StR060CALITEM* items) {
  R060Fields f;
  EXPECT_EQ(p.MakeFormFields(page, items, &f), 0);
  return {f.begin(), f.end()};
}

TEST_F(R060Db, PagesHold23EmployeesWithTheTotalsOnLine23) {
  for (long i = 1; i <= 23; ++i) Staff(i, 1, 100000 + i, 50000);
  ClR060Proc p;
  ASSERT_EQ(p.Init(), 0);
  StR060CAL cal = Cal({12001}, 15000);
  ASSERT_EQ(Run(p, cal), 23);
  ASSERT_EQ(p.SetPrintHeader(&cal), 0);
  StR060CALITEM items[1] = {};
  std::snprintf(items[0].Name, sizeof items[0].Name, "%s", "基本給");
  EXPECT_EQ(p.GetMaxPage(), 2);
  auto one = R060Page(p, 1, items);
  EXPECT_EQ(one["D2301"], "000023");
  EXPECT_EQ(one["D2302"], "社員23");
  EXPECT_EQ(one["D0103"], "月給");
  EXPECT_EQ(one["D0104"], "営業部");
  EXPECT_EQ(one["D0105"], "100,001");
  // 100,001 x 1.5 = 150,001.5, rounded half up to 150,002; the multiplier from that amount is
  // still 1.5000.
  EXPECT_EQ(one["D0106"], "150,002");
  EXPECT_EQ(one["D0107"], "1.5000");
  EXPECT_EQ(one["D0109"], "50,000");
  char company[81] = {};
  ClGyomuMgr::Instance()->GetCompName(company);
  EXPECT_EQ(one["CompanyName"], company);
  EXPECT_EQ(one["GroupName"], "本社");
  EXPECT_EQ(one["BasePay"], "基本給");
  auto two = R060Page(p, 2, items);
  // Absent fields are asked for with count, because looking them up with [] would insert an empty
  // entry that the later walk over the page would take for a printed field.
  EXPECT_EQ(two.count("D0101"), 0u);
  EXPECT_EQ(two["D2302"], "合　計");
  // 23 employees x 50,000.
  EXPECT_EQ(two["D2309"], "1,150,000");
  // 22 employees: one page, the totals on line 23.
  EXPECT_EQ(p.DeleteEntry(22), 22);
  // Dropping an entry does not touch the printed sums here, so they are totalled again before the
  // page is made.
  ASSERT_EQ(p.CalcTotal(), 0);
  EXPECT_EQ(p.GetMaxPage(), 1);
  auto only = R060Page(p, 1, items);
  EXPECT_EQ(only["D2201"], "000022");
  EXPECT_EQ(only["D2302"], "合　計");
  EXPECT_EQ(only.count("D2301"), 0u);
  // Every name a page can carry is in the form.
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("R060"), &names, &error)) << error;
  const std::set<std::string> form(names.begin(), names.end());
  // The check goes one way: each field of a page needs an object in the form, while the form may
  // hold objects that a page leaves out.
  for (auto* pg : {&one, &two, &only})
    for (auto& [k, v] : *pg) EXPECT_TRUE(form.count(k)) << k;
  // The two pages as printed, to look at.
  std::vector<wmtest::FormSheet> sheets;
  for (auto* pg : {&one, &two}) {
    // A copy takes the title, page and date, which this test supplies itself, so the checked pages
    // stay unchanged.
    auto f = *pg;
    f["Title"] = "賞与シミュレーション";
    f["Page"] = pg == &one ? "1頁" : "2頁";
    f["Date"] = "令和 6年 7月25日";
    sheets.push_back({wmtest::FormFile("R060"), {f.begin(), f.end()}, {}, {}});
  }
  const std::string pdf = wmtest::LookPath("r060_pages.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
  const std::string text = wmtest::PdfText(pdf);
  // The PDF text is compared as UTF-8, so the CP932 literals are converted first. The heading for
  // the totals has a wide space inside, and its first character alone is searched for.
  for (const char* t : {"社員23", "合", "1,150,000", "営業部", "シミュレーション賞与額"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t);
}

// ---- the conditions dialog and the window --------------------------------------------------------------

class R060Wnd : public R060Db {
 protected:
  void SetUp() override {
    R060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // MFC expects a single application object in a process, so the first test creates it and the
    // later ones share it.
    static CWinApp* app = new CWinApp("R060");
    (void)app;
    reader_.Open();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    // The windows go first, then the reader, then the database beneath them, so nothing still open
    // loses what it works on.
    wmtest::EndMainFrame(frame_);
    reader_.Close();
    R060Db::TearDown();
  }
  // The default pay forms take monthly and daily-monthly only, so employee 3 with daily pay is
  // left out and the grid shows employees 1, 2 and 4 as rows 0, 1 and 2.
  void Four() {
    Staff(1, 1, 300000, 100000);
    Staff(2, 2, 250000, 500000);
    Staff(3, 4, 10000, 0);
    Staff(4, 1, 200000, 0);
    Standing(1, "12101", 20000);
  }
  // Opens with the dialog step given (or 開始 on the defaults).
  ClR060Wnd* Open(std::function<void(HWND)> step = nullptr) {
    // The step must be queued before Create: the dialog runs its own message loop in there, and
    // Create does not come back until something answers it.
    drv_.OnIdle([this, step] {
      HWND d = GetActiveWindow();
      if (step) step(d);
      else drv_.Click(GetDlgItem(d, IDC_R060CAL_START));
    });
    auto* w = new ClR060Wnd();
    // Create fails when the dialog is cancelled, and the caller gets a null pointer.
    if (!w->Create("賞与シミュレーション", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 960, 520);
    drv_.Pump();
    return w;
  }
  std::string Cell(ClR060Wnd* w, long row, int line, int col) {
    std::string lines[2][5];
    EXPECT_EQ(w->RowTexts(row, lines, nullptr), 0);
    return lines[line][col];
  }
  // Looks for the first 40 bytes of the message text in the boxes recorded so far, so a message
  // once shown is still found later in the test. The id needs a text, since an empty one would be
  // found in any box.
  bool Shown(long id) const {
    char text[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(id, text, nullptr, 0);
    const std::string want = std::string(text).substr(0, 40);
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) return true;
    return false;
  }
  // LB_GETTEXT takes no buffer size, so an entry has to fit into 64 bytes with its terminator.
  static std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> out;
    const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[64] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      out.push_back(t);
    }
    return out;
  }
  // A button pressed at once (a click is handled after the idle step).
  static void Press(HWND d, UINT id) {
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  void Close(ClR060Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    // WM_CLOSE was sent and has been handled by now, including the question whether to write back.
    // The answer to that question must therefore be queued before Close is called.
    drv_.Pump();
  }
  bonustest::MasterReader reader_;
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R060Wnd, TheDialogStartsFromTheDefaultsAndTheWindowShowsTheRun) {
  Four();
  ClR060Wnd* w = Open([&](HWND d) {
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_R060CAL_RATE)), "1.0000");
    EXPECT_EQ(WmTestDriver::Check(GetDlgItem(d, IDC_R060CAL_MONTHLY)), BST_CHECKED);
    EXPECT_EQ(WmTestDriver::Check(GetDlgItem(d, IDC_R060CAL_DAILYMONTHLY)), BST_CHECKED);
    EXPECT_EQ(WmTestDriver::Check(GetDlgItem(d, IDC_R060CAL_DAILY)), BST_UNCHECKED);
    EXPECT_EQ(WmTestDriver::Check(GetDlgItem(d, IDC_R060CAL_HOURLY)), BST_UNCHECKED);
    EXPECT_EQ(ListTexts(GetDlgItem(d, IDC_R060CAL_ADDED)), std::vector<std::string>{"基本給"});
    EXPECT_EQ(ListTexts(GetDlgItem(d, IDC_R060CAL_EXCLUDED)), (std::vector<std::string>{"役職手当", "家族手当"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_R060CAL_REMOVE))) << "basic pay alone";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_R060CAL_ADD)));
    wmtest::ExpectSnapshot(d, "bonus", "r060cald", 0.01);
    EXPECT_NE(ClStatictip::HintText(46), nullptr) << "the hint of static 4184";
    // 役職手当 added, daily pay taken too, 1.5 times.
    Press(d, IDC_R060CAL_ADD);
    EXPECT_EQ(ListTexts(GetDlgItem(d, IDC_R060CAL_ADDED)), (std::vector<std::string>{"基本給", "役職手当"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_R060CAL_REMOVE)));
    ::SendMessage(GetDlgItem(d, IDC_R060CAL_DAILY), BM_SETCHECK, BST_CHECKED, 0);
    SetDlgItemText(d, IDC_R060CAL_RATE, "1.5");
    drv_.Key(VK_F12);
  });
  ASSERT_NE(w, nullptr) << bonustest::Dtl();
  EXPECT_EQ(+w->Cond()->Rate.int64, 15000);
  // 1 + 2 from the defaults and 4 for the daily pay checked in the dialog.
  EXPECT_EQ(+w->Cond()->PayForms, 7);
  EXPECT_EQ(+w->Cond()->ItemCount, 2);
  EXPECT_EQ(+w->Cond()->ItemCode[1], 12101);
  EXPECT_STREQ(w->Cond()->GroupName, "本社");
  EXPECT_STREQ(w->Cond()->BumonName, "全社");
  ASSERT_EQ(w->GetCount(), 4);
  EXPECT_EQ(Cell(w, 0, 0, 0), "000001");
  // 300,000 basic pay + 20,000 for the added item 12101; times 1.5 this gives the 480,000 of the
  // next column.
  EXPECT_EQ(Cell(w, 0, 0, 2), "320,000");
  EXPECT_EQ(Cell(w, 0, 0, 3), "480,000");
  EXPECT_EQ(Cell(w, 0, 0, 4), "1.5000");
  EXPECT_EQ(Cell(w, 0, 1, 0), "月給    ");
  EXPECT_EQ(Cell(w, 0, 1, 1), "営業部");
  EXPECT_EQ(Cell(w, 0, 1, 2), "300,000");
  EXPECT_EQ(Cell(w, 0, 1, 3), "100,000");
  // Row 2 is employee 3, present because daily pay was checked: 10,000 x 21.5.
  EXPECT_EQ(Cell(w, 2, 0, 2), "215,000") << "daily pay made monthly";
  EXPECT_EQ(+w->GetProc()->GetTotal().Sim.int64, +R060Yen(480000 + 375000 + 322500 + 300000).int64);
  // The key index counts from 0, so 3 is F4 and 7 is F8. A lock of 0 leaves the key usable.
  EXPECT_EQ(w->GetFunctionBar()->GetKeyLock(3), 0);
  EXPECT_EQ(w->GetFunctionBar()->GetKeyLock(7), 0);
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r060", 0.01);
  // The right-button menu: F4, F7 and F8 only.
  struct Menu {
    std::vector<std::string> items;
    std::vector<UINT> ids;
  } menu;
  // The hook takes the place of the popup menu, which would otherwise wait for a user. It copies
  // the entries and returns 0, so no command is chosen.
  WmSetPopupMenuHook(
      [](HMENU m, HWND, void* ctx) -> UINT {
        auto* out = static_cast<Menu*>(ctx);
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
          char t[64] = {};
          GetMenuString(m, static_cast<UINT>(i), t, sizeof t, MF_BYPOSITION);
          out->items.push_back(t);
          out->ids.push_back(GetMenuItemID(m, i));
        }
        return 0;
      },
      &menu);
  POINT at{100, 200};
  w->SendMessage(WM_BASE_MTRX_RMOUSE, 0, reinterpret_cast<LPARAM>(&at));
  // The hook holds a pointer to the local menu object and is removed before that goes out of
  // scope.
  WmSetPopupMenuHook(nullptr, nullptr);
  EXPECT_EQ(menu.items, (std::vector<std::string>{"削除(&S)", "計算条件(&C)", "印刷(&P)"}));
  EXPECT_EQ(menu.ids, (std::vector<UINT>{7028, 7031, 7032}));
  // Ctrl+End and End go to the last row, Home and Up back.
  CInterMtrx* grid = w->GetMtrx();
  // Ctrl is held through the driver, because the grid message carries only the End key and not the
  // state of Ctrl.
  drv_.KeyDown(VK_CONTROL);
  w->SendMessage(WM_BASE_MTRX_KEYDOWN, VK_END, 0);
  drv_.KeyUp(VK_CONTROL);
  EXPECT_EQ(grid->GetCurSel(), 3);
  w->SendMessage(WM_BASE_MTRX_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(grid->GetCurSel(), 2);
  w->SendMessage(WM_BASE_MTRX_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(grid->GetCurSel(), 3);
  w->SendMessage(WM_BASE_MTRX_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid->GetCurSel(), 3) << "no row past the last";
  w->SendMessage(WM_BASE_MTRX_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(grid->GetCurSel(), 0);
  EXPECT_TRUE(IsWindowVisible(w->GetEditor()->m_hWnd)) << "the editor sits on the current row";
  // F7: another pay group offers basic pay alone; back at the window's
  // group the window's items return. Cancel changes nothing.
  ASSERT_EQ(w->GetProc()->SetSimAmount(R060Yen(1), 0), 0);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND added = GetDlgItem(d, IDC_R060CAL_ADDED), group = GetDlgItem(d, IDC_R060CAL_GROUP);
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_R060CAL_RATE)), "1.5000");
    EXPECT_EQ(ListTexts(added), (std::vector<std::string>{"基本給", "役職手当"}));
    ::SendMessage(group, CB_SETCURSEL, 1, 0);
    ::SendMessage(d, 1214, IDC_R060CAL_GROUP, 0);
    // CB_SETCURSEL sends no selection notice to the dialog, so the test sends message 1214 with
    // the combo box id itself. The lists are compared right after it.
    EXPECT_EQ(ListTexts(added), std::vector<std::string>{"基本給"});
    ::SendMessage(group, CB_SETCURSEL, 0, 0);
    ::SendMessage(d, 1214, IDC_R060CAL_GROUP, 0);
    EXPECT_EQ(ListTexts(added), (std::vector<std::string>{"基本給", "役職手当"}));
    drv_.Click(GetDlgItem(d, IDCANCEL));
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(Cell(w, 0, 0, 3), "1") << "cancelled: no new run";
  // Started: a new run without the typed amount.
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(Cell(w, 0, 0, 3), "480,000");
  // The amounts differ from the master, so closing asks whether to write them; the answer No is
  // queued first.
  drv_.AnswerMessageBox(IDNO);
  Close(w);
  EXPECT_TRUE(Shown(17501));
  EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 1"), "100000") << "No writes nothing";
}

TEST_F(R060Wnd, CancellingTheDialogOpensNothing) {
  Four();
  EXPECT_EQ(Open([&](HWND d) { drv_.Click(GetDlgItem(d, IDCANCEL)); }), nullptr);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

// The group gets 42 free items, more than the conditions can hold. Everything happens while one
// dialog is open, so each refusal must leave it usable for the next step, until the last Start
// goes through.
TEST_F(R060Wnd, TheDialogRefusesBadMultipliersAndKeepsBasicPay) {
  for (int i = 0; i < 40; ++i) {
    const std::string code = std::to_string(12200 + i);
    PayItem(code.c_str(), ("手当" + std::to_string(i)).c_str(), 2, 1, 1);
  }
  Four();
  ClR060Wnd* w = Open([&](HWND d) {
    HWND rate = GetDlgItem(d, IDC_R060CAL_RATE);
    struct Case {
      const char* text;
      long shown;
    } cases[] = {{"", -17502}, {"0", -17503}, {"10", -17503}};
    for (const Case& c : cases) {
      SetWindowText(rate, c.text);
      Press(d, IDC_R060CAL_START);
      // Press handles the command before it returns, so the message, the open dialog and the
      // restored field can be checked at once.
      EXPECT_TRUE(Shown(c.shown)) << c.text;
      EXPECT_TRUE(IsWindow(d)) << c.text;
      EXPECT_EQ(WmTestDriver::Text(rate), "1.0000") << "the last valid multiplier is back";
    }
    // Leaving the field with a bad value restores it silently.
    const size_t boxes = drv_.MessageBoxes().size();
    SetWindowText(rate, "abc");
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_R060CAL_RATE, EN_KILLFOCUS), reinterpret_cast<LPARAM>(rate));
    EXPECT_EQ(WmTestDriver::Text(rate), "1.0000");
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
    // Basic pay never leaves the added list.
    HWND added = GetDlgItem(d, IDC_R060CAL_ADDED), excluded = GetDlgItem(d, IDC_R060CAL_EXCLUDED);
    ::SendMessage(added, LB_SETCURSEL, 0, 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_R060CAL_REMOVE, BN_CLICKED), 0);
    // The command was sent straight to the dialog, past the disabled button, so the handler itself
    // must refuse to remove basic pay.
    EXPECT_EQ(ListTexts(added).size(), 1u);
    // 33 items besides basic pay, then no more.
    for (int i = 0; i < 33; ++i) {
      ::SendMessage(excluded, LB_SETCURSEL, 0, 0);
      Press(d, IDC_R060CAL_ADD);
    }
    EXPECT_EQ(ListTexts(added).size(), 34u);
    // Filling up to 34 entries raises no message; the next Press is the first one refused.
    EXPECT_FALSE(Shown(-31236));
    Press(d, IDC_R060CAL_ADD);
    EXPECT_TRUE(Shown(-31236));
    EXPECT_EQ(ListTexts(added).size(), 34u);
    // Another pay group offers its own items, basic pay alone added; back
    // at the window's group the window's list returns.
    HWND group = GetDlgItem(d, IDC_R060CAL_GROUP);
    ::SendMessage(group, CB_SETCURSEL, 1, 0);
    ::SendMessage(d, 1214, IDC_R060CAL_GROUP, 0);
    EXPECT_EQ(ListTexts(added), std::vector<std::string>{"基本給"});
    // Group 2 has the same 42 free items, and none of the 33 additions made for the other group
    // carries over.
    EXPECT_EQ(ListTexts(excluded).size(), 42u);
    ::SendMessage(group, CB_SETCURSEL, 0, 0);
    ::SendMessage(d, 1214, IDC_R060CAL_GROUP, 0);
    // No window exists yet with conditions to restore, so the return to the first group gives
    // basic pay alone and the 33 additions are gone.
    EXPECT_EQ(ListTexts(added), std::vector<std::string>{"基本給"});
    // No pay form: refused, the dialog stays.
    for (UINT id : {IDC_R060CAL_MONTHLY, IDC_R060CAL_DAILYMONTHLY})
      ::SendMessage(GetDlgItem(d, id), BM_SETCHECK, BST_UNCHECKED, 0);
    Press(d, IDC_R060CAL_START);
    EXPECT_TRUE(Shown(-17500));
    EXPECT_TRUE(IsWindow(d));
    ::SendMessage(GetDlgItem(d, IDC_R060CAL_MONTHLY), BM_SETCHECK, BST_CHECKED, 0);
    SetWindowText(rate, "9.9999");
    drv_.Click(GetDlgItem(d, IDC_R060CAL_START));
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(+w->Cond()->Rate.int64, 99999);
  EXPECT_EQ(+w->Cond()->ItemCount, 1);
  EXPECT_EQ(+w->Cond()->PayForms, 1);
  drv_.AnswerMessageBox(IDNO);
  Close(w);
}

// Follows one typed amount from the editor to the grid, the totals and finally the master, with a
// refused write in between. Employee 1's standing amount for 12101 stays out, since the defaults
// add no item to basic pay.
TEST_F(R060Wnd, WhatIsTypedIsWhatTheMasterGetsAndAFailureKeepsTheWindow) {
  Four();
  ClR060Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetCount(), 3) << "monthly and daily-monthly";
  CEditNum* editor = w->GetEditor();
  CInterMtrx* grid = w->GetMtrx();
  grid->SetCurSel(1, 1, 0, 1);
  drv_.Pump();
  ASSERT_TRUE(IsWindowVisible(editor->m_hWnd));
  EXPECT_EQ(WmTestDriver::Text(editor->m_hWnd), "250,000");
  // Typed over: the row's multiplier and the totals follow at once.
  editor->SetWindowText("312500");
  ::SendMessage(editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  drv_.Pump();
  EXPECT_EQ(Cell(w, 1, 0, 3), "312,500");
  // 312,500 / 250,000 = 1.25.
  EXPECT_EQ(Cell(w, 1, 0, 4), "1.2500");
  EXPECT_EQ(grid->GetCurSel(), 2) << "Enter moves on";
  EXPECT_EQ(+w->GetProc()->GetTotal().Sim.int64, +R060Yen(300000 + 312500 + 200000).int64);
  // Over 999,999,999 the editor keeps the amount it had.
  editor->SetWindowText("1000000000");
  ::SendMessage(editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Cell(w, 2, 0, 3), "200,000");
  // The displayed amounts are kept here for the comparison after the window has closed.
  std::string shown[3];
  for (long i = 0; i < 3; ++i) shown[i] = Cell(w, i, 0, 3);
  // The master cannot be written: the error, and the window stays as it was.
  ASSERT_EQ(wmtest::RawSql("CREATE TRIGGER wm_fail BEFORE UPDATE ON SHEDT BEGIN SELECT RAISE(ABORT, 'refused'); END"), 0);
  drv_.AnswerMessageBox(IDYES);
  Close(w);
  ASSERT_TRUE(IsWindow(w->m_hWnd)) << "a failed write-back keeps the window";
  EXPECT_EQ(Cell(w, 1, 0, 3), "312,500");
  EXPECT_EQ(Count("SSKJT", "SSKJT_ItemId = '22001'"), 0);
  Exec("DROP TRIGGER wm_fail");
  EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 2"), "500000");
  // Again: written, as shown; employee 1's amount was its master amount? No:
  // 300,000 differs from 100,000; employee 4's 200,000 differs from 0.
  drv_.AnswerMessageBox(IDYES);
  Close(w);
  // With the window closed the frame has no active child left, and IsWindow is false for the null
  // handle.
  EXPECT_FALSE(IsWindow(frame_->MDIGetActive() ? frame_->MDIGetActive()->m_hWnd : nullptr));
  const long ids[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    std::string want = shown[i];
    // The grid shows amounts with thousands separators and the database returns bare digits.
    want.erase(std::remove(want.begin(), want.end(), ','), want.end());
    EXPECT_EQ(Scalar("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(ids[i])), want)
        << ids[i];
  }
}

// A reload must bring in new master data without losing the user's work: the typed amount and the
// dropped employee survive it, while an untouched row takes the new basic pay.
TEST_F(R060Wnd, DroppingAndAReloadKeepTheUsersChanges) {
  Four();
  ClR060Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetCount(), 3);
  CInterMtrx* grid = w->GetMtrx();
  // Typed on row 0, row 1 dropped.
  grid->SetCurSel(0, 1, 0, 1);
  drv_.Pump();
  w->GetEditor()->SetWindowText("123456");
  ::SendMessage(w->GetEditor()->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid->GetCurSel(), 1);
  drv_.AnswerMessageBox(IDNO);
  // Command 7028 is the menu's delete entry and acts on the current row, here row 1 with employee
  // 2.
  w->SendMessage(WM_COMMAND, 7028);
  EXPECT_EQ(w->GetCount(), 3) << "No keeps the employee";
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes().back().text.find("000002"), std::string::npos);
  EXPECT_TRUE(drv_.MessageBoxes().back().type & MB_DEFBUTTON2) << "No is the default";
  drv_.AnswerMessageBox(IDYES);
  w->SendMessage(WM_COMMAND, 7028);
  ASSERT_EQ(w->GetCount(), 2);
  EXPECT_EQ(Cell(w, 1, 0, 0), "000004");
  // A change broadcast while the screen is active and announced: reload.
  Exec("UPDATE SHEDT SET SHEDT_BasepayKin = 210000 WHERE SHEDT_ShainID = 4");
  static const uint32_t masks[4] = {0, 0x2000000, 0, 0};
  // The announcement has to come before WM_FILE_UPDATE for the reload to happen here. The masks
  // are passed by address, so the array must live as long as the message is handled.
  w->SendMessage(WM_UPDATE_CHILD, 0, 0);
  w->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(masks), 0);
  drv_.Pump();
  ASSERT_EQ(w->GetCount(), 2) << "the dropped employee stays dropped";
  EXPECT_EQ(Cell(w, 0, 0, 3), "123,456") << "the typed amount stays";
  // 210,000 x 1.0000 from the changed basic pay.
  EXPECT_EQ(Cell(w, 1, 0, 3), "210,000") << "the new master data";
  // Dropping the last row selects the new last one; dropping all locks F4 and F8.
  grid->SetCurSel(1, 1, 0, 1);
  drv_.AnswerMessageBox(IDYES);
  w->OnF4Key();
  EXPECT_EQ(grid->GetCurSel(), 0);
  drv_.AnswerMessageBox(IDYES);
  w->OnF4Key();
  EXPECT_EQ(w->GetCount(), 0);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(3), 0);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(7), 0);
  // No answer is queued, because closing an empty grid must not ask anything.
  Close(w);
  EXPECT_FALSE(Shown(17501)) << "nobody left to write";
}

// None of the four employees is paid by the hour, so the first run finds nobody. The window opens
// all the same, with F4 and F8 locked, and F7 can still start a run that does find employees.
TEST_F(R060Wnd, NobodySelectedOpensAnEmptyLockedGridAndOverflowIsReported) {
  Four();
  ClR060Wnd* w = Open([&](HWND d) {
    for (UINT id : {IDC_R060CAL_MONTHLY, IDC_R060CAL_DAILYMONTHLY})
      ::SendMessage(GetDlgItem(d, id), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(GetDlgItem(d, IDC_R060CAL_HOURLY), BM_SETCHECK, BST_CHECKED, 0);
    drv_.Click(GetDlgItem(d, IDC_R060CAL_START));
  });
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(-17501));
  EXPECT_EQ(w->GetCount(), 0);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(3), 0);
  EXPECT_NE(w->GetFunctionBar()->GetKeyLock(7), 0);
  // F7: 9.9999 times a basic pay of 200,000,000 is over the limit.
  Exec("UPDATE SHEDT SET SHEDT_BasepayKin = 200000000 WHERE SHEDT_ShainID = 4");
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::SendMessage(GetDlgItem(d, IDC_R060CAL_MONTHLY), BM_SETCHECK, BST_CHECKED, 0);
    SetDlgItemText(d, IDC_R060CAL_RATE, "9.9999");
    drv_.Click(GetDlgItem(d, IDC_R060CAL_START));
  });
  w->OnF7Key();
  drv_.Pump();
  // Hourly is still checked from the first run and monthly is added, which selects employees 1 and
  // 4.
  EXPECT_EQ(w->GetCount(), 2);
  // Both pieces of text must stand in the same box: the limit that was passed and the name of the
  // bonus item.
  bool named = false;
  for (const auto& b : drv_.MessageBoxes())
    named = named || (b.text.find("999,999,999を超えた") != std::string::npos && b.text.find("賞与の金額") != std::string::npos);
  EXPECT_TRUE(named) << "message 17502 names item 22001";
  // 200,000,000 x 9.9999 = 1,999,980,000 is over 999,999,999, and employee 4 has 0 in the master.
  EXPECT_EQ(Cell(w, 1, 0, 3), "0") << "the master amount instead";
  EXPECT_EQ(w->GetFunctionBar()->GetKeyLock(3), 0);
  // A reload after a broadcast does not tell it again.
  const size_t boxes = drv_.MessageBoxes().size();
  w->ReloadData();
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes);
  drv_.AnswerMessageBox(IDNO);
  Close(w);
}

}  // namespace
