// Instance folder, catalogue and the instance statements: attach, drop,
// detach, user mode, files, backup and restore (the device format is in
// backupdev.cpp), header and file lists, logins.
#include "instance.h"

#include "db/instance.h"

#include <sys/random.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "backupdev.h"
#include "bind.h"
#include "db/sha256.h"
#include "pg_driver.h"
#include "sqlite_driver.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/dataroot.h"

namespace fs = std::filesystem;

namespace wpdb {

namespace {

constexpr int kRounds = 4096;

// Never destroyed: connections held by other objects of static lifetime
// close during exit, after a map of static lifetime would be gone.
std::mutex& ConnLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::string, std::string>& Conns() {
  static auto* c = new std::map<std::string, std::string>;
  return *c;
}

// One catalogue query with positional values; rows as values.
bool Query(Engine& e, const std::string& sql, const std::vector<Value>& args, std::vector<Row>* out,
           std::string* err) {
  return RunQuery(e, sql, args, out, err);
}

std::string RandomBytes(size_t n) {
  std::string s(n, '\0');
  size_t got = 0;
  while (got < n) {
    ssize_t r = getrandom(s.data() + got, n - got, 0);
    if (r <= 0) break;
    got += size_t(r);
  }
  return s;
}

// An empty file with the modes of the folder it is in (the owner's alone
// inside the data root).
bool CreateEmptyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, wp::NewFileMode(path));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ValidInstanceName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (unsigned char c : n)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '$' || c == '#')) return false;
  return true;
}

std::string Str(const Value& v) { return v.kind == Value::Text ? v.s : v.kind == Value::Int ? std::to_string(v.i) : ""; }

// The instance definition in the settings ("instances.ini", a section per
// instance): the embedded engine unless it names a server. A server that
// cannot be reached is an error, never a quiet change of engine.
std::unique_ptr<Server> ChooseServer(const std::string& name, const std::string& folder, std::string* err) {
  const std::string path = wp::DataRoot() + "/settings/instances.ini";
  const std::string ini = wp::ToWinPath(path);
  auto get = [&](const char* key) {
    char buf[1024] = "";
    if (!ini.empty()) GetPrivateProfileString(name.c_str(), key, "", buf, sizeof buf, ini.c_str());
    return std::string(buf);
  };
  std::string engine = Upper(get("Engine"));
  if (engine.empty() || engine == "EMBEDDED") return MakeSqliteServer(folder);
  if (engine == "POSTGRESQL") {
    PgSettings s;
    s.host = get("Host");
    s.port = get("Port");
    s.user = get("User");
    s.sslmode = get("SSLMode");
    s.prefix = get("Prefix");
    if (s.prefix.empty())
      for (char c : name + "_") s.prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::string m = get("MaintenanceDatabase"); !m.empty()) s.maintenance = m;
    s.templates = get("Templates");
    s.folder = folder;
    auto server = MakePgServer(s, err);
    if (!server) *err = "The server of instance '" + name + "' cannot be used. " + *err;
    return server;
  }
  *err = "The instance '" + name + "' names an unknown engine '" + get("Engine") + "' in " + path + ".";
  return nullptr;
}

}  // namespace

// ---- connections

void TrackConnection(const std::string& token, const std::string& db) {
  std::lock_guard l(ConnLock());
  Conns()[token] = Upper(db);
}
void ForgetConnection(const std::string& token) {
  std::lock_guard l(ConnLock());
  Conns().erase(token);
}
bool ConnectionAlive(const std::string& token) {
  size_t colon = token.find(':');
  pid_t pid = static_cast<pid_t>(std::atol(token.substr(0, colon).c_str()));
  if (pid == getpid()) {
    std::lock_guard l(ConnLock());
    return Conns().count(token) > 0;
  }
  return pid > 0 && kill(pid, 0) == 0;
}
bool ConnectionIsOn(const std::string& token, const std::string& db) {
  std::lock_guard l(ConnLock());
  auto it = Conns().find(token);
  return it != Conns().end() && it->second == Upper(db);
}
namespace {
constexpr char kTurnedOut[] = "\x01KICKED";
std::atomic<uint64_t> g_turn_outs{0};
}  // namespace
void TurnOut(const std::string& token) {
  {
    std::lock_guard l(ConnLock());
    Conns()[token] = kTurnedOut;
  }
  g_turn_outs.fetch_add(1, std::memory_order_release);
}
bool TurnedOut(const std::string& token, uint64_t* seen) {
  const uint64_t now = g_turn_outs.load(std::memory_order_acquire);
  if (now == *seen) return false;
  std::lock_guard l(ConnLock());
  auto it = Conns().find(token);
  const bool out = it != Conns().end() && it->second == kTurnedOut;
  // Seen only once handled: a session still marked looks again next time.
  if (!out) *seen = now;
  return out;
}
std::vector<std::string> ConnectionsOn(const std::string& db) {
  std::lock_guard l(ConnLock());
  std::vector<std::string> r;
  for (auto& [t, d] : Conns())
    if (d == Upper(db)) r.push_back(t);
  return r;
}

// ---- instance

bool DropServerDatabases(const std::string& instance, std::string* err) {
  auto server = ChooseServer(instance, wp::DataRoot() + "/instance/" + instance, err);
  return server && server->DropAll(err);
}

std::shared_ptr<Instance> Instance::Get(const std::string& name, std::string* err, bool read_only) {
  static std::mutex m;
  static std::map<std::string, std::weak_ptr<Instance>> all;
  if (!ValidInstanceName(name)) return *err = "bad instance name: " + name, nullptr;
  std::lock_guard l(m);
  const std::string key = read_only ? "\x01ro:" + name : name;
  if (auto p = all[key].lock()) return p;
  auto p = std::make_shared<Instance>();
  if (!(read_only ? p->OpenReadOnly(name, err) : p->Open(name, err))) return nullptr;
  all[key] = p;
  return p;
}

bool Instance::OpenReadOnly(const std::string& name, std::string* err) {
  read_only_ = true;
  folder_ = wp::DataRoot() + "/instance/" + name;
  server_ = ChooseServer(name, folder_, err);
  if (!server_) return false;
  server_->SetReadOnly();
  if (std::strcmp(server_->Kind(), "embedded") == 0 && ::access((folder_ + "/master.db").c_str(), R_OK) != 0)
    return *err = "The server " + name + " cannot be reached: there is no instance " + folder_ + ".", false;
  cat_ = server_->Catalogue(err);
  return cat_ != nullptr;
}

bool Instance::Open(const std::string& name, std::string* err) {
  folder_ = wp::DataRoot() + "/instance/" + name;
  if (!wp::MakePrivateFolders(folder_)) return *err = "cannot create the instance folder " + folder_, false;
  server_ = ChooseServer(name, folder_, err);
  if (!server_) return false;
  cat_ = server_->Catalogue(err);
  if (!cat_ || !cat_->Exec(server_->CatalogueSchema(), err)) return false;
  // What killed backups and restores left beside the databases goes.
  std::vector<Row> dbs;
  if (!Query(*cat_, "SELECT name, filename FROM sysdatabases", {}, &dbs, err)) return false;
  for (const Row& d : dbs) {
    server_->Tidy({Str(d[0]), Str(d[1]).empty() ? std::string() : MapPath(Str(d[1]))});
    bk::RemoveStaleTemps(MapFile(Str(d[0])));
  }
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT count(*) FROM wp_logins", {}, &r, err)) return false;
  if (r[0][0].i == 0) {
    // A new instance knows one administrator; its first password is a
    // setting. A server refuses an empty one: the instance then waits for
    // a start with the setting given.
    const char* pw = std::getenv("WAGEMONT_SA_PASSWORD");
    if (server_->ChecksLogins() && (!pw || !*pw)) return true;
    if (!AddLogin("sa", pw ? pw : "", err, true)) return false;
    if (!Query(*cat_, "UPDATE wp_logins SET sysadmin = 1 WHERE name = 'sa'", {}, nullptr, err)) return false;
  }
  return true;
}

// On a server that checks logins the catalogue names them (with the
// administrator rule) and the server keeps their passwords; elsewhere the
// catalogue keeps salted hashes.
bool Instance::AddLogin(const std::string& name, const std::string& password, std::string* err, bool first) {
  if (name.empty() || name.size() > 128) return *err = "bad login name", false;
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT 1 FROM wp_logins WHERE name = ?", {Value::OfText(name)}, &r, err)) return false;
  if (!r.empty()) return *err = "The login '" + name + "' already exists.", false;
  if (!server_->ChecksLogins()) {
    std::string salt = RandomBytes(16);
    return Query(*cat_, "INSERT INTO wp_logins(name, salt, hash) VALUES(?, ?, ?)",
                 {Value::OfText(name), Value::OfBlob(salt), Value::OfBlob(Pbkdf2(password, salt, kRounds))}, nullptr,
                 err);
  }
  // The row first: a role the server refuses takes it away again.
  if (!Query(*cat_, "INSERT INTO wp_logins(name, salt, hash) VALUES(?, NULL, NULL)", {Value::OfText(name)}, nullptr,
             err))
    return false;
  bool existed = false;
  if (server_->CreateLogin(name, password, &existed, err)) return true;
  // A new catalogue over an older one's roles keeps the administrator's.
  if (first && existed) return true;
  std::string e2;
  Query(*cat_, "DELETE FROM wp_logins WHERE name = ?", {Value::OfText(name)}, nullptr, &e2);
  return false;
}

bool Instance::Login(const std::string& user, const std::string& password, bool* sysadmin, std::string* err) {
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT salt, hash, sysadmin FROM wp_logins WHERE name = ?", {Value::OfText(user)}, &r, err))
    return false;
  bool ok = !r.empty();
  const std::string failed = "Login failed for user '" + user + "'.";
  const bool hashed = ok && r[0][1].kind == Value::Blob && !r[0][1].s.empty();
  if (!server_->ChecksLogins() || hashed) {
    std::string h = Pbkdf2(password, ok ? r[0][0].s : std::string(16, '\0'), kRounds);
    if (ok) {
      unsigned char diff = h.size() != r[0][1].s.size();
      for (size_t i = 0; i < h.size() && i < r[0][1].s.size(); ++i) diff |= static_cast<unsigned char>(h[i] ^ r[0][1].s[i]);
      ok = diff == 0;
    }
    if (!ok) return *err = failed, false;
    if (server_->ChecksLogins() && !read_only_) {
      // A login an earlier version kept as a hash on a server becomes the
      // server's role at its first good password; the hash goes.
      bool existed = false;
      if (!server_->CreateLogin(user, password, &existed, err) && !existed)
        return *err = failed + " " + *err, false;
      if (!Query(*cat_, "UPDATE wp_logins SET salt = NULL, hash = NULL WHERE name = ?", {Value::OfText(user)}, nullptr,
                 err))
        return false;
    }
  }
  if (server_->ChecksLogins()) {
    if (!ok) {
      std::vector<Row> n;
      if (Query(*cat_, "SELECT count(*) FROM wp_logins", {}, &n, err) && !n.empty() && n[0][0].i == 0)
        return *err = failed + " The instance has no login yet: the server needs a password for sa "
                               "(WAGEMONT_SA_PASSWORD) at its first start.",
               false;
      return *err = failed, false;
    }
    bool refused = false;
    if (!server_->CheckLogin(user, password, &refused, err)) return *err = refused ? failed : failed + " " + *err, false;
  }
  *sysadmin = r[0][2].i != 0;
  return true;
}

std::string Instance::MapPath(const std::string& p) const {
  std::string s = p;
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') {
    char d = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    std::string rest = s.substr(2);
    if (d == 'z') return rest.empty() ? "/" : rest;
    return wp::DataRoot() + "/drives/" + d + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
  }
  if (!s.empty() && s[0] == '/') return s;
  return folder_ + "/" + s;
}

bool Instance::Find(const std::string& name, Db* db) {
  std::vector<Row> r;
  std::string err;
  if (!Query(*cat_, "SELECT name, filename, logfile, state, user_mode, owner FROM sysdatabases WHERE name = ?",
             {Value::OfText(name)}, &r, &err) ||
      r.empty())
    return false;
  db->name = Str(r[0][0]);
  db->filename = Str(r[0][1]);
  db->path = MapPath(db->filename);
  db->logfile = Str(r[0][2]);
  db->state = static_cast<int>(r[0][3].i);
  db->mode = static_cast<int>(r[0][4].i);
  db->owner = Str(r[0][5]);
  return true;
}

bool Instance::Admit(const std::string& name, const std::string& token, std::string* err) {
  Db db;
  if (!Find(name, &db)) return *err = "Database '" + name + "' does not exist.", false;
  if (db.state == 1) return *err = "Database '" + name + "' is being restored and cannot be opened.", false;
  if (db.mode != 1 || read_only_) return true;
  if (!db.owner.empty() && db.owner != token && ConnectionAlive(db.owner))
    return *err = "Database '" + name + "' is in single-user mode and a user is already connected to it.", false;
  return Query(*cat_, "UPDATE sysdatabases SET owner = ? WHERE name = ?", {Value::OfText(token), Value::OfText(name)},
               nullptr, err);
}

void Instance::Leave(const std::string& name, const std::string& token) {
  std::string err;
  if (read_only_) return;
  Query(*cat_, "UPDATE sysdatabases SET owner = NULL WHERE name = ? AND owner = ?",
        {Value::OfText(name), Value::OfText(token)}, nullptr, &err);
}

bool Instance::Run(const Statement& s, const std::string& token, const std::string& current, bool sysadmin,
                   std::unique_ptr<Result>* rows, HRESULT* hr, std::string* err) {
  *hr = DB_E_ERRORSINCOMMAND;
  if (read_only_) return *err = "The connection is read-only: no instance statement runs on it.", false;
  if (!sysadmin && s.kind != Kind::HeaderOnly && s.kind != Kind::FileListOnly)
    return *err = "The login has no permission to run this statement.", false;
  switch (s.kind) {
    case Kind::Attach: return Attach(s, err);
    case Kind::DropDb: return Drop(s, false, err);
    case Kind::Detach: {
      if (s.args.empty() || s.args[0].kind != Value::Text) return *err = "sp_detach_db needs a database name", false;
      Statement d = s;
      d.name = s.args[0].s;
      return Drop(d, true, err);
    }
    case Kind::UserMode: return UserMode(s, token, current, err);
    case Kind::AddFile: {
      Db db;
      if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
      std::string path = MapPath(s.device);
      if (fs::exists(path)) return *err = "The file " + s.device + " already exists.", false;
      if (!CreateEmptyFile(path)) return *err = "Unable to create the file " + s.device + ".", false;
      return Query(*cat_, "INSERT INTO wp_files VALUES(?, ?, ?, ?)",
                   {Value::OfText(s.name), Value::OfText(s.table), Value::OfText(s.device),
                    Value::OfText(s.opts.count("LOG") ? "L" : "D")},
                   nullptr, err);
    }
    case Kind::RemoveFile: {
      std::vector<Row> r;
      if (!Query(*cat_, "SELECT filename FROM wp_files WHERE dbname = ? AND logical = ?",
                 {Value::OfText(s.name), Value::OfText(s.table)}, &r, err))
        return false;
      if (r.empty()) return *err = "The file '" + s.table + "' is not part of database '" + s.name + "'.", false;
      std::error_code ec;
      fs::remove(MapPath(Str(r[0][0])), ec);
      return Query(*cat_, "DELETE FROM wp_files WHERE dbname = ? AND logical = ?",
                   {Value::OfText(s.name), Value::OfText(s.table)}, nullptr, err);
    }
    case Kind::Backup: return Backup(s, err);
    case Kind::Restore: return Restore(s, hr, err);
    case Kind::HeaderOnly: return Header(s, false, rows, err);
    case Kind::FileListOnly: return Header(s, true, rows, err);
    case Kind::Shrink:
    case Kind::Reindex: {
      Db db;
      if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
      auto e = server_->Open(db.ref(), false, err);
      if (!e) return false;
      if (s.kind == Kind::Shrink) {
        if (e->depth > 0) return *err = "the database has an open transaction", false;
        return server_->Shrink(*e, err);
      }
      err->clear();
      if (!e->HasTable(s.table, err)) {
        if (!err->empty()) return false;
        if (s.if_exists) return true;
        return *err = "Table '" + s.table + "' does not exist.", false;
      }
      return server_->Reindex(*e, s.table, err);
    }
    case Kind::AddLogin: {
      if (s.args.size() < 1 || s.args.size() > 2 || s.args[0].kind != Value::Text)
        return *err = "sp_addlogin takes a login name and a password", false;
      return AddLogin(s.args[0].s, s.args.size() > 1 ? Str(s.args[1]) : "", err);
    }
    case Kind::AddRoleMember: {
      if (s.args.size() != 2 || s.args[0].kind != Value::Text || s.args[1].kind != Value::Text)
        return *err = "sp_addsrvrolemember takes a login name and a role", false;
      if (Upper(s.args[1].s) != "SYSADMIN") return *err = "'" + s.args[1].s + "' is not a known role.", false;
      std::vector<Row> r;
      if (!Query(*cat_, "SELECT 1 FROM wp_logins WHERE name = ?", {Value::OfText(s.args[0].s)}, &r, err)) return false;
      if (r.empty()) return *err = "'" + s.args[0].s + "' is not a valid login.", false;
      return Query(*cat_, "UPDATE wp_logins SET sysadmin = 1 WHERE name = ?", {Value::OfText(s.args[0].s)}, nullptr,
                   err);
    }
    default: return *err = "not an instance statement", false;
  }
}

bool Instance::Attach(const Statement& s, std::string* err) {
  Db existing;
  if (Find(s.name, &existing) || Upper(s.name) == "MASTER" || Upper(s.name) == "MSDB")
    return *err = "Database '" + s.name + "' already exists.", false;
  std::string data, log, dlog, llog;
  for (auto& [l, f] : s.files) {
    bool is_log = l.rfind("LOG:", 0) == 0 || (!data.empty() && Upper(fs::path(f).extension().string()) == ".LDF");
    if (is_log && log.empty()) log = f, llog = l.rfind("LOG:", 0) == 0 ? l.substr(4) : l;
    else if (!is_log && data.empty()) data = f, dlog = l;
  }
  if (data.empty()) return *err = "no data file given", false;
  std::string path = MapPath(data);
  if (!fs::is_regular_file(path)) return *err = "Unable to open the physical file \"" + data + "\".", false;
  // A journal or log beside a file that no database holds is what a removed
  // database of that name left: played into this file it would spoil it.
  RemoveLeftoverSideFiles(path);
  if (!server_->Attach({s.name, path}, err)) return *err = "\"" + data + "\" is no database file.", false;
  if (log.empty()) log = fs::path(data).replace_extension(".ldf").string();
  std::string lpath = MapPath(log);
  if (!fs::exists(lpath)) CreateEmptyFile(lpath);
  if (dlog.empty()) dlog = s.name;
  if (llog.empty()) llog = s.name + "_log";
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT coalesce(max(dbid), 4) + 1 FROM sysdatabases", {}, &r, err)) return false;
  return Query(*cat_,
               "INSERT INTO sysdatabases(name, dbid, filename, crdate, logfile, datalogical, loglogical) "
               "VALUES(?, ?, ?, ?, ?, ?, ?)",
               {Value::OfText(s.name), r[0][0], Value::OfText(data), Value::OfText(NowText()), Value::OfText(log),
                Value::OfText(dlog), Value::OfText(llog)},
               nullptr, err);
}

bool Instance::Drop(const Statement& s, bool keep_files, std::string* err) {
  Db db;
  if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
  if (!ConnectionsOn(s.name).empty())
    return *err = "Cannot drop database \"" + s.name + "\" because it is currently in use.", false;
  if (auto e = server_->Peek(db.ref()); e && (e->depth > 0 || e->busy > 0))
    return *err = "Cannot drop database \"" + s.name + "\" because it is currently in use.", false;
  if (!cat_->Begin(err)) return false;
  bool ok = Query(*cat_, "DELETE FROM sysdatabases WHERE name = ?", {Value::OfText(s.name)}, nullptr, err) &&
            Query(*cat_, "DELETE FROM wp_files WHERE dbname = ?", {Value::OfText(s.name)}, nullptr, err);
  std::string e2;
  if (!ok) return cat_->Rollback(&e2), false;
  if (!cat_->Commit(err)) return cat_->Rollback(&e2), false;
  std::error_code ec;
  if (!keep_files)
    for (const char* x : {"", ".db", ".db.ddl"}) fs::remove(MapFile(db.name) + x, ec);
  return server_->Remove(db.ref(), keep_files, MapPath(db.logfile), err);
}

bool Instance::UserMode(const Statement& s, const std::string& token, const std::string& current, std::string* err) {
  Db db;
  if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
  if (!s.single_user)
    return Query(*cat_, "UPDATE sysdatabases SET user_mode = 0, owner = NULL WHERE name = ?", {Value::OfText(s.name)},
                 nullptr, err);
  // Other sessions of this process on the database are turned out.
  for (const std::string& t : ConnectionsOn(s.name))
    if (t != token) TurnOut(t);
  std::string owner = Upper(current) == Upper(s.name) ? token : "";
  // Admission closes first, so an ended session cannot come straight back.
  return Query(*cat_, "UPDATE sysdatabases SET user_mode = 1, owner = ? WHERE name = ?",
               {owner.empty() ? Value{} : Value::OfText(owner), Value::OfText(s.name)}, nullptr, err) &&
         server_->EndOtherSessions(db.ref(), err);
}

std::string Instance::MapFile(const std::string& name) const { return folder_ + "/pagemaps/" + Upper(name) + ".map"; }

bool Instance::Backup(const Statement& s, std::string* err) {
  Db db;
  if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
  if (db.state == 1) return *err = "Database '" + s.name + "' is being restored.", false;
  bool diff = s.opts.count("DIFFERENTIAL") > 0;
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT coalesce(last_full_lsn, ''), crdate, datalogical, loglogical FROM sysdatabases WHERE name = ?",
             {Value::OfText(s.name)}, &r, err))
    return false;
  std::string base = Str(r[0][0]);
  if (diff && base.empty())
    return *err = "Cannot perform a differential backup for database \"" + s.name +
                  "\", because a current database backup does not exist.",
           false;
  if (!server_->Exists(db.ref())) return *err = "Unable to open the physical file \"" + db.filename + "\".", false;
  std::string start = NowText();
  std::vector<Row> lsn;
  if (!Query(*cat_,
             "INSERT INTO wp_meta VALUES('lsn', 1000000) ON CONFLICT(key) DO UPDATE SET value = wp_meta.value + 1000000 "
             "RETURNING value",
             {}, &lsn, err))
    return false;
  std::string last = std::to_string(lsn[0][0].i);
  bk::Fields h;
  h["BackupName"] = s.opts.count("NAME") ? s.opts.at("NAME") : "";
  h["BackupDescription"] = s.opts.count("DESCRIPTION") ? s.opts.at("DESCRIPTION") : "";
  h["BackupType"] = diff ? "5" : "1";
  h["DatabaseName"] = db.name;
  h["DatabaseCreationDate"] = Str(r[0][1]);
  h["BackupStartDate"] = start;
  h["FirstLSN"] = std::to_string(lsn[0][0].i - 999999);
  h["LastLSN"] = last;
  h["CheckpointLSN"] = last;
  h["DatabaseBackupLSN"] = diff ? base : "0";
  h["UserName"] = "sa";
  h["ServerName"] = fs::path(folder_).filename().string();
  h["Files"] = Str(r[0][2]) + "\t" + db.filename + "\tD\n" + Str(r[0][3]) + "\t" + db.logfile + "\tL";
  std::vector<Row> extra;
  if (!Query(*cat_, "SELECT logical, filename, type FROM wp_files WHERE dbname = ?", {Value::OfText(s.name)}, &extra,
             err))
    return false;
  for (const Row& x : extra) h["Files"] += "\n" + Str(x[0]) + "\t" + Str(x[1]) + "\t" + Str(x[2]);
  bk::WriteOptions o;
  o.init = s.opts.count("FORMAT") || s.opts.count("INIT");
  o.diff = diff;
  (diff ? o.base_map : o.new_map) = MapFile(db.name);
  o.base_lsn = base;
  o.lsn = last;
  if (!server_->WriteBackup(db.ref(), MapPath(s.device), o, &h, err)) return false;
  std::vector<Value> args = {Value::OfText(h["BackupName"]), Value::OfText(h["BackupDescription"]),
                             Value::OfText(db.name), Value::OfText(diff ? "I" : "D"), Value::OfText(start),
                             Value::OfText(h["BackupFinishDate"]), Value::Of(int64_t(std::atoll(h["Position"].c_str()))),
                             Value::OfText(h["FirstLSN"]), Value::OfText(last),
                             Value::OfText(h["DatabaseBackupLSN"]), Value::OfText(s.device)};
  if (!cat_->Begin(err)) return false;
  bool ok = Query(*cat_,
                  "INSERT INTO backupset(name, description, database_name, type, backup_start_date, "
                  "backup_finish_date, position, first_lsn, last_lsn, database_backup_lsn, device) "
                  "VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                  args, nullptr, err) &&
            (diff || Query(*cat_, "UPDATE sysdatabases SET last_full_lsn = ? WHERE name = ?",
                           {Value::OfText(last), Value::OfText(db.name)}, nullptr, err));
  std::string e2;
  if (!ok || !cat_->Commit(err)) return cat_->Rollback(&e2), false;
  return true;
}

namespace {
struct FileEntry {
  std::string logical, physical, type;
};
std::vector<FileEntry> Files(const bk::SetInfo& s) {
  std::vector<FileEntry> r;
  std::istringstream in(bk::Field(s, "Files"));
  for (std::string line; std::getline(in, line);) {
    size_t a = line.find('\t'), b = line.rfind('\t');
    if (a == std::string::npos || a == b) continue;
    r.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return r;
}
long SetPosition(const Statement& s) { return s.opts.count("FILE") ? std::atol(s.opts.at("FILE").c_str()) : 1; }
}  // namespace

bool Instance::Restore(const Statement& s, HRESULT* hr, std::string* err) {
  *hr = DB_E_ERRORSINCOMMAND;
  std::vector<bk::SetInfo> sets;
  if (!bk::ReadSets(MapPath(s.device), &sets, err)) return false;
  long pos = SetPosition(s);
  if (pos < 1 || pos > static_cast<long>(sets.size()))
    return *err = "The backup set at position " + std::to_string(pos) + " does not exist on the device.", false;
  const bk::SetInfo& set = sets[size_t(pos - 1)];
  auto F = [&set](const char* k) { return bk::Field(set, k); };
  bool diff = F("BackupType") == "5";
  bool recovery = !s.opts.count("NORECOVERY");
  bool replace = s.opts.count("REPLACE") > 0;
  std::vector<FileEntry> files = Files(set);
  for (auto& [l, p] : s.files) {
    bool found = false;
    for (auto& f : files)
      if (Upper(f.logical) == Upper(l)) f.physical = p, found = true;
    if (!found) return *err = "Logical file '" + l + "' is not part of the backup set.", false;
  }
  Db db;
  bool exists = Find(s.name, &db);
  std::string base_device;
  bk::SetInfo base;
  bool have_base = false;
  if (diff) {
    std::vector<Row> r;
    if (!exists || db.state != 1 ||
        !Query(*cat_, "SELECT coalesce(restore_base_lsn, '') FROM sysdatabases WHERE name = ?", {Value::OfText(s.name)},
               &r, err) ||
        Str(r[0][0]) != F("DatabaseBackupLSN"))
      return *err = "This differential backup cannot be restored because the database has not been restored to the "
                    "matching full backup with NORECOVERY.",
             false;
    // The pages a differential does not hold come from the full set the
    // database was restored from.
    if (F("ImageKind") == "pages") {
      std::vector<Row> b;
      if (!Query(*cat_,
                 "SELECT b.device, b.position, b.last_lsn FROM restorehistory h JOIN backupset b ON b.backup_set_id = "
                 "h.backup_set_id WHERE h.destination_database_name = ? AND h.restore_type = 'D' "
                 "ORDER BY h.restore_history_id DESC LIMIT 1",
                 {Value::OfText(s.name)}, &b, err))
        return false;
      std::vector<bk::SetInfo> bsets;
      std::string e2;
      if (!b.empty() && Str(b[0][2]) == F("DatabaseBackupLSN")) {
        base_device = MapPath(Str(b[0][0]));
        size_t bpos = size_t(b[0][1].i);
        if (bk::ReadSets(base_device, &bsets, &e2) && bpos >= 1 && bpos <= bsets.size() &&
            bk::Field(bsets[bpos - 1], "LastLSN") == F("DatabaseBackupLSN"))
          base = bsets[bpos - 1], have_base = true;
      }
      if (!have_base)
        return *err = "This differential backup cannot be restored because the full backup set it builds on (" +
                      (b.empty() ? std::string("unknown") : Str(b[0][0])) + ") can no longer be read.",
               false;
    }
  } else if (exists && !replace && Upper(db.name) != Upper(F("DatabaseName")) && db.state != 1) {
    return *err = "The backup set holds a backup of a database other than the existing '" + s.name +
                  "' database. Use WITH REPLACE to overwrite it.",
           false;
  }
  if (exists && !ConnectionsOn(s.name).empty())
    return *err = "Exclusive access could not be obtained because the database is in use.", false;
  std::string data_file, log_file, dlog, llog;
  for (auto& f : files) {
    if (f.type == "D" && data_file.empty()) data_file = f.physical, dlog = f.logical;
    if (f.type == "L" && log_file.empty()) log_file = f.physical, llog = f.logical;
  }
  if (exists && s.files.empty()) data_file = db.filename, log_file = db.logfile;
  if (data_file.empty()) return *err = "the backup set names no data file", false;
  // Without MOVE a set names the files of the database it was taken from;
  // a file that another database lives in is never overwritten.
  auto same = [this](const std::string& a, const std::string& b) {
    return Upper(fs::path(MapPath(a)).lexically_normal().string()) ==
           Upper(fs::path(MapPath(b)).lexically_normal().string());
  };
  std::vector<Row> used;
  if (!Query(*cat_, "SELECT name, filename FROM sysdatabases WHERE name <> ? UNION ALL "
                    "SELECT name, logfile FROM sysdatabases WHERE name <> ? UNION ALL "
                    "SELECT dbname, filename FROM wp_files WHERE dbname <> ?",
             {Value::OfText(s.name), Value::OfText(s.name), Value::OfText(s.name)}, &used, err))
    return false;
  for (const std::string& target : {data_file, log_file}) {
    if (target.empty()) continue;
    for (const Row& u : used)
      if (!Str(u[1]).empty() && same(Str(u[1]), target))
        return *err = "The file '" + target + "' cannot be overwritten. It is being used by database '" + Str(u[0]) +
                      "'. Use WITH MOVE to identify a valid location for the file.",
               false;
  }
  std::string path = MapPath(data_file);
  if (exists && path != db.path && fs::exists(path) && !replace)
    return *err = "The file '" + data_file + "' cannot be overwritten. Use WITH REPLACE.", false;
  if (fs::is_directory(path)) return *err = "The file '" + data_file + "' is a folder.", false;
  const DbRef target{s.name, path};
  const bool made = !server_->Exists(target);
  auto e = server_->Open(target, true, err);
  if (!e) return false;
  auto unmake = [&]() {
    if (!made) return;
    e.reset();
    std::string e3;
    server_->Remove(target, false, "", &e3);
  };
  if (e->depth > 0 || e->busy > 0) {
    unmake();
    return *err = "Exclusive access could not be obtained because the database is in use.", false;
  }
  // The catalogue says "restoring" before the data are replaced and says
  // what was restored once they are, so a crash in between leaves a
  // database that asks for its restore again, never one online with the
  // wrong catalogue entry.
  // A load the engine makes in one transaction leaves nothing half
  // replaced to mark: the database stays online with its old data until
  // the new are committed.
  std::string now = NowText(), e2;
  bool marked = exists ? server_->LoadsAtomically() ||
                             Query(*cat_, "UPDATE sysdatabases SET state = 1 WHERE name = ?", {Value::OfText(s.name)},
                                   nullptr, err)
                       : Query(*cat_,
                               "INSERT INTO sysdatabases(name, dbid, filename, crdate, logfile, datalogical, "
                               "loglogical, state) VALUES(?, (SELECT coalesce(max(dbid), 4) + 1 FROM sysdatabases), "
                               "?, ?, ?, ?, ?, 1)",
                               {Value::OfText(s.name), Value::OfText(data_file), Value::OfText(now),
                                Value::OfText(log_file), Value::OfText(dlog), Value::OfText(llog)},
                               nullptr, err);
  if (!marked) return unmake(), false;
  if (!server_->LoadBackup(MapPath(s.device), set, base_device, have_base ? &base : nullptr, *e, err)) {
    if (exists)
      Query(*cat_, "UPDATE sysdatabases SET state = ? WHERE name = ?", {Value::Of(db.state), Value::OfText(s.name)},
            nullptr, &e2);
    else
      Query(*cat_, "DELETE FROM sysdatabases WHERE name = ?", {Value::OfText(s.name)}, nullptr, &e2);
    unmake();
    return false;
  }
  if (!log_file.empty() && !fs::exists(MapPath(log_file))) {
    CreateEmptyFile(MapPath(log_file));
  }
  *hr = E_FAIL;
  if (!cat_->Begin(err)) return false;
  bool ok = Query(*cat_,
                  "UPDATE sysdatabases SET filename = ?, logfile = ?, state = ?, restore_base_lsn = ?, last_full_lsn = "
                  "NULL WHERE name = ?",
                  {Value::OfText(data_file), Value::OfText(log_file), Value::Of(recovery ? 0 : 1),
                   Value::OfText(F("LastLSN")), Value::OfText(s.name)},
                  nullptr, err);
  std::vector<Row> id;
  ok = ok &&
       Query(*cat_,
             "INSERT INTO backupset(name, description, database_name, type, backup_start_date, backup_finish_date, "
             "position, first_lsn, last_lsn, database_backup_lsn, device) VALUES(?,?,?,?,?,?,?,?,?,?,?) "
             "RETURNING backup_set_id",
             {Value::OfText(F("BackupName")), Value::OfText(F("BackupDescription")), Value::OfText(F("DatabaseName")),
              Value::OfText(diff ? "I" : "D"), Value::OfText(F("BackupStartDate")),
              Value::OfText(F("BackupFinishDate")), Value::Of(pos), Value::OfText(F("FirstLSN")),
              Value::OfText(F("LastLSN")), Value::OfText(F("DatabaseBackupLSN")), Value::OfText(s.device)},
             &id, err) &&
       Query(*cat_,
             "INSERT INTO restorehistory(restore_date, destination_database_name, backup_set_id, restore_type, "
             "replace, recovery) VALUES(?, ?, ?, ?, ?, ?)",
             {Value::OfText(now), Value::OfText(s.name), id.empty() ? Value{} : id[0][0],
              Value::OfText(diff ? "I" : "D"), Value::Of(replace), Value::Of(recovery)},
             nullptr, err);
  if (!ok || !cat_->Commit(err)) return cat_->Rollback(&e2), false;
  return true;
}

bool Instance::Header(const Statement& s, bool files, std::unique_ptr<Result>* rows, std::string* err) {
  std::vector<bk::SetInfo> sets;
  if (!bk::ReadSets(MapPath(s.device), &sets, err)) return false;
  auto r = std::make_unique<Result>();
  if (files) {
    long pos = SetPosition(s);
    if (pos < 1 || pos > static_cast<long>(sets.size()))
      return *err = "The backup set at position " + std::to_string(pos) + " does not exist on the device.", false;
    r->columns = {"LogicalName", "PhysicalName", "Type", "FileGroupName", "Size", "MaxSize"};
    const bk::SetInfo& set = sets[size_t(pos - 1)];
    // The size of the database file; the older layout knew the image only.
    uint64_t size = std::strtoull(bk::Field(set, "PageSize").c_str(), nullptr, 10) *
                    std::strtoull(bk::Field(set, "PageCount").c_str(), nullptr, 10);
    std::string data_size = size ? std::to_string(size) : bk::Field(set, "BackupSize");
    for (const FileEntry& f : Files(set))
      r->rows.push_back({Value::OfText(f.logical), Value::OfText(f.physical), Value::OfText(f.type),
                         f.type == "D" ? Value::OfText("PRIMARY") : Value{},
                         Value::OfText(f.type == "D" ? data_size : "0"), Value::OfText("0")});
  } else {
    r->columns = {"BackupName", "BackupDescription", "BackupType", "ExpirationDate", "Compressed", "Position",
                  "DeviceType", "UserName", "ServerName", "DatabaseName", "DatabaseVersion",
                  "DatabaseCreationDate", "BackupSize", "FirstLSN", "LastLSN", "CheckpointLSN", "DatabaseBackupLSN",
                  "BackupStartDate", "BackupFinishDate", "SortOrder", "CodePage", "UnicodeLocaleId",
                  "UnicodeComparisonStyle", "CompatibilityLevel", "SoftwareVendorId", "SoftwareVersionMajor",
                  "SoftwareVersionMinor", "SoftwareVersionBuild", "MachineName"};
    for (const bk::SetInfo& set : sets) {
      auto h = [&](const char* k) { return set.h.count(k) ? Value::OfText(set.h.at(k)) : Value{}; };
      r->rows.push_back({h("BackupName"), h("BackupDescription"), Value::Of(std::atoi(bk::Field(set, "BackupType").c_str())),
                         Value{}, Value::Of(0), Value::Of(std::atoi(bk::Field(set, "Position").c_str())), Value::Of(2),
                         h("UserName"), h("ServerName"), h("DatabaseName"), Value::Of(1), h("DatabaseCreationDate"),
                         h("BackupSize"), h("FirstLSN"), h("LastLSN"), h("CheckpointLSN"), h("DatabaseBackupLSN"),
                         h("BackupStartDate"), h("BackupFinishDate"), Value::Of(0), Value::Of(932), Value::Of(1041),
                         Value::Of(196609), Value::Of(90), Value::Of(0), Value::Of(3), Value::Of(0), Value::Of(0),
                         h("ServerName")});
    }
  }
  // Run through Execute the rows have no reader: they are dropped, as a
  // SELECT's are.
  if (rows) *rows = std::move(r);
  return true;
}

}  // namespace wpdb
