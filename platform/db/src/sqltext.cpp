// Quoting of text values written into statement text and connection text.
#include "db/sqltext.h"

#include <cstring>

namespace wpdb {

std::string SqlQuoted(const char* text, size_t maxBytes) {
  std::string r;
  if (!text) return r;
  const size_t n = strnlen(text, maxBytes);
  r.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    r += text[i];
    if (text[i] == '\'') r += '\'';
  }
  return r;
}

std::string SqlQuoted(const char* text) { return SqlQuoted(text, static_cast<size_t>(-1)); }

std::string SqlLiteral(const char* text, size_t maxBytes) { return "'" + SqlQuoted(text, maxBytes) + "'"; }

std::string SqlLiteral(const char* text) { return "'" + SqlQuoted(text) + "'"; }

std::string ConnValue(const std::string& v) {
  const bool plain =
      v.find_first_of(";'\"") == std::string::npos && (v.empty() || (v.front() != ' ' && v.back() != ' '));
  if (plain) return v;
  std::string r = "\"";
  for (char c : v) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

}  // namespace wpdb
