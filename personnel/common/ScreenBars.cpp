// The bars and the command menu shared by the personnel screens.
#include "common/ScreenBars.h"

#include "ClFunctionBar.h"
#include "ClLookMgr.h"
#include "ClTitleBarEx.h"
#include "gdi/gdi.h"
#include "win/afxwnd.h"

namespace psnl {

const char* const kKeyCaptions[12] = {"ヘルプ", "修正", "新規", "削除", "", "", "", "", "", "", "", "終了"};

namespace {
const struct {
  UINT id;
  const char* text;
  short key;
} kCommands[] = {{kCmdChange, "修正(&A)", 1}, {kCmdNew, "新規(&Z)", 2}, {kCmdDelete, "削除(&S)", 3}};
}  // namespace

LPCTSTR ScreenClass(UINT icon) {
  HICON i = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(icon));
  return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), i);
}

long CreateTitle(CWnd* wnd, ClTitleBarEx* title, long code, const char* text, bool showTitle) {
  if (!showTitle) return 0;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  if (!title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), wnd, kTitleBarId)) return -10075;
  title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(code)));
  title->SetProperty(4, look.titleFont);
  title->SetProperty(14, wnd->m_hWnd);
  title->SetText(text);
  return 0;
}

int LayoutBars(CWnd* wnd, ClFunctionBar* bar, ClTitleBarEx* title, bool showTitle, int titleHeight) {
  CRect c;
  wnd->GetClientRect(&c);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  bar->MoveWindow(0, 0, c.Width(), barH);
  int top = barH;
  if (showTitle && title->GetSafeHwnd()) {
    const int right = bar->TitleRight(wnd->m_hWnd, c.Width() - 9);
    const int left = static_cast<int>(look.leftMargin);
    title->MoveWindow(left, top + 4, right - left, titleHeight - 8);
    top += titleHeight;
  }
  return top;
}

void CommandMenu(CWnd* wnd, ClFunctionBar* bar, int x, int y) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (const auto& it : kCommands)
    menu.AppendMenu(MF_STRING | (bar->GetKeyLock(it.key) ? MF_GRAYED : 0u), it.id, it.text);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, wnd);
}

void GreyCommands(HMENU menu, ClFunctionBar* bar) {
  for (const auto& it : kCommands)
    ::EnableMenuItem(menu, it.id, MF_BYCOMMAND | (bar->GetKeyLock(it.key) ? MF_GRAYED : MF_ENABLED));
}

}  // namespace psnl
