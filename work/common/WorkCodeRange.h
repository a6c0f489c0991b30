// The employee-code range of the attendance search dialogs: two edits of
// six digits, empty for no limit, shown "%06ld" once they lose the focus.
#pragma once

#include "win/types.h"

class CWnd;

namespace workrange {
// -1 for an empty edit, else its number (0 when it is none).
long Code(CWnd* dlg, int id);
// "%06ld", or an empty edit for -1.
void Show(CWnd* dlg, int id, long value);
// Both edits limited to six characters and showing from and to.
void Init(CWnd* dlg, int fromId, int toId, long from, long to);
// The edits' focus notices: the text selected on entry, the number shown
// again on leaving. True when the notice was one of theirs.
bool Notice(CWnd* dlg, UINT id, UINT code, int fromId, int toId);
// The radio of value (0 to 2) among three checked; the value of the one
// checked read back (value kept when none is).
void CheckOf(CWnd* dlg, const int (&ids)[3], long value);
void ReadOf(CWnd* dlg, const int (&ids)[3], int32_t* value);
}  // namespace workrange
