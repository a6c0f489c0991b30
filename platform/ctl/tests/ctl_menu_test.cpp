// The menu loop as a person drives it: a table of key and mouse sequences
// on a frame with a menu bar, each with the one command it must post (or
// none); the messages the owner sees on the way (WM_INITMENUPOPUP before a
// popup, WM_MENUSELECT prompts, WM_MENUCHAR); TrackPopupMenu as a real
// popup; the system menu; and snapshots of an open menu and a cascade.
#include <functional>

#include "ctl_fixture.h"
#include "win/wnddrv.h"

namespace menutest {

// Ids are grouped by menu: 10x File, 20x Export, 30x Edit, 401 Help, 50x the context menu. They
// must fit in 16 bits because the frame reads them back with LOWORD.
enum : UINT { kNew = 101, kOpen = 102, kExit = 103, kCsv = 201, kExcel = 202, kCopy = 301, kCut = 302, kClear = 303,
              kAbout = 401, kCtxA = 501, kCtxB = 502 };

// What the frame heard during one test. The window procedure fills it, except for trackReturn and
// context, which the fixture and tests set to choose how the right-button popup runs. closes
// counts the end-of-menu notices.
struct Seen {
  std::vector<UINT> commands, selects;
  std::vector<HMENU> inits;
  std::vector<UINT> menuChars;
  int clientClicks = 0, closes = 0;
  UINT popupResult = 0;
  bool trackReturn = true;
  HMENU context = nullptr;
};
// The window procedure dereferences this on every message, including those sent during creation,
// so it must be set before CreateWindowEx and cleared only after the window is gone.
Seen* g_seen = nullptr;
HMENU g_help = nullptr;

LRESULT MenuFrameProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Seen& s = *g_seen;
  switch (msg) {
    case WM_COMMAND: s.commands.push_back(LOWORD(wp)); return 0;
    case WM_INITMENUPOPUP:
      s.inits.push_back(reinterpret_cast<HMENU>(wp));
      // Enabling is decided when the popup opens.
      if (reinterpret_cast<HMENU>(wp) == g_help) EnableMenuItem(g_help, kAbout, MF_ENABLED);
      return 0;
    case WM_MENUSELECT:
      // For a popup item the low word is a position rather than a command id, so such items are
      // left out. The high word 0xFFFF announces that the menu has closed; it is tested separately
      // because it has the MF_POPUP bit set too.
      if (HIWORD(wp) != 0xFFFF && !(HIWORD(wp) & MF_POPUP)) s.selects.push_back(LOWORD(wp));
      if (HIWORD(wp) == 0xFFFF) s.closes++;
      return 0;
    case WM_MENUCHAR:
      s.menuChars.push_back(LOWORD(wp));
      // The low word of the answer is a zero-based position, so 1 means Open in the File menu.
      // Returning 0 for other letters leaves the menu with nothing to run.
      if (LOWORD(wp) == 'q') return MAKELRESULT(1, MNC_EXECUTE);  // q runs the second item
      return 0;
    case WM_LBUTTONDOWN: s.clientClicks++; return 0;
    case WM_RBUTTONUP: {
      // The casts to short keep the sign, as client coordinates can be negative. TrackPopupMenu
      // wants screen coordinates, hence the conversion.
      POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      ClientToScreen(h, &p);
      // The call runs the popup's own loop and returns after it closes. The result is the chosen
      // id with TPM_RETURNCMD, otherwise just TRUE or FALSE, and the choice then arrives as
      // WM_COMMAND.
      s.popupResult = static_cast<UINT>(
          TrackPopupMenu(s.context, s.trackReturn ? TPM_RETURNCMD : 0, p.x, p.y, 0, h, nullptr));
      return 0;
    }
  }
  return DefWindowProc(h, msg, wp, lp);
}

class Menus : public ::testing::Test {
 public:
  void SetUp() override {
    wp::InitControls();
    // The window class outlives each fixture, so it is registered once per process; a second
    // registration under the same name would fail.
    static bool reg = false;
    if (!reg) {
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = MenuFrameProc;
      wc.lpszClassName = "MenuTestFrame";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      RegisterClass(&wc);
      reg = true;
    }
    g_seen = &seen_;
    WmSetStallTimeout(1000);
    bar_ = CreateMenu();
    file_ = CreatePopupMenu();
    exportMenu_ = CreatePopupMenu();
    edit_ = CreatePopupMenu();
    g_help = CreatePopupMenu();
    // The cases depend on this layout. Separators count as positions, so File is New 0, Open 1,
    // separator 2, Export 3, Exit 4. Edit has two items with the mnemonic C around a greyed one.
    AppendMenu(exportMenu_, MF_STRING, kCsv, "&CSV");
    AppendMenu(exportMenu_, MF_STRING | MF_GRAYED, kExcel, "E&xcel");
    AppendMenu(file_, MF_STRING, kNew, "&New\tCtrl+N");
    AppendMenu(file_, MF_STRING, kOpen, "&Open...");
    AppendMenu(file_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file_, MF_POPUP, reinterpret_cast<UINT_PTR>(exportMenu_), "&Export");
    AppendMenu(file_, MF_STRING, kExit, "E&xit");
    AppendMenu(edit_, MF_STRING | MF_CHECKED, kCopy, "&Copy");
    AppendMenu(edit_, MF_STRING | MF_GRAYED, kCut, "Cu&t");
    AppendMenu(edit_, MF_STRING, kClear, "&Clear");
    AppendMenu(g_help, MF_STRING | MF_GRAYED, kAbout, "&About");
    AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), "&File");
    AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_), "&Edit");
    AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(g_help), "&Help");
    seen_.context = CreatePopupMenu();
    AppendMenu(seen_.context, MF_STRING, kCtxA, "&Alpha");
    AppendMenu(seen_.context, MF_STRING, kCtxB, "&Beta");
    frame_ = CreateWindowEx(0, "MenuTestFrame", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 300, nullptr,
                            bar_, nullptr, nullptr);
    SetActiveWindow(frame_);
    SetFocus(frame_);
    drv_.Pump();
  }
  void TearDown() override {
    DestroyWindow(frame_);
    // The context menu is attached to no window, so destroying the frame does not free it.
    DestroyMenu(seen_.context);
    drv_.Pump();
    g_seen = nullptr;
  }
  POINT BarItem(int i) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(frame_, bar_, static_cast<UINT>(i), &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Gives the centre of an item in screen coordinates. It works only while that popup is open, so
  // call it inside a step, not while queuing the steps.
  POINT PopupItem(HMENU m, int i) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, m, static_cast<UINT>(i), &r)) << "popup not open";
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Move(POINT p) {
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    drv_.Pump();
  }
  // Steps of a case run one by one inside the menu loop.
  void StepsFor(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) drv_.OnIdle(s);
  }
  WmTestDriver drv_;
  Seen seen_;
  HWND frame_ = nullptr;
  HMENU bar_ = nullptr, file_ = nullptr, exportMenu_ = nullptr, edit_ = nullptr;
};

// One row of the table: run queues its steps and then sends the opening input; commands is the
// full list expected, empty when nothing may run.
struct Case {
  const char* name;
  std::function<void(Menus&, WmTestDriver&)> run;
  std::vector<UINT> commands;
};

class MenuSequences : public Menus, public ::testing::WithParamInterface<int> {};

// The table is built on the first call and shared by all the cases, so its functions take the
// fixture and driver as arguments instead of holding on to one test's objects.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"AltLetterDownEnter",
       [](Menus& m, WmTestDriver& d) {
         // Alt+F opens File with New already selected, so one Down reaches Open.
         m.StepsFor({[&] { d.Key(VK_DOWN); }, [&] { d.Key(VK_RETURN); }});
         d.Key('F', false, false, true);
       },
       {kOpen}},
      {"F10EnterEnter",
       [](Menus& m, WmTestDriver& d) {
         // F10 only activates the bar on File. The first Enter opens the popup with New selected,
         // the second runs it.
         m.StepsFor({[&] { d.Key(VK_RETURN); }, [&] { d.Key(VK_RETURN); }});
         d.Key(VK_F10);
       },
       {kNew}},
      {"AltAloneRightDownEnter",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Key(VK_RIGHT); }, [&] { d.Key(VK_DOWN); }, [&] { d.Key(VK_RETURN); }});
         d.Key(VK_MENU);
       },
       {kCopy}},
      {"MnemonicRunsItsItem",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Key('X'); }});
         d.Key('F', false, false, true);
       },
       {kExit}},
      {"SameMnemonicTwiceSelectsInTurn",
       [](Menus& m, WmTestDriver& d) {
         // The search starts after the selected item. Edit opens on Copy, so the three presses
         // select Clear, Copy, Clear, and Enter runs the last. With two matches a letter only
         // selects.
         m.StepsFor({[&] { d.Key('C'); }, [&] { d.Key('C'); }, [&] { d.Key('C'); }, [&] { d.Key(VK_RETURN); }});
         d.Key('E', false, false, true);
       },
       {kClear}},
      {"DisabledItemIsSkippedByArrows",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Key(VK_DOWN); }, [&] { d.Key(VK_RETURN); }});
         d.Key('E', false, false, true);
       },
       {kClear}},
      {"DisabledItemNeverRuns",
       [](Menus& m, WmTestDriver& d) {
         // T belongs to the greyed Cut, so it runs nothing and the menu stays open. Two Escapes
         // are still needed, one for the popup and one for the bar.
         m.StepsFor({[&] { d.Key('T'); }, [&] { d.Key(VK_ESCAPE); }, [&] { d.Key(VK_ESCAPE); }});
         d.Key('E', false, false, true);
       },
       {}},
      {"CascadeByKeys",
       [](Menus& m, WmTestDriver& d) {
         // From New, Up wraps to Exit and a second Up reaches Export. Right opens the cascade on
         // CSV; Down passes over the greyed Excel and wraps back to CSV.
         m.StepsFor({[&] { d.Key(VK_UP); }, [&] { d.Key(VK_UP); }, [&] { d.Key(VK_RIGHT); },
                     [&] { d.Key(VK_DOWN); }, [&] { d.Key(VK_RETURN); }});
         d.Key('F', false, false, true);
       },
       {kCsv}},
      {"EscapeClosesThePopupThenTheBar",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Key(VK_ESCAPE); }, [&] { d.Key(VK_ESCAPE); }});
         d.Key('F', false, false, true);
       },
       {}},
      {"AltAgainLeaves",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Key(VK_MENU); }});
         d.Key('F', false, false, true);
       },
       {}},
      {"UnknownLetterAsksTheOwner",
       [](Menus& m, WmTestDriver& d) {
         // No item in File has Q as its mnemonic, so the frame gets WM_MENUCHAR and answers with
         // position 1, which is Open.
         m.StepsFor({[&] { d.Key('Q'); }});
         d.Key('F', false, false, true);
       },
       {kOpen}},
      {"ClickOpensClickRuns",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Click(m.PopupItem(m.file_, 1)); }});
         d.Click(m.BarItem(0));
       },
       {kOpen}},
      {"MovingAcrossTheBarSwitches",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { m.Move(m.BarItem(1)); }, [&] { d.Click(m.PopupItem(m.edit_, 2)); }});
         d.Click(m.BarItem(0));
       },
       {kClear}},
      {"CascadeByMouse",
       [](Menus& m, WmTestDriver& d) {
         // Resting the mouse on Export is enough to open its cascade; the next step can then find
         // the CSV item.
         m.StepsFor({[&] { m.Move(m.PopupItem(m.file_, 3)); }, [&] { d.Click(m.PopupItem(m.exportMenu_, 0)); }});
         d.Click(m.BarItem(0));
       },
       {kCsv}},
      {"ClickOnTheOpenItemCloses",
       [](Menus& m, WmTestDriver& d) {
         m.StepsFor({[&] { d.Click(m.BarItem(0)); }});
         d.Click(m.BarItem(0));
       },
       {}},
      {"EnabledWhenItsPopupOpens",
       [](Menus& m, WmTestDriver& d) {
         // About is created greyed. Enter can run it only because the frame enables it in
         // WM_INITMENUPOPUP, before the selection is made.
         m.StepsFor({[&] { d.Key(VK_RETURN); }});
         d.Key('H', false, false, true);
       },
       {kAbout}},
  };
  return cases;
}

TEST_P(MenuSequences, PostTheirCommandOnce) {
  const Case& c = Cases()[static_cast<size_t>(GetParam())];
  c.run(*this, drv_);
  drv_.Pump();
  // Comparing the whole list also catches a command posted twice. The Pump before it delivers what
  // is still in the queue.
  EXPECT_EQ(seen_.commands, c.commands) << c.name;
  EXPECT_EQ(drv_.PendingSteps(), 0u) << c.name << ": the menu closed early";
  EXPECT_EQ(seen_.closes, 1) << c.name;
  // The loop is over: keys reach the window again and nothing is open.
  RECT r;
  EXPECT_FALSE(GetMenuItemRect(nullptr, file_, 0, &r)) << c.name;
  EXPECT_FALSE(GetMenuItemRect(nullptr, edit_, 0, &r)) << c.name;
}
// Rows added to the table are picked up here without further change. Their names become test
// names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, MenuSequences, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(Cases()[i.param].name); });

TEST_F(Menus, ClickOutsideClosesAndIsSpent) {
  RECT wr;
  GetWindowRect(frame_, &wr);
  StepsFor({[&] { drv_.Click(POINT{wr.left + 300, wr.top + 200}); }});
  drv_.Click(BarItem(0));
  EXPECT_TRUE(seen_.commands.empty());
  EXPECT_EQ(seen_.clientClicks, 0);
  EXPECT_EQ(seen_.closes, 1);
  // The class has CS_DBLCLKS, so a quick second click at the same point would arrive as
  // WM_LBUTTONDBLCLK, which clientClicks does not count.
  drv_.Advance(2000);  // not a double click
  drv_.Click(POINT{wr.left + 300, wr.top + 200});  // with the menu gone the click arrives
  EXPECT_EQ(seen_.clientClicks, 1);
}

TEST_F(Menus, OwnerHearsEachPopupBeforeItShowsAndEachSelection) {
  StepsFor({[&] { drv_.Key(VK_DOWN); }, [&] { drv_.Key(VK_DOWN); },
            [&] { drv_.Key(VK_RIGHT); }, [&] { drv_.Key(VK_ESCAPE); }, [&] { drv_.Key(VK_ESCAPE); },
            [&] { drv_.Key(VK_ESCAPE); }});
  drv_.Key('F', false, false, true);
  // Each popup is announced once; going back from the cascade with Escape does not announce File
  // again.
  EXPECT_EQ(seen_.inits, (std::vector<HMENU>{file_, exportMenu_}));
  // New, Open, (Export is a popup), then CSV in the cascade.
  EXPECT_EQ(seen_.selects, (std::vector<UINT>{kNew, kOpen, kCsv}));
  EXPECT_TRUE(seen_.commands.empty());
}

TEST_F(Menus, TrackPopupMenuIsARealPopupAnsweringItsChoice) {
  RECT wr;
  GetWindowRect(frame_, &wr);
  POINT at{wr.left + 100, wr.top + 120};
  // Returned, not posted, with TPM_RETURNCMD.
  StepsFor({[&] { drv_.Key(VK_DOWN); }, [&] { drv_.Key(VK_DOWN); }, [&] { drv_.Key(VK_RETURN); }});
  WmInputMouse(WM_RBUTTONDOWN, at, 0);
  WmInputMouse(WM_RBUTTONUP, at, 0);
  drv_.Pump();
  EXPECT_EQ(seen_.popupResult, static_cast<UINT>(kCtxB));
  EXPECT_TRUE(seen_.commands.empty());
  // Posted once without it; the popup sits where it was asked, on screen.
  seen_.trackReturn = false;
  StepsFor({[&] {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(nullptr, seen_.context, 0, &r));
    EXPECT_NEAR(r.left, at.x, 4);
    EXPECT_NEAR(r.top, at.y, 4);
    drv_.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }});
  WmInputMouse(WM_RBUTTONDOWN, at, 0);
  WmInputMouse(WM_RBUTTONUP, at, 0);
  drv_.Pump();
  EXPECT_EQ(seen_.commands, (std::vector<UINT>{kCtxA}));
  // Here 1 is TRUE for success, not an item id.
  EXPECT_EQ(seen_.popupResult, 1u);
}

TEST_F(Menus, AltSpaceOpensTheSystemMenu) {
  StepsFor({[&] { drv_.Key('X'); }});
  drv_.Key(VK_SPACE, false, false, true);
  // X picks the maximize item of the system menu, which acts through WM_SYSCOMMAND, so the frame
  // records no WM_COMMAND.
  EXPECT_TRUE(IsZoomed(frame_));
  EXPECT_TRUE(seen_.commands.empty());
}

TEST_F(Menus, NothingIsTrackedWithoutSomeoneToAnswer) {
  // A loop nobody drives never starts: the menu stays shut and nothing hangs.
  WmSetIdleHook(nullptr, nullptr);
  EXPECT_TRUE(TrackPopupMenu(seen_.context, 0, 10, 10, 0, frame_, nullptr));
  // With TPM_RETURNCMD 0 means that nothing was chosen, while the plain call above still reports
  // success.
  EXPECT_EQ(TrackPopupMenu(seen_.context, TPM_RETURNCMD, 10, 10, 0, frame_, nullptr), 0);
}

TEST_F(Menus, Look) {
  // The File menu open on its frame, and a cascade from it.
  StepsFor({[&] {
              drv_.Key(VK_DOWN);
              RECT r;
              ASSERT_TRUE(GetMenuItemRect(nullptr, file_, 0, &r));
              // The popup's window handle is not exposed, so it is found by a point just inside
              // its first item.
              HWND popup = WindowFromPoint(POINT{r.left + 2, r.top + 2});
              ctltest::ExpectSnapshot(frame_, "menu_bar_open");
              ctltest::ExpectSnapshot(popup, "menu_file");
            },
            [&] { drv_.Key(VK_UP); }, [&] { drv_.Key(VK_UP); }, [&] { drv_.Key(VK_UP); },
            [&] { drv_.Key(VK_RIGHT); },
            [&] {
              RECT r;
              ASSERT_TRUE(GetMenuItemRect(nullptr, exportMenu_, 0, &r));
              ctltest::ExpectSnapshot(WindowFromPoint(POINT{r.left + 2, r.top + 2}), "menu_cascade");
            },
            [&] { drv_.Key(VK_ESCAPE); }, [&] { drv_.Key(VK_ESCAPE); }, [&] { drv_.Key(VK_ESCAPE); }});
  drv_.Key('F', false, false, true);
  // Without this check a menu that closed early would skip the remaining snapshots and the test
  // would still pass.
  EXPECT_EQ(drv_.PendingSteps(), 0u);
}

}  // namespace menutest
