// CCheck: ranges, blanks, CP932 byte classes and refused file-name
// characters.
#include <wlib/check.h>

#include <cstring>

#include <wlib/conv.h>
#include <win/cstring.h>
#include <win/mbcs.h>

int CCheck::DataCheck(const char* text, LONG minimum, LONG maximum) {
  if (text == nullptr || *text == '\0') return 0;
  CConv conv;
  LONG v;
  if (!conv.Convert(text, &v)) return 0;
  return minimum <= v && v <= maximum;
}

int CCheck::DataCheck(const char* text, short minimum, short maximum) {
  return DataCheck(text, static_cast<LONG>(minimum), static_cast<LONG>(maximum));
}

int CCheck::DataCheck(const char* text, double minimum, double maximum) {
  if (text == nullptr || *text == '\0') return 0;
  CConv conv;
  double v;
  if (!conv.Convert(text, &v, 3)) return 0;
  return minimum <= v && v <= maximum;
}

int CCheck::DataCheck(const char* text, float minimum, float maximum) {
  return DataCheck(text, static_cast<double>(minimum), static_cast<double>(maximum));
}

int CCheck::DataCheck(const CString& t, LONG lo, LONG hi) { return DataCheck(t.GetString(), lo, hi); }
int CCheck::DataCheck(const CString& t, short lo, short hi) { return DataCheck(t.GetString(), lo, hi); }
int CCheck::DataCheck(const CString& t, double lo, double hi) { return DataCheck(t.GetString(), lo, hi); }
int CCheck::DataCheck(const CString& t, float lo, float hi) { return DataCheck(t.GetString(), lo, hi); }

int CCheck::CheckSpace(const char* text) {
  if (text == nullptr) return 1;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') return 0;
  return 1;
}

int CCheck::CheckSpace(const CString& text) { return CheckSpace(text.GetString()); }

int CCheck::CheckLetter(const char* text, LONG position, LONG mode) {
  if (mode != 0 && mode != 1) return 1;
  if (text == nullptr || position < 0 || static_cast<size_t>(position) >= std::strlen(text))
    return mode == 0 ? 0 : 1;
  auto s = reinterpret_cast<const unsigned char*>(text);
  if (mode == 0) return _ismbslead(s, s + position) ? 1 : 0;
  return _ismbstrail(s, s + position) ? 0 : 1;
}

int CCheck::CheckLetter(const CString& text, LONG position, LONG mode) {
  return CheckLetter(text.GetString(), position, mode);
}

int CCheck::CheckFileStr(const char* text, int mode, LONG* position) {
  if (text == nullptr) return 1;
  static const char kRefused[] = "/;*?\"<>|,:";
  for (LONG i = 0; text[i] != '\0';) {
    int n = wp::CharBytes(text + i);
    if (n == 2) {
      i += 2;
      continue;
    }
    char c = text[i];
    bool refused = std::strchr(kRefused, c) != nullptr && !(c == ':' && i == 1);
    if (mode == 1 && i == 0 && c == '.') refused = true;
    if (refused) {
      if (position) *position = i;
      return 0;
    }
    ++i;
  }
  return 1;
}

int CCheck::CheckFileStr(const CString& text, int mode, LONG* position) {
  return CheckFileStr(text.GetString(), mode, position);
}
