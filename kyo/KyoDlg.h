// What the library's dialogs share: the module holding their resources and
// the messages their function keys and radio groups post.
#pragma once

#include "win/types.h"
#include "win/wndres.h"

inline constexpr UINT kKyoFuncKeyMsg = 1204, kKyoRadioMsg = 1294;
inline HINSTANCE KyoModule() { return WmFindModule("ZAMBKYO"); }
