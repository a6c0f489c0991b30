// The process-wide clipboard: one set of formats, each a global memory
// block that the clipboard owns once it is set. Opened by one window at a
// time, as on Windows; the X11 presenter bridges CF_TEXT later.
#include <map>
#include <mutex>

#include "win/ctl.h"
#include "win/globalmem.h"

namespace {
std::recursive_mutex g_mu;
bool g_open = false;
HWND g_opener = nullptr;
HWND g_owner = nullptr;
std::map<UINT, HANDLE>& Data() {
  static auto* m = new std::map<UINT, HANDLE>;
  return *m;
}
void FreeAll() {
  for (auto& [fmt, h] : Data()) GlobalFree(h);
  Data().clear();
}
}  // namespace

BOOL OpenClipboard(HWND owner) {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  if (g_open) return FALSE;
  g_open = true;
  g_opener = owner;
  return TRUE;
}
BOOL CloseClipboard() {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  if (!g_open) return FALSE;
  g_open = false;
  g_opener = nullptr;
  return TRUE;
}
BOOL EmptyClipboard() {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  if (!g_open) return FALSE;
  FreeAll();
  g_owner = g_opener;
  return TRUE;
}
HANDLE SetClipboardData(UINT format, HANDLE data) {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  if (!g_open || !data) return nullptr;
  auto& d = Data();
  auto it = d.find(format);
  if (it != d.end() && it->second != data) GlobalFree(it->second);
  d[format] = data;
  return data;
}
HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  if (!g_open) return nullptr;
  auto it = Data().find(format);
  if (it != Data().end()) return it->second;
  if (format == CF_OEMTEXT) {
    it = Data().find(CF_TEXT);
    if (it != Data().end()) return it->second;
  }
  return nullptr;
}
BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  return Data().count(format) || (format == CF_OEMTEXT && Data().count(CF_TEXT)) ? TRUE : FALSE;
}
HWND GetClipboardOwner() {
  std::lock_guard<std::recursive_mutex> lk(g_mu);
  return g_owner;
}
