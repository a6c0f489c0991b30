// Internal helpers of the control layer: per-window state, notifications,
// fonts and colours, text measuring and the shared drawing of scroll bars.
// The controls reach the kernel only through its public API.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/ctl.h"
#include "win/geometry.h"
#include "win/wnd.h"

namespace ctl {

// State of one control window, dropped at WM_NCDESTROY.
struct Base {
  virtual ~Base() = default;
};
std::shared_ptr<Base> FindState(HWND h);
void PutState(HWND h, std::shared_ptr<Base> s);
void DropState(HWND h);
template <class T>
std::shared_ptr<T> StateOf(HWND h) {
  auto s = std::dynamic_pointer_cast<T>(FindState(h));
  if (!s) {
    s = std::make_shared<T>();
    PutState(h, s);
  }
  return s;
}

inline DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
inline DWORD ExStyle(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)); }
// WM_COMMAND with the code to the parent (or to another window).
void Notify(HWND h, UINT code, HWND to = nullptr);
// WM_NOTIFY to the parent; returns the parent's answer.
LRESULT NotifyNm(HWND h, NMHDR* nm, UINT code);
LRESULT NotifySimple(HWND h, UINT code);
std::string TextOf(HWND h);
bool IsLead(unsigned char c);
// Byte offset of the start of the character containing or before pos.
size_t CharStart(const std::string& s, size_t pos);
size_t NextChar(const std::string& s, size_t pos);
// Byte-wise order with single-byte letters folded to upper case; the trail
// bytes of double-byte characters are never folded.
int CompareNoCase(const std::string& a, const std::string& b);

// The control's font, or the dialog font when none (or only a dialog
// template's mark) was set.
HFONT FontOf(HWND h);
HFONT DialogFont(int pointSize = 9);
// A child control of a built dialog, in the dialog font.
HWND Make(HWND dlg, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD ex = 0);
HFONT BoldFont();
int LineHeight(HDC dc);
int TextWidth(HDC dc, const std::string& s);
int TextWidth(HDC dc, const char* s, size_t n);
// A screen DC with `font` selected, for measuring text. It comes from
// GetDC, so ReleaseDC gives it back (DeleteDC is the pair of
// CreateCompatibleDC).
class MeasureDC {
 public:
  explicit MeasureDC(HFONT font) : dc_(GetDC(nullptr)) { SelectObject(dc_, font); }
  ~MeasureDC() { ReleaseDC(nullptr, dc_); }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  operator HDC() const { return dc_; }  // NOLINT: stands where an HDC is asked for

 private:
  HDC dc_;
};

// WM_CTLCOLOR* to the parent (or owner); the default colours when it does
// not answer. Sets the DC's colours.
HBRUSH CtlColor(HWND h, HDC dc, UINT msg, HWND parent = nullptr);
HBRUSH SysBrush(int index);

// Paints through BeginPaint, or into the DC of WM_PRINTCLIENT/WM_PAINT's
// wParam when given.
struct Paint {
  HWND h;
  PAINTSTRUCT ps{};
  HDC dc;
  bool own;
  Paint(HWND hwnd, WPARAM wParam);
  ~Paint();
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;
};

// Classic scroll bar in a rectangle.
struct ScrollState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0, trackPos = 0;
  UINT arrows = ESB_ENABLE_BOTH;
  bool shown = true;
  bool tracking = false;
  int pressed = 0;  // part pressed: 1 up arrow, 2 page up, 3 thumb, 4 page down, 5 down arrow
  int grab = 0;     // offset of the pointer in the thumb
};
void DrawScrollBar(HDC dc, const RECT& r, bool vert, const ScrollState& s, bool enabled);
// The part of the bar at a point (0 none) and the thumb rectangle.
int ScrollHit(const RECT& r, bool vert, const ScrollState& s, POINT pt, RECT* thumb);
int ScrollPosFromPoint(const RECT& r, bool vert, const ScrollState& s, int coord, int grab);
void ClampScroll(ScrollState& s);
int MaxScrollPos(const ScrollState& s);
void SetInfo(ScrollState& s, const SCROLLINFO& si);
void GetInfo(const ScrollState& s, SCROLLINFO& si);
// Window scroll bar state (created on demand) and its rectangle in window
// coordinates.
ScrollState& WindowBar(HWND h, int bar);
bool WindowBarRect(HWND h, int bar, RECT* r);
// Left-button handling on a window's own scroll bars: sends WM_VSCROLL /
// WM_HSCROLL to the window; true when the message was for a bar.
bool WindowScrollMouse(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintNonClient(HWND h);

// The built-in icons of LoadIcon(nullptr, IDI_...): drawn, 32 by 32.
bool DrawBuiltinIcon(HDC dc, int x, int y, HICON icon);

// The message box dialog (the kernel's message-box driver).
int RunMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Registration of each family.
void RegisterButton();
void RegisterScrollBarObjects();  // WM_HSCROLL/WM_VSCROLL hand a CScrollBar
void RegisterStatic();
void RegisterEdit();
void RegisterListBox();
void RegisterComboBox();
void RegisterScrollBar();
void RegisterUpDown();
void RegisterTab();
void RegisterProgress();
void RegisterStatusBar();
void RegisterHeader();
void RegisterListView();
void RegisterTreeView();
void RegisterToolTips();
void RegisterMonthCal();
void RegisterClass(const char* name, WNDPROC proc, UINT style = CS_DBLCLKS | CS_PARENTDC, HBRUSH bg = nullptr);

// The check list box's per-item state, kept with the list box's items
// (private messages of our list box; wParam is the item).
constexpr UINT kLbSetCheck = 0x01F0;
constexpr UINT kLbGetCheck = 0x01F1;
constexpr UINT kLbEnableItem = 0x01F2;
constexpr UINT kLbIsItemEnabled = 0x01F3;

// List-box procedure, used by the combo box for its list.
LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// The edit procedure, for the combo box's edit field.
LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

// Menus (menu.cpp): the bar drawn in the non-client area, its items'
// rectangles in window coordinates, and the popup class and menu loop.
void PaintMenuBar(HWND h, HDC dc);
std::vector<RECT> BarItemRects(HWND h);
void RegisterMenus();

}  // namespace ctl
