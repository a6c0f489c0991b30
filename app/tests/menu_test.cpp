// The menu command table and the screen openers: every command enabled
// with something real behind it or disabled with its builder named, the
// guarded routing, the conflict messages and closings, reuse, the start
// records, the data-file mode, the search add-on and the help commands.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "AppFixture.h"
#include "AppStart.h"
#include "CChildWinInfo.h"
#include "ClF21Mgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClInitiator.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "CompanyFile.h"
#include "MainFrm.h"
#include "MenuCommands.h"
#include "MenuTable.h"
#include "Openers.h"
#include "OutsideModules.h"
#include "SearchAddon.h"
#include "win/commctrl.h"
#include "win/process.h"
#include "win/wnddrv.h"
#include "wm_msgcheck.h"
#include "wm_testwnd.h"

namespace {

// A screen of a test: registered under its code, closing like a screen
// unless told to keep itself open.
class TestScreen : public CMDIChildWnd {
 public:
  TestScreen(long code, bool refuse) : m_code(code), m_refuse(refuse) {}
  long m_code;
  bool m_refuse;
  int m_partTimer = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      if (m_refuse) return 0;
      AfxGetMainWnd()->SendMessage(WMF_SCREEN_CLOSING, reinterpret_cast<WPARAM>(m_hWnd), 0);
      CChildWinInfo().SetWindowClassPnt(static_cast<short>(m_code), nullptr, 0);
      DestroyWindow();
      return 0;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override { delete this; }
};

using Record = std::vector<std::string>;

class MenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(StartWithCompany(app_, driver_)) << Detail();
    frame_ = AppMainFrame();
    ASSERT_NE(frame_, nullptr);
    openers::Install();
    openers::SetDirectMenuOpener([this](ClMainFrame*, const WINDOWPLACEMENT*) { ++directMenuOpened_; });
  }
  void TearDown() override {
    openers::SetDirectMenuOpener(nullptr);
    CFWLforKvr::SetLoader(nullptr);
    CFWLforKvr::Instance()->Free();
    for (CMDIChildWnd* w : kept_) static_cast<TestScreen*>(w)->m_refuse = false;
    ClMainFrame::SetOpener(nullptr);
    EndProgram(frame_, driver_, app_);
    AppTest::TearDown();
  }
  HWND Win(long code) const {
    CMDIChildWnd* w = CChildWinInfo().GetWindowClassPnt(static_cast<short>(code));
    return w && ::IsWindow(w->GetSafeHwnd()) ? w->GetSafeHwnd() : nullptr;
  }
  void Open(long code, int variant = 0) {
    openers::Open(frame_, code, nullptr, variant);
    driver_.Pump();
  }
  // A screen of a test registered under a code (the direct menu, say).
  TestScreen* Fake(long code, bool refuse = false) {
    auto* s = new TestScreen(code, refuse);
    EXPECT_TRUE(s->Create(nullptr, "test", WS_CHILD | WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, frame_));
    CChildWinInfo().SetWindowClassPnt(static_cast<short>(code), s, 0);
    if (refuse) kept_.push_back(s);
    return s;
  }
  size_t Boxes() const { return driver_.MessageBoxes().size(); }
  // Commands the frame receives from now on (id 0: any).
  void WatchCommands() {
    driver_.Watch(frame_->m_hWnd);
    driver_.ClearLog();
  }
  size_t Commands(UINT id = 0) const {
    size_t n = 0;
    for (const WmSpyRecord& r : driver_.Log())
      n += r.hwnd == frame_->m_hWnd && r.message == WM_COMMAND && (!id || LOWORD(r.wParam) == id);
    return n;
  }
  std::string BoxText(size_t i) const { return driver_.MessageBoxes().at(i).text; }
  // The operation log's records: user, code, event, kind, source fields,
  // then the details.
  std::vector<Record> Records(const std::string& path = ClLogMgr::Instance()->LogPath()) const {
    std::vector<Record> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      Record r;
      std::stringstream s(line);
      std::string f;
      while (std::getline(s, f, '\t')) r.push_back(f);
      if (r.size() >= 5) out.push_back(Record(r.begin() + 2, r.end()));
    }
    return out;
  }
  size_t Count(long code, long event) const {
    size_t n = 0;
    for (const Record& r : Records())
      if (r[0] == std::to_string(code) && r[1] == std::to_string(event)) ++n;
    return n;
  }
  WmTestDriver driver_;
  ClZAMApp app_;
  ClMainFrame* frame_ = nullptr;
  int directMenuOpened_ = 0;
  std::vector<CMDIChildWnd*> kept_;
};

}  // namespace

TEST(MenuTable, EveryCommandIsEnabledWithAnOpenerOrNamesItsBuilder) {
  size_t n = 0;
  const menu::StMenuCommand* cmds = menu::Commands(&n);
  ASSERT_EQ(n, 122u);
  std::set<UINT> ids;
  for (size_t i = 0; i < n; ++i) {
    const menu::StMenuCommand& c = cmds[i];
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_NE(*c.item, 0) << c.id;
    if (c.action == menu::kOpen || c.action == menu::kPartTimer) {
      bool available = openers::IsAvailable(c.code);
      EXPECT_EQ(available, openers::PendingIssue(c.code) == nullptr) << c.id;
      EXPECT_EQ(available, menu::IsEnabled(c.id)) << c.id;
      if (!available) {
        EXPECT_STRNE(openers::PendingIssue(c.code), "no opener") << c.id;
      }
    }
  }
  struct Case {
    UINT id;
    bool enabled;
  } cases[] = {
      {32779, true},  {32780, true},  {32816, true},  {32832, true},  {32990, true},  {33034, true},
      {32859, true},  {32879, true},  {33028, true},  {32987, true},  {32993, true},  {32972, true},
      {32840, true},  {32867, true},  {32873, true},  {32869, true}, {32874, true}, {32875, true}, {32995, true},  {33009, true},  {33006, true},  {35035, false},
      {32971, true}, {32957, true},  {32991, false}, {33035, true}, {32958, true},  {33004, true},  {33013, true},  {32890, true},  {32891, true},  {32880, true},
      {32886, true},  {32882, true},
  };
  for (const Case& c : cases) EXPECT_EQ(menu::IsEnabled(c.id), c.enabled) << c.id;
  // Guarded: the G commands and four ids without an item; not from a source.
  for (UINT g : {32779u, 32780u, 32832u, 33035u, 32872u, 32876u, 32884u, 32992u}) EXPECT_TRUE(menu::IsGuarded(g)) << g;
  for (WPARAM u : {WPARAM{32983}, WPARAM{33021}, WPARAM{32961}, WPARAM{0x00030000u | 32832u}})
    EXPECT_FALSE(menu::IsGuarded(u)) << u;
  EXPECT_STREQ(menu::StatusPrompt(32780).GetString(), "使用するデータを選択します。");
  EXPECT_STREQ(menu::StatusPrompt(33035).GetString(), "給与明細・賞与明細・源泉徴収票の電子配信を行います。");
}

TEST(MenuTable, BuiltMenuHasThePopupsSubPopupsAndSeparators) {
  HMENU bar = menu::BuildMainMenu();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(::GetMenuItemCount(bar), 13);
  // Settings: 32805 .. 32813, the sub-popup, a separator, ...
  HMENU settings = ::GetSubMenu(bar, 1);
  EXPECT_EQ(::GetMenuItemID(settings, 0), 32805u);
  HMENU sub = ::GetSubMenu(settings, 5);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(::GetMenuItemID(sub, 0), 32994u);
  EXPECT_EQ(::GetMenuItemID(sub, 1), 33002u);
  EXPECT_EQ(::GetMenuItemID(settings, 6), 0u);  // separator after the sub-popup
  EXPECT_EQ(::GetMenuItemID(settings, 7), 32825u);
  HMENU file = ::GetSubMenu(bar, 0);
  EXPECT_EQ(::GetMenuItemID(file, 1), 32780u);
  EXPECT_EQ(::GetMenuItemID(file, 2), 0u);
  ::DestroyMenu(bar);
}

TEST(MenuRouting, GuardedCommandIsDroppedWhileAnotherRuns) {
  std::vector<WPARAM> routed;
  std::function<BOOL(WPARAM)> send;
  send = [&](WPARAM w) {
    return menu::RouteCommand(w, 0, [&, w] {
      routed.push_back(w);
      // The first command's modal loop lets three more arrive.
      if (w == 32832) {
        EXPECT_EQ(menu::CommandInProgress(), 1);
        EXPECT_TRUE(send(32832));                 // guarded: dropped, reported handled
        send(32983);                              // unguarded: routed
        send(0x00030000u | 32780u);               // from the direct menu: routed
      }
      return TRUE;
    });
  };
  EXPECT_TRUE(send(32832));
  EXPECT_EQ(menu::CommandInProgress(), 0);
  EXPECT_EQ(routed, (std::vector<WPARAM>{32832, 32983, 0x00030000u | 32780u}));
  // The next guarded command runs again.
  send(32780);
  EXPECT_EQ(routed.back(), WPARAM{32780});
}

// A menu command or key starts with no detail of an earlier operation; a
// control's notice to the frame (lParam its window) is no new operation.
TEST(MenuRouting, ACommandStartsWithoutAnEarlierDetail) {
  std::string seen;
  auto base = [&] {
    seen = ClMsgMgr::Instance()->GetDtlMsg();
    return TRUE;
  };
  ClMsgMgr::Instance()->SetDtlMsg("stale");
  menu::RouteCommand(32846, 0, base);
  EXPECT_EQ(seen, "");
  ClMsgMgr::Instance()->SetDtlMsg("kept");
  menu::RouteCommand(MAKEWPARAM(1001, BN_CLICKED), 0x1234, base);
  EXPECT_EQ(seen, "kept");
  ClMsgMgr::Instance()->SetDtlMsg("");
}

TEST_F(MenuTest, EmployeeScreenShortCutAndConflictList) {
  Open(2100);
  ASSERT_NE(Win(2100), nullptr);
  // 10705 with the transfer's title; Cancel leaves both as they were.
  size_t before = Boxes();
  driver_.AnswerMessageBox(IDCANCEL);
  Open(3040);
  ASSERT_EQ(Boxes(), before + 1);
  EXPECT_NE(BoxText(before).find("社員情報設定が起動中です"), std::string::npos);
  EXPECT_NE(BoxText(before).find("「給与銀行振込」"), std::string::npos);
  EXPECT_NE(Win(2100), nullptr);
  EXPECT_EQ(Win(3040), nullptr);
  // OK closes the employee screen and opens the transfer at once.
  driver_.AnswerMessageBox(IDOK);
  Open(3040);
  EXPECT_EQ(Win(2100), nullptr);
  EXPECT_NE(Win(3040), nullptr);
  EXPECT_EQ(Count(2100, 10200), 1u);

  // Item settings list the employee screen with the other conflicts (10703).
  Open(2100);
  Fake(2050);
  ASSERT_NE(Win(2100), nullptr);
  before = Boxes();
  driver_.AnswerMessageBox(IDOK);
  Open(2040);
  ASSERT_EQ(Boxes(), before + 1);
  std::string text = BoxText(before);
  EXPECT_NE(text.find("「項目設定」を処理することはできません"), std::string::npos) << wpcom::Cp932ToUtf8(text);
  EXPECT_NE(text.find("\t・グループ別項目設定\n"), std::string::npos);
  EXPECT_NE(text.find("\t・社員情報設定(個別)\n"), std::string::npos);
  EXPECT_EQ(Win(2050), nullptr);
  EXPECT_EQ(Win(2100), nullptr);
  EXPECT_NE(Win(2040), nullptr);
}

TEST_F(MenuTest, ScreenThatRefusesToCloseStopsTheOpener) {
  Fake(2050, /*refuse=*/true);
  Fake(2120);
  driver_.AnswerMessageBox(IDOK);
  Open(2040);
  EXPECT_EQ(Win(2040), nullptr);
  EXPECT_NE(Win(2050), nullptr);
  // Cancel on the list closes nothing.
  driver_.AnswerMessageBox(IDCANCEL);
  Open(2030);
  EXPECT_NE(Win(2120), nullptr);
  EXPECT_EQ(Win(2030), nullptr);
}

// カレンダーメニュー表示 opens the calendar menu once, closing the direct menu:
// at most one of the two menus is open; chosen again it is brought forward.
TEST_F(MenuTest, CalendarCommandOpensOneCalendarAndClosesTheDirectMenu) {
  EXPECT_TRUE(menu::IsEnabled(32957));
  EXPECT_STREQ(menu::StatusPrompt(32957).GetString(), "カレンダーメニューを表示します。");
  Fake(1100);
  ASSERT_NE(Win(1100), nullptr);
  ASSERT_TRUE(menu::RunCommand(frame_, 32957));
  driver_.Pump();
  EXPECT_EQ(Win(1100), nullptr);
  HWND calendar = Win(1110);
  ASSERT_NE(calendar, nullptr);
  char title[64] = {};
  ::GetWindowText(calendar, title, sizeof title);
  EXPECT_STREQ(title, "カレンダーメニュー");
  ASSERT_TRUE(menu::RunCommand(frame_, 32957));
  driver_.Pump();
  EXPECT_EQ(Win(1110), calendar);
  int menus = 0;
  for (HWND c = ::GetWindow(::GetWindow(frame_->m_hWnd, GW_CHILD), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char t[64] = {};
    ::GetWindowText(c, t, sizeof t);
    menus += std::string(t) == "カレンダーメニュー";
  }
  EXPECT_EQ(menus, 1);
  ::SendMessage(calendar, WM_CLOSE, 0, 0);
  driver_.Pump();
  EXPECT_EQ(Win(1110), nullptr);
}

// ダイレクトメニュー表示・消去 toggles the direct menu, closing the calendar
// menu first; a press of the component's button reaches the frame with the
// direct menu's source, and the operation log takes the component's
// navigation id.
// The check mark a menu item would get.
struct MenuCheckUI : CCmdUI {
  void Enable(BOOL) override {}
  void SetCheck(int check) override { checked = check; }
  int checked = -1;
};

TEST_F(MenuTest, DirectMenuCommandTogglesTheDirectMenuAndItsPressesCarryTheNavigationId) {
  openers::RegisterModuleScreens();
  auto checkOf32971 = [] {
    MenuCheckUI ui;
    ui.m_nID = 32971;
    menu::UpdateCommand(&ui);
    return ui.checked;
  };
  ASSERT_TRUE(menu::IsEnabled(32971));
  ASSERT_TRUE(menu::RunCommand(frame_, 32957));
  driver_.Pump();
  ASSERT_NE(Win(1110), nullptr);
  ASSERT_TRUE(menu::RunCommand(frame_, 32971));
  driver_.Pump();
  EXPECT_EQ(Win(1110), nullptr);
  HWND direct = Win(1100);
  ASSERT_NE(direct, nullptr);
  char title[64] = {};
  ::GetWindowText(direct, title, sizeof title);
  EXPECT_STREQ(title, "ダイレクトメニュー");
  EXPECT_EQ(checkOf32971(), 1);
  // The component drew its panel in the view.
  HWND view = ::GetWindow(direct, GW_CHILD);
  HWND panel = view ? ::GetWindow(view, GW_CHILD) : nullptr;
  ASSERT_NE(panel, nullptr) << "the component was not loaded";
  HWND button = nullptr;
  for (HWND c = ::GetWindow(panel, GW_CHILD); c && !button; c = ::GetWindow(c, GW_HWNDNEXT))
    if (WmTestDriver::Text(c) == "データエクスポート") button = c;
  ASSERT_NE(button, nullptr);
  // Forbidden after the panel was drawn: the press is routed and logged,
  // and the frame runs nothing.
  ClMenuMgr::Instance()->UpdateMenuMask(1040, 0);
  ClLogMgr::Instance()->SetNaviMenuID(0);
  driver_.Click(button);
  driver_.Pump();
  EXPECT_EQ(ClLogMgr::Instance()->GetNaviMenuID(), 32983);
  EXPECT_EQ(ClLogMgr::Instance()->GetDXMenuMode(), 3);
  ClMenuMgr::Instance()->UpdateMenuMask(1040, 1);
  ASSERT_TRUE(menu::RunCommand(frame_, 32971));
  driver_.Pump();
  EXPECT_EQ(Win(1100), nullptr);
  EXPECT_EQ(checkOf32971(), 0);
}

TEST_F(MenuTest, ClosingsByKind) {
  struct Case {
    const char* name;
    long code;
    std::vector<long> open;
    int answer;
    std::vector<long> left;  // registered after
    bool opened;             // a window of the code (dialogs: their notice)
    int reopened;
    const char* message;
  } cases[] = {
      {"A closes all and reopens the direct menu", 1090, {1100, 6060}, IDOK, {}, true, 1, "「データメンテナンス」を実行するために"},
      {"A cancelled", 1070, {1100, 6060}, IDCANCEL, {1100, 6060}, false, 0, "「データバックアップ」"},
      {"B keeps the direct menu", 2010, {1100, 1110, 6060}, IDOK, {1100}, true, 0, "「会社情報設定」"},
      {"C keeps both menus", 2130, {1100, 1110, 6060}, IDOK, {1100, 1110, 2130}, true, 0, "「社員情報設定(一覧)」"},
      {"M closes the direct menu and reopens it", 1050, {1100, 6060}, IDOK, {6060}, true, 1,
       "「利用者設定」を実行するために「ダイレクトメニュー」を終了します"},
      {"M closes the calendar menu and reopens it", 1050, {1110}, IDOK, {1110}, true, 0, "「カレンダーメニュー」"},
  };
  for (const Case& c : cases) {
    for (long code : c.open) {
      if (code == 6060) Open(6060);
      else Fake(code);
    }
    directMenuOpened_ = 0;
    size_t before = Boxes();
    driver_.AnswerMessageBox(c.answer);
    Open(c.code);
    ASSERT_GT(Boxes(), before) << c.name;
    EXPECT_NE(BoxText(before).find(c.message), std::string::npos) << c.name << ": " << wpcom::Cp932ToUtf8(BoxText(before));
    std::vector<long> left;
    for (long code : {1100L, 1110L, 6060L, 2130L})
      if (Win(code)) left.push_back(code);
    EXPECT_EQ(left, c.left) << c.name;
    bool notice = Boxes() > before + 1 && BoxText(before + 1).find("外部モジュール") != std::string::npos;
    EXPECT_EQ(c.code == 2130 ? Win(2130) != nullptr : notice, c.opened) << c.name;
    EXPECT_EQ(directMenuOpened_, c.reopened) << c.name;
    CChildWinInfo().AllCloseChildWindow(nullptr);
    driver_.Pump();
  }
  // C, unless open: the open employee list is brought forward, nothing closed.
  Open(2130);
  Fake(6070);
  size_t before = Boxes();
  Open(2130);
  EXPECT_EQ(Boxes(), before);
  EXPECT_NE(Win(6070), nullptr);
}

TEST_F(MenuTest, OpenScreenIsReusedAndLoggedAgain) {
  Open(6060);
  HWND first = Win(6060);
  ASSERT_NE(first, nullptr);
  Fake(6070);  // another screen in front
  Open(6060);
  EXPECT_EQ(Win(6060), first);
  EXPECT_EQ(frame_->MDIGetActive()->GetSafeHwnd(), first);
  EXPECT_EQ(Count(6060, 10100), 2u);
  // The stand-in says what it stands for.
  char text[512] = {};
  ::GetWindowText(::GetWindow(first, GW_CHILD), text, sizeof text);
  EXPECT_NE(std::string(text).find("外部モジュール ZAMBSOCL"), std::string::npos);
  // The year-end kinds share one window: the open one is told the kind.
  Open(5020, 0);
  HWND yearEnd = Win(5020);
  ASSERT_NE(yearEnd, nullptr);
  Open(5018, 3);
  EXPECT_EQ(Win(5020), yearEnd);
  auto* w = dynamic_cast<ClOutsideScreenWnd*>(CWnd::FromHandle(yearEnd));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->LastKind(), 3);
  EXPECT_EQ(Count(5018, 19120), 1u);
}

// A screen opens under the name of the command that opened it: the three
// declaration entries share the year-end screen under their own names, and
// 住民税設定 opens the list entry's resident-tax mode under its own.
TEST_F(MenuTest, ScreensOpenUnderTheirCommandsTitles) {
  auto text = [](HWND h) {
    char t[128] = {};
    ::GetWindowText(h, t, sizeof t);
    return std::string(t);
  };
  struct Case {
    UINT command;
    long registry;
    const char* title;
  } cases[] = {
      {33021, 5020, "扶養控除申告書入力"},
      {33022, 5020, "保険料控除申告書入力"},  // the open screen takes the new kind's name
      {33034, 5020, "配偶者控除等申告書入力"},
      {32990, 2130, "住民税設定"},
  };
  for (const Case& c : cases) {
    menu::RunCommand(frame_, c.command);
    driver_.Pump();
    ASSERT_NE(Win(c.registry), nullptr) << c.command;
    // The name, then the frame's period suffix of the screen's row.
    EXPECT_EQ(text(Win(c.registry)).rfind(c.title, 0), 0u) << c.command << ": "
                                                          << wpcom::Cp932ToUtf8(text(Win(c.registry)));
  }
}

// Every window screen of the module libraries, opened from its menu
// command, closed and reopened; then closed, and each screen whose conflict
// list names it opened (its check reads the closed screen's entry), the
// ones that refuse to open too (their window was made). After
// each close the registry answers no window for the code: the screens do
// not clear their entries themselves. Under the AddressSanitizer build a
// read of a freed screen is a report. At the end the program closes.
TEST_F(MenuTest, ClosedScreenLeavesTheRegistryWhateverOpensNext) {
  const long screens[] = {4020, 4030, 4040, 4050, 4060, 13010, 13040, 13080,
                          13090, 13100, 13110, 14010, 14030, 14040, 14070};
  // The bonus lists need bonus rows this company does not hold, the
  // personnel lists histories: they refuse to open.
  const std::set<long> refuses = {4040, 4050, 4060, 13040, 13080, 13090};
  size_t n = 0;
  const menu::StMenuCommand* cmds = menu::Commands(&n);
  auto command = [&](long code) -> UINT {
    for (size_t i = 0; i < n; ++i)
      if (cmds[i].code == code && cmds[i].action == menu::kOpen) return cmds[i].id;
    return 0;
  };
  // A work group with its calendar, an employee and a bonus round: the
  // screens open on them.
  {
    const std::string file = FindCompanyFile(root_.string());
    ASSERT_FALSE(file.empty());
    CompanyFile db(file);
    ASSERT_TRUE(db.ok());
    const long ym = db.Long("SELECT NOWDT_PRNewYM FROM NOWDT");
    char month[48];
    std::snprintf(month, sizeof month, "%04ld-%02ld", ym / 100, ym % 100);
    SeedTimeCards(db, month, "画面太郎");
    std::string year;
    OpenBonusRound(db, &year);
  }
  // The bonus entry's question about the 2018 spouse rules answered once.
  StDLGIINFO spouse{};
  long had = 0;
  ASSERT_GE(ClGyomuMgr::Instance()->GetDlgitInfo(3020, 24002, &spouse, &had), 0);
  ASSERT_GE(ClGyomuMgr::Instance()->UpdateDlgit(3020, 24002, had, "1", 1), 0);
  // Dialogs on the way (the search conditions of the personnel lists, say)
  // are answered with their default button.
  CChildWinInfo reg;
  auto close = [&](long code) {
    if (CMDIChildWnd* w = reg.GetWindowClassPnt(static_cast<short>(code))) {
      ::SendMessage(w->GetSafeHwnd(), WM_CLOSE, 0, 0);
      driver_.Pump();
    }
    EXPECT_EQ(reg.GetWindowClassPnt(static_cast<short>(code)), nullptr) << code;
    EXPECT_EQ(reg.CheckChildWindow(code), 0) << code;
  };
  for (long code : screens) {
    SCOPED_TRACE(code);
    UINT id = command(code);
    ASSERT_NE(id, 0u);
    if (refuses.count(code)) {
      // Its window is made and destroyed again.
      frame_->SendMessage(WM_COMMAND, id);
      driver_.Pump();
      close(code);
    }
    for (int round = 0; round < 2 && !refuses.count(code); ++round) {
      frame_->SendMessage(WM_COMMAND, id);
      driver_.Pump();
      ASSERT_NE(reg.GetWindowClassPnt(static_cast<short>(code)), nullptr)
          << "round " << round << ": " << wpcom::Cp932ToUtf8(Boxes() ? BoxText(Boxes() - 1).c_str() : "");
      close(code);
    }
    for (const menu::StMenuCommand* c = cmds; c != cmds + n; ++c) {
      if (c->action != menu::kOpen || !openers::IsAvailable(c->code)) continue;
      std::vector<long> list = openers::ConflictList(c->code);
      if (std::find(list.begin(), list.end(), code) == list.end()) continue;
      SCOPED_TRACE(c->code);
      frame_->SendMessage(WM_COMMAND, id);  // the screen again,
      driver_.Pump();
      close(code);                          // closed,
      frame_->SendMessage(WM_COMMAND, c->id);  // then the other
      driver_.Pump();
      for (short other : CChildWinInfo::RegisteredIds()) close(other);
    }
  }
  // After all that the program still closes.
  const HWND h = frame_->m_hWnd;
  frame_->SendMessage(WM_CLOSE);
  driver_.Pump();
  EXPECT_FALSE(::IsWindow(h));
  if (!::IsWindow(h)) frame_ = nullptr;
}

TEST_F(MenuTest, StartRecordsOfSampledOpeners) {
  std::string mnLog = ClMnLogMgr::Instance()->LogPath();
  auto mnCount = [&](long code) {
    size_t n = 0;
    for (const Record& r : Records(mnLog))
      if (r[0] == std::to_string(code) && r[1] == "10100") ++n;
    return n;
  };
  Open(6030);
  EXPECT_EQ(Count(6030, 10100), 1u);
  Open(1040);  // a dialog: start and end
  EXPECT_EQ(Count(1040, 10100), 1u);
  EXPECT_EQ(Count(1040, 10200), 1u);
  // The export says where its file went.
  ASSERT_GT(Boxes(), 0u);
  const std::string done = BoxText(Boxes() - 1);
  EXPECT_EQ(done.rfind("データエクスポートが完了しました。\r\n出力先：", 0), 0u) << wpcom::Cp932ToUtf8(done);
  EXPECT_NE(done.find(".kxp"), std::string::npos) << wpcom::Cp932ToUtf8(done);
  EXPECT_NE(done.find("\r\nマイナンバー（個人番号）はエクスポートファイルに含まれません。"), std::string::npos)
      << wpcom::Cp932ToUtf8(done);
  Open(1070);  // the backup likewise
  EXPECT_EQ(Count(1070, 10200), 1u);
  ASSERT_GT(Boxes(), 0u);
  const std::string backed = BoxText(Boxes() - 1);
  EXPECT_EQ(backed.rfind("データバックアップが完了しました。\r\n出力先：", 0), 0u) << wpcom::Cp932ToUtf8(backed);
  EXPECT_NE(backed.find(".bak"), std::string::npos) << wpcom::Cp932ToUtf8(backed);
  Open(2100);  // +My Number log
  EXPECT_EQ(Count(2100, 10100), 1u);
  EXPECT_EQ(mnCount(2100), 1u);
  CChildWinInfo().AllCloseChildWindow(nullptr);
  // Salary transfer: group name, year and month of its pay month.
  Open(3040);
  const std::vector<Record> all = Records();
  const Record* rec = nullptr;
  for (const Record& r : all)
    if (r[0] == "3040") rec = &r;
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ((*rec)[1], "10101");
  ASSERT_GE(rec->size(), 3u + 3u + 3u);
  EXPECT_EQ((*rec)[rec->size() - 2], "2024");
  EXPECT_EQ((*rec)[rec->size() - 1], "4");
  // Year-end data entry: 19120 with the adjustment year, and the My Number log.
  Open(5020);
  EXPECT_EQ(Count(5020, 19120), 1u);
  EXPECT_EQ(mnCount(5020), 1u);
  // Disabled functions write nothing and open nothing.
  Open(10010);
  EXPECT_EQ(Count(10010, 10100), 0u);
  EXPECT_EQ(Win(10010), nullptr);
}

TEST_F(MenuTest, PermissionAndDataFileModeBlockTheirOpeners) {
  ClMenuMgr::Instance()->UpdateMenuMask(6060, 0);
  size_t before = Boxes();
  Open(6060);
  EXPECT_EQ(Win(6060), nullptr);
  EXPECT_EQ(Boxes(), before);
  EXPECT_FALSE(menu::IsEnabled(32861));
  ClMenuMgr::Instance()->UpdateMenuMask(6060, 1);

  char prog[] = "wagemont", flag[] = "/F", file[] = "C:\\data.kxp";
  char* argv[] = {prog, flag, file};
  ClF21Mgr::Instance()->Initiate(3, argv);
  ASSERT_EQ(ClF21Mgr::Instance()->GetStartingMode(), 2);
  for (long code : {1020L, 1030L, 1070L, 1080L}) {
    before = Boxes();
    Open(code);
    EXPECT_EQ(Boxes(), before) << code;
    EXPECT_EQ(Count(code, 10100), 0u) << code;
  }
  EXPECT_EQ(Win(1020), nullptr);
  openers::OpenAtExit(frame_, 0, 0);
  EXPECT_EQ(Count(130, 10100), 0u);
  // Export is not a data-file opener.
  Open(1040);
  EXPECT_EQ(Count(1040, 10100), 1u);
  ClF21Mgr::Release();
}

TEST_F(MenuTest, PartTimerMenuSharesTheWindowAndSetsItsMember) {
  // A screen of this system plugs its maker in; its command becomes enabled.
  openers::SetWindowMaker(14070, [](CMDIFrameWnd* frame, const openers::OpenContext& ctx) -> CMDIChildWnd* {
    auto* s = new TestScreen(14070, false);
    s->m_partTimer = ctx.partTimer;
    if (!s->Create(nullptr, ctx.title, static_cast<DWORD>(ctx.style), RECT{0, 0, 300, 200}, frame)) return nullptr;
    return s;
  });
  std::vector<UINT> navigated;
  openers::SetNavigator([&](UINT id) { navigated.push_back(id); });
  EXPECT_TRUE(menu::IsEnabled(33015));
  ASSERT_TRUE(menu::RunCommand(frame_, 33015));
  driver_.Pump();
  HWND w = Win(14070);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(static_cast<TestScreen*>(CWnd::FromHandle(w))->m_partTimer, 1);
  EXPECT_EQ(openers::AltMenuFlag(), -1);
  // The regular command reuses the part-timer window unchanged.
  menu::RunCommand(frame_, 33006);
  driver_.Pump();
  EXPECT_EQ(Win(14070), w);
  EXPECT_EQ(static_cast<TestScreen*>(CWnd::FromHandle(w))->m_partTimer, 1);
  EXPECT_EQ(navigated, (std::vector<UINT>{33015, 33006}));
  // Distribution has no navigation row: nothing shown, the flag stays.
  openers::SetAltMenuFlag(0);
  openers::ShowNavigation(9080);
  EXPECT_EQ(navigated.size(), 2u);
  EXPECT_EQ(openers::AltMenuFlag(), 0);
  openers::SetNavigator(nullptr);
  openers::SetWindowMaker(14070, nullptr);
}

// The window commands are enabled while a screen is open in the frame.
TEST_F(MenuTest, WindowCommandsNeedAScreenOpen) {
  const UINT window[] = {32961, 32962, 32963, 32964};
  for (UINT id : window) EXPECT_FALSE(menu::IsEnabled(id)) << id;
  Open(6060);
  ASSERT_NE(Win(6060), nullptr);
  for (UINT id : window) EXPECT_TRUE(menu::IsEnabled(id)) << id;
  menu::RunCommand(frame_, 32964);  // すべて閉じる
  driver_.Pump();
  EXPECT_EQ(Win(6060), nullptr);
  for (UINT id : window) EXPECT_FALSE(menu::IsEnabled(id)) << id;
}

TEST_F(MenuTest, SearchAddonToggle) {
  // Absent: the setting says shown; each toggle says the add-on is not
  // installed and keeps it from being tried at the next start; no record.
  CFWLforKvr* fw = CFWLforKvr::Instance();
  EXPECT_EQ(CFWLforKvr::Setting(), 1);
  EXPECT_EQ(fw->Start(), -1);
  EXPECT_EQ(fw->IsShown(), 0);
  for (int i = 0; i < 2; ++i) {
    const size_t before = Boxes();
    menu::RunCommand(frame_, 32993);
    ASSERT_EQ(Boxes(), before + 1) << i;
    EXPECT_EQ(BoxText(before).rfind(ClMsgMgr::FindText(kSearchAbsent), 0), 0u) << wpcom::Cp932ToUtf8(BoxText(before));
    EXPECT_EQ(CFWLforKvr::Setting(), 0);
  }
  EXPECT_EQ(Count(12100, 10100), 0u);
  EXPECT_EQ(fw->Start(), 0);  // not wanted: nothing loaded
  EXPECT_FALSE(fw->Loaded());

  // Present: showing starts it and writes the record; hiding writes none.
  static std::vector<std::string> calls;
  calls.clear();
  CFWLforKvr::SetLoader([](const std::string&, StFindwellApi* api) {
    api->start = [](const char* p, const char*, const char*, HWND, const char*) { calls.push_back(std::string("start ") + p); return 0; };
    api->show = [](const char*) { calls.push_back("show"); return 0; };
    api->hide = [](const char*) { calls.push_back("hide"); return 0; };
    api->end = [](const char*) { calls.push_back("end"); return 0; };
    return true;
  });
  menu::RunCommand(frame_, 32993);
  EXPECT_EQ(CFWLforKvr::Setting(), 1);
  EXPECT_EQ(Count(12100, 10100), 1u);
  // Hiding without remembering keeps the user's choice.
  fw->Hide(false);
  EXPECT_EQ(CFWLforKvr::Setting(), 1);
  menu::RunCommand(frame_, 32993);
  EXPECT_EQ(CFWLforKvr::Setting(), 0);
  EXPECT_EQ(Count(12100, 10100), 1u);
  EXPECT_EQ(fw->End(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"start Kvr25", "hide", "hide", "end"}));
}

TEST_F(MenuTest, HelpCommandsReportFailuresAndKeepArgumentsWhole) {
  // No explanation file: -28100 and no record.
  size_t before = Boxes();
  menu::RunCommand(frame_, 32966);
  ASSERT_EQ(Boxes(), before + 1);
  EXPECT_NE(BoxText(before).find("説明ファイルが見つかりませんでした。"), std::string::npos);
  EXPECT_EQ(Count(12020, 10100), 0u);
  // No help file here: said plainly, with no path or file name, and no
  // detail of another operation under it.
  for (UINT help : {32965u}) {
    ClMsgMgr::Instance()->SetDtlMsg("stale");
    before = Boxes();
    menu::RunCommand(frame_, help);
    ASSERT_EQ(Boxes(), before + 1);
    const std::string said = BoxText(before);
    EXPECT_EQ(said, ClMsgMgr::FindText(ClHelpMgr::kNotInstalled)) << wpcom::Cp932ToUtf8(said);
    for (const char* hidden : {".chm", ".CHM", ":\\", "/", "stale"})
      EXPECT_EQ(said.find(hidden), std::string::npos) << hidden << ": " << wpcom::Cp932ToUtf8(said);
  }
  // The support program does not exist here: -28103.
  before = Boxes();
  menu::RunCommand(frame_, 32973);
  ASSERT_EQ(Boxes(), before + 1);
  EXPECT_NE(BoxText(before).find("サポート問い合わせの起動に失敗しました。"), std::string::npos);
  // A server text with quotes stays one argument.
  std::string cmd = menu::SupportCommandLine("C:\\Program Files\\W\\", "srv\" & calc", "SQLite");
  std::vector<std::string> args = wp::SplitCommandLine(cmd.c_str());
  EXPECT_EQ(args, (std::vector<std::string>{"C:\\Program Files\\W\\SUPPORT.exe", "pform", "-s", "srv\" & calc,SQLite", "-q", ""}));
  // The pages: fixed paths and query on the host setting.
  EXPECT_EQ(menu::WebAddress(menu::kSupply), "https://www.tevarin.jp/shop/");
  EXPECT_EQ(menu::WebAddress(menu::kQandA).rfind("https://support.tevarin.jp/faq/prd/?sim=KVR&ver=", 0), 0u);
  EXPECT_EQ(menu::WebAddress(menu::kAssist), "https://member.tevarin.jp/service/assist/");
}

// What opens outside the program opens or says what is missing: the
// year-end guide is not in the program folder; with a desktop opener that
// finds no program (status 3), the operation log and a web page say that
// nothing is installed to show them.
TEST_F(MenuTest, OutsideViewersOpenOrSayWhatIsMissing) {
  const std::string bin = root_.string() + "/fakebin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  ClLogMgr::Instance()->InsertLogData(1000, 10100, 1, 0, 0);  // the log has a record to show
  struct Case {
    UINT command;
    long message;
  } cases[] = {
      {33028, -10065},  // 年末調整Taskpilot
      {32879, -10064},  // 操作ログ表示
      {32967, -27600},  // Tevarinホームページ
  };
  for (const Case& c : cases) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    const size_t before = Boxes();
    menu::RunCommand(frame_, c.command);
    driver_.Pump();
    ASSERT_EQ(Boxes(), before + 1) << c.command;
    EXPECT_EQ(BoxText(before).rfind(ClMsgMgr::FindText(c.message), 0), 0u) << c.command << ": "
                                                                           << wpcom::Cp932ToUtf8(BoxText(before));
  }
  EXPECT_EQ(Count(5120, 10100), 0u) << "a guide not shown is not recorded as shown";
  setenv("PATH", path.c_str(), 1);
}

TEST(AboutBox, ServicePackLineFromTheSupportInformation) {
  struct Case {
    const char* info;
    const char* line;
  } cases[] = {
      {"", ""},
      {"Product=Wagemont\r\nVersion=25\r\n", ""},
      {"Product=Wagemont\r\nSP=ServicePack 2\r\n", "ServicePack 2"},
      {"[ServicePack]\r\nSP3 (2026/04)\r\n", "SP3 (2026/04)"},
      {"XSP=not a marker\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ClAboutDlg::ServicePackText(c.info), c.line) << c.info;
}

TEST_F(MenuTest, FrameRoutesMenuCommandsAndGreysDisabledItems) {
  // The frame's menu is the table's.
  HMENU bar = ::GetMenu(frame_->GetSafeHwnd());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(::GetMenuItemCount(bar), 13);
  // A command through WM_COMMAND opens its screen; a disabled one nothing.
  frame_->SendMessage(WM_COMMAND, 32861);
  driver_.Pump();
  EXPECT_NE(Win(6060), nullptr);
  frame_->SendMessage(WM_COMMAND, 32991);
  driver_.Pump();
  EXPECT_EQ(Win(10010), nullptr);
  // Opening a popup enables by the table.
  HMENU mgmt = ::GetSubMenu(bar, 6);
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(mgmt), 6);
  EXPECT_EQ(::GetMenuState(mgmt, 32873, MF_BYCOMMAND) & MF_GRAYED, 0u);
  HMENU help = ::GetSubMenu(bar, 12);
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 12);
  EXPECT_NE(::GetMenuState(help, 32991, MF_BYCOMMAND) & MF_GRAYED, 0u);
  HMENU ins = ::GetSubMenu(bar, 5);
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(ins), 5);
  EXPECT_EQ(::GetMenuState(ins, 32861, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MenuTest, SecondGuardedCommandIsDroppedWhileTheFirstDialogRuns) {
  int runs = 0;
  openers::SetDialogRunner(1060, [&](CWnd* parent, const openers::OpenContext&) -> long {
    ++runs;
    // Another guarded command arrives while this one's dialog is up; an
    // unguarded one still runs.
    parent->SendMessage(WM_COMMAND, 32778);
    parent->SendMessage(WM_COMMAND, 32983);
    return IDOK;
  });
  frame_->SendMessage(WM_COMMAND, 32778);
  driver_.Pump();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Count(1040, 10100), 1u);
  EXPECT_EQ(menu::CommandInProgress(), 0);
  // Afterwards the command runs again.
  frame_->SendMessage(WM_COMMAND, 32778);
  EXPECT_EQ(runs, 2);
  openers::SetDialogRunner(1060, [](CWnd* parent, const openers::OpenContext& ctx) {
    return OutsideModuleNotice(parent, ctx.code, ctx.title);
  });
}

TEST_F(MenuTest, AboutBoxShowsNameAndTermsLinkBetweenItsRecords) {
  std::string name, sp, link;
  DialogScript() = [&](HWND dlg) {
    name = WmTestDriver::Text(::GetDlgItem(dlg, 411));
    sp = WmTestDriver::Text(::GetDlgItem(dlg, 453));
    if (auto* d = dynamic_cast<ClAboutDlg*>(CWnd::FromHandle(dlg))) link = d->LinkAddress().GetString();
    // Centred on the frame, as the reviewed picture of the two shows.
    RECT f, b;
    ::GetWindowRect(frame_->m_hWnd, &f);
    ::GetWindowRect(dlg, &b);
    EXPECT_NEAR((b.left + b.right) / 2, (f.left + f.right) / 2, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, (f.top + f.bottom) / 2, 1);
    wmtest::ExpectSnapshot(frame_->m_hWnd, "app", "mainframe_about_centred", 0.01, {dlg});
    // The program's icon is drawn: its blue band and gold coin, with the
    // dialog's face through its transparent corners.
    HWND icon = nullptr;
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !icon; c = ::GetWindow(c, GW_HWNDNEXT))
      if ((::GetWindowLong(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = c;
    EXPECT_TRUE(icon);
    if (icon) {
      HDC dc = wp::RenderWindowToDC(icon);
      int blue = 0, gold = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          blue += GetPixel(dc, x, y) == RGB(30, 80, 160);
          gold += GetPixel(dc, x, y) == RGB(240, 180, 0);
        }
      EXPECT_GT(blue, 40);
      EXPECT_GT(gold, 40);
      EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
      DeleteDC(dc);
    }
    return false;  // closed with OK
  };
  frame_->SendMessage(WM_COMMAND, 32987);
  driver_.Pump();
  DialogScript() = nullptr;
  EXPECT_EQ(name, "Wagemont２５");
  EXPECT_EQ(sp, "");  // no support information file
  ASSERT_GE(link.size(), 18u);
  EXPECT_EQ(link.substr(link.size() - 18), "products_terms.pdf");
  EXPECT_EQ(Count(12070, 10100), 1u);
  EXPECT_EQ(Count(12070, 10200), 1u);
}

// A menu item under the selection shows its prompt in the status line; the
// idle text comes back when the menu closes.
TEST_F(MenuTest, SelectedItemShowsItsPromptInTheStatusLine) {
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(32797, MF_HILITE), reinterpret_cast<LPARAM>(::GetMenu(frame_->m_hWnd)));
  EXPECT_EQ(std::string(frame_->StatusBar().GetPaneText(0).GetString()), "バックアップデータの復元を行います。");
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(std::string(frame_->StatusBar().GetPaneText(0).GetString()), "処理を選択してください。");
}

// The status bar's second pane names the engine in use with its version
// and level, as the server reports them.
TEST_F(MenuTest, TheStatusBarNamesTheEngineAndItsVersion) {
  const std::string text = frame_->StatusBar().GetPaneText(2).GetString();
  const std::string engine = wmtest::OnTestServer() ? "PostgreSQL " : "SQLite ";
  ASSERT_GT(text.size(), engine.size() + 5) << text;
  EXPECT_EQ(text.substr(0, engine.size()), engine) << text;
  EXPECT_TRUE(text[engine.size()] >= '1' && text[engine.size()] <= '9') << text;  // the version's first digit
  EXPECT_EQ(text.substr(text.size() - 5), "(RTM)") << text;
}

// The real frame's window popup lists the open screens, the active one
// checked, and choosing one there activates it.
TEST_F(MenuTest, WindowPopupListsOpenScreensAndActivatesTheChosenOne) {
  TestScreen* a = Fake(6060);
  a->SetWindowText("画面A");
  TestScreen* b = Fake(6070);
  b->SetWindowText("画面B");
  a->ShowWindow(SW_SHOW);
  b->ShowWindow(SW_SHOW);
  frame_->MDIActivate(b);
  HMENU bar = ::GetMenu(frame_->GetSafeHwnd());
  HMENU win = menu::WindowPopup(bar);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win, ::GetSubMenu(bar, 11));
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(win), 11);
  std::vector<std::string> items;
  UINT idA = 0, idB = 0;
  for (int i = 0, n = ::GetMenuItemCount(win); i < n; ++i) {
    char text[100] = {};
    ::GetMenuString(win, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT id = ::GetMenuItemID(win, i);
    bool checked = (::GetMenuState(win, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
    if (std::string(text).find("画面A") != std::string::npos) {
      idA = id;
      EXPECT_FALSE(checked);
    }
    if (std::string(text).find("画面B") != std::string::npos) {
      idB = id;
      EXPECT_TRUE(checked);
    }
    items.push_back(text);
  }
  ASSERT_NE(idA, 0u);
  ASSERT_NE(idB, 0u);
  EXPECT_EQ(items.at(items.size() - 2), "&1 画面A");
  frame_->SendMessage(WM_COMMAND, idA);
  driver_.Pump();
  EXPECT_EQ(frame_->MDIGetActive(), a);
}

// The command bar as a person sees it: the button under the pointer raised,
// its prompt in the status line and its tip after a rest; pressed it sinks
// and runs once on release; disabled by the menu mask it is grey and dead;
// the idle text comes back when the pointer leaves.
TEST_F(MenuTest, CommandBarShowsHoverPressDisabledPromptAndTip) {
  appbars::ClAppToolBar& bar = frame_->CommandBar();
  auto at = [&](size_t i) {
    RECT r = bar.ButtonRect(i);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(bar.m_hWnd, &p);
    return p;
  };
  auto status = [&] { return std::string(frame_->StatusBar().GetPaneText(0).GetString()); };
  auto tipShown = [&]() -> UINT_PTR {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    HWND tip = bar.ToolTip();
    if (!tip || !::IsWindowVisible(tip) || !::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
      return 0;
    return ti.uId;
  };
  ASSERT_EQ(bar.ButtonCount(), 4u);
  WmInputMouse(WM_MOUSEMOVE, at(0), 0);
  driver_.Pump();
  EXPECT_EQ(bar.HotButton(), 0);
  EXPECT_EQ(status(), "使用するデータを選択します。");
  wmtest::ExpectSnapshot(bar.m_hWnd, "app", "commandbar_hover", 0.01);
  driver_.Advance(1000);
  EXPECT_EQ(tipShown(), 1u);  // "データ選択"
  // The exit button speaks for the menu's Exit.
  WmInputMouse(WM_MOUSEMOVE, at(3), 0);
  driver_.Pump();
  EXPECT_EQ(status(), "システムを終了します。");
  // Away from the bar: the idle text, nothing raised.
  RECT client;
  ::GetWindowRect(frame_->m_hWndMDIClient, &client);
  WmInputMouse(WM_MOUSEMOVE, POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, 0);
  driver_.Advance(300);
  EXPECT_EQ(bar.HotButton(), -1);
  EXPECT_EQ(status(), "処理を選択してください。");
  // Pressed: sunk while held, one command on release over it.
  int runs = 0;
  openers::SetDialogRunner(1010, [&](CWnd*, const openers::OpenContext&) -> long {
    ++runs;
    return IDCANCEL;
  });
  WmInputMouse(WM_MOUSEMOVE, at(1), 0);
  WmInputMouse(WM_LBUTTONDOWN, at(1), 0);
  driver_.Pump();
  wmtest::ExpectSnapshot(bar.m_hWnd, "app", "commandbar_pressed", 0.01);
  WmInputMouse(WM_LBUTTONUP, at(1), 0);
  driver_.Pump();
  EXPECT_EQ(runs, 1);
  // Disabled by the mask: grey, and a click runs nothing.
  ClMenuMgr::Instance()->UpdateMenuMask(1010, 0);
  frame_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_FALSE(bar.IsButtonEnabled(1));
  EXPECT_TRUE(bar.IsButtonEnabled(0));
  WmInputMouse(WM_MOUSEMOVE, POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, 0);
  driver_.Advance(300);
  wmtest::ExpectSnapshot(bar.m_hWnd, "app", "commandbar_disabled", 0.01);
  WatchCommands();
  WmInputMouse(WM_MOUSEMOVE, at(1), 0);
  WmInputMouse(WM_LBUTTONDOWN, at(1), 0);
  WmInputMouse(WM_LBUTTONUP, at(1), 0);
  driver_.Pump();
  EXPECT_EQ(Commands(32779), 0u) << "a disabled button sent its command";
  EXPECT_EQ(runs, 1);
  ClMenuMgr::Instance()->UpdateMenuMask(1010, 1);
}

// The real main window's File menu, opened by Alt+F and by F10 then Down:
// the popup under the bar item with the menu's items, the first selected
// with its prompt in the status line; Escape twice leaves without a command.
// Alt+F's look is the reviewed snapshot of the frame with the popup over it.
TEST_F(MenuTest, FileMenuOpensByAltFAndByF10) {
  HMENU bar = ::GetMenu(frame_->m_hWnd);
  HMENU file = ::GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  auto status = [&] { return std::string(frame_->StatusBar().GetPaneText(0).GetString()); };
  WatchCommands();
  for (const bool byF10 : {false, true}) {
    SCOPED_TRACE(byF10 ? "F10, Down" : "Alt+F");
    bool seen = false;
    if (byF10) driver_.OnIdle([&] { driver_.Key(VK_DOWN); });
    driver_.OnIdle([&] {
      RECT item{}, barItem{};
      ASSERT_TRUE(::GetMenuItemRect(nullptr, file, 0, &item)) << "the File menu is not open";
      ASSERT_TRUE(::GetMenuItemRect(frame_->m_hWnd, bar, 0, &barItem));
      HWND popup = ::WindowFromPoint(POINT{item.left + 2, item.top + 2});
      ASSERT_NE(popup, frame_->m_hWnd);
      RECT pr;
      ::GetWindowRect(popup, &pr);
      EXPECT_EQ(pr.left, barItem.left);
      EXPECT_EQ(pr.top, barItem.bottom);
      EXPECT_EQ(status(), std::string(menu::StatusPrompt(::GetMenuItemID(file, 0)).GetString()));
      if (!byF10) wmtest::ExpectSnapshot(frame_->m_hWnd, "app", "mainframe_file_menu", 0.01, {popup});
      seen = true;
    });
    driver_.OnIdle([&] { driver_.Key(VK_ESCAPE); });
    driver_.OnIdle([&] { driver_.Key(VK_ESCAPE); });
    if (byF10)
      driver_.Key(VK_F10);
    else
      driver_.Key('F', false, false, true);
    driver_.Pump();
    EXPECT_TRUE(seen);
    EXPECT_EQ(driver_.PendingSteps(), 0u);
    RECT r;
    EXPECT_FALSE(::GetMenuItemRect(nullptr, file, 0, &r)) << "the menu stayed open";
  }
  EXPECT_EQ(Commands(), 0u);
  EXPECT_EQ(status(), "処理を選択してください。");
}

namespace {
// A fresh data root whose first choice was cancelled: the frame runs without
// a company. Every dialog that opens is cancelled.
class NoCompanyTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DialogScript() = nullptr;
    driver_.SetIdleFallback([] {
      HWND a = ::GetActiveWindow();
      if (!a || !(::GetWindowLong(a, GWL_STYLE) & WS_POPUP)) return false;
      ::PostMessage(a, WM_COMMAND, IDCANCEL, 0);
      return true;
    });
    ASSERT_TRUE(app_.InitInstance());
    driver_.Pump();
    frame_ = AppMainFrame();
    ASSERT_NE(frame_, nullptr);
    ASSERT_EQ(ClInitiator::Instance()->GetCompanyCount(), 0);
    openers::Install();
  }
  void TearDown() override {
    ClMainFrame::SetOpener(nullptr);
    EndProgram(frame_, driver_, app_);
    AppTest::TearDown();
  }
  WmTestDriver driver_;
  ClZAMApp app_;
  ClMainFrame* frame_ = nullptr;
};
}  // namespace

// Each command of the company's data says to open or make a company, and
// opens nothing; none meets the missing database. The commands that need
// no company (making or choosing one) are left to their own tests.
TEST_F(NoCompanyTest, EveryCompanyCommandSaysToOpenOrMakeOneFirst) {
  const std::string want = ClMsgMgr::FindText(openers::kNoCompany);
  ASSERT_NE(want.find("データ選択"), std::string::npos);
  size_t n = 0, tried = 0;
  const menu::StMenuCommand* cmds = menu::Commands(&n);
  for (size_t i = 0; i < n; ++i) {
    const menu::StMenuCommand& c = cmds[i];
    if ((c.action != menu::kOpen && c.action != menu::kPartTimer) || !openers::NeedsCompany(c.code)) continue;
    if (!menu::IsEnabled(c.id)) continue;
    ++tried;
    const size_t before = driver_.MessageBoxes().size();
    frame_->SendMessage(WM_COMMAND, c.id, 0);
    driver_.Pump();
    const auto& boxes = driver_.MessageBoxes();
    ASSERT_EQ(boxes.size(), before + 1) << c.id << " " << wpcom::Cp932ToUtf8(c.item);
    const std::string& text = boxes.back().text;
    EXPECT_EQ(text.rfind(want, 0), 0u) << c.id << ": " << wpcom::Cp932ToUtf8(text);
    EXPECT_EQ(text.find("データベース"), std::string::npos) << c.id << ": " << wpcom::Cp932ToUtf8(text);
    EXPECT_EQ(frame_->MDIGetActive(), nullptr) << c.id;
  }
  EXPECT_GT(tried, 70u);
}
