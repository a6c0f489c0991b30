// The print dialog's PDF path on a real X server, typed as a person types:
// F9 in the print dialog, the folder, the file name, "何もしない", the open
// password twice, F12; then the written file is read back. The keys come
// from xdotool in another process; the run starts its own Xvfb and is
// skipped without Xvfb or xdotool. Every wait is bounded.
#include <unistd.h>

#include <atomic>
#include <thread>

#include "prn_fixture.h"
#include "win/clock.h"
#include "win/paths.h"
#include "win/wnddrv.h"
#include "wm_pdfcheck.h"
#include "wm_xvfb.h"
#include "x11/presenter.h"

namespace prntest {
namespace {

wmtest::XvfbServer g_pdfServer;
bool g_pdfStarted = false, g_pdfTried = false;

class PdfX11Test : public PrnTest {
 protected:
  static void SetUpTestSuite() {
    if (!g_pdfTried) {
      g_pdfTried = true;
      g_pdfStarted = g_pdfServer.Start();
      if (g_pdfStarted) atexit([] { g_pdfServer.Stop(); });
    }
  }
  void SetUp() override {
    PrnTest::SetUp();
    if (!g_pdfStarted) GTEST_SKIP() << "Xvfb is not installed or would not start";
    xdo_ = wmtest::XvfbWhich("xdotool");
    if (xdo_.empty()) GTEST_SKIP() << "xdotool is not installed";
    WmUseVirtualClock(false);
    wp::InitControls();
    std::string err;
    ASSERT_TRUE(wp::X11Open(g_pdfServer.display.c_str(), &err)) << err;
    owner_->onPage = [](long page) {
      const std::string note = "ページ " + std::to_string(page);
      StOBJINFO objs[1] = {{"Note", note.c_str(), 0, 0, "", 0}};
      StFORMINFO f{"", 0, 1, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&f);
    };
  }
  void TearDown() override {
    if (wp::X11IsOpen()) wp::X11Close();
    PrnTest::TearDown();
  }
  int Tool(std::vector<std::string> args) {
    args.insert(args.begin(), xdo_);
    return wmtest::XvfbRun(g_pdfServer.display, args);
  }
  // A shown window whose title holds the text (UTF-8), within 20 s.
  bool Shown(const std::string& title) {
    for (int i = 0; i < 400; ++i) {
      if (Tool({"search", "--onlyvisible", "--name", title}) == 0) return true;
      usleep(50000);
    }
    return false;
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  std::string xdo_;
};

TEST_F(PdfX11Test, F9TypedThroughToAProtectedPdf) {
  const std::string folder = wp::DocumentsFolderWin() + "pdf\\";
  std::atomic<int> step{0};
  std::thread person([&] {
    // Whatever fails, the dialogs are closed so that the test ends.
    auto giveUp = [&] { Tool({"key", "--delay", "200", "Escape", "Escape", "Escape"}); };
    if (!Shown(Utf8("印刷"))) return giveUp();
    step = 1;
    Tool({"key", "--delay", "100", "F9"});
    if (!Shown("PDF")) return giveUp();
    step = 2;
    // The folder edit has the focus with its text selected.
    Tool({"type", "--delay", "30", folder});
    Tool({"key", "--delay", "100", "Tab", "Tab"});
    Tool({"type", "--delay", "30", "mihon"});
    Tool({"key", "--delay", "100", "alt+n", "alt+w", "alt+p"});
    Tool({"type", "--delay", "30", "s3cret"});
    Tool({"key", "--delay", "100", "alt+c"});
    Tool({"type", "--delay", "30", "s3cret"});
    Tool({"key", "--delay", "100", "F12"});
    step = 3;
  });
  const int r = M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr);
  person.join();
  ASSERT_EQ(step.load(), 3) << "the dialogs did not show";
  ASSERT_EQ(r, kPrnPdf);
  const StPDFOUTINFO& s = M()->PdfSettings();
  EXPECT_EQ(std::string(s.szPath), folder + "mihon.pdf");
  EXPECT_EQ(+s.nAction, 4);
  ASSERT_EQ(M()->StartPDF(32772), 0);
  const std::string f = wp::ToHostPath(folder + "mihon.pdf");
  EXPECT_EQ(wmpdf::Pages(f, "s3cret"), 3);
  EXPECT_NE(wmpdf::Encryption(f, "s3cret").find("R = 6"), std::string::npos);
  EXPECT_NE(+wmpdf::Text(f).status, 0) << "readable without the password";
  EXPECT_NE(wmpdf::Text(f, "s3cret").text.find(Utf8("ページ 3")), std::string::npos);
}

}  // namespace
}  // namespace prntest
