// What the library's dialogs share: the module holding their resources and
// the message their function keys post.
#pragma once

#include "win/types.h"
#include "win/wndres.h"

inline constexpr UINT kWorkFuncKeyMsg = 1204;
inline HINSTANCE WorkModule() { return WmFindModule("QELBWORK"); }
