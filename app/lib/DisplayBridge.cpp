#include "DisplayBridge.h"

#include <cstring>
#include <string>

#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/wnddrv.h"
#include "x11/presenter.h"

namespace {
DWORD ConversionMode(HWND focus) {
  DWORD conv = 0, sentence = 0;
  HIMC imc = ::ImmGetContext(focus);
  if (!imc) return 0;
  if (!::ImmGetConversionStatus(imc, &conv, &sentence)) conv = 0;
  ::ImmReleaseContext(focus, imc);
  return conv;
}

const wp::X11ImeSink kSink = {&wp::ImeCompose, &wp::ImeConfirm, &wp::ImeCancel, &wp::ImeIsOpen, &ConversionMode};

// The text both clipboards hold; a process text that differs from it was
// copied here and goes to the display.
std::string g_shared;
bool g_ownDisplay = false;

bool ReadProcessText(std::string* text) {
  if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(nullptr)) return false;
  bool ok = false;
  if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(::GlobalLock(h))) {
      text->assign(p, strnlen(p, ::GlobalSize(h)));
      ::GlobalUnlock(h);
      ok = true;
    }
  }
  ::CloseClipboard();
  return ok;
}

void WriteProcessText(const std::string& text) {
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!h) return;
  char* p = static_cast<char*>(::GlobalLock(h));
  std::memcpy(p, text.c_str(), text.size() + 1);
  ::GlobalUnlock(h);
  if (!::OpenClipboard(nullptr)) {
    ::GlobalFree(h);
    return;
  }
  ::EmptyClipboard();
  if (!::SetClipboardData(CF_TEXT, h)) ::GlobalFree(h);
  ::CloseClipboard();
}

bool PushCopies(void*) {
  std::string text;
  if (ReadProcessText(&text) && text != g_shared) {
    g_shared = text;
    g_ownDisplay = wp::X11SetClipboardText(text);
  }
  return false;
}

// Before a paste, another program's clipboard text replaces ours.
void PullBeforePaste(const WmSpyRecord& rec, void*) {
  if (rec.message != WM_PASTE || g_ownDisplay) return;
  std::string text;
  if (wp::X11GetClipboardText(&text, 500) && text != g_shared) {
    g_shared = text;
    WriteProcessText(text);
  }
}
}  // namespace

void InstallDisplayBridge() {
  wp::X11SetImeSink(&kSink);
  WmSetIdleHook(&PushCopies, nullptr);
  WmAddMessageSpy(&PullBeforePaste, nullptr);
  wp::X11OnClipboardLost([] { g_ownDisplay = false; });
}
