// The compiled-in withholding tables against the published tables: the YAML
// copies in the shared statutory folder when it is present (every row and
// band), and a few rows transcribed here by hand from the official tables so
// that the check runs without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CalcRules.h"
#include "src/CalcTables.h"

using namespace calc;

namespace {

std::string StatutoryDir() {
  const char* env = std::getenv("WAGEMONT_STATUTORY");
  return env ? env : "/work/shared/statutory";
}

// Exact decimal text of a YAML rate into parts per million.
int32_t Ppm(const std::string& text) {
  int32_t v = -1;
  EXPECT_TRUE(ParsePpm(text.c_str(), &v)) << text;
  return v;
}

struct YRow {
  int64_t lower = 0;
  std::vector<int64_t> amounts;
  int32_t rate = -1;
};
using YSections = std::vector<std::pair<std::string, std::vector<YRow>>>;

// The few shapes of these files: top-level section keys, "- lowerLimit:"
// opening a row, and amount/rate keys inside it.
bool ReadYaml(const std::string& path, YSections* out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] != ' ' && line.back() == ':') {
      out->push_back({line.substr(0, line.size() - 1), {}});
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos || out->empty()) continue;
    std::string key = line.substr(0, colon), value = line.substr(colon + 1);
    key.erase(0, key.find_first_not_of(" -"));
    value.erase(0, value.find_first_not_of(' '));
    auto& rows = out->back().second;
    if (key == "lowerLimit") {
      rows.push_back({});
      rows.back().lower = value == "null" ? 0 : std::stoll(value);
    } else if (rows.empty()) {
      continue;
    } else if (key == "amount") {
      rows.back().amounts.push_back(std::stoll(value));
    } else if (key == "rate" || key == "overLowerLimitRate") {
      rows.back().rate = Ppm(value);
    }
  }
  return true;
}

const std::vector<YRow>* Section(const YSections& s, const std::string& name) {
  for (const auto& p : s)
    if (p.first == name) return &p.second;
  return nullptr;
}

Yen Monthly(int32_t date, Yen pay, int deps, TaxColumn col) {
  Yen tax = -1;
  EXPECT_EQ(MonthlyTax(date, pay, deps, col, &tax), kCalcOk) << pay;
  return tax;
}

int32_t Rate(int32_t date, Yen prev, int deps, TaxColumn col) {
  int32_t r = -1;
  EXPECT_EQ(BonusRate(date, prev, deps, col, &r), kCalcOk) << prev;
  return r;
}

// Every row of a published monthly table: the tax at the lower limit and one
// yen below the next row, for 甲 0-7 and 乙.
void CheckMonthly(const std::string& file, int32_t date) {
  YSections y;
  if (!ReadYaml(StatutoryDir() + "/withholding-tax/monthly-tables/" + file, &y))
    GTEST_SKIP() << "no published tables here";
  for (auto [name, col] : {std::pair{"general", TaxColumn::Kou}, std::pair{"default", TaxColumn::Otsu}}) {
    const auto* rows = Section(y, name);
    ASSERT_TRUE(rows);
    ASSERT_GT(rows->size(), 200u);
    for (size_t i = 0; i < rows->size(); ++i) {
      const YRow& r = (*rows)[i];
      ASSERT_EQ(r.amounts.size(), col == TaxColumn::Kou ? 8u : 1u);
      for (int k = 0; k < (col == TaxColumn::Kou ? 8 : 1); ++k) {
        EXPECT_EQ(Monthly(date, r.lower, k, col), r.amounts[k]) << name << " " << r.lower << " deps " << k;
        if (i + 1 < rows->size() && r.rate < 0) {
          EXPECT_EQ(Monthly(date, (*rows)[i + 1].lower - 1, k, col), r.amounts[k])
              << name << " below " << (*rows)[i + 1].lower << " deps " << k;
        }
      }
    }
  }
}

TEST(MonthlyTable, EveryPublishedRowOf2026) { CheckMonthly("2026-01-01.yaml", 20260101); }
TEST(MonthlyTable, EveryPublishedRowOf2020) { CheckMonthly("2020-01-01.yaml", 20251231); }

TEST(BonusRateTable, EveryPublishedBand) {
  YSections y;
  if (!ReadYaml(StatutoryDir() + "/withholding-tax/bonus-tables/2020-01-01.yaml", &y))
    GTEST_SKIP() << "no published tables here";
  for (int k = 0; k <= 8; ++k) {
    const auto* rows = Section(y, k < 8 ? "dependents" + std::to_string(k) : "unknown");
    ASSERT_TRUE(rows);
    TaxColumn col = k < 8 ? TaxColumn::Kou : TaxColumn::Otsu;
    for (size_t i = 0; i < rows->size(); ++i) {
      EXPECT_EQ(Rate(20260610, (*rows)[i].lower, k % 8, col), (*rows)[i].rate) << k << " " << (*rows)[i].lower;
      if (i + 1 < rows->size()) {
        EXPECT_EQ(Rate(20260610, (*rows)[i + 1].lower - 1, k % 8, col), (*rows)[i].rate)
            << k << " below " << (*rows)[i + 1].lower;
      }
    }
  }
}

// Rows of the official tables typed by hand: date, pay, dependants, column,
// tax. Formula rows add the rate over the lower limit, cut to the yen.
TEST(MonthlyTable, HandTranscribedRows) {
  struct Case {
    int32_t date;
    Yen pay;
    int deps;
    TaxColumn col;
    Yen tax;
  } cases[] = {
      {20260101, 104999, 0, TaxColumn::Kou, 0},
      {20260101, 105000, 0, TaxColumn::Kou, 170},
      {20260101, 290000, 3, TaxColumn::Kou, 2760},
      {20260101, 351999, 6, TaxColumn::Kou, 320},
      {20260101, 350000, 7, TaxColumn::Kou, 0},
      {20260101, 740000, 0, TaxColumn::Kou, 71680},
      {20260101, 800000, 0, TaxColumn::Kou, 81890 + 2348},  // 10,000 x 23.483%
      {20260101, 800000, 9, TaxColumn::Kou, 36620 + 2348 - 2 * 1610},
      {20260101, 3600000, 2, TaxColumn::Kou, 1112340 + 45945},
      {20260101, 100000, 0, TaxColumn::Otsu, 3063},  // 3.063% below the first row
      {20260101, 199999, 0, TaxColumn::Otsu, 19700},
      {20260101, 350000, 0, TaxColumn::Otsu, 69800},
      // 乙 with dependants declared for the secondary pay: 1,610 each off, never below 0
      {20260101, 199999, 2, TaxColumn::Otsu, 19700 - 2 * 1610},
      {20260101, 80000, 1, TaxColumn::Otsu, 2450 - 1610},  // 80,000 x 3.063% = 2,450.4
      {20260101, 80000, 2, TaxColumn::Otsu, 0},
      {20251231, 88000, 0, TaxColumn::Kou, 130},  // the 2020 table still in force
      {20260101, 88000, 0, TaxColumn::Kou, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Monthly(c.date, c.pay, c.deps, c.col), c.tax) << c.date << " " << c.pay;
}

TEST(BonusRateTable, HandTranscribedBands) {
  EXPECT_EQ(Rate(20260610, 67999, 0, TaxColumn::Kou), 0);
  EXPECT_EQ(Rate(20260610, 68000, 0, TaxColumn::Kou), 20420);
  EXPECT_EQ(Rate(20260610, 300000, 0, TaxColumn::Kou), 81680);
  EXPECT_EQ(Rate(20260610, 308000, 7, TaxColumn::Kou), 20420);
  EXPECT_EQ(Rate(20260610, 308000, 9, TaxColumn::Kou), 20420);
  EXPECT_EQ(Rate(20260610, 0, 0, TaxColumn::Otsu), 102100);
  EXPECT_EQ(Rate(20260610, 1118000, 0, TaxColumn::Otsu), 459450);
}

TEST(Tables, DatesBeforeTheFirstVersionAreErrors) {
  Yen tax = 7;
  int32_t rate = 7;
  EXPECT_EQ(MonthlyTax(20191231, 300000, 0, TaxColumn::Kou, &tax), kCalcNoVersion);
  EXPECT_EQ(BonusRate(20191231, 300000, 0, TaxColumn::Kou, &rate), kCalcNoVersion);
  EXPECT_EQ(tax, 7);
  EXPECT_EQ(rate, 7);
  HealthRates h;
  PensionRates p;
  EmploymentRates e;
  EXPECT_EQ(HealthRatesOf("kyokai-tokyo", 20240229, &h), kCalcNoVersion);
  EXPECT_EQ(HealthRatesOf("nowhere", 20260401, &h), kCalcBadInput);
  EXPECT_EQ(PensionRatesOf(20160930, &p), kCalcNoVersion);
  EXPECT_EQ(EmploymentRatesOf(EmploymentKind::General, 20230331, &e), kCalcNoVersion);
  EXPECT_EQ(GeneralContributionRateOf(20070331, &rate), kCalcNoVersion);
  EXPECT_EQ(AccidentRateOf("94", 20210331, &rate), kCalcNoVersion);
  EXPECT_EQ(AccidentRateOf("01", 20240401, &rate), kCalcBadInput) << "no such business type";
  EXPECT_EQ(GeneralContributionRateOf(20140230, &rate), kCalcBadInput);
  EXPECT_EQ(rate, 7);
  EXPECT_EQ(MonthlyTax(20260230, 300000, 0, TaxColumn::Kou, &tax), kCalcBadInput);
}

TEST(Tables, RatesInForceByDate) {
  HealthRates h;
  ASSERT_EQ(HealthRatesOf("kyokai-tokyo", 20260331, &h), kCalcOk);
  EXPECT_EQ(h.ratePpm, 98500);
  EXPECT_EQ(h.carePpm, 16200);
  EXPECT_EQ(h.childPpm, 0);
  ASSERT_EQ(HealthRatesOf("kyokai-tokyo", 20260401, &h), kCalcOk);
  EXPECT_EQ(h.childPpm, 2300);
  EXPECT_EQ(h.sharePpm, 500000);
  ASSERT_EQ(HealthRatesOf("its", 20260401, &h), kCalcOk);
  EXPECT_EQ(h.ratePpm, 92700);
  PensionRates p;
  ASSERT_EQ(PensionRatesOf(20170831, &p), kCalcOk);
  EXPECT_EQ(p.ratePpm, 181820);
  ASSERT_EQ(PensionRatesOf(20260610, &p), kCalcOk);
  EXPECT_EQ(p.ratePpm, 183000);
  EXPECT_EQ(p.childcarePpm, 3600);
  struct {
    EmploymentKind kind;
    int32_t date, employee, employer;
  } cases[] = {{EmploymentKind::General, 20250331, 6000, 9500},
               {EmploymentKind::General, 20250401, 5500, 9000},
               {EmploymentKind::General, 20260331, 5500, 9000},
               {EmploymentKind::General, 20260401, 5000, 8500},
               {EmploymentKind::Agriculture, 20260331, 6500, 10000},
               {EmploymentKind::Agriculture, 20260610, 6000, 9500},
               {EmploymentKind::Construction, 20260331, 6500, 11000},
               {EmploymentKind::Construction, 20260610, 6000, 10500}};
  for (const auto& c : cases) {
    EmploymentRates e;
    ASSERT_EQ(EmploymentRatesOf(c.kind, c.date, &e), kCalcOk);
    EXPECT_EQ(e.employeePpm, c.employee) << c.date;
    EXPECT_EQ(e.employerPpm, c.employer) << c.date;
  }
  // The general contribution as published: 0.05/1000 from 2007-04-01,
  // 0.02/1000 from 2014-04-01 (per the whole wage base); none the day before.
  for (const auto& [date, ppm] :
       {std::pair{20070401, 50}, {20140331, 50}, {20140401, 20}, {20260610, 20}}) {
    int32_t rate = 0;
    ASSERT_EQ(GeneralContributionRateOf(date, &rate), kCalcOk) << date;
    EXPECT_EQ(rate, ppm) << date;
  }
}

// The workers' accident rates of the published table (労災保険率表, per
// 1000 of the wages): the 2018 table in force through March 2024 (kept in
// 2021), then the 2024 revision.
TEST(Tables, AccidentRatesByBusinessTypeAndDate) {
  struct {
    const char* type;
    int32_t date, ppm;
  } cases[] = {{"94", 20240331, 3000},  // その他の各種事業 3/1000, unchanged
               {"94", 20240401, 3000},  {"02", 20240331, 60000},  // 林業 60 -> 52
               {"02", 20240401, 52000}, {"57", 20240331, 2500},   // 電気機械器具製造業 2.5 -> 3
               {"57", 20240401, 3000},  {"35", 20250401, 9500},   // 建築事業 9.5
               {"93", 20240401, 6000}};                           // ビルメンテナンス業 5.5 -> 6
  for (const auto& c : cases) {
    int32_t rate = 0;
    ASSERT_EQ(AccidentRateOf(c.type, c.date, &rate), kCalcOk) << c.type << " " << c.date;
    EXPECT_EQ(rate, c.ppm) << c.type << " " << c.date;
  }
}

TEST(Tables, RateTextIsReadExactly) {
  int32_t v = 0;
  EXPECT_TRUE(ParsePpm("0.45945", &v));
  EXPECT_EQ(v, 459450);
  EXPECT_TRUE(ParsePpm("0.1021", &v));
  EXPECT_EQ(v, 102100);
  EXPECT_TRUE(ParsePpm("0", &v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(ParsePpm("0.1234567", &v));
  EXPECT_FALSE(ParsePpm("1e-3", &v));
  EXPECT_FALSE(ParsePpm("", &v));
}

}  // namespace
