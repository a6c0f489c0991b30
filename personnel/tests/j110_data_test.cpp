// History-item definitions on a company database: saves with quotes and
// dates, the renumbering, proposed codes, a code's uses and their clearing,
// the post deletion with its history rows and its rollback, the broadcast
// masks and the field layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "j110/ClJ110Access.h"
#include "j110/ClJ110Proc.h"
#include "j110/procs/J110Procs.h"
#include "win/afxwnd.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "psnl_fixture.h"

namespace {

// Fixture for ClJ110Proc without its screen. A frame that records broadcasts is installed as the
// main window, so a test can compare sink_->notices.back() with the mask it expects after a save
// or a deletion.
class J110Data : public psnltest::CompanyTest {
 protected:
  void SetUp() override {
    psnltest::CompanyTest::SetUp();
    // A fatal failure or a skip in the base set-up still returns here like a normal call, so it
    // has to be asked for before the database or the window is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Static because a process has one CWinApp, which AfxGetApp() then returns in the later tests
    // too.
    static CWinApp* app = new CWinApp("J110Data");
    (void)app;
    sink_ = new psnltest::NoticeFrame;
    ASSERT_TRUE(sink_->Create(nullptr, "main"));
    AfxGetApp()->m_pMainWnd = sink_;
    AfxGetThread()->m_pMainWnd = sink_;
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    // Both pointers are cleared before the frame is destroyed, so that no code can reach a dead
    // window through them.
    AfxGetApp()->m_pMainWnd = nullptr;
    AfxGetThread()->m_pMainWnd = nullptr;
    sink_->DestroyWindow();
    wmtest::TwoDbTest::TearDown();
  }
  // Reads the first column of the first row, up to 80 bytes plus the terminator. No row and an
  // empty text both come back as "", so a test that expects "" needs another query to prove that
  // the row exists.
  std::string Text(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 81}};
    ClDataAcr acr;
    long rows = 0;
    char t[81] = "";
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql;
    if (rows > 0) acr.GetCacheData(81, t, 0);
    return t;
  }
  // The post goes into SHEDT_Status, where 0 stands for no post.
  void Employee(int id, int post, int kinmu = 0) {
    Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_BumonID, SHEDT_Status, SHEDT_KinmuType) values (" +
         std::to_string(id) + ", 10, " + std::to_string(post) + ", " + std::to_string(kinmu) + ")");
  }
  // An assignment entry of an employee: its 発令日 (1 April 2020), post
  // (code and name) and remark rows.
  void Assignment(int shain, int order, int post) {
    // With order 1 and post 3, sub-number 30 becomes DiscreteNo 1045030 with code 3 and the name,
    // 15 becomes 1045015 with the date, and 40 becomes 1045040 with an empty remark. The name is
    // 課長 whatever post is passed, which suits post 3.
    for (int sub : {15, 30, 40})
      Exec("insert into SSIMT (SSIMT_ShainID, SSIMT_HistoryID, SSIMT_SubID, SSIMT_DiscreteNo, SSIMT_DispOrder, "
           "SSIMT_CodeValue1, SSIMT_TextValue1, SSIMT_DateValue1) values (" +
           std::to_string(shain) + ", 1045, " + std::to_string(sub) + ", " + std::to_string(1045000 + sub) + ", " +
           std::to_string(order) + ", " + std::to_string(sub == 30 ? post : 0) + ", '" +
           (sub == 30 ? "課長" : "") + "', " + (sub == 15 ? "'2020-04-01 00:00:00'" : "NULL") + ")");
  }
  ClJ110Proc proc_;
  psnltest::NoticeFrame* sink_ = nullptr;
};

TEST_F(J110Data, SavesKeepQuotesAndDatesAndRenumberingOrdersByOrderThenCode) {
  StIMDTINFO d{};
  // Order 3 is already held by code 3, so the save has a tie to resolve.
  d.ItemID = 1014, d.SubID = 7, d.DispOrder = 3;
  std::snprintf(d.DetailName, sizeof d.DetailName, "O'Neil's 部長");
  // The product is 123456780000, beyond 32 bits, hence the LL.
  d.DetailAmount = 12345678LL * 10000;
  wp::PartsToDate(2024, 4, 1, 0, 0, 0, &d.DetailDate1);
  ASSERT_EQ(proc_.SaveImdt(1, &d), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  // The second number of a notice tells what changed: 0x400000 for an item's detail, 0x800000 for
  // a section's names, 0x1000000 for a history detail.
  EXPECT_EQ(sink_->notices.back(), (std::vector<int32_t>{0, 0x400000, 0, 0}));
  long n = 0;
  ASSERT_EQ(proc_.ReadImdtInfo(&n, 1014), 0);
  ASSERT_EQ(n, 6);
  // Rows arrive in display order, so they are filed by code to find code 7 wherever it landed.
  std::map<int, StIMDTINFO> by;
  for (long i = 0; i < n; ++i) {
    StIMDTINFO r{};
    ASSERT_EQ(proc_.GetImdtData(&r, i), 0);
    by[r.SubID] = r;
    // Unary plus hands over a copy of the field, since EXPECT_EQ takes its arguments by reference.
    EXPECT_EQ(+r.DispOrder, i + 1) << "renumbered 1.. in order";
  }
  EXPECT_STREQ(by[7].DetailName, "O'Neil's 部長");
  EXPECT_EQ(+by[7].DetailAmount, 12345678LL * 10000);
  EXPECT_EQ(+by[7].DetailDate1, +d.DetailDate1);
  EXPECT_EQ(+by[7].DetailDate2, 0.0) << "an unset date stays unset";
  // Seed codes 1..5 had orders 1..5; code 7 shares order 3 with code 3 and
  // follows it.
  EXPECT_EQ(Ints("select IMDTT_SubID from IMDTT where IMDTT_ItemID = 1014 order by IMDTT_DispOrder"),
            (std::vector<int32_t>{1, 2, 3, 7, 4, 5}));
  // MoveImdt is given no item, so it relies on item 1014 having been read above. Only the first
  // two codes trade places; 3, 7, 4 and 5 keep theirs.
  ASSERT_EQ(proc_.MoveImdt(0, 1), 0);
  EXPECT_EQ(Ints("select IMDTT_SubID from IMDTT where IMDTT_ItemID = 1014 order by IMDTT_DispOrder"),
            (std::vector<int32_t>{2, 1, 3, 7, 4, 5}));
  // A history section's names, and a new history detail.
  StHISTINFO h{};
  ASSERT_EQ(proc_.ReadHistInfo(&n), 0);
  ASSERT_EQ(proc_.GetHistData(&h, 0), 0);
  // Only the name is replaced in the section just read, so the save receives its other fields as
  // they were.
  std::snprintf(h.HistoryName, sizeof h.HistoryName, "基本'情報");
  ASSERT_EQ(proc_.SaveHist(0, &h), 0);
  EXPECT_EQ(Text("select HISTT_HistoryName from HISTT where HISTT_HistoryID = 1005"), "基本'情報");
  EXPECT_EQ(sink_->notices.back(), (std::vector<int32_t>{0, 0x800000, 0, 0}));
}

// The proposal is the highest code plus one, and gaps below it are ignored: 60 alone gives 61.
// Only when the highest code is the largest allowed is the lowest gap taken: 999, 1, 2 gives 3.
// The limit is 999 for item 1009, 9999 for item 1014 and 99 for history section 1035, which is why
// 999 in item 1014 still leads to 1000.
TEST_F(J110Data, NewCodesWrapToTheLowestFreeOne) {
  struct Case {
    short kind;
    long id;
    std::vector<int> codes;  // codes present (besides none)
    long want;
  } cases[] = {
      {0, 1009, {1, 2, 3}, 4},
      {0, 1009, {999, 1, 2}, 3},
      {0, 1014, {999, 1}, 1000},
      {0, 1014, {9999, 1, 2, 3}, 4},
      {1, 1035, {99, 5, 1}, 2},
      {1, 1035, {60}, 61},
  };
  for (const Case& c : cases) {
    // Codes already stored are removed first, so the proposal depends on the listed ones alone,
    // also when an id comes up again.
    if (c.kind == 0) Exec("delete from IMDTT where IMDTT_ItemID = " + std::to_string(c.id));
    else Exec("delete from HTDTT where HTDTT_HistoryID = " + std::to_string(c.id));
    for (int code : c.codes)
      Exec(c.kind == 0 ? "insert into IMDTT (IMDTT_ItemID, IMDTT_SubID) values (" + std::to_string(c.id) + ", " +
                             std::to_string(code) + ")"
                       : "insert into HTDTT (HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo) values (" +
                             std::to_string(c.id) + ", " + std::to_string(code) + ", 0)");
    long got = 0;
    ASSERT_EQ(proc_.GetNewSubID(c.kind, c.id, &got), 0);
    EXPECT_EQ(got, c.want) << c.id << " with " << c.codes.size() << " codes";
  }
}

TEST_F(J110Data, UseCountsAndClearsPerItem) {
  // Employees 1 and 2 share SHEDT_KinmuType 2, which gives item 1001 its count of two. Employee 3
  // carries the codes of the other four items, each in its own column, so clearing one case leaves
  // the next one's count intact.
  Employee(1, 3, 2);
  Employee(2, 3, 2);
  Employee(3, 0, 1);
  Exec("update SHEDT set SHEDT_TaishokuCode = 4, SHEDT_SaiyouType = 2, SHEDT_MarryType = 1, SHEDT_KokusekiType = 1 "
       "where SHEDT_ShainID = 3");
  struct Case {
    long item, code, uses;
    const char* column;
  } cases[] = {{1001, 2, 2, "SHEDT_KinmuType"},    {1002, 4, 1, "SHEDT_TaishokuCode"},
               {1003, 2, 1, "SHEDT_SaiyouType"},   {1004, 1, 1, "SHEDT_MarryType"},
               {1005, 1, 1, "SHEDT_KokusekiType"}};
  for (const Case& c : cases) {
    long uses = -1, owner = -1;
    EXPECT_EQ(proc_.GetUseCount(c.item, c.code, &uses, &owner), c.uses) << c.item;
    EXPECT_EQ(uses, c.uses);
    EXPECT_EQ(owner, 0);
    // The deletion is told the counts found before it. Here uses is positive and the mask gains
    // 0x2000000 for the changed employees; for item 1006 below it is 0 and the mask stays
    // 0x400000.
    ASSERT_EQ(proc_.DeleteDetail(0, c.item, c.code, uses, owner), 0) << c.item;
    EXPECT_EQ(sink_->notices.back(), (std::vector<int32_t>{0, 0x2400000, 0, 0})) << c.item;
    EXPECT_EQ(Ints(std::string("select 1 from SHEDT where ") + c.column + " = " + std::to_string(c.code)).size(), 0u)
        << c.item;
    EXPECT_EQ(Ints("select 1 from IMDTT where IMDTT_ItemID = " + std::to_string(c.item) +
                   " and IMDTT_SubID = " + std::to_string(c.code))
                  .size(),
              0u);
  }
  // A relationship chosen in a family row: item 1006 counts no uses, so
  // the deletion promises no clearing; the row keeps it.
  Exec("insert into SSIMT (SSIMT_ShainID, SSIMT_HistoryID, SSIMT_SubID, SSIMT_DiscreteNo, SSIMT_DispOrder, "
       "SSIMT_CodeValue1, SSIMT_TextValue1) values (1, 1030, 40, 1030040, 1, 2, '妻')");
  long uses = -1, owner = -1;
  EXPECT_EQ(proc_.GetUseCount(1006, 2, &uses, &owner), 0);
  EXPECT_EQ(uses, 0);
  ASSERT_EQ(proc_.DeleteDetail(0, 1006, 2, uses, owner), 0);
  EXPECT_EQ(Text("select SSIMT_TextValue1 from SSIMT where SSIMT_DiscreteNo = 1030040"), "妻");
  EXPECT_EQ(sink_->notices.back(), (std::vector<int32_t>{0, 0x400000, 0, 0}));
  // A history detail: no count, its own mask.
  ASSERT_EQ(proc_.DeleteDetail(1, 1035, 10, 0, 0), 0);
  EXPECT_EQ(sink_->notices.back(), (std::vector<int32_t>{0, 0x1000000, 0, 0}));
  // Kind 0 is an item detail and kind 1 a history detail; kind 2 is refused with an error code.
  EXPECT_EQ(proc_.DeleteDetail(2, 1035, 10, 0, 0), -10007);
}

TEST_F(J110Data, DeletingAPost) {
  struct Case {
    const char* what;
    bool holders, owner;
    int top;  // highest assignment entry of the holder
    long rc;
    // The mask adds up the effects: 0x400000 for the detail, 1 when the owner's post is cleared,
    // 0x2000000 when employees lose theirs. The third number, 0x80000, goes with the added
    // assignment rows. Holders and owner together give 0x2400001. The list is empty where no
    // broadcast is expected.
    std::vector<int32_t> notice;
  } cases[] = {
      {"no holders", false, false, 0, 0, {0, 0x400000, 0, 0}},
      {"owner only", false, true, 0, 0, {0, 0x400001, 0, 0}},
      {"holders", true, false, 2, 0, {0, 0x2400000, 0x80000, 0}},
      {"holders and owner", true, true, 2, 0, {0, 0x2400001, 0x80000, 0}},
      {"a holder at entry 999", true, false, 999, -10674, {}},
  };
  for (const Case& c : cases) {
    // The cases share one database, so each empties the tables and puts post 3 back, which the
    // case before it may have deleted.
    Exec("delete from SHEDT");
    Exec("delete from SSIMT");
    Exec("delete from COMPT");
    Exec("delete from IMDTT where IMDTT_ItemID = 1014 and IMDTT_SubID = 3");
    Exec("insert into IMDTT (IMDTT_ItemID, IMDTT_SubID, IMDTT_DetailName) values (1014, 3, '課長')");
    Exec(std::string("insert into COMPT (COMPT_CompanyID, COMPT_JigyonushiStatusCode, COMPT_JigyonushiStatusName) "
                     "values (1, ") +
         (c.owner ? "3, '課長'" : "0, ''") + ")");
    // Employee 7 holds another post and must keep it in every case.
    Employee(7, 5);
    if (c.holders) {
      Employee(8, 3);
      // The holder gets entries 1 and c.top. With top 2 the deletion adds entry 3; with top 999
      // there is no number left for a further entry, and the whole deletion is refused.
      for (int o = 1; o <= 2; ++o) Assignment(8, o == 2 ? c.top : o, 3);
    }
    const size_t before = sink_->notices.size();
    long uses = 0, owner = 0;
    ASSERT_GE(proc_.GetUseCount(1014, 3, &uses, &owner), 0);
    EXPECT_EQ(uses, c.holders ? 1 : 0) << c.what;
    EXPECT_EQ(owner, c.owner ? 1 : 0) << c.what;
    EXPECT_EQ(proc_.DeleteDetail(0, 1014, 3, uses, owner), c.rc) << c.what;
    const bool gone = Ints("select 1 from IMDTT where IMDTT_ItemID = 1014 and IMDTT_SubID = 3").empty();
    EXPECT_EQ(gone, c.rc == 0) << c.what;
    if (c.rc != 0) {
      EXPECT_EQ(sink_->notices.size(), before) << "no broadcast after a failure";
      // The refusal leaves the holder's post in place as well as the code.
      EXPECT_EQ(Ints("select SHEDT_Status from SHEDT where SHEDT_ShainID = 8"), std::vector<int32_t>{3});
      continue;
    }
    EXPECT_EQ(sink_->notices.back(), c.notice) << c.what;
    EXPECT_EQ(Ints("select COMPT_JigyonushiStatusCode from COMPT"), std::vector<int32_t>{0}) << c.what;
    // Sorted by employee, so the 5 of employee 7 comes first and the cleared 0 of employee 8
    // second.
    EXPECT_EQ(Ints("select SHEDT_Status from SHEDT order by SHEDT_ShainID"),
              (c.holders ? std::vector<int32_t>{5, 0} : std::vector<int32_t>{5}))
        << c.what;
    if (c.holders) {
      // A new assignment entry with no post, remarked as the deletion's.
      const int entry = c.top + 1;
      EXPECT_EQ(Ints("select SSIMT_CodeValue1 from SSIMT where SSIMT_ShainID = 8 and SSIMT_DiscreteNo = 1045030 and "
                     "SSIMT_DispOrder = " + std::to_string(entry)),
                std::vector<int32_t>{0})
          << c.what;
      EXPECT_EQ(Text("select SSIMT_TextValue1 from SSIMT where SSIMT_ShainID = 8 and SSIMT_DiscreteNo = 1045040 and "
                     "SSIMT_DispOrder = " + std::to_string(entry)),
                "役職削除による履歴")
          << c.what;
      // No post name left, and the deletion's day as its 発令日.
      EXPECT_EQ(Text("select SSIMT_TextValue1 from SSIMT where SSIMT_ShainID = 8 and SSIMT_DiscreteNo = 1045030 and "
                     "SSIMT_DispOrder = " + std::to_string(entry)),
                "")
          << c.what;
      const COleDateTime now = COleDateTime::GetCurrentTime();
      char today[32];
      std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.GetYear(), now.GetMonth(), now.GetDay());
      // The seeded entries are dated 2020-04-01, so a search by today's date finds the new entry
      // alone. The stored time must be midnight for the text to match.
      EXPECT_EQ(Ints(std::string("select SSIMT_DispOrder from SSIMT where SSIMT_ShainID = 8 and SSIMT_DiscreteNo = "
                                 "1045015 and SSIMT_DateValue1 = '") +
                     today + " 00:00:00'"),
                std::vector<int32_t>{entry})
          << c.what;
    }
  }
}

TEST_F(J110Data, AFailedClearRollsThePostHistoryBack) {
  Employee(8, 3);
  Assignment(8, 1, 3);
  wpdb::Procedure broken;
  broken.name = "kwen_sp_J110_ClearPost1";
  broken.params = {"Code"};
  broken.native = [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("no"); };
  // Registering under an existing name replaces the working procedure for the whole process, not
  // just for this test.
  wpdb::RegisterProcedure(broken);
  long uses = 0, owner = 0;
  proc_.GetUseCount(1014, 3, &uses, &owner);
  EXPECT_LT(proc_.DeleteDetail(0, 1014, 3, uses, owner), 0);
  // Only the seeded entry 1 may remain; an entry 2 would mean that the history row outlived the
  // failed deletion.
  EXPECT_EQ(Ints("select SSIMT_DispOrder from SSIMT where SSIMT_ShainID = 8 and SSIMT_DiscreteNo = 1045030"),
            std::vector<int32_t>{1});
  EXPECT_EQ(Ints("select SHEDT_Status from SHEDT"), std::vector<int32_t>{3});
  EXPECT_EQ(Ints("select 1 from IMDTT where IMDTT_ItemID = 1014 and IMDTT_SubID = 3").size(), 1u);
  // Puts the working procedures back for the tests that follow. The checks above are EXPECT, not
  // ASSERT, so a failed one does not skip this.
  J110RegisterProceduresAgain();
}

// When the lookup fails, ExistImdtID answers 1. A caller that wants a free code is then turned
// away instead of being given one that may exist.
TEST_F(J110Data, AFailedExistenceReadTakesTheCodeAsUsed) {
  wpdb::Procedure broken;
  broken.name = "kqel_sp_J110_CountImdtID";
  broken.params = {"Item", "Sub"};
  broken.native = [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("lost"); };
  wpdb::RegisterProcedure(broken);
  // Static so that the lambda below can count without a capture; one with captures would not
  // convert to a plain function pointer.
  static int shown = 0;
  // A static keeps its value when the test is repeated in one process, so it is reset here.
  shown = 0;
  WmSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT, void*) { return ++shown, IDOK; }, nullptr);
  EXPECT_EQ(proc_.ExistImdtID(1009, 77), 1);
  EXPECT_EQ(shown, 1) << "the read error is shown";
  WmSetMessageBoxHook(nullptr, nullptr);
  J110RegisterProceduresAgain();
  // With the procedure restored, code 77 proves to be free, so the 1 above came from the error and
  // not from the data.
  EXPECT_EQ(proc_.ExistImdtID(1009, 77), 0);
  EXPECT_EQ(proc_.ExistImdtID(1009, 1), 1);
}

TEST(J110Layouts, KindsAndItems) {
  const StJ110COLINFO* l = nullptr;
  short n = 0;
  // Items run from 1001 to 1026, so the numbers on either side are refused, as is the unknown kind
  // 4.
  EXPECT_EQ(GetJ110ColumnInfo(2, 1000, &l, &n), -1);
  EXPECT_EQ(GetJ110ColumnInfo(2, 1027, &l, &n), -1);
  EXPECT_EQ(GetJ110ColumnInfo(4, 0, &l, &n), -1);
  struct Case {
    short kind;
    long id;
    short count;
  } cases[] = {{0, 0, 2}, {1, 0, 3}, {3, 1030, 3}, {2, 1001, 3}, {2, 1002, 2}, {2, 1014, 5}, {2, 1019, 4}};
  for (const Case& c : cases) {
    ASSERT_EQ(GetJ110ColumnInfo(c.kind, c.id, &l, &n), 0);
    EXPECT_EQ(n, +c.count) << c.kind << "/" << c.id;
  }
  ASSERT_EQ(GetJ110ColumnInfo(2, 1014, &l, &n), 0);
  EXPECT_EQ(+l[0].length, 4);
  EXPECT_EQ(l[4].checks & 8, 8) << "廃止年月日 not before 設立年月日";
  // Item 1014 is the one with four-digit codes, in step with its proposals reaching 9999; the
  // others take three digits.
  for (long item = 1001; item <= 1026; ++item) {
    ASSERT_EQ(GetJ110ColumnInfo(2, item, &l, &n), 0);
    EXPECT_EQ(+l[0].key, 1);
    EXPECT_EQ(+l[0].length, item == 1014 ? 4 : 3);
    // Compares two conditions: a field of kind 2 must occur as the third field of item 1019, the
    // amount, and nowhere else.
    for (short i = 0; i < n; ++i) EXPECT_EQ(l[i].kind == 2, item == 1019 && i == 2) << item;
  }
  ASSERT_EQ(GetJ110ColumnInfo(1, 0, &l, &n), 0);
  EXPECT_EQ(+l[2].column, 0) << "kana names are entered in the dialog only";
}

}  // namespace
