// The link text: its address, hover colour and timer, the pointer, and how
// an address reaches the web-page handler when the shell cannot open it.
#include <wlib/hyperlink.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <win/errors.h>
#include <win/registry.h>
#include <win/wndtest.h>

#include "ClMsgMgr.h"
#include "dlg_fixture.h"
#include "grid_fixture.h"
#include "wm_testenv.h"

namespace fs = std::filesystem;

namespace {

class HyperLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep directories apart, so tests running at the same time do
    // not delete each other's files.
    root_ = fs::temp_directory_path() / ("wm-hyperlink-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c");
    fs::create_directories(root_ / "registry");
    // Set before the drawing and control layers start, so that whatever they look up under the
    // home directory finds this tree.
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    wp::InitDrawing();
    wp::InitControls();
    dlgtest::App();
    ASSERT_TRUE(owner_.CreateTop(0, 0, 240, 60));
  }
  void TearDown() override {
    // The link sits on a child of owner_, so it goes first. Its handle is null when a test made no
    // link or has already destroyed it.
    if (link_.m_hWnd) link_.DestroyWindow();
    owner_.DestroyWindow();
    fs::remove_all(root_);
    unsetenv("WAGEMONT_HOME");
  }
  HWND MakeLink(const char* text, int x = 10, int y = 10, int w = 200, int h = 20) {
    HWND h0 = CreateWindowEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE, x, y, w, h, owner_.m_hWnd,
                             reinterpret_cast<HMENU>(1001), nullptr, nullptr);
    ::SendMessage(h0, WM_SETFONT, reinterpret_cast<WPARAM>(gridtest::GridFont()->GetSafeHandle()), 0);
    // The text is in place before subclassing because the link takes its address from it. EXPECT
    // is used since ASSERT cannot return from a function with a result.
    EXPECT_TRUE(link_.SubclassWindow(h0));
    return h0;
  }
  // A handler that writes each of its arguments on a line of out.txt.
  void RegisterHandler(const std::string& command) {
    fs::path script = root_ / "drives/c/rec.sh";
    // The script writes out.tmp and then renames it. HandlerArgs waits for out.txt to exist, so it
    // cannot read a half-written list.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (root_ / "out.tmp").string()
                          << "\"\nmv \"" << (root_ / "out.tmp").string() << "\" \"" << (root_ / "out.txt").string()
                          << "\"\n";
    ::chmod(script.c_str(), 0755);
    SetDefault(".htm", "wmtest.html");
    // The lookup has two steps: .htm names a type, and the type's open command names the program.
    SetDefault("wmtest.html\\shell\\open\\command", command);
  }
  static void SetDefault(const char* key, const std::string& value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    // The size of a REG_SZ value counts the terminating null, hence the extra byte.
    RegSetValueEx(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
  }
  // What the handler was started with, one argument a line.
  std::string HandlerArgs() {
    // The handler is a separate process, so this polls for up to 500 x 10 ms, about five seconds.
    // If nothing arrives the result is an empty string and the caller's comparison fails.
    for (int i = 0; i < 500 && !fs::exists(root_ / "out.txt"); ++i)
      ::usleep(10000);
    std::ifstream in(root_ / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Pixels of the link whose colour is the given one, give or take.
  int PixelsNear(COLORREF c) {
    // The count is taken from a saved image of the owner window. The loops cover x 10-209 and y
    // 10-29, which is MakeLink's default rectangle; a link placed elsewhere would be missed.
    const std::string out = wmtest::TempPath("wlib_hyperlink_probe.png");
    EXPECT_TRUE(wp::SnapshotWindow(owner_.m_hWnd, out.c_str()));
    HBITMAP b = wp::LoadImageFile(out.c_str());
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, b);
    int n = 0;
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 210; ++x) {
        COLORREF p = GetPixel(dc, x, y);
        // The comparison binds looser than the sums, so n grows by 0 or 1. For red, (200,20,10)
        // differs by 55+20+10 = 85 and counts, while white differs by 510 and does not.
        n += std::abs(GetRValue(p) - GetRValue(c)) + std::abs(GetGValue(p) - GetGValue(c)) +
                 std::abs(GetBValue(p) - GetBValue(c)) < 90;
      }
    // The bitmap is still selected into the DC, and GDI does not delete a selected bitmap, so the
    // DC goes first.
    DeleteDC(dc);
    DeleteObject(b);
    return n;
  }
  // Sends the message with client coordinates but leaves the cursor where it is; a test that
  // depends on the cursor position sets it separately.
  void MoveOver(HWND h) { ::SendMessage(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }

  fs::path root_;
  dlgtest::LogWnd owner_;
  CHyperLink link_;
  WmTestDriver drv_;
};

TEST_F(HyperLinkTest, TextAndAddressFillEachOther) {
  HWND h = MakeLink("https://example.invalid/pay");
  EXPECT_EQ(link_.GetURL(), CString("https://example.invalid/pay"));
  EXPECT_TRUE(::GetWindowLong(h, GWL_STYLE) & SS_NOTIFY);
  link_.DestroyWindow();

  CHyperLink other;
  // The other direction: the address exists before the window, and subclassing an empty static
  // gives it the address as text.
  other.SetURL("https://example.invalid/x");
  HWND h2 = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, owner_.m_hWnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other.SubclassWindow(h2));
  EXPECT_EQ(WmTestDriver::Text(h2), "https://example.invalid/x");
  other.DestroyWindow();
}

TEST_F(HyperLinkTest, HoverColourComesAndGoesWithTheTimer) {
  HWND h = MakeLink("ＷＷＷＷＷＷＷＷ");
  link_.SetFontColor(RGB(0, 0, 0));
  link_.SetMouseOverFontColor(RGB(255, 0, 0));
  UpdateWindow(owner_.m_hWnd);
  // A baseline, so that pixels already close to red do not pass for the hover colour.
  const int redBefore = PixelsNear(RGB(255, 0, 0));

  SetCursorPos(20, 15);  // over the link
  MoveOver(h);
  EXPECT_TRUE(link_.IsMouseOver());
  drv_.Advance(100);  // still over it: stays on
  EXPECT_TRUE(link_.IsMouseOver());
  UpdateWindow(owner_.m_hWnd);
  EXPECT_GT(PixelsNear(RGB(255, 0, 0)), redBefore + 20);
  gridtest::ExpectSnapshot(owner_.m_hWnd, "hyperlink");

  // Inside the 240 x 60 owner but outside the link. The test sends the link no mouse message here;
  // moving the cursor and advancing the clock must be enough to end the hover.
  SetCursorPos(230, 55);  // off it
  drv_.Advance(110);
  EXPECT_FALSE(link_.IsMouseOver());
  UpdateWindow(owner_.m_hWnd);
  EXPECT_LE(PixelsNear(RGB(255, 0, 0)), redBefore);
}

TEST_F(HyperLinkTest, MessageLinkModeKeepsTheColourButShowsTheHand) {
  HWND h = MakeLink("https://example.invalid/");
  link_.SetMsgLinkMode(TRUE);
  MoveOver(h);
  EXPECT_FALSE(link_.IsMouseOver());
  // TRUE tells Windows that the pointer has been set, which stops further handling from replacing
  // it.
  EXPECT_EQ(::SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
}

TEST_F(HyperLinkTest, UnderlineRebuildsTheFont) {
  HWND h = MakeLink("link");
  link_.SetFontUnderLine(TRUE);
  LOGFONT lf{};
  auto font = reinterpret_cast<HGDIOBJ>(::SendMessage(h, WM_GETFONT, 0, 0));
  ASSERT_TRUE(font);
  GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfUnderline, 1);
  link_.SetFontUnderLine(FALSE);
  // Asked for again, because the handle read earlier may belong to the font that was replaced.
  font = reinterpret_cast<HGDIOBJ>(::SendMessage(h, WM_GETFONT, 0, 0));
  GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfUnderline, 0);
}

TEST_F(HyperLinkTest, FallbackGivesTheAddressAsOneArgument) {
  struct Case {
    const char* command;
    const char* expect;  // the handler's arguments, one a line
  } cases[] = {
      {"\"C:\\rec.sh\" \"%1\"", ""},
      {"C:\\rec.sh -new %1", "-new\n"},
      {"\"C:\\rec.sh\" -a \"b c\"", "-a\nb c\n"},  // no placeholder: the address goes last
  };
  // Not an address the shell opens; quotes, blanks and shell signs stay inside it.
  const std::string url = "no such page \"x\" & $(y) \\\" z\\";
  for (const auto& k : cases) {
    // Without this, HandlerArgs would find the previous case's file and return at once.
    fs::remove(root_ / "out.txt");
    RegisterHandler(k.command);
    HINSTANCE r = link_.GotoURL(url.c_str(), SW_SHOW);
    // ShellExecute's convention: a result above 32 means success, and 32 or less is an error code.
    EXPECT_GT(reinterpret_cast<intptr_t>(r), 32) << k.command;
    EXPECT_EQ(HandlerArgs(), std::string(k.expect) + url + "\n") << k.command;
  }
}

TEST_F(HyperLinkTest, FallbackFailsWithTheShellResult) {
  // No web-page type registered: the shell's own failure comes back.
  EXPECT_LE(reinterpret_cast<intptr_t>(link_.GotoURL("no such page", SW_SHOW)), 32);
  // A type whose command names no program.
  SetDefault(".htm", "wmtest.html");
  SetDefault("wmtest.html\\shell\\open\\command", "C:\\missing.exe \"%1\"");
  EXPECT_LE(reinterpret_cast<intptr_t>(link_.GotoURL("no such page", SW_SHOW)), 32);
  CString out;
  EXPECT_EQ(link_.GetRegKey(HKEY_CLASSES_ROOT, ".htm", out), ERROR_SUCCESS);
  EXPECT_EQ(out, CString("wmtest.html"));
  EXPECT_NE(link_.GetRegKey(HKEY_CLASSES_ROOT, ".nothing", out), ERROR_SUCCESS);
}

TEST_F(HyperLinkTest, ClickOpensTheAddress) {
  RegisterHandler("\"C:\\rec.sh\" \"%1\"");
  HWND h = MakeLink("page one");
  // The address now differs from the text the window was created with, so the handler's argument
  // shows which of the two a click opens.
  link_.SetURL("no such page one");
  drv_.Click(h);
  drv_.Pump();
  EXPECT_EQ(HandlerArgs(), "no such page one\n");
  EXPECT_FALSE(link_.IsMouseOver());
}

// A click that opens nothing says why: the document is not here, or no
// program here shows the document or the address.
TEST_F(HyperLinkTest, AClickThatOpensNothingSaysWhy) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  // This xdg-open comes first in PATH and fails with status 3, so no real program starts and the
  // failure is the same on every machine.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
  ::chmod((bin / "xdg-open").c_str(), 0755);
  std::ofstream(root_ / "drives/c/terms.pdf") << "%PDF";
  // Copied into a string, because the pointer from getenv may not survive the setenv below.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  struct Case {
    const char* url;
    long message;
  } cases[] = {
      {"C:\\missing.pdf", -10065},
      {"C:\\terms.pdf", -10064},
      {"https://example.invalid/", -27600},
  };
  HWND h = MakeLink("terms");
  for (const Case& c : cases) {
    link_.SetURL(c.url);
    // The driver's list grows from case to case, so the check is for one more box than before.
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.Advance(1000);  // a click of its own, not the second of a double click
    drv_.Click(h);
    drv_.Pump();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << c.url;
    EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(c.message)) << c.url;
  }
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
