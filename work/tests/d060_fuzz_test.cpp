// The fuzz entry of the line parsers replayed over deterministic mutations
// of the fixtures: long columns, stray quotes and commas, cut lines, bytes
// of every value. Nothing may crash (the sanitizer builds watch overruns),
// and the untouched fixtures still give their records.
#include <gtest/gtest.h>

#include <random>

#include "d060_fixture.h"
#include "d060_fuzz.h"

namespace {

class D060Fuzz : public d060test::D060Db {};

TEST_F(D060Fuzz, MutatedFixturesNeverBreakTheParsers) {
  std::mt19937 rng(20240401);
  long total = 0;
  for (const char* name : {"amano_comma.csv", "amano_fixed.txt", "max.csv", "fixed.csv"}) {
    const std::string base = d060test::Slurp(std::string(WM_TESTDATA) + "/work/d060/" + name);
    ASSERT_FALSE(base.empty()) << name;
    total += d060fuzz::One(reinterpret_cast<const uint8_t*>(base.data()), base.size());
    for (int round = 0; round < 12; ++round) {
      std::string s = base;
      const int edits = 1 + static_cast<int>(rng() % 6);
      for (int e = 0; e < edits && !s.empty(); ++e) {
        size_t at = rng() % s.size();
        switch (rng() % 6) {
          case 0: s[at] = static_cast<char>(rng() % 256); break;
          case 1: s.insert(at, std::string(300 + rng() % 300, rng() % 2 ? 'A' : '\x82')); break;
          case 2: s.insert(at, rng() % 2 ? "," : "\""); break;
          case 3: s.erase(at, rng() % 40); break;
          case 4: s.insert(at, "\r\n"); break;
          default: s.insert(at, std::string(1, '\x81')); break;  // a lead byte without its trail
        }
      }
      d060fuzz::One(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
  }
  EXPECT_GT(total, 0);
}

}  // namespace
