// Save-as (or open) file dialog of the outside dialog library: the caller's
// flags, filter ("name|pattern||"), title and initial folder and name; the
// chosen full path after IDOK.
#pragma once

#include "win/cstring.h"
#include "win/types.h"

class CWnd;

class ClFileReference {
 public:
  ClFileReference(BOOL open, DWORD flags, const char* filter, const char* title, const char* folder,
                  const char* file, CWnd* parent);
  INT_PTR DoModal();
  const CString& GetPathName() const { return m_path; }

 private:
  BOOL m_open;
  DWORD m_flags;
  CString m_filter, m_title, m_folder, m_file, m_path;
  CWnd* m_parent;
};
