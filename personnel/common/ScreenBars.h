// The bars of the personnel module's screens: the function bar's captions
// (the frame's screen base makes the bar), the title bar, their place at
// the top, and the right-click menu of 修正, 新規 and 削除.
#pragma once

#include "win/types.h"

class CWnd;
class ClFunctionBar;
class ClTitleBarEx;

namespace psnl {

enum { kTitleBarId = 1127 };
enum { kCmdChange = 1107, kCmdNew = 1114, kCmdDelete = 1105 };

// The window class of a screen: redrawn on resizing, arrow cursor,
// button-face background and the icon resource given.
LPCTSTR ScreenClass(UINT icon);
// The function bar's captions: ヘルプ, 修正, 新規, 削除 and 終了.
extern const char* const kKeyCaptions[12];
// The title bar alone, made only when it is shown: 0 or -10075.
long CreateTitle(CWnd* wnd, ClTitleBarEx* title, long code, const char* text, bool showTitle);
// Places the bars across the top; the height they take. The title bar is
// `titleHeight` high and ends 3 pixels left of the visible 終了 key.
int LayoutBars(CWnd* wnd, ClFunctionBar* bar, ClTitleBarEx* title, bool showTitle, int titleHeight);
// The three commands at a screen point, greyed where their keys are locked.
void CommandMenu(CWnd* wnd, ClFunctionBar* bar, int x, int y);
// The same entries of a menu about to open.
void GreyCommands(HMENU menu, ClFunctionBar* bar);

}  // namespace psnl
