// The project's table files (data/*.tsv, compiled in as text), parsed once
// into immutable versions ordered by their valid-from dates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace calc {

struct MonthlyRow {
  int64_t lower = 0;
  int64_t tax[8] = {};  // 甲 by dependants; 乙 in tax[0]
  int32_t ratePpm = -1;  // rate over the lower limit, -1 for none
};
struct MonthlyVersion {
  int32_t from = 0;
  int64_t step = 0;
  std::vector<MonthlyRow> kou, otsu;
};
struct RateBand {
  int64_t lower = 0;
  int32_t ratePpm = 0;
};
struct BonusVersion {
  int32_t from = 0;
  std::vector<RateBand> kou[8], otsu;
};
struct DatedRates {
  std::string key;  // association or business kind
  int32_t from = 0;
  int32_t r[4] = {};
};
struct GradeRow {
  std::string table;  // "health" or "pension"
  int32_t from = 0, grade = 0;
  int64_t amount = 0, lower = 0;
};

struct Tables {
  std::vector<MonthlyVersion> monthly;
  std::vector<BonusVersion> bonus;
  std::vector<DatedRates> employment, pension, health, general;
  std::vector<DatedRates> accident;  // key: the business type's number
  std::vector<GradeRow> grades;
};

// The parsed tables. A malformed file (a build defect) is reported on
// stderr with its line and leaves no version, so every rule fails.
const Tables& GetTables();

// Exact parse of a decimal rate text into parts per million; false when it
// has more than six decimals or is not a number.
bool ParsePpm(const char* text, int32_t* ppm);

// The text of the compiled-in table files.
extern const char* const kMonthlyTableText;
extern const char* const kBonusTableText;
extern const char* const kInsuranceRatesText;
extern const char* const kGradesText;
extern const char* const kAccidentRatesText;

}  // namespace calc
