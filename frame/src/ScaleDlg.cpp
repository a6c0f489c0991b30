// CScaleDlg: the framework's progress dialog. Its template 9269 is compiled
// on first use into the module "WMFRAME", which the resource search finds.
// The two bars are painted over plain statics; each static is subclassed so
// that the bar survives the static's own repaint.
#include <frame/ScaleDlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <gdi/afxgdi.h>
#include <win/clock.h>
#include <win/wndrc.h>
#include <wlib/drawhelp.h>

namespace {

// The busy bar is one per process: the timer, its position and the dialog
// it paints.
UINT_PTR g_busyTimer = 0;
int g_busyPos = 0;
CScaleDlg* g_busyDlg = nullptr;
int g_busyDrawn = -1;  // the step last painted, for repaints

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

const char8_t kRc[] = u8R"(
9269 DIALOGEX 0, 0, 296, 121
STYLE DS_SETFONT | DS_MODALFRAME | DS_SETFOREGROUND | DS_CENTER | WS_POPUP | WS_VISIBLE | WS_CAPTION
FONT 9, "ＭＳ ゴシック"
BEGIN
  CTEXT "", 9219, 8, 15, 281, 8
  LTEXT "", 9221, 3, 37, 288, 20
  PUSHBUTTON "中止", 9223, 128, 101, 42, 15
  LTEXT "", 9222, 3, 65, 288, 8
  LTEXT "", 9220, 20, 75, 200, 40
END
)";

HINSTANCE FrameModule() {
  static HINSTANCE module = [] {
    if (HINSTANCE m = WmFindModule("WMFRAME")) return m;
    WmRcResult r;
    WmRcOptions o;
    o.fileName = "frame.rc";
    if (!WmCompileRc(reinterpret_cast<const char*>(kRc), o, r)) return static_cast<HINSTANCE>(nullptr);
    return WmRegisterModuleCopy("WMFRAME", r.resources);
  }();
  return module;
}

void CALLBACK BusyTimerProc(HWND h, UINT, UINT_PTR id, DWORD) {
  if (id != CScaleDlg::kBusyTimer || !g_busyDlg || g_busyDlg->GetSafeHwnd() != h) return;
  g_busyDlg->DrawBusyBar(true);
}

void HideAndDisable(CWnd* dlg, int id) {
  if (CWnd* c = dlg->GetDlgItem(id)) {
    c->ShowWindow(SW_HIDE);
    c->EnableWindow(FALSE);
  }
}

}  // namespace

// A bar's static: it paints as a static, then the dialog paints the bar.
class CScaleDlg::Bar : public CWnd {
 public:
  Bar(CScaleDlg* owner, bool percent) : m_owner(owner), m_percent(percent) {}
  afx_msg void OnPaint() {
    Default();
    if (m_percent)
      m_owner->DrawPercentBar();
    else
      m_owner->DrawBusyBar(false);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CScaleDlg* m_owner;
  bool m_percent;
};

BEGIN_MESSAGE_MAP(CScaleDlg::Bar, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScaleDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CScaleDlg::CScaleDlg(CWnd*) : CDialog(static_cast<UINT>(IDD), nullptr) {
  g_busyTimer = 0;
  g_busyPos = 0;
  g_busyDlg = nullptr;
  g_busyDrawn = -1;
}

CScaleDlg::~CScaleDlg() {
  if (m_hWnd) DestroyWindow();
  Release();
  delete m_pGdi;
  delete m_pPercent;
  delete m_pBusy;
}

UINT_PTR CScaleDlg::BusyTimerId() { return g_busyTimer; }
int CScaleDlg::BusyPos() { return g_busyPos; }

void CScaleDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

void CScaleDlg::Wait(DWORD ms) {
  DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < ms) {
    MSG msg;
    if (m_bPump == 1 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    } else {
      ::Sleep(1);  // nothing to do but watch the clock
    }
  }
}

void CScaleDlg::SetMode(short mode, int kind, int showSubMsg) {
  if (mode < 2) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd() && !m_hDisabled) {
      m_hDisabled = main->GetSafeHwnd();
      ::EnableWindow(m_hDisabled, FALSE);
    }
  }
  m_nKind = kind;
  m_nMode = mode;
  if (mode == 1 || mode == 3) m_bPump = 1;
  Wait(500);
  m_bSubMsg = showSubMsg;
}

BOOL CScaleDlg::CreateScale() {
  AFX_MANAGE_RESOURCES use(AfxGetInstanceHandle());
  FrameModule();
  if (!Create(static_cast<UINT>(IDD), nullptr)) return FALSE;
  if (m_nKind != 0) {
    if (!m_pGdi) m_pGdi = new (std::nothrow) CGdi;
    if (!m_pGdi) return FALSE;
  } else {
    HideAndDisable(this, kBusyBar);
  }
  HideAndDisable(this, kAbortButton);
  if (m_bSubMsg == 0) HideAndDisable(this, kSubMsg);
  g_busyDlg = this;
  if (m_nKind == 1) {
    g_busyTimer = ::SetTimer(m_hWnd, kBusyTimer, 500, &BusyTimerProc);
    if (!g_busyTimer) return FALSE;
  }
  if (m_bTopmost == 1) ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

BOOL CScaleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The bars' statics repaint their bar after painting themselves.
  m_pPercent = new (std::nothrow) Bar(this, true);
  if (m_pPercent && !m_pPercent->SubclassDlgItem(kPercentBar, this)) {
    delete m_pPercent;
    m_pPercent = nullptr;
  }
  m_pBusy = new (std::nothrow) Bar(this, false);
  if (m_pBusy && !m_pBusy->SubclassDlgItem(kBusyBar, this)) {
    delete m_pBusy;
    m_pBusy = nullptr;
  }

  // Below its centred place, shorter without the second line in modes 0
  // and 2, and never below the work area.
  CRect w;
  GetWindowRect(&w);
  int top = w.bottom;
  int height = w.Height();
  bool reduced = m_bSubMsg == 0 && (m_nMode == 0 || m_nMode == 2);
  if (reduced) {
    CRect busy, button;
    GetDlgItem(kBusyBar)->GetWindowRect(&busy);
    GetDlgItem(kAbortButton)->GetWindowRect(&button);
    height -= button.bottom - busy.top;
  }
  // Kept on the work area: never past its bottom or right edge, and never
  // above or left of it, where a caption could not be reached.
  CRect work;
  if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
    ::GetWindowRect(::GetDesktopWindow(), &work);
  if (top + height > work.bottom) top = work.bottom - height;
  if (top < work.top) top = work.top;
  int left = w.left;
  if (left + w.Width() > work.right) left = work.right - w.Width();
  if (left < work.left) left = work.left;
  SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (reduced) SetWindowPos(nullptr, 0, 0, w.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CScaleDlg::SetMainMsg(const char* text) {
  AFX_MANAGE_RESOURCES use(AfxGetInstanceHandle());
  SetDlgItemText(kMainMsg, text ? text : "");
}

void CScaleDlg::SetSubMsg(const char* text) {
  AFX_MANAGE_RESOURCES use(AfxGetInstanceHandle());
  SetDlgItemText(kSubMsg, text ? text : "");
}

void CScaleDlg::SetPos(short percent) {
  AFX_MANAGE_RESOURCES use(AfxGetInstanceHandle());
  m_nPos = percent;
  DrawPercentBar();
}

void CScaleDlg::DrawPercentBar() {
  CWnd* bar = m_hWnd ? GetDlgItem(kPercentBar) : nullptr;
  if (!bar || m_nPos < 0) return;
  short pct = std::clamp<short>(m_nPos, 0, 100);
  CClientDC dc(bar);
  CRect r;
  bar->GetClientRect(&r);
  r.DeflateRect(1, 1);
  int split = r.left + (r.right - r.left) * pct / 100;
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", pct);
  int len = static_cast<int>(std::strlen(text));
  CFont* old = bar->GetFont() ? dc.SelectObject(bar->GetFont()) : nullptr;
  CSize ext = dc.GetTextExtent(text, len);
  int x = (r.right - ext.cx) / 2, y = (r.bottom - ext.cy) / 2;
  CRect filled(r.left, r.top, split, r.bottom), rest(split, r.top, r.right, r.bottom);
  dc.SetBkColor(kBlue);
  dc.SetTextColor(kWhite);
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &filled, text, static_cast<UINT>(len), nullptr);
  dc.SetBkColor(kWhite);
  dc.SetTextColor(kBlue);
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, static_cast<UINT>(len), nullptr);
  if (old) dc.SelectObject(old);
}

void CScaleDlg::DrawBusyBar(bool advance) {
  if (g_busyDlg != this || !m_pGdi || !m_hWnd) return;
  CWnd* bar = GetDlgItem(kBusyBar);
  if (!bar) return;
  int step = advance ? g_busyPos * 20 / 100 : g_busyDrawn;
  if (step < 0) return;
  CClientDC dc(bar);
  CRect r;
  bar->GetClientRect(&r);
  r.DeflateRect(1, 1);
  int g = (r.right - r.left) / 20;
  m_pGdi->FillRect(&dc, r, kWhite, kWhite);
  int a = std::min(r.left + step * g, static_cast<int>(r.right));
  int b = std::min(a + 2 * g, static_cast<int>(r.right));
  if (b > a) m_pGdi->FillRect(&dc, CRect(a, r.top, b, r.bottom), kBlue, kBlue);
  if (!advance) return;
  g_busyDrawn = step;
  g_busyPos += 5;
  if (g_busyPos > 100) g_busyPos = 0;
}

void CScaleDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_nPos >= 0) DrawPercentBar();
}

void CScaleDlg::PumpMessage() {
  if (m_bPump != 1) return;
  MSG msg;
  if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  if (m_hWnd && ::IsDialogMessage(m_hWnd, &msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
}

void CScaleDlg::EndScale() {
  if (m_nPos != 100) SetPos(100);
  Wait(300);
  Release();
  if (m_nKind == 1 && m_pGdi) {
    delete m_pGdi;
    m_pGdi = nullptr;
  }
}

// Gives back what the dialog holds: the main window and the timer. EndScale
// does it; so does the window's end, so that an owner that never called
// EndScale leaves no disabled main window and no timer behind.
void CScaleDlg::Release() {
  if (m_hDisabled) {
    if (::IsWindow(m_hDisabled)) ::EnableWindow(m_hDisabled, TRUE);
    m_hDisabled = nullptr;
  }
  if (g_busyDlg == this) {
    if (g_busyTimer && m_hWnd) ::KillTimer(m_hWnd, g_busyTimer);
    g_busyTimer = 0;
    g_busyDlg = nullptr;
  }
}

void CScaleDlg::OnDestroy() {
  Release();
  CDialog::OnDestroy();
}
