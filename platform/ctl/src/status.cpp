// The status bar "msctls_statusbar32": parts by right edges (-1 runs to the
// end), a text and a drawing type per part, the simple mode, pane
// rectangles, owner-drawn parts and the size grip. Unless told otherwise
// (CCS_NOPARENTALIGN) it keeps itself along the bottom of its parent.
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "win/commctrl.h"

#ifndef CCS_NOPARENTALIGN
#define CCS_NOPARENTALIGN 0x0008L
#endif

namespace ctl {
namespace {

// right is in client pixels, and a negative value runs to the bar's end. type holds the SBT_ bits
// as they come in the second byte of SB_SETTEXT's wParam. With SBT_OWNERDRAW set, owner counts and
// text is empty.
struct Part {
  int right = -1;
  std::string text;
  UINT type = 0;
  LPARAM owner = 0;  // the owner-drawn part's data
};

// parts never becomes empty: it starts with one element and SB_SETPARTS refuses a count below 1,
// which is why parts[0] is used without a check. simple is kept apart, so switching modes loses no
// text.
struct StatusBar : Base {
  std::vector<Part> parts = std::vector<Part>(1);
  Part simple;
  bool isSimple = false;
  int minHeight = 0;
  COLORREF bk = CLR_DEFAULT;
};

// The larger of the font's need and the requested minimum. With a line height of 16 and minHeight
// 20 it is max(22, 24) = 24; with no minimum it is 22.
int BarHeight(HWND h, StatusBar& s) {
  const MeasureDC dc(FontOf(h));
  int lh = LineHeight(dc);
  return std::max(lh + 6, s.minHeight + 4);
}

// Runs on WM_SIZE and SB_SETMINHEIGHT, and ignores the size carried by the message: width and
// bottom come from the parent's client area, height from BarHeight. A parent 400 by 300 and a
// height of 22 give {0, 278, 400, 300}.
void Dock(HWND h, StatusBar& s) {
  if (Style(h) & CCS_NOPARENTALIGN) return;
  HWND p = GetParent(h);
  if (!p) return;
  RECT pr, me;
  GetClientRect(p, &pr);
  GetWindowRect(h, &me);
  // GetWindowRect answers in screen coordinates; both corners are mapped to the parent's client
  // area so they can be compared with want.
  MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&me), 2);
  int bh = BarHeight(h, s);
  RECT want{0, pr.bottom - bh, pr.right, pr.bottom};
  // MoveWindow can send another WM_SIZE, which comes back into Dock. The comparison ends that
  // recursion once the bar is in place.
  if (!EqualRect(&me, &want)) MoveWindow(h, want.left, want.top, want.right - want.left, bh, TRUE);
}

// Returns false and leaves out untouched for an index that does not exist in the current mode. In
// simple mode the whole bar is one part, reached as 0 or SB_SIMPLEID.
bool PartRect(HWND h, StatusBar& s, int i, RECT* out) {
  RECT cr;
  GetClientRect(h, &cr);
  if (s.isSimple) {
    if (i != 0 && i != SB_SIMPLEID) return false;
    *out = RECT{cr.left, cr.top + 2, cr.right, cr.bottom};
    return true;
  }
  if (i < 0 || i >= static_cast<int>(s.parts.size())) return false;
  // Neighbours are 2 pixels apart. Right edges {100, 200, -1} in a client area 300 wide give 0 to
  // 100, 102 to 200 and 202 to 300. A part that would start beyond the client area gets an empty
  // width, not a negative one.
  int left = i ? s.parts[static_cast<size_t>(i - 1)].right + 2 : 0;
  int right = s.parts[static_cast<size_t>(i)].right;
  if (right < 0 || right > cr.right) right = cr.right;
  *out = RECT{left, cr.top + 2, std::max(left, right), cr.bottom};
  return true;
}

// part is passed beside i because the simple part is drawn in place 0 without being in parts. The
// border is drawn here even for an owner-drawn part, and the parent gets the area inside it.
void DrawPart(HWND h, HDC dc, StatusBar& s, int i, const Part& part) {
  RECT r;
  if (!PartRect(h, s, i, &r)) return;
  if (!(part.type & SBT_NOBORDERS)) DrawEdge(dc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  RECT t = r;
  InflateRect(&t, -2, -1);
  if (part.type & SBT_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemID = static_cast<UINT>(i);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = t;
    dis.itemData = static_cast<ULONG_PTR>(part.owner);
    if (HWND p = GetParent(h)) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  // Tabs split the text: after one it is centred, after two right-aligned.
  const std::string& txt = part.text;
  // "a\tb\tc" becomes a, b and c; "\tb" leaves the first segment empty and centres b. A third tab
  // is not split and stays in the last segment.
  size_t t1 = txt.find('\t');
  std::string segs[3];
  if (t1 == std::string::npos) {
    segs[0] = txt;
  } else {
    segs[0] = txt.substr(0, t1);
    size_t t2 = txt.find('\t', t1 + 1);
    if (t2 == std::string::npos) segs[1] = txt.substr(t1 + 1);
    else segs[1] = txt.substr(t1 + 1, t2 - t1 - 1), segs[2] = txt.substr(t2 + 1);
  }
  UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  t.left += 2;
  // The three segments share one rectangle and differ only in alignment, so long ones can run into
  // each other.
  for (int k = 0; k < 3; ++k)
    if (!segs[k].empty())
      DrawText(dc, segs[k].c_str(), static_cast<int>(segs[k].size()), &t,
               align[k] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void PaintStatus(HWND h, StatusBar& s, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  RECT cr;
  GetClientRect(h, &cr);
  // A brush made for a custom colour is deleted right after the fill. The system brush is not ours
  // to delete, so bk stays null for the default colour.
  HBRUSH bk = s.bk == CLR_DEFAULT ? nullptr : CreateSolidBrush(s.bk);
  FillRect(p.dc, &cr, bk ? bk : SysBrush(COLOR_BTNFACE));
  if (bk) DeleteObject(bk);
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, GetSysColor(COLOR_BTNTEXT));
  if (s.isSimple) {
    DrawPart(h, p.dc, s, 0, s.simple);
  } else {
    for (size_t i = 0; i < s.parts.size(); ++i) DrawPart(h, p.dc, s, static_cast<int>(i), s.parts[i]);
  }
  if (Style(h) & SBARS_SIZEGRIP) {
    HPEN hi = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), sh = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(p.dc, sh);
    // Three diagonal pairs, at k = 3, 7 and 11, each a shadow line with a highlight line one pixel
    // further out. With the corner at (300, 22), the first shadow line goes from (297, 21) towards
    // (300, 18).
    for (int k = 3; k <= 12; k += 4) {
      SelectObject(p.dc, sh);
      MoveToEx(p.dc, cr.right - k, cr.bottom - 1, nullptr);
      LineTo(p.dc, cr.right, cr.bottom - 1 - k);
      SelectObject(p.dc, hi);
      MoveToEx(p.dc, cr.right - k - 1, cr.bottom - 1, nullptr);
      LineTo(p.dc, cr.right, cr.bottom - 2 - k);
    }
    // Puts the original pen back first, because a pen still selected in a DC must not be deleted.
    SelectObject(p.dc, old);
    DeleteObject(hi);
    DeleteObject(sh);
  }
}

// Finds the simple part by its id in either mode, so its text can be set before simple mode is
// switched on. The pointer into parts holds only until the next SB_SETPARTS.
Part* PartAt(StatusBar& s, int i) {
  if (i == SB_SIMPLEID) return &s.simple;
  if (i < 0 || i >= static_cast<int>(s.parts.size())) return nullptr;
  return &s.parts[static_cast<size_t>(i)];
}

LRESULT StatusProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<StatusBar>(h);
  StatusBar& s = *sp;
  switch (msg) {
    case WM_CREATE:
      if (auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam); cs && cs->lpszName) s.parts[0].text = cs->lpszName;
      return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintStatus(h, s, wParam);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      Dock(h, s);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_SETTEXT:
      // The window text doubles as the text of part 0. The default handling below gets the message
      // as well.
      s.parts[0].text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      InvalidateRect(h, nullptr, FALSE);
      return DefWindowProc(h, msg, wParam, lParam);
    case SB_SETTEXT: {
      // The low byte is the part and the next byte its drawing type: 0x0102 means part 2 with
      // SBT_NOBORDERS. For an owner-drawn part lParam is kept as a bare value, so whatever it
      // points to must outlive the part.
      Part* part = PartAt(s, LOBYTE(wParam));
      if (!part) return FALSE;
      part->type = static_cast<UINT>(wParam) & 0xFF00;
      if (part->type & SBT_OWNERDRAW) part->owner = lParam, part->text.clear();
      else part->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
      Part* part = PartAt(s, static_cast<int>(wParam));
      if (!part) return 0;
      if (part->type & SBT_OWNERDRAW) return part->owner;
      if (msg == SB_GETTEXT && lParam) {
        // The message carries no buffer size. The caller needs room for the length reported by
        // SB_GETTEXTLENGTH plus the terminator.
        memcpy(reinterpret_cast<char*>(lParam), part->text.c_str(), part->text.size() + 1);
      }
      // Length in the low word, type in the high word: five characters without borders return
      // 0x01000005.
      return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
    }
    case SB_SETPARTS: {
      int count = static_cast<int>(wParam);
      if (count < 1 || count > 256 || !lParam) return FALSE;
      const int* rights = reinterpret_cast<const int*>(lParam);
      // Parts that remain keep their text and type, new ones start empty, and surplus ones are
      // dropped with their text.
      s.parts.resize(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) s.parts[static_cast<size_t>(i)].right = rights[i];
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case SB_GETPARTS: {
      int count = static_cast<int>(s.parts.size());
      if (lParam)
        for (int i = 0; i < std::min(count, static_cast<int>(wParam)); ++i)
          reinterpret_cast<int*>(lParam)[i] = s.parts[static_cast<size_t>(i)].right;
      // The full count is returned even when wParam allowed fewer edges to be copied, so a caller
      // can ask first with a null pointer.
      return count;
    }
    case SB_GETBORDERS:
      if (!lParam) return FALSE;
      // These must match PartRect: parts start at the left edge, 2 pixels below the top and 2
      // pixels apart.
      reinterpret_cast<int*>(lParam)[0] = 0;
      reinterpret_cast<int*>(lParam)[1] = 2;
      reinterpret_cast<int*>(lParam)[2] = 2;
      return TRUE;
    case SB_SETMINHEIGHT:
      s.minHeight = static_cast<int>(wParam);
      Dock(h, s);
      return 0;
    case SB_SIMPLE:
      s.isSimple = wParam != 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case SB_ISSIMPLE: return s.isSimple;
    case SB_GETRECT: {
      RECT r;
      if (!lParam || !PartRect(h, s, static_cast<int>(wParam), &r)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = r;
      return TRUE;
    }
    case SB_SETBKCOLOR: {
      COLORREF old = s.bk;
      // CLR_DEFAULT brings back the system's button face colour.
      s.bk = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, FALSE);
      return static_cast<LRESULT>(old);
    }
    case WM_NCDESTROY: DropState(h); break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterStatusBar() { RegisterClass(STATUSCLASSNAME, StatusProc); }

}  // namespace ctl

// Created with no size, since Dock works out the real one when WM_SIZE arrives. For a child window
// the menu argument carries the control id.
HWND CreateStatusWindow(LONG style, LPCSTR text, HWND parent, UINT id) {
  return CreateWindowEx(0, STATUSCLASSNAME, text, static_cast<DWORD>(style) | WS_CHILD, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void InitCommonControls() { wp::InitControls(); }
// A null pointer is accepted; a structure of the wrong size is refused. The classes asked for are
// not looked at, as one call sets up the controls.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  if (icc && icc->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  wp::InitControls();
  return TRUE;
}
