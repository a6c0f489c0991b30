// The one writer of files for the clerk and outside readers, and the
// start-up clean-up of the temporaries it records.
#include "win/privatefile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "win/dataroot.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace wp {

namespace detail {
void (*g_beforeRename)(const std::string& tempPath) = nullptr;
}  // namespace detail

namespace {

std::atomic<unsigned> g_counter{0};

std::string NextId() { return std::to_string(::getpid()) + "-" + std::to_string(g_counter++); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void SyncFolder(const std::string& path) {
  const int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

// A new owner-only file, whatever the umask.
int CreatePrivate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::fchmod(fd, 0600);
  return fd;
}

// The record of a temporary: its exact host path, in a file named by the
// run's process id. A kill leaves page cache behind, so no flush is needed
// for the next start to read it.
std::string WriteRecord(const std::string& id, const std::string& path) {
  const std::string folder = PendingFolder();
  if (folder.empty()) return {};
  const std::string rec = folder + "/" + id + ".rec";
  const int fd = CreatePrivate(rec);
  if (fd < 0) return {};
  const bool ok = WriteAll(fd, path.data(), path.size());
  ::close(fd);
  if (!ok) return ::unlink(rec.c_str()), std::string();
  return rec;
}

// The process id of a record or data-root temporary's name "<pid>-<n>.rec"
// or "<pid>-<n>.part"; 0 for any other name.
pid_t OwnerOf(const std::string& name, bool* isRecord) {
  const size_t dash = name.find('-'), dot = name.rfind('.');
  if (dash == 0 || dash == std::string::npos || dot == std::string::npos || dot < dash + 2 || dash > 9) return 0;
  for (size_t i = 0; i < dot; ++i)
    if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
  const std::string ext = name.substr(dot);
  if (ext != ".rec" && ext != ".part") return 0;
  *isRecord = ext == ".rec";
  return static_cast<pid_t>(std::stol(name.substr(0, dash)));
}

bool Gone(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string PendingFolder() {
  const std::string folder = DataRoot() + "/pending";
  if (!MakePrivateFolders(folder)) return {};
  return folder;
}

std::string RecordTemporary(const std::string& path) { return WriteRecord(NextId(), path); }

void ForgetTemporary(const std::string& record) {
  if (!record.empty()) ::unlink(record.c_str());
}

bool PrivateFile::Open(const std::string& target, Where where, int* err) {
  Abandon();
  const std::string id = NextId();
  std::string temp;
  if (where == kDataRoot) {
    const std::string folder = PendingFolder();
    if (folder.empty()) return err && (*err = errno ? errno : EACCES), false;
    temp = folder + "/" + id + ".part";
  } else {
    temp = FolderOf(target) + "/.~wm" + id + ".tmp";
    record_ = WriteRecord(id, temp);
  }
  fd_ = CreatePrivate(temp);
  if (fd_ < 0) {
    const int e = errno;
    ForgetTemporary(record_);
    record_.clear();
    if (err) *err = e;
    return false;
  }
  target_ = target;
  temp_ = temp;
  return true;
}

bool PrivateFile::Write(const void* data, size_t n) {
  return fd_ >= 0 && WriteAll(fd_, static_cast<const char*>(data), n);
}

// Moves the flushed temporary onto the target; one made in the data root
// and refused across file systems is copied beside the target first.
bool PrivateFile::Place(int* err) {
  if (::rename(temp_.c_str(), target_.c_str()) == 0) return true;
  if (errno != EXDEV) return *err = errno, false;
  PrivateFile beside;
  if (!beside.Open(target_, kBeside, err)) return false;
  const int in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return *err = errno, false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ok = r == 0;
      break;
    }
    if (!beside.Write(buf, static_cast<size_t>(r))) {
      ok = false;
      break;
    }
  }
  const int e = errno;
  ::close(in);
  if (!ok) return *err = e, false;
  if (!beside.Commit(err)) return false;
  ::unlink(temp_.c_str());
  return true;
}

// Flushes and closes the temporary; false with errno in *err.
bool PrivateFile::Flush(int* err) {
  if (fd_ < 0) return *err = EBADF, false;
  bool ok = ::fsync(fd_) == 0;
  if (!ok) *err = errno;
  if (::close(fd_) != 0 && ok) ok = false, *err = errno;
  fd_ = -1;
  if (ok && detail::g_beforeRename) detail::g_beforeRename(temp_);
  return ok;
}

bool PrivateFile::Commit(int* err) {
  int e = 0;
  bool ok = Flush(&e);
  if (ok) ok = Place(&e);
  if (!ok) {
    Abandon();
    if (err) *err = e;
    return false;
  }
  SyncFolder(target_);
  ForgetTemporary(record_);
  record_.clear();
  temp_.clear();
  return true;
}

bool PrivateFile::Finish(int* err) {
  if (fd_ < 0) return true;
  // Started now, the writeback of many files overlaps; each flush then
  // mostly waits on the journal.
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  const bool ok = ::close(fd_) == 0;
  fd_ = -1;
  if (!ok && err) *err = errno;
  return ok;
}

bool PrivateFile::SyncClosed(int* err) const {
  const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  const int e = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && err) *err = e;
  return ok;
}

// Flushes the temporaries handed to it, in order, on a thread of its own.
struct PrivateFileSet::Flusher {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::string> queue;
  bool closing = false;
  int error = 0;  // the first flush's errno that failed
  std::thread worker;
  Flusher() : worker([this] { Run(); }) {}
  ~Flusher() { Finish(); }
  void Push(const std::string& temp) {
    {
      std::lock_guard<std::mutex> l(m);
      queue.push_back(temp);
    }
    cv.notify_one();
  }
  // Every pushed temporary flushed; 0 or the first errno.
  int Finish() {
    {
      std::lock_guard<std::mutex> l(m);
      closing = true;
    }
    cv.notify_one();
    if (worker.joinable()) worker.join();
    return error;
  }
  // Abandoned: what is not flushed yet is let go.
  void Drop() {
    std::lock_guard<std::mutex> l(m);
    queue.clear();
  }
  void Run() {
    std::unique_lock<std::mutex> l(m);
    for (;;) {
      cv.wait(l, [this] { return closing || !queue.empty(); });
      if (queue.empty()) return;
      const std::string temp = std::move(queue.front());
      queue.pop_front();
      l.unlock();
      const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
      const int e = fd < 0 || ::fsync(fd) != 0 ? (errno ? errno : EIO) : 0;
      if (fd >= 0) ::close(fd);
      l.lock();
      if (e && !error) error = e;
    }
  }
};

PrivateFileSet::PrivateFileSet() = default;
PrivateFileSet::~PrivateFileSet() { Abandon(); }

void PrivateFileSet::StopFlusher() { flusher_.reset(); }

// The member before is closed and handed to the flusher.
PrivateFile* PrivateFileSet::Add(const std::string& target, PrivateFile::Where where, int* err) {
  if (!files_.empty()) {
    PrivateFile& last = *files_.back();
    const bool open = last.IsOpen();
    if (!last.Finish(err)) return nullptr;
    if (open) {
      if (!flusher_) flusher_ = std::make_unique<Flusher>();
      flusher_->Push(last.temp_);
    }
  }
  auto f = std::make_unique<PrivateFile>();
  if (!f->Open(target, where, err)) return nullptr;
  files_.push_back(std::move(f));
  return files_.back().get();
}

bool PrivateFileSet::Commit(int* err) {
  int e = 0;
  bool ok = files_.empty() || files_.back()->Finish(&e);
  // The last one here; all flushed before any is placed: a crash before
  // the renames leaves none, after them every file whole.
  if (ok && !files_.empty()) ok = files_.back()->SyncClosed(&e);
  const int flushed = flusher_ ? flusher_->Finish() : 0;
  StopFlusher();
  if (ok && flushed) ok = false, e = flushed;
  size_t placed = 0;
  while (ok && placed < files_.size()) {
    PrivateFile& f = *files_[placed];
    if (detail::g_beforeRename) detail::g_beforeRename(f.temp_);
    ok = f.Place(&e);
    if (ok) ++placed;
  }
  std::set<std::string> folders;
  for (size_t i = 0; i < placed; ++i) {
    PrivateFile& f = *files_[i];
    if (!ok) ::unlink(f.target_.c_str());
    folders.insert(FolderOf(f.target_));
    // Placed (or taken back): nothing of it is left to remove.
    ForgetTemporary(f.record_);
    f.record_.clear();
    f.temp_.clear();
  }
  for (const std::string& folder : folders) SyncFolder(folder + "/");
  files_.clear();  // the rest abandoned
  if (!ok && err) *err = e;
  return ok;
}

// The flusher stopped first: no temporary is removed under it.
void PrivateFileSet::Abandon() {
  if (flusher_) flusher_->Drop();
  StopFlusher();
  files_.clear();
}

// A link refuses an existing name: no window in which a file made
// meanwhile could be overwritten.
bool PrivateFile::CommitNew(int* err) {
  int e = 0;
  bool ok = Flush(&e);
  if (ok && ::link(temp_.c_str(), target_.c_str()) != 0) ok = false, e = errno;
  const std::string target = target_;
  Abandon();  // the temporary's name goes; a made link keeps the file
  if (!ok) {
    if (err) *err = e;
    return false;
  }
  SyncFolder(target);
  return true;
}

void PrivateFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  ForgetTemporary(record_);
  record_.clear();
  temp_.clear();
}

bool WritePrivateFile(const std::string& target, const std::string& data, int* err, PrivateFile::Where where) {
  PrivateFile f;
  if (!f.Open(target, where, err)) return false;
  if (!f.Write(data.data(), data.size())) {
    if (err) *err = errno;
    return false;
  }
  return f.Commit(err);
}

bool WritePrivateWinFile(const char* winPath, const std::string& data, int* err) {
  const std::string host = ToHostPath(winPath ? winPath : "");
  if (host.empty()) return err && (*err = ENOENT), false;
  return WritePrivateFile(host, data, err);
}

int RemoveStaleTemporaries() {
  const std::string folder = PendingFolder();
  if (folder.empty()) return 0;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool isRecord = false;
    if (!Gone(OwnerOf(name, &isRecord))) continue;
    if (isRecord) {
      std::ifstream in(it->path(), std::ios::binary);
      const std::string path((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      struct stat st;
      if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(path.c_str()) == 0)
        ++removed;
    } else if (::unlink(it->path().c_str()) == 0) {
      ++removed;
      continue;
    }
    ::unlink(it->path().c_str());
  }
  return removed;
}

}  // namespace wp
