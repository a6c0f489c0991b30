// SQLite driver: engine handles with a WAL journal and full sync (a crash
// loses no committed transaction), a busy timeout for other processes, the
// T-SQL functions the system's statements use; and the instance folder's
// operations on database files.
#include "sqlite_driver.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "backupdev.h"
#include "bind.h"
#include "pagetrack.h"
#include "sql.h"
#include "win/dataroot.h"

namespace wpdb {

namespace {
std::mutex g_sqliteLock;
std::map<std::string, std::weak_ptr<SqliteEngine>>& SqlitedriverRegistry() {
  static std::map<std::string, std::weak_ptr<SqliteEngine>> r;
  return r;
}

void FnGetDate(sqlite3_context* c, int, sqlite3_value**) {
  std::string t = NowText();
  sqlite3_result_text(c, t.c_str(), -1, SQLITE_TRANSIENT);
}
// Character counts on UTF-8 text, as T-SQL counts characters.
size_t Utf8Chars(const unsigned char* s, size_t n) {
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) k += (s[i] & 0xC0) != 0x80;
  return k;
}
size_t Utf8Offset(const unsigned char* s, size_t n, size_t chars) {
  size_t i = 0, k = 0;
  while (i < n) {
    if ((s[i] & 0xC0) != 0x80) {
      if (k == chars) return i;
      ++k;
    }
    ++i;
  }
  return n;
}
void FnLeft(sqlite3_context* c, int, sqlite3_value** v) {
  if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  auto* s = sqlite3_value_text(v[0]);
  size_t n = static_cast<size_t>(sqlite3_value_bytes(v[0]));
  sqlite3_int64 k = sqlite3_value_int64(v[1]);
  if (k < 0) k = 0;
  sqlite3_result_text(c, reinterpret_cast<const char*>(s), static_cast<int>(Utf8Offset(s, n, size_t(k))), SQLITE_TRANSIENT);
}
void FnRight(sqlite3_context* c, int, sqlite3_value** v) {
  if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  auto* s = sqlite3_value_text(v[0]);
  size_t n = static_cast<size_t>(sqlite3_value_bytes(v[0]));
  size_t total = Utf8Chars(s, n);
  sqlite3_int64 k = sqlite3_value_int64(v[1]);
  size_t skip = k <= 0 ? total : (size_t(k) >= total ? 0 : total - size_t(k));
  size_t off = Utf8Offset(s, n, skip);
  sqlite3_result_text(c, reinterpret_cast<const char*>(s + off), static_cast<int>(n - off), SQLITE_TRANSIENT);
}
void FnCharIndex(sqlite3_context* c, int, sqlite3_value** v) {
  if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_type(v[1]) == SQLITE_NULL) return sqlite3_result_null(c);
  std::string needle(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
  auto* hay = sqlite3_value_text(v[1]);
  std::string h(reinterpret_cast<const char*>(hay));
  size_t at = needle.empty() ? std::string::npos : h.find(needle);
  sqlite3_result_int64(c, at == std::string::npos ? 0 : sqlite3_int64(Utf8Chars(hay, at) + 1));
}
void FnLen(sqlite3_context* c, int, sqlite3_value** v) {
  if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  auto* s = sqlite3_value_text(v[0]);
  size_t n = static_cast<size_t>(sqlite3_value_bytes(v[0]));
  while (n > 0 && s[n - 1] == ' ') --n;  // LEN ignores trailing blanks
  sqlite3_result_int64(c, sqlite3_int64(Utf8Chars(s, n)));
}
void FnVersion(sqlite3_context* c, int, sqlite3_value**) {
  std::string t = std::string("SQLite ") + sqlite3_libversion() + " - Wagemont database engine";
  sqlite3_result_text(c, t.c_str(), -1, SQLITE_TRANSIENT);
}
void FnServerProperty(sqlite3_context* c, int, sqlite3_value** v) {
  std::string k = Upper(reinterpret_cast<const char*>(sqlite3_value_text(v[0]) ? sqlite3_value_text(v[0]) : (const unsigned char*)""));
  if (k == "PRODUCTLEVEL") sqlite3_result_text(c, "RTM", -1, SQLITE_STATIC);
  else if (k == "PRODUCTVERSION") sqlite3_result_text(c, sqlite3_libversion(), -1, SQLITE_STATIC);
  else if (k == "EDITION") sqlite3_result_text(c, "Embedded", -1, SQLITE_STATIC);
  else sqlite3_result_null(c);
}

class SqliteStmt final : public Stmt {
 public:
  SqliteStmt(SqliteEngine& e, sqlite3_stmt* st) : e_(e), st_(st) {}
  ~SqliteStmt() override { sqlite3_finalize(st_); }
  int ParamCount() const override { return sqlite3_bind_parameter_count(st_); }
  const char* ParamName(int k) const override { return sqlite3_bind_parameter_name(st_, k); }
  bool Bind(int k, const Cell& v, bool copy, std::string* err) override {
    auto keep = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
    const char* p = v.p ? v.p : "";
    int rc = SQLITE_OK;
    switch (v.kind) {
      case Value::Null: rc = sqlite3_bind_null(st_, k); break;
      case Value::Int: rc = sqlite3_bind_int64(st_, k, v.i); break;
      case Value::Real: rc = sqlite3_bind_double(st_, k, v.d); break;
      case Value::Text: rc = sqlite3_bind_text(st_, k, p, int(v.n), keep); break;
      case Value::Blob: rc = sqlite3_bind_blob(st_, k, p, int(v.n), keep); break;
    }
    if (rc != SQLITE_OK) return *err = sqlite3_errstr(rc), false;
    return true;
  }
  // The engine's own calls, without a virtual call and a cell per argument.
  // The handle's lock is taken once for them all: each bind takes it again,
  // which its holder does without an atomic operation.
  bool BindArgs(const int* map, int n, const Arg* args, bool copy, int* failed, std::string* err) override {
    auto keep = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
    Held held(st_);
    for (int k = 1; k <= n; ++k) {
      const Arg& v = args[map[k - 1]];
      const char* p = v.s.data() ? v.s.data() : "";
      int rc = SQLITE_OK;
      switch (v.kind) {
        case Value::Null: rc = sqlite3_bind_null(st_, k); break;
        case Value::Int: rc = sqlite3_bind_int64(st_, k, v.i); break;
        case Value::Real: rc = sqlite3_bind_double(st_, k, v.d); break;
        case Value::Text: rc = sqlite3_bind_text(st_, k, p, int(v.s.size()), keep); break;
        case Value::Blob: rc = sqlite3_bind_blob(st_, k, p, int(v.s.size()), keep); break;
      }
      if (rc != SQLITE_OK) return *failed = k, *err = sqlite3_errstr(rc), false;
    }
    return true;
  }
  Step Next() override {
    int rc = sqlite3_step(st_);
    return rc == SQLITE_ROW ? kRow : rc == SQLITE_DONE ? kDone : kError;
  }
  void Reset() override { sqlite3_reset(st_); }
  int ColumnCount() const override { return sqlite3_column_count(st_); }
  const char* ColumnName(int i) const override { return sqlite3_column_name(st_, i); }
  Cell Column(int c) override {
    Cell cell;
    Columns(c, 1, &cell);
    return cell;
  }
  void Columns(int n, Cell* cells) override { Columns(0, n, cells); }
  const char* BaseTable() override { return sqlite3_column_table_name(st_, 0); }

 private:
  // The handle's lock for a scope.
  struct Held {
    explicit Held(sqlite3_stmt* st) : mx(sqlite3_db_mutex(sqlite3_db_handle(st))) { sqlite3_mutex_enter(mx); }
    ~Held() { sqlite3_mutex_leave(mx); }
    sqlite3_mutex* mx;
  };
  // Each column's value is read under the handle's lock, taken once here
  // (each column call would take it two or three times): the values are
  // protected while they are read.
  void Columns(int first, int n, Cell* cells) {
    Held held(st_);
    for (int k = 0; k < n; ++k) {
      sqlite3_value* v = sqlite3_column_value(st_, first + k);
      Cell& cell = cells[k];
      cell = Cell{};
      switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: cell.kind = Value::Int, cell.i = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: cell.kind = Value::Real, cell.d = sqlite3_value_double(v); break;
        case SQLITE_TEXT:
          cell.kind = Value::Text;
          cell.p = reinterpret_cast<const char*>(sqlite3_value_text(v));
          cell.n = size_t(sqlite3_value_bytes(v));
          break;
        case SQLITE_BLOB:
          cell.kind = Value::Blob;
          cell.p = static_cast<const char*>(sqlite3_value_blob(v));
          cell.n = size_t(sqlite3_value_bytes(v));
          break;
        default: break;
      }
    }
  }
  SqliteEngine& e_;
  sqlite3_stmt* st_;
};

}  // namespace

SqliteEngine::~SqliteEngine() {
  if (db_) {
    if (depth > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);  // statements still cached close the handle when they go
  }
}

std::shared_ptr<SqliteEngine> SqliteEngine::Get(const std::string& path, bool create, std::string* err,
                                                bool read_only) {
  std::lock_guard lock(g_sqliteLock);
  auto& r = SqlitedriverRegistry();
  // A read-only handle is kept apart: a writer of the same file never gets it.
  const std::string key = read_only ? std::string("\x01ro:") + path : path;
  if (auto it = r.find(key); it != r.end())
    if (auto e = it->second.lock()) return e;
  std::shared_ptr<SqliteEngine> e(new SqliteEngine);
  e->path_ = path;
  if (!e->Open(create && !read_only, read_only, err)) return nullptr;
  r[key] = e;
  return e;
}

std::shared_ptr<SqliteEngine> SqliteEngine::Peek(const std::string& path) {
  std::lock_guard lock(g_sqliteLock);
  auto& r = SqlitedriverRegistry();
  auto it = r.find(path);
  return it == r.end() ? nullptr : it->second.lock();
}

namespace {
// "file:" URI of a path, with the characters a URI gives meaning escaped.
std::string SqliteFileUri(const std::string& path) {
  std::string u = "file:";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      u += '%';
      u += hex[c >> 4];
      u += hex[c & 15];
    } else {
      u += static_cast<char>(c);
    }
  }
  return u + "?immutable=1";
}
}  // namespace

namespace {
void RemoveSideFiles(const std::string& path) {
  std::error_code ec;
  for (const char* x : kSideFiles) std::filesystem::remove(path + x, ec);
}
}  // namespace

void RemoveDatabaseFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  RemoveSideFiles(path);
}

void RemoveLeftoverSideFiles(const std::string& path) {
  if (!SqliteEngine::Peek(path)) RemoveSideFiles(path);
}

void RemoveOrphanSideFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> gone;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const char* x : kSideFiles) {
      const size_t n = std::strlen(x);
      if (name.size() <= n || name.compare(name.size() - n, n, x) != 0) continue;
      const fs::path main = it->path().parent_path() / name.substr(0, name.size() - n);
      std::error_code e2;
      if (!fs::exists(main, e2) && !e2) gone.push_back(it->path());
    }
  }
  for (const fs::path& p : gone) fs::remove(p, ec);
}

bool SqliteEngine::Open(bool create, bool read_only, std::string* err) {
  // A new file never starts from what a database of the same name left
  // (Get holds the registry's lock: no handle of this process has it).
  if (create && !read_only && ::access(path_.c_str(), F_OK) != 0) RemoveSideFiles(path_);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  std::string name = path_;
  if (read_only) {
    if (::access(path_.c_str(), R_OK) != 0) {
      *err = "cannot open database file " + path_ + ": it is not there";
      return false;
    }
    // Immutable: no lock, journal or shared-memory file is made beside it.
    // A log that a writer left with rows in it is read through, which the
    // file alone would not show.
    struct stat wal {};
    const bool log = ::stat((path_ + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX | (log ? 0 : SQLITE_OPEN_URI);
    if (!log) name = SqliteFileUri(path_);
  }
  // Through the recording layer: a differential backup reads only the
  // pages written since its base.
  if (sqlite3_open_v2(name.c_str(), &db_, flags, track::Vfs()) != SQLITE_OK) {
    *err = "cannot open database file " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  if (read_only) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_exec(db_, "PRAGMA temp_store=MEMORY;", nullptr, nullptr, nullptr);
    Setup();
    sqlite3_exec(db_, "PRAGMA query_only=ON;", nullptr, nullptr, nullptr);
    return true;
  }
  // Company data is the user's own; the journal files take the file's mode.
  if (wp::InDataRoot(path_))
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path_ + suffix).c_str(), 0600);
  if (const char* f = sqlite3_db_filename(db_, "main")) tracker_ = track::Find(f);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 15000);
  char* msg = nullptr;
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
                   &msg) != SQLITE_OK) {
    *err = std::string("cannot prepare database file ") + path_ + ": " + (msg ? msg : "");
    sqlite3_free(msg);
    return false;
  }
  Setup();
  return true;
}

void SqliteEngine::Setup() {
  auto fn = [&](const char* name, int n, void (*f)(sqlite3_context*, int, sqlite3_value**), bool det) {
    sqlite3_create_function(db_, name, n, SQLITE_UTF8 | (det ? SQLITE_DETERMINISTIC : 0), nullptr, f, nullptr, nullptr);
  };
  fn("getdate", 0, FnGetDate, false);
  fn("wp_left", 2, FnLeft, true);
  fn("wp_right", 2, FnRight, true);
  fn("charindex", 2, FnCharIndex, true);
  fn("len", 1, FnLen, true);
  fn("wp_version", 0, FnVersion, true);
  fn("serverproperty", 1, FnServerProperty, true);
  sqlite3_exec(db_,
               "CREATE TEMP VIEW IF NOT EXISTS sysobjects AS SELECT name, CASE type WHEN 'table' THEN 'U' WHEN "
               "'view' THEN 'V' WHEN 'index' THEN 'X' WHEN 'trigger' THEN 'TR' ELSE type END AS type FROM "
               "main.sqlite_schema",
               nullptr, nullptr, nullptr);
}

std::string SqliteEngine::Error() const { return db_ ? sqlite3_errmsg(db_) : "database closed"; }

Fault SqliteEngine::LastFault() const {
  int rc = sqlite3_extended_errcode(db_) & 0xFF;
  if (rc == SQLITE_ERROR && std::strncmp(sqlite3_errmsg(db_), "no such table", 13) == 0) return Fault::NoTable;
  return rc == SQLITE_CONSTRAINT ? Fault::Constraint : rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? Fault::Busy : Fault::Other;
}

int64_t SqliteEngine::Changes() const { return sqlite3_changes64(db_); }

bool SqliteEngine::Exec(const std::string& sql, std::string* err) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    *err = msg ? msg : Error();
    sqlite3_free(msg);
    return false;
  }
  return true;
}

std::unique_ptr<Stmt> SqliteEngine::Prepare(std::string_view sql, std::string* err, bool* more, bool persistent) {
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                         &st, &tail) != SQLITE_OK) {
    *err = Error();
    return nullptr;
  }
  if (more) *more = tail && tail < sql.data() + sql.size() && *tail;
  if (!st) {  // only blanks or comments
    *err = "no statement";
    return nullptr;
  }
  return std::make_unique<SqliteStmt>(*this, st);
}

bool SqliteEngine::Rewrite(std::string_view utf8, std::string* out, std::string* err) {
  return RewriteSql(utf8, [this](std::string_view c) { return IsDateColumn(c); }, out, err);
}

bool SqliteEngine::IsDateColumn(std::string_view name) {
  if (!date_cols_loaded_) {
    date_cols_.clear();
    sqlite3_stmt* st = nullptr;
    const char* q =
        "SELECT p.name, p.type FROM sqlite_schema s, pragma_table_info(s.name) p WHERE s.type = 'table'";
    if (sqlite3_prepare_v2(db_, q, -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::string ty = Upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (ty.find("DATE") != std::string::npos || ty.find("TIME") != std::string::npos)
          date_cols_.insert(Upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
      }
    }
    sqlite3_finalize(st);
    date_cols_loaded_ = true;
  }
  return date_cols_.count(Upper(name)) > 0;
}

bool SqliteEngine::HasTable(std::string_view table, std::string* err) {
  std::vector<Row> r;
  if (!RunQuery(*this, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
                {Value::OfText(std::string(table))}, &r, err))
    return false;
  return !r.empty();
}

std::string SqliteEngine::RowLocator(const std::string& table, const std::string& where) const {
  return "rowid = (SELECT rowid FROM " + table + " WHERE " + where + " LIMIT 1)";
}

bool SqliteEngine::Begin(std::string* err) {
  if (depth == 0 && !Exec("BEGIN IMMEDIATE", err)) return false;
  ++depth;
  return true;
}

bool SqliteEngine::Commit(std::string* err) {
  if (depth == 0) return *err = "COMMIT without a transaction", false;
  if (depth == 1 && !Exec("COMMIT", err)) return false;
  --depth;
  return true;
}

bool SqliteEngine::Rollback(std::string* err) {
  if (depth == 0) return *err = "ROLLBACK without a transaction", false;
  depth = 0;
  if (sqlite3_get_autocommit(db_)) return true;  // the engine rolled back already
  return Exec("ROLLBACK", err);
}

// ---- the instance folder

namespace {

namespace fs = std::filesystem;

SqliteEngine& Sq(Engine& e) { return static_cast<SqliteEngine&>(e); }

class SqliteServer final : public Server {
 public:
  explicit SqliteServer(std::string folder) : folder_(std::move(folder)) {}
  const char* Kind() const override { return "embedded"; }
  std::shared_ptr<Engine> Catalogue(std::string* err) override {
    std::string master = folder_ + "/master.db";
    if (read_only_) return SqliteEngine::Get(master, false, err, true);
    bk::RemoveStaleTemps(master);
    return SqliteEngine::Get(master, true, err);
  }
  const char* CatalogueSchema() const override {
    return "CREATE TABLE IF NOT EXISTS sysdatabases(name TEXT PRIMARY KEY COLLATE NOCASE, dbid INTEGER, "
           "filename TEXT, category INTEGER DEFAULT 0, crdate DATETIME, logfile TEXT, datalogical TEXT, "
           "loglogical TEXT, state INTEGER DEFAULT 0, user_mode INTEGER DEFAULT 0, owner TEXT, last_full_lsn TEXT, "
           "restore_base_lsn TEXT);"
           "CREATE TABLE IF NOT EXISTS wp_files(dbname TEXT COLLATE NOCASE, logical TEXT COLLATE NOCASE, filename "
           "TEXT, type TEXT);"
           "CREATE TABLE IF NOT EXISTS backupset(backup_set_id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
           "database_name TEXT COLLATE NOCASE, type TEXT, backup_start_date DATETIME, backup_finish_date DATETIME, "
           "position INTEGER, first_lsn TEXT, last_lsn TEXT, database_backup_lsn TEXT, device TEXT);"
           "CREATE TABLE IF NOT EXISTS restorehistory(restore_history_id INTEGER PRIMARY KEY, restore_date DATETIME, "
           "destination_database_name TEXT COLLATE NOCASE, backup_set_id INTEGER, restore_type TEXT, "
           "replace INTEGER, recovery INTEGER);"
           "CREATE TABLE IF NOT EXISTS wp_logins(name TEXT PRIMARY KEY COLLATE NOCASE, salt BLOB, hash BLOB, "
           "sysadmin INTEGER DEFAULT 0);"
           "CREATE TABLE IF NOT EXISTS wp_meta(key TEXT PRIMARY KEY, value INTEGER);";
  }
  void Tidy(const DbRef& db) override {
    if (db.path.empty() || read_only_) return;
    bk::RemoveStaleTemps(db.path);
    // Once a folder: the side files that a removed database left.
    if (swept_.insert(fs::path(db.path).parent_path().string()).second)
      RemoveOrphanSideFiles(fs::path(db.path).parent_path().string());
  }
  std::shared_ptr<Engine> Open(const DbRef& db, bool create, std::string* err) override {
    if (read_only_) return SqliteEngine::Get(db.path, false, err, true);
    if (create) wp::MakePrivateFolders(fs::path(db.path).parent_path().string());
    return SqliteEngine::Get(db.path, create, err);
  }
  std::shared_ptr<Engine> Peek(const DbRef& db) override { return SqliteEngine::Peek(db.path); }
  bool Exists(const DbRef& db) override { return fs::exists(db.path); }
  bool Attach(const DbRef& db, std::string* err) override {
    auto e = SqliteEngine::Get(db.path, false, err);
    return e && e->Exec("SELECT count(*) FROM sqlite_schema", err);
  }
  bool Remove(const DbRef& db, bool keep_file, const std::string& logfile, std::string* err) override {
    (void)err;
    if (keep_file) return true;
    RemoveDatabaseFile(db.path);
    std::error_code ec;
    if (!logfile.empty()) fs::remove(logfile, ec);
    return true;
  }
  bool DropAll(std::string*) override { return true; }
  bool Shrink(Engine& e, std::string* err) override { return e.Exec("VACUUM", err); }
  bool Reindex(Engine& e, const std::string& table, std::string* err) override {
    std::string q = "\"";
    for (char c : table) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return e.Exec("REINDEX " + q + "\"", err);
  }
  bool WriteBackup(const DbRef& db, const std::string& device, const bk::WriteOptions& o, bk::Fields* h,
                   std::string* err) override {
    // The open handle, if any, knows which pages were written since a base.
    bk::WriteOptions with = o;
    std::shared_ptr<SqliteEngine> live = SqliteEngine::Peek(db.path);
    with.engine = live.get();
    return bk::WriteSet(db.path, device, with, h, err);
  }
  bool LoadBackup(const std::string& device, const bk::SetInfo& set, const std::string& base_device,
                  const bk::SetInfo* base, Engine& dst, std::string* err) override {
    return bk::LoadSet(device, set, base_device, base, Sq(dst), err);
  }

 private:
  std::string folder_;
  std::set<std::string> swept_;
};

}  // namespace

std::unique_ptr<Server> MakeSqliteServer(const std::string& folder) { return std::make_unique<SqliteServer>(folder); }

}  // namespace wpdb
