// The past payroll ledger's model on a company database: the rows of a
// year, cell texts and edit rules, the free rows, the row selection and
// the write-back of an edited month.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "common/ClT050Proc.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"
#include "win/unaligned.h"

namespace {

std::string LedgerDtl() { return ClMsgMgr::Instance()->GetDtlMsg(); }

constexpr int64_t kLedgerYen = 10000;

class T050Ledger : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClGyomuMgr::Instance()->GetNowYM(&savedNow_, &savedFirst_);
    StSHEDINFO e{};
    e.ShainID = 100, e.GroupID = 1;
    std::snprintf(e.Name, sizeof e.Name, "山田太郎");
    ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << LedgerDtl();
    Item("11001", "就業日数", 1, 4);
    Item("11012", "労働時間", 1, 6);
    Item("11014", "普通残業", 1, 6);
    Item("12001", "基本給", 2, 1);
    Item("13001", "健康保険", 3, 2);
    Item("13006", "所得税", 3, 2);
    Item("22001", "手当新", 2, 1, 2);
    StCOMPINFO c{};
    c.CompanyID = 1, c.LaborStandardLawFlag = 1, c.SubstitutionHolidayTimeYN = 1, c.PaidHolidayTimeYN = 1;
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << LedgerDtl();
    for (int m = 1; m <= 6; ++m) Header(202400 + m, 100000);
    ClGyomuMgr::Instance()->SetNowYM(202405, 202404);
    ASSERT_EQ(proc_.Init(), 0) << LedgerDtl();
    int n = 0;
    ASSERT_EQ(proc_.ReadShainList(0, &n), 0) << LedgerDtl();
    ASSERT_EQ(n, 1);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(savedNow_, savedFirst_);
    wmtest::TwoDbTest::TearDown();
  }
  void Item(const char* id, const char* name, int type, int kind, int sysFree = 1) {
    StITEMINFO i{};
    std::snprintf(i.ItemID, sizeof i.ItemID, "%s", id);
    std::snprintf(i.ItemName, sizeof i.ItemName, "%s", name);
    i.ItemType = type, i.ItemKind = kind, i.SysFreeType = sysFree, i.PayBonusType = 1;
    ASSERT_EQ(acr_->InsertItemInfo(&i, 1), 0) << LedgerDtl();
  }
  void Header(int ym, int64_t taxable) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = 100, h.GroupID = 1, h.ShainType = 1;
    h.ShikyuKinTaxationTotal = taxable * kLedgerYen;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << LedgerDtl();
  }
  void Kin(int ym, const char* id, const char* name, int kind, int dayKind, int value) {
    StPKININFO k{};
    k.PayYM = ym, k.ShainId = 100, k.GroupID = 1, k.ItemKind = kind, k.DayKind = dayKind, k.TimeCount = value;
    std::snprintf(k.KintaiId, sizeof k.KintaiId, "%s", id);
    std::snprintf(k.ItemName, sizeof k.ItemName, "%s", name);
    ASSERT_EQ(acr_->InsertPkinInfo(&k, 1), 0) << LedgerDtl();
  }
  void Pskj(int ym, const char* id, const char* name, int type, int cls, int64_t yen) {
    StPSKJINFO p{};
    p.PayYM = ym, p.ShainId = 100, p.GroupID = 1, p.ItemType = type, p.ItemKind = cls, p.Amount = yen * kLedgerYen;
    std::snprintf(p.ItemId, sizeof p.ItemId, "%s", id);
    std::snprintf(p.ItemName, sizeof p.ItemName, "%s", name);
    ASSERT_EQ(acr_->InsertPskjInfo(&p, 1), 0) << LedgerDtl();
  }
  int Load(long year = 2024) {
    int months = -1;
    EXPECT_EQ(proc_.ReadLedgerYear(&months, 100, year), 0) << LedgerDtl();
    return months;
  }
  // The first row whose label (centred) or code is `what`.
  int Row(const char* what) {
    for (int r = 0; r < proc_.GetRowCount(0); ++r) {
      std::string name = proc_.GetRowName(r);
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      if (name == what) return r;
    }
    return -1;
  }
  std::string Text(int month, int row) {
    char t[128];
    proc_.GetCellText(month, row, t, sizeof t);
    return t;
  }
  // A field of the packed records: read and written by bytes.
  int64_t* Cell(int month, int row) {
    int64_t* v = nullptr;
    int kind = 0;
    proc_.GetCellValue(month, row, &v, 2024, &kind);
    return v;
  }
  ClT050Proc proc_;
  long savedNow_ = 0, savedFirst_ = 0;
};

// Group M holds 25 rows, 26 with hourly paid leave in some month, 27 with
// a substitute holiday too; a year without months has definitions only.
TEST_F(T050Ledger, RowsOfTheYear) {
  EXPECT_EQ(Load(), 6);
  EXPECT_EQ(proc_.GetRowCount(0), 71 + 25);
  EXPECT_EQ(proc_.GetRowCount(3), 71 + 25);
  EXPECT_EQ(proc_.GetRowCount(7), 0);
  EXPECT_EQ(Row("有休残時間"), -1);
  Kin(202402, "24011", "時間有休", 6, 11, 6000);
  EXPECT_EQ(Load(), 6);
  EXPECT_EQ(proc_.GetRowCount(0), 71 + 26 + 1);  // and the free time row
  ASSERT_GE(Row("有休残時間"), 0);
  EXPECT_EQ(Text(1, Row("有休残時間")), "") << "a month without hourly leave shows nothing";
  Kin(202403, "24013", "代休", 4, 13, 100);
  EXPECT_EQ(Load(), 6);
  EXPECT_EQ(proc_.GetRowCount(0), 71 + 27 + 2);
  EXPECT_GE(Row("代替休暇対象"), 0);
  EXPECT_EQ(Load(2023), 0);
  EXPECT_EQ(proc_.GetRowCount(0), 71 + 25);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(proc_.GetRowCount(m), 0) << m;
  // The labels and the special rows.
  EXPECT_EQ(Load(), 6);
  EXPECT_GE(Row("健康（個）"), 0);
  EXPECT_EQ(Row("健康保険"), -1) << "13001 shows its own label";
  EXPECT_EQ(Row("健保基本(個)"), Row("健康（個）") + 1);
  EXPECT_EQ(Row("11002"), 1) << "a code the master lacks shows as itself";
  EXPECT_EQ(proc_.GetIncomeTaxRow(), Row("所得税"));
  EXPECT_EQ(proc_.GetTaxableTotalRow(), Row("課税支給計"));
  EXPECT_EQ(proc_.GetMessage2Row(), proc_.GetRowCount(0) - 1);
  EXPECT_EQ(Text(2, proc_.GetTaxableTotalRow()), "100,000");
}

// The months that show hourly paid leave and the substitute days come from
// the year's attendance rows (day kind 11 of kind 6; of kind 4 the first of
// day kinds 13, 14 and 15 that has rows), the overtime marks from the
// year's overtime rows.
TEST_F(T050Ledger, MonthFlagsFromTheYearsRows) {
  Kin(202403, "24011", "時間有休", 6, 11, 6000);
  Kin(202402, "24014", "代休14", 4, 14, 100);
  Kin(202404, "24015", "代休15", 4, 15, 100);
  StPZANINFO z{};
  z.PayYM = 202405, z.ShainID = 100, z.GroupID = 1;
  ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0) << LedgerDtl();
  const struct {
    const char* added;  // a day-kind 13 row in June first
    int leave, substitute;  // the one month that shows each
  } cases[] = {{nullptr, 3, 2}, {"24013", 3, 6}};
  for (const auto& c : cases) {
    if (c.added) Kin(202406, c.added, "代休13", 4, 13, 100);
    EXPECT_EQ(Load(), 6);
    const int leave = Row("有休残時間"), substitute = Row("代替休暇対象");
    ASSERT_GE(leave, 0);
    ASSERT_GE(substitute, 0);
    for (int m = 1; m <= 6; ++m) {
      EXPECT_EQ(Text(m, leave).empty(), m != c.leave) << m;
      EXPECT_EQ(Text(m, substitute).empty(), m != c.substitute) << m;
      EXPECT_EQ(proc_.GetPzanFlag(m), m == 5 ? 1 : 0) << m;
    }
    EXPECT_EQ(proc_.GetPzanFlag(0), 1);
  }
}

// Only months before the current pay month (202405) take input; choice
// rows, running totals and, in a month with an overtime breakdown, its
// ten rows never do.
TEST_F(T050Ledger, WhichCellsTakeInput) {
  StPZANINFO z{};
  z.PayYM = 202402, z.ShainID = 100, z.GroupID = 1;
  ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0) << LedgerDtl();
  Load();
  struct Case {
    int month;
    const char* row;
    int editable;
  } cases[] = {{4, "基本給", 1},       {5, "基本給", 0},         {6, "基本給", 0},     {1, "普通残業", 1},
               {2, "普通残業", 0},     {3, "普通残業", 1},       {1, "従業員区分", 0}, {1, "課税支給累計", 0},
               {1, "個人ﾒｯｾｰｼﾞ1", 1}, {1, "就業日数", 1}};
  for (const Case& c : cases) {
    StLEDGERCELLATTR a{};
    int64_t* v = nullptr;
    proc_.GetCellAttr(c.month, Row(c.row), &a, &v, 2024);
    EXPECT_EQ(+a.Editable, c.editable) << c.row << " in " << c.month;
  }
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  proc_.GetCellAttr(1, Row("労働時間"), &a, &v, 2024);
  EXPECT_EQ(+a.Time, 1);
  EXPECT_EQ(+a.Max, 7435900) << "743:59";
  EXPECT_EQ(v, Cell(1, Row("労働時間")));
  proc_.GetCellAttr(1, Row("個人ﾒｯｾｰｼﾞ1"), &a, &v, 2024);
  EXPECT_EQ(+a.Text, 1);
}

// Employee types 1-8 as 従業員区分 and 従業員(種別), and the other choices.
TEST_F(T050Ledger, ChoiceTexts) {
  const char* type[] = {" 役員", " 役員兼従業員", " 役員兼従業員", " 従業員", " 従業員", " 従業員", " 従業員",
                        " 専従者給与対象者"};
  const char* kind[] = {" ", " 販管部門", " 製造部門", " 販管部門常用", " 販管部門臨時", " 製造部門常用",
                        " 製造部門臨時", " "};
  for (int code = 1; code <= 8; ++code) {
    StPHEDINFO h{};
    h.PayYM = 202401, h.ShainID = 100;
    ASSERT_EQ(acr_->SearchPhedInfo(&h), 1);
    h.ShainType = code, h.KoyoType = code % 3, h.ShahoShokiboCompany = (code % 2) * kLedgerYen;
    ASSERT_EQ(acr_->UpdatePhedInfo(&h, 1), 0);
    Load();
    EXPECT_EQ(Text(1, proc_.GetSelRowNo1()), type[code - 1]) << code;
    EXPECT_EQ(Text(1, proc_.GetSelRowNo2()), kind[code - 1]) << code;
    EXPECT_EQ(Text(1, proc_.GetSelRowNo4()), code % 3 == 0 ? "なし　　　　" : code % 3 == 1 ? "計算　　　　" : "高年齢者　　");
    EXPECT_EQ(Text(1, proc_.GetSelRowNo3()), code % 2 ? "受ける　　　" : "受けない　　");
  }
}

// A free attendance item renamed between months shows as two rows, a
// payment renamed as one under the master's current name; free rows sit
// after their group's fixed rows, and a month without the item is empty.
TEST_F(T050Ledger, FreeRows) {
  Kin(202401, "21001", "自由日数", 4, 0, 150);
  Kin(202402, "21001", "自由日数２", 4, 0, 250);
  Pskj(202401, "22001", "手当A", 2, 1, 5000);
  Pskj(202402, "22001", "手当B", 2, 1, 6000);
  Load();
  EXPECT_EQ(Row("自由日数"), 8);
  EXPECT_EQ(Row("自由日数２"), 9);
  EXPECT_EQ(Row("手当A"), -1);
  EXPECT_EQ(Row("手当B"), -1);
  const int pay = Row("手当新");
  ASSERT_EQ(pay, Row("基本給単価") + 1);
  EXPECT_EQ(Text(1, 8), "1.50");
  EXPECT_EQ(Text(2, 8), "");
  EXPECT_EQ(Text(2, 9), "2.50");
  EXPECT_EQ(Text(1, pay), "5,000");
  EXPECT_EQ(Text(2, pay), "6,000");
  EXPECT_EQ(Text(3, pay), "");
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  proc_.GetCellAttr(3, pay, &a, &v, 2024);
  EXPECT_EQ(+a.Editable, 0) << "an empty free cell";
  EXPECT_EQ(proc_.GetRowCount(0), 71 + 25 + 3);
}

// Every value typed into a month reaches its table in the stored units.
TEST_F(T050Ledger, AnEditedMonthIsWrittenBack) {
  Kin(202403, "21001", "自由日数", 4, 0, 100);
  Kin(202403, "24013", "代休", 4, 13, 100);
  Pskj(202403, "22001", "手当新", 2, 1, 5000);
  StPZANINFO z{};
  z.PayYM = 202403, z.ShainID = 100, z.GroupID = 1, z.SubstitutionDay = 100;
  ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0);
  Load();
  wp::StoreUnaligned(Cell(3, Row("就業日数")), 15000);  // 1.50 days
  wp::StoreUnaligned(Cell(3, Row("労働時間")), 73000);  // 7:30
  wp::StoreUnaligned(Cell(3, proc_.GetSelRowNo1()), 4 * kLedgerYen);
  wp::StoreUnaligned(Cell(3, proc_.GetSelRowNo2()), 6 * kLedgerYen);  // written after 従業員区分: it holds
  wp::StoreUnaligned(Cell(3, Row("扶養等の数")), 2 * kLedgerYen);
  wp::StoreUnaligned(Cell(3, proc_.GetIncomeTaxRow()), 1234 * kLedgerYen);
  wp::StoreUnaligned(Cell(3, Row("代替休暇対象")), 20000);  // 2.00 days
  std::snprintf(proc_.GetCellTextSlot(3, proc_.GetMessage1Row()), 61, "%s", "賞与は7月");
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  proc_.GetCellAttr(3, Row("手当新"), &a, &v, 2024);
  ASSERT_NE(v, nullptr);
  wp::StoreUnaligned(v, 7000 * kLedgerYen);
  proc_.GetCellAttr(3, Row("自由日数"), &a, &v, 2024);
  ASSERT_NE(v, nullptr);
  wp::StoreUnaligned(v, 25000);  // 2.50

  // A failing write leaves every table as it was.
  for (const char* name : {"kwen_sp_T050_UpdatePskjTable", "kwen_sp_T050_UpdatePkinTable"}) {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(name, {}, [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error("injected");
    }, true);
    EXPECT_LT(proc_.UpdateMonth(100, 202403), 0) << name;
    StPHEDINFO h{};
    h.PayYM = 202403, h.ShainID = 100;
    ASSERT_EQ(acr_->SearchPhedInfo(&h), 1);
    EXPECT_EQ(+h.ShugyodayCount, 0) << name;
    StPZANINFO s{};
    s.PayYM = 202403, s.ShainID = 100;
    ASSERT_EQ(acr_->SearchPzanInfo(&s), 1);
    EXPECT_EQ(+s.SubstitutionDay, 100) << name;
  }

  ASSERT_EQ(proc_.UpdateMonth(100, 202403), 0) << LedgerDtl();
  StPHEDINFO h{};
  h.PayYM = 202403, h.ShainID = 100;
  ASSERT_EQ(acr_->SearchPhedInfo(&h), 1);
  EXPECT_EQ(+h.ShugyodayCount, 150);
  EXPECT_EQ(+h.WorkTime, 45000) << "450 minutes x 100";
  EXPECT_EQ(+h.ShainType, 6);
  EXPECT_EQ(+h.FuyoCount, 2);
  EXPECT_EQ(+h.IncomeTaxJisitu, 1234 * kLedgerYen);
  EXPECT_EQ(+h.IncomeTaxKeisan, 1234 * kLedgerYen);
  EXPECT_EQ(+h.ShikyuKinTaxationTotal, 100000 * kLedgerYen) << "untouched";
  EXPECT_STREQ(h.Message, "賞与は7月");
  StPZANINFO s{};
  s.PayYM = 202403, s.ShainID = 100;
  ASSERT_EQ(acr_->SearchPzanInfo(&s), 1);
  EXPECT_EQ(+s.SubstitutionDay, 200);
  StPSKJINFO p{};
  p.PayYM = 202403, p.ShainId = 100;
  std::snprintf(p.ItemId, sizeof p.ItemId, "22001");
  ASSERT_EQ(acr_->SearchPskjInfo(&p), 1);
  EXPECT_EQ(+p.Amount, 7000 * kLedgerYen);
  StPKININFO k{};
  k.PayYM = 202403, k.ShainId = 100;
  std::snprintf(k.KintaiId, sizeof k.KintaiId, "21001");
  ASSERT_EQ(acr_->SearchPkinInfo(&k), 1);
  EXPECT_EQ(+k.TimeCount, 250);
  // Read again, the ledger shows what was typed.
  Load();
  EXPECT_EQ(Text(3, Row("就業日数")), "1.50");
  EXPECT_EQ(Text(3, Row("労働時間")), "7:30");
  EXPECT_EQ(Text(3, proc_.GetSelRowNo1()), " 従業員");
  EXPECT_EQ(Text(3, proc_.GetSelRowNo2()), " 製造部門常用");
}

// The pay group's layout hides a listed item it does not show; with data
// only, empty rows go unless a saved selection knew them with data.
TEST_F(T050Ledger, RowSelection) {
  StGITMINFO g{};
  g.GroupId = 1, g.ItemOrder = 1, g.GroupItemFlag = 0;
  std::snprintf(g.ItemId, sizeof g.ItemId, "12001");
  ASSERT_EQ(acr_->InsertGitmInfo(&g, 1), 0) << LedgerDtl();
  Load();
  const int all = proc_.GetRowCount(0);
  ASSERT_EQ(proc_.FilterRows(100, 0, 0), 0) << LedgerDtl();
  EXPECT_EQ(proc_.GetRowCount(0), all - 1);
  EXPECT_EQ(Row("基本給"), -1);
  EXPECT_EQ(proc_.GetRowCount(1), all - 1);
  Load();
  ASSERT_EQ(proc_.FilterRows(100, 1, 0), 0);
  EXPECT_EQ(proc_.GetRowCount(0), all);
  // With data: the choice and message rows and 課税支給計.
  Load();
  ASSERT_EQ(proc_.FilterRows(100, 1, 1), 0);
  EXPECT_GE(Row("課税支給計"), 0);
  EXPECT_EQ(Row("基本給"), -1);
  EXPECT_GE(proc_.GetSelRowNo1(), 0);
  EXPECT_EQ(proc_.GetTaxableTotalRow(), Row("課税支給計"));
  ASSERT_EQ(proc_.SaveRowSelect(), 0);
  for (int m = 1; m <= 6; ++m) {
    StPHEDINFO h{};
    h.PayYM = 202400 + m, h.ShainID = 100;
    ASSERT_EQ(acr_->SearchPhedInfo(&h), 1);
    h.ShikyuKinTaxationTotal = 0;
    ASSERT_EQ(acr_->UpdatePhedInfo(&h, 1), 0);
  }
  Load();
  ASSERT_EQ(proc_.FilterRows(100, 1, 1), 0);
  EXPECT_GE(Row("課税支給計"), 0) << "kept by the saved selection";
  proc_.ClearRowSelect();
  Load();
  ASSERT_EQ(proc_.FilterRows(100, 1, 1), 0);
  EXPECT_EQ(Row("課税支給計"), -1);
}

// The running totals come from the pay summary and follow an edit of an
// earlier month at once: 100,000 taxable a month, January raised to
// 150,000 makes March's total 350,000 (150,000 + 2 x 100,000).
TEST_F(T050Ledger, RunningTotalsFollowAnEdit) {
  StPCLDINFO c{};
  c.GroupId = 1, c.CurrentPayYear = 2024;
  for (int m = 1; m <= 12; ++m) {
    (&c.CloseYM1)[m - 1] = 202400 + m, (&c.PayDateYM1)[m - 1] = 202400 + m;
    DATE d = 0;
    wp::PartsToDate(2024, m, 25, 0, 0, 0, &d);
    (&c.PayDate1)[m - 1] = d, (&c.CloseDate1)[m - 1] = d;
  }
  ASSERT_EQ(acr_->InsertPcldInfo(&c, 1), 0) << LedgerDtl();
  Load();
  const int total = proc_.GetTaxableRuikeiRow();
  ASSERT_GE(total, 0);
  EXPECT_EQ(Text(3, total), "300,000");
  EXPECT_EQ(Text(6, total), "600,000");
  wp::StoreUnaligned(Cell(1, proc_.GetTaxableTotalRow()), 150000 * kLedgerYen);
  ASSERT_EQ(proc_.RecalcMonth(202401), 0);
  EXPECT_EQ(Text(1, total), "150,000");
  EXPECT_EQ(Text(3, total), "350,000");
  ASSERT_EQ(proc_.UpdateMonth(100, 202401), 0) << LedgerDtl();
  Load();
  EXPECT_EQ(Text(3, total), "350,000") << "as stored";
}

// The overtime dialog's month goes into its ten rows (times as h.mm), the
// summing reads the month's stored rows, and the mark table has one zeroed
// entry per employee.
TEST_F(T050Ledger, OvertimeSummingReadsAndTheMarkTable) {
  Kin(202402, "21001", "自由日数", 4, 0, 150);
  Pskj(202402, "22001", "手当新", 2, 1, 5000);
  Load();
  StPZANINFO z{};
  z.PayYM = 202402, z.UsualOverworkTotalTime = 45000, z.UsualOverworkTotalKin = 12345 * kLedgerYen;
  z.LegalOverworkTotalTime = 6000;
  ASSERT_EQ(proc_.ApplyOvertime(z), 0);
  EXPECT_EQ(Text(2, Row("普通残業")), "7:30");
  EXPECT_EQ(wp::LoadUnaligned(Cell(2, Row("普通残業"))), 73000);
  int n = 0;
  ASSERT_EQ(proc_.OpenPkinTable(100, 202402, &n), 0);
  ASSERT_EQ(n, 1);
  StPKININFO k{};
  ASSERT_EQ(proc_.ReadPkinRows(&k, 1), 0);
  EXPECT_STREQ(k.KintaiId, "21001");
  ASSERT_EQ(proc_.OpenPskjTable(100, 202402, &n), 0);
  ASSERT_EQ(n, 1);
  StPSKJINFO p{};
  ASSERT_EQ(proc_.ReadPskjRows(&p, 1), 0);
  EXPECT_EQ(+p.Amount, 5000 * kLedgerYen);
  EXPECT_EQ(proc_.ReadPskjRows(nullptr, 1), -10007);
  StITEMINFO items[18];
  int count = 0;
  ASSERT_EQ(proc_.GetSumItemCount(&count), 0);
  EXPECT_EQ(count, 18);
  ASSERT_EQ(proc_.GetSumItems(items), 0);
  EXPECT_STREQ(items[0].ItemName, "基本給");
  void* block = nullptr;
  ASSERT_EQ(proc_.MakeShainBlock(&block, &count), 0);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(GlobalSize(block), 52u);
  const auto* e = static_cast<const int32_t*>(GlobalLock(block));
  EXPECT_EQ(e[0], 100);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(e[m], 0);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
