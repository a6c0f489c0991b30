// The program's own text view: a top-level window holding one read-only
// multi-line edit with the file's CP932 text in a fixed-pitch font, made
// when the desktop has no program for text files.
#include "ClTextView.h"

#include <fstream>
#include <iterator>
#include <string>

#include "gdi/gdi.h"
#include "win/afxwnd.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/wnd.h"

// Shows a text file to the user, first through whatever the desktop has registered and otherwise
// in a window of its own. Open falls back to Show when ShellExecute reports that no program is
// associated, and Show reads the file whole before it makes a window. ViewProc then keeps the edit
// child fitted and focused. The font belongs to the frame window, which carries its handle in
// GWLP_USERDATA until WM_DESTROY, so no ClTextView object has to outlive the call.
const char* const ClTextView::kClass = "ZAMTextView";

namespace {
const int kEditId = 100;

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      // The frame can be sized before its edit exists, hence the check for the child.
      if (HWND e = GetDlgItem(hwnd, kEditId)) MoveWindow(e, 0, 0, rc.right, rc.bottom, TRUE);
      return 0;
    }
    case WM_SETFOCUS:
      if (HWND e = GetDlgItem(hwnd, kEditId)) SetFocus(e);
      return 0;
    case WM_DESTROY:
      // Zero here means no font was made, and there is nothing to free.
      if (HFONT f = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) DeleteObject(f);
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

bool Register() {
  // Set only on success, so a failed registration is tried again by the next Show, while a repeat
  // after success is avoided because the class name would already be taken.
  static bool done = false;
  if (done) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = &ViewProc;
  wc.lpszClassName = ClTextView::kClass;
  // A system colour stands in for a brush only when one is added to its index.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  done = RegisterClass(&wc) != 0;
  return done;
}
}  // namespace

int ClTextView::Open(CWnd* owner, const char* path) {
  if (!path || !*path) return 0;
  HINSTANCE h = ShellExecute(owner ? owner->GetSafeHwnd() : nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute returns a number dressed as a handle: above 32 is success, the rest are error
  // codes. A missing file is such an error too, and gives 0 without trying the own view.
  if (reinterpret_cast<intptr_t>(h) > 32) return 1;
  return reinterpret_cast<intptr_t>(h) == SE_ERR_NOASSOC ? Show(owner, path) : 0;
}

int ClTextView::Show(CWnd*, const char* path) {
  if (!path || !*path) return 0;
  std::ifstream in(wp::ToHostPath(path), std::ios::binary);
  if (!in) return 0;
  // Binary mode keeps the CR LF pairs, which the multi-line edit needs for its line breaks.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!Register()) return 0;
  // The caption names the file; the view stands on its own, as the
  // desktop's viewer would, so that closing the screen keeps it.
  std::string name = path;
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  HWND w = CreateWindowEx(0, kClass, name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 760, 520,
                          nullptr, nullptr, nullptr, nullptr);
  if (!w) return 0;
  RECT rc;
  GetClientRect(w, &rc);
  HWND e = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                              ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          0, 0, rc.right, rc.bottom, w, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)),
                          nullptr, nullptr);
  if (!e) {
    DestroyWindow(w);
    return 0;
  }
  // The negative height asks for 12 units of character height rather than cell height. If no font
  // comes back, the edit keeps its default one and the text is still shown.
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH,
                          "ＭＳ ゴシック");
  if (font) {
    SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // Zero selects the control's largest limit, not an empty one.
  SendMessage(e, EM_LIMITTEXT, 0, 0);
  // The text goes in as a C string, so the display ends at the first zero byte in the file.
  SetWindowText(e, text.c_str());
  ShowWindow(w, SW_SHOWNORMAL);
  UpdateWindow(w);
  return 1;
}
