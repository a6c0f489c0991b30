// Drive classes and shell file information over the drive map.
#include "win/shell.h"

#include <sys/vfs.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace {

// A network file system (NFS, SMB/CIFS, 9P, AFS, Coda, Ceph, NCP) under a mapped drive.
bool OnNetwork(const std::string& host) {
  struct statfs st {};
  // A folder that can't be asked counts as local.
  if (statfs(host.c_str(), &st) != 0) return false;
  switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL: case 0x517BUL: case 0xFF534D42UL: case 0xFE534D42UL: case 0x01021997UL:
    case 0x5346414FUL: case 0x73757245UL: case 0x00C36400UL: case 0x564CUL:
      return true;
  }
  return false;
}

// Looks at where the folder really lies, as desktop systems usually mount removable media under
// these two folders. Links are resolved first, so a drive folder that links to "/media/stick" is
// recognised. The closing slash keeps out names such as "/mediafiles".
bool OnRemovableMedia(const std::string& host) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(host, ec);
  // If the path can't be resolved, it is tested as it was given.
  const std::string s = ec ? host : real.string();
  return s.rfind("/media/", 0) == 0 || s.rfind("/run/media/", 0) == 0;
}

}  // namespace

// A null or empty root means the drive of the current directory. A path below a root, such as
// "C:\dir", gives DRIVE_NO_ROOT_DIR, as does a letter with no existing folder.
UINT GetDriveTypeA(LPCSTR root) {
  char letter;
  if (root == nullptr || *root == '\0') {
    char cur[MAX_PATH];
    if (GetCurrentDirectory(sizeof cur, cur) == 0) return DRIVE_UNKNOWN;
    letter = cur[0];
  } else {
    // Only a drive root is a drive: "X:", "X:\".
    if (!std::isalpha(static_cast<unsigned char>(root[0])) || root[1] != ':') return DRIVE_NO_ROOT_DIR;
    if (root[2] != '\0' && !(root[2] == '\\' && root[3] == '\0')) return DRIVE_NO_ROOT_DIR;
    letter = root[0];
  }
  const std::string host = wp::DriveFolder(letter);
  std::error_code ec;
  if (host.empty() || !fs::is_directory(host, ec)) return DRIVE_NO_ROOT_DIR;
  // Tested before the media folders, so a network share mounted under /media counts as remote.
  if (OnNetwork(host)) return DRIVE_REMOTE;
  return OnRemovableMedia(host) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

// Returns 1 on success and 0 on failure. A flag other than the two handled here fails the whole
// call.
DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD, SHFILEINFOA* info, UINT size, UINT flags) {
  if (path == nullptr || info == nullptr || size < sizeof(SHFILEINFOA) ||
      (flags & ~(SHGFI_ATTRIBUTES | SHGFI_ICONLOCATION)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Fields that weren't asked for read as zero, also when the path isn't found.
  std::memset(info, 0, sizeof *info);
  const DWORD attr = GetFileAttributes(path);
  if (attr == INVALID_FILE_ATTRIBUTES) return 0;
  const bool folder = (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (flags & SHGFI_ATTRIBUTES) {
    info->dwAttributes = SFGAO_FILESYSTEM | (folder ? SFGAO_FOLDER : 0) |
                         ((attr & FILE_ATTRIBUTE_READONLY) ? SFGAO_READONLY : 0);
  }
  if (flags & SHGFI_ICONLOCATION) {
    const size_t n = std::strlen(path);
    // "C:" has two characters and "C:\" three.
    const bool root = (n == 2 || n == 3) && path[1] == ':';
    if (root) {
      // Every drive class but removable gets the fixed drive's icon, network drives included.
      info->iIcon = GetDriveTypeA(path) == DRIVE_REMOVABLE ? WM_ICON_REMOVABLE : WM_ICON_FIXED;
    } else {
      info->iIcon = folder ? 3 : 0;
    }
  }
  return 1;
}
