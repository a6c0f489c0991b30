// Report pages filled into their forms and written as one PDF through the
// report-form engine, for tests that look at what a page builder prints.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "gdi/afxgdi.h"

namespace wmtest {

using FormPage = std::map<std::string, std::string>;  // object name, text (CP932)

// The form file of the project's print folder.
inline std::string FormFile(const char* name) {
  return std::string(WM_TESTDATA) + "/../print/pform/" + name + ".crf";
}

// One sheet: the form file, its objects' texts, and the parts switched on
// or off (parts not named keep the form's own state).
struct FormSheet {
  std::string form;
  FormPage objects;
  std::map<std::string, bool> parts;
  std::set<std::string> fills;  // objects that take fill pattern 13 (the charts' quarter-hour shapes)
};

// Each sheet as one page of the PDF; false when the engine could not be made.
inline bool WriteFormPdf(const std::string& pdf, const std::vector<FormSheet>& sheets) {
  wp::InitDrawing();
  formeng::Register();
  IDispatch* engine = nullptr;
  if (CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                       reinterpret_cast<void**>(&engine)) != S_OK)
    return false;
  auto call = [](IDispatch* d, DISPID id, WORD flags, std::initializer_list<VARIANT> args) {
    VARIANT r;
    VariantInit(&r);
    wpcom::Invoke(d, id, flags, &r, args);
    return r;
  };
  call(engine, formeng::kBeginPdf, DISPATCH_METHOD, {wpcom::VarI4(1), wpcom::VarBstr(pdf.c_str())});
  IDispatch* settings = call(engine, formeng::kOutputSettings, DISPATCH_PROPERTYGET, {}).pdispVal;
  for (const FormSheet& sheet : sheets) {
    IDispatch* f = call(engine, formeng::kOpenForm, DISPATCH_METHOD, {wpcom::VarBstr(sheet.form.c_str())}).pdispVal;
    wpcom::Invoke(engine, formeng::kActivateForm, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI4(1)});
    if (!sheet.parts.empty()) {
      IDispatch* parts = call(f, formeng::kFormParts, DISPATCH_PROPERTYGET, {}).pdispVal;
      for (const auto& [name, on] : sheet.parts) {
        IDispatch* p = call(parts, formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                            {wpcom::VarBstr(name.c_str())}).pdispVal;
        wpcom::Invoke(p, formeng::kPartEnabled, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarBool(on)});
        p->Release();
      }
      parts->Release();
    }
    IDispatch* objects = call(f, formeng::kFormObjects, DISPATCH_PROPERTYGET, {}).pdispVal;
    for (const auto& kv : sheet.objects) {
      IDispatch* o = call(objects, formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                          {wpcom::VarBstr(kv.first.c_str())}).pdispVal;
      wpcom::Invoke(o, formeng::kObjectText, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarBstr(kv.second.c_str())});
      o->Release();
    }
    for (const std::string& name : sheet.fills) {
      IDispatch* o = call(objects, formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                          {wpcom::VarBstr(name.c_str())}).pdispVal;
      wpcom::Invoke(o, formeng::kObjectFillPattern, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI4(13)});
      o->Release();
    }
    VARIANT fv = wpcom::VarDispatch(f);
    wpcom::Invoke(settings, formeng::kOutputForm, DISPATCH_METHOD, nullptr, {fv});
    call(f, formeng::kEndPage, DISPATCH_METHOD, {});
    objects->Release();
    f->Release();
  }
  call(engine, formeng::kEndPdf, DISPATCH_METHOD, {});
  settings->Release();
  engine->Release();
  return true;
}

// Each (form file, page) as one page of the PDF, every part as the form has it.
inline bool WriteFormPdf(const std::string& pdf, const std::vector<std::pair<std::string, FormPage>>& pages) {
  std::vector<FormSheet> sheets;
  for (const auto& [form, page] : pages) sheets.push_back({form, page, {}});
  return WriteFormPdf(pdf, sheets);
}

// The PDF's text as pdftotext lays it out (UTF-8).
inline std::string PdfText(const std::string& pdf) {
  std::string text;
  if (FILE* f = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    pclose(f);
  }
  return text;
}

// Whether one line of pdftotext's layout text holds `name` and, after it,
// `value` (an item's name and its amount on the same line).
inline bool LineHas(const std::string& text, const std::string& name, const std::string& value) {
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const size_t n = line.find(name);
    if (n != std::string::npos && line.find(value, n) != std::string::npos) return true;
  }
  return false;
}

}  // namespace wmtest
