// Key symbols to virtual keys: a table for the keys that type nothing, the
// JIS layout for ASCII, and CP932 for the rest (kana keys, yen, Unicode
// key symbols), so WM_KEYDOWN/WM_CHAR come out as on a Japanese Windows.
#include "keys.h"

#include <X11/keysym.h>

#include "win/codepage.h"

namespace wpx11 {

// Decides which virtual key, Shift correction or CP932 bytes one X key press becomes. MapKey
// drives it: FunctionKeyVk gets the first say with the typed symbol and then the unshifted one,
// JisKeyFor finds the JIS key for an ASCII character, and KeysymToCp932 supplies the bytes for the
// rest. Nothing is stored between calls, so a result depends on the arguments alone. Zero from
// FunctionKeyVk and an empty string from KeysymToCp932 both mean there is no such mapping.
UINT FunctionKeyVk(unsigned long k) {
  if (k >= XK_F1 && k <= XK_F24) return static_cast<UINT>(VK_F1 + (k - XK_F1));
  if (k >= XK_KP_0 && k <= XK_KP_9) return static_cast<UINT>(VK_NUMPAD0 + (k - XK_KP_0));
  struct Pair {
    unsigned long sym;
    UINT vk;
  };
  static const Pair table[] = {
      {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},          {XK_ISO_Left_Tab, VK_TAB},
      {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},  {XK_Escape, VK_ESCAPE},
      {XK_Delete, VK_DELETE},      {XK_Insert, VK_INSERT},    {XK_Home, VK_HOME},
      {XK_End, VK_END},            {XK_Left, VK_LEFT},        {XK_Up, VK_UP},
      {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},        {XK_Prior, VK_PRIOR},
      {XK_Next, VK_NEXT},          {XK_Pause, VK_PAUSE},      {XK_Break, VK_CANCEL},
      {XK_Scroll_Lock, VK_SCROLL}, {XK_Print, VK_SNAPSHOT},   {XK_Menu, VK_APPS},
      {XK_Num_Lock, VK_NUMLOCK},   {XK_Caps_Lock, VK_CAPITAL}, {XK_Help, VK_HELP},
      {XK_Shift_L, VK_SHIFT},      {XK_Shift_R, VK_SHIFT},    {XK_Control_L, VK_CONTROL},
      {XK_Control_R, VK_CONTROL},  {XK_Alt_L, VK_MENU},       {XK_Alt_R, VK_MENU},
      {XK_Meta_L, VK_MENU},        {XK_Meta_R, VK_MENU},      {XK_Super_L, VK_LWIN},
      {XK_Super_R, VK_RWIN},       {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
      {XK_KP_Separator, VK_SEPARATOR}, {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL},
      {XK_KP_Divide, VK_DIVIDE},   {XK_KP_Home, VK_HOME},     {XK_KP_Left, VK_LEFT},
      {XK_KP_Up, VK_UP},           {XK_KP_Right, VK_RIGHT},   {XK_KP_Down, VK_DOWN},
      {XK_KP_Prior, VK_PRIOR},     {XK_KP_Next, VK_NEXT},     {XK_KP_End, VK_END},
      {XK_KP_Begin, VK_CLEAR},     {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE},
      {XK_Kanji, VK_KANJI},        {XK_Zenkaku_Hankaku, VK_KANJI}, {XK_Henkan, VK_CONVERT},
      {XK_Muhenkan, VK_NONCONVERT}, {XK_Hiragana_Katakana, VK_KANA}, {XK_Katakana, VK_KANA},
      {XK_Hiragana, VK_KANA},      {XK_Eisu_toggle, VK_CAPITAL},
  };
  for (const Pair& p : table)
    if (p.sym == k) return p.vk;
  return 0;
}

// Letters depend on CapsLock: with it on, 'A' needs no Shift and 'a' does. When no key fits, false
// is returned and vk and shift are left untouched, which MapKey relies on to keep vk at 0.
bool JisKeyFor(char c, bool caps, UINT* vk, bool* shift) {
  if (c >= 'a' && c <= 'z') {
    *vk = static_cast<UINT>(c - 'a' + 'A');
    *shift = caps;
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    *vk = static_cast<UINT>(c);
    *shift = !caps;
    return true;
  }
  if (c >= '0' && c <= '9') {
    *vk = static_cast<UINT>(c);
    *shift = false;
    return true;
  }
  // Shift with the digits 1 to 9, in order: '&' is at index 5, so it is '6' with Shift.
  static const char shifted19[] = "!\"#$%&'()";
  for (int i = 0; i < 9; ++i)
    if (shifted19[i] == c) {
      *vk = static_cast<UINT>('1' + i);
      *shift = true;
      return true;
    }
  struct Sym {
    char plain, shifted;
    UINT vk;
  };
  static const Sym syms[] = {
      {'-', '=', VK_OEM_MINUS}, {'^', '~', VK_OEM_7},     {'\\', '|', VK_OEM_5},  {'@', '`', VK_OEM_3},
      {'[', '{', VK_OEM_4},     {';', '+', VK_OEM_PLUS},  {':', '*', VK_OEM_1},   {']', '}', VK_OEM_6},
      {',', '<', VK_OEM_COMMA}, {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2},  {0, '_', VK_OEM_102},
      {' ', 0, VK_SPACE},
  };
  // A 0 marks a side of the key that types nothing here; the tests on plain and shifted keep a
  // zero character from matching it.
  for (const Sym& s : syms) {
    if (s.plain && s.plain == c) {
      *vk = s.vk;
      *shift = false;
      return true;
    }
    if (s.shifted && s.shifted == c) {
      *vk = s.vk;
      *shift = true;
      return true;
    }
  }
  return false;
}

std::string KeysymToCp932(unsigned long k) {
  if (k >= 0x20 && k <= 0x7E) return std::string(1, static_cast<char>(k));
  // Tested before the Latin-1 range, which also holds this symbol. As a backslash it finds
  // VK_OEM_5 in JisKeyFor and so becomes a key press.
  if (k == XK_yen) return "\\";  // the JIS yen key types 0x5C
  // Half-width katakana keys (JIS X 0201) are single CP932 bytes.
  if (k >= 0x4A1 && k <= 0x4DF) return std::string(1, static_cast<char>(k - 0x400));
  // Symbols above 0x1000000 carry the Unicode value as an offset: 0x1003042 gives U+3042. 0xA0 to
  // 0xFF equal Unicode already. Other symbols leave u at 0 and give an empty string.
  char16_t u = 0;
  if (k >= 0x1000100 && k <= 0x100FFFF)
    u = static_cast<char16_t>(k - 0x1000000);
  else if (k >= 0xA0 && k <= 0xFF)
    u = static_cast<char16_t>(k);
  if (!u) return {};
  bool lost = false;
  // A character CP932 cannot hold sets lost; it is dropped instead of being typed as a substitute.
  std::string s = wp::Utf16ToCp932(std::u16string_view(&u, 1), &lost);
  return lost ? std::string() : s;
}

KeyAction MapKey(unsigned long keysym, unsigned long base, bool shift, bool ctrl, bool alt, bool caps) {
  KeyAction a;
  // Keys that type nothing go by their own symbol (KP_1 with NumLock, Home
  // without), so the keypad stays the keypad.
  if (UINT vk = FunctionKeyVk(keysym)) {
    a.vk = vk;
    return a;
  }
  // The typed symbol was no function key, but the key itself may be one whose symbol a modifier
  // changed.
  if (UINT vk = FunctionKeyVk(base)) {
    a.vk = vk;
    return a;
  }
  if (ctrl || alt) {
    // Shortcuts name the key, not the character.
    unsigned long b = base >= 'A' && base <= 'Z' ? base - 'A' + 'a' : base;
    // The Shift answer is thrown away: a shortcut keeps the Shift state really held, so
    // Ctrl+Shift+A stays 'A' with Shift down. A base symbol outside ASCII leaves vk at 0 and falls
    // through to the character path.
    bool needShift = false;
    if (b >= 0x20 && b <= 0x7E) JisKeyFor(static_cast<char>(b), false, &a.vk, &needShift);
    if (a.vk >= 'A' && a.vk <= 'Z') return a;
    if (a.vk) return a;
  }
  std::string ch = KeysymToCp932(keysym);
  // Bytes from 0x80 up, such as half-width katakana or two-byte characters, have no entry in
  // JisKeyFor and go out as chars.
  if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
    bool needShift = false;
    if (JisKeyFor(ch[0], caps, &a.vk, &needShift)) {
      // Flip Shift when JIS wants another state than the one held. Shift+2 giving '"' agrees on
      // both sides and needs no fix; Shift+2 giving '@' does.
      a.shiftFix = needShift != shift;
      return a;
    }
  }
  // May be empty, with vk 0 as well: such a key sends nothing.
  a.chars = ch;
  return a;
}

}  // namespace wpx11
