// The input-sheet workbook: the writer over libxlsxwriter, the reader of
// the workbook, its shared strings and first worksheet over minizip and
// libxml2, and the sheet-protection check.
#include "d030/ClD030Excel.h"

#include <libxml/parser.h>
#include <sys/stat.h>
#include <libxml/tree.h>
#include <sodium.h>
#include <unzip.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/codepage.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/registry.h"

// Keeps one worksheet in memory as a map of cells keyed by row and column, and moves it to and
// from .xlsx files. Input runs OpenBook, SelectSheet, then the getters: OpenBook unpacks and
// parses the parts into the map and the protection record, and SelectSheet checks the password
// before a cell can be read. Output runs NewBook, SelectSheet, the setters, then SaveBook, which
// turns the map into formatted cells and commits the finished file. NewBook and OpenBook both
// begin with CloseBook, so nothing of an earlier book survives.
const char* const ClD030Excel::kDefaultPassword = "QELSHEETLOCK#";

namespace {

// Parts of a workbook larger than this are refused: a sheet of 80 pairs
// is a few hundred kilobytes.
constexpr size_t kD030MaxPart = 32u << 20;
// The unlocked day cells: rows 8 to 167 (80 pairs), columns J to AN.
constexpr long kD030FirstRow = 8, kD030LastRow = 167, kD030FirstCol = 10, kD030LastCol = 40;

// Unpacks one part into out. A missing part, a read error, a text over the limit or a failed close
// gives false, and out may then hold part of the text.
bool D030ReadPart(unzFile zip, const std::string& name, std::string* out) {
  out->clear();
  if (unzLocateFile(zip, name.c_str(), 0) != UNZ_OK) return false;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  char buf[16384];
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(zip, buf, sizeof buf);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out->append(buf, static_cast<size_t>(n));
    // Tested after each block on the bytes really unpacked, so the text passes the limit by at
    // most one block of 16384 bytes.
    if (out->size() > kD030MaxPart) {
      ok = false;
      break;
    }
  }
  // minizip compares the CRC at this close once the whole part has been read, so a corrupt part
  // may show up only here.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

// Owns the parsed tree for one scope, so no node pointer may outlive it. Text that does not parse
// leaves Root() null, which D030Child and D030Attr accept.
struct D030Xml {
  xmlDocPtr doc = nullptr;
  explicit D030Xml(const std::string& text) {
    // xmlReadMemory takes the length as an int, so a longer text is left unparsed.
    if (text.size() < 0x7fffffff)
      doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "part.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  }
  ~D030Xml() {
    if (doc) xmlFreeDoc(doc);
  }
  xmlNodePtr Root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

bool D030Is(xmlNodePtr n, const char* local) {
  return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

xmlNodePtr D030Child(xmlNodePtr n, const char* local) {
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
    if (D030Is(c, local)) return c;
  return nullptr;
}

// An attribute by its local name, whatever its namespace.
std::string D030Attr(xmlNodePtr n, const char* local, bool namespaced = false) {
  for (xmlAttrPtr a = n ? n->properties : nullptr; a; a = a->next) {
    if (std::strcmp(reinterpret_cast<const char*>(a->name), local) != 0) continue;
    // OpenBook asks for the sheet's relationship id as namespaced, because the file writes it
    // r:id; a plain id on the same element must not be taken for it.
    if (namespaced != (a->ns != nullptr)) continue;
    xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
  }
  return {};
}

std::string D030Content(xmlNodePtr n) {
  // libxml2 hands out a fresh copy here, which xmlFree has to release once the std::string holds
  // the text.
  xmlChar* v = n ? xmlNodeGetContent(n) : nullptr;
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// The text of a shared or inline string: its <t>, or the <t> of its runs;
// phonetic runs (<rPh>) are no part of the text.
std::string D030StringItem(xmlNodePtr si) {
  // Runs are joined without a separator: the runs "8:" and "30" give "8:30".
  std::string s;
  for (xmlNodePtr c = si ? si->children : nullptr; c; c = c->next) {
    if (D030Is(c, "t")) s += D030Content(c);
    else if (D030Is(c, "r")) s += D030Content(D030Child(c, "t"));
  }
  return s;
}

constexpr long kD030MaxRow = 1048576, kD030MaxCol = 16384;

// A row number of digits only, 1 to the last row of a sheet.
bool D030RowNumber(const std::string& s, size_t from, long* row) {
  long r = 0;
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    r = r * 10 + (s[i] - '0');
    // Tested at each digit, so r never grows past 10485769 and cannot overflow a 32-bit long.
    if (r > kD030MaxRow) return false;
  }
  *row = r;
  // Refuses row 0 and a reference without digits, such as "AN".
  return from < s.size() && r > 0;
}

// "AN167" to row 167, column 40. The column stops at the sheet's last
// inside the loop, before a long run of letters can overflow it.
bool D030CellRef(const std::string& ref, long* row, long* col) {
  size_t i = 0;
  long c = 0, r = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    // Letters count as digits 1 to 26 in base 26: "AN" gives 1, then 1 * 26 + 14 = 40.
    c = c * 26 + (ref[i++] - 'A' + 1);
    if (c > kD030MaxCol) return false;
  }
  if (i == 0 || !D030RowNumber(ref, i, &r)) return false;
  *row = r, *col = c;
  return true;
}

// The folder part of a package path ("xl/workbook.xml" -> "xl/").
std::string D030Resolve(const std::string& base, const std::string& target) {
  // A target with a leading slash starts at the package root and only loses the slash; another is
  // put behind the base, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return base + target;
}

bool D030Number(const std::string& t, double* v) {
  if (t.empty()) return false;
  char* end = nullptr;
  *v = std::strtod(t.c_str(), &end);
  // The whole text must be used up, so "12x" fails; isfinite also turns away "nan", "inf" and an
  // overflow such as "1e999".
  return end && *end == 0 && std::isfinite(*v);
}

// "h:mm" or "h:mm:ss", 0:00 to 24:00, to seconds; -1 when it is no time.
long D030ParseClock(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  t = t.substr(i);
  long parts[3] = {0, 0, 0};
  int n = 0;
  size_t digits = 0;
  for (char ch : t) {
    if (ch >= '0' && ch <= '9') {
      // At most two digits a group keep each part at 99 or less, so the sum below cannot overflow.
      if (++digits > 2) return -1;
      parts[n] = parts[n] * 10 + (ch - '0');
    } else if (ch == ':' && digits > 0 && n < 2) {
      ++n;
      digits = 0;
    } else {
      return -1;
    }
  }
  // "8:30" arrives with n = 1 and two digits in its last group; "8" and "8:5" are refused.
  if (n < 1 || digits != 2 || parts[1] > 59 || parts[2] > 59) return -1;
  const long s = parts[0] * 3600 + parts[1] * 60 + parts[2];
  // "24:00" is 86400 and passes, "24:01" is 86460 and gives -1.
  return s > 86400 ? -1 : s;
}

std::u16string D030Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = c, extra = 0;
    // The lead byte tells how many bytes follow, each adding six bits: 0xE3 is followed by two.
    if (c >= 0xF0) cp = c & 0x07, extra = 3;
    else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
    else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
    ++i;
    for (unsigned k = 0; k < extra && i < utf8.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    // Above the 16-bit range a character becomes a surrogate pair: U+20BB7 less 0x10000 is
    // 0x10BB7, which splits into 0xD842 and 0xDFB7.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::vector<unsigned char> D030Base64(const std::string& text) {
  // Four characters carry three bytes, so the length of the text is room enough. Text that does
  // not decode gives an empty vector, which CheckPassword can never match as a stored hash.
  std::vector<unsigned char> out(text.size());
  size_t n = 0;
  if (sodium_base642bin(out.data(), out.size(), text.c_str(), text.size(), " \r\n", &n, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return {};
  out.resize(n);
  return out;
}

}  // namespace

ClD030Excel::~ClD030Excel() { CloseBook(); }

int ClD030Excel::NewBook() {
  CloseBook();
  m_open = true;
  m_fromFile = false;
  return 1;
}

int ClD030Excel::OpenBook(const char* path) {
  CloseBook();
  if (!path || !*path) return 0;
  const std::string host = wp::ToHostPath(path);
  if (host.empty()) return 0;
  unzFile zip = unzOpen64(host.c_str());
  if (!zip) return 0;
  bool ok = false;
  // Runs once; a break at this level leaves ok false and still reaches unzClose and the clean-up
  // after it.
  do {
    std::string workbook, rels, sheetXml, shared;
    if (!D030ReadPart(zip, "xl/workbook.xml", &workbook) || !D030ReadPart(zip, "xl/_rels/workbook.xml.rels", &rels))
      break;
    D030Xml wb(workbook), rl(rels);
    xmlNodePtr first = D030Child(D030Child(wb.Root(), "sheets"), "sheet");
    if (!first || !rl.Root()) break;
    // The first sheet is the first one listed in the workbook, and its part is found through this
    // id, since the part's file name need not be sheet1.xml.
    const std::string rid = D030Attr(first, "id", true);
    std::string sheetPath, sharedPath = "xl/sharedStrings.xml";
    for (xmlNodePtr r = rl.Root()->children; r; r = r->next) {
      if (!D030Is(r, "Relationship")) continue;
      const std::string type = D030Attr(r, "Type");
      if (D030Attr(r, "Id") == rid) sheetPath = D030Resolve("xl/", D030Attr(r, "Target"));
      // Compared by its ending, because the type is a URI whose front part differs between the
      // transitional and strict formats.
      if (type.size() >= 13 && type.compare(type.size() - 13, 13, "sharedStrings") == 0)
        sharedPath = D030Resolve("xl/", D030Attr(r, "Target"));
    }
    if (sheetPath.empty() || !D030ReadPart(zip, sheetPath, &sheetXml)) break;
    std::vector<std::string> strings;
    bool haveStrings = false;
    // A workbook need not have shared strings, so a failed read does not refuse the book; it
    // matters only when a cell names a string.
    if (D030ReadPart(zip, sharedPath, &shared)) {
      D030Xml ss(shared);
      haveStrings = ss.Root() != nullptr;
      // Cells name a string by its position among the <si> elements, so one without text must
      // still take its place in the list.
      for (xmlNodePtr si = ss.Root() ? ss.Root()->children : nullptr; si; si = si->next)
        if (D030Is(si, "si")) strings.push_back(wp::Utf8ToCp932(D030StringItem(si)));
    }
    D030Xml ws(sheetXml);
    if (!D030Is(ws.Root(), "worksheet")) break;
    ok = true;
    long rowNo = 0;
    for (xmlNodePtr row = D030Child(D030Child(ws.Root(), "sheetData"), "row"); row && ok; row = row->next) {
      if (!D030Is(row, "row")) continue;
      const std::string rr = D030Attr(row, "r");
      // A row may leave out its number and then follows the one before it: after row 7 comes 8.
      // Either way it must stay within the sheet.
      if (rr.empty() ? ++rowNo > kD030MaxRow : !D030RowNumber(rr, 0, &rowNo)) {
        ok = false;
        break;
      }
      long colNo = 0;
      for (xmlNodePtr c = row->children; c; c = c->next) {
        if (!D030Is(c, "c")) continue;
        // A cell without a reference takes the column after the previous cell; one with a
        // reference sets both row and column itself.
        long r = rowNo, col = colNo + 1;
        const std::string ref = D030Attr(c, "r");
        if (ref.empty() ? col > kD030MaxCol : !D030CellRef(ref, &r, &col)) {
          ok = false;
          break;
        }
        colNo = col;
        const std::string t = D030Attr(c, "t");
        const std::string v = D030Content(D030Child(c, "v"));
        Cell cell;
        // A formula the program that saved it never worked out: its value
        // is unknown, not empty.
        if (v.empty() && D030Child(c, "f") && t != "inlineStr") {
          cell.kind = 5;
        } else if (t == "s") {
          char* end = nullptr;
          const long idx = std::strtol(v.c_str(), &end, 10);
          if (!haveStrings) m_damaged = true;
          // An index that is no number or lies outside the list marks the value as unknown, so the
          // getters answer -1 instead of passing it off as an empty cell.
          if (v.empty() || *end || idx < 0 || static_cast<size_t>(idx) >= strings.size()) cell.kind = 5;
          else cell.kind = 2, cell.text = strings[static_cast<size_t>(idx)];
        } else if (t == "inlineStr") {
          cell.kind = 2, cell.text = wp::Utf8ToCp932(D030StringItem(D030Child(c, "is")));
        } else if (t == "str") {
          cell.kind = 2, cell.text = wp::Utf8ToCp932(v);
        } else if (t.empty() || t == "n") {
          // A cell that has only a format is not stored, so it reads as empty just like one the
          // file leaves out.
          if (v.empty()) continue;
          if (!D030Number(v, &cell.number)) cell.kind = 4, cell.text = v;
          else cell.kind = 1;
        } else {
          // Booleans, errors and other types keep their raw text: GetCellText returns it,
          // GetCellLong leaves 0 and GetCellTime answers -1.
          cell.kind = 4, cell.text = wp::Utf8ToCp932(v);
        }
        m_cells[{r, col}] = cell;
      }
    }
    // Attributes left out come back as empty text, and an empty spinCount becomes 0. The password
    // itself is not tested until SelectSheet.
    if (xmlNodePtr p = D030Child(ws.Root(), "sheetProtection")) {
      const std::string sheet = D030Attr(p, "sheet");
      m_protection.on = sheet == "1" || sheet == "true";
      m_protection.legacy = D030Attr(p, "password");
      m_protection.algorithm = D030Attr(p, "algorithmName");
      m_protection.hash = D030Attr(p, "hashValue");
      m_protection.salt = D030Attr(p, "saltValue");
      m_protection.spin = std::atol(D030Attr(p, "spinCount").c_str());
    }
  } while (false);
  unzClose(zip);
  if (!ok) {
    // Drops the cells read before the failure, so a refused file leaves a closed, empty book.
    CloseBook();
    return 0;
  }
  m_open = true;
  m_fromFile = true;
  return 1;
}

// Takes the bytes from last to first, rotating the 15-bit value left by one before each, then
// mixes in the length and a constant. For "A": 0x41 rotates to 0x82, the length 1 makes it 0x83,
// and 0xCE4B makes it 0xCEC8.
unsigned ClD030Excel::LegacyHash(const std::string& password) {
  unsigned hash = 0;
  for (size_t i = password.size(); i > 0; --i) {
    hash = ((hash >> 14) & 0x01) | ((hash << 1) & 0x7FFF);
    hash ^= static_cast<unsigned char>(password[i - 1]);
  }
  hash = ((hash >> 14) & 0x01) | ((hash << 1) & 0x7FFF);
  hash ^= static_cast<unsigned>(password.size());
  hash ^= 0xCE4B;
  return hash & 0xFFFF;
}

// A legacy hash decides alone when the file has one; otherwise the salted hash is tried. An
// unknown algorithm, a null password or a value that cannot be used counts as a wrong password.
bool ClD030Excel::CheckPassword(const char* password) const {
  const Protection& p = m_protection;
  const bool hasHash = !p.legacy.empty() || !p.hash.empty();
  if (!p.on || !hasHash) return true;  // unprotected, or protected without a password
  if (!password) return false;
  const std::string pw(password);
  if (!p.legacy.empty()) {
    char* end = nullptr;
    const unsigned long stored = std::strtoul(p.legacy.c_str(), &end, 16);
    return end && *end == 0 && stored == LegacyHash(pw);
  }
  if (sodium_init() < 0) return false;
  const bool sha512 = p.algorithm == "SHA-512";
  if (!sha512 && p.algorithm != "SHA-256") return false;
  // The count comes from the file and sets how many digests are computed below, so a limit keeps
  // one check from running without end.
  if (p.spin < 0 || p.spin > 10000000) return false;
  const std::vector<unsigned char> salt = D030Base64(p.salt), want = D030Base64(p.hash);
  const std::u16string u16 = D030Utf16(wp::Cp932ToUtf8(pw));
  // The first digest covers the salt followed by the password in UTF-16, low byte first; its CP932
  // or UTF-8 bytes would give a different hash.
  std::vector<unsigned char> buf(salt);
  for (char16_t ch : u16) {
    buf.push_back(static_cast<unsigned char>(ch & 0xFF));
    buf.push_back(static_cast<unsigned char>(ch >> 8));
  }
  const size_t len = sha512 ? crypto_hash_sha512_BYTES : crypto_hash_sha256_BYTES;
  unsigned char h[crypto_hash_sha512_BYTES + 4];
  auto digest = [&](const unsigned char* in, size_t n) {
    if (sha512) crypto_hash_sha512(h, in, n);
    else crypto_hash_sha256(h, in, n);
  };
  digest(buf.data(), buf.size());
  for (long i = 0; i < p.spin; ++i) {
    unsigned char in[crypto_hash_sha512_BYTES + 4];
    std::memcpy(in, h, len);
    // Each round hashes the previous digest and then the round number as four bytes, low byte
    // first: round 258 appends 02 01 00 00.
    for (int k = 0; k < 4; ++k) in[len + k] = static_cast<unsigned char>((static_cast<unsigned long>(i) >> (8 * k)) & 0xFF);
    digest(in, len + 4);
  }
  // The length is compared first because sodium_memcmp reads len bytes from both sides.
  return want.size() == len && sodium_memcmp(want.data(), h, len) == 0;
}

int ClD030Excel::SelectSheet(short n, const char* name, const char* password) {
  if (!m_open || n != 1) return 0;
  // A book begun with NewBook carries no stored protection, so its password argument is not looked
  // at.
  if (m_fromFile && !CheckPassword(password)) return 0;
  m_name = name && *name ? name : "Sheet1";
  m_selected = true;
  return 1;
}

bool ClD030Excel::Read(short sheet, long row, long col, const Cell** cell) const {
  *cell = nullptr;
  if (!Ready(sheet)) return false;
  *cell = Find(row, col);
  return true;
}

const ClD030Excel::Cell* ClD030Excel::Find(long row, long col) const {
  auto it = m_cells.find({row, col});
  return it == m_cells.end() ? nullptr : &it->second;
}

int ClD030Excel::SetCellText(short sheet, long row, long col, const char* text) {
  if (!Ready(sheet) || row < 1 || col < 1) return 0;
  Cell c;
  // A null text is stored as an empty text cell, which replaces what the cell held before.
  c.kind = 2, c.text = text ? text : "";
  m_cells[{row, col}] = c;
  return 1;
}

int ClD030Excel::SetCellLong(short sheet, long row, long col, long value) {
  if (!Ready(sheet) || row < 1 || col < 1) return 0;
  Cell c;
  c.kind = 1, c.number = static_cast<double>(value);
  m_cells[{row, col}] = c;
  return 1;
}

int ClD030Excel::SetCellTime(short sheet, long row, long col, long value) {
  if (!Ready(sheet) || row < 1 || col < 1) return 0;
  Cell c;
  // 51000 is 510 minutes, or 510 / 1440 = 0.354167 of a day, shown as 8:30.
  c.kind = 3, c.number = static_cast<double>(value) / 100.0 / 1440.0;
  m_cells[{row, col}] = c;
  return 1;
}

int ClD030Excel::GetCellText(short sheet, long row, long col, char* text, size_t size) {
  if (!text || size == 0) return 0;
  text[0] = 0;
  const Cell* c = nullptr;
  if (!Read(sheet, row, col, &c)) return 0;
  if (!c) return 1;
  if (c->kind == 5) return -1;
  // Fifteen digits hide the binary rounding of a double, so 0.1 + 0.2 shows as 0.3. A text too
  // long for the buffer is cut and terminated, and the result is still 1.
  if (c->kind == 1 || c->kind == 3) std::snprintf(text, size, "%.15g", c->number);
  else std::snprintf(text, size, "%s", c->text.c_str());
  return 1;
}

int ClD030Excel::GetCellLong(short sheet, long row, long col, long* value) {
  if (!value) return 0;
  *value = 0;
  const Cell* c = nullptr;
  if (!Read(sheet, row, col, &c)) return 0;
  if (!c) return 1;
  if (c->kind == 5) return -1;
  if (c->kind == 1 || c->kind == 3) {
    // A number such as 8.5 leaves 0 with result 1. The range is tested before the cast, since long
    // has 32 bits on Windows and converting a larger double is undefined.
    if (c->number == std::floor(c->number) && std::fabs(c->number) < 2147483648.0) *value = static_cast<long>(c->number);
  } else if (c->kind == 2) {
    char* end = nullptr;
    const long v = std::strtol(c->text.c_str(), &end, 10);
    // The number must reach the end of the text: "12" gives 12, "12a" leaves 0.
    if (end && end != c->text.c_str() && *end == 0) *value = v;
  }
  return 1;
}

int ClD030Excel::GetCellTime(short sheet, long row, long col, char* text, size_t size) {
  if (!text || size == 0) return 0;
  text[0] = 0;
  const Cell* c = nullptr;
  if (!Read(sheet, row, col, &c)) return 0;
  if (!c) return 1;
  long seconds = -1;
  if (c->kind == 1 || c->kind == 3) {
    // Rounding comes before the split into hours and minutes; a stored 8:30 that comes out a hair
    // under 30600 seconds would otherwise show as 08:29.
    if (c->number >= 0 && c->number <= 1) seconds = std::lround(c->number * 86400.0);
  } else if (c->kind == 2) {
    bool blank = true;
    for (char ch : c->text) blank = blank && (ch == ' ' || ch == '\t');
    if (blank) return 1;
    seconds = D030ParseClock(c->text);
  }
  if (seconds < 0) return -1;
  // 0.999999 of a day also rounds to 86400 and shows as 24:00. Below that, odd seconds are
  // dropped: 8:30:45 gives 08:30.
  if (seconds >= 86400) std::snprintf(text, size, "24:00");
  else std::snprintf(text, size, "%02ld:%02ld", seconds / 3600, seconds % 3600 / 60);
  return 1;
}

int ClD030Excel::SaveBook(const char* target, const char* password) {
  if (!m_open || !target || !*target) return -1;
  const std::string host = wp::ToHostPath(target);
  if (host.empty()) return -1;
  // The private writer's owner-only temporary (it holds the employee's
  // times), which the workbook fills by name and a commit renames.
  wp::PrivateFile out;
  if (!out.Open(host)) return -1;
  lxw_workbook* wb = workbook_new(out.TempPath().c_str());
  if (!wb) return -1;
  lxw_worksheet* ws = workbook_add_worksheet(wb, wp::Cp932ToUtf8(m_name).c_str());
  lxw_format* text = workbook_add_format(wb);
  lxw_format* title = workbook_add_format(wb);
  format_set_bold(title);
  format_set_font_size(title, 14);
  lxw_format* head = workbook_add_format(wb);
  format_set_bold(head);
  format_set_align(head, LXW_ALIGN_CENTER);
  format_set_bg_color(head, 0xDDEBF7);
  format_set_border(head, LXW_BORDER_THIN);
  lxw_format* id = workbook_add_format(wb);
  format_set_border(id, LXW_BORDER_THIN);
  lxw_format* name = workbook_add_format(wb);
  format_set_border(name, LXW_BORDER_THIN);
  lxw_format* time = workbook_add_format(wb);
  format_set_num_format(time, "[h]:mm");
  format_set_unlocked(time);
  format_set_border(time, LXW_BORDER_THIN);
  format_set_bg_color(time, 0xFFFFF0);
  // A null worksheet, as from a sheet name the library refuses, skips all writing but still goes
  // through workbook_close.
  bool ok = ws && text && title && head && id && name && time;
  if (ok) {
    // libxlsxwriter counts rows and columns from 0, so 0 to 3 are columns A to D; the 1-based
    // constants and keys are lowered by one in each call.
    worksheet_set_column(ws, 0, 3, 2, nullptr);
    worksheet_set_column(ws, 4, 5, 7, nullptr);
    worksheet_set_column(ws, 6, 7, 16, nullptr);
    worksheet_set_column(ws, 8, 8, 5, nullptr);
    worksheet_set_column(ws, kD030FirstCol - 1, kD030LastCol - 1, 6, nullptr);
    // A4 landscape, one page wide; the names and ids stay in view.
    worksheet_set_paper(ws, 9);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_freeze_panes(ws, kD030FirstRow - 1, kD030FirstCol - 1);
    // Our own fixed texts in place of a template's.
    const char* fixed[][3] = {{"7", "5", "業務ID"}, {"7", "6", "作業ID"}, {"7", "7", "業務"}, {"7", "8", "作業"},
                              {"7", "9", "区分"}};
    for (auto& f : fixed)
      ok = ok && worksheet_write_string(ws, std::atoi(f[0]) - 1, static_cast<lxw_col_t>(std::atoi(f[1]) - 1),
                                        wp::Cp932ToUtf8(f[2]).c_str(), head) == LXW_NO_ERROR;
    // The map is ordered by row, so the last match is the lowest row with a number in column E.
    // The search starts at row 9, the second row of the first pair.
    long lastPairRow = 0;
    for (const auto& [key, c] : m_cells)
      if (key.second == 5 && key.first >= kD030FirstRow + 1 && c.kind == 1) lastPairRow = key.first;
    // Rows 8, 10, 12 get the first label and 9, 11, 13 the second, down to lastPairRow; later rows
    // get no label but still their day cells.
    for (long r = kD030FirstRow; r <= kD030LastRow && ok; ++r) {
      if (r <= lastPairRow)
        ok = worksheet_write_string(ws, static_cast<lxw_row_t>(r - 1), 8,
                                    wp::Cp932ToUtf8((r - kD030FirstRow) % 2 == 0 ? "予定" : "実績").c_str(),
                                    name) == LXW_NO_ERROR;
      // Cells are locked by default once the sheet is protected, so an empty day cell must be
      // written as a blank with the unlocked format, or nobody could type into it.
      for (long col = kD030FirstCol; col <= kD030LastCol && ok; ++col)
        if (!Find(r, col))
          ok = worksheet_write_blank(ws, static_cast<lxw_row_t>(r - 1), static_cast<lxw_col_t>(col - 1), time) ==
               LXW_NO_ERROR;
    }
    for (const auto& [key, c] : m_cells) {
      if (!ok) break;
      const auto r = static_cast<lxw_row_t>(key.first - 1);
      const auto col = static_cast<lxw_col_t>(key.second - 1);
      const bool day = key.first >= kD030FirstRow && key.first <= kD030LastRow && key.second >= kD030FirstCol &&
                       key.second <= kD030LastCol;
      // The day area is tested first, so its cells keep the unlocked time format whatever they
      // hold; then row 3, row 5 and columns A to F choose theirs.
      lxw_format* f = day ? time : key.first == 3 ? title : key.first == 5 ? head : key.second <= 6 ? id : name;
      if (c.kind == 2)
        ok = worksheet_write_string(ws, r, col, wp::Cp932ToUtf8(c.text).c_str(), f) == LXW_NO_ERROR;
      else
        ok = worksheet_write_number(ws, r, col, c.number, f) == LXW_NO_ERROR;
    }
    if (ok && password) {
      // All options zero means the library's default protection, which still lets the user select
      // cells. A null password leaves the sheet unprotected.
      lxw_protection opts{};
      worksheet_protect(ws, password, &opts);
    }
    if (ok) worksheet_activate(ws);
  }
  // This call writes the file and frees the workbook, so it runs after a failure too, and Commit
  // has to wait for it.
  if (workbook_close(wb) != LXW_NO_ERROR) ok = false;
  return ok && out.Commit() ? 0 : -1;
}

void ClD030Excel::CloseBook() {
  m_cells.clear();
  m_protection = Protection{};
  m_open = m_selected = m_fromFile = m_damaged = false;
  m_name = "Sheet1";
}

std::string ClD030Excel::SheetPassword() {
  HKEY key = nullptr;
  std::string value = kDefaultPassword;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tevarin\\KVR25\\D030", 0, KEY_READ, &key) != 0) return value;
  char buf[65] = {};
  // One byte is held back so that buf stays terminated even when the stored value is not. A value
  // over 64 bytes makes the query fail, and the default is returned.
  DWORD type = 0, size = sizeof buf - 1;
  if (RegQueryValueEx(key, "SheetPassword", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size) == 0 &&
      type == REG_SZ && buf[0])
    value = buf;
  RegCloseKey(key);
  return value;
}
