// The direct menu headless on a company made from the model, with the
// component installed in the program folder: the frame's registration and
// minimum size, the panel drawn from the tables handed over, a press posting
// its command (and only a command handed over), the takeover question, the
// process-wide object's calls, the component without its optional entries
// and the view without a component, and the reviewed picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClBarMgr.h"
#include "ClDataAcr.h"
#include "ClDMenuView.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "dmenu/ClDMenuChildWnd.h"
#include "dmenu/DMenuTables.h"
#include "win/clock.h"
#include "win/codepage.h"
#include "win/dataroot.h"
#include "win/files.h"
#include "win/library.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

const char kDeckSettings[] = "C:\\ProgramData\\Wagemont\\Jumpdeck.ini";

class DMenuTestFrame : public CMDIFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == 0 && LOWORD(wParam) > 30000) {
      commands.push_back(static_cast<UINT>(wParam));
      return TRUE;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 1374) return 0;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

// The child of `parent` showing `text`, null when none does.
HWND DMenuChildByText(HWND parent, const std::string& text) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (WmTestDriver::Text(c) == text) return c;
  return nullptr;
}

std::vector<std::string> DMenuTexts(HWND parent) {
  std::vector<std::string> out;
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) out.push_back(WmTestDriver::Text(c));
  return out;
}

std::string DMenuCloudLog() {
  std::ifstream in(wp::DataRoot() + "/logs/cloudbridge.log", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string DMenuDetail() {
  char text[1024] = {}, detail[1024] = {};
  ClMsgMgr::Instance()->GetMsgString(-10100, text, detail, 1);
  return wp::Cp932ToUtf8(detail);
}

class DMenuWnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The operation-log rows are read on the engine the run names.
    co_.Open("dmenuwnd", true);
    if (IsSkipped() || HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("DMENU");
    (void)app;
    if (!FindMenuTemplate(kDMenuDocName)) InitCmnDMenuDLL();
    ASSERT_TRUE(ClDMenuView::InstallComponent(WM_JUMPDECK));
    ::DeleteFile(kDeckSettings);
    frame_ = new DMenuTestFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1200, 760));
  }
  void TearDown() override {
    ClDMenuView::Instance()->CallOnDestroy();
    ClDMenuView::Release();
    ClToolBarMgr::Release();
    ClMenuMgr::Instance()->UpdateMenuMask(1020, 1);
    if (frame_) wmtest::EndMainFrame(frame_);
    ::DeleteFile(kDeckSettings);
    ::DeleteFile(ClDMenuView::ComponentPath().GetString());
    co_.Close();
  }
  ClDMenuChildWnd* Open() {
    auto* w = dynamic_cast<ClDMenuChildWnd*>(OpenDirectMenu());
    drv_.Pump();
    return w;
  }
  static ClDMenuView* View(CWnd* w) { return dynamic_cast<ClDMenuView*>(w->GetWindow(GW_CHILD)); }
  static HWND Panel(CWnd* w) { return ::GetWindow(View(w)->m_hWnd, GW_CHILD); }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  static void Set(const char* section, const char* key, const char* value) {
    ::CreateDirectory("C:\\ProgramData", nullptr);
    ::CreateDirectory("C:\\ProgramData\\Wagemont", nullptr);
    ASSERT_TRUE(::WritePrivateProfileString(section, key, value, kDeckSettings));
  }
  static std::string Today() {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
    return s;
  }
  wmtest::OpenCompany co_;
  DMenuTestFrame* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(DMenuWnd, OpensThePanelOfTheTablesAndAPressRunsItsCommand) {
  // Data selection is forbidden: its button shows but cannot be pressed.
  ClMenuMgr::Instance()->UpdateMenuMask(1020, 0);
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CChildWinInfo().GetDMenuWnd(), w);
  EXPECT_EQ(ClToolBarMgr::Instance()->GetToolbarBtnState(32971), 2);
  EXPECT_STREQ(View(w)->GetDocument()->GetTitle().GetString(), "ダイレクトメニュー");
  HWND panel = Panel(w);
  ASSERT_NE(panel, nullptr);
  // The component's minimum size reached the frame, which refuses smaller.
  EXPECT_EQ(w->m_minWidth, 880);
  EXPECT_EQ(w->m_minHeight, 600);
  MINMAXINFO mm{};
  w->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  EXPECT_EQ(mm.ptMinTrackSize.x, 880);
  EXPECT_EQ(mm.ptMinTrackSize.y, 600);
  // Made at the frame's own minimum, 1020 x 615.
  CRect outer;
  w->GetWindowRect(&outer);
  EXPECT_GE(outer.Width(), 1020);
  EXPECT_GE(outer.Height(), 615);
  // The group headings, group 1's buttons and links as handed over.
  DM_ITEMINFO groups[27], buttons[dmenu::kButtonItems], texts[dmenu::kTextItems];
  dmenu::GroupBlock(groups);
  dmenu::CreateBtnInfo(buttons, "KVR");
  dmenu::CreateTxtInfo(texts, "KVR");
  const std::vector<std::string> shown = DMenuTexts(panel);
  auto has = [&](const char* cp932) {
    return std::find(shown.begin(), shown.end(), std::string(cp932)) != shown.end();
  };
  for (int g = 0; g < 9; ++g) EXPECT_TRUE(has(groups[g].caption)) << g;
  for (int i = 0; i < 16; ++i)
    if (buttons[i].state) EXPECT_TRUE(has(buttons[i].caption)) << i;
  for (int i = 0; i < 12; ++i)
    if (texts[i].state) EXPECT_TRUE(has(texts[i].caption)) << i;
  EXPECT_FALSE(has("会社情報設定"));  // group 2 is not chosen yet
  HWND select = DMenuChildByText(panel, "データ選択");
  ASSERT_NE(select, nullptr);
  EXPECT_FALSE(::IsWindowEnabled(select));
  // A button of group 1, then a link of 労務管理.
  drv_.Click(DMenuChildByText(panel, "新規作成"));
  drv_.Pump();
  drv_.Click(DMenuChildByText(panel, "労務管理"));
  drv_.Pump();
  ASSERT_NE(DMenuChildByText(panel, "ビジネスフォーム集"), nullptr);
  drv_.Click(DMenuChildByText(panel, "ビジネスフォーム集"));
  drv_.Pump();
  EXPECT_EQ(frame_->commands, (std::vector<UINT>{MAKEWPARAM(32779, 3), MAKEWPARAM(32997, 3)}));
  // The process-wide object asks the component for the last item pressed.
  EXPECT_EQ(ClDMenuView::Instance()->GetNaviMsgId(), 32997);
  wmtest::ExpectSnapshot(w->m_hWnd, "dmenu", "direct_menu", 0.02);
  Close(w);
  EXPECT_EQ(CChildWinInfo().GetDMenuWnd(), nullptr);
  EXPECT_EQ(ClToolBarMgr::Instance()->GetToolbarBtnState(32971), 4);
  // Open again: a new panel of its own.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(DMenuChildByText(Panel(w), "新規作成"), nullptr);
  Close(w);
}

TEST_F(DMenuWnd, OnlyACommandHandedOverReachesTheMainFrame) {
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  HWND view = View(w)->m_hWnd;
  struct {
    WPARAM wParam;
    bool posted;
  } const cases[] = {
      {32805, true},                   // company settings, a button of group 2
      {MAKEWPARAM(32805, 3), true},    // the full wParam goes on
      {32972, true},                   // the close item
      {32965, true},                   // a help entry
      {32957, false},                  // the calendar menu: not handed over
      {MAKEWPARAM(12345, 0), false},   // no command at all
      {0, false},
  };
  for (const auto& c : cases) {
    frame_->commands.clear();
    ::SendMessage(view, 3032, c.wParam, 0);
    drv_.Pump();
    if (c.posted) EXPECT_EQ(frame_->commands, std::vector<UINT>{static_cast<UINT>(c.wParam)}) << c.wParam;
    else EXPECT_TRUE(frame_->commands.empty()) << c.wParam;
  }
  // The component's log request 1215 writes an operation-log record.
  EXPECT_EQ(::SendMessage(view, 3038, 1215, 0), 0);
  Close(w);
}

TEST_F(DMenuWnd, OlderSettingsAreTakenOverWhenTheClerkAgrees) {
  // Only Wagemont２２ and １９ have settings: the question names the newer.
  Set("Settings", "Kvr22", "1");
  Set("Settings", "Kvr19", "1");
  drv_.AnswerMessageBox(IDCANCEL);
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_EQ(drv_.MessageBoxes()[0].text,
            "ダイレクトメニュー設定の内容をWagemont２２ から引き継ぐことができます。\r\n設定を引き継ぎますか？");
  EXPECT_EQ(drv_.MessageBoxes()[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(drv_.MessageBoxes()[0].type & 0xF0, static_cast<UINT>(MB_ICONINFORMATION));
  Close(w);
  // Cancel left them as they were: asked again, and OK takes them over.
  EXPECT_EQ(::GetPrivateProfileInt("Settings", "KVR25", 0, kDeckSettings), 0u);
  drv_.AnswerMessageBox(IDOK);
  w = Open();
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  Close(w);
  EXPECT_EQ(::GetPrivateProfileInt("Settings", "KVR25", 0, kDeckSettings), 1u);
  char from[16] = {};
  ::GetPrivateProfileString("Settings", "TakenOverFrom", "", from, sizeof from, kDeckSettings);
  EXPECT_STREQ(from, "Kvr22");
  // With the current version's settings there is no question.
  w = Open();
  EXPECT_EQ(drv_.MessageBoxes().size(), 2u);
  Close(w);
}

TEST_F(DMenuWnd, TheTakeoverQuestionLooksAsReviewed) {
  Set("Settings", "Kvr22", "1");
  WmSetMessageBoxHook(nullptr, nullptr);  // the real box
  bool shown = false;
  drv_.OnIdle([&] {
    HWND box = ::GetActiveWindow();
    char cls[16] = {};
    ::GetClassName(box, cls, sizeof cls);
    ASSERT_STREQ(cls, "#32770");
    shown = true;
    wmtest::ExpectSnapshot(box, "dmenu", "takeover_question", 0.02);
    ::EndDialog(box, IDCANCEL);
  });
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(shown);
  Close(w);
  EXPECT_EQ(::GetPrivateProfileInt("Settings", "KVR25", 0, kDeckSettings), 0u);
}

TEST_F(DMenuWnd, TheProcessWideObjectReachesTheComponentWithoutAWindow) {
  ClDMenuView* dm = ClDMenuView::Instance();
  // The time cards went to payroll: the attendance tool is in use.
  EXPECT_EQ(dm->SetDxToolState(301), 0);
  Set("DxTools", "103", "0");
  EXPECT_EQ(dm->OutputDxToolStatesLog(), 0);
  EXPECT_NE(DMenuCloudLog().find(wp::Cp932ToUtf8(
                "[DXツール利用状況] クラウド勤怠管理=利用中 請求書発行・受領=未利用 クラウドバックアップ=利用不可 ")),
            std::string::npos);
  EXPECT_EQ(dm->GetNaviMsgId(), 0);  // nothing pressed yet
  HINSTANCE module = ClDMenuView::LoadComponent();
  ASSERT_NE(module, nullptr);
  short inUse = -1;
  EXPECT_EQ(dm->GetUseAiMenu(module, &inUse), 0);
  EXPECT_EQ(inUse, 0);
  Set("Menu", "UseAiMenu", "1");
  EXPECT_EQ(dm->GetUseAiMenu(module, &inUse), 0);
  EXPECT_EQ(inUse, 1);
  // The company's operation log goes to the component in its order.
  ClDataAcr acr;
  acr.CallSQLWrite(1,
                   "CREATE TABLE LGDT (LGDT_DATT_No INTEGER, LGDT_RecordDay INTEGER, LGDT_RecordTime INTEGER, "
                   "LGDT_FunctionName VARCHAR(40))",
                   1);
  ASSERT_EQ(acr.CallSQLWrite(1,
                             "INSERT INTO LGDT (LGDT_DATT_No, LGDT_RecordDay, LGDT_RecordTime, LGDT_FunctionName) "
                             "VALUES (2, 20261202, 90000, '賞与データ入力'), (1, 20261201, 80000, '社員情報設定')",
                             1),
            0)
      << DMenuDetail();
  auto asked = [] { return ::GetPrivateProfileInt("Recommend", "Asked", -1, kDeckSettings); };
  auto first = [] {
    char s[64] = {};
    ::GetPrivateProfileString("Recommend", "First", "", s, sizeof s, kDeckSettings);
    return std::string(s);
  };
  // Recommended today already: once a day asks no more; otherwise the
  // component is asked, and it says it cannot recommend.
  Set("Recommend", "KVR25", Today().c_str());
  EXPECT_EQ(dm->RecommendAiMenu(module, 1), 0);
  EXPECT_EQ(asked(), static_cast<UINT>(-1));
  EXPECT_EQ(dm->RecommendAiMenu(module, 0), -1) << DMenuDetail();
  EXPECT_EQ(asked(), 2u);
  EXPECT_EQ(first(), "20261201 社員情報設定");
  Set("Recommend", "Asked", "0");
  Set("Recommend", "KVR25", "20200101");
  EXPECT_EQ(dm->RecommendAiMenu(module, 1), -1);
  EXPECT_EQ(asked(), 2u);
  ::FreeLibrary(module);
  // The window asks once a day: not after today's recommendation.
  Set("Recommend", "Asked", "0");
  Set("Recommend", "KVR25", Today().c_str());
  CWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Close(w);
  EXPECT_EQ(asked(), 0u);
  Set("Recommend", "KVR25", "20200101");
  w = Open();
  ASSERT_NE(w, nullptr);
  Close(w);
  EXPECT_EQ(asked(), 2u);
}

// A storage manager that is ready and fills both buffers to their ends.
class DMenuFullVarnel : public ClVARNELMgr {
 public:
  long Init(CWnd*) override { return 1; }
  long GetSerialKey(char key[20]) override {
    std::memset(key, 'K', 20);
    return 1;
  }
  long GetPassword(char password[99]) override {
    std::memset(password, 'P', 99);
    return 1;
  }
};

TEST_F(DMenuWnd, StorageCredentialsAreCutToTheirBuffers) {
  ClVARNELMgr::Install(new DMenuFullVarnel);
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Close(w);
  ClVARNELMgr::Release();
  // "%s#%s" of the texts that fit 20 and 99 bytes with their NULs.
  EXPECT_EQ(::GetPrivateProfileInt("Bank", "Length", 0, kDeckSettings), 19u + 1 + 98);
}

TEST_F(DMenuWnd, EveryCallAnswersMinusOneWithoutItsEntryOrComponent) {
  ASSERT_TRUE(ClDMenuView::InstallComponent(WM_JUMPDECK_BARE));
  ClDMenuView* dm = ClDMenuView::Instance();
  HINSTANCE module = ClDMenuView::LoadComponent();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(::GetProcAddress(module, "GetNaviMsgId"), nullptr);
  short inUse = 7;
  EXPECT_EQ(dm->GetUseAiMenu(module, &inUse), -1);
  EXPECT_EQ(inUse, 7);
  EXPECT_EQ(dm->RecommendAiMenu(module, 1), -1);  // no GetRecommendDate
  EXPECT_EQ(dm->RecommendAiMenu(module, 0), -1);  // no RecommendAiMenu
  EXPECT_EQ(dm->SetDxToolState(301), -1);
  EXPECT_EQ(dm->OutputDxToolStatesLog(), -1);
  EXPECT_EQ(dm->GetNaviMsgId(), -1);
  dm->CallOnDestroy();
  ::FreeLibrary(module);
  // The window still gets its panel (Initiate is there) and asks nothing.
  Set("Settings", "Kvr22", "1");
  ClDMenuChildWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  EXPECT_NE(Panel(w), nullptr);
  Close(w);
  // Without the component every call answers -1 and the view stays empty.
  ASSERT_TRUE(::DeleteFile(ClDMenuView::ComponentPath().GetString()));
  EXPECT_EQ(dm->SetDxToolState(301), -1);
  EXPECT_EQ(dm->OutputDxToolStatesLog(), -1);
  EXPECT_EQ(dm->GetNaviMsgId(), -1);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Panel(w), nullptr);
  EXPECT_EQ(ClToolBarMgr::Instance()->GetToolbarBtnState(32971), 2);
  Close(w);
  // A name without its folder is refused: no search of other folders.
  EXPECT_EQ(::LoadLibraryA("Jumpdeck.dll"), nullptr);
}

}  // namespace
