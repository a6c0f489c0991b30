// Transfer data: groups by paying account, display rows and their
// repetition rule, the bank list and its lookups, the transfer-date window.
#include <climits>
#include <set>

#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "bank_fixture.h"
#include "wlib/convymd.h"

namespace {

using banktest::BankDb;
using banktest::Transfer;

// Texts compare as the CP932 bytes the records hold.
std::string U(const char* s) { return s; }

class BankData : public BankDb {
 protected:
  StBPAYMTRXDATA Get(ClBankPayProc& p, long i, int detail = 1, int full = 0, int names = 1) {
    StBPAYMTRXDATA r{};
    EXPECT_EQ(p.GetData(&r, i, detail, full, names), 0);
    return r;
  }
};

TEST_F(BankData, TwoPayingAccountsGiveHeaderTransfersSubtotalEach) {
  Transfer a, b, c;
  a.shain = 1, b.shain = 2, c.shain = 3;
  c.motoShiten = 200, c.kin = 5000;
  b.sel = 7;  // names no amount: counted, adds nothing
  Add(a), Add(c), Add(b);
  ClBankPayProc p;
  Load(p);
  EXPECT_EQ(p.GetDataCnt(0), 2);
  ASSERT_EQ(p.GetDataCnt(1), 7);
  std::vector<int> kinds;
  for (const StBPAYDISPINDEX& d : p.DispIndex()) kinds.push_back(d.Kind);
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 1, 2, 0, 1, 2}));
  StBPAYMTRXDATA h = Get(p, 0);
  EXPECT_EQ(U(h.Name), "＜振込元＞");
  EXPECT_EQ(U(h.BankName), "みずなみ銀行");
  EXPECT_EQ(U(h.ShitenName), "本店");
  EXPECT_STREQ(h.BankCode, "0001");
  EXPECT_STREQ(h.ShitenCode, "100");
  EXPECT_STREQ(h.KozaNo, "1234567");
  EXPECT_EQ(+Get(p, 2).Kin.int64, 0);
  StBPAYMTRXDATA s = Get(p, 3);
  EXPECT_EQ(U(s.BankName), "＜小計＞");
  EXPECT_EQ(U(s.Name), "2件");
  EXPECT_EQ(+s.Kin.int64, 150000LL * 10000);
  StBPAYMTRXDATA g = Get(p, 0, 0);
  EXPECT_EQ(U(g.Name), "2件");
  EXPECT_EQ(U(g.Kamoku), "普通");
  long n = 0;
  CY total{};
  p.GetTotalData(&n, &total);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(+total.int64, 155000LL * 10000);
  // A receiving-side read before its query is refused.
  EXPECT_EQ(ClBankPayAccess().GetDataSaki(0, nullptr), -10007);
  StBPAYRSDATA rec{};
  EXPECT_EQ(ClBankPayAccess().GetDataSaki(0, &rec), -10008);
}

TEST_F(BankData, RepetitionRuleAndMissingBranch) {
  Transfer t;
  const long rows[][2] = {{5, 10}, {5, 10}, {5, 20}, {1, 200}, {5, 99}};
  for (int i = 0; i < 5; ++i) {
    t.shain = i + 1, t.sakiBank = rows[i][0], t.sakiShiten = rows[i][1];
    Add(t);
  }
  ClBankPayProc p;
  Load(p);
  struct Want {
    long index;
    const char* bank;
    const char* shiten;
    const char* bankCode;
    const char* shitenCode;
  } want[] = {
      {1, "あさひな銀行", "中央支店", "0005", "010"},  // after the header: all
      {2, "", "", "", ""},                          // same bank and branch
      {3, "", "北支店", "", "020"},                   // same bank, other branch
      {4, "みずなみ銀行", "東京支店", "0001", "200"},  // other bank
      {5, "あさひな銀行", "", "0005", "099"},          // branch not in the list
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.index);
    StBPAYMTRXDATA r = Get(p, w.index);
    EXPECT_EQ(U(r.BankName), w.bank);
    EXPECT_EQ(U(r.ShitenName), w.shiten);
    EXPECT_STREQ(r.BankCode, w.bankCode);
    EXPECT_STREQ(r.ShitenCode, w.shitenCode);
  }
  EXPECT_EQ(+p.DispIndex()[5].Shiten, 0);
  EXPECT_NE(+p.DispIndex()[5].Bank, 0);
  // The full flag fills every line.
  EXPECT_EQ(U(Get(p, 2, 1, 1).BankName), "あさひな銀行");
  // Names flag 0 with only the bank found: the bank names alone.
  StBPAYMTRXDATA r = Get(p, 5, 1, 1, 0);
  EXPECT_EQ(U(r.BankName), "あさひな銀行");
}

TEST_F(BankData, BankListIsSortedAndLookupsFindTheFirstMatch) {
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 2, "二", "ﾆ");
  Branch(3, 1, "一", "ｲﾁ");
  StKYOBANKDATA* list = nullptr;
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&list, &n, 1), 0) << kyotest::Dtl();
  ASSERT_EQ(n, 1 + 7 + 1);  // empty entry, seven branches, the bank without branches
  EXPECT_EQ(+list[0].BankCode, 0);
  EXPECT_EQ(list[0].BankName[0], 0);
  for (long i = 2; i < n; ++i)
    EXPECT_TRUE(list[i - 1].BankCode < list[i].BankCode ||
                (list[i - 1].BankCode == list[i].BankCode && list[i - 1].ShitenCode < list[i].ShitenCode));
  // The bisecting lookups give the entry a first-match scan gives.
  for (long bank : {0, 1, 2, 3, 5, 7, 9, 10})
    for (long shiten : {-1, 0, 1, 2, 10, 20, 100, 200, 999}) {
      long scanBranch = 0, scanBank = 0;
      for (long i = 1; i < n && !scanBranch; ++i)
        if (list[i].BankCode == bank && list[i].ShitenCode == shiten) scanBranch = i;
      for (long i = 1; i < n && !scanBank; ++i)
        if (list[i].BankCode == bank) scanBank = i;
      EXPECT_EQ(KyoFindBranch(list, n, bank, shiten), scanBranch) << bank << "/" << shiten;
      EXPECT_EQ(KyoFindBank(list, n, bank), scanBank) << bank;
    }
  EXPECT_EQ(U(list[KyoFindBranch(list, n, 3, 1)].ShitenName), "一");
  delete[] list;
}

// The list cut to a run's codes names every pair as the whole list does:
// found branches, a missing branch by its bank's first entry, banks without
// branches, unknown banks.
TEST_F(BankData, BankListOfARunsCodesNamesAsTheWholeList) {
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 2, "二", "ﾆ");
  Branch(3, 1, "一", "ｲﾁ");
  StKYOBANKDATA* all = nullptr;
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&all, &n, 1), 0) << kyotest::Dtl();
  auto names = [](const StKYOBANKDATA* l, long c, long bank, long shiten) {
    const StKYOBANKDATA& s = l[KyoFindBranch(l, c, bank, shiten)];
    const StKYOBANKDATA& b = l[KyoFindBranch(l, c, bank, shiten) ? KyoFindBranch(l, c, bank, shiten)
                                                                  : KyoFindBank(l, c, bank)];
    return U(b.BankName) + "|" + b.BankKana + "|" + s.ShitenName + "|" + s.ShitenKana + "|" +
           std::to_string(s.ShitenCode);
  };
  std::vector<int32_t> grid;
  for (int32_t bank : {0, 1, 2, 3, 5, 7, 9, 10})
    for (int32_t shiten : {-1, 0, 1, 2, 10, 20, 100, 200, 999}) grid.push_back(bank), grid.push_back(shiten);
  // Each pair alone, and all at once with repeats, in chunks of the reader.
  std::vector<int32_t> many;
  for (int k = 0; k < 130; ++k) many.insert(many.end(), grid.begin(), grid.end());
  for (size_t i = 0; i < grid.size(); i += 2) {
    for (const std::vector<int32_t>& ask : {std::vector<int32_t>(grid.begin() + i, grid.begin() + i + 2), many}) {
      StKYOBANKDATA* cut = nullptr;
      long m = 0;
      ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&cut, &m, 1, ask.data(), static_cast<long>(ask.size() / 2)), 0)
          << kyotest::Dtl();
      EXPECT_LE(m, n);
      EXPECT_EQ(names(cut, m, grid[i], grid[i + 1]), names(all, n, grid[i], grid[i + 1]))
          << grid[i] << "/" << grid[i + 1] << " of " << ask.size() / 2;
      delete[] cut;
    }
  }
  StKYOBANKDATA* none = nullptr;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&none, &n, 1, nullptr, 0), 0);
  EXPECT_EQ(n, 1);
  delete[] none;
  delete[] all;
  EXPECT_EQ(ClGyomuMgr::Instance()->GetBankList(&none, &n, 1, nullptr, 2), -10007);
}

// The list cut to a run's codes holds, for the codes asked, exactly the
// whole list's entries of those codes and the first entry of each of their
// banks: found branches, a missing branch by its bank's first entry, banks
// without branches, unknown banks, a branch whose bank is not in the master
// (bank 8), and a branch (1, 1000) whose code pair shares its number with
// (2, 0) as the reader lists them.
TEST_F(BankData, BankListOfARunsCodesHoldsTheWholeListsEntriesOfThem) {
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 2, "二", "ﾆ");
  Branch(3, 1, "一", "ｲﾁ");
  Branch(1, 1000, "千", "ｾﾝ");
  Branch(8, 1, "親のない支店", "ｵﾔﾅｼ");
  StKYOBANKDATA* all = nullptr;
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&all, &n, 1), 0) << kyotest::Dtl();
  auto text = [](const StKYOBANKDATA& e) {
    return std::to_string(e.BankCode) + "/" + std::to_string(e.ShitenCode) + " " + U(e.BankName) + "|" + e.BankKana +
           "|" + e.ShitenName + "|" + e.ShitenKana;
  };
  // What the cut list must hold for the pairs asked, from the whole list.
  auto expected = [&](const std::vector<int32_t>& ask) {
    std::vector<std::string> want;
    for (long i = 1; i < n; ++i) {
      bool keep = false;
      for (size_t k = 0; k < ask.size() && !keep; k += 2)
        keep = all[i].BankCode == ask[k] &&
               (all[i].ShitenCode == ask[k + 1] || KyoFindBank(all, n, ask[k]) == i);
      if (keep) want.push_back(text(all[i]));
    }
    return want;
  };
  std::vector<int32_t> grid;
  for (int32_t bank : {0, 1, 2, 3, 5, 7, 8, 9, 10})
    for (int32_t shiten : {-1, 0, 1, 2, 10, 20, 100, 200, 999, 1000}) grid.push_back(bank), grid.push_back(shiten);
  // Each pair alone, bank 2 with bank 1's first branch, all at once with
  // repeats, and 6,404 pairs of banks 1 and 3, more than the reader puts in
  // one statement.
  std::vector<int32_t> many, wide;
  for (int k = 0; k < 50; ++k) many.insert(many.end(), grid.begin(), grid.end());
  for (int32_t bank : {3, 1})
    for (int32_t shiten = -1; shiten <= 3200; ++shiten) wide.insert(wide.end(), {bank, shiten});
  std::vector<std::vector<int32_t>> asks = {many, wide, {1, 100, 2, 0}};
  for (size_t i = 0; i < grid.size(); i += 2) asks.emplace_back(grid.begin() + i, grid.begin() + i + 2);
  for (const std::vector<int32_t>& ask : asks) {
    StKYOBANKDATA* cut = nullptr;
    long m = 0;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&cut, &m, 1, ask.data(), static_cast<long>(ask.size() / 2)), 0)
        << kyotest::Dtl();
    std::vector<std::string> got;
    for (long i = 1; i < m; ++i) got.push_back(text(cut[i]));
    EXPECT_EQ(got, expected(ask)) << ask[0] << "/" << ask[1] << " of " << ask.size() / 2;
    EXPECT_EQ(+cut[0].BankCode, 0);
    delete[] cut;
  }
  delete[] all;
}

// The cut list's entries, written out, for the codes a run may name: a
// bank with several branches (its first not asked), an employee with no
// bank (0/0), a bank without branches, a branch of a bank not in the
// master, and codes at the edges (branches 0, 999 and 1000, the largest
// codes, and a pair whose number bank * 1000 + branch is another's).
TEST_F(BankData, BankListOfARunsCodesGivesTheseEntries) {
  constexpr int32_t kMax = INT32_MAX;
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 5, "五", "ｺﾞ");
  Branch(3, 2, "二", "ﾆ");
  Branch(3, 1, "一", "ｲﾁ");
  Bank(9999, "端の銀行", "ﾊｼ");
  Branch(9999, 999, "九九九", "ｷｭｳ");
  Branch(9999, 0, "零", "ｾﾞﾛ");
  Branch(1, 1000, "千", "ｾﾝ");
  Branch(2, 0, "親のない支店", "ｵﾔﾅｼ");  // its number is (1, 1000)'s
  Bank(kMax, "最大銀行", "ｻｲﾀﾞｲ");
  Branch(kMax, kMax, "最大", "ｻｲﾀﾞｲ");
  Branch(kMax, -1, "負", "ﾌ");
  Bank(kMax - 1, "次の銀行", "ﾂｷﾞ");
  Branch(kMax - 1, 999, "次", "ﾂｷﾞ");  // its number is (kMax, -1)'s
  const std::string b1 = "みずなみ銀行|ﾐｽﾞﾅﾐ|", b3 = "三番銀行|ｻﾝﾊﾞﾝ|", b9 = "端の銀行|ﾊｼ|", bm = "最大銀行|ｻｲﾀﾞｲ|",
                    bn = "次の銀行|ﾂｷﾞ|", m = std::to_string(kMax), n = std::to_string(kMax - 1);
  struct Case {
    const char* what;
    std::vector<int32_t> ask;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"several branches, the first not asked", {3, 5}, {"3/1 " + b3 + "一|ｲﾁ", "3/5 " + b3 + "五|ｺﾞ"}},
      {"several branches, a missing one", {3, 4}, {"3/1 " + b3 + "一|ｲﾁ"}},
      {"several branches, all", {3, 1, 3, 2, 3, 5},
       {"3/1 " + b3 + "一|ｲﾁ", "3/2 " + b3 + "二|ﾆ", "3/5 " + b3 + "五|ｺﾞ"}},
      {"an employee with no bank", {0, 0}, {}},
      {"an employee with no bank beside one with", {0, 0, 5, 20},
       {"5/10 あさひな銀行|ｱｻﾋﾅ|中央支店|ﾁﾕｳｵｳ", "5/20 あさひな銀行|ｱｻﾋﾅ|北支店|ｷﾀ"}},
      {"a bank without branches", {9, 1}, {"9/-1 支店のない銀行|ｼﾃﾝﾅｼ||"}},
      {"an unknown bank", {4, 1}, {}},
      {"branch 0", {9999, 0}, {"9999/0 " + b9 + "零|ｾﾞﾛ"}},
      {"branch 999", {9999, 999}, {"9999/0 " + b9 + "零|ｾﾞﾛ", "9999/999 " + b9 + "九九九|ｷｭｳ"}},
      {"branch 1000 of a bank", {9999, 1000}, {"9999/0 " + b9 + "零|ｾﾞﾛ"}},
      {"branch 1000 found", {1, 1000}, {"1/100 " + b1 + "本店|ﾎﾝﾃﾝ", "1/1000 " + b1 + "千|ｾﾝ"}},
      {"a branch of a bank not in the master", {2, 0}, {}},
      {"the largest codes", {kMax, kMax}, {m + "/-1 " + bm + "負|ﾌ", m + "/" + m + " " + bm + "最大|ｻｲﾀﾞｲ"}},
      {"a number shared with another pair", {kMax, -1}, {m + "/-1 " + bm + "負|ﾌ"}},
      {"the other pair of that number", {kMax - 1, 999}, {n + "/999 " + bn + "次|ﾂｷﾞ"}},
      {"the smallest codes", {INT32_MIN, INT32_MIN}, {}},
  };
  auto text = [](const StKYOBANKDATA& e) {
    return std::to_string(e.BankCode) + "/" + std::to_string(e.ShitenCode) + " " + U(e.BankName) + "|" + e.BankKana +
           "|" + e.ShitenName + "|" + e.ShitenKana;
  };
  auto read = [&](const std::vector<int32_t>& ask) {
    StKYOBANKDATA* cut = nullptr;
    long count = 0;
    std::vector<std::string> got;
    EXPECT_EQ(ClGyomuMgr::Instance()->GetBankList(&cut, &count, 1, ask.data(), static_cast<long>(ask.size() / 2)), 0)
        << kyotest::Dtl();
    for (long i = 1; i < count; ++i) got.push_back(text(cut[i]));
    delete[] cut;
    return got;
  };
  // Each case as the first read, then all at once (one run of every code).
  std::vector<int32_t> all;
  std::set<std::string> every;
  for (const Case& c : cases) {
    ClGyomuMgr::Instance()->BankMasterChanged();
    EXPECT_EQ(read(c.ask), c.want) << c.what;
    all.insert(all.end(), c.ask.begin(), c.ask.end());
    every.insert(c.want.begin(), c.want.end());
  }
  ClGyomuMgr::Instance()->BankMasterChanged();
  const std::vector<std::string> got = read(all);
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), every);
  EXPECT_EQ(got.size(), every.size());
}

// A later run that names a new branch of a bank an earlier run read gets
// that branch with its bank's names, as the whole list holds it.
TEST_F(BankData, ALaterRunsNewBranchOfAKeptBankHasItsEntry) {
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 1, "一", "ｲﾁ");
  Branch(3, 2, "二", "ﾆ");
  ClGyomuMgr::Instance()->BankMasterChanged();
  for (const auto& [ask, name] : {std::pair<std::vector<int32_t>, std::string>{{3, 1}, "一"}, {{3, 2}, "二"}}) {
    StKYOBANKDATA* cut = nullptr;
    long m = 0;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&cut, &m, 1, ask.data(), 1), 0) << kyotest::Dtl();
    const long at = KyoFindBranch(cut, m, 3, ask[1]);
    ASSERT_NE(at, 0) << name;
    EXPECT_EQ(U(cut[at].ShitenName), name);
    EXPECT_EQ(U(cut[at].BankName), "三番銀行");
    delete[] cut;
  }
}

// Receiving-side rows of branches the paying side's rows never named still
// get their names, and the paying side keeps its own.
TEST_F(BankData, ReceivingRowsBeyondThePayingRowsGetTheirNames) {
  Transfer a, b;
  b.shain = 2, b.sakiBank = 3, b.sakiShiten = 1;
  Bank(3, "三番銀行", "ｻﾝﾊﾞﾝ");
  Branch(3, 1, "一", "ｲﾁ");
  Add(a), Add(b);
  ClBankPayProc p;
  ASSERT_EQ(p.Init(), 0);
  std::string moto = std::string(Query()).replace(std::string(Query()).find("order by"), 0, "where ShainCode = 1 ");
  ASSERT_EQ(p.CreateRecordset(moto.c_str()), 0) << kyotest::Dtl();
  StBPAYMTRXDATA before = Get(p, 1);
  ASSERT_EQ(p.CreateRecordsetSaki(Query()), 0) << kyotest::Dtl();
  ASSERT_EQ(p.SubTotalsSaki().size(), 2u);
  int seen = 0;
  for (const StBPAYPRNPAGEDATA& page : p.ListPagesSaki())
    for (const StBPAYDISPINDEX& l : page.Lines)
      if (l.Kind == 1 && p.RowSaki(l.Row)->SakiBankCode == 3) {
        ++seen;
        ASSERT_NE(p.GetBank(l.Shiten), nullptr);
        EXPECT_EQ(U(p.GetBank(l.Bank)->BankName), "三番銀行");
        EXPECT_EQ(U(p.GetBank(l.Shiten)->ShitenName), "一");
      }
  EXPECT_EQ(seen, 1);
  StBPAYMTRXDATA after = Get(p, 1);
  EXPECT_EQ(U(after.BankName), U(before.BankName));
  EXPECT_EQ(U(after.ShitenName), U(before.ShitenName));
  EXPECT_EQ(p.GetDataCnt(1), 3);
}

TEST_F(BankData, PayingAccountOutsideTheBankListIsNoChoice) {
  Transfer a, b;
  b.shain = 2, b.motoBank = 8, b.motoShiten = 1;  // bank 8 is not in the list
  Add(a), Add(b);
  ClBankPayProc p;
  Load(p);
  std::vector<StBPAYMOTOBANKCOMBODATA*> list;
  ASSERT_EQ(p.GetCompMotoBankData(&list), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(U(list[0]->BankName), "みずなみ銀行");
  EXPECT_STREQ(list[0]->BankKana, "ﾐｽﾞﾅﾐ");
  EXPECT_STREQ(list[0]->ClientCode, "123");
  long n = 0;
  EXPECT_EQ(p.GetMotoBankShainCnt(*list[0], &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(p.GetFurikomiKind(*p.Row(0)), 2);
  for (auto* c : list) delete c;
  EXPECT_EQ(p.CreateRecordset("select * from TFURI where 1 = 0"), -10800);
  EXPECT_EQ(p.GetDataCnt(1), 0);
}

TEST_F(BankData, TransferDateWindow) {
  CConvYmd ymd;
  LONG lo = 0, hi = 0;
  ymd.GetFutureDate(20240315, -181, &lo);
  ymd.GetFutureDate(20240315, 184, &hi);
  LONG lo1 = 0, hi1 = 0;
  ymd.GetFutureDate(lo, 1, &lo1);
  ymd.GetFutureDate(hi, -1, &hi1);
  EXPECT_EQ(lo, 20230916);
  EXPECT_EQ(hi, 20240915);
  EXPECT_EQ(ClBankPayProc::CheckEffectiveRange(lo, 20240315, 20240315), 0);
  EXPECT_EQ(ClBankPayProc::CheckEffectiveRange(lo1, 20240315, 20240315), 1);
  EXPECT_EQ(ClBankPayProc::CheckEffectiveRange(hi, 20240315, 20240315), 0);
  EXPECT_EQ(ClBankPayProc::CheckEffectiveRange(hi1, 20240315, 20240315), 1);
  EXPECT_EQ(ClBankPayProc::CheckEffectiveRange(20240101, 20240230, 20240315), 0);  // no such day
}

}  // namespace
