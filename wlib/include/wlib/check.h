// CCheck: checks of what the user typed (number ranges, blanks, CP932 byte
// classes, characters refused in file names).
#pragma once

#include <win/types.h>

class CString;

class CCheck {
 public:
  CCheck() {}
  ~CCheck() {}

  // Not empty, a whole number (lenient parse) and within the range.
  int DataCheck(const char* text, LONG minimum, LONG maximum);
  int DataCheck(const char* text, short minimum, short maximum);
  // Not empty, a number read with 3 decimals, within the range.
  int DataCheck(const char* text, double minimum, double maximum);
  int DataCheck(const char* text, float minimum, float maximum);
  int DataCheck(const CString& text, LONG minimum, LONG maximum);
  int DataCheck(const CString& text, short minimum, short maximum);
  int DataCheck(const CString& text, double minimum, double maximum);
  int DataCheck(const CString& text, float minimum, float maximum);

  // 1 for an empty text or half-width blanks only.
  int CheckSpace(const char* text);
  int CheckSpace(const CString& text);
  // mode 0: 1 when the byte is a lead byte; mode 1: 0 when it is a trail
  // byte; other modes: 1.
  int CheckLetter(const char* text, LONG position, LONG mode);
  int CheckLetter(const CString& text, LONG position, LONG mode);
  // 1 when no character is refused in a file name, else 0 and the byte
  // position of the first refused one. Mode 1 also refuses a leading ".".
  int CheckFileStr(const char* text, int mode, LONG* position);
  int CheckFileStr(const CString& text, int mode, LONG* position);
};
