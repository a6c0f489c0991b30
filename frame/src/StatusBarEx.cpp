// ClStatusBarEx: the progress control is a child of the bar (id 1), moved
// onto its pane whenever the pane is chosen or the bar is resized.
#include <frame/StatusBarEx.h>

BEGIN_MESSAGE_MAP(ClStatusBarEx, CStatusBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

ClStatusBarEx::ClStatusBarEx() = default;
ClStatusBarEx::~ClStatusBarEx() = default;

int ClStatusBarEx::OnCreate(LPCREATESTRUCT cs) {
  if (CStatusBar::OnCreate(cs) == -1) return -1;
  m_Progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 0, 0), this, 1);
  return 0;
}

void ClStatusBarEx::OnSize(UINT type, int cx, int cy) {
  CStatusBar::OnSize(type, cx, cy);
  if (!m_Progress.GetSafeHwnd() || m_nProgressPane < 0) return;
  CRect r;
  GetItemRect(m_nProgressPane, &r);
  m_Progress.MoveWindow(&r, FALSE);
}

int ClStatusBarEx::SetProgressPane(int index) {
  int old = m_nProgressPane;
  m_nProgressPane = index;
  if (!m_Progress.GetSafeHwnd()) return old;
  if (index < 0) {
    m_Progress.ShowWindow(SW_HIDE);
    return old;
  }
  CRect r;
  GetItemRect(index, &r);
  m_Progress.MoveWindow(&r, TRUE);
  m_Progress.ShowWindow(SW_SHOWNOACTIVATE);
  return old;
}
