// The component end to end on a private instance.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "db/instance.h"
#include "db/procs.h"
#include "fixture.h"

// Fields of packed rows are compared as values (+field): the assertions
// take references, and a reference to a misaligned field is undefined.
#pragma pack(push, 1)
struct __attribute__((packed)) Mixed {
  int32_t i;
  int64_t cy;
  double date;
  uint8_t bytes[4];
  char text[7];
};
#pragma pack(pop)
static const ZAMBINDINFO kMixed[] = {
    {0, DBTYPE_I4, 4}, {4, DBTYPE_CY, 8}, {12, DBTYPE_DATE, 8}, {20, DBTYPE_BYTES, 4}, {24, DBTYPE_STR, 7}};

TEST_F(DbTest, BindsEachTypeAndNullAndLeavesBufferAtEnd) try {
  MakeDb("T1");
  auto c = Connect("T1");
  c->Execute("CREATE TABLE M (i INT, cy MONEY, d DATETIME, b VARBINARY(4), t VARCHAR(20))");
  // 社員表 is 6 CP932 bytes: with width 7 the "ab" after it is cut off
  c->Execute("INSERT INTO M VALUES(-5, 1234, '2024-04-01 12:00:00', X'01AB', '社員表ab')");
  c->Execute("INSERT INTO M VALUES(NULL, NULL, NULL, NULL, NULL)");
  IZAMRecordsetPtr rs;
  long rows = 0;
  c->OpenRecordset("select i, cy, d, b, t from M", 4, 0, &rs, const_cast<ZAMBINDINFO*>(kMixed), 5, 40, &rows);
  EXPECT_EQ(rows, 2);
  Mixed m;
  std::memset(&m, 0x55, sizeof m);
  ASSERT_EQ(rs->MoveNext(&m), S_OK);
  EXPECT_EQ(+m.i, -5);
  EXPECT_EQ(+m.cy, 12340000);
  EXPECT_DOUBLE_EQ(m.date, 45383.5);
  EXPECT_EQ(std::memcmp(m.bytes, "\x01\xAB\0\0", 4), 0);
  EXPECT_STREQ(m.text, "社員表");
  // a double-byte character that would not fit whole is left out
  c->Execute("UPDATE M SET t = 'a社員表' WHERE i = -5");
  // rows without an ORDER BY have no order on a server
  rs->Open(c, "select i, cy, d, b, t from M order by coalesce(i, 0)", 1, 0, const_cast<ZAMBINDINFO*>(kMixed), 5, 40, nullptr);
  rs->MoveNext(&m);
  EXPECT_STREQ(m.text, "a社員");
  ASSERT_EQ(rs->MoveNext(&m), S_OK);
  Mixed zero{};
  EXPECT_EQ(std::memcmp(&m, &zero, sizeof m), 0);
  std::memset(&m, 0x55, sizeof m);
  Mixed before = m;
  EXPECT_EQ(rs->MoveNext(&m), DB_S_ENDOFROWSET);
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
  ASSERT_EQ(rs->MoveFirst(&m), S_OK);
  EXPECT_EQ(+m.i, -5);
  ASSERT_EQ(rs->Move(1, &m), S_OK);
  EXPECT_EQ(+m.i, 0);
  EXPECT_EQ(rs->Move(1, &m), DB_S_ENDOFROWSET);
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

// A read counted at the open keeps its rows in the bound layout: each fetch
// writes the bytes a read stepped row by row writes (gaps between fields left
// as they were, a field of no width untouched, overlapping fields as the
// later one writes them), forward and back.
TEST_F(DbTest, ACountedReadFetchesTheBytesOfAReadSteppedRowByRow) try {
  MakeDb("T1");
  auto c = Connect("T1");
  c->Execute("CREATE TABLE G (k INT, t VARCHAR(20), d DATETIME, n INT)");
  c->Execute("INSERT INTO G VALUES(1, 'xy', '2024-04-01 12:00:00', NULL)");
  c->Execute("INSERT INTO G VALUES(2, NULL, NULL, 7)");
  c->Execute("INSERT INTO G VALUES(3, 'abcdefghij', '1999-12-31 00:00:00', -1)");
  const std::vector<std::vector<ZAMBINDINFO>> bindings = {
      {{2, DBTYPE_I4, 4}, {8, DBTYPE_STR, 6}, {20, DBTYPE_DATE, 8}, {30, DBTYPE_I4, 0}},
      {{0, DBTYPE_I4, 4}, {2, DBTYPE_STR, 9}, {6, DBTYPE_DATE, 8}, {16, DBTYPE_WSTR, 10}},
  };
  const char* sql = "select k, t, d, n from G order by k";
  for (const std::vector<ZAMBINDINFO>& b : bindings) {
    auto* bind = const_cast<ZAMBINDINFO*>(b.data());
    const long cols = static_cast<long>(b.size());
    IZAMRecordsetPtr counted, stepped;
    long rows = 0;
    c->OpenRecordset(sql, 4, 0, &counted, bind, cols, cols * 8, &rows);
    ASSERT_EQ(rows, 3);
    ASSERT_EQ(stepped.CreateInstance(CLSID_ZAMRecordset), S_OK);
    stepped->Open(c, sql, 1, 0, bind, cols, cols * 8, nullptr);
    for (long at : {0L, 1L, 2L, 0L, 2L, 1L, 3L}) {
      uint8_t got[40], want[40];
      std::memset(got, 0x55, sizeof got);
      std::memset(want, 0x55, sizeof want);
      HRESULT hg = counted->MoveFirst(got), hw = stepped->MoveFirst(want);
      if (at > 0) hg = counted->Move(at, got), hw = stepped->Move(at, want);
      EXPECT_EQ(hg, hw) << "row " << at;
      EXPECT_EQ(hg, at < 3 ? S_OK : DB_S_ENDOFROWSET) << "row " << at;
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << "row " << at;
    }
  }
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

TEST_F(DbTest, ProceduresBindArgumentsAsValues) {
  MakeDb("T2");
  auto c = Connect("T2");
  c->Execute("CREATE TABLE U (id VARCHAR(20) PRIMARY KEY, n INT, d DATETIME)");
  wpdb::RegisterProcedure({"test_put", {"id", "n", "d"}, "INSERT INTO U VALUES(@id, @n, @d)", {}, {}, {}, {"d"}});
  wpdb::RegisterProcedure({"test_get", {"id"}, "SELECT n FROM U WHERE id = @id", {}, {}, {}, {}});
  wpdb::RegisterProcedure({"test_native", {"a", "b"}, "",
                           [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
                             ctx.Return({"sum"}, {{wpdb::Value::Of(a[0].i + a[1].i)}});
                           },
                           {}, {}, {}});
  c->Execute("exec test_put 'O''Brien', 7, '2024/6/1'");
  c->Execute("{call test_put('x''); drop table U; --', 8, NULL)}");
  EXPECT_EQ(Ints(c, "{call test_get('o''brien')}"), std::vector<int32_t>{7});  // user ids ignore case
  EXPECT_EQ(Ints(c, "{ call test_get( 'x''); drop table U; --' ) }"), std::vector<int32_t>{8});
  EXPECT_EQ(Ints(c, "{call test_native(40, 2)}"), std::vector<int32_t>{42});
  EXPECT_EQ(Ints(c, "select count(*) from U where d <= '2024-06-01'"), std::vector<int32_t>{1});
  EXPECT_EQ(Ints(c, "select count(*) from U where d = '20240601'"), std::vector<int32_t>{1});
  EXPECT_EQ(Try(c, "exec test_put 'a', 1"), DB_E_ERRORSINCOMMAND);
  EXPECT_NE(last_.find("expects 3"), std::string::npos) << last_;
  EXPECT_EQ(Try(c, "exec no_such_proc 1"), DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Try(c, "exec test_put 'b', 1, NULL select 1"), DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Try(c, "select 1; select 2"), DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Try(c, "exec test_put 'O''Brien', 9, NULL"), DB_E_INTEGRITYVIOLATION);
  EXPECT_EQ(Ints(c, "select count(*) from U"), std::vector<int32_t>{2});
  c->Execute("DELETE U WHERE n = 8");
  EXPECT_EQ(Ints(c, "select TOP 1 n from U order by n"), std::vector<int32_t>{7});
  EXPECT_EQ(Text(c, "select ISNULL(NULL, 'z')"), "z");
  wpdb::UnregisterProcedure("test_put");
  wpdb::UnregisterProcedure("test_get");
  wpdb::UnregisterProcedure("test_native");
}

// A procedure that emits its rows, one row reused for all, gives each row
// once: counted (stored as it comes) and uncounted (kept as values) alike.
TEST_F(DbTest, ProcedureEmittingItsRowsGivesEachOnce) try {
  MakeDb("T2e");
  auto c = Connect("T2e");
  wpdb::RegisterProcedure({"test_emit", {"n", "fail"}, "",
                           [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
                             ctx.Columns({"n", "t"});
                             wpdb::Row r(2);
                             for (int64_t i = 1; i <= a[0].i; ++i) {
                               r[0] = wpdb::Value::Of(i * 10);
                               // values are UTF-8; the fields CP932
                               r[1] = wpdb::Value::OfText(i % 2 ? reinterpret_cast<const char*>(u8"社員") : "");
                               ctx.Emit(r);
                               if (i == 2 && a[1].i) throw std::runtime_error("stopped after two rows");
                             }
                           },
                           {}, {}, {}});
#pragma pack(push, 1)
  struct __attribute__((packed)) Out {
    int32_t n;
    char t[5];
  };
#pragma pack(pop)
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 5}, {9, DBTYPE_I4, 4}};
  long counted = -1;
  for (long* count : {static_cast<long*>(nullptr), &counted}) {
    IZAMRecordsetPtr rs;
    c->OpenRecordset("{call test_emit(3, 0)}", 4, 0, &rs, bind, 2, 16, count);
    if (count) EXPECT_EQ(*count, 3);
    std::vector<std::pair<int32_t, std::string>> got;
    Out o;
    while (rs->MoveNext(&o) == S_OK) got.push_back({+o.n, o.t});
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, std::string>>{{10, "社員"}, {20, ""}, {30, "社員"}}))
        << (count ? "counted" : "uncounted");
  }
  c->Execute("{call test_emit(3, 0)}");  // rows nobody reads
  // A binding of more columns than the procedure gives, and a procedure
  // failing after some rows: no rows, and why.
  for (const auto& [call, columns, why] :
       {std::tuple<const char*, long, const char*>{"{call test_emit(3, 0)}", 3, "more columns than the result has"},
        {"{call test_emit(5, 1)}", 2, "stopped after two rows"}}) {
    IZAMRecordsetPtr rs;
    ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
    long n = -1;
    try {
      rs->Open(c, call, 4, 0, bind, columns, columns * 8, &n);
      ADD_FAILURE() << call << " opened";
    } catch (const _com_error& e) {
      EXPECT_NE(wp::Cp932ToUtf8(e.Description()).find(why), std::string::npos) << call;
    }
    Out o;
    EXPECT_NE(rs->raw_MoveNext(&o), S_OK) << call;
  }
  wpdb::UnregisterProcedure("test_emit");
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

#pragma pack(push, 1)
struct __attribute__((packed)) Screen {
  char user[11];
  int32_t code;
  uint8_t state[4];
};
#pragma pack(pop)
static const ZAMBINDINFO kScreen[] = {{0, DBTYPE_STR, 11}, {11, DBTYPE_I4, 4}, {15, DBTYPE_BYTES, 4}};

TEST_F(DbTest, UpdatableCursorWritesAndInsertsOnEmptyCursor) {
  MakeDb("T3");
  auto c = Connect("T3");
  c->Execute("CREATE TABLE KRWST (KRWST_User VARCHAR(10), KRWST_Code INT, KRWST_State VARBINARY(4))");
  wpdb::RegisterProcedure({"test_rw", {"u", "c"},
                           "SELECT KRWST_User, KRWST_Code, KRWST_State FROM KRWST WHERE KRWST_User = @u AND KRWST_Code = @c",
                           {}, "KRWST", {"KRWST_User", "KRWST_Code"}, {}});
  IZAMRecordsetPtr rs;
  ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
  long status = -1;
  c->BeginTrans();
  rs->Open(c, "{call test_rw( 'taro', 3010 )}", 3, 0, const_cast<ZAMBINDINFO*>(kScreen), 3, 24, &status);
  EXPECT_EQ(status, 0);
  Screen s{"taro", 3010, {1, 2, 3, 4}};
  rs->Update(&s);  // nothing to overwrite: a new row
  rs->Close();
  c->CommitTrans();
  EXPECT_EQ(Ints(c, "select count(*) from KRWST"), std::vector<int32_t>{1});
  rs->Open(c, "{call test_rw( 'taro', 3010 )}", 2, 0, const_cast<ZAMBINDINFO*>(kScreen), 3, 24, &status);
  EXPECT_EQ(status, 1);
  Screen r{};
  ASSERT_EQ(rs->MoveNext(&r), S_OK);
  EXPECT_STREQ(r.user, "taro");
  r.state[0] = 9;
  rs->Update(&r);
  r.code = 3020;
  rs->Insert(&r);
  rs->Close();
  EXPECT_EQ(Ints(c, "select KRWST_Code * 10 + CASE WHEN hex(KRWST_State) = '09020304' THEN 1 ELSE 0 END from KRWST order by KRWST_Code"),
            (std::vector<int32_t>{30101, 30201}));
  rs->Open(c, "select * from KRWST where KRWST_Code = 3020", 2, 0, const_cast<ZAMBINDINFO*>(kScreen), 3, 24, nullptr);
  ASSERT_EQ(rs->MoveNext(&r), S_OK);
  rs->Delete();
  rs->Close();
  EXPECT_EQ(Ints(c, "select count(*) from KRWST"), std::vector<int32_t>{1});
  rs->Open(c, "select * from KRWST", 1, 0, const_cast<ZAMBINDINFO*>(kScreen), 3, 24, nullptr);
  EXPECT_THROW(rs->Update(&r), _com_error);
  wpdb::UnregisterProcedure("test_rw");
}

// A cursor writing many rows prepares its insert once: every row still
// takes its own values, a refused row is told and leaves the cursor and the
// transaction writing, and the rows written are the cursor's to move over.
TEST_F(DbTest, WriteCursorInsertsRowAfterRowAndGoesOnAfterARefusedOne) {
  MakeDb("T5");
  auto c = Connect("T5");
  c->Execute("CREATE TABLE KRWST (KRWST_User VARCHAR(10), KRWST_Code INT PRIMARY KEY, KRWST_State VARBINARY(4))");
  IZAMRecordsetPtr rs;
  ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
  c->BeginTrans();
  rs->Open(c, "select KRWST_User, KRWST_Code, KRWST_State from KRWST where 1 = 0", 3, 0,
           const_cast<ZAMBINDINFO*>(kScreen), 3, 24, nullptr);
  const Screen rows[] = {{"taro", 1, {1}}, {"jiro", 2, {2}}, {"dup", 1, {9}}, {"saburo", 3, {3}}};
  for (const Screen& r : rows)
    EXPECT_EQ(rs->raw_Insert(&r), r.state[0] == 9 ? DB_E_INTEGRITYVIOLATION : S_OK) << r.user;
  Screen back{};
  ASSERT_EQ(rs->MoveFirst(&back), S_OK);
  EXPECT_STREQ(back.user, "taro");
  rs->Close();
  c->CommitTrans();
  rs->Open(c, "select KRWST_User, KRWST_Code, KRWST_State from KRWST order by KRWST_Code", 1, 0,
           const_cast<ZAMBINDINFO*>(kScreen), 3, 24, nullptr);
  std::string stored;
  for (Screen r{}; rs->MoveNext(&r) == S_OK;)
    stored += std::string(r.user) + " " + std::to_string(r.code) + " " + std::to_string(r.state[0]) + ";";
  EXPECT_EQ(stored, "taro 1 1;jiro 2 2;saburo 3 3;");
}

#pragma pack(push, 1)
struct __attribute__((packed)) Loaded {
  int32_t id;
  char name[401];
  double rate;
  double day;
  uint8_t bits[4];
};
#pragma pack(pop)
static const ZAMBINDINFO kLoaded[] = {
    {0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 401}, {405, DBTYPE_R8, 8}, {413, DBTYPE_DATE, 8}, {421, DBTYPE_BYTES, 4}};

// Rows appended to a write cursor are written in batches (on the server as
// COPY data): each arrives as the same row inserted through the cursor
// would, the texts and bytes the copy form escapes included; a statement
// between appends sees the rows appended before it; a refused row is told
// by an append or the flush and its transaction is left usable, to roll back.
TEST_F(DbTest, AppendedRowsArriveAsInsertedOnesWouldInBatches) {
  MakeDb("T7");
  auto c = Connect("T7");
  for (const char* t : {"KLOAD", "KINS"})
    c->Execute((std::string("CREATE TABLE ") + t + " (K_Id INT PRIMARY KEY, K_Name VARCHAR(400), K_Rate FLOAT, " +
                "K_Day DATETIME, K_Bits VARBINARY(4))")
                   .c_str());
  const char* names[] = {"a\tb", "line\nnext\r", "back\\slash \\N", "\\.", "", "給与 ｶﾅ", "'quoted' \"too\""};
  const double rates[] = {0.1, 1e300, -2.5, 0};
  auto row = [&](int32_t id) {
    Loaded r{};
    r.id = id;
    std::string n = names[id % 7];
    if (id >= 7) n += std::string(300, char('a' + id % 26)) + std::to_string(id);
    std::snprintf(r.name, sizeof r.name, "%s", n.c_str());
    r.rate = rates[id % 4];
    r.day = id % 3 ? 45000.5 + id : 0;  // a date and time, or none
    const uint8_t bits[4] = {0, '\\', 0xff, uint8_t(id)};
    std::memcpy(r.bits, bits, 4);
    return r;
  };
  IZAMRecordsetPtr rs, ins;
  ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
  ASSERT_EQ(ins.CreateInstance(CLSID_ZAMRecordset), S_OK);
  c->BeginTrans();
  const char* cols = "select K_Id, K_Name, K_Rate, K_Day, K_Bits from ";
  rs->Open(c, (std::string(cols) + "KLOAD where 1 = 0").c_str(), 2, 0, const_cast<ZAMBINDINFO*>(kLoaded), 5, 40,
           nullptr);
  ins->Open(c, (std::string(cols) + "KINS where 1 = 0").c_str(), 2, 0, const_cast<ZAMBINDINFO*>(kLoaded), 5, 40,
            nullptr);
  IZAMRecordsetAppend* append = nullptr;
  ASSERT_EQ(rs->QueryInterface(IZAMRecordsetAppend::iid, reinterpret_cast<void**>(&append)), S_OK);
  // 4,000 rows of about 330 bytes: more than one batch of a megabyte.
  const int32_t kRows = 4000;
  for (int32_t id = 0; id < kRows; ++id) {
    Loaded r = row(id);
    ASSERT_EQ(append->raw_Append(&r), S_OK) << id;
    if (id < 50) ins->Insert(&r);
    if (id == 9) EXPECT_EQ(Ints(c, "select count(*) from KLOAD"), std::vector<int32_t>{10});
  }
  EXPECT_EQ(append->raw_Flush(), S_OK);
  ins->Close();
  c->CommitTrans();
  EXPECT_EQ(Ints(c, "select count(*) from KLOAD"), std::vector<int32_t>{kRows});
  EXPECT_EQ(Ints(c, "select count(*) from (select * from KLOAD where K_Id < 50 except select * from KINS) d"),
            std::vector<int32_t>{0});
  EXPECT_EQ(Ints(c, "select count(*) from (select * from KINS except select * from KLOAD) d"), std::vector<int32_t>{0});
  EXPECT_EQ(Ints(c, "select count(*) from KLOAD where K_Day is null"), std::vector<int32_t>{(kRows + 2) / 3});
  Loaded back{};
  rs->Close();
  rs->Open(c, (std::string(cols) + "KLOAD where K_Id = 2").c_str(), 1, 0, const_cast<ZAMBINDINFO*>(kLoaded), 5, 40,
           nullptr);
  ASSERT_EQ(rs->MoveNext(&back), S_OK);
  Loaded want = row(2);
  EXPECT_STREQ(back.name, want.name);
  // Copies: the packed fields are not aligned for a reference.
  EXPECT_EQ(+back.rate, +want.rate);
  EXPECT_EQ(+back.day, +want.day);
  EXPECT_EQ(std::memcmp(back.bits, want.bits, 4), 0);
  rs->Close();

  // A key already there: refused, the transaction usable until rolled back.
  c->BeginTrans();
  rs->Open(c, (std::string(cols) + "KLOAD where 1 = 0").c_str(), 2, 0, const_cast<ZAMBINDINFO*>(kLoaded), 5, 40,
           nullptr);
  HRESULT hr = S_OK;
  for (int32_t id : {kRows, kRows + 1, 5, kRows + 2})
    if (Loaded r = row(id); SUCCEEDED(hr)) hr = append->raw_Append(&r);
  if (SUCCEEDED(hr)) hr = append->raw_Flush();
  EXPECT_EQ(hr, DB_E_INTEGRITYVIOLATION);
  EXPECT_EQ(Ints(c, "select count(*) from KINS"), std::vector<int32_t>{50});
  c->RollbackTrans();
  EXPECT_EQ(Ints(c, "select count(*) from KLOAD"), std::vector<int32_t>{kRows});
  append->Release();
}

// A large read in a transaction streams from the server a chunk at a time:
// it still gives every row in order while other statements run between its
// rows (a refused one among them), while a second read runs beside it,
// after a read started again, and after the transaction ends midway.
TEST_F(DbTest, ReadsInATransactionGiveEveryRowWithStatementsBetween) {
  MakeDb("T8");
  auto c = Connect("T8");
  c->Execute("CREATE TABLE KBIG (B_Id INT PRIMARY KEY, B_Text VARCHAR(20))");
  c->Execute("CREATE TABLE KLOG (L_Id INT PRIMARY KEY)");
  c->BeginTrans();
  for (int base = 0; base < 2500; base += 500) {
    std::string sql = "INSERT INTO KBIG VALUES ";
    for (int k = base; k < base + 500; ++k) sql += (k > base ? ", (" : "(") + std::to_string(k) + ", 'row " + std::to_string(k) + "')";
    c->Execute(sql.c_str());
  }
  c->CommitTrans();
#pragma pack(push, 1)
  struct __attribute__((packed)) Big {
    int32_t id;
    char text[21];
  };
#pragma pack(pop)
  const ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 21}};
  auto open = [&](IZAMRecordsetPtr& rs, const char* where) {
    ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
    rs->Open(c, (std::string("select B_Id, B_Text from KBIG ") + where + " order by B_Id").c_str(), 4, 0,
             const_cast<ZAMBINDINFO*>(bind), 2, 16, nullptr);
  };
  c->BeginTrans();
  IZAMRecordsetPtr a, b;
  open(a, "");
  open(b, "where B_Id >= 1000");
  Big row{}, other{};
  int32_t want = 0, want_b = 1000;
  std::string wrong;
  for (; a->MoveNext(&row) == S_OK; ++want) {
    if (row.id != want || std::string(row.text) != "row " + std::to_string(want))
      wrong += std::to_string(want) + ":" + std::to_string(row.id) + " ";
    if (want % 3 == 0 && b->MoveNext(&other) == S_OK && other.id != want_b++) wrong += "b" + std::to_string(other.id) + " ";
    if (want % 100 == 0) c->Execute(("INSERT INTO KLOG VALUES (" + std::to_string(want) + ")").c_str());
    if (want == 1200) EXPECT_EQ(Try(c, "INSERT INTO KLOG VALUES (0)"), DB_E_INTEGRITYVIOLATION);
    if (want == 1500) {
      EXPECT_EQ(Ints(c, "select count(*) from KLOG"), std::vector<int32_t>{16});
      // Read again from the start of the second read's rows.
      ASSERT_EQ(b->MoveFirst(&other), S_OK);
      EXPECT_EQ(other.id, 1000);
      want_b = 1001;
    }
    if (want == 2100) c->CommitTrans();  // the rest still comes
  }
  EXPECT_EQ(want, 2500);
  EXPECT_EQ(wrong, "");
  while (b->MoveNext(&other) == S_OK)
    if (other.id != want_b++) wrong += "b" + std::to_string(other.id) + " ";
  EXPECT_EQ(want_b, 2500);
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(Ints(c, "select count(*) from KLOG"), std::vector<int32_t>{25});

  // A read whose rows the server cannot make (a division by zero, which
  // the embedded engine gives as no value) fails and leaves its
  // transaction usable.
  c->BeginTrans();
  IZAMRecordsetPtr bad;
  ASSERT_EQ(bad.CreateInstance(CLSID_ZAMRecordset), S_OK);
  const ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  bad->Open(c, "select 100 / (B_Id - 1800) from KBIG", 4, 0, const_cast<ZAMBINDINFO*>(one), 1, 8,
            nullptr);
  int32_t v = 0;
  long read = 0;
  HRESULT hr;
  while ((hr = bad->raw_MoveNext(&v)) == S_OK) ++read;
  EXPECT_TRUE(hr == DB_S_ENDOFROWSET ? read == 2500 : FAILED(hr) && read < 1800) << read;
  bad->Close();
  c->Execute("INSERT INTO KLOG VALUES (99999)");
  c->CommitTrans();
  EXPECT_EQ(Ints(c, "select count(*) from KLOG"), std::vector<int32_t>{26});
}

#pragma pack(push, 1)
struct __attribute__((packed)) Header {
  char name[129];
  char desc[256];
  int32_t type;
  int32_t position;
  char db[129];
  double finish;
  uint8_t last_lsn[19];
  uint8_t base_lsn[19];
};
struct __attribute__((packed)) FileRow {
  char logical[129];
  char physical[261];
};
#pragma pack(pop)

namespace {
std::vector<Header> Headers(IZAMDatabase* c, const std::string& dev) {
  // BackupName, BackupDescription, BackupType, .. Position(6), .. DatabaseName(10), .. LastLSN(15), DatabaseBackupLSN(17), BackupFinishDate(19)
  ZAMBINDINFO b[19] = {};
  uint16_t off = 0;
  auto at = [&](int col, uint16_t type, uint32_t size, uint16_t o) { b[col - 1] = {o, type, size}; };
  at(1, DBTYPE_STR, 129, offsetof(Header, name));
  at(2, DBTYPE_STR, 256, offsetof(Header, desc));
  at(3, DBTYPE_I4, 4, offsetof(Header, type));
  at(6, DBTYPE_I4, 4, offsetof(Header, position));
  at(10, DBTYPE_STR, 129, offsetof(Header, db));
  at(15, DBTYPE_NUMERIC, 19, offsetof(Header, last_lsn));
  at(17, DBTYPE_NUMERIC, 19, offsetof(Header, base_lsn));
  at(19, DBTYPE_DATE, 8, offsetof(Header, finish));
  (void)off;
  // the columns not read still need a place: a scratch tail
  for (auto& x : b)
    if (x.size == 0) x = {sizeof(Header) - 1, DBTYPE_UI1, 0};
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  rs->Open(c, ("RESTORE HEADERONLY FROM DISK = '" + dev + "'").c_str(), 4, 0, b, 19, 19 * 8, nullptr);
  std::vector<Header> out;
  Header h;
  while (rs->MoveNext(&h) == S_OK) out.push_back(h);
  return out;
}
}  // namespace

TEST_F(DbTest, BackupListsSetsAndRestoresWithMove) {
  MakeDb("KWENSRVDB001");
  {
    auto c = Connect("KWENSRVDB001");
    c->Execute("CREATE TABLE COMPT (COMPT_Name VARCHAR(40))");
    c->Execute("INSERT INTO COMPT VALUES('first')");
  }
  const std::string dev = "C:\\data\\it''s.bak";  // the quote arrives doubled
  master_->Execute(("BACKUP DATABASE KWENSRVDB001 TO DISK = '" + dev +
                    "' WITH DESCRIPTION = '月次 O''Brien',NAME = 'KWENDX', FORMAT")
                       .c_str());
  {
    auto c = Connect("KWENSRVDB001");
    c->Execute("INSERT INTO COMPT VALUES('second')");
  }
  master_->Execute(("BACKUP DATABASE KWENSRVDB001 TO DISK = '" + dev + "' WITH DESCRIPTION = 'diff',NAME = 'KWENDX', DIFFERENTIAL").c_str());
  auto h = Headers(master_, dev);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_STREQ(h[0].desc, "月次 O'Brien");
  EXPECT_STREQ(h[0].name, "KWENDX");
  EXPECT_EQ(+h[0].type, 1);
  EXPECT_EQ(+h[1].type, 5);
  EXPECT_EQ(+h[1].position, 2);
  EXPECT_STREQ(h[1].db, "KWENSRVDB001");
  EXPECT_GT(+h[0].finish, 40000.0);
  EXPECT_EQ(std::memcmp(h[0].last_lsn, h[1].base_lsn, 19), 0);  // the differential belongs to the full set

  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO fb[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_STR, 261}};
  rs->Open(master_, ("RESTORE FILELISTONLY FROM DISK = '" + dev + "' WITH FILE = 1").c_str(), 4, 0, fb, 2, 16, nullptr);
  FileRow f;
  ASSERT_EQ(rs->MoveNext(&f), S_OK);
  EXPECT_STREQ(f.logical, "KWENSRVDB001_dat");
  EXPECT_STREQ(f.physical, "C:\\data\\KWENSRVDB001.mdf");
  rs->Close();

  // Into a side copy with MOVE, full then differential.
  master_->Execute(("RESTORE DATABASE KWENSRVDBBKUP001 FROM DISK = '" + dev +
                    "' WITH FILE = 1, NORECOVERY, MOVE 'KWENSRVDB001_dat' TO 'C:\\data\\side.mdf', MOVE "
                    "'KWENSRVDB001_log' TO 'C:\\data\\side.ldf'")
                       .c_str());
  EXPECT_TRUE(fs::exists(root_ / "drives/c/data/side.mdf"));
  EXPECT_THROW(Connect("KWENSRVDBBKUP001"), _com_error);  // restoring
  master_->Execute(("RESTORE DATABASE KWENSRVDBBKUP001 FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY").c_str());
  EXPECT_EQ(Ints(Connect("KWENSRVDBBKUP001"), "select count(*) from COMPT"), std::vector<int32_t>{2});
  EXPECT_EQ(Ints(master_, "select count(*) from sysdatabases where name = 'KWENSRVDBBKUP001'"), std::vector<int32_t>{1});
  EXPECT_EQ(Ints(master_, "select count(*) from restorehistory where destination_database_name = 'KWENSRVDBBKUP001'"),
            std::vector<int32_t>{2});

  // Refused restores.
  const std::string refused[] = {
      "RESTORE DATABASE KWENSRVDB001 FROM DISK = '" + dev + "' WITH FILE = 3, RECOVERY",
      "RESTORE DATABASE KWENSRVDB001 FROM DISK = '" + dev + "' WITH FILE = 2, RECOVERY",  // no full base
      "RESTORE DATABASE KWENSRVDB001 FROM DISK = 'C:\\data\\none.bak' WITH FILE = 1, RECOVERY",
      "RESTORE DATABASE X FROM DISK = '" + dev + "' WITH FILE = 1, MOVE 'nosuch' TO 'C:\\data\\x.mdf'",
  };
  for (const std::string& r : refused) EXPECT_EQ(Try(master_, r), DB_E_ERRORSINCOMMAND) << r;
  MakeDb("OTHER");
  EXPECT_EQ(Try(master_, "RESTORE DATABASE OTHER FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY"), DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Try(master_, "RESTORE DATABASE OTHER FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY, REPLACE"), S_OK);

  // The original back to the first set, and FORMAT leaves one set.
  master_->Execute(("RESTORE DATABASE KWENSRVDB001 FROM DISK = '" + dev + "' WITH FILE = 1, RECOVERY").c_str());
  EXPECT_EQ(Ints(Connect("KWENSRVDB001"), "select count(*) from COMPT"), std::vector<int32_t>{1});
  master_->Execute(("BACKUP DATABASE KWENSRVDB001 TO DISK = '" + dev + "' WITH DESCRIPTION = 'x',NAME = 'KWENDX', FORMAT").c_str());
  EXPECT_EQ(Headers(master_, dev).size(), 1u);
  EXPECT_EQ(Try(master_, "RESTORE HEADERONLY FROM DISK = 'C:\\data\\KWENSRVDB001.mdf'"), DB_E_ERRORSINCOMMAND);
  master_->Execute("DBCC SHRINKDATABASE ( KWENSRVDB001 ) ");
  master_->Execute("DBCC DBREINDEX ( 'KWENSRVDB001.dbo.COMPT' ) ");
  master_->Execute("if exists(select * from sysobjects where name = 'LGDT' and type = 'U') DBCC DBREINDEX ('KWENSRVDB001.dbo.LGDT')");
  EXPECT_EQ(Try(master_, "DBCC DBREINDEX ( 'KWENSRVDB001.dbo.LGDT' ) "), DB_E_ERRORSINCOMMAND);
}

TEST_F(DbTest, SingleUserRefusesSecondConnection) {
  MakeDb("SU");
  auto a = Connect("SU");
  auto b = Connect("SU");
  a->Execute("ALTER DATABASE [SU] SET SINGLE_USER WITH ROLLBACK IMMEDIATE");
  EXPECT_EQ(Try(b, "select 1"), DB_E_ERRORSINCOMMAND);  // turned out
  EXPECT_THROW(Connect("SU"), _com_error);
  EXPECT_EQ(Try(master_, "USE SU"), DB_E_ERRORSINCOMMAND);
  a->Execute("select 1");
  a->Close();
  auto c = Connect("SU");  // the slot is free again
  EXPECT_THROW(Connect("SU"), _com_error);
  c->Execute("ALTER DATABASE [SU] SET MULTI_USER");
  auto d = Connect("SU");
  EXPECT_EQ(Try(master_, "DROP DATABASE SU"), DB_E_ERRORSINCOMMAND);  // in use
  c->Close();
  d->Close();
  master_->Execute("EXEC sp_detach_db N'SU', 'true'");
  EXPECT_TRUE(fs::exists(root_ / "drives/c/data/SU.mdf"));
  EXPECT_EQ(Ints(master_, "SELECT COUNT(*) FROM SYSDATABASES WHERE NAME = 'SU'"), std::vector<int32_t>{0});
}

TEST_F(DbTest, LoginsAndConnectionText) {
  master_->Execute("sp_addlogin 'TEVARIN_ID', 'p;w''d'");
  EXPECT_EQ(Try(master_, "sp_addlogin 'TEVARIN_ID', 'x'"), DB_E_ERRORSINCOMMAND);
  master_->Execute("sp_addsrvrolemember 'TEVARIN_ID', 'sysadmin'");
  auto ok = [&](const std::string& text) {
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    try {
      c->Open(text.c_str());
      return S_OK;
    } catch (const _com_error& e) {
      return e.Error();
    }
  };
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=TEVARIN_ID;pwd=\"p;w'd\";"), S_OK);
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=TEVARIN_ID;pwd=wrong;"),
            DB_E_ERRORSOCCURRED);
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=nobody;pwd=;"), DB_E_ERRORSOCCURRED);
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=x;Initial Catalog=msdb;"),
            E_INVALIDARG);
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=NOSUCHDB;uid=sa;pwd=" + wmtest::SaPassword() + ";"),
            DB_E_ERRORSOCCURRED);
  EXPECT_EQ(ok("Provider=SQLOLEDB;Data Source=(local)\\../x;Initial Catalog=master;uid=sa;pwd=;"), E_FAIL);
  // Passwords are kept as salted hashes only.
  EXPECT_EQ(Ints(master_, "select count(*) from wp_logins where hash like '%p;w%' or length(salt) <> 16"),
            std::vector<int32_t>{0});
  auto again = master_->CreateNewObject();
  again->Open(master_->GetConnectionString());
  EXPECT_EQ(Text(again, "select LEFT(@@version, CHARINDEX(' ', @@version)) ProductName"),
            wmtest::OnTestServer() ? "PostgreSQL " : "SQLite ");
  EXPECT_EQ(Text(again, "SELECT SERVERPROPERTY('ProductLevel')"), "RTM");
}

TEST_F(DbTest, SharedTransactionsAndNesting) {
  MakeDb("TX");
  auto a = Connect("TX");
  auto b = Connect("TX");
  a->Execute("CREATE TABLE T (n INT)");
  a->BeginTrans();
  b->BeginTrans();  // same file, same process: one transaction, nested
  EXPECT_EQ(b->GetTransCount(), 2);
  b->Execute("INSERT INTO T VALUES(1)");
  b->CommitTrans();
  EXPECT_EQ(a->GetTransCount(), 1);
  a->RollbackTrans();
  EXPECT_EQ(Ints(a, "select count(*) from T"), std::vector<int32_t>{0});
  EXPECT_THROW(a->CommitTrans(), _com_error);
  a->BeginTrans();
  EXPECT_EQ(Try(a, "BACKUP DATABASE TX TO DISK = 'C:\\data\\t.bak'"), DB_E_ERRORSINCOMMAND);  // not inside a transaction
  a->RollbackTrans();
}

// A statement that fails inside a transaction fails alone, as on the
// embedded engine: what ran before it and what runs after it commit.
TEST_F(DbTest, AFailedStatementInATransactionLeavesTheRestOfIt) {
  MakeDb("TF");
  auto a = Connect("TF");
  a->Execute("CREATE TABLE T (n INT PRIMARY KEY, s VARCHAR(10))");
  a->BeginTrans();
  a->Execute("INSERT INTO T VALUES(1, 'a')");
  EXPECT_NE(Try(a, "INSERT INTO T VALUES(1, 'again')"), S_OK);   // fails when it runs
  EXPECT_NE(Try(a, "INSERT INTO NoSuchTable VALUES(2)"), S_OK);  // fails when it is prepared
  EXPECT_NE(Try(a, "SELEKT 1"), S_OK);
  a->Execute("INSERT INTO T VALUES(2, 'b')");
  EXPECT_EQ(Ints(a, "select count(*) from T"), std::vector<int32_t>{2});
  a->CommitTrans();
  EXPECT_EQ(Ints(a, "select n from T order by n"), (std::vector<int32_t>{1, 2}));
  // Outside a transaction each statement is its own.
  EXPECT_NE(Try(a, "INSERT INTO T VALUES(2, 'again')"), S_OK);
  a->Execute("INSERT INTO T VALUES(3, 'c')");
  EXPECT_EQ(Ints(a, "select count(*) from T"), std::vector<int32_t>{3});
}

TEST_F(DbTest, KilledWriterLosesNothingCommitted) {
  MakeDb("CR");
  {
    auto c = Connect("CR");
    c->Execute("CREATE TABLE T (n INT)");
    c->Execute("INSERT INTO T VALUES(1)");
  }
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t pid = fork();
  if (pid == 0) {
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    c->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=CR;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
    c->Execute("INSERT INTO T VALUES(2)");  // committed
    c->BeginTrans();
    for (int i = 0; i < 1000; ++i) c->Execute("INSERT INTO T VALUES(3)");
    (void)!write(pipefd[1], "x", 1);
    pause();
    _exit(0);
  }
  close(pipefd[1]);  // a child that dies early ends the read at once
  char x;
  const ssize_t got = read(pipefd[0], &x, 1);
  close(pipefd[0]);
  ASSERT_EQ(got, 1) << "the child died before its transaction";
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  auto c = Connect("CR");
  EXPECT_EQ(Ints(c, "select n from T order by n"), (std::vector<int32_t>{1, 2}));
  c->Execute("INSERT INTO T VALUES(4)");  // no lock left behind
}

// The instance folder and the database files are the owner's alone.
TEST_F(DbTest, InstanceAndDatabaseFilesAreTheOwnersOnly) {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine's own files";
  const mode_t old = ::umask(022);
  MakeDb("M1");
  auto c = Connect("M1");
  c->Execute("CREATE TABLE T (a INT)");
  auto mode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
  };
  EXPECT_EQ(mode(root_ / "instance"), 0700u);
  EXPECT_EQ(mode(root_ / "instance/MSSQLSERVER"), 0700u);
  EXPECT_EQ(mode(root_ / "instance/MSSQLSERVER/master.db"), 0600u);
  EXPECT_EQ(mode(root_ / "drives/c/data/M1.mdf"), 0600u);
  EXPECT_EQ(mode(root_ / "drives/c/data/M1.mdf-wal"), 0600u);
  // The files the instance makes empty: the log of an attach and an added file.
  EXPECT_EQ(mode(root_ / "drives/c/data/M1.ldf"), 0600u);
  master_->Execute("ALTER DATABASE M1 ADD FILE (NAME = M1_x, FILENAME = 'C:\\data\\M1x.ndf')");
  EXPECT_EQ(mode(root_ / "drives/c/data/M1x.ndf"), 0600u);
  ::umask(old);
}

// The folders the instance makes for a backup device and for a database
// are 0700 and their files 0600, whatever the umask (0277 would leave a
// folder that even its owner cannot write).
TEST_F(DbTest, FoldersOfBackupsAndDatabasesAreTheOwnersOnlyWhateverTheUmask) try {
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine's own files";
  auto mode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
  };
  MakeDb("M1");
  Connect("M1")->Execute("CREATE TABLE T (a INT)");
  for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
    const std::string sub = "u" + std::to_string(mask);
    const mode_t old = ::umask(mask);
    master_->Execute(("BACKUP DATABASE M1 TO DISK = 'C:\\bk" + sub + "\\in\\m1.bak' WITH INIT").c_str());
    master_->Execute(("RESTORE DATABASE N" + sub + " FROM DISK = 'C:\\bk" + sub + "\\in\\m1.bak' WITH MOVE 'M1_dat' TO " +
                      "'C:\\db" + sub + "\\n.mdf', MOVE 'M1_log' TO 'C:\\db" + sub + "\\n.ldf'")
                         .c_str());
    ::umask(old);
    const fs::path c = root_ / "drives/c";
    EXPECT_EQ(mode(c / ("bk" + sub)), 0700u) << mask;
    EXPECT_EQ(mode(c / ("bk" + sub) / "in"), 0700u) << mask;
    EXPECT_EQ(mode(c / ("bk" + sub) / "in/m1.bak"), 0600u) << mask;
    EXPECT_EQ(mode(c / ("db" + sub)), 0700u) << mask;
    EXPECT_EQ(mode(c / ("db" + sub) / "n.mdf"), 0600u) << mask;
  }
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

namespace {
// A connection kept by an object made before the instance layer was first
// used: it is closed while the program exits, after everything made later.
struct ClosedAtExit {
  IZAMDatabasePtr c;
  ~ClosedAtExit() {
    if (c) c->raw_Close();
  }
} g_closedAtExit;
}  // namespace

// Run only as the child of the test below: opens that connection and exits.
TEST(DbExit, DISABLED_ChildClosesAtExit) {
  ASSERT_EQ(g_closedAtExit.c.CreateInstance(CLSID_ZAMDatabase), S_OK);
  g_closedAtExit.c->Open(
      ("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
}

// The connection map outlives every connection: a program whose last
// connection closes during exit ends cleanly (the sanitizer build sees a
// use after free otherwise).
TEST_F(DbTest, AConnectionClosedDuringExitEndsCleanly) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/proc/self/exe", "db_tests", "--gtest_filter=DbExit.DISABLED_ChildClosesAtExit",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A session the server ends while it keeps running (another workstation's
// single-user switch, an administrator): its statement fails with the
// ended-session text, counted once; the session is not made again behind
// the caller's back, and a transaction of it is gone. The database opened
// anew works, and a session of the same process on another database goes
// on untouched.
TEST_F(DbTest, ASessionTheServerEndsStaysEndedUntilTheDatabaseIsOpenedAgain) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine has no server to end a session";
  MakeDb("LOST");
  MakeDb("OTHER");
  auto c = Connect("LOST");
  auto other = Connect("OTHER");
  c->Execute("CREATE TABLE T (n INT)");
  c->Execute("INSERT INTO T VALUES(1)");
  EXPECT_EQ(Ints(other, "select 1"), std::vector<int32_t>{1});
  const uint64_t before = wpdb::ServerLosses();
  c->BeginTrans();
  c->Execute("INSERT INTO T VALUES(2)");
  EXPECT_NE(Try(c, "select pg_terminate_backend(pg_backend_pid())"), S_OK);
  EXPECT_NE(last_.find(wpdb::kSessionEndedText), std::string::npos) << last_;
  EXPECT_EQ(wpdb::ServerLosses(), before + 1);
  EXPECT_NE(Try(c, "INSERT INTO T VALUES(3)"), S_OK);
  c->RollbackTrans();
  EXPECT_NE(Try(c, "select n from T"), S_OK) << "made again behind the caller's back";
  EXPECT_NE(last_.find(wpdb::kSessionEndedText), std::string::npos) << last_;
  EXPECT_EQ(wpdb::ServerLosses(), before + 1);
  c.Release();
  EXPECT_EQ(Ints(Connect("LOST"), "select n from T order by n"), std::vector<int32_t>{1});
  EXPECT_EQ(Ints(other, "select 2"), std::vector<int32_t>{2});
}

// A server stopped (as a crash or `pg_ctl stop -m immediate` stops it)
// under an open session, then started again: the statement meeting the
// stop fails with the lost-server text, one loss is counted however many
// statements meet it, and once the server is back the next statement makes
// the session again and goes on with the stored rows. The server is one of
// the test's own, so that no other test's sessions go with it.
TEST_F(DbTest, AServerStoppedAndStartedIsRejoinedAtTheNextStatement) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine has no server to lose";
  FILE* p = popen((std::string("bash '") + WM_PGSERVER_SCRIPT + "' start").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512] = {};
  const bool read = std::fgets(buf, sizeof buf, p) != nullptr;
  ASSERT_EQ(pclose(p), 0);
  ASSERT_TRUE(read);
  std::string dir(buf);
  while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
  const fs::path ctl = root_ / "ctl.sh";
  std::ofstream(ctl) << "bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)\n"
                        "if [ \"$(id -u)\" -eq 0 ]; then o=\"runuser -u nobody --\"; else o=; fi\n"
                        // the test server commits without waiting for its log: written out first
                        "if [ \"$1\" = stop ]; then \"$bin/psql\" -h '" << dir << "' -U wagemont -d postgres -qc CHECKPOINT && "
                        "$o \"$bin/pg_ctl\" -D '" << dir << "/data' -m immediate -w stop; "
                        "else $o \"$bin/pg_ctl\" -D '" << dir << "/data' -l '" << dir << "/server.log' -w start; fi\n";
  const fs::path home = root_ / "own";
  fs::create_directories(home / "drives/c/data");
  fs::create_directories(home / "settings");
  std::ofstream(home / "settings/instances.ini")
      << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << dir << "\nUser=wagemont\nPrefix=own" << getpid() << "_\n";
  const std::string keep = std::getenv("WAGEMONT_HOME");
  // The instance is the process's while a connection holds it: the
  // fixture's goes, so that the one of the own server's data root is made.
  master_.Release();
  setenv("WAGEMONT_HOME", home.c_str(), 1);
  try {
    IZAMDatabasePtr m;
    ASSERT_EQ(m.CreateInstance(CLSID_ZAMDatabase), S_OK);
    m->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
    std::ofstream((home / "drives/c/data/R.mdf").string()).flush();
    m->Execute("CREATE DATABASE R ON PRIMARY (NAME = R_dat, FILENAME = 'C:\\data\\R.mdf') LOG ON (NAME = R_log, "
               "FILENAME = 'C:\\data\\R.ldf') FOR ATTACH");
    auto c = Connect("R");
    c->Execute("CREATE TABLE T (n INT)");
    c->Execute("INSERT INTO T VALUES(1)");
    const uint64_t before = wpdb::ServerLosses();
    ASSERT_EQ(std::system(("bash '" + ctl.string() + "' stop >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(Try(c, "INSERT INTO T VALUES(2)"), S_OK);
    EXPECT_TRUE(wpdb::IsServerLost(last_)) << last_;
    EXPECT_EQ(last_.find(wpdb::kSessionEndedText), std::string::npos) << last_;
    EXPECT_NE(Try(c, "INSERT INTO T VALUES(3)"), S_OK);
    EXPECT_NE(last_.find(wpdb::kServerUnreachableText), std::string::npos) << last_;
    EXPECT_NE(Try(m, "select 1"), S_OK);
    EXPECT_EQ(wpdb::ServerLosses(), before + 1);
    ASSERT_EQ(std::system(("bash '" + ctl.string() + "' start >/dev/null 2>&1").c_str()), 0);
    c->Execute("INSERT INTO T VALUES(4)");
    EXPECT_EQ(Ints(c, "select n from T order by n"), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Ints(m, "select count(*) from sysdatabases where name = 'R'"), std::vector<int32_t>{1});
    EXPECT_EQ(wpdb::ServerLosses(), before + 1);
  } catch (const _com_error& e) {
    ADD_FAILURE() << wp::Cp932ToUtf8(e.Description());
  }
  std::string err;
  EXPECT_TRUE(wpdb::DropServerDatabases("MSSQLSERVER", &err)) << err;
  setenv("WAGEMONT_HOME", keep.c_str(), 1);
  EXPECT_EQ(std::system((std::string("bash '") + WM_PGSERVER_SCRIPT + "' stop '" + dir + "'").c_str()), 0);
}
