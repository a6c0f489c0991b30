// The framework's file dialog over GetOpenFileName / GetSaveFileName: the
// filter given as "text|pattern|...||", the chosen path and its parts.
#pragma once

#include <string>

#include "win/afxwnd.h"
#include "win/commdlg.h"

class CFileDialog : public CDialog {
 public:
  // Vista style and the structure size are taken and ignored: one look.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  ~CFileDialog() override;
  INT_PTR DoModal() override;
  CString GetPathName() const;   // "C:\dir\name.ext"
  CString GetFileName() const;   // "name.ext"
  CString GetFileExt() const;    // "ext"
  CString GetFileTitle() const;  // "name"
  CString GetFolderPath() const; // "C:\dir"

  OPENFILENAME m_ofn;

 protected:
  BOOL m_bOpenFileDialog;
  CWnd* m_pOwner;
  std::string m_filter;  // the filter with its '|' turned into NULs
  std::string m_defExt;
  char m_szFileName[MAX_PATH];
  char m_szFileTitle[MAX_PATH];
};
