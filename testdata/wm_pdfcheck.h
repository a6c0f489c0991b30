// Reading a written PDF back with the outside tools a person would use:
// qpdf (encryption, outlines) and poppler (pages, text, properties). The
// tests' own passwords go on these command lines; the product's never do.
#pragma once

#include <qpdf/JSON.hh>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace wmpdf {

struct Output {
  int status = -1;
  std::string text;
};

// Runs a shell command line of the test (fixed tools, quoted paths).
inline Output Shell(const std::string& cmd) {
  Output o;
  if (FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.text.append(buf, n);
    const int rc = pclose(p);
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  return o;
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string Pw(const char* opt, const std::string& pw) { return pw.empty() ? "" : std::string(opt) + Quote(pw) + " "; }

// pdfinfo's value of a field ("Pages", "Title", "Page size", ...), empty when absent.
inline std::string Info(const std::string& file, const std::string& field, const std::string& pw = "") {
  const Output o = Shell("pdfinfo " + Pw("-upw ", pw) + Quote(file));
  const std::string key = field + ":";
  size_t at = 0;
  while ((at = o.text.find(key, at)) != std::string::npos) {
    if (at == 0 || o.text[at - 1] == '\n') {
      size_t v = at + key.size();
      while (v < o.text.size() && o.text[v] == ' ') ++v;
      return o.text.substr(v, o.text.find('\n', v) - v);
    }
    at += key.size();
  }
  return "";
}

inline int Pages(const std::string& file, const std::string& pw = "") {
  const std::string v = Info(file, "Pages", pw);
  return v.empty() ? -1 : std::stoi(v);
}

// pdftotext of the whole file (UTF-8); status nonzero when it cannot read it.
inline Output Text(const std::string& file, const std::string& pw = "") {
  return Shell("pdftotext " + Pw("-upw ", pw) + Quote(file) + " -");
}

// qpdf --show-encryption ("File is not encrypted" or R, P, method lines).
inline std::string Encryption(const std::string& file, const std::string& pw = "") {
  return Shell("qpdf " + Pw("--password=", pw) + "--show-encryption " + Quote(file)).text;
}

// The top-level outlines as (title UTF-8, page from 1), from qpdf --json.
inline std::vector<std::pair<std::string, int>> Outlines(const std::string& file, const std::string& pw = "") {
  std::vector<std::pair<std::string, int>> out;
  const Output o = Shell("qpdf " + Pw("--password=", pw) + "--json --json-key=outlines " + Quote(file));
  if (o.status != 0 && o.status != 3) return out;
  try {
    JSON j = JSON::parse(o.text);
    j.forEachDictItem([&](const std::string& key, JSON v) {
      if (key != "outlines") return;
      v.forEachArrayItem([&](JSON item) {
        std::string title, page;
        item.forEachDictItem([&](const std::string& k, JSON x) {
          if (k == "title") x.getString(title);
          if (k == "destpageposfrom1") x.getNumber(page);
        });
        out.emplace_back(title, page.empty() ? 0 : std::stoi(page));
      });
    });
  } catch (...) {
  }
  return out;
}

}  // namespace wmpdf
