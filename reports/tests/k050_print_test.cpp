// The wage ledger's pages and text export on a generated company (both
// engines): the page arithmetic of the item-list ledger, the simple form's
// cells, the tax-reduction record, every field in its form, the F8 path
// through the print manager to a PDF read back, and the text file read
// back. Amounts are set by hand and worked in the comments; every printed
// or exported figure is also compared with the tally's own value.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "PayItemMap.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k050/ClK050Access.h"
#include "k050/ClK050Print.h"
#include "k050/ClK050Proc.h"
#include "k050/ClK050Text.h"
#include "print/PrnMgr.h"
#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_rawsql.h"
#include "wm_tablerows.h"
#include "wm_testenv.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "wmgen.h"
#include "k050_fixture.h"
#include "wm_printlink.h"

namespace {

using Fields = ClK050Proc::Fields;

std::string At(const Fields& f, const std::string& name) {
  for (const auto& [n, v] : f)
    if (n == name) return v;
  return "<none>";
}

std::string Trim(const char* s) {
  const std::string t = s;
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Whole yen with thousands separated, as the pages print them.
std::string K050Comma(int64_t yen) {
  const std::string d = std::to_string(yen < 0 ? -yen : yen);
  std::string out = yen < 0 ? "-" : "";
  for (size_t i = 0; i < d.size(); ++i) out += (i && (d.size() - i) % 3 == 0 ? "," : "") + d.substr(i, 1);
  return out;
}

std::string Name(const char* fmt, int a, int b = 0) {
  char n[16];
  std::snprintf(n, sizeof n, fmt, a, b);
  return n;
}

// Every name a page emits is an object of its form.
void ExpectInForm(const Fields& f, const char* form) {
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  for (const auto& [name, text] : f) EXPECT_TRUE(objects.count(name)) << name << " is not in " << form;
}

class K050PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k050r", true);
    if (IsSkipped() || HasFatalFailure()) return;
    k050test::MakeLedgerCompany(company_, 6, 3);
    if (HasFatalFailure()) return;
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) eras_.assign(list, list + n);
    k050test::InstallHeiseiReiwa();
    ClGyomuMgr::Instance()->GetNowYM(&latest_, &first_);
    // Processed through November 2024: April-November and the two bonuses of 2024 are the ten columns.
    ClGyomuMgr::Instance()->SetNowYM(202411, 202401);
    // The first listed employee's base pay: 250,000 yen a month, his pay total 300,000.
    const int32_t e = FirstEmployee();
    ASSERT_GT(e, 0);
    shain_ = e;
    Exec("UPDATE PHEDT SET PHEDT_BasepayKin = 250000, PHEDT_ShikyuKinTotal = 300000 WHERE PHEDT_ShainID = " +
         std::to_string(e) + " AND PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202411");
    // Overtime 11012 of 90 minutes in April.
    Exec("UPDATE PHEDT SET PHEDT_" + std::string(dacr::kPhedKintai[11].column) + " = 9000 WHERE PHEDT_ShainID = " +
         std::to_string(e) + " AND PHEDT_PayYM = 202404");
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(latest_, first_);
    if (!eras_.empty()) CConvYmd::InstallGengoList(eras_.data(), long(eras_.size()));
    company_.Close();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { Db()->Execute(sql.c_str()); }
  int32_t FirstEmployee() {
    ClK050Proc p;
    if (p.Init() != 0) return 0;
    StK050SYUKEIINFO c = Cond();
    long n = 0;
    if (p.ReadData(1, &c, &n) != 0 || n < 1) return 0;
    StK050SYAININFO s{};
    return p.Access()->GetSyainData(&s, 0) == 0 ? s.ShainCode : 0;
  }
  static StK050SYUKEIINFO Cond() {
    StK050SYUKEIINFO c{};
    c.StartYear = 2024, c.StartMonth = 4, c.EndYear = 2025, c.EndMonth = 3;
    c.SyainSel = 0;
    c.BonusStartYear = 2024, c.BonusStartMonth = 4, c.BonusStartDay = 1;
    c.BonusEndYear = 2025, c.BonusEndMonth = 3, c.BonusEndDay = 31;
    return c;
  }
  // The tally of the conditions, every listed employee to print.
  void Load(int allItems = 0) {
    cond_ = Cond();
    cond_.AllItems = allItems;
    ASSERT_EQ(proc_.Init(), 0);
    long cut = 0;
    ASSERT_EQ(proc_.ReadData(1, &cond_, &n_), 0);
    ASSERT_GT(n_, 0);
    ASSERT_EQ(proc_.MakeItemList(0, 0, 202404, 202503, &items_, &cut), 0);
    ASSERT_EQ(proc_.MakeListRows(&cond_, n_, items_), 0);
    proc_.SetConv(&conv_, 0);
    select_.Rows.clear();
    for (long i = 0; i < n_; ++i) select_.Rows.push_back(i);
    settings_ = StK050PRNINFO{1, 1, 1, 1, 1, 1, 0, 0, {}, {}, 0, 1};
  }
  void Lists(ClK050PrnItemList* l) {
    ASSERT_EQ(proc_.ReadLayout(), 0);
    proc_.SetPrnListKyuyo(l);
    proc_.SetPrnListSyoyo(l);
    proc_.SetPrnListSonota(l);
  }
  // Employee row 0's table, as the pages read it.
  std::unique_ptr<StK050TABLE> Table() {
    std::unique_ptr<StK050TABLE> t(new StK050TABLE);
    long used = 0;
    EXPECT_EQ(proc_.GetSyainData(t.get(), shain_, &used), 0);
    return t;
  }
  static long RowOf(const std::vector<long>& rows, long item) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == item) return long(i);
    return -1;
  }

  wmtest::OpenCompany company_;
  std::vector<StKGENINFO> eras_;
  long latest_ = 0, first_ = 0;
  int32_t shain_ = 0;
  ClK050Proc proc_;
  CConvYmd conv_;
  StK050SYUKEIINFO cond_{};
  StK050PRNINFO settings_{};
  StK050PRNSELECT select_;
  long n_ = 0, items_ = 0;
};

// Ten columns and the total make two column pages: the first shows the
// eight months and the first bonus, the second the second bonus and the
// total in its first two places. Base pay 250,000 a month over April to
// November: 8 x 250,000 = 2,000,000 in the total.
TEST_F(K050PrintTest, ItemListPagesRunAcrossTheColumnsFirst) {
  Load();
  EXPECT_EQ(proc_.UsedColumns(), 10);
  ClK050PrnItemList lists;
  Lists(&lists);
  std::vector<long> rows;
  ASSERT_EQ(proc_.MakePrintRows(&lists, &settings_, &rows), 0);
  const long rowPages = (long(rows.size()) - 1) / 27 + 1;
  ASSERT_EQ(proc_.GetPageCount(0, 1, proc_.UsedColumns(), &settings_, &select_), rowPages * 2);
  EXPECT_EQ(ClPrnMgr::Instance()->m_nEntryPages, rowPages * 2) << "one bookmark range per employee";
  const long i12001 = proc_.FindItem("12001", 0);
  const long r = RowOf(rows, i12001);
  ASSERT_GE(r, 0);
  ASSERT_LT(r, 27) << "base pay is on the first row page";
  Fields one, two;
  ASSERT_EQ(proc_.BuildFormDataList(1, &settings_, &lists, 0, &select_, &one), 0);
  ASSERT_EQ(proc_.BuildFormDataList(2, &settings_, &lists, 0, &select_, &two), 0);
  EXPECT_EQ(At(one, "Page1"), "1");
  EXPECT_EQ(At(two, "Page1"), "2");
  EXPECT_EQ(At(one, "Page2"), std::to_string(rowPages * 2));
  EXPECT_EQ(At(one, "D0201"), "給与R.06年 4月");
  EXPECT_EQ(At(one, Name("D02%02d", int(r + 2))), "250,000");
  EXPECT_EQ(At(one, "D1001").rfind("賞与", 0), 0u) << At(one, "D1001");
  EXPECT_EQ(At(two, "D0201").rfind("賞与", 0), 0u) << "the second bonus first";
  EXPECT_EQ(At(two, "D0301"), "  合  計");
  EXPECT_EQ(At(two, Name("D03%02d", int(r + 2))), "2,000,000");
  EXPECT_EQ(At(two, "D0401"), "<none>") << "nothing after the total";
  EXPECT_EQ(At(one, "kikan"), "令和 6年 4月～令和 7年 3月");
  // One amount, one value: every printed cell of page 1 is the tally's figure.
  auto t = Table();
  StK050COLUMN col;
  for (int c = 0; c < 9; ++c) {
    ASSERT_EQ(proc_.GetColumnData(t.get(), nullptr, &col, c, 2), 0);
    for (long k = 0; k < std::min<long>(27, long(rows.size())); ++k)
      if (proc_.IsPrintCell(col, rows[size_t(k)]))
        EXPECT_EQ(At(one, Name("D%02d%02d", c + 2, int(k + 2))), proc_.CellText(col, rows[size_t(k)], false))
            << c << " " << k;
  }
  ExpectInForm(one, "K050A");
  ExpectInForm(two, "K050A");
}

// 28 item rows by 5 columns: two row pages of one column page each.
TEST_F(K050PrintTest, TwentyEightRowsMakeTwoPagesOfAnEmployee) {
  ClGyomuMgr::Instance()->SetNowYM(202406, 202401);  // April-June and the two bonuses
  Load();
  ASSERT_EQ(proc_.UsedColumns(), 5);
  ClK050PrnItemList lists;
  for (long i = 0; i < 28; ++i) {
    StK050PRNITEM e{};
    std::snprintf(e.Code, sizeof e.Code, "%s", proc_.GetItem(i)->Code);
    e.Kind = proc_.GetItem(i)->Kind, e.Index = int32_t(i);
    lists.Second(8).push_back(e);
  }
  settings_.Sikyu = settings_.Koujyo = settings_.Sonota = 0;
  ASSERT_EQ(proc_.GetPageCount(0, 2, proc_.UsedColumns(), &settings_, &select_), 0) << "no rows counted yet";
  std::vector<long> rows;
  ASSERT_EQ(proc_.MakePrintRows(&lists, &settings_, &rows), 0);
  ASSERT_EQ(rows.size(), 28u);
  ASSERT_EQ(proc_.GetPageCount(0, 2, proc_.UsedColumns(), &settings_, &select_), 4);
  Fields f[4];
  for (int p = 0; p < 4; ++p) ASSERT_EQ(proc_.BuildFormDataList(p + 1, &settings_, &lists, 0, &select_, &f[p]), 0);
  EXPECT_EQ(At(f[0], "Page1") + "/" + At(f[0], "Page2"), "1/2");
  EXPECT_EQ(At(f[1], "Page1") + "/" + At(f[1], "Page2"), "2/2");
  EXPECT_EQ(At(f[2], "Page1"), "1") << "the next employee starts again";
  EXPECT_NE(At(f[2], "Code"), At(f[0], "Code"));
  EXPECT_EQ(Trim(At(f[1], "D0102").c_str()), Trim(proc_.GetItem(27)->Name));
  EXPECT_EQ(At(f[1], "D0103"), "<none>");
  EXPECT_EQ(At(f[0], "D0701"), "  合  計") << "five columns and the total on one page";
}

// 13003 chosen for salary only: its salary months print, its bonus
// columns stay empty, its total prints.
TEST_F(K050PrintTest, ASocialInsuranceItemOfTheSalaryListOnlyLeavesTheBonusColumnsEmpty) {
  Load();
  ClK050PrnItemList lists;
  Lists(&lists);
  auto& bon = lists.Second(10);
  bon.erase(std::remove_if(bon.begin(), bon.end(), [](const StK050PRNITEM& e) { return std::strcmp(e.Code, "13003") == 0; }),
            bon.end());
  const auto& sal = lists.Second(7);
  ASSERT_TRUE(std::any_of(sal.begin(), sal.end(), [](const StK050PRNITEM& e) { return std::strcmp(e.Code, "13003") == 0; }));
  std::vector<long> rows;
  ASSERT_EQ(proc_.MakePrintRows(&lists, &settings_, &rows), 0);
  const long i13003 = proc_.FindItem("13003", 0);
  const long r = RowOf(rows, i13003);
  ASSERT_GE(r, 0);
  const long rowPage = r / 27;
  proc_.GetPageCount(0, 1, proc_.UsedColumns(), &settings_, &select_);
  auto t = Table();
  ASSERT_NE(t->Col[12].IntDigits[i13003], 0) << "the bonus has a value the page must not show";
  Fields left, right;
  ASSERT_EQ(proc_.BuildFormDataList(int(rowPage * 2 + 1), &settings_, &lists, 0, &select_, &left), 0);
  ASSERT_EQ(proc_.BuildFormDataList(int(rowPage * 2 + 2), &settings_, &lists, 0, &select_, &right), 0);
  const int rr = int(r % 27 + 2);
  EXPECT_EQ(At(left, Name("D02%02d", rr)), proc_.CellText(t->Col[0], i13003, false));
  EXPECT_NE(At(left, Name("D02%02d", rr)), "");
  EXPECT_EQ(At(left, Name("D10%02d", rr)), "") << "the first bonus";
  EXPECT_EQ(At(right, Name("D02%02d", rr)), "") << "the second bonus";
  EXPECT_EQ(At(right, Name("D03%02d", rr)), proc_.CellText(t->Col[kK050Total], i13003, true));
  EXPECT_NE(At(right, Name("D03%02d", rr)), "");
}

// The simple form: base pay in the salary layout, 13001 and 13002 in the
// deductions; other payments = 300,000 - 250,000 = 50,000 a month, eight
// months 400,000; the attendance page with its two bonuses.
TEST_F(K050PrintTest, TheSimpleFormsTwoPages) {
  Load();
  StK050LAYOUTINFO pay{}, bon{};
  pay.UpdateYMD = bon.UpdateYMD = 45600;
  std::snprintf(pay.Item[0], 9, "%s", "12001");
  std::snprintf(pay.Item[30], 9, "%s", "13001");
  std::snprintf(pay.Item[31], 9, "%s", "13002");
  std::snprintf(pay.Item[60], 9, "%s", "11001");
  std::snprintf(pay.Item[61], 9, "%s", "11012");
  std::snprintf(bon.Item[0], 9, "%s", "22001");
  std::snprintf(bon.Item[30], 9, "%s", "13001");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(1, &pay), 0);
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(2, &bon), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  EXPECT_NE(proc_.LayoutName(1, 0, 0), "");
  ASSERT_EQ(proc_.GetPageCount(1, long(select_.Rows.size()), proc_.UsedColumns(), &settings_, &select_), 2 * n_);
  ClK050Proc::Parts parts;
  Fields sal, att;
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &sal), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  const ClK050Proc::Parts salaryParts = {{"Frame", 1}, {"Data", 1}, {"Frame2", 0}, {"Data2", 0}, {"KData", 1}, {"Frame3", 0}};
  EXPECT_EQ(parts, salaryParts);
  StK050SYAINLINE line{};
  ASSERT_EQ(proc_.GetSyainInfo(&line, 0), 0);
  char hired[40];
  std::snprintf(hired, sizeof hired, "%s.%02d/%02d/%02d", line.NyushaYMD >= 20190501 ? "R" : "H",
                line.NyushaYMD / 10000 - (line.NyushaYMD >= 20190501 ? 2018 : 1988), line.NyushaYMD / 100 % 100,
                line.NyushaYMD % 100);
  EXPECT_EQ(At(sal, "F0106"), hired) << line.NyushaYMD;
  EXPECT_EQ(At(sal, "F0301"), "250,000") << "April";
  EXPECT_EQ(At(sal, "F1501"), "2,000,000") << "the page total";
  EXPECT_EQ(At(sal, "F0323"), "50,000");
  EXPECT_EQ(At(sal, "F0326"), "300,000");
  EXPECT_EQ(At(sal, "F1523"), "400,000") << "the grand sum written last";
  EXPECT_EQ(At(sal, "H1"), "令和 6年 4月");
  EXPECT_EQ(At(sal, "H9"), "<none>") << "December is past the processed month";
  EXPECT_EQ(At(sal, "F1601"), "<none>");
  auto t = Table();
  const long i13001 = proc_.FindItem("13001", 0);
  EXPECT_EQ(At(sal, "F0327"), proc_.CellText(t->Col[0], i13001, false));
  ASSERT_EQ(proc_.BuildFormDataDaicho(2, &settings_, 0, &select_, &parts, &att), 0);
  const ClK050Proc::Parts bonusParts = {{"Frame", 0}, {"Data", 0}, {"Frame2", 1}, {"Data2", 1}, {"KData", 1}, {"Frame3", 0}};
  EXPECT_EQ(parts, bonusParts);
  // 90 minutes in April: 1:30.
  EXPECT_EQ(At(att, "G0202"), "1:30");
  EXPECT_EQ(At(att, "G0201"), proc_.CellText(t->Col[0], proc_.FindItem("11001", 0), false));
  EXPECT_EQ(At(att, "P1"), "令和 6年1回");
  const long i22001 = proc_.FindItem("22001", 0);
  EXPECT_EQ(At(att, "G0217"), proc_.CellText(t->Col[12], i22001, false));
  EXPECT_EQ(At(att, "G0417"), "<none>") << "rows of unused payments stay unwritten";
  EXPECT_EQ(At(att, "G0717"), proc_.CellText(t->Col[kK050Total], i22001, false)) << "at most five payments: the total in row 7";
  EXPECT_EQ(At(att, "NENCHO2"), "年末調整(令和 6年度)");
  EXPECT_EQ(At(att, "F0101"), At(sal, "F0101"));
  ExpectInForm(sal, "K050B");
  ExpectInForm(att, "K050B");
  // Only the second page wanted: one page an employee, the attendance page.
  settings_.KyuyoPage = 0;
  ASSERT_EQ(proc_.GetPageCount(1, long(select_.Rows.size()), proc_.UsedColumns(), &settings_, &select_), n_);
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &att), 0);
  EXPECT_EQ(parts, bonusParts);
}

// Six bonus payments in the period: the wide attendance-and-bonus frame,
// headings k1-k8 and p1-p6, the bonus total in row 12.
TEST_F(K050PrintTest, SixBonusesTakeTheWideFrame) {
  Exec("DELETE FROM BCLDT");
  company_.Row("BCLDT", {{"ShoriYear", "2024"}, {"BonusDate1", "'2024-06-10 00:00:00'"},
                         {"BonusDate2", "'2024-07-10 00:00:00'"}, {"BonusDate3", "'2024-08-10 00:00:00'"},
                         {"BonusDate4", "'2024-09-10 00:00:00'"}, {"BonusDate5", "'2024-12-10 00:00:00'"}});
  company_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-02-10 00:00:00'"}});
  Exec("DELETE FROM BHEDT WHERE BHEDT_ShainID = " + std::to_string(shain_));
  // 100,000 yen a payment: 600,000 over the six.
  for (long key : {202401L, 202402L, 202403L, 202404L, 202405L, 202501L})
    company_.Row("BHEDT", {{"ShoriYearCount", std::to_string(key)}, {"ShainID", std::to_string(shain_)},
                           {"GroupID", "1"}, {"BonusKin", "100000"}, {"ShikyuKinTotal", "100000"}, {"KojoTotalKin", "0"}});
  Load();
  ASSERT_EQ(proc_.UsedColumns(), 14);
  StK050LAYOUTINFO bon{};
  bon.UpdateYMD = 45600;
  std::snprintf(bon.Item[0], 9, "%s", "22001");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(2, &bon), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  settings_.KyuyoPage = 0;
  ASSERT_EQ(proc_.GetPageCount(1, 1, proc_.UsedColumns(), &settings_, &select_), 1);
  ClK050Proc::Parts parts;
  Fields f;
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  const ClK050Proc::Parts wide = {{"Frame", 0}, {"Data", 0}, {"Frame2", 0}, {"Data2", 1}, {"KData", 1}, {"Frame3", 1}};
  EXPECT_EQ(parts, wide);
  EXPECT_EQ(At(f, "k1"), "令和 6年 4月");
  EXPECT_EQ(At(f, "K1"), "<none>");
  EXPECT_EQ(At(f, "p6"), "令和 7年1回");
  EXPECT_EQ(At(f, "p1"), "令和 6年1回");
  EXPECT_EQ(At(f, "G0717"), "100,000") << "the sixth payment";
  EXPECT_EQ(At(f, "G1217"), "600,000");
  // Nothing else paid: the other payments are 0 each and in the grand sum.
  EXPECT_EQ(At(f, "G1227"), "0");
  EXPECT_NE(At(f, "G1240"), "<none>");
  EXPECT_EQ(At(f, "NENCHO3"), "年末調整(令和 6年度)");
  EXPECT_EQ(At(f, "NENCHO2"), "<none>");
  ExpectInForm(f, "K050B");
}

// The detail dialog's lists stored and read back (before any store every
// item with an amount is printed): a chosen item is printed
// at the next fill, an unchanged store inserts nothing, and a refused
// selection write leaves the layouts and the selections as they were. The
// generated salary layout's payments are 12001, 12201 and 12202: the slot
// chosen here is the fourth.
TEST_F(K050PrintTest, LayoutsAndSelectionsAreStoredInOneTransaction) {
  Load(1);
  ClK050PrnItemList lists;
  ASSERT_EQ(proc_.ReadLayout(), 0);
  proc_.SetLayoutSikyu(&lists);
  proc_.SetLayoutSyoyoKoujyo(&lists);
  Lists(&lists);
  // Bonus deductions offer 13001-13006 and no other salary item.
  bool social = false;
  for (const auto* l : {&lists.First(5), &lists.Second(5)})
    for (const StK050PRNITEM& e : *l) {
      const long c = std::atol(e.Code);
      if (e.Code[0] == '1') EXPECT_TRUE(c >= 13001 && c <= 13006) << e.Code;
      social = social || c == 13003;
    }
  EXPECT_TRUE(social);
  // Nothing saved yet: every payment with an amount is printed, the other payments in use excluded.
  ASSERT_FALSE(lists.Second(6).empty());
  for (const StK050PRNITEM& e : lists.Second(6)) {
    StK050LISTROW row{};
    ASSERT_EQ(proc_.FindListRow(&row, e.Code), 0);
    EXPECT_EQ(row.HasValue, 1) << e.Code;
  }
  ASSERT_FALSE(lists.First(6).empty());
  ASSERT_FALSE(lists.First(1).empty());
  const StK050PRNITEM chosen = lists.First(6).front(), slot = lists.First(1).front();
  const size_t had = lists.Second(1).size();
  ASSERT_EQ(had, 3u);
  EXPECT_STREQ(lists.Second(1).front().Code, "12001");
  lists.Second(6).push_back(chosen);
  lists.First(6).erase(lists.First(6).begin());
  lists.Second(1).push_back(slot);
  ASSERT_EQ(proc_.UpdateLayout(&lists), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  auto count = [&] { return wmtest::TableRows<StSMD2INFO>(Db(), "SMD2", "").size(); };
  const size_t rows = count();
  size_t printed = 0;
  for (int pair = 6; pair <= 12; ++pair) printed += lists.Second(pair).size();
  EXPECT_EQ(rows, printed) << "a row for each printed item";
  ClK050PrnItemList again;
  ASSERT_EQ(proc_.ReadLayout(), 0);
  EXPECT_STREQ(proc_.Layout(1).Item[had], slot.Code);
  proc_.SetLayoutSikyu(&again);
  Lists(&again);
  // The stored selection comes back, the chosen item in it, in item order.
  auto codes = [](const std::vector<StK050PRNITEM>& l) {
    std::set<std::string> c;
    for (const StK050PRNITEM& e : l) c.insert(e.Code);
    return c;
  };
  EXPECT_EQ(codes(again.Second(6)), codes(lists.Second(6)));
  EXPECT_EQ(again.Second(6).size(), lists.Second(6).size());
  EXPECT_TRUE(codes(again.Second(6)).count(chosen.Code));
  ASSERT_EQ(again.Second(1).size(), had + 1);
  EXPECT_STREQ(again.Second(1)[had].Code, slot.Code);
  ASSERT_EQ(proc_.UpdateLayout(&again), 0);
  EXPECT_EQ(count(), rows) << "an unchanged store inserts nothing";
  // One more item into the layout's next slot, one more selection; the selection write refused.
  again.Second(1).push_back(again.First(1).front());
  again.Second(7).push_back(again.First(7).front());
  ASSERT_EQ(wmtest::RefuseWrites("SMD2T"), 0);
  EXPECT_LT(proc_.UpdateLayout(&again), 0);
  ASSERT_EQ(wmtest::AllowWrites("SMD2T"), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  EXPECT_STREQ(proc_.Layout(1).Item[had + 1], "") << "the layout stays as it was";
  EXPECT_EQ(count(), rows);
  EXPECT_EQ(proc_.UpdateSmd2({}, {}, 3, 0), -10007);
}

// A summary item of the simple form's payments with one of its sources
// beside it is refused before output; alone it passes.
TEST_F(K050PrintTest, ASummaryItemBesideItsSourceIsRefused) {
  Load();
  Exec("DELETE FROM ITEMT WHERE ITEMT_ItemID = '12901'");
  Exec("DELETE FROM GITMT WHERE GITMT_ItemId = '12901'");
  company_.Row("ITEMT", {{"ItemID", "'12901'"}, {"ItemName", "'集計手当'"}, {"ItemKind", "3"}});
  company_.Row("GITMT", {{"GroupId", "1"}, {"ItemId", "'12901'"}, {"ItemOrder", "99"}, {"FormulaItem1", "'12001'"}});
  Exec("UPDATE SHEDT SET SHEDT_GroupID = 1");
  StK050LAYOUTINFO pay{};
  pay.UpdateYMD = 45600;
  std::snprintf(pay.Item[0], 9, "%s", "12901");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(1, &pay), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  EXPECT_EQ(proc_.CheckGroupItems(), 0);
  std::snprintf(pay.Item[5], 9, "%s", "12001");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(1, &pay), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  EXPECT_EQ(proc_.CheckGroupItems(), -25304);
}

// The year-end adjustment of the chosen year: its twelve monthly blocks
// added (2,000 short in January, 12,345 over in December: -10,345); an
// amount past eleven digits prints as fourteen asterisks; no row, no amount.
TEST_F(K050PrintTest, TheYearEndAdjustmentOfTheChosenYear) {
  Load();
  settings_.KyuyoPage = 0;
  ASSERT_EQ(proc_.GetPageCount(1, 1, proc_.UsedColumns(), &settings_, &select_), 1);
  ClK050Proc::Parts parts;
  Fields f;
  Exec("DELETE FROM NDATT");
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0);
  EXPECT_EQ(At(f, "G2017"), "<none>");
  company_.Row("NDATT", {{"NenchoYY", "2024"}, {"ShainID", std::to_string(shain_)}, {"GroupID", "1"},
                         {"KabusokuTaxKin1", "2000"}, {"KabusokuTaxKin12", "-12345"}});
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(At(f, "G2017"), "-10,345");
  EXPECT_EQ(At(f, "NENCHO2"), "年末調整(令和 6年度)");
  // The second year chosen: 2025 has no row.
  settings_.NenchoYear = 1;
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0);
  EXPECT_EQ(At(f, "G2017"), "<none>");
  EXPECT_EQ(At(f, "NENCHO2"), "年末調整(令和 7年度)");
  settings_.NenchoYear = 0;
  Exec("UPDATE NDATT SET NDATT_KabusokuTaxKin1 = 100000000000, NDATT_KabusokuTaxKin12 = 0");
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0);
  EXPECT_EQ(At(f, "G2017"), "**************");
  Exec("UPDATE NDATT SET NDATT_KabusokuTaxKin1 = 99999999999");
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &f), 0);
  EXPECT_EQ(At(f, "G2017"), "99,999,999,999");
}

// A layout whose payment the ledger does not have shows no value in any
// month: its other payments stay empty although the pay total is 300,000.
// In Western mode the headings carry the Western year.
TEST_F(K050PrintTest, NoLayoutValueLeavesTheOtherPaymentsEmpty) {
  Load();
  proc_.SetConv(&conv_, 1);
  StK050LAYOUTINFO pay{};
  pay.UpdateYMD = 45600;
  std::snprintf(pay.Item[0], 9, "%s", "12999");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(1, &pay), 0);
  ASSERT_EQ(proc_.ReadLayout(), 0);
  settings_.SyoyoPage = 0;
  ASSERT_EQ(proc_.GetPageCount(1, 1, proc_.UsedColumns(), &settings_, &select_), 1);
  ClK050Proc::Parts parts;
  Fields f;
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 1, &select_, &parts, &f), 0);
  EXPECT_EQ(At(f, "F0301"), "");
  EXPECT_EQ(At(f, "F0326"), "300,000");
  EXPECT_EQ(At(f, "F0323"), "");
  EXPECT_EQ(At(f, "F1523"), "");
  EXPECT_EQ(At(f, "H1"), "2024年 4月");
  EXPECT_EQ(At(f, "Date"), "1");
  ClK050PrnItemList lists;
  Lists(&lists);
  std::vector<long> rows;
  ASSERT_EQ(proc_.MakePrintRows(&lists, &settings_, &rows), 0);
  ASSERT_GT(proc_.GetPageCount(0, 1, proc_.UsedColumns(), &settings_, &select_), 0);
  ASSERT_EQ(proc_.BuildFormDataList(1, &settings_, &lists, 1, &select_, &f), 0);
  EXPECT_EQ(At(f, "D0201"), "給与2024年 4月");
  EXPECT_EQ(At(f, "kikan"), "2024年 4月～2025年 3月");
}

// A layout item's month cell follows the employee's item row of the
// month: 12201 is a category 1 item in the master, but every row of it
// here is of category 2, 7,000 yen a month. The rows hold the item, so the
// cell is the category 1 item's, which the tally has not: April is empty,
// and so is the total (the master's category); 12001 beside it shows
// 250,000 and the other payments are 300,000 - 250,000 = 50,000 a month,
// 8 x 50,000 = 400,000. With the master's row gone the category is open:
// 7,000 a month, 8 x 7,000 = 56,000 in the total, and the other payments
// 300,000 - 257,000 = 43,000, 8 x 43,000 = 344,000.
TEST_F(K050PrintTest, ALayoutItemIsTheOneOfTheCategoryItsMonthsRowsHold) {
  const std::string e = std::to_string(shain_);
  Exec("UPDATE PSKJT SET PSKJT_ItemKind = 2 WHERE PSKJT_ItemId = '12201'");
  Exec("UPDATE PSKJT SET PSKJT_Amount = 7000 WHERE PSKJT_ItemId = '12201' AND PSKJT_ShainId = " + e +
       " AND PSKJT_PayYM >= 202404 AND PSKJT_PayYM <= 202411");
  StITEMINFO master{};
  long found = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetItemInfo(&master, "12201", &found), 0);
  ASSERT_EQ(found, 1);
  ASSERT_EQ(+master.ItemKind, 1);
  StPSKJINFO april{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetPskjInfo(&april, 202404, shain_, "12201", &found), 0);
  ASSERT_EQ(found, 1) << "the employee's April row";
  struct Case {
    bool masterRow;
    const char *april, *total, *otherApril, *otherSum;
  } cases[] = {{true, "", "", "50,000", "400,000"}, {false, "7,000", "56,000", "43,000", "344,000"}};
  for (const Case& c : cases) {
    if (!c.masterRow) Exec("DELETE FROM ITEMT WHERE ITEMT_ItemID = '12201'");
    ClK050Proc proc;
    ASSERT_EQ(proc.Init(), 0);
    StK050SYUKEIINFO cond = Cond();
    long n = 0, items = 0, cut = 0;
    ASSERT_EQ(proc.ReadData(1, &cond, &n), 0);
    ASSERT_EQ(proc.MakeItemList(0, 0, 202404, 202503, &items, &cut), 0);
    ASSERT_EQ(proc.MakeListRows(&cond, n, items), 0);
    proc.SetConv(&conv_, 0);
    ASSERT_GE(proc.FindItem("12201", 2), 0);
    EXPECT_LT(proc.FindItem("12201", 1), 0);
    StK050LAYOUTINFO pay{}, bon{};
    pay.UpdateYMD = bon.UpdateYMD = 45600;
    std::snprintf(pay.Item[0], 9, "%s", "12201");
    std::snprintf(pay.Item[1], 9, "%s", "12001");
    ASSERT_EQ(proc.Access()->UpdateSyukeiLayout(1, &pay), 0);
    ASSERT_EQ(proc.Access()->UpdateSyukeiLayout(2, &bon), 0);
    ASSERT_EQ(proc.ReadLayout(), 0);
    StK050PRNSELECT first;
    first.Rows = {0};
    StK050PRNINFO s{1, 1, 1, 1, 1, 0, 0, 0, {}, {}, 0, 1};
    ClK050Proc::Parts parts;
    Fields f;
    ASSERT_EQ(proc.BuildFormDataDaicho(1, &s, 0, &first, &parts, &f), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    EXPECT_EQ(At(f, "F0301"), c.april) << c.masterRow;
    EXPECT_EQ(At(f, "F0302"), "250,000");
    EXPECT_EQ(At(f, "F0323"), c.otherApril) << c.masterRow;
    EXPECT_EQ(At(f, "F1501"), c.total) << c.masterRow;
    EXPECT_EQ(At(f, "F1502"), "2,000,000");
    EXPECT_EQ(At(f, "F1523"), c.otherSum) << c.masterRow;
  }
}

// The generated company's layouts hold its user items beside the fixed
// ones (salary: 12001, 12201, 12202 | 13001, 13002, 13201 | 11001, 11012,
// 11201; bonus: 22001, 22201 | 13001, 23201). A layout cell of the first
// employee's month or bonus is the amount of his item row of that period
// as generated (empty without one), the total row the sum of the months'
// (payments are whole yen: the printed figure is the row's amount with
// its thousands separated).
TEST_F(K050PrintTest, TheGeneratedLayoutsShowTheEmployeesItemRows) {
  Load();
  ASSERT_EQ(proc_.ReadLayout(), 0);
  const char* const salary[] = {"12201", "12202"};
  EXPECT_STREQ(proc_.Layout(1).Item[1], salary[0]);
  EXPECT_STREQ(proc_.Layout(1).Item[2], salary[1]);
  EXPECT_STREQ(proc_.Layout(1).Item[32], "13201");
  EXPECT_STREQ(proc_.Layout(1).Item[62], "11201");
  EXPECT_STREQ(proc_.Layout(2).Item[1], "22201");
  EXPECT_STREQ(proc_.Layout(2).Item[31], "23201");
  const auto comma = K050Comma;
  const std::string e = std::to_string(shain_);
  // The amount of the employee's item row of a period, 0 without one.
  auto payRow = [&](long ym, const char* code) -> int64_t {
    const auto rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_PayYM = " + std::to_string(ym) +
                                                                      " AND PSKJT_ShainId = " + e + " AND PSKJT_ItemId = '" + code + "'");
    return rows.empty() ? 0 : rows[0].Amount / 10000;
  };
  auto bonusRow = [&](long key, const char* code) -> int64_t {
    const auto rows = wmtest::TableRows<StBSKJINFO>(Db(), "BSKJ", " WHERE BSKJT_ShoriYearCount = " + std::to_string(key) +
                                                                      " AND BSKJT_ShainId = " + e + " AND BSKJT_ItemId = '" + code + "'");
    return rows.empty() ? 0 : rows[0].Amount / 10000;
  };
  ASSERT_EQ(proc_.GetPageCount(1, n_, proc_.UsedColumns(), &settings_, &select_), 2 * n_);
  ClK050Proc::Parts parts;
  Fields sal, att;
  ASSERT_EQ(proc_.BuildFormDataDaicho(1, &settings_, 0, &select_, &parts, &sal), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ASSERT_EQ(proc_.BuildFormDataDaicho(2, &settings_, 0, &select_, &parts, &att), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  int shown = 0;
  for (int k = 0; k < 2; ++k) {
    int64_t sum = 0;
    for (int slot = 0; slot < 8; ++slot) {  // April to November 2024
      const int64_t v = payRow(202404 + slot, salary[k]);
      sum += v, shown += v != 0;
      EXPECT_EQ(At(sal, Name("F%02d%02d", slot + 3, k + 2)), v ? comma(v) : "") << salary[k] << " month " << slot;
    }
    EXPECT_EQ(At(sal, Name("F15%02d", k + 2)), sum ? comma(sum) : "") << salary[k];
  }
  EXPECT_GT(shown, 0) << "the employee has rows of the generated items";
  // The 2024 bonuses in rows 2 and 3; 23201 among the deductions.
  int bonusShown = 0;
  for (int b = 0; b < 2; ++b)
    for (const auto& [code, cell] : {std::pair<const char*, int>{"22201", 18}, {"23201", 32}}) {
      const int64_t v = bonusRow(202401 + b, code);
      bonusShown += v != 0;
      EXPECT_EQ(At(att, Name("G%02d%02d", b + 2, cell)), v ? comma(v) : "") << code << " bonus " << b + 1;
    }
  EXPECT_GT(bonusShown, 0) << "the employee has bonus rows of the generated items";
}

// Every page is headed by the company name of the row the tally read;
// the next tally reads the company again.
TEST_F(K050PrintTest, ThePagesAreHeadedByTheCompanyRowTheTallyRead) {
  Exec("UPDATE COMPT SET COMPT_CompanyName = '若芽ホールディングス', COMPT_CompanyTel = '03-1234-5678'");
  Load();
  StK050KAISYAINFO k{};
  ASSERT_EQ(proc_.Access()->GetKaisyaInfo(&k), 0);
  EXPECT_EQ(std::string(k.CompanyName), "若芽ホールディングス");
  EXPECT_STREQ(k.Tel, "03-1234-5678");
  EXPECT_EQ(std::string(proc_.Kaisya().CompanyName), "若芽ホールディングス");
  Exec("UPDATE COMPT SET COMPT_CompanyName = '若芽商店'");
  ClK050PrnItemList lists;
  Lists(&lists);
  std::vector<long> rows;
  ASSERT_EQ(proc_.MakePrintRows(&lists, &settings_, &rows), 0);
  ASSERT_GT(proc_.GetPageCount(0, n_, proc_.UsedColumns(), &settings_, &select_), 0);
  Fields list, daicho;
  ASSERT_EQ(proc_.BuildFormDataList(1, &settings_, &lists, 0, &select_, &list), 0);
  ClK050Proc::Parts parts;
  ASSERT_EQ(proc_.GetPageCount(1, n_, proc_.UsedColumns(), &settings_, &select_), 2 * n_);
  ASSERT_EQ(proc_.BuildFormDataDaicho(2, &settings_, 0, &select_, &parts, &daicho), 0);
  EXPECT_EQ(std::string(At(list, "CompanyName")), "若芽ホールディングス");
  EXPECT_EQ(std::string(At(daicho, "CompanyName")), "若芽ホールディングス");
  long n = 0;
  ASSERT_EQ(proc_.ReadData(1, &cond_, &n), 0);
  EXPECT_EQ(std::string(proc_.Kaisya().CompanyName), "若芽商店");
}

// The record of the reduction with nobody to print is still one page.
TEST_F(K050PrintTest, TheReductionRecordWithNobodyIsOnePage) {
  Load();
  Exec("UPDATE SHEDT SET SHEDT_TaxReductionCount = 0");
  settings_.GenzeiOnly = 1;
  EXPECT_EQ(proc_.GetPageCount(2, long(select_.Rows.size()), proc_.UsedColumns(), &settings_, &select_), 1);
  Fields f;
  ASSERT_EQ(proc_.BuildFormDataGenzei(1, 0, &f), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(At(f, "ID0101"), "<none>");
  ExpectInForm(f, "GENZEI");
  // Everybody when not only the targets.
  settings_.GenzeiOnly = 0;
  EXPECT_EQ(proc_.MakeGenzeiList(&settings_, long(select_.Rows.size()), &select_), n_);
}

// The generated company's reduction of 2024 on its record: each target
// listed in code order with his persons and persons x 30,000 yen, and the
// first payment's tax, reduction and running total as stored for it.
TEST_F(K050PrintTest, TheReductionRecordShowsTheGeneratedReduction) {
  Load();
  settings_.GenzeiOnly = 1;
  std::vector<StSHEDINFO> targets;
  for (const StSHEDINFO& r : wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID"))
    if (r.TaxReductionCount > 0) targets.push_back(r);
  ASSERT_FALSE(targets.empty()) << "the generated company has targets";
  ASSERT_EQ(proc_.MakeGenzeiList(&settings_, long(select_.Rows.size()), &select_), long(std::min<size_t>(targets.size(), size_t(n_))));
  EXPECT_EQ(proc_.GetPageCount(2, long(select_.Rows.size()), proc_.UsedColumns(), &settings_, &select_), 1);
  Fields f;
  ASSERT_EQ(proc_.BuildFormDataGenzei(1, 0, &f), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ExpectInForm(f, "GENZEI");
  const StSHEDINFO& first = targets.front();
  const int64_t amount = 30000LL * first.TaxReductionCount;
  EXPECT_EQ(At(f, "ID0104"), std::to_string(first.TaxReductionCount));
  EXPECT_EQ(At(f, "ID0105"), K050Comma(amount)) << first.TaxReductionCount << " persons";
  // His June pay is the reduction's first payment: its tax, its reduction
  // and the running total (the reduction alone) in the first cells; the
  // used and the remaining amount after the last cell.
  ASSERT_EQ(+first.PayOrderRecord6, 1) << "the June pay comes first";
  EXPECT_EQ(At(f, "D0101"), K050Comma(first.PayDeductionPreTaxKin6 / 10000));
  EXPECT_EQ(At(f, "D0102"), K050Comma(first.PayTaxReductionKin6 / 10000));
  EXPECT_EQ(At(f, "D0103"), K050Comma(first.PayTaxReductionKin6 / 10000));
  CY remain;
  ASSERT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(first.ShainID, &remain), 0);
  EXPECT_EQ(At(f, "D0223"), K050Comma(amount - remain.int64 / 10000));
  EXPECT_EQ(At(f, "D0224"), K050Comma(remain.int64 / 10000));
}

// ---- F8: through the print manager to a PDF ------------------------------------------------------

char g_k050Pdf[261] = "";
int K050PdfCancel(ClPrnMgr*, CWnd*, const char*) { return IDCANCEL; }
int g_k050Dialogs = 0;
int K050PdfThenCancel(ClPrnMgr* m, CWnd* w, const char* t);
int K050PdfAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k050Pdf);
  m->PdfSettings().nAction = 4;
  m->PdfSettings().nBookmark = 1;
  return kPrnPdf;
}

// The PDF at the first print dialog, a cancel at the next.
int K050PdfThenCancel(ClPrnMgr* m, CWnd* w, const char* t) {
  return g_k050Dialogs++ == 0 ? K050PdfAnswer(m, w, t) : IDCANCEL;
}

// A window's part: the print manager's page questions go to the job.
class K050Owner : public CMDIChildWnd {
 public:
  ClK050PrintJob* job = nullptr;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_PRNMGR_MAXPAGE && job) return job->OnMaxPage(long(w)), 0;
    if (msg == WM_PRNMGR_FORMDATA && job) return job->OnFormData(long(w), long(l)), 0;
    return CMDIChildWnd::WindowProc(msg, w, l);
  }
};

class K050PdfTest : public K050PrintTest {
 protected:
  void SetUp() override {
    K050PrintTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("K050");
    (void)app;
    IZAMDatabase* mng = company_.Mng();
    ASSERT_NE(mng, nullptr);
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 700));
    owner_ = new K050Owner;
    ASSERT_TRUE(owner_->CreateEx(0, nullptr, "K050", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  }
  void TearDown() override {
    ClPrnMgr::SetDialogRunner(nullptr);
    if (owner_) owner_->DestroyWindow();
    if (frame_) wmtest::EndMainFrame(frame_);
    K050PrintTest::TearDown();
  }
  // Kind `kind` printed to a PDF through the job, its host path.
  std::string Print(long kind, ClK050PrintJob* job) {
    owner_->job = job;
    // A cancelled dialog prints nothing and makes the ledger the current report.
    ClPrnMgr::SetDialogRunner(&K050PdfCancel);
    EXPECT_EQ(job->Run(owner_), 0);
    EXPECT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(short(kind)), 0);
    ClPrnMgr::Instance()->ClearPDFBList();
    ClPrnMgr::SetDialogRunner(&K050PdfAnswer);
    std::snprintf(g_k050Pdf, sizeof g_k050Pdf, "C:\\k050-kind%ld.pdf", kind);
    EXPECT_EQ(job->Run(owner_), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    const std::string host = wp::ToHostPath(g_k050Pdf);
    wmtest::RemoveWhenTestEnds(host);
    return host;
  }
  CMDIFrameWnd* frame_ = nullptr;
  K050Owner* owner_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(K050PdfTest, F8WritesEachKindWithOneBookmarkPerEmployee) {
  Load();
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202411");
  StK050LAYOUTINFO pay{}, bon{};
  pay.UpdateYMD = bon.UpdateYMD = 45600;
  const char* const pays[] = {"12001", "12002", "12006", "12007"};
  for (int k = 0; k < 4; ++k) std::snprintf(pay.Item[k], 9, "%s", pays[k]);
  const char* const deds[] = {"13001", "13002", "13003", "13004", "13005", "13006"};
  for (int k = 0; k < 6; ++k) std::snprintf(pay.Item[30 + k], 9, "%s", deds[k]), std::snprintf(bon.Item[30 + k], 9, "%s", deds[k]);
  const char* const atts[] = {"11001", "11002", "11012"};
  for (int k = 0; k < 3; ++k) std::snprintf(pay.Item[60 + k], 9, "%s", atts[k]);
  std::snprintf(bon.Item[0], 9, "%s", "22001");
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(1, &pay), 0);
  ASSERT_EQ(proc_.Access()->UpdateSyukeiLayout(2, &bon), 0);
  StK050PRINTJOB j;
  j.proc = &proc_, j.cond = &cond_, j.settings = &settings_, j.select = &select_;
  ClK050PrintJob job(j);
  // Kind 0: every employee's pages, his bookmark at his first page.
  const std::string k0 = Print(0, &job);
  ASSERT_TRUE(std::filesystem::exists(k0));
  const long ppe = proc_.PagesPerEmployee();
  EXPECT_EQ(wmpdf::Pages(k0), int(ppe * n_));
  const auto marks = wmpdf::Outlines(k0);
  ASSERT_EQ(long(marks.size()), n_);
  for (long i = 0; i < n_; ++i) {
    StK050SYAINLINE line{};
    ASSERT_EQ(proc_.GetSyainInfo(&line, i), 0);
    EXPECT_EQ(marks[size_t(i)].first, wp::Cp932ToUtf8((std::string(line.Code) + " " + line.Name).c_str()));
    EXPECT_EQ(marks[size_t(i)].second, int(i * ppe + 1));
  }
  const std::string text0 = wmpdf::Text(k0).text;
  for (const char* t : {"年間賃金台帳", "250,000", "2,000,000", "賞与R.06年2回", "第一部二課"})
    EXPECT_NE(text0.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text0;
  // Kind 1 with both pages.
  const std::string k1 = Print(1, &job);
  ASSERT_TRUE(std::filesystem::exists(k1));
  EXPECT_EQ(wmpdf::Pages(k1), int(2 * n_));
  EXPECT_EQ(wmpdf::Outlines(k1).size(), size_t(n_));
  // Kind 2: the generated company's reduction targets (fewer than 20) on
  // one page, each by his code.
  const std::string k2 = Print(2, &job);
  ASSERT_TRUE(std::filesystem::exists(k2));
  EXPECT_EQ(wmpdf::Pages(k2), 1);
  const std::string text2 = wmpdf::Text(k2).text;
  int targets = 0;
  for (const StSHEDINFO& r : wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_TaxReductionCount > 0")) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", r.ShainID);
    EXPECT_NE(text2.find(code), std::string::npos) << code;
    ++targets;
  }
  EXPECT_GT(targets, 0);
  for (const std::string& p : {k0, k1, k2})
    std::filesystem::copy_file(p, wmtest::LookPath(std::filesystem::path(p).filename().string()),
                               std::filesystem::copy_options::overwrite_existing);
}

// The item ledger as the window first offers it (全項目を表示する), F8 to a
// PDF read back: with nothing stored every item with an amount prints on
// its row; once a clerk has stored a selection, that selection is what
// prints. The first employee's base pay is 250,000 a month over April to
// November (2,000,000 in the total); 家族手当 is paid to nobody here.
TEST_F(K050PdfTest, TheItemLedgerPrintsEveryItemWithAnAmountUntilAChoiceIsStored) {
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202411");
  Exec("UPDATE PSKJT SET PSKJT_Amount = 0 WHERE PSKJT_ItemId = '12102'");
  Exec("DELETE FROM SMD2T");
  const std::string base = wp::Cp932ToUtf8("基本給"), family = wp::Cp932ToUtf8("家族手当");
  const struct {
    const char* what;
    const char* stored;  // the clerk's stored selection of salary payments, none when null
    const char* name;    // its name on the page
    bool basePrinted;
  } cases[] = {{"nothing stored", nullptr, nullptr, true}, {"a stored choice of 12101 alone", "12101", "役職手当", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored)
      company_.Row("SMD2T", {{"Value1", "4"}, {"Value2", "1"}, {"Value3", "2"}, {"Text1", std::string("'") + c.stored + "'"}, {"Value4", "1"}});
    Load(1);
    StK050PRINTJOB j;
    j.proc = &proc_, j.cond = &cond_, j.settings = &settings_, j.select = &select_;
    ClK050PrintJob job(j);
    const std::string pdf = Print(0, &job);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = wmpdf::Text(pdf).text;
    EXPECT_EQ(text.find(base) != std::string::npos, c.basePrinted) << text;
    EXPECT_EQ(text.find("2,000,000") != std::string::npos, c.basePrinted) << text;
    EXPECT_EQ(text.find(family), std::string::npos) << "an item without an amount is not printed\n" << text;
    if (c.name) EXPECT_NE(text.find(wp::Cp932ToUtf8(c.name)), std::string::npos) << text;
    std::filesystem::remove(pdf);
  }
}

// The record outside 2024: message 10407 asks first; No shows the print
// dialog again, whose cancel writes nothing.
TEST_F(K050PdfTest, TheRecordOutside2024AsksFirst) {
  Load();
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202512");
  StK050PRINTJOB j;
  j.proc = &proc_, j.cond = &cond_, j.settings = &settings_, j.select = &select_;
  ClK050PrintJob job(j);
  owner_->job = &job;
  ClPrnMgr::SetDialogRunner(&K050PdfCancel);
  ASSERT_EQ(job.Run(owner_), 0);
  ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(2), 0);
  std::snprintf(g_k050Pdf, sizeof g_k050Pdf, "%s", "C:\\k050-no.pdf");
  const std::string host = wp::ToHostPath(g_k050Pdf);
  wmtest::RemoveWhenTestEnds(host);
  g_k050Dialogs = 0;
  ClPrnMgr::SetDialogRunner(&K050PdfThenCancel);
  const size_t before = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(job.Run(owner_), 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
  EXPECT_NE(drv_.MessageBoxes()[before].text.find("各人別控除事績簿は令和６年限定"), std::string::npos);
  EXPECT_TRUE(drv_.MessageBoxes()[before].type & MB_DEFBUTTON2) << "No is the default";
  EXPECT_EQ(g_k050Dialogs, 2) << "the print dialog again";
  EXPECT_FALSE(std::filesystem::exists(host));
}

// ---- the text export ----------------------------------------------------------------------------

std::vector<std::vector<std::string>> ReadCsv(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string cur;
  bool quoted = false;
  for (size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (quoted) {
      if (c == '"' && i + 1 < all.size() && all[i + 1] == '"') cur += '"', ++i;
      else if (c == '"') quoted = false;
      else cur += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(cur), cur.clear();
    } else if (c == '\r') {
    } else if (c == '\n') {
      fields.push_back(cur), cur.clear();
      lines.push_back(fields), fields.clear();
    } else {
      cur += c;
    }
  }
  return lines;
}

// One header, the column names, and a record per employee and column:
// the values are the tally's, base pay 250,000 in April and 2,000,000 in
// the total; times as 1.30 or, as texts, 1:30.
TEST_F(K050PrintTest, TheTextExportReadBack) {
  Load();
  for (int timeText = 0; timeText < 2; ++timeText) {
    ClK050TextJob job(&proc_, &cond_, n_, 0);
    ASSERT_EQ(job.Make(), 0);
    if (timeText) ASSERT_EQ(job.UseTimeTexts(), 0);
    const std::string path = "C:\\k050-text.txt";
    ASSERT_EQ(job.Write(0, path.c_str()), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    const std::string host = wp::ToHostPath(path);
    wmtest::RemoveWhenTestEnds(host);
    const auto lines = ReadCsv(host);
    const long used = proc_.UsedColumns();
    ASSERT_EQ(long(lines.size()), 2 + n_ * (used + 1));
    EXPECT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0], "集計期間：令和 6年 4月～令和 7年 3月");
    EXPECT_EQ(lines[0][1], "部門：全社");
    ASSERT_EQ(long(lines[1].size()), items_ + 4);
    EXPECT_EQ(lines[1][0], "社員コード");
    EXPECT_EQ(lines[1][3], "月／回");
    const long i12001 = proc_.FindItem("12001", 0), i11012 = proc_.FindItem("11012", 0);
    EXPECT_EQ(lines[1][size_t(i12001 + 4)], Trim(proc_.GetItem(i12001)->Name));
    const auto& april = lines[2];
    char code[16];
    std::snprintf(code, sizeof code, "%06d", shain_);
    EXPECT_EQ(april[0], code);
    EXPECT_EQ(april[3], "令和 6年 4月") << "the heading less its first four bytes";
    EXPECT_EQ(april[size_t(i12001 + 4)], "250000");
    EXPECT_EQ(april[size_t(i11012 + 4)], timeText ? "1:30" : "1.30");
    const auto& total = lines[size_t(2 + used)];
    EXPECT_EQ(total[3], "合計");
    EXPECT_EQ(total[size_t(i12001 + 4)], "2000000");
    // One amount, one value: the total record's pay total is the tally's.
    auto t = Table();
    const long iTotal = proc_.FindItem("支給合計", 0);
    char want[32];
    std::snprintf(want, sizeof want, "%lld", static_cast<long long>(t->Col[kK050Total].Values[iTotal] / 10000));
    EXPECT_EQ(total[size_t(iTotal + 4)], want);
  }
}

// The whole export of three employees byte for byte (CP932, the reviewed
// file testdata/k050/ledger.txt; WAGEMONT_UPDATE_REFS=1 writes it): times
// as texts, the header, the names and eleven records each.
TEST_F(K050PrintTest, TheTextExportOfThreeEmployeesIsItsReviewedFile) {
  std::vector<int32_t> keep;
  for (const StSHEDINFO& r : wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID"))
    if (keep.size() < 3) keep.push_back(+r.ShainID);
  ASSERT_EQ(keep.size(), 3u);
  const std::string in = std::to_string(keep[0]) + ", " + std::to_string(keep[1]) + ", " + std::to_string(keep[2]);
  for (const char* t : {"PHEDT_ShainID", "BHEDT_ShainID", "PKINT_ShainId", "PSKJT_ShainId", "BKINT_ShainId", "BSKJT_ShainId"})
    Exec(std::string("DELETE FROM ") + std::string(t).substr(0, 5) + " WHERE " + t + " NOT IN (" + in + ")");
  Load();
  ASSERT_EQ(n_, 3);
  ClK050TextJob job(&proc_, &cond_, n_, 0);
  ASSERT_EQ(job.Make(), 0);
  ASSERT_EQ(job.UseTimeTexts(), 0);
  const std::string path = "C:\\k050-golden.txt";
  ASSERT_EQ(job.Write(0, path.c_str()), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  const std::string host = wp::ToHostPath(path);
  wmtest::RemoveWhenTestEnds(host);
  std::ifstream f(host, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const std::filesystem::path ref = std::filesystem::path(WM_TESTDATA) / "k050" / "ledger.txt";
  const char* upd = std::getenv("WAGEMONT_UPDATE_REFS");
  if (upd && *upd == '1') {
    std::filesystem::create_directories(ref.parent_path());
    std::ofstream(ref, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(ref)) << ref;
  std::ifstream r(ref, std::ios::binary);
  const std::string want((std::istreambuf_iterator<char>(r)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, want) << wp::Cp932ToUtf8(bytes.c_str());
  EXPECT_EQ(ReadCsv(host).size(), size_t(2 + 3 * (proc_.UsedColumns() + 1)));
}

// Times as texts have 50 places: with 51 time items the export stops
// before it writes anything.
TEST_F(K050PrintTest, FiftyOneTimeItemsStopTheExport) {
  // 45 more time items of April on top of the nine fixed ones and the generated.
  for (int k = 0; k < 45; ++k)
    company_.Row("PKINT", {{"PayYM", "202404"}, {"ShainId", std::to_string(shain_)}, {"KintaiId", "'" + std::to_string(11801 + k) + "'"},
                           {"GroupID", "1"}, {"ItemKind", "6"}, {"ItemName", "'時間" + std::to_string(k) + "'"}, {"TimeCount", "600"}});
  Load();
  long times = 0;
  for (long i = 0; i < items_; ++i) times += proc_.GetItem(i)->Kind == 6;
  ASSERT_GT(times, 50);
  ClK050TextJob job(&proc_, &cond_, n_, 0);
  ASSERT_EQ(job.Make(), 0);
  EXPECT_EQ(job.UseTimeTexts(), -10031);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "項目数が多すぎます。");
}

// Nobody listed: the header and the column names only. A period with no
// used column (all months past the processed one, no payment in it): one
// total record per employee, every value zero.
TEST_F(K050PrintTest, TheTextExportOfNobodyAndOfAnEmptyPeriod) {
  Load();
  const std::string path = "C:\\k050-empty.txt";
  const std::string host = wp::ToHostPath(path);
  wmtest::RemoveWhenTestEnds(host);
  {
    ClK050TextJob job(&proc_, &cond_, 0, 0);
    ASSERT_EQ(job.Make(), 0);
    ASSERT_EQ(job.Write(0, path.c_str()), 0);
    EXPECT_EQ(ReadCsv(host).size(), 2u);
  }
  ClGyomuMgr::Instance()->SetNowYM(202412, 202401);
  StK050SYUKEIINFO c = Cond();
  c.StartYear = 2025, c.StartMonth = 1, c.EndYear = 2025, c.EndMonth = 3;
  c.BonusStartYear = 2025, c.BonusStartMonth = 1, c.BonusEndYear = 2025, c.BonusEndMonth = 3;
  ClK050Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0, items = 0, cut = 0;
  ASSERT_EQ(p.ReadData(1, &c, &n), 0);
  ASSERT_EQ(p.MakeItemList(0, 0, 202501, 202503, &items, &cut), 0);
  p.SetConv(&conv_, 0);
  ASSERT_EQ(p.UsedColumns(), 0);
  ClK050TextJob job(&p, &c, n, 0);
  ASSERT_EQ(job.Make(), 0);
  ASSERT_EQ(job.Write(0, path.c_str()), 0);
  const auto lines = ReadCsv(host);
  ASSERT_EQ(long(lines.size()), 2 + n);
  for (size_t l = 2; l < lines.size(); ++l) {
    EXPECT_EQ(lines[l][3], "合計");
    for (size_t v = 4; v < lines[l].size(); ++v)
      EXPECT_EQ(lines[l][v].find_first_not_of("0.:"), std::string::npos) << l << " " << v << " " << lines[l][v];
  }
}

}  // namespace
