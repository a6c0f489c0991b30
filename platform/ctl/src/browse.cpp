// The folder browser (SHBrowseForFolder): a modal dialog of our own with the
// caller's title and a tree of the mapped drives and their folders, filled
// as branches open; the caller's callback hears BFFM_INITIALIZED and
// BFFM_SELCHANGED and may set the selection, the status text and the OK
// button. Item lists hold the folder's Windows path.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ctlint.h"
#include "win/commctrl.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/shlobj.h"

namespace ctl {

// Runs the folder dialog and converts between paths and item lists. SHBrowseForFolder passes a
// Browser to Proc, which keeps its address in DWLP_USER; Build creates the controls and first tree
// items, and FillBranch adds children when a branch is about to open. Selection changes go through
// Selected to the caller's callback by way of Tell. OK copies the selected path into the Browser,
// and SHBrowseForFolder makes the returned item list from it once the dialog has ended. Each tree
// item's lParam indexes the Browser's vectors, so items and entries must be added together, as
// AddItem does.
std::string JoinPath(const std::string& dir, const std::string& name);
bool IsFolder(const std::string& winPath);
size_t LastSeparator(const std::string& s);
std::vector<std::string> DriveRoots();
INT_PTR ModalTemplateRun(DWORD style, HWND owner, DLGPROC proc, LPARAM init);
void SizeAndCentre(HWND dlg, int cw, int ch);

namespace {

struct Browser {
  BROWSEINFO* bi;
  std::vector<std::string> paths;  // per tree item (its lParam)
  // Runs parallel to paths. True once FillBranch has handled the folder, even if it had no
  // subfolders.
  std::vector<bool> filled;
  // Stays empty unless OK is pressed with a folder selected.
  std::string chosen;
};

// The size field counts its own two bytes, so a cb of 2 or less means no text and gives an empty
// string. For "C:\" cb is 6, which limits the scan to 4 bytes and yields 3 characters. The limit
// keeps a text without a terminator from being read past its item.
std::string PathOf(const ITEMIDLIST* pidl) {
  if (!pidl || pidl->mkid.cb <= 2) return std::string();
  const char* p = reinterpret_cast<const char*>(pidl->mkid.abID);
  return std::string(p, strnlen(p, pidl->mkid.cb - 2u));
}

// Gives bare names, not paths. A folder that cannot be listed gives the same empty result as one
// without subfolders.
std::vector<std::string> SubFolders(const std::string& dir) {
  std::vector<std::string> out;
  WIN32_FIND_DATA fd;
  HANDLE f = FindFirstFile(JoinPath(dir, "*").c_str(), &fd);
  if (f == INVALID_HANDLE_VALUE) return out;
  do {
    std::string n = fd.cFileName;
    if (n != "." && n != ".." && (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
      out.push_back(n);
  } while (FindNextFile(f, &fd));
  FindClose(f);
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  return out;
}

HWND BrowseTree(HWND dlg) { return GetDlgItem(dlg, IDC_BROWSE_TREE); }

HTREEITEM AddItem(HWND dlg, Browser& b, HTREEITEM parent, const std::string& text, const std::string& path) {
  TVINSERTSTRUCT is{};
  is.hParent = parent;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  is.item.pszText = const_cast<LPSTR>(text.c_str());
  // The size before the push is the index the new entry will get: with 3 paths stored the item
  // carries 3, and its path lands in paths[3].
  is.item.lParam = static_cast<LPARAM>(b.paths.size());
  is.item.cChildren = 1;  // known when the branch first opens
  b.paths.push_back(path);
  b.filled.push_back(false);
  return reinterpret_cast<HTREEITEM>(SendMessage(BrowseTree(dlg), TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
}

// Gives -1 for a null item or a failed query; FillBranch and Selected test for that before
// indexing.
LPARAM ParamOf(HWND dlg, HTREEITEM item) {
  TVITEM it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  if (!item || !SendMessage(BrowseTree(dlg), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it))) return -1;
  return it.lParam;
}

void FillBranch(HWND dlg, Browser& b, HTREEITEM item) {
  LPARAM i = ParamOf(dlg, item);
  if (i < 0 || b.filled[static_cast<size_t>(i)]) return;
  // Marked before listing, so opening the branch again, or reaching it through SelectPath, does
  // not add the same children twice.
  b.filled[static_cast<size_t>(i)] = true;
  // This must be a copy: AddItem pushes onto b.paths, which may reallocate and leave a reference
  // dangling while the loop still uses dir.
  std::string dir = b.paths[static_cast<size_t>(i)];
  auto subs = SubFolders(dir);
  for (auto& n : subs) AddItem(dlg, b, item, n, JoinPath(dir, n));
  // AddItem claimed a child for every item without looking. With none found, the claim is
  // withdrawn so the item no longer offers to expand.
  if (subs.empty()) {
    TVITEM it{};
    it.mask = TVIF_CHILDREN | TVIF_HANDLE;
    it.hItem = item;
    it.cChildren = 0;
    SendMessage(BrowseTree(dlg), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  }
}

// Lowers ASCII letters only and leaves the second byte of a double-byte character alone, since it
// can fall in the A to Z range: 0x41 after a lead byte stays, while 0x41 by itself becomes 0x61.
std::string Lower(std::string s) {
  bool trail = false;
  for (auto& c : s) {
    auto u = static_cast<unsigned char>(c);
    if (!trail && u >= 'A' && u <= 'Z') c = static_cast<char>(u + 32);
    trail = !trail && IsLead(u);
  }
  return s;
}

// Opens the tree down to a folder and selects it; false when it is not in
// the tree.
bool SelectPath(HWND dlg, Browser& b, const std::string& path) {
  std::string full;
  if (!wp::FullWinPath(path.c_str(), &full)) return false;
  // "C:\Work\" loses its final backslash so that it can equal a folder's path in the tree; "C:\",
  // at three characters, keeps it.
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  std::string want = Lower(full);
  HWND tree = BrowseTree(dlg);
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  HTREEITEM found = nullptr;
  while (item) {
    std::string p = Lower(b.paths[static_cast<size_t>(ParamOf(dlg, item))]);
    // Ending the prefix with a separator keeps "c:\work" from passing as the parent of
    // "c:\workshop". A drive root that already ends in one is used as it is.
    std::string prefix = p.back() == '\\' ? p : p + "\\";
    if (p == want) {
      found = item;
      break;
    }
    if (want.compare(0, prefix.size(), prefix) == 0) {  // inside it: open and go down
      // The branch must be filled before its first child is asked for, as one never opened has no
      // children yet. If it stays empty, the child is null, the loop ends and the result is false.
      FillBranch(dlg, b, item);
      SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
      item = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
      continue;
    }
    item = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
  }
  if (!found) return false;
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(found));
  SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(found));
  return true;
}

std::string Selected(HWND dlg, const Browser& b) {
  auto sel = reinterpret_cast<HTREEITEM>(SendMessage(BrowseTree(dlg), TVM_GETNEXTITEM, TVGN_CARET, 0));
  LPARAM i = ParamOf(dlg, sel);
  return i < 0 ? std::string() : b.paths[static_cast<size_t>(i)];
}

// The item list is only lent to the callback: it is freed as soon as the call returns, so a
// callback that wants to keep it must copy it. An empty path is passed as a null list.
void Tell(HWND dlg, Browser& b, UINT msg, const std::string& path) {
  if (!b.bi->lpfn) return;
  LPITEMIDLIST pidl = path.empty() ? nullptr : ILCreateFromPath(path.c_str());
  b.bi->lpfn(dlg, msg, reinterpret_cast<LPARAM>(pidl), b.bi->lParam);
  ILFree(pidl);
}

void Build(HWND dlg, Browser& b) {
  SetWindowText(dlg, "フォルダーの参照");
  const BROWSEINFO& bi = *b.bi;
  Make(dlg, "STATIC", bi.lpszTitle ? bi.lpszTitle : "", SS_LEFT | SS_NOPREFIX, 10, 10, 300, 32, IDC_BROWSE_TITLE);
  // The tree's bottom stays at 286 either way: without a status line it starts at 46 and is 240
  // high, with one it starts at 66 and is 220 high.
  int top = 46;
  if (bi.ulFlags & BIF_STATUSTEXT) {
    Make(dlg, "STATIC", "", SS_LEFT | SS_NOPREFIX, 10, top, 300, 16, IDC_BROWSE_STATUS);
    top += 20;
  }
  Make(dlg, WC_TREEVIEW, "", WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 10, top, 300,
       286 - top, IDC_BROWSE_TREE, WS_EX_CLIENTEDGE);
  Make(dlg, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 296, 75, 23, IDOK);
  Make(dlg, "BUTTON", "キャンセル", WS_TABSTOP, 235, 296, 75, 23, IDCANCEL);
  std::string root = PathOf(bi.pidlRoot);
  // A root that is missing or is not a folder falls back to the list of drives.
  if (!root.empty() && IsFolder(root)) {
    size_t sep = LastSeparator(root);
    // "C:\Work" is shown as "Work", but "C:\" has nothing after its separator and is shown whole.
    std::string name = sep == std::string::npos || sep + 1 >= root.size() ? root : root.substr(sep + 1);
    HTREEITEM r = AddItem(dlg, b, TVI_ROOT, name, root);
    FillBranch(dlg, b, r);
    SendMessage(BrowseTree(dlg), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(r));
  } else {
    for (auto& d : DriveRoots()) AddItem(dlg, b, TVI_ROOT, "(" + d.substr(0, 2) + ")", d);
  }
  EnableWindow(GetDlgItem(dlg, IDOK), FALSE);  // until a folder is chosen
  SizeAndCentre(dlg, 320, 330);
}

INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* b = reinterpret_cast<Browser*>(GetWindowLongPtr(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dlg, DWLP_USER, lParam);
      b = reinterpret_cast<Browser*>(lParam);
      Build(dlg, *b);
      // Sent after Build, so the callback can already set the selection or status text from inside
      // this call.
      Tell(dlg, *b, BFFM_INITIALIZED, std::string());
      return TRUE;  // the tree is the first to take the focus
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
      if (!b || nm->hdr.idFrom != IDC_BROWSE_TREE) return FALSE;
      // Children are added while the branch is about to open, so they exist when the tree shows
      // it. Collapsing does not list anything.
      if (nm->hdr.code == TVN_ITEMEXPANDING && (nm->action & TVE_EXPAND)) FillBranch(dlg, *b, nm->itemNew.hItem);
      if (nm->hdr.code == TVN_SELCHANGED) {
        std::string p = Selected(dlg, *b);
        // OK is set before the callback runs, so a callback that answers with BFFM_ENABLEOK has
        // the last word for this selection.
        EnableWindow(GetDlgItem(dlg, IDOK), !p.empty());
        Tell(dlg, *b, BFFM_SELCHANGED, p);
      }
      return FALSE;
    }
    case BFFM_SETSELECTION:
      if (b) {
        // A nonzero wParam means lParam is a path string; zero means it is an item list.
        std::string p = wParam ? std::string(lParam ? reinterpret_cast<LPCSTR>(lParam) : "")
                               : PathOf(reinterpret_cast<LPCITEMIDLIST>(lParam));
        if (!p.empty()) SelectPath(dlg, *b, p);
      }
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dlg, IDOK), lParam ? TRUE : FALSE);
      return TRUE;
    case BFFM_SETSTATUSTEXT:
      SetDlgItemText(dlg, IDC_BROWSE_STATUS, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return TRUE;
    case WM_COMMAND:
      if (!b) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // The path is copied while the tree still exists. With nothing selected the dialog stays
        // open.
        b->chosen = Selected(dlg, *b);
        if (!b->chosen.empty()) EndDialog(dlg, IDOK);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
      }
      return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace ctl

LPITEMIDLIST ILCreateFromPath(LPCSTR path) {
  if (!path) return nullptr;
  size_t n = strlen(path) + 1;
  // The item's size field has 16 bits, so the text with its terminator and the two size bytes may
  // not exceed 65535.
  if (n + 2 > 0xFFFF) return nullptr;
  // One item holding the path, then the empty item that ends the list.
  auto* p = static_cast<BYTE*>(std::malloc(2 + n + 2));
  if (!p) return nullptr;
  // For "C:\" n is 4 and cb is 6; the block has 8 bytes, the last two being the zero size that
  // ends the list.
  USHORT cb = static_cast<USHORT>(2 + n);
  memcpy(p, &cb, 2);
  memcpy(p + 2, path, n);
  p[2 + n] = p[3 + n] = 0;
  return reinterpret_cast<LPITEMIDLIST>(p);
}

void ILFree(LPITEMIDLIST pidl) { std::free(pidl); }

// The buffer must hold MAX_PATH bytes. A path that does not fit with its terminator is not cut:
// the buffer gets an empty string and the result is FALSE.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path) {
  if (!path) return FALSE;
  std::string p = ctl::PathOf(pidl);
  path[0] = 0;
  if (p.empty() || p.size() >= MAX_PATH) return FALSE;
  memcpy(path, p.c_str(), p.size() + 1);
  return TRUE;
}

// The returned list is a malloc block that the caller owns and releases with ILFree. Cancelling
// gives null and leaves pszDisplayName untouched.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi) {
  if (!bi) return nullptr;
  ctl::Browser b{bi, {}, {}, {}};
  INT_PTR r = ctl::ModalTemplateRun(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, bi->hwndOwner, ctl::Proc,
                                    reinterpret_cast<LPARAM>(&b));
  if (r != IDOK || b.chosen.empty()) return nullptr;
  if (bi->pszDisplayName) {
    size_t sep = ctl::LastSeparator(b.chosen);
    // "C:\Work" gives "Work"; the root "C:\" gives "C:".
    std::string name = sep == std::string::npos || sep + 1 >= b.chosen.size() ? b.chosen.substr(0, 2) : b.chosen.substr(sep + 1);
    size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    memcpy(bi->pszDisplayName, name.data(), n);
    bi->pszDisplayName[n] = 0;
  }
  return ILCreateFromPath(b.chosen.c_str());
}
