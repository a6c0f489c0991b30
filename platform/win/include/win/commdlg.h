// The common file dialogs (open and save as) and the shell's folder browser,
// in the ANSI forms the system uses: dialogs of the control layer (wpctl)
// over Windows paths and the drive map.
#pragma once

#include "win/wnd.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of texts ending with an empty text
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
using OPENFILENAMEA = OPENFILENAME;
using LPOPENFILENAME = OPENFILENAME*;
using LPOPENFILENAMEA = OPENFILENAME*;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003
#define CDERR_STRUCTSIZE 0x0001

// TRUE with the chosen path in lpstrFile; FALSE when cancelled or on an
// error (CommDlgExtendedError; with FNERR_BUFFERTOOSMALL the first two
// bytes of lpstrFile hold the size needed).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
DWORD CommDlgExtendedError();
#define GetOpenFileNameA GetOpenFileName
#define GetSaveFileNameA GetSaveFileName

// Ids of the dialog's controls, for tests and hooks.
#define IDC_FILE_FOLDER 1088  // current folder (static)
#define IDC_FILE_LIST 1120    // folders and files (list box)
#define IDC_FILE_TYPES 1136   // filter (drop-down list)
#define IDC_FILE_DRIVES 1137  // drives (drop-down list)
#define IDC_FILE_NAME 1152    // name (edit)

// The print and print-setup dialogs (wpctl): printer, paper, orientation,
// and for printing copies, collation and the page range. hDevMode and
// hDevNames are movable global blocks (DEVMODEA, DEVNAMES); the dialog
// replaces them with new blocks of the chosen printer.
struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
using PRINTDLG = PRINTDLGA;
using LPPRINTDLGA = PRINTDLGA*;
using LPPRINTDLG = PRINTDLGA*;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B

// TRUE when the user chose OK (or, with PD_RETURNDEFAULT, the default
// printer's blocks were made without a dialog); FALSE when cancelled or on
// an error (CommDlgExtendedError).
BOOL PrintDlgA(LPPRINTDLGA pd);
#define PrintDlg PrintDlgA

// Ids of the print dialog's controls, for tests and hooks.
#define IDC_PD_PRINTER 1139  // printer (drop-down list)
#define IDC_PD_PAPER 1137    // paper (drop-down list)
#define IDC_PD_PORTRAIT 1056
#define IDC_PD_LANDSCAPE 1057
#define IDC_PD_ALL 1058
#define IDC_PD_PAGES 1059
#define IDC_PD_FROM 1152
#define IDC_PD_TO 1153
#define IDC_PD_COPIES 1154
#define IDC_PD_COLLATE 1041

// The colour dialog (wpctl): TRUE with the colour chosen in rgbResult;
// FALSE when cancelled. CC_RGBINIT starts on rgbResult; lpCustColors
// (16 entries, may be null) are offered as the custom colours.
struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
BOOL ChooseColor(LPCHOOSECOLOR cc);
#define ChooseColorA ChooseColor
// Ids of the colour dialog's value edits.
#define IDC_COLOR_RED 706
#define IDC_COLOR_GREEN 707
#define IDC_COLOR_BLUE 708
