// The portal applications' CSV split and join, and the saved applications
// in DLGIT on the engine of the test run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK100Proc.h"
#include "TblRecords.h"
#include "win/paths.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"

namespace {

using K100Fields = std::vector<std::string>;

// Blanks around a bare field are trimmed, those inside quotes kept, and a doubled quote becomes
// one. Every result also ends in one extra empty field: ",," has two commas, so three fields, and
// gives four.
TEST(K100Csv, SplitsQuoteAware) {
  const struct {
    std::string line;
    K100Fields want;
  } cases[] = {
      {"a,\"b\", c", {"a", "b", "c", ""}},
      {"\"x,y\",z", {"x,y", "z", ""}},
      {"\"he said \"\"hi\"\"\",", {"he said \"hi\"", "", ""}},
      {",,", {"", "", "", ""}},
      {"1, 2 ,\" 3 \"", {"1", "2", " 3 ", ""}},
      // CP932 names whose second byte is a backslash or a quote-free byte.
      {"表示,ソフト", {"表示", "ソフト", ""}},
      {"\"a\r\nb\",c", {"a\r\nb", "c", ""}},
  };
  for (const auto& c : cases) {
    K100Fields f;
    ASSERT_EQ(ClK100Proc::SplitCsvLine(c.line, &f), 0) << c.line;
    EXPECT_EQ(f, c.want) << c.line;
  }
  // The seeded vector shows that a refused empty line leaves the caller's fields as they were.
  K100Fields kept = {"untouched"};
  EXPECT_NE(ClK100Proc::SplitCsvLine("", &kept), 0);
  EXPECT_EQ(kept, K100Fields{"untouched"});
}

// The flags in q remember which fields were quoted, so "a" gets back quotes it does not need. The
// extra empty field that the split appends must not come back as a trailing comma.
TEST(K100Csv, JoinKeepsQuotingAndQuotesNewCommas) {
  for (const std::string line : {"\"a\",b,\"c,d\",,\"e\"\"f\"", "0001,\"山田\",\"\",x", "plain,line"}) {
    K100Fields f;
    std::vector<char> q;
    ASSERT_EQ(ClK100Proc::SplitCsvLine(line, &f, &q), 0);
    EXPECT_EQ(ClK100Proc::JoinCsvLine(f, &q), line);
  }
  // Without flags a field is quoted only when its text needs it, for a comma or a quote. The last
  // empty field is dropped.
  EXPECT_EQ(ClK100Proc::JoinCsvLine({"a", "b,c", "d\"e", ""}), "a,\"b,c\",\"d\"\"e\"");
}

// The third field and the tenth are replaced. A line of nine fields has no dependants, and masking
// must not add a tenth.
TEST(K100Csv, MaskHidesEmployeeAndDependantNames) {
  std::string out;
  ASSERT_EQ(ClK100Proc::MaskSavedLine("123,17,山田太郎,1,5,組合,0,-1,-1,山田花子、山田一郎", &out), 0);
  EXPECT_EQ(out, "123,17,## 社員名(マスキング) ##,1,5,組合,0,-1,-1,## 社員名(マスキング) ##");
  ASSERT_EQ(ClK100Proc::MaskSavedLine("123,17,山田太郎,0,0,東京,0,-1,-1", &out), 0);
  EXPECT_EQ(out, "123,17,## 社員名(マスキング) ##,0,0,東京,0,-1,-1");
}

class K100Store : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k100", true);
    // A skip or fatal failure inside Open only leaves Open itself, so SetUp has to look for it
    // before using the database.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(proc_.Init(), 0);
    // Save needs this setting: without the row it fails with -25758. Its value shows up as the
    // seventh field of each saved line.
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(ClK100Proc::kAuth, 1, 0, "1", 1), 0);
  }
  // The branch number is put before each text, so a comparison checks the numbering along with the
  // contents.
  std::vector<std::string> Lines(long func) {
    std::vector<std::string> v;
    for (const StDLGIINFO& r : wmtest::TableRows<StDLGIINFO>(
             company_.Srv(), "DLGI", " WHERE DLGIT_KinoNo = " + std::to_string(func) + " ORDER BY DLGIT_Eda"))
      v.push_back(std::to_string(r.Eda) + ":" + r.SaveData);
    return v;
  }
  // Kind 1 and procedure 5 are fixed here and become the fourth and fifth fields of the expected
  // lines.
  long Save(const std::vector<StK100SaveEmp>& emps, const char* temp, const std::vector<std::string>& deps = {}) {
    StK100SaveApp app;
    app.targetKind = 1;
    app.procedure = 5;
    app.destination = "中央健保";
    return proc_.SaveSubmittedApps(app, emps, temp, deps);
  }
  wmtest::OpenCompany company_;
  ClK100Proc proc_;
};

constexpr char kK100Temp18[] = "T20251219000000001";  // 18 characters: provisional

TEST_F(K100Store, SaveThenPromoteMatchesWholeNumbers) {
  long top = -1;
  ASSERT_EQ(proc_.GetLastAppBranch(&top), 0);
  EXPECT_EQ(top, 0);
  // Each employee gets two rows under the same branch: one in 6700 with the number still empty,
  // one in 6703 starting with the provisional number. The comma in the second name forces quotes.
  ASSERT_EQ(Save({{17, "山田太郎"}, {18, "佐藤,花子"}}, kK100Temp18), 0);
  EXPECT_EQ(Lines(6700), (std::vector<std::string>{"1:,17,山田太郎,1,5,中央健保,1,-1,-1",
                                                   "2:,18,\"佐藤,花子\",1,5,中央健保,1,-1,-1"}));
  EXPECT_EQ(Lines(6703), (std::vector<std::string>{"1:T20251219000000001,17,山田太郎,1,5,中央健保,1,-1,-1,",
                                                   "2:T20251219000000001,18,\"佐藤,花子\",1,5,中央健保,1,-1,-1,"}));
  std::string numbers, branches, line, sent;
  // Both rows carry the same provisional number, so it is reported once.
  EXPECT_EQ(proc_.GetProvisionalNumbers(&numbers), 1);
  EXPECT_EQ(numbers, kK100Temp18);
  EXPECT_EQ(proc_.CountSavedApps(kK100Temp18), 2);
  ASSERT_EQ(proc_.FindProvisionalBranches(kK100Temp18, &branches), 0);
  EXPECT_EQ(branches, "1,2");
  ASSERT_EQ(proc_.GetSavedApp(kK100Temp18, &line, &sent), 0);
  EXPECT_EQ(line, "T20251219000000001,17,山田太郎,1,5,中央健保,1,-1,-1,");
  EXPECT_EQ(sent.size(), 19u) << sent;  // YYYY-MM-DDThh:mm:ss
  EXPECT_EQ(sent[10], 'T');

  // With 1 as the second argument the accepted number fills the empty first field, "1:,17"
  // becoming "1:1234,17", and the 6703 rows go.
  ASSERT_EQ(proc_.SettleProvisionalApps(kK100Temp18, 1, "1234"), 0);
  EXPECT_EQ(Lines(6703), std::vector<std::string>{});
  EXPECT_EQ(Lines(6700), (std::vector<std::string>{"1:1234,17,山田太郎,1,5,中央健保,1,-1,-1",
                                                   "2:1234,18,\"佐藤,花子\",1,5,中央健保,1,-1,-1"}));
  // A second application accepted as 12345 is not one of 1234's rows.
  ASSERT_EQ(Save({{19, "鈴木"}}, "T20251219000000002"), 0);
  ASSERT_EQ(proc_.SettleProvisionalApps("T20251219000000002", 1, "12345"), 0);
  // Only the whole first field counts. 123 begins both accepted numbers yet finds nothing, and
  // neither does the empty number.
  const struct {
    const char* number;
    long count;
  } counts[] = {{"1234", 2}, {"12345", 1}, {"123", 0}, {"", 0}, {"T2025121900000000", 0}};
  for (const auto& c : counts) EXPECT_EQ(proc_.CountSavedApps(c.number), +c.count) << c.number;
  ASSERT_EQ(proc_.GetSavedApp("12345", &line, &sent), 0);
  EXPECT_EQ(line, "12345,19,鈴木,1,5,中央健保,1,-1,-1");
  EXPECT_EQ(proc_.GetSavedApp("", &line, &sent), -10102);
  // Branches go on from the highest in use: two rows from the first save, then 3 for the second.
  ASSERT_EQ(proc_.GetLastAppBranch(&top), 0);
  EXPECT_EQ(top, 3);
  // Promoting a number without rows changes nothing.
  EXPECT_EQ(proc_.SettleProvisionalApps("T20251219999999999", 1, "9"), 0);
  EXPECT_EQ(Lines(6700).size(), 3u);
}

// Both numbers are plain digits, so only their length tells CountSavedApps whether to look in the
// accepted or the provisional rows.
TEST_F(K100Store, SeventeenCharactersAreAnArrivalNumber) {
  const char k17[] = "12345678901234567", k18[] = "123456789012345678";
  ASSERT_EQ(Save({{17, "山田太郎"}}, k18), 0);
  ASSERT_EQ(proc_.SettleProvisionalApps(k18, 1, k17), 0);
  EXPECT_EQ(proc_.CountSavedApps(k17), 1);  // among the accepted rows
  // The provisional number can be used again because settling removed its earlier row, hence a
  // count of 1 and not 2.
  ASSERT_EQ(Save({{18, "佐藤"}}, k18), 0);
  EXPECT_EQ(proc_.CountSavedApps(k18), 1);  // among the provisional rows
}

TEST_F(K100Store, AbandonRemovesBothRows) {
  // Dependants are matched to employees by position, and each text becomes the tenth field of that
  // employee's line.
  ASSERT_EQ(Save({{17, "山田太郎"}, {18, "佐藤"}}, kK100Temp18, {"山田花子", "佐藤一郎、佐藤二郎"}), 0);
  EXPECT_EQ(Lines(6700), (std::vector<std::string>{"1:,17,山田太郎,1,5,中央健保,1,-1,-1,山田花子",
                                                   "2:,18,佐藤,1,5,中央健保,1,-1,-1,佐藤一郎、佐藤二郎"}));
  std::string dump;
  ASSERT_EQ(proc_.DumpSavedRows(&dump), 0);
  // Neither family name may be left, which covers the dependants' field as well as the employee's.
  EXPECT_EQ(dump.find("山田"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("佐藤"), std::string::npos);
  EXPECT_NE(dump.find(" - T20251219000000001,18,## 社員名(マスキング) ##,1,5,中央健保,1,-1,-1,## 社員名(マスキング) ##\n"),
            std::string::npos);
  EXPECT_NE(dump.find("  6700 - 1 - '"), std::string::npos) << dump;
  // The API log holds the same dump, names masked, under its time.
  ASSERT_EQ(proc_.WriteDbStateLog(), 0);
  ASSERT_EQ(proc_.AppendDbStateLog("refresh"), 0);
  std::string path;
  ASSERT_EQ(proc_.GetDbStateLogPath(&path), 0);
  // The log path is a Windows path and must be mapped to the host before a stream can open it.
  std::ifstream in(wp::ToHostPath(path), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("6700受付--------------------\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" - T20251219000000001,18,## 社員名(マスキング) ##,"), std::string::npos);
  EXPECT_EQ(log.find("佐藤"), std::string::npos);
  EXPECT_NE(log.find(" refresh\r\n"), std::string::npos);
  // With 0 as the second argument the rows are abandoned: they leave 6700 too, instead of
  // receiving a number.
  ASSERT_EQ(proc_.SettleProvisionalApps(kK100Temp18, 0, ""), 0);
  EXPECT_EQ(Lines(6700), std::vector<std::string>{});
  EXPECT_EQ(Lines(6703), std::vector<std::string>{});
}

TEST_F(K100Store, AFailedLineLeavesNoRows) {
  // The second employee's line is longer than the saved text holds.
  ASSERT_EQ(Save({{17, "山田太郎"}}, kK100Temp18), 0);
  // Comparing with the rows from before shows both that employee 20, whose line fits, was not left
  // behind and that the earlier save survived.
  const std::vector<std::string> before6700 = Lines(6700), before6703 = Lines(6703);
  EXPECT_LT(Save({{20, "田中"}, {21, std::string(300, 'x')}}, "T20251219000000003"), 0);
  EXPECT_EQ(Lines(6700), before6700);
  EXPECT_EQ(Lines(6703), before6703);
}

TEST_F(K100Store, AuthenticationSettings) {
  long method = 0, kind = 0;
  std::string corp;
  // Row 2 of the setting holds the corporate number, row 1 the method.
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(ClK100Proc::kAuth, 2, 0, "1234567890123", 1), 0);
  ASSERT_EQ(proc_.GetSavedAuth(&method, &corp), 0);
  EXPECT_EQ(method, 1);
  EXPECT_EQ(corp, "1234567890123");
  // A stored value of 7 is no known kind: the call still succeeds and reports -99 through its
  // argument.
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(ClK100Proc::kAuth, 1, 1, "7", 1), 0);
  EXPECT_EQ(proc_.GetAuthKind(&kind, &corp), 0);
  EXPECT_EQ(kind, -99);
  // Without row 1 the method is set to -1, and Save passes the same error code on before writing
  // any row.
  ASSERT_EQ(ClGyomuMgr::Instance()->DeleteDlgitInfo(ClK100Proc::kAuth, 1, 1), 0);
  EXPECT_EQ(proc_.GetSavedAuth(&method, &corp), -25758);
  EXPECT_EQ(method, -1);
  EXPECT_EQ(Save({{17, "山田"}}, kK100Temp18), -25758);
  EXPECT_EQ(Lines(6700), std::vector<std::string>{});
}

}  // namespace
