// The least real form of an outside entry screen: the store's labelled
// fields in columns, a button that fills what the store can propose from
// the system's data, and one that stores them. Nothing is stored unless
// every field passes the store's check.
#include <algorithm>
#include <map>

#include "CChildWinInfo.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "OutsideModules.h"
#include "gdi/afxgdi.h"
#include "win/ctl.h"

namespace {
std::map<long, const OutsideEntryStore*>& Stores() {
  static std::map<long, const OutsideEntryStore*> stores;
  return stores;
}
constexpr int kColumns = 4, kLabelW = 132, kEditW = 100, kColW = kLabelW + kEditW + 16, kRowH = 24, kTop = 12;
}  // namespace

void SetOutsideEntryStore(long code, const OutsideEntryStore* store) {
  if (store)
    Stores()[code] = store;
  else
    Stores().erase(code);
}

const OutsideEntryStore* OutsideEntryStoreOf(long code) {
  auto it = Stores().find(code);
  return it == Stores().end() ? nullptr : it->second;
}

BOOL ClOutsideEntryWnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  const long loaded = m_store->load(&m_entry);
  const int n = static_cast<int>(m_entry.labels.size());
  const int rows = (n + kColumns - 1) / kColumns;
  const int width = 16 + kColumns * kColW, buttons = kTop + 28 + rows * kRowH + 8;
  if (!CMDIChildWnd::Create(nullptr, title, static_cast<DWORD>(style), RECT{0, 0, width + 16, buttons + 80}, frame))
    return FALSE;
  CFont* f = ClLookMgr::Instance()->GetSystemFont();
  HFONT font = f ? static_cast<HFONT>(f->GetSafeHandle()) : nullptr;
  auto make = [&](const char* cls, const char* text, DWORD st, int x, int y, int w, int h, int id) {
    HWND c = ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | st, x, y, w, h, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    ::SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return c;
  };
  make("STATIC", m_entry.title.c_str(), 0, 16, kTop, width - 16, 20, kFirstField - 1);
  for (int i = 0; i < n; ++i) {
    const int x = 16 + (i / rows) * kColW, y = kTop + 28 + (i % rows) * kRowH;
    make("STATIC", m_entry.labels[i].c_str(), 0, x, y + 3, kLabelW, 18, kFirstField + 2 * i);
    HWND e = make("EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x + kLabelW, y, kEditW, 22,
                  kFirstField + 2 * i + 1);
    ::SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(std::max(1, m_entry.limits[i])), 0);
  }
  make("BUTTON", m_store->proposeCaption, BS_PUSHBUTTON | WS_TABSTOP, 16, buttons, 220, 26, kPropose);
  make("BUTTON", "保存(&S)", BS_DEFPUSHBUTTON | WS_TABSTOP, width - 200, buttons, 88, 26, kSave);
  make("BUTTON", "閉じる", BS_PUSHBUTTON | WS_TABSTOP, width - 104, buttons, 88, 26, kClose);
  CChildWinInfo().SetWindowClassPnt(static_cast<short>(RegistryId()), this, 0);
  Show();
  if (loaded < 0) ClMsgMgr::Instance()->DispErrMsg(this, loaded, 0, "");
  if (n > 0) ::SetFocus(::GetDlgItem(m_hWnd, kFirstField + 1));
  return TRUE;
}

void ClOutsideEntryWnd::Show() {
  for (size_t i = 0; i < m_entry.values.size(); ++i)
    ::SetWindowText(::GetDlgItem(m_hWnd, kFirstField + 2 * static_cast<int>(i) + 1), m_entry.values[i].c_str());
}

void ClOutsideEntryWnd::Take() {
  for (size_t i = 0; i < m_entry.values.size(); ++i) {
    char text[256] = {};
    ::GetWindowText(::GetDlgItem(m_hWnd, kFirstField + 2 * static_cast<int>(i) + 1), text, sizeof text);
    m_entry.values[i] = text;
  }
}

long ClOutsideEntryWnd::Propose() {
  Take();
  if (m_store->notice) {
    std::string text;
    const long id = m_store->notice(&text);
    if (id < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
      return id;
    }
    if (id > 0 && ClMsgMgr::Instance()->DispNmlMsg(this, id, text.c_str()) != IDYES) return 0;
  }
  const long r = m_store->propose(&m_entry);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return r;
  }
  Show();
  return 0;
}

long ClOutsideEntryWnd::Save() {
  Take();
  long bad = -1;
  const long r = m_store->save(m_entry, &bad);
  if (r >= 0) {
    ClMsgMgr::Instance()->DispNmlMsg(this, 25626, "");
    return 0;
  }
  const bool field = bad >= 0 && bad < static_cast<long>(m_entry.labels.size());
  ClMsgMgr::Instance()->DispErrMsg(this, r, 0, field ? m_entry.labels[bad].c_str() : "");
  if (field) ::SetFocus(::GetDlgItem(m_hWnd, kFirstField + 2 * static_cast<int>(bad) + 1));
  return r;
}

LRESULT ClOutsideEntryWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kPropose: Propose(); return 0;
      case kSave: Save(); return 0;
      case kClose: PostMessage(WM_CLOSE); return 0;
      default: break;
    }
  }
  return ClOutsideScreenWnd::WindowProc(message, wParam, lParam);
}
