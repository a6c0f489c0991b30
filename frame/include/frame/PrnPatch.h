// Patches of a report's saved printer-settings file (.prn): the report
// title and the two margins of its format block. The print manager's
// ClPrnMgr::ResetChohyoTitle and ClPrnMgr::SetMarginInfo forward here.
//
// File layout: 151-byte format block (margins at 0 and 4, title at 34),
// u32 length + device mode, u32 length + device names, 520-byte printer
// names block (optional). A patch writes a new file beside the old one and
// renames it over, so a failure leaves the old file whole.
#pragma once

class CString;

class ClPrnFilePatch {
 public:
  enum { kFormatSize = 151, kNamesSize = 520, kTitleOffset = 34, kTitleMax = 50 };
  // Title modes.
  enum { kAlways = 0, kWhenEqual = 1, kWhenDifferent = 2 };

  // Replaces the stored title by `newTitle` (cut to 50 bytes on a character
  // boundary) as the mode says. 0 done or nothing to do; -10400 when the
  // file cannot be read, is cut short or cannot be rewritten.
  static long ResetChohyoTitle(const CString& path, const CString& newTitle, const CString& oldTitle, long mode);
  // Multiplies both margins by 10. 0, or -10400 as above.
  static long SetMarginInfo(const CString& path);
};
