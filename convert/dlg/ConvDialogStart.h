// The start of each conversion dialog: its input base made and handed the
// dialog's controls from this library's template, the dialog centred.
#pragma once

#include "win/types.h"

class CDialog;
class CDialogSub;
class CDlgSub;

namespace convdlg {
// The library's own module (its templates and strings).
HINSTANCE Module();
// false when the dialog cannot go on: the message (-10000 memory, -10005
// the controls) has been shown and the dialog ended with it.
bool StartDialog(CDialog* dlg, CDlgSub* sub, CDialogSub** base, UINT templateId, UINT funcMsg);
}  // namespace convdlg
