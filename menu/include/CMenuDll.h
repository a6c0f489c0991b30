// The menu library's entry points: the program calls them once at start-up
// to register the menus' document templates.
#pragma once

extern "C" void InitCmnCMenuDLL();
extern "C" void InitCmnDMenuDLL();

// The document names of the two templates ("CMENUDocString", "DMENUDocString").
extern const char kCMenuDocName[];
extern const char kDMenuDocName[];

class CDocTemplate;
class CMDIChildWnd;
// The application's template whose document name is `docName`; null none.
CDocTemplate* FindMenuTemplate(const char* docName);
// Opens a new visible, untitled calendar menu; its frame, null on failure.
CMDIChildWnd* OpenCalendarMenu();
// Opens a new visible, untitled direct menu; its frame, null on failure.
CMDIChildWnd* OpenDirectMenu();
