// The menu library's entry points: the program calls them once at start-up
// to register the menus' document templates.
#pragma once

extern "C" void InitCmnCMenuDLL();

// The document name of the calendar menu's template ("CMENUDocString").
extern const char kCMenuDocName[];

class CDocTemplate;
class CMDIChildWnd;
// The application's template whose document name is `docName`; null none.
CDocTemplate* FindMenuTemplate(const char* docName);
// Opens a new visible, untitled calendar menu; its frame, null on failure.
CMDIChildWnd* OpenCalendarMenu();
