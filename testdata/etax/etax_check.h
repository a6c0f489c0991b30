// An e-Tax withholding-tax computation file read back on its own, apart
// from the writer: libxml2 parse and XPath over the agency's structure of
// the procedures PGE0050/PGE0055 with the forms GEA050/GEA060 and the IT
// section, parsed strictly (xml_strict.h). Problems come back as readable
// lines; none means it passed.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "xml_strict.h"

namespace etaxcheck {

struct Result {
  std::vector<std::string> problems;
  std::string procedure, form;
  long periodFrom = 0, periodTo = 0;  // yyyymm, turned back from the era values
  std::map<std::string, std::string> values;  // element name -> text of the form's leaves
};

inline std::vector<xmlNodePtr> Elements(xmlNodePtr parent) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.push_back(c);
  return out;
}
inline std::string Name(xmlNodePtr n) {
  std::string s = n->ns && n->ns->prefix ? std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" : "";
  return s + reinterpret_cast<const char*>(n->name);
}
inline std::string Text(xmlNodePtr n) {
  xmlChar* t = xmlNodeGetContent(n);
  std::string s = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return s;
}
inline std::string Attr(xmlNodePtr n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}
inline xmlNodePtr Child(xmlNodePtr parent, const std::string& name) {
  for (xmlNodePtr c : Elements(parent))
    if (Name(c) == name) return c;
  return nullptr;
}
// The era values under `typed` back to a year-month (令和 from 2019, 平成 from 1989).
inline long YearMonth(xmlNodePtr typed, std::vector<std::string>* problems) {
  xmlNodePtr era = Child(typed, "gen:era"), yy = Child(typed, "gen:yy"), mm = Child(typed, "gen:mm");
  if (!era || !yy || !mm) {
    problems->push_back(Name(typed) + ": gen:era, gen:yy and gen:mm needed");
    return 0;
  }
  const int base = Text(era) == "5" ? 2018 : Text(era) == "4" ? 1988 : 0;
  if (!base) problems->push_back(Name(typed) + ": era " + Text(era));
  return (base + std::atoi(Text(yy).c_str())) * 100 + std::atoi(Text(mm).c_str());
}

inline Result Check(const std::string& file) {
  Result r;
  auto bad = [&](const std::string& s) { r.problems.push_back(s); };
  std::string parse;
  xmlDocPtr doc = xmlstrict::Read(file, &parse);
  if (!doc) {
    bad("not well-formed: " + parse);
    return r;
  }
  xmlNodePtr data = xmlDocGetRootElement(doc);
  if (Name(data) != "DATA" || !data->ns || std::string(reinterpret_cast<const char*>(data->ns->href)) !=
                                               "http://xml.e-tax.nta.go.jp/XSD/gensen")
    bad("root DATA in the gensen namespace");
  std::vector<xmlNodePtr> top = Elements(data);
  if (top.size() != 1) {
    bad("DATA holds one procedure");
    xmlFreeDoc(doc);
    return r;
  }
  xmlNodePtr proc = top[0];
  r.procedure = Name(proc);
  const bool special = r.procedure == "PGE0055";
  if (r.procedure != "PGE0050" && !special) bad("procedure " + r.procedure);
  if (Attr(proc, "id") != r.procedure || Attr(proc, "VR").empty()) bad("procedure id and VR");
  std::vector<xmlNodePtr> parts = Elements(proc);
  if (parts.size() != 2 || Name(parts[0]) != "CATALOG" || Name(parts[1]) != "CONTENTS") {
    bad("procedure holds CATALOG then CONTENTS");
    xmlFreeDoc(doc);
    return r;
  }
  std::vector<xmlNodePtr> contents = Elements(parts[1]);
  if (contents.size() != 2 || Name(contents[0]) != "IT") {
    bad("CONTENTS holds IT then the form");
    xmlFreeDoc(doc);
    return r;
  }
  xmlNodePtr it = contents[0], form = contents[1];
  r.form = Name(form);
  if (r.form != (special ? "GEA060" : "GEA050")) bad("form " + r.form + " for " + r.procedure);
  if (Attr(form, "id") != r.form + "-1" || Attr(form, "page") != "1") bad("form id and page");
  if (!std::regex_match(Attr(form, "sakuseiDay"), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}"))) bad("sakuseiDay");
  // The catalogue names the form.
  xmlXPathContextPtr x = xmlXPathNewContext(doc);
  xmlXPathRegisterNs(x, BAD_CAST "rdf", BAD_CAST "http://www.w3.org/1999/02/22-rdf-syntax-ns#");
  xmlXPathObjectPtr seq = xmlXPathEvalExpression(BAD_CAST "//*[local-name()='FORM_SEC']//rdf:description/@about", x);
  if (!seq || !seq->nodesetval || seq->nodesetval->nodeNr != 1 ||
      Text(seq->nodesetval->nodeTab[0]) != "#" + r.form + "-1")
    bad("FORM_SEC names the form");
  xmlXPathFreeObject(seq);
  xmlXPathFreeContext(x);
  // The IT section in its order, each with its ID.
  const std::vector<std::string> itOrder = {"ZEIMUSHO",    "NOZEISHA_ID",  "SEIRIBANGO", "NOZEISHA_NM",
                                            "NOZEISHA_ADR", "NOZEISHA_TEL", "TETSUZUKI",  "KEISANSHO_KBN"};
  std::vector<xmlNodePtr> items = Elements(it);
  std::set<std::string> ids;
  for (size_t i = 0; i < itOrder.size(); ++i) {
    if (i >= items.size() || Name(items[i]) != itOrder[i]) {
      bad("IT item " + std::to_string(i) + " should be " + itOrder[i]);
      continue;
    }
    if (Attr(items[i], "ID") != itOrder[i]) bad(itOrder[i] + " ID");
    ids.insert(itOrder[i]);
  }
  xmlNodePtr kbn = Child(it, "KEISANSHO_KBN"), tetsu = Child(it, "TETSUZUKI");
  if (!kbn || Text(Child(kbn, "kubun_CD")) != (special ? "91" : "01")) bad("KEISANSHO_KBN kubun_CD");
  if (!tetsu || Text(Child(tetsu, "procedure_CD")) != r.procedure) bad("TETSUZUKI procedure_CD");
  // The form's blocks in order, their category codes and IDREFs.
  const std::vector<std::string> order = {"AAA00000", "AAB00000", "AAC00000", "AAD00000",
                                          "AAI00000", "AAJ00000", "AAK00000", "AAL00000"};
  std::vector<xmlNodePtr> blocks = Elements(form);
  for (size_t i = 0; i < order.size(); ++i)
    if (i >= blocks.size() || Name(blocks[i]) != order[i]) bad("form block " + std::to_string(i) + " should be " + order[i]);
  const std::map<std::string, std::string> kubun = {{"AAC00110", "01"}, {"AAD00110", "02"}, {"AAI00110", "04"},
                                                    {"AAJ00110", "05"}};
  // Each category block holds its code as xx00100 > xx00110 > kubun_CD.
  for (const auto& [name, code] : kubun) {
    const std::string c = name.substr(0, 3);
    xmlNodePtr holder = Child(Child(form, c + "00000"), c + "00100");
    if (!holder || Text(Child(Child(holder, name), "kubun_CD")) != code) bad(c + "00100 holds " + name + " kubun_CD " + code);
  }
  const std::regex amount("-?[0-9]+");
  std::vector<xmlNodePtr> walk = {form};
  while (!walk.empty()) {
    xmlNodePtr n = walk.back();
    walk.pop_back();
    for (xmlNodePtr c : Elements(n)) walk.push_back(c);
    const std::string name = Name(n);
    const std::string ref = Attr(n, "IDREF");
    if (!ref.empty() && !ids.count(ref)) bad(name + " refers to " + ref);
    if (Elements(n).empty() && name.rfind("AA", 0) == 0 && ref.empty()) {
      r.values[name] = Text(n);
      if (!std::regex_match(Text(n), amount)) bad(name + " is no integer: " + Text(n));
    }
  }
  if (Text(Child(Child(form, "AAL00000"), "kubun_CD")) != "1") bad("AAL00000 kubun_CD");
  xmlNodePtr period = Child(Child(form, "AAA00000"), "AAA00120");
  if (period) {
    r.periodFrom = YearMonth(Child(period, "AAA00130"), &r.problems);
    r.periodTo = special ? YearMonth(Child(period, "AAA00140"), &r.problems) : r.periodFrom;
    if (special && (r.periodFrom % 100 != 1 && r.periodFrom % 100 != 7)) bad("a half year starts in January or July");
    if (special && r.periodTo != r.periodFrom + 5) bad("a half year is six months");
  } else {
    bad("AAA00120");
  }
  // The form's total: salaries, bonuses and the year-end shortage, less
  // the year-end excess, which its own field holds as a refunded amount.
  long sum = 0;
  for (const char* k : {"AAC00190", "AAD00190", "AAI00190"})
    if (r.values.count(k)) sum += std::atol(r.values[k].c_str());
  for (const char* k : {"AAI00190", "AAJ00190"})
    if (r.values.count(k) && r.values[k].find_first_not_of("0123456789") != std::string::npos)
      bad(std::string(k) + " is an amount of no sign");
  sum -= std::atol(r.values["AAJ00190"].c_str());
  if (r.values["AAK00100"] != std::to_string(sum) || r.values["AAK00120"] != std::to_string(sum))
    bad("AAK00100 and AAK00120 are the taxes less the year-end excess");
  xmlFreeDoc(doc);
  return r;
}

}  // namespace etaxcheck
