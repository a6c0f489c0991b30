// The look the attendance windows share: the function bar's captions and
// colours, and the title bar that follows the window's text.
#pragma once

#include <cstddef>

#include "win/types.h"

class ClFunctionBar;
class ClTitleBarEx;
struct _SLOOKPARAMS;

namespace worklook {
// The twelve captions (an empty one hides its key) and the look's colours
// and fonts.
void StyleBar(ClFunctionBar* bar, const char* const (&keys)[12], const _SLOOKPARAMS& look);
// WM_SETTEXT: a new window text goes to the title bar (kept in text, of
// size bytes) and repaints it when shown; the same text changes nothing.
void FollowTitle(ClTitleBarEx* title, char* text, std::size_t size, LPARAM newText, bool shown);
}  // namespace worklook
