// The tallies' item grid (print kind 3): one tally row a page set, its
// print items and values in three columns of 48 rows. The cell table says
// which item goes into which field, the page-set table which row each page
// set shows; both are made on the first page after a page count.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ClMsgMgr.h"
#include "ClSyukeiProc.h"
#include "ClSyukeiTally.h"
#include "win/mbcs.h"
#include "wlib/conv.h"

namespace {

// Prints one tally row per page set on a grid of 48 rows by 3 columns. GridLayout decides where
// each section's items go, MakeItemListCell records that in a cell table shared by the page sets,
// and MakeItemListEntry lists the row of each set. BuildPrnPage3 joins the two: the page number
// picks a set and a cell page, the row's values are read or summed, and header and cells go out as
// named fields. The page and set counts must be set beforehand, since both tables are sized or
// checked by them.
constexpr int kGridRows = 48, kGridCols = 3;
// An entry packs the kind in the top four bits, the summed mark in bit 24 and the tally row in the
// low 24 bits: 0x11000005 is employee row 5, counted in the total. The total itself is the bare
// kSetTotal.
constexpr uint32_t kSetTotal = 0x50000000, kSetShain = 0x10000000, kSetOwn = 0x20000000, kSetMid = 0x30000000,
                   kSetDai = 0x40000000, kSetSummed = 0x1000000;
const char* const kGridHeads[5] = {"（勤怠項目）", "（支給項目）", "（控除項目）", "（その他項目）", "（差引項目）"};

// Tells which items of the fourth print list form its first section; the rest make up the fifth.
bool GridSummaryFirst(const char* key) {
  for (const char* k : {"前回端数", "今回端数", "年末調整", "その他合"})
    if (std::strcmp(key, k) == 0) return true;
  return false;
}

// A value text in 14 bytes, never cut inside a character.
void GridValue(char* out, const std::string& text) {
  size_t n = 0;
  while (n < text.size()) {
    const size_t w = wp::IsLeadByte(static_cast<unsigned char>(text[n])) ? 2 : 1;
    // The output needs 15 bytes. After 13 single-byte characters a two-byte one would end at 15,
    // so the text stops at 13.
    if (n + w > 14) break;
    n += w;
  }
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Takes leading full-width blanks off a caption: at most one for levels 2 and 5, two for levels 3
// and 6, none for the others.
std::string GridCaption(const char* caption, uint8_t level) {
  int drop = level == 2 || level == 5 ? 1 : level == 3 || level == 6 ? 2 : 0;
  const char* p = caption;
  while (drop-- > 0 && std::strncmp(p, "　", 2) == 0) p += 2;
  return p;
}

}  // namespace

// Counts the items of the five sections. Pay and deductions share one bit, while the last two
// sections are counted whatever hyojiKbn says. Only the number of first-section keys is kept, so
// in m_arPrn[3] those items must stand before the others.
void ClSyukeiProc::GridSections(long hyojiKbn, long counts[5]) const {
  counts[0] = (hyojiKbn & kKintai) ? long(m_arPrn[0].size()) : 0;
  counts[1] = (hyojiKbn & kShikyuKojo) ? long(m_arPrn[1].size()) : 0;
  counts[2] = (hyojiKbn & kShikyuKojo) ? long(m_arPrn[2].size()) : 0;
  long first = 0;
  for (const StSYUKEIPRNITEM& r : m_arPrn[3]) first += GridSummaryFirst(r.Key) ? 1 : 0;
  counts[3] = first;
  counts[4] = long(m_arPrn[3].size()) - first;
}

// Walks the cells, calls put for each one used, and returns the number of pages touched. A
// negative pages sets no limit, which makes the result the full need. An index of -1 stands for a
// section's heading.
long ClSyukeiProc::GridLayout(long arrange, const long counts[5], long pages,
                              const std::function<void(int, long, long, int, int)>& put) {
  long used = 0;
  const auto at = [&](int sec, long index, long page, int col, int row) {
    if (pages >= 0 && page >= pages) return false;
    used = std::max(used, page + 1);
    put(sec, index, page, col, row);
    return true;
  };
  // Sections follow each other down the columns, each nonempty one under its heading. With 50
  // items in the first, heading and items take 51 cells, so the next heading lands in column 1,
  // row 3, counted from 0.
  if (arrange == 0) {
    long page = 0;
    int col = 0, row = 0;
    const auto step = [&] {
      if (++row == kGridRows) row = 0, ++col;
      if (col == kGridCols) col = 0, ++page;
    };
    for (int sec = 0; sec < 5; ++sec) {
      if (counts[sec] == 0) continue;
      if (!at(sec, -1, page, col, row)) break;
      step();
      for (long i = 0; i < counts[sec] && at(sec, i, page, col, row); ++i) step();
    }
    return used;
  }
  if (arrange != 1) return -10007;
  long page = 0;
  int row = 0;
  for (int sec = 0; sec < 5; ++sec) {
    // Here the first three sections own a column each and start again at page 0; the last two go
    // on below the deductions in column 2. No headings are put in this arrangement, as the column
    // titles name the kinds.
    const int col = sec < 3 ? sec : 2;
    if (sec < 3) {
      page = 0, row = 0;
    } else if (counts[sec] > 0 && row != 0) {
      // One blank row parts the sections, and a section that would not fit below it starts on a
      // new page. At row 40, 7 items fill rows 41 to 47, but 8 need a 49th row and move on.
      if (row + counts[sec] + 1 > kGridRows) ++page, row = 0;
      else ++row;
    }
    for (long i = 0; i < counts[sec]; ++i) {
      if (!at(sec, i, page, col, row)) break;
      if (++row == kGridRows) row = 0, ++page;
    }
  }
  return used;
}

long ClSyukeiProc::MakeItemListCell(long hyojiKbn, long arrange) {
  long counts[5];
  GridSections(hyojiKbn, counts);
  long start[5] = {};
  // Items are numbered through all sections from 1, leaving 0 for headings and empty cells. With
  // counts 10, 20 and 5 the first deduction gets number 31. BuildPrnPage3 lists its items in the
  // same order, so the two must change together.
  for (int i = 1; i < 5; ++i) start[i] = start[i - 1] + counts[i - 1];
  m_pPrnCell.clear();
  try {
    m_pPrnCell.assign(size_t(std::max(0L, m_nPrnCellPage)) * kGridCols * kGridRows, PrnCell{});
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long g = 0; g < m_nPrnCellPage; ++g)
    for (int c = 0; c < kGridCols; ++c)
      for (int r = 0; r < kGridRows; ++r) {
        PrnCell& cell = m_pPrnCell[size_t((g * kGridCols + c) * kGridRows + r)];
        // Field names run row first, then column, both from 1: the last cell is I4803 with D4803.
        // Each cell page uses the same names.
        std::snprintf(cell.nameField, sizeof cell.nameField, "I%02d%02d", r + 1, c + 1);
        std::snprintf(cell.valueField, sizeof cell.valueField, "D%02d%02d", r + 1, c + 1);
      }
  const std::vector<StSYUKEIPRNITEM>* lists[5] = {&m_arPrn[0], &m_arPrn[1], &m_arPrn[2], &m_arPrn[3], &m_arPrn[3]};
  const long r = GridLayout(arrange, counts, m_nPrnCellPage, [&](int sec, long index, long page, int col, int row) {
    PrnCell& cell = m_pPrnCell[size_t((page * kGridCols + col) * kGridRows + row)];
    if (index < 0) {
      cell.item = 0, cell.name = kGridHeads[sec];
      return;
    }
    const StSYUKEIPRNITEM& it = (*lists[sec])[size_t(index + (sec == 4 ? counts[3] : 0))];
    cell.item = static_cast<int32_t>(start[sec] + index + 1);
    // When attendance is not printed its column count is added, giving the column in the full
    // numbering, which GetItemName is asked for with both groups on.
    const long column = it.Column + ((hyojiKbn & kKintai) ? 0 : m_nKintaiCnt);
    const char* name = GetItemName(column, kKintai | kShikyuKojo);
    while (*name == ' ') ++name;
    // Only the pointer is kept, so the name texts must live as long as the cell table.
    cell.name = name;
  });
  return r < 0 ? r : 0;
}

// Lists the tally row of each page set. The result must come to exactly m_nPrnRowSetCnt entries;
// any other number gives -10031, because the page numbering rests on that count.
long ClSyukeiProc::MakeItemListEntry(const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long hyojiJun) {
  if (!shain || !bumon) return -10007;
  m_pPrnRowSet.clear();
  if (m_nPrnRowSetCnt == 0) return -10008;
  const size_t cap = size_t(m_nPrnRowSetCnt);
  try {
    m_pPrnRowSet.reserve(cap);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  if (hyojiJun == 0) {
    for (int32_t i = 0; i < shain->nShainCnt && shain->pPrnFlag && m_pPrnRowSet.size() < cap; ++i)
      if (shain->pPrnFlag[i] == 1) m_pPrnRowSet.push_back(uint32_t(i) | kSetShain | kSetSummed);
    // By employee, the total always follows, so one place must be left: 3 marked employees need a
    // count of 4.
    if (m_pPrnRowSet.size() + 1 != cap) return -10031;
    m_pPrnRowSet.push_back(kSetTotal);
    return 0;
  }
  if (hyojiJun != 1 && hyojiJun != 2) return -10007;
  // The tally row at which the current group begins; r counts within the group. Both must follow
  // the tally's own row order, since GetMtrxData later reads by this number.
  long R = 0;
  uint32_t last = 0;  // kind of the last summed entry, 0 none
  long lastDai = -1, lastChu = -1;
  const StSYUKEIBUMON* lastGroup = nullptr;
  // Entry 0 of the list stands for the grand total, so list entry k belongs to group k - 1.
  for (int32_t k = 1; k < bumon->nBumonCnt && size_t(k - 1) < m_arBumon.size(); ++k) {
    const StSYUKEIBUMONLIST& e = bumon->pBumonList[k];
    const StSYUKEIBUMON& g = *m_arBumon[size_t(k - 1)];
    long r = 0, markers = 0;
    // A line is printed only if its bit is set in both masks: 1 for the two upper totals, 2 for
    // the department's own line, 4 for employees. Bit 8 is the grand total, tested at the end.
    const auto both = [&](uint8_t bit) { return (e.LineBits & bit) && (e.SelBits & bit); };
    const auto put = [&](uint32_t v) {
      if (m_pPrnRowSet.size() >= cap) return false;
      m_pPrnRowSet.push_back(v);
      return true;
    };
    for (int32_t m : g.Members) {
      // With Flag 1 the own line has no tally row, so r must not advance; the step of R below
      // leaves it out as well.
      if (m == -1 && g.Flag == 1) continue;
      // In order 2 employees have no rows, so the first one ends the group and only marker rows
      // count.
      if (m >= 0 && hyojiJun == 2) break;
      const uint32_t row = uint32_t(R + r);
      if (m == -1 && both(2)) {
        // A line is marked for the total only if no marked line above already contains it. Below a
        // marked line of upper code 1, the own lines of code 1 stay unmarked, and the first one of
        // code 2 is marked again. Without this, amounts would enter the total twice.
        const bool summed = last == 0 || last == kSetOwn ||
                            (last == kSetMid && lastGroup && (g.DaiCode != lastDai || g.ChuCode != lastChu)) ||
                            (last == kSetDai && lastGroup && g.DaiCode != lastDai);
        if (!put(row | kSetOwn | (summed ? kSetSummed : 0))) return -10031;
        if (summed) last = kSetOwn, lastGroup = &g;
      } else if (m == -2 && both(1)) {
        const bool summed = last == 0 || last == kSetOwn || last == kSetMid ||
                            (last == kSetDai && lastGroup && g.DaiCode != lastDai);
        if (!put(row | kSetMid | (summed ? kSetSummed : 0))) return -10031;
        if (summed) last = kSetMid, lastGroup = &g;
        lastDai = g.DaiCode, lastChu = g.ChuCode;
      } else if (m == -3 && both(1)) {
        if (!put(row | kSetDai | kSetSummed)) return -10031;
        last = kSetDai, lastGroup = &g, lastDai = g.DaiCode;
      } else if (m >= 0 && both(4)) {
        if (!put(row | kSetShain)) return -10031;
      }
      // Advances for lines that are not printed too, as they still hold a tally row.
      ++r;
      if (m < 0) ++markers;
    }
    // With members -1, 5 and 9, Flag 0 and R at 10, the rows are 10 to 12 and the next group
    // starts at 13. In order 2 only the marker counts, and it starts at 11.
    R += hyojiJun == 1 ? long(g.Members.size()) - (g.Flag == 1 ? 1 : 0) : markers;
  }
  if (m_pPrnRowSet.size() == cap) return 0;
  const StSYUKEIBUMONLIST& all = bumon->pBumonList[0];
  // By department the total is optional: it may fill just the one missing place, and only if both
  // masks allow it.
  if (m_pPrnRowSet.size() + 1 == cap && (all.LineBits & 8) && (all.SelBits & 8)) {
    m_pPrnRowSet.push_back(kSetTotal);
    return 0;
  }
  return -10031;
}

// Builds one page as a list of named fields, or returns a negative code. The two tables are made
// only while empty, so a change of items, order or selection takes effect once they have been
// cleared.
long ClSyukeiProc::BuildPrnPage3(long page, const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long arrange,
                                 const StSyukeiPrnHead& head, long hyojiJun, long hyojiKbn, SyukeiPrnFields* fields) {
  if (!fields || !shain || !bumon) return -10007;
  fields->clear();
  if (m_pPrnCell.empty())
    if (long r = MakeItemListCell(hyojiKbn, arrange)) return r;
  if (m_pPrnRowSet.empty())
    if (long r = MakeItemListEntry(shain, bumon, hyojiJun)) return r;
  if (m_nPrnCellPage <= 0) return -10031;
  // With 2 cell pages per set, page 5 is the first cell page of the third set: s = 2, g = 0.
  const long s = (page - 1) / m_nPrnCellPage, g = (page - 1) % m_nPrnCellPage;
  if (page < 1 || s >= long(m_pPrnRowSet.size())) return -10031;
  // Attendance and pay are both requested whatever is printed, which keeps the columns in full
  // numbering. The year-end bit counts only along with pay and deductions, so a mark left in the
  // dialog's disabled box has no effect.
  const long bits = kKintai | kShikyuKojo | ((hyojiKbn & kShikyuKojo) && (hyojiKbn & kNencho) ? kNencho : 0);
  std::vector<const StSYUKEIPRNITEM*> items;
  long counts[5];
  GridSections(hyojiKbn, counts);
  for (int sec = 0; sec < 5; ++sec)
    for (long i = 0; i < counts[sec]; ++i)
      items.push_back(&m_arPrn[sec == 4 ? 3 : sec][size_t(i + (sec == 4 ? counts[3] : 0))]);
  std::unique_ptr<StSYUKEIROW> row(new (std::nothrow) StSYUKEIROW{});
  if (!row) return -10000;
  const uint32_t entry = m_pPrnRowSet[size_t(s)];
  const uint32_t kind = entry == kSetTotal ? kSetTotal : entry & 0xF0000000u;
  // A total over everything can be taken ready-made from GetSoukeiStr. When only a selection is
  // printed, the marked entries are added up here instead.
  const bool whole = entry == kSetTotal && (hyojiJun == 0 ? shain->nPrnKbn == 0
                                                          : bumon->nPrnKbn == 0 || (bumon->nPrnKbn == 1 && bumon->nPrnCnt < 1));
  const long cols = m_nKintaiCnt + m_nShikyuCnt + m_nKojoCnt + 9;
  if (entry == kSetTotal && !whole) {
    std::unique_ptr<StSYUKEIROW> add(new (std::nothrow) StSYUKEIROW);
    if (!add) return -10000;
    for (uint32_t e : m_pPrnRowSet) {
      if (!(e & kSetSummed) || e == kSetTotal) continue;
      if (long r = GetMtrxData(add.get(), long(e & 0xFFFFFF), 1, hyojiJun, bits); r < 0) return r;
      row->Ninzu += add->Ninzu;
      for (long c = 0; c < cols && c < kSyukeiCols; ++c)
        row->Value[c] = GetSoukeiKind(c) == 1 ? AddMin64ToHm(row->Value[c], ConvHmToMin(add->Value[c]))
                                              : row->Value[c] + add->Value[c];
    }
    for (long c = 0; c < cols && c < kSyukeiCols; ++c) {
      const long k = GetSoukeiKind(c);
      const uint8_t kk = static_cast<uint8_t>(k < 0 ? 0 : k);
      // The summed row was never read from the tally, so the width and decimals PrnCellText needs
      // are set from the column's kind; a negative kind is treated as 0.
      row->Width[c] = GetItemDigits(kk, 0), row->Decimal[c] = GetItemDigits(kk, 1);
    }
    if (hyojiJun == 0) row->Ninzu = shain->nPrnCnt;
  } else if (whole) {
    row->Ninzu = static_cast<int32_t>(GetShainCount(hyojiJun));
  } else if (long r = GetMtrxData(row.get(), long(entry & 0xFFFFFF), 1, hyojiJun, bits); r < 0) {
    return r;
  }
  // The header.
  const bool bonus = m_tally.access->bonus;
  std::string kikan = head.kikan ? head.kikan : "", group = head.group ? head.group : "", dept = head.bumon ? head.bumon : "";
  if (bonus) kikan = "集計期間：" + kikan, group = "支給グループ：" + group;
  // The label is put in front again below with other spacing, so one already present is removed to
  // avoid printing it twice.
  if (dept.rfind("部門　　：", 0) == 0) dept = dept.substr(std::strlen("部門　　："));
  std::string who;
  char t[96];
  if (kind == kSetShain) {
    // A code longer than its six places is shown as asterisks, as are department ids outside 0 to
    // 9999; id 12 prints as 0012.
    who = std::string("社員コード：") + (std::strlen(row->Code) > 6 ? "******" : row->Code) + "    社員名：" + row->Name;
  } else if (kind == kSetOwn) {
    if (row->BumonId < 0 || row->BumonId > 9999) std::snprintf(t, sizeof t, "%s", "****");
    else std::snprintf(t, sizeof t, "%04ld", static_cast<long>(row->BumonId));
    who = std::string("部門コード：") + t + "      所属名：" + GridCaption(row->Caption, row->Level);
  } else if (kind == kSetMid || kind == kSetDai) {
    who = "部門コード：          所属名：" + GridCaption(row->Caption, row->Level) + "合計";
  } else {
    who = hyojiJun == 0 ? "社員コード：          社員名：総計" : "部門コード：          所属名：総計";
  }
  std::string ninzu;
  // The headcount stays empty on an employee's own page. From 1,000,000 on it prints as asterisks.
  if (kind != kSetShain) {
    char count[32] = {};
    if (row->Ninzu >= 1000000) std::snprintf(count, sizeof count, "%s", "********");
    else CConv().CommaStr(count, static_cast<LONG>(row->Ninzu));
    ninzu = std::string("人数：") + count + "人";
  }
  const char* mid[3] = {"    項目名    ", "    項目名    ", "    項目名    "};
  const char* kinds[3] = {"   勤怠項目   ", "   支給項目   ", " 控除／他項目 "};
  fields->insert(fields->end(), {{"Title", ""}, {"CompanyName", head.compName ? head.compName : ""}, {"Page", ""},
                                 {"Date", std::to_string(head.gengou)}, {"SyukeiKikan", kikan}, {"GroupName", group},
                                 {"BumonName", "部門    ：" + dept}, {"SyainBumonData", who}, {"EmployeeNumber", ninzu}});
  for (int i = 0; i < 3; ++i) fields->push_back({"Midashi" + std::to_string(i + 1), arrange == 1 ? kinds[i] : mid[i]});
  if (!bonus) fields->push_back({"Subtitle", head.subTitle ? head.subTitle : ""});
  // The cells of cell page g.
  for (int c = 0; c < kGridCols; ++c)
    for (int r = 0; r < kGridRows; ++r) {
      PrnCell& cell = m_pPrnCell[size_t((g * kGridCols + c) * kGridRows + r)];
      // The cells are reused for each page set, so the last set's value is cleared first; headings
      // and empty cells then stay blank.
      cell.value[0] = '\0';
      if (cell.item > 0 && size_t(cell.item) <= items.size()) {
        const StSYUKEIPRNITEM& it = *items[size_t(cell.item - 1)];
        const long col = it.Column + ((hyojiKbn & kKintai) ? 0 : m_nKintaiCnt);
        std::string text;
        if (whole) {
          char total[64];
          GetSoukeiStr(total, col, bits, nullptr);
          text = total;
        } else if (col >= 0 && col < kSyukeiCols) {
          text = PrnCellText(row->Value[col], row->Width[col], row->Decimal[col], it.Kind);
        }
        GridValue(cell.value, text);
      }
      // Empty cells are sent too, so each page carries the full 144 names and 144 values.
      fields->push_back({cell.nameField, cell.name ? cell.name : ""});
      fields->push_back({cell.valueField, cell.value});
    }
  return 0;
}

void ClSyukeiProc::MakePrnPage3(long page, const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long arrange,
                                const StSyukeiPrnHead& head, long hyojiJun, long hyojiKbn) {
  SyukeiPrnFields fields;
  long r = 0;
  try {
    // Running out of memory while the tables or fields grow becomes an ordinary error code, and
    // HandPrnPage gets the result either way.
    r = BuildPrnPage3(page, shain, bumon, arrange, head, hyojiJun, hyojiKbn, &fields);
  } catch (const std::bad_alloc&) {
    r = -10000;
  }
  HandPrnPage(3, r, fields);
}
