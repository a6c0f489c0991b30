// An instance: a folder under the data root holding the catalogue (the
// sysdatabases, backupset and restorehistory views and the login store)
// and the databases, kept by the instance's driver. Instance statements
// run here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "win/types.h"
#include "exec.h"
#include "sql.h"

namespace wpdb {

class Instance {
 public:
  // Opens (creating on first use) the instance of that name. A read-only
  // instance is one of its own: it opens only what is there and writes
  // nothing, neither folders nor catalogue rows.
  static std::shared_ptr<Instance> Get(const std::string& name, std::string* err, bool read_only = false);
  bool ReadOnly() const { return read_only_; }

  const std::string& folder() const { return folder_; }
  Server& server() const { return *server_; }
  std::shared_ptr<Engine> catalogue() const { return cat_; }

  bool Login(const std::string& user, const std::string& password, bool* sysadmin, std::string* err);

  struct Db {
    std::string name, filename, path, logfile;
    int state = 0;  // 0 online, 1 restoring
    int mode = 0;   // 0 multi-user, 1 single-user
    std::string owner;
    DbRef ref() const { return {name, path}; }
  };
  bool Find(const std::string& name, Db* db);
  // Windows or relative path -> real path (drive map of the data root).
  std::string MapPath(const std::string& path) const;
  // Single-user slot: may connection `token` use the database?
  bool Admit(const std::string& name, const std::string& token, std::string* err);
  void Leave(const std::string& name, const std::string& token);

  // Runs an instance statement; `rows` receives a result when it has one.
  // `token` names the issuing connection, `current` its database.
  bool Run(const Statement& s, const std::string& token, const std::string& current, bool sysadmin,
           std::unique_ptr<Result>* rows, HRESULT* hr, std::string* err);

 private:
  bool Open(const std::string& name, std::string* err);
  bool OpenReadOnly(const std::string& name, std::string* err);
  bool Attach(const Statement& s, std::string* err);
  bool Drop(const Statement& s, bool keep_files, std::string* err);
  bool UserMode(const Statement& s, const std::string& token, const std::string& current, std::string* err);
  bool Backup(const Statement& s, std::string* err);
  bool Restore(const Statement& s, HRESULT* hr, std::string* err);
  bool Header(const Statement& s, bool files, std::unique_ptr<Result>* rows, std::string* err);
  // `first`: the administrator of a new instance.
  bool AddLogin(const std::string& name, const std::string& password, std::string* err, bool first = false);
  // Page map of the last full backup of a database (for differentials).
  std::string MapFile(const std::string& name) const;

  std::string folder_;
  std::unique_ptr<Server> server_;
  std::shared_ptr<Engine> cat_;
  bool read_only_ = false;
};

// Process-wide table of live connections: token -> current database.
void TrackConnection(const std::string& token, const std::string& db);
void ForgetConnection(const std::string& token);
bool ConnectionAlive(const std::string& token);
std::vector<std::string> ConnectionsOn(const std::string& db);
bool ConnectionIsOn(const std::string& token, const std::string& db);
// A session turned out by a switch to single-user mode (TurnOut) finds out
// on its next statement; the count of turn-outs so far lets every other
// statement skip the table.
void TurnOut(const std::string& token);
bool TurnedOut(const std::string& token, uint64_t* seen);

}  // namespace wpdb
