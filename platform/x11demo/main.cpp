// A small host for the X11 presenter, for people and scripts: a frame with
// an edit; F2 opens a modal dialog with an edit, Escape closes it. Runs on
// $DISPLAY, or with --snapshot FILE.png draws the frame headless and exits.
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "win/wnd.h"
#include "win/wnddrv.h"
#include "x11/presenter.h"

namespace {

const int kFrameEdit = 100, kDialogEdit = 200;

// A dialog template in memory: a caption, one edit and an OK button.
std::vector<WORD> DialogTemplate() {
  std::vector<WORD> t;
  auto dword = [&](DWORD v) {
    t.push_back(LOWORD(v));
    t.push_back(HIWORD(v));
  };
  auto text = [&](const char* s) {
    for (; *s; ++s) t.push_back(static_cast<unsigned char>(*s));
    t.push_back(0);
  };
  auto align = [&] {
    if (t.size() % 2) t.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  dword(0);
  t.push_back(2);
  t.push_back(40);
  t.push_back(40);
  t.push_back(180);
  t.push_back(70);
  t.push_back(0);  // menu
  t.push_back(0);  // class
  text("Input");
  t.push_back(9);
  text("MS UI Gothic");
  align();
  dword(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  dword(0);
  t.push_back(10);
  t.push_back(10);
  t.push_back(160);
  t.push_back(14);
  t.push_back(kDialogEdit);
  t.push_back(0xFFFF);
  t.push_back(0x0081);  // Edit
  text("");
  t.push_back(0);
  align();
  dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  dword(0);
  t.push_back(120);
  t.push_back(40);
  t.push_back(50);
  t.push_back(14);
  t.push_back(IDOK);
  t.push_back(0xFFFF);
  t.push_back(0x0080);  // Button
  text("OK");
  t.push_back(0);
  return t;
}

std::string g_lastInput;

INT_PTR DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    char buf[256];
    GetDlgItemText(dlg, kDialogEdit, buf, sizeof buf);
    g_lastInput = buf;
    EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 20, 20, 300, 24,
                     hwnd, reinterpret_cast<HMENU>(kFrameEdit), nullptr, nullptr);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(hwnd, kFrameEdit));
      return 0;
    case WM_KEYDOWN:
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const char text[] = "F2: dialog   Esc: close it";
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, 20, 60, text, static_cast<int>(sizeof text - 1));
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  std::string snapshot;
  wp::DisplayMode mode = wp::StartDisplay(&argc, argv, &snapshot);
  if (mode == wp::DisplayMode::NoDisplay) return 1;
  WmUseVirtualClock(false);
  wp::InitDrawing();
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FrameProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "WagemontDemoFrame";
  RegisterClass(&wc);
  HWND frame = CreateWindowEx(0, wc.lpszClassName, "Wagemont demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 480,
                              240, nullptr, nullptr, nullptr, nullptr);
  if (mode == wp::DisplayMode::Snapshot) return wp::SnapshotMainWindow(snapshot.c_str()) ? 0 : 1;
  std::vector<WORD> tmpl = DialogTemplate();
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) {
    if (m.message == WM_KEYDOWN && m.wParam == VK_F2 && IsWindow(frame)) {
      DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data()), frame, DialogProc, 0);
      printf("dialog: %s\n", g_lastInput.c_str());
      fflush(stdout);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  wp::X11Close();
  return 0;
}
