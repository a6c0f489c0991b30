// The shell's folder browser (SHBrowseForFolder) over Windows paths and the
// drive map; a dialog of the control layer (wpctl). Item lists carry the
// folder's Windows path and are freed with CoTaskMemFree (or free).
#pragma once

#include "win/wnd.h"

#pragma pack(push, 1)
struct __attribute__((packed)) SHITEMID {
  USHORT cb;
  BYTE abID[1];
};
struct __attribute__((packed)) ITEMIDLIST {
  SHITEMID mkid;
};
#pragma pack(pop)
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND hwnd, UINT msg, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;  // MAX_PATH: the chosen folder's name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
using BROWSEINFOA = BROWSEINFO;
using LPBROWSEINFO = BROWSEINFO*;
using LPBROWSEINFOA = BROWSEINFO*;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

// Sent to the callback.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
// Sent by the callback to the browser.
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

// The chosen folder's item list, null when cancelled.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi);
#define SHBrowseForFolderA SHBrowseForFolder
// The Windows path of an item list of the browser (path: MAX_PATH).
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path);
#define SHGetPathFromIDListA SHGetPathFromIDList
// An item list for a Windows path (freed as above); null for a path that
// does not convert.
LPITEMIDLIST ILCreateFromPath(LPCSTR path);
void ILFree(LPITEMIDLIST pidl);

// Ids of the browser's controls, for tests.
#define IDC_BROWSE_TITLE 14145
#define IDC_BROWSE_STATUS 14146
#define IDC_BROWSE_TREE 14147
