// Every XML file a test reads back goes through this parse: libxml2 with
// namespaces on and nothing silenced. An error or a warning of the parser
// (an undeclared prefix, a malformed tag, a bad encoding) is a finding and
// no document comes back, so a checker never walks a file an agency would
// refuse. `Lint` adds the standard command-line reader on top.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdio>
#include <string>

namespace xmlstrict {

inline void Collect(void* into, xmlErrorPtr e) {
  if (!e) return;
  std::string* out = static_cast<std::string*>(into);
  const char* level = e->level == XML_ERR_WARNING ? "warning" : "error";
  std::string m = e->message ? e->message : "";
  while (!m.empty() && (m.back() == '\n' || m.back() == '\r')) m.pop_back();
  *out += std::string(level) + " at line " + std::to_string(e->line) + ": " + m + "; ";
}

// The document of `host`, or nullptr with the parser's findings in
// `problems`. The caller frees a document with xmlFreeDoc.
inline xmlDocPtr Read(const std::string& host, std::string* problems) {
  std::string found;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    if (problems) *problems = "no parser";
    return nullptr;
  }
  xmlSetStructuredErrorFunc(&found, Collect);
  xmlDocPtr doc = xmlCtxtReadFile(ctxt, host.c_str(), nullptr, XML_PARSE_NONET);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!ctxt->wellFormed) found += "not well-formed; ";
  if (!ctxt->nsWellFormed) found += "not namespace-well-formed; ";
  xmlFreeParserCtxt(ctxt);
  if (!doc && found.empty()) found = "unreadable; ";
  if (!found.empty()) {
    if (doc) xmlFreeDoc(doc);
    if (problems) *problems = found;
    return nullptr;
  }
  if (problems) problems->clear();
  return doc;
}

// The findings alone, empty when the file passes.
inline std::string Check(const std::string& host) {
  std::string problems;
  if (xmlDocPtr doc = Read(host, &problems)) xmlFreeDoc(doc);
  return problems;
}

// `xmllint --noout` on the file: its messages, empty when it passes.
inline std::string Lint(const std::string& host) {
  const std::string cmd = "xmllint --noout --nonet '" + host + "' 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "xmllint did not start";
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int rc = pclose(p);
  if (rc != 0 && out.empty()) out = "xmllint failed (" + std::to_string(rc) + ")";
  return out;
}

}  // namespace xmlstrict
