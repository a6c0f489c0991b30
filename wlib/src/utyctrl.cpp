// Key tests and colours shared by the typed edit and combo subclasses.
#include <wlib/utyctrl.h>

#include <gdi/afxgdi.h>
#include <win/wnd.h>

namespace {
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
}  // namespace

DWORD ClUtyCtrlCmn::CurrentModifiers() {
  DWORD m = 0;
  if (Down(VK_SHIFT)) m |= 1;
  if (Down(VK_CONTROL)) m |= 2;
  if (Down(VK_MENU)) m |= 4;
  return m;
}

int ClUtyCtrlCmn::CheckKeyDown(MSG* msg, DWORD key, DWORD modifiers) {
  StCHECKKEYDOWNINFO k{key, modifiers};
  return CheckKeyDown(msg, &k, 1);
}

int ClUtyCtrlCmn::CheckKeyDown(MSG* msg, StCHECKKEYDOWNINFO* keys, long count) {
  if (!msg || !keys || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  DWORD mods = CurrentModifiers();
  for (long i = 0; i < count; ++i)
    if (static_cast<DWORD>(msg->wParam) == keys[i].dwKey && mods == keys[i].dwModifiers) return TRUE;
  return FALSE;
}

int ClUtyCtrlCmn::CheckFunctionKeyDown(MSG* msg) {
  // F10 belongs to the menu bar, not to the screens.
  static StCHECKKEYDOWNINFO keys[47];
  static long count = 0;
  if (count == 0) {
    for (DWORD vk = VK_F1; vk <= VK_F24; ++vk) {
      if (vk == VK_F10) continue;
      keys[count++] = {vk, 0};
      keys[count++] = {vk, 1};
    }
    keys[count++] = {VK_ESCAPE, 0};
  }
  return CheckKeyDown(msg, keys, count);
}

int ClUtyCtrlCmn::CheckCustomMoveFocusKeyDown(MSG* msg) {
  StCHECKKEYDOWNINFO keys[] = {{VK_UP, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}};
  return CheckKeyDown(msg, keys, 3);
}

int ClUtyCtrlCmn::CheckCustomShowPullDown(MSG* msg) { return CheckKeyDown(msg, VK_SPACE, 0); }

// ---- ClUtyCtrlColor --------------------------------------------------------------------

ClUtyCtrlColor::ClUtyCtrlColor() {
  m_rgbForeFocus = 0;
  m_rgbForeNormal = 0x2A2A2A;
  SetCustomBackColor(0xBDE2FD, 0xFAFAFA);
  m_bUseBack = 1;
  m_bUseFore = 1;
}

ClUtyCtrlColor::~ClUtyCtrlColor() {
  m_bUseBack = 0;
  m_bUseFore = 0;
  DeleteOwnBrushes();
}

void ClUtyCtrlColor::DeleteOwnBrushes() {
  if (m_bOwnBrushes) {
    if (m_hBrushFocus) DeleteObject(m_hBrushFocus);
    if (m_hBrushNormal) DeleteObject(m_hBrushNormal);
  }
  m_hBrushFocus = m_hBrushNormal = nullptr;
  m_bOwnBrushes = 0;
}

void ClUtyCtrlColor::SetCustomBackColor(COLORREF focused, COLORREF normal, HBRUSH focusedBrush, HBRUSH normalBrush) {
  m_rgbBackFocus = focused;
  m_rgbBackNormal = normal;
  DeleteOwnBrushes();
  if (focusedBrush && normalBrush) {
    m_hBrushFocus = focusedBrush;
    m_hBrushNormal = normalBrush;
    return;
  }
  m_hBrushFocus = CreateSolidBrush(focused);
  m_hBrushNormal = CreateSolidBrush(normal);
  m_bOwnBrushes = 1;
}

void ClUtyCtrlColor::SetCustomForeColor(COLORREF focused, COLORREF normal) {
  m_rgbForeFocus = focused;
  m_rgbForeNormal = normal;
}

HBRUSH ClUtyCtrlColor::OnCtrlColor(CDC* dc, BOOL focused) {
  if (!dc) return nullptr;
  if (m_bUseFore) dc->SetTextColor(focused ? m_rgbForeFocus : m_rgbForeNormal);
  if (!m_bUseBack) return nullptr;
  dc->SetBkColor(focused ? m_rgbBackFocus : m_rgbBackNormal);
  return focused ? m_hBrushFocus : m_hBrushNormal;
}
