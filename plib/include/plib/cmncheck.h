// Small checks shared by module dialogs (codes, digits, single-byte text,
// typed dates) and the print-size rule for long names.
#pragma once

#include <win/types.h>

class CString;

class ClCmnCheck {
 public:
  ClCmnCheck() {}
  ~ClCmnCheck() {}
  // 0 for an acceptable code of digits and hyphens (or an empty text); 1
  // for any other byte or for hyphens only.
  static int CheckData(const char* text);
  static int CheckData(const CString& text);
  // 1 when a byte is not a digit 0 to 9, else 0.
  static int CheckNum(const char* text);
  // 0 when the text holds a double-byte character, else 1.
  static int CheckZenkaku(const char* text);
  // A date typed in era or western form: 1 with yyyymmdd in *date, or 0
  // with 0 in *date.
  int YMDCheck(const CString& text, LONG* date);
};

class ClCmnPrint {
 public:
  virtual ~ClCmnPrint() {}
  // Print size step 1 to 3 for a name by its length in bytes, at least
  // minimum + 1. The kind takes no part.
  static long GetPrnNameFontSize(long kind, const CString& name, long minimum);
};
