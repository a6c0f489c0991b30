// The management database's upgrade steps on both engines, on a new
// management database made as the program makes one: which steps a source
// version gets, the rows they write and rewrite, the form indexes against
// FormDeck.ini, a second run changing nothing, the mask filter's codes,
// and a failed search ending its step.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClFileMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "win/paths.h"
#include "win/profile.h"
#include "wm_testopencompany.h"

namespace {

class ConvMngSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("cnvms", true);
    if (IsSkipped() || HasFatalFailure()) return;
    Exec("DELETE FROM KMNKT");
    CString deck;
    ClFileMgr::Instance()->GetExePath(deck);
    ClFileMgr::AddBackSlash(deck);
    std::filesystem::create_directories(wp::ToHostPath(std::string(deck)));
    deck_ = std::string(deck) + "FormDeck.ini";
    // Every print id the steps write, two forms each.
    for (const char* id :
         {"A021", "A022", "A120", "A081", "A023", "PC02", "PC03", "PC04", "PC05", "PC06", "PC08", "A024"}) {
      WritePrivateProfileString(id, "NUM", "2", deck_.c_str());
      WritePrivateProfileString(id, "INDEX", "0", deck_.c_str());
    }
  }
  void TearDown() override { company_.Close(); }
  void Exec(const std::string& sql) {
    ClDataAcr acr;
    ASSERT_GE(acr.CallSQLWrite(0, sql.c_str(), 0), 0) << sql << ": " << wmtest::Detail();
  }
  static StKMNKINFO Row(int32_t no, int32_t kino, const char* caption = "", const char* printId = "", int32_t index = 0) {
    StKMNKINFO r{};
    r.No = no;
    r.KinoNo = kino;
    std::snprintf(r.Caption, sizeof r.Caption, "%s", caption);
    std::snprintf(r.PrintID, sizeof r.PrintID, "%s", printId);
    r.Value20 = index;
    return r;
  }
  void Put(StKMNKINFO r) { ASSERT_EQ(ClTblAcr::Instance()->InsertKmnkInfo(&r, 0), 0) << wmtest::Detail(); }
  // Every row a statement on the management database gives, as records.
  template <class T>
  static std::vector<T> All(const char* sql) {
    const dacr::TableDef& t = dacr::TableOf<T>();
    std::vector<ZAMBINDINFO> bind(t.bind, t.bind + t.columnCount);
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(0, sql, bind.data(), t.columnCount, t.BindBytes(), &rows), 0) << sql;
    std::vector<T> out(static_cast<size_t>(rows < 0 ? 0 : rows));
    for (long i = 0; i < rows; ++i) acr.GetCacheData(sizeof(T), reinterpret_cast<char*>(&out[size_t(i)]), i);
    return out;
  }
  // The whole menu master, by key.
  std::map<std::pair<int32_t, int32_t>, std::string> Menu() {
    std::map<std::pair<int32_t, int32_t>, std::string> out;
    for (const StKMNKINFO& r : All<StKMNKINFO>("SELECT * FROM KMNKT ORDER BY KMNKT_No, KMNKT_KinoNo"))
      out[{+r.No, +r.KinoNo}] = std::string(reinterpret_cast<const char*>(&r), sizeof r);
    return out;
  }
  StKMNKINFO Get(int32_t no, int32_t kino) {
    StKMNKINFO r = Row(no, kino);
    EXPECT_EQ(ClTblAcr::Instance()->SearchKmnkInfo(&r), 1) << no << "/" << kino;
    return r;
  }
  bool Has(int32_t no, int32_t kino) {
    StKMNKINFO r = Row(no, kino);
    return ClTblAcr::Instance()->SearchKmnkInfo(&r) > 0;
  }
  // The one number a statement on the management database gives.
  int32_t Count(const char* sql) {
    ClDataAcr acr;
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(0, sql, one, 1, 8, &rows), 0) << sql;
    int32_t n = -1;
    acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
    return n;
  }
  // The era table: number, name, abbreviation and first day (days from
  // 1899-12-30), by number.
  std::vector<std::tuple<int32_t, std::string, std::string, double>> Eras() {
    std::vector<std::tuple<int32_t, std::string, std::string, double>> out;
    for (const StKGENINFO& e : All<StKGENINFO>("SELECT * FROM KGENT ORDER BY KGENT_GengoNo"))
      out.emplace_back(+e.GengoNo, e.GengoName, e.Ryakugo, +e.KaishiDate);
    return out;
  }
  int32_t EraCount() {
    int32_t n = 0;
    for (const auto& e : Eras()) n += std::get<1>(e) == "令和";
    return n;
  }

  wmtest::OpenCompany company_;
  std::string deck_;
};

// What each source version gets: 39999 nothing, 40000 every step, 50000
// from the second, 110000 the tenth and eleventh but not the ninth.
TEST_F(ConvMngSteps, StepsBySourceVersion) {
  const struct {
    long version;
    bool caption144, row164, index6080, row171, userReset, era, pc08, cloud;
  } cases[] = {
      {39999, false, false, false, false, false, false, false, false},
      {40000, true, true, true, true, true, true, true, true},
      {50000, false, true, true, true, true, true, true, true},
      {110000, false, false, false, true, true, true, true, true},
      {150000, false, false, false, false, false, false, true, true},
      {190000, false, false, false, false, false, false, false, true},
      {200100, false, false, false, false, false, false, false, false},
  };
  StKRYSINFO user{};
  std::strcpy(user.UserId, "clerk");
  std::strcpy(user.Password, "pw");
  ASSERT_EQ(ClTblAcr::Instance()->InsertKrysInfo(&user, 0), 0) << wmtest::Detail();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Exec("DELETE FROM KMNKT");
    Exec("DELETE FROM KGENT WHERE KGENT_GengoNo = 5");
    Exec("UPDATE KRYST SET KRYST_MyNumUser = 1");
    ASSERT_GT(Count("SELECT COUNT(*) FROM KRYST"), 0);
    Put(Row(144, 9070, "old"));
    Put(Row(90, 6080, "", "", 1));
    ClDataConvertProc proc;
    ASSERT_EQ(proc.ConvMngSteps(c.version, 1), 0) << wmtest::Detail();
    EXPECT_EQ(std::string(Get(144, 9070).Caption) == "操作ログ表示", c.caption144);
    EXPECT_EQ(Has(164, 5014), c.row164);
    EXPECT_EQ(Get(90, 6080).Value20 == 3, c.index6080);
    EXPECT_EQ(Has(171, 1140), c.row171);
    EXPECT_EQ(EraCount(), c.era ? 1 : 0);
    EXPECT_EQ(Has(933, 0), c.pc08);
    EXPECT_EQ(Has(179, 1150), c.cloud);
    const int32_t flagged = Count("SELECT COUNT(*) FROM KRYST WHERE KRYST_MyNumUser = 1");
    EXPECT_EQ(flagged == 0, c.userReset) << flagged;
  }
  // The personnel path: every step whatever the version, the last two
  // too, but not the form indexes and the era.
  Exec("DELETE FROM KMNKT");
  Exec("DELETE FROM KGENT WHERE KGENT_GengoNo = 5");
  Put(Row(144, 9070, "old"));
  Put(Row(901, 0, "", "Z999", 5));  // no section: the form-index step would fail
  {
    ClDataConvertProc proc;
    ASSERT_EQ(proc.ConvMngSteps(0, 0), 0) << wmtest::Detail();
  }
  EXPECT_STREQ(Get(144, 9070).Caption, "操作ログ表示");
  EXPECT_TRUE(Has(177, 5018));
  EXPECT_TRUE(Has(933, 0)) << "PC08, as on the payroll path";
  EXPECT_TRUE(Has(179, 1150)) << "the cloud data selection";
  EXPECT_EQ(+Get(901, 0).Value20, 5);
  EXPECT_EQ(EraCount(), 0);
}

// The era step on the era table as an older installation left it: 令和
// added after the last era when missing (1 May 2019, day 43,586 from
// 1899-12-30), a stand-in row of that day renamed, a table that has it
// untouched; 平成 and the earlier eras keep their numbers, so a date of
// 1997 still reads 平成.
TEST_F(ConvMngSteps, EraStepAddsReiwaAndKeepsHeisei) {
  using Era = std::tuple<int32_t, std::string, std::string, double>;
  const std::vector<Era> model = Eras();
  ASSERT_EQ(model.size(), 5u);
  EXPECT_EQ(model[3], (Era{4, "平成", "H", 32516.0}));  // 1989-01-08
  EXPECT_EQ(model[4], (Era{5, "令和", "R", 43586.0}));
  const struct {
    const char* name;
    const char* before;  // the statement that makes the older table
  } cases[] = {
      {"without 令和", "DELETE FROM KGENT WHERE KGENT_GengoNo = 5"},
      {"a stand-in of 1 May 2019", "UPDATE KGENT SET KGENT_GengoName = '新元号', KGENT_Ryakugo = 'N' WHERE KGENT_GengoNo = 5"},
      {"as the program's", "UPDATE KGENT SET KGENT_GengoNo = 5 WHERE KGENT_GengoNo = 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(c.before);
    ClDataConvertProc proc;
    ASSERT_EQ(proc.ConvMngKgenV150000(), 0) << wmtest::Detail();
    EXPECT_EQ(Eras(), model);
  }
  // A table numbered otherwise: 令和 follows its last era.
  Exec("DELETE FROM KGENT");
  Exec("INSERT INTO KGENT VALUES (0, '1868-09-08 00:00:00', '明治', 'M')");
  Exec("INSERT INTO KGENT VALUES (3, '1989-01-08 00:00:00', '平成', 'H')");
  ClDataConvertProc proc;
  ASSERT_EQ(proc.ConvMngKgenV150000(), 0) << wmtest::Detail();
  EXPECT_EQ(Eras(), (std::vector<Era>{{0, "明治", "M", -11435.0}, {3, "平成", "H", 32516.0}, {4, "令和", "R", 43586.0}}));
  // Twice is once.
  ASSERT_EQ(proc.ConvMngKgenV150000(), 0);
  EXPECT_EQ(Eras().size(), 3u);
}

// A row (164, 5014) already there is rewritten with 165 and 166, with the
// access code of (67, 5020); the year-end positions follow.
TEST_F(ConvMngSteps, ExistingYearEndRowsAreRewritten) {
  StKMNKINFO code = Row(67, 5020, "年調");
  std::strcpy(code.KeyCode, "1234");
  Put(code);
  Put(Row(164, 5014, "古い"));
  Put(Row(165, 5016, "古い"));
  Put(Row(166, 0, "古い"));
  ClDataConvertProc proc;
  ASSERT_EQ(proc.ConvMngMenuV60000(), 0) << wmtest::Detail();
  const StKMNKINFO r = Get(164, 5014);
  EXPECT_STREQ(r.Caption, "扶養控除申告書入力");
  EXPECT_STREQ(r.AccessKey, "F");
  EXPECT_STREQ(r.KeyCode, "1234");
  EXPECT_STREQ(r.PrintID, "A021");
  EXPECT_EQ(+r.Value1, 4);
  EXPECT_EQ(+r.Value2, 3);
  EXPECT_EQ(+r.MaskFilter, 255);
  EXPECT_EQ(+r.Value19, 1);
  EXPECT_STREQ(Get(165, 5016).KeyCode, "1234");
  const StKMNKINFO sep = Get(166, 0);
  EXPECT_STREQ(sep.Caption, "");
  EXPECT_EQ(+sep.Value7, -2);
  EXPECT_STREQ(sep.KeyCode, "");
  EXPECT_EQ(Get(67, 5020).Value2, 6);
}

// Form indexes against FormDeck.ini: NUM=3 keeps 2 and replaces 3 and more
// with INDEX; a print id without its section ends the step with -10400.
TEST_F(ConvMngSteps, FormIndexesAgainstTheReportSettings) {
  WritePrivateProfileString("Z901", "NUM", "3", deck_.c_str());
  WritePrivateProfileString("Z901", "INDEX", "1", deck_.c_str());
  Put(Row(901, 0, "", "Z901", 2));
  Put(Row(902, 0, "", "Z901", 3));
  Put(Row(903, 0, "", "Z901", 7));
  ClDataConvertProc proc;
  ASSERT_EQ(proc.ConvMngPrintIndexV60000(), 0) << wmtest::Detail();
  EXPECT_EQ(+Get(901, 0).Value20, 2);
  EXPECT_EQ(+Get(902, 0).Value20, 1);
  EXPECT_EQ(+Get(903, 0).Value20, 1);
  Put(Row(904, 0, "", "Z999", 0));
  EXPECT_EQ(proc.ConvMngPrintIndexV60000(), -10400);
  EXPECT_EQ(wmtest::Detail(), wpcom::Cp932ToUtf8("FormDeck.ini に帳票 Z999 の NUM がありません。")) << "the print id named";
}

// Every step twice leaves what every step once left.
TEST_F(ConvMngSteps, TwiceIsOnce) {
  for (int32_t no = 15; no <= 18; ++no) Put(Row(no, 0, "x"));
  for (const auto& k : std::vector<std::pair<int, int>>{{40, 2140}, {42, 3020}, {57, 4020}, {67, 5020}, {80, 6010}})
    Put(Row(k.first, k.second, "y", "", 2));
  ClDataConvertProc proc;
  ASSERT_EQ(proc.ConvMngSteps(40000, 1), 0) << wmtest::Detail();
  const auto once = Menu();
  EXPECT_FALSE(Has(16, 0));
  EXPECT_FALSE(Has(17, 0));
  EXPECT_STREQ(Get(15, 0).Caption, "ダイレクトメニュー表示・消去");
  EXPECT_EQ(+Get(42, 3020).Value20, 5);
  for (int32_t no = 924; no <= 928; ++no) EXPECT_TRUE(Has(no, 0)) << no;
  ASSERT_EQ(proc.ConvMngSteps(40000, 1), 0) << wmtest::Detail();
  EXPECT_TRUE(Menu() == once);
  EXPECT_EQ(EraCount(), 1);
}

// The filter reaches every row of the 77 codes (whatever its number) and
// no row of the 27 others.
TEST_F(ConvMngSteps, MaskFilterTouchesItsCodesOnly) {
  const std::vector<int32_t> filtered = {
      13100, 13110, 3020,  3030,  3040,  3050,  3060,  3070,  3080,  3090,  3100,  3110,  4010,  4020,  4030,  4040,
      4050,  4060,  5014,  5016,  5018,  5020,  5030,  5040,  5050,  5070,  5080,  5090,  5100,  5110,  5120,  6010,
      6020,  6030,  6040,  6050,  6060,  6070,  6080,  7010,  7020,  7030,  8010,  8020,  8030,  8050,  8060,  8070,
      8090,  13010, 13040, 13050, 13080, 13090, 14010, 14030, 14040, 14060, 14070, 5010,  15010, 15030, 15050, 15070,
      15090, 15110, 15130, 15150, 15160, 9020,  9030,  9040,  9050,  9060,  9070,  9110,  9080};
  const std::vector<int32_t> others = {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1130, 2010, 2020, 2030, 2040,
                                       2050, 2060, 2070, 2080, 2090, 2100, 2130, 2110, 2120, 2140, 1140, 10010, 1150};
  ASSERT_EQ(filtered.size(), 77u);
  ASSERT_EQ(others.size(), 27u);
  int32_t no = 1;
  for (int32_t k : filtered) Put(Row(no++, k));
  for (int32_t k : others) Put(Row(no++, k));
  Put(Row(no++, 5014));  // a second row of one code
  Exec("UPDATE KMNKT SET KMNKT_MaskFilter = 9");
  ClDataConvertProc proc;
  ASSERT_EQ(proc.SetMenuMaskFilter(1), 0) << wmtest::Detail();
  const std::set<int32_t> on(filtered.begin(), filtered.end());
  int touched = 0;
  for (const auto& [key, bytes] : Menu()) {
    StKMNKINFO r;
    std::memcpy(&r, bytes.data(), sizeof r);
    EXPECT_EQ(+r.MaskFilter, on.count(r.KinoNo) ? 1 : 9) << r.No << "/" << r.KinoNo;
    touched += r.MaskFilter == 1;
  }
  EXPECT_EQ(touched, 78);
}

// A search that fails before an insert ends the step with its code.
TEST_F(ConvMngSteps, FailedSearchEndsTheStep) {
  Exec("DROP TABLE KMNKT");
  ClDataConvertProc proc;
  EXPECT_LT(proc.ConvMngMenuV110100(), 0);
  EXPECT_LT(proc.ConvMngMenuV80000(), 0);
  EXPECT_LT(proc.ConvMngSteps(40000, 1), 0);
}

}  // namespace
