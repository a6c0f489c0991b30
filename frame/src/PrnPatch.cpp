// Saved printer-settings patches: read the whole file, check every stated
// length against what is there, change the format block, write a new file
// and rename it over the old one.
#include <frame/PrnPatch.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <win/cstring.h>
#include <win/files.h>
#include <win/mbcs.h>
#include <win/privatefile.h>

namespace {

constexpr long kReadFailed = -10400;

struct PrnFile {
  unsigned char format[ClPrnFilePatch::kFormatSize] = {};
  std::vector<unsigned char> devMode, devNames;
  unsigned char names[ClPrnFilePatch::kNamesSize] = {};
  bool hasNames = false;
  std::vector<unsigned char> tail;  // what follows the names block
};

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
int32_t I32(const unsigned char* p) { return static_cast<int32_t>(U32(p)); }
void PutI32(unsigned char* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

bool ReadAll(const char* path, std::vector<unsigned char>& data) {
  FILE* f = wp::fopen_win(path, "rb");
  if (!f) return false;
  unsigned char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// A length that runs past the end of the file means the file is damaged:
// rewriting it would make up bytes that were never there.
bool Parse(const std::vector<unsigned char>& d, PrnFile& f) {
  size_t at = 0;
  auto block = [&](std::vector<unsigned char>& out) {
    if (d.size() - at < 4) return false;
    uint32_t len = U32(&d[at]);
    at += 4;
    if (len > d.size() - at) return false;
    out.assign(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
    return true;
  };
  if (d.size() < sizeof f.format) return false;
  std::memcpy(f.format, d.data(), sizeof f.format);
  at = sizeof f.format;
  if (!block(f.devMode) || !block(f.devNames)) return false;
  // A short printer-names block is dropped, as the print library rebuilds it.
  if (d.size() - at >= sizeof f.names) {
    std::memcpy(f.names, &d[at], sizeof f.names);
    f.hasNames = true;
    at += sizeof f.names;
  }
  f.tail.assign(d.begin() + static_cast<std::ptrdiff_t>(at), d.end());
  return true;
}

bool WriteReplacing(const char* path, const PrnFile& f) {
  std::vector<unsigned char> out(f.format, f.format + sizeof f.format);
  PutU32(out, static_cast<uint32_t>(f.devMode.size()));
  out.insert(out.end(), f.devMode.begin(), f.devMode.end());
  PutU32(out, static_cast<uint32_t>(f.devNames.size()));
  out.insert(out.end(), f.devNames.begin(), f.devNames.end());
  if (f.hasNames) {
    out.insert(out.end(), f.names, f.names + sizeof f.names);
    out.insert(out.end(), f.tail.begin(), f.tail.end());  // the saved-image marker
  }
  return wp::WritePrivateWinFile(path, std::string(out.begin(), out.end()));
}

long Load(const CString& path, PrnFile& f) {
  std::vector<unsigned char> data;
  if (!ReadAll(path.GetString(), data) || !Parse(data, f)) return kReadFailed;
  return 0;
}

// The longest head of `s` of at most `max` bytes that ends on a character.
size_t FitTitle(const char* s, size_t max) {
  size_t n = 0;
  while (s[n]) {
    size_t w = IsDBCSLeadByte(static_cast<BYTE>(s[n])) && s[n + 1] ? 2 : 1;
    if (n + w > max) break;
    n += w;
  }
  return n;
}

}  // namespace

long ClPrnFilePatch::ResetChohyoTitle(const CString& path, const CString& newTitle, const CString& oldTitle, long mode) {
  PrnFile f;
  if (long r = Load(path, f)) return r;
  char stored[kFormatSize - kTitleOffset + 1] = {};
  std::memcpy(stored, f.format + kTitleOffset, kFormatSize - kTitleOffset);
  bool same = std::strcmp(stored, oldTitle.GetString()) == 0;
  bool replace = mode == kAlways || (mode == kWhenEqual && same) || (mode == kWhenDifferent && !same);
  if (!replace) return 0;
  size_t n = FitTitle(newTitle.GetString(), kTitleMax);
  std::memcpy(f.format + kTitleOffset, newTitle.GetString(), n);
  f.format[kTitleOffset + n] = 0;
  return WriteReplacing(path.GetString(), f) ? 0 : kReadFailed;
}

long ClPrnFilePatch::SetMarginInfo(const CString& path) {
  PrnFile f;
  if (long r = Load(path, f)) return r;
  // Unsigned arithmetic: a damaged value wraps instead of overflowing.
  PutI32(f.format, static_cast<int32_t>(static_cast<uint32_t>(I32(f.format)) * 10u));
  PutI32(f.format + 4, static_cast<int32_t>(static_cast<uint32_t>(I32(f.format + 4)) * 10u));
  return WriteReplacing(path.GetString(), f) ? 0 : kReadFailed;
}
