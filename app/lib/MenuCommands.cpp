// Menu command handlers, the enabling rule and the guarded routing.
#include "MenuCommands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CChildWinInfo.h"
#include "ClBarMgr.h"
#include "ClDMenuView.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "MainFrm.h"
#include "MenuTable.h"
#include "Openers.h"
#include "SearchAddon.h"
#include "win/afxwnd.h"
#include "win/files.h"
#include "win/process.h"
#include "win/registry.h"

// Turns menu command IDs into their effects. RouteCommand wraps the frame's routing, passes the
// command's source to the logs and keeps guarded commands from overlapping. RunCommand looks the
// ID up in the command table, tests IsEnabled and branches on the action to an opener, a window
// command, a started program or a web page. UpdateCommand uses the same IsEnabled, so what the
// menu shows and what runs follow one rule. Programs and pages that fail to start are reported
// through Fail.
void AppShowAbout(CWnd* parent);

namespace menu {
namespace {
int g_inProgress = 0;

struct Page {
  const char* value;  // the setting that holds the host
  const char* host;   // its default
  const char* path;
  long code, error;
};
// The row number is the page number that WebAddress and OpenWeb receive from the command table, so
// rows must keep their order.
const Page kPages[] = {
    {"HomeHost", "www.tevarin.jp", "/", 12040, -28102},
    {"HomeHost", "www.tevarin.jp", "/shop/", 12050, -28102},
    {"SupportHost", "support.tevarin.jp", "/faq/prd/", 12105, -28102},
    {"MemberHost", "member.tevarin.jp", "/service/assist/", 12130, -28105},
    {"VaultHost", "vaultmere.tevarin.jp", "/", 12120, -28104},
};

std::string Host(const Page& p) {
  HKEY key = nullptr;
  char value[256] = {};
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tevarin\\KVR25\\Sites", 0, KEY_READ, &key) == 0) {
    // One byte of the zeroed buffer is held back from the registry call, so the text ends in a
    // zero even if the stored value has none.
    DWORD type = 0, size = sizeof value - 1;
    if (RegQueryValueEx(key, p.value, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) != 0) value[0] = 0;
    RegCloseKey(key);
  }
  // A host is a name and nothing else: anything that could reshape the
  // address falls back to the default.
  for (const char* c = value; *c; ++c)
    if (!(std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-')) return p.host;
  return *value ? value : p.host;
}

void Fail(ClMainFrame* frame, long id, bool detail) {
  if (detail) ClMsgMgr::Instance()->SetDtlMsg();
  ClMsgMgr::Instance()->DispErrMsg(frame, id, 0, "");
}

// Starts a command line as an argument vector; true when it ran.
bool Start(const std::string& cmd, const char* folder) {
  // CreateProcess takes a writable command line, so it gets a copy and not the string's own
  // buffer.
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  STARTUPINFO si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, folder, &si, &pi))
    return false;
  // Closing the handles does not end the program; it runs on, and nothing here waits for it.
  CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  return true;
}

// One argument in the C runtime's quoting: quotes and the backslashes
// before them are escaped.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : s) {
    if (c == '\\') {
      ++slashes;
      out += c;
      continue;
    }
    // The backslashes before the quote are already in the output, so adding slashes + 1 doubles
    // them and escapes the quote: one backslash and a quote become three backslashes and a quote.
    if (c == '"') out.append(slashes + 1, '\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes, '\\');
  return out + "\"";
}

std::string ExeFolder() {
  CString f;
  ClFileMgr::Instance()->GetExePath(f);
  return f.GetString();
}

void OpenReadme(ClMainFrame* frame) {
  std::string folder = ExeFolder();
  std::string path = folder + "Readme.txt";
  if (_access(path.c_str(), 0) != 0) {
    Fail(frame, -28100, false);
    return;
  }
  if (!Start("NOTEPAD.EXE " + Quote(path), folder.c_str())) {
    Fail(frame, -28101, true);
    return;
  }
  ClLogMgr::Instance()->InsertLogData(12020, 10100, 1, 0, 0);
}

void OpenSupport(ClMainFrame* frame) {
  std::string folder = ExeFolder();
  std::string cmd = SupportCommandLine(folder.c_str(), frame->StatusBar().GetPaneText(1).GetString(),
                                       frame->StatusBar().GetPaneText(2).GetString());
  if (!Start(cmd, folder.c_str())) {
    Fail(frame, -28103, true);
    return;
  }
  ClLogMgr::Instance()->InsertLogData(12030, 10100, 1, 0, 0);
}

void OpenWeb(ClMainFrame* frame, int page) {
  const Page& p = kPages[page];
  std::string url = WebAddress(page);
  SHELLEXECUTEINFO sei{};
  sei.cbSize = sizeof sei;
  // NO_UI keeps the system's own error boxes away, so Fail does the reporting. NOCLOSEPROCESS
  // leaves hProcess for this code to close; it can be null even on success, for instance when a
  // running browser takes the page.
  sei.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
  sei.lpVerb = "open";
  sei.lpFile = url.c_str();
  sei.lpDirectory = "";
  sei.nShow = SW_SHOWNORMAL;
  bool ok = ShellExecuteEx(&sei) != 0;
  if (sei.hProcess) CloseHandle(sei.hProcess);
  // Logged whether or not the page opened, unlike the explanation file and the support program,
  // which are logged after a successful start.
  ClLogMgr::Instance()->InsertLogData(p.code, 10100, 1, 0, 0);
  // No browser here is said as such; any other failure is the page's own.
  if (!ok) Fail(frame, reinterpret_cast<intptr_t>(sei.hInstApp) == SE_ERR_NOASSOC ? -27600 : p.error, true);
}

void CloseMenus(ClMainFrame*) {
  CChildWinInfo reg;
  // The close is posted, so the menus are still open when this returns.
  for (long code : {1100L, 1110L})
    if (reg.CheckChildWindow(code) == 1) reg.GetWindowClassPnt(static_cast<short>(code))->PostMessage(WM_CLOSE);
}
}  // namespace

std::string WebAddress(int page) {
  const Page& p = kPages[page];
  std::string url = "https://" + Host(p) + p.path;
  if (page == kQandA) {
    char version[64] = {};
    ClEnvMgr::Instance()->GetVersion(version);
    std::string v;
    // Just letters and digits are kept, so the version needs no escaping in the query: 1.2.3
    // becomes 123.
    for (const char* c = version; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) v += *c;
    url += "?sim=KVR&ver=" + v + "&from=prd";
  }
  return url;
}

std::string SupportCommandLine(const char* folder, const char* server, const char* product) {
  // Server and product form one argument joined by a comma, and a null counts as empty: SV1 and
  // ABC give -s "SV1,ABC", two nulls give -s ",".
  std::string both = std::string(server ? server : "") + "," + (product ? product : "");
  return Quote(std::string(folder) + "SUPPORT.exe") + " pform -s " + Quote(both) + " -q \"\"";
}

// The tests run from general to special: an ID outside the table or masked out is disabled
// whatever its action, and just then does the action decide.
bool IsEnabled(UINT id) {
  const StMenuCommand* c = Find(id);
  if (!c) return false;
  if (ClMenuMgr::Instance()->GetMenuMask(static_cast<long>(id), 0) == 0) return false;
  switch (c->action) {
    case kOpen:
    case kPartTimer: return openers::IsAvailable(c->code);
    case kDirectMenu: return openers::IsAvailable(1100);
    case kCalendarMenu: return openers::IsAvailable(1110);
    case kCascade:
    case kTile:
    case kArrange:
    case kCloseAll: {
      // The window commands arrange or close the frame's screens: with none
      // open they would do nothing.
      auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
      return frame && frame->MDIGetActive() != nullptr;
    }
    default: return true;
  }
}

void UpdateCommand(CCmdUI* ui) {
  if (!ui) return;
  ui->Enable(IsEnabled(ui->m_nID));
  // The direct menu's command shows checked while its tool-bar button is pressed.
  if (ui->m_nID == 32971) ui->SetCheck(ClToolBarMgr::Instance()->GetToolbarBtnState(32971) == 2 ? 1 : 0);
}

bool RunCommand(ClMainFrame* frame, UINT id) {
  // Handled before the table lookup, so this ID needs no table row and is not subject to
  // IsEnabled.
  if (id == 32976 && frame) {
    CloseMenus(frame);
    return true;
  }
  const StMenuCommand* c = Find(id);
  if (!c || !frame) return false;
  // A disabled command counts as handled: true is returned and nothing runs.
  if (!IsEnabled(id)) return true;
  WINDOWPLACEMENT wp{};
  const WINDOWPLACEMENT* placement = nullptr;
  // When GetSavedPlacement finds nothing, or the screen is already open, placement stays null and
  // the opener is given no position.
  if (c->flags & kP) {
    if (frame->GetSavedPlacement(c->code, &wp)) placement = &wp;
  }
  switch (c->action) {
    case kOpen: openers::Open(frame, c->code, placement, c->arg); break;
    case kPartTimer: openers::OpenPartTimer(frame, c->code, placement); break;
    case kDirectMenu: openers::Open(frame, 1100, placement, 0); break;
    case kCalendarMenu: openers::Open(frame, 1110, nullptr, 0); break;
    // Posted rather than sent, so this handler can return before the frame starts to close.
    case kExit: frame->PostMessage(WM_CLOSE); break;
    case kCascade: frame->MDICascade(0); break;
    case kTile: frame->MDITile(MDITILE_HORIZONTAL); break;
    case kArrange: frame->MDIIconArrange(); break;
    case kCloseAll: {
      // Keeps 1100 but not 1110, whereas CloseScreensForPeriod keeps both.
      static const long kKeep[] = {1100, 0};
      CChildWinInfo().AllCloseChildWindow(kKeep);
      break;
    }
    case kHelp:
      ClHelpMgr::DispTopic("Corvel.chm", nullptr);
      ClLogMgr::Instance()->InsertLogData(12010, 10100, 1, 0, 0);
      break;
    case kReadme: OpenReadme(frame); break;
    case kSupport: OpenSupport(frame); break;
    case kWeb: OpenWeb(frame, c->arg); break;
    case kSearch:
      if (CFWLforKvr::Instance()->Toggle() < 0) {
        ClMsgMgr::Instance()->DispErrMsg(frame, kSearchAbsent, 0, "");
        break;
      }
      // Logged when the toggle has shown the search, not when it has hidden it.
      if (CFWLforKvr::Instance()->IsShown()) ClLogMgr::Instance()->InsertLogData(12100, 10100, 2, 0, 0);
      break;
    case kAbout: AppShowAbout(frame); break;
    default: break;
  }
  return true;
}

int CommandInProgress() { return g_inProgress; }

BOOL RouteCommand(WPARAM wParam, LPARAM lParam, const std::function<BOOL()>& base) {
  long source = HIWORD(wParam);
  // A menu command or key starts an operation: no detail of an earlier one
  // may show under its messages.
  if (!lParam) ClMsgMgr::Instance()->SetDtlMsg("");
  ClLogMgr::Instance()->SetAiMenuMode(source);
  ClLogMgr::Instance()->SetDXMenuMode(source);
  // 0x00030033 is source 3 with command ID 0x33; that one command leaves the navigation ID as it
  // was.
  if (source == 3 && CChildWinInfo().CheckChildWindow(1100) == 1 && wParam != 0x00030033)
    ClLogMgr::Instance()->SetNaviMenuID(ClDMenuView::Instance()->GetNaviMsgId());
  if (!IsGuarded(wParam)) return base();
  // A guarded command arriving while base() still runs, for example through the message loop of a
  // box it opened, is dropped and reported as handled.
  if (g_inProgress == 1) return TRUE;
  g_inProgress = 1;
  BOOL r = base();
  g_inProgress = 0;
  return r;
}

}  // namespace menu
