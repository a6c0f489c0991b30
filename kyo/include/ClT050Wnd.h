// The past payroll ledger window (screen 9050). Of it only the completion
// of a pending input-method composition is built here, which the bonus
// ledger window uses for its message edits; the window itself is not.
#pragma once

#include "win/afxwnd.h"

class ClT050Wnd : public CMDIChildWnd {
 public:
  // Completes the composition pending in `edit`, drops the character
  // messages it left queued (the edit already holds the text) and puts
  // back the mouse cursor that was shown.
  static void CompleteImeInput(CWnd* edit);
};
