// The folder dialog over SHBrowseForFolder, opened on the folder given.
#include "ClFolderReference.h"

#include <cstdlib>

#include "win/shlobj.h"

namespace {
// Runs as the browser's callback; the selection has to wait for BFFM_INITIALIZED, and TRUE marks
// the value sent as a path string, not an item list.
int FolderRefStart(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  const char* initial = reinterpret_cast<const char*>(data);
  if (msg == BFFM_INITIALIZED && initial && *initial)
    ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(initial));
  return 0;
}
}  // namespace

ClFolderReference::ClFolderReference(HWND owner, UINT flags, const char* prompt, const char* root, const char* initial,
                                     int)
    : m_owner(owner), m_flags(flags), m_prompt(prompt ? prompt : ""), m_root(root ? root : ""),
      m_initial(initial ? initial : "") {}

// A start of "C:\Data\" is trimmed to "C:\Data", while "C:\" has only three characters and keeps
// its separator.
int ClFolderReference::ShowDialog() {
  // The browser selects a folder without its trailing separator.
  CString start = m_initial;
  while (start.GetLength() > 3 && start.Right(1) == "\\") start = start.Left(start.GetLength() - 1);
  char name[MAX_PATH] = {};
  BROWSEINFO bi{};
  bi.hwndOwner = m_owner;
  // A null root lets the browser start at the desktop; otherwise the list created here is freed
  // after the browse.
  bi.pidlRoot = m_root.IsEmpty() ? nullptr : ILCreateFromPath(m_root);
  bi.pszDisplayName = name;
  bi.lpszTitle = m_prompt;
  bi.ulFlags = m_flags | BIF_RETURNONLYFSDIRS;
  bi.lpfn = FolderRefStart;
  // Points into the local start, which outlives the modal call.
  bi.lParam = reinterpret_cast<LPARAM>(start.GetString());
  LPITEMIDLIST chosen = SHBrowseForFolder(&bi);
  if (bi.pidlRoot) ILFree(const_cast<LPITEMIDLIST>(bi.pidlRoot));
  if (!chosen) return IDCANCEL;
  char path[MAX_PATH] = {};
  const BOOL ok = SHGetPathFromIDList(chosen, path);
  ILFree(chosen);
  // A choice without a file system path counts as a cancel and leaves m_path unchanged.
  if (!ok) return IDCANCEL;
  m_path = path;
  return IDOK;
}
