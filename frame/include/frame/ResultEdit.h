// ClResultEditCtrl: the read-only multi-line edit of a processing result.
// It keeps the look of an editable field (window colour, 3-pixel margins)
// and never shows its text selected when it takes the focus.
#pragma once

#include <win/afxctl.h>

class ClResultEditCtrl : public CEdit {
 public:
  ClResultEditCtrl();
  ~ClResultEditCtrl() override;

 protected:
  void PreSubclassWindow() override;
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  afx_msg void OnSetFocus();
  DECLARE_MESSAGE_MAP()
};
