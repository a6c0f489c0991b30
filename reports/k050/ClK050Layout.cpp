// The wage ledger's print items: the simple form's two layouts and the
// saved print selections read, their slots named from the item list, and
// the detail dialog's twelve list pairs filled from them.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "ClDataAcr.h"
#include "ClK050Access.h"
#include "ClK050Print.h"
#include "ClK050Proc.h"
#include "K050PrintState.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

// Turns the stored print choices into the list pairs the dialog edits, and stores the edited pairs
// again. ReadLayout loads the two layouts and the three saved selections into the state that
// Print() creates. The SetLayout and SetPrnList methods then sort entries pointing into m_items
// into pairs, candidates or excluded items on one side and chosen or printed items on the other.
// UpdateLayout writes the pairs back and replaces the kept layouts after the commit. The item list
// has to be filled before ReadLayout, and ReadLayout has to run before the pairs are filled,
// because an unread layout counts as empty.
bool K050LayNumeric(const char* code) {
  if (!code || !*code) return false;
  for (const char* p = code; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

// 13001-13006: the salary deductions a bonus deduction list offers too.
bool K050LaySocial(const char* code) {
  return K050LayNumeric(code) && std::atol(code) >= 13001 && std::atol(code) <= 13006;
}

// Excluded by its first character; `bonusDeduction` keeps 13001-13006.
bool K050LayExcluded(const char* code, char first, bool bonusDeduction) {
  // The second test matters for the bonus deductions: with first '3' a code 3xxxx is dropped, and
  // of the codes starting with 1 only 13001 to 13006 stay, so 13004 passes while 13007 and 12001
  // do not. An empty code is not excluded here.
  if (code[0] == first) return true;
  return bonusDeduction && code[0] == '1' && !K050LaySocial(code);
}

bool K050LaySummary(const StK050ITEM& it) { return it.Kind == 0 && !K050LayNumeric(it.Code); }

std::string K050LayTrim(const char* name) {
  std::string s = name ? name : "";
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a);
}

// Index is the item's place in m_items, and MakePrintRows later takes it as the row to print, so
// an entry is valid only for the item list it was built from.
StK050PRNITEM K050LayEntry(const StK050ITEM& it, long index) {
  StK050PRNITEM e{};
  std::snprintf(e.Code, sizeof e.Code, "%s", it.Code);
  std::snprintf(e.Name, sizeof e.Name, "%s", K050LayTrim(it.Name).c_str());
  e.Kind = it.Kind;
  e.Index = int32_t(index);
  return e;
}

// Code and category together identify an item, because one code can occur under several
// categories. 13001 gets a different key under category 1 than under category 2.
std::string K050LayKey(const char* code, long kind) {
  char key[32];
  std::snprintf(key, sizeof key, "%-6s %ld", code, kind);
  return key;
}

// Where each pair's codes lie in the layout record, its slots, its items'
// group, the excluded first character and the bonus-deduction rule.
struct K050LayPair {
  int layout, block, slots, group;
  char first;
  bool bonusDeduction;
};
constexpr K050LayPair kK050LayPairs[5] = {
    {0, 0, 22, 2, '2', false}, {0, 1, 16, 3, '2', false}, {0, 2, 16, 1, '2', false},
    {1, 0, 10, 2, '1', false}, {1, 1, 9, 3, '3', true}};

// The selection pairs 6-12: group, saved kind (index of smd2), excluded character, bonus deduction.
struct K050SelPair {
  int pair, group, kind;
  char first;
  bool bonusDeduction;
};
constexpr K050SelPair kK050SelPairs[7] = {{6, 2, 0, '2', false}, {7, 3, 0, '2', false}, {8, 1, 0, '2', false},
                                          {9, 2, 1, '1', false}, {10, 3, 1, '3', true}, {11, 1, 1, '1', false},
                                          {12, 4, 2, '2', false}};

}  // namespace

K050PrintState& ClK050Proc::Print() {
  if (!m_print) m_print = std::make_unique<K050PrintState>();
  return *m_print;
}

// Numbers are 1 and 2. Any other number, or a call before the print state exists, gives a zeroed
// record whose slots are all empty, so callers can walk the codes without a check of their own.
const StK050LAYOUTINFO& ClK050Proc::Layout(long number) const {
  static const StK050LAYOUTINFO none{};
  return m_print && (number == 1 || number == 2) ? m_print->layout[number - 1] : none;
}

const std::string& ClK050Proc::LayoutName(long number, int block, int slot) const {
  static const std::string none;
  if (!m_print || number < 1 || number > 2 || block < 0 || block > 2 || slot < 0 || slot >= 30) return none;
  return m_print->names[number - 1][block][slot];
}

long ClK050Proc::ReadLayout() {
  if (!m_acc) return -10007;
  K050PrintState& p = Print();
  for (long number : {1L, 2L}) {
    StK050LAYOUTINFO& l = p.layout[number - 1];
    std::memset(&l, 0, sizeof l);
    long n = 0;
    if (long r = m_acc->ReadSyukeiLayout(number, &l, &n); r < 0) return r;
  }
  // The position in this array is the index into smd2: 0 feeds SetPrnListKyuyo, 1 SetPrnListSyoyo
  // and 2 SetPrnListSonota. UpdateSmd2 accepts the same three values.
  const long kinds[3] = {1, 2, 9};
  for (int k = 0; k < 3; ++k) {
    long n = 0;
    std::vector<StK050SMD2ROW>& rows = p.smd2[k];
    rows.clear();
    if (long r = m_acc->ReadSmd2Info(kinds[k], &n); r < 0) {
      // One failing read empties all three selections. A partly read one would pass for a complete
      // choice, and the items missing from it would turn up as excluded.
      for (auto& v : p.smd2) v.clear();
      return r;
    }
    rows.resize(size_t(n > 0 ? n : 0));
    for (long i = 0; i < n; ++i)
      if (long r = m_acc->GetCacheData(ClK050Access::kSmd2, i, &rows[size_t(i)], sizeof rows[0]); r < 0) {
        for (auto& v : p.smd2) v.clear();
        return r;
      }
  }
  // Slot names: the first item of the slot's group with its code.
  const int groups[3] = {2, 3, 1};
  for (int l = 0; l < 2; ++l)
    for (int b = 0; b < 3; ++b)
      for (int s = 0; s < 30; ++s) {
        std::string& name = p.names[l][b][s];
        name.clear();
        // A block is 30 slots wide whatever number of them a form uses, so slot 4 of block 1 is
        // Item[34].
        const char* code = p.layout[l].Item[b * 30 + s];
        if (!code[0]) continue;
        for (size_t i = 0; i < m_items.size(); ++i)
          if (m_groupOf[i] == groups[b] && std::strcmp(m_items[i].Code, code) == 0) {
            name = m_items[i].Name;
            break;
          }
      }
  return 0;
}

void ClK050Proc::ClearPrnList(ClK050PrnItemList* lists) {
  if (!lists) return;
  for (auto& l : lists->List) l.clear();
}

namespace {

// Pair `pair` (1-5) from the layout: the slots' items first, in slot order,
// then every other qualifying item of the group as a candidate.
template <class Items, class GroupOf>
void K050FillLayout(const Items& items, const GroupOf& groupOf, const StK050LAYOUTINFO& layout, int pair,
                    ClK050PrnItemList* lists) {
  if (!lists) return;
  const K050LayPair& d = kK050LayPairs[pair - 1];
  std::vector<StK050PRNITEM>& cand = lists->First(pair);
  // The chosen side keeps slot order, which is the order UpdateLayout writes back.
  std::vector<StK050PRNITEM>& chosen = lists->Second(pair);
  cand.clear(), chosen.clear();
  auto qualifies = [&](size_t i) {
    const StK050ITEM& it = items[i];
    return groupOf[i] == d.group && it.Code[0] && !K050LayExcluded(it.Code, d.first, d.bonusDeduction) && it.Found == 1 &&
           !K050LaySummary(it);
  };
  // Marks items already placed. A code standing in two slots takes the next item with that code,
  // if there is one, and no item is listed on both sides of the pair.
  std::vector<bool> used(items.size(), false);
  for (int s = 0; s < d.slots; ++s) {
    const char* code = layout.Item[d.block * 30 + s];
    if (!code[0]) continue;
    // A slot whose code matches no qualifying item is passed over and the later ones move up:
    // slots A, unknown, B give the chosen list A, B.
    for (size_t i = 0; i < items.size(); ++i)
      if (!used[i] && qualifies(i) && std::strcmp(items[i].Code, code) == 0) {
        used[i] = true;
        chosen.push_back(K050LayEntry(items[i], long(i)));
        break;
      }
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (!used[i] && qualifies(i)) cand.push_back(K050LayEntry(items[i], long(i)));
}

}  // namespace

void ClK050Proc::SetLayoutSikyu(ClK050PrnItemList* l) { K050FillLayout(m_items, m_groupOf, Layout(1), 1, l); }
void ClK050Proc::SetLayoutKoujyo(ClK050PrnItemList* l) { K050FillLayout(m_items, m_groupOf, Layout(1), 2, l); }
void ClK050Proc::SetLayoutKintai(ClK050PrnItemList* l) { K050FillLayout(m_items, m_groupOf, Layout(1), 3, l); }
void ClK050Proc::SetLayoutSyoyoSikyu(ClK050PrnItemList* l) { K050FillLayout(m_items, m_groupOf, Layout(2), 4, l); }
void ClK050Proc::SetLayoutSyoyoKoujyo(ClK050PrnItemList* l) { K050FillLayout(m_items, m_groupOf, Layout(2), 5, l); }

namespace {

struct K050SelInput {
  const std::vector<StK050ITEM>* items;
  const std::vector<int>* groupOf;
  const std::vector<StK050LISTROW>* rows;
  const std::vector<StK050SMD2ROW>* saved;
  bool all;
  bool anySaved;  // the ledger has stored selections of some kind
};

const StK050LISTROW* K050SelRow(const std::vector<StK050LISTROW>& rows, const StK050ITEM& it) {
  for (const StK050LISTROW& r : rows)
    if (std::strcmp(r.Code, it.Code) == 0 && r.Kind == it.Kind) return &r;
  return nullptr;
}

void K050FillSelection(const K050SelInput& in, const K050SelPair& d, ClK050PrnItemList* lists) {
  std::vector<StK050PRNITEM>& excluded = lists->First(d.pair);
  std::vector<StK050PRNITEM>& printed = lists->Second(d.pair);
  excluded.clear(), printed.clear();
  std::set<std::string> keys;
  // The dialog stores every pair at once, so a ledger with no selection
  // row at all has never stored one: it prints every item with an amount.
  const bool stored = in.all && in.anySaved;
  // With a stored choice the keys come from the saved rows alone. If other kinds were saved but
  // this one has no rows, the key set is empty and nothing is printed for the pair.
  if (stored) {
    for (const StK050SMD2ROW& r : *in.saved) keys.insert(K050LayKey(r.Code, r.Category));
  } else {
    for (const StK050LISTROW& r : *in.rows)
      if (K050LayNumeric(r.Code)) keys.insert(K050LayKey(r.Code, r.Kind));
  }
  const std::vector<StK050ITEM>& items = *in.items;
  std::vector<bool> done(items.size(), false);
  std::set<std::string> used;
  for (size_t i = 0; i < items.size(); ++i) {
    const StK050ITEM& it = items[i];
    if ((*in.groupOf)[i] != d.group || K050LayExcluded(it.Code, d.first, d.bonusDeduction)) continue;
    const std::string key = K050LayKey(it.Code, it.Kind);
    if (!keys.count(key) || used.count(key)) continue;
    const StK050LISTROW* row = K050SelRow(*in.rows, it);
    if (!row) continue;
    // Three cases: a stored choice needs the row to be in use, all items without a stored choice
    // need an amount, and otherwise the row's Show flag decides. In each case the item must also
    // have a row in the current list.
    if (stored ? row->Usage != 0 : in.all ? row->HasValue != 0 : row->Show == 1) {
      used.insert(key);
      done[i] = true;
      printed.push_back(K050LayEntry(it, long(i)));
    }
  }
  // The excluded side is filled for the all-items setting alone; otherwise it stays empty.
  if (!in.all) return;
  for (size_t i = 0; i < items.size(); ++i) {
    const StK050ITEM& it = items[i];
    if (done[i] || (*in.groupOf)[i] != d.group || K050LaySummary(it) ||
        K050LayExcluded(it.Code, d.first, d.bonusDeduction))
      continue;
    const StK050LISTROW* row = K050SelRow(*in.rows, it);
    if (row && row->Usage != 0) excluded.push_back(K050LayEntry(it, long(i)));
  }
}

}  // namespace

void ClK050Proc::SetPrnListKyuyo(ClK050PrnItemList* l) {
  if (!l) return;
  K050PrintState& p = Print();
  for (int k = 0; k < 3; ++k)
    K050FillSelection({&m_items, &m_groupOf, &m_rows, &p.smd2[0], m_cond.AllItems == 1, p.AnySaved()}, kK050SelPairs[k], l);
}

void ClK050Proc::SetPrnListSyoyo(ClK050PrnItemList* l) {
  if (!l) return;
  K050PrintState& p = Print();
  for (int k = 3; k < 6; ++k)
    K050FillSelection({&m_items, &m_groupOf, &m_rows, &p.smd2[1], m_cond.AllItems == 1, p.AnySaved()}, kK050SelPairs[k], l);
}

void ClK050Proc::SetPrnListSonota(ClK050PrnItemList* l) {
  if (!l) return;
  K050PrintState& p = Print();
  K050FillSelection({&m_items, &m_groupOf, &m_rows, &p.smd2[2], m_cond.AllItems == 1, p.AnySaved()}, kK050SelPairs[6], l);
}

// ---- storing the dialog's lists ---------------------------------------------------------------------

namespace {

double K050LayNow() {
  const time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DATE d = 0;
  wp::PartsToDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, &d);
  return d;
}

// Ends the transaction begun: committed after success, else rolled back.
long K050LayEnd(long r) {
  // A commit that fails is rolled back as well and its code returned. Positive results count as
  // success and come back as 0.
  if (r >= 0 && (r = ClDataAcr::CommitTrans(16)) >= 0) return 0;
  ClDataAcr::RollbackTrans(16);
  return r;
}

StSMD2INFO K050LayRow(long kind, long group, const StK050PRNITEM& e, double now) {
  StSMD2INFO r{};
  r.Value1 = 4, r.Value2 = int32_t(kind), r.Value3 = int32_t(group);
  r.Date1 = now;
  std::snprintf(r.Text1, sizeof r.Text1, "%s", e.Code);
  r.Value4 = e.Kind;
  return r;
}

}  // namespace

// Removes the rows of the excluded entries, then adds a row for each printed entry that has none
// yet. Rows of items in neither list are left alone. The work stands in a transaction of its own,
// ended by K050LayEnd.
long ClK050Proc::UpdateSmd2(const std::vector<StK050PRNITEM>& excluded, const std::vector<StK050PRNITEM>& printed,
                            long kind, long group) {
  if (kind != 1 && kind != 2 && kind != 9) return -10007;
  ClTblAcr* tbl = ClTblAcr::Instance();
  if (!tbl) return -10000;
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  const double now = K050LayNow();
  long r = 0;
  for (const StK050PRNITEM& e : excluded) {
    StSMD2INFO rec = K050LayRow(kind, group, e, now);
    if ((r = tbl->DeleteSmd2Info(&rec, 0)) < 0) break;
  }
  for (size_t i = 0; r >= 0 && i < printed.size(); ++i) {
    StSMD2INFO rec = K050LayRow(kind, group, printed[i], now);
    if ((r = tbl->SearchSmd2Info(&rec)) < 0) break;
    if (r == 0) {
      // The search got a writable pointer to the record, so the row is built afresh before it is
      // inserted.
      rec = K050LayRow(kind, group, printed[i], now);
      if ((r = tbl->InsertSmd2Info(&rec, 0)) != 0) {
        // A positive result would count as success in K050LayEnd and be committed, so it is turned
        // into an error first.
        if (r > 0) r = -10004;
        break;
      }
    }
  }
  if ((r = K050LayEnd(r)) < 0) return r;
  return 0;
}

long ClK050Proc::UpdateLayout(const ClK050PrnItemList* lists) {
  if (!lists || !m_acc) return -10007;
  // The odd lists 1 to 9 are the chosen sides of the five layout pairs. A 31st entry in block 0
  // would land in Item[30], the first slot of block 1.
  for (int list : {1, 3, 5, 7, 9})
    if (lists->List[list].size() > 30) return -10007;
  K050PrintState& p = Print();
  StK050LAYOUTINFO lay[2] = {};
  const double now = K050LayNow();
  lay[0].UpdateYMD = lay[1].UpdateYMD = now;
  auto codes = [](StK050LAYOUTINFO& l, int block, const std::vector<StK050PRNITEM>& from) {
    for (size_t i = 0; i < from.size(); ++i) std::snprintf(l.Item[block * 30 + i], 9, "%s", from[i].Code);
  };
  codes(lay[0], 0, lists->List[1]);
  codes(lay[0], 1, lists->List[3]);
  codes(lay[0], 2, lists->List[5]);
  codes(lay[1], 0, lists->List[7]);
  codes(lay[1], 1, lists->List[9]);
  // One transaction: a failure at any pair leaves the layouts and every pair as before.
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  long r = 0;
  for (long number : {1L, 2L})
    if (r >= 0) r = m_acc->UpdateSyukeiLayout(number, &lay[number - 1]);
  // Each row names the excluded list, with the printed one right after it, then the saved kind and
  // group. The last pair is stored under group 0 although its items belong to group 4; reading
  // back compares code and category, not the group.
  const struct {
    int list;
    long kind, group;
  } pairs[7] = {{10, 1, 2}, {12, 1, 3}, {14, 1, 1}, {16, 2, 2}, {18, 2, 3}, {20, 2, 1}, {22, 9, 0}};
  for (const auto& q : pairs)
    if (r >= 0) r = UpdateSmd2(lists->List[q.list], lists->List[q.list + 1], q.kind, q.group);
  if ((r = K050LayEnd(r)) < 0) return r;
  // The kept layouts change only once the commit has succeeded, so after a failure they still
  // match what is stored. The slot names and saved selections are not refreshed here; ReadLayout
  // does that.
  p.layout[0] = lay[0], p.layout[1] = lay[1];
  return 0;
}
