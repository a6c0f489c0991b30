// The business manager's attendance reads and writes on the real engine:
// the time-card months of NOWDT, a standard's time rows, the reasons and
// the row-count form of the saved dialog input; a bonus header and the
// latest bonus round.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ClDataAcr.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "wm_testdbs.h"

namespace {

// Runs the business manager's calls against rows that the tests insert themselves, through the
// accessor or by plain SQL. Outputs usually start at -1 or at a stale value, so a call that
// returns success without writing them is caught.
class GyomuWork : public wmtest::TwoDbTest {
 protected:
  // Takes over the handle: the records are copied while the block is locked, then the block is
  // freed, so the caller's handle is dead afterwards. A null handle, which is how an empty result
  // arrives, gives an empty vector.
  template <class T>
  static std::vector<T> Take(HGLOBAL h, long n) {
    std::vector<T> v;
    if (!h) return v;
    auto* p = static_cast<T*>(GlobalLock(h));
    v.assign(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return v;
  }
};

TEST_F(GyomuWork, TimeCardMonthsReadAsThePayMonthUntilSetAndAreWritten) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long cur = 0, now = 0;
  EXPECT_LT(g->GetTCYM(&cur, &now), 0);  // no NOWDT row: an error, never a made-up month
  StNOWDINFO row{};
  // The two months differ so that the source shows: both results below are 202404, the PRNewYM
  // value, not 202403.
  row.PRNowYM = 202403, row.PRNewYM = 202404;
  ASSERT_EQ(acr_->InsertNowdInfo(&row, 1), 0);
  ASSERT_EQ(g->GetTCYM(&cur, &now), 0);
  EXPECT_EQ(cur, 202404);
  EXPECT_EQ(now, 202404);
  // Inside the caller's transaction: a rollback leaves the months.
  ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
  ASSERT_EQ(g->UpdateTCYM(202404, 202405, 0), 0);
  ASSERT_EQ(ClDataAcr::RollbackTrans(16), 0);
  ASSERT_EQ(g->GetTCYM(&cur, &now), 0);
  EXPECT_EQ(now, 202404);
  // Two different months across a year end show which argument lands where: cur takes the first,
  // now the second. Equal values would hide a swap.
  ASSERT_EQ(g->UpdateTCYM(202412, 202501, 1), 0);
  ASSERT_EQ(g->GetTCYM(&cur, &now), 0);
  EXPECT_EQ(cur, 202412);
  EXPECT_EQ(now, 202501);
}

TEST_F(GyomuWork, StandardRowsComeInCodeOrderAndReasonsInIdOrder) {
  // Neither insertion order (3, 1, 10, 2) nor text order (1, 10, 2, 3) matches the expected
  // numeric order 1, 2, 3, 10.
  for (int code : {3, 1, 10, 2}) {
    StSTDTINFO t{};
    t.GroupID = 2, t.StdID = 4, t.StdTimeCode = code, t.StartTime = code * 100, t.EndTime = -1;
    ASSERT_EQ(acr_->InsertStdtInfo(&t, 1), 0);
  }
  // Same group but another standard: if StdID were ignored, code 1 would appear twice in the
  // result.
  StSTDTINFO other{};
  other.GroupID = 2, other.StdID = 5, other.StdTimeCode = 1;
  ASSERT_EQ(acr_->InsertStdtInfo(&other, 1), 0);
  HGLOBAL h = nullptr;
  long n = -1;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetStdtInfo(2, 4, &h, &n), 0);
  std::vector<int> codes;
  for (const StSTDTINFO& t : Take<StSTDTINFO>(h, n)) codes.push_back(t.StdTimeCode);
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 10}));
  // h still holds the handle Take freed, so the null check below proves that an empty result
  // overwrites it.
  ASSERT_EQ(ClGyomuMgr::Instance()->GetStdtInfo(9, 1, &h, &n), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetStdtInfo(2, 4, nullptr, &n), -10007);

  // Sorting by TallyKind (0, 5, 2) would give 30, 12, 5, so only sorting by id yields 5, 12, 30.
  for (int id : {30, 5, 12}) {
    StRESNINFO r{};
    r.ReasonID = id, r.TallyKind = id % 10;
    ASSERT_EQ(acr_->InsertResnInfo(&r, 1), 0);
  }
  ASSERT_EQ(ClGyomuMgr::Instance()->GetResnInfo(&h, &n), 0);
  std::vector<int> ids;
  for (const StRESNINFO& r : Take<StRESNINFO>(h, n)) ids.push_back(r.ReasonID);
  EXPECT_EQ(ids, (std::vector<int>{5, 12, 30}));
}

TEST_F(GyomuWork, SavedInputRowCountForm) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO rec{};
  long rows = -1;
  // A missing row is a success with a count of 0, so callers must look at the count and not only
  // at the return code.
  ASSERT_EQ(g->GetDlgitInfo(14060, 1, &rec, &rows), 0);
  EXPECT_EQ(rows, 0);
  // No row exists yet, so this update has to create it.
  ASSERT_EQ(g->UpdateDlgit(14060, 1, 0, "C:\\in\\a.csv", 1), 0);
  ASSERT_EQ(g->GetDlgitInfo(14060, 1, &rec, &rows), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_STREQ(rec.SaveData, "C:\\in\\a.csv");
  EXPECT_EQ(g->GetDlgitInfo(14060, 1, &rec, nullptr), -10007);
}

}  // namespace

namespace {

TEST_F(GyomuWork, OperationLogRowsComeInTheOrderRecordedAndNoneWithoutTheTable) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  // A non-null dummy that is never dereferenced; the call must replace it with null.
  StLGDTINFO* rows = reinterpret_cast<StLGDTINFO*>(1);
  long count = -1;
  // A company database may lack the table: no row, no error.
  ASSERT_EQ(g->GetLgdtInfo(&rows, &count), 0);
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(count, 0);
  ClDataAcr acr;
  // That this CREATE succeeds also shows the empty result above came from a missing table, not an
  // empty one.
  ASSERT_EQ(acr.CallSQLWrite(1,
                             "CREATE TABLE LGDT (LGDT_DATT_No INTEGER, LGDT_RecordDay INTEGER, LGDT_RecordTime INTEGER, "
                             "LGDT_FunctionName VARCHAR(40))",
                             1),
            0);
  // Day and then time decide the order: number 2 (80000) precedes number 1 (170000) on the same
  // day, and number 3 comes last although its time, 90000, lies between them.
  ASSERT_EQ(acr.CallSQLWrite(1,
                             "INSERT INTO LGDT VALUES (3, 20240502, 90000, '賞与データ入力'), "
                             "(1, 20240501, 170000, '給与データ入力(台帳形式)'), (2, 20240501, 80000, '社員情報設定')",
                             1),
            0);
  ASSERT_EQ(g->GetLgdtInfo(&rows, &count), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(+rows[0].RecordDay, 20240501);
  EXPECT_STREQ(rows[0].FunctionName, "社員情報設定");
  EXPECT_STREQ(rows[1].FunctionName, "給与データ入力(台帳形式)");
  EXPECT_EQ(+rows[2].RecordDay, 20240502);
  // The caller owns the returned array and gives it back through the manager.
  ClGyomuMgr::FreeLgdtInfo(rows);
  // Without an open company the call says so.
  g->SetCompany(-1, nullptr);
  EXPECT_EQ(g->GetLgdtInfo(&rows, &count), -10102);
  // The manager is a shared instance, so the company closed above is opened again.
  g->SetCompany(1, "test");
}

// A round's bonus header by (round, employee), cleared when missing; the
// latest round from the bonus counter, 0 before the company has one.
TEST_F(GyomuWork, BonusHeaderAndLatestRound) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long yc = -1;
  ASSERT_EQ(g->GetLatestBonusYC(&yc), 0);
  EXPECT_EQ(yc, 0);
  StBCNTINFO c{};
  c.CurrentBonusCount = 202502;
  ASSERT_EQ(acr_->InsertBcntInfo(&c, 1), 0);
  ASSERT_EQ(g->GetLatestBonusYC(&yc), 0);
  EXPECT_EQ(yc, 202502);
  EXPECT_EQ(g->GetLatestBonusYC(nullptr), -10007);
  StBHEDINFO h{};
  // Money counts ten-thousandths of a yen: 400,000 yen is 4,000,000,000, too large for 32 bits,
  // hence the LL.
  h.ShoriYearCount = 202501, h.ShainID = 7, h.BonusKin = 400000 * 10000LL;
  ASSERT_EQ(acr_->InsertBhedInfo(&h, 1), 0);
  StBHEDINFO got{};
  long count = -1;
  ASSERT_EQ(g->GetBhedInfo(&got, 202501, 7, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(+got.BonusKin, 400000 * 10000LL);
  // got still holds the 202501 header, so the zero round below proves a miss clears the record.
  ASSERT_EQ(g->GetBhedInfo(&got, 202502, 7, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(+got.ShoriYearCount, 0);
  EXPECT_EQ(g->GetBhedInfo(&got, 202501, 7, nullptr), -10007);
}

// An employee's item row by (period, employee, code): another month,
// another employee or another code is not it; a quote in the code is data.
TEST_F(GyomuWork, ItemRowsOfAPayMonthAndABonusRoundByCode) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPSKJINFO p{};
  p.PayYM = 202404, p.ShainId = 7, p.ItemType = 2, p.ItemKind = 2, p.Amount = 12000 * 10000LL;
  std::snprintf(p.ItemId, sizeof p.ItemId, "%s", "12201");
  ASSERT_EQ(acr_->InsertPskjInfo(&p, 1), 0);
  StBSKJINFO b{};
  b.ShoriYearCount = 202401, b.ShainId = 7, b.ItemType = 3, b.ItemKind = 2, b.Amount = 3000 * 10000LL;
  std::snprintf(b.ItemId, sizeof b.ItemId, "%s", "23201");
  ASSERT_EQ(acr_->InsertBskjInfo(&b, 1), 0);
  StPSKJINFO gp{};
  long count = -1;
  ASSERT_EQ(g->GetPskjInfo(&gp, 202404, 7, "12201", &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(+gp.Amount, 12000 * 10000LL);
  EXPECT_EQ(+gp.ItemKind, 2);
  // The first three each change one key part. The last, if pasted unescaped into the statement,
  // would end the literal and make the condition true for the stored row, giving a count other
  // than 0.
  struct Miss { long month, employee; const char* code; } misses[] = {
      {202405, 7, "12201"}, {202404, 8, "12201"}, {202404, 7, "12202"}, {202404, 7, "12201' OR '1'='1"}};
  for (const Miss& m : misses) {
    ASSERT_EQ(g->GetPskjInfo(&gp, m.month, m.employee, m.code, &count), 0) << m.code;
    EXPECT_EQ(count, 0) << m.month << " " << m.employee << " " << m.code;
    // On the first pass gp still holds 120,000,000 from the hit above, so 0 means it was cleared.
    EXPECT_EQ(+gp.Amount, 0);
  }
  StBSKJINFO gb{};
  ASSERT_EQ(g->GetBskjInfo(&gb, 202401, 7, "23201", &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(+gb.Amount, 3000 * 10000LL);
  ASSERT_EQ(g->GetBskjInfo(&gb, 202402, 7, "23201", &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(+gb.ShoriYearCount, 0);
  // A null code and a null count pointer are refused with the same error, even though the row
  // exists.
  EXPECT_EQ(g->GetPskjInfo(&gp, 202404, 7, nullptr, &count), -10007);
  EXPECT_EQ(g->GetBskjInfo(&gb, 202401, 7, "23201", nullptr), -10007);
}

}  // namespace
