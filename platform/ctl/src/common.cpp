// Shared parts of the control layer: per-window state, notifications, the
// dialog font, control colours, the built-in icons, the non-client frame
// and background painting handed over by DefWindowProc, and registration.
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "ctlint.h"
#include "gdi/afxgdi.h"
#include "win/wnddrv.h"

namespace ctl {
namespace {
// Built on first use rather than at namespace scope, because g_controls at the end of this file
// already runs the registrations during static initialisation.
std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}
// Allocated once and never deleted, so the map stays usable for windows that go away after static
// destructors have run. The reference may only be used while StateMutex is held.
std::unordered_map<HWND, std::shared_ptr<Base>>& States() {
  static auto* m = new std::unordered_map<HWND, std::shared_ptr<Base>>;
  return *m;
}
}  // namespace

// Hands out a shared pointer, so a caller keeps its state alive even if a nested message drops the
// entry meanwhile. An unknown window gives null.
std::shared_ptr<Base> FindState(HWND h) {
  std::lock_guard<std::mutex> lk(StateMutex());
  auto it = States().find(h);
  return it == States().end() ? nullptr : it->second;
}
void PutState(HWND h, std::shared_ptr<Base> s) {
  std::lock_guard<std::mutex> lk(StateMutex());
  States()[h] = std::move(s);
}
void DropState(HWND h) {
  // It must stay declared before the lock guard: locals die in reverse order, so the mutex is
  // released first. A state whose destructor came back to FindState would otherwise lock the
  // non-recursive mutex twice.
  std::shared_ptr<Base> keep;  // destroyed outside the lock
  std::lock_guard<std::mutex> lk(StateMutex());
  auto it = States().find(h);
  if (it == States().end()) return;
  keep = std::move(it->second);
  States().erase(it);
}

// The send is synchronous, so the receiver's handler runs, and may change or destroy h, before
// this returns.
void Notify(HWND h, UINT code, HWND to) {
  HWND p = to ? to : GetParent(h);
  if (p) SendMessage(p, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}
// Only the header is filled in, so nm may be the first member of a larger notification structure
// that the caller has prepared. Without a parent the answer is 0.
LRESULT NotifyNm(HWND h, NMHDR* nm, UINT code) {
  nm->hwndFrom = h;
  nm->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
  nm->code = code;
  HWND p = GetParent(h);
  return p ? SendMessage(p, WM_NOTIFY, nm->idFrom, reinterpret_cast<LPARAM>(nm)) : 0;
}
LRESULT NotifySimple(HWND h, UINT code) {
  NMHDR nm{};
  return NotifyNm(h, &nm, code);
}

std::string TextOf(HWND h) {
  // The reported length may exceed the real one, so the string is sized for it plus the terminator
  // and then cut to the count actually copied.
  int n = GetWindowTextLength(h);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowText(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}
// The lead byte ranges of CP932. The bytes between them, 0xA0 to 0xDF, stand alone, half-width
// katakana among them.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Walks from the front because a trail byte can look like a letter or like another lead byte, so
// no byte can be classified by itself. For the bytes 82 A0 41, pos 1 gives 0 and pos 2 gives 2; a
// pos at or past the end gives the size.
size_t CharStart(const std::string& s, size_t pos) {
  size_t i = 0, start = 0;
  while (i < s.size() && i <= pos) {
    start = i;
    i += (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
  }
  return pos >= s.size() ? s.size() : start;
}
// pos must be the start of a character. A lead byte that ends the string counts as one byte, so
// the result never passes the size.
size_t NextChar(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  return std::min(s.size(), pos + ((IsLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size()) ? 2 : 1));
}

int CompareNoCase(const std::string& a, const std::string& b) {
  size_t i = 0, n = std::min(a.size(), b.size());
  bool trail = false;
  for (; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (!trail && x < 0x80 && y < 0x80) {
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    }
    if (x != y) return x < y ? -1 : 1;
    // Both bytes are equal here, so one flag serves both strings. After the lead byte 83, a
    // following 61 is a trail byte and stays 61 instead of being folded to 41.
    trail = !trail && IsLead(x);
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Fonts are cached per size and shared by all callers, so nobody may delete the result. The
// negative height asks for character height at 96 dpi: 9 points give 9 * 96 / 72 = 12, 10 points
// give 13 after rounding.
HFONT DialogFont(int pointSize) {
  static std::mutex m;
  static std::unordered_map<int, HFONT> fonts;
  std::lock_guard<std::mutex> lk(m);
  HFONT& f = fonts[pointSize];
  if (!f)
    f = CreateFont(-static_cast<int>(std::lround(pointSize * 96 / 72.0)), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                   SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  return f;
}
// Shared like the dialog fonts; its height of 12 equals that of the 9-point dialog font.
HFONT BoldFont() {
  static HFONT f = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  return f;
}
HFONT FontOf(HWND h) {
  auto f = reinterpret_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0));
  // The answer may be a number and not a handle, so its object type is checked before it is used
  // as a font.
  if (f && GetObjectType(f) == OBJ_FONT) return f;
  // The dialog manager marks a template's font by its point size.
  auto mark = reinterpret_cast<uintptr_t>(f);
  // The mark is 0x4600 plus the size: 0x4609 gives the 9-point font. Values outside 6 to 36
  // points, and null, fall through to 9 points.
  if (mark >= 0x4600 + 6 && mark <= 0x4600 + 36) return DialogFont(static_cast<int>(mark - 0x4600));
  return DialogFont(9);
}
int LineHeight(HDC dc) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  return tm.tmHeight;
}
int TextWidth(HDC dc, const char* s, size_t n) {
  // An empty run is answered without measuring, so s is not read when n is 0.
  if (!n) return 0;
  SIZE sz{0, 0};
  GetTextExtentPoint32(dc, s, static_cast<int>(n), &sz);
  return sz.cx;
}
int TextWidth(HDC dc, const std::string& s) { return TextWidth(dc, s.data(), s.size()); }

HBRUSH SysBrush(int index) { return GetSysColorBrush(index); }

HBRUSH CtlColor(HWND h, HDC dc, UINT msg, HWND parent) {
  HWND p = parent ? parent : GetParent(h);
  HBRUSH br = nullptr;
  // The defaults go into the DC before the parent is asked, so the parent may override them or
  // leave them alone. Setting them afterwards would wipe out its choice.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  if (p) br = reinterpret_cast<HBRUSH>(SendMessage(p, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  if (!br) br = SysBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
  return br;
}

Paint::Paint(HWND hwnd, WPARAM wParam) : h(hwnd) {
  if (wParam) {
    // The DC belongs to the sender, so it is not ended here. No update region comes with it, and
    // the whole client area is taken as the part to paint.
    dc = reinterpret_cast<HDC>(wParam);
    own = false;
    GetClientRect(hwnd, &ps.rcPaint);
  } else {
    dc = BeginPaint(hwnd, &ps);
    own = true;
  }
  if (dc) {
    // The saved state lets the destructor undo the font, colours and clipping that painting code
    // leaves in the DC.
    SaveDC(dc);
    SelectObject(dc, FontOf(hwnd));
  }
}
Paint::~Paint() {
  // Restoring comes before EndPaint, after which the DC may no longer be used.
  if (dc) RestoreDC(dc, -1);
  if (own) EndPaint(h, &ps);
}

bool DrawBuiltinIcon(HDC dc, int x, int y, HICON icon) {
  auto id = reinterpret_cast<uintptr_t>(icon);
  // Built-in icons are plain resource numbers carried in the handle. Any other value is refused
  // before anything is drawn; 32512 and 32517 have no case of their own and get the "i" of the
  // default.
  if (id < 32512 || id > 32517) return false;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HBRUSH fill = nullptr;
  auto glyph = [&](const char* s, COLORREF c) {
    HFONT f = CreateFont(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ of = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c);
    RECT r{x, y + 2, x + 32, y + 32};
    DrawText(dc, s, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font must be out of the DC before it can be deleted. The text colour and the transparent
    // mode stay set.
    SelectObject(dc, of);
    DeleteObject(f);
  };
  switch (id) {
    case 32513:  // hand: white cross on red
      fill = CreateSolidBrush(RGB(255, 0, 0));
      SelectObject(dc, fill);
      Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
      {
        HPEN w = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
        SelectObject(dc, w);
        MoveToEx(dc, x + 10, y + 10, nullptr);
        LineTo(dc, x + 22, y + 22);
        MoveToEx(dc, x + 22, y + 10, nullptr);
        LineTo(dc, x + 10, y + 22);
        // Brings the thin pen back so that the white one is no longer selected when it is deleted.
        SelectObject(dc, pen);
        DeleteObject(w);
      }
      break;
    case 32515: {  // exclamation: black ! on a yellow triangle
      fill = CreateSolidBrush(RGB(255, 255, 0));
      SelectObject(dc, fill);
      POINT tri[3] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
      Polygon(dc, tri, 3);
      glyph("!", RGB(0, 0, 0));
      break;
    }
    case 32514:  // question: white ? on blue
    case 32516:  // asterisk: white i on blue
    default:
      fill = CreateSolidBrush(RGB(255, 255, 255));
      SelectObject(dc, fill);
      Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
      glyph(id == 32514 ? "?" : "i", RGB(0, 0, 255));
      break;
  }
  SelectObject(dc, oldPen);
  // Takes the fill brush out of the DC, since a selected brush must not be deleted. The DC is left
  // with the null brush.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  DeleteObject(pen);
  if (fill) DeleteObject(fill);
  return true;
}

void RegisterClass(const char* name, WNDPROC proc, UINT style, HBRUSH bg) {
  WNDCLASS wc{};
  // A global class can be created from any module of the process, whatever instance handle it
  // passes.
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = bg;
  wc.lpszClassName = name;
  ::RegisterClass(&wc);
}

namespace {

bool IsDialogClass(HWND h) {
  char cls[32] = {0};
  GetClassName(h, cls, sizeof cls);
  // "#32770" is the system's dialog class. A longer class name is truncated by the buffer and
  // cannot match.
  return strcmp(cls, "#32770") == 0;
}

BOOL EraseBackground(HWND h, HDC dc) {
  if (!dc) return FALSE;
  RECT r;
  GetClientRect(h, &r);
  auto bg = reinterpret_cast<HBRUSH>(GetClassLongPtr(h, GCLP_HBRBACKGROUND));
  if (IsDialogClass(h)) {
    HWND p = GetParent(h);
    HBRUSH br = nullptr;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // A dialog is asked for its own brush and the class brush is ignored; the colour set before
    // the send is only a default.
    br = reinterpret_cast<HBRUSH>(SendMessage(h, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    (void)p;
    FillRect(dc, &r, br ? br : SysBrush(COLOR_BTNFACE));
    return TRUE;
  }
  // FALSE tells the sender that nothing was erased, which is the case for classes registered
  // without a brush.
  if (!bg) return FALSE;
  // COLOR_BTNFACE is 15, so a class brush of 16 selects system brush 15, while larger values are
  // real brush handles.
  auto v = reinterpret_cast<uintptr_t>(bg);
  // COLOR_xxx + 1 stands for the system colour.
  FillRect(dc, &r, v <= 31 ? SysBrush(static_cast<int>(v) - 1) : bg);
  return TRUE;
}

void Caption(HWND h, HDC dc, RECT r) {
  HWND act = GetActiveWindow();
  // The caption also counts as active when the active window's root is this window.
  bool active = act && (act == h || GetAncestor(act, GA_ROOT) == h);
  if (Style(h) & WS_CHILD) {
    // An MDI child looks active while it is its frame's active child.
    HWND parent = GetParent(h);
    active = act && act == GetAncestor(h, GA_ROOT) && parent &&
             reinterpret_cast<HWND>(SendMessage(parent, WM_MDIGETACTIVE, 0, 0)) == h;
  }
  HBRUSH br = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  FillRect(dc, &r, br);
  DeleteObject(br);
  int saved = SaveDC(dc);
  SelectObject(dc, BoldFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // The text ends before the leftmost box.
  RECT t = r, b;
  t.left += 4;
  // Each box that exists moves the text's right edge, and the last one found decides, so the boxes
  // are visited from the outer edge inwards.
  for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
    if (WmCaptionButtonRect(h, hit, &b)) t.right = b.left - 2;
  std::string text = TextOf(h);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  RestoreDC(dc, saved);
  // A box can have a rectangle without its style bit being set; it is then drawn inactive.
  const DWORD st = Style(h);
  if (WmCaptionButtonRect(h, HTCLOSE, &b)) DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  // A maximised window's maximise box restores, a minimised one's minimise box.
  if (WmCaptionButtonRect(h, HTMAXBUTTON, &b))
    DrawFrameControl(dc, &b, DFC_CAPTION,
                     ((st & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) | ((st & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE));
  if (WmCaptionButtonRect(h, HTMINBUTTON, &b))
    DrawFrameControl(dc, &b, DFC_CAPTION,
                     ((st & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) | ((st & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
}

}  // namespace

// Paints from the outside inwards: frame, caption, menu bar, then the sunken edges. Each step
// shrinks r for the next one, so the order and the sizes have to agree with the layout that sets
// the client area.
void PaintNonClient(HWND h) {
  DWORD st = Style(h), ex = ExStyle(h);
  RECT wr;
  if (!GetWindowRect(h, &wr)) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
  RECT r{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  // The raised edge takes two pixels and each ring one, so a sizing frame is 4 wide, a dialog
  // frame 3 and a plain border 1.
  if (st & WS_THICKFRAME) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FrameRect(dc, &r, SysBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, SysBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
  } else if ((st & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FrameRect(dc, &r, SysBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
  } else if (st & WS_BORDER) {
    FrameRect(dc, &r, SysBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  // WS_CAPTION consists of the bits of WS_BORDER and WS_DLGFRAME, so both have to be present;
  // testing for either alone would give bordered windows a caption.
  if ((st & WS_CAPTION) == WS_CAPTION) {
    int ch = (ex & WS_EX_TOOLWINDOW) ? 15 : 19;
    // The last row of the caption height is a separating line: of 19 rows, 18 are caption and one
    // is button face.
    RECT c{r.left, r.top, r.right, r.top + ch - 1};
    Caption(h, dc, c);
    RECT line{r.left, r.top + ch - 1, r.right, r.top + ch};
    FillRect(dc, &line, SysBrush(COLOR_BTNFACE));
    r.top += ch;
  }
  // A child window keeps its control id where others keep the menu, so it is excluded before
  // GetMenu is called.
  if (!(st & WS_CHILD) && GetMenu(h)) {
    PaintMenuBar(h, dc);
    r.top += 19;
  }
  if (ex & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (ex & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  bool enabled = IsWindowEnabled(h);
  RECT b;
  if (WindowBarRect(h, SB_VERT, &b)) DrawScrollBar(dc, b, true, WindowBar(h, SB_VERT), enabled);
  if (WindowBarRect(h, SB_HORZ, &b)) DrawScrollBar(dc, b, false, WindowBar(h, SB_HORZ), enabled);
  if ((st & WS_VSCROLL) && (st & WS_HSCROLL)) {  // the corner between them
    RECT v, hz;
    WindowBarRect(h, SB_VERT, &v);
    WindowBarRect(h, SB_HORZ, &hz);
    RECT corner{v.left, hz.top, v.right, hz.bottom};
    FillRect(dc, &corner, SysBrush(COLOR_BTNFACE));
  }
  ReleaseDC(h, dc);
}

namespace {
const WmControlDriver kDriver = {PaintNonClient, EraseBackground, WindowScrollMouse};
}

}  // namespace ctl

namespace wp {
// May be called again at any time: the flag lets the body run once, and a second thread waits
// until the first has finished.
void InitControls() {
  static std::once_flag once;
  std::call_once(once, [] {
    InitDrawing();
    WmSetControlDriver(&ctl::kDriver);
    WmSetMessageBoxDriver(&ctl::RunMessageBox);
    ctl::RegisterButton();
    ctl::RegisterStatic();
    ctl::RegisterEdit();
    ctl::RegisterListBox();
    ctl::RegisterComboBox();
    ctl::RegisterScrollBar();
    ctl::RegisterScrollBarObjects();
    ctl::RegisterUpDown();
    ctl::RegisterTab();
    ctl::RegisterProgress();
    ctl::RegisterStatusBar();
    ctl::RegisterHeader();
    ctl::RegisterListView();
    ctl::RegisterTreeView();
    ctl::RegisterToolTips();
    ctl::RegisterMonthCal();
    ctl::RegisterMenus();
  });
}
}  // namespace wp

namespace {
// Exists for the side effect of its initialiser, which registers the classes during static
// initialisation; the comma expression only supplies a value to store.
const bool g_controls = (wp::InitControls(), true);
}
