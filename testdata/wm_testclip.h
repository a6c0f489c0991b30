// The headless clipboard's text, read and set as a test needs it.
#pragma once

#include <cstring>
#include <string>

#include "win/ctl.h"
#include "win/globalmem.h"

namespace wmtest {

inline std::string ClipboardText() {
  std::string s;
  if (!::OpenClipboard(nullptr)) return "<not open>";
  if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
    const char* p = static_cast<const char*>(::GlobalLock(h));
    s.assign(p, strnlen(p, ::GlobalSize(h)));
    ::GlobalUnlock(h);
  }
  ::CloseClipboard();
  return s;
}

inline bool SetClipboardText(const std::string& s) {
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  if (!h) return false;
  std::memcpy(::GlobalLock(h), s.c_str(), s.size() + 1);
  ::GlobalUnlock(h);
  if (!::OpenClipboard(nullptr)) return ::GlobalFree(h), false;
  ::EmptyClipboard();
  ::SetClipboardData(CF_TEXT, h);
  ::CloseClipboard();
  return true;
}

}  // namespace wmtest
