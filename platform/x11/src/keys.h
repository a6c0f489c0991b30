// X key symbols to the window system's virtual keys and characters, on the
// Japanese 106-key layout the window system types with. Pure: no display.
#pragma once

#include <string>

#include "win/wnd.h"

namespace wpx11 {

// What one X key press becomes. vk 0: no key message. shiftFix: the
// kernel's Shift state must be flipped around the press so that its
// TranslateMessage makes the character X typed (layouts differ from JIS).
// chars: CP932 bytes delivered as WM_CHAR without a key (kana, yen, text
// the layout makes that no JIS key types).
struct KeyAction {
  UINT vk = 0;
  bool shiftFix = false;
  std::string chars;
};

// keysym: what the key types with the modifiers held; base: the key's
// unshifted symbol. shift, ctrl, alt, caps: the modifiers as the window
// system sees them.
KeyAction MapKey(unsigned long keysym, unsigned long base, bool shift, bool ctrl, bool alt, bool caps);

// The virtual key of a key that types no character (F keys, arrows,
// modifiers, keypad, Japanese keys); 0 when it types one or is unknown.
UINT FunctionKeyVk(unsigned long keysym);

// The key and Shift state that type an ASCII character on the JIS layout.
bool JisKeyFor(char c, bool caps, UINT* vk, bool* shift);

// One CP932 character (1 or 2 bytes) of a key symbol, empty when none.
std::string KeysymToCp932(unsigned long keysym);

}  // namespace wpx11
