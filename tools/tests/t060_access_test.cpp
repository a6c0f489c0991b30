// The past bonus ledger's data access on a fresh company database: the
// statement texts it sends, and what its procedures read and write.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "ClSlipDataAccess.h"
#include "LedgerDb.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "t060/ClT060Access.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"

namespace {

// Builds a DATE at midnight of the given day. The result of PartsToDate is not checked, so pass
// only real calendar dates.
DATE T060Ymd(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

// Gives each test employee 100 in BumonID 5, three calendar years and one bonus header, for round
// 202401. The row counts expected below rest on exactly these rows, so adding to SetUp means
// rechecking them.
class T060Access : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // tested here before acr_ is used.
    if (HasFatalFailure() || IsSkipped()) return;
    StSHEDINFO e{};
    e.ShainID = 100, e.BumonID = 5, e.GroupID = 1;
    std::snprintf(e.Name, sizeof e.Name, "%s", "山田太郎");
    ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    // Inserted out of order on purpose: reading back 2025, 2024, 2023 then shows that the query
    // sorts, as neither insertion order nor its reverse would give that.
    for (int y : {2023, 2025, 2024}) {
      StBCLDINFO c{};
      c.ShoriYear = y;
      c.BonusDate1 = T060Ymd(y, 6, 30);
      ASSERT_EQ(acr_->InsertBcldInfo(&c, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    }
    // Only 202401 gets a header. Queries for 202402 therefore find none, and the delete test has
    // one header to remove.
    StBHEDINFO h{};
    h.ShoriYearCount = 202401, h.ShainID = 100;
    ASSERT_EQ(acr_->InsertBhedInfo(&h, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // Stores a bonus item master whose taxation and in-kind flags are both 1; tests that let a
  // procedure fill a row from the master expect those values back. The ASSERT leaves only this
  // helper, so after a failure the calling test still runs on.
  void Item(const char* id, const char* name, int type, int kind, int dayKind) {
    StITEMINFO i{};
    std::snprintf(i.ItemID, sizeof i.ItemID, "%s", id);
    std::snprintf(i.ItemName, sizeof i.ItemName, "%s", name);
    i.ItemType = type, i.SysFreeType = 2, i.ItemKind = kind, i.PayBonusType = 2, i.TaxationYN = 1, i.DayKind = dayKind;
    i.GenbutsuYN = 1;
    ASSERT_EQ(acr_->InsertItemInfo(&i, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  ClT060Access a_;
};

// The open queries send their texts byte for byte and run on the engine.
TEST_F(T060Access, OpenQueriesSendTheirTextsAndRun) {
  // The lambdas below capture this variable by reference, so one counter serves every case and has
  // to outlive the table.
  int rows = -1;
  struct Case {
    std::function<long()> run;
    const char* text;
    int rows;
  };
  // Expected counts follow from the fixture: the employee is in BumonID 5, so asking for 6 gives 0
  // rows, while the calendar query gives 3. The calls name the employee before the round, and
  // these texts keep that order.
  const Case cases[] = {
      {[&] { return a_.GetShainData(&rows, 0); }, "{call kwen_sp_T050_GetShainDataAll}", 1},
      {[&] { return a_.GetShainData(&rows, 6); }, "{call kwen_sp_T050_GetShainDataBumon(6)}", 0},
      {[&] { return a_.GetKoumokuData(&rows, "52001"); }, "{call kwen_sp_T050_GetKoumokuData(52001, 2)}", 1},
      {[&] { return a_.GetFreeKintaiData(&rows, 100, 202401, 202405, 4); },
       "{call kwen_sp_T060_GetFreeKintaiData(100, 202401, 202405, 4)}", 0},
      {[&] { return a_.GetFreeShikyuKojoData(&rows, 100, 202401, 202405, 1, 2); },
       "{call kwen_sp_T060_GetFreeShikyuKojoData(100, 202401, 202405, 1, 2)}", 0},
      {[&] { return a_.GetBskjTable(&rows, 100, 202401); }, "{call kwen_sp_T060_GetBskjTable(100, 202401)}", 0},
      {[&] { return a_.GetBkinTable(&rows, 100, 202401); }, "{call kwen_sp_T060_GetBkinTable(100, 202401)}", 0},
      {[&] { return a_.GetBbnkTable(&rows, 100, 202401); }, "{call kwen_sp_T060_GetBbnkTable(100, 202401)}", 0},
      {[&] { return a_.GetSelBhedData(&rows, 100, 202401); }, "{call kwen_sp_T060_GetSelBhedData(100, 202401)}", 1},
      {[&] { return a_.GetSelBhedData(&rows, 100, 202402); }, "{call kwen_sp_T060_GetSelBhedData(100, 202402)}", 0},
      {[&] { return a_.GetBcldtNen(&rows); }, "{call kwen_sp_T060_GetBcldtNen}", 3},
  };
  // The table above only stores lambdas, so nothing has been queried yet. The item has to exist
  // before the loop, because the GetKoumokuData case expects one row.
  Item("52001", "寸志", 2, 1, 0);
  for (const Case& c : cases) {
    // Reset for each case, so that a call which never sets the count fails instead of passing on
    // the previous case's value.
    rows = -1;
    EXPECT_GE(c.run(), 0) << c.text << ": " << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_STREQ(a_.GetSql(), c.text);
    EXPECT_EQ(rows, c.rows) << c.text;
  }
  // The years, newest first.
  ASSERT_EQ(a_.GetBcldtNen(&rows), 0);
  // The reader fills a plain char buffer with one 32-bit year per row, so the buffer must have
  // room for the number of rows asked for. The query is opened again just before, since the rows
  // come from the last GetBcldtNen.
  int32_t years[3]{};
  ASSERT_GE(a_.GetBcldtNenRows(3, reinterpret_cast<char*>(years)), 0);
  EXPECT_EQ(years[0], 2025);
  EXPECT_EQ(years[1], 2024);
  EXPECT_EQ(years[2], 2023);
  EXPECT_EQ(a_.GetBcldtNenRows(3, nullptr), -10007);
  EXPECT_EQ(a_.GetBskjTableRow(86, nullptr, 0), -10007);
}

// The copies: an item row in row order (its in-kind flag and deduction
// class kept), an attendance row taking the item master's day kind and
// display group 4, a transfer in group 0; the free rows read them back.
TEST_F(T060Access, CopiesWriteWhatTheirTextsLeaveOut) {
  // Day kind 13 differs from the 1 put in the attendance record below, so reading back 13 shows
  // that the master's value was taken. The master has to be stored before the copy.
  Item("61001", "出勤日数", 1, 4, 13);
  StBSKJINFO s{};
  // Amounts are held in ten-thousandths of a yen: -15000 is -1.5 yen, goes into the text as -1 and
  // reads back as -10000.
  s.ShoriYearCount = 202402, s.ShainId = 100, s.ItemType = 3, s.ItemKind = 2, s.TaxationYN = 0;
  s.SpecialInsuranceYN = 1, s.LabourInsuranceYN = 0, s.InKindYN = 1, s.MutualAidYN = 0, s.Amount = -15000;
  s.CreateYMD = T060Ymd(2024, 7, 1);
  std::snprintf(s.ItemId, sizeof s.ItemId, "%s", "53011");
  // The quote tests escaping: it is doubled inside the statement text and has to come back single
  // from the stored row.
  std::snprintf(s.ItemName, sizeof s.ItemName, "%s", "O'Neil控除");
  ASSERT_EQ(a_.InsertBskjInfo(&s), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  // After the name come type 3, kind 2, taxation 0, special insurance 1, labour insurance 0, in
  // kind 1, mutual aid 0 and the amount. UpdateYMD was left at 0, which is written as 1899-12-30,
  // the zero day of a DATE, and reads back as 0.
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_R020_InsertBskjInfo(202402, 100, '53011', '2024-07-01 00:00:00', '1899-12-30 00:00:00', "
               "'O''Neil控除', 3, 2, 0, 1, 0, 1, 0, -1 )}");
  StBKININFO k{};
  // GroupID 9 and DayKind 1 are decoys: the text carries neither, and the stored row has 4 and 13.
  // TimeCount is sent unscaled, unlike an amount.
  k.ShoriYearCount = 202402, k.ShainId = 100, k.GroupID = 9, k.ItemKind = 4, k.DayKind = 1, k.TimeCount = 250;
  k.CreateYMD = T060Ymd(2024, 7, 1);
  std::snprintf(k.KintaiId, sizeof k.KintaiId, "%s", "61001");
  std::snprintf(k.ItemName, sizeof k.ItemName, "%s", "出勤日数");
  ASSERT_EQ(a_.InsertBkinInfo(&k), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_T060_InsertBkinInfo(202402, 100, '61001', '2024-07-01 00:00:00', '1899-12-30 00:00:00', "
               "4, '出勤日数', 250 )}");
  StBBNKINFO b{};
  // GroupID 7 is not in the text either, and the row reads back with group 0.
  b.ShoriYearCount = 202402, b.ShainId = 100, b.FurikomiNo = 1, b.GroupID = 7, b.DestBankCode = 1;
  b.DestBranchCode = 2, b.DestAccountKind = 1, b.DestAccountNo = 1234567;
  std::snprintf(b.DestName, sizeof b.DestName, "%s", "ﾔﾏﾀﾞ");
  ASSERT_EQ(a_.InsertBbnkInfo(&b), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_T060_InsertBbnkInfo(202402, 100, 1, '1899-12-30 00:00:00', '1899-12-30 00:00:00', 0, 0, "
               "0, 0, '', '', '', 1, 2, 1, 1234567, 'ﾔﾏﾀﾞ', '' )}");

  int rows = 0;
  ASSERT_EQ(a_.GetBskjTable(&rows, 100, 202402), 0);
  ASSERT_EQ(rows, 1);
  StBSKJINFO s2{};
  ASSERT_EQ(a_.GetBskjTableRow(sizeof s2, reinterpret_cast<char*>(&s2), 0), 0);
  // The unary plus makes a temporary copy of the value, so EXPECT_EQ does not bind a reference
  // straight to a struct field that may be unaligned.
  EXPECT_EQ(+s2.InKindYN, 1);
  EXPECT_EQ(+s2.MutualAidYN, 0);
  EXPECT_EQ(+s2.SpecialInsuranceYN, 1);
  EXPECT_EQ(+s2.GroupID, 1);
  EXPECT_EQ(+s2.Amount, -10000);  // whole yen, toward zero
  EXPECT_STREQ(s2.ItemName, "O'Neil控除");
  EXPECT_EQ(+s2.CreateYMD, T060Ymd(2024, 7, 1));
  EXPECT_EQ(+s2.UpdateYMD, 0);
  ASSERT_EQ(a_.GetBkinTable(&rows, 100, 202402), 0);
  ASSERT_EQ(rows, 1);
  StBKININFO k2{};
  ASSERT_EQ(a_.GetBkinTableRow(sizeof k2, reinterpret_cast<char*>(&k2), 0), 0);
  EXPECT_EQ(+k2.GroupID, 4);
  EXPECT_EQ(+k2.DayKind, 13);
  EXPECT_EQ(+k2.TimeCount, 250);
  ASSERT_EQ(a_.GetBbnkTable(&rows, 100, 202402), 0);
  ASSERT_EQ(rows, 1);
  StBBNKINFO b2{};
  ASSERT_EQ(a_.GetBbnkTableRow(sizeof b2, reinterpret_cast<char*>(&b2), 0), 0);
  EXPECT_EQ(+b2.GroupID, 0);
  EXPECT_EQ(+b2.DestAccountNo, 1234567);
  EXPECT_STREQ(b2.DestName, "ﾔﾏﾀﾞ");
  // The free rows of the year.
  ASSERT_EQ(a_.GetFreeKintaiData(&rows, 100, 202401, 202405, 4), 0);
  ASSERT_EQ(rows, 1);
  StT060FREEKINROW f{};
  ASSERT_EQ(a_.GetFreeKintaiRow(sizeof f, reinterpret_cast<char*>(&f), 0), 0);
  EXPECT_EQ(+f.ShoriYearCount, 202402);
  EXPECT_STREQ(f.ItemID, "61001");
  EXPECT_EQ(+f.Value, 250);
  // The item row stored above has kind 2 and type 3, and its round 202402 lies between 202401 and
  // 202405. The same arguments over the rounds of 2023 find nothing.
  ASSERT_EQ(a_.GetFreeShikyuKojoData(&rows, 100, 202401, 202405, 2, 3), 0);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(a_.GetFreeShikyuKojoData(&rows, 100, 202301, 202305, 2, 3), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(a_.InsertBskjInfo(nullptr), -10007);
  EXPECT_EQ(a_.InsertBkinInfo(nullptr), -10007);
  EXPECT_EQ(a_.InsertBbnkInfo(nullptr), -10007);
}

// A typed cell changes its round's row, or makes it from the item master;
// the four deletes take one round of one employee, and a rollback keeps it.
TEST_F(T060Access, CellUpdatesAndDeletesOfOneRound) {
  Item("52001", "寸志", 2, 1, 0);
  Item("61001", "出勤日数", 1, 4, 11);
  // PayYM carries the bonus round here. The next two numbers, 2 and 1, appear in the text in
  // reverse order as 1, 2, and the amount is divided by 10,000: 1,000,000,000 becomes 100000.
  StT050PAYCELL c{202401, 2, 1, "52001", "", 1000000000LL};  // 100,000 yen
  ASSERT_EQ(a_.UpdateBskjTable(100, T060Ymd(2024, 7, 2), &c), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_T060_UpdateBskjTable(202401, 100, '2024-07-02 00:00:00', '52001', 1, 2, 100000 )}");
  // The first call had no row to change and made one; this one has to change that row. The single
  // row holding 1,200,000,000 read below shows that no second row was added.
  c.Amount = 1200000000LL;
  ASSERT_EQ(a_.UpdateBskjTable(100, T060Ymd(2024, 7, 3), &c), 0);
  StT050KINCELL k{202401, 4, "61001", "", 150};
  ASSERT_EQ(a_.UpdateBkinTable(100, T060Ymd(2024, 7, 2), &k), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_T060_UpdateBkinTable(202401, 100, '2024-07-02 00:00:00', '61001', 4, 150 )}");
  int rows = 0;
  ASSERT_EQ(a_.GetBskjTable(&rows, 100, 202401), 0);
  ASSERT_EQ(rows, 1);
  StBSKJINFO s{};
  ASSERT_EQ(a_.GetBskjTableRow(sizeof s, reinterpret_cast<char*>(&s), 0), 0);
  EXPECT_EQ(+s.Amount, 1200000000LL);
  // The cell's name is empty and the text sends neither name nor flags, so the name and both flags
  // can only come from the item master.
  EXPECT_STREQ(s.ItemName, "寸志");
  EXPECT_EQ(+s.TaxationYN, 1);
  EXPECT_EQ(+s.InKindYN, 1);
  ASSERT_EQ(a_.GetBkinTable(&rows, 100, 202401), 0);
  ASSERT_EQ(rows, 1);
  StBKININFO kin{};
  ASSERT_EQ(a_.GetBkinTableRow(sizeof kin, reinterpret_cast<char*>(&kin), 0), 0);
  EXPECT_EQ(+kin.DayKind, 11);
  EXPECT_EQ(+kin.TimeCount, 150);
  // Another round of the employee stays.
  c.PayYM = 202402;
  // Stores a row in a second round, which the deletes of 202401 must leave alone; it is counted
  // again at the end of the test.
  ASSERT_EQ(a_.UpdateBskjTable(100, T060Ymd(2024, 7, 2), &c), 0);

  struct Del {
    std::function<long()> run;
    const char* text;
  };
  // The calls take the employee first, but the delete texts put the round first. No transfer was
  // stored for this round, so DeleteBbnkTable also shows that deleting nothing returns 0.
  const Del dels[] = {
      {[&] { return a_.DeleteBhedTable(100, 202401); }, "{call kwen_sp_T060_DeleteBhedTable(202401, 100)}"},
      {[&] { return a_.DeleteBskjTable(100, 202401); }, "{call kwen_sp_T060_DeleteBskjTable(202401, 100)}"},
      {[&] { return a_.DeleteBkinTable(100, 202401); }, "{call kwen_sp_T060_DeleteBkinTable(202401, 100)}"},
      {[&] { return a_.DeleteBbnkTable(100, 202401); }, "{call kwen_sp_T060_DeleteBbnkTable(202401, 100)}"},
  };
  ASSERT_EQ(a_.BeginTrans(), 0);
  for (const Del& d : dels) {
    ASSERT_EQ(d.run(), 0) << d.text << ": " << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_STREQ(a_.GetSql(), d.text);
  }
  // The header is read again after the rollback and must still be there. The same four deletes
  // then run in a new transaction that is committed, after which the round's rows are gone.
  ASSERT_EQ(a_.RollbackTrans(), 0);
  ASSERT_EQ(a_.GetSelBhedData(&rows, 100, 202401), 0);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(a_.BeginTrans(), 0);
  for (const Del& d : dels) ASSERT_EQ(d.run(), 0);
  ASSERT_EQ(a_.CommitOrRollbackTrans(), 0);
  ASSERT_EQ(a_.GetSelBhedData(&rows, 100, 202401), 0);
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(a_.GetBskjTable(&rows, 100, 202401), 0);
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(a_.GetBkinTable(&rows, 100, 202401), 0);
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(a_.GetBskjTable(&rows, 100, 202402), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(a_.UpdateBskjTable(100, 0, nullptr), -10007);
  EXPECT_EQ(a_.UpdateBkinTable(100, 0, nullptr), -10007);
}

// The slip readers: a header's reader hands out a zero-length block when
// the round has none, the others no block; the print orders with their
// second argument, the second leaving out those paid nothing.
TEST_F(T060Access, SlipReadersAndPrintOrders) {
  void* b = nullptr;
  int rows = -1;
  ASSERT_EQ(a_.ReadBhedPrint(&b, 202402, 100, &rows), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_R030_ReadBhedPrint(202402, 100)}");
  EXPECT_EQ(rows, 0);
  // Even the empty block belongs to the caller and has to be freed. Callers must look at the row
  // count, since a non-null block does not mean that a header was found.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GlobalSize(b), 0u);
  GlobalFree(b);
  b = nullptr;
  ASSERT_EQ(a_.ReadBhedPrint(&b, 202401, 100, &rows), 0);
  EXPECT_EQ(rows, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(static_cast<const StBHEDINFO*>(GlobalLock(b))->ShoriYearCount, 202401);
  GlobalUnlock(b);
  GlobalFree(b);
  struct Case {
    std::function<long(void**, int*)> run;
    const char* text;
  };
  // Unlike the table queries, these readers take the round before the employee. Both are plain
  // integers, so the compiler will not notice a swap.
  const Case cases[] = {
      {[&](void** p, int* n) { return a_.ReadBShikyuPrint(p, 202401, 100, n); },
       "{call kwen_sp_R030_ReadBShikyuPrint(202401, 100)}"},
      {[&](void** p, int* n) { return a_.ReadBKoujyoPrint(p, 202401, 100, n); },
       "{call kwen_sp_R030_ReadBKoujyoPrint(202401, 100)}"},
      {[&](void** p, int* n) { return a_.ReadBkinPrint(p, 202401, 100, n); },
       "{call kwen_sp_R030_ReadBkinPrint(202401, 100)}"},
      {[&](void** p, int* n) { return a_.ReadBbnkInfo(p, 202401, 100, n); },
       "{call kwen_sp_R020_ReadBbnkInfo(202401, 100)}"},
      {[&](void** p, int* n) { return a_.ReadStanInfo(p, 100, n); }, "{call kwen_sp_R020_ReadStanInfo(100)}"},
  };
  for (const Case& c : cases) {
    b = nullptr;
    rows = -1;
    ASSERT_EQ(c.run(&b, &rows), 0) << c.text << ": " << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_STREQ(a_.GetSql(), c.text);
    EXPECT_EQ(rows, 0) << c.text;
    EXPECT_EQ(b, nullptr) << c.text;
    EXPECT_EQ(c.run(nullptr, &rows), -10007) << c.text;
  }
  StSHEDINFO e{};
  e.ShainID = 101, e.BumonID = 6, e.GroupID = 2;
  std::snprintf(e.Name, sizeof e.Name, "%s", "佐藤花子");
  ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0);
  StBHEDINFO h{};
  // The LL is needed: 300000 * 10000 is 3,000,000,000, which overflows a 32-bit int. Employee
  // 100's header has a total of 0, so only employee 101 counts as paid.
  h.ShoriYearCount = 202401, h.ShainID = 101, h.BumonID = 6, h.ShikyuKinTotal = 300000 * 10000LL;
  ASSERT_EQ(acr_->InsertBhedInfo(&h, 1), 0);
  unsigned n = 0;
  b = nullptr;
  // The second argument picks the procedure as well as being passed on: 0 calls
  // FindPrintStaffIdx1, which lists both employees, and 3 calls FindPrintStaffIdx2, which lists
  // only 101.
  ASSERT_EQ(a_.FindPrintStaffIdx(&b, 202401, 0, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_R030_FindPrintStaffIdx1(202401, 0)}");
  ASSERT_EQ(n, 2u);
  // The pointer is valid only while the block is locked, so all rows are checked before the unlock
  // and free.
  auto* p = static_cast<const StT050PRINTROW*>(GlobalLock(b));
  EXPECT_EQ(+p[0].ShainID, 100);
  EXPECT_EQ(+p[1].ShainID, 101);
  EXPECT_EQ(+p[1].GroupID, 2);
  EXPECT_EQ(+p[1].BumonID, 6);
  EXPECT_STREQ(p[1].ShainName, "佐藤花子");
  GlobalUnlock(b);
  GlobalFree(b);
  b = nullptr;
  ASSERT_EQ(a_.FindPrintStaffIdx(&b, 202401, 3, &n), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_R030_FindPrintStaffIdx2(202401, 3)}");
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(static_cast<const StT050PRINTROW*>(GlobalLock(b))->ShainID, 101);
  GlobalUnlock(b);
  GlobalFree(b);
  // No buffer size is passed to the reader, so the caller has to provide enough room. An unknown
  // layout is no error: the call returns 0 with a row count of 0.
  char layout[1023];
  int lr = -1;
  ASSERT_EQ(a_.ReadMeisaiLayout(layout, "KF210", &lr), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_R030_ReadMeisaiLayout('KF210')}");
  EXPECT_EQ(lr, 0);
  EXPECT_EQ(a_.ReadMeisaiLayout(nullptr, "KF210", &lr), -10007);
}

// The bonus counter and an employee's attendance rows of a round are read
// by one body that the bonus ledger and the slip reader share; its
// procedures come with this library, without the bonus one.
TEST_F(T060Access, TheSlipReaderAndTheBonusLedgerReadCounterAndAttendanceAlike) {
  ClSlipDataAccess slip;
  StBCNTINFO counter{};
  long rows = -1;
  // An empty counter table is an error here, with the row count set to 0, whereas the attendance
  // reader below returns 0 when it finds no rows.
  EXPECT_EQ(slip.ReadR020BcntInfo(&counter, &rows), -10349);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(slip.ReadR020BcntInfo(nullptr, &rows), -10007);
  EXPECT_EQ(ledgerdb::ReadBcntInfo(&counter, nullptr), -10007);
  ASSERT_EQ(conn_[1]->Execute("INSERT INTO BCNTT (BCNTT_BonusCountSub, BCNTT_CurrentBonusCount) VALUES (2, 202402)"),
            S_OK);
  ASSERT_EQ(slip.ReadR020BcntInfo(&counter, &rows), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(+counter.CurrentBonusCount, 202402);
  EXPECT_EQ(+counter.BonusCountSub, 2);

  // Starts as a made-up non-null handle, so that a null afterwards shows the reader cleared it. It
  // is never a real block and must not be locked or freed.
  HGLOBAL b = reinterpret_cast<HGLOBAL>(1);
  EXPECT_EQ(slip.ReadR020BkinInfo(&b, 100, 202401, &rows), 0);
  EXPECT_EQ(b, nullptr) << "no rows: no block";
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(slip.ReadR020BkinInfo(nullptr, 100, 202401, &rows), -10007);
  // 24002 goes in before 24001 to test the ordering, and the third row repeats an item in round
  // 202402, which must not be counted: two rows are expected, not three.
  ASSERT_EQ(conn_[1]->Execute("INSERT INTO BKINT (BKINT_ShoriYearCount, BKINT_ShainId, BKINT_KintaiId, BKINT_GroupID, "
                              "BKINT_ItemKind, BKINT_DayKind, BKINT_ItemName, BKINT_TimeCount) VALUES "
                              "(202401, 100, '24002', 4, 6, 0, '残業時間', 45150), "
                              "(202401, 100, '24001', 4, 5, 13, '出勤日数', 2000), "
                              "(202402, 100, '24001', 4, 5, 13, '出勤日数', 100)"),
            S_OK);
  ASSERT_EQ(slip.ReadR020BkinInfo(&b, 100, 202401, &rows), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ASSERT_EQ(rows, 2);
  HGLOBAL same = nullptr;
  long sameRows = 0;
  // The order of arguments differs: the slip reader takes employee then round, ledgerdb takes
  // round then employee.
  ASSERT_EQ(ledgerdb::ReadBkinInfo(&same, 202401, 100, &sameRows), 0);
  ASSERT_EQ(sameRows, 2);
  ASSERT_EQ(GlobalSize(b), 2 * sizeof(StBKININFO));
  const auto* r = static_cast<const StBKININFO*>(GlobalLock(b));
  // Compares whole records byte for byte, including whatever follows the end of each string, so
  // both readers have to fill every byte alike.
  EXPECT_EQ(std::memcmp(r, GlobalLock(same), 2 * sizeof(StBKININFO)), 0);
  // In their group, by item code.
  EXPECT_STREQ(r[0].KintaiId, "24001");
  EXPECT_EQ(+r[0].DayKind, 13);
  EXPECT_STREQ(r[1].KintaiId, "24002");
  EXPECT_EQ(+r[1].TimeCount, 45150);
  EXPECT_EQ(+r[1].ItemKind, 6);
  GlobalUnlock(same);
  GlobalUnlock(b);
  GlobalFree(same);
  GlobalFree(b);
}

}  // namespace
