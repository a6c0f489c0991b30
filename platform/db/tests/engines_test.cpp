// What must hold on either engine (these run on both, see
// testdata/wm_testengine.h): the dialect cases the system's statements
// rely on, several processes on one database, and the choice of engine.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include <xxhash.h>

#include "fixture.h"
#include "src/pg_driver.h"
#include "db/sha256.h"
#include "src/sql.h"

namespace {

struct EngineCase {
  const char* what;
  const char* query;  // first column of the first row, as text
  const char* want;
};

// Rows every case reads: ids in upper case, a date, money, CP932 text.
void FillCases(IZAMDatabase* c) {
  c->Execute("CREATE TABLE E (id VARCHAR(10) PRIMARY KEY, d DATETIME, cy MONEY, t VARCHAR(20), n INT)");
  c->Execute("INSERT INTO E VALUES('ABC', '2024-06-01 00:00:00', 1234.5678, '社員表ソ', 1)");
  c->Execute("INSERT INTO E VALUES('XYZ', '2024-07-15 08:30:00', 0, NULL, 2)");
  c->Execute("INSERT INTO E VALUES('MNO', NULL, -5, 'ｶﾅ', 3)");
}

}  // namespace

TEST_F(DbTest, DialectCasesAgreeOnBothEngines) {
  MakeDb("DC");
  auto c = Connect("DC");
  FillCases(c);
  static const EngineCase kCases[] = {
      {"date compared in the slash form", "select id from E where d = '2024/6/1'", "ABC"},
      {"date compared in the compact form", "select id from E where d >= '20240701'", "XYZ"},
      {"date between stored forms", "select id from E where d between '2024-06-02 00:00:00' and '2024-12-31'",
       "XYZ"},
      {"user ids without regard to case", "select n from E where id = 'abc'", "1"},
      {"LIKE without regard to case", "select n from E where id like 'x%'", "2"},
      {"ISNULL on a NULL text", "select ISNULL(t, 'none') from E where n = 2", "none"},
      {"TOP n with an order", "select TOP 1 id from E order by n desc", "MNO"},
      {"NULL sorts first", "select TOP 1 id from E order by d", "MNO"},
      {"CP932 text round trip", "select t from E where n = 1", "社員表ソ"},
      {"half-width kana round trip", "select t from E where n = 3", "ｶﾅ"},
      {"LEFT counts characters", "select LEFT(t, 2) from E where n = 1", "社員"},
      {"LEN ignores trailing blanks", "select LEN('ab  ')", "2"},
      {"CHARINDEX finds from one", "select CHARINDEX('員', t) from E where n = 1", "2"},
      {"GETDATE gives the stored form", "select count(*) from E where GETDATE() > '2000-01-01 00:00:00'", "3"},
  };
  for (const EngineCase& k : kCases) EXPECT_EQ(Text(c, k.query), k.want) << k.what;

  // Money keeps four decimals through the binding; NULL binds as NULL.
  ZAMBINDINFO cy[] = {{0, DBTYPE_CY, 8}};
  IZAMRecordsetPtr rs;
  c->OpenRecordset("select cy from E where n = 1", 4, 0, &rs, cy, 1, 8, nullptr);
  int64_t money = 0;
  ASSERT_EQ(rs->MoveNext(&money), S_OK);
  EXPECT_EQ(money, 12345678);
  wpdb::RegisterProcedure({"e_put", {"id", "d", "t"}, "INSERT INTO E(id, d, t, n) VALUES(@id, @d, @t, 4)", {}, {}, {},
                           {"d"}});
  c->Execute("exec e_put 'new', NULL, NULL");
  EXPECT_EQ(Ints(c, "select count(*) from E where id = 'NEW' and d is null and t is null"), std::vector<int32_t>{1});
  c->Execute("exec e_put 'dated', '2025/1/2', N'ソ表'");
  EXPECT_EQ(Text(c, "select t from E where d = '2025-01-02 00:00:00'"), "ソ表");
  EXPECT_EQ(Try(c, "exec e_put 'Abc', NULL, NULL"), DB_E_INTEGRITYVIOLATION) << "ids differ only in case";
}

// Integers and money come back bound as the embedded engine gives them,
// the ends of each type's range and values just off zero among them.
TEST_F(DbTest, NumbersReadBackAlikeOnBothEngines) {
  MakeDb("NR");
  auto c = Connect("NR");
  c->Execute("CREATE TABLE N (k INT PRIMARY KEY, cy MONEY, i INT, b BIGINT)");
  static const struct {
    const char* values;  // cy, i, b
    int64_t cy;
    int32_t i;
    int64_t b;
  } kCases[] = {
      {"1234.5678, -17, 9223372036854775807", 12345678, -17, INT64_MAX},
      {"5, 0, -9223372036854775807 - 1", 50000, 0, INT64_MIN},
      {"-0.0001, 2147483647, 0", -1, INT32_MAX, 0},
      {"-5, -2147483647 - 1, -1", -50000, INT32_MIN, -1},
      {"0, 1, 10", 0, 1, 10},
      {"-12.5, 2, -100", -125000, 2, -100},
      {"NULL, NULL, NULL", 0, 0, 0},
  };
  for (size_t k = 0; k < std::size(kCases); ++k)
    c->Execute(("INSERT INTO N VALUES(" + std::to_string(k) + ", " + kCases[k].values + ")").c_str());
  ZAMBINDINFO b[] = {{0, DBTYPE_CY, 8}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I8, 8}};
  IZAMRecordsetPtr rs;
  c->OpenRecordset("select cy, i, b from N order by k", 4, 0, &rs, b, 3, 24, nullptr);
  for (const auto& want : kCases) {
    SCOPED_TRACE(want.values);
    unsigned char row[20];
    ASSERT_EQ(rs->MoveNext(row), S_OK);
    int64_t cy, big;
    int32_t i;
    std::memcpy(&cy, row, 8);
    std::memcpy(&i, row + 8, 4);
    std::memcpy(&big, row + 12, 8);
    EXPECT_EQ(cy, want.cy);
    EXPECT_EQ(i, want.i);
    EXPECT_EQ(big, want.b);
  }
}

// A trigger in the embedded engine's form refuses a write on both engines
// and is dropped by its name alone, as the embedded engine drops it.
TEST_F(DbTest, TriggersRefuseAndAreDroppedByNameOnBothEngines) {
  MakeDb("TR");
  auto c = Connect("TR");
  FillCases(c);
  // The body's ';' is refused on a connection: a procedure makes it.
  wpdb::Procedure make;
  make.name = "e_make_trigger";
  make.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
    ctx.Exec("CREATE TRIGGER wm_refuse BEFORE INSERT ON E WHEN NEW.n = 9 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  };
  wpdb::RegisterProcedure(make);
  ASSERT_EQ(Try(c, "{call e_make_trigger}"), S_OK) << last_;
  EXPECT_NE(Try(c, "INSERT INTO E(id, n) VALUES('NINE', 9)"), S_OK);
  EXPECT_EQ(Try(c, "INSERT INTO E(id, n) VALUES('EIGHT', 8)"), S_OK) << last_;
  EXPECT_EQ(Try(c, "DROP TRIGGER wm_refuse"), S_OK) << last_;
  EXPECT_EQ(Try(c, "INSERT INTO E(id, n) VALUES('NINE', 9)"), S_OK) << last_;
  EXPECT_NE(Try(c, "DROP TRIGGER wm_refuse"), S_OK) << "a trigger no longer there";
  EXPECT_EQ(Try(c, "DROP TRIGGER IF EXISTS wm_refuse"), S_OK) << last_;
  EXPECT_EQ(Ints(c, "select count(*) from E where n in (8, 9)"), std::vector<int32_t>{2});
}

// Two processes on one company, each writing its own rows in transactions
// and taking numbers from one counter: nothing is lost, no number is given
// twice, and a process killed in the middle leaves what was committed.
TEST_F(DbTest, ProcessesShareOneDatabaseWithoutLosingWrites) {
  MakeDb("PR");
  {
    auto c = Connect("PR");
    c->Execute("CREATE TABLE W (emp INT PRIMARY KEY, pay INT)");
    c->Execute("CREATE TABLE K (k INT PRIMARY KEY, last INT)");
    c->Execute("CREATE TABLE G (no INT PRIMARY KEY, emp INT)");
    c->Execute("INSERT INTO W VALUES(1, 0)");
    c->Execute("INSERT INTO W VALUES(2, 0)");
    c->Execute("INSERT INTO K VALUES(1, 0)");
  }
  constexpr int kRounds = 40;
  auto worker = [&](int emp) {
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    c->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=PR;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
    for (int i = 0; i < kRounds; ++i) {
      c->BeginTrans();
      c->Execute(("UPDATE W SET pay = pay + 1 WHERE emp = " + std::to_string(emp)).c_str());
      c->Execute("UPDATE K SET last = last + 1 WHERE k = 1");
      c->Execute(("INSERT INTO G SELECT last, " + std::to_string(emp) + " FROM K WHERE k = 1").c_str());
      c->CommitTrans();
    }
  };
  // Separate programs share nothing: no connection is open when they start.
  master_.Release();
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = fork();
    if (kids[k] == 0) {
      int rc = 0;
      try {
        worker(k + 1);
      } catch (const _com_error& e) {
        std::fprintf(stderr, "worker %d: %s\n", k + 1, wp::Cp932ToUtf8(e.Description()).c_str());
        rc = 1;
      }
      _exit(rc);
    }
  }
  for (pid_t p : kids) {
    int st = 0;
    ASSERT_EQ(waitpid(p, &st, 0), p);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  auto c = Connect("PR");
  EXPECT_EQ(Ints(c, "select pay from W order by emp"), (std::vector<int32_t>{kRounds, kRounds}));
  EXPECT_EQ(Ints(c, "select count(distinct no) from G"), std::vector<int32_t>{2 * kRounds});
  EXPECT_EQ(Ints(c, "select max(no) from G"), std::vector<int32_t>{2 * kRounds});
}

// Single-user mode on a shared server ends the session another program
// holds on the database; the session that asked for it goes on.
TEST_F(DbTest, SingleUserEndsTheSessionsOfOtherProgramsOnTheServer) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "an embedded instance serves one program (the single-instance mark)";
  MakeDb("SX");
  master_.Release();
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t kid = fork();
  if (kid == 0) {
    alarm(60);
    close(ready[0]);
    close(go[1]);
    int rc = 1;
    char b = 1;
    try {
      IZAMDatabasePtr c;
      c.CreateInstance(CLSID_ZAMDatabase);
      c->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=SX;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
      c->Execute("select 1");
      if (write(ready[1], &b, 1) == 1 && read(go[0], &b, 1) == 1) {
        try {
          c->Execute("select 1");
          rc = 2;
        } catch (const _com_error&) {
          rc = 0;
        }
      }
    } catch (const _com_error& e) {
      std::fprintf(stderr, "other program: %s\n", wp::Cp932ToUtf8(e.Description()).c_str());
    }
    _exit(rc);
  }
  close(ready[1]);
  close(go[0]);
  char b = 0;
  ASSERT_EQ(read(ready[0], &b, 1), 1) << "the other program did not connect";
  auto a = Connect("SX");
  a->Execute("ALTER DATABASE [SX] SET SINGLE_USER WITH ROLLBACK IMMEDIATE");
  ASSERT_EQ(write(go[1], &b, 1), 1);
  int st = 0;
  ASSERT_EQ(waitpid(kid, &st, 0), kid);
  close(ready[0]);
  close(go[1]);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0) << "2: the other program's session went on";
  a->Execute("select 1");
  a->Execute("ALTER DATABASE [SX] SET MULTI_USER");
  a->Close();
}

// The instance definition names a server that is not there: opening says
// so and makes nothing of the embedded engine in its place.
// On the server a login is a role whose password the server keeps and
// checks: what the server changes or drops holds for the next login, the
// catalogue keeps no hash, and the administrator rule stays the instance's.
TEST_F(DbTest, LoginsAreRolesTheServerChecks) {
  if (!wmtest::OnTestServer()) GTEST_SKIP() << "the embedded engine keeps salted hashes (LoginsAndConnectionText)";
  // User and password in the connection text's quoted form (' doubled).
  auto session = [&](const std::string& user, const std::string& pwd, HRESULT* hr) {
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    *hr = c->raw_Open(_bstr_t(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid='" + user +
                               "';pwd='" + pwd + "';").c_str()).GetBSTR());
    return c;
  };
  auto opens = [&](const std::string& user, const std::string& pwd) {
    HRESULT hr;
    session(user, pwd, &hr);
    return hr;
  };
  // A statement of the server's own administrator, beside the component.
  auto server_runs = [](const std::string& sql) {
    std::string cmd = std::string("psql -X -q -v ON_ERROR_STOP=1 -h '") + std::getenv("WAGEMONT_TEST_PG_HOST") +
                      "' -U wagemont -d postgres -f - >/dev/null";
    FILE* p = popen(cmd.c_str(), "w");
    if (!p) return false;
    std::fputs((sql + ";\n").c_str(), p);
    return pclose(p) == 0;
  };
  // The server's role of a login (the instance's prefix and the name).
  auto role = [&](const std::string& like) {
    return Text(master_, "select rolname from pg_roles where rolname like '%\\_" + like + "' and rolcanlogin and not "
                         "rolsuper and not rolcreaterole");
  };
  ASSERT_EQ(Try(master_, "sp_addlogin 'clerk', 'pw1'"), S_OK) << last_;
  const std::string clerk = role("clerk");
  ASSERT_NE(clerk, "<none>");
  EXPECT_EQ(Ints(master_, "select count(*) from wp_logins where salt is not null or hash is not null"),
            std::vector<int32_t>{0});
  EXPECT_EQ(opens("clerk", "pw1"), S_OK);
  EXPECT_EQ(opens("CLERK", "pw1"), S_OK) << "login names without regard to case";
  EXPECT_EQ(opens("clerk", "pw2"), DB_E_ERRORSOCCURRED);
  // The server decides: a password it changes is the one that logs in...
  ASSERT_TRUE(server_runs("ALTER ROLE " + clerk + " PASSWORD 'pw2'"));
  EXPECT_EQ(opens("clerk", "pw1"), DB_E_ERRORSOCCURRED);
  EXPECT_EQ(opens("clerk", "pw2"), S_OK);
  // ... and a role it dropped no longer connects, though the catalogue names it.
  ASSERT_TRUE(server_runs("DROP ROLE " + clerk));
  EXPECT_EQ(opens("clerk", "pw2"), DB_E_ERRORSOCCURRED);

  // Quotes of either kind stay part of the name; the password is no text of
  // the statement, quotes and all.
  ASSERT_EQ(Try(master_, "sp_addlogin 'o''brien \"x\"', 'p''w\"; drop role wagemont; --'"), S_OK) << last_;
  EXPECT_NE(role("o''brien \"x\""), "<none>");
  EXPECT_EQ(opens("o''brien \"x\"", "p''w\"; drop role wagemont; --"), S_OK);
  EXPECT_EQ(opens("o''brien", "p''w\"; drop role wagemont; --"), DB_E_ERRORSOCCURRED);
  // The server refuses an empty password; nothing of the login is left.
  EXPECT_EQ(Try(master_, "sp_addlogin 'nopw', ''"), DB_E_ERRORSINCOMMAND);
  EXPECT_EQ(Ints(master_, "select count(*) from wp_logins where name = 'nopw'"), std::vector<int32_t>{0});
  EXPECT_EQ(Try(master_, "sp_addlogin 'bad\x01name', 'pw'"), DB_E_ERRORSINCOMMAND);

  // The administrator rule: instance statements need sysadmin.
  HRESULT hr;
  auto q = session("o''brien \"x\"", "p''w\"; drop role wagemont; --", &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Try(q, "sp_addlogin 'other', 'pw'"), DB_E_ERRORSINCOMMAND);
  ASSERT_EQ(Try(master_, "sp_addsrvrolemember 'o''brien \"x\"', 'sysadmin'"), S_OK) << last_;
  q = session("o''brien \"x\"", "p''w\"; drop role wagemont; --", &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Try(q, "sp_addlogin 'other', 'pw'"), S_OK) << last_;
  EXPECT_EQ(opens("other", "pw"), S_OK);
  q.Release();

  // A login an earlier version kept as a salted hash on the server becomes
  // a role at its first good password; the hash goes.
  const std::string salt = "0123456789abcdef", hash = wpdb::Pbkdf2("old pw", salt, 4096);
  auto hex = [](const std::string& b) {
    std::string h;
    for (unsigned char c : b) h += "0123456789ABCDEF"[c >> 4], h += "0123456789ABCDEF"[c & 15];
    return h;
  };
  ASSERT_EQ(Try(master_, ("insert into wp_logins(name, salt, hash) values('veteran', X'" + hex(salt) + "', X'" + hex(hash) +
                    "')")), S_OK) << last_;
  EXPECT_EQ(opens("veteran", "wrong"), DB_E_ERRORSOCCURRED);
  EXPECT_EQ(role("veteran"), "<none>");
  EXPECT_EQ(opens("veteran", "old pw"), S_OK);
  EXPECT_NE(role("veteran"), "<none>");
  EXPECT_EQ(Ints(master_, "select count(*) from wp_logins where hash is not null"), std::vector<int32_t>{0});
  EXPECT_EQ(opens("veteran", "old pw"), S_OK);
}

TEST(EngineChoice, UnreachableServerIsAnErrorNotAFallback) {
  const fs::path root = fs::temp_directory_path() / ("wm-engine-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "settings");
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  const fs::path nowhere = root / "no-server";
  fs::create_directories(nowhere);
  std::ofstream(root / "settings/instances.ini") << "[OFFICE]\nEngine=postgresql\nHost=" << nowhere.string()
                                                 << "\nPrefix=x_\n";
  std::ofstream(root / "settings/instances.ini", std::ios::app) << "[ODD]\nEngine=oracle\n";
  auto open = [](const char* source, std::string* msg) {
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    try {
      c->Open((std::string("Provider=SQLOLEDB;Data Source=") + source + ";Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
      return S_OK;
    } catch (const _com_error& e) {
      *msg = wp::Cp932ToUtf8(e.Description());
      return e.Error();
    }
  };
  std::string msg;
  EXPECT_EQ(open("HOST\\OFFICE", &msg), E_FAIL);
  EXPECT_NE(msg.find("OFFICE"), std::string::npos) << msg;
  EXPECT_NE(msg.find(nowhere.string()), std::string::npos) << msg;
  EXPECT_FALSE(fs::exists(root / "instance/OFFICE/master.db"));
  EXPECT_EQ(open("HOST\\ODD", &msg), E_FAIL);
  EXPECT_NE(msg.find("oracle"), std::string::npos) << msg;
  fs::remove_all(root);
}

TEST(PgDialect, MarkersAndRewrites) {
  std::vector<std::string> names;
  std::vector<int> slots;
  EXPECT_EQ(wpdb::PgMarkers("a = @id AND b = @ID AND c = '@x' AND d::text = :n -- ?", &names, &slots),
            "a = $1 AND b = $2 AND c = '@x' AND d::text = $3 -- ?");
  EXPECT_EQ(names, (std::vector<std::string>{"@id", ":n"}));
  EXPECT_EQ(slots, (std::vector<int>{0, 0, 1}));
  names.clear(), slots.clear();
  EXPECT_EQ(wpdb::PgMarkers("?2 + ? + ?1", &names, &slots), "$1 + $2 + $3");
  EXPECT_EQ(names, (std::vector<std::string>{"?1", "?2", ""}));
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 0}));

  struct {
    const char* in;
    const char* out;
  } const kRewrites[] = {
      {"select TOP 3 a from T order by a desc, b", "select a from T order by a desc NULLS LAST , b NULLS FIRST LIMIT 3"},
      {"select ISNULL(a, 0) from [My Table] where b IS @b", "select COALESCE ( a , 0 ) from \"my table\" where b IS NOT DISTINCT FROM @b"},
      {"CREATE TABLE T (a VARCHAR(8) COLLATE NOCASE NOT NULL, d DATETIME, m MONEY, b VARBINARY(4), PRIMARY KEY (a, d))",
       "CREATE TABLE T ( a citext NOT NULL , d wp_datetime , m numeric(19,4) , b bytea , UNIQUE NULLS NOT DISTINCT ( a "
       ", d ) , wp_rowid bigint GENERATED BY DEFAULT AS IDENTITY )"},
      {"CREATE UNIQUE INDEX T_KEY ON T (a, IFNULL(d, ''))", "CREATE UNIQUE INDEX T_KEY ON T ( a , d ) NULLS NOT DISTINCT"},
      {"select X'01AB', date(d, '-1 day') from T order by rowid", "select '\\x01AB'::bytea , wp_date ( d , '-1 day' ) from T order by wp_rowid NULLS FIRST"},
      {"select cast(value as bigint) from json_each(@codes)", "select cast ( value as bigint ) from json_array_elements_text ( @codes )"},
  };
  for (const auto& k : kRewrites) {
    std::string out, err;
    ASSERT_TRUE(wpdb::RewriteSql(k.in, [](std::string_view c) { return c == "d"; }, &out, &err,
                                 wpdb::Dialect::Postgres))
        << k.in << ": " << err;
    EXPECT_EQ(out, k.out) << k.in;
  }
}

// A backup made on the embedded engine restores on the server, a backup of
// that restores on the embedded engine again, and the rows are the same.
TEST_F(DbTest, BackupsCrossTheEnginesBothWays) try {
  if (const std::string why = wmtest::TestServerMissing(); !why.empty()) {
    if (wmtest::TestServerRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const char* host = std::getenv("WAGEMONT_TEST_PG_HOST");
  // The embedded instance of the fixture, and OFFICE on the server.
  fs::create_directories(root_ / "settings");
  std::ofstream(root_ / "settings/instances.ini", std::ios::app)
      << "[OFFICE]\nEngine=postgresql\nHost=" << host << "\nUser=wagemont\nPrefix=x" << getpid() << "_\n";
  if (wmtest::OnTestServer()) GTEST_SKIP() << "the fixture's own instance is on the server";
  // The server refuses an empty administrator password: OFFICE's first
  // start takes one from the setting, which the embedded instance's own
  // connections read too, so it is set only while OFFICE opens.
  const std::string officePw = "wm-test-office";
  auto server = [&](const std::string& db) {
    const char* kept = std::getenv("WAGEMONT_SA_PASSWORD");
    const std::string keptPw = kept ? kept : "";
    setenv("WAGEMONT_SA_PASSWORD", officePw.c_str(), 1);
    struct Restore {
      bool had;
      std::string value;
      ~Restore() { had ? setenv("WAGEMONT_SA_PASSWORD", value.c_str(), 1) : unsetenv("WAGEMONT_SA_PASSWORD"); }
    } restore{kept != nullptr, keptPw};
    IZAMDatabasePtr c;
    c.CreateInstance(CLSID_ZAMDatabase);
    c->Open(("Provider=SQLOLEDB;Data Source=(local)\\OFFICE;Initial Catalog=" + db + ";uid=sa;pwd=" + officePw + ";").c_str());
    return c;
  };
  auto rows = [&](IZAMDatabase* c) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 200}};
    IZAMRecordsetPtr rs;
    c->OpenRecordset("select id || '|' || ISNULL(CAST(d AS TEXT), 'N') || '|' || CAST(CAST(cy * 10000 AS INTEGER) AS TEXT) || '|' || "
                     "ISNULL(t, 'N') || '|' || hex(b) from R",
                     4, 0, &rs, b, 1, 8, nullptr);
    std::multiset<std::string> out;
    char buf[200];
    while (rs->MoveNext(buf) == S_OK) out.insert(wp::Cp932ToUtf8(buf));
    return out;
  };
  // A wide table goes across in statements of many rows: every column of
  // every row must land where it was, the last short statement included.
  constexpr int kWide = 160, kWideRows = 401;
  auto wide = [&](IZAMDatabase* c) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 100}};
    IZAMRecordsetPtr rs;
    c->OpenRecordset(("select CAST(id AS TEXT) || '|' || CAST(c1 AS TEXT) || '|' || CAST(c80 AS TEXT) || '|' || "
                      "CAST(c" + std::to_string(kWide) + " AS TEXT) from W")
                         .c_str(),
                     4, 0, &rs, b, 1, 8, nullptr);
    std::multiset<std::string> out;
    char buf[100];
    while (rs->MoveNext(buf) == S_OK) out.insert(buf);
    return out;
  };
  MakeDb("CO");
  std::multiset<std::string> before, wide_before;
  {
    auto c = Connect("CO");
    c->Execute("CREATE TABLE R (id VARCHAR(10) PRIMARY KEY, d DATETIME, cy MONEY, t VARCHAR(20), b VARBINARY(4))");
    c->Execute("INSERT INTO R VALUES('A', '2024-06-01 00:00:00', 1234.5, '社員表ソ', X'01AB')");
    c->Execute("INSERT INTO R VALUES('B', NULL, -3, NULL, X'')");
    c->Execute("INSERT INTO R VALUES('C', '1999-12-31 23:59:59', 0.0001, 'ｶﾅ', X'FF')");
    before = rows(c);
    std::string cols = "id INT PRIMARY KEY";
    for (int k = 1; k <= kWide; ++k) cols += ", c" + std::to_string(k) + " INT";
    c->Execute(("CREATE TABLE W (" + cols + ")").c_str());
    c->BeginTrans();
    for (int id = 1; id <= kWideRows; ++id) {
      std::string vals = std::to_string(id);
      for (int k = 1; k <= kWide; ++k) vals += "," + std::to_string(id * 1000 + k);
      c->Execute(("INSERT INTO W VALUES(" + vals + ")").c_str());
    }
    c->CommitTrans();
    wide_before = wide(c);
  }
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(wide_before.size(), size_t(kWideRows));
  EXPECT_EQ(wide_before.count("401|401001|401080|401160"), 1u);
  fs::create_directories(root_ / "drives/c/bk");
  master_->Execute("BACKUP DATABASE CO TO DISK = 'C:\\bk\\one.bak' WITH INIT");
  {
    auto m = server("master");
    m->Execute("RESTORE DATABASE CO FROM DISK = 'C:\\bk\\one.bak' WITH MOVE 'CO_dat' TO 'C:\\data\\CO_srv.mdf', "
               "MOVE 'CO_log' TO 'C:\\data\\CO_srv.ldf'");
    EXPECT_EQ(rows(server("CO")), before);
    EXPECT_EQ(wide(server("CO")), wide_before);
    m->Execute("BACKUP DATABASE CO TO DISK = 'C:\\bk\\two.bak' WITH INIT");
  }
  master_->Execute("RESTORE DATABASE CO2 FROM DISK = 'C:\\bk\\two.bak' WITH MOVE 'CO_dat' TO 'C:\\data\\CO2.mdf', "
                   "MOVE 'CO_log' TO 'C:\\data\\CO2.ldf'");
  EXPECT_EQ(rows(Connect("CO2")), before);
  EXPECT_EQ(wide(Connect("CO2")), wide_before);
  std::string err;
  EXPECT_TRUE(wpdb::DropServerDatabases("OFFICE", &err)) << err;
} catch (const _com_error& e) {
  FAIL() << wp::Cp932ToUtf8(e.Description());
}

// A rollback journal that a killed writer left hot beside a file that was
// then removed (planted here, by a writer that dies inside its
// transaction): a database file made under that name and attached starts
// from its own rows; the journal is never played into it.
TEST_F(DbTest, ALeftoverJournalIsNeverPlayedIntoANewDatabase) {
  const fs::path data = root_ / "drives/c/data";
  for (const char* name : {"OLD", "NEW"}) {
    MakeDb(name);
    auto c = Connect(name);
    c->Execute(std::strcmp(name, "OLD") == 0 ? "CREATE TABLE R (id INT PRIMARY KEY)" : "CREATE TABLE S (id INT PRIMARY KEY)");
    c->Execute(std::strcmp(name, "OLD") == 0 ? "INSERT INTO R VALUES(1)" : "INSERT INTO S VALUES(2)");
    c->Close();
    master_->Execute(("EXEC sp_detach_db N'" + std::string(name) + "', 'true'").c_str());
  }
  fs::copy_file(data / "OLD.mdf", data / "A.mdf");
  const std::string script = (root_ / "hot.py").string();
  std::ofstream(script) << "import os, sqlite3, sys\n"
                           "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                           "c.execute('PRAGMA journal_mode=DELETE')\nc.execute('PRAGMA cache_size=1')\n"
                           "c.execute('BEGIN')\nc.execute('CREATE TABLE big(x)')\n"
                           "for i in range(400): c.execute('INSERT INTO big VALUES(randomblob(900))')\n"
                           "os._exit(0)\n";
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + (data / "A.mdf").string() + "'").c_str()), 0);
  ASSERT_TRUE(fs::exists(data / "A.mdf-journal")) << "the writer died with its journal";
  ASSERT_GT(fs::file_size(data / "A.mdf-journal"), 512u);
  fs::remove(data / "A.mdf");
  fs::copy_file(data / "NEW.mdf", data / "A.mdf");
  master_->Execute("CREATE DATABASE A ON (FILENAME = N'C:\\data\\A.mdf') FOR ATTACH");
  EXPECT_FALSE(fs::exists(data / "A.mdf-journal"));
  auto a = Connect("A");
  EXPECT_EQ(Ints(a, "SELECT id FROM S"), std::vector<int32_t>{2});
  EXPECT_EQ(Ints(a, "SELECT count(*) FROM sysobjects WHERE name IN ('R', 'big')"), std::vector<int32_t>{0});
  a->Close();
}

// One file with data attached under two names: each database holds the
// file's rows and what is written into one stays out of the other. On the
// server each is a copy of the one template the test servers keep for
// those bytes (testdata/wm_testengine.h), made at the first attach.
TEST_F(DbTest, AFileAttachedTwiceGivesTwoDatabasesOfItsRows) {
  MakeDb("SRC");
  {
    auto c = Connect("SRC");
    c->Execute("CREATE TABLE R (id INT PRIMARY KEY, t VARCHAR(10))");
    c->Execute("INSERT INTO R VALUES(1, 'one')");
    c->Execute("INSERT INTO R VALUES(2, 'two')");
    c->Close();
  }
  master_->Execute("EXEC sp_detach_db N'SRC', 'true'");
  const fs::path data = root_ / "drives/c/data";
  ASSERT_GT(fs::file_size(data / "SRC.mdf"), 0u);
  // Only this file's template: other test programs make theirs meanwhile.
  auto templates = [&] {
    if (!wmtest::OnTestServer()) return std::vector<int32_t>{};
    std::ifstream f(data / "SRC.mdf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
    return Ints(master_, ("SELECT count(*) FROM pg_database WHERE datname = 'wmtmpl_" + std::string(hex) + "'").c_str());
  };
  const std::vector<int32_t> before = templates();
  std::vector<int32_t> after[2];
  for (int k = 0; k < 2; ++k) {
    const std::string name = k ? "B" : "A";
    fs::copy_file(data / "SRC.mdf", data / (name + ".mdf"));
    master_->Execute(("CREATE DATABASE " + name + " ON (FILENAME = N'C:\\data\\" + name + ".mdf') FOR ATTACH").c_str());
    after[k] = templates();
  }
  auto a = Connect("A"), b = Connect("B");
  a->Execute("INSERT INTO R VALUES(3, 'three')");
  a->Execute("UPDATE R SET t = 'uno' WHERE id = 1");
  EXPECT_EQ(Ints(a, "SELECT id FROM R ORDER BY id"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ints(b, "SELECT id FROM R ORDER BY id"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Text(b, "SELECT t FROM R WHERE id = 1") + Text(b, "SELECT t FROM R WHERE id = 2"), "onetwo");
  EXPECT_EQ(Text(a, "SELECT t FROM R WHERE id = 1"), "uno");
  a->Close();
  b->Close();
  if (!wmtest::OnTestServer()) return;
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after[0].size(), 1u);
  // The first attach made the template (unless an earlier run on this
  // server had), the second copied it.
  EXPECT_LE(before[0], 1);
  EXPECT_EQ(after[0][0], 1);
  EXPECT_EQ(after[1], after[0]);
}
