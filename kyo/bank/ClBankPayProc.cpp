// Transfer data: the reader of the callers' transfer queries, the grouping
// by paying account and by receiving bank with the page builders of the
// requests and lists, the display rows and the paying-account choices.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClBankPay.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "KyoProcs.h"
#include "StKYOBANKDATA.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Reads transfer rows from the caller's query, sorts them so that equal keys are adjacent, and
// builds subtotals, display entries and page records in one pass over them. The entries hold
// positions in the row, group and bank vectors instead of copies, so replacing the bank list means
// rebuilding them. The paying side is loaded first and fetches the bank list; the receiving side
// reuses it, or extends it and has the paying side rebuilt. The getters then turn single entries
// into display texts.
#define WM_BP(f, t, n) {static_cast<uint16_t>(offsetof(StBPAYRSDATA, f)), t, n}
// Open passes the entry count 20 as a literal, so adding or removing an entry means changing it
// there as well.
const ZAMBINDINFO kRowBind[20] = {
    WM_BP(ShainCode, DBTYPE_I4, 4),       WM_BP(ShainText, DBTYPE_STR, 31),     WM_BP(BumonCode, DBTYPE_I4, 4),
    WM_BP(Kin1, DBTYPE_CY, 8),            WM_BP(Kin2, DBTYPE_CY, 8),            WM_BP(Kin3, DBTYPE_CY, 8),
    WM_BP(MotoBankCode, DBTYPE_I4, 4),    WM_BP(MotoShitenCode, DBTYPE_I4, 4),  WM_BP(MotoKamoku, DBTYPE_I4, 4),
    WM_BP(MotoKozaNo, DBTYPE_I4, 4),      WM_BP(ClientCode, DBTYPE_STR, 11),    WM_BP(ClientName, DBTYPE_STR, 31),
    WM_BP(ClientKana, DBTYPE_STR, 31),    WM_BP(SakiBankCode, DBTYPE_I4, 4),    WM_BP(SakiShitenCode, DBTYPE_I4, 4),
    WM_BP(SakiKamoku, DBTYPE_I4, 4),      WM_BP(SakiKozaNo, DBTYPE_I4, 4),      WM_BP(Name, DBTYPE_STR, 31),
    WM_BP(Kana, DBTYPE_STR, 31),          WM_BP(KinSelect, DBTYPE_I4, 4)};
#undef WM_BP

// GetMaxPage and FillRequest use the same 15, and the list filler the same 18, as literals; they
// have to change together.
constexpr size_t kRequestLines = 15;
constexpr size_t kListLines = 18;

// Cuts the text to the array and terminates it; a null source gives an empty text. The source
// itself must be terminated.
template <size_t N>
void Put(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%s", src ? src : "");
}
template <size_t N>
void PutNum(char (&dst)[N], const char* fmt, long v) {
  std::snprintf(dst, N, fmt, v);
}

// Codes other than 1 and 2 give an empty text, not an error.
const char* KamokuText(long k) { return k == 1 ? "普通" : k == 2 ? "当座" : ""; }

// The parameter type accepts arrays of exactly 31 bytes, so a change to the Name field's size
// shows up when compiling.
void CountText(char (&dst)[31], long n) {
  char c[32];
  CConv().CommaStr(c, static_cast<LONG>(n));
  std::snprintf(dst, sizeof dst, "%s件", c);
}

// Compares the same four fields that Load sorts by and FindGroup looks up. If the sort left one of
// them out, a group could be split.
bool SameMoto(const StBPAYRSDATA& a, const StBPAYRSDATA& b) {
  return a.MotoBankCode == b.MotoBankCode && a.MotoShitenCode == b.MotoShitenCode && a.MotoKamoku == b.MotoKamoku &&
         a.MotoKozaNo == b.MotoKozaNo;
}

// Request pages: each group starts a page, at most 15 lines.
struct RequestPager {
  std::vector<StBPAYPRNPAGEDATA>* out;
  StBPAYPRNPAGEDATA open;
  bool isOpen = false;
  // Called after the group counter has advanced. When a new group closes the open page, that page
  // therefore belongs to group - 1 and is its last; when 15 lines close it, the group goes on and
  // Last is 0.
  void Add(const StBPAYDISPINDEX& line, long group, bool newGroup, bool first) {
    if (isOpen && (open.Lines.size() == kRequestLines || (newGroup && !first))) {
      open.Group = newGroup ? group - 1 : group;
      open.Last = newGroup ? 1 : 0;
      out->push_back(std::move(open));
      isOpen = false;
    }
    if (!isOpen) {
      // The page was moved from when it was stored, so it is set back to a fresh record before
      // lines are added.
      open = StBPAYPRNPAGEDATA{};
      isOpen = true;
    }
    open.Lines.push_back(line);
  }
  // With no rows there is no open page, and the group of -1 is not stored.
  void End(long group) {
    if (!isOpen) return;
    open.Group = group;
    open.Last = 1;
    out->push_back(std::move(open));
    isOpen = false;
  }
};

// List pages by receiving bank: 18 lines with the subtotal lines, each
// bank on a page of its own.
struct ListPager {
  std::vector<StBPAYPRNPAGEDATA>* out;
  StBPAYPRNPAGEDATA open;
  bool isOpen = false;
  // Resets the page after moving it out, so the callers can push into it at once; they set isOpen
  // again themselves.
  void Close(long group, long last) {
    open.Group = group;
    open.Last = last;
    out->push_back(std::move(open));
    open = StBPAYPRNPAGEDATA{};
    isOpen = false;
  }
  // The full page is closed before the subtotal is placed, which keeps a page within 18 lines. If
  // bank A fills 18 lines and bank B follows, A's page closes with Last 0, a page with only A's
  // subtotal closes with Last 1, and B starts a third.
  void Add(const StBPAYDISPINDEX& line, const StBPAYDISPINDEX& prevSub, long group, bool newGroup, bool first) {
    if (isOpen && open.Lines.size() == kListLines) Close(newGroup ? group - 1 : group, 0);
    if (!isOpen) isOpen = true;
    if (newGroup && !first) {
      open.Lines.push_back(prevSub);
      Close(group - 1, 1);
      isOpen = true;
    }
    open.Lines.push_back(line);
  }
  // The last bank has no following row to trigger its subtotal, so it is added here, on a new page
  // if the open one already holds 18 lines.
  void End(const StBPAYDISPINDEX& sub, long group) {
    if (!isOpen) isOpen = true;
    if (open.Lines.size() == kListLines) {
      Close(group, 0);
      isOpen = true;
    }
    open.Lines.push_back(sub);
    Close(group, 1);
  }
};

}  // namespace

// Amounts are copied by value: the records are packed, and a CY copy would
// bind a reference to a misaligned field.
CY BankPayAmount(const StBPAYRSDATA& r) {
  // A selector outside 1 to 3 leaves the amount at zero.
  CY c{};
  switch (r.KinSelect) {
    case 1: c.int64 = r.Kin1.int64; break;
    case 2: c.int64 = r.Kin2.int64; break;
    case 3: c.int64 = r.Kin3.int64; break;
  }
  return c;
}

// ---- reader ---------------------------------------------------------------

ClBankPayAccess::~ClBankPayAccess() {
  delete m_moto;
  delete m_saki;
  delete m_dlgit;
}

// Replaces an earlier recordset. If the allocation fails the pointer is left null, which Copy
// reports as -10008; if the query fails the object stays in place until the next Open or the
// destructor. Positive results are reduced to 0.
long ClBankPayAccess::Open(ClDataAcr** acr, const char* text, long* count) {
  delete *acr;
  *acr = new (std::nothrow) ClDataAcr(3, 30);
  if (!*acr) return -10000;
  long r = (*acr)->CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(kRowBind), 20, sizeof kRowBind, count);
  return r < 0 ? r : 0;
}

long ClBankPayAccess::CreateRecordset(const char* text, long* count) {
  if (!text || !count) return -10007;
  return Open(&m_moto, text, count);
}

long ClBankPayAccess::GetData(long index, StBPAYRSDATA* rec) { return Copy(m_moto, index, rec); }

long ClBankPayAccess::CreateRecordsetSaki(const char* text, long* count) {
  if (!text || !count) return -10007;
  *count = 0;
  return Open(&m_saki, text, count);
}

long ClBankPayAccess::GetDataSaki(long index, StBPAYRSDATA* rec) { return Copy(m_saki, index, rec); }

long ClBankPayAccess::CreateRecordSetDLGIT(long function, long* count) {
  if (!count) return -10007;
  // The procedures are registered before the call text below names one of them.
  KyoRegisterProcedures();
  delete m_dlgit;
  m_dlgit = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_dlgit) return -10000;
  char text[96];
  std::snprintf(text, sizeof text, "{call %s(%ld)}", "kwen_sp_BKYO_GetDLGITLstGinkouID", function);
  // The record is bound as one 4-byte integer at offset 0, so GinkouID has to stay the first field
  // of StDLGITGINKOUID.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long r = m_dlgit->CreateRecordset(1, text, bind, 1, sizeof bind, count);
  return r < 0 ? r : 0;
}

long ClBankPayAccess::GetDLGITGinkouID(long index, StDLGITGINKOUID* rec) { return Copy(m_dlgit, index, rec); }

// Shared by the three recordsets. The record is filled as raw bytes of its own size, so T must
// have the layout its recordset was bound with. A null record gives -10007, a recordset that was
// not opened -10008.
template <class T>
long ClBankPayAccess::Copy(ClDataAcr* acr, long index, T* rec) {
  if (!rec) return -10007;
  if (!acr) return -10008;
  long r = acr->GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), index);
  return r < 0 ? r : 0;
}

// ---- processor ------------------------------------------------------------

ClBankPayProc::ClBankPayProc() = default;

// Release frees the bank list and the vectors; the reader and the company record outlive it, so
// they are deleted here.
ClBankPayProc::~ClBankPayProc() {
  Release();
  delete m_access;
  delete m_comp;
}

// Must run before a recordset is created, since Load answers -10008 without a reader. It may be
// repeated: the reader is replaced, while the company record is kept and zeroed before it is read
// again.
long ClBankPayProc::Init() {
  delete m_access;
  m_access = new (std::nothrow) ClBankPayAccess;
  if (!m_access) return -10000;
  if (!m_comp) m_comp = new (std::nothrow) StCOMPINFO;
  if (!m_comp) return -10000;
  std::memset(m_comp, 0, sizeof *m_comp);
  return ClGyomuMgr::Instance()->GetCompInfo(m_comp);
}

// Returns null outside the list. The pointer goes stale when LoadBanks or Release frees the list.
// Index 0 is the value GetOffsets stores for "not found", but it is not filtered out here.
const StKYOBANKDATA* ClBankPayProc::GetBank(long i) const {
  return m_bank && i >= 0 && i < m_bankCnt ? &m_bank[i] : nullptr;
}
const StBPAYRSDATA* ClBankPayProc::Row(long i) const {
  return i >= 0 && i < static_cast<long>(m_rows.size()) ? &m_rows[i] : nullptr;
}
const StBPAYRSDATA* ClBankPayProc::RowSaki(long i) const {
  return i >= 0 && i < static_cast<long>(m_rowsSaki.size()) ? &m_rowsSaki[i] : nullptr;
}

// A branch entry carries the bank's names as well, so when the branch is found both positions
// point to it. Otherwise the branch position is 0 and the bank is looked up alone.
void ClBankPayProc::GetOffsets(long bank, long shiten, int32_t* b, int32_t* s) const {
  *s = static_cast<int32_t>(KyoFindBranch(m_bank, m_bankCnt, bank, shiten));
  *b = *s ? *s : static_cast<int32_t>(KyoFindBank(m_bank, m_bankCnt, bank));
}

// The query's rows, grouped: a stable sort by the side's key, so that a
// query that does not order its rows cannot split a group in two.
long ClBankPayProc::Load(bool saki, const char* text, std::vector<StBPAYRSDATA>* rows) {
  if (!m_access) return -10008;
  long n = 0;
  long r = saki ? m_access->CreateRecordsetSaki(text, &n) : m_access->CreateRecordset(text, &n);
  if (r < 0) return r;
  // A query without rows is an error of its own, so the grouping steps get at least one row.
  if (n <= 0) return -10800;
  try {
    rows->assign(static_cast<size_t>(n), StBPAYRSDATA{});
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long i = 0; i < n; ++i) {
    r = saki ? m_access->GetDataSaki(i, &(*rows)[i]) : m_access->GetData(i, &(*rows)[i]);
    if (r < 0) {
      // A failed read drops the rows already fetched, so a partial set is not grouped.
      rows->clear();
      return r;
    }
  }
  // The receiving side is ordered by bank code alone. Because the sort is stable, rows of one bank
  // keep the order the query gave them, branches included.
  if (saki)
    std::stable_sort(rows->begin(), rows->end(),
                     [](const StBPAYRSDATA& a, const StBPAYRSDATA& b) { return a.SakiBankCode < b.SakiBankCode; });
  else
    std::stable_sort(rows->begin(), rows->end(), [](const StBPAYRSDATA& a, const StBPAYRSDATA& b) {
      if (a.MotoBankCode != b.MotoBankCode) return a.MotoBankCode < b.MotoBankCode;
      if (a.MotoShitenCode != b.MotoShitenCode) return a.MotoShitenCode < b.MotoShitenCode;
      if (a.MotoKamoku != b.MotoKamoku) return a.MotoKamoku < b.MotoKamoku;
      return a.MotoKozaNo < b.MotoKozaNo;
    });
  return static_cast<long>(n);
}

// The old paying-side data goes first, even when the text is null or the query fails. A failure
// while banks are read or groups are built clears the new rows again.
long ClBankPayProc::CreateRecordset(const char* text) {
  ReleaseMoto();
  if (!text) return -10007;
  long n = Load(false, text, &m_rows);
  if (n < 0) return n;
  try {
    // Keys of an earlier query are dropped here, whereas CreateRecordsetSaki keeps them and adds
    // its own.
    m_bankKeys.clear();
    if (long r = LoadBanks(m_rows); r < 0) {
      ReleaseMoto();
      return r;
    }
    return MakeBankInfo();
  } catch (const std::bad_alloc&) {
    ReleaseMoto();
    return -10000;
  }
}

// The bank list of the codes the rows name, with those read before.
long ClBankPayProc::LoadBanks(const std::vector<StBPAYRSDATA>& rows) {
  for (const StBPAYRSDATA& r : rows) {
    m_bankKeys.emplace_back(+r.MotoBankCode, +r.MotoShitenCode);  // packed fields: by value
    m_bankKeys.emplace_back(+r.SakiBankCode, +r.SakiShitenCode);
  }
  // Sorting makes duplicates adjacent for unique, and the binary search in CreateRecordsetSaki
  // depends on this order.
  std::sort(m_bankKeys.begin(), m_bankKeys.end());
  m_bankKeys.erase(std::unique(m_bankKeys.begin(), m_bankKeys.end()), m_bankKeys.end());
  std::vector<int32_t> flat;
  flat.reserve(2 * m_bankKeys.size());
  // The pairs are flattened to bank, branch, bank, branch. The count passed below is of pairs, not
  // integers: three pairs are six values and a count of 3.
  for (const auto& [b, s] : m_bankKeys) flat.push_back(b), flat.push_back(s);
  // Freed and reset before the read, so a failed call does not leave the member pointing at the
  // old list. Positions stored in display entries no longer apply after this.
  delete[] m_bank;
  m_bank = nullptr;
  m_bankCnt = 0;
  return ClGyomuMgr::Instance()->GetBankList(&m_bank, &m_bankCnt, 1, flat.data(), static_cast<long>(m_bankKeys.size()));
}

// Lays out m_disp group by group: heading (Kind 0), one line per row (Kind 1), subtotal (Kind 2).
// Groups of 2 and 3 rows give 9 entries, with headings at 0 and 4. It appends and adds up, so
// m_disp, m_sub, m_pages and m_total must be empty beforehand.
long ClBankPayProc::MakeBankInfo() {
  RequestPager pager{&m_pages};
  long group = -1;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const StBPAYRSDATA& r = m_rows[i];
    bool newGroup = i == 0 || !SameMoto(r, m_rows[i - 1]);
    if (newGroup) {
      // The previous group ends when the next one begins: its subtotal entry is added and its sum
      // goes into the grand total. The Row of a Kind 2 entry is a position in m_sub, not in
      // m_rows.
      if (group >= 0) {
        m_disp.push_back({static_cast<int32_t>(group), 0, 0, 2});
        m_total.int64 += m_sub[group].Total.int64;
      }
      StBPAYDISPINDEX head{static_cast<int32_t>(i), 0, 0, 0};
      GetOffsets(r.MotoBankCode, r.MotoShitenCode, &head.Bank, &head.Shiten);
      StBPAYSUBTOTALDATA s{};
      // Taken before the heading is pushed, so it is the heading's own position. The group's rows
      // start at HeadIndex + 1, which is how the bank file finds them.
      s.HeadIndex = static_cast<int32_t>(m_disp.size());
      s.Bank = head.Bank, s.Shiten = head.Shiten;
      s.Kamoku = r.MotoKamoku, s.KozaNo = r.MotoKozaNo;
      Put(s.ClientCode, r.ClientCode);
      s.BankCode = r.MotoBankCode, s.ShitenCode = r.MotoShitenCode;
      m_disp.push_back(head);
      m_sub.push_back(s);
      ++group;
    }
    StBPAYDISPINDEX line{static_cast<int32_t>(i), 0, 0, 1};
    GetOffsets(r.SakiBankCode, r.SakiShitenCode, &line.Bank, &line.Shiten);
    m_disp.push_back(line);
    m_sub[group].Count++;
    // Sums the raw 64-bit values, so decimal places are kept exactly.
    m_sub[group].Total.int64 += BankPayAmount(r).int64;
    pager.Add(line, group, newGroup, i == 0);
  }
  // The last group has no successor to close it, so the same two steps are repeated after the
  // loop.
  if (group >= 0) {
    m_disp.push_back({static_cast<int32_t>(group), 0, 0, 2});
    m_total.int64 += m_sub[group].Total.int64;
  }
  pager.End(group);
  m_count = static_cast<long>(m_rows.size());
  return 0;
}

// Expects CreateRecordset to have run: with no bank list loaded, none is read here and the rows
// get no bank entries.
long ClBankPayProc::CreateRecordsetSaki(const char* text) {
  ReleaseSaki();
  if (!text) return -10007;
  long n = Load(true, text, &m_rowsSaki);
  if (n < 0) return n;
  try {
    // Receiving rows naming a branch the paying side's list lacks: read the
    // list again with them and rebuild the paying side's entry references.
    bool missing = false;
    // Looks for a bank and branch pair that the sorted key list does not contain; one is enough to
    // read the list again.
    for (const StBPAYRSDATA& r : m_rowsSaki)
      missing = missing || !std::binary_search(m_bankKeys.begin(), m_bankKeys.end(),
                                               std::pair<int32_t, int32_t>(+r.SakiBankCode, +r.SakiShitenCode));
    if (m_bank && missing) {
      long r = LoadBanks(m_rowsSaki);
      if (r >= 0) {
        // The paying side's entries hold positions in the replaced bank list. The rows are kept
        // and everything derived from them is built anew, with the total reset so that it is not
        // added twice.
        m_pages.clear(), m_sub.clear(), m_disp.clear();
        m_total = CY{};
        r = MakeBankInfo();
      }
      if (r < 0) {
        ReleaseSaki();
        return r;
      }
    }
    return MakeBankInfoSaki();
  } catch (const std::bad_alloc&) {
    ReleaseSaki();
    return -10000;
  }
}

// Groups by bank code alone, so rows of different branches share a subtotal. The same pass feeds
// two page sets: requests of 15 rows without subtotals, and lists of 18 lines that include them.
long ClBankPayProc::MakeBankInfoSaki() {
  RequestPager req{&m_pagesSaki};
  ListPager list{&m_listSaki};
  long group = -1;
  for (size_t i = 0; i < m_rowsSaki.size(); ++i) {
    const StBPAYRSDATA& r = m_rowsSaki[i];
    bool newGroup = i == 0 || r.SakiBankCode != m_rowsSaki[i - 1].SakiBankCode;
    // Built before the counter advances, so it names the group about to be closed. For the first
    // row it holds -1, which the pager does not use.
    StBPAYDISPINDEX prevSub{static_cast<int32_t>(group), 0, 0, 2};
    if (newGroup) {
      if (group >= 0) m_totalSaki.int64 += m_subSaki[group].Total.int64;
      StBPAYSUBTOTALDATA s{};
      // The branch code is that of the bank's first row; the group itself spans its branches.
      s.BankCode = r.SakiBankCode, s.ShitenCode = r.SakiShitenCode;
      m_subSaki.push_back(s);
      ++group;
    }
    StBPAYDISPINDEX line{static_cast<int32_t>(i), 0, 0, 1};
    GetOffsets(r.SakiBankCode, r.SakiShitenCode, &line.Bank, &line.Shiten);
    m_subSaki[group].Count++;
    m_subSaki[group].Total.int64 += BankPayAmount(r).int64;
    req.Add(line, group, newGroup, i == 0);
    list.Add(line, prevSub, group, newGroup, i == 0);
  }
  if (group >= 0) {
    m_totalSaki.int64 += m_subSaki[group].Total.int64;
    list.End({static_cast<int32_t>(group), 0, 0, 2}, group);
  }
  req.End(group);
  m_countSaki = static_cast<long>(m_rowsSaki.size());
  return 0;
}

// The detail count includes heading and subtotal entries: two accounts with 5 rows together give
// 9. Without detail it is the number of accounts.
long ClBankPayProc::GetDataCnt(int detail) const {
  return detail ? static_cast<long>(m_disp.size()) : static_cast<long>(m_sub.size());
}

long ClBankPayProc::GetTotalData(long* count, CY* total) const {
  if (count) *count = m_count;
  if (total) *total = m_total;
  return 0;
}

void ClBankPayProc::DispBankName(StBPAYMTRXDATA* row, const StBPAYDISPINDEX& cur, const StBPAYDISPINDEX* prev,
                                 const std::vector<StBPAYRSDATA>& rows, int full, int names) const {
  // The entry must be of Kind 1, as its Row is used as a position in the row vector passed in.
  const StBPAYRSDATA& r = rows[cur.Row];
  // Without a bank list blank records stand in, so the names are empty while the codes are still
  // written.
  const StKYOBANKDATA& b = m_bank ? m_bank[cur.Bank] : StKYOBANKDATA{};
  const StKYOBANKDATA& s = m_bank ? m_bank[cur.Shiten] : StKYOBANKDATA{};
  bool bankCols = true, shitenCols = true;
  // Repeated values are left blank, but only below another payee line. After 0001-001, a row for
  // 0001-002 shows just the branch; a row for another bank shows both, even if the branch number
  // is the same. After a heading or subtotal everything is shown.
  if (!full && prev && prev->Kind == 1) {
    const StBPAYRSDATA& p = rows[prev->Row];
    if (p.SakiBankCode == r.SakiBankCode) {
      bankCols = false;
      shitenCols = p.SakiShitenCode != r.SakiShitenCode;
    }
  }
  // A found branch gives both names, and names == 1 forces both. With names == 0 a bank found
  // without its branch still gives the bank name; with other values it gives neither. The codes do
  // not depend on this.
  bool bothNames = names == 1 || cur.Shiten != 0;
  bool bankOnly = !bothNames && names == 0 && cur.Bank != 0;
  if (bankCols) {
    if (bothNames || bankOnly) Put(row->BankName, b.BankName), Put(row->BankKana, b.BankKana);
    PutNum(row->BankCode, "%04d", r.SakiBankCode);
  }
  if (shitenCols) {
    if (bothNames) Put(row->ShitenName, s.ShitenName), Put(row->ShitenKana, s.ShitenKana);
    PutNum(row->ShitenCode, "%03d", r.SakiShitenCode);
  }
}

// The row is zeroed first and the row types fill only their own columns. ListLine relies on that:
// an empty employee code marks a row that is no payee.
long ClBankPayProc::GetData(StBPAYMTRXDATA* row, long index, int detail, int full, int names) {
  if (!row) return -10007;
  std::memset(row, 0, sizeof *row);
  // In the summary the index counts accounts, in the detail it counts entries of m_disp. An index
  // outside the chosen vector gives -10007.
  if (!detail) {
    if (index < 0 || index >= static_cast<long>(m_sub.size())) return -10007;
    const StBPAYSUBTOTALDATA& g = m_sub[index];
    const StKYOBANKDATA* b = GetBank(g.Bank);
    const StKYOBANKDATA* s = GetBank(g.Shiten);
    if (b) Put(row->BankName, b->BankName), Put(row->BankKana, b->BankKana);
    if (s) Put(row->ShitenName, s->ShitenName), Put(row->ShitenKana, s->ShitenKana);
    PutNum(row->BankCode, "%04d", g.BankCode);
    PutNum(row->ShitenCode, "%03d", g.ShitenCode);
    Put(row->Kamoku, KamokuText(g.Kamoku));
    PutNum(row->KozaNo, "%07d", g.KozaNo);
    CountText(row->Name, g.Count);
    row->Kin.int64 = g.Total.int64;
    return 0;
  }
  if (index < 0 || index >= static_cast<long>(m_disp.size())) return -10007;
  const StBPAYDISPINDEX& d = m_disp[index];
  if (d.Kind == 2) {
    const StBPAYSUBTOTALDATA& g = m_sub[d.Row];
    Put(row->BankName, "＜小計＞");
    CountText(row->Name, g.Count);
    row->Kin.int64 = g.Total.int64;
    return 0;
  }
  const StBPAYRSDATA& r = m_rows[d.Row];
  if (d.Kind == 0) {
    const StKYOBANKDATA* b = GetBank(d.Bank);
    const StKYOBANKDATA* s = GetBank(d.Shiten);
    bool both = names == 1 || d.Shiten != 0;
    if ((both || (names == 0 && d.Bank != 0)) && b) Put(row->BankName, b->BankName), Put(row->BankKana, b->BankKana);
    if (both && s) Put(row->ShitenName, s->ShitenName), Put(row->ShitenKana, s->ShitenKana);
    PutNum(row->BankCode, "%04d", r.MotoBankCode);
    PutNum(row->ShitenCode, "%03d", r.MotoShitenCode);
    Put(row->Kamoku, KamokuText(r.MotoKamoku));
    PutNum(row->KozaNo, "%07d", r.MotoKozaNo);
    // ListLine compares the name with this exact text to recognise the heading, so both places
    // have to change together. The amount stays zero.
    Put(row->Name, "＜振込元＞");
    return 0;
  }
  // The entry before may be a heading or a subtotal; DispBankName checks its Kind before reading
  // its row.
  DispBankName(row, d, index > 0 ? &m_disp[index - 1] : nullptr, m_rows, full, names);
  Put(row->Kamoku, KamokuText(r.SakiKamoku));
  PutNum(row->KozaNo, "%07d", r.SakiKozaNo);
  PutNum(row->ShainCode, "%06d", r.ShainCode);
  Put(row->Name, r.Name);
  Put(row->Kana, r.Kana);
  row->Kin.int64 = BankPayAmount(r).int64;
  return 0;
}

// Takes the entries themselves instead of an index, because they lie in the page records. The
// caller supplies the line above, or null at the top of a page. Headings do not occur on this
// side, so Kind 0 is refused.
long ClBankPayProc::GetDataSaki(StBPAYMTRXDATA* row, const StBPAYDISPINDEX* cur, const StBPAYDISPINDEX* prev,
                                int full, int names) {
  if (!row || !cur) return -10007;
  std::memset(row, 0, sizeof *row);
  if (cur->Kind == 2) {
    if (cur->Row < 0 || cur->Row >= static_cast<long>(m_subSaki.size())) return -10007;
    Put(row->BankName, "＜小計＞");
    CountText(row->Name, m_subSaki[cur->Row].Count);
    row->Kin.int64 = m_subSaki[cur->Row].Total.int64;
    return 0;
  }
  if (cur->Kind != 1 || cur->Row < 0 || cur->Row >= static_cast<long>(m_rowsSaki.size())) return -10007;
  const StBPAYRSDATA& r = m_rowsSaki[cur->Row];
  DispBankName(row, *cur, prev, m_rowsSaki, full, names);
  Put(row->Kamoku, KamokuText(r.SakiKamoku));
  PutNum(row->KozaNo, "%07d", r.SakiKozaNo);
  PutNum(row->ShainCode, "%06d", r.ShainCode);
  Put(row->Name, r.Name);
  Put(row->Kana, r.Kana);
  row->Kin.int64 = BankPayAmount(r).int64;
  return 0;
}

// Appends a newly allocated choice for each account whose branch is in the bank list and skips the
// others. The objects belong to the caller, including those already appended when -10000 is
// returned. The list is not cleared first, while m_choices restarts at 0.
long ClBankPayProc::GetCompMotoBankData(std::vector<StBPAYMOTOBANKCOMBODATA*>* list) {
  if (!list) return -10007;
  m_choices = 0;
  for (const StBPAYSUBTOTALDATA& g : m_sub) {
    long e = KyoFindBranch(m_bank, m_bankCnt, g.BankCode, g.ShitenCode);
    if (!e) continue;
    auto* c = new (std::nothrow) StBPAYMOTOBANKCOMBODATA{};
    if (!c) return -10000;
    const StKYOBANKDATA& b = m_bank[e];
    c->BankCode = g.BankCode, c->ShitenCode = g.ShitenCode;
    Put(c->BankName, b.BankName), Put(c->ShitenName, b.ShitenName);
    Put(c->BankKana, b.BankKana), Put(c->ShitenKana, b.ShitenKana);
    c->Kamoku = g.Kamoku, c->KozaNo = g.KozaNo;
    Put(c->ClientCode, g.ClientCode);
    try {
      list->push_back(c);
    } catch (const std::bad_alloc&) {
      // The list did not take the pointer, so it is freed here.
      delete c;
      return -10000;
    }
    ++m_choices;
  }
  return 0;
}

// Matches on the four account fields; names and client code play no part. The position found is
// also the group number stored in the page records.
long ClBankPayProc::FindGroup(const StBPAYMOTOBANKCOMBODATA& c) const {
  for (size_t i = 0; i < m_sub.size(); ++i) {
    const StBPAYSUBTOTALDATA& g = m_sub[i];
    if (g.BankCode == c.BankCode && g.ShitenCode == c.ShitenCode && g.Kamoku == c.Kamoku && g.KozaNo == c.KozaNo)
      return static_cast<long>(i);
  }
  return -1;
}

// An unknown account is not an error: the count is 0 and so is the result.
long ClBankPayProc::GetMotoBankShainCnt(const StBPAYMOTOBANKCOMBODATA& c, long* count) const {
  if (!count) return -10007;
  long g = FindGroup(c);
  *count = g < 0 ? 0 : m_sub[g].Count;
  return 0;
}

// Pages of a group are adjacent, so the first match is where the account begins. An unknown
// account leaves -1 with a result of 0, so callers have to look at the index.
long ClBankPayProc::GetPageArrOfs(const StBPAYMOTOBANKCOMBODATA& c, long* index) const {
  if (!index) return -10007;
  *index = -1;
  long g = FindGroup(c);
  for (size_t i = 0; g >= 0 && i < m_pages.size(); ++i)
    if (m_pages[i].Group == g) {
      *index = static_cast<long>(i);
      break;
    }
  return 0;
}

// Accepts a date strictly between six months before from and six months after to. The months are
// turned into days with a fixed table in which February has 28 days whatever the year.
long ClBankPayProc::CheckEffectiveRange(long date, long from, long to) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  long back = 0, ahead = 0;
  // Adds the six months before the month of from. For April these are March back to October: 31 +
  // 28 + 31 + 31 + 30 + 31 = 182 days. The added 12 brings the negative remainder at the turn of
  // the year back into the table.
  for (int i = 1, m = static_cast<int>(from / 100 % 100); i <= 6; ++i) back += kDays[((m - 1 - i) % 12 + 12) % 12];
  // Adds the month of to and the five after it: April to September is 183 days.
  for (int i = 0, m = static_cast<int>(to / 100 % 100); i < 6; ++i) ahead += kDays[(m - 1 + i) % 12];
  CConvYmd ymd;
  LONG lower = 0, upper = 0;
  // If a limit cannot be computed, the date counts as out of range.
  if (!ymd.GetFutureDate(from, -back, &lower) || !ymd.GetFutureDate(to, ahead, &upper)) return 0;
  return lower < date && date < upper ? 1 : 0;
}

long ClBankPayProc::CreateRecordSetDLGIT(long function, long* count) {
  if (!m_access) return -10008;
  return m_access->CreateRecordSetDLGIT(function, count);
}

// The number is zeroed before anything can fail, so after a missing reader the caller finds 0 and
// not an old value.
long ClBankPayProc::GetDLGITGinkouID(long index, StDLGITGINKOUID* rec) {
  if (!rec) return -10007;
  rec->GinkouID = 0;
  if (!m_access) return -10008;
  return m_access->GetDLGITGinkouID(index, rec);
}

// Compares the row's paying account with the company's five registered ones; the first match gives
// its kind. Without company data or a match the answer is 2.
long ClBankPayProc::GetFurikomiKind(const StBPAYRSDATA& r) const {
  if (!m_comp) return 2;
  const StCOMPINFO& c = *m_comp;
  const int32_t acc[5][5] = {
      {c.FurikomimotoBankCode1, c.FurikomimotoShitenCode1, c.FurikomimotoKamokuCode1, c.FurikomimotoKozaNo1,
       c.FurikomimotoFurikomiKind1},
      {c.FurikomimotoBankCode2, c.FurikomimotoShitenCode2, c.FurikomimotoKamokuCode2, c.FurikomimotoKozaNo2,
       c.FurikomimotoFurikomiKind2},
      {c.FurikomimotoBankCode3, c.FurikomimotoShitenCode3, c.FurikomimotoKamokuCode3, c.FurikomimotoKozaNo3,
       c.FurikomimotoFurikomiKind3},
      {c.FurikomimotoBankCode4, c.FurikomimotoShitenCode4, c.FurikomimotoKamokuCode4, c.FurikomimotoKozaNo4,
       c.FurikomimotoFurikomiKind4},
      {c.FurikomimotoBankCode5, c.FurikomimotoShitenCode5, c.FurikomimotoKamokuCode5, c.FurikomimotoKozaNo5,
       c.FurikomimotoFurikomiKind5}};
  for (const auto& a : acc)
    if (a[0] == r.MotoBankCode && a[1] == r.MotoShitenCode && a[2] == r.MotoKamoku && a[3] == r.MotoKozaNo)
      return a[4];
  return 2;
}

// Keeps the bank list and its keys, which belong to both sides. With m_choices back at 0 the
// choices have to be collected again before a receiving-side request can fall back on the single
// paying account.
void ClBankPayProc::ReleaseMoto() {
  m_count = 0;
  m_total = CY{};
  m_pages.clear();
  m_sub.clear();
  m_disp.clear();
  m_rows.clear();
  m_choices = 0;
}

void ClBankPayProc::ReleaseSaki() {
  m_countSaki = 0;
  m_totalSaki = CY{};
  m_pagesSaki.clear();
  m_listSaki.clear();
  m_subSaki.clear();
  m_rowsSaki.clear();
}

// Both sides are cleared together with the bank list, since their entries hold positions in it.
void ClBankPayProc::Release() {
  ReleaseMoto();
  ReleaseSaki();
  delete[] m_bank;
  m_bank = nullptr;
  m_bankCnt = 0;
  m_bankKeys.clear();
}
