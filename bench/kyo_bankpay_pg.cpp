// The transfer run of kyo_bankpay on the PostgreSQL engine: the same
// generated company (5,800 employees, the first 5,000 transfers of the last
// month) made on the test server, its run loaded by the transfer processor
// (with the bank list kept from the company's earlier runs, and as the first
// run that reads it) against the least raw work of the same rows in plain
// libpq, in the same run; the query's rows through the processor's access
// class beside them.
// Needs the test server:
//   d=$(scripts/pgserver.sh start); WAGEMONT_TEST_PG_HOST=$d bench_kyo_bankpay_pg
//   scripts/pgserver.sh stop $d
// without it every case says so and skips. The company stays on the server
// under $TMPDIR/wm-bench-bankpay-pg while the server lives.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClInitiator.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "bankpay_run.h"
#include "db/instance.h"
#include "wmgen.h"

namespace {
namespace fs = std::filesystem;

[[maybe_unused]] const int kKeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20) + mallopt(M_MMAP_THRESHOLD, 32 << 20);

const char* PgHost() {
  const char* h = std::getenv("WAGEMONT_TEST_PG_HOST");
  return h && *h ? h : nullptr;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "the bench company on the server: %s\n", why.c_str());
  std::exit(1);
}

// The data root on the server's instance, its company made by the program's
// own first-start and new-data steps and the generator (anew when the
// server is not the one it was made on), then opened.
bool Open() {
  static const bool opened = [] {
    const std::string root = (fs::temp_directory_path() / "wm-bench-bankpay-pg").string(), mark = root + "/server";
    std::string made;
    if (std::ifstream f(mark); f) std::getline(f, made);
    const bool fresh = made != PgHost();
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    ClInitiator* init = ClInitiator::Instance();
    if (fresh) {
      fs::remove_all(root);
      fs::create_directories(root + "/settings");
      std::ofstream(root + "/settings/instances.ini")
          << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << PgHost() << "\nUser=wagemont\nPrefix=wmbbank_\n";
      std::string err;
      wpdb::DropServerDatabases("MSSQLSERVER", &err);
      wmgen::Settings s;
      s.employees = 5800, s.departments = 5800 / 25, s.firstMonth = 202511, s.lastMonth = 202512, s.fill = wmgen::kPay;
      if (long r = init->Execute1(0, 0); r != 0) Fail("the first start failed (" + std::to_string(r) + ")");
      long number = 0;
      if (long r = init->CreateCompany(s.companyName, s.firstMonth, 25, &number); r != 0)
        Fail("the new company failed (" + std::to_string(r) + ")");
      _CSysSrvDB* srv = _CDataMgr::Instance()->GetSysSrvDBObject();
      std::string error;
      if (!srv || !srv->GetDB() || wmgen::MakeCompany(srv->GetDB(), s, nullptr, &error) != 0) Fail(error);
      if (init->ChangeCompany(number) != 0) Fail("reopening the company failed");
      std::ofstream(mark) << PgHost() << '\n';
    } else if (long r = init->Execute1(0, 0); r != 0) {
      Fail("the start failed (" + std::to_string(r) + ")");
    }
    return true;
  }();
  return opened;
}

bool NoServer(benchmark::State& state) {
  if (PgHost()) return !Open();
  state.SkipWithError("no PostgreSQL test server: set WAGEMONT_TEST_PG_HOST (scripts/pgserver.sh start)");
  return true;
}

using Conn = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// A raw connection to database `db` of the server.
Conn Raw(const char* db) {
  const char* k[] = {"host", "user", "dbname", nullptr};
  const char* v[] = {PgHost(), "wagemont", db, nullptr};
  Conn c(PQconnectdbParams(k, v, 0), PQfinish);
  if (PQstatus(c.get()) != CONNECTION_OK) Fail(std::string("raw connection to ") + db + ": " + PQerrorMessage(c.get()));
  return c;
}

// The one company database the bench made on the server (its first start
// drops the prefix's databases before it makes the company).
std::string CompanyDb() {
  Conn c = Raw("postgres");
  PGresult* r = PQexec(c.get(), "select datname from pg_database where datname like 'wmbbank\\_kkvr25srvdb%'");
  const bool one = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
  std::string db = one ? PQgetvalue(r, 0, 0) : "";
  PQclear(r);
  if (!one) Fail("not one company database on the server");
  return db;
}

void Prepare(PGconn* c, const char* name, const std::string& sql, int params) {
  PGresult* r = PQprepare(c, name, sql.c_str(), params, nullptr);
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  if (!ok) Fail(std::string(name) + ": " + PQerrorMessage(c));
}

// The cut list's statement as the program's call reaches the server: the
// listed code pairs' branches with their banks, and each listed bank with
// its first branch, the pairs ($1) and the banks ($2) as JSON arrays.
const char kRawCutList[] =
    "select SITNT_BankCode, SITNT_ShitenCode, BANKT_BankName, BANKT_BankNameKana, SITNT_BranchName, "
    "SITNT_BranchNameKana, 0 from SITNT join BANKT on BANKT_BankCode = SITNT_BankCode where "
    "cast(SITNT_BankCode as bigint) * 1000 + SITNT_ShitenCode in (select cast(value as bigint) from "
    "json_array_elements_text($1)) union all select m.fb, coalesce(s.SITNT_ShitenCode, -1), BANKT_BankName, "
    "BANKT_BankNameKana, coalesce(s.SITNT_BranchName, ''), coalesce(s.SITNT_BranchNameKana, ''), 1 from (select "
    "BANKT_BankCode fb, (select min(f.SITNT_ShitenCode) from SITNT f where f.SITNT_BankCode = BANKT_BankCode) fs "
    "from BANKT where BANKT_BankCode in (select cast(value as bigint) from json_array_elements_text($2)) group by "
    "BANKT_BankCode) m join BANKT on BANKT_BankCode = m.fb left join SITNT s on s.SITNT_BankCode = m.fb and "
    "s.SITNT_ShitenCode = m.fs";

long long IntOf(const PGresult* r, int row, int col) {
  const char* v = PQgetvalue(r, row, col);
  long long x = 0;
  std::from_chars(v, v + PQgetlength(r, row, col), x);
  return x;
}

// The least raw work of a run's rows in plain libpq, each statement
// prepared once, every column of every row taken (text results): argument 0
// the query's rows, a later run's raw work; argument 1 those and the cut
// list the program's first run reads (the run's paying and receiving
// branches with their banks, and each of their banks' first branch), bound
// with the same codes, a first run's raw work.
void BM_PgRawRunRows(benchmark::State& state) {
  if (NoServer(state)) return;
  // The program's first run, for the number of entries its list holds.
  ClGyomuMgr::Instance()->BankMasterChanged();
  ClBankPayProc p;
  p.Init();
  if (p.CreateRecordset(bankpaybench::kQuery) != 0) return state.SkipWithError("load failed");
  const long want = p.GetBankCount();
  Conn conn = Raw(CompanyDb().c_str());
  PGconn* c = conn.get();
  // The query as the program's translation gives it to the server.
  std::string query = bankpaybench::kQuery;
  query.erase(query.find("top 5000 "), 9);
  for (size_t at = query.find(" order by "); (at = query.find(',', at)) != std::string::npos; at += 13)
    query.insert(at, " nulls first");
  Prepare(c, "q", query + " nulls first limit 5000", 0);
  Prepare(c, "cut", kRawCutList, 2);
  std::vector<std::pair<long long, long long>> pairs, listed;
  std::vector<long long> banks;
  std::string pairText, bankText;
  long long taken = 0;
  auto take = [&](const PGresult* r, int row) {
    for (int k = 0, n = PQnfields(r); k < n; ++k) taken += PQgetvalue(r, row, k)[0] + PQgetlength(r, row, k);
  };
  auto list = [](std::string* out, long long v) {
    char buf[24];
    if (out->size() > 1) out->push_back(',');
    out->append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  };
  bool checked = false;
  for (auto _ : state) {
    PGresult* q = PQexecPrepared(c, "q", 0, nullptr, nullptr, nullptr, 0);
    const int rows = PQresultStatus(q) == PGRES_TUPLES_OK ? PQntuples(q) : -1;
    pairs.clear();
    for (int i = 0; i < rows; ++i) {
      take(q, i);
      pairs.emplace_back(IntOf(q, i, 6), IntOf(q, i, 7));
      pairs.emplace_back(IntOf(q, i, 13), IntOf(q, i, 14));
    }
    PQclear(q);
    if (rows != bankpaybench::kTransfers) return state.SkipWithError("wrong row count");
    if (state.range(0) == 0) continue;
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    pairText = "[", bankText = "[";
    banks.clear();
    for (const auto& [b, s] : pairs) {
      list(&pairText, b * 1000 + s);
      if (bankText.size() == 1 || banks.back() != b) list(&bankText, b), banks.push_back(b);
    }
    pairText += ']', bankText += ']';
    const char* args[] = {pairText.c_str(), bankText.c_str()};
    PGresult* m = PQexecPrepared(c, "cut", 2, args, nullptr, nullptr, 0);
    const int entries = PQresultStatus(m) == PGRES_TUPLES_OK ? PQntuples(m) : -1;
    if (entries < 0) {
      state.SkipWithError(PQerrorMessage(c));
      PQclear(m);
      return;
    }
    for (int i = 0; i < entries; ++i) take(m, i);
    if (!checked && entries > 0) {
      // The same entries as the program's list (after its entry 0).
      listed.clear();
      for (int i = 0; i < entries; ++i) listed.emplace_back(IntOf(m, i, 0), IntOf(m, i, 1));
      std::sort(listed.begin(), listed.end());
      listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
      checked = long(listed.size()) + 1 == want;
      if (!checked) state.SkipWithError("not the program's entries");
    }
    PQclear(m);
    if (entries < 1000) return state.SkipWithError("no master");
  }
  benchmark::DoNotOptimize(taken);
}

void BM_PgQueryAlone(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::QueryLoop(state);
}
void BM_PgLoadWithMaster(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::RunLoop(state, false);
}
void BM_PgLoadFirstRun(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::RunLoop(state, true);
}

BENCHMARK(BM_PgRawRunRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgQueryAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgLoadWithMaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgLoadFirstRun)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
