// The analysis tables' print pages: the single-line form (38 lines a page)
// and the two-line form (19 rows of months and bonus rounds). A page goes
// on from the rows, totals and carried rows the previous page left; page 1
// starts afresh.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClJ090Proc.h"
#include "ClMsgMgr.h"
#include "common/PsnlPrint.h"
#include "print/PrnMgr.h"
#include "wlib/conv.h"
#include "wlib/decimal.h"

namespace {

// A negative b means that the format takes one number: "I%02ld01" with 1 gives I0101, and
// "D%02ld%02ld" with 1 and 2 gives D0102.
std::string J090Name(const char* f, long a, long b = -1) {
  char t[16];
  if (b < 0) std::snprintf(t, sizeof t, f, a);
  else std::snprintf(t, sizeof t, f, a, b);
  return t;
}

std::string J090Count(long n) {
  char c[32] = {}, t[48];
  CConv().CommaStr(c, static_cast<LONG>(n));
  std::snprintf(t, sizeof t, "%7s人", c);
  return t;
}


}  // namespace

// This and SetPrnFormData2 differ just in the last argument, which picks the one-line or the
// two-line form; neither passes on PrintPage's result.
void ClJ090Proc::SetPrnFormData(long page, const StJ090PRNSEL* sel, const char* company, long era, long n,
                                const StJ090COND& c, char* const* titles, const std::string* texts, int send) {
  PrintPage(page, sel, company, era, n, c, titles, texts, send, false);
}

void ClJ090Proc::SetPrnFormData2(long page, const StJ090PRNSEL* sel, const char* company, long era, long n,
                                 const StJ090COND& c, char* const* titles, const std::string* texts, int send) {
  PrintPage(page, sel, company, era, n, c, titles, texts, send, true);
}

long ClJ090Proc::PrintPage(long page, const StJ090PRNSEL* sel, const char* company, long era, long n,
                           const StJ090COND& c, char* const* titles, const std::string* texts, int send, bool two) {
  if (!sel || !company || !titles || !texts || n < 1) return 0;
  const long lines = two ? 19 : 38;
  // The number of leading titles that belong to no value column; the column headings start at
  // titles[fixed].
  const long fixed = c.order == 0 ? 3 : 4;
  // The n value columns are months, then m_nb bonus rounds, then one last column: n = 16 with m_nb
  // = 3 leaves 12 months.
  const long m = n - m_nb - 1;  // month columns of the two-line form
  std::vector<PsnlPrintObj> objs;
  try {
    // Totals, read position and printed count live in members, so pages must be made in order
    // starting with 1; repeating a later page would go on reading instead of printing it again.
    if (page == 1) {
      m_prnTotal.assign(static_cast<size_t>(n), StJ090TOTAL{});
      m_nextRow = 0, m_printed = 0;
      m_carry.clear();
    }
    if (m_prnTotal.size() < static_cast<size_t>(n)) m_prnTotal.resize(static_cast<size_t>(n));
    objs.reserve(two ? 621 : 628);
    char era_[16];
    std::snprintf(era_, sizeof era_, "%ld", era);
    const std::pair<const char*, std::string> head[8] = {
        {"Title", texts[0]},     {"CompanyName", company}, {"Page", ""},      {"Date", era_},
        {"MotoData", texts[1]}, {"Kikan", texts[2]},       {"Bumon", texts[3]}, {"Yakusyoku", texts[4]}};
    for (const auto& h : head) objs.push_back({h.first, h.second});
    if (two) {
      for (long i = 1; i <= m; ++i) objs.push_back({J090Name("H01%02ld", i), Trim(titles[fixed + i - 1])});
      for (long i = 1; i <= m_nb; ++i)
        objs.push_back({J090Name("H02%02ld", i), Trim(titles[fixed + m + i - 1])});
    } else {
      for (long i = 1; i <= n - 1; ++i) objs.push_back({J090Name("H01%02ld", i), Trim(titles[fixed + i - 1])});
    }
  } catch (const std::bad_alloc&) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }

  // Zero is left blank in a row but printed in the total line. With total set the row is not
  // looked at, so the caller may pass whatever row is at hand.
  auto value = [&](const StJ090ROW& row, long col, bool total) {
    char t[48] = {};
    if (c.info == 1) {
      const uint32_t v = total ? m_prnTotal[col].hours : row.hours[col];
      if (v || total) TimeText(t, v);
    } else {
      const CY v = total ? m_prnTotal[col].amount : row.amount[col];
      if (v.int64 || total) ConvAmountText(t, v);
    }
    return std::string(t);
  };
  // Called for employee rows alone; adding the group rows as well would count the same people
  // twice.
  auto addTotal = [&](const StJ090ROW& row, long col) {
    m_prnTotal[col].hours += row.hours[col];
    m_prnTotal[col].amount = (_CDecimal(m_prnTotal[col].amount) + _CDecimal(row.amount[col])).GetCY();
  };
  // The cells of one row at line (or row) L.
  auto cells = [&](const StJ090ROW& row, long L) {
    const bool shade = row.kind == 1 || row.kind == 4, employee = IsEmployeeKind(row.kind);
    if (!two) {
      for (long col = 0; col < n; ++col) {
        // The last column goes to field 13 whatever n is: with n = 7 the first six fill D0101 to
        // D0106 and the seventh D0113.
        objs.push_back({col == n - 1 ? J090Name("D%02ld13", L + 1) : J090Name("D%02ld%02ld", L + 1, col + 1),
                        value(row, col, false), shade});
        if (employee) addTotal(row, col);
      }
      // Fills the gap up to field 12 with empty cells, D0107 to D0112 for n = 7, so that the
      // shading runs through the whole line.
      for (long col = n - 1; col < 12; ++col) objs.push_back({J090Name("D%02ld%02ld", L + 1, col + 1), "", shade});
      return;
    }
    CY months{}, bonus{};
    for (long col = 0; col < m; ++col) {
      // Row L covers two print lines, 2L + 1 for months and 2L + 2 for bonuses: row 0 uses 1 and
      // 2, row 18 uses 37 and 38.
      objs.push_back({J090Name("D%02ld%02ld", 2 * L + 1, col + 1), value(row, col, false), shade});
      months = (_CDecimal(months) + _CDecimal(row.amount[col])).GetCY();
      if (employee) addTotal(row, col);
    }
    if (m < 12 && shade)
      for (long col = 12; col > m; --col) objs.push_back({J090Name("D%02ld%02ld", 2 * L + 1, col), "", shade});
    char t[48] = {};
    if (months.int64) ConvAmountText(t, months);
    objs.push_back({J090Name("D%02ld13", 2 * L + 1), t, shade});
    for (long j = 0; j < m_nb; ++j) {
      objs.push_back({J090Name("D%02ld%02ld", 2 * L + 2, j + 1), value(row, m + j, false), shade});
      bonus = (_CDecimal(bonus) + _CDecimal(row.amount[m + j])).GetCY();
      if (employee) addTotal(row, m + j);
    }
    if (shade)
      for (long col = m_nb + 1; col <= 12; ++col) objs.push_back({J090Name("D%02ld%02ld", 2 * L + 2, col), "", shade});
    *t = 0;
    if (bonus.int64) ConvAmountText(t, bonus);
    objs.push_back({J090Name("D%02ld13", 2 * L + 2), t, shade});
  };
  auto group = [&](const StJ090ROW& row, long L) {
    const bool shade = row.kind == 1 || row.kind == 4;
    // Kinds from 18 up are the post headings of order 2; they carry a text and a head count but no
    // code and no shading.
    if (row.kind >= 18) {
      objs.push_back({J090Name("I%02ld02", L + 1), row.postText, false});
      objs.push_back({J090Name("I%02ld03", L + 1), J090Count(row.people), false});
    } else {
      objs.push_back({J090Name("I%02ld01", L + 1), row.code, shade});
      objs.push_back({J090Name("I%02ld02", L + 1), row.bumonText, shade});
      objs.push_back({J090Name("I%02ld03", L + 1), J090Count(row.people), shade});
      if (two) {
        objs.push_back({J090Name("I%02ld04", L + 1), "", shade});
        objs.push_back({J090Name("I%02ld05", L + 1), "", shade});
      }
    }
    cells(row, L);
  };
  auto employee = [&](const StJ090ROW& row, long L) {
    const char* indent = "";
    if (c.order == 1) indent = row.kind == 7 || row.kind == 13 ? "　" : row.kind == 8 || row.kind == 10 ? "　　" : "";
    objs.push_back({J090Name("I%02ld01", L + 1), row.code, false});
    objs.push_back({J090Name("I%02ld02", L + 1), std::string(indent) + row.name, false});
    // Counts the employees actually printed over all pages, for the total line.
    ++m_printed;
    cells(row, L);
  };
  std::map<int32_t, int32_t> byCode;
  // emplace keeps the first entry if a code occurs twice.
  for (int32_t i = 0; i < sel->count && sel->list; ++i) byCode.emplace(+sel->list[i].code, i);  // packed: by value
  // The row's code is text, so 000123 is looked up as 123. A code not in the list, or a selection
  // without flags, means that the row is not printed.
  auto chosen = [&](const StJ090ROW& row) {
    auto it = byCode.find(std::atoi(row.code));
    return it != byCode.end() && sel->flags && sel->flags[it->second] == 1;
  };

  long L = 0;
  for (const StJ090ROW& row : m_carry) {
    IsEmployeeKind(row.kind) ? employee(row, L) : group(row, L);
    ++L;
  }
  // Emptied before the loop, which puts this page's own overflow into it.
  m_carry.clear();
  std::vector<StJ090ROW> pending(3), one(1);
  long pendCount = 0;
  bool pendPost = false;
  StJ090ROW post{};
  bool totalDue = false;
  // A row at line L, or carried to the next page when the page is full.
  auto place = [&](const StJ090ROW& row, bool isEmployee) {
    if (L < lines) isEmployee ? employee(row, L) : group(row, L);
    else m_carry.push_back(row);
  };
  while (L < lines) {
    bool lastByEmployee = false;
    // Reads on to the next chosen employee. Headings met on the way are held back rather than
    // printed, so a group without a chosen employee leaves no heading.
    while (m_nextRow < sel->rows) {
      if (GetRows(one.data(), m_nextRow, 1, n, c, 1) < 0) break;
      ++m_nextRow;
      const StJ090ROW& row = one[0];
      if (row.kind == 18 || row.kind == 19) {
        post = row, pendPost = true;
        continue;
      }
      if (row.kind >= 1 && row.kind <= 6) {
        const long level = row.kind == 1 || row.kind == 4 ? 0 : row.kind == 2 || row.kind == 5 ? 1 : 2;
        pending[static_cast<size_t>(level)] = row;
        // A new heading drops the deeper ones held so far: after kinds 1, 2 and 3, another kind 2
        // brings the count from 3 back to 2.
        pendCount = level + 1;
        continue;
      }
      if (!chosen(row)) continue;
      if (c.order == 1) {
        // L also advances past the page end here, which makes place carry the remaining headings
        // and the employee, in order, to the next page.
        for (long s = 0; s < pendCount; ++s) place(pending[static_cast<size_t>(s)], false), ++L;
        pendCount = 0;
      }
      if (c.order == 2 && pendPost) {
        place(post, false), ++L;
        pendPost = false;
      }
      // Notes that the employee takes the bottom line, which the total would need.
      lastByEmployee = L == lines - 1;
      place(row, true);
      break;
    }
    // With all rows read and nothing carried, the total goes on this page if its bottom line is
    // free. Otherwise the next page finds no rows left and prints it.
    if (m_nextRow >= sel->rows && m_carry.empty()) {
      totalDue = !lastByEmployee;
      break;
    }
    ++L;
  }
  if (totalDue) {
    const StJ090ROW& none = one[0];
    if (!two) {
      objs.push_back({"I3802", "総計"});
      objs.push_back({"I3803", J090Count(m_printed)});
      for (long col = 0; col < n; ++col)
        objs.push_back({col == n - 1 ? std::string("D3813") : J090Name("D38%02ld", col + 1), value(none, col, true)});
    } else {
      objs.push_back({"I1902", "総計"});
      objs.push_back({"I1903", J090Count(m_printed)});
      CY months{}, bonus{};
      for (long col = 0; col < m; ++col) {
        objs.push_back({J090Name("D37%02ld", col + 1), value(none, col, true)});
        months = (_CDecimal(months) + _CDecimal(m_prnTotal[col].amount)).GetCY();
      }
      char t[48] = {};
      ConvAmountText(t, months);
      objs.push_back({"D3713", t});
      for (long j = 0; j < m_nb; ++j) {
        objs.push_back({J090Name("D38%02ld", j + 1), value(none, m + j, true)});
        bonus = (_CDecimal(bonus) + _CDecimal(m_prnTotal[m + j].amount)).GetCY();
      }
      ConvAmountText(t, bonus);
      objs.push_back({"D3813", t});
    }
  }
  // Names and values are kept whether or not the page is sent; with send at 0 this is the page's
  // sole output.
  m_lastPage.clear();
  for (const PsnlPrintObj& o : objs) m_lastPage.emplace_back(o.name, o.value);
  if (send) return PsnlSendPage(objs, two ? 621 : 628);
  return 0;
}
