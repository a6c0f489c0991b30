// Showing and hiding the frame's bars; the frame lays itself out again.
#include "ClBarMgr.h"

#include "win/afxwnd.h"

ClToolBarMgr* ClToolBarMgr::pInstance = nullptr;
ClStatusBarMgr* ClStatusBarMgr::pInstance = nullptr;

namespace {
void Show(CWnd* bar, int show) {
  if (!bar || !::IsWindow(bar->GetSafeHwnd())) return;
  bool visible = (bar->GetStyle() & WS_VISIBLE) != 0;
  if (visible == (show != 0)) return;
  bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  CWnd* parent = CWnd::FromHandlePermanent(::GetParent(bar->GetSafeHwnd()));
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->RecalcLayout();
}
}  // namespace

ClToolBarMgr* ClToolBarMgr::Instance() {
  if (!pInstance) pInstance = new ClToolBarMgr;
  return pInstance;
}
void ClToolBarMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}
void ClToolBarMgr::ShowToolBar(int show) { Show(m_bar, show); }
void ClToolBarMgr::SetToolbarBtnState(unsigned command, int state) { m_states[command] = state; }
int ClToolBarMgr::GetToolbarBtnState(unsigned command) const {
  auto it = m_states.find(command);
  return it == m_states.end() ? 0 : it->second;
}

ClStatusBarMgr* ClStatusBarMgr::Instance() {
  if (!pInstance) pInstance = new ClStatusBarMgr;
  return pInstance;
}
void ClStatusBarMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}
void ClStatusBarMgr::ShowStatusBar(int show) { Show(m_bar, show); }
