// Procedure calls through both faces of the connection, arguments that a
// live result still needs, and the text and date conversions of the binding.
#include <cmath>
#include <cstring>
#include <vector>

#include "db/procs.h"
#include "fixture.h"
#include "src/bind.h"
#include "win/mbcs.h"

namespace {
// Runs text through the narrow face, or the BSTR face as a COM caller does.
HRESULT TryFace(IZAMDatabase* c, const std::string& cp932, bool wide, std::string* msg) {
  try {
    if (wide) c->Execute(_bstr_t(cp932.c_str()));
    else c->Execute(cp932.c_str());
    return S_OK;
  } catch (const _com_error& e) {
    *msg = e.Description();
    return e.Error();
  }
}
HRESULT TryNarrow(IZAMDatabase* c, const std::string& t, std::string* msg) { return TryFace(c, t, false, msg); }
HRESULT TryWide(IZAMDatabase* c, const std::string& t, std::string* msg) { return TryFace(c, t, true, msg); }
}  // namespace

TEST_F(DbTest, NarrowAndBstrCallsAgree) {
  MakeDb("C1");
  auto c = Connect("C1");
  c->Execute("CREATE TABLE P (id VARCHAR(20) PRIMARY KEY, n INT, d DATETIME, b VARBINARY(4))");
  wpdb::RegisterProcedure({"c_put", {"id", "n", "d", "b"}, "INSERT INTO P VALUES(@id, @n, @d, @b)", {}, {}, {}, {"d"}});
  std::string msg;
  // 表 ends in 0x5C and ソ in 0x5C too: neither may escape the closing quote
  ASSERT_EQ(TryNarrow(c, "exec c_put '社員表''ソ', 1, '2024/6/1', 0x0102", &msg), S_OK) << msg;
  ASSERT_EQ(TryWide(c, "exec c_put '社員表''ソ2', 2, '2024/6/1', 0x0102", &msg), S_OK) << msg;
  EXPECT_EQ(Text(c, "select id from P where n = 1"), "社員表'ソ");
  EXPECT_EQ(Text(c, "select id from P where n = 2"), "社員表'ソ2");
  EXPECT_EQ(Ints(c, "select count(*) from P where d = '2024-06-01 00:00:00' and b = X'0102'"),
            std::vector<int32_t>({2}));

  // Refusals are the same on both faces, and change nothing.
  const char* const bad[] = {
      "exec c_put 'unterminated, 3, NULL, NULL",
      "exec c_put 'a', 3, NULL, NULL; drop table P",
      "{call c_put('a', 3, NULL, NULL)} select 1",
      "exec c_put 'a', 3",
      "exec c_put 'a', 3, NULL, NULL, 4",
      "exec c_put 'a' 3, NULL, NULL",
  };
  for (const char* text : bad) {
    std::string narrow, wide;
    HRESULT hn = TryNarrow(c, text, &narrow), hw = TryWide(c, text, &wide);
    EXPECT_EQ(hn, DB_E_ERRORSINCOMMAND) << text;
    EXPECT_EQ(hn, hw) << text;
    EXPECT_EQ(narrow, wide) << text;
    EXPECT_FALSE(narrow.empty()) << text;
  }
  EXPECT_EQ(Ints(c, "select count(*) from P"), std::vector<int32_t>({2}));
  wpdb::UnregisterProcedure("c_put");
}

TEST_F(DbTest, RowsOfACallKeepTheirArgumentsWhileTheConnectionRunsOn) {
  MakeDb("C2");
  auto c = Connect("C2");
  c->Execute("CREATE TABLE Q (id VARCHAR(20), n INT)");
  c->Execute("INSERT INTO Q VALUES('aaaa', 1)");
  c->Execute("INSERT INTO Q VALUES('aaaa', 2)");
  c->Execute("INSERT INTO Q VALUES('bbbb', 3)");
  wpdb::RegisterProcedure({"c_find", {"id"}, "SELECT n FROM Q WHERE id = @id ORDER BY n", {}, {}, {}, {}});
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  IZAMRecordsetPtr rs;
  ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
  // no row count asked: the rows stream from the engine as they are read
  rs->Open(c, "{call c_find('aaaa')}", ZAM_OPEN_READ, 0, b, 1, 8, nullptr);
  // the same text with another argument, in the same place, before the
  // first row is read
  c->Execute("{call c_find('bbbb')}");
  EXPECT_EQ(Ints(c, "{call c_find('bbbb')}"), std::vector<int32_t>({3}));
  int32_t v = 0;
  ASSERT_EQ(rs->MoveNext(&v), S_OK);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(rs->MoveNext(&v), S_OK);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(rs->MoveNext(&v), DB_S_ENDOFROWSET);
  rs.Release();
  wpdb::UnregisterProcedure("c_find");
}

// Text that merely looks like a date is stored as written; a date-time
// parameter takes any accepted form in the stored one, and refuses what the
// calendar cannot hold, with nothing written.
TEST_F(DbTest, DatesAreNormalisedOnlyForDateParametersAndBadOnesRefused) {
  MakeDb("C3");
  auto c = Connect("C3");
  c->Execute("CREATE TABLE R (id INT, remark VARCHAR(9), d DATETIME)");
  wpdb::RegisterProcedure({"c_note", {"id", "remark", "d"}, "INSERT INTO R VALUES(@id, @remark, @d)", {}, {}, {}, {"d"}});
  std::string seen;
  wpdb::RegisterProcedure({"c_seen", {"d", "t"}, "",
                           [&seen](wpdb::ProcContext&, const std::vector<wpdb::Value>& a) { seen = a[0].s + "|" + a[1].s; },
                           {}, {}, {"D"}});
  c->Execute("exec c_note 1, '2024/4/1', '2024/4/1'");
  EXPECT_EQ(Text(c, "select remark from R where id = 1"), "2024/4/1");
  EXPECT_EQ(Text(c, "select d from R where id = 1"), "2024-04-01 00:00:00");
  c->Execute("exec c_note 2, '2024-04-01', '2024-04-01 12:30:00'");
  EXPECT_EQ(Text(c, "select remark from R where id = 2"), "2024-04-01");
  c->Execute("{call c_seen('2024/4/1 6:00', '2024/4/1')}");
  EXPECT_EQ(seen, "2024-04-01 06:00:00|2024/4/1");
  for (const char* bad : {"'Invalid DateTime'", "'0099-12-31 00:00:00'", "'1600-01-01 00:00:00'",
                          "'2024-13-01 00:00:00'", "'2023-02-29'", "'2024-04-01 24:00:00'", "'tomorrow'"}) {
    EXPECT_EQ(Try(c, std::string("exec c_note 3, 'x', ") + bad), DB_E_ERRORSINCOMMAND) << bad;
    EXPECT_NE(last_.find("no date"), std::string::npos) << last_;
  }
  EXPECT_EQ(Ints(c, "select count(*) from R where id = 3"), std::vector<int32_t>({0}));
  c->Execute("exec c_note 4, '', NULL");
  EXPECT_EQ(Ints(c, "select count(*) from R where id = 4 and d is null"), std::vector<int32_t>({1}));
  wpdb::UnregisterProcedure("c_note");
  wpdb::UnregisterProcedure("c_seen");
}

// A statement naming a parameter the procedure lacks fails with its name,
// every call (the parameter map is kept between calls), writing nothing.
TEST_F(DbTest, AnUnknownParameterIsNamedEveryCall) {
  MakeDb("C5");
  auto c = Connect("C5");
  c->Execute("CREATE TABLE U (a INT, b INT)");
  wpdb::RegisterProcedure({"c_odd", {"a"}, "INSERT INTO U VALUES(@a, @b)", {}, {}, {}, {}});
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Try(c, "exec c_odd 1"), DB_E_ERRORSINCOMMAND);
    EXPECT_NE(last_.find("unknown parameter @b"), std::string::npos) << last_;
  }
  EXPECT_EQ(Ints(c, "select count(*) from U"), std::vector<int32_t>({0}));
  wpdb::UnregisterProcedure("c_odd");
}

// A bound write of a date the calendar cannot hold fails instead of
// storing NULL.
TEST_F(DbTest, CursorWritesRefuseDatesOutsideTheCalendar) {
  MakeDb("C4");
  auto c = Connect("C4");
  c->Execute("CREATE TABLE S (S_Id INT PRIMARY KEY, S_D DATETIME)");
  wpdb::RegisterProcedure({"c_rows", {}, "SELECT S_Id, S_D FROM S", {}, "S", {"S_Id"}, {}});
#pragma pack(push, 1)
  struct __attribute__((packed)) Row {
    int32_t id;
    double d;
  };
#pragma pack(pop)
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}};
  const std::pair<double, bool> cases[] = {{45383.5, true}, {0, true}, {-700000.0, false}, {-109207.0, false},
                                           {std::nan(""), false}, {3e6, false}};
  int32_t id = 0;
  for (auto [d, ok] : cases) {
    IZAMRecordsetPtr rs;
    ASSERT_EQ(rs.CreateInstance(CLSID_ZAMRecordset), S_OK);
    long n = 0;
    rs->Open(c, "{call c_rows}", 3, 0, b, 2, 16, &n);
    Row r{++id, d};
    HRESULT hr = rs->raw_Insert(&r);
    EXPECT_EQ(SUCCEEDED(hr), ok) << d;
    rs->Close();
  }
  EXPECT_EQ(Ints(c, "select count(*) from S"), std::vector<int32_t>({2}));
  EXPECT_EQ(Text(c, "select S_D from S where S_Id = 1"), "2024-04-01 12:00:00");
  wpdb::UnregisterProcedure("c_rows");
}

// Text into a CP932 field: as the shared conversion gives it, cut before a
// character that does not fit, whatever the width.
// A call with values runs the procedure the call text names, with the
// same values: texts converted from CP932, a date parameter's text put in
// the stored form or refused, a text never taken for SQL.
TEST_F(DbTest, ValueCallsRunWhatTheirCallTextRuns) try {
  MakeDb("TV");
  auto c = Connect("TV");
  c->Execute("CREATE TABLE V (id VARCHAR(40) PRIMARY KEY, n INT, d DATETIME, b VARBINARY(4))");
  wpdb::RegisterProcedure({"test_vput", {"id", "n", "d", "b"}, "INSERT INTO V VALUES(@id, @n, @d, @b)", {}, {}, {}, {"d"}});
  std::vector<wpdb::Value> seen;
  wpdb::Procedure native;
  native.name = "test_vnative";
  native.params = {"id", "d"};
  native.dates = {"d"};
  native.native = [&seen](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
    seen = a;
    ctx.Exec("INSERT INTO V (id, d) VALUES (?, ?)", a);
  };
  wpdb::RegisterProcedure(native);
  using wpdb::Value;
  const std::string table = "\x95\x5C";  // 表, trail byte 0x5C
  const std::vector<Value> args = {Value::OfText("k" + table + "'); drop table V; --"), Value::Of(7),
                                   Value::OfText("2024/6/1"), Value::OfBlob(std::string("\x01\x00\xFF", 3))};
  c->CallProcedure("test_vput", args.data(), long(args.size()));
  c->Execute(("exec test_vput 't" + table + "''); drop table V; --', 7, '2024/6/1', 0x0100FF").c_str());
  EXPECT_EQ(Ints(c, "select count(*) from V where n = 7 and d = '2024-06-01 00:00:00'"),
            std::vector<int32_t>{2});
  EXPECT_EQ(Text(c, "select id from V where id like 'k%'").substr(1), Text(c, "select id from V where id like 't%'").substr(1));
  EXPECT_EQ(Text(c, "select id from V where id like 'k%'"), "k" + table + "'); drop table V; --");

  const std::vector<Value> two = {Value::OfText("n" + table), Value::OfText("2024/7/1 9:05")};
  c->CallProcedure("test_vnative", two.data(), long(two.size()));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].s, wp::Cp932ToUtf8("n" + table));
  EXPECT_EQ(seen[1].s, "2024-07-01 09:05:00");

  auto refused = [&](const char* proc, const std::vector<Value>& v) {
    try {
      c->CallProcedure(proc, v.data(), long(v.size()));
      return std::string("<done>");
    } catch (const _com_error& e) {
      return wp::Cp932ToUtf8(e.Description());
    }
  };
  EXPECT_NE(refused("test_vput", {Value::OfText("a"), Value::Of(1)}).find("expects 4"), std::string::npos);
  EXPECT_NE(refused("test_vput", {Value::OfText("a"), Value::Of(1), Value::OfText("Invalid DateTime"), Value{}})
                .find("is no date and time that can be stored"),
            std::string::npos);
  EXPECT_NE(refused("no_such_proc", {}).find("no_such_proc"), std::string::npos);
  EXPECT_EQ(Ints(c, "select count(*) from V"), std::vector<int32_t>{3});
  wpdb::UnregisterProcedure("test_vput");
  wpdb::UnregisterProcedure("test_vnative");
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

TEST(BindText, Utf8TextLandsInTheFieldAsTheSharedConversionCutsIt) {
  const char* const texts[] = {
      "plain", "", reinterpret_cast<const char*>(u8"山田　太郎"), reinterpret_cast<const char*>(u8"ｶﾅ混じりabc表"),
      reinterpret_cast<const char*>(u8"①Ⅻ㈱"), reinterpret_cast<const char*>(u8"x😀y"), "\xE5\xB1", "a\xC0\x80z",
      reinterpret_cast<const char*>(u8"社員 O'Neil 12")};
  for (const char* t : texts) {
    std::string cp = wp::Utf8ToCp932(t);
    for (uint32_t width = 1; width <= 16; ++width) {
      std::string want;
      for (size_t w = 0; w < cp.size();) {
        size_t len = wp::IsLeadByte(static_cast<unsigned char>(cp[w])) ? 2 : 1;
        if (w + len > width - 1 || w + len > cp.size()) break;
        want.append(cp, w, len);
        w += len;
      }
      std::vector<uint8_t> row(width + 2, 0xEE);
      ZAMBINDINFO b{1, DBTYPE_STR, width};
      wpdb::StoreCell(b, wpdb::CellOf(wpdb::Value::OfText(t)), row.data());
      std::string got(reinterpret_cast<const char*>(row.data() + 1), width);
      std::string full = want + std::string(width - want.size(), '\0');
      EXPECT_EQ(got, full) << t << " width " << width;
      EXPECT_EQ(row[0], 0xEE);
      EXPECT_EQ(row[width + 1], 0xEE);
    }
  }
}

TEST(BindText, Cp932ToUtf8IntoMatchesTheSharedConversion) {
  std::string all;
  for (int b = 1; b < 0x100; ++b)
    if (!wp::IsLeadByte(static_cast<unsigned char>(b))) all += static_cast<char>(b);
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!wp::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      all += static_cast<char>(lead);
      all += static_cast<char>(trail);
    }
    all += static_cast<char>(lead);  // a lead byte before a non-trail byte
    all += '\x20';
  }
  std::string out = "left over";
  for (const std::string& s : {all, all + "\x88", std::string("plain ascii"), std::string()}) {
    wpdb::Cp932ToUtf8Into(s, &out);
    EXPECT_EQ(out, wp::Cp932ToUtf8(s));
  }
}

// A stored amount into a currency field: ten-thousandths exact where the
// stored form holds them; beyond the range the nearest end, never the
// other sign.
TEST(BindCurrency, StoredAmountsIntoCurrencyFields) {
  using wpdb::Value;
  const struct {
    Value v;
    int64_t want;
  } cases[] = {
      {Value::Of(int64_t(12)), 120000},
      {Value::Of(int64_t(-922337203685477)), -9223372036854770000},
      {Value::Of(int64_t(922337203685478)), INT64_MAX},
      {Value::Of(INT64_MIN), INT64_MIN},
      {Value::OfReal(1234.5678), 12345678},
      {Value::OfReal(-0.0001), -1},
      {Value::OfReal(-0.5), -5000},
      {Value::OfReal(123456789012.3456), 1234567890123456},
      {Value::OfReal(922337203685477.5), 9223372036854775000},
      {Value::OfReal(922337203685477.5807), INT64_MAX},
      {Value::OfReal(-922337203685477.5808), INT64_MIN},
      {Value::OfReal(1e30), INT64_MAX},
      {Value::OfReal(-1e30), INT64_MIN},
      {Value::OfText("922337203685477.5807"), INT64_MAX},
      {Value::OfText("-922337203685477.5808"), INT64_MIN},
      {Value::OfText("99999999999999999999.5"), INT64_MAX},
      {Value::OfText("-99999999999999999999"), INT64_MIN},
      {Value::OfText(" 15.25"), 152500},
  };
  for (const auto& c : cases) {
    int64_t got = 0;
    ZAMBINDINFO b{0, DBTYPE_CY, 8};
    wpdb::StoreCell(b, wpdb::CellOf(c.v), reinterpret_cast<uint8_t*>(&got));
    EXPECT_EQ(got, c.want) << (c.v.kind == Value::Text ? c.v.s : std::to_string(c.v.kind == Value::Int ? double(c.v.i) : c.v.d));
  }
}

TEST(BindDates, OleDatesAndTheirText) {
  const std::pair<double, const char*> both[] = {
      {45383.5, "2024-04-01 12:00:00"},
      {0.0, "1899-12-30 00:00:00"},
      {-1.25, "1899-12-29 06:00:00"},
      {2.0 - 1e-9, "1900-01-01 00:00:00"},  // rounds up to the next midnight
      {-657434.0, "0100-01-01 00:00:00"},
      {2958465.0 + 86399.0 / 86400.0, "9999-12-31 23:59:59"},
  };
  for (auto [ole, text] : both) {
    EXPECT_EQ(wpdb::OleDateText(ole), text) << ole;
    double back = -1;
    if (ole == 2.0 - 1e-9) continue;
    ASSERT_TRUE(wpdb::OleDateFromText(text, &back)) << text;
    EXPECT_NEAR(back, ole, 1e-9) << text;
  }
  // A late second on a day before the epoch rounds forward to the next day.
  EXPECT_EQ(wpdb::OleDateText(-1.9999999999), "1899-12-30 00:00:00");

  const std::pair<const char*, double> read[] = {
      {"2024/4/1", 45383.0}, {"20240401", 45383.0}, {"2024-04-01T12:00", 45383.5}, {"2024-4-1 6:00:00", 45383.25}};
  for (auto [text, want] : read) {
    double got = 0;
    ASSERT_TRUE(wpdb::OleDateFromText(text, &got)) << text;
    EXPECT_DOUBLE_EQ(got, want) << text;
  }
  for (const char* text : {"2024-02-30 00:00:00", "2023-02-29", "2024-13-01", "abc", "", "2024-04-01 24:00:00"}) {
    double got = 7;
    EXPECT_FALSE(wpdb::OleDateFromText(text, &got)) << text;
  }

  // A buffer date the calendar cannot hold is written as no date at all.
  ZAMBINDINFO b{0, DBTYPE_DATE, 8};
  for (double bad : {1e8, -1e8, std::nan("")}) {
    uint8_t row[8];
    std::memcpy(row, &bad, 8);
    EXPECT_EQ(wpdb::LoadField(b, row).kind, wpdb::Value::Null) << bad;
  }
}

// A second body for a name is recorded, the same body again or a test's
// replacement under a kept registry is not.
TEST(ProcedureOwners, ASecondBodyIsRecorded) {
  auto twice = [](const char* name) {
    for (const std::string& n : wpdb::ProceduresRegisteredTwice())
      if (n == name) return true;
    return false;
  };
  wpdb::RegisterSqlProcedure("wmtest_owner_a", {"X"}, "SELECT @X");
  wpdb::RegisterSqlProcedure("wmtest_owner_a", {"X"}, "SELECT @X");
  EXPECT_FALSE(twice("WMTEST_OWNER_A"));
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterSqlProcedure("wmtest_owner_a", {"X"}, "SELECT @X + 1");
  }
  EXPECT_FALSE(twice("WMTEST_OWNER_A"));
  wpdb::RegisterSqlProcedure("wmtest_Owner_A", {"X"}, "SELECT @X + 1");
  EXPECT_TRUE(twice("WMTEST_OWNER_A"));
  EXPECT_TRUE(wpdb::UnregisterProcedure("wmtest_owner_a"));
}

// A procedure first registered inside a kept registry (a library's own,
// registered by the test's first use) and then replaced by the test is the
// first body again once the registry is put back: the next test calls the
// library's, not the stand-in.
TEST_F(DbTest, AProcedureFirstRegisteredWhileKeptGetsItsFirstBodyBack) {
  MakeDb("PK");
  auto c = Connect("PK");
  int ran = 0;  // 1: the first body, 2: the stand-in
  auto body = [&ran](int which) {
    return [&ran, which](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { ran = which; };
  };
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("wmtest_kept_first", {}, body(1));
    wpdb::RegisterNativeProcedure("wmtest_kept_first", {}, body(2));
    c->Execute("exec wmtest_kept_first");
    EXPECT_EQ(ran, 2);
  }
  c->Execute("exec wmtest_kept_first");
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(wpdb::UnregisterProcedure("wmtest_kept_first"));
}
