// SQLite engine handles: WAL journal with full sync (a crash loses no
// committed transaction), a busy timeout for other processes, and the
// T-SQL functions the system's statements use.
#include "engine.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "bind.h"
#include "sql.h"
#include "win/dataroot.h"

namespace wpdb {

namespace {
std::mutex g_lock;
std::map<std::string, std::weak_ptr<Engine>>& Registry() {
  static std::map<std::string, std::weak_ptr<Engine>> r;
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
}  // namespace

Engine::~Engine() {
  for (auto& [k, v] : cache_)
    for (sqlite3_stmt* s : v) sqlite3_finalize(s);
  if (db_) {
    if (depth > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }
}

std::shared_ptr<Engine> Engine::Get(const std::string& path, bool create, std::string* err) {
  std::lock_guard lock(g_lock);
  auto& r = Registry();
  if (auto it = r.find(path); it != r.end())
    if (auto e = it->second.lock()) return e;
  std::shared_ptr<Engine> e(new Engine);
  e->path_ = path;
  if (!e->Open(create, err)) return nullptr;
  r[path] = e;
  return e;
}

bool Engine::Open(bool create, std::string* err) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    *err = "cannot open database file " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // Company data is the user's own; the journal files take the file's mode.
  if (wp::InDataRoot(path_))
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path_ + suffix).c_str(), 0600);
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

void Engine::Setup() {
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

std::string Engine::Error() const { return db_ ? sqlite3_errmsg(db_) : "database closed"; }

bool Engine::Exec(const std::string& sql, std::string* err) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    *err = msg ? msg : Error();
    sqlite3_free(msg);
    return false;
  }
  return true;
}

sqlite3_stmt* Engine::Prepare(const std::string& sql, std::string* err, const char** tail) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, tail) != SQLITE_OK) {
    *err = Error();
    return nullptr;
  }
  return st;
}

sqlite3_stmt* Engine::Checkout(const std::string& key, const std::string& sql, std::string* err) {
  auto& v = cache_[key];
  if (!v.empty()) {
    sqlite3_stmt* s = v.back();
    v.pop_back();
    return s;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
      SQLITE_OK) {
    *err = Error();
    return nullptr;
  }
  return st;
}

void Engine::Checkin(const std::string& key, sqlite3_stmt* st) {
  // The bindings stay: every use binds each parameter before it steps.
  sqlite3_reset(st);
  auto& v = cache_[key];
  if (v.size() < 4) v.push_back(st);
  else sqlite3_finalize(st);
}

bool Engine::IsDateColumn(std::string_view name) {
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

bool Engine::Begin(std::string* err) {
  if (depth == 0 && !Exec("BEGIN IMMEDIATE", err)) return false;
  ++depth;
  return true;
}

bool Engine::Commit(std::string* err) {
  if (depth == 0) return *err = "COMMIT without a transaction", false;
  if (depth == 1 && !Exec("COMMIT", err)) return false;
  --depth;
  return true;
}

bool Engine::Rollback(std::string* err) {
  if (depth == 0) return *err = "ROLLBACK without a transaction", false;
  depth = 0;
  if (sqlite3_get_autocommit(db_)) return true;  // the engine rolled back already
  return Exec("ROLLBACK", err);
}

bool BindValues(sqlite3_stmt* st, const std::vector<Value>& params, std::string* err) {
  int n = sqlite3_bind_parameter_count(st);
  if (n != static_cast<int>(params.size()))
    return *err = "the statement takes " + std::to_string(n) + " values, " + std::to_string(params.size()) + " given",
           false;
  for (int k = 0; k < n; ++k) {
    const Value& v = params[size_t(k)];
    int rc = SQLITE_OK;
    switch (v.kind) {
      case Value::Null: rc = sqlite3_bind_null(st, k + 1); break;
      case Value::Int: rc = sqlite3_bind_int64(st, k + 1, v.i); break;
      case Value::Real: rc = sqlite3_bind_double(st, k + 1, v.d); break;
      case Value::Text: rc = sqlite3_bind_text(st, k + 1, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
      case Value::Blob: rc = sqlite3_bind_blob(st, k + 1, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
    }
    if (rc != SQLITE_OK) return *err = sqlite3_errstr(rc), false;
  }
  return true;
}

Value ColumnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Value::Of(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return Value::OfReal(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return Value::OfText(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                       size_t(sqlite3_column_bytes(st, i))));
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(st, i);
      return Value::OfBlob(std::string(static_cast<const char*>(p), size_t(sqlite3_column_bytes(st, i))));
    }
    default: return Value{};
  }
}

}  // namespace wpdb
