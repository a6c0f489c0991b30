// Employee pictures through the image component on a fresh company
// database: round trips in pieces, missing pictures and rows, and that a
// write that fails or is given up never leaves part of a picture behind.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClGlobalArray.h"
#include "ClShainImage.h"
#include "CoreFixture.h"
#include "ZAMImage.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

int32_t Int(IZAMDatabase* db, const char* sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(sql, 4, 0, &rs, b, 1, 8, &rows);
  IZAMRecordsetPtr hold(rs, false);
  int32_t v = -1;
  rs->MoveNext(&v);
  rs->Close();
  return v;
}

UINT ShainLocks(const ClGlobalArray& a) { return a.GetHandle() ? GlobalFlags(a.GetHandle()) & GMEM_LOCKCOUNT : 0; }

std::vector<unsigned char> PictureBytes(size_t n, unsigned seed) {
  std::vector<unsigned char> v(n);
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    v[i] = static_cast<unsigned char>(x >> 16);
  }
  if (n > 10) v[3] = v[4] = 0;  // zero bytes inside the picture
  return v;
}

class ShainImageTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeMng();
    MakeSrv(1);
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    db_ = srv_.GetDB();
    Row(101, 1005, 1005140, 1);
    Row(102, 1010, 1010055, 1);
  }
  void Row(int shain, int history, int sub, int order) {
    char sql[700];
    std::snprintf(sql, sizeof sql,
                  "insert into SPICT(SPICT_ShainID,SPICT_HistoryID,SPICT_SubID,SPICT_DiscreteNo,SPICT_Order,"
                  "SPICT_CreateYMD,SPICT_UpDateYMD,SPICT_AppliedStartYMD,SPICT_AppliedEndYMD,SPICT_ImageMode,"
                  "SPICT_ImagePath,SPICT_ImageName,SPICT_ImageBiko,SPICT_ImageURL) values (%d,%d,%d,%d,%d,NULL,NULL,"
                  "NULL,NULL,0,'','','','')",
                  shain, history, sub, sub, order);
    db_->Execute(sql);
  }
  // The picture written in pieces of `piece` bytes, each from its own array.
  long Store(int shain, const std::vector<unsigned char>& pic, size_t piece, bool close = true) {
    ClShainImage img;
    long size = -1;
    long r = img.Open(db_, shain, Hist(shain), Sub(shain), 1, &size);
    if (r) return r;
    for (size_t at = 0; at < pic.size(); at += piece) {
      long n = long(std::min(piece, pic.size() - at));
      ClGlobalArray a(1, n);
      std::memcpy(a.Lock(), pic.data() + at, size_t(n));
      a.UnlockAll();
      if ((r = img.Write(&a, n)) != 0) {
        img.Close();
        return r;
      }
    }
    return close ? img.Close() : 0;
  }
  // The picture read back in pieces of `piece` bytes into one array.
  std::vector<unsigned char> Load(int shain, size_t piece, long* result = nullptr) {
    ClShainImage img;
    long size = -1, r = img.Open(db_, shain, Hist(shain), Sub(shain), 1, &size);
    std::vector<unsigned char> out;
    if (r == 0 && size > 0) {
      ClGlobalArray a(1, size);
      for (long at = 0; at < size && r == 0; at += long(piece))
        r = img.Read(&a, at, std::min(long(piece), size - at));
      auto* p = static_cast<unsigned char*>(a.Lock());
      out.assign(p, p + size);
    }
    img.Close();
    if (result) *result = r;
    return out;
  }
  static int Hist(int shain) { return shain == 101 ? 1005 : 1010; }
  static int Sub(int shain) { return shain == 101 ? 1005140 : 1010055; }
  long Size(int shain, int history, int sub, int order) {
    ClShainImage img;
    long size = -1;
    long r = img.Open(db_, shain, history, sub, order, &size);
    img.Close();
    return r ? r : size;
  }
  int32_t Pieces() { return Int(db_, "SELECT COUNT(*) FROM ZIMGT"); }

  IZAMDatabase* db_ = nullptr;
};

TEST_F(ShainImageTest, RoundTripInPieces) {
  struct Case {
    size_t bytes, writePiece, readPiece;
  } cases[] = {{1, 1, 1}, {65536, 65536, 65536}, {200003, 65536, 65536}, {200003, 7000, 65536},
               {200003, 200003, 200003}, {300000, 300000, 65536}, {100000, 65536, 1000}};
  unsigned seed = 0;
  for (const Case& c : cases) {
    std::vector<unsigned char> pic = PictureBytes(c.bytes, ++seed);
    ASSERT_EQ(Store(101, pic, c.writePiece), 0) << Detail();
    EXPECT_EQ(Size(101, 1005, 1005140, 1), long(c.bytes));
    long r = -1;
    EXPECT_TRUE(Load(101, c.readPiece, &r) == pic) << c.bytes << "/" << c.writePiece << "/" << c.readPiece;
    EXPECT_EQ(r, 0) << Detail();
  }
  // The last write (two pieces) replaced every earlier one.
  EXPECT_EQ(Pieces(), 2);
  // The other row's picture is its own.
  EXPECT_EQ(Size(102, 1010, 1010055, 1), 0);
}

TEST_F(ShainImageTest, MissingPictureAndRows) {
  // A row without a picture: 0 bytes, nothing to read.
  EXPECT_EQ(Size(101, 1005, 1005140, 1), 0);
  // Keys that name no picture row fail with the detail kept.
  struct Case {
    int shain, history, sub, order;
  } bad[] = {{999, 1005, 1005140, 1}, {101, 1005, 1005140, 2}, {-1, 0, 0, 0}, {101, 1010, 1005140, 1}};
  for (const Case& c : bad) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    EXPECT_EQ(Size(c.shain, c.history, c.sub, c.order), -10100) << c.shain << "/" << c.order;
    EXPECT_NE(Detail(), "");
  }
  ClShainImage img;
  long size = 5;
  EXPECT_EQ(img.Open(nullptr, 101, 1005, 1005140, 1, &size), -10100);
  EXPECT_EQ(size, 5);
  // Reading or writing with nothing open fails too.
  ClGlobalArray a(1, 4);
  EXPECT_EQ(img.Read(&a, 0, 4), -10100);
  EXPECT_EQ(img.Write(&a, 4), -10100);
  EXPECT_EQ(img.Close(), 0);

  // A cleared picture is gone; its row stays.
  ASSERT_EQ(Store(101, PictureBytes(5000, 1), 1000), 0) << Detail();
  db_->Execute("{call kqel_sp_J010_CLEAR_IMAGE(101,1005,1005140,1)}");
  EXPECT_EQ(Size(101, 1005, 1005140, 1), 0);
  EXPECT_EQ(Pieces(), 0);
}

TEST_F(ShainImageTest, ReadsWithinTheArrayAndThePicture) {
  std::vector<unsigned char> pic = PictureBytes(100, 3);
  ASSERT_EQ(Store(101, pic, 100), 0);
  ClShainImage img;
  long size = 0;
  ASSERT_EQ(img.Open(db_, 101, 1005, 1005140, 1, &size), 0);
  ClGlobalArray a(1, 60);
  EXPECT_THROW(img.Read(&a, 50, 20), std::bad_alloc);  // past the array
  EXPECT_THROW(img.Read(&a, -1, 1), std::bad_alloc);
  EXPECT_THROW(img.Write(&a, 61), std::bad_alloc);
  ClGlobalArray empty(1, 0);
  EXPECT_THROW(img.Write(&empty, 0), std::bad_alloc);
  ASSERT_EQ(img.Read(&a, 0, 60), 0);
  EXPECT_EQ(std::memcmp(a.Lock(), pic.data(), 60), 0);
  a.UnlockAll();
  EXPECT_EQ(ShainLocks(a), 0u);
  // Only 40 bytes are left: asking for 60 is no silent success.
  EXPECT_EQ(img.Read(&a, 0, 60), -10100);
  EXPECT_EQ(img.Close(), 0);
}

TEST_F(ShainImageTest, FailedWriteInTheMiddleKeepsTheOldPicture) {
  std::vector<unsigned char> old = PictureBytes(30000, 7);
  ASSERT_EQ(Store(101, old, 30000), 0);
  // The database refuses the third piece of the next write.
  wpdb::Procedure p;
  p.name = "test_sp_FailThirdPiece";
  p.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
    ctx.Exec("CREATE TRIGGER test_fail BEFORE INSERT ON ZIMGT WHEN NEW.ZIMGT_Offset >= 20000 BEGIN "
             "SELECT RAISE(ABORT, 'disk full'); END");
  };
  wpdb::RegisterProcedure(p);
  db_->Execute("{call test_sp_FailThirdPiece}");
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(Store(101, PictureBytes(50000, 8), 10000), -10100);
  EXPECT_NE(Detail().find("disk full"), std::string::npos) << Detail();
  EXPECT_TRUE(Load(101, 65536) == old);
  EXPECT_EQ(Pieces(), 1);
  // The same on a row that had no picture: still none.
  Row(101, 1005, 1005140, 2);
  {
    ClShainImage img;
    long size = 0;
    ASSERT_EQ(img.Open(db_, 101, 1005, 1005140, 2, &size), 0);
    ClGlobalArray a(1, 25000);
    EXPECT_EQ(img.Write(&a, 20000), 0);
    EXPECT_EQ(img.Write(&a, 5000), -10100);
    EXPECT_EQ(img.Write(&a, 10), -10100);  // no more writes after a failure
    EXPECT_EQ(img.Close(), 0);
  }
  EXPECT_EQ(Size(101, 1005, 1005140, 2), 0);
  EXPECT_EQ(Pieces(), 1);
}

TEST_F(ShainImageTest, UnfinishedOrOrphanedWriteStoresNothing) {
  std::vector<unsigned char> old = PictureBytes(4000, 9);
  ASSERT_EQ(Store(101, old, 4000), 0);
  // Given up without Close: the pieces go, the old picture stays.
  ASSERT_EQ(Store(101, PictureBytes(9000, 10), 3000, false), 0);
  EXPECT_TRUE(Load(101, 1000) == old);
  EXPECT_EQ(Pieces(), 1);
  // The row goes away while its picture is written: Close reports it.
  {
    ClShainImage img;
    long size = 0;
    ASSERT_EQ(img.Open(db_, 102, 1010, 1010055, 1, &size), 0);
    ClGlobalArray a(1, 10);
    ASSERT_EQ(img.Write(&a, 10), 0);
    db_->Execute("DELETE FROM SPICT WHERE SPICT_ShainID = 102");
    ClMsgMgr::Instance()->SetDtlMsg("");
    EXPECT_EQ(img.Close(), -10100);
    EXPECT_NE(Detail(), "");
  }
  EXPECT_EQ(Pieces(), 1);
}

TEST_F(ShainImageTest, PictureFollowsItsRow) {
  std::vector<unsigned char> pic = PictureBytes(3000, 11);
  ASSERT_EQ(Store(101, pic, 1000), 0);
  // A new employee code moves the row and its picture.
  db_->Execute("UPDATE SPICT SET SPICT_ShainID = 201 WHERE SPICT_ShainID = 101");
  EXPECT_EQ(Size(201, 1005, 1005140, 1), 3000);
  // Swapping two rows' numbers through a free one swaps their pictures.
  Row(201, 1005, 1005140, 2);
  {
    ClShainImage img;
    long size = 0;
    ASSERT_EQ(img.Open(db_, 201, 1005, 1005140, 2, &size), 0);
    ClGlobalArray a(1, 7);
    ASSERT_EQ(img.Write(&a, 7), 0);
    ASSERT_EQ(img.Close(), 0);
  }
  db_->Execute("UPDATE SPICT SET SPICT_Order = -1 WHERE SPICT_ShainID = 201 AND SPICT_Order = 1");
  db_->Execute("UPDATE SPICT SET SPICT_Order = 1 WHERE SPICT_ShainID = 201 AND SPICT_Order = 2");
  db_->Execute("UPDATE SPICT SET SPICT_Order = 2 WHERE SPICT_ShainID = 201 AND SPICT_Order = -1");
  EXPECT_EQ(Size(201, 1005, 1005140, 1), 7);
  EXPECT_EQ(Size(201, 1005, 1005140, 2), 3000);
  // A deleted row takes its picture along: a new row with its key has none.
  db_->Execute("DELETE FROM SPICT WHERE SPICT_ShainID = 201 AND SPICT_Order = 2");
  Row(201, 1005, 1005140, 2);
  EXPECT_EQ(Size(201, 1005, 1005140, 2), 0);
  EXPECT_EQ(Pieces(), 1);
}

TEST_F(ShainImageTest, RecreatedTablesHoldNoOldPictures) {
  ASSERT_EQ(Store(101, PictureBytes(500, 3), 200), 0);
  ASSERT_EQ(srv_.DropTables(), 0) << Detail();
  ASSERT_EQ(srv_.CreateTables(), 0) << Detail();
  Row(101, 1005, 1005140, 1);
  EXPECT_EQ(Size(101, 1005, 1005140, 1), 0);
}

}  // namespace
