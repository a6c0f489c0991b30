// The bonus access classes: the call texts they send, and what their
// procedures answer on a fixture company.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ClR010Access.h"
#include "ClR020Access.h"
#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "bonus_fixture.h"
#include "db/procs.h"
#include "win/globalmem.h"

using bonustest::BonusDb;
using bonustest::Dtl;
using bonustest::Ole;

namespace {

// One row of the call-text table: run makes a single call on one of the two access objects, r010
// tells which object's GetSql to read afterwards, and text is what it must return. Both objects go
// to run, so one table serves both classes; a wrong r010 would compare the text of an object that
// was never called.
struct CallCase {
  const char* what;
  std::function<void(ClR020Access&, ClR010Access&)> run;
  bool r010;  // the text is the settings access's
  const char* text;
};

class BonusAccess : public BonusDb {};

// Compares only the text each call leaves in GetSql; the return codes of the calls are ignored, so
// a row may fail in the database and still pass here. What the procedures answer is checked by the
// tests below.
TEST_F(BonusAccess, CallTextsDoubleQuotesAndWriteWholeYenAndDates) {
  StBSKJINFO sk{};
  // The round key is the year times 100 plus the round's number in the year: 2024 and 2 give
  // 202402. The settings calls build it from the two fields of the round record below.
  sk.ShoriYearCount = 202402, sk.ShainId = 7;
  std::strcpy(sk.ItemId, "A'1");
  std::strcpy(sk.ItemName, "O'Neil");
  // Amounts count ten-thousandths of a yen, and the insert writes whole yen by cutting off the
  // fraction: 123456789 becomes 12345, not 12346.
  sk.ItemType = 2, sk.ItemKind = 1, sk.Amount = 123456789;  // 12345.6789 yen
  StBSKJINFO neg = sk;
  // Cutting goes toward zero, so -0.5 yen must be written as a plain 0, neither -1 nor -0. The
  // second record also sets CreateYMD, which shows a real date next to the zero one that is
  // written as 1899-12-30.
  neg.Amount = -5000;  // -0.5 yen
  neg.CreateYMD = Ole(20240610);
  StBKININFO ki{};
  ki.ShoriYearCount = 202402, ki.ShainId = 7, ki.ItemKind = 6, ki.DayKind = 2, ki.TimeCount = 45000;
  std::strcpy(ki.KintaiId, "24001");
  std::strcpy(ki.ItemName, "残業'");
  StBBNKINFO bk{};
  bk.ShoriYearCount = 202402, bk.ShainId = 7, bk.FurikomiNo = 1, bk.DestBankCode = 1;
  std::strcpy(bk.SourceName, "A'B"), std::strcpy(bk.DestName, "C'D"), std::strcpy(bk.DestNameKana, "ｶ'");
  StR010LISTDATA round{2024, 6, 2, "夏'季", Ole(20240610), 1};
  const DATE pay = Ole(20240610);
  // The lambdas in the table capture these locals by reference and run only in the loop below, so
  // the locals must stay alive, and a handle set by one row is still in h when the next one
  // starts.
  HGLOBAL h = nullptr;
  long n = 0, v = 0, k = 0;
  CY a{}, b{};
  StBHEDINFO bh{};
  StMLAYINFO ml{};
  StBKININFO kin{};
  StBSKJINFO skj{};
  const std::vector<CallCase> cases = {
      {"staff 3", [&](auto& a20, auto&) { a20.FindStaffIdx(&h, 202402, pay, 0, 0, &n); }, false,
       "{call kwen_sp_R020_FindStaffIdx3(202402, '2024/06/10')}"},
      {"staff 4 by dept", [&](auto& a20, auto&) { a20.FindStaffIdx(&h, 202402, pay, 1, 1, &n); }, false,
       "{call kwen_sp_R020_FindStaffIdx4ByBumonID(202402, '2024/06/10')}"},
      {"print 3 by dept", [&](auto& a20, auto&) { a20.FindPrintStaffIdx(&h, 202402, pay, 0, 1, &n); }, false,
       "{call kwen_sp_R020_FindPrintStaffIdx3ByBumonID(202402, '2024/06/10')}"},
      {"delete list zero date", [&](auto& a20, auto&) { a20.FindDeleteStaffIdx(&h, 202402, 0, &n); }, false,
       "{call kwen_sp_R020_FindDeleteStaffIdx(202402, '1899/12/30')}"},
      {"header", [&](auto& a20, auto&) { a20.ReadBhedInfo(&h, 202402, 7, &n); }, false,
       "{call kwen_sp_R020_ReadBhedInfo(202402, 7)}"},
      {"item id quoted", [&](auto& a20, auto&) { a20.GetBskjItem(&skj, 202402, 7, "X'1", &n); }, false,
       "{call kwen_sp_R020_GetBskjItem(202402, 7, 'X''1')}"},
      {"attendance item", [&](auto& a20, auto&) { a20.GetBkinItem(&kin, 202402, 7, "24001", &n); }, false,
       "{call kwen_sp_R020_GetBkinItem(202402, 7, '24001')}"},
      {"form code quoted", [&](auto& a20, auto&) { a20.ReadMeisaiLayout(&ml, "KF'210", &n); }, false,
       "{call kwen_sp_R020_ReadMeisaiLayout('KF''210')}"},
      {"shokibo", [&](auto& a20, auto&) { a20.GetItemShokibo(&v, "22'001"); }, false,
       "{call kwen_sp_R020_GetItemShokibo('22''001')}"},
      {"pay calendar", [&](auto& a20, auto&) { a20.ReadPayCalendar(&h, "2024-01-01 00:00:00", 3, &n); }, false,
       "{call kwen_sp_R020_ReadPayCalendar('2024-01-01 00:00:00', 3)}"},
      {"item insert", [&](auto& a20, auto&) { a20.InsertBskjInfo(&sk); }, false,
       "{call kwen_sp_R020_InsertBskjInfo(202402, 7, 'A''1', '1899-12-30 00:00:00', '1899-12-30 00:00:00', "
       "'O''Neil', 2, 1, 0, 0, 0, 0, 0, 12345 )}"},
      {"negative half yen", [&](auto& a20, auto&) { a20.InsertBskjInfo(&neg); }, false,
       "{call kwen_sp_R020_InsertBskjInfo(202402, 7, 'A''1', '2024-06-10 00:00:00', '1899-12-30 00:00:00', "
       "'O''Neil', 2, 1, 0, 0, 0, 0, 0, 0 )}"},
      {"attendance insert", [&](auto& a20, auto&) { a20.InsertBkinInfo(&ki); }, false,
       "{call kwen_sp_R020_InsertBkinInfo(202402, 7, '24001', '1899-12-30 00:00:00', '1899-12-30 00:00:00', 6, 2, "
       "'残業''', 45000 )}"},
      {"bank insert", [&](auto& a20, auto&) { a20.InsertBbnkInfo(&bk); }, false,
       "{call kwen_sp_R020_InsertBbnkInfo(202402, 7, 1, '1899-12-30 00:00:00', '1899-12-30 00:00:00', 0, 0, 0, 0, "
       "'', 'A''B', '', 1, 0, 0, 0, 'C''D', 'ｶ''' )}"},
      {"future delete", [&](auto& a20, auto&) { a20.DeleteBkinFuture(202402, 7); }, false,
       "{call kwen_sp_R020_DeleteBkinFuture(202402, 7)}"},
      {"counter done", [&](auto& a20, auto&) { a20.UpdateBcntSumi("2024-06-10 10:00:00", 202402); }, false,
       "{call kwen_sp_R020_UpdateBcntSumi('2024-06-10 10:00:00', 202402)}"},
      {"fraction", [&](auto& a20, auto&) { a20.ReadPhedKonkaiHasuu(&k, &a, &b, 202405, 7, &n); }, false,
       "{call kwen_sp_R020_ReadPhedKonkaiHasuu(202405, 7)}"},
      {"search headers", [&](auto& a20, auto&) { a20.SearchBhedData(202402, &n); }, false,
       "{call kwen_sp_R010_SearchBhedData(202402)}"},
      {"round name quoted", [&](auto&, auto& a10) { a10.UpdateBonusData(&round, "2024-06-01 09:00:00"); }, true,
       "{call kwen_sp_R010_UpdateBonusData2(2024, '夏''季', '2024-06-10 00:00:00', '2024-06-01 09:00:00')}"},
      {"counter kind 1", [&](auto&, auto& a10) { a10.UpdateBcnt(202401, "2024-06-01 09:00:00", 1); }, true,
       "{call kwen_sp_R010_UpdateBcnt2(202401, '2024-06-01 09:00:00')}"},
      {"counter", [&](auto&, auto& a10) { a10.UpdateBcnt(202402, "2024-06-01 09:00:00", 0); }, true,
       "{call kwen_sp_R010_UpdateBcnt(202402, '2024-06-01 09:00:00')}"},
      {"status", [&](auto&, auto& a10) { a10.UpdateShoriJokyo(2024, 3, "2024-06-01 09:00:00", 1); }, true,
       "{call kwen_sp_R010_UpdateShoriJokyo3( 2024, '2024-06-01 09:00:00', 1 )}"},
      {"processed round staff", [&](auto&, auto& a10) { a10.FindStaffIdx(&round, &n); }, true,
       "{call kwen_sp_R010_FindStaffIdx2( 202402 )}"},
      {"tax reduction", [&](auto&, auto& a10) { a10.ClearTaxReduction(202403); }, true,
       "update SHEDT set SHEDT_UpdateYMD = GetDate(), SHEDT_BonusDeductionPreTaxKin3 = 0, "
       "SHEDT_BonusTaxReductionKin3 = 0, SHEDT_BonusOrderRecord3 = 0 "},
      {"age 40", [&](auto&, auto& a10) { a10.ReadKaigo40(&h, "2024-06-10 00:00:00", "1959-06-11 00:00:00",
                                                         "1984-06-11 00:00:00", &n); }, true,
       "{call kwen_sp_R010_ReadKaigo40('2024-06-10 00:00:00', '1959-06-11 00:00:00', '1984-06-11 00:00:00')}"},
  };
  (void)bh;
  for (const CallCase& c : cases) {
    // New objects for each row, so GetSql cannot return a text left over from an earlier row.
    ClR020Access a20;
    ClR010Access a10;
    c.run(a20, a10);
    // The read calls hand over a global memory block that the caller must free. Setting h back to
    // null keeps the next row from freeing the same block twice.
    if (h) GlobalFree(h), h = nullptr;
    // Both texts pass through the same conversion, so the Japanese names show as UTF-8 when a
    // comparison fails.
    EXPECT_EQ(wpcom::Cp932ToUtf8(c.r010 ? a10.GetSql() : a20.GetSql()), wpcom::Cp932ToUtf8(c.text)) << c.what;
  }
}

// The employees stand on both sides of each date limit around the pay date 2024-06-10: hired that
// day counts and the day after does not, left that day counts and the day before does not.
TEST_F(BonusAccess, RoundSelectionByHireLeaveHeaderAndDepartment) {
  Employee(1, 20, "在籍", 20200401);
  Employee(2, 10, "支給日入社", 20240610);
  Employee(3, 10, "支給日後入社", 20240611);
  Employee(4, 30, "前日退職", 20190401, 20240609);
  Employee(5, 30, "支給日退職", 20190401, 20240610);
  Employee(6, 20, "退職済で処理済", 20190401, 20240531);
  // Headers exist only for employee 6, who has left, and employee 1, who is employed. The higher
  // number is stored first, so the expected order 1, 6 cannot come from the order of insertion.
  for (const auto& [shain, lock] : {std::pair{6, 1}, std::pair{1, 0}}) {
    StBHEDINFO h{};
    h.ShoriYearCount = 202402, h.ShainID = shain, h.Lock = lock;
    Put(h);
  }
  struct Case {
    long variant, byBumon;
    std::vector<int> ids;
  };
  // Variant 0 picks by employment on the pay date: 1, 2 and 5. Variant 1 picks whoever has a
  // header in the round, even employee 6 who has left. By department, variant 0 sorts 10, 20, 30
  // and so gives 2, 1, 5; in variant 1 both employees are in department 20 and the employee number
  // decides.
  const Case cases[] = {{0, 0, {1, 2, 5}}, {0, 1, {2, 1, 5}}, {1, 0, {1, 6}}, {1, 1, {1, 6}}};
  for (const Case& c : cases) {
    ClR020Access acr;
    // Starts as a value that is no handle, so the call has to overwrite it without using it; n
    // starts at -1 for the same reason.
    HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
    long n = -1;
    ASSERT_EQ(acr.FindStaffIdx(&h, 202402, Ole(20240610), c.variant, c.byBumon, &n), 0) << Dtl();
    std::vector<int> ids;
    auto* rows = static_cast<StR020STAFFIDX*>(GlobalLock(h));
    // The unary plus makes a copy of the field's value, so push_back binds no reference to a
    // member of the record.
    for (long i = 0; i < n; ++i) ids.push_back(+rows[i].ShainID);
    if (n) EXPECT_EQ(+rows[0].GroupID, 1);
    GlobalUnlock(h);
    GlobalFree(h);
    EXPECT_EQ(ids, c.ids) << "variant " << c.variant << " by department " << c.byBumon;
  }
  // Deletion list: headers of employees out of range, hire date and lock.
  ClR020Access acr;
  HGLOBAL h = nullptr;
  long n = 0;
  // Only employee 6 both has a header and is not employed on the pay date. Employee 1 has a header
  // but is employed; 3 and 4 are out of range but have no header.
  ASSERT_EQ(acr.FindDeleteStaffIdx(&h, 202402, Ole(20240610), &n), 0) << Dtl();
  ASSERT_EQ(n, 1);
  auto* d = static_cast<StR020DELSTAFFIDX*>(GlobalLock(h));
  EXPECT_EQ(+d[0].ShainID, 6);
  EXPECT_EQ(+d[0].NyushaYMD, Ole(20190401));
  EXPECT_EQ(+d[0].Lock, 1);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(BonusAccess, MissingRowsGiveTheirCodes) {
  ClR020Access acr;
  // No header: one zeroed record, count 0.
  HGLOBAL h = nullptr;
  long n = -1;
  // The count is 0, yet a block is handed over, so a caller must free h even when nothing was
  // found.
  ASSERT_EQ(acr.ReadBhedInfo(&h, 202402, 1, &n), 0) << Dtl();
  EXPECT_EQ(n, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), sizeof(StBHEDINFO));
  StBHEDINFO zero{};
  EXPECT_EQ(std::memcmp(GlobalLock(h), &zero, sizeof zero), 0);
  GlobalUnlock(h);
  GlobalFree(h);
  // Empty item groups are no error.
  h = nullptr;
  EXPECT_EQ(acr.ReadShikyuSystemInfo(&h, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(acr.ReadKintaiFreeInfo(&h, &n), 0);
  // Unlike the header read, the empty item lists leave the handle null, so there is nothing to
  // free.
  EXPECT_EQ(h, nullptr);
  StBCNTINFO cnt{};
  // The counter and the calendar are single records the caller needs, so a missing row is an error
  // here, each with its own code.
  EXPECT_EQ(acr.ReadBcntInfo(&cnt, &n), -10349);
  StBCLDINFO cal{};
  EXPECT_EQ(acr.ReadBonusCalendar(&cal, 2024, &n), -17104);
  // Set to something other than 0, so the check below proves that the call wrote the answer: an
  // employee without a header counts as not locked.
  long v = 7;
  EXPECT_EQ(acr.CheckBhedLock(202402, 1, &v), 0);
  EXPECT_EQ(v, 0);
  // A count procedure that answers without a row.
  wpdb::Procedure p;
  p.name = "kwen_sp_R020_GetBonusFutureCount";
  p.params = {"YearCount"};
  // COUNT(*) gives one row even over an empty table, so the answer without a row needs a select
  // that matches nothing.
  p.sql = "SELECT 1 FROM BHEDT WHERE 1 = 0";
  wpdb::RegisterProcedure(p);
  EXPECT_EQ(acr.GetBonusFutureCount(202402, &v), -10100);
  // Put back for the tests after this one (a connection keeps the
  // statement it ran first under a name, so it is not asked again here).
  p.sql = "SELECT COUNT(*) FROM BHEDT WHERE BHEDT_ShoriYearCount > @YearCount";
  wpdb::RegisterProcedure(p);
}

TEST_F(BonusAccess, ItemsTransfersAndSmallScaleRows) {
  // Only 22101 has 2 in both last arguments; 22001 differs in the fourth and 23101 in the third,
  // so losing either condition of the free pay item read would raise n above 1.
  Item("22001", "賞与", 2, 1);
  Item("22101", "特別手当", 2, 2);
  Item("23101", "財形", 3, 2);
  ClR020Access acr;
  HGLOBAL h = nullptr;
  long n = 0;
  ASSERT_EQ(acr.ReadShikyuFreeInfo(&h, &n), 0) << Dtl();
  ASSERT_EQ(n, 1);
  auto* it = static_cast<StITEMJOININFO*>(GlobalLock(h));
  EXPECT_STREQ(it->ItemID, "22101");
  EXPECT_EQ(wpcom::Cp932ToUtf8(it->ItemName), wpcom::Cp932ToUtf8("特別手当"));
  EXPECT_EQ(+it->DispGroup, 1);
  GlobalUnlock(h);
  GlobalFree(h);
  // Small-scale mark: one row is read from row 0; none gives 0.
  StITEMINFO small{};
  wmgen::Text(small.ItemID, "29001");
  small.ShahoShokiboYN = 1;
  Put(small);
  long v = -1;
  EXPECT_EQ(acr.GetItemShokibo(&v, "29001"), 0);
  EXPECT_EQ(v, 1);
  // An unknown item is no error, and v still holds 1 from the call before, so the 0 must have been
  // written.
  EXPECT_EQ(acr.GetItemShokibo(&v, "none"), 0);
  EXPECT_EQ(v, 0);
  // Transfers: a quote survives the round trip; a fourth row is refused.
  StBBNKINFO rows[3] = {};
  for (int i = 0; i < 4; ++i) {
    StBBNKINFO b{};
    b.ShoriYearCount = 202402, b.ShainId = 1, b.FurikomiNo = i + 1;
    std::strcpy(b.DestName, "O'Neil");
    ASSERT_EQ(acr.InsertBbnkInfo(&b), 0) << Dtl();
    // Reads once after the third insert, when the buffer is exactly full. The loop then adds a
    // fourth row, which the insert accepts: the limit lies in the read.
    if (i == 2) {
      ASSERT_EQ(acr.ReadBbnkInfo(rows, 202402, 1, &n), 0) << Dtl();
      EXPECT_EQ(n, 3);
      EXPECT_STREQ(rows[2].DestName, "O'Neil");
      // A zero date is sent as 1899-12-30 00:00:00 and must come back as 0.
      EXPECT_EQ(+rows[2].CreateYMD, 0);
    }
  }
  EXPECT_EQ(acr.ReadBbnkInfo(rows, 202402, 1, &n), -10100);
  EXPECT_EQ(n, 0);
}

TEST_F(BonusAccess, SmallScaleOfTwoRowsIsTheSecond) {
  ClR020Access acr;  // registers the module's procedures first
  wpdb::Procedure p;
  p.name = "kwen_sp_R020_GetItemShokibo";
  p.params = {"ItemID"};
  // UNION ALL gives two rows, 5 and 9; the later one overwrites the earlier, so v ends as 9. The
  // text does not use ItemID, but the parameter stays declared because the call still passes one.
  p.sql = "SELECT 5 UNION ALL SELECT 9";
  wpdb::RegisterProcedure(p);
  long v = -1;
  // EXPECT, not ASSERT: a failure must not leave the test before the procedure's normal text is
  // registered again below.
  EXPECT_EQ(acr.GetItemShokibo(&v, "29001"), 0);
  EXPECT_EQ(v, 9);
  p.sql = "SELECT ITEMT_ShahoShokiboYN FROM ITEMT WHERE ITEMT_ItemID = @ItemID";
  wpdb::RegisterProcedure(p);
}

}  // namespace
