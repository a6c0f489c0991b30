// Quoting of text values for statement text.
#include "db/sqltext.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlText, QuotesAreDoubled) {
  struct Case {
    const char* text;
    const char* quoted;
  } const cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"'", "''"},                     // one quote becomes two
      {"O'Neil", "O''Neil"},
      {"''", "''''"},                  // two become four
      {"a'b''c'", "a''b''''c''"},      // 1 + 2 + 1 quotes: 2 + 4 + 2
      {"\"x\"", "\"x\""},              // double quotes are left alone
      {"\x83\x5c'", "\x83\x5c''"},     // a CP932 letter with trail byte 0x5C, then a quote
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wpdb::SqlQuoted(c.text), c.quoted) << c.text;
    EXPECT_EQ(wpdb::SqlLiteral(c.text), std::string("'") + c.quoted + "'") << c.text;
  }
  EXPECT_EQ(wpdb::SqlQuoted(nullptr), "");
  EXPECT_EQ(wpdb::SqlLiteral(nullptr), "''");
}

TEST(SqlText, FixedFieldStopsAtItsWidthOrItsEnd) {
  const char field[6] = {'a', '\'', 'b', 'c', 'd', 'e'};  // no NUL inside the width
  EXPECT_EQ(wpdb::SqlQuoted(field, 3), "a''b");
  EXPECT_EQ(wpdb::SqlLiteral(field, 2), "'a'''");
  EXPECT_EQ(wpdb::SqlQuoted("x'", 10), "x''");  // ends before the width
  EXPECT_EQ(wpdb::SqlQuoted("abc", 0), "");
}

}  // namespace
