// The print and print-setup dialogs: printers from the printer layer (the
// virtual printer and the CUPS queues), the five paper sizes the reports
// use, orientation, and for printing the copies, collation and page range.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ctlint.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "win/afxdlgs.h"
#include "win/commdlg.h"
#include "win/globalmem.h"

namespace ctl {

INT_PTR ModalTemplateRun(DWORD style, HWND owner, DLGPROC proc, LPARAM init);
void SizeAndCentre(HWND dlg, int cw, int ch);
// PrintDlgA clears this on entry and stores the reason here when it rejects a call.
extern DWORD g_error;

namespace {

// A paper's position in kPapers is also its index in the combo box. PrintdlgAccept turns the
// selection back into a code by that index, so the list must be filled in this order and stay
// unsorted.
struct Paper {
  short code;
  const char* name;
};
const Paper kPapers[] = {{DMPAPER_A4, "A4 (210 x 297 mm)"}, {DMPAPER_B4, "B4 (257 x 364 mm)"},
                         {DMPAPER_A5, "A5 (148 x 210 mm)"}, {DMPAPER_A3, "A3 (297 x 420 mm)"},
                         {DMPAPER_B5, "B5 (182 x 257 mm)"}};

// Lives on PrintDlgA's stack while the dialog runs, which reaches it through DWLP_USER. dm is a
// working copy: the caller's memory blocks are replaced only in Finish, so a cancel leaves them as
// they were.
struct PrintDlgState {
  LPPRINTDLGA pd = nullptr;
  bool setup = false;
  DEVMODEA dm{};
  std::string printer;
  std::vector<std::string> printers;
};

// The device name a DEVNAMES block holds, else the device mode's.
std::string DeviceOf(HGLOBAL names, const DEVMODEA* dm) {
  if (names) {
    const size_t n = GlobalSize(names);
    const auto* b = static_cast<const char*>(GlobalLock(names));
    std::string s;
    if (b && n >= sizeof(DEVNAMES)) {
      DEVNAMES dn;
      // Copied to a local so that the header is read without relying on the block's alignment.
      std::memcpy(&dn, b, sizeof dn);
      // The offset comes from the caller's block and is used only if it lies past the header,
      // inside the block, and a terminating zero follows before the end. In a 32 byte block,
      // offset 4 falls in the 8 byte header and is refused; offset 16 needs a zero within the last
      // 16 bytes.
      if (dn.wDeviceOffset >= sizeof(DEVNAMES) && dn.wDeviceOffset < n && std::memchr(b + dn.wDeviceOffset, 0, n - dn.wDeviceOffset))
        s = b + dn.wDeviceOffset;
    }
    GlobalUnlock(names);
    if (!s.empty()) return s;
  }
  return dm && dm->dmDeviceName[0] ? std::string(reinterpret_cast<const char*>(dm->dmDeviceName)) : std::string();
}

// Copies the data into a new movable block that the caller owns, or returns null when the
// allocation fails.
HGLOBAL Block(const void* data, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (h) {
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
  }
  return h;
}

// Hands the result back: new blocks of the chosen printer, a DC when asked.
bool Finish(PrintDlgState& s) {
  LPPRINTDLGA pd = s.pd;
  // The device mode holds only a name cut to its fixed field, while the DEVNAMES block is built
  // from the full name. DeviceOf therefore looks in the names block first.
  std::strncpy(reinterpret_cast<char*>(s.dm.dmDeviceName), s.printer.c_str(), CCHDEVICENAME - 1);
  // Both new blocks are made before the old ones are freed. If either fails, the caller keeps its
  // own blocks unchanged.
  HGLOBAL dm = Block(&s.dm, sizeof s.dm), dn = wp::DevNamesFor(s.printer);
  if (!dm || !dn) {
    if (dm) GlobalFree(dm);
    if (dn) GlobalFree(dn);
    return false;
  }
  // From here on, handles and pointers the caller took from the old blocks are invalid. The new
  // blocks belong to the caller.
  if (pd->hDevMode) GlobalFree(pd->hDevMode);
  if (pd->hDevNames) GlobalFree(pd->hDevNames);
  pd->hDevMode = dm;
  pd->hDevNames = dn;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) pd->hDC = CreateDCA(nullptr, s.printer.c_str(), nullptr, &s.dm);
  return true;
}

enum { kIdOk = IDOK, kIdCancel = IDCANCEL };

void PrintdlgBuild(HWND dlg, PrintDlgState& s) {
  SetWindowText(dlg, s.setup ? "プリンターの設定" : "印刷");
  const DWORD f = s.pd->Flags;
  Make(dlg, "STATIC", "プリンター名(&N):", SS_LEFT, 10, 14, 100, 16, 0xFFFF);
  HWND list = Make(dlg, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, 112, 10, 260, 160, IDC_PD_PRINTER);
  for (size_t i = 0; i < s.printers.size(); ++i) {
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.printers[i].c_str()));
    // Selects the entry as soon as it has been added, since the index must exist by then.
    if (s.printers[i] == s.printer) SendMessage(list, CB_SETCURSEL, i, 0);
  }
  Make(dlg, "STATIC", "用紙サイズ(&Z):", SS_LEFT, 10, 46, 100, 16, 0xFFFF);
  HWND paper = Make(dlg, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, 112, 42, 260, 160, IDC_PD_PAPER);
  for (size_t i = 0; i < std::size(kPapers); ++i) {
    SendMessage(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPapers[i].name));
    // A paper outside the table leaves the combo box without a selection, and PrintdlgAccept then
    // keeps the code that the device mode already has.
    if (kPapers[i].code == s.dm.dmPaperSize) SendMessage(paper, CB_SETCURSEL, i, 0);
  }
  Make(dlg, "BUTTON", "印刷の向き", BS_GROUPBOX, 10, 74, 170, 70, 0xFFFF);
  Make(dlg, "BUTTON", "縦(&O)", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 22, 94, 140, 18, IDC_PD_PORTRAIT);
  Make(dlg, "BUTTON", "横(&A)", BS_AUTORADIOBUTTON, 22, 116, 140, 18, IDC_PD_LANDSCAPE);
  CheckRadioButton(dlg, IDC_PD_PORTRAIT, IDC_PD_LANDSCAPE,
                   s.dm.dmOrientation == DMORIENT_LANDSCAPE ? IDC_PD_LANDSCAPE : IDC_PD_PORTRAIT);
  // Height used so far. The setup form places its buttons at 160 and is 196 high; the print form
  // adds the range and copies boxes, raising this to 250, with buttons at 254 and a height of 290.
  int bottom = 156;
  if (!s.setup) {
    Make(dlg, "BUTTON", "印刷範囲", BS_GROUPBOX, 10, 156, 200, 84, 0xFFFF);
    Make(dlg, "BUTTON", "すべて(&L)", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 22, 176, 160, 18, IDC_PD_ALL);
    HWND pages = Make(dlg, "BUTTON", "ページ指定(&G)", BS_AUTORADIOBUTTON, 22, 198, 100, 18, IDC_PD_PAGES);
    char num[16];
    std::snprintf(num, sizeof num, "%u", s.pd->nFromPage);
    // WS_GROUP ends the radio group of the two range buttons, so that the arrow keys do not run on
    // into the edit fields.
    HWND from = Make(dlg, "EDIT", num, WS_TABSTOP | WS_GROUP | ES_NUMBER, 40, 216, 50, 20, IDC_PD_FROM, WS_EX_CLIENTEDGE);
    Make(dlg, "STATIC", "～", SS_CENTER, 92, 218, 20, 16, 0xFFFF);
    std::snprintf(num, sizeof num, "%u", s.pd->nToPage);
    HWND to = Make(dlg, "EDIT", num, WS_TABSTOP | ES_NUMBER, 114, 216, 50, 20, IDC_PD_TO, WS_EX_CLIENTEDGE);
    CheckRadioButton(dlg, IDC_PD_ALL, IDC_PD_PAGES, (f & PD_PAGENUMS) ? IDC_PD_PAGES : IDC_PD_ALL);
    if (f & PD_NOPAGENUMS)
      for (HWND w : {pages, from, to}) EnableWindow(w, FALSE);
    Make(dlg, "BUTTON", "部数", BS_GROUPBOX, 220, 156, 152, 84, 0xFFFF);
    Make(dlg, "STATIC", "部数(&C):", SS_LEFT, 232, 180, 60, 16, 0xFFFF);
    // The flag says where the caller keeps the count: in the device mode or in nCopies. A count of
    // 0 is shown as 1.
    const WORD copies = (f & PD_USEDEVMODECOPIESANDCOLLATE) ? std::max<short>(1, s.dm.dmCopies) : std::max<WORD>(1, s.pd->nCopies);
    std::snprintf(num, sizeof num, "%u", copies);
    Make(dlg, "EDIT", num, WS_TABSTOP | ES_NUMBER, 296, 176, 60, 20, IDC_PD_COPIES, WS_EX_CLIENTEDGE);
    Make(dlg, "BUTTON", "部単位で印刷(&T)", WS_TABSTOP | BS_AUTOCHECKBOX, 232, 206, 130, 18, IDC_PD_COLLATE);
    const bool collate = (f & PD_USEDEVMODECOPIESANDCOLLATE) ? s.dm.dmCollate == DMCOLLATE_TRUE : (f & PD_COLLATE) != 0;
    CheckDlgButton(dlg, IDC_PD_COLLATE, collate ? BST_CHECKED : BST_UNCHECKED);
    bottom = 250;
  }
  Make(dlg, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 190, bottom + 4, 88, 26, kIdOk);
  Make(dlg, "BUTTON", "キャンセル", WS_TABSTOP, 284, bottom + 4, 88, 26, kIdCancel);
  SizeAndCentre(dlg, 384, bottom + 40);
}

// An empty field gives 0. For the copies that is raised to 1, and as a first page it is refused
// when the minimum page is 1.
int Number(HWND dlg, int id) {
  char b[16] = {};
  GetDlgItemText(dlg, id, b, sizeof b);
  return std::atoi(b);
}

// Reads the controls into the device mode and the caller's structure. A false result keeps the
// dialog open, either for a bad page range or because Finish could not build its blocks.
bool PrintdlgAccept(HWND dlg, PrintDlgState& s) {
  const int p = static_cast<int>(SendDlgItemMessage(dlg, IDC_PD_PRINTER, CB_GETCURSEL, 0, 0));
  if (p >= 0 && p < static_cast<int>(s.printers.size()) && s.printers[p] != s.printer) {
    // Another printer: its defaults, with what the user chose here.
    DEVMODEA d{};
    // Has to come before the paper, orientation and copies are stored, because it replaces the
    // whole device mode. If the defaults cannot be read, the previous mode goes on under the new
    // printer's name.
    if (wp::GetPrinterDefaults(s.printers[p].c_str(), &d)) s.dm = d;
    s.printer = s.printers[p];
  }
  const int k = static_cast<int>(SendDlgItemMessage(dlg, IDC_PD_PAPER, CB_GETCURSEL, 0, 0));
  if (k >= 0 && k < static_cast<int>(std::size(kPapers))) {
    s.dm.dmPaperSize = kPapers[k].code;
    // Clears custom dimensions, so that none from the earlier mode remain beside the chosen paper
    // code.
    s.dm.dmPaperLength = s.dm.dmPaperWidth = 0;
    s.dm.dmFields |= DM_PAPERSIZE;
  }
  s.dm.dmOrientation = IsDlgButtonChecked(dlg, IDC_PD_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  s.dm.dmFields |= DM_ORIENTATION;
  LPPRINTDLGA pd = s.pd;
  if (!s.setup) {
    // The upper limit fits both the short in the device mode and the WORD in nCopies.
    const int copies = std::clamp(Number(dlg, IDC_PD_COPIES), 1, 9999);
    const bool collate = IsDlgButtonChecked(dlg, IDC_PD_COLLATE) == BST_CHECKED;
    if (IsDlgButtonChecked(dlg, IDC_PD_PAGES) == BST_CHECKED) {
      const int from = Number(dlg, IDC_PD_FROM), to = Number(dlg, IDC_PD_TO);
      // Checked before the page fields and flags of pd are written. With pages 1 to 10 allowed, 0
      // to 3, 3 to 12 and 5 to 2 are refused, while 3 to 3 is a valid single page.
      if (from < pd->nMinPage || to > pd->nMaxPage || from > to) {
        char text[128];
        std::snprintf(text, sizeof text, "ページ範囲は %u ～ %u の間で指定してください。", pd->nMinPage, pd->nMaxPage);
        MessageBox(dlg, text, "印刷", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dlg, IDC_PD_FROM));
        return false;
      }
      pd->Flags = (pd->Flags & ~PD_SELECTION) | PD_PAGENUMS;
      pd->nFromPage = static_cast<WORD>(from);
      pd->nToPage = static_cast<WORD>(to);
    } else {
      // Printing everything clears both flags; the dialog has no button for printing a selection.
      pd->Flags &= ~(PD_PAGENUMS | PD_SELECTION);
    }
    // The count goes to one place and the other is set to 1, so that it cannot be applied twice.
    // Three copies are stored as 3 and 1, not as 3 and 3, which could print nine.
    if (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
      s.dm.dmCopies = static_cast<short>(copies);
      s.dm.dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
      s.dm.dmFields |= DM_COPIES | DM_COLLATE;
      pd->nCopies = 1;
    } else {
      pd->nCopies = static_cast<WORD>(copies);
      s.dm.dmCopies = 1;
      pd->Flags = collate ? pd->Flags | PD_COLLATE : pd->Flags & ~PD_COLLATE;
    }
  }
  return Finish(s);
}

INT_PTR CALLBACK PrintdlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<PrintDlgState*>(GetWindowLongPtr(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // Stored before the controls are built, so that commands they send during creation already
      // find the state. Commands arriving earlier see null and are ignored.
      SetWindowLongPtr(dlg, DWLP_USER, lParam);
      PrintdlgBuild(dlg, *reinterpret_cast<PrintDlgState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (!s) return FALSE;
      if (LOWORD(wParam) == kIdOk) {
        // The dialog ends only when everything was accepted; otherwise the user can correct the
        // entries and try again.
        if (PrintdlgAccept(dlg, *s)) EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == kIdCancel) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace
}  // namespace ctl

// Settles the printer and device mode first, then either hands back the defaults at once or runs
// the dialog. The caller's structure carries both the input and the result.
BOOL PrintDlgA(LPPRINTDLGA pd) {
  ctl::g_error = 0;
  // The fields from hInstance on are not used here, so a structure that ends just before them is
  // accepted.
  if (!pd || pd->lStructSize < offsetof(PRINTDLGA, hInstance)) {
    ctl::g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  ctl::PrintDlgState s;
  s.pd = pd;
  s.setup = (pd->Flags & PD_PRINTSETUP) != 0;
  s.printers = wp::PrinterNames();
  const DEVMODEA* given = pd->hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(pd->hDevMode)) : nullptr;
  // A block shorter than DEVMODEA is not copied, as that would read past its end; the working copy
  // then stays zeroed.
  if (given && GlobalSize(pd->hDevMode) >= sizeof(DEVMODEA)) s.dm = *given;
  // Must run while the block is locked, since the device name may be read through given.
  std::string name = ctl::DeviceOf(pd->hDevNames, given);
  if (pd->hDevMode) GlobalUnlock(pd->hDevMode);
  // A missing name, or a printer that is no longer in the list, switches to the default printer.
  // Its own defaults then take the place of the caller's device mode, which was meant for another
  // device.
  if (name.empty() || std::find(s.printers.begin(), s.printers.end(), name) == s.printers.end() ||
      (pd->Flags & PD_RETURNDEFAULT)) {
    name = wp::DefaultPrinterName();
    if (!wp::GetPrinterDefaults(name.c_str(), &s.dm)) {
      ctl::g_error = PDERR_NODEFAULTPRN;
      return FALSE;
    }
  }
  s.printer = name;
  if (pd->Flags & PD_RETURNDEFAULT) {
    if (pd->hDevMode || pd->hDevNames) {
      ctl::g_error = CDERR_STRUCTSIZE;  // the caller must not pass blocks
      return FALSE;
    }
    return ctl::Finish(s) ? TRUE : FALSE;
  }
  const INT_PTR r = ctl::ModalTemplateRun(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, pd->hwndOwner, ctl::PrintdlgProc,
                                          reinterpret_cast<LPARAM>(&s));
  // A cancel returns FALSE too, but without an error code being set here, which lets the caller
  // tell it from a rejected call.
  return r == IDOK ? TRUE : FALSE;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CDialog() {
  m_pd = PRINTDLGA{};
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  // Starts with the range 1 to 1 inside limits of 1 to 0xFFFF, so the dialog's initial page
  // numbers are valid as they stand.
  m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
  m_pParentWnd = pParentWnd;
}

// The object owns both memory blocks and gives up the lock that GetDevMode holds before freeing
// them. m_pd.hDC is not deleted here; it is left to whoever takes the DC.
CPrintDialog::~CPrintDialog() {
  if (m_hLocked) GlobalUnlock(m_hLocked);
  if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  // PrintDlgA may free the device mode block and put a new one in its place, so the lock is
  // dropped first. Pointers from an earlier GetDevMode must not be used after this.
  if (m_hLocked) {
    GlobalUnlock(m_hLocked);
    m_hLocked = nullptr;
  }
  return PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  if (m_hLocked) {
    GlobalUnlock(m_hLocked);
    m_hLocked = nullptr;
  }
  // The old blocks have to go first, because PrintDlgA refuses a request for defaults that comes
  // with blocks.
  if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
  m_pd.hDevMode = m_pd.hDevNames = nullptr;
  const DWORD keep = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL ok = PrintDlgA(&m_pd);
  // Restored on success and failure alike, or a later DoModal would return the defaults without
  // showing a dialog.
  m_pd.Flags = keep;
  return ok;
}

// The block is locked once and stays locked, so repeated calls return the same pointer. It is
// valid until DoModal, GetDefaults or the destructor, and the caller does not unlock it.
DEVMODEA* CPrintDialog::GetDevMode() const {
  if (!m_pd.hDevMode) return nullptr;
  if (m_hLocked != m_pd.hDevMode) {
    if (m_hLocked) GlobalUnlock(m_hLocked);
    m_hLocked = m_pd.hDevMode;
    m_pLocked = static_cast<DEVMODEA*>(GlobalLock(m_hLocked));
  }
  return m_pLocked;
}

// which is 0 for the driver, 1 for the device and anything else for the output port. The offset
// passes the same checks as in DeviceOf, and a bad one gives an empty string.
CString CPrintDialog::Name(int which) const {
  if (!m_pd.hDevNames) return CString();
  const size_t n = GlobalSize(m_pd.hDevNames);
  const auto* b = static_cast<const char*>(GlobalLock(m_pd.hDevNames));
  CString out;
  if (b && n >= sizeof(DEVNAMES)) {
    DEVNAMES dn;
    std::memcpy(&dn, b, sizeof dn);
    const WORD off = which == 0 ? dn.wDriverOffset : which == 1 ? dn.wDeviceOffset : dn.wOutputOffset;
    if (off >= sizeof(DEVNAMES) && off < n && std::memchr(b + off, 0, n - off)) out = b + off;
  }
  GlobalUnlock(m_pd.hDevNames);
  return out;
}

CString CPrintDialog::GetDriverName() const { return Name(0); }
CString CPrintDialog::GetDeviceName() const { return Name(1); }
CString CPrintDialog::GetPortName() const { return Name(2); }
// Without a chosen page range both getters return -1, which no real page number can be.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

int CPrintDialog::GetCopies() const {
  // Under this flag PrintdlgAccept sets nCopies to 1 and keeps the real count in the device mode.
  // Without a block the answer is 1.
  if (m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
    const DEVMODEA* dm = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    const int c = dm ? dm->dmCopies : 1;
    // Locks are counted, so this releases just the one taken above and leaves a pointer from
    // GetDevMode valid.
    if (m_pd.hDevMode) GlobalUnlock(m_pd.hDevMode);
    return c;
  }
  return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const {
  if (m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
    const DEVMODEA* dm = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    // Without a device mode the answer is not collated.
    const bool c = dm && dm->dmCollate == DMCOLLATE_TRUE;
    if (m_pd.hDevMode) GlobalUnlock(m_pd.hDevMode);
    return c;
  }
  return (m_pd.Flags & PD_COLLATE) != 0;
}

HDC CPrintDialog::CreatePrinterDC() {
  // Stays locked until CreateDCA has read it. A null device mode makes CreateDCA use the printer's
  // own defaults.
  const DEVMODEA* dm = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
  m_pd.hDC = CreateDCA(nullptr, GetDeviceName(), nullptr, dm);
  if (m_pd.hDevMode) GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}
