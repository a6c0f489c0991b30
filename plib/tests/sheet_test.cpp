// Sheets on compiled page templates: the own button rows, refused closes,
// the active page out value, the page searches with their wrap, the
// pass-through keys and the function keys of both sheets.
#include <plib/sheet.h>
#include <wlib/dlgsb.h>

#include "plib_fixture.h"
#include <wlib/subcombo.h>

namespace {

const char kSheetRc[] = R"(
400 DIALOGEX 0, 0, 200, 80
STYLE DS_SETFONT | WS_CHILD
CAPTION "A"
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  EDITTEXT 4001, 5, 5, 60, 12
  EDITTEXT 4002, 5, 20, 60, 12
END
401 DIALOGEX 0, 0, 200, 80
STYLE DS_SETFONT | WS_CHILD
CAPTION "B"
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  EDITTEXT 4101, 5, 5, 60, 12, WS_DISABLED
END
402 DIALOGEX 0, 0, 200, 80
STYLE DS_SETFONT | WS_CHILD
CAPTION "C"
FONT 9, "ＭＳ ゴシック", 400, 0, 0x80
BEGIN
  EDITTEXT 4201, 5, 5, 60, 12
END
)";

HINSTANCE Module() {
  static HINSTANCE m = plibtest::CompileModule("PLIBSHEET", kSheetRc);
  return m;
}

class Page : public CPage, public CDialogSub {
 public:
  explicit Page(UINT id) : CPage(id), CDialogSub(0), tmpl(id) {}
  UINT tmpl;
  int refuseOk = 0, refuseEsc = 0;
  int okChecks = 0, prevs = 0, nexts = 0, helps = 0;
  std::vector<WPARAM> keys;
  BOOL OnInitDialog() override {
    CPage::OnInitDialog();
    InitDll(this, Module(), tmpl, 1204, 0, 0, 0, 1, 1);
    SetDialogSubClass(this);
    return FALSE;
  }
  int OnPrevOKCheck() override {
    ++okChecks;
    return !refuseOk;
  }
  int CheckEscKey() override { return !refuseEsc; }
  int OnPrev() override { return ++prevs; }
  int OnNext() override { return ++nexts; }
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_SHEET_HELP) ++helps;
    if (m == WM_SHEET_FUNCKEY) keys.push_back(w);
    return CPage::WindowProc(m, w, l);
  }
};

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plibtest::App();
    wp::InitControls();
    Module();
  }
  template <class S>
  void Open(S& s) {
    s.AddPage(&p0);
    s.AddPage(&p1);
    s.AddPage(&p2);
    AFX_MANAGE_RESOURCES use(Module());
    ASSERT_TRUE(s.Create(nullptr));
    drv.Pump();
  }
  static std::string Text(HWND h) { return WmTestDriver::Text(h); }
  Page p0{400}, p1{401}, p2{402};
  WmTestDriver drv;
};

}  // namespace

TEST_F(SheetTest, ButtonRowByMode) {
  struct Case {
    long mode;
    std::vector<UINT> shown;
  } cases[] = {{0, {16073, 16074, 16075}},
               {1, {16073, 16076, 16074, 16075}},
               {2, {16073, 16076, 16072, 16074, 16075}},
               {3, {16073, 16076, 16074, 16075}},
               {4, {16073, 16076, 16072, 16074, 16075}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    Page a{400};
    CSheet s("設定", k.mode, "前年(F5)", VK_F5, "次年(F6)", VK_F6, nullptr, 0, 0, 1, 1, nullptr);
    s.AddPage(&a);
    AFX_MANAGE_RESOURCES use(Module());
    ASSERT_TRUE(s.Create(nullptr));
    for (UINT id : k.shown) {
      HWND b = ::GetDlgItem(s.m_hWnd, static_cast<int>(id));
      ASSERT_NE(b, nullptr) << id;
      EXPECT_TRUE(::IsWindowVisible(b)) << id;
      RECT r;
      ::GetWindowRect(b, &r);
      EXPECT_GT(r.right - r.left, 0) << id;
    }
    EXPECT_EQ(Text(::GetDlgItem(s.m_hWnd, 16073)), "設定(F12)");
    EXPECT_EQ(Text(::GetDlgItem(s.m_hWnd, 16074)), "キャンセル(Esc)");
    EXPECT_EQ(Text(::GetDlgItem(s.m_hWnd, 16075)), "ヘルプ(F1)");
    if (k.mode) {
      EXPECT_EQ(Text(::GetDlgItem(s.m_hWnd, 16076)), "前年(F5)");
    }
    for (int id : {IDOK, IDCANCEL, 12321, IDHELP}) EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(s.m_hWnd, id)));
    // Keyboard order of the row follows the mode's template.
    EXPECT_EQ(s.GetButtonRow()->GetCount(), k.shown.size());
    EXPECT_EQ(s.GetButtonRow()->GetID(0), k.mode == 3 || k.mode == 4 ? 16076u : 16073u);
    s.DestroyWindow();
  }
}

TEST_F(SheetTest, SetteiAsksEveryPageAndReportsTheActivePage) {
  long active = -1;
  CSheet s("設定", 0, nullptr, 0, nullptr, 0, nullptr, 0, 2, 1, 1, &active);
  Open(s);
  EXPECT_EQ(s.GetActiveIndex(), 2);  // the start page
  p1.refuseOk = 1;
  ::SendMessage(s.m_hWnd, WM_COMMAND, MAKEWPARAM(16073, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(p0.okChecks, 1);
  EXPECT_EQ(p2.okChecks, 0);  // stops at the refusing page
  EXPECT_EQ(active, -1);
  // F12 refused the same way, through the keyboard filter.
  ::SetFocus(::GetDlgItem(p2.m_hWnd, 4201));
  drv.Key(VK_F12);
  drv.Pump();
  EXPECT_TRUE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(p0.okChecks, 2);
  // A pass-through key reaches the page untouched, even F12.
  UINT pass[] = {VK_F12, 0};
  s.GetControl(pass);
  p1.refuseOk = 0;
  drv.Key(VK_F12);
  drv.Pump();
  EXPECT_TRUE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(p0.okChecks, 2);
  s.ReleaseControl();
  drv.Key(VK_F12);
  drv.Pump();
  EXPECT_FALSE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(active, 2);
}

TEST_F(SheetTest, SettingsSheetPaintsItsTabsThroughTheSubclass) {
  CSheet s("設定");
  Open(s);
  HWND tab = reinterpret_cast<HWND>(::SendMessage(s.m_hWnd, PSM_GETTABCONTROL, 0, 0));
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(dynamic_cast<ClSubTabCtrl*>(CWnd::FromHandlePermanent(tab)), nullptr);
  s.DestroyWindow();
}

TEST_F(SheetTest, CancelAndHelp) {
  CSheet s("設定");
  Open(s);
  ::SetFocus(::GetDlgItem(p0.m_hWnd, 4001));
  drv.Key(VK_F1);
  drv.Pump();
  EXPECT_EQ(p0.helps, 1);
  p0.refuseEsc = 1;
  ::SendMessage(s.m_hWnd, WM_COMMAND, MAKEWPARAM(16074, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindow(s.m_hWnd));
  p0.refuseEsc = 0;
  ::SendMessage(s.m_hWnd, WM_COMMAND, MAKEWPARAM(16074, BN_CLICKED), 0);
  EXPECT_FALSE(::IsWindow(s.m_hWnd));
}

TEST_F(SheetTest, ExtraButtonKeysAndPageKeys) {
  CSheet s("設定", 2, "前(F5)", VK_F5, "次(F6)", VK_F6, nullptr, 0, 0, 1, 0, nullptr);
  Open(s);
  ::SetFocus(::GetDlgItem(p0.m_hWnd, 4001));
  drv.Key(VK_F5);
  drv.Key(VK_F6);  // sub-2 disabled
  drv.Pump();
  EXPECT_EQ(p0.prevs, 1);
  EXPECT_EQ(p0.nexts, 0);
  // Function keys on the button row: the sheet's own, the rest to the page.
  ::PostMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F7, 0);
  ::PostMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F5, 0);
  drv.Pump();
  EXPECT_EQ(p0.keys, (std::vector<WPARAM>{VK_F7}));
  EXPECT_EQ(p0.prevs, 2);
  s.DestroyWindow();
}

TEST_F(SheetTest, PageSearchesSkipDisabledPagesAndWrap) {
  CSheet s("設定");
  Open(s);
  ASSERT_EQ(s.GetActiveIndex(), 0);
  // Up out of the first page goes to the last page with an enabled control.
  ::PostMessage(s.m_hWnd, WM_DLGSB_OWNER_WRAPUP, 0, 0);
  drv.Pump();
  EXPECT_EQ(s.GetActiveIndex(), 2);
  EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(p2.m_hWnd, 4201));
  // Down out of the last page wraps to the first, over nothing disabled.
  ::PostMessage(s.m_hWnd, WM_DLGSB_OWNER_WRAPDOWN, 0, 0);
  drv.Pump();
  EXPECT_EQ(s.GetActiveIndex(), 0);
  // Down from the first skips the page whose controls are all disabled.
  ::PostMessage(s.m_hWnd, WM_DLGSB_OWNER_WRAPDOWN, 0, 0);
  drv.Pump();
  EXPECT_EQ(s.GetActiveIndex(), 2);
  // SetPage puts the focus on the named control of the page.
  s.SetPage(&p0, 4002, 0);
  drv.Pump();
  EXPECT_EQ(s.GetActiveIndex(), 0);
  EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(p0.m_hWnd, 4002));
  s.SetPage(nullptr, 4001, 0);  // nothing for CSheet
  drv.Pump();
  EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(p0.m_hWnd, 4002));
  s.DestroyWindow();
}

TEST_F(SheetTest, DataSheetButtonsAndKeys) {
  CDataSheet s("作成");
  Open(s);
  const std::pair<int, const char*> btns[] = {
      {16077, "作成(F12)"}, {16080, "前へ(F5)"}, {16081, "次へ(F6)"}, {16078, "キャンセル(Esc)"}, {16079, "ヘルプ(F1)"}};
  int lastLeft = -1;
  for (auto& b : btns) {
    HWND h = ::GetDlgItem(s.m_hWnd, b.first);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Text(h), b.second);
    RECT r;
    ::GetWindowRect(h, &r);
    EXPECT_GT(r.left, lastLeft);  // five slots left to right
    lastLeft = r.left;
  }
  // 前へ on the first page does nothing; 次へ goes to the next usable page.
  ::SendMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F5, 0);
  EXPECT_EQ(s.GetActiveIndex(), 0);
  ::SendMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F6, 0);
  EXPECT_EQ(s.GetActiveIndex(), 2);
  // 10054 on the first page still wraps to the last.
  s.SetActivePage(0);
  ::SendMessage(s.m_hWnd, WM_DLGSB_OWNER_WRAPUP, 0, 0);
  EXPECT_EQ(s.GetActiveIndex(), 2);
  // 作成 runs on the key its caption names; F8 is no key of the sheet.
  ::SendMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F8, 0);
  EXPECT_TRUE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(p0.okChecks, 0);
  s.OwnerBtnEnable(16080, 0);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(s.m_hWnd, 16080)));
  ::SendMessage(s.m_hWnd, WM_SHEET_FUNCKEY, VK_F12, 0);
  EXPECT_FALSE(::IsWindow(s.m_hWnd));
  EXPECT_EQ(p0.okChecks, 1);
}
