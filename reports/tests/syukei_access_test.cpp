// The tallies' data access: the call texts it sends, and the procedures'
// rows on a generated company (both engines), checked against the rows
// of the company's own tables added up here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "PayItemMap.h"
#include "SyukeiRecords.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k020/ClK020Access.h"
#include "k030/ClK030Access.h"
#include "win/oledate.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

template <class R>
std::vector<R> SyukeiRows(IZAMDatabase* db, const char* code, const std::string& where = "") {
  return wmtest::TableRows<R>(db, code, where.empty() ? "" : " WHERE " + where);
}

// ---- call texts ------------------------------------------------------------

struct CallCase {
  const char* name;
  std::function<void(ClK020Access&, ClK030Access&, bool k030)> call;
  const char* k020;
  const char* k030;
};

TEST(SyukeiCallText, EveryOperationSendsItsCallTextOnBothTallies) {
  long n = 0;
  char buf[256] = {};
  StK020SYUKEILAYOUT layout{};
  wp::PartsToDate(2025, 4, 1, 9, 5, 7, &layout.UpdateYMD);
  std::strcpy(layout.List1[0], "12001");
  std::strcpy(layout.List1[1], "O'K");
  std::strcpy(layout.List2[10], "13001");
  int32_t rounds[321] = {};
  const CallCase cases[] = {
      {"all departments", [&](auto& a, auto& b, bool k) { k ? b.ReadBumnInfo(0, 0, 0, &n) : a.ReadBumnInfo(0, 0, 0, &n); },
       "{call kwen_sp_K020_ReadBumnInfoAll}", "{call kwen_sp_K030_ReadBumnInfoAll}"},
      {"small with middle 0", [&](auto& a, auto& b, bool k) { k ? b.ReadBumnInfo(3, 0, 5, &n) : a.ReadBumnInfo(3, 0, 5, &n); },
       "{call kwen_sp_K020_ReadBumnInfoSho(3, 0, 5)}", "{call kwen_sp_K030_ReadBumnInfoSho(3, 0, 5)}"},
      {"middle", [&](auto& a, auto& b, bool k) { k ? b.ReadBumnInfo(3, 2, 0, &n) : a.ReadBumnInfo(3, 2, 0, &n); },
       "{call kwen_sp_K020_ReadBumnInfoChu(3, 2)}", "{call kwen_sp_K030_ReadBumnInfoChu(3, 2)}"},
      {"large", [&](auto& a, auto& b, bool k) { k ? b.ReadBumnInfo(3, 0, 0, &n) : a.ReadBumnInfo(3, 0, 0, &n); },
       "{call kwen_sp_K020_ReadBumnInfoDai(3)}", "{call kwen_sp_K030_ReadBumnInfoDai(3)}"},
      {"employees of all groups",
       [&](auto& a, auto& b, bool k) { k ? b.ReadShainInfo(202501, 202503, 1, 0, &n) : a.ReadShainInfo(0, 202501, 202503, 1, &n); },
       "{call kwen_sp_K020_ReadShainInfoGroupAll3(202501, 202503, 1)}", "{call kwen_sp_K030_ReadShainInfo3(202501, 202503, 1)}"},
      {"employees of group 2: third in K020, last in K030",
       [&](auto& a, auto& b, bool k) { k ? b.ReadShainInfo(202501, 202503, 1, 2, &n) : a.ReadShainInfo(2, 202501, 202503, 1, &n); },
       "{call kwen_sp_K020_ReadShainInfoGroup3(202501, 202503, 2, 1)}",
       "{call kwen_sp_K030_ReadShainInfo4(202501, 202503, 1, 2)}"},
      {"header", [&](auto& a, auto& b, bool k) { k ? b.ReadBhedInfo(1, 2, 0, &n) : a.ReadPhedInfo(1, 2, 0, &n); },
       "{call kwen_sp_K020_ReadPhedInfo(1, 2, 0)}", "{call kwen_sp_K030_ReadBhedInfo4(1, 2, 0)}"},
      {"attendance rows", [&](auto& a, auto& b, bool k) { k ? b.ReadBkinInfo(1, 2, 2, &n) : a.ReadPkinInfo(1, 2, 2, &n); },
       "{call kwen_sp_K020_ReadPkinInfo3(1, 2, 2)}", "{call kwen_sp_K030_ReadBkinInfo3(1, 2, 2)}"},
      {"payment rows", [&](auto& a, auto& b, bool k) { k ? b.ReadBskuInfo(1, 2, 0, &n) : a.ReadPskuInfo(1, 2, 0, &n); },
       "{call kwen_sp_K020_ReadPskuInfo3(1, 2, 0)}", "{call kwen_sp_K030_ReadBskuInfo3(1, 2, 0)}"},
      {"deduction rows", [&](auto& a, auto& b, bool k) { k ? b.ReadBkojInfo(1, 2, 0, &n) : a.ReadPkojInfo(1, 2, 0, &n); },
       "{call kwen_sp_K020_ReadPkojInfo3(1, 2, 0)}", "{call kwen_sp_K030_ReadBkojInfo3(1, 2, 0)}"},
      {"year-end rows", [&](auto& a, auto& b, bool k) { k ? b.GetNdatInfo(1, 2, &n) : a.GetNdatInfo(1, 2, &n); },
       "{call kwen_sp_K020_GetNdatInfo(1, 1, 1, 1, 1, 2)}", "{call kwen_sp_K030_GetNdatInfo(1, 1, 1, 2, 1, 2)}"},
      {"attendance names", [&](auto& a, auto& b, bool k) { k ? b.ReadBkinRowsName(1, 2, 6, &n) : a.ReadPkinRowsName(1, 2, 6, &n); },
       "{call kwen_sp_K020_ReadPkinRowsName2(1, 2, 6)}", "{call kwen_sp_K030_ReadBkinRowsName2(1, 2, 6)}"},
      {"payment names", [&](auto& a, auto& b, bool k) { k ? b.ReadBskuRowsName(1, 2, 3, &n) : a.ReadPskuRowsName(1, 2, 3, &n); },
       "{call kwen_sp_K020_ReadPskuRowsName2(1, 2, 3)}", "{call kwen_sp_K030_ReadBskuRowsName2(1, 2, 3)}"},
      {"deduction names", [&](auto& a, auto& b, bool k) { k ? b.ReadBkojRowsName(1, 2, 1, &n) : a.ReadPkojRowsName(1, 2, 1, &n); },
       "{call kwen_sp_K020_ReadPkojRowsName2(1, 2, 1)}", "{call kwen_sp_K030_ReadBkojRowsName2(1, 2, 1)}"},
      {"form settings", [&](auto& a, auto& b, bool k) { k ? b.ReadSmd2Info(&n) : a.ReadSmd2Info(&n); },
       "{call kwen_sp_K050_ReadSmd2Info(1, 1)}", "{call kwen_sp_K050_ReadSmd2Info(2, 2)}"},
      {"group items", [&](auto& a, auto& b, bool k) { k ? b.ReadGroupItemInfoNoSelect(&n) : a.ReadGroupItemInfo(3, &n); },
       "{call kwen_sp_K020_ReadGroupItemInfo(3)}", "{call kwen_sp_K030_ReadGroupItemInfoNoSelect}"},
      {"group items of any group",
       [&](auto& a, auto& b, bool k) { k ? b.ReadGroupItemInfoNoSelect(&n) : a.ReadGroupItemInfoNoSelect(1, &n); },
       "{call kwen_sp_K020_ReadGroupItemInfoNoSelect(1)}", "{call kwen_sp_K030_ReadGroupItemInfoNoSelect}"},
      {"attendance names of the group",
       [&](auto& a, auto& b, bool k) { k ? b.ReadBkinRowsNameAll(1, 2, &n) : a.ReadPkinRowsNameSelectGroup(3, 1, 2, &n); },
       "{call kwen_sp_K020_ReadPkinRowsNameSelectGroup(1, 2, 3)}", "{call kwen_sp_K030_ReadBkinRowsNameAll(1, 2)}"},
      {"payment and deduction names of the group",
       [&](auto& a, auto& b, bool k) { k ? b.ReadBskjRowsNameAll(1, 2, &n) : a.ReadPskjRowsNameSelectGroup(3, 1, 2, &n); },
       "{call kwen_sp_K020_ReadPskjRowsNameSelectGroup(1, 2, 3)}", "{call kwen_sp_K030_ReadBskjRowsNameAll(1, 2)}"},
      {"item", [&](auto& a, auto& b, bool k) { k ? b.GetItemItem(buf, "22001", &n) : a.GetItemItem(buf, "12001", &n); },
       "{call kwen_sp_K020_GetItemItem('12001')}", "{call kwen_sp_K030_GetItemItem('22001')}"},
      {"a key with a quote", [&](auto& a, auto& b, bool k) { k ? b.GetBkinNowItem(buf, "1' OR '1") : a.GetPkinNowItem(buf, "1' OR '1"); },
       "{call kwen_sp_K020_GetPkinNowItem('1'' OR ''1')}", "{call kwen_sp_K030_GetBkinNowItem('1'' OR ''1')}"},
      {"payment now-item", [&](auto& a, auto& b, bool k) { k ? b.GetBskuNowItem(buf, "x") : a.GetPskuNowItem(buf, "x"); },
       "{call kwen_sp_K020_GetPskuNowItem('x')}", "{call kwen_sp_K030_GetBskuNowItem('x')}"},
      {"deduction now-item", [&](auto& a, auto& b, bool k) { k ? b.GetBkojNowItem(buf, "x") : a.GetPkojNowItem(buf, "x"); },
       "{call kwen_sp_K020_GetPkojNowItem('x')}", "{call kwen_sp_K030_GetBkojNowItem('x')}"},
      {"department code",
       [&](auto& a, auto& b, bool k) {
         long d, c, s;
         k ? b.GetBumonCode(&d, &c, &s, buf, 123, &n) : a.GetBumonCode(&d, &c, &s, buf, 123, &n);
       },
       "{call kwen_sp_K020_GetBumonCode(123)}", "{call kwen_sp_K030_GetBumonCode(123)}"},
      {"layout", [&](auto& a, auto& b, bool k) { k ? b.ReadSyukeiLayout(&layout, &n) : a.ReadSyukeiLayout(&layout, &n); },
       "{call kwen_sp_K020_ReadSyukeiLayout}", "{call kwen_sp_K030_ReadSyukeiLayout}"},
      {"layout write: 23 quoted texts",
       [&](auto& a, auto& b, bool k) { k ? b.UpdateSyukeiLayout(&layout) : a.UpdateSyukeiLayout(&layout); },
       "{call kwen_sp_K020_UpdateSyukeiLayout('2025-04-01 09:05:07', '12001', 'O''K', '', '', '', '', '', '', '', '', "
       "'', '', '', '', '', '', '', '', '', '', '', '13001')}",
       "{call kwen_sp_K030_UpdateSyukeiLayout('2025-04-01 09:05:07', '12001', 'O''K', '', '', '', '', '', '', '', '', "
       "'', '', '', '', '', '', '', '', '', '', '', '13001')}"},
      {"rounds", [&](auto&, auto& b, bool) { b.SyouyoSiharaiData(2025, rounds); }, nullptr,
       "{call kwen_sp_K030_SyouyoSiharaiData( 2025 )}"},
  };
  // No company is open: the calls fail, the texts are what they sent.
  ClK020Access a;
  ClK030Access b;
  for (const CallCase& c : cases) {
    if (c.k020) {
      c.call(a, b, false);
      EXPECT_STREQ(a.LastCall(), c.k020) << c.name;
    }
    c.call(a, b, true);
    EXPECT_STREQ(b.LastCall(), c.k030) << c.name;
  }
}

TEST(SyukeiCallText, NullArgumentsSendNothing) {
  ClK020Access a;
  char buf[32];
  long n = 7, d, c;
  EXPECT_EQ(a.ReadBumnInfo(0, 0, 0, nullptr), -10007);
  EXPECT_EQ(a.ReadPhedInfo(1, 2, 0, nullptr), -10007);
  EXPECT_EQ(a.GetItemItem(nullptr, "1", &n), -10007);
  EXPECT_EQ(a.GetItemItem(buf, nullptr, &n), -10007);
  EXPECT_EQ(a.GetBumonCode(&d, &c, nullptr, buf, 1, &n), -10007);
  EXPECT_EQ(a.UpdateSyukeiLayout(nullptr), -10007);
  EXPECT_EQ(a.GetCacheData(ClSyukeiAccess::kHed, 0, nullptr, 412), -10007);
  EXPECT_EQ(ClK030Access().SyouyoSiharaiData(2025, nullptr), -10007);
  // The bonus tally keeps fourteen result sets.
  ClK030Access b;
  EXPECT_EQ(b.GetCacheData(ClSyukeiAccess::kKinGroup, 0, buf, 9), -10007);
  EXPECT_STREQ(a.LastCall(), "");
}


// ---- procedures on a generated company --------------------------------------

class SyukeiProcTest : public ::testing::Test {
 protected:
  static constexpr int32_t kFrom = 202510, kTo = 202512;
  void SetUp() override {
    company_.Open("wm-k020", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings settings;
    settings.employees = 40;
    settings.departments = 12;
    settings.firstMonth = 202501;  // a whole year for its year-end rows
    settings.lastMonth = kTo;
    settings.attendanceItems = 4;
    settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), settings, nullptr, &error), 0) << error;
  }
  void TearDown() override { company_.Close(); }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { Db()->Execute(sql.c_str()); }
  wmtest::OpenCompany company_;
};

template <class T>
T SyukeiAt(const void* rec, size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
  return v;
}

TEST_F(SyukeiProcTest, PayHeaderSumsFollowTheItemMapAndTheKindFilter) {
  // Two employees retire around the period's end: on its last day (retired)
  // and on the day after (still in service for this period).
  std::vector<StSHEDINFO> staff = SyukeiRows<StSHEDINFO>(Db(), "SHED", "SHEDT_TaishokuYMD IS NULL");
  ASSERT_GE(staff.size(), 10u);
  const int32_t leftOnLastDay = staff[1].ShainID, leftAfter = staff[2].ShainID;
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-12-31 00:00:00' WHERE SHEDT_ShainID = " + std::to_string(leftOnLastDay));
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2026-01-01 00:00:00' WHERE SHEDT_ShainID = " + std::to_string(leftAfter));
  ClK020Access acc;
  std::map<int, std::set<int32_t>> byKind;
  for (long kind : {0L, 1L, 2L}) {
    long n = -1;
    ASSERT_EQ(acc.ReadShainInfo(0, kFrom, kTo, kind, &n), 0);
    int32_t prev = -1;
    for (long i = 0; i < n; ++i) {
      StK020SHAININFO e{};
      ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kShain, i, &e, sizeof e), 0);
      EXPECT_GT(+e.ShainCode, prev) << "code order";
      prev = e.ShainCode;
      byKind[int(kind)].insert(e.ShainCode);
    }
  }
  EXPECT_TRUE(byKind[1].count(leftAfter));
  EXPECT_FALSE(byKind[1].count(leftOnLastDay));
  EXPECT_TRUE(byKind[2].count(leftOnLastDay));
  EXPECT_EQ(byKind[0].size(), byKind[1].size() + byKind[2].size());
  // The header rows of all employees against PHEDT added up here.
  std::map<int32_t, std::vector<StPHEDINFO>> raw;
  for (const StPHEDINFO& h : SyukeiRows<StPHEDINFO>(Db(), "PHED", "PHEDT_PayYM >= 202510 AND PHEDT_PayYM <= 202512"))
    raw[+h.ShainID].push_back(h);
  long n = 0;
  ASSERT_EQ(acc.ReadPhedInfo(kFrom, kTo, 0, &n), 0);
  ASSERT_EQ(size_t(n), raw.size());
  EXPECT_EQ(byKind[0].size(), raw.size()) << "every employee listed has a header";
  const char* const order[] = {"11001", "11002", "11003", "11004", "11005", "11008", "11006", "11007", "11011", "11010",
                               "11009", "11012", "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11020"};
  for (long i = 0; i < n; ++i) {
    StK020PHEDINFO r{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kHed, i, &r, sizeof r), 0);
    const std::vector<StPHEDINFO>& rows = raw[r.ShainCode];
    ASSERT_FALSE(rows.empty()) << r.ShainCode;
    for (int k = 0; k < 20; ++k) {
      size_t off = 0;
      for (const dacr::HeaderItem& m : dacr::kPhedKintai)
        if (std::strcmp(m.code, order[k]) == 0) off = m.offset;
      int32_t want = 0;
      for (const StPHEDINFO& h : rows) want += SyukeiAt<int32_t>(&h, off);
      EXPECT_EQ(+r.Kintai[k], want) << order[k];
    }
    int64_t want[41] = {};
    for (const StPHEDINFO& h : rows) {
      for (int k = 0; k < 18; ++k) want[k] += SyukeiAt<int64_t>(&h, dacr::kPhedShikyu[k].offset);
      const int64_t rest[] = {h.ShikyuKinTaxationTotal, h.ShikyuKinTaxFreeTotal, h.ShikyuKinTotal,
                              h.KenpoKinShain - h.KodomoShienKinShain, h.KaigoKinShain, h.KoseiKinShain,
                              h.KikinKinShain, h.KoyoKinShain, h.ShakaihokenTotalShain, h.TaxTaishou,
                              h.IncomeTaxJisitu, h.ResidentTax, h.KojoTotalKin, h.PrevHasuKin, h.CurrentHasuKin,
                              h.NenchoGaku, h.SonotaKinTotal, h.KojogoShikyuKin, h.JitsuShikyuKin,
                              h.FurikomiTotalKin, h.PayGenkinKin, h.GenbutsuTotal, h.KodomoShienKinShain};
      for (int k = 0; k < 23; ++k) want[18 + k] += rest[k];
    }
    for (int k = 0; k < 41; ++k) EXPECT_EQ(+r.Kin[k], want[k]) << "currency column " << k << " of " << r.ShainCode;
  }
  // The payment total of the header is no zero column.
  StK020PHEDINFO first{};
  ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kHed, 0, &first, sizeof first), 0);
  EXPECT_GT(+first.Kin[20], 0);
  // The retired employee's header goes with kind 2 only.
  ASSERT_EQ(acc.ReadPhedInfo(kFrom, kTo, 1, &n), 0);
  EXPECT_EQ(size_t(n), byKind[1].size());
}

TEST_F(SyukeiProcTest, ItemRowsAreSummedPerEmployeeItemAndKindInOrder) {
  ClK020Access acc;
  // Attendance: PKINT added up here, by (employee, item, kind).
  std::map<std::tuple<int32_t, std::string, int32_t>, int64_t> want;
  for (const StPKININFO& r : SyukeiRows<StPKININFO>(Db(), "PKIN", "PKINT_PayYM >= 202510 AND PKINT_PayYM <= 202512"))
    want[{+r.ShainId, r.KintaiId, +r.ItemKind}] += r.TimeCount;
  ASSERT_FALSE(want.empty());
  long n = 0;
  ASSERT_EQ(acc.ReadPkinInfo(kFrom, kTo, 0, &n), 0);
  ASSERT_EQ(size_t(n), want.size());
  auto it = want.begin();
  for (long i = 0; i < n; ++i, ++it) {
    StK020PKININFO r{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kKin, i, &r, sizeof r), 0);
    EXPECT_EQ(std::make_tuple(+r.ShainCode, std::string(r.ItemCode), +r.ItemKind), it->first) << "row " << i;
    EXPECT_EQ(+r.Value, it->second);
    EXPECT_NE(r.ItemName[0], '\0');
  }
  // Payments and deductions of PSKJT.
  for (int type : {2, 3}) {
    std::map<std::pair<int32_t, std::string>, int64_t> sums;
    for (const StPSKJINFO& r : SyukeiRows<StPSKJINFO>(
             Db(), "PSKJ", "PSKJT_PayYM >= 202510 AND PSKJT_PayYM <= 202512 AND PSKJT_ItemType = " + std::to_string(type)))
      sums[{+r.ShainId, r.ItemId}] += r.Amount;
    ASSERT_FALSE(sums.empty()) << type;
    ASSERT_EQ(type == 2 ? acc.ReadPskuInfo(kFrom, kTo, 0, &n) : acc.ReadPkojInfo(kFrom, kTo, 0, &n), 0);
    ASSERT_EQ(size_t(n), sums.size());
    auto s = sums.begin();
    for (long i = 0; i < n; ++i, ++s) {
      StK020PSKUINFO r{};
      ASSERT_EQ(acc.GetCacheData(type == 2 ? ClSyukeiAccess::kSku : ClSyukeiAccess::kKoj, i, &r, sizeof r), 0);
      EXPECT_EQ(std::make_pair(+r.ShainCode, std::string(r.ItemCode)), s->first);
      EXPECT_EQ(+r.Kin, s->second);
      EXPECT_EQ(+r.ItemKind, 1);
    }
  }
  // Row names of a kind in code order; the group's names; the latest name.
  auto names = [&](ClSyukeiAccess::Slot slot, long count) {
    std::vector<std::string> v;
    for (long i = 0; i < count; ++i) {
      StK020ROWSNAME r{};
      EXPECT_EQ(acc.GetCacheData(slot, i, &r, sizeof r), 0);
      v.push_back(r.ItemCode);
    }
    return v;
  };
  ASSERT_EQ(acc.ReadPkinRowsName(kFrom, kTo, 4, &n), 0);
  EXPECT_EQ(names(ClSyukeiAccess::kKinNames, n), (std::vector<std::string>{"11101", "11104"}));
  ASSERT_EQ(acc.ReadPskuRowsName(kFrom, kTo, 1, &n), 0);
  const std::vector<std::string> pay = names(ClSyukeiAccess::kSkuNames, n);
  EXPECT_EQ(pay, (std::vector<std::string>{"12101", "12102"}));
  ASSERT_EQ(acc.ReadPkojRowsName(kFrom, kTo, 1, &n), 0);
  EXPECT_EQ(names(ClSyukeiAccess::kKojNames, n), (std::vector<std::string>{"13101"}));
  ASSERT_EQ(acc.ReadPkinRowsNameSelectGroup(1, kFrom, kTo, &n), 0);
  EXPECT_EQ(names(ClSyukeiAccess::kKinGroup, n), (std::vector<std::string>{"11101", "11102", "11103", "11104"}));
  // A name changed in the last month is the item's name now.
  Exec("UPDATE PKINT SET PKINT_ItemName = '新名称' WHERE PKINT_KintaiId = '11102' AND PKINT_PayYM = 202512");
  char now[13] = {};
  ASSERT_EQ(acc.GetPkinNowItem(now, "11102"), 0);
  EXPECT_STREQ(now, "新名称");
  char none[13] = {};
  ASSERT_EQ(acc.GetPkinNowItem(none, "1' OR '1"), 0);
  EXPECT_STREQ(none, "") << "a quote in a key stays inside its argument";
}

// The codes with attendance, or payment and deduction rows (types 2 and
// 3), in the period, of every pay group (0) and of one, against the stored
// rows: rows of no kind among them, a type 1 row and rows outside the
// period or of another group left out; in code order.
TEST_F(SyukeiProcTest, GroupCodesAreEachCodeWithARowInThePeriodAndGroup) {
  const std::vector<StPSKJINFO> some = SyukeiRows<StPSKJINFO>(Db(), "PSKJ", "PSKJT_PayYM = 202511");
  ASSERT_FALSE(some.empty());
  const std::string e = std::to_string(some[0].ShainId), g = std::to_string(some[0].GroupID);
  const std::string other = std::to_string(some[0].GroupID + 7);
  Exec("INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_GroupID, PSKJT_ItemType, PSKJT_ItemKind) "
       "VALUES (202511, " + e + ", '99995', " + g + ", 2, NULL), (202511, " + e + ", '99994', " + g + ", 1, 1), "
       "(202601, " + e + ", '99993', " + g + ", 3, 1), (202511, " + e + ", '99991', " + other + ", 3, 1)");
  Exec("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_GroupID, PKINT_ItemKind) VALUES (202511, " +
       e + ", '99992', " + g + ", NULL), (202511, " + e + ", '99990', " + other + ", 4)");
  ClK020Access acc;
  for (const int32_t group : {0, +some[0].GroupID, some[0].GroupID + 7, some[0].GroupID + 8}) {
    std::set<std::string> kin, skj;
    for (const StPKININFO& r : SyukeiRows<StPKININFO>(Db(), "PKIN"))
      if (r.PayYM >= kFrom && r.PayYM <= kTo && (group == 0 || r.GroupID == group)) kin.insert(r.KintaiId);
    for (const StPSKJINFO& r : SyukeiRows<StPSKJINFO>(Db(), "PSKJ"))
      if (r.PayYM >= kFrom && r.PayYM <= kTo && (r.ItemType == 2 || r.ItemType == 3) && (group == 0 || r.GroupID == group))
        skj.insert(r.ItemId);
    if (group == some[0].GroupID) EXPECT_TRUE(kin.count("99992") && skj.count("99995") && !skj.count("99991"));
    if (group == 0) EXPECT_TRUE(kin.count("99990") && skj.count("99991") && !skj.count("99994") && !skj.count("99993"));
    for (const bool items : {false, true}) {
      long n = -1;
      ASSERT_EQ(items ? acc.ReadPskjRowsNameSelectGroup(group, kFrom, kTo, &n)
                      : acc.ReadPkinRowsNameSelectGroup(group, kFrom, kTo, &n),
                0);
      std::vector<std::string> got;
      for (long i = 0; i < n; ++i) {
        StK020ROWSNAME r{};
        ASSERT_EQ(acc.GetCacheData(items ? ClSyukeiAccess::kSkjGroup : ClSyukeiAccess::kKinGroup, i, &r, sizeof r), 0);
        got.push_back(r.ItemCode);
      }
      const std::set<std::string>& want = items ? skj : kin;
      EXPECT_EQ(got, std::vector<std::string>(want.begin(), want.end())) << group << (items ? " items" : " attendance");
    }
  }
}

TEST_F(SyukeiProcTest, YearEndLayoutRoundsGroupItemsAndLookups) {
  // Four year-end rows reflected in November's pay.
  std::vector<StNDATINFO> ye = SyukeiRows<StNDATINFO>(Db(), "NDAT");
  ASSERT_GE(ye.size(), 4u);
  std::map<int32_t, std::pair<int64_t, int64_t>> want;
  for (size_t i = 0; i < 4; ++i) {
    Exec("UPDATE NDATT SET NDATT_NenchoHaneiPayYM = 202511, NDATT_NenchoYearTaxKin = " + std::to_string(1000 * (i + 1)) +
         " WHERE NDATT_ShainID = " + std::to_string(ye[i].ShainID) + " AND NDATT_NenchoYY = " +
         std::to_string(ye[i].NenchoYY));
    want[+ye[i].ShainID] = {ye[i].PayIncomeTaxTotal + ye[i].BonusIncomeTax + ye[i].ZenshokuIncomeTaxTotal,
                           int64_t(1000 * (i + 1)) * 10000};
  }
  ClK020Access acc;
  long n = 0;
  ASSERT_EQ(acc.GetNdatInfo(kFrom, kTo, &n), 0);
  ASSERT_EQ(n, 4);
  auto w = want.begin();
  for (long i = 0; i < n; ++i, ++w) {
    StK020NDATINFO r{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kNdat, i, &r, sizeof r), 0);
    EXPECT_EQ(+r.ShainCode, w->first);
    EXPECT_EQ(+r.Withheld, w->second.first);
    EXPECT_EQ(+r.Annual, w->second.second);
  }
  ASSERT_EQ(acc.GetNdatInfo(202601, 202612, &n), 0);
  EXPECT_EQ(n, 0);
  // The layout: none yet, then written, read back, written again in place.
  StK020SYUKEILAYOUT lay{};
  ASSERT_EQ(acc.ReadSyukeiLayout(&lay, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(wp::PartsToDate(2025, 4, 1, 9, 5, 7, &lay.UpdateYMD));
  std::strcpy(lay.List1[0], "12001"), std::strcpy(lay.List1[10], "O'K"), std::strcpy(lay.List2[3], "13006");
  ASSERT_EQ(acc.UpdateSyukeiLayout(&lay), 0);
  std::strcpy(lay.List2[4], "13007");
  ASSERT_EQ(acc.UpdateSyukeiLayout(&lay), 0);
  StK020SYUKEILAYOUT back{};
  ASSERT_EQ(acc.ReadSyukeiLayout(&back, &n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(back.List1[0], "12001");
  EXPECT_STREQ(back.List1[10], "O'K");
  EXPECT_STREQ(back.List2[3], "13006");
  EXPECT_STREQ(back.List2[4], "13007");
  EXPECT_STREQ(back.List1[5], "");
  EXPECT_NEAR(+back.UpdateYMD, +lay.UpdateYMD, 1.0 / 86400);
  EXPECT_NEAR(+back.CreateYMD, +lay.UpdateYMD, 1.0 / 86400);
  // The bonus tally's layout is a row of its own.
  ClK030Access bon;
  ASSERT_EQ(bon.ReadSyukeiLayout(&back, &n), 0);
  EXPECT_EQ(n, 0);
  // Rounds: a year with rounds 1 and 3 only keeps their positions.
  Exec("INSERT INTO BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate3) VALUES (2030, '2030-07-10 00:00:00', "
       "'2030-12-10 00:00:00')");
  int32_t list[321] = {};
  ASSERT_EQ(bon.SyouyoSiharaiData(2030, list), 0);
  ASSERT_GE(list[0], 2);
  EXPECT_EQ(list[list[0] - 1], 203001);
  EXPECT_EQ(list[list[0]], 203003);
  EXPECT_EQ(list[list[0] - 1 + 160], 7);
  EXPECT_EQ(list[list[0] + 160], 12);
  for (int i = 1; i < list[0]; ++i) EXPECT_LT(list[i], list[i + 1]) << "ascending";
  ASSERT_EQ(bon.SyouyoSiharaiData(1990, list), 1);
  EXPECT_EQ(list[0], 0);
  // 165 rounds of 2040-2072 and those before: the newest 160 stay, in order.
  for (int y = 2040; y <= 2072; ++y) {
    std::string v = std::to_string(y);
    Exec("INSERT INTO BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3, BCLDT_BonusDate4, "
         "BCLDT_BonusDate5) VALUES (" + v + ", '" + v + "-01-10 00:00:00', '" + v + "-03-10 00:00:00', '" + v +
         "-06-10 00:00:00', '" + v + "-09-10 00:00:00', '" + v + "-12-10 00:00:00')");
  }
  ASSERT_EQ(bon.SyouyoSiharaiData(2072, list), 0);
  EXPECT_EQ(list[0], 160);
  EXPECT_EQ(list[1], 204101);
  EXPECT_EQ(list[160], 207205);
  EXPECT_EQ(list[161], 1);
  EXPECT_EQ(list[320], 12);
  // Group items: selection 0 and 1 side by side.
  Exec("UPDATE GITMT SET GITMT_GroupItemFlag = 0");
  Exec("UPDATE GITMT SET GITMT_GroupItemFlag = 1 WHERE GITMT_ItemId = '12101'");
  long all = 0, flagged = 0;
  ASSERT_EQ(acc.ReadGroupItemInfoNoSelect(0, &all), 0);
  ASSERT_EQ(acc.ReadGroupItemInfoNoSelect(1, &flagged), 0);
  EXPECT_GT(all, flagged);
  ASSERT_EQ(flagged, 1);
  StK020ROWSNAME code{};
  ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kNoSelect1, 0, &code, sizeof code), 0);
  EXPECT_STREQ(code.ItemCode, "12101");
  ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kNoSelect0, all - 1, &code, sizeof code), 0);
  ASSERT_EQ(bon.ReadGroupItemInfoNoSelect(&n), 0);
  EXPECT_EQ(n, all);
  bool seen = false;
  for (long i = 0; i < n; ++i) {
    StK020GROUPITEM g{};
    ASSERT_EQ(bon.GetCacheData(ClSyukeiAccess::kGroupItem, i, &g, sizeof g), 0);
    if (std::string(g.ItemCode) != "12101") continue;
    seen = true;
    EXPECT_EQ(+g.Value, 1);
  }
  EXPECT_TRUE(seen);
  // The department of an id; none for an unknown id.
  long d = -1, c = -1, sh = -1;
  char name[21] = {};
  std::vector<StBUMNINFO> depts = SyukeiRows<StBUMNINFO>(Db(), "BUMN");
  ASSERT_FALSE(depts.empty());
  ASSERT_EQ(acc.GetBumonCode(&d, &c, &sh, name, depts.back().DeptCode, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(d, +depts.back().DaiIchiCode);
  EXPECT_STREQ(name, depts.back().DeptName);
  ASSERT_EQ(acc.GetBumonCode(&d, &c, &sh, name, 99999, &n), 0);
  EXPECT_EQ(n, 0);
  // Departments under a large one, by (large, middle, small).
  ASSERT_EQ(acc.ReadBumnInfo(1, 0, 0, &n), 0);
  int last = -1;
  for (long i = 0; i < n; ++i) {
    StK020BUMNINFO b{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kBumn, i, &b, sizeof b), 0);
    EXPECT_EQ(+b.DaiCode, 1);
    EXPECT_GT(+b.ChuCode * 10 + b.ShoCode, last);
    last = b.ChuCode * 10 + b.ShoCode;
  }
  EXPECT_GT(n, 1);
  // The pay counter of a group: found, missing with a count, missing without.
  StPCNTINFO pc{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetPcntInfo(&pc, 2, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(pc.GroupName, "日給");
  ASSERT_EQ(ClGyomuMgr::Instance()->GetPcntInfo(&pc, 9, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(pc.GroupName, "日給") << "a missing group leaves the record as it was";
  EXPECT_EQ(ClGyomuMgr::Instance()->GetPcntInfo(&pc, 9, nullptr), -10008);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetPcntInfo(nullptr, 2, &n), -10007);
}

TEST_F(SyukeiProcTest, BonusHeaderSumsAndKindFilterByThePayDate) {
  std::vector<StBHEDINFO> rows = SyukeiRows<StBHEDINFO>(Db(), "BHED", "BHEDT_ShoriYearCount >= 202501");
  ASSERT_FALSE(rows.empty());
  const int32_t from = 202501, to = rows.back().ShoriYearCount;
  std::map<int32_t, std::vector<StBHEDINFO>> raw;
  for (const StBHEDINFO& h : rows)
    if (h.ShoriYearCount <= to) raw[+h.ShainID].push_back(h);
  ClK030Access acc;
  long n = 0;
  ASSERT_EQ(acc.ReadBhedInfo(from, to, 0, &n), 0);
  ASSERT_EQ(size_t(n), raw.size());
  for (long i = 0; i < n; ++i) {
    StK030BHEDINFO r{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kHed, i, &r, sizeof r), 0);
    int64_t want[23] = {};
    for (const StBHEDINFO& h : raw[r.ShainCode]) {
      const int64_t v[] = {h.BonusKin, h.ShikyuKinTaxationTotal, h.ShikyuKinTaxFreeTotal, h.ShikyuKinTotal,
                           h.KenpoKinShain - h.KodomoShienKinShain, h.KaigoKinShain, h.KoseiKinShain,
                           h.KikinKinShain, h.KoyoKinShain, h.ShakaihokenTotalShain, h.TaxTaishou,
                           h.IncomeTaxJisitu, h.KojoTotalKin, h.PrevHasuKin, h.CurrentHasuKin, h.NenchoGaku,
                           h.SonotaKinTotal, h.KojogoShikyuKin, h.JitsuShikyuKin, h.FurikomiTotalKin,
                           h.PayGenkinKin, h.GenbutsuTotal, h.KodomoShienKinShain};
      for (int k = 0; k < 23; ++k) want[k] += v[k];
    }
    for (int k = 0; k < 23; ++k) EXPECT_EQ(+r.Kin[k], want[k]) << "column " << k << " of " << r.ShainCode;
  }
  // Retired on the last round's pay date: retired; a day later: in service.
  StBCLDINFO cal{};
  for (const StBCLDINFO& c : SyukeiRows<StBCLDINFO>(Db(), "BCLD"))
    if (c.ShoriYear == to / 100) cal = c;
  const double pay[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  char onDay[wp::kSqlDateTimeSize], after[wp::kSqlDateTimeSize];
  ASSERT_TRUE(wp::FormatSqlDateTime(pay[to % 100 - 1], onDay));
  ASSERT_TRUE(wp::FormatSqlDateTime(pay[to % 100 - 1] + 1, after));
  auto it = raw.begin();
  const int32_t a = it->first, b = (++it)->first;
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '" + std::string(onDay) + "' WHERE SHEDT_ShainID = " + std::to_string(a));
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '" + std::string(after) + "' WHERE SHEDT_ShainID = " + std::to_string(b));
  std::set<int32_t> in;
  ASSERT_EQ(acc.ReadShainInfo(from, to, 1, 0, &n), 0);
  for (long i = 0; i < n; ++i) {
    StK020SHAININFO e{};
    ASSERT_EQ(acc.GetCacheData(ClSyukeiAccess::kShain, i, &e, sizeof e), 0);
    in.insert(e.ShainCode);
  }
  EXPECT_FALSE(in.count(a));
  EXPECT_TRUE(in.count(b));
  ASSERT_EQ(acc.ReadBkinInfo(from, to, 2, &n), 0);  // no bonus attendance rows generated
  EXPECT_EQ(n, 0);
}

}  // namespace
