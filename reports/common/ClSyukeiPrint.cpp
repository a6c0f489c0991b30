// The tallies' print side: the print items (the item lists less the saved
// exclusions), the page header, the page arithmetic and the page of items
// by employee. A page is built as a list of named texts and handed to the
// print manager in one place, so tests read what a page prints.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ClDataAcr.h"
#include "ClDeductionRecordBase.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "ClSyukeiProc.h"
#include "ClSyukeiTally.h"
#include "PrnFields.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

// Returned by the item functions, also when the access object or table is missing. The page
// builders use kPrnPageNoMemory instead, the one code for which HandPrnPage sets the out-of-memory
// message.
constexpr long kPrnNoMemory = -10000;
constexpr long kPrnPageNoMemory = -10450;
constexpr int kPrnSections[4] = {1, 2, 3, 9};  // the form settings' section of each list

void PrnItemName(char* out, size_t width, const char* name) {
  while (*name == ' ' || *name == '\t') ++name;
  std::snprintf(out, width, "%s", name);
}

std::string PrnFormat(const char* fmt, int a, int b = 0) {
  char name[16];
  std::snprintf(name, sizeof name, fmt, a, b);
  return name;
}

// A department total's heading: code, blanks and the grouped headcount
// in 18 bytes, then 人.
std::string PrnNinzuText(const char* code, int32_t ninzu) {
  char count[32] = {};
  CConv().CommaStr(count, static_cast<LONG>(ninzu));
  std::string head = code ? code : "";
  const size_t n = std::strlen(count);
  // Code "100" with a headcount text of "1,234" takes 3 + 5 bytes, so 10 blanks go between them to
  // put the count's last digit in byte 18.
  if (head.size() + n < 18) head.append(18 - head.size() - n, ' ');
  head += count;
  if (head.size() > 18) head.resize(18);
  return head + "人";
}

// A caption without the full-width spaces of its indentation.
std::string PrnCaption(const char* caption, uint8_t level) {
  static const char kSpace[] = "　";
  // Levels 2 and 5 lose up to one leading space, 3 and 6 up to two. The result points into the
  // caption, so it lives only as long as the row's buffer.
  int drop = level == 2 || level == 5 ? 1 : level == 3 || level == 6 ? 2 : 0;
  const char* p = caption;
  while (drop-- > 0 && std::strncmp(p, kSpace, 2) == 0) p += 2;
  return p;
}

}  // namespace

// ---- print items ------------------------------------------------------------

long ClSyukeiProc::GetPrnValueKind(int list, long i, long hyojiKbn) const {
  const bool bonus = m_tally.access->bonus;
  switch (list) {
    case 0: {
      const long k = GetKintaiKind(i);
      // Kind 6 is the one PrnCellText formats as a time, so an item without a kind of its own
      // prints that way.
      return k ? k : 6;
    }
    case 1: {
      // The three row counts become running limits. With counts 10, 5 and 3 in the regular tally,
      // indexes 0 to 18 give kind 1, 19 to 32 kind 2, 33 to 35 kind 3, and the rest 0.
      const long* c = m_nShikyuRowCnt;
      if (i < c[0] + (bonus ? 1 : 9)) return 1;
      if (i < c[0] + c[1] + (bonus ? 1 : 18)) return 2;
      if (i < c[0] + c[1] + c[2] + (bonus ? 1 : 18)) return 3;
      return 0;
    }
    case 2: {
      const long* c = m_nKojoRowCnt;
      const bool nencho = (hyojiKbn & kShikyuKojo) && (hyojiKbn & kNencho);
      // The first e deductions are kind 2 ahead of the counted rows. With e = 9 and counts 4, 3
      // and 2, indexes 0 to 8 give 2, 9 to 12 give 1, 13 to 15 give 2, and 16 and 17 give 3.
      const long e = bonus ? (nencho ? 10 : 8) : (nencho ? 11 : 9);
      if (i < e) return 2;
      if (i < e + c[0]) return 1;
      if (i < e + c[0] + c[1]) return 2;
      if (i < e + c[0] + c[1] + c[2]) return 3;
      return 0;
    }
    default: return 0;
  }
}

// Splits one item list into printed and not printed. Mode 0 leaves out the fixed totals for the
// dialog, mode 1 keeps them for the print. With allItem 1 the saved exclusions decide; otherwise
// the column's Shown flag does, and nothing goes to notPrinted.
long ClSyukeiProc::MakePrnItems(int list, long mode, long hyojiKbn, long allItem, const std::vector<StSMD2INFO>& rows,
                                std::vector<StSYUKEIPRNITEM>* notPrinted, std::vector<StSYUKEIPRNITEM>* printed) {
  // The dialog does not offer the fixed totals.
  static const char* const kFixed[4][3] = {{}, {"課税支給", "非税支給", "支給合計"}, {"社保合計", "課税対象", "控除合計"},
                                           {"その他合"}};
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  const long counts[4] = {m_nKintaiCnt, m_nShikyuCnt, m_nKojoCnt, m_nSonotaCnt};
  // Column is a slot in a row fetched with the same hyojiKbn. With 12 items in list 0 and 20
  // payments, deduction 3 lands on 35, or on 23 when kKintai is not set.
  long offset = (hyojiKbn & kKintai) && list >= 1 ? m_nKintaiCnt : 0;
  if (list >= 2) offset += m_nShikyuCnt;
  if (list >= 3) offset += m_nKojoCnt;
  const int section = kPrnSections[list];
  int32_t order = 0;
  for (long i = 0; i < counts[list] && size_t(i) < lists[list]->size(); ++i) {
    const StSYUKEIITEMNAME& e = (*lists[list])[size_t(i)];
    if (!e.Code[0]) continue;
    if (mode == 0 &&
        std::any_of(std::begin(kFixed[list]), std::end(kFixed[list]), [&](const char* k) { return k && std::strcmp(k, e.Code) == 0; }))
      continue;
    const long kind = GetPrnValueKind(list, i, hyojiKbn);
    StSYUKEIITEMCOL col;
    if (FindItemCol(&col, e.Code) != 0) continue;
    StSYUKEIPRNITEM rec{};
    std::snprintf(rec.Key, sizeof rec.Key, "%s", e.Code);
    PrnItemName(rec.Name, sizeof rec.Name, e.Name);
    rec.Found = e.Found;
    rec.Kind = static_cast<int32_t>(kind);
    rec.Column = static_cast<int32_t>(offset + i);
    try {
      if (allItem == 1) {
        if (m_tally.itemsByGroup && col.GroupKind == 0) continue;
        bool excluded = false;
        for (const StSMD2INFO& r : rows) {
          // Skipping lower sections and stopping at the first higher one relies on the saved rows
          // being in ascending Value3 order.
          if (r.Value3 < section) continue;
          if (r.Value3 > section) break;
          if (std::strncmp(r.Text1, e.Code, sizeof r.Text1) != 0 || (section != 9 && r.Value4 != kind)) continue;
          // One counter numbers both lists, so the original sequence can be restored: of three
          // items with the second excluded, the printed ones get 1 and 3, the other 2.
          rec.Order = ++order;
          notPrinted->push_back(rec);
          excluded = true;
        }
        if (excluded) continue;
      } else if (col.Shown != 1) {
        continue;
      }
      rec.Order = ++order;
      printed->push_back(rec);
    } catch (const std::bad_alloc&) {
      return kPrnNoMemory;
    }
  }
  return 0;
}

// Frees the storage as well, so pointers handed out by GetPrnItemList are invalid afterwards.
void ClSyukeiProc::ClearPrnItem() {
  for (auto& l : m_arPrn) {
    l.clear();
    l.shrink_to_fit();
  }
}

// ReadSmd2Info supplies the row count, and the rows are then copied one by one from the access
// object's cache. A failed copy leaves the remaining entries zeroed, so callers use the rows on a
// result of 0 alone.
long ClSyukeiProc::ReadSmd2Rows(std::vector<StSMD2INFO>* rows) {
  if (!m_pAccess) return kPrnNoMemory;
  long count = 0;
  if (long r = m_pAccess->ReadSmd2Info(&count); r < 0) return r;
  try {
    rows->assign(size_t(std::max(0L, count)), StSMD2INFO{});
  } catch (const std::bad_alloc&) {
    return kPrnNoMemory;
  }
  for (long i = 0; i < count; ++i)
    if (long r = m_pAccess->GetCacheData(ClSyukeiAccess::kSmd2, i, &(*rows)[size_t(i)], sizeof(StSMD2INFO)); r < 0)
      return r;
  return 0;
}

long ClSyukeiProc::ReadPrnItem(long hyojiKbn, long allItem) {
  ClearPrnItem();
  std::vector<StSMD2INFO> rows;
  if (long r = ReadSmd2Rows(&rows)) return r;
  for (int l = 0; l < 4; ++l) {
    std::vector<StSYUKEIPRNITEM> scratch;
    // The excluded items go to a scratch list and are dropped. On a failure the lists already made
    // are cleared too, so no partial set of items prints.
    if (long r = MakePrnItems(l, 1, hyojiKbn, allItem, rows, &scratch, &m_arPrn[l])) {
      ClearPrnItem();
      return r;
    }
  }
  return 0;
}

void ClSyukeiProc::SetPrnItemList(long hyojiKbn, long allItem, StSYUKEIPRNITEMLIST* lists) {
  if (!lists) return;
  for (int l = 0; l < 4; ++l) lists->out[l].clear(), lists->in[l].clear();
  std::vector<StSYUKEIPRNITEM> rowsOut;
  std::vector<StSMD2INFO> rows;
  // There is no return value: a failed read shows up as empty lists, a failure while building as
  // lists that end early.
  if (ReadSmd2Rows(&rows)) return;
  for (int l = 0; l < 4; ++l)
    if (MakePrnItems(l, 0, hyojiKbn, allItem, rows, &lists->out[l], &lists->in[l])) return;
}

void ClSyukeiProc::FreePrnItemList(StSYUKEIPRNITEMLIST* lists) {
  if (!lists) return;
  for (auto* l : {&lists->shikyuOut, &lists->shikyuIn, &lists->kojoOut, &lists->kojoIn}) l->clear(), l->shrink_to_fit();
  for (int l = 0; l < 4; ++l) {
    lists->out[l].clear(), lists->out[l].shrink_to_fit();
    lists->in[l].clear(), lists->in[l].shrink_to_fit();
  }
}

// What is stored are the exclusions: an item in an out list gets a row if it has none, and an item
// in an in list loses its row. Everything runs in one transaction, so a failure leaves the former
// settings.
long ClSyukeiProc::SavePrnItem(const StSYUKEIPRNITEMLIST* lists) {
  if (!lists) return -10007;
  ClTblAcr* tbl = ClTblAcr::Instance();
  if (!tbl) return kPrnNoMemory;
  const int32_t key = static_cast<int32_t>(m_tally.access->smd2Key);
  const auto row = [&](int l, const StSYUKEIPRNITEM& it) {
    StSMD2INFO r{};
    r.Value1 = r.Value2 = key;
    r.Value3 = kPrnSections[l];
    std::snprintf(r.Text1, sizeof r.Text1, "%s", it.Key);
    r.Value4 = it.Kind;
    return r;
  };
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  long r = 0;
  for (int l = 0; l < 4 && r >= 0; ++l) {
    for (const StSYUKEIPRNITEM& it : lists->out[l]) {
      StSMD2INFO rec = row(l, it);
      if ((r = tbl->SearchSmd2Info(&rec)) < 0) break;
      if (r == 0) {
        // The search received rec through a non-const pointer, so the key row is built afresh
        // before the insert.
        rec = row(l, it);
        if ((r = tbl->InsertSmd2Info(&rec, 0)) < 0) break;
      }
    }
    for (const StSYUKEIPRNITEM& it : lists->in[l]) {
      // Tested first so that an error from the insert loop is not overwritten by the next search.
      if (r < 0) break;
      StSMD2INFO rec = row(l, it);
      if ((r = tbl->SearchSmd2Info(&rec)) < 0) break;
      if (r > 0) {
        rec = row(l, it);
        if ((r = tbl->DeleteSmd2Info(&rec, 0)) < 0) break;
      }
    }
  }
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  if ((r = ClDataAcr::CommitTrans(16)) < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  return 0;
}

// ---- subtitle ---------------------------------------------------------------

void ClSyukeiProc::MakeSubTitle(StSYUKEISUBTITLE* sub, long from, long to, long gengou) {
  if (!sub) return;
  // The period is stored as given; the shift to the previous month below affects the text alone.
  sub->nKikanFrom = static_cast<int32_t>(from), sub->nKikanTo = static_cast<int32_t>(to);
  long months[2] = {from, to};
  const bool previous = sub->nZengetsuFlag == 1;
  if (previous)
    for (long& m : months) {
      m -= 1;
      // Months are YYYYMM numbers. January 202401 becomes 202400, whose month is 0, and 2024 * 100
      // - 88 gives 202312.
      if (m % 100 == 0) m = (m / 100) * 100 - 88;
    }
  char text[2][48] = {};
  CConvYmd conv;
  for (int i = 0; i < 2; ++i) conv.ConvYMFromSeirekiYM(static_cast<LONG>(months[i]), static_cast<LONG>(gengou), 8, text[i]);
  const char* suffix = previous ? "分" : "";
  char out[160];
  if (months[0] == months[1]) std::snprintf(out, sizeof out, "%s%s給与", text[0], suffix);
  else std::snprintf(out, sizeof out, "%s～%s%s給与", text[0], text[1], suffix);
  sub->strSubTitle = out;
}

long ClSyukeiProc::ReadSubTitle(StSYUKEISUBTITLE* sub) {
  if (!sub) return -10007;
  // The read counter outlives the reset that follows; the other fields return to their defaults.
  const int32_t reads = sub->nReadCnt;
  *sub = StSYUKEISUBTITLE{};
  sub->nReadCnt = reads;
  StDLGIINFO rec[5] = {};
  for (int b = 0; b < 5; ++b) {
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(8020, b + 1, &rec[b], &rows)) return r;
    sub->nSave[b] = rows > 0 ? 1 : 0;
  }
  // The values are taken over only if all five blocks exist. Otherwise the defaults stay, nSaveAll
  // is 0 and nSave shows which blocks were found.
  if (!std::all_of(std::begin(sub->nSave), std::end(sub->nSave), [](int32_t v) { return v == 1; })) return 0;
  sub->nSaveAll = 1;
  int32_t* numbers[4] = {&sub->nKikanFrom, &sub->nKikanTo, &sub->nSubTitleFlag, &sub->nZengetsuFlag};
  for (int b = 0; b < 4; ++b) {
    rec[b].SaveData[sizeof rec[b].SaveData - 1] = '\0';
    char* end = nullptr;
    // A number counts only if the whole text is one: "202404" is taken, while "2024x" and an empty
    // text give 0.
    const long v = std::strtol(rec[b].SaveData, &end, 10);
    *numbers[b] = end && end != rec[b].SaveData && *end == '\0' ? static_cast<int32_t>(v) : 0;
  }
  rec[4].SaveData[sizeof rec[4].SaveData - 1] = '\0';
  sub->strSubTitle = rec[4].SaveData;
  return 0;
}

long ClSyukeiProc::WriteSubTitle(StSYUKEISUBTITLE* sub) {
  if (!sub) return -10007;
  char text[5][260];
  std::snprintf(text[0], sizeof text[0], "%06d", sub->nKikanFrom);
  std::snprintf(text[1], sizeof text[1], "%06d", sub->nKikanTo);
  std::snprintf(text[2], sizeof text[2], "%01d", sub->nSubTitleFlag);
  std::snprintf(text[3], sizeof text[3], "%01d", sub->nZengetsuFlag);
  std::snprintf(text[4], sizeof text[4], "%s", sub->strSubTitle.c_str());
  for (int b = 0; b < 5; ++b) {
    if (long r = ClGyomuMgr::Instance()->UpdateDlgit(8020, b + 1, sub->nSave[b], text[b], 1)) return r;
    // Set after each block that was written, so a retry after a failure halfway passes the right
    // state for the blocks already stored.
    sub->nSave[b] = 1;
  }
  return 0;
}

// Hands out pointers into m_arPrn, valid until the print items are read again or cleared.
// withSonota matters only when no kShikyuKojo bit is set; otherwise the last list is included
// anyway.
void ClSyukeiProc::GetPrnItemList(long withSonota, long hyojiKbn, std::vector<const StSYUKEIPRNITEM*>* out) const {
  if (!out) return;
  out->clear();
  const auto add = [&](int l) {
    for (const StSYUKEIPRNITEM& r : m_arPrn[l]) out->push_back(&r);
  };
  if ((hyojiKbn & kKintai) && (hyojiKbn & kShikyuKojo)) {
    for (int l = 0; l < 4; ++l) add(l);
  } else if (hyojiKbn & kShikyuKojo) {
    for (int l = 1; l < 4; ++l) add(l);
  } else {
    add(0);
    if (withSonota == 1) add(3);
  }
}

// ---- header and page arithmetic ---------------------------------------------

void ClSyukeiProc::SetPrnHeader(SyukeiPrnFields* fields, const StSyukeiPrnHead& head, long hyojiJun, long ninzu) const {
  if (!fields) return;
  if (ninzu == 0) ninzu = GetShainCount(hyojiJun);
  char count[32] = {}, number[64];
  CConv().CommaStr(count, static_cast<LONG>(ninzu));
  std::snprintf(number, sizeof number, "総人数：%s人", count);
  const std::string date = std::to_string(head.gengou);
  const auto text = [](const char* t) { return std::string(t ? t : ""); };
  // The regular tally sends the bare texts and keeps an empty company name. The bonus tally puts
  // the labels into the texts and leaves an empty company name out.
  if (!m_tally.access->bonus) {
    fields->insert(fields->end(), {{"Title", ""}, {"Subtitle", text(head.subTitle)}, {"CompanyName", text(head.compName)},
                                   {"Page", ""}, {"Date", date}, {"SyukeiKikan", text(head.kikan)},
                                   {"BumonName", text(head.bumon)}, {"GroupName", text(head.group)},
                                   {"EmployeeNumber", number}});
    return;
  }
  fields->push_back({"Title", ""});
  if (head.compName && head.compName[0]) fields->push_back({"CompanyName", head.compName});
  fields->insert(fields->end(), {{"Page", ""}, {"Date", date}, {"SyukeiKikan", "集計期間：" + text(head.kikan)},
                                 {"GroupName", "支給グループ：" + text(head.group)},
                                 {"BumonName", "部門　　：" + text(head.bumon)}, {"EmployeeNumber", number}});
}

// Kind 0 counts blocks of five columns, with each department starting a new block; kind 1 counts
// pages of 20 running lines. The last department gets one more place for the grand total. With 7
// and 5 members and no Flag, kind 0 gives 2 + 2 = 4 and kind 1 gives (13 + 19) / 20 = 1.
long ClSyukeiProc::GetBumonPageCnt(long kind) const {
  if (kind != 0 && kind != 1) return 0;
  long pages = 0, sum = 0;
  for (size_t g = 0; g < m_arBumon.size(); ++g) {
    const StSYUKEIBUMON& b = *m_arBumon[g];
    long v = static_cast<long>(b.Members.size()) - (b.Flag == 1 ? 1 : 0);
    if (g + 1 == m_arBumon.size()) ++v;
    pages += (v + 4) / 5;
    sum += v;
  }
  return kind == 0 ? pages : (sum + 19) / 20;
}

// Finds the block of columns a page belongs to; a block spans m_nPrnItemPage pages because its
// items continue across them. With 2 item pages and departments of 7 and 5, pages 1 and 2 start at
// column 0, pages 3 and 4 at 5 with two columns, and pages 5 and 6 at 7 with five. Pages 7 and 8
// match nothing and return -1, which BuildPrnPage0 takes as a page with the total alone.
long ClSyukeiProc::GetBumonColTopPos(long page, long* cols, bool* last) const {
  long n = 0, before = 0;
  const long items = std::max(1L, m_nPrnItemPage);
  for (size_t g = 0; g < m_arBumon.size(); ++g) {
    const StSYUKEIBUMON& b = *m_arBumon[g];
    const long s = static_cast<long>(b.Members.size()) - (b.Flag == 1 ? 1 : 0);
    const long blocks = (s + 4) / 5;
    for (long k = 0; k < blocks; ++k) {
      if (page > n && page <= n + items) {
        if (cols) *cols = std::min(5L, s - 5 * k);
        if (last) *last = g + 1 == m_arBumon.size() && k + 1 == blocks;
        return before + 5 * k;
      }
      n += items;
    }
    before += s;
  }
  if (cols) *cols = 0;
  if (last) *last = true;
  return -1;
}

long ClSyukeiProc::GetColTopPos(long page, long hyojiJun, long* cols, bool* last) const {
  if (hyojiJun == 1) return GetBumonColTopPos(page, cols, last);
  if (cols) *cols = 5;
  if (last) *last = true;
  // Items advance first, then the columns: with 3 item pages, page 7 gives 6 / 3 * 5 = 10.
  return m_nPrnItemPage > 0 ? ((page - 1) / m_nPrnItemPage) * 5 : 0;
}

// Call this before building pages of kind 0: it leaves m_nPrnItemPage behind, which GetColTopPos
// and BuildPrnPage0 use to turn a page number into a block of columns.
long ClSyukeiProc::GetPrnMaxPage(long kind, const StSYUKEIPRNSHAIN* shain, long hyojiKbn, long hyojiJun, long rows,
                                 const StSYUKEIPRNBUMON* bumon, long arrange) {
  m_nPrnItemPage = m_nPrnColPage = 0;
  if (kind == 4) {
    // The record's columns are set up once for the job's whole list.
    const long n = MakeGenzeiShainList(shain);
    // The instance for the previous job is released here. The new one may be null when memory runs
    // out, although a page count is still returned.
    delete m_pGenzei;
    m_pGenzei = new (std::nothrow) ClDeductionRecordBase;
    if (m_pGenzei) m_pGenzei->SetUp(m_vecGenzeiShain.data(), n);
    return n == 0 ? 1 : (n + ClDeductionRecordBase::kRows - 1) / ClDeductionRecordBase::kRows;
  }
  if (kind == 3) {
    // The grid's tables are made again on the next page.
    m_pPrnCell.clear(), m_pPrnRowSet.clear();
    m_nPrnCellPage = m_nPrnRowSetCnt = 0;
    long counts[5];
    GridSections(hyojiKbn, counts);
    const long cells = GridLayout(arrange, counts, -1, [](int, long, long, int, int) {});
    if (cells < 0) return cells;
    long sets = 0;
    if (hyojiJun == 0) {
      sets = (shain ? shain->nPrnCnt : m_nShainCnt) + 1;
    } else if (bumon && bumon->pBumonList) {
      // Entry 0 stands for the whole and is handled after the loop; entry k matches m_arBumon[k -
      // 1]. A line counts if its bit is set in both LineBits and SelBits. A department of 6 with
      // bits 1 and 4 set in both, in order 1, adds 1 + 6 = 7 sets.
      for (int32_t k = 1; k < bumon->nBumonCnt; ++k) {
        const StSYUKEIBUMONLIST& e = bumon->pBumonList[k];
        for (uint8_t bit : {uint8_t(1), uint8_t(2)}) sets += (e.LineBits & bit) && (e.SelBits & bit) ? 1 : 0;
        if (hyojiJun == 1 && (e.LineBits & 4) && (e.SelBits & 4) && size_t(k - 1) < m_arBumon.size())
          sets += m_arBumon[size_t(k - 1)]->Ninzu;
      }
      const StSYUKEIBUMONLIST& all = bumon->pBumonList[0];
      sets += (all.LineBits & 8) && (all.SelBits & 8) ? 1 : 0;
    }
    m_nPrnCellPage = cells, m_nPrnRowSetCnt = sets;
    return cells * sets;
  }
  const bool marked = shain && shain->nPrnKbn != 0;
  if (kind == 1) {
    if (hyojiJun == 1) return GetBumonPageCnt(1);
    return GetPrn1PageCnt(hyojiJun == 0 ? (marked ? shain->nPrnCnt : m_nShainCnt) : rows);
  }
  if (kind == 2) return GetPrn2PageCnt(shain ? shain->nPrnCnt : m_nShainCnt);
  if (kind != 0) return 0;
  std::vector<const StSYUKEIPRNITEM*> items;
  GetPrnItemList(0, hyojiKbn, &items);
  if (items.empty()) return 0;
  m_nPrnItemPage = GetItemPageCnt(static_cast<long>(items.size()));
  if (hyojiJun == 1) m_nPrnColPage = GetBumonPageCnt(0);
  else if (hyojiJun == 0) m_nPrnColPage = GetColPageCnt(marked ? shain->nPrnCnt : rows);
  else m_nPrnColPage = GetColPageCnt(rows);
  return m_nPrnItemPage * m_nPrnColPage;
}

// Indexed by the kind passed to HandPrnPage. HandPrnForm drops fields beyond this number, so a
// form that gains fields needs a larger entry.
long ClSyukeiProc::PrnCapacity(long kind) const {
  static const long kK020[5] = {306, 534, 429, 301, 1080}, kK030[5] = {305, 533, 399, 300, 1080};
  return kind >= 0 && kind < 5 ? (m_tally.access->bonus ? kK030 : kK020)[kind] : 0;
}

std::string ClSyukeiProc::PrnCellText(int64_t value, uint8_t width, uint8_t decimals, int32_t kind) {
  if (width == 0) return "";
  char text[64] = {};
  CY v;
  v.int64 = value;
  if (kind == 6) CConvertTime::ConvertTime(text, v, width, true, 0);
  else CConv().ConvCYtoStr(text, v, width, decimals);
  return text;
}

// ---- the page of items by employee ------------------------------------------

long ClSyukeiProc::BuildPrnPage0(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows,
                                 long items, long hyojiJun, long hyojiKbn, SyukeiPrnFields* fields) {
  if (!fields) return -10007;
  fields->clear();
  const bool marked = hyojiJun == 0 && shain && shain->nPrnKbn != 0;
  const long ninzu = hyojiJun == 0 ? (marked ? shain->nPrnCnt : rows) : GetShainCount(hyojiJun);
  SetPrnHeader(fields, head, hyojiJun, ninzu);
  std::vector<const StSYUKEIPRNITEM*> list;
  GetPrnItemList(0, hyojiKbn, &list);
  const long first = GetItemTopPos(page);
  const auto have = [&](long r) { return r < kPrnItemRows && size_t(first + r) < list.size() && first + r < items; };
  for (long r = 0; have(r); ++r) fields->push_back({PrnFormat("I%02d01", int(r + 1)), list[size_t(first + r)]->Name});
  std::unique_ptr<StSYUKEIROW> row(new (std::nothrow) StSYUKEIROW);
  if (!row) return kPrnPageNoMemory;
  const auto cells = [&](long c) {
    for (long r = 0; have(r); ++r) {
      // The row must have been fetched with the hyojiKbn that ReadPrnItem was given, since Column
      // was computed for that choice of parts; another value would print amounts under the wrong
      // item.
      const StSYUKEIPRNITEM& it = *list[size_t(first + r)];
      const size_t at = size_t(it.Column);
      fields->push_back({PrnFormat("D%02d%02d", int(r + 1), int(c + 1)),
                         at < size_t(kSyukeiCols) ? PrnCellText(row->Value[at], row->Width[at], row->Decimal[at], it.Kind)
                                                  : std::string()});
    }
  };
  bool total = false;
  const long colPage = m_nPrnItemPage > 0 ? (page - 1) / m_nPrnItemPage : 0;
  if (!marked) {
    long cols = 0;
    bool lastBlock = true;
    const long top = GetColTopPos(page, hyojiJun, &cols, &lastBlock);
    for (long c = 0; c < kPrnCols; ++c) {
      const long at = top + c;
      // Two ways to reach the total: the rows have run out, or GetBumonColTopPos found no block
      // and returned -1.
      if (top < 0 || at >= rows) {
        total = true;
        break;
      }
      if (c >= cols) {
        // The last block of the department order has room for the total.
        total = hyojiJun == 1 && lastBlock;
        break;
      }
      if (GetMtrxData(row.get(), at, 1, hyojiJun, hyojiKbn) < 0) break;
      std::string code = row->Code;
      if (IsBumonKeiRow(row->Level)) code = PrnNinzuText(row->Code, row->Ninzu);
      else if (IsChokuzokuKeiRow(row->Level)) code = PrnNinzuText("", row->Ninzu);
      fields->push_back({PrnFormat("T%02d01", int(c + 1)), code});
      fields->push_back({PrnFormat("T%02d02", int(c + 1)), row->Name[0] ? row->Name : PrnCaption(row->Caption, row->Level)});
      cells(c);
    }
  } else {
    long seen = 0, c = 0, i = 0;
    // With 2 item pages, pages 3 and 4 both pass over the first 5 marked employees and show the
    // next 5, with different items.
    const long skip = colPage * 5;
    for (; i < shain->nShainCnt && c < kPrnCols; ++i) {
      if (!shain->pPrnFlag[i]) continue;
      if (seen++ < skip) continue;
      if (GetMtrxData(row.get(), i, 1, 0, hyojiKbn) < 0) break;
      fields->push_back({PrnFormat("T%02d01", int(c + 1)), row->Code});
      fields->push_back({PrnFormat("T%02d02", int(c + 1)), row->Name[0] ? row->Name : row->Caption});
      cells(c);
      ++c;
    }
    if (c < kPrnCols) {
      for (; i < shain->nShainCnt; ++i) seen += shain->pPrnFlag[i] ? 1 : 0;
      total = seen >= shain->nPrnCnt;
    }
    // Fills the totals of the marked employees that GetPrnSoukeiStr reads below, so it has to come
    // first; the cells are released at the end of the page.
    if (total && SumPrnSoukei(shain->pPrnFlag, shain->nShainCnt, hyojiKbn) < 0) return kPrnPageNoMemory;
  }
  if (total) {
    fields->push_back({"T0501", "総計"});
    char text[64];
    for (long r = 0; have(r); ++r) {
      const long col = list[size_t(first + r)]->Column;
      if (marked) GetPrnSoukeiStr(text, col, hyojiKbn);
      else GetSoukeiStr(text, col, hyojiKbn, nullptr);
      fields->push_back({PrnFormat("D%02d05", int(r + 1)), text});
    }
  }
  m_pPrnSoukeiCell.clear();
  m_pPrnSoukeiCell.shrink_to_fit();
  return 0;
}

void ClSyukeiProc::MakePrnPage0(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows,
                                long items, long hyojiJun, long hyojiKbn) {
  SyukeiPrnFields fields;
  long r = 0;
  try {
    r = BuildPrnPage0(page, shain, head, rows, items, hyojiJun, hyojiKbn, &fields);
  } catch (const std::bad_alloc&) {
    r = kPrnPageNoMemory;
  }
  HandPrnPage(0, r, fields);
}

void ClSyukeiProc::HandPrnPage(long kind, long result, const SyukeiPrnFields& fields) const {
  if (result == kPrnPageNoMemory) ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
  HandPrnFields(PrnCapacity(kind), result, fields);
}

void HandPrnFields(long capacity, long result, const std::vector<std::pair<std::string, std::string>>& fields) {
  HandPrnForm(capacity, result, {{"Frame", 1}, {"Data", 1}}, fields);
}

void HandPrnForm(long capacity, long result, const std::vector<std::pair<std::string, int>>& parts,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  // A negative result sends the error code alone, and the fields collected up to then are not
  // handed over.
  if (result < 0) return pm->SetErrCode(result);
  const size_t size = capacity > 0 ? size_t(capacity) : 0;
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[parts.size() + 1]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[size]);
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    return pm->SetErrCode(kPrnPageNoMemory);
  }
  for (size_t i = 0; i < parts.size(); ++i) flags[i].strName = parts[i].first.c_str(), flags[i].nFlag = parts[i].second;
  const size_t n = std::min(fields.size(), size);
  for (size_t i = 0; i < n; ++i) objs[i].strName = fields[i].first.c_str(), objs[i].strValue = fields[i].second.c_str();
  StFORMINFO form;
  form.nFlagCount = static_cast<int32_t>(parts.size());
  // The count reported is the form's capacity, not the number of fields filled: 40 fields on a
  // capacity of 306 still report 306.
  form.nObjCount = static_cast<int32_t>(size);
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
}
