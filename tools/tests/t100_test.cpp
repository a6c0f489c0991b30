// The calculation-condition tables on a fresh company database: the call
// texts, the unit conversions both ways, the save of a table's rows in one
// transaction, and the check that no formula uses a table.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "db/procs.h"
#include "t100/ClT100Access.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Types.h"
#include "wm_testdbs.h"

namespace {

CY T100Cy(int64_t tenThousandths) {
  CY c;
  c.int64 = tenThousandths;
  return c;
}

StT100_TABLEINFO T100Info(int id, const char* name, int kind) {
  StT100_TABLEINFO t{};
  t.TableID = id, t.Kind = kind;
  std::snprintf(t.Name, sizeof t.Name, "%s", name);
  return t;
}

// A row as held: values in 1/10000 units.
StT100_DETAILDATA T100Row(int kind, int64_t start, int64_t end, int64_t amount) {
  StT100_DETAILDATA r{};
  r.Kind = kind, r.Start = T100Cy(start), r.End = T100Cy(end), r.Amount = T100Cy(amount);
  return r;
}

// The stored integers of a table's rows: {start, end, amount} each.
std::vector<std::vector<int64_t>> T100Stored(ClT100Access& a, int table) {
  std::vector<std::vector<int64_t>> out;
  int n = -1;
  EXPECT_EQ(a.GetDetailTableData(&n, table), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  for (int i = 0; i < n; ++i) {
    StT100_DETAILDATA d{};
    EXPECT_EQ(a.GetDetailData(&d, i), 0);
    EXPECT_EQ(+d.RowNo, i + 1);
    out.push_back({d.Start.int64 / 10000, d.End.int64 / 10000, d.Amount.int64 / 10000});
  }
  return out;
}

// `text` is `head`, a time "YYYY-MM-DD HH:MM:SS", then `tail`.
bool T100Frames(const std::string& text, const std::string& head, const std::string& tail) {
  if (text.size() != head.size() + 19 + tail.size()) return false;
  const std::string t = text.substr(head.size(), 19);
  return text.compare(0, head.size(), head) == 0 && text.compare(head.size() + 19, tail.size(), tail) == 0 &&
         t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':';
}

}  // namespace

// Held and stored units, worked by hand: kind 1 holds days with two
// decimals and stores hundredths; kind 2 holds h.mm and stores minutes;
// kind 3 holds and stores whole yen; the amount is whole yen in both.
TEST(T100Convert, HeldAndStoredUnitsBothWays) {
  struct Case {
    int kind;
    int64_t held;    // 1/10000 units
    int64_t stored;  // database integer
  } cases[] = {
      {2, 5900, 59},                    // 0:59 is 59 minutes
      {2, 10000LL * 10000, 600000},     // 10,000:00 is 600,000 minutes
      {2, 10000 + 3000, 90},            // 1:30 is 90 minutes
      {2, 0, 0},                        // 0:00
      {1, 100, 1},                      // 0.01 is one hundredth
      {1, 25000, 250},                  // 2.50 is 250 hundredths
      {1, 1000000000LL * 10000, 100000000000LL},
      {3, 1500 * 10000LL, 1500},        // yen stay yen
      {3, 1000000000LL * 10000, 1000000000},
  };
  for (const Case& c : cases) {
    StT100_DETAILDATA r = T100Row(c.kind, c.held, c.held, 1234 * 10000LL);
    ClT100Proc::ConvertToDB(&r);
    EXPECT_EQ(+r.Start.int64, c.stored) << "kind " << c.kind << " held " << c.held;
    EXPECT_EQ(+r.End.int64, c.stored);
    EXPECT_EQ(+r.Amount.int64, 1234);
    // Back: the stored integer arrives as the currency n.
    StT100_DETAILDATA b = T100Row(c.kind, c.stored * 10000, c.stored * 10000, 1234 * 10000LL);
    ClT100Proc::ConvertFromDB(&b);
    EXPECT_EQ(+b.Start.int64, c.held) << "kind " << c.kind << " stored " << c.stored;
    EXPECT_EQ(+b.Amount.int64, 1234 * 10000LL);
  }
  // Digits past the minutes and past the hundredths are dropped.
  StT100_DETAILDATA t = T100Row(2, 10000 + 3099, 0, 5 * 10000 + 9999);
  ClT100Proc::ConvertToDB(&t);
  EXPECT_EQ(+t.Start.int64, 90);
  EXPECT_EQ(+t.Amount.int64, 5);
  StT100_DETAILDATA d = T100Row(1, 199, 0, 0);
  ClT100Proc::ConvertToDB(&d);
  EXPECT_EQ(+d.Start.int64, 1);
}

TEST(T100Convert, CsvFields) {
  char f[32];
  EXPECT_EQ(ClT100Proc::GetCsvField("", 0, f, sizeof f), -1);
  EXPECT_EQ(ClT100Proc::GetCsvField("a,b", -1, f, sizeof f), -2);
  EXPECT_EQ(ClT100Proc::GetCsvField("a,b", 2, f, sizeof f), 1);
  ASSERT_EQ(ClT100Proc::GetCsvField("a,,05012", 0, f, sizeof f), 0);
  EXPECT_STREQ(f, "a");
  ASSERT_EQ(ClT100Proc::GetCsvField("a,,05012", 1, f, sizeof f), 0);
  EXPECT_STREQ(f, "");
  ASSERT_EQ(ClT100Proc::GetCsvField("a,,05012", 2, f, sizeof f), 0);
  EXPECT_STREQ(f, "05012");
}

// The rows' order, by hand: 0-100 then 50-200 overlap; 0-100 then
// 150-200 leave a gap that the clerk accepts or not; 0 to 0 is no range.
TEST(T100Convert, RowChecks) {
  struct Case {
    std::vector<std::pair<int64_t, int64_t>> rows;
    bool accept;
    long want;
    int row;
    int asked;
  } cases[] = {
      {{}, false, 0, 0, 0},
      {{{0, 100}, {100, 200}}, false, 0, 0, 0},
      {{{0, 100}, {50, 200}}, true, -27901, 1, 0},
      {{{0, 100}, {150, 200}}, false, 27901, 1, 1},
      {{{0, 100}, {150, 200}, {190, 300}}, true, -27901, 2, 0},
      {{{0, 100}, {150, 200}, {250, 300}}, true, 0, 0, 1},
      {{{0, 100}, {100, 100}}, true, -27900, 1, 0},
      {{{0, 0}}, true, -27900, 0, 0},
  };
  for (const Case& c : cases) {
    ClT100Proc p;
    for (auto [s, e] : c.rows) ASSERT_EQ(p.InsertDetail(99, T100Row(3, s * 10000, e * 10000, 0)), 0);
    int row = -1, asked = 0;
    EXPECT_EQ(p.CheckDetailAll(&row, [&](int) { return ++asked, c.accept; }), c.want) << c.rows.size();
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(asked, c.asked);
  }
}

class T100Db : public wmtest::TwoDbTest {
 protected:
  void Formula(int order, const std::string& text) {
    conn_[1]->Execute(("INSERT INTO GITMT (GITMT_GroupId, GITMT_ItemId, GITMT_ItemOrder, GITMT_GroupItemFlag, "
                       "GITMT_Formula) VALUES (1, '" +
                       std::to_string(1000 + order) + "', " + std::to_string(order) + ", 1, '" + text + "')")
                          .c_str());
  }
};

// The calls go out byte for byte, and a new table reads back as one row
// from 0 to its kind's largest value, amount 0.
TEST_F(T100Db, CallTextsAndNewTables) {
  ClT100Access a;
  int n = -1;
  ASSERT_EQ(a.GetTableData(&n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_STREQ(a.LastSQL(), "{call kwen_sp_T100_GetTableData}");
  EXPECT_EQ(n, 0);
  const int64_t ends[] = {100000000000LL, 600000, 1000000000};
  for (int kind = 1; kind <= 3; ++kind) {
    StT100_TABLEINFO t = T100Info(10 - kind, kind == 2 ? "残業'手当" : "表", kind);
    ASSERT_EQ(a.InsertTable(&t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    const std::string head = "{call kwen_sp_T100_InsertTable( " + std::to_string(10 - kind) + ",  1, '";
    const std::string tail = std::string("', '") + (kind == 2 ? "残業''手当" : "表") + "', " + std::to_string(kind) +
                             ", 0, " + std::to_string(ends[kind - 1]) + ", 0 )}";
    EXPECT_TRUE(T100Frames(a.LastSQL(), head, tail)) << a.LastSQL();
    EXPECT_EQ(T100Stored(a, 10 - kind), (std::vector<std::vector<int64_t>>{{0, ends[kind - 1], 0}}));
    EXPECT_STREQ(a.LastSQL(), ("{call kwen_sp_T100_GetDetailTableData( " + std::to_string(10 - kind) + " )}").c_str());
  }
  // The list: one entry per table in ascending number, name and kind.
  ASSERT_EQ(a.GetTableData(&n), 0);
  ASSERT_EQ(n, 3);
  StT100_TABLEINFO got{};
  const int ids[] = {7, 8, 9}, kinds[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(a.GetTableInfo(&got, i), 0);
    EXPECT_EQ(+got.TableID, ids[i]);
    EXPECT_EQ(+got.Kind, kinds[i]);
  }
  ASSERT_EQ(a.GetTableInfo(&got, 1), 0);
  EXPECT_STREQ(got.Name, "残業'手当");
  EXPECT_EQ(a.GetTableInfo(nullptr, 0), -10007);
  EXPECT_EQ(a.GetTableData(nullptr), -10007);

  ASSERT_EQ(a.UpdateTableName(8, "深夜"), 0);
  const std::string ren = a.LastSQL();
  EXPECT_TRUE(T100Frames(ren, "{call kwen_sp_T100_UpdateTableName( 8, '深夜', '", "' )}")) << ren;
  ASSERT_EQ(a.GetTableData(&n), 0);
  ASSERT_EQ(a.GetTableInfo(&got, 1), 0);
  EXPECT_STREQ(got.Name, "深夜");

  ASSERT_EQ(a.DeleteTableData(8, 0, 1), 0);
  EXPECT_STREQ(a.LastSQL(), "{call kwen_sp_T100_DeleteTableData( 8, 0)}");
  ASSERT_EQ(a.GetTableData(&n), 0);
  EXPECT_EQ(n, 2);

  StT100_DETAILDATA row = T100Row(1, 0, 250, 3000);
  row.RowNo = 2;
  StT100_TABLEINFO t9 = T100Info(9, "表", 1);
  EXPECT_EQ(a.InsertTableData(nullptr, &t9), -10007);
  ASSERT_EQ(a.InsertTableData(&row, &t9), 0);
  const std::string ins = a.LastSQL();
  EXPECT_TRUE(T100Frames(ins, "{call kwen_sp_T100_InsertTableData( 9, 2, '", "', '表', 1, 0, 250, 3000 )}")) << ins;
  EXPECT_EQ(a.GetGITMTFormula(&n), 0);
  EXPECT_STREQ(a.LastSQL(), "{call kwen_sp_T100_GetGITMTFormula}");
}

// The rows are read in held units, saved in stored units; a failure at the
// second insert leaves the stored rows and the rows in memory as they were.
TEST_F(T100Db, SaveRewritesTheRowsInOneTransaction) {
  ClT100Proc p;
  const StT100_TABLEINFO info = T100Info(7, "時間外", 2);
  ASSERT_EQ(p.CreateTable(info), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  int n = -1;
  ASSERT_EQ(p.ReadDetailData(&n, 7), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+p.GetDetail(0)->End.int64, 10000LL * 10000);  // 10,000:00
  EXPECT_EQ(p.IsDetailChanged(), 0);
  EXPECT_EQ(p.GetDetail(1), nullptr);

  // 0:00-0:59 500 yen, 0:59-1:30 1,000 yen, 2:00-10,000:00 1,500 yen.
  p.GetDetail(0)->End = T100Cy(5900);
  p.GetDetail(0)->Amount = T100Cy(500 * 10000LL);
  ASSERT_EQ(p.InsertDetail(1, T100Row(2, 5900, 13000, 1000 * 10000LL)), 0);
  ASSERT_EQ(p.InsertDetail(9, T100Row(2, 20000, 10000LL * 10000, 1500 * 10000LL)), 0);
  EXPECT_EQ(p.IsDetailChanged(), 1);

  int calls = 0;
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(
        "kwen_sp_T100_InsertTableData", {"T", "R", "D", "N", "K", "S", "E", "A"},
        [&calls](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& v) {
          if (++calls == 2) throw std::runtime_error("disk full");
          ctx.Exec("INSERT INTO KAIST (KAIST_TableCode, KAIST_TableNo, KAIST_Value1, KAIST_Amount1, KAIST_Amount2, "
                   "KAIST_Amount3) VALUES (?, ?, ?, ?, ?, ?)",
                   {v[0], v[1], v[4], v[5], v[6], v[7]});
        });
    EXPECT_LT(p.SaveDetailData(info), 0);
  }
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(T100Stored(*p.Access(), 7), (std::vector<std::vector<int64_t>>{{0, 600000, 0}}));
  ASSERT_EQ(p.GetDetailCount(), 3);
  EXPECT_EQ(+p.GetDetail(2)->Amount.int64, 1500 * 10000LL);

  ASSERT_EQ(p.SaveDetailData(info), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(T100Stored(*p.Access(), 7),
            (std::vector<std::vector<int64_t>>{{0, 59, 500}, {59, 90, 1000}, {120, 600000, 1500}}));
  ASSERT_EQ(p.ReadDetailData(&n, 7), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(+p.GetDetail(1)->Start.int64, 5900);   // 0:59
  EXPECT_EQ(+p.GetDetail(1)->End.int64, 13000);    // 1:30
  EXPECT_EQ(+p.GetDetail(2)->RowNo, 3);
  EXPECT_EQ(p.IsDetailChanged(), 0);

  // No rows in memory: nothing is written, the stored rows stay.
  p.ClearDetail();
  EXPECT_EQ(p.SaveDetailData(info), 0);
  EXPECT_EQ(T100Stored(*p.Access(), 7).size(), 3u);

  // The table list in memory.
  ASSERT_EQ(p.CreateTable(T100Info(3, "日数", 1)), 0);
  ASSERT_EQ(p.ReadTableList(&n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(+p.GetTable(0)->TableID, 3);
  EXPECT_EQ(+p.GetTable(1)->TableID, 7);
  ASSERT_EQ(p.RenameTable(3, "出勤日数"), 0);
  ASSERT_EQ(p.DeleteTable(7), 0);
  ASSERT_EQ(p.ReadTableList(&n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(p.GetTable(0)->Name, "出勤日数");
  ASSERT_EQ(p.ReadPrintDetailData(&n, 3), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+p.GetPrint(0)->End.int64, 1000000000LL * 10000);
  EXPECT_EQ(p.GetDetailCount(), 0);
}

// Every field of every formula counts; a reference is "05" and three digits.
TEST_F(T100Db, FormulasThatUseATable) {
  ClT100Proc p;
  EXPECT_EQ(p.CheckUseTable(5), 0);  // no formulas
  std::string far = "A";
  for (int f = 1; f < 25; ++f) far += ",0100" + std::to_string(f % 10);
  far += ",05012";  // field 25
  Formula(1, far);
  Formula(2, "01001,,05033");  // behind an empty field
  Formula(3, "05050,05,0512x");
  struct Case {
    int table;
    long want;
  } cases[] = {{12, -27904}, {33, -27904}, {50, -27904}, {5, 0}, {512, 0}, {1, 0}};
  for (const Case& c : cases) EXPECT_EQ(p.CheckUseTable(c.table), c.want) << "table " << c.table;
  Formula(4, "X,05005");
  EXPECT_EQ(p.CheckUseTable(5), -27904);
}
