// Argument parser and statement sorter, as tables of cases.
#include <gtest/gtest.h>

#include "win/codepage.h"
#include "db/sha256.h"
#include "src/sql.h"

using wpdb::Value;

namespace {
struct ArgCase {
  const char* text;
  bool ok;
  std::vector<Value> want;
};
}  // namespace

TEST(ArgParser, Values) {
  // CP932 表 ends in 0x5C; it must not act as an escape before the quote.
  std::string hyo = wp::Cp932ToUtf8("表");
  const ArgCase cases[] = {
      {"", true, {}},
      {"1, -5, +7", true, {Value::Of(1), Value::Of(-5), Value::Of(7)}},
      {"'O''Brien', ''", true, {Value::OfText("O'Brien"), Value::OfText("")}},
      {"''''''", true, {Value::OfText("''")}},
      {"N'abc'", true, {Value::OfText("abc")}},
      {"NULL, null", true, {Value{}, Value{}}},
      {"0x01AB, 0x", true, {Value::OfBlob("\x01\xAB"), Value::OfBlob("")}},
      {"12.5, -0.25", true, {Value::OfReal(12.5), Value::OfReal(-0.25)}},
      {"2147483648", true, {Value::Of(2147483648LL)}},
      {"'2024-04-01 12:00:00'", true, {Value::OfText("2024-04-01 12:00:00")}},
      // quotes are undone in place: what follows must come out whole
      {"'x''y', 0x41, 'z''''w', N'v'", true,
       {Value::OfText("x'y"), Value::OfBlob("A"), Value::OfText("z''w"), Value::OfText("v")}},
      {"9223372036854775807, -9223372036854775808", true, {Value::Of(INT64_MAX), Value::Of(INT64_MIN)}},
      {"9223372036854775808, -9223372036854775809, 99999999999999999999", true,
       {Value::OfReal(9223372036854775808.0), Value::OfReal(-9223372036854775809.0), Value::OfReal(1e20)}},
      {"1e3, .5, 5.", true, {Value::OfReal(1000), Value::OfReal(0.5), Value::OfReal(5)}},
      {"'unterminated", false, {}},
      {"1, ", false, {}},
      {"1 2", false, {}},
      {"1; delete from x", false, {}},
      {"-'a'", false, {}},
      {"0x1", false, {}},
      {"abc", false, {}},
  };
  for (const ArgCase& c : cases) {
    std::vector<Value> got;
    std::string err;
    EXPECT_EQ(wpdb::ParseArgs(c.text, &got, &err), c.ok) << c.text << ": " << err;
    if (c.ok) EXPECT_EQ(got, c.want) << c.text;
    else EXPECT_FALSE(err.empty()) << c.text;
  }
  std::vector<Value> got;
  std::string err;
  ASSERT_TRUE(wpdb::ParseArgs("'" + hyo + "', 1", &got, &err)) << err;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(wp::Utf8ToCp932(got[0].s), "表");
}

// The executor's quick parser of calls takes what the sorter takes, with
// the same values, and leaves everything else to the sorter.
TEST(ArgParser, QuickCallParserAgreesWithTheSorter) {
  std::vector<std::pair<std::string, bool>> texts;  // text, quick parser must take it
  for (const char* a : {"", "1, -5, +7", "- 5", "'O''Brien', ''", "''''''", "N'abc'", "NULL, null", "0x01AB, 0x",
                        "12.5, -0.25", "2147483648", "'x''y', 0x41, 'z''''w', N'v'", "1e3, .5, 5.",
                        "9223372036854775808, -9223372036854775809", "'表''ソ', 'a'",
                        // CP932 bytes the converter must take alike: a lead byte before a
                        // quote, a trail byte 0x5C, one-byte kana, an unmapped pair
                        "'\x81''x', '\x81'", "'表\\', N'ｱｲ', '\x85\x40'",
                        // numbers of every length up to and past what eight bytes hold,
                        // ended by each kind of byte, some of them at the text's end
                        "7, 42, 123, 4567, 89012, 345678, 9012345, 12345678, 123456789",
                        "1234567890123, 1234567890123456789, 12345678901234567890, 00012, -00000000",
                        "12345678,'a'", "1234567.5, 12345678e2, 123456789.25", "87654321", "1\t,2\n,3",
                        // ASCII runs longer than eight bytes between double-byte characters
                        "'abcdefghijklmnop表qrstuvwxyz0123456789ソ', 'ｱabcdefgh'",
                        // doubled quotes on and around eight-byte boundaries, and long
                        // runs moved left over them
                        "'abcdefg''hijklmn''', '''abcdefgh''ijklmnopqrstuvwxyz0123456789''x'",
                        "'a''bcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ''KLMNOP', 'abcdefgh'''"}) {
    texts.push_back({std::string("exec p ") + a, true});
    texts.push_back({std::string("{call p(") + a + ")}", true});
  }
  for (const char* t : {"EXECUTE dbo.p 1", "exec p;", "{ call p }", " { CALL p ( 1 , 'a' ) } ; ", "exec p\t1,\n2",
                        "exec p 12345678", "exec p 123456789012", "exec p 1234567"})
    texts.push_back({t, true});
  for (const char* t : {"exec p 'unterminated", "exec p 1, ", "exec p 1 2", "exec p 1; delete from x", "exec p -'a'",
                        "exec p 0x1", "exec p abc", "exec p 1 -- note", "exec p /* c */ 1", "exec p 1e", "exec p 5x",
                        "exec [p] 1", "exec sp_addlogin 'u', 'p'", "{call p(1)", "{call p 1}", "exec p(1)",
                        "{call p(1)} select 1", "exec p NULLX", "exec p -0x01", "select 1", "exec",
                        "exec p 12345678x", "exec p 1234567_", "exec p 12345678901234567890a"})
    texts.push_back({t, false});
  // Outside its quotes the CP932 parse takes ASCII only.
  texts.push_back({"exec 表 1", true});
  for (auto& [text, quick] : texts) {
    std::string t = wp::Cp932ToUtf8(text);
    wpdb::Statement fast, narrow;
    fast.tokens.text = t;
    bool took = wpdb::ParseCallInPlace(&fast);
    EXPECT_EQ(took, quick) << t;
    narrow.tokens.text = text;
    std::string utf8 = "left over";
    const bool ascii = text.find("表 ") == std::string::npos;
    EXPECT_EQ(wpdb::ParseCallInPlace(&narrow, &utf8), took && ascii) << t;
    if (!took) continue;
    wpdb::Statement sorted;
    std::string err;
    ASSERT_TRUE(wpdb::SortStatement(t, &sorted, &err)) << t << ": " << err;
    EXPECT_EQ(fast.kind, wpdb::Kind::Call) << t;
    EXPECT_EQ(fast.name, sorted.name) << t;
    std::vector<Value> got, gotNarrow;
    for (const wpdb::Arg& a : fast.call_args) got.push_back(a.ToValue());
    EXPECT_EQ(got, sorted.args) << t;
    if (!ascii) continue;
    EXPECT_EQ(narrow.name, sorted.name) << t;
    for (const wpdb::Arg& a : narrow.call_args) gotNarrow.push_back(a.ToValue());
    EXPECT_EQ(gotNarrow, sorted.args) << t;
  }
}

// The stored-form check against the plain reading of its rule, for every
// byte at every position of a valid date and for the calendar's edges.
TEST(StoredDate, ValidAsTheRuleReads) {
  auto rule = [](const std::string& s) {
    if (s.size() != 19) return false;
    for (size_t k = 0; k < 19; ++k) {
      const char want = k == 4 || k == 7 ? '-' : k == 10 ? ' ' : k == 13 || k == 16 ? ':' : '#';
      if (want == '#' ? !(s[k] >= '0' && s[k] <= '9') : s[k] != want) return false;
    }
    auto n = [&](size_t at, size_t len) { return std::stoi(s.substr(at, len)); };
    const int y = n(0, 4), mo = n(5, 2), d = n(8, 2);
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return y >= 1753 && mo >= 1 && mo <= 12 && d >= 1 && d <= (mo == 2 && leap ? 29 : days[mo - 1]) &&
           n(11, 2) <= 23 && n(14, 2) <= 59 && n(17, 2) <= 59;
  };
  const std::string base = "2024-04-01 12:00:00";
  for (size_t k = 0; k < base.size(); ++k)
    for (int b = 0; b < 256; ++b) {
      std::string s = base;
      s[k] = static_cast<char>(b);
      EXPECT_EQ(wpdb::StoredDateValid(s), rule(s)) << k << " " << b;
    }
  for (const char* s : {"1752-12-31 23:59:59", "1753-01-01 00:00:00", "9999-12-31 23:59:59", "2024-02-29 00:00:00",
                        "2023-02-29 00:00:00", "1900-02-29 00:00:00", "2000-02-29 00:00:00", "2024-04-31 00:00:00",
                        "2024-00-10 00:00:00", "2024-13-10 00:00:00", "2024-04-00 00:00:00", "2024-04-01 24:00:00",
                        "2024-04-01 23:60:00", "2024-04-01 23:59:60", "2024-04-01 12:00:0", "2024-04-01 12:00:000",
                        "2024/04/01 12:00:00", ""})
    EXPECT_EQ(wpdb::StoredDateValid(s), rule(s)) << s;
}

namespace {
struct SortCase {
  const char* text;
  bool ok;
  wpdb::Kind kind;
  const char* name;
  size_t args;
};
}  // namespace

TEST(Sorter, Forms) {
  using K = wpdb::Kind;
  const SortCase cases[] = {
      {"exec kwen_sp_DACR_InsertKkdkInfo 1,'a',NULL", true, K::Call, "kwen_sp_DACR_InsertKkdkInfo", 3},
      {"exec kwen_sp_DACR_DeleteKsykInfo ", true, K::Call, "kwen_sp_DACR_DeleteKsykInfo", 0},
      {"{call kwen_sp_MAIN_GetPCNTT}", true, K::Call, "kwen_sp_MAIN_GetPCNTT", 0},
      {"{call kqel_sp_D030_GetDlgit(3, 4)}", true, K::Call, "kqel_sp_D030_GetDlgit", 2},
      {"{ call kwen_sp_KRYST_Delete( 'a)b' ) }", true, K::Call, "kwen_sp_KRYST_Delete", 1},
      {"{call x(1)} select 1", false, K::Call, "", 0},
      {"exec p 1; drop table t", false, K::Call, "", 0},
      {"USE KWENMNGDB", true, K::Use, "KWENMNGDB", 0},
      {"CREATE DATABASE A ON PRIMARY (NAME = A_dat, FILENAME = 'c:\\a.mdf') LOG ON (NAME = A_log, FILENAME = "
       "'c:\\a.ldf') FOR ATTACH",
       true, K::Attach, "A", 0},
      {"CREATE DATABASE [A] ON (FILENAME = N'c:\\a.mdf') ,(FILENAME = N'c:\\a.ldf') FOR ATTACH", true, K::Attach, "A", 0},
      {"DROP DATABASE A", true, K::DropDb, "A", 0},
      {"EXEC sp_detach_db N'A', 'true'", true, K::Detach, "sp_detach_db", 2},
      {"ALTER DATABASE [A] SET SINGLE_USER WITH ROLLBACK IMMEDIATE", true, K::UserMode, "A", 0},
      {"ALTER DATABASE [A] SET MULTI_USER", true, K::UserMode, "A", 0},
      {"ALTER DATABASE A001 ADD LOG FILE (NAME = x, FILENAME = 'c:\\x.ldf')", true, K::AddFile, "A001", 0},
      {"ALTER DATABASE A001 REMOVE FILE x", true, K::RemoveFile, "A001", 0},
      {"BACKUP DATABASE A TO DISK = 'c:\\b.bak' WITH DESCRIPTION = 'd',NAME = 'KWENDX', FORMAT, DIFFERENTIAL", true,
       K::Backup, "A", 0},
      {"BACKUP DATABASE A TO TAPE = 't'", false, K::Backup, "", 0},
      {"RESTORE DATABASE A FROM DISK = 'c:\\b.bak' WITH FILE = 2, NORECOVERY, REPLACE, MOVE 'a' TO 'c:\\z.mdf'", true,
       K::Restore, "A", 0},
      {"RESTORE HEADERONLY FROM DISK = 'c:\\b.bak'", true, K::HeaderOnly, "", 0},
      {"RESTORE FILELISTONLY FROM DISK = 'c:\\b.bak' WITH FILE = 1", true, K::FileListOnly, "", 0},
      {"DBCC SHRINKDATABASE ( A ) ", true, K::Shrink, "A", 0},
      {"DBCC DBREINDEX ( 'A.dbo.SHEDT' ) ", true, K::Reindex, "A", 0},
      {"if exists(select * from sysobjects where name = 'LGDT' and type = 'U') DBCC DBREINDEX ('A.dbo.LGDT')", true,
       K::Reindex, "A", 0},
      {"sp_addlogin 'u', 'p'", true, K::AddLogin, "sp_addlogin", 2},
      {"sp_addsrvrolemember 'u', 'sysadmin'", true, K::AddRoleMember, "sp_addsrvrolemember", 2},
      {"select * from KDBKT; ", true, K::Plain, "", 0},
      {"select 1; select 2", false, K::Plain, "", 0},
      {"DELETE KDBXT WHERE KDBXT_KDBKT_CompanyId = 3", true, K::Plain, "", 0},
      {"SHUTDOWN", false, K::Plain, "", 0},
      {"BEGIN TRANSACTION", false, K::Plain, "", 0},
      {"select 'unterminated", false, K::Plain, "", 0},
      // Call arguments as before: a number run into letters is no value,
      // keyword or not.
      {"exec p 5x", false, K::Call, "", 0},
      {"exec p 5AND", false, K::Call, "", 0},
      {"{call p(202401, 202412)}", true, K::Call, "p", 2},
      {"", false, K::Plain, "", 0},
  };
  for (const SortCase& c : cases) {
    wpdb::Statement s;
    std::string err;
    EXPECT_EQ(wpdb::SortStatement(c.text, &s, &err), c.ok) << c.text << ": " << err;
    if (!c.ok) continue;
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.name, c.name) << c.text;
    EXPECT_EQ(s.args.size(), c.args) << c.text;
  }
  wpdb::Statement s;
  std::string err;
  ASSERT_TRUE(wpdb::SortStatement(
      "RESTORE DATABASE A FROM DISK = 'c:\\b''s.bak' WITH FILE = 2, RECOVERY, MOVE 'a' TO 'c:\\z.mdf'", &s, &err));
  EXPECT_EQ(s.device, "c:\\b's.bak");
  EXPECT_EQ(s.opts["FILE"], "2");
  EXPECT_TRUE(s.opts.count("RECOVERY"));
  ASSERT_EQ(s.files.size(), 1u);
  EXPECT_EQ(s.files[0].second, "c:\\z.mdf");
}

TEST(Sorter, Rewrites) {
  auto is_date = [](std::string_view c) { return c == "D"; };
  const std::pair<const char*, const char*> cases[] = {
      {"DELETE KDBXT WHERE a = 1", "DELETE FROM KDBXT WHERE a = 1"},
      {"select ISNULL(a, 0) from [my table]", "select IFNULL ( a , 0 ) from \"my table\""},
      {"select TOP 5 a from t order by a", "select a from t order by a LIMIT 5"},
      {"select a from t where D <= '2024-06-01'", "select a from t where D <= '2024-06-01 00:00:00'"},
      {"select a from t where D = '20190501'", "select a from t where D = '2019-05-01 00:00:00'"},
      {"select a from t where '2025/4/1' > D", "select a from t where '2025-04-01 00:00:00' > D"},
      {"select a from t where X = '20190501'", "select a from t where X = '20190501'"},
      {"select a from t where D between '2024/1/1' and '2024-12-31'",
       "select a from t where D between '2024-01-01 00:00:00' and '2024-12-31 00:00:00'"},
      {"select N'x' from t", "select 'x' from t"},
      {"select [a]]b], 'c''d' from [t\"u]", "select \"a]b\" , 'c''d' from \"t\"\"u\""},
      {"select LEFT(@@version, 3)", "select wp_left ( wp_version() , 3 )"},
      // A number ends where a keyword begins; a name that starts with digits stays one.
      {"SELECT * FROM PZANT WHERE PZANT_PayYM <= 202412AND PZANT_ShainID = 100",
       "SELECT * FROM PZANT WHERE PZANT_PayYM <= 202412 AND PZANT_ShainID = 100"},
      {"select 12abc from t where a = '12abc' or b = 5or c = 1.5AND d = 1",
       "select 12abc from t where a = '12abc' or b = 5 or c = 1.5 AND d = 1"},
      {"CREATE TABLE T (A varchar(10), B int, C nvarchar(5) COLLATE BINARY)",
       "CREATE TABLE T ( A varchar(10) COLLATE NOCASE , B int , C nvarchar(5) COLLATE BINARY )"},
  };
  for (auto& [in, want] : cases) {
    std::string out, err;
    ASSERT_TRUE(wpdb::RewriteSql(in, is_date, &out, &err)) << in;
    EXPECT_EQ(out, want) << in;
  }
}

// The key derivation of the login store and the user passwords, against
// published PBKDF2-HMAC-SHA256 vectors, with the processor's SHA extensions
// (where it has them) and with the portable compression.
TEST(LoginHash, Pbkdf2MatchesPublishedVectors) {
  auto hex = [](const std::string& b) {
    static const char d[] = "0123456789abcdef";
    std::string h;
    for (unsigned char c : b) h += d[c >> 4], h += d[c & 15];
    return h;
  };
  struct Vector {
    std::string password, salt;
    int rounds;
    size_t bytes;
    const char* want;
  } vectors[] = {
      {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // A second output block.
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      // A key longer than a block is hashed first (as the first version did).
      {std::string(65, 'k'), "salt", 3, 32, "37681f3749277f6b4ddde0ffeb99b3fcf332f61ba1ee3612ed0fd921583c6cfe"},
  };
  for (bool portable : {false, true}) {
    SCOPED_TRACE(wpdb::Sha256InHardware(portable) ? "SHA extensions" : "portable");
    for (const Vector& v : vectors)
      EXPECT_EQ(hex(wpdb::Pbkdf2(v.password, v.salt, v.rounds, v.bytes)), v.want) << v.password << " " << v.rounds;
    EXPECT_EQ(hex(wpdb::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Several blocks, the padding in a block of its own.
    EXPECT_EQ(hex(wpdb::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex(wpdb::Sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  }
  wpdb::Sha256InHardware(false);
}
