// Progress dialog drawn by itself: the message centred, its lines broken at
// the text's line breaks (and where they do not fit), and a framed bar
// filled blue up to the position with the percentage in its middle.
#include "ClScaleDlg.h"

#include <cstdio>

#include "gdi/gdi.h"
#include "win/afxwnd.h"
#include "win/wnd.h"

namespace scalehook {
void (*Observe)(const ClScaleDlg*, const char*, long) = nullptr;
}  // namespace scalehook

namespace {
const char kClass[] = "ZAMScaleDlg";
const int kAbortId = 9223;
// Wide enough for the longest line the conversion shows (a section with
// its row counts), high enough for three lines.
const int kWidth = 540, kHeight = 170;

// Where the message and the bar go; a change repaints only its own part.
RECT TextRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return {10, 8, rc.right - 10, 58};
}
RECT BarRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return {10, 66, rc.right - 10, 90};
}
// The part is painted now: a long job reports every step, and a repaint of
// the whole window per step cost more than the work reported.
void Repaint(HWND hwnd, const RECT& part) {
  InvalidateRect(hwnd, &part, FALSE);  // Paint fills its background itself
  UpdateWindow(hwnd);
}

bool Register() {
  static bool done = false;
  if (done) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = &ClScaleDlg::WndProcThunk;
  wc.lpszClassName = kClass;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  done = RegisterClass(&wc) != 0;
  return done;
}
}  // namespace

LRESULT ClScaleDlg::WndProcThunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return WndProc(hwnd, msg, wp, lp); }

ClScaleDlg::ClScaleDlg(long kind, CWnd*) : m_kind(kind) {}

ClScaleDlg::~ClScaleDlg() { EndScale(); }

long ClScaleDlg::StartScale(CWnd* owner, const char* title, const char* msg, int abort, const char* abortCaption) {
  EndScale();
  if (!Register()) return -10000;
  m_owner = owner ? owner->GetSafeHwnd() : nullptr;
  m_msg = msg ? msg : "";
  if (scalehook::Observe) scalehook::Observe(this, m_msg.c_str(), -1);
  m_pos = 0;
  m_aborted = 0;
  int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  m_hwnd = CreateWindowEx(0, kClass, title ? title : "", WS_POPUP | WS_CAPTION | WS_BORDER, x, y, kWidth, kHeight,
                          m_owner, nullptr, nullptr, nullptr);
  if (!m_hwnd) return -10000;
  SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (abort) {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    m_abortBtn = CreateWindowEx(0, "BUTTON", abortCaption ? abortCaption : "中止", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                (rc.right - 80) / 2, rc.bottom - 34, 80, 26, m_hwnd,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(kAbortId)), nullptr, nullptr);
  }
  // As a modal dialog would: the owner takes no input while work runs.
  if (m_owner) m_ownerWasEnabled = EnableWindow(m_owner, FALSE) == 0;
  ShowWindow(m_hwnd, SW_SHOWNORMAL);
  UpdateWindow(m_hwnd);
  Pump();
  return 0;
}

void ClScaleDlg::DispScaleMsg(const char* msg) {
  const char* text = msg ? msg : "";
  if (scalehook::Observe) scalehook::Observe(this, text, -1);
  if (m_msg != text) {
    m_msg = text;
    if (m_hwnd) Repaint(m_hwnd, TextRect(m_hwnd));
  }
  Pump();
}

void ClScaleDlg::DispScale(long percent) {
  const long pos = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (scalehook::Observe) scalehook::Observe(this, nullptr, pos);
  if (m_pos != pos) {
    m_pos = pos;
    if (m_hwnd) Repaint(m_hwnd, BarRect(m_hwnd));
  }
  Pump();
}

int ClScaleDlg::CheckAbort() {
  Pump();
  return m_aborted;
}

void ClScaleDlg::EndScale() {
  if (m_owner && m_ownerWasEnabled) EnableWindow(m_owner, TRUE);
  m_ownerWasEnabled = false;
  if (m_hwnd) {
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
  }
  m_hwnd = nullptr;
  m_abortBtn = nullptr;
  m_owner = nullptr;
}

void ClScaleDlg::Pump() {
  MSG msg;
  while (m_hwnd && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit belongs to the outer loop: give it back.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void ClScaleDlg::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rc, face);
  DeleteObject(face);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Only the parts the update touches are drawn (a step repaints one).
  RECT text = TextRect(hwnd), bar = BarRect(hwnd), touched;
  if (IntersectRect(&touched, &text, &ps.rcPaint))
    DrawText(dc, m_msg.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  if (!IntersectRect(&touched, &bar, &ps.rcPaint)) {
    EndPaint(hwnd, &ps);
    return;
  }
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255)), blue = CreateSolidBrush(RGB(0, 0, 255)),
         grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &bar, white);
  RECT inner = {bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
  RECT fill = inner;
  fill.right = inner.left + (inner.right - inner.left) * m_pos / 100;
  if (fill.right > fill.left) FillRect(dc, &fill, blue);
  FrameRect(dc, &bar, grey);
  char pct[8];
  std::snprintf(pct, sizeof pct, "%3d%%", static_cast<int>(m_pos));
  SetTextColor(dc, m_pos >= 50 ? RGB(255, 255, 255) : RGB(0, 0, 255));
  DrawText(dc, pct, -1, &inner, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  DeleteObject(white);
  DeleteObject(blue);
  DeleteObject(grey);
  EndPaint(hwnd, &ps);
}

LRESULT ClScaleDlg::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<ClScaleDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT:
      if (self) {
        self->Paint(hwnd);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (self && LOWORD(wp) == kAbortId) {
        self->m_aborted = 1;
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing by the frame is an abort request; the worker ends the dialog.
      if (self) self->m_aborted = 1;
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}
