// Backup devices. A device is "WPBACKUP2\n" and then sets, each
//   "WPSET2\0\0", u64 header length, u64 image length, image, header text
// (lengths little-endian). The lengths are written last, after the set's
// bytes are on disk, so a set whose append was cut short has a zero header
// length or runs past the end: it is not listed and the next append writes
// over it. Devices of the first layout ("WPBACKUP1\n", header before image)
// are read as they are and rewritten in this layout on the next append.
//
// An image is either a database file ("file") or, for a differential, the
// pages that differ from the base ("pages"): the pages, their page numbers
// (u32 each), then page size, page count, number of pages and "WPPG".
// Which pages differ is decided against the page map of the full backup:
// one 128-bit hash per page, kept in the instance folder.
//
// The database is read through SQLite's own file handle while a read
// transaction pins it: after a full checkpoint the file alone is the
// snapshot. When the checkpoint cannot finish (readers or writers at work)
// the online backup makes a temporary copy "<db>.bak<pid>" first.
#include "backupdev.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>

#include "sqlite_driver.h"
#include "bind.h"
#include "pagetrack.h"
#include "win/dataroot.h"
#include "win/files.h"
#include "win/privatefile.h"

namespace fs = std::filesystem;

namespace wpdb::bk {

namespace {

constexpr char kMagic1[] = "WPBACKUP1\n";
constexpr char kMagic2[] = "WPBACKUP2\n";
constexpr size_t kMagicLen = 10;
constexpr char kSetMark[8] = {'W', 'P', 'S', 'E', 'T', '2', 0, 0};
constexpr char kMapMark[8] = {'W', 'P', 'M', 'A', 'P', '1', 0, 0};
constexpr char kPagesMark[4] = {'W', 'P', 'P', 'G'};
constexpr size_t kBlock = size_t(1) << 20;
constexpr uint64_t kMaxHeader = uint64_t(1) << 20;
constexpr size_t kLsnBytes = 32;
const char* const kRequired[] = {"BackupName",      "BackupDescription", "BackupType", "Position",
                                 "DatabaseName",    "FirstLSN",          "LastLSN",    "DatabaseBackupLSN",
                                 "BackupStartDate", "BackupFinishDate",  "BackupSize"};

void PutU32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
}
void PutU64(char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = char(v >> (8 * i));
}
uint32_t GetU32(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(p[i])) << (8 * i);
  return v;
}
uint64_t GetU64(const char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(p[i])) << (8 * i);
  return v;
}

// Seconds on the monotonic clock, for time-limited waits.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool PreadAll(int fd, void* buf, size_t n, uint64_t at) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, off_t(at));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r, at += uint64_t(r), n -= size_t(r);
  }
  return true;
}
bool PwriteAll(int fd, const void* buf, size_t n, uint64_t at) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t r = ::pwrite(fd, p, n, off_t(at));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r, at += uint64_t(r), n -= size_t(r);
  }
  return true;
}

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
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
std::string EncodeHeader(const Fields& h) {
  std::string o;
  for (auto& [k, v] : h) o += k + "=" + Escape(v) + "\n";
  return o;
}
Fields DecodeHeader(const std::string& text) {
  Fields h;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) h[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
  }
  return h;
}

std::string Damaged(const std::string& device) {
  return "The backup device '" + device + "' is damaged: its backup sets cannot be read.";
}

// A set header the statements can rely on: every field they read is there.
bool ValidHeader(const Fields& h) {
  for (const char* k : kRequired)
    if (!h.count(k)) return false;
  const std::string& t = h.at("BackupType");
  if (t != "1" && t != "5") return false;
  auto kind = h.find("ImageKind");
  return kind == h.end() || kind->second == "file" || kind->second == "pages";
}

// The sets of an open device; `end` is where the next set goes.
bool Scan(int fd, const std::string& device, std::vector<SetInfo>* sets, uint64_t* end, int* version,
          std::string* err) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return *err = "cannot read the backup device '" + device + "'", false;
  uint64_t size = uint64_t(st.st_size);
  char magic[kMagicLen];
  if (size < kMagicLen || !PreadAll(fd, magic, kMagicLen, 0))
    return *err = "The backup device '" + device + "' holds no backup of this system.", false;
  if (std::memcmp(magic, kMagic2, kMagicLen) == 0) *version = 2;
  else if (std::memcmp(magic, kMagic1, kMagicLen) == 0) *version = 1;
  else return *err = "The backup device '" + device + "' holds no backup of this system.", false;
  uint64_t at = kMagicLen;
  std::string text;
  while (at < size) {
    SetInfo s;
    uint64_t hl = 0, il = 0, hat = 0, next = 0;
    if (*version == 2) {
      char pre[24];
      if (size - at < sizeof pre || !PreadAll(fd, pre, sizeof pre, at)) break;  // cut short
      if (std::memcmp(pre, kSetMark, sizeof kSetMark) != 0) return *err = Damaged(device), false;
      hl = GetU64(pre + 8), il = GetU64(pre + 16);
      if (hl == 0 || il > size - at - 24 || hl > size - at - 24 - il) break;  // an append that never finished
      s.image_at = at + 24, hat = at + 24 + il, next = hat + hl;
    } else {
      char b[8];
      if (size - at < 8 || !PreadAll(fd, b, 8, at)) return *err = Damaged(device), false;
      hl = GetU64(b), hat = at + 8;
      if (hl > size - hat || size - hat - hl < 8 || !PreadAll(fd, b, 8, hat + hl)) return *err = Damaged(device), false;
      il = GetU64(b), s.image_at = hat + hl + 8;
      if (il > size - s.image_at) return *err = Damaged(device), false;
      next = s.image_at + il;
    }
    if (hl > kMaxHeader) return *err = Damaged(device), false;
    text.resize(size_t(hl));
    if (!PreadAll(fd, text.data(), text.size(), hat)) return *err = Damaged(device), false;
    s.h = DecodeHeader(text);
    s.image_len = il;
    if (!ValidHeader(s.h)) return *err = Damaged(device), false;
    sets->push_back(std::move(s));
    at = next;
  }
  *end = at;
  return true;
}

using Hash = XXH128_hash_t;
Hash PageHash(const char* p, size_t n) { return XXH3_128bits(p, n); }
bool Same(const Hash& a, const Hash& b) { return a.low64 == b.low64 && a.high64 == b.high64; }

// One hash per page, written in page order through the one writer.
class MapWriter {
 public:
  bool Open(const std::string& path, uint32_t ps, uint64_t pages, const std::string& lsn) {
    wp::MakePrivateFolders(fs::path(path).parent_path().string());
    if (!file_.Open(path)) return false;
    char head[8 + 4 + 4 + 8 + kLsnBytes] = {};
    std::memcpy(head, kMapMark, 8);
    PutU32(head + 8, ps);
    PutU64(head + 16, pages);
    std::memcpy(head + 24, lsn.data(), std::min(lsn.size(), kLsnBytes));
    buf_.assign(head, head + sizeof head);
    return true;
  }
  bool Add(const Hash& h) {
    if (!file_.IsOpen()) return false;
    char b[16];
    PutU64(b, h.low64);
    PutU64(b + 8, h.high64);
    buf_.insert(buf_.end(), b, b + 16);
    return buf_.size() < 65536 || Flush();
  }
  bool Commit() { return file_.IsOpen() && Flush() && file_.Commit(); }

 private:
  bool Flush() {
    if (!file_.Write(buf_.data(), buf_.size())) return false;
    buf_.clear();
    return true;
  }
  wp::PrivateFile file_;  // abandoned unless committed
  std::vector<char> buf_;
};

// The base page map of a differential, read in page order.
class MapReader {
 public:
  bool Open(const std::string& path, uint32_t ps, const std::string& lsn) {
    fd_.fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char head[8 + 4 + 4 + 8 + kLsnBytes] = {};
    if (fd_.fd < 0 || !PreadAll(fd_.fd, head, sizeof head, 0) || std::memcmp(head, kMapMark, 8) != 0 ||
        GetU32(head + 8) != ps || lsn.empty() || lsn.size() > kLsnBytes ||
        std::string(head + 24, strnlen(head + 24, kLsnBytes)) != lsn)
      return false;
    pages_ = GetU64(head + 16);
    at_ = sizeof head;
    return true;
  }
  // The base hash of page `pgno` (from 1, asked in order); false when the
  // base has no such page or no map.
  // `window`: hashes read at a time (few for scattered pages).
  bool Get(uint64_t pgno, Hash* h, uint64_t window = 4096) {
    if (fd_.fd < 0 || pgno > pages_) return false;
    uint64_t i = pgno - 1;
    if (i < first_ || i >= first_ + buf_.size() / 16) {
      first_ = i;
      size_t n = size_t(std::min<uint64_t>(window, pages_ - i)) * 16;
      buf_.resize(n);
      if (!PreadAll(fd_.fd, buf_.data(), n, at_ + i * 16)) {
        buf_.clear();
        pages_ = 0;  // an unreadable map: every later page counts as changed
        return false;
      }
    }
    const char* p = buf_.data() + (i - first_) * 16;
    h->low64 = GetU64(p), h->high64 = GetU64(p + 8);
    return true;
  }

 private:
  Fd fd_;
  uint64_t pages_ = 0, at_ = 0, first_ = 0;
  std::vector<char> buf_;
};

thread_local ImageStats t_stats;

int64_t DataVersion(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int64_t v = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

// A consistent read of a database file (see the top of the file).
class Source {
 public:
  ~Source() {
    if (base_) base_->DropBase();  // a full backup that did not finish
    if (conn_ && !sqlite3_get_autocommit(conn_)) sqlite3_exec(conn_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(copy_);
    sqlite3_close(conn_);
    if (!tmp_.empty())
      for (const char* s : {"", "-journal", "-wal", "-shm"}) ::unlink((tmp_ + s).c_str());
  }
  bool Open(const std::string& path, const WriteOptions& o, std::string* err) {
    if (sqlite3_open_v2(path.c_str(), &conn_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      return *err = "cannot open database file " + path + ": " + sqlite3_errmsg(conn_), false;
    sqlite3_busy_timeout(conn_, 100);
    if (o.engine && Recorded(path, *o.engine, o)) return true;
    for (int attempt = 0; attempt < 2; ++attempt)
      if (Live(path)) return true;
    return Copy(path, err);
  }
  // The full backup is durable: its record of writes becomes the base's.
  void Committed(const std::string& lsn) {
    if (base_) base_->CommitBase(lsn);
    base_ = nullptr;
  }
  bool Read(char* buf, size_t n, uint64_t at) {
    return file_->pMethods->xRead(file_, buf, int(n), sqlite3_int64(at)) == SQLITE_OK;
  }
  uint32_t page_size = 0;
  uint64_t pages = 0;
  bool tracked = false;            // `changed` holds every page written since the base
  std::vector<uint32_t> changed;   // ascending

 private:
  // The live file through the engine's own handle: its checkpoint, our
  // snapshot and its data_version before and after, all while no other
  // thread can use the handle. Any commit of another connection since the
  // base changes the data_version, and the record is then not used.
  bool Recorded(const std::string& path, SqliteEngine& e, const WriteOptions& o) {
    track::Tracker* t = e.tracker();
    struct stat st {};
    if (!t || ::stat(path.c_str(), &st) != 0 || st.st_dev != t->dev || st.st_ino != t->ino) return false;
    sqlite3* d = e.db();
    sqlite3_mutex* mx = sqlite3_db_mutex(d);
    sqlite3_mutex_enter(mx);
    bool live = false;
    if (e.depth == 0 && e.busy == 0 && sqlite3_get_autocommit(d)) {
      sqlite3_busy_timeout(d, 100);
      int rc = sqlite3_wal_checkpoint_v2(d, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      sqlite3_busy_timeout(d, 15000);
      int64_t before = rc == SQLITE_OK ? DataVersion(d) : -1;
      live = before >= 0 && Live(path, false);
      if (live && DataVersion(d) == before) {
        if (!o.diff && !o.new_map.empty()) {
          t->BeginBase(before);
          base_ = t;
        } else if (o.diff) {
          tracked = t->Since(o.base_lsn, before, &changed);
        }
      }
    }
    sqlite3_mutex_leave(mx);
    return live;
  }
  bool Exec(sqlite3* c, const char* sql) { return sqlite3_exec(c, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string One(sqlite3* c, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string r;
    if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
      r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return r;
  }
  // Page size, page count and SQLite's own handle of the file.
  bool Measure(sqlite3* c) {
    page_size = uint32_t(std::strtoul(One(c, "PRAGMA page_size").c_str(), nullptr, 10));
    pages = std::strtoull(One(c, "PRAGMA page_count").c_str(), nullptr, 10);
    file_ = nullptr;
    sqlite3_int64 size = 0;
    return page_size >= 512 && page_size <= 65536 && (page_size & (page_size - 1)) == 0 && pages > 0 &&
           sqlite3_file_control(c, "main", SQLITE_FCNTL_FILE_POINTER, &file_) == SQLITE_OK && file_ &&
           file_->pMethods && file_->pMethods->xFileSize(file_, &size) == SQLITE_OK &&
           uint64_t(size) >= pages * page_size;
  }
  // The live file, when the write-ahead log holds nothing for our snapshot.
  bool Live(const std::string& path, bool checkpoint = true) {
    bool wal = One(conn_, "PRAGMA journal_mode") == "wal";
    if (wal && checkpoint) sqlite3_wal_checkpoint_v2(conn_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (!Exec(conn_, "BEGIN") || !Exec(conn_, "SELECT count(*) FROM sqlite_schema")) {
      Exec(conn_, "ROLLBACK");
      return false;
    }
    // A log with frames in it may hold pages of our snapshot; an empty one
    // cannot be checkpointed into the file while we read.
    struct stat st {};
    bool log_empty = !wal || ::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0;
    if (log_empty && Measure(conn_)) return true;
    Exec(conn_, "ROLLBACK");
    return false;
  }
  bool Copy(const std::string& path, std::string* err) {
    tmp_ = path + ".bak" + std::to_string(getpid());
    for (const char* s : {"", "-journal"}) ::unlink((tmp_ + s).c_str());
    int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return *err = "cannot write " + tmp_, false;
    ::close(fd);
    bool ok = false;
    if (sqlite3_open_v2(tmp_.c_str(), &copy_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        Exec(copy_, "PRAGMA journal_mode=OFF") && Exec(copy_, "PRAGMA synchronous=OFF")) {
      sqlite3_backup* b = sqlite3_backup_init(copy_, "main", conn_, "main");
      if (b) {
        const double until = Now() + 15;
        int rc;
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
          if (Now() > until) break;
          sqlite3_sleep(20);
        }
        ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
      }
    }
    if (!ok) return *err = std::string("cannot read the database: ") + sqlite3_errmsg(copy_ ? copy_ : conn_), false;
    if (!Measure(copy_)) return *err = "cannot read the database copy " + tmp_, false;
    return true;
  }
  sqlite3* conn_ = nullptr;
  sqlite3* copy_ = nullptr;
  sqlite3_file* file_ = nullptr;
  std::string tmp_;
  track::Tracker* base_ = nullptr;  // a base begun by this full backup
};

// Streams the image of `src` to `out` at `at`; returns the image length.
// A full image also leaves its page map in `map` (committed by the caller
// once the set is on disk).
bool WriteImage(Source& src, const WriteOptions& o, int out, uint64_t at, uint64_t* len, MapWriter* map,
                bool* keep_map, std::string* err) {
  const uint32_t ps = src.page_size;
  const size_t per = kBlock / ps;
  *keep_map = !o.diff && !o.new_map.empty() && map->Open(o.new_map, ps, src.pages, o.lsn);
  MapReader base;
  bool have_base = o.diff && base.Open(o.base_map, ps, o.base_lsn);
  t_stats = ImageStats{};
  t_stats.tracked = o.diff && have_base && src.tracked;
  // A few written pages need small buffers: fresh memory costs more to
  // touch than those pages take to copy.
  const size_t block = t_stats.tracked ? size_t(64) << 10 : kBlock;
  std::vector<char> buf(t_stats.tracked ? ps : kBlock);
  std::vector<char> pages;
  if (o.diff) pages.reserve(block + ps);
  std::vector<uint32_t> numbers;
  uint64_t pos = at;
  auto flush = [&]() {
    if (!PwriteAll(out, pages.data(), pages.size(), pos)) return false;
    pos += pages.size();
    pages.clear();
    return true;
  };
  if (t_stats.tracked) {
    // Only the written pages can differ from the base; the first page is
    // always compared (its header is patched below).
    std::vector<uint32_t> todo;
    todo.reserve(src.changed.size() + 1);
    todo.push_back(1);
    for (uint32_t no : src.changed)
      if (no > 1 && no <= src.pages) todo.push_back(no);
    for (uint32_t no : todo) {
      char* page = buf.data();
      if (!src.Read(page, ps, uint64_t(no - 1) * ps)) return *err = "cannot read the database file", false;
      ++t_stats.pages_read;
      if (no == 1) page[18] = page[19] = 1;
      Hash was;
      if (base.Get(no, &was, 64) && Same(was, PageHash(page, ps))) continue;
      pages.insert(pages.end(), page, page + ps);
      numbers.push_back(no);
      if (pages.size() >= block && !flush()) return *err = "cannot write the backup device", false;
    }
  }
  for (uint64_t first = 0; first < src.pages && !t_stats.tracked; first += per) {
    size_t n = size_t(std::min<uint64_t>(per, src.pages - first));
    if (!src.Read(buf.data(), n * ps, first * ps)) return *err = "cannot read the database file", false;
    t_stats.pages_read += n;
    if (first == 0) buf[18] = buf[19] = 1;  // the image is a plain file, not one with a write-ahead log
    for (size_t k = 0; k < n; ++k) {
      const char* page = buf.data() + k * ps;
      Hash h = PageHash(page, ps);
      if (*keep_map) *keep_map = map->Add(h);
      if (!o.diff) continue;
      Hash was;
      if (have_base && base.Get(first + k + 1, &was) && Same(was, h)) continue;
      pages.insert(pages.end(), page, page + ps);
      numbers.push_back(uint32_t(first + k + 1));
      if (pages.size() >= block && !flush()) return *err = "cannot write the backup device", false;
    }
    if (!o.diff) {
      if (!PwriteAll(out, buf.data(), n * ps, pos)) return *err = "cannot write the backup device", false;
      pos += n * ps;
    }
  }
  if (o.diff) {
    for (uint32_t no : numbers) {
      char b[4];
      PutU32(b, no);
      pages.insert(pages.end(), b, b + 4);
      if (pages.size() >= block && !flush()) return *err = "cannot write the backup device", false;
    }
    char tail[16];
    PutU32(tail, ps);
    PutU32(tail + 4, uint32_t(src.pages));
    PutU32(tail + 8, uint32_t(numbers.size()));
    std::memcpy(tail + 12, kPagesMark, 4);
    pages.insert(pages.end(), tail, tail + 16);
    if (!flush()) return *err = "cannot write the backup device", false;
  }
  *len = pos - at;
  return true;
}

// Copies a set of an older device into the new layout at `at`.
bool CopySet(int in, const SetInfo& s, int out, uint64_t* at) {
  std::string text = EncodeHeader(s.h);
  char pre[24];
  std::memcpy(pre, kSetMark, 8);
  PutU64(pre + 8, text.size());
  PutU64(pre + 16, s.image_len);
  if (!PwriteAll(out, pre, 24, *at)) return false;
  std::vector<char> buf(kBlock);
  for (uint64_t done = 0; done < s.image_len;) {
    size_t n = size_t(std::min<uint64_t>(kBlock, s.image_len - done));
    if (!PreadAll(in, buf.data(), n, s.image_at + done) || !PwriteAll(out, buf.data(), n, *at + 24 + done))
      return false;
    done += n;
  }
  if (!PwriteAll(out, text.data(), text.size(), *at + 24 + s.image_len)) return false;
  *at += 24 + s.image_len + text.size();
  return true;
}

bool LockDevice(int fd) {
  const double until = Now() + 15;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (Now() > until) return false;
    sqlite3_sleep(20);
  }
  return true;
}

// ---- images as read-only database files, for the online backup

struct Region {
  int base_fd = -1;
  uint64_t base_at = 0, base_len = 0;
  int diff_fd = -1;
  uint64_t diff_at = 0;
  uint32_t ps = 0;                // 0: the base image alone
  std::vector<uint32_t> numbers;  // pages held by the differential, ascending
  uint64_t size = 0;
};

std::mutex g_regions_lock;
std::map<std::string, Region*>& Regions() {
  static std::map<std::string, Region*> r;
  return r;
}

struct ImgFile {
  sqlite3_file base;
  Region* r;
};

int ImgClose(sqlite3_file*) { return SQLITE_OK; }
int ImgRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
  const Region& r = *reinterpret_cast<ImgFile*>(f)->r;
  char* out = static_cast<char*>(buf);
  uint64_t o = uint64_t(off);
  size_t left = size_t(amt);
  while (left > 0) {
    if (o >= r.size) {
      std::memset(out, 0, left);
      return SQLITE_IOERR_SHORT_READ;
    }
    size_t n = size_t(std::min<uint64_t>(left, r.size - o));
    int fd = r.base_fd;
    uint64_t at = r.base_at + o;
    bool zero = false;
    if (r.ps) {
      uint64_t pg = o / r.ps, within = o % r.ps;
      n = size_t(std::min<uint64_t>(n, r.ps - within));
      auto it = std::lower_bound(r.numbers.begin(), r.numbers.end(), uint32_t(pg + 1));
      if (it != r.numbers.end() && *it == pg + 1) {
        fd = r.diff_fd;
        at = r.diff_at + uint64_t(it - r.numbers.begin()) * r.ps + within;
      } else if ((pg + 1) * r.ps > r.base_len) {
        zero = true;
      }
    }
    if (zero) std::memset(out, 0, n);
    else if (!PreadAll(fd, out, n, at)) return SQLITE_IOERR_READ;
    out += n, o += n, left -= n;
  }
  return SQLITE_OK;
}
int ImgWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int ImgTruncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int ImgSync(sqlite3_file*, int) { return SQLITE_OK; }
int ImgFileSize(sqlite3_file* f, sqlite3_int64* size) {
  *size = sqlite3_int64(reinterpret_cast<ImgFile*>(f)->r->size);
  return SQLITE_OK;
}
int ImgLock(sqlite3_file*, int) { return SQLITE_OK; }
int ImgCheckReserved(sqlite3_file*, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int ImgFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int ImgSectorSize(sqlite3_file*) { return 4096; }
int ImgDevice(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

const sqlite3_io_methods kImgMethods = {1,        ImgClose,    ImgRead,          ImgWrite,       ImgTruncate,
                                        ImgSync,  ImgFileSize, ImgLock,          ImgLock,        ImgCheckReserved,
                                        ImgFileControl, ImgSectorSize, ImgDevice, nullptr, nullptr,
                                        nullptr,  nullptr,     nullptr,          nullptr};

sqlite3_vfs* Real(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }
int VfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
  f->pMethods = nullptr;
  if (!name || !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
  std::lock_guard l(g_regions_lock);
  auto it = Regions().find(name);
  if (it == Regions().end()) return SQLITE_CANTOPEN;
  reinterpret_cast<ImgFile*>(f)->r = it->second;
  f->pMethods = &kImgMethods;
  if (out) *out = SQLITE_OPEN_READONLY;
  return SQLITE_OK;
}
int VfsDelete(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }
int VfsAccess(sqlite3_vfs*, const char*, int, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int VfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  sqlite3_snprintf(n, out, "%s", name);
  return SQLITE_OK;
}
void* VfsDlOpen(sqlite3_vfs*, const char*) { return nullptr; }
void VfsDlError(sqlite3_vfs*, int n, char* msg) { sqlite3_snprintf(n, msg, "no extensions"); }
void (*VfsDlSym(sqlite3_vfs*, void*, const char*))(void) { return nullptr; }
void VfsDlClose(sqlite3_vfs*, void*) {}
int VfsRandomness(sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); }
int VfsSleep(sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); }
int VfsCurrentTime(sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); }
int VfsLastError(sqlite3_vfs*, int, char*) { return 0; }

const char* ImageVfs() {
  static sqlite3_vfs v{};
  static std::once_flag once;
  std::call_once(once, [] {
    v.iVersion = 1;
    v.szOsFile = sizeof(ImgFile);
    v.mxPathname = 512;
    v.zName = "wpimage";
    v.pAppData = sqlite3_vfs_find(nullptr);
    v.xOpen = VfsOpen;
    v.xDelete = VfsDelete;
    v.xAccess = VfsAccess;
    v.xFullPathname = VfsFullPathname;
    v.xDlOpen = VfsDlOpen;
    v.xDlError = VfsDlError;
    v.xDlSym = VfsDlSym;
    v.xDlClose = VfsDlClose;
    v.xRandomness = VfsRandomness;
    v.xSleep = VfsSleep;
    v.xCurrentTime = VfsCurrentTime;
    v.xGetLastError = VfsLastError;
    sqlite3_vfs_register(&v, 0);
  });
  return v.zName;
}

// Registers a region under a name of its own for as long as it lives.
struct Registered {
  explicit Registered(Region* r) {
    static std::atomic<unsigned> n{0};
    name = "wpimage-" + std::to_string(getpid()) + "-" + std::to_string(++n);
    std::lock_guard l(g_regions_lock);
    Regions()[name] = r;
  }
  ~Registered() {
    std::lock_guard l(g_regions_lock);
    Regions().erase(name);
  }
  std::string name;
};

std::string Damaged(const std::string& device, const SetInfo& s) {
  return "The backup set at position " + Field(s, "Position") + " on '" + device + "' is damaged.";
}

}  // namespace

std::string Field(const SetInfo& s, const char* key) {
  auto it = s.h.find(key);
  return it == s.h.end() ? std::string() : it->second;
}

bool SyncFolder(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  Fd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return d.fd >= 0 && ::fsync(d.fd) == 0;
}

bool ReadSets(const std::string& device, std::vector<SetInfo>* sets, std::string* err) {
  struct stat st {};
  if (::stat(device.c_str(), &st) != 0) return *err = "Cannot open backup device '" + device + "'.", false;
  if (S_ISDIR(st.st_mode)) return *err = "The backup device '" + device + "' is a folder, not a backup file.", false;
  Fd fd(::open(device.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.fd < 0) return *err = "Cannot open backup device '" + device + "'.", false;
  uint64_t end = 0;
  int version = 0;
  return Scan(fd.fd, device, sets, &end, &version, err);
}

bool WriteSet(const std::string& db, const std::string& device, const WriteOptions& o, Fields* h, std::string* err) {
  struct stat st {};
  bool exists = ::stat(device.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode))
    return *err = "The backup device '" + device + "' is a folder, not a backup file.", false;
  Source src;
  if (!src.Open(db, o, err)) return false;
  Fd dev;
  wp::PrivateFile tmp;  // the rewritten device, beside it
  std::vector<SetInfo> sets;
  uint64_t start = kMagicLen;
  int version = 2;
  if (exists) {
    // Held locked until the set is in: a second writer waits, and finds
    // the file it locked still the one under the device's name.
    struct stat now {};
    for (int attempt = 0;; ++attempt) {
      dev.fd = ::open(device.c_str(), (o.init ? O_RDONLY : O_RDWR) | O_CLOEXEC);
      if (dev.fd < 0 || !LockDevice(dev.fd) || ::fstat(dev.fd, &now) != 0 || attempt == 3)
        return *err = "Cannot open backup device '" + device + "'.", false;
      struct stat named {};
      if (::stat(device.c_str(), &named) == 0 && named.st_ino == now.st_ino && named.st_dev == now.st_dev) break;
      ::close(dev.fd);
      dev.fd = -1;
    }
    if (!o.init && now.st_size == 0 && !PwriteAll(dev.fd, kMagic2, kMagicLen, 0))
      return *err = "cannot write the backup device", false;
    if (!o.init && now.st_size > 0 && !Scan(dev.fd, device, &sets, &start, &version, err)) return false;
  }
  bool rewrite = !exists || o.init || version == 1;
  int out = dev.fd;
  if (rewrite) {
    wp::MakePrivateFolders(fs::path(device).parent_path().string());
    int e = 0;
    if (!tmp.Open(device, wp::PrivateFile::kBeside, &e)) return *err = "Cannot open backup device '" + device + "'.", false;
    out = tmp.Fd();
    start = kMagicLen;
    bool ok = PwriteAll(out, kMagic2, kMagicLen, 0);
    if (!o.init)
      for (const SetInfo& s : sets) ok = ok && CopySet(dev.fd, s, out, &start);
    if (!ok) {
      tmp.Abandon();
      return *err = "cannot write the backup device '" + device + "'", false;
    }
    if (o.init) sets.clear();
  }
  // From here a failure puts the device back as it was.
  auto fail = [&](const std::string& why) {
    if (rewrite) {
      tmp.Abandon();
    } else if (::ftruncate(dev.fd, off_t(start)) == 0) {
      ::fsync(dev.fd);
    }
    *err = why;
    return false;
  };
  char pre[24] = {};
  std::memcpy(pre, kSetMark, 8);
  uint64_t len = 0;
  MapWriter map;
  bool keep_map = false;
  if (!PwriteAll(out, pre, 24, start)) return fail("cannot write the backup device '" + device + "'");
  if (!WriteImage(src, o, out, start + 24, &len, &map, &keep_map, err))
    return fail("The backup set could not be written to '" + device + "': " + *err + ".");
  (*h)["Position"] = std::to_string(sets.size() + 1);
  (*h)["BackupSize"] = std::to_string(len);
  (*h)["ImageKind"] = o.diff ? "pages" : "file";
  (*h)["PageSize"] = std::to_string(src.page_size);
  (*h)["PageCount"] = std::to_string(src.pages);
  (*h)["BackupFinishDate"] = NowText();
  std::string text = EncodeHeader(*h);
  PutU64(pre + 8, text.size());
  PutU64(pre + 16, len);
  // The lengths go last, once the rest is on disk: they make the set count.
  if (!PwriteAll(out, text.data(), text.size(), start + 24 + len) || ::ftruncate(out, off_t(start + 24 + len + text.size())) != 0 ||
      ::fdatasync(out) != 0 || !PwriteAll(out, pre, 24, start) || ::fsync(out) != 0)
    return fail("cannot write the backup device '" + device + "'");
  if (rewrite && !tmp.Commit()) return fail("cannot write the backup device '" + device + "'");
  // Without a map the next differential holds every page.
  if (keep_map && map.Commit()) src.Committed(o.lsn);
  return true;
}

ImageStats LastImageStats() { return t_stats; }

bool LoadSet(const std::string& device, const SetInfo& set, const std::string& base_device, const SetInfo* base,
             SqliteEngine& dst, std::string* err) {
  Fd fd(::open(device.c_str(), O_RDONLY | O_CLOEXEC)), base_fd;
  if (fd.fd < 0) return *err = "Cannot open backup device '" + device + "'.", false;
  Region r;
  if (Field(set, "ImageKind") == "pages") {
    if (!base || Field(*base, "ImageKind") == "pages")
      return *err = "This differential backup cannot be restored because its full backup set cannot be read.", false;
    base_fd.fd = ::open(base_device.c_str(), O_RDONLY | O_CLOEXEC);
    if (base_fd.fd < 0) return *err = "Cannot open backup device '" + base_device + "'.", false;
    char tail[16];
    if (set.image_len < 16 || !PreadAll(fd.fd, tail, 16, set.image_at + set.image_len - 16) ||
        std::memcmp(tail + 12, kPagesMark, 4) != 0)
      return *err = Damaged(device, set), false;
    r.ps = GetU32(tail);
    uint64_t count = GetU32(tail + 4), n = GetU32(tail + 8);
    if (r.ps < 512 || r.ps > 65536 || n * (uint64_t(r.ps) + 4) + 16 != set.image_len)
      return *err = Damaged(device, set), false;
    std::vector<char> raw(size_t(n) * 4);
    if (!PreadAll(fd.fd, raw.data(), raw.size(), set.image_at + n * r.ps)) return *err = Damaged(device, set), false;
    r.numbers.resize(size_t(n));
    for (size_t i = 0; i < n; ++i) {
      r.numbers[i] = GetU32(raw.data() + 4 * i);
      if (r.numbers[i] == 0 || r.numbers[i] > count || (i > 0 && r.numbers[i] <= r.numbers[i - 1]))
        return *err = Damaged(device, set), false;
    }
    r.diff_fd = fd.fd;
    r.diff_at = set.image_at;
    r.base_fd = base_fd.fd;
    r.base_at = base->image_at;
    r.base_len = base->image_len;
    r.size = count * r.ps;
  } else {
    r.base_fd = fd.fd;
    r.base_at = set.image_at;
    r.base_len = r.size = set.image_len;
  }
  if (r.size < 512) return *err = Damaged(device, set), false;
  Registered name(&r);
  sqlite3* src = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(name.name.c_str(), &src, SQLITE_OPEN_READONLY, ImageVfs()) == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(dst.db(), "main", src, "main");
    if (b) {
      const double until = Now() + 15;
      int rc;
      while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (Now() > until) break;
        sqlite3_sleep(20);
      }
      ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
      if (!ok) *err = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? Damaged(device, set) : dst.Error();
    } else {
      *err = dst.Error();
    }
  } else {
    *err = Damaged(device, set);
  }
  sqlite3_close(src);
  dst.SchemaChanged();
  return ok;
}

void RemoveStaleTemps(const std::string& path) {
  fs::path p(path);
  std::string stem = p.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (const char* kind : {".bak", ".rst", ".tmp"}) {
      std::string head = stem + kind;
      if (name.compare(0, head.size(), head) != 0) continue;
      size_t at = head.size(), digits = at;
      while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
      std::string rest = name.substr(digits);
      if (digits == at || digits - at > 9 ||
          !(rest.empty() || rest == "-journal" || rest == "-wal" || rest == "-shm"))
        continue;
      pid_t pid = pid_t(std::stol(name.substr(at, digits - at)));
      if (pid > 0 && pid != getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec);
    }
  }
}

}  // namespace wpdb::bk
