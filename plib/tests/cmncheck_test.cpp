// ClCmnCheck and ClCmnPrint: code, digit and single-byte checks, typed
// dates, and the print size of long names.
#include <plib/cmncheck.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <TblRecords.h>
#include <wlib/convymd.h>
#include <win/cstring.h>
#include <win/oledate.h>

namespace {

// Runs the static text checks, the date parser and the print-size rule over tables of inputs with
// their expected results. The checks answer in opposite senses: CheckData and CheckNum return 0
// for text they accept, while CheckZenkaku returns 1 when the text holds no double-byte character.
// The date test installs its own list of eras before it parses, because the era-based inputs
// depend on that list.
TEST(CmnCheck, CodesDigitsAndSingleByteText) {
  // Hyphens pass CheckData only together with a digit: "-1-" gives 0, "---" gives 1. Half-width
  // kana is single-byte, so it alone keeps zenkaku at 1.
  struct Case {
    const char* text;
    int data, num, zenkaku;
  } cases[] = {
      {"", 0, 0, 1},           {"03-1234-5678", 0, 1, 1}, {"---", 1, 1, 1},   {"123a", 1, 1, 1},
      {"1234567", 0, 0, 1},    {"12 34", 1, 1, 1},        {"ｱｲｳ", 1, 1, 1},   {"ｱ日本", 1, 1, 0},
      {"-1-", 0, 1, 1},        {"１２", 1, 1, 0},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ClCmnCheck::CheckData(k.text), k.data) << k.text;
    EXPECT_EQ(ClCmnCheck::CheckData(CString(k.text)), k.data) << k.text;
    EXPECT_EQ(ClCmnCheck::CheckNum(k.text), k.num) << k.text;
    EXPECT_EQ(ClCmnCheck::CheckZenkaku(k.text), k.zenkaku) << k.text;
  }
}

TEST(CmnCheck, TypedDates) {
  StKGENINFO heisei{}, reiwa{};
  heisei.GengoNo = 4;
  DATE start = 0;  // the records are packed: dates go through an aligned local
  wp::PartsToDate(1989, 1, 8, 0, 0, 0, &start);
  heisei.KaishiDate = start;
  std::strcpy(heisei.GengoName, "平成");
  std::strcpy(heisei.Ryakugo, "H");
  reiwa.GengoNo = 5;
  wp::PartsToDate(2019, 5, 1, 0, 0, 0, &start);
  reiwa.KaishiDate = start;
  std::strcpy(reiwa.GengoName, "令和");
  std::strcpy(reiwa.Ryakugo, "R");
  std::vector<StKGENINFO> eras = {heisei, reiwa};
  CConvYmd::InstallGengoList(eras.data(), 2);

  struct Case {
    const char* text;
    // 0 marks a text that must be refused. H31.4.30 is 1988 + 31 = 2019, the last day before the
    // second era starts.
    LONG date;
  } cases[] = {{"R6.4.1", 20240401}, {"2024/2/29", 20240229}, {"2023/2/29", 0}, {"R5.2.29", 0},
               {"H31.4.30", 20190430}, {"2024/4/31", 0}, {"abc", 0}, {"", 0}};
  ClCmnCheck check;
  for (const auto& k : cases) {
    // Starting from -1 proves that a refused text still sets the output to 0.
    LONG d = -1;
    EXPECT_EQ(check.YMDCheck(CString(k.text), &d), k.date != 0) << k.text;
    EXPECT_EQ(d, +k.date) << k.text;
  }
}

TEST(CmnPrint, NameFontSize) {
  struct Case {
    int length;
    // Up to 14 bytes give 1, 15 to 18 give 2, more give 3, and the result is never below minimum +
    // 1: 16 bytes with minimum 2 give 3.
    long minimum, step;
  } cases[] = {{0, 0, 1}, {14, 0, 1}, {15, 0, 2}, {16, 0, 2}, {16, 2, 3}, {18, 0, 2},
               {19, 0, 3}, {40, 0, 3}, {10, 1, 2}, {10, 5, 6}};
  for (const auto& k : cases) {
    CString name('x', k.length);
    EXPECT_EQ(ClCmnPrint::GetPrnNameFontSize(0, name, k.minimum), k.step) << k.length << "/" << k.minimum;
    EXPECT_EQ(ClCmnPrint::GetPrnNameFontSize(7, name, k.minimum), k.step);
  }
  EXPECT_EQ(ClCmnPrint::GetPrnNameFontSize(0, CString("山田太郎山田太郎"), 0), 2);  // 16 bytes
}

}  // namespace
