// What the database component does not do of itself, scripted: rows that
// end before the count the open gave, recordset objects that cannot be
// made, and a number made again while its object is still there. The
// normal reading is proved on both engines (reader_engine_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "ClConvTblReader.h"
#include "ConvCatalogueRows.h"
#include "com/object.h"
#include "db/zamdb.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"
#include "win/errors.h"
#include "win/globalmem.h"

namespace {

int g_fakeLive = 0;
int g_fakeMade = 0;
int g_fakeFailAt = 0;
long g_fakeDelivered = 3;  // rows a new object delivers
bool g_fakeOpenFails = false;

// Counts `rows` at the open and delivers `delivered` rows.
class FakeRecordset final : public wpcom::Object<FakeRecordset, IZAMRecordset> {
 public:
  FakeRecordset() { ++g_fakeLive; }
  ~FakeRecordset() { --g_fakeLive; }
  HRESULT raw_Open(IZAMDatabase*, BSTR sql, long, long, ZAMBINDINFO*, long, long, long* status) override {
    if (g_fakeOpenFails) return E_FAIL;
    if (status) *status = rows;
    counting = sql && std::u16string_view(sql).starts_with(u"SELECT COUNT(*)");
    pos = 0;
    return S_OK;
  }
  HRESULT raw_MoveNext(void* buffer) override {
    if (counting) {  // the row count asked before the rows
      const int32_t n = static_cast<int32_t>(rows);
      std::memcpy(buffer, &n, 4);
      counting = false;
      return S_OK;
    }
    if (pos >= delivered) return DB_S_ENDOFROWSET;
    std::memset(buffer, 'a' + pos++, 8);
    return S_OK;
  }
  HRESULT raw_MoveFirst(void* buffer) override {
    pos = 0;
    return raw_MoveNext(buffer);
  }
  HRESULT raw_Move(long, void*) override { return E_NOTIMPL; }
  HRESULT raw_IsEOF(BOOL* eof) override {
    *eof = pos >= delivered;
    return S_OK;
  }
  HRESULT raw_Insert(const void*) override { return E_NOTIMPL; }
  HRESULT raw_Update(const void*) override { return E_NOTIMPL; }
  HRESULT raw_Delete() override { return E_NOTIMPL; }
  HRESULT raw_Close() override { return S_OK; }
  long rows = 3, delivered = g_fakeDelivered, pos = 0;
  bool counting = false;
};

HRESULT FakeMake(IZAMRecordset** rs) {
  if (++g_fakeMade == g_fakeFailAt) return E_OUTOFMEMORY;
  *rs = new FakeRecordset;
  return S_OK;
}

class ConvReaderFake : public ::testing::Test {
 protected:
  void SetUp() override {
    keep_ = convhook::CreateRecordset;
    convhook::CreateRecordset = FakeMake;
    g_fakeMade = g_fakeFailAt = 0;
    g_fakeDelivered = 3;
    g_fakeOpenFails = false;
  }
  void TearDown() override {
    convhook::CreateRecordset = keep_;
    EXPECT_EQ(g_fakeLive, 0) << "every recordset object released";
  }
  HRESULT (*keep_)(IZAMRecordset**) = nullptr;
};

TEST_F(ConvReaderFake, RecordsetObjectsOneToTen) {
  ClConvTblReader reader;
  ASSERT_EQ(reader.Init(), 0);
  EXPECT_EQ(reader.CreateDatabases(0), 0);
  EXPECT_EQ(g_fakeLive, 0);
  EXPECT_EQ(reader.CreateDatabases(10), 0);
  EXPECT_EQ(g_fakeLive, 10);
  EXPECT_EQ(reader.CreateDatabases(11), -10007);
  EXPECT_EQ(reader.CreateDatabases(-1), -10007);
  EXPECT_EQ(g_fakeLive, 10);
  // Made again while they are there: the earlier objects go first.
  EXPECT_EQ(reader.CreateDatabases(3), 0);
  EXPECT_EQ(g_fakeLive, 10);
  reader.ReleaseDatabases();
  EXPECT_EQ(g_fakeLive, 0);
  // The third of six cannot be made: two stay until the release.
  g_fakeMade = 0, g_fakeFailAt = 3;
  EXPECT_EQ(reader.CreateDatabases(6), -10100);
  EXPECT_EQ(g_fakeLive, 2);
  reader.ReleaseDatabases();
  EXPECT_EQ(g_fakeLive, 0);
  // The destructor releases what is left.
  g_fakeFailAt = 0;
  {
    ClConvTblReader other;
    ASSERT_EQ(other.Init(), 0);
    EXPECT_EQ(other.CreateDatabases(4), 0);
  }
}

// The rows end before the count: the row asked for was not read, and
// that is a failure; after the count the end is none.
TEST_F(ConvReaderFake, RowsEndingBeforeTheirCount) {
  ClConvTblReader reader;
  ASSERT_EQ(reader.Init(), 0);
  ASSERT_EQ(reader.CreateDatabases(1), 0);
  IZAMDatabase* db = reinterpret_cast<IZAMDatabase*>(&reader);  // passed through, never called
  int32_t count = 0;
  ASSERT_EQ(reader.OpenKind(db, 1, &count, "KSYKP"), 0);
  EXPECT_EQ(count, 3);
  // The fake behind the holder: three counted, one delivered.
  const convreader::KindDesc* d = convreader::FindKindDesc("KSYKP");
  ASSERT_NE(d, nullptr);
  void* holder = reader.GetKindRecord("KSYKP");
  ASSERT_NE(holder, nullptr);
  FakeRecordset* fake = nullptr;
  // The holder keeps its recordset right after its record area, count and
  // connection.
  const int area = convreader::HolderOpsOfSlot(d->Slot)->recordArea;
  std::memcpy(&fake, static_cast<char*>(holder) + area + 4 + 4 + sizeof(void*), sizeof fake);
  ASSERT_NE(fake, nullptr);
  fake->delivered = 1;
  EXPECT_EQ(reader.MoveNextKind("KSYKP"), 0);
  EXPECT_EQ(std::memcmp(holder, "aaaaaaaa", 8), 0);
  EXPECT_EQ(reader.MoveNextKind("KSYKP"), -10100);
  EXPECT_EQ(reader.MoveFirstKind("KSYKP"), 0);
  fake->delivered = 0;
  EXPECT_EQ(reader.MoveFirstKind("KSYKP"), -10100);
  fake->delivered = 3;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.MoveNextKind("KSYKP"), 0);
  EXPECT_EQ(reader.MoveNextKind("KSYKP"), 0);  // past the count
  EXPECT_EQ(reader.CloseKind("KSYKP"), 0);
  reader.ReleaseDatabases();
}

// A whole-table read whose rows end before their count hands out no block
// of zero rows as if read.
TEST_F(ConvReaderFake, WholeTableRowsEndingBeforeTheirCount) {
  ClConvTblReader reader;
  ASSERT_EQ(reader.Init(), 0);
  IZAMDatabase* db = reinterpret_cast<IZAMDatabase*>(&reader);  // passed through, never called
  g_fakeDelivered = 1;
  HGLOBAL block = nullptr;
  int32_t count = 0;
  EXPECT_EQ(reader.ReadKKDKT(db, &block, &count), -10100);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(reader.ReadMngKind(db, "KDBKT", "KDBKA", &block, &count), -10100);
  EXPECT_EQ(block, nullptr);
  g_fakeDelivered = 3;
  ASSERT_EQ(reader.ReadKKDKT(db, &block, &count), 0);
  EXPECT_EQ(count, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 3u * 45u);
  GlobalFree(block);
}

// A kind whose holder is still in its slot, also after a failed open, is
// not opened again: its holder and query stay until the close.
TEST_F(ConvReaderFake, OpenOfAKindStillHeld) {
  ClConvTblReader reader;
  ASSERT_EQ(reader.Init(), 0);
  ASSERT_EQ(reader.CreateDatabases(2), 0);
  IZAMDatabase* db = reinterpret_cast<IZAMDatabase*>(&reader);
  int32_t count = 0;
  g_fakeOpenFails = true;
  EXPECT_EQ(reader.OpenKind(db, 1, &count, "KSYKP"), -10100);
  void* held = reader.GetKindRecord("KSYKP");
  ASSERT_NE(held, nullptr);
  g_fakeOpenFails = false;
  EXPECT_EQ(reader.OpenKind(db, 2, &count, "KSYKP"), -10008);
  EXPECT_EQ(reader.GetKindRecord("KSYKP"), held);
  EXPECT_EQ(reader.MoveNextKind("KSYKP"), -10008);
  EXPECT_EQ(reader.CloseKind("KSYKP"), 0);
  EXPECT_EQ(reader.GetKindRecord("KSYKP"), nullptr);
  EXPECT_EQ(reader.MoveNextKind("KSYKP"), -10007);
  ASSERT_EQ(reader.OpenKind(db, 2, &count, "KSYKP"), 0);
  EXPECT_EQ(count, 3);
  // Left open: the engine's destructor closes and deletes it (ASan).
}

// Every entry of the catalogue against the record-kind table: index,
// label, table, sort keys, and the query its open runs.
TEST_F(ConvReaderFake, CatalogueAgainstTheKindTable) {
  ASSERT_EQ(std::size(kConvCatalogueRows), 292u);
  ClConvTblReader reader;
  ASSERT_EQ(reader.Init(), 0);
  ASSERT_EQ(reader.CreateDatabases(1), 0);
  IZAMDatabase* db = reinterpret_cast<IZAMDatabase*>(&reader);  // passed through, never called
  for (int i = 0; i < 292; ++i) {
    const ConvCatalogueRow& row = kConvCatalogueRows[i];
    const convreader::KindDesc& d = convreader::KindDescTable[i];
    EXPECT_STREQ(d.KindName, row.kind) << i;
    EXPECT_EQ(+d.Slot, i) << row.kind;
    EXPECT_EQ(convreader::FindKindDesc(row.kind), &d) << row.kind;
    EXPECT_STREQ(d.Label, row.label) << row.kind;
    EXPECT_STREQ(d.TableName, row.table) << row.kind;
    EXPECT_STREQ(d.OrderBy, row.orderBy) << row.kind;
    int32_t count = 0;
    ASSERT_EQ(reader.OpenKind(db, 1, &count, row.kind), 0) << row.kind;
    const std::string query = std::string("SELECT * FROM ") + row.table +
                              (*row.orderBy ? std::string(" ORDER BY ") + row.orderBy : std::string());
    EXPECT_EQ(reader.Dispatcher()->Statement(), query) << row.kind;
    EXPECT_EQ(reader.CloseKind(row.kind), 0);
  }
  for (const char* k : {"KKDKP", "KDBK1", "KRYSA", "SHEDN"})
    EXPECT_EQ(+convreader::FindKindDesc(k)->Slot, std::string(k) == "KKDKP" ? 0 : std::string(k) == "KDBK1" ? 58
                                                 : std::string(k) == "KRYSA" ? 99 : 291);
  reader.ReleaseDatabases();
}

}  // namespace
