// The wage ledger's print items: the two form layouts and the print
// selections of the detail dialog, read and turned into its list pairs,
// and written back in one transaction (the selection writes nest inside
// it; a rollback undoes the whole store).
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include "ClDataAcr.h"
#include "ClK050Access.h"
#include "ClK050Proc.h"
#include "ClTblAcr.h"
#include "K050PrnItems.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

constexpr unsigned short kK050LayoutTrans = 16;

// The simple form's pairs 1-5: layout kind, first slot, slots, item group.
struct K050LayoutPair {
  int layout, at, slots, group;
};
constexpr K050LayoutPair kK050LayoutPairs[5] = {{0, 0, 22, 2}, {0, 30, 16, 3}, {0, 60, 16, 1}, {1, 0, 10, 2}, {1, 30, 9, 3}};
// The item ledger's pairs 6-12 (index 5-11): selection kind and its slot, item group.
struct K050PrnPair {
  int kind, sel, group;
};
constexpr K050PrnPair kK050PrnPairs[7] = {{1, 0, 2}, {1, 0, 3}, {1, 0, 1}, {2, 1, 2}, {2, 1, 3}, {2, 1, 1}, {9, 2, 4}};

// Salary pairs leave out bonus codes (2...), bonus payments and attendance
// salary codes (1...), bonus deductions the salary deductions (3...) and
// the salary codes but 13001-13006.
bool K050Excluded(const char* code, bool bonus, int group) {
  if (!bonus) return code[0] == '2';
  if (group != 3) return code[0] == '1';
  if (code[0] == '3') return true;
  const bool statutory = std::strncmp(code, "1300", 4) == 0 && code[4] >= '1' && code[4] <= '6' && !code[5];
  return code[0] == '1' && !statutory;
}

bool K050SummaryCode(const char* code) {
  for (const char* s : {"課税支給", "非税支給", "支給合計", "社保合計", "課税対象", "控除合計"})
    if (std::strcmp(code, s) == 0) return true;
  return false;
}

StK050PRNITEM K050PrnEntry(const StK050ITEM& it, long index) {
  StK050PRNITEM e{};
  std::snprintf(e.Code, sizeof e.Code, "%s", it.Code);
  const char* name = it.Name;
  while (*name == ' ') ++name;
  std::snprintf(e.Name, sizeof e.Name, "%s", name);
  e.Kind = it.Kind;
  e.Order = e.First = static_cast<int32_t>(index);
  return e;
}

std::string K050SelKey(const char* code, long kind) {
  char key[32];
  std::snprintf(key, sizeof key, "%-6s %ld", code, kind);
  return key;
}

// Codes of a layout list into 30 slots from `at`; more entries than slots are refused.
bool K050PutSlots(StK050LAYOUTINFO* rec, int at, const std::vector<StK050PRNITEM>& items) {
  if (items.size() > 30) return false;
  for (size_t i = 0; i < items.size(); ++i)
    std::snprintf(rec->Item[at + int(i)], sizeof rec->Item[0], "%s", items[i].Code);
  return true;
}

StSMD2INFO K050Smd2Row(long kind, long group, const StK050PRNITEM& item, double stamp) {
  StSMD2INFO r{};
  r.Value1 = 4;
  r.Value2 = static_cast<int32_t>(kind);
  r.Value3 = static_cast<int32_t>(group);
  r.Date1 = stamp;
  std::snprintf(r.Text1, sizeof r.Text1, "%s", item.Code);
  r.Value4 = item.Kind;
  return r;
}

}  // namespace

long ClK050Proc::ReadLayout() {
  if (!m_acc) return -10007;
  for (int k = 0; k < 2; ++k) {
    m_layout[k] = StK050LAYOUTINFO{};
    long n = 0;
    if (long r = m_acc->ReadSyukeiLayout(k + 1, &m_layout[k], &n); r < 0) return r;
    if (n == 0) m_layout[k] = StK050LAYOUTINFO{};
  }
  const long kinds[3] = {1, 2, 9};
  for (int k = 0; k < 3; ++k) {
    long n = 0;
    long r = m_acc->ReadSmd2Info(kinds[k], &n);
    if (r == 0) {
      try {
        m_sel[k].assign(static_cast<size_t>(n), StSMD2INFO{});
      } catch (const std::bad_alloc&) {
        r = -10000;
      }
    }
    for (long i = 0; r == 0 && i < n; ++i) r = m_acc->GetCacheData(ClK050Access::kSmd2, i, &m_sel[k][size_t(i)], sizeof(StSMD2INFO));
    if (r != 0) {
      for (int j = 0; j <= k; ++j) m_sel[j].clear();
      return r;
    }
  }
  // Each slot takes the name of the first item of its group with its code.
  for (int p = 0; p < 5; ++p) {
    const K050LayoutPair& lp = kK050LayoutPairs[p];
    m_layoutNames[p].assign(size_t(lp.slots), std::string());
    for (int s = 0; s < lp.slots; ++s) {
      const char* code = m_layout[lp.layout].Item[lp.at + s];
      for (size_t i = 0; code[0] && i < m_items.size(); ++i)
        if (m_groupOf[i] == lp.group && std::strcmp(m_items[i].Code, code) == 0) {
          m_layoutNames[p][size_t(s)] = m_items[i].Name;
          break;
        }
    }
  }
  return 0;
}

const char* ClK050Proc::GetLayoutName(int pair, int slot) const {
  if (pair < 0 || pair > 4 || slot < 0 || slot >= int(m_layoutNames[pair].size())) return "";
  return m_layoutNames[pair][size_t(slot)].c_str();
}

void ClK050Proc::ClearPrnList(ClK050PrnItemList* lists, int firstPair, int pairs) {
  if (!lists) return;
  for (int p = firstPair; p < firstPair + pairs && p < 12; ++p) lists->list[2 * p].clear(), lists->list[2 * p + 1].clear();
}

void ClK050Proc::SetLayoutPair(ClK050PrnItemList* lists, int pair) {
  if (!lists) return;
  ClearPrnList(lists, pair, 1);
  const K050LayoutPair& lp = kK050LayoutPairs[pair];
  const bool bonus = lp.layout == 1;
  std::vector<bool> taken(m_items.size(), false);
  auto qualifies = [&](size_t i) {
    const StK050ITEM& it = m_items[i];
    return m_groupOf[i] == lp.group && it.Code[0] && it.Kind != 0 && it.Found == 1 &&
           !K050Excluded(it.Code, bonus, lp.group);
  };
  for (int s = 0; s < lp.slots; ++s) {
    const char* code = m_layout[lp.layout].Item[lp.at + s];
    for (size_t i = 0; code[0] && i < m_items.size(); ++i)
      if (!taken[i] && qualifies(i) && std::strcmp(m_items[i].Code, code) == 0) {
        taken[i] = true;
        lists->list[2 * pair + 1].push_back(K050PrnEntry(m_items[i], long(i)));
        break;
      }
  }
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!taken[i] && qualifies(i)) lists->list[2 * pair].push_back(K050PrnEntry(m_items[i], long(i)));
}

void ClK050Proc::SetPrnPair(ClK050PrnItemList* lists, int pair) {
  if (!lists) return;
  ClearPrnList(lists, pair, 1);
  const K050PrnPair& pp = kK050PrnPairs[pair - 5];
  const bool all = m_cond.AllItems != 0, bonus = pp.kind == 2;
  std::set<std::string> keys, used;
  if (all) {
    for (const StSMD2INFO& r : m_sel[pp.sel]) keys.insert(K050SelKey(r.Text1, r.Value4));
  } else {
    for (const StK050LISTROW& r : m_rows)
      if (r.Code[0] >= '0' && r.Code[0] <= '9') keys.insert(K050SelKey(r.Code, r.Kind));
  }
  std::vector<bool> printed(m_items.size(), false);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const StK050ITEM& it = m_items[i];
    if (m_groupOf[i] != pp.group || K050Excluded(it.Code, bonus, pp.group)) continue;
    const std::string key = K050SelKey(it.Code, it.Kind);
    if (!keys.count(key) || used.count(key)) continue;
    StK050LISTROW row{};
    if (FindListRow(&row, it.Code) != 0) continue;
    if ((all && row.Usage != 0) || (!all && row.Show == 1)) {
      used.insert(key);
      printed[i] = true;
      lists->list[2 * pair + 1].push_back(K050PrnEntry(it, FindItem(it.Code, it.Kind)));
    }
  }
  if (!all) return;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const StK050ITEM& it = m_items[i];
    if (printed[i] || m_groupOf[i] != pp.group || K050SummaryCode(it.Code) || K050Excluded(it.Code, bonus, pp.group))
      continue;
    StK050LISTROW row{};
    if (FindListRow(&row, it.Code) == 0 && row.Usage != 0)
      lists->list[2 * pair].push_back(K050PrnEntry(it, long(i)));
  }
}

void ClK050Proc::SetLayoutSikyu(ClK050PrnItemList* lists) { SetLayoutPair(lists, 0); }
void ClK050Proc::SetLayoutKoujyo(ClK050PrnItemList* lists) { SetLayoutPair(lists, 1); }
void ClK050Proc::SetLayoutKintai(ClK050PrnItemList* lists) { SetLayoutPair(lists, 2); }
void ClK050Proc::SetLayoutSyoyoSikyu(ClK050PrnItemList* lists) { SetLayoutPair(lists, 3); }
void ClK050Proc::SetLayoutSyoyoKoujyo(ClK050PrnItemList* lists) { SetLayoutPair(lists, 4); }
void ClK050Proc::SetPrnListKyuyo(ClK050PrnItemList* lists) {
  for (int p = 5; p <= 7; ++p) SetPrnPair(lists, p);
}
void ClK050Proc::SetPrnListSyoyo(ClK050PrnItemList* lists) {
  for (int p = 8; p <= 10; ++p) SetPrnPair(lists, p);
}
void ClK050Proc::SetPrnListSonota(ClK050PrnItemList* lists) { SetPrnPair(lists, 11); }

long ClK050Proc::UpdateSmd2(const std::vector<StK050PRNITEM>& excluded, const std::vector<StK050PRNITEM>& printed,
                            long kind, long group) {
  if (kind != 1 && kind != 2 && kind != 9) return -10007;
  ClTblAcr* tbl = ClTblAcr::Instance();
  if (!tbl) return -10000;
  const double now = COleDateTime::GetCurrentTime();
  if (long r = ClDataAcr::BeginTrans(kK050LayoutTrans); r < 0) return r;
  long r = 0;
  for (const StK050PRNITEM& it : excluded) {
    StSMD2INFO rec = K050Smd2Row(kind, group, it, now);
    if ((r = tbl->DeleteSmd2Info(&rec, 0)) < 0) break;
  }
  for (size_t i = 0; r >= 0 && i < printed.size(); ++i) {
    StSMD2INFO rec = K050Smd2Row(kind, group, printed[i], now);
    if ((r = tbl->SearchSmd2Info(&rec)) < 0) break;
    if (r > 0) continue;
    rec = K050Smd2Row(kind, group, printed[i], now);
    if ((r = tbl->InsertSmd2Info(&rec, 0)) != 0) {
      if (r > 0) r = -10100;
      break;
    }
  }
  if (r < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  if ((r = ClDataAcr::CommitTrans(kK050LayoutTrans)) < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  return 0;
}

long ClK050Proc::UpdateLayout(const ClK050PrnItemList* lists) {
  if (!lists || !m_acc) return -10007;
  StK050LAYOUTINFO pay{}, bonus{};
  pay.CreateYMD = bonus.CreateYMD = 0;
  pay.UpdateYMD = bonus.UpdateYMD = COleDateTime::GetCurrentTime();
  if (!K050PutSlots(&pay, 0, lists->list[1]) || !K050PutSlots(&pay, 30, lists->list[3]) ||
      !K050PutSlots(&pay, 60, lists->list[5]) || !K050PutSlots(&bonus, 0, lists->list[7]) ||
      !K050PutSlots(&bonus, 30, lists->list[9]))
    return -10007;
  if (long r = ClDataAcr::BeginTrans(kK050LayoutTrans); r < 0) return r;
  long r = m_acc->UpdateSyukeiLayout(1, &pay);
  if (r >= 0) r = m_acc->UpdateSyukeiLayout(2, &bonus);
  if (r < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  static const struct {
    int out, in;
    long kind, group;
  } kPairs[7] = {{10, 11, 1, 2}, {12, 13, 1, 3}, {14, 15, 1, 1}, {16, 17, 2, 2},
                 {18, 19, 2, 3}, {20, 21, 2, 1}, {22, 23, 9, 0}};
  for (const auto& p : kPairs)
    // A failed pair has rolled the whole store back already.
    if ((r = UpdateSmd2(lists->list[p.out], lists->list[p.in], p.kind, p.group)) != 0) return r;
  if ((r = ClDataAcr::CommitTrans(kK050LayoutTrans)) < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  return 0;
}
