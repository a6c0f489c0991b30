// The .crf reader: one statement a line, refused with its line number at
// the first fault, so a form is either whole or not opened at all.
#include <cstring>
#include <fstream>
#include <sstream>

#include "crf.h"
#include "win/codepage.h"
#include "win/paths.h"

namespace formeng {

// Turns the text of a form into a Form in one pass. LoadForm reads the file and hands its text to
// ParseForm, which empties the Form and feeds a Parser line by line. Each line is split into
// tokens and handled by its first word, and a part must be open before its elements come, because
// an element keeps the index of that part. Between lines the Parser remembers whether header and
// paper were seen and which part is open, and Finish checks this at the end. The lookups serve
// both the parser's duplicate checks and the engine's collections.
int Form::FindPart(const std::string& name) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

// Bytes are compared as they stand, so the name must already be in CP932, the form in which
// Parser::Name stores it. The answer is -1 when nothing matches.
int Form::FindElement(const std::string& name) const {
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].name == name) return static_cast<int>(i);
  return -1;
}

// The margins in left and top are not reset here and keep the caller's values.
void Form::ClearPage() {
  for (auto& p : parts) p.enabled = p.enabledDefault;
  for (auto& e : elements) {
    e.visible = true;
    e.curFill = e.fill;
    e.value = e.text;
    // Cells have no default text in the form file, so going back to the defaults means emptying
    // them.
    e.cells.clear();
  }
  images.clear();
}

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// Cuts a line into words and quoted texts. A carriage return counts as a blank, so files with CRLF
// line ends read like those with LF.
bool Split(const std::string& line, std::vector<Token>* out, std::string* why) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A # starts a comment only where a new token would begin; within a word or a quoted text it
    // is an ordinary character.
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // Inside quotes a backslash takes the next character as it is, so \" gives a quote and a
        // Windows path needs each backslash doubled.
        if (d == '\\' && i < line.size()) d = line[i++];
        t.text += d;
      }
      if (!closed) {
        *why = "unterminated text";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    // An empty quoted text is kept as a token too, so "" can stand as a value.
    out->push_back(std::move(t));
  }
  return true;
}

// Millimetres with at most two decimals, into hundredths.
bool Mm(const std::string& s, long* out) {
  // For example, 12.5 gives whole 12 and frac 5, then 50, and so 1250; .5 gives 50.
  size_t i = 0;
  // The sign is kept apart because the whole part of -0.05 is 0 and could not carry it.
  bool neg = false;
  if (i < s.size() && s[i] == '-') neg = true, ++i;
  long whole = 0;
  int digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    whole = whole * 10 + (s[i++] - '0');
    // Five whole digits at most keep the result below 10,000,000, which fits a 32-bit long.
    if (++digits > 5) return false;
  }
  long frac = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 2) frac = frac * 10 + (s[i++] - '0'), ++n;
    if (n == 0) return false;
    if (n == 1) frac *= 10;
  } else if (digits == 0) {
    return false;
  }
  // Whatever is left over refuses the length: a third decimal as in 1.234, or a unit written after
  // the number.
  if (i != s.size()) return false;
  *out = (whole * 100 + frac) * (neg ? -1 : 1);
  return true;
}

// Six characters at most, the sign included, so v cannot overflow; *out is written only when the
// value lies within lo to hi.
bool Int(const std::string& s, long lo, long hi, long* out) {
  if (s.empty() || s.size() > 6) return false;
  long v = 0;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  if (s[0] == '-') v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

struct Paper {
  const char* name;
  int code;
  long w, h;
};
const Paper kPapers[] = {{"A4", 9, 21000, 29700}, {"B4", 12, 25700, 36400}, {"A5", 11, 14800, 21000},
                         {"A3", 8, 29700, 42000}, {"B5", 13, 18200, 25700}};

// Keeps the state between lines. After a false from Line or Finish the Form may be half filled, so
// the reading has to stop there.
class Parser {
 public:
  Parser(const std::string& file, Form* f) : file_(file), f_(f) {}

  bool Line(int no, const std::string& raw) {
    no_ = no;
    std::vector<Token> t;
    std::string why;
    if (!Split(raw, &t, &why)) return Fail(why);
    // Blank lines and comment lines pass even ahead of the "crf 1" header.
    if (t.empty()) return true;
    const std::string& kw = t[0].text;
    if (!header_) {
      if (kw != "crf" || t.size() != 2 || t[1].text != "1") return Fail("the first statement must be \"crf 1\"");
      header_ = true;
      return true;
    }
    if (kw == "paper") return PaperLine(t);
    if (kw == "part") return PartLine(t);
    if (kw == "end") {
      if (part_ < 0) return Fail("\"end\" outside a part");
      part_ = -1;
      return true;
    }
    if (kw == "text" || kw == "cells" || kw == "image" || kw == "box" || kw == "line") return ElementLine(t);
    return Fail("unknown statement \"" + kw + "\"");
  }

  // Checks what only the end of the file can show. A fault found here carries the number of the
  // last line read.
  bool Finish() {
    if (!header_) return Fail("empty form");
    if (part_ >= 0) return Fail("part \"" + wp::Cp932ToUtf8(f_->parts[part_].name) + "\" has no \"end\"");
    if (!paper_) return Fail("no \"paper\" statement");
    return true;
  }

  std::string error;

 private:
  bool Fail(const std::string& why) {
    error = file_ + " line " + std::to_string(no_) + ": " + why;
    return false;
  }

  bool PaperLine(const std::vector<Token>& t) {
    if (paper_) return Fail("a second \"paper\" statement");
    if (t.size() != 3) return Fail("\"paper\" takes a size and an orientation");
    const Paper* p = nullptr;
    for (const auto& k : kPapers)
      if (t[1].text == k.name) p = &k;
    if (!p) return Fail("unknown paper \"" + t[1].text + "\"");
    if (t[2].text == "portrait") f_->orientation = 1;
    else if (t[2].text == "landscape") f_->orientation = 2;
    else return Fail("orientation must be portrait or landscape");
    f_->paper = p->code;
    // Width and length stay those of the upright sheet even for landscape; PageWidth and
    // PageHeight swap them by orientation.
    f_->width = p->w;
    f_->length = p->h;
    paper_ = true;
    return true;
  }

  bool PartLine(const std::vector<Token>& t) {
    if (part_ >= 0) return Fail("a part inside a part");
    if (t.size() < 2 || t.size() > 3 || (t.size() == 3 && t[2].text != "off")) return Fail("part <name> [off]");
    Part p;
    if (!Name(t[1], &p.name)) return false;
    if (f_->FindPart(p.name) >= 0) return Fail("part \"" + t[1].text + "\" appears twice");
    // Without "off" there are two tokens and the part starts enabled. The default is stored beside
    // the live flag so that ClearPage can restore it.
    p.enabledDefault = p.enabled = t.size() == 2;
    f_->parts.push_back(std::move(p));
    part_ = static_cast<int>(f_->parts.size()) - 1;
    return true;
  }

  // Stores the name in CP932, the encoding in which lookups compare; a character that has no place
  // there is refused rather than replaced.
  bool Name(const Token& t, std::string* out) {
    if (t.text.empty()) return Fail("an empty name");
    bool bad = false;
    *out = wp::Utf8ToCp932(t.text, &bad);
    if (bad) return Fail("name \"" + t.text + "\" has characters outside CP932");
    return true;
  }

  bool ElementLine(const std::vector<Token>& t) {
    if (part_ < 0) return Fail("\"" + t[0].text + "\" outside a part");
    if (t.size() < 6) return Fail("\"" + t[0].text + "\" needs a name and four lengths");
    Element e;
    const std::string& kw = t[0].text;
    e.type = kw == "text" ? kText : kw == "cells" ? kCells : kw == "image" ? kImage : kw == "box" ? kBox : kLine;
    e.part = part_;
    if (!Name(t[1], &e.name)) return false;
    if (f_->FindElement(e.name) >= 0) return Fail("object \"" + t[1].text + "\" appears twice");
    long* v[4] = {&e.x, &e.y, &e.w, &e.h};
    for (int i = 0; i < 4; ++i)
      if (!Mm(t[2 + i].text, v[i])) return Fail("\"" + t[2 + i].text + "\" is not a length in millimetres");
    // A line is written with its two end points but stored as start and extent: 10 10 60 10
    // becomes w 5000 and h 0. The extents may be zero or negative, so the size check below is for
    // the other types only.
    if (e.type == kLine) {
      e.w -= e.x;
      e.h -= e.y;
      e.pen = 20;
    } else if (e.w <= 0 || e.h <= 0) {
      return Fail("width and height must be above 0");
    }
    if (e.type == kBox) e.pen = 0;
    for (size_t i = 6; i < t.size(); ++i) {
      const std::string& o = t[i].text;
      // Moves i on to the value, so t[i] is the value's token afterwards, while o still refers to
      // the option word for the error texts.
      auto next = [&](std::string* val) {
        if (i + 1 >= t.size()) return Fail("\"" + o + "\" needs a value");
        *val = t[++i].text;
        return true;
      };
      std::string val;
      const bool textual = e.type == kText || e.type == kCells;
      if (o == "bold" && textual) {
        e.bold = true;
      } else if (o == "fit" && e.type == kText) {
        e.fit = true;
      } else if (o == "dash" && (e.type == kLine || e.type == kBox)) {
        e.dash = true;
      } else if (o == "face" && textual) {
        if (!next(&val)) return false;
        if (!Name(t[i], &e.face)) return false;
      } else if (o == "size" && textual) {
        long s;
        if (!next(&val)) return false;
        // Mm serves here as a plain decimal reader: 10.5 gives 1050 and is stored as 105 tenths,
        // while 10.55 gives 1055 and is refused by the remainder test.
        if (!Mm(val, &s) || s < 100 || s > 10000 || s % 10) return Fail("size must be 1 to 100 points in tenths");
        e.size10 = static_cast<int>(s / 10);
      } else if (o == "align" && textual) {
        if (!next(&val)) return false;
        if (val != "left" && val != "center" && val != "right") return Fail("align must be left, center or right");
        // The first letter is enough to tell the three words apart, and the drawing code tests for
        // just that letter.
        e.align = val[0];
      } else if (o == "valign" && textual) {
        if (!next(&val)) return false;
        if (val != "top" && val != "middle" && val != "bottom") return Fail("valign must be top, middle or bottom");
        e.valign = val[0];
      } else if ((o == "cols" || o == "rows") && e.type == kCells) {
        long n;
        if (!next(&val)) return false;
        // The lower bound of 1 matters because DrawForm divides the element's width and height by
        // these counts.
        if (!Int(val, 1, 200, &n)) return Fail("\"" + o + "\" must be 1 to 200");
        (o == "cols" ? e.cols : e.rows) = static_cast<int>(n);
      } else if (o == "fill" && e.type == kBox) {
        long n;
        if (!next(&val)) return false;
        if (!Int(val, 0, 13, &n)) return Fail("fill must be 0 to 13");
        e.fill = static_cast<int>(n);
      } else if ((o == "width" && e.type == kLine) || (o == "border" && e.type == kBox)) {
        long n;
        if (!next(&val)) return false;
        if (!Mm(val, &n) || n < 0 || n > 500) return Fail("\"" + o + "\" must be 0 to 5 mm");
        e.pen = n;
      } else if ((o == "value" && textual && e.type == kText) || (o == "file" && e.type == kImage)) {
        if (!next(&val)) return false;
        bool bad = false;
        e.text = wp::Utf8ToCp932(val, &bad);
        if (bad) return Fail("text has characters outside CP932");
      } else {
        return Fail("\"" + o + "\" does not belong to \"" + kw + "\"");
      }
    }
    // The page state starts from the file's defaults, so a form just opened looks as it does after
    // ClearPage.
    e.curFill = e.fill;
    e.value = e.text;
    f_->elements.push_back(std::move(e));
    return true;
  }

  std::string file_;
  Form* f_;
  int no_ = 0;
  int part_ = -1;
  bool header_ = false, paper_ = false;
};

}  // namespace

// On failure *form is left partly filled and must not be used.
bool ParseForm(const std::string& text, const std::string& file, Form* form, std::string* error) {
  *form = Form{};
  form->file = file;
  Parser p(file, form);
  std::istringstream in(text);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    if (!p.Line(++no, line)) {
      *error = p.error;
      return false;
    }
  }
  if (!p.Finish()) {
    *error = p.error;
    return false;
  }
  return true;
}

bool LoadForm(const std::string& file, Form* form, std::string* error) {
  // A path that starts with a slash is taken as a host path and only changes encoding; others go
  // through the drive mapping.
  std::string host = !file.empty() && file[0] == '/' ? wp::Cp932ToUtf8(file) : wp::ToHostPath(file);
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) {
    *error = wp::Cp932ToUtf8(file) + ": the form file cannot be opened";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  // The name is passed on in UTF-8, so Form::file can go into error texts unconverted.
  return ParseForm(s.str(), wp::Cp932ToUtf8(file), form, error);
}

}  // namespace formeng
