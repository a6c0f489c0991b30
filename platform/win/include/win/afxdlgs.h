// The framework's file dialog over GetOpenFileName / GetSaveFileName: the
// filter given as "text|pattern|...||", the chosen path and its parts; and
// its print dialog over PrintDlgA.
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

struct DEVMODEA;

// The framework's print dialog over PrintDlgA: the print or print-setup
// dialog, the chosen printer's blocks (owned by the dialog object), the
// range, copies and collation, and a printer DC made from the choice.
class CPrintDialog : public CDialog {
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;
  INT_PTR DoModal() override;
  // The default printer's blocks without a dialog; TRUE when there is one.
  BOOL GetDefaults();
  // The device mode, locked until the dialog object goes; null without one.
  DEVMODEA* GetDevMode() const;
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  int GetFromPage() const;
  int GetToPage() const;
  int GetCopies() const;
  BOOL PrintCollate() const;
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !(m_pd.Flags & PD_SELECTION); }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  // A printer DC of the choice (the caller deletes it), also kept in m_pd.hDC.
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }

  PRINTDLGA m_pd;

 private:
  CString Name(int which) const;
  mutable HGLOBAL m_hLocked = nullptr;
  mutable DEVMODEA* m_pLocked = nullptr;
};
