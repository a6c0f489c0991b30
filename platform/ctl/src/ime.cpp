// The input-method model: one input context per window with its open
// status, conversion and sentence modes, the composition and its reading
// and the last confirmed result and its reading. A presenter or a test
// feeds compositions through wp::ImeCompose/ImeConfirm/ImeCancel, which
// send the window the messages a real input method sends.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/ctl.h"

// One context. The composition strings hold text still being typed and the result strings the last
// confirmed text, which End leaves in place so that it can still be read afterwards. Lengths are
// in bytes.
struct HIMC__ {
  bool open = false;
  DWORD conversion = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN;
  DWORD sentence = IME_SMODE_PHRASEPREDICT;
  bool composing = false;
  std::string comp, compRead, result, resultRead;
};

namespace {
// Guards the association map and the pool. ImmNotifyIME lets go of it before sending messages, so
// a window on another thread can call the Imm functions from its handler without a deadlock.
std::recursive_mutex g_imeMu;
// Contexts live as long as the process: a handle kept by a caller past its
// window stays valid.
std::map<HWND, HIMC>& Assoc() {
  // Allocated and not deleted, so the map can still be used while other static objects are being
  // destroyed at exit.
  static auto* m = new std::map<HWND, HIMC>;
  return *m;
}
std::vector<std::unique_ptr<HIMC__>>& Pool() {
  static auto* v = new std::vector<std::unique_ptr<HIMC__>>;
  return *v;
}
// Compares addresses without following the pointer, so a made-up handle is harmless here. The
// callers hold the mutex.
bool Valid(HIMC imc) {
  for (auto& p : Pool())
    if (p.get() == imc) return true;
  return false;
}
// Finds the window's context or makes one on first use.
HIMC ContextOf(HWND h) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  auto& a = Assoc();
  auto it = a.find(h);
  if (it != a.end()) return it->second;
  // Entries of destroyed windows are swept out when a new one is about to be added. Their contexts
  // remain in the pool, so this drops just the association.
  for (auto i = a.begin(); i != a.end();) i = IsWindow(i->first) ? std::next(i) : a.erase(i);
  Pool().push_back(std::make_unique<HIMC__>());
  HIMC c = Pool().back().get();
  a[h] = c;
  return c;
}
// Input goes to the focus window, and just while its context is open. The out parameter is written
// on success alone.
HWND Target(HIMC* imc) {
  HWND f = GetFocus();
  if (!f) return nullptr;
  HIMC c = ImmGetContext(f);
  if (!c || !c->open) return nullptr;
  *imc = c;
  return f;
}
void Start(HWND h, HIMC c) {
  if (c->composing) return;
  // Set before the message goes out, so a handler that composes again does not start a second
  // composition.
  c->composing = true;
  SendMessage(h, WM_IME_STARTCOMPOSITION, 0, 0);
}
// The strings are emptied before the message, so a handler reading the composition at this point
// gets length 0.
void End(HWND h, HIMC c) {
  c->composing = false;
  c->comp.clear();
  c->compRead.clear();
  SendMessage(h, WM_IME_ENDCOMPOSITION, 0, 0);
}
WPARAM FirstChar(const std::string& s) {
  if (s.empty()) return 0;
  auto a = static_cast<unsigned char>(s[0]);
  // These ranges are double-byte lead bytes, as in Shift-JIS. The bytes 0x82 0xA0 give 0x82A0,
  // while a lead byte with nothing after it is returned alone.
  if (((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC)) && s.size() > 1) return (a << 8) | static_cast<unsigned char>(s[1]);
  return a;
}
}  // namespace

HIMC ImmGetContext(HWND hwnd) { return IsWindow(hwnd) ? ContextOf(hwnd) : nullptr; }
BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }
HIMC ImmAssociateContext(HWND hwnd, HIMC imc) {
  if (!IsWindow(hwnd)) return nullptr;
  // Fetched first, which creates a context if the window had none, so there is an old handle to
  // return. After this call several windows may share one context.
  HIMC old = ContextOf(hwnd);
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  if (imc && Valid(imc)) Assoc()[hwnd] = imc;
  return old;
}
BOOL ImmGetOpenStatus(HIMC imc) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  return imc && Valid(imc) && imc->open ? TRUE : FALSE;
}
BOOL ImmSetOpenStatus(HIMC imc, BOOL open) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  if (!imc || !Valid(imc)) return FALSE;
  imc->open = open != FALSE;
  return TRUE;
}
BOOL ImmGetConversionStatus(HIMC imc, LPDWORD conversion, LPDWORD sentence) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  if (!imc || !Valid(imc)) return FALSE;
  if (conversion) *conversion = imc->conversion;
  if (sentence) *sentence = imc->sentence;
  return TRUE;
}
BOOL ImmSetConversionStatus(HIMC imc, DWORD conversion, DWORD sentence) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  if (!imc || !Valid(imc)) return FALSE;
  imc->conversion = conversion;
  imc->sentence = sentence;
  return TRUE;
}
LONG ImmGetCompositionString(HIMC imc, DWORD index, LPVOID buf, DWORD bufLen) {
  std::lock_guard<std::recursive_mutex> lk(g_imeMu);
  if (!imc || !Valid(imc)) return IMM_ERROR_GENERAL;
  const std::string* s = nullptr;
  switch (index) {
    case GCS_COMPSTR: s = &imc->comp; break;
    case GCS_COMPREADSTR: s = &imc->compRead; break;
    case GCS_RESULTSTR: s = &imc->result; break;
    case GCS_RESULTREADSTR: s = &imc->resultRead; break;
    // The cursor is reported at the end of the composition, as a byte offset.
    case GCS_CURSORPOS: return static_cast<LONG>(imc->comp.size());
    default: return IMM_ERROR_NODATA;
  }
  // Without a buffer the call is a size query.
  if (!buf || !bufLen) return static_cast<LONG>(s->size());
  // Never more than the buffer, and never half a character.
  size_t n = std::min<size_t>(s->size(), bufLen), i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>((*s)[i]);
    size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    // With a buffer of 3 bytes and two double-byte characters, the first is taken, the second
    // would end at 4, and the result is 2. No terminator is added.
    if (i + step > n) break;
    i += step;
  }
  memcpy(buf, s->data(), i);
  return static_cast<LONG>(i);
}
BOOL ImmNotifyIME(HIMC imc, DWORD action, DWORD index, DWORD) {
  if (!imc || action != NI_COMPOSITIONSTR) return FALSE;
  HWND h = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lk(g_imeMu);
    if (!Valid(imc)) return FALSE;
    // Messages need a window, so the map is searched backwards from the context. If several live
    // windows share it, the last one in map order gets them.
    for (auto& [w, c] : Assoc())
      if (c == imc && IsWindow(w)) h = w;
  }
  // With nothing being composed there is nothing to finish, and that counts as success.
  if (!h || !imc->composing) return TRUE;
  if (index == CPS_CANCEL) {
    imc->comp.clear();
    imc->compRead.clear();
    SendMessage(h, WM_IME_COMPOSITION, 0, 0);
    End(h, imc);
  } else if (index == CPS_COMPLETE) {
    // The composition becomes the result before it is cleared and before the message, because the
    // window reads the result string while handling it.
    imc->result = imc->comp;
    imc->resultRead = imc->compRead;
    imc->comp.clear();
    imc->compRead.clear();
    SendMessage(h, WM_IME_COMPOSITION, FirstChar(imc->result), GCS_RESULTSTR | GCS_RESULTREADSTR);
    End(h, imc);
  }
  return TRUE;
}

namespace wp {
bool ImeCompose(const char* composition, const char* reading) {
  HIMC c = nullptr;
  HWND h = Target(&c);
  if (!h) return false;
  // Sends the start message if needed, ahead of the text, so the window sees start, composition
  // and end in that order.
  Start(h, c);
  c->comp = composition ? composition : "";
  c->compRead = reading ? reading : "";
  SendMessage(h, WM_IME_COMPOSITION, FirstChar(c->comp), GCS_COMPSTR | GCS_COMPATTR | GCS_COMPREADSTR | GCS_CURSORPOS);
  return true;
}
bool ImeConfirm(const char* result, const char* reading) {
  HIMC c = nullptr;
  HWND h = Target(&c);
  if (!h) return false;
  // A confirmation without an earlier ImeCompose still opens a composition first, giving the
  // window a full sequence.
  Start(h, c);
  c->comp.clear();
  c->compRead.clear();
  c->result = result ? result : "";
  c->resultRead = reading ? reading : "";
  SendMessage(h, WM_IME_COMPOSITION, FirstChar(c->result), GCS_RESULTSTR | GCS_RESULTREADSTR);
  // The handler may have destroyed the window. The context pointer is still good then, because the
  // pool owns it.
  if (IsWindow(h)) End(h, c);
  return true;
}
bool ImeCancel() {
  HIMC c = nullptr;
  HWND h = Target(&c);
  if (!h || !c->composing) return false;
  c->comp.clear();
  c->compRead.clear();
  SendMessage(h, WM_IME_COMPOSITION, 0, 0);
  if (IsWindow(h)) End(h, c);
  return true;
}
bool ImeIsOpen(HWND hwnd) { return ImmGetOpenStatus(ImmGetContext(hwnd)) != FALSE; }
}  // namespace wp
