// A new company's standard definitions: the fields the personnel screens,
// the lists and the certificates address by number exist with a value
// kind that fits how those screens use them, and the code lists the
// system reads by code hold those codes.
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "db/zamdb.h"

namespace {

std::vector<std::vector<int32_t>> DefRows(IZAMDatabase* db, const char* sql, int columns) {
  ZAMBINDINFO b[4] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(sql, 4, 0, &rs, b, columns, 8 * columns, &rows);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<std::vector<int32_t>> r;
  int32_t v[4] = {};
  while (rs->MoveNext(v) == S_OK) r.emplace_back(v, v + columns);
  rs->Close();
  return r;
}

enum Want { D, Ym, Y, T, A, N, C };  // date, year-month, year, text, amount, number, choice

struct Need {
  int id;
  Want kind;
  int choice;  // for C: the list, -1 departments
};

// What the personnel record, the employee list and the certificates say
// of each field they address.
std::vector<Need> Needs() {
  std::vector<Need> n = {
      {1005005, N, 0},    {1005010, T, 0},    {1005015, T, 0},    {1005020, C, 1},     {1005025, D, 0},
      {1005030, T, 0},    {1005035, C, -1},   {1005040, N, 0},    {1005045, C, 1001},  {1005050, D, 0},
      {1005055, D, 0},    {1005060, T, 0},    {1005065, D, 0},    {1005070, T, 0},     {1005075, C, 1002},
      {1005080, T, 0},    {1005085, C, 1003}, {1005090, T, 0},    {1005095, T, 0},     {1005100, T, 0},
      {1005105, T, 0},    {1005110, T, 0},    {1005115, C, 1004}, {1005120, N, 0},     {1005125, C, 1005},
      {1005130, T, 0},    {1005135, T, 0},    {1005140, T, 0},    {1005145, T, 0},     {1005150, N, 0},
      {1010005, D, 0},    {1010010, T, 0},    {1010015, T, 0},    {1010020, T, 0},     {1010025, T, 0},
      {1010030, T, 0},    {1010035, T, 0},    {1010040, T, 0},    {1010045, T, 0},     {1010050, T, 0},
      {1010055, T, 0},    {1010060, T, 0},    {1010065, T, 0},    {1010070, T, 0},     {1015005, Ym, 0},
      {1015010, C, 1012}, {1015015, C, 1008}, {1015020, N, 0},    {1015025, T, 0},     {1020005, D, 0},
      {1020010, D, 0},    {1020015, D, 0},    {1020020, C, 1002}, {1020025, C, 1009},  {1020030, T, 0},
      {1020040, C, 1014}, {1025005, D, 0},    {1025010, D, 0},    {1025015, C, 1010},  {1030005, D, 0},
      {1030010, C, 7},    {1030015, T, 0},    {1030020, T, 0},    {1030025, C, 1},     {1030030, D, 0},
      {1030035, T, 0},    {1030040, C, 1006}, {1030045, C, 1011}, {1030050, C, 9},     {1030052, C, 35},
      {1030053, C, 37},   {1030055, C, 10},   {1030058, C, 36},   {1030060, C, 11},    {1030065, C, 12},
      {1030070, D, 0},    {1030075, T, 0},    {1035005, D, 0},    {1035010, T, 0},     {1040005, D, 0},
      {1040010, T, 0},    {1040015, C, 1006}, {1040020, T, 0},    {1040025, T, 0},     {1040030, T, 0},
      {1040035, T, 0},    {1040040, T, 0},    {1040045, T, 0},    {1040050, T, 0},     {1040055, T, 0},
      {1040060, T, 0},    {1045005, D, 0},    {1045010, T, 0},    {1045015, D, 0},     {1045020, C, 1013},
      {1045025, C, -1},   {1045030, C, 1014}, {1045035, C, 1015}, {1045040, T, 0},     {1050005, D, 0},
      {1050010, T, 0},    {1050020, D, 0},    {1050025, D, 0},    {1055005, D, 0},     {1055010, T, 0},
      {1055020, D, 0},    {1055025, D, 0},    {1055030, D, 0},    {1055035, T, 0},     {1055040, T, 0},
      {1055050, T, 0},    {1055055, C, 1006}, {1060005, D, 0},    {1060010, C, 1018},  {1060015, D, 0},
      {1060020, T, 0},    {1065005, D, 0},    {1065010, C, 1019}, {1065015, D, 0},     {1065020, T, 0},
      {1070005, D, 0},    {1070010, D, 0},    {1075005, C, 27},   {1075010, N, 0},     {1075015, T, 0},
      {1075020, D, 0},    {1075025, D, 0},    {1075035, C, 28},   {1075040, N, 0},     {1075045, C, 27},
      {1075050, N, 0},    {1075055, T, 0},    {1075060, T, 0},    {1075065, D, 0},     {1075070, D, 0},
      {1075080, T, 0},    {1075085, D, 0},    {1075090, D, 0},    {1075100, C, 27},    {1075102, N, 0},
      {1075105, T, 0},    {1075110, D, 0},    {1075115, D, 0},    {1080005, D, 0},     {1080010, Y, 0},
      {1080015, A, 0},    {1085005, D, 0},    {1085010, Y, 0},    {1085015, T, 0},     {1085020, D, 0},
  };
  for (int k = 0; k < 60; ++k) {  // salary lines: kind, name, amount
    n.push_back({1070020 + 15 * k, C, 1022});
    n.push_back({1070025 + 15 * k, T, 0});
    n.push_back({1070030 + 15 * k, A, 0});
  }
  for (int k = 0; k < 17; ++k) {  // twelve pays and five bonuses: date, amount
    n.push_back({1080020 + 10 * k, D, 0});
    n.push_back({1080025 + 10 * k, A, 0});
  }
  return n;
}

bool Fits(Want w, int type, int choice, int wantChoice) {
  switch (w) {
    case D: return type == 0;
    case Ym: return type == 1;
    case Y: return type == 8;
    case T: return type == 2 || type == 3 || type == 6;
    case A: return type == 4;
    case N: return type == 5;
    case C: return choice == wantChoice && (type == 2 || type == 5);
  }
  return false;
}

}  // namespace

TEST_F(CoreTest, NewCompanyHasStandardDefinitions) {
  MakeMng();
  MakeSrv(1);
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
  IZAMDatabase* db = srv_.GetDB();

  std::map<int, std::vector<int32_t>> fields;
  for (auto& r : DefRows(db,
                         "SELECT HTDTT_DiscreteNo, HTDTT_FieldValue2, HTDTT_ChoiceItemID, HTDTT_HistoryID * 1000 + "
                         "HTDTT_SubID FROM HTDTT",
                         4))
    fields[r[0]] = r;
  for (const Need& n : Needs()) {
    auto it = fields.find(n.id);
    ASSERT_NE(it, fields.end()) << n.id;
    EXPECT_TRUE(Fits(n.kind, it->second[1], it->second[2], n.choice))
        << n.id << " type " << it->second[1] << " choice " << it->second[2];
    EXPECT_EQ(it->second[3], +n.id) << "discrete number = section x 1000 + sub id";
  }

  // Every choice names a list the company has.
  std::map<int, std::vector<int32_t>> codes;
  for (auto& r : DefRows(db, "SELECT IMDTT_ItemID, IMDTT_SubID FROM IMDTT ORDER BY IMDTT_ItemID, IMDTT_DispOrder", 2))
    codes[r[0]].push_back(r[1]);
  for (auto& [id, f] : fields)
    if (f[2] > 0) EXPECT_TRUE(codes.count(f[2])) << id << " chooses from list " << f[2];

  // Sections 1005..1085 in steps of five, in that order.
  std::vector<int32_t> sections;
  for (auto& r : DefRows(db, "SELECT HISTT_HistoryID FROM HISTT ORDER BY HISTT_DispOrder", 1)) sections.push_back(r[0]);
  ASSERT_EQ(sections.size(), 17u);
  for (size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i], 1005 + 5 * static_cast<int>(i));

  // Items 1001..1026 and the numbered lists.
  std::set<int32_t> items;
  for (auto& r : DefRows(db, "SELECT SJIMT_ItemID FROM SJIMT", 1)) items.insert(r[0]);
  for (int i = 1001; i <= 1026; ++i) EXPECT_TRUE(items.count(i)) << i;

  // The codes the dependants' position tables and the insurance mirror
  // read, in list order; the system codes of 1022..1026.
  const std::map<int, std::vector<int32_t>> lists = {
      {1, {1, 2, 0}},    {7, {0, 1}},       {9, {1, 0}},       {10, {0, 1, 2}},
      {11, {0, 1, 2, 5, 6, 3, 4}},          {12, {0, 1, 2}},   {27, {1, 2}},
      {28, {1, 2}},      {35, {0, 1}},      {36, {0, 1, 2, 3, 4}}, {37, {0, 1, 2, 3, 4}},
  };
  for (auto& [item, want] : lists) EXPECT_EQ(codes[item], want) << "list " << item;
  EXPECT_TRUE(codes.count(34));
  for (auto [item, count] : std::map<int, int>{{1022, 10}, {1023, 4}, {1024, 4}, {1025, 15}, {1026, 3}}) {
    ASSERT_GE(codes[item].size(), static_cast<size_t>(count)) << item;
    for (int c = 1; c <= count; ++c) EXPECT_EQ(codes[item][c - 1], c) << item;
  }

  // Work group 1 with its fifteen standards and all their rows, so that a
  // new company can keep its work groups.
  for (auto [table, n] : std::map<std::string, size_t>{
           {"SGRPT", 1}, {"SSTDT", 15}, {"STDTT", 150}, {"STDFT", 165}, {"STDST", 75}})
    EXPECT_EQ(DefRows(db, ("SELECT 1 FROM " + table).c_str(), 1).size(), n) << table;
  auto band = DefRows(db, "SELECT STDTT_StartTime, STDTT_EndTime, STDTT_TimeSetting FROM STDTT WHERE "
                          "STDTT_StdID = 1 AND STDTT_StdTimeCode = 2", 3);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0], (std::vector<int32_t>{48000, 102000, 54000}));
}

// A new company carries the system items of pay and bonus, each with its
// name, and no others: the pay header's attendance days (kind 4), counts
// (5) and times (6); its payments, fixed (kind 1) or by the month (2, the
// overtime and the deductions for absence), taxable but for the tax-free
// adjustment, commuting, meals and night duty, all in the standard pay and
// the labour-insurance wages; its seven deductions; the bonus amount (a
// typed fixed amount, taxable, in the standard bonus and the
// labour-insurance wages) and the bonus's six deductions.
TEST_F(CoreTest, NewCompanyCarriesThePayAndBonusSystemItems) {
  MakeMng();
  MakeSrv(1);
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
  IZAMDatabase* db = srv_.GetDB();
  struct Item {
    char id[9];
    char name[13];
    int32_t v[8];
  };
  ZAMBINDINFO b[10] = {{0, DBTYPE_STR, 9}, {9, DBTYPE_STR, 13}};
  for (int k = 0; k < 8; ++k) b[2 + k] = {static_cast<uint16_t>(offsetof(Item, v) + 4 * k), DBTYPE_I4, 4};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(
      "SELECT ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, ITEMT_SysFreeType, ITEMT_ItemKind, "
      "ITEMT_TaxationYN, ITEMT_HyojunHoshuYN, ITEMT_TokubetsuHokenTaishouYN, ITEMT_RohoYN FROM ITEMT ORDER BY "
      "ITEMT_ItemID",
      4, 0, &rs, b, 10, sizeof b, &rows);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<std::string> got;
  Item it{};
  while (rs->MoveNext(&it) == S_OK) {
    std::string line = std::string(it.id) + " " + it.name;
    for (int32_t v : it.v) line += " " + std::to_string(v);
    got.push_back(line);
    std::memset(&it, 0, sizeof it);
  }
  rs->Close();
  // Item type 2 payment, 3 deduction; 2 a bonus item; 1 a system item;
  // kind 1 a fixed amount; then taxable, standard pay, special insurance
  // and labour insurance.
  const std::vector<std::string> want = {
      "11001 就業日数 1 1 1 4 0 0 0 0",     "11002 出勤日数 1 1 1 4 0 0 0 0",     "11003 欠勤日数 1 1 1 4 0 0 0 0",
      "11004 有休日数 1 1 1 4 0 0 0 0",     "11005 特休日数 1 1 1 4 0 0 0 0",     "11006 休出日数 1 1 1 4 0 0 0 0",
      "11007 法内休出日数 1 1 1 4 0 0 0 0", "11008 代休日数 1 1 1 4 0 0 0 0",     "11009 食事回数 1 1 1 5 0 0 0 0",
      "11010 宿直回数 1 1 1 5 0 0 0 0",     "11011 遅早回数 1 1 1 5 0 0 0 0",     "11012 出勤時間 1 1 1 6 0 0 0 0",
      "11013 遅早時間 1 1 1 6 0 0 0 0",     "11014 普通残業時間 1 1 1 6 0 0 0 0", "11015 深夜残業時間 1 1 1 6 0 0 0 0",
      "11016 休出残業時間 1 1 1 6 0 0 0 0", "11017 休出深夜時間 1 1 1 6 0 0 0 0", "11018 法休残業時間 1 1 1 6 0 0 0 0",
      "11019 法休深夜時間 1 1 1 6 0 0 0 0", "11020 法内残業時間 1 1 1 6 0 0 0 0", "12001 基本給 2 1 1 1 1 1 1 1",
      "12002 課税増減額 2 1 1 1 1 1 1 1",   "12003 非課税増減額 2 1 1 1 0 1 1 1", "12006 普通残業 2 1 1 2 1 1 1 1",
      "12007 深夜残業 2 1 1 2 1 1 1 1",     "12008 休出残業 2 1 1 2 1 1 1 1",     "12009 休出深夜 2 1 1 2 1 1 1 1",
      "12010 法休残業 2 1 1 2 1 1 1 1",     "12011 法休深夜 2 1 1 2 1 1 1 1",     "12012 法内残業 2 1 1 2 1 1 1 1",
      "12013 欠勤控除 2 1 1 2 1 1 1 1",     "12014 遅早控除 2 1 1 2 1 1 1 1",     "12015 課税通勤費 2 1 1 1 1 1 1 1",
      "12016 非課税通勤費 2 1 1 1 0 1 1 1", "12017 課税食事代 2 1 1 1 1 1 1 1",   "12018 非課税食事代 2 1 1 1 0 1 1 1",
      "12019 課税宿直料 2 1 1 1 1 1 1 1",   "12020 非課税宿直料 2 1 1 1 0 1 1 1", "13001 健康保険 3 1 1 1 0 0 0 0",
      "13002 介護保険 3 1 1 1 0 0 0 0",     "13003 厚生年金 3 1 1 1 0 0 0 0",     "13004 厚生年金基金 3 1 1 1 0 0 0 0",
      "13005 雇用保険 3 1 1 1 0 0 0 0",     "13006 所得税 3 1 1 1 0 0 0 0",       "13007 住民税 3 1 1 1 0 0 0 0",
      "22001 賞与 2 2 1 1 1 1 1 1",         "23001 健康保険 3 2 1 1 0 0 0 0", "23002 介護保険 3 2 1 1 0 0 0 0",
      "23003 厚生年金 3 2 1 1 0 0 0 0",     "23004 厚生年金基金 3 2 1 1 0 0 0 0",
      "23005 雇用保険 3 2 1 1 0 0 0 0",     "23006 所得税 3 2 1 1 0 0 0 0"};
  EXPECT_EQ(got, want);
}

// Layout cells read back as "kind group stock: Kintai1 Kintai16 Kintai17 |
// Shikyu1 Shikyu15 Shikyu16 Shikyu19 | Kojo1 Kojo7 Kojo8", an empty cell as "-".
static std::vector<std::string> LayoutLines(IZAMDatabase* db) {
  const char* cells[] = {"Kintai1", "Kintai16", "Kintai17", "Shikyu1", "Shikyu15", "Shikyu16", "Shikyu19",
                         "Kojo1",   "Kojo7",    "Kojo8"};
  std::string sql = "SELECT MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName";
  for (const char* c : cells) sql += std::string(", COALESCE(MLAYT_") + c + ", '')";
  sql += " FROM MLAYT ORDER BY MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName";
  struct Rec {
    int32_t kind, group;
    char name[9], cell[10][9];
  };
  ZAMBINDINFO b[13] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 9}};
  for (int k = 0; k < 10; ++k) b[3 + k] = {static_cast<uint16_t>(offsetof(Rec, cell) + 9 * k), DBTYPE_STR, 9};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 13, sizeof b, &rows);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<std::string> got;
  Rec r{};
  while (rs->MoveNext(&r) == S_OK) {
    std::string line = std::to_string(r.kind) + " " + std::to_string(r.group) + " " + r.name + ":";
    for (int k = 0; k < 10; ++k) line += std::string(k == 3 || k == 7 ? " |" : "") + " " + (*r.cell[k] ? r.cell[k] : "-");
    got.push_back(line);
    std::memset(&r, 0, sizeof r);
  }
  rs->Close();
  return got;
}

// A new company's slip layouts: every form stock for pay (group 1) and
// bonus (group 0); pay takes the header's fixed items, cut at the stock's
// lines (KF210 16 attendance, 15 payment; KF231 14 attendance); bonus its
// system items. A call after a free item and a second pay group were added
// brings them into every layout not changed since it was made, and leaves
// the one a user changed as it was.
TEST_F(CoreTest, NewCompanyHasTheDefaultSlipLayoutsOfEveryStock) {
  MakeMng();
  MakeSrv(1);
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
  IZAMDatabase* db = srv_.GetDB();
  const std::string pay210 = ": 11001 11016 - | 12001 12017 - - | 13001 13007 -";
  const std::string pay230 = ": 11001 11016 11017 | 12001 12017 12018 - | 13001 13007 -";
  const std::string pay231 = ": 11001 - - | 12001 12017 12018 - | 13001 13007 -";
  const std::string bonus = ": - - - | 22001 - - - | 23001 - -";
  std::vector<std::string> want = {"1 1 KF210" + pay210, "1 1 KF211" + pay210, "1 1 KF230" + pay230,
                                   "1 1 KF231" + pay231, "1 1 KF232" + pay230};
  for (const char* s : {"KF210", "KF211", "KF230", "KF231", "KF232"}) want.push_back(std::string("2 0 ") + s + bonus);
  EXPECT_EQ(LayoutLines(db), want);

  db->Execute("INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, "
              "ITEMT_SysFreeType, ITEMT_ItemKind) VALUES ('12101', 'x', 2, 1, 2, 1)");
  db->Execute("INSERT INTO PCNTT (PCNTT_GroupId) VALUES (1), (2)");
  db->Execute("UPDATE MLAYT SET MLAYT_UpDateYMD = '2099-01-01 00:00:00', MLAYT_Shikyu1 = '12006' WHERE "
              "MLAYT_PayBonusType = 1 AND MLAYT_MeisaiName = 'KF210'");
  CoreDefaultSlipLayouts(db, nullptr);  // through its entry, which registers the procedure
  const std::string with230 = ": 11001 11016 11017 | 12001 12017 12018 12101 | 13001 13007 -";
  std::vector<std::string> after = {"1 1 KF210: 11001 11016 - | 12006 12017 - - | 13001 13007 -", "1 1 KF211" + pay210, "1 1 KF230" + with230,
                                    "1 1 KF231" + std::string(": 11001 - - | 12001 12017 12018 12101 | 13001 13007 -"),
                                    "1 1 KF232" + with230};
  std::vector<std::string> two = after;
  two[0] = "1 2 KF210" + pay210;
  for (size_t i = 1; i < two.size(); ++i) two[i].replace(2, 1, "2");
  after.insert(after.end(), two.begin(), two.end());
  after.insert(after.end(), want.begin() + 5, want.end());
  EXPECT_EQ(LayoutLines(db), after);
}

// The stocks named to the procedure (as a converted company's layout step
// names KF230-KF232) are made only where the company has no layout of the
// stock: a missing one takes the items as they are now, one that stands
// stays as it is, changed or not, and the stocks not named are not
// touched.
TEST_F(CoreTest, NamedStocksGetALayoutOnlyWhereTheCompanyHasNone) {
  MakeMng();
  MakeSrv(1);
  ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
  IZAMDatabase* db = srv_.GetDB();
  const std::vector<std::string> before = LayoutLines(db);
  ASSERT_EQ(before.size(), 10u);
  db->Execute("DELETE FROM MLAYT WHERE (MLAYT_PayBonusType = 1 AND MLAYT_MeisaiName = 'KF230') OR "
              "(MLAYT_PayBonusType = 2 AND MLAYT_MeisaiName = 'KF231')");
  db->Execute("INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, "
              "ITEMT_SysFreeType, ITEMT_ItemKind) VALUES ('12101', 'x', 2, 1, 2, 1)");
  CoreDefaultSlipLayouts(db, nullptr);  // registers the procedure; remakes the unchanged ones with 12101
  db->Execute("DELETE FROM MLAYT WHERE (MLAYT_PayBonusType = 1 AND MLAYT_MeisaiName = 'KF230') OR "
              "(MLAYT_PayBonusType = 2 AND MLAYT_MeisaiName = 'KF231')");
  db->Execute("DELETE FROM ITEMT WHERE ITEMT_ItemID = '12101'");
  db->Execute("INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, "
              "ITEMT_SysFreeType, ITEMT_ItemKind) VALUES ('12102', 'y', 2, 1, 2, 1)");
  const std::vector<std::string> kept = LayoutLines(db);
  ASSERT_EQ(kept.size(), 8u);
  db->Execute("exec kwen_sp_Core_DefaultSlipLayouts '', 'KF230,KF231,KF232'");
  std::vector<std::string> want = kept;
  // Pay's KF230 from the items now (12102 in place of 12101), bonus's KF231
  // as a new company's; KF232 keeps 12101, KF210 and KF211 as they were.
  want.insert(want.begin() + 2, "1 1 KF230: 11001 11016 11017 | 12001 12017 12018 12102 | 13001 13007 -");
  want.insert(want.begin() + 8, before[8]);
  EXPECT_EQ(LayoutLines(db), want);
}
