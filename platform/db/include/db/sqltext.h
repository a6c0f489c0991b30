// A text as a value inside statement text: every single quote doubled.
// Byte by byte is safe for CP932, whose trail bytes are never 0x27. Where a
// statement can bind its values, binding is better than this.
#pragma once

#include <cstddef>
#include <string>

namespace wpdb {

// The text with its quotes doubled, without the enclosing quotes; a null
// text is empty. The second form reads at most maxBytes (a fixed field).
std::string SqlQuoted(const char* text);
std::string SqlQuoted(const char* text, size_t maxBytes);
// The same between single quotes: 'it''s'.
std::string SqlLiteral(const char* text);
std::string SqlLiteral(const char* text, size_t maxBytes);

// One value of an OLE DB connection text ("key=value;..."), as the
// component reads it back: in double quotes, each one doubled, when it
// holds ";", a quote or a blank at an end, so a value can neither end
// itself nor bring in keys of its own; otherwise as it is.
std::string ConnValue(const std::string& value);

}  // namespace wpdb
