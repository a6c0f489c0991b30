// The outside module stand-ins: a registered MDI child with its notice, and
// a modal notice for the dialogs and sheets.
#include "OutsideModules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "CChildWinInfo.h"
#include "gdi/window.h"
#include "win/ctl.h"
#include "win/mbcs.h"

namespace {
constexpr UINT kScreenClosing = 1374;  // frame message: a screen is closing
constexpr UINT kYearEndKind = 1926;    // year-end data entry: switch kind
constexpr int kOvertimeButton = 201;
OvertimeRunner g_overtime = nullptr;
}  // namespace

void SetOvertimeRunner(OvertimeRunner runner) { g_overtime = runner; }

const char* OutsideModuleOf(long code) {
  if (code >= 1010 && code <= 1140 && code != 1100 && code != 1110) return "ZAMBFILE";
  if ((code >= 2010 && code <= 2140) || code == 3110) return "ZAMBSET";
  if (code >= 3020 && code <= 3100) return "ZAMBSARY";
  if (code >= 5010 && code <= 5110) return "ZAMBAJST";
  if (code >= 6010 && code <= 6080) return "ZAMBSOCL";
  return nullptr;
}

CString OutsideModuleText(long code, const char* title) {
  const char* module = OutsideModuleOf(code);
  CString s;
  s.Format("「%s」（機能コード %d）は外部モジュール %s の画面です。\r\n"
           "%s はこのシステムに含まれていないため、この画面では処理を行えません。",
           title ? title : "", static_cast<int>(code), module ? module : "?", module ? module : "?");
  return s;
}

ClOutsideScreenWnd::ClOutsideScreenWnd(long code, long registryId) : m_code(code), m_id(registryId) {}

BOOL ClOutsideScreenWnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  if (!CMDIChildWnd::Create(nullptr, title, static_cast<DWORD>(style), RECT{0, 0, 640, 360}, frame)) return FALSE;
  const CString text = OutsideModuleText(m_code, title);
  m_text = ::CreateWindowEx(0, "STATIC", text.GetString(), WS_CHILD | WS_VISIBLE, 16, 16, 600, 80, m_hWnd, nullptr,
                            nullptr, nullptr);
  // Each line of the notice on one line: a long title would break a word
  // ("画面で" / "す") where a wider box holds it.
  if (HDC dc = ::GetDC(m_text)) {
    auto font = reinterpret_cast<HGDIOBJ>(::SendMessage(m_text, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    RECT need{0, 0, 0, 0};
    ::DrawText(dc, text.GetString(), -1, &need, DT_CALCRECT | DT_EXPANDTABS);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(m_text, dc);
    m_textSize.cx = std::max<LONG>(m_textSize.cx, need.right + 2);
    m_textSize.cy = std::max<LONG>(m_textSize.cy, need.bottom);
  }
  RECT client{}, outer{};
  ::GetClientRect(m_hWnd, &client);
  ::GetWindowRect(m_hWnd, &outer);
  if (client.right < m_textSize.cx + 32)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left + m_textSize.cx + 32 - client.right,
                   outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::MoveWindow(m_text, 16, 16, m_textSize.cx, m_textSize.cy, TRUE);
  if (m_code == 3020 && g_overtime)
    m_overtime = ::CreateWindowEx(0, "BUTTON", "残業入力(&Z)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 16,
                                  m_textSize.cy + 24, 120, 26, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kOvertimeButton)), nullptr, nullptr);
  CChildWinInfo().SetWindowClassPnt(static_cast<short>(m_id), this, 0);
  return TRUE;
}

LRESULT ClOutsideScreenWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      // The frame keeps the placement and writes the closing record.
      if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(kScreenClosing, reinterpret_cast<WPARAM>(m_hWnd), 0);
      DestroyWindow();
      return 0;
    }
    case WM_SIZE:
      // Never narrower than its lines: a narrower pane shows less of it.
      if (m_text)
        ::MoveWindow(m_text, 16, 16, std::max<int>(LOWORD(lParam) - 32, static_cast<int>(m_textSize.cx)),
                     static_cast<int>(m_textSize.cy), TRUE);
      break;
    case kYearEndKind:
      m_kind = static_cast<long>(wParam);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOvertimeButton && HIWORD(wParam) == BN_CLICKED && m_overtime && g_overtime) {
        g_overtime(this);
        return 0;
      }
      break;
    default: break;
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

namespace {
// The enabled, visible button among `parent`'s children whose caption marks
// `letter` as its mnemonic ("選択(&S)"), or none.
HWND MnemonicButton(HWND parent, UINT letter) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = {}, text[128] = {};
    ::GetClassName(c, cls, sizeof cls);
    if (std::strcmp(cls, "Button") != 0 && std::strcmp(cls, "BUTTON") != 0) continue;
    if (!::IsWindowVisible(c) || !::IsWindowEnabled(c)) continue;
    ::GetWindowText(c, text, sizeof text);
    for (const char* p = text; *p; p += IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] ? 2 : 1)
      if (p[0] == '&' && p[1] && std::toupper(static_cast<unsigned char>(p[1])) == static_cast<int>(letter)) return c;
  }
  return nullptr;
}
}  // namespace

BOOL ClOutsideScreenWnd::PreTranslateMessage(MSG* msg) {
  const bool mine = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
  if (mine && msg->message == WM_KEYDOWN && msg->wParam == VK_F12) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  if (mine && msg->message == WM_SYSKEYDOWN && ((msg->wParam >= 'A' && msg->wParam <= 'Z') ||
                                                (msg->wParam >= '0' && msg->wParam <= '9')))
    if (HWND button = MnemonicButton(m_hWnd, static_cast<UINT>(msg->wParam))) {
      ::SendMessage(button, BM_CLICK, 0, 0);
      return TRUE;
    }
  return CMDIChildWnd::PreTranslateMessage(msg);
}

void ClOutsideScreenWnd::PostNcDestroy() { delete this; }

long OutsideModuleNotice(CWnd* parent, long code, const char* title) {
  ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, OutsideModuleText(code, title).GetString(), title ? title : "",
               MB_OK | MB_ICONINFORMATION);
  return IDOK;
}
