// The screen catalogue's own rules, which the tables made from it rely on:
// a command once, a code's title, opener and navigation once each, a
// direct-menu place once, a module screen only where an opener is, and
// every code that opens something reachable by the command routing.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "ClMenuMgr.h"
#include "MenuTable.h"
#include "ScreenCatalogue.inc"
#include "frame/ScreenMaker.h"

// The functions the catalogue names, as the program declares them.
namespace screens {
#define WM_DECLARE_SCREEN(menu, title, opener, calendar, nav, screen, direct) Screen screen();
WM_SCREENS(WM_DECLARE_SCREEN)
#undef WM_DECLARE_SCREEN
}  // namespace screens

namespace catalogue_test {

using menu::Find;
using menu::kOpen;
using menu::kPartTimer;
using menu::StMenuCommand;

struct Entry {
  UINT id;
  long code;
  const char* title;
  char openerKind;
  long navCode;
  int navAlternative;
  screens::Screen (*screen)();
  bool moduleScreen;
  int directGroup, directPlace;
};
#define WM_OPENER_KIND(kind, ...) kind
#define WM_DIRECT_PLACE(group, place, ...) group, place
#define WM_SCREEN_OF(screen) &screens::screen, &screens::screen != &screens::NoScreen
#define WM_TEST_ENTRY(menu, title, opener, calendar, nav, screen, direct) \
  {WM_MENU_ID menu, WM_MENU_CODE menu, title, WM_OPENER_KIND opener, WM_UNPAREN nav, WM_SCREEN_OF(screen), \
   WM_DIRECT_PLACE direct},
const Entry kEntries[] = {WM_SCREENS(WM_TEST_ENTRY)};
#undef WM_TEST_ENTRY
#undef WM_SCREEN_OF
#undef WM_DIRECT_PLACE
#undef WM_OPENER_KIND

TEST(ScreenCatalogue, EachCommandAndEachCodesTitleOpenerAndNavigationStandOnce) {
  std::set<UINT> ids;
  std::set<int> places;
  std::map<long, int> titles, openers, navs, alternatives;
  for (const Entry& e : kEntries) {
    EXPECT_TRUE(ids.insert(e.id).second) << "command " << e.id << " twice";
    if (e.title) ++titles[e.code];
    if (e.openerKind) ++openers[e.code];
    if (e.navCode) ++(e.navAlternative ? alternatives : navs)[e.navCode];
    EXPECT_TRUE(!e.moduleScreen || e.openerKind) << "command " << e.id << " registers a screen without an opener";
    // A module screen makes a window or runs a dialog, never both; the
    // others hand the openers nothing.
    const screens::Screen made = e.screen();
    EXPECT_EQ(static_cast<bool>(made.window) + static_cast<bool>(made.dialog), e.moduleScreen ? 1 : 0)
        << "command " << e.id;
    // The direct menu's 9 groups of 16 places, each place once.
    if (e.directGroup) {
      EXPECT_TRUE(e.directGroup >= 1 && e.directGroup <= 9 && e.directPlace >= 0 && e.directPlace < 16) << e.id;
      EXPECT_TRUE(places.insert(e.directGroup * 16 + e.directPlace).second) << "command " << e.id;
    }
  }
  EXPECT_EQ(ids.size(), 122u);
  for (const auto* counts : {&titles, &openers, &navs, &alternatives})
    for (const auto& [code, n] : *counts) {
      EXPECT_EQ(n, 1) << "code " << code;
    }
  // Every opener has a title (the conflict messages and window titles read
  // it), and a main navigation command unless it is a distribution kind.
  for (const auto& [code, n] : openers) {
    EXPECT_EQ(titles.count(code), 1u) << "code " << code;
    if (code != 9080) {
      EXPECT_EQ(navs.count(code), 1u) << "code " << code;
    }
  }
  for (const auto& [code, n] : alternatives) EXPECT_EQ(navs.count(code), 1u) << "code " << code;
}

TEST(ScreenCatalogue, EveryCommandOfATitledCodeRoutesToIt) {
  for (const Entry& e : kEntries) {
    const bool titled = !ClMenuMgr::Instance()->GetAppName(e.code).IsEmpty();
    EXPECT_EQ(ClMenuMgr::CodeOfCommand(e.id), e.code && titled ? e.code : 0) << "command " << e.id;
    const StMenuCommand* c = Find(e.id);
    ASSERT_NE(c, nullptr) << e.id;
    // A command opening a code reaches a title; the others name none.
    if (c->action == kOpen || c->action == kPartTimer) {
      EXPECT_TRUE(titled) << "command " << e.id;
    }
  }
}

}  // namespace catalogue_test
