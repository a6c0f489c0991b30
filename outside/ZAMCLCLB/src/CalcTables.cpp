// Parser of the compiled-in table files: tab-separated lines, '#' comments,
// a "version <yyyy-mm-dd>" line opening each version of a withholding table.
#include "CalcTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "win/oledate.h"

namespace calc {

bool ParsePpm(const char* text, int32_t* ppm) {
  const char* p = text;
  int64_t whole = 0, frac = 0;
  int digits = 0;
  if (!*p) return false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    whole = whole * 10 + (*p - '0');
    if (whole > 100) return false;
  }
  if (*p == '.') {
    for (++p; *p >= '0' && *p <= '9'; ++p) {
      if (++digits > 6) return false;
      frac = frac * 10 + (*p - '0');
    }
  }
  if (*p) return false;
  for (; digits < 6; ++digits) frac *= 10;
  *ppm = static_cast<int32_t>(whole * 1000000 + frac);
  return true;
}

namespace {

[[noreturn]] void Bad(const char* file, int line) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "calculation table %s: bad line %d", file, line);
  throw std::runtime_error(buf);
}

struct Lines {
  std::vector<std::vector<std::string>> rows;
  std::vector<int> numbers;
};

Lines Split(const char* text) {
  Lines out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    size_t a = 0;
    for (;;) {
      size_t b = line.find('\t', a);
      f.push_back(line.substr(a, b == std::string::npos ? b : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    out.rows.push_back(std::move(f));
    out.numbers.push_back(n);
  }
  return out;
}

struct Reader {
  const char* file;
  int line;
  int64_t Int(const std::string& s) const {
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end || v < 0) Bad(file, line);
    return v;
  }
  int32_t Ppm(const std::string& s) const {
    int32_t v = 0;
    if (!ParsePpm(s.c_str(), &v)) Bad(file, line);
    return v;
  }
  int32_t Date(const std::string& s) const {
    int y = 0, m = 0, d = 0;
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31)
      Bad(file, line);
    return static_cast<int32_t>(wp::PartsToYmd(y, m, d));
  }
  void Need(const std::vector<std::string>& f, size_t n) const {
    if (f.size() != n) Bad(file, line);
  }
};

template <class V>
void CheckOrder(const std::vector<V>& rows, const char* file) {
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].lower <= rows[i - 1].lower) Bad(file, static_cast<int>(i));
}

void ParseMonthly(Tables& t) {
  const char* file = "withholding_monthly";
  Lines ls = Split(kMonthlyTableText);
  for (size_t i = 0; i < ls.rows.size(); ++i) {
    const auto& f = ls.rows[i];
    Reader r{file, ls.numbers[i]};
    if (f[0] == "version") {
      r.Need(f, 2);
      t.monthly.push_back({});
      t.monthly.back().from = r.Date(f[1]);
      continue;
    }
    if (t.monthly.empty()) Bad(file, r.line);
    MonthlyVersion& v = t.monthly.back();
    if (f[0] == "step") {
      r.Need(f, 2);
      v.step = r.Int(f[1]);
    } else if (f[0] == "kou") {
      r.Need(f, 11);
      MonthlyRow row;
      row.lower = r.Int(f[1]);
      for (int k = 0; k < 8; ++k) row.tax[k] = r.Int(f[2 + k]);
      row.ratePpm = f[10] == "-" ? -1 : r.Ppm(f[10]);
      v.kou.push_back(row);
    } else if (f[0] == "otsu") {
      r.Need(f, 4);
      MonthlyRow row;
      row.lower = r.Int(f[1]);
      row.tax[0] = r.Int(f[2]);
      row.ratePpm = f[3] == "-" ? -1 : r.Ppm(f[3]);
      v.otsu.push_back(row);
    } else {
      Bad(file, r.line);
    }
  }
  for (const auto& v : t.monthly) {
    if (v.kou.empty() || v.otsu.empty() || v.kou[0].lower != 0 || v.otsu[0].lower != 0) Bad(file, 0);
    CheckOrder(v.kou, file);
    CheckOrder(v.otsu, file);
  }
}

void ParseBonus(Tables& t) {
  const char* file = "withholding_bonus";
  Lines ls = Split(kBonusTableText);
  for (size_t i = 0; i < ls.rows.size(); ++i) {
    const auto& f = ls.rows[i];
    Reader r{file, ls.numbers[i]};
    if (f[0] == "version") {
      r.Need(f, 2);
      t.bonus.push_back({});
      t.bonus.back().from = r.Date(f[1]);
      continue;
    }
    if (t.bonus.empty()) Bad(file, r.line);
    BonusVersion& v = t.bonus.back();
    if (f[0] == "kou") {
      r.Need(f, 4);
      int64_t n = r.Int(f[1]);
      if (n > 7) Bad(file, r.line);
      v.kou[n].push_back({r.Int(f[2]), r.Ppm(f[3])});
    } else if (f[0] == "otsu") {
      r.Need(f, 3);
      v.otsu.push_back({r.Int(f[1]), r.Ppm(f[2])});
    } else {
      Bad(file, r.line);
    }
  }
  for (const auto& v : t.bonus) {
    for (const auto& c : v.kou) {
      if (c.empty() || c[0].lower != 0) Bad(file, 0);
      CheckOrder(c, file);
    }
    if (v.otsu.empty() || v.otsu[0].lower != 0) Bad(file, 0);
    CheckOrder(v.otsu, file);
  }
}

void ParseInsurance(Tables& t) {
  const char* file = "insurance_rates";
  Lines ls = Split(kInsuranceRatesText);
  for (size_t i = 0; i < ls.rows.size(); ++i) {
    const auto& f = ls.rows[i];
    Reader r{file, ls.numbers[i]};
    DatedRates d;
    if (f[0] == "employment") {
      r.Need(f, 5);
      d.key = f[1];
      d.from = r.Date(f[2]);
      d.r[0] = r.Ppm(f[3]);
      d.r[1] = r.Ppm(f[4]);
      t.employment.push_back(d);
    } else if (f[0] == "pension") {
      r.Need(f, 5);
      d.from = r.Date(f[1]);
      for (int k = 0; k < 3; ++k) d.r[k] = r.Ppm(f[2 + k]);
      t.pension.push_back(d);
    } else if (f[0] == "health") {
      r.Need(f, 7);
      d.key = f[1];
      d.from = r.Date(f[2]);
      for (int k = 0; k < 4; ++k) d.r[k] = r.Ppm(f[3 + k]);
      t.health.push_back(d);
    } else if (f[0] == "general") {
      r.Need(f, 3);
      d.from = r.Date(f[1]);
      d.r[0] = r.Ppm(f[2]);
      t.general.push_back(d);
    } else {
      Bad(file, r.line);
    }
  }
}

void ParseAccident(Tables& t) {
  const char* file = "accident_rates";
  Lines ls = Split(kAccidentRatesText);
  for (size_t i = 0; i < ls.rows.size(); ++i) {
    const auto& f = ls.rows[i];
    Reader r{file, ls.numbers[i]};
    r.Need(f, 5);
    if (f[0] != "accident" || f[1].size() != 2) Bad(file, r.line);
    DatedRates d;
    d.key = f[1];
    d.from = r.Date(f[2]);
    d.r[0] = r.Ppm(f[3]);
    t.accident.push_back(d);
  }
}

void ParseGrades(Tables& t) {
  const char* file = "grades";
  Lines ls = Split(kGradesText);
  for (size_t i = 0; i < ls.rows.size(); ++i) {
    const auto& f = ls.rows[i];
    Reader r{file, ls.numbers[i]};
    r.Need(f, 5);
    if (f[0] != "health" && f[0] != "pension") Bad(file, r.line);
    GradeRow g;
    g.table = f[0];
    g.from = r.Date(f[1]);
    g.grade = static_cast<int32_t>(r.Int(f[2]));
    g.amount = r.Int(f[3]);
    g.lower = r.Int(f[4]);
    t.grades.push_back(g);
  }
}

Tables Load() {
  Tables t;
  ParseMonthly(t);
  ParseBonus(t);
  ParseInsurance(t);
  ParseGrades(t);
  ParseAccident(t);
  auto byDate = [](const auto& a, const auto& b) { return a.from < b.from; };
  std::stable_sort(t.monthly.begin(), t.monthly.end(), byDate);
  std::stable_sort(t.bonus.begin(), t.bonus.end(), byDate);
  return t;
}

}  // namespace

const Tables& GetTables() {
  // A broken file leaves no version at all, so every rule reports it.
  static const Tables tables = [] {
    try {
      return Load();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return Tables();
    }
  }();
  return tables;
}

}  // namespace calc
