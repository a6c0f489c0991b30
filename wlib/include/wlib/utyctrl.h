// Shared helpers of the typed edit and combo subclasses: ClUtyCtrlCmn tests
// a key message against the keys those controls hand to their parent, and
// ClUtyCtrlColor holds the focused and normal colours (and brushes) that
// the controls paint with.
#pragma once

#include <win/types.h>

struct MSG;
class CDC;
struct HBRUSH__;

class ClUtyCtrlCmn {
 public:
  // One key: its virtual-key code and the exact modifier mask (1 Shift,
  // 2 Ctrl, 4 Alt).
  struct StCHECKKEYDOWNINFO {
    DWORD dwKey;
    DWORD dwModifiers;
  };

  virtual ~ClUtyCtrlCmn() = default;

  static int CheckKeyDown(MSG* msg, DWORD key, DWORD modifiers);
  static int CheckKeyDown(MSG* msg, StCHECKKEYDOWNINFO* keys, long count);
  // F1-F9 and F11-F24 alone or with Shift, and Esc alone.
  static int CheckFunctionKeyDown(MSG* msg);
  // Up, Down and Enter alone.
  static int CheckCustomMoveFocusKeyDown(MSG* msg);
  // Space alone.
  static int CheckCustomShowPullDown(MSG* msg);
  // The modifier mask held at this moment.
  static DWORD CurrentModifiers();
};

class ClUtyCtrlColor {
 public:
  ClUtyCtrlColor();
  virtual ~ClUtyCtrlColor();
  ClUtyCtrlColor(const ClUtyCtrlColor&) = delete;
  ClUtyCtrlColor& operator=(const ClUtyCtrlColor&) = delete;

  void SetUseCustomBackColor(BOOL use) { m_bUseBack = use ? 1 : 0; }
  void SetUseCustomForeColor(BOOL use) { m_bUseFore = use ? 1 : 0; }
  BOOL CheckUseCustomBackColor() const { return m_bUseBack; }
  BOOL CheckUseCustomForeColor() const { return m_bUseFore; }
  // With both brushes given they are used as they are and stay the
  // caller's; otherwise two solid brushes are made from the colours.
  void SetCustomBackColor(COLORREF focused, COLORREF normal, HBRUSH__* focusedBrush = nullptr,
                          HBRUSH__* normalBrush = nullptr);
  void SetCustomForeColor(COLORREF focused, COLORREF normal);
  HBRUSH__* OnCtrlColor(CDC* dc, BOOL focused);

  COLORREF GetFocusedBackColor() const { return m_rgbBackFocus; }
  COLORREF GetNormalBackColor() const { return m_rgbBackNormal; }

 private:
  void DeleteOwnBrushes();

  int m_bUseBack = 0;
  int m_bUseFore = 0;
  int m_bOwnBrushes = 0;
  COLORREF m_rgbBackFocus = 0;
  COLORREF m_rgbBackNormal = 0;
  COLORREF m_rgbForeFocus = 0;
  COLORREF m_rgbForeNormal = 0;
  HBRUSH__* m_hBrushFocus = nullptr;
  HBRUSH__* m_hBrushNormal = nullptr;
};

// From the typed edit and combo subclasses to their parent: a function or
// focus key went down (wParam the key, lParam the key message's lParam),
// the focus left, the focus arrived, the text changed (wParam the id and
// the EN_/CBN_ code in the high word, lParam the control's window).
#define WM_ZAMWLIB_KEYDOWN 24024
#define WM_ZAMWLIB_KILLFOCUS 24025
#define WM_ZAMWLIB_SETFOCUS 24026
#define WM_ZAMWLIB_CHANGE 24027
