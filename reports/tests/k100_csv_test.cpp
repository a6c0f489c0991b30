// The portal applications' display formats and files: the output folder's
// employee list and application CSV header, the union's per-employee CSVs,
// the rewrite of the application CSV before it is sent, the destination
// tables and the applicant data, on the engine of the test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClK100Proc.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "wlib/convymd.h"
#include "wm_testopencompany.h"
#include "xml_strict.h"

#include <libxml/xpath.h>

namespace {

namespace fs = std::filesystem;

// Amounts are integers with four implied decimals, so 12345670000 is 1,234,567 yen. The division
// to thousands cuts toward zero and the grouping comma is put in afterwards.
TEST(K100Format, AmountsStampsAndDates) {
  // 1,234,567 yen is 1,234 thousand; 999 yen rounds toward zero.
  EXPECT_EQ(ClK100Proc::AmountToText(12345670000LL, false), "1,234千円");
  EXPECT_EQ(ClK100Proc::AmountToText(9990000LL, false), "0千円");
  // Exact zero gives empty text, whereas 999 yen still prints as "0千円", so the blank depends on
  // the stored amount and not on the rounded one.
  EXPECT_EQ(ClK100Proc::AmountToText(0, false), "");
  // With the second argument true the figure is padded on the left to five places: 120000000 is
  // 12,000 yen, or 12 thousand, shown as three blanks and "12".
  EXPECT_EQ(ClK100Proc::AmountToText(120000000LL, true), "   12千円");
  EXPECT_EQ(ClK100Proc::AmountToText(-50000000000LL, false), "-5,000千円");

  // The date part depends on the formatter, so the test pins just the last six bytes: a blank,
  // hours and minutes, with the seconds dropped. The third argument leaves that tail off.
  const std::string stamp = ClK100Proc::TimestampToText("2024-03-05T14:07:59", true, false);
  EXPECT_EQ(stamp.substr(stamp.size() - 6), " 14:07");
  EXPECT_EQ(ClK100Proc::TimestampToText("2024-03-05T14:07:59", true, true), stamp.substr(0, stamp.size() - 6));
  // The sort key reads the displayed text back into one number, year down to minute: 2024-03-05
  // with " 09:07" becomes 202403050907. Display text and parser must therefore change together.
  EXPECT_EQ(ClK100Proc::TextToSortKey((stamp.substr(0, stamp.size() - 6) + " 09:07").c_str()), 202403050907.0);

  // The date must exist in the calendar: 29 February passes in the leap year 2024 and fails in
  // 2023, and month 13 fails. A refused text also sets the output to 0, which the starting value
  // -1 makes visible.
  const struct {
    const char* text;
    long ok, date;
  } dates[] = {{"2024/02/29", 1, 20240229}, {"2023/02/29", 0, 0}, {"", 0, 0}, {"abc", 0, 0}, {"2024/13/01", 0, 0}};
  for (const auto& d : dates) {
    long v = -1;
    EXPECT_EQ(ClK100Proc::TextToDate(d.text, &v), d.ok) << d.text;
    EXPECT_EQ(v, +d.date) << d.text;
  }
  EXPECT_STREQ(ClK100Proc::GetTargetName(0), "年金事務所（協会けんぽ）");
  EXPECT_STREQ(ClK100Proc::GetTargetName(1), "健康保険組合（組合管掌）");
  // An index past the two known targets yields an empty string rather than a null pointer.
  EXPECT_STREQ(ClK100Proc::GetTargetName(2), "");
}

// The nine characters that Windows forbids in file names become their full-width forms, so the
// name stays readable. Dots are left alone here, which is why GetAppFolder has to refuse a company
// name made of dots itself.
TEST(K100Format, FileSafeCompanyName) {
  EXPECT_EQ(ClK100Proc::FileSafeName("a\\b/c*d:e?f\"g<h>i|j"), "a￥b／c＊d：e？f”g＜h＞i｜j");
  // A double-byte character whose second byte is a backslash stays whole.
  EXPECT_EQ(ClK100Proc::FileSafeName("表示..\\"), "表示..￥");
}

// Fixture with an open test company, an initialised ClK100Proc and exactly one company row. Its
// helpers take Windows paths, as the program does, and map them to the host's file system.
class K100Files : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k100csv", true);
    // A skip or fatal failure inside Open returns from Open alone, so SetUp has to ask for it
    // before it touches the database.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(proc_.Init(), 0);
    // The company name becomes part of the application folder, so the row is replaced by a known
    // one. The value carries its own SQL quotes.
    company_.Srv()->Execute("DELETE FROM COMPT");
    company_.Row("COMPT", {{"CompanyName", "'テスト商事'"}});
  }
  // The number manager is a singleton whose password and authority flag some tests change. It is
  // ended after each test so that the next one doesn't inherit them.
  void TearDown() override {
    ClNumMgr::Instance()->Term();
  }
  static fs::path Host(const std::string& win) { return fs::path(wp::ToHostPath(win)); }
  static void Write(const std::string& win, const std::string& bytes) {
    // AppFolder returns an empty string when it fails, which would turn the path into a relative
    // one. This check catches that before a directory is created. The assertion leaves Write only;
    // the calling test goes on.
    ASSERT_TRUE(win.size() > 2 && win[1] == ':') << "not under a drive: " << win;
    fs::create_directories(Host(win).parent_path());
    // Binary mode keeps the line ends as given, which the byte-for-byte comparisons rely on. An
    // existing file is replaced.
    std::ofstream(Host(win), std::ios::binary) << bytes;
  }
  // Returns the raw bytes, and an empty string for a file that cannot be opened, so a missing file
  // shows up as a mismatch in the caller.
  static std::string Read(const std::string& win) {
    std::ifstream in(Host(win), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The folder comes back with its closing backslash, so callers append names directly. The check
  // is an EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
  std::string AppFolder(long procedure) {
    std::string f;
    EXPECT_EQ(proc_.GetAppFolder(procedure, &f), 0) << wmtest::Detail();
    return f;
  }
  // The number of an employee or member, stored as the program stores it.
  void Number(long code, long member, const char* number) {
    // DispOrder 0 stands for the employee and 1 upwards for a family member; PeriodEnd 99991231
    // leaves the entry open-ended. SetMyNum gets mn.GUID before the insert, because the row is
    // what ties the GUID to the person.
    StMNHTINFO mn{};
    mn.ShainID = static_cast<int32_t>(code), mn.DispOrder = static_cast<int32_t>(member), mn.PeriodEnd = 99991231;
    ASSERT_EQ(ClNumMgr::Instance()->SetMyNum(number, mn.GUID), 0);
    ASSERT_EQ(ClTblAcr::Instance()->InsertMnhtInfo(&mn, 1), 0) << wmtest::Detail();
  }
  // Members are destroyed in reverse order, so proc_ goes first and the company is still there
  // while it does. Keep this order of declaration.
  wmtest::OpenCompany company_;
  ClK100Proc proc_;
};

// ReadApplicationCsv is run with its last argument 0, which takes the employee list and the
// counts, and then with 1, which also fills the csv fields of the record from the CSV's header
// lines.
TEST_F(K100Files, EmployeeListAndHeader) {
  const std::string out = AppFolder(5) + "20240401_1\\";
  // Two dependants (8 + 16 fields), one with an empty living-together
  // field; then a line of 15 fields holds none; a quoted name keeps its comma.
  Write(out + "SHAINJOUHOU\\ShainID.csv",
        "000017,\"山田, 太郎\",19800101,1,x,x,20240401,x,"
        "0,山田花子,19820202,5,,1,20240401,2,"
        "1,山田一郎,20100303,6,1,0,20240401,3\r\n"
        "\r\n"
        "000123,鈴木次郎,19900505,2,x,x,20240402,x,1,a,2,3,4,5\r\n");
  // Three rows are there beforehand to show that the call replaces the vector's content: two
  // employees remain, and the blank line between them makes no row.
  std::vector<StK100CSVROW> rows(3);
  StK100SHINSEIINFO rec;
  rec.targetKind = 1;
  long total = 0;
  std::vector<long> counts;
  std::string csv;
  ASSERT_EQ(proc_.ReadApplicationCsv("20240401_1", &rows, &rec, 5, &total, &counts, &csv, 0), 1) << wmtest::Detail();
  // targetKind 1 leads to the KENPO folder. The pension office case below uses NENKIN.
  EXPECT_EQ(csv, out + "KENPO\\");
  ASSERT_EQ(rows.size(), 2u);
  // The unary plus passes gtest a temporary value instead of a reference to the member.
  EXPECT_EQ(+rows[0].code, 17);
  EXPECT_STREQ(rows[0].name, "山田, 太郎");
  EXPECT_EQ(rows[0].sex, 1);
  EXPECT_EQ(rows[0].lineDate, 20240401);
  ASSERT_EQ(rows[0].dependants.size(), 2u);
  EXPECT_STREQ(rows[0].dependants[0].name, "山田花子");
  EXPECT_EQ(rows[0].dependants[0].spouseFlag, 0);
  // An empty field is stored as -99, which keeps "not entered" apart from an entered 0.
  EXPECT_EQ(rows[0].dependants[0].together, -99);
  EXPECT_EQ(rows[0].dependants[0].change, 1);
  EXPECT_EQ(rows[0].dependants[1].reason, 3);
  // The second line's fields after the first eight don't fill a whole group of eight, so they are
  // dropped instead of giving a half-filled dependant.
  EXPECT_EQ(rows[1].dependants.size(), 0u);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(counts, (std::vector<long>{2, 0}));
  EXPECT_EQ(rec.csvLines, 1);  // one CSV per employee
  EXPECT_EQ(proc_.CountNotifications(rows, rec), 2);

  // The header of the union's numbered CSV: the first employee has none,
  // the second has sequence 1.
  Write(out + "KENPO\\KPFD0006_000123_001.csv", "12,997,20240401\r\nh2\r\nh3\r\n55555,x\r\nh5\r\nd,01,ab,1234\r\n");
  long seq = 0;
  std::string code;
  EXPECT_EQ(ClK100Proc::FindUnionCsv(csv.c_str(), &seq, &code), 1);
  EXPECT_EQ(seq, 1);
  // The code comes from the file name, KPFD0006_<code>_<sequence>, and keeps its leading zeros as
  // text.
  EXPECT_EQ(code, "000123");
  ASSERT_EQ(proc_.ReadApplicationCsv("20240401_1", &rows, &rec, 5, &total, &counts, &csv, 1), 1);
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rec.csvMediaSerial, "997");
  EXPECT_STREQ(rec.csvCreated, "20240401");
  EXPECT_STREQ(rec.csvOfficeNumber, "55555");
  EXPECT_STREQ(rec.csvSymbol1, "01");
  EXPECT_STREQ(rec.csvSymbol3, "1234");

  // Procedure 0 to a pension office: the header of SHFD0006 and its lines.
  const std::string out0 = AppFolder(0) + "r1\\";
  Write(out0 + "NENKIN\\SHFD0006.csv", "a,b,c,005,20240501\r\nh2\r\nh3\r\n22,ab,1234,67890\r\nh5\r\nd1\r\nd2\r\n");
  Write(out0 + "SHAINJOUHOU\\ShainID.csv", "000017,山田太郎,19800101,1,2,\"300,000\",0,300000,20240401,1\r\n");
  StK100SHINSEIINFO rec0;
  ASSERT_EQ(proc_.ReadApplicationCsv("r1", &rows, &rec0, 0, &total, &counts, &csv, 0), 1);
  ASSERT_EQ(rows.size(), 1u);
  // 300,000 yen is stored as 3,000,000,000 because of the four implied decimals. The quoted
  // "300,000" and the plain 300000 give the same amount.
  EXPECT_EQ(rows[0].payMoney, 3000000000LL);
  EXPECT_EQ(rows[0].payTotal, 3000000000LL);
  EXPECT_EQ(rows[0].acquisitionDate, 20240401);
  // Here csvLines counts the data lines, d1 and d2, after the five heading lines.
  EXPECT_EQ(rec0.csvLines, 2);
  ASSERT_EQ(proc_.ReadApplicationCsv("r1", &rows, &rec0, 0, &total, &counts, &csv, 1), 1);
  EXPECT_STREQ(rec0.csvMediaSerial, "005");
  EXPECT_STREQ(rec0.csvSymbol2, "ab");
  EXPECT_STREQ(rec0.csvOfficeNumber, "67890");
  // One listed employee makes one notification, although the CSV holds two data lines.
  EXPECT_EQ(proc_.CountNotifications(rows, rec0), 1);
}

// The texts are built from fixed positions in the sixth line: the employee at index 9, the spouse
// at 24 and the other dependants at 72 and 106, counted from 0.
TEST_F(K100Files, DependantCsvTexts) {
  const std::string path = AppFolder(5) + "x\\KENPO\\KPFD0006_000017_001.csv";
  std::vector<std::string> f(120);
  f[9] = "山田太郎", f[24] = "山田花子", f[72] = "山田一郎", f[106] = "山田次郎";
  // The lambda holds f by reference, so each call joins the fields as they are at that moment. The
  // second Write below depends on this.
  auto line = [&] {
    std::string s;
    for (size_t i = 0; i < f.size(); ++i) s += (i ? "," : "") + f[i];
    return s;
  };
  Write(path, "1\r\n2\r\n3\r\n4\r\n5\r\n" + line() + "\r\n");
  std::vector<std::string> names;
  ASSERT_EQ(ClK100Proc::GetDependantNames(path.c_str(), &names), 0);
  // The result has two entries: the employee, then the spouse and the dependants in one text.
  EXPECT_EQ(names, (std::vector<std::string>{"山田太郎", "山田花子、山田一郎、山田次郎"}));
  std::string text = "前\r\n";
  ClK100Proc::DescribeDependantCsv(path.c_str(), &text);
  // The description is appended after what the string already holds, followed by a line end.
  EXPECT_EQ(text, "前\r\n社員名 : 山田太郎、配偶者 : 山田花子、被扶養者 : 山田一郎、山田次郎\r\n");
  // An empty spouse takes its label along, and an empty dependant leaves no stray separator.
  f[24] = "", f[106] = "";
  Write(path, "1\r\n2\r\n3\r\n4\r\n5\r\n" + line() + "\r\n");
  text.clear();
  ClK100Proc::DescribeDependantCsv(path.c_str(), &text);
  EXPECT_EQ(text, "社員名 : 山田太郎、被扶養者 : 山田一郎\r\n");
  // A file without a sixth line has no data to describe, so the caller's text stays as it was.
  Write(path, "1\r\n2\r\n");
  text = "kept";
  ClK100Proc::DescribeDependantCsv(path.c_str(), &text);
  EXPECT_EQ(text, "kept");
}

// Each procedure's personal-number fields of a data line: with permission
// 1 the employee's or member's number, with 0 every one empty and the
// manager untouched; nothing else of the line moves.
TEST_F(K100Files, RewriteFillsEachProceduresNumberFields) {
  // The two stored numbers differ, so a member's number put into the employee's field, or the
  // reverse, is noticed.
  Number(17, 0, "123456789018");
  Number(17, 1, "210987654321");
  // Field positions are counted from 0. Procedure 5 needs two entries because the later dependants
  // lie at 77 and 110 for a pension office but at 78 and 112 for a union.
  const struct {
    long procedure, target;
    std::vector<size_t> fields;
  } cases[] = {{0, 0, {12}},         {1, 0, {10}},
               {2, 0, {39}},         {3, 1, {39}},
               {4, 0, {14}},         {5, 0, {13, 28, 77, 110}},
               {5, 1, {13, 28, 78, 112}}, {6, 0, {11, 24}}};
  const std::string folder = AppFolder(0) + "work\\";
  for (const auto& c : cases)
    for (long permission : {0, 1}) {
      SCOPED_TRACE("procedure " + std::to_string(c.procedure) + " target " + std::to_string(c.target) +
                   " permission " + std::to_string(permission));
      StK100SHINSEIINFO rec;
      rec.procedure = c.procedure, rec.targetKind = c.target;
      // The entered serial equals the one in the CSV, so the serial replacement has nothing to
      // change in this test.
      std::snprintf(rec.mediaSerial, sizeof rec.mediaSerial, "001");
      std::snprintf(rec.csvMediaSerial, sizeof rec.csvMediaSerial, "001");
      proc_.SetApplication(&rec, nullptr);
      std::vector<std::string> f(120);
      // Each field gets a value of its own, v0 to v119, so a field that is moved, lost or
      // overwritten shows up in the comparison.
      for (size_t i = 0; i < f.size(); ++i) f[i] = "v" + std::to_string(i);
      const bool members = c.procedure >= 5;
      // Procedures 5 and 6 use the six-digit code plus the member's DispOrder: k = 0 gives
      // "0000170", the employee, and k = 1 gives "0000171", the member. The others use the code
      // alone.
      for (size_t k = 0; k < c.fields.size(); ++k) f[c.fields[k]] = members ? "000017" + std::to_string(k % 2) : "000017";
      std::string data;
      for (size_t i = 0; i < f.size(); ++i) data += (i ? "," : "") + f[i];
      const std::string file = folder + (c.target == 0 ? "SHFD0006.csv" : "KPFD0006.csv");
      Write(folder + "UnityInputForm.xml", "<UNIF/>");
      // Five heading lines come first, because the rewrite looks for personal-number fields from
      // the sixth line on.
      Write(file, "h0,001,001,001\r\nh1\r\nh2\r\nh3\r\nh4\r\n" + data + "\r\n");
      ASSERT_EQ(proc_.RewriteApplicationCsv(folder.c_str(), permission, 0, c.target, 0), 0) << wmtest::Detail();
      // Reading the numbers needs authority, but the flag must be back at 0 afterwards whichever
      // permission was given.
      EXPECT_EQ(ClNumMgr::Instance()->GetAuthFlg(), 0);
      std::vector<std::string> lines;
      ClK100Proc::ReadTextLines(file.c_str(), &lines, 0);
      ASSERT_EQ(lines.size(), 6u);
      std::vector<std::string> got;
      ClK100Proc::SplitCsvLine(lines[5], &got);
      for (size_t k = 0; k < c.fields.size(); ++k) {
        // Without permission the field is emptied, so the internal key doesn't remain in the file.
        // With it, an odd k in a member procedure expects member 1's number and the rest expect
        // the employee's.
        const char* want = permission == 0 ? "" : members && k % 2 ? "210987654321" : "123456789018";
        f[c.fields[k]] = want;
      }
      // The split of the line ends in one empty element after the 120 fields, so the expected list
      // needs a 121st.
      f.emplace_back();
      EXPECT_EQ(got, f);
    }
}

// Attorney data, media serials and quoting: entered 998 against 997 in the
// CSV; a union's per-employee files take 998 + offset, past 999 from 1.
TEST_F(K100Files, RewriteAttorneyAndSerialKeepsOtherLinesByteForByte) {
  const std::string folder = AppFolder(0) + "work\\";
  StK100SHINSEIINFO rec;
  rec.procedure = 0;
  std::snprintf(rec.mediaSerial, sizeof rec.mediaSerial, "998");
  std::snprintf(rec.csvMediaSerial, sizeof rec.csvMediaSerial, "997");
  std::snprintf(rec.attorneyNumber, sizeof rec.attorneyNumber, "12345678901");
  std::snprintf(rec.attorneyFamily, sizeof rec.attorneyFamily, "社労");
  std::snprintf(rec.attorneyGiven, sizeof rec.attorneyGiven, "士郎");
  proc_.SetApplication(&rec, nullptr);
  // These lines hold what a parse and rebuild would normalise: blanks around quotes, doubled
  // quotes in an unquoted field and a double-byte character before a backslash. They have to come
  // back unchanged.
  const std::string kept1 = "\"line 1\" , with \"\"odd\"\" ,quoting", kept3 = "22,\"a,b\",表示\\,x";
  // The fourth record ends in a bare line feed, and the fifth has a line break inside its quotes.
  // That break belongs to the field, so the record starting with 000000 is the sixth.
  Write(folder + "SHFD0006.csv", "x,y,z,997,20240401\r\n" + kept1 + "\r\nagent,2\r\n" + kept3 +
                                     "\n\"multi\r\nline\",4\r\n000000,\"名,前\",,,,,,,,,,,000000\r\n");
  ASSERT_EQ(proc_.RewriteApplicationCsv(folder.c_str(), 0, 1, 0, 0), 0);
  EXPECT_EQ(Read(folder + "SHFD0006.csv"), ",,12345678901,998,20240401\r\n" + kept1 + "\r\n社労　士郎,2\r\n" + kept3 +
                                               "\n\"multi\r\nline\",4\r\n000000,\"名,前\",,,,,,,,,,,\r\n");

  // A union's per-employee files (procedure 5): the serial goes into the
  // CSV and the input form.
  rec.procedure = 5, rec.targetKind = 1;
  // The literals are CP932 while the declaration says UTF-8, hence the conversion. The first
  // fragment is a decoy whose Value 7 must survive; the right one is known by its area-id.
  const std::string form = wp::Cp932ToUtf8(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UNIF xmlns=\"urn:test:unif\"><Body>"
      "<Fragment area-id=\"other\"><Label>x</Label><A/><Value>7</Value></Fragment>"
      "<Fragment area-id=\"2rxyBnpJALLNHoMN\"><Label>媒体通番</Label><Subject/><Value>old</Value></Fragment>"
      "</Body></UNIF>");
  const struct {
    long offset;
    const char* csv;
    // The CSV takes three digits and the form the plain number: 998 + 2 is 1000, which wraps to 1,
    // written "001" in the CSV and "1" in the form.
    const char* formValue;
  } serials[] = {{0, "998", "998"}, {1, "999", "999"}, {2, "001", "1"}};
  // The CSV lies in the attachments folder, the form one folder up.
  const std::string att = folder + "Attachments\\";
  for (const auto& s : serials) {
    SCOPED_TRACE(s.offset);
    // Both files are written anew for each offset, since the previous round has already changed
    // them.
    Write(att + "KPFD0006.csv", "12,997,20240401\r\nh\r\n");
    Write(folder + "UnityInputForm.xml", form);
    ASSERT_EQ(proc_.RewriteApplicationCsv(att.c_str(), 0, 0, 1, s.offset), 0);
    EXPECT_EQ(Read(att + "KPFD0006.csv"), std::string("12,") + s.csv + ",20240401\r\nh\r\n");
    const std::string xml = Read(folder + "UnityInputForm.xml");
    EXPECT_NE(xml.find(std::string("<Subject/><Value><![CDATA[") + s.formValue + "]]></Value>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Value>7</Value>"), std::string::npos);
  }
  // A form that cannot be loaded ends the rewrite before the file is written.
  fs::remove(Host(folder + "UnityInputForm.xml"));
  Write(att + "KPFD0006.csv", "12,997,20240401\r\n");
  EXPECT_EQ(proc_.RewriteApplicationCsv(att.c_str(), 0, 0, 1, 0), -1);
  EXPECT_EQ(Read(att + "KPFD0006.csv"), "12,997,20240401\r\n");
}

// A rewrite with permission 1 changes the number manager's state while it works. The password and
// flag that the session had before must both be found again afterwards.
TEST_F(K100Files, RewriteWithLockedNumbersRestoresTheSession) {
  const std::string folder = AppFolder(0) + "work\\";
  StK100SHINSEIINFO rec;
  proc_.SetApplication(&rec, nullptr);
  ClNumMgr* nm = ClNumMgr::Instance();
  ASSERT_EQ(nm->SetPass("kept-secret"), 0);
  nm->SetAuthFlg(1);
  Write(folder + "SHFD0006.csv", "a\r\nb\r\nc\r\nd\r\ne\r\n000017,,,,,,,,,,,,000017\r\n");
  ASSERT_EQ(proc_.RewriteApplicationCsv(folder.c_str(), 1, 0, 0, 0), 0) << wmtest::Detail();
  char pass[ClNumMgr::kPassSize];
  ASSERT_EQ(nm->GetPass(pass), 0);
  EXPECT_STREQ(pass, "kept-secret");
  EXPECT_EQ(nm->GetAuthFlg(), 1);
  // Without a record the rewrite refuses.
  ClK100Proc bare;
  EXPECT_EQ(bare.RewriteApplicationCsv(folder.c_str(), 0, 0, 0, 0), -10007);
}

TEST_F(K100Files, DestinationTablesTakeRowsValidToday) {
  char exe[MAX_PATH] = {};
  // The path ends in a backslash, so the RTF folder name can follow directly.
  ClEnvMgr::Instance()->GetExePath(exe);
  const std::string rtf = std::string(exe) + "RTF\\";
  std::vector<StK100TEISHUTSUSAKI> unions;
  // A missing table is an error, not an empty list, and the detail message names the file so that
  // the user can tell which one is absent.
  EXPECT_EQ(proc_.ReadDestinationTable(&unions, 1), -10026);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("SC009_健康保険組合に関わる手続の提出先_提出先情報.csv"),
            std::string::npos);
  // UTF-8 with a mark, as the portal ships them: a heading, a row valid
  // today, one ended, one without a last day, one not yet begun.
  const std::string table = wp::Cp932ToUtf8(
      "id,from,to,name,detail,x,y,code\r\n"
      "11,2000/01/01,2099/12/31,中央健保,\"詳細,その一\",,,00000011\r\n"
      "12,2000/01/01,2001/12/31,旧健保,d,,,12\r\n"
      "13,2000/01/01,,終日なし,d,,,13\r\n"
      "14,2098/01/01,2099/12/31,未来健保,d,,,14\r\n");
  Write(rtf + "SC009_健康保険組合に関わる手続の提出先_提出先情報.csv", "\xEF\xBB\xBF" + table);
  ASSERT_EQ(proc_.ReadDestinationTable(&unions, 1), 0);
  // Row 11 alone remains. A row needs both dates, with today between them, so the blank last day
  // of row 13 drops it instead of leaving it open-ended.
  ASSERT_EQ(unions.size(), 1u);
  EXPECT_EQ(+unions[0].id, 11);
  EXPECT_STREQ(unions[0].name, "中央健保");
  EXPECT_STREQ(unions[0].detail, "詳細,その一");
  // The code is kept as text, so its leading zeros stay, while the id is a number.
  EXPECT_STREQ(unions[0].code, "00000011");
  std::vector<std::string> lines;
  ClK100Proc::ReadTextLines((rtf + "SC009_健康保険組合に関わる手続の提出先_提出先情報.csv").c_str(), &lines, 65001);
  // CountValidRows applies the same date test to raw lines; the heading isn't counted because it
  // holds no dates.
  EXPECT_EQ(ClK100Proc::CountValidRows(lines), 1);

  // This table is written without the byte order mark, so the reader must take UTF-8 either way.
  Write(rtf + "SC003_年金事務所に関わる手続の提出先_提出先判定住所.csv",
        wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,東京都,千代田区\r\n8,2000/01/01,2000/12/31,東京都,港区\r\n"));
  std::vector<StK100TEISHUTSUAREA> areas;
  ASSERT_EQ(proc_.ReadAreaTable(&areas), 0);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].officeId, 7);
  EXPECT_STREQ(areas[0].prefecture, "東京都");
  EXPECT_STREQ(areas[0].municipality, "千代田区");
  std::vector<StK100TEISHUTSUSAKI> offices;
  // Kind 0 reads a different file from kind 1, and that one hasn't been written.
  EXPECT_EQ(proc_.ReadDestinationTable(&offices, 0), -10026);
}

// The inputs are stored as numbered items, each one a CSV line. Saving must change either the
// whole set or nothing.
TEST_F(K100Files, ApplicantInputsAllOrNothing) {
  StK100SHINSEIINFO rec;
  std::snprintf(rec.postal, sizeof rec.postal, "100-0001");
  rec.prefectureIndex = 13;
  std::snprintf(rec.officeName, sizeof rec.officeName, "本社,東京");
  std::snprintf(rec.agentName, sizeof rec.agentName, "代行");
  rec.unionId = 11;
  ASSERT_EQ(proc_.SaveApplicantInputs(rec), 0) << wmtest::Detail();
  std::string item;
  ASSERT_EQ(proc_.GetSavedInput(&item, 1), 0);
  // The office name holds a comma, so it is quoted on saving and comes back whole at index 5 when
  // split. Empty texts keep their places and unset numbers are written as 0.
  EXPECT_EQ(item, "100-0001,13,,,,\"本社,東京\",,,,,,0,0");
  std::vector<std::string> f;
  ASSERT_EQ(ClK100Proc::SplitCsvLine(item, &f), 0);
  EXPECT_EQ(f[5], "本社,東京");
  ASSERT_EQ(proc_.GetSavedInput(&item, 8), 0);
  EXPECT_EQ(item, ",,,,0,0,0,11");
  ASSERT_EQ(proc_.GetSavedInput(&item, 9), 0);
  EXPECT_EQ(item, "代行,");
  EXPECT_EQ(proc_.GetSavedInput(&item, 10), -10102);

  // Item 7 over the 256 bytes a row keeps once its quotes are doubled: no
  // item changes.
  StK100SHINSEIINFO big = rec;
  std::snprintf(big.postal, sizeof big.postal, "999-9999");
  // Each memset stops one byte short of the array's end, which leaves the terminator in place. The
  // street consists of quotes because each is doubled in CSV, so the stored length exceeds the
  // entered one.
  std::memset(big.appStreet, '"', sizeof big.appStreet - 1);
  std::memset(big.appRest, 'b', sizeof big.appRest - 1);
  std::memset(big.appFamily, 'c', sizeof big.appFamily - 1);
  std::memset(big.appGiven, 'd', sizeof big.appGiven - 1);
  std::memset(big.appCity, 'e', sizeof big.appCity - 1);
  EXPECT_EQ(proc_.SaveApplicantInputs(big), -10007);
  // Item 1 would have fitted with its new postal code. The old one still being there shows that
  // the failure of item 7 held back the earlier items too.
  ASSERT_EQ(proc_.GetSavedInput(&item, 1), 0);
  EXPECT_EQ(item.substr(0, 8), "100-0001");
}

TEST_F(K100Files, DotsOnlyCompanyNameIsRefused) {
  // A folder called ".." would lead one level up instead of naming the company, so the call fails
  // and leaves the caller's string alone.
  company_.Srv()->Execute("UPDATE COMPT SET COMPT_CompanyName = '..'");
  std::string folder = "kept";
  EXPECT_EQ(proc_.GetAppFolder(0, &folder), -10017);
  EXPECT_EQ(folder, "kept");
  company_.Srv()->Execute("UPDATE COMPT SET COMPT_CompanyName = '../x'");
  ASSERT_EQ(proc_.GetAppFolder(0, &folder), 0);
  // The slash becomes full-width before the path is put together, so "..／x" is one ordinary folder
  // name and doesn't climb.
  EXPECT_NE(folder.find("\\..／x\\被保険者資格取得届"), std::string::npos) << folder;
}

TEST(K100Format, NoticeKinds) {
  EXPECT_STREQ(ClK100Proc::GetNoticeKindName("8"), "納付情報のお知らせ");
  EXPECT_STREQ(ClK100Proc::GetNoticeKindName("1"), "通常のお知らせ");
  // The whole text has to match, so "01" isn't taken for "1". Unknown kinds and null both give an
  // empty string.
  for (const char* none : {"7", "0", "01", ""}) EXPECT_STREQ(ClK100Proc::GetNoticeKindName(none), "") << none;
  EXPECT_STREQ(ClK100Proc::GetNoticeKindName(nullptr), "");
}

// The synthetic templates of testdata/portal copied into a working folder
// and filled; what a form holds is read back as text.
class K100Forms : public K100Files {
 protected:
  void SetUp() override {
    K100Files::SetUp();
    // The base SetUp may have skipped or failed, and that doesn't end this function by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    Fresh();
  }
  // The templates, as the submission copies them before each fill.
  void Fresh() {
    char exe[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetExePath(exe);
    for (const char* form : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"}) {
      std::ifstream in(std::string(WM_TESTDATA) + "/portal/" + form, std::ios::binary);
      std::stringstream t;
      t << in.rdbuf();
      // Each template goes to two places: the working folder, whose copy PrepareForms fills, and
      // the RTF folder under the program's path.
      Write(work_ + form, t.str());
      Write(std::string(exe) + "RTF\\" + form, t.str());
    }
  }
  // Read back after the strict parse: the filled form is still XML the
  // portal takes, every prefix declared.
  std::string Form(const char* name) {
    EXPECT_EQ(xmlstrict::Check(Host(work_ + name).string()), "") << name;
    // The file is UTF-8, but the literals it is compared with are CP932, so the text is converted
    // back.
    return wp::Utf8ToCp932(Read(work_ + name));
  }
  // The value written into the holder that follows `anchor`.
  static std::string ValueAfter(const std::string& xml, const std::string& anchor) {
    const size_t at = xml.find(anchor);
    if (at == std::string::npos) return "<no " + anchor + ">";
    const size_t v = xml.find("<Value>", at), end = xml.find("</Value>", v);
    // If an empty element comes before the next filled one, it is the holder meant here. Without
    // this test the search would run on and return a later field's value.
    if (xml.find("<Value/>", at) < v) return "";  // left empty
    std::string s = xml.substr(v + 7, end - v - 7);
    // The CDATA opening is 9 characters and its closing 3, so 12 come off the length and the bare
    // value remains.
    if (s.rfind("<![CDATA[", 0) == 0) s = s.substr(9, s.size() - 12);
    return s;
  }
  const std::string work_ = "C:\\Temp\\forms\\";
};

TEST_F(K100Forms, InputFormOfAPensionOffice) {
  // The record's codes differ from the form's: 0 is written as 3, while 1 and 2 keep their values.
  const struct {
    long sex;
    const char* b032;
  } sexes[] = {{1, "1"}, {0, "3"}, {2, "2"}};
  for (const auto& c : sexes) {
    SCOPED_TRACE(c.sex);
    Fresh();
    StK100SHINSEIINFO rec;
    rec.appSex = c.sex;
    std::snprintf(rec.postal, sizeof rec.postal, "123-4567");
    std::snprintf(rec.officeSymbol1, sizeof rec.officeSymbol1, "01");
    std::snprintf(rec.officeSymbol2, sizeof rec.officeSymbol2, "ab");
    std::snprintf(rec.officeSymbol3, sizeof rec.officeSymbol3, "ｱｲｳ");
    std::snprintf(rec.officeName, sizeof rec.officeName, "本社1-2");
    StK100TEISHUTSUSAKI dest;
    std::snprintf(dest.name, sizeof dest.name, "千代田年金事務所");
    ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, &dest), 0) << wmtest::Detail();
    const std::string xml = Form("UnityInputForm.xml");
    EXPECT_EQ(ValueAfter(xml, "columnid=\"B032\""), c.b032);
    // The hyphen of the postal code is dropped, as the form takes the digits alone.
    EXPECT_EQ(ValueAfter(xml, "area-id=\"AhRVKKmU5Fsr3uL5\""), "1234567");
    // The three symbols are joined into one value. The half-width kana are widened, but the digits
    // and letters stay half-width, unlike in the office name below.
    EXPECT_EQ(ValueAfter(xml, "area-id=\"vds5VuZ7stvTAhNU\""), "01abアイウ");
    EXPECT_EQ(ValueAfter(xml, "area-id=\"EnaXxth5AgY4wgrp\""), "本社１‐２") << "a Value inserted where none was";
    EXPECT_EQ(ValueAfter(xml, "columnid=\"S031\""), "千代田年金事務所");
    EXPECT_EQ(ValueAfter(xml, "columnid=\"S091\""), "") << "not the union's column";
    EXPECT_EQ(ValueAfter(xml, "columnid=\"B099\""), "keep");
    EXPECT_EQ(ValueAfter(xml, "area-id=\"zzzzOtherArea000\""), "kept");
    // Choosing a procedure takes two changes: an entry in the list of selected procedures and a
    // mark on the procedure itself. The other procedure must stay unmarked.
    EXPECT_NE(xml.find("<SelectedProcedure pid=\"004011305001653f0004p32-okoo-ieki-4df1-62do8p9o8tyh001\"/>"),
              std::string::npos);
    EXPECT_NE(xml.find("pid=\"004011305001653f0004p32-okoo-ieki-4df1-62do8p9o8tyh001\" selected=\"yes\""),
              std::string::npos);
    EXPECT_EQ(xml.find("pid=\"006000012070001f0007lrr-sve7-ct2m-4dei-fkqxsz1sm342001\" selected"), std::string::npos);
    EXPECT_EQ(proc_.GetReferenceNumber(), "") << "a new application reads no receipt number";
  }
}

TEST_F(K100Forms, InputFormOfAUnionAndACorrection) {
  StK100SHINSEIINFO rec;
  rec.mode = 1, rec.targetKind = 1, rec.procedure = 5;
  std::snprintf(rec.mediaSerial, sizeof rec.mediaSerial, "007");
  std::snprintf(rec.unionCode, sizeof rec.unionCode, "00000000");
  StK100TEISHUTSUSAKI dest;
  std::snprintf(dest.name, sizeof dest.name, "中央健保");
  // A correction without the number it corrects is refused, the forms
  // as they were.
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, &dest), -10007);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("受付番号"), std::string::npos);
  // The list of procedures is still empty, so the refusal came before the form was written.
  EXPECT_NE(Form("UnityInputForm.xml").find("<SelectedProcedures>\n\t</SelectedProcedures>"), std::string::npos);
  // The status detail's number stays and goes into AppNum of every form.
  proc_.SetReferenceNumber("2024000000000123");
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, &dest), 0) << wmtest::Detail();
  std::string xml = Form("UnityInputForm.xml");
  EXPECT_EQ(proc_.GetReferenceNumber(), "2024000000000123");
  for (const char* name : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"}) {
    std::string problems;
    xmlDocPtr doc = xmlstrict::Read(Host(work_ + name).string(), &problems);
    ASSERT_TRUE(doc) << name << ": " << problems;
    xmlXPathContextPtr x = xmlXPathNewContext(doc);
    // local-name() finds the element whatever namespace the form declares, without registering a
    // prefix.
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST "//*[local-name()='AppNum']", x);
    ASSERT_TRUE(o && o->nodesetval && o->nodesetval->nodeNr == 1) << name;
    xmlChar* t = xmlNodeGetContent(o->nodesetval->nodeTab[0]);
    EXPECT_STREQ(reinterpret_cast<const char*>(t), "2024000000000123") << name;
    // libxml2 hands over a copy of the text, which the caller frees. The result's nodes belong to
    // the document, so the document is freed last.
    xmlFree(t);
    xmlXPathFreeObject(o);
    xmlXPathFreeContext(x);
    xmlFreeDoc(doc);
  }
  // The form takes the serial as a plain number, so "007" becomes 7.
  EXPECT_EQ(ValueAfter(xml, "area-id=\"2rxyBnpJALLNHoMN\""), "7");
  EXPECT_EQ(ValueAfter(xml, "area-id=\"LSMd2b558FbnCUey\""), "9111111111111") << "an individual";
  EXPECT_EQ(ValueAfter(xml, "columnid=\"S091\""), "中央健保");
  EXPECT_EQ(ValueAfter(xml, "columnid=\"B001\""), "");
  Fresh();
  rec.corporate = 1;
  std::snprintf(rec.corporateNumber, sizeof rec.corporateNumber, "1234567890123");
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, &dest), 0);
  xml = Form("UnityInputForm.xml");
  EXPECT_EQ(ValueAfter(xml, "area-id=\"LSMd2b558FbnCUey\""), "1234567890123");
  EXPECT_EQ(ValueAfter(xml, "columnid=\"B001\""), "1234567890123");
}

// The logs of a fill: 27000 in both logs with the company and procedure,
// and in the personal-number log one 27001 per corporate number written
// (column B001, and the union's fragment).
TEST_F(K100Forms, FillsAreLogged) {
  ClLogMgr* log = ClLogMgr::Instance();
  ClMnLogMgr* mn = ClMnLogMgr::Instance();
  ASSERT_EQ(log->Init(), 0);
  // Counts the lines that hold the text, not the occurrences within a line. A log that doesn't
  // exist counts as 0.
  auto count = [](const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(what) != std::string::npos;
    return n;
  };
  // The counts below are exact, so old logs go first. The error code keeps remove from throwing
  // when there is none.
  std::error_code ec;
  fs::remove(log->LogPath(), ec);
  fs::remove(mn->LogPath(), ec);
  StK100SHINSEIINFO rec;
  rec.targetKind = 1, rec.procedure = 5;
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, nullptr), 0);
  EXPECT_EQ(count(log->LogPath(), "\t8100\t27000\t5"), 1);
  EXPECT_EQ(count(log->LogPath(), wp::Cp932ToUtf8("テスト商事")), 1) << "the log is UTF-8";
  EXPECT_EQ(count(mn->LogPath(), "\t8100\t27000\t5"), 1);
  EXPECT_EQ(count(mn->LogPath(), "\t8100\t27001\t5"), 0) << "an individual";
  Fresh();
  rec.corporate = 1;
  std::snprintf(rec.corporateNumber, sizeof rec.corporateNumber, "1234567890123");
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, nullptr), 0);
  // The two lines are those of column B001 and the fragment. The first fill, for an individual,
  // added none.
  EXPECT_EQ(count(mn->LogPath(), "\t8100\t27001\t5"), 2);
  EXPECT_EQ(count(mn->LogPath(), "1234567890123"), 0) << "the number itself is not logged";
  log->Term();
  ClMnLogMgr::Release();
}

TEST_F(K100Forms, AttachmentFormNamesTheFilesInOrder) {
  StK100SHINSEIINFO rec;
  // The files are numbered in a fixed order: the CSV comes first under its own name, then the
  // certificate as 001, then the attachments from 002. Each keeps its extension as entered,
  // capitals included.
  rec.attorneyFlag = 1;
  std::snprintf(rec.certificatePath, sizeof rec.certificatePath, "C:\\Docs\\証明.PDF");
  StK100TENPUINFO t;
  std::snprintf(t.name, sizeof t.name, "賃金台帳-1");
  std::snprintf(t.fileName, sizeof t.fileName, "台帳.pdf");
  rec.attachments.push_back(t);
  ASSERT_EQ(proc_.PrepareForms(work_.c_str(), &rec, nullptr), 0) << wmtest::Detail();
  const std::string xml = Form("UnityAttachmentInputForm.xml");
  EXPECT_NE(xml.find("attName=\"組合の添付\"><FileName>u</FileName>"), std::string::npos) << "another procedure's";
  EXPECT_NE(xml.find("attName=\"添付書類０１\"><FileName>SHFD0006.csv</FileName>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("attName=\"提出代行に関する証明書\"><FileName>shutoku_attach_001.PDF</FileName>"),
            std::string::npos);
  EXPECT_NE(xml.find("attName=\"賃金台帳‐１\"><FileName>shutoku_attach_002.pdf</FileName>"), std::string::npos);
  EXPECT_NE(xml.find("attName=\"添付四\"><FileName>d</FileName>"), std::string::npos) << "beyond the files: kept";
}

TEST_F(K100Forms, LabelsAndMissingForms) {
  // Kind 2 looks up the input form, by column, form or fragment id, and kind 1 the attachment
  // form. An id with no label comes back as its own label with result 0, so the caller has
  // something to show.
  const struct {
    long kind;
    const char* id;
    const char* label;
  } cases[] = {{2, "B004", "申請者情報-郵便番号"},
               {2, "B099", "申請者情報"},
               {2, "S091", "健康保険組合名称"},
               {2, "F04", "事業所情報-媒体通番"},
               {2, "2rxyBnpJALLNHoMN", "事業所情報-媒体通番"},
               {2, "UNKNOWN", "UNKNOWN"},
               {1, "A03-004011305001653f0004p32-okoo-ieki-4df1-62do8p9o8tyh001", "添付二"},
               {1, "A99", "A99"}};
  for (const auto& c : cases) {
    std::string label;
    EXPECT_EQ(proc_.GetFormLabel(c.kind, c.id, &label), 0) << c.id;
    EXPECT_EQ(label, c.label) << c.id;
  }
  std::string label;
  // Kinds outside 1 and 2 fail, with different codes for 0 and 3.
  EXPECT_EQ(proc_.GetFormLabel(0, "B004", &label), -10007);
  EXPECT_EQ(proc_.GetFormLabel(3, "B004", &label), -1);
  StK100SHINSEIINFO rec;
  // A folder without the forms and a null folder are told apart: -10026 is also the code for a
  // missing table, -10007 the one for refused input.
  EXPECT_EQ(proc_.PrepareForms("C:\\Temp\\noforms\\", &rec, nullptr), -10026);
  EXPECT_EQ(proc_.PrepareForms(nullptr, &rec, nullptr), -10007);
}

}  // namespace
