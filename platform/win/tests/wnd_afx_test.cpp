// MFC layer: message maps, command routing with ON_UPDATE_COMMAND_UI,
// reflection and subclassing, CDialog's nested modal loop, MDI activation.
#include <gtest/gtest.h>

#include <vector>

#include "win/afxwnd.h"
#include "win/wndtest.h"

namespace {

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("WmTest") {}
};
TestApp& App() {
  static TestApp app;
  return app;
}

// Builds a DIALOGEX template in memory.
struct Tmpl {
  std::vector<unsigned char> b;
  int n = 0;
  void W(WORD v) { b.push_back(static_cast<unsigned char>(v)); b.push_back(static_cast<unsigned char>(v >> 8)); }
  void D(DWORD v) { W(static_cast<WORD>(v)); W(static_cast<WORD>(v >> 16)); }
  void S(const char* s) { while (*s) W(static_cast<unsigned char>(*s++)); W(0); }
  void Align() { while (b.size() % 4) b.push_back(0); }
  explicit Tmpl(WORD count) {
    W(1); W(0xFFFF); D(0); D(0);
    D(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    W(count); W(0); W(0); W(160); W(80);
    W(0); W(0); S("Dialog");
    W(9); W(400); b.push_back(0); b.push_back(1); S("MS Shell Dlg");
  }
  void Item(DWORD style, DWORD id, WORD atom, const char* text) {
    Align();
    D(0); D(0); D(style | WS_CHILD | WS_VISIBLE);
    W(4); W(static_cast<WORD>(4 + 14 * n++)); W(40); W(12);
    D(id);
    W(0xFFFF); W(atom);
    S(text);
    W(0);
  }
  LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(b.data()); }
};

class AfxTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  WmTestDriver drv;
};

// A button subclass that takes its own click through reflection.
class ReflectButton : public CWnd {
 public:
  int clicks = 0;
  bool preSubclassed = false;
  void PreSubclassWindow() override { preSubclassed = true; }
  afx_msg void OnReflectedClick() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ReflectButton, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class TestDialog : public CDialog {
 public:
  explicit TestDialog(const Tmpl& t, CWnd* parent = nullptr) { InitModalIndirect(t.Get(), parent); }
  int inits = 0, parentClicks = 0, changes = 0;
  ReflectButton refl;
  std::vector<UINT> privates;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ++inits;
    refl.SubclassDlgItem(20, this);
    return TRUE;
  }
  afx_msg void OnClick20() { ++parentClicks; }
  afx_msg void OnClick21() { ++parentClicks; }
  afx_msg void OnEditChange() { ++changes; }
  afx_msg LRESULT OnPrivate(WPARAM wp, LPARAM) {
    privates.push_back(static_cast<UINT>(wp));
    return 5;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_BN_CLICKED(20, OnClick20)
  ON_BN_CLICKED(21, OnClick21)
  ON_EN_CHANGE(10, OnEditChange)
  ON_MESSAGE(WM_APP + 4, OnPrivate)
END_MESSAGE_MAP()

TEST_F(AfxTest, ModalDialogNestedLoopAndReflection) {
  Tmpl t(4);
  t.Item(ES_LEFT | WS_TABSTOP | WS_BORDER, 10, 0x81, "");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 20, 0x80, "Reflect");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 21, 0x80, "Plain");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x80, "OK");
  TestDialog dlg(t);
  INT_PTR nested = 0;
  drv.OnIdle([&] {
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(10)->m_hWnd);
    drv.Type("ab");
    drv.Click(dlg.GetDlgItem(20)->m_hWnd);
    drv.Click(dlg.GetDlgItem(21)->m_hWnd);
    EXPECT_EQ(dlg.SendMessage(WM_APP + 4, 77), 5);
  });
  drv.OnIdle([&] {
    // A second modal dialog inside the first one's loop.
    Tmpl t2(1);
    t2.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x80, "Close");
    TestDialog inner(t2, &dlg);
    drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
    nested = inner.DoModal();
    EXPECT_TRUE(dlg.IsWindowEnabled());
    dlg.PostMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(nested, IDCANCEL);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.changes, 2);
  EXPECT_TRUE(dlg.refl.preSubclassed);
  // The reflected handler takes button 20; the parent sees only button 21.
  EXPECT_EQ(dlg.refl.clicks, 1);
  EXPECT_EQ(dlg.parentClicks, 1);
  EXPECT_EQ(dlg.privates, (std::vector<UINT>{77}));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(drv.PendingSteps(), 0u);
}

// Command routing: the active MDI child before the frame, the frame before the app.
class Child : public CMDIChildWnd {
 public:
  int hits = 0;
  std::vector<std::pair<bool, HWND>> activations;
  afx_msg void OnCmd() { ++hits; }
  afx_msg void OnUpdateCmd(CCmdUI* ui) { ui->Enable(FALSE); }
  afx_msg void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    activations.emplace_back(activate != 0, CWnd::HwndOf(activate ? deactivated : activated));
    CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Child, CMDIChildWnd)
  ON_WM_MDIACTIVATE()
  ON_COMMAND(300, OnCmd)
  ON_UPDATE_COMMAND_UI(301, OnUpdateCmd)
  ON_COMMAND(301, OnCmd)
END_MESSAGE_MAP()

class Frame : public CMDIFrameWnd {
 public:
  int frameHits = 0;
  std::vector<UINT> range;
  afx_msg void OnCmd() { ++frameHits; }
  afx_msg void OnRange(UINT id) { range.push_back(id); }
  afx_msg void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Frame, CMDIFrameWnd)
  ON_COMMAND(300, OnCmd)
  ON_COMMAND(302, OnCmd)
  ON_COMMAND_RANGE(400, 409, OnRange)
  ON_UPDATE_COMMAND_UI(302, OnUpdateChecked)
END_MESSAGE_MAP()

TEST_F(AfxTest, MdiActivationMaximiseAndCommandRouting) {
  CMenu bar;
  bar.CreateMenu();
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, 300, "&Run");
  popup.AppendMenu(MF_STRING, 301, "&Locked");
  popup.AppendMenu(MF_STRING, 302, "&Checked");
  popup.AppendMenu(MF_STRING, 303, "&Nobody");
  HMENU hPopup = popup.Detach();
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "&File");
  auto* frame = new Frame;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, bar.Detach()));
  App().m_pMainWnd = frame;
  ASSERT_TRUE(frame->m_hWndMDIClient);
  auto* a = new Child;
  auto* b = new Child;
  ASSERT_TRUE(a->Create(nullptr, "A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  ASSERT_TRUE(b->Create(nullptr, "B", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  EXPECT_EQ(frame->MDIGetActive(), b);
  ASSERT_FALSE(a->activations.empty());
  EXPECT_EQ(a->activations.back(), std::make_pair(false, b->m_hWnd));
  EXPECT_EQ(b->activations.back(), std::make_pair(true, a->m_hWnd));

  // Maximised state carries over to the next active child.
  frame->MDIMaximize(b);
  BOOL max = FALSE;
  EXPECT_EQ(frame->MDIGetActive(&max), b);
  EXPECT_TRUE(max);
  RECT cr, wr;
  ::GetClientRect(frame->m_hWndMDIClient, &cr);
  b->GetClientRect(&wr);
  EXPECT_EQ(wr.right, cr.right);
  EXPECT_EQ(wr.bottom, cr.bottom);
  frame->MDIActivate(a);
  EXPECT_TRUE(a->IsZoomed());
  EXPECT_FALSE(b->IsZoomed());
  frame->MDIRestore(a);
  EXPECT_FALSE(a->IsZoomed());

  // The active child handles 300 before the frame; 302 falls through to it.
  frame->SendMessage(WM_COMMAND, 300);
  EXPECT_EQ(a->hits, 1);
  EXPECT_EQ(frame->frameHits, 0);
  frame->SendMessage(WM_COMMAND, 302);
  EXPECT_EQ(frame->frameHits, 1);
  frame->SendMessage(WM_COMMAND, 404);
  EXPECT_EQ(frame->range, (std::vector<UINT>{404}));
  // A command whose update handler disables it is not run.
  frame->SendMessage(WM_COMMAND, 301);
  EXPECT_EQ(a->hits, 1);

  // Menu pop-up: update handlers run, items without a handler are greyed.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
  EXPECT_EQ(::GetMenuState(hPopup, 300, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(::GetMenuState(hPopup, 301, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(::GetMenuState(hPopup, 302, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_NE(::GetMenuState(hPopup, 303, MF_BYCOMMAND) & MF_GRAYED, 0u);

  // Closing the active child activates the other one.
  a->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->MDIGetActive(), b);
  // The frame deletes itself and its children when destroyed; the main window's end quits.
  frame->DestroyWindow();
  MSG m;
  EXPECT_TRUE(::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(App().m_pMainWnd, nullptr);
}

// Alt with a letter, typed while a screen (an MDI child, not maximised)
// has the focus, reaches that screen's WM_MENUCHAR first, as its own
// mnemonic; a letter it leaves goes on to the frame's menu bar. With the
// screen maximised the letter is the frame's.
class LetterChild : public CMDIChildWnd {
 public:
  std::vector<UINT> letters;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_MENUCHAR) {
      letters.push_back(LOWORD(w));
      if (LOWORD(w) == 'c' || LOWORD(w) == 'C') return MAKELRESULT(0, MNC_CLOSE);
    }
    return CMDIChildWnd::WindowProc(m, w, l);
  }
};
class LetterFrame : public CMDIFrameWnd {
 public:
  int menuInits = 0;
  std::vector<UINT> letters;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_INITMENU) ++menuInits;
    if (m == WM_MENUCHAR) letters.push_back(LOWORD(w));
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

TEST_F(AfxTest, AltLettersReachTheActiveScreenBeforeTheMenuBar) {
  CMenu bar;
  bar.CreateMenu();
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, 300, "&Run");
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&File");
  auto* frame = new LetterFrame;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, bar.Detach()));
  App().m_pMainWnd = frame;
  auto* child = new LetterChild;
  ASSERT_TRUE(child->Create(nullptr, "A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  frame->MDIActivate(child);
  child->SetFocus();
  drv.Pump();
  drv.Key('C', false, false, true);
  drv.Pump();
  ASSERT_EQ(child->letters.size(), 1u) << "Alt+C never reached the screen";
  EXPECT_EQ(child->letters[0] | 0x20, static_cast<UINT>('c'));
  EXPECT_EQ(frame->menuInits, 0) << "a letter the screen took still went to the menu bar";
  // A letter the screen leaves: the frame's menu bar gets it (F: its File).
  drv.Key('F', false, false, true);
  drv.Pump();
  EXPECT_EQ(child->letters.size(), 2u);
  EXPECT_EQ(frame->menuInits, 1) << "the menu bar did not get the letter the screen left";
  drv.Key(VK_ESCAPE);
  drv.Pump();
  // Maximised, the screen's letters are the frame's to hand on.
  frame->MDIMaximize(child);
  child->SetFocus();
  drv.Pump();
  frame->letters.clear();
  drv.Key('C', false, false, true);
  drv.Pump();
  EXPECT_EQ(child->letters.size(), 2u) << "a maximised screen was asked directly";
  EXPECT_EQ(frame->letters.size(), 1u);
  frame->DestroyWindow();
  MSG m;
  ::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

// A child frame made as a plain popup (no MDI client) still goes, and
// deletes itself, when destroyed.
class CountedChild : public CMDIChildWnd {
 public:
  explicit CountedChild(int* gone) : gone_(gone) {}
  ~CountedChild() override { ++*gone_; }
  int* gone_;
};

TEST_F(AfxTest, PopupChildFrameIsDestroyedAndDeleted) {
  int gone = 0;
  auto* child = new CountedChild(&gone);
  ASSERT_TRUE(child->CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  HWND h = child->m_hWnd;
  EXPECT_TRUE(child->DestroyWindow());
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(gone, 1);
}

}  // namespace
