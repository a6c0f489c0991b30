// Group totals of the department and position orders, the row kinds, the
// mapping of a row number to a node entry, and the analysis rows handed to
// the grid, the print and the text export.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClJ090Proc.h"
#include "wlib/decimal.h"

namespace {

// Computes column totals per department and per position, and turns a row number of an analysis
// table into a filled display row. The total methods sum each node's employee entries, then put
// negative markers in front of them: -3, -2 and -1 stand for heading rows, while entries from 0 up
// index m_shain. MakeRowMap flattens the nodes into numbered rows, the Find methods look a row up,
// and GetRows fills it from an employee or from stored totals. The unselected totals must
// therefore be made before grouped rows are counted or fetched; the selected totals are a second
// set, read when print is set.
void J090RowText(char* out, size_t size, const char* in) {
  std::snprintf(out, size, "%s", in);
}

}  // namespace

// -------------------------------------------------------------- totals

long ClJ090Proc::MakeBumonTotal(long n) { return MakeTotals(nullptr, n); }
// Totals over the chosen employees go into the sel fields, so the full totals shown on screen stay
// as they are. A null selection stops at -10007 before the old figures are cleared.
long ClJ090Proc::MakeBumonSelTotal(const StJ090PRNSEL* sel, long n) {
  if (!sel) return -10007;
  FreeBumonPrnTotals();
  return MakeTotals(sel, n);
}

void ClJ090Proc::FreeBumonPrnTotals() {
  for (StJ090BUMON* b : m_bumon) {
    b->selOwn.clear(), b->selMiddle.clear(), b->selLarge.clear();
    b->selCount = 0;
  }
}
void ClJ090Proc::FreeYakuPrnTotals() {
  for (StJ090YAKU* y : m_yaku) {
    y->selTotal.clear();
    y->selCount = 0;
  }
}

// Serves both sets: without sel it fills own, middle and large and inserts the markers; with sel
// it fills the sel fields and leaves entries alone. The unselected pass inserts markers at each
// call, so it expects node lists that carry none yet. Running out of memory gives -10000, possibly
// with some nodes already done.
long ClJ090Proc::MakeTotals(const StJ090PRNSEL* sel, long n) {
  m_n = n;
  const bool s = sel != nullptr;
  try {
    for (StJ090BUMON* b : m_bumon) {
      std::vector<StJ090TOTAL> cells(static_cast<size_t>(n));
      int32_t selected = 0;
      for (int32_t e : b->entries) {
        // Markers from the earlier unselected pass are still in entries when the selected totals
        // are made.
        if (e < 0) continue;
        // The flags are indexed by employee entry. A missing flag array, or an entry at or past
        // sel->count, means not chosen.
        if (s && !(sel->flags && e < sel->count && sel->flags[e])) continue;
        AddShainToTotal(cells.data(), e);
        ++selected;
      }
      if (s) {
        b->selOwn = std::move(cells);
        b->selCount = selected;
      } else {
        b->own = std::move(cells);
        b->middle.clear(), b->large.clear();
        b->single = 0;
        // A node without employees gets no -1. The group markers go in front of it later, so a
        // head node can end up as -3, -2, -1, then its employees.
        if (b->count > 0) b->entries.insert(b->entries.begin(), -1);
      }
    }
    std::vector<int16_t> sizes;
    // Runs of consecutive nodes with the same codes down to `level`.
    auto runs = [&](bool middle) {
      sizes.clear();
      size_t i = 0;
      while (i < m_bumon.size()) {
        StJ090BUMON* head = m_bumon[i];
        size_t j = i + 1;
        while (j < m_bumon.size() && m_bumon[j]->dai == head->dai && (!middle || m_bumon[j]->chu == head->chu)) ++j;
        // A run whose code is 0 at this level gets no total, but its size is still recorded,
        // because SumGroupTotal finds the next head by adding up the sizes.
        const bool named = middle ? head->dai && head->chu : head->dai != 0;
        if (named) {
          std::vector<StJ090TOTAL>& own = s ? head->selOwn : head->own;
          // A run of one needs no summing and copies its own totals. With dai codes 1, 1, 2 the
          // large level records sizes 1 and 0: node 0 starts from zeroed cells and is summed
          // later, node 2 copies its own and becomes single.
          std::vector<StJ090TOTAL> cells = j - i == 1 ? own : std::vector<StJ090TOTAL>(static_cast<size_t>(n));
          std::vector<StJ090TOTAL>& target = middle ? (s ? head->selMiddle : head->middle)
                                                    : (s ? head->selLarge : head->large);
          target = std::move(cells);
          if (!s) {
            if (j - i == 1) head->single = 1;
            head->entries.insert(head->entries.begin(), middle ? -2 : -3);
          }
        }
        sizes.push_back(static_cast<int16_t>(j - i - 1));
        i = j;
      }
    };
    // The first node alone decides whether a level is totalled: sho 0 for the middle level, chu 0
    // for the large one. Middle runs first so that -3 lands in front of -2.
    if (!m_bumon.empty() && m_bumon[0]->sho == 0) {
      runs(true);
      SumGroupTotal(sizes, -2, s);
    }
    if (!m_bumon.empty() && m_bumon[0]->chu == 0) {
      runs(false);
      SumGroupTotal(sizes, -3, s);
    }
    // The map copies the entries, so it is built after the last marker is in. The selected pass
    // changes no entry and keeps the present map.
    if (!s) MakeRowMap(1);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

// Stores one (node index, entry) pair per visible row and notes the order they belong to, so that
// a Find method for the other order does not use them. A single node's -1 is left out, since the
// group heading above it shows the same totals.
void ClJ090Proc::MakeRowMap(long order) {
  m_rowMap.clear();
  m_rowMapOrder = order;
  if (order == 1) {
    for (size_t i = 0; i < m_bumon.size(); ++i)
      for (int32_t e : m_bumon[i]->entries)
        if (!(e == -1 && m_bumon[i]->single)) m_rowMap.emplace_back(static_cast<int32_t>(i), e);
  } else {
    for (size_t i = 0; i < m_yaku.size(); ++i)
      for (int32_t e : m_yaku[i]->entries) m_rowMap.emplace_back(static_cast<int32_t>(i), e);
  }
}

// Each size is the number of nodes that follow a head. Sizes 2, 0 make node 0 collect nodes 0 to
// 2, then move the index to 3, where the 0 is skipped because that head already holds a copy of
// its own totals.
void ClJ090Proc::SumGroupTotal(const std::vector<int16_t>& sizes, int which, bool sel) {
  size_t index = 0;
  for (int16_t s : sizes) {
    if (s > 0 && index < m_bumon.size()) {
      StJ090BUMON* head = m_bumon[index];
      std::vector<StJ090TOTAL>& target =
          which == -2 ? (sel ? head->selMiddle : head->middle) : (sel ? head->selLarge : head->large);
      for (size_t k = index; k <= index + static_cast<size_t>(s) && k < m_bumon.size(); ++k) {
        const std::vector<StJ090TOTAL>& own = sel ? m_bumon[k]->selOwn : m_bumon[k]->own;
        // An unnamed head has an empty target, so nothing is added for it.
        for (size_t c = 0; c < target.size() && c < own.size(); ++c) {
          target[c].amount.int64 += own[c].amount.int64;
          target[c].hours += own[c].hours;
        }
      }
    }
    index += static_cast<size_t>(s) + 1;
  }
}

// Positions have one level, so -1 is the sole marker. As with departments it is inserted after the
// summing, once per call, and the row map follows last.
long ClJ090Proc::MakeYakuTotal(long n) {
  m_n = n;
  try {
    for (StJ090YAKU* y : m_yaku) {
      y->total.assign(static_cast<size_t>(n), StJ090TOTAL{});
      for (int32_t e : y->entries)
        if (e >= 0) AddShainToTotal(y->total.data(), e);
      if (y->count > 0) y->entries.insert(y->entries.begin(), -1);
    }
    MakeRowMap(2);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

long ClJ090Proc::MakeYakuSelTotal(const StJ090PRNSEL* sel, long n) {
  if (!sel) return -10007;
  // selCount is counted up below, so it has to start again from 0 for each selection.
  FreeYakuPrnTotals();
  try {
    for (StJ090YAKU* y : m_yaku) {
      y->selTotal.assign(static_cast<size_t>(n), StJ090TOTAL{});
      for (int32_t e : y->entries)
        if (e >= 0 && sel->flags && e < sel->count && sel->flags[e]) {
          AddShainToTotal(y->selTotal.data(), e);
          ++y->selCount;
        }
    }
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

// ---------------------------------------------------------------- counts

long ClJ090Proc::GetRowCount(long order) const {
  if (order == 1) {
    long n = 0;
    // The one less for a single node that holds employees is its hidden -1 entry, the one
    // MakeRowMap leaves out.
    for (const StJ090BUMON* b : m_bumon) n += static_cast<long>(b->entries.size()) - (b->single ? 1 : 0);
    return n;
  }
  if (order == 2) {
    long n = 0;
    for (const StJ090YAKU* y : m_yaku) n += static_cast<long>(y->entries.size());
    return n;
  }
  return static_cast<long>(m_shain.size());
}

long ClJ090Proc::GetShainCount(long order) const {
  long n = 0;
  if (order == 1)
    for (const StJ090BUMON* b : m_bumon) n += b->count;
  else if (order == 2)
    for (const StJ090YAKU* y : m_yaku) n += y->count;
  else
    n = static_cast<long>(m_shain.size());
  return n;
}

// Counts the rows a selection will print: each chosen employee plus the headings above. A heading
// stays pending until a chosen employee follows, so groups with nobody chosen add nothing.
long ClJ090Proc::GetSelRowCount(const StJ090PRNSEL* sel, long order) const {
  if (!sel || !sel->flags) return 0;
  auto chosen = [&](int32_t e) { return e >= 0 && e < sel->count && sel->flags[e] == 1; };
  long n = 0;
  if (order == 0) {
    for (int32_t e = 0; e < sel->count; ++e) n += chosen(e);
    return n;
  }
  if (order == 1) {
    int large = 0, middle = 0, own = 0;
    for (const StJ090BUMON* b : m_bumon) {
      bool first = true;
      for (int32_t e : b->entries) {
        // A higher marker cancels the pending lower ones. A pending large heading outlives its own
        // node, so it is still counted when the first chosen employee sits in a later node of the
        // group.
        if (e == -3) large = 1, middle = own = 0;
        else if (e == -2) middle = 1, own = 0;
        else if (e == -1) own = 1;
        else if (chosen(e)) {
          // For -3, -2, -1 and two chosen employees this adds 4 and then 1, so 5 rows; if the node
          // is single, its -1 is taken off again and 4 remain.
          n += 1 + large + middle + own;
          if (first && b->single && own) --n;
          large = middle = own = 0;
          first = false;
        }
      }
    }
    return n;
  }
  int pending = 0;
  for (const StJ090YAKU* y : m_yaku)
    for (int32_t e : y->entries) {
      if (e < 0) pending = 1;
      else if (chosen(e)) n += 1 + pending, pending = 0;
    }
  return n;
}

long ClJ090Proc::CalcMaxPage(const StJ090COND& c, long rows) {
  // The monthly amount table gets 19 rows to a page, half of the others. SetFormData picks its
  // form by the same condition, so the two must change together.
  const long lines = c.unit == 1 && c.info == 0 ? 19 : 38;
  // Leaves room for one line beyond the rows: with 38 lines, 37 rows give 75 / 38 = 1 page, 38
  // rows give 76 / 38 = 2, and no rows still give 1.
  m_pages = (rows + lines) / lines;
  return m_pages;
}

// ------------------------------------------------------------ row kinds

long ClJ090Proc::FindBumonEntry(long row, long* node) const {
  if (!node) return -10007;
  *node = -1;
  // Rows by number once the markers are in place: every page and list
  // asks for many.
  if (m_rowMapOrder == 1 && row >= 0 && static_cast<size_t>(row) < m_rowMap.size()) {
    *node = m_rowMap[static_cast<size_t>(row)].first;
    return m_rowMap[static_cast<size_t>(row)].second;
  }
  // Without a map for this order, or for a row outside it, the entries are scanned with the same
  // skip as in MakeRowMap. A row past the end returns the last entry seen and leaves node at -1,
  // so a hit is told by node, not by the result.
  long seen = 0, last = 0;
  for (size_t i = 0; i < m_bumon.size(); ++i)
    for (int32_t e : m_bumon[i]->entries) {
      last = e;
      if (e == -1 && m_bumon[i]->single) continue;
      if (seen++ == row) {
        *node = static_cast<long>(i);
        return e;
      }
    }
  return last;
}

// Works like FindBumonEntry on the positions, where no entry is hidden.
long ClJ090Proc::FindYakuEntry(long row, long* node) const {
  if (!node) return -10007;
  *node = -1;
  if (m_rowMapOrder == 2 && row >= 0 && static_cast<size_t>(row) < m_rowMap.size()) {
    *node = m_rowMap[static_cast<size_t>(row)].first;
    return m_rowMap[static_cast<size_t>(row)].second;
  }
  long seen = 0, last = 0;
  for (size_t i = 0; i < m_yaku.size(); ++i)
    for (int32_t e : m_yaku[i]->entries) {
      last = e;
      if (seen++ == row) {
        *node = static_cast<long>(i);
        return e;
      }
    }
  return last;
}

// The node's codes give the level: chu 0 is a large department, sho 0 a middle one, otherwise a
// small one. In a node with chu 0, an employee gives 7, or 12 if the node is single, and the -1
// entry gives 5.
uint8_t ClJ090Proc::GetBumonRowKind(const StJ090BUMON* b, long entry) {
  if (!b) return 0;
  if (b->id == 0) return entry >= 0 ? 11 : 4;
  if (b->chu == 0) return entry >= 0 ? (b->single ? 12 : 7) : entry == -1 ? 5 : entry == -2 ? 0 : 1;
  if (b->sho == 0) return entry >= 0 ? (b->single ? 13 : 8) : entry == -1 ? 6 : entry == -2 ? 2 : 0;
  return entry >= 0 ? 10 : 3;
}

uint8_t ClJ090Proc::GetYakuRowKind(const StJ090YAKU* y, long entry) {
  if (!y) return 0;
  if (y->id) return entry < 0 ? 18 : 20;
  return entry < 0 ? 19 : 21;
}

int ClJ090Proc::IsGroupTotalKind(uint8_t k) { return k == 1 || k == 2 || k == 3 || k == 4 || k == 18 || k == 19; }
int ClJ090Proc::IsDirectSubtotalKind(uint8_t k) { return k == 5 || k == 6; }
// Kind 0 counts as an employee because GetRows zeroes each row and sets no kind in plain employee
// order.
int ClJ090Proc::IsEmployeeKind(uint8_t k) {
  return k == 0 || k == 7 || k == 8 || k == 10 || k == 11 || k == 12 || k == 13 || k == 20 || k == 21;
}

// Needs row->kind set beforehand, as it picks the label and the indent: kind 3 puts four spaces
// before the name. The entry picks which totals are shown, print whether the selected set is used.
void ClJ090Proc::SetBumonGroupRow(StJ090ROW* row, long node, int print, long entry) const {
  if (!row || node < 0 || static_cast<size_t>(node) >= m_bumon.size()) return;
  const StJ090BUMON* b = m_bumon[static_cast<size_t>(node)];
  const std::vector<StJ090TOTAL>& cells = entry == -1   ? (print ? b->selOwn : b->own)
                                          : entry == -2 ? (print ? b->selMiddle : b->middle)
                                                        : (print ? b->selLarge : b->large);
  static const char* const grid[7] = {"", "＜大部門＞", "＜中部門＞", "＜小部門＞", "＜大部門＞", "大直属計", "中直属計"};
  static const char* const prn[7] = {"", "大部門", "中部門", "小部門", "大部門", "", ""};
  static const int indent[7] = {0, 0, 2, 4, 0, 2, 4};
  const int k = row->kind <= 6 ? row->kind : 0;
  J090RowText(row->code, sizeof row->code, print ? prn[k] : grid[k]);
  J090RowText(row->bumonText, sizeof row->bumonText, (std::string(static_cast<size_t>(indent[k]), ' ') + b->name).c_str());
  *row->name = 0;
  // Totals that were not made are empty vectors, and the cells then keep the zeros the caller put
  // there.
  for (size_t c = 0; c < static_cast<size_t>(m_n) && c < cells.size() && c < kJ090Columns; ++c) {
    row->format[c][0] = row->format[c][1] = 0;
    row->amount[c] = cells[c].amount;
    row->hours[c] = cells[c].hours;
  }
  long people = 0;
  // The head count is added up over the whole group: equal dai for -3, equal dai and chu for -2,
  // this node alone for -1.
  for (const StJ090BUMON* o : m_bumon) {
    const bool same = entry == -2 ? o->dai == b->dai && o->chu == b->chu : entry == -3 ? o->dai == b->dai : o == b;
    if (same) people += print ? o->selCount : o->count;
  }
  row->people = static_cast<int32_t>(people);
  row->bumonId = b->id;
}

void ClJ090Proc::SetYakuGroupRow(StJ090ROW* row, long node, int print, long) const {
  if (!row || node < 0 || static_cast<size_t>(node) >= m_yaku.size()) return;
  const StJ090YAKU* y = m_yaku[static_cast<size_t>(node)];
  const std::vector<StJ090TOTAL>& cells = print ? y->selTotal : y->total;
  J090RowText(row->postText, sizeof row->postText, y->name);
  *row->name = 0;
  for (size_t c = 0; c < static_cast<size_t>(m_n) && c < cells.size() && c < kJ090Columns; ++c) {
    row->format[c][0] = row->format[c][1] = 0;
    row->amount[c] = cells[c].amount;
    row->hours[c] = cells[c].hours;
  }
  row->people = print ? y->selCount : y->count;
  row->postId = y->id;
}

// ----------------------------------------------------------------- rows

void ClJ090Proc::CopyAmountRow(const StJ090SHAIN* e, StJ090ROW* row) const {
  if (!e || !row || m_n < 1) return;
  // The last of the m_n columns is the total, so with m_n = 4 columns 0 to 2 come from the array
  // and column 3 from amountTotal.
  for (long i = 0; i < m_n - 1 && i < 22; ++i) row->amount[i] = e->amount[i];
  row->amount[m_n - 1] = e->amountTotal;
}

// Packs months, bonuses and total without gaps. With m_n = 15 and m_nb = 2, columns 0 to 11 are
// months, 12 and 13 the bonus slots that IsBonusColumn accepts, and 14 the total.
void ClJ090Proc::CopyAmountRowMonth(const StJ090SHAIN* e, StJ090ROW* row) const {
  if (!e || !row || m_n < 1) return;
  long col = 0;
  for (; col < m_n - m_nb - 1 && col < 12; ++col) row->amount[col] = e->amount[col];
  long filled = 0;
  for (long k = 0; k < 10 && filled < m_nb; ++k)
    if (IsBonusColumn(k)) row->amount[col++] = e->amount[12 + k], ++filled;
  row->amount[col] = e->amountTotal;
}

void ClJ090Proc::CopyTimeRow(const StJ090SHAIN* e, StJ090ROW* row) const {
  if (!e || !row || m_n < 1) return;
  for (long i = 0; i < m_n - 1 && i < 12; ++i) row->hours[i] = e->hours[i];
  row->hours[m_n - 1] = e->hoursTotal;
}

// Fills count rows from start. The copy methods read the width from m_n, so it is set first. With
// print set, the selected totals must have been made already, or the headings show zeros.
long ClJ090Proc::GetRows(StJ090ROW* rows, long start, long count, long n, const StJ090COND& c, int print) {
  if (!rows) return -10007;
  m_n = n;
  for (long r = 0; r < count; ++r) {
    StJ090ROW* row = &rows[r];
    std::memset(row, 0, sizeof *row);
    long e = start + r;
    if (c.order == 1 || c.order == 2) {
      long node = -1;
      const long entry = c.order == 1 ? FindBumonEntry(start + r, &node) : FindYakuEntry(start + r, &node);
      if (node >= 0)
        row->kind = c.order == 1 ? GetBumonRowKind(m_bumon[static_cast<size_t>(node)], entry)
                                 : GetYakuRowKind(m_yaku[static_cast<size_t>(node)], entry);
      // A marker makes a heading row and skips the employee part; any other entry replaces the row
      // number as the index into m_shain.
      if (entry < 0) {
        c.order == 1 ? SetBumonGroupRow(row, node, print, entry) : SetYakuGroupRow(row, node, print, entry);
        continue;
      }
      e = entry;
    }
    // An index outside m_shain leaves the row zeroed, and the call still returns 0.
    if (e < 0 || static_cast<size_t>(e) >= m_shain.size()) continue;
    const StJ090SHAIN& s = m_shain[static_cast<size_t>(e)];
    row->fusen = s.fusen;
    std::snprintf(row->code, sizeof row->code, "%06d", s.code);
    J090RowText(row->name, sizeof row->name, s.name);
    row->retire = s.retire;
    if (c.info == 1) CopyTimeRow(&s, row);
    else if (c.unit == 1) CopyAmountRowMonth(&s, row);
    else CopyAmountRow(&s, row);
  }
  return 0;
}
