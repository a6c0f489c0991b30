// Menu mask and screen titles from the menu table.
#include "ClMenuMgr.h"

#include <algorithm>
#include <iterator>

namespace {
struct Title {
  long code;
  const char* title;
};
struct Command {
  long command;
  long code;
};
#define WM_MENU_TITLE(code, title) {code, title},
#define WM_MENU_COMMAND(command, code) {command, code},
const Title kTitles[] = {
#define WM_MENU_TITLES
#include "menutable.inc"
#undef WM_MENU_TITLES
};
const Command kCommands[] = {
#define WM_MENU_COMMANDS
#include "menutable.inc"
#undef WM_MENU_COMMANDS
};
#undef WM_MENU_TITLE
#undef WM_MENU_COMMAND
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

CString ClMenuMgr::GetAppName(long code) const {
  auto it = std::lower_bound(std::begin(kTitles), std::end(kTitles), code,
                             [](const Title& t, long c) { return t.code < c; });
  return it != std::end(kTitles) && it->code == code ? CString(it->title) : CString();
}

long ClMenuMgr::CodeOfCommand(long command) {
  auto it = std::lower_bound(std::begin(kCommands), std::end(kCommands), command,
                             [](const Command& c, long v) { return c.command < v; });
  return it != std::end(kCommands) && it->command == command ? it->code : 0;
}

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

long ClMenuMgr::UpdateMenuMask(long code, long allowed) {
  m_mask[code] = allowed ? 1 : 0;
  return 0;
}
