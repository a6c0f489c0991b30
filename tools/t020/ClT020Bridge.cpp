// The bridge to the accounting product: its program is started on the
// first request and talked to by window messages; each request's data go
// through a saved-settings record of 787 bytes. Only a window of the
// process started counts as the bridge, and ending it asks that window to
// close before that one child is ended. The installed Ledvio is found
// through the machine's registry.
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "CCorvelConfigManager.h"
#include "ClFileMgr.h"
#include "ClSaveMgr.h"
#include "t020/ClT020Proc.h"
#include "win/afxwnd.h"
#include "win/errors.h"
#include "win/clock.h"
#include "win/files.h"
#include "win/registry.h"
#include "win/wnd.h"

namespace {

// Starts a helper program and exchanges requests with it. The public calls pass a code and a key
// to Request, which saves the input record, has SendBridgeRequest deliver the code to the helper's
// window, and reads the answer back under the same key. The process started is held in m_bridge,
// and m_bridgeTried keeps the start to one attempt until EndBridgeProcess clears both. Launcher
// and waiting time are shared by the whole process. The install check at the end works on registry
// and files alone and needs no helper.
ClT020Proc::Launcher& T020BridgeLauncher() {
  static ClT020Proc::Launcher launcher;
  return launcher;
}
unsigned& T020BridgeWaitMs() {
  static unsigned ms = 10000;
  return ms;
}

BOOL T020StartProgram(const char* path, PROCESS_INFORMATION* pi) {
  STARTUPINFO si{};
  si.cb = sizeof si;
  return CreateProcessA(path, nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, pi);
}

// Window class and program name both depend on this test, so the window searched for belongs to
// the variant that was started.
bool T020Further() { return CCorvelConfigManager::GetFolder() == "RVN"; }


}  // namespace

// Takes effect at the next launch; an empty launcher brings back the normal process start.
void ClT020Proc::SetBridgeLauncher(Launcher launcher) { T020BridgeLauncher() = std::move(launcher); }
void ClT020Proc::SetBridgeWait(unsigned milliseconds) { T020BridgeWaitMs() = milliseconds; }

CString ClT020Proc::BridgeClass() {
  CString c;
  c.Format(T020Further() ? "CallQuillportRvn%d" : "CallQuillport%d", 25);
  return c;
}

CString ClT020Proc::BridgeProgram() {
  CString folder, file;
  ClFileMgr::GetCommonFilesPath(folder);
  file.Format(T020Further() ? "Tevarin Shared\\Common\\CallQuillportRvn%d.exe" : "Tevarin Shared\\Common\\CallQuillport%d.exe",
              25);
  return folder + file;
}

// The bridge's window when it belongs to the process started.
HWND ClT020Proc::BridgeWindow() const {
  if (!m_bridge.dwProcessId) return nullptr;
  // Other processes may own windows of the same class, so the search goes on after each one until
  // the process id matches.
  for (HWND w = FindWindowEx(nullptr, nullptr, BridgeClass(), nullptr); w;
       w = FindWindowEx(nullptr, w, BridgeClass(), nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == m_bridge.dwProcessId) return w;
  }
  return nullptr;
}

int ClT020Proc::LaunchBridgeProcess() {
  // Set before the outcome is known, so a failed start is not repeated, with its wait, at each
  // later request.
  m_bridgeTried = true;
  const CString path = BridgeProgram();
  PROCESS_INFORMATION pi{};
  const BOOL ok = T020BridgeLauncher() ? T020BridgeLauncher()(path, &pi) : T020StartProgram(path, &pi);
  if (!ok) {
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    m_bridge = {};
    return -1;
  }
  m_bridge = pi;
  const ULONGLONG until = GetTickCount64() + T020BridgeWaitMs();
  HWND w = nullptr;
  while (!(w = BridgeWindow())) {
    // The process stays recorded after a timeout, so a window that appears late is still found by
    // the next request and the child can still be ended.
    if (GetTickCount64() >= until) return -1;
    MSG msg;
    // Messages are handled during the wait so this thread's own windows keep responding; the
    // window is looked for about every 20 ms.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    usleep(20000);
  }
  // Gives the helper this process's id before a request is sent.
  SendMessageA(w, 9025, static_cast<WPARAM>(getpid()), 0);
  return 0;
}

void ClT020Proc::EndBridgeProcess() {
  bool asked = false;
  if (HWND w = BridgeWindow()) {
    SendMessageA(w, WM_CLOSE, 0, 0);
    // A window that outlives the close request is sent the destroy message directly.
    if (IsWindow(w)) SendMessageA(w, WM_DESTROY, 0, 0);
    asked = true;
  }
  // The child started, and only it, when it does not end by itself (given
  // two seconds after it was asked).
  if (m_bridge.hProcess) {
    DWORD code = 0;
    // 100 rounds of 20 ms make the two seconds. Without a window nobody was asked, so the loop is
    // skipped and a running child is ended at once.
    for (int i = 0; asked && i < 100 && GetExitCodeProcess(m_bridge.hProcess, &code) && code == STILL_ACTIVE; ++i)
      usleep(20000);
    if (GetExitCodeProcess(m_bridge.hProcess, &code) && code == STILL_ACTIVE) TerminateProcess(m_bridge.hProcess, 0);
  }
  if (m_bridge.hProcess) CloseHandle(m_bridge.hProcess);
  if (m_bridge.hThread) CloseHandle(m_bridge.hThread);
  m_bridge = {};
  // Lets the next request start the program again.
  m_bridgeTried = false;
}

int ClT020Proc::SendBridgeRequest(int32_t code) {
  CWaitCursor wait;
  // The launch result is not needed, because the window lookup that follows decides whether the
  // request can be sent.
  if (!m_bridgeTried) LaunchBridgeProcess();
  HWND w = BridgeWindow();
  int r = -1;
  if (w) {
    SendMessageA(w, 9026, static_cast<WPARAM>(code), 0);
    // 0 means that the message was delivered; the outcome of the request itself is in the record
    // that Request reads.
    r = 0;
  }
  if (m_hOwner && IsWindow(m_hOwner)) {
    // One window system per process here: no input queues to attach.
    BringWindowToTop(m_hOwner);
    SetForegroundWindow(m_hOwner);
  }
  return r;
}

// The result is an error of saving, sending or reading, or else the Result field of the answer.
// back is filled only once the answer has been read, so callers pass it in zeroed. With store
// false no input is saved first.
int ClT020Proc::Request(int32_t code, const char* key, const char* t1, const char* t2, StT020BRIDGEREC* back,
                        bool store) {
  StT020BRIDGEREC rec{};
  T020Copy(rec.Text1, t1);
  T020Copy(rec.Text2, t2);
  if (store)
    if (long r = ClSaveMgr::Instance()->SetSaveData(2, key, &rec, sizeof rec)) return static_cast<int>(r);
  if (int r = SendBridgeRequest(code)) return r;
  // A bridge that wrote no record gave no result.
  if (long r = ClSaveMgr::Instance()->GetSaveData(2, key, &rec, sizeof rec)) return static_cast<int>(r);
  // The record comes from another program, so its texts are terminated here before they are used
  // as strings.
  rec.Text1[sizeof rec.Text1 - 1] = rec.Text2[sizeof rec.Text2 - 1] = rec.Text3[sizeof rec.Text3 - 1] = '\0';
  if (back) *back = rec;
  return rec.Result;
}

int ClT020Proc::PrepareLink1(const char* product) { return Request(1, "T0200002", product, "", nullptr); }
int ClT020Proc::PrepareLink2(const char* product) { return Request(2, "T0200003", product, "", nullptr); }

// A link that is not enabled counts as success and sends nothing. dataId is both input and output
// and needs room for 261 bytes; it keeps its old value if the answer has no text.
int ClT020Proc::SelectData(int enabled, char* dataId, const char* product) {
  if (enabled != 1) return 0;
  if (!dataId) return -10007;
  StT020BRIDGEREC back{};
  int r = Request(3, "T0200004", product, dataId, &back);
  if (back.Text2[0]) std::snprintf(dataId, 261, "%s", back.Text2);
  return r;
}

int ClT020Proc::OpenData(int enabled, const char* dataId, const char* product) {
  if (enabled != 1) return 0;
  return Request(4, "T0200005", product, dataId, nullptr);
}

int ClT020Proc::MakeMasterData(int enabled, const char* product, const char* folder) {
  if (enabled != 1) return 0;
  return Request(5, "T0200006", product, folder, nullptr);
}

int ClT020Proc::TransferSiwake(int enabled, const char* product, const char* path, char* out) {
  if (enabled != 1) return 0;
  StT020BRIDGEREC back{};
  int r = Request(6, "T0200007", product, path, &back);
  // The answer comes back in the third text, so the path sent in the second is not mistaken for
  // it.
  if (out && back.Text3[0]) std::snprintf(out, 261, "%s", back.Text3);
  return r;
}

int ClT020Proc::Login(int* signedIn, const char* product) {
  if (!signedIn || !product) return -10007;
  // An existing sign-in is kept without a new request, and the flag is raised only on success.
  if (*signedIn) return 0;
  int r = Request(7, "T0200008", product, "", nullptr);
  if (r == 0) *signedIn = 1;
  return r;
}

void ClT020Proc::Logout(int* signedIn) {
  SendBridgeRequest(8);
  // The flag is cleared even when the request could not be delivered.
  if (signedIn) *signedIn = 0;
}

int ClT020Proc::CheckLinkProduct() { return Request(9, "T0200009", "", "", nullptr, false); }

int ClT020Proc::EndLink() { return SendBridgeRequest(10); }

// Returns 0 only if the key, its folder value and the program file are all there. Otherwise it is
// the registry error, or 2, the system's file-not-found code, when the file is missing.
int ClT020Proc::CheckLedvioInstall(int n) {
  char key[128];
  std::snprintf(key, sizeof key, "SOFTWARE\\Tevarin\\Ledvio%d\\Registration", n);
  HKEY h = nullptr;
  LONG r = RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h);
  if (r != static_cast<LONG>(ERROR_SUCCESS)) return static_cast<int>(r);
  char folder[262] = {};
  // One byte less than the zeroed buffer, so the folder stays terminated even if the stored value
  // is not.
  DWORD size = 261, type = 0;
  r = RegQueryValueEx(h, "InstallFolder", nullptr, &type, reinterpret_cast<LPBYTE>(folder), &size);
  RegCloseKey(h);
  if (r != static_cast<LONG>(ERROR_SUCCESS)) return static_cast<int>(r);
  CString path = folder;
  ClFileMgr::AddBackSlash(path);
  CString exe;
  exe.Format("Ledvio%d.exe", n);
  path += exe;
  return PathFileExistsA(path) ? 0 : 2;
}

int ClT020Proc::GetLedvioVersion() {
  // Version 25 is preferred, then older ones downwards, and only then newer ones upwards. With 24
  // and 27 installed the answer is 24; with 27 and 30 it is 27.
  for (int n = 25; n >= 16; --n)
    if (CheckLedvioInstall(n) == 0) return n;
  for (int n = 26; n <= 44; ++n)
    if (CheckLedvioInstall(n) == 0) return n;
  return 0;
}

int ClT020Proc::IsLedvioInstalled() { return GetLedvioVersion() ? 1 : 0; }
