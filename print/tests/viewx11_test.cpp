// Print, preview and page images on a real X server, typed as a person
// types: F12 in the print dialog prints, F8 previews (Alt+N, Alt+C on the
// preview's toolbar), F7 saves page images through the save dialog, and the
// saved set is shown again. The keys come from xdotool in another process;
// the run starts its own Xvfb and is skipped without Xvfb or xdotool.
// Every wait is bounded.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "prn_fixture.h"
#include "print/ReportView.h"
#include "gdi/window.h"
#include "win/afxprint.h"
#include "win/clock.h"
#include "win/paths.h"
#include "win/wnddrv.h"
#include "wm_testenv.h"
#include "wm_xvfb.h"
#include "x11/presenter.h"

namespace prntest {
namespace viewx11 {

// Takes one report through printing, preview, page images and redisplay, with the stages in one
// test because the last shows the files the third has saved. The test thread owns the windows and
// runs the dialogs and the message loop; helper threads only start xdotool, so that keys can
// arrive while the test thread is inside a dialog or pumping. The atomic `step` tells it how far
// they got. The X server is shared by the suite, while the frame and the display connection are
// made and closed for each test.
wmtest::XvfbServer g_viewServer;
// g_viewTried keeps a failed start from being tried again; g_viewStarted decides whether tests run
// or are skipped.
bool g_viewStarted = false, g_viewTried = false;

int g_choice = 0;  // 0: the person chooses in the real dialog
int Scripted(ClPrnMgr*, CWnd*, const char*) { return g_choice; }

class ViewX11Test : public PrnTest {
 protected:
  static void SetUpTestSuite() {
    if (!g_viewTried) {
      g_viewTried = true;
      g_viewStarted = g_viewServer.Start();
      // The server is stopped when the process exits, not after a test, so that later tests can
      // reuse it.
      if (g_viewStarted) atexit([] { g_viewServer.Stop(); });
    }
  }
  void SetUp() override {
    PrnTest::SetUp();
    if (!g_viewStarted) GTEST_SKIP() << "Xvfb is not installed or would not start";
    xdo_ = wmtest::XvfbWhich("xdotool");
    if (xdo_.empty()) GTEST_SKIP() << "xdotool is not installed";
    // xdotool and the sleeps here run in real time, so the virtual clock is switched off.
    WmUseVirtualClock(false);
    wp::InitControls();
    std::string err;
    ASSERT_TRUE(wp::X11Open(g_viewServer.display.c_str(), &err)) << err;
    printed_ = root_ / "printed";
    std::filesystem::create_directories(printed_);
    std::filesystem::create_directories(root_ / "drives/c/data/sets");
    // Printed documents go to this folder, where the test counts the PDF files.
    setenv("WAGEMONT_PRINT_DIR", printed_.c_str(), 1);
    main_ = new CMDIFrameWnd;
    ASSERT_TRUE(main_->Create(nullptr, "帳票の試験", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    App().m_pMainWnd = main_;
    InitReportDLL();
    // Called with a page number to supply that page's fields. The note, objs and f are locals, so
    // their addresses are good only until the callback returns.
    owner_->onPage = [](long page) {
      const std::string note = "ページ " + std::to_string(page);
      StOBJINFO objs[] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}, {"Note", note.c_str(), 0, 0, "", 0}};
      StFORMINFO f{"", 0, 3, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&f);
    };
  }
  // This runs after a skipped SetUp as well, so the frame may still be null and the display
  // closed; each step checks for that.
  void TearDown() override {
    ClPrnMgr::SetDialogRunner(nullptr);
    App().m_pMainWnd = nullptr;
    if (main_ && ::IsWindow(main_->m_hWnd)) main_->DestroyWindow();
    if (CDocManager* d = App().m_pDocManager) {
      // The templates are deleted and then cleared from the list, so that no freed pointer stays
      // in the document manager.
      for (CDocTemplate* t : d->m_templates) delete t;
      d->m_templates.clear();
    }
    unsetenv("WAGEMONT_PRINT_DIR");
    if (wp::X11IsOpen()) wp::X11Close();
    PrnTest::TearDown();
  }
  // Returns what XvfbRun reports for the command; callers take 0 as success, which for a search
  // means that a window matched.
  int Tool(std::vector<std::string> args) {
    args.insert(args.begin(), xdo_);
    return wmtest::XvfbRun(g_viewServer.display, args);
  }
  bool Shown(const std::string& title) {
    // 400 tries with 50 ms between them give about 20 s, plus the time xdotool itself takes.
    for (int i = 0; i < 400; ++i) {
      if (Tool({"search", "--onlyvisible", "--name", title}) == 0) return true;
      usleep(50000);
    }
    return false;
  }
  // Runs the messages (the X input among them) until done, at most 20 s.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      // PM_NOREMOVE leaves the message queued for AfxPumpMessage, which fetches it itself and
      // would block on an empty queue.
      MSG m;
      while (::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) AfxPumpMessage();
      usleep(20000);
    }
    // Asked once more, so a condition met in the last round still counts.
    return done();
  }
  bool PreviewOpen() { return ::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_PANE) != nullptr; }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // Returns only when the dialog is closed, so the thread that types must be started before this
  // call.
  int Disp() { return M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr); }

  std::string xdo_;
  std::filesystem::path printed_;
  CMDIFrameWnd* main_ = nullptr;
};

TEST_F(ViewX11Test, PrintPreviewAndPageImagesTypedThrough) {
  std::atomic<int> step{0};
  // F12 in the print dialog: print.
  std::thread person([&] {
    if (!Shown(Utf8("印刷"))) return;
    // The sync option waits until the focus has moved; without it the key could go to another
    // window.
    Tool({"search", "--onlyvisible", "--name", Utf8("印刷"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "150", "F12"});
    step = 1;
  });
  ASSERT_EQ(Disp(), kPrnPrint);
  person.join();
  ASSERT_EQ(step.load(), 1);
  M()->StartPrint();
  PumpUntil([&] { return !owner_->ended.empty(); });
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(printed_)) files += e.path().extension() == ".pdf";
  EXPECT_EQ(files, 1u) << "the printed document";
  EXPECT_EQ(owner_->requested, (std::vector<long>{1, 2, 3}));

  // F8: preview; on it Alt+N to page 2 and Alt+C to close.
  owner_->ended.clear();
  owner_->requested.clear();
  std::thread viewer([&] {
    if (!Shown(Utf8("印刷"))) return;
    Tool({"search", "--onlyvisible", "--name", Utf8("印刷"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "150", "F8"});
    step = 2;
  });
  ASSERT_EQ(Disp(), kPrnPreview);
  viewer.join();
  M()->StartPreview();
  ASSERT_TRUE(PumpUntil([&] { return PreviewOpen(); }));
  std::thread keys([&] {
    usleep(500000);
    Tool({"search", "--onlyvisible", "--name", Utf8("帳票の試験"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "300", "alt+n"});
    step = 3;
  });
  // Alt+N is handled only while messages are pumped here, so the thread is joined after this wait
  // and not before it.
  ASSERT_TRUE(PumpUntil([&] { return step.load() == 3; }));
  keys.join();
  // Step 3 says only that the key was sent; this waits for the page to turn.
  PumpUntil([&] {
    auto* v = dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_PANE)));
    return v && v->GetCurrentPage() == 2;
  });
  auto* v = dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_PANE)));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->GetCurrentPage(), 2u) << "Alt+N turned the page";
  wp::SnapshotWindow(main_->m_hWnd, wmtest::LookPath("print_x11_preview.png").c_str());
  std::thread closer([&] {
    Tool({"search", "--onlyvisible", "--name", Utf8("帳票の試験"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "300", "alt+c"});
  });
  EXPECT_TRUE(PumpUntil([&] { return !PreviewOpen(); })) << "Alt+C closed the preview";
  closer.join();
  PumpUntil([&] { return !owner_->ended.empty(); });
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].preview, 1);

  // F7: page images, the name typed in the save dialog, the notice closed.
  const std::string index = "C:\\data\\sets\\mihon.pri";
  std::thread saver([&] {
    if (!Shown(Utf8("印刷"))) return;
    Tool({"search", "--onlyvisible", "--name", Utf8("印刷"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "150", "F7"});
    if (!Shown(Utf8("名前を付けて保存"))) return;
    // Selecting everything first makes the typed path replace any name already in the box.
    Tool({"key", "--delay", "100", "ctrl+a"});
    Tool({"type", "--delay", "30", index});
    Tool({"key", "--delay", "150", "Return"});
    step = 4;
  });
  ASSERT_EQ(Disp(), kPrnImage);
  // SaveImage holds the test thread while its dialogs are up, so another thread has to join the
  // saver and then press Return on the notice. It looks up to 40 times, 250 ms apart, and stops
  // once step becomes 5.
  std::thread notice([&] {
    saver.join();
    for (int i = 0; i < 40 && step.load() == 4; ++i) {
      usleep(250000);
      if (Tool({"search", "--onlyvisible", "--name", "Wagemont"}) == 0) Tool({"key", "Return"});
    }
  });
  EXPECT_EQ(M()->SaveImage(32772), 0) << Utf8(ClMsgMgr::Instance()->GetDtlMsg());
  step = 5;
  notice.join();
  const auto dir = root_ / "drives/c/data/sets";
  EXPECT_TRUE(std::filesystem::exists(dir / "mihon.pri"));
  EXPECT_TRUE(std::filesystem::exists(dir / "mihon.prn"));
  // The three pages are numbered from 1, so 0003 is the last image.
  EXPECT_TRUE(std::filesystem::exists(dir / "mihon0003.emf"));

  // The set shown again from its files, then closed by Alt+C.
  StPRNIMAGEINFO set{};
  ASSERT_EQ(M()->GetPRIFileInfo(index.c_str(), &set, 1), 0);
  owner_->ended.clear();
  // The pages now come from the saved files, so the owner's callback is taken away.
  owner_->onPage = nullptr;
  ASSERT_EQ(M()->DispOldChohyo(owner_, &set), 0);
  ASSERT_TRUE(PumpUntil([&] { return PreviewOpen(); }));
  EXPECT_TRUE(::GetDlgItem(::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_BAR), 17046)) << "the set's toolbar";
  std::thread last([&] {
    usleep(500000);
    Tool({"search", "--onlyvisible", "--name", Utf8("帳票の試験"), "windowfocus", "--sync"});
    Tool({"key", "--delay", "300", "alt+c"});
  });
  EXPECT_TRUE(PumpUntil([&] { return !PreviewOpen(); }));
  last.join();
  // The set is released only after the preview that shows it has closed.
  ClPrnMgr::ClearImageInfo(&set);
}

}  // namespace viewx11
}  // namespace prntest
