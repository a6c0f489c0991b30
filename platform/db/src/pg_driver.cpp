// PostgreSQL driver: one server connection per database per process (the
// process's connections share its transactions, as on the embedded engine),
// statements prepared on the server with their values always bound, text
// compared without regard to case (citext), date-times as timestamp(0) in
// the stored form "YYYY-MM-DD HH:MM:SS". A statement inside a transaction
// runs under a savepoint, so that a failed one leaves the transaction
// usable, as on the embedded engine.
#include "pg_driver.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/dataroot.h"
#include "win/privatefile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <fstream>
#include <set>
#include <unordered_set>

#include "backupdev.h"
#include "db/instance.h"
#include "sql.h"
#include "sqlite_driver.h"

namespace fs = std::filesystem;

namespace wpdb {

namespace {

// libpq and what it needs (Kerberos, LDAP, TLS, ...) are loaded by the
// first connection, not by every program start: most installations and
// most test processes never reach a server. Every other call follows a
// connection, so only Connect asks whether the library could be loaded.
#define WM_PQ_FUNCTIONS(X) X(PQclear) X(PQcmdTuples) X(PQconnectdbParams) X(PQconsumeInput) X(PQdescribePrepared) \
   X(PQencryptPasswordConn) X(PQerrorMessage) X(PQescapeLiteral) X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQfinish) X(PQfname) X(PQfreemem) \
   X(PQftable) X(PQftype) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQmakeEmptyPGresult) X(PQnfields) \
   X(PQntuples) X(PQprepare) X(PQputCopyData) X(PQputCopyEnd) X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus) X(PQsocket) \
   X(PQsetSingleRowMode) X(PQstatus) X(PQtransactionStatus) X(PQunescapeBytea)

// Pipeline mode (libpq 14 and later), used where the library has it.
#define WM_PQ_PIPELINE(X) X(PQenterPipelineMode) X(PQexitPipelineMode) X(PQpipelineSync) X(PQgetResult) \
   X(PQsendQueryParams) X(PQsendPrepare) X(PQsendQueryPrepared) X(PQsendDescribePrepared)

struct PqApi {
#define WM_PQ_MEMBER(f) decltype(&::f) f = nullptr;
  WM_PQ_FUNCTIONS(WM_PQ_MEMBER)
  WM_PQ_PIPELINE(WM_PQ_MEMBER)
#undef WM_PQ_MEMBER
  bool pipeline = false;
};
PqApi g_pq;
const PqApi& Pq() { return g_pq; }

// Empty when loaded, else why not.
const std::string& LoadPq() {
  static const std::string why = [] {
    void* h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!h) return "The PostgreSQL client library cannot be loaded: " + std::string(dlerror());
    PqApi a;
    std::string missing;
#define WM_PQ_LOAD(f) \
  if (!(a.f = reinterpret_cast<decltype(a.f)>(dlsym(h, #f)))) missing += " " #f;
    WM_PQ_FUNCTIONS(WM_PQ_LOAD)
    if (!missing.empty()) return "The PostgreSQL client library lacks" + missing;
    WM_PQ_PIPELINE(WM_PQ_LOAD)
#undef WM_PQ_LOAD
    a.pipeline = missing.empty();
    g_pq = a;
    return std::string();
  }();
  return why;
}

// Type ids of the server's built-in types.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

bool NameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Helper objects every database of an instance has: the T-SQL functions
// the system's statements use and the object list.
const char kSetup[] =
    "CREATE EXTENSION IF NOT EXISTS citext;"
    // Date-times keep the stored text form "YYYY-MM-DD HH:MM:SS", as on the
    // embedded engine, so that the system's comparisons and the dates it
    // builds as text work unchanged; the domain marks them.
    "DO $d$BEGIN CREATE DOMAIN wp_datetime AS text; EXCEPTION WHEN duplicate_object THEN NULL; END$d$;"
    "CREATE OR REPLACE FUNCTION wp_ts(t text, m text) RETURNS timestamp LANGUAGE plpgsql STABLE AS $f$"
    "DECLARE r timestamp; BEGIN IF t IS NULL THEN RETURN NULL; END IF;"
    " IF lower(t) = 'now' THEN r := localtimestamp(0); ELSE r := t::timestamp; END IF;"
    " IF m IS NOT NULL AND lower(m) NOT IN ('localtime', 'utc') THEN r := r + m::interval; END IF;"
    " RETURN r; EXCEPTION WHEN others THEN RETURN NULL; END $f$;"
    "CREATE OR REPLACE FUNCTION wp_date(text) RETURNS text LANGUAGE sql STABLE AS "
    "$f$SELECT to_char(wp_ts($1, NULL), 'YYYY-MM-DD')$f$;"
    "CREATE OR REPLACE FUNCTION wp_date(text, text) RETURNS text LANGUAGE sql STABLE AS "
    "$f$SELECT to_char(wp_ts($1, $2), 'YYYY-MM-DD')$f$;"
    "CREATE OR REPLACE FUNCTION wp_datetime(text) RETURNS text LANGUAGE sql STABLE AS "
    "$f$SELECT to_char(wp_ts($1, NULL), 'YYYY-MM-DD HH24:MI:SS')$f$;"
    "CREATE OR REPLACE FUNCTION wp_datetime(text, text) RETURNS text LANGUAGE sql STABLE AS "
    "$f$SELECT to_char(wp_ts($1, $2), 'YYYY-MM-DD HH24:MI:SS')$f$;"
    "CREATE OR REPLACE FUNCTION charindex(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $1 = '''' THEN 0 ELSE strpos(lower($2), lower($1)) END';"
    "CREATE OR REPLACE FUNCTION hex(bytea) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper(encode($1, ''hex''))';"
    "CREATE OR REPLACE FUNCTION len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT length(rtrim($1, '' ''))';"
    "CREATE OR REPLACE FUNCTION serverproperty(text) RETURNS text LANGUAGE sql STABLE AS "
    "'SELECT CASE upper($1) WHEN ''PRODUCTLEVEL'' THEN ''RTM'' WHEN ''PRODUCTVERSION'' THEN "
    "current_setting(''server_version'') WHEN ''EDITION'' THEN ''PostgreSQL'' END';"
    "CREATE OR REPLACE VIEW sysobjects AS SELECT c.relname::citext AS name, CASE c.relkind WHEN 'r' THEN 'U' "
    "WHEN 'v' THEN 'V' WHEN 'i' THEN 'X' END::text AS type FROM pg_class c WHERE c.relnamespace = "
    "'public'::regnamespace AND c.relkind IN ('r', 'v', 'i') AND c.relname <> 'sysobjects' AND c.relname NOT LIKE "
    "'wp\\_%';"
    "CREATE OR REPLACE FUNCTION pragma_table_info(text) RETURNS TABLE(name text, type text) LANGUAGE sql STABLE AS "
    "$f$SELECT column_name::text, data_type::text FROM information_schema.columns WHERE table_schema = 'public' AND "
    "table_name = lower($1) AND column_name <> 'wp_rowid' ORDER BY ordinal_position$f$;"
    // The definitions as the system sent them, in order: a copy of the
    // database for the embedded engine replays them.
    "CREATE TABLE IF NOT EXISTS wp_schema(seq bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, sql text NOT NULL);";

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  if (s.rfind("ERROR:  ", 0) == 0) s = s.substr(8);
  return s;
}

}  // namespace

std::string PgMarkers(std::string_view sql, std::vector<std::string>* names, std::vector<int>* slots) {
  std::string out;
  out.reserve(sql.size() + 8);
  std::map<std::string, size_t> seen;
  size_t i = 0, n = sql.size();
  // Each use of a parameter is a marker of its own, so that the server
  // deduces each one's type where it stands.
  auto use = [&](size_t logical) {
    slots->push_back(int(logical));
    out += "$" + std::to_string(slots->size());
  };
  while (i < n) {
    char c = sql[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      while (j < n && sql[j] != c) ++j;
      out.append(sql.substr(i, j + 1 - i));
      i = j + 1;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') out += sql[i++];
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t e = sql.find("*/", i + 2);
      e = e == std::string_view::npos ? n : e + 2;
      out.append(sql.substr(i, e - i));
      i = e;
      continue;
    }
    bool prev_colon = i > 0 && sql[i - 1] == ':';
    if (c == '?') {
      // "?NNN" is parameter NNN; a plain "?" the one after the highest yet.
      size_t j = i + 1;
      while (j < n && sql[j] >= '0' && sql[j] <= '9' && j - i < 4) ++j;
      size_t k = j > i + 1 ? size_t(std::atoi(std::string(sql.substr(i + 1, j - i - 1)).c_str())) : 0;
      if (k >= 1) {
        while (names->size() < k) names->push_back("");
        (*names)[k - 1] = std::string(sql.substr(i, j - i));
        use(k - 1);
        i = j;
        continue;
      }
      names->push_back("");
      use(names->size() - 1);
      ++i;
      continue;
    }
    if ((c == '@' || (c == ':' && !prev_colon)) && i + 1 < n && NameChar(static_cast<unsigned char>(sql[i + 1])) &&
        sql[i + 1] != ':' && !(i > 0 && NameChar(static_cast<unsigned char>(sql[i - 1])) && c == '@')) {
      size_t j = i + 1;
      while (j < n && NameChar(static_cast<unsigned char>(sql[j]))) ++j;
      std::string name(sql.substr(i, j - i));
      std::string key = Upper(name.substr(1));
      auto it = seen.find(key);
      if (it == seen.end()) {
        names->push_back(name);
        it = seen.emplace(key, names->size() - 1).first;
      }
      use(it->second);
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

namespace {

class PgEngine;
class PgLoader;

// Losses of the server this process has seen. A session made before the
// latest is made again at its next use outside a transaction, so that one
// lost server is met once, whichever session meets it first; `g_down` holds
// while no session could be made again since.
std::atomic<uint64_t> g_losses{0};
std::atomic<bool> g_down{false};
// Sessions the server ended while it kept running.
std::atomic<uint64_t> g_ended{0};

// When the server's current run began: a session lost under the same run
// was ended by the server on someone's word (another workstation's
// single-user switch, an administrator), not by a stop.
std::string RunOf(PGconn* c) {
  PGresult* r = Pq().PQexec(c, "SELECT pg_postmaster_start_time()::text");
  std::string s = r && Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1 ? Pq().PQgetvalue(r, 0, 0) : "";
  Pq().PQclear(r);
  return s;
}
void NoteLoss() {
  if (!g_down.exchange(true)) ++g_losses;
}

// What one pipelined exchange sent (see PgEngine::Piped).
struct Pipe {
  bool sp = false, desc = false, then = false, sent = true;
  int queued = 0;
};

// libpq takes a description of at most 30,000 bytes, four a parameter:
// a larger one (a copy's insert of many rows) ends the connection. Such a
// statement is not described before it runs (it has no columns anyway).
bool Describable(size_t params) { return params <= 7000; }

class PgStmt final : public Stmt {
 public:
  PgStmt(PgEngine& e, std::string name, std::vector<std::string> params, std::vector<int> slots, std::string control,
         std::string text, std::string marked = std::string())
      : e_(e), name_(std::move(name)), pnames_(std::move(params)), slots_(std::move(slots)),
        control_(std::move(control)), text_(std::move(text)), marked_(std::move(marked)) {
    vals_.resize(pnames_.size());
    null_.assign(pnames_.size(), 1);
    bin_.assign(pnames_.size(), 0);
    ptrs_.assign(slots_.size(), nullptr);
    lens_.assign(slots_.size(), 0);
    fmts_.assign(slots_.size(), 0);
  }
  ~PgStmt() override;
  static constexpr int kChunk = 1000;
  int ParamCount() const override { return int(pnames_.size()); }
  const char* ParamName(int k) const override {
    const std::string& s = pnames_[size_t(k - 1)];
    return s.empty() ? nullptr : s.c_str();
  }
  bool Bind(int k, const Cell& v, bool, std::string* err) override {
    if (k < 1 || k > int(pnames_.size())) return *err = "parameter number out of range", false;
    size_t at = size_t(k - 1);
    std::string& s = vals_[at];
    bin_[at] = 0;
    null_[at] = 0;
    switch (v.kind) {
      case Value::Null: null_[at] = 1; return true;
      case Value::Int: s = std::to_string(v.i); break;
      case Value::Real: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.d);
        s = buf;
        break;
      }
      case Value::Text: s.assign(v.p ? v.p : "", v.n); break;
      case Value::Blob: s.assign(v.p ? v.p : "", v.n), bin_[at] = 1; break;
    }
    return true;
  }
  // The description asked for with the statement's preparation.
  void Described(PGresult* d) { desc_ = d; }
  Step Next() override;
  void Reset() override {
    if (res_) Pq().PQclear(res_);
    res_ = nullptr;
    row_ = -1;
    EndCursor();
  }
  // The rows its cursor still has on the server, read into memory before
  // the transaction that holds the cursor ends.
  void Drain();
  // The answer to the next rows asked for ahead.
  void Collect();
  int ColumnCount() const override {
    const PGresult* r = Shape();
    return r ? Pq().PQnfields(r) : 0;
  }
  const char* ColumnName(int i) const override { return Pq().PQfname(Shape(), i); }
  Cell Column(int i) override;
  void Columns(int n, Cell* cells) override;
  const char* BaseTable() override;
  long RowsAhead() const override { return res_ && row_ >= 0 ? std::max(0, Pq().PQntuples(res_) - row_ - 1) : 0; }

 private:
  const PGresult* Shape() const;
  Cell CellAt(int i, Oid type);
  bool Streams();
  Step Declare();
  bool NextChunk();
  std::string Fetch(bool all) const;
  int SendFetch(bool all);
  void Ask();
  void EndCursor();
  PgEngine& e_;
  std::string name_;
  std::vector<std::string> pnames_;
  std::vector<int> slots_;  // per marker of the text: the parameter it takes
  std::string control_;  // a savepoint statement's text, run as it is
  std::string text_;     // as given to Prepare
  std::string marked_;   // as prepared on the server
  // A read in a transaction comes through a cursor of its own, a chunk of
  // rows at a time, so that a large table is never whole in memory.
  std::string cursor_;
  uint64_t cursor_txn_ = 0;  // the engine's count of ended transactions then
  bool exhausted_ = false;  // the cursor has sent its last row
  std::vector<PGresult*> ahead_;  // chunks read before they were reached
  std::string fetch_;             // the statement asking for the next chunk
  Pipe pipe_;                     // and what it sent
  std::string fetch_all_;         // the statement asking for all the rest
  std::vector<std::string> vals_;  // per parameter
  std::vector<char> null_, bin_;
  std::vector<const char*> ptrs_;  // per marker
  std::vector<int> lens_, fmts_;
  mutable PGresult* desc_ = nullptr;
  PGresult* res_ = nullptr;
  int row_ = -1;
  std::vector<std::string> cells_;  // decoded values of the current row
  // The column types of res_, asked for once a result rather than once a
  // value (a statement's chunks all have the same).
  std::vector<Oid> types_;
  const PGresult* typed_ = nullptr;
  std::string table_;
};

std::mutex g_pg_lock;

class PgEngine final : public Engine {
 public:
  using Connector = std::function<PGconn*(std::string*)>;
  PgEngine(PGconn* c, std::string key, Connector connect)
      : c_(c), key_(std::move(key)), connect_(std::move(connect)), pid_(getpid()), made_(g_losses.load()),
        run_(RunOf(c)) {}
  // The server ended this session while it ran: it is not made again;
  // the database is opened anew (a new engine) by whoever still needs it.
  bool Ended() const { return ended_; }
  ~PgEngine() override {
    if (pid_ != getpid()) return;  // the parent's session: never ended from a child
    ending_ = true;
    DropCache();
    if (c_) Pq().PQfinish(c_);
  }
  PGconn* conn() const { return c_; }
  // A child of a fork must not talk on its parent's session: it opens its
  // own (the parent's is left to the parent, its socket closed here only).
  // A session the server lost (or made before a loss this process saw)
  // is made again before the next statement, outside a transaction: the
  // statements prepared on the old one went with it.
  bool Fresh(std::string* err) {
    if (pid_ == getpid()) {
      if (ended_) return *err = error_, false;
      if (depth > 0 || (Pq().PQstatus(c_) == CONNECTION_OK && made_ >= g_losses.load())) return true;
      return Renew(err);
    }
    if (c_) ::close(Pq().PQsocket(c_));
    c_ = nullptr;
    pid_ = getpid();
    depth = 0;
    Forsake();
    c_ = connect_(err);
    if (!c_) return error_ = *err, fault_ = Fault::Other, false;
    run_ = RunOf(c_);
    return true;
  }
  bool Renew(std::string* err) {
    const bool lost = Pq().PQstatus(c_) != CONNECTION_OK;
    const std::string why = error_;
    const uint64_t losses = g_losses.load();
    PGconn* c = connect_(err);
    if (!c) {
      // The old session stays until a new one is made: nothing talks on it.
      NoteLoss();
      error_ = *err = wpdb::kServerUnreachableText + *err;
      fault_ = Fault::Other;
      return false;
    }
    // Until a session is made it is tried again at each use.
    made_ = losses;
    const std::string run = RunOf(c);
    if (!run.empty() && run == run_) {
      // The server kept running: a session still open is kept, and one it
      // ended stays ended.
      Pq().PQfinish(c);
      g_down = false;
      if (!lost) return true;
      ended_ = true;
      ++g_ended;
      error_ = *err = wpdb::kSessionEndedText + why;
      fault_ = Fault::Other;
      return false;
    }
    Forsake();
    if (c_) Pq().PQfinish(c_);
    c_ = c;
    run_ = run;
    g_down = false;
    return true;
  }
  // A session the server dropped: ended while the server kept running
  // (asked of a new session, which is not kept), or lost with the server.
  void Classify() {
    std::string e;
    PGconn* probe = connect_(&e);
    const std::string run = probe ? RunOf(probe) : "";
    if (probe) Pq().PQfinish(probe);
    if (!run.empty() && run == run_) {
      ended_ = true;
      ++g_ended;
      error_ = wpdb::kSessionEndedText + error_;
      return;
    }
    error_ = wpdb::kServerLostText + error_;
    NoteLoss();
  }
  // What belonged to the session that is given up.
  void Forsake() {
    ClearCache();
    unprepared_.clear();
    closes_.clear();
    streams.clear();
    prefetching = nullptr;
    unprepared_count_ = 0;
    dates_loaded_ = false;
  }

  std::unique_ptr<Stmt> Prepare(std::string_view sql, std::string* err, bool* more, bool persistent) override {
    if (more) *more = false;
    if (!Fresh(err)) return nullptr;
    Settle();
    std::vector<std::string> names;
    std::vector<int> slots;
    std::string text = PgMarkers(sql, &names, &slots);
    size_t b = text.find_first_not_of(" \t\r\n");
    std::string head = Upper(text.substr(b == std::string::npos ? 0 : b, 9));
    if (head.rfind("SAVEPOINT", 0) == 0 || head.rfind("RELEASE", 0) == 0 || head.rfind("ROLLBACK", 0) == 0)
      return std::make_unique<PgStmt>(*this, "", std::move(names), std::move(slots), text, text);
    std::string name = "wp" + std::to_string(++seq_);
    PGresult* desc = nullptr;
    PGresult* r = Pq().pipeline
                      ? Piped([&] { return Pq().PQsendPrepare(c_, name.c_str(), text.c_str(), 0, nullptr); },
                              Describable(names.size()) ? name.c_str() : nullptr, &desc)
                      : Guarded([&] { return Pq().PQprepare(c_, name.c_str(), text.c_str(), 0, nullptr); });
    bool ok = Ok(r);
    Pq().PQclear(r);
    if (!ok) {
      if (desc) Pq().PQclear(desc);
      return *err = error_, nullptr;
    }
    (void)persistent;  // every statement is prepared on the server
    auto st = std::make_unique<PgStmt>(*this, std::move(name), std::move(names), std::move(slots), std::string(),
                                       std::string(sql), std::move(text));
    st->Described(desc);
    return st;
  }
  bool Exec(const std::string& sql, std::string* err) override { return Run(sql, true, err); }
  // `guard`: under a savepoint in a transaction (never for the
  // statements that begin or end one).
  bool Run(const std::string& sql, bool guard, std::string* err) {
    if (!Fresh(err)) return false;
    Settle();
    const bool ends = Ends(sql);
    if (ends) DrainStreams();
    PGresult* r = guard ? Guarded([&] { return Pq().PQexec(c_, sql.c_str()); }) : Pq().PQexec(c_, sql.c_str());
    bool ok = Ok(r);
    if (ok) changes_ = std::atoll(Pq().PQcmdTuples(r));
    Pq().PQclear(r);
    if (ends && Pq().PQtransactionStatus(c_) == PQTRANS_IDLE) closes_.clear(), ++ended;  // its cursors went with it
    if (!ok) *err = error_;
    return ok;
  }
  // Whether a statement ends the transaction (or rolls back into it).
  static bool Ends(const std::string& sql) {
    size_t b = sql.find_first_not_of(" \t\r\n");
    std::string u = Upper(sql.substr(b == std::string::npos ? 0 : b, 8));
    for (const char* w : {"COMMIT", "ROLLBACK", "END", "ABORT", "RELEASE"})
      if (u.rfind(w, 0) == 0) return true;
    return false;
  }
  // Statements reading through an open cursor; transactions ended so far.
  std::set<PgStmt*> streams;
  uint64_t ended = 0;
  // The read whose next rows were asked for: answered before anything else
  // goes to the server.
  PgStmt* prefetching = nullptr;
  void Collect();
  std::string NewCursor() { return "wpc" + std::to_string(++cursors_); }
  void DrainStreams();
  int64_t Changes() const override { return changes_; }
  std::string Error() const override { return error_; }
  Fault LastFault() const override { return fault_; }
  bool Rewrite(std::string_view utf8, std::string* out, std::string* err) override {
    if (!RewriteSql(utf8, [this](std::string_view c) { return IsDateColumn(c); }, out, err, Dialect::Postgres))
      return false;
    size_t b = utf8.find_first_not_of(" \t\r\n");
    std::string u = Upper(utf8.substr(b == std::string_view::npos ? 0 : b, 8));
    if (u.rfind("CREATE", 0) == 0 || u.rfind("ALTER", 0) == 0 || u.rfind("DROP", 0) == 0) {
      SchemaChanged();
      ddl_ = {std::string(utf8), *out};  // logged once it ran
    }
    return true;
  }
  // A definition that ran goes into the database's schema log.
  void Ran(const std::string& text) {
    if (ddl_.second.empty() || text != ddl_.second) return;
    const char* v[1] = {ddl_.first.c_str()};
    Pq().PQclear(Pq().PQexecParams(c_, "INSERT INTO wp_schema(sql) VALUES($1)", 1, nullptr, v, nullptr, nullptr, 0));
    ddl_ = {};
  }
  bool IsDateColumn(std::string_view name) override {
    if (!dates_loaded_) {
      dates_.clear();
      std::vector<Row> rows;
      std::string err;
      if (RunQuery(*this,
                   "SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = 'public' AND "
                   "(domain_name = 'wp_datetime' OR data_type LIKE 'timestamp%')",
                   {}, &rows, &err))
        for (const Row& r : rows) dates_.insert(r[0].s);
      dates_loaded_ = true;
    }
    return dates_.count(Upper(name)) > 0;
  }
  void SchemaChanged() override { dates_loaded_ = false; }
  bool HasTable(std::string_view table, std::string* err) override {
    std::vector<Row> r;
    if (!RunQuery(*this, "SELECT 1 FROM pg_tables WHERE schemaname = 'public' AND tablename = lower(?)",
                  {Value::OfText(std::string(table))}, &r, err))
      return false;
    return !r.empty();
  }
  std::string RowLocator(const std::string& table, const std::string& where) const override {
    return "ctid = (SELECT ctid FROM " + table + " WHERE " + where + " LIMIT 1)";
  }
  const char* SameAs() const override { return " IS NOT DISTINCT FROM "; }
  std::unique_ptr<Loader> Load(const std::string& table, const std::vector<std::string>& cols,
                               std::string* err) override;
  // The loader whose rows wait in memory: written before any other
  // statement runs, so that every statement sees them (true when there
  // were none or they went in); dropped when the transaction rolls back.
  bool Settle();
  void Forget();
  PgLoader* holding = nullptr;
  bool Begin(std::string* err) override {
    if (depth == 0 && !Run("BEGIN", false, err)) return false;
    ++depth;
    return true;
  }
  bool Commit(std::string* err) override {
    if (depth == 0) return *err = "COMMIT without a transaction", false;
    if (depth == 1) {
      // Rows a loader held and could not write: the transaction goes.
      if (!Settle()) {
        std::string e2;
        *err = error_;
        Rollback(&e2);
        return false;
      }
      bool ok = Run("COMMIT", false, err);
      depth = 0;  // a failed commit ends the transaction too
      return ok;
    }
    --depth;
    return true;
  }
  bool Rollback(std::string* err) override {
    if (depth == 0) return *err = "ROLLBACK without a transaction", false;
    Collect();
    Forget();
    depth = 0;
    // A lost session's transaction went with it: nothing to roll back.
    if (Pq().PQtransactionStatus(c_) == PQTRANS_IDLE || Pq().PQstatus(c_) == CONNECTION_BAD) return true;
    return Run("ROLLBACK", false, err);
  }
  bool ProcText(std::string_view sql, std::string* out, std::string* err) override { return Rewrite(sql, out, err); }
  std::string QuoteName(const std::string& name) const override {
    std::string q = "\"";
    for (char c : name) {
      q += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      if (c == '"') q += '"';
    }
    return q + "\"";
  }

  // Runs `f` under a savepoint when a transaction is open.
  template <class F>
  PGresult* Guarded(F&& f) {
    Collect();
    bool sp = Pq().PQtransactionStatus(c_) == PQTRANS_INTRANS;
    if (sp) Pq().PQclear(Pq().PQexec(c_, "SAVEPOINT wp_stmt"));
    PGresult* r = f();
    // A statement that ended the transaction took the savepoint with it.
    if (sp && Pq().PQtransactionStatus(c_) == PQTRANS_IDLE) sp = false;
    if (sp) {
      ExecStatusType st = r ? Pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
      bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
      Pq().PQclear(Pq().PQexec(c_, ok ? "RELEASE SAVEPOINT wp_stmt" : "ROLLBACK TO SAVEPOINT wp_stmt"));
      if (!ok) Pq().PQclear(Pq().PQexec(c_, "RELEASE SAVEPOINT wp_stmt"));
    }
    return r;
  }
  // Guarded's work in one round trip: the savepoint, the command `send`
  // queues, the description of `desc_name` (into `*desc`, when named) and
  // the release are sent together, where each waited for its answer. Only
  // a failed command costs the round trip that rolls back to the savepoint.
  // `then`, when given, is a plain statement sent after the command, its
  // result into `*desc` (the command is then described by no name); its
  // failure is the result.
  template <class F>
  PGresult* Piped(F&& send, const char* desc_name, PGresult** desc, const char* then = nullptr) {
    Collect();
    Pipe p;
    if (!PipeSend(&p, send, desc_name, then)) return nullptr;
    return PipeReceive(p, desc);
  }
  // Piped in two halves: what was sent (Pipe), and its answers taken later
  // (a read's next rows asked for before they are reached).
  template <class F>
  bool PipeSend(Pipe* p, F&& send, const char* desc_name, const char* then) {
    p->sp = Pq().PQtransactionStatus(c_) == PQTRANS_INTRANS;
    p->desc = desc_name != nullptr;
    p->then = then != nullptr;
    if (!Pq().PQenterPipelineMode(c_)) return false;
    auto plain = [&](const char* sql) {
      return Pq().PQsendQueryParams(c_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    };
    auto queue = [&](bool ok) {
      if (ok) ++p->queued;
      else p->sent = false;
      return ok;
    };
    if ((!p->sp || queue(plain("SAVEPOINT wp_stmt"))) && queue(send()) &&
        (!desc_name || queue(Pq().PQsendDescribePrepared(c_, desc_name))) && (!then || queue(plain(then))) && p->sp)
      queue(plain("RELEASE SAVEPOINT wp_stmt"));
    Pq().PQpipelineSync(c_);
    return true;
  }
  PGresult* PipeReceive(const Pipe& p, PGresult** desc) {
    const bool sp = p.sp;
    const int queued = p.queued;
    const bool sent = p.sent;
    std::vector<PGresult*> got(size_t(queued), nullptr);
    for (PGresult*& g : got)
      while (PGresult* x = Pq().PQgetResult(c_)) {
        if (g) Pq().PQclear(g);
        g = x;
      }
    // The synchronisation point's own result; none on a lost connection.
    while (PGresult* x = Pq().PQgetResult(c_)) {
      bool end = Pq().PQresultStatus(x) == PGRES_PIPELINE_SYNC;
      Pq().PQclear(x);
      if (end) break;
    }
    Pq().PQexitPipelineMode(c_);
    auto ok = [](PGresult* x) {
      ExecStatusType st = x ? Pq().PQresultStatus(x) : PGRES_FATAL_ERROR;
      return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    };
    auto take = [&](int k) {
      PGresult* x = k < queued ? got[size_t(k)] : nullptr;
      if (k < queued) got[size_t(k)] = nullptr;
      return x;
    };
    const int at_cmd = sp ? 1 : 0, at_desc = at_cmd + 1;
    PGresult* r;
    bool rollback = false;
    if (sp && !ok(got.empty() ? nullptr : got[0])) {
      r = take(0);  // the savepoint failed: its message is the one to give
    } else {
      r = take(at_cmd);
      // A failed command left the transaction to be rolled back to the
      // savepoint; one that ended the transaction took the savepoint along.
      rollback = sp && !ok(r) && Pq().PQtransactionStatus(c_) == PQTRANS_INERROR;
      if (p.desc && ok(r)) *desc = take(at_desc);
      if (p.then && ok(r)) {
        PGresult* t = take(at_desc);
        if (ok(t)) {
          *desc = t;
        } else {
          Pq().PQclear(r);
          r = t;
          rollback = sp && Pq().PQtransactionStatus(c_) == PQTRANS_INERROR;
        }
      }
    }
    for (PGresult* x : got)
      if (x) Pq().PQclear(x);
    if (!sent && ok(r)) {
      Pq().PQclear(r);
      r = nullptr;  // the rest never went: the connection's message tells why
    }
    if (rollback) {
      Pq().PQclear(Pq().PQexec(c_, "ROLLBACK TO SAVEPOINT wp_stmt"));
      Pq().PQclear(Pq().PQexec(c_, "RELEASE SAVEPOINT wp_stmt"));
    }
    return r;
  }
  // Whether a result is a success; else keeps its message and kind.
  bool Ok(PGresult* r) {
    ExecStatusType st = r ? Pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return true;
    error_ = Trim(r ? Pq().PQresultErrorMessage(r) : Pq().PQerrorMessage(c_));
    // A server that went away is seen by reading what it left: its last
    // words and the end of the session.
    if (Pq().PQstatus(c_) == CONNECTION_OK) Pq().PQconsumeInput(c_);
    if (Pq().PQstatus(c_) == CONNECTION_BAD && !ended_) Classify();
    const char* state = r ? Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string s = state ? state : "";
    fault_ = s == "42P01" ? Fault::NoTable
             : s.rfind("23", 0) == 0 ? Fault::Constraint
             : s == "55P03" || s == "40001" || s == "40P01" || s == "57014" ? Fault::Busy
                                                                            : Fault::Other;
    return false;
  }
  // Statements are dropped on the server many to a round trip (a one-off
  // statement cost one for its drop alone). Names are never used again, so
  // one left a while does no harm, and the session's end drops the rest.
  // Cursors are closed the same way, those of a transaction that ended
  // forgotten (they went with it).
  void Deallocate(const std::string& name, bool cursor = false) {
    if (ending_ || Pq().PQstatus(c_) != CONNECTION_OK) return;
    Collect();
    (cursor ? closes_ : unprepared_) += (cursor ? "CLOSE " : "DEALLOCATE ") + name + ";";
    if (++unprepared_count_ < 64 || Pq().PQtransactionStatus(c_) == PQTRANS_INERROR) return;
    std::string sql = closes_ + unprepared_;
    closes_.clear();
    unprepared_.clear();
    unprepared_count_ = 0;
    Pq().PQclear(Guarded([&] { return Pq().PQexec(c_, sql.c_str()); }));
  }
  std::string TableName(Oid oid) {
    if (auto it = tables_.find(oid); it != tables_.end()) return it->second;
    std::vector<Row> r;
    std::string err;
    RunQuery(*this, "SELECT relname::text FROM pg_class WHERE oid = ?", {Value::Of(int64_t(oid))}, &r, &err);
    return tables_[oid] = r.empty() ? "" : r[0][0].s;
  }
  void SetChanges(int64_t n) { changes_ = n; }
  // Savepoint statements as the embedded engine runs them: a savepoint
  // outside a transaction begins one, which its release commits.
  bool Savepoint(const std::string& text, std::string* err) {
    Collect();
    std::string u = Upper(text);
    size_t b = u.find_first_not_of(" \t\r\n");
    u = u.substr(b);
    auto name_of = [](const std::string& s, size_t at) {
      size_t e = s.find_first_of(" \t\r\n;", at);
      return s.substr(at, e == std::string::npos ? std::string::npos : e - at);
    };
    bool idle = Pq().PQtransactionStatus(c_) == PQTRANS_IDLE;
    if (u.rfind("SAVEPOINT ", 0) == 0 && idle) {
      if (!Run("BEGIN", false, err)) return false;
      implicit_ = name_of(u, 10);
    }
    if (!Run(text, false, err)) return false;
    if (u.rfind("RELEASE ", 0) == 0) {
      std::string rest = u.substr(8);
      if (rest.rfind("SAVEPOINT ", 0) == 0) rest = rest.substr(10);
      if (!implicit_.empty() && name_of(rest, 0) == implicit_) {
        implicit_.clear();
        return Run("COMMIT", false, err);
      }
    }
    return true;
  }

 private:
  void DropCache();
  PGconn* c_;
  std::string key_;
  Connector connect_;
  pid_t pid_;
  uint64_t made_;  // the losses seen when the session was made
  std::string run_;  // the server run the session belongs to
  bool ended_ = false;
  uint64_t seq_ = 0;
  bool ending_ = false;
  std::string unprepared_;  // DEALLOCATE statements not yet sent
  std::string closes_;      // CLOSE statements of the open transaction's cursors
  uint64_t cursors_ = 0;
  int unprepared_count_ = 0;
  std::string error_;
  Fault fault_ = Fault::None;
  int64_t changes_ = 0;
  std::set<std::string> dates_;
  bool dates_loaded_ = false;
  std::map<Oid, std::string> tables_;
  std::string implicit_;  // the savepoint that began the open transaction
  std::pair<std::string, std::string> ddl_;  // a definition as sent and as run
};

void PgEngine::DropCache() { ClearCache(); }

// Rows go in as COPY data in the text form, many to a statement, under one
// savepoint in a transaction: where an insert of its own for each row
// waited on a round trip to the server, the import took 6.8 times COPY.
// The server converts and checks each value as it does a bound one.
class PgLoader final : public Loader {
 public:
  PgLoader(PgEngine& e, std::string copy, size_t width) : e_(e), copy_(std::move(copy)), width_(width) {}
  ~PgLoader() override {
    if (e_.holding == this) e_.holding = nullptr;
  }
  bool Add(const Cell* cells, std::string* err) override {
    if (!failed_.empty()) return *err = failed_, false;
    if (e_.holding && e_.holding != this) e_.Settle();
    for (size_t k = 0; k < width_; ++k) {
      if (k) data_ += '\t';
      Put(cells[k]);
    }
    data_ += '\n';
    e_.holding = this;
    if (data_.size() >= kBatch && !Write()) return *err = failed_, false;
    return true;
  }
  bool Finish(std::string* err) override {
    if (!failed_.empty() || !Write()) return *err = failed_, false;
    return true;
  }
  // The held rows to the server; a failure stays for the next call.
  bool Write() {
    if (e_.holding == this) e_.holding = nullptr;
    if (data_.empty()) return failed_.empty();
    PGconn* c = e_.conn();
    PGresult* r = e_.Guarded([&]() -> PGresult* {
      PGresult* start = Pq().PQexec(c, copy_.c_str());
      if (!start || Pq().PQresultStatus(start) != PGRES_COPY_IN) return start;
      Pq().PQclear(start);
      bool sent = Pq().PQputCopyData(c, data_.data(), int(data_.size())) == 1;
      Pq().PQputCopyEnd(c, sent ? nullptr : "the rows could not be sent");
      PGresult* last = nullptr;
      while (PGresult* x = Pq().PQgetResult(c)) {
        if (last) Pq().PQclear(last);
        last = x;
      }
      return last;
    });
    data_.clear();
    if (data_.capacity() > 2 * kBatch) data_.shrink_to_fit();
    bool ok = e_.Ok(r);
    Pq().PQclear(r);
    if (!ok) failed_ = e_.Error();
    return ok;
  }
  void Drop() {
    if (e_.holding == this) e_.holding = nullptr;
    data_.clear();
  }

 private:
  static constexpr size_t kBatch = 1 << 20;
  void Put(const Cell& v) {
    switch (v.kind) {
      case Value::Null: data_ += "\\N"; return;
      case Value::Int: data_ += std::to_string(v.i); return;
      case Value::Real: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.d);
        data_ += buf;
        return;
      }
      case Value::Text:
        for (size_t i = 0; i < v.n; ++i) {
          char ch = v.p[i];
          switch (ch) {
            case '\\': data_ += "\\\\"; break;
            case '\t': data_ += "\\t"; break;
            case '\n': data_ += "\\n"; break;
            case '\r': data_ += "\\r"; break;
            default: data_ += ch;
          }
        }
        return;
      case Value::Blob: {
        // The bytea input form "\x..." with its backslash escaped for COPY.
        static const char hex[] = "0123456789abcdef";
        data_ += "\\\\x";
        for (size_t i = 0; i < v.n; ++i) {
          auto b = static_cast<unsigned char>(v.p[i]);
          data_ += hex[b >> 4];
          data_ += hex[b & 15];
        }
        return;
      }
    }
  }
  PgEngine& e_;
  std::string copy_;
  size_t width_;
  std::string data_;
  std::string failed_;
};

std::unique_ptr<Loader> PgEngine::Load(const std::string& table, const std::vector<std::string>& cols,
                                       std::string* err) {
  if (!Fresh(err)) return nullptr;
  Settle();
  if (cols.empty()) return *err = table + ": no columns", nullptr;
  std::string copy = "COPY " + QuoteName(table) + "(";
  for (size_t k = 0; k < cols.size(); ++k) copy += (k ? ", " : "") + QuoteName(cols[k]);
  copy += ") FROM STDIN";
  return std::make_unique<PgLoader>(*this, std::move(copy), cols.size());
}

bool PgEngine::Settle() {
  Collect();
  PgLoader* l = holding;
  return !l || l->Write();
}

void PgEngine::Forget() {
  if (holding) holding->Drop();
}

void PgEngine::Collect() {
  if (PgStmt* p = prefetching) p->Collect();
}

void PgEngine::DrainStreams() {
  std::vector<PgStmt*> open(streams.begin(), streams.end());
  for (PgStmt* st : open) st->Drain();
}

PgStmt::~PgStmt() {
  Reset();
  if (desc_) Pq().PQclear(desc_);
  if (!name_.empty()) e_.Deallocate(name_);
}

const PGresult* PgStmt::Shape() const {
  if (res_ || !control_.empty()) return res_;
  if (!desc_ && Describable(pnames_.size())) {
    e_.Collect();
    desc_ = Pq().PQdescribePrepared(e_.conn(), name_.c_str());
  }
  return desc_;
}

Stmt::Step PgStmt::Next() {
  if (!control_.empty()) {
    if (res_) return kDone;
    std::string err;
    if (!e_.Savepoint(control_, &err)) return kError;
    res_ = Pq().PQmakeEmptyPGresult(e_.conn(), PGRES_COMMAND_OK);
    return kDone;
  }
  if (!res_) {
    e_.Settle();
    for (size_t j = 0; j < slots_.size(); ++j) {
      size_t at = size_t(slots_[j]);
      ptrs_[j] = null_[at] ? nullptr : vals_[at].data();
      lens_[j] = int(vals_[at].size());
      fmts_[j] = bin_[at];
    }
    if (Streams()) {
      if (Step rc = Declare(); rc != kRow) return rc;
    } else {
      PGresult* r =
          Pq().pipeline
              ? e_.Piped(
                    [&] {
                      return Pq().PQsendQueryPrepared(e_.conn(), name_.c_str(), int(ptrs_.size()), ptrs_.data(),
                                                      lens_.data(), fmts_.data(), 0);
                    },
                    nullptr, nullptr)
              : e_.Guarded([&] {
                  return Pq().PQexecPrepared(e_.conn(), name_.c_str(), int(ptrs_.size()), ptrs_.data(), lens_.data(),
                                             fmts_.data(), 0);
                });
      if (!e_.Ok(r)) {
        Pq().PQclear(r);
        return kError;
      }
      res_ = r;
      e_.SetChanges(std::atoll(Pq().PQcmdTuples(r)));
      e_.Ran(text_);
    }
    row_ = -1;
  }
  while (++row_ >= Pq().PQntuples(res_)) {
    if (cursor_.empty() || (exhausted_ && ahead_.empty())) {
      row_ = Pq().PQntuples(res_);
      return kDone;
    }
    if (!NextChunk()) return kError;
    row_ = -1;
  }
  return kRow;
}

// A query of rows in a transaction, whose cursor the transaction holds.
// One outside a transaction is read whole (a cursor there would have to
// outlive its commit); so is a statement a cursor cannot carry.
bool PgStmt::Streams() {
  if (!Pq().pipeline || Pq().PQtransactionStatus(e_.conn()) != PQTRANS_INTRANS) return false;
  const PGresult* d = Shape();
  if (!d || Pq().PQnfields(d) == 0) return false;
  size_t b = marked_.find_first_not_of(" \t\r\n(");
  if (b == std::string::npos || Upper(marked_.substr(b, 7)) != "SELECT ") return false;
  return Upper(marked_).find(" INTO ") == std::string::npos;
}

// The cursor declared and its first chunk read, in one round trip with the
// savepoint around them.
Stmt::Step PgStmt::Declare() {
  cursor_ = e_.NewCursor();
  cursor_txn_ = e_.ended;
  exhausted_ = false;
  const std::string declare = "DECLARE " + cursor_ + " NO SCROLL CURSOR FOR " + marked_;
  fetch_ = Fetch(false);
  const std::string fetch = fetch_;
  PGresult* first = nullptr;
  PGresult* r = e_.Piped(
      [&] {
        return Pq().PQsendQueryParams(e_.conn(), declare.c_str(), int(ptrs_.size()), nullptr, ptrs_.data(),
                                      lens_.data(), fmts_.data(), 0);
      },
      nullptr, &first, fetch.c_str());
  bool ok = e_.Ok(r);
  Pq().PQclear(r);
  if (!ok || !first) {
    if (first) Pq().PQclear(first);
    cursor_.clear();  // the savepoint's rollback took it
    return kError;
  }
  res_ = first;
  if (Pq().PQntuples(first) < kChunk) {
    exhausted_ = true;
  } else {
    e_.streams.insert(this);
    Ask();
  }
  return kRow;
}

std::string PgStmt::Fetch(bool all) const {
  return "FETCH " + (all ? std::string("ALL") : std::to_string(kChunk)) + " FROM " + cursor_;
}

// Queues the cursor's next chunk (or all the rest); the text stays until
// the answer comes. A chunk's text is the cursor's, made at its declaration.
int PgStmt::SendFetch(bool all) {
  if (all) fetch_all_ = Fetch(true);
  const std::string& text = all ? fetch_all_ : fetch_;
  return Pq().PQsendQueryParams(e_.conn(), text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
}

bool PgStmt::NextChunk() {
  if (e_.prefetching == this) e_.Collect();
  PGresult* next = nullptr;
  if (!ahead_.empty()) {
    next = ahead_.front();
    ahead_.erase(ahead_.begin());
  } else {
    next = e_.Piped([&] { return SendFetch(false); }, nullptr, nullptr);
  }
  if (!e_.Ok(next)) {
    Pq().PQclear(next);
    return false;
  }
  if (Pq().PQntuples(next) < kChunk) exhausted_ = true, e_.streams.erase(this);
  Pq().PQclear(res_);
  res_ = next;
  Ask();
  return true;
}

// The next chunk is asked for as soon as this one arrives, so that the
// server makes it while the caller takes these rows (waiting for each one
// made the export of a company half as slow again). One read at a time.
void PgStmt::Ask() {
  if (cursor_.empty() || exhausted_ || !ahead_.empty() || e_.prefetching) return;
  if (!e_.PipeSend(&pipe_, [&] { return SendFetch(false); }, nullptr, nullptr)) return;
  e_.prefetching = this;
}

// A failure stays in the chunks ahead, told when it is reached.
void PgStmt::Collect() {
  e_.prefetching = nullptr;
  PGresult* r = e_.PipeReceive(pipe_, nullptr);
  pipe_ = Pipe();
  ahead_.push_back(r);
  ExecStatusType st = r ? Pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (st == PGRES_TUPLES_OK && Pq().PQntuples(r) < kChunk) exhausted_ = true, e_.streams.erase(this);
}

void PgStmt::Drain() {
  e_.Collect();
  e_.streams.erase(this);
  if (cursor_.empty() || exhausted_) return;
  PGresult* rest = e_.Piped([&] { return SendFetch(true); }, nullptr, nullptr);
  // A failure leaves the cursor to the transaction's end: the next chunk
  // asked for then fails.
  if (!e_.Ok(rest)) {
    Pq().PQclear(rest);
    return;
  }
  ahead_.push_back(rest);
  exhausted_ = true;
}

void PgStmt::EndCursor() {
  if (e_.prefetching == this) e_.Collect();
  for (PGresult* x : ahead_) Pq().PQclear(x);
  ahead_.clear();
  e_.streams.erase(this);
  if (!cursor_.empty() && cursor_txn_ == e_.ended) e_.Deallocate(cursor_, true);
  cursor_.clear();
  exhausted_ = false;
}

namespace {
// The server's text of an integer ("-123") in one pass; anything else (out
// of range) as strtoll reads it.
int64_t IntText(const char* v, size_t n) {
  int64_t x;
  auto [end, ec] = std::from_chars(v, v + n, x);
  return ec == std::errc() && end == v + n ? x : std::strtoll(v, nullptr, 10);
}
// A numeric's text whose fraction is all zeros ("12.0000", "-5") as its
// whole value; false for any other.
bool WholeNumericText(const char* v, size_t n, int64_t* out) {
  const char* dot = static_cast<const char*>(std::memchr(v, '.', n));
  const char* end = dot ? dot : v + n;
  auto [at, ec] = std::from_chars(v, end, *out);
  if (ec != std::errc() || at != end) return false;
  for (const char* f = dot ? dot + 1 : end; f < v + n; ++f)
    if (*f != '0') return false;
  return true;
}
}  // namespace

Cell PgStmt::Column(int i) {
  if (!res_ || row_ < 0 || row_ >= Pq().PQntuples(res_)) return Cell();
  return CellAt(i, Pq().PQftype(res_, i));
}

// A row's values with the row checked once and each column's type known.
void PgStmt::Columns(int n, Cell* cells) {
  if (!res_ || row_ < 0 || row_ >= Pq().PQntuples(res_)) {
    std::fill(cells, cells + n, Cell());
    return;
  }
  if (typed_ != res_ || types_.size() < size_t(n)) {
    types_.resize(size_t(n));
    for (int i = 0; i < n; ++i) types_[size_t(i)] = Pq().PQftype(res_, i);
    typed_ = res_;
  }
  for (int i = 0; i < n; ++i) cells[i] = CellAt(i, types_[size_t(i)]);
}

// Column i of the current row, which is there.
Cell PgStmt::CellAt(int i, Oid type) {
  Cell c;
  // A NULL's length is 0: only an empty value asks whether it is one.
  size_t n = size_t(Pq().PQgetlength(res_, row_, i));
  if (n == 0 && Pq().PQgetisnull(res_, row_, i)) return c;
  const char* v = Pq().PQgetvalue(res_, row_, i);
  switch (type) {
    case kInt2: case kInt4: case kInt8: case kOid:
      c.kind = Value::Int, c.i = IntText(v, n);
      return c;
    case kBool:
      c.kind = Value::Int, c.i = v[0] == 't';
      return c;
    case kFloat4: case kFloat8:
      c.kind = Value::Real, c.d = std::strtod(v, nullptr);
      return c;
    case kNumeric: {
      // As the embedded engine keeps a number: whole values as integers.
      if (int64_t whole; WholeNumericText(v, n, &whole)) {
        c.kind = Value::Int, c.i = whole;
        return c;
      }
      // A fraction, a whole value out of range, NaN.
      const char* dot = std::strchr(v, '.');
      bool whole = !dot || std::strspn(dot + 1, "0") == std::strlen(dot + 1);
      if (whole) c.kind = Value::Int, c.i = std::strtoll(v, nullptr, 10);
      else c.kind = Value::Real, c.d = std::strtod(v, nullptr);
      return c;
    }
    case kBytea: {
      if (cells_.size() <= size_t(i)) cells_.resize(size_t(i) + 1);
      size_t len = 0;
      unsigned char* raw = Pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
      cells_[size_t(i)].assign(reinterpret_cast<const char*>(raw ? raw : reinterpret_cast<const unsigned char*>("")), raw ? len : 0);
      Pq().PQfreemem(raw);
      c.kind = Value::Blob, c.p = cells_[size_t(i)].data(), c.n = cells_[size_t(i)].size();
      return c;
    }
    default:
      c.kind = Value::Text, c.p = v, c.n = n;
      return c;
  }
}

const char* PgStmt::BaseTable() {
  const PGresult* r = Shape();
  if (!r || Pq().PQnfields(r) == 0) return nullptr;
  Oid t = Pq().PQftable(r, 0);
  if (t == InvalidOid) return nullptr;
  table_ = e_.TableName(t);
  return table_.empty() ? nullptr : table_.c_str();
}

// ---- copies between the engines: a database file of the embedded engine
// is the form a database takes off the server (detach, backup) and comes
// back from (attach, restore).

std::string ListOf(const std::vector<std::string>& cols, Engine& e) {
  std::string r;
  for (const std::string& c : cols) r += (r.empty() ? "" : ", ") + e.QuoteName(c);
  return r;
}

// The columns of a read, the server's hidden row id left out; `rowid_at`
// receives where that id is (-1 without one).
std::vector<int> DataColumns(Stmt& rd, std::vector<std::string>* names, int* rowid_at) {
  std::vector<int> at;
  *rowid_at = -1;
  for (int k = 0; k < rd.ColumnCount(); ++k) {
    if (Upper(rd.ColumnName(k)) == "WP_ROWID") {
      *rowid_at = k;
      continue;
    }
    names->push_back(rd.ColumnName(k));
    at.push_back(k);
  }
  return at;
}

// Every row of `table` from `src` into `dst` (columns as `src` lists them).
// `keep_rowid`: a copy off the server gives each row the server's row id as
// its rowid, so that a later copy finds the same row again. Rows go in
// statements of many rows: the server costs a round trip and a savepoint a
// statement, which made a new company's bank master (29,000 rows) take
// 87,000 round trips.
bool CopyRows(Engine& src, Engine& dst, const std::string& table, const std::string& order, std::string* err,
              bool keep_rowid = false) {
  std::unique_ptr<Stmt> rd = src.Prepare("SELECT * FROM " + src.QuoteName(table) + order, err);
  if (!rd) return false;
  std::vector<std::string> cols;
  int rowid_at;
  std::vector<int> at = DataColumns(*rd, &cols, &rowid_at);
  keep_rowid = keep_rowid && rowid_at >= 0;
  if (keep_rowid) at.insert(at.begin(), rowid_at);
  const size_t width = at.size();
  if (width == 0) return *err = table + ": no columns", false;
  // Both engines take 32,766 parameters a statement at least.
  const size_t per = std::max<size_t>(1, std::min<size_t>(200, 30000 / width));
  std::string marks = "(";
  for (size_t k = 0; k < width; ++k) marks += k ? ", ?" : "?";
  marks += ")";
  const std::string head =
      "INSERT INTO " + dst.QuoteName(table) + "(" + (keep_rowid ? "rowid, " : "") + ListOf(cols, dst) + ") VALUES";
  auto insert = [&](size_t rows) {
    std::string text = head;
    text.reserve(head.size() + rows * (marks.size() + 1));
    for (size_t r = 0; r < rows; ++r) text += (r ? "," : "") + marks;
    return dst.Prepare(text, err);
  };
  std::unique_ptr<Stmt> full;
  std::vector<Value> held;
  held.reserve(per * width);
  auto flush = [&](Stmt& wr) {
    for (size_t k = 0; k < held.size(); ++k)
      if (!wr.Bind(int(k) + 1, CellOf(held[k]), false, err)) return false;
    if (wr.Next() != Stmt::kDone) return *err = table + ": " + dst.Error(), false;
    wr.Reset();
    held.clear();
    return true;
  };
  Stmt::Step rc;
  while ((rc = rd->Next()) == Stmt::kRow) {
    for (int k : at) {
      Cell c = rd->Column(k);
      Value v;
      v.kind = c.kind, v.i = c.i, v.d = c.d;
      if (c.kind == Value::Text || c.kind == Value::Blob) v.s.assign(c.p ? c.p : "", c.n);
      held.push_back(std::move(v));
    }
    if (held.size() < per * width) continue;
    if (!full && !(full = insert(per))) return false;
    if (!flush(*full)) return false;
  }
  if (rc != Stmt::kDone) return *err = table + ": " + src.Error(), false;
  if (held.empty()) return true;
  std::unique_ptr<Stmt> last = insert(held.size() / width);
  return last && flush(*last);
}

// The column of a table of the embedded engine that is its rowid (an
// INTEGER PRIMARY KEY), empty when the rowid is a column of its own.
bool RowidColumn(Engine& f, const std::string& table, std::string* col, std::string* err) {
  std::vector<Row> r;
  if (!RunQuery(f, "SELECT name, upper(type), pk FROM pragma_table_info(?) WHERE pk > 0", {Value::OfText(table)}, &r,
                err))
    return false;
  col->clear();
  if (r.size() == 1 && r[0][1].s == "INTEGER") *col = r[0][0].s;
  return true;
}

// The server database's definitions, as the copies replay them.
bool SchemaText(Engine& src, std::string* out, std::string* err) {
  std::vector<Row> ddl;
  if (!RunQuery(src, "SELECT sql FROM wp_schema ORDER BY seq", {}, &ddl, err)) return false;
  out->clear();
  for (const Row& d : ddl) *out += d[0].s + "\n;\n";
  return true;
}

// Brings a copy of the database (one an earlier backup left, with the same
// definitions) to the server database's rows, touching only the rows that
// differ: its pages stay those of the earlier copy wherever nothing
// changed, which keeps a differential of it small. Row by row: the same
// row id (or INTEGER PRIMARY KEY) is the same row; a row compared equal as
// the embedded engine compares a stored value with a bound one stays.
bool PatchRows(Engine& src, Engine& dst, const std::string& table, std::string* err) {
  std::string key;
  if (!RowidColumn(dst, table, &key, err)) return false;
  std::unique_ptr<Stmt> rd = src.Prepare("SELECT * FROM " + src.QuoteName(table) + " ORDER BY wp_rowid", err);
  if (!rd) return false;
  std::vector<std::string> cols;
  int rowid_at;
  std::vector<int> at = DataColumns(*rd, &cols, &rowid_at);
  int key_at = rowid_at;
  for (size_t k = 0; k < cols.size(); ++k)
    if (!key.empty() && Upper(cols[k]) == Upper(key)) key_at = at[k];
  if (key_at < 0) return *err = table + ": no row id", false;
  const std::string t = dst.QuoteName(table);
  std::string same = "SELECT 1 FROM " + t + " WHERE rowid = ?1", set, marks = "?1";
  for (size_t k = 0; k < cols.size(); ++k) {
    std::string p = "?" + std::to_string(k + 2);
    same += " AND " + dst.QuoteName(cols[k]) + " IS " + p;
    set += (k ? ", " : "") + dst.QuoteName(cols[k]) + " = " + p;
    marks += ", " + p;
  }
  auto eq = dst.Prepare(same, err);
  auto there = eq ? dst.Prepare("SELECT 1 FROM " + t + " WHERE rowid = ?1", err) : nullptr;
  auto up = there ? dst.Prepare("UPDATE " + t + " SET " + set + " WHERE rowid = ?1", err) : nullptr;
  auto in = up ? dst.Prepare("INSERT INTO " + t + "(rowid, " + ListOf(cols, dst) + ") VALUES(" + marks + ")", err)
               : nullptr;
  if (!in) return false;
  std::unordered_set<int64_t> seen;
  Stmt::Step rc;
  auto run = [&](Stmt& st, bool with_values) {
    Cell id = rd->Column(key_at);
    if (!st.Bind(1, id, true, err)) return Stmt::kError;
    for (size_t k = 0; with_values && k < cols.size(); ++k)
      if (!st.Bind(int(k) + 2, rd->Column(at[k]), true, err)) return Stmt::kError;
    Stmt::Step r = st.Next();
    st.Reset();
    if (r == Stmt::kError) *err = table + ": " + dst.Error();
    return r;
  };
  while ((rc = rd->Next()) == Stmt::kRow) {
    Cell id = rd->Column(key_at);
    if (id.kind != Value::Int) return *err = table + ": a row id that is no number", false;
    seen.insert(id.i);
    Stmt::Step r = run(*eq, true);
    if (r == Stmt::kRow) continue;
    if (r == Stmt::kError || (r = run(*there, false)) == Stmt::kError) return false;
    if (run(r == Stmt::kRow ? *up : *in, true) != Stmt::kDone) return false;
  }
  if (rc != Stmt::kDone) return *err = table + ": " + src.Error(), false;
  // Rows the server no longer has.
  std::vector<Row> ids;
  if (!RunQuery(dst, "SELECT rowid FROM " + t, {}, &ids, err)) return false;
  for (const Row& r : ids)
    if (!seen.count(r[0].i) && !RunQuery(dst, "DELETE FROM " + t + " WHERE rowid = ?", {r[0]}, nullptr, err))
      return false;
  return true;
}

// The tables and rows of a database file into an empty server database.
bool ImportFile(const std::string& path, PgEngine& dst, std::string* err) {
  auto src = SqliteEngine::Get(path, false, err);
  if (!src) return false;
  std::vector<Row> objs;
  if (!RunQuery(*src, "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' "
                      "AND type IN ('table', 'index', 'view') ORDER BY rowid",
                {}, &objs, err))
    return *err = "'" + path + "' is no database file: " + *err, false;
  if (!dst.Begin(err)) return false;
  bool ok = true;
  for (const Row& o : objs) {
    std::string text;
    ok = dst.Rewrite(o[2].s, &text, err) && dst.Exec(text, err);
    if (ok) dst.Ran(text);
    if (!ok) {
      *err = o[1].s + ": " + *err;
      break;
    }
  }
  for (size_t k = 0; ok && k < objs.size(); ++k)
    if (objs[k][0].s == "table") ok = CopyRows(*src, dst, objs[k][1].s, " ORDER BY rowid", err);
  std::string e2;
  if (!ok) return dst.Rollback(&e2), false;
  if (!dst.Commit(err)) return false;
  dst.SchemaChanged();
  return true;
}

// A database file holding the server database's tables and rows, made
// beside `path` and put in its place once complete. With `base` (a copy an
// earlier call made, whose definitions `base_schema` gives) the copy is
// that file with the rows that differ changed; without one, or when the
// definitions changed since, it is made anew.
bool ExportFile(PgEngine& src, const std::string& path, std::string* err, const std::string& base = "",
                const std::string& base_schema = "", std::string* schema_out = nullptr) {
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  std::error_code ec;
  RemoveDatabaseFile(tmp);
  bool ok;
  {
    std::vector<Row> ddl, tables;
    // One snapshot of the server database for the whole copy.
    src.Collect();
    bool snap = src.depth == 0 && Pq().PQtransactionStatus(src.conn()) == PQTRANS_IDLE;
    std::string e2, schema;
    if (snap && !src.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", err)) return false;
    ok = SchemaText(src, &schema, err);
    const bool patch = ok && !base.empty() && schema == base_schema && fs::copy_file(base, tmp, ec);
    if (!patch) fs::remove(tmp, ec);
    if (schema_out) *schema_out = schema;
    std::shared_ptr<SqliteEngine> dst = ok ? SqliteEngine::Get(tmp, true, err) : nullptr;
    ok = dst && RunQuery(src, "SELECT sql FROM wp_schema ORDER BY seq", {}, &ddl, err) &&
         RunQuery(src,
                  "SELECT tablename::text FROM pg_tables WHERE schemaname = 'public' AND tablename NOT LIKE "
                  "'wp\\_%' ORDER BY tablename",
                  {}, &tables, err) &&
         dst->Begin(err);
    for (size_t k = 0; ok && !patch && k < ddl.size(); ++k) {
      std::string text;
      ok = dst->Rewrite(ddl[k][0].s, &text, err) && dst->Exec(text, err);
    }
    for (size_t k = 0; ok && k < tables.size(); ++k) {
      ok = dst->HasTable(tables[k][0].s, err) || (err->empty() && (*err = "no definition of " + tables[k][0].s, false));
      std::string key;
      ok = ok && (patch ? PatchRows(src, *dst, tables[k][0].s, err)
                        : RowidColumn(*dst, tables[k][0].s, &key, err) &&
                              CopyRows(src, *dst, tables[k][0].s, " ORDER BY wp_rowid", err, key.empty()));
    }
    ok = ok && dst->Commit(err);
    if (!ok && dst && dst->depth > 0) dst->Rollback(&e2);
    if (snap) src.Exec("COMMIT", &e2);
  }
  // The last handle on the copy is gone: its log is in the file.
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = (*err = "cannot write '" + path + "'", false);
  if (ok) bk::SyncFolder(path);
  RemoveDatabaseFile(tmp);
  return ok;
}

// ---- the server

std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

class PgServer final : public Server {
 public:
  explicit PgServer(PgSettings s) : s_(std::move(s)) {}
  const char* Kind() const override { return "PostgreSQL"; }

  // A new server connection to one database; null with the server's reason.
  // A login's own session names its role and password, which the server
  // checks; every other is the component's, as the configured user.
  PGconn* Connect(const std::string& db, std::string* err, const std::string* role = nullptr,
                  const std::string* password = nullptr) {
    std::vector<const char*> k, v;
    auto add = [&](const char* key, const std::string& val) {
      if (!val.empty()) k.push_back(key), v.push_back(val.c_str());
    };
    static const std::string options = "-c datestyle=ISO,YMD -c lock_timeout=15000 -c client_min_messages=warning -c cursor_tuple_fraction=1";
    static const std::string ro_options = options + " -c default_transaction_read_only=on";
    // A server that does not answer is said within seconds, not minutes.
    static const std::string app = "wagemont", utf8 = "UTF8", timeout = "10";
    add("host", s_.host);
    add("port", s_.port);
    add("user", role ? *role : s_.user);
    if (password) add("password", *password);
    add("sslmode", s_.sslmode);
    add("dbname", db);
    add("options", read_only_ ? ro_options : options);
    add("application_name", app);
    add("connect_timeout", timeout);
    add("client_encoding", utf8);
    k.push_back(nullptr), v.push_back(nullptr);
    if (const std::string& why = LoadPq(); !why.empty()) {
      *err = why;
      return nullptr;
    }
    PGconn* c = Pq().PQconnectdbParams(k.data(), v.data(), 0);
    if (!c || Pq().PQstatus(c) != CONNECTION_OK) {
      *err = Trim(c ? Pq().PQerrorMessage(c) : "out of memory");
      Pq().PQfinish(c);
      return nullptr;
    }
    return c;
  }
  bool Reach(std::string* err) {
    std::lock_guard l(lock_);
    if (admin_ && admin_pid_ != getpid()) ::close(Pq().PQsocket(admin_)), admin_ = nullptr;  // a fork's parent's
    admin_pid_ = getpid();
    if (admin_ && Pq().PQstatus(admin_) == CONNECTION_OK) return true;
    if (admin_) Pq().PQfinish(admin_);
    admin_ = Connect(s_.maintenance, err);
    return admin_ != nullptr;
  }
  ~PgServer() override {
    if (admin_ && admin_pid_ == getpid()) Pq().PQfinish(admin_);
  }

  // The server's name for a database of the instance.
  bool DbName(const std::string& name, std::string* out, std::string* err) const {
    std::string n = s_.prefix;
    for (char c : name) n += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (name.empty() || n.size() > 63) return *err = "The database name '" + name + "' is too long for the server.", false;
    for (unsigned char c : n)
      if (c < 0x20 || c == '"') return *err = "The database name '" + name + "' holds characters the server refuses.", false;
    *out = n;
    return true;
  }
  // Runs a statement on the maintenance connection.
  bool Admin(const std::string& sql, const std::vector<std::string>& args, std::vector<Row>* rows, std::string* err,
             std::string* state = nullptr) {
    if (!Reach(err)) return false;
    std::lock_guard l(lock_);
    std::vector<const char*> p;
    for (const std::string& a : args) p.push_back(a.c_str());
    PGresult* r = Pq().PQexecParams(admin_, sql.c_str(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    ExecStatusType st = r ? Pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
    bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok) {
      *err = Trim(r ? Pq().PQresultErrorMessage(r) : Pq().PQerrorMessage(admin_));
      if (state) *state = r && Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) ? Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : "";
    } else if (rows) {
      for (int i = 0; i < Pq().PQntuples(r); ++i) rows->push_back({Value::OfText(Pq().PQgetvalue(r, i, 0))});
    }
    Pq().PQclear(r);
    return ok;
  }
  // The server's role for a login of the instance: the instance's prefix
  // and the name (compared without regard to case, as the catalogue does).
  bool RoleName(const std::string& login, std::string* out, std::string* err) const {
    std::string n = s_.prefix;
    for (char c : login) n += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (login.empty() || n.size() > 63) return *err = "The login name '" + login + "' is too long for the server.", false;
    for (unsigned char c : n)
      if (c < 0x20 || c == 0x7f) return *err = "The login name '" + login + "' holds characters the server refuses.", false;
    *out = n;
    return true;
  }
  bool ChecksLogins() const override { return true; }
  // The password reaches the server only as its SCRAM verifier, made here
  // (a role statement takes no bound values): never in the clear, never in
  // the server's statement log.
  bool CreateLogin(const std::string& name, const std::string& password, bool* existed, std::string* err) override {
    *existed = false;
    std::string role;
    if (!RoleName(name, &role, err)) return false;
    if (password.empty()) return *err = "The server refuses an empty password for the login '" + name + "'.", false;
    if (!Reach(err)) return false;
    std::string sql;
    {
      std::lock_guard l(lock_);
      char* verifier = Pq().PQencryptPasswordConn(admin_, password.c_str(), role.c_str(), "scram-sha-256");
      if (!verifier) return *err = Trim(Pq().PQerrorMessage(admin_)), false;
      char* literal = Pq().PQescapeLiteral(admin_, verifier, std::strlen(verifier));
      Pq().PQfreemem(verifier);
      if (!literal) return *err = Trim(Pq().PQerrorMessage(admin_)), false;
      sql = "CREATE ROLE " + Quoted(role) + " LOGIN PASSWORD " + literal;
      Pq().PQfreemem(literal);
    }
    std::string state;
    if (Admin(sql, {}, nullptr, err, &state)) return true;
    if (state == "42710") *existed = true, *err = "The login '" + name + "' already exists on the server.";
    return false;
  }
  // The server checks the password: a session of the login's own role on
  // the catalogue's database, ended at once.
  bool CheckLogin(const std::string& name, const std::string& password, bool* refused, std::string* err) override {
    *refused = false;
    std::string role, db;
    if (!RoleName(name, &role, err) || !DbName("master", &db, err)) return false;
    if (password.empty()) return *refused = true, *err = "The server takes no empty password.", false;
    if (PGconn* c = Connect(db, err, &role, &password)) return Pq().PQfinish(c), true;
    // The server answered for its administrator: the login's was refused.
    std::string why;
    *refused = Reach(&why);
    return false;
  }
  bool DbExists(const std::string& pgname, std::string* err) {
    std::vector<Row> r;
    return Admin("SELECT 1 FROM pg_database WHERE datname = $1", {pgname}, &r, err) && !r.empty();
  }
  bool Create(const std::string& pgname, std::string* err) {
    std::string state;
    if (Admin("CREATE DATABASE " + Quoted(pgname) + " TEMPLATE template0 ENCODING 'UTF8'", {}, nullptr, err, &state))
      return true;
    return state == "42P04";  // another process made it first
  }

  std::shared_ptr<Engine> Engage(const std::string& pgname, bool setup, std::string* err) {
    std::lock_guard l(g_pg_lock);
    if (auto it = engines_.find(pgname); it != engines_.end())
      if (auto e = it->second.lock(); e && !e->Ended()) return e;
    PGconn* c = Connect(pgname, err);
    if (!c) return nullptr;
    auto e = std::make_shared<PgEngine>(c, pgname, [this, pgname](std::string* why) { return Connect(pgname, why); });
    if (setup && !e->Exec(kSetup, err)) {
      // Two processes setting up one database at once: the second waits.
      if (!e->Exec(kSetup, err)) return nullptr;
    }
    engines_[pgname] = e;
    return e;
  }

  std::shared_ptr<Engine> Catalogue(std::string* err) override {
    std::string name;
    if (!DbName("master", &name, err)) return nullptr;
    if (read_only_) {
      if (!DbExists(name, err)) return err->empty() ? (*err = "The instance is not on the server.", nullptr) : nullptr;
      return Engage(name, false, err);
    }
    if (!DbExists(name, err) && (!err->empty() || !Create(name, err))) return nullptr;
    return Engage(name, true, err);
  }
  const char* CatalogueSchema() const override {
    return "CREATE TABLE IF NOT EXISTS sysdatabases(name citext PRIMARY KEY, dbid integer, filename text, category "
           "integer DEFAULT 0, crdate timestamp(0), logfile text, datalogical text, loglogical text, state integer "
           "DEFAULT 0, user_mode integer DEFAULT 0, owner text, last_full_lsn text, restore_base_lsn text);"
           "CREATE TABLE IF NOT EXISTS wp_files(dbname citext, logical citext, filename text, type text);"
           "CREATE TABLE IF NOT EXISTS backupset(backup_set_id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
           "name text, description text, database_name citext, type text, backup_start_date timestamp(0), "
           "backup_finish_date timestamp(0), position integer, first_lsn text, last_lsn text, database_backup_lsn "
           "text, device text);"
           "CREATE TABLE IF NOT EXISTS restorehistory(restore_history_id bigint GENERATED BY DEFAULT AS IDENTITY "
           "PRIMARY KEY, restore_date timestamp(0), destination_database_name citext, backup_set_id bigint, "
           "restore_type text, replace integer, recovery integer);"
           "CREATE TABLE IF NOT EXISTS wp_logins(name citext PRIMARY KEY, salt bytea, hash bytea, sysadmin integer "
           "DEFAULT 0);"
           "CREATE TABLE IF NOT EXISTS wp_meta(key text PRIMARY KEY, value bigint);";
  }
  void Tidy(const DbRef&) override {}
  std::shared_ptr<Engine> Open(const DbRef& db, bool create, std::string* err) override {
    std::string name;
    if (!DbName(db.name, &name, err)) return nullptr;
    if (read_only_) return Engage(name, false, err);
    bool made = false;
    if (create && !DbExists(name, err)) {
      if (!err->empty() || !Create(name, err)) return nullptr;
      made = true;
    }
    // The file the catalogue names stands for the database, empty (an
    // attach of it finds the data on the server).
    if (create && !db.path.empty() && !fs::exists(db.path)) {
      wp::MakePrivateFolders(fs::path(db.path).parent_path().string());
      int fd = ::open(db.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (fd >= 0) ::fchmod(fd, 0600), ::close(fd);
    }
    // A database opened to be made is set up even when it was there: a
    // process killed between its creation and its setup left it without
    // the helper objects (the setup is idempotent).
    return Engage(name, made || create, err);
  }
  std::shared_ptr<Engine> Peek(const DbRef& db) override {
    std::string name, err;
    if (!DbName(db.name, &name, &err)) return nullptr;
    std::lock_guard l(g_pg_lock);
    auto it = engines_.find(name);
    return it == engines_.end() ? nullptr : it->second.lock();
  }
  bool Exists(const DbRef& db) override {
    std::string name, err;
    return DbName(db.name, &name, &err) && DbExists(name, &err);
  }
  bool Attach(const DbRef& db, std::string* err) override {
    std::string name;
    if (!DbName(db.name, &name, err)) return false;
    std::error_code ec;
    bool data = fs::file_size(db.path, ec) > 0 && !ec;
    // An empty file names a new database, or one a drop left on the server;
    // a file with data holds the tables the database starts with.
    bool there = DbExists(name, err);
    if (!err->empty()) return false;
    if (there && data && !Admin("DROP DATABASE " + Quoted(name) + " WITH (FORCE)", {}, nullptr, err)) return false;
    if (data && !s_.templates.empty()) return AttachCopy(db.path, name, err);
    if ((!there || data) && !Create(name, err)) return false;
    auto e = Engage(name, !there || data, err);
    if (!e) return false;
    if (data && !ImportFile(db.path, static_cast<PgEngine&>(*e), err)) {
      std::string e2;
      e.reset();
      Remove(db, true, "", &e2);
      Admin("DROP DATABASE IF EXISTS " + Quoted(name) + " WITH (FORCE)", {}, nullptr, &e2);
      return false;
    }
    return true;
  }
  // With templates (the test servers', whose tests attach the same model
  // files again and again) a file is copied in once: the database is the
  // server's copy of the template made from a file of the same bytes.
  bool AttachCopy(const std::string& path, const std::string& name, std::string* err) {
    std::string tmpl;
    if (!TemplateOf(path, &tmpl, err)) return false;
    if (!Admin("CREATE DATABASE " + Quoted(name) + " TEMPLATE " + Quoted(tmpl), {}, nullptr, err)) return false;
    return Engage(name, false, err) != nullptr;
  }
  bool TemplateOf(const std::string& path, std::string* tmpl, std::string* err) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    std::string bytes(f ? static_cast<size_t>(f.tellg()) : 0, '\0');
    if (!f || !f.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      return *err = "'" + path + "' cannot be read.", false;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
    *tmpl = s_.templates + hex;
    if (tmpl->size() > 50) return *err = "The template prefix '" + s_.templates + "' is too long for the server.", false;
    if (DbExists(*tmpl, err)) return true;
    if (!err->empty()) return false;
    // Made under a name of this process, then renamed: two processes
    // making the same template never share one half made.
    const std::string work = *tmpl + "_" + std::to_string(getpid());
    std::string state, e2;
    bool ok = Admin("DROP DATABASE IF EXISTS " + Quoted(work) + " WITH (FORCE)", {}, nullptr, err) && Create(work, err);
    if (ok) {
      auto e = Engage(work, true, err);
      ok = e && ImportFile(path, static_cast<PgEngine&>(*e), err);
      std::lock_guard l(g_pg_lock);
      engines_.erase(work);
    }
    // Its session has ended: a copy needs a template nobody is connected to.
    ok = ok && Admin("ALTER DATABASE " + Quoted(work) + " RENAME TO " + Quoted(*tmpl), {}, nullptr, err, &state);
    if (ok) return true;
    Admin("DROP DATABASE IF EXISTS " + Quoted(work) + " WITH (FORCE)", {}, nullptr, &e2);
    // Another process made it first: the server says so as 42P04, or, when
    // the two renames meet, as the catalogue's unique key (23505).
    std::string e3;
    if ((state == "42P04" || state == "23505") && DbExists(*tmpl, &e3)) return err->clear(), true;
    return false;
  }
  bool Remove(const DbRef& db, bool keep_file, const std::string& logfile, std::string* err) override {
    std::string name;
    if (!DbName(db.name, &name, err)) return false;
    std::shared_ptr<PgEngine> e;
    {
      std::lock_guard l(g_pg_lock);
      if (auto it = engines_.find(name); it != engines_.end()) e = it->second.lock();
      engines_.erase(name);
    }
    // A detach leaves the data in its file, for an attach here or elsewhere.
    if (keep_file) {
      if (!e && DbExists(name, err)) e = std::static_pointer_cast<PgEngine>(Engage(name, false, err));
      if (e && !ExportFile(*e, db.path, err)) return false;
    }
    e.reset();
    if (!Admin("DROP DATABASE IF EXISTS " + Quoted(name) + " WITH (FORCE)", {}, nullptr, err)) return false;
    std::error_code ec;
    if (!keep_file && !db.path.empty()) RemoveDatabaseFile(db.path);
    if (!keep_file && !logfile.empty()) fs::remove(logfile, ec);
    return true;
  }
  // Sessions of other workstations go at once; their next statement fails
  // and they must connect again, which the catalogue's admission refuses.
  bool EndOtherSessions(const DbRef& db, std::string* err) override {
    static const char kEnd[] = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ";
    if (auto e = Peek(db))
      return e->Exec(std::string(kEnd) + "current_database() AND pid <> pg_backend_pid()", err);
    std::string name;
    if (!DbName(db.name, &name, err)) return false;
    return Admin(std::string(kEnd) + "$1 AND pid <> pg_backend_pid()", {name}, nullptr, err);
  }
  bool DropAll(std::string* err) override {
    {
      std::lock_guard l(g_pg_lock);
      engines_.clear();
    }
    std::vector<Row> names;
    std::string like;
    for (char c : s_.prefix) like += c == '%' || c == '_' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    if (!Admin("SELECT datname FROM pg_database WHERE datname LIKE $1", {like + "%"}, &names, err)) return false;
    for (const Row& r : names)
      if (!Admin("DROP DATABASE IF EXISTS " + Quoted(r[0].s) + " WITH (FORCE)", {}, nullptr, err)) return false;
    // The instance's logins go with it.
    names.clear();
    if (!Admin("SELECT rolname FROM pg_roles WHERE rolname LIKE $1", {like + "%"}, &names, err)) return false;
    for (const Row& r : names)
      if (!Admin("DROP ROLE IF EXISTS " + Quoted(r[0].s), {}, nullptr, err)) return false;
    return true;
  }
  bool Shrink(Engine& e, std::string* err) override { return e.Exec("VACUUM", err); }
  bool Reindex(Engine& e, const std::string& table, std::string* err) override {
    std::string lower;
    for (char c : table) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return e.Exec("REINDEX TABLE " + Quoted(lower), err);
  }
  // A backup set holds the database as a file of the embedded engine, so
  // that either engine restores it.
  // A full backup leaves its copy and the definitions it was made from
  // beside its page map; a differential's copy is that copy with the rows
  // changed that differ, so that it holds only the pages those rows are on.
  bool WriteBackup(const DbRef& db, const std::string& device, const bk::WriteOptions& o, bk::Fields* h,
                   std::string* err) override {
    auto e = Open(db, false, err);
    if (!e) return false;
    auto& pg = static_cast<PgEngine&>(*e);
    std::string copy = s_.folder + "/copy" + std::to_string(getpid()) + ".db", schema;
    std::error_code ec;
    const std::string base = o.diff ? o.base_map + ".db" : std::string();
    if (o.diff && fs::exists(base, ec)) {
      std::ifstream f(base + ".ddl", std::ios::binary);
      schema.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::string text;
    bool ok = ExportFile(pg, copy, err, schema.empty() ? "" : base, schema, &text) &&
              bk::WriteSet(copy, device, o, h, err);
    if (ok && !o.diff && !o.new_map.empty()) {
      // The copy goes beside the map; without it a differential is whole.
      // The definitions are put in place after the copy, by the one writer.
      const std::string kept = o.new_map + ".db";
      wp::PrivateFile ddl;
      bool saved = ddl.Open(kept + ".ddl") && ddl.Write(text.data(), text.size()) &&
                   ::rename(copy.c_str(), kept.c_str()) == 0 && ddl.Commit();
      if (!saved) fs::remove(kept + ".ddl", ec), fs::remove(kept, ec);
    }
    fs::remove(copy, ec);
    return ok;
  }
  bool LoadBackup(const std::string& device, const bk::SetInfo& set, const std::string& base_device,
                  const bk::SetInfo* base, Engine& dst, std::string* err) override {
    auto& pg = static_cast<PgEngine&>(dst);
    std::string copy = s_.folder + "/restore" + std::to_string(getpid()) + ".db";
    std::error_code ec;
    RemoveDatabaseFile(copy);
    bool ok;
    {
      auto tmp = SqliteEngine::Get(copy, true, err);
      ok = tmp && bk::LoadSet(device, set, base_device, base, *tmp, err);
    }
    // What the database held goes and the set's tables take its place in
    // one transaction of the server's: a stop of the server or of this
    // process anywhere in between leaves the database as it was, and the
    // other sessions see it whole before and after.
    std::vector<Row> objs;
    const bool began = ok && pg.Begin(err);
    ok = began && RunQuery(pg,
                           "SELECT 'DROP TABLE IF EXISTS ' || quote_ident(tablename) || ' CASCADE' FROM pg_tables WHERE "
                           "schemaname = 'public' AND tablename NOT LIKE 'wp\\_%'",
                           {}, &objs, err);
    for (size_t k = 0; ok && k < objs.size(); ++k) ok = pg.Exec(objs[k][0].s, err);
    ok = ok && pg.Exec("DELETE FROM wp_schema", err) && ImportFile(copy, pg, err);
    if (began && ok) ok = pg.Commit(err);
    if (began && !ok && pg.depth > 0) {
      std::string e2;
      pg.Rollback(&e2);
    }
    if (began) pg.SchemaChanged();
    RemoveDatabaseFile(copy);
    return ok;
  }
  bool LoadsAtomically() const override { return true; }

 private:
  PgSettings s_;
  std::mutex lock_;
  PGconn* admin_ = nullptr;
  pid_t admin_pid_ = 0;
  std::map<std::string, std::weak_ptr<PgEngine>> engines_;
};

}  // namespace

std::unique_ptr<Server> MakePgServer(const PgSettings& s, std::string* err) {
  auto server = std::make_unique<PgServer>(s);
  std::string why;
  if (!server->Reach(&why)) {
    std::string where = s.host.empty() ? std::string("the default server") : s.host;
    if (!s.port.empty()) where += " port " + s.port;
    *err = "The PostgreSQL server at " + where + " cannot be reached: " + why;
    return nullptr;
  }
  return server;
}

}  // namespace wpdb

namespace wpdb {

bool IsServerLost(std::string_view detail) {
  return detail.find(kServerLostText) != std::string_view::npos ||
         detail.find(kServerUnreachableText) != std::string_view::npos ||
         detail.find(kSessionEndedText) != std::string_view::npos;
}

uint64_t ServerLosses() { return g_losses.load() + g_ended.load(); }

}  // namespace wpdb
