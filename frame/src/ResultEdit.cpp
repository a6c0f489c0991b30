// ClResultEditCtrl: margins before subclassing, the window colour for the
// read-only edit, and the caret at the start instead of a selection.
#include <frame/ResultEdit.h>

#include <gdi/afxgdi.h>

BEGIN_MESSAGE_MAP(ClResultEditCtrl, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
  ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocus)
END_MESSAGE_MAP()

ClResultEditCtrl::ClResultEditCtrl() = default;
ClResultEditCtrl::~ClResultEditCtrl() = default;

void ClResultEditCtrl::PreSubclassWindow() {
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 3));
  CEdit::PreSubclassWindow();
}

HBRUSH ClResultEditCtrl::CtlColor(CDC* dc, UINT) {
  // Read-only edits are drawn as statics; this one looks editable.
  if (dc) dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
  return ::GetSysColorBrush(COLOR_WINDOW);
}

void ClResultEditCtrl::OnSetFocus() {
  SetSel(0, 0, FALSE);  // the caret at the start, scrolled into view
}
