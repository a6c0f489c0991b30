// Drive classes and the shell's file information, as far as the program's
// checks of output files and folders ask for them.
#pragma once

#include "win/types.h"

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// Type of the drive whose root is given ("C:\", "C:"); null means the drive
// of the current directory. A mapped folder under /media or /run/media is
// removable, one on a network file system (NFS, SMB, ...) remote; every other mapped drive is fixed; an unmapped letter has no
// root.
UINT GetDriveTypeA(LPCSTR lpRootPathName);
#define GetDriveType GetDriveTypeA

#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_ATTRIBUTES 0x000000800
#define SFGAO_FOLDER 0x20000000
#define SFGAO_FILESYSTEM 0x40000000
#define SFGAO_READONLY 0x00040000

struct SHFILEINFOA {
  void* hIcon;
  int iIcon;
  DWORD dwAttributes;
  char szDisplayName[MAX_PATH];
  char szTypeName[80];
};

// Icon indices of the system image list for drive roots.
#define WM_ICON_REMOVABLE 7
#define WM_ICON_FIXED 8

// Non-zero when the path exists. SHGFI_ATTRIBUTES fills dwAttributes
// (SFGAO_FOLDER for a folder); SHGFI_ICONLOCATION fills iIcon (drive roots:
// removable 7, fixed 8; folders 3; files 0). Other flags are refused.
DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                         UINT uFlags);
#define SHGetFileInfo SHGetFileInfoA
using SHFILEINFO = SHFILEINFOA;
