// The reader on the database component, embedded engine and test server:
// every record kind read back from an older instance as its rows were
// written, the kind states and detail texts, six kinds open at once, a
// table of another shape refused, and the whole-table reads.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ConvFixture.h"
#include "win/globalmem.h"

namespace {

using convtest::ConvDbTest;
using convtest::LayoutOf;
using convtest::SaltOf;

class ConvReader : public ConvDbTest {
 protected:
  void SetUp() override {
    ConvDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(reader_.Init(), 0);
  }
  // Reads an open kind's rows as a caller does: the count, then one move
  // and one record each.
  std::vector<std::string> ReadAll(const char* kind, int32_t count) {
    std::vector<std::string> rows;
    const size_t size = LayoutOf(kind).rowSize;
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_EQ(reader_.MoveNextKind(kind), 0) << kind << " row " << i << ": " << Detail();
      const void* rec = reader_.GetKindRecord(kind);
      if (!rec) break;
      rows.emplace_back(static_cast<const char*>(rec), size);
    }
    return rows;
  }
  ClConvTblReader reader_;
};

// All 292 kinds, each in a database that holds one layout of its table.
TEST_F(ConvReader, EveryKindReadsBackByteForByte) {
  std::map<std::string, int> perTable;
  std::map<int, std::vector<std::string>> kindsOfDb;
  for (const convreader::KindDesc& d : convreader::KindDescTable) kindsOfDb[perTable[d.TableName]++].push_back(d.KindName);
  std::map<std::string, std::vector<std::string>> expected;
  for (const auto& [n, kinds] : kindsOfDb) {
    IZAMDatabase* db = Source("KOLDREAD" + std::to_string(n));
    for (const std::string& k : kinds) expected[k] = wmtest::OldWriteKind(db, LayoutOf(k.c_str()), 3, SaltOf(k.c_str()));
  }
  ASSERT_EQ(reader_.CreateDatabases(1), 0);
  int kinds = 0;
  for (const auto& [n, list] : kindsOfDb) {
    Written();
    IZAMDatabase* db = ReadOnly("KOLDREAD" + std::to_string(n));
    for (const std::string& k : list) {
      int32_t count = -1;
      ASSERT_EQ(reader_.OpenKind(db, 1, &count, k.c_str()), 0) << k << ": " << Detail();
      EXPECT_EQ(count, 3) << k;
      EXPECT_TRUE(reader_.Dispatcher()->IsOpen(k.c_str()));
      const std::vector<std::string> rows = ReadAll(k.c_str(), count);
      ASSERT_EQ(rows.size(), 3u) << k;
      for (int r = 0; r < 3; ++r) EXPECT_TRUE(rows[r] == expected[k][r]) << k << " row " << r;
      // After the count the end of the rows is no failure.
      EXPECT_EQ(reader_.MoveNextKind(k.c_str()), 0) << k;
      // A second pass starts at the first row again.
      EXPECT_EQ(reader_.MoveFirstKind(k.c_str()), 0) << k;
      EXPECT_EQ(std::memcmp(reader_.GetKindRecord(k.c_str()), expected[k][0].data(), expected[k][0].size()), 0) << k;
      EXPECT_EQ(reader_.MoveNextKind(k.c_str()), 0) << k;
      EXPECT_EQ(std::memcmp(reader_.GetKindRecord(k.c_str()), expected[k][1].data(), expected[k][1].size()), 0) << k;
      ASSERT_EQ(reader_.CloseKind(k.c_str()), 0) << k;
      EXPECT_EQ(reader_.GetKindRecord(k.c_str()), nullptr);
      ++kinds;
    }
  }
  EXPECT_EQ(kinds, 292);
  reader_.ReleaseDatabases();
}

TEST_F(ConvReader, StatementsOfTheKinds) {
  IZAMDatabase* w = Source("KSTMT");
  for (const char* k : {"SHEDN", "BUMNP", "SSTD1", "LGDTB"}) wmtest::OldWriteKind(w, LayoutOf(k), 1, 0);
  Written();
  IZAMDatabase* db = ReadOnly("KSTMT");
  ASSERT_EQ(reader_.CreateDatabases(1), 0);
  const struct {
    const char* kind;
    const char* sql;
  } cases[] = {{"SHEDN", "SELECT * FROM SHEDT"},
               {"BUMNP", "SELECT * FROM BUMNT ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode"},
               {"SSTD1", "SELECT * FROM SSTDT ORDER BY SSTDT_GroupID, SSTDT_StdID"},
               {"LGDTB", "SELECT * FROM LGDT"}};
  for (const auto& c : cases) {
    int32_t count = 0;
    ASSERT_EQ(reader_.OpenKind(db, 1, &count, c.kind), 0) << c.kind << ": " << Detail();
    EXPECT_STREQ(reader_.Dispatcher()->Statement(), c.sql);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(reader_.CloseKind(c.kind), 0);
  }
}

// Open, move and close by state: not open, open twice, closed twice, a
// name that is no kind, a table the source lacks, and the detail texts.
TEST_F(ConvReader, KindStatesAndDetailTexts) {
  IZAMDatabase* w = Source("KSTATE");
  wmtest::OldWriteKind(w, LayoutOf("KSYKP"), 2, 1);
  Written();
  IZAMDatabase* db = ReadOnly("KSTATE");
  ASSERT_EQ(reader_.CreateDatabases(2), 0);

  int32_t count = 77;
  EXPECT_EQ(reader_.OpenKind(db, 1, &count, "ksykp"), 0);  // no kind: nothing made
  EXPECT_EQ(reader_.OpenKind(db, 1, &count, ""), 0);
  EXPECT_EQ(count, 77);
  EXPECT_EQ(reader_.GetKindRecord("ksykp"), nullptr);
  EXPECT_EQ(reader_.MoveNextKind("NOSUCH"), 0);
  EXPECT_EQ(reader_.CloseKind("NOSUCH"), 0);

  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(reader_.OpenKind(db, 1, nullptr, "KSYKP"), -10007);
  EXPECT_EQ(Detail(), "KSYKP:システム環境マスターの読み込み");
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(reader_.OpenKind(db, 1, &count, nullptr), -10007);
  EXPECT_EQ(Detail(), "");
  EXPECT_EQ(reader_.MoveNextKind(nullptr), -10007);
  EXPECT_EQ(reader_.CloseKind(nullptr), -10007);

  EXPECT_EQ(reader_.MoveNextKind("KSYKP"), -10007);  // never opened: no holder
  EXPECT_EQ(Detail(), "KSYKP:システム環境マスターの読み込み");
  EXPECT_EQ(reader_.MoveFirstKind("KSYKP"), -10007);
  EXPECT_EQ(reader_.CloseKind("KSYKP"), 0);  // never opened

  ASSERT_EQ(reader_.OpenKind(db, 1, &count, "KSYKP"), 0);
  EXPECT_EQ(count, 2);
  int32_t again = 55;
  EXPECT_EQ(reader_.OpenKind(db, 1, &again, "KSYKP"), -10008);  // open already: left as it is
  EXPECT_EQ(again, 55);
  EXPECT_EQ(reader_.MoveNextKind("KSYKP"), 0);  // its query still there
  EXPECT_EQ(reader_.CloseKind("KSYKP"), 0);
  EXPECT_EQ(reader_.CloseKind("KSYKP"), 0);  // closed twice
  EXPECT_EQ(reader_.MoveNextKind("KSYKP"), -10007);

  // The source lacks the table: the kind stays closed, the count as it was.
  int32_t none = 9;
  EXPECT_EQ(reader_.OpenKind(db, 2, &none, "NDATR"), 0);
  EXPECT_EQ(none, 9);
  EXPECT_FALSE(reader_.Dispatcher()->IsOpen("NDATR"));
  EXPECT_EQ(reader_.MoveNextKind("NDATR"), -10008);
  EXPECT_EQ(reader_.CloseKind("NDATR"), 0);
  EXPECT_EQ(reader_.GetKindRecord("NDATR"), nullptr);

  // The phases of the detail text.
  const struct {
    const char* kind;
    int phase;
    const char* text;
  } texts[] = {{"COMPP", 0, "COMPP:会社マスターの読み込み"},
               {"KDBKP", 1, "データベース管理マスターのデータ加工"},
               {"KDBKP", 2, "データベース管理マスターのデータ書き込み"},
               {"KDBKP", 3, ""},
               {"XXXXX", 0, "XXXXX:の読み込み"},
               {"XXXXX", 2, "のデータ書き込み"}};
  for (const auto& t : texts) {
    ClMsgMgr::Instance()->SetDtlMsg("before");
    EXPECT_EQ(reader_.SetProgressMsg(t.kind, t.phase), 0);
    EXPECT_EQ(Detail(), t.text) << t.kind << " " << t.phase;
  }
  ClMsgMgr::Instance()->SetDtlMsg("before");
  EXPECT_EQ(reader_.SetProgressMsg(nullptr, 0), -10007);
  EXPECT_EQ(Detail(), "before");
  reader_.ReleaseDatabases();
}

// A table with a column past the kind's is not bound as the kind: no row
// may land at the offsets of another layout.
TEST_F(ConvReader, ATableOfAnotherShapeIsRefused) {
  IZAMDatabase* w = Source("KSHAPE");
  wmtest::OldWriteKind(w, LayoutOf("KRYSA"), 2, 0, true);
  Written();
  IZAMDatabase* db = ReadOnly("KSHAPE");
  ASSERT_EQ(reader_.CreateDatabases(1), 0);
  int32_t count = 0;
  EXPECT_EQ(reader_.OpenKind(db, 1, &count, "KRYSA"), -10100);
  EXPECT_EQ(Detail(), "KRYSA:利用者マスターの読み込み");
  EXPECT_FALSE(reader_.Dispatcher()->IsOpen("KRYSA"));
  EXPECT_EQ(reader_.MoveNextKind("KRYSA"), -10008);
  EXPECT_NE(reader_.GetKindRecord("KRYSA"), nullptr);  // registered until closed
  EXPECT_EQ(reader_.CloseKind("KRYSA"), 0);
  EXPECT_EQ(reader_.GetKindRecord("KRYSA"), nullptr);
  EXPECT_EQ(reader_.MoveNextKind("KRYSA"), -10007);  // closed: no holder
  // The whole-table read refuses it too.
  HGLOBAL block = nullptr;
  int32_t n = 0;
  EXPECT_EQ(reader_.ReadMngKind(db, "KRYST", "KRYSA", &block, &n), -10100);
  EXPECT_EQ(block, nullptr);
  reader_.ReleaseDatabases();
}

// The six parts of the company record at once, payroll and personnel.
TEST_F(ConvReader, SixCompanyKindsOpenAtOnce) {
  IZAMDatabase* zw = Source("KWENSRVDB001");
  IZAMDatabase* qw = Source("KQELSRVDB001");
  const char* kinds[] = {"COMPP", "COM2P", "COM3P", "COM4P", "COM5P", "COMP1"};
  std::map<std::string, std::vector<std::string>> expected;
  for (int i = 0; i < 6; ++i) expected[kinds[i]] = wmtest::OldWriteKind(i < 5 ? zw : qw, LayoutOf(kinds[i]), 2 + i % 2, i);
  Written();
  IZAMDatabase* z = ReadOnly("KWENSRVDB001");
  IZAMDatabase* q = ReadOnly("KQELSRVDB001");
  ASSERT_EQ(reader_.CreateDatabases(6), 0);
  int32_t counts[6] = {};
  for (int i = 0; i < 6; ++i) ASSERT_EQ(reader_.OpenKind(i < 5 ? z : q, i + 1, &counts[i], kinds[i]), 0) << kinds[i];
  for (int i = 0; i < 6; ++i) EXPECT_EQ(counts[i], 2 + i % 2) << kinds[i];
  // Row by row across the six: each keeps its own place.
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 6; ++i) {
      if (r >= counts[i]) continue;
      ASSERT_EQ(reader_.MoveNextKind(kinds[i]), 0) << kinds[i];
      const std::string& want = expected[kinds[i]][r];
      EXPECT_EQ(std::memcmp(reader_.GetKindRecord(kinds[i]), want.data(), want.size()), 0) << kinds[i] << " " << r;
    }
  for (const char* k : kinds) EXPECT_EQ(reader_.CloseKind(k), 0);
  reader_.ReleaseDatabases();
}

// Whole management tables into blocks; a table the source lacks leaves
// the block and the count as they were.
TEST_F(ConvReader, WholeTableReads) {
  IZAMDatabase* w = Source("KWENMNGDB");
  IZAMDatabase* m = Source("KKVR24MNGDB");
  const auto kkdk = wmtest::OldWriteKind(w, LayoutOf("KKDKP"), 1, 1);
  const auto kdbk = wmtest::OldWriteKind(w, LayoutOf("KDBKP"), 3, 2);
  const auto ksif = wmtest::OldWriteKind(w, LayoutOf("KSIFP"), 2, 3);
  const auto kkdka = wmtest::OldWriteKind(m, LayoutOf("KKDKA"), 1, 4);
  const auto kdbka = wmtest::OldWriteKind(m, LayoutOf("KDBKA"), 3, 5);
  const auto krys = wmtest::OldWriteKind(m, LayoutOf("KRYSA"), 2, 6);
  Written();
  IZAMDatabase* z = ReadOnly("KWENMNGDB");
  IZAMDatabase* c = ReadOnly("KKVR24MNGDB");
  HGLOBAL b = nullptr;
  int32_t n = 0;
  auto check = [&b, &n](long r, const std::vector<std::string>& want, const char* what) {
    HGLOBAL block = b;
    ASSERT_EQ(r, 0) << what;
    ASSERT_EQ(n, static_cast<int32_t>(want.size())) << what;
    ASSERT_NE(block, nullptr) << what;
    const char* p = static_cast<const char*>(GlobalLock(block));
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(std::string(p + i * want[i].size(), want[i].size()), want[i]) << what << " row " << i;
    GlobalUnlock(block);
    GlobalFree(block);
    b = nullptr, n = 0;
  };
  check(reader_.ReadKKDKT(z, &b, &n), kkdk, "KKDKT");
  EXPECT_STREQ(reader_.StatementText(), "SELECT * FROM KKDKT");
  check(reader_.ReadZamKDBKT(z, &b, &n), kdbk, "KDBKT");
  EXPECT_STREQ(reader_.StatementText(), "SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId");
  check(reader_.ReadKSIFT(z, &b, &n), ksif, "KSIFT");
  check(reader_.ReadMngKind(c, "KKDKT", "KKDKA", &b, &n), kkdka, "KKDKA");
  check(reader_.ReadMngKind(c, "KDBKT", "KDBKA", &b, &n), kdbka, "KDBKA");
  EXPECT_STREQ(reader_.StatementText(), "SELECT * FROM KDBKT ORDER BY KDBKT_CompanyID ASC");
  check(reader_.ReadMngKind(c, "KRYST", "KRYSA", &b, &n), krys, "KRYSA");

  // Absent tables and a kind the reads do not know.
  b = nullptr, n = 5;
  EXPECT_EQ(reader_.ReadQelKDBKT(c, &b, &n), -10100);  // this KDBKT has another shape
  EXPECT_EQ(b, nullptr);
  b = nullptr, n = 5;
  EXPECT_EQ(reader_.ReadMngKind(c, "SDBKT", "SDBKA", &b, &n), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(reader_.ReadMngKind(c, "KSYKT", "KSYKP", &b, &n), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(reader_.ReadKKDKT(nullptr, &b, &n), -10007);
  EXPECT_EQ(reader_.ReadMngKind(c, "KRYST", "KRYSA", nullptr, &n), -10007);
}

}  // namespace
