// A text export to the clipboard as another X program sees it: through the
// program's display bridge on a private Xvfb, as UTF-8, and only after a
// clean Close. Skipped, saying so, without Xvfb. Every wait is bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "DisplayBridge.h"
#include "win/clock.h"
#include "win/codepage.h"
#include "win/wnd.h"
#include "win/wnddrv.h"
#include "wm_textcol.h"
#include "wm_xvfb.h"
#include "x11/presenter.h"

// Xlib last: its macros (None, Bool) would break the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

#pragma pack(push, 1)
struct __attribute__((packed)) Line {
  char code[7];
  char name[21];
  int64_t pay;
};
#pragma pack(pop)

using wmtest::TextColumn;

class TextClipboardX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "Xvfb is not installed or would not start: the clipboard bridge is not tested";
    // The loop wakes on its real timer while another X program answers; on
    // the test clock each idle turn waited out the stall timeout instead
    // (about thirty seconds a run).
    was_virtual_ = WmIsVirtualClock();
    WmUseVirtualClock(false);
    std::string err;
    ASSERT_TRUE(wp::X11Open(server_.display.c_str(), &err)) << err;
    InstallDisplayBridge();
    other_ = XOpenDisplay(server_.display.c_str());
    ASSERT_TRUE(other_);
    me_ = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 1, 1, 0, 0, 0);
    timer_ = SetTimer(nullptr, 0, 10, nullptr);  // the message loop goes idle and wakes again
  }
  void TearDown() override {
    if (timer_) KillTimer(nullptr, timer_);
    if (other_) XCloseDisplay(other_);
    if (wp::X11IsOpen()) wp::X11Close();
    server_.Stop();
    WmUseVirtualClock(was_virtual_);
  }
  // One turn of the program's message loop: idle (the bridge offers new
  // clipboard text to the display), then what arrived.
  static void Turn() {
    MSG m;
    if (GetMessage(&m, nullptr, 0, 0) > 0) DispatchMessage(&m);
    WmPumpUntilIdle();
  }
  // The CLIPBOARD text as another program asks for it (UTF-8), while the
  // program runs its loop; "<none>" when nobody answers in time.
  std::string OtherReads() {
    Atom clip = XInternAtom(other_, "CLIPBOARD", False), utf8 = XInternAtom(other_, "UTF8_STRING", False),
         prop = XInternAtom(other_, "TEXT_EXPORT", False);
    for (int i = 0; i < 5; ++i) Turn();
    XConvertSelection(other_, clip, utf8, prop, me_, CurrentTime);
    XFlush(other_);
    const DWORD start = GetTickCount();
    XEvent ev;
    while (!XCheckTypedWindowEvent(other_, me_, SelectionNotify, &ev)) {
      if (GetTickCount() - start > 5000) return "<none>";
      Turn();
    }
    if (ev.xselection.property == 0) return "<refused>";
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(other_, me_, prop, 0, 1 << 20, True, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data)
      text.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return text;
  }
  // Two lines to the clipboard target; closed or aborted.
  long Export(const char* name, bool close) {
    const StTAFormat cols[] = {TextColumn("コード", 6, 0, 7, 0), TextColumn("氏名", 20, 7, 21, 0),
                               TextColumn("支給額", 12, 28, 8, 1)};
    Line line{};
    ClTextAccessor a("TX050OB", cols, 3, &line, sizeof line);
    ClTextClipboard clip;
    clip.Attach(&a);
    if (clip.Open(2)) return -1;
    for (int i = 1; i <= 2; ++i) {
      std::snprintf(line.code, sizeof line.code, "%06d", i);
      std::snprintf(line.name, sizeof line.name, "%s", name);
      line.pay = 2500000000LL * i;
      if (long r = a.Write()) return r;
    }
    if (!close) {
      clip.Abort();
      return 0;
    }
    return clip.Close();
  }

  wmtest::XvfbServer server_;
  Display* other_ = nullptr;
  ::Window me_ = 0;
  UINT_PTR timer_ = 0;
  bool was_virtual_ = true;
};

TEST_F(TextClipboardX11, AnotherProgramReadsTheExportAsUtf8OnlyAfterACleanClose) {
  ASSERT_EQ(Export("山田　ｼﾞﾛｳ", true), 0);
  const std::string first = wp::Cp932ToUtf8("\"000001\",\"山田　ｼﾞﾛｳ\",250000\r\n\"000002\",\"山田　ｼﾞﾛｳ\",500000\r\n");
  EXPECT_EQ(OtherReads(), first);
  ASSERT_EQ(Export("ソニー花子", false), 0);  // aborted: the display keeps the last text
  EXPECT_EQ(OtherReads(), first);
  ASSERT_EQ(Export("ソニー花子", true), 0);
  EXPECT_EQ(OtherReads(),
            wp::Cp932ToUtf8("\"000001\",\"ソニー花子\",250000\r\n\"000002\",\"ソニー花子\",500000\r\n"));
}

}  // namespace
