// The past payroll ledger's data access on a fresh company database: the
// statement texts it sends, and what its procedures read and write.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "common/ClT050Access.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"

namespace {

// The time parts are zero, so the result is a whole day number: two calls for one day compare
// equal exactly, and statement texts show the date followed by 00:00:00.
DATE Ymd(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

// Copies n records out of a global memory block and then frees the block, so the caller's pointer
// is dead afterwards and must be reset before it goes to another read. A null block gives an empty
// vector whatever n says. n must not exceed the records the block holds, as it is not checked
// against the block's size.
template <class T>
std::vector<T> Take(void* block, int n) {
  std::vector<T> v;
  if (!block) return v;
  auto* p = static_cast<T*>(GlobalLock(block));
  v.assign(p, p + n);
  GlobalUnlock(block);
  GlobalFree(block);
  return v;
}

// Every test starts with two employees of group 1: 100 in section 5 without a leaving date, and
// 101 in section 6 who left on 2024-03-31. Rows are prepared through acr_, which the base class
// supplies, and a_ is the object under test.
class T050Access : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // checked here before acr_ is used.
    if (HasFatalFailure() || IsSkipped()) return;
    for (int id : {100, 101}) {
      StSHEDINFO e{};
      // Zero-filling the record leaves employee 100's leaving date at 0, which the list test later
      // reads as still employed.
      e.ShainID = id, e.BumonID = id == 100 ? 5 : 6, e.GroupID = 1;
      std::snprintf(e.Name, sizeof e.Name, "%s", id == 100 ? "山田太郎" : "佐藤花子");
      if (id == 101) e.TaishokuYMD = Ymd(2024, 3, 31);
      ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    }
  }
  // Adds one item master row; the pay/bonus type and the tax flag are fixed at 1. A failed ASSERT
  // here leaves only this helper, and the calling test goes on.
  void Item(const char* id, const char* name, int type, int sysFree, int kind) {
    StITEMINFO i{};
    std::snprintf(i.ItemID, sizeof i.ItemID, "%s", id);
    std::snprintf(i.ItemName, sizeof i.ItemName, "%s", name);
    i.ItemType = type, i.SysFreeType = sysFree, i.ItemKind = kind, i.PayBonusType = 1, i.TaxationYN = 1;
    ASSERT_EQ(acr_->InsertItemInfo(&i, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // Builds a pay row for employee 100 with type 2 and class 1, which a test may overwrite. cy is
  // in ten-thousandths of a yen, so 10000 is one yen.
  static StPSKJINFO Pskj(int ym, const char* id, const char* name, int64_t cy) {
    StPSKJINFO r{};
    r.PayYM = ym, r.ShainId = 100, r.GroupID = 1, r.ItemType = 2, r.ItemKind = 1, r.Amount = cy;
    r.CreateYMD = r.UpdateYMD = Ymd(2024, 5, 1);
    std::snprintf(r.ItemId, sizeof r.ItemId, "%s", id);
    std::snprintf(r.ItemName, sizeof r.ItemName, "%s", name);
    return r;
  }
  ClT050Access a_;
};

// The open queries send their texts byte for byte and run on the engine,
// the overtime query with its bound run straight into AND.
TEST_F(T050Access, OpenQueriesSendTheirTextsAndRun) {
  // The lambdas below capture rows by reference, so one variable receives the count of whichever
  // case is running.
  int rows = -1;
  struct Case {
    std::function<long()> run;
    const char* text;
    int rows;
  };
  // Building the table runs no query; each lambda is called in the loop further down, so the data
  // the expected counts rely on can still be inserted after it. In GetShainData, 0 asks for all
  // employees and 5 for the one in section 5.
  const Case cases[] = {
      {[&] { return a_.GetShainData(&rows, 0); }, "{call kwen_sp_T050_GetShainDataAll}", 2},
      {[&] { return a_.GetShainData(&rows, 5); }, "{call kwen_sp_T050_GetShainDataBumon(5)}", 1},
      {[&] { return a_.GetKoumokuData(&rows, "130011"); }, "{call kwen_sp_T050_GetKoumokuData(130011, 1)}", 1},
      {[&] { return a_.GetPzanData(&rows, 100, 202401, 202412); },
       "SELECT * FROM PZANT WHERE PZANT_PayYM >= 202401 AND PZANT_PayYM <= 202412AND PZANT_ShainID = 100 ORDER BY "
       "PZANT_PayYM",
       1},
      {[&] { return a_.GetFreeKintaiData(&rows, 100, 202401, 202412, 4); },
       "{call kwen_sp_T050_GetFreeKintaiData(100, 202401, 202412, 4)}", 0},
      {[&] { return a_.GetFreeShikyuKojoData(&rows, 100, 202401, 202412, 1, 2); },
       "{call kwen_sp_T050_GetFreeShikyuKojoData(100, 202401, 202412, 1, 2)}", 0},
      {[&] { return a_.GetDayKindFreeData(&rows, 100, 202401, 202412, 6, 11); },
       "{call kwen_sp_T050_GetDayKindFreeData(100, 202401, 202412, 6, 11)}", 0},
      {[&] { return a_.GetPskjTable(&rows, 100, 202402); }, "{call kwen_sp_T050_GetPskjTable(100, 202402)}", 0},
      {[&] { return a_.GetPkinTable(&rows, 100, 202402); }, "{call kwen_sp_T050_GetPkinTable(100, 202402)}", 0},
      {[&] { return a_.GetPbnkTable(&rows, 100, 202402); }, "{call kwen_sp_T050_GetPbnkTable(100, 202402)}", 0},
  };
  Item("130011", "基本保険料", 3, 1, 1);
  // Of the two year-end adjustment rows only 202403 lies within 202401 to 202412, hence the one
  // row expected from GetPzanData.
  StPZANINFO z{};
  z.PayYM = 202403, z.ShainID = 100, z.GroupID = 1;
  ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  z.PayYM = 202501;  // outside the year
  ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0);
  for (const Case& c : cases) {
    // Reset before each case so that a query that fails to write its count cannot pass on the
    // previous case's value; -1 matches none of the expected counts.
    rows = -1;
    EXPECT_GE(c.run(), 0) << c.text << ": " << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_STREQ(a_.GetSql(), c.text);
    EXPECT_EQ(rows, c.rows) << c.text;
  }
  // The loop has left a different query open last, so the item query is opened again before its
  // row is fetched.
  ASSERT_EQ(a_.GetKoumokuData(&rows, "130011"), 0);
  StT050KOUMOKUROW k{};
  ASSERT_GE(a_.GetKoumokuDataRow(sizeof k, reinterpret_cast<char*>(&k)), 0);
  // The unary plus hands gtest a copied value. Its macros take their arguments by const reference,
  // and a field of a packed record cannot be bound to one.
  EXPECT_EQ(+k.One, 1);
  EXPECT_EQ(+k.ItemType, 3);
  EXPECT_STREQ(k.ItemID, "130011");
  EXPECT_STREQ(k.ItemName, "基本保険料");
  // The list: code order, the retired one dated.
  ASSERT_EQ(a_.GetShainData(&rows, 0), 0);
  StT050SHAINROW s[2]{};
  // Takes the size of one record and the number of records, not the size of the whole array.
  ASSERT_GE(a_.GetShainDataRows(sizeof s[0], reinterpret_cast<char*>(s), 2), 0);
  EXPECT_EQ(+s[0].ShainID, 100);
  EXPECT_STREQ(s[0].ShainName, "山田太郎");
  EXPECT_EQ(+s[0].TaishokuYMD, 0);
  EXPECT_EQ(+s[1].ShainID, 101);
  EXPECT_NE(+s[1].TaishokuYMD, 0);
  // A missing count pointer or row buffer is refused with -10007 and not dereferenced.
  EXPECT_EQ(a_.GetShainData(nullptr, 0), -10007);
  EXPECT_EQ(a_.GetPskjTableRow(98, nullptr, 0), -10007);
}

// The year's free rows of every kind in one read: by type and class, then
// code and month, the months of the range only (across the year end too),
// the employee's only; none for a range that ends before it starts.
TEST_F(T050Access, TheYearsFreeRowsComeByKindThenCodeAndMonth) {
  struct Row {
    int ym, type, kind;
    const char* id;
  };
  // Inserted out of order on purpose, so the sorting has to come from the query. With the range
  // 202411 to 202501, the rows of 202410 and 202502 lie one month outside either end, which leaves
  // five.
  const Row rows[] = {{202412, 3, 1, "13100"}, {202411, 2, 2, "12200"}, {202412, 2, 1, "12102"},
                      {202501, 2, 1, "12101"}, {202411, 2, 1, "12101"}, {202410, 2, 1, "12101"},
                      {202502, 2, 1, "12101"}};
  for (const Row& w : rows) {
    StPSKJINFO r = Pskj(w.ym, w.id, "手当", 10000);
    r.ItemType = w.type, r.ItemKind = w.kind;
    ASSERT_EQ(a_.InsertPskjInfo(&r), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // In range and with a code that is expected, so it would show up as a sixth row if the employee
  // were not part of the condition.
  StPSKJINFO other = Pskj(202412, "12101", "手当", 10000);
  other.ShainId = 101;
  ASSERT_EQ(a_.InsertPskjInfo(&other), 0);
  int n = 0;
  ASSERT_EQ(a_.GetFreeShikyuKojoYear(&n, 100, 202411, 202501), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_GetFreeShikyuKojoYear(100, 202411, 202501)}");
  // Each string is type, class, code, month. 12101 of 202501 comes before 12102 of 202412, which
  // shows that the code ranks above the month.
  const std::vector<std::string> want = {"2 1 12101 202411", "2 1 12101 202501", "2 1 12102 202412",
                                         "2 2 12200 202411", "3 1 13100 202412"};
  std::vector<std::string> got;
  for (int i = 0; i < n; ++i) {
    StT050FREESKJROW f{};
    ASSERT_EQ(a_.GetFreeShikyuKojoRow(sizeof f, reinterpret_cast<char*>(&f), i), 0);
    got.push_back(std::to_string(f.ItemType) + " " + std::to_string(f.ItemKind) + " " + f.ItemID + " " +
                  std::to_string(f.PayYM));
  }
  EXPECT_EQ(got, want);
  // A reversed range is an empty result with return value 0, not an error.
  ASSERT_EQ(a_.GetFreeShikyuKojoYear(&n, 100, 202501, 202412), 0);
  EXPECT_EQ(n, 0);
  // No attendance rows were inserted, so this checks the statement text and that an empty result
  // succeeds.
  ASSERT_EQ(a_.GetFreeKintaiYear(&n, 100, 202401, 202412), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_GetFreeKintaiYear(100, 202401, 202412)}");
  EXPECT_EQ(n, 0);
}

// The fixed rows' item master rows in one read: code order, a code the
// master lacks left out, a code that is not digits refused unsent.
TEST_F(T050Access, TheItemListReadsTheMastersRowsOfTheCodes) {
  // The items are inserted, and the codes asked for, with 11002 first; getting 11001 first
  // therefore shows that the order follows the code and not the request or the insertion.
  Item("11002", "出勤日数", 1, 0, 4);
  Item("11001", "就業日数", 1, 0, 4);
  const char* codes[] = {"11002", "19999", "11001"};
  int n = 0;
  ASSERT_EQ(a_.GetKoumokuList(&n, codes, 3), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ASSERT_EQ(n, 2);
  StT050KOUMOKUROW k[2]{};
  for (int i = 0; i < 2; ++i) ASSERT_EQ(a_.GetKoumokuListRow(&k[i], i), 0);
  EXPECT_STREQ(k[0].ItemID, "11001");
  EXPECT_STREQ(k[0].ItemName, "就業日数");
  EXPECT_EQ(k[0].One, 1);
  EXPECT_STREQ(k[1].ItemID, "11002");
  // The first code is valid, yet one bad code refuses the whole list. The count, still 2 from the
  // read before, must drop to 0.
  const char* bad[] = {"11001", "1'; --"};
  EXPECT_EQ(a_.GetKoumokuList(&n, bad, 2), -10007);
  EXPECT_EQ(n, 0);
}

// An inserted pay row keeps its quote (doubled in the text) and is written
// in whole yen truncated toward zero; the free rows read it back.
TEST_F(T050Access, InsertsDoubleQuotesAndTruncateYen) {
  // -15000 divided by 10000 and cut toward zero is -1, where rounding down would give -2. The
  // statement therefore ends in -1, and the row reads back as -1 yen, that is -10000.
  StPSKJINFO r = Pskj(202402, "12011", "O'Brien手当", -15000);  // -1.5 yen
  ASSERT_EQ(a_.InsertPskjInfo(&r), 0) << a_.GetSql() << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_S020_InsertPskjInfo(202402, 100, '12011', 1, '2024-05-01 00:00:00', '2024-05-01 "
               "00:00:00', 'O''Brien手当', 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, -1 )}");
  int rows = 0;
  ASSERT_EQ(a_.GetFreeShikyuKojoData(&rows, 100, 202401, 202412, 1, 2), 0);
  ASSERT_EQ(rows, 1);
  StT050FREESKJROW f{};
  ASSERT_EQ(a_.GetFreeShikyuKojoRow(sizeof f, reinterpret_cast<char*>(&f), 0), 0);
  EXPECT_EQ(+f.PayYM, 202402);
  EXPECT_EQ(+f.ItemType, 2);
  EXPECT_EQ(+f.ItemKind, 1);
  EXPECT_STREQ(f.ItemName, "O'Brien手当");
  EXPECT_EQ(+f.Amount, -10000);
  // Each writer refuses a null record or cell with -10007.
  EXPECT_EQ(a_.InsertPskjInfo(nullptr), -10007);
  EXPECT_EQ(a_.InsertPkinInfo(nullptr), -10007);
  EXPECT_EQ(a_.InsertPbnkInfo(nullptr), -10007);
  EXPECT_EQ(a_.UpdatePskjTable(100, 0, nullptr), -10007);
  EXPECT_EQ(a_.UpdatePkinTable(100, 0, nullptr), -10007);
}

// A typed cell changes its month's row, or makes it from the item master
// when the month has none; a rolled-back transaction leaves nothing.
TEST_F(T050Access, CellUpdatesInsertMissingRowsAndRollBack) {
  // Both items must be in the master first, because the month has no rows yet and the updates
  // build them from there.
  Item("12001", "基本給", 2, 1, 1);
  Item("11001", "出勤日数", 1, 1, 4);
  // 2500000000 is 250000 yen times 10000 and already exceeds the 32-bit maximum of 2147483647, so
  // the amount has to stay 64-bit until it is divided for the statement. The statement also puts
  // class before type, the reverse of the cell.
  StT050PAYCELL c{202402, 2, 1, "12001", "", 2500000000LL};  // 250,000 yen
  ASSERT_EQ(a_.UpdatePskjTable(100, Ymd(2024, 5, 2), &c), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(),
               "{call kwen_sp_T050_UpdatePskjTable(202402, 100, '2024-05-02 00:00:00', '12001', 1, 2, 250000 )}");
  // The same month and code again: the row now exists and must be changed in place. The read below
  // expects a single row holding 260000 yen.
  c.Amount = 2600000000LL;
  ASSERT_EQ(a_.UpdatePskjTable(100, Ymd(2024, 5, 3), &c), 0);
  // Unlike the pay amount, the count is sent without scaling: 150 goes into the statement and
  // comes back as 150.
  StT050KINCELL k{202402, 4, "11001", "", 150};  // 1.50 days
  ASSERT_EQ(a_.UpdatePkinTable(100, Ymd(2024, 5, 2), &k), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_UpdatePkinTable(202402, 100, '2024-05-02 00:00:00', '11001', 4, 150 )}");
  void* b = nullptr;
  int rows = 0;
  ASSERT_EQ(a_.ReadPShikyuInfo(&b, 202402, 100, &rows), 0);
  auto pay = Take<StPSKJINFO>(b, rows);
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(+pay[0].Amount, 2600000000LL);
  EXPECT_STREQ(pay[0].ItemName, "基本給");
  // The cell leaves its name empty and gives no group or tax flag; the name and flag match the
  // item master row, and the group matches the employee's.
  EXPECT_EQ(+pay[0].GroupID, 1);
  EXPECT_EQ(+pay[0].TaxationYN, 1);
  // Take has freed the previous block, so the pointer is cleared before it is passed on again.
  b = nullptr;
  ASSERT_EQ(a_.ReadPkinInfo(&b, 202402, 100, &rows), 0);
  auto kin = Take<StPKININFO>(b, rows);
  ASSERT_EQ(kin.size(), 1u);
  EXPECT_EQ(+kin[0].TimeCount, 150);
  EXPECT_STREQ(kin[0].ItemName, "出勤日数");

  ASSERT_EQ(a_.BeginTrans(), 0);
  // The delete methods take employee then month, while their statements put the month first. Both
  // are plain integers, so a swap would compile unnoticed; the text checks catch it.
  ASSERT_EQ(a_.DeletePskjTable(100, 202402), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_DeletePskjTable(202402, 100)}");
  ASSERT_EQ(a_.DeletePkinInfo(100, 202402), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_S020_DeletePkinInfo(202402, 100)}");
  ASSERT_EQ(a_.RollbackTrans(), 0);
  b = nullptr;
  ASSERT_EQ(a_.ReadPShikyuInfo(&b, 202402, 100, &rows), 0);
  EXPECT_EQ(Take<StPSKJINFO>(b, rows).size(), 1u);
  ASSERT_EQ(a_.BeginTrans(), 0);
  ASSERT_EQ(a_.DeletePskjTable(100, 202402), 0);
  // With no failed call since BeginTrans this commits, as the empty read below confirms.
  ASSERT_EQ(a_.CommitOrRollbackTrans(), 0);
  b = nullptr;
  ASSERT_EQ(a_.ReadPShikyuInfo(&b, 202402, 100, &rows), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(b, nullptr);
}

// No header: no block, or with oneIfNone one zeroed record and no rows.
TEST_F(T050Access, PayHeaderOfAnEmptyMonth) {
  // rows starts at -1 in both passes, so the expected 0 must really have been written by the call.
  for (int oneIfNone : {0, 1}) {
    void* b = nullptr;
    int rows = -1;
    ASSERT_EQ(a_.ReadPhedInfo(&b, 202402, 100, &rows, oneIfNone), 0);
    EXPECT_EQ(rows, 0);
    if (!oneIfNone) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    // The caller owns this block although rows is 0, so whether to free it must depend on the
    // pointer and not on the count.
    EXPECT_EQ(GlobalSize(b), 918u);
    const char* p = static_cast<const char*>(GlobalLock(b));
    EXPECT_EQ(std::vector<char>(p, p + 918), std::vector<char>(918, 0));
    GlobalUnlock(b);
    GlobalFree(b);
  }
  StPHEDINFO h{};
  h.PayYM = 202402, h.ShainID = 100, h.GroupID = 1;
  ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0);
  void* b = nullptr;
  int rows = 0;
  // With a header present, oneIfNone adds nothing: the result is the one real record.
  ASSERT_EQ(a_.ReadPhedInfo(&b, 202402, 100, &rows, 1), 0);
  EXPECT_EQ(Take<StPHEDINFO>(b, rows).size(), 1u);
  ASSERT_EQ(a_.DeletePayTable(100, 202402), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_DeletePayTable(202402, 100)}");
  b = nullptr;
  ASSERT_EQ(a_.ReadPhedInfo(&b, 202402, 100, &rows, 0), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(a_.ReadPhedInfo(nullptr, 202402, 100, &rows, 0), -10007);
}

// System items missing is an error, free items missing is none; the item
// row carries the group's formula, and a group has the free items of its
// list.
TEST_F(T050Access, ItemReaders) {
  void* b = nullptr;
  int rows = -1;
  EXPECT_EQ(a_.ReadShikyuSystemInfo(&b, 1, &rows), -10355);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(a_.ReadShikyuFreeInfo(&b, 1, &rows), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(rows, 0);
  // Two system items, inserted in reverse code order, and one free item; the fourth argument, 1 or
  // 2, is what separates them.
  Item("12002", "役職手当", 2, 1, 1);
  Item("12001", "基本給", 2, 1, 1);
  Item("12011", "自由手当", 2, 2, 1);
  // Group 1 lists 12002 with a formula but not 12001, which appears only as an operand of that
  // formula.
  StGITMINFO g{};
  g.GroupId = 1, g.ItemOrder = 1, g.GroupItemFlag = 1;
  std::snprintf(g.ItemId, sizeof g.ItemId, "12002");
  std::snprintf(g.Formula, sizeof g.Formula, "A+B");
  std::snprintf(g.FormulaItem20, sizeof g.FormulaItem20, "12001");
  ASSERT_EQ(acr_->InsertGitmInfo(&g, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  // Clears the record so that the formula and flag of 12002 do not carry over to the free item.
  g = {};
  g.GroupId = 1, g.ItemOrder = 2;
  std::snprintf(g.ItemId, sizeof g.ItemId, "12011");
  ASSERT_EQ(acr_->InsertGitmInfo(&g, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ASSERT_EQ(a_.ReadShikyuSystemInfo(&b, 1, &rows), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_S020_ReadItemSystemInfo2(1, 2)}");
  auto sys = Take<StITEMJOININFO>(b, rows);
  // System items come back whether or not the group lists them: 12001 has no entry and still
  // appears, with its group fields zero.
  ASSERT_EQ(sys.size(), 2u);
  EXPECT_STREQ(sys[0].ItemID, "12001");
  EXPECT_STREQ(sys[1].ItemID, "12002");
  EXPECT_STREQ(sys[1].ItemName, "役職手当");
  EXPECT_EQ(+sys[1].ItemType, 2);
  EXPECT_EQ(+sys[1].GroupId, 1);
  EXPECT_EQ(+sys[0].GroupId, 0);  // no entry in the group
  EXPECT_STREQ(sys[1].Formula, "A+B");
  // The stored fields are numbered from 1 and the joined array from 0, so FormulaItem20 arrives at
  // index 19.
  EXPECT_STREQ(sys[1].FormulaItem[19], "12001");
  b = nullptr;
  ASSERT_EQ(a_.ReadShikyuFreeInfo(&b, 1, &rows), 0);
  auto free = Take<StITEMJOININFO>(b, rows);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_STREQ(free[0].ItemID, "12011");
  b = nullptr;
  ASSERT_EQ(a_.ReadShikyuFreeInfo(&b, 2, &rows), 0);  // not in group 2's list
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(rows, 0);
  // Group items: none before a read, then in display order.
  char row[13];
  // Asking for a row with no result set open gives -10008, distinct from the -10007 for bad
  // arguments.
  EXPECT_EQ(a_.GetGroupItemRow(0, row, 13), -10008);
  ASSERT_EQ(a_.ReadGroupItemInfo(1, &rows), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_K020_ReadGroupItemInfo(1)}");
  ASSERT_EQ(rows, 2);
  StT050GROUPITEMROW gi{};
  ASSERT_EQ(a_.GetGroupItemRow(0, reinterpret_cast<char*>(&gi), 13), 0);
  EXPECT_STREQ(gi.ItemID, "12002");
  EXPECT_EQ(+gi.GroupItemFlag, 1);
  ASSERT_EQ(a_.ReadGroupItemInfo(2, &rows), 0);  // the first result set goes
  EXPECT_EQ(rows, 0);
}

// Four transfer rows reach the caller's three records and no further; a
// quote in any text (the source's too) is stored as typed.
TEST_F(T050Access, BankRowsFillAtMostThreeRecords) {
  for (int no = 1; no <= 4; ++no) {
    StPBNKINFO r{};
    r.PayYM = 202402, r.ShainId = 100, r.FurikomiNo = no, r.DestAccountNo = 1000 + no;
    std::snprintf(r.DestName, sizeof r.DestName, "ﾔﾏﾀﾞ'%d", no);
    std::snprintf(r.SourceText, sizeof r.SourceText, "O'ｼﾃﾝ%d", no);
    ASSERT_EQ(a_.InsertPbnkInfo(&r), 0) << a_.GetSql() << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // Room for four records of 199 bytes, filled with a marker. The call takes no buffer length, so
  // callers must always provide space for three records; a fourth one written would overwrite the
  // marker in bytes 597 to 795.
  std::vector<char> buf(4 * 199, 'x');
  int rows = 0;
  ASSERT_EQ(a_.ReadPbnkInfo(buf.data(), 202402, 100, &rows), 0);
  EXPECT_EQ(rows, 3);
  StPBNKINFO got[3];
  // Copied into real records rather than cast, since the byte buffer holds no such objects. This
  // relies on the record being exactly 199 bytes, so that three of them cover the filled part.
  std::memcpy(got, buf.data(), sizeof got);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(+got[i].DestAccountNo, 1001 + i);
  EXPECT_STREQ(got[0].DestName, "ﾔﾏﾀﾞ'1");
  EXPECT_STREQ(got[2].SourceText, "O'ｼﾃﾝ3");
  EXPECT_EQ(std::string(buf.begin() + 3 * 199, buf.end()), std::string(199, 'x'));
  EXPECT_EQ(a_.ReadPbnkInfo(nullptr, 202402, 100, &rows), -10007);
  ASSERT_EQ(a_.DeletePbnkInfo(100, 202402), 0);
  ASSERT_EQ(a_.ReadPbnkInfo(buf.data(), 202402, 100, &rows), 0);
  EXPECT_EQ(rows, 0);
}

// The closing dates of the pay group's year, and none for another year.
TEST_F(T050Access, ClosingDates) {
  StPCLDINFO c{};
  c.GroupId = 1, c.CurrentPayYear = 2024;
  // Only the first and last dates are set, enough to pin both ends of the twelve-element array
  // that the row is read into.
  c.CloseDate1 = Ymd(2024, 1, 20);
  c.CloseDate12 = Ymd(2024, 12, 20);
  ASSERT_EQ(acr_->InsertPcldInfo(&c, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  StT050SHIMEROW s{};
  int rows = 0;
  // The year comes before the group here but after it in the statement, which the text check below
  // pins down.
  ASSERT_GE(a_.GetShimeInfo(&rows, 2024, 1, reinterpret_cast<char*>(&s), sizeof s), 0);
  EXPECT_STREQ(a_.GetSql(), "{call kwen_sp_T050_GetShimeInfo(1, 2024)}");
  EXPECT_EQ(rows, 1);
  // Exact comparison works because both sides are whole day numbers without a time fraction.
  EXPECT_EQ(s.CloseDate[0], Ymd(2024, 1, 20));
  EXPECT_EQ(s.CloseDate[11], Ymd(2024, 12, 20));
  ASSERT_EQ(a_.GetShimeInfo(&rows, 2023, 1, reinterpret_cast<char*>(&s), sizeof s), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(a_.GetShimeInfo(&rows, 2024, 1, nullptr, 96), -10007);
}

}  // namespace
