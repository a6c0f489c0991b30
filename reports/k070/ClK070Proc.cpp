// The employee roster's processing (see ClK070Proc.h).
#include "ClK070Proc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClK070Access.h"
#include "ClMsgMgr.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

// Init has to run before a search. Until then the access object is null and SearchData answers
// -10007, while the row count of 0 makes GetSyainLine hand out cleared entries.
ClK070Proc::ClK070Proc() = default;

ClK070Proc::~ClK070Proc() {
  delete m_pAccess;
  delete m_conv;
}

// Can be called again, since the earlier objects are deleted first. If only one allocation
// succeeds, that object stays owned and the destructor frees it.
long ClK070Proc::Init() {
  delete m_pAccess;
  delete m_conv;
  m_pAccess = new (std::nothrow) ClK070Access;
  m_conv = new (std::nothrow) CConvYmd;
  if (!m_pAccess || !m_conv) return -10000;
  return GetGengou();
}

// The flag decides how ConvDateStr writes dates: non-zero for the Western calendar, 0 for Japanese
// eras. On failure the previous flag stays.
long ClK070Proc::GetGengou() {
  long v = 0;
  const long r = ClGyomuMgr::Instance()->GetGengou(&v);
  if (r < 0) return r;
  m_gengou = v;
  return 0;
}

// The count and the average are cleared before the first step that can fail, so an early return
// leaves no rows from the previous search.
long ClK070Proc::SearchData(StK070KENSAKUINFO* cond, long* count) {
  if (!cond || !count || !m_pAccess) return -10007;
  *count = m_count = 0;
  m_average.clear();
  // A failure is passed on as a negative number whichever sign it comes with: 5 becomes -5.
  if (long r = ClGyomuMgr::Instance()->GetCompName(m_compName); r != 0) return r < 0 ? r : -r;
  if (cond->Bumon != 0) {
    if (long r = m_pAccess->GetSectionCode(cond); r != 0) return r;
  } else {
    // Without a department condition the section fields are zeroed, so values from an earlier
    // search with the same record do not linger.
    cond->Section1 = cond->Section2 = cond->Section3 = 0;
  }
  long n = 0;
  if (long r = m_pAccess->GetData(*cond, &n); r != 0) return r;
  // Must be set before AverageOf, which skips rows at or beyond m_count. If the average then
  // fails, the count is taken back.
  m_count = n;
  if (long r = AverageOf(&m_average, nullptr, n, "%.1lf"); r < 0) {
    m_count = 0;
    m_average.clear();
    return r;
  }
  *count = n;
  return 0;
}

long ClK070Proc::GetSyainLine(StK070SYAINLINE* line, long index) {
  if (!line) return -10007;
  // The entry is cleared before the index is checked, so a row outside the roster yields an empty
  // entry and 0, not an error.
  std::memset(line, 0, sizeof *line);
  if (index < 0 || index >= m_count) return 0;
  return m_pAccess->GetSyainLine(line, index);
}

// The size limit comes from the Name field, because sizeof on the parameter would give the size of
// a pointer. A row outside the roster gives an empty name and code 0.
long ClK070Proc::GetCodeName(char* name, long* code, long index) {
  if (!name || !code) return -10007;
  StK070SYAINLINE line{};
  const long r = GetSyainLine(&line, index);
  *code = line.ShainID;
  std::snprintf(name, sizeof line.Name, "%s", line.Name);
  return r;
}

long ClK070Proc::GetAverageAge(std::string* text, const long* index, long count) {
  return AverageOf(text, index, count, "%.1lf歳");
}

// Only the age column is read: the average needs no personnel record.
long ClK070Proc::AverageOf(std::string* text, const long* index, long count, const char* fmt) {
  // A null index means rows 0 to count - 1. The text stays empty when a read fails or nobody
  // counts.
  text->clear();
  long sum = 0, n = 0;
  for (long i = 0; i < count; ++i) {
    const long at = index ? index[i] : i;
    if (at < 0 || at >= m_count) continue;
    StK070SYAININFO row{};
    if (long r = m_pAccess->GetSyainInfo(&row, at); r < 0) return r;
    // Ages of 0 days or less enter neither the sum nor the divisor. Whole years are averaged, not
    // days: 30, 41 and one unknown age give 71 / 2, shown as 35.5.
    if (row.AgeDays <= 0) continue;
    sum += Years(row.BirthYMD, row.AgeDays);
    ++n;
  }
  if (n == 0) return 0;
  char t[32];
  std::snprintf(t, sizeof t, fmt, double(sum) / double(n));
  *text = t;
  return 0;
}

std::string ClK070Proc::AgeText(const StK070SYAINLINE& line) {
  // A date of 0 stands for no birth date, and the tolerance is there because dates are doubles. An
  // age of 0 days still shows as 0歳 here, although the average leaves it out.
  if (std::fabs(line.BirthYMD) < 1e-9) return "";
  if (line.AgeDays < 0) return "**歳";
  char t[16];
  std::snprintf(t, sizeof t, "%ld歳", Years(line.BirthYMD, line.AgeDays));
  return t;
}

// Both days become yyyymmdd numbers, and a year comes off while the end's month and day are before
// the birthday. Born 19900615, on 20240614: 34 - 1, as 614 < 615, gives 33; a day later it is 34.
// Someone born on 29 February turns a year older on 1 March in common years.
long ClK070Proc::Years(double birth, long ageDays) {
  if (ageDays <= 0) return 0;
  const long from = wp::DateToYmd(std::floor(birth)), to = wp::DateToYmd(std::floor(birth) + ageDays);
  return to / 10000 - from / 10000 - (to % 10000 < from % 10000 ? 1 : 0);
}

// Cuts the text to 20 bytes and the terminator. It is emptied first, so a date that converts to 0
// leaves an empty string.
void ClK070Proc::ConvDateStr(double date, char* text) const {
  text[0] = '\0';
  const long ymd = wp::DateToYmd(date);
  if (ymd == 0 || !m_conv) return;
  char buf[64] = {};
  if (m_gengou) m_conv->ConvSeireki(buf, ymd, 0);
  else m_conv->ConvWareki(buf, ymd, 0);
  std::snprintf(text, 21, "%s", buf);
}

std::string ClK070Proc::DateText(double date) const {
  char t[21];
  ConvDateStr(date, t);
  return t;
}

// Cell line * 4 + column, as ClK070Wnd::OnMtrxOutData reads them. Cells 13 and 15 stay empty,
// under the blank headings of the fourth line. On a read error the cells are left cleared.
long ClK070Proc::SetMtrxLine(long index, std::string c[16]) {
  for (int i = 0; i < 16; ++i) c[i].clear();
  StK070SYAINLINE l{};
  if (long r = GetSyainLine(&l, index); r < 0) return r;
  char code[16];
  std::snprintf(code, sizeof code, "  %06d ", l.ShainID);
  const std::string age = AgeText(l);
  c[0] = code;
  c[1] = l.Zipcode[0] ? std::string("  〒 ") + l.Zipcode : "";
  c[2] = std::string("  ") + l.Address1;
  c[3] = "  " + DateText(l.NyushaYMD);
  c[4] = std::string("  ") + l.Name;
  c[5] = *SexText(l.Sex) ? std::string("  ") + SexText(l.Sex) : "";
  c[6] = std::string("  ") + l.Address2;
  c[7] = "  " + DateText(l.TaishokuYMD);
  c[8] = "  " + DateText(l.BirthYMD);
  c[9] = age.empty() ? "" : "  " + age;
  c[10] = std::string("  ") + l.Gakureki;
  c[11] = std::string("  ") + l.Tel;
  c[12] = std::string("  ") + l.YakuName;
  c[14] = std::string("  ") + l.BumonName;
  return 0;
}

// The order is shared: MakePage numbers the page's columns by it and the export picks from it
// through kK070FromList. Moving a text means changing both.
long ClK070Proc::SetListLine(std::string t[14], long index) {
  for (int i = 0; i < 14; ++i) t[i].clear();
  StK070SYAINLINE l{};
  if (long r = GetSyainLine(&l, index); r < 0) return r;
  char code[16];
  std::snprintf(code, sizeof code, "%06d", l.ShainID);
  t[0] = code, t[1] = l.Name, t[2] = SexText(l.Sex), t[3] = DateText(l.BirthYMD), t[4] = AgeText(l);
  t[5] = DateText(l.NyushaYMD), t[6] = DateText(l.TaishokuYMD), t[7] = std::string("〒") + l.Zipcode;
  t[8] = l.Address1, t[9] = l.Tel, t[10] = l.Gakureki, t[11] = l.Address2, t[12] = l.BumonName, t[13] = l.YakuName;
  return 0;
}

long ClK070Proc::SetLabelLine(std::string t[5], long index, const char* honorific) {
  for (int i = 0; i < 5; ++i) t[i].clear();
  StK070SYAINLINE l{};
  if (long r = GetSyainLine(&l, index); r < 0) return r;
  char code[16];
  std::snprintf(code, sizeof code, "(%06d)", l.ShainID);
  t[0] = std::string("〒 ") + l.Zipcode, t[1] = l.Address1, t[2] = l.Address2;
  t[3] = std::string(l.Name) + " " + (honorific ? honorific : ""), t[4] = code;
  return 0;
}

long ClK070Proc::MaxPage(long kind, long n, long oneSheet) {
  if (n <= 0) return 0;
  // 23 rows give 2 pages and 24 give 3, the last with only the total. For labels 24 rows give 2
  // pages and 25 give 3.
  if (kind == 0) return n / 12 + 1;  // a multiple of twelve leaves a page for the total
  return oneSheet ? n : (n - 1) / 12 + 1;
}

// Pages count from 1, and `pages` has to be MaxPage's result for the same arguments, since the
// list's total is placed by it. A row that cannot be read returns its own error code, and `out`
// may then hold part of a page.
long ClK070Proc::MakePage(long page, long pages, long kind, const std::vector<long>& index, const char* honorific,
                          long oneSheet, long nameOnly, const std::string& average, Page* out) {
  out->frames.clear();
  out->objects.clear();
  auto fail = [](const char* detail) {
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return -10450L;
  };
  const long n = long(index.size());
  if (page < 1 || page > pages) return fail("ページ番号が不正です。");
  const long first = (page - 1) * 12, end = first + 12;
  // The list accepts first == n: with 24 rows page 3 starts at 24 and carries only the total. A
  // label page has to contain at least one row.
  if ((kind == 0 && first > n) || (kind != 0 && !oneSheet && first >= n)) return fail("インデックスが範囲外です。");
  auto name = [](const char* mark, long a, long b) {
    char t[12];
    // Two digits each, so mark D with 3 and 7 gives D0307.
    std::snprintf(t, sizeof t, "%s%02ld%02ld", mark, a, b);
    return std::string(t);
  };
  if (kind == 0) {
    out->frames = {"Frame", "Data"};
    char date[16];
    // The Date object receives the calendar flag as a number, not a date.
    std::snprintf(date, sizeof date, "%ld", m_gengou);
    out->objects = {{"Title", ""}, {"CompanyName", m_compName}, {"Page", ""}, {"Date", date}};
    long row = 1;
    for (long i = first; i < end && i < n; ++i, ++row) {
      std::string t[14];
      if (long r = SetListLine(t, index[size_t(i)]); r < 0) return r;
      for (long c = 1; c <= 14; ++c) out->objects.push_back({name("D", c, row), t[c - 1]});
    }
    // The unused rows are sent as empty texts. With MaxPage's count the last page holds at most 11
    // employees, so its row 12 is free for the total and the average.
    for (; row <= 12; ++row)
      for (long c = 1; c <= 14; ++c) {
        std::string v;
        if (page == pages && row == 12 && c == 12) v = "合計 " + std::to_string(n) + "人";
        if (page == pages && row == 12 && c == 13) v = "平均年齢 " + average;
        out->objects.push_back({name("D", c, row), v});
      }
    return 0;
  }
  out->frames = {nameOnly ? "NameOnly" : "Data"};
  auto label = [&](long p, const std::string t[5]) {
    for (long l = nameOnly ? 4 : 1; l <= 5; ++l) out->objects.push_back({name(nameOnly ? "N" : "D", p, l), t[l - 1]});
  };
  // One sheet an employee: the page number picks the employee, and all twelve labels carry the
  // same texts.
  if (oneSheet) {
    if (page - 1 >= n) return fail("インデックスが範囲外です。");
    std::string t[5];
    if (long r = SetLabelLine(t, index[size_t(page - 1)], honorific); r < 0) return r;
    for (long p = 1; p <= 12; ++p) label(p, t);
    return 0;
  }
  long p = 1;
  for (long i = first; i < end && i < n; ++i, ++p) {
    std::string t[5];
    if (long r = SetLabelLine(t, index[size_t(i)], honorific); r < 0) return r;
    label(p, t);
  }
  for (; p <= 12; ++p)
    for (long l = 1; l <= 5; ++l) out->objects.push_back({name("D", p, l), ""});
  return 0;
}
