// The splash: a bordered popup in the middle of the screen with the
// system's name, closed by Kill or after its time-out.
#include "ClSplash.h"

#include "win/afxwnd.h"

namespace {
// Shows a centred window for a ClSplash that must be made with new, as Kill deletes it. The
// time-out and an outside caller both end in Kill, whose destructor destroys the window; the
// window object then frees itself in PostNcDestroy.
class SplashWnd : public CWnd {
 public:
  explicit SplashWnd(ClSplash* owner) : m_owner(owner) {}
  ClSplash* m_owner;
  void PostNcDestroy() override { delete this; }

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnTimer(UINT_PTR id);
};

BEGIN_MESSAGE_MAP(SplashWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void SplashWnd::OnTimer(UINT_PTR id) {
  // Kill ends up deleting this window object as well, so nothing may touch a member after it.
  if (id == 1) m_owner->Kill();
}
}  // namespace

ClSplash::ClSplash(unsigned int, const char* systemName, unsigned int timeoutMs, int, ClSplash** self) : m_self(self) {
  if (m_self) *m_self = this;
  auto* w = new SplashWnd(this);
  const int cx = 420, cy = 180;
  int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
  if (!w->CreateEx(0, AfxRegisterWndClass(0), systemName, WS_POPUP | WS_BORDER | WS_VISIBLE, (sx - cx) / 2,
                   (sy - cy) / 2, cx, cy, nullptr, nullptr)) {
    delete w;
    return;
  }
  HWND h = ::CreateWindowEx(0, "STATIC", systemName ? systemName : "", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE,
                            0, 0, cx - 2, cy - 2, w->GetSafeHwnd(), nullptr, nullptr, nullptr);
  (void)h;
  if (timeoutMs) w->SetTimer(1, timeoutMs, nullptr);
  m_pMainWnd = w;
}

ClSplash::~ClSplash() {
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd())) {
    static_cast<SplashWnd*>(m_pMainWnd)->m_owner = nullptr;
    m_pMainWnd->DestroyWindow();
  }
  m_pMainWnd = nullptr;
  // Cleared only while it still points here, since a later splash may have taken the same slot.
  if (m_self && *m_self == this) *m_self = nullptr;
}

void ClSplash::Kill() { delete this; }
