// CFile, CStdioFile, CFileFind, CFileException and fopen on Windows paths.
// Share modes are kept with open-file-description locks on bytes far past
// any real data, so they hold between processes and between two opens in
// one process, and vanish with the process.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "pathutil.h"
#include "win/dataroot.h"
#include "win/cstring.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

// Gives Windows-style file classes a POSIX base: names become host paths, errno values become
// Win32 codes, and failed reads, writes and seeks become exceptions thrown by pointer. CFile does
// unbuffered I/O on m_fd and keeps its share locks on a second descriptor, m_shareFd. CStdioFile
// adds a read and a write buffer, of which at most one holds data at a time. CFileFind reads one
// match ahead, so FindNextFile must be called before the getters describe a match. fopen_win does
// its own "\r\n" translation through a stdio cookie.
constexpr off_t kShareBase = 0x7FFFFFFF00000000LL;
enum ShareSlot { kAccessRead, kAccessWrite, kDenyRead, kDenyWrite };

// Probes with a write lock because that conflicts with the read locks TakeSlot sets; a read-lock
// probe would find no conflict. Nothing is locked here, and a failed fcntl counts as not held.
bool SlotHeld(int fd, int slot) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + slot;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// A read lock lets several opens hold the same slot at once, for example many readers on
// kAccessRead. It lasts until the descriptor's open file description is closed.
void TakeSlot(int fd, int slot) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + slot;
  fl.l_len = 1;
  ::fcntl(fd, F_OFD_SETLK, &fl);
}

// A null e is allowed, so callers of Open may pass no exception object. strncpy adds no null when
// the name fills the buffer, hence the explicit one.
void Fill(CFileException* e, int cause, LONG os, const char* name) {
  if (!e) return;
  e->m_cause = cause;
  e->m_lOsError = os;
  std::strncpy(e->m_strFileName, name ? name : "", MAX_PATH - 1);
  e->m_strFileName[MAX_PATH - 1] = '\0';
}

// ENOSPC is given the diskFull cause directly; other errors get their cause from the Win32 code
// through OsErrorToException.
[[noreturn]] void ThrowErrno(int err, const char* name) {
  DWORD os = wp::Win32ErrorFromErrno(err);
  if (err == ENOSPC) throw new CFileException(CFileException::diskFull, static_cast<LONG>(os), name);
  CFileException::ThrowOsError(static_cast<LONG>(os), name);
}

std::string NameOf(const char* path) { return wp::detail::LastWinName(path); }

}  // namespace

// --- CFileException ---------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  Fill(this, cause, lOsError, lpszFileName);
}

CFileException::~CFileException() = default;

// Several Win32 codes share one cause, and a code not listed becomes genericException. The
// original code is not lost, since the exception keeps it in m_lOsError.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (static_cast<DWORD>(lOsError)) {
    case 0: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return hardIO;
    default: return genericException;
  }
}

// The exception is allocated with new, so whoever catches the pointer has to release it with
// Delete, as ~CStdioFile does.
void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// Each template holds exactly one %s for the file name; a new one must do the same, as it is used
// as the format string. snprintf cuts the text to nMaxError bytes including the null.
BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  const char* what;
  switch (m_cause) {
    case fileNotFound: what = "%s が見つかりませんでした。"; break;
    case badPath: what = "%s のパスが正しくありません。"; break;
    case tooManyOpenFiles: what = "%s を開けません。開いているファイルが多すぎます。"; break;
    case accessDenied: what = "%s にアクセスできません。"; break;
    case sharingViolation: what = "%s は他のプロセスで使用中です。"; break;
    case lockViolation: what = "%s はロックされています。"; break;
    case diskFull: what = "%s を書き込めません。ディスクがいっぱいです。"; break;
    case endOfFile: what = "%s の終わりを越えて読み込もうとしました。"; break;
    case badSeek: what = "%s のシーク中にエラーが発生しました。"; break;
    case hardIO: what = "%s の入出力中にエラーが発生しました。"; break;
    case none: what = "%s: エラーはありません。"; break;
    default: what = "%s へのアクセス中にエラーが発生しました。"; break;
  }
  std::snprintf(lpszError, nMaxError, what, m_strFileName);
  return TRUE;
}

// --- CFile -------------------------------------------------------------------

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull), m_fd(-1), m_path{}, m_shareFd(-1) {}

// The local e only collects the error; a heap copy is thrown because e dies with this scope.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Abort reports no errors and so cannot throw out of the destructor.
CFile::~CFile() { Abort(); }

// Opens the file, checks it against the share locks of other opens, takes its own locks, and only
// then truncates and fills the members. Each failure after the initial Abort therefore leaves the
// object closed, with the error in pError and in the last-error value.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_fd >= 0) Abort();
  auto fail = [&](DWORD os) {
    Fill(pError, os == ERROR_SHARING_VIOLATION ? CFileException::sharingViolation
                                               : CFileException::OsErrorToException(static_cast<LONG>(os)),
         static_cast<LONG>(os), lpszFileName);
    SetLastError(os);
    return FALSE;
  };
  if (!lpszFileName) return fail(ERROR_INVALID_PARAMETER);
  std::string host = wp::ToHostPath(lpszFileName);
  if (host.empty()) return fail(GetLastError());
  const UINT access = nOpenFlags & 3;
  int flags = O_CLOEXEC;
  flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
  // With modeCreate and read access a missing file is created empty, while an existing one is
  // never truncated, because the truncation below also needs wantWrite.
  if (nOpenFlags & modeCreate) flags |= O_CREAT;
  int fd = ::open(host.c_str(), flags, wp::NewFileMode(host));
  if (fd < 0) {
    DWORD os = wp::Win32ErrorFromErrno(errno);
    if (errno == ENOENT && !(nOpenFlags & modeCreate)) {
      // A missing folder on the way is a bad path, as on Windows.
      size_t slash = host.rfind('/');
      struct stat st;
      // For "dir/a.txt" the parent "dir" is tested: if it cannot be found the path is at fault,
      // otherwise the code for a missing file stands.
      if (slash != std::string::npos && ::stat(host.substr(0, slash).c_str(), &st) != 0) os = ERROR_PATH_NOT_FOUND;
    } else if (errno == ENOENT) {
      // With O_CREAT a missing last name would have been created, so ENOENT here points at the
      // folders before it.
      os = ERROR_PATH_NOT_FOUND;
    } else if (errno == EISDIR) {
      os = ERROR_ACCESS_DENIED;
    }
    return fail(os);
  }
  struct stat st;
  // Opening a directory for writing fails with EISDIR above, but opening it read-only succeeds on
  // POSIX, so that case has to be caught here.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(ERROR_ACCESS_DENIED);
  }
  // Share modes: compatibility mode is exclusive, as in the framework.
  const bool wantRead = access != modeWrite, wantWrite = access != modeRead;
  const UINT share = nOpenFlags & 0x70;
  // A share mode that denies neither side leaves both flags false, and the open then takes only
  // its access slots.
  const bool denyRead = share == shareExclusive || share == shareDenyRead || share == shareCompat;
  const bool denyWrite = share == shareExclusive || share == shareDenyWrite || share == shareCompat;
  // The locks need their own descriptor: a read lock requires one open for reading, and fd may be
  // write-only. If this open fails, sfd stays -1 and the share steps are skipped.
  int sfd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (sfd >= 0) {
    // Conflicts are tested both ways: my access against others' denials, and my denials against
    // others' access. If one open holds kAccessRead and kDenyWrite, a second that wants to write
    // hits kDenyWrite and fails, while a second that only reads and denies nothing passes.
    if ((wantRead && SlotHeld(sfd, kDenyRead)) || (wantWrite && SlotHeld(sfd, kDenyWrite)) ||
        (denyRead && SlotHeld(sfd, kAccessRead)) || (denyWrite && SlotHeld(sfd, kAccessWrite))) {
      ::close(sfd);
      ::close(fd);
      return fail(ERROR_SHARING_VIOLATION);
    }
    if (wantRead) TakeSlot(sfd, kAccessRead);
    if (wantWrite) TakeSlot(sfd, kAccessWrite);
    if (denyRead) TakeSlot(sfd, kDenyRead);
    if (denyWrite) TakeSlot(sfd, kDenyWrite);
  }
  // Truncate only once the share check has passed.
  if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && wantWrite && ::ftruncate(fd, 0) != 0) {
    DWORD os = wp::Win32ErrorFromErrno(errno);
    if (sfd >= 0) ::close(sfd);
    ::close(fd);
    return fail(os);
  }
  m_fd = fd;
  m_shareFd = sfd;
  // The handle is the descriptor plus one, so descriptor 0 becomes 1 and not a null handle.
  m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1);
  std::string full;
  // m_path serves GetFilePath and later error messages, so the name as given is kept when no full
  // path can be made.
  if (!wp::FullWinPath(lpszFileName, &full)) full = lpszFileName;
  std::strncpy(m_path, full.c_str(), MAX_PATH - 1);
  m_path[MAX_PATH - 1] = '\0';
  return TRUE;
}

// Loops over short reads, so a result below nCount means the end of the file was reached. Errors
// throw, and bytes already read are then not reported.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  char* p = static_cast<char*>(lpBuf);
  UINT got = 0;
  while (got < nCount) {
    ssize_t r = ::read(m_fd, p + got, nCount - got);
    if (r < 0) {
      // A signal arrived before any byte was transferred, so the same read is simply repeated.
      if (errno == EINTR) continue;
      ThrowErrno(errno, m_path);
    }
    if (r == 0) break;
    got += static_cast<UINT>(r);
  }
  return got;
}

// Returns only when all nCount bytes have been handed over. If a later part fails, the parts
// before it are already in the file.
void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  const char* p = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t w = ::write(m_fd, p + done, nCount - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, m_path);
    }
    done += static_cast<UINT>(w);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  // An nFrom other than current or end counts from the start of the file.
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  off_t r = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (r < 0) throw new CFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_path);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  // A seek by zero from the current place reports the offset without moving it.
  off_t r = ::lseek(m_fd, 0, SEEK_CUR);
  if (r < 0) ThrowErrno(errno, m_path);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  struct stat st;
  if (::fstat(m_fd, &st) != 0) ThrowErrno(errno, m_path);
  return static_cast<ULONGLONG>(st.st_size);
}

// Cuts or extends the file without moving the file position; bytes added by extending read as
// zero.
void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_fd < 0) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_HANDLE), m_path);
  if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno, m_path);
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // fsync gives EINVAL for descriptors that cannot be synced, such as pipes, and that is not
  // treated as an error. Flushing a closed file does nothing.
  if (::fsync(m_fd) != 0 && errno != EINVAL) ThrowErrno(errno, m_path);
}

void CFile::Close() {
  if (m_fd < 0) return;
  int fd = m_fd;
  // The members are cleared before the descriptor is closed, so an exception from here leaves the
  // object closed and a later Abort cannot close the same number twice.
  m_fd = -1;
  m_hFile = hFileNull;
  // Closing this descriptor releases the share locks.
  if (m_shareFd >= 0) ::close(m_shareFd);
  m_shareFd = -1;
  // After EINTR Linux has already released the descriptor; closing it again could hit a file
  // another thread has just opened.
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, m_path);
}

// Closes both descriptors and ignores errors, which suits the destructor and a reopen. It may be
// called on a closed file.
void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_shareFd >= 0) ::close(m_shareFd);
  m_fd = m_shareFd = -1;
  m_hFile = hFileNull;
}

CString CFile::GetFilePath() const { return CString(m_path); }
CString CFile::GetFileName() const { return CString(NameOf(m_path).c_str()); }

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  // The exception carries the old name, whichever of the two names caused the failure.
  if (!MoveFile(lpszOldName, lpszNewName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName) {
  if (!DeleteFile(lpszFileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

// --- CStdioFile ----------------------------------------------------------------

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Buffered bytes must go out here, before the base destructor closes the descriptor. A failure is
// swallowed, since an exception leaving a destructor ends the program; call Close to learn of
// write errors.
CStdioFile::~CStdioFile() {
  try {
    FlushWrite();
  } catch (CFileException* e) {
    e->Delete();
  }
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Both buffers start empty, so bytes still unwritten for a file that is open are dropped; call
  // Close before reusing the object.
  m_rpos = m_rlen = m_wlen = 0;
  // Text mode is the default and only typeBinary turns it off. The two type flags concern this
  // class alone and are removed before the base Open.
  m_text = !(nOpenFlags & typeBinary);
  return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

void CStdioFile::FlushWrite() {
  if (m_wlen == 0 || m_fd < 0) return;
  UINT n = m_wlen;
  // Cleared before writing, so a write that throws is not tried again by a later flush or by the
  // destructor.
  m_wlen = 0;
  CFile::Write(m_wbuf, n);
}

// Yields the next raw byte, or -1 at the end of the file. The cast to unsigned char keeps a 0xFF
// byte apart from -1.
int CStdioFile::Getc() {
  if (m_rpos == m_rlen) {
    // Pending output goes first, so that the read starts at the position the caller expects.
    FlushWrite();
    m_rpos = 0;
    m_rlen = CFile::Read(m_rbuf, sizeof m_rbuf);
    if (m_rlen == 0) return -1;
  }
  return static_cast<unsigned char>(m_rbuf[m_rpos++]);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  char* p = static_cast<char*>(lpBuf);
  UINT got = 0;
  while (got < nCount) {
    int c = Getc();
    if (c < 0) break;
    if (m_text && c == '\r') {
      int d = Getc();
      // A lone '\r' is passed on as it is. Stepping m_rpos back is valid even if the second Getc
      // refilled the buffer, because that call has just moved it to at least 1. For example
      // "a\r\nb" gives "a\nb", and "a\rb" comes through unchanged.
      if (d == '\n') c = '\n';
      else if (d >= 0) --m_rpos;  // not a line end: keep the byte for later
    }
    p[got++] = static_cast<char>(c);
  }
  return got;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (m_rpos != m_rlen) {
    // Drop what was read ahead so that writing goes where the caller is.
    CFile::Seek(-static_cast<LONGLONG>(m_rlen - m_rpos), current);
  }
  m_rpos = m_rlen = 0;
  const char* p = static_cast<const char*>(lpBuf);
  for (UINT i = 0; i < nCount; ++i) {
    // Asks for room for two bytes, since one '\n' may become "\r\n".
    if (m_wlen + 2 > sizeof m_wbuf) FlushWrite();
    if (m_text && p[i] == '\n') m_wbuf[m_wlen++] = '\r';
    m_wbuf[m_wlen++] = p[i];
  }
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  FlushWrite();
  // The descriptor is ahead of the caller by the unread bytes. With 100 bytes read and 10 used,
  // Seek(5, current) passes 5 - 90 = -85 and lands on 15.
  if (nFrom == current) lOff -= static_cast<LONGLONG>(m_rlen - m_rpos);
  m_rpos = m_rlen = 0;
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const {
  // Adds the bytes not yet written and takes off those read ahead: at descriptor offset 100 with
  // 90 unread the result is 10. Positions count raw bytes, so "\r\n" is two even in text mode.
  return CFile::GetPosition() + m_wlen - (m_rlen - m_rpos);
}

void CStdioFile::Flush() {
  FlushWrite();
  CFile::Flush();
}

void CStdioFile::Close() {
  // If this throws, the file stays open, but the buffer is already empty and Close can be called
  // again.
  FlushWrite();
  m_rpos = m_rlen = 0;
  CFile::Close();
}

// Reads a line of any length and drops its '\n'. The flag any tells an empty line, which gives
// TRUE and "", from the end of the file, which gives FALSE.
BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  bool any = false;
  for (;;) {
    char c;
    if (Read(&c, 1) == 0) break;
    any = true;
    if (c == '\n') break;
    line += c;
  }
  rString = CString(line.c_str(), static_cast<int>(line.size()));
  return any ? TRUE : FALSE;
}

// Unlike the CString form this keeps the '\n' and stops after nMax - 1 characters. With nMax 4,
// "abcdef\n" comes back as "abc", "def" and "\n". At the end of the file it returns null.
LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT n = 0;
  while (n + 1 < nMax) {
    char c;
    if (Read(&c, 1) == 0) break;
    lpsz[n++] = c;
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n ? lpsz : nullptr;
}

// Adds no line end of its own; a '\n' in the text is translated by Write when in text mode.
void CStdioFile::WriteString(LPCSTR lpsz) {
  if (!lpsz) CFileException::ThrowOsError(static_cast<LONG>(ERROR_INVALID_PARAMETER), m_path);
  Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// --- CFileFind -------------------------------------------------------------------

CFileFind::CFileFind() : m_hFind(INVALID_HANDLE_VALUE), m_found{}, m_next{}, m_haveNext(false), m_haveFound(false), m_root{} {}

CFileFind::~CFileFind() { Close(); }

// Safe to repeat, as FindClose is called only on a valid handle.
void CFileFind::Close() {
  if (m_hFind != INVALID_HANDLE_VALUE) ::FindClose(m_hFind);
  m_hFind = INVALID_HANDLE_VALUE;
  m_haveNext = m_haveFound = false;
}

// Puts the first match in m_next only; it becomes the current one at the first FindNextFile. A
// null name searches "*.*", and the second parameter is ignored.
BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD) {
  Close();
  const char* pattern = pstrName ? pstrName : "*.*";
  std::string full;
  if (!wp::FullWinPath(pattern, &full)) return FALSE;
  std::string last = wp::detail::LastWinName(full);
  std::string root = full.substr(0, full.size() - last.size());
  // "C:\DATA\*.TXT" leaves "C:\DATA", but for "C:\*.*" the three characters "C:\" keep their
  // backslash, since "C:" alone would not name the root folder.
  if (root.size() > 3 && root.back() == '\\') root.pop_back();
  // strncpy pads with nulls, so a shorter root leaves nothing behind from an earlier search.
  std::strncpy(m_root, root.c_str(), MAX_PATH - 1);
  m_hFind = ::FindFirstFile(pattern, &m_next);
  if (m_hFind == INVALID_HANDLE_VALUE) return FALSE;
  m_haveNext = true;
  return TRUE;
}

// Makes the match read ahead the current one and tells whether another follows. With two matches
// it returns TRUE, then FALSE, and the second is still valid after the FALSE, so callers must
// handle the match before they end the loop.
BOOL CFileFind::FindNextFile() {
  if (!m_haveNext) return FALSE;
  m_found = m_next;
  m_haveFound = true;
  m_haveNext = ::FindNextFile(m_hFind, &m_next) != FALSE;
  return m_haveNext ? TRUE : FALSE;
}

CString CFileFind::GetFileName() const { return CString(m_haveFound ? m_found.cFileName : ""); }

CString CFileFind::GetFilePath() const {
  std::string r = m_root;
  // Only a drive root still ends in a backslash here, so the separator is added for other folders.
  if (!r.empty() && r.back() != '\\') r += '\\';
  return CString((r + (m_haveFound ? m_found.cFileName : "")).c_str());
}

CString CFileFind::GetFileTitle() const {
  char fname[_MAX_FNAME];
  _splitpath(m_haveFound ? m_found.cFileName : "", nullptr, nullptr, fname, nullptr);
  return CString(fname);
}

CString CFileFind::GetRoot() const { return CString(m_root); }

ULONGLONG CFileFind::GetLength() const {
  // The high half is widened before the shift; high 1 and low 5 give 4294967301.
  return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

// One matching bit of dwMask is enough. Before the first FindNextFile the answer is FALSE.
BOOL CFileFind::MatchesMask(DWORD dwMask) const { return m_haveFound && (m_found.dwFileAttributes & dwMask) ? TRUE : FALSE; }
BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
BOOL CFileFind::IsDots() const {
  return m_haveFound && IsDirectory() && (std::strcmp(m_found.cFileName, ".") == 0 || std::strcmp(m_found.cFileName, "..") == 0);
}

// --- fopen on Windows paths -------------------------------------------------------

namespace {

// Text mode as the C runtime keeps it: "\r\n" reads as "\n", "\n" writes
// as "\r\n".
struct TextCookie {
  // Owned by the cookie and closed by TextClose.
  FILE* raw;
  int pending = -1;  // a byte read ahead after '\r'
};

// Fills buf from raw with "\r\n" folded into '\n'. Zero means the end of the file.
ssize_t TextRead(void* c, char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  size_t n = 0;
  while (n < size) {
    int ch = t->pending >= 0 ? t->pending : std::fgetc(t->raw);
    t->pending = -1;
    if (ch == EOF) break;
    if (ch == '\r') {
      int next = std::fgetc(t->raw);
      // The byte after a lone '\r' waits in pending for the next round, even across calls, so
      // "\r\r\n" correctly gives "\r\n".
      if (next == '\n') ch = '\n';
      else if (next != EOF) t->pending = next;
    }
    buf[n++] = static_cast<char>(ch);
    // Returning at a line end keeps a terminal or pipe from blocking for more than a line; stdio
    // accepts short reads.
    if (ch == '\n') break;
  }
  if (n == 0 && std::ferror(t->raw)) return -1;
  return static_cast<ssize_t>(n);
}

ssize_t TextWrite(void* c, const char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && std::fputc('\r', t->raw) == EOF) return i ? static_cast<ssize_t>(i) : -1;
    if (std::fputc(buf[i], t->raw) == EOF) return i ? static_cast<ssize_t>(i) : -1;
  }
  // Counts the caller's bytes, not those written: "a\nb" puts out four bytes but returns 3.
  return static_cast<ssize_t>(size);
}

int TextSeek(void* c, off64_t* pos, int whence) {
  auto* t = static_cast<TextCookie*>(c);
  // With a byte pending, raw stands one past the caller. At raw offset 10 a move of +3 becomes +2
  // and ends at 12, which is 9 + 3.
  if (whence == SEEK_CUR && t->pending >= 0) *pos -= 1;
  t->pending = -1;
  if (fseeko(t->raw, *pos, whence) != 0) return -1;
  *pos = ftello(t->raw);
  return 0;
}

// Called by stdio when the outer stream is closed; raw and the cookie end together.
int TextClose(void* c) {
  auto* t = static_cast<TextCookie*>(c);
  int r = std::fclose(t->raw);
  delete t;
  return r;
}

}  // namespace

// Binary modes return the plain stream, other modes a cookie stream wrapped around it. Null
// arguments and failures give null with errno set.
FILE* wp::fopen_win(const char* winPath, const char* mode) {
  if (!winPath || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  std::string host = wp::ToHostPath(winPath);
  if (host.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  std::string m;
  bool binary = false;
  // Drops 'b' and 't' and stops at a comma, so "wt+" becomes "w+" and a trailing option such as ",
  // ccs=..." is ignored.
  for (const char* p = mode; *p && *p != ','; ++p) {
    if (*p == 'b') binary = true;
    else if (*p != 't') m += *p;
  }
  FILE* raw = nullptr;
  // Only 'w' and 'a' can create a file, so only they need open with explicit permissions; 'r'
  // modes go to fopen.
  if (!m.empty() && (m[0] == 'w' || m[0] == 'a')) {
    // A file it creates takes the data root's modes, as every other file.
    const bool rw = m.find('+') != std::string::npos;
    int flags = (rw ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | (m[0] == 'w' ? O_TRUNC : O_APPEND);
    int fd = ::open(host.c_str(), flags, wp::NewFileMode(host));
    if (fd < 0) return nullptr;
    raw = ::fdopen(fd, m.c_str());
    if (!raw) {
      int e = errno;
      ::close(fd);
      // close may change errno, so the fdopen error is put back.
      errno = e;
      return nullptr;
    }
  } else {
    raw = std::fopen(host.c_str(), (m + "be").c_str());  // e: close on exec
  }
  if (!raw || binary) return raw;
  auto* cookie = new TextCookie{raw};
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  FILE* f = fopencookie(cookie, m.c_str(), io);
  // No stream took over the cookie, so TextClose will not run and both parts are released here.
  if (!f) {
    std::fclose(raw);
    delete cookie;
  }
  return f;
}
