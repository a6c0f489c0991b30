// The STATIC class: text (left, centred, right, simple, with or without
// prefix and ellipsis), icons and bitmaps, rectangles and frames (etched
// among them), owner-drawn statics and SS_NOTIFY clicks.
#include "ctlint.h"

namespace ctl {
namespace {

// One per control, fetched again for each message. imageType decides how image is read: a bitmap
// is selected into a memory DC, anything else is drawn as an icon. No message here destroys the
// handle.
struct Static : Base {
  HANDLE image = nullptr;
  UINT imageType = IMAGE_ICON;
};

// Measures a bitmap with GetObject; an icon is taken as 32 by 32. Without SS_CENTERIMAGE the image
// sits at the top left corner of r. A control with no image draws nothing beyond the background
// that StaticDraw has filled.
void DrawImage(HWND h, HDC dc, Static& s, const RECT& r) {
  if (!s.image) return;
  DWORD st = Style(h);
  int w = 32, ht = 32;
  if (s.imageType == IMAGE_BITMAP) {
    BITMAP bm{};
    if (GetObject(s.image, sizeof bm, &bm)) {
      w = bm.bmWidth;
      ht = bm.bmHeight;
    }
  }
  int x = r.left, y = r.top;
  if (st & SS_CENTERIMAGE) {
    // In a client area 100 wide an icon lands at (0 + 100 - 32) / 2 = 34. A bitmap 120 wide gives
    // -10, so its middle part shows and both sides are clipped.
    x = (r.left + r.right - w) / 2;
    y = (r.top + r.bottom - ht) / 2;
  }
  if (s.imageType == IMAGE_BITMAP) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s.image);
    BitBlt(dc, x, y, w, ht, mem, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before the DC is deleted, since image stays in use for
    // later paints.
    SelectObject(mem, old);
    DeleteDC(mem);
  } else if (!DrawBuiltinIcon(dc, x, y, static_cast<HICON>(s.image))) {
    DrawIconEx(dc, x, y, static_cast<HICON>(s.image), 0, 0, 0, nullptr, 3);
  }
}

// Tries the kinds in order and returns at the first that applies: owner-drawn, rectangles and
// frames, images, then text. Only the last two ask for a background brush through CtlColor.
void StaticDraw(HWND h, HDC dc, Static& s) {
  DWORD st = Style(h);
  DWORD type = st & SS_TYPEMASK;
  RECT r;
  GetClientRect(h, &r);
  if (type == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = IsWindowEnabled(h) ? 0 : ODS_DISABLED;
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = r;
    // The parent draws while SendMessage runs, so dis can live on the stack; the parent must not
    // keep its address.
    if (HWND p = GetParent(h)) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  switch (type) {
    case SS_BLACKRECT: FillRect(dc, &r, SysBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(dc, &r, SysBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &r, SysBrush(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameRect(dc, &r, SysBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameRect(dc, &r, SysBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &r, SysBrush(COLOR_WINDOW)); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return;
    default: break;
  }
  HBRUSH br = CtlColor(h, dc, WM_CTLCOLORSTATIC);
  if (type == SS_ICON || type == SS_BITMAP) {
    FillRect(dc, &r, br);
    DrawImage(h, dc, s, r);
    return;
  }
  FillRect(dc, &r, br);
  std::string text = TextOf(h);
  UINT f = DT_EXPANDTABS;
  switch (type) {
    case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: case SS_LEFTNOWORDWRAP: f |= DT_LEFT | DT_SINGLELINE; break;
    default: f |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (st & SS_NOPREFIX) f |= DT_NOPREFIX;
  // DT_VCENTER works only on single-line text, so word wrap is given up for it. SS_CENTER with
  // SS_CENTERIMAGE starts as DT_CENTER | DT_WORDBREAK and ends as DT_CENTER | DT_SINGLELINE |
  // DT_VCENTER.
  if ((st & SS_CENTERIMAGE) && !(f & DT_SINGLELINE)) f = (f & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  // The three ellipsis styles share one two-bit field, and SS_WORDELLIPSIS has both bits set. The
  // whole field is compared, because testing a single bit would also match the word form.
  if ((st & SS_WORDELLIPSIS) == SS_ENDELLIPSIS) f |= DT_END_ELLIPSIS | DT_SINGLELINE;
  if ((st & SS_WORDELLIPSIS) == SS_PATHELLIPSIS) f |= DT_PATH_ELLIPSIS | DT_SINGLELINE;
  if ((st & SS_WORDELLIPSIS) == SS_WORDELLIPSIS) f |= DT_WORD_ELLIPSIS | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  // Set after CtlColor, so grey wins over a text colour chosen while the brush was being asked
  // for.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, f);
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Static>(h);
  Static& s = *sp;
  DWORD type = Style(h) & SS_TYPEMASK;
  switch (msg) {
    case WM_NCCREATE: {
      LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      // An icon static names its icon in the window text.
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (cs && (type == SS_ICON || type == SS_BITMAP) && cs->lpszName) {
        // The integer test comes first because such a name is a number, not a pointer that can be
        // read. "#101" gives 101; the bytes FF 2C 01 give 0x2C | 0x01 << 8 = 300.
        if (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0] == '#' || (static_cast<unsigned char>(cs->lpszName[0]) == 0xFF)) {
          ULONG_PTR id = IS_INTRESOURCE(cs->lpszName) ? reinterpret_cast<ULONG_PTR>(cs->lpszName)
                         : cs->lpszName[0] == '#'     ? strtoul(cs->lpszName + 1, nullptr, 10)
                                                      : (static_cast<unsigned char>(cs->lpszName[1]) |
                                                         (static_cast<unsigned char>(cs->lpszName[2]) << 8));
          if (type == SS_ICON) {
            s.imageType = IMAGE_ICON;
            s.image = LoadIcon(cs->hInstance, MAKEINTRESOURCE(id));
          } else {
            s.imageType = IMAGE_BITMAP;
            s.image = LoadBitmap(cs->hInstance, MAKEINTRESOURCE(id));
          }
        } else if (type == SS_ICON && cs->lpszName[0]) {
          s.imageType = IMAGE_ICON;
          s.image = LoadIcon(cs->hInstance, cs->lpszName);
        }
      }
      return r;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    // HTTRANSPARENT hands the mouse to the window underneath, so a static without SS_NOTIFY does
    // not take clicks.
    case WM_NCHITTEST: return (Style(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, wParam);
      if (p.dc) StaticDraw(h, p.dc, s);
      return 0;
    }
    // StaticDraw fills the background itself for text and images; erasing first would only add
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      // The default handling stores the new text first, so the repaint that follows reads it
      // through TextOf.
      LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      if (Style(h) & SS_NOTIFY) Notify(h, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
      HANDLE old = s.image;
      // STM_SETICON carries the handle in wParam, while STM_SETIMAGE has the type there and the
      // handle in lParam. The previous handle goes back to the caller, who now has to look after
      // it.
      s.imageType = msg == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
      s.image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return s.imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(s.image) : 0;
    // A caller asking for another type than the stored one gets 0, so a bitmap is not mistaken for
    // an icon.
    case STM_GETIMAGE: return static_cast<UINT>(wParam) == s.imageType ? reinterpret_cast<LRESULT>(s.image) : 0;
    case WM_LBUTTONDOWN:
      if (Style(h) & SS_NOTIFY) Notify(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(h) & SS_NOTIFY) Notify(h, STN_DBLCLK);
      return 0;
    case WM_NCDESTROY:
      // The last message a window gets, so the state can go; s must not be used after this.
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterStatic() { RegisterClass("Static", StaticProc); }

}  // namespace ctl
