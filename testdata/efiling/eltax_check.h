// An eLTAX salary-payment report file (R0502800) read back on its own,
// apart from the writer: libxml2 parse and a walk of the element tables of
// testdata/efiling (the envelope, the summary and detail forms: each
// element's parent, order and years) and of the "315" record's field table
// (kinds, CP932 lengths, codes, fields per year; read quote-aware).
// The parse is the strict one of xml_strict.h: a parser error or warning
// (an undeclared prefix among them) fails the file.
// The forms and their items are in the KOJIN_TOKUCYO forms' namespace
// (an XPath names them with the prefix k), the envelope in none, the
// value elements in the general one.
// Findings come back as one readable text; empty means it passed.
#pragma once

#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "xml_strict.h"

namespace eltaxcheck {

inline constexpr const char* kFormsNs = "http://eltax.jp/KOJIN_TOKUCYO";
inline constexpr const char* kGeneralNs = "http://eltax.jp/general";

// Bytes of a UTF-8 text in CP932, as the record's lengths count them.
inline size_t Cp932Bytes(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string in = utf8;
  std::vector<char> out(in.size() * 2 + 8);
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  return out.size() - ol;
}

class Xml {
 public:
  explicit Xml(const std::string& host) : doc_(xmlstrict::Read(host, &problems_)) {
    if (doc_) ctx_ = xmlXPathNewContext(doc_);
    if (ctx_) {
      xmlXPathRegisterNs(ctx_, BAD_CAST "k", BAD_CAST kFormsNs);
      xmlXPathRegisterNs(ctx_, BAD_CAST "g", BAD_CAST kGeneralNs);
    }
  }
  ~Xml() {
    if (ctx_) xmlXPathFreeContext(ctx_);
    if (doc_) xmlFreeDoc(doc_);
  }
  Xml(const Xml&) = delete;
  Xml& operator=(const Xml&) = delete;
  bool Ok() const { return ctx_ != nullptr; }
  // What the strict parse found, empty when Ok.
  const std::string& Problems() const { return problems_; }
  xmlNodePtr Root() const { return xmlDocGetRootElement(doc_); }
  std::string Str(const std::string& expr) {
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST("string(" + expr + ")").c_str(), ctx_);
    std::string s = o && o->stringval ? reinterpret_cast<const char*>(o->stringval) : "(none)";
    xmlXPathFreeObject(o);
    return s;
  }
  double Num(const std::string& expr) {
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx_);
    const double v = o ? xmlXPathCastToNumber(o) : -1;
    xmlXPathFreeObject(o);
    return v;
  }
  std::vector<std::string> All(const std::string& expr) {
    std::vector<std::string> v;
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx_);
    if (o && o->nodesetval)
      for (int i = 0; i < o->nodesetval->nodeNr; ++i) {
        xmlChar* t = xmlNodeGetContent(o->nodesetval->nodeTab[i]);
        v.push_back(t ? reinterpret_cast<const char*>(t) : "");
        xmlFree(t);
      }
    xmlXPathFreeObject(o);
    return v;
  }

 private:
  std::string problems_;
  xmlDocPtr doc_;
  xmlXPathContextPtr ctx_ = nullptr;
};

// An element table of testdata/efiling: element, parent, order, first and
// last year. The checker walks a written element: every child is tabled
// under the element, for the year, siblings in tabled order, and every
// element tabled for the year is there. Value elements (gen:*) are the
// only others allowed; the forms' elements inside TAX_DATA stand as
// (summary) and (detail) and are checked by their own tables.
class Table {
 public:
  explicit Table(const std::string& file) {
    std::ifstream in(std::string(WM_TESTDATA) + "/efiling/" + file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      Row r;
      s >> r.element >> r.parent >> r.order >> r.from >> r.to;
      rows_.push_back(r);
    }
  }
  size_t Size() const { return rows_.size(); }
  std::string Check(xmlNodePtr node, const std::string& key, long year) const {
    std::string out;
    Walk(node, key, year, &out);
    return out;
  }

 private:
  struct Row {
    std::string element, parent;
    int order = 0, from = 0, to = 0;
  };
  static std::string Name(xmlNodePtr n) {
    std::string name = reinterpret_cast<const char*>(n->name);
    if (n->ns && n->ns->prefix) name = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + name;
    if (name.rfind("R0502AA", 0) == 0) return "(summary)";
    if (name.rfind("R0502AB", 0) == 0) return "(detail)";
    return name;
  }
  void Walk(xmlNodePtr node, const std::string& key, long year, std::string* out) const {
    int last = 0;
    std::set<std::string> seen;
    for (xmlNodePtr c = node->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string name = Name(c);
      if (name.rfind("gen:", 0) == 0) continue;
      const Row* row = nullptr;
      for (const Row& r : rows_)
        if (r.element == name && r.parent == key) row = &r;
      if (!row) {
        *out += name + " is no item under " + key + "; ";
        continue;
      }
      if (year < row->from || year > row->to) *out += name + " not of " + std::to_string(year) + "; ";
      if (row->order < last) *out += name + " out of order; ";
      last = row->order;
      seen.insert(name);
      if (name[0] != '(') Walk(c, name, year, out);
    }
    for (const Row& r : rows_)
      if (r.parent == key && year >= r.from && year <= r.to && !seen.count(r.element))
        *out += r.element + " missing under " + key + "; ";
  }
  std::vector<Row> rows_;
};

// The "315" record's table: each field's kind, most bytes and codes by
// year. The record is read quote-aware.
class RecordTable {
 public:
  RecordTable() {
    std::ifstream in(std::string(WM_TESTDATA) + "/efiling/record315.tsv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      Field f;
      std::string codes;
      s >> f.no >> f.kind >> f.bytes >> codes >> f.from >> f.to;
      if (codes != "-") {
        std::string c;
        std::istringstream cs(codes);
        while (std::getline(cs, c, '|')) f.codes.insert(c);
        if (!codes.empty() && codes.back() == '|') f.codes.insert("");
        if (codes[0] == '|') f.codes.insert("");
      }
      fields_.push_back(f);
    }
  }
  size_t Size() const { return fields_.size(); }
  static std::vector<std::string> Split(const std::string& record) {
    std::vector<std::string> v(1);
    bool quoted = false;
    for (size_t i = 0; i < record.size(); ++i) {
      const char c = record[i];
      if (c == '"') {
        if (quoted && i + 1 < record.size() && record[i + 1] == '"') v.back() += c, ++i;
        else quoted = !quoted;
      } else if (c == ',' && !quoted) {
        v.emplace_back();
      } else {
        v.back() += c;
      }
    }
    return v;
  }
  std::string Check(const std::string& record, long year) const {
    const std::vector<std::string> v = Split(record);
    size_t want = 0;
    for (const Field& f : fields_)
      if (year >= f.from && year <= f.to) ++want;
    if (v.size() != want) return "fields " + std::to_string(v.size()) + " of " + std::to_string(want);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      const Field& f = fields_[i];
      const std::string& s = v[i];
      const std::string at = "field " + std::to_string(f.no) + " '" + s + "': ";
      if (f.kind == "C" && !f.codes.count(s)) out += at + "no code; ";
      if (f.kind == "N" && !s.empty()) {
        const size_t b = s[0] == '-' ? 1 : 0;
        if (b == s.size() || s.find_first_not_of("0123456789", b) != std::string::npos) out += at + "not a number; ";
      }
      if (f.bytes > 0 && Cp932Bytes(s) > static_cast<size_t>(f.bytes)) out += at + "too long; ";
    }
    return out;
  }

 private:
  struct Field {
    int no = 0, bytes = 0, from = 0, to = 0;
    std::string kind;
    std::set<std::string> codes;
  };
  std::vector<Field> fields_;
};

// Every check of one file for its year: envelope, forms, records.
inline std::string CheckFile(const std::string& host, long year) {
  static const Table envelope("eltax_envelope.tsv"), summary("eltax_summary.tsv"), detail("eltax_detail.tsv");
  static const RecordTable record;
  Xml x(host);
  if (!x.Ok()) return "unreadable: " + x.Problems();
  std::string out;
  if (std::strcmp(reinterpret_cast<const char*>(x.Root()->name), "SHINKOKU_UNIT") != 0) out += "the root is no SHINKOKU_UNIT; ";
  out += envelope.Check(x.Root(), "SHINKOKU_UNIT", year);
  for (xmlNodePtr a = x.Root()->children; a; a = a->next) {
    if (a->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(a->name), "KOUSEI_KANRI_INF") != 0)
      continue;
    for (xmlNodePtr b = a->children; b; b = b->next) {
      if (b->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(b->name), "TAX_DATA") != 0) continue;
      for (xmlNodePtr f = b->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(f->name);
        if (name.rfind("R0502AA", 0) == 0) out += summary.Check(f, "(form)", year);
        if (name.rfind("R0502AB", 0) == 0) out += detail.Check(f, "(form)", year);
      }
    }
  }
  // The forms' items in the forms' namespace, nothing else in it.
  const std::string form = "(//k:*[starts-with(local-name(), 'R0502A')])";
  if (x.Num("count(" + form + ")") != 2) out += "not two forms in the forms' namespace; ";
  if (const double n = x.Num("count(" + form + "/descendant::*[not(self::k:*) and not(self::g:*)])"); n != 0)
    out += std::to_string(static_cast<long>(n)) + " form items outside the forms' namespace; ";
  if (const double n = x.Num("count(//k:*[not(ancestor-or-self::k:*[starts-with(local-name(), 'R0502A')])])"); n != 0)
    out += std::to_string(static_cast<long>(n)) + " envelope items in the forms' namespace; ";
  for (const std::string& r : x.All("//k:ABP00200")) out += record.Check(r, year);
  return out;
}

}  // namespace eltaxcheck
