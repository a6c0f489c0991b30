// The real program on a real X server, driven as a clerk would: a fresh
// data root, the first company, the main frame, a dialog opened by keys and
// typed into, and a clean exit. Skipped without Xvfb and xdotool; every wait
// is bounded and every process it starts is ended.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <algorithm>
#include <numeric>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include <cctype>
#include <sstream>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "CompanyFile.h"
#include "ClBkupCab.h"
#include "ClGyomuMgr.h"
#include "ClNumMgr.h"
#include "ClScaleDlg.h"
#include "ConvInstallFixture.h"
#include "ConvQelInstallFixture.h"
#include "efiling/efiling_check.h"
#include "OlderExportFiles.h"
#include "db/sha256.h"
#include "efiling/eltax_check.h"
#include "etax/etax_check.h"
#include "DataVersions.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/codepage.h"
#include "wm_earlierexport.h"
#include "wm_pdfcheck.h"
#include "wm_pdfpage.h"
#include "wm_testwnd.h"
#include "wm_xvfb.h"
#include "../../tools/tests/t020_checker.h"

// Xlib last: its macros (None, Bool) would break the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The virtual clock of the test run must not time the real program.
long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

std::string Which(const char* tool) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (Exists(std::string(dir) + tool)) return std::string(dir) + tool;
  return {};
}

std::string BuiltProgram() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string p(self, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/') + 1) + "wagemont";
}

bool WaitFor(const std::function<bool()>& done, long ms) {
  const long start = NowMs();
  while (!done()) {
    if (NowMs() - start > ms) return false;
    usleep(50000);
  }
  return true;
}

// The bound of a wait for the program's answer on a loaded 2-core machine
// (CI under ctest -j): the wait ends as soon as the answer is there.
constexpr long kLoadedMs = 120000;

// A status of a child that ended, or -1 while it runs.
int Reap(pid_t p, long ms) {
  int st = 0;
  if (!WaitFor([&] { return waitpid(p, &st, WNOHANG) == p; }, ms)) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
}

void Kill(pid_t p) {
  kill(p, SIGKILL);
  waitpid(p, nullptr, 0);
}

// The details the menu walk saw, each with the command and the message it
// came under. A box whose detail another command showed under another
// message carries that command's leftover (the storage service's refusal
// under 賞与金種表's "no employee"); the same failure told by two commands
// is no leftover, and neither is a system error's text (of errno or a
// result code), which each failing call sets for itself. Lines are the box
// trace's "id<TAB>text" (UTF-8, line ends written as \r and \n).
class WalkDetails {
 public:
  // What is wrong with one box of command `where`, "" when nothing.
  std::string Check(const std::string& where, const std::string& line) {
    static const std::string mark = wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\n");
    std::string text = line.substr(line.find('\t') == std::string::npos ? 0 : line.find('\t') + 1);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t at = text.find(mark);
    if (at == std::string::npos) return "";
    const std::string message = text.substr(0, at), detail = text.substr(at + mark.size());
    const bool system = detail.find("HRESULT : 0x") != std::string::npos ||
                        std::all_of(detail.begin(), detail.end(), [](char c) { return (c & 0x80) == 0; });
    if (system) return "";
    auto [it, fresh] = seen_.emplace(detail, std::make_pair(where, message));
    if (fresh || it->second.first == where || it->second.second == message) return "";
    return where + ": the detail \"" + detail + "\" of " + it->second.first + " under \"" + message + "\"";
  }

 private:
  std::map<std::string, std::pair<std::string, std::string>> seen_;
};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = Which("Xvfb");
    xdotool_ = Which("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    program_ = BuiltProgram();
    ASSERT_TRUE(Exists(program_)) << program_;
    char tmpl[] = "/tmp/wagemont-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ASSERT_EQ(mkdir((root_ + "/home").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root_ + "/run").c_str(), 0700), 0);
    ASSERT_TRUE(server_.Start()) << "Xvfb would not start";
    display_ = server_.display;
    dpy_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(dpy_, nullptr);
    // Windows come and go while we look: a vanished one is no failure, and
    // Xlib's default handler would end the test process, leaving the
    // program and its server behind.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  void TearDown() override {
    if (app_) Kill(app_);
    // Every box the program showed: none may be a message id without a text.
    if (!root_.empty())
      for (const std::string& line : Boxes())
        if (line.find(wp::Cp932ToUtf8("メッセージが登録されていません")) != std::string::npos)
          ADD_FAILURE() << "the program showed " << line;
    if (dpy_) XCloseDisplay(dpy_);
    server_.Stop();
    if (!root_.empty()) {
      std::string cmd = "rm -rf '" + root_ + "'";
      if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", root_.c_str());
    }
  }

  // The generated company of 40 employees and the year 2025 as this test's
  // data root.
  void Generate() {
    pid_t p = fork();
    if (p == 0) {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) dup2(devnull, 1);
      rmdir((root_ + "/home").c_str());
      execl(WM_WMGEN, "wmgen", "--employees", "40", "--months", "202501-202512", "--out", (root_ + "/home").c_str(),
            nullptr);
      _exit(127);
    }
    ASSERT_EQ(Reap(p, 120000), 0) << "the generator failed";
  }

  // The boxes the program showed, one "id<TAB>text" line each (UTF-8).
  std::string BoxTrace() const { return root_ + "/boxes.txt"; }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    if (FILE* f = std::fopen(BoxTrace().c_str(), "r")) {
      char line[4096];
      while (std::fgets(line, sizeof line, f)) out.emplace_back(line);
      std::fclose(f);
    }
    return out;
  }

  // The program with this test's data root, on the real clock.
  pid_t Start(const std::vector<std::string>& args, bool onDisplay) {
    pid_t p = fork();
    if (p == 0) {
      setenv("WAGEMONT_HOME", (root_ + "/home").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
      setenv("WAGEMONT_MSG_TRACE", BoxTrace().c_str(), 1);
      unsetenv("WAGEMONT_TEST");
      if (onDisplay)
        setenv("DISPLAY", display_.c_str(), 1);
      else
        unsetenv("DISPLAY");
      std::vector<char*> v{const_cast<char*>(program_.c_str())};
      for (auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
      v.push_back(nullptr);
      execv(v[0], v.data());
      _exit(127);
    }
    return p;
  }

  int Xdotool(const std::vector<std::string>& args) {
    pid_t p = fork();
    if (p == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      std::vector<char*> v{const_cast<char*>(xdotool_.c_str())};
      for (auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
      v.push_back(nullptr);
      execv(v[0], v.data());
      _exit(127);
    }
    int rc = Reap(p, 30000);  // --sync waits on the window manager: slow on a loaded machine
    if (rc < 0) Kill(p);
    return rc;
  }

  std::string Name(Window w) {
    Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False), prop = XInternAtom(dpy_, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string s;
    if (XGetWindowProperty(dpy_, w, prop, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success && data)
      s.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return s;
  }

  // The viewable top-level windows and their titles (UTF-8).
  std::vector<std::pair<Window, std::string>> Shown() {
    std::vector<std::pair<Window, std::string>> out;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    XSync(dpy_, False);
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy_, kids[i], &a) && a.map_state == IsViewable && !a.override_redirect)
        out.emplace_back(kids[i], Name(kids[i]));
    }
    if (kids) XFree(kids);
    return out;
  }
  Window Find(const std::string& prefix, long ms) {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Shown())
            if (name.compare(0, prefix.size(), prefix) == 0) found = w;
          return found != 0;
        },
        ms);
    return found;
  }

  // xdotool binds a character missing from the keymap to a spare key and
  // takes it back at once; a loaded program reads the key after that and
  // loses it. The characters of `utf8` get keys of their own first.
  void BindKeys(const std::string& utf8) {
    std::vector<KeySym> wanted;
    const std::u16string w = wp::Cp932ToUtf16(wp::Utf8ToCp932(utf8));
    for (char16_t c : w)
      if (c >= 0x80 && std::find(wanted.begin(), wanted.end(), KeySym(0x1000000 + c)) == wanted.end())
        wanted.push_back(KeySym(0x1000000 + c));
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(dpy_, &lo, &hi);
    KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(lo), hi - lo + 1, &per);
    for (int kc = hi; kc >= lo && map && !wanted.empty(); --kc) {
      bool free = true;
      for (int k = 0; k < per; ++k) free = free && map[(kc - lo) * per + k] == 0;
      if (!free) continue;
      KeySym sym = wanted.back();
      wanted.pop_back();
      XChangeKeyboardMapping(dpy_, kc, 1, &sym, 1);
    }
    if (map) XFree(map);
    XSync(dpy_, False);
    usleep(300000);
  }
  // The CLIPBOARD selection's text (UTF-8), asked as another program would.
  std::string ClipboardText(long ms) {
    Window me = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    Atom clip = XInternAtom(dpy_, "CLIPBOARD", False), utf8 = XInternAtom(dpy_, "UTF8_STRING", False),
         prop = XInternAtom(dpy_, "WAGEMONT_E2E", False);
    XConvertSelection(dpy_, clip, utf8, prop, me, CurrentTime);
    XFlush(dpy_);
    std::string text;
    bool answered = false;
    WaitFor(
        [&] {
          XEvent ev;
          while (!answered && XCheckTypedWindowEvent(dpy_, me, SelectionNotify, &ev)) {
            answered = true;
            if (ev.xselection.property == 0) break;
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(dpy_, me, prop, 0, 65536, True, AnyPropertyType, &type, &format, &n, &after, &data) ==
                    Success &&
                data)
              text.assign(reinterpret_cast<char*>(data), n);
            if (data) XFree(data);
          }
          return answered;
        },
        ms);
    XDestroyWindow(dpy_, me);
    return text;
  }

  // Another program owning the CLIPBOARD with `text` until `stop`.
  std::thread OwnClipboard(const std::string& text, std::atomic<bool>* stop) {
    return std::thread([this, text, stop] {
      Display* od = XOpenDisplay(display_.c_str());
      if (!od) return;
      Window ow = XCreateSimpleWindow(od, DefaultRootWindow(od), 0, 0, 1, 1, 0, 0, 0);
      Atom utf8 = XInternAtom(od, "UTF8_STRING", False);
      XSetSelectionOwner(od, XInternAtom(od, "CLIPBOARD", False), ow, CurrentTime);
      XFlush(od);
      const long start = NowMs();
      while (!*stop && NowMs() - start < 60000) {
        while (XPending(od)) {
          XEvent e;
          XNextEvent(od, &e);
          if (e.type != SelectionRequest) continue;
          XSelectionEvent a{};
          a.type = SelectionNotify;
          a.requestor = e.xselectionrequest.requestor;
          a.selection = e.xselectionrequest.selection;
          a.target = e.xselectionrequest.target;
          a.time = e.xselectionrequest.time;
          if (a.target == utf8) {
            XChangeProperty(od, a.requestor, e.xselectionrequest.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            a.property = e.xselectionrequest.property;
          }
          XSendEvent(od, a.requestor, False, 0, reinterpret_cast<XEvent*>(&a));
          XFlush(od);
        }
        usleep(2000);
      }
      XCloseDisplay(od);
    });
  }

  // The server's picture of an X window, as a canvas. Grabs are read whole
  // (never pixel by pixel through the canvas): a wait on what the server
  // shows must look often even on a loaded machine.
  HDC Grab(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) return nullptr;
    XImage* img = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                            ZPixmap);
    if (!img) return nullptr;
    std::vector<uint32_t> px(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) px[static_cast<size_t>(y) * a.width + x] = XGetPixel(img, x, y) & 0xFFFFFF;
    XDestroyImage(img);
    HDC dc = wp::CreateCanvasDC(a.width, a.height);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = a.width;
    bi.bmiHeader.biHeight = -a.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(a.width), static_cast<DWORD>(a.height), 0, 0, 0,
                      static_cast<UINT>(a.height), px.data(), &bi, DIB_RGB_COLORS);
    return dc;
  }
  // A canvas's pixels, rows from the top, each 0xRRGGBB.
  static std::vector<uint32_t> Pixels(HDC dc, SIZE* size) {
    *size = Size(dc);
    std::vector<uint32_t> px(static_cast<size_t>(size->cx) * static_cast<size_t>(std::max<LONG>(size->cy, 0)));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size->cx;
    bi.bmiHeader.biHeight = -size->cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    if (!px.empty())
      GetDIBits(dc, static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)), 0, static_cast<UINT>(size->cy), px.data(), &bi,
                DIB_RGB_COLORS);
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
  }
  void Keep(HDC dc, const char* name) {
    if (const char* dir = std::getenv("WAGEMONT_X11_SHOTS")) wp::SaveDCPng(dc, (std::string(dir) + "/" + name).c_str());
  }
  // Waits until the window's picture stops changing, then returns it.
  // The window's settled look, kept under `name` for a person to look at.
  void Shot(Window w, const char* name) {
    if (HDC shot = SettledGrab(w)) {
      Keep(shot, name);
      DeleteDC(shot);
    }
  }
  // Activates the window and types the keys there, as a person would.
  bool Press(Window w, std::vector<std::string> keys) {
    if (Xdotool({"windowactivate", "--sync", std::to_string(w)}) != 0) return false;
    keys.insert(keys.begin(), "key");
    return Xdotool(keys) == 0;
  }
  // A file's bytes (empty when it cannot be read).
  // A saved setting (ClSaveMgr kind and key) as the program's registry
  // file under the data root holds it; empty when there is none.
  std::string SavedSetting(long kind, const std::string& key) const {
    const std::string section = "[Software\\Wagemont\\SaveData\\" + std::to_string(kind) + "]";
    const auto lower = [](std::string t) {
      for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return t;
    };
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root_ + "/home/registry", ec)) {
      if (e.path().filename().string().rfind("HKCU-", 0) != 0) continue;
      std::istringstream in(Slurp(e.path().string()));
      bool inside = false;
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[') inside = lower(line) == lower(section);
        else if (inside && lower(line).rfind(lower(key) + "=", 0) == 0) {
          const std::string hex = line.substr(line.find(':') + 1);
          std::string out;
          for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
          return out;
        }
      }
    }
    return "";
  }
  static std::string Slurp(const std::string& path) {
    std::string body;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) body.append(buf, n);
      std::fclose(f);
    }
    return body;
  }
  // A text export's lines split at commas, quotes taken off (bytes as written).
  static std::vector<std::vector<std::string>> CommaLines(const std::string& body) {
    std::vector<std::vector<std::string>> lines;
    for (size_t at = 0; at < body.size();) {
      const size_t end = body.find("\r\n", at);
      std::vector<std::string> cells;
      const std::string line = body.substr(at, end == std::string::npos ? end : end - at);
      for (size_t c = 0; c <= line.size();) {
        const size_t comma = line.find(',', c);
        std::string cell = line.substr(c, comma == std::string::npos ? std::string::npos : comma - c);
        if (cell.size() >= 2 && cell.front() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(cell);
        if (comma == std::string::npos) break;
        c = comma + 1;
      }
      lines.push_back(cells);
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return lines;
  }
  // The path of the file of that name (UTF-8) on the mapped drives; empty
  // while there is none.
  std::string OnDrives(const std::string& name) {
    std::string file;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename().string() == name) file = it->path().string();
    return file;
  }
  HDC SettledGrab(Window w) {
    HDC last = Grab(w);
    for (int i = 0; i < 20 && last; ++i) {
      usleep(150000);
      HDC now = Grab(w);
      if (!now) break;
      bool same = Differences(last, now, 0, 0) == 0;
      DeleteDC(last);
      last = now;
      if (same) break;
    }
    return last;
  }
  // The share of the window's settled picture in the print preview's grey.
  double GreyShare(Window w) {
    HDC dc = SettledGrab(w);
    if (!dc) return 0.0;
    SIZE sz;
    const std::vector<uint32_t> px = Pixels(dc, &sz);
    DeleteDC(dc);
    size_t n = 0;
    for (uint32_t p : px) n += (p & 0xFFFFFF) == 0x808080;
    return px.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(px.size());
  }
  static SIZE Size(HDC dc) {
    BITMAP bm{};
    GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm);
    return {bm.bmWidth, bm.bmHeight};
  }
  // Pixels of `server` that differ from `ref` seen from (dx, dy); what lies
  // outside `ref` differs.
  static long Differences(HDC server, HDC ref, int dx, int dy) {
    SIZE s, r;
    const std::vector<uint32_t> a = Pixels(server, &s), b = Pixels(ref, &r);
    long bad = 0;
    for (int y = 0; y < s.cy; ++y)
      for (int x = 0; x < s.cx; ++x) {
        const int rx = dx + x, ry = dy + y;
        if (rx < 0 || ry < 0 || rx >= r.cx || ry >= r.cy ||
            a[static_cast<size_t>(y) * s.cx + x] != b[static_cast<size_t>(ry) * r.cx + rx])
          ++bad;
      }
    return bad;
  }

  // Message boxes and notices on top of the frame take their default
  // button, as the clerk's Enter gives them.
  // The exit notice's OK (a button of its own id) is not the dialog's
  // default, so Enter leaves it open: clickOk presses the button at the
  // notice's lower right instead.
  void AnswerOthers(Window frame, bool clickOk = false) {
    for (auto& [w, name] : Shown()) {
      if (w == frame) continue;
      XWindowAttributes a;
      if (clickOk && XGetWindowAttributes(dpy_, w, &a))
        Xdotool({"mousemove", "--window", std::to_string(w), std::to_string(a.width - 46), std::to_string(a.height - 14),
                 "click", "1"});
      else if (Xdotool({"windowfocus", "--sync", std::to_string(w)}) == 0)
        Xdotool({"key", "Return"});
    }
  }

  std::string xvfb_, xdotool_, program_, root_, display_;
  wmtest::XvfbServer server_;
  pid_t app_ = 0;
  Display* dpy_ = nullptr;
};

std::string LastLine(const std::string& path) {
  std::string text, line;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

TEST_F(EndToEnd, FreshDataRootToMainFrameDialogAndCleanExit) {
  app_ = Start({}, true);
  // The first company is created on the fresh data root, then the frame shows.
  Window frame = Find(wp::Cp932ToUtf8("Wagemont２５"), 60000);
  ASSERT_NE(frame, 0u) << "no main frame on " << display_;
  // The fresh data root asks whether to create data: Enter says yes. The
  // start ends with the company's name in the title and nothing else shown.
  EXPECT_TRUE(WaitFor(
      [&] {
        auto shown = Shown();
        bool named = false;
        for (auto& [w, name] : shown)
          if (w == frame) named = name.find("] ") != std::string::npos && name.back() != ']';
        if (named && shown.size() == 1) return true;
        AnswerOthers(frame);
        return false;
      },
      60000))
      << "the start did not finish";
  HDC frameShot = SettledGrab(frame);
  ASSERT_NE(frameShot, nullptr);
  Keep(frameShot, "e2e-frame-server.png");

  // New data: a dialog with an edit; ASCII and Japanese typed in.
  ASSERT_EQ(Xdotool({"windowfocus", "--sync", std::to_string(frame)}), 0);
  const std::string dlgTitle = wp::Cp932ToUtf8("新規データ作成");
  Window dlg = 0;
  // The command bar's "新規作成" button, clicked as a person would.
  for (int attempt = 0; attempt < 3 && !dlg; ++attempt) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(frame), "127", "58", "click", "1"}), 0);
    dlg = Find(dlgTitle, 15000);
  }
  ASSERT_NE(dlg, 0u) << "the new-data dialog did not open";
  HDC before = SettledGrab(dlg);
  ASSERT_EQ(Xdotool({"key", "End", "shift+Home", "Delete"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "40", "Test01"}), 0);
  HDC ascii = SettledGrab(dlg);
  BindKeys(wp::Cp932ToUtf8("給与ｶﾅ"));
  ASSERT_EQ(Xdotool({"type", "--delay", "60", wp::Cp932ToUtf8("給与ｶﾅ")}), 0);
  HDC typed = SettledGrab(dlg);
  ASSERT_TRUE(before && ascii && typed);
  EXPECT_GT(Differences(ascii, before, 0, 0), 0) << "the ASCII did not reach the edit";
  EXPECT_GT(Differences(typed, ascii, 0, 0), 0) << "the Japanese did not reach the edit";
  Keep(typed, "e2e-dialog-server.png");
  // What the edit holds, copied out through the display's clipboard.
  ASSERT_EQ(Xdotool({"key", "shift+Home", "ctrl+c"}), 0);
  usleep(300000);
  EXPECT_EQ(ClipboardText(15000), wp::Cp932ToUtf8("Test01給与ｶﾅ"));
  // Another program's copy is what Ctrl+V pastes; the edited text goes back.
  std::atomic<bool> stop{false};
  std::thread owner = OwnClipboard(wp::Cp932ToUtf8("社員 ｼﾞﾛｳ"), &stop);
  usleep(300000);
  Xdotool({"key", "End", "shift+Home", "Delete", "ctrl+v"});
  Xdotool({"type", "--delay", "40", "9"});
  stop = true;
  owner.join();
  Xdotool({"key", "shift+Home", "ctrl+c"});
  usleep(300000);
  EXPECT_EQ(ClipboardText(15000), wp::Cp932ToUtf8("社員 ｼﾞﾛｳ9"));
  DeleteDC(before);
  DeleteDC(ascii);
  DeleteDC(typed);
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  EXPECT_TRUE(WaitFor([&] { return Find(dlgTitle, 0) == 0; }, 10000)) << "the dialog stayed open";

  // Alt+F4; the exit notice and any message box take their default.
  ASSERT_EQ(Xdotool({"windowfocus", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+F4"}), 0);
  int rc = -1, round = 0;
  const long start = NowMs();
  while (rc < 0 && NowMs() - start < 30000) {
    rc = Reap(app_, 500);
    if (rc >= 0) break;
    AnswerOthers(frame, ++round % 2 == 0);
  }
  if (rc < 0) {
    for (auto& [w, name] : Shown()) {
      std::fprintf(stderr, "still shown: %lx %s\n", w, name.c_str());
      if (HDC dc = Grab(w)) {
        Keep(dc, "e2e-left-open.png");
        DeleteDC(dc);
      }
    }
  }
  ASSERT_GE(rc, 0) << "the program did not end after Alt+F4";
  app_ = 0;
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(LastLine(root_ + "/home/drives/c/ProgramData/Wagemont/Log/ZAM2500Start.log"), "OK :起動処理完了");
  // The exit setting of a new installation exports the company: one export
  // file in the documents folder, whole (it ends at a record's end and
  // starts with the export header).
  std::vector<std::string> exports;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
    if (e.path().extension() == ".kxp") exports.push_back(e.path().string());
  ASSERT_EQ(exports.size(), 1u) << "no export file was made at the exit";
  std::string head(83, '\0');
  std::FILE* kxp = std::fopen(exports[0].c_str(), "rb");
  ASSERT_NE(kxp, nullptr);
  EXPECT_EQ(std::fread(head.data(), 1, head.size(), kxp), head.size());
  std::fclose(kxp);
  EXPECT_EQ(head.substr(0, 4), "KXPT");
  EXPECT_EQ(head.substr(8, 8), "KWEN0005");
  EXPECT_EQ(head.substr(79, 4), "SDBK") << "the first record is the version table's";

  // The headless snapshot of the same data root draws what the server showed
  // (the server's window lies inside the frame and below the caption).
  const std::string png = root_ + "/snapshot.png";
  pid_t snap = Start({"--snapshot", png}, false);
  int src = Reap(snap, 60000);
  if (src < 0) Kill(snap);
  ASSERT_EQ(src, 0);
  HBITMAP bm = wp::LoadImageFile(png.c_str());
  ASSERT_NE(bm, nullptr);
  HDC ref = CreateCompatibleDC(nullptr);
  SelectObject(ref, bm);
  SIZE whole = Size(ref), shown = Size(frameShot);
  const int border = (whole.cx - shown.cx) / 2, top = whole.cy - shown.cy - border;
  ASSERT_GE(border, 0);
  ASSERT_GE(top, 0);
  Keep(ref, "e2e-frame-headless.png");
  EXPECT_EQ(Differences(frameShot, ref, border, top), 0);
  DeleteDC(ref);
  DeleteObject(bm);
  DeleteDC(frameShot);
}

// ---- with a window manager ---------------------------------------------------------
// The same program under a small window manager, driven at the places the
// program reports for its menu items (WAGEMONT_UI_REPORT).
class EndToEndWm : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string wm = wmtest::XvfbWhich("openbox");
    if (wm.empty()) GTEST_SKIP() << "openbox is needed (scripts/setup.sh installs it)";
    ASSERT_EQ(mkdir((root_ + "/wm").c_str(), 0700), 0);
    wm_ = fork();
    if (wm_ == 0) {
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      setenv("DISPLAY", display_.c_str(), 1);
      setenv("HOME", (root_ + "/wm").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (root_ + "/wm").c_str(), 1);
      setenv("XDG_CACHE_HOME", (root_ + "/wm").c_str(), 1);
      execl(wm.c_str(), "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
    const Atom check = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
    ASSERT_TRUE(WaitFor([&] { return !Longs(DefaultRootWindow(dpy_), check).empty(); }, 10000))
        << "the window manager did not start";
    report_ = root_ + "/ui.txt";
    setenv("WAGEMONT_UI_REPORT", report_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WAGEMONT_UI_REPORT");
    if (app_) Kill(app_);
    app_ = 0;
    if (wm_) Kill(wm_);
    EndToEnd::TearDown();
  }
  std::vector<long> Longs(Window w, Atom prop) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(dpy_, w, prop, 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data && format == 32)
      out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
    if (data) XFree(data);
    return out;
  }
  // The report's lines: kind, level, index, left, top, right, bottom, text.
  struct Place {
    std::string kind;
    int level = 0, index = 0;
    RECT r{};
    std::string text;
    std::string flags;  // popups: d disabled, s opens a sub-menu
    long id = 0;        // popups: the command
  };
  std::vector<Place> Report() {
    std::vector<Place> out;
    FILE* f = std::fopen(report_.c_str(), "rb");
    if (!f) return out;
    char line[2048];
    while (std::fgets(line, sizeof line, f)) {
      std::vector<std::string> c;
      std::string cur;
      for (char* p = line; *p && *p != '\n'; ++p)
        if (*p == '\t') {
          c.push_back(cur);
          cur.clear();
        } else {
          cur += *p;
        }
      c.push_back(cur);
      if (c.size() < 8) continue;
      Place pl;
      pl.kind = c[0];
      pl.level = std::atoi(c[1].c_str());
      pl.index = std::atoi(c[2].c_str());
      pl.r = RECT{std::atoi(c[3].c_str()), std::atoi(c[4].c_str()), std::atoi(c[5].c_str()), std::atoi(c[6].c_str())};
      pl.text = c[7];
      if (c.size() >= 10) pl.flags = c[8], pl.id = std::atol(c[9].c_str());
      out.push_back(pl);
    }
    std::fclose(f);
    return out;
  }
  std::vector<Place> Kind(const char* kind) {
    std::vector<Place> v;
    for (auto& p : Report())
      if (p.kind == kind) v.push_back(p);
    return v;
  }
  bool ClickAt(const RECT& r) {
    return Xdotool({"mousemove", std::to_string((r.left + r.right) / 2), std::to_string((r.top + r.bottom) / 2), "click",
                    "1"}) == 0;
  }
  // An unmanaged (override-redirect) window is shown over the point.
  bool PopupShownAt(const RECT& r) {
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    bool found = false;
    XSync(dpy_, False);
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy_, kids[i], &a) && a.override_redirect && a.map_state == IsViewable && x >= a.x &&
            x < a.x + a.width && y >= a.y && y < a.y + a.height)
          found = true;
      }
    if (kids) XFree(kids);
    return found;
  }
  // Managed windows of the program with their titles.
  std::vector<std::pair<Window, std::string>> Clients() {
    std::vector<std::pair<Window, std::string>> out;
    XSync(dpy_, False);
    for (long w : Longs(DefaultRootWindow(dpy_), XInternAtom(dpy_, "_NET_CLIENT_LIST", False))) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy_, static_cast<Window>(w), &a) && a.map_state == IsViewable)
        out.emplace_back(static_cast<Window>(w), Name(static_cast<Window>(w)));
    }
    return out;
  }
  // What the display holds when an answer did not come, for the failure's
  // message: the X focus, the window manager's clients, every top-level
  // window (mapped or not) with its title and the last boxes traced.
  std::string Situation() {
    std::ostringstream out;
    Window root, parent, *kids = nullptr, focus = 0;
    unsigned n = 0;
    int revert = 0;
    XSync(dpy_, False);
    XGetInputFocus(dpy_, &focus, &revert);
    out << "X focus 0x" << std::hex << focus << std::dec << "; clients:";
    for (auto& [w, name] : Clients()) out << " 0x" << std::hex << w << std::dec << " \"" << name << "\"";
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy_, kids[i], &a)) continue;
        // The frames openbox puts round the clients hold them as children.
        Window r2, p2, *inner = nullptr;
        unsigned m = 0;
        std::string name = Name(kids[i]);
        if (name.empty() && XQueryTree(dpy_, kids[i], &r2, &p2, &inner, &m))
          for (unsigned j = 0; j < m && name.empty(); ++j) name = Name(inner[j]);
        if (inner) XFree(inner);
        if (name.empty() && a.map_state != IsViewable) continue;
        out << "\n  0x" << std::hex << kids[i] << std::dec << " " << a.width << "x" << a.height << "+" << a.x << "+" << a.y
            << (a.map_state == IsViewable ? " viewable" : a.map_state == IsUnmapped ? " unmapped" : " unviewable")
            << (a.override_redirect ? " override" : "") << " \"" << name << "\"";
      }
    if (kids) XFree(kids);
    const std::vector<std::string> boxes = Boxes();
    for (size_t i = boxes.size() > 3 ? boxes.size() - 3 : 0; i < boxes.size(); ++i) out << "\n  box " << boxes[i];
    return out.str();
  }
  // The window is no longer shown (within ms).
  bool Unmapped(Window w, long ms) {
    return WaitFor([&] {
      for (auto& [still, name] : Clients())
        if (still == w) return false;
      return true;
    }, ms);
  }
  Window Client(const std::string& prefix, long ms) {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (name.compare(0, prefix.size(), prefix) == 0) found = w;
          return found != 0;
        },
        ms);
    return found;
  }
  // The program started on its data root, 管理資料 › 電子申告, Enter for
  // the e-Tax way in the method choice (kept as `subShot`): the filing
  // dialog 9016 in `dlg`.
  void OpenFilingDialog(Window* dlg, const char* subShot, const char* password = nullptr) {
    Window frame = password ? StartThroughLogIn(password) : StartToFrame();
    ASSERT_NE(frame, 0u) << "the start did not reach the frame";
    ASSERT_TRUE(Choose("管理資料", "電子申告"));
    Window sub = Client(wp::Cp932ToUtf8("電子申告方法の選択"), 30000);
    ASSERT_NE(sub, 0u) << "the method choice did not open";
    if (subShot) Shot(sub, subShot);
    ASSERT_TRUE(Press(sub, {"Return"}));
    *dlg = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (name == wp::Cp932ToUtf8("電子申告")) *dlg = w;
          return *dlg != 0;
        },
        30000))
        << "the filing dialog did not open" << OnScreen();
  }
  // The start on a data root whose user has a password: the log-in
  // answered with it, typed into the password field clicked (the user
  // field holds the last user), then the frame alone.
  Window StartThroughLogIn(const char* password) {
    app_ = Start({}, true);
    Window login = Client(wp::Cp932ToUtf8("ログイン"), kLoadedMs);
    if (!login) {
      ADD_FAILURE() << "no log-in: " << OnScreen();
      return 0;
    }
    Shot(login, "e2e-login.png");
    if (Xdotool({"mousemove", "--window", std::to_string(login), "200", "48", "click", "1"}) != 0 ||
        !TypeIn(login, password))
      return 0;
    Shot(login, "e2e-login-typed.png");
    if (!Press(login, {"Return"})) return 0;
    Window frame = Client(wp::Cp932ToUtf8("Wagemont２５"), kLoadedMs);
    if (!frame) ADD_FAILURE() << "no frame after the log-in: " << OnScreen();
    return frame && FrameAlone(frame) ? frame : 0;
  }
  // Types ASCII text into the focused control of `w`.
  bool TypeIn(Window w, const std::string& text) {
    return Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0 &&
           Xdotool({"sleep", "0.2", "type", "--delay", "80", text}) == 0;
  }
  // The program's windows and the message boxes it showed, for a failure.
  std::string OnScreen() {
    std::string all;
    for (auto& [w, name] : Clients()) all += name + " | ";
    for (auto& b : Boxes()) all += "box " + b;
    return all;
  }
  // A company's e-Tax filing data as another office left them: the user
  // identification number, the address, the tax office; general
  // withholding kind, nothing chosen.
  static bool FilingData(CompanyFile& db, const char* address, const char* office, const char* officeNo) {
    return db.Exec(std::string("UPDATE COMPT SET COMPT_UserDiscriminationNo = '1234567890123456', "
                               "COMPT_CompanyAddress1 = '") +
                   address + "', COMPT_ZeimusyoName = '" + office + "', COMPT_GensenOfficeNo = '" + officeNo +
                   "', COMPT_EtaxType = 0, COMPT_EtaxOutput = 0");
  }
  // The company's stored tax office: its name, a space, its number.
  static std::string StoredOffice(const std::string& dbFile) {
    CompanyFile db(dbFile);
    return db.Text("SELECT COMPT_ZeimusyoName FROM COMPT") + " " + db.Text("SELECT COMPT_GensenOfficeNo FROM COMPT");
  }
  // F3 in the filing dialog: the company filing information once shown
  // and settled (kept as `shot`), or 0.
  Window FilingInfo(Window dlg, const char* shot) {
    if (!Press(dlg, {"--delay", "300", "F3"})) return 0;
    Window info = Client(wp::Cp932ToUtf8("電子申告 修正"), 30000);
    if (info) Shot(info, shot);
    return info;
  }
  // The generated company with its filing data (`address`, tax office and
  // its number), the filing dialog opened by keys and its company
  // information 9055 over it (kept as `shot`).
  void FilingInfoOfTheGeneratedCompany(const char* address, const char* office, const char* number, const char* shot,
                                       std::string* dbFile, Window* dlg, Window* info) {
    ASSERT_NO_FATAL_FAILURE(Generate());
    *dbFile = FindCompanyFile(root_ + "/home");
    ASSERT_FALSE(dbFile->empty());
    {
      CompanyFile db(*dbFile);
      ASSERT_TRUE(db.ok());
      ASSERT_TRUE(FilingData(db, address, office, number));
    }
    ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(dlg, nullptr));
    *info = FilingInfo(*dlg, shot);
    ASSERT_NE(*info, 0u) << "the filing information did not open";
  }
  // A host folder as the program names it on its drive Z:.
  static std::string OnDriveZ(const std::string& host) {
    std::string win = "Z:" + host;
    for (char& c : win)
      if (c == '/') c = '\\';
    return win;
  }
  // Answers a message box of the program, if one shows within 200 ms, with Enter.
  // Waits until a file of the name is on the drives and every dialog has
  // closed, answering the boxes shown meanwhile; "" when it never came.
  std::string WrittenAndClosed(const std::string& name, int ms) {
    std::string file;
    const bool done = WaitFor(
        [&] {
          AnswerABox();
          file = OnDrives(name);
          return !file.empty() && Clients().size() == 1;
        },
        ms);
    return done ? file : std::string();
  }
  void AnswerABox() {
    if (Window box = Client("Wagemont", 200)) {
      Xdotool({"windowactivate", "--sync", std::to_string(box)});
      Xdotool({"key", "Return"});
    }
  }
  // A message box of the program by its exact title (the frame's title
  // starts alike), and Enter on it when one is shown.
  Window ProgramBox() {
    for (auto& [w, name] : Clients())
      if (name == "Wagemont") return w;
    return Window(0);
  }
  void AnswerProgramBox() {
    if (Window b = ProgramBox()) {
      Xdotool({"windowactivate", "--sync", std::to_string(b)});
      Xdotool({"key", "Return"});
    }
  }
  // The box `id` (any box when 0) among those traced after the first `from`.
  bool Traced(size_t from, long id) const {
    const std::vector<std::string> boxes = Boxes();
    for (size_t i = from; i < boxes.size(); ++i)
      if (id == 0 || boxes[i].rfind(std::to_string(id) + "\t", 0) == 0) return true;
    return false;
  }
  // A box is traced as the program shows it and reaches the server later,
  // on a loaded machine long after what showed it: "no box shown" then is
  // no answer. Waits for the program's box, Enter on it, and its end.
  bool EnterOnTheComingBox(long ms) {
    Window box = 0;
    if (!WaitFor([&] { return (box = ProgramBox()) != 0; }, ms)) return false;
    return Press(box, {"Return"}) && Unmapped(box, 15000);
  }
  // A generated company of 40 employees and the year 2025 as the data
  // root the program starts on (the generator's CLI, extra arguments after).
  void Generate(const std::vector<std::string>& extra = {}) {
    pid_t p = fork();
    if (p == 0) {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) dup2(devnull, 1);
      rmdir((root_ + "/home").c_str());
      std::vector<std::string> args = {"wmgen", "--employees", "40", "--months", "202501-202512", "--out", root_ + "/home"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> v;
      for (auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
      v.push_back(nullptr);
      execv(WM_WMGEN, v.data());
      _exit(127);
    }
    ASSERT_EQ(Reap(p, 120000), 0) << "the generator failed";
  }
  // The files on the mapped drives whose names end with `ext`.
  std::vector<std::string> OnDrivesEnding(const std::string& ext) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0) files.push_back(it->path());
    }
    return files;
  }
  // The menu's command, its search dialog (the second program window, kept
  // as `shot`) and F12 there: the list opens in the frame.
  void ListFromTheMenu(Window frame, const char* menu, const char* item, const char* shot) {
    ASSERT_TRUE(Choose(menu, item));
    Window search = 0;
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2 && (search = Clients().back().first) != 0; }, 30000))
        << "the search dialog of " << item << " did not open";
    Shot(search, shot);
    ASSERT_TRUE(Press(search, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
        << "the list did not open";
  }
  // F8 on the frame's screen: the print dialog. A screen still loading
  // when F8 came took no key: with nothing else shown, F8 again after a
  // while, as a person would.
  Window PrintDialog(Window frame) {
    if (!Press(frame, {"F8"})) return 0;
    const std::string title = wp::Cp932ToUtf8("印刷");
    Window print = 0;
    for (long waited = 0; !print && waited < kLoadedMs; waited += 15000) {
      if (waited && Clients().size() == 1 && !Press(frame, {"F8"})) return 0;
      print = Client(title, 15000);
    }
    if (!print) std::fprintf(stderr, "F8 opened no print dialog; %s\n", Situation().c_str());
    return print;
  }
  // F8 on the frame's screen, the print dialog's イメージ出力 (F7) and the
  // file `C:\Users\Documents\<name>.pri`: the set on disk, the boxes after
  // it answered.
  void SaveImageSet(Window frame, const std::string& name) {
    Window print = PrintDialog(frame);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F7"}));
    Window save = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
          for (auto& [w, title] : Clients())
            if (w != frame && w != print) save = w;
          return save != 0;
        },
        kLoadedMs))
        << "イメージ出力 asked for no file";
    const std::string docs = root_ + "/home/drives/c/Users/Documents/";
    ASSERT_TRUE(Retype(save, "C:\\Users\\Documents\\" + name + ".pri"));
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Exists(docs + name + ".pri") && Clients().size() == 1) return true;
          AnswerABox();
          return false;
        },
        kLoadedMs))
        << "no set was saved";
  }
  // F8 on the frame's screen and the print dialog's F9: the PDF dialog,
  // kept as `shot`.
  Window PdfDialog(Window frame, const char* shot) {
    Window print = PrintDialog(frame);
    if (!print || !Press(print, {"F9"})) return 0;
    Window pdf = Client(wp::Cp932ToUtf8("電子帳票(PDF)出力"), kLoadedMs);
    if (pdf) Shot(pdf, shot);
    return pdf;
  }
  // A labour-insurance screen of 社保・労保 (`item`, its conditions dialog
  // `dialog`) started by the dialog's F12, its page written by F8 and the
  // print dialog's F9: the PDF's text once it holds `want` (pictures kept
  // as e2e-`tag`*.png).
  // `fill`, when given, types the conditions first.
  void LabourPagePdf(const char* item, const char* dialog, const std::string& tag, const std::string& want,
                     std::string* text, const std::function<void(Window)>& fill = {}) {
    Window frame = StartToFrame();
    ASSERT_NE(frame, 0u) << "the start did not reach the frame";
    ASSERT_TRUE(Choose("社保・労保", item));
    Window cond = Client(wp::Cp932ToUtf8(dialog), 30000);
    ASSERT_NE(cond, 0u) << "the conditions dialog did not come up";
    if (fill) ASSERT_NO_FATAL_FAILURE(fill(cond));
    Shot(cond, ("e2e-" + tag + "-dialog.png").c_str());
    ASSERT_TRUE(Press(cond, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() && Clients().size() == 1; }, 40000))
        << "the screen did not open";
    Shot(frame, ("e2e-" + tag + ".png").c_str());
    Window pdf = PdfDialog(frame, ("e2e-" + tag + "-pdf.png").c_str());
    ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
    ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
    std::vector<std::string> files;
    ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
    ASSERT_TRUE(WaitFor([&] { return (*text = wmpdf::Text(files[0]).text).find(want) != std::string::npos; }, 30000))
        << "the PDF does not hold " << want << ":\n" << *text;
  }
  static std::string Grouped(long long n) {
    std::string s = std::to_string(n);
    for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3) s.insert(static_cast<size_t>(at), ",");
    return s;
  }
  // F8 on the frame's screen, then the print dialog's プレビュー(F8): the page
  // shows on the preview's grey (kept as `shot`); 閉じる(C) ends it, `closed`
  // (if given) is checked, the print dialog comes back and Esc ends it.
  void PreviewAndBack(Window frame, const char* shot, const std::function<void()>& closed = {}) {
    ASSERT_TRUE(Press(frame, {"F8"}));
    Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F8"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1 && GreyShare(frame) > 0.06; }, 30000)) << "no preview shown";
    if (HDC dc = SettledGrab(frame)) {
      Keep(dc, shot);
      DeleteDC(dc);
    }
    ASSERT_TRUE(Press(frame, {"alt+c"}));
    if (closed) closed();
    Window again = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(again, 0u) << "the print dialog did not come back after the preview";
    ASSERT_TRUE(Press(again, {"Escape"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
    ExpectAltFOpensTheFileMenu("after the print dialog");
  }
  // With no click since a dialog closed, Alt+F opens ファイル: the keyboard
  // is the frame's again.
  void ExpectAltFOpensTheFileMenu(const char* when) {
    ASSERT_EQ(Xdotool({"key", "alt+f"}), 0);
    std::vector<Place> items;
    EXPECT_TRUE(WaitFor([&] { return !(items = Kind("popup")).empty() && PopupShownAt(items[0].r); }, 10000))
        << "Alt+F " << when << " opened no menu";
    Xdotool({"key", "Escape", "Escape"});
    Closed();
  }
  // Waits until the window manager has handled every request made before
  // this call: it answers a frame-extents request in order with the rest.
  void WmCaughtUp() {
    XSetWindowAttributes a{};
    Window probe = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, 0, &a);
    const Atom extents = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe;
    e.xclient.message_type = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(dpy_);
    EXPECT_TRUE(WaitFor([&] { return !Longs(probe, extents).empty(); }, 10000)) << "the window manager did not answer";
    XDestroyWindow(dpy_, probe);
    XFlush(dpy_);
  }
  RECT RootRect(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, w, &a);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
    return RECT{x, y, x + a.width, y + a.height};
  }
  // The screen chosen from the menu opens in the frame: the questions before
  // it answered Yes, its notices OK.
  // A bonus round in process with two employees (201, 202) for the
  // ledger-form entry, and no attendance items in the bonus: Tab from the
  // list reaches the payments.
  void LedgerRound(CompanyFile& db, std::string* year) {
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, year));
    ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_PayBonusType = 1 WHERE ITEMT_ItemType = 1"));
    const char* const names[] = {"賞与一郎", "賞与花子"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(201 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"GroupID", "1"}, {"BasepayType", "1"}, {"ShugyoType", "1"}, {"ZeihyoType", "1"},
                                      {"BasebonusKin", "300000"}, {"KoyoType", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"},
                                      {"BirthYMD", "'1985-06-15 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  bool OpenedAnsweringYes(Window frame) {
    return WaitFor(
        [&] {
          if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
          if (Window box = Client("Wagemont", 200)) {
            Xdotool({"windowactivate", "--sync", std::to_string(box)});
            Xdotool({"key", "y"});
            if (Client("Wagemont", 300) == box) Xdotool({"key", "Return"});
          }
          return false;
        },
        40000);
  }
  // The program started on a fresh root until its frame carries the company.
  // Runs `write` with the program's data root at `home`, as an older
  // program left it there.
  static void OnDataRoot(const std::string& home, const std::function<void()>& write) {
    std::filesystem::create_directories(home + "/drives/c/data");
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    write();
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
  }
  // Runs `write` with the data manager on this program's instance, as the
  // older installations' makers read this program's layouts through it.
  static void WithDataManager(const std::function<void(_CSysDB*)>& write) {
    _CSysDB sys;
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys.Open(nullptr, nullptr, nullptr), 0);
    _CSysMngDB mng;
    _CSysSrvDB srv;
    _CDataMgr* data = _CDataMgr::Instance();
    data->SetSysDBObject(&sys);
    data->AttachObjects(&sys, &mng, &srv);
    write(&sys);
    data->SetSysMngDBObject(nullptr, nullptr);
    data->AttachObjects(nullptr, nullptr, nullptr);
    data->SetSysDBObject(nullptr);
    sys.Close();
  }
  // The confirmation of a first start's conversion (titled as the program).
  Window FirstStartConfirmation() {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (name == "Wagemont") found = w;
          return found != 0;
        },
        60000);
    return found;
  }
  // A first start's conversion once its questions are answered: the
  // progress, the completion box holding `done` (taken with Enter), the
  // log-in of the converted users (Enter), the frame on the first user's
  // company `company`, and the data selection, kept as `shot`.
  // The conversion stopped (SIGSTOP) while its progress dialog shows the
  // row text of the first of `companies` companies' `rows` payroll
  // employees: the dialog's picture on the display is read by comparing
  // it, pixel for pixel, with the progress dialog's own picture of each
  // text it could show there ("…\n社員情報(Wagemontデータ) n/rows …", n
  // from 1 to rows, the bar at the section's 40), drawn here off screen
  // beforehand (the rows pass by quickly). The returned catch keeps the
  // picture as `shot`, returns n (0 when none was seen) and lets the
  // program go on.
  std::function<int(const char*)> EmployeeRowsCatch(long companies, int rows) {
    auto own = std::make_shared<ClScaleDlg>(16, nullptr);
    if (own->StartScale(nullptr, "データコンバート中", "", 0, nullptr) != 0) return [](const char*) { return 0; };
    own->DispScale(40);
    HWND h = own->GetSafeHwnd();
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    // The client area's pixels, as the display shows a window (without
    // the caption and frame the window manager draws).
    auto picture = [own, h, wr, cr, origin, companies, rows](int n) {
      char text[512];
      std::snprintf(text, sizeof text,
                    "コンバート元の %ld 社中 1 社目のデータをコンバート中です。\n社員情報(Wagemontデータ) %d/%d をコンバートしています。 ",
                    companies, n, rows);
      own->DispScaleMsg(text);
      HDC dc = wp::RenderWindowToDC(h);
      SIZE sz;
      const std::vector<uint32_t> all = Pixels(dc, &sz);
      DeleteDC(dc);
      std::vector<uint32_t> px;
      for (int y = 0; y < cr.bottom; ++y)
        for (int x = 0; x < cr.right; ++x)
          px.push_back(all[static_cast<size_t>(y + origin.y - wr.top) * sz.cx + x + origin.x - wr.left]);
      return px;
    };
    auto key = [](const std::vector<uint32_t>& px) {
      return std::hash<std::string_view>()(
          std::string_view(reinterpret_cast<const char*>(px.data()), px.size() * sizeof(uint32_t)));
    };
    auto known = std::make_shared<std::map<size_t, int>>();
    for (int n = 1; n <= rows; ++n) (*known)[key(picture(n))] = n;
    return [this, own, picture, key, known, cr](const char* shot) {
      std::vector<uint32_t> last;
      HDC lastShot = nullptr;
      const long end = NowMs() + 240000;
      while (NowMs() < end) {
        Window dlg = 0;
        bool done = false;
        for (auto& [w, name] : Clients()) {
          if (name == wp::Cp932ToUtf8("データコンバート中")) dlg = w;
          done = done || name == "Wagemont" || name == wp::Cp932ToUtf8("ログイン");
        }
        if (done) break;  // the conversion ended before it was seen
        if (!dlg) {
          usleep(5000);
          continue;
        }
        kill(app_, SIGSTOP);
        XSync(dpy_, False);
        HDC g = Grab(dlg);
        int n = 0;
        if (g) {
          SIZE sz;
          last = Pixels(g, &sz);
          if (sz.cx == cr.right && sz.cy == cr.bottom)
            if (auto it = known->find(key(last)); it != known->end() && picture(it->second) == last) n = it->second;
          if (n) {
            Keep(g, shot);
            wp::SaveDCPng(g, (root_ + "/" + shot).c_str());
          }
          if (lastShot) DeleteDC(lastShot);
          lastShot = g;
        }
        kill(app_, SIGCONT);
        if (n) {
          DeleteDC(lastShot);
          return n;
        }
        usleep(2000);
      }
      if (lastShot) {
        Keep(lastShot, (std::string("unread-") + shot).c_str());
        DeleteDC(lastShot);
      }
      ADD_FAILURE() << "the employees' row text was not seen; the last picture of the dialog had "
                    << last.size() << " pixels against " << cr.right * cr.bottom;
      return 0;
    };
  }
  // After 選択(S) in データ選択: the frame alone, its title naming the
  // company; the boxes of the opening are answered.
  bool OpenedFromTheSelection(Window frame, const char* company) {
    return WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (w == frame && name.find(wp::Cp932ToUtf8(company)) != std::string::npos && Clients().size() == 1)
              return true;
          AnswerABox();
          return false;
        },
        kLoadedMs);
  }
  Window ConvertedToTheSelection(const std::string& done, const std::string& company, const char* shot,
                                 bool progressSeen = false) {
    const Window frame = ConvertedToTheFrame(done, company, progressSeen);
    if (!frame) return 0;
    EXPECT_TRUE(Choose("ファイル", "データ選択"));
    EXPECT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
    Shot(frame, shot);
    return frame;
  }
  // The same up to the frame on the first user's company `company`.
  Window ConvertedToTheFrame(const std::string& done, const std::string& company, bool progressSeen = false) {
    bool progress = progressSeen;
    auto ended = [&] {
      for (const std::string& line : Boxes())
        if (line.find(wp::Cp932ToUtf8(done.c_str())) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) progress = progress || name == wp::Cp932ToUtf8("データコンバート中");
          return ended();
        },
        240000))
        << "the conversion did not end with its message";
    EXPECT_TRUE(progress) << "no progress was shown";
    // The completion box takes Enter until the log-in shows.
    Window login = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) {
            if (name == wp::Cp932ToUtf8("ログイン")) login = w;
            if (name == "Wagemont" && Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0)
              Xdotool({"key", "Return"});
          }
          return login != 0;
        },
        60000))
        << "no log-in after the conversion";
    if (!login) return 0;
    // The first user named, without a password, taken with Enter.
    if (Xdotool({"windowactivate", "--sync", std::to_string(login)}) != 0 || Xdotool({"key", "Return"}) != 0) return 0;
    Window frame = Client(wp::Cp932ToUtf8("Wagemont２５"), 60000);
    auto seen = [&] {
      std::string all;
      for (const std::string& line : Boxes()) all += line;
      for (auto& [w, name] : Clients()) all += "[" + name + "]";
      return all;
    };
    EXPECT_NE(frame, 0u) << "the frame did not open: " << seen();
    if (!frame) return 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (w == frame && name.find(wp::Cp932ToUtf8(company.c_str())) != std::string::npos) return true;
          return false;
        },
        60000))
        << "the frame does not carry the user's company";
    return frame;
  }
  Window StartToFrame() {
    app_ = Start({}, true);
    Window frame = Client(wp::Cp932ToUtf8("Wagemont２５"), kLoadedMs);
    return frame && FrameAlone(frame) ? frame : 0;
  }
  // The frame named by its company and alone, the boxes of the opening
  // answered with Enter.
  bool FrameAlone(Window frame) {
    return WaitFor(
        [&] {
          auto shown = Clients();
          bool named = false;
          for (auto& [w, name] : shown)
            if (w == frame) named = name.find("] ") != std::string::npos && name.back() != ']';
          if (named && shown.size() == 1) return true;
          for (auto& [w, name] : shown)
            if (w != frame && Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0) Xdotool({"key", "Return"});
          return false;
        },
        kLoadedMs);
  }
  // Opens bar item i by a click; the popup's items once shown.
  std::vector<Place> OpenByClick(const Place& bar) {
    std::vector<Place> items;
    if (!ClickAt(bar.r)) return items;
    WaitFor([&] { return !(items = Kind("popup")).empty() && PopupShownAt(items[0].r); }, 15000);
    return items;
  }
  bool Closed() {
    return WaitFor([&] { return Kind("popup").empty(); }, 15000);
  }
  // Opens the bar menu whose text starts with `menu` by a click and clicks
  // its item starting with `item` (CP932 texts).
  bool Choose(const char* menu, const char* item) {
    std::vector<Place> bar;
    if (!WaitFor([&] { return !(bar = Kind("bar")).empty(); }, 30000)) return false;
    const std::string m = wp::Cp932ToUtf8(menu), want = wp::Cp932ToUtf8(item);
    for (auto& b : bar) {
      if (b.text.compare(0, m.size(), m) != 0) continue;
      for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto& it : OpenByClick(b))
          if (it.text.compare(0, want.size(), want) == 0) return ClickAt(it.r);
        Xdotool({"key", "Escape", "Escape"});
        Closed();
      }
    }
    return false;
  }
  // Presses with the left button at `from`, moves to `to` and releases.
  bool Drag(POINT from, POINT to) {
    return Xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y), "sleep", "0.2", "mousedown", "1",
                    "sleep", "0.2", "mousemove", std::to_string((from.x + to.x) / 2), std::to_string((from.y + to.y) / 2),
                    "sleep", "0.2", "mousemove", std::to_string(to.x), std::to_string(to.y), "sleep", "0.2", "mouseup",
                    "1"}) == 0;
  }
  // Types `text` into the focused edit of `dlg` in place of what it holds.
  // The backup dialog's file typed and Enter: true once the backup is at
  // `host` and the notice saying where it went is answered.
  bool BackUpTyped(Window dlg, const std::string& file, const std::string& host) {
    if (!Retype(dlg, file) || Xdotool({"key", "Return"}) != 0) return false;
    return WaitFor(
        [&] {
          if (!Exists(host)) return false;
          if (Clients().size() == 1) return true;
          AnswerABox();
          return false;
        },
        30000);
  }
  // The restore dialog's file typed and Enter: the question the restore
  // asks before writing over the open company, 0 when none came.
  Window RestoreAsking(Window dlg, const std::string& file) {
    if (!Retype(dlg, file) || Xdotool({"key", "Return"}) != 0) return 0;
    Window ask = 0;
    WaitFor([&] { return (ask = Client(wp::Cp932ToUtf8("データ復元"), 100)) != 0 && ask != dlg; }, 30000);
    return ask;
  }
  bool Retype(Window dlg, const std::string& text) {
    return Xdotool({"windowactivate", "--sync", std::to_string(dlg)}) == 0 &&
           Xdotool({"key", "End", "shift+Home", "Delete"}) == 0 &&
           Xdotool({"type", "--delay", "30", text}) == 0;
  }
  // A window of the program besides `frame`, once shown.
  Window Other(Window frame, long ms) {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (w != frame) found = w;
          return found != 0;
        },
        ms);
    return found;
  }
  void ExpectCentredOn(Window owner, Window w) {
    const RECT o = RootRect(owner), r = RootRect(w);
    EXPECT_NEAR((r.left + r.right) / 2, (o.left + o.right) / 2, 24);
    EXPECT_NEAR((r.top + r.bottom) / 2, (o.top + o.bottom) / 2, 40);
  }
  // Until the program ends: message boxes take Enter; the exit notice
  // (the big one) its OK button, clicked where its template puts it.
  // The bound is for a machine under load: the wait ends with the program.
  int AnswerUntilEnd(Window frame, long ms) {
    int rc = -1;
    const long start = NowMs();
    while (rc < 0 && NowMs() - start < ms) {
      rc = Reap(app_, 500);
      if (rc >= 0) break;
      for (auto& [w, name] : Clients()) {
        if (w == frame) continue;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy_, w, &a)) continue;
        if (a.width >= 400 && a.height >= 200)  // OK at (242, 136, 50, 14) of 300 x 156 units
          Xdotool({"mousemove", "--window", std::to_string(w), std::to_string(a.width * 267 / 300),
                   std::to_string(a.height * 143 / 156), "click", "1"});
        else if (Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0)
          Xdotool({"key", "Return"});
      }
    }
    if (rc >= 0) app_ = 0;
    return rc;
  }
  // The backup and export files in the user's data folder.
  std::vector<std::string> DataFiles() {
    std::vector<std::string> out;
    const std::string dir = root_ + "/home/drives/c/Users/Documents/Wagemont";
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string n = e->d_name; n.size() > 4 && (n.substr(n.size() - 4) == ".bak" || n.substr(n.size() - 4) == ".kxp"))
          out.push_back(n);
      closedir(d);
    }
    return out;
  }
  // The active MDI child's caption in the frame, found by its colour on the
  // server (frame window coordinates), and the middle of its close box;
  // empty when no child is shown.
  struct Caption {
    RECT r{0, 0, 0, 0};
    POINT close{0, 0};
    bool shown() const { return r.right > r.left; }
  };
  Caption ChildCaption(Window frame) {
    Caption c;
    HDC dc = SettledGrab(frame);
    if (!dc) return c;
    SIZE sz;
    const std::vector<uint32_t> px = Pixels(dc, &sz);
    DeleteDC(dc);
    const COLORREF sys = GetSysColor(COLOR_ACTIVECAPTION);
    const uint32_t cap = (uint32_t{GetRValue(sys)} << 16) | (uint32_t{GetGValue(sys)} << 8) | GetBValue(sys);
    auto at = [&](int x, int y) { return x < sz.cx && y < sz.cy && px[static_cast<size_t>(y) * sz.cx + x] == cap; };
    for (int y = 0; y < sz.cy && !c.shown(); ++y)
      for (int x = 0; x < sz.cx; ++x) {
        if (!at(x, y)) continue;
        int bottom = y;
        while (at(x + 1, bottom + 1)) ++bottom;
        // On the middle row the caption's last run of its colour ends at its
        // right edge, and the gap before that run is the close box.
        const int mid = (y + bottom) / 2;
        std::vector<std::pair<int, int>> runs;
        for (int i = x; i < sz.cx; ++i) {
          if (!at(i, mid)) continue;
          int j = i;
          while (at(j + 1, mid)) ++j;
          runs.emplace_back(i, j);
          i = j;
        }
        c.r = RECT{x, y, runs.back().second + 1, bottom + 1};
        if (runs.size() >= 2) c.close = POINT{(runs[runs.size() - 2].second + runs.back().first) / 2, mid};
        break;
      }
    return c;
  }  // A part of the frame's settled picture, (x, y) from the active child's
  // caption, against its reviewed image in testdata/k020.
  void PartMatches(Window frame, const Caption& c, int x, int y, int w, int h, const char* name,
                   const char* folder = "k020") {
    HDC dc = SettledGrab(frame);
    ASSERT_NE(dc, nullptr);
    HDC part = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
    SelectObject(part, bm);
    BitBlt(part, 0, 0, w, h, dc, c.r.left + x, c.r.top + y, SRCCOPY);
    PictureMatches(part, name, folder, (std::string("e2e-") + name + ".png").c_str());
    DeleteDC(part);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  // The part of the frame at (x, y), w by h, from the active pane's caption,
  // against its reviewed image once it has come to look like it: a box that
  // closed and the progress box that followed leave what they covered to be
  // drawn again at once (the bound is for a loaded machine, not for a
  // drawing that comes late).
  void PartSettlesAs(Window frame, int x, int y, int w, int h, const char* name, const char* folder) {
    const std::string ref = std::string(WM_TESTDATA) + "/" + folder + "/" + name + ".png";
    const char* update = std::getenv("WAGEMONT_UPDATE_REFS");
    Caption c;
    if (!(update && *update == '1')) {
      HBITMAP want = wp::LoadImageFile(ref.c_str());
      ASSERT_TRUE(want) << "missing reference " << ref;
      HDC wantDc = CreateCompatibleDC(nullptr);
      SelectObject(wantDc, want);
      SIZE ws;
      const std::vector<uint32_t> b = Pixels(wantDc, &ws);
      DeleteDC(wantDc);
      DeleteObject(want);
      ASSERT_EQ(ws.cx, w);
      ASSERT_EQ(ws.cy, h);
      WaitFor(
          [&] {
            if (!(c = ChildCaption(frame)).shown()) return false;
            HDC dc = SettledGrab(frame);
            if (!dc) return false;
            HDC part = CreateCompatibleDC(dc);
            HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
            SelectObject(part, bm);
            BitBlt(part, 0, 0, w, h, dc, c.r.left + x, c.r.top + y, SRCCOPY);
            SIZE ps;
            const std::vector<uint32_t> a = Pixels(part, &ps);
            DeleteDC(part);
            DeleteObject(bm);
            DeleteDC(dc);
            // As the comparison below counts a pixel unlike.
            long unlike = 0;
            for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
              const int d = std::abs(static_cast<int>(a[i] >> 16) - static_cast<int>(b[i] >> 16)) +
                            std::abs(static_cast<int>((a[i] >> 8) & 0xFF) - static_cast<int>((b[i] >> 8) & 0xFF)) +
                            std::abs(static_cast<int>(a[i] & 0xFF) - static_cast<int>(b[i] & 0xFF));
              unlike += d > 60;
            }
            return unlike <= static_cast<long>(a.size() / 100);
          },
          15000);
    }
    if (!c.shown()) WaitFor([&] { return (c = ChildCaption(frame)).shown(); }, 15000);
    ASSERT_TRUE(c.shown()) << name << ": no pane shows the caption of the active pane";
    PartMatches(frame, c, x, y, w, h, name, folder);
  }
  // A picture against its reviewed image testdata/<folder>/<ref>.png
  // (written there with WAGEMONT_UPDATE_REFS=1), kept as `kept`.
  void PictureMatches(HDC pic, const std::string& ref, const char* folder, const char* kept) {
    const std::string out = root_ + "/" + ref + ".png", path = std::string(WM_TESTDATA) + "/" + folder + "/" + ref + ".png";
    ASSERT_TRUE(wp::SaveDCPng(pic, out.c_str()));
    Keep(pic, kept);
    if (const char* u = std::getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1')
      std::filesystem::copy_file(out, path, std::filesystem::copy_options::overwrite_existing);
    wmtest::ExpectImageMatches(out, path, 0.01, ref);
  }
  // The tally's grid: its heading row, two employees and the totals line
  // below them (the headings above it name the month, which moves on).
  void GridMatches(Window frame, const Caption& c, const char* name) {
    PartMatches(frame, c, 0, 138, 940, 56, (std::string(name) + "_rows").c_str());
    PartMatches(frame, c, 0, 630, 940, 24, (std::string(name) + "_total").c_str());
  }
  void TitleMatches(Window frame, const Caption& c, const char* name) { PartMatches(frame, c, 0, 62, 400, 26, name); }
  // Enter on the calculation tables' <新規作成>: table 7 named OT7 of kind
  // 時間 made by its dialog (kept as `shot` when given) and F12.
  void NewTimeTable(Window frame, const char* shot) {
    ASSERT_TRUE(Press(frame, {"Return"}));
    Window add = Client(wp::Cp932ToUtf8("計算条件テーブルメンテナンス新規"), 30000);
    ASSERT_NE(add, 0u) << "Enter on <新規作成> opened no dialog";
    ASSERT_EQ(Xdotool({"type", "--delay", "80", "7"}), 0);
    ASSERT_TRUE(Press(add, {"Tab"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "80", "OT7"}), 0);
    ASSERT_TRUE(Press(add, {"alt+t"}));
    if (shot) Shot(add, shot);
    ASSERT_TRUE(Press(add, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  }
  // A whole window's settled picture against its reviewed image in
  // testdata/`folder`.
  void WindowMatches(Window w, const char* name, const char* folder) {
    HDC dc = SettledGrab(w);
    ASSERT_NE(dc, nullptr);
    const std::string out = root_ + "/" + name + ".png", ref = std::string(WM_TESTDATA) + "/" + folder + "/" + name + ".png";
    ASSERT_TRUE(wp::SaveDCPng(dc, out.c_str()));
    Keep(dc, (std::string("e2e-") + name + ".png").c_str());
    DeleteDC(dc);
    if (const char* u = std::getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1')
      std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    wmtest::ExpectImageMatches(out, ref, 0.01, name);
  }


  // 設定, its sub-menu 人事・就業, then the item `label` (CP932).
  void OpenPersonnelSetting(const char* label) {
    std::vector<Place> bar;
    ASSERT_TRUE(WaitFor([&] { return !(bar = Kind("bar")).empty(); }, 30000));
    const Place* settings = nullptr;
    for (auto& b : bar)
      if (b.text.find(wp::Cp932ToUtf8("設定")) == 0) settings = &b;
    ASSERT_NE(settings, nullptr);
    const Place* sub = nullptr;
    std::vector<Place> items = OpenByClick(*settings);
    for (auto& it : items)
      if (it.text.find(wp::Cp932ToUtf8("人事・就業")) == 0) sub = &it;
    ASSERT_NE(sub, nullptr) << "no 人事・就業 sub-menu";
    ASSERT_TRUE(ClickAt(sub->r));
    const Place* item = nullptr;
    std::vector<Place> subItems;
    ASSERT_TRUE(WaitFor([&] {
      subItems = Kind("popup");
      for (auto& it : subItems)
        if (it.level == 2 && it.text.find(wp::Cp932ToUtf8(label)) == 0) item = &it;
      return item != nullptr;
    }, 15000)) << "the sub-menu did not open: " << [&] {
      std::string all;
      for (auto& it : Report()) all += it.kind + "/" + std::to_string(it.level) + ":" + it.text + " | ";
      return all;
    }();
    ASSERT_TRUE(ClickAt(item->r));
  }
  // Whether a line of the operation logs holds `event` and `values`.
  bool Logged(const std::string& event, const std::string& values) {
    for (const auto& e : std::filesystem::directory_iterator(root_ + "/home/logs")) {
      std::FILE* f = std::fopen(e.path().c_str(), "rb");
      if (!f) continue;
      char line[4096];
      bool found = false;
      while (!found && std::fgets(line, sizeof line, f))
        found = std::strstr(line, event.c_str()) && (values.empty() || std::strstr(line, values.c_str()));
      std::fclose(f);
      if (found) return true;
    }
    return false;
  }
  // An employee seeded with his work group and calendar, the time cards
  // from 就業 › タイムカード入力, and his first day's 出社 and 退社 typed
  // in place; the current month as yyyy-mm and yyyymm.
  void TypeTheFirstDay(Window frame, CompanyFile& db, const char* name, const char* in, const char* out,
                       std::string* month, long* ym) {
    *ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    char m[48];
    std::snprintf(m, sizeof m, "%04ld-%02ld", *ym / 100, *ym % 100);
    *month = m;
    ASSERT_NO_FATAL_FAILURE(SeedTimeCards(db, m, name));
    ASSERT_TRUE(Choose("就業", "タイムカード入力"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the time cards did not open";
    ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Right", "Right", "Right", "Right"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "60", in}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "60", out}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
  }
  // Three employees, then 人事 › 社員履歴設定 until its window shows and
  // its opening is logged, with the second employee chosen.
  void OpenPersonnelRecords(Window frame, const std::string& dbFile) {
    ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
    {
      CompanyFile db(dbFile);
      ASSERT_TRUE(db.ok());
      ASSERT_TRUE(db.Exec("BEGIN"));
      const char* const names[] = {"山田太郎", "佐藤花子", "鈴木一郎"};
      for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(201 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                        {"WorkGroupID", "1"}, {"Sex", std::to_string(1 + i % 2)},
                                        {"NyushaYMD", "'2016-04-01 00:00:00'"}, {"BirthYMD", "'1990-01-20 00:00:00'"}}));
      ASSERT_TRUE(db.Exec("COMMIT"));
    }
    ASSERT_TRUE(Choose("人事", "社員履歴設定"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open";
    EXPECT_TRUE(WaitFor([&] { return Logged("\t13010\t10100\t", ""); }, 15000)) << "no log of the opening";
    // The list and the first employee's record arrive on their workers;
    // Down then chooses the second.
    usleep(1500 * 1000);
    ASSERT_TRUE(Press(frame, {"--delay", "300", "Down"}));
    usleep(1000 * 1000);
  }
  // Closes the frame's screen by F12, its questions answered; F12 again
  // where the screen, still busy with its workers, took none and shows
  // nothing else after a while, as a person would.
  void CloseScreen(Window frame, const char* what) {
    ASSERT_TRUE(Press(frame, {"F12"}));
    long pressed = NowMs();
    EXPECT_TRUE(WaitFor(
        [&] {
          const bool shown = ChildCaption(frame).shown();
          const size_t clients = Clients().size();
          if (!shown && clients == 1) return true;
          if (shown && clients == 1 && NowMs() - pressed > 15000) {
            Press(frame, {"F12"});
            pressed = NowMs();
          }
          AnswerABox();
          return false;
        },
        kLoadedMs))
        << "F12 left " << what << " open";
  }
  // Every window of the program but the frame closed and the frame's
  // screens closed, as a person would: Esc on a box or dialog (a box that
  // keeps it gets its default button), F12 on a screen. Whether anything
  // was shown on the way.
  // Clicks the close box of the frame's active screen.
  bool ClickCloseBox(Window frame) {
    const Caption c = ChildCaption(frame);
    if (!c.shown()) return false;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy_, frame, DefaultRootWindow(dpy_), c.close.x, c.close.y, &x, &y, &child);
    return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}) == 0;
  }
  bool CloseAllButTheFrame(Window frame) {
    bool shown = false;
    int tries = 0;
    WaitFor(
        [&] {
          const auto clients = Clients();
          bool other = false;
          for (auto& [w, name] : clients) {
            if (w == frame) continue;
            other = shown = true;
            if (Xdotool({"windowactivate", "--sync", std::to_string(w)}) != 0) continue;
            Xdotool({"key", "Escape"});
            // The filing dialogs keep open on Esc and end by F12.
            const bool f12 = name == wp::Cp932ToUtf8("電子申告方法の選択") || name == wp::Cp932ToUtf8("電子申告");
            if (!Unmapped(w, 1500)) Xdotool({"key", f12 ? "F12" : "Return"});
          }
          if (other) return false;
          if (ChildCaption(frame).shown()) {
            shown = true;
            // F12 closes a screen; one that takes no F12 (the calendar
            // menu) closes by its close box.
            if (++tries <= 2 || tries % 2) Press(frame, {"F12"});
            else ClickCloseBox(frame);
            // Until it has gone, or a question about it is shown.
            WaitFor([&] { return Clients().size() > 1 || !ChildCaption(frame).shown(); }, 1500);
            return false;
          }
          return true;
        },
        40000);
    return shown;
  }
  // Every command of every menu, sub-menus too, chosen by a click and its
  // windows closed again, but those in `skip` (CP932 texts; a sub-menu
  // whole). Each enabled command shows something or writes a box to the
  // trace; `disabled` gets the commands the menus grey out.
  // With `errors`, a box of a negative message id other than those counts
  // as a failure.
  // `half`: 0 walks every menu of the bar, 1 the first menus holding half
  // of its items, 2 the rest (one program per half keeps a walk's entry
  // short on a slow machine).
  void WalkEveryCommand(Window frame, const std::vector<std::string>& skip, std::vector<std::string>* walked,
                        std::vector<std::string>* disabled, const std::set<long>* errors = nullptr,
                        const std::map<std::string, long>* answers = nullptr, int half = 0) {
    std::vector<Place> bar;
    ASSERT_TRUE(WaitFor([&] { return !(bar = Kind("bar")).empty(); }, 30000)) << "no menu bar reported";
    size_t firstBar = 0, endBar = bar.size();
    if (half) {
      std::vector<size_t> items;
      for (const Place& b : bar) {
        items.push_back(OpenByClick(b).size());
        Xdotool({"key", "Escape", "Escape"});
        Closed();
      }
      const size_t all = std::accumulate(items.begin(), items.end(), size_t{0});
      size_t mid = 0;
      for (size_t sum = 0; mid < bar.size() && 2 * (sum + items[mid]) <= all; ++mid) sum += items[mid];
      mid = std::max<size_t>(mid, 1);
      (half == 1 ? endBar : firstBar) = mid;
    }
    auto skipped = [&](const std::string& text) {
      for (const std::string& k : skip)
        if (text.compare(0, wp::Cp932ToUtf8(k).size(), wp::Cp932ToUtf8(k)) == 0) return true;
      return false;
    };
    // Opens bar item b (and the sub-menu at item `sub`): the items shown.
    auto open = [&](size_t b, int sub) {
      std::vector<Place> items;
      for (int attempt = 0; attempt < 3 && items.empty(); ++attempt) {
        items = OpenByClick(bar[b]);
        if (!items.empty() && sub >= 0) {
          const Place it = items[static_cast<size_t>(sub)];
          items.clear();
          if (ClickAt(it.r))
            WaitFor([&] {
              items.clear();
              for (auto& p : Kind("popup"))
                if (p.level == 2) items.push_back(p);
              return !items.empty() && PopupShownAt(items[0].r);
            }, 15000);
        }
        if (items.empty()) {
          Xdotool({"key", "Escape", "Escape", "Escape"});
          Closed();
          // What the last command showed late (a box after its screen
          // closed) takes the clicks: closed too.
          CloseAllButTheFrame(frame);
        }
      }
      return items;
    };
    WalkDetails details;
    auto run = [&](const Place& it, const std::string& where) {
      std::fprintf(stderr, "walk: %s\n", where.c_str());
      const size_t boxes = Boxes().size();
      ASSERT_TRUE(ClickAt(it.r)) << where;
      // Until the command shows its screen, dialog or box: a box's window
      // follows its line in the trace.
      long told = 0;
      WaitFor([&] {
        if (Clients().size() > 1 || ChildCaption(frame).shown()) return true;
        if (!told && Boxes().size() > boxes) told = NowMs();
        return told && NowMs() - told > 3000;
      }, 15000);
      const bool shown = CloseAllButTheFrame(frame);
      EXPECT_TRUE(shown || Boxes().size() > boxes) << where << ": nothing was shown";
      const std::vector<std::string> now = Boxes();
      // A command listed with its answer must give that box, and no other.
      long answer = 0;
      if (answers)
        for (const auto& [path, id] : *answers)
          if (wp::Cp932ToUtf8(path.c_str()) == where) answer = id;
      bool answered = false;
      for (size_t i = boxes; i < now.size(); ++i) {
        const std::string& line = now[i];
        std::fprintf(stderr, "box: %s: %s", where.c_str(), line.c_str());
        const long id = std::strtol(line.c_str(), nullptr, 10);
        answered = answered || (answer && id == answer);
        if (errors) {
          EXPECT_TRUE(id >= 0 || errors->count(id) || id == answer) << where << ": an error box: " << line;
        }
        EXPECT_EQ(line.find(wp::Cp932ToUtf8("データベース")), std::string::npos) << where << ": " << line;
        EXPECT_EQ(line.find(wp::Cp932ToUtf8("ウィンドウの作成に失敗")), std::string::npos) << where << ": " << line;
        EXPECT_EQ(details.Check(where, line), "");
      }
      EXPECT_TRUE(!answer || answered) << where << ": its box " << answer << " was not shown";
      walked->push_back(where);
    };
    for (size_t b = firstBar; b < endBar; ++b) {
      std::vector<Place> items = open(b, -1);
      ASSERT_FALSE(items.empty()) << "menu " << bar[b].text << " did not open";
      Xdotool({"key", "Escape", "Escape"});
      Closed();
      for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = bar[b].text + " > " + items[i].text;
        if (items[i].text == "-" || skipped(items[i].text)) continue;
        if (items[i].flags.find('d') != std::string::npos) {
          disabled->push_back(where);
          continue;
        }
        if (items[i].flags.find('s') == std::string::npos) {
          std::vector<Place> now = open(b, -1);
          ASSERT_GT(now.size(), i) << where;
          ASSERT_NO_FATAL_FAILURE(run(now[i], where));
          continue;
        }
        std::vector<Place> subs = open(b, static_cast<int>(i));
        ASSERT_FALSE(subs.empty()) << where << " opened no sub-menu";
        Xdotool({"key", "Escape", "Escape", "Escape"});
        Closed();
        for (size_t j = 0; j < subs.size(); ++j) {
          const std::string inner = where + " > " + subs[j].text;
          if (subs[j].text == "-" || skipped(subs[j].text)) continue;
          if (subs[j].flags.find('d') != std::string::npos) {
            disabled->push_back(inner);
            continue;
          }
          std::vector<Place> now = open(b, static_cast<int>(i));
          ASSERT_GT(now.size(), j) << inner;
          ASSERT_NO_FATAL_FAILURE(run(now[j], inner));
        }
      }
    }
  }
  // A first start on both older products' installation of three
  // employees, its confirmation and the personnel company's closing-day
  // and pay-day dialog taken with F12.
  void MergedFirstStartAnswered() {
    const std::string home = root_ + "/home";
    OnDataRoot(home, [&] { WithDataManager([&](_CSysDB* sys) { convtest::WriteMergedInstallation(home, sys); }); });
    ASSERT_FALSE(HasFatalFailure());
    app_ = Start({}, true);
    const Window confirm = FirstStartConfirmation();
    ASSERT_NE(confirm, 0u) << "the confirmation did not show";
    ASSERT_TRUE(Press(confirm, {"F12"}));
    Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名：人事三"), 60000);
    ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
    ASSERT_TRUE(Press(info, {"F12"}));
  }
  // A first start on an older installation of payroll `version`: the
  // conversion by keys to the data selection, both companies on disk.
  void FirstStartConverts(int version);
  // Every command of a company's menus: none with an error box but those
  // saying this environment lacks what the command hands over to (the
  // delivery service, a viewer, help, documents, a browser, the support
  // tools). 終了 is not chosen.
  // `answers`: commands (menu paths) that answer the company's data with
  // the box given instead of a screen.
  void WalkEveryCommandOfTheCompany(Window frame, int half, const std::map<std::string, long>& answers = {}) {
    std::vector<std::string> walked, disabled;
    const std::set<long> environment = {-34000, -10061, -10064, -10065, -10066, -27600, -28100, -28103};
    ASSERT_NO_FATAL_FAILURE(WalkEveryCommand(frame, {"終了"}, &walked, &disabled, &environment, &answers, half));
    EXPECT_GT(walked.size(), 25u);
    std::string all;
    for (const std::string& w : disabled) all += w + " | ";
    std::fprintf(stderr, "walked %zu commands; disabled: %s\n", walked.size(), all.c_str());
  }
  // A box whose text starts with `want` (UTF-8) was written to the trace
  // after line `from` and is on the screen: Enter answers it.
  bool ToldAndAnswered(const std::string& want, size_t from, const char* shot = nullptr) {
    bool told = WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].find("\t" + want) != std::string::npos) return true;
          return false;
        },
        15000);
    Window box = Client("Wagemont", 10000);
    if (!box) return false;
    if (shot) Shot(DefaultRootWindow(dpy_), shot);  // the box over its screen
    Xdotool({"windowactivate", "--sync", std::to_string(box)});
    Xdotool({"key", "Return"});
    return told && WaitFor([&] { return Clients().size() == 1; }, 10000);
  }
  std::string report_;
  pid_t wm_ = 0;
};

TEST_F(EndToEndWm, EveryMenuOpensByMouseAndKeyboardAndTheAboutBoxIsCentred) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  std::vector<Place> bar;
  ASSERT_TRUE(WaitFor([&] { return !(bar = Kind("bar")).empty(); }, 30000)) << "no menu bar reported";
  // Every top-level menu by a click, closed by Escape twice.
  std::vector<std::string> firstByMouse;
  for (auto& b : bar) {
    std::vector<Place> items = OpenByClick(b);
    ASSERT_FALSE(items.empty()) << "menu " << b.text << " did not open";
    firstByMouse.push_back(items[0].text);
    ASSERT_EQ(Xdotool({"key", "Escape", "Escape"}), 0);
    ASSERT_TRUE(Closed()) << b.text;
  }
  // And from the keyboard: F10, Right to the menu, Down opens it.
  for (size_t i = 0; i < bar.size(); ++i) {
    std::vector<std::string> keys{"key", "F10"};
    for (size_t k = 0; k < i; ++k) keys.push_back("Right");
    keys.push_back("Down");
    ASSERT_EQ(Xdotool(keys), 0);
    std::vector<Place> items;
    ASSERT_TRUE(WaitFor([&] { return !(items = Kind("popup")).empty(); }, 15000)) << bar[i].text;
    EXPECT_EQ(items[0].text, firstByMouse[i]) << bar[i].text;
    ASSERT_EQ(Xdotool({"key", "Escape", "Escape"}), 0);
    ASSERT_TRUE(Closed()) << bar[i].text;
  }
  // The about box from the help menu, centred on the frame.
  const Place* help = nullptr;
  for (auto& b : bar)
    if (b.text.find(wp::Cp932ToUtf8("ヘルプ")) == 0) help = &b;
  ASSERT_NE(help, nullptr);
  std::vector<Place> items = OpenByClick(*help);
  const Place* about = nullptr;
  for (auto& it : items)
    if (it.text.find(wp::Cp932ToUtf8("バージョン情報")) == 0) about = &it;
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(ClickAt(about->r));
  Window box = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (auto& [w, name] : Clients())
      if (w != frame) box = w;
    return box != 0;
  }, 10000)) << "the about box did not open";
  const RECT fr = RootRect(frame), br = RootRect(box);
  EXPECT_NEAR((br.left + br.right) / 2, (fr.left + fr.right) / 2, 24);
  EXPECT_NEAR((br.top + br.bottom) / 2, (fr.top + fr.bottom) / 2, 40);
  Xdotool({"windowactivate", "--sync", std::to_string(box)});
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "the about box stayed open";
}

// The walk's check of details, on trace lines as the program writes them:
// the storage service's refusal told by its own command, then again under
// 賞与金種表's "no employee", is the earlier command's leftover; the same
// refusal told again by a second storage command, or by the same command
// twice, is not.
TEST(MenuWalkDetails, ADetailOfAnotherCommandUnderAnotherMessageIsALeftover) {
  const std::string dtl = wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\nクラウドストレージサービスはこの環境では利用できません。");
  const std::string refused = "-10361\t" + wp::Cp932ToUtf8("クラウドストレージへの接続に失敗しました。") + dtl + "\n";
  const std::string noEmployee = "-31500\t" + wp::Cp932ToUtf8("対象となる社員が見つかりません。");
  WalkDetails d;
  EXPECT_EQ(d.Check("A > send", refused), "");
  EXPECT_EQ(d.Check("A > send", refused), "");
  EXPECT_EQ(d.Check("B > upload", refused), "");
  EXPECT_EQ(d.Check("C > list", noEmployee + "\n"), "") << "a box without a detail";
  const std::string left = d.Check("C > list", noEmployee + dtl + "\n");
  EXPECT_NE(left.find("A > send"), std::string::npos) << left;
  EXPECT_EQ(d.Check("D > other", noEmployee + wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\n説明")), "")
      << "a detail of its own";
  // A system error's text, told by two commands under their own messages.
  const std::string system = wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\nNo such file or directory");
  EXPECT_EQ(d.Check("E > web", "-27600\tno browser" + system), "");
  EXPECT_EQ(d.Check("F > support", "-28103\tno support" + system), "");
}

// On a fresh data root where the clerk cancelled the first choice, every
// command of every menu chosen by a click: each shows something (a screen,
// a dialog or a box), none a database error, a failed window or a message
// without its text; the commands that need a company say to open or make
// one. 終了 ends the walk's program, so it is not chosen.
TEST_F(EndToEndWm, EveryMenuCommandOnAFreshRootWithTheFirstChoiceCancelled) {
  app_ = Start({}, true);
  Window frame = Client(wp::Cp932ToUtf8("Wagemont２５"), 60000);
  ASSERT_NE(frame, 0u) << "the program did not start";
  bool cancelled = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        auto shown = Clients();
        if (shown.size() == 1 && cancelled) return true;
        // No to the question about older data, then the new company's
        // dialog cancelled.
        for (auto& [w, name] : shown) {
          if (w == frame || Xdotool({"windowactivate", "--sync", std::to_string(w)}) != 0) continue;
          const bool box = name == "Wagemont";
          Xdotool({"key", box ? "n" : "Escape"});
          cancelled = cancelled || !box;
        }
        usleep(300000);
        return false;
      },
      60000))
      << "the first choice could not be cancelled" << [&] {
           std::string all;
           for (auto& [w, name] : Clients()) all += name + " | ";
           for (auto& b : Boxes()) all += "box " + b;
           return all;
         }();
  ASSERT_TRUE(FindCompanyFile(root_ + "/home").empty()) << "a company was made";
  std::vector<std::string> walked, disabled;
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommand(frame, {"終了"}, &walked, &disabled));
  EXPECT_GT(walked.size(), 20u);
  const std::string noCompany = wp::Cp932ToUtf8("会社データが開かれていません。");
  size_t told = 0;
  for (const std::string& line : Boxes()) told += line.find(noCompany) != std::string::npos;
  EXPECT_GT(told, 10u) << "the commands that need a company did not say so";
  std::string all;
  for (const std::string& w : disabled) all += w + " | ";
  std::fprintf(stderr, "walked %zu commands; disabled: %s\n", walked.size(), all.c_str());
}

// The same walk on the generated company: every command shows its screen,
// dialog or box and closes again, none with a database error, a failed
// window, a message without its text or an error box but those that say
// this environment lacks what the command hands over to (the delivery
// service, a viewer, help, documents, a browser, the support tools). 終了
// is not chosen; データ選択 and 新規作成 would leave the company, so their
// dialogs are closed unchosen like every other.
// The longest walks run in two programs, one for each half of what they
// walk, so that no entry nears its time limit on a slow machine.
class EndToEndWmHalves : public EndToEndWm, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndWmHalves, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param == 1 ? "FirstHalf" : "SecondHalf";
                         });

TEST_P(EndToEndWmHalves, EveryMenuCommandOnTheGeneratedCompany) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommandOfTheCompany(frame, GetParam()));
}

// The same walk on a company converted at first start: both older
// products left one company list (the paired company first, the first
// user's); the confirmation takes F12, the personnel company's closing-day
// and pay-day dialog F12, the completion and the log-in Enter, and on the
// paired company every command opens as on the generated company; one
// that cannot fails by its menu path. But four, which answer what the
// older company holds with their box, as on any company holding the same:
// its bonuses are paid in cash, so no bonus transfer finds anybody; its
// last bonus is of 2025 and its pay month of 2026, so the
// bonus tally has no bonus of the year; nobody is a part-timer, so the
// part-timers' duty schedule and time cards find nobody.
TEST_P(EndToEndWmHalves, EveryMenuCommandOnACompanyConvertedAtFirstStart) {
  ASSERT_NO_FATAL_FAILURE(MergedFirstStartAnswered());
  const Window frame = ConvertedToTheFrame("給与規定や社員情報を確認して下さい。", "給与一株式会社");
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(FrameAlone(frame)) << "the converted company's frame did not come alone";
  const std::map<std::string, long> answers = {{"賞与(R) > 賞与銀行振込(F)", -10800},
                                               {"管理資料(K) > 賞与集計表(R)", -25204},
                                               {"パート管理(X) > パート勤務予定管理(D)", -31300},
                                               {"パート管理(X) > タイムカード入力(U)", -31500}};
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommandOfTheCompany(frame, GetParam(), answers));
}

// A new company has no bonus round: 賞与銀行振込 and 賞与金種表 say to make
// the round in 賞与設定 first, and the help command says plainly that no
// help is installed (no host path, no file name); each box is the one
// written to the trace.
TEST_F(EndToEndWm, BonusTransfersBeforeAnyRoundAndHelpSayWhatToDo) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  struct Case {
    const char *menu, *item, *want;
  } cases[] = {
      {"賞与", "賞与銀行振込", "処理に必要なデータが登録されていません。\\r\\n賞与の処理は「賞与設定」で賞与を作成してから"},
      {"賞与", "賞与金種表", "処理に必要なデータが登録されていません。\\r\\n賞与の処理は「賞与設定」で賞与を作成してから"},
      {"ヘルプ", "Wagemontのヘルプ", "この環境にはヘルプがインストールされていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const size_t from = Boxes().size();
    ASSERT_TRUE(Choose(c.menu, c.item));
    EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8(c.want), from)) << "no such box";
    const std::vector<std::string> now = Boxes();
    for (size_t i = from; i < now.size(); ++i) {
      EXPECT_EQ(now[i].find(".chm"), std::string::npos) << now[i];
      EXPECT_EQ(now[i].find(":\\"), std::string::npos) << now[i];
    }
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && !ChildCaption(frame).shown(); }, 15000));
  }
}

TEST_F(EndToEndWm, ForcedCloseEndsTheProgramAndFreesTheSingleInstanceMark) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u);
  // Another client destroys the frame's window, as a forced close does.
  XDestroyWindow(dpy_, frame);
  XSync(dpy_, False);
  int rc = Reap(app_, 20000);
  ASSERT_GE(rc, 0) << "the program kept running without its window";
  app_ = 0;
  // The mark is free: a second start reaches its frame.
  EXPECT_NE(StartToFrame(), 0u) << "a second start was refused";
}

// Data an earlier build of this version left (a version row of 20.01.00
// and a column under its old name in the company, the menu table's old
// column names and version in the management database): the next start
// reaches the frame with both brought up to this build, each after a
// backup of its own under upgrade/.
TEST_F(EndToEndWm, EarlierBuildDataOpensOnTheNextStart) {
  ASSERT_NE(StartToFrame(), 0u) << "the first start did not reach the frame";
  Kill(app_);
  app_ = 0;
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("DELETE FROM SDBKT"));
    ASSERT_TRUE(db.Exec("INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES('', 200100)"));
    ASSERT_TRUE(db.Exec("ALTER TABLE SDETT RENAME COLUMN SDETT_Item TO SDETT_Value2"));
    CompanyFile mng(mngFile);
    ASSERT_TRUE(mng.ok()) << mngFile;
    ASSERT_TRUE(mng.Exec("UPDATE KKDKT SET KKDKT_SchemaVersion = 200000"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_KeyCode TO KMNKT_Text1"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_AccessKey TO KMNKT_KeyCode"));
    ASSERT_TRUE(mng.Exec("ALTER TABLE KMNKT RENAME COLUMN KMNKT_MaskFilter TO KMNKT_Value11"));
  }
  ASSERT_NE(StartToFrame(), 0u) << "the start on the earlier build's data did not reach the frame";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), 200101);
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM pragma_table_info('SDETT') WHERE name = 'SDETT_Item'"), 1);
  CompanyFile mng(mngFile);
  EXPECT_EQ(mng.Long("SELECT KKDKT_SchemaVersion FROM KKDKT"), 200001);
  EXPECT_EQ(mng.Long("SELECT COUNT(*) FROM pragma_table_info('KMNKT') WHERE name = 'KMNKT_AccessKey'"), 1);
  std::vector<std::string> backups;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(root_ + "/home/drives/c/upgrade", ec))
    backups.push_back(e.path().filename().string());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].rfind("KKVR25MNGDB-V200000-", 0), 0u) << backups[0];
  EXPECT_EQ(backups[1].rfind("KKVR25SRVDB001-V200100-", 0), 0u) << backups[1];
}

// A first start on a data root where version 20 of the payroll product
// left two companies: the confirmation (24000) takes F12, the conversion
// shows its progress and ends with 32001, which takes Enter; the log-in of
// the converted users takes Enter, the frame opens that user's company and
// the data selection lists both converted companies.
TEST_F(EndToEndWm, FirstStartConvertsAnOlderInstallation) { ASSERT_NO_FATAL_FAILURE(FirstStartConverts(20)); }
// The same of version 10, whose menu's form indexes are checked against
// the report settings: the program has installed them by then.
TEST_F(EndToEndWm, FirstStartConvertsVersionTen) { ASSERT_NO_FATAL_FAILURE(FirstStartConverts(10)); }

void EndToEndWm::FirstStartConverts(int version) {
  const std::string home = root_ + "/home";
  wmtest::OlderInstallSpec spec;
  spec.version = version;
  OnDataRoot(home, [&] { WithDataManager([&](_CSysDB* sys) { convtest::WriteOlderInstallation(home, sys, spec); }); });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  const std::string of = version == 20 ? "" : "-" + std::to_string(version);
  Shot(confirm, ("e2e-first-start-confirm" + of + ".png").c_str());
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const Window frame = ConvertedToTheSelection("データコンバートが完了しました。", "旧二株式会社",
                                               ("e2e-first-start-selection" + of + ".png").c_str());
  ASSERT_NE(frame, 0u);
  // On disk: both companies catalogued, at this build's data version.
  const std::string dbFile = FindCompanyFile(home);
  ASSERT_FALSE(dbFile.empty());
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB00"), 8, "MNGDB");
  CompanyFile mngDb(mngFile);
  ASSERT_TRUE(mngDb.ok()) << mngFile;
  EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 2);
  EXPECT_FALSE(Exists(home + "/settings/convert.journal"));
}

// A first start on a data root where the personnel product left two
// companies of its own: the confirmation (24000) takes F12; the
// closing-day and pay-day dialog (24006) asks each company's settings and
// takes, for the first, closing on the 15th, pay on the 10th of the next
// month by the closing day, its year's dates shown; OK, the progress, the
// completion that asks to check the pay rules (32002), the log-in, and the
// data selection of both companies; on disk the first company's pay
// calendar and company row hold what was typed.
TEST_F(EndToEndWm, FirstStartConvertsThePersonnelProductsCompanies) {
  const std::string home = root_ + "/home";
  OnDataRoot(home, [&] { convtest::WritePersonnelInstallation(home, "", false); });
  ASSERT_FALSE(HasFatalFailure());
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名：人事一株式会社"), 60000);
  ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(info)}), 0);
  // Each column's list drops with Space over the cursor cell; Home, Down
  // and Enter choose: closing day 15, pay day 10, the next month, by the
  // closing day.
  auto choose = [&](int pos) {
    std::vector<std::string> keys = {"key", "--delay", "60", "space", "Home"};
    for (int i = 0; i < pos; ++i) keys.push_back("Down");
    keys.push_back("Return");
    return Xdotool(keys) == 0;
  };
  ASSERT_TRUE(choose(14));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(9));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(1));
  ASSERT_EQ(Xdotool({"key", "Right"}), 0);
  ASSERT_TRUE(choose(0));
  Shot(info, "e2e-first-start-convinfo.png");
  // The whole screen: nothing lies over the dialog.
  if (HDC screen = SettledGrab(DefaultRootWindow(dpy_))) {
    Keep(screen, "e2e-first-start-convinfo-screen.png");
    DeleteDC(screen);
  }
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "人事二株式会社",
                                               "e2e-first-start-personnel-selection.png");
  ASSERT_NE(frame, 0u);
  // On disk: the new company files (not the source's of the same number).
  std::string company, second, mngFile;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".mdf") continue;
    if (name.rfind("KKVR25SRVDB001", 0) == 0) company = e.path().string();
    if (name.rfind("KKVR25SRVDB002", 0) == 0) second = e.path().string();
    if (name.rfind("KKVR25MNGDB", 0) == 0) mngFile = e.path().string();
  }
  ASSERT_FALSE(company.empty());
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(mngFile.empty());
  CompanyFile mngDb(mngFile);
  ASSERT_TRUE(mngDb.ok()) << mngFile;
  EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 2);
  CompanyFile db(company);
  ASSERT_TRUE(db.ok()) << company;
  // April's pay month closes on 4/15 and pays on 5/10.
  EXPECT_EQ(db.Text("SELECT PCLDT_CloseDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-15");
  EXPECT_EQ(db.Text("SELECT PCLDT_PayDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-05-10");
  EXPECT_EQ(db.Long("SELECT COMPT_PayYMKijun FROM COMPT"), 1) << "by the closing day";
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  // The second kept the dialog's defaults: closing on the 20th, pay on the
  // 25th of the same month, by the pay day.
  CompanyFile other(second);
  ASSERT_TRUE(other.ok()) << second;
  EXPECT_EQ(other.Text("SELECT PCLDT_CloseDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-20");
  EXPECT_EQ(other.Text("SELECT PCLDT_PayDate4 FROM PCLDT WHERE PCLDT_CurrentPayYear = 2026").substr(0, 10), "2026-04-25");
  EXPECT_EQ(other.Long("SELECT COMPT_PayYMKijun FROM COMPT"), 0);
  EXPECT_FALSE(Exists(home + "/settings/convert.journal"));
}

// The older products' backups handed to the program: the payroll
// product's backup cabinet at データ復元, with the personnel product's
// cabinet of the same company named at the question that asks for it,
// and the payroll product's export file at データインポート each become a
// company of the next number, named by the box that ends them; データ選択
// lists them under the company's name, and the employee screen shows the
// backups' employees (one both products hold once). The clerk's files
// stay as they were.
TEST_F(EndToEndWm, OlderBackupsBecomeCompaniesAtRestoreAndImport) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string home = root_ + "/home", docs = home + "/drives/c/Users/Documents/Wagemont";
  std::string cabSha, fileSha;
  {
    const convtest::OlderExportPair files =
        convtest::OlderExportFilesOf(root_ + "/older", "旧給与株式会社", {{1, "給与一郎"}, {2, "給与二郎"}, {3, "給与三郎"}},
                                     {{3, "人事三郎"}, {4, "人事四郎"}});
    ASSERT_FALSE(HasFailure());
    std::filesystem::create_directories(docs + "/older");
    std::ofstream(docs + "/older/zamexp.tmp", std::ios::binary) << files.payroll;
    std::ofstream(docs + "/older/qelexp.tmp", std::ios::binary) << files.personnel;
    std::ofstream(docs + "/older.kxp", std::ios::binary) << files.payroll;
    // The cabinet as the older product's backup wrote it.
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    ClBkupCab cab;
    EXPECT_EQ(cab.CreateFromFile("C:\\Users\\Documents\\Wagemont\\older.cab",
                                 "C:\\Users\\Documents\\Wagemont\\older\\zamexp.tmp"),
              1);
    EXPECT_EQ(cab.CreateFromFile("C:\\Users\\Documents\\Wagemont\\olderqel.cab",
                                 "C:\\Users\\Documents\\Wagemont\\older\\qelexp.tmp"),
              1);
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
    std::filesystem::remove_all(docs + "/older");
    cabSha = wpdb::Sha256(Slurp(docs + "/older.cab")) + wpdb::Sha256(Slurp(docs + "/olderqel.cab"));
    fileSha = wpdb::Sha256(Slurp(docs + "/older.kxp"));
  }
  auto exactly = [&](const std::string& title, long ms) {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients())
            if (name == title && w != frame) found = w;
          return found != 0;
        },
        ms);
    return found;
  };
  // A box of `id` shown after `from`, answered with `key`.
  auto answer = [&](const char* id, size_t from, const char* key, const char* shot) {
    const bool told = WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].rfind(std::string(id) + "\t", 0) == 0) return true;
          return false;
        },
        120000);
    Window box = exactly("Wagemont", 10000);
    if (!told || !box) {
      Shot(DefaultRootWindow(dpy_), "e2e-older-not-told.png");
      return false;
    }
    if (shot) Shot(DefaultRootWindow(dpy_), shot);
    return Xdotool({"windowactivate", "--sync", std::to_string(box)}) == 0 && Xdotool({"key", key}) == 0;
  };
  std::string mngFile = FindCompanyFile(home);
  ASSERT_FALSE(mngFile.empty());
  const std::string firstFile = mngFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  auto employees = [&](long no, long count) {
    std::string f = firstFile;
    char part[16];
    std::snprintf(part, sizeof part, "SRVDB%03ld", no);
    f.replace(f.find("SRVDB001"), 8, part);
    CompanyFile db(f);
    std::vector<std::string> names;
    if (!db.ok()) return names;
    for (long id = 1; id <= count; ++id)
      names.push_back(db.Text("SELECT SHEDT_Name FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(id)));
    return names;
  };
  std::vector<std::string> want = {wp::Cp932ToUtf8("給与一郎"), wp::Cp932ToUtf8("給与二郎"),
                                   wp::Cp932ToUtf8("給与三郎")};
  // The selection and the employee screen of the open company.
  auto lookAt = [&](const char* selection, const char* list) {
    ASSERT_TRUE(Choose("ファイル", "データ選択"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
    Shot(frame, selection);
    CloseAllButTheFrame(frame);  // the selection closes; whether anything showed is not asked
    ASSERT_TRUE(Choose("人事", "社員履歴設定"));
    ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the employee screen did not open: " << [&] {
      Shot(DefaultRootWindow(dpy_), "e2e-older-no-employees.png");
      std::string all;
      for (const std::string& b : Boxes()) all += b;
      return all;
    }();
    usleep(1500 * 1000);  // the list arrives on its worker
    Shot(frame, list);
    CloseScreen(frame, "the employee screen");
  };

  // データ復元 of the cabinet, the personnel cabinet named after it.
  size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  Window dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\older.cab"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("32006", from, "Return", "e2e-older-restore-ask.png")) << "the personnel cabinet was not asked for";
  Window second = 0;
  ASSERT_TRUE(WaitFor([&] { return (second = exactly(wp::Cp932ToUtf8("データ復元"), 100)) != 0; }, 30000))
      << "no file dialog for the personnel cabinet";
  ASSERT_TRUE(Retype(second, "C:\\Users\\Documents\\Wagemont\\olderqel.cab"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("10620", from, "Return", "e2e-older-restore-made.png"))
      << "the restore did not name its company: " << [&] {
           std::string all;
           for (const std::string& b : Boxes()) all += b;
           return all;
         }();
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000));
  {
    std::vector<std::string> both = want;
    both.push_back(wp::Cp932ToUtf8("人事四郎"));
    EXPECT_EQ(employees(2, 4), both);
  }
  ASSERT_NO_FATAL_FAILURE(lookAt("e2e-older-restore-selection.png", "e2e-older-restore-employees.png"));

  // データインポート of the export file.
  from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データインポート"));
  dlg = Client(wp::Cp932ToUtf8("データインポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\older.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(answer("10620", from, "Return", "e2e-older-import-made.png")) << "the import did not name its company";
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000));
  EXPECT_EQ(employees(3, 3), want);
  ASSERT_NO_FATAL_FAILURE(lookAt("e2e-older-import-selection.png", "e2e-older-import-employees.png"));

  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 3);
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT WHERE KDBKT_CompanyId IN (2, 3) AND KDBKT_RVN_Mode = 0 AND "
                     "KDBKT_Text1 = '" + wp::Cp932ToUtf8("旧給与株式会社") + "'"),
            2);
  EXPECT_EQ(wpdb::Sha256(Slurp(docs + "/older.cab")) + wpdb::Sha256(Slurp(docs + "/olderqel.cab")), cabSha);
  EXPECT_EQ(wpdb::Sha256(Slurp(docs + "/older.kxp")), fileSha);
  for (const char* leaf : {"tempBkupZam", "tempBkupQel", "tempBkupChk"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(firstFile).parent_path() / leaf)) << leaf;
}

// A first start on a data root where both older products left one
// company list (a payroll company paired with a personnel one, a payroll
// company alone, a personnel company alone): the confirmation (24000)
// takes F12, the closing-day dialog (24006) asks only the personnel-only
// company's settings and takes F12, the progress (caught showing the
// paired company's payroll employees "n/299"), the completion asking to
// check the pay rules, the log-in of the payroll ADMIN onto the paired
// company, the data selection of the three; the employee list of the
// paired company lists the employee only the personnel product held, with
// that product's address, in what it shows and what it exports (F9).
TEST_F(EndToEndWm, FirstStartMergesBothProductsCompanies) {
  const std::string home = root_ + "/home";
  // 300 employees in the paired company: 299 of the payroll product
  // (1, 2, 4 … 300), the personnel product's 2 and 3.
  constexpr int kPaired = 300, kPayrollRows = kPaired - 1;
  OnDataRoot(home, [&] {
    WithDataManager([&](_CSysDB* sys) { convtest::WriteMergedInstallation(home, sys, kPaired); });
  });
  ASSERT_FALSE(HasFatalFailure());
  // Mid-run the dialog shows the paired company's payroll employees one
  // by one, of three companies.
  const std::function<int(const char*)> caught = EmployeeRowsCatch(3, kPayrollRows);
  app_ = Start({}, true);
  const Window confirm = FirstStartConfirmation();
  ASSERT_NE(confirm, 0u) << "the confirmation did not show";
  Shot(confirm, "e2e-first-start-merged-confirm.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(confirm)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window info = Client(wp::Cp932ToUtf8("データコンバート - 会社名：人事三"), 60000);
  ASSERT_NE(info, 0u) << "the closing-day and pay-day dialog did not show";
  Shot(info, "e2e-first-start-merged-convinfo.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(info)}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  const int at = caught("e2e-first-start-merged-progress.png");
  EXPECT_GE(at, 1);
  EXPECT_LE(at, kPayrollRows);
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "給与一株式会社",
                                               "e2e-first-start-merged-selection.png", at > 0);
  ASSERT_NE(frame, 0u);
  std::string mngFile, paired;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".mdf") continue;
    if (name.rfind("KKVR25MNGDB", 0) == 0) mngFile = e.path().string();
    if (name.rfind("KKVR25SRVDB001", 0) == 0) paired = e.path().string();
  }
  ASSERT_FALSE(mngFile.empty());
  ASSERT_FALSE(paired.empty());
  {
    CompanyFile mngDb(mngFile);
    ASSERT_TRUE(mngDb.ok()) << mngFile;
    EXPECT_EQ(mngDb.Long("SELECT count(*) FROM KDBKT"), 3);
    EXPECT_EQ(mngDb.Text("SELECT KDBKT_Text1 FROM KDBKT WHERE KDBKT_CompanyId = 3"), wp::Cp932ToUtf8("人事三株式会社"));
    CompanyFile db(paired);
    ASSERT_TRUE(db.ok()) << paired;
    EXPECT_EQ(db.Long("SELECT count(*) FROM SHEDT"), kPaired)
        << "employees 1, 2 and 4 on of the payroll side, 3 of the personnel one";
    EXPECT_EQ(db.Text("SELECT SHEDT_Address1 FROM SHEDT WHERE SHEDT_ShainID = 3"),
              wp::Cp932ToUtf8(wmtest::OlderInstallPersonnelAddress().c_str()));
  }
  // The paired company, first in the list and chosen, opened with 選択(S).
  ASSERT_TRUE(Press(frame, {"alt+s"}));
  usleep(1500 * 1000);
  ASSERT_TRUE(OpenedFromTheSelection(frame, "給与一株式会社")) << "選択(S) did not open the paired company";
  Shot(frame, "e2e-first-start-merged-opened.png");
  ASSERT_TRUE(Choose("人事", "社員一覧表"));
  Window search = Client(wp::Cp932ToUtf8("社員一覧表検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-first-start-merged-list.png");
  // The cursor onto employee 3's row and along it to the address columns.
  {
    std::vector<std::string> keys = {"--delay", "80", "Down", "Down"};
    for (int i = 0; i < 11; ++i) keys.push_back("Right");
    ASSERT_TRUE(Press(frame, keys));
  }
  Shot(frame, "e2e-first-start-merged-address.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員一覧.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員一覧.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"給与一郎", "給与二郎", "人事三郎", "給与300郎", "総社員数：300人"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // Employee 3's line carries the address stored.
  const size_t line = body.find("\n3,");
  ASSERT_NE(line, std::string::npos) << "no line of employee 3";
  const std::string third = body.substr(line + 1, body.find('\n', line + 1) - line - 1);
  EXPECT_NE(third.find("\"" + wmtest::OlderInstallPersonnelAddress() + "\""), std::string::npos)
      << "the personnel product's address: " << wp::Cp932ToUtf8(third.c_str());
}

// The paired company of the merged first start opened with 選択(S): the
// period bar shows the latest pay month and the processing month of the
// converted company (令和 8年 4月 and 3月, the older payroll product's
// months), its pay group and the month buttons, as for a company made here
// (the reviewed picture of the bar); on disk the same two months.
TEST_F(EndToEndWm, FirstStartMergedCompanyOpensOnItsPayPeriod) {
  ASSERT_NO_FATAL_FAILURE(MergedFirstStartAnswered());
  const Window frame = ConvertedToTheSelection("給与規定や社員情報を確認して下さい。", "給与一株式会社",
                                               "e2e-first-start-period-selection.png");
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(Press(frame, {"alt+s"}));
  ASSERT_TRUE(OpenedFromTheSelection(frame, "給与一株式会社")) << "選択(S) did not open the paired company";
  EXPECT_TRUE(Boxes().empty() || Boxes().back().find(wp::Cp932ToUtf8("給与規定や社員情報")) != std::string::npos)
      << "a box at the opening: " << Boxes().back();
  Shot(frame, "e2e-first-start-period-opened.png");
  // The bar below the menu: 最新給与月 令和 8年 4月, 給与処理月 with its
  // buttons and 令和 8年 3月給与, 支給グループ 標準グループ.
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, Caption{}, 0, 18, 760, 24, "first_start_merged_period", "convert"));
  std::string paired;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
    if (e.path().extension() == ".mdf" && e.path().filename().string().rfind("KKVR25SRVDB001", 0) == 0)
      paired = e.path().string();
  CompanyFile db(paired);
  ASSERT_TRUE(db.ok()) << paired;
  EXPECT_EQ(db.Long("SELECT PCNTT_CurrentPayYM FROM PCNTT WHERE PCNTT_SelectFlag = 1"), 202603);
  EXPECT_EQ(db.Long("SELECT NOWDT_PRNewYM FROM NOWDT"), 202604);
}

// This program's export file of an earlier data version (150000, made
// from the clerk's own データエクスポート as that build wrote it) at
// データインポート: the company of the next number, named by the box that
// ends it, listed in データ選択; on disk at this build's data version with
// its source version recorded (DLGIT 26000 branch 1 "150000").
TEST_F(EndToEndWm, EarlierVersionExportFileBecomesACompanyAtImport) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string home = root_ + "/home", docs = home + "/drives/c/Users/Documents/Wagemont";
  // A box of `id` shown after `from` (its line in the trace), answered
  // with Enter.
  auto told = [&](const char* id, size_t from) {
    return WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].rfind(std::string(id) + "\t", 0) == 0) {
              AnswerABox();
              return Clients().size() == 1;
            }
          return false;
        },
        120000);
  };
  size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データエクスポート"));
  Window dlg = Client(wp::Cp932ToUtf8("データエクスポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the export dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\now.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(told("10621", from)) << "the export did not say where its file went";
  const std::string earlier = wmtest::EarlierExportFile(Slurp(docs + "/now.kxp"), 150000);
  ASSERT_FALSE(earlier.empty()) << "no export file was written";
  std::ofstream(docs + "/v15.kxp", std::ios::binary) << earlier;

  from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データインポート"));
  dlg = Client(wp::Cp932ToUtf8("データインポート"), 30000);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ASSERT_TRUE(Retype(dlg, "C:\\Users\\Documents\\Wagemont\\v15.kxp"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  // An earlier version's file carries no end: the clerk is shown what it holds first.
  ASSERT_TRUE(told("10623", from)) << "the import did not show what the earlier file holds";
  ASSERT_TRUE(told("10624", from)) << "the import did not name its company: " << [&] {
    Shot(DefaultRootWindow(dpy_), "e2e-earlier-import-not-told.png");
    std::string all;
    for (const std::string& b : Boxes()) all += b;
    return all;
  }();
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
  Shot(frame, "e2e-earlier-import-selection.png");
  CloseAllButTheFrame(frame);

  std::string file = FindCompanyFile(home);
  ASSERT_FALSE(file.empty());
  std::string mngFile = file;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  file.replace(file.find("SRVDB001"), 8, "SRVDB002");
  CompanyFile db(file);
  ASSERT_TRUE(db.ok()) << file;
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(db.Text("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1"), "150000");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT WHERE KDBKT_CompanyId = 2 AND KDBKT_RVN_Mode = 0"), 1);
}

// Backup and restore from the File menu, typed file names, what lands on
// disk, and the end the restore asks for through the exit notice, whose
// export is of the restored company.
TEST_F(EndToEndWm, BackupAndRestoreFromTheFileMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string file = "C:\\Users\\Documents\\Wagemont\\e2e.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  ExpectCentredOn(frame, dlg);
  if (HDC shot = SettledGrab(DefaultRootWindow(dpy_))) {  // the whole screen: the dialog over its frame
    Keep(shot, "e2e-dialog-centred.png");
    DeleteDC(shot);
  }
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/e2e.bak";
  // The backup ends by saying where its file went: that notice is answered.
  EXPECT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  // No file proposed: Enter opens the open dialog in the backup folder,
  // where the backup's name alone is typed.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(dlg)}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const Window open = Client(wp::Cp932ToUtf8("開く"), 30000);
  ASSERT_NE(open, 0u) << "Enter on the empty restore dialog opened no file dialog";
  ASSERT_TRUE(Retype(open, "e2e.bak"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("開く"), 0) == 0; }, 30000)) << "the file dialog stayed";
  // The chosen file is the restore's: Enter runs it. The backup is of the
  // open company: asked first, and added as another.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(dlg)}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  Window ask = 0;
  WaitFor([&] { return (ask = Client(wp::Cp932ToUtf8("データ復元"), 100)) != 0 && ask != dlg; }, 30000);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  // The restored company becomes number 2; the program ends after its
  // notices, and the exit export is of company 2.
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  bool second = false;
  for (auto& n : DataFiles()) second = second || n.rfind("Wagemont_002_", 0) == 0;
  EXPECT_TRUE(second) << "no exit export of the restored company";
}

// A bonus amount typed and saved, a backup, the amount changed, and the
// restore of that backup answered 上書き from the question it asks: the
// program ends after its notices; the amount is the backup's again, the
// catalogue holds the company once, and the next start's data selection
// lists it (e2e-restore-over-selection.png).
TEST_F(EndToEndWm, ARestoreOverTheCompanyBringsBackItsBonusAmount) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::string year;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_NO_FATAL_FAILURE(LedgerRound(db, &year));
  }
  const std::string bonus = "SELECT BHEDT_BonusKin FROM BHEDT WHERE BHEDT_ShainID = 201 AND BHEDT_ShoriYearCount = ";
  // The first employee's bonus typed in the ledger entry, saved by moving
  // to the next one.
  auto enter = [&](const char* amount) {
    ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
    ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
    ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "80", amount}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
    CompanyFile db(dbFile);
    EXPECT_TRUE(WaitFor([&] { return db.Long(bonus + year + "01") == std::atol(amount); }, 15000))
        << "the typed bonus " << amount << " was not saved";
    ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));
  };
  ASSERT_NO_FATAL_FAILURE(enter("250000"));
  const std::string file = "C:\\Users\\Documents\\Wagemont\\over.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/over.bak";
  EXPECT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";
  ASSERT_NO_FATAL_FAILURE(enter("999999"));

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, file);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  if (HDC shot = SettledGrab(ask)) {
    Keep(shot, "e2e-restore-over-ask.png");
    DeleteDC(shot);
  }
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+o"}), 0);
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.Long(bonus + year + "01"), 250000) << "the backup's amount is not back";
  }
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 1) << "a second company was made";
  EXPECT_EQ(mng.Long("SELECT KDBKT_CompanyId FROM KDBKT"), 1);
  EXPECT_FALSE(Exists(dbFile + ".safety")) << "the safety copy stayed";
  // The next start: the data selection lists the one company.
  frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the next start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the data selection did not open";
  Shot(frame, "e2e-restore-over-selection.png");
}

// New data from the File menu, then Exit from the File menu: the program
// ends with its exit export and a clean start log.
TEST_F(EndToEndWm, NewDataThenExitFromTheFileMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "新規作成"));
  Window dlg = Client(wp::Cp932ToUtf8("新規データ作成"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-data dialog did not open";
  ExpectCentredOn(frame, dlg);
  ASSERT_TRUE(Retype(dlg, "E2E Second"));
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  // Notices on the way take Enter; the frame then names the new company.
  EXPECT_TRUE(WaitFor(
      [&] {
        auto shown = Clients();
        for (auto& [w, name] : shown)
          if (w == frame && name.find("E2E Second") != std::string::npos && shown.size() == 1) return true;
        for (auto& [w, name] : shown)
          if (w != frame && Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0) Xdotool({"key", "Return"});
        return false;
      },
      60000))
      << "the new company is not the frame's";
  const size_t before = DataFiles().size();
  ASSERT_TRUE(Choose("ファイル", "終了"));
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after Exit from the menu";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(DataFiles().size(), before + 1) << "no exit export";
  EXPECT_EQ(LastLine(root_ + "/home/drives/c/ProgramData/Wagemont/Log/ZAM2500Start.log"), "OK :起動処理完了");
}

// ファイル › 終了 shows the exit notice: Esc calls the exit off and the
// program runs on, its keyboard the frame's; chosen again, Enter presses OK
// and the program ends with its exit export made.
TEST_F(EndToEndWm, TheExitNoticeTakesEscAsCancelAndEnterAsOk) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  auto notice = [&] {
    Window found = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) {
            XWindowAttributes a{};
            if (w != frame && XGetWindowAttributes(dpy_, w, &a) && a.width >= 400 && a.height >= 200) found = w;
          }
          return found != 0;
        },
        30000);
    return found;
  };
  const size_t before = DataFiles().size();
  ASSERT_TRUE(Choose("ファイル", "終了"));
  Window shown = notice();
  ASSERT_NE(shown, 0u) << "no exit notice";
  ASSERT_TRUE(Press(shown, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the notice open";
  EXPECT_LT(Reap(app_, 2000), 0) << "Esc ended the program";
  EXPECT_EQ(DataFiles().size(), before) << "Esc made the exit export";
  ExpectAltFOpensTheFileMenu("after the exit was called off");
  ASSERT_TRUE(Choose("ファイル", "終了"));
  shown = notice();
  ASSERT_NE(shown, 0u) << "no exit notice the second time";
  ASSERT_TRUE(Press(shown, {"Return"}));
  EXPECT_TRUE(WaitFor(
      [&] {
        for (auto& [w, name] : Clients())
          if (w == shown) return false;
        return true;
      },
      15000))
      << "Enter left the notice open";
  const int rc = AnswerUntilEnd(frame, 240000);  // what follows takes Enter
  ASSERT_GE(rc, 0) << "the program did not end after Enter";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(DataFiles().size(), before + 1) << "Enter made no exit export";
}

// An outside module's stand-in screen (the data selection), opened from the
// menu, moved by its caption, sized by a corner, closed by its close box and
// by Ctrl+F4, all with the mouse and keys on the real display.
TEST_F(EndToEndWm, OutsideScreenMovesSizesAndClosesByMouseAndKeys) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  // Shown, and in the same place on two looks in a row: the screen has
  // finished opening before the pointer goes for its caption.
  Caption c, last;
  ASSERT_TRUE(WaitFor(
      [&] {
        last = c;
        c = ChildCaption(frame);
        return c.shown() && c.r.left == last.r.left && c.r.top == last.r.top && c.r.right == last.r.right &&
               c.r.bottom == last.r.bottom;
      },
      60000))
      << "no screen opened";
  const RECT fr = RootRect(frame);
  auto onScreen = [&](int x, int y) { return POINT{fr.left + x, fr.top + y}; };
  // By the caption, 60 to the right and 40 down.
  const int midY = (c.r.top + c.r.bottom) / 2;
  ASSERT_TRUE(Drag(onScreen(c.r.left + 30, midY), onScreen(c.r.left + 90, midY + 40)));
  Caption moved;
  EXPECT_TRUE(WaitFor([&] { return (moved = ChildCaption(frame)).r.left == c.r.left + 60; }, 30000));
  EXPECT_EQ(moved.r.left - c.r.left, 60);
  EXPECT_EQ(moved.r.top - c.r.top, 40);
  EXPECT_EQ(moved.r.right - moved.r.left, c.r.right - c.r.left);
  // By the top-left corner, 40 wider and 30 taller.
  ASSERT_TRUE(Drag(onScreen(moved.r.left - 2, moved.r.top - 2), onScreen(moved.r.left - 42, moved.r.top - 32)));
  Caption sized;
  EXPECT_TRUE(WaitFor([&] { return (sized = ChildCaption(frame)).r.left == moved.r.left - 40; }, 30000));
  EXPECT_EQ(sized.r.top - moved.r.top, -30);
  EXPECT_EQ(sized.r.right - sized.r.left, moved.r.right - moved.r.left + 40);
  EXPECT_EQ(sized.r.right, moved.r.right);
  Shot(frame, "e2e-screen-moved-sized.png");
  // The minimise box (two boxes left of the close box) makes it an icon at
  // the bottom of the frame's client; the same box on the icon restores it.
  auto box = [&](const Caption& of, int dx) {
    return RECT{fr.left + of.close.x + dx, fr.top + of.close.y, fr.left + of.close.x + dx + 1, fr.top + of.close.y + 1};
  };
  ASSERT_TRUE(ClickAt(box(sized, -34)));
  Caption icon;
  EXPECT_TRUE(WaitFor([&] { return (icon = ChildCaption(frame)).shown() && icon.r.top > sized.r.bottom; }, 30000))
      << "the minimise box left the screen in place";
  EXPECT_EQ(icon.r.right - icon.r.left, 160 - 8);
  Shot(frame, "e2e-screen-minimised.png");
  ASSERT_TRUE(ClickAt(box(icon, -34)));
  Caption back;
  EXPECT_TRUE(WaitFor([&] { return (back = ChildCaption(frame)).r.top == sized.r.top; }, 30000))
      << "the icon's restore box did not restore it";
  EXPECT_EQ(back.r.left, sized.r.left);
  EXPECT_EQ(back.r.right, sized.r.right);
  // The close box.
  ASSERT_TRUE(ClickAt(box(back, 0)));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "the close box left the screen open";
  // Again from the menu, closed by Ctrl+F4.
  ASSERT_TRUE(Choose("ファイル", "データ選択"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the screen did not open again";
  ASSERT_TRUE(Press(frame, {"ctrl+F4"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "Ctrl+F4 left the screen open";
}

// ---- time-recorder import ----------------------------------------------------------

// From the menu: a fixed-format file of an employee paired by an earlier
// import becomes the day row and the month total of the time cards. F12
// reaches the confirmation after a click on one of its lists, and the
// viewer of the result file comes up above the main window.
TEST_F(EndToEndWm, TimeRecorderImportFromTheMenuReachesTheTimeCards) {
  // The shell's opener of the result file: a script that notes the file
  // and shows a window titled "viewer", as a text viewer would.
  const std::string bin = root_ + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  {
    FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // It returns once the viewer is shown, as an opener that hands over does.
    std::fprintf(f,
                 "#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/opened'\nxlogo -title viewer >'%s/viewer.log' 2>&1 &\n"
                 "echo $! > '%s/viewer.pid'\nxdotool search --sync --onlyvisible --name '^viewer$' >/dev/null\n",
                 root_.c_str(), root_.c_str(), root_.c_str());
    std::fclose(f);
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  if (Which("xlogo").empty()) GTEST_SKIP() << "xlogo is needed (scripts/setup.sh installs x11-apps)";
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  Window frame = StartToFrame();
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  char day[96], month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  // The work group, calendar and employee, and the pairing of code 100
  // with him.
  SeedTimeCards(db, month, "打刻太郎");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("CMPRT", {{"Type", "3"}, {"ShainID", "1"}, {"MatchCode1", "'100'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  // The recorder's file, CP932 with CR LF.
  {
    FILE* f = std::fopen((root_ + "/home/drives/c/tc.csv").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "100,打刻,%04ld/%02ld/05,8:30,17:45\r\n", ym / 100, ym % 100);
    std::fclose(f);
  }
  ASSERT_TRUE(Choose("就業", "タイムカードデータ取り込み"));
  Window dlg = Client(wp::Cp932ToUtf8("タイムカードデータ取り込み"), 30000);
  ASSERT_NE(dlg, 0u) << "the import dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The format list has the focus: its last entry is the fixed format;
  // then the source, and F12.
  ASSERT_TRUE(Press(dlg, {"End", "Tab"}));
  ASSERT_TRUE(Retype(dlg, "C:\\tc.csv"));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window confirm = Client(wp::Cp932ToUtf8("タイムカードデータ取り込み確認"), 30000);
  ASSERT_NE(confirm, 0u) << "the confirmation did not open";
  Shot(confirm, "e2e-d060-confirm.png");
  // A click on the list of registered employees (232,40 to 386,98 of the
  // 400 by 268 template), then F12 by X input alone.
  const RECT cr = RootRect(confirm);
  const long cx = cr.left + (cr.right - cr.left) * 309 / 400, cy = cr.top + (cr.bottom - cr.top) * 30 / 100;
  ASSERT_TRUE(ClickAt(RECT{cx, cy, cx + 1, cy + 1}));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  // Both dialogs close after the import; the result file was shown, in a
  // window above the main window.
  auto dialogs = [&] {
    size_t n = 0;
    for (auto& [w, name] : Clients()) n += name.find(wp::Cp932ToUtf8("タイムカード")) != std::string::npos;
    return n;
  };
  EXPECT_TRUE(WaitFor([&] { return dialogs() == 0; }, 30000)) << "F12 after a click left the dialogs open";
  Window viewer = 0;
  WaitFor(
      [&] {
        for (auto& [w, name] : Clients()) {
          char* n = nullptr;
          if (XFetchName(dpy_, w, &n) && n && std::strcmp(n, "viewer") == 0) viewer = w;
          if (n) XFree(n);
        }
        return viewer != 0;
      },
      30000);
  EXPECT_NE(viewer, 0u) << "the viewer of the result file did not show: " << Slurp(root_ + "/viewer.log") << Slurp(root_ + "/opened");
  const Atom stacking = XInternAtom(dpy_, "_NET_CLIENT_LIST_STACKING", False);
  auto above = [&] {
    const std::vector<long> order = Longs(DefaultRootWindow(dpy_), stacking);  // bottom to top
    const auto f = std::find(order.begin(), order.end(), static_cast<long>(frame));
    const auto v = std::find(order.begin(), order.end(), static_cast<long>(viewer));
    return f != order.end() && v != order.end() && v > f;
  };
  // Whatever the program asked of the window manager as its dialogs went
  // has been carried out.
  WmCaughtUp();
  EXPECT_TRUE(above()) << "the viewer of the result file lies behind the main window";
  if (FILE* f = std::fopen((root_ + "/viewer.pid").c_str(), "r")) {
    int pid = 0;
    if (std::fscanf(f, "%d", &pid) == 1 && pid > 0) kill(pid, SIGTERM);
    std::fclose(f);
  }
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the viewer stayed";
  std::snprintf(day, sizeof day, "%s-05 00:00:00", month);
  EXPECT_EQ(db.Long(std::string("SELECT SKINT_GotoTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + day +
                    "'"),
            51000);
  EXPECT_EQ(db.Long(std::string("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") +
                    day + "'"),
            106500);
  EXPECT_EQ(db.Long("SELECT count(*) FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)), 1);
  EXPECT_GT(db.Long("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)),
            0);
  EXPECT_TRUE(WaitFor([&] { return Exists(root_ + "/opened"); }, 10000)) << "the result file was not shown";
  ExpectAltFOpensTheFileMenu("after the import");
}

// The time cards from the attendance menu: the employee's first day gets
// 8:30 and 17:30 typed in place; F12 saves and closes, and the day row and
// the month's totals on disk carry the times and the recalculated work.
TEST_F(EndToEndWm, TimeCardScreenFromTheMenuSavesATypedDay) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠太郎", "8:30", "17:30", &month, &ym));
  Shot(frame, "e2e-d070.png");
  // Alt+C, the screen's own letter, switches the automatic totals off
  // (stored at once) and on again, which asks first (Return: Yes).
  const std::string inputType =
      "SELECT SKNTT_InputType FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym);
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long(inputType) == 1; }, 10000)) << "Alt+C did not reach the screen";
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  Window ask = Client("Wagemont", 10000);
  ASSERT_NE(ask, 0u) << "switching the totals back asked nothing";
  ASSERT_TRUE(Press(ask, {"Return"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long(inputType) == 0 && Clients().size() == 1; }, 10000));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_LeaveTime " + first) == 105000; }, 15000))
      << "the leaving time was not saved";
  EXPECT_EQ(db.Long("SELECT SKINT_GotoTime " + first), 51000);
  EXPECT_GT(db.Long("SELECT SKINT_WorkTime " + first), 0);
  EXPECT_EQ(db.Long("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = " + std::to_string(ym)),
            db.Long("SELECT SKINT_WorkTime " + first))
      << "the month's total is not the one day's work";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14070\t36400\t3\t", ""); }, 15000)) << "no log of the saved days";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// Bad inputs typed by X input are refused at their fields, each with its
// message, and nothing stored changes: the time cards' 退社 takes no time
// that is none (8:75), the day keeps 17:30 when F12 saves it.
TEST_F(EndToEndWm, TimeCardsRefuseATimeThatIsNoneAndKeepTheStoredOne) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠次郎", "8:30", "17:30", &month, &ym));
  ASSERT_EQ(Clients().size(), 1u) << "the good times were refused";
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Left"}), 0);  // back to 退社
  const size_t from = Boxes().size();
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "875"}), 0);  // 8:75
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
  EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("時刻の入力に誤りがあります。\\r\\n退社"), from, "e2e-d070-refused.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_GotoTime " + first) == 51000; }, 15000));
  EXPECT_EQ(db.Long("SELECT SKINT_LeaveTime " + first), 105000) << "a refused time was stored";
}

// In the bonus list form an amount over the item's nine digits is refused
// at its cell with the bounds (one box for one amount), and the employee's
// row is not written; the amount corrected is.
TEST_F(EndToEndWm, BonusListRefusesAnAmountOverTheLimitAndStoresNothing) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_PayBonusType = 1 WHERE ITEMT_ItemType = 1"));
  const char* const names[] = {"上限一郎", "上限花子"};  // Down leaves the first for the second
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(301 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                    {"GroupID", "1"}, {"BasepayType", "1"}, {"ShugyoType", "1"}, {"ZeihyoType", "1"},
                                    {"BasebonusKin", "300000"}, {"KoyoType", "1"},
                                    {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"BirthYMD", "'1985-06-15 00:00:00'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  const std::string row = "FROM BHEDT WHERE BHEDT_ShainID = 301 AND BHEDT_ShoriYearCount = " + year + "01";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  const size_t from = Boxes().size();
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "9999999999"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("入力された値は受け付けられません。"), from, "e2e-r030-refused.png"));
  usleep(1000000);
  EXPECT_EQ(Boxes().size(), from + 1) << "one amount, more than one box";
  EXPECT_EQ(db.Long("SELECT count(*) " + row), 0) << "the refused amount was stored";
  // The typed text stays for correction: rubbed out, an amount is taken.
  ASSERT_TRUE(Press(frame, {"--delay", "100", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                            "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return", "Down"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + row) == 250000; }, 15000))
      << "the corrected amount was not saved: " << db.Long("SELECT BHEDT_BonusKin " + row);
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry"));
}

// 0855 typed into 出社 of the time cards is 8:55, as the other time fields
// take four digits: saved by F12 and read back from the day row.
TEST_F(EndToEndWm, TimeCardsTakeFourDigitsTypedInClockInAsHoursAndMinutes) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string month;
  long ym = 0;
  ASSERT_NO_FATAL_FAILURE(TypeTheFirstDay(frame, db, "勤怠花子", "0855", "1730", &month, &ym));
  EXPECT_EQ(Clients().size(), 1u) << "the times typed were refused";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the time cards open";
  const std::string first = std::string("FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '") + month + "-01 00:00:00'";
  // Times are kept in hundredths of a minute: 8:55 is 535 minutes, 17:30 is 1,050.
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SKINT_GotoTime " + first) == 53500; }, 15000))
      << "0855 was not saved as 8:55: " << db.Long("SELECT SKINT_GotoTime " + first);
  EXPECT_EQ(db.Long("SELECT SKINT_LeaveTime " + first), 105000);
}

// The work-group screen from the Settings menu: it shows the new company's
// group with its standard; F3 opens the new-group dialog, the name typed
// and F12 store a second group, which unlocks F4: its question appears and
// No keeps both; F12 closes the screen.
TEST_F(EndToEndWm, WorkGroupScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  OpenPersonnelSetting("就業グループ設定");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the screen did not open";
  Shot(frame, "e2e-workgroups.png");
  // With one group F4 is locked: nothing opens.
  ASSERT_TRUE(Press(frame, {"F4"}));
  EXPECT_FALSE(WaitFor([&] { return Clients().size() > 1; }, 2000)) << "F4 opened something with one group";
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window dlg = Client(wp::Cp932ToUtf8("就業グループ設定新規"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-group dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The proposed number 2 has the focus; Tab goes on to the name.
  ASSERT_TRUE(Press(dlg, {"Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Night"}), 0);
  Shot(dlg, "e2e-workgroups-new.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  // On disk: the operation log has a line of the new group (13100, event
  // 34500, kind 3) with its number 2 and its name.
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13100\t34500\t3\t", "\t2\tNight\n"); }, 15000)) << "no log of the new group";
  // Two groups now: F4 asks before deleting the second one.
  ASSERT_TRUE(Press(frame, {"Down", "F4"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (auto& [w, name] : Clients())
      if (w != frame) ask = w;
    return ask != 0;
  }, 15000)) << "F4 did not ask with two groups";
  if (HDC shot = SettledGrab(DefaultRootWindow(dpy_))) {
    Keep(shot, "e2e-workgroups-delete.png");
    DeleteDC(shot);
  }
  Xdotool({"windowactivate", "--sync", std::to_string(ask)});
  ASSERT_EQ(Xdotool({"key", "n"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "the question stayed open";
  EXPECT_FALSE(Logged("\t13100\t34502\t", "")) << "No deleted the group";
  // The group list's right-click menu: its 新規 opens the new-group dialog.
  const Caption screen = ChildCaption(frame);
  ASSERT_TRUE(screen.shown());
  ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(screen.r.left + 80), std::to_string(screen.r.top + 300)}), 0);
  ASSERT_EQ(Xdotool({"click", "3"}), 0);
  const Place* fresh = nullptr;
  std::vector<Place> menu;
  ASSERT_TRUE(WaitFor([&] {
    menu = Kind("popup");
    for (auto& it : menu)
      if (it.text.find(wp::Cp932ToUtf8("新規")) == 0) fresh = &it;
    return fresh != nullptr;
  }, 15000)) << "the right-click menu did not open";
  ASSERT_TRUE(ClickAt(fresh->r));
  Window again = Client(wp::Cp932ToUtf8("就業グループ設定新規"), 30000);
  ASSERT_NE(again, 0u) << "新規 of the right-click menu opened no dialog";
  Xdotool({"windowactivate", "--sync", std::to_string(again)});
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "Escape left the dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The work-group calendar from the attendance menu: a new company's group
// shows the processing month, generated on first opening (Sundays the
// second standard, other days the first). Right moves to the first day's
// standard, Down picks the next one, Enter confirms and F12 saves and
// closes: the day's row and the operation log on disk say so.
TEST_F(EndToEndWm, WorkCalendarScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  ASSERT_TRUE(Choose("就業", "カレンダー設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  Shot(frame, "e2e-calendar.png");
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1");
  const long year = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT") / 100;
  char first[40];
  std::snprintf(first, sizeof first, "'%04ld-%02ld-01 00:00:00'", ym / 100, ym % 100);
  const std::string day = std::string("FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD = ") + first;
  char range[120];
  std::snprintf(range, sizeof range, "SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD LIKE '%ld-%%'",
                ym / 100);
  EXPECT_GE(ym / 100, year - 1) << "the month shown is before the earliest year";
  EXPECT_EQ(db.Long(range), (ym / 100) % 4 == 0 ? 366 : 365) << "the year shown was not generated whole";
  const long before = db.Long("SELECT GCALT_StdID " + day);
  ASSERT_TRUE(before == 1 || before == 2) << before;
  EXPECT_EQ(db.Long("SELECT GCALT_WeekDay " + day) == 1, before == 2) << "Sunday's standard is not the second";
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Right", "Down", "Return"}));
  Shot(frame, "e2e-calendar-edit.png");
  // F3: the year's weekly standard and given dates; a cancel stores no week.
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window settings = Client(wp::Cp932ToUtf8("カレンダー設定 基準設定"), 30000);
  ASSERT_NE(settings, 0u) << "F3 did not open the settings";
  Shot(settings, "e2e-calendar-settings.png");
  // F3 in it adds a given date (month, day, then the name); Esc drops it.
  ASSERT_EQ(Xdotool({"key", "F3"}), 0);
  Window dayDlg = Client(wp::Cp932ToUtf8("カレンダー設定 特定日付追加"), 30000);
  ASSERT_NE(dayDlg, 0u) << "F3 did not open the given-date dialog";
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "100", "Fest"}), 0);
  Shot(dayDlg, "e2e-calendar-day.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Client(wp::Cp932ToUtf8("カレンダー設定 特定日付追加"), 0); }, 10000))
      << "F12 left the given-date dialog open";
  Shot(settings, "e2e-calendar-settings-added.png");
  // The key goes to the settings, whenever the window manager hands them the focus back.
  ASSERT_TRUE(Press(settings, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return !Client(wp::Cp932ToUtf8("カレンダー設定 基準設定"), 0); }, 10000))
      << "Esc left the settings open";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM SGSWT WHERE SGSWT_GroupID = 1"), 0) << "a cancel stored a week";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM SGSDT WHERE SGSDT_GroupID = 1"), 0) << "a cancel kept a given date";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  // 次月 from December into January: the next year is made first.
  const long shownYear = ym / 100, next = (shownYear + 1) * 100 + 1;
  for (long m = ym % 100; m <= 12; ++m) ASSERT_EQ(Xdotool({"key", "--delay", "300", "alt+n"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1") == next; },
                      10000))
      << "次月 did not reach January";
  std::snprintf(range, sizeof range,
                "SELECT COUNT(*) FROM GCALT WHERE GCALT_GroupID = 1 AND GCALT_CalYMD LIKE '%ld-%%'", shownYear + 1);
  EXPECT_EQ(db.Long(range), (shownYear + 1) % 4 == 0 ? 366 : 365) << "January's year was not made whole";
  // 前月 back to the earliest month (November of the year before the
  // processing year), then once more: -31101.
  const long earliest = (year - 1) * 100 + 11;
  const long back = (next / 100 * 12 + 1) - (earliest / 100 * 12 + 11);
  for (long k = 0; k < back; ++k) ASSERT_EQ(Xdotool({"key", "--delay", "300", "alt+b"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1") == earliest; },
                      10000))
      << "前月 did not reach the earliest month";
  ASSERT_EQ(Xdotool({"key", "alt+b"}), 0);
  Window box = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        for (auto& [w, name] : Clients())
          if (name == "Wagemont") box = w;
        return box != 0;
      },
      10000))
      << "no message before the earliest month";
  if (box) {
    Shot(box, "e2e-calendar-31101.png");
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1u; }, 10000)) << "the message stayed";
  }
  EXPECT_EQ(db.Long("SELECT SGRPT_GroupValue FROM SGRPT WHERE SGRPT_GroupID = 1"), earliest);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the calendar open";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT GCALT_StdID " + day) == before + 1; }, 15000))
      << "the day's new standard was not saved";
  EXPECT_EQ(db.Long("SELECT COUNT(*) " + day + " AND GCALT_StdName = (SELECT SSTDT_StdName FROM SSTDT WHERE "
                    "SSTDT_GroupID = 1 AND SSTDT_StdID = GCALT_StdID)"),
            1) << "the day's standard name is not the standard's";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14010\t36000\t4\t", ""); }, 15000)) << "no log of the standard change";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The duty schedule from the 就業 menu: the employee's month shown from the
// group's day change (5:00); Tab to the grid, Right to 5:00 of the first
// day, Shift+Right three times and Alt+E set 5:00-6:00 on duty, which the
// first day's row on disk holds (its cells 20-23 from midnight); F12
// closes and stores the entry's flag.
TEST_F(EndToEndWm, DutyScheduleFromTheMenuSavesSetCells) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  char month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  SeedTimeCards(db, month, "予定太郎");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "勤務予定管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the duty schedule did not open";
  const std::string first = std::string("FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '") + month + "-01 00:00:00'";
  // The rows are made as the screen opens, on a loaded machine a moment
  // after its caption shows.
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_StdID " + first) == 1; }, 10000))
      << "the first day's row was not made from the calendar";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_DutyCell33 " + first) == 1; }, 10000))
      << "8:00 of the standard is not marked";
  EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell21 " + first), 0);
  Shot(frame, "e2e-duty.png");
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Right", "shift+Right", "shift+Right", "shift+Right", "alt+e"}));
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT SDUTT_DutyCell24 " + first) == 1; }, 10000))
      << "the set cells were not saved";
  for (int c : {21, 22, 23, 24}) EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell" + std::to_string(c) + " " + first), 1) << c;
  EXPECT_EQ(db.Long("SELECT SDUTT_DutyCell25 " + first), 0);
  EXPECT_EQ(db.Long("SELECT SDUTT_StartTime " + first), 30000) << "the day's start is not 5:00";
  Shot(frame, "e2e-duty-set.png");
  // F8, then the print dialog's 詳細設定 (F5): the report details open over
  // it; Esc closes each in turn.
  ASSERT_EQ(Xdotool({"key", "F8"}), 0);
  Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F5"}));
  Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
  ASSERT_NE(details, 0u) << "the print dialog's F5 opened no report details";
  Shot(details, "e2e-duty-details.png");
  ASSERT_TRUE(Press(details, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the report details open";
  ASSERT_TRUE(Press(print, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  // F5: the search with a code range that holds nobody is told and the
  // dialog comes back with what was typed; Esc leaves the list as it was.
  ASSERT_TRUE(Press(frame, {"F5"}));
  const std::string searchTitle = wp::Cp932ToUtf8("勤務予定管理検索");
  Window search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "F5 opened no search dialog";
  ASSERT_EQ(Clients().size(), 2u) << "the search dialog did not open cleanly";
  Shot(search, "e2e-duty-search.png");
  ASSERT_TRUE(Press(search, {"--delay", "100", "Tab", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "40", "900000"}), 0);
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  auto boxShown = [&] {
    auto shown = Clients();
    if (shown.size() != 2) return false;
    for (auto& [w, name] : shown)
      if (name == searchTitle) return false;
    return true;
  };
  ASSERT_TRUE(WaitFor(boxShown, 15000)) << "a search that finds nobody was not told";
  for (auto& [w, name] : Clients())
    if (w != frame) {
      Shot(w, "e2e-duty-nobody.png");
      ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(w)}), 0);
    }
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not come back";
  ASSERT_TRUE(Press(search, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the search dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the duty schedule open";
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 14040 AND DLGIT_Eda = 1 AND DLGIT_SaveData = '0'"),
            1) << "closing did not store the entry's flag";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The plan-and-result screen from the attendance menu: employee 1 holds one
// business-work pair with its month rows; Tab, Down twice and a typed
// 7:30 enter the first day's plan, F12 saves the row and closes.
// A company whose employee 1 holds the pair 開発-設計 with every day of the
// current plan-and-result month unset; the month as "yyyy-mm".
std::string SeedPlanAndResult(CompanyFile& db) {
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  EXPECT_GT(ym, 190000);
  char month[48];
  std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
  SeedTimeCards(db, month, "予実太郎");
  const int y = static_cast<int>(ym / 100), m = static_cast<int>(ym % 100);
  const int days = m == 2 ? ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
  bool ok = db.Exec("BEGIN") && db.Insert("WKCLT", {{"ClassID", "1"}, {"ClassName", "'開発'"}, {"ClassOrder", "1"}}) &&
            db.Insert("WKDTT", {{"DetailID", "1"}, {"DetailName", "'設計'"}, {"DetailOrder", "1"}}) &&
            db.Insert("SREGT", {{"ShainID", "1"}, {"RegID", "65537"}, {"RegOrder", "1"}, {"ClassID", "1"},
                                {"DetailID", "1"}}) &&
            db.Insert("SWODT", {{"ShainID", "1"}, {"SyoriYM", std::to_string(ym)}, {"RegID", "65537"},
                                {"DispOrder", "1"}});
  for (int d = 1; d <= days && ok; ++d) {
    char day[48];
    std::snprintf(day, sizeof day, "'%s-%02d 00:00:00'", month, d);
    ok = db.Insert("SWCLT", {{"ShainID", "1"}, {"WorkYMD", day}, {"RegID", "65537"}, {"ClassName", "'開発'"},
                             {"DetailName", "'設計'"}, {"PlanTime", "-1"}, {"ResultTime", "-1"}});
  }
  EXPECT_TRUE(ok && db.Exec("COMMIT"));
  return month;
}

TEST_F(EndToEndWm, PlanAndResultScreenFromTheMenuSavesATypedPlan) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::string month = SeedPlanAndResult(db);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "予定実績管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the plan-and-result screen did not open";
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab", "Down", "Down"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "7:30"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Right"}), 0);
  Shot(frame, "e2e-d030.png");
  const std::string first =
      std::string("SELECT SWCLT_PlanTime FROM SWCLT WHERE SWCLT_ShainID = 1 AND SWCLT_WorkYMD = '") + month + "-01 00:00:00'";
  EXPECT_EQ(db.Long(first), -1) << "saved before the row was left";
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_TRUE(WaitFor([&] { return db.Long(first) == 45000; }, 15000)) << "the typed plan was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14030\t36109\t4\t", ""); }, 15000)) << "no log of the saved day";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The plan-and-result screen's F7: its submenu's output writes the
// employee's workbook into the documents folder's Sheet folder (made on
// the way); a day filled in it, as a spreadsheet program would, is read
// back by the submenu's import; F8 previews the weekly sheet; F12 closes
// the screen.
TEST_F(EndToEndWm, PlanAndResultSheetsFromF7WriteAndReadTheWorkbook) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::string month = SeedPlanAndResult(db);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Choose("就業", "予定実績管理"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the plan-and-result screen did not open";
  auto answerBoxes = [&] {
    AnswerABox();
  };
  auto findSheet = [&] {
    std::string file;
    std::error_code ec;
    const std::string tail = month.substr(0, 4) + month.substr(5, 2) + ".xlsx";
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (n.rfind("QEL000001", 0) == 0 && n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0)
        file = it->path().string();
    }
    return file;
  };
  ASSERT_TRUE(Press(frame, {"F7"}));
  ASSERT_TRUE(WaitFor([&] { return !Kind("popup").empty(); }, 10000)) << "F7 dropped no submenu down";
  ASSERT_EQ(Xdotool({"key", "o"}), 0);
  Window out = Client(wp::Cp932ToUtf8("入力シート出力"), 30000);
  ASSERT_NE(out, 0u) << "the submenu opened no sheet output";
  Shot(out, "e2e-d030-sheetout.png");
  ASSERT_TRUE(Press(out, {"F12"}));
  std::string sheet;
  ASSERT_TRUE(WaitFor([&] { answerBoxes(); return !(sheet = findSheet()).empty() && Clients().size() == 1; }, 30000))
      << "no workbook was written";
  EXPECT_NE(sheet.find(wp::Cp932ToUtf8("予実太郎")), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("/Sheet/"), std::string::npos) << sheet;
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 14030 AND DLGIT_Eda = 1"), 1);
  // A person types 6:15 into the first day's plan and saves.
  const std::string script = root_ + "/fill.py";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("import sys, datetime, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\nws = wb.active\n"
               "print(ws['G4'].value)\nws['J8'] = datetime.time(6, 15)\nwb.save(sys.argv[1])\n", f);
    std::fclose(f);
  }
  std::string shown;
  if (FILE* p = popen(("/usr/bin/python3 '" + script + "' '" + sheet + "' 2>&1").c_str(), "r")) {
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) shown.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << shown;
  }
  EXPECT_EQ(shown, wp::Cp932ToUtf8("社員コード：000001") + "\n");
  ASSERT_TRUE(Press(frame, {"F7"}));
  ASSERT_TRUE(WaitFor([&] { return !Kind("popup").empty(); }, 10000)) << "F7 dropped no submenu down";
  ASSERT_EQ(Xdotool({"key", "i"}), 0);
  Window in = Client(wp::Cp932ToUtf8("入力シート取り込み"), 30000);
  ASSERT_NE(in, 0u) << "the submenu opened no sheet import";
  ASSERT_TRUE(Press(in, {"F12"}));
  const std::string first =
      std::string("SELECT SWCLT_PlanTime FROM SWCLT WHERE SWCLT_ShainID = 1 AND SWCLT_WorkYMD = '") + month + "-01 00:00:00'";
  EXPECT_TRUE(WaitFor([&] { answerBoxes(); return db.Long(first) == 37500 && Clients().size() == 1; }, 30000))
      << "the filled day was not read back";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t14030\t36112\t3\t", ""); }, 15000)) << "no log of the import";
  Shot(frame, "e2e-d030-imported.png");
  // F8 prints: the print dialog's preview shows the weekly sheet.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-d030-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
}

// The history-item screen from the Settings menu: the item list takes no
// F3; Tab moves to the first item's entries, Down to its new row and Enter
// opens the new-entry dialog; the name typed and F12 store entry 006, which
// the operation log records; F12 closes the screen.
TEST_F(EndToEndWm, HistoryItemScreenFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  OpenPersonnelSetting("履歴項目設定");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the screen did not open";
  Shot(frame, "e2e-historyitems.png");
  ASSERT_TRUE(Press(frame, {"F3"}));
  EXPECT_FALSE(WaitFor([&] { return Clients().size() > 1; }, 2000)) << "F3 opened something on the item list";
  ASSERT_EQ(Xdotool({"key", "--delay", "60", "Tab", "Down", "Down", "Down", "Down", "Down", "Return"}), 0);
  Window dlg = Client(wp::Cp932ToUtf8("履歴項目設定新規 - 基本明細"), 30000);
  ASSERT_NE(dlg, 0u) << "the new-entry dialog did not open";
  ExpectCentredOn(frame, dlg);
  // The proposed code has the focus; Tab goes on to the name.
  ASSERT_TRUE(Press(dlg, {"Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Night"}), 0);
  Shot(dlg, "e2e-historyitems-new.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  // On disk: a log line of the new entry (13110, event 34600, kind 3) with
  // item 1001 and code 6.
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13110\t34600\t3\t", "\t1001\t6\n"); }, 15000))
      << "no log of the new entry";
  Shot(frame, "e2e-historyitems-added.png");
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the screen open";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// The bonus settings from the 賞与 menu on the freshly made company: its
// calendar of the first year without rounds; F12 proposes round 1, the name and the
// pay date typed and F12 create it, which the list and the counter show.
TEST_F(EndToEndWm, BonusSettingsCreateTheFirstRoundFromTheMenu) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(ym, 190000);
  const std::string year = std::to_string(ym / 100);
  // The new company itself brings its first year's calendar and counter.
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCLDT WHERE BCLDT_ShoriYear = " + year), 1);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCNTT"), 1);
  ASSERT_TRUE(Choose("賞与", "賞与設定"));
  Window dlg = Client(wp::Cp932ToUtf8("賞与設定"), 30000);
  ASSERT_NE(dlg, 0u) << "the bonus settings did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-r010-list.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  Window set = Client(wp::Cp932ToUtf8("賞与作成"), 30000);
  ASSERT_NE(set, 0u) << "the create dialog did not open";
  // The name has the focus; then the pay date, the 10th of the latest month.
  ASSERT_TRUE(Retype(set, "Summer"));
  ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
  char date[16];
  std::snprintf(date, sizeof date, "%04ld/%02ld/10", ym / 100, ym % 100);
  ASSERT_TRUE(Retype(set, date));
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  // Notices after the pay date (the remuneration rule) are confirmed.
  EXPECT_TRUE(WaitFor(
      [&] {
        if (Client(wp::Cp932ToUtf8("賞与作成"), 200) == 0) return true;
        AnswerABox();
        return false;
      },
      30000))
      << "the create dialog stayed open";
  EXPECT_EQ(db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), ym / 100 * 100 + 1);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BCLDT WHERE BCLDT_BonusName1 = 'Summer' AND BCLDT_ShoriYear = " + year), 1);
  Shot(dlg, "e2e-r010-created.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the bonus settings stayed open";
}

// Electronic filing from the menu on the generated company, its filing
// data as another office left them: 電子申告 opens the method choice,
// Enter takes the e-Tax way, F5 chooses the ready company, F8 confirms a
// folder typed into 9194, and 9213 shows the log; the file written is
// read back apart from the program.
TEST_F(EndToEndWm, ElectronicFilingWritesTheWithholdingFileByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
  }
  const std::string out = root_ + "/etax-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  const std::string win = OnDriveZ(out);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, "e2e-k090-sub.png"));
  Shot(dlg, "e2e-k090-dlg.png");
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "F5", "F8"}));
  Window confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 30000);
  ASSERT_NE(confirm, 0u) << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, win));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  Window end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 60000);
  ASSERT_NE(end, 0u) << "the completion did not open";
  Shot(end, "e2e-k090-end.png");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find(wp::Cp932ToUtf8("_源泉所得税_")), std::string::npos) << files[0];
  const etaxcheck::Result r = etaxcheck::Check(files[0]);
  EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(r.procedure, "PGE0050");
  EXPECT_GT(std::atol(r.values.count("AAK00100") ? r.values.at("AAK00100").c_str() : "0"), 0) << "no tax in the file";
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The statutory-report summary from the menu on the generated company,
// its filing data, summary row and register as another office left them:
// 電子申告, Enter for the e-Tax way, Down to 法定調書合計表, F6 and Space
// tick the company, F8 asks for all employees' slips (Enter: yes), the
// folder typed into 9194, the recount notice, 9213; the file written holds
// one checked slip per employee of the year.
TEST_F(EndToEndWm, ElectronicFilingWritesTheStatutorySummaryByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  long employees = 0;
  std::string first, last;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
    ASSERT_TRUE(db.Exec("DELETE FROM NTLKT"));
    ASSERT_TRUE(db.Insert("NTLKT", {{"NenchoYY", "2025"}}));
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_Address1 = '東京都新宿区西新宿', SHEDT_NameKana = 'ﾜｶﾒ ﾀﾛｳ'"));
    ASSERT_EQ(db.Long("SELECT NCNTT_CurrentAdjustYear FROM NCNTT"), 2025);
    employees = db.Long("SELECT count(*) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    const std::string of = "SELECT SHEDT_Name FROM SHEDT WHERE SHEDT_ShainID = (SELECT %s(NDATT_ShainID) FROM NDATT "
                           "WHERE NDATT_NenchoYY = 2025)";
    first = db.Text(std::string(of).replace(of.find("%s"), 2, "min"));
    last = db.Text(std::string(of).replace(of.find("%s"), 2, "max"));
  }
  ASSERT_GT(employees, 0);
  ASSERT_FALSE(first.empty());
  const std::string out = root_ + "/houtei-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  const std::string win = OnDriveZ(out);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "F6", "space"}));
  Shot(dlg, "e2e-k090-houtei-dlg.png");
  ASSERT_TRUE(Press(dlg, {"F8"}));
  // The all-employees question (and the personal-number one, where the
  // company's numbers are locked) answered yes, up to the folder.
  const std::string confirmTitle = wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力");
  Window confirm = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if ((confirm = Client(confirmTitle, 200)) != 0) return true;
        AnswerProgramBox();
        return false;
      },
      30000))
      << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, win));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  // The recount notice, once, before the writer's progress (titled alike).
  Window notice = 0;
  ASSERT_TRUE(WaitFor([&] { return (notice = ProgramBox()) != 0; }, 30000)) << "no recount notice";
  Shot(notice, "e2e-k090-houtei-notice.png");
  AnswerProgramBox();
  const std::string endTitle = wp::Cp932ToUtf8("電子申告 申告・申請処理終了");
  Window end = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        return (end = Client(endTitle, 200)) != 0;
      },
      90000))
      << "the completion did not open" << OnScreen();
  Shot(end, "e2e-k090-houtei-end.png");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find(wp::Cp932ToUtf8("_法定調書合計表_")), std::string::npos) << files[0];
  int slips = 0;
  EXPECT_EQ(efilingcheck::CheckHouteiFile(files[0], &slips), "");
  EXPECT_EQ(slips, employees);
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(first), std::string::npos) << "no slip of " << first;
  EXPECT_NE(text.str().find(last), std::string::npos) << "no slip of " << last;
  {
    CompanyFile db(dbFile);
    EXPECT_FALSE(db.Text("SELECT COMPT_EtaxOutputDatetimeHoutei FROM COMPT").empty()) << "no output date stored";
  }
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// Each slip of a statutory-report file read by the strict parse: the
// employee's code (DID00020) and the personal number of its DID00030
// ("" when the slip has none); `problems` gets the parser's findings.
std::map<std::string, std::string> SlipNumbers(const std::string& file, std::string* problems) {
  std::map<std::string, std::string> out;
  xmlDocPtr doc = xmlstrict::Read(file, problems);
  if (!doc) return out;
  auto named = [](xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
  };
  auto text = [](xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string t = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return t;
  };
  std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
    for (; n; n = n->next) {
      if (named(n, "DID00000")) {
        std::string code, number;
        for (xmlNodePtr c = n->children; c; c = c->next) {
          if (named(c, "DID00020")) code = text(c);
          if (named(c, "DID00030"))
            for (xmlNodePtr g = c->children; g; g = g->next)
              if (named(g, "kojinbango") && g->ns && g->ns->prefix &&
                  std::strcmp(reinterpret_cast<const char*>(g->ns->prefix), "gen") == 0)
                number = text(g);
        }
        out[code] = number;
        continue;
      }
      walk(n->children);
    }
  };
  walk(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return out;
}

// 個人番号の出力 of the filing dialog by X input, on the generated company
// whose user handles personal numbers behind a password and two of whose
// employees have numbers stored through the personal-number manager.
// The statutory summary (Down, F6 and Space tick the company): a click on
// the company's 個人番号の出力 opens the manager's password dialog; Esc
// there, and F8 tells the clerk that the numbers stay locked (Enter: go
// on), and the file goes out without a number. A second click, the user's
// password typed: F8 asks nothing of numbers, and the file carries the
// stored numbers on those two employees' slips and on nobody else's.
TEST_F(EndToEndWm, ElectronicFilingPersonalNumbersThroughThePasswordByClicks) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string home = root_ + "/home";
  const std::string dbFile = FindCompanyFile(home);
  ASSERT_FALSE(dbFile.empty());
  std::string mngFile;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home))
    if (e.path().filename().string().rfind("KKVR25MNGDB", 0) == 0 && e.path().extension() == ".mdf")
      mngFile = e.path().string();
  ASSERT_FALSE(mngFile.empty());
  const char* kPassword = "wmpass9";
  {
    // The user handles personal numbers and logs in with a password, kept
    // as the user object keeps it.
    StKRYSINFO clear{}, stored{};
    std::snprintf(clear.Password, sizeof clear.Password, "%s", kPassword);
    ASSERT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
    ASSERT_EQ(stored.Password[0], '\x01');
    CompanyFile mng(mngFile);
    ASSERT_TRUE(mng.ok());
    ASSERT_EQ(mng.Long("SELECT count(*) FROM KRYST"), 1);
    ASSERT_TRUE(mng.Exec(std::string("UPDATE KRYST SET KRYST_MyNumUser = 1, KRYST_Password = char(1) || '") +
                         (stored.Password + 1) + "'"));
    StKRYSINFO back{};
    std::snprintf(back.Password, sizeof back.Password, "%s", mng.Text("SELECT KRYST_Password FROM KRYST").c_str());
    ASSERT_EQ(_CSysUser::CheckPassword(&back, kPassword), 1) << "the stored row does not take the password";
  }
  // Valid numbers by the published check digit: the first eleven digits
  // from the right weighted 2,3,4,5,6,7,2,3,4,5,6 give 212 for both,
  // 212 mod 11 = 3, and 11 - 3 = 8 is the twelfth digit.
  const std::string numbers[2] = {"123456789018", "987654321018"};
  long ids[2] = {0, 0};
  long employees = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(FilingData(db, "東京都港区芝１－１", "芝", "01105"));
    ASSERT_TRUE(db.Exec("DELETE FROM NTLKT"));
    ASSERT_TRUE(db.Insert("NTLKT", {{"NenchoYY", "2025"}}));
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_Address1 = '東京都新宿区西新宿', SHEDT_NameKana = 'ﾜｶﾒ ﾀﾛｳ'"));
    employees = db.Long("SELECT count(*) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ids[0] = db.Long("SELECT min(NDATT_ShainID) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ids[1] = db.Long("SELECT max(NDATT_ShainID) FROM NDATT WHERE NDATT_NenchoYY = 2025");
    ASSERT_GT(ids[1], ids[0]);
    // Only the test's numbers are the employees' own.
    ASSERT_TRUE(db.Exec("DELETE FROM MNHTT"));
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", home.c_str(), 1);
    ClGyomuMgr::Instance()->SetCompany(1, "");
    for (int i = 0; i < 2; ++i) {
      char guid[39] = {};
      ASSERT_EQ(ClNumMgr::Instance()->SetMyNum(numbers[i].c_str(), guid), 0);
      ASSERT_TRUE(db.Insert("MNHTT", {{"ShainID", std::to_string(ids[i])},
                                      {"DispOrder", std::to_string(ClNumMgr::kOwnNumber)},
                                      {"PeriodEnd", std::to_string(ClNumMgr::kOpenEnd)},
                                      {"GUID", std::string("'") + guid + "'"},
                                      {"InputOrNot", "1"}}));
    }
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    ClNumMgr::Release();
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
  }
  ASSERT_GT(employees, 2);
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr, kPassword));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "F6", "space"}));
  Shot(dlg, "e2e-k090-mynum-dlg.png");
  const std::string passTitle = wp::Cp932ToUtf8("マイナンバー パスワード認証");
  // Line 1, column 0 of the first company's row, where the grid's three
  // header lines end (the dialog's own pixels).
  auto clickNumbers = [&] {
    if (Xdotool({"mousemove", "--window", std::to_string(dlg), "86", "162", "click", "1"}) != 0) return Window(0);
    return Client(passTitle, 30000);
  };
  // F8 to the completion, the boxes on the way answered with Enter (their
  // ids in `told`); the one file written into `out`.
  auto run = [&](const std::string& out, std::vector<long>* told) {
    std::string file;
    [&] {
      ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
      const size_t from = Boxes().size();
      ASSERT_TRUE(Press(dlg, {"F8"}));
      Window confirm = 0;
      ASSERT_TRUE(WaitFor(
          [&] {
            if ((confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 200)) != 0) return true;
            AnswerProgramBox();
            return false;
          },
          30000))
          << "the output folder did not open" << OnScreen();
      const std::vector<std::string> boxes = Boxes();
      for (size_t i = from; i < boxes.size(); ++i) told->push_back(std::atol(boxes[i].c_str()));
      ASSERT_TRUE(Retype(confirm, OnDriveZ(out)));
      ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
      Window notice = 0;
      ASSERT_TRUE(WaitFor([&] { return (notice = ProgramBox()) != 0; }, 30000)) << "no recount notice";
      AnswerProgramBox();
      Window end = 0;
      ASSERT_TRUE(WaitFor([&] { return (end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 200)) != 0; }, 90000))
          << "the completion did not open" << OnScreen();
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
      ASSERT_EQ(files.size(), 1u);
      file = files[0];
      ASSERT_TRUE(Press(end, {"Escape"}));
      ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000)) << OnScreen();
    }();
    return file;
  };
  char code[2][16];
  for (int i = 0; i < 2; ++i) std::snprintf(code[i], sizeof code[i], "%06ld", ids[i]);

  // Cancelled: told before the folder, the file without a number.
  Window pass = clickNumbers();
  ASSERT_NE(pass, 0u) << "個人番号の出力 opened no password dialog" << OnScreen();
  Shot(pass, "e2e-k090-mynum-pass.png");
  ASSERT_TRUE(Press(pass, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Client(passTitle, 200) == 0; }, 20000));
  std::vector<long> told;
  const std::string locked = run(root_ + "/houtei-locked", &told);
  ASSERT_FALSE(locked.empty());
  EXPECT_NE(std::find(told.begin(), told.end(), 25600), told.end())
      << "the clerk was not told the numbers stay out: " << ::testing::PrintToString(told);
  std::string problems;
  std::map<std::string, std::string> slips = SlipNumbers(locked, &problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(static_cast<long>(slips.size()), employees);
  for (const auto& [who, number] : slips) EXPECT_EQ(number, "") << who << " has a number without the password";
  EXPECT_EQ(xmlstrict::Lint(locked), "");

  // The password typed: nothing asked of numbers, the stored ones filed.
  pass = clickNumbers();
  ASSERT_NE(pass, 0u) << "the second click opened no password dialog" << OnScreen();
  ASSERT_TRUE(TypeIn(pass, kPassword));
  ASSERT_TRUE(Press(pass, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Client(passTitle, 200) == 0; }, 20000)) << "the password was refused" << OnScreen();
  Shot(dlg, "e2e-k090-mynum-given.png");
  told.clear();
  const std::string given = run(root_ + "/houtei-given", &told);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(std::find(told.begin(), told.end(), 25600), told.end()) << "asked of numbers after the password";
  slips = SlipNumbers(given, &problems);
  EXPECT_EQ(problems, "");
  int checked = 0;
  EXPECT_EQ(efilingcheck::CheckHouteiFile(given, &checked), "");
  EXPECT_EQ(checked, employees);
  EXPECT_EQ(xmlstrict::Lint(given), "");
  EXPECT_EQ(static_cast<long>(slips.size()), employees);
  for (const auto& [who, number] : slips) {
    if (who == code[0])
      EXPECT_EQ(number, numbers[0]);
    else if (who == code[1])
      EXPECT_EQ(number, numbers[1]);
    else
      EXPECT_EQ(number, "") << who << " has a number nobody stored";
  }
  EXPECT_EQ(slips.count(code[0]) + slips.count(code[1]), 2u) << "a slip of a numbered employee is missing";
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The company filing information 9055 from the filing dialog by keys: F3
// opens it on the company, Tab goes to the tax office, Down takes the next
// office of the prefecture, F12 stores it in the company's row on disk;
// reopened, the dialog holds the stored office (F12 there stores what it
// shows, and the row keeps the office).
TEST_F(EndToEndWm, ElectronicFilingCompanyInformationByKeys) {
  std::string dbFile;
  Window dlg = 0, info = 0;
  ASSERT_NO_FATAL_FAILURE(FilingInfoOfTheGeneratedCompany("東京都千代田区九段南１－１", "麹町", "01101", "e2e-k090-info.png",
                                                          &dbFile, &dlg, &info));
  auto office = [&] { return StoredOffice(dbFile); };
  const std::string infoTitle = wp::Cp932ToUtf8("電子申告 修正");
  // Address 2, the four parts of the id, the eLTAX id, the prefecture.
  std::vector<std::string> keys = {"--delay", "150"};
  for (int i = 0; i < 8; ++i) keys.push_back("Tab");
  keys.push_back("Down");
  ASSERT_TRUE(Press(info, keys));
  Shot(info, "e2e-k090-info-changed.png");
  ASSERT_TRUE(Press(info, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("神田 01102"));
  EXPECT_TRUE(WaitFor([&] { return Logged("\t8090\t25601\t2", ""); }, 15000)) << "no log of the change";
  info = FilingInfo(dlg, "e2e-k090-info-again.png");
  ASSERT_NE(info, 0u) << "the filing information did not open again";
  ASSERT_TRUE(Press(info, {"--delay", "300", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("神田 01102")) << "the office shown again was not the stored one";
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// 9055 by keys on a company whose tax office the list lacks: F3 and F12
// keep it; the number typed over (nine Tabs reach 署番号) is stored and is
// the office of the next withholding-tax file.
TEST_F(EndToEndWm, ElectronicFilingKeepsAndTakesAnOfficeTheListLacksByKeys) {
  std::string dbFile;
  Window dlg = 0, info = 0;
  ASSERT_NO_FATAL_FAILURE(FilingInfoOfTheGeneratedCompany("北海道札幌市中央区大通西１", "札幌中", "01234",
                                                          "e2e-k090-info-unlisted.png", &dbFile, &dlg, &info));
  auto office = [&] { return StoredOffice(dbFile); };
  const std::string infoTitle = wp::Cp932ToUtf8("電子申告 修正");
  ASSERT_TRUE(Press(info, {"--delay", "300", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("札幌中 01234")) << "the unlisted office was not kept";
  info = FilingInfo(dlg, "e2e-k090-info-unlisted-again.png");
  ASSERT_NE(info, 0u) << "the filing information did not open again";
  std::vector<std::string> keys = {"--delay", "150"};
  for (int i = 0; i < 9; ++i) keys.push_back("Tab");
  for (const char* k : {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "0", "1", "2", "3", "5"})
    keys.push_back(k);
  ASSERT_TRUE(Press(info, keys));
  Shot(info, "e2e-k090-info-typed.png");
  ASSERT_TRUE(Press(info, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(infoTitle, 200) == 0; }, 20000)) << "the filing information stayed open";
  EXPECT_EQ(office(), wp::Cp932ToUtf8("札幌中 01235"));
  const std::string out = root_ + "/etax-out";
  ASSERT_EQ(::mkdir(out.c_str(), 0700), 0);
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "F5", "F8"}));
  Window confirm = Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 30000);
  ASSERT_NE(confirm, 0u) << "the output folder did not open";
  ASSERT_TRUE(Retype(confirm, OnDriveZ(out)));
  ASSERT_TRUE(Press(confirm, {"--delay", "200", "Tab", "Tab", "Tab", "Return"}));
  Window end = Client(wp::Cp932ToUtf8("電子申告 申告・申請処理終了"), 60000);
  ASSERT_NE(end, 0u) << "the completion did not open";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(etaxcheck::Check(files[0]).problems.empty());
  EXPECT_EQ(xmlstrict::Lint(files[0]), "");
  std::ifstream in(files[0], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<gen:zeimusho_CD>01235</gen:zeimusho_CD>"), std::string::npos) << text.substr(0, 2000);
  EXPECT_NE(text.find(wp::Cp932ToUtf8("<gen:zeimusho_NM>札幌中</gen:zeimusho_NM>")), std::string::npos);
  ASSERT_TRUE(Press(end, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 20000));
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The salary-payment reports by keys on the generated company: the eLTAX
// procedure chosen (Down twice), F5 ticks the ready companies, F8 starts.
// No public material gives the default namespace of the KOJIN_TOKUCYO
// forms, so the run is refused at once: a message box, no output folder
// asked, no file written, no output date stored.
TEST_F(EndToEndWm, ElectronicFilingRefusesTheSalaryPaymentReportsByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_EltaxUserId = 'wm0001', COMPT_ZeimusyoName = '四谷', "
                        "COMPT_EltaxOutput = 0"));
    ASSERT_TRUE(db.Exec("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = 2025"));
  }
  Window dlg = 0;
  ASSERT_NO_FATAL_FAILURE(OpenFilingDialog(&dlg, nullptr));
  ASSERT_TRUE(Press(dlg, {"--delay", "300", "Down", "Down", "F5"}));
  Shot(dlg, "e2e-k090-dlg-eltax.png");
  ASSERT_TRUE(Press(dlg, {"F8"}));
  Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = ProgramBox()) != 0; }, 30000)) << "no refusal" << OnScreen();
  Shot(box, "e2e-k090-eltax-refused.png");
  EXPECT_EQ(Client(wp::Cp932ToUtf8("電子申告 申告・申請ファイル出力"), 200), 0u) << "the folder was asked";
  AnswerProgramBox();
  ASSERT_TRUE(WaitFor([&] { return ProgramBox() == 0; }, 20000));
  for (const std::string& f : OnDrivesEnding(".xml")) EXPECT_EQ(f.find("wm0001_"), std::string::npos) << f;
  {
    CompanyFile db(dbFile);
    EXPECT_EQ(db.Long("SELECT count(*) FROM COMPT WHERE COMPT_EltaxOutputDatetimeSokatu IS NOT NULL"), 0);
  }
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 20000)) << "the filing dialog did not close";
}

// The past payroll ledger from the menu by keys: F12 takes the conditions
// (this year, the whole company), Tab goes to the months; the basic pay
// typed into last month's ledger is saved when Down leaves the month, and
// the month is marked and logged.
TEST_F(EndToEndWm, PastPayrollLedgerSavesATypedBasicPayWhenTheMonthIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now % 100, 0) << "no current pay month";
  // Last month of this year's ledger; in January, December of last year.
  const long last = now % 100 == 1 ? (now / 100 - 1) * 100 + 12 : now - 1;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "301"}, {"Name", "'過去一郎'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("PHEDT", {{"PayYM", std::to_string(last)}, {"ShainID", "301"}, {"GroupID", "1"},
                                  {"ShainType", "4"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "給与台帳入力(過去分)"));
  const std::string condTitle = wp::Cp932ToUtf8("給与台帳入力(過去分)条件");
  Window cond = Client(condTitle, 30000);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  std::vector<std::string> keys = {"--delay", "200"};
  if (last / 100 != now / 100) keys.push_back("Down");  // last year
  keys.push_back("F12");
  ASSERT_TRUE(Press(cond, keys));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the ledger did not open";
  Shot(frame, "e2e-t050.png");
  // The months, down to last month, then right to 基本給 (the 21st item).
  std::vector<std::string> walk = {"--delay", "150", "Tab"};
  for (long m = 1; m < last % 100; ++m) walk.push_back("Down");
  for (int i = 1; i < 21; ++i) walk.push_back("Right");
  ASSERT_TRUE(Press(frame, walk));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  Shot(frame, "e2e-t050-typed.png");
  // Down leaves the month (December, the last line, is left upwards).
  ASSERT_EQ(Xdotool({"key", "--delay", "200", last % 100 == 12 ? "Up" : "Down"}), 0);
  const std::string head = "FROM PHEDT WHERE PHEDT_ShainID = 301 AND PHEDT_PayYM = " + std::to_string(last);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_BasepayKin " + head) == 250000; }, 15000))
      << "the typed basic pay was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27402\t4\t", ""); }, 15000)) << "no log of the saved month";
  Shot(frame, "e2e-t050-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past payroll ledger"));
}

// The past bonus ledger from the menu by keys: F12 takes this year in the
// conditions (two payments, the second the latest round), Tab goes to the
// payments; the bonus amount typed into payment 1 is saved when Down
// leaves the payment, and the payment is marked and logged.
TEST_F(EndToEndWm, PastBonusLedgerSavesATypedBonusWhenThePaymentIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  ASSERT_TRUE(db.Exec("UPDATE BCLDT SET BCLDT_BonusName2 = '冬季賞与', BCLDT_BonusDate2 = '" + year +
                      "-12-20 00:00:00' WHERE BCLDT_ShoriYear = " + year));
  ASSERT_TRUE(db.Exec("UPDATE BCNTT SET BCNTT_CurrentBonusCount = " + year + "02"));
  const std::string last = year;
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "302"}, {"Name", "'過去賞与'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", last + "01"}, {"ShainID", "302"}, {"ShainType", "4"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "賞与台帳入力(過去分)"));
  Window cond = Client(wp::Cp932ToUtf8("賞与台帳入力(過去分)条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  Shot(cond, "e2e-t060-cond.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the ledger did not open";
  Shot(frame, "e2e-t060.png");
  // The payments; payment 1's first column is the bonus amount.
  ASSERT_TRUE(Press(frame, {"--delay", "150", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "300000"}), 0);
  Shot(frame, "e2e-t060-typed.png");
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);
  const std::string head = "FROM BHEDT WHERE BHEDT_ShainID = 302 AND BHEDT_ShoriYearCount = " + last + "01";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + head) == 300000; }, 15000))
      << "the typed bonus was not saved";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9060\t27502\t4\t", ""); }, 15000)) << "no log of the saved payment";
  Shot(frame, "e2e-t060-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past bonus ledger"));
}

// The ledger-form bonus entry from the 賞与 menu on a company with a round
// in process and two employees: the opening questions answered Yes, Tab
// leads from the employee list to the bonus of the first employee, the
// amount typed and Tab; Left goes back to the list, Enter opens it and
// Down, Enter choose the next employee, which saves the first one's bonus
// (read from the company file). F12 closes the screen and its notice.
TEST_F(EndToEndWm, BonusLedgerEntrySavesATypedAmountWhenTheNextEmployeeIsChosen) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_NO_FATAL_FAILURE(LedgerRound(db, &year));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  // The questions before the screen opens: Yes to each, OK to notices.
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  Shot(frame, "e2e-r025.png");
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  const std::string first = "FROM BHEDT WHERE BHEDT_ShainID = 201 AND BHEDT_ShoriYearCount = " + year + "01";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + first) == 250000; }, 15000))
      << "the typed bonus was not saved";
  EXPECT_GT(db.Long("SELECT BHEDT_KoyoKinShain " + first), 0) << "the saved header is not the calculated one";
  Shot(frame, "e2e-r025-next.png");
  // F5: only the second employee checked in the search; the amount typed
  // next is hers, the only one walked.
  ASSERT_TRUE(Press(frame, {"F5"}));
  const std::string searchTitle = wp::Cp932ToUtf8("賞与データ入力（台帳形式）検索");
  Window search = Client(searchTitle, 30000);
  ASSERT_NE(search, 0u) << "F5 did not open the search";
  ASSERT_TRUE(Press(search, {"--delay", "200", "alt+c", "alt+k", "Home", "Down", "space", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(searchTitle, 100) == 0; }, 15000))
      << "the search stayed open";
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "180000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r025-search.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShainID = 202"), 1) << "the second employee was not saved on closing";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin FROM BHEDT WHERE BHEDT_ShainID = 202"), 180000)
      << "the employee chosen in the search did not take the amount";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + first), 250000) << "the first employee was changed after the search";
}

// The generated company (build/testdata/wmgen): the program opens on it and
// on its latest pay month; the ledger-form bonus entry from the 賞与 menu
// lists its employees, and an amount typed for the first one listed is
// saved into that employee's row of the round in process.
TEST_F(EndToEndWm, AGeneratedCompanyOpensAndItsBonusLedgerListsItsEmployees) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long round = db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT");
  ASSERT_EQ(round, 202502);
  const long listed = db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502");
  ASSERT_GT(listed, 20);
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  EXPECT_NE(Name(frame).find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << Name(frame);
  Shot(frame, "e2e-generated-frame.png");
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  Shot(frame, "e2e-generated-r025.png");
  // The first employee listed takes the amount typed, saved on moving on.
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "777000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  const std::string typed = "FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502 AND BHEDT_BonusKin = 777000";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT count(*) " + typed) == 1; }, 15000)) << "the typed bonus was not saved";
  const long who = db.Long("SELECT BHEDT_ShainID " + typed);
  EXPECT_EQ(who, db.Long("SELECT min(BHEDT_ShainID) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502"))
      << "the amount went to an employee other than the first of the round";
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502"), listed)
      << "the round's rows changed in number";
  Shot(frame, "e2e-generated-r025-saved.png");
}

// The bonus simulation on the generated company (items, employees, rounds):
// the conditions dialog's F12 opens the screen on the company's employees
// with no box on the way.
TEST_F(EndToEndWm, TheBonusSimulationOpensAndSimulatesOnTheGeneratedCompany) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const size_t before = Boxes().size();
  ASSERT_TRUE(Choose("賞与", "賞与シミュレーション"));
  Window cal = Client(wp::Cp932ToUtf8("賞与シミュレーション計算条件"), 20000);
  auto since = [&] {
    const std::vector<std::string> boxes = Boxes();
    std::string shown;
    for (size_t i = before; i < boxes.size(); ++i) shown += boxes[i];
    return shown;
  };
  ASSERT_NE(cal, 0u) << "the conditions dialog did not come up: " << since();
  ASSERT_TRUE(Press(cal, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() || Boxes().size() > before; }, 40000))
      << "the bonus simulation did not open";
  const std::string shown = since();
  EXPECT_EQ(shown, "") << "boxes on the way";
  EXPECT_TRUE(ChildCaption(frame).shown()) << shown;
  Shot(frame, "e2e-generated-r060.png");
}

// The generated company end to end, X input only: 賞与設定 opens and
// closes; in the ledger form the first four employees of the round take a
// typed bonus, each in another of the four calculation modes (F11 to the
// manual mode, Shift+F11 and Shift+F12 switch its two halves), saved with
// their mode; the list form previews ten times running without a failure
// and writes the statements as a PDF through F8 and the print dialog's F9;
// Enter ends the notice of the written PDF and F12 then closes the form.
TEST_F(EndToEndWm, AGeneratedCompanysBonusRoundGoesThroughBothFormsToItsStatements) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  ASSERT_EQ(db.Long("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), 202502);
  const std::string round = "FROM BHEDT WHERE BHEDT_ShoriYearCount = 202502";
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("賞与", "賞与設定"));
  Window settings = Client(wp::Cp932ToUtf8("賞与設定"), 30000);
  ASSERT_NE(settings, 0u) << "the bonus settings did not open";
  Shot(settings, "e2e-gen-r010.png");
  ASSERT_TRUE(Press(settings, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the bonus settings stayed open";

  ASSERT_TRUE(Choose("賞与", "賞与データ入力（台帳形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the ledger entry did not open";
  const std::vector<std::vector<std::string>> modeKeys = {{}, {"shift+F11"}, {"shift+F12"}, {"shift+F11", "shift+F12"}};
  for (size_t k = 0; k < modeKeys.size(); ++k) {
    std::vector<std::string> keys = {"--delay", "300", "F11"};
    keys.insert(keys.end(), modeKeys[k].begin(), modeKeys[k].end());
    // The focus is on the employee combo at the opening and on the bonus
    // once an employee was chosen with Enter.
    if (k == 0) keys.push_back("Tab");
    ASSERT_TRUE(Press(frame, keys));
    ASSERT_EQ(Xdotool({"type", "--delay", "80", std::to_string(611000 + 1000 * k)}), 0);
    if (k == 0 || k == 3) Shot(frame, k == 0 ? "e2e-gen-r025-mode1.png" : "e2e-gen-r025-mode4.png");
    ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab", "Left", "Return", "Down", "Return"}), 0);
  }
  // Each employee, in code order, saved with the amount and the mode typed.
  std::vector<long> modes;
  for (size_t k = 0; k < modeKeys.size(); ++k) {
    const std::string row = round + " AND BHEDT_BonusKin = " + std::to_string(611000 + 1000 * k);
    EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT count(*) " + row) == 1; }, 15000)) << "amount " << k << " not saved";
    EXPECT_EQ(db.Long("SELECT BHEDT_ShainID " + row),
              db.Long("SELECT BHEDT_ShainID " + round + " ORDER BY BHEDT_ShainID LIMIT 1 OFFSET " + std::to_string(k)));
    modes.push_back(db.Long("SELECT BHEDT_TenyuryokuMode " + row));
  }
  std::sort(modes.begin(), modes.end());
  EXPECT_EQ(modes, (std::vector<long>{1, 2, 3, 4})) << "the four employees are not in the four modes";
  Shot(frame, "e2e-gen-r025-saved.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the ledger entry"));

  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  Shot(frame, "e2e-gen-r030.png");
  for (int run = 1; run <= 10; ++run) {
    SCOPED_TRACE("preview " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, run == 1 ? "e2e-gen-r030-preview.png" : "e2e-gen-r030-preview-last.png"));
  }
  // F8, the print dialog's F9, the PDF dialog's "何もしない" and F12.
  Window pdfDlg = PdfDialog(frame, "e2e-gen-r030-pdfdlg.png");
  ASSERT_NE(pdfDlg, 0u) << "F8 and F9 opened no PDF dialog";
  const size_t boxesBefore = Boxes().size();
  ASSERT_TRUE(Press(pdfDlg, {"--delay", "200", "alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  const std::string pdf = files.front();
  // The notice that the PDF is complete comes after its file and holds the
  // keyboard (F12 sent before Enter goes to it): Enter ends it.
  auto noticed = [&] {
    const std::vector<std::string> boxes = Boxes();
    for (size_t i = boxesBefore; i < boxes.size(); ++i)
      if (boxes[i].rfind("34000\t", 0) == 0) return true;
    return false;
  };
  ASSERT_TRUE(WaitFor(noticed, 60000)) << "no notice that the PDF is complete";
  Window notice = Client("Wagemont", 30000);
  ASSERT_NE(notice, 0u) << "the notice of the PDF is not shown";
  ASSERT_TRUE(Press(notice, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Enter left the notice of the PDF open";
  const long staff = db.Long("SELECT count(*) " + round);
  EXPECT_TRUE(WaitFor([&] { return wmpdf::Pages(pdf) >= 1; }, 30000)) << pdf;
  const wmpdf::Output text = wmpdf::Text(pdf);
  // The first employee's statement with the amount typed for him.
  EXPECT_NE(text.text.find("611,000"), std::string::npos) << "the typed bonus is not in " << pdf;
  if (const char* dir = std::getenv("WAGEMONT_X11_SHOTS"))
    wmpdf::Shell("pdftoppm -png -r 80 -singlefile -f 1 -l 1 " + wmpdf::Quote(pdf) + " " +
                 wmpdf::Quote(std::string(dir) + "/e2e-gen-r030-pdf-page1"));
  EXPECT_GT(staff, 20);
  // The PDF written, F12 closes the list form.
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry after the PDF"));
}

// The list-form bonus entry from the 賞与 menu on a round in process with
// two employees: the bonus typed into the first row's cell is recalculated
// at once and saved when Down leaves the row; F9 exports the round as text;
// F5 searches with the first employee unchecked and the grid then holds the
// second only; F12 closes the window.
TEST_F(EndToEndWm, BonusListEntrySavesATypedCellWhenTheRowIsLeft) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  std::string year;
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
  // No attendance items in the bonus: the first item column is the bonus.
  ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_PayBonusType = 1 WHERE ITEMT_ItemType = 1"));
  const char* const names[] = {"一覧一郎", "一覧花子"};
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(301 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                    {"GroupID", "1"}, {"BasepayType", "1"}, {"ShugyoType", "1"}, {"ZeihyoType", "1"},
                                    {"BasebonusKin", "300000"}, {"KoyoType", "1"},
                                    {"NyushaYMD", "'2015-04-01 00:00:00'"},
                                    {"BirthYMD", "'1985-06-15 00:00:00'"}}));
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("賞与", "賞与データ入力（一覧形式）"));
  ASSERT_TRUE(OpenedAnsweringYes(frame)) << "the list entry did not open";
  Shot(frame, "e2e-r030.png");
  const std::string first = "FROM BHEDT WHERE BHEDT_ShainID = 301 AND BHEDT_ShoriYearCount = " + year + "01";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "250000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r030-typed.png");
  EXPECT_EQ(db.Long("SELECT count(*) " + first), 0) << "saved before the row was left";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT BHEDT_BonusKin " + first) == 250000; }, 15000))
      << "the typed bonus was not saved when the row was left";
  EXPECT_GT(db.Long("SELECT BHEDT_KoyoKinShain " + first), 0) << "the saved header is not the calculated one";
  // F9 and the export dialog's F12: the stored employee's line in the
  // documents folder.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string exported;
  ASSERT_TRUE(WaitFor(
      [&] {
        exported = OnDrives(wp::Cp932ToUtf8("賞与データ入力（一覧形式）.txt"));
        return !exported.empty() && Clients().size() == 1;
      },
      30000))
      << "no export was written";
  const std::string body = Slurp(exported);
  for (const char* s : {"賞与年回", "\"000301\"", "一覧一郎", "250000"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F5: the search by keys, the first employee unchecked in its list; the
  // grid then holds the second only, so the amount typed into its first
  // row is the second employee's.
  ASSERT_TRUE(Press(frame, {"F5"}));
  Window find = Client(wp::Cp932ToUtf8("賞与データ入力（一覧形式）検索"), 30000);
  ASSERT_NE(find, 0u) << "F5 opened no search";
  ASSERT_TRUE(Press(find, {"--delay", "200", "Tab", "Tab", "Home", "space"}));
  Shot(find, "e2e-r030-search.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the search stayed open";
  const std::string second = "FROM BHEDT WHERE BHEDT_ShainID = 302 AND BHEDT_ShoriYearCount = " + year + "01";
  // Enter left the first item; Left goes back to it.
  ASSERT_TRUE(Press(frame, {"--delay", "200", "Left"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "180000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Return"}), 0);
  Shot(frame, "e2e-r030-found.png");
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the list entry"));
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + second), 180000) << "the row after the search is not the second employee's";
  EXPECT_EQ(db.Long("SELECT BHEDT_BonusKin " + first), 250000);
  EXPECT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShainID = 302"), 1)
      << "the second employee was not saved on closing";
}

// The bonus bank transfers from the 賞与 menu on a company with a round in
// process: two employees of pay group 1 with a transfer each on the
// company's paying account. The screen lists them with the account's
// heading and subtotal; F9 and the text export's F12 write them with their
// total to the documents folder; F11 and the file dialog's F12 write the
// bonus transfer file (type code 12); F12 closes the screen, which keeps
// its inputs.
TEST_F(EndToEndWm, BonusBankTransfersFromTheMenuWriteTheTextAndTheTransferFile) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_FurikomimotoBankCode1 = 1, COMPT_FurikomimotoShitenCode1 = 100, "
                        "COMPT_FurikomimotoKamokuCode1 = 1, COMPT_FurikomimotoKozaNo1 = 1234567, "
                        "COMPT_FurikomimotoFurikomiKind1 = 2, COMPT_CompanyFdCode1 = '0000000123', "
                        "COMPT_FurikomimotoMeigiKana1 = 'ﾃｽﾄ(ｶ'"));
    ASSERT_TRUE(db.Exec("DELETE FROM BANKT WHERE BANKT_BankCode = 1"));
    ASSERT_TRUE(db.Exec("DELETE FROM SITNT WHERE SITNT_BankCode = 1"));
    ASSERT_TRUE(db.Insert("BANKT", {{"BankCode", "1"}, {"BankName", "'みずなみ銀行'"}, {"BankNameKana", "'ﾐｽﾞﾅﾐ'"}}));
    ASSERT_TRUE(db.Insert("SITNT", {{"BankCode", "1"}, {"ShitenCode", "100"}, {"BranchName", "'本店'"},
                                    {"BranchNameKana", "'ﾎﾝﾃﾝ'"}}));
    ASSERT_TRUE(db.Insert("SITNT", {{"BankCode", "1"}, {"ShitenCode", "200"}, {"BranchName", "'東支店'"},
                                    {"BranchNameKana", "'ﾋｶﾞｼ'"}}));
    const char* const names[] = {"振込一郎", "振込花子"};
    const char* const kanas[] = {"ﾌﾘｺﾐ ｲﾁﾛｳ", "ﾌﾘｺﾐ ﾊﾅｺ"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(301 + i), kin = i ? "200000" : "150000";
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"BonusFurikomiJyuni1", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"FurikomiKin1", kin}}));
      ASSERT_TRUE(db.Insert("BBNKT", {{"ShoriYearCount", year + "01"}, {"ShainId", id}, {"FurikomiNo", "1"},
                                      {"SourceCode1", "1"}, {"SourceCode2", "100"}, {"SourceCode3", "1"},
                                      {"SourceCode4", "1234567"}, {"SourceText", "'0000000123'"},
                                      {"SourceNameKana", "'ﾃｽﾄ(ｶ'"}, {"DestBankCode", "1"},
                                      {"DestBranchCode", "200"}, {"DestAccountKind", "1"},
                                      {"DestAccountNo", std::to_string(1111111 * (i + 1))},
                                      {"DestName", std::string("'") + names[i] + "'"},
                                      {"DestNameKana", std::string("'") + kanas[i] + "'"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与銀行振込"));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the bonus bank transfers did not open";
  Shot(frame, "e2e-r040.png");
  // F9: the export of the listed rows.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] { return !(file = OnDrives(wp::Cp932ToUtf8("賞与銀行振込.txt"))).empty() && Clients().size() == 1; },
                      30000))
      << "no 賞与銀行振込.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"賞与名称：夏季賞与", "＜振込元＞", "振込一郎", "振込花子", "＜小計＞", "＜合計＞", "2件"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F11: the transfer file under its default name, and the notice of it.
  ASSERT_TRUE(Press(frame, {"F11"}));
  Window fd = Client(wp::Cp932ToUtf8("銀行ＦＤ作成"), 30000);
  ASSERT_NE(fd, 0u) << "F11 opened no transfer-file dialog";
  Shot(fd, "e2e-r040-fd.png");
  ASSERT_TRUE(Press(fd, {"F12"}));
  const std::string data = WrittenAndClosed("DATA", 30000);
  EXPECT_FALSE(data.empty()) << "no transfer file was written";
  const std::string records = Slurp(data);
  EXPECT_EQ(records.substr(0, 3), "112") << "a bonus transfer header";
  EXPECT_NE(records.find("0000150000"), std::string::npos);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 4040"), 4);
}

// The cash denomination table from the 賞与 menu on a company with a round
// in process: two employees of pay group 1 with cash parts. The screen
// breaks them down; F9 and the text export's F12 write the lines and the
// company total to the documents folder; F12 closes the screen, which
// keeps its display order and denominations.
TEST_F(EndToEndWm, BonusCashDenominationsFromTheMenuWriteTheirText) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "9"}, {"DeptCode", "901"}, {"DeptName", "'現金部'"}}));
    const char* const names[] = {"現金一郎", "現金花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(401 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"BumonID", "901"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"BumonID", "901"}, {"PayGenkinKin", i ? "8000" : "123456"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与金種表"));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the cash denomination table did not open";
  Shot(frame, "e2e-r050.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("賞与金種表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 賞与金種表.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"賞与名称：夏季賞与", "表示順：社員コード順", "現金一郎", "現金花子", "123456", "＜合計＞", "2名"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the screen open";
}

// The bonus simulation from the 賞与 menu on a company with two monthly-paid
// employees of the current pay group: the conditions dialog's F12 starts
// the run at 1.0000; F8 and the print dialog's preview show the list; an
// amount typed over the first employee's result and Enter; F12 offers the
// write-back, Enter (Yes) writes both results into
// the employee master and closes the screen.
TEST_F(EndToEndWm, BonusSimulationFromTheMenuWritesWhatItShowsIntoTheMaster) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    long group = db.Long("SELECT PCNTT_GroupId FROM PCNTT WHERE PCNTT_SelectFlag = 1");
    if (group <= 0) group = 1;
    const std::string g = std::to_string(group);
    ASSERT_TRUE(db.Exec("BEGIN"));
    if (db.Long("SELECT count(*) FROM ITEMT WHERE ITEMT_ItemID = '12001'") == 0)
      ASSERT_TRUE(db.Insert("ITEMT", {{"ItemID", "'12001'"}, {"ItemName", "'基本給'"}, {"ItemType", "2"},
                                      {"PayBonusType", "3"}, {"SysFreeType", "1"}, {"ItemKind", "1"}}));
    ASSERT_TRUE(db.Exec("UPDATE ITEMT SET ITEMT_ItemType = 2, ITEMT_PayBonusType = 3, ITEMT_SysFreeType = 1 WHERE "
                        "ITEMT_ItemID = '12001'"));
    if (db.Long("SELECT count(*) FROM GITMT WHERE GITMT_GroupId = " + g + " AND GITMT_ItemId = '12001'") == 0)
      ASSERT_TRUE(db.Insert("GITMT", {{"GroupId", g}, {"ItemId", "'12001'"}, {"ItemOrder", "1"}}));
    const char* const names[] = {"試算一郎", "試算花子"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(501 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"GroupID", g}, {"BasepayType", "1"}, {"BasepayKin", i ? "200000" : "300000"},
                                      {"BasebonusKin", "0"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("賞与", "賞与シミュレーション"));
  Window cal = Client(wp::Cp932ToUtf8("賞与シミュレーション計算条件"), 20000);
  ASSERT_NE(cal, 0u) << "the conditions dialog did not come up";
  Shot(cal, "e2e-r060-cal.png");
  ASSERT_TRUE(Press(cal, {"F12"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ChildCaption(frame).shown() && Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      40000))
      << "the bonus simulation did not open";
  Shot(frame, "e2e-r060.png");
  // F8: the list's page on the preview, then back to the window.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-r060-preview.png"));
  // The editor sits on the first employee's simulated amount, selected.
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(frame)}), 0);
  ASSERT_EQ(Xdotool({"type", "333333"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  Shot(frame, "e2e-r060-typed.png");
  ASSERT_EQ(Xdotool({"key", "F12"}), 0);
  Window ask = Client("Wagemont", 30000);
  ASSERT_NE(ask, 0u) << "closing offered no write-back";
  ASSERT_TRUE(Press(ask, {"Return"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the screen stayed open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 501"), 333333);
  EXPECT_EQ(db.Long("SELECT SHEDT_BasebonusKin FROM SHEDT WHERE SHEDT_ShainID = 502"), 200000);
  EXPECT_EQ(db.Long("SELECT count(*) FROM SSKJT WHERE SSKJT_ItemId = '22001' AND SSKJT_UpdateYMD IS NOT NULL"), 2);
}

// The labour-insurance premium summary from 社保・労保 on the generated
// company, by keys: the conditions dialog proposes the rates of the
// insurance year that holds the latest pay month (April 2025 to March
// 2026: employment 5.5 + 9 = 14.5/1000 of a general business, accident
// 3/1000 for その他の各種事業); F12 opens the summary; F8 and the print
// dialog's F9 write a PDF whose text holds the final labour-insurance
// premium, worked here from the stored wages: each base cut to thousands
// of yen, each premium to whole yen.
TEST_F(EndToEndWm, LabourInsurancePremiumSummaryFromTheMenuPrintsItsPremium) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long accident = 0, employment = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    // Wages by the closing day of the pay period, bonuses by their round.
    const std::string pay =
        "FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID WHERE substr(h.PHEDT_PayEndYMD, 1, 7) "
        "BETWEEN '2025-04' AND '2026-03'";
    const std::string bonus = "FROM BHEDT b JOIN SHEDT s ON s.SHEDT_ShainID = b.BHEDT_ShainID WHERE "
                              "b.BHEDT_ShoriYearCount IN (202501, 202502)";
    // The accident base: the month's own accident flag and a class of
    // worker (2 to 8; officers are not workers); the employment base: an
    // insured person of any class.
    const std::string payClass = " COALESCE(NULLIF(h.PHEDT_ShainType, 0), s.SHEDT_ShainType)";
    const std::string bonusClass = " COALESCE(NULLIF(b.BHEDT_ShainType, 0), s.SHEDT_ShainType)";
    accident = db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) " + pay +
                       " AND h.PHEDT_ShahoShokiboCompany = 1 AND" + payClass + " BETWEEN 2 AND 8") +
               db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) " + bonus +
                       " AND b.BHEDT_ShahoShokiboCompany = 1 AND" + bonusClass + " BETWEEN 2 AND 8");
    employment = db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) " + pay +
                         " AND h.PHEDT_KoyoType IN (1, 2) AND" + payClass + " BETWEEN 1 AND 8") +
                 db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) " + bonus +
                         " AND b.BHEDT_KoyoType IN (1, 2) AND" + bonusClass + " BETWEEN 1 AND 8");
    ASSERT_GT(employment, 0);
  }
  const long long baseA = accident / 1000 * 1000, baseE = employment / 1000 * 1000;
  const long long premium =
      baseA == baseE ? baseA * 175 / 10000 : baseA * 3 / 1000 + baseE * 145 / 10000;
  std::string text;
  ASSERT_NO_FATAL_FAILURE(LabourPagePdf("労働保険料合計表", "労働保険料合計表集計条件", "l020", Grouped(premium), &text));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << text;
  EXPECT_NE(text.find(wp::Cp932ToUtf8("確定保険料算定内訳")), std::string::npos) << text;
}

// The wage-base tally from 社保・労保 on the generated company, by keys:
// the conditions dialog's 開始(F12) tallies April 2025 to March 2026 for
// the whole company; F8 and the print dialog's F9 write the one page,
// whose employment-insurance total is the wages of the headers of insured
// persons (categories 1 to 8, KoyoType 1) closed in the period and of the
// period's bonus rounds, summed here from the stored rows.
TEST_F(EndToEndWm, WageBaseTallyFromTheMenuPrintsItsTotal) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long employment = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const std::string cat = "COALESCE(NULLIF(h.PHEDT_ShainType, 0), s.SHEDT_ShainType) BETWEEN 1 AND 8";
    employment =
        db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = "
                "h.PHEDT_ShainID WHERE substr(h.PHEDT_PayEndYMD, 1, 7) BETWEEN '2025-04' AND '2026-03' AND "
                "h.PHEDT_KoyoType = 1 AND " + cat) +
        db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) FROM BHEDT b JOIN SHEDT s ON s.SHEDT_ShainID = "
                "b.BHEDT_ShainID JOIN BCLDT c ON c.BCLDT_ShoriYear = b.BHEDT_ShoriYearCount / 100 WHERE "
                "b.BHEDT_KoyoType = 1 AND COALESCE(NULLIF(b.BHEDT_ShainType, 0), s.SHEDT_ShainType) BETWEEN 1 AND 8 AND "
                "substr(CASE b.BHEDT_ShoriYearCount % 100 WHEN 1 THEN c.BCLDT_BonusDate1 WHEN 2 THEN c.BCLDT_BonusDate2 "
                "WHEN 3 THEN c.BCLDT_BonusDate3 WHEN 4 THEN c.BCLDT_BonusDate4 ELSE c.BCLDT_BonusDate5 END, 1, 7) "
                "BETWEEN '2025-04' AND '2026-03'");
    ASSERT_GT(employment, 0);
  }
  std::string text;
  ASSERT_NO_FATAL_FAILURE(
      LabourPagePdf("労働保険料算定基礎賃金", "労働保険料算定基礎賃金集計条件", "l010", Grouped(employment), &text));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("確定保険料・一般拠出金算定基礎賃金集計表")), std::string::npos) << text;
}

// The separation certificate from 社保・労保 on the generated company, by
// keys: the search dialog's loss dates typed as 2025-01-01 to 2026-01-31
// (every leaver of the year loses employment insurance the day after
// leaving, a month end); 開始(F12) lists them; F8 and the print dialog's F9
// write one page per leaver, the first holding the wage of the first
// leaver's last month (line 0 of ⑧-⑫: the pay row that starts in the
// month of separation), read here from the stored rows.
TEST_F(EndToEndWm, SeparationCertificatesFromTheMenuPrintAPageALeaver) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long leavers = 0, wage = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const std::string inRange =
        "SHEDT_KoyoShikakuLostYMD >= '2025-01-01' AND SHEDT_KoyoShikakuLostYMD <= '2026-01-31 23:59:59'";
    leavers = db.Long("SELECT COUNT(*) FROM SHEDT WHERE " + inRange);
    const long long first = db.Long("SELECT MIN(SHEDT_ShainID) FROM SHEDT WHERE " + inRange);
    wage = db.Long("SELECT h.PHEDT_RoudouhokenTaishouTotal FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID "
                   "WHERE s.SHEDT_ShainID = " + std::to_string(first) +
                   " AND substr(h.PHEDT_PayStartYMD, 1, 7) = substr(s.SHEDT_TaishokuYMD, 1, 7) "
                   "ORDER BY h.PHEDT_PayYM DESC LIMIT 1");
  }
  ASSERT_GE(leavers, 2) << "the fixture company has fewer than two leavers";
  ASSERT_GT(wage, 0);
  std::string text;
  ASSERT_NO_FATAL_FAILURE(LabourPagePdf("雇用保険離職証明書", "雇用保険離職証明書検索", "l030", Grouped(wage), &text,
                                        [&](Window cond) {
                                          ASSERT_TRUE(Press(cond, {"Tab"}));
                                          ASSERT_EQ(Xdotool({"type", "--delay", "40", "2025/01/01"}), 0);
                                          ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
                                          ASSERT_EQ(Xdotool({"type", "--delay", "40", "2026/01/31"}), 0);
                                          ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
                                        }));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("雇用保険被保険者離職証明書")), std::string::npos) << text;
  const std::vector<std::string> files = OnDrivesEnding(".pdf");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(wmpdf::Pages(files[0]), leavers);
}

// The employee list from the Personnel menu on a company with three
// employees: the search dialog's 開始(F12) opens the list; F9 and the text
// export's F12 write the listed employees to the documents folder; F8 and
// the print dialog's preview show them; F12 closes the screen, which
// remembers how it was opened.
TEST_F(EndToEndWm, EmployeeListFromTheMenuWritesItsTextAndPreviews) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}}));
    const char* const names[] = {"山田太郎", "佐藤花子", "鈴木一郎"};
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(101 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"BumonID", "10"}, {"WorkGroupID", "1"}, {"Sex", std::to_string(1 + i % 2)},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"BirthYMD", "'1985-06-15 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "社員一覧表"));
  Window search = Client(wp::Cp932ToUtf8("社員一覧表検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ExpectCentredOn(frame, search);
  Shot(search, "e2e-j080-search.png");
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-j080.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  // The file in the documents folder: a heading, the three, the total.
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員一覧.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員一覧.txt was written";
  const std::string body = Slurp(file);
  for (const char* s : {"社員基本情報-社員コード", "山田太郎", "佐藤花子", "鈴木一郎", "営業部", "総社員数：3人"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s);
  // F8 prints: the print dialog's プレビュー(F8) shows the list's page on the
  // preview's grey in the frame, ended by its 閉じる(C). The grey is a share
  // of the frame's picture (the list shows a little of it in its edges).
  // The menu bar's strip: the preview's toolbar covers it, its end must
  // paint the bar again.
  auto barStrip = [&] {
    std::vector<uint32_t> strip;
    if (HDC dc = SettledGrab(frame)) {
      SIZE sz;
      const std::vector<uint32_t> px = Pixels(dc, &sz);
      DeleteDC(dc);
      const size_t n = static_cast<size_t>(sz.cx) * 20;
      if (px.size() >= n) strip.assign(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return strip;
  };
  const std::vector<uint32_t> barBefore = barStrip();
  ASSERT_FALSE(barBefore.empty());
  // The preview's end opens the print dialog again; Esc ends it and the
  // list takes its keys.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-j080-preview.png", [&] {
    EXPECT_TRUE(WaitFor([&] { return GreyShare(frame) < 0.045; }, 30000)) << "the preview did not close";
  }));
  EXPECT_TRUE(barStrip() == barBefore) << "the menu bar was not painted again after the preview";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the list open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 13080 AND DLGIT_Eda = 1"), 1);
}

TEST_F(EndToEndWm, EmployeeAnalysisFromTheMenuWritesItsTable) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  // Pay of this year: the conditions' default period ends with it.
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const int ym = (tm.tm_year + 1900) * 100 + 4;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"山田太郎", "佐藤花子"};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(101 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"WorkGroupID", "1"}, {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", std::to_string(101 + i)}, {"PayYM", std::to_string(ym)},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "社員分析表"));
  Window cond = Client(wp::Cp932ToUtf8("社員分析表検索"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-j090-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the table did not open";
  Shot(frame, "e2e-j090.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor([&] {
    file = OnDrives(wp::Cp932ToUtf8("社員分析表.txt"));
    return !file.empty() && Clients().size() == 1;
  }, 30000)) << "no 社員分析表.txt was written";
  const std::string body = Slurp(file);
  // The table's name, each employee's pay of the year and the grand total.
  for (const char* s : {"分析表名：社員別年別給与・賞与支給額推移表", "山田太郎", "250,000", "198,765", "＜総計＞",
                        "448,765"})
    EXPECT_NE(body.find(s), std::string::npos) << wp::Cp932ToUtf8(s) << "\n" << wp::Cp932ToUtf8(body);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the table open";
}

// The income-tax payment slip from the 管理資料 menu on two employees paid
// in the latest pay month on the 25th: taxable 500,000 and 300,000 with
// the withholding of the monthly table's 甲欄 (420,000 after insurance and
// no dependant: 18,220; 250,000 and one: 4,920). F12 in the conditions
// dialog tallies the general form of that month; the window shows the
// five rows; F9's F12 writes 所得税領収済通知書.txt, whose salary and total
// lines carry 2 persons, 800,000 and 23,140; F12 closes the screen.
TEST_F(EndToEndWm, IncomeTaxPaymentSlipFromTheMenuTalliesTheMonth) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    const std::string year = std::to_string(ym / 100);
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"納付一郎", "納付花子"};
    const char* const taxable[] = {"500000", "300000"};
    const char* const tax[] = {"18220", "4920"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(601 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTaxationTotal", taxable[i]}, {"IncomeTaxJisitu", tax[i]}}));
    }
    ASSERT_TRUE(db.Exec("DELETE FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = " + year));
    std::map<std::string, std::string> cal{{"GroupId", "1"}, {"CurrentPayYear", year}};
    for (int m = 1; m <= 12; ++m)
      cal["PayDate" + std::to_string(m)] = "'" + year + "-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-25 00:00:00'";
    ASSERT_TRUE(db.Insert("PCLDT", cal));
    ASSERT_TRUE(db.Exec("UPDATE PCNTT SET PCNTT_NextMonthPayFlag = 0"));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "所得税領収済通知書"));
  Window cond = Client(wp::Cp932ToUtf8("所得税領収済通知書集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k010-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the slip did not open";
  Shot(frame, "e2e-k010.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("所得税領収済通知書.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 所得税領収済通知書.txt was written";
  const std::string body = Slurp(file);
  for (const char* line : {"\"  給与\",", "\"           2\",\"      800000\",23140\r\n",
                           "\"　合計\",\"\",\"\",\"      800000\",23140\r\n", "\"種別：一般用納付書\""})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the slip open";
}

// The annual pay list from the 管理資料 menu on two employees paid in the
// latest pay month (250,000 and 198,765): F12 in the conditions dialog
// lists the twelve months from that month; F9's F12 writes 年俸一覧表.txt,
// whose total line carries 2人 and 448,765; F12 closes the screen.
TEST_F(EndToEndWm, AnnualPayListFromTheMenuTotalsTheYear) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    ASSERT_TRUE(db.Exec("BEGIN"));
    const char* const names[] = {"年俸一郎", "年俸花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(701 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "年俸一覧表"));
  Window cond = Client(wp::Cp932ToUtf8("年俸一覧表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k060-conditions.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-k060.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("年俸一覧表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 年俸一覧表.txt was written";
  const std::string body = Slurp(file);
  for (const char* line : {"\"年俸一郎\",250000,0,250000\r\n", "\"＜合計＞\",\"2人\",448765,0,448765\r\n"})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  // F7, 部門順 (Alt+A) and F12: the pane comes back as the active one, its
  // caption, keys and title bar as a person sees them (the conditions'
  // months below them move on with the clock).
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("年俸一覧表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed";
  ASSERT_NO_FATAL_FAILURE(PartSettlesAs(frame, 0, 0, 640, 88, "k060_after_conditions", "k060"));
  // A pane of an outside module over it, the two cascaded: the front pane's
  // own background covers the list behind it whole.
  c = ChildCaption(frame);
  ASSERT_TRUE(Choose("設定", "市町村設定"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).r.right < c.r.right; }, 30000)) << "市町村設定 did not open";
  ASSERT_TRUE(Choose("ウインドウ", "重ねて表示"));
  // Each cascaded pane a caption and a frame down and right of the one behind.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  ASSERT_NO_FATAL_FAILURE(PartSettlesAs(frame, -step, -step, 700, 360, "k060_cascaded", "k060"));
  const Caption front = ChildCaption(frame);
  ASSERT_TRUE(Press(frame, {"ctrl+F4"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).r.left < front.r.left; }, 15000)) << "Ctrl+F4 left 市町村設定 open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the list open";
}

// The employee roster from the 管理資料 menu on three employees written
// into the company: the search dialog, F12, the grid; F9 writes the
// default file whose total line holds the head count and the average age
// worked from the birth dates (whole years = days x 4 / 1461).
TEST_F(EndToEndWm, EmployeeRosterFromTheMenuListsAndExports) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  const char* const names[] = {"名簿一郎", "名簿花子", "名簿三郎"};
  const int births[3][3] = {{1990, 4, 1}, {1985, 10, 15}, {1970, 1, 20}};
  long years = 0;
  {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const std::time_t today = timegm(&t) / 86400;
    for (const auto& b : births) {
      std::tm d{};
      d.tm_year = b[0] - 1900, d.tm_mon = b[1] - 1, d.tm_mday = b[2];
      years += long(today - timegm(&d) / 86400) * 4 / 1461;
    }
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    for (int i = 0; i < 3; ++i) {
      char birth[40];
      std::snprintf(birth, sizeof birth, "'%04d-%02d-%02d 00:00:00'", births[i][0], births[i][1], births[i][2]);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(801 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"GroupID", "1"}, {"Sex", i == 1 ? "2" : "1"}, {"BirthYMD", birth},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
    }
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  char average[32];
  std::snprintf(average, sizeof average, "%.1lf歳", double(years) / 3.0);
  ASSERT_TRUE(Choose("管理資料", "社員名簿一覧表"));
  Window cond = Client(wp::Cp932ToUtf8("社員名簿一覧表検索"), 30000);
  ASSERT_NE(cond, 0u) << "the search dialog did not open";
  Shot(cond, "e2e-k070-search.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the roster did not open";
  Shot(frame, "e2e-k070.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("社員名簿一覧表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 社員名簿一覧表.txt was written";
  const std::string body = Slurp(file);
  const std::string total = std::string("\"合計\",\"3人\",\"\",\"平均年齢\",\"") + average + "\"";
  for (const std::string& line : {std::string("\"000801\",\"名簿一郎\",\"所属なし\",\"H.02/04/01\""), total})
    EXPECT_NE(body.find(line), std::string::npos) << wp::Cp932ToUtf8(line) << "\n" << wp::Cp932ToUtf8(body);
  // F8, the print dialog's 詳細設定 (F5): 8141 over it on every employee
  // shown; F12 sets, Esc closes the print dialog.
  {
    Window print = PrintDialog(frame);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window settings = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(settings, 0u) << "the print dialog's F5 opened no 8141";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(settings, "k070_e2e_prnd", "k070"));
    ASSERT_TRUE(Press(settings, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 8141 open";
    ASSERT_TRUE(Press(print, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the roster open";
}

// The salary tally from the 管理資料 menu on two employees paid in the
// latest pay month: the conditions dialog opens on that month; with every
// item and then zero totals switched by their keys, F12 tallies; the grid shows both codes, 250,000 and the totals line 448,765
// (250,000 + 198,765), read from the display against the reviewed image of
// the grid. F7, the department order chosen with the keys and F12 again:
// the title bar says 部門順. The bonus tally over a seeded round and its
// bonus rows shows its grid; F12 closes each screen.
TEST_F(EndToEndWm, SalaryAndBonusTalliesFromTheMenuShowTheirGrids) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    ASSERT_GT(ym, 190000);
    std::string year;
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_NO_FATAL_FAILURE(OpenBonusRound(db, &year));
    const char* const names[] = {"集計一郎", "集計花子"};
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(501 + i);
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", id}, {"Name", std::string("'") + names[i] + "'"}, {"GroupID", "1"},
                                      {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
      ASSERT_TRUE(db.Insert("PHEDT", {{"ShainID", id}, {"PayYM", std::to_string(ym)}, {"GroupID", "1"},
                                      {"ShikyuKinTotal", i ? "198765" : "250000"}}));
      ASSERT_TRUE(db.Insert("BHEDT", {{"ShoriYearCount", year + "01"}, {"ShainID", id}, {"GroupID", "1"},
                                      {"BonusKin", i ? "300000" : "400000"}, {"ShikyuKinTotal", i ? "300000" : "400000"}}));
    }
    // 集計一郎 has two persons of the 2024 tax reduction (60,000 yen) and a
    // June 2024 salary whose 12,000 of tax it took; group 1 paid on the 25th.
    ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_TaxReductionCount = 2, SHEDT_PayDeductionPreTaxKin6 = 12000, "
                        "SHEDT_PayTaxReductionKin6 = 12000, SHEDT_PayOrderRecord6 = 1 WHERE SHEDT_ShainID = 501"));
    ASSERT_TRUE(db.Exec("DELETE FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = 2024"));
    std::map<std::string, std::string> cal{{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m)
      cal["PayDate" + std::to_string(m)] = "'2024-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-25 00:00:00'";
    ASSERT_TRUE(db.Insert("PCLDT", cal));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("管理資料", "給与集計表"));
  Window cond = Client(wp::Cp932ToUtf8("給与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k020-conditions.png");
  // Not every item, and not those whose total is zero: the pay total alone.
  ASSERT_TRUE(Press(cond, {"alt+1", "alt+2", "F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the tally did not open";
  Shot(frame, "e2e-k020.png");
  ASSERT_NO_FATAL_FAILURE(GridMatches(frame, c, "k020_grid"));
  // F9: the text export's F12 writes 給与集計表.txt; its grand-total line
  // carries the sum of the employee lines of the pay total's column.
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  Shot(text, "e2e-k020-text.png");
  ASSERT_TRUE(Press(text, {"F12"}));
  std::string file;
  ASSERT_TRUE(WaitFor(
      [&] {
        file = OnDrives(wp::Cp932ToUtf8("給与集計表.txt"));
        return !file.empty() && Clients().size() == 1;
      },
      30000))
      << "no 給与集計表.txt was written";
  {
    const std::string body = Slurp(file);
    const std::vector<std::vector<std::string>> lines = CommaLines(body);
    ASSERT_GE(lines.size(), 4u) << wp::Cp932ToUtf8(body);
    EXPECT_NE(body.find("集計一郎"), std::string::npos);
    EXPECT_NE(body.find("集計花子"), std::string::npos);
    const std::vector<std::string>& total = lines.back().size() > 1 ? lines.back() : lines[lines.size() - 2];
    ASSERT_EQ(total[0], "＜総計＞") << wp::Cp932ToUtf8(body);
    size_t col = 0;
    for (size_t i = 0; i < lines[1].size(); ++i)
      if (lines[1][i] == "支給合計") col = i;
    ASSERT_NE(col, 0u) << wp::Cp932ToUtf8(body);
    long long sum = 0;
    bool ichiro = false;
    for (size_t l = 2; l + 1 < lines.size() && &lines[l] != &total; ++l) {
      if (lines[l].size() <= col) continue;
      sum += std::stoll(lines[l][col]);
      ichiro = ichiro || (lines[l][1] == "集計一郎" && lines[l][col] == "250000");
    }
    EXPECT_TRUE(ichiro) << "250,000 of 集計一郎";
    EXPECT_EQ(std::stoll(total[col]), sum) << wp::Cp932ToUtf8(body);
  }
  // F8 previews the items-by-employee page.
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-k020-preview.png"));
  // The record of the fixed-amount tax reduction: 書式設定 (F6) chooses the
  // fifth report type, 詳細設定 (F5) lists the employees it prints, and F8
  // previews it once the question about a pay month outside 2024 is
  // answered Yes.
  {
    ASSERT_TRUE(Press(frame, {"F8"}));
    Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F6"}));
    Window format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u) << "F6 opened no format dialog";
    Shot(format, "e2e-k020-format.png");
    // Alt+C reaches the report type; End chooses the last, the record.
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "End"}));
    Shot(format, "e2e-k020-format-genzei.png");
    ASSERT_TRUE(Press(format, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the format dialog stayed";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(details, 0u) << "F5 opened no details of the record";
    Shot(details, "e2e-k020-genzei-details.png");
    ASSERT_TRUE(Press(details, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the details open";
    ASSERT_TRUE(Press(print, {"F8"}));
    bool asked = false;
    EXPECT_TRUE(WaitFor(
        [&] {
          if (Clients().size() == 1 && GreyShare(frame) > 0.06) return true;
          if (Clients().size() > 1)
            if (Window box = Client("Wagemont", 200)) {
              asked = true;
              Xdotool({"windowactivate", "--sync", std::to_string(box)});
              Xdotool({"key", "y"});
            }
          return false;
        },
        40000))
        << "no preview of the record";
    EXPECT_TRUE(asked) << "the pay month outside 2024 was not asked about";
    if (HDC dc = SettledGrab(frame)) {
      Keep(dc, "e2e-k020-genzei-preview.png");
      DeleteDC(dc);
    }
    // The headings of June to December 2024 and 集計一郎's row: two persons,
    // 60,000 yen, June's 12,000 taken.
    ASSERT_NO_FATAL_FAILURE(PartMatches(frame, Caption{}, 40, 165, 1180, 112, "k020_genzei_preview"));
    ASSERT_TRUE(Press(frame, {"alt+c"}));
    Window again = Client(wp::Cp932ToUtf8("印刷"), 30000);
    ASSERT_NE(again, 0u) << "the print dialog did not come back after the preview";
    // The record stays the chosen type: back to the items by employee for later prints.
    ASSERT_TRUE(Press(again, {"F6"}));
    format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u);
    Shot(format, "e2e-k020-format-again.png");
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "Home", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000));
    ASSERT_TRUE(Press(again, {"Escape"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  // F7: Alt+A chooses 部門順, F12 starts.
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("給与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed";
  Shot(frame, "e2e-k020-bumon.png");
  ASSERT_NO_FATAL_FAILURE(TitleMatches(frame, c, "k020_title_bumon"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the tally open";
  // The bonus tally: its round of this year, both employees.
  ASSERT_TRUE(Choose("管理資料", "賞与集計表"));
  cond = Client(wp::Cp932ToUtf8("賞与集計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the bonus conditions dialog did not open";
  Shot(cond, "e2e-k030-conditions.png");
  ASSERT_TRUE(Press(cond, {"alt+1", "alt+2", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the bonus tally did not open";
  Shot(frame, "e2e-k030.png");
  ASSERT_NO_FATAL_FAILURE(GridMatches(frame, c, "k030_grid"));
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-k030-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the bonus tally open";
}

// The annual wage ledger from the 管理資料 menu on the generated company:
// 全社員 (Alt+W) and the items whose total is zero hidden (Alt+2), F12 in
// the conditions dialog. Attendance is cleared for everybody, so the first
// columns are 基本給 and 賞与. The first employee by code, the label's
// employee, is paid 250,000 yen of base pay in each month of 2025
// (12 x 250,000 = 3,000,000 on the total line) and bonuses of 500,000 and
// 600,000 yen in the two rounds of 2025 (1,100,000 on the total line).
TEST_F(EndToEndWm, TheAnnualWageLedgerFromTheMenuShowsTheFirstEmployeesYear) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long first = db.Long(
        "SELECT min(id) FROM (SELECT PHEDT_ShainID AS id FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 "
        "UNION SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202505)");
    ASSERT_GT(first, 0);
    const std::string who = std::to_string(first);
    ASSERT_EQ(db.Long("SELECT count(*) FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 AND PHEDT_ShainID = " + who), 12);
    ASSERT_EQ(db.Long("SELECT count(*) FROM BHEDT WHERE BHEDT_ShoriYearCount IN (202501, 202502) AND BHEDT_ShainID = " + who), 2);
    ASSERT_TRUE(db.Exec("BEGIN"));
    std::string zero;
    for (const char* c : {"ShugyodayCount", "WorkdayCount", "AbsencedayCount", "PaidHolidayCount", "SpecialHolidayCount",
                          "WorkHolidayCount", "WorkLegalHolidayCount", "ExtraHolidayCount", "MealCount", "NightDutyCount",
                          "ChisoCount", "WorkTime", "ChisoTime", "OverworkTime", "NightOverworkTime", "HolidayOverworkTime",
                          "HolidayNightOverworkTime", "LegalHolidayOverworkTime", "LegalHolidayNightOverworkTime",
                          "LegalOverworkTime"})
      zero += std::string(zero.empty() ? "" : ", ") + "PHEDT_" + c + " = 0";
    ASSERT_TRUE(db.Exec("UPDATE PHEDT SET " + zero));
    ASSERT_TRUE(db.Exec("DELETE FROM PKINT"));
    ASSERT_TRUE(db.Exec("DELETE FROM BKINT"));
    ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_BasepayKin = 250000 WHERE PHEDT_ShainID = " + who));
    ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_BonusKin = 500000 WHERE BHEDT_ShoriYearCount = 202501 AND BHEDT_ShainID = " + who));
    ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_BonusKin = 600000 WHERE BHEDT_ShoriYearCount = 202502 AND BHEDT_ShainID = " + who));
    // The item ledger's saved print selection: 基本給 of the salaries, 賞与 of the bonuses.
    ASSERT_TRUE(db.Exec("DELETE FROM SMD2T WHERE SMD2T_Value1 = 4"));
    ASSERT_TRUE(db.Exec("INSERT INTO SMD2T (SMD2T_Value1, SMD2T_Value2, SMD2T_Value3, SMD2T_Date1, SMD2T_Text1, SMD2T_Value4) "
                        "VALUES (4, 1, 2, '2025-01-01 00:00:00', '12001', 1), (4, 2, 2, '2025-01-01 00:00:00', '22001', 1)"));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("管理資料", "年間賃金台帳"));
  Window cond = Client(wp::Cp932ToUtf8("年間賃金台帳集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not open";
  Shot(cond, "e2e-k050-conditions.png");
  ASSERT_TRUE(Press(cond, {"--delay", "200", "alt+w", "alt+2", "F12"}));
  Caption c;
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && (c = ChildCaption(frame)).shown(); }, 30000))
      << "the ledger did not open";
  Shot(frame, "e2e-k050.png");
  // The label of the first employee and the ledger's first two item
  // columns: twelve months, two bonuses and the total line.
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 0, 90, 1000, 24, "k050_label", "k050"));
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 228, 110, 284, 272, "k050_grid", "k050"));
  ASSERT_NO_FATAL_FAILURE(PartMatches(frame, c, 228, 630, 284, 24, "k050_total", "k050"));
  // F8, the print dialog's F9 and the PDF dialog's F12: the item ledger of
  // every listed employee, each on the same number of pages (its months,
  // bonuses and total run across two pages of nine columns). The first
  // employee's hand-worked amounts: 250,000 a month, 3,000,000 for the
  // twelve months; bonuses 500,000 and 600,000.
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const long listed = db.Long(
        "SELECT count(*) FROM (SELECT PHEDT_ShainID AS id FROM PHEDT WHERE PHEDT_PayYM BETWEEN 202501 AND 202512 "
        "UNION SELECT BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202505)");
    ASSERT_GT(listed, 0);
    Window pdf = PdfDialog(frame, "e2e-k050-pdf.png");
    ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
    const size_t boxesBefore = Boxes().size();
    ASSERT_TRUE(Press(pdf, {"--delay", "200", "alt+n", "F12"}));
    std::vector<std::string> files;
    ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty() && wmpdf::Pages(files[0]) > 0; }, 60000))
        << "no PDF was written";
    // The notice that the PDF is complete holds the keyboard: Enter ends it.
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::vector<std::string> boxes = Boxes();
          for (size_t i = boxesBefore; i < boxes.size(); ++i)
            if (boxes[i].rfind("34000\t", 0) == 0) return true;
          return false;
        },
        60000))
        << "no notice that the PDF is complete";
    Window notice = Client("Wagemont", 30000);
    ASSERT_NE(notice, 0u) << "the notice of the PDF is not shown";
    ASSERT_TRUE(Press(notice, {"Return"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the print dialogs stayed open";
    const int pages = wmpdf::Pages(files[0]);
    EXPECT_EQ(pages % listed, 0) << pages << " pages for " << listed << " employees";
    EXPECT_GE(pages, 2 * listed);
    const std::string text = wmpdf::Text(files[0]).text;
    for (const char* amount : {"250,000", "3,000,000", "500,000", "600,000"})
      EXPECT_NE(text.find(amount), std::string::npos) << amount << " is not in the PDF";
    // One amount, one value: the total line's two cells the screen shows
    // (k050_total: 3,000,000 and 1,100,000) are on the first employee's own
    // pages (pdftotext ends each page with a form feed).
    {
      std::string own;
      size_t at = 0;
      for (int p = 0; p < pages / listed && at != std::string::npos; ++p) {
        const size_t end = text.find('\f', at);
        own += text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? end : end + 1;
      }
      for (const char* amount : {"3,000,000", "1,100,000"})
        EXPECT_NE(own.find(amount), std::string::npos) << amount << " is not on the first employee's pages";
    }
    // The first page below the print date (which moves on): the employee, the period and the table.
    {
      const std::string out = root_ + "/k050_page1.png", ref = std::string(WM_TESTDATA) + "/k050/k050_page1.png";
      const std::string stem = out.substr(0, out.size() - 4);
      ASSERT_EQ(wmpdf::Shell("pdftoppm -png -r 100 -singlefile -f 1 -l 1 -x 0 -y 100 -W 1170 -H 700 " +
                             wmpdf::Quote(files[0]) + " " + wmpdf::Quote(stem)).status,
                0);
      if (const char* u = std::getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1')
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
      if (const char* dir = std::getenv("WAGEMONT_X11_SHOTS"))
        std::filesystem::copy_file(out, std::string(dir) + "/e2e-k050-page1.png",
                                   std::filesystem::copy_options::overwrite_existing);
      wmtest::ExpectImageMatches(out, ref, wmtest::kPdfPageTolerance, "k050_page1");
    }
  }
  // F9 and the text export's F12: 年間賃金台帳.txt, one record per month,
  // bonus and total of each employee; the first employee's carry the
  // amounts the ledger shows and prints.
  {
    ASSERT_TRUE(Press(frame, {"F9"}));
    Window textDlg = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
    ASSERT_NE(textDlg, 0u) << "F9 opened no text export";
    Shot(textDlg, "e2e-k050-text.png");
    ASSERT_TRUE(Press(textDlg, {"F12"}));
    std::string file;
    ASSERT_TRUE(WaitFor(
        [&] {
          file = OnDrives(wp::Cp932ToUtf8("年間賃金台帳.txt"));
          return !file.empty() && Clients().size() == 1;
        },
        30000))
        << "no 年間賃金台帳.txt was written";
    std::vector<std::vector<std::string>> lines;
    ASSERT_TRUE(WaitFor(
        [&] {
          lines = CommaLines(Slurp(file));
          return lines.size() >= 17;
        },
        15000))
        << "the text holds fewer than the heading, the names and one employee's records";
    const std::vector<std::string>& names = lines[1];
    const auto column = [&](const char* name) {
      const auto at = std::find(names.begin(), names.end(), std::string(name));
      return at == names.end() ? -1L : long(at - names.begin());
    };
    const long basic = column("基本給"), bonus = column("賞与");
    ASSERT_GE(basic, 4) << "no 基本給 column";
    ASSERT_GE(bonus, 4) << "no 賞与 column";
    const std::string who = lines[2][0];
    std::vector<std::vector<std::string>> mine;
    for (size_t i = 2; i < lines.size(); ++i)
      if (!lines[i].empty() && lines[i][0] == who) mine.push_back(lines[i]);
    // Twelve months, two bonuses and the total.
    ASSERT_EQ(mine.size(), 15u) << "records of " << who;
    for (size_t m = 0; m < 12; ++m) EXPECT_EQ(mine[m].at(size_t(basic)), "250000") << "month " << m + 1;
    EXPECT_EQ(mine[12].at(size_t(bonus)), "500000");
    EXPECT_EQ(mine[13].at(size_t(bonus)), "600000");
    EXPECT_EQ(mine[14].at(3), std::string("合計"));
    EXPECT_EQ(mine[14].at(size_t(basic)), "3000000");
    EXPECT_EQ(mine[14].at(size_t(bonus)), "1100000");
  }
  // The print dialog's 詳細設定 (F5) by keys: 8012 of the item ledger over
  // it (勤怠 ticked off with Alt+1, F12 sets); then 書式設定
  // (F6), its report type list opened (Alt+C, Alt+Down), two down to
  // 各人別控除事績簿, Enter, F12; F5
  // opens 9470 (Alt+T ticks the reduction's targets only, F12 sets); Esc
  // closes the print dialog.
  {
    Window print = PrintDialog(frame);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window items = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(items, 0u) << "the print dialog's F5 opened no 8012";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(items, "k050_e2e_prnd", "k050"));
    ASSERT_TRUE(Press(items, {"--delay", "200", "alt+1", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 8012 open";
    ASSERT_TRUE(Press(print, {"F6"}));
    Window format = Client(wp::Cp932ToUtf8("書式設定"), 30000);
    ASSERT_NE(format, 0u) << "F6 opened no format dialog";
    ASSERT_TRUE(Press(format, {"--delay", "200", "alt+c", "alt+Down", "Down", "Down", "Return"}));
    Shot(format, "e2e-k050-format.png");
    ASSERT_TRUE(Press(format, {"F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left the format dialog open";
    ASSERT_TRUE(Press(print, {"F5"}));
    Window record = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
    ASSERT_NE(record, 0u) << "the print dialog's F5 opened no 9470";
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 3; }, 15000));
    ASSERT_NO_FATAL_FAILURE(WindowMatches(record, "k050_e2e_prnd2", "k050"));
    ASSERT_TRUE(Press(record, {"--delay", "200", "alt+t", "F12"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "F12 left 9470 open";
    ASSERT_TRUE(Press(print, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  }
  // F7 brings the conditions back; Esc keeps the ledger.
  ASSERT_TRUE(Press(frame, {"F7"}));
  cond = Client(wp::Cp932ToUtf8("年間賃金台帳集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "F7 opened no conditions dialog";
  ASSERT_TRUE(Press(cond, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "F12 left the ledger open";
  // What the keys set, as the closing stored it under "K0500004" (58
  // bytes): 8012's four groups (勤怠 off) and the simple form's two pages,
  // the code range, the year-end years of 2025, 9470's reduction targets
  // only (off).
  std::string rec;
  ASSERT_TRUE(WaitFor([&] { return (rec = SavedSetting(2, "K0500004")).size() == 58; }, 15000))
      << "no 58-byte K0500004 record: " << rec.size();
  const auto at = [&](size_t off) {
    int32_t v = 0;
    std::memcpy(&v, rec.data() + off, 4);
    return v;
  };
  const std::pair<size_t, int32_t> ints[] = {{0, 0}, {4, 1}, {8, 1}, {12, 1}, {16, 1}, {20, 1},
                                             {24, 0}, {28, 0}, {50, 0}, {54, 0}};
  for (const auto& [off, want] : ints) EXPECT_EQ(at(off), want) << "offset " << off;
  EXPECT_EQ(std::string(rec.data() + 32), std::string("令和 7年")) << "Year1 at 32";
  EXPECT_EQ(std::string(rec.data() + 41), "") << "Year2 at 41";
}

// The personnel records from the 人事 menu: the list loads with the first
// employee chosen; Down chooses the second, Tab enters the form at its
// work group and four more Tabs reach the mail address; what is typed
// there is saved when F8 opens the print dialog (its print details over
// it, both closed with Esc) and F12 closes the screen; the main log records
// the opening and the closing.
TEST_F(EndToEndWm, PersonnelRecordsFromTheMenuSaveAFormValue) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "e2e@example.jp"}), 0);
  Shot(frame, "e2e-j010.png");
  // F8 saves the record and opens the print dialog; its 詳細設定 (F5) opens
  // the print details over it; Esc closes each in turn.
  ASSERT_EQ(Xdotool({"key", "F8"}), 0);
  Window print = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F5"}));
  Window details = Client(wp::Cp932ToUtf8("詳細設定"), 30000);
  ASSERT_NE(details, 0u) << "the print dialog's F5 opened no print details";
  Shot(details, "e2e-j010-details.png");
  ASSERT_TRUE(Press(details, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the print details open";
  ASSERT_TRUE(Press(print, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  std::string mail;
  EXPECT_TRUE(WaitFor(
      [&] { return (mail = db.Text("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 202")) == "e2e@example.jp"; },
      10000))
      << "the mail address was not saved: " << mail;
  EXPECT_TRUE(WaitFor([&] { return Logged("\t13010\t10200\t", ""); }, 15000)) << "no log of the closing";
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// An era date typed into the personnel record's 採用年月日 (the era
// letter, then its year, month and day) is the date it names, by the era
// table of the company: saved on the close and read back from disk.
TEST_F(EndToEndWm, PersonnelRecordsTakeAnEraDateTypedInTheForm) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "60", "H310430"}), 0);  // the last day of 平成
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab"}), 0);
  Shot(frame, "e2e-j010-era.png");
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 30000)) << "F12 left the screen open";
  CompanyFile db(dbFile);
  std::string hired;
  EXPECT_TRUE(WaitFor(
      [&] {
        hired = db.Text("SELECT SHEDT_SaiyouYMD FROM SHEDT WHERE SHEDT_ShainID = 202");
        return hired.compare(0, 10, "2019-04-30") == 0;
      },
      10000))
      << "the era date was not saved: " << hired;
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message";
}

// An impossible date typed into 本採用日, in the western form and in each
// era's (the era letter, then its year, month and day), is refused as the
// field is left with the date message naming the field; the employee's
// stored date is unchanged after the close saves the record.
TEST_F(EndToEndWm, PersonnelRecordsRefuseAnImpossibleDateInEveryForm) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(OpenPersonnelRecords(frame, dbFile));
  ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab", "Tab", "Tab", "Tab"}), 0);
  // 2025-02-30, 令和7-02-30, 平成31-02-30, 昭和63-02-30, 平成2-13-01.
  for (const char* bad : {"20250230", "R070230", "H310230", "S630230", "H021301"}) {
    SCOPED_TRACE(bad);
    const size_t from = Boxes().size();
    ASSERT_EQ(Xdotool({"key", "--delay", "100", "Home", "shift+End", "Delete"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "60", bad}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "150", "Tab"}), 0);
    EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8("日付の入力に誤りがあります。\\r\\n本採用日"), from,
                                std::string(bad) == "R070230" ? "e2e-j010-refused.png" : nullptr))
        << "no message for " << bad;
  }
  // The text cleared, the field is left empty as it was stored.
  ASSERT_EQ(Xdotool({"key", "--delay", "100", "Home", "shift+End", "Delete", "Tab"}), 0);
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return !ChildCaption(frame).shown();
      },
      30000))
      << "F12 left the screen open";
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Text("SELECT coalesce(SHEDT_SaiyouYMD, '') FROM SHEDT WHERE SHEDT_ShainID = 202"), "")
      << "a refused date was stored";
}

}  // namespace

// The notices and certificates from the personnel menu: the search
// dialog's 開始 lists the fixture's employees, F8 previews the chosen
// transfer notice and the preview's end brings the print dialog back.
TEST_F(EndToEndWm, NoticesAndCertificatesFromTheMenuSearchAndPrint) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("BEGIN"));
    ASSERT_TRUE(db.Insert("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}}));
    const char* const names[] = {"山田太郎", "佐藤花子"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", std::to_string(201 + i)}, {"Name", std::string("'") + names[i] + "'"},
                                      {"BumonID", "10"}, {"WorkGroupID", "1"}, {"Sex", std::to_string(1 + i)},
                                      {"NyushaYMD", "'2016-04-01 00:00:00'"}, {"BirthYMD", "'1988-02-03 00:00:00'"}}));
    ASSERT_TRUE(db.Exec("COMMIT"));
  }
  ASSERT_TRUE(Choose("人事", "辞令・証明書発行"));
  Window search = Client(wp::Cp932ToUtf8("辞令・証明書発行検索"), 30000);
  ASSERT_NE(search, 0u) << "the search dialog did not open";
  ExpectCentredOn(frame, search);
  Shot(search, "e2e-j040-search.png");
  ASSERT_TRUE(Press(search, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && ChildCaption(frame).shown(); }, 30000))
      << "the list did not open";
  Shot(frame, "e2e-j040.png");
  ASSERT_NO_FATAL_FAILURE(PreviewAndBack(frame, "e2e-j040-preview.png"));
  ASSERT_TRUE(Press(frame, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 10000)) << "F12 left the list open";
}

// On a generated company, the transfer notices (異動辞令) of 辞令・証明書発行
// go through F8 and the print dialog's 電子帳票(PDF)(F9) into a PDF whose
// text names the employer.
TEST_F(EndToEndWm, TransferNoticeToPdfNamesTheEmployer) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-j040pdf-search.png"));
  Shot(frame, "e2e-j040pdf-list.png");
  Window pdf = PdfDialog(frame, "e2e-j040pdf-dialog.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  // 何もしない: no viewer after the output.
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  std::string text;
  ASSERT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find(wp::Cp932ToUtf8("異動辞令")) != std::string::npos; }, 30000))
      << "the PDF holds no transfer notice:\n" << text;
  EXPECT_NE(text.find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << "the employer is missing:\n" << text;
}

// The print dialog's 電子帳票(PDF)(F9) opens the PDF dialog; Esc closes it
// and the print dialog takes Esc again; then, with no click, Alt+F opens
// ファイル: the keyboard came back to the frame through both dialogs.
TEST_F(EndToEndWm, AfterThePdfDialogTheKeyboardIsTheFramesAgain) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-pdfback-search.png"));
  Window print = PrintDialog(frame);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F9"}));
  Window pdf = Client(wp::Cp932ToUtf8("電子帳票(PDF)出力"), 30000);
  ASSERT_NE(pdf, 0u) << "F9 opened no PDF dialog";
  ASSERT_TRUE(Press(pdf, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("電子帳票(PDF)出力"), 200) == 0; }, 15000))
      << "Esc left the PDF dialog open";
  Window again = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(again, 0u) << "the print dialog did not come back after the PDF dialog";
  ASSERT_TRUE(Press(again, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  ExpectAltFOpensTheFileMenu("after the PDF dialog");
}

// The print dialog's 「Hint!」 beside 書式設定(F6): the pointer resting on it
// shows its text in a tip, compared with the reviewed picture.
TEST_F(EndToEndWm, HoveringAHintLabelShowsItsText) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-hint-search.png"));
  Window print = PrintDialog(frame);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  Shot(print, "e2e-hint-dialog.png");
  // The label's middle sits at (322, 157) of the dialog's 523 × 213 pixels.
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy_, print, &a));
  ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(print), std::to_string(a.width * 322 / 523),
                     std::to_string(a.height * 157 / 213)}),
            0);
  // The tip: an unmanaged window of the tooltip type.
  Atom type = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False), tooltip = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
  Window tip = 0;
  ASSERT_TRUE(WaitFor([&] {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    XSync(dpy_, False);
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes k;
        if (XGetWindowAttributes(dpy_, kids[i], &k) && k.override_redirect && k.map_state == IsViewable) {
          const std::vector<long> t = Longs(kids[i], type);
          if (!t.empty() && static_cast<Atom>(t[0]) == tooltip) tip = kids[i];
        }
      }
    if (kids) XFree(kids);
    return tip != 0;
  }, 20000)) << "no tip was shown";
  HDC dc = SettledGrab(tip);
  ASSERT_NE(dc, nullptr);
  PictureMatches(dc, "hint_format", "app", "e2e-hint-tip.png");
  DeleteDC(dc);
}

// On a generated company with every combination of 社員区分 and payroll
// type, パート社員一覧表 of the パート管理 menu lists, as its search starts,
// the part-timers in service (the 社員区分 entry of an employee's
// SHEDT_KinmuType with パート管理する) and no one else: the codes of the
// list's text export.
TEST_F(EndToEndWm, PartTimeEmployeeListListsTheGeneratedPartTimers) {
  ASSERT_NO_FATAL_FAILURE(Generate({"--class-mix", "1"}));
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  std::vector<long> expected;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    for (long id = 1; id <= 40; ++id)
      if (db.Long("SELECT count(*) FROM SHEDT JOIN IMDTT ON IMDTT_ItemID = 1001 AND IMDTT_SubID = SHEDT_KinmuType "
                  "AND IMDTT_DetailValue1 = 2 WHERE SHEDT_TaishokuYMD IS NULL AND SHEDT_ShainID = " +
                  std::to_string(id)) == 1)
        expected.push_back(id);
    ASSERT_GE(expected.size(), 3u);
    // Among the others: payroll type 2 and none, a class without an entry, no class.
    EXPECT_GT(db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_ShainType IS NULL"), 0);
    EXPECT_GT(db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_KinmuType IS NULL"), 0);
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "パート管理", "パート社員一覧表", "e2e-j080part-search.png"));
  Shot(frame, "e2e-j080part.png");
  ASSERT_TRUE(Press(frame, {"F9"}));
  Window text = Client(wp::Cp932ToUtf8("テキスト出力"), 30000);
  ASSERT_NE(text, 0u) << "F9 opened no text export";
  ASSERT_TRUE(Press(text, {"F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".txt")).empty() && Clients().size() == 1; }, 30000))
      << "no text was written";
  // One line an employee, his code first.
  const std::string body = Slurp(files[0]);
  std::vector<long> listed;
  for (size_t at = 0; at < body.size();) {
    const size_t end = std::min(body.find('\n', at), body.size());
    if (body[at] >= '1' && body[at] <= '9') listed.push_back(std::atol(body.c_str() + at));
    at = end + 1;
  }
  EXPECT_EQ(listed, expected) << wp::Cp932ToUtf8(body.c_str());
}

// The business-form collection from the personnel menu: Excel起動(F12)
// makes the first numbered copy of the first document in the documents
// folder and hands exactly its path to the desktop's opener (a script
// here that notes it).
TEST_F(EndToEndWm, BusinessFormsFromTheMenuMakeAndOpenACopy) {
  const std::string bin = root_ + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  {
    FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/opened'\n", root_.c_str());
    std::fclose(f);
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  Window frame = StartToFrame();
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("人事", "ビジネスフォーム集"));
  Window dlg = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(dlg, 0u) << "the collection did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-j050.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 30000)) << "the dialog stayed open";
  ASSERT_TRUE(WaitFor([&] { return Exists(root_ + "/opened"); }, 10000)) << "nothing was opened";
  const std::string opened = LastLine(root_ + "/opened");
  EXPECT_NE(opened.find(wp::Cp932ToUtf8("休暇届00001.xlsx")), std::string::npos) << opened;
  EXPECT_NE(opened.find("/Documents/Wagemont/Business/"), std::string::npos) << opened;
  EXPECT_TRUE(Exists(opened)) << opened;
}

// ---- overtime entry ----------------------------------------------------------------

// The generated company with unit prices for its first employee of pay
// group 1: from the salary entry's stand-in (給与 menu), 残業入力 by Alt+Z
// opens the overtime entry on the latest pay month; 10:30 typed into band 1
// of the ordinary overtime and F12 store the row, the amount 10.5 h x 1,250
// yen = 13,125 yen beside it.
TEST_F(EndToEndWm, OvertimeEntryFromTheSalaryEntrySavesATypedTime) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long shain = db.Long("SELECT min(SHEDT_ShainID) FROM SHEDT WHERE SHEDT_GroupID = 1");
  ASSERT_GT(shain, 0);
  const long ym = db.Long("SELECT max(PHEDT_PayYM) FROM PHEDT");
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_LaborStandardLawFlag = 1"));
  // The month open and its amounts computed.
  ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_PayLock = 0, PHEDT_TenyuryokuMode = 0 WHERE PHEDT_PayYM = " +
                      std::to_string(ym)));
  // The calculation needs the system attendance items (an item master
  // without them is refused, -10355): the generated company has them.
  ASSERT_EQ(db.Long("SELECT count(*) FROM ITEMT WHERE ITEMT_ItemID = '11001'"), 1);
  ASSERT_TRUE(db.Insert("SZANT", {{"ShainID", std::to_string(shain)}, {"ItemID", "'12006'"}, {"GroupID", "1"},
                                  {"OverworkTanka1", "1250"}, {"OverworkTanka2", "1563"},
                                  {"OverworkTanka3", "1875"}}));
  // Everyone else of the group has unit prices too, so that the opening
  // works every month rather than naming those without.
  ASSERT_TRUE(db.Exec("INSERT INTO SZANT (SZANT_ShainID, SZANT_ItemID, SZANT_GroupID, SZANT_OverworkTanka1, "
                      "SZANT_OverworkTanka2, SZANT_OverworkTanka3) SELECT s.SHEDT_ShainID, i.id, 1, 1000, 1250, 1500 "
                      "FROM SHEDT s, (SELECT '12006' AS id UNION SELECT '12007' UNION SELECT '12008' UNION "
                      "SELECT '12009' UNION SELECT '12012') i WHERE s.SHEDT_GroupID = 1 AND NOT (s.SHEDT_ShainID = " +
                      std::to_string(shain) + " AND i.id = '12006')"));
  ASSERT_TRUE(db.Exec("COMMIT"));
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("給与", "給与データ入力（台帳形式）"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 30000)) << "the salary entry did not open";
  ASSERT_TRUE(Press(frame, {"alt+z"}));
  const std::string title = wp::Cp932ToUtf8("残業/代替休暇入力");
  Window dlg = Client(title, 30000);
  if (!dlg) {
    Shot(frame, "e2e-zantime-missing.png");
    for (auto& [w, name] : Clients()) ADD_FAILURE() << "shown: " << name;
  }
  ASSERT_NE(dlg, 0u) << "the button did not open the overtime entry";
  Shot(dlg, "e2e-zantime.png");
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "10:30"}), 0);
  ASSERT_TRUE(Press(dlg, {"--delay", "200", "Return"}));
  Shot(dlg, "e2e-zantime-typed.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Client(title, 100) == 0; }, 15000)) << "F12 left the overtime entry open";
  const std::string row = "FROM PZANT WHERE PZANT_PayYM = " + std::to_string(ym) + " AND PZANT_ShainID = " +
                          std::to_string(shain);
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PZANT_UsualOverworkTime1 " + row) == 63000; }, 15000))
      << "the typed time was not saved";
  EXPECT_EQ(db.Long("SELECT PZANT_UsualOverworkKin1 " + row), 13125);
  EXPECT_EQ(db.Long("SELECT PZANT_ZanKinInputMode " + row), 0);
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the salary entry"));
}

// ---- calendar menu ------------------------------------------------------------------

// ファイル → カレンダーメニュー表示 opens the calendar on today. スケジュール登録
// (Alt+D) registers a schedule for today typed by keys: its name, 月日指定
// with today's month and day, ビジネスフォーム集 from the function tree, F12.
// SCDLT holds it with today as created and updated date; today's button
// shows the function's picture and a click opens the business-form dialog.
// 表示設定 (Alt+C) sets the background colour, which the calendar then shows.
TEST_F(EndToEndWm, CalendarMenuFromTheFileMenuRegistersAScheduleAndRunsIt) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const int month = today.tm_mon + 1, day = today.tm_mday;
  ASSERT_TRUE(Choose("ファイル", "カレンダーメニュー表示"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  Shot(frame, "e2e-cmenu.png");
  // Points of the calendar from its caption's top-left, in root coordinates.
  auto at = [&](int dx, int dy) {
    const Caption c = ChildCaption(frame);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, frame, DefaultRootWindow(dpy_), c.r.left + dx, c.r.top + dy, &rx, &ry, &child);
    return POINT{rx, ry};
  };
  auto pixel = [&](int dx, int dy) -> uint32_t {
    const Caption c = ChildCaption(frame);
    HDC dc = SettledGrab(frame);
    if (!dc) return 0xFFFFFFFF;
    SIZE sz;
    const std::vector<uint32_t> px = Pixels(dc, &sz);
    DeleteDC(dc);
    const int x = c.r.left + dx, y = c.r.top + dy;
    return x < sz.cx && y < sz.cy ? px[static_cast<size_t>(y) * sz.cx + x] : 0xFFFFFFFF;
  };

  ASSERT_TRUE(Press(frame, {"alt+d"}));
  Window dlg = Client(wp::Cp932ToUtf8("カレンダーメニュースケジュール登録"), 30000);
  ASSERT_NE(dlg, 0u) << "Alt+D opened no registration";
  // From the schedule list: the proposed number 1, then the name.
  ASSERT_TRUE(Press(dlg, {"Tab", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "30", "Shime"}), 0);
  ASSERT_TRUE(Press(dlg, {"alt+h", "Tab"}));
  std::vector<std::string> keys = {"alt+Down"};
  for (int i = 1; i < month; ++i) keys.push_back("Down");
  // Enter takes the month and moves on to the day, whose list opens the
  // same way (Down on its closed list moves on).
  keys.push_back("Return");
  keys.push_back("alt+Down");
  for (int i = 1; i < day; ++i) keys.push_back("Down");
  keys.push_back("Return");
  ASSERT_TRUE(Press(dlg, keys));
  // 人事 is the eighth group; ビジネスフォーム集 its third function.
  keys = {"alt+m", "Home"};
  for (int i = 0; i < 7; ++i) keys.push_back("Down");
  keys.insert(keys.end(), {"Right", "Down", "Down", "Down", "alt+t"});
  ASSERT_TRUE(Press(dlg, keys));
  Shot(dlg, "e2e-cmenu-setup.png");
  ASSERT_TRUE(Press(dlg, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the registration stayed open";
  const std::string row = " FROM SCDLT WHERE SCDLT_No = 1";
  ASSERT_EQ(db.Text("SELECT SCDLT_ScheduleName" + row), "Shime");
  EXPECT_EQ(db.Long("SELECT SCDLT_FunctionCode1" + row), 13050);
  EXPECT_EQ(db.Long("SELECT SCDLT_FunctionCode2" + row), 0);
  EXPECT_EQ(db.Long("SELECT SCDLT_UseMode" + row), 1);
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  EXPECT_EQ(db.Long("SELECT SCDLT_MonthDay" + row), month * 100 + (day >= kDays[month - 1] ? 99 : day));
  char ymd[16];
  std::strftime(ymd, sizeof ymd, "%Y-%m-%d", &today);
  EXPECT_EQ(db.Text("SELECT SCDLT_CreateYMD" + row).substr(0, 10), ymd);
  EXPECT_EQ(db.Text("SELECT SCDLT_UpdateYMD" + row).substr(0, 10), ymd);

  // Today's first button shows the 人事 tile and opens the business forms.
  ASSERT_TRUE(WaitFor([&] { return pixel(283, 133) == 0x6D4C41; }, 15000)) << "today's button shows no picture";
  Shot(frame, "e2e-cmenu-today.png");
  const POINT b = at(317, 167);
  ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(b.x), std::to_string(b.y), "click", "1"}), 0);
  Window forms = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(forms, 0u) << "the button opened no business forms";
  ASSERT_TRUE(Press(forms, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the business forms stayed open";

  // 表示設定: the background colour 255/240/200 shows on the calendar.
  ASSERT_TRUE(WaitFor([&] { return pixel(96, 546) == 0xFFFFFF; }, 5000));
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  Window settings = Client(wp::Cp932ToUtf8("カレンダーメニュー表示設定"), 30000);
  ASSERT_NE(settings, 0u) << "Alt+C opened no display settings";
  ASSERT_TRUE(Press(settings, {"alt+b"}));
  Window colours = Client(wp::Cp932ToUtf8("色の設定"), 30000);
  ASSERT_NE(colours, 0u) << "the colour dialog did not open";
  ASSERT_TRUE(Press(colours, {"alt+r"}));
  ASSERT_TRUE(Retype(colours, "255"));
  ASSERT_TRUE(Press(colours, {"alt+g"}));
  ASSERT_TRUE(Retype(colours, "240"));
  ASSERT_TRUE(Press(colours, {"alt+u"}));
  ASSERT_TRUE(Retype(colours, "200"));
  ASSERT_TRUE(Press(colours, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the colour dialog stayed open";
  ASSERT_TRUE(Press(settings, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the display settings stayed open";
  EXPECT_TRUE(WaitFor([&] { return pixel(96, 546) == 0xFFF0C8; }, 15000)) << "the calendar kept its old background";
  Shot(frame, "e2e-cmenu-colour.png");
  // Its close box closes it.
  ASSERT_TRUE(ClickCloseBox(frame));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the close box left the calendar open";
  std::string shown;
  for (auto& [w, name] : Clients())
    if (w != frame) shown += name + " " + Slurp(BoxTrace());
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message: " << shown;
}

// The journal export by keys (ツール, K) on the generated company with the
// accounting product's master files in C:\mst\: step 1 with the storage box
// ticked says the storage service cannot be reached here; the settings
// sheet fills the standard accounts (27101) and F12 keeps them; "次へ" says
// so again and goes on; step 2 lists the month's payments and F12 writes
// siwake.txt, which the accounting product's record formats accept.
TEST_F(EndToEndWm, JournalExportFromTheMenuWritesTheJournalFile) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  const std::string mst = root_ + "/home/drives/c/mst";
  std::filesystem::create_directories(mst);
  t020check::WriteDefaultMasters(mst);
  long ym = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'C:\\mst\\', COMPT_EigyoKeitai = 0, "
                        "COMPT_Gyoushu = 0"));
    ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  }
  ASSERT_GT(ym, 202500);
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Press(frame, {"--delay", "300", "alt+t", "k"}));
  Window step1 = Client(wp::Cp932ToUtf8("Accorva仕訳データ作成(1/2)"), 30000);
  ASSERT_NE(step1, 0u) << "menu 32878 opened no journal export";
  ExpectCentredOn(frame, step1);
  Shot(step1, "e2e-t020-step1.png");
  const std::string notHere = wp::Cp932ToUtf8("クラウドストレージサービスはこの環境では利用できません。");
  auto toldAgain = [&](size_t from) {
    bool told = WaitFor(
        [&] {
          const std::vector<std::string> b = Boxes();
          for (size_t i = from; i < b.size(); ++i)
            if (b[i].find(notHere) != std::string::npos) return true;
          return false;
        },
        15000);
    AnswerABox();
    return told;
  };
  size_t from = Boxes().size();
  ASSERT_TRUE(Press(step1, {"alt+z"}));
  EXPECT_TRUE(toldAgain(from)) << "ticking the storage box did not say the service is not there";
  // The settings sheet: no settings yet, so the standard ones (27101).
  ASSERT_TRUE(Press(step1, {"alt+x"}));
  Window sheet = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        if ((sheet = Client(wp::Cp932ToUtf8("仕訳設定"), 200)) != 0) return true;
        AnswerABox();
        return false;
      },
      30000))
      << "the settings sheet did not open";
  ASSERT_NE(sheet, 0u);
  Shot(sheet, "e2e-t020-sheet.png");
  ASSERT_TRUE(Press(sheet, {"F12"}));
  EXPECT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("仕訳設定"), 200) == 0; }, 15000)) << "F12 left the sheet open";
  {
    CompanyFile db(dbFile);
    EXPECT_GT(db.Long("SELECT count(*) FROM SSETT"), 0) << "no standard settings";
  }
  from = Boxes().size();
  ASSERT_TRUE(Press(step1, {"alt+y"}));
  EXPECT_TRUE(toldAgain(from)) << "次へ did not say the journal stays on this computer";
  Window step2 = Client(wp::Cp932ToUtf8("Accorva仕訳データ作成(2/2)"), 30000);
  ASSERT_NE(step2, 0u) << "step 2 did not open";
  Shot(step2, "e2e-t020-step2.png");
  ASSERT_TRUE(Press(step2, {"F12"}));
  const std::string journal = WrittenAndClosed("siwake.txt", 60000);
  EXPECT_FALSE(journal.empty()) << "no siwake.txt was written, or the export stayed open";
  const std::string body = Slurp(journal);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(t020check::Check(body, "TT029OB", "3.04.00", true), "");
  // Lines besides the header: the month's payments were booked.
  EXPECT_GT(std::count(body.begin(), body.end(), '\n'), 1);
  CompanyFile db(dbFile);
  EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 9020"), 15) << "the settings were not kept";
}

// The fee-amount table display from ツール: the rate tables the program's
// management database holds, the first selected with its start dates; Esc
// closes it.
TEST_F(EndToEndWm, FeeTableDisplayFromTheMenuListsTheRateTables) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ツール", "登録料額表示"));
  Window dlg = Client(wp::Cp932ToUtf8("登録料額表示"), 30000);
  ASSERT_NE(dlg, 0u) << "the fee-amount table display did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-t110.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the display stayed open";
}

// A labour-insurance page saved by the print dialog's イメージ出力 into the
// documents folder, then ツール's 過去帳票表示: the set is listed there and
// Delete with Yes removes its files from disk.
TEST_F(EndToEndWm, SavedReportImagesFromTheMenuListAndDeleteASet) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("社保・労保", "労働保険料合計表"));
  Window cond = Client(wp::Cp932ToUtf8("労働保険料合計表集計条件"), kLoadedMs);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not come up";
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() && Clients().size() == 1; }, kLoadedMs))
      << "the screen did not open";
  ASSERT_NO_FATAL_FAILURE(SaveImageSet(frame, "e2e-l020"));
  const std::string docs = root_ + "/home/drives/c/Users/Documents/";
  ASSERT_TRUE(Choose("ツール", "過去帳票表示"));
  Window dlg = Client(wp::Cp932ToUtf8("過去帳票表示"), kLoadedMs);
  ASSERT_NE(dlg, 0u) << "the saved report images did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-t040.png");
  // F8 shows the stored page again in the frame's preview; 閉じる(C) ends it.
  ASSERT_TRUE(Press(dlg, {"F8"}));
  EXPECT_TRUE(WaitFor([&] { return GreyShare(frame) > 0.06; }, kLoadedMs)) << "F8 showed no preview";
  if (HDC dc = SettledGrab(frame)) {
    Keep(dc, "e2e-t040-view.png");
    DeleteDC(dc);
  }
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  ASSERT_TRUE(WaitFor([&] { return GreyShare(frame) < 0.06; }, kLoadedMs)) << "the preview stayed";
  ASSERT_TRUE(Press(dlg, {"Delete"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] { return (ask = Client("Wagemont", 200)) != 0; }, kLoadedMs)) << "Delete asked nothing";
  Shot(ask, "e2e-t040-ask.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(docs + "e2e-l020.pri") && !Exists(docs + "e2e-l020.prn"); }, kLoadedMs))
      << "the set stayed on disk";
  Shot(dlg, "e2e-t040-deleted.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, kLoadedMs)) << "the dialog stayed open";
}

// ツール's 計算条件テーブルメンテナンス by X input: Enter on <新規作成> makes
// table 7 of kind 時間, its rows are typed in hours and minutes, and
// leaving the table writes them into KAIST in minutes; F8 and the print
// dialog's F9 write its page as PDF; F8 and イメージ出力 save it as a set,
// which 過去帳票表示 lists and deletes from disk.
TEST_F(EndToEndWm, CalculationTablesFromTheMenuKeepTypedRowsPrintAndSaveThem) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(Choose("ツール", "計算条件テーブルメンテナンス"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 20000)) << "the tables' window did not open";
  Shot(frame, "e2e-t100-empty.png");
  ASSERT_NO_FATAL_FAILURE(NewTimeTable(frame, "e2e-t100-add.png"));
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT KAIST_Value1 FROM KAIST WHERE KAIST_TableCode = 7") == 2; }, 15000))
      << "table 7 of kind 2 was not made";
  // Row 1 ends at 1:30 with 500 yen; row 2 runs from 1:30 to 10,000:00, 800 yen.
  for (const char* k : {"Tab", "Right"}) ASSERT_TRUE(Press(frame, {"--delay", "150", k}));
  const std::vector<std::pair<const char*, const char*>> typed = {
      {"1:30", "Right"}, {"500", "Return"}, {nullptr, "Return"}, {"1:30", "Right"}, {"10000:00", "Right"}, {"800", "Tab"}};
  for (const auto& [text, key] : typed) {
    if (text) ASSERT_EQ(Xdotool({"type", "--delay", "80", text}), 0);
    ASSERT_EQ(Xdotool({"key", "--delay", "200", key}), 0);
  }
  Shot(frame, "e2e-t100-typed.png");
  // The keys may still be in the program's queue under load: wait for the row.
  EXPECT_TRUE(WaitFor(
      [&] { return db.Long("SELECT KAIST_Amount2 FROM KAIST WHERE KAIST_TableCode = 7 AND KAIST_TableNo = 1") == 600000; },
      15000))
      << "written before the table was left";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Down"}), 0);  // onto <新規作成>: the table is left
  const std::string rows = "SELECT group_concat(KAIST_Amount1 || '-' || KAIST_Amount2 || ':' || KAIST_Amount3, ' ') "
                           "FROM (SELECT * FROM KAIST WHERE KAIST_TableCode = 7 ORDER BY KAIST_TableNo)";
  EXPECT_TRUE(WaitFor([&] { return db.Text(rows) == "0-90:500 90-600000:800"; }, 15000))
      << "KAIST holds " << db.Text(rows);
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9030\t27201\t4\t", "OT7"); }, 15000)) << "no log of the saved rows";
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Up"}), 0);
  Shot(frame, "e2e-t100-saved.png");
  // The page as PDF.
  Window pdf = PdfDialog(frame, "e2e-t100-pdf.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  const size_t boxesBefore = Boxes().size();
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, 60000)) << "no PDF was written";
  std::string text;
  EXPECT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find("10,000:00") != std::string::npos; }, 30000))
      << text;
  // The notice that the PDF is complete comes after its file.
  ASSERT_TRUE(WaitFor([&] { return Traced(boxesBefore, 34000); }, kLoadedMs)) << "no notice that the PDF is complete";
  ASSERT_TRUE(EnterOnTheComingBox(kLoadedMs)) << "the notice of the PDF was not answered; " << Situation();
  for (const char* t : {"計算条件テーブル", "OT7", "1:30", "800", "時間"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(wmpdf::Pages(files[0]), 1);
  // The page saved as a set of images, listed and deleted by 過去帳票表示
  // (after the note of where the PDF went).
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      15000));
  ASSERT_NO_FATAL_FAILURE(SaveImageSet(frame, "e2e-t100"));
  const std::string docs = root_ + "/home/drives/c/Users/Documents/";
  ASSERT_TRUE(Choose("ツール", "過去帳票表示"));
  Window dlg = Client(wp::Cp932ToUtf8("過去帳票表示"), 30000);
  ASSERT_NE(dlg, 0u) << "the saved report images did not open";
  Shot(dlg, "e2e-t100-t040.png");
  ASSERT_TRUE(Press(dlg, {"Delete"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] { return (ask = Client("Wagemont", 200)) != 0; }, 15000)) << "Delete asked nothing";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(docs + "e2e-t100.pri") && !Exists(docs + "e2e-t100.prn"); }, 15000))
      << "the set stayed on disk";
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the dialog stayed open";
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the calculation-condition tables"));
}

// The direct menu from the main frame's file menu: opening it closes the
// calendar menu; its panel's 労務管理 heading shows that group, whose
// ビジネスフォーム集 link opens the business forms (13050); the same command
// closes it again.
TEST_F(EndToEndWm, DirectMenuFromTheFileMenuRunsALinkAndClosesAgain) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("ファイル", "カレンダーメニュー表示"));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, 15000)) << "the calendar did not open";
  const int calendarWidth = ChildCaption(frame).r.right - ChildCaption(frame).r.left;
  ExpectAltFOpensTheFileMenu("with the calendar menu shown");
  ASSERT_TRUE(Choose("ファイル", "ダイレクトメニュー表示・消去"));
  // The active child is the wider direct menu, and the calendar is gone:
  // closing the direct menu leaves no window with an active caption.
  ASSERT_TRUE(WaitFor(
      [&] {
        const Caption c = ChildCaption(frame);
        return c.shown() && c.r.right - c.r.left > calendarWidth + 100;
      },
      15000))
      << "the direct menu did not open";
  Shot(frame, "e2e-dmenu.png");
  // Points of the panel from the caption's top-left, in root coordinates.
  auto at = [&](int dx, int dy) {
    const Caption c = ChildCaption(frame);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, frame, DefaultRootWindow(dpy_), c.r.left + dx, c.r.top + dy, &rx, &ry, &child);
    return POINT{rx, ry};
  };
  auto click = [&](POINT p) {
    return Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1"}) == 0;
  };
  // 労務管理 is the eighth heading; ビジネスフォーム集 its group's second link.
  ASSERT_TRUE(click(at(84, 330)));
  ASSERT_TRUE(WaitFor([&] { return true; }, 500));
  Shot(frame, "e2e-dmenu-group.png");
  ExpectAltFOpensTheFileMenu("after a click in the direct menu");
  ASSERT_TRUE(click(at(721, 73)));
  Window forms = Client(wp::Cp932ToUtf8("ビジネスフォーム集"), 30000);
  ASSERT_NE(forms, 0u) << "the link opened no business forms";
  ASSERT_TRUE(Press(forms, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the business forms stayed open";
  ASSERT_TRUE(Choose("ファイル", "ダイレクトメニュー表示・消去"));
  EXPECT_TRUE(WaitFor([&] { return !ChildCaption(frame).shown(); }, 15000)) << "the command left a menu open";
  std::string shown;
  for (auto& [w, name] : Clients())
    if (w != frame) shown += name + " " + Slurp(BoxTrace());
  EXPECT_EQ(Clients().size(), 1u) << "closing showed a message: " << shown;
}

// The past payroll ledger's commands by keys, on a June 2024 typed as the
// clerk found it (premiums 15,000 yen, tax 7,000, no totals): the year
// 2024 in the conditions, F6 and 開始(F12) re-sum June (the deductions
// 15,000 + 7,000 = 22,000 on disk, logged); F11 and R open 定額減税入力,
// 3,000 yen typed as June's reduction and F12 store it in the employee
// record and the reduction's record.
TEST_F(EndToEndWm, PastPayrollLedgerReSumsAMonthAndTakesTheFixedTaxReduction) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now, 202406) << "June 2024 must lie before the current pay month";
  ASSERT_TRUE(db.Exec("BEGIN"));
  ASSERT_TRUE(db.Insert("SHEDT", {{"ShainID", "302"}, {"Name", "'過去二郎'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                                  {"ShugyoType", "1"}, {"ZeihyoType", "1"}, {"TaxReductionCount", "1"},
                                  {"NyushaYMD", "'2015-04-01 00:00:00'"}}));
  ASSERT_TRUE(db.Insert("PHEDT", {{"PayYM", "202406"}, {"ShainID", "302"}, {"GroupID", "1"}, {"ShainType", "4"},
                                  {"KenpoKinShain", "15000"}, {"IncomeTaxJisitu", "7000"}}));
  if (db.Long("SELECT count(*) FROM PCLDT WHERE PCLDT_GroupId = 1 AND PCLDT_CurrentPayYear = 2024") == 0) {
    std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m) {
      const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
      cal["PayDate" + std::to_string(m)] = "'2024-" + mm + "-25 00:00:00'";
      cal["CloseDate" + std::to_string(m)] = "'2024-" + mm + "-20 00:00:00'";
    }
    ASSERT_TRUE(db.Insert("PCLDT", cal));
  }
  ASSERT_TRUE(db.Exec("COMMIT"));
  ASSERT_TRUE(Choose("ツール", "給与台帳入力(過去分)"));
  Window cond = Client(wp::Cp932ToUtf8("給与台帳入力(過去分)条件"), kLoadedMs);
  ASSERT_NE(cond, 0u) << "the conditions did not open";
  // The year list opened, newest year first, down to 2024.
  std::vector<std::string> keys = {"--delay", "200", "alt+Down"};
  for (long y = now / 100; y > 2024; --y) keys.push_back("Down");
  keys.push_back("Return");
  ASSERT_TRUE(Press(cond, keys));
  Shot(cond, "e2e-t050-cond2024.png");
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown(); }, kLoadedMs)) << "the ledger did not open";
  // The employee of the seeded month, then the months down to June.
  std::vector<std::string> walk = {"--delay", "150"};
  const long before = db.Long("SELECT count(*) FROM SHEDT WHERE SHEDT_ShainID < 302");
  for (long i = 0; i < before; ++i) walk.push_back("Down");
  walk.push_back("Tab");
  for (int m = 1; m < 6; ++m) walk.push_back("Down");
  ASSERT_TRUE(Press(frame, walk));
  Shot(frame, "e2e-t050-june.png");
  ASSERT_TRUE(Press(frame, {"F6"}));
  Window sum = Client(wp::Cp932ToUtf8("給与台帳入力（過去分）集計処理"), kLoadedMs);
  ASSERT_NE(sum, 0u) << "F6 asked nothing";
  Shot(sum, "e2e-t050-sum.png");
  ASSERT_TRUE(Press(sum, {"F12"}));
  const std::string june = "FROM PHEDT WHERE PHEDT_ShainID = 302 AND PHEDT_PayYM = 202406";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_KojoTotalKin " + june) == 22000; }, kLoadedMs))
      << "the month was not re-summed";
  EXPECT_TRUE(WaitFor([&] { return db.Long("SELECT PHEDT_ShakaihokenTotalShain " + june) == 15000; }, kLoadedMs))
      << db.Long("SELECT PHEDT_ShakaihokenTotalShain " + june);
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27403\t4\t", ""); }, kLoadedMs)) << "no log of the summing";
  Shot(frame, "e2e-t050-summed.png");
  // F11's sub-menu, 定額減税入力(&R): June's reduction after its tax before.
  ASSERT_TRUE(Press(frame, {"--delay", "300", "F11", "r"}));
  Window gen = Client(wp::Cp932ToUtf8("給与台帳入力（過去分）定額減税入力"), kLoadedMs);
  ASSERT_NE(gen, 0u) << "F11 and R did not open the fixed tax reduction entry";
  ASSERT_TRUE(Press(gen, {"--delay", "200", "Tab"}));
  ASSERT_EQ(Xdotool({"type", "--delay", "80", "3000"}), 0);
  ASSERT_EQ(Xdotool({"key", "--delay", "200", "Tab"}), 0);
  Shot(gen, "e2e-t050-genzei.png");
  ASSERT_TRUE(Press(gen, {"F12"}));
  EXPECT_TRUE(WaitFor(
      [&] { return db.Long("SELECT SHEDT_PayTaxReductionKin6 FROM SHEDT WHERE SHEDT_ShainID = 302") == 3000; }, kLoadedMs))
      << "the reduction was not stored in the employee record";
  EXPECT_TRUE(WaitFor(
      [&] {
        return db.Long("SELECT CLFTRT_Reduction FROM CLFTRT WHERE CLFTRT_ShainID = 302 AND CLFTRT_Payment = 202406") ==
               3000;
      },
      kLoadedMs))
      << "no reduction record for June";
  EXPECT_TRUE(WaitFor([&] { return Logged("\t9050\t27402\t4\t", ""); }, kLoadedMs)) << "no log of the changed month";
  // F8: June's payslip of the employee on the screen as PDF, titled as
  // the month before's pay (the settings' default).
  Window pdf = PdfDialog(frame, "e2e-t050-pdf.png");
  ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
  ASSERT_TRUE(Press(pdf, {"alt+n", "F12"}));
  std::vector<std::string> files;
  ASSERT_TRUE(WaitFor([&] { return !(files = OnDrivesEnding(".pdf")).empty(); }, kLoadedMs)) << "no PDF was written";
  std::string text;
  EXPECT_TRUE(WaitFor([&] { return (text = wmpdf::Text(files[0]).text).find(wp::Cp932ToUtf8("過去二郎")) != std::string::npos; },
                      kLoadedMs))
      << text;
  for (const char* t : {"令和 6年 5月分給与", "(000302)", "控除合計", "22,000"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(wmpdf::Pages(files[0]), 1) << "one page for the one employee chosen";
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Clients().size() == 1) return true;
        AnswerABox();
        return false;
      },
      kLoadedMs));
  ASSERT_NO_FATAL_FAILURE(CloseScreen(frame, "the past payroll ledger"));
}

// 給与 → 電子配信 on the generated company, its month closed and its
// employees given mail addresses, X input only: the log-in says plainly
// that the service cannot be reached and the screen stays; 選択 opens the
// layout choice, where KF210 is set with F12; Space checks the first
// employee and プレビュー writes that one slip as one PDF (the name and the
// net pay stored for the month); F12 shows the service's text and writes
// no file; Esc asks 27612 and Yes closes, the preview folder with it.
// 賞与 and 年調 open the screen on their kinds first.
TEST_F(EndToEndWm, ElectronicDistributionPreviewsTheCheckedSlipAndCannotReachTheService) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  CompanyFile db(dbFile);
  ASSERT_TRUE(db.ok());
  const long now = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
  ASSERT_GT(now, 202000);
  ASSERT_TRUE(db.Exec("UPDATE PHEDT SET PHEDT_PayLock = 1 WHERE PHEDT_PayYM = " + std::to_string(now)));
  ASSERT_TRUE(db.Exec("UPDATE SHEDT SET SHEDT_MailAddress = 'staff' || SHEDT_ShainID || '@example.jp'"));
  ASSERT_TRUE(db.Exec("UPDATE BHEDT SET BHEDT_Lock = 1"));
  const std::string bin = root_ + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  {
    FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/opened'\n", root_.c_str());
    std::fclose(f);
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  Window frame = StartToFrame();
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string title = wp::Cp932ToUtf8("電子配信"), notThere = wp::Cp932ToUtf8("電子配信サービスはこの環境では利用できません。");
  // The screen once its start-up's boxes are answered with Enter.
  auto opened = [&](const char* menu) -> Window {
    const size_t before = Boxes().size();
    if (!Choose(menu, "電子配信")) return 0;
    Window screen = 0;
    WaitFor(
        [&] {
          for (auto& [w, name] : Clients()) {
            if (name == "Wagemont") {
              // The box's OK, clicked where a box puts it.
              XWindowAttributes a{};
              if (!XGetWindowAttributes(dpy_, w, &a)) continue;
              Xdotool({"mousemove", "--window", std::to_string(w), std::to_string(a.width / 2),
                       std::to_string(a.height - 20), "click", "1"});
            } else if (name == title) {
              screen = w;
            }
          }
          return screen != 0 && Boxes().size() >= before + 1 && Clients().size() == 2;
        },
        60000);
    const std::vector<std::string> boxes = Boxes();
    int said = 0;
    for (size_t i = before; i < boxes.size(); ++i) said += boxes[i].find(notThere) != std::string::npos;
    std::string shown;
    for (size_t i = before; i < boxes.size(); ++i) shown += boxes[i];
    for (auto& [w, name] : Clients()) shown += "\nclient " + name;
    // Once: the start-up's two tries of the service do not both say so.
    EXPECT_EQ(said, 1) << "the start-up did not say once that the service cannot be reached: " << shown;
    return screen;
  };
  auto close = [&](Window screen) {
    ASSERT_TRUE(Press(screen, {"Escape"}));
    Window ask = 0;
    ASSERT_TRUE(WaitFor([&] {
      for (auto& [w, name] : Clients())
        if (name == "Wagemont") ask = w;
      return ask != 0;
    }, kLoadedMs)) << "Esc asked nothing; " << Situation();
    ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
    ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "the screen stayed open";
    EXPECT_NE(Boxes().back().find(wp::Cp932ToUtf8("処理を終了しますがよろしいですか？")), std::string::npos) << Boxes().back();
  };
  // The bonus and the year-end menus open the screen on their kinds.
  for (const char* menu : {"賞与", "年調"}) {
    SCOPED_TRACE(menu);
    Window other = opened(menu);
    ASSERT_NE(other, 0u) << "電子配信 did not open";
    Shot(other, std::string(menu) == "賞与" ? "e2e-t070-bonus.png" : "e2e-t070-yearend.png");
    ASSERT_NO_FATAL_FAILURE(close(other));
  }
  Window screen = opened("給与");
  ASSERT_NE(screen, 0u) << "電子配信 did not open";
  ExpectCentredOn(frame, screen);
  Shot(screen, "e2e-t070.png");
  // 選択: the layout choice; KF210 (alt+a) set with F12.
  ASSERT_TRUE(Press(screen, {"alt+s"}));
  Window choice = Client(wp::Cp932ToUtf8("明細レイアウト選択"), 20000);
  ASSERT_NE(choice, 0u) << "選択 opened no layout choice";
  Shot(choice, "e2e-t070-layout.png");
  ASSERT_TRUE(Press(choice, {"alt+a", "F12"}));
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "the layout choice stayed open";
  // The grid has the keys: Space checks the first employee, プレビュー writes.
  ASSERT_TRUE(Press(screen, {"space"}));
  Shot(screen, "e2e-t070-checked.png");
  ASSERT_TRUE(Press(screen, {"alt+p"}));
  const std::string previews = root_ + "/home/drives/c/Temp/Wagemont/T070Preview";
  std::string pdf;
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(previews, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".pdf") pdf = it->path().string();
    return !pdf.empty() && Slurp(root_ + "/opened").find(".pdf") != std::string::npos;
  }, 60000)) << "プレビュー wrote and opened no PDF";
  EXPECT_EQ(wmpdf::Pages(pdf), 1);
  const std::string text = wmpdf::Text(pdf).text;
  // Exactly one employee of the month is on the page, with the net pay stored.
  sqlite3_stmt* st = nullptr;
  const std::string q = "SELECT SHEDT_Name, PHEDT_KojogoShikyuKin FROM PHEDT JOIN SHEDT ON SHEDT_ShainID = PHEDT_ShainID "
                        "WHERE PHEDT_PayYM = " + std::to_string(now);
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), q.c_str(), -1, &st, nullptr), SQLITE_OK);
  int shown = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string family = name.substr(0, name.find("\xe3\x80\x80"));
    const std::string given = name.find("\xe3\x80\x80") == std::string::npos ? "" : name.substr(name.find("\xe3\x80\x80") + 3);
    if (text.find(family) == std::string::npos || (!given.empty() && text.find(given) == std::string::npos)) continue;
    ++shown;
    EXPECT_NE(text.find(Grouped(sqlite3_column_int64(st, 1))), std::string::npos) << name << "\n" << text;
  }
  sqlite3_finalize(st);
  EXPECT_EQ(shown, 1) << text;
  // F12: the service's text, nothing written for a distribution.
  const size_t before = Boxes().size();
  ASSERT_TRUE(Press(screen, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Boxes().size() > before; }, 20000)) << "F12 said nothing";
  EXPECT_NE(Boxes()[before].find(notThere), std::string::npos) << Boxes()[before];
  ASSERT_TRUE(EnterOnTheComingBox(kLoadedMs)) << "the service's text was not answered; " << Situation();
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000));
  {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_ + "/home/drives", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      EXPECT_NE(it->path().filename().string(), "Cabinet") << "F12 made the work folder " << it->path();
  }
  for (const std::string& b : Boxes()) EXPECT_EQ(b.find(wp::Cp932ToUtf8("電子配信が完了しました。")), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(close(screen));
  // The screen's end removes the folder after its window has gone.
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(previews); }, kLoadedMs))
      << "the preview folder outlived the screen";
}

// The backup an upgrade made of an earlier build's company, restored from
// the File menu as another company: that company opens brought up to this
// build (its version row and column on disk), after a backup of its own.
TEST_F(EndToEndWm, AnEarlierBuildBackupRestoresUpgraded) {
  ASSERT_NE(StartToFrame(), 0u) << "the first start did not reach the frame";
  Kill(app_);
  app_ = 0;
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("DELETE FROM SDBKT"));
    ASSERT_TRUE(db.Exec("INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES('', 200100)"));
    ASSERT_TRUE(db.Exec("ALTER TABLE SDETT RENAME COLUMN SDETT_Item TO SDETT_Value2"));
  }
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start on the earlier build's company did not reach the frame";
  const std::string upgrades = root_ + "/home/drives/c/upgrade";
  auto backups = [&] {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(upgrades, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> first = backups();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first[0].rfind("KKVR25SRVDB001-V200100-", 0), 0u) << first[0];

  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  Window dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, "C:\\upgrade\\" + first[0]);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  const int rc = AnswerUntilEnd(frame, 240000);
  ASSERT_GE(rc, 0) << "the program did not end after the restore";
  EXPECT_EQ(rc, 0);
  std::string second = dbFile;
  second.replace(second.find("SRVDB001"), 8, "SRVDB002");
  CompanyFile db(second);
  ASSERT_TRUE(db.ok()) << second;
  EXPECT_EQ(db.Long("SELECT SDBKT_SchemaVersion FROM SDBKT"), 200101);
  EXPECT_EQ(db.Long("SELECT COUNT(*) FROM pragma_table_info('SDETT') WHERE name = 'SDETT_Item'"), 1);
  const std::vector<std::string> after = backups();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].rfind("KKVR25SRVDB002-V200100-", 0), 0u) << after[1];
}

// A backup of data a newer program wrote, restored from the File menu:
// the restored company does not open, a box names both versions
// (testdata/app/upgrade_newer_box.png, reviewed), and the catalogue does
// not list it after.
TEST_F(EndToEndWm, ANewerProgramsBackupIsRefusedOnRestore) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.Exec("UPDATE SDBKT SET SDBKT_SchemaVersion = 200102"));
  }
  const std::string file = "C:\\Users\\Documents\\Wagemont\\newer.bak";
  ASSERT_TRUE(Choose("ファイル", "データバックアップ"));
  Window dlg = Client(wp::Cp932ToUtf8("データバックアップ"), 30000);
  ASSERT_NE(dlg, 0u) << "the backup dialog did not open";
  const std::string bak = root_ + "/home/drives/c/Users/Documents/Wagemont/newer.bak";
  ASSERT_TRUE(BackUpTyped(dlg, file, bak)) << "no backup at " << bak << " or its notice stayed";
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.Exec("UPDATE SDBKT SET SDBKT_SchemaVersion = 200101"));
  }
  const size_t from = Boxes().size();
  ASSERT_TRUE(Choose("ファイル", "データ復元"));
  dlg = Client(wp::Cp932ToUtf8("データ復元"), 30000);
  ASSERT_NE(dlg, 0u) << "the restore dialog did not open";
  const Window ask = RestoreAsking(dlg, file);
  ASSERT_NE(ask, 0u) << "the restore did not ask before writing over the company";
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+n"}), 0);
  const std::string want = wp::Cp932ToUtf8(
      "このデータは新しいバージョン（V20.01.02）で作成されています。このプログラム（V20.01.01）では開けません。");
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::string> b = Boxes();
        for (size_t i = from; i < b.size(); ++i)
          if (b[i].find(want) != std::string::npos) return true;
        return false;
      },
      60000))
      << "no box named both versions";
  Window box = Other(frame, 10000);
  ASSERT_NE(box, 0u);
  {
    HDC dc = SettledGrab(box);
    ASSERT_NE(dc, nullptr);
    PictureMatches(dc, "upgrade_newer_box", "app", "e2e-upgrade-newer-box.png");
    DeleteDC(dc);
  }
  AnswerUntilEnd(frame, 30000);
  if (app_) {
    Kill(app_);
    app_ = 0;
  }
  std::string mngFile = dbFile;
  mngFile.replace(mngFile.find("SRVDB001"), 8, "MNGDB");
  CompanyFile mng(mngFile);
  ASSERT_TRUE(mng.ok()) << mngFile;
  EXPECT_EQ(mng.Long("SELECT count(*) FROM KDBKT"), 1) << "the refused company is listed";
}

// ---- portal applications on a scripted portal component -------------------------
// The e-application API component is a library registered in the registry
// of the program's data root as the class's in-process server, as an
// installation registers it; here the library is the scripted fake of
// testdata/portal/fake, which keeps what it was handed under portal-fake/.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "win/errors.h"
#include "win/paths.h"
#include "win/registry.h"
#include "wm_zipread.h"

class EndToEndPortal : public EndToEndWm {
 protected:
  void TearDown() override {
    if (listener_ >= 0) ::close(listener_);
    EndToEndWm::TearDown();
  }
  // Runs `f` with this process's data root at the program's.
  template <class F>
  void AtHome(F f) {
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", (root_ + "/home").c_str(), 1);
    f();
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
  }
  static std::string WinOf(const std::string& host) {
    std::string w = "Z:" + host;
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }
  // A file of the program's drives by its Windows path (CP932), bytes as given.
  void Put(const std::string& win, const std::string& bytes) {
    AtHome([&] {
      const std::filesystem::path p = wp::ToHostPath(win);
      ASSERT_FALSE(p.empty()) << wp::Cp932ToUtf8(win) << " " << GetLastError();
      std::filesystem::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << bytes;
    });
  }
  std::string Host(const std::string& win) {
    std::string h;
    AtHome([&] { h = wp::ToHostPath(win); });
    return h;
  }
  // The scripted component, registered as an installation registers one.
  void RegisterFakePortal() {
    AtHome([&] {
      HKEY k = nullptr;
      ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{F3F4228B-7F20-3DF8-BDC8-AA28B93653D0}\\InprocServer32", 0,
                               nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
                ERROR_SUCCESS);
      const std::string path = WinOf(WM_FAKE_EAPPAPI);
      ASSERT_EQ(RegSetValueEx(k, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                              static_cast<DWORD>(path.size() + 1)),
                ERROR_SUCCESS);
      RegCloseKey(k);
    });
  }
  // The portal's endpoint answers: a listener on the loopback.
  int Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 64) != 0) return 0;
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
  }
  std::string Fake(const std::string& name) const { return root_ + "/home/portal-fake/" + name; }
  std::vector<std::string> FakeCalls() const {
    std::vector<std::string> v;
    std::ifstream in(Fake("calls.txt"));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  // The top window of the program whose title starts with `title` (CP932).
  Window Titled(const char* title, long ms = 30000) { return Client(wp::Cp932ToUtf8(title), ms); }
  // The program's windows and the boxes it showed, for a failure message.
  std::string Seen() {
    std::string all;
    for (auto& [w, name] : Clients()) all += name + " | ";
    for (auto& b : Boxes()) all += "box " + b;
    return all;
  }
  // Types CP932 text into the focused control of `w`.
  bool TypeInto(Window w, const char* cp932) {
    const std::string u = wp::Cp932ToUtf8(cp932);
    BindKeys(u);
    return Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0 &&
           Xdotool({"type", "--delay", "60", u}) == 0;
  }
  // The text of the last box the program showed since `from` (UTF-8).
  std::string LastBox(size_t from) const {
    const std::vector<std::string> b = Boxes();
    return b.size() > from ? b.back() : std::string();
  }
  // Presses `key` on `page` until a window titled `next` shows; each box
  // naming an empty field is answered and the field's value typed (or its
  // list moved on) where the focus went; any other box is answered with its
  // default and the run waits on. 0 when nothing more comes.
  Window FillUntil(Window page, const char* next, const char* key, std::vector<std::string>* told = nullptr) {
    static const struct {
      const char* label;
      const char* value;  // "key:" a key pressed instead
    } kValues[] = {{"フリガナ-氏", "ヤマダ"},
                   {"フリガナ-名", "タロウ"},
                   {"市区町村", "千代田区"},
                   {"番地以下", "千代田１－１"},
                   {"メールアドレス", "yamada@example.jp"},
                   {"郵便番号", "100-0001"},
                   {"市外局番", "03"},
                   {"市内局番", "1234"},
                   {"加入者番号", "5678"},
                   {"氏名-氏", "山田"},
                   {"氏名-名", "太郎"},
                   {"法人番号", "1234567890123"},
                   {"法人格", "key:space Down Down Escape"},  // the list opened, the first form, closed
                   {"生年月日", "S.55/01/01"},
                   {"性別", "key:space Down Escape"}};
    bool press = true;
    for (int round = 0; round < 60; ++round) {
      const size_t from = Boxes().size();
      if (press && !Press(page, {key})) return 0;
      Window shown = 0;
      std::string box;
      WaitFor(
          [&] {
            shown = Titled(next, 0);
            box = LastBox(from);
            return shown != 0 || !box.empty();
          },
          60000);
      if (shown) return shown;
      if (box.empty()) return 0;
      if (told) told->push_back(box);
      const char* value = nullptr;
      if (box.find("\t") != std::string::npos && box[0] == '-')
        for (const auto& v : kValues)
          if (box.find(wp::Cp932ToUtf8(v.label)) != std::string::npos) {
            value = v.value;
            break;
          }
      AnswerABox();
      const bool answered = WaitFor(
          [&] {
            for (auto& [w, name] : Clients())
              if (name == "Wagemont") return false;
            return true;
          },
          10000);
      if (!answered) return 0;
      press = value != nullptr;
      if (!value) continue;  // a question or a note: the run goes on
      const std::string v = value;
      std::vector<std::string> keys{"--delay", "200"};
      for (size_t at = 4, sp; v.rfind("key:", 0) == 0 && at < v.size(); at = sp + 1) {
        sp = v.find(' ', at);
        if (sp == std::string::npos) sp = v.size();
        keys.push_back(v.substr(at, sp - at));
      }
      if (keys.size() > 2 ? !Press(page, keys) : !TypeInto(page, value)) return 0;
    }
    return 0;
  }
  int listener_ = -1;
};

// A pension-office application from the menu by keys and clicks: the
// filing selection's portal button opens 電子申告・申請, F8 the content
// check of the output the social-insurance CSV output left, 次へ the two
// applicant pages (an attachment through the file dialog), 申請する the
// authentication choice and the submission; the archive the component
// was handed is read back, the saved rows counted; 最新表示 lists the
// application, 詳細 shows its detail and notice, 一括取得 saves the
// portal's documents byte for byte, and 取下 sends the withdrawal.
TEST_F(EndToEndPortal, ApplicationSentListedDetailedAndWithdrawnByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_CompanyName = 'ポータル商事', COMPT_CompanyZipCode = '100-0001', "
                        "COMPT_CompanyAddress1 = '東京都千代田区', COMPT_CompanyAddress2 = '千代田１－１', "
                        "COMPT_CompanyTel = '0312345678', COMPT_JigyonushiName = '山田　太郎'"));
  }
  ASSERT_NO_FATAL_FAILURE(RegisterFakePortal());
  const int port = Listen();
  ASSERT_GT(port, 0);
  const std::string exe = "C:\\Program Files\\Wagemont\\";
  Put(exe + "DenshiShinseiInfo.ini", "[API]\r\nADDRESS=http://127.0.0.1:" + std::to_string(port) + "/\r\n");
  for (const char* form : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"})
    Put(exe + "RTF\\" + form, Slurp(std::string(WM_TESTDATA) + "/portal/" + form));
  // The destination tables are the government's UTF-8 files.
  Put(exe + "RTF\\SC003_年金事務所に関わる手続の提出先_提出先判定住所.csv",
      wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,東京都,千代田区\r\n8,2000/01/01,2099/12/31,東京都,港区\r\n"));
  Put(exe + "RTF\\SC003_年金事務所に関わる手続の提出先_提出先情報.csv",
      wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,千代田年金事務所,d,,,7\r\n"
                      "8,2000/01/01,2099/12/31,港年金事務所,d,,,8\r\n"));
  // What the social-insurance CSV output leaves for the acquisition.
  const std::string app = "C:\\ProgramData\\Wagemont\\ポータル商事\\被保険者資格取得届／７０歳以上被用者該当届\\";
  const std::string csv = "a,b,c,005,20250401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\n000001,x\r\n";
  Put(app + "20250401_1\\NENKIN\\SHFD0006.csv", csv);
  Put(app + "20250401_1\\SHAINJOUHOU\\ShainID.csv", "000001,山田太郎,19800101,1,1,300000,0,300000,20250401,1\r\n");
  const std::string attachment = "%PDF-1.4 資格確認書";
  Put("C:\\添付\\資格確認書.pdf", attachment);
  // The pension service's self-check program, which leaves a mark when it runs.
  const std::string checker = Host("C:\\Program Files\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe");
  Put("C:\\Program Files\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe",
      "#!/bin/sh\ntouch '" + checker + ".ran'\n");
  ASSERT_EQ(::chmod(checker.c_str(), 0700), 0);

  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("管理資料", "電子申告"));
  Window sub = Titled("電子申告方法の選択");
  ASSERT_NE(sub, 0u) << "the method choice did not open";
  ASSERT_TRUE(Press(sub, {"--delay", "200", "Tab", "Return"}));
  Window main = Titled("電子申告・申請");
  ASSERT_NE(main, 0u) << "the portal dialog did not open: " << Seen();
  Shot(main, "e2e-k100-main.png");
  ASSERT_TRUE(Press(main, {"F8"}));
  Window content = Titled("申請-申請内容設定・確認");
  ASSERT_NE(content, 0u) << "the content check did not open: " << Seen();
  Shot(content, "e2e-k100-naiyou.png");
  // The note on the check, then the explanation, which is not installed here.
  size_t boxes = Boxes().size();
  ASSERT_TRUE(Press(content, {"F2"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return std::filesystem::exists(checker + ".ran");
      },
      30000))
      << "the check did not run: " << Seen();
  {
    const std::vector<std::string> b = Boxes();
    ASSERT_GE(b.size(), boxes + 1);
    EXPECT_NE(b[boxes].find(wp::Cp932ToUtf8("年金事務所")), std::string::npos) << b[boxes];
  }
  ASSERT_TRUE(Press(content, {"F6"}));
  Window page1 = Titled("申請-情報入力(１／２)");
  ASSERT_NE(page1, 0u) << "page 1 did not open: " << Seen();
  Shot(page1, "e2e-k100-jouhou.png");
  // An attachment through the file dialog, named in 9336.
  ASSERT_TRUE(Press(page1, {"alt+a"}));
  Window files = Titled("開く");
  ASSERT_NE(files, 0u) << "the file dialog did not open: " << Seen();
  Shot(files, "e2e-k100-files.png");
  ASSERT_TRUE(TypeInto(files, "C:\\添付\\資格確認書.pdf"));
  ASSERT_TRUE(Press(files, {"Return"}));
  Window named = Titled("申請-添付書類名入力");
  ASSERT_NE(named, 0u) << "the attachment's name did not open: " << Seen();
  Shot(named, "e2e-k100-inputpdf.png");
  ASSERT_TRUE(Press(named, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-添付書類名入力", 0) == 0; }, 10000));
  Shot(page1, "e2e-k100-jouhou-attached.png");
  // Each field the page's check names gets its value typed where the check
  // put the focus, until the next page opens.
  Window page2 = FillUntil(page1, "申請-情報入力(２／２)", "F6");
  ASSERT_NE(page2, 0u) << "page 2 did not open: " << Seen();
  Shot(page2, "e2e-k100-jouhou2.png");
  // 申請する: the page's check, then the question, then the authentication.
  std::vector<std::string> told;
  Window auth = FillUntil(page2, "認証方法選択", "F6", &told);
  Shot(page2, "e2e-k100-jouhou2-filled.png");
  ASSERT_NE(auth, 0u) << "the authentication did not open: " << Seen();
  Shot(auth, "e2e-k100-authmthdd.png");
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find(wp::Cp932ToUtf8("千代田年金事務所")), std::string::npos) << told.back();
  // gBizID, the method offered first; the package goes to the portal and
  // its reference number comes at the first inquiry.
  size_t from = Boxes().size();
  ASSERT_TRUE(Press(auth, {"F12"}));
  std::string result;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::string> b = Boxes();
        for (size_t i = from; i < b.size(); ++i)
          if (b[i].find(wp::Cp932ToUtf8("受付番号")) != std::string::npos) result = b[i];
        if (result.empty()) AnswerABox();
        return !result.empty();
      },
      60000))
      << Seen();
  EXPECT_NE(result.find("2025000000000001"), std::string::npos) << result;
  AnswerABox();
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-情報入力", 0) == 0; }, 20000)) << "page 2 stayed: " << Seen();
  const std::vector<std::string> calls = FakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("submit", 0) == 0; }),
            1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "gbiz"), calls.end());
  // The archive the portal received, read by the tests' own reader.
  const auto zip = wmtest::ReadZip(Slurp(Fake("received-1.zip")));
  std::vector<std::string> names;
  for (const auto& [n, e] : zip) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"Attachments/SHFD0006.csv", "Attachments/shutoku_attach_001.pdf",
                                             "UnityAttachmentInputForm.xml", "UnityInputForm.xml"}));
  if (zip.count("Attachments/shutoku_attach_001.pdf"))
    EXPECT_EQ(zip.at("Attachments/shutoku_attach_001.pdf").data, attachment);
  if (zip.count("Attachments/SHFD0006.csv")) EXPECT_EQ(zip.at("Attachments/SHFD0006.csv").data, csv);
  if (zip.count("UnityInputForm.xml")) {
    const std::string form = wp::Utf8ToCp932(zip.at("UnityInputForm.xml").data);
    EXPECT_NE(form.find("<Value><![CDATA[千代田年金事務所]]></Value>"), std::string::npos) << form;
    EXPECT_NE(form.find("<Value><![CDATA[ポータル商事]]></Value>"), std::string::npos);
  }
  // The saved application: one row per employee under its arrival number.
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 6700 AND DLGIT_SaveData LIKE "
                      "'2025000000000001,%'"),
              1);
    EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 6703"), 0) << "nothing left provisional";
  }

  // 最新表示: the portal lists the set, the saved rows name the employee.
  {
    std::ofstream(Fake("status.txt"), std::ios::binary) << wp::Cp932ToUtf8("002\t審査中") << "\n";
    std::ofstream(Fake("notice.txt"), std::ios::binary) << wp::Cp932ToUtf8("決定通知書を送付します。") << "\n";
    std::ofstream(Fake("subject.txt"), std::ios::binary) << wp::Cp932ToUtf8("決定通知書の送付について") << "\n";
    std::filesystem::create_directories(Fake("docs"));
  }
  const std::string pdf("%PDF-1.4\n\x00\x01\xff binary\r\n", 21), xml = wp::Cp932ToUtf8("<?xml version=\"1.0\"?><通知/>");
  std::ofstream(Fake("docs/kettei.pdf"), std::ios::binary) << pdf;
  std::ofstream(Fake("docs/") + wp::Cp932ToUtf8("通知書.xml"), std::ios::binary) << xml;
  from = Boxes().size();
  ASSERT_TRUE(Press(main, {"F5"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Window again = Titled("認証方法選択", 0)) Press(again, {"F12"});
        const std::vector<std::string> c = FakeCalls();
        return std::find(c.begin(), c.end(), "list") != c.end();
      },
      30000))
      << Seen();
  usleep(1000000);
  Shot(main, "e2e-k100-main-listed.png");
  EXPECT_EQ(Boxes().size(), from) << LastBox(from);
  // 詳細 on the listed application, yes to the question.
  ASSERT_TRUE(Press(main, {"F6"}));
  Window detail = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return (detail = Titled("申請-申請状況詳細", 0)) != 0;
      },
      30000))
      << Seen();
  Shot(detail, "e2e-k100-lstapp.png");
  ASSERT_TRUE(Press(detail, {"F8"}));
  Window notice = Titled("申請-メッセージ確認");
  ASSERT_NE(notice, 0u) << Seen();
  Shot(notice, "e2e-k100-msgapp.png");
  // 一括取得 into a folder of the clerk's choosing.
  const std::string saved = root_ + "/home/drives/c/saved-docs";
  std::filesystem::create_directories(saved);
  ASSERT_TRUE(Press(notice, {"alt+d"}));
  Window save = Titled("名前をつけて保存");
  ASSERT_NE(save, 0u) << Seen();
  ASSERT_TRUE(Retype(save, "C:\\saved-docs\\typed.pdf"));
  from = Boxes().size();
  ASSERT_TRUE(Press(save, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return LastBox(from).find(wp::Cp932ToUtf8("公文書を保存しました")) != std::string::npos; },
                      30000))
      << Seen();
  AnswerABox();
  EXPECT_EQ(Slurp(saved + "/kettei.pdf"), pdf);
  EXPECT_EQ(Slurp(saved + "/" + wp::Cp932ToUtf8("通知書.xml")), xml);
  EXPECT_FALSE(std::filesystem::exists(saved + "/typed.pdf")) << "each document keeps its own name";
  ASSERT_TRUE(WaitFor([&] { return Titled("Wagemont", 0) == 0 || Clients().size() == 4; }, 10000));
  ASSERT_TRUE(Press(notice, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-メッセージ確認", 0) == 0; }, 10000)) << Seen();
  // 取下: the withdrawal goes to the portal with the procedure and number.
  ASSERT_TRUE(Press(detail, {"F4"}));
  Window cancel = Titled("申請-取下申請");
  ASSERT_NE(cancel, 0u) << Seen();
  Shot(cancel, "e2e-k100-cnclapp.png");
  ASSERT_TRUE(Press(cancel, {"F12"}));
  std::string withdrawal;
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        for (const std::string& c : FakeCalls())
          if (c.rfind("cancel ", 0) == 0) withdrawal = c;
        return !withdrawal.empty();
      },
      30000))
      << Seen();
  EXPECT_EQ(withdrawal.rfind("cancel 2025000000000001 ", 0), 0u) << withdrawal;
}

// The PDF of a screen written twice to one file: 上書き answered with
// Alt+Y, then the notice that the PDF is complete takes a plain Enter
// where the focus is, as the first one does (the release of Alt and Y went
// to the closed question, and the program must not go on holding them).
TEST_F(EndToEndWm, AfterAnOverwriteAnsweredByAltYThePdfNoticeTakesEnter) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("社保・労保", "労働保険料合計表"));
  Window cond = Client(wp::Cp932ToUtf8("労働保険料合計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not come up";
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() && Clients().size() == 1; }, 40000))
      << "the screen did not open";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Window pdf = PdfDialog(frame, run == 0 ? "e2e-overwrite-pdf.png" : "e2e-overwrite-pdf-again.png");
    ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
    const size_t from = Boxes().size();
    ASSERT_TRUE(Press(pdf, {"--delay", "200", "alt+n", "F12"}));
    auto shown = [&](const char* id) {
      const std::vector<std::string> b = Boxes();
      for (size_t i = from; i < b.size(); ++i)
        if (b[i].rfind(std::string(id) + "\t", 0) == 0) return true;
      return false;
    };
    if (run == 1) {
      ASSERT_TRUE(WaitFor([&] { return shown("34002"); }, 30000)) << "the second PDF did not ask to overwrite";
      ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
    }
    ASSERT_TRUE(WaitFor([&] { return shown("34000"); }, 60000)) << "no notice that the PDF is complete";
    // Enter where the focus is, once the notice has it.
    Window notice = Other(frame, 30000);
    ASSERT_NE(notice, 0u) << "the notice is not shown";
    ASSERT_TRUE(WaitFor(
        [&] {
          Window f = 0;
          int revert = 0;
          XGetInputFocus(dpy_, &f, &revert);
          return f == notice;
        },
        30000))
        << "the notice did not get the focus";
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Enter left the notice of the PDF open";
  }
}

// Every screen whose print dialog offers 詳細設定, in one program start on
// the generated company, X input only: opened from the menu (its conditions
// taken as offered unless the screen types its own, its questions answered
// yes), what it prints made ready by keys, F8 the print dialog, F5 the
// detail dialog over it (its picture against the reviewed one), Esc back to
// the print dialog, F12 prints; the program is still running after each,
// and the screen is closed for the next.
TEST_P(EndToEndWmHalves, PrintDetailsOpenOnEveryScreenThatOffersThem) {
  ASSERT_NO_FATAL_FAILURE(Generate({"--work-plans", "1"}));  // the plans and results of three
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  // The separation certificates of the year's leavers: the range typed
  // into the search (the offered one holds nobody who left).
  const auto leavers = [&](Window cond) {
    ASSERT_TRUE(Press(cond, {"Tab"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "40", "2025/01/01"}), 0);
    ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "40", "2026/01/31"}), 0);
    ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
  };
  const auto table = [&](Window) { NewTimeTable(frame, nullptr); };
  using Step = std::function<void(Window)>;
  const struct {
    const char* menu;
    const char* item;
    const char* ref;                // reviewed picture of its detail dialog
    std::vector<std::string> ready;  // keys before F8: the past ledgers print the month chosen
    const char* cond = nullptr;     // its conditions dialog, which takes `fill` before its F12
    Step fill = {};
    Step make = {};                 // X input that makes what it prints, on the open screen
  } screens[] = {
      {"賞与", "賞与データ入力（台帳形式）", "r025", {}},
      {"賞与", "賞与データ入力（一覧形式）", "r030", {}},
      {"賞与", "賞与銀行振込", "r040", {}},
      {"賞与", "賞与金種表", "r050", {}},
      {"社保・労保", "労働保険料算定基礎賃金", "l010", {}},
      {"社保・労保", "雇用保険離職証明書", "l030", {}, "雇用保険離職証明書検索", leavers},
      {"管理資料", "給与集計表", "k020", {}},
      {"管理資料", "賞与集計表", "k030", {}},
      {"管理資料", "年間賃金台帳", "k050", {}},
      {"管理資料", "社員名簿一覧表", "k070", {}},
      {"人事", "社員履歴設定", "j010", {}},
      {"人事", "辞令・証明書発行", "j040", {}},
      {"人事", "社員一覧表", "j080", {}},
      {"人事", "社員分析表", "j090", {}},
      {"ツール", "給与台帳入力(過去分)", "t050", {"Tab"}},
      {"ツール", "賞与台帳入力(過去分)", "t060", {"Tab"}},
      {"ツール", "計算条件テーブルメンテナンス", "t100", {}, nullptr, {}, table},
      {"就業", "勤務予定管理", "d040", {}},
      {"就業", "タイムカード入力", "d070", {}},
      {"就業", "予定実績管理", "d030", {}},  // last: the duty schedule opened after it did not show
  };
  const size_t count = std::size(screens), mid = count / 2;
  for (size_t i = GetParam() == 2 ? mid : 0; i < (GetParam() == 1 ? mid : count); ++i) {
    const auto& s = screens[i];
    SCOPED_TRACE(s.ref);
    ASSERT_TRUE(Choose(s.menu, s.item));
    if (s.cond) {
      Window cond = Client(wp::Cp932ToUtf8(s.cond), 30000);
      ASSERT_NE(cond, 0u) << "its conditions dialog did not come up";
      ASSERT_NO_FATAL_FAILURE(s.fill(cond));
    }
    // Conditions dialogs take their F12, boxes their yes (a box still shown
    // after it has no yes: its default button, as the question to end the
    // screen still running, OK and Cancel).
    // A window titled as the screen is its progress box, which goes by
    // itself: a key meant for it would reach the screen once it went (F12
    // closing it).
    std::set<Window> asked;
    const std::string own = wp::Cp932ToUtf8(s.item);
    const bool opened = WaitFor(
        [&] {
          const auto clients = Clients();
          if (ChildCaption(frame).shown() && clients.size() == 1) return true;
          for (auto& [w, name] : clients) {
            if (w == frame || name == own) continue;
            Xdotool({"windowactivate", "--sync", std::to_string(w)});
            const bool box = name == "Wagemont";
            Xdotool({"key", !box ? "F12" : asked.insert(w).second ? "y" : "Return"});
            usleep(300000);
          }
          return false;
        },
        40000);
    EXPECT_TRUE(opened) << "the screen did not open: " << [&] {
      std::string shown;
      for (auto& [w, name] : Clients()) shown += name + " | ";
      for (auto& b : Boxes()) shown += "box " + b;
      return shown;
    }();
    if (opened && s.make) {
      ASSERT_NO_FATAL_FAILURE(s.make(frame));
    }
    if (opened) {
      std::vector<std::string> keys = {"--delay", "200"};
      keys.insert(keys.end(), s.ready.begin(), s.ready.end());
      keys.push_back("F8");
      keys.pop_back();
      if (keys.size() > 2) ASSERT_TRUE(Press(frame, keys));
      Window print = PrintDialog(frame);
      EXPECT_NE(print, 0u) << "F8 opened no print dialog";
      if (print) {
        ASSERT_TRUE(Press(print, {"F5"}));
        Window details = 0;
        WaitFor(
            [&] {
              for (auto& [w, name] : Clients())
                if (w != frame && w != print) details = w;
              return details != 0;
            },
            30000);
        EXPECT_NE(details, 0u) << "F5 opened no detail dialog";
        if (details) {
          // 辞令・証明書発行's dialog shows today's date: kept, not compared.
          if (std::string(s.ref) == "j040") Shot(details, "e2e-f5_j040.png");
          else ASSERT_NO_FATAL_FAILURE(WindowMatches(details, (std::string("f5_") + s.ref).c_str(), "app"));
          ASSERT_TRUE(Press(details, {"Escape"}));
          EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the detail dialog open";
        }
        ASSERT_TRUE(Press(print, {"F12"}));
        EXPECT_TRUE(WaitFor(
            [&] {
              if (Clients().size() == 1) return true;
              AnswerProgramBox();
              return false;
            },
            30000))
            << "F12 left the print dialog open";
      }
    }
    ASSERT_EQ(waitpid(app_, nullptr, WNOHANG), 0) << "the program ended";
    CloseAllButTheFrame(frame);
  }
}
