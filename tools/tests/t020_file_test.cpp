// The journal file: every golden read back byte for byte and through a
// checker made from the record formats (not from the writer's tables),
// and the line builder's rules case by case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ClTextFile.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "t020/ClT020Proc.h"
#include "t020/ClT020Siwake.h"
#include "t020/T020Layouts.h"
#include "win/codepage.h"
#include "win/errors.h"
#include "win/oledate.h"
#include "win/registry.h"
#include "tests/t020_checker.h"
#include "wm_testenv.h"

namespace {

std::string T020ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A golden (UTF-8, LF) as the file must be: CP932, CR LF.
std::string T020Golden(const char* name) {
  std::string u = T020ReadAll(std::filesystem::path(WM_TESTDATA) / "t020" / name), out;
  for (char c : u) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return wp::Utf8ToCp932(out);
}

DATE T020Day(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

StT020SIWAKEINFO T020Src(const char* item, int32_t cls, int32_t dept, int32_t kari, int32_t kashi, const char* text,
                     int64_t yen, int32_t kariHojo = 0, int32_t kashiHojo = 0) {
  StT020SIWAKEINFO r{};
  r.Date = T020Day(2025, 1, 24);
  r.Bumon = dept;
  T020Copy(r.ItemCode, item);
  r.ShainType = cls;
  r.KariCode = kari;
  r.KariHojo = kariHojo;
  r.KashiCode = kashi;
  r.KashiHojo = kashiHojo;
  T020Copy(r.Tekiyo, text);  // literals are CP932
  r.Amount.int64 = yen * 10000;
  return r;
}

StT020KAMOKU* T020Accounts(std::initializer_list<std::tuple<int32_t, int32_t, int32_t, int32_t>> list) {
  StT020KAMOKU* k = new StT020KAMOKU[list.size()]();
  size_t i = 0;
  for (auto [code, kari, kashi, managed] : list) {
    k[i].Code = code;
    k[i].KariZei = kari;
    k[i].KashiZei = kashi;
    k[i].BumonKanri = managed;
    ++i;
  }
  return k;
}

class JournalFile : public ::testing::Test {
 protected:
  void SetUp() override {
    T020Copy(proc_.m_rec.OutFile, "C:\\data\\siwake.txt");
    proc_.m_rec.Numbering = 1;
    proc_.m_rec.StartNo = 100;
    proc_.m_rec.TaxMethod = 1;
    proc_.m_rec.TaxRate = 3;
  }
  // The fixture payment of the goldens, written in `format`.
  int Run(int format, int direct = 0, int ledvio = 0) {
    proc_.m_rec.Format = format;
    proc_.m_ledvioFormat = ledvio ? 66 : 0;
    ClT020Siwake sw(&proc_, direct, nullptr);
    Prepare(sw);
    return sw.WriteSiwakeFile(static_cast<long>(rows_.size()));
  }
  // The fixture's masters, stamp and payment, its rows from rows_ (each
  // read counted in reads_).
  void Prepare(ClT020Siwake& sw) {
    sw.SetMasters(T020Accounts({{8220, 0, 0, 1}, {7210, 0, 0, 1}, {8610, 21, 21, 0}, {3150, 0, 0, 0}}), 4, 3, 0, 1);
    sw.SetStamp(20250124, 90507);
    StT020TAISHOUINFO pay{0, T020Day(2025, 1, 24), 202501, 1, ""};
    sw.SetPayments(&pay, 1, {1});
    sw.SetRowSource([this](const StT020TAISHOUINFO&, StT020SIWAKEINFO** out) {
      ++reads_;
      *out = new StT020SIWAKEINFO[rows_.size()];
      std::copy(rows_.begin(), rows_.end(), *out);
      return static_cast<int>(rows_.size());
    });
  }
  int reads_ = 0;
  std::string Written() { return T020ReadAll(root_ / "drives/c/data/siwake.txt"); }
  // Registers Ledvio n with its program file.
  void InstallLedvio(int n, bool program = true) {
    char key[96], folder[64];
    std::snprintf(key, sizeof key, "SOFTWARE\\Tevarin\\Ledvio%d\\Registration", n);
    std::snprintf(folder, sizeof folder, "C:\\Ledvio%d", n);
    HKEY k = nullptr;
    DWORD disp = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k,
                             &disp),
              static_cast<LONG>(ERROR_SUCCESS));
    RegSetValueEx(k, "InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), std::strlen(folder) + 1);
    RegCloseKey(k);
    if (program) {
      std::filesystem::create_directories(root_ / ("drives/c/Ledvio" + std::to_string(n)));
      std::ofstream(root_ / ("drives/c/Ledvio" + std::to_string(n)) / ("Ledvio" + std::to_string(n) + ".exe"));
    }
  }

  // The data root first: the processing object installs into it.
  std::filesystem::path root_ = wmtest::PrivateDataRoot("t020file");
  ClT020Proc proc_;
  std::vector<StT020SIWAKEINFO> rows_ = {T020Src("12001", 4, 200, 8220, 3150, "基本給", 300000),
                                         T020Src("12002", 4, 200, 8220, 3150, "基本給", 20000),
                                         T020Src("12010", 6, 10000, 7210, 3150, "賃金", 250000),
                                         T020Src("12015", 6, 10000, 8610, 3150, "通勤手当", 110)};
};

TEST_F(JournalFile, EveryFormatWritesItsGolden) {
  struct Case {
    int format, direct, ledvio, husen1;
    const char* golden;
    const char* layout;
    const char* fmtver;
    int startAfter;
  };
  // Ledvio versions 19, 20 and 22 follow formats 30, 50 and 60.
  const Case cases[] = {{0, 0, 0, 0, "f00.txt", "TT025OB", "", 103},
                        {2, 0, 0, 0, "f02.txt", "TT020OB", "1.00.00", 102},
                        {9, 1, 0, 0, "f02.txt", "TT020OB", "1.00.00", 102},
                        {9, 0, 0, 0, "f09.txt", "TT027OB", "2.00.00", 102},
                        {30, 0, 0, 0, "f30.txt", "TT027OB", "2.00.00", 102},
                        {50, 0, 0, 0, "f50.txt", "TT028OB", "3.02.00", 102},
                        {60, 0, 0, 1, "f60.txt", "TT029OB", "3.04.00", 102},
                        {66, 0, 19, 0, "f30.txt", "TT027OB", "2.00.00", 102},
                        {66, 0, 20, 0, "f50.txt", "TT028OB", "3.02.00", 102},
                        {66, 0, 22, 1, "f60.txt", "TT029OB", "3.04.00", 102}};
  int installed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.golden) + " format " + std::to_string(c.format) + " ledvio " + std::to_string(c.ledvio));
    if (c.ledvio && c.ledvio != installed) {
      // A newer one shadows an older below 26: remove the last one's program.
      if (installed) std::filesystem::remove_all(root_ / ("drives/c/Ledvio" + std::to_string(installed)));
      InstallLedvio(c.ledvio);
      installed = c.ledvio;
      ASSERT_EQ(proc_.GetLedvioVersion(), c.ledvio);
    }
    proc_.m_rec.StartNo = 100;
    proc_.m_rec.Husen1 = c.husen1;
    ASSERT_EQ(Run(c.format, c.direct, c.ledvio), 3);
    const std::string file = Written();
    EXPECT_EQ(wpcom::Cp932ToUtf8(file), wpcom::Cp932ToUtf8(T020Golden(c.golden)));
    EXPECT_EQ(file, T020Golden(c.golden));
    EXPECT_EQ(t020check::Check(file, c.layout, c.fmtver, c.format != 0), "");
    EXPECT_EQ(+proc_.m_rec.StartNo, c.startAfter);
  }
}

TEST_F(JournalFile, CheckerRefusesWhatTheProductCannotRead) {
  ASSERT_EQ(Run(50), 3);
  const std::string good = Written();
  ASSERT_EQ(t020check::Check(good, "TT028OB", "3.02.00", true), "");
  auto bad = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    return s;
  };
  EXPECT_NE(t020check::Check(bad(",8220,", ",\"8220\","), "TT028OB", "3.02.00", true), "");  // quoted number
  EXPECT_NE(t020check::Check(bad(",320000,0,3150", ",320000,0,0,3150"), "TT028OB", "3.02.00", true), "");
  EXPECT_NE(t020check::Check(bad("\r\n\"101\"", "\n\"101\""), "TT028OB", "3.02.00", true), "");
  EXPECT_NE(t020check::Check(bad("RTNTIME=\"090507\"", "RTNTIME=\"90507\""), "TT028OB", "3.02.00", true), "");
  EXPECT_NE(t020check::Check(good, "TT028OB", "3.04.00", true), "");
  EXPECT_NE(t020check::Check(bad(",8220,", ",12345,"), "TT028OB", "3.02.00", true), "");  // wider than 4
}

TEST_F(JournalFile, AFailedReadLeavesTheOldFile) {
  std::filesystem::create_directories(root_ / "drives/c/data");
  std::ofstream(root_ / "drives/c/data/siwake.txt", std::ios::binary) << "old";
  proc_.m_rec.Format = 50;
  ClT020Siwake sw(&proc_, 0, nullptr);
  StT020TAISHOUINFO pays[2] = {{0, T020Day(2025, 1, 24), 202501, 1, ""}, {1, T020Day(2025, 7, 10), 202501, 0, ""}};
  sw.SetPayments(pays, 2, {1, 1});
  sw.SetRowSource([this](const StT020TAISHOUINFO& p, StT020SIWAKEINFO** out) {
    if (p.Kind == 1) return -10100;
    *out = new StT020SIWAKEINFO[rows_.size()];
    std::copy(rows_.begin(), rows_.end(), *out);
    return static_cast<int>(rows_.size());
  });
  EXPECT_EQ(sw.WriteSiwakeFile(8), -10100);
  EXPECT_EQ(Written(), "old");
}

// The clerk answers the check's question before the file is written: the
// file holds the rows that were checked, read once, even when the stored
// rows change meanwhile; without a check the file reads them itself.
TEST_F(JournalFile, TheFileHoldsTheRowsTheCheckRead) {
  // And an employee of class 8, which the company type leaves out.
  rows_.push_back(T020Src("12001", 8, 200, 8220, 3150, "基本給", 1000));
  rows_.back().ShainID = 7;
  rows_.back().Paid = 1;
  const int lines = Run(50);
  ASSERT_EQ(lines, 3);  // the first two rows merge
  const std::string golden = Written();
  ASSERT_NE(golden.find(",320000,"), std::string::npos);
  ASSERT_NE(golden.find(",250000,"), std::string::npos);
  ASSERT_EQ(reads_, 1);
  const std::vector<StT020SIWAKEINFO> checked = rows_;
  for (bool check : {true, false}) {
    SCOPED_TRACE(check ? "checked first" : "not checked");
    rows_ = checked;
    reads_ = 0;
    proc_.m_rec.StartNo = 100;
    ClT020Siwake sw(&proc_, 0, nullptr);
    Prepare(sw);
    if (check) {
      int unposted = 1;
      ASSERT_EQ(sw.CheckSiwakeKamoku(&unposted), 5);
      EXPECT_EQ(unposted, 0);
    }
    // Changed after the check: an amount, and an account the master lacks,
    // and what the employee left out is paid.
    rows_[0].Amount.int64 = 5 * 10000;
    rows_[2].KariCode = 9999;
    rows_[4].Amount.int64 = 2000 * 10000;
    std::string left;
    int64_t leftTotal = 0;
    ASSERT_EQ(sw.LeftOut(&left, &leftTotal), 0);
    EXPECT_NE(left.find(std::string("社員コード 7 従業員区分 8：") + (check ? "1,000" : "2,000")), std::string::npos)
        << left;
    EXPECT_EQ(leftTotal, check ? 1000 : 2000);
    const int n = sw.WriteSiwakeFile(5);
    EXPECT_EQ(reads_, check ? 1 : 2);  // unchecked, the list and the file read for themselves
    if (check) {
      EXPECT_EQ(n, lines);
      EXPECT_EQ(Written(), golden);
    } else {
      EXPECT_EQ(n, lines - 1);  // the unknown account's line is not written
      EXPECT_EQ(Written().find(",250000,"), std::string::npos);
      EXPECT_NE(Written().find(",20005,"), std::string::npos);
    }
  }
}

// ---- the builder's rules, one payment written in TT020OB (or TT025OB) ----

struct T020Line {
  std::vector<std::string> f;
};
std::vector<T020Line> T020Lines(const std::string& bytes) {
  std::vector<T020Line> out;
  std::istringstream in(bytes);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("//QJF", 0) == 0) continue;
    out.push_back({t020check::Fields(l)});
  }
  return out;
}

class LineBuilder : public JournalFile {
 protected:
  // Writes `rows` as one payment; the lines read back.
  std::vector<T020Line> Write(int format, std::vector<StT020SIWAKEINFO> rows, long bumonCount = 3, int32_t round = 1) {
    proc_.m_rec.Format = format;
    ClT020Siwake sw(&proc_, 0, nullptr);
    sw.SetMasters(T020Accounts({{8220, 0, 0, 1}, {7210, 0, 0, 1}, {8610, 21, 21, 0}, {3150, 0, 0, 0}, {3190, 0, 0, 0},
                            {1540, 0, 0, 0}}),
                  6, bumonCount, method_, round);
    StT020TAISHOUINFO pay{0, T020Day(2025, 1, 24), 202501, 1, ""};
    sw.SetPayments(&pay, 1, {1});
    sw.SetRowSource([rows](const StT020TAISHOUINFO&, StT020SIWAKEINFO** out) {
      *out = new StT020SIWAKEINFO[rows.size()];
      std::copy(rows.begin(), rows.end(), *out);
      return static_cast<int>(rows.size());
    });
    const int n = sw.WriteSiwakeFile(static_cast<long>(rows.size()));
    EXPECT_GE(n, 0);
    return T020Lines(Written());
  }
  int32_t method_ = 0;
};

TEST_F(LineBuilder, NormalisationTurnsEveryAmountPositive) {
  // TT020OB: 4 debit, 11 debit amount, 13 credit.
  struct Case {
    const char* item;
    int64_t yen;
    int32_t kari, kashi;
  } cases[] = {{"12001", 1000, 8220, 3150},  {"12001", -1000, 3150, 8220}, {"91002", 1000, 3150, 8220},
               {"91002", -1000, 8220, 3150}, {"93001", -1000, 8220, 3150}, {"91001", -1000, 3150, 8220}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.yen));
    auto l = Write(2, {T020Src(c.item, 4, 0, 8220, 3150, "", c.yen)});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].f[3], std::to_string(c.kari));
    EXPECT_EQ(l[0].f[12], std::to_string(c.kashi));
    EXPECT_EQ(l[0].f[10], "1000");
  }
}

TEST_F(LineBuilder, RowsPostingAlikeMergeWhateverTheirItems) {
  auto l = Write(2, {T020Src("12001", 4, 0, 8220, 3150, "a", 100), T020Src("12002", 4, 0, 8220, 3150, "a", 50),
                     T020Src("12003", 4, 0, 8220, 3150, "a", -30), T020Src("12004", 4, 0, 3150, 8220, "a", 20),
                     T020Src("12005", 4, 0, 8220, 3150, "b", 7), T020Src("12006", 4, 0, 8220, 3150, "a", 0)});
  // 100 + 50 one way; -30 and 20 both post 3150/8220; "b" differs.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].f[10], "150");
  EXPECT_EQ(l[1].f[3], "3150");
  EXPECT_EQ(l[1].f[10], "50");
  EXPECT_EQ(l[2].f[21], "b");
  // Cancelling rows stay two lines.
  l = Write(2, {T020Src("12001", 4, 0, 8220, 3150, "", 100), T020Src("12002", 4, 0, 8220, 3150, "", -100)});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].f[3], "8220");
  EXPECT_EQ(l[1].f[3], "3150");
}

TEST_F(LineBuilder, VouchersBreakByClassAndPayment) {
  auto l = Write(2, {T020Src("12001", 4, 0, 8220, 3150, "", 1), T020Src("12002", 4, 0, 8220, 3190, "", 2),
                     T020Src("12003", 4, 0, 8220, 1540, "", 3), T020Src("12004", 6, 0, 7210, 3150, "", 4)});
  ASSERT_EQ(l.size(), 4u);
  const char* expect[][2] = {{"100", "1"}, {"100", "2"}, {"100", "3"}, {"101", "1"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l[i].f[0], expect[i][0]);
    EXPECT_EQ(l[i].f[1], expect[i][1]);
  }
  EXPECT_EQ(+proc_.m_rec.StartNo, 102);
  // TT025OB: one voucher a line; 100 to 104 leave 105.
  proc_.m_rec.StartNo = 100;
  l = Write(0, {T020Src("12001", 4, 0, 8220, 3150, "", 1), T020Src("12002", 4, 0, 8220, 3190, "", 2),
                T020Src("12003", 4, 0, 8220, 1540, "", 3), T020Src("12004", 6, 0, 7210, 3150, "", 4),
                T020Src("12005", 6, 0, 7210, 3190, "", 5)});
  ASSERT_EQ(l.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(l[i].f[0], std::to_string(100 + i));
  EXPECT_EQ(+proc_.m_rec.StartNo, 105);
  // Numbering "最大＋１" and none.
  for (int numbering : {0, 2}) {
    proc_.m_rec.Numbering = numbering;
    l = Write(2, {T020Src("12001", 4, 0, 8220, 3150, "", 1)});
    EXPECT_EQ(l[0].f[0], numbering == 0 ? "*" : "0");
    EXPECT_EQ(+proc_.m_rec.StartNo, 1);
  }
  // A payment without lines still takes a voucher.
  proc_.m_rec.Numbering = 1;
  proc_.m_rec.StartNo = 100;
  Write(2, {T020Src("12001", 4, 0, 8220, 3150, "", 0)});
  EXPECT_EQ(+proc_.m_rec.StartNo, 101);
}

TEST_F(LineBuilder, DepartmentsOnlyWhereTheyBelong) {
  struct Case {
    int32_t map;
    long count;
    int32_t dept;
    const char* kari;  // 8220 is managed by department, 3150 is not
  } cases[] = {{0, 3, 200, "200"}, {1, 3, 200, "0"}, {0, 1, 200, "0"}, {0, 3, 10000, "0"}};
  for (const Case& c : cases) {
    proc_.m_rec.BumonMap = c.map;
    auto l = Write(2, {T020Src("12001", 4, c.dept, 8220, 3150, "", 10)}, c.count);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].f[5], c.kari) << c.map << " " << c.count << " " << c.dept;
    EXPECT_EQ(l[0].f[14], "0");
  }
}

TEST_F(LineBuilder, TaxByRoundingAndRate) {
  // 8610 is taxed: 1,000 yen 内税 at 8 %: 1000 - 1000 / 1.08 = 74.074...;
  // at 10 %: 90.909...; at 3 %: 29.126...; at 5 %: 47.619....
  struct Case {
    int32_t rate, round;
    const char* text;
    const char* amount;
    const char* tax;
  } cases[] = {{0, 1, "3%", "971", "29"},   {1, 1, "5%", "953", "47"},   {2, 1, "8%", "926", "74"},
               {3, 1, "10%", "910", "90"},  {4, 1, "8%軽", "926", "74"}, {3, 2, "10%", "909", "91"},
               {3, 0, "10%", "909", "91"},  {2, 0, "8%", "926", "74"},   {1, 2, "5%", "952", "48"},
               {7, 1, "", "1000", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.round));
    proc_.m_rec.TaxRate = c.rate;
    auto l = Write(50, {T020Src("12015", 4, 0, 8610, 3150, "", 1000)}, 3, c.round);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].f[11], "1");  // 内税
    EXPECT_EQ(l[0].f[12], c.text);
    EXPECT_EQ(l[0].f[13], +c.amount);
    EXPECT_EQ(l[0].f[14], c.tax);
    EXPECT_EQ(l[0].f[24], "0%");  // 3150 carries no tax
  }
  // 外税 and なし; follow the product's 外税 (0) and なし (3).
  struct M {
    int32_t method, company;
    const char* handling;
  } methods[] = {{0, 0, "0"}, {2, 0, "3"}, {3, 0, "0"}, {3, 3, "3"}};
  proc_.m_rec.TaxRate = 3;
  for (const M& m : methods) {
    proc_.m_rec.TaxMethod = m.method;
    method_ = m.company;
    auto l = Write(50, {T020Src("12015", 4, 0, 8610, 3150, "", 110)});
    EXPECT_EQ(l[0].f[11], m.handling) << m.method << " " << m.company;
    EXPECT_EQ(l[0].f[13], std::string(m.handling) == "3" ? "110" : "100");
  }
}

TEST_F(LineBuilder, TheTwentyByteSplitKeepsCharactersWhole) {
  // 19 single bytes, then two-byte characters: byte 20 starts one.
  const std::string text = "ABCDEFGHIJKLMNOPQRS" "給与手当分割";
  StT020SIWAKEINFO r = T020Src("12001", 4, 0, 8220, 3150, "", 10);
  const std::string cp = text.substr(0, 29) + "X";  // 30 bytes
  T020Copy(r.Tekiyo, cp.c_str());
  auto l = Write(0, {r});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].f[20], "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(l[0].f[21], "給与手当分X");
}

TEST_F(LineBuilder, ExcludedClassesAreNotWritten) {
  // A corporation in manufacturing writes no class 8; other industries no 3, 6, 7, 8.
  std::vector<StT020SIWAKEINFO> rows;
  for (int32_t c = 1; c <= 8; ++c) rows.push_back(T020Src("12001", c, 0, 8220, 3150, "", c));
  auto l = Write(2, rows);
  EXPECT_EQ(l.size(), 7u);
  proc_.Company().Gyoushu = 1;
  l = Write(2, rows);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].f[10] + l[1].f[10] + l[2].f[10] + l[3].f[10], "1245");
  // Unknown accounts are dropped, not written.
  proc_.Company().Gyoushu = 0;
  l = Write(2, {T020Src("12001", 4, 0, 9999, 3150, "", 1), T020Src("12002", 4, 0, 8220, 3150, "", 2, 0, 7)});
  EXPECT_TRUE(l.empty());
}

TEST_F(LineBuilder, TheProductsTaxCodingInTheOldLayout) {
  // 110 yen, 内税 10 %, truncating: TT025OB keeps 5 % (handling 0, tax 5).
  proc_.m_rec.TaxRate = 3;
  proc_.m_rec.TaxMethod = 1;
  auto l = Write(0, {T020Src("12015", 4, 0, 8610, 3150, "", 110)});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].f[5], "0");
  EXPECT_EQ(l[0].f[6], "5");
  EXPECT_EQ(l[0].f[15], "110");
  EXPECT_EQ(l[0].f[16], "5");
  EXPECT_EQ(ClT020Siwake::IsNoTaxKubun1(24), 1);
  EXPECT_EQ(ClT020Siwake::IsNoTaxKubun1(77), 0);
  EXPECT_EQ(ClT020Siwake::IsNoTaxKubun2(30), 1);
  EXPECT_EQ(ClT020Siwake::IsNoTaxKubun2(31), 0);
}

}  // namespace
