// libFuzzer target: the statement sorter, the argument parser and the
// rewrites must never crash or hang on any text, and what the parser
// accepts must be a list of values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/sql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string err, out;
  wpdb::Statement s;
  wpdb::SortStatement(text, &s, &err);
  std::vector<wpdb::Value> args;
  wpdb::ParseArgs(text, &args, &err);
  wpdb::RewriteSql(text, [](std::string_view c) { return c.size() % 2 == 0; }, &out, &err);
  wpdb::CanonicalDate(text, &out, true);
  return 0;
}
