// Win32 file calls and C runtime path helpers on the drive map.
#include "win/files.h"

#include "win/dataroot.h"
#include "win/privatefile.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "pathutil.h"
#include "win/errors.h"
#include "win/kernel.h"
#include "win/mbcs.h"
#include "win/paths.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool MatchAt(const char* p, const char* n) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return true;
      for (const char* s = n;; s += wp::CharBytes(s)) {
        if (MatchAt(p, s)) return true;
        if (!*s) return false;
      }
    }
    if (!*n) return false;
    int pn = wp::CharBytes(p), nn = wp::CharBytes(n);
    if (*p == '?' && pn == 1) {
      p += 1;
      n += nn;
      continue;
    }
    if (pn != nn) return false;
    if (pn == 1 ? UpperAscii(*p) != UpperAscii(*n) : (p[0] != n[0] || p[1] != n[1])) return false;
    p += pn;
    n += nn;
  }
  return !*n;
}

FILETIME ToFileTime(const timespec& ts) {
  // 100 ns units since 1601-01-01.
  uint64_t v = (static_cast<uint64_t>(ts.tv_sec) + 11644473600ull) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

DWORD AttributesOf(const struct stat& st, const std::string& name) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  else a |= FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

void FillFind(WIN32_FIND_DATA* fd, const struct stat& st, const std::string& cpName, const std::string& hostName) {
  std::memset(fd, 0, sizeof *fd);
  fd->dwFileAttributes = AttributesOf(st, hostName);
  fd->ftCreationTime = ToFileTime(st.st_ctim);
  fd->ftLastAccessTime = ToFileTime(st.st_atim);
  fd->ftLastWriteTime = ToFileTime(st.st_mtim);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  fd->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  fd->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  std::strncpy(fd->cFileName, cpName.c_str(), MAX_PATH - 1);
}

struct FindEntry {
  std::string cp, host;
  struct stat st;
};

class FindObject : public wp::KernelObject {
 public:
  std::vector<FindEntry> entries;
  size_t next = 0;
};

// Host path of a Windows path, failing (last error set) when it is unmapped.
bool Host(LPCSTR win, std::string* host) {
  if (!win) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *host = wp::ToHostPath(win);
  return !host->empty();
}

BOOL FailErrno() {
  wp::SetLastErrorFromErrno(errno);
  return FALSE;
}

// Copies src into a recorded temporary beside dst, with src's mode; the
// caller renames or links it into place and commits, or abandons it.
bool CopyToTemp(const std::string& src, const std::string& dst, wp::PrivateFile* tmp, int* err) {
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    *err = errno;
    return false;
  }
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    *err = S_ISDIR(st.st_mode) ? EACCES : errno;
    ::close(in);
    return false;
  }
  if (!tmp->Open(dst, wp::PrivateFile::kBeside, err)) {
    ::close(in);
    return false;
  }
  ::fchmod(tmp->Fd(), st.st_mode & 0777);
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (r > 0 && !tmp->Write(buf, static_cast<size_t>(r)))) {
      ok = false;
      break;
    }
    if (r == 0) break;
  }
  if (!ok) *err = errno;
  ::close(in);
  if (!ok) tmp->Abandon();
  return ok;
}

}  // namespace

namespace wp {

bool CopyToPrivate(const std::string& source, const std::string& target, PrivateFile* out, int* err) {
  int e = 0;
  const bool ok = CopyToTemp(source, target, out, &e);
  if (!ok && err) *err = e;
  return ok;
}

bool WildcardMatch(const char* pattern, const char* name) {
  std::string p = pattern ? pattern : "*";
  if (p == "*.*") p = "*";  // also names without a dot
  bool noDot = false;
  if (p.size() > 1 && p.back() == '.' && p.find_first_of("*?") != std::string::npos) {
    p.pop_back();  // "*." asks for names without an extension
    noDot = true;
  }
  if (noDot && std::strchr(name, '.')) return false;
  return MatchAt(p.c_str(), name);
}

namespace detail {

// The umask, read without setting it (other threads may be making files).
mode_t CurrentUmask() {
  FILE* f = std::fopen("/proc/self/status", "r");
  unsigned m = 022;
  char line[128];
  while (f && std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "Umask: %o", &m) == 1) break;
  if (f) std::fclose(f);
  return static_cast<mode_t>(m);
}

bool WriteFileAtomic(const std::string& hostPath, const std::string& data, int* err) {
  wp::PrivateFile f;
  if (!f.Open(hostPath, wp::PrivateFile::kBeside, err)) return false;
  struct stat st;
  if (::stat(hostPath.c_str(), &st) == 0) ::fchmod(f.Fd(), st.st_mode & 0777);  // keep the file's mode
  else ::fchmod(f.Fd(), NewFileMode(hostPath) & ~CurrentUmask());
  if (!f.Write(data.data(), data.size())) {
    if (err) *err = errno;
    return false;
  }
  return f.Commit(err);
}

}  // namespace detail
}  // namespace wp

HANDLE FindFirstFile(LPCSTR lpFileName, WIN32_FIND_DATA* lpFindFileData) {
  std::string full;
  DWORD err = 0;
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!wp::FullWinPath(lpFileName, &full, &err)) {
    SetLastError(err);
    return INVALID_HANDLE_VALUE;
  }
  std::string pattern = wp::detail::LastWinName(full);
  std::string dirWin = full.substr(0, full.size() - pattern.size());
  if (pattern.empty()) {  // "C:\" alone names no file
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string dirHost = wp::ToHostPath(dirWin.c_str());
  if (dirHost.empty()) return INVALID_HANDLE_VALUE;
  // Check the pattern's characters through the path mapper.
  if (wp::ToHostPath(full.c_str(), true).empty()) return INVALID_HANDLE_VALUE;
  DIR* d = ::opendir(dirHost.c_str());
  if (!d) {
    SetLastError(errno == ENOTDIR || errno == ENOENT ? ERROR_PATH_NOT_FOUND : wp::Win32ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  const bool atRoot = dirWin.size() <= 3;
  auto obj = std::make_shared<FindObject>();
  while (dirent* e = ::readdir(d)) {
    std::string host = e->d_name;
    if (atRoot && (host == "." || host == "..")) continue;
    std::string cp = wp::Utf8NameToCp932(host);
    if (!wp::WildcardMatch(pattern.c_str(), cp.c_str())) continue;
    FindEntry fe;
    fe.cp = cp;
    fe.host = host;
    std::string path = dirHost + (dirHost.back() == '/' ? "" : "/") + host;
    if (::stat(path.c_str(), &fe.st) != 0 && ::lstat(path.c_str(), &fe.st) != 0) continue;
    obj->entries.push_back(std::move(fe));
  }
  ::closedir(d);
  if (obj->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // A stable order, dots first, the rest as an NTFS listing (by upper case).
  std::sort(obj->entries.begin(), obj->entries.end(), [](const FindEntry& a, const FindEntry& b) {
    std::string x = a.cp, y = b.cp;
    std::transform(x.begin(), x.end(), x.begin(), UpperAscii);
    std::transform(y.begin(), y.end(), y.begin(), UpperAscii);
    return x != y ? x < y : a.cp < b.cp;
  });
  const FindEntry& first = obj->entries[0];
  FillFind(lpFindFileData, first.st, first.cp, first.host);
  obj->next = 1;
  return wp::NewHandle(obj);
}

BOOL FindNextFile(HANDLE hFindFile, WIN32_FIND_DATA* lpFindFileData) {
  auto obj = wp::LookupHandleAs<FindObject>(hFindFile);
  if (!obj || !lpFindFileData) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (obj->next >= obj->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  const FindEntry& e = obj->entries[obj->next++];
  FillFind(lpFindFileData, e.st, e.cp, e.host);
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  if (!wp::LookupHandleAs<FindObject>(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(hFindFile);
}

DWORD GetFileAttributes(LPCSTR lpFileName) {
  std::string host;
  if (!Host(lpFileName, &host)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) {
    wp::SetLastErrorFromErrno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  size_t slash = host.rfind('/');
  return AttributesOf(st, host.substr(slash == std::string::npos ? 0 : slash + 1));
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes) {
  std::string host;
  if (!Host(lpFileName, &host)) return FALSE;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return FailErrno();
  mode_t m = st.st_mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY) m &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else m |= S_IWUSR;
  if (::chmod(host.c_str(), m) != 0) return FailErrno();
  return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  std::string src, dst;
  if (!Host(lpExistingFileName, &src) || !Host(lpNewFileName, &dst)) return FALSE;
  struct stat st;
  if (bFailIfExists && ::lstat(dst.c_str(), &st) == 0) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  int err = 0;
  wp::PrivateFile tmp;
  if (!CopyToTemp(src, dst, &tmp, &err)) {
    wp::SetLastErrorFromErrno(err);
    return FALSE;
  }
  if (bFailIfExists) {
    if (tmp.CommitNew(&err)) return TRUE;
    if (err == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else wp::SetLastErrorFromErrno(err);
    return FALSE;
  }
  if (::stat(dst.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!tmp.Commit(&err)) {
    wp::SetLastErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFile(LPCSTR lpFileName) {
  std::string host;
  if (!Host(lpFileName, &host)) return FALSE;
  struct stat st;
  if (::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(host.c_str()) != 0) return FailErrno();
  return TRUE;
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  std::string src, dst;
  if (!Host(lpExistingFileName, &src)) return FALSE;
  if (!lpNewFileName) {  // a delayed delete has no meaning here
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Host(lpNewFileName, &dst)) return FALSE;
  struct stat st;
  if (::lstat(src.c_str(), &st) != 0) return FailErrno();
  const bool replace = dwFlags & MOVEFILE_REPLACE_EXISTING;
  int r = replace ? ::rename(src.c_str(), dst.c_str())
                  : ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
  if (r == 0) return TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (errno != EXDEV) return FailErrno();
  if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_NOT_SAME_DEVICE);
    return FALSE;
  }
  if (!CopyFile(lpExistingFileName, lpNewFileName, !replace)) return FALSE;
  if (::unlink(src.c_str()) != 0) return FailErrno();
  return TRUE;
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CreateDirectory(LPCSTR lpPathName, SECURITY_ATTRIBUTES*) {
  std::string host;
  if (!Host(lpPathName, &host)) return FALSE;
  if (::mkdir(host.c_str(), wp::NewFolderMode(host)) != 0) {
    if (errno == EEXIST) SetLastError(ERROR_ALREADY_EXISTS);
    else if (errno == ENOENT || errno == ENOTDIR) SetLastError(ERROR_PATH_NOT_FOUND);
    else wp::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName) {
  std::string host;
  if (!Host(lpPathName, &host)) return FALSE;
  if (::rmdir(host.c_str()) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST) SetLastError(ERROR_DIR_NOT_EMPTY);
    else if (errno == ENOTDIR) SetLastError(ERROR_DIRECTORY);
    else wp::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string dir = lpPathName;
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  std::string prefix;
  for (const char* p = lpPrefixString ? lpPrefixString : ""; *p && prefix.size() < 3; ++p) prefix += *p;
  auto make = [&](UINT n) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", n & 0xFFFFu);
    return dir + prefix + hex + ".TMP";
  };
  if (uUnique != 0) {
    std::string name = make(uUnique);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique & 0xFFFFu;
  }
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  UINT start = static_cast<UINT>(now.tv_nsec ^ now.tv_sec ^ ::getpid()) & 0xFFFFu;
  for (UINT i = 0; i < 0x10000u; ++i) {
    UINT n = ((start + i) & 0xFFFFu);
    if (n == 0) continue;
    std::string name = make(n);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    std::string host = wp::ToHostPath(name.c_str());
    if (host.empty()) return 0;
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      return n;
    }
    if (errno != EEXIST) {
      wp::SetLastErrorFromErrno(errno);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

BOOL GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, ULARGE_INTEGER* lpFreeBytesAvailableToCaller,
                        ULARGE_INTEGER* lpTotalNumberOfBytes, ULARGE_INTEGER* lpTotalNumberOfFreeBytes) {
  char cwd[MAX_PATH];
  if (!lpDirectoryName) {
    GetCurrentDirectory(MAX_PATH, cwd);
    lpDirectoryName = cwd;
  }
  std::string host;
  if (!Host(lpDirectoryName, &host)) return FALSE;
  struct statvfs sv;
  if (::statvfs(host.c_str(), &sv) != 0) return FailErrno();
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = static_cast<ULONGLONG>(sv.f_bavail) * sv.f_frsize;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = static_cast<ULONGLONG>(sv.f_blocks) * sv.f_frsize;
  if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = static_cast<ULONGLONG>(sv.f_bfree) * sv.f_frsize;
  return TRUE;
}

BOOL PathFileExists(LPCSTR pszPath) {
  std::string host;
  if (!Host(pszPath, &host)) return FALSE;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return FailErrno();
  return TRUE;
}

int _access(const char* path, int mode) {
  std::string host;
  if (!Host(path, &host)) {
    errno = ENOENT;
    return -1;
  }
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return ::access(host.c_str(), m);
}

int _mkdir(const char* path) {
  std::string host;
  if (!Host(path, &host)) {
    errno = ENOENT;
    return -1;
  }
  return ::mkdir(host.c_str(), wp::NewFolderMode(host));
}

int _rmdir(const char* path) {
  std::string host;
  if (!Host(path, &host)) {
    errno = ENOENT;
    return -1;
  }
  return ::rmdir(host.c_str());
}

int _unlink(const char* path) {
  std::string host;
  if (!Host(path, &host)) {
    errno = ENOENT;
    return -1;
  }
  return ::unlink(host.c_str());
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  auto put = [](char* out, const char* from, size_t n, size_t max) {
    if (!out) return;
    n = std::min(n, max - 1);
    std::memcpy(out, from, n);
    out[n] = '\0';
  };
  const char* p = path ? path : "";
  if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
    put(drive, p, 2, _MAX_DRIVE);
    p += 2;
  } else {
    put(drive, p, 0, _MAX_DRIVE);
  }
  const char* lastSep = nullptr;
  const char* lastDot = nullptr;
  for (const char* s = p; *s; s += wp::CharBytes(s)) {
    if (wp::CharBytes(s) != 1) continue;
    if (*s == '\\' || *s == '/') {
      lastSep = s;
      lastDot = nullptr;
    } else if (*s == '.') {
      lastDot = s;
    }
  }
  const char* name = lastSep ? lastSep + 1 : p;
  put(dir, p, static_cast<size_t>(name - p), _MAX_DIR);
  const char* end = p + std::strlen(p);
  const char* extStart = lastDot ? lastDot : end;
  put(fname, name, static_cast<size_t>(extStart - name), _MAX_FNAME);
  put(ext, extStart, static_cast<size_t>(end - extStart), _MAX_EXT);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    // The last character may be a trail byte 0x5C; walk to judge it.
    const char* last = nullptr;
    for (const char* s = dir; *s; s += wp::CharBytes(s)) last = s;
    if (!(wp::CharBytes(last) == 1 && (*last == '\\' || *last == '/'))) out += '\\';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (*ext != '.') out += '.';
    out += ext;
  }
  if (out.size() >= _MAX_PATH) out.resize(_MAX_PATH - 1);
  std::memcpy(path, out.c_str(), out.size() + 1);
}
