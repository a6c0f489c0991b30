// The function-key bar hosted on report screens (child id 1100): twelve
// keys F1 to F12 with a caption, shown and locked states, and the look the
// host hands over. A click on a shown, unlocked key fires event 1 with the
// key's virtual-key code; FireMenuCommand fires event 3.
//
// Dispatch ids: 9 caption (key, text), 10 shown (key, 0/1), 11 locked
// (key, 0/1; get returns non-zero when locked), method 6 lock mask (bit n
// locks key n, F1 is bit 0), 15 key font, 16 background colour, 17 button
// gap, 18 key width, 23 button count, method 22 caption and small fonts.
// The keys are child buttons whose text is the caption.
#pragma once

#include <OcxHost.h>

struct _SLOOKPARAMS;

class ClFunctionBar : public ClOcxWnd {
 public:
  enum { kKeys = 12, kEventKeyDown = 1, kEventMenu = 3 };
  ClFunctionBar();
  ~ClFunctionBar() override;

  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override;

  // The wrapper's typed face.
  void SetCaption(short key, const char* text) { SetProperty(9, key, text); }
  void SetKeyVisible(short key, long shown) { SetProperty(10, key, shown); }
  long GetKeyLock(short key) { return GetProperty(11, key); }
  void SetKeyLock(short key, long locked) { SetProperty(11, key, locked); }
  void SetLockMask(long mask) { InvokeMethod(6, mask); }
  void FireMenuCommand(long command);
  // The look settings' fonts, gap, width and button count (and, with
  // `background`, their colour behind the keys).
  void ApplyLook(const _SLOOKPARAMS& look, bool background = true);

  // Reading back, for hosts and tests.
  const char* Caption(int key) const { return key >= 0 && key < kKeys ? m_caption[key].GetString() : ""; }
  bool Shown(int key) const { return key >= 0 && key < kKeys && m_shown[key]; }
  bool Locked(int key) const { return key >= 0 && key < kKeys && m_locked[key]; }
  HWND KeyWindow(int key) const { return key >= 0 && key < kKeys ? m_key[key] : nullptr; }
  // Where a title laid under the bar in `host` ends: 3 pixels short of the
  // close key's right edge while that key shows (and, with `enabledOnly`,
  // is enabled), else `fallback`; in the host's client coordinates.
  int TitleRight(HWND host, int fallback, bool enabledOnly = false) const;
  COLORREF BackColor() const { return m_back; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void Refresh(int key);
  void Paint();
  HWND m_key[kKeys] = {};
  CString m_caption[kKeys];
  bool m_shown[kKeys];
  bool m_locked[kKeys] = {};
  COLORREF m_back = RGB(212, 208, 200);
  long m_gap = 4, m_keyWidth = 0, m_buttons = kKeys;
  CFont* m_font[3] = {};
};
