// CCheck's output file and folder checks and CGetDriveType. Each failure is
// a message id the screen shows; only the write tests touch the disk, and
// they remove what they made.
#include <wlib/check.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ClCSBridgeMgr.h"
#include "ClMsgMgr.h"
#include <win/cstring.h>
#include <win/errors.h>
#include <win/files.h>
#include <win/paths.h>
#include <win/shell.h>

namespace {

// CheckFileName, CheckFolderName and CheckWriteAccess hand these codes to the caller, and 0 is the
// pass result in each of them.
constexpr int kNoFile = -10046;
constexpr int kTooLong = -10047;
constexpr int kBadName = -10048;
constexpr int kBadDrive = -10049;
constexpr int kMissing = -10050;
constexpr int kIsFolder = -10051;
constexpr int kIsFile = -10052;
constexpr int kNoMedium = -10044;
constexpr int kProtected = -10043;
constexpr int kCannotWrite = -10045;
constexpr int kCheckFailed = -10503;

// First "<folder>ZAMTMP<nnn>.tmp" that does not exist; empty when all do.
std::string FreeTempName(const char* folder) {
  // The folder must already end in its separator, because the name is joined straight on. With
  // ZAMTMP000.tmp present the next candidate is ZAMTMP001.tmp. When the folder itself is missing,
  // the first name comes back and the failure shows up later, in TryWrite's open.
  for (int i = 0; i < 1000; ++i) {
    char name[MAX_PATH + 16];
    std::snprintf(name, sizeof name, "%sZAMTMP%03d.tmp", folder, i);
    if (_access(name, 0) != 0) return name;
  }
  return {};
}

// Creates the file for writing without truncating, closes and removes it.
// Returns the CFileException cause, 0 when the write test passed.
int TryWrite(const std::string& name) {
  CFile f;
  CFileException e;
  if (!f.Open(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, &e)) {
    // Callers read 0 as a passed test, so a failed open that left no cause is turned into
    // genericException.
    return e.m_cause == CFileException::none ? CFileException::genericException : e.m_cause;
  }
  // The handle has to be closed first, since Windows does not delete a file that is still open
  // without delete sharing.
  f.Close();
  DeleteFile(name.c_str());
  return 0;
}

const char* BaseName(const char* file) {
  const char* s = std::strrchr(file, '/');
  return s ? s + 1 : file;
}

}  // namespace

// The shared path check. With nameRequired it also needs an existing file or an existing parent
// folder; without it, the check stops after the drive tests and CheckFolderName does the rest.
int CCheck::FileCheck(const char* path, bool nameRequired, int* exists, int* floppy, unsigned* driveType,
                      bool folderCodes) {
  char drive[_MAX_DRIVE + 1] = {};
  char dir[_MAX_DIR] = {};
  char fname[_MAX_FNAME] = {};
  char ext[_MAX_EXT] = {};
  _splitpath(path, drive, dir, fname, ext);

  const bool network = dir[0] == '\\' && dir[1] == '\\';
  if (network && driveType) *driveType = DRIVE_REMOTE;
  // Only absolute paths pass: "C:a.txt" and "a.txt" have no leading backslash in dir. A bare
  // "\\server" splits into dir "\\" and a name, so it is refused as well, for it names no share.
  if (dir[0] != '\\' || std::strcmp(dir, "\\\\") == 0 || (nameRequired && fname[0] == '\0' && ext[0] == '\0') ||
      (drive[0] == '\0' && !network)) {
    return kBadName;
  }
  if (drive[0] != '\0') {
    char root[4] = {drive[0], ':', '\\', '\0'};
    const UINT type = GetDriveTypeA(root);
    // The accepted types run from removable through fixed and remote to CD-ROM; unknown, missing
    // and RAM drives fall outside.
    if (type < DRIVE_REMOVABLE || type > DRIVE_CDROM) return kBadDrive;
    if (driveType) *driveType = type;
    if (type == DRIVE_REMOVABLE && floppy) {
      SHFILEINFOA info;
      if (SHGetFileInfoA(root, 0, &info, sizeof info, SHGFI_ICONLOCATION) && (info.iIcon == 5 || info.iIcon == 6)) {
        *floppy = 1;
      }
    }
    if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) {
      ULARGE_INTEGER freeBytes;
      // The free space itself is not used. The call is a probe that fails when no medium can be
      // read, and GetLastError must follow it directly.
      if (!GetDiskFreeSpaceExA(root, &freeBytes, nullptr, nullptr)) {
        if (!folderCodes) return kNoMedium;
        const DWORD err = GetLastError();
        return err == ERROR_NOT_READY || err == ERROR_INVALID_DRIVE ? kNoMedium : kCheckFailed;
      }
    }
  }
  if (!nameRequired) return 0;

  const DWORD attr = GetFileAttributes(path);
  if (attr != INVALID_FILE_ATTRIBUTES) {
    if (attr & FILE_ATTRIBUTE_DIRECTORY) return kIsFolder;
    if (exists) *exists = 1;
    return 0;
  }
  std::string folder = std::string(drive) + dir;
  // The trailing separator goes, except in a root such as "C:\", where "C:" alone would mean the
  // current folder of that drive.
  if (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':')) folder.pop_back();
  SHFILEINFOA info;
  if (SHGetFileInfoA(folder.c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES) && (info.dwAttributes & SFGAO_FOLDER)) {
    // A missing file in an existing folder is a pass with *exists 0, which lets the caller name a
    // new file.
    if (exists) *exists = 0;
    return 0;
  }
  return kMissing;
}

// *exists is written only when the result is 0; with any error code it keeps the caller's value.
int CCheck::CheckFileName(const char* path, int* exists, int* floppy, unsigned* driveType) {
  if (floppy) *floppy = 0;
  if (driveType) *driveType = 0;
  if (path == nullptr || *path == '\0') return kNoFile;
  // The length counts bytes, so a double-byte character counts twice; 260 passes and 261 is too
  // long.
  if (std::strlen(path) > MAX_PATH) return kTooLong;
  LONG pos = 0;
  if (!CheckFileStr(path, 1, &pos)) return kBadName;
  return FileCheck(path, true, exists, floppy, driveType, false);
}

int CCheck::CheckFileName(const CString& path, int* exists, int* floppy, unsigned* driveType) {
  return CheckFileName(path.GetString(), exists, floppy, driveType);
}

// A result of 0 means the folder exists, not that it can be written: a failed write test shows
// only in *writable. The test runs even when writable is null.
int CCheck::CheckFolderName(const char* folderIn, int* writable, int* floppy, unsigned* driveType) {
  if (floppy) *floppy = 0;
  if (driveType) *driveType = 0;
  if (folderIn == nullptr || *folderIn == '\0') return kNoFile;
  if (std::strlen(folderIn) > MAX_PATH) return kTooLong;
  LONG pos = 0;
  if (!CheckFileStr(folderIn, 1, &pos)) return kBadName;

  // The closing separator makes _splitpath put the whole path into dir; without it the last folder
  // of "C:\data" would be taken for a file name.
  std::string folder = folderIn;
  const LONG last = static_cast<LONG>(folder.size()) - 1;
  // A final 0x5C that is the second byte of a double-byte character is no
  // separator.
  if (folder.back() != '\\' || CheckLetter(folderIn, last, 1) == 0) folder += '\\';

  int rc = FileCheck(folder.c_str(), false, nullptr, floppy, driveType, true);
  if (rc != 0) return rc;

  const bool network = folder[0] == '\\' && folder[1] == '\\';
  const bool root = folder.size() == 3 && folder[1] == ':';
  // Network folders and drive roots are tested by listing them, the others by the attributes of
  // the path without its separator.
  if (network || root) {
    WIN32_FIND_DATA fd;
    const std::string pattern = folder + "*";
    HANDLE h = FindFirstFile(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
      // An empty folder lists nothing but is still a folder.
      if (GetLastError() != ERROR_FILE_NOT_FOUND) return kMissing;
    } else {
      FindClose(h);
    }
  } else {
    const std::string bare = folder.substr(0, folder.size() - 1);
    const DWORD attr = GetFileAttributes(bare.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) return kMissing;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return kIsFile;
  }
  const int ok = FolderWriteTest(folder.c_str());
  if (writable) *writable = ok;
  return 0;
}

int CCheck::CheckFolderName(const CString& folder, int* writable, int* floppy, unsigned* driveType) {
  return CheckFolderName(folder.GetString(), writable, floppy, driveType);
}

// The cause TryWrite gives is dropped here; the report carries just the line and module.
int CCheck::FolderWriteTest(const char* folder) {
  const std::string name = FreeTempName(folder);
  if (!name.empty() && TryWrite(name) == 0) return 1;
  CString where;
  where.Format("LINE: %d MODULE: %s", __LINE__, BaseName(__FILE__));
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, where);
  return 0;
}

int CCheck::CheckWriteAccess(const char* path) {
  if (path == nullptr || *path == '\0') return kNoFile;
  // An existing file without write permission is refused before the folder is probed. The file
  // itself is not opened.
  if (_access(path, 0) == 0 && _access(path, 2) != 0) return kProtected;
  char drive[_MAX_DRIVE + 1] = {};
  char dir[_MAX_DIR] = {};
  _splitpath(path, drive, dir, nullptr, nullptr);
  // A path without a folder gives an empty text here, so the probe file lands in the current
  // directory.
  const std::string folder = std::string(drive) + dir;
  const std::string name = FreeTempName(folder.c_str());
  const int cause = name.empty() ? CFileException::genericException : TryWrite(name);
  switch (cause) {
    case 0:
      return 0;
    case CFileException::badPath:
    case CFileException::fileNotFound:
      return kMissing;
    case CFileException::accessDenied:
      return kProtected;
    case CFileException::hardIO:
      return kNoMedium;
    default: {
      CString dtl;
      // kCannotWrite covers several causes, so the number and the folder go into the message
      // detail before the code is returned.
      dtl.Format("エラーコード : %d (CFileExeption), FilePath : %s", cause, folder.c_str());
      ClMsgMgr::Instance()->SetDtlMsg(dtl.GetString());
      return kCannotWrite;
    }
  }
}

int CCheck::CheckWriteAccess(const CString& path) { return CheckWriteAccess(path.GetString()); }

short CGetDriveType::GetDriveTypeA(short letter) {
  const bool alpha = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (!alpha) return 4;
  const char root[4] = {static_cast<char>(letter), ':', '\\', '\0'};
  // The leading :: reaches the Windows function; without it the call would look among the members
  // of the same name. CD-ROM, RAM and unknown drives share 4 with texts that are no drive letter.
  switch (::GetDriveTypeA(root)) {
    case DRIVE_REMOVABLE:
      return 1;
    case DRIVE_FIXED:
      return 2;
    case DRIVE_REMOTE:
      return 3;
    default:
      return 4;
  }
}

// Only the first byte counts. Null becomes 0 and gives 4, as does a network path, which starts
// with a backslash.
short CGetDriveType::GetDriveTypeA(const char* text) {
  return GetDriveTypeA(static_cast<short>(text ? static_cast<unsigned char>(text[0]) : 0));
}

short CGetDriveType::GetDriveTypeA(const CString& text) { return GetDriveTypeA(text.GetString()); }

short CGetDriveType::GetCurrentDriveType() {
  char cur[MAX_PATH] = {};
  GetCurrentDirectory(sizeof cur, cur);
  return GetDriveTypeA(cur);
}
