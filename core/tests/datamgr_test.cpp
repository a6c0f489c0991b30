// The data manager is the data accessor's source of connections: made, it
// registers itself; released and made again, it holds none.
#include <gtest/gtest.h>

#include <vector>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"

// The connections come through the source the data manager registers when
// it is made; with none, or with a manager holding none, every call fails
// as with no database open, with the reason, never touching a connection.
TEST(DataAcrSource, WithoutConnectionsEveryCallFailsClearly) {
  static ZAMBINDINFO b[] = {{0, 3, 4}};
  const auto calls = [](long db) {
    long rows = -1, count = -1;
    return std::vector<long>{ClDataAcr().CreateRecordset(db, "select 1", b, 1, 8, &rows),
                             ClDataAcr().CallSQLWrite(db, "DELETE FROM T", 1),
                             ClDataAcr().CallSQLWrite(db, "DELETE FROM T", 0),
                             ClDataAcr().GetTransCount(db, &count),
                             ClDataAcr::BeginTrans(db == 0 ? 0x01 : 0x10),
                             ClDataAcr::CommitTrans(db == 0 ? 0x01 : 0x10),
                             ClDataAcr::RollbackTrans(db == 0 ? 0x01 : 0x10)};
  };
  for (bool registered : {false, true}) {
    _CDataMgr::Release();
    ClDataAcr::SetConnectionSource(nullptr);
    if (registered) _CDataMgr::Instance();  // made again: registers itself, holding nothing
    for (long db : {0L, 1L}) {
      SCOPED_TRACE(testing::Message() << "registered " << registered << " db " << db);
      for (long r : calls(db)) EXPECT_EQ(r, -10100);
      EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "データベースが開かれていません。");
      EXPECT_EQ(ClDataAcr::BeginTrans(0x11), -10100);
    }
  }
  _CDataMgr::Release();
}
