// Quoting and name checks for statement text.
#include "ClConvSQ.h"

#include <cstring>

#include "db/sqltext.h"

void ClConvSQ::SingleQuartForm(char* target, const char* source) {
  if (!target) return;
  const std::string q = wpdb::SqlQuoted(source);
  std::memcpy(target, q.c_str(), q.size() + 1);
}

std::string ClConvSQ::Quoted(const char* source) { return wpdb::SqlQuoted(source); }

std::string ClConvSQ::Bracketed(const char* source) {
  std::string r;
  for (const char* p = source ? source : ""; *p; ++p) {
    r += *p;
    if (*p == ']') r += ']';
  }
  return r;
}

bool ClConvSQ::IsValidName(const char* name) {
  if (!name) return false;
  size_t n = std::strlen(name);
  if (n == 0 || n > 128) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead) {
      unsigned char t = i + 1 < n ? static_cast<unsigned char>(name[i + 1]) : 0;
      if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) return false;
      ++i;
      continue;
    }
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' ||
              c == '#' || c == '@' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool ClConvSQ::IsValidPath(const char* path) {
  if (!path) return false;
  size_t n = std::strlen(path);
  if (n == 0 || n > 259) return false;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(path[i]) < 0x20) return false;
  return true;
}

std::string ClConvSQ::ConnValue(const char* value) { return wpdb::ConnValue(value ? value : ""); }
