// String helpers of the common library on CP932 text.
#pragma once

#include <string>
#include <vector>

class ClStr {
 public:
  // Cuts text into parts of at most widths[0], widths[1], ... bytes, never
  // inside a double-byte character; what the last width cannot hold is
  // dropped. Parts after the text ends are empty. Returns the number of
  // parts that hold text (0 for a null or empty text).
  static long Split(const char* text, const long* widths, long count, std::vector<std::string>* parts);
};
