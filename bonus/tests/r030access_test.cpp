// The list form's access class: the call texts it sends, the batch readers
// attaching rows by employee id, and what its own procedures answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ClR030Access.h"
#include "LedgerDb.h"
#include "TblDef.h"
#include "StR030SHAINREC.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "r030_fixture.h"
#include "win/globalmem.h"
#include "../procs/BonusProcs.h"
#include "../r030/procs/R030Procs.h"

using bonustest::Dtl;
using bonustest::Ole;

namespace {

class R030Access : public r030test::R030Db {
 protected:
  void TearDown() override {
    R030RegisterBatchReaders();  // a test may have replaced one
    R030Db::TearDown();
  }
  static std::vector<StR030SHAINREC> Run(std::initializer_list<long> ids) {
    std::vector<StR030SHAINREC> recs;
    for (long id : ids) {
      StR030SHAINREC r{};
      r.ShainID = id;
      r.BumonID = 10;
      recs.push_back(r);
    }
    return recs;
  }
  static void Free(std::vector<StR030SHAINREC>& recs) {
    for (auto& r : recs)
      for (HGLOBAL h : {r.Shed, r.Ssku, r.Skoj, r.Stan, r.Bhed, r.BShikyu, r.BKoujyo, r.Bkin, r.Bbnk})
        if (h) GlobalFree(h);
  }
  template <class T>
  static std::vector<T> Rows(HGLOBAL h, long n) {
    std::vector<T> v(static_cast<size_t>(n));
    if (h && n) std::memcpy(v.data(), GlobalLock(h), v.size() * sizeof(T)), GlobalUnlock(h);
    return v;
  }
  std::vector<long> Ids(HGLOBAL h, long n, bool del = false) {
    std::vector<long> ids;
    if (del)
      for (auto& r : Rows<StR030DELSTAFFIDX>(h, n)) ids.push_back(r.ShainID);
    else
      for (auto& r : Rows<StR030STAFFIDX>(h, n)) ids.push_back(r.ShainID);
    if (h) GlobalFree(h);
    return ids;
  }
};

TEST_F(R030Access, WriterAndReaderTextsDoubleQuotesAndSendWholeYenAndDates) {
  StBSKJINFO sk{};
  sk.ShoriYearCount = 202402, sk.ShainId = 7, sk.ItemType = 2, sk.ItemKind = 1;
  std::strcpy(sk.ItemId, "22101");
  std::strcpy(sk.ItemName, "O'Neil");
  sk.Amount = 123450000;  // 12,345 yen
  StBKININFO ki{};
  ki.ShoriYearCount = 202402, ki.ShainId = 7, ki.ItemKind = 6, ki.DayKind = 2, ki.TimeCount = 45000;
  std::strcpy(ki.KintaiId, "24002");
  ki.CreateYMD = Ole(20240610);
  std::strcpy(ki.ItemName, "残'");
  StBBNKINFO bk{};
  bk.ShoriYearCount = 202402, bk.ShainId = 7, bk.FurikomiNo = 2, bk.DestBankCode = 9;
  std::strcpy(bk.SourceName, "A'B"), std::strcpy(bk.DestNameKana, "ｶ'");
  HGLOBAL h = nullptr;
  long n = 0, v = 0;
  StBSKJINFO one{};
  StMLAYINFO lay{};
  struct Case {
    const char* what;
    std::function<long(ClR030Access&)> run;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"payment row", [&](ClR030Access& a) { return a.InsertBskjInfo(&sk); },
       "{call kwen_sp_R030_InsertBskjInfo(202402, 7, '22101', '1899-12-30 00:00:00', '1899-12-30 00:00:00', "
       "'O''Neil', 2, 1, 0, 0, 0, 0, 0, 12345 )}"},
      {"attendance row", [&](ClR030Access& a) { return a.InsertBkinInfo(&ki); },
       "{call kwen_sp_R030_InsertBkinInfo(202402, 7, '24002', '2024-06-10 00:00:00', '1899-12-30 00:00:00', 6, 2, "
       "'残''', 45000 )}"},
      {"transfer row", [&](ClR030Access& a) { return a.InsertBbnkInfo(&bk); },
       "{call kwen_sp_R030_InsertBbnkInfo(202402, 7, 2, '1899-12-30 00:00:00', '1899-12-30 00:00:00', 0, 0, 0, 0, "
       "'', 'A''B', '', 9, 0, 0, 0, '', 'ｶ''' )}"},
      {"item of a quote", [&](ClR030Access& a) { return a.GetBskjItem(&one, 202402, 7, "2'1", &n); },
       "{call kwen_sp_R030_GetBskjItem(202402, 7, '2''1')}"},
      {"layout", [&](ClR030Access& a) { return a.ReadMeisaiLayout(&lay, "KF'210", &n); },
       "{call kwen_sp_R030_ReadMeisaiLayout('KF''210')}"},
      {"small company flag", [&](ClR030Access& a) { return a.GetItemShokibo(&v, "22101"); },
       "{call kwen_sp_R020_GetItemShokibo('22101')}"},
      {"staff, open round, department order",
       [&](ClR030Access& a) { return a.FindStaffIdxByDate(&h, 202402, Ole(20240610), 0, 1, &n); },
       "{call kwen_sp_R030_FindStaffIdx3ByBumonID(202402, '2024/06/10')}"},
      {"staff, processed", [&](ClR030Access& a) { return a.FindStaffIdxByDate(&h, 202402, Ole(20240610), 2, 0, &n); },
       "{call kwen_sp_R030_FindStaffIdx4(202402, '2024/06/10')}"},
      {"print list 4", [&](ClR030Access& a) { return a.FindPrintStaffIdxByDate(&h, 202402, Ole(20240610), 1, 0, &n); },
       "{call kwen_sp_R030_FindPrintStaffIdx4(202402, '2024/06/10')}"},
      {"lock-free attendance", [&](ClR030Access& a) { return a.GetLockFreeItem(&h, 202402, 1, &n); },
       "{call kwen_sp_R030_GetLockFreeItem1(202402)}"},
      {"lock-free deduction", [&](ClR030Access& a) { return a.GetLockFreeItem(&h, 202402, 3, &n); },
       "{call kwen_sp_R030_GetLockFreeItem2(202402, 3)}"},
      {"header types", [&](ClR030Access& a) {
         StR030KENPOPAIR* p = nullptr;
         long r = a.ReadBhedKenpoTypes(&p, 202402, &n);
         delete[] p;
         return r;
       },
       "exec kwen_sp_R030_GetBhedKenpoType 202402"},
      {"done mark", [&](ClR030Access& a) { return a.UpdateBcntSumi("2024-06-10 09:00:00", 202402); },
       "{call kwen_sp_R030_UpdateBcntSumi('2024-06-10 09:00:00', 202402)}"},
      {"delete later", [&](ClR030Access& a) { return a.DeleteBkinFuture(202402, 7); },
       "{call kwen_sp_R030_DeleteBkinFuture(202402, 7)}"},
  };
  for (const Case& c : cases) {
    ClR030Access a;
    EXPECT_GE(c.run(a), 0) << c.what << ": " << Dtl();
    EXPECT_STREQ(a.GetSql(), c.text) << c.what;
    if (h) GlobalFree(h), h = nullptr;
  }
  EXPECT_EQ(Count("BSKJT", "BSKJT_ItemName = 'O''Neil' AND BSKJT_Amount = 12345"), 1);
}

TEST_F(R030Access, BatchKeysAreTheSmallestAndLargestOfTheRunInEitherOrder) {
  Staff(5, 30), Staff(2, 20);
  Header(202402, 5), Header(202402, 2);
  auto recs = Run({5, 2});
  recs[0].BumonID = 30, recs[1].BumonID = 20;
  ClR030Access a;
  ASSERT_EQ(a.ReadBhedInfo(202402, recs.data(), 2, 0), 0) << Dtl();
  EXPECT_STREQ(a.GetSql(), "{call kwen_sp_R030_ReadBhedInfo(202402, 2, 5)}");
  ASSERT_EQ(a.ReadSskuInfo(recs.data(), 2, 1), 0) << Dtl();
  EXPECT_STREQ(a.GetSql(), "{call kwen_sp_R030_ReadSskuInfoByBumonID(20, 30, 2, 5)}");
  Free(recs);
}

// A run reads its own rows: an employee past the run's last key, or in a
// department outside it, is not in the result.
TEST_F(R030Access, BatchReadsNothingOutsideTheRunsKeys) {
  R030RegisterProcedures();
  for (long id : {1, 2, 3, 4}) Staff(id, id == 3 ? 40 : 20);
  for (long id : {1, 2, 3, 4}) Header(202402, id, 1), Bskj(202402, id, "22101", 2, 1, 100 * id);
  struct Case {
    const char* call;
    std::set<long> ids;
  };
  const Case cases[] = {
      {"{call kwen_sp_R030_ReadBShikyuInfo(202402, 2, 3)}", {2, 3}},
      {"{call kwen_sp_R030_ReadBShikyuInfo(202402, 4, 4)}", {4}},
      {"{call kwen_sp_R030_ReadBShikyuInfoByBumonID(202402, 20, 20, 1, 3)}", {1, 2}},
      {"{call kwen_sp_R030_ReadBShikyuInfoByBumonID(202402, 20, 40, 2, 4)}", {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    HGLOBAL h = nullptr;
    long n = 0;
    const dacr::TableDef& t = dacr::TableOf<StBSKJINFO>();
    ASSERT_EQ(ledgerdb::ReadBlock(c.call, t.bind, t.columnCount, sizeof(StBSKJINFO), &h, &n, false), 0) << Dtl();
    std::set<long> got;
    for (auto& r : Rows<StBSKJINFO>(h, n)) got.insert(r.ShainId);
    if (h) GlobalFree(h);
    EXPECT_EQ(got, c.ids);
  }
}

// The run's masters come in one read; each lands on its own record, and
// an employee without one gets a zeroed row.
TEST_F(R030Access, RunMastersLandOnTheirRecordsAndAMissingOneIsZeroed) {
  Staff(3, 30), Staff(1, 10), Staff(9, 90);
  auto recs = Run({3, 7, 1});
  ClR030Access a;
  ASSERT_EQ(a.GetShedInfo(recs.data(), 3), 0) << Dtl();
  const long want[][2] = {{3, 30}, {0, 0}, {1, 10}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(recs[i].Shed, nullptr);
    const StSHEDINFO s = Rows<StSHEDINFO>(recs[i].Shed, 1)[0];
    EXPECT_EQ(+s.ShainID, want[i][0]);
    EXPECT_EQ(+s.BumonID, want[i][1]);
  }
  Free(recs);
}

TEST_F(R030Access, BatchAttachGroupsRowsByEmployeeWhereverTheResultPutsThem) {
  for (long id : {1, 2, 3}) Staff(id, 10);
  Header(202402, 1, 1);
  Header(202402, 2, 0);
  Header(202402, 3, 0);
  StNDATINFO settled{};
  settled.ShainID = 3, settled.NenchoYY = 2024, settled.KakuteizumiFlag = 1;
  Put(settled);
  Bskj(202402, 1, "22101", 2, 1, 100);
  Bskj(202402, 2, "22101", 2, 1, 200);
  Bskj(202402, 1, "22102", 2, 2, 300);
  Bskj(202402, 3, "22101", 2, 1, 400);
  for (long no : {1, 2, 3, 4}) Bbnk(202402, 1, no);
  Bbnk(202402, 2, 3);
  // The payment rows interleaved: employee 1's two rows are not adjacent.
  wpdb::RegisterSqlProcedure("kwen_sp_R030_ReadBShikyuInfo", {"YearCount", "Key", "Last"},
                             "SELECT " + BonusColumns("BSKJ") +
                                 " FROM BSKJT WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ShainId >= @Key "
                                 "AND BSKJT_ItemType = 2 ORDER BY BSKJT_ItemId, BSKJT_ShainId");
  auto recs = Run({1, 2, 3});
  recs[2].Nencho = 1;  // year-end adjustment confirmed
  ClR030Access a;
  ASSERT_EQ(a.ReadBhedInfo(202402, recs.data(), 3, 0), 0) << Dtl();
  ASSERT_EQ(a.ReadBShikyuInfo(202402, recs.data(), 3, 0), 0) << Dtl();
  ASSERT_EQ(a.ReadBbnkInfo(202402, recs.data(), 3, 0), 0) << Dtl();
  struct Want {
    long stored, lock, payRows, firstYen, lastYen;
  };
  const Want want[] = {{1, 1, 2, 100, 300},  // locked: its rows attached
                       {1, 0, 0, 0, 0},      // unlocked: none attached
                       {1, 1, 1, 400, 400}}; // the year-end mark forces the lock
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+recs[i].Stored, +want[i].stored);
    EXPECT_EQ(+recs[i].Lock, +want[i].lock);
    ASSERT_EQ(+recs[i].BShikyuCount, +want[i].payRows);
    auto rows = Rows<StBSKJINFO>(recs[i].BShikyu, recs[i].BShikyuCount);
    for (auto& r : rows) EXPECT_EQ(+r.ShainId, +recs[i].ShainID);
    if (!rows.empty()) EXPECT_EQ(+rows.front().Amount + rows.back().Amount, (want[i].firstYen + want[i].lastYen) * 10000);
  }
  // Three slots by transfer number; the fourth row has none.
  auto bank1 = Rows<StBBNKINFO>(recs[0].Bbnk, 3);
  EXPECT_EQ(+recs[0].BbnkCount, 3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(+bank1[s].FurikomiNo, s + 1);
  auto bank2 = Rows<StBBNKINFO>(recs[1].Bbnk, 3);
  EXPECT_EQ(+bank2[0].ShoriYearCount, 0);
  EXPECT_EQ(+bank2[2].FurikomiNo, 3);
  EXPECT_EQ(+recs[2].Bbnk, nullptr);
  Free(recs);
}

TEST_F(R030Access, AnEmployeeTheBatchMissesIsReadOnItsOwnNotTakenAsNew) {
  Staff(1, 10), Staff(2, 10);
  Header(202402, 1, 0, [&](StBHEDINFO& m) { m.TenyuryokuMode = 3; });
  Header(202402, 2, 0);
  // A header batch that leaves out the key's own employee.
  wpdb::RegisterSqlProcedure("kwen_sp_R030_ReadBhedInfo", {"YearCount", "Key", "Last"},
                             "SELECT " + BonusColumns("BHED") +
                                 " FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID > @Key");
  auto recs = Run({1, 2, 3});
  ClR030Access a;
  ASSERT_EQ(a.ReadBhedInfo(202402, recs.data(), 3, 0), 0) << Dtl();
  EXPECT_EQ(recs[0].Stored, 1);
  EXPECT_EQ(+recs[0].Mode, 3);
  EXPECT_EQ(recs[1].Stored, 1);
  EXPECT_EQ(recs[2].Stored, 0);  // no header at all
  EXPECT_EQ(recs[2].Bhed, nullptr);
  Free(recs);
}

TEST_F(R030Access, DeletionListNeverHoldsAnEmployeeOfTheStaffList) {
  Staff(1, 10);                              // in the round, header
  Staff(2, 10, 20240701);                    // joins after the pay date, header
  Staff(3, 10, 0);                           // no join date, no header
  Header(202402, 1), Header(202402, 2, 1), Header(202402, 9);  // 9 has no master
  for (int state : {0, 1}) {
    SCOPED_TRACE(state);
    db()->Execute(("UPDATE BCLDT SET BCLDT_BonusSetting2 = " + std::to_string(state)).c_str());
    ClR030Access a;
    HGLOBAL h = nullptr;
    long n = 0;
    ASSERT_EQ(a.FindStaffIdxByDate(&h, 202402, Ole(20240610), state, 0, &n), 0) << Dtl();
    auto staff = Ids(h, n);
    ASSERT_EQ(a.FindDeleteStaffIdx(&h, 202402, Ole(20240610), &n), 0) << Dtl();
    auto del = Ids(h, n, true);
    for (long id : del) EXPECT_EQ(std::count(staff.begin(), staff.end(), id), 0) << id;
    EXPECT_EQ(staff, state == 0 ? std::vector<long>({1, 3}) : std::vector<long>({1, 2}));
    EXPECT_EQ(del, state == 0 ? std::vector<long>({2, 9}) : std::vector<long>({9}));
  }
}

TEST_F(R030Access, SingleReadersAnswerRowZeroAndZeroedPrintHeader) {
  Staff(1, 10);
  StITEMINFO small{};
  wmgen::Text(small.ItemID, "29001");
  small.ItemType = 2, small.ShahoShokiboYN = 1;
  Put(small);
  ClR030Access a;
  long v = -1;
  ASSERT_EQ(a.GetItemShokibo(&v, "29001"), 0) << Dtl();
  EXPECT_EQ(v, 1);
  ASSERT_EQ(a.GetItemShokibo(&v, "nothing"), 0);
  EXPECT_EQ(v, 0);
  HGLOBAL h = nullptr;
  long n = -1;
  ASSERT_EQ(a.ReadBhedPrint(&h, 202402, 1, &n), 0) << Dtl();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Rows<StBHEDINFO>(h, 1)[0].ShainID, 0);
  GlobalFree(h);
  h = nullptr;
  ASSERT_EQ(a.ReadBShikyuPrint(&h, 202402, 1, &n), 0);
  EXPECT_EQ(h, nullptr);
  // Item readers without rows: 0, count 0, the block left alone.
  HGLOBAL keep = reinterpret_cast<HGLOBAL>(0x1);
  ASSERT_EQ(a.ReadKintaiSystemInfo(&keep, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(keep, reinterpret_cast<HGLOBAL>(0x1));
}

}  // namespace
