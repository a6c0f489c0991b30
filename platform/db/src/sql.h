// Statement sorter: tells a text's form (procedure call, instance
// statement, plain SQL), parses call arguments into typed values and
// rewrites plain T-SQL for the engine. Works on UTF-8 text.
#pragma once

#include <map>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "db/procs.h"

namespace wpdb {

// A token is a view into its Tokens' copy of the text, where quotes are
// undone in place: splitting a statement copies nothing per token.
struct Token {
  enum Kind { Word, Number, String, Ident, Op, Param, End };
  Kind kind;
  std::string_view text;  // String: unquoted content; Ident: unbracketed name; Word: as written
  size_t pos = 0;         // offset in the source
  bool national = false;
};
struct Tokens {
  std::string text;  // the source, quotes undone in place
  std::vector<Token> list;
};

// Splits into tokens, reusing out's storage; false on an unterminated quote
// or bracket.
bool Tokenize(std::string_view sql, Tokens* out, std::string* err);

// Parses "a, b, ..." into values: integers, decimals, 'text' with doubled
// quotes (N'' too), NULL, 0x hex bytes. Empty text gives no arguments.
bool ParseArgs(std::string_view args, std::vector<Value>* out, std::string* err);

// A call argument as parsed, without a copy: text and blob bytes point
// into the statement's token text.
struct Arg {
  Value::Kind kind = Value::Null;
  int64_t i = 0;
  double d = 0;
  std::string_view s;
  Value ToValue() const { return {kind, i, d, std::string(s)}; }
};

enum class Kind {
  Call, Use, Attach, DropDb, Detach, UserMode, AddFile, RemoveFile, Backup, Restore, HeaderOnly, FileListOnly,
  Shrink, Reindex, AddLogin, AddRoleMember, Plain
};

struct Statement {
  Kind kind = Kind::Plain;
  std::string name;                         // procedure or database
  std::vector<Value> args;                  // Call, AddLogin, AddRoleMember, Detach
  std::vector<Arg> call_args;               // Call: the arguments in place (see SortInto)
  std::string device;                       // Backup / Restore / HeaderOnly / FileListOnly: disk file
  std::map<std::string, std::string> opts;  // upper-case option -> value ("" for flags)
  std::vector<std::pair<std::string, std::string>> files;  // Attach: (logical, path); Restore: MOVE pairs
  std::string table;                        // Reindex: table; AddFile/RemoveFile: logical name
  bool if_exists = false;                   // Reindex guarded by "if exists(... sysobjects ...)"
  bool single_user = false;                 // UserMode
  std::string sql;                          // Plain: the UTF-8 text
  Tokens tokens;                            // what call_args point into
};

// Sorts one statement; a second statement in the text is an error.
bool SortStatement(std::string_view utf8, Statement* out, std::string* err);
// The same for the executor: reuses out's storage, and leaves the arguments
// of a Call in call_args only (valid until out is sorted again).
bool SortInto(std::string_view utf8, Statement* out, std::string* err);

// The executor's path for a procedure call ("exec name args", "{call
// name(args)}"): parses out->tokens.text, which holds the statement, in place
// (quotes undone and hex decoded where they stand) straight into
// out->call_args, without a token list. False for any other text, and for a
// call that is not well formed; the caller then sorts a fresh copy with
// SortInto, which gives the reason.
// With `utf8`, out->tokens.text holds the statement as CP932 and is parsed
// as it stands: outside quotes only ASCII is taken (anything else is left
// to the sorter), so no byte there can be part of a double-byte character,
// and only the text arguments that hold such characters are converted, into
// *utf8, where they then point. The values are those of the UTF-8 parse.
bool ParseCallInPlace(Statement* out, std::string* utf8 = nullptr);
// Whether any byte is 0x80 or above (eight at a time).
bool HasHighByte(std::string_view s);

// Rewrites plain T-SQL for an engine. `is_date_column` tells whether a
// column name holds date-times, so that date literals compared with it are
// put in the stored form. The PostgreSQL dialect also maps the column
// types of CREATE TABLE, T-SQL functions and quoted names (folded to lower
// case, as the server folds plain ones); parameter markers stay as written.
enum class Dialect { Sqlite, Postgres };
bool RewriteSqlImpl(std::string_view utf8, bool (*is_date)(void*, std::string_view), void* ctx, std::string* out,
                    std::string* err, Dialect dialect = Dialect::Sqlite);
template <class F>
bool RewriteSql(std::string_view utf8, F&& is_date_column, std::string* out, std::string* err,
                Dialect dialect = Dialect::Sqlite) {
  return RewriteSqlImpl(
      utf8, [](void* c, std::string_view n) { return (*static_cast<std::remove_reference_t<F>*>(c))(n); },
      const_cast<void*>(static_cast<const void*>(&is_date_column)), out, err, dialect);
}

// Date-time text in any accepted form -> "YYYY-MM-DD HH:MM:SS"; false when
// the text is no date.
bool CanonicalDate(std::string_view text, std::string* out, bool allow_compact);
// Whether text has the shape of the stored form "YYYY-MM-DD HH:MM:SS"
// (digits where digits go), which CanonicalDate gives back unchanged or
// refuses.
bool IsStoredDate(std::string_view text);
// Whether text of the stored shape is a date and time the engine keeps:
// years 1753 to 9999, real months, days and times.
bool StoredDateValid(std::string_view text);

std::string Upper(std::string_view s);

}  // namespace wpdb
