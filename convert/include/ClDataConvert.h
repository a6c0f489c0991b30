// ClDataConvert: the data conversion's facade, as the program calls it.
// Only the layout chain of a company database is here so far; the
// conversion of an older installation, of backup cabinets and of export
// files comes to this class later.
#pragma once

class ClDataConvert {
 public:
  // The layout chain of the company database the data manager holds from
  // max(s, its stored version) through the upgrade runner
  // (ClDataUpgrader.h): inside the caller's transaction when one is open
  // (no backup, the steps nested in it), else after a backup, a
  // transaction per step; then s recorded as the source version (DLGIT
  // 26000/26001, branch 1). 0, or a negative message id.
  long ConvertDataLayout(long s);
};
