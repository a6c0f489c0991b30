// The SQLite driver: one engine handle per database file per process, so
// that connections of one process share transactions on a file. Only this
// driver and the backup devices (backupdev.cpp) include sqlite3.h.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "driver.h"

struct sqlite3;

namespace wpdb {

namespace track {
class Tracker;
}

class SqliteEngine final : public Engine {
 public:
  ~SqliteEngine() override;
  // Shared handle on a file, opened (and created when `create`) on first use.
  // A read-only handle is one of its own that never writes the file nor
  // makes files beside it (the file is taken as unchanging while open).
  static std::shared_ptr<SqliteEngine> Get(const std::string& path, bool create, std::string* err,
                                           bool read_only = false);
  // The handle when this process has the file open, else null.
  static std::shared_ptr<SqliteEngine> Peek(const std::string& path);

  sqlite3* db() const { return db_; }
  const std::string& path() const { return path_; }
  // The pages written through this handle (pagetrack.h); may be null.
  track::Tracker* tracker() const { return tracker_.get(); }

  std::unique_ptr<Stmt> Prepare(std::string_view sql, std::string* err, bool* more, bool persistent) override;
  bool Exec(const std::string& sql, std::string* err) override;
  int64_t Changes() const override;
  std::string Error() const override;
  Fault LastFault() const override;
  bool Rewrite(std::string_view utf8, std::string* out, std::string* err) override;
  bool IsDateColumn(std::string_view name) override;
  // SQLite prepares a kept statement again when the schema changed.
  bool KeepsQueries() const override { return true; }
  void SchemaChanged() override { date_cols_loaded_ = false; }
  bool HasTable(std::string_view table, std::string* err) override;
  std::string RowLocator(const std::string& quoted_table, const std::string& where) const override;
  const char* SameAs() const override { return " IS "; }
  bool Begin(std::string* err) override;
  bool Commit(std::string* err) override;
  bool Rollback(std::string* err) override;

 private:
  SqliteEngine() = default;
  bool Open(bool create, bool read_only, std::string* err);
  void Setup();
  std::string path_;
  sqlite3* db_ = nullptr;
  std::shared_ptr<track::Tracker> tracker_;
  std::set<std::string> date_cols_;
  bool date_cols_loaded_ = false;
};

// A database file's own files beside it: the rollback journal, the log and
// its shared memory. One left by a database that is gone would be played
// into the next file of the same name.
inline constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};
// Removes a database file with its side files.
void RemoveDatabaseFile(const std::string& path);
// Removes the side files of a file that no handle of this process has open
// (a file about to become a database, or one that is not there).
void RemoveLeftoverSideFiles(const std::string& path);
// Removes the side files in `folder` whose database file is gone.
void RemoveOrphanSideFiles(const std::string& folder);

// An instance folder: master.db and one file per database.
std::unique_ptr<Server> MakeSqliteServer(const std::string& folder);

}  // namespace wpdb
