// The range checks of the dialog utilities (CDlgSub::ValueCheck): TRUE when
// the text is not empty, reads as a number and lies in the closed range.
// The dialog class forwards its ValueCheck members here.
#pragma once

#include <win/types.h>

class CString;

class CDlgSubCheck {
 public:
  static BOOL ValueCheck(const char* text, short minimum, short maximum);
  static BOOL ValueCheck(const CString& text, short minimum, short maximum);
  static BOOL ValueCheck(const char* text, LONG minimum, LONG maximum);
  static BOOL ValueCheck(const CString& text, LONG minimum, LONG maximum);
  static BOOL ValueCheck(const char* text, float minimum, float maximum);
  static BOOL ValueCheck(const CString& text, float minimum, float maximum);
  static BOOL ValueCheck(const char* text, double minimum, double maximum);
  static BOOL ValueCheck(const CString& text, double minimum, double maximum);
};
