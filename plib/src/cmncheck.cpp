// ClCmnCheck and ClCmnPrint: checks of codes, digits, single-byte text and
// dates, and the print size of long names.
#include <plib/cmncheck.h>

#include <cstring>

#include <wlib/convymd.h>
#include <win/cstring.h>
#include <win/mbcs.h>

int ClCmnCheck::CheckData(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  bool digit = false;
  for (const char* p = text; *p; ++p) {
    if (*p >= '0' && *p <= '9') digit = true;
    else if (*p != '-') return 1;
  }
  return digit ? 0 : 1;
}

int ClCmnCheck::CheckData(const CString& text) { return CheckData(text.GetString()); }

int ClCmnCheck::CheckNum(const char* text) {
  if (text == nullptr) return 0;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return 1;
  return 0;
}

int ClCmnCheck::CheckZenkaku(const char* text) {
  if (text == nullptr) return 1;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (_ismbblead(*p)) return 0;
  return 1;
}

int ClCmnCheck::YMDCheck(const CString& text, LONG* date) {
  CYmd ymd;
  LONG v = 0;
  int ok = ymd.ConvSeireki(&v, text) && ymd.CheckDate(v) == 0 &&
           v % 100 <= ymd.GetMaxDay(static_cast<short>(v / 10000), static_cast<short>(v % 10000 / 100));
  if (date) *date = ok ? v : 0;
  return ok ? 1 : 0;
}

long ClCmnPrint::GetPrnNameFontSize(long /*kind*/, const CString& name, long minimum) {
  long length = name.GetLength();
  long step = length <= 14 ? 1 : length <= 18 ? 2 : 3;
  return step < minimum + 1 ? minimum + 1 : step;
}
