// The list form's column model and value cells: the families in grid order,
// edit masks by kind, lock and mode, the attendance and summary conversions,
// titles, codes without a column, and the group item settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClR030Proc.h"
#include "com/textconv.h"
#include "r030_fixture.h"
#include "win/globalmem.h"

using bonustest::Dtl;

namespace {

// A test stores its rows first and then runs Init and BuildColumns, because Codes and Cell only
// read what those two have set up in p.
class R030Columns : public r030test::R030Db {
 protected:
  std::vector<std::string> Codes(ClR030Proc& p) {
    std::vector<std::string> codes;
    for (long i = 0; i < p.GetColumnCount(); ++i) codes.push_back(p.GetColumnTable()[i].Code);
    return codes;
  }
  // The ASSERTs return from this helper alone; the calling test carries on after a failure here.
  void Open(ClR030Proc& p) {
    ASSERT_EQ(p.Init(), 0) << Dtl();
    ASSERT_GT(p.BuildColumns(), 0);
  }
  // A code without a column gives a shared zeroed cell, so Cells is not indexed with -1. The
  // reference otherwise points into the current record, so SelectShain has to come first.
  const StR030CELL& Cell(ClR030Proc& p, const char* code) {
    static StR030CELL none{};
    long c = p.FindColumn(code);
    return c < 0 ? none : p.GetCurrent()->Cells[c];
  }
};

TEST_F(R030Columns, WithoutFreeItemsTheGridHasItsTwentyEightColumns) {
  db()->Execute("DELETE FROM ITEMT WHERE ITEMT_SysFreeType = 2");
  Staff(1, 10);
  ClR030Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ASSERT_EQ(p.BuildColumns(), 28);
  std::vector<std::string> want = {"22001",  "-00101", "23001", "230011", "230012", "230013", "23002",
                                   "23003",  "23004",  "23005", "23006",  "-00201"};
  // Adds -00301 to -00316, padded below 10; with the twelve codes above that makes the 28.
  for (int i = 1; i <= 16; ++i) want.push_back("-003" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  EXPECT_EQ(Codes(p), want);
  EXPECT_STREQ(p.GetColumnTitle(1), "支給合計");
  EXPECT_STREQ(p.GetColumnTitle(3), "基本保険料");
  EXPECT_EQ(+p.GetColumnTable()[3].Kind, 2);
  EXPECT_EQ(p.FindColumn("99999"), -1);  // no column: never column 0
  EXPECT_EQ(p.FindColumn(""), -1);
}

TEST_F(R030Columns, FreeAndLockFreeItemsTakeTheirFamiliesInOrder) {
  Staff(1, 10);
  Header(202402, 1, 1);
  // This stored row is what brings in column 22901, which sorts between the defined items 22101
  // and 22102.
  Bskj(202402, 1, "22901", 2, 1, 500);  // an item no definition holds any more
  ClR030Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  // Six more than the 28 without free items; five of the six are among the first seven codes
  // checked below.
  ASSERT_EQ(p.BuildColumns(), 34);
  const std::vector<std::string> head = {"24001", "24002", "22001", "22101", "22901", "22102", "-00101"};
  const auto codes = Codes(p);
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 7), head);
  // Index 4 is 22901, held by employee 1 alone, hence one holder. Index 3 is the defined item
  // 22101, whose LockFree stays 0.
  const StR030COLUMN& lf = p.GetColumnTable()[4];
  EXPECT_EQ(+lf.LockFree, 2);
  EXPECT_EQ(+lf.Holders, 1);
  EXPECT_EQ(+p.GetColumnTable()[3].LockFree, 0);
}

TEST_F(R030Columns, EditMasksFollowKindLockAndMode) {
  Staff(1, 10), Staff(2, 10), Staff(3, 10);
  Header(202402, 1, 0, [&](StBHEDINFO& m) { m.TenyuryokuMode = 0; });
  Header(202402, 2, 0, [&](StBHEDINFO& m) { m.TenyuryokuMode = 1; });
  Header(202402, 3, 1);
  // Unlike 22102, this item keeps mask 0 even for the employee in mode 1.
  Put(wmgen::Item("22103", "控除外", 2, 2, 3, 2));
  struct Case {
    long row;
    const char* code;
    int edit;
  };
  // Rows 0, 1 and 2 are employees 1 (mode 0), 2 (mode 1) and 3 (locked). 22102 goes 0, 15, 0: mode
  // 1 opens it and the lock closes it. 22101 is open in both modes and closes only under the lock,
  // while the total -00101 is closed even without one.
  const Case cases[] = {{0, "22101", 15}, {0, "22102", 0}, {0, "22103", 0},  {1, "22101", 15}, {1, "22102", 15},
                        {1, "22103", 0},  {2, "22101", 0}, {2, "22102", 0},  {0, "23005", 0},  {1, "23005", 15},
                        {0, "22001", 15}, {2, "22001", 0}, {0, "-00101", 0}, {0, "24001", 15}, {2, "24001", 0}};
  ClR030Proc p;
  Open(p);
  for (const Case& c : cases) {
    long unsaved = 0;
    ASSERT_EQ(p.SelectShain(c.row, &unsaved, 1), 0) << Dtl();
    EXPECT_EQ(Cell(p, c.code).EditMask, c.edit) << c.row << " " << c.code;
  }
}

TEST_F(R030Columns, AttendanceAndSummaryCellsConvertBothWays) {
  Staff(1, 10);
  Header(202402, 1, 0, [&](StBHEDINFO& m) {
    m.FuyoCount = 3;
    m.ShikyuKinTotal = wmgen::Yen(300000);
  });
  // Time is stored at 6000 to the hour, so 7.5 hours is 45000; days are stored in hundredths.
  Bkin(202402, 1, "24002", 6, 45000);  // 7 h 30 min
  Bkin(202402, 1, "24001", 4, 2050);   // 20.5 days
  ClR030Proc p;
  Open(p);
  long unsaved = 0;
  ASSERT_EQ(p.SelectShain(0, &unsaved, 1), 0) << Dtl();
  struct Case {
    const char* code;
    int64_t value;
    int time;
    int64_t max;
  };
  // Cell values carry four decimals. A time is written as hours.minutes, so 7:30 becomes 7.30 and
  // 73000, and its maximum 7435900 is 743:59. 20.5 days gives 205000 with a maximum of 31 days,
  // the count 3 gives 30000, and 300,000 yen gives 3000000000.
  const Case cases[] = {{"24002", 73000, 1, 7435900}, {"24001", 205000, 0, 310000}, {"-00311", 30000, 0, 9999999990000},
                        {"-00101", 3000000000, 0, 9999999990000}};
  for (const Case& c : cases) {
    EXPECT_EQ(+Cell(p, c.code).State, 1) << c.code;
    EXPECT_EQ(+Cell(p, c.code).Value.int64, +c.value) << c.code;
    EXPECT_EQ(+Cell(p, c.code).TimeForm, +c.time) << c.code;
    EXPECT_EQ(+Cell(p, c.code).Max.int64, +c.max) << c.code;
  }
  // Back: 8:15 and 21 days.
  StR030SHAINREC* cur = p.GetCurrent();
  cur->Cells[p.FindColumn("24002")].Value.int64 = 81500;
  cur->Cells[p.FindColumn("24001")].Value.int64 = 210000;
  // Writes the cells back into the stored scales: 8:15 is 8.25 hours times 6000, or 49500, and 21
  // days is 2100.
  p.SetKintaiToBkin();
  const auto* rows = static_cast<const StBKININFO*>(GlobalLock(cur->Bkin));
  for (long i = 0; i < cur->BkinCount; ++i) {
    if (std::string(rows[i].KintaiId) == "24002") EXPECT_EQ(+rows[i].TimeCount, 49500);
    if (std::string(rows[i].KintaiId) == "24001") EXPECT_EQ(+rows[i].TimeCount, 2100);
  }
  GlobalUnlock(cur->Bkin);
}

TEST_F(R030Columns, TitlesLoseOnlyTheirTrailingBlanks) {
  struct Case {
    const char *in, *out;
  };
  // Full-width and half-width blanks are both cut, even when mixed, while blanks inside or in
  // front stay. A title of blanks alone becomes empty.
  const Case cases[] = {{"支給合計　　", "支給合計"}, {"年末調整額　", "年末調整額"}, {"前回　端数 　", "前回　端数"},
                        {"　先頭", "　先頭"},         {"　　", ""},                 {"課税支給累計", "課税支給累計"},
                        {"ab  ", "ab"}};
  for (const Case& c : cases) {
    char t[31];
    // The title is shortened in place, so each literal is copied into a buffer first.
    std::snprintf(t, sizeof t, "%s", c.in);
    ClR030Proc::TrimColumnTitle(t);
    EXPECT_EQ(wpcom::Cp932ToUtf8(t), wpcom::Cp932ToUtf8(c.out)) << wpcom::Cp932ToUtf8(c.in);
  }
}

TEST_F(R030Columns, GroupItemsAreFoundByTheTypeDigitOfTheCode) {
  Staff(1, 10);
  // Both rows share group 0 and order 1 and differ only in the item code.
  for (const char* id : {"22001", "22101"}) {
    StGITMINFO g{};
    g.GroupId = 0, g.ItemOrder = 1;
    wmgen::Text(g.ItemId, id);
    Put(g);
  }
  ClR030Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  StGITMINFO g{};
  struct Case {
    const char* code;
    long result;
  };
  // The second digit picks the type: 2 is searched, 5 gives -10007 and 1 gives -10008. 22999 has a
  // valid type but no row, hence -10102.
  const Case cases[] = {{"22001", 0}, {"22101", 0}, {"22999", -10102}, {"25001", -10007}, {"21001", -10008}};
  for (const Case& c : cases) EXPECT_EQ(p.FindGitmItem(c.code, &g), c.result) << c.code;
  ASSERT_EQ(p.FindGitmItem("22101", &g), 0);
  EXPECT_STREQ(g.ItemId, "22101");
  EXPECT_EQ(p.FindGitmItem(nullptr, &g), -10007);
  EXPECT_EQ(p.ReadGitmtWithType(0, 5, 2, 0), -10007);
}

}  // namespace
