// The parent of a screen's print-detail dialog (print message 1128): the
// print manager sends the print dialog's window handle, not an object, so
// the dialog is looked up in the platform's permanent window map.
#pragma once

#include <cstdint>

class CWnd;

// The print dialog named by `wParam`; `screen` when the handle is null or
// names no window object of this program.
CWnd* PrintDetailParent(uintptr_t wParam, CWnd* screen);
