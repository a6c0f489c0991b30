// ClStatusBarEx: a status bar with a progress control that can be laid
// over one of its panes. The owner creates it and sets its panes as for any
// status bar; the progress control stays hidden until a pane is chosen.
#pragma once

#include <win/afxctl.h>

class ClStatusBarEx : public CStatusBar {
 public:
  ClStatusBarEx();
  ~ClStatusBarEx() override;

  // Puts the progress control on pane `index` (-1 hides it); returns the
  // previous pane.
  int SetProgressPane(int index);
  int GetProgressPane() const { return m_nProgressPane; }
  CProgressCtrl& GetProgressCtrl() { return m_Progress; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nProgressPane = -1;
  CProgressCtrl m_Progress;
};
