// The business-state manager's bank list: branches with their banks, the
// whole master or the part a run needs (kept while the company is open,
// until the master's change notice), sorted by codes so that lookups can
// bisect.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "db/procs.h"
#include "db/zamdb.h"

namespace {
const ZAMBINDINFO kBind[] = {
    {offsetof(StKYOBANKDATA, BankCode), DBTYPE_I4, 4},    {offsetof(StKYOBANKDATA, ShitenCode), DBTYPE_I4, 4},
    {offsetof(StKYOBANKDATA, BankName), DBTYPE_STR, 31},  {offsetof(StKYOBANKDATA, BankKana), DBTYPE_STR, 31},
    {offsetof(StKYOBANKDATA, ShitenName), DBTYPE_STR, 31}, {offsetof(StKYOBANKDATA, ShitenKana), DBTYPE_STR, 31}};

const char kBranches[] =
    "select SITNT_BankCode, SITNT_ShitenCode, BANKT_BankName, BANKT_BankNameKana, SITNT_BranchName, "
    "SITNT_BranchNameKana from SITNT join BANKT on BANKT_BankCode = SITNT_BankCode";
// The cut list reads a run's codes in one call, the codes bound as two JSON
// arrays (as literals they cost the server some 18 ms to parse and plan):
// the branches whose code pair (bank * 1000 + branch, one integer,
// cheaper to look up than pairs) is listed, with their banks' names, in one
// walk over the branches; and each listed bank by its key with its first
// branch (the entry KyoFindBank gives in the whole list), or as its
// bank-only entry when it has none. The least branch of each bank is found
// apart (one probe of the branch key a bank), so that its branch is then
// found on the key too. The last column tells the two apart.
const char kCutListProc[] = "kwen_sp_Gyomu_GetBankCutList";
const char kCutList[] =
    "select SITNT_BankCode, SITNT_ShitenCode, BANKT_BankName, BANKT_BankNameKana, SITNT_BranchName, "
    "SITNT_BranchNameKana, 0 from SITNT join BANKT on BANKT_BankCode = SITNT_BankCode where "
    "cast(SITNT_BankCode as bigint) * 1000 + SITNT_ShitenCode in (select cast(value as bigint) from json_each(@Pairs)) "
    "union all select m.fb, coalesce(s.SITNT_ShitenCode, -1), BANKT_BankName, BANKT_BankNameKana, "
    "coalesce(s.SITNT_BranchName, ''), coalesce(s.SITNT_BranchNameKana, ''), 1 from (select BANKT_BankCode fb, "
    "(select min(f.SITNT_ShitenCode) from SITNT f where f.SITNT_BankCode = BANKT_BankCode) fs from BANKT where "
    "BANKT_BankCode in (select cast(value as bigint) from json_each(@Banks)) group by BANKT_BankCode) m join BANKT on "
    "BANKT_BankCode = m.fb left join SITNT s on s.SITNT_BankCode = m.fb and s.SITNT_ShitenCode = m.fs";
#pragma pack(push, 1)
struct __attribute__((packed)) CutEntry {
  StKYOBANKDATA e;
  int32_t bank;  // 1: a bank's first entry, 0: a code pair's branch
};
#pragma pack(pop)
const ZAMBINDINFO kCutBind[] = {
    {offsetof(CutEntry, e.BankCode), DBTYPE_I4, 4},    {offsetof(CutEntry, e.ShitenCode), DBTYPE_I4, 4},
    {offsetof(CutEntry, e.BankName), DBTYPE_STR, 31},  {offsetof(CutEntry, e.BankKana), DBTYPE_STR, 31},
    {offsetof(CutEntry, e.ShitenName), DBTYPE_STR, 31}, {offsetof(CutEntry, e.ShitenKana), DBTYPE_STR, 31},
    {offsetof(CutEntry, bank), DBTYPE_I4, 4}};
const char kBankOnly[] =
    " union all select BANKT_BankCode, -1, BANKT_BankName, BANKT_BankNameKana, '', '' from BANKT "
    "where not exists (select 1 from SITNT where SITNT_BankCode = BANKT_BankCode)";

// Appends the rows of one statement to out, after what it holds.
template <class Entry = StKYOBANKDATA, size_t N = 6>
long ReadEntries(const std::string& sql, std::vector<Entry>* out, const ZAMBINDINFO (&bind)[N] = kBind) {
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, sql.c_str(), const_cast<ZAMBINDINFO*>(bind), N, sizeof bind, &rows);
  if (r < 0 || rows <= 0) return r < 0 ? r : 0;
  size_t at = out->size();
  out->resize(at + static_cast<size_t>(rows));
  return acr.GetRecordData(sizeof(Entry), reinterpret_cast<char*>(out->data() + at), rows);
}

// entries after entry 0 (empty), as the caller's array.
long Hand(const std::vector<StKYOBANKDATA>& entries, StKYOBANKDATA** list, long* count) {
  StKYOBANKDATA* p = new (std::nothrow) StKYOBANKDATA[entries.size() + 1]();
  if (!p) return -10000;
  std::copy(entries.begin(), entries.end(), p + 1);
  *list = p;
  *count = static_cast<long>(entries.size()) + 1;
  return 0;
}
}  // namespace

long ClGyomuMgr::GetBankList(StKYOBANKDATA** list, long* count, int) const {
  if (!list || !count) return -10007;
  *list = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  try {
    std::vector<StKYOBANKDATA> entries;
    if (long r = ReadEntries(std::string(kBranches) + kBankOnly + " order by 1, 2", &entries); r < 0) return r;
    return Hand(entries, list, count);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
}

// What the cut lists read while the company is open: each code pair asked
// with its entry (its branch with the bank's names) or none, each bank with
// its first entry or none, both in code order, so that a run's sorted codes
// are found in one walk. A run of the same month reads nothing again; a
// clerk's run of another month only the codes not asked before.
struct ClGyomuMgr::BankCache {
  using Pair = std::pair<int32_t, int32_t>;
  std::vector<std::pair<Pair, std::optional<StKYOBANKDATA>>> branches;
  std::vector<std::pair<int32_t, std::optional<StKYOBANKDATA>>> banks;
};

namespace {
// Guards the kept entries: a worker's run and the window thread's notice.
std::mutex g_gyomuBankCacheLock;
}  // namespace

void ClGyomuMgr::BankMasterChanged() {
  std::lock_guard<std::mutex> hold(g_gyomuBankCacheLock);
  m_bankCache.reset();
}

// Registered at the cut list's first read; the whole program's procedure
// names are checked together by a test that calls this too.
void GyomuRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] { wpdb::RegisterSqlProcedure(kCutListProc, {"Pairs", "Banks"}, kCutList); });
}

namespace {
void AppendNumber(std::string* s, int64_t v) {
  char buf[24];
  s->append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The banks (each with its first entry) and the branches of the sorted code
// pairs, in one call, as the call gives them (the last column tells them
// apart); the branches carry their banks' names.
long GyomuReadCutList(const std::vector<std::pair<int32_t, int32_t>>& keys, const std::vector<int32_t>& bankCodes,
                      std::vector<CutEntry>* read) {
  GyomuRegisterProcedures();
  std::string sql = std::string("exec ") + kCutListProc + " '[";
  sql.reserve(sql.size() + 12 * (keys.size() + bankCodes.size()) + 8);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) sql += ',';
    AppendNumber(&sql, int64_t(keys[i].first) * 1000 + keys[i].second);
  }
  sql += "]', '[";
  for (size_t i = 0; i < bankCodes.size(); ++i) {
    if (i) sql += ',';
    AppendNumber(&sql, bankCodes[i]);
  }
  sql += "]'";
  long r = ReadEntries(sql, read, kCutBind);
  return r < 0 ? r : 0;
}

// The kept item of `key` in the sorted `items`, at or after `from`; null
// when none. Searched from `from` in growing steps: a run's codes and the
// call's rows come mostly in code order, so the next one is near.
template <class Items, class Key>
auto* KeptAt(Items& items, typename Items::iterator from, const Key& key) {
  auto less = [](const auto& e, const Key& k) { return e.first < k; };
  const auto end = items.end();
  std::ptrdiff_t step = 1;
  while (end - from > step && less(from[step], key)) from += step, step *= 2;
  const auto it = std::lower_bound(from, end - from > step ? from + step + 1 : end, key, less);
  return it != end && it->first == key ? &*it : nullptr;
}

// Lookups in a sorted vector, each from the last one found when its key
// comes after that one's.
template <class Items>
class Finder {
 public:
  explicit Finder(Items& items) : items_(items) {}
  template <class Key>
  auto* Find(const Key& key) {
    const bool after = at_ < items_.size() && items_[at_].first < key;
    auto* e = KeptAt(items_, items_.begin() + static_cast<std::ptrdiff_t>(after ? at_ : 0), key);
    if (e) at_ = static_cast<size_t>(e - items_.data());
    return e;
  }

 private:
  Items& items_;
  size_t at_ = 0;
};

// `added` (sorted, none of them kept) into the sorted `kept`.
template <class Items>
void KeepSorted(Items* kept, Items&& added) {
  if (kept->empty()) {
    *kept = std::move(added);
    return;
  }
  const auto mid = static_cast<std::ptrdiff_t>(kept->size());
  kept->insert(kept->end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  std::inplace_merge(kept->begin(), kept->begin() + mid, kept->end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The entry of `key` set in `added`, else in `kept`, else added to `extra`.
template <class Items, class Key>
void SetEntry(Finder<Items>& added, Finder<Items>& kept, Items& extra, const Key& key, const StKYOBANKDATA& e) {
  if (auto* a = added.Find(key)) a->second = e;
  else if (auto* k = kept.Find(key)) k->second = e;
  else extra.emplace_back(key, e);
}

// `extra` (unsorted) into `added`, sorted, the later of one key winning.
template <class Items>
void AddExtra(Items* added, Items&& extra) {
  for (auto& x : extra) {
    if (auto* a = KeptAt(*added, added->begin(), x.first)) {
      a->second = x.second;
    } else {
      auto at = std::lower_bound(added->begin(), added->end(), x.first,
                                 [](const auto& e, const auto& k) { return e.first < k; });
      added->insert(at, std::move(x));
    }
  }
}
}  // namespace

// Reading the whole master (some 29,000 rows through the data layer) costs
// far more than a run's query; a run needs only its own banks and branches,
// and of those only the ones no run of the open company read before.
long ClGyomuMgr::GetBankList(StKYOBANKDATA** list, long* count, int, const int32_t* pairs, long pairCount) const {
  if (!list || !count || (!pairs && pairCount > 0)) return -10007;
  *list = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  try {
    using Pair = BankCache::Pair;
    std::vector<Pair> keys;
    keys.reserve(static_cast<size_t>(std::max(0L, pairCount)));
    for (long i = 0; i < pairCount; ++i) keys.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
    if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::lock_guard<std::mutex> hold(g_gyomuBankCacheLock);
    if (!m_bankCache) m_bankCache = std::make_shared<BankCache>();
    BankCache* cache = m_bankCache.get();
    std::vector<Pair> newKeys;
    std::vector<int32_t> newBanks;
    {
      Finder branch(cache->branches);
      Finder bank(cache->banks);
      for (const Pair& k : keys) {
        if (!branch.Find(k)) newKeys.push_back(k);
        if ((newBanks.empty() || newBanks.back() != k.first) && !bank.Find(k.first)) newBanks.push_back(k.first);
      }
    }
    if (!newKeys.empty() || !newBanks.empty()) {
      std::vector<CutEntry> read;
      if (long r = GyomuReadCutList(newKeys, newBanks, &read); r < 0) return r;
      // Known only once all is read: a failed read keeps nothing.
      decltype(cache->branches) addedBranches, extraBranches;
      decltype(cache->banks) addedBanks, extraBanks;
      addedBranches.reserve(newKeys.size());
      for (const Pair& k : newKeys) addedBranches.emplace_back(k, std::nullopt);
      addedBanks.reserve(newBanks.size());
      for (int32_t b : newBanks) addedBanks.emplace_back(b, std::nullopt);
      Finder added(addedBranches), kept(cache->branches);
      Finder addedBank(addedBanks), keptBank(cache->banks);
      for (const CutEntry& c : read) {
        const Pair key(c.e.BankCode, c.e.ShitenCode);
        if (c.bank) SetEntry(addedBank, keptBank, extraBanks, c.e.BankCode, c.e);
        // A branch that only shares its number with a listed pair is dropped.
        else if (auto* a = added.Find(key)) a->second = c.e;
        else if (std::binary_search(keys.begin(), keys.end(), key)) SetEntry(added, kept, extraBranches, key, c.e);
      }
      AddExtra(&addedBranches, std::move(extraBranches));
      AddExtra(&addedBanks, std::move(extraBanks));
      KeepSorted(&cache->branches, std::move(addedBranches));
      KeepSorted(&cache->banks, std::move(addedBanks));
    }
    // Each bank's first entry before its branches: its branch is the least
    // of the bank's, so the list comes out in code order (else it is sorted).
    std::vector<StKYOBANKDATA> out;
    out.reserve(keys.size() + newBanks.size() + 16);
    {
      Finder branch(cache->branches);
      Finder bank(cache->banks);
      for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || keys[i - 1].first != keys[i].first)
          if (auto* b = bank.Find(keys[i].first); b && b->second) out.push_back(*b->second);
        if (auto* e = branch.Find(keys[i]); e && e->second) out.push_back(*e->second);
      }
    }
    auto key = [](const StKYOBANKDATA& e) { return std::pair<long, long>(e.BankCode, e.ShitenCode); };
    auto less = [&](const StKYOBANKDATA& a, const StKYOBANKDATA& b) { return key(a) < key(b); };
    if (!std::is_sorted(out.begin(), out.end(), less)) std::sort(out.begin(), out.end(), less);
    out.erase(std::unique(out.begin(), out.end(),
                          [&](const StKYOBANKDATA& a, const StKYOBANKDATA& b) { return key(a) == key(b); }),
              out.end());
    return Hand(out, list, count);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
}

namespace {
bool Less(const StKYOBANKDATA& e, std::pair<long, long> k) {
  return e.BankCode < k.first || (e.BankCode == k.first && e.ShitenCode < k.second);
}
}  // namespace

long KyoFindBranch(const StKYOBANKDATA* list, long count, long bank, long shiten) {
  if (!list || count < 2) return 0;
  const StKYOBANKDATA* end = list + count;
  const StKYOBANKDATA* it = std::lower_bound(list + 1, end, std::pair<long, long>(bank, shiten), Less);
  return it != end && it->BankCode == bank && it->ShitenCode == shiten ? static_cast<long>(it - list) : 0;
}

long KyoFindBank(const StKYOBANKDATA* list, long count, long bank) {
  if (!list || count < 2) return 0;
  const StKYOBANKDATA* end = list + count;
  const StKYOBANKDATA* it = std::lower_bound(list + 1, end, std::pair<long, long>(bank, LONG_MIN), Less);
  return it != end && it->BankCode == bank ? static_cast<long>(it - list) : 0;
}
