// F9 of both ledger windows: the round's bonus data as text through the
// text-output dialog, with the settings saved under "R0200001". The
// current window offers the time texts and names the dialog's save id and
// parent screen; the older one does neither and exports fewer columns.
#pragma once

#include "win/cstring.h"

class CWnd;
class ClR020Proc;
struct StR020ITEMCELL;

namespace ledgerexport {

struct Panes {
  const StR020ITEMCELL* kintai;
  long nKintai;
  const StR020ITEMCELL* shikyu;
  long nShikyu;
  const StR020ITEMCELL* koujyo;
  long nKoujyo;
};

struct Result {
  long code = 0;       // 0, or the error the window shows
  bool written = false;  // the user chose OK and the writer ran
  CString logName;     // the output's name for the operation log
};

// The export from the panes of the employee on screen. `module` names the
// window in the detail of an unexpected failure (-10070). Nothing is shown
// here; the caller shows a negative code and selects its employee again.
// `bumon` is the department the search limited the list to (0 the company),
// which the header record names.
Result Run(CWnd* owner, ClR020Proc& proc, const Panes& panes, bool older, const char* module, long bumon);

}  // namespace ledgerexport
