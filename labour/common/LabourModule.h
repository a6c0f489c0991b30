// What the labour-insurance dialogs share: the library's resource module
// and the function-key message their dialog helpers post.
#pragma once

#include "win/wndres.h"

inline HINSTANCE LabourModule() { return WmFindModule("ZAMBLABO"); }
inline constexpr UINT kLabourFuncKeyMsg = 1204;
