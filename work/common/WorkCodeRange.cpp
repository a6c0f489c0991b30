// The code range of the attendance search dialogs.
#include "common/WorkCodeRange.h"

#include <cstdio>

#include "win/afxwnd.h"
#include "wlib/conv.h"

namespace workrange {

// A text that will not convert yields 0 and not -1, so Notice can tell a bad entry, which it
// blanks, from an edit that is already empty.
long Code(CWnd* dlg, int id) {
  CString t;
  dlg->GetDlgItemText(id, t);
  if (t.IsEmpty()) return -1;
  LONG v = 0;
  if (!CConv().Convert2(t.GetString(), &v)) v = 0;
  return v;
}

void Show(CWnd* dlg, int id, long value) {
  char t[16] = {};
  if (value != -1) std::snprintf(t, sizeof t, "%06ld", value);
  dlg->SetDlgItemText(id, t);
}

void Init(CWnd* dlg, int fromId, int toId, long from, long to) {
  for (int id : {fromId, toId}) dlg->SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  Show(dlg, fromId, from);
  Show(dlg, toId, to);
}

bool Notice(CWnd* dlg, UINT id, UINT code, int fromId, int toId) {
  if (static_cast<int>(id) != fromId && static_cast<int>(id) != toId) return false;
  if (code == EN_SETFOCUS) {
    dlg->SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
    return true;
  }
  if (code != EN_KILLFOCUS) return false;
  // Text that is no number shows as empty; a number keeps its six digits.
  const long v = Code(dlg, static_cast<int>(id));
  // Zero and negative numbers go to Show as -1 and so blank the edit, while "123" comes back as
  // "000123".
  if (v != -1) Show(dlg, static_cast<int>(id), v > 0 ? v : -1);
  return true;
}

void CheckOf(CWnd* dlg, const int (&ids)[3], long value) {
  // CheckRadioButton clears the ids from the first to the last, so the three must be numbered in
  // ascending order without strangers between them.
  if (value >= 0 && value <= 2) dlg->CheckRadioButton(ids[0], ids[2], ids[value]);
}

void ReadOf(CWnd* dlg, const int (&ids)[3], int32_t* value) {
  for (int i = 0; i < 3; ++i)
    if (dlg->IsDlgButtonChecked(ids[i])) *value = i;
}

}  // namespace workrange
