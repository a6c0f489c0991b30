// The main frame's menu commands: one handler and one enabling rule per
// command id of the command table, the guarded routing, and the commands
// that open no module screen (windows, help, explanation file, support
// inquiry, the maker's web pages, exit).
#pragma once

#include <functional>
#include <string>

#include "win/types.h"

class CCmdUI;
class ClMainFrame;

namespace menu {

// The enabling rule: the menu mask, and an opener that opens something
// real here.
bool IsEnabled(UINT id);
void UpdateCommand(CCmdUI* ui);
// The handler of a command id; false when the id is not in the table.
bool RunCommand(ClMainFrame* frame, UINT id);
// The frame's command routing: passes the source code to the logs, drops a
// guarded command while another one is being routed, else runs `base`.
BOOL RouteCommand(WPARAM wParam, LPARAM lParam, const std::function<BOOL()>& base);
// 1 while a guarded command is being routed.
int CommandInProgress();

// The address of a web page of the maker (hosts are settings).
std::string WebAddress(int page);
// The support-inquiry program's command line for a server and its product
// text; each is one quoted argument.
std::string SupportCommandLine(const char* folder, const char* server, const char* product);

}  // namespace menu
