// The menu library's entry points: the program calls them once at start-up
// to register the menus' document templates.
#pragma once

extern "C" void InitCmnCMenuDLL();

// The document name of the calendar menu's template ("CMENUDocString").
extern const char kCMenuDocName[];
