// Menu mask and screen titles from the screen catalogue.
#include "ClMenuMgr.h"

#include <algorithm>
#include <vector>

#include "ScreenCatalogue.inc"

namespace {
// Answers which title a screen code has, which code a menu command leads to, and whether a screen
// is allowed. Titles and commands come from tables built once from the catalogue and searched by
// bisection; permissions sit in m_mask, which UpdateMenuMask changes. CheckCode joins the two by
// looking up the title first and then the mask.
struct Title {
  long code;
  const char* title;
};
struct Command {
  long command;
  long code;
};
struct Tables {
  std::vector<Title> titles;      // by code
  std::vector<Command> commands;  // by command
};
// The titles and the commands that route to a titled code, from the
// screen catalogue, each sorted by its key.
const Tables& Catalogue() {
  static const Tables tables = [] {
#define WM_MENU_ENTRY(menu, title, opener, calendar, nav, screen, direct) {WM_MENU_ID menu, WM_MENU_CODE menu, title},
    struct Entry {
      long command, code;
      const char* title;
    };
    const Entry entries[] = {WM_SCREENS(WM_MENU_ENTRY)};
#undef WM_MENU_ENTRY
    Tables t;
    for (const Entry& e : entries)
      if (e.title) t.titles.push_back({e.code, e.title});
    std::sort(t.titles.begin(), t.titles.end(), [](const Title& a, const Title& b) { return a.code < b.code; });
    // Needs the titles sorted already. A command whose own entry has no title is kept when another
    // entry titles the same code. Code 0 is left out, so CodeOfCommand can return 0 for "none".
    for (const Entry& e : entries)
      if (e.code && std::binary_search(t.titles.begin(), t.titles.end(), Title{e.code, nullptr},
                                       [](const Title& a, const Title& b) { return a.code < b.code; }))
        t.commands.push_back({e.command, e.code});
    std::sort(t.commands.begin(), t.commands.end(),
              [](const Command& a, const Command& b) { return a.command < b.command; });
    return t;
  }();
  return tables;
}
}  // namespace

ClMenuMgr* ClMenuMgr::pInstance = nullptr;

ClMenuMgr* ClMenuMgr::Instance() {
  if (!pInstance) pInstance = new ClMenuMgr;
  return pInstance;
}

void ClMenuMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

// An unknown code gives an empty string, which CheckCode takes to mean that there is no such
// screen.
CString ClMenuMgr::GetAppName(long code) const {
  const std::vector<Title>& titles = Catalogue().titles;
  auto it = std::lower_bound(titles.begin(), titles.end(), code, [](const Title& t, long c) { return t.code < c; });
  return it != titles.end() && it->code == code ? CString(it->title) : CString();
}

long ClMenuMgr::CodeOfCommand(long command) {
  const std::vector<Command>& commands = Catalogue().commands;
  auto it = std::lower_bound(commands.begin(), commands.end(), command,
                             [](const Command& c, long v) { return c.command < v; });
  return it != commands.end() && it->command == command ? it->code : 0;
}

// Takes a command or a code: a number that is no known command is used as a code. Without an entry
// in m_mask the answer is 1, so after UpdateMenuMask(3001, 0) the code 3001 gives 0, provided it
// is not also a command, while an untouched code gives 1.
long ClMenuMgr::GetMenuMask(long command, long) const {
  long code = CodeOfCommand(command);
  if (!code) code = command;
  auto it = m_mask.find(code);
  return it == m_mask.end() ? 1 : it->second;
}

long ClMenuMgr::CheckCode(long code, long* permission) const {
  bool known = !GetAppName(code).IsEmpty();
  if (permission) *permission = known ? GetMenuMask(code, 0) : 0;
  return known ? 1 : 0;
}

// The code is stored as given, so a command number has to be turned into its code first.
long ClMenuMgr::UpdateMenuMask(long code, long allowed) {
  m_mask[code] = allowed ? 1 : 0;
  return 0;
}
