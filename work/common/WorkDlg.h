// What the library's dialogs share: the module holding their resources,
// the message their function keys post and the showing of a failure.
#pragma once

#include "win/types.h"
#include "win/wndres.h"

inline constexpr UINT kWorkFuncKeyMsg = 1204;
inline HINSTANCE WorkModule() { return WmFindModule("QELBWORK"); }

class CWnd;
// A negative code shown as its message over owner; 0 and above show nothing.
void WorkShowError(CWnd* owner, long code);
