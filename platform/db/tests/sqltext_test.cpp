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

// A connection value is quoted only when it could end itself or add a key:
// ";", either quote, or a blank at an end; inside, a double quote doubles.
TEST(SqlText, ConnectionValuesCannotEndThemselves) {
  struct Case {
    const char* value;
    const char* written;
  } const cases[] = {
      {"", ""},
      {"sa", "sa"},
      {"mid dle", "mid dle"},                        // a blank inside is kept as it is
      {"x;uid=admin", "\"x;uid=admin\""},          // would have added a key
      {"it's", "\"it's\""},                        // a single quote could open a value
      {"say \"hi\"", "\"say \"\"hi\"\"\""},  // 2 double quotes: 4 inside the pair
      {" pad", "\" pad\""},                        // blanks at the ends would be trimmed
      {"pad ", "\"pad \""},
      {"\x83\x5c", "\x83\x5c"},                  // a CP932 letter with trail byte 0x5C
  };
  for (const Case& c : cases) EXPECT_EQ(wpdb::ConnValue(c.value), c.written) << c.value;
}

}  // namespace
