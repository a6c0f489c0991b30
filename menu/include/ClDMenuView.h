// The direct-menu view. The direct-menu component that reports tool
// states to the maker's desktop is not part of this installation, so the
// state call answers -1 (component missing), as the callers expect when
// it is not installed.
#pragma once

class ClDMenuView {
 public:
  static ClDMenuView* Instance();
  // -1: the component or its function is missing.
  long SetDxToolState(long state);

 private:
  ClDMenuView() = default;
};
