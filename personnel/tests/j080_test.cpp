// The employee list on a company with the standard definitions: procedure
// names and arguments, the search procedures, the list row, the pages of
// the three forms (and that the forms hold every name), the text layouts
// and the export file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "ClJ080Wnd.h"
#include "j080/ClJ080Access.h"
#include "j080/ClJ080Proc.h"
#include "common/J080Layouts.h"
#include "j080/procs/J080Procs.h"
#include "wlib/convymd.h"
#include "wm_formpdf.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"
#include "wm_parttimers.h"

namespace {

std::string U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }

struct Emp {
  int code;
  const char* name;
  const char* kana;
  int sex = 1;
  const char* birth = "1980-05-10";
  const char* hire = "2010-04-01";
  const char* retire = nullptr;
  int bumon = 0, post = 0, fusen = 0, kinmu = 1;  // 社員区分 1 正社員, 2 パートタイマー
};

class J080Data : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CoreInitDefinitions(conn_[1]);
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    ClGyomuMgr::Instance()->SetGengou(1);  // western dates
    Dept(10, 1, 1, 0, "営業部");
    Dept(20, 1, 2, 0, "開発部");
  }
  void Dept(int id, int dai, int chu, int sho, const char* name) {
    wmtest::InsertRow(conn_[1], "BUMNT",
                      {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                       {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                       {"DeptName", Q(name)}});
  }
  static std::string Q(const std::string& s) {
    std::string o = "'";
    for (char c : s) o += c == '\'' ? std::string("''") : std::string(1, c);
    return o + "'";
  }
  void Exec(const char* sql) { conn_[1]->Execute(sql); }
  static std::string D(const char* ymd) { return ymd ? std::string("'") + ymd + " 00:00:00'" : "NULL"; }
  void Add(const Emp& e) {
    wmtest::InsertRow(conn_[1], "SHEDT",
                      {{"ShainID", std::to_string(e.code)}, {"Name", Q(e.name)}, {"NameKana", Q(e.kana)},
                       {"Sex", std::to_string(e.sex)}, {"BirthYMD", D(e.birth)}, {"NyushaYMD", D(e.hire)},
                       {"TaishokuYMD", D(e.retire)}, {"BumonID", std::to_string(e.bumon)},
                       {"Status", std::to_string(e.post)}, {"Fusen", std::to_string(e.fusen)},
                       {"KinmuType", std::to_string(e.kinmu)}, {"WorkGroupID", "1"}, {"ShainType", "1"},
                       {"MailAddress1", "'a@example.jp'"}});
  }
  // One history value of the employee's entry `order` of a section.
  void Value(int code, int item, int order, const char* text, const char* date = nullptr, long long amount = 0,
             int codeValue = 0) {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", std::to_string(code)}, {"HistoryID", std::to_string(item / 1000)},
                       {"SubID", std::to_string(item % 1000)}, {"DiscreteNo", std::to_string(item)},
                       {"DispOrder", std::to_string(order)}, {"TextValue1", Q(text)}, {"DateValue1", D(date)},
                       {"AmountValue1", std::to_string(amount)}, {"CodeValue1", std::to_string(codeValue)}});
  }
  std::vector<int> Codes(ClJ080Proc& p, long order, long form, const StJ080COND& c) {
    long n = 0;
    EXPECT_EQ(p.ReadShainList(order, form, &c, &n), 0) << U8(ClMsgMgr::Instance()->GetDtlMsg());
    std::vector<int> v;
    for (long i = 0; i < n; ++i) {
      long code = 0;
      char name[32];
      p.GetShainCode(i, &code, name);
      v.push_back(static_cast<int>(code));
    }
    return v;
  }
  static StJ080COND All() {
    StJ080COND c{};
    return c;
  }
};

TEST(J080Names, ProceduresArgumentsAndOrderRemap) {
  for (long form = 0; form < 3; ++form)
    for (long order = 0; order < 6; ++order) {
      const char* n = ClJ080Access::ShainDataName(form, order);
      if ((form == 1 && order == 2) || (form == 2 && order == 3)) {
        EXPECT_EQ(n, nullptr) << form << order;
      } else {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(std::string(n), "kqel_sp_J080_ShainData" + std::to_string(form) + std::to_string(order));
      }
    }
  struct Case {
    StJ080COND c;
    const char* args;
  };
  StJ080COND d{};
  StJ080COND k = d;
  std::snprintf(k.Kana, sizeof k.Kana, "%s", "O'ﾊ%");
  k.CodeFrom = 5, k.HireFrom = 20200101, k.BirthTo = 19991231, k.Fusen1 = k.Fusen2 = 1, k.Target = 2, k.Sex = 2;
  k.RetireTo = 20231231, k.PartTime = 1, k.Post = 3;
  StJ080COND f2 = d;
  f2.Fusen2 = 1;
  const Case cases[] = {
      {d, "0, 0, 0, 0, 0, 1, 999999, 0, '', '29991231', '', '29991231', 0, '18000101', '29991231', '', 0"},
      {k, "4, 1, 2, 3, 3, 5, 999999, 2, '20200101', '29991231', '18000101', '19991231', 2, '18000101', '20231231', "
          "'O''ﾊ%', 1"},
      {f2, "2, 0, 0, 0, 0, 1, 999999, 0, '', '29991231', '', '29991231', 0, '18000101', '29991231', '', 0"},
  };
  const int32_t none[3] = {0, 0, 0}, dept[3] = {1, 2, 3};
  for (const Case& c : cases) {
    char out[512];
    ClJ080Access::ShainDataArgs(c.c, &c == &cases[1] ? dept : none, out, sizeof out);
    EXPECT_EQ(std::string(out), c.args);
  }
  // Old form, new form, position: new position.
  const long remap[][4] = {{0, 1, 2, 0}, {0, 1, 4, 3}, {0, 1, 1, 1}, {0, 2, 3, 0}, {0, 2, 5, 4},
                           {1, 0, 3, 4}, {1, 0, 1, 1}, {1, 2, 2, 0}, {2, 0, 3, 4}, {2, 1, 2, 0}};
  for (const auto& r : remap) EXPECT_EQ(ClJ080Wnd::RemapOrder(r[0], r[1], r[2]), r[3]) << r[0] << r[1] << r[2];
}

TEST_F(J080Data, SearchProceduresFilterAndOrder) {
  Add({3, "山田太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 1, "1970-01-02", "2000-04-01", nullptr, 20, 2, 1});
  Add({1, "佐藤花子", "ｻﾄｳ ﾊﾅｺ", 2, "1990-03-03", "2015-04-01", nullptr, 10, 1, 4});
  Add({2, "鈴木一郎", "ｽｽﾞｷ ｲﾁﾛｳ", 1, "1985-07-07", nullptr, "2023-03-31", 10, 2, 2});
  Add({4, "O'Neil", "O'NEIL 100%", 1, nullptr, "2021-10-01", nullptr, 20, 3, 0, 2});
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0) << U8(ClMsgMgr::Instance()->GetDtlMsg());
  StJ080COND c = All();
  struct Case {
    const char* what;
    StJ080COND cond;
    long order, form;
    std::vector<int> codes;
  };
  std::vector<Case> cases;
  cases.push_back({"all, by code", c, 0, 0, {1, 2, 3, 4}});
  cases.push_back({"by kana", c, 1, 0, {4, 1, 2, 3}});
  cases.push_back({"by department, then code", c, 2, 0, {1, 2, 3, 4}});
  cases.push_back({"by post, then code", c, 3, 0, {1, 2, 3, 4}});
  cases.push_back({"by hire date, missing last", c, 4, 0, {3, 1, 4, 2}});
  cases.push_back({"by birth date, missing last", c, 5, 0, {3, 2, 1, 4}});
  cases.push_back({"form 2 groups by post first", c, 4, 2, {1, 3, 2, 4}});
  StJ080COND x = c;
  x.Target = 1;
  cases.push_back({"in service", x, 0, 0, {1, 3, 4}});
  x = c, x.Target = 2;
  cases.push_back({"retired", x, 0, 0, {2}});
  x.RetireFrom = 20230401;
  cases.push_back({"retired from a later day", x, 0, 0, {}});
  x = c, x.CodeFrom = 2, x.CodeTo = 3;
  cases.push_back({"codes inclusive", x, 0, 0, {2, 3}});
  x = c, x.Sex = 2;
  cases.push_back({"women", x, 0, 0, {1}});
  x = c, x.Fusen1 = 1;
  cases.push_back({"sticky note 1 (1 or both)", x, 0, 0, {1, 3}});
  x.Fusen2 = 1;
  cases.push_back({"both notes", x, 0, 0, {1}});
  x = c, x.BumonID = 10;
  cases.push_back({"department", x, 0, 0, {1, 2}});
  x = c, std::snprintf(x.Kana, sizeof x.Kana, "%s", "ﾀﾞ");
  cases.push_back({"kana contains", x, 0, 0, {3}});
  x = c, std::snprintf(x.Kana, sizeof x.Kana, "%s", "0%");
  cases.push_back({"% is a character", x, 0, 0, {4}});
  x = c, std::snprintf(x.Kana, sizeof x.Kana, "%s", "_");
  cases.push_back({"_ is a character", x, 0, 0, {}});
  x = c, std::snprintf(x.Kana, sizeof x.Kana, "%s", "O'N");
  cases.push_back({"a quote", x, 0, 0, {4}});
  x = c, x.HireFrom = 20100101;
  cases.push_back({"hired from 2010 (no hire date: out)", x, 0, 0, {1, 4}});
  x = c, x.HireTo = 20150401;
  cases.push_back({"hired up to a day, inclusive", x, 0, 0, {1, 3}});
  x = c, x.BirthFrom = 19850707, x.BirthTo = 19900303;
  cases.push_back({"birth range inclusive", x, 0, 0, {1, 2}});
  x = c, x.PartTime = 1;
  cases.push_back({"part-time managed", x, 0, 0, {4}});
  x.PartTime = 2;
  cases.push_back({"not managed", x, 0, 0, {1, 2, 3}});
  x = c, x.Post = 2;
  cases.push_back({"post", x, 0, 0, {2, 3}});
  for (const Case& k : cases) EXPECT_EQ(Codes(p, k.order, k.form, k.cond), k.codes) << k.what;
  long n = 0;
  x = c, x.Target = 1;
  ASSERT_EQ(p.CountShainList(&x, &n), 0);
  EXPECT_EQ(n, 3);
}

// The employee list's part-time selector follows the one rule, on a
// generated company with every combination of 社員区分 and payroll type:
// employees × (part-timers, the others).
TEST_F(J080Data, PartTimeSelectorListsThePeopleTheRuleNames) {
  const wmgen::Made made = wmtest::MakePartTimeCompany(conn_[1]);
  ASSERT_EQ(made.classMixed.size(), 12u);
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0) << U8(ClMsgMgr::Instance()->GetDtlMsg());
  StJ080COND c = All();
  c.PartTime = 1;
  const std::vector<int> part = Codes(p, 0, 0, c);
  c.PartTime = 2;
  const std::vector<int> others = Codes(p, 0, 0, c);
  const std::vector<int32_t> all = wmtest::EmployeeIds(conn_[1], false);
  EXPECT_EQ(wmtest::ListedBy(all, {std::vector<int32_t>(part.begin(), part.end()),
                                   std::vector<int32_t>(others.begin(), others.end())}),
            wmtest::RuleTable(made, all, "x.", ".x"));
}

TEST_F(J080Data, ListRowTextsExcludedPeriodsAndTheRetiredColour) {
  // 社員区分 2 (パートタイマー) with the payroll type 1, whose entry is 正社員.
  Add({7, "山田太郎", "ﾔﾏﾀﾞ", 9, "1970-01-02", "2000-04-01", "2020-03-31", 20, 2, 1, 2});
  // Two leaves counted (30 + 31 days), one not counted (code 2), one ending
  // before it starts.
  const int start = 1055020, back = 1055030, count = 1055040;
  Value(7, start, 1, "", "2005-06-01"), Value(7, back, 1, "", "2005-07-01"), Value(7, count, 1, "", nullptr, 0, 1);
  Value(7, start, 2, "", "2006-01-01"), Value(7, back, 2, "", "2006-02-01"), Value(7, count, 2, "", nullptr, 0, 1);
  Value(7, start, 3, "", "2007-01-01"), Value(7, back, 3, "", "2008-01-01"), Value(7, count, 3, "", nullptr, 0, 2);
  Value(7, start, 4, "", "2009-05-01"), Value(7, back, 4, "", "2009-04-01"), Value(7, count, 4, "", nullptr, 0, 1);
  Add({8, "佐藤花子", "ｻﾄｳ", 2, "1990-03-03", nullptr});
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  StJ080COND c = All();
  long n = 0;
  ASSERT_EQ(p.ReadShainList(0, 0, &c, &n), 0);
  ASSERT_EQ(n, 2);
  StJ080LISTDATA r{};
  ASSERT_EQ(p.GetListRow(&r, 0), 0);
  EXPECT_EQ(+r.ShainCode, 7);
  EXPECT_STREQ(r.Sex, "");  // code 9 matches neither of the first two choices
  EXPECT_STREQ(r.Bumon, "開発部");
  EXPECT_STREQ(r.WorkGroup, "就業グループ１");
  EXPECT_STREQ(r.ShainType, "パートタイマー") << "the class of SHEDT_KinmuType";
  EXPECT_STREQ(r.Hire, "2000/04/01");
  EXPECT_STREQ(r.Retire, "2020/03/31");
  // 2000-04-01 .. 2020-03-31 is 20 years less 61 days: 19 years 10 months.
  EXPECT_STREQ(r.Kinzoku, "19年10ヶ月");
  EXPECT_STREQ(r.Jogai, "0年02ヶ月");
  ASSERT_EQ(p.GetListRow(&r, 1), 0);
  EXPECT_STREQ(r.Sex, "女性");
  EXPECT_STREQ(r.Kinzoku, "");  // no hire date
  EXPECT_STREQ(r.Jogai, "");
}

class J080Pages : public J080Data {
 protected:
  // Selected all, as a new list has it.
  void Select(StJ080PRNINFO* prn, long n) {
    index_.assign(static_cast<size_t>(n), 0);
    for (long i = 0; i < n; ++i) index_[i] = static_cast<int32_t>(i);
    flags_.assign(19, 1);
    prn->Index = index_.data(), prn->Selected = static_cast<int32_t>(n), prn->RowCount = static_cast<int32_t>(n);
    prn->Flags = flags_.data(), prn->Columns = prn->Columns2 = 19;
  }
  std::vector<int32_t> index_, flags_;
};

TEST_F(J080Pages, PageCountsAndTheGroupedSequence) {
  for (int i = 1; i <= 29; ++i) Add({i, "社員", "ｼｬｲﾝ", 1, "1980-01-01", "2010-04-01", nullptr, 10, 1});
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  StJ080COND c = All();
  long n = 0;
  ASSERT_EQ(p.ReadShainList(0, 1, &c, &n), 0);
  ASSERT_EQ(n, 29);
  StJ080PRNINFO prn{};
  // Form 0: 11 a page.
  for (auto [sel, pages] : {std::pair{11L, 1L}, std::pair{12L, 2L}, std::pair{29L, 3L}}) {
    Select(&prn, sel);
    long got = 0;
    ASSERT_EQ(p.SetMaxPage(0, n, &prn, &got), 0);
    EXPECT_EQ(got, pages) << sel;
  }
  // Form 1, one department: 29 + 0 + 3 = 32 lines, two pages; the total
  // is the last line of page 2.
  Select(&prn, 29);
  long pages = 0;
  ASSERT_EQ(p.SetMaxPage(1, n, &prn, &pages), 0);
  ASSERT_EQ(pages, 2);
  ClJ080Proc::Page one, two;
  ASSERT_EQ(p.MakePage(1, n, &prn, pages, 1, &one), 0);
  ASSERT_EQ(p.MakePage(2, n, &prn, pages, 1, &two), 0);
  auto get = [](const ClJ080Proc::Page& pg, const std::string& name) {
    for (const auto& kv : pg)
      if (kv.first == name) return kv.second;
    return std::string("<none>");
  };
  EXPECT_EQ(get(one, "D1001"), "000001");
  EXPECT_EQ(get(one, "D1029"), "000029");
  EXPECT_EQ(get(one, "D11030"), "小計：    29名");
  EXPECT_EQ(get(one, "D1031"), "");
  EXPECT_EQ(get(two, "D11001"), "総社員数：    29名");
  EXPECT_EQ(get(two, "D1002"), "<none>");
  EXPECT_EQ(get(one, "CompanyName"), "test");
  // Out of order, a page is the same as in order.
  ClJ080Proc::Page again;
  ASSERT_EQ(p.MakePage(2, n, &prn, pages, 1, &again), 0);
  EXPECT_EQ(again, two);
  ASSERT_EQ(p.MakePage(1, n, &prn, pages, 1, &again), 0);
  EXPECT_EQ(again, one);
  EXPECT_EQ(p.MakePage(3, n, &prn, pages, 1, &again), -10450);
}

TEST_F(J080Pages, GroupTotalsPerDepartmentAndEveryNameInTheForms) {
  Add({1, "営業一", "ｴｲｷﾞｮｳ", 1, "1980-01-01", "2010-04-01", nullptr, 10, 1});
  Add({2, "営業二", "ｴｲｷﾞｮｳ", 2, "1981-01-01", "2011-04-01", nullptr, 10, 2});
  Add({3, "開発一", "ｶｲﾊﾂ", 1, "1982-01-01", "2012-04-01", "2022-03-31", 20, 1});
  Value(1, 1010010, 1, "100-0001"), Value(1, 1045030, 1, "部長");
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  StJ080COND c = All();
  for (long form = 0; form < 3; ++form) {
    long n = 0;
    ASSERT_EQ(p.ReadShainList(0, form, &c, &n), 0);
    StJ080PRNINFO prn{};
    Select(&prn, n);
    long pages = 0;
    ASSERT_EQ(p.SetMaxPage(form, n, &prn, &pages), 0);
    ASSERT_EQ(pages, 1);
    ClJ080Proc::Page pg;
    ASSERT_EQ(p.MakePage(1, n, &prn, pages, form, &pg), 0);
    wmtest::FormPage m(pg.begin(), pg.end());
    const char* id = form == 0 ? "J080" : form == 1 ? "J081" : "J082";
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(id), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    for (const auto& kv : pg) EXPECT_TRUE(have.count(kv.first)) << id << " lacks " << kv.first;
    if (form == 0) {
      EXPECT_EQ(m["D1001"], "000001");
      EXPECT_EQ(m["D4001"], "部長");
      EXPECT_EQ(m["D12001"], "100-0001");
      EXPECT_EQ(m["D10003"], "2022/03/31");
      EXPECT_EQ(m["D18001"], "a@example.jp");
    }
    if (form == 1) {  // two departments: 3 + 2 totals + 2 lines
      EXPECT_EQ(m["D11003"], "小計：     2名");
      EXPECT_EQ(m["D1004"], "000003");
      EXPECT_EQ(m["D11005"], "小計：     1名");
      EXPECT_EQ(m["D11007"], "総社員数：     3名");
    }
    if (form == 2) {  // by post: 1 and 3, then 2
      EXPECT_EQ(m["D1002"], "000003");
      EXPECT_EQ(m["D12003"], "小計：     2名");
      EXPECT_EQ(m["D12007"], "総社員数：     3名");
    }
  }
}

// A page asked for alone (a preview jump, a page range) replays the lines
// before it from the group keys the page count kept: it must equal the
// page reached in order, and follow the list when it changes.
TEST_F(J080Pages, PagesAloneEqualPagesInOrderAndFollowTheList) {
  Dept(30, 1, 3, 0, "総務部");  // no employees
  Dept(40, 1, 4, 0, "製造部");
  for (int i = 1; i <= 93; ++i) {
    const int dept = i <= 40 ? 10 : i <= 43 ? 20 : 40;
    Add({i, "社員", "ｼｬｲﾝ", 1, "1980-01-01", "2010-04-01", nullptr, dept, 1});
  }
  auto inOrder = [&](ClJ080Proc& p, StJ080PRNINFO& prn, long n) {
    long pages = 0;
    EXPECT_EQ(p.SetMaxPage(1, n, &prn, &pages), 0);
    std::vector<ClJ080Proc::Page> v(static_cast<size_t>(pages));
    for (long pg = 1; pg <= pages; ++pg) EXPECT_EQ(p.MakePage(pg, n, &prn, pages, 1, &v[pg - 1]), 0) << pg;
    return v;
  };
  auto totals = [](const std::vector<ClJ080Proc::Page>& pages) {
    std::vector<std::string> t;
    for (const auto& pg : pages)
      for (const auto& kv : pg)
        if (kv.first.rfind("D11", 0) == 0 && kv.first.size() == 6 && !kv.second.empty()) t.push_back(kv.second);
    return t;
  };
  // Each page alone, the last first (as a preview jump does), then the
  // others from a fresh page count.
  auto expectAlone = [&](ClJ080Proc& p, StJ080PRNINFO& prn, long n, const std::vector<ClJ080Proc::Page>& want,
                         bool count) {
    const long pages = static_cast<long>(want.size());
    long got = pages;
    if (count) {
      ASSERT_EQ(p.SetMaxPage(1, n, &prn, &got), 0);
      ASSERT_EQ(got, pages);
    }
    for (long pg : {pages, 1L, 2L, pages - 1}) {
      ClJ080Proc::Page one;
      ASSERT_EQ(p.MakePage(pg, n, &prn, pages, 1, &one), 0) << pg;
      EXPECT_EQ(one, want[pg - 1]) << "page " << pg;
    }
  };
  StJ080COND c = All();
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  long n = 0;
  ASSERT_EQ(p.ReadShainList(0, 1, &c, &n), 0);
  ASSERT_EQ(n, 93);
  StJ080PRNINFO prn{};
  Select(&prn, n);
  // 93 employees, 2 group changes, 3 closing lines: 98 lines, 4 pages.
  const auto before = inOrder(p, prn, n);
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(totals(before), (std::vector<std::string>{"小計：    40名", "小計：     3名", "小計：    50名",
                                                      "総社員数：    93名"}));
  expectAlone(p, prn, n, before, true);

  // Five employees move from the first department to the second: the same
  // line count, other groups. The reload alone drops the kept keys.
  Exec("UPDATE SHEDT SET SHEDT_BumonID = 20 WHERE SHEDT_ShainID BETWEEN 36 AND 40");
  ASSERT_EQ(p.ReadShainList(0, 1, &c, &n), 0);
  ClJ080Proc fresh;
  ASSERT_EQ(fresh.Create(nullptr), 0);
  long m = 0;
  ASSERT_EQ(fresh.ReadShainList(0, 1, &c, &m), 0);
  const auto moved = inOrder(fresh, prn, m);
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_EQ(totals(moved), (std::vector<std::string>{"小計：    35名", "小計：     8名", "小計：    50名",
                                                     "総社員数：    93名"}));
  expectAlone(p, prn, n, moved, false);
  expectAlone(p, prn, n, moved, true);
  EXPECT_EQ(inOrder(p, prn, n), moved);

  // Another selection: every third employee.
  std::vector<int32_t> some;
  for (int32_t i = 0; i < n; i += 3) some.push_back(i);
  prn.Index = some.data(), prn.Selected = static_cast<int32_t>(some.size());
  const auto third = inOrder(p, prn, n);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(totals(third), (std::vector<std::string>{"小計：    12名", "小計：     3名", "小計：    16名",
                                                     "総社員数：    31名"}));
  expectAlone(p, prn, n, third, true);
  ClJ080Proc other;
  ASSERT_EQ(other.Create(nullptr), 0);
  ASSERT_EQ(other.ReadShainList(0, 1, &c, &m), 0);
  EXPECT_EQ(inOrder(other, prn, m), third);
}

TEST(J080Layouts, RecordSizesNamesAndLengths) {
  TJ080OH head;
  TJ080OB body;
  TJ080OF total;
  auto size = [](TJ080Layout& l) {
    const StTAFormat& f = l.GetFormat()[l.FieldCount() - 1];
    return f.offset + f.size;
  };
  EXPECT_EQ(size(head), kJ080HeadSize);
  EXPECT_EQ(size(body), kJ080BodySize);
  EXPECT_EQ(size(total), kJ080TotalSize);
  ASSERT_EQ(head.FieldCount(), 381);
  ASSERT_EQ(body.FieldCount(), 381);
  const std::set<long> differ = {9, 12, 118, 119, 378};
  for (long i = 0; i < 381; ++i) {
    EXPECT_EQ(std::string(head.Name(i)) == body.Name(i), !differ.count(i)) << i << " " << U8(head.Name(i));
    const long len = i == 8 ? 24 : i == 32 || i == 33 ? 20 : i == 89 || i == 90 ? 26
                                                                                 : static_cast<long>(std::strlen(head.Name(i))) + 1;
    EXPECT_EQ(head.GetLength(i), len) << i;
  }
  EXPECT_STREQ(head.Name(378), "健康診断-診断状況");
  EXPECT_STREQ(body.Name(132), "給与-種別1");
  EXPECT_STREQ(body.Name(311), "給与-金額60");
  EXPECT_STREQ(body.Name(341), "年収-１月度給与支給日");
  EXPECT_STREQ(body.Name(359), "年収-10月度給与支給日");
  EXPECT_STREQ(body.Name(374), "年収-第５回賞与支給額");
  EXPECT_STREQ(body.Name(381), "");
  EXPECT_EQ(+body.GetFormat()[0].kind, 1);
  EXPECT_EQ(+body.GetFormat()[0].size, 4);
  EXPECT_EQ(+body.GetFormat()[134].size, 8);
}

// Every history row the export reads names a detail of the standard
// definitions, and the procedure gives exactly 383 rows.
TEST_F(J080Data, ExportRowsResolveAgainstTheDefinitions) {
  struct Name {
    std::string text;
  };
  ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 100}};
  ClDataAcr acr;
  long rows = 0;
  ASSERT_GE(acr.CreateRecordset(1,
                                "select HISTT_HistoryName || '-' || HTDTT_Name from HTDTT join HISTT on "
                                "HISTT_HistoryID = HTDTT_HistoryID order by HTDTT_DiscreteNo",
                                bind, 1, 8, &rows),
            0);
  std::map<std::string, int> defined;
  for (long i = 0; i < rows; ++i) {
    char t[100] = {};
    acr.GetCacheData(100, t, i);
    defined[J080PlainName(U8(t))]++;
  }
  int used = 0;
  for (int n = 0; n < 383; ++n) {
    int occ = 0;
    std::string name = J080ExportRowName(n, &occ);
    if (name.empty()) continue;
    ++used;
    EXPECT_GT(defined[name], occ) << "row " << n << " " << name;
  }
  EXPECT_EQ(used, 383 - 34);  // rows 0-14, 16-29, 40-42, 71 and 117 are unused
  Add({5, "山田", "ﾔﾏﾀﾞ"});
  ClJ080Access a;
  long n = 0;
  ASSERT_EQ(a.OpenRirekiInfo2(5, &n), 0) << U8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(n, 383);
}

// One value of each kind in its own field of the written file.
TEST_F(J080Data, ExportWritesEachKindIntoItsField) {
  Add({5, "山田太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 1, "1980-05-10", "2010-04-01", nullptr, 10, 1, 4});
  Value(5, 1010005, 2, "", "2021-04-01");           // 住所-処理日: a date
  Value(5, 1010010, 1, "100-0001");                 // 住所-郵便番号: a text
  Value(5, 1010010, 2, "222-0002");                 // the latest entry wins
  Value(5, 1015005, 1, "", "2003-03-15");           // 学歴-入卒年月: a year-month
  Value(5, 1015025, 1, "東都大学"), Value(5, 1015020, 1, "", nullptr, 0, 2);  // the latest education
  Value(5, 1075010, 1, "", nullptr, 0, 22);         // 健康保険等級: a code
  Value(5, 1070030, 1, "", nullptr, 250000);  // 給与-金額1: 250,000 yen
  Value(5, 1080010, 1, "", "2024-01-01");           // 年収-年度: a year
  Value(5, 1075065, 1, "", "2011-05-01");           // the second 社会保険-取得日
  Add({6, "佐藤花子", "ｻﾄｳ ﾊﾅｺ", 2});
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  StJ080COND c = All();
  long n = 0;
  ASSERT_EQ(p.ReadShainList(0, 0, &c, &n), 0);
  ASSERT_EQ(n, 2);
  TJ080OH head;
  TJ080OB body;
  TJ080OF total;
  for (TJ080Layout* l : {static_cast<TJ080Layout*>(&head), static_cast<TJ080Layout*>(&body)})
    l->SetMode(ClTextAccessor::delimTab, ClTextAccessor::quoteNone);
  ASSERT_EQ(p.WriteText(&head, &body, &total, 0, "C:\\j080.txt", n, nullptr, "社員一覧表"), 0)
      << U8(ClMsgMgr::Instance()->GetDtlMsg());
  if (const char* keep = getenv("WM_KEEP_TXT"))
    std::filesystem::copy_file(root_ / "drives/c/j080.txt", keep, std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(root_ / "drives/c/j080.txt", std::ios::binary);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    size_t at = 0;
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) f.push_back(line.substr(at, tab - at));
    f.push_back(line.substr(at));
    lines.push_back(f);
  }
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(lines[0].size(), 381u);
  ASSERT_EQ(lines[1].size(), 381u);
  EXPECT_EQ(lines[0][9], "社員基本情報-入社年月日");
  const std::vector<std::string>& e = lines[1];
  EXPECT_EQ(e[0], "5");
  EXPECT_EQ(e[1], "山田太郎");
  EXPECT_EQ(e[6], "営業部");
  EXPECT_EQ(e[17], "東都大学");
  EXPECT_EQ(e[27], "付箋1：オン／付箋2：オン");
  EXPECT_EQ(e[28], "2021/04/01");
  EXPECT_EQ(e[29], "222-0002");
  EXPECT_EQ(e[42].substr(0, 4), "2003");
  EXPECT_EQ(e[132 + 2], "250000");
  EXPECT_EQ(e[314], "22");
  EXPECT_EQ(e[316], "");
  EXPECT_EQ(e[325], "2011/05/01");
  EXPECT_EQ(e[339], "2024");
  // The second employee has no history: empty history fields, full basics.
  EXPECT_EQ(lines[2][1], "佐藤花子");
  EXPECT_EQ(lines[2][29], "");
  EXPECT_EQ(lines[3][0], "\"総社員数：2人\"");  // the accessor's default quote
}

// More than 100 leave entries still make a list row (the room grows), and
// an export history set of another size than 383 rows is an error, never
// a shifted column.
TEST_F(J080Data, ManyLeavesMakeARowAndAShortHistorySetIsRefused) {
  Add({9, "山田", "ﾔﾏﾀﾞ", 1, "1980-01-01", "2000-04-01"});
  for (int k = 1; k <= 120; ++k) {
    char day[16];
    std::snprintf(day, sizeof day, "20%02d-01-01", k % 20);
    Value(9, 1055020, k, "", day), Value(9, 1055030, k, "", day);
  }
  ClJ080Proc p;
  ASSERT_EQ(p.Create(nullptr), 0);
  StJ080COND c = All();
  long n = 0;
  ASSERT_EQ(p.ReadShainList(0, 0, &c, &n), 0);
  StJ080LISTDATA r{};
  EXPECT_EQ(p.GetListRow(&r, 0), 0);
  EXPECT_STREQ(r.Kinzoku, ClGyomuMgr::GetKinzokuStr(36617 /* 2000-04-01 */, 0, 0).c_str());
  wpdb::Procedure shortSet;
  shortSet.name = "kqel_sp_J080_CreateRirekiInfo2";
  shortSet.params = {"S"};
  shortSet.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
    ctx.Return({"ItemID", "Code", "Text", "Date", "Amount"},
               std::vector<wpdb::Row>(382, wpdb::Row{wpdb::Value::Of(0), wpdb::Value::Of(0), wpdb::Value::OfText(""),
                                                     wpdb::Value(), wpdb::Value::Of(0)}));
  };
  wpdb::RegisterProcedure(shortSet);
  TJ080OB body;
  EXPECT_EQ(p.FillBody(&body, 0), -10500);
  EXPECT_NE(U8(ClMsgMgr::Instance()->GetDtlMsg()).find("383"), std::string::npos);
  J080RegisterProceduresAgain();
}

}  // namespace
