// The file dialog over CFileDialog.
#include "ClFileReference.h"

#include "win/afxdlgs.h"

// A null text is stored as an empty one.
ClFileReference::ClFileReference(BOOL open, DWORD flags, const char* filter, const char* title, const char* folder,
                                 const char* file, CWnd* parent)
    : m_open(open), m_flags(flags), m_filter(filter ? filter : ""), m_title(title ? title : ""),
      m_folder(folder ? folder : ""), m_file(file ? file : ""), m_parent(parent) {}

INT_PTR ClFileReference::DoModal() {
  CFileDialog dlg(m_open, nullptr, m_file, m_flags, m_filter, m_parent);
  // The structure keeps bare pointers, so m_title and m_folder must stay unchanged until the
  // dialog closes.
  dlg.m_ofn.lpstrTitle = m_title;
  dlg.m_ofn.lpstrInitialDir = m_folder;
  const INT_PTR r = dlg.DoModal();
  // After a cancel m_path keeps its earlier value, so check for IDOK first.
  if (r == IDOK) m_path = dlg.GetPathName();
  return r;
}
