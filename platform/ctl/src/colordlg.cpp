// The colour dialog: forty-eight basic colours, the sixteen custom ones
// the caller keeps, red, green and blue typed as numbers, and a sample of
// the colour chosen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ctlint.h"
#include "gdi/gdi.h"
#include "win/commdlg.h"

namespace ctl {

// Runs a modal colour picker and hands the choice back through the caller's CHOOSECOLOR.
// ChooseColor keeps a ColorDlg on its stack and passes its address to the dialog, where
// WM_INITDIALOG stores it in DWLP_USER for later messages. Its color field is the current choice:
// clicking a swatch sets it and rewrites the three number fields, while typing sets it from all
// three. The swatches are STATIC controls coloured by the brushes that WM_CTLCOLORSTATIC returns.
INT_PTR ModalTemplateRun(DWORD style, HWND owner, DLGPROC proc, LPARAM init);
void SizeAndCentre(HWND dlg, int cw, int ch);

namespace {

// Shown eight to a row although listed six to a line here: entry 8, RGB(255, 0, 0), starts the
// second row.
const COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255), RGB(0, 128, 255),
    RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),
    RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),    RGB(0, 0, 0),       RGB(128, 128, 0),
    RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};
// First control ids: basic swatches take 100 to 147, custom ones 200 to 215, the sample 300. The
// dialog procedure tells them apart by these ranges, so they must not overlap.
constexpr int kSwatch = 100, kCustom = 200, kSample = 300;

struct ColorDlg {
  CHOOSECOLOR* cc;
  COLORREF color;
  // One slot for each coloured control: 0 to 47 basic, 48 to 63 custom, 64 the sample. They are
  // owned here until WM_DESTROY.
  HBRUSH brushes[48 + 16 + 1] = {};
  bool typing = false;
};

COLORREF SwatchColor(const ColorDlg& d, int id) {
  if (id >= kSwatch && id < kSwatch + 48) return kBasic[id - kSwatch];
  // Custom colours are read from the caller's array at each call; with no array they show white.
  if (id >= kCustom && id < kCustom + 16) return d.cc->lpCustColors ? d.cc->lpCustColors[id - kCustom] : RGB(255, 255, 255);
  return d.color;
}

void ShowValues(HWND dlg, ColorDlg& d) {
  // Writing a field raises EN_CHANGE. Unguarded, going from (255, 0, 0) to (0, 128, 0) would read
  // 0, 0, 0 after the first write, turn the colour black and then put 0 in the green field.
  d.typing = true;
  SetDlgItemInt(dlg, IDC_COLOR_RED, GetRValue(d.color), FALSE);
  SetDlgItemInt(dlg, IDC_COLOR_GREEN, GetGValue(d.color), FALSE);
  SetDlgItemInt(dlg, IDC_COLOR_BLUE, GetBValue(d.color), FALSE);
  d.typing = false;
  InvalidateRect(GetDlgItem(dlg, kSample), nullptr, TRUE);
}

void ColordlgBuild(HWND dlg, ColorDlg& d) {
  SetWindowText(dlg, "色の設定");
  Make(dlg, "STATIC", "基本色(&B):", SS_LEFT, 10, 8, 200, 16, -1);
  // Swatch 13 lands in column 5 of row 1, at x 140, y 48, with id 113.
  for (int i = 0; i < 48; ++i)
    Make(dlg, "STATIC", "", SS_NOTIFY | WS_BORDER, 10 + (i % 8) * 26, 26 + (i / 8) * 22, 22, 18, kSwatch + i);
  Make(dlg, "STATIC", "作成した色(&C):", SS_LEFT, 10, 162, 200, 16, -1);
  for (int i = 0; i < 16; ++i)
    Make(dlg, "STATIC", "", SS_NOTIFY | WS_BORDER, 10 + (i % 8) * 26, 180 + (i / 8) * 22, 22, 18, kCustom + i);
  Make(dlg, "STATIC", "", WS_BORDER, 230, 26, 90, 60, kSample);
  const char* const names[3] = {"赤(&R):", "緑(&G):", "青(&U):"};
  for (int i = 0; i < 3; ++i) {
    Make(dlg, "STATIC", names[i], SS_LEFT, 230, 100 + i * 26, 50, 16, -1);
    Make(dlg, "EDIT", "", WS_TABSTOP | ES_NUMBER | ES_RIGHT, 282, 98 + i * 26, 38, 20, IDC_COLOR_RED + i,
         WS_EX_CLIENTEDGE);
    SendDlgItemMessage(dlg, IDC_COLOR_RED + i, EM_LIMITTEXT, 3, 0);
  }
  Make(dlg, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 232, 75, 23, IDOK);
  Make(dlg, "BUTTON", "キャンセル", WS_TABSTOP, 245, 232, 75, 23, IDCANCEL);
  ShowValues(dlg, d);
  SizeAndCentre(dlg, 330, 264);
}

void TakeTyped(HWND dlg, ColorDlg& d) {
  int v[3];
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    UINT n = GetDlgItemInt(dlg, IDC_COLOR_RED + i, &ok, FALSE);
    // An empty field counts as 0 and 300 is capped to 255; the field itself keeps what was typed.
    v[i] = ok ? static_cast<int>(n > 255 ? 255 : n) : 0;
  }
  d.color = RGB(v[0], v[1], v[2]);
  InvalidateRect(GetDlgItem(dlg, kSample), nullptr, TRUE);
}

INT_PTR CALLBACK ColordlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* d = reinterpret_cast<ColorDlg*>(GetWindowLongPtr(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // Stored before the controls are built, because they send messages back here while being
      // made and filled.
      SetWindowLongPtr(dlg, DWLP_USER, lParam);
      ColordlgBuild(dlg, *reinterpret_cast<ColorDlg*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      if (!d) return FALSE;
      int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      int slot = id >= kSwatch && id < kSwatch + 48 ? id - kSwatch
                 : id >= kCustom && id < kCustom + 16 ? 48 + id - kCustom
                 : id == kSample                        ? 64
                                                        : -1;
      if (slot < 0) return FALSE;
      // The custom and sample colours can change between paints, so the brush is made afresh and
      // the slot's old one deleted.
      if (d->brushes[slot]) DeleteObject(d->brushes[slot]);
      d->brushes[slot] = CreateSolidBrush(SwatchColor(*d, id));
      return reinterpret_cast<INT_PTR>(d->brushes[slot]);
    }
    case WM_COMMAND: {
      if (!d) return FALSE;
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK) {
        TakeTyped(dlg, *d);
        EndDialog(dlg, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
      } else if (code == STN_CLICKED && ((id >= kSwatch && id < kSwatch + 48) || (id >= kCustom && id < kCustom + 16))) {
        d->color = SwatchColor(*d, id);
        ShowValues(dlg, *d);
      } else if (code == EN_CHANGE && id >= IDC_COLOR_RED && id <= IDC_COLOR_BLUE && !d->typing) {
        TakeTyped(dlg, *d);
      }
      return TRUE;
    }
    case WM_DESTROY:
      if (d)
        for (HBRUSH& b : d->brushes)
          if (b) DeleteObject(b), b = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace
}  // namespace ctl

BOOL ChooseColor(LPCHOOSECOLOR cc) {
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) return FALSE;
  ctl::ColorDlg d{cc, (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0)};
  INT_PTR r = ctl::ModalTemplateRun(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, cc->hwndOwner, ctl::ColordlgProc,
                                    reinterpret_cast<LPARAM>(&d));
  // On cancel the caller's rgbResult stays as it was.
  if (r != IDOK) return FALSE;
  cc->rgbResult = d.color;
  return TRUE;
}
