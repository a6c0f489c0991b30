// Splitter window of the common library: a static splitter that keeps a
// minimum and maximum column size for its owner and whose separator can be
// fixed (flag 0) so that the user cannot drag it.
#pragma once

#include "win/afxview.h"

class ClSplitterWndSub : public CSplitterWnd {
 public:
  ClSplitterWndSub() = default;
  ~ClSplitterWndSub() override = default;

  void SetMinMaxColumnSize(int minimum, int maximum) {
    m_nMinColumn = minimum;
    m_nMaxColumn = maximum;
  }
  int GetMinColumnSize() const { return m_nMinColumn; }
  int GetMaxColumnSize() const { return m_nMaxColumn; }
  // 0 fixes the separator; any other value lets it be dragged.
  void SetSeparatorControlFlag(int flag) { m_nSeparator = flag; }
  int GetSeparatorControlFlag() const { return m_nSeparator; }

 protected:
  void StartTracking(int ht) override {
    if (m_nSeparator != 0) CSplitterWnd::StartTracking(ht);
  }

 private:
  int m_nMinColumn = 0;
  int m_nMaxColumn = 0;
  int m_nSeparator = 1;
};
