// The EDIT class: single- and multi-line text in CP932, with selection and
// caret that never split a double-byte character, a byte limit that a
// character is never cut by, margins, alignment, password, number-only and
// read-only forms, one level of undo, the clipboard and the input method's
// composition and result.
#include <algorithm>
#include <cstring>

#include "ctlint.h"
#include "win/globalmem.h"

namespace ctl {
namespace {

// A half-open range of offsets into Edit::text. At a soft break, end equals the next line's start;
// at CR LF the next start lies two bytes further on.
struct Line {
  size_t start, end;  // bytes of the line's text (end excludes the break)
};

// All positions are byte offsets into text and are meant to lie on character starts. The anchor is
// the end of the selection that stays put and the caret the end that moves, so either may be the
// lower one; when equal, nothing is selected.
struct Edit : Base {
  std::string text;
  size_t anchor = 0, caret = 0;
  size_t limit = 0;  // 0: the default
  int marginL = 1, marginR = 1;
  // Pixels by which the text is shifted to the left, while firstLine counts lines after wrapping.
  int scrollX = 0;
  int firstLine = 0;
  bool modified = false;
  bool canUndo = false;
  // A whole copy of the text from before the last undoable change, with its selection, valid only
  // while canUndo is set.
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  char password = '*';
  unsigned char lead = 0;  // first byte of a double-byte character typed in two messages
  bool composing = false;
  // The unfinished composition is only drawn at the caret; it enters text when the input method
  // delivers a result.
  std::string comp;
  bool selecting = false;
  // Replaces the rectangle computed from the margins while hasFormat is set.
  RECT format{0, 0, 0, 0};
  bool hasFormat = false;
};

constexpr size_t kDefaultLimit = 32767;

bool Multi(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }
size_t SelMin(const Edit& e) { return std::min(e.anchor, e.caret); }
size_t SelMax(const Edit& e) { return std::max(e.anchor, e.caret); }
size_t Limit(const Edit& e) { return e.limit ? e.limit : kDefaultLimit; }

// The text as shown: the password character once per character.
std::string Shown(HWND h, const Edit& e, const std::string& s) {
  // A multi-line edit ignores the password style. A password character of zero still shows an
  // asterisk.
  if (!(Style(h) & ES_PASSWORD) || Multi(h)) return s;
  std::string out;
  for (size_t i = 0; i < s.size(); i = NextChar(s, i)) out += e.password ? e.password : '*';
  return out;
}
// Offsets in the shown text of an offset in the real one.
size_t ShownOffset(HWND h, const Edit& e, size_t pos) {
  // For the text bytes 82 A0 41, offset 2 becomes 1 and offset 3 becomes 2, as each character is
  // shown as one byte.
  if (!(Style(h) & ES_PASSWORD) || Multi(h)) return pos;
  size_t n = 0;
  for (size_t i = 0; i < pos && i < e.text.size(); i = NextChar(e.text, i)) ++n;
  return n;
}

RECT FormatRect(HWND h, const Edit& e) {
  // A rectangle set by the program wins over the margins.
  if (e.hasFormat) return e.format;
  RECT r;
  GetClientRect(h, &r);
  r.left += e.marginL;
  r.right -= e.marginR;
  if (Multi(h)) r.top += 0;
  return r;
}

// Measuring needs the same font as drawing, or the lines and caret positions computed here would
// not match the picture. The DC is released when the object goes out of scope.
struct Measure {
  MeasureDC dc;
  explicit Measure(HWND h) : dc(FontOf(h)) {}
};

// Lines of a multi-line edit: hard breaks at CR LF (or a lone LF), and soft
// breaks at the width when the edit does not scroll sideways.
std::vector<Line> Lines(HWND h, const Edit& e, HDC dc) {
  std::vector<Line> out;
  const std::string& t = e.text;
  if (!Multi(h)) {
    out.push_back({0, t.size()});
    return out;
  }
  bool wrap = !(Style(h) & (ES_AUTOHSCROLL | WS_HSCROLL));
  RECT fr = FormatRect(h, e);
  int width = fr.right - fr.left;
  size_t i = 0;
  // Each round handles one hard line and always adds an entry, so the result is never empty and
  // callers may index it. "ab\r\ncd" gives 0 to 2 and 4 to 6; text that ends in a break gets an
  // empty last line.
  while (true) {
    size_t nl = t.find('\n', i);
    size_t hardEnd = nl == std::string::npos ? t.size() : nl;
    size_t textEnd = (hardEnd > i && t[hardEnd - 1] == '\r') ? hardEnd - 1 : hardEnd;
    size_t s = i;
    if (wrap && width > 0) {
      // Cuts pieces off the front until the rest fits. With characters 10 wide and a width of 50,
      // "abc defg" fits up to "d", goes back to the blank and becomes "abc " and "defg".
      while (TextWidth(dc, t.data() + s, textEnd - s) > width) {
        // Break after the last blank that fits, or before the first character that does not.
        size_t fit = s, lastBlank = std::string::npos;
        for (size_t k = s; k < textEnd;) {
          size_t nk = NextChar(t, k);
          if (TextWidth(dc, t.data() + s, nk - s) > width) break;
          if (t[k] == ' ') lastBlank = nk;
          fit = nk;
          k = nk;
        }
        // Takes one character even if it is too wide; without this the loop would not advance.
        if (fit == s) fit = NextChar(t, s);
        // The blank stays at the end of the upper line, so no byte is lost between the two pieces.
        size_t brk = (lastBlank != std::string::npos && lastBlank > s && lastBlank <= fit) ? lastBlank : fit;
        out.push_back({s, brk});
        s = brk;
      }
    }
    out.push_back({s, textEnd});
    if (nl == std::string::npos) break;
    i = nl + 1;
  }
  return out;
}

int LineOf(const std::vector<Line>& ls, size_t pos) {
  for (size_t k = 0; k < ls.size(); ++k) {
    if (pos < ls[k].start) return static_cast<int>(k ? k - 1 : 0);
    if (pos < ls[k].end) return static_cast<int>(k);
    if (pos == ls[k].end) {
      // At a soft break the position starts the next line.
      if (k + 1 < ls.size() && ls[k + 1].start == pos && ls[k].end != ls[k].start) continue;
      return static_cast<int>(k);
    }
  }
  return static_cast<int>(ls.size()) - 1;
}

// Counts whole lines only, but at least one, so paging always moves: a height of 50 with lines of
// 12 gives 4.
int VisibleLines(HWND h, const Edit& e, HDC dc) {
  RECT fr = FormatRect(h, e);
  int lh = std::max(1, LineHeight(dc));
  return std::max(1, (fr.bottom - fr.top) / lh);
}

int AlignX(HWND h, const RECT& fr, int w) {
  DWORD st = Style(h);
  if (st & ES_RIGHT) return fr.right - w;
  if (st & ES_CENTER) return fr.left + (fr.right - fr.left - w) / 2;
  return fr.left;
}

// X of a position in its line, in client coordinates.
int XOf(HWND h, const Edit& e, HDC dc, const Line& l, size_t pos) {
  RECT fr = FormatRect(h, e);
  std::string line = Shown(h, e, e.text.substr(l.start, l.end - l.start));
  size_t in = ShownOffset(h, e, pos) - ShownOffset(h, e, l.start);
  int w = TextWidth(dc, line);
  // A single line too wide for its rectangle is placed at the left even when centred or
  // right-aligned, so that scrollX alone decides which part is visible.
  int x0 = (Style(h) & (ES_RIGHT | ES_CENTER)) && !(!Multi(h) && w > fr.right - fr.left) ? AlignX(h, fr, w) : fr.left;
  // A position within the line break is held to the end of the line's text.
  return x0 - e.scrollX + TextWidth(dc, line.data(), std::min(in, line.size()));
}

// The position nearest to x in a line.
size_t PosAtX(HWND h, const Edit& e, HDC dc, const Line& l, int x) {
  size_t best = l.start;
  int bestD = std::abs(XOf(h, e, dc, l, l.start) - x);
  for (size_t p = l.start; p < l.end;) {
    p = NextChar(e.text, p);
    int d = std::abs(XOf(h, e, dc, l, p) - x);
    if (d < bestD) {
      best = p;
      bestD = d;
    }
  }
  return best;
}

void UpdateScrollBars(HWND h, Edit& e, HDC dc) {
  if (!Multi(h) || !(Style(h) & WS_VSCROLL)) return;
  auto ls = Lines(h, e, dc);
  // With the page size given, the bar stops at max - page + 1: 20 lines with 5 visible have the
  // range 0 to 19 and a last position of 15, which puts the final line at the bottom.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(ls.size()) - 1,
                static_cast<UINT>(VisibleLines(h, e, dc)), e.firstLine, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void ScrollCaret(HWND h, Edit& e) {
  Measure m(h);
  auto ls = Lines(h, e, m.dc);
  RECT fr = FormatRect(h, e);
  int li = LineOf(ls, e.caret);
  if (Multi(h)) {
    int vis = VisibleLines(h, e, m.dc);
    if (li < e.firstLine) e.firstLine = li;
    if (li >= e.firstLine + vis) e.firstLine = li - vis + 1;
  }
  bool hs = Multi(h) ? (Style(h) & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0 : true;
  if (hs) {
    // XOf already subtracts scrollX; adding it back gives a position that stays valid while
    // scrollX is changed below.
    int x = XOf(h, e, m.dc, ls[static_cast<size_t>(li)], e.caret) + e.scrollX;  // unscrolled
    int width = fr.right - fr.left;
    // Going a third of the width further keeps the view from shifting at each typed character.
    // With a rectangle from 1 to 91 and the caret at 120, scrollX becomes 120 - 91 + 1 + 30 = 60.
    if (x - e.scrollX < fr.left) e.scrollX = std::max(0, x - fr.left - width / 3);
    if (x - e.scrollX >= fr.right) e.scrollX = x - fr.right + 1 + width / 3;
    // After a deletion the old shift can be too large, so it is pulled back until the text reaches
    // the right edge again, with one pixel left for the caret.
    if (!Multi(h)) {
      std::string shown = Shown(h, e, e.text);
      int total = TextWidth(m.dc, shown);
      if (total <= width) e.scrollX = 0;
      else e.scrollX = std::min(e.scrollX, total - width + 1);
    }
  }
  UpdateScrollBars(h, e, m.dc);
}

// Stores the text in the window itself, where the default procedure looks for it. Sending
// WM_SETTEXT to the control would instead run its own handler and reset the caret, the scrolling
// and the undo copy.
void SyncText(HWND h, const Edit& e) { DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.c_str())); }

// The window's copy is brought up to date before the parent is told, so a handler that reads the
// text sees the new one. The handlers run synchronously and may send messages back to this
// control.
void Changed(HWND h, Edit& e) {
  e.modified = true;
  SyncText(h, e);
  ScrollCaret(h, e);
  InvalidateRect(h, nullptr, TRUE);
  Notify(h, EN_UPDATE);
  Notify(h, EN_CHANGE);
}

// Replaces the selection with text as typed or pasted: what does not fit
// the limit is cut at a character boundary, and EN_MAXTEXT reports it.
// Returns false when nothing could be inserted and something was asked.
bool Replace(HWND h, Edit& e, std::string ins, bool undoable = true) {
  DWORD st = Style(h);
  // Stepping by character leaves trail bytes alone, some of which have the values of ASCII
  // letters.
  if (st & ES_UPPERCASE)
    for (size_t i = 0; i < ins.size(); i = NextChar(ins, i)) ins[i] = static_cast<char>(toupper(static_cast<unsigned char>(ins[i])));
  if (st & ES_LOWERCASE)
    for (size_t i = 0; i < ins.size(); i = NextChar(ins, i)) ins[i] = static_cast<char>(tolower(static_cast<unsigned char>(ins[i])));
  size_t a = SelMin(e), b = SelMax(e);
  // The selected bytes will be removed and so count as free: a limit of 10, a text of 9 and a
  // selection of 3 leave room for 4. The comparison first avoids an unsigned wrap when the text is
  // already over the limit.
  size_t room = Limit(e) > e.text.size() - (b - a) ? Limit(e) - (e.text.size() - (b - a)) : 0;
  bool cut = false;
  if (ins.size() > room) {
    size_t n = 0;
    // With room for 3 bytes, two double-byte characters are cut to the first one, which takes 2.
    while (n < ins.size()) {
      size_t nx = NextChar(ins, n);
      if (nx > room) break;
      n = nx;
    }
    ins.resize(n);
    cut = true;
  }
  std::string nt = e.text.substr(0, a) + ins + e.text.substr(b);
  // A single line that does not scroll takes no more than its width.
  if (!Multi(h) && !(st & ES_AUTOHSCROLL) && !ins.empty()) {
    Measure m(h);
    RECT fr = FormatRect(h, e);
    int width = fr.right - fr.left;
    if (width > 0 && TextWidth(m.dc, Shown(h, e, nt)) > width) {
      // Drops one character at a time from the end of the insertion and leaves the existing text
      // untouched.
      while (!ins.empty()) {
        ins.resize(CharStart(ins, ins.size() - 1));
        nt = e.text.substr(0, a) + ins + e.text.substr(b);
        if (TextWidth(m.dc, Shown(h, e, nt)) <= width) break;
      }
      nt = e.text.substr(0, a) + ins + e.text.substr(b);
      cut = true;
    }
  }
  if (cut) Notify(h, EN_MAXTEXT);
  // Nothing to insert and nothing selected. With a selection the work goes on, as an empty
  // insertion is how the callers delete.
  if (ins.empty() && a == b) return !cut;
  // The copy has to be taken before the text and the selection change.
  if (undoable) {
    e.undoText = e.text;
    e.undoAnchor = e.anchor;
    e.undoCaret = e.caret;
    e.canUndo = true;
  }
  e.text = nt;
  e.anchor = e.caret = a + ins.size();
  Changed(h, e);
  return true;
}

bool ReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }

void Copy(HWND h, Edit& e) {
  // Password text is kept off the clipboard, and an empty selection leaves the clipboard's content
  // as it is.
  if ((Style(h) & ES_PASSWORD) || SelMin(e) == SelMax(e)) return;
  std::string s = e.text.substr(SelMin(e), SelMax(e) - SelMin(e));
  if (!OpenClipboard(h)) return;
  EmptyClipboard();
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  if (auto* p = static_cast<char*>(GlobalLock(g))) {
    memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(g);
    // The block is unlocked first; once the call succeeds it belongs to the system and must not be
    // freed here.
    SetClipboardData(CF_TEXT, g);
  }
  CloseClipboard();
}

void PasteText(HWND h, Edit& e) {
  if (ReadOnly(h) || !OpenClipboard(h)) return;
  std::string s;
  if (HANDLE g = GetClipboardData(CF_TEXT)) {
    if (auto* p = static_cast<const char*>(GlobalLock(g))) {
      // The search for the terminator is bounded by the block size, since the data may come from
      // another program without one.
      s.assign(p, strnlen(p, GlobalSize(g)));
      GlobalUnlock(g);
    }
  }
  // Closed before the insertion, because Replace notifies the parent, whose handler may want the
  // clipboard itself.
  CloseClipboard();
  if (!Multi(h)) {
    // One line takes the clipboard's first line.
    size_t nl = s.find_first_of("\r\n");
    if (nl != std::string::npos) s.resize(nl);
  }
  if (!s.empty()) Replace(h, e, s);
}

// Everything above the blank counts as part of a word, including punctuation and the lead bytes of
// double-byte characters.
bool IsWordChar(unsigned char c) { return c > ' ' && c != '\t'; }

// Accepts any offset: it is limited to the text and moved back to the start of its character.
// Without extend the anchor follows and the selection collapses.
void MoveCaret(HWND h, Edit& e, size_t pos, bool extend) {
  pos = CharStart(e.text, std::min(pos, e.text.size()));
  e.caret = pos;
  if (!extend) e.anchor = pos;
  ScrollCaret(h, e);
  InvalidateRect(h, nullptr, TRUE);
}

void EditKeys(HWND h, Edit& e, UINT vk) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  Measure m(h);
  auto ls = Lines(h, e, m.dc);
  int li = LineOf(ls, e.caret);
  const Line& l = ls[static_cast<size_t>(li)];
  switch (vk) {
    case VK_LEFT:
      // An arrow without Shift only collapses the selection to the end it points to; the caret
      // takes no further step.
      if (!shift && SelMin(e) != SelMax(e)) return MoveCaret(h, e, SelMin(e), false);
      if (e.caret == 0) return MoveCaret(h, e, 0, shift);
      if (ctrl) {
        // Goes back over blanks first and then to the start of the word: in "ab cd" the caret
        // moves from 5 to 3, and from 3 to 0.
        size_t p = CharStart(e.text, e.caret - 1);
        while (p > 0 && !IsWordChar(static_cast<unsigned char>(e.text[p]))) p = CharStart(e.text, p - 1);
        while (p > 0 && IsWordChar(static_cast<unsigned char>(e.text[CharStart(e.text, p - 1)]))) p = CharStart(e.text, p - 1);
        return MoveCaret(h, e, p, shift);
      }
      {
        size_t p = CharStart(e.text, e.caret - 1);
        if (p > 0 && e.text[p] == '\n' && e.text[p - 1] == '\r') --p;  // over CR LF at once
        return MoveCaret(h, e, p, shift);
      }
    case VK_RIGHT:
      if (!shift && SelMin(e) != SelMax(e)) return MoveCaret(h, e, SelMax(e), false);
      if (ctrl) {
        // Skips the rest of the word and then the blanks behind it: in "ab cd" the caret moves
        // from 0 to 3.
        size_t p = e.caret;
        while (p < e.text.size() && IsWordChar(static_cast<unsigned char>(e.text[p]))) p = NextChar(e.text, p);
        while (p < e.text.size() && !IsWordChar(static_cast<unsigned char>(e.text[p]))) p = NextChar(e.text, p);
        return MoveCaret(h, e, p, shift);
      }
      {
        size_t p = NextChar(e.text, e.caret);
        if (e.caret < e.text.size() && e.text[e.caret] == '\r' && p < e.text.size() && e.text[p] == '\n') ++p;
        return MoveCaret(h, e, p, shift);
      }
    case VK_HOME: return MoveCaret(h, e, ctrl || !Multi(h) ? 0 : l.start, shift);
    case VK_END: return MoveCaret(h, e, ctrl || !Multi(h) ? e.text.size() : l.end, shift);
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multi(h)) {  // one line: as Left and Right
        if (vk == VK_UP) return EditKeys(h, e, VK_LEFT);
        if (vk == VK_DOWN) return EditKeys(h, e, VK_RIGHT);
        return;
      }
      int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(h, e, m.dc);
      // Paging past either end stops at the first or last line.
      int target = std::clamp(li + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step), 0, static_cast<int>(ls.size()) - 1);
      // The caret keeps its horizontal place in pixels, which matters in a proportional font. It
      // is measured anew at each step, so a short line on the way changes the column for good.
      int x = XOf(h, e, m.dc, l, e.caret);
      return MoveCaret(h, e, PosAtX(h, e, m.dc, ls[static_cast<size_t>(target)], x), shift);
    }
    case VK_DELETE:
      if (ReadOnly(h)) return;
      if (shift) {  // Shift+Del cuts
        SendMessage(h, WM_CUT, 0, 0);
        return;
      }
      // Without a selection the next character, or a whole CR LF, is selected first, so that one
      // Replace call handles both cases.
      if (SelMin(e) == SelMax(e)) {
        if (e.caret >= e.text.size()) return;
        size_t p = NextChar(e.text, e.caret);
        if (e.text[e.caret] == '\r' && p < e.text.size() && e.text[p] == '\n') ++p;
        e.anchor = e.caret;
        e.caret = p;
      }
      Replace(h, e, "");
      return;
    case VK_INSERT:
      if (ctrl) SendMessage(h, WM_COPY, 0, 0);
      else if (shift) SendMessage(h, WM_PASTE, 0, 0);
      return;
  }
}

void Char(HWND h, Edit& e, UINT ch) {
  DWORD st = Style(h);
  // Comes before all other tests, since a trail byte may have the value of a letter or of another
  // lead byte and must not be read as a character by itself.
  if (e.lead) {
    unsigned char lead = e.lead;
    // Cleared before the early return and before Replace, so the pending byte cannot be used
    // twice.
    e.lead = 0;
    if (ReadOnly(h) || (st & ES_NUMBER)) return;
    std::string s{static_cast<char>(lead), static_cast<char>(ch)};
    Replace(h, e, s);
    return;
  }
  // Ctrl with a letter arrives as its number in the alphabet, so 3 is Ctrl+C. These come before
  // the read-only test so that selecting and copying still work there; the handlers for cut, paste
  // and undo test it themselves.
  switch (ch) {
    case 1: SendMessage(h, EM_SETSEL, 0, -1); return;  // Ctrl+A
    case 3: SendMessage(h, WM_COPY, 0, 0); return;
    case 22: SendMessage(h, WM_PASTE, 0, 0); return;
    case 24: SendMessage(h, WM_CUT, 0, 0); return;
    case 26: SendMessage(h, WM_UNDO, 0, 0); return;
  }
  if (ReadOnly(h)) {
    MessageBeep(0);
    return;
  }
  if (ch == '\b') {
    if (SelMin(e) == SelMax(e)) {
      if (e.caret == 0) return;
      size_t p = CharStart(e.text, e.caret - 1);
      if (p > 0 && e.text[p] == '\n' && e.text[p - 1] == '\r') --p;
      // Turns the character before the caret into the selection that Replace then removes.
      e.anchor = p;
    }
    Replace(h, e, "");
    return;
  }
  if (ch == '\r' || ch == '\n') {
    // A line break is stored as two bytes, which is why the caret keys, Delete and Backspace treat
    // CR LF as one unit.
    if (Multi(h)) Replace(h, e, "\r\n");
    return;
  }
  if (ch == '\t') {
    if (Multi(h)) Replace(h, e, "\t");
    return;
  }
  if (ch < 0x20 || ch > 0xFF) return;
  auto c = static_cast<unsigned char>(ch);
  // A lead byte is held back until its trail byte arrives. In a number-only edit the pair is
  // discarded then, at the top of this function.
  if (IsLead(c)) {
    e.lead = c;
    return;
  }
  if ((st & ES_NUMBER) && (c < '0' || c > '9')) {
    MessageBeep(0);
    return;
  }
  Replace(h, e, std::string(1, static_cast<char>(c)));
}

size_t HitPos(HWND h, Edit& e, LPARAM lParam) {
  Measure m(h);
  auto ls = Lines(h, e, m.dc);
  int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  RECT fr = FormatRect(h, e);
  int li = 0;
  if (Multi(h)) {
    int lh = std::max(1, LineHeight(m.dc));
    // Division rounds toward zero, so a point above the rectangle needs one line less: with lines
    // of 12, a point 5 pixels above gives 0 - 1, the line before the first visible one. Dragging
    // out of the window scrolls this way.
    li = std::clamp(e.firstLine + (y - fr.top) / lh - (y < fr.top ? 1 : 0), 0, static_cast<int>(ls.size()) - 1);
  }
  return PosAtX(h, e, m.dc, ls[static_cast<size_t>(li)], x);
}

void EditDraw(HWND h, HDC dc, Edit& e) {
  RECT cr;
  GetClientRect(h, &cr);
  // Read-only and disabled edits ask for static colours, so they take the parent's answer for
  // labels.
  bool grey = ReadOnly(h) || !IsWindowEnabled(h);
  HBRUSH br = CtlColor(h, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &cr, br);
  // Set after the parent has answered, so disabled text is grey whatever colour the parent chose.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  COLORREF fg = GetTextColor(dc);
  RECT fr = FormatRect(h, e);
  // Set after the background fill, which has to cover the margins too. It keeps scrolled text out
  // of the margins and is lifted when Paint restores the DC.
  IntersectClipRect(dc, fr.left, fr.top, fr.right, fr.bottom);
  auto ls = Lines(h, e, dc);
  int lh = std::max(1, LineHeight(dc));
  // A single line is centred vertically: a height of 22 and lines of 12 leave 5 pixels above.
  int top = Multi(h) ? fr.top : fr.top + std::max(0, (fr.bottom - fr.top - lh) / 2);
  bool focused = GetFocus() == h;
  bool showSel = (focused || (Style(h) & ES_NOHIDESEL)) && SelMin(e) != SelMax(e);
  SetBkMode(dc, TRANSPARENT);
  int y = top;
  int caretX = -1, caretY = 0;
  for (size_t k = static_cast<size_t>(Multi(h) ? e.firstLine : 0); k < ls.size() && y < fr.bottom; ++k, y += lh) {
    const Line& l = ls[k];
    std::string line = e.text.substr(l.start, l.end - l.start);
    std::string shown = Shown(h, e, line);
    int x0 = XOf(h, e, dc, l, l.start);
    ExtTextOut(dc, x0, y, 0, nullptr, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
    if (showSel) {
      // The part of the selection that lies on this line; its text is drawn a second time over the
      // highlight.
      size_t a = std::max(SelMin(e), l.start), b = std::min(SelMax(e), l.end);
      if (a < b) {
        int xa = XOf(h, e, dc, l, a), xb = XOf(h, e, dc, l, b);
        RECT sr{xa, y, xb, y + lh};
        FillRect(dc, &sr, SysBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        std::string part = Shown(h, e, e.text.substr(a, b - a));
        ExtTextOut(dc, xa, y, 0, nullptr, part.c_str(), static_cast<UINT>(part.size()), nullptr);
        SetTextColor(dc, fg);
      }
    }
    // A caret on a line that is scrolled out is not met here, so caretX stays at -1 and no caret
    // is drawn.
    if (static_cast<int>(k) == LineOf(ls, e.caret)) {
      caretX = XOf(h, e, dc, l, e.caret);
      caretY = y;
    }
  }
  if (focused && caretX >= 0) {
    if (e.composing && !e.comp.empty()) {
      // The composition sits at the caret, underlined, on the window colour.
      int w = TextWidth(dc, e.comp);
      RECT cr2{caretX, caretY, caretX + w, caretY + lh};
      FillRect(dc, &cr2, SysBrush(COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      ExtTextOut(dc, caretX, caretY, 0, nullptr, e.comp.c_str(), static_cast<UINT>(e.comp.size()), nullptr);
      RECT ul{caretX, caretY + lh - 1, caretX + w, caretY + lh};
      FillRect(dc, &ul, SysBrush(COLOR_WINDOWTEXT));
      // The caret is shown behind the composed text, though e.caret itself does not move.
      caretX += w;
    }
    RECT c{caretX, caretY, caretX + 1, caretY + lh};
    HBRUSH cb = CreateSolidBrush(fg);
    FillRect(dc, &c, cb);
    DeleteObject(cb);
  }
}

LRESULT EditWndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The first message for a window creates its state. The local shared pointer keeps e valid to
  // the end of this call, even if a notification handler destroys the window or WM_NCDESTROY drops
  // the entry.
  auto sp = StateOf<Edit>(h);
  Edit& e = *sp;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // The name may be a resource number instead of a pointer, which must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e.text = cs->lpszName;
      if (cs && (cs->style & ES_MULTILINE) == 0 && (cs->style & ES_PASSWORD) == 0) {
        // One line keeps only the first line of its initial text.
        size_t nl = e.text.find_first_of("\r\n");
        if (nl != std::string::npos) e.text.resize(nl);
      }
      DefWindowProc(h, msg, wParam, lParam);
      // Follows the default handling, which has stored the full name, and replaces it with the
      // text that was kept.
      SyncText(h, e);
      return TRUE;
    }
    case WM_GETDLGCODE: {
      LRESULT c = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multi(h)) {
        auto* m = reinterpret_cast<MSG*>(lParam);
        // Without a message the question is a general one, and a multi-line edit claims all keys.
        if (!m) return c | DLGC_WANTALLKEYS;
        if (m->message == WM_KEYDOWN || m->message == WM_CHAR) {
          UINT k = static_cast<UINT>(m->wParam);
          bool enter = k == VK_RETURN || (m->message == WM_CHAR && k == '\r');
          bool esc = k == VK_ESCAPE || (m->message == WM_CHAR && k == 27);
          bool tab = k == VK_TAB || (m->message == WM_CHAR && k == '\t');
          // Enter is left to the dialog, and so to its default button, unless the style claims it;
          // Esc and Tab are left to it in any case.
          if (enter && !(Style(h) & ES_WANTRETURN)) return c;
          if (esc || tab) return c;
          return c | DLGC_WANTALLKEYS;
        }
      }
      return c;
    }
    // Bypasses Replace, so neither the length limit nor case conversion applies. The undo copy is
    // given up, since its offsets belong to the old text.
    case WM_SETTEXT: {
      std::string t = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (!Multi(h)) {
        size_t nl = t.find_first_of("\r\n");
        if (nl != std::string::npos) t.resize(nl);
      }
      e.text = t;
      e.anchor = e.caret = 0;
      e.scrollX = 0;
      e.firstLine = 0;
      e.canUndo = false;
      e.modified = false;
      e.lead = 0;
      SyncText(h, e);
      ScrollCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_UPDATE);
      Notify(h, EN_CHANGE);
      return TRUE;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, wParam);
      if (p.dc) EditDraw(h, p.dc, e);
      return 0;
    }
    // Reports the background as erased because EditDraw fills the whole client area; erasing here
    // as well would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      ScrollCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      DefWindowProc(h, msg, wParam, lParam);
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case EM_GETSEL: {
      auto a = static_cast<DWORD>(SelMin(e)), b = static_cast<DWORD>(SelMax(e));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
      // The packed result has 16 bits for each end, so large offsets are held at 0xFFFF; the
      // pointers receive the full values.
      return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_SETSEL: {
      auto a = static_cast<int>(wParam), b = static_cast<int>(lParam);
      size_t n = e.text.size();
      if (a < 0) {  // deselect; the caret stays
        e.anchor = e.caret;
      } else {
        // A negative end means the end of the text, so 0 and -1 select everything.
        size_t sa = std::min(static_cast<size_t>(a), n), sb = b < 0 ? n : std::min(static_cast<size_t>(b), n);
        // Never inside a character: the end that falls in one goes to its start
        // when it is the lower end and past it when it is the upper end.
        auto fix = [&](size_t p, bool up) {
          size_t s = CharStart(e.text, p);
          return (s == p || !up) ? s : NextChar(e.text, s);
        };
        // For the bytes 82 A0 82 A2, a request for 1 to 3 is widened to 0 to 4. With the ends
        // swapped the anchor is the upper one and moves up instead.
        e.anchor = fix(sa, sa > sb);
        e.caret = fix(sb, sb >= sa);
      }
      ScrollCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case EM_SCROLLCARET:
      ScrollCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_REPLACESEL: {
      if (!lParam) return 0;
      std::string s = reinterpret_cast<LPCSTR>(lParam);
      // wParam decides whether the change can be undone. The read-only style is not tested, so a
      // program can still change the text this way.
      Replace(h, e, s, wParam != 0);
      return 0;
    }
    // A stored limit of 0 stands for the default of 32767, so the largest limit needs a number of
    // its own.
    case EM_LIMITTEXT: {
      // Zero means the largest limit.
      e.limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
      return 0;
    }
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(Limit(e));
    case EM_SETREADONLY: {
      DWORD s = Style(h);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>(wParam ? (s | ES_READONLY) : (s & ~static_cast<DWORD>(ES_READONLY))));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETMARGINS: {
      int l = LOWORD(lParam), r = HIWORD(lParam);
      if (wParam & EC_LEFTMARGIN) e.marginL = l == EC_USEFONTINFO ? 3 : l;
      if (wParam & EC_RIGHTMARGIN) e.marginR = r == EC_USEFONTINFO ? 3 : r;
      // Gives up a rectangle set by the program; FormatRect would otherwise go on ignoring the new
      // margins.
      e.hasFormat = false;
      ScrollCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case EM_GETMARGINS: return MAKELRESULT(e.marginL, e.marginR);
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(h, e);
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lParam) {
        e.format = *reinterpret_cast<const RECT*>(lParam);
        e.hasFormat = true;
      } else {
        e.hasFormat = false;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETMODIFY: return e.modified ? TRUE : FALSE;
    case EM_SETMODIFY: e.modified = wParam != 0; return 0;
    case EM_CANUNDO: return e.canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: e.canUndo = false; return 0;
    case EM_UNDO:
    case WM_UNDO: {
      if (!e.canUndo || ReadOnly(h)) return FALSE;
      // Undo toggles: undoing again redoes.
      std::swap(e.text, e.undoText);
      std::swap(e.anchor, e.undoAnchor);
      std::swap(e.caret, e.undoCaret);
      Changed(h, e);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      e.password = static_cast<char>(wParam);
      // The style bit is what switches masking on and off; the stored character only says what is
      // drawn.
      if (wParam) SetWindowLong(h, GWL_STYLE, static_cast<LONG>(Style(h) | ES_PASSWORD));
      else SetWindowLong(h, GWL_STYLE, static_cast<LONG>(Style(h) & ~static_cast<DWORD>(ES_PASSWORD)));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return (Style(h) & ES_PASSWORD) ? static_cast<unsigned char>(e.password) : 0;
    case EM_GETLINECOUNT: {
      Measure m(h);
      return static_cast<LRESULT>(Lines(h, e, m.dc).size());
    }
    case EM_GETFIRSTVISIBLELINE: {
      if (!Multi(h)) {
        return 0;
      }
      return e.firstLine;
    }
    case EM_LINEINDEX: {
      Measure m(h);
      auto ls = Lines(h, e, m.dc);
      // A negative index asks for the line with the caret.
      int li = static_cast<int>(wParam) < 0 ? LineOf(ls, e.caret) : static_cast<int>(wParam);
      if (li >= static_cast<int>(ls.size())) return -1;
      return static_cast<LRESULT>(ls[static_cast<size_t>(li)].start);
    }
    case EM_LINEFROMCHAR: {
      Measure m(h);
      auto ls = Lines(h, e, m.dc);
      size_t pos = static_cast<int>(wParam) < 0 ? e.caret : std::min(static_cast<size_t>(wParam), e.text.size());
      return LineOf(ls, pos);
    }
    case EM_LINELENGTH: {
      Measure m(h);
      auto ls = Lines(h, e, m.dc);
      if (static_cast<int>(wParam) < 0) {
        return static_cast<LRESULT>(SelMax(e) - SelMin(e));  // roughly: the unselected part is not counted
      }
      int li = LineOf(ls, std::min(static_cast<size_t>(wParam), e.text.size()));
      return static_cast<LRESULT>(ls[static_cast<size_t>(li)].end - ls[static_cast<size_t>(li)].start);
    }
    case EM_GETLINE: {
      Measure m(h);
      auto ls = Lines(h, e, m.dc);
      auto li = static_cast<size_t>(wParam);
      if (!lParam || li >= ls.size()) return 0;
      auto* buf = reinterpret_cast<char*>(lParam);
      WORD max;
      // Read before the copy below overwrites the same bytes, and with memcpy because the buffer
      // need not be aligned for a WORD. No terminator is written; the caller relies on the
      // returned count.
      memcpy(&max, buf, sizeof max);  // the first word holds the buffer size
      size_t n = std::min<size_t>(max, ls[li].end - ls[li].start);
      memcpy(buf, e.text.data() + ls[li].start, n);
      return static_cast<LRESULT>(n);
    }
    case EM_LINESCROLL:
      if (Multi(h)) {
        Measure m(h);
        int n = static_cast<int>(Lines(h, e, m.dc).size());
        e.firstLine = std::clamp(e.firstLine + static_cast<int>(lParam), 0, std::max(0, n - 1));
        // Columns are taken as 8 pixels each, whatever the font.
        e.scrollX = std::max(0, e.scrollX + static_cast<int>(wParam) * 8);
        UpdateScrollBars(h, e, m.dc);
        InvalidateRect(h, nullptr, TRUE);
      }
      return TRUE;
    case EM_SCROLL:
    case WM_VSCROLL: {
      if (!Multi(h)) return 0;
      Measure m(h);
      int n = static_cast<int>(Lines(h, e, m.dc).size());
      int vis = VisibleLines(h, e, m.dc);
      int code = LOWORD(wParam), old = e.firstLine;
      switch (code) {
        case SB_LINEUP: --e.firstLine; break;
        case SB_LINEDOWN: ++e.firstLine; break;
        case SB_PAGEUP: e.firstLine -= vis; break;
        case SB_PAGEDOWN: e.firstLine += vis; break;
        case SB_TOP: e.firstLine = 0; break;
        case SB_BOTTOM: e.firstLine = n - vis; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: e.firstLine = static_cast<short>(HIWORD(wParam)); break;
      }
      // Catches every case above at once: with 3 lines and 5 visible, SB_BOTTOM asks for -2 and
      // ends at 0.
      e.firstLine = std::clamp(e.firstLine, 0, std::max(0, n - vis));
      UpdateScrollBars(h, e, m.dc);
      if (e.firstLine != old) {
        InvalidateRect(h, nullptr, TRUE);
        if (msg == WM_VSCROLL) Notify(h, EN_VSCROLL);
      }
      // EM_SCROLL answers with the lines really moved, which is 0 at either end of the text.
      return msg == EM_SCROLL ? MAKELRESULT(e.firstLine - old, TRUE) : 0;
    }
    case EM_POSFROMCHAR: {
      Measure m(h);
      auto ls = Lines(h, e, m.dc);
      size_t pos = std::min(static_cast<size_t>(wParam), e.text.size());
      int li = LineOf(ls, pos);
      RECT fr = FormatRect(h, e);
      int lh = LineHeight(m.dc);
      // A character above the first visible line gets a y above the rectangle.
      int y = Multi(h) ? fr.top + (li - e.firstLine) * lh : fr.top + std::max(0, (fr.bottom - fr.top - lh) / 2);
      return MAKELRESULT(XOf(h, e, m.dc, ls[static_cast<size_t>(li)], pos), y);
    }
    case EM_CHARFROMPOS: {
      size_t pos = HitPos(h, e, lParam);
      Measure m(h);
      return MAKELRESULT(pos, LineOf(Lines(h, e, m.dc), pos));
    }
    case WM_COPY: Copy(h, e); return 0;
    case WM_CUT:
      if (ReadOnly(h)) return 0;
      Copy(h, e);
      // Copy puts nothing on the clipboard for a password field, so deleting the text here would
      // lose it.
      if (!(Style(h) & ES_PASSWORD)) Replace(h, e, "");
      return 0;
    case WM_PASTE: PasteText(h, e); return 0;
    case WM_CLEAR:
      if (!ReadOnly(h)) Replace(h, e, "");
      return 0;
    case WM_CHAR: Char(h, e, static_cast<UINT>(wParam) & 0xFF); return 0;
    case WM_IME_CHAR: {
      auto v = static_cast<UINT>(wParam);
      // A double-byte character arrives whole with its lead byte on top: 0x82A0 is passed on as
      // 0x82 and then 0xA0, which Char joins again.
      if (v > 0xFF) {
        Char(h, e, (v >> 8) & 0xFF);
        Char(h, e, v & 0xFF);
      } else {
        Char(h, e, v);
      }
      return 0;
    }
    case WM_KEYDOWN: EditKeys(h, e, static_cast<UINT>(wParam)); return 0;
    case WM_IME_STARTCOMPOSITION:
      e.composing = true;
      e.comp.clear();
      return 0;
    case WM_IME_COMPOSITION: {
      HIMC imc = ImmGetContext(h);
      // The result comes before the new composition because one message can carry both. Each
      // string is asked for twice, first for its length in bytes and then for its content.
      if (lParam & GCS_RESULTSTR) {
        LONG n = ImmGetCompositionString(imc, GCS_RESULTSTR, nullptr, 0);
        std::string r(static_cast<size_t>(std::max<LONG>(0, n)), '\0');
        if (n > 0) ImmGetCompositionString(imc, GCS_RESULTSTR, r.data(), static_cast<DWORD>(n));
        e.comp.clear();
        if (!ReadOnly(h) && !r.empty()) Replace(h, e, r);
      }
      // lParam is 0 when the composition was cancelled; the length is then taken as 0, which
      // clears comp.
      if ((lParam & GCS_COMPSTR) || lParam == 0) {
        LONG n = lParam ? ImmGetCompositionString(imc, GCS_COMPSTR, nullptr, 0) : 0;
        e.comp.assign(static_cast<size_t>(std::max<LONG>(0, n)), '\0');
        if (n > 0) ImmGetCompositionString(imc, GCS_COMPSTR, e.comp.data(), static_cast<DWORD>(n));
      }
      ImmReleaseContext(h, imc);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_IME_ENDCOMPOSITION:
      e.composing = false;
      e.comp.clear();
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      // The window's own scroll bars get each mouse message first, or a click on a bar would also
      // move the caret.
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (GetFocus() != h) SetFocus(h);
      bool shift = (wParam & MK_SHIFT) != 0;
      MoveCaret(h, e, HitPos(h, e, lParam), shift);
      e.selecting = true;
      // Capture keeps the moves coming when the pointer leaves the window, so a drag can go on
      // past its edge.
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (e.selecting && GetCapture() == h) MoveCaret(h, e, HitPos(h, e, lParam), true);
      return 0;
    case WM_LBUTTONUP:
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (e.selecting) {
        // Cleared before the capture is released, since that release sends WM_CAPTURECHANGED back
        // to this procedure.
        e.selecting = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      // The word under the pointer.
      size_t p = HitPos(h, e, lParam), a = p, b = p;
      while (a > 0 && IsWordChar(static_cast<unsigned char>(e.text[CharStart(e.text, a - 1)]))) a = CharStart(e.text, a - 1);
      while (b < e.text.size() && IsWordChar(static_cast<unsigned char>(e.text[b]))) b = NextChar(e.text, b);
      // The range grows from the hit position in both directions: in "ab cd" a hit at 4 selects 3
      // to 5.
      e.anchor = a;
      e.caret = b;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_CAPTURECHANGED: e.selecting = false; return 0;
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Forgets a half-typed double-byte character, so its lead byte cannot pair with a key typed
      // after the focus returns.
      e.lead = 0;
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_KILLFOCUS);
      return 0;
    case WM_NCDESTROY:
      // Has to come with the last message a window gets, because StateOf would create a fresh
      // entry for a later one. The default procedure still runs after the break.
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return EditWndProc(h, msg, wParam, lParam); }

// The default class style includes CS_DBLCLKS, without which the double-click that selects a word
// would never arrive.
void RegisterEdit() { RegisterClass("Edit", EditWndProc); }

}  // namespace ctl
