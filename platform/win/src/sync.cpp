// Named mappings and mutexes on files, flock and mmap. Existence: every
// holding process keeps LOCK_SH on the object's file; whoever can take
// LOCK_EX under the folder's guard lock knows nobody holds it. Ownership of
// a mutex: LOCK_EX on a second file, which the kernel drops when the
// owner dies; that file keeps the owner's pid so that the next owner learns
// the mutex was abandoned.
#include "win/sync.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "win/errors.h"

namespace wp {
namespace {

// Makes the folder if needed, then accepts it only if it is a real folder of this user, closed to
// all others. lstat is used so that a link is not followed but refused. Mode 0750 fails, as 0750 &
// 077 leaves 050. The parent must exist, since mkdir makes one level only.
bool PrivateDir(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Holds the folder's guard lock while objects are created or opened.
class Guard {
 public:
  explicit Guard(const std::string& dir) {
    fd_ = ::open((dir + "/.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~Guard() {
    // Closing the file releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Base of the objects that can have a name. The shared lock lasts as long as fd is open, and so
// until the last handle or view lets go of the object, or the process ends.
struct Named : KernelObject {
  // The file name within the object folder, which is also the key in SyncTable. Empty for unnamed
  // objects.
  std::string key;
  int fd = -1;  // existence lock
  ~Named() override {
    if (fd >= 0) ::close(fd);
  }
};

struct Mapping : Named {
  // Bytes in the mapping. A process that joins an existing one takes this from the file, not from
  // its own request.
  size_t size = 0;
};

// Ownership has two levels. Between threads of this process owner and count decide, guarded by m;
// between processes the flock on ownFd decides. The flock alone isn't enough, as all threads here
// share one descriptor and would all get it.
struct KernelMutex : Named {
  // Stays -1 for an unnamed mutex, which is then a matter of this process only.
  int ownFd = -1;
  std::mutex m;
  std::condition_variable cv;
  // The default id means that no thread of this process owns it; another process still may.
  std::thread::id owner;
  int count = 0;
  ~KernelMutex() override {
    if (ownFd >= 0) ::close(ownFd);  // an owner that goes leaves it abandoned
  }
  DWORD Wait(DWORD ms) override;
  BOOL Release();
};

// Guards SyncTable. NamedObject holds it from the lookup until the new object is entered, so two
// threads can't both open the same name.
std::mutex g_tableMutex;
// Weak pointers, so the table doesn't keep an object alive once its handles are gone. The map is
// never freed, so it can still be used while the process shuts down.
std::map<std::string, std::weak_ptr<Named>>& SyncTable() {
  static auto* t = new std::map<std::string, std::weak_ptr<Named>>;
  return *t;
}

// What UnmapViewOfFile needs for one view: munmap wants the length, and the pointer keeps the
// mapping alive after its handle is closed.
struct ViewInfo {
  size_t len;
  std::shared_ptr<Mapping> mapping;
};
std::mutex g_viewMutex;
std::map<uintptr_t, ViewInfo>& Views() {
  static auto* v = new std::map<uintptr_t, ViewInfo>;
  return *v;
}

// "Global\App", "Local\App" and "App" all name the same object. One prefix at most is removed, and
// its case must match.
std::string StripPrefix(const char* name) {
  std::string n = name;
  for (const char* p : {"Global\\", "Local\\"})
    if (n.rfind(p, 0) == 0) return n.substr(std::strlen(p));
  return n;
}

// Opens (or with `create` makes) the object file and takes its existence
// lock. existed: another live handle holds it. Null with the last error set.
int OpenObjectFile(const std::string& dir, const std::string& file, bool create, bool* existed) {
  // Held until the return. Testing with LOCK_EX and going over to LOCK_SH are two steps, and
  // another process testing in between would take the brief exclusive lock for a live holder.
  Guard guard(dir);
  if (!guard.ok()) {
    SetLastErrorFromErrno(errno);
    return -1;
  }
  std::string path = dir + "/" + file;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno));
    return -1;
  }
  struct stat st;
  // Checks the file that was really opened, through its descriptor, so a later change of the path
  // makes no difference.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  // Every live holder has LOCK_SH, so the exclusive lock is granted only if there is none. The
  // file being there proves nothing, as it outlives its holders.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    *existed = false;
    if (!create) {  // left behind by a process that ended
      ::unlink(path.c_str());
      ::close(fd);
      SetLastError(ERROR_FILE_NOT_FOUND);
      return -1;
    }
  } else {
    *existed = true;
  }
  ::flock(fd, LOCK_SH);  // under the guard, so the change cannot race
  return fd;
}

// The caller must hold g_tableMutex. Null says only that this process has no such object; another
// process may still hold it. Entries whose object is gone are removed on the way.
std::shared_ptr<Named> SyncLookup(const std::string& key) {
  auto it = SyncTable().find(key);
  if (it == SyncTable().end()) return nullptr;
  auto p = it->second.lock();
  if (!p) SyncTable().erase(it);
  return p;
}

// Waits up to ms milliseconds for ownership. WAIT_ABANDONED also means that the caller now owns
// the mutex and has to release it.
DWORD KernelMutex::Wait(DWORD ms) {
  const auto me = std::this_thread::get_id();
  std::unique_lock<std::mutex> lk(m);
  // The owner may wait again without blocking. Each such wait needs its own Release.
  if (owner == me) {
    ++count;
    return WAIT_OBJECT_0;
  }
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  // Uses the monotonic clock, so setting the system time doesn't stretch or cut the wait.
  auto elapsed = [&] {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative and still adds up: from 5.9 s to 7.1 s gives 2000 - 800
    // = 1200.
    return static_cast<uint64_t>((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
  };
  for (;;) {
    if (owner == std::thread::id()) {
      if (ownFd < 0 || ::flock(ownFd, LOCK_EX | LOCK_NB) == 0) {
        owner = me;
        count = 1;
        bool abandoned = false;
        if (ownFd >= 0) {
          int32_t prev = 0;
          // Release writes 0 before it unlocks. A pid still found here means that the last owner
          // went away without releasing.
          abandoned = ::pread(ownFd, &prev, sizeof prev, 0) == sizeof prev && prev != 0;
          int32_t pid = ::getpid();
          (void)!::pwrite(ownFd, &pid, sizeof pid, 0);
        }
        return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
      }
      // Another process owns it: poll, as a lock wait cannot time out.
      if (ms != INFINITE && elapsed() >= ms) return WAIT_TIMEOUT;
      // m is let go during the sleep so that other threads can use the mutex. One of them may take
      // it meanwhile, so the loop starts again with the owner test.
      lk.unlock();
      ::usleep(2000);
      lk.lock();
      continue;
    }
    // The owner is a thread of this process, whose Release signals cv, so no polling is needed. A
    // wake-up only leads back to the tests above, since another thread or process may have been
    // faster.
    if (ms == INFINITE) {
      cv.wait(lk);
    } else {
      uint64_t e = elapsed();
      if (e >= ms) return WAIT_TIMEOUT;
      // Waits only for what is left: with ms = 500 and 120 gone, at most 380 more.
      cv.wait_for(lk, std::chrono::milliseconds(ms - e));
    }
  }
}

BOOL KernelMutex::Release() {
  std::lock_guard<std::mutex> lk(m);
  if (owner != std::this_thread::get_id()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // Gives the mutex up only at the last of the nested waits.
  if (--count > 0) return TRUE;
  owner = std::thread::id();
  if (ownFd >= 0) {
    // The pid must be cleared while the lock is still held. The other way round, the next owner
    // could read the old pid and report an abandoned mutex, or have its own pid wiped.
    int32_t zero = 0;
    (void)!::pwrite(ownFd, &zero, sizeof zero, 0);
    ::flock(ownFd, LOCK_UN);
  }
  cv.notify_one();
  return TRUE;
}

// Finds or makes a named object of one kind. make() fills a new object's
// files; existed reports ERROR_ALREADY_EXISTS.
template <class T, class Init>
std::shared_ptr<T> NamedObject(const char* kind, const char* name, bool create, bool* existed, Init init) {
  std::string dir = NamedObjectFolder();
  if (dir.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string file = NamedObjectFileName(kind, name);
  std::lock_guard<std::mutex> lock(g_tableMutex);
  if (auto p = SyncLookup(file)) {
    auto t = std::dynamic_pointer_cast<T>(p);
    if (!t) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    *existed = true;
    return t;
  }
  int fd = OpenObjectFile(dir, file, create, existed);
  if (fd < 0) return nullptr;
  auto obj = std::make_shared<T>();
  obj->key = file;
  obj->fd = fd;
  // On failure the object is dropped here, which closes its descriptor and its existence lock. It
  // is not in the table yet, so no one else can have found it.
  if (!init(*obj, dir + "/" + file, *existed)) return nullptr;
  SyncTable()[file] = obj;
  return obj;
}

// A forked child is a new process: it holds none of its parent's named
// objects, so it must neither find them in its table nor keep their locks.
void AtForkPrepare() { g_tableMutex.lock(); }
// The table lock is taken before the fork and released on both sides. Otherwise the child could
// get it locked by a thread that doesn't exist there, or get a half-changed table.
void AtForkParent() { g_tableMutex.unlock(); }
void AtForkChild() {
  for (auto& [key, weak] : SyncTable()) {
    if (auto p = weak.lock()) {
      // An flock belongs to the open file that parent and child share. Closing the child's copy
      // leaves the parent's lock in place, while unlocking here would take it from the parent.
      if (p->fd >= 0) ::close(p->fd);
      // Keeps the destructor from closing the same number again, which may by then be another
      // file.
      p->fd = -1;
      if (auto* mx = dynamic_cast<KernelMutex*>(p.get())) {
        if (mx->ownFd >= 0) ::close(mx->ownFd);
        mx->ownFd = -1;
      }
    }
  }
  // A name opened later in the child goes through the files again and finds the parent as another
  // holder.
  SyncTable().clear();
  g_tableMutex.unlock();
}
const int g_atFork = ::pthread_atfork(AtForkPrepare, AtForkParent, AtForkChild);

// Opens the ownership file next to the object's own. No lock is taken here, as having a handle
// doesn't mean owning the mutex.
bool InitMutex(KernelMutex& mx, const std::string& path) {
  mx.ownFd = ::open((path + ".own").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (mx.ownFd < 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  return true;
}

}  // namespace

// The user's runtime folder if it is private, otherwise one in /tmp with the user's number. Empty
// if neither will do, and named objects then fail with ERROR_ACCESS_DENIED. Processes share
// objects only if they arrive at the same folder.
std::string NamedObjectFolder() {
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x && PrivateDir(x)) {
    std::string d = std::string(x) + "/wagemont";
    if (PrivateDir(d)) return d;
  }
  std::string d = "/tmp/wagemont-" + std::to_string(::getuid());
  return PrivateDir(d) ? d : std::string();
}

// The kind comes first, so a mapping and a mutex of the same name have separate files. Other bytes
// are escaped: "mutex" and "Global\My App" give "mutex-My%20App". A slash becomes %2F and can't
// lead out of the folder.
std::string NamedObjectFileName(const char* kind, const char* name) {
  std::string n = StripPrefix(name);
  std::string out = std::string(kind) + "-";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : n) {
    if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (out.size() > 200) {  // keep within a file name; a hash keeps it apart
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : n) h = (h ^ c) * 1099511628211ull;
    char buf[24];
    std::snprintf(buf, sizeof buf, "~%016llX", static_cast<unsigned long long>(h));
    // 180 characters, a tilde and 16 hex digits make 197, which leaves room for the ".own" that
    // InitMutex adds. The hash covers the whole name, so long names with the same beginning still
    // differ.
    out = out.substr(0, 180) + buf;
  }
  return out;
}

}  // namespace wp

HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect, DWORD dwMaximumSizeHigh,
                         DWORD dwMaximumSizeLow, LPCSTR lpName) {
  // Only mappings without a file behind them are supported.
  if (hFile != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // High 1 and low 0 make 4294967296 bytes.
  const uint64_t size = (static_cast<uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
  if (size == 0 || (flProtect & 0xFF) != PAGE_READWRITE) {
    SetLastError(size == 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // Only the first holder sets the size. A later one gets the size of the existing mapping,
  // whatever it asked for, since truncating would take the contents from the others.
  auto init = [size](wp::Mapping& m, const std::string&, bool existed) {
    struct stat st;
    if (!existed) {
      // A new mapping starts zeroed, whatever a dead holder left.
      if (::ftruncate(m.fd, 0) != 0 || ::ftruncate(m.fd, static_cast<off_t>(size)) != 0) {
        wp::SetLastErrorFromErrno(errno);
        return false;
      }
      m.size = size;
    } else if (::fstat(m.fd, &st) == 0) {
      m.size = static_cast<size_t>(st.st_size);
    }
    return true;
  };
  std::shared_ptr<wp::Mapping> obj;
  bool existed = false;
  if (lpName && *lpName) {
    obj = wp::NamedObject<wp::Mapping>("map", lpName, true, &existed, init);
  } else {
    obj = std::make_shared<wp::Mapping>();
    // An unnamed mapping needs no file in the object folder, and its memory goes when the last
    // descriptor and view are gone.
    obj->fd = ::memfd_create("wagemont-map", MFD_CLOEXEC);
    if (obj->fd < 0 || !init(*obj, "", false)) return nullptr;
  }
  if (!obj) return nullptr;
  HANDLE h = wp::NewHandle(obj);
  // Comes last, as the calls before may set the error themselves. A caller learns only from this
  // that its valid handle is to an object that was already there.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenFileMapping(DWORD, BOOL, LPCSTR lpName) {
  if (!lpName || !*lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool existed = false;
  auto init = [](wp::Mapping& m, const std::string&, bool) {
    struct stat st;
    if (::fstat(m.fd, &st) == 0) m.size = static_cast<size_t>(st.st_size);
    return true;
  };
  // With create false, a file that no live process holds is removed and reported as
  // ERROR_FILE_NOT_FOUND.
  auto obj = wp::NamedObject<wp::Mapping>("map", lpName, false, &existed, init);
  if (!obj) return nullptr;
  HANDLE h = wp::NewHandle(obj);
  SetLastError(ERROR_SUCCESS);
  return h;
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
  auto m = wp::LookupHandleAs<wp::Mapping>(hFileMappingObject);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const uint64_t off = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
  // mmap takes only offsets that are a multiple of the page size.
  if (off % static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) != 0 || off >= m->size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Zero means up to the end: a mapping of 10000 bytes from offset 4096 gives 5904.
  size_t len = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : m->size - off;
  if (off + len > m->size) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  int prot = PROT_READ;
  if (dwDesiredAccess & (FILE_MAP_WRITE | FILE_MAP_COPY)) prot |= PROT_WRITE;
  // Only FILE_MAP_COPY by itself gives a private view, whose writes others don't see. Together
  // with other access bits the view is shared.
  int flags = (dwDesiredAccess == FILE_MAP_COPY) ? MAP_PRIVATE : MAP_SHARED;
  void* p = ::mmap(nullptr, len, prot, flags, m->fd, static_cast<off_t>(off));
  if (p == MAP_FAILED) {
    wp::SetLastErrorFromErrno(errno);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(wp::g_viewMutex);
  wp::Views()[reinterpret_cast<uintptr_t>(p)] = wp::ViewInfo{len, m};  // the view keeps the mapping
  return p;
}

// Needs the exact address that MapViewOfFile returned; one inside the view isn't found.
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  wp::ViewInfo info;
  {
    std::lock_guard<std::mutex> lock(wp::g_viewMutex);
    auto it = wp::Views().find(reinterpret_cast<uintptr_t>(lpBaseAddress));
    if (it == wp::Views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    // Moved out so that the mapping is let go after the munmap and outside the lock, when info
    // ends with the function.
    info = std::move(it->second);
    wp::Views().erase(it);
  }
  ::munmap(const_cast<void*>(lpBaseAddress), info.len);
  return TRUE;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
  std::shared_ptr<wp::KernelMutex> obj;
  bool existed = false;
  if (lpName && *lpName) {
    obj = wp::NamedObject<wp::KernelMutex>("mutex", lpName, true, &existed,
                                     [](wp::KernelMutex& mx, const std::string& path, bool) { return wp::InitMutex(mx, path); });
    if (!obj) return nullptr;
  } else {
    obj = std::make_shared<wp::KernelMutex>();
  }
  // An existing mutex is not taken even if bInitialOwner is set. The caller sees
  // ERROR_ALREADY_EXISTS and has to wait for it.
  if (bInitialOwner && !existed) obj->Wait(INFINITE);
  HANDLE h = wp::NewHandle(obj);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

// Joins a named mutex that some live process holds a handle to. It doesn't take ownership.
HANDLE OpenMutex(DWORD, BOOL, LPCSTR lpName) {
  if (!lpName || !*lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool existed = false;
  auto obj = wp::NamedObject<wp::KernelMutex>("mutex", lpName, false, &existed,
                                        [](wp::KernelMutex& mx, const std::string& path, bool) { return wp::InitMutex(mx, path); });
  if (!obj) return nullptr;
  HANDLE h = wp::NewHandle(obj);
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL ReleaseMutex(HANDLE hMutex) {
  auto m = wp::LookupHandleAs<wp::KernelMutex>(hMutex);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return m->Release();
}
