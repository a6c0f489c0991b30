// An independent reader of the bank association's salary and bonus transfer
// file (type codes 11 and 12), written from the public record layout with
// its own field table: it shares nothing with the writer. Check() returns
// "" for a well-formed file, else the first fault found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zengincheck {

// N digits, C the standard's single-byte characters, S spaces only,
// B spaces or digits (an unused numeric field), L a literal.
struct Field {
  int pos, width;
  char kind;
  const char* literal;
};

inline const std::vector<Field>& Layout(char kind) {
  static const std::vector<Field> header = {{1, 1, 'L', "1"},  {2, 2, 'N', nullptr},   {4, 1, 'L', "0"},
                                            {5, 10, 'N', nullptr}, {15, 40, 'C', nullptr}, {55, 4, 'N', nullptr},
                                            {59, 4, 'N', nullptr}, {63, 15, 'C', nullptr}, {78, 3, 'N', nullptr},
                                            {81, 15, 'C', nullptr}, {96, 1, 'N', nullptr}, {97, 7, 'N', nullptr},
                                            {104, 17, 'S', nullptr}};
  static const std::vector<Field> data = {{1, 1, 'L', "2"},    {2, 4, 'N', nullptr},    {6, 15, 'C', nullptr},
                                          {21, 3, 'N', nullptr},  {24, 15, 'C', nullptr}, {39, 4, 'B', nullptr},
                                          {43, 1, 'N', nullptr},  {44, 7, 'N', nullptr},  {51, 30, 'C', nullptr},
                                          {81, 10, 'N', nullptr}, {91, 1, 'N', nullptr},  {92, 10, 'N', nullptr},
                                          {102, 10, 'N', nullptr}, {112, 1, 'C', nullptr}, {113, 8, 'S', nullptr}};
  static const std::vector<Field> trailer = {
      {1, 1, 'L', "8"}, {2, 6, 'N', nullptr}, {8, 12, 'N', nullptr}, {20, 101, 'S', nullptr}};
  static const std::vector<Field> end = {{1, 1, 'L', "9"}, {2, 119, 'S', nullptr}};
  return kind == '1' ? header : kind == '2' ? data : kind == '8' ? trailer : end;
}

// Space, digits, capitals, ( ) - . / , and the backslash (the yen sign of
// the set), ｦ and the full-size half-width kana with the sound marks; no
// small kana, no double-byte characters.
inline bool Allowed(unsigned char c) {
  if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return true;
  if (c == '(' || c == ')' || c == '-' || c == '.' || c == '/' || c == ',' || c == '\\') return true;
  return c == 0xA6 || (c >= 0xB1 && c <= 0xDF);
}

inline bool AllowedText(const std::string& s) {
  for (unsigned char c : s)
    if (!Allowed(c)) return false;
  return true;
}

inline std::string CheckRecord(const std::string& r, int no) {
  const std::string at = "record " + std::to_string(no) + ": ";
  if (r.size() != 120) return at + "length " + std::to_string(r.size());
  for (const Field& f : Layout(r[0])) {
    std::string v = r.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
    const std::string where = at + "position " + std::to_string(f.pos) + " ";
    switch (f.kind) {
      case 'L':
        if (v != f.literal) return where + "is not " + f.literal;
        break;
      case 'N':
        for (char c : v)
          if (c < '0' || c > '9') return where + "not digits: [" + v + "]";
        break;
      case 'B':
        if (v != std::string(v.size(), ' ') && v.find_first_not_of("0123456789") != std::string::npos)
          return where + "neither digits nor spaces";
        break;
      case 'S':
        if (v != std::string(v.size(), ' ')) return where + "not spaces";
        break;
      case 'C':
        if (!AllowedText(v)) return where + "character outside the set";
        break;
    }
  }
  return "";
}

// The whole file: kinds in order, CR LF after every record or none, 0x1A
// only as the last byte, the trailer's count and total equal to the data.
inline std::string Check(const std::string& file) {
  std::string body = file;
  if (!body.empty() && body.back() == '\x1a') body.pop_back();
  if (body.find('\x1a') != std::string::npos) return "0x1A before the end";
  const bool crlf = body.size() > 120 && body[120] == '\r';
  const size_t step = crlf ? 122 : 120;
  if (body.empty() || body.size() % step) return "size " + std::to_string(file.size()) + " is not whole records";
  std::vector<std::string> recs;
  for (size_t i = 0; i < body.size(); i += step) {
    if (crlf && body.compare(i + 120, 2, "\r\n") != 0) return "record " + std::to_string(recs.size()) + " lacks CR LF";
    recs.push_back(body.substr(i, 120));
  }
  if (!crlf && body.find('\r') != std::string::npos) return "CR LF on some records only";
  if (recs.size() < 4) return "fewer than four records";
  if (recs.front()[0] != '1' || recs[recs.size() - 2][0] != '8' || recs.back()[0] != '9') return "kinds out of order";
  const std::string type = recs.front().substr(1, 2);
  if (type != "11" && type != "12") return "type code " + type;
  int64_t total = 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    if (i > 0 && i + 2 < recs.size() && recs[i][0] != '2') return "record " + std::to_string(i) + " is not data";
    if (std::string e = CheckRecord(recs[i], static_cast<int>(i)); !e.empty()) return e;
    if (recs[i][0] == '2') total += std::stoll(recs[i].substr(80, 10));
  }
  const std::string& t = recs[recs.size() - 2];
  if (std::stoll(t.substr(1, 6)) != static_cast<int64_t>(recs.size() - 3)) return "trailer count differs";
  if (std::stoll(t.substr(7, 12)) != total) return "trailer total differs";
  const int mm = std::stoi(recs.front().substr(54, 2)), dd = std::stoi(recs.front().substr(56, 2));
  if (mm < 1 || mm > 12 || dd < 1 || dd > 31) return "transfer date";
  return "";
}

// The comma variant: record lengths 133, 125 ..., 133, 133 and the kinds.
inline std::string CheckComma(const std::string& file, size_t transfers) {
  std::string body = file;
  std::vector<std::string> recs;
  size_t i = 0;
  while (i < body.size()) {
    size_t len = recs.empty() || recs.size() > transfers ? 133 : 125;
    recs.push_back(body.substr(i, len));
    i += len;
    if (body.compare(i, 2, "\r\n") == 0) i += 2;
  }
  if (recs.size() != transfers + 3) return "record count " + std::to_string(recs.size());
  for (size_t k = 0; k < recs.size(); ++k) {
    char want = k == 0 ? '1' : k == recs.size() - 2 ? '8' : k == recs.size() - 1 ? '9' : '2';
    size_t len = k == 0 || k > transfers ? 133 : 125;
    if (recs[k].size() != len || recs[k][0] != want || recs[k][1] != ',')
      return "record " + std::to_string(k) + " malformed";
  }
  if (recs[0].compare(0, 4, "1,21") != 0) return "comma type code";
  return "";
}

}  // namespace zengincheck
