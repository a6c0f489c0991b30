// Instance folder, catalogue and the instance statements: attach, drop,
// detach, user mode, files, backup and restore in our own backup file
// format, header and file lists, logins. Files are replaced through a
// temporary file and a rename, so a crash never leaves half a backup.
#include "instance.h"

#include <sqlite3.h>
#include <sys/random.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "bind.h"
#include "sha256.h"
#include "win/dataroot.h"

namespace fs = std::filesystem;

namespace wpdb {

namespace {

constexpr int kRounds = 4096;
const char kMagic[] = "WPBACKUP1\n";

std::mutex g_conn_lock;
std::map<std::string, std::string>& Conns() {
  static std::map<std::string, std::string> c;
  return c;
}

struct Stmt {
  sqlite3_stmt* st = nullptr;
  ~Stmt() { sqlite3_finalize(st); }
};

// One catalogue query with positional values; rows as values.
bool Query(Engine& e, const std::string& sql, const std::vector<Value>& args, std::vector<Row>* out,
           std::string* err) {
  Stmt s;
  s.st = e.Prepare(sql, err);
  if (!s.st || !BindValues(s.st, args, err)) return false;
  int rc;
  while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    if (!out) continue;
    Row r;
    for (int k = 0; k < sqlite3_column_count(s.st); ++k) r.push_back(ColumnValue(s.st, k));
    out->push_back(std::move(r));
  }
  if (rc != SQLITE_DONE) return *err = e.Error(), false;
  return true;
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

bool ValidInstanceName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (unsigned char c : n)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '$' || c == '#')) return false;
  return true;
}

// ---- backup file: magic, then sets of (header length, header, image length, image)

struct Set {
  std::map<std::string, std::string> h;  // header fields
  std::string image;                     // the database file
};

std::string Escape(const std::string& v) {
  std::string r;
  for (char c : v) {
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else r += c;
  }
  return r;
}
std::string Unescape(const std::string& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) {
      r += v[i + 1] == 'n' ? '\n' : v[i + 1];
      ++i;
    } else {
      r += v[i];
    }
  }
  return r;
}

void PutU64(std::string* o, uint64_t v) {
  for (int i = 0; i < 8; ++i) *o += char(v >> (8 * i));
}
bool GetU64(const std::string& s, size_t* at, uint64_t* v) {
  if (*at + 8 > s.size()) return false;
  *v = 0;
  for (int i = 0; i < 8; ++i) *v |= uint64_t(uint8_t(s[*at + size_t(i)])) << (8 * i);
  *at += 8;
  return true;
}

bool ReadSets(const std::string& path, std::vector<Set>* sets, std::string* err) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return *err = "cannot open backup device " + path, false;
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (s.compare(0, sizeof kMagic - 1, kMagic) != 0) return *err = "the device holds no backup of this system", false;
  size_t at = sizeof kMagic - 1;
  while (at < s.size()) {
    uint64_t hl, il;
    if (!GetU64(s, &at, &hl) || at + hl > s.size()) return *err = "the backup device is damaged", false;
    Set set;
    std::istringstream hs(s.substr(at, hl));
    at += hl;
    for (std::string line; std::getline(hs, line);) {
      size_t eq = line.find('=');
      if (eq != std::string::npos) set.h[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
    }
    if (!GetU64(s, &at, &il) || at + il > s.size()) return *err = "the backup device is damaged", false;
    set.image = s.substr(at, il);
    at += il;
    sets->push_back(std::move(set));
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* err) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return *err = "cannot write " + path, false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return *err = "cannot write " + path, false;
  }
  return true;
}

bool WriteSets(const std::string& path, const std::vector<Set>& sets, std::string* err) {
  std::string o = kMagic;
  for (const Set& s : sets) {
    std::string h;
    for (auto& [k, v] : s.h) h += k + "=" + Escape(v) + "\n";
    PutU64(&o, h.size());
    o += h;
    PutU64(&o, s.image.size());
    o += s.image;
  }
  return WriteFileAtomic(path, o, err);
}

// Copies a live database (engine) into an image through the online backup.
bool Snapshot(Engine& src, std::string* image, std::string* err) {
  std::string tmp = src.path() + ".bak" + std::to_string(getpid());
  sqlite3* dst = nullptr;
  bool ok = false;
  if (sqlite3_open(tmp.c_str(), &dst) == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src.db(), "main");
    if (b) {
      int rc = sqlite3_backup_step(b, -1);
      ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
    }
    if (!ok) *err = sqlite3_errmsg(dst);
  }
  sqlite3_close(dst);
  if (ok) {
    std::ifstream f(tmp, std::ios::binary);
    image->assign((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  std::remove(tmp.c_str());
  return ok;
}

// Writes an image into a database file through the online backup, so that
// open handles of this and other processes see the new contents.
bool Load(const std::string& image, Engine& dst, std::string* err) {
  std::string tmp = dst.path() + ".rst" + std::to_string(getpid());
  if (!WriteFileAtomic(tmp, image, err)) return false;
  sqlite3* src = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(tmp.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst.db(), "main", src, "main");
    if (b) {
      int rc;
      while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
      ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
    }
    if (!ok) *err = dst.Error();
  } else {
    *err = "the backup set is damaged";
  }
  sqlite3_close(src);
  std::remove(tmp.c_str());
  std::remove((tmp + "-wal").c_str());
  std::remove((tmp + "-shm").c_str());
  dst.SchemaChanged();
  return ok;
}

std::string Str(const Value& v) { return v.kind == Value::Text ? v.s : v.kind == Value::Int ? std::to_string(v.i) : ""; }

}  // namespace

// ---- connections

void TrackConnection(const std::string& token, const std::string& db) {
  std::lock_guard l(g_conn_lock);
  Conns()[token] = Upper(db);
}
void ForgetConnection(const std::string& token) {
  std::lock_guard l(g_conn_lock);
  Conns().erase(token);
}
bool ConnectionAlive(const std::string& token) {
  size_t colon = token.find(':');
  pid_t pid = static_cast<pid_t>(std::atol(token.substr(0, colon).c_str()));
  if (pid == getpid()) {
    std::lock_guard l(g_conn_lock);
    return Conns().count(token) > 0;
  }
  return pid > 0 && kill(pid, 0) == 0;
}
bool ConnectionIsOn(const std::string& token, const std::string& db) {
  std::lock_guard l(g_conn_lock);
  auto it = Conns().find(token);
  return it != Conns().end() && it->second == Upper(db);
}
std::vector<std::string> ConnectionsOn(const std::string& db) {
  std::lock_guard l(g_conn_lock);
  std::vector<std::string> r;
  for (auto& [t, d] : Conns())
    if (d == Upper(db)) r.push_back(t);
  return r;
}

// ---- instance

std::shared_ptr<Instance> Instance::Get(const std::string& name, std::string* err) {
  static std::mutex m;
  static std::map<std::string, std::weak_ptr<Instance>> all;
  if (!ValidInstanceName(name)) return *err = "bad instance name: " + name, nullptr;
  std::lock_guard l(m);
  if (auto p = all[name].lock()) return p;
  auto p = std::make_shared<Instance>();
  if (!p->Open(name, err)) return nullptr;
  all[name] = p;
  return p;
}

bool Instance::Open(const std::string& name, std::string* err) {
  folder_ = wp::DataRoot() + "/instance/" + name;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return *err = "cannot create the instance folder " + folder_, false;
  cat_ = Engine::Get(folder_ + "/master.db", true, err);
  if (!cat_) return false;
  if (!cat_->Exec(
          "CREATE TABLE IF NOT EXISTS sysdatabases(name TEXT PRIMARY KEY COLLATE NOCASE, dbid INTEGER, "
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
          "CREATE TABLE IF NOT EXISTS wp_meta(key TEXT PRIMARY KEY, value INTEGER);",
          err))
    return false;
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT count(*) FROM wp_logins", {}, &r, err)) return false;
  if (r[0][0].i == 0) {
    // A new instance knows one administrator; its first password is a setting.
    const char* pw = std::getenv("WAGEMONT_SA_PASSWORD");
    if (!AddLogin("sa", pw ? pw : "", err)) return false;
    if (!Query(*cat_, "UPDATE wp_logins SET sysadmin = 1 WHERE name = 'sa'", {}, nullptr, err)) return false;
  }
  return true;
}

bool Instance::AddLogin(const std::string& name, const std::string& password, std::string* err) {
  if (name.empty() || name.size() > 128) return *err = "bad login name", false;
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT 1 FROM wp_logins WHERE name = ?", {Value::OfText(name)}, &r, err)) return false;
  if (!r.empty()) return *err = "The login '" + name + "' already exists.", false;
  std::string salt = RandomBytes(16);
  return Query(*cat_, "INSERT INTO wp_logins(name, salt, hash) VALUES(?, ?, ?)",
               {Value::OfText(name), Value::OfBlob(salt), Value::OfBlob(Pbkdf2(password, salt, kRounds))}, nullptr,
               err);
}

bool Instance::Login(const std::string& user, const std::string& password, bool* sysadmin, std::string* err) {
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT salt, hash, sysadmin FROM wp_logins WHERE name = ?", {Value::OfText(user)}, &r, err))
    return false;
  bool ok = !r.empty();
  std::string h = Pbkdf2(password, ok ? r[0][0].s : std::string(16, '\0'), kRounds);
  if (ok) {
    unsigned char diff = h.size() != r[0][1].s.size();
    for (size_t i = 0; i < h.size() && i < r[0][1].s.size(); ++i) diff |= static_cast<unsigned char>(h[i] ^ r[0][1].s[i]);
    ok = diff == 0;
  }
  if (!ok) return *err = "Login failed for user '" + user + "'.", false;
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
  if (db.mode != 1) return true;
  if (!db.owner.empty() && db.owner != token && ConnectionAlive(db.owner))
    return *err = "Database '" + name + "' is in single-user mode and a user is already connected to it.", false;
  return Query(*cat_, "UPDATE sysdatabases SET owner = ? WHERE name = ?", {Value::OfText(token), Value::OfText(name)},
               nullptr, err);
}

void Instance::Leave(const std::string& name, const std::string& token) {
  std::string err;
  Query(*cat_, "UPDATE sysdatabases SET owner = NULL WHERE name = ? AND owner = ?",
        {Value::OfText(name), Value::OfText(token)}, nullptr, &err);
}

bool Instance::Run(const Statement& s, const std::string& token, const std::string& current, bool sysadmin,
                   std::unique_ptr<Result>* rows, HRESULT* hr, std::string* err) {
  *hr = DB_E_ERRORSINCOMMAND;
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
      std::ofstream(path).flush();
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
      auto e = Engine::Get(db.path, false, err);
      if (!e) return false;
      if (s.kind == Kind::Shrink) {
        if (e->depth > 0) return *err = "the database has an open transaction", false;
        return e->Exec("VACUUM", err);
      }
      std::vector<Row> r;
      if (!Query(*e, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
                 {Value::OfText(s.table)}, &r, err))
        return false;
      if (r.empty()) {
        if (s.if_exists) return true;
        return *err = "Table '" + s.table + "' does not exist.", false;
      }
      std::string q = "\"";
      for (char c : s.table) q += c == '"' ? std::string("\"\"") : std::string(1, c);
      return e->Exec("REINDEX " + q + "\"", err);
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
  auto e = Engine::Get(path, false, err);
  if (!e || !e->Exec("SELECT count(*) FROM sqlite_schema", err)) return *err = "\"" + data + "\" is no database file.", false;
  if (log.empty()) log = fs::path(data).replace_extension(".ldf").string();
  std::string lpath = MapPath(log);
  if (!fs::exists(lpath)) std::ofstream(lpath).flush();
  if (dlog.empty()) dlog = s.name;
  if (llog.empty()) llog = s.name + "_log";
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT ifnull(max(dbid), 4) + 1 FROM sysdatabases", {}, &r, err)) return false;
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
  if (auto e = Engine::Get(db.path, false, err); e && (e->depth > 0 || e->busy > 0))
    return *err = "Cannot drop database \"" + s.name + "\" because it is currently in use.", false;
  if (!cat_->Begin(err)) return false;
  bool ok = Query(*cat_, "DELETE FROM sysdatabases WHERE name = ?", {Value::OfText(s.name)}, nullptr, err) &&
            Query(*cat_, "DELETE FROM wp_files WHERE dbname = ?", {Value::OfText(s.name)}, nullptr, err);
  std::string e2;
  if (!ok) return cat_->Rollback(&e2), false;
  if (!cat_->Commit(err)) return cat_->Rollback(&e2), false;
  if (!keep_files) {
    std::error_code ec;
    for (const std::string& p : {db.path, db.path + "-wal", db.path + "-shm", MapPath(db.logfile)}) fs::remove(p, ec);
  }
  return true;
}

bool Instance::UserMode(const Statement& s, const std::string& token, const std::string& current, std::string* err) {
  Db db;
  if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
  if (!s.single_user)
    return Query(*cat_, "UPDATE sysdatabases SET user_mode = 0, owner = NULL WHERE name = ?", {Value::OfText(s.name)},
                 nullptr, err);
  // Other sessions of this process on the database are turned out.
  for (const std::string& t : ConnectionsOn(s.name))
    if (t != token) TrackConnection(t, "\x01kicked");
  std::string owner = Upper(current) == Upper(s.name) ? token : "";
  return Query(*cat_, "UPDATE sysdatabases SET user_mode = 1, owner = ? WHERE name = ?",
               {owner.empty() ? Value{} : Value::OfText(owner), Value::OfText(s.name)}, nullptr, err);
}

bool Instance::Backup(const Statement& s, std::string* err) {
  Db db;
  if (!Find(s.name, &db)) return *err = "Database '" + s.name + "' does not exist.", false;
  if (db.state == 1) return *err = "Database '" + s.name + "' is being restored.", false;
  bool diff = s.opts.count("DIFFERENTIAL") > 0;
  std::vector<Row> r;
  if (!Query(*cat_, "SELECT ifnull(last_full_lsn, ''), crdate, datalogical, loglogical FROM sysdatabases WHERE name = ?",
             {Value::OfText(s.name)}, &r, err))
    return false;
  std::string base = Str(r[0][0]);
  if (diff && base.empty())
    return *err = "Cannot perform a differential backup for database \"" + s.name +
                  "\", because a current database backup does not exist.",
           false;
  auto e = Engine::Get(db.path, false, err);
  if (!e) return false;
  std::string device = MapPath(s.device);
  std::vector<Set> sets;
  if (!s.opts.count("FORMAT") && !s.opts.count("INIT") && fs::exists(device) && !ReadSets(device, &sets, err))
    return false;
  std::string start = NowText();
  Set set;
  if (!Snapshot(*e, &set.image, err)) return false;
  std::vector<Row> lsn;
  if (!Query(*cat_,
             "INSERT INTO wp_meta VALUES('lsn', 1000000) ON CONFLICT(key) DO UPDATE SET value = value + 1000000 "
             "RETURNING value",
             {}, &lsn, err))
    return false;
  std::string last = std::to_string(lsn[0][0].i);
  set.h["BackupName"] = s.opts.count("NAME") ? s.opts.at("NAME") : "";
  set.h["BackupDescription"] = s.opts.count("DESCRIPTION") ? s.opts.at("DESCRIPTION") : "";
  set.h["BackupType"] = diff ? "5" : "1";
  set.h["Position"] = std::to_string(sets.size() + 1);
  set.h["DatabaseName"] = db.name;
  set.h["DatabaseCreationDate"] = Str(r[0][1]);
  set.h["BackupStartDate"] = start;
  set.h["BackupFinishDate"] = NowText();
  set.h["FirstLSN"] = std::to_string(lsn[0][0].i - 999999);
  set.h["LastLSN"] = last;
  set.h["CheckpointLSN"] = last;
  set.h["DatabaseBackupLSN"] = diff ? base : "0";
  set.h["BackupSize"] = std::to_string(set.image.size());
  set.h["UserName"] = "sa";
  set.h["ServerName"] = fs::path(folder_).filename().string();
  set.h["Files"] = Str(r[0][2]) + "\t" + db.filename + "\tD\n" + Str(r[0][3]) + "\t" + db.logfile + "\tL";
  std::vector<Row> extra;
  if (!Query(*cat_, "SELECT logical, filename, type FROM wp_files WHERE dbname = ?", {Value::OfText(s.name)}, &extra,
             err))
    return false;
  for (const Row& x : extra) set.h["Files"] += "\n" + Str(x[0]) + "\t" + Str(x[1]) + "\t" + Str(x[2]);
  sets.push_back(set);
  if (!WriteSets(device, sets, err)) return false;
  std::vector<Value> args = {Value::OfText(set.h["BackupName"]), Value::OfText(set.h["BackupDescription"]),
                             Value::OfText(db.name), Value::OfText(diff ? "I" : "D"), Value::OfText(start),
                             Value::OfText(set.h["BackupFinishDate"]), Value::Of(int64_t(sets.size())),
                             Value::OfText(set.h["FirstLSN"]), Value::OfText(last),
                             Value::OfText(set.h["DatabaseBackupLSN"]), Value::OfText(s.device)};
  if (!Query(*cat_,
             "INSERT INTO backupset(name, description, database_name, type, backup_start_date, backup_finish_date, "
             "position, first_lsn, last_lsn, database_backup_lsn, device) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
             args, nullptr, err))
    return false;
  if (!diff)
    return Query(*cat_, "UPDATE sysdatabases SET last_full_lsn = ? WHERE name = ?",
                 {Value::OfText(last), Value::OfText(db.name)}, nullptr, err);
  return true;
}

namespace {
struct FileEntry {
  std::string logical, physical, type;
};
std::vector<FileEntry> Files(const Set& s) {
  std::vector<FileEntry> r;
  std::istringstream in(s.h.count("Files") ? s.h.at("Files") : "");
  for (std::string line; std::getline(in, line);) {
    size_t a = line.find('\t'), b = line.rfind('\t');
    if (a == std::string::npos || a == b) continue;
    r.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return r;
}
}  // namespace

bool Instance::Restore(const Statement& s, HRESULT* hr, std::string* err) {
  *hr = DB_E_ERRORSINCOMMAND;
  std::vector<Set> sets;
  if (!ReadSets(MapPath(s.device), &sets, err)) return false;
  long pos = s.opts.count("FILE") ? std::atol(s.opts.at("FILE").c_str()) : 1;
  if (pos < 1 || pos > static_cast<long>(sets.size()))
    return *err = "The backup set at position " + std::to_string(pos) + " does not exist on the device.", false;
  const Set& set = sets[size_t(pos - 1)];
  bool diff = set.h.at("BackupType") == "5";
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
  if (diff) {
    std::vector<Row> r;
    if (!exists || db.state != 1 ||
        !Query(*cat_, "SELECT ifnull(restore_base_lsn, '') FROM sysdatabases WHERE name = ?", {Value::OfText(s.name)},
               &r, err) ||
        Str(r[0][0]) != set.h.at("DatabaseBackupLSN"))
      return *err = "This differential backup cannot be restored because the database has not been restored to the "
                    "matching full backup with NORECOVERY.",
             false;
  } else if (exists && !replace && Upper(db.name) != Upper(set.h.at("DatabaseName")) && db.state != 1) {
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
  if (!Query(*cat_, "SELECT name, filename FROM sysdatabases WHERE name <> ? COLLATE NOCASE UNION ALL "
                    "SELECT name, logfile FROM sysdatabases WHERE name <> ? COLLATE NOCASE UNION ALL "
                    "SELECT dbname, filename FROM wp_files WHERE dbname <> ? COLLATE NOCASE",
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
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  auto e = Engine::Get(path, true, err);
  if (!e) return false;
  if (e->depth > 0 || e->busy > 0)
    return *err = "Exclusive access could not be obtained because the database is in use.", false;
  if (!Load(set.image, *e, err)) return false;
  if (!log_file.empty() && !fs::exists(MapPath(log_file))) std::ofstream(MapPath(log_file)).flush();
  *hr = E_FAIL;
  std::string now = NowText();
  if (!cat_->Begin(err)) return false;
  std::vector<Value> up = {Value::OfText(data_file), Value::OfText(log_file), Value::Of(recovery ? 0 : 1),
                           Value::OfText(set.h.at("LastLSN")), Value::OfText(s.name)};
  bool ok = true;
  if (exists) {
    ok = Query(*cat_,
               "UPDATE sysdatabases SET filename = ?, logfile = ?, state = ?, restore_base_lsn = ?, last_full_lsn = "
               "NULL WHERE name = ?",
               up, nullptr, err);
  } else {
    ok = Query(*cat_,
               "INSERT INTO sysdatabases(name, dbid, filename, crdate, logfile, datalogical, loglogical, state, "
               "restore_base_lsn) VALUES(?, (SELECT ifnull(max(dbid), 4) + 1 FROM sysdatabases), ?, ?, ?, ?, ?, ?, ?)",
               {Value::OfText(s.name), Value::OfText(data_file), Value::OfText(now), Value::OfText(log_file),
                Value::OfText(dlog), Value::OfText(llog), Value::Of(recovery ? 0 : 1),
                Value::OfText(set.h.at("LastLSN"))},
               nullptr, err);
  }
  std::vector<Row> id;
  ok = ok &&
       Query(*cat_,
             "INSERT INTO backupset(name, description, database_name, type, backup_start_date, backup_finish_date, "
             "position, first_lsn, last_lsn, database_backup_lsn, device) VALUES(?,?,?,?,?,?,?,?,?,?,?) "
             "RETURNING backup_set_id",
             {Value::OfText(set.h.at("BackupName")), Value::OfText(set.h.at("BackupDescription")),
              Value::OfText(set.h.at("DatabaseName")), Value::OfText(diff ? "I" : "D"),
              Value::OfText(set.h.at("BackupStartDate")), Value::OfText(set.h.at("BackupFinishDate")), Value::Of(pos),
              Value::OfText(set.h.at("FirstLSN")), Value::OfText(set.h.at("LastLSN")),
              Value::OfText(set.h.at("DatabaseBackupLSN")), Value::OfText(s.device)},
             &id, err) &&
       Query(*cat_,
             "INSERT INTO restorehistory(restore_date, destination_database_name, backup_set_id, restore_type, "
             "replace, recovery) VALUES(?, ?, ?, ?, ?, ?)",
             {Value::OfText(now), Value::OfText(s.name), id.empty() ? Value{} : id[0][0],
              Value::OfText(diff ? "I" : "D"), Value::Of(replace), Value::Of(recovery)},
             nullptr, err);
  std::string e2;
  if (!ok || !cat_->Commit(err)) return cat_->Rollback(&e2), false;
  return true;
}

bool Instance::Header(const Statement& s, bool files, std::unique_ptr<Result>* rows, std::string* err) {
  std::vector<Set> sets;
  if (!ReadSets(MapPath(s.device), &sets, err)) return false;
  auto r = std::make_unique<Result>();
  if (files) {
    long pos = s.opts.count("FILE") ? std::atol(s.opts.at("FILE").c_str()) : 1;
    if (pos < 1 || pos > static_cast<long>(sets.size()))
      return *err = "The backup set at position " + std::to_string(pos) + " does not exist on the device.", false;
    r->columns = {"LogicalName", "PhysicalName", "Type", "FileGroupName", "Size", "MaxSize"};
    const Set& set = sets[size_t(pos - 1)];
    for (const FileEntry& f : Files(set))
      r->rows.push_back({Value::OfText(f.logical), Value::OfText(f.physical), Value::OfText(f.type),
                         f.type == "D" ? Value::OfText("PRIMARY") : Value{},
                         Value::OfText(f.type == "D" ? set.h.at("BackupSize") : "0"), Value::OfText("0")});
  } else {
    r->columns = {"BackupName", "BackupDescription", "BackupType", "ExpirationDate", "Compressed", "Position",
                  "DeviceType", "UserName", "ServerName", "DatabaseName", "DatabaseVersion",
                  "DatabaseCreationDate", "BackupSize", "FirstLSN", "LastLSN", "CheckpointLSN", "DatabaseBackupLSN",
                  "BackupStartDate", "BackupFinishDate", "SortOrder", "CodePage", "UnicodeLocaleId",
                  "UnicodeComparisonStyle", "CompatibilityLevel", "SoftwareVendorId", "SoftwareVersionMajor",
                  "SoftwareVersionMinor", "SoftwareVersionBuild", "MachineName"};
    for (const Set& set : sets) {
      auto h = [&](const char* k) { return set.h.count(k) ? Value::OfText(set.h.at(k)) : Value{}; };
      r->rows.push_back({h("BackupName"), h("BackupDescription"), Value::Of(std::atoi(set.h.at("BackupType").c_str())),
                         Value{}, Value::Of(0), Value::Of(std::atoi(set.h.at("Position").c_str())), Value::Of(2),
                         h("UserName"), h("ServerName"), h("DatabaseName"), Value::Of(1), h("DatabaseCreationDate"),
                         h("BackupSize"), h("FirstLSN"), h("LastLSN"), h("CheckpointLSN"), h("DatabaseBackupLSN"),
                         h("BackupStartDate"), h("BackupFinishDate"), Value::Of(0), Value::Of(932), Value::Of(1041),
                         Value::Of(196609), Value::Of(90), Value::Of(0), Value::Of(3), Value::Of(0), Value::Of(0),
                         h("ServerName")});
    }
  }
  *rows = std::move(r);
  return true;
}

}  // namespace wpdb
