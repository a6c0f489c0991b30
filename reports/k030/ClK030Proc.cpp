// The bonus tally's processing: its recipes, and its round and text helpers.
#include "ClK030Proc.h"

#include <cstring>
#include <string>

#include "common/ClSyukeiTally.h"
#include "wlib/convymd.h"

// Runs the shared tally processing with the bonus recipes and adds round lookup and byte-wise text
// helpers.
ClK030Proc::ClK030Proc() : ClSyukeiProc(kK030Tally) {}

long ClK030Proc::GetSiharaiList(long year, int32_t* list) {
  if (!Access()) return -10000;
  return Access()->SyouyoSiharaiData(year, list);
}

void ClK030Proc::MakeKaisuText(long year, char* text, long month) {
  if (!text) return;
  char out[64] = {};
  CConvYmd conv;
  // The first of the month stands for the round: year 2024, month 6 gives 20240601.
  const LONG date = static_cast<LONG>(year * 10000 + month * 100 + 1);
  if (Gengou() != 0) conv.ConvSeireki(out, date, 3);
  else conv.ConvWareki(out, date, 3);
  std::string s = out;
  if (const size_t at = s.find("年"); at != std::string::npos) s.resize(at);
  std::strcpy(text, s.c_str());
}

// dst needs room for all of src and must not be src itself, because it is emptied before src is
// read.
void ClK030Proc::TrimSpace(char* dst, const char* src) {
  if (!dst) return;
  dst[0] = '\0';
  if (!src) return;
  const auto lead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
  const auto space = [](const char* p, bool two) {
    return two ? (static_cast<unsigned char>(p[0]) == 0x81 && static_cast<unsigned char>(p[1]) == 0x40) : p[0] == ' ';
  };
  const char* p = src;
  while (*p) {
    const bool two = lead(static_cast<unsigned char>(*p)) && p[1];
    if (!space(p, two)) break;
    p += two ? 2 : 1;
  }
  // keep marks the end of the last non-space character, so inner spaces survive: "AB C " keeps 4
  // bytes.
  size_t n = 0, keep = 0;
  while (p[n]) {
    const bool two = lead(static_cast<unsigned char>(p[n])) && p[n + 1];
    const size_t w = two ? 2 : 1;
    if (!space(p + n, two)) keep = n + w;
    n += w;
  }
  std::memcpy(dst, p, keep);
  dst[keep] = '\0';
}

// "BC" in "ABCD" gives 3. A match at the very end and no match both give the length.
long ClK030Proc::GetFindPos(const char* text, const char* pattern) {
  if (!text) return 0;
  const long len = static_cast<long>(std::strlen(text));
  if (!pattern) return len;
  const long plen = static_cast<long>(std::strlen(pattern));
  for (long i = 0; i + plen <= len; ++i)
    if (std::memcmp(text + i, pattern, size_t(plen)) == 0) return i + plen;
  return len;
}
