// The withholding dependant counts of an employee from the family members,
// one table of cases across the rule sets of 2010 to 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "kyo_fixture.h"

namespace {

using kyotest::Block;
using kyotest::Ole;

struct Member {
  const char* name;
  int fuyo, dokyo, shogai;
  long birth;
  int spouse = 0, haiType = 0, kojo = 0;
  long death = 0;
};

StSHUYINFOEX Make(const Member& m) {
  StSHUYINFOEX r{};
  r.ShainID = 7;
  std::snprintf(r.Name, sizeof r.Name, "%s", m.name);
  r.FuyoType = m.fuyo, r.Dokyo = m.dokyo, r.ShogaishaType = m.shogai;
  r.BirthYMD = m.birth ? Ole(m.birth) : 0;
  r.HaiguushaYN = m.spouse, r.HaiguushaType = m.haiType, r.HaiguushaKojoType = m.kojo;
  r.DeathYMD = m.death ? Ole(m.death) : 0;
  return r;
}

// The non-zero dependant columns as "name=value" words, in column order.
std::string Counts(const StSHEDINFO& s) {
  std::pair<const char*, int32_t> cols[] = {
      // `+` reads a field of a packed record by value: a check would bind it unaligned.
      {"HaiguushaYN", +s.HaiguushaYN},
      {"HaiguushaType", +s.HaiguushaType},
      {"HaiguushaKojoType", +s.HaiguushaKojoType},
      {"HaiguushaShogaisha", +s.HaiguushaShogaisha},
      {"FuyoIppan", +s.FuyoIppanCount},
      {"FuyoTokutei", +s.FuyoTokuteiCount},
      {"FuyoDokyoRoshin", +s.FuyoDokyoRoshinCount},
      {"FuyoNotDokyoRosin", +s.FuyoNotDokyoRosinCount},
      {"DokyoTokushoIppan", +s.DokyoTokushoIppanCount},
      {"DokyoTokushoTokutei", +s.DokyoTokushoTokuteiCount},
      {"DokyoTokushoDokyoRosin", +s.DokyoTokushoDokyoRosinCount},
      {"DokyoTokushoNotDokyoRosin", +s.DokyoTokushoNotDokyoRosinCount},
      {"Nensho", +s.NenshoCount},
      {"DokyoTokushoNensho", +s.DokyoTokushoNenshoCount},
      {"ShogaiIppan", +s.ShogaiIppanCount},
      {"ShogaiTokubetsu", +s.ShogaiTokubetsuCount},
      {"Shinzoku1", +s.FuyoTokuteiShinzokuCount1},
      {"Shinzoku2", +s.FuyoTokuteiShinzokuCount2},
  };
  std::string out;
  for (auto& [name, v] : cols)
    if (v) out += (out.empty() ? "" : " ") + std::string(name) + "=" + std::to_string(v);
  return out;
}

class FuyoCount : public ::testing::Test {
 protected:
  void SetUp() override {
    ClGyomuMgr::Instance()->SetCompany(1, "test");
    ClGyomuMgr::Instance()->SetPayYMD(1, 202404, 20240425);
  }
  void TearDown() override { ClGyomuMgr::Instance()->SetCompany(-1, nullptr); }
};

TEST_F(FuyoCount, CountsByTheRulesOfTheReferenceDate) {
  struct Case {
    long ref;
    std::vector<Member> family;
    int excludeDead;
    const char* want;
  } cases[] = {
      // Before 2011 no member of class 0 counts, however young.
      {20101231, {{"a", 0, 0, 0, 20050601}, {"b", 1, 0, 0, 19900101}}, 0, "FuyoIppan=1"},
      // Under 16 from 2011: born on or after 2 January of the year Y-15.
      {20111231, {{"a", 0, 0, 0, 19960102}, {"b", 0, 0, 0, 19960101}}, 0, "Nensho=1"},
      {20241231, {{"a", 0, 0, 0, 20090102}, {"b", 0, 0, 0, 20090101}}, 0, "Nensho=1"},
      {20241231, {{"a", 0, 0, 2, 20150301}}, 0, "Nensho=1 DokyoTokushoNensho=1"},
      {20241231, {{"a", 0, 1, 2, 20150301}, {"b", 0, 1, 1, 20150301}}, 0, "Nensho=2 ShogaiIppan=1 ShogaiTokubetsu=1"},
      {20241231, {{"a", 0, 0, 0, 0}}, 0, ""},  // no birth date: not counted
      // Co-resident special disability counts in the co-resident column only.
      {20241231, {{"a", 1, 0, 2, 19900101}}, 0, "DokyoTokushoIppan=1"},
      {20241231, {{"a", 1, 1, 2, 19900101}}, 0, "FuyoIppan=1 ShogaiTokubetsu=1"},
      {20241231, {{"a", 2, 0, 1, 20050101}}, 0, "FuyoTokutei=1 ShogaiIppan=1"},
      {20241231, {{"a", 3, 1, 0, 19450101}, {"b", 3, 0, 0, 19450101}}, 0, "FuyoDokyoRoshin=1 FuyoNotDokyoRosin=1"},
      {20241231, {{"a", 3, 0, 2, 19450101}}, 0, "DokyoTokushoDokyoRosin=1"},
      {20241231, {{"a", 4, 0, 2, 19450101}, {"b", 4, 0, 0, 19450101}}, 0,
       "FuyoNotDokyoRosin=1 DokyoTokushoNotDokyoRosin=1"},
      {20241231, {{"a", 1, 2, 0, 19900101}, {"b", 1, 0, 3, 19900101}, {"", 1, 0, 0, 0}}, 0, ""},
      // Spouse before 2018: the class, co-resident special disability in it.
      {20171231, {{"s", 0, 0, 2, 19450101, 1, 2, 3}}, 0, "HaiguushaYN=1 HaiguushaType=4 HaiguushaKojoType=3"},
      {20171231, {{"s", 0, 1, 2, 19600101, 1, 1}}, 0, "HaiguushaYN=1 HaiguushaType=1 ShogaiTokubetsu=1"},
      {20171231, {{"s", 0, 0, 1, 19600101, 1, 0, 2}}, 0, "HaiguushaYN=1 HaiguushaKojoType=2"},
      {20171231, {{"x", 5, 0, 0, 20040101}, {"y", 6, 0, 0, 20040101}}, 0, ""},
      // From 2018: disability only for a spouse of the same household.
      {20180101, {{"s", 0, 0, 2, 19450101, 1, 2, 3}}, 0,
       "HaiguushaYN=1 HaiguushaType=4 HaiguushaKojoType=3 HaiguushaShogaisha=1 ShogaiTokubetsu=1"},
      {20180101, {{"s", 0, 0, 2, 19450101, 1, 2, 2}}, 0, "HaiguushaYN=1 HaiguushaType=4 HaiguushaKojoType=2"},
      {20180101, {{"s", 0, 1, 1, 19700101, 1, 0, 4}}, 0, "HaiguushaYN=1 HaiguushaKojoType=4 ShogaiIppan=1"},
      {20180101, {{"x", 5, 0, 1, 20040101}}, 0, "Shinzoku1=1"},
      // 2026: the special relatives of the 2025 reform; the deceased.
      {20261231, {{"x", 5, 0, 0, 20040101}, {"y", 6, 1, 0, 20040101}}, 0, "Shinzoku1=1 Shinzoku2=1"},
      {20261231, {{"d", 1, 0, 0, 19500101, 0, 0, 0, 20260301}, {"e", 1, 0, 0, 19800101}}, 1, "FuyoIppan=1"},
      {20261231, {{"d", 1, 0, 0, 19500101, 0, 0, 0, 20260301}, {"e", 1, 0, 0, 19800101}}, 0, "FuyoIppan=2"},
  };
  for (const Case& c : cases) {
    std::vector<StSHUYINFOEX> rows;
    for (const Member& m : c.family) rows.push_back(Make(m));
    HGLOBAL h = Block(rows);
    StSHEDINFO s{};
    s.FuyoIppanCount = 9;  // earlier counts never survive
    EXPECT_EQ(ClBkyoKzkProc::CalcFuyoInfo(&s, h, static_cast<long>(rows.size()), c.excludeDead, c.ref), 0);
    EXPECT_EQ(Counts(s), c.want) << "reference " << c.ref << ", first member " << c.family[0].name;
    GlobalFree(h);
  }
}

TEST_F(FuyoCount, NothingToCountOrNoPayDateLeavesZeros) {
  StSHEDINFO s{};
  s.HaiguushaYN = 1;
  s.NenshoCount = 2;
  EXPECT_EQ(ClBkyoKzkProc::CalcFuyoInfo(&s, nullptr, 3, 0, 20240101), 0);
  EXPECT_EQ(Counts(s), "");
  HGLOBAL h = Block({Make({"a", 1, 0, 0, 19900101})});
  s.HaiguushaYN = 1;
  EXPECT_EQ(ClBkyoKzkProc::CalcFuyoInfo(&s, h, 0, 0, 20240101), 0);
  EXPECT_EQ(Counts(s), "");
  // A block shorter than its count is refused, not read past its end.
  EXPECT_EQ(ClBkyoKzkProc::CalcFuyoInfo(&s, h, 2, 0, 20170101), 0);
  EXPECT_EQ(Counts(s), "");
  // The 2018 rules need the pay date: without it an error, never counts.
  ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
  s.FuyoIppanCount = 4;
  EXPECT_EQ(ClBkyoKzkProc::CalcFuyoInfo(&s, h, 1, 0, 20240101), -10102);
  EXPECT_EQ(Counts(s), "");
  GlobalFree(h);
}

}  // namespace
