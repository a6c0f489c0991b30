// Folder dialog of the outside dialog library over the shell's folder
// browser: owner, flags, prompt, root and the folder shown first in;
// ShowDialog answers IDOK (1) with the chosen folder, or IDCANCEL (2).
#pragma once

#include "win/cstring.h"
#include "win/types.h"

class ClFolderReference {
 public:
  ClFolderReference(HWND owner, UINT flags, const char* prompt, const char* root, const char* initial, int option);
  int ShowDialog();
  const CString& GetPathName() const { return m_path; }

 private:
  HWND m_owner;
  UINT m_flags;
  CString m_prompt, m_root, m_initial, m_path;
};
