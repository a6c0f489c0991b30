// The work-group window: creation, bars and layout, the key dispatch, the
// protocol between the panes (accept, switch standard, load group), the
// three group commands and the reload after changes.
#include "ClJ100Wnd.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "frame/ScreenMaker.h"
#include "gdi/gdi.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ100Dlg.h"
#include "ClJ100Panes.h"
#include "ClJ100Proc.h"
#include "ClKankyoMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClTblAcr.h"
#include "ClMsgMgr.h"
#include "ClTitleBarEx.h"
#include "TblRecords.h"
#include "common/ScreenBars.h"
#include "win/globalmem.h"

namespace {

constexpr long kCode = 13100;
constexpr size_t kSize[4] = {sizeof(StSSTDINFO) * 15, sizeof(StSTDTINFO) * 10, sizeof(StSTDFINFO) * 11,
                             sizeof(StSTDSINFO) * 5};

void Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

struct DataNotice {
  int32_t mask[4];
};

}  // namespace

ClJ100Wnd::ClJ100Wnd() = default;

ClJ100Wnd::~ClJ100Wnd() {
  FreeBlocks();
  delete m_proc;
  delete m_title;
}

void ClJ100Wnd::PostNcDestroy() { delete this; }

void ClJ100Wnd::FreeBlocks() {
  for (int k = 0; k < 4; ++k) {
    if (m_cur[k]) GlobalFree(m_cur[k]);
    if (m_org[k]) GlobalFree(m_org[k]);
    m_cur[k] = m_org[k] = nullptr;
  }
}

int ClJ100Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  long r = 0;
  m_proc = new (std::nothrow) ClJ100Proc();
  if (!m_proc) r = -10000;
  if (!r) r = m_proc->Init(&m_checkFailed);
  if (!r) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) r = -10000;
  }
  if (r) {
    Show(nullptr, r);
    delete this;
    return 0;
  }
  std::snprintf(m_titleText, sizeof m_titleText, "%s", title ? title : "");
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  // A failed creation has deleted this object (PostNcDestroy).
  const DWORD st = static_cast<DWORD>(style);
  return CMDIChildWnd::Create(psnl::ScreenClass(381), title, st, rectDefault, frame, nullptr) ? 1 : 0;
}

int ClJ100Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto fail = [&](long code) {
    ::SetCursor(old);
    Show(this, code);
    return -1;
  };
  // Without any group the screen does not open.
  if (long r = m_proc->ReloadGroups()) return fail(r);
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  if (long r = CreateFunctionBar(psnl::kKeyCaptions, CRect(0, 0, 768, 40))) return fail(r);
  if (long r = psnl::CreateTitle(this, m_title, kCode, m_titleText, m_showTitle != 0)) return fail(r);
  UpdateDeleteKey();
  ::SetCursor(old);
  Layout();
  Invalidate();
  return 0;
}

BOOL ClJ100Wnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) {
  if (!m_split.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE)) return FALSE;
  if (!m_split.CreateView(0, 0, RUNTIME_CLASS(ClJ100List), CSize(160, 100), ctx)) return FALSE;
  if (!m_split.CreateView(0, 1, RUNTIME_CLASS(ClJ100Form), CSize(240, 100), ctx)) return FALSE;
  m_list = static_cast<ClJ100List*>(m_split.GetPane(0, 0));
  m_form = static_cast<ClJ100Form*>(m_split.GetPane(0, 1));
  m_list->SetData(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount());
  m_list->ClearSelection();
  m_list->OnInitialUpdate();
  const StJ100GROUP g = m_proc->GroupAt(0);
  long r = LoadStandards(g.GroupID);
  if (!r) r = LoadRows(g.GroupID, 1);
  if (r) {
    Show(this, r);
    return FALSE;
  }
  m_form->OnInitialUpdate();
  m_form->SetOwner(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount(), 0);
  m_form->SetBlocks(&m_cur[0], &m_cur[1], &m_cur[2], &m_cur[3]);
  m_form->SetKijun(0, &m_checkFailed);
  SetActiveView(m_list);
  m_list->Select(0);
  return TRUE;
}

void ClJ100Wnd::Layout() {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  const int top = psnl::LayoutBars(this, m_pFuncBar, m_title, m_showTitle != 0, 30);
  if (m_split.GetSafeHwnd()) m_split.MoveWindow(0, top, c.Width(), c.Height() - top);
}

void ClJ100Wnd::UpdateDeleteKey() {
  if (m_pFuncBar && m_pFuncBar->GetSafeHwnd()) m_pFuncBar->SetKeyLock(3, m_proc->GetGroupCount() < 2 ? 1 : 0);
}

// ---- blocks

long ClJ100Wnd::CopyBlock(int k) {
  if (m_org[k]) GlobalFree(m_org[k]);
  m_org[k] = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kSize[k]);
  if (!m_org[k]) return -10000;
  std::memcpy(GlobalLock(m_org[k]), GlobalLock(m_cur[k]), kSize[k]);
  GlobalUnlock(m_cur[k]);
  GlobalUnlock(m_org[k]);
  return 0;
}

long ClJ100Wnd::LoadStandards(long group) {
  if (m_cur[0]) GlobalFree(m_cur[0]);
  m_cur[0] = nullptr;
  long n = 0;
  if (long r = m_proc->GetSstdInfo(group, &m_cur[0], &n)) return r;
  if (n != 15) return -10070;
  return CopyBlock(0);
}

long ClJ100Wnd::LoadRows(long group, long std) {
  const int want[4] = {0, 10, 11, 5};
  for (int k = 1; k < 4; ++k) {
    if (m_cur[k]) GlobalFree(m_cur[k]);
    m_cur[k] = nullptr;
    long n = 0;
    long r = k == 1 ? m_proc->GetStdtInfo(group, std, &m_cur[k], &n)
             : k == 2 ? m_proc->GetStdfInfo(group, std, &m_cur[k], &n)
                      : m_proc->GetStdsInfo(group, std, &m_cur[k], &n);
    if (r) return r;
    if (n != want[k]) return -10070;
    if ((r = CopyBlock(k))) return r;
  }
  return 0;
}

long ClJ100Wnd::GroupChange(long pos) const { return m_proc->GroupAt(pos).DayChangeTime; }

// ---- the protocol

void ClJ100Wnd::ShowFocus(long control) {
  if (!m_form || control <= 0) return;
  const bool aggregation = control == 22471 || control == 22473;
  m_form->SelectPage(aggregation ? 2 : 0);
  SetActiveView(m_form);
  if (CWnd* w = m_form->Page(aggregation ? 2 : 0)->GetDlgItem(static_cast<int>(control))) w->SetFocus();
}

long ClJ100Wnd::CheckOthers(long pos, long group, long change) {
  const long current = m_form->GetKijun();
  for (long s = 0; s < 15; ++s) {
    if (s == current) continue;
    HGLOBAL t = nullptr, f = nullptr, m = nullptr;
    long n = 0, r = m_proc->GetStdtInfo(group, s + 1, &t, &n);
    if (!r) r = m_proc->GetStdfInfo(group, s + 1, &f, &n);
    if (!r) r = m_proc->GetStdsInfo(group, s + 1, &m, &n);
    long msg = 0, focus = 0;
    if (!r && t && m) focus = m_proc->CheckStandard(m_cur[0], t, m, s, change, &msg);
    for (HGLOBAL h : {t, f, m})
      if (h) GlobalFree(h);
    // A standard that cannot be read cannot be vouched for: the move is
    // refused with the read's code, which the caller shows.
    if (r) return r;
    if (focus) {
      if (long e = LoadRows(group, s + 1)) return e;
      m_form->SetBlocks(&m_cur[0], &m_cur[1], &m_cur[2], &m_cur[3]);
      m_form->SetKijun(s, &m_checkFailed);
      ShowFocus(focus);
      return msg ? msg : focus;
    }
  }
  (void)pos;
  return 0;
}

long ClJ100Wnd::Accept(long pos) {
  if (!m_form) return 0;
  m_form->CommitEdit();
  const StJ100GROUP g = m_proc->GroupAt(pos);
  const long std = m_form->GetKijun();
  long msg = 0;
  long focus = m_proc->CheckStandard(m_cur[0], m_cur[1], m_cur[3], std, g.DayChangeTime, &msg);
  if (focus < 0) return focus;
  if (focus > 0) {
    ShowFocus(focus);
    return msg;
  }
  long changed = 0;
  m_proc->IsStandardChanged(m_cur[0], m_cur[1], m_cur[2], m_cur[3], m_org[0], m_org[1], m_org[2], m_org[3],
                            &changed);
  if (changed) {
    if (long r = m_proc->SaveStandard(m_cur[0], m_cur[1], m_cur[2], m_cur[3], std)) {
      Show(this, r);
      return r;
    }
    const auto* s = static_cast<const StSSTDINFO*>(GlobalLock(m_cur[0]));
    CString name = s[std].StdName;
    GlobalUnlock(m_cur[0]);
    Log(34503, 4, g.GroupID, g.GroupName, name);
  }
  return CheckOthers(pos, g.GroupID, g.DayChangeTime);
}

long ClJ100Wnd::SwitchStandard(long oldPos, long newPos) {
  m_form->CommitEdit();
  const long sel = m_list->GetSelPosition();
  const StJ100GROUP g = m_proc->GroupAt(sel);
  long msg = 0;
  long focus = m_proc->CheckStandard(m_cur[0], m_cur[1], m_cur[3], oldPos, g.DayChangeTime, &msg);
  if (focus != 0) {
    if (focus > 0) ShowFocus(focus);
    Show(this, focus > 0 ? msg : focus);
    return focus > 0 ? -31012 : focus;
  }
  long changed = 0;
  m_proc->IsStandardChanged(m_cur[0], m_cur[1], m_cur[2], m_cur[3], m_org[0], m_org[1], m_org[2], m_org[3],
                            &changed);
  if (changed) {
    if (long r = m_proc->SaveStandard(m_cur[0], m_cur[1], m_cur[2], m_cur[3], oldPos)) {
      Show(this, r);
      return r;
    }
    const auto* s = static_cast<const StSSTDINFO*>(GlobalLock(m_cur[0]));
    CString name = s[oldPos].StdName;
    GlobalUnlock(m_cur[0]);
    Log(34503, 4, g.GroupID, g.GroupName, name);
    if (long r = CopyBlock(0)) {
      Show(this, r);
      return r;
    }
  }
  if (long r = LoadRows(g.GroupID, newPos + 1)) {
    Show(this, r);
    return r;
  }
  m_form->SetBlocks(&m_cur[0], &m_cur[1], &m_cur[2], &m_cur[3]);
  m_form->SetKijun(newPos, &m_checkFailed);
  return 0;
}

long ClJ100Wnd::LoadGroup(long pos) {
  const StJ100GROUP g = m_proc->GroupAt(pos);
  long r = LoadStandards(g.GroupID);
  if (!r) {
    const auto* s = static_cast<const StSSTDINFO*>(GlobalLock(m_cur[0]));
    const long first = s[0].StdID;
    GlobalUnlock(m_cur[0]);
    r = LoadRows(g.GroupID, first);
  }
  if (r) {
    Show(this, r);
    return r;
  }
  m_form->SetOwner(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount(), pos);
  m_form->SetBlocks(&m_cur[0], &m_cur[1], &m_cur[2], &m_cur[3]);
  m_form->SetKijun(0, &m_checkFailed);
  return 0;
}

void ClJ100Wnd::ReloadScreen() {
  if (long r = m_proc->ReloadGroups()) {
    Show(this, r);
    return;
  }
  long s = m_list->GetSelPosition();
  if (s < 0 || s >= m_proc->GetGroupCount()) s = 0;
  if (LoadGroup(s)) return;
  m_list->SetData(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount());
  m_list->OnInitialUpdate();
  m_form->SetOwner(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount(), s);
  SetActiveView(m_form);
  UpdateDeleteKey();
}

// ---- commands

void ClJ100Wnd::Notify(long mask) {
  DataNotice n{{0, static_cast<int32_t>(mask), 0, 0}};
  if (CWnd* main = AfxGetMainWnd(); main && main != this)
    main->SendMessage(kDataChanged, reinterpret_cast<WPARAM>(&n), 0);
}

void ClJ100Wnd::Log(long event, long kind, long group, const char* name, const char* std) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(group);
  log->SetArray(name);
  if (std) log->SetArray(std);
  log->InsertLogData(kCode, event, kind, 0, 0);
}

bool ClJ100Wnd::StartCommand(int key, long* pos, long* group) {
  if (KeyLocked(key)) return false;
  if (m_form) m_form->SendMessage(WM_NCACTIVATE, FALSE);
  *pos = m_list->GetSelPosition();
  *group = m_list->GetSelGroupNo();
  if (long r = Accept(*pos)) {
    Show(this, r);
    return false;
  }
  return true;
}

void ClJ100Wnd::NewGroup() {
  long pos = 0, group = 0;
  if (!StartCommand(2, &pos, &group)) return;
  if (m_proc->GetGroupCount() >= 99) {
    Show(this, -31009);
    return;
  }
  StJ100GRPDATA d{};
  ClJ100AddD dlg(this, m_proc, &d, m_proc->GetGroupBlock(), m_proc->GetGroupCount());
  if (dlg.DoModal() != IDOK) return;
  if (long r = m_proc->AddGroup(d)) {
    Show(this, r);
    return;
  }
  Notify(752);
  Log(34500, 3, d.no, d.name);
  if (long r = m_proc->ReloadGroups()) {
    Show(this, r);
    return;
  }
  long row = 0;
  for (long i = 0; i < m_proc->GetGroupCount(); ++i)
    if (m_proc->GroupAt(i).GroupID == d.no) row = i;
  m_list->SetData(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount());
  m_list->Select(row);
  ReloadScreen();
}

void ClJ100Wnd::ChangeGroup() {
  long pos = 0, group = 0;
  if (!StartCommand(1, &pos, &group)) return;
  StSGRPINFO g{};
  long r = m_proc->GetSgrpInfo(group, &g);
  if (!r) r = LoadStandards(group);
  if (r) {
    Show(this, r);
    return;
  }
  StJ100GRPDATA d{};
  d.no = g.GroupID;
  std::snprintf(d.name, sizeof d.name, "%s", g.GroupName);
  d.closeDay = g.WorkCloseDay;
  d.dayChange = g.DayChangeTime;
  const auto* s = static_cast<const StSSTDINFO*>(GlobalLock(m_cur[0]));
  for (int i = 1; i <= 15; ++i) {
    std::snprintf(d.Name(i), 11, "%s", s[i - 1].StdName);
    std::snprintf(d.shortNames[i - 1], 5, "%s", s[i - 1].StdShortName);
    std::snprintf(d.comments[i - 1], 61, "%s", s[i - 1].StdComment);
    d.colors[i - 1] = static_cast<uint32_t>(s[i - 1].DispColor);
  }
  GlobalUnlock(m_cur[0]);
  const long k = m_form->GetKijun();
  ClJ100EditD dlg(this, m_proc, &d);
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK || dlg.StandardWritten()) {
    if ((r = m_proc->UpdateGroup(d, &g))) {
      Show(this, r);
      // Another workstation changed the group: the stored one is shown.
      if (ClTblAcr::IsChangedByOther(r)) ReloadScreen();
      return;
    }
    Notify(48);
    Log(34501, 4, d.no, d.name);
    ReloadScreen();
  }
  if (result != IDOK && dlg.StandardWritten() && k != 0) SendMessage(kSwitchStd, k, k);
}

void ClJ100Wnd::DeleteGroup() {
  long pos = 0, group = 0;
  if (!StartCommand(3, &pos, &group)) return;
  StSGRPINFO g{};
  if (long r = m_proc->GetSgrpInfo(group, &g)) {
    Show(this, r);
    return;
  }
  long inUse = 0;
  if (long r = m_proc->IsGroupInUse(group, &inUse)) {
    Show(this, r);
    return;
  }
  if (inUse) {
    ClMsgMgr::Instance()->DispErrMsg(this, -31010, 0, nullptr, g.GroupName);
    return;
  }
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 31000, nullptr, static_cast<int>(g.GroupID), g.GroupName) != IDYES)
    return;
  if (long r = m_proc->DeleteGroup(group)) {
    Show(this, r);
    return;
  }
  Notify(752);
  Log(34502, 4, g.GroupID, g.GroupName);
  if (long r = m_proc->ReloadGroups()) {
    Show(this, r);
    return;
  }
  m_list->SetData(this, m_proc->GetGroupBlock(), m_proc->GetGroupCount());
  m_list->Select(pos > 0 ? pos - 1 : 0);
  ReloadScreen();
}

void ClJ100Wnd::ContextMenu(long xy) {
  m_menuOpen = 1;
  psnl::CommandMenu(this, m_pFuncBar, static_cast<short>(xy & 0xFFFF), static_cast<short>((xy >> 16) & 0xFFFF));
  m_menuOpen = 0;
}

void ClJ100Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1:
      if (m_form) m_form->SendMessage(WM_NCACTIVATE, FALSE);
      ClHelpMgr::DispTopic("Corvel.chm", "I/J100win.htm");
      break;
    case VK_F2: ChangeGroup(); break;
    case VK_F3: NewGroup(); break;
    case VK_F4: DeleteGroup(); break;
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

bool ClJ100Wnd::QueryEnd() {
  if (m_form) m_form->CommitEdit();
  if (long r = Accept(m_list ? m_list->GetSelPosition() : 0)) {
    Show(this, r);
    return false;
  }
  if (m_form) m_form->SendMessage(WM_NCACTIVATE, FALSE);
  m_endAccepted = 1;
  return true;
}

BOOL ClJ100Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCmdChange: ChangeGroup(); return TRUE;
    case kCmdNew: NewGroup(); return TRUE;
    case kCmdDelete: DeleteGroup(); return TRUE;
    default: return CMDIChildWnd::OnCommand(wParam, lParam);
  }
}

void ClJ100Wnd::ReloadData() {
  if (long a = Accept(m_list->GetSelPosition())) {
    Show(this, a);
    m_bReload = 1;
  } else {
    ReloadScreen();
  }
}

void ClJ100Wnd::OnClose() {
  if (!m_endAccepted && !QueryEnd()) return;
  ClScreenWnd::OnClose();
}

LRESULT ClJ100Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      Layout();
      return r;
    }
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 832;
      mm->ptMinTrackSize.y = 405;
      return 0;
    }
    case WM_KEYDOWN:
      OnFunctionKey(static_cast<UINT>(wParam));
      return ClScreenWnd::WindowProc(message, wParam, lParam);
    case WM_QUERYENDSESSION: return QueryEnd() ? TRUE : FALSE;
    case WM_INITMENUPOPUP: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      psnl::GreyCommands(reinterpret_cast<HMENU>(wParam), m_pFuncBar);
      return r;
    }
    case kAccept: return Accept(static_cast<long>(wParam));
    case kActivateForm:
      SetActiveView(m_form);
      if (wParam == VK_RIGHT)
        if (CWnd* w = m_form->GetDlgItem(22393)) w->SetFocus();
      return 0;
    case kSwitchStd: return SwitchStandard(static_cast<long>(wParam), static_cast<long>(lParam));
    case kLoadGroup: return LoadGroup(static_cast<long>(wParam));
    case kActivateList: SetActiveView(m_list); return 0;
    case kContextMenu: ContextMenu(static_cast<long>(wParam)); return 0;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenJ100, ClJ100Wnd)
