// Start-up and exit of the program, in the order the product keeps, with
// the start-up log of every step and the single-instance mark.
#include "ClZAMApp.h"

#include "print/PrnMgr.h"
#include "print/ReportView.h"

#include <cstdarg>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

#include "ClBarMgr.h"
#include "ClCSBridgeMgr.h"
#include "ClDMenuView.h"
#include "ClDataAcr.h"
#include "ClDataConvert.h"
#include "ClDataUpgrader.h"
#include "ClEnvMgr.h"
#include "ClF21Mgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "CMenuDll.h"
#include "ClInitiator.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClSplash.h"
#include "ClVARNELEDMgr.h"
#include "DataUpgrade.h"
#include "DataDlgs.h"
#include "MainFrm.h"
#include "AboutDlg.h"
#include "SearchAddon.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "db/zamdb.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/sync.h"
#include "../res/app_res.h"

namespace {
// A file shipped beside the running program (host path).
std::string ProgramSideFile(const char* name) {
  char self[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string dir(self, static_cast<size_t>(n));
  return dir.substr(0, dir.rfind('/') + 1) + name;
}
constexpr char kMarkName[] = "KWENMARK25";
constexpr char kMutexName[] = "Global\\KWENMARK25_G";
constexpr char kBanner[] = "起動処理①";
constexpr char kDone[] = "OK :起動処理完了";
}  // namespace

// ---- start-up log ---------------------------------------------------------------
std::string ClStartLog::Path() {
  char path[MAX_PATH] = {};
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kStartLog, path);
  return path;
}

bool ClStartLog::Open() {
  Close();
  std::string p = Path();
  std::string folder = p.substr(0, p.rfind('\\') + 1);
  ClFileMgr::CreateFolder(folder.c_str(), 0);
  m_file = wp::fopen_win(p.c_str(), "a");
  return m_file != nullptr;
}

void ClStartLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void ClStartLog::Write(const char* fmt, ...) {
  if (!m_file) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(m_file, fmt, ap);
  va_end(ap);
  std::fflush(m_file);
}

void ClStartLog::WriteNG(const char* step, long msgId, bool withDetail) {
  char text[1024] = {}, detail[1024] = {};
  ClMsgMgr::Instance()->GetMsgString(msgId, text, detail, 0);
  Write("NG :%s\nMSG:\n%s\n", step, text);
  if (withDetail && *detail) Write("DTL:\n%s\n", detail);
}

int ClZAMApp::TrimStartLog(const char* path) {
  FILE* f = wp::fopen_win(path, "r");
  if (!f) return 0;
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::fclose(f);
  size_t last = 0;  // 1-based number of the last banner line
  bool done = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(kBanner) != std::string::npos) last = i + 1;
    if (lines[i] == kDone) done = true;
  }
  if (!done || last == 0) return 1;
  // Up to and including the closing "=" line of the last banner, each line
  // up to a NUL. Put in place by the one writer, so a failure never loses
  // the log.
  std::string text;
  for (size_t i = 0; i < last + 1 && i < lines.size(); ++i) text.append(lines[i].c_str()) += '\n';
  return wp::WritePrivateWinFile(path, text) ? 1 : 0;
}

// ---- single-instance mark -----------------------------------------------------
// The named objects of this platform are visible to the same user only (a
// private folder), which is what the access list of the mutex asks for
// where the objects are machine-wide; so no access list is built here.
int ClZAMApp::CheckInstanceMark() {
  if (HANDLE h = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kMarkName)) {
    CloseHandle(h);
    return 1;
  }
  HANDLE m = CreateMutex(nullptr, FALSE, kMutexName);
  if (!m) return 0;
  bool exists = GetLastError() == ERROR_ALREADY_EXISTS;
  CloseHandle(m);
  return exists ? 1 : 0;
}

int ClZAMApp::CreateInstanceMark() {
  m_markMapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, kMarkName);
  if (!m_markMapping) return 0;
  m_markMutex = CreateMutex(nullptr, FALSE, kMutexName);
  if (!m_markMutex) return 0;
  return GetLastError() == ERROR_ALREADY_EXISTS ? 0 : 1;
}

void ClZAMApp::ReleaseInstanceMark() {
  if (m_markMapping) CloseHandle(m_markMapping);
  if (m_markMutex) CloseHandle(m_markMutex);
  m_markMapping = m_markMutex = nullptr;
  m_markAcl = nullptr;
}

// ---- online update ------------------------------------------------------------
// The updater library sits in the program folder; there is no update
// service on this platform, so the library is never there and the start
// goes on with code 2 (it is looked up by its full path only, never
// through the library search path).
int ClZAMApp::StartRefresh(int, int* code, HWND, int* cancelled) {
  if (code) *code = 0;
  if (cancelled) *cancelled = 0;
  char exe[256] = {};
  if (!GetModuleFileName(nullptr, exe, sizeof exe)) {
    if (code) *code = 1;
    return 0;
  }
  std::string folder = exe;
  folder = folder.substr(0, folder.rfind('\\') + 1);
  std::string lib = folder + "RefreshInit.dll";
  if (code) *code = 2;
  (void)lib;
  return 0;
}

int ClZAMApp::ShowRefreshNotice(HWND) { return 0; }

// ---- start-up notices ---------------------------------------------------------
int ClZAMApp::NeedsTaxReductionNotice() {
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  if (company <= 0) return 0;
  long group = 0, ym = 0, day = 0;
  if (ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day) != 0 || ym / 100 != 2024) return 0;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  auto rows = [&](const char* sql) {
    ClDataAcr acr;
    long n = 0;
    return acr.CreateRecordset(1, sql, bind, 1, 8, &n) < 0 ? -1 : n;
  };
  // Employees in office on the first of June 2024 under the monthly table.
  long due = rows("select SHEDT_ShainID from SHEDT where SHEDT_ZeihyoType = 1 and (SHEDT_NyushaYMD <='2024-06-01' or "
                  "SHEDT_NyushaYMD IS NULL) and (SHEDT_TaishokuYMD >= '2024-06-01' or SHEDT_TaishokuYMD IS NULL)");
  // The same employees with the reduction set: the dates are joined by
  // "and" as in the first query, so an employee who left before June does
  // not count as one already set.
  long set = rows("select SHEDT_ShainID from SHEDT where SHEDT_TaxReductionCount > 0 and SHEDT_ZeihyoType = 1 and "
                  "(SHEDT_NyushaYMD <='2024-06-01' or SHEDT_NyushaYMD IS NULL) and (SHEDT_TaishokuYMD >= "
                  "'2024-06-01' or SHEDT_TaishokuYMD IS NULL)");
  return due > 0 && set == 0 ? 1 : 0;
}

int ClZAMApp::NeedsSupportLevyNotice() {
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  if (company <= 0) return 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO in{};
  long rows = 0;
  if (g->GetDlgitInfo(1100, 84, &in, &rows) == 0 && rows > 0 && std::strcmp(in.SaveData, "1") == 0) return 0;
  long latest = 0, first = 0;
  // Only marked as considered once the month can be read: a failed read
  // must not use the notice up.
  if (g->GetNowYM(&latest, &first) != 0) return 0;
  StCOMPINFO comp{};
  if (g->GetCompInfo(&comp) != 0) return 0;
  if (g->UpdateDlgit(1100, 84, 0, "1", 1) < 0) return 0;
  long group = 0, ym = 0, day = 0;
  g->GetPayYMD(&group, &ym, &day);
  return ym == 202604 && comp.ShahoChoshuHoho == 1 ? 1 : 0;
}

void ClZAMApp::PumpOneMessage() {
  MSG msg;
  if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// ---- start-up -------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(ClZAMApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT_CMD, OnAppAbout)
END_MESSAGE_MAP()

ClZAMApp::ClZAMApp() : CWinApp("Wagemont") {}
ClZAMApp::~ClZAMApp() { ReleaseInstanceMark(); }

void ClZAMApp::OnAppAbout() { AppShowAbout(m_pMainWnd); }

void ClZAMApp::KillSplash() {
  if (m_splash) m_splash->Kill();
  m_splash = nullptr;
}

// A failed step after the mark: its "NG" line, then -10040 with the log's
// path; the data-file mode is marked failed.
void ClZAMApp::Fail(long msgId, const char* step, int option, bool killSplash) {
  if (m_log.IsOpen()) {
    m_log.WriteNG(step, msgId, false);
    m_log.Close();
    ClMsgMgr::Instance()->SetDtlMsg(ClStartLog::Path().c_str());
    ClMsgMgr::Instance()->DispErrMsg(nullptr, -10040, option, "");
  }
  ClF21Mgr::Instance()->SetF21ModeFailed();
  if (killSplash) KillSplash();
}

namespace {
// The first start on a data root whose older installation is registered:
// its data converted before the log-in (the log is written from then on).
// The report settings go into the program folder first: the conversion
// checks the menu's form indexes against them.
long AppFirstStartConvert() {
  ClLogMgr::Instance()->Init();
  if (long r = ClPrnMgr::InstallReportFiles(); r < 0) return r;
  ClDataConvert convert;
  return convert.ExecDataConvert(0, 0, nullptr);
}
}  // namespace

BOOL ClZAMApp::InitInstance() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Data of an earlier build or product version is upgraded as it opens.
  core::SetDataUpgrader(&ClDataUpgrader::OnOpen);
  // An older installation's data is offered at the first start; what a
  // conversion killed mid-way made is removed at the next.
  ClInitiator::FirstStartHook firstStart;
  firstStart.recover = &ClDataConvert::RemoveUnfinished;
  firstStart.convert = &AppFirstStartConvert;
  ClInitiator::SetFirstStartHook(firstStart);
  // This program's export files of an earlier data version get the
  // conversion's layout pass at import.
  ClInitiator::SetImportLayoutPass(&ClDataConvert::ImportLayoutPass);
  // 1. configuration, data-file mode.
  ClF21Mgr::Instance()->Initiate();
  // 2. the start-up log.
  std::string path = ClStartLog::Path();
  if (m_logSwitch == 1) {
    TrimStartLog(path.c_str());
    if (m_log.Open()) {
      char when[64];
      std::time_t t = std::time(nullptr);
      std::tm tm{};
      localtime_r(&t, &tm);
      std::strftime(when, sizeof when, "%Y年%m月%d日 %H:%M:%S", &tm);
      m_log.Write("================================================================\n 起動処理①                             %s\n================================================================\n", when);
    } else {
      msg->DispErrMsg(nullptr, -10041, 0, "");
    }
  }
  // 3. the program title.
  CString title;
  if (!title.LoadString(IDR_MAINFRAME)) {
    m_log.Write("NG :文字列リソースの読込み\n");
    m_log.Close();
    msg->SetDtlMsg(path.c_str());
    msg->DispErrMsg(nullptr, -10040, 0, "");
    ClF21Mgr::Instance()->SetF21ModeFailed();
    return FALSE;
  }
  m_log.Write("OK :文字列リソースの読込み\n");
  // 4. and 5. the single-instance mark.
  int mark = CheckInstanceMark();
  if (mark == 1) {
    ClCSBridgeMgr::Instance();
    msg->DispErrMsg(nullptr, -10700, 0, "");
    m_log.Close();
    ClF21Mgr::Instance()->SetF21ModeFailed();
    ClCSBridgeMgr::Release();
    return FALSE;
  }
  m_log.Write("OK :インスタンスマークのチェック\n");
  if (!CreateInstanceMark()) {
    Fail(-10000, "インスタンスマークの作成", 0, false);
    return FALSE;
  }
  m_log.Write("OK :インスタンスマークの作成\n");
  // 6. online update.
  int code = 0, cancelled = 0;
  if (StartRefresh(0, &code, nullptr, &cancelled) == 1) {
    m_log.Write("OK :オンラインアップデート\n");
    m_log.Close();
    return FALSE;
  }
  if (cancelled == 1) {
    m_log.Write("OK :オンラインアップデート(強制適用をキャンセル)\n");
    m_log.Close();
    return FALSE;
  }
  m_log.Write(code == -3 || code == -5 || code == -6 ? "OK :オンラインアップデート(%d)\n" : "NG :オンラインアップデート(%d)\n",
              code);
  // 7. and 8. the splash.
  char name[64] = {};
  ClEnvMgr::Instance()->GetSystemName(name);
  new ClSplash(3129, name, 300000, 1, &m_splash);
  if (!m_splash) {
    Fail(-10000, "スプラッシュウィンドウの作成", 0, false);
    return FALSE;
  }
  m_log.Write("OK :スプラッシュウィンドウの作成\n");
  m_log.Close();
  while (m_splash && !m_splash->m_pMainWnd) PumpOneMessage();
  ClInitiator::Instance()->AttachSplashWindow(&m_splash);
  ShowRefreshNotice(m_splash && m_splash->m_pMainWnd ? m_splash->m_pMainWnd->GetSafeHwnd() : nullptr);
  // 9. the initiator: login and connection.
  long r = ClInitiator::Instance()->Execute1(1, 0);
  bool skipData = false;
  if (r == ClInitiator::kCancelled) {
    // The splash stays above every other window: it goes first, so that
    // the notice is seen and answered.
    KillSplash();
    msg->DispNmlMsg(nullptr, 10600, nullptr);
    return FALSE;
  }
  if (r == ClInitiator::kNoDataStep) {
    skipData = true;
  } else if (r != 0) {
    KillSplash();
    return FALSE;
  }
  // 10. the operation logs.
  ClLogMgr::Instance()->Init();
  ClLogMgr::Instance()->InsertLogData(110, 10100, 1, 0, 0);
  ClMnLogMgr::Instance()->Init();
  ClMnLogMgr::Instance()->InsertMnLogData(110, 10100, 1, 0, 0);
  m_log.Open();
  // 11. and 12. the main frame.
  auto* frame = new ClMainFrame;
  m_log.Write("OK :メインフレームインスタンスの作成\n");
  m_log.Close();
  m_pMainWnd = frame;
  if (!frame->LoadFrame(IDR_MAINFRAME, 0xCF8000)) {
    m_pMainWnd = nullptr;
    KillSplash();
    return FALSE;
  }
  // 13. the look.
  m_log.Open();
  if (ClInitiator::Instance()->Execute2(1) != 0) {
    Fail(-10000, "LookMgrの初期化", 1, true);
    return FALSE;
  }
  m_log.Write("OK :LookMgrの初期化\n");
  // 14. the personal-number notice; the splash goes.
  if (long n = ClInitiator::Instance()->ShowNotifyKojinBangoOutOfDate()) msg->DispErrMsg(nullptr, n, 1, "");
  KillSplash();
  // 15. the background.
  if (frame->m_hWndMDIClient) {
    m_background = new ClBackground;
    m_background->SubclassWindow(frame->m_hWndMDIClient);
    ClLookMgr::Instance()->AttachBackground(m_background);
    m_log.Write("OK :バックグラウンドの作成\n");
  }
  // 16. and 17. placement and showing.
  StKKANINFO env{};
  frame->RefreshUserEnv();
  env = frame->UserEnv();
  int show = SW_SHOWNORMAL;
  WINDOWPLACEMENT wp{};
  bool placed = false;
  if (env.Value6) {
    long got = ClSaveMgr::Instance()->GetSaveData(1, "ZAM00000", &wp, sizeof wp);
    if (got == 0) {
      show = wp.showCmd == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : static_cast<int>(wp.showCmd);
      wp.showCmd = static_cast<UINT>(show);
      frame->SetWindowPlacement(&wp);
      placed = true;
    } else if (got != -5) {
      show = m_nCmdShow;
      placed = true;
    }
  }
  if (!placed) {
    std::memset(&wp, 0, sizeof wp);
    wp.length = sizeof wp;
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    frame->SetWindowPlacement(&wp);
  }
  frame->ShowWindow(show);
  frame->UpdateWindow();
  ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ::SetWindowPos(frame->GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  frame->SetForegroundWindow();
  // The menus' templates, then the report template for every print and
  // preview. The direct menu's component built beside the program goes
  // into the program folder first.
  ClDMenuView::InstallComponent(ProgramSideFile("Jumpdeck.dll").c_str());
  InitCmnCMenuDLL();
  InitCmnDMenuDLL();
  InitReportDLL();
  // 18. and 19. the data choice (no data-file start here).
  if (!skipData && ClF21Mgr::Instance()->GetStartingMode() != 2) {
    m_normalStart = 1;
    long state = static_cast<long>(frame->SendMessage(WMF_STATE));
    if (state / 100 % 10 != 0) {
      long company = -1;
      _CLoginMgr::Instance()->GetCurrentData(&company);
      if (company == -1) frame->PostMessage(WM_COMMAND, ID_DATA_SELECT);
    } else if (msg->DispNmlMsg(frame, 10708, nullptr) == IDNO) {
      frame->SendMessage(WMF_DATA_COMMAND, 0);
    } else {
      int choice = 1;
      ClCreateSelD choose(&choice, frame);
      if (choose.DoModal() == IDOK) {
        long answer = static_cast<long>(frame->SendMessage(WMF_DATA_COMMAND, static_cast<WPARAM>(choice)));
        if (choice == 2 && answer == 0) m_normalStart = 0;
      }
    }
  }
  // 20. the one-time notices.
  if (m_normalStart && NeedsTaxReductionNotice() == 1) msg->DispNmlMsg(nullptr, 15905, nullptr);
  if (m_normalStart && NeedsSupportLevyNotice() == 1) msg->DispNmlMsg(nullptr, 15906, nullptr);
  // 21. the screens of the last exit.
  if (!skipData && m_normalStart) {
    long got = static_cast<long>(frame->SendMessage(WMF_RESTORE_SCREENS));
    if (got < 0) {
      if (m_log.IsOpen()) {
        m_log.WriteNG("子ウィンドウの復元", got, true);
        m_log.Close();
        msg->SetDtlMsg(path.c_str());
        msg->DispErrMsg(nullptr, -10040, 0, "");
      }
      return FALSE;
    }
    m_log.Write("OK :子ウィンドウの復元\n");
  }
  // 22. the refill ends the start and its log.
  m_log.Close();
  frame->EndStartUp();
  frame->PostMessage(WMF_REFILL, 0, 1);
  // 23. the search add-on, when the user wants it.
  CFWLforKvr::Instance()->Start();
  m_started = 1;
  return TRUE;
}

int ClZAMApp::ExitInstance() {
  CFWLforKvr::Instance()->End();
  KillSplash();
  ClF21Mgr::Release();
  ClLogMgr::Release();
  if (ClMnLogMgr::Exists()) ClMnLogMgr::Release();
  if (m_background) {
    if (::IsWindow(m_background->GetSafeHwnd())) m_background->UnsubclassWindow();
    delete m_background;
    m_background = nullptr;
    ClLookMgr::Instance()->AttachBackground(nullptr);
  }
  ClTerminator::Instance()->Execute();
  ClTerminator::Release();
  ClInitiator::Release();
  ClToolBarMgr::Release();
  ClStatusBarMgr::Release();
  ClCSBridgeMgr::Release();
  ClVARNELEDMgr::Release();
  if (ClPrnMgr* prn = ClPrnMgr::Instance()) prn->Release();
  if (ClMainapotaruMgr* portal = ClMainapotaruMgr::Instance()) portal->Release();
  ReleaseInstanceMark();
  m_log.Close();
  return CWinApp::ExitInstance();
}
