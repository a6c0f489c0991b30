// The tallies' processing: hours.minutes arithmetic, item lists, levels,
// and the load and totals of a company whose rows are written here so
// that every sum is worked by hand (both engines).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClK020Proc.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k030/ClK030Proc.h"
#include "syukei_fixture.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

using syukeitest::SyukeiLoadTest;

// ---- tables -------------------------------------------------------------------

TEST(SyukeiTime, HoursMinutesArithmetic) {
  using P = ClSyukeiProc;
  struct Case {
    const char* what;
    int64_t got, want;
  } cases[] = {
      {"90 minutes is 1:30", P::ConvMinToHmLong(9000), 13000},
      {"1500 minutes is 25:00", P::ConvMinToHmLong(150000), 250000},
      {"1:30 is 90 minutes", P::ConvHmToMin(13000), 9000},
      {"1:30 + 0:45 = 2:15", P::AddMinToHm(13000, 4500), 21500},
      {"0:40 + 0:40 = 1:20", P::AddMinToHm(P::AddMinToHm(0, 4000), 4000), 12000},
      {"past a day: 30:15", P::AddMin64ToHm(0, (30 * 60 + 15) * 100), 301500},
      {"3:40 + 2:30 = 6:10", P::AddMin64ToHm(34000, P::ConvHmToMin(23000)), 61000},
      {"minutes x 10000", P::ConvMinToHm(75 * 10000), 11500},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(SyukeiTable, HeadingsLevelsAndDigits) {
  // Centring in 14 bytes: 4 bytes get five spaces each side, 13 bytes one behind.
  char four[15] = "ABCD", thirteen[15] = "ABCDEFGHIJKLM", empty[15] = "";
  ClSyukeiProc::CenterMidashi(four);
  ClSyukeiProc::CenterMidashi(thirteen);
  ClSyukeiProc::CenterMidashi(empty);
  EXPECT_STREQ(four, "     ABCD     ");
  EXPECT_STREQ(thirteen, "ABCDEFGHIJKLM ");
  EXPECT_STREQ(empty, "              ");
  // Row levels by group and entry.
  ClK020Proc p;
  StSYUKEIBUMON none{}, large{}, middle{}, small{};
  large.DaiCode = 1, large.BumonId = 10;
  middle.DaiCode = 1, middle.ChuCode = 1, middle.BumonId = 11;
  small.DaiCode = 1, small.ChuCode = 1, small.ShoCode = 1, small.BumonId = 12;
  struct Level {
    const StSYUKEIBUMON* g;
    long entry;
    uint8_t want;
  } levels[] = {{&none, -1, 4},   {&none, 0, 11},  {&small, -1, 3},  {&small, 5, 10}, {&middle, -1, 6},
                {&middle, -2, 2}, {&middle, 0, 8}, {&large, -1, 5},  {&large, -3, 1}, {&large, 0, 7},
                {nullptr, 0, 0}};
  for (const Level& l : levels) EXPECT_EQ(p.GetRowLevel(l.g, l.entry), l.want) << l.entry;
  middle.Flag = large.Flag = 1;
  EXPECT_EQ(p.GetRowLevel(&middle, 3), 13);
  EXPECT_EQ(p.GetRowLevel(&large, 3), 12);
  for (uint8_t l = 0; l < 14; ++l) {
    EXPECT_EQ(ClSyukeiProc::IsBumonKeiRow(l), l >= 1 && l <= 4) << int(l);
    EXPECT_EQ(ClSyukeiProc::IsChokuzokuKeiRow(l), l == 5 || l == 6) << int(l);
  }
  const uint8_t digits[][3] = {{0, 11, 0}, {1, 8, 2}, {2, 8, 2}, {3, 8, 0}, {4, 9, 2}, {5, 11, 0}};
  for (const auto& d : digits) {
    EXPECT_EQ(ClSyukeiProc::GetItemDigits(d[0], 0), d[1]) << int(d[0]);
    EXPECT_EQ(ClSyukeiProc::GetItemDigits(d[0], 1), d[2]) << int(d[0]);
  }
  // Before a tally: the fixed attendance groups alone, no grand total.
  const long kinds[][2] = {{-1, 0}, {0, 4}, {7, 4}, {8, 5}, {10, 5}, {11, 6}, {19, 6}, {20, 0}};
  for (const auto& k : kinds) EXPECT_EQ(p.GetKintaiKind(k[0]), k[1]) << k[0];
  EXPECT_EQ(p.GetSoukeiKind(0), -10008);
  ClK030Proc b;
  EXPECT_EQ(b.GetKintaiKind(0), 0) << "no fixed attendance items in the bonus tally";
}

TEST(SyukeiTable, BonusTextHelpers) {
  char out[32];
  ClK030Proc::TrimSpace(out, "　 賞与　 ");
  EXPECT_STREQ(out, "賞与");
  ClK030Proc::TrimSpace(out, "  ");
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ClK030Proc::GetFindPos("令和7年1回", "年"), long(std::strlen("令和7年")));
  EXPECT_EQ(ClK030Proc::GetFindPos("abc", "x"), 3);
}

TEST(SyukeiTable, TheLayoutSplitsAListIntoPrintedAndNot) {
  StSYUKEIITEMNAME items[4] = {};
  const struct {
    const char* code;
    const char* name;
    uint8_t found;
  } rows[] = {{"12001", "   基本給   ", 1}, {"12002", " 昇給", 1}, {"12101", "*消えた", 0}, {"課税支給", "  課税支給計", 0}};
  for (int i = 0; i < 4; ++i) {
    std::strcpy(items[i].Code, rows[i].code);
    std::strcpy(items[i].Name, rows[i].name);
    items[i].Found = rows[i].found;
  }
  // 12002 twice takes one place; an item not found is in neither list.
  const char codes[][9] = {"12002", "12101", "12002"};
  std::vector<StSYUKEIITEMNAME> rest, printed;
  ClSyukeiProc::SplitLayoutItem(items, 4, codes, 3, &rest, &printed);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_STREQ(printed[0].Code, "12002");
  EXPECT_STREQ(printed[0].Name, "昇給");
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_STREQ(rest[0].Code, "12001");
  EXPECT_STREQ(rest[0].Name, "基本給   ");
}

constexpr int64_t kYen = 10000;  // currency units a yen

TEST_F(SyukeiLoadTest, EmployeesDepartmentsAndTheCompanyAddUpByHand) {
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  Tally(p, 0, 1, 7);
  ASSERT_EQ(p.ShainCnt(), long(kStaff));
  // 所属なし, 営業本部, 営業部, 東京課, 大阪課, 管理本部: 空本部 has nobody.
  ASSERT_EQ(p.Bumon().size(), 6u);
  EXPECT_EQ(p.BumonCnt(), 7);
  EXPECT_EQ(rows_, kStaff + 7) << "employees plus the department entries made";
  EXPECT_EQ(Group(p, 300), nullptr);
  // Captions in department order: two full-width spaces under a small.
  EXPECT_STREQ(p.Shain(Index(p, A))->BumonName, "　　東京課");
  EXPECT_STREQ(p.Shain(Index(p, C))->BumonName, "　営業部");
  EXPECT_STREQ(p.Shain(Index(p, E))->BumonName, "所属なし");
  EXPECT_STREQ(p.Shain(Index(p, F))->BumonName, "所属なし") << "a department that does not exist";
  EXPECT_EQ(p.Shain(Index(p, E))->FirstOfBumon, 1);
  EXPECT_EQ(p.Shain(Index(p, F))->FirstOfBumon, 0);

  // Markers: [-3 or -2] [-1 when it has staff] employees; 管理本部 alone hides its own row.
  const auto members = [&](int id) { return Group(p, id)->Members; };
  using V = std::vector<int32_t>;
  EXPECT_EQ(members(0), (V{-1, int32_t(Index(p, E)), int32_t(Index(p, F))}));
  EXPECT_EQ(members(100), (V{-3, -1, int32_t(Index(p, G))}));
  EXPECT_EQ(members(110), (V{-2, -1, int32_t(Index(p, C))}));
  EXPECT_EQ(members(111), (V{-1, int32_t(Index(p, A))}));
  EXPECT_EQ(members(200), (V{-3, -1, int32_t(Index(p, D))}));
  EXPECT_EQ(Group(p, 200)->Flag, 1);
  EXPECT_EQ(Group(p, 100)->Flag, 0);

  // 12001 over three months: A 600,000, B 900,000, C 750,000, D 540,000,
  // E 300,000, F 360,000, G 1,200,000.
  const long pay = Col(p, "12001");
  const auto own = [&](int id) { return Group(p, id)->Own[size_t(pay)].Value / kYen; };
  EXPECT_EQ(own(0), 300000 + 360000);
  EXPECT_EQ(own(111), 600000);
  EXPECT_EQ(own(112), 900000);
  EXPECT_EQ(own(110), 750000) << "中直属計: C alone";
  EXPECT_EQ(Group(p, 110)->Mid[size_t(pay)].Value / kYen, 600000 + 900000 + 750000);
  EXPECT_EQ(own(100), 1200000) << "大直属計: G alone";
  EXPECT_EQ(Group(p, 100)->Dai[size_t(pay)].Value / kYen, 2250000 + 1200000);
  EXPECT_EQ(Group(p, 200)->Dai[size_t(pay)].Value / kYen, 540000);
  EXPECT_EQ(p.SoukeiCell()[pay].Value / kYen, 4650000);
  // 13001: 9,500 of health and 500 of levy a month, 30,000 each, the levy once.
  const long health = Col(p, "13001");
  EXPECT_EQ(p.SoukeiCell()[health].Value / kYen, 7 * 30000);
  EXPECT_EQ(Group(p, 110)->Mid[size_t(health)].Value / kYen, 3 * 30000);

  // Times and days of the middle: 3:40 + 2:30 = 6:10, 1.50 + 2.50 = 4.00.
  const long work = Col(p, "11012"), days = Col(p, "11001");
  EXPECT_EQ(+Group(p, 111)->Own[size_t(work)].Value, 34000);
  EXPECT_EQ(+Group(p, 110)->Mid[size_t(work)].Value, 61000);
  EXPECT_EQ(+Group(p, 110)->Mid[size_t(work)].Kind, 1);
  EXPECT_EQ(+Group(p, 110)->Mid[size_t(days)].Value, 40000);
  EXPECT_EQ(+Group(p, 110)->Mid[size_t(days)].Kind, 2);
  // User time item 11103: A 0:40 + 0:40 = 1:20, B 1:30, the middle 2:50;
  // nobody of 管理本部 has it: kind 5 there, 0 in the grand total of others.
  const long t = Col(p, "11103");
  EXPECT_EQ(+Group(p, 111)->Own[size_t(t)].Value, 12000);
  EXPECT_EQ(+Group(p, 110)->Mid[size_t(t)].Value, 25000);
  EXPECT_EQ(+Group(p, 200)->Dai[size_t(t)].Kind, 5);
  EXPECT_EQ(+p.SoukeiCell()[t].Value, 25000);
  // User payment 12101 (A 10,000) and deduction 13101 (C 2,000).
  EXPECT_EQ(p.SoukeiCell()[Col(p, "12101")].Value / kYen, 10000);
  EXPECT_EQ(Group(p, 110)->Own[size_t(Col(p, "13101"))].Value / kYen, 2000);
  // Year-end: A only; 大阪課 (B) has no year-end row: kind 5 there.
  const long annual = Col(p, "年調年税"), withheld = Col(p, "源泉徴収");
  EXPECT_EQ(Group(p, 111)->Own[size_t(annual)].Value / kYen, 55000);
  EXPECT_EQ(Group(p, 111)->Own[size_t(withheld)].Value / kYen, 60000);
  EXPECT_EQ(+Group(p, 111)->Own[size_t(annual)].Kind, 0);
  EXPECT_EQ(+Group(p, 112)->Own[size_t(annual)].Kind, 5);
  EXPECT_EQ(Group(p, 110)->Mid[size_t(annual)].Value / kYen, 55000);
  EXPECT_EQ(p.SoukeiCell()[withheld].Value / kYen, 60000);

  // Rows in department order, their levels, labels and headcounts.
  struct RowCase {
    int id;
    long entry;  // marker, or an employee
    uint8_t level;
    const char* label;
    const char* caption;
    int ninzu;
  } cases[] = {{0, -1, 4, "＜大部門＞", "所属なし", 2},      {0, E, 11, nullptr, nullptr, 0},
               {0, F, 11, nullptr, nullptr, 0},
               {100, -3, 1, "＜大部門＞", "営業本部", 4},    {100, -1, 5, "大直属計", "　営業本部", 1},
               {100, G, 7, nullptr, nullptr, 0},
               {110, -2, 2, "＜中部門＞", "　営業部", 3},    {110, -1, 6, "中直属計", "　　営業部", 1},
               {110, C, 8, nullptr, nullptr, 0},
               {111, -1, 3, "＜小部門＞", "　　東京課", 1},  {111, A, 10, nullptr, nullptr, 0},
               {112, -1, 3, "＜小部門＞", "　　大阪課", 1},  {112, B, 10, nullptr, nullptr, 0},
               {200, -3, 1, "＜大部門＞", "管理本部", 1},    {200, D, 12, nullptr, nullptr, 0}};
  long r = 0;
  for (const RowCase& c : cases) {
    long g = -1;
    const long entry = p.GetBumonRow(r, &g);
    ASSERT_GE(g, 0) << "row " << r;
    const StSYUKEIBUMON* grp = p.Bumon()[size_t(g)];
    EXPECT_EQ(+grp->BumonId, +c.id) << "row " << r;
    EXPECT_EQ(entry, c.entry < 0 ? c.entry : Index(p, int(c.entry))) << "row " << r;
    EXPECT_EQ(p.GetRowLevel(grp, entry), c.level) << "row " << r;
    if (c.label) {
      auto row = std::make_unique<StSYUKEIROW>();
      row->Level = c.level;
      p.SetBumonKeiRow(row.get(), g, 7, entry);
      EXPECT_STREQ(row->Code, c.label) << "row " << r;
      EXPECT_STREQ(row->Caption, c.caption) << "row " << r;
      EXPECT_EQ(+row->Ninzu, c.ninzu) << "row " << r;
      EXPECT_EQ(+row->BumonId, +c.id);
    }
    ++r;
  }
  long g = 0;
  p.GetBumonRow(r, &g);
  EXPECT_EQ(g, -1) << "no row past the last";
  // The totals display counts marker rows only: 8 of them.
  EXPECT_EQ(p.GetBumonKeiRow(7, &g), -3);
  EXPECT_EQ(+p.Bumon()[size_t(g)]->BumonId, 200);
  p.GetBumonKeiRow(8, &g);
  EXPECT_EQ(g, -1);

  // A total row shows time, days and money digits, blank where nothing was added.
  auto row = std::make_unique<StSYUKEIROW>();
  long g200 = 0;
  p.GetBumonRow(13, &g200);
  row->Level = 1;
  p.SetBumonKeiRow(row.get(), g200, 7, -3);
  EXPECT_EQ(+row->Width[t], 0) << "kind 5 shows blank";
  EXPECT_EQ(+row->Width[pay], 11);
  EXPECT_EQ(row->Value[pay] / kYen, 540000);
  EXPECT_EQ(+row->Width[work], 8);
  EXPECT_EQ(+row->Width[days], 8);
  // The widths hold a year of 5,000 people: 15,000,000:00 hours (work is
  // a time, kind 6 in print), 1,860,000.00 days, 99,999,999,999 yen.
  const struct {
    int col;
    int64_t value;
    int32_t printKind;
    const char* text;
  } whole[] = {{work, 15000000LL * 10000, 6, "15,000,000:00"},
               {days, 1860000LL * 10000, 0, "1,860,000.00"},
               {pay, 99999999999LL * 10000, 0, "99,999,999,999"}};
  for (const auto& w : whole)
    EXPECT_EQ(ClSyukeiProc::PrnCellText(w.value, row->Width[w.col], row->Decimal[w.col], w.printKind), w.text);
  // Without attendance the row starts at the payment items.
  p.SetBumonKeiRow(row.get(), g200, 2, -3);
  EXPECT_EQ(row->Value[pay - p.KintaiCnt()] / kYen, 540000);
  // Text export's reads: column 0 with payments only is the first payment cell.
  int64_t v = 0;
  EXPECT_EQ(*p.GetSoukeiValue(&v, 0, 2) / kYen, 4650000);
  EXPECT_EQ(p.GetItemDecimalType(work, 7), 2);
  EXPECT_EQ(p.GetItemDecimalType(pay, 7), 0);
  EXPECT_EQ(p.GetSoukeiKind(work), 1);
  EXPECT_EQ(p.GetSoukeiKind(100000), -10007);
}

TEST_F(SyukeiLoadTest, AnEmployeeRowShowsHisValuesAndBlanks) {
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  Tally(p, 0, 0, 7);
  const auto fill = [&](int who, long bits, StSYUKEIROW* row) {
    const StSYUKEISHAIN* e = p.Shain(Index(p, who));
    std::vector<char> hed(412);
    ASSERT_EQ(p.GetPhedData(e->HedIndex, hed.data()), 0);
    long slot = 0;
    int64_t wh = 0, an = 0;
    long has = 0;
    ASSERT_EQ(p.GetShainNdat(Index(p, who), &wh, &an, &has), 0);
    if (bits & 1) {
      ASSERT_EQ(p.SetRowKintai(row, hed.data(), e->KinFirst, e->KinCount, &slot), 0);
    }
    ASSERT_EQ(p.SetRowShikyu(row, hed.data(), e->SkuFirst, e->SkuCount, &slot), 0);
    ASSERT_EQ(p.SetRowKojo(row, hed.data(), wh, an, has, e->KojFirst, e->KojCount, bits, &slot), 0);
    ASSERT_EQ(p.SetRowSonota(row, hed.data(), &slot), 0);
    EXPECT_EQ(slot, (bits & 1 ? p.KintaiCnt() : 0) + p.ShikyuCnt() + p.KojoCnt() + 9);
  };
  auto row = std::make_unique<StSYUKEIROW>();
  fill(A, 7, row.get());
  EXPECT_EQ(+row->Value[Col(p, "11103")], 12000) << "0:40 + 0:40 shows 1.20";
  EXPECT_EQ(+row->Width[Col(p, "11103")], 5);
  EXPECT_EQ(+row->Value[Col(p, "11012")], 34000);
  EXPECT_EQ(+row->Value[Col(p, "11001")], 15000);
  EXPECT_EQ(+row->Width[Col(p, "11009")], 5) << "11009-11011 show five digits in an employee row";
  EXPECT_STREQ(row->ItemCode[Col(p, "12001")], "12001");
  EXPECT_EQ(row->Value[Col(p, "12001")] / kYen, 600000);
  EXPECT_EQ(row->Value[Col(p, "年調年税")] / kYen, 55000);
  // B has no year-end row: blank.
  fill(B, 7, row.get());
  EXPECT_EQ(+row->Width[Col(p, "年調年税")], 0);
  EXPECT_EQ(+row->Width[Col(p, "12101")], 0) << "no rows: blank, no code";
  EXPECT_STREQ(row->ItemCode[Col(p, "12101")], "");
  EXPECT_EQ(+row->Value[Col(p, "11103")], 13000);
  // Without attendance the payments start at slot 0.
  fill(A, 6, row.get());
  EXPECT_STREQ(row->ItemCode[0], "12001");
  // An employee without a header row shows the fixed items blank.
  long slot = 0;
  ASSERT_EQ(p.SetRowShikyu(row.get(), nullptr, -1, 0, &slot), 0);
  EXPECT_EQ(+row->Width[0], 0);
  EXPECT_EQ(p.SetRowShikyu(nullptr, nullptr, -1, 0, &slot), -10007);
}

TEST_F(SyukeiLoadTest, GridRowsInTheThreeOrders) {
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  Tally(p, 0, 1, 7);
  // 16 entries less 管理本部's hidden own row; markers 9 less that one.
  EXPECT_EQ(p.GetRowCount(0), long(kStaff));
  EXPECT_EQ(p.GetRowCount(1), 15);
  EXPECT_EQ(p.GetRowCount(2), 8);
  for (long order : {0L, 1L, 2L}) EXPECT_EQ(p.GetShainCount(order), long(kStaff)) << order;
  EXPECT_EQ(p.GetShainCount(3), 0);
  const long pay = Col(p, "12001");
  const auto code = [&](int who) {
    char c[11];
    std::snprintf(c, sizeof c, "%06d", id_[who]);
    return std::string(c);
  };
  // Department order: totals where the markers are, employees without a caption.
  std::vector<StSYUKEIROW> rows(15);
  ASSERT_EQ(p.GetMtrxData(rows.data(), 0, 15, 1, 7), 0);
  const struct {
    long row;
    int who;  // -1: a total row with this label
    const char* label;
    uint8_t level;
    int64_t pay;
  } dept[] = {{0, -1, "＜大部門＞", 4, 660000}, {1, E, nullptr, 11, 300000}, {3, -1, "＜大部門＞", 1, 3450000},
              {4, -1, "大直属計", 5, 1200000}, {5, G, nullptr, 7, 1200000},  {7, -1, "中直属計", 6, 750000},
              {10, A, nullptr, 10, 600000},   {13, -1, "＜大部門＞", 1, 540000}, {14, D, nullptr, 12, 540000}};
  for (const auto& d : dept) {
    const StSYUKEIROW& r = rows[size_t(d.row)];
    EXPECT_EQ(+r.Level, d.level) << d.row;
    EXPECT_EQ(r.Value[pay] / kYen, +d.pay) << d.row;
    if (d.who < 0) {
      EXPECT_STREQ(r.Code, d.label) << d.row;
    } else {
      EXPECT_EQ(+r.Code, code(d.who)) << d.row;
      EXPECT_STREQ(r.Caption, "") << d.row;
    }
  }
  // A page from the middle holds the same rows.
  std::vector<StSYUKEIROW> mid(10);
  ASSERT_EQ(p.GetMtrxData(mid.data(), 5, 10, 1, 7), 0);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_STREQ(mid[i].Code, rows[5 + i].Code) << 5 + i;
    EXPECT_EQ(+mid[i].Level, +rows[5 + i].Level) << 5 + i;
    EXPECT_EQ(+mid[i].Value[pay], +rows[5 + i].Value[pay]) << 5 + i;
  }
  EXPECT_EQ(p.GetMtrxData(mid.data(), 14, 2, 1, 7), -10007) << "the page runs past the last row";
  // A's time item 11103: 0:40 twice; his year-end tax; B has none and shows it blank.
  EXPECT_EQ(+rows[10].Value[Col(p, "11103")], 12000);
  EXPECT_EQ(rows[10].Value[Col(p, "年調年税")] / kYen, 55000);
  EXPECT_EQ(+rows[12].Code, code(B));
  EXPECT_EQ(+rows[12].Width[Col(p, "年調年税")], 0);
  // Department totals: every row a total row, their levels in order.
  std::vector<StSYUKEIROW> kei(8);
  ASSERT_EQ(p.GetMtrxData(kei.data(), 0, 8, 2, 7), 0);
  const uint8_t levels[] = {4, 1, 5, 2, 6, 3, 3, 1};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(+kei[i].Level, levels[i]) << i;
    EXPECT_TRUE(ClSyukeiProc::IsBumonKeiRow(kei[i].Level) || ClSyukeiProc::IsChokuzokuKeiRow(kei[i].Level)) << i;
  }
  EXPECT_EQ(kei[7].Value[pay] / kYen, 540000);
  EXPECT_EQ(p.GetMtrxData(kei.data(), 8, 1, 2, 7), -10007) << "past the last row";
  EXPECT_EQ(p.GetMtrxData(nullptr, 0, 1, 1, 7), -10007);

  // Employee order: the department's caption, payments from column 0 without attendance.
  Tally(p, 0, 0, 6);
  std::vector<StSYUKEIROW> emp(static_cast<size_t>(kStaff));
  ASSERT_EQ(p.GetMtrxData(emp.data(), 0, kStaff, 0, 6), 0);
  const StSYUKEIROW& a = emp[size_t(Index(p, A))];
  EXPECT_EQ(+a.Code, code(A));
  EXPECT_STREQ(a.Caption, "東京課");
  EXPECT_EQ(+a.Level, 0);
  EXPECT_STREQ(a.ItemCode[0], "12001");
  EXPECT_EQ(a.Value[0] / kYen, 600000);

  // Grand-total texts: with payments alone column 0 is 12001 (4,650,000 over
  // the seven); with attendance a time item shows hours and minutes (A 1:20
  // and B 1:30 of 11103 make 2:50) and days their two decimals (4.00).
  char text[40];
  int64_t v = 0;
  p.GetSoukeiStr(text, 0, 2, &v);
  EXPECT_EQ(v / kYen, 4650000);
  EXPECT_NE(std::strstr(text, "4,650,000"), nullptr) << text;
  Tally(p, 0, 0, 7);
  ASSERT_EQ(p.GetKintaiKind(Col(p, "11103")), 6);
  p.GetSoukeiStr(text, Col(p, "11103"), 7, nullptr);
  EXPECT_NE(std::strstr(text, "2:50"), nullptr) << text;
  p.GetSoukeiStr(text, Col(p, "11001"), 7, nullptr);
  EXPECT_NE(std::strstr(text, "4.00"), nullptr) << text;
  p.GetSoukeiStr(text, 100000, 7, &v);
  EXPECT_STREQ(text, "");
  char soukei[9];
  p.GetSoukeiCode(soukei, 0, 2);
  EXPECT_STREQ(soukei, "12001");

  // The employee list of the print dialogs, in the tally's order and range-checked.
  std::vector<StSYUKEISHAINLIST> list(static_cast<size_t>(kStaff));
  ASSERT_EQ(p.GetShainList(list.data(), 0, kStaff), 0);
  EXPECT_EQ(+list[size_t(Index(p, A))].ShainCode, id_[A]);
  EXPECT_STREQ(list[size_t(Index(p, A))].Name, p.Shain(Index(p, A))->Name);
  EXPECT_EQ(p.GetShainList(list.data(), kStaff - 2, 3), -10007);
  EXPECT_EQ(p.GetShainList(list.data(), -1, 1), -10007);
  EXPECT_EQ(p.GetShainList(nullptr, 0, 1), -10007);
}

TEST_F(SyukeiLoadTest, TheDepartmentListNamesItsTotalLines) {
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  StSYUKEIPRNBUMON list{};
  list.nPrnKbn = 1, list.nPrnCnt = 5, list.nHaniFrom = 3;
  // 営業部 alone: the middle, 東京課, 大阪課: three groups, four entries.
  Tally(p, 110, 1, 3);
  ASSERT_EQ(p.MakeBumonList(&list), 0);
  EXPECT_EQ(+list.nBumonCnt, 4);
  EXPECT_EQ(+list.nPrnKbn + list.nPrnCnt + list.nHaniFrom + list.nHaniTo, 0) << "the header is cleared";
  const struct {
    int32_t code;
    uint8_t line, level;
  } want[] = {{-1, 8, 1}, {110, 3, 2}, {111, 2, 3}, {112, 2, 3}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(+list.pBumonList[k].BumonCode, +want[k].code) << k;
    EXPECT_EQ(+list.pBumonList[k].LineBits, want[k].line) << k;
    EXPECT_EQ(+list.pBumonList[k].SelBits, want[k].line) << k;
    EXPECT_EQ(+list.pBumonList[k].Level, want[k].level) << k;
  }
  EXPECT_EQ(+list.pBumonList[0].Name, nullptr);
  EXPECT_STREQ(list.pBumonList[1].Name, "営業部");
  // The whole company: 管理本部 hides its own line and keeps its large total.
  Tally(p, 0, 1, 3);
  ASSERT_EQ(p.MakeBumonList(&list), 0);
  ASSERT_EQ(+list.nBumonCnt, 7);
  EXPECT_EQ(+list.pBumonList[6].BumonCode, 200);
  EXPECT_EQ(+list.pBumonList[6].LineBits, 1);
  EXPECT_EQ(+list.pBumonList[1].BumonCode, 0);
  EXPECT_EQ(+list.pBumonList[1].LineBits, 2);
  EXPECT_EQ(+list.pBumonList[1].Level, 1);
  ClSyukeiProc::FreeBumonList(&list);
  EXPECT_EQ(+list.pBumonList, nullptr);
  EXPECT_EQ(p.MakeBumonList(nullptr), -10007);
}

TEST_F(SyukeiLoadTest, ItemColumnsFollowTheShowRules) {
  // Group 1's settings: 12002 (0) and 12003 (1); group 2's: 12001 (1).
  // 12101 has rows of group 1; 12006 is in neither and has no rows.
  GroupItems({{1, "12002", 0}, {1, "12003", 1}, {2, "12001", 1}});
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  Tally(p, 0, 0, 7);
  // Totals: 12001 4,650,000, 12101 10,000, 支給合計 4,650,000; 12002, 12003, 12006 zero.
  const char* const codes[] = {"12001", "12002", "12003", "12101", "支給合計", "12006"};
  // By group: all groups (0), group 1. Kind and mark, then shown by
  // (show all, hide zero) = (0,0), (0,1), (1,0), (1,1).
  const struct {
    long group;
    int kind[6], mark[6];
    int shown[4][6];
  } cases[] = {
      {0, {1, 1, 1, 2, 2, 0}, {1, 0, 1, 0, 1, 0},
       {{1, 0, 1, 1, 1, 0}, {1, 0, 0, 1, 1, 0}, {1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 0}}},
      {1, {0, 1, 1, 2, 2, 0}, {0, 0, 1, 0, 1, 0},
       {{0, 0, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 0}, {0, 1, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 0}}},
  };
  for (const auto& c : cases)
    for (int flags = 0; flags < 4; ++flags) {
      StK020JOKEN joken{};
      joken.nGroupCode = c.group, joken.nKikanFrom = kFrom, joken.nKikanTo = kTo;
      joken.nAllItemFlag = flags >> 1, joken.nZeroItemFlag = flags & 1;
      long n = 0;
      ASSERT_EQ(p.MakeItemCol(&joken, &n), 0);
      ASSERT_EQ(n, p.GetItemCount(7));
      for (int i = 0; i < 6; ++i) {
        StSYUKEIITEMCOL col{};
        ASSERT_EQ(p.FindItemCol(&col, codes[i]), 0) << codes[i];
        const std::string what = std::string(codes[i]) + " group " + std::to_string(c.group) + " flags " +
                                 std::to_string(flags);
        // Show all with every group makes an unrelated item one with rows.
        const int kind = flags == 2 && c.group == 0 && c.kind[i] == 0 ? 2 : c.kind[i];
        EXPECT_EQ(+col.GroupKind, kind) << what;
        EXPECT_EQ(+col.Mark, c.mark[i]) << what;
        EXPECT_EQ(+col.Shown, c.shown[flags][i]) << what;
        EXPECT_EQ(+col.NonZero, i == 0 || i == 3 || i == 4) << what;
        EXPECT_EQ(+col.Section, 2) << what;
      }
    }
  // Columns by number and key: the full selection, the sections in order.
  StSYUKEIITEMCOL col{};
  ASSERT_EQ(p.GetItemCol(&col, 0), 0);
  EXPECT_STREQ(col.Code, "11001");
  EXPECT_EQ(+col.Section, 1);
  ASSERT_EQ(p.GetItemCol(&col, p.ItemColCnt() - 1), 0);
  EXPECT_EQ(+col.Section, 4);
  EXPECT_EQ(+col.Mark, 1) << "a summary item is a fixed total";
  EXPECT_STREQ(p.GetItemKey(0, 2), "12001");
  EXPECT_STREQ(p.GetItemKey(0, 1), "11001");
  EXPECT_STREQ(p.GetItemKey(p.GetItemCount(1), 1), "") << "attendance alone ends at its count";
  EXPECT_STREQ(p.GetItemName(p.GetItemCount(7), 7), "");
  EXPECT_EQ(p.GetItemCount(2), p.GetItemCount(7) - p.KintaiCnt());
  EXPECT_EQ(p.GetItemCol(&col, p.ItemColCnt()), -10007);
  EXPECT_EQ(p.GetItemCol(&col, -1), -10007);
  // An unknown code: -1 and the destination untouched.
  StSYUKEIITEMCOL kept{};
  std::strcpy(kept.Code, "keep");
  kept.Shown = 7;
  EXPECT_EQ(p.FindItemCol(&kept, "99999"), -1);
  EXPECT_STREQ(kept.Code, "keep");
  EXPECT_EQ(+kept.Shown, 7);
  long total = 0, over = 0;
  EXPECT_EQ(p.ReadItemName(0, 0, kFrom, kTo, 7, &total, nullptr), -10007);
  ASSERT_EQ(p.ReadItemName(0, 0, kFrom, kTo, 7, &total, &over), 0);
  EXPECT_EQ(total, p.GetItemCount(7));
  EXPECT_EQ(over, 0);
}

TEST_F(SyukeiLoadTest, ScopesFiltersAndASecondTally) {
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  // A middle department: its smalls and direct staff, middle totals, no large ones.
  Tally(p, 110, 1, 3);
  EXPECT_STREQ(p.SelBumonName(), "営業部");
  ASSERT_EQ(p.ShainCnt(), 3);
  ASSERT_EQ(p.Bumon().size(), 3u);
  const StSYUKEIBUMON* m = p.Bumon()[0];
  EXPECT_EQ(+m->BumonId, 110);
  EXPECT_EQ(m->Members.front(), -2);
  EXPECT_TRUE(m->Dai.empty());
  EXPECT_EQ(m->Mid[size_t(Col(p, "12001"))].Value / kYen, 2250000);
  EXPECT_EQ(p.SoukeiCell()[Col(p, "12001")].Value / kYen, 2250000);
  // A small: one group, no middle or large totals.
  Tally(p, 111, 1, 3);
  ASSERT_EQ(p.Bumon().size(), 1u);
  EXPECT_EQ(p.Bumon()[0]->Members, (std::vector<int32_t>{-1, 0}));
  EXPECT_TRUE(p.Bumon()[0]->Mid.empty());
  // Employee order: no indentation.
  Tally(p, 0, 0, 3);
  EXPECT_EQ(rows_, kStaff);
  EXPECT_STREQ(p.Shain(Index(p, A))->BumonName, "東京課");
  EXPECT_EQ(p.KojoCnt(), 11) << "no year-end entries without bit 4: ten fixed and computed, 13101";
  // A small whose staff has no 12101: blank in its total, 0 in the grand total.
  Tally(p, 112, 1, 3);
  EXPECT_EQ(p.Bumon()[0]->Own[size_t(Col(p, "12101"))].Kind, 5);
  EXPECT_EQ(p.SoukeiCell()[Col(p, "12101")].Kind, 0);
  EXPECT_EQ(+p.SoukeiCell()[Col(p, "12101")].Value, 0);
  // Zero-pay filter: E's header shows no pay and no deduction.
  Exec("UPDATE PHEDT SET PHEDT_ShikyuKinTotal = 0, PHEDT_KojoTotalKin = 0 WHERE PHEDT_ShainID = " +
       std::to_string(id_[E]));
  Tally(p, 0, 0, 3, 1);
  EXPECT_EQ(p.ShainCnt(), kStaff - 1);
  EXPECT_EQ(Index(p, E), -1);
  Tally(p, 0, 0, 3, 0);
  EXPECT_EQ(p.ShainCnt(), long(kStaff));
  // An aggregate item (kind 3 in the master) is marked for the list forms.
  Exec("UPDATE ITEMT SET ITEMT_ItemKind = 3 WHERE ITEMT_ItemId = '12101'");
  p.MakeExcludeFlag();
  ASSERT_NE(p.ShikyuExclude(), nullptr);
  for (long i = 0; i < p.ShikyuCnt(); ++i)
    EXPECT_EQ(p.ShikyuExclude()[i], std::strcmp(p.ShikyuItem()[i].Code, "12101") == 0) << p.ShikyuItem()[i].Code;
  ASSERT_NE(p.KojoExclude(), nullptr);
  EXPECT_EQ(p.KojoExclude()[0], 0);
  // A period with nobody paid.
  long rows = 0;
  EXPECT_EQ(p.ReadSyukeiData(0, 0, 203001, 203003, 0, 3, 0, 0, &rows), -25100);
}

TEST_F(SyukeiLoadTest, ADepartmentWithLargeNumberZeroAddsIntoNothingUnknown) {
  // (0,5,0) follows 所属なし in one run of large number 0, which has no total array.
  Dept(0, 5, 0, 50, "特命課");
  Exec("UPDATE SHEDT SET SHEDT_BumonID = 50 WHERE SHEDT_ShainID = " + std::to_string(id_[E]));
  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  Tally(p, 0, 1, 3);
  const StSYUKEIBUMON* g = Group(p, 50);
  ASSERT_NE(g, nullptr);
  const long pay = Col(p, "12001");
  EXPECT_EQ(g->Own[size_t(pay)].Value / kYen, 300000);
  EXPECT_EQ(Group(p, 0)->Own[size_t(pay)].Value / kYen, 360000);
  EXPECT_TRUE(Group(p, 0)->Dai.empty());
  EXPECT_EQ(p.SoukeiCell()[pay].Value / kYen, 4650000);
}

TEST_F(SyukeiLoadTest, ItemListsKeepTheirLimits) {
  // 25 attendance items with rows: 20 across kinds 4, 5, 6, kind 4 first.
  Exec("DELETE FROM PKINT");
  for (int i = 0; i < 25; ++i) Kin(A, 202510, std::to_string(11200 + i).c_str(), 4 + i % 3, 100);
  // 90 deduction items with rows, C's 13101 among them.
  for (int i = 0; i < 89; ++i) Skj(C, 202511, std::to_string(13200 + i).c_str(), 3, 100);
  ClK020Proc k020;
  ClSyukeiProc& p = k020;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  p.ClearItemOver();
  ASSERT_EQ(p.MakeKintaiItem(kFrom, kTo, &n), 0);
  EXPECT_EQ(n, 40);
  EXPECT_EQ(p.ItemOverFlag() & 1, 1);
  EXPECT_EQ(p.GetKintaiKind(8 + 9 - 1), 4) << "kind 4's nine rows follow the first eight";
  EXPECT_EQ(p.GetKintaiKind(8 + 9), 5);
  // Missing items: "*" and the name of their rows.
  EXPECT_STREQ(p.KintaiItem()[0].Code, "11001");
  EXPECT_EQ(+p.KintaiItem()[8].Found, 0);
  EXPECT_STREQ(p.KintaiItem()[8].Name, "    *時間     ");
  p.ClearRowsItemCnt();
  ASSERT_EQ(p.MakeKojoItem(kFrom, kTo, 7, &n), 0);
  EXPECT_EQ(n, 100);
  EXPECT_STREQ(p.KojoItem()[99].Code, "控除合計") << "the closing total keeps its room";
  EXPECT_STREQ(p.KojoItem()[5].Code, "社保合計");
  EXPECT_STREQ(p.KojoItem()[7].Code, "年調年税");
  EXPECT_EQ(p.ItemOverFlag() & 2, 2);
  p.ClearItemOver();
  ASSERT_EQ(p.MakeKojoItem(kFrom, kTo, 3, &n), 0);
  EXPECT_EQ(n, 100) << "10 fixed and computed, 90 rows";
  EXPECT_EQ(p.ItemOverFlag(), 0);
  ASSERT_EQ(p.MakeSonotaItem(&n), 0);
  EXPECT_EQ(n, 9);
  EXPECT_STREQ(p.SonotaItem()[4].Code, "差引支給");
  EXPECT_STREQ(p.SonotaItem()[4].Name, "  差引支給額  ");
  // A fixed code the master lacks: blank name, found 0.
  Exec("DELETE FROM ITEMT WHERE ITEMT_ItemId = '12002'");
  ASSERT_EQ(p.MakeShikyuItem(kFrom, kTo, &n), 0);
  const StSYUKEIITEMNAME* missing = nullptr;
  for (long i = 0; i < n; ++i)
    if (std::strcmp(p.ShikyuItem()[i].Code, "12002") == 0) missing = &p.ShikyuItem()[i];
  ASSERT_NE(missing, nullptr);
  EXPECT_STREQ(p.ShikyuItem()[0].Code, "12001");
  EXPECT_EQ(+p.ShikyuItem()[0].Found, 1) << "in the master";
  EXPECT_EQ(+missing->Found, 0);
  EXPECT_STREQ(missing->Name, "              ");
  EXPECT_EQ(p.MakeKintaiItem(kFrom, kTo, nullptr), -10007);
}

TEST_F(SyukeiLoadTest, BonusRoundsAddUpByHand) {
  // Two rounds of 2025: A 500,000 and 600,000, B 400,000 twice; health
  // 25,000 a round with the levy of 1,000 inside it.
  Exec("DELETE FROM BHEDT");
  Exec("DELETE FROM BKINT");
  Exec("DELETE FROM BSKJT");
  const struct {
    int who;
    long round, bonus;
  } heds[] = {{A, 202501, 500000}, {A, 202502, 600000}, {B, 202501, 400000}, {B, 202502, 400000}};
  for (const auto& h : heds)
    company_.Row("BHEDT", {{"ShoriYearCount", std::to_string(h.round)}, {"ShainID", std::to_string(id_[h.who])},
                           {"GroupID", "1"}, {"BonusKin", std::to_string(h.bonus)},
                           {"ShikyuKinTotal", std::to_string(h.bonus)}, {"KenpoKinShain", "25000"},
                           {"KodomoShienKinShain", "1000"}, {"KojoTotalKin", "25000"}});
  // A: 2.00 days of bonus attendance 21001 and a payment of 30,000 (22101).
  company_.Row("BKINT", {{"ShoriYearCount", "202501"}, {"ShainId", std::to_string(id_[A])}, {"KintaiId", "'21001'"},
                         {"GroupID", "1"}, {"ItemKind", "4"}, {"ItemName", "'出勤'"}, {"TimeCount", "200"}});
  company_.Row("BSKJT", {{"ShoriYearCount", "202502"}, {"ShainId", std::to_string(id_[A])}, {"ItemId", "'22101'"},
                         {"GroupID", "1"}, {"ItemName", "'特別手当'"}, {"ItemType", "2"}, {"ItemKind", "1"},
                         {"Amount", "30000"}});
  // A's year-end adjustment reflected in the winter round: withheld 60,000, annual 55,000.
  Exec("UPDATE NDATT SET NDATT_NenchoHaneiPayYM = 0, NDATT_NenchoHaneiBonusYC = 202502");
  ClK030Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0, n = 0;
  ASSERT_EQ(p.ReadSyukeiData(0, 202501, 202502, 1, 7, 0, 0, 0, &rows), 0);
  ASSERT_EQ(p.ShainCnt(), 2);
  EXPECT_EQ(rows, 2 + 7);
  p.ClearItemOver();
  ASSERT_EQ(p.MakeKintaiItem(0, 202501, 202502, &n), 0);
  EXPECT_EQ(n, 1) << "no fixed attendance items";
  EXPECT_EQ(p.GetKintaiKind(0), 4);
  EXPECT_EQ(p.GetKintaiKind(1), 0);
  p.ClearRowsItemCnt();
  ASSERT_EQ(p.MakeShikyuItem(0, 202501, 202502, &n), 0);
  EXPECT_EQ(n, 1 + 1 + 3);
  p.ClearRowsItemCnt();
  ASSERT_EQ(p.MakeKojoItem(0, 202501, 202502, 7, &n), 0);
  EXPECT_EQ(n, 5 + 2 + 2 + 1 + 1);
  ASSERT_EQ(p.MakeSonotaItem(&n), 0);
  const long cells = p.KintaiCnt() + p.ShikyuCnt() + p.KojoCnt() + 9;
  ASSERT_EQ(p.MakeSoukei(7, cells), 0);
  ASSERT_EQ(p.MakeBumonKei(7, cells), 0);
  // 営業本部, 営業部, 東京課, 大阪課: nobody without a department, nobody of 管理本部.
  ASSERT_EQ(p.Bumon().size(), 4u);
  const long bonus = Col(p, "22001"), health = Col(p, "23001"), days = Col(p, "21001");
  EXPECT_EQ(Group(p, 111)->Own[size_t(bonus)].Value / kYen, 1100000);
  EXPECT_EQ(Group(p, 112)->Own[size_t(bonus)].Value / kYen, 800000);
  EXPECT_EQ(Group(p, 110)->Mid[size_t(bonus)].Value / kYen, 1900000);
  EXPECT_EQ(Group(p, 100)->Dai[size_t(bonus)].Value / kYen, 1900000);
  EXPECT_EQ(Group(p, 100)->Members, (std::vector<int32_t>{-3})) << "no direct staff: no own row";
  EXPECT_EQ(p.SoukeiCell()[bonus].Value / kYen, 1900000);
  EXPECT_EQ(p.SoukeiCell()[health].Value / kYen, 4 * 25000) << "24,000 of health and 1,000 of levy a round";
  EXPECT_EQ(p.SoukeiCell()[Col(p, "支給合計")].Value / kYen, 1900000);
  EXPECT_EQ(+Group(p, 111)->Own[size_t(days)].Value, 20000);
  EXPECT_EQ(+Group(p, 111)->Own[size_t(days)].Kind, 2);
  EXPECT_EQ(+Group(p, 112)->Own[size_t(days)].Kind, 5);
  EXPECT_EQ(p.SoukeiCell()[Col(p, "22101")].Value / kYen, 30000);
  EXPECT_EQ(Group(p, 111)->Own[size_t(Col(p, "年調年税"))].Value / kYen, 55000);
  EXPECT_EQ(Group(p, 111)->Own[size_t(Col(p, "源泉徴収"))].Value / kYen, 60000);
  EXPECT_EQ(+p.Shain(Index(p, A))->NdatIndex[0], 0);
  EXPECT_EQ(+p.Shain(Index(p, B))->NdatIndex[0], -1);
  // Item columns: the settings of every group (22001 1 in group 1, 0 in
  // group 2; 23003 0), the rows of every group (22101); fixed totals
  // marked with their kind left; show all shows everything, kinds unchanged.
  GroupItems({{1, "22001", 1}, {2, "22001", 0}, {1, "23003", 0}});
  const char* const codes[] = {"22001", "22101", "支給合計", "非税支給", "23003", "23004"};
  const int kind[] = {1, 2, 0, 0, 1, 0}, mark[] = {1, 0, 1, 1, 0, 0}, nonzero[] = {1, 1, 1, 0, 0, 0};
  const int shown[4][6] = {{1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0}};
  for (long group : {0L, 2L})
    for (int flags = 0; flags < 4; ++flags) {
      StK030JOKEN joken{};
      joken.nGroupCode = int32_t(group), joken.nKikanFrom = 202501, joken.nKikanTo = 202502;
      joken.nAllItemFlag = flags >> 1, joken.nZeroItemFlag = flags & 1;
      ASSERT_EQ(p.MakeItemCol(&joken, &n), 0);
      for (int i = 0; i < 6; ++i) {
        StSYUKEIITEMCOL col{};
        ASSERT_EQ(p.FindItemCol(&col, codes[i]), 0) << codes[i];
        const std::string what = std::string(codes[i]) + " flags " + std::to_string(flags);
        EXPECT_EQ(+col.GroupKind, kind[i]) << what;
        EXPECT_EQ(+col.Mark, mark[i]) << what;
        EXPECT_EQ(+col.NonZero, nonzero[i]) << what;
        EXPECT_EQ(+col.Shown, shown[flags][i]) << what;
      }
    }
  StSYUKEIITEMCOL col{};
  ASSERT_EQ(p.FindItemCol(&col, "21001"), 0);
  EXPECT_EQ(+col.Section, 1);
  EXPECT_EQ(+col.GroupKind, 2) << "bonus attendance rows in the rounds";
  // A period of rounds with none paid.
  EXPECT_EQ(p.ReadSyukeiData(0, 203001, 203002, 0, 3, 0, 0, 0, &rows), -25200);
}

// ---- a generated company past the in-memory limits ------------------------

// 1,100 employees of one month: 1,100 header rows (1,000 kept in memory)
// and 3,300 rows of each item kind (3,000 kept); the rest come through
// the access. Each employee's values against his rows in the tables.
class SyukeiBigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k020b", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings settings;
    settings.employees = 1100;
    settings.departments = 30;
    settings.firstMonth = settings.lastMonth = 202511;
    settings.fill = wmgen::kPay;
    settings.tally.directStaff = true;
    settings.tally.kinItems = 6, settings.tally.kinRows = 3;
    settings.tally.skuItems = 6, settings.tally.skuRows = 3;
    settings.tally.kojItems = 6, settings.tally.kojRows = 3;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), settings, nullptr, &error), 0) << error;
    // Only the generated rows of many items, so that each kind has three rows a header.
    ASSERT_GE(company_.Srv()->Execute("DELETE FROM PSKJT WHERE PSKJT_ItemId < '12201' OR PSKJT_ItemId >= '13300' OR "
                                      "(PSKJT_ItemId >= '12300' AND PSKJT_ItemId < '13201')"), 0);
  }
  void TearDown() override { company_.Close(); }
  wmtest::OpenCompany company_;
};

TEST_F(SyukeiBigTest, RowsPastTheMemoryLimitsAreLinkedAndAdded) {
  IZAMDatabase* db = company_.Srv();
  const std::vector<StPHEDINFO> heads = wmtest::TableRows<StPHEDINFO>(db, "PHED", " WHERE PHEDT_PayYM = 202511");
  ASSERT_GT(heads.size(), 1000u);
  std::map<int32_t, int64_t> base;
  int64_t baseAll = 0;
  for (const StPHEDINFO& h : heads) base[+h.ShainID] += h.BasepayKin, baseAll += h.BasepayKin;
  std::map<std::pair<int32_t, std::string>, int64_t> pay, kin;
  size_t payRows = 0, kinRows = 0;
  for (const StPSKJINFO& r : wmtest::TableRows<StPSKJINFO>(db, "PSKJ", " WHERE PSKJT_PayYM = 202511"))
    pay[{+r.ShainId, r.ItemId}] += r.Amount, payRows += r.ItemType == 2;
  for (const StPKININFO& r : wmtest::TableRows<StPKININFO>(db, "PKIN", " WHERE PKINT_PayYM = 202511"))
    if (r.ItemKind == 4) kin[{+r.ShainId, r.KintaiId}] += r.TimeCount, ++kinRows;
  ASSERT_GT(payRows, 3000u);

  ClK020Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0, n = 0;
  for (int round = 0; round < 2; ++round) {  // a second tally leaves nothing of the first
    ASSERT_EQ(p.ReadSyukeiData(0, 0, 202511, 202511, 1, 3, 0, 0, &rows), 0);
    p.ClearItemOver();
    ASSERT_EQ(p.MakeKintaiItem(0, 0, 202511, 202511, &n), 0);
    p.ClearRowsItemCnt();
    ASSERT_EQ(p.MakeShikyuItem(0, 0, 202511, 202511, &n), 0);
    p.ClearRowsItemCnt();
    ASSERT_EQ(p.MakeKojoItem(0, 0, 202511, 202511, 3, &n), 0);
    ASSERT_EQ(p.MakeSonotaItem(&n), 0);
    const long cells = p.KintaiCnt() + p.ShikyuCnt() + p.KojoCnt() + p.SonotaCnt();
    ASSERT_EQ(p.MakeSoukei(3, cells), 0);
    ASSERT_EQ(p.MakeBumonKei(3, cells), 0);
  }
  ASSERT_EQ(size_t(p.ShainCnt()), heads.size());
  // The grand total and each department's own totals add up to the company.
  const long col = [&] {
    for (long i = 0; i < p.ShikyuCnt(); ++i)
      if (std::strcmp(p.ShikyuItem()[i].Code, "12001") == 0) return p.KintaiCnt() + i;
    return -1L;
  }();
  ASSERT_GE(col, 0);
  EXPECT_EQ(+p.SoukeiCell()[col].Value, baseAll);
  int64_t own = 0;
  long people = 0;
  for (const StSYUKEIBUMON* g : p.Bumon()) own += g->Own[size_t(col)].Value, people += g->Ninzu;
  EXPECT_EQ(own, baseAll);
  EXPECT_EQ(people, p.ShainCnt());
  // Every employee's row, the last ones read through the access.
  auto row = std::make_unique<StSYUKEIROW>();
  std::vector<char> hed(412);
  size_t checked = 0;
  for (long i = 0; i < p.ShainCnt(); ++i) {
    const StSYUKEISHAIN* e = p.Shain(i);
    ASSERT_EQ(p.GetPhedData(e->HedIndex, hed.data()), 0);
    long slot = 0;
    ASSERT_EQ(p.SetRowKintai(row.get(), hed.data(), e->KinFirst, e->KinCount, &slot), 0);
    ASSERT_EQ(p.SetRowShikyu(row.get(), hed.data(), e->SkuFirst, e->SkuCount, &slot), 0);
    ASSERT_EQ(p.SetRowKojo(row.get(), hed.data(), 0, 0, 0, e->KojFirst, e->KojCount, 3, &slot), 0);
    ASSERT_EQ(p.SetRowSonota(row.get(), hed.data(), &slot), 0);
    EXPECT_EQ(+row->Value[col], base[+e->ShainCode]) << e->ShainCode;
    for (long c = 0; c < slot; ++c) {
      const std::string code = row->ItemCode[c];
      if (row->Width[c] == 0 || code.size() != 5) continue;
      const std::pair<int32_t, std::string> key(+e->ShainCode, code);
      if (code >= "12201" && code < "12300") {
        EXPECT_EQ(+row->Value[c], pay[key]) << e->ShainCode << " " << code;
        ++checked;
      }
      if (c < p.KintaiCnt() && p.GetKintaiKind(c) == 4 && code >= "11201") {
        EXPECT_EQ(+row->Value[c], kin[key] * 100) << e->ShainCode << " " << code;
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, heads.size() * 3) << "the payment rows and the day rows were all read";
}

}  // namespace
