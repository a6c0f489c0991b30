// Process start on posix_spawn with an argument vector; process handles
// are kernel objects that can be waited on with a time limit.
#include "win/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "win/errors.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/wnddrv.h"

// Starts host programs for the Win32 process and shell calls and tracks how they end. A Windows
// command line is split into arguments, the program name is resolved to an executable host path,
// and Spawn starts it and wraps the pid in a Process. CreateProcess gives that object out through
// handles, while StartProgram and ShellExecute let it go at once. Poll is the step that records an
// exit, so Code is up to date only after a Poll or a Wait. Documents and web addresses go another
// way: Execute passes them to the desktop's opener.
extern char** environ;

namespace {

// The kernel gives out a child's exit status only once, so the Poll that collects it keeps it
// here. From then on done_ bars further waitpid calls, since the pid may by then belong to another
// process.
class Process : public wp::KernelObject {
 public:
  explicit Process(pid_t p) : pid_(p) {}
  ~Process() override {
    // Nobody can wait for it any more: reap it when it ends, so that no
    // zombie stays behind.
    if (!done_) std::thread([pid = pid_] { ::waitpid(pid, nullptr, 0); }).detach();
  }
  // True when the process has ended (its code is then in code_).
  bool Poll(bool block) {
    // Held across waitpid, so that two threads cannot both try to collect the same status; the
    // later one finds done_ set.
    std::lock_guard<std::mutex> lk(m_);
    if (done_) return true;
    int status = 0;
    pid_t r;
    // With WNOHANG, waitpid gives 0 while the child still runs; neither branch below is then taken
    // and the result is false.
    do r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == pid_) {
      done_ = true;
      // After Terminate the child shows up as killed by a signal, so forced_ keeps the code the
      // caller asked for. Otherwise exit status 3 gives code 3, and a child ended by a signal,
      // which has no exit status, gets the fixed code.
      if (!forced_) code_ = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 0xC000013Au;
    } else if (r < 0) {
      done_ = true;  // reaped elsewhere; nothing more to learn
    }
    return done_;
  }
  // An endless wait blocks in waitpid, a limited one polls with short sleeps. The process is asked
  // before the clock, so a limit of 0 still polls once, and an ended process is reported as ended
  // even when the time is up.
  DWORD Wait(DWORD ms) override {
    if (ms == INFINITE) {
      Poll(true);
      return WAIT_OBJECT_0;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
      if (Poll(false)) return WAIT_OBJECT_0;
      timespec now{};
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      // The nanosecond part may be negative and still adds up: from 1.9 s to 2.1 s is 1000 - 800 =
      // 200 ms.
      int64_t el = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
      if (el >= static_cast<int64_t>(ms)) return WAIT_TIMEOUT;
      ::usleep(2000);
    }
  }
  bool Terminate(DWORD code) {
    {
      // The code is stored before the kill, so that whichever thread collects the status finds
      // forced_ set. The lock must be released before Poll, which takes the same non-recursive
      // mutex.
      std::lock_guard<std::mutex> lk(m_);
      if (done_) return false;
      forced_ = true;
      code_ = code;
    }
    ::kill(pid_, SIGKILL);
    // Blocks until the killed child is reaped, so Code has the final value when this returns.
    Poll(true);
    return true;
  }
  // Reports only what Poll has recorded and does not ask the kernel itself.
  DWORD Code() {
    std::lock_guard<std::mutex> lk(m_);
    return done_ ? code_ : STILL_ACTIVE;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
  std::mutex m_;
  bool done_ = false, forced_ = false;
  DWORD code_ = STILL_ACTIVE;
};

// The thread handle of CreateProcess: waits as its process.
class MainThread : public wp::KernelObject {
 public:
  explicit MainThread(std::shared_ptr<Process> p) : p_(std::move(p)) {}
  DWORD Wait(DWORD ms) override { return p_->Wait(ms); }

 private:
  // Shared ownership keeps the Process alive for this object even after the process handle is
  // closed.
  std::shared_ptr<Process> p_;
};

bool IsExecutable(const std::string& host) {
  struct stat st;
  // Folders can pass the X_OK test too; the regular-file test keeps them out.
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

// Only s is folded, so suffix must be given in lower case.
bool EndsWithI(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Starts argv[0] = host program; false with errno-like code.
std::shared_ptr<Process> Spawn(const std::string& program, const std::vector<std::string>& args,
                               const std::string& hostDir, int* err) {
  // Holds bare pointers into program and args, which must outlive the posix_spawn call. args[0] is
  // passed over because argv[0] is the resolved host path.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The folder changes in the child alone; with an empty hostDir the child inherits the current
  // one.
  if (!hostDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, hostDir.c_str());
  pid_t pid = 0;
  int r = ::posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (r != 0) {
    *err = r;
    return nullptr;
  }
  return std::make_shared<Process>(pid);
}

// Empty stands both for no folder given and for a path that did not translate; a caller that cares
// must tell the two apart itself.
std::string HostDir(LPCSTR winDir) {
  if (!winDir || !*winDir) return {};
  return wp::ToHostPath(winDir);
}

bool IsUrl(const char* s) {
  return std::strncmp(s, "http://", 7) == 0 || std::strncmp(s, "https://", 8) == 0 ||
         std::strncmp(s, "HTTP://", 7) == 0 || std::strncmp(s, "HTTPS://", 8) == 0;
}

// Whether the desktop has a program for plain text: asked of the opener's
// own xdg-mime beside it (none there: the opener is trusted). Without one,
// a text file has no association, as on a system without a text viewer.
bool DesktopShowsText(const std::string& opener) {
  // For /usr/bin/xdg-open this gives /usr/bin/xdg-mime. An opener without a slash gives the bare
  // name, as npos + 1 is 0.
  const std::string mime = opener.substr(0, opener.find_last_of('/') + 1) + "xdg-mime";
  if (!IsExecutable(mime)) return true;
  int fd[2];
  if (::pipe(fd) != 0) return true;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's standard output becomes the pipe. The parent must close its own write end after
  // the spawn, or the read loop would never see the end of the data.
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  posix_spawn_file_actions_addclose(&fa, fd[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {mime.c_str(), "query", "default", "text/plain", nullptr};
  pid_t pid = 0;
  const int r = ::posix_spawn(&pid, mime.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(fd[1]);
  std::string answer;
  char buf[256];
  ssize_t n;
  // Read to the end before waitpid: a child blocked on a full pipe would never exit. After a
  // failed spawn the loop is skipped and there is no child to wait for.
  while (r == 0 && ((n = ::read(fd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) answer.append(buf, size_t(n));
  ::close(fd[0]);
  if (r != 0) return true;
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  // An answer of nothing but blanks and line ends means that no default program is set.
  return answer.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Opens a document or an address with the desktop's opener. The opener
// finds no program for it within moments and says so by its exit status
// (it may also stay for as long as the program it started runs): an early
// failure is no association, so that the caller can say that nothing is
// installed to show it.
constexpr DWORD kOpenerSettleMs = 3000;
// Returns a shell-style result, where a value above 32 is success; out is set only then. The call
// can block for the whole settle time.
int OpenWithDesktop(const std::string& what, std::shared_ptr<Process>* out) {
  std::string opener = wp::FindProgram("xdg-open");
  if (opener.empty()) return SE_ERR_NOASSOC;
  if (EndsWithI(what, ".txt") && !DesktopShowsText(opener)) return SE_ERR_NOASSOC;
  int err = 0;
  auto p = Spawn(opener, {opener, what}, {}, &err);
  if (!p) return SE_ERR_NOASSOC;
  // An opener still running at the limit counts as success, and so does one that has already ended
  // with status 0.
  if (p->Wait(kOpenerSettleMs) == WAIT_OBJECT_0 && p->Code() != 0) return SE_ERR_NOASSOC;
  *out = p;
  return 42;
}

}  // namespace

namespace wp {

// The first word follows simpler rules than the rest: backslashes in it are plain characters and
// quotes only switch blanks on and off as separators. A null or blank line gives an empty list.
std::vector<std::string> SplitCommandLine(const char* cmd) {
  std::vector<std::string> args;
  if (!cmd) return args;
  const char* p = cmd;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return args;
  // The program: up to the next blank, or inside quotes, taken literally.
  std::string prog;
  bool quoted = false;
  while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
    int n = CharBytes(p);
    if (n == 1 && *p == '"') quoted = !quoted;
    else prog.append(p, static_cast<size_t>(n));
    p += n;
  }
  args.push_back(prog);
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string a;
    bool inQuotes = false;
    while (*p) {
      int n = CharBytes(p);
      // Double-byte characters are copied whole, because a trail byte can have the value of a
      // backslash.
      if (n == 2) {
        a.append(p, 2);
        p += 2;
        continue;
      }
      if (*p == '\\') {
        size_t bs = 0;
        while (p[bs] == '\\') ++bs;
        // Backslashes are special only in front of a quote, where each pair gives one. Three and a
        // quote give one backslash and a literal quote; four and a quote give two, and the quote
        // is left for the next pass to open or close quoting.
        if (p[bs] == '"') {
          a.append(bs / 2, '\\');
          p += bs;
          if (bs % 2) {  // escaped quote
            a += '"';
            ++p;
          }
          continue;
        }
        a.append(bs, '\\');
        p += bs;
        continue;
      }
      if (*p == '"') {
        // The text stays quoted after the pair: "a""b" is the single argument a"b.
        if (inQuotes && p[1] == '"') {  // "" inside quotes is one quote
          a += '"';
          p += 2;
          continue;
        }
        inQuotes = !inQuotes;
        ++p;
        continue;
      }
      if (!inQuotes && (*p == ' ' || *p == '\t')) break;
      a += *p++;
    }
    // Pushed even when empty, so "" on the command line arrives as an empty argument.
    args.push_back(a);
  }
  return args;
}

// Returns a host path, or an empty string when nothing executable is found. A name with a folder
// or drive is tried only there; a bare name is looked for in the program folder first and then
// along PATH.
std::string FindProgram(const std::string& winName) {
  if (winName.empty()) return {};
  auto tryHost = [](const std::string& host) -> std::string {
    if (host.empty()) return {};
    if (IsExecutable(host)) return host;
    // Host programs mostly have no suffix, so tool.exe may also be met by a file named tool.
    if (EndsWithI(host, ".exe") && IsExecutable(host.substr(0, host.size() - 4))) return host.substr(0, host.size() - 4);
    return {};
  };
  bool hasPath = winName.find_first_of("\\/:") != std::string::npos;
  if (hasPath) return tryHost(ToHostPath(winName.c_str()));
  if (auto h = tryHost(ToHostPath((ProgramFolderWin() + winName).c_str())); !h.empty()) return h;
  std::string base = winName;
  if (EndsWithI(base, ".exe")) base.resize(base.size() - 4);
  std::string lower = base;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t pos = 0;
  // The <= lets a trailing colon count as an empty entry, and an empty entry means the current
  // folder. "/bin:" is searched as /bin and then as "."
  while (pos <= dirs.size()) {
    size_t colon = dirs.find(':', pos);
    if (colon == std::string::npos) colon = dirs.size();
    std::string d(colon > pos ? std::string_view(dirs).substr(pos, colon - pos) : std::string_view("."));
    // All spellings are tried in one folder before the next: Notepad.exe, Notepad, notepad. A name
    // that cannot be turned into UTF-8 is skipped.
    for (const std::string& n : {winName, base, lower}) {
      std::string u;
      if (!Cp932NameToUtf8(n, &u)) continue;
      std::string cand = d;
      cand += '/';
      cand += u;
      if (IsExecutable(cand)) return cand;
    }
    pos = colon + 1;
  }
  return {};
}

bool StartProgram(const std::vector<std::string>& args) {
  const std::string program = args.empty() ? std::string() : FindProgram(args[0]);
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  int err = 0;
  // The returned Process is dropped at once; its destructor leaves a detached thread to reap the
  // child.
  if (!Spawn(program, args, {}, &err)) {
    SetLastErrorFromErrno(err);
    return false;
  }
  return true;
}

}  // namespace wp

BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION lpProcessInformation) {
  if (lpEnvironment) {  // a custom block is not used by the system
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::vector<std::string> args = wp::SplitCommandLine(lpCommandLine);
  // The application name, when given, decides what is run; the command line then supplies only the
  // arguments after its first word.
  std::string progName = lpApplicationName ? lpApplicationName : (args.empty() ? "" : args[0]);
  if (progName.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (args.empty()) args.push_back(progName);
  std::string program = wp::FindProgram(progName);
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::string dir = HostDir(lpCurrentDirectory);
  // HostDir is also empty when no folder was asked for, so only a given folder that failed to
  // translate is an error.
  if (lpCurrentDirectory && *lpCurrentDirectory && dir.empty()) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  int err = 0;
  auto proc = Spawn(program, args, dir, &err);
  if (!proc) {
    wp::SetLastErrorFromErrno(err);
    return FALSE;
  }
  HANDLE hp = wp::NewHandle(proc);
  if (lpProcessInformation) {
    lpProcessInformation->hProcess = hp;
    // The caller gets two handles and must close both. Process id and thread id are the same
    // number, the child's pid.
    lpProcessInformation->hThread = wp::NewHandle(std::make_shared<MainThread>(proc));
    lpProcessInformation->dwProcessId = static_cast<DWORD>(proc->pid());
    lpProcessInformation->dwThreadId = static_cast<DWORD>(proc->pid());
  } else {
    CloseHandle(hp);
  }
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto p = wp::LookupHandleAs<Process>(hProcess);
  if (!p || !lpExitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Without this Poll an ended process would still be reported as STILL_ACTIVE.
  p->Poll(false);
  *lpExitCode = p->Code();
  return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto p = wp::LookupHandleAs<Process>(hProcess);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!p->Terminate(uExitCode)) {
    SetLastError(ERROR_ACCESS_DENIED);  // it had ended already
    return FALSE;
  }
  return TRUE;
}

// Returns at once: only the handle is checked, and the time limit plays no part.
DWORD WaitForInputIdle(HANDLE hProcess, DWORD) {
  if (!wp::LookupHandleAs<Process>(hProcess)) return WAIT_FAILED;
  return 0;
}

UINT WinExec(LPCSTR lpCmdLine, UINT) {
  if (!lpCmdLine) return 0;
  // A copy, because CreateProcess takes a writable command line.
  std::string cmd = lpCmdLine;
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi)) {
    DWORD e = GetLastError();
    // Results up to 31 are failures by the WinExec convention, hence the 33 for success.
    return e == ERROR_FILE_NOT_FOUND ? 2u : e == ERROR_PATH_NOT_FOUND ? 3u : e == ERROR_BAD_FORMAT ? 11u : 0u;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 33;
}

namespace {

// Tries an address, then a program, then a document. Addresses must come first, since FindProgram
// would take their colon and slashes for a path. params and dir matter only for programs.
int Execute(LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, std::shared_ptr<Process>* out) {
  if (!file || !*file) return SE_ERR_FNF;
  if (verb && *verb && std::strcmp(verb, "open") != 0) return SE_ERR_NOASSOC;
  if (IsUrl(file)) return OpenWithDesktop(file, out);
  std::string program = wp::FindProgram(file);
  if (!program.empty()) {
    std::vector<std::string> args{program};
    if (params && *params) {
      // Parameters split as if after a program name.
      auto more = wp::SplitCommandLine((std::string("x ") + params).c_str());
      // The made-up first word x makes the parameters follow the argument rules rather than those
      // for a program name. It is always element 0, so begin() + 1 is valid: x a "b c" adds a and
      // b c.
      args.insert(args.end(), more.begin() + 1, more.end());
    }
    int err = 0;
    std::string hostDir = HostDir(dir);
    auto p = Spawn(program, args, hostDir, &err);
    if (!p) return err == ENOENT ? SE_ERR_FNF : err == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_OOM;
    *out = p;
    return 42;
  }
  // Reached by files that exist but cannot be executed, and by folders, which IsExecutable
  // refuses.
  std::string host = wp::ToHostPath(file);
  struct stat st;
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return SE_ERR_FNF;
  return OpenWithDesktop(host, out);
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT) {
  std::shared_ptr<Process> p;
  int r = Execute(lpOperation, lpFile, lpParameters, lpDirectory, &p);
  if (r > 32) WmHandForeground();
  return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(r));
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<Process> p;
  int r = Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory, &p);
  if (r > 32) WmHandForeground();
  // Set on failure too, so that callers can read the reason there; hProcess is cleared first and
  // stays null unless a handle is made below.
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(r));
  info->hProcess = nullptr;
  if (r <= 32) {
    // The other codes double as Win32 errors: 2 is file not found, 5 access denied, 8 out of
    // memory.
    SetLastError(r == SE_ERR_NOASSOC ? 1155u /* ERROR_NO_ASSOCIATION */ : static_cast<DWORD>(r));
    return FALSE;
  }
  // The caller owns this handle. For a document or an address it stands for the opener, not for
  // the program that shows it.
  if ((info->fMask & SEE_MASK_NOCLOSEPROCESS) && p) info->hProcess = wp::NewHandle(p);
  return TRUE;
}
