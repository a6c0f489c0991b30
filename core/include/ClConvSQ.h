// ClConvSQ: quoting of text that the database core writes into statements.
// Values between single quotes get their quotes doubled; names that stand
// in a statement without quotes are checked first, and bracketed names get
// their closing brackets doubled.
#pragma once

#include <string>

class ClConvSQ {
 public:
  ClConvSQ() = default;
  virtual ~ClConvSQ() = default;

  // target holds at least 2 * strlen(source) + 1 bytes.
  void SingleQuartForm(char* target, const char* source);

  // The same into a string (no length limit).
  static std::string Quoted(const char* source);
  // "]" doubled, for [name].
  static std::string Bracketed(const char* source);
  // A database, logical file or login name: 1 to 128 of letters, digits
  // (CP932 double-byte letters too) and _ $ # @ -; nothing that could end
  // a name or a statement.
  static bool IsValidName(const char* name);
  // A file or device path: no control characters, at most 259 bytes.
  static bool IsValidPath(const char* path);
  // One value of an OLE DB connection text: quoted when it holds a
  // character that would end or re-open the value (";", quotes, spaces at
  // its ends), so a value cannot bring in keys of its own.
  static std::string ConnValue(const char* value);
};
