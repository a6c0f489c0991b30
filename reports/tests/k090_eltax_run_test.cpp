// The eLTAX salary-payment report files (both engines): a run over the
// company of the model, each file read back by checkers typed from the
// item tables (testdata/efiling: the envelope, the two forms and the
// "315" record), independent of the writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "k090/ClK090FilingFile.h"
#include "k090/ClK090Proc.h"
#include "k090/ClK090ProcRun.h"
#include "efiling/eltax_check.h"
#include "report_fixture.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "wm_testenv.h"
#include "wm_testopencompany.h"

namespace {

std::string K090ErUtf8(const char* cp932) {
  std::string out;
  wp::Cp932NameToUtf8(cp932, &out);
  return out;
}

using K090ErXml = eltaxcheck::Xml;
using K090ErRecordTable = eltaxcheck::RecordTable;

// A run over the company of the model: two municipalities of Tokyo, three
// employees of the year, ticked for the eLTAX file.
class K090EltaxRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k090r", true);
    if (IsSkipped() || HasFatalFailure()) return;
    static CWinApp* app = AfxGetApp() ? AfxGetApp() : new CWinApp("K090");
    (void)app;
    ASSERT_EQ(proc_.Init(), 0);
    // The forms' namespace is not known: the content is read unqualified.
    ClK090Proc::s_eltaxUnqualifiedForms = true;
    for (const char* t : {"COMPT", "NCNTT", "NDATT", "SHEDT", "DLGIT", "MNHTT", "AREAT", "NSUMT", "PHEDT", "PCLDT",
                          "PCNTT", "SSIMT"})
      Exec(std::string("DELETE FROM ") + t);
    company_.Row("COMPT", {{"CompanyID", "1"},
                           {"CompanyName", "'ワーゲ商事'"},
                           {"CompanyNameKana", "'ﾜｰｹﾞｼｮｳｼﾞ'"},
                           {"CompanyZipCode", "'100-0001'"},
                           {"CompanyAddress1", "'東京都千代田区'"},
                           {"CompanyAddress2", "'千代田1-1'"},
                           {"CompanyTel", "'03-1234-5678'"},
                           {"JigyonushiName", "'和毛一郎'"},
                           {"KeiriName", "'経理花子'"},
                           {"EltaxUserId", "'ab/c1234'"},
                           {"EltaxOutput", "1"}});
    company_.Row("NCNTT", {{"CurrentAdjustYear", "2025"}});
    Area(13, 101, "千代田区", "'0012345'");
    Area(13, 104, "新宿区", "NULL");
    Person(1, 101, 4000000);
    Person(2, 101, 5000000, "2025-10-31");
    Person(3, 104, 3000000);
    ASSERT_EQ(proc_.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()), 0);
    proc_.GetRowDispData(0)->EltaxOutput = 1;
    out_ = wmtest::TempPath("k090-eltax-out");
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    ClK090Proc::s_eltaxUnqualifiedForms = false;
    ClNumMgr::Instance()->Term();
    company_.Close();
  }
  void Exec(const std::string& sql) { ASSERT_GE(company_.Srv()->Execute(sql.c_str()), 0) << sql; }
  void Area(int pref, int area, const char* name, const char* levyNo) {
    company_.Row("AREAT", {{"KenCode", std::to_string(pref)},
                           {"AreaCode", std::to_string(area)},
                           {"KenName", "'東京都'"},
                           {"ShityosonName", std::string("'") + name + "'"},
                           {"SpecialLevyNo", levyNo}});
  }
  void Person(int id, int area, int pay, const char* left = "") {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", "4"},
                           {"Sex", "1"},
                           {"Name", "'社員" + std::to_string(id) + "'"},
                           {"NameKana", "'ｼｬｲﾝ'"},
                           {"Address1", "'千代田区'"},
                           {"BirthYMD", "'1980-05-06 00:00:00'"},
                           {"TaishokuYMD", *left ? std::string("'") + left + " 00:00:00'" : "NULL"}});
    company_.Row("NDATT", {{"NenchoYY", "2025"},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", "1"},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", std::to_string(pay)},
                           {"PayKinTaxationTotal", std::to_string(pay)},
                           {"KakuteiYearTaxKin", std::to_string(pay / 50)},
                           {"SyukeiFlag", "0"},
                           {"SokatsuhyoGlobalAreaCode", "13"},
                           {"SokatsuhyoLocalAreaCode", std::to_string(area)}});
  }
  // The year of every table that holds one.
  void Year(long year) {
    const std::string y = std::to_string(year);
    Exec("UPDATE NCNTT SET NCNTT_CurrentAdjustYear = " + y);
    Exec("UPDATE NDATT SET NDATT_NenchoYY = " + y);
  }
  long Run(long count = 1) {
    return proc_.OutputELTaxFile(2, CString((wp::ToWinPath(out_) + "\\").c_str()), static_cast<int>(count));
  }
  std::vector<std::filesystem::path> Files() { return reporttest::FilesIn(out_); }
  std::string RunLog() { return reporttest::Bytes(wp::ToHostPath(proc_.GetRunLogPath())); }
  StK090ROWDISPDATA Stored() {
    StK090ROWDISPDATA row{};
    EXPECT_EQ(proc_.Access()->GetComptInfo(&row), 0);
    return row;
  }
  std::string CheckFile(const std::string& host, long year) { return eltaxcheck::CheckFile(host, year); }
  reporttest::FiveEras eras_;
  wmtest::OpenCompany company_;
  ClK090Proc proc_;
  std::string out_;
  const eltaxcheck::Table envelope_{"eltax_envelope.tsv"}, summary_{"eltax_summary.tsv"}, detail_{"eltax_detail.tsv"};
  const eltaxcheck::RecordTable record_;
};

TEST_F(K090EltaxRunTest, OneCheckedFilePerMunicipality) {
  ASSERT_EQ(envelope_.Size(), 99u);
  ASSERT_EQ(summary_.Size(), 43u);
  ASSERT_EQ(detail_.Size(), 150u);
  ASSERT_EQ(record_.Size(), 146u);
  EXPECT_EQ(proc_.OutputELTaxFile(1, CString("C:\\"), 1), -10007);
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  // The user id's slash in full width, the row's place, prefecture and area.
  EXPECT_EQ(files[0].filename().string().rfind(K090ErUtf8("ab／c1234_001_130101_"), 0), 0u) << files[0];
  EXPECT_EQ(files[1].filename().string().rfind(K090ErUtf8("ab／c1234_001_130104_"), 0), 0u) << files[1];
  for (const auto& file : files) {
    EXPECT_EQ(file.extension(), ".xml");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(CheckFile(file.string(), 2025), "") << file;
    EXPECT_EQ(xmlstrict::Lint(file.string()), "") << file;
  }
  K090ErXml a(files[0].string());
  ASSERT_TRUE(a.Ok());
  // Every gen item, in the envelope and in the forms, in the declared namespace.
  EXPECT_EQ(a.Num("count(//*[starts-with(name(), 'gen:')])"), a.Num("count(//*[namespace-uri() = 'http://eltax.jp/general'])"));
  EXPECT_GT(a.Num("count(//*[namespace-uri() = 'http://eltax.jp/general'])"), 20);
  EXPECT_EQ(a.Str("//ORG1_CD"), "13101");
  EXPECT_EQ(a.Str("//ORG1_NAME"), K090ErUtf8("千代田区"));
  EXPECT_EQ(a.Str("//PROC_ID"), "R0502800");
  EXPECT_EQ(a.Str("(//FORM_ID)[1]"), "R0502AA230");
  EXPECT_EQ(a.Str("(//FORM_ID)[2]"), "R0502AB250");
  EXPECT_EQ(a.Str("//R0502AA230/@vr"), "230");
  EXPECT_EQ(a.Str("//R0502AB250/@vr"), "250");
  EXPECT_EQ(a.Num("count(//R0502AB250/@mvr)"), 0);
  EXPECT_EQ(a.Str("//USER_ID"), "ab/c1234");
  EXPECT_EQ(a.Str("//NAME"), K090ErUtf8("ワーゲ商事"));
  EXPECT_EQ(a.Str("//HONTEN_ADDR"), K090ErUtf8("東京都千代田区千代田１－１"));
  EXPECT_EQ(a.Str("//HONTEN_ZIP"), "1000001");
  EXPECT_EQ(a.Str("//DAIHYOKAKU_CD"), "01");
  // No saved filer data and a company (EigyoKeitai 0): the accounts clerk.
  EXPECT_EQ(a.Str("//DAIHYO_NAME"), K090ErUtf8("経理花子"));
  EXPECT_EQ(a.Str("//FORM_INF/SHITEI_NO"), "0012345");
  // January 1 after the year: 令和8年1月1日 and 20260101.
  EXPECT_EQ(a.Str("//PROC_INF/SDATE/*[1]"), "5");
  EXPECT_EQ(a.Str("//PROC_INF/SDATE/*[2]"), "8");
  EXPECT_EQ(a.Str("//PROC_INF/SDATE/*[last()]"), "20260101");
  // Recipients with no summary counts entered: the three employees of the
  // year less the one who left in her pay period (31 October) = 2; in
  // every file of the company.
  EXPECT_EQ(a.Str("//AAC00300"), "2");
  EXPECT_EQ(a.Str("//AAC00400"), "2");
  // No NSUMT row: January to December, the levy counts 0, the sending
  // kind 0 + 1.
  EXPECT_EQ(a.Str("//AAB00100/*[3]"), "1");
  EXPECT_EQ(a.Str("//AAB00200"), "12");
  EXPECT_EQ(a.Str("//AAC00410"), "0");
  EXPECT_EQ(a.Str("//AAC00900"), "1");
  EXPECT_EQ(a.Num("count(//ABP00200)"), 2);
  K090ErXml b(files[1].string());
  EXPECT_EQ(b.Str("//AAC00300"), "2");
  EXPECT_EQ(b.Str("//AAC00400"), "1");
  EXPECT_EQ(b.Num("count(//ABP00200)"), 1);
  // No levy number for 新宿区: written empty.
  EXPECT_EQ(b.Str("//FORM_INF/SHITEI_NO"), "");
  EXPECT_EQ(b.Num("count(//FORM_INF/SHITEI_NO)"), 1);

  // The records hold the company's employees of the municipality: 社員1
  // paid 4,000,000 yen with the fixture's year tax 4,000,000 / 50 = 80,000
  // yen (a target: field 21 is the year's tax), 社員2 leaving on
  // 令和7年10月31日 (fields 60-63); 2025 is 令和7 (field 11).
  const auto records = a.All("//ABP00200");
  ASSERT_EQ(records.size(), 2u);
  const auto one = K090ErRecordTable::Split(records[0]);
  const auto two = K090ErRecordTable::Split(records[1]);
  ASSERT_EQ(one.size(), 146u);
  EXPECT_EQ(one[13], K090ErUtf8("社員１"));
  EXPECT_EQ(one[16], "4000000");
  EXPECT_EQ(one[20], "80000");
  EXPECT_EQ(one[10], "07");
  EXPECT_EQ(one[137], "000001");
  EXPECT_EQ(one[138], "130101");
  EXPECT_EQ(one[139], "0012345");
  // Born 1980-05-06: 昭和55年 is era code 1 of the record.
  EXPECT_EQ(one[43], "1");
  EXPECT_EQ(one[44], "55");
  EXPECT_EQ(one[59], "0");
  EXPECT_EQ(two[59], "2");
  EXPECT_EQ(two[60], "07");
  EXPECT_EQ(two[61], "10");
  EXPECT_EQ(two[62], "31");

  const std::string log = RunLog();
  EXPECT_NE(log.find("手続き：個人住民税の申告\r\n\r\n"), std::string::npos);
  EXPECT_NE(log.find("利用者ID：ab/c1234　会社名：ワーゲ商事\r\n結果：成功\r\n\r\n"), std::string::npos);
  EXPECT_NE(log.find("　　出力処理件数 1件\r\n　　　　正常 1件\r\n　　　　エラーあり 0件\r\n"), std::string::npos);
  // The municipality table holds no agency short code: both files carry
  // an empty ORG2_CD, and the run names their municipalities.
  EXPECT_NE(log.find("受付団体の略称コード（ORG2_CD）を空のまま出力した市区町村（市区町村の設定を確認してください）：\r\n"
                     "　会社名：ワーゲ商事\r\n　　東京都千代田区（13101）\r\n　　東京都新宿区（13104）\r\n"),
            std::string::npos)
      << log;
  EXPECT_GT(+Stored().EltaxOutputDatetimeSokatu, 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->EltaxOutputDatetimeSokatu, +Stored().EltaxOutputDatetimeSokatu);
  EXPECT_EQ(proc_.GetResultText(), "");
}

// No public material gives the forms' default namespace: the run is
// refused before it reads, logs or writes anything, and says why.
TEST_F(K090EltaxRunTest, RefusedWhileTheFormsNamespaceIsUnknown) {
  ClK090Proc::s_eltaxUnqualifiedForms = false;
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(Run(), -10017);
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(proc_.GetRunLogPath(), "");
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("KOJIN_TOKUCYO"), std::string::npos);
  EXPECT_EQ(+Stored().EltaxOutputDatetimeSokatu, 0);
}

// Employees of the year the selection leaves out, each with its reason:
// no 社員区分, no year-end row (a pay month only), an incomplete year-end
// row, no municipality and no address; one marked out of the tallies is
// the clerk's own choice and not named. The files hold the others, and
// the run names the rest and does not report plain success; those filed
// with an empty address are named too (by both filings), the one whose
// personnel record holds an address with that said.
TEST_F(K090EltaxRunTest, EmployeesLeftOutAreNamedAndTheResultIsNotFullSuccess) {
  auto shed = [&](int id, const char* type, const char* address) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", type},
                           {"Sex", "1"},
                           {"Name", "'社員" + std::to_string(id) + "'"},
                           {"NameKana", "'ｼｬｲﾝ'"},
                           {"Address1", address},
                           {"BirthYMD", "'1980-05-06 00:00:00'"}});
  };
  auto ndat = [&](int id, const char* zeihyo, int area, int flag) {
    company_.Row("NDATT", {{"NenchoYY", "2025"},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", zeihyo},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", "2000000"},
                           {"PayKinTaxationTotal", "2000000"},
                           {"SyukeiFlag", std::to_string(flag)},
                           {"SokatsuhyoGlobalAreaCode", area ? "13" : "0"},
                           {"SokatsuhyoLocalAreaCode", std::to_string(area)}});
  };
  shed(4, "NULL", "'千代田区'");
  ndat(4, "1", 101, 0);
  shed(5, "4", "'千代田区'");
  company_.Row("PHEDT", {{"PayYM", "202506"}, {"ShainID", "5"}});
  shed(6, "4", "NULL");
  ndat(6, "1", 0, 0);
  shed(7, "4", "'千代田区'");
  ndat(7, "1", 101, 1);
  shed(8, "4", "'千代田区'");
  ndat(8, "NULL", 101, 0);
  shed(9, "4", "'千代田区'");
  company_.Row("PHEDT", {{"PayYM", "202412"}, {"ShainID", "9"}});  // no pay of the year
  shed(10, "4", "NULL");  // filed, but without an address
  ndat(10, "1", 104, 0);
  shed(11, "4", "NULL");  // the same, while the personnel record holds one
  ndat(11, "1", 104, 0);
  company_.Row("SSIMT", {{"ShainID", "11"},
                         {"HistoryID", "1010"},
                         {"SubID", "32"},
                         {"DiscreteNo", "1010032"},
                         {"DispOrder", "1"},
                         {"TextValue1", "'新宿区西新宿2-8-1'"}});

  const struct {
    long kind;
    std::vector<std::array<int, 3>> want;  // id, reason, no address
  } cases[] = {{2, {{4, 1, 0}, {5, 2, 0}, {6, 4, 1}, {8, 3, 0}, {10, 0, 1}, {11, 0, 2}}},
               {1, {{4, 1, 0}, {5, 2, 0}, {6, 0, 1}, {8, 3, 0}, {10, 0, 1}, {11, 0, 2}}}};
  for (const auto& c : cases) {
    std::vector<StK090LEFTOUT> out;
    ASSERT_EQ(proc_.GetLeftOut(c.kind, &out), 0);
    std::vector<std::array<int, 3>> got;
    for (const auto& e : out) got.push_back({+e.ShainID, e.Reason, +e.NoAddress});
    EXPECT_EQ(got, c.want) << c.kind;
  }
  // The clerk's list names every ticked company's.
  std::string text;
  long count = 0;
  ASSERT_EQ(proc_.ListLeftOut(2, &text, &count), 0);
  EXPECT_EQ(count, 4);
  EXPECT_NE(text.find("会社名：ワーゲ商事\r\n　000004　社員4：社員区分が未設定\r\n"), std::string::npos) << text;

  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  double records = 0;
  for (const auto& f : files) {
    EXPECT_EQ(CheckFile(f.string(), 2025), "") << f;
    records += K090ErXml(f.string()).Num("count(//ABP00200)");
  }
  EXPECT_EQ(records, 5);
  const std::string log = RunLog();
  for (const char* line : {"出力対象外の社員 4人：", "000004　社員4：社員区分が未設定", "000005　社員5：年末調整のデータがない",
                           "000006　社員6：提出先市町村が未設定、住所が空",
                           "000008　社員8：年末調整のデータが未完成（税額表・年調区分・支払金額）",
                           "住所が空のまま出力した社員 2人", "000010　社員10：住所が空\r\n",
                           "000011　社員11：住所が空（人事情報の住所を社員情報に設定してください）\r\n",
                           "結果：一部の社員を除いて出力", "　　　　正常 0件", "　　　　出力対象外の社員あり 1件"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("社員7"), std::string::npos);
  EXPECT_EQ(log.find("社員9"), std::string::npos);
  EXPECT_EQ(log.find("結果：成功"), std::string::npos) << log;
}

// Two runs within one second: the second log takes its own name and the
// first keeps what it logged.
TEST_F(K090EltaxRunTest, ASecondRunInTheSameSecondKeepsTheFirstLog) {
  std::string first, second;
  {
    K090RunLog log;
    ASSERT_EQ(log.Create("eltaxLog", &first), 0);
    log.Put("first run");
  }
  {
    K090RunLog log;
    ASSERT_EQ(log.Create("eltaxLog", &second), 0);
    log.Put("second run");
  }
  EXPECT_NE(first, second);
  EXPECT_EQ(reporttest::Bytes(wp::ToHostPath(first)), "first run");
  EXPECT_EQ(reporttest::Bytes(wp::ToHostPath(second)), "second run");
}

// A pay and a bonus entered after the year-end rows were last written are
// not in their totals: the clerk's list and the run log name them with
// their taxable amounts, and the result is not plain success. A payment
// entered before its row, a bonus of the next year and a payment against
// a row never stamped stay quiet.
TEST_F(K090EltaxRunTest, PaymentsNewerThanTheYearEndRowsAreNamed) {
  Exec("DELETE FROM BHEDT");
  Exec("UPDATE NDATT SET NDATT_UpdateYMD = '2025-12-10 09:00:00' WHERE NDATT_ShainID <> 3");
  auto paid = [&](const char* table, const char* key, int id, int period, const char* created, const char* updated,
                  const char* amount) {
    company_.Row(table, {{key, std::to_string(period)},
                         {"ShainID", std::to_string(id)},
                         {"CreateYMD", created},
                         {"UpdateYMD", updated},
                         {"ShikyuKinTaxationTotal", amount}});
  };
  paid("PHEDT", "PayYM", 1, 202512, "'2025-11-30 10:00:00'", "'2025-12-20 10:00:00'", "310000");  // changed after
  paid("PHEDT", "PayYM", 1, 202511, "'2025-11-25 10:00:00'", "'2025-11-25 10:00:00'", "300000");  // before
  paid("BHEDT", "ShoriYearCount", 2, 202502, "'2025-12-15 08:00:00'", "NULL", "1234567");          // entered after
  paid("BHEDT", "ShoriYearCount", 2, 202601, "'2026-01-10 08:00:00'", "NULL", "500000");           // next year
  paid("PHEDT", "PayYM", 3, 202512, "'2025-12-20 10:00:00'", "NULL", "280000");                    // row not stamped

  std::vector<StK090LATEPAY> late;
  ASSERT_EQ(proc_.GetLatePay(&late), 0);
  ASSERT_EQ(late.size(), 2u);
  EXPECT_EQ(std::vector<int>({+late[0].ShainID, late[0].Kind, +late[0].Period}), std::vector<int>({1, 1, 202512}));
  EXPECT_EQ(+late[0].Amount, 310000LL * 10000);
  EXPECT_EQ(std::vector<int>({+late[1].ShainID, late[1].Kind, +late[1].Period}), std::vector<int>({2, 2, 202502}));
  EXPECT_EQ(+late[1].Amount, 1234567LL * 10000);

  std::string text, lateText;
  long count = -1, lateCount = 0;
  ASSERT_EQ(proc_.ListLeftOut(2, &text, &count, &lateText, &lateCount), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lateCount, 2);
  EXPECT_EQ(lateText, "会社名：ワーゲ商事\r\n　000001　社員1：給与 2025年12月 310,000円\r\n"
                      "　000002　社員2：賞与 2025年 第2回 1,234,567円\r\n");

  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& f : files) EXPECT_EQ(CheckFile(f.string(), 2025), "") << f;
  const std::string log = RunLog();
  for (const char* line : {"年末調整のデータに含まれていない支払 2件（年末調整をやり直してください）：\r\n"
                           "　　　　000001　社員1：給与 2025年12月 310,000円\r\n"
                           "　　　　000002　社員2：賞与 2025年 第2回 1,234,567円\r\n",
                           "結果：年末調整後の支払を含めずに出力", "　　　　正常 0件", "　　　　年末調整後の支払あり 1件"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("結果：成功"), std::string::npos) << log;
  EXPECT_EQ(log.find("出力対象外の社員あり"), std::string::npos) << log;
}

// The remarks list goes to a log of its own, owner-only; where the Log
// folder cannot take it the clerk is told (-10015 with the detail), never
// left with nothing opened and no word.
TEST_F(K090EltaxRunTest, TheRemarksLogThatCannotBeWrittenSaysSo) {
  std::string path;
  ASSERT_EQ(proc_.WriteRemarksLog(&path), 0);
  const std::string host = wp::ToHostPath(path);
  struct stat st {};
  ASSERT_EQ(::stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(reporttest::Bytes(host).rfind("出力結果ファイル：" + path, 0), 0u);
  // The Log folder made a plain file.
  const std::filesystem::path logs = std::filesystem::path(host).parent_path();
  const std::filesystem::path away = logs.string() + ".away";
  std::filesystem::remove_all(away);
  std::filesystem::rename(logs, away);
  { std::ofstream(logs.string()) << "x"; }
  ClMsgMgr::Instance()->SetDtlMsg("");
  const long r = proc_.WriteRemarksLog(&path);
  const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
  std::filesystem::remove(logs);
  std::filesystem::rename(away, logs);
  EXPECT_EQ(r, -10015);
  EXPECT_EQ(path, "");
  EXPECT_NE(detail.find("eLTAXTekiyouranLog"), std::string::npos);
}

TEST_F(K090EltaxRunTest, ARefusedCharacterOrNoMunicipalityLeavesNoFile) {
  // ① is refused by eLTAX only, ☆ by e-Tax only: two items fail, one
  // heading.
  Exec("UPDATE COMPT SET COMPT_CompanyName = '①商事', COMPT_JimuName = '事務①', COMPT_ZeirishiName = '☆'");
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(Files().empty());
  std::string log = RunLog();
  size_t heads = 0;
  for (size_t at = log.find("結果：失敗"); at != std::string::npos; at = log.find("結果：失敗", at + 1)) ++heads;
  EXPECT_EQ(heads, 1u) << log;
  EXPECT_NE(log.find("　　　　正常 0件\r\n　　　　エラーあり 1件\r\n"), std::string::npos);
  EXPECT_EQ(+Stored().EltaxOutput, 1);
  EXPECT_EQ(+Stored().EltaxOutputDatetimeSokatu, 0);

  // No municipality in the year: the settings hint, no file.
  Exec("UPDATE COMPT SET COMPT_CompanyName = '商事', COMPT_JimuName = '', COMPT_ZeirishiName = ''");
  Exec("UPDATE NDATT SET NDATT_SokatsuhyoGlobalAreaCode = 0");
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(Files().empty());
  log = RunLog();
  EXPECT_NE(log.find("結果：失敗\r\n　　　出力対象となるデータがありません。"), std::string::npos) << log;

  // An unticked row: nothing written, 0 stored, not counted.
  proc_.GetRowDispData(0)->EltaxOutput = 0;
  ASSERT_EQ(Run(0), 1);
  EXPECT_EQ(+Stored().EltaxOutput, 0);
  EXPECT_NE(RunLog().find("　　出力処理件数 0件\r\n　　　　正常 0件\r\n　　　　エラーあり 0件\r\n"), std::string::npos);
}

TEST_F(K090EltaxRunTest, FormsAndRecordsOfEachYear) {
  struct Case {
    long year;
    const char *summary, *detail;
    size_t fields;
  };
  const Case cases[] = {{2014, "R0502AA070", "R0502AB160", 143}, {2015, "R0502AA160", "R0502AB160", 143},
                        {2018, "R0502AA160", "R0502AB180", 143}, {2019, "R0502AA160", "R0502AB180", 143},
                        {2020, "R0502AA200", "R0502AB200", 143}, {2022, "R0502AA200", "R0502AB220", 143},
                        {2023, "R0502AA230", "R0502AB230", 143}, {2024, "R0502AA230", "R0502AB240", 143},
                        {2025, "R0502AA230", "R0502AB250", 146}};
  for (const Case& c : cases) {
    Year(c.year);
    const std::string left = c.year == 2019 ? "2019-10-31" : "2025-10-31";
    Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '" + left + " 00:00:00' WHERE SHEDT_ShainID = 2");
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    ASSERT_EQ(Run(), 1) << c.year;
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u) << c.year;
    EXPECT_EQ(CheckFile(files[0].string(), c.year), "") << c.year;
    K090ErXml x(files[0].string());
    EXPECT_EQ(x.Str("(//FORM_ID)[1]"), c.summary) << c.year;
    EXPECT_EQ(x.Str("(//FORM_ID)[2]"), c.detail) << c.year;
    EXPECT_EQ(x.Num(std::string("count(//") + c.summary + "/@mvr)"), c.year >= 2018 ? 1 : 0) << c.year;
    const auto rec = K090ErRecordTable::Split(x.Str("(//ABP00200)[1]"));
    EXPECT_EQ(rec.size(), c.fields) << c.year;
    if (c.year == 2019) {
      // Before 2020: the retiree of 千代田区 counted in AAC00500 (she left
      // on 31 October, after her pay period began); the record ends with
      // the levy number and three empty fields.
      EXPECT_EQ(x.Str("//AAC00500"), "1");
      EXPECT_EQ(x.Str("//AAC00100"), "1");
      EXPECT_EQ(x.Str("(//ABP00200)[1]").substr(x.Str("(//ABP00200)[1]").size() - 10), "0012345,,,");
    }
    if (c.year == 2024) EXPECT_EQ(rec[142], "0") << "single-parent flag last";
  }
}

TEST_F(K090EltaxRunTest, RecipientsFromTheEnteredSummaryCounts) {
  // Entered counts: 千代田区 reports 7 and 2 retired, 新宿区 3 and 0: the
  // recipients are 10 - 2 = 8 in both files, whatever the employees.
  company_.Row("NSUMT", {{"NenchoYY", "2025"}, {"LocationCode", "130101"}, {"PayStartMM", "4"}, {"PayEndMM", "11"},
                         {"ReportCount", "7"}, {"RetireCount", "2"}, {"TokubetsuChoshuTaisho", "5"},
                         {"FutsuChoshuTaishoTaishoku", "1"}, {"FutsuChoshuTaisho", "1"}, {"NounyuShoNoSofuType", "1"}});
  company_.Row("NSUMT", {{"NenchoYY", "2025"}, {"LocationCode", "130104"}, {"ReportCount", "3"}});
  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  K090ErXml a(files[0].string()), b(files[1].string());
  EXPECT_EQ(a.Str("//AAC00300"), "8");
  EXPECT_EQ(b.Str("//AAC00300"), "8");
  // The pay months entered: April (令和7年4月) to November.
  EXPECT_EQ(a.Str("//AAB00100/*[1]"), "5");
  EXPECT_EQ(a.Str("//AAB00100/*[2]"), "7");
  EXPECT_EQ(a.Str("//AAB00100/*[3]"), "4");
  EXPECT_EQ(a.Str("//AAB00200"), "11");
  EXPECT_EQ(a.Str("//AAC00410"), "5");
  EXPECT_EQ(a.Str("//AAC00420"), "1");
  EXPECT_EQ(a.Str("//AAC00900"), "2");
}

TEST_F(K090EltaxRunTest, AFailureInTheSecondCompanyRestoresTheStart) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  ASSERT_EQ(num->SetPass("start-pass"), 0);
  num->SetAuthFlg(1);
  // A second ticked row whose company cannot be made current.
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  ASSERT_EQ(proc_.AddCompanyRow(start + 1), 0);
  proc_.GetRowDispData(1)->EltaxOutput = 1;
  EXPECT_LT(Run(2), 0);
  // The first company's files and stored state stay; no closing lines;
  // the start company and its unlocked store with its password are back.
  EXPECT_EQ(Files().size(), 2u);
  EXPECT_GT(+Stored().EltaxOutputDatetimeSokatu, 0);
  EXPECT_EQ(RunLog().find("処理が終了しました"), std::string::npos);
  EXPECT_EQ(ClGyomuMgr::Instance()->GetCompNo(), start);
  EXPECT_EQ(num->GetAuthFlg(), 1);
  char pass[ClNumMgr::kPassSize] = "";
  num->GetPass(pass);
  EXPECT_STREQ(pass, "start-pass");
  num->Term();
}

// The company's files are placed together once all are written and
// flushed: the second file's temporary lost before its rename breaks the
// run, and no file of it is left (the first, placed already, taken back),
// no temporary in the data root, no stored output time.
TEST_F(K090EltaxRunTest, AFileFailingInTheMiddleLeavesNoFileOfTheRun) {
  static int renames;
  renames = 0;
  wp::detail::g_beforeRename = [](const std::string& temp) {
    if (++renames == 2) ::unlink(temp.c_str());
  };
  const long r = Run();
  wp::detail::g_beforeRename = nullptr;
  EXPECT_LT(r, 0);
  EXPECT_EQ(renames, 2);
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(std::filesystem::is_empty(out_));
  EXPECT_TRUE(std::filesystem::is_empty(wp::PendingFolder()));
  EXPECT_EQ(+Stored().EltaxOutputDatetimeSokatu, 0);
  // Nothing in the way: both files.
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Files().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(wp::PendingFolder()));
}

// One employee's record for the year, split into its fields.
class K090EltaxRecordTest : public K090EltaxRunTest {
 protected:
  std::vector<std::string> Record(long year, long shain = 1) {
    StNCNTINFO ncnt{};
    ncnt.CurrentAdjustYear = static_cast<int32_t>(year);
    StCOMPINFO comp{};
    std::snprintf(comp.CompanyName, sizeof comp.CompanyName, "%s", "ワーゲ商事");
    StAREAINFO area{};
    std::string record;
    EXPECT_EQ(proc_.SalaryPaymentReport().MakeShainRecord(ncnt, comp, area, shain, &record), 0);
    EXPECT_EQ(record_.Check(K090ErUtf8(record.c_str()), year), "") << year;
    return K090ErRecordTable::Split(record);
  }
};

TEST_F(K090EltaxRecordTest, TargetsColumnTwoAndTheRemarks) {
  // Column 乙: field 50 is 1, no taxable income (20), tax (21) the
  // withheld 110,000 yen.
  Exec("UPDATE NDATT SET NDATT_ZeihyoType = 2, NDATT_TotalncomeTax = 110000 WHERE NDATT_ShainID = 1");
  auto f = Record(2025);
  EXPECT_EQ(f[49], "1");
  EXPECT_EQ(f[19], "");
  EXPECT_EQ(f[37], "");
  EXPECT_EQ(f[20], "110000");
  // 20,000,001 yen is no target: 19, 20, 38, 39 empty, 77 "0" and eight
  // empty fields; 20,000,000 yen is.
  Exec("UPDATE NDATT SET NDATT_ZeihyoType = 1, NDATT_TotalPayTotal = 20000001, "
       "NDATT_PayIncomeKojogoKin = 18000000, NDATT_IncomeKojoKinTotal = 1000000 WHERE NDATT_ShainID = 1");
  f = Record(2025);
  for (int k : {18, 19, 37, 38}) EXPECT_EQ(f[static_cast<size_t>(k)], "") << k + 1;
  EXPECT_EQ(f[76], "0");
  for (int k = 77; k <= 84; ++k) EXPECT_EQ(f[static_cast<size_t>(k)], "") << k + 1;
  Exec("UPDATE NDATT SET NDATT_TotalPayTotal = 20000000 WHERE NDATT_ShainID = 1");
  f = Record(2025);
  EXPECT_EQ(f[18], "18000000");
  EXPECT_EQ(f[19], "1000000");
  // Remarks of 301 full-width characters: cut to 600 bytes (300
  // characters); after a line break (one byte, kept as it is), byte 600
  // would split a character: 599 bytes.
  std::string wide;
  for (int k = 0; k < 301; ++k) wide += "あ";
  Exec("UPDATE NDATT SET NDATT_TekiyouH28 = '" + wide + "' WHERE NDATT_ShainID = 1");
  f = Record(2025);
  EXPECT_EQ(f[85].size(), 600u);
  Exec("UPDATE NDATT SET NDATT_TekiyouH28 = '\n" + wide + "' WHERE NDATT_ShainID = 1");
  f = Record(2025);
  EXPECT_EQ(f[85].size(), 599u);
  // A 2024 record naming a spouse with blanks on both sides adds one line
  // to the remarks list; 2023 adds none; no blanks add none.
  Exec("UPDATE NDATT SET NDATT_TekiyouH28 = '退職手当等　配偶者　100万円' WHERE NDATT_ShainID = 1");
  Year(2023);
  Record(2023);
  EXPECT_EQ(proc_.SalaryPaymentReport().GetRemarks(), "");
  Year(2024);
  Record(2024);
  EXPECT_EQ(proc_.SalaryPaymentReport().GetRemarks(), "社員コード：000001　氏名：社員1\n");
  Exec("UPDATE NDATT SET NDATT_TekiyouH28 = '配偶者100万円' WHERE NDATT_ShainID = 1");
  Record(2024);
  EXPECT_EQ(proc_.SalaryPaymentReport().GetRemarks(), "社員コード：000001　氏名：社員1\n");
  Year(2025);
  // Born in 平成: era code 4.
  Exec("UPDATE SHEDT SET SHEDT_BirthYMD = '1995-02-03 00:00:00' WHERE SHEDT_ShainID = 1");
  f = Record(2025);
  EXPECT_EQ(f[43], "4");
  EXPECT_EQ(f[44], "07");
}

TEST_F(K090EltaxRecordTest, NumbersOnlyWhileTheStoreIsUnlocked) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  num->SetAuthFlg(1);
  char own[39] = "", spouse[39] = "";
  ASSERT_EQ(num->SetMyNum("123456789018", own), 0);
  ASSERT_EQ(num->SetMyNum("234567890123", spouse), 0);
  company_.Row("MNHTT", {{"ShainID", "1"}, {"DispOrder", "0"}, {"PeriodEnd", "99991231"},
                         {"GUID", std::string("'") + own + "'"}});
  // The corporate number stored as text is written locked or not.
  company_.Row("MNHTT", {{"ShainID", "0"}, {"DispOrder", "0"}, {"PeriodEnd", "99991231"}, {"Reserve1", "'1234567890123'"}});
  Exec(std::string("UPDATE NDATT SET NDATT_HaiguushaName = '配偶者', NDATT_HaiguushaGUID = '") + spouse +
       "' WHERE NDATT_ShainID = 1");
  ASSERT_EQ(num->ReadMyNumber(0), 0);
  auto f = Record(2025);
  EXPECT_EQ(f[93], "1234567890123");
  EXPECT_EQ(f[94], "123456789018");
  EXPECT_EQ(f[98], "234567890123");
  // Before 2016 no numbers at all.
  Year(2015);
  f = Record(2015);
  EXPECT_EQ(f[93], "");
  EXPECT_EQ(f[94], "");
  EXPECT_EQ(f[98], "");
  Year(2025);
  num->Term();
  f = Record(2025);
  EXPECT_EQ(f[93], "1234567890123");
  EXPECT_EQ(f[94], "");
  EXPECT_EQ(f[98], "");
  EXPECT_EQ(f[96], "配偶者");
}

}  // namespace
