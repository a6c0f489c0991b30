// The registry of open screens: one table for the whole process.
#include "CChildWinInfo.h"

#include <algorithm>
#include <utility>

#include "win/afxwnd.h"

namespace {
std::vector<std::pair<short, CMDIChildWnd*>>& Table() {
  static std::vector<std::pair<short, CMDIChildWnd*>> table;
  return table;
}
bool Live(CMDIChildWnd* w) { return w && w->GetSafeHwnd() && ::IsWindow(w->GetSafeHwnd()); }
}  // namespace

CMDIChildWnd* CChildWinInfo::GetWindowClassPnt(short id) const {
  for (const auto& e : Table())
    if (e.first == id) return e.second;
  return nullptr;
}

int CChildWinInfo::SetWindowClassPnt(short id, CMDIChildWnd* wnd, short) {
  if (id <= 0) return 0;
  auto& t = Table();
  auto it = std::find_if(t.begin(), t.end(), [id](const auto& e) { return e.first == id; });
  if (it != t.end()) t.erase(it);
  if (wnd) t.emplace_back(id, wnd);
  return 1;
}

long CChildWinInfo::GetChildWindowID(const CWnd* wnd) const {
  for (const auto& e : Table())
    if (wnd && static_cast<const CWnd*>(e.second) == wnd) return e.first;
  return -1;
}

int CChildWinInfo::CheckChildWindow(long code) const { return Live(GetWindowClassPnt(static_cast<short>(code))) ? 1 : 0; }

int CChildWinInfo::GetChildWindowCount(int kind) const {
  int n = 0;
  for (const auto& e : Table()) {
    if (kind == 2 && (e.first == kDMenu || e.first == kCMenu)) continue;
    if (Live(e.second)) ++n;
  }
  return n;
}

int CChildWinInfo::AllCloseChildWindow(const long* keep) {
  // Closing may unregister entries, so work on a copy of the ids.
  for (short id : RegisteredIds()) {
    bool kept = false;
    for (const long* k = keep; k && *k; ++k) kept = kept || *k == id;
    if (kept) continue;
    CMDIChildWnd* w = GetWindowClassPnt(id);
    if (!Live(w)) {
      SetWindowClassPnt(id, nullptr, 0);
      continue;
    }
    HWND h = w->GetSafeHwnd();
    ::SendMessage(h, WM_CLOSE, 0, 0);
    if (::IsWindow(h)) return 0;  // the screen refused
    if (GetWindowClassPnt(id) == w) SetWindowClassPnt(id, nullptr, 0);
  }
  return 1;
}

std::vector<short> CChildWinInfo::RegisteredIds() {
  std::vector<short> ids;
  for (const auto& e : Table()) ids.push_back(e.first);
  return ids;
}
