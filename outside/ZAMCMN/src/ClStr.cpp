// ClStr (see ClStr.h): cuts on character boundaries.
#include "ClStr.h"

#include <cstring>

#include "TextCut.h"

// Cuts one text into consecutive parts of at most widths[i] bytes, each starting where the last
// ended. The result counts the non-empty parts, while parts gets an entry for every width.
long ClStr::Split(const char* text, const long* widths, long count, std::vector<std::string>* parts) {
  if (parts) parts->clear();
  if (!parts || !widths || count <= 0) return 0;
  const size_t total = text ? std::strlen(text) : 0;
  size_t at = 0;
  long filled = 0;
  for (long i = 0; i < count; ++i) {
    const size_t limit = widths[i] > 0 ? size_t(widths[i]) : 0;
    const size_t n = wmtext::FitBytes(text ? text + at : "", total - at, limit);
    parts->emplace_back(text ? text + at : "", n);
    filled += n > 0 ? 1 : 0;
    at += n;
  }
  return filled;
}
