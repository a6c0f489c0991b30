// A checker of journal files made from the record formats the accounting
// product reads (field counts, widths, unquoted numbers, quoted CP932
// text, CR LF, the header's keys in order and FMTVER), independent of the
// writer's tables. Shared by the tests of the journal file.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace t020check {

// ---- the checker: the record formats as the accounting product reads them
struct CField {
  int width;
  char kind;  // 'n' number (unquoted digits), 't' text (quoted)
};
inline std::vector<CField> LayoutFields(const char* layout) {
  auto many = [](std::string s) {  // "n4 t30 ..." in file order
    std::vector<CField> v;
    std::istringstream in(s);
    std::string w;
    while (in >> w) v.push_back({std::stoi(w.substr(1)), w[0]});
    return v;
  };
  const std::string sides20 =
      "t9 n9 t16 n4 n4 n5 n5 t5 n5 n5 n11 n11 n4 n4 n5 n5 t5 n5 n5 n11 n11 ";
  if (std::string(layout) == "TT025OB")
    return many("t9 n4 n2 n2 t1 n5 n5 n4 n4 n5 n5 n4 n4 n5 n5 n11 n11 n11 n11 t1 t20 t11");
  if (std::string(layout) == "TT020OB") return many(sides20 + "t30");
  if (std::string(layout) == "TT027OB") return many(sides20 + "t30 t30");
  const std::string side28 = "n4 t30 n4 t30 n5 t30 n5 t5 n5 ";
  if (std::string(layout) == "TT028OB")
    return many("t9 n9 t16 " + side28 + "t4 n11 n11 " + side28 + "t4 n11 n11 t30 t30 t200 t1 t1 t1");
  return many("t9 n9 t16 " + side28 + "t7 t4 n11 n11 " + side28 + "t7 t4 n11 n11 t30 t30 t200 t1 t1 t1");
}

// Whole CP932 characters only.
inline bool Cp932(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (i + 1 >= s.size()) return false;
      const unsigned char t = static_cast<unsigned char>(s[i + 1]);
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
      ++i;
    } else if (c == 0x80 || c == 0xA0 || c >= 0xFD) {
      return false;
    }
  }
  return true;
}

// Checks a journal file's bytes; an empty result means it passed.
inline std::string Check(const std::string& bytes, const char* layout, const char* fmtver, bool header) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t e = bytes.find("\r\n", pos);
    if (e == std::string::npos) return "last line without CR LF";
    std::string l = bytes.substr(pos, e - pos);
    if (l.find('\n') != std::string::npos || l.find('\r') != std::string::npos) return "bare line end";
    lines.push_back(l);
    pos = e + 2;
  }
  size_t first = 0;
  if (header) {
    if (lines.size() < 2) return "no header";
    const std::string keys[] = {"FMTNAME", "FMTVER", "APPNAME", "APPVER", "RTNDATE", "RTNTIME"};
    std::string h = lines[0];
    if (h.rfind("//QJF", 0) != 0) return "line 1 is no //QJF line";
    size_t at = 5;
    for (const std::string& k : keys) {
      const std::string lead = " " + k + "=\"";
      if (h.compare(at, lead.size(), lead) != 0) return "header key out of order: " + k;
      at += lead.size();
      const size_t close = h.find('"', at);
      const std::string v = h.substr(at, close - at);
      if (k == "FMTVER" && v != fmtver) return "FMTVER " + v;
      if ((k == "RTNDATE" && v.size() != 8) || (k == "RTNTIME" && v.size() != 6)) return k + " not padded";
      at = close + 1;
    }
    if (at != h.size()) return "trailing header text";
    if (lines[1] != "//QJF HUSEN1=\"ON\" HUSEN2=\"OFF\"" && lines[1] != "//QJF HUSEN1=\"OFF\" HUSEN2=\"OFF\"" &&
        lines[1] != "//QJF HUSEN1=\"OFF\" HUSEN2=\"ON\"" && lines[1] != "//QJF HUSEN1=\"ON\" HUSEN2=\"ON\"")
      return "line 2: " + lines[1];
    first = 2;
  } else if (!lines.empty() && lines[0].rfind("//QJF", 0) == 0) {
    return "a header where none belongs";
  }
  const std::vector<CField> layoutFields = LayoutFields(layout);
  for (size_t n = first; n < lines.size(); ++n) {
    const std::string& l = lines[n];
    std::vector<std::pair<std::string, bool>> fields;  // value, quoted
    size_t i = 0;
    for (;;) {
      std::string v;
      bool quoted = false;
      if (i < l.size() && l[i] == '"') {
        quoted = true;
        for (++i;; ++i) {
          if (i >= l.size()) return "open quote on line " + std::to_string(n + 1);
          if (l[i] == '"' && i + 1 < l.size() && l[i + 1] == '"') v += '"', ++i;
          else if (l[i] == '"') break;
          else v += l[i];
        }
        ++i;
      } else {
        while (i < l.size() && l[i] != ',') v += l[i++];
      }
      fields.push_back({v, quoted});
      if (i >= l.size()) break;
      if (l[i] != ',') return "junk after a field on line " + std::to_string(n + 1);
      ++i;
    }
    if (fields.size() != layoutFields.size())
      return "line " + std::to_string(n + 1) + ": " + std::to_string(fields.size()) + " fields";
    for (size_t f = 0; f < layoutFields.size(); ++f) {
      const auto& [v, quoted] = fields[f];
      const std::string where = "line " + std::to_string(n + 1) + " field " + std::to_string(f + 1);
      if (static_cast<int>(v.size()) > layoutFields[f].width) return where + " too wide";
      if (layoutFields[f].kind == 'n') {
        if (quoted || v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return where + " no number";
      } else if (!quoted || !Cp932(v)) {
        return where + " no CP932 text in quotes";
      }
    }
  }
  return "";
}

// The fields of one journal line, quotes taken off (no CR LF).
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::string cur;
  bool q = false;
  for (char c : line) {
    if (c == '"') q = !q;
    else if (c == ',' && !q) f.push_back(cur), cur.clear();
    else if (c != '\r') cur += c;
  }
  f.push_back(cur);
  return f;
}

// A text file as the accounting product writes one: the lines with CR LF.
inline void WriteCrLf(const std::filesystem::path& path, const std::string& lines) {
  std::ofstream f(path, std::ios::binary);
  for (char c : lines) {
    if (c == '\n') f << '\r';
    f << c;
  }
}

// The accounting product's masters for the accounts the default settings
// post to, as files in `folder`: the company, the accounts (3190 with six
// sub-accounts) and the sub-accounts.
inline void WriteDefaultMasters(const std::filesystem::path& folder) {
  WriteCrLf(folder / "m_kaisha.csv", "1,1,0,\"若芽商事\",20250401,20260331,0,1,1,1\n");
  std::string kamoku;
  int serial = 0;
  for (auto [code, kubun] : std::vector<std::pair<int, int>>{{1110, 0}, {1540, 1}, {3150, 4}, {3190, 4}, {7210, 6},
                                                            {7220, 6}, {7230, 6}, {8210, 9}, {8220, 9}, {8230, 9},
                                                            {8240, 9}, {8250, 9}})
    kamoku += std::to_string(++serial) + "," + std::to_string(code) + ",\"科目\",\"\",\"\",1," + std::to_string(kubun) +
              ",0,0,0," + (code == 3190 ? "1" : "0") + ",0,1\n";
  WriteCrLf(folder / "m_kamoku.csv", kamoku);
  std::string hojo;
  for (int h = 1; h <= 6; ++h) hojo += "3190," + std::to_string(h) + "," + std::to_string(h) + ",\"補助\",\"\",\"\"\n";
  WriteCrLf(folder / "m_hojo.csv", hojo);
}

}  // namespace t020check
