// CConv width and kana conversions through the locale mapping, and the file
// name conversion that makes refused characters full width.
#include <wlib/conv.h>

#include <cstring>
#include <string>

#include <wlib/check.h>
#include <win/lcmap.h>
#include <win/mbcs.h>

namespace {
int Map(const char* src, char* dst, int size, DWORD flags) {
  if (src == nullptr || *src == '\0' || dst == nullptr || size <= 0) return -1;
  std::memset(dst, 0, static_cast<size_t>(size));
  return LCMapStringA(GetUserDefaultLCID(), flags, src, -1, dst, size);
}
}  // namespace

int CConv::ConvToFullWidth(const char* src, char* dst, int size) { return Map(src, dst, size, LCMAP_FULLWIDTH); }

int CConv::ConvToKanaHalf(const char* src, char* dst, int size) {
  return Map(src, dst, size, LCMAP_HALFWIDTH | LCMAP_KATAKANA);
}

int CConv::ConvertFileStr(const char* src, char* dst, long size) {
  if (src == nullptr || *src == '\0' || dst == nullptr || size < 1) return 0;
  std::memset(dst, 0, static_cast<size_t>(size));
  std::string out;
  CCheck check;
  const char* rest = src;
  LONG pos = 0;
  // Each rest is checked anew, so a "." at the start of a rest counts as a
  // leading point and is converted too. A name has no drive, so a ":" is
  // converted wherever it stands, also where a drive colon could be.
  for (;;) {
    bool refused = !check.CheckFileStr(rest, 1, &pos);
    if (wp::CharBytes(rest) == 1 && rest[1] == ':' && (!refused || pos > 1)) {
      refused = true;
      pos = 1;
    }
    if (!refused) break;
    out.append(rest, static_cast<size_t>(pos));
    int n = wp::CharBytes(rest + pos);
    std::string one(rest + pos, static_cast<size_t>(n));
    char wide[8];
    if (ConvToFullWidth(one.c_str(), wide, sizeof wide) <= 0) return 0;
    out += wide;
    rest += pos + n;
  }
  out += rest;
  // Never past the caller's buffer: a result that does not fit fails.
  if (static_cast<long>(out.size()) >= size) {
    std::memset(dst, 0, static_cast<size_t>(size));
    return 0;
  }
  std::memcpy(dst, out.c_str(), out.size() + 1);
  return 1;
}
