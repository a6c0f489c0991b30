// The message box as a modal dialog of the dialog manager, built from the
// controls: the icon, the text sized to fit, and the button set of the MB_
// flags with its default button. The kernel's MessageBox runs it through its
// message-box driver (installed by InitControls).
#include <algorithm>
#include <cstring>
#include <vector>

#include "ctlint.h"
#include "win/wnddrv.h"

namespace ctl {
namespace {

struct MsgButton {
  int id;
  const char* text;
};

struct Box {
  const char* text;
  const char* caption;
  UINT type;
  std::vector<MsgButton> buttons;
  int def = 0;  // index of the default button
};

std::vector<MsgButton> ButtonsOf(UINT type) {
  const MsgButton ok{IDOK, "OK"}, cancel{IDCANCEL, "キャンセル"}, yes{IDYES, "はい(&Y)"}, no{IDNO, "いいえ(&N)"},
      abort{IDABORT, "中止(&A)"}, retry{IDRETRY, "再試行(&R)"}, ignore{IDIGNORE, "無視(&I)"},
      again{IDTRYAGAIN, "再実行(&T)"}, cont{IDCONTINUE, "続行(&C)"};
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_CANCELTRYCONTINUE: return {cancel, again, cont};
    default: return {ok};
  }
}

bool Has(const Box& b, int id) {
  return std::any_of(b.buttons.begin(), b.buttons.end(), [&](const MsgButton& x) { return x.id == id; });
}

// Esc and the close box answer Cancel, or OK in a box that has only OK;
// boxes without either (Yes/No, Abort/Retry/Ignore) wait for a button.
int EscapeAnswer(const Box& b) {
  if (Has(b, IDCANCEL)) return IDCANCEL;
  if (b.buttons.size() == 1 && b.buttons[0].id == IDOK) return IDOK;
  return 0;
}

HICON IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return LoadIcon(nullptr, IDI_HAND);
    case MB_ICONQUESTION: return LoadIcon(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIcon(nullptr, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIcon(nullptr, IDI_ASTERISK);
  }
  return nullptr;
}

constexpr int kMargin = 12, kIcon = 32, kBtnH = 23, kBtnMinW = 75, kBtnGap = 6;

void MsgboxBuild(HWND dlg, const Box& b) {
  SetWindowText(dlg, b.caption);
  HFONT font = DialogFont(9);
  HDC dc = GetDC(dlg);
  HGDIOBJ old = SelectObject(dc, font);
  int maxText = std::min(GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 480);
  RECT tr{0, 0, maxText, 0};
  const UINT textFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
  if (*b.text) DrawText(dc, b.text, -1, &tr, textFlags | DT_CALCRECT);
  else tr.bottom = LineHeight(dc);
  int btnW = kBtnMinW;
  for (auto& x : b.buttons) btnW = std::max(btnW, TextWidth(dc, x.text) + 16);
  SelectObject(dc, old);
  ReleaseDC(dlg, dc);

  HICON icon = IconOf(b.type);
  int textX = kMargin + (icon ? kIcon + kMargin : 0);
  int textW = tr.right - tr.left, textH = tr.bottom - tr.top;
  int textY = kMargin + (icon && textH < kIcon ? (kIcon - textH) / 2 : 0);
  int contentBottom = std::max(textY + textH, icon ? kMargin + kIcon : 0);
  int n = static_cast<int>(b.buttons.size());
  int rowW = n * btnW + (n - 1) * kBtnGap;
  int cw = std::max(textX + textW + kMargin, rowW + 2 * kMargin);
  int btnY = contentBottom + 14;
  int ch = btnY + kBtnH + kMargin;

  if (icon) {
    HWND ic = CreateWindowEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, kIcon, kIcon, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFE)), nullptr, nullptr);
    SendMessage(ic, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  HWND st = CreateWindowEx(0, "STATIC", b.text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textX, textY, textW + 2,
                           textH, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
  SendMessage(st, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Created from the default button on, so that it is the first in the tab
  // order (and takes the focus) while the cycle stays the row's own.
  int x0 = (cw - rowW) / 2;
  for (int k = 0; k < n; ++k) {
    int i = (b.def + k) % n;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == b.def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (k == 0 ? WS_GROUP : 0);
    HWND btn = CreateWindowEx(0, "BUTTON", b.buttons[i].text, style, x0 + i * (btnW + kBtnGap), btnY, btnW, kBtnH, dlg,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.buttons[i].id)), nullptr, nullptr);
    SendMessage(btn, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  SendMessage(dlg, DM_SETDEFID, static_cast<WPARAM>(b.buttons[b.def].id), 0);

  RECT wr{0, 0, cw, ch};
  AdjustWindowRectEx(&wr, static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(dlg, GWL_EXSTYLE)));
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  // Centred on the owner, kept on the work area.
  const RECT work = WmWorkArea();
  RECT over = work;
  HWND owner = GetWindow(dlg, GW_OWNER);
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
  int x = over.left + (over.right - over.left - w) / 2, y = over.top + (over.bottom - over.top - h) / 2;
  x = std::max<int>(work.left, std::min<int>(x, work.right - w));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
  SetWindowPos(dlg, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dlg, DWLP_USER, lParam);
      MsgboxBuild(dlg, *reinterpret_cast<Box*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      auto* b = reinterpret_cast<Box*>(GetWindowLongPtr(dlg, DWLP_USER));
      if (!b) return FALSE;
      int id = LOWORD(wParam);
      if (id == IDCANCEL && !Has(*b, IDCANCEL)) id = EscapeAnswer(*b);
      if (id && Has(*b, id)) EndDialog(dlg, id);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

int RunMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Box b{text ? text : "", caption ? caption : "エラー", type, ButtonsOf(type)};
  int def = static_cast<int>((type & MB_DEFMASK) >> 8);
  b.def = def < static_cast<int>(b.buttons.size()) ? def : 0;
  DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  if (EscapeAnswer(b)) style |= WS_SYSMENU;  // no close box where Esc cannot answer
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tmpl{};
  tmpl.t.style = style;
  tmpl.t.dwExtendedStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
  tmpl.t.cx = 100;
  tmpl.t.cy = 40;
  INT_PTR r = DialogBoxIndirectParam(nullptr, &tmpl.t, owner, BoxProc, reinterpret_cast<LPARAM>(&b));
  // A box that could not be shown (or was torn down) answers as Esc would,
  // else with its default button.
  if (r <= 0) return EscapeAnswer(b) ? EscapeAnswer(b) : b.buttons[b.def].id;
  return static_cast<int>(r);
}

}  // namespace ctl
