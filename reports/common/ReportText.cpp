// The report screens' shared text helpers (see ReportText.h).
#include "ReportText.h"

#include <cstring>
#include <new>

#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "win/mbcs.h"

namespace reporttext {

std::string CutAfter(const char* text, const char* mark) {
  const std::string s = text ? text : "";
  const size_t n = std::strlen(mark);
  // Stepping by whole characters keeps a mark from matching a trail byte: in 83 5C the 5C is half
  // a character, not a backslash.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str()); *p; p = _mbsinc(p))
    if (std::strncmp(reinterpret_cast<const char*>(p), mark, n) == 0)
      return s.substr(0, size_t(reinterpret_cast<const char*>(p) - s.c_str()) + n);
  return s;
}

void Put(ClTextAccessor* a, long offset, long size, const std::string& text) {
  unsigned char* rec = a->GetRecord() + offset;
  // Clears what the record held before and supplies the NUL, as the copy below stops at size - 1
  // bytes; size must be at least 1.
  std::memset(rec, 0, size_t(size));
  size_t n = 0;
  while (n < text.size()) {
    const size_t w = _ismbblead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    // With size 4 and two double-byte characters, n reaches 2, then 2 + 2 > 3 stops it, so no half
    // character is stored.
    if (n + w > size_t(size - 1)) break;
    n += w;
  }
  std::memcpy(rec, text.data(), n);
}

long Open(long kind, const char* path, std::initializer_list<ClTextAccessor*> layouts,
          std::unique_ptr<ClTextTarget>* out) {
  // Any failure below leaves the caller with null, since *out is set only after a successful open.
  out->reset();
  std::unique_ptr<ClTextTarget> target;
  ClTextFile* file = nullptr;
  ClTextClipboard* clip = nullptr;
  // The typed pointer is kept because the two classes' Open calls take different arguments.
  if (kind == 0) target.reset(file = new (std::nothrow) ClTextFile);
  else target.reset(clip = new (std::nothrow) ClTextClipboard);
  if (!target) return -10000;
  for (ClTextAccessor* a : layouts)
    if (target->Attach(a) < 0) return target->Abort(), -10500;
  if ((file ? file->Open(path ? path : "", 10) : clip->Open(2)) < 0) return target->Abort(), -10500;
  *out = std::move(target);
  return 0;
}

}  // namespace reporttext
