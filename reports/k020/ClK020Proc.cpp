// The salary tally's processing made with its recipes, the company name
// and the employee-code reader of the salary tally screens.
#include "ClK020Proc.h"

#include <cstdio>

#include "ClGyomuMgr.h"
#include "win/afxwnd.h"
#include "common/ClSyukeiTally.h"
#include "wlib/conv.h"

ClK020Proc::ClK020Proc() : ClSyukeiProc(kK020Tally) {}

long ClK020Proc::GetCompName(char* out) {
  if (!out) return -10007;
  return ClGyomuMgr::Instance()->GetCompName(out);
}

long ClK020PrnD3::GetEditShainCode(CWnd* dialog, int editId) {
  if (!dialog) return 0;
  CString text;
  dialog->GetDlgItemText(editId, text);
  LONG v = 0;
  if (text.IsEmpty() || !CConv().Convert(text.GetString(), &v)) v = 0;
  char t[16];
  std::snprintf(t, sizeof t, "%06ld", static_cast<long>(v));
  dialog->SetDlgItemText(editId, t);
  return v;
}
