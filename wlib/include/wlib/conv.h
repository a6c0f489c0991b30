// CConv: parsing of numeric entry texts, number formatting for screens,
// forms and files, and CP932 text helpers. Stateless and safe to use from
// several threads: the work areas are per call.
// Results are 1 (success) and 0 (failure) unless a line says otherwise.
#pragma once

#include <win/types.h>

class CString;

class CConv {
 public:
  CConv() {}
  ~CConv() {}

  // Lenient: an empty text is 0, commas before the point may stand anywhere.
  int Convert(const char* text, char* out);
  int Convert(const char* text, short* out);
  int Convert(const char* text, LONG* out);
  int Convert(const char* text, float* out, short decimals);
  int Convert(const char* text, double* out, short decimals);
  int Convert(const char* text, CY* out, short decimals);
  int Convert(const CString& text, char* out);
  int Convert(const CString& text, short* out);
  int Convert(const CString& text, LONG* out);
  int Convert(const CString& text, float* out, short decimals);
  int Convert(const CString& text, double* out, short decimals);
  int Convert(const CString& text, CY* out, short decimals);

  // Strict: an empty text fails, commas only at the thousands places.
  int Convert2(const char* text, char* out);
  int Convert2(const char* text, short* out);
  int Convert2(const char* text, LONG* out);
  int Convert2(const char* text, float* out, short decimals);
  int Convert2(const char* text, double* out, short decimals);
  int Convert2(const char* text, CY* out, short decimals);
  int Convert2(const CString& text, char* out);
  int Convert2(const CString& text, short* out);
  int Convert2(const CString& text, LONG* out);
  int Convert2(const CString& text, float* out, short decimals);
  int Convert2(const CString& text, double* out, short decimals);
  int Convert2(const CString& text, CY* out, short decimals);

  // Thousands grouping with ",".
  void CommaStr(char* out, char value);
  void CommaStr(char* out, short value);
  void CommaStr(char* out, LONG value);
  void CommaStr(char* out, __int64 value);
  void CommaStr(char* out, float value, short decimals);
  void CommaStr(char* out, double value, short decimals);
  void CommaStr(char* out, CY value, short decimals);
  void CommaStr(CString& out, char value);
  void CommaStr(CString& out, short value);
  void CommaStr(CString& out, LONG value);
  void CommaStr(CString& out, __int64 value);
  void CommaStr(CString& out, float value, short decimals);
  void CommaStr(CString& out, double value, short decimals);
  void CommaStr(CString& out, CY value, short decimals);

  void NotCommaStr(char* out, char value);
  void NotCommaStr(char* out, short value);
  void NotCommaStr(char* out, LONG value);
  void NotCommaStr(char* out, float value, short decimals);
  void NotCommaStr(char* out, double value, short decimals);
  void NotCommaStr(char* out, CY value, short decimals);
  void NotCommaStr(CString& out, char value);
  void NotCommaStr(CString& out, short value);
  void NotCommaStr(CString& out, LONG value);
  void NotCommaStr(CString& out, float value, short decimals);
  void NotCommaStr(CString& out, double value, short decimals);
  void NotCommaStr(CString& out, CY value, short decimals);

  // Grouped amount in a field of digits integer digits; "*" when it does
  // not fit. With digits 0 or 1 the buffer is left as it was.
  void ConvCYtoStr(char* out, CY value, short digits, short decimals);
  void ConvCYtoStr(CString& out, CY value, short digits, short decimals);
  // The ungrouped amount split in groups of three for boxed forms.
  void ConvCYtoStr(CString& first, CString& middle, CString& last, CY value, short digits);
  void ConvCYtoStr(CString& first, CString& second, CY value, short digits);

  // Copies at most n bytes without splitting a double-byte character.
  void KanjiCopy(char* dst, const char* src, short n);
  void KanjiCopy(unsigned char* dst, const unsigned char* src, short n);
  void SmallKanaToBigKana(char* buffer, long length);
  void ASCIItoEBCDIC(char* buffer, long length);
  // Bytes written including the terminator, 0 when the mapping failed, -1
  // for bad arguments.
  int ConvToFullWidth(const char* src, char* dst, int size);
  int ConvToKanaHalf(const char* src, char* dst, int size);
  int ConvertFileStr(const char* src, char* dst, long size);
  void ConvDirName(char* dst, const char* path, short width);
  void ConvDirName(CString& dst, const char* path, short width);
  void ConvIkey(char* dst, const char* src);
  void ConvIkey(CString& dst, const char* src);
  void SingleQuartForm(char* dst, const char* src);
  void SingleQuartForm(CString& dst, const char* src);
};
