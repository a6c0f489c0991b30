// PostgreSQL driver: one server connection per database per process (the
// process's connections share its transactions, as on the embedded engine),
// statements prepared on the server with their values always bound, text
// compared without regard to case (citext), date-times as timestamp(0) in
// the stored form "YYYY-MM-DD HH:MM:SS". A statement inside a transaction
// runs under a savepoint, so that a failed one leaves the transaction
// usable, as on the embedded engine.
#include "pg_driver.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "backupdev.h"
#include "sql.h"

namespace fs = std::filesystem;

namespace wpdb {

namespace {

// Type ids of the server's built-in types.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

bool NameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Helper objects every database of an instance has: the T-SQL functions
// the system's statements use and the object list.
const char kSetup[] =
    "CREATE EXTENSION IF NOT EXISTS citext;"
    "CREATE OR REPLACE FUNCTION charindex(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $1 = '''' THEN 0 ELSE strpos(lower($2), lower($1)) END';"
    "CREATE OR REPLACE FUNCTION hex(bytea) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper(encode($1, ''hex''))';"
    "CREATE OR REPLACE FUNCTION len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT length(rtrim($1, '' ''))';"
    "CREATE OR REPLACE FUNCTION serverproperty(text) RETURNS text LANGUAGE sql STABLE AS "
    "'SELECT CASE upper($1) WHEN ''PRODUCTLEVEL'' THEN ''RTM'' WHEN ''PRODUCTVERSION'' THEN "
    "current_setting(''server_version'') WHEN ''EDITION'' THEN ''PostgreSQL'' END';"
    "CREATE OR REPLACE VIEW sysobjects AS SELECT c.relname::citext AS name, CASE c.relkind WHEN 'r' THEN 'U' "
    "WHEN 'v' THEN 'V' WHEN 'i' THEN 'X' END::text AS type FROM pg_class c WHERE c.relnamespace = "
    "'public'::regnamespace AND c.relkind IN ('r', 'v', 'i') AND c.relname <> 'sysobjects';";

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  if (s.rfind("ERROR:  ", 0) == 0) s = s.substr(8);
  return s;
}

}  // namespace

std::string PgMarkers(std::string_view sql, std::vector<std::string>* names) {
  std::string out;
  out.reserve(sql.size() + 8);
  std::map<std::string, size_t> seen;
  size_t i = 0, n = sql.size();
  auto number = [&](const std::string& name) {
    if (!name.empty()) {
      std::string key = Upper(name.substr(1));
      if (auto it = seen.find(key); it != seen.end()) return it->second;
      names->push_back(name);
      return seen[key] = names->size();
    }
    names->push_back("");
    return names->size();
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
      out += "$" + std::to_string(number(""));
      ++i;
      continue;
    }
    if ((c == '@' || (c == ':' && !prev_colon)) && i + 1 < n && NameChar(static_cast<unsigned char>(sql[i + 1])) &&
        sql[i + 1] != ':' && !(i > 0 && NameChar(static_cast<unsigned char>(sql[i - 1])) && c == '@')) {
      size_t j = i + 1;
      while (j < n && NameChar(static_cast<unsigned char>(sql[j]))) ++j;
      out += "$" + std::to_string(number(std::string(sql.substr(i, j - i))));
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

class PgStmt final : public Stmt {
 public:
  PgStmt(PgEngine& e, std::string name, std::vector<std::string> params, bool persistent)
      : e_(e), name_(std::move(name)), pnames_(std::move(params)), persistent_(persistent) {
    vals_.resize(pnames_.size());
    ptrs_.assign(pnames_.size(), nullptr);
    lens_.assign(pnames_.size(), 0);
    fmts_.assign(pnames_.size(), 0);
  }
  ~PgStmt() override;
  int ParamCount() const override { return int(pnames_.size()); }
  const char* ParamName(int k) const override {
    const std::string& s = pnames_[size_t(k - 1)];
    return s.empty() ? nullptr : s.c_str();
  }
  bool Bind(int k, const Cell& v, bool, std::string* err) override {
    if (k < 1 || k > int(pnames_.size())) return *err = "parameter number out of range", false;
    size_t at = size_t(k - 1);
    std::string& s = vals_[at];
    fmts_[at] = 0;
    switch (v.kind) {
      case Value::Null: ptrs_[at] = nullptr; return true;
      case Value::Int: s = std::to_string(v.i); break;
      case Value::Real: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.d);
        s = buf;
        break;
      }
      case Value::Text: s.assign(v.p ? v.p : "", v.n); break;
      case Value::Blob: s.assign(v.p ? v.p : "", v.n), fmts_[at] = 1; break;
    }
    ptrs_[at] = s.data();
    lens_[at] = int(s.size());
    return true;
  }
  Step Next() override;
  void Reset() override {
    if (res_) PQclear(res_);
    res_ = nullptr;
    row_ = -1;
  }
  int ColumnCount() const override {
    const PGresult* r = Shape();
    return r ? PQnfields(r) : 0;
  }
  const char* ColumnName(int i) const override { return PQfname(Shape(), i); }
  Cell Column(int i) override;
  const char* BaseTable() override;

 private:
  const PGresult* Shape() const;
  PgEngine& e_;
  std::string name_;
  std::vector<std::string> pnames_;
  bool persistent_;
  std::vector<std::string> vals_;
  std::vector<const char*> ptrs_;
  std::vector<int> lens_, fmts_;
  mutable PGresult* desc_ = nullptr;
  PGresult* res_ = nullptr;
  int row_ = -1;
  std::vector<std::string> cells_;  // decoded values of the current row
  std::string table_;
};

std::mutex g_pg_lock;

class PgEngine final : public Engine {
 public:
  PgEngine(PGconn* c, std::string key) : c_(c), key_(std::move(key)) {}
  ~PgEngine() override {
    DropCache();
    if (c_) PQfinish(c_);
  }
  PGconn* conn() const { return c_; }

  std::unique_ptr<Stmt> Prepare(std::string_view sql, std::string* err, bool* more, bool persistent) override {
    if (more) *more = false;
    std::vector<std::string> names;
    std::string text = PgMarkers(sql, &names);
    std::string name = "wp" + std::to_string(++seq_);
    PGresult* r = Guarded([&] { return PQprepare(c_, name.c_str(), text.c_str(), 0, nullptr); });
    bool ok = Ok(r);
    PQclear(r);
    if (!ok) return *err = error_, nullptr;
    return std::make_unique<PgStmt>(*this, std::move(name), std::move(names), persistent);
  }
  bool Exec(const std::string& sql, std::string* err) override { return Run(sql, true, err); }
  // `guard`: under a savepoint in a transaction (never for the
  // statements that begin or end one).
  bool Run(const std::string& sql, bool guard, std::string* err) {
    PGresult* r = guard ? Guarded([&] { return PQexec(c_, sql.c_str()); }) : PQexec(c_, sql.c_str());
    bool ok = Ok(r);
    if (ok) changes_ = std::atoll(PQcmdTuples(r));
    PQclear(r);
    if (!ok) *err = error_;
    return ok;
  }
  int64_t Changes() const override { return changes_; }
  std::string Error() const override { return error_; }
  Fault LastFault() const override { return fault_; }
  bool Rewrite(std::string_view utf8, std::string* out, std::string* err) override {
    bool ok = RewriteSql(utf8, [this](std::string_view c) { return IsDateColumn(c); }, out, err, Dialect::Postgres);
    std::string u = Upper(utf8.substr(0, 8));
    if (u.rfind("CREATE", 0) == 0 || u.rfind("ALTER", 0) == 0 || u.rfind("DROP", 0) == 0) SchemaChanged();
    return ok;
  }
  bool IsDateColumn(std::string_view name) override {
    if (!dates_loaded_) {
      dates_.clear();
      std::vector<Row> rows;
      std::string err;
      if (RunQuery(*this,
                   "SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = 'public' AND "
                   "data_type LIKE 'timestamp%'",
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
  bool Begin(std::string* err) override {
    if (depth == 0 && !Run("BEGIN", false, err)) return false;
    ++depth;
    return true;
  }
  bool Commit(std::string* err) override {
    if (depth == 0) return *err = "COMMIT without a transaction", false;
    if (depth == 1) {
      bool ok = Run("COMMIT", false, err);
      depth = 0;  // a failed commit ends the transaction too
      return ok;
    }
    --depth;
    return true;
  }
  bool Rollback(std::string* err) override {
    if (depth == 0) return *err = "ROLLBACK without a transaction", false;
    depth = 0;
    if (PQtransactionStatus(c_) == PQTRANS_IDLE) return true;
    return Run("ROLLBACK", false, err);
  }
  bool ProcText(std::string_view sql, std::string* out, std::string* err) override {
    return RewriteSql(sql, [this](std::string_view c) { return IsDateColumn(c); }, out, err, Dialect::Postgres);
  }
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
    bool sp = PQtransactionStatus(c_) == PQTRANS_INTRANS;
    if (sp) PQclear(PQexec(c_, "SAVEPOINT wp_stmt"));
    PGresult* r = f();
    if (sp) {
      ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
      bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
      PQclear(PQexec(c_, ok ? "RELEASE SAVEPOINT wp_stmt" : "ROLLBACK TO SAVEPOINT wp_stmt"));
      if (!ok) PQclear(PQexec(c_, "RELEASE SAVEPOINT wp_stmt"));
    }
    return r;
  }
  // Whether a result is a success; else keeps its message and kind.
  bool Ok(PGresult* r) {
    ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return true;
    error_ = Trim(r ? PQresultErrorMessage(r) : PQerrorMessage(c_));
    if (PQstatus(c_) == CONNECTION_BAD) error_ = "The connection to the database server was lost: " + error_;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string s = state ? state : "";
    fault_ = s.rfind("23", 0) == 0 ? Fault::Constraint
             : s == "55P03" || s == "40001" || s == "40P01" || s == "57014" ? Fault::Busy
                                                                            : Fault::Other;
    return false;
  }
  void Deallocate(const std::string& name) {
    if (PQstatus(c_) != CONNECTION_OK) return;
    PQclear(PQexec(c_, ("DEALLOCATE " + name).c_str()));
  }
  std::string TableName(Oid oid) {
    if (auto it = tables_.find(oid); it != tables_.end()) return it->second;
    std::vector<Row> r;
    std::string err;
    RunQuery(*this, "SELECT relname::text FROM pg_class WHERE oid = ?", {Value::Of(int64_t(oid))}, &r, &err);
    return tables_[oid] = r.empty() ? "" : r[0][0].s;
  }
  void SetChanges(int64_t n) { changes_ = n; }

 private:
  void DropCache();
  PGconn* c_;
  std::string key_;
  uint64_t seq_ = 0;
  std::string error_;
  Fault fault_ = Fault::None;
  int64_t changes_ = 0;
  std::set<std::string> dates_;
  bool dates_loaded_ = false;
  std::map<Oid, std::string> tables_;
};

void PgEngine::DropCache() { ClearCache(); }

PgStmt::~PgStmt() {
  Reset();
  if (desc_) PQclear(desc_);
  e_.Deallocate(name_);
}

const PGresult* PgStmt::Shape() const {
  if (res_) return res_;
  if (!desc_) desc_ = PQdescribePrepared(e_.conn(), name_.c_str());
  return desc_;
}

Stmt::Step PgStmt::Next() {
  if (!res_) {
    PGresult* r = e_.Guarded([&] {
      return PQexecPrepared(e_.conn(), name_.c_str(), int(ptrs_.size()), ptrs_.data(), lens_.data(), fmts_.data(), 0);
    });
    if (!e_.Ok(r)) {
      PQclear(r);
      return kError;
    }
    res_ = r;
    e_.SetChanges(std::atoll(PQcmdTuples(r)));
    row_ = -1;
  }
  if (++row_ < PQntuples(res_)) return kRow;
  row_ = PQntuples(res_);
  return kDone;
}

Cell PgStmt::Column(int i) {
  Cell c;
  if (!res_ || row_ < 0 || row_ >= PQntuples(res_) || PQgetisnull(res_, row_, i)) return c;
  const char* v = PQgetvalue(res_, row_, i);
  size_t n = size_t(PQgetlength(res_, row_, i));
  switch (PQftype(res_, i)) {
    case kInt2: case kInt4: case kInt8: case kOid:
      c.kind = Value::Int, c.i = std::strtoll(v, nullptr, 10);
      return c;
    case kBool:
      c.kind = Value::Int, c.i = v[0] == 't';
      return c;
    case kFloat4: case kFloat8:
      c.kind = Value::Real, c.d = std::strtod(v, nullptr);
      return c;
    case kNumeric: {
      // As the embedded engine keeps a number: whole values as integers.
      const char* dot = std::strchr(v, '.');
      bool whole = !dot || std::strspn(dot + 1, "0") == std::strlen(dot + 1);
      if (whole) c.kind = Value::Int, c.i = std::strtoll(v, nullptr, 10);
      else c.kind = Value::Real, c.d = std::strtod(v, nullptr);
      return c;
    }
    case kBytea: {
      if (cells_.size() <= size_t(i)) cells_.resize(size_t(i) + 1);
      size_t len = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
      cells_[size_t(i)].assign(reinterpret_cast<const char*>(raw ? raw : reinterpret_cast<const unsigned char*>("")), raw ? len : 0);
      PQfreemem(raw);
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
  if (!r || PQnfields(r) == 0) return nullptr;
  Oid t = PQftable(r, 0);
  if (t == InvalidOid) return nullptr;
  table_ = e_.TableName(t);
  return table_.empty() ? nullptr : table_.c_str();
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
  PGconn* Connect(const std::string& db, std::string* err) {
    std::vector<const char*> k, v;
    auto add = [&](const char* key, const std::string& val) {
      if (!val.empty()) k.push_back(key), v.push_back(val.c_str());
    };
    static const std::string options = "-c datestyle=ISO,YMD -c lock_timeout=15000 -c client_min_messages=warning";
    static const std::string app = "wagemont", utf8 = "UTF8";
    add("host", s_.host);
    add("port", s_.port);
    add("user", s_.user);
    add("sslmode", s_.sslmode);
    add("dbname", db);
    add("options", options);
    add("application_name", app);
    add("client_encoding", utf8);
    k.push_back(nullptr), v.push_back(nullptr);
    PGconn* c = PQconnectdbParams(k.data(), v.data(), 0);
    if (!c || PQstatus(c) != CONNECTION_OK) {
      *err = Trim(c ? PQerrorMessage(c) : "out of memory");
      PQfinish(c);
      return nullptr;
    }
    return c;
  }
  bool Reach(std::string* err) {
    std::lock_guard l(lock_);
    if (admin_ && PQstatus(admin_) == CONNECTION_OK) return true;
    if (admin_) PQfinish(admin_);
    admin_ = Connect(s_.maintenance, err);
    return admin_ != nullptr;
  }
  ~PgServer() override {
    if (admin_) PQfinish(admin_);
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
    PGresult* r = PQexecParams(admin_, sql.c_str(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok) {
      *err = Trim(r ? PQresultErrorMessage(r) : PQerrorMessage(admin_));
      if (state) *state = r && PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "";
    } else if (rows) {
      for (int i = 0; i < PQntuples(r); ++i) rows->push_back({Value::OfText(PQgetvalue(r, i, 0))});
    }
    PQclear(r);
    return ok;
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
      if (auto e = it->second.lock()) return e;
    PGconn* c = Connect(pgname, err);
    if (!c) return nullptr;
    auto e = std::make_shared<PgEngine>(c, pgname);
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
    bool made = false;
    if (create && !DbExists(name, err)) {
      if (!err->empty() || !Create(name, err)) return nullptr;
      made = true;
    }
    return Engage(name, made, err);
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
    if (fs::file_size(db.path, ec) > 0 && !ec)
      return *err = "'" + db.path + "' holds data of another engine; restore a backup of it instead.", false;
    // An empty file names a new database, or one a detach left on the server.
    if (!DbExists(name, err)) {
      if (!err->empty() || !Create(name, err)) return false;
      return Engage(name, true, err) != nullptr;
    }
    return Engage(name, false, err) != nullptr;
  }
  bool Remove(const DbRef& db, bool keep_file, const std::string& logfile, std::string* err) override {
    if (keep_file) return true;  // the data stay on the server for the next attach
    std::string name;
    if (!DbName(db.name, &name, err)) return false;
    {
      std::lock_guard l(g_pg_lock);
      engines_.erase(name);
    }
    if (!Admin("DROP DATABASE IF EXISTS " + Quoted(name), {}, nullptr, err)) return false;
    std::error_code ec;
    if (!db.path.empty()) fs::remove(db.path, ec);
    if (!logfile.empty()) fs::remove(logfile, ec);
    return true;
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
    return true;
  }
  bool Shrink(Engine& e, std::string* err) override { return e.Exec("VACUUM", err); }
  bool Reindex(Engine& e, const std::string& table, std::string* err) override {
    std::string lower;
    for (char c : table) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return e.Exec("REINDEX TABLE " + Quoted(lower), err);
  }
  bool WriteBackup(const DbRef&, const std::string&, const bk::WriteOptions&, bk::Fields*, std::string* err) override {
    return *err = "Backups of databases on a PostgreSQL server are not available yet.", false;
  }
  bool LoadBackup(const std::string&, const bk::SetInfo&, const std::string&, const bk::SetInfo*, Engine&,
                  std::string* err) override {
    return *err = "Restores into a PostgreSQL server are not available yet.", false;
  }

 private:
  PgSettings s_;
  std::mutex lock_;
  PGconn* admin_ = nullptr;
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
