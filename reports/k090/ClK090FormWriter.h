// The e-Tax forms' element writer: elements at their depths, each on a
// line of its own, by the value rules the forms share (counts and amounts
// only when not 0, remarks in full width). Private to the filing writers.
#pragma once

#include <cinttypes>
#include <cstdio>
#include <string>

#include "ClK090Proc.h"
#include "ClXmlDom.h"
#include "wlib/conv.h"

// One form being written: elements at their depths, by the value rules of
// the form (counts and amounts only when not 0).
class K090FormWriter {
 public:
  K090FormWriter(ClK090Proc* proc, ClXmlDom* xml) : proc_(proc), xml_(xml) {}

  CXMLDOMElement Open(CXMLDOMElement* parent, const char* tag, short depth) {
    CXMLDOMElement el;
    xml_->CreateElement(parent, tag, &el, depth, 1);
    return el;
  }
  void Close(CXMLDOMElement* parent, CXMLDOMElement* el, short depth) {
    xml_->AddIndent(depth, el);
    xml_->AddNewLine(parent);
    xml_->ReleaseElement(el);
  }
  // A container with nothing but what `body` writes into it.
  template <class Body>
  void Box(CXMLDOMElement* parent, const char* tag, short depth, Body body) {
    CXMLDOMElement el = Open(parent, tag, depth);
    body(&el, static_cast<short>(depth + 1));
    Close(parent, &el, depth);
  }
  void Text(CXMLDOMElement* parent, const char* tag, const std::string& text, short depth) {
    CXMLDOMElement el;
    xml_->CreateElement(parent, tag, &el, depth, 1);
    xml_->SetText(&el, text.c_str());
    xml_->AddNewLine(parent);
    xml_->ReleaseElement(&el);
  }
  void Ref(CXMLDOMElement* parent, const char* tag, const char* target, short depth) {
    const StXMLATTR attr{"IDREF", target};
    xml_->CreateElementAttr(parent, tag, depth, 1, &attr);
  }
  void Count(CXMLDOMElement* parent, const char* tag, long n, short depth) {
    if (n != 0) Count0(parent, tag, n, depth);
  }
  void Amount(CXMLDOMElement* parent, const char* tag, int64_t currency, short depth) {
    if (currency != 0) Amount0(parent, tag, currency, depth);
  }
  // The slip's items: written also when 0.
  void Count0(CXMLDOMElement* parent, const char* tag, long n, short depth) {
    Text(parent, tag, std::to_string(n), depth);
  }
  void Amount0(CXMLDOMElement* parent, const char* tag, int64_t currency, short depth) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, currency / 10000);
    Text(parent, tag, text, depth);
  }
  long Kubun(CXMLDOMElement* parent, const char* tag, long code, short depth) {
    const std::string v = std::to_string(code);
    return proc_->AddTypeElement(parent, tag, v.c_str(), "kubun", depth, true);
  }
  // Two remark columns joined, in full width, cut to `bytes` (0: no cut).
  void Remarks(CXMLDOMElement* parent, const char* tag, const char* a, const char* b, size_t bytes, short depth) {
    const std::string joined = std::string(a) + b;
    if (joined.empty()) return;
    Text(parent, tag, Wide(joined, bytes), depth);
  }
  static std::string Wide(const std::string& text, size_t bytes) {
    char wide[1024] = "";
    CConv().ConvToFullWidth(text.c_str(), wide, sizeof wide);
    return bytes ? ClK090Proc::CutBytes(wide, bytes) : std::string(wide);
  }

 private:
  ClK090Proc* proc_;
  ClXmlDom* xml_;
};

