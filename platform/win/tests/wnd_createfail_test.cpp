// Failed creation of frames, MDI children and modeless dialogs: Create
// returns FALSE, touches nothing once the window is gone, and a frame (or a
// dialog that deletes itself) is deleted exactly once. Run under valgrind or
// ASan to see a use after free.
#include <gtest/gtest.h>

#include <vector>

#include "win/afxwnd.h"
#include "win/wndtest.h"

namespace {

class FailApp : public CWinApp {
 public:
  FailApp() : CWinApp("WmFailTest") {}
};
FailApp& CreateFailApp() {
  static FailApp app;
  return app;
}

int g_deleted = 0;

// Where creation gives up.
enum class FailAt { None, PreCreate, OnCreate };

class FailChild : public CMDIChildWnd {
 public:
  explicit FailChild(FailAt at) : m_at(at) {}
  ~FailChild() override { ++g_deleted; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    return m_at == FailAt::PreCreate ? FALSE : CMDIChildWnd::PreCreateWindow(cs);
  }
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (m_at == FailAt::OnCreate) return -1;
    return CMDIChildWnd::OnCreate(cs);
  }
  FailAt m_at;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FailChild, CMDIChildWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class FailFrame : public CFrameWnd {
 public:
  explicit FailFrame(FailAt at) : m_at(at) {}
  ~FailFrame() override { ++g_deleted; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    return m_at == FailAt::PreCreate ? FALSE : CFrameWnd::PreCreateWindow(cs);
  }
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (m_at == FailAt::OnCreate) return -1;
    return CFrameWnd::OnCreate(cs);
  }
  FailAt m_at;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FailFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// A modeless dialog that owns itself and closes from its initialisation.
class SelfClosingDialog : public CDialog {
 public:
  ~SelfClosingDialog() override { ++g_deleted; }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    DestroyWindow();
    return TRUE;
  }
  void PostNcDestroy() override { delete this; }
};

std::vector<unsigned char> EmptyDialogTemplate() {
  std::vector<unsigned char> b;
  auto w = [&](WORD v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto d = [&](DWORD v) {
    w(static_cast<WORD>(v));
    w(static_cast<WORD>(v >> 16));
  };
  w(1), w(0xFFFF), d(0), d(0), d(WS_POPUP | WS_CAPTION);
  w(0), w(0), w(0), w(100), w(40);
  w(0), w(0), w(0);  // no menu, default class, empty title
  return b;
}

class CreateFailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFailApp();
    g_deleted = 0;
    m_frame = new CMDIFrameWnd;
    ASSERT_TRUE(m_frame->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
    CreateFailApp().m_pMainWnd = m_frame;
  }
  void TearDown() override {
    CreateFailApp().m_pMainWnd = nullptr;
    if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->DestroyWindow();
  }
  WmTestDriver drv;
  CMDIFrameWnd* m_frame = nullptr;
};

TEST_F(CreateFailTest, MdiChildFailingCreationIsDeletedOnce) {
  for (FailAt at : {FailAt::PreCreate, FailAt::OnCreate}) {
    g_deleted = 0;
    auto* child = new FailChild(at);
    EXPECT_FALSE(child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               m_frame));
    EXPECT_EQ(g_deleted, 1) << static_cast<int>(at);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetWindow(m_frame->m_hWndMDIClient, GW_CHILD), nullptr);
  }
}

TEST_F(CreateFailTest, MdiChildWithoutFrameIsDeletedOnce) {
  CreateFailApp().m_pMainWnd = nullptr;
  auto* child = new FailChild(FailAt::None);
  EXPECT_FALSE(child->Create(nullptr, "Child", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr));
  EXPECT_EQ(g_deleted, 1);
}

TEST_F(CreateFailTest, MdiChildThatSucceedsLivesUntilDestroyed) {
  auto* child = new FailChild(FailAt::None);
  ASSERT_TRUE(child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                            m_frame));
  EXPECT_EQ(m_frame->MDIGetActive(), child);
  EXPECT_EQ(g_deleted, 0);
  child->MDIDestroy();
  EXPECT_EQ(g_deleted, 1);
}

TEST_F(CreateFailTest, FrameFailingCreationIsDeletedOnce) {
  for (FailAt at : {FailAt::PreCreate, FailAt::OnCreate}) {
    g_deleted = 0;
    auto* frame = new FailFrame(at);
    EXPECT_FALSE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr));
    EXPECT_EQ(g_deleted, 1) << static_cast<int>(at);
  }
  // A menu that cannot be loaded fails the frame the same way.
  g_deleted = 0;
  auto* frame = new FailFrame(FailAt::None);
  EXPECT_FALSE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                             MAKEINTRESOURCE(65000)));
  EXPECT_EQ(g_deleted, 1);
}

TEST_F(CreateFailTest, SelfDeletingDialogClosedDuringCreationIsDeletedOnce) {
  std::vector<unsigned char> t = EmptyDialogTemplate();
  auto* dlg = new SelfClosingDialog;
  EXPECT_FALSE(dlg->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(t.data()), nullptr));
  EXPECT_EQ(g_deleted, 1);
}

}  // namespace
