// The least real form of the data selection of the company-data module:
// the catalogue's companies, and the session's own company switch (both
// as the program registers them), after which the frame refills its bar.
#include <algorithm>
#include <cstdio>

#include "CChildWinInfo.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "OutsideModules.h"
#include "_CLoginMgr.h"
#include "gdi/afxgdi.h"
#include "win/ctl.h"

const OutsideEntryStore* OutsideEntryStoreOf(long code);

namespace {
constexpr UINT kCompanyFlags = 5026;  // frame: company chosen, data present
constexpr UINT kRefill = 1824;        // frame: refill the period bar
constexpr long kDataSelect = 1020;
OutsideCompanies g_companies{};
}  // namespace

void SetOutsideCompanies(const OutsideCompanies& companies) { g_companies = companies; }

ClOutsideScreenWnd* NewOutsideScreen(long code, long registryId) {
  if (code == kDataSelect) return new ClDataSelectWnd(registryId);
  if (const OutsideEntryStore* store = OutsideEntryStoreOf(code)) return new ClOutsideEntryWnd(code, registryId, store);
  return new ClOutsideScreenWnd(code, registryId);
}

BOOL ClDataSelectWnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  m_title = title ? title : "";
  if (!CMDIChildWnd::Create(nullptr, title, static_cast<DWORD>(style), RECT{0, 0, 480, 320}, frame)) return FALSE;
  CFont* f = ClLookMgr::Instance()->GetSystemFont();
  HFONT font = f ? static_cast<HFONT>(f->GetSafeHandle()) : nullptr;
  auto make = [&](const char* cls, const char* text, DWORD st, int x, int y, int w, int h, int id) {
    HWND c = ::CreateWindowEx(cls[0] == 'L' ? WS_EX_CLIENTEDGE : 0, cls, text, WS_CHILD | WS_VISIBLE | st, x, y, w, h,
                              m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    ::SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return c;
  };
  make("STATIC", "使用する会社データを選択してください。", 0, 16, 12, 440, 20, kPrompt);
  m_list = make("LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, 16, 36, 440, 200, kList);
  make("BUTTON", "選択(&S)", BS_DEFPUSHBUTTON | WS_TABSTOP, 272, 248, 88, 26, kChoose);
  make("BUTTON", "閉じる", BS_PUSHBUTTON | WS_TABSTOP, 368, 248, 88, 26, kClose);
  RECT c;
  ::GetClientRect(m_hWnd, &c);
  Layout(c.right, c.bottom);
  CChildWinInfo().SetWindowClassPnt(static_cast<short>(RegistryId()), this, 0);
  if (long r = Fill(); r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  ::SetFocus(m_list);
  return TRUE;
}

// The list: "001  name" per catalogue entry, the open company selected.
long ClDataSelectWnd::Fill() {
  ::SendMessage(m_list, LB_RESETCONTENT, 0, 0);
  if (!g_companies.list) return -10100;
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  std::vector<OutsideCompany> companies;
  const long r = g_companies.list(&companies);
  for (const OutsideCompany& e : companies) {
    char text[80];
    std::snprintf(text, sizeof text, "%03d  %s", static_cast<int>(e.number), e.name.c_str());
    LRESULT i = ::SendMessage(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessage(m_list, LB_SETITEMDATA, static_cast<WPARAM>(i), e.number);
    if (e.number == current) ::SendMessage(m_list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  if (::SendMessage(m_list, LB_GETCURSEL, 0, 0) < 0) ::SendMessage(m_list, LB_SETCURSEL, 0, 0);
  return r < 0 ? r : 0;
}

long ClDataSelectWnd::Choose() {
  LRESULT sel = ::SendMessage(m_list, LB_GETCURSEL, 0, 0);
  if (sel < 0) return 1;
  const long number = static_cast<long>(::SendMessage(m_list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  CWnd* frame = AfxGetMainWnd();
  if (number != current) {
    // Screens show the open company's data: they close before it changes.
    CChildWinInfo reg;
    static const long keep[] = {1100, 1110, kDataSelect, 0};
    if (reg.GetChildWindowCount(2) > 1) {
      if (ClMsgMgr::Instance()->DispNmlMsg(this, 10704, nullptr, m_title.GetString()) == IDCANCEL) return 1;
      if (!reg.AllCloseChildWindow(keep)) return 1;
    }
    if (long r = g_companies.change ? g_companies.change(number) : -10100; r != 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      // The company open before stays the session's when it can.
      if (current > 0 && g_companies.change) g_companies.change(current);
      if (frame) frame->SendMessage(kRefill, 0, 0);
      return r < 0 ? r : -10100;
    }
    if (frame) {
      frame->SendMessage(kCompanyFlags, 0x10000, number);
      frame->SendMessage(kRefill, 0, 0);
    }
  }
  PostMessage(WM_CLOSE);
  return 0;
}

BOOL ClDataSelectWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    if (msg->wParam == VK_RETURN) return Choose(), TRUE;
    if (msg->wParam == VK_ESCAPE) return PostMessage(WM_CLOSE), TRUE;
  }
  return ClOutsideScreenWnd::PreTranslateMessage(msg);
}

// The list takes what the screen's size leaves; the buttons keep to the
// lower right corner.
void ClDataSelectWnd::Layout(int cx, int cy) {
  const int w = std::max(cx - 32, 1), buttonsTop = cy - 45;
  ::MoveWindow(::GetDlgItem(m_hWnd, kPrompt), 16, 12, w, 20, TRUE);
  ::MoveWindow(m_list, 16, 36, w, std::max(buttonsTop - 48, 1), TRUE);
  ::MoveWindow(::GetDlgItem(m_hWnd, kClose), cx - 104, buttonsTop, 88, 26, TRUE);
  ::MoveWindow(::GetDlgItem(m_hWnd, kChoose), cx - 200, buttonsTop, 88, 26, TRUE);
}

LRESULT ClDataSelectWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && m_list && wParam != SIZE_MINIMIZED) Layout(LOWORD(lParam), HIWORD(lParam));
  if (message == WM_GETMINMAXINFO) {  // both buttons and a few rows of the list stay in sight
    auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
    mm->ptMinTrackSize.x = std::max<LONG>(mm->ptMinTrackSize.x, kMinWidth);
    mm->ptMinTrackSize.y = std::max<LONG>(mm->ptMinTrackSize.y, kMinHeight);
    return 0;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if ((id == kChoose && HIWORD(wParam) == BN_CLICKED) || (id == kList && HIWORD(wParam) == LBN_DBLCLK)) {
      Choose();
      return 0;
    }
    if (id == kClose && HIWORD(wParam) == BN_CLICKED) {
      PostMessage(WM_CLOSE);
      return 0;
    }
  }
  return ClOutsideScreenWnd::WindowProc(message, wParam, lParam);
}
