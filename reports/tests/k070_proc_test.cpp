// The employee roster's search on a company written by hand (both
// engines): the call text of the conditions, the rows each condition
// keeps, the entry with the personnel record's latest school and address,
// ages and the average age, and a failed search.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "db/procs.h"
#include "k070/ClK070Access.h"
#include "ClFunctionBar.h"
#include "ClK070Wnd.h"
#include "ClSaveMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "print/PrnMgr.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "k070/ClK070Dlg.h"
#include "k070/ClK070PrnD.h"
#include "k070/ClK070Proc.h"
#include "k070/res/K070_res.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "report_fixture.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "wm_printlink.h"

namespace {

// yyyymmdd of today's local date moved by `days`.
long K070TestYmd(int days) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The day of the month may run far out of range here, such as 15 - 10958; std::mktime below
  // folds it back into a real date and rewrites year, month and day in tm.
  tm.tm_mday += days;
  // Noon leaves room for daylight saving: an hour's shift between today and the target date cannot
  // push the result into a neighbouring day, as it could near midnight.
  tm.tm_hour = 12;
  std::mktime(&tm);
  return (tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday;
}

// Gives a complete SQL literal with its quotes, so 20100401 becomes '2010-04-01 00:00:00' and can
// be pasted into a statement. Tests that need the bare date take substr(1, 10) of it, which skips
// the opening quote.
std::string K070TestDate(long ymd) {
  char t[32];
  std::snprintf(t, sizeof t, "'%04ld-%02ld-%02ld 00:00:00'", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return t;
}

// A in 営業部 (110, under 営業本部 100), male, 課長 (3), group 1, 30 years
// old, with two address entries and a final school; B without department,
// female, group 2, 31, retired 2024-03-31; C in 管理部 (200), male,
// position 5, 40, only the master's address and school; D in 営業部,
// female, 課長, no birth date, a quote in the kana, retired 2025-06-30;
// E in 営業本部, male, born ten days from now.
class K070ProcTest : public ::testing::Test {
 protected:
  // The letters index id_, age_ and the table in SetUp. They also equal the row numbers of an
  // unrestricted search, since the employees are taken in ascending ShainID; several tests pass A
  // to E straight to GetSyainLine. kStaff is the count, 5.
  enum { A, B, C, D, E, kStaff };
  void SetUp() override {
    eras_ = std::make_unique<reporttest::Eras>();
    company_.Open("wm-k070", true);
    // Open can skip or fail the test, and neither ends SetUp by itself, so it has to return here
    // before the first use of the database.
    if (IsSkipped() || HasFatalFailure()) return;
    // The manager is shared by the whole process, so its era setting is kept in gengou_ and put
    // back in TearDown; otherwise the western setting made here would leak into later tests.
    ClGyomuMgr::Instance()->GetGengou(&gengou_);
    ClGyomuMgr::Instance()->SetGengou(1);
    wmgen::Settings s;
    s.employees = 6;
    s.departments = 6;
    s.firstMonth = 202501;
    s.lastMonth = 202501;
    s.fill = 0;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(Db(), s, nullptr, &error), 0) << error;
    // The order by ShainID matters: it makes A to E ascend by code, which the code ranges (B to D)
    // and the row numbers in the tests rely on.
    std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " ORDER BY SHEDT_ShainID");
    ASSERT_GE(staff.size(), size_t(kStaff));
    std::string in;
    // Builds the ID table and the IN list together; the separator is left out before the first ID,
    // giving for example "1, 2, 3, 4, 5".
    for (int i = 0; i < kStaff; ++i) id_[i] = staff[size_t(i)].ShainID, in += (i ? ", " : "") + std::to_string(id_[i]);
    // Everybody outside the five is deleted, so a search without conditions returns exactly kStaff
    // rows. The generated departments, personnel entries and position names go too, leaving only
    // the rows written below.
    Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID NOT IN (" + in + ")");
    Exec("DELETE FROM BUMNT");
    Exec("DELETE FROM SSIMT");
    Exec("DELETE FROM IMDTT WHERE IMDTT_ItemID = 1014");
    // The first three numbers are the place in the tree: 110 shares the leading 1 with 100 and so
    // lies under it, while 200 starts a branch of its own. The fourth is the ID that SHEDT_BumonID
    // refers to.
    Dept(1, 0, 0, 100, "営業本部");
    Dept(1, 1, 0, 110, "営業部");
    Dept(2, 0, 0, 200, "管理部");
    // Only positions 3 and 5 get a name. B and E have position 0, which finds no row, so the
    // position text of B is expected to be empty.
    company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "3"}, {"DetailName", "'課長'"}});
    company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "5"}, {"DetailName", "'主任'"}});
    // Ages are days back from today, so the tests hold on any date. 30 years are 10,957 or 10,958
    // days, 31 years 11,322 or 11,323 and 40 years 14,610; the values used reach the birthday in
    // each case. The minus 10 of E lies in the future. Kana and leaving date are finished SQL
    // literals, hence their inner quotes and the doubled one of D.
    const struct {
      int dept, sex, post, group;
      const char* kana;
      long hire;
      int age;  // days before today; 0 = no birth date
      const char* leave;
    } who[kStaff] = {
        {110, 1, 3, 1, "'ﾀﾅｶ ﾀﾛｳ'", 20100401, 10958, "NULL"},
        {0, 2, 0, 2, "'ｽｽﾞｷ ﾊﾅｺ'", 20150401, 11324, "'2024-03-31 00:00:00'"},
        {200, 1, 5, 1, "'ﾀｶﾊｼ ｼﾞﾛｳ'", 20201001, 14610, "NULL"},
        {110, 2, 3, 1, "'ｵ''ﾊﾗ ｹｲ'", 20220401, 0, "'2025-06-30 00:00:00'"},
        {100, 1, 0, 1, "'ﾔﾏﾀﾞ ｲﾁﾛｳ'", 20250101, -10, "NULL"},
    };
    for (int i = 0; i < kStaff; ++i) {
      age_[i] = who[i].age;
      // All five get the same address, phone and school in the master. A test can therefore tell a
      // value of the personnel record from the master's own. The sign of the age is turned: 10958
      // asks for a day in the past, -10 for one ten days ahead.
      Exec("UPDATE SHEDT SET SHEDT_BumonID = " + std::to_string(who[i].dept) + ", SHEDT_Sex = " +
           std::to_string(who[i].sex) + ", SHEDT_Status = " + std::to_string(who[i].post) + ", SHEDT_GroupID = " +
           std::to_string(who[i].group) + ", SHEDT_NameKana = " + who[i].kana + ", SHEDT_NyushaYMD = " +
           K070TestDate(who[i].hire) + ", SHEDT_BirthYMD = " +
           (who[i].age ? K070TestDate(K070TestYmd(-who[i].age)) : std::string("NULL")) + ", SHEDT_TaishokuYMD = " +
           who[i].leave + ", SHEDT_Zipcode = '100-0001', SHEDT_Address1 = '千代田区', SHEDT_Address2 = '一丁目', " +
           "SHEDT_Tel1 = '03-0000-0000', SHEDT_Gakureki = '台帳高校' WHERE SHEDT_ShainID = " + std::to_string(id_[i]));
    }
    // A's address entries: the second is the latest; his final school.
    Ssim(A, 1010, 1, 1010010, 0, "'999-9999'");
    Ssim(A, 1010, 1, 1010015, 0, "'旧住所'");
    // The second entry differs from the first in every item they share, and it alone has the
    // second address line and the phone number. Reading the wrong entry would show in each field
    // the test compares.
    Ssim(A, 1010, 2, 1010010, 0, "'150-0001'");
    Ssim(A, 1010, 2, 1010015, 0, "'東京都渋谷区'");
    Ssim(A, 1010, 2, 1010020, 0, "'神宮前1-2-3'");
    Ssim(A, 1010, 2, 1010035, 0, "'03-1111-2222'");
    Ssim(A, 1015, 1, 1015010, 1, "''");
    Ssim(A, 1015, 1, 1015020, 0, "''");
    Ssim(A, 1015, 1, 1015025, 0, "'台東高校'");
    // The later school entry carries code 2 in both coded items, against 1 and 0 in the first; its
    // text in item 1015025 is what the entry of A must show as education.
    Ssim(A, 1015, 2, 1015010, 2, "''");
    Ssim(A, 1015, 2, 1015020, 2, "''");
    Ssim(A, 1015, 2, 1015025, 0, "'東都大学'");
  }
  // Undoes SetUp in reverse: the era setting first, then the company, and the era table last, as
  // it was made before the company was opened. A skipped test has no saved setting in gengou_, so
  // it writes none back.
  void TearDown() override {
    if (!IsSkipped()) ClGyomuMgr::Instance()->SetGengou(gengou_);
    company_.Close();
    eras_.reset();
  }
  IZAMDatabase* Db() { return company_.Srv(); }
  // A failed ASSERT inside a helper leaves only the helper, not its caller. SetUp therefore runs
  // on after a bad statement, and the failure is seen through HasFatalFailure, as
  // K070WndTest::SetUp checks it.
  void Exec(const std::string& sql) { ASSERT_GE(Db()->Execute(sql.c_str()), 0) << sql; }
  // The name is wrapped in quotes here without doubling inner ones, so it must not contain an
  // apostrophe.
  void Dept(int dai, int chu, int sho, int id, const char* name) {
    company_.Row("BUMNT", {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                           {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                           {"DeptName", std::string("'") + name + "'"}});
  }
  // Takes the employee as a letter and translates it through id_. The text goes in as it is, so
  // callers supply the SQL quotes themselves, unlike in Dept.
  void Ssim(int who, int history, int order, int detail, int code, const char* text) {
    company_.Row("SSIMT", {{"ShainID", std::to_string(id_[who])}, {"HistoryID", std::to_string(history)},
                           {"SubID", "1"}, {"DiscreteNo", std::to_string(detail)}, {"DispOrder", std::to_string(order)},
                           {"CodeValue1", std::to_string(code)}, {"TextValue1", text}});
  }
  // Runs one search and translates the rows back into the letters A to E, in row order. Comparing
  // the result with a list thus checks the order and repeated rows as well as who was found. The
  // conditions come by value, because SearchData takes a pointer that is not const.
  std::vector<int> Search(ClK070Proc& proc, StK070KENSAKUINFO c, const char* what) {
    // Starting from -1 keeps the loop below empty if a failing search does not set the count.
    long n = -1;
    EXPECT_EQ(proc.SearchData(&c, &n), 0) << what << ": " << proc.Access()->LastCall();
    std::vector<int> got;
    for (long i = 0; i < n; ++i) {
      StK070SYAININFO row{};
      EXPECT_EQ(proc.Access()->GetSyainInfo(&row, i), 0);
      for (int k = 0; k < kStaff; ++k)
        if (id_[k] == row.ShainID) got.push_back(k);
    }
    return got;
  }
  // The code as lists, labels and files print it: six digits with leading zeros, so 12 gives
  // 000012.
  std::string Code(int who) const {
    char t[12];
    std::snprintf(t, sizeof t, "%06d", id_[who]);
    return t;
  }
  wmtest::OpenCompany company_;
  int32_t id_[kStaff] = {};
  int age_[kStaff] = {};
  long gengou_ = 0;
  std::unique_ptr<reporttest::Eras> eras_;
};

// The call as the conditions make it: open ends as 17530101 and 99991231,
// flags of the given dates (birth from 2), retirement dates only when
// retired employees may be listed, the kana with "%%" and quotes doubled.
TEST_F(K070ProcTest, TheCallCarriesEveryConditionAndItsFlags) {
  ClK070Access acr;
  struct Case {
    const char* what;
    StK070KENSAKUINFO cond;
    const char* call;
  };
  // Starts each record from zeros, which stand for "no condition", and lets the case fill in only
  // what it is about.
  auto c = [](auto set) {
    StK070KENSAKUINFO k{};
    set(k);
    return k;
  };
  // The eight numbers at the end of each call are easiest to read across the cases: the status
  // comes first, then flags for the hire dates, the retirement dates and the birth dates.
  // NyushaFrom alone sets the second number, NyushaTo the third, and a birth range gives 2 and 1
  // in the sixth and seventh.
  const Case cases[] = {
      {"nothing", {}, "{call kwen_sp_K070_GetData( 0, 0, 0, 0, 0, 0, '%%', 0, 0, '17530101', '99991231', '17530101', "
                      "'99991231', '17530101', '99991231', 0, 0, 0, 0, 0, 0, 0, 0)}"},
      {"birth from and to",
       c([](StK070KENSAKUINFO& k) { k.BirthFrom = 19800101, k.BirthTo = 19891231; }),
       "{call kwen_sp_K070_GetData( 0, 0, 0, 0, 0, 0, '%%', 0, 0, '17530101', '99991231', '17530101', '99991231', "
       "'19800101', '19891231', 0, 0, 0, 0, 0, 2, 1, 0)}"},
      {"in service drops the retirement dates",
       c([](StK070KENSAKUINFO& k) { k.Status = 1, k.TaishokuFrom = 20240101, k.TaishokuTo = 20241231, k.NyushaFrom = 20200401; }),
       "{call kwen_sp_K070_GetData( 0, 0, 0, 0, 0, 0, '%%', 0, 0, '20200401', '99991231', '17530101', '99991231', "
       "'17530101', '99991231', 1, 1, 0, 0, 0, 0, 0, 0)}"},
      {"retired keeps them",
       c([](StK070KENSAKUINFO& k) { k.Status = 2, k.TaishokuFrom = 20240101, k.TaishokuTo = 20241231, k.NyushaTo = 20201231; }),
       "{call kwen_sp_K070_GetData( 0, 0, 0, 0, 0, 0, '%%', 0, 0, '17530101', '20201231', '20240101', '20241231', "
       "'17530101', '99991231', 2, 0, 1, 1, 1, 0, 0, 0)}"},
      {"kana with a quote, codes, group, sections, sex, position",
       c([](StK070KENSAKUINFO& k) {
         // The apostrophe is the point of this case: the single one in the field must appear
         // doubled in the call, or it would end the SQL text early.
         std::snprintf(k.NameKana, sizeof k.NameKana, "%s", "ｵ'ﾊ");
         k.CodeFrom = 10, k.CodeTo = 20, k.Group = 2, k.Section1 = 1, k.Section2 = 1, k.Section3 = 0, k.Sex = 2, k.Yaku = 3;
       }),
       "{call kwen_sp_K070_GetData( 10, 20, 2, 1, 1, 0, 'ｵ''ﾊ%%', 2, 3, '17530101', '99991231', '17530101', "
       "'99991231', '17530101', '99991231', 0, 0, 0, 0, 0, 0, 0, 1)}"},
  };
  for (const Case& k : cases) {
    long n = -1;
    EXPECT_EQ(acr.GetData(k.cond, &n), 0) << k.what;
    // The call is compared in its own code page 932; only the failure message is converted to
    // UTF-8 so that the kana can be read in the log.
    EXPECT_EQ(acr.LastCall(), k.call) << k.what << "\n" << wp::Cp932ToUtf8(acr.LastCall().c_str());
  }
}

TEST_F(K070ProcTest, EachConditionKeepsItsEmployees) {
  ClK070Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  struct Case {
    const char* what;
    StK070KENSAKUINFO cond;
    std::vector<int> who;
  };
  std::vector<Case> cases;
  // Each case is stored with its own copy of the conditions and run in the loop at the end. That
  // loop uses EXPECT, so one wrong condition does not hide the results of the others.
  auto add = [&](const char* what, std::vector<int> who, auto set) {
    StK070KENSAKUINFO k{};
    set(k);
    cases.push_back({what, k, who});
  };
  add("everybody", {A, B, C, D, E}, [](StK070KENSAKUINFO&) {});
  // Both ends belong to the range: B and D themselves are expected.
  add("codes B to D", {B, C, D}, [&](StK070KENSAKUINFO& k) { k.CodeFrom = id_[B], k.CodeTo = id_[D]; });
  add("from C, open end", {C, D, E}, [&](StK070KENSAKUINFO& k) { k.CodeFrom = id_[C]; });
  add("group 2", {B}, [](StK070KENSAKUINFO& k) { k.Group = 2; });
  // E sits in department 100 itself, A and D in 110 below it. The next case, 110, drops E, since a
  // section does not include its parent.
  add("営業本部 and below", {A, D, E}, [](StK070KENSAKUINFO& k) { k.Bumon = 100; });
  add("営業部", {A, D}, [](StK070KENSAKUINFO& k) { k.Bumon = 110; });
  // An unknown department must find nobody; treating it as "no condition" would list everybody.
  add("a department that is gone", {}, [](StK070KENSAKUINFO& k) { k.Bumon = 999; });
  // The kana is matched from its start. E's kana has ﾀ as its third character and must stay out,
  // which a search anywhere in the name would get wrong.
  add("kana ﾀ", {A, C}, [](StK070KENSAKUINFO& k) { std::snprintf(k.NameKana, sizeof k.NameKana, "%s", "ﾀ"); });
  add("kana with a quote", {D}, [](StK070KENSAKUINFO& k) { std::snprintf(k.NameKana, sizeof k.NameKana, "%s", "ｵ'"); });
  add("women", {B, D}, [](StK070KENSAKUINFO& k) { k.Sex = 2; });
  add("課長", {A, D}, [](StK070KENSAKUINFO& k) { k.Yaku = 3; });
  // B was hired on exactly this day, so the case also proves that the lower end is included.
  add("hired from 2015-04-01", {B, C, D, E}, [](StK070KENSAKUINFO& k) { k.NyushaFrom = 20150401; });
  add("hired to 2014-12-31", {A}, [](StK070KENSAKUINFO& k) { k.NyushaTo = 20141231; });
  // Birth dates lie 10,958, 11,324 and 14,610 days back; D has none.
  add("born 11,000 days ago or later", {A, E}, [](StK070KENSAKUINFO& k) { k.BirthFrom = int32_t(K070TestYmd(-11000)); });
  add("born before", {B, C}, [](StK070KENSAKUINFO& k) { k.BirthTo = int32_t(K070TestYmd(-11000)); });
  add("in service", {A, C, E}, [](StK070KENSAKUINFO& k) { k.Status = 1; });
  add("in service, retirement dates ignored", {A, C, E},
      [](StK070KENSAKUINFO& k) { k.Status = 1, k.TaishokuFrom = 20250101, k.TaishokuTo = 20251231; });
  add("retired", {B, D}, [](StK070KENSAKUINFO& k) { k.Status = 2; });
  add("retired in 2025", {D}, [](StK070KENSAKUINFO& k) { k.Status = 2, k.TaishokuFrom = 20250101, k.TaishokuTo = 20251231; });
  // With the status left open, a retirement date alone already restricts the list: A, C and E have
  // no such date and drop out, and D left in 2025, after the end.
  add("retired any time before 2025, all listed", {B},
      [](StK070KENSAKUINFO& k) { k.TaishokuTo = 20241231; });
  for (const Case& c : cases) EXPECT_EQ(Search(proc, c.cond, c.what), c.who) << c.what;
}

TEST_F(K070ProcTest, TheEntryTakesTheLatestSchoolAndAddressOfThePersonnelRecord) {
  ClK070Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK070KENSAKUINFO all{};
  long n = 0;
  ASSERT_EQ(proc.SearchData(&all, &n), 0);
  ASSERT_EQ(n, long(kStaff));
  StK070SYAINLINE a{}, b{}, c{};
  // The second argument is a row number, not an employee code; it works with A, B and C because
  // the unrestricted search returns the five in the order of the letters.
  ASSERT_EQ(proc.GetSyainLine(&a, A), 0);
  ASSERT_EQ(proc.GetSyainLine(&b, B), 0);
  ASSERT_EQ(proc.GetSyainLine(&c, C), 0);
  // The unary plus hands the macro a temporary value instead of a reference to the member, a form
  // that also works for packed structs.
  EXPECT_EQ(+a.ShainID, id_[A]);
  EXPECT_STREQ(a.BumonName, "営業部");
  EXPECT_STREQ(a.YakuName, "課長");
  EXPECT_STREQ(a.NameKana, "ﾀﾅｶ ﾀﾛｳ");
  EXPECT_EQ(+a.BumonID, 110);
  EXPECT_EQ(+a.Sex, 1);
  EXPECT_EQ(+a.AgeDays, 10958);
  // The final entry of a school kind 2 is the latest school; the second
  // address entry replaces the master's.
  EXPECT_STREQ(a.Gakureki, "東都大学") << wp::Cp932ToUtf8(a.Gakureki);
  EXPECT_STREQ(a.Zipcode, "150-0001");
  EXPECT_STREQ(a.Address1, "東京都渋谷区");
  EXPECT_STREQ(a.Address2, "神宮前1-2-3");
  EXPECT_STREQ(a.Tel, "03-1111-2222");
  // B has department 0, for which no row exists; the entry then shows a fixed text, not an empty
  // one.
  EXPECT_STREQ(b.BumonName, "所属なし");
  EXPECT_STREQ(b.YakuName, "");
  EXPECT_EQ(wp::DateToYmd(b.TaishokuYMD), 20240331);
  EXPECT_EQ(wp::DateToYmd(b.NyushaYMD), 20150401);
  // Without address entries the master's address stays; without a school
  // entry the education is empty.
  EXPECT_STREQ(c.Zipcode, "100-0001");
  EXPECT_STREQ(c.Address1, "千代田区");
  EXPECT_STREQ(c.Address2, "一丁目");
  EXPECT_STREQ(c.Tel, "03-0000-0000");
  // The master does hold a school for C, 台帳高校 from SetUp. It must not be taken over here, whereas
  // the address does fall back on the master.
  EXPECT_STREQ(c.Gakureki, "");
  EXPECT_STREQ(c.YakuName, "主任");
  // The print-settings list: name and code; past the rows a cleared entry.
  char name[31];
  long code = -1;
  ASSERT_EQ(proc.GetCodeName(name, &code, C), 0);
  EXPECT_EQ(code, id_[C]);
  // The rows run from 0 to 4, so n is the first index past them. The call still succeeds, and both
  // outputs, filled by the call before, must be cleared.
  ASSERT_EQ(proc.GetCodeName(name, &code, n), 0);
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(name, "");
  // The managers themselves: nothing found leaves the records untouched.
  long found = -1;
  StSSIMINFO school{};
  // The 77 is a mark: if it is still there afterwards, the call did not write to the record
  // although it returned 0.
  school.ShainID = 77;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetAlmamater(&found, &school, id_[C]), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(+school.ShainID, 77);
  StSSIMINFO addr[8] = {};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetShainAddress(&found, addr, id_[A]), 0);
  // The count is of entries, not of items: the second address entry has four items and still
  // counts as 1. The items lie at fixed places in the array, the zip code in addr[1], and a place
  // without an item stays zero.
  EXPECT_EQ(found, 1);
  EXPECT_EQ(+addr[1].DiscreteNo, 1010010);
  EXPECT_EQ(+addr[2].DispOrder, 2);
  EXPECT_EQ(+addr[0].DiscreteNo, 0) << "no date item in the entry";
}

TEST_F(K070ProcTest, AgesAndTheAverageAge) {
  // Whole years by the calendar: born 1996-05-10, counted to 2026-05-10
  // (30 x 365 + 7 leap days = 10,957 days) is 30 on the birthday, where
  // 10,957 x 4 / 1461 = 29.998 gave 29; the day before (10,956) 29. Born
  // 2001-01-01: 365 days to 2002-01-01 is 1 year, 364 days 0. Born on
  // 2000-02-29: 2001-02-28 (365 days) still 0, 2001-03-01 (366) 1.
  auto date = [](int y, int m, int d) {
    DATE v = 0;
    wp::PartsToDate(y, m, d, 0, 0, 0, &v);
    return v;
  };
  const struct {
    DATE birth;
    long days, years;
  } years[] = {{date(1996, 5, 10), 10957, 30}, {date(1996, 5, 10), 10956, 29}, {date(2001, 1, 1), 365, 1},
               {date(2001, 1, 1), 364, 0},     {date(2000, 2, 29), 365, 0},    {date(2000, 2, 29), 366, 1},
               {date(2001, 1, 1), 0, 0},       {date(2001, 1, 1), -10, 0}};
  // Years depends only on the birth date and the number of days, so these cases give the same
  // result whatever today's date is. Zero and negative counts must both give 0.
  for (const auto& y : years) EXPECT_EQ(ClK070Proc::Years(y.birth, y.days), y.years) << y.days;
  ClK070Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK070KENSAKUINFO all{};
  long n = 0;
  ASSERT_EQ(proc.SearchData(&all, &n), 0);
  // 30, 31 and 40 years; D without birth date and E not yet born are left
  // out: 101 / 3.
  EXPECT_EQ(proc.AverageAge(), "33.7");
  std::string t;
  // These are row numbers, not codes. A and C give (30 + 40) / 2 = 35.0; for D and E nobody is
  // left to count, and the text is empty, without even the unit.
  const long aAndC[] = {A, C}, dAndE[] = {D, E};
  ASSERT_EQ(proc.GetAverageAge(&t, aAndC, 2), 0);
  EXPECT_EQ(t, "35.0歳");
  ASSERT_EQ(proc.GetAverageAge(&t, dAndE, 2), 0);
  EXPECT_EQ(t, "");
  StK070SYAINLINE line{};
  const struct {
    int who;
    const char* text;
  } ages[] = {{A, "30歳"}, {B, "31歳"}, {C, "40歳"}, {D, ""}, {E, "**歳"}};
  for (const auto& g : ages) {
    ASSERT_EQ(proc.GetSyainLine(&line, g.who), 0);
    EXPECT_EQ(ClK070Proc::AgeText(line), g.text) << g.who;
  }
  // The line still holds E from the last pass of the loop, whose birth date lies ten days ahead;
  // this negative count is what AgeText shows as asterisks.
  EXPECT_EQ(+line.AgeDays, -10);
  // Western and era dates of the hire date 2010-04-01.
  ASSERT_EQ(proc.GetSyainLine(&line, A), 0);
  // Setting 1 gives western dates and 0 era dates: 2010 is the year 22 of Heisei, counted from
  // 1989 as year 1.
  proc.SetGengou(1);
  EXPECT_EQ(proc.DateText(line.NyushaYMD), "2010/04/01");
  proc.SetGengou(0);
  EXPECT_EQ(proc.DateText(line.NyushaYMD), "H.22/04/01");
  EXPECT_EQ(proc.DateText(0.0), "");
  // Nobody of the conditions: no rows and no average.
  StK070KENSAKUINFO none{};
  // The staff are in groups 1 and 2 only, so group 9 matches nobody. The search itself succeeds,
  // which sets this case apart from the failed one in the next test.
  none.Group = 9;
  ASSERT_EQ(proc.SearchData(&none, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(proc.AverageAge(), "");
}

TEST_F(K070ProcTest, AFailedSearchLeavesNoRows) {
  ClK070Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK070KENSAKUINFO all{};
  long n = 0;
  // A good search comes first, so that there are five rows which the failing one has to clear;
  // without it an object that was empty all along would pass.
  ASSERT_EQ(proc.SearchData(&all, &n), 0);
  ASSERT_EQ(n, long(kStaff));
  // Registers a version of the search procedure that throws, so the error arises inside the
  // database layer and must come back from SearchData as a negative result.
  wpdb::RegisterNativeProcedure("kwen_sp_K070_GetData", {},
                                [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                  throw std::runtime_error("injected");
                                }, true);
  // A count of 0 after the call then proves that it was written, not merely left over.
  n = -1;
  EXPECT_LT(proc.SearchData(&all, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(proc.Count(), 0);
  EXPECT_EQ(proc.AverageAge(), "");
  StK070SYAINLINE line{};
  line.ShainID = 5;
  ASSERT_EQ(proc.GetSyainLine(&line, 0), 0);
  EXPECT_EQ(+line.ShainID, 0) << "an index past the rows gives a cleared entry";
}

// ---- the dialogs and the window -------------------------------------------------------------------

class K070WndTest : public K070ProcTest {
 protected:
  void SetUp() override {
    K070ProcTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The window environment goes up after the company and comes down before it in TearDown.
    // Western dates are set once more afterwards, so the expected texts, such as 2010/04/01, do
    // not depend on what Up leaves.
    env_.Up(202501, 202401, "K070");
    ClGyomuMgr::Instance()->SetGengou(1);
    frame_ = env_.frame;
  }
  void TearDown() override {
    env_.Down();
    frame_ = nullptr;
    K070ProcTest::TearDown();
  }
  static void Set(HWND d, int id, const char* text) { ::SetWindowTextA(::GetDlgItem(d, id), text); }
  static std::string Get(HWND d, int id) { return WmTestDriver::Text(::GetDlgItem(d, id)); }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? std::string() : drv_.MessageBoxes().back().text;
  }
  // Opens the window by way of its search dialog. Create returns only when that dialog has closed,
  // so the answer is queued beforehand: on idle it takes the active window as the dialog, lets
  // fill change fields and presses F12. A null result means that Create refused, as it does when
  // nobody is found.
  ClK070Wnd* Open(std::function<void(HWND)> fill = nullptr) {
    drv_.OnIdle([this, fill] {
      HWND d = ::GetActiveWindow();
      if (fill) fill(d);
      drv_.Key(VK_F12);
    });
    auto* w = new ClK070Wnd();
    if (!w->Create("社員名簿一覧表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    // A fixed size keeps the picture compared by ExpectSnapshot the same from run to run.
    w->MoveWindow(0, 0, 1000, 460);
    drv_.Pump();
    return w;
  }
  // Pumps after WM_CLOSE so that the closing is finished on return; the pointer must not be used
  // from then on.
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  // Keys count from 0 here, so F8 is 7 and F9 is 8.
  bool Locked(ClK070Wnd* w, int key) { return w->GetFunctionBar()->GetKeyLock(key) != 0; }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
  reporttest::WndEnv env_;
};

// Each check of 開始 in its order, with the focus on the field it names;
// an impossible date goes back to the edit's text; an era date is read.
TEST_F(K070WndTest, TheSearchDialogChecksItsFieldsAndWritesTheConditions) {
  StK070KENSAKUINFO cond{};
  cond.Status = 2, cond.TaishokuFrom = 20240101, cond.BirthFrom = 19900101, cond.Sex = 2, cond.CodeFrom = 12;
  std::snprintf(cond.NameKana, sizeof cond.NameKana, "%s", "ﾀ");
  ClK070Dlg dlg(frame_, &cond);
  HWND d = nullptr;
  // Queues one step of the conversation; the steps run one after another once DoModal waits for
  // input, so they have to be queued before it. Each fetches the dialog anew into d, which the
  // bodies share. The body is captured by value, because the parameter is gone when the step runs.
  auto step = [&](std::function<void()> body) { drv_.OnIdle([&, body] { d = ::GetActiveWindow(); body(); }); };
  step([&] {
    EXPECT_EQ(Get(d, IDC_K070D_CODE_FROM), "12");
    EXPECT_EQ(Get(d, IDC_K070D_CODE_TO), "");
    EXPECT_EQ(Get(d, IDC_K070D_BIRTH_FROM), "1990/01/01");
    EXPECT_EQ(Get(d, IDC_K070D_TAISHOKU_FROM), "2024/01/01");
    EXPECT_EQ(Get(d, IDC_K070D_KANA), "ﾀ");
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070D_TAISHOKU), BST_CHECKED);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070D_TAISHOKU_TO)));
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K070D_SEX), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K070D_SEX), CB_GETCOUNT, 0, 0), 3);
    wmtest::ExpectSnapshot(d, "k070", "k070dlg", 0.01);
    // From here on each step leaves exactly one wrong pair of fields and ends with F12; the next
    // step reads the message it caused and repairs that pair. This fixes the order of the checks:
    // codes, birth, hire and retirement dates.
    Set(d, IDC_K070D_CODE_FROM, "100");
    Set(d, IDC_K070D_CODE_TO, "50");
    drv_.Key(VK_F12);
  });
  const std::string codes = "社員コードの指定に誤りがあります。";
  step([&] {
    EXPECT_EQ(LastBox(), codes);
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070D_CODE_FROM));
    Set(d, IDC_K070D_CODE_FROM, "");
    Set(d, IDC_K070D_CODE_TO, "0");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(drv_.MessageBoxes().size(), 2u);
    EXPECT_EQ(LastBox(), codes) << "a single 0";
    // Two zeros pass the check that a single zero fails, and the record then gets CodeTo 0, the
    // same as an empty field.
    Set(d, IDC_K070D_CODE_TO, "00");
    Set(d, IDC_K070D_BIRTH_TO, "1989/12/31");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(LastBox(), "生年月日の指定に誤りがあります。");
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070D_BIRTH_FROM));
    Set(d, IDC_K070D_BIRTH_TO, "1990/01/01");
    Set(d, IDC_K070D_NYUSHA_FROM, "2020/04/01");
    Set(d, IDC_K070D_NYUSHA_TO, "2020/03/31");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(LastBox(), "入社年月日の指定に誤りがあります。");
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070D_NYUSHA_FROM));
    Set(d, IDC_K070D_NYUSHA_TO, "");
    Set(d, IDC_K070D_TAISHOKU_TO, "2023/12/31");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(LastBox(), "退社年月日の指定に誤りがあります。");
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070D_TAISHOKU_FROM));
    // The focus goes into the field before the bad text is set and leaves it afterwards, because
    // the text to return to is the one held on entry, here 2020/04/01 from an earlier step.
    Set(d, IDC_K070D_TAISHOKU_TO, "2024/12/31");
    // The 30th of February goes back to what the edit held on entry.
    ::SetFocus(::GetDlgItem(d, IDC_K070D_NYUSHA_FROM));
    Set(d, IDC_K070D_NYUSHA_FROM, "2021/02/30");
    ::SetFocus(::GetDlgItem(d, IDC_K070D_NYUSHA_TO));
    EXPECT_EQ(Get(d, IDC_K070D_NYUSHA_FROM), "2020/04/01");
    // An era date is read and shown in the western style.
    Set(d, IDC_K070D_NYUSHA_TO, "H.22/04/01");
    ::SetFocus(::GetDlgItem(d, IDC_K070D_KANA));
    EXPECT_EQ(Get(d, IDC_K070D_NYUSHA_TO), "2010/04/01");
    // The year 2010 lies before the start of 2020/04/01, so leaving it in would have F12 refused
    // once more.
    Set(d, IDC_K070D_NYUSHA_TO, "");
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Two messages for the codes and one for each of the three date pairs; the accepted F12 adds
  // none.
  EXPECT_EQ(drv_.MessageBoxes().size(), 5u);
  EXPECT_EQ(+cond.CodeFrom, 0);
  EXPECT_EQ(+cond.CodeTo, 0);
  EXPECT_EQ(+cond.BirthFrom, 19900101);
  EXPECT_EQ(+cond.BirthTo, 19900101) << "equal dates are a range";
  EXPECT_EQ(+cond.NyushaFrom, 20200401);
  EXPECT_EQ(+cond.NyushaTo, 0);
  EXPECT_EQ(+cond.TaishokuFrom, 20240101);
  EXPECT_EQ(+cond.TaishokuTo, 20241231);
  EXPECT_EQ(+cond.Status, 2);
  EXPECT_EQ(+cond.Sex, 2);
  EXPECT_STREQ(cond.NameKana, "ﾀ");
  // In service only: the retirement fields are disabled and their dates
  // not kept; cancel leaves the record as it is.
  step([&] {
    drv_.Click(::GetDlgItem(d, IDC_K070D_ZAISHOKU));
  });
  step([&] {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070D_TAISHOKU_FROM)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070D_TAISHOKU_GROUP)));
    drv_.Key(VK_F12);
  });
  ClK070Dlg again(frame_, &cond);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(+cond.Status, 1);
  EXPECT_EQ(+cond.TaishokuFrom, 0);
  EXPECT_EQ(+cond.TaishokuTo, 0);
  const StK070KENSAKUINFO before = cond;
  step([&] { drv_.Key(VK_ESCAPE); });
  ClK070Dlg cancelled(frame_, &cond);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // Compares the complete record byte by byte, so any field the cancelled dialog had rewritten
  // would show.
  EXPECT_EQ(std::memcmp(&before, &cond, sizeof cond), 0);
}

TEST_F(K070WndTest, TheWindowListsFourLinesAnEmployeeWithTheTotalAndReopens) {
  ClK070Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRowCount(), long(kStaff));
  EXPECT_EQ(w->PrintIndex(), (std::vector<long>{0, 1, 2, 3, 4}));
  std::string cells[16];
  ASSERT_EQ(w->GetProc()->SetMtrxLine(A, cells), 0);
  // The literal gives '1996-05-10 00:00:00' with its quote; cutting ten characters from position 1
  // and replacing the two hyphens turns it into 1996/05/10, the form of the grid.
  std::string birth = K070TestDate(K070TestYmd(-10958)).substr(1, 10);
  birth[4] = birth[7] = '/';
  const std::string a[16] = {"  " + Code(A) + " ", "  〒 150-0001", "  東京都渋谷区", "  2010/04/01", "",
                             "  男性", "  神宮前1-2-3", "  ", "  " + birth, "  30歳", "  東都大学",
                             "  03-1111-2222", "  課長", "", "  営業部", ""};
  // Cell 4 is left out of the comparison; the empty text at that place in the table above is only
  // a filler that keeps the numbering.
  for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(cells[i], a[i]) << i << ": " << wp::Cp932ToUtf8(cells[i].c_str());
  ASSERT_EQ(w->GetProc()->SetMtrxLine(E, cells), 0);
  EXPECT_EQ(cells[9], "  **歳");
  ASSERT_EQ(w->GetProc()->SetMtrxLine(D, cells), 0);
  EXPECT_EQ(cells[9], "") << "no birth date";
  EXPECT_EQ(cells[7], "  2025/06/30");
  std::string total[2];
  w->TotalTexts(total);
  EXPECT_EQ(total[0], "合計 5人");
  EXPECT_EQ(total[1], "平均年齢 33.7歳");
  EXPECT_FALSE(Locked(w, 8)) << "F9";
  wmtest::ExpectSnapshot(w->m_hWnd, "k070", "k070_wnd", 0.02);
  // F5 finding nobody: the message, an empty list, F8 and F9 locked.
  drv_.OnIdle([this] {
    HWND d = ::GetActiveWindow();
    ::SetWindowTextA(::GetDlgItem(d, IDC_K070D_KANA), "ﾝ");
    drv_.Key(VK_F12);
  });
  w->OnF5Key();
  drv_.Pump();
  EXPECT_EQ(w->GetRowCount(), 0);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(drv_.MessageBoxes().back().text, "対象となる社員が見つかりません。");
  EXPECT_TRUE(Locked(w, 7) && Locked(w, 8));
  w->TotalTexts(total);
  EXPECT_EQ(total[1], "平均年齢 ");
  // A failed reload leaves no rows either, and shows its message.
  std::memset(w->Cond().NameKana, 0, sizeof w->Cond().NameKana);
  w->ReloadData();
  drv_.Pump();
  EXPECT_EQ(w->GetRowCount(), long(kStaff));
  const size_t boxes = drv_.MessageBoxes().size();
  {
    // Limits the throwing procedure to this block: the window is opened again further down and
    // needs the real search by then.
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_K070_GetData", {},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("injected");
                                  }, true);
    w->ReloadData();
    drv_.Pump();
  }
  EXPECT_EQ(w->GetRowCount(), 0);
  EXPECT_TRUE(Locked(w, 8));
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  Close(w);
  // A closed window must also have left the list of open windows under its number 8070.
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8070), nullptr);
  // Nobody at opening: the message and no window.
  EXPECT_EQ(Open([](HWND d) { ::SetWindowTextA(::GetDlgItem(d, IDC_K070D_KANA), "ﾝ"); }), nullptr);
  EXPECT_EQ(drv_.MessageBoxes().back().text, "対象となる社員が見つかりません。");
  // Cancelled at opening: no window, no message.
  const size_t before = drv_.MessageBoxes().size();
  drv_.OnIdle([this] { drv_.Key(VK_ESCAPE); });
  auto* cancelled = new ClK070Wnd();
  // Create is called directly, not through Open, whose queued F12 would accept the dialog instead
  // of cancelling it.
  EXPECT_EQ(cancelled->Create("社員名簿一覧表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), before);
  // Reopened: the window is there again.
  ClK070Wnd* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetRowCount(), long(kStaff));
  Close(again);
}

// F9 of three employees: the heading, three lines and the total line with
// the average age of the search, all from the entries the grid shows.
TEST_F(K070WndTest, F9WritesTheHeadingTheEmployeesAndTheTotal) {
  const char none = 0;
  // Stored before the window opens, so the export starts from a known saved setting and not from
  // one an earlier run left behind.
  ClSaveMgr::Instance()->SetSaveData(2, "K0700003", &none, 1);
  ClK070Wnd* w = Open([this](HWND d) {
    ::SetWindowTextA(::GetDlgItem(d, IDC_K070D_CODE_FROM), std::to_string(id_[A]).c_str());
    ::SetWindowTextA(::GetDlgItem(d, IDC_K070D_CODE_TO), std::to_string(id_[C]).c_str());
  });
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetRowCount(), 3);
  const std::string path = wp::ToHostPath(wp::DocumentsFolderWin() + "社員名簿一覧表.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // An old file is removed first; otherwise an export that wrote nothing could pass on the result
  // of an earlier run.
  std::filesystem::remove(path);
  drv_.OnIdle([this] { drv_.Key(VK_F12); });
  w->OnF9Key();
  drv_.Pump();
  // Binary mode keeps the carriage returns, which the split below looks for. Text after the last
  // line end is dropped, so the count of 5 also proves that the total line is properly ended.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = text.find("\r\n", at)) != std::string::npos; at = nl + 2) lines.push_back(text.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 5u) << wp::Cp932ToUtf8(text.c_str());
  EXPECT_EQ(lines[0], "\"社員コード\",\"氏名\",\"所属\",\"生年月日\",\"年齢\",\"入社年月日\",\"退職年月日\",\"郵便番号\","
                      "\"住所 1\",\"住所 2\",\"電話番号\",\"性別\",\"役職\",\"最終学歴\"");
  std::string birth = K070TestDate(K070TestYmd(-10958)).substr(1, 10);
  birth[4] = birth[7] = '/';
  const std::string name = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(id_[A]))[0].Name;
  EXPECT_EQ(lines[1], "\"" + Code(A) + "\",\"" + name + "\",\"営業部\",\"" + birth +
                          "\",\"30歳\",\"2010/04/01\",\"\",\"〒150-0001\",\"東京都渋谷区\",\"神宮前1-2-3\",\"03-1111-2222\","
                          "\"男性\",\"課長\",\"東都大学\"")
      << wp::Cp932ToUtf8(lines[1].c_str());
  EXPECT_NE(lines[2].find("\"所属なし\""), std::string::npos) << wp::Cp932ToUtf8(lines[2].c_str());
  EXPECT_NE(lines[2].find("\"2024/03/31\""), std::string::npos);
  // The total line is filled up with empty fields to the 14 columns of the heading, so every line
  // of the file has the same width.
  EXPECT_EQ(lines[4], "\"合計\",\"3人\",\"\",\"平均年齢\",\"33.7歳\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"")
      << wp::Cp932ToUtf8(lines[4].c_str());
  std::filesystem::copy_file(path, wmtest::LookPath("k070_export.txt"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
  Close(w);
}

// The pages: twelve rows a list page (a multiple of twelve leaves a page
// for the total), twelve labels a sheet or one employee a sheet, name-only
// labels, and a page out of range.
TEST_F(K070ProcTest, ListAndLabelPages) {
  // The list needs one row for the total: 11 employees fit on one page with it, 12 need a second.
  // Labels have no total, so 12 fill one sheet and 25 need three, or 25 sheets when each employee
  // gets one.
  const struct {
    long kind, count, oneSheet, pages;
  } counts[] = {{0, 0, 0, 0}, {0, 11, 0, 1}, {0, 12, 0, 2}, {1, 25, 0, 3}, {1, 25, 1, 25}, {1, 12, 0, 1}, {1, 0, 1, 0}};
  for (const auto& c : counts) EXPECT_EQ(ClK070Proc::MaxPage(c.kind, c.count, c.oneSheet), c.pages) << c.kind << "/" << c.count;
  ClK070Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  StK070KENSAKUINFO all{};
  long n = 0;
  ASSERT_EQ(proc.SearchData(&all, &n), 0);
  // Repeats the five rows to reach any length: entry 11 has index 10, and 10 % 5 is row 0 again.
  // This fills pages without more staff.
  auto cycle = [](long count) {
    std::vector<long> v;
    for (long i = 0; i < count; ++i) v.push_back(i % kStaff);
    return v;
  };
  auto at = [](const ClK070Proc::Page& p, const std::string& name) {
    for (const auto& o : p.objects)
      if (o.first == name) return o.second;
    return std::string("<none>");
  };
  ClK070Proc::Page page;
  ASSERT_EQ(proc.MakePage(1, 1, 0, cycle(11), "", 0, 0, "33.7歳", &page), 0);
  EXPECT_EQ(page.frames, (std::vector<std::string>{"Frame", "Data"}));
  // Four objects stand outside the table; each of the twelve rows has 14 fields, 172 objects in
  // all. In a list name the field comes first and the row second, so D0111 is field 1 of row 11.
  EXPECT_EQ(page.objects.size(), 4u + 12 * 14);
  EXPECT_EQ(at(page, "D0101"), Code(A));
  EXPECT_EQ(at(page, "D0111"), Code(A)) << "the eleventh entry is row 0 again";
  EXPECT_EQ(at(page, "D0801"), "〒150-0001");
  EXPECT_EQ(at(page, "D1302"), "所属なし");
  EXPECT_EQ(at(page, "D0505"), "**歳");
  EXPECT_EQ(at(page, "D1212"), "合計 11人");
  EXPECT_EQ(at(page, "D1312"), "平均年齢 33.7歳");
  ASSERT_EQ(proc.MakePage(1, 2, 0, cycle(12), "", 0, 0, "33.7歳", &page), 0);
  EXPECT_EQ(at(page, "D1212"), "一丁目") << "row 12 holds an employee (B), not the total";
  EXPECT_EQ(at(page, "D0112"), Code(A + 1));
  // The second page has no employees, but its rows are written as empty texts and the total stays
  // in row 12.
  ASSERT_EQ(proc.MakePage(2, 2, 0, cycle(12), "", 0, 0, "33.7歳", &page), 0);
  EXPECT_EQ(at(page, "D0101"), "");
  EXPECT_EQ(at(page, "D1212"), "合計 12人");
  // Labels: 25 make three sheets, the last with one label.
  ASSERT_EQ(proc.MakePage(1, 3, 1, cycle(25), "様", 0, 0, "", &page), 0);
  EXPECT_EQ(page.frames, (std::vector<std::string>{"Data"}));
  EXPECT_EQ(page.objects.size(), 60u);
  EXPECT_EQ(at(page, "D0101"), "〒 150-0001");
  EXPECT_EQ(at(page, "D0102"), "東京都渋谷区");
  EXPECT_EQ(at(page, "D0103"), "神宮前1-2-3");
  const std::string nameA = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(id_[A]))[0].Name;
  EXPECT_EQ(at(page, "D0104"), nameA + " 様");
  EXPECT_EQ(at(page, "D0105"), "(" + Code(A) + ")");
  EXPECT_EQ(at(page, "D1205"), "(" + Code(B) + ")");
  ASSERT_EQ(proc.MakePage(3, 3, 1, cycle(25), "様", 0, 0, "", &page), 0);
  EXPECT_EQ(page.objects.size(), 60u);
  // Entry 25 has index 24, and 24 % 5 is 4, which is E. The eleven labels after it are still
  // written, with empty texts, so the object count stays 60.
  EXPECT_EQ(at(page, "D0105"), "(" + Code(E) + ")") << "the 25th";
  EXPECT_EQ(at(page, "D0201"), "");
  EXPECT_EQ(at(page, "D1205"), "");
  // One a sheet: the page's employee twelve times; name only: lines 4 and 5.
  ASSERT_EQ(proc.MakePage(2, 25, 1, cycle(25), "", 1, 1, "", &page), 0);
  EXPECT_EQ(page.frames, (std::vector<std::string>{"NameOnly"}));
  // Name-only labels have just two lines, 12 x 2 = 24 objects, and their names begin with N. Page
  // 2 with one employee a sheet shows index 1, which is B.
  EXPECT_EQ(page.objects.size(), 24u);
  const std::string nameB = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(id_[B]))[0].Name;
  EXPECT_EQ(at(page, "N1204"), nameB + " ") << "an empty honorific leaves one blank";
  EXPECT_EQ(at(page, "N0105"), "(" + Code(B) + ")");
  EXPECT_EQ(at(page, "D0101"), "<none>");
  // Out of range.
  EXPECT_EQ(proc.MakePage(0, 1, 0, cycle(11), "", 0, 0, "", &page), -10450);
  EXPECT_EQ(proc.MakePage(2, 1, 0, cycle(11), "", 0, 0, "", &page), -10450);
  // Twelve labels fill a single sheet, so page 2 is refused even though the page count passed in
  // allows it.
  EXPECT_EQ(proc.MakePage(2, 2, 1, cycle(12), "", 0, 0, "", &page), -10450);
}

// The dialog runner is set as a plain function and cannot carry data of its own; the path and the
// report type therefore reach it through these two variables, set before each F8.
char g_k070Pdf[261] = "";
short g_k070Type = 0;
// Answers in place of the print dialog: chooses the report type, sets the path of the PDF and
// returns the code for PDF output.
int K070PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  m->SetChohyoIndex(g_k070Type);
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k070Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

// F8 through the print manager: the list and the labels as PDF, every
// object a page names in its form.
TEST_F(K070WndTest, F8PrintsTheListAndTheLabels) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClK070Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Locked(w, 7)) << "F8";
  w->Selection().honorific = "様";
  const struct {
    short type;
    const char* file;
    const char* form;
    std::vector<const char*> texts;
  } jobs[] = {{0, "k070_list.pdf", "K070A", {"社員名簿一覧表", "東京都渋谷区", "東都大学", "合計 5人", "平均年齢 33.7歳", "所属なし"}},
              {1, "k070_labels.pdf", "K070B", {"〒 150-0001", "東京都渋谷区", "神宮前1-2-3", "様"}}};
  for (const auto& job : jobs) {
    ClPrnMgr::SetDialogRunner(&K070PrintAnswer);
    g_k070Type = job.type;
    // The report type the dialog opens on (the previous job named K070).
    if (job.type) ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(job.type), 0);
    std::snprintf(g_k070Pdf, sizeof g_k070Pdf, "C:\\%s", job.file);
    w->OnKeyDownFunction(VK_F8, 0);
    drv_.Pump();
    // Taken out at once, so that no later print call runs into this answer with the old path.
    ClPrnMgr::SetDialogRunner(nullptr);
    const std::string host = wp::ToHostPath(g_k070Pdf);
    std::string shown;
    // Messages shown so far are collected for the failure text; if no PDF was written, they are
    // the likeliest hint at the reason.
    for (const auto& b : drv_.MessageBoxes()) shown += wp::Cp932ToUtf8(b.text) + " | ";
    ASSERT_TRUE(std::filesystem::exists(host)) << shown;
    EXPECT_EQ(wmpdf::Pages(host), 1) << job.file;
    const std::string pdf = wmpdf::Text(host).text;
    // The PDF's text comes as UTF-8 while the expected texts are in code page 932, so these are
    // converted before the search.
    for (const char* t : job.texts) EXPECT_NE(pdf.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << pdf;
    std::filesystem::copy_file(host, wmtest::LookPath(job.file), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(host);
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(job.form), &names, &error)) << error;
    const std::set<std::string> objects(names.begin(), names.end());
    ClK070Proc::Page page;
    // Both kinds of label are checked, since name-only pages use other object names than the full
    // ones. An object that the form lacks would otherwise go unnoticed.
    for (long nameOnly : {0L, 1L}) {
      ASSERT_EQ(w->GetProc()->MakePage(1, 1, job.type, w->PrintIndex(), "", 0, nameOnly, "", &page), 0);
      for (const auto& o : page.objects) EXPECT_TRUE(objects.count(o.first)) << job.form << ": " << o.first;
    }
  }
  Close(w);
}

// Dialog 8141 on the window's print selection: its checks with their
// focus, the three ways of choosing, the labels' settings of type 1 only,
// the choice shown again on reopening, cancel keeping everything.
TEST_F(K070WndTest, ThePrintSettingsChooseTheEmployeesAndTheLabelsSettings) {
  ClK070Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetRowCount(), long(kStaff));
  // A reference to the window's own record, not a copy: each dialog below starts from what the one
  // before stored.
  StK070PRNSELECT& sel = w->Selection();
  std::vector<std::string> codes;
  for (long i = 0; i < kStaff; ++i) {
    char name[31] = {};
    long code = 0;
    ASSERT_EQ(w->GetProc()->GetCodeName(name, &code, i), 0);
    char t[12];
    std::snprintf(t, sizeof t, "%06ld", code);
    codes.push_back(t);
  }
  HWND d = nullptr;
  auto step = [&](std::function<void()> body) { drv_.OnIdle([&, body] { d = ::GetActiveWindow(); body(); }); };
  // Makes a new dialog for each call, so reopening can only show what was kept in sel. The steps
  // have to be queued before it, as DoModal returns only when the dialog closes.
  auto run = [&](long kind) {
    ClK070PrnD dlg(w, w->GetProc(), w->GetRowCount(), &sel, kind);
    return dlg.DoModal();
  };
  // BM_SETCHECK changes the marks without the notice a click sends to the dialog, so all three
  // buttons are set by hand. Where a test depends on fields being enabled, it uses drv_.Click
  // instead.
  auto radio = [&](int on) {
    for (int id : {IDC_K070P_ALL, IDC_K070P_RANGE, IDC_K070P_SEL})
      ::SendMessage(::GetDlgItem(d, id), BM_SETCHECK, id == on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  auto list = [&] { return ::GetDlgItem(d, IDC_K070P_LIST); };
  // Both flags start set, so the type 0 runs can show that they survive a dialog in which their
  // boxes are disabled.
  sel.oneSheet = 1, sel.nameOnly = 1;
  // Type 0: the defaults, then each refusal; the labels' controls are off.
  step([&] {
    EXPECT_EQ(::SendMessage(list(), LB_GETCOUNT, 0, 0), kStaff);
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070P_ALL), BST_CHECKED);
    EXPECT_EQ(Get(d, IDC_K070P_FROM), codes.front());
    EXPECT_EQ(Get(d, IDC_K070P_TO), codes.back());
    EXPECT_FALSE(::IsWindowEnabled(list()));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_FROM)));
    for (int id : {IDC_K070P_KEISHO, IDC_K070P_KEISHO_LABEL, IDC_K070P_ONESHEET, IDC_K070P_NAMEONLY})
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, id))) << id;
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070P_ONESHEET), BST_CHECKED);
    drv_.Click(::GetDlgItem(d, IDC_K070P_RANGE));
  });
  step([&] {
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_FROM)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_SEP)));
    EXPECT_FALSE(::IsWindowEnabled(list()));
    Set(d, IDC_K070P_FROM, "100");
    Set(d, IDC_K070P_TO, "50");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(LastBox(), "範囲指定に誤りがあります。");
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070P_FROM));
    // The refusal has already rewritten the entries with six digits.
    EXPECT_EQ(Get(d, IDC_K070P_FROM), "000100");
    EXPECT_EQ(Get(d, IDC_K070P_TO), "000050");
    // This range is in order but contains no employee, which gets another message than a reversed
    // one, with the focus on the same field.
    Set(d, IDC_K070P_FROM, "999990");
    Set(d, IDC_K070P_TO, "999999");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(drv_.MessageBoxes().size(), 2u);
    EXPECT_EQ(LastBox(), "印刷対象となる社員が選択されていません。") << "nobody in the range";
    EXPECT_EQ(WmTestDriver::Focus(), ::GetDlgItem(d, IDC_K070P_FROM));
    Set(d, IDC_K070P_FROM, "0");
    Set(d, IDC_K070P_TO, "0");
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(drv_.MessageBoxes().size(), 3u) << "0 to 0";
    EXPECT_EQ(LastBox(), "印刷対象となる社員が選択されていません。");
    drv_.Click(::GetDlgItem(d, IDC_K070P_SEL));
  });
  step([&] {
    EXPECT_TRUE(::IsWindowEnabled(list()));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_FROM)));
    drv_.Key(VK_F12);
  });
  step([&] {
    EXPECT_EQ(drv_.MessageBoxes().size(), 4u) << "nothing ticked";
    EXPECT_EQ(LastBox(), "印刷対象となる社員が選択されていません。");
    EXPECT_EQ(WmTestDriver::Focus(), list());
    // Rows 4, 1 and 3 ticked: printed in list order.
    auto* box = CWnd::FromHandleAs<CCheckListBox>(list());
    for (int i : {4, 1, 3}) box->SetCheck(i, 1);
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(run(0), IDOK);
  EXPECT_EQ(sel.mode, 1);
  EXPECT_EQ(sel.index, (std::vector<long>{1, 3, 4}));
  EXPECT_EQ(sel.oneSheet, 1) << "type 0 keeps the labels' flags";
  EXPECT_EQ(sel.nameOnly, 1);
  // Reopened on the ticks; a range of the second to the fourth employee.
  step([&] {
    auto* box = CWnd::FromHandleAs<CCheckListBox>(list());
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070P_SEL), BST_CHECKED);
    for (int i = 0; i < kStaff; ++i) EXPECT_EQ(box->GetCheck(i), i == 1 || i == 3 || i == 4 ? 1 : 0) << i;
    radio(IDC_K070P_RANGE);
    Set(d, IDC_K070P_FROM, codes[1].c_str());
    // Entered without leading zeros on purpose; the next dialog must show the padded form again,
    // while sel.range holds the plain numbers.
    Set(d, IDC_K070P_TO, std::to_string(std::atol(codes[3].c_str())).c_str());
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(run(0), IDOK);
  EXPECT_EQ(sel.mode, 2);
  EXPECT_EQ(sel.index, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(sel.range[0], std::atol(codes[1].c_str()));
  EXPECT_EQ(sel.range[1], std::atol(codes[3].c_str()));
  // Type 1: the range shown again; the labels' settings taken.
  step([&] {
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070P_RANGE), BST_CHECKED);
    EXPECT_EQ(Get(d, IDC_K070P_FROM), codes[1]);
    EXPECT_EQ(Get(d, IDC_K070P_TO), codes[3]);
    for (int id : {IDC_K070P_KEISHO, IDC_K070P_ONESHEET, IDC_K070P_NAMEONLY})
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, id))) << id;
    Set(d, IDC_K070P_KEISHO, "殿");
    // The box was ticked from the start of the test, so this click clears it and nameOnly is
    // expected to be 0.
    drv_.Click(::GetDlgItem(d, IDC_K070P_NAMEONLY));
    wmtest::ExpectSnapshot(d, "k070", "k070prnd", 0.01);
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(run(1), IDOK);
  EXPECT_EQ(sel.honorific, "殿");
  EXPECT_EQ(sel.oneSheet, 1);
  EXPECT_EQ(sel.nameOnly, 0);
  EXPECT_EQ(sel.index, (std::vector<long>{1, 2, 3}));
  // All shown: every row in order, no ticks left.
  step([&] {
    drv_.Click(::GetDlgItem(d, IDC_K070P_ALL));
  });
  step([&] {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_FROM)));
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(run(1), IDOK);
  EXPECT_EQ(sel.mode, 0);
  EXPECT_EQ(sel.index, (std::vector<long>{0, 1, 2, 3, 4}));
  // Cancelled: nothing stored.
  step([&] {
    radio(IDC_K070P_SEL);
    Set(d, IDC_K070P_KEISHO, "様");
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(run(1), IDCANCEL);
  EXPECT_EQ(sel.mode, 0);
  EXPECT_EQ(sel.honorific, "殿");
  // All four messages come from the first dialog; the later ones were accepted or cancelled
  // without any.
  EXPECT_EQ(drv_.MessageBoxes().size(), 4u);
  Close(w);
}

char g_k070DetailPdf[261] = "";
// Run by K070DetailAnswer just before it opens the detail settings, so each job can queue its own
// input for that dialog.
std::function<void()> g_k070InDetail;
unsigned long g_k070Mask = 0;
StSHOSHIKIINFO g_k070Block{};
long g_k070Detail = 0;
// Acts as a user of the print dialog: it notes the mask, sends a block with three options switched
// on to see which the window clears, opens the detail settings and finally asks for a PDF.
// DispDetailSetting waits for its dialog, so g_k070InDetail has to queue the answers first.
int K070DetailAnswer(ClPrnMgr* m, CWnd* owner, const char*) {
  g_k070Mask = m->ShoshikiFlag();
  g_k070Block = {};
  g_k070Block.bCompanyName = 1, g_k070Block.bPageNo = 1, g_k070Block.nDateMode = 1;
  m->SendShoshikiMsg(m->ChohyoIndex(), &g_k070Block);
  if (g_k070InDetail) g_k070InDetail();
  g_k070Detail = m->DispDetailSetting(owner);
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k070DetailPdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

// F8, the print dialog's detail settings (1128) and the PDF: labels of a
// code range, one sheet each with the honorific, and a list of the ticked
// employees with their own average; the labels withhold page number,
// date, company name and title (mask -3078), the list offers everything.
TEST_F(K070WndTest, TheDetailSettingsFromThePrintDialogChooseWhatIsPrinted) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClK070Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  // A cancelled dialog first names the report, whose type is then set.
  ClPrnMgr::SetDialogRunner([](ClPrnMgr*, CWnd*, const char*) { return 0; });
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(&K070DetailAnswer);
  // Labels: A and B by range, one sheet each, honorific 様.
  ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(1), 0);
  g_k070InDetail = [&] {
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_KEISHO)));
      ::SendMessage(::GetDlgItem(d, IDC_K070P_ALL), BM_SETCHECK, BST_UNCHECKED, 0);
      ::SendMessage(::GetDlgItem(d, IDC_K070P_RANGE), BM_SETCHECK, BST_CHECKED, 0);
      ::SetWindowTextA(::GetDlgItem(d, IDC_K070P_FROM), Code(A).c_str());
      ::SetWindowTextA(::GetDlgItem(d, IDC_K070P_TO), Code(B).c_str());
      ::SetWindowTextA(::GetDlgItem(d, IDC_K070P_KEISHO), "様");
      ::SendMessage(::GetDlgItem(d, IDC_K070P_ONESHEET), BM_SETCHECK, BST_CHECKED, 0);
      drv_.Key(VK_F12);
    });
  };
  std::snprintf(g_k070DetailPdf, sizeof g_k070DetailPdf, "C:\\%s", "k070_labels_range.pdf");
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  // The value -3078 is the complement of 3077 = 2048 + 1024 + 4 + 1, so four bits are cleared in
  // it; the list further down has all of them set.
  EXPECT_EQ(g_k070Mask, static_cast<unsigned long>(-3078));
  EXPECT_EQ(+g_k070Block.bCompanyName, 0);
  EXPECT_EQ(+g_k070Block.bPageNo, 0);
  EXPECT_EQ(+g_k070Block.nDateMode, 0);
  EXPECT_EQ(g_k070Detail, 0) << "the page count asked again";
  EXPECT_EQ(w->Selection().mode, 2);
  ASSERT_EQ(w->PrintIndex().size(), 2u);
  std::string host = wp::ToHostPath(g_k070DetailPdf);
  ASSERT_TRUE(std::filesystem::exists(host));
  EXPECT_EQ(wmpdf::Pages(host), 2) << "one sheet an employee";
  std::string pdf = wmpdf::Text(host).text;
  const std::string nameA = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(id_[A]))[0].Name;
  EXPECT_NE(pdf.find(wp::Cp932ToUtf8(("(" + Code(A) + ")").c_str())), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(wp::Cp932ToUtf8(("(" + Code(B) + ")").c_str())), std::string::npos) << pdf;
  // C has the next code after the range, so its absence shows that the range ends with B.
  EXPECT_EQ(pdf.find(wp::Cp932ToUtf8(("(" + Code(C) + ")").c_str())), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(wp::Cp932ToUtf8("様")), std::string::npos);
  std::filesystem::copy_file(host, wmtest::LookPath("k070_labels_range.pdf"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  // The list: C and E ticked; all options offered.
  ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(0), 0);
  g_k070InDetail = [&] {
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K070P_KEISHO)));
      // The choice made for the labels is shown again for the list, since both reports work on the
      // one selection of the window. The range button must be cleared by hand before the ticks are
      // chosen.
      EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K070P_RANGE), BST_CHECKED);
      ::SendMessage(::GetDlgItem(d, IDC_K070P_RANGE), BM_SETCHECK, BST_UNCHECKED, 0);
      ::SendMessage(::GetDlgItem(d, IDC_K070P_SEL), BM_SETCHECK, BST_CHECKED, 0);
      auto* box = CWnd::FromHandleAs<CCheckListBox>(::GetDlgItem(d, IDC_K070P_LIST));
      box->SetCheck(C, 1);
      box->SetCheck(E, 1);
      drv_.Key(VK_F12);
    });
  };
  std::snprintf(g_k070DetailPdf, sizeof g_k070DetailPdf, "C:\\%s", "k070_list_chosen.pdf");
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  // The function holds references to this test and its window, so it must not outlive them.
  g_k070InDetail = nullptr;
  EXPECT_EQ(g_k070Mask, 0xFFFFFFFFul);
  EXPECT_EQ(+g_k070Block.bCompanyName, 1) << "the list's block is left alone";
  EXPECT_EQ(w->Selection().mode, 1);
  EXPECT_EQ(w->PrintIndex(), (std::vector<long>{C, E}));
  host = wp::ToHostPath(g_k070DetailPdf);
  ASSERT_TRUE(std::filesystem::exists(host));
  EXPECT_EQ(wmpdf::Pages(host), 1);
  pdf = wmpdf::Text(host).text;
  EXPECT_NE(pdf.find(wp::Cp932ToUtf8("合計 2人")), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(Code(C)), std::string::npos);
  EXPECT_NE(pdf.find(Code(E)), std::string::npos);
  // A is in the search but not ticked, so the list must follow the print selection and not all the
  // rows of the window.
  EXPECT_EQ(pdf.find(Code(A)), std::string::npos);
  // C is 40; E, born ten days from now, counts no age: the average is C's.
  EXPECT_NE(pdf.find(wp::Cp932ToUtf8("平均年齢 40.0歳")), std::string::npos) << pdf;
  std::filesystem::copy_file(host, wmtest::LookPath("k070_list_chosen.pdf"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  Close(w);
}

}  // namespace
