// The personnel record window's life: creation with its splitters, panes
// and processing object, the saved settings, the workers' messages turned
// into pane updates, the waits behind the progress dialog, fatal failures
// and the orderly close. The user's commands are in ClJ010WndCmd.cpp.
#include "ClJ010Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <sched.h>
#include <unistd.h>

#include "ClGyomuMgr.h"
#include "ClJ010Dlgs.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "ClScaleDlg.h"
#include "frame/ScreenMaker.h"
#include "print/PrnMgr.h"
#include "common/ScreenBars.h"

unsigned char s_bModalUp = 0;
unsigned char s_bFatalError = 0;

namespace {

constexpr long kJ010Code = 13010;
const char* const kJ010ColNames[5] = {"付箋", "氏名", "所属", "就業グループ", "社員コード"};
const double kJ010ColWidths[5] = {2.5, 13.3, 13.3, 13.3, 8.3};

void J010Sleep(int ms) {
  if (ms <= 0)
    sched_yield();
  else
    usleep(static_cast<useconds_t>(ms) * 1000);
}

// Removes and dispatches one message of the window in [lo, hi].
bool J010DispatchOne(HWND h, UINT lo, UINT hi, UINT* got = nullptr) {
  MSG m;
  if (!::PeekMessage(&m, h, lo, hi, PM_REMOVE)) return false;
  if (got) *got = m.message;
  ::DispatchMessage(&m);
  return true;
}

}  // namespace

ClJ010Wnd::ClJ010Wnd() {
  s_bModalUp = 0;
  s_bFatalError = 0;
}

ClJ010Wnd::~ClJ010Wnd() {
  delete m_pProc;
  m_pProc = nullptr;
  delete m_pLook;
}

void ClJ010Wnd::PostNcDestroy() { delete this; }

int ClJ010Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  // A failed creation has deleted this object (PostNcDestroy).
  return CMDIChildWnd::Create(psnl::ScreenClass(376), title, static_cast<DWORD>(style), rectDefault, frame, nullptr)
             ? 1
             : 0;
}

// ---- settings ----------------------------------------------------------------------------------

UStJ010SETTING ClJ010Wnd::DefaultSettings() {
  UStJ010SETTING s{};
  s.nSize = sizeof s;
  s.dHeadRatio = 1.0;
  s.dListRatio = 25.0;
  for (int i = 0; i < 5; ++i) {
    std::snprintf(s.aCol[i].szName, sizeof s.aCol[i].szName, "%s", kJ010ColNames[i]);
    s.aCol[i].bShown = 1;
    s.aCol[i].nOrder = i;
    s.aCol[i].dWidth = kJ010ColWidths[i];
  }
  return s;
}

UStJ010SETTING ClJ010Wnd::ReadSettings() {
  UStJ010SETTING s{};
  if (ClSaveMgr::Instance()->GetSaveData(2, "J0100000", &s, sizeof s) != 0 || s.nSize != sizeof s)
    return DefaultSettings();
  for (int i = 0; i < 5; ++i) std::snprintf(s.aCol[i].szName, sizeof s.aCol[i].szName, "%s", kJ010ColNames[i]);
  for (int pos = 0; pos < 5; ++pos)
    for (auto& c : s.aCol)
      if (c.nOrder == pos) {
        if (c.bShown) c.dWidth = std::clamp(+c.dWidth, 2.0, 32.0);  // packed: by value
        break;
      }
  return s;
}

// ---- creation ----------------------------------------------------------------------------------

BOOL ClJ010Wnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) {
  long r = CreatePanes(ctx);
  if (r == 0) return TRUE;
  ShowMsg(r);
  return FALSE;
}

long ClJ010Wnd::CreatePanes(CCreateContext* ctx) {
  m_pLook = new (std::nothrow) _SLOOKPARAMS{};
  if (!m_pLook) return -10001;
  ClLookMgr::Instance()->GetLookParams(m_pLook);
  const long fontH = m_pLook->cellHeight > 0 ? m_pLook->cellHeight : 12;
  const long cw = m_pLook->cellWidth > 0 ? m_pLook->cellWidth : 6;
  const long barH = m_pLook->fbHeight > 0 ? m_pLook->fbHeight : 40;
  m_nHeadUnit = fontH * 10 / 3 + 20;
  m_stSetting = ReadSettings();
  int h = std::min(static_cast<int>(m_nHeadUnit * m_stSetting.dHeadRatio), static_cast<int>(404 - barH));
  int w = std::min(static_cast<int>(cw * m_stSetting.dListRatio), 555);
  m_rcFunc.SetRect(0, 0, 768, barH);
  m_rcHead.SetRect(0, 0, 768, h);
  m_rcList.SetRect(0, 0, w, 200);
  m_rcHist.SetRect(0, 0, 768 - w, 200);
  if (!m_wndSpltHorz.CreateStatic(this, 3, 1, WS_CHILD | WS_VISIBLE)) return -10001;
  if (!m_wndSpltHorz.CreateView(0, 0, RUNTIME_CLASS(ClJ010ViewFunc), m_rcFunc.Size(), ctx)) return -10001;
  if (!m_wndSpltHorz.CreateView(1, 0, RUNTIME_CLASS(ClJ010ViewHead), m_rcHead.Size(), ctx)) return -10001;
  if (!m_wndSpltVirt.CreateStatic(&m_wndSpltHorz, 1, 2, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                  m_wndSpltHorz.IdFromRowCol(2, 0)))
    return -10001;
  if (!m_wndSpltVirt.CreateView(0, 0, RUNTIME_CLASS(ClJ010ViewList), m_rcList.Size(), ctx)) return -10001;
  if (!m_wndSpltVirt.CreateView(0, 1, RUNTIME_CLASS(ClJ010ViewHist), m_rcHist.Size(), ctx)) return -10001;
  m_wndSpltHorz.SetRowInfo(0, barH, barH);
  m_wndSpltHorz.SetRowInfo(1, h, 10);
  m_wndSpltVirt.SetColumnInfo(0, w, 10);
  m_pViewFunc = static_cast<ClJ010ViewFunc*>(m_wndSpltHorz.GetPane(0, 0));
  m_pViewHead = static_cast<ClJ010ViewHead*>(m_wndSpltHorz.GetPane(1, 0));
  m_pViewList = static_cast<ClJ010ViewList*>(m_wndSpltVirt.GetPane(0, 0));
  m_pViewHist = static_cast<ClJ010ViewHist*>(m_wndSpltVirt.GetPane(0, 1));
  if (!m_pViewFunc || !m_pViewHead || !m_pViewList || !m_pViewHist) return -10001;
  m_pProc = new (std::nothrow) ClJ010Proc(this, m_nOpenMode);
  if (!m_pProc || m_pProc->GetInitResult() < 0) return -10001;
  if (m_pProc->CountShain() < 1) return -30164;
  if (m_pViewFunc->InitView(this, m_pLook, m_pProc) != 1) return -10001;
  if (m_pViewHead->InitView(this, m_pLook, m_pProc) != 1) return -10001;
  if (m_pViewList->InitView(this, m_pLook, m_pProc) != 1) return -10001;
  m_pViewList->SetColumns(m_stSetting.aCol);
  if (!m_pViewHist->InitView(this, m_pLook, m_pProc)) return -10001;
  for (int k : {4, 5, 6, 7, 10}) m_pViewFunc->LockKey(k, 1);
  m_pViewList->InsertRows(0, 0, 0, 1);
  m_wndSpltHorz.SetTrackCallback(&ClJ010Wnd::OnTrack, this);
  m_wndSpltVirt.SetTrackCallback(&ClJ010Wnd::OnTrack, this);
  m_wndSpltHorz.RecalcLayout();
  m_bCreated = 1;
  const long first = FirstSectionWithDetails();
  if (first >= 0) {
    m_pViewHead->SetHistSel(static_cast<int>(first));
    ShowCurrentSection(1);
  }
  m_pViewHist->EnableHonin(0);
  return 0;
}

void ClJ010Wnd::OnTrack(CWnd* owner, int what) {
  auto* w = static_cast<ClJ010Wnd*>(owner);
  if (what == 1) {
    w->SendMessage(WM_J010_DISABLEHIST);
  } else {
    w->m_nTimer1 = 0;
    w->SetTimer(1, 10, nullptr);
  }
}

// ---- messages ----------------------------------------------------------------------------------

long ClJ010Wnd::ShowMsg(long id, const char* text) {
  if (!id) return 0;
  if (m_pViewList && m_pViewList->GetSafeHwnd()) m_pViewList->EnableWindow(FALSE);
  s_bModalUp = 1;
  long r = 0;
  CWnd* owner = GetSafeHwnd() ? this : nullptr;
  if (id < 0)
    r = ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, text ? text : "");
  else
    r = ClMsgMgr::Instance()->DispNmlMsg(owner, id, text);
  s_bModalUp = 0;
  if (m_pViewList && m_pViewList->GetSafeHwnd()) m_pViewList->EnableWindow(TRUE);
  return id < 0 ? 0 : r;
}

void ClJ010Wnd::OnListCount(WPARAM w) {
  m_nShownRows = 0;
  char num[32], title[160];
  std::snprintf(num, sizeof num, "%ld", static_cast<long>(m_pProc->GetShainCount()));
  // Thousands separators.
  std::string t(num), grouped;
  for (size_t i = 0; i < t.size(); ++i) {
    grouped += t[i];
    const size_t left = t.size() - i - 1;
    if (left && left % 3 == 0) grouped += ',';
  }
  std::snprintf(title, sizeof title, "社員履歴設定（総社員数：%s人）", grouped.c_str());
  SetWindowText(title);
  if (m_pViewFunc->IsTitleBarShown()) m_pViewFunc->SetTitleText(title);
  if (w == 0) {
    ClearRecord();
    m_pViewList->InsertRows(0, 0, 0, 1);
    m_pViewHist->DispHonin();
    m_pViewHist->DispHoninDerived();
    m_wndSpltVirt.SetActivePane(0, 0);
  }
  PostMessage(WM_J010_KEYSTATE);
}

void ClJ010Wnd::OnListRows() {
  ClLockAcr outer(m_pProc->m_lockListLoad);
  for (;;) {
    const long i = m_pProc->PopShowRow();
    if (i < 0) break;
    m_pViewList->InsertRows(static_cast<int>(i), static_cast<int>(i + 1), 0, 0);
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    if (i == 0) {
      m_pViewList->SelectRow(0, 0);
      m_wndSpltVirt.SetActivePane(0, 0);
    } else if ((m_nCodeChanged && row.ShainID == m_nCodeChanged) || (!m_nCodeChanged && i == m_nReselectRow)) {
      m_pViewList->SelectRow(static_cast<int>(i), 0);
      if (!m_nCodeChanged) m_nReselectRow = -1;
    }
    if (m_nCodeChanged && row.ShainID == m_nCodeChanged) {
      m_nCodeChanged = 0;
      m_nReselectRow = -1;
    }
    m_nShownRows = i + 1;
  }
}

void ClJ010Wnd::OnListDone(WPARAM w) {
  if (m_pProc->GetListState() != 3) {
    m_nCodeChanged = 0;
    m_nReselectRow = -1;
    m_pProc->HandleWorkerMessage(WM_J010_LISTDONE, w, 0);
    return;
  }
  if (w == 0) m_pViewList->AppendNewRow();
  m_pProc->HandleWorkerMessage(WM_J010_LISTDONE, w, 0);
  if (m_nCodeChanged) {
    ShowMsg(-30113);
    m_pViewList->SelectRow(static_cast<int>(m_nReselectRow), 0);
    m_nCodeChanged = 0;
    m_nReselectRow = -1;
    PostMessage(WM_J010_RESTOREPANE);
  } else if (m_nReselectRow >= 0) {
    m_pViewList->SelectRow(static_cast<int>(m_nReselectRow), 0);
    m_nReselectRow = -1;
  }
  if (!(m_nOpenMode == 1 && m_bFirstList) && w == 0 && m_pProc->GetShainTotal() > 0) {
    ShowMsg(-30101);
    PostMessage(WM_J010_RESTOREPANE);
  }
  m_bFirstList = 0;
}

void ClJ010Wnd::OnColRows() {
  for (;;) {
    const long i = m_pProc->PopColRow();
    if (i < 0) break;
    m_pViewList->InsertRows(static_cast<int>(i), static_cast<int>(i + 1), 1, 0);
  }
}

void ClJ010Wnd::OnSummary() {
  m_pProc->RefreshCurShainRow(m_pViewList->GetCurRow());
  m_pViewHead->DispShainHead();
  m_pViewList->RedrawCurRow();
  m_pViewHist->DispHoninDerived();
}

void ClJ010Wnd::OnLoadStart(WPARAM w, LPARAM l) {
  m_nLoadSeq = 0;
  auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
  long rows = static_cast<long>(w);
  if (req) {
    if (req->nShain != m_pProc->GetCurShainID() || req->bAborted.load()) return;
    rows = req->nRows;
    m_pProc->HandleWorkerMessage(WM_J010_LOADSTART, w, l);
    if (req->nSection != m_pProc->GetCurSection()) return;
  } else {
    m_pViewHist->SetGridNoCommit(1);
  }
  m_pViewHist->ResetGridRows(rows);
  PostMessage(WM_J010_KEYSTATE);
}

void ClJ010Wnd::OnLoadRow(WPARAM w, LPARAM l) {
  auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
  if (!req || m_bInPump || req->bAborted.load()) return;
  ++m_nLoadSeq;
  m_pProc->HandleWorkerMessage(WM_J010_LOADROW, w, l);
  if (req->nShain == m_pProc->GetCurShainID() && req->nSection == m_pProc->GetCurSection() && req->nRowOrdinal > 0)
    m_pViewHist->RefreshGrid(0, -3, req->nRowOrdinal - 1, req->nRowOrdinal - 1);
}

void ClJ010Wnd::OnLoadDone(WPARAM w, LPARAM l) {
  auto* req = reinterpret_cast<UStJ010LOADREQ*>(l);
  if (req) {
    if (m_bInPump) req->bAborted.store(1);
    const bool shown = req->nShain == m_pProc->GetCurShainID() && req->nSection == m_pProc->GetCurSection() &&
                       !req->bAborted.load();
    m_pProc->HandleWorkerMessage(WM_J010_LOADDONE, w, l);
    if (shown) m_pViewHist->RefreshGrid(0, -1, 0, -1);
  } else {
    m_pViewHist->RefreshGrid(0, -1, 0, -1);
    m_pViewHist->SetGridNoCommit(0);
  }
  PostMessage(WM_J010_KEYSTATE);
}

void ClJ010Wnd::OnSaveDone(LPARAM l) {
  auto* req = reinterpret_cast<UStJ010SAVEREQ*>(l);
  if (req && req->fail.nCode == 0) {
    char code[16];
    std::snprintf(code, sizeof code, "%d", req->stShed.ShainID);
    for (const CString& item : req->arItemNames) WriteLog(34001, 4, code, req->stShed.Name, item.GetString());
    uint64_t mask = 0;
    if (req->bShedChanged) mask |= uint64_t(1) << 25;
    if (req->bImageOrPicChanged) mask |= uint64_t(1) << 57;
    if (req->bHistChanged) mask |= uint64_t(1) << 51;
    if (req->stNdat.ShainID) mask |= uint64_t(1) << 35;
    NotifyMasterChange(0, mask);
    if (!req->arMyNumGuids.empty()) WriteNumLogs(req->stShed.ShainID, true);
    if (req->nMyNumLeft < 0) ShowMsg(req->nMyNumLeft);
  }
  const long failed = req ? req->fail.nCode : 0;
  const long r = m_pProc->OnSaveDone(req);
  if (r < 0) return (void)PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
  // The request stays queued with its edits; the question comes once the
  // wait that met the failure has ended.
  if (failed < 0 && m_pProc->IsSaveStopped()) {
    m_nSaveFail = failed;
    PostMessage(WM_J010_SAVEASK);
  }
}

// A failed save keeps its edits: the user retries it or gives it up. The
// close asks by itself.
void ClJ010Wnd::AskFailedSave() {
  if (!m_pProc->IsSaveStopped() || m_bFatal || m_bInClose) return;
  if (m_nNested) {
    m_bAskHeld = 1;
    return;
  }
  if (SettleFailedSave() == 0 && m_pProc->GetCurShainID()) {
    m_pViewHead->DispShainHead();
    m_pViewHist->DispHonin();
    ShowCurrentSection(1);
  }
}

// The stopped save's failure and 30118: 1 saved again, 0 given up.
int ClJ010Wnd::SettleFailedSave() {
  ShowMsg(m_nSaveFail ? m_nSaveFail : -10100);
  // Refused because another workstation changed the employee: saving again
  // would be refused again; the discard shows his stored values.
  if (!ClTblAcr::IsChangedByOther(m_nSaveFail) && ShowMsg(30118) == IDYES) {
    if (long r = m_pProc->RetrySave(); r < 0) ShowMsg(r);
    return 1;
  }
  const long shain = m_pProc->GetSaveReq() ? m_pProc->GetSaveReq()->stShed.ShainID : 0;
  if (long r = m_pProc->DiscardSave(); r < 0) ShowMsg(r);
  WriteNumLogs(shain, false);  // the deletions went with the edits
  return 0;
}

// The pending 34005 records of an employee: written, or dropped.
void ClJ010Wnd::WriteNumLogs(long shain, bool write) {
  char code[16];
  std::snprintf(code, sizeof code, "%ld", shain);
  for (auto it = m_aNumLogs.begin(); it != m_aNumLogs.end();) {
    if (it->shain != shain) {
      ++it;
      continue;
    }
    if (write) {
      ClMnLogMgr* log = ClMnLogMgr::Instance();
      for (const char* v : {static_cast<const char*>(code), it->name.GetString(), it->member.GetString()})
        log->SetArray(v);
      log->InsertMnLogData(13010, 34005, 4, 0, 0);
    }
    it = m_aNumLogs.erase(it);
  }
}

void ClJ010Wnd::OnPhoto(WPARAM w, LPARAM l) {
  if (w == 0) {
    UStJ010PIC q = m_pProc->GetPicRequest(static_cast<uint32_t>(l), 0);
    if (q.thread && m_pProc->IsCurrentPhotoRequest(q)) m_pViewHead->SetPhoto(reinterpret_cast<ClImage*>(1));
    return;
  }
  UStJ010PIC q = m_pProc->GetPicRequest(static_cast<uint32_t>(l), 1);
  if (q.thread && m_pProc->ApplyPicRequest(&q) > 0) {
    m_pViewHead->SetPhoto(m_pProc->GetImage());
    m_pViewHist->DispPhotoPath();
  }
}

void ClJ010Wnd::EndModalDialog() {
  if (!m_pModalDlg || !m_pModalDlg->GetSafeHwnd()) return;
  HWND dlg = m_pModalDlg->GetSafeHwnd();
  for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (::GetParent(h) == dlg || ::GetWindow(h, GW_OWNER) == dlg) ::EndDialog(h, IDCANCEL);
  ::EndDialog(dlg, IDCANCEL);
}

void ClJ010Wnd::OnFatal(WPARAM w, LPARAM l) {
  if (m_bFatal) return;
  m_bFatal = 1;
  s_bFatalError = 1;
  StopListThreads();
  StopRecordLoad();
  DrainList();
  EndModalDialog();
  PostMessage(WM_J010_FATALSHOW, w, l);
}

// A worker failed: the screen ends without saving, and every worker is
// stopped and joined before the window goes.
void ClJ010Wnd::OnWorkerFailed(WPARAM w, LPARAM) {
  m_bFatal = 1;
  s_bFatalError = 1;
  StopListThreads();
  StopRecordLoad();
  EndModalDialog();
  long code = static_cast<long>(w);
  if (!code) code = -10031;
  ShowMsg(code);
  if (!m_bInClose) PostMessage(WM_CLOSE);
}

// ---- waits -------------------------------------------------------------------------------------

void ClJ010Wnd::Pump() {
  for (int i = 0; i < 10; ++i) {
    MSG m;
    if (::PeekMessage(&m, m_hWnd, 0, 0, PM_NOREMOVE)) AfxGetThread()->PumpMessage();
    J010Sleep(0);
  }
}

ClJ010Wnd::Nested::~Nested() {
  if (w_->m_nNested == 1 && w_->m_bAskHeld) {
    w_->m_bAskHeld = 0;
    w_->PostMessage(WM_J010_SAVEASK);
  }
  if (--w_->m_nNested == 0 && w_->m_bCloseHeld) {
    w_->m_bCloseHeld = 0;
    w_->PostMessage(WM_CLOSE);
  }
}

int ClJ010Wnd::WaitSave() {
  Nested nested(this);
  Pump();
  if (m_bFatal) return 0;
  if (!m_pProc->IsSaveRunning() && !m_pProc->HasSaveQueue()) return 1;
  if (m_pProc->IsSaveStopped()) return 0;
  ClScaleDlg dlg(32772, this);
  m_pViewList->EnableWindow(FALSE);
  s_bModalUp = 1;
  dlg.StartScale(this, "データ保存中 ...", "しばらくお待ちください。", 0, "中断");
  s_bModalUp = 0;
  m_pViewList->EnableWindow(TRUE);
  for (long i = 0;; ++i) {
    if (!m_pProc->IsSaveRunning() && !m_pProc->HasSaveQueue()) {
      for (long k = i % 101; k <= 100; ++k) {
        dlg.DispScale(k);
        J010Sleep(k % 5 == 0 ? 5 : 0);
      }
      dlg.EndScale();
      return m_bFatal ? 0 : 1;
    }
    dlg.DispScale(i % 101);
    // A failure ends the wait once its request is back (1055): the queue
    // has stopped then.
    J010DispatchOne(m_hWnd, WM_J010_SAVESTART, WM_J010_SAVEDONE);
    J010Sleep(1);
    if (m_bFatal || m_pProc->IsSaveStopped()) {
      dlg.EndScale();
      return 0;
    }
  }
}

int ClJ010Wnd::WaitPhoto() {
  if (!m_pProc->GetPicQueueCount()) return 1;
  Nested nested(this);
  ClScaleDlg dlg(32772, this);
  dlg.StartScale(this, "画像データ読込中 ...", "しばらくお待ちください。", 0, "中断");
  long i = 0;
  for (; m_pProc->GetPicQueueCount(); ++i) {
    dlg.DispScale(i % 101);
    J010DispatchOne(m_hWnd, 1058, 1058);
    J010Sleep(1);
    if (m_bFatal) break;
  }
  for (long k = i % 101; k <= 100; ++k) dlg.DispScale(k);
  dlg.EndScale();
  return 1;
}

void ClJ010Wnd::PumpRecord() {
  while (m_pProc->IsShainLoading() || m_pProc->m_hLoadThread.IsSet()) {
    MSG m;
    if (::PeekMessage(&m, m_hWnd, WM_J010_LOADSTART, WM_J010_LOADDONE, PM_REMOVE)) {
      m_bInPump = 1;
      ::DispatchMessage(&m);
      m_bInPump = 0;
      if (m.message == WM_J010_LOADDONE || m.message == WM_J010_LOADFAIL) break;
    }
    J010Sleep(1);
    if (m_bFatal) break;
  }
}

void ClJ010Wnd::DrainList() {
  for (int i = 0; i < 100; ++i) {
    MSG m;
    if (::PeekMessage(&m, m_hWnd, WM_J010_LISTCOUNT, WM_J010_COLDONE, PM_REMOVE) &&
        (m.message == WM_J010_LISTDONE || m.message == WM_J010_COLDONE))
      ::DispatchMessage(&m);
    J010Sleep(0);
  }
}

void ClJ010Wnd::StopListThreads() {
  if (!m_pProc) return;
  m_pProc->AbortListLoad();
  m_pProc->AbortListColumnLoad();
}

void ClJ010Wnd::StopRecordLoad() {
  if (m_pProc) m_pProc->AbortShainLoad();
}

// ---- leaving a record and closing ----------------------------------------------------------------

int ClJ010Wnd::LeaveCheck() {
  m_pViewHist->GetHonin();
  m_pProc->ClearCheckResult();
  const long sections = m_pProc->GetHistSectionCount();
  for (long i = 0; i < sections; ++i) m_pProc->CheckHistSection(m_pProc->GetHistSection(i).h.HistoryID);
  const long cur = m_pProc->GetCurSection();
  if ((cur >= 0 && m_pProc->IsSectionLoading(cur) && m_pProc->IsHistModified(cur)) || m_pProc->m_bRowsUnread) {
    ShowMsg(30106);
    PostMessage(WM_J010_RESTOREPANE);
    return 1;
  }
  const std::list<UStJ010ERR>& errs = *m_pProc->GetErrList();
  UStJ010ERR fix{};
  bool toFix = false;
  for (const UStJ010ERR& e : errs)
    if (e.nCode == -10826 || e.nCode == -10830 || e.nCode == -30103 || e.nCode == -30104 || e.nCode == -30105) {
      ShowMsg(e.nCode);
      fix = e;
      toFix = true;
      break;
    }
  if (!toFix && !errs.empty()) {
    ClJ010ErrD dlg(this, m_pProc);
    const INT_PTR r = RunModal(dlg);
    if (r < 0) {
      // The dialog could not open: nothing is saved unseen.
      ShowMsg(static_cast<long>(r));
      PostMessage(WM_J010_RESTOREPANE);
      return 1;
    }
    if (r != IDOK) {
      fix = dlg.GetChosen();
      toFix = true;
    }
  }
  if (!toFix) {
    ReflectFamily();
    return 0;
  }
  for (long i = 0; i < sections; ++i) {
    const StJ010SECTION s = m_pProc->GetHistSection(i);
    if (s.h.HistoryID != fix.nSection) continue;
    m_pViewHead->SetHistSel(static_cast<int>(i));
    if (m_pProc->GetCurSection() != s.h.HistoryID) {
      StopRecordLoad();
      PumpRecord();
      ShowCurrentSection(1);
      m_pProc->SelectSection(s.h.HistoryID);
    }
    m_bPhotoMode = 0;
    const long detail = fix.nFocusDetail ? fix.nFocusDetail : fix.nDetail;
    PostMessage(WM_J010_FOCUSITEM, static_cast<WPARAM>(detail),
                static_cast<LPARAM>(fix.nSection) * 65536 + (fix.nRow & 0xFFFF));
    return 1;
  }
  return 0;
}

// The family changed in a way that counts: the employee's dependant
// counts follow, asked first when the personal data say so.
void ClJ010Wnd::ReflectFamily() {
  if (!m_pProc->m_bFamilyChanged) return;
  const bool ask = m_pProc->GetShed().FuyoChangeFlag == 1;
  if (ask && ShowMsg(13904) != IDYES) return;
  int skip = 0;
  if (m_pProc->m_nDeceasedCount > 0) skip = ShowMsg(13916) == IDYES ? 0 : 1;
  if (long r = m_pProc->ReflectFuyoInfo(skip); r < 0) return (void)ShowMsg(r);
  if (!ask) ShowMsg(30115);
}

void ClJ010Wnd::CloseSteps(int answer) {
  StopListThreads();
  StopRecordLoad();
  DrainList();
  if (m_pProc->GetPicQueueCount()) WaitPhoto();
  if (answer == 0) {
    const long r = m_pProc->SaveShainData();
    if (r < 0) ShowMsg(r);
  }
  WaitSave();
  if (!m_bCreated) return;
  UStJ010SETTING s = m_stSetting;
  const double cw = m_pLook->cellWidth > 0 ? m_pLook->cellWidth : 6;
  for (int i = 0; i < 5; ++i)
    s.aCol[i].dWidth = std::max(0.0, m_pViewList->GetColumnWidth(i) + 0.5 - 12) / cw;
  CRect rh, rl;
  m_pViewHead->GetClientRect(&rh);
  m_pViewList->GetClientRect(&rl);
  s.dHeadRatio = (rh.Height() + 0.5) / static_cast<double>(m_nHeadUnit);
  s.dListRatio = (rl.Width() + 0.5) / cw;
  s.nSize = sizeof s;
  ClSaveMgr::Instance()->SetSaveData(2, "J0100000", &s, sizeof s);
}

// Queued saves that failed keep their edits: closing asks to retry them
// or give them up before the window goes.
bool ClJ010Wnd::PrepareClose() {
  if (!m_bSessionEnd && !m_bFatal) {
    m_pViewHist->EndGridEdit();
    if (LeaveCheck() == 1) return false;
    m_bInClose = 1;
    CloseSteps(0);
    while (m_pProc->IsSaveStopped() && !m_bFatal) {
      SettleFailedSave();
      WaitSave();
    }
  }
  if (m_bFatal) {
    m_bInClose = 1;
    StopListThreads();
    StopRecordLoad();
    DrainList();
    while ((m_pProc->IsSaveRunning() || m_pProc->HasSaveQueue()) && !m_pProc->IsSaveStopped()) {
      J010DispatchOne(m_hWnd, WM_J010_SAVESTART, WM_J010_SAVEDONE);
      J010Sleep(1);
    }
  }
  // Every worker ends before the window goes, the save in flight with its
  // transaction.
  m_pProc->StopAllWorkers();
  StDLGIINFO d{};
  long found = 0;
  long r = ClGyomuMgr::Instance()->GetDlgitInfo(kJ010Code, 1, &d, &found);
  if (r >= 0) {
    char mode[16];
    std::snprintf(mode, sizeof mode, "%ld", m_nOpenMode);
    r = ClGyomuMgr::Instance()->UpdateDlgit(kJ010Code, 1, found, mode, 1);
  }
  if (r < 0 && !m_bFatal) {
    ShowMsg(r);
    m_bInClose = 0;
    return false;
  }
  NotifyClosing();
  m_bInClose = 1;
  return true;
}

void ClJ010Wnd::OnClose() {
  if (m_nNested > 0) {
    m_bCloseHeld = 1;
    return;
  }
  if (m_pProc && !PrepareClose()) return;
  CMDIChildWnd::OnClose();  // the frame was told in PrepareClose
}

void ClJ010Wnd::OnLeaveScreen() {
  m_bFocused = 0;
  while ((m_pProc->IsSaveRunning() || m_pProc->HasSaveQueue()) && !m_pProc->IsSaveStopped()) {
    J010DispatchOne(m_hWnd, WM_J010_SAVESTART, WM_J010_SAVEDONE);
    J010Sleep(1);
    if (m_bFatal) return;
  }
  if (m_pProc->IsShainLoading()) {
    StopRecordLoad();
    m_bReselect = 1;
    PumpRecord();
  }
  while (m_pProc->GetPicQueueCount()) {
    J010DispatchOne(m_hWnd, 1058, 1058);
    J010Sleep(1);
    if (m_bFatal) return;
  }
  const long st = m_pProc->GetListState();
  if (st >= 1 && st <= 5) {
    StopListThreads();
    DrainList();
  }
}

void ClJ010Wnd::ClearRecord() {
  m_pProc->ClearShainData();
  m_pViewHead->SetPhoto(nullptr);
  m_pViewHead->DispShainHead();
}

void ClJ010Wnd::StartList() {
  ClearRecord();
  m_pViewHist->RefreshGrid(0, -2, 0, -1);
  m_pViewList->InsertRows(0, 0, 0, 1);
  m_pProc->StartListLoad();
}

void ClJ010Wnd::ReloadList() {
  ClearRecord();
  m_pViewHist->DispHonin();
  for (int k : {4, 5, 6, 7, 10}) m_pViewFunc->LockKey(k, 1);
  m_pViewList->InsertRows(0, 0, 0, 1);
  m_pProc->StartListLoad();
}

void ClJ010Wnd::NotifyMasterChange(int32_t kind, uint64_t mask) {
  struct {
    int32_t kind;
    uint32_t lo, hi;
    int32_t zero;
  } n{kind, static_cast<uint32_t>(mask), static_cast<uint32_t>(mask >> 32), 0};
  static_assert(sizeof n == 16, "master-change notice");
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(&n), 0);
}

void ClJ010Wnd::WriteLog(long event, long kind, const char* a, const char* b, const char* c) {
  ClLogMgr* log = ClLogMgr::Instance();
  for (const char* v : {a, b, c})
    if (v) log->SetArray(v);
  log->InsertLogData(kJ010Code, event, kind, 0, 0);
}

// ---- the message map -----------------------------------------------------------------------------

LRESULT ClJ010Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pProc && message >= 1034 && message <= 1081) return 0;
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 768;
      mm->ptMinTrackSize.y = 512;
      return 0;
    }
    case WM_SETFOCUS: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      m_bFocused = 1;
      m_nTimer2 = 0;
      SetTimer(2, 10, nullptr);
      return r;
    }
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); return 0;
    case WM_SIZE: {
      if (m_bMdiActive && m_pViewHist) SendMessage(WM_J010_DISABLEHIST);
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (m_pViewHist) {
        m_nTimer1 = 0;
        SetTimer(1, 10, nullptr);
      }
      return r;
    }
    case WM_MDIACTIVATE: {
      LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      m_bMdiActive = reinterpret_cast<HWND>(lParam) == m_hWnd;
      return r;
    }
    case WM_QUERYENDSESSION: {
      if (!m_pProc) return TRUE;
      m_pViewHist->EndGridEdit();
      const int answer = LeaveCheck();
      if (answer == 1) return FALSE;
      CloseSteps(answer);
      m_bSessionEnd = 1;
      return TRUE;
    }
    case WM_J010_LISTCOUNT: OnListCount(wParam); return 0;
    case WM_J010_LISTROWS: OnListRows(); return 0;
    case WM_J010_LISTDONE: OnListDone(wParam); return 0;
    case WM_J010_COLSTART: return 0;
    case WM_J010_COLROWS: OnColRows(); return 0;
    case WM_J010_COLDONE:
      m_pProc->HandleWorkerMessage(message, wParam, lParam);
      PostMessage(WM_J010_KEYSTATE);
      return 0;
    case WM_J010_SUMMARY: OnSummary(); return 0;
    case WM_J010_LOADSTART: OnLoadStart(wParam, lParam); return 0;
    case WM_J010_LOADROW: OnLoadRow(wParam, lParam); return 0;
    case WM_J010_LOADDONE: OnLoadDone(wParam, lParam); return 0;
    case WM_J010_SAVESTART: return 0;
    case WM_J010_SAVEFAIL: return 0;  // its request comes back with 1055
    case WM_J010_SAVEASK: AskFailedSave(); return 0;
    case WM_J010_SAVEDONE: OnSaveDone(lParam); return 0;
    case 1058: OnPhoto(wParam, lParam); return 0;
    case WM_J010_PHOTOSHOWN: m_pViewHead->SetPhoto(m_pProc->GetImage()); return 0;
    case WM_J010_LISTFAIL:
    case WM_J010_COLFAIL:
    case WM_J010_LOADFAIL: OnWorkerFailed(wParam, lParam); return 0;
    case WM_J010_SHOWMSG: return ShowMsg(static_cast<long>(wParam), reinterpret_cast<const char*>(lParam));
    case WM_J010_FATAL: OnFatal(wParam, lParam); return 0;
    case WM_J010_FATALSHOW:
      ShowMsg(static_cast<long>(wParam));
      if (!m_bInClose) PostMessage(WM_CLOSE);
      return 0;
    case WM_J010_KEYSTATE: UpdateKeys(); return 0;
    case WM_J010_PANEACTIVE: OnPaneActive(wParam); return 0;
    case WM_J010_RESTOREPANE: RestorePane(); return 0;
    case WM_J010_ASKPANE: return m_nActivePane;
    case WM_J010_FOCUSPANE: {
      HWND f = ::GetFocus();
      CWnd* panes[4] = {m_pViewFunc, m_pViewHead, m_pViewList, m_pViewHist};
      for (int i = 0; i < 4; ++i)
        if (panes[i] && f && (f == panes[i]->m_hWnd || ::IsChild(panes[i]->m_hWnd, f))) return i + 1;
      return 0;
    }
    case WM_J010_PANEWND: {
      CWnd* panes[4] = {m_pViewFunc, m_pViewHead, m_pViewList, m_pViewHist};
      return wParam >= 1 && wParam <= 4 && panes[wParam - 1] ? reinterpret_cast<LRESULT>(panes[wParam - 1]->m_hWnd)
                                                             : 0;
    }
    case WM_J010_KEYMENU:
      Pump();
      m_pViewFunc->ShowKeyMenu(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
      return 0;
    case WM_J010_FUNCPRESS: m_pViewHist->SetHoninFocus(0); return 0;
    case WM_J010_DISABLEHIST:
      m_pViewHist->SetHoninFocus(0);
      m_pViewHist->EnableWindow(FALSE);
      return 0;
    case WM_J010_ENABLEHIST:
      m_pViewHist->EnableWindow(TRUE);
      PostMessage(WM_J010_RESTOREPANE);
      return 0;
    case WM_J010_FOCUSITEM:
      m_pViewHist->FocusItem(static_cast<long>(wParam), static_cast<long>(lParam & 0xFFFF));
      m_nActivePane = 4;
      PostMessage(WM_J010_RESTOREPANE);
      return 0;
    case WM_J010_LEAVE: OnLeaveScreen(); return 0;
    case WM_J010_KEY: return OnKey(wParam, lParam);
    case WM_J010_FUNCKEY: OnFuncKey(wParam, lParam); return 0;
    case WM_J010_SELECT: OnSelectEmployee(static_cast<long>(wParam)); return 0;
    case WM_J010_HISTSEL: OnSectionChoice(static_cast<long>(wParam), static_cast<long>(lParam)); return 0;
    case WM_J010_ORDERSEL: OnOrderChoice(static_cast<long>(wParam), static_cast<long>(lParam)); return 0;
    case WM_J010_ROWUP: MoveRow(true); return 0;
    case WM_J010_ROWDOWN: MoveRow(false); return 0;
    case WM_J010_SHOWPHOTO:
      if (wParam == 0 && m_pProc->GetImage()) {
        StJ010SECTION s{};
        s.nKind = 3;
        m_pViewHist->ShowSection(s, 0, 0);
        m_pViewHist->SetPhotoImage(m_pProc->GetImage());
        m_bPhotoMode = 1;
      } else if (wParam == 1) {
        // The grid's picture: read as stored, or imported from its new file.
        const long r = lParam == 0 ? m_pProc->StartImageRead() : m_pProc->StartImageImport();
        if (r < 0) {
          ShowMsg(r);
        } else {
          WaitPhoto();
          if (ClImage* pic = m_pProc->GetPicImage()) {
            StJ010SECTION s{};
            s.nKind = 3;
            m_pViewHist->ShowSection(s, 0, 0);
            m_pViewHist->SetPhotoImage(pic);
            m_bPhotoMode = 1;
          }
        }
      } else if (wParam == 9 && m_bPhotoMode) {
        m_bPhotoMode = 0;
        ShowCurrentSection(0);
        PostMessage(WM_J010_RESTOREPANE);
      }
      PostMessage(WM_J010_KEYSTATE);
      return 0;
    case WM_J010_CODECHANGE: OnCodeChange(); return 0;
    case WM_J010_TAGS: OnTags(); return 0;
    case WM_J010_COLORDER: OnColOrder(); return 0;
    case WM_J010_PHOTOCLICK: OnPhotoChoose(); return 0;
    case WM_DROPFILES: OnPhotoDropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_J010_PICPICK: return OnPicturePick(reinterpret_cast<char*>(lParam));
    case WM_J010_IMPORTWAIT: return OnImportWait();
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

void ClJ010Wnd::OnTimer(UINT_PTR id) {
  if (id == 1) {
    if (++m_nTimer1 < 2) return;
    KillTimer(1);
    SendMessage(WM_J010_ENABLEHIST);
    return;
  }
  if (id != 2 || ++m_nTimer2 < 3) return;
  KillTimer(2);
  if (!m_bFocused || !m_pProc) return;
  if (m_pProc->GetListState() == 0) {
    StartList();
  } else if (m_bReselect) {
    m_bReselect = 0;
    ClearRecord();
    m_pViewHist->RefreshGrid(0, -2, 0, -1);
    SendMessage(WM_J010_SELECT, static_cast<WPARAM>(m_pViewList->GetCurRow()), 0);
  }
}

// From the part-timer menu the records open in the part-timers' mode.
namespace screens {
Screen ScreenJ010() {
  return InFrame<ClJ010Wnd>([](ClJ010Wnd& w, const OpenContext& ctx) { w.m_nOpenMode = ctx.partTimer ? 1 : 0; });
}
}  // namespace screens
