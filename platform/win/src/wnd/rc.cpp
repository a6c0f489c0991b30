// The resource compiler: a small preprocessor (#define, #include, #if and
// friends), a parser of the resource statements in use and writers of the
// binary layouts Windows defines for them. Statement defaults follow the
// resource compiler's documentation: every control gets WS_CHILD |
// WS_VISIBLE, a dialog without STYLE is WS_POPUP | WS_BORDER | WS_SYSMENU
// (plus WS_CAPTION when it has a CAPTION), FONT adds DS_SETFONT, and NOT in
// a style list clears bits of the default.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "win/codepage.h"
#include "win/wndrc.h"

namespace wm {
const std::vector<std::pair<const char*, std::string>>& RcBuiltinSymbols();

namespace {

struct RcError {
  std::string msg;
};

struct Tok {
  enum Kind { End, Num, Str, Id, Punct } kind = End;
  int64_t num = 0;
  std::u16string str;
  std::string id;
  char p = 0;
  const std::string* file = nullptr;
  int line = 0;
};

std::string RcUpperAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}
std::u16string UpperAscii16(std::u16string s) {
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}
bool FileExists(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return static_cast<bool>(f);
}
std::string DirOf(const std::string& path) {
  size_t s = path.find_last_of('/');
  return s == std::string::npos ? std::string() : path.substr(0, s);
}
std::string RcJoin(const std::string& dir, const std::string& name) {
  if (name.empty() || name[0] == '/' || dir.empty()) return name;
  return dir + "/" + name;
}
std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// Headers of the platform SDK and the class library: their symbols are built in.
bool IsSystemHeader(const std::string& name) {
  std::string n = RcUpperAscii(Slashes(name));
  size_t s = n.find_last_of('/');
  if (s != std::string::npos) n = n.substr(s + 1);
  static const char* const known[] = {"WINDOWS.H", "WINRES.H", "AFXRES.H", "WINUSER.H", "COMMCTRL.H", "WINNT.H",
                                      "WINVER.H", "DDE.H", "RICHEDIT.H", "PRSHT.H", "AFXRES.RC", "AFXPRINT.RC",
                                      "AFXOLECL.RC", "AFXOLESV.RC", "AFXDB.RC", "WINDEF.H", "WINGDI.H", "NTVERP.H",
                                      "SDKDDKVER.H", "TARGETVER.H", "DLGS.H", "WINBASE.H"};
  for (const char* k : known)
    if (n == k) return true;
  return false;
}

// Appends one UTF-8 character of s at i to out as UTF-16.
void AppendUtf8(const std::string& s, size_t& i, std::u16string& out) {
  size_t start = i;
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (start + len > s.size()) len = s.size() - start;
  out += wp::Utf8ToUtf16(std::string_view(s).substr(start, len));
  i = start + len;
}

class Compiler {
 public:
  Compiler(const WmRcOptions& o, WmRcResult& r) : m_opt(o), m_res(r) {
    for (auto& s : RcBuiltinSymbols()) m_macros[s.first] = Macro{s.second, false, {}};
    m_macros["RC_INVOKED"] = Macro{"1", false, {}};
    for (auto& d : o.defines) m_macros[d.first] = Macro{d.second.empty() ? "1" : d.second, false, {}};
  }

  void Run(const std::string& text) {
    Preprocess(text, m_opt.fileName, m_opt.baseDir, false, 0);
    Tok end;
    end.file = m_toks.empty() ? Name(m_opt.fileName) : m_toks.back().file;
    end.line = m_toks.empty() ? 0 : m_toks.back().line;
    m_toks.push_back(end);
    m_parsing = true;
    ParseTop();
    FinishStrings();
  }

 private:
  struct Macro {
    std::string body;
    bool function;
    std::vector<std::string> params;
  };
  struct Line {
    std::string text;
    int number;
  };
  struct ResName {
    WORD ord = 0;
    std::string str;
  };

  const WmRcOptions& m_opt;
  WmRcResult& m_res;
  std::map<std::string, Macro> m_macros;
  std::vector<Tok> m_toks;
  size_t m_pos = 0;
  std::set<std::string> m_fileNames;
  const std::string* m_curFile = nullptr;
  int m_curLine = 0;
  std::map<WORD, std::map<int, std::u16string>> m_strings;  // block -> index -> text
  std::map<WORD, std::pair<const std::string*, int>> m_stringWhere;
  WORD m_nextIconId = 1;
  bool m_parsing = false;

  const std::string* Name(const std::string& f) { return &*m_fileNames.insert(f).first; }

  [[noreturn]] void Fail(const std::string& msg, const Tok* at = nullptr) {
    if (!at && m_parsing) at = &Cur();
    const std::string* f = at ? at->file : m_curFile;
    int line = at ? at->line : m_curLine;
    throw RcError{(f ? *f : m_opt.fileName) + ":" + std::to_string(line) + ": " + msg};
  }

  // ---- preprocessing --------------------------------------------------------------------------
  // Comments out, continuation lines joined; line numbers kept.
  static std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::string cur;
    int lineNo = 1, startLine = 1;
    bool inBlock = false;
    size_t i = 0, n = text.size();
    if (n >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
      i = 3;
    char quote = 0;
    for (; i < n; ++i) {
      char c = text[i];
      if (inBlock) {
        if (c == '*' && i + 1 < n && text[i + 1] == '/') {
          inBlock = false;
          ++i;
          cur += ' ';
        } else if (c == '\n') {
          ++lineNo;
        }
        continue;
      }
      if (quote) {
        cur += c;
        if (c == '\\' && i + 1 < n && text[i + 1] != '\n') {
          cur += text[++i];
        } else if (c == quote) {
          if (quote == '"' && i + 1 < n && text[i + 1] == '"') {
            cur += text[++i];  // a doubled quote stays inside the string
          } else {
            quote = 0;
          }
        } else if (c == '\n') {
          quote = 0;
          cur.pop_back();
          lines.push_back({cur, startLine});
          cur.clear();
          startLine = ++lineNo;
        }
        continue;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '/') {
        while (i < n && text[i] != '\n') ++i;
        --i;
        continue;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '*') {
        inBlock = true;
        ++i;
        continue;
      }
      if (c == '\\' && (i + 1 < n && (text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < n && text[i + 2] == '\n')))) {
        i += text[i + 1] == '\r' ? 2 : 1;
        ++lineNo;
        continue;
      }
      if (c == '\r') continue;
      if (c == '\n') {
        lines.push_back({cur, startLine});
        cur.clear();
        startLine = ++lineNo;
        continue;
      }
      if (c == '"') quote = c;
      cur += c;
    }
    if (!cur.empty()) lines.push_back({cur, startLine});
    return lines;
  }

  struct Cond {
    bool active;   // this branch is being read
    bool taken;    // some branch of this #if was taken
    bool parent;   // the enclosing level is active
  };

  void Preprocess(const std::string& text, const std::string& file, const std::string& dir, bool directivesOnly,
                  int depth) {
    if (depth > 32) Fail("#include nested too deeply");
    const std::string* fname = Name(file);
    std::vector<Cond> conds;
    auto active = [&] { return conds.empty() || conds.back().active; };
    for (const Line& ln : SplitLines(text)) {
      m_curFile = fname;
      m_curLine = ln.number;
      size_t i = ln.text.find_first_not_of(" \t");
      if (i == std::string::npos) continue;
      if (ln.text[i] != '#') {
        if (active() && !directivesOnly) Lex(ln.text, fname, ln.number, m_toks, {});
        continue;
      }
      std::string rest = ln.text.substr(i + 1);
      size_t a = rest.find_first_not_of(" \t");
      if (a == std::string::npos) continue;
      size_t b = a;
      while (b < rest.size() && (isalnum(static_cast<unsigned char>(rest[b])) || rest[b] == '_')) ++b;
      std::string dname = rest.substr(a, b - a);
      std::string arg = rest.substr(b);
      size_t as = arg.find_first_not_of(" \t");
      arg = as == std::string::npos ? std::string() : arg.substr(as);
      while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();

      if (dname == "if" || dname == "ifdef" || dname == "ifndef") {
        bool parent = active();
        bool v = false;
        if (parent) {
          if (dname == "if")
            v = EvalCondition(arg);
          else {
            std::string nm = FirstIdent(arg);
            v = (m_macros.count(nm) != 0) == (dname == "ifdef");
          }
        }
        conds.push_back({parent && v, parent && v, parent});
      } else if (dname == "elif") {
        if (conds.empty()) Fail("#elif without #if");
        Cond& c = conds.back();
        if (c.parent && !c.taken && EvalCondition(arg)) {
          c.active = c.taken = true;
        } else {
          c.active = false;
        }
      } else if (dname == "else") {
        if (conds.empty()) Fail("#else without #if");
        Cond& c = conds.back();
        c.active = c.parent && !c.taken;
        c.taken = true;
      } else if (dname == "endif") {
        if (conds.empty()) Fail("#endif without #if");
        conds.pop_back();
      } else if (!active()) {
        continue;
      } else if (dname == "define") {
        Define(arg);
      } else if (dname == "undef") {
        m_macros.erase(FirstIdent(arg));
      } else if (dname == "include") {
        Include(arg, dir, depth);
        m_curFile = fname;
        m_curLine = ln.number;
      } else if (dname == "error") {
        Fail("#error " + arg);
      } else if (dname == "pragma" || dname == "line" || dname.empty()) {
        // code_page and the like: the text is UTF-8 whatever it says
      } else {
        Fail("unknown directive #" + dname);
      }
    }
    if (!conds.empty()) Fail("#if without #endif");
  }

  static std::string FirstIdent(const std::string& s) {
    size_t a = 0;
    while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
    size_t b = a;
    while (b < s.size() && (isalnum(static_cast<unsigned char>(s[b])) || s[b] == '_')) ++b;
    return s.substr(a, b - a);
  }

  void Define(const std::string& arg) {
    std::string nm = FirstIdent(arg);
    if (nm.empty() || isdigit(static_cast<unsigned char>(nm[0]))) Fail("bad #define");
    size_t p = arg.find(nm) + nm.size();
    Macro m{"", false, {}};
    if (p < arg.size() && arg[p] == '(') {
      m.function = true;
      size_t close = arg.find(')', p);
      if (close == std::string::npos) Fail("bad macro parameters");
      std::string params = arg.substr(p + 1, close - p - 1);
      std::stringstream ss(params);
      std::string one;
      while (std::getline(ss, one, ',')) m.params.push_back(FirstIdent(one));
      p = close + 1;
    }
    std::string body = arg.substr(p);
    size_t s = body.find_first_not_of(" \t");
    m.body = s == std::string::npos ? std::string() : body.substr(s);
    m_macros[nm] = m;
  }

  void Include(const std::string& arg, const std::string& dir, int depth) {
    if (arg.size() < 2) Fail("bad #include");
    char open = arg[0];
    char close = open == '<' ? '>' : '"';
    size_t end = arg.find(close, 1);
    if ((open != '<' && open != '"') || end == std::string::npos) Fail("bad #include");
    std::string name = Slashes(arg.substr(1, end - 1));
    std::vector<std::string> dirs;
    if (open == '"') dirs.push_back(dir);
    for (auto& d : m_opt.includeDirs) dirs.push_back(d);
    std::string found;
    for (auto& d : dirs) {
      std::string p = RcJoin(d, name);
      if (FileExists(p)) {
        found = p;
        break;
      }
    }
    if (found.empty()) {
      if (IsSystemHeader(name)) return;
      Fail("cannot open include file \"" + name + "\"");
    }
    std::string text;
    if (!ReadFile(found, text)) Fail("cannot read \"" + found + "\"");
    AddDependency(found);
    std::string ext = RcUpperAscii(found.substr(found.find_last_of('.') == std::string::npos ? found.size() : found.find_last_of('.')));
    bool directivesOnly = ext == ".H" || ext == ".C" || ext == ".HPP" || ext == ".HH";
    Preprocess(text, found, DirOf(found), directivesOnly, depth + 1);
  }

  void AddDependency(const std::string& p) {
    if (std::find(m_res.dependencies.begin(), m_res.dependencies.end(), p) == m_res.dependencies.end())
      m_res.dependencies.push_back(p);
  }

  // ---- lexing --------------------------------------------------------------------------------------
  void Lex(const std::string& s, const std::string* file, int line, std::vector<Tok>& out, std::set<std::string> hidden) {
    size_t i = 0, n = s.size();
    while (i < n) {
      char c = s[i];
      if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
        ++i;
        continue;
      }
      Tok t;
      t.file = file;
      t.line = line;
      bool wide = (c == 'L' || c == 'l') && i + 1 < n && s[i + 1] == '"';
      if (c == '"' || wide) {
        if (wide) ++i;
        t.kind = Tok::Str;
        ++i;
        for (;;) {
          if (i >= n) Fail("unterminated string");
          char d = s[i];
          if (d == '"') {
            if (i + 1 < n && s[i + 1] == '"') {
              t.str += u'"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (d == '\\' && i + 1 < n) {
            char e = s[i + 1];
            i += 2;
            switch (e) {
              case 'n': t.str += u'\n'; break;
              case 't': t.str += u'\t'; break;
              case 'r': t.str += u'\r'; break;
              case 'a': t.str += u'\b'; break;  // menus: what follows is right-aligned
              case 'b': t.str += u'\b'; break;
              case '\\': t.str += u'\\'; break;
              case '"': t.str += u'"'; break;
              case '\'': t.str += u'\''; break;
              case 'x': case 'X': {
                unsigned v = 0;
                int k = 0;
                while (k < 4 && i < n && isxdigit(static_cast<unsigned char>(s[i]))) {
                  v = v * 16 + static_cast<unsigned>(isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (toupper(s[i]) - 'A' + 10));
                  ++i;
                  ++k;
                }
                t.str += static_cast<char16_t>(v);
                break;
              }
              default:
                if (e >= '0' && e <= '7') {
                  unsigned v = static_cast<unsigned>(e - '0');
                  int k = 1;
                  while (k < 3 && i < n && s[i] >= '0' && s[i] <= '7') {
                    v = v * 8 + static_cast<unsigned>(s[i] - '0');
                    ++i;
                    ++k;
                  }
                  t.str += static_cast<char16_t>(v);
                } else {
                  t.str += u'\\';
                  --i;
                }
            }
            continue;
          }
          AppendUtf8(s, i, t.str);
        }
        out.push_back(t);
        continue;
      }
      if (isdigit(static_cast<unsigned char>(c))) {
        t.kind = Tok::Num;
        size_t j = i;
        int base = 10;
        if (c == '0' && j + 1 < n && (s[j + 1] == 'x' || s[j + 1] == 'X')) {
          base = 16;
          j += 2;
        }
        uint64_t v = 0;
        size_t digits = 0;
        while (j < n && (base == 16 ? isxdigit(static_cast<unsigned char>(s[j])) : isdigit(static_cast<unsigned char>(s[j])))) {
          unsigned char d = static_cast<unsigned char>(s[j]);
          v = v * static_cast<uint64_t>(base) + (isdigit(d) ? d - '0' : static_cast<unsigned>(toupper(d) - 'A' + 10));
          ++j;
          ++digits;
        }
        if (base == 16 && !digits) Fail("bad number");
        while (j < n && (s[j] == 'L' || s[j] == 'l' || s[j] == 'U' || s[j] == 'u')) ++j;
        if (j < n && (isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) Fail("bad number");
        t.num = static_cast<int64_t>(v & 0xFFFFFFFFu);
        i = j;
        out.push_back(t);
        continue;
      }
      if (isalpha(static_cast<unsigned char>(c)) || c == '_') {
        size_t j = i;
        while (j < n && (isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
        std::string id = s.substr(i, j - i);
        i = j;
        auto it = m_macros.find(id);
        if (it != m_macros.end() && !hidden.count(id)) {
          if (it->second.function) Fail("function-like macro " + id + " is not supported here");
          std::set<std::string> h = hidden;
          h.insert(id);
          Lex(it->second.body, file, line, out, h);
          continue;
        }
        t.kind = Tok::Id;
        t.id = id;
        out.push_back(t);
        continue;
      }
      t.kind = Tok::Punct;
      t.p = c;
      // Two-character operators of #if.
      if (i + 1 < n) {
        std::string two = s.substr(i, 2);
        static const char* const ops[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
        for (const char* op : ops)
          if (two == op) {
            t.id = two;
            break;
          }
      }
      i += t.id.empty() ? 1 : 2;
      out.push_back(t);
    }
  }

  // #if: defined() first, then macro expansion, unknown names are 0.
  bool EvalCondition(const std::string& text) {
    std::string s;
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, 7, "defined") == 0 && (i + 7 >= text.size() || !(isalnum(static_cast<unsigned char>(text[i + 7])) || text[i + 7] == '_')) &&
          (i == 0 || !(isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
        size_t j = i + 7;
        while (j < text.size() && text[j] == ' ') ++j;
        bool paren = j < text.size() && text[j] == '(';
        if (paren) ++j;
        std::string nm = FirstIdent(text.substr(j));
        j = text.find(nm, j) + nm.size();
        if (paren) {
          while (j < text.size() && text[j] == ' ') ++j;
          if (j >= text.size() || text[j] != ')') Fail("bad defined()");
          ++j;
        }
        s += m_macros.count(nm) ? " 1 " : " 0 ";
        i = j;
        continue;
      }
      s += text[i++];
    }
    std::vector<Tok> toks;
    Lex(s, m_curFile, m_curLine, toks, {});
    for (auto& t : toks)
      if (t.kind == Tok::Id) {
        t.kind = Tok::Num;
        t.num = 0;
      }
    Tok end;
    toks.push_back(end);
    std::vector<Tok> saved;
    std::swap(saved, m_toks);
    size_t savedPos = m_pos;
    m_toks = toks;
    m_pos = 0;
    int64_t v = CondExpr();
    bool trailing = Cur().kind != Tok::End;
    std::swap(saved, m_toks);
    m_pos = savedPos;
    if (trailing) Fail("bad #if expression");
    return v != 0;
  }

  // ---- token access ------------------------------------------------------------------------------
  const Tok& Cur() const { return m_toks[m_pos]; }
  const Tok& Peek(size_t k = 1) const { return m_toks[std::min(m_pos + k, m_toks.size() - 1)]; }
  void Next() {
    if (m_pos + 1 < m_toks.size()) ++m_pos;
  }
  bool IsPunct(char c, const Tok& t) const { return t.kind == Tok::Punct && t.p == c && t.id.empty(); }
  bool IsPunct(char c) const { return IsPunct(c, Cur()); }
  bool IsOp(const char* op) const { return Cur().kind == Tok::Punct && Cur().id == op; }
  bool IsKw(const char* kw, const Tok& t) const { return t.kind == Tok::Id && RcUpperAscii(t.id) == kw; }
  bool IsKw(const char* kw) const { return IsKw(kw, Cur()); }
  bool Accept(char c) {
    if (!IsPunct(c)) return false;
    Next();
    return true;
  }
  void Expect(char c) {
    if (!Accept(c)) Fail(std::string("expected '") + c + "'", &Cur());
  }
  bool AcceptComma() { return Accept(','); }
  bool IsBegin() const { return IsKw("BEGIN") || IsPunct('{'); }
  bool IsEndKw() const { return IsKw("END") || IsPunct('}'); }
  void ExpectBegin() {
    if (!IsBegin()) Fail("expected BEGIN", &Cur());
    Next();
  }
  std::u16string ExpectString() {
    if (Cur().kind != Tok::Str) Fail("expected a string", &Cur());
    std::u16string s = Cur().str;
    Next();
    return s;
  }

  // ---- expressions ---------------------------------------------------------------------------------
  int64_t Primary() {
    const Tok& t = Cur();
    if (t.kind == Tok::Num) {
      Next();
      return t.num;
    }
    if (IsPunct('(')) {
      Next();
      int64_t v = Expr();
      Expect(')');
      return v;
    }
    if (IsPunct('-')) {
      Next();
      return -Primary();
    }
    if (IsPunct('+')) {
      Next();
      return Primary();
    }
    if (IsPunct('~')) {
      Next();
      return ~Primary() & 0xFFFFFFFF;
    }
    if (IsPunct('!')) {
      Next();
      return !Primary();
    }
    if (t.kind == Tok::Id) Fail("unknown symbol " + t.id, &t);
    Fail("expected a number", &t);
  }
  int64_t Mul() {
    int64_t v = Primary();
    for (;;) {
      if (IsPunct('*')) {
        Next();
        v *= Primary();
      } else if (IsPunct('/') || IsPunct('%')) {
        bool div = IsPunct('/');
        Next();
        int64_t r = Primary();
        if (!r) Fail("division by zero");
        v = div ? v / r : v % r;
      } else {
        return v;
      }
    }
  }
  int64_t Add() {
    int64_t v = Mul();
    for (;;) {
      if (IsPunct('+')) {
        Next();
        v += Mul();
      } else if (IsPunct('-')) {
        Next();
        v -= Mul();
      } else {
        return v;
      }
    }
  }
  int64_t Shift() {
    int64_t v = Add();
    for (;;) {
      if (IsOp("<<")) {
        Next();
        v <<= Add();
      } else if (IsOp(">>")) {
        Next();
        v >>= Add();
      } else {
        return v;
      }
    }
  }
  int64_t Expr() {
    int64_t v = Shift();
    for (;;) {
      if (IsPunct('|')) {
        Next();
        v |= Shift();
      } else if (IsPunct('&')) {
        Next();
        v &= Shift();
      } else if (IsPunct('^')) {
        Next();
        v ^= Shift();
      } else {
        return v;
      }
    }
  }
  // The comparison and logical operators of #if.
  int64_t CondExpr() {
    int64_t v = CondAnd();
    while (IsOp("||")) {
      Next();
      int64_t r = CondAnd();
      v = v || r;
    }
    return v;
  }
  int64_t CondAnd() {
    int64_t v = CondCmp();
    while (IsOp("&&")) {
      Next();
      int64_t r = CondCmp();
      v = v && r;
    }
    return v;
  }
  int64_t CondCmp() {
    int64_t v = Expr();
    for (;;) {
      if (IsOp("==")) { Next(); v = v == Expr(); }
      else if (IsOp("!=")) { Next(); v = v != Expr(); }
      else if (IsOp("<=")) { Next(); v = v <= Expr(); }
      else if (IsOp(">=")) { Next(); v = v >= Expr(); }
      else if (IsPunct('<')) { Next(); v = v < Expr(); }
      else if (IsPunct('>')) { Next(); v = v > Expr(); }
      else return v;
    }
  }
  // A style list: terms joined by '|', NOT clearing bits of the value so far
  // (the statement's default included).
  DWORD Style(DWORD value) {
    for (;;) {
      if (IsKw("NOT")) {
        Next();
        value &= ~static_cast<DWORD>(Shift());
      } else {
        value |= static_cast<DWORD>(Shift());
      }
      if (!Accept('|')) return value;
    }
  }
  short Coord() {
    int64_t v = Expr();
    if (v < -32768 || v > 32767) Fail("coordinate out of range");
    return static_cast<short>(v);
  }

  // A resource name: a number (or a symbol that stands for one), else a name.
  ResName ParseName() {
    ResName n;
    const Tok& t = Cur();
    if (t.kind == Tok::Str) {
      n.str = RcUpperAscii(wp::Utf16ToUtf8(t.str));
      Next();
    } else if (t.kind == Tok::Id) {
      n.str = RcUpperAscii(t.id);
      Next();
    } else {
      int64_t v = Expr();
      if (v <= 0 || v > 0xFFFF) Fail("resource id out of range", &t);
      n.ord = static_cast<WORD>(v);
    }
    if (n.ord == 0 && n.str.empty()) Fail("empty resource name", &t);
    return n;
  }

  void SkipMemoryOptions() {
    static const char* const opts[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "FIXED", "SHARED", "NONSHARED"};
    for (;;) {
      bool any = false;
      for (const char* o : opts)
        if (IsKw(o)) {
          Next();
          any = true;
        }
      if (!any) return;
    }
  }
  // LANGUAGE, CHARACTERISTICS and VERSION change nothing we keep.
  bool SkipCommonOption() {
    if (IsKw("LANGUAGE")) {
      Next();
      Expr();
      AcceptComma();
      Expr();
      return true;
    }
    if (IsKw("CHARACTERISTICS") || IsKw("VERSION")) {
      Next();
      Expr();
      return true;
    }
    return false;
  }

  void Add(WORD typeOrd, const ResName& name, std::vector<unsigned char> data, const Tok& at) {
    for (auto& r : m_res.resources)
      if (r.typeOrd == typeOrd && r.nameOrd == name.ord && r.nameStr == name.str)
        Fail("resource defined twice: " + (name.ord ? std::to_string(name.ord) : name.str), &at);
    WmOwnedResource r;
    r.typeOrd = typeOrd;
    r.nameOrd = name.ord;
    r.nameStr = name.str;
    r.data = std::move(data);
    m_res.resources.push_back(std::move(r));
  }

  // ---- top level -------------------------------------------------------------------------------
  void ParseTop() {
    while (Cur().kind != Tok::End) {
      if (SkipCommonOption()) continue;
      if (IsKw("STRINGTABLE")) {
        ParseStringTable();
        continue;
      }
      Tok at = Cur();
      ResName name = ParseName();
      if (Cur().kind != Tok::Id) Fail("expected a resource type", &Cur());
      std::string type = RcUpperAscii(Cur().id);
      Next();
      SkipMemoryOptions();
      if (type == "DIALOG" || type == "DIALOGEX")
        ParseDialog(name, type == "DIALOGEX", at);
      else if (type == "MENU" || type == "MENUEX")
        ParseMenu(name, type == "MENUEX", at);
      else if (type == "ACCELERATORS")
        ParseAccelerators(name, at);
      else if (type == "BITMAP")
        ParseBitmap(name, at);
      else if (type == "ICON")
        ParseIcon(name, at);
      else
        Fail("unsupported resource type " + type, &at);
    }
  }

  std::string ResolveFile(const std::u16string& name16, const Tok& at) {
    std::string name = Slashes(wp::Utf16ToUtf8(name16));
    std::vector<std::string> dirs{m_opt.baseDir};
    for (auto& d : m_opt.includeDirs) dirs.push_back(d);
    for (auto& d : dirs) {
      std::string p = RcJoin(d, name);
      if (FileExists(p)) {
        AddDependency(p);
        return p;
      }
    }
    Fail("cannot open file \"" + name + "\"", &at);
  }
  std::string FileArg(const Tok& at) {
    Tok t = Cur();
    std::u16string n;
    if (t.kind == Tok::Str) {
      n = t.str;
      Next();
    } else {
      Fail("expected a file name in quotes", &t);
    }
    std::string path = ResolveFile(n, at);
    std::string data;
    if (!ReadFile(path, data)) Fail("cannot read \"" + path + "\"", &at);
    return data;
  }

  // ---- string tables ---------------------------------------------------------------------------
  void ParseStringTable() {
    Next();
    SkipMemoryOptions();
    while (!IsBegin()) {
      if (!SkipCommonOption()) Fail("expected BEGIN", &Cur());
    }
    Next();
    while (!IsEndKw()) {
      Tok at = Cur();
      int64_t id = Expr();
      if (id < 0 || id > 0xFFFF) Fail("string id out of range", &at);
      AcceptComma();
      std::u16string s = ExpectString();
      while (Cur().kind == Tok::Str) s += ExpectString();  // adjacent pieces join
      WORD block = static_cast<WORD>((id >> 4) + 1);
      int index = static_cast<int>(id & 15);
      auto& b = m_strings[block];
      if (b.count(index)) Fail("string " + std::to_string(id) + " defined twice", &at);
      if (s.size() > 0xFFFF) Fail("string too long", &at);
      b[index] = s;
      if (!m_stringWhere.count(block)) m_stringWhere[block] = {at.file, at.line};
      if (Cur().kind == Tok::End) Fail("expected END", &Cur());
    }
    Next();
  }

  void FinishStrings() {
    for (auto& [block, entries] : m_strings) {
      std::vector<unsigned char> data;
      for (int i = 0; i < 16; ++i) {
        auto it = entries.find(i);
        std::u16string s = it == entries.end() ? std::u16string() : it->second;
        PutWord(data, static_cast<WORD>(s.size()));
        for (char16_t c : s) PutWord(data, c);
      }
      ResName n;
      n.ord = block;
      Tok at;
      at.file = m_stringWhere[block].first;
      at.line = m_stringWhere[block].second;
      Add(6, n, std::move(data), at);
    }
  }

  // ---- binary helpers --------------------------------------------------------------------------
  static void PutWord(std::vector<unsigned char>& d, WORD v) {
    d.push_back(static_cast<unsigned char>(v & 0xFF));
    d.push_back(static_cast<unsigned char>(v >> 8));
  }
  static void PutDword(std::vector<unsigned char>& d, DWORD v) {
    PutWord(d, static_cast<WORD>(v & 0xFFFF));
    PutWord(d, static_cast<WORD>(v >> 16));
  }
  static void PutSz(std::vector<unsigned char>& d, const std::u16string& s) {
    for (char16_t c : s) PutWord(d, c);
    PutWord(d, 0);
  }
  static void PutSzOrOrd(std::vector<unsigned char>& d, WORD ord, const std::u16string& s) {
    if (ord) {
      PutWord(d, 0xFFFF);
      PutWord(d, ord);
    } else {
      PutSz(d, s);
    }
  }
  static void Align4(std::vector<unsigned char>& d) {
    while (d.size() % 4) d.push_back(0);
  }

  // ---- dialogs ---------------------------------------------------------------------------------
  struct Item {
    DWORD style = 0, exStyle = 0, helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    WORD clsOrd = 0;
    std::u16string cls;
    WORD textOrd = 0;
    std::u16string text;
  };

  // A control's text: a string, or a number (an icon or bitmap id) as an ordinal.
  void ItemText(Item& it) {
    if (Cur().kind == Tok::Str) {
      it.text = ExpectString();
      return;
    }
    if (Cur().kind == Tok::Id) {
      it.text = wp::Utf8ToUtf16(Cur().id);
      Next();
      return;
    }
    int64_t v = Expr();
    it.textOrd = static_cast<WORD>(v);
    if (!it.textOrd) it.text.clear();
  }
  static WORD ClassOrdinal(const std::u16string& cls) {
    std::u16string u = UpperAscii16(cls);
    if (u == u"BUTTON") return 0x80;
    if (u == u"EDIT") return 0x81;
    if (u == u"STATIC") return 0x82;
    if (u == u"LISTBOX") return 0x83;
    if (u == u"SCROLLBAR") return 0x84;
    if (u == u"COMBOBOX") return 0x85;
    return 0;
  }

  bool ParseControl(Item& it) {
    struct Kind {
      const char* kw;
      WORD cls;
      DWORD style;
      bool text;
    };
    static const Kind kinds[] = {
        {"PUSHBUTTON", 0x80, BS_PUSHBUTTON | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, true},
        {"PUSHBOX", 0x80, BS_PUSHBOX | WS_TABSTOP, true},
        {"CHECKBOX", 0x80, BS_CHECKBOX | WS_TABSTOP, true},
        {"AUTOCHECKBOX", 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, true},
        {"STATE3", 0x80, BS_3STATE | WS_TABSTOP, true},
        {"AUTO3STATE", 0x80, BS_AUTO3STATE | WS_TABSTOP, true},
        {"RADIOBUTTON", 0x80, BS_RADIOBUTTON | WS_TABSTOP, true},
        {"AUTORADIOBUTTON", 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP, true},
        {"GROUPBOX", 0x80, BS_GROUPBOX, true},
        {"LTEXT", 0x82, SS_LEFT | WS_GROUP, true},
        {"RTEXT", 0x82, SS_RIGHT | WS_GROUP, true},
        {"CTEXT", 0x82, SS_CENTER | WS_GROUP, true},
        {"ICON", 0x82, SS_ICON, true},
        {"EDITTEXT", 0x81, ES_LEFT | WS_BORDER | WS_TABSTOP, false},
        {"COMBOBOX", 0x85, CBS_SIMPLE | WS_TABSTOP, false},
        {"LISTBOX", 0x83, LBS_NOTIFY | WS_BORDER, false},
        {"SCROLLBAR", 0x84, SBS_HORZ, false},
    };
    const DWORD base = WS_CHILD | WS_VISIBLE;
    if (IsKw("CONTROL")) {
      Next();
      ItemText(it);
      AcceptComma();
      it.id = static_cast<DWORD>(Expr());
      AcceptComma();
      if (Cur().kind == Tok::Str) {
        it.cls = ExpectString();
      } else if (Cur().kind == Tok::Id) {
        it.cls = wp::Utf8ToUtf16(Cur().id);
        Next();
      } else {
        Fail("expected a class name", &Cur());
      }
      it.clsOrd = ClassOrdinal(it.cls);
      AcceptComma();
      it.style = Style(base);
      AcceptComma();
      it.x = Coord();
      AcceptComma();
      it.y = Coord();
      AcceptComma();
      it.cx = Coord();
      AcceptComma();
      it.cy = Coord();
      if (AcceptComma()) {
        it.exStyle = Style(0);
        if (AcceptComma()) it.helpId = static_cast<DWORD>(Expr());
      }
      return true;
    }
    for (const Kind& k : kinds) {
      if (!IsKw(k.kw)) continue;
      Next();
      it.clsOrd = k.cls;
      if (k.text) {
        ItemText(it);
        AcceptComma();
      }
      it.id = static_cast<DWORD>(Expr());
      AcceptComma();
      it.x = Coord();
      AcceptComma();
      it.y = Coord();
      bool icon = std::strcmp(k.kw, "ICON") == 0;
      if (!icon || IsPunct(',')) {
        AcceptComma();
        it.cx = Coord();
        AcceptComma();
        it.cy = Coord();
      }
      it.style = base | k.style;
      if (AcceptComma()) {
        it.style = Style(it.style);
        if (AcceptComma()) {
          it.exStyle = Style(0);
          if (AcceptComma()) it.helpId = static_cast<DWORD>(Expr());
        }
      }
      return true;
    }
    return false;
  }

  void ParseDialog(const ResName& name, bool ex, const Tok& at) {
    short x = Coord();
    AcceptComma();
    short y = Coord();
    AcceptComma();
    short cx = Coord();
    AcceptComma();
    short cy = Coord();
    DWORD helpId = 0;
    if (AcceptComma()) helpId = static_cast<DWORD>(Expr());
    DWORD style = WS_POPUP | WS_BORDER | WS_SYSMENU, exStyle = 0;
    bool styleGiven = false, captionGiven = false, fontGiven = false;
    std::u16string caption, menu, cls, face;
    WORD menuOrd = 0, clsOrd = 0, point = 0, weight = 0;
    BYTE italic = 0, charset = 1;
    while (!IsBegin()) {
      if (Cur().kind == Tok::End) Fail("expected BEGIN", &Cur());
      if (SkipCommonOption()) continue;
      if (IsKw("STYLE")) {
        Next();
        style = Style(0);
        styleGiven = true;
      } else if (IsKw("EXSTYLE")) {
        Next();
        exStyle = Style(0);
      } else if (IsKw("CAPTION")) {
        Next();
        caption = ExpectString();
        captionGiven = true;
      } else if (IsKw("MENU")) {
        Next();
        ResName m = ParseName();
        menuOrd = m.ord;
        menu = wp::Utf8ToUtf16(m.str);
      } else if (IsKw("CLASS")) {
        Next();
        if (Cur().kind == Tok::Str) {
          cls = ExpectString();
        } else {
          int64_t v = Expr();
          clsOrd = static_cast<WORD>(v);
        }
      } else if (IsKw("FONT")) {
        Next();
        point = static_cast<WORD>(Expr());
        AcceptComma();
        face = ExpectString();
        fontGiven = true;
        if (ex && AcceptComma()) {
          weight = static_cast<WORD>(Expr());
          if (AcceptComma()) {
            italic = static_cast<BYTE>(Expr() != 0);
            if (AcceptComma()) charset = static_cast<BYTE>(Expr());
          }
        }
      } else {
        Fail("unexpected " + (Cur().kind == Tok::Id ? Cur().id : std::string("token")) + " in dialog header", &Cur());
      }
    }
    if (captionGiven && !styleGiven) style |= WS_CAPTION;
    if (fontGiven) style |= DS_SETFONT;
    Next();
    std::vector<Item> items;
    while (!IsEndKw()) {
      if (Cur().kind == Tok::End) Fail("expected END", &Cur());
      Item it;
      const Tok& ct = Cur();
      if (!ParseControl(it)) Fail("unknown control " + (ct.kind == Tok::Id ? ct.id : std::string("statement")), &ct);
      if (!ex && it.id > 0xFFFF && static_cast<int32_t>(it.id) != -1) Fail("control id out of range for DIALOG", &ct);
      items.push_back(it);
    }
    Next();
    if (items.size() > 0xFFFF) Fail("too many controls", &at);

    std::vector<unsigned char> d;
    if (ex) {
      PutWord(d, 1);
      PutWord(d, 0xFFFF);
      PutDword(d, helpId);
      PutDword(d, exStyle);
      PutDword(d, style);
    } else {
      PutDword(d, style);
      PutDword(d, exStyle);
    }
    PutWord(d, static_cast<WORD>(items.size()));
    PutWord(d, static_cast<WORD>(x));
    PutWord(d, static_cast<WORD>(y));
    PutWord(d, static_cast<WORD>(cx));
    PutWord(d, static_cast<WORD>(cy));
    PutSzOrOrd(d, menuOrd, menu);
    PutSzOrOrd(d, clsOrd, cls);
    PutSz(d, caption);
    if (style & DS_SETFONT) {
      PutWord(d, point);
      if (ex) {
        PutWord(d, weight);
        d.push_back(italic);
        d.push_back(charset);
      }
      PutSz(d, face);
    }
    for (const Item& it : items) {
      Align4(d);
      if (ex) {
        PutDword(d, it.helpId);
        PutDword(d, it.exStyle);
        PutDword(d, it.style);
      } else {
        PutDword(d, it.style);
        PutDword(d, it.exStyle);
      }
      PutWord(d, static_cast<WORD>(it.x));
      PutWord(d, static_cast<WORD>(it.y));
      PutWord(d, static_cast<WORD>(it.cx));
      PutWord(d, static_cast<WORD>(it.cy));
      if (ex)
        PutDword(d, it.id);
      else
        PutWord(d, static_cast<WORD>(it.id));
      PutSzOrOrd(d, it.clsOrd, it.cls);
      PutSzOrOrd(d, it.textOrd, it.text);
      PutWord(d, 0);  // no creation data
    }
    Add(5, name, std::move(d), at);
  }

  // ---- menus -----------------------------------------------------------------------------------
  struct MenuItem {
    bool popup = false, separator = false;
    std::u16string text;
    DWORD id = 0, type = 0, state = 0, helpId = 0;
    WORD flags = 0;
    std::vector<MenuItem> subs;
  };

  WORD MenuOptions() {
    WORD f = 0;
    for (;;) {
      AcceptComma();
      if (IsKw("CHECKED")) f |= MF_CHECKED;
      else if (IsKw("GRAYED")) f |= MF_GRAYED;
      else if (IsKw("INACTIVE")) f |= MF_DISABLED;
      else if (IsKw("MENUBARBREAK")) f |= MF_MENUBARBREAK;
      else if (IsKw("MENUBREAK")) f |= MF_MENUBREAK;
      else if (IsKw("HELP")) f |= MF_HELP;
      else return f;
      Next();
    }
  }

  std::vector<MenuItem> MenuBody(bool ex) {
    ExpectBegin();
    std::vector<MenuItem> items;
    while (!IsEndKw()) {
      if (Cur().kind == Tok::End) Fail("expected END", &Cur());
      MenuItem m;
      if (IsKw("MENUITEM")) {
        Next();
        if (!ex && IsKw("SEPARATOR")) {
          Next();
          m.separator = true;
        } else {
          m.text = ExpectString();
          if (ex) {
            if (AcceptComma() && !IsPunct(',') && !IsEndKw() && !IsKw("MENUITEM") && !IsKw("POPUP")) m.id = static_cast<DWORD>(Expr());
            if (AcceptComma() && !IsPunct(',')) m.type = static_cast<DWORD>(Style(0));
            if (AcceptComma()) m.state = static_cast<DWORD>(Style(0));
          } else {
            AcceptComma();
            m.id = static_cast<DWORD>(Expr());
            if (m.id > 0xFFFF) Fail("menu id out of range", &Cur());
            m.flags = MenuOptions();
          }
        }
      } else if (IsKw("POPUP")) {
        Next();
        m.popup = true;
        m.text = ExpectString();
        if (ex) {
          if (AcceptComma() && !IsPunct(',') && !IsBegin()) m.id = static_cast<DWORD>(Expr());
          if (AcceptComma() && !IsPunct(',') && !IsBegin()) m.type = static_cast<DWORD>(Style(0));
          if (AcceptComma() && !IsPunct(',') && !IsBegin()) m.state = static_cast<DWORD>(Style(0));
          if (AcceptComma() && !IsBegin()) m.helpId = static_cast<DWORD>(Expr());
        } else {
          m.flags = MenuOptions();
        }
        m.subs = MenuBody(ex);
      } else {
        Fail("expected MENUITEM or POPUP", &Cur());
      }
      items.push_back(std::move(m));
    }
    Next();
    return items;
  }

  static void WriteMenu(std::vector<unsigned char>& d, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& m = items[i];
      WORD f = m.flags;
      if (m.popup) f |= MF_POPUP;
      if (i + 1 == items.size()) f |= MF_END;
      PutWord(d, f);
      if (!m.popup) PutWord(d, static_cast<WORD>(m.id));
      PutSz(d, m.text);
      if (m.popup) WriteMenu(d, m.subs);
    }
  }
  static void WriteMenuEx(std::vector<unsigned char>& d, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& m = items[i];
      Align4(d);
      PutDword(d, m.type);
      PutDword(d, m.state);
      PutDword(d, m.id);
      WORD res = 0;
      if (m.popup) res |= 0x01;
      if (i + 1 == items.size()) res |= 0x80;
      PutWord(d, res);
      PutSz(d, m.text);
      if (m.popup) {
        Align4(d);
        PutDword(d, m.helpId);
        WriteMenuEx(d, m.subs);
      }
    }
  }

  void ParseMenu(const ResName& name, bool ex, const Tok& at) {
    while (!IsBegin()) {
      if (!SkipCommonOption()) Fail("expected BEGIN", &Cur());
    }
    std::vector<MenuItem> items = MenuBody(ex);
    std::vector<unsigned char> d;
    if (ex) {
      PutWord(d, 1);
      PutWord(d, 4);
      PutDword(d, 0);
      WriteMenuEx(d, items);
    } else {
      PutWord(d, 0);
      PutWord(d, 0);
      WriteMenu(d, items);
    }
    Add(4, name, std::move(d), at);
  }

  // ---- accelerators ------------------------------------------------------------------------------
  void ParseAccelerators(const ResName& name, const Tok& at) {
    while (!IsBegin()) {
      if (!SkipCommonOption()) Fail("expected BEGIN", &Cur());
    }
    Next();
    struct Acc {
      WORD flags, key, id;
    };
    std::vector<Acc> v;
    while (!IsEndKw()) {
      if (Cur().kind == Tok::End) Fail("expected END", &Cur());
      Tok et = Cur();
      WORD key = 0;
      bool fromString = false;
      bool control = false;
      if (et.kind == Tok::Str) {
        std::u16string s = et.str;
        Next();
        if (s.size() == 2 && s[0] == u'^') {
          char16_t c = s[1];
          if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
          if (c < u'@' || c > u'_') Fail("bad control character", &et);
          key = static_cast<WORD>(c - u'@');
          control = true;
        } else if (s.size() == 1) {
          key = s[0];
        } else {
          Fail("accelerator key must be one character", &et);
        }
        fromString = true;
      } else {
        key = static_cast<WORD>(Expr());
      }
      AcceptComma();
      WORD id = static_cast<WORD>(Expr());
      WORD flags = 0;
      bool virt = false, ascii = false;
      while (AcceptComma()) {
        if (IsKw("VIRTKEY")) virt = true;
        else if (IsKw("ASCII")) ascii = true;
        else if (IsKw("NOINVERT")) flags |= FNOINVERT;
        else if (IsKw("ALT")) flags |= FALT;
        else if (IsKw("SHIFT")) flags |= FSHIFT;
        else if (IsKw("CONTROL")) flags |= FCONTROL;
        else Fail("unknown accelerator option", &Cur());
        Next();
      }
      if (virt && ascii) Fail("VIRTKEY and ASCII together", &et);
      if (virt) {
        if (control) Fail("a control character cannot be VIRTKEY", &et);
        flags |= FVIRTKEY;
        if (fromString && key >= 'a' && key <= 'z') key = static_cast<WORD>(key - 32);
      } else if (flags & (FSHIFT | FCONTROL)) {
        Fail("SHIFT and CONTROL need VIRTKEY", &et);
      }
      v.push_back({flags, key, id});
    }
    Next();
    std::vector<unsigned char> d;
    for (size_t i = 0; i < v.size(); ++i) {
      PutWord(d, static_cast<WORD>(v[i].flags | (i + 1 == v.size() ? 0x80 : 0)));
      PutWord(d, v[i].key);
      PutWord(d, v[i].id);
      PutWord(d, 0);
    }
    Add(9, name, std::move(d), at);
  }

  // ---- bitmaps and icons -----------------------------------------------------------------------
  static DWORD Le32(const std::string& s, size_t off) {
    DWORD v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[off + static_cast<size_t>(i)]);
    return v;
  }
  static WORD Le16(const std::string& s, size_t off) {
    return static_cast<WORD>(static_cast<unsigned char>(s[off]) | (static_cast<unsigned char>(s[off + 1]) << 8));
  }

  void ParseBitmap(const ResName& name, const Tok& at) {
    std::string f = FileArg(at);
    // The resource is the file without its 14-byte BITMAPFILEHEADER.
    if (f.size() < 14 + 12 || f[0] != 'B' || f[1] != 'M') Fail("not a BMP file", &at);
    Add(2, name, std::vector<unsigned char>(f.begin() + 14, f.end()), at);
  }

  void ParseIcon(const ResName& name, const Tok& at) {
    std::string f = FileArg(at);
    if (f.size() < 6 || Le16(f, 0) != 0 || Le16(f, 2) != 1) Fail("not an ICO file", &at);
    WORD count = Le16(f, 4);
    if (!count || f.size() < 6 + 16u * count) Fail("bad ICO directory", &at);
    std::vector<unsigned char> group;
    PutWord(group, 0);
    PutWord(group, 1);
    PutWord(group, count);
    for (WORD i = 0; i < count; ++i) {
      size_t e = 6 + 16u * i;
      DWORD size = Le32(f, e + 8), off = Le32(f, e + 12);
      if (off > f.size() || size > f.size() - off) Fail("icon image outside the file", &at);
      WORD id = m_nextIconId++;
      for (int k = 0; k < 4; ++k) group.push_back(static_cast<unsigned char>(f[e + static_cast<size_t>(k)]));
      PutWord(group, Le16(f, e + 4));
      PutWord(group, Le16(f, e + 6));
      PutDword(group, size);
      PutWord(group, id);
      ResName img;
      img.ord = id;
      Add(3, img, std::vector<unsigned char>(f.begin() + static_cast<std::ptrdiff_t>(off), f.begin() + static_cast<std::ptrdiff_t>(off + size)), at);
    }
    Add(14, name, std::move(group), at);
  }
};

std::string CIdent(const std::string& s) {
  std::string o;
  for (char c : s) o += (isalnum(static_cast<unsigned char>(c)) || c == '_') ? c : '_';
  if (o.empty() || isdigit(static_cast<unsigned char>(o[0]))) o = "_" + o;
  return o;
}
std::string CStringLit(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      o += '\\';
      o += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      o += static_cast<char>(c);
    } else {
      char buf[8];
      snprintf(buf, sizeof buf, "\\%03o", c);
      o += buf;
    }
  }
  return o + "\"";
}

}  // namespace
}  // namespace wm

bool WmCompileRc(const std::string& text, const WmRcOptions& options, WmRcResult& result) {
  WmRcResult out;
  try {
    wm::Compiler c(options, out);
    c.Run(text);
  } catch (const wm::RcError& e) {
    result.error = e.msg;
    return false;
  }
  for (auto& r : out.resources) result.resources.push_back(std::move(r));
  for (auto& d : out.dependencies) result.dependencies.push_back(d);
  result.error.clear();
  return true;
}

bool WmCompileRcFile(const std::string& path, WmRcOptions options, WmRcResult& result) {
  std::string text;
  if (!wm::ReadFile(path, text)) {
    result.error = path + ": cannot open";
    return false;
  }
  if (options.baseDir.empty()) options.baseDir = wm::DirOf(path);
  options.fileName = path;
  return WmCompileRc(text, options, result);
}

std::string WmEmitRcSource(const WmRcResult& result, const std::string& moduleName, bool executable) {
  std::string id = wm::CIdent(moduleName);
  std::ostringstream o;
  o << "// Generated by wmrc from the resources of " << moduleName << ": do not edit.\n";
  o << "#include \"win/wndres.h\"\n\nnamespace {\n";
  size_t n = 0;
  for (auto& r : result.resources) {
    o << "alignas(4) const unsigned char r" << n << "[] = {";
    for (size_t i = 0; i < r.data.size(); ++i) {
      if (i % 24 == 0) o << "\n ";
      o << static_cast<int>(r.data[i]) << ',';
    }
    if (r.data.empty()) o << "0";
    o << "};\n";
    ++n;
  }
  o << "const WmResourceEntry entries[] = {\n";
  n = 0;
  for (auto& r : result.resources) {
    o << "  {" << r.typeOrd << ", " << (r.typeName.empty() ? "nullptr" : wm::CStringLit(r.typeName)) << ", " << r.nameOrd
      << ", " << (r.nameStr.empty() ? "nullptr" : wm::CStringLit(r.nameStr)) << ", r" << n << ", " << r.data.size()
      << "},\n";
    ++n;
  }
  if (result.resources.empty()) o << "  {0, nullptr, 0, nullptr, nullptr, 0},\n";
  o << "};\n}  // namespace\n\n";
  o << "extern \"C\" HINSTANCE WmModule_" << id << "() {\n";
  o << "  static HINSTANCE module = WmRegisterModule(" << wm::CStringLit(moduleName) << ", entries, "
    << result.resources.size() << ", " << (executable ? "true" : "false") << ");\n";
  o << "  return module;\n}\n";
  o << "namespace {\nconst HINSTANCE registered = WmModule_" << id << "();\n}  // namespace\n";
  return o.str();
}
