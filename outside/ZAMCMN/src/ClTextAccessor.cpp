// The text accessor: a record's columns to one text line and back, and the
// user's column order. Lines go to and come from the attached target
// (ClTextFile.cpp); text is CP932 and is never cut inside a character.
#include "ClTextAccessor.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTextFile.h"
#include "TextCut.h"

namespace {

// Turns the fields of a fixed-layout record into one text line and back, driven by a table of
// column formats. Write and Read take their columns from ColumnList, test each with CheckColumn,
// and pass the bytes through the attached target. m_format and m_extra run in parallel and must be
// moved together; m_built is their size and m_count the live part at the front. LoadOrder and
// SaveOrder keep the user's column list through ClSaveMgr, and m_select decides whether that list
// or the live table is used.
constexpr long kMaxOrder = 512;
constexpr size_t kMaxRecord = 64 * 1024;

// The saved order of one layout and key.
struct StTAOrderSave {
  // The struct is stored as raw bytes, and GetSaveData refuses a value of another size, so
  // changing this layout or kMaxOrder makes saved orders read as none.
  int32_t count;
  int32_t select;
  int32_t columns[kMaxOrder];
};

using wmtext::FitBytes;

void TextAccessorDetail(const char* text) { ClMsgMgr::Instance()->SetDtlMsg(text); }

long TextAccessorFail(const char* format, const char* arg) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, arg);
  TextAccessorDetail(buf);
  return -10500;
}

// A name may fill its array without a closing zero, so the length is bounded.
std::string NameOf(const StTAFormat& f) { return std::string(f.name, strnlen(f.name, sizeof f.name)); }

char DelimChar(ClTextAccessor::delimiter d) { return d == ClTextAccessor::delimTab ? '\t' : d == ClTextAccessor::delimSpace ? ' ' : ','; }
char QuoteChar(ClTextAccessor::quote q) { return q == ClTextAccessor::quoteSingle ? '\'' : q == ClTextAccessor::quoteDouble ? '"' : 0; }

// Currency (units of 1/10000) with `decimals` places, extra digits cut.
std::string CurrencyText(int64_t v, int decimals) {
  // Indexed by the number of places, 0 to 4, a range that SetFraction enforces.
  static const uint64_t kDiv[] = {10000, 1000, 100, 10, 1};
  const bool neg = v < 0;
  // Negated as unsigned, because the smallest int64_t has no positive counterpart.
  const uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  // -12345 with 2 places: whole is 1 and frac is 2345 / 100 = 23, giving -1.23.
  const uint64_t whole = u / 10000, frac = (u % 10000) / kDiv[decimals];
  // The minus is dropped when no shown digit is left: -50 with 2 places gives 0.00.
  std::string out = (neg && (whole || frac) ? "-" : "") + std::to_string(whole);
  if (decimals > 0) {
    std::string f = std::to_string(frac);
    // Zeros lost by to_string are put back: 10500 with 2 places has frac 5 and must read 1.05, not
    // 1.5.
    out += "." + std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
  }
  return out;
}

// Sign and digits (currency: a fraction of up to 4 places too), blanks
// around allowed; empty is 0.
bool ParseNumber(std::string s, bool currency, int64_t* out) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  if (b == std::string::npos) {
    *out = 0;
    return true;
  }
  s = s.substr(b, e - b + 1);
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    ++i;
  }
  // For integers the limit is one above the largest positive value, so that -2147483648 passes;
  // the unsigned 2147483648 is refused near the end.
  const uint64_t limit = currency ? static_cast<uint64_t>(INT64_MAX) / 10000 : 2147483648ull;
  uint64_t whole = 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + static_cast<uint64_t>(s[i] - '0');
    // Tested after each digit, so the next multiplication by 10 cannot wrap.
    if (whole > limit) return false;
  }
  if (!digits) return false;
  uint64_t frac = 0;
  if (currency && i < s.size() && s[i] == '.') {
    int places = 0;
    // Digits after the fourth place are read but dropped, so 1.23456 becomes 12345 units.
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      if (places < 4) frac = frac * 10 + static_cast<uint64_t>(s[i] - '0'), ++places;
    if (!places) return false;
    // Scales a short fraction to four places: 1.5 has frac 5, which becomes 5000, and the result
    // is 15000 units.
    for (; places < 4; ++places) frac *= 10;
  }
  // Anything left over refuses the whole field, such as the comma in 1,234 or a point in an
  // integer column.
  if (i != s.size()) return false;
  if (currency) {
    uint64_t v = whole * 10000 + frac;
    *out = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return true;
  }
  if (!neg && whole > 2147483647ull) return false;
  *out = neg ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
  return true;
}

}  // namespace

ClTextAccessor::ClTextAccessor(const char* id, const StTAFormat* format, long count, void* record) {
  // A size of -1 means unknown; CheckColumn then skips the test against the record's end.
  Init(id, format, count, record, -1);
}

ClTextAccessor::ClTextAccessor(const char* id, const StTAFormat* format, long count, void* record, long recordSize) {
  // A negative size from the caller becomes 0, so it cannot be taken for the unknown size.
  Init(id, format, count, record, recordSize < 0 ? 0 : recordSize);
}

void ClTextAccessor::Init(const char* id, const StTAFormat* format, long count, void* record, long recordSize) {
  std::snprintf(m_id, sizeof m_id, "%s", id ? id : "");
  if (!format || count < 0) count = 0;
  m_format.assign(format, format + count);
  m_extra.assign(static_cast<size_t>(count), Extra{});
  m_built = m_count = count;
  m_record = static_cast<unsigned char*>(record);
  m_recordSize = record ? recordSize : 0;
  SetOrder(nullptr, 0);
}

ClTextAccessor::~ClTextAccessor() {
  // The target keeps a plain pointer to this accessor, which has to go before the object does.
  if (m_target) m_target->Forget(this);
}

long ClTextAccessor::SetFormatCount(long n) {
  // Columns past the count stay in the table, so a later call can raise it again up to m_built.
  if (n < 0 || n > m_built) return -10007;
  m_count = n;
  return 0;
}

long ClTextAccessor::RotateFormat(long from, long to, long n) {
  // With from 2, to 5 and n 1, column 2 moves to position 5 and the three after it move down one.
  // n may equal the whole span, which changes nothing. Order entries are positions and are not
  // adjusted.
  if (from < 0 || to >= m_built || from > to || n < 0 || n > to - from + 1) return -10007;
  std::rotate(m_format.begin() + from, m_format.begin() + from + n, m_format.begin() + to + 1);
  std::rotate(m_extra.begin() + from, m_extra.begin() + from + n, m_extra.begin() + to + 1);
  return 0;
}

long ClTextAccessor::SetName(long column, const char* text) {
  if (column < 0 || column >= m_built || !text) return -10007;
  StTAFormat& f = m_format[static_cast<size_t>(column)];
  // One byte is kept back for the closing zero, and clearing the array first removes the tail of a
  // longer old name.
  size_t n = FitBytes(text, std::strlen(text), sizeof f.name - 1);
  std::memset(f.name, 0, sizeof f.name);
  std::memcpy(f.name, text, n);
  return 0;
}

long ClTextAccessor::SetFraction(long column, long decimals) {
  if (column < 0 || column >= m_built || decimals < 0 || decimals > 4) return -10007;
  m_extra[static_cast<size_t>(column)].decimals = static_cast<int>(decimals);
  return 0;
}

long ClTextAccessor::SetMask(long column, int on) {
  if (column < 0 || column >= m_built) return -10007;
  m_extra[static_cast<size_t>(column)].masked = on != 0;
  return 0;
}

void ClTextAccessor::SetMode(delimiter d, quote q) {
  m_delim = d >= delimFixed && d <= delimSpace ? d : delimComma;
  m_quote = q >= quoteNone && q <= quoteDouble ? q : quoteDouble;
}

void ClTextAccessor::SetOrder(StTAOrder* order, long count) {
  if (count < 0) count = 0;
  if (!order) {
    m_ownOrder.assign(static_cast<size_t>(std::max(m_built, count)), StTAOrder{0});
    order = m_ownOrder.data();
    m_orderCapacity = static_cast<long>(m_ownOrder.size());
  } else {
    // LoadOrder may write up to m_count entries here, so the caller's array must have that room
    // even when count is smaller. Only the pointer is kept; the array must outlive its use.
    m_orderCapacity = std::max(count, m_count);
  }
  m_order = order;
  m_orderCount = std::min(count, m_orderCapacity);
}

namespace {
// Key 0 means the plain id; id ABC with key 3 gives ABC#3. ClSaveMgr refuses names over 16
// characters, suffix included.
void OrderKey(const char* id, unsigned long key, char* out, size_t size) {
  if (key)
    std::snprintf(out, size, "%s#%lu", id, key);
  else
    std::snprintf(out, size, "%s", id);
}
}  // namespace

long ClTextAccessor::LoadOrder(unsigned long key) {
  char k[64];
  OrderKey(m_id, key, k, sizeof k);
  StTAOrderSave rec{};
  const long cap = std::min(m_orderCapacity, m_count);
  long n = 0;
  // The count is tested before the loop, which would otherwise read past the saved array.
  if (ClSaveMgr::Instance()->GetSaveData(2, k, &rec, sizeof rec) == 0 && rec.count >= 0 && rec.count <= kMaxOrder &&
      (rec.select == 0 || rec.select == 1)) {
    std::vector<bool> seen(static_cast<size_t>(m_count), false);
    // Entries outside the live table and repeats are skipped, since the layout may have changed
    // since the save: with 3 live columns, a saved 2, 5, 2, 0 loads as 2, 0.
    for (int32_t i = 0; i < rec.count && n < cap; ++i) {
      int32_t c = rec.columns[i];
      if (c < 0 || c >= m_count || seen[static_cast<size_t>(c)]) continue;
      seen[static_cast<size_t>(c)] = true;
      m_order[n++].column = c;
    }
    m_orderCount = n;
    m_select = rec.select;
    return 0;
  }
  // Nothing usable was saved: the list is filled from the columns marked as selected, m_select
  // stays as it was, and the 1 tells the caller so.
  for (long c = 0; c < m_count && n < cap; ++c)
    if (m_format[static_cast<size_t>(c)].selected == 1) m_order[n++].column = static_cast<int32_t>(c);
  m_orderCount = n;
  return 1;
}

long ClTextAccessor::SaveOrder(unsigned long key) const {
  char k[64];
  OrderKey(m_id, key, k, sizeof k);
  StTAOrderSave rec{};
  rec.count = static_cast<int32_t>(std::min(m_orderCount, kMaxOrder));
  rec.select = m_select;
  for (int32_t i = 0; i < rec.count; ++i) rec.columns[i] = m_order[i].column;
  return ClSaveMgr::Instance()->SetSaveData(2, k, &rec, sizeof rec);
}

// The columns of a line: the live table, or the order list without the
// entries outside it.
bool ClTextAccessor::ColumnList(std::vector<int>* out) const {
  out->clear();
  if (!m_select) {
    for (long c = 0; c < m_count; ++c) out->push_back(static_cast<int>(c));
  } else {
    for (long i = 0; i < m_orderCount; ++i)
      if (m_order[i].column >= 0 && m_order[i].column < m_count) out->push_back(m_order[i].column);
  }
  return true;
}

long ClTextAccessor::CheckColumn(int column) const {
  const StTAFormat& f = m_format[static_cast<size_t>(column)];
  const std::string name = NameOf(f);
  // Kind 0 is text of any size; kind 1 is a number, an integer in 4 bytes or a currency in 8.
  if (f.kind != 0 && !(f.kind == 1 && (f.size == 4 || f.size == 8)))
    return TextAccessorFail("列「%s」の種類またはサイズが正しくありません。", name.c_str());
  // The end is summed in 64 bits so that a large offset cannot wrap and pass.
  if (!m_record || f.offset < 0 || f.size < 0 ||
      (m_recordSize >= 0 && static_cast<int64_t>(f.offset) + f.size > m_recordSize))
    return TextAccessorFail("列「%s」がレコードの外にあります。", name.c_str());
  return 0;
}

long ClTextAccessor::Write() {
  if (!m_target) {
    TextAccessorDetail("出力先が開かれていません。");
    return -10500;
  }
  std::vector<int> cols;
  ColumnList(&cols);
  const char q = QuoteChar(m_quote);
  std::string line;
  for (size_t i = 0; i < cols.size(); ++i) {
    const int c = cols[i];
    if (long r = CheckColumn(c)) {
      // Marks the target as failed so that its Close discards the output instead of keeping it
      // with a line missing.
      m_target->m_failed = true;
      return r;
    }
    const StTAFormat& f = m_format[static_cast<size_t>(c)];
    const Extra& x = m_extra[static_cast<size_t>(c)];
    const char* v = reinterpret_cast<const char*>(m_record + f.offset);
    const size_t width = f.length > 0 ? static_cast<size_t>(f.length) : 0;
    if (i && m_delim != delimFixed) line += DelimChar(m_delim);
    if (f.kind == 0) {
      std::string text;
      if (!x.masked) text.assign(v, FitBytes(v, strnlen(v, static_cast<size_t>(f.size)), width));
      if (m_delim == delimFixed) {
        line += text;
        // Padding counts bytes, so a two-byte character that did not fit is replaced by a blank.
        // This relies on FitBytes not exceeding the width.
        line.append(width - text.size(), ' ');
      } else if (q) {
        line += q;
        for (char ch : text) {
          // A quote inside the text is doubled, which Read turns back into one.
          if (ch == q) line += q;
          line += ch;
        }
        line += q;
      } else {
        line += text;
      }
      continue;
    }
    std::string num;
    if (!x.masked) {
      if (f.size == 4) {
        int32_t n;
        // Copied rather than cast, because a field's offset need not be aligned.
        std::memcpy(&n, v, 4);
        num = std::to_string(n);
      } else {
        int64_t n;
        std::memcpy(&n, v, 8);
        num = CurrencyText(n, x.decimals);
      }
    }
    // A number too wide for its fixed column prints as asterisks, since a cut one would look like
    // another value: 12345 in width 4 gives ****. A masked number is all blanks.
    if (m_delim != delimFixed)
      line += num;
    else if (num.size() > width)
      line.append(width, '*');
    else
      line.append(width - num.size(), ' ').append(num);
  }
  line += "\r\n";
  return m_target->PutLine(line);
}

long ClTextAccessor::Read() {
  if (!m_target) {
    TextAccessorDetail("入力元が開かれていません。");
    return -10500;
  }
  ClTextTarget& t = *m_target;
  int first = t.PeekByte();
  if (first == -1) return 1;
  if (first == -2) return -10500;  // the target set the detail
  // Taken before any byte is consumed, so messages name the record's first line even if a quoted
  // field spans several.
  const long line = t.LineNumber() + 1;
  std::vector<std::string> fields;
  std::string cur;
  size_t total = 0;
  bool tooLong = false;
  const char q = m_delim == delimFixed ? 0 : QuoteChar(m_quote), d = DelimChar(m_delim);
  bool inQuote = false, quoted = false;
  for (;;) {
    int c = t.NextByte();
    if (c == -2) return -10500;
    if (c == -1) break;
    // An overlong record is still read to its end, without storing more, so the next Read starts
    // at the following record.
    if (++total > kMaxRecord) tooLong = true;
    if (inQuote) {
      // Two quotes in a row stand for one: the second is consumed here and the first is added
      // below.
      if (c == q && t.PeekByte() == q) {
        t.NextByte();
      } else if (c == q) {
        inQuote = false;
        continue;
      }
      if (!tooLong) cur += static_cast<char>(c);
      continue;
    }
    // A quote opens only at the start of a field; elsewhere it is plain text. The quoted flag
    // keeps an empty quoted field from opening again.
    if (q && c == q && cur.empty() && !quoted) {
      inQuote = quoted = true;
      continue;
    }
    if (c == '\n') break;
    // Only a carriage return followed by a line feed ends the record; a lone one is kept as data.
    if (c == '\r' && t.PeekByte() == '\n') {
      t.NextByte();
      break;
    }
    if (m_delim != delimFixed && c == d) {
      fields.push_back(cur);
      cur.clear();
      quoted = false;
      continue;
    }
    if (!tooLong) cur += static_cast<char>(c);
  }
  if (tooLong) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%ld行目のレコードが64KBを超えています。", line);
    TextAccessorDetail(buf);
    return -10500;
  }
  // The last field has no delimiter after it. An empty line therefore yields one empty field.
  fields.push_back(cur);
  m_readFields = static_cast<long>(fields.size());

  std::vector<int> cols;
  ColumnList(&cols);
  if (m_delim == delimFixed) {  // one line cut into the columns' widths
    std::string whole = fields[0];
    fields.clear();
    size_t pos = 0;
    for (int c : cols) {
      size_t w = static_cast<size_t>(std::max<int32_t>(m_format[static_cast<size_t>(c)].length, 0));
      // A short line leaves the remaining columns without a field, and m_readFields shows how many
      // were found.
      if (pos >= whole.size()) break;
      std::string f = whole.substr(pos, w);
      pos += w;
      // For an all-blank field the search gives npos, and npos + 1 is 0, so the whole text is
      // erased.
      if (m_format[static_cast<size_t>(c)].kind == 0) f.erase(f.find_last_not_of(' ') + 1);
      fields.push_back(f);
    }
    m_readFields = static_cast<long>(fields.size());
  }
  for (size_t i = 0; i < cols.size(); ++i) {
    if (long r = CheckColumn(cols[i])) return r;
    const StTAFormat& f = m_format[static_cast<size_t>(cols[i])];
    unsigned char* v = m_record + f.offset;
    const std::string empty;
    // Missing fields read as empty, clearing text and setting numbers to 0; surplus fields are
    // ignored. Columns already stored stay changed if a later one fails.
    const std::string& s = i < fields.size() ? fields[i] : empty;
    if (f.kind == 0) {
      std::memset(v, 0, static_cast<size_t>(f.size));
      if (f.size > 0) std::memcpy(v, s.data(), FitBytes(s.data(), s.size(), static_cast<size_t>(f.size) - 1));
      continue;
    }
    int64_t n = 0;
    if (!ParseNumber(s, f.size == 8, &n)) {
      char buf[512];
      std::snprintf(buf, sizeof buf, "%ld行目の「%s」が数値ではありません。", line, NameOf(f).c_str());
      TextAccessorDetail(buf);
      return -10500;
    }
    if (f.size == 4) {
      // ParseNumber has already held the value to the 32-bit range.
      int32_t n32 = static_cast<int32_t>(n);
      std::memcpy(v, &n32, 4);
    } else {
      std::memcpy(v, &n, 8);
    }
  }
  return 0;
}
