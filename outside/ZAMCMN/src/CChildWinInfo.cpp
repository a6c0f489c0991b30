// The registry of open screens: one table for the whole process.
//
// An entry keeps the window's handle, never its address: the address is
// looked up again in the permanent handle map on every read, so once a
// screen's window is destroyed (and its object freed) no entry can hand it
// out, whatever the screen's own closing code remembers. Handles are never
// reused, so a stale entry cannot name a later window either.
#include "CChildWinInfo.h"

#include <algorithm>
#include <utility>

#include "win/afxwnd.h"

namespace {
std::vector<std::pair<short, HWND>>& Table() {
  static std::vector<std::pair<short, HWND>> table;
  return table;
}
// The live screen behind a handle, null once the window has gone.
CMDIChildWnd* Resolve(HWND h) {
  if (!h || !::IsWindow(h)) return nullptr;
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h));
}
// Drops the entries whose window has gone.
void Prune() {
  auto& t = Table();
  t.erase(std::remove_if(t.begin(), t.end(), [](const auto& e) { return !Resolve(e.second); }), t.end());
}
}  // namespace

CMDIChildWnd* CChildWinInfo::GetWindowClassPnt(short id) const {
  for (const auto& e : Table())
    if (e.first == id) return Resolve(e.second);
  return nullptr;
}

int CChildWinInfo::SetWindowClassPnt(short id, CMDIChildWnd* wnd, short) {
  if (id <= 0) return 0;
  auto& t = Table();
  auto it = std::find_if(t.begin(), t.end(), [id](const auto& e) { return e.first == id; });
  if (it != t.end()) t.erase(it);
  if (HWND h = wnd ? wnd->GetSafeHwnd() : nullptr) t.emplace_back(id, h);
  return 1;
}

long CChildWinInfo::GetChildWindowID(const CWnd* wnd) const {
  HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
  for (const auto& e : Table())
    if (h && e.second == h && Resolve(h)) return e.first;
  return -1;
}

int CChildWinInfo::CheckChildWindow(long code) const { return GetWindowClassPnt(static_cast<short>(code)) ? 1 : 0; }

int CChildWinInfo::GetChildWindowCount(int kind) const {
  int n = 0;
  for (const auto& e : Table()) {
    if (kind == 2 && (e.first == kDMenu || e.first == kCMenu)) continue;
    if (Resolve(e.second)) ++n;
  }
  return n;
}

int CChildWinInfo::AllCloseChildWindow(const long* keep) {
  // Closing changes the table, so work on a copy of the ids.
  for (short id : RegisteredIds()) {
    bool kept = false;
    for (const long* k = keep; k && *k; ++k) kept = kept || *k == id;
    if (kept) continue;
    CMDIChildWnd* w = GetWindowClassPnt(id);
    if (!w) continue;
    HWND h = w->GetSafeHwnd();
    ::SendMessage(h, WM_CLOSE, 0, 0);
    if (::IsWindow(h)) return 0;  // the screen refused
  }
  Prune();
  return 1;
}

std::vector<short> CChildWinInfo::RegisteredIds() {
  Prune();
  std::vector<short> ids;
  for (const auto& e : Table()) ids.push_back(e.first);
  return ids;
}
