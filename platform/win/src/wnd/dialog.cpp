// Dialogs: templates (DIALOG and DIALOGEX) to windows, dialog units, the
// dialog manager's keyboard (tab order, groups, default and cancel buttons,
// mnemonics), DefDlgProc, modal loops and message boxes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/codepage.h"
#include "win/wndres.h"
#include "wndint.h"

namespace wm {
const WmPaintDriver* PaintDriver();
bool CharKey(char c, UINT* vk, bool* shift);

namespace {
WmMessageBoxHook g_mbHook = nullptr;
void* g_mbCtx = nullptr;
WmMessageBoxDriver g_mbDriver = nullptr;
thread_local long t_boxId = 0;

// A program started for tests (WAGEMONT_MSG_TRACE names a file) notes every
// box it shows, whoever shows it: the message id the message manager gave
// (0 for a box of no message) and the text on one line in UTF-8.
void TraceBox(LPCSTR text) {
  const long id = t_boxId;
  t_boxId = 0;
  const char* path = std::getenv("WAGEMONT_MSG_TRACE");
  if (!path || !*path) return;
  std::string line = wp::Cp932ToUtf8(text ? text : "");
  for (size_t at = 0; (at = line.find_first_of("\r\n", at)) != std::string::npos;)
    line.replace(at, 1, line[at] == '\r' ? "\\r" : "\\n");
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%ld\t%s\n", id, line.c_str());
    std::fclose(f);
  }
}

struct Reader {
  const BYTE* base;
  const BYTE* p;
  WORD Word() {
    WORD v;
    memcpy(&v, p, 2);
    p += 2;
    return v;
  }
  DWORD Dword() {
    DWORD v;
    memcpy(&v, p, 4);
    p += 4;
    return v;
  }
  // A string or an ordinal field.
  void SzOrOrd(std::u16string* s, WORD* ord) {
    WORD first;
    memcpy(&first, p, 2);
    s->clear();
    *ord = 0;
    if (first == 0xFFFF) {
      p += 2;
      *ord = Word();
      return;
    }
    for (;;) {
      WORD c = Word();
      if (!c) break;
      s->push_back(static_cast<char16_t>(c));
    }
  }
  void Align4() {
    size_t off = static_cast<size_t>(p - base);
    p = base + ((off + 3) & ~static_cast<size_t>(3));
  }
};

struct ItemT {
  DWORD style, exStyle, helpId;
  short x, y, cx, cy;
  DWORD id;
  std::u16string cls, title;
  WORD clsOrd, titleOrd;
  const BYTE* data;
  WORD dataSize;
};
struct DlgT {
  bool ex;
  DWORD style, exStyle;
  WORD count;
  short x, y, cx, cy;
  std::u16string menu, cls, title, face;
  WORD menuOrd, clsOrd, titleOrd;
  WORD pointSize = 0, weight = 0;
  BYTE italic = 0, charset = 0;
  std::vector<ItemT> items;
};

void Parse(const BYTE* t, DlgT& d) {
  Reader r{t, t};
  WORD w0, w1;
  memcpy(&w0, t, 2);
  memcpy(&w1, t + 2, 2);
  d.ex = w0 == 1 && w1 == 0xFFFF;
  if (d.ex) {
    r.p += 4;
    r.Dword();  // help id
    d.exStyle = r.Dword();
    d.style = r.Dword();
  } else {
    d.style = r.Dword();
    d.exStyle = r.Dword();
  }
  d.count = r.Word();
  d.x = static_cast<short>(r.Word());
  d.y = static_cast<short>(r.Word());
  d.cx = static_cast<short>(r.Word());
  d.cy = static_cast<short>(r.Word());
  r.SzOrOrd(&d.menu, &d.menuOrd);
  r.SzOrOrd(&d.cls, &d.clsOrd);
  r.SzOrOrd(&d.title, &d.titleOrd);
  if (d.style & DS_SETFONT) {
    d.pointSize = r.Word();
    if (d.ex) {
      d.weight = r.Word();
      d.italic = *r.p++;
      d.charset = *r.p++;
    }
    WORD ord;
    r.SzOrOrd(&d.face, &ord);
  }
  for (WORD i = 0; i < d.count; ++i) {
    r.Align4();
    ItemT it{};
    if (d.ex) {
      it.helpId = r.Dword();
      it.exStyle = r.Dword();
      it.style = r.Dword();
    } else {
      it.style = r.Dword();
      it.exStyle = r.Dword();
    }
    it.x = static_cast<short>(r.Word());
    it.y = static_cast<short>(r.Word());
    it.cx = static_cast<short>(r.Word());
    it.cy = static_cast<short>(r.Word());
    it.id = d.ex ? r.Dword() : r.Word();
    r.SzOrOrd(&it.cls, &it.clsOrd);
    r.SzOrOrd(&it.title, &it.titleOrd);
    it.dataSize = r.Word();
    it.data = it.dataSize ? r.p : nullptr;
    r.p += it.dataSize;
    d.items.push_back(it);
  }
}

// Average character width and height of a dialog font, as GDI would report
// them at 96 dpi, when the drawing layer does not say.
void FontMetrics(const std::u16string& face, int pt, int weight, int* avg, int* height) {
  const WmPaintDriver* drv = PaintDriver();
  if (drv && drv->dialogFontMetrics) {
    std::u16string f = face;
    if (drv->dialogFontMetrics(reinterpret_cast<const WCHAR*>(f.c_str()), pt, weight, avg, height)) return;
  }
  int px = (pt * 96 + 36) / 72;
  std::string n = Upper(wp::Utf16ToUtf8(face));
  if (n == "MS SHELL DLG" || n == "MS SHELL DLG 2" || n == "MS SANS SERIF" || n == "TAHOMA" || n == "SYSTEM") {
    *height = px + 2;
    *avg = (px * 5 + 5) / 10;
    if (pt == 8) {
      *height = 13;
      *avg = 6;
    }
    return;
  }
  // The Japanese faces: half-width characters are half the em.
  *height = px;
  *avg = (px + 1) / 2;
}

std::string ClassName(const ItemT& it) {
  if (it.clsOrd) {
    switch (it.clsOrd) {
      case 0x80: return "Button";
      case 0x81: return "Edit";
      case 0x82: return "Static";
      case 0x83: return "ListBox";
      case 0x84: return "ScrollBar";
      case 0x85: return "ComboBox";
    }
    return "#" + std::to_string(it.clsOrd);
  }
  return wp::Utf16ToCp932(it.cls);
}

int DlgCode(HWND h, MSG* m = nullptr) {
  return h ? static_cast<int>(SendMessage(h, WM_GETDLGCODE, m ? m->wParam : 0, reinterpret_cast<LPARAM>(m))) : 0;
}

// The dialog's controls in tab order, descending into control parents.
void Controls(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    auto w = Get(c);
    if (!w) continue;
    if ((w->exStyle & WS_EX_CONTROLPARENT) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
      size_t before = out.size();
      Controls(c, out);
      if (out.size() != before) continue;
    }
    out.push_back(c);
  }
}

// Shown and enabled as far as the top-level window: a dialog still hidden
// (before its first showing) has controls to focus all the same.
bool Usable(HWND h) {
  if (!IsWindowEnabled(h)) return false;
  for (HWND w = h; w && (GetWindowLong(w, GWL_STYLE) & WS_CHILD); w = GetParent(w))
    if (!(GetWindowLong(w, GWL_STYLE) & WS_VISIBLE)) return false;
  return true;
}

int Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '&') {
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      unsigned char m = static_cast<unsigned char>(text[i + 1]);
      return (m >= 'a' && m <= 'z') ? m - 32 : m;
    }
  }
  return 0;
}

void SetDefaultStyle(HWND dlg, HWND focusNow);
}  // namespace

HWND DialogOf(HWND ctl) {
  for (HWND h = ctl; h; h = GetParent(h)) {
    auto w = Get(h);
    if (!w) break;
    if (w->isDialog && !(w->exStyle & WS_EX_CONTROLPARENT && (w->style & WS_CHILD))) return h;
    if (!(w->style & WS_CHILD)) return w->isDialog ? h : nullptr;
  }
  return nullptr;
}

namespace {
// Buttons show as the default while they have the focus; otherwise the
// dialog's default id does.
void SetDefaultStyle(HWND dlg, HWND focusNow) {
  LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
  HWND defBtn = HIWORD(def) == DC_HASDEFID ? GetDlgItem(dlg, LOWORD(def)) : nullptr;
  int code = DlgCode(focusNow);
  HWND want = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? focusNow : defBtn;
  std::vector<HWND> all;
  Controls(dlg, all);
  for (HWND c : all) {
    int cc = DlgCode(c);
    if (c != want && (cc & DLGC_DEFPUSHBUTTON)) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  if (want && (DlgCode(want) & DLGC_UNDEFPUSHBUTTON)) SendMessage(want, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}
}  // namespace

void DlgSetFocus(HWND dlg, HWND ctl) {
  if (!ctl) return;
  // Kept for the dialog's activation: a dialog not shown yet cannot take
  // the focus, the control it chose gets it when it is shown.
  if (auto w = Get(dlg); w && IsChild(dlg, ctl)) w->dlgFocus = ctl;
  if (DlgCode(ctl) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
  SetFocus(ctl);
  SetDefaultStyle(dlg, ctl);
}

LRESULT DialogDefault(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto w = Get(dlg);
  if (!w) return 0;
  switch (msg) {
    case DM_GETDEFID: {
      LONG_PTR id = w->ctl[0];
      return id ? MAKELRESULT(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      w->ctl[0] = static_cast<LONG_PTR>(wParam);
      SetDefaultStyle(dlg, GetFocus());
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target;
      if (LOWORD(lParam))
        target = reinterpret_cast<HWND>(wParam);
      else
        target = GetNextDlgTabItem(dlg, GetFocus(), wParam ? TRUE : FALSE);
      DlgSetFocus(dlg, target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) w->dlgFocus = f;
      } else {
        HWND f = w->dlgFocus;
        if (!f || !IsWindow(f) || !IsChild(dlg, f) || !Usable(f)) f = GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (f)
          SetFocus(f);
        else
          SetFocus(dlg);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND f = w->dlgFocus;
      if (!f || !IsWindow(f) || !IsChild(dlg, f) || !Usable(f)) f = GetNextDlgTabItem(dlg, nullptr, FALSE);
      if (f) SetFocus(f);
      return 0;
    }
    case WM_KILLFOCUS: return 0;
    case WM_SHOWWINDOW:
      if (!wParam) {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) w->dlgFocus = f;
      }
      return DefWindowProc(dlg, msg, wParam, lParam);
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
  }
  return DefWindowProc(dlg, msg, wParam, lParam);
}

}  // namespace wm

using namespace wm;

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto w = Get(dlg);
  if (!w) return 0;
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dlg, DWLP_DLGPROC));
  if (proc) {
    SetWindowLongPtr(dlg, DWLP_MSGRESULT, 0);
    INT_PTR r = proc(dlg, msg, wParam, lParam);
    if (!IsWindow(dlg)) return r;
    switch (msg) {
      case WM_INITDIALOG: case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
        if (r) return r;
        break;
      default:
        if (r) return GetWindowLongPtr(dlg, DWLP_MSGRESULT);
    }
  }
  if (msg == WM_INITDIALOG) return TRUE;
  return DialogDefault(dlg, msg, wParam, lParam);
}

BOOL MapDialogRect(HWND dlg, LPRECT rect) {
  auto w = Get(dlg);
  if (!w || !rect) return FALSE;
  int bx = w->baseX ? w->baseX : 8, by = w->baseY ? w->baseY : 16;
  rect->left = rect->left * bx / 4;
  rect->right = rect->right * bx / 4;
  rect->top = rect->top * by / 8;
  rect->bottom = rect->bottom * by / 8;
  return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

HWND CreateDialogIndirectParam(HINSTANCE inst, LPCDLGTEMPLATE tmpl, HWND parent, DLGPROC proc, LPARAM init) {
  if (!tmpl) return nullptr;
  DlgT d;
  Parse(reinterpret_cast<const BYTE*>(tmpl), d);
  int bx = 8, by = 16;
  if (d.style & DS_SETFONT) {
    int avg = 0, h = 0;
    FontMetrics(d.face, d.pointSize, d.weight, &avg, &h);
    bx = avg;
    by = h;
  }
  auto px = [&](int v) { return v * bx / 4; };
  auto py = [&](int v) { return v * by / 8; };
  DWORD style = d.style;
  DWORD exStyle = d.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTROL) {
    style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  RECT r{0, 0, px(d.cx), py(d.cy)};
  AdjustWindowRectEx(&r, style, d.menuOrd || !d.menu.empty(), exStyle);
  int x = px(d.x), y = py(d.y);
  if (!(style & WS_CHILD) && !(style & DS_ABSALIGN) && parent) {
    POINT o{x, y};
    ClientToScreen(parent, &o);
    x = o.x;
    y = o.y;
  }
  int cx = r.right - r.left, cy = r.bottom - r.top;
  if (!(style & WS_CHILD)) {
    // A top-level dialog at the template's origin, or asking for it, is
    // centred on its owner (on the work area without one), and kept on the
    // work area.
    const RECT work = WmWorkArea();
    if ((style & DS_CENTER) || (!(style & DS_ABSALIGN) && d.x == 0 && d.y == 0)) {
      RECT pr = work;
      if (parent && IsWindowVisible(GetAncestor(parent, GA_ROOT)) && !IsIconic(GetAncestor(parent, GA_ROOT)))
        GetWindowRect(GetAncestor(parent, GA_ROOT), &pr);
      x = pr.left + (pr.right - pr.left - cx) / 2;
      y = pr.top + (pr.bottom - pr.top - cy) / 2;
    }
    x = std::max<int>(work.left, std::min<int>(x, work.right - cx));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - cy));
  }
  std::string cls = d.clsOrd ? "#" + std::to_string(d.clsOrd) : d.cls.empty() ? "#32770" : wp::Utf16ToCp932(d.cls);
  LPCSTR clsName = d.clsOrd ? MAKEINTATOM(d.clsOrd) : d.cls.empty() ? WC_DIALOG : cls.c_str();
  std::string title = wp::Utf16ToCp932(d.title);
  HMENU menu = nullptr;
  if (d.menuOrd)
    menu = LoadMenu(inst, MAKEINTRESOURCE(d.menuOrd));
  else if (!d.menu.empty())
    menu = LoadMenu(inst, wp::Utf16ToCp932(d.menu).c_str());
  HWND dlg = CreateWindowEx(exStyle, clsName, title.c_str(), style & ~static_cast<DWORD>(WS_VISIBLE), x, y, cx, cy,
                            parent, menu, inst, reinterpret_cast<LPVOID>(init));
  if (!dlg) return nullptr;
  auto w = Get(dlg);
  w->isDialog = true;
  w->baseX = bx;
  w->baseY = by;
  w->ctl[0] = IDOK;
  if (w->extra.size() >= DWLP_DLGPROC + sizeof(LONG_PTR)) SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  HFONT font = (d.style & DS_SETFONT) ? reinterpret_cast<HFONT>(static_cast<uintptr_t>(0x4600 + d.pointSize)) : nullptr;
  // The drawing layer makes the real font; until then the handle only marks it.
  if (font) SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (auto& it : d.items) {
    std::string text = it.titleOrd ? std::string() : wp::Utf16ToCp932(it.title);
    std::string cn = ClassName(it);
    LPCSTR name = it.titleOrd ? MAKEINTRESOURCE(it.titleOrd) : text.c_str();
    HWND c = CreateWindowEx(it.exStyle | WS_EX_NOPARENTNOTIFY, cn.c_str(), name, (it.style | WS_CHILD), px(it.x), py(it.y),
                            px(it.cx), py(it.cy), dlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), inst,
                            const_cast<BYTE*>(it.data));
    if (!c) {
      if (d.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dlg);
      return nullptr;
    }
    if (font) SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (!IsWindow(dlg)) return nullptr;
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  if (SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && IsWindow(dlg)) {
    first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (first) {
      w->dlgFocus = first;
      if (IsWindowVisible(dlg) || (d.style & WS_VISIBLE)) DlgSetFocus(dlg, first);
      // Hidden until shown: the focus waits for the activation, but the
      // first edit's text is selected now, so typing replaces it.
      else if (DlgCode(first) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, -1);
    }
  }
  if (!IsWindow(dlg)) return nullptr;
  if (d.style & WS_VISIBLE) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    HWND f = w->dlgFocus;
    if (f && IsWindow(f) && GetFocus() != f && !(style & WS_CHILD)) DlgSetFocus(dlg, f);
  }
  return dlg;
}

HWND CreateDialogParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
  HRSRC r = FindResource(inst, name, RT_DIALOG);
  if (!r) return nullptr;
  return CreateDialogIndirectParam(inst, static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(inst, r))), parent, proc, init);
}

BOOL EndDialog(HWND dlg, INT_PTR result) {
  auto w = Get(dlg);
  if (!w) return FALSE;
  w->dlgEnded = true;
  w->dlgResult = result;
  if (w->owner) EnableWindow(w->owner, TRUE);
  if (w->style & WS_VISIBLE) ShowWindow(dlg, SW_HIDE);
  PostMessage(dlg, WM_NULL, 0, 0);
  return TRUE;
}

static INT_PTR ModalLoop(HWND dlg, HWND owner) {
  auto w = Get(dlg);
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (owner) EnableWindow(owner, FALSE);
  if (!w->dlgEnded) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    if (w->dlgFocus && IsWindow(w->dlgFocus)) DlgSetFocus(dlg, w->dlgFocus);
  }
  MSG m;
  INT_PTR result = -1;
  while (IsWindow(dlg) && !w->dlgEnded) {
    if (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      if (owner && !(w->style & DS_NOIDLEMSG)) SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dlg));
      if (w->dlgEnded || !IsWindow(dlg)) break;
    }
    if (!GetMessage(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  if (w->dlgEnded) result = w->dlgResult;
  if (owner && ownerWasEnabled) EnableWindow(owner, TRUE);
  if (owner && IsWindow(owner) && GetActiveWindow() == dlg) SetActiveWindow(owner);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner) && !GetActiveWindow()) SetActiveWindow(owner);
  return result;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE inst, LPCDLGTEMPLATE tmpl, HWND parent, DLGPROC proc, LPARAM init) {
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  HWND dlg = CreateDialogIndirectParam(inst, tmpl, owner, proc, init);
  if (!dlg) return -1;
  return ModalLoop(dlg, owner);
}

INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
  HRSRC r = FindResource(inst, name, RT_DIALOG);
  if (!r) return -1;
  return DialogBoxIndirectParam(inst, static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(inst, r))), parent, proc, init);
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> all;
  Controls(dlg, all);
  if (all.empty()) return nullptr;
  auto start = std::find(all.begin(), all.end(), ctl);
  // A control's own child (the edit of an editable combo box) moves on
  // from the control that holds it.
  for (HWND up = ctl; start == all.end() && up && up != dlg; up = GetParent(up))
    start = std::find(all.begin(), all.end(), up);
  size_t n = all.size();
  size_t i = start == all.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(start - all.begin());
  for (size_t k = 0; k < n; ++k) {
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    auto w = Get(all[i]);
    if (w && (w->style & WS_TABSTOP) && Usable(all[i])) return all[i];
  }
  return ctl;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> all;
  Controls(dlg, all);
  auto it = std::find(all.begin(), all.end(), ctl);
  if (it == all.end()) return GetNextDlgTabItem(dlg, nullptr, FALSE);
  size_t i = static_cast<size_t>(it - all.begin());
  auto isGroup = [&](size_t k) {
    auto w = Get(all[k]);
    return w && (w->style & WS_GROUP);
  };
  size_t first = i;
  while (first > 0 && !isGroup(first)) --first;
  size_t last = i;
  while (last + 1 < all.size() && !isGroup(last + 1)) ++last;
  size_t n = last - first + 1;
  size_t k = i - first;
  for (size_t step = 0; step < n; ++step) {
    k = previous ? (k + n - 1) % n : (k + 1) % n;
    if (Usable(all[first + k])) return all[first + k];
  }
  return ctl;
}

BOOL IsDialogMessage(HWND dlg, LPMSG msg) {
  if (!msg || !dlg || !IsWindow(dlg)) return FALSE;
  if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN: {
      int code = DlgCode(msg->hwnd, msg);
      if (code & DLGC_WANTMESSAGE) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          DlgSetFocus(dlg, GetNextDlgTabItem(dlg, GetFocus(), (GetKeyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          HWND next = GetNextDlgGroupItem(dlg, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          if (next && next != GetFocus()) {
            DlgSetFocus(dlg, next);
            if ((DlgCode(next) & DLGC_RADIOBUTTON) && (GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessage(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          HWND f = GetFocus();
          int fc = DlgCode(f);
          int id;
          HWND btn;
          if (fc & DLGC_DEFPUSHBUTTON) {
            btn = f;
            id = GetDlgCtrlID(f);
          } else {
            LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            btn = GetDlgItem(dlg, id);
          }
          if (!btn || IsWindowEnabled(btn))
            SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
          return TRUE;
        }
        case VK_ESCAPE: {
          HWND cancel = GetDlgItem(dlg, IDCANCEL);
          if (!cancel || IsWindowEnabled(cancel))
            SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
      }
      break;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      int code = DlgCode(msg->hwnd, msg);
      if (msg->message == WM_CHAR && (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))) break;
      if (msg->message == WM_CHAR && msg->wParam == '\t' && (code & DLGC_WANTTAB)) break;
      UINT ch = static_cast<UINT>(msg->wParam);
      if (ch >= 'a' && ch <= 'z') ch -= 32;
      std::vector<HWND> all;
      Controls(dlg, all);
      auto cur = std::find(all.begin(), all.end(), GetFocus());
      size_t n = all.size();
      size_t start = cur == all.end() ? n - 1 : static_cast<size_t>(cur - all.begin());
      for (size_t k = 1; k <= n && ch > ' '; ++k) {
        HWND c = all[(start + k) % n];
        auto cw = Get(c);
        if (!cw || !Usable(c) || static_cast<UINT>(Mnemonic(cw->text)) != ch) continue;
        int cc = DlgCode(c);
        if (cc & DLGC_STATIC) {
          HWND next = GetNextDlgTabItem(dlg, c, FALSE);
          if (next) DlgSetFocus(dlg, next);
        } else if (cc & DLGC_BUTTON) {
          DlgSetFocus(dlg, c);
          SendMessage(c, BM_CLICK, 0, 0);
        } else {
          DlgSetFocus(dlg, c);
        }
        return TRUE;
      }
      // A letter no control takes goes on to the window menu and the
      // frame's menu bar (a form inside a frame: Alt+F opens its File menu).
      break;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// ---- message boxes ---------------------------------------------------------------------
void WmSetMessageBoxHook(WmMessageBoxHook hook, void* ctx) {
  g_mbHook = hook;
  g_mbCtx = ctx;
}

int WmDefaultMessageBoxButton(UINT type) {
  static const int buttons[][3] = {{IDOK, 0, 0},        {IDOK, IDCANCEL, 0},   {IDABORT, IDRETRY, IDIGNORE},
                                   {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},   {IDRETRY, IDCANCEL, 0},
                                   {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
  UINT kind = type & MB_TYPEMASK;
  if (kind > 6) kind = 0;
  UINT def = (type & MB_DEFMASK) >> 8;
  if (def > 2 || !buttons[kind][def]) def = 0;
  return buttons[kind][def];
}

void WmSetMessageBoxDriver(WmMessageBoxDriver driver) { g_mbDriver = driver; }

void WmNoteMessageBoxId(long id) { wm::t_boxId = id; }

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  wm::TraceBox(text);
  if (g_mbHook) return g_mbHook(owner, text, caption, type, g_mbCtx);
  // Without a presenter or a driving test nobody could answer the dialog.
  if (g_mbDriver && (WmGetPresenter() || CurQueue().idle)) return g_mbDriver(owner, text, caption, type);
  return WmDefaultMessageBoxButton(type);
}
