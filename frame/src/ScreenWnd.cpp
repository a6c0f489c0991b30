// ClScreenWnd: the function bar and its keys, the change notice, the print
// messages, the colours and the closing notice of every screen.
#include <frame/ScreenWnd.h>

#include <new>
#include <strings.h>

#include <ClFunctionBar.h>
#include <ClLookMgr.h>
#include <ClMsgMgr.h>
#include <frame/PrintDetail.h>

namespace {
ClBasePrintLink* g_printLink = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(ClScreenWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(ClScreenWnd, CMDIChildWnd)
  ON_WM_CTLCOLOR()
  ON_WM_CLOSE()
  ON_WM_MDIACTIVATE()
  ON_MESSAGE(1124, SetShoshikiFlag)
  ON_MESSAGE(1125, SetMaxPage)
  ON_MESSAGE(1126, SetFormData)
  ON_MESSAGE(1127, EndPrint)
  ON_MESSAGE(1128, PrnShousai)
  ON_MESSAGE(1129, SetShousaiBtnFlag)
  ON_MESSAGE(1134, OnFileUpdate)
  ON_MESSAGE(1245, OnUpdateChild)
  ON_MESSAGE(1234, OnPreCloseWnd)
  ON_MESSAGE(WM_OCXEVENT, OnOcxEvent)
END_MESSAGE_MAP()

ClScreenWnd::ClScreenWnd() = default;

ClScreenWnd::~ClScreenWnd() { delete m_pFuncBar; }

void ClScreenWnd::SetPrintLink(ClBasePrintLink* link) { g_printLink = link; }
ClBasePrintLink* ClScreenWnd::GetPrintLink() { return g_printLink; }

void ClScreenWnd::ShowBaseError(long code, const char* paper) {
  if (paper)
    ClMsgMgr::Instance()->DispErrMsg(this, code, 0, nullptr, paper);
  else
    ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
}

// ---- the function bar and its keys ------------------------------------------------------

long ClScreenWnd::CreateFunctionBar(const char* const* captions, const CRect& rect, bool background) {
  if (!m_pFuncBar) m_pFuncBar = new (std::nothrow) ClFunctionBar;
  if (!m_pFuncBar) return -10000;
  if (!m_pFuncBar->Create(nullptr, nullptr, WS_VISIBLE, rect, this, kFuncBarId)) return -10004;
  for (int i = 0; i < kKeys; ++i) {
    const char* cap = captions && captions[i] ? captions[i] : "";
    m_pFuncBar->SetCaption(static_cast<short>(i), cap);
    m_bKeyShown[i] = *cap ? 1 : 0;
    if (!*cap) m_pFuncBar->SetKeyVisible(static_cast<short>(i), 0);
  }
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_pFuncBar->ApplyLook(look, background);
  return 0;
}

bool ClScreenWnd::KeyLocked(int key) const {
  return m_pFuncBar && m_pFuncBar->GetKeyLock(static_cast<short>(key)) != 0;
}

const OCX_EVENTSINK_ENTRY* ClScreenWnd::GetEventSinkMap() const {
  static const OCX_EVENTSINK_ENTRY sinks[] = {
      {kFuncBarId, ClFunctionBar::kEventKeyDown,
       [](CWnd* h, const OCX_EVENT& e) {
         static_cast<ClScreenWnd*>(h)->OnKeyDownFunction(e.Long(0), e.Long(1));
       }},
      {kFuncBarId, ClFunctionBar::kEventMenu,
       [](CWnd* h, const OCX_EVENT& e) {
         static_cast<ClScreenWnd*>(h)->OnFuncBarMenuCommandFunctionbar(e.Long(0));
       }},
      {0, 0, nullptr}};
  return sinks;
}

LRESULT ClScreenWnd::OnOcxEvent(WPARAM wParam, LPARAM lParam) {
  auto* e = reinterpret_cast<const OCX_EVENT*>(lParam);
  if (e) OcxDispatchEvent(this, GetEventSinkMap(), static_cast<UINT>(wParam), *e);
  return 0;
}

bool ClScreenWnd::RouteFunctionKey(const MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam < VK_F1 || msg->wParam > VK_F12) return false;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return false;
  OnFunctionKey(static_cast<UINT>(msg->wParam));
  return true;
}

BOOL ClScreenWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam >= VK_F1 && msg->wParam <= VK_F12 &&
      (msg->hwnd == m_hWnd || ::GetParent(msg->hwnd) == m_hWnd)) {
    char cls[16] = "";
    if (msg->hwnd != m_hWnd) ::GetClassName(msg->hwnd, cls, sizeof cls);
    if (msg->hwnd == m_hWnd || ::strcasecmp(cls, "Button") == 0 || ::strcasecmp(cls, "Static") == 0) {
      OnFunctionKey(static_cast<UINT>(msg->wParam));
      return TRUE;
    }
  }
  return CMDIChildWnd::PreTranslateMessage(msg);
}

void ClScreenWnd::OnKeyDownFunction(long key, long) { OnFunctionKey(static_cast<UINT>(key)); }

void ClScreenWnd::OnFuncBarMenuCommandFunctionbar(long command) { OnFuncBarSubMenu(command); }

// ---- colours ----------------------------------------------------------------------------------

HBRUSH ClScreenWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  if (kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) {
    _SLOOKPARAMS look{};
    ClLookMgr::Instance()->GetLookParams(&look);
    dc->SetBkColor(look.bkColor);
    dc->SetTextColor(look.textColor);
    return ::GetSysColorBrush(COLOR_BTNFACE);
  }
  return CMDIChildWnd::OnCtlColor(dc, wnd, kind);
}

// ---- printing -----------------------------------------------------------------------------------

long ClScreenWnd::SetShoshikiFlag(WPARAM, LPARAM) {
  if (g_printLink) g_printLink->SetShoshikiFlag(0xFFFFFFFFul);
  return 0;
}

long ClScreenWnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  long err = static_cast<long>(static_cast<int32_t>(wParam));
  if (err == -10403) {
    CString paper;
    if (!g_printLink || g_printLink->GetPaperSizeString(paper) != 0) paper.Empty();
    ShowBaseError(-10403, paper.GetString());
  } else if (err != 0) {
    ShowBaseError(err);
  } else if (lParam) {
    PrintAgain();
  }
  return 0;
}

// The print manager sends the print dialog's handle, never an object.
long ClScreenWnd::PrnShousai(WPARAM wParam, LPARAM lParam) {
  return ShowPrintDetail(PrintDetailParent(static_cast<uintptr_t>(wParam), this), lParam);
}

// ---- change notice and closing ----------------------------------------------------------------------

bool ClScreenWnd::ChangeConcerns(const uint32_t* rec) const {
  const uint32_t* m = m_Masks.mask;
  if (!rec || (!m[0] && !m[1] && !m[2])) return false;
  return (rec[1] & m[1]) || (rec[2] & m[2]) || (rec[0] & m[0]);
}

long ClScreenWnd::OnUpdateChild(WPARAM, LPARAM) {
  m_bUpdate = 1;
  return 0;
}

long ClScreenWnd::OnPreCloseWnd(WPARAM, LPARAM) {
  m_bClosing = 1;
  return 0;
}

long ClScreenWnd::OnFileUpdate(WPARAM wParam, LPARAM) {
  if (!ChangeConcerns(reinterpret_cast<const uint32_t*>(wParam))) {
    m_bUpdate = 0;
    return 0;
  }
  CMDIFrameWnd* frame = GetMDIFrame();
  bool active = frame && frame->MDIGetActive() == this;
  if (!active) {
    m_bReload = 1;
    m_bUpdate = 0;
    return 0;
  }
  // The active screen reloads only when the change was announced (1245)
  // before the broadcast.
  if (m_bUpdate && !m_bClosing) {
    m_bUpdate = 0;
    ReloadData();
  }
  return 0;
}

void ClScreenWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
  CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
  if (activate && m_bReload && !m_bClosing) {
    m_bReload = 0;
    ReloadData();
  }
}

// The frame saves the placement and lets the screen go from its registry.
void ClScreenWnd::NotifyClosing() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) {
    long r = static_cast<long>(frame->SendMessage(WM_CHILD_CLOSE, reinterpret_cast<WPARAM>(m_hWnd)));
    if (r < 0) ShowBaseError(r);
  }
}

void ClScreenWnd::OnClose() {
  NotifyClosing();
  CMDIChildWnd::OnClose();
}
