// The salary tally window's kind.
#include "ClK020Wnd.h"

#include "common/ClSyukeiWndKind.h"
#include "frame/ScreenMaker.h"

const StSyukeiWndKind kK020WndKind = {false, 8020, 224, {{0, 0x3A188000, 0x800, 0}}, "K/k020win.htm",
                                      -25100, -25103, 50};

ClK020Wnd::ClK020Wnd() : ClSyukeiWnd(kK020WndKind) {}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK020, ClK020Wnd)
