// The time-recorder files: path checks, format recognition, the comma
// splitter, and each family's fixture read into the work file, the error
// file and the code lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "D060Types.h"
#include "d060/ClD060Proc.h"
#include "d060/ClD060ProcSub.h"
#include "d060/D060Files.h"
#include <signal.h>
#include <sys/resource.h>

#include "d060_fixture.h"

using namespace d060test;

namespace {

class D060Parse : public D060Db {
 protected:
  void SetUp() override {
    D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    d060::SetClock([] { return std::time_t(1714523400); });  // 2024-05-01 00:30 UTC
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    d060::SetClock(nullptr);
    D060Db::TearDown();
  }
  // Reads a fixture with the parser of `format`; the error file's text.
  std::string Read(const char* fixture, int format, int* flag) {
    parser_ = ClD060ProcSub::Make(format);
    *flag = 0;
    EXPECT_EQ(parser_->ReadFile(Fixture(fixture).c_str(), CPath("timedata.dat").c_str(), CPath("TCard_ERR.txt").c_str(),
                                d060::kFormatName[format], format, flag),
              0);
    return Slurp(Host(CPath("TCard_ERR.txt")));
  }
  std::vector<StD060TIMEDATA> Records() {
    std::string bytes = Slurp(Host(CPath("timedata.dat")));
    EXPECT_EQ(bytes.size() % sizeof(StD060TIMEDATA), 0u);
    std::vector<StD060TIMEDATA> v(bytes.size() / sizeof(StD060TIMEDATA));
    if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * sizeof(StD060TIMEDATA));
    return v;
  }
  std::vector<std::string> Codes() {
    d060::CodeList codes;
    EXPECT_EQ(parser_->GetCodeList(CPath("timedata.dat").c_str(), &codes), 0);
    std::vector<std::string> v;
    for (const auto& c : codes) v.push_back(c.Code);
    return v;
  }
  struct Refusal {
    long line;
    const char* code;
    long id;
    const char* text;
  };
  std::string Expected(const char* format, const char* fixture, const std::vector<Refusal>& lines) {
    std::string s = "Wagemont  タイムカードデータ取り込みエラーファイル（2024/05/01 00:30）\r\n";
    s += std::string("  取り込み形式：") + format + "\r\n  取り込み元  ：" + Fixture(fixture) + "\r\n";
    s += std::string(89, '-') + "\r\n";
    for (const Refusal& r : lines) s += d060::Line(r.line, r.code, r.id, r.text);
    return s + "－以上－\r\n";
  }
  static StD060TIMEDATA Rec(const char* code, long n1, long n2, const char* date) {
    StD060TIMEDATA r{};
    std::snprintf(r.Code, sizeof r.Code, "%s", code);
    r.CodeNo1 = static_cast<int32_t>(n1), r.CodeNo2 = static_cast<int32_t>(n2);
    std::snprintf(r.Date, sizeof r.Date, "%s", date);
    return r;
  }
  static void Set(char* field, const char* text) { std::snprintf(field, 6, "%s", text); }
  static void Same(const StD060TIMEDATA& got, const StD060TIMEDATA& want, int i) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << "record " << i << ": " << got.Code << " " << got.Date << " in " << got.GotoTime << "/" << got.GotoLineNo
        << " out " << got.LeaveTime << "/" << got.LeaveLineNo << " go " << got.OutTime1 << " back " << got.ReturnTime1
        << " line " << got.LineNo;
  }
  std::unique_ptr<ClD060ProcSub> parser_;
};

const char kSettings[] = "設定値の一部が不正です。見直してください。";

TEST_F(D060Parse, AmanoCommaLinesMergeByCardAndDateAndRefuseWhatDoesNotFit) {
  Pair(2, 1, "0000", "001234");
  int flag = 0;
  std::string err = Read("amano_comma.csv", 0, &flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(U8(err), U8(Expected(d060::kFormatName[0], "amano_comma.csv",
                                 {{7, "0000001234", 1, "徹夜の打刻データは取り込みの対象外です。"},
                                  {8, "0000001234", 1, "データ区分が不正です。見直してください。"},
                                  {9, "0000001234", 1, "打刻日が不正です。見直してください。"},
                                  {10, "0000001234", 1, "打刻時刻が不正です。見直してください。"},
                                  {11, "0000001234", 1, "出退区分が不正です。見直してください。"},
                                  {12, "12345678901", 0, "カードコードが不正です。見直してください。"},
                                  {13, "0000001234", 1, kSettings},
                                  {14, "0000001234", 1, "就業カレンダーが未登録です。カレンダーを登録してください。"},
                                  {16, "1", 0, kSettings},
                                  {17, "0000001234", 1, kSettings},
                                  {18, "", 0, kSettings}})));
  std::vector<StD060TIMEDATA> recs = Records();
  ASSERT_EQ(recs.size(), 3u);
  StD060TIMEDATA a = Rec("0000001234", 0, 1234, "2024/04/01");
  a.GotoLineNo = 6, a.LeaveLineNo = 2;  // the later clock-in replaces the first
  Set(a.GotoTime, "9:00"), Set(a.LeaveTime, "17:30");
  StD060TIMEDATA b = Rec("123456", 0, 123456, "2024/04/01");
  b.OutLineNo = 4, b.GotoLineNo = 5;
  Set(b.OutTime1, "12:00"), Set(b.GotoTime, "8:00");
  StD060TIMEDATA c = Rec("0000001234", 0, 1234, "2024/04/02");
  c.GotoLineNo = 15, c.LeaveLineNo = 19;
  Set(c.GotoTime, "8:30"), Set(c.LeaveTime, "17:00");
  Same(recs[0], a, 0), Same(recs[1], b, 1), Same(recs[2], c, 2);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"0000001234", "123456"}));
}

TEST_F(D060Parse, AmanoFixedLengthLinesOfBothKinds) {
  for (int format : {2, 3}) {
    int flag = 0;
    std::string err = Read("amano_fixed.txt", format, &flag);
    EXPECT_EQ(U8(err), U8(Expected(d060::kFormatName[format], "amano_fixed.txt",
                                   {{3, "", 0, "データの長さが不正です。見直してください。"},
                                    {5, "0000000077", 0, "打刻時刻が不正です。見直してください。"}})));
    std::vector<StD060TIMEDATA> recs = Records();
    ASSERT_EQ(recs.size(), 2u);  // the 31-byte line is refused with its number
    StD060TIMEDATA a = Rec("0000001234", 0, 1234, "2024/04/05");
    a.GotoLineNo = 1, a.LeaveLineNo = 2;
    Set(a.GotoTime, "0830"), Set(a.LeaveTime, "1730");
    StD060TIMEDATA b = Rec("0000000077", 0, 77, "2024/04/05");
    b.GotoLineNo = 4;
    Set(b.GotoTime, "0845");
    Same(recs[0], a, 0), Same(recs[1], b, 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"0000000077", "0000001234"}));
  }
}

TEST_F(D060Parse, MaxLinesTakeTheirStampRolesFromTheirCount) {
  Pair(1, 2, "1", "15");
  int flag = 0;
  std::string err = Read("max.csv", 4, &flag);
  EXPECT_EQ(U8(err), U8(Expected(d060::kFormatName[4], "max.csv",
                                 {{5, "1-30", 0, "１番目の打刻時刻が不正です。見直してください。"},
                                  {6, "1-7", 0, "打刻日が不正です。見直してください。"},
                                  {7, "-5", 0, "マシン番号が不正です。見直してください。"},
                                  {8, "1-", 0, "カード番号が不正です。見直してください。"},
                                  {9, "A-5", 0, "マシン番号が不正です。見直してください。"},
                                  {10, "1-B", 0, "カード番号が不正です。見直してください。"},
                                  {11, "1234-5", 0, kSettings},
                                  {12, "1-15", 2, kSettings},
                                  {15, "1-15", 2, "２番目の打刻時刻が不正です。見直してください。"},
                                  {16, "1-15", 2, "３番目の打刻時刻が不正です。見直してください。"},
                                  {17, "1-15", 2, "４番目の打刻時刻が不正です。見直してください。"},
                                  {18, "1-15", 2, "５番目の打刻時刻が不正です。見直してください。"},
                                  {19, "1-15", 2, "６番目の打刻時刻が不正です。見直してください。"},
                                  {20, "1-15", 2, "就業カレンダーが未登録です。カレンダーを登録してください。"},
                                  {21, "-", 0, "マシン番号が不正です。見直してください。"}})));
  std::vector<StD060TIMEDATA> recs = Records();
  ASSERT_EQ(recs.size(), 4u);
  StD060TIMEDATA a = Rec("1-15", 1, 15, "2024/04/01");
  a.LineNo = 2;
  Set(a.GotoTime, "8:30"), Set(a.LeaveTime, "17:30");
  StD060TIMEDATA b = Rec("2-3", 2, 3, "2024/04/01");
  b.LineNo = 4;
  Set(b.GotoTime, "8:30"), Set(b.OutTime1, "12:00"), Set(b.ReturnTime1, "13:00"), Set(b.LeaveTime, "17:30");
  StD060TIMEDATA c = Rec("1-15", 1, 15, "2024/04/02");
  c.LineNo = 13;
  Set(c.GotoTime, "8:30"), Set(c.OutTime1, "10:00"), Set(c.ReturnTime1, "11:00"), Set(c.OutTime2, "12:00");
  Set(c.ReturnTime2, "13:00"), Set(c.LeaveTime, "17:30");
  StD060TIMEDATA d = Rec("1-15", 1, 15, "2024/04/03");
  d.LineNo = 14;
  Set(d.GotoTime, "0:00"), Set(d.LeaveTime, "17:30");  // an empty stamp column is midnight
  Same(recs[0], a, 0), Same(recs[1], b, 1), Same(recs[2], c, 2), Same(recs[3], d, 3);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"1-15", "2-3"}));
}

// Signed and blank-padded stamps are refused with their line, never read
// as 0:00; the lines beside them are read.
TEST_F(D060Parse, MaxStampsWithASignOrABlankAreRefused) {
  Pair(1, 2, "1", "15");
  int flag = 0;
  std::string err = Read("max_signed.csv", 5, &flag);
  EXPECT_EQ(U8(err), U8(Expected(d060::kFormatName[5], "max_signed.csv",
                                 {{1, "1-15", 2, "１番目の打刻時刻が不正です。見直してください。"},
                                  {2, "1-15", 2, "２番目の打刻時刻が不正です。見直してください。"},
                                  {3, "1-15", 2, "１番目の打刻時刻が不正です。見直してください。"},
                                  {4, "1-15", 2, "２番目の打刻時刻が不正です。見直してください。"}})));
  EXPECT_NE(flag, 0);
  std::vector<StD060TIMEDATA> recs = Records();
  ASSERT_EQ(recs.size(), 1u);
  StD060TIMEDATA a = Rec("1-15", 1, 15, "2024/04/09");
  a.LineNo = 5;
  Set(a.GotoTime, "8:30"), Set(a.LeaveTime, "17:30");
  Same(recs[0], a, 0);
}

TEST_F(D060Parse, FixedFormatLinesAndTheirNames) {
  Pair(3, 3, "100", "");
  int flag = 0;
  std::string err = Read("fixed.csv", 7, &flag);
  EXPECT_EQ(U8(err), U8(Expected(d060::kFormatName[7], "fixed.csv",
                                 {{4, "12345678901", 0, "社員コードが半角10桁を超えています。見直してください。"},
                                  {5, "", 0, "社員コードが不正です。見直してください。"},
                                  {6, "100", 3, kSettings},
                                  {7, "100", 3, "打刻日が不正です。見直してください。"},
                                  {8, "100", 3, "出社時刻が不正です。見直してください。"},
                                  {9, "100", 3, "退社時刻が不正です。見直してください。"},
                                  {10, "100", 3, "勤務中外出時間が不正です。見直してください。"},
                                  {11, "100", 3, "残業中外出時間が不正です。見直してください。"},
                                  {12, "100", 3, kSettings},
                                  {14, "100", 3, "就業カレンダーが未登録です。カレンダーを登録してください。"}})));
  std::vector<StD060TIMEDATA> recs = Records();
  ASSERT_EQ(recs.size(), 4u);
  StD060TIMEDATA a = Rec("100", 0, 0, "2024/04/01");
  a.LineNo = 1;
  std::snprintf(a.Name, sizeof a.Name, "山田太郎");
  Set(a.GotoTime, "8:30"), Set(a.LeaveTime, "17:30"), Set(a.DutyOutTime, "0:30"), Set(a.OverworkOutTime, "1:00");
  StD060TIMEDATA b = Rec("20", 0, 0, "2024/04/01");
  b.LineNo = 2;
  std::snprintf(b.Name, sizeof b.Name, "佐藤");
  Set(b.GotoTime, "9:00");
  StD060TIMEDATA c = Rec("A1", 0, 0, "2024/04/01");
  c.LineNo = 3;
  std::snprintf(c.Name, sizeof c.Name, "鈴木");
  StD060TIMEDATA d = Rec("100", 0, 0, "2024/04/02");
  d.LineNo = 13;
  std::snprintf(d.Name, sizeof d.Name, "山田");
  Set(d.GotoTime, "8:30"), Set(d.LeaveTime, "17:30");
  Same(recs[0], a, 0), Same(recs[1], b, 1), Same(recs[2], c, 2), Same(recs[3], d, 3);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A1", "20", "100"}));
  // Matching: 100 is paired with employee 3; the others stay unmatched with their names.
  d060::CodeList codes, unmatched;
  d060::PairList matched;
  ASSERT_EQ(parser_->GetCodeList(CPath("timedata.dat").c_str(), &codes), 0);
  ASSERT_EQ(parser_->MakeShougouList(codes, &unmatched, &matched), 0);
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_STREQ(matched.front().Code, "100");
  EXPECT_EQ(+matched.front().ShainID, 3);
  EXPECT_EQ(std::string(matched.front().ShainName), "鈴木一郎");
  ASSERT_EQ(unmatched.size(), 2u);
  EXPECT_EQ(std::string(unmatched.front().Name), "鈴木");
}

// Fixed-format codes order by their numbers also at ten digits and more;
// a code that is no number orders as 0.
TEST(D060FixedCodes, OrderByTheirNumbersWhateverTheirLength) {
  const struct {
    const char *a, *b;
    bool before;
  } cases[] = {{"20", "100", true},           {"100", "20", false},          {"999999999", "1000000000", true},
               {"1000000000", "999999999", false}, {"2147483648", "4000000000", true}, {"0012", "13", true},
               {"A1", "1", true},             {"1", "A1", false},            {"", "0", false},
               {"1234567890", "1234567890", false}};
  for (const auto& c : cases) EXPECT_EQ(d060::FixedCodeBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST_F(D060Parse, EveryLineRefusedLeavesAnEmptyWorkFile) {
  std::ofstream(Host(CPath("bad.csv")), std::ios::binary) << ",x,2024/04/01\r\n\r\n,y,2024/04/02\n";
  parser_ = ClD060ProcSub::Make(7);
  int flag = 0;
  ASSERT_EQ(parser_->ReadFile(CPath("bad.csv").c_str(), CPath("timedata.dat").c_str(), CPath("e.txt").c_str(), "固定形式",
                              7, &flag),
            0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Records().size(), 0u);
  EXPECT_TRUE(Codes().empty());
  std::string err = Slurp(Host(CPath("e.txt")));
  EXPECT_NE(err.find("[Line:3]"), std::string::npos);  // the empty line still counts
  EXPECT_EQ(parser_->ReadFile(CPath("none.csv").c_str(), CPath("timedata.dat").c_str(), CPath("e.txt").c_str(), "x", 7,
                              &flag),
            -31403);
  d060::CodeList list;
  EXPECT_EQ(parser_->GetCodeList(CPath("missing.dat").c_str(), &list), -31409);
}

TEST_F(D060Parse, CodeListOrdersOfTheFamilies) {
  struct {
    int format;
    std::vector<const char*> codes;
    std::vector<std::string> want;
  } cases[] = {
      {0, {"0001234567", "123456"}, {"123456", "0001234567"}},
      {4, {"2-15", "1-30", "2-3"}, {"1-30", "2-15", "2-3"}},
      {4, {"2-5", "2-005", "1-1"}, {"1-1", "2-005", "2-5"}},
      {7, {"100", "20", "A1"}, {"A1", "20", "100"}},
  };
  for (auto& c : cases) {
    {
      d060::File f;
      ASSERT_TRUE(f.Open(CPath("timedata.dat").c_str(), 0x1000 | 0x0001));
      for (const char* code : c.codes) {
        StD060TIMEDATA r = Rec(code, 0, 0, "2024/04/01");
        f.Write(&r, sizeof r);
        f.Write(&r, sizeof r);  // a code twice is listed once
      }
    }
    parser_ = ClD060ProcSub::Make(c.format);
    EXPECT_EQ(Codes(), c.want) << c.format;
  }
}

// Files of the import dialog's first step.
TEST_F(D060Parse, SourcePathChecksAndFormatRecognition) {
  ClD060Proc proc;
  ASSERT_EQ(proc.Init(), 0) << wmtest::Detail();
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(Host(CPath(name)), std::ios::binary) << text;
    return CPath(name);
  };
  write("a.csv", "x");
  write("a.Csv", "x");
  EXPECT_EQ(proc.CheckFileName(""), -31400);
  EXPECT_EQ(proc.CheckFileName(CPath("missing.csv").c_str()), -31401);
  EXPECT_EQ(proc.CheckFileName(CPath("a.Csv").c_str()), -31410);
  EXPECT_EQ(proc.CheckFileName(CPath("a.csv").c_str()), 0);
  const std::string fixed32 = "31" "20240105" "0830" "00" "01" "0000001234" "00" "01";
  std::string other32 = fixed32;
  other32[29] = '5';
  struct {
    std::string first;
    int variant;
    long want;
  } cases[] = {
      {"31,2024/04/01,8:30,0,1,0000001234,0,1\r\n", 0, 0}, {"31,2024/04/01,8:30,0,1,0000001234,0,1\r\n", 1, 1},
      {"\"31\",x,,\"0\",1,2,\"0\",\"1\"\n", 0, 0},         {"31,2024/04/01,8:30,0,1,0000001234,0,2\n", 0, 7},
      {fixed32 + "\r\n", 0, 2},                           {fixed32 + "\n", 1, 3},
      {other32, 0, 7},                                    {"SIFT01,a\n", 0, 4},
      {"SIFT01,a\n", 1, 4},                               {"", 0, -31408},
      {"100,山田,2024/04/01\n", 0, 7},
  };
  for (auto& c : cases) {
    const std::string path = write("f.csv", c.first);
    long kind = -9;
    long r = proc.CheckFileFormat(path.c_str(), &kind, c.variant);
    EXPECT_EQ(r < 0 ? r : kind, c.want) << c.first << " variant " << c.variant;
  }
  long kind = 0;
  EXPECT_EQ(proc.CheckFileFormat(CPath("missing.csv").c_str(), &kind, 0), -31403);
}

TEST(D060Csv, ColumnsOfALine) {
  char out[300];
  struct {
    const char* line;
    long index, want;
    const char* text;
  } cases[] = {
      {"a,b,,d", 2, 0, ""},  {"a,b,,d", 3, 0, "d"},        {"a,b,,d", 4, 1, ""},
      {"", 0, -1, ""},       {"a,b", -1, -2, ""},          {"\"x,y\",z", 0, 0, "\"x"},
      {"a", 0, 0, "a"},      {"a,", 1, 0, ""},
  };
  for (auto& c : cases) {
    std::strcpy(out, "junk");
    EXPECT_EQ(ClD060Proc::GetCsvItem(c.line, c.index, out), c.want) << c.line << " " << c.index;
    EXPECT_STREQ(out, c.text) << c.line << " " << c.index;
  }
  // At most 260 bytes, and never half of a double-byte character.
  std::string dbcs;
  for (int i = 0; i < 140; ++i) dbcs += "\x82\xA0";
  ASSERT_EQ(ClD060Proc::GetCsvItem(("x" + dbcs).c_str(), 0, out), 0);
  EXPECT_EQ(std::strlen(out), 259u);
}

}  // namespace

// A work file that cannot take a record stops the reading with -10015
// instead of losing the line. A file-size limit makes the second record's
// write fail.
TEST_F(D060Parse, AWorkFileThatCannotBeWrittenStopsTheReading) {
  parser_ = ClD060ProcSub::Make(7);
  int flag = 0;
  signal(SIGXFSZ, SIG_IGN);
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit lim = was;
  lim.rlim_cur = sizeof(StD060TIMEDATA);  // room for one record
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
  const long r = parser_->ReadFile(Fixture("fixed.csv").c_str(), CPath("timedata.dat").c_str(),
                                   CPath("TCard_ERR.txt").c_str(), d060::kFormatName[7], 7, &flag);
  setrlimit(RLIMIT_FSIZE, &was);
  EXPECT_EQ(r, -10015);
  EXPECT_EQ(Records().size(), 1u);
}
