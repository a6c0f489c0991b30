// What the calculation-condition tables' dialogs share: the library's
// resource module and the function-key message of the dialog helper.
#pragma once

#include "win/wndres.h"

inline HINSTANCE T100Module() { return WmFindModule("ZAMBTOOL"); }
inline constexpr UINT kT100FuncKeyMsg = 1204;
