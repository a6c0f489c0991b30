// What the attendance screens' print hooks share.
#pragma once

#include <cstdint>

#include "common/WorkDlg.h"
#include "win/types.h"

// The job's end (1127): the report's date kept for the print dialog is
// forgotten unless the dialog comes again (1, after a preview); returns
// the reopening the screen base is to see.
inline LPARAM WorkPrintEnd(WPARAM err, LPARAM again, int32_t* date) {
  if (static_cast<int32_t>(err) == 0 && again == 1) return again;
  *date = 0;
  return 0;
}

// The detail dialog (1128): its answer, or 0 once its failure was shown.
template <class Dialog>
long WorkDetailDialog(CWnd* owner, Dialog& dlg) {
  const INT_PTR r = dlg.DoModal();
  if (r < 0) {
    WorkShowError(owner, static_cast<long>(r));
    return 0;
  }
  return static_cast<long>(r);
}
