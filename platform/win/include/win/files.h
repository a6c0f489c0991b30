// Files on Windows paths: the MFC file classes (CFile, CStdioFile,
// CFileFind, CFileException), the Win32 file calls the system makes and the
// C runtime's path helpers. Every path is a Windows path (CP932) resolved
// through the drive map (win/paths.h).
#pragma once

#include <string>

#include <cstdio>

#include "win/types.h"

class CString;
struct SECURITY_ATTRIBUTES;

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using WIN32_FIND_DATAA = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;
using PWIN32_FIND_DATA = WIN32_FIND_DATA*;

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

// Find handles are INVALID_HANDLE_VALUE on failure (ERROR_FILE_NOT_FOUND
// when nothing matches). '*' and '?' match as on Windows, ignoring case.
HANDLE FindFirstFile(LPCSTR lpFileName, WIN32_FIND_DATA* lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, WIN32_FIND_DATA* lpFindFileData);
BOOL FindClose(HANDLE hFindFile);
DWORD GetFileAttributes(LPCSTR lpFileName);
BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes);
// Copies through a temporary file beside the target, so a failed copy never
// leaves a half-written target.
BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
BOOL DeleteFile(LPCSTR lpFileName);
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL CreateDirectory(LPCSTR lpPathName, SECURITY_ATTRIBUTES* lpSecurityAttributes);
BOOL RemoveDirectory(LPCSTR lpPathName);
// Makes "<path>\<prefix up to 3 chars><hex>.TMP"; with uUnique 0 the file
// is created empty and the number chosen so that it is new.
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
BOOL GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, ULARGE_INTEGER* lpFreeBytesAvailableToCaller,
                        ULARGE_INTEGER* lpTotalNumberOfBytes, ULARGE_INTEGER* lpTotalNumberOfFreeBytes);
BOOL PathFileExists(LPCSTR pszPath);
#define FindFirstFileA FindFirstFile
#define FindNextFileA FindNextFile
#define GetFileAttributesA GetFileAttributes
#define SetFileAttributesA SetFileAttributes
#define CopyFileA CopyFile
#define DeleteFileA DeleteFile
#define MoveFileA MoveFile
#define MoveFileExA MoveFileEx
#define CreateDirectoryA CreateDirectory
#define RemoveDirectoryA RemoveDirectory
#define GetTempFileNameA GetTempFileName
#define GetDiskFreeSpaceExA GetDiskFreeSpaceEx
#define PathFileExistsA PathFileExists

// C runtime on Windows paths. _access modes: 0 exists, 2 write, 4 read, 6 both.
int _access(const char* path, int mode);
int _mkdir(const char* path);
int _rmdir(const char* path);
int _unlink(const char* path);
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
#define _MAX_PATH 260
// Parts may be null. The directory keeps its trailing separator and the
// extension its dot; CP932 trail bytes are never taken for separators.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

namespace wp {
// fopen on a Windows path; the mode as for fopen ("b" and "t" accepted).
FILE* fopen_win(const char* winPath, const char* mode);
// Whether name matches a Windows wildcard pattern, ignoring ASCII case.
bool WildcardMatch(const char* pattern, const char* name);
}  // namespace wp

// Thrown by pointer, as the framework does: catch (CFileException* e) and
// e->Delete().
class CFileException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
  virtual ~CFileException();
  void Delete() { delete this; }
  // The message in the user's language, with the file name.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  static int OsErrorToException(LONG lOsError);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // Windows error code
  char m_strFileName[MAX_PATH];
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static const HANDLE hFileNull;

  CFile();
  // Opens or throws a CFileException*.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // False on failure, filling pError when given; never throws.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Read returns the bytes read (0 at the end); read and write failures
  // throw a CFileException*.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();
  CString GetFilePath() const;
  CString GetFileName() const;

  static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
  static void Remove(LPCSTR lpszFileName);

  // hFileNull when closed; otherwise an opaque non-null value.
  HANDLE m_hFile;

 protected:
  int m_fd;
  char m_path[MAX_PATH];
  int m_shareFd;  // holds the share-mode locks of this open
};

// Text lines on a CFile. With typeText, "\r\n" reads as "\n" and "\n" is
// written as "\r\n"; CP932 bytes pass unchanged.
class CStdioFile : public CFile {
 public:
  CStdioFile();
  CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;
  BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  void Close() override;
  // Reads one line without its line end; FALSE at the end of the file.
  BOOL ReadString(CString& rString);
  // Keeps the "\n" in the buffer, like fgets; null at the end.
  LPSTR ReadString(LPSTR lpsz, UINT nMax);
  void WriteString(LPCSTR lpsz);

 private:
  int Getc();
  void FlushWrite();
  bool m_text = false;
  char m_rbuf[4096];
  UINT m_rpos = 0, m_rlen = 0;
  char m_wbuf[4096];
  UINT m_wlen = 0;
};

class CFileFind {
 public:
  CFileFind();
  virtual ~CFileFind();
  // Null pattern means "*.*". FindFile prepares; each FindNextFile moves to
  // the next match and returns FALSE on the last one (the framework's rule).
  BOOL FindFile(LPCSTR pstrName = nullptr, DWORD dwUnused = 0);
  BOOL FindNextFile();
  void Close();
  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  CString GetRoot() const;
  ULONGLONG GetLength() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL IsReadOnly() const;
  BOOL IsHidden() const;
  BOOL MatchesMask(DWORD dwMask) const;

 private:
  HANDLE m_hFind;
  WIN32_FIND_DATA m_found;
  WIN32_FIND_DATA m_next;
  bool m_haveNext;
  bool m_haveFound;
  char m_root[MAX_PATH];
};
