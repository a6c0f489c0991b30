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
#include "win/profile.h"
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
    Area(13, 101, "千代田区", "'0012345'", "'131016'");
    Area(13, 104, "新宿区", "NULL", "'131041'");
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
    ClNumMgr::Instance()->Term();
    company_.Close();
  }
  void Exec(const std::string& sql) { ASSERT_GE(company_.Srv()->Execute(sql.c_str()), 0) << sql; }
  void Area(int pref, int area, const char* name, const char* levyNo, const char* localCode = "NULL") {
    company_.Row("AREAT", {{"KenCode", std::to_string(pref)},
                           {"AreaCode", std::to_string(area)},
                           {"KenName", "'東京都'"},
                           {"ShityosonName", std::string("'") + name + "'"},
                           {"JichitaiCode", localCode},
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
  EXPECT_EQ(a.Str("//k:R0502AA230/@vr"), "230");
  EXPECT_EQ(a.Str("//k:R0502AB250/@vr"), "250");
  EXPECT_EQ(a.Num("count(//k:R0502AB250/@mvr)"), 0);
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
  EXPECT_EQ(a.Str("//k:AAC00300"), "2");
  EXPECT_EQ(a.Str("//k:AAC00400"), "2");
  // No NSUMT row: January to December, the levy counts 0, the sending
  // kind 0 + 1.
  EXPECT_EQ(a.Str("//k:AAB00100/*[3]"), "1");
  EXPECT_EQ(a.Str("//k:AAB00200"), "12");
  EXPECT_EQ(a.Str("//k:AAC00410"), "0");
  EXPECT_EQ(a.Str("//k:AAC00900"), "1");
  EXPECT_EQ(a.Num("count(//k:ABP00200)"), 2);
  K090ErXml b(files[1].string());
  EXPECT_EQ(b.Str("//k:AAC00300"), "2");
  EXPECT_EQ(b.Str("//k:AAC00400"), "1");
  EXPECT_EQ(b.Num("count(//k:ABP00200)"), 1);
  // No levy number for 新宿区: written empty.
  EXPECT_EQ(b.Str("//FORM_INF/SHITEI_NO"), "");
  EXPECT_EQ(b.Num("count(//FORM_INF/SHITEI_NO)"), 1);

  // The records hold the company's employees of the municipality: 社員1
  // paid 4,000,000 yen with the fixture's year tax 4,000,000 / 50 = 80,000
  // yen (a target: field 21 is the year's tax), 社員2 leaving on
  // 令和7年10月31日 (fields 60-63); 2025 is 令和7 (field 11).
  const auto records = a.All("//k:ABP00200");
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
  // The municipality table holds no agency short code: both files carry
  // an empty ORG2_CD, the run names their municipalities and does not
  // report plain success.
  EXPECT_NE(log.find("利用者ID：ab/c1234　会社名：ワーゲ商事\r\n"
                     "　　　提出先が受け付けない項目 2件（このまま出力しました）：\r\n"
                     "　　　　東京都千代田区（13101）：受付団体の略称コード（ORG2_CD）が空です。\r\n"
                     "　　　　東京都新宿区（13104）：受付団体の略称コード（ORG2_CD）が空です。\r\n"
                     "結果：提出先が受け付けない項目を含めて出力\r\n\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("　　出力処理件数 1件\r\n　　　　正常 0件\r\n　　　　提出先が受け付けない項目あり 1件\r\n"
                     "　　　　エラーあり 0件\r\n"),
            std::string::npos)
      << log;
  EXPECT_GT(+Stored().EltaxOutputDatetimeSokatu, 0);
  EXPECT_EQ(+proc_.GetRowDispData(0)->EltaxOutputDatetimeSokatu, +Stored().EltaxOutputDatetimeSokatu);
  EXPECT_EQ(proc_.GetResultText(), "");
}

// The forms' default namespace is a setting beside the portal's address:
// a new installation gets the published pattern's value written, each form
// of each file declares it and holds its items in it (the envelope in
// none, the value elements in the general one), read back with a strict
// namespace-aware parse; a value set there is the one written.
TEST_F(K090EltaxRunTest, TheFormsNamespaceIsTheSettingAndReadsBack) {
  const std::string ini = wp::ToHostPath(wp::ProgramFolderWin() + "DenshiShinseiInfo.ini");
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
  std::filesystem::remove(ini);
  ASSERT_EQ(Run(), 1);
  EXPECT_NE(reporttest::Bytes(ini).find("[ELTAX]\r\nNAMESPACE=http://eltax.jp/KOJIN_TOKUCYO\r\n"), std::string::npos)
      << reporttest::Bytes(ini);
  auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& file : files) {
    std::string problems;
    xmlDocPtr doc = xmlstrict::Read(file.string(), &problems);
    ASSERT_NE(doc, nullptr) << problems;
    xmlNodePtr unit = xmlDocGetRootElement(doc);
    EXPECT_EQ(unit->ns, nullptr) << "the envelope is in no namespace";
    std::vector<std::string> forms;
    for (xmlNodePtr a = unit->children; a; a = a->next)
      for (xmlNodePtr b = a->type == XML_ELEMENT_NODE ? a->children : nullptr; b; b = b->next)
        if (b->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(b->name), "TAX_DATA") == 0)
          for (xmlNodePtr f = b->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE || std::strncmp(reinterpret_cast<const char*>(f->name), "R0502A", 6) != 0)
              continue;
            ASSERT_NE(f->ns, nullptr) << f->name;
            EXPECT_EQ(f->ns->prefix, nullptr) << "declared as the default namespace";
            forms.push_back(std::string(reinterpret_cast<const char*>(f->name)) + " " +
                            reinterpret_cast<const char*>(f->ns->href));
            // A form's first item is in it too.
            xmlNodePtr item = f->children;
            while (item && item->type != XML_ELEMENT_NODE) item = item->next;
            ASSERT_NE(item, nullptr);
            ASSERT_NE(item->ns, nullptr);
            EXPECT_STREQ(reinterpret_cast<const char*>(item->ns->href), "http://eltax.jp/KOJIN_TOKUCYO");
          }
    EXPECT_EQ(forms, (std::vector<std::string>{"R0502AA230 http://eltax.jp/KOJIN_TOKUCYO",
                                               "R0502AB250 http://eltax.jp/KOJIN_TOKUCYO"}))
        << file;
    xmlFreeDoc(doc);
    EXPECT_EQ(CheckFile(file.string(), 2025), "") << file;
    EXPECT_EQ(xmlstrict::Lint(file.string()), "") << file;
  }
  // An office whose disclosed schema names another sets it, no new build.
  for (const auto& f : files) std::filesystem::remove(f);
  ASSERT_TRUE(WritePrivateProfileString("ELTAX", "NAMESPACE", "urn:x-office:kojin",
                                        (wp::ProgramFolderWin() + "DenshiShinseiInfo.ini").c_str()));
  ASSERT_EQ(Run(), 1);
  files = Files();
  ASSERT_EQ(files.size(), 2u);
  K090ErXml x(files[0].string());
  ASSERT_TRUE(x.Ok()) << x.Problems();
  EXPECT_EQ(x.Num("count(//*[namespace-uri() = 'urn:x-office:kojin'][starts-with(local-name(), 'R0502A')])"), 2);
  EXPECT_EQ(x.Num("count(//k:*)"), 0) << "the default was written over the setting";
}

// What would make a header field one the agency refuses is named before
// anything is written, each line with the company, the municipality or
// the employee and the field, for each procedure: a tax office number of
// ten digits (e-Tax), a municipality without its local-government code
// and both without the receiving office's short code (eLTAX), an employee
// named with ① and one living at an address with 髙 (outside JIS X 0208).
// The run that goes on writes its files, names them in its log and does
// not report plain success.
TEST_F(K090EltaxRunTest, HeaderFieldsTheAgencyRefusesAreNamedBeforeWriting) {
  Exec("UPDATE COMPT SET COMPT_GensenOfficeNo = '0123456789'");
  Exec("UPDATE SHEDT SET SHEDT_Name = '社員①' WHERE SHEDT_ShainID = 2");
  Exec("UPDATE SHEDT SET SHEDT_Address1 = '髙田馬場' WHERE SHEDT_ShainID = 3");
  Exec("UPDATE AREAT SET AREAT_JichitaiCode = NULL WHERE AREAT_AreaCode = 104");
  proc_.GetRowDispData(0)->EtaxOutput = 1;
  const std::string office = "　会社：税務署番号「0123456789」が５桁の数字ではありません。\r\n";
  const std::string people = "　000002　社員①：社員氏名「社員①」の「①」は提出先で使用できない文字です。\r\n"
                             "　000003　社員3：社員住所「髙田馬場」の「髙」は提出先で使用できない文字です。\r\n";
  const std::string areas = "　東京都千代田区（13101）：受付団体の略称コード（ORG2_CD）が空です。\r\n"
                            "　東京都新宿区（13104）：団体コードが空です（市区町村の設定を確認してください）。\r\n"
                            "　東京都新宿区（13104）：受付団体の略称コード（ORG2_CD）が空です。\r\n";
  const struct {
    long kind, count;
    std::string lines;
  } cases[] = {{0, 1, office}, {1, 3, office + people}, {2, 5, areas + people}};
  for (const auto& c : cases) {
    std::string text;
    long count = -1;
    ASSERT_EQ(proc_.ListHeaderFindings(c.kind, &text, &count), 0) << c.kind;
    EXPECT_EQ(count, c.count) << c.kind;
    EXPECT_EQ(text, "会社名：ワーゲ商事\r\n" + c.lines) << c.kind;
  }
  EXPECT_TRUE(Files().empty()) << "the check writes nothing";

  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Files().size(), 2u);
  const std::string log = RunLog();
  std::string inLog;
  for (size_t at = 0; at < areas.size() + people.size();) {
    const std::string all = areas + people;
    const size_t end = all.find("\r\n", at) + 2;
    inLog += "　　　" + all.substr(at, end - at);
    at = end;
  }
  EXPECT_NE(log.find("　　　提出先が受け付けない項目 5件（このまま出力しました）：\r\n" + inLog +
                     "結果：提出先が受け付けない項目を含めて出力\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("結果：成功"), std::string::npos) << log;
  EXPECT_NE(log.find("　　　　正常 0件\r\n　　　　提出先が受け付けない項目あり 1件\r\n"), std::string::npos) << log;
}

// The characters the agencies take are those of JIS X 0208 and ASCII:
// CP932's NEC and IBM extensions and its user area are outside.
TEST(K090Charset, OutsideTheAgenciesCharacterSet) {
  const struct {
    const char *text, *outside;
  } cases[] = {{"山田太郎", ""},         {"ﾔﾏﾀﾞ Taro-1", ""},  {"①丁目", "①"},     {"髙橋", "髙"},
               {"㈱ワーゲ", "㈱"},       {"Ⅲ号館", "Ⅲ"},       {"～－∥", ""},        {"\xF0\x40", "\xF0\x40"},
               {"熙凜", ""},             {"\xEA\xA5", "\xEA\xA5"}};
  for (const auto& c : cases) EXPECT_EQ(ClK090Proc::OutsideCharset(c.text), c.outside) << K090ErUtf8(c.text);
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
    records += K090ErXml(f.string()).Num("count(//k:ABP00200)");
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

// The payments the year-end rows lack are those whose taxable amount or
// tax the employee's row does not hold in that month's (that bonus's)
// place, whenever either was written: a changed December pay and a second
// bonus not yet adjusted are named by pay date and amounts, in the clerk's
// list and the run log, and the result is not plain success. A pay and a
// bonus the rows hold stay quiet though changed after the rows, and so do
// a bonus of the next year and an employee whose row holds all.
TEST_F(K090EltaxRunTest, PaymentsTheYearEndRowsLackAreNamedByAmountAndPayDate) {
  for (const char* t : {"BHEDT", "BCLDT"}) Exec(std::string("DELETE FROM ") + t);
  Exec("UPDATE NDATT SET NDATT_UpdateYMD = '2025-12-10 09:00:00'");
  // The rows as the year-end adjustment left them: 社員1's November and
  // December pays of 300,000 yen (tax 6,000 each), 社員2's July bonus of
  // 700,000 (tax 30,000), 社員3's December pay of 280,000 (tax 5,000).
  Exec("UPDATE NDATT SET NDATT_PayKinTaxation11 = 300000, NDATT_IncomeTaxKin11 = 6000, NDATT_PayKinTaxation12 = "
       "300000, NDATT_IncomeTaxKin12 = 6000 WHERE NDATT_ShainID = 1");
  Exec("UPDATE NDATT SET NDATT_BonusKinTaxation1 = 700000, NDATT_BonusIncomeTax1 = 30000 WHERE NDATT_ShainID = 2");
  Exec("UPDATE NDATT SET NDATT_PayKinTaxation12 = 280000, NDATT_IncomeTaxKin12 = 5000 WHERE NDATT_ShainID = 3");
  company_.Row("PCLDT", {{"GroupId", "0"}, {"CurrentPayYear", "2025"}, {"PayDate12", "'2025-12-25 00:00:00'"}});
  company_.Row("BCLDT", {{"ShoriYear", "2025"},
                         {"BonusDate1", "'2025-07-10 00:00:00'"},
                         {"BonusDate2", "'2025-12-30 00:00:00'"}});
  auto paid = [&](const char* table, const char* key, int id, int period, const char* amount, const char* tax) {
    company_.Row(table, {{key, std::to_string(period)},
                         {"ShainID", std::to_string(id)},
                         {"CreateYMD", "'2025-12-20 10:00:00'"},
                         {"UpdateYMD", "'2025-12-28 10:00:00'"},
                         {"ShikyuKinTaxationTotal", amount},
                         {"IncomeTaxJisitu", tax}});
  };
  paid("PHEDT", "PayYM", 1, 202512, "310000", "6200");             // changed: the row holds 300,000
  paid("PHEDT", "PayYM", 1, 202511, "300000", "6000");             // held, though stamped later
  paid("BHEDT", "ShoriYearCount", 2, 202501, "700000", "30000");   // July's, held
  paid("BHEDT", "ShoriYearCount", 2, 202502, "1234567", "60000");  // December's, not in the row
  paid("BHEDT", "ShoriYearCount", 2, 202601, "500000", "20000");   // the next year's
  paid("PHEDT", "PayYM", 3, 202512, "280000", "5000");             // held

  std::vector<StK090LATEPAY> late;
  ASSERT_EQ(proc_.GetLatePay(&late), 0);
  ASSERT_EQ(late.size(), 2u);
  EXPECT_EQ(std::vector<int>({+late[0].ShainID, late[0].Kind, +late[0].Period}), std::vector<int>({1, 1, 202512}));
  EXPECT_EQ(+late[0].Amount, 310000LL * 10000);
  EXPECT_EQ(+late[0].Tax, 6200LL * 10000);
  EXPECT_EQ(std::vector<int>({+late[1].ShainID, late[1].Kind, +late[1].Period}), std::vector<int>({2, 2, 202502}));
  EXPECT_EQ(+late[1].Amount, 1234567LL * 10000);
  EXPECT_EQ(+late[1].Tax, 60000LL * 10000);

  std::string text, lateText;
  long count = -1, lateCount = 0;
  ASSERT_EQ(proc_.ListLeftOut(2, &text, &count, &lateText, &lateCount), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lateCount, 2);
  const std::string one = "000001　社員1：給与 2025年12月（支給日 2025年12月25日） 310,000円 税 6,200円\r\n";
  const std::string two = "000002　社員2：賞与 2025年 第2回（支給日 2025年12月30日） 1,234,567円 税 60,000円\r\n";
  EXPECT_EQ(lateText, "会社名：ワーゲ商事\r\n　" + one + "　" + two);

  ASSERT_EQ(Run(), 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& f : files) EXPECT_EQ(CheckFile(f.string(), 2025), "") << f;
  const std::string log = RunLog();
  for (const std::string& line :
       {"年末調整のデータに含まれていない支払 2件（年末調整をやり直してください）：\r\n　　　　" + one + "　　　　" + two,
        std::string("結果：年末調整のデータにない支払を含めずに出力"), std::string("　　　　正常 0件"),
        std::string("　　　　年末調整のデータにない支払あり 1件")})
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
    EXPECT_EQ(x.Num(std::string("count(//k:") + c.summary + "/@mvr)"), c.year >= 2018 ? 1 : 0) << c.year;
    const auto rec = K090ErRecordTable::Split(x.Str("(//k:ABP00200)[1]"));
    EXPECT_EQ(rec.size(), c.fields) << c.year;
    if (c.year == 2019) {
      // Before 2020: the retiree of 千代田区 counted in AAC00500 (she left
      // on 31 October, after her pay period began); the record ends with
      // the levy number and three empty fields.
      EXPECT_EQ(x.Str("//k:AAC00500"), "1");
      EXPECT_EQ(x.Str("//k:AAC00100"), "1");
      EXPECT_EQ(x.Str("(//k:ABP00200)[1]").substr(x.Str("(//k:ABP00200)[1]").size() - 10), "0012345,,,");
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
  EXPECT_EQ(a.Str("//k:AAC00300"), "8");
  EXPECT_EQ(b.Str("//k:AAC00300"), "8");
  // The pay months entered: April (令和7年4月) to November.
  EXPECT_EQ(a.Str("//k:AAB00100/*[1]"), "5");
  EXPECT_EQ(a.Str("//k:AAB00100/*[2]"), "7");
  EXPECT_EQ(a.Str("//k:AAB00100/*[3]"), "4");
  EXPECT_EQ(a.Str("//k:AAB00200"), "11");
  EXPECT_EQ(a.Str("//k:AAC00410"), "5");
  EXPECT_EQ(a.Str("//k:AAC00420"), "1");
  EXPECT_EQ(a.Str("//k:AAC00900"), "2");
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
