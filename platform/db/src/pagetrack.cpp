// The recording file layer: every call goes to SQLite's default layer; a
// write to a database file or to its write-ahead log also notes the page
// it carries. Log writes are read by the log's documented layout (a
// 32-byte header holding the page size, then frames of a 24-byte header
// starting with the page number, and the page); a write of any other shape
// marks the record lost rather than guessing.
#include "pagetrack.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <map>
#include <new>

namespace wpdb::track {

void Tracker::Mark(Record& r, uint32_t pgno) {
  size_t i = size_t(pgno - 1) / 64;
  if (i >= r.bits.size()) r.bits.resize(i + 1 + i / 4);
  r.bits[i] |= uint64_t(1) << ((pgno - 1) % 64);
}

void Tracker::Page(uint32_t pgno) {
  if (pgno == 0) return Lost();
  std::lock_guard l(m_);
  if (cur_.on) Mark(cur_, pgno);
  if (pending_.on) Mark(pending_, pgno);
}

void Tracker::Lost() {
  std::lock_guard l(m_);
  cur_.lost = pending_.lost = true;
}

void Tracker::BeginBase(int64_t version) {
  std::lock_guard l(m_);
  pending_ = Record{};
  pending_.on = true;
  pending_.version = version;
}

void Tracker::CommitBase(const std::string& lsn) {
  std::lock_guard l(m_);
  if (!pending_.on) return;
  cur_ = std::move(pending_);
  cur_.lsn = lsn;
  pending_ = Record{};
}

void Tracker::DropBase() {
  std::lock_guard l(m_);
  pending_ = Record{};
}

bool Tracker::Since(const std::string& lsn, int64_t version, std::vector<uint32_t>* pages) {
  std::lock_guard l(m_);
  if (!cur_.on || cur_.lost || lsn.empty() || cur_.lsn != lsn || cur_.version != version) return false;
  pages->clear();
  for (size_t i = 0; i < cur_.bits.size(); ++i)
    for (uint64_t w = cur_.bits[i]; w; w &= w - 1) pages->push_back(uint32_t(i * 64 + size_t(__builtin_ctzll(w)) + 1));
  return true;
}

namespace {

std::mutex g_lock;
std::map<std::string, std::weak_ptr<Tracker>>& Registry() {
  static std::map<std::string, std::weak_ptr<Tracker>> r;
  return r;
}

std::shared_ptr<Tracker> Acquire(const std::string& name) {
  std::lock_guard l(g_lock);
  std::weak_ptr<Tracker>& w = Registry()[name];
  std::shared_ptr<Tracker> t = w.lock();
  if (!t) w = t = std::make_shared<Tracker>();
  return t;
}

enum Kind { kOther, kMain, kLog };

struct File {
  sqlite3_file base;
  sqlite3_file* real = nullptr;
  std::shared_ptr<Tracker> t;
  Kind kind = kOther;
  uint32_t log_ps = 0;  // page size of the log, from its header
  const char* name = nullptr;  // SQLite's, valid until the file closes
};

std::atomic<void (*)(const char*)> g_probe{nullptr};
constexpr size_t kFileBytes = (sizeof(File) + 15) & ~size_t(15);

File* Me(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* PagetrackReal(sqlite3_file* f) { return Me(f)->real; }
sqlite3_vfs* RealVfs(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

uint32_t Be32(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

void Note(File& f, const void* buf, int amt, sqlite3_int64 off) {
  if (!f.t || amt <= 0 || off < 0) return;
  const uint64_t o = uint64_t(off), n = uint64_t(amt);
  if (f.kind == kMain) {
    // Whole pages at page offsets, as the pager writes them.
    if (n < 512 || n > 65536 || (n & (n - 1)) || o % n) return f.t->Lost();
    return f.t->Page(uint32_t(o / n + 1));
  }
  if (o == 0 && n >= 32) {  // the log's header
    uint32_t ps = Be32(static_cast<const char*>(buf) + 8);
    f.log_ps = ps == 1 ? 65536 : ps;
    if (f.log_ps < 512 || f.log_ps > 65536 || (f.log_ps & (f.log_ps - 1))) f.log_ps = 0, f.t->Lost();
    return;
  }
  if (f.log_ps == 0 || o < 32) return f.t->Lost();
  const uint64_t frame = 24 + uint64_t(f.log_ps), within = (o - 32) % frame;
  if (within == 0 && (n == 24 || n == frame)) return f.t->Page(Be32(buf));
  if (within == 24 && n == f.log_ps) return;  // the page of a frame whose header was noted
  f.t->Lost();
}

int Close(sqlite3_file* f) {
  File* me = Me(f);
  int rc = me->real->pMethods ? me->real->pMethods->xClose(me->real) : SQLITE_OK;
  me->~File();
  return rc;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return PagetrackReal(f)->pMethods->xRead(PagetrackReal(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (auto probe = g_probe.load(); probe && Me(f)->name) probe(Me(f)->name);
  Note(*Me(f), b, n, o);
  return PagetrackReal(f)->pMethods->xWrite(PagetrackReal(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) { return PagetrackReal(f)->pMethods->xTruncate(PagetrackReal(f), n); }
int Sync(sqlite3_file* f, int flags) { return PagetrackReal(f)->pMethods->xSync(PagetrackReal(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return PagetrackReal(f)->pMethods->xFileSize(PagetrackReal(f), n); }
int Lock(sqlite3_file* f, int k) { return PagetrackReal(f)->pMethods->xLock(PagetrackReal(f), k); }
int Unlock(sqlite3_file* f, int k) { return PagetrackReal(f)->pMethods->xUnlock(PagetrackReal(f), k); }
int CheckReserved(sqlite3_file* f, int* out) { return PagetrackReal(f)->pMethods->xCheckReservedLock(PagetrackReal(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return PagetrackReal(f)->pMethods->xFileControl(PagetrackReal(f), op, arg); }
int SectorSize(sqlite3_file* f) { return PagetrackReal(f)->pMethods->xSectorSize(PagetrackReal(f)); }
int Device(sqlite3_file* f) { return PagetrackReal(f)->pMethods->xDeviceCharacteristics(PagetrackReal(f)); }
int ShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(PagetrackReal(f), pg, sz, extend, p) : SQLITE_IOERR_SHMMAP;
}
int ShmLock(sqlite3_file* f, int off, int n, int flags) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(PagetrackReal(f), off, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void ShmBarrier(sqlite3_file* f) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  if (m->iVersion >= 2 && m->xShmBarrier) m->xShmBarrier(PagetrackReal(f));
}
int ShmUnmap(sqlite3_file* f, int del) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(PagetrackReal(f), del) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  if (m->iVersion >= 3 && m->xFetch) return m->xFetch(PagetrackReal(f), o, n, p);
  *p = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  const sqlite3_io_methods* m = PagetrackReal(f)->pMethods;
  return m->iVersion >= 3 && m->xUnfetch ? m->xUnfetch(PagetrackReal(f), o, p) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {3,      Close,     Read,     Write,    Truncate,      Sync,
                                     FileSize, Lock,    Unlock,   CheckReserved, FileControl, SectorSize,
                                     Device, ShmMap,    ShmLock,  ShmBarrier, ShmUnmap,    Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* out) {
  File* me = new (f) File{};
  me->base.pMethods = nullptr;
  me->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kFileBytes);
  me->real->pMethods = nullptr;
  int rc = RealVfs(v)->xOpen(RealVfs(v), name, me->real, flags, out);
  if (rc != SQLITE_OK || !me->real->pMethods) {
    if (me->real->pMethods) me->real->pMethods->xClose(me->real);
    me->~File();
    f->pMethods = nullptr;
    return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
  }
  me->name = name;
  if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
    me->kind = kMain;
    me->t = Acquire(name);
    struct stat st {};
    if (::stat(name, &st) == 0) me->t->dev = st.st_dev, me->t->ino = st.st_ino;
  } else if (name && (flags & SQLITE_OPEN_WAL)) {
    std::string db(name);
    if (db.size() > 4 && db.compare(db.size() - 4, 4, "-wal") == 0) {
      me->kind = kLog;
      me->t = Acquire(db.substr(0, db.size() - 4));
    }
  }
  me->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int Delete(sqlite3_vfs* v, const char* n, int sync) { return RealVfs(v)->xDelete(RealVfs(v), n, sync); }
int Access(sqlite3_vfs* v, const char* n, int flags, int* out) { return RealVfs(v)->xAccess(RealVfs(v), n, flags, out); }
int FullPathname(sqlite3_vfs* v, const char* n, int size, char* out) {
  return RealVfs(v)->xFullPathname(RealVfs(v), n, size, out);
}
void* DlOpen(sqlite3_vfs* v, const char* n) { return RealVfs(v)->xDlOpen(RealVfs(v), n); }
void DlError(sqlite3_vfs* v, int n, char* msg) { RealVfs(v)->xDlError(RealVfs(v), n, msg); }
void (*DlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return RealVfs(v)->xDlSym(RealVfs(v), h, s); }
void DlClose(sqlite3_vfs* v, void* h) { RealVfs(v)->xDlClose(RealVfs(v), h); }
int Randomness(sqlite3_vfs* v, int n, char* out) { return RealVfs(v)->xRandomness(RealVfs(v), n, out); }
int Sleep(sqlite3_vfs* v, int us) { return RealVfs(v)->xSleep(RealVfs(v), us); }
int CurrentTime(sqlite3_vfs* v, double* t) { return RealVfs(v)->xCurrentTime(RealVfs(v), t); }
int LastError(sqlite3_vfs* v, int n, char* msg) { return RealVfs(v)->xGetLastError(RealVfs(v), n, msg); }
int CurrentTime64(sqlite3_vfs* v, sqlite3_int64* t) {
  sqlite3_vfs* r = RealVfs(v);
  if (r->iVersion >= 2 && r->xCurrentTimeInt64) return r->xCurrentTimeInt64(r, t);
  double d = 0;
  int rc = r->xCurrentTime(r, &d);
  *t = sqlite3_int64(d * 86400000.0);
  return rc;
}

}  // namespace

const char* Vfs() {
  static sqlite3_vfs v{};
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    v.iVersion = 2;
    v.szOsFile = int(kFileBytes) + real->szOsFile;
    v.mxPathname = real->mxPathname;
    v.zName = "wptrack";
    v.pAppData = real;
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = LastError;
    v.xCurrentTimeInt64 = CurrentTime64;
    sqlite3_vfs_register(&v, 0);
  });
  return v.zName;
}

std::shared_ptr<Tracker> Find(const std::string& filename) {
  std::lock_guard l(g_lock);
  auto it = Registry().find(filename);
  return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace wpdb::track

namespace wpdb {
void SetWriteProbe(void (*probe)(const char* file)) { track::g_probe.store(probe); }
}  // namespace wpdb
