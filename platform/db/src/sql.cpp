// Tokenizer, argument parser, statement sorter and the T-SQL rewrites.
// Argument text never becomes SQL: call arguments come out as values that
// the executor binds as parameters.
#include "sql.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "bind.h"
#include "db/sqltext.h"

namespace wpdb {

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

namespace {

// ASCII classes by hand: the tokenizer must not follow the C locale, and
// it runs over every call's text.
constexpr bool SpaceByHand(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool HexDigit(unsigned char c) { return Digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
constexpr bool Alnum(unsigned char c) { return Digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool WordCharByHand(unsigned char c) {
  return Alnum(c) || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80;
}
// The two classes every byte of a call meets, as one table lookup each.
struct ByteClasses {
  bool space[256] = {};
  bool word[256] = {};
  constexpr ByteClasses() {
    for (int c = 0; c < 256; ++c) {
      space[c] = SpaceByHand(static_cast<unsigned char>(c));
      word[c] = WordCharByHand(static_cast<unsigned char>(c));
    }
  }
};
constexpr ByteClasses kClasses;
constexpr bool Space(unsigned char c) { return kClasses.space[c]; }
constexpr bool WordChar(unsigned char c) { return kClasses.word[c]; }

// The leading digits of the eight bytes at p (the first byte the most
// significant): how many there are (0 to 8) and their value.
inline unsigned LeadingDigits(const char* p, uint64_t* value) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  // A byte is a digit when its high nibble is 3 and adding 6 keeps it so;
  // a carry out of a later byte cannot reach the earlier ones.
  const uint64_t hi = 0xF0F0F0F0F0F0F0F0ull;
  const uint64_t odd = ((x & hi) | (((x + 0x0606060606060606ull) & hi) >> 4)) ^ 0x3333333333333333ull;
  const unsigned n = odd ? unsigned(__builtin_ctzll(odd)) / 8 : 8;
  if (n == 0) return 0;
  // Borrows of the subtraction run from a byte to the later ones, which
  // the shift drops with the bytes past the digits.
  uint64_t d = (x - 0x3030303030303030ull) << (8 * (8 - n));
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  *value = d;
  return n;
}

bool SameUpper(std::string_view a, std::string_view upper) {
  if (a.size() != upper.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (AsciiUpper(a[k]) != upper[k]) return false;
  return true;
}
// Words and operators are literals: their lengths are known here.
template <size_t N>
bool Is(const Token& t, const char (&word)[N]) {
  return t.kind == Token::Word && SameUpper(t.text, std::string_view(word, N - 1));
}
bool Is(const Token& t, std::string_view word) { return t.kind == Token::Word && SameUpper(t.text, word); }
// The keywords that may follow a number with no blank between them.
bool NumberEndingKeyword(std::string_view w) {
  static const char* const kWords[] = {"AND",   "OR",    "ORDER", "GROUP", "WHERE", "FROM",  "HAVING",
                                       "UNION", "BETWEEN", "LIKE", "IN",   "IS",    "NOT",   "THEN",
                                       "ELSE",  "END",   "WHEN",  "ASC",   "DESC",  "EXCEPT", "INTERSECT"};
  for (const char* k : kWords)
    if (SameUpper(w, k)) return true;
  return false;
}
template <size_t N>
bool IsOp(const Token& t, const char (&op)[N]) {
  return t.kind == Token::Op && t.text.size() == N - 1 && std::memcmp(t.text.data(), op, N - 1) == 0;
}
bool IsOp(const Token& t, std::string_view op) { return t.kind == Token::Op && t.text == op; }
std::string SqlStr(std::string_view v) { return std::string(v); }

}  // namespace

bool Tokenize(std::string_view src, Tokens* out, std::string* err) {
  out->list.clear();
  out->text.assign(src.data(), src.size());
  char* s = out->text.data();
  size_t i = 0, n = out->text.size();
  auto push = [&](Token::Kind kind, size_t at, size_t from, size_t len, bool national = false) {
    out->list.push_back(Token{kind, std::string_view(s + from, len), at, national});
  };
  while (i < n) {
    unsigned char c = s[i];
    if (Space(c)) {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t e = out->text.find("*/", i + 2);
      if (e == std::string::npos) {
        *err = "unterminated comment";
        return false;
      }
      i = e + 2;
      continue;
    }
    const size_t at = i;
    if ((c == 'X' || c == 'x') && i + 1 < n && s[i + 1] == '\'') {  // X'01AB' blob literal, kept as written
      size_t e = out->text.find('\'', i + 2);
      if (e == std::string::npos) {
        *err = "unterminated quoted text";
        return false;
      }
      push(Token::Word, at, i, e + 1 - i);
      i = e + 1;
      continue;
    }
    bool national = false;
    if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') {
      national = true;
      ++i;
      c = '\'';
    }
    if (c == '\'' || c == '"' || c == '[') {
      // The content moves left over each doubled quote; it never grows, so
      // the text after it is untouched.
      const char close = c == '[' ? ']' : static_cast<char>(c);
      const size_t begin = i + 1;
      size_t w = begin, j = begin;
      for (;;) {
        const void* hit = j < n ? std::memchr(s + j, close, n - j) : nullptr;
        if (!hit) {
          *err = c == '\'' ? "unterminated quoted text" : "unterminated quoted name";
          return false;
        }
        size_t e = static_cast<size_t>(static_cast<const char*>(hit) - s);
        if (w != j) std::memmove(s + w, s + j, e - j);
        w += e - j;
        if (e + 1 < n && s[e + 1] == close) {
          s[w++] = close;
          j = e + 2;
          continue;
        }
        j = e;
        break;
      }
      push(c == '\'' ? Token::String : Token::Ident, at, begin, w - begin, national);
      i = j + 1;
      continue;
    }
    if (Digit(c) || (c == '.' && i + 1 < n && Digit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i;
      Token::Kind kind = Token::Number;
      if (c == '0' && j + 1 < n && (s[j + 1] == 'x' || s[j + 1] == 'X')) {
        j += 2;
        while (j < n && HexDigit(static_cast<unsigned char>(s[j]))) ++j;
      } else {
        while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
        if (j < n && s[j] == '.') {
          ++j;
          while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
        }
        if (j < n && (s[j] == 'e' || s[j] == 'E')) {
          size_t k = j + 1;
          if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
          if (k < n && Digit(static_cast<unsigned char>(s[k]))) {
            j = k;
            while (j < n && Digit(static_cast<unsigned char>(s[j]))) ++j;
          }
        }
      }
      if (j < n && WordChar(static_cast<unsigned char>(s[j])) && !(s[j] == '@')) {
        // "12abc" is a name, as in T-SQL, but "202412AND" is a number and a
        // keyword: T-SQL ends a number where a keyword begins.
        size_t w = j;
        while (w < n && WordChar(static_cast<unsigned char>(s[w]))) ++w;
        if (!NumberEndingKeyword(std::string_view(s + j, w - j))) {
          j = w;
          kind = Token::Word;
        }
      }
      push(kind, at, i, j - i);
      i = j;
      continue;
    }
    if (WordChar(c)) {
      size_t j = i;
      while (j < n && WordChar(static_cast<unsigned char>(s[j]))) ++j;
      push(Token::Word, at, i, j - i);
      i = j;
      continue;
    }
    static const char* const kTwo[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||", "=="};
    size_t len = 1;
    if (i + 1 < n && (c == '<' || c == '>' || c == '!' || c == '|' || c == '='))
      for (const char* op : kTwo)
        if (s[i] == op[0] && s[i + 1] == op[1]) len = 2;
    push(Token::Op, at, i, len);
    i += len;
  }
  out->list.push_back(Token{Token::End, {}, n, false});
  return true;
}

namespace {

// Decodes hex digits into the bytes at `to`, which may be the digits' own
// place: each byte is written behind the two digits it comes from.
bool HexValue(std::string_view hex, char* to) {
  if (hex.size() % 2) return false;
  auto d = [](char c) { return Digit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (size_t i = 0; i < hex.size(); i += 2) to[i / 2] = static_cast<char>(d(hex[i]) * 16 + d(hex[i + 1]));
  return true;
}

double ToReal(std::string_view digits, bool neg) {
  char buf[64];
  std::string big;
  const char* p = buf;
  if (digits.size() < sizeof buf) {
    std::memcpy(buf, digits.data(), digits.size());
    buf[digits.size()] = 0;
  } else {
    big.assign(digits);
    p = big.c_str();
  }
  double v = std::strtod(p, nullptr);
  return neg ? -v : v;
}

// One value at tokens[*i]; advances past it. Hex bytes are decoded in the
// token text's place.
bool ParseValue(Tokens& tk, size_t* i, Arg* v, std::string* err) {
  const std::vector<Token>& t = tk.list;
  bool neg = false;
  if (IsOp(t[*i], "-") || IsOp(t[*i], "+")) {
    neg = t[*i].text == "-";
    ++*i;
    if (t[*i].kind != Token::Number) {
      *err = "a sign must be followed by a number";
      return false;
    }
  }
  const Token& k = t[*i];
  *v = Arg{};
  if (k.kind == Token::Number) {
    if (k.text.size() > 1 && (k.text[1] == 'x' || k.text[1] == 'X')) {
      char* to = tk.text.data() + (k.text.data() - tk.text.data());
      if (neg || !HexValue(k.text.substr(2), to)) {
        *err = "bad hexadecimal value " + SqlStr(k.text);
        return false;
      }
      v->kind = Value::Blob;
      v->s = std::string_view(to, (k.text.size() - 2) / 2);
    } else if (std::any_of(k.text.begin(), k.text.end(), [](char ch) { return ch == '.' || ch == 'e' || ch == 'E'; })) {
      v->kind = Value::Real;
      v->d = ToReal(k.text, neg);
    } else {
      // Digits only: past the 64-bit range the value is a decimal, as strtoll
      // reports ERANGE.
      uint64_t mag = 0;
      bool over = false;
      for (char ch : k.text) {
        unsigned dg = static_cast<unsigned>(ch - '0');
        if (mag > (UINT64_MAX - dg) / 10) {
          over = true;
          break;
        }
        mag = mag * 10 + dg;
      }
      const uint64_t limit = neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
      if (over || mag > limit) {
        v->kind = Value::Real;
        v->d = ToReal(k.text, neg);
      } else {
        v->kind = Value::Int;
        v->i = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
      }
    }
  } else if (k.kind == Token::String) {
    v->kind = Value::Text;
    v->s = k.text;
  } else if (Is(k, "NULL")) {
    v->kind = Value::Null;
  } else {
    *err = k.kind == Token::End ? "a value is missing" : "not a value: " + SqlStr(k.text);
    return false;
  }
  ++*i;
  return true;
}

bool ParseValueList(Tokens& tk, size_t i, size_t end, std::vector<Arg>* out, std::string* err) {
  const std::vector<Token>& t = tk.list;
  out->clear();
  if (i == end) return true;
  for (;;) {
    Arg v;
    if (!ParseValue(tk, &i, &v, err)) return false;
    out->push_back(v);
    if (i == end) return true;
    if (!IsOp(t[i], ",")) {
      *err = t[i].kind == Token::End ? "a value is missing" : "unexpected text after a value: " + SqlStr(t[i].text);
      return false;
    }
    ++i;
    if (i == end) {
      *err = "a value is missing after ','";
      return false;
    }
  }
}

void ToValues(const std::vector<Arg>& in, std::vector<Value>* out) {
  out->clear();
  out->reserve(in.size());
  for (const Arg& a : in) out->push_back(a.ToValue());
}

// Statement parser over the token list with one cursor.
struct P {
  Tokens& tk;
  const std::vector<Token>& t;
  size_t i = 0;
  std::string* err;
  bool Word(const char* w) {
    if (!Is(t[i], w)) return false;
    ++i;
    return true;
  }
  bool Op(const char* o) {
    if (!IsOp(t[i], o)) return false;
    ++i;
    return true;
  }
  bool Fail(const std::string& m) {
    *err = m;
    return false;
  }
  bool Expect(const char* w) { return Word(w) || Fail(std::string("expected ") + w); }
  bool ExpectOp(const char* o) { return Op(o) || Fail(std::string("expected '") + o + "'"); }
  bool Name(std::string* out) {
    if (t[i].kind == Token::Word || t[i].kind == Token::Ident) {
      *out = t[i++].text;
      return true;
    }
    return Fail("a name is missing");
  }
  bool Text(std::string* out) {
    if (t[i].kind == Token::String) {
      *out = t[i++].text;
      return true;
    }
    return Fail("quoted text is missing");
  }
  bool NameOrText(std::string* out) { return t[i].kind == Token::String ? Text(out) : Name(out); }
  bool AtEnd() { return t[i].kind == Token::End || (IsOp(t[i], ";") && t[i + 1].kind == Token::End); }
  bool Done() { return AtEnd() || Fail("unexpected text: " + SqlStr(t[i].text)); }
  bool Integer(std::string* out) {
    if (t[i].kind == Token::Number) {
      *out = t[i++].text;
      return true;
    }
    return Fail("a number is missing");
  }
};

// ( NAME = x, FILENAME = 'f' [, SIZE = ...] )
bool FileSpec(P& p, std::string* logical, std::string* path) {
  if (!p.ExpectOp("(")) return false;
  while (!p.Op(")")) {
    std::string key;
    if (!p.Name(&key) || !p.ExpectOp("=")) return false;
    std::string val;
    if (p.t[p.i].kind == Token::Number) val = p.t[p.i++].text;
    else if (!p.NameOrText(&val)) return false;
    key = Upper(key);
    if (key == "NAME") *logical = val;
    else if (key == "FILENAME") *path = val;
    if (!p.Op(",") && !IsOp(p.t[p.i], ")")) return p.Fail("expected ',' or ')'");
  }
  return true;
}

bool SqlDevice(P& p, Statement* s) {
  if (p.Word("TAPE")) return p.Fail("tape devices are not available");
  if (!p.Expect("DISK") || !p.ExpectOp("=")) return false;
  return p.Text(&s->device);
}

bool WithOptions(P& p, Statement* s) {
  if (!p.Word("WITH")) return p.Done();
  do {
    std::string key;
    if (!p.Name(&key)) return false;
    key = Upper(key);
    if (key == "MOVE") {
      std::string l, ph;
      if (!p.Text(&l) || !p.Expect("TO") || !p.Text(&ph)) return false;
      s->files.emplace_back(l, ph);
      continue;
    }
    std::string val;
    if (p.Op("=")) {
      if (p.t[p.i].kind == Token::Number) val = p.t[p.i++].text;
      else if (!p.NameOrText(&val)) return false;
    }
    s->opts[key] = val;
  } while (p.Op(","));
  return p.Done();
}

bool ProcCall(P& p, std::string_view text, Statement* s, bool braces) {
  if (!p.Name(&s->name)) return false;
  while (p.Op(".")) {  // dbo.name: keep the last part
    if (!p.Name(&s->name)) return false;
  }
  size_t args_begin = p.i, args_end;
  if (braces) {
    if (p.Op("(")) {
      args_begin = p.i;
      // arguments end at the last ')' before '}'
      size_t close = p.t.size() - 1;
      while (close > p.i && !IsOp(p.t[close], ")")) --close;
      if (close <= p.i && !IsOp(p.t[p.i], ")")) return p.Fail("expected ')'");
      args_end = IsOp(p.t[p.i], ")") && close <= p.i ? p.i : close;
      p.i = args_end + 1;
    } else {
      args_end = p.i;
    }
    if (!p.ExpectOp("}")) return false;
    if (!p.Done()) return false;
  } else {
    args_end = p.i;
    while (!p.AtEnd()) {
      if (IsOp(p.t[p.i], ";")) return p.Fail("only one statement may be sent at a time");
      ++p.i;
    }
    args_end = p.i;
  }
  (void)text;
  if (!ParseValueList(p.tk, args_begin, args_end, &s->call_args, p.err)) return false;
  if (SameUpper(s->name, "SP_DETACH_DB")) s->kind = Kind::Detach;
  else if (SameUpper(s->name, "SP_ADDLOGIN")) s->kind = Kind::AddLogin;
  else if (SameUpper(s->name, "SP_ADDSRVROLEMEMBER")) s->kind = Kind::AddRoleMember;
  else s->kind = Kind::Call;
  if (s->kind != Kind::Call) ToValues(s->call_args, &s->args);
  return true;
}

bool SqlInstance(P& p, std::string_view text, Statement* s) {
  const auto& t = p.t;
  if (IsOp(t[0], "{")) {
    p.i = 1;
    return p.Expect("CALL") && ProcCall(p, text, s, true);
  }
  if (p.Word("EXEC") || p.Word("EXECUTE")) return ProcCall(p, text, s, false);
  if (t[0].kind == Token::Word && t[0].text.size() >= 3 && SameUpper(t[0].text.substr(0, 3), "SP_")) return ProcCall(p, text, s, false);
  if (p.Word("USE")) {
    s->kind = Kind::Use;
    return p.Name(&s->name) && p.Done();
  }
  if (Is(t[0], "CREATE") && Is(t[1], "DATABASE")) {
    p.i = 2;
    s->kind = Kind::Attach;
    if (!p.Name(&s->name) || !p.Expect("ON")) return false;
    p.Word("PRIMARY");
    bool log = false;
    for (;;) {
      std::string l, f;
      if (!FileSpec(p, &l, &f)) return false;
      if (f.empty()) return p.Fail("FILENAME is missing");
      s->files.emplace_back(log ? "LOG:" + l : l, f);
      if (p.Op(",")) continue;
      if (!log && p.Word("LOG")) {
        if (!p.Expect("ON")) return false;
        log = true;
        continue;
      }
      break;
    }
    return p.Expect("FOR") && p.Expect("ATTACH") && p.Done();
  }
  if (Is(t[0], "DROP") && Is(t[1], "DATABASE")) {
    p.i = 2;
    s->kind = Kind::DropDb;
    return p.Name(&s->name) && p.Done();
  }
  if (Is(t[0], "ALTER") && Is(t[1], "DATABASE")) {
    p.i = 2;
    if (!p.Name(&s->name)) return false;
    if (p.Word("SET")) {
      s->kind = Kind::UserMode;
      if (p.Word("SINGLE_USER")) {
        s->single_user = true;
        if (p.Word("WITH") && !(p.Expect("ROLLBACK") && p.Expect("IMMEDIATE"))) return false;
      } else if (!p.Word("MULTI_USER")) {
        return p.Fail("only SINGLE_USER and MULTI_USER can be set");
      }
      return p.Done();
    }
    if (p.Word("ADD")) {
      s->kind = Kind::AddFile;
      if (p.Word("LOG")) s->opts["LOG"] = "";
      std::string path;
      return p.Expect("FILE") && FileSpec(p, &s->table, &path) && (s->device = path, true) && p.Done();
    }
    if (p.Word("REMOVE")) {
      s->kind = Kind::RemoveFile;
      return p.Expect("FILE") && p.NameOrText(&s->table) && p.Done();
    }
    return p.Fail("unsupported ALTER DATABASE");
  }
  if (p.Word("BACKUP")) {
    s->kind = Kind::Backup;
    return p.Expect("DATABASE") && p.Name(&s->name) && p.Expect("TO") && SqlDevice(p, s) && WithOptions(p, s);
  }
  if (p.Word("RESTORE")) {
    if (p.Word("HEADERONLY")) s->kind = Kind::HeaderOnly;
    else if (p.Word("FILELISTONLY")) s->kind = Kind::FileListOnly;
    else if (p.Word("DATABASE")) {
      s->kind = Kind::Restore;
      if (!p.Name(&s->name)) return false;
    } else {
      return p.Fail("unsupported RESTORE");
    }
    return p.Expect("FROM") && SqlDevice(p, s) && WithOptions(p, s);
  }
  bool guarded = false;
  std::string guard_table;
  if (Is(t[0], "IF")) {
    // if exists(select * from sysobjects where name = 'X' and type = 'U') DBCC DBREINDEX (...)
    p.i = 1;
    if (!p.Expect("EXISTS") || !p.ExpectOp("(") || !p.Expect("SELECT") || !p.ExpectOp("*") || !p.Expect("FROM") ||
        !p.Expect("SYSOBJECTS") || !p.Expect("WHERE") || !p.Expect("NAME") || !p.ExpectOp("=") ||
        !p.Text(&guard_table) || !p.Expect("AND") || !p.Expect("TYPE") || !p.ExpectOp("="))
      return false;
    std::string ty;
    if (!p.Text(&ty) || Upper(ty) != "U" || !p.ExpectOp(")")) return p.Fail("unsupported IF statement");
    guarded = true;
    if (!Is(t[p.i], "DBCC")) return p.Fail("unsupported IF statement");
  }
  if (p.Word("DBCC")) {
    if (p.Word("SHRINKDATABASE")) {
      s->kind = Kind::Shrink;
      if (!p.ExpectOp("(") || !p.NameOrText(&s->name)) return false;
      while (!p.Op(")")) {
        if (p.AtEnd()) return p.Fail("expected ')'");
        ++p.i;
      }
      return p.Done();
    }
    if (p.Word("DBREINDEX")) {
      s->kind = Kind::Reindex;
      std::string target;
      if (!p.ExpectOp("(") || !p.NameOrText(&target) || !p.ExpectOp(")") || !p.Done()) return false;
      // 'db.dbo.table'
      size_t a = target.find('.'), b = target.rfind('.');
      if (a == std::string::npos) return p.Fail("expected 'database.dbo.table'");
      s->name = target.substr(0, a);
      s->table = target.substr(b + 1);
      s->if_exists = guarded;
      if (guarded && Upper(guard_table) != Upper(s->table)) return p.Fail("unsupported IF statement");
      return true;
    }
    return p.Fail("unsupported DBCC command");
  }
  return false;  // not an instance statement
}

}  // namespace

bool ParseArgs(std::string_view args, std::vector<Value>* out, std::string* err) {
  Tokens tk;
  if (!Tokenize(args, &tk, err)) return false;
  for (const Token& k : tk.list)
    if (IsOp(k, ";")) return *err = "only one statement may be sent at a time", false;
  std::vector<Arg> views;
  if (!ParseValueList(tk, 0, tk.list.size() - 1, &views, err)) return false;
  ToValues(views, out);
  return true;
}

bool SortStatement(std::string_view utf8, Statement* out, std::string* err) {
  if (!SortInto(utf8, out, err)) return false;
  if (out->kind == Kind::Call) ToValues(out->call_args, &out->args);
  return true;
}

bool SortInto(std::string_view utf8, Statement* out, std::string* err) {
  out->kind = Kind::Plain;
  out->name.clear();
  out->args.clear();
  out->call_args.clear();
  out->device.clear();
  out->opts.clear();
  out->files.clear();
  out->table.clear();
  out->if_exists = false;
  out->single_user = false;
  out->sql.clear();
  if (!Tokenize(utf8, &out->tokens, err)) return false;
  const std::vector<Token>& t = out->tokens.list;
  if (t[0].kind == Token::End) return *err = "the statement is empty", false;
  P p{out->tokens, t, 0, err};
  err->clear();
  if (SqlInstance(p, utf8, out)) return true;
  if (!err->empty()) return false;
  // Plain SQL: one statement only.
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (IsOp(t[i], ";") && t[i + 1].kind != Token::End) return *err = "only one statement may be sent at a time", false;
  static const char* const kPlain[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"};
  bool ok = false;
  for (const char* w : kPlain) ok = ok || Is(t[0], w);
  if ((Is(t[0], "CREATE") || Is(t[0], "DROP")) &&
      (Is(t[1], "TABLE") || Is(t[1], "INDEX") || Is(t[1], "VIEW") || Is(t[1], "UNIQUE") || Is(t[1], "TRIGGER")))
    ok = true;
  if (Is(t[0], "ALTER") && Is(t[1], "TABLE")) ok = true;
  if (!ok) return *err = "unsupported statement: " + SqlStr(t[0].text), false;
  out->kind = Kind::Plain;
  out->sql = std::string(utf8);
  return true;
}

// ---- procedure calls in place

namespace {

// A cursor over the statement's own bytes; every step checks the end.
struct InPlace {
  char* s;
  size_t n;
  size_t i = 0;
  void Skip() {
    while (i < n && Space(static_cast<unsigned char>(s[i]))) ++i;
  }
  bool At(char c) const { return i < n && s[i] == c; }
  // A keyword, case-insensitive, not followed by a name character.
  template <size_t N>
  bool Keyword(const char (&upper)[N]) {
    constexpr size_t len = N - 1;
    if (n - i < len) return false;
    for (size_t k = 0; k < len; ++k)
      if (AsciiUpper(s[i + k]) != upper[k]) return false;
    if (i + len < n && WordChar(static_cast<unsigned char>(s[i + len]))) return false;
    i += len;
    return true;
  }
};

}  // namespace

bool HasHighByte(std::string_view s) {
  size_t i = 0;
  for (uint64_t x; i + 8 <= s.size(); i += 8) {
    std::memcpy(&x, s.data() + i, 8);
    if (x & 0x8080808080808080ull) return true;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return true;
  return false;
}

namespace {

// The quick parser works on local pointers: the text is written through
// (quotes undone in place), and a char store may alias any member or
// vector the compiler would otherwise have to read again after it.
inline char* SkipSpace(char* p, char* const end) {
  while (p < end && Space(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The first quote at or after p, eight bytes at a time; null when none.
inline char* FindQuote(char* p, char* const end) {
  for (uint64_t x; end - p >= 8; p += 8) {
    std::memcpy(&x, p, 8);
    const uint64_t y = x ^ 0x2727272727272727ull;
    // The lowest byte flagged is a zero byte of y (higher ones may be false).
    const uint64_t z = (y - 0x0101010101010101ull) & ~y & 0x8080808080808080ull;
    if (z) return p + __builtin_ctzll(z) / 8;
  }
  for (; p < end; ++p)
    if (*p == '\'') return p;
  return nullptr;
}

// n bytes (sizeof(W) <= n <= 2 * sizeof(W)) as two overlapping words, both
// read before either is written.
template <class W>
inline void MoveTwoWords(char* to, const char* from, size_t n) {
  W a, b;
  std::memcpy(&a, from, sizeof a);
  std::memcpy(&b, from + n - sizeof b, sizeof b);
  std::memcpy(to, &a, sizeof a);
  std::memcpy(to + n - sizeof b, &b, sizeof b);
}

// n bytes from `from` to `to`, which lies before it (the runs may overlap).
inline void MoveLeft(char* to, const char* from, size_t n) {
  if (n >= 16) {
    std::memmove(to, from, n);
  } else if (n >= 8) {
    MoveTwoWords<uint64_t>(to, from, n);
  } else if (n >= 4) {
    MoveTwoWords<uint32_t>(to, from, n);
  } else {
    for (size_t k = 0; k < n; ++k) to[k] = from[k];
  }
}

// One value at p: the position after it, or null for anything the general
// parser should judge.
[[gnu::always_inline]] inline char* FastValue(char* p, char* const end, Arg* v) {
  *v = Arg{};
  bool neg = false, sign = false;
  if (p < end && (*p == '-' || *p == '+')) {
    if (p + 1 < end && p[0] == '-' && p[1] == '-') return nullptr;  // a comment
    neg = *p == '-';
    sign = true;
    p = SkipSpace(p + 1, end);
  }
  if (p >= end) return nullptr;
  unsigned char ch = static_cast<unsigned char>(*p);
  if (Digit(ch) || (ch == '.' && p + 1 < end && Digit(static_cast<unsigned char>(p[1])))) {
    char* const b = p;
    char* j = p;
    if (ch == '0' && j + 1 < end && (j[1] == 'x' || j[1] == 'X')) {
      if (sign) return nullptr;
      j += 2;
      while (j < end && HexDigit(static_cast<unsigned char>(*j))) ++j;
      if (j < end && WordChar(static_cast<unsigned char>(*j)) && *j != '@') return nullptr;
      std::string_view hex(b + 2, size_t(j - b - 2));
      if (!HexValue(hex, b + 2)) return nullptr;
      v->kind = Value::Blob;
      v->s = std::string_view(b + 2, hex.size() / 2);
      return j;
    }
    bool real = false;
    uint64_t mag = 0;
    bool over = false;
    {
      // Nineteen digits cannot overflow: a plain loop over them, and the
      // check only past them; up to eight at once while eight bytes remain.
      char* const plain = j + std::min<size_t>(19, size_t(end - j));
      unsigned got = 8;
      if (end - j >= 8) {
        uint64_t first = 0;
        got = LeadingDigits(j, &first);
        mag = first;
        j += got;
      }
      // Fewer than eight leading digits: the number's digits end there.
      if (got == 8)
        for (unsigned dg; j < plain && (dg = static_cast<unsigned char>(*j) - unsigned('0')) < 10; ++j)
          mag = mag * 10 + dg;
      if (j == plain)
        for (unsigned dg; j < end && (dg = static_cast<unsigned char>(*j) - unsigned('0')) < 10; ++j) {
          if (mag > (UINT64_MAX - dg) / 10) over = true;
          else if (!over) mag = mag * 10 + dg;
        }
    }
    if (j < end && *j == '.') {
      real = true;
      ++j;
      while (j < end && Digit(static_cast<unsigned char>(*j))) ++j;
    }
    if (j < end && (*j == 'e' || *j == 'E')) {
      char* k = j + 1;
      if (k < end && (*k == '+' || *k == '-')) ++k;
      if (k < end && Digit(static_cast<unsigned char>(*k))) {
        real = true;
        j = k;
        while (j < end && Digit(static_cast<unsigned char>(*j))) ++j;
      }
    }
    if (j < end && WordChar(static_cast<unsigned char>(*j)) && *j != '@') return nullptr;
    const uint64_t limit = neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (real || over || mag > limit) {
      v->kind = Value::Real;
      v->d = ToReal(std::string_view(b, size_t(j - b)), neg);
    } else {
      v->kind = Value::Int;
      v->i = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
    }
    return j;
  }
  if (sign) return nullptr;
  if ((ch == 'N' || ch == 'n') && p + 1 < end && p[1] == '\'') {
    ++p;
    ch = '\'';
  }
  if (ch == '\'') {
    // As the tokenizer does: the content moves left over each doubled quote.
    char* const begin = p + 1;
    char* w = begin;
    char* j = begin;
    for (;;) {
      char* e = FindQuote(j, end);
      if (!e) return nullptr;
      if (w != j) MoveLeft(w, j, size_t(e - j));
      w += e - j;
      if (e + 1 < end && e[1] == '\'') {
        *w++ = '\'';
        j = e + 2;
        continue;
      }
      j = e;
      break;
    }
    v->kind = Value::Text;
    v->s = std::string_view(begin, size_t(w - begin));
    return j + 1;
  }
  uint32_t word = 0;
  if (end - p >= 4) std::memcpy(&word, p, 4);
  // "null" in any case: setting 0x20 makes only N and n into n, U and u into u, L and l into l.
  if ((word | 0x20202020u) == (uint32_t('n') | uint32_t('u') << 8 | uint32_t('l') << 16 | uint32_t('l') << 24) &&
      !(end - p > 4 && WordChar(static_cast<unsigned char>(p[4])))) {
    v->kind = Value::Null;
    return p + 4;
  }
  return nullptr;
}

}  // namespace

bool ParseCallInPlace(Statement* out, std::string* utf8) {
  std::string& text = out->tokens.text;
  InPlace c{text.data(), text.size()};
  c.Skip();
  bool braces = false;
  if (c.At('{')) {
    ++c.i;
    c.Skip();
    if (!c.Keyword("CALL")) return false;
    braces = true;
  } else if (!c.Keyword("EXEC") && !c.Keyword("EXECUTE")) {
    return false;
  }
  c.Skip();
  // name, or owner.name: the last part counts
  size_t nb = c.i;
  for (;;) {
    nb = c.i;
    while (c.i < c.n && WordChar(static_cast<unsigned char>(c.s[c.i]))) ++c.i;
    if (c.i == nb) return false;
    if (c.At('.')) {
      ++c.i;
      continue;
    }
    break;
  }
  std::string_view name(c.s + nb, c.i - nb);
  if (utf8)
    for (char ch : name)
      if (static_cast<unsigned char>(ch) >= 0x80) return false;
  if (name.size() >= 3 && SameUpper(name.substr(0, 3), "SP_")) return false;  // the instance's own procedures
  std::vector<Arg>& args = out->call_args;
  size_t count = 0;
  c.Skip();
  bool parens = false;
  if (braces && c.At('(')) {
    parens = true;
    ++c.i;
    c.Skip();
  }
  bool open_list = braces ? parens && !c.At(')') : c.i < c.n && !c.At(';');
  if (open_list) {
    char* p = c.s + c.i;
    char* const end = c.s + c.n;
    if (args.size() < 16) args.resize(16);
    Arg* slot = args.data();
    size_t room = args.size();
    size_t used = 0;  // bytes of *utf8 taken by converted texts
    bool sized = false;
    for (;;) {
      if (count == room) {
        args.resize(2 * room);
        slot = args.data();
        room = args.size();
      }
      Arg& v = slot[count++];
      p = FastValue(p, end, &v);
      if (!p) return false;
      if (utf8 && v.kind == Value::Text && HasHighByte(v.s)) {
        // Sized once, at the first such text, for every byte from it to the
        // end (at most three bytes out for one in): the views of the texts
        // converted before stay valid.
        if (!sized) {
          const size_t need = 3 * size_t(end - v.s.data());
          if (utf8->size() < need) utf8->resize(need);
          sized = true;
        }
        const size_t n = Cp932ToUtf8At(v.s, utf8->data() + used);
        v.s = std::string_view(utf8->data() + used, n);
        used += n;
      }
      p = SkipSpace(p, end);
      if (p == end || *p != ',') break;
      p = SkipSpace(p + 1, end);
    }
    c.i = size_t(p - c.s);
  }
  if (parens) {
    if (!c.At(')')) return false;
    ++c.i;
    c.Skip();
  }
  if (braces) {
    if (!c.At('}')) return false;
    ++c.i;
    c.Skip();
  }
  if (c.At(';')) {
    ++c.i;
    c.Skip();
  }
  if (c.i != c.n) return false;
  args.resize(count);
  out->kind = Kind::Call;
  out->name.assign(name.data(), name.size());
  out->args.clear();
  out->tokens.list.clear();
  return true;
}

// ---- dates

namespace {
bool Digits(std::string_view s, size_t* i, int min, int max, int* v) {
  int n = 0, x = 0;
  while (*i < s.size() && n < max && std::isdigit(static_cast<unsigned char>(s[*i]))) {
    x = x * 10 + (s[(*i)++] - '0');
    ++n;
  }
  *v = x;
  return n >= min;
}
int DaysIn(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : d[m - 1];
}
}  // namespace

bool IsStoredDate(std::string_view s) {
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  for (size_t k : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
    if (!Digit(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

bool StoredDateValid(std::string_view s) {
  // Every date argument of every call comes here: the digits and the
  // separators are checked eight bytes at a time, over three overlapping
  // words (bytes 0-7, 8-15 and 11-18).
  if (s.size() != 19) return false;
  uint64_t w[3];
  std::memcpy(&w[0], s.data(), 8);
  std::memcpy(&w[1], s.data() + 8, 8);
  std::memcpy(&w[2], s.data() + 11, 8);
  // Per word: which bytes are digits (0xFF) and what the others must be.
  static constexpr uint64_t kDigit[3] = {0x00FFFF00FFFFFFFFull, 0xFFFF00FFFF00FFFFull, 0xFFFF000000000000ull};
  static constexpr uint64_t kSep[3] = {0x2D00002D00000000ull, 0x00003A0000200000ull, 0x00003A0000000000ull};
  static constexpr uint64_t kSepMask[3] = {0xFF0000FF00000000ull, 0x0000FF0000FF0000ull, 0x0000FF0000000000ull};
  uint64_t bad = 0;
  for (int k = 0; k < 3; ++k) {
    const uint64_t hi = 0xF0F0F0F0F0F0F0F0ull & kDigit[k], six = 0x0606060606060606ull & kDigit[k];
    // A digit has high nibble 3, and adding 6 keeps it 3 (a carry comes
    // only out of a byte of 0xFA or more, which fails the first test).
    bad |= ((w[k] & hi) ^ (0x3030303030303030ull & hi)) | (((w[k] + six) & hi) ^ (0x3030303030303030ull & hi));
    bad |= (w[k] & kSepMask[k]) ^ kSep[k];
  }
  if (bad) return false;
  auto two = [&](size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
  const int y = two(0) * 100 + two(2), mo = two(5), d = two(8);
  return y >= 1753 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysIn(y, mo) && two(11) <= 23 && two(14) <= 59 &&
         two(17) <= 59;
}

bool CanonicalDate(std::string_view s, std::string* out, bool allow_compact) {
  size_t i = 0;
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (s.size() >= 8 && allow_compact && s.find_first_of("-/") == std::string_view::npos) {
    if (!Digits(s, &i, 4, 4, &y) || !Digits(s, &i, 2, 2, &mo) || !Digits(s, &i, 2, 2, &d)) return false;
  } else {
    if (!Digits(s, &i, 4, 4, &y) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
    char sep = s[i++];
    if (!Digits(s, &i, 1, 2, &mo) || i >= s.size() || s[i++] != sep || !Digits(s, &i, 1, 2, &d)) return false;
  }
  if (i < s.size()) {
    if (s[i] != ' ' && s[i] != 'T') return false;
    ++i;
    if (!Digits(s, &i, 1, 2, &h) || i >= s.size() || s[i++] != ':' || !Digits(s, &i, 2, 2, &mi)) return false;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!Digits(s, &i, 2, 2, &se)) return false;
      if (i < s.size() && s[i] == '.') {
        ++i;
        int f;
        if (!Digits(s, &i, 1, 9, &f)) return false;
      }
    }
    if (i != s.size()) return false;
  }
  if (y < 1753 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || se > 59)
    return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, se);
  *out = buf;
  return true;
}

// ---- rewrites

namespace {
std::string Render(const Token& k) {
  switch (k.kind) {
    case Token::String:
      return SqlLiteral(k.text.data(), k.text.size());
    case Token::Ident: {
      std::string r = "\"";
      for (char c : k.text) {
        r += c;
        if (c == '"') r += '"';
      }
      return r + "\"";
    }
    default:
      return SqlStr(k.text);
  }
}
bool Comparison(const Token& k) {
  static const char* const kOps[] = {"=", "<", ">", "<=", ">=", "<>", "!=", "==", "!<", "!>"};
  if (k.kind != Token::Op) return false;
  for (const char* o : kOps)
    if (k.text == o) return true;
  return false;
}
bool Column(const Token& k) { return k.kind == Token::Word || k.kind == Token::Ident; }
bool TextType(const Token& k) {
  static const char* const kTypes[] = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"};
  for (const char* w : kTypes)
    if (Is(k, w)) return true;
  return false;
}
}  // namespace

namespace {
// Column types of the system's DDL in PostgreSQL's terms (text types
// become citext, compared without regard to case as on the server).
const char* PgType(const Token& k) {
  static const char* const kMap[][2] = {
      {"DATETIME", "wp_datetime"},  {"SMALLDATETIME", "wp_datetime"},  {"DATE", "wp_datetime"},
      {"MONEY", "numeric(19,4)"},   {"SMALLMONEY", "numeric(19,4)"},   {"VARBINARY", "bytea"},
      {"BINARY", "bytea"},          {"IMAGE", "bytea"},                {"BLOB", "bytea"},
      {"TINYINT", "smallint"},      {"BIT", "smallint"},               {"FLOAT", "float8"},
      {"REAL", "float8"},           {"INTEGER", "bigint"},             {"INT", "bigint"}};
  if (TextType(k)) return "citext";
  for (auto& m : kMap)
    if (Is(k, m[0])) return m[1];
  return nullptr;
}
// A name as PostgreSQL keeps a plain one: ASCII letters in lower case.
std::string PgName(const Token& k) {
  if (k.kind != Token::Ident) return Render(k);
  std::string r = "\"";
  for (char c : k.text) {
    r += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (c == '"') r += '"';
  }
  return r + "\"";
}
}  // namespace

bool RewriteSqlImpl(std::string_view utf8, bool (*is_date)(void*, std::string_view), void* ctx, std::string* out,
                    std::string* err, Dialect dialect) {
  Tokens tk;
  if (!Tokenize(utf8, &tk, err)) return false;
  const std::vector<Token>& t = tk.list;
  size_t n = t.size() - 1;  // without End
  if (n > 0 && IsOp(t[n - 1], ";")) --n;
  const bool pg = dialect == Dialect::Postgres;
  if (pg && n > 3 && Is(t[0], "CREATE") && Is(t[1], "TRIGGER")) {
    // The embedded engine's trigger: a function of the body and a trigger
    // on each row that runs it, made in one block.
    size_t at = 2;
    if (at + 2 < n && Is(t[at], "IF") && Is(t[at + 1], "NOT") && Is(t[at + 2], "EXISTS")) at += 3;
    size_t begin = at, end = n;
    while (begin < n && !Is(t[begin], "BEGIN")) ++begin;
    while (end > begin && !Is(t[end - 1], "END")) --end;
    if (begin >= n || end <= begin + 1) return *err = "a trigger needs BEGIN ... END", false;
    std::string name = PgName(t[at]), head, body, when;
    for (size_t k = at + 1; k < begin; ++k) {
      if (Is(t[k], "WHEN") && when.empty()) {
        std::string_view cond = utf8.substr(t[k + 1].pos, t[begin].pos - t[k + 1].pos);
        if (!RewriteSqlImpl(cond, is_date, ctx, &when, err, dialect)) return false;
        when = " WHEN (" + when + ")";
        break;
      }
      head += " " + PgName(t[k]);
    }
    std::string_view inner = utf8.substr(t[begin + 1].pos, t[end - 1].pos - t[begin + 1].pos);
    if (!RewriteSqlImpl(inner, is_date, ctx, &body, err, dialect)) return false;
    std::string fn = name.back() == '"' ? name.substr(0, name.size() - 1) + "_fn\"" : name + "_fn";
    *out = "DO $wp$BEGIN CREATE OR REPLACE FUNCTION " + fn + "() RETURNS trigger LANGUAGE plpgsql AS $tr$BEGIN " +
           body + "; RETURN NULL; END$tr$; CREATE OR REPLACE TRIGGER " + name + head + " FOR EACH ROW" + when +
           " EXECUTE FUNCTION " + fn + "(); END$wp$";
    return true;
  }
  if (pg && n > 2 && Is(t[0], "DROP") && Is(t[1], "TRIGGER")) {
    // The embedded engine names no table: drop the visible trigger of that
    // name from whichever table holds it, then its function.
    size_t at = 2;
    const bool if_exists = at + 2 < n && Is(t[at], "IF") && Is(t[at + 1], "EXISTS");
    if (if_exists) at += 2;
    bool on_table = false;
    for (size_t k = at + 1; k < n; ++k) on_table = on_table || Is(t[k], "ON");
    if (at + 1 == n && !on_table) {
      std::string name = PgName(t[at]), lit;
      const std::string bare = name.front() == '"' ? name.substr(1, name.size() - 2) : name;
      for (char c : bare) lit += c == '\'' ? std::string("''") : std::string(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
      std::string fn = name.back() == '"' ? name.substr(0, name.size() - 1) + "_fn\"" : name + "_fn";
      *out = "DO $wp$DECLARE r record; found_one boolean := false; BEGIN FOR r IN SELECT tgrelid::regclass AS rel "
             "FROM pg_trigger WHERE NOT tgisinternal AND tgname = '" + lit +
             "' AND pg_table_is_visible(tgrelid) LOOP EXECUTE format('DROP TRIGGER %I ON %s', '" + lit +
             "', r.rel); found_one := true; END LOOP; " +
             (if_exists ? std::string() : "IF NOT found_one THEN RAISE EXCEPTION 'no such trigger: " + lit + "'; END IF; ") +
             "DROP FUNCTION IF EXISTS " + fn + "(); END$wp$";
      return true;
    }
  }
  bool create_table = n > 1 && Is(t[0], "CREATE") && Is(t[1], "TABLE");
  bool unique_index = n > 2 && Is(t[0], "CREATE") && Is(t[1], "UNIQUE") && Is(t[2], "INDEX");
  bool nulls_one = false;  // the index holds NULL as one value
  std::string limit;
  out->clear();
  auto date_col = [&](const Token& k) { return Column(k) && is_date(ctx, k.text); };
  // PostgreSQL sorts NULL last in ascending order, the server first: each
  // ORDER BY item says where NULL goes.
  int depth = 0, order_depth = -1;
  bool desc = false;
  auto end_item = [&]() { *out += desc ? " NULLS LAST" : " NULLS FIRST"; desc = false; };
  for (size_t i = 0; i < n; ++i) {
    const Token& k = t[i];
    if (pg && order_depth == depth &&
        (IsOp(k, ",") || IsOp(k, ")") || Is(k, "LIMIT") || Is(k, "OFFSET") || Is(k, "FOR") || Is(k, "UNION"))) {
      end_item();
      if (!IsOp(k, ",")) order_depth = -1;
    }
    if (IsOp(k, "(")) ++depth;
    else if (IsOp(k, ")")) --depth;
    if (pg && Is(k, "BY") && i > 0 && Is(t[i - 1], "ORDER")) order_depth = depth;
    if (pg && order_depth == depth) desc = Is(k, "DESC") || (desc && !IsOp(k, ","));
    std::string r = Render(k);
    if (k.kind == Token::Word) {
      std::string u = Upper(k.text);
      bool call = i + 1 < n && IsOp(t[i + 1], "(");
      bool type_pos = create_table && i >= 2 && Column(t[i - 1]) && (IsOp(t[i - 2], "(") || IsOp(t[i - 2], ","));
      if (i == 0 && u == "DELETE" && !Is(t[1], "FROM")) r = "DELETE FROM";
      else if ((u == "ISNULL" || u == "IFNULL") && call) {
        r = pg ? "COALESCE" : "IFNULL";
        // A unique key over "IFNULL(col, '')" holds NULL as one value.
        if (pg && unique_index && i + 5 < n && Column(t[i + 2]) && IsOp(t[i + 3], ",") &&
            t[i + 4].kind == Token::String && IsOp(t[i + 5], ")")) {
          r = PgName(t[i + 2]);
          nulls_one = true;
          i += 5;
        }
      } else if (u == "LEFT" && call) r = pg ? "left" : "wp_left";
      else if (u == "RIGHT" && call) r = pg ? "right" : "wp_right";
      // The server's text in the form the product text is cut from: name
      // and version, " - ", the details.
      else if (u == "@@VERSION")
        r = pg ? "('PostgreSQL ' || current_setting('server_version') || ' - ' || version())" : "wp_version()";
      else if (pg && u == "JSON_EACH" && call) r = "json_array_elements_text";  // a JSON array's elements, as `value`
      else if (pg && u == "GETDATE" && call && i + 2 < n && IsOp(t[i + 2], ")")) {
        r = "LOCALTIMESTAMP(0)";
        i += 2;
      } else if (u == "TOP" && i > 0 && (Is(t[i - 1], "SELECT") || Is(t[i - 1], "DISTINCT")) && i + 1 < n &&
               t[i + 1].kind == Token::Number && limit.empty() && (i == 1 || (i == 2 && Is(t[0], "SELECT")))) {
        limit = t[i + 1].text;
        ++i;
        continue;
      } else if (pg && (u == "DATE" || u == "DATETIME") && call && !type_pos) {
        r = u == "DATE" ? "wp_date" : "wp_datetime";  // the embedded engine's date functions
      } else if (pg && u == "SELECT" && i + 6 < n && Is(t[i + 1], "RAISE") && IsOp(t[i + 2], "(") &&
                 IsOp(t[i + 4], ",") && t[i + 5].kind == Token::String && IsOp(t[i + 6], ")")) {
        r = "RAISE EXCEPTION " + Render(t[i + 5]);  // a trigger's refusal
        i += 6;
      } else if (pg && u == "IS" && i + 1 < n) {
        // "a IS b" compares with NULL as one value on the embedded engine.
        auto plain = [&](size_t j) {
          return j < n && !(Is(t[j], "NULL") || Is(t[j], "NOT") || Is(t[j], "DISTINCT") || Is(t[j], "TRUE") ||
                            Is(t[j], "FALSE") || Is(t[j], "UNKNOWN"));
        };
        if (plain(i + 1)) r = "IS NOT DISTINCT FROM";
        else if (Is(t[i + 1], "NOT") && plain(i + 2)) r = "IS DISTINCT FROM", ++i;
      } else if (pg && u == "ROWID") {
        r = "wp_rowid";  // the row number the embedded engine gives every row
      } else if (pg && k.text.size() >= 3 && u[0] == 'X' && k.text[1] == '\'') {
        r = "'\\x" + std::string(k.text.substr(2)) + "::bytea";  // X'01AB': bytes
      } else if (pg && u == "COLLATE" && i + 1 < n && Is(t[i + 1], "NOCASE")) {
        ++i;  // text columns compare without regard to case already
        continue;
      } else if (pg && create_table && u == "PRIMARY" && i + 1 < n && Is(t[i + 1], "KEY") && IsOp(t[i - 1], ",")) {
        // A key column of a date may be NULL: the key is unique with NULL
        // as one value, as the server's key is.
        r = "UNIQUE NULLS NOT DISTINCT";
        ++i;
      }
      if (pg && type_pos) {
        if (const char* ty = PgType(k)) {
          r = ty;
          size_t j = i + 1;
          if (j < n && IsOp(t[j], "(")) {  // the width goes: citext and bytea have none
            std::string width;
            for (++j; j < n && !IsOp(t[j], ")"); ++j) width += Render(t[j]);
            if (std::string(ty) == "numeric(19,4)" && !width.empty()) r = "numeric(" + width + ")";
            i = j;
          }
          if (i + 2 < n && Is(t[i + 1], "COLLATE") && Is(t[i + 2], "NOCASE")) i += 2;
        }
      } else if (create_table && TextType(k) && type_pos) {
        size_t j = i + 1;
        if (j < n && IsOp(t[j], "(")) {
          r += "(";
          for (++j; j < n && !IsOp(t[j], ")"); ++j) r += Render(t[j]);
          r += ")";
          i = j;
        }
        if (!(i + 1 < n && Is(t[i + 1], "COLLATE"))) r += " COLLATE NOCASE";
      }
    } else if (k.kind == Token::String) {
      bool compare = false;
      if (i >= 2 && Comparison(t[i - 1]) && date_col(t[i - 2])) compare = true;
      if (i + 2 < n && Comparison(t[i + 1]) && date_col(t[i + 2])) compare = true;
      if (i >= 2 && Is(t[i - 1], "BETWEEN") && date_col(t[i - 2])) compare = true;
      if (i >= 4 && Is(t[i - 1], "AND") && t[i - 2].kind == Token::String && Is(t[i - 3], "BETWEEN") &&
          date_col(t[i - 4]))
        compare = true;
      std::string canon;
      if (compare && CanonicalDate(k.text, &canon, true)) r = "'" + canon + "'";
    } else if (pg && k.kind == Token::Ident) {
      r = PgName(k);
    } else if (pg && k.kind == Token::Number && k.text.size() > 1 && (k.text[1] == 'x' || k.text[1] == 'X')) {
      r = "'\\x" + std::string(k.text.substr(2)) + "'::bytea";
    } else if (pg && IsOp(k, "?") && i + 1 < n && t[i + 1].kind == Token::Number && t[i + 1].pos == k.pos + 1) {
      r = "?" + std::string(t[i + 1].text);  // "?NNN" stays one marker
      ++i;
    } else if (pg && IsOp(k, ":") && i + 1 < n && t[i + 1].kind == Token::Word && t[i + 1].pos == k.pos + 1) {
      r = ":" + std::string(t[i + 1].text);  // a named parameter stays one marker
      ++i;
    }
    if (pg && create_table && i == n - 1 && IsOp(k, ")") && n > 3 && IsOp(t[3], "("))
      r = ", wp_rowid bigint GENERATED BY DEFAULT AS IDENTITY )";
    if (!out->empty()) *out += ' ';
    *out += r;
  }
  if (pg && order_depth >= 0) end_item();
  if (!limit.empty()) *out += " LIMIT " + limit;
  if (nulls_one) *out += " NULLS NOT DISTINCT";
  return true;
}

}  // namespace wpdb
