// Management database: creation from the model, catalogue with optimistic
// editing, numbering, and company databases on top of it.
#include <cstring>

#include "CoreFixture.h"
#include "db/zamdb.h"
#include "win/cstring.h"
#include "win/wnddrv.h"

namespace {
// Builds a catalogue row with file names made from the number passed here, not from the number the
// row ends up with: Entry(0, ...) names KKVR25SRVDB000.mdf whatever Insert assigns later. Fields
// not set here stay zero, and snprintf cuts over-long text but still terminates it.
_SSRVDBINFO Entry(int no, const char* name) {
  _SSRVDBINFO e{};
  e.companyNo = no;
  std::snprintf(e.physicalName, sizeof e.physicalName, "KKVR25SRVDB%03d", no);
  std::snprintf(e.logicalName, sizeof e.logicalName, "%s", name);
  std::snprintf(e.dataPath, sizeof e.dataPath, "C:\\data\\KKVR25SRVDB%03d.mdf", no);
  std::snprintf(e.logPath, sizeof e.logPath, "C:\\data\\KKVR25SRVDB%03d.ldf", no);
  std::snprintf(e.dataLogical, sizeof e.dataLogical, "d%03d", no);
  std::snprintf(e.logLogical, sizeof e.logLogical, "l%03d", no);
  return e;
}
}  // namespace

TEST_F(CoreTest, CatalogueListEditRemove) {
  MakeMng();
  // Both go in with number 0 and Insert writes the assigned number back into the caller's record.
  // The apostrophe would end an SQL string literal early if it were not escaped.
  _SSRVDBINFO a = Entry(0, "本社"), b = Entry(0, "O'Brien");
  ASSERT_EQ(mng_.Insert(&a), 0) << Detail();
  ASSERT_EQ(mng_.Insert(&b), 0) << Detail();
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+a.companyNo, 1);
  EXPECT_EQ(+b.companyNo, 2);
  long n = 0;
  EXPECT_EQ(mng_.Count(&n), 0);
  EXPECT_EQ(n, 2);
  // Wrong order.
  _SSRVDBINFO got{};
  EXPECT_EQ(mng_.MoveNext(&got), -10159);
  EXPECT_EQ(mng_.Edit(0, &a, &a), -10162);
  // Ready has to come before MoveNext, Edit and Remove. The positions these take count from 0, so
  // b is entry 1 although its company number is 2.
  ASSERT_EQ(mng_.Ready(), 0) << Detail();
  ASSERT_EQ(mng_.MoveNext(&got), 0);
  EXPECT_EQ(+got.companyNo, 1);
  ASSERT_EQ(mng_.MoveNext(&got), 0);
  EXPECT_STREQ(got.logicalName, "O'Brien");
  // The end of the list is a positive success code, so a reading loop has to compare with 0 and
  // not merely test for a negative result.
  EXPECT_EQ(mng_.MoveNext(&got), static_cast<long>(DB_S_ENDOFROWSET));
  // Someone changed the remarks meanwhile: the edit is refused.
  _SSRVDBINFO stale = b, edited = b;
  std::strcpy(edited.biko, "changed");
  std::strcpy(stale.biko, "old view");
  // The second argument is the row as the caller last saw it, the third the row wanted. A
  // difference in the remarks alone is enough to refuse the edit.
  EXPECT_EQ(mng_.Edit(1, &stale, &edited), -10162);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "他のクライアントにより更新がありました。");
  EXPECT_EQ(mng_.Edit(1, &b, &edited), 0) << Detail();
  // Remove checks first: a stale entry deletes nothing.
  EXPECT_EQ(mng_.Remove(0, &stale), -10161);
  long ext = 0;
  // Still 1 here, so the refused Remove took nothing; after the real removal the same call gives
  // 0.
  EXPECT_EQ(mng_.GetLastExtentNo(1, 0, &ext), 0);
  EXPECT_EQ(ext, 1);
  EXPECT_EQ(mng_.Remove(0, &a), 0) << Detail();
  ASSERT_EQ(mng_.Finish(), 0);
  EXPECT_EQ(mng_.GetLastExtentNo(1, 0, &ext), 0);
  EXPECT_EQ(ext, 0);
  EXPECT_EQ(mng_.Count(&n), 0);
  EXPECT_EQ(n, 1);
  CString file;
  // Company 2 came from Entry(0, ...), so a name made from the company number would end in 002
  // instead.
  EXPECT_EQ(mng_.GetDBFileName(2, file), 0);
  EXPECT_STREQ(file.GetString(), "KKVR25SRVDB000.mdf");  // the path the entry gave
}

TEST_F(CoreTest, NewDBNo) {
  MakeMng();
  // The number after the last one is taken when free: 3 with rows 1, 2, 3, 5 gives 4. From 999 the
  // search wraps to the lowest gap, 3 with rows 1, 2, 4. A last number that has no row is given
  // out itself, as 5 is with rows 1 and 2.
  struct Case {
    int last;
    std::vector<int> rows;
    long rc;
    long want;
  } cases[] = {
      {3, {1, 2, 3, 5}, 0, 4}, {999, {1, 2, 4}, 0, 3}, {0, {}, 0, 1}, {5, {1, 2}, 0, 5}, {999, {}, 0, 1},
  };
  for (const Case& c : cases) {
    Mng()->Execute("DELETE FROM KDBXT");
    Mng()->Execute("DELETE FROM KDBKT");
    ASSERT_EQ(mng_.SetLastDBNo(c.last), 0) << Detail();
    for (int r : c.rows) {
      _SSRVDBINFO e = Entry(r, "x");
      ASSERT_EQ(mng_.InsertEx(&e, 0), 0) << Detail();
    }
    // Set again because InsertEx can move the stored number, and the case would then start from
    // the wrong place.
    ASSERT_EQ(mng_.SetLastDBNo(c.last), 0);
    long got = -1;
    EXPECT_EQ(mng_.GetNewDBNo(&got), c.rc) << c.last;
    EXPECT_EQ(got, c.want) << c.last;
  }
  // Every number in use: 1000 would name no database.
  Mng()->Execute("DELETE FROM KDBKT");
  Mng()->BeginTrans();
  for (int i = 1; i <= 999; ++i) {
    char sql[128];
    std::snprintf(sql, sizeof sql, "INSERT INTO KDBKT VALUES(%d, '', 'p', 'l', '', 0, '', 0)", i);
    Mng()->Execute(sql);
  }
  Mng()->CommitTrans();
  ASSERT_EQ(mng_.SetLastDBNo(999), 0);
  long got = -1;
  // On failure the output is left alone, so the -1 set beforehand must survive.
  EXPECT_EQ(mng_.GetNewDBNo(&got), -10157);
  EXPECT_EQ(got, -1);
}

TEST_F(CoreTest, NumberedInsertsNeverRepeat) {
  MakeMng();
  _SSRVDBINFO a = Entry(0, "a");
  ASSERT_EQ(mng_.Insert(&a), 0);
  // The stored last number falls behind the catalogue: the insert fails
  // and leaves the counter as it was.
  ASSERT_EQ(mng_.SetLastDBNo(0), 0);
  _SSRVDBINFO b = Entry(0, "b");
  EXPECT_EQ(mng_.Insert(&b), -10164);
  long last = -1;
  EXPECT_EQ(mng_.GetLastDBNo(&last), 0);
  EXPECT_EQ(last, 0);
  // InsertEx keeps the number the entry brings and moves the counter up to it.
  _SSRVDBINFO c = Entry(7, "c");
  EXPECT_EQ(mng_.InsertEx(&c, 0), 0);
  EXPECT_EQ(mng_.GetLastDBNo(&last), 0);
  EXPECT_EQ(last, 7);
}

TEST_F(CoreTest, CreateMngQuestions) {
  ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << Detail();
  _SDBINFO info{};
  std::strcpy(info.dbName, "KKVR25MNGDB");
  std::strcpy(info.dataLogical, "KKVR25MNGDB_dat");
  std::strcpy(info.dataPath, "C:\\data\\KKVR25MNGDB.mdf");
  std::strcpy(info.logLogical, "KKVR25MNGDB_log");
  std::strcpy(info.logPath, "C:\\data\\KKVR25MNGDB.ldf");
  // With a last argument of 0 the call succeeds but creates no file; the later calls pass 1.
  EXPECT_EQ(mng_.CreateDB(&sys_, &info, "C:\\model\\", 0), 0);
  EXPECT_FALSE(fs::exists(root_ / "drives/c/data/KKVR25MNGDB.mdf"));
  EXPECT_EQ(mng_.CreateDB(&sys_, &info, "C:\\nomodel\\", 1), -10180);
  // An old data file is in the way: No keeps it, Yes replaces it.
  std::FILE* f = std::fopen((root_ / "drives/c/data/KKVR25MNGDB.mdf").c_str(), "wb");
  std::fputs("old", f);
  std::fclose(f);
  // Static, so that the lambda can read it without a capture and still convert to a plain function
  // pointer.
  static int answer;
  WmSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT, void*) { return answer; }, nullptr);
  answer = IDNO;
  EXPECT_EQ(mng_.CreateDB(&sys_, &info, "C:\\model\\", 1), 10600);
  EXPECT_EQ(fs::file_size(root_ / "drives/c/data/KKVR25MNGDB.mdf"), 3u);
  answer = IDYES;
  EXPECT_EQ(mng_.CreateDB(&sys_, &info, "C:\\model\\", 1), 0) << Detail();
  WmSetMessageBoxHook(nullptr, nullptr);
  ASSERT_EQ(mng_.Open(&sys_), 0) << Detail();
  long v = 0;
  EXPECT_EQ(mng_.GetSchemaVersion(&v), 0);
  EXPECT_EQ(v, kCoreSchemaVersion);
  EXPECT_EQ(mng_.CheckSQLState(&sys_, "(local)"), 0);
}
