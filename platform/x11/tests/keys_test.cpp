// Key symbols to virtual keys and characters, checked against the window
// system itself: what the kernel types from the keys we send must be the
// character X typed.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/keys.h"
#include "win/wnddrv.h"

using wpx11::KeyAction;
using wpx11::MapKey;

namespace {

// One table row. sym is the symbol the key gives under the held modifiers, base the one it gives
// without them: US Shift+2 has sym '@' and base '2'. A row with vk 0 and text in chars is
// delivered as text; vk 0 with empty chars means the symbol yields nothing.
struct Case {
  const char* name;
  unsigned long sym, base;
  bool shift, ctrl, alt;
  UINT vk;
  // True where the character sits on the other Shift level of the Japanese key, so Shift must be
  // flipped around the press: US '=' is typed without Shift, but VK_OEM_MINUS gives it only with
  // Shift.
  bool shiftFix;
  // CP932 bytes, one for half-width kana (0xB1) and two for U+3042 (0x82 0xA0).
  std::string chars;
};

TEST(X11Keys, MapsKeysAsAJapaneseWindowsDoes) {
  const Case cases[] = {
      {"F1", XK_F1, XK_F1, false, false, false, VK_F1, false, ""},
      {"F12", XK_F12, XK_F12, false, false, false, VK_F12, false, ""},
      {"F24", XK_F24, XK_F24, false, false, false, VK_F24, false, ""},
      {"keypad 7 with NumLock", XK_KP_7, XK_KP_Home, false, false, false, VK_NUMPAD7, false, ""},
      {"keypad 7 without NumLock", XK_KP_Home, XK_KP_Home, false, false, false, VK_HOME, false, ""},
      {"keypad enter", XK_KP_Enter, XK_KP_Enter, false, false, false, VK_RETURN, false, ""},
      {"keypad plus", XK_KP_Add, XK_KP_Add, false, false, false, VK_ADD, false, ""},
      {"shift", XK_Shift_L, XK_Shift_L, true, false, false, VK_SHIFT, false, ""},
      {"right alt", XK_Alt_R, XK_Alt_R, false, false, true, VK_MENU, false, ""},
      {"henkan", XK_Henkan, XK_Henkan, false, false, false, VK_CONVERT, false, ""},
      {"zenkaku/hankaku", XK_Zenkaku_Hankaku, XK_Zenkaku_Hankaku, false, false, false, VK_KANJI, false, ""},
      {"a", 'a', 'a', false, false, false, 'A', false, ""},
      {"shift A", 'A', 'a', true, false, false, 'A', false, ""},
      {"US shift 2 is @, unshifted on JIS", '@', '2', true, false, false, VK_OEM_3, true, ""},
      {"US shift ; is :, unshifted on JIS", ':', ';', true, false, false, VK_OEM_1, true, ""},
      {"US = is shifted - on JIS", '=', '=', false, false, false, VK_OEM_MINUS, true, ""},
      {"ctrl c names the key", 'c', 'c', false, true, false, 'C', false, ""},
      {"alt f names the key", 'f', 'f', false, false, true, 'F', false, ""},
      {"ctrl shift 2 names the key", '@', '2', true, true, false, '2', false, ""},
      {"half-width kana key", XK_kana_A, XK_kana_A, false, false, false, 0, false, "\xB1"},
      {"kana prolonged sound", XK_prolongedsound, XK_prolongedsound, false, false, false, 0, false, "\xB0"},
      {"yen key is the JIS yen key", XK_yen, XK_yen, false, false, false, VK_OEM_5, false, ""},
      {"unicode key symbol", 0x1000000 + 0x3042, 0x1000000 + 0x3042, false, false, false, 0, false, "\x82\xA0"},
      {"no CP932 form", 0x1000000 + 0x0E01, 0x1000000 + 0x0E01, false, false, false, 0, false, ""},
  };
  for (const Case& c : cases) {
    // With Ctrl or Alt held the key is taken from base and Shift is left alone, so Ctrl+Shift+2
    // expects '2' although its sym is '@'.
    KeyAction a = MapKey(c.sym, c.base, c.shift, c.ctrl, c.alt, false);
    EXPECT_EQ(a.vk, c.vk) << c.name;
    EXPECT_EQ(a.shiftFix, c.shiftFix) << c.name;
    EXPECT_EQ(a.chars, c.chars) << c.name;
  }
}

// Points at the running test's local log; while it is null, LogProc records nothing.
std::vector<std::pair<UINT, WPARAM>>* g_log = nullptr;
LRESULT LogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (g_log && (m == WM_CHAR || m == WM_KEYDOWN)) g_log->emplace_back(m, w);
  return DefWindowProc(h, m, w, l);
}

// Every printable ASCII character, typed with either Shift state held, comes
// out of TranslateMessage as itself.
TEST(X11Keys, KernelTypesTheCharacterXTyped) {
  WmUseVirtualClock(true);
  WNDCLASS wc{};
  wc.lpfnWndProc = LogProc;
  wc.lpszClassName = "X11KeysTestWindow";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, wc.lpszClassName, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                          nullptr, nullptr);
  ASSERT_TRUE(h);
  // Key messages go to the focused window; without this the log would stay empty.
  SetFocus(h);
  std::vector<std::pair<UINT, WPARAM>> log;
  g_log = &log;
  for (int held = 0; held < 2; ++held) {
    for (char ch = 0x20; ch < 0x7F; ++ch) {
      const bool shift = held != 0;
      // sym doubles as base here, so the mapping must follow from the character and the held Shift
      // alone.
      KeyAction a = MapKey(static_cast<unsigned char>(ch), static_cast<unsigned char>(ch), shift, false, false, false);
      ASSERT_NE(a.vk, 0u) << ch;
      if (shift) WmInputKey(VK_SHIFT, true);
      // For '@' with Shift held the order is Shift down, Shift up, VK_OEM_3 down, Shift down,
      // VK_OEM_3 up, Shift up: the flip covers only the press.
      if (a.shiftFix) WmInputKey(VK_SHIFT, !shift);
      WmInputKey(a.vk, true);
      if (a.shiftFix) WmInputKey(VK_SHIFT, shift);
      WmInputKey(a.vk, false);
      if (shift) WmInputKey(VK_SHIFT, false);
      log.clear();
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        // TranslateMessage posts the WM_CHAR that a later turn of this same loop fetches and
        // dispatches to LogProc.
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      std::string typed;
      for (auto& [msg, w] : log)
        if (msg == WM_CHAR) typed += static_cast<char>(w);
      // Comparing with a one-character string catches surplus characters as well as missing ones.
      EXPECT_EQ(typed, std::string(1, ch)) << "shift held " << held;
    }
  }
  // Cleared before DestroyWindow, whose messages still pass through LogProc, and before log goes
  // out of scope.
  g_log = nullptr;
  DestroyWindow(h);
}

}  // namespace
