// The e-Tax statutory-report file read back apart from its writer: a
// form's items as tabled in this folder (hsz062.tsv, hsz600.tsv, it.tsv:
// each element's parent and its place among the items). The checker walks
// every written form of a name and finds each element of the table under
// its tabled parent, siblings in tabled order; value elements (gen:*,
// kubun_CD) are the only others allowed. The file is read by the strict
// parse of xml_strict.h. An empty text means it passed.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "xml_strict.h"

namespace efilingcheck {

class Table {
 public:
  // `file` in the tables' folder (testdata/efiling).
  explicit Table(const std::string& file) {
    std::ifstream in(std::string(WM_TESTDATA) + "/efiling/" + file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      std::string element, parent;
      int order = 0;
      s >> element >> parent >> order;
      items_[element] = {parent, order};
    }
  }
  size_t Size() const { return items_.size(); }
  // The findings, empty when the form keeps to the table.
  std::string Check(xmlNodePtr form) const {
    std::string out;
    Walk(form, &out);
    return out;
  }

 private:
  void Walk(xmlNodePtr parent, std::string* out) const {
    int last = 0;
    const std::string pname = reinterpret_cast<const char*>(parent->name);
    for (xmlNodePtr c = parent->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(c->name);
      const bool value = name == "kubun_CD" || (c->ns && c->ns->prefix &&
                                                std::string(reinterpret_cast<const char*>(c->ns->prefix)) == "gen");
      if (value) continue;
      const auto it = items_.find(name);
      if (it == items_.end()) {
        *out += name + " is no item of the form; ";
        continue;
      }
      if (it->second.first != pname) *out += name + " under " + pname + ", not " + it->second.first + "; ";
      // A repeated item (a slip's dependants) keeps its place.
      if (it->second.second < last) *out += name + " out of order; ";
      last = it->second.second;
      Walk(c, out);
    }
  }
  std::map<std::string, std::pair<std::string, int>> items_;
};

inline xmlNodePtr FindForm(xmlNodePtr n, const char* name) {
  for (; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0) return n;
    if (xmlNodePtr f = FindForm(n->children, name)) return f;
  }
  return nullptr;
}

// Every form `form` of the file (host path) checked against its table;
// `forms` counts them.
inline std::string CheckForms(const std::string& host, const char* form, const Table& table, int* forms) {
  std::string problems;
  xmlDocPtr doc = xmlstrict::Read(host, &problems);
  if (!doc) return "unreadable: " + problems;
  std::string out;
  *forms = 0;
  for (xmlNodePtr n = FindForm(xmlDocGetRootElement(doc), form); n;) {
    ++*forms;
    out += table.Check(n);
    xmlNodePtr next = n->next;
    n = nullptr;
    for (; next; next = next->next)
      if (next->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(next->name), form) == 0) {
        n = next;
        break;
      }
  }
  xmlFreeDoc(doc);
  return out;
}

// The three tables of the statutory-report file checked at once: the
// findings, with the number of slips (HSZ062) in `slips`.
inline std::string CheckHouteiFile(const std::string& host, int* slips) {
  const Table hsz062("hsz062.tsv"), hsz600("hsz600.tsv"), it("it.tsv");
  if (hsz062.Size() == 0 || hsz600.Size() == 0 || it.Size() == 0) return "the tables are not readable";
  std::string out;
  int n = 0;
  out += CheckForms(host, "HSZ062", hsz062, slips);
  out += CheckForms(host, "HSZ600", hsz600, &n);
  if (n != 1) out += "HSZ600 " + std::to_string(n) + " times; ";
  out += CheckForms(host, "IT", it, &n);
  if (n != 1) out += "IT " + std::to_string(n) + " times; ";
  return out;
}

}  // namespace efilingcheck
