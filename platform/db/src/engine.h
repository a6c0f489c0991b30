// The SQLite driver: one engine handle per database file per process, so
// that connections of one process share transactions on a file. Only this
// layer and the instance code include sqlite3.h.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/procs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wpdb {

class Engine {
 public:
  ~Engine();
  // Shared handle on a file, opened (and created when `create`) on first use.
  static std::shared_ptr<Engine> Get(const std::string& path, bool create, std::string* err);

  sqlite3* db() const { return db_; }
  const std::string& path() const { return path_; }

  bool Exec(const std::string& sql, std::string* err);
  // Prepares one statement; `tail` receives the rest of the text.
  sqlite3_stmt* Prepare(const std::string& sql, std::string* err, const char** tail = nullptr);
  // Statement cache for procedures: take one out, give it back after use.
  sqlite3_stmt* Checkout(const std::string& key, const std::string& sql, std::string* err);
  void Checkin(const std::string& key, sqlite3_stmt* st);

  bool IsDateColumn(std::string_view name);
  void SchemaChanged() { date_cols_loaded_ = false; }

  int depth = 0;  // open transaction nesting
  bool Begin(std::string* err);
  bool Commit(std::string* err);
  bool Rollback(std::string* err);
  int busy = 0;  // statements checked out or streaming

  std::string Error() const;

 private:
  Engine() = default;
  bool Open(bool create, std::string* err);
  void Setup();
  std::string path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> cache_;
  std::set<std::string> date_cols_;
  bool date_cols_loaded_ = false;
};

// Runs the rows of a statement into values.
bool BindValues(sqlite3_stmt* st, const std::vector<Value>& params, std::string* err);
Value ColumnValue(sqlite3_stmt* st, int i);

}  // namespace wpdb
