// The bonus tally window's kind.
#include "ClK030Wnd.h"

#include "common/ClSyukeiWndKind.h"
#include "frame/ScreenMaker.h"

const StSyukeiWndKind kK030WndKind = {true, 8030, 225, {{0, 0x82189003, 0x3, 0}}, "K/k030win.htm",
                                      -25200, -25203, 40};

ClK030Wnd::ClK030Wnd() : ClSyukeiWnd(kK030WndKind) {}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK030, ClK030Wnd)
