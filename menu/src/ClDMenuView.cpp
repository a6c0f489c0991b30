// The direct-menu view's state call, without its component.
#include "ClDMenuView.h"

ClDMenuView* ClDMenuView::Instance() {
  static ClDMenuView view;
  return &view;
}

long ClDMenuView::SetDxToolState(long) { return -1; }
