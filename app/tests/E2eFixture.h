// The end-to-end tests' fixtures: the real program on a real X server, driven as a
// clerk would, through X input only. Skipped without Xvfb and xdotool; every wait is
// bounded and every process a test starts is ended. Included last by the e2e_*_test.cpp
// files: it ends with Xlib, whose macros (None, Bool) break headers after it.
#pragma once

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
#include "ClScaleDlg.h"
#include "ConvInstallFixture.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "_CSysSrvDB.h"
#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/codepage.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"
#include "wm_xvfb.h"

// Xlib last: its macros (None, Bool) would break the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

// The virtual clock of the test run must not time the real program.
inline long NowMs() { return wmtest::XvfbNowMs(); }

inline bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

inline std::string Which(const char* tool) { return wmtest::XvfbWhich(tool); }

inline std::string BuiltProgram() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string p(self, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/') + 1) + "wagemont";
}

inline bool WaitFor(const std::function<bool()>& done, long ms) {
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
inline int Reap(pid_t p, long ms) {
  int st = 0;
  if (!WaitFor([&] { return waitpid(p, &st, WNOHANG) == p; }, ms)) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
}

inline void Kill(pid_t p) {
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

inline std::string LastLine(const std::string& path) {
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
  // The premium summary's conditions on a company with no accident rate
  // of its own and no business kind, as the first start makes it: the
  // notice naming both accident rates is answered, `rate` typed into the
  // final one (which has the focus), F12 asks for the estimate's (-23102)
  // and `rate` goes there too. The dialog stays open for the caller's F12.
  void TypeMissingAccidentRates(Window cond, const char* rate) {
    const std::string named = wp::Cp932ToUtf8("確定保険料の労災保険料率、概算保険料の労災保険料率");
    const std::string empty = wp::Cp932ToUtf8("労災保険料率が入力されていません。");
    auto shown = [&](const std::string& what, size_t from) {
      return WaitFor(
          [&] {
            const std::vector<std::string> b = Boxes();
            for (size_t i = from; i < b.size(); ++i)
              if (b[i].find(what) != std::string::npos) return ProgramBox() != 0;
            return false;
          },
          15000);
    };
    ASSERT_TRUE(shown(named, 0)) << "the missing accident rates were not named";
    AnswerABox();
    ASSERT_TRUE(WaitFor([&] { return ProgramBox() == 0; }, 5000));
    ASSERT_TRUE(Press(cond, {rate}));
    const size_t from = Boxes().size();
    ASSERT_TRUE(Press(cond, {"F12"}));
    ASSERT_TRUE(shown(empty, from)) << "F12 did not ask for the estimate's accident rate";
    AnswerABox();
    ASSERT_TRUE(WaitFor([&] { return ProgramBox() == 0; }, 5000));
    ASSERT_TRUE(Press(cond, {rate}));
  }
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
    Window print = Client(wp::Cp932ToUtf8("印刷"), kLoadedMs);
    ASSERT_NE(print, 0u) << "F8 opened no print dialog";
    ASSERT_TRUE(Press(print, {"F8"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1 && GreyShare(frame) > 0.06; }, kLoadedMs)) << "no preview shown";
    if (HDC dc = SettledGrab(frame)) {
      Keep(dc, shot);
      DeleteDC(dc);
    }
    ASSERT_TRUE(Press(frame, {"alt+c"}));
    if (closed) closed();
    Window again = Client(wp::Cp932ToUtf8("印刷"), kLoadedMs);
    ASSERT_NE(again, 0u) << "the print dialog did not come back after the preview";
    ASSERT_TRUE(Press(again, {"Escape"}));
    EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, kLoadedMs)) << "Esc left the print dialog open";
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
            // Return only for a window that keeps open on Esc: one merely slow
            // under load would take it as its default button (a form opened).
            if (!Unmapped(w, 4000)) Xdotool({"key", f12 ? "F12" : "Return"});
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
  // A company converted at the first start, open on the frame, shows what
  // it converted (its database `dbFile`): the pay tally of its latest
  // month of pay lists the employees paid that month with their payment
  // totals (the pay rows by SQL); the personnel list lists its employees.
  void ConvertedCompanyShows(Window frame, const std::string& dbFile);
  // Its ledger-form bonus entry opens and closes by F12 and by its close
  // box with no error box and no row written.
  void ConvertedBonusLedgerCloses(Window frame, const std::string& dbFile);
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
        kLoadedMs);
    // Traced as it is shown, the box reaches the server later on a loaded machine.
    Window box = Client("Wagemont", kLoadedMs);
    if (!box) return false;
    if (shot) Shot(DefaultRootWindow(dpy_), shot);  // the box over its screen
    Xdotool({"windowactivate", "--sync", std::to_string(box)});
    Xdotool({"key", "Return"});
    return told && WaitFor([&] { return Clients().size() == 1; }, 30000);
  }
  std::string report_;
  pid_t wm_ = 0;
};

}  // namespace e2e

// The tests name the fixtures and helpers unqualified.
using e2e::EndToEnd;
using e2e::EndToEndWm;
using e2e::WalkDetails;
using e2e::Exists;
using e2e::Kill;
using e2e::LastLine;
using e2e::NowMs;
using e2e::Reap;
using e2e::WaitFor;
using e2e::Which;
using e2e::kLoadedMs;
