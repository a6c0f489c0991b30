// The employee row of a merged company from the older rows as the reader's
// holders bind them, columns set by their position in the older row: the
// payroll row with its extension, the personnel-only columns of a matched
// employee, the two completed dates and a personnel-only employee.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ConvFixture.h"

namespace {

constexpr double kMergeShedNow = 46000.5;  // 9 Dec 2025, noon
double MergeShedClock() { return kMergeShedNow; }
constexpr double kApril1st2001 = 36982, kMarch31st2001 = 36981;

// An older row of `kind`, its columns set by position from 1.
class MergeShedRow {
 public:
  explicit MergeShedRow(const char* kind) : layout_(convtest::LayoutOf(kind)), bytes_(layout_.rowSize, '\0') {}
  template <class T>
  MergeShedRow& Set(size_t column, T v) {
    EXPECT_LE(column, layout_.bind.size());
    EXPECT_EQ(+layout_.bind[column - 1].size, sizeof v) << column;
    std::memcpy(bytes_.data() + layout_.bind[column - 1].offset, &v, sizeof v);
    return *this;
  }
  MergeShedRow& Text(size_t column, const char* s) {
    EXPECT_GT(+layout_.bind[column - 1].size, std::strlen(s)) << column;
    std::memcpy(bytes_.data() + layout_.bind[column - 1].offset, s, std::strlen(s));
    return *this;
  }
  const char* Data() const { return bytes_.data(); }

 private:
  wmtest::OldLayout layout_;
  std::string bytes_;
};

class ConvMergeEmployee : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = convhook::RecordNow;
    convhook::RecordNow = MergeShedClock;
  }
  void TearDown() override {
    convhook::RecordNow = saved_;
    for (StMergeShain* e : list_) delete e;
  }
  // A payroll employee: ID, department, name, status, dates, telephone,
  // basic pay, employment insurance kind, the last dependant count.
  static MergeShedRow Payroll(int32_t id, double hire, double leaving, double birth) {
    MergeShedRow r("SHEDP");
    r.Set(1, id).Set(2, int32_t{5}).Set(3, 37000.0).Text(6, "Payroll Name").Set(9, int32_t{2});
    r.Set(11, hire).Set(12, leaving).Set(13, birth).Text(20, "moved").Text(23, "03-1234-5678");
    r.Set(44, int64_t{2500000000}).Set(52, int64_t{10000}).Set(210, int32_t{1}).Set(245, int32_t{3});
    return r;
  }
  static MergeShedRow Personnel(int32_t id, double hire, double leaving, double birth) {
    MergeShedRow r("SHED1");
    r.Set(1, id).Set(2, 38000.0).Set(6, int32_t{9}).Set(7, int32_t{4}).Set(8, int32_t{1}).Text(9, "Personnel Name");
    r.Set(12, int32_t{3}).Set(13, int32_t{2}).Set(14, int32_t{1}).Set(15, hire).Set(16, 36900.0);
    r.Set(20, leaving).Set(21, int32_t{6}).Text(22, "retired").Set(23, birth).Set(24, int32_t{2});
    r.Set(26, int32_t{5}).Set(28, int32_t{1}).Text(30, "Maiden").Set(33, int32_t{0}).Text(39, "note");
    r.Text(43, "a@example.invalid");
    return r;
  }
  double (*saved_)() = nullptr;
  std::vector<StMergeShain*> list_;
};

// The hire date from the personnel row only when the payroll one is 0 and
// the payroll leaving date is 0 or later; the birth date when it is 0.
TEST_F(ConvMergeEmployee, HireAndBirthDatesCompletedFromThePersonnelRow) {
  const struct {
    double hire, leaving, birth;
    int matched;
    double wantHire, wantBirth;
  } cases[] = {
      {0, kMarch31st2001, 0, 1, 0, 20000},            // leaving before the personnel hire
      {0, 0, 0, 1, kApril1st2001, 20000},             // no leaving date
      {0, kApril1st2001 + 1, 0, 1, kApril1st2001, 20000},  // leaving after
      {0, kApril1st2001, 0, 1, 0, 20000},             // leaving the same day: not later
      {35000, 0, 21000, 1, 35000, 21000},             // the payroll dates stand
      {0, 0, 0, 0, 0, 0},                             // no match: nothing taken
  };
  for (const auto& c : cases) {
    const MergeShedRow shedp = Payroll(12, c.hire, c.leaving, c.birth);
    const MergeShedRow shed1 = Personnel(12, kApril1st2001, 0, 20000);
    StSHEDINFO out{};
    ASSERT_EQ(ClConvRecord().MakeShedInfo(1, shedp.Data(), nullptr, shed1.Data(), &out, 1, 0, c.matched, &list_), 0);
    EXPECT_EQ(+out.NyushaYMD, c.wantHire) << c.hire << " " << c.leaving << " " << c.matched;
    EXPECT_EQ(+out.BirthYMD, c.wantBirth) << c.matched;
    EXPECT_EQ(+out.TaishokuYMD, c.leaving);
  }
}

// A payroll employee: the payroll columns as they were, the personnel-only
// columns' defaults without a match and the personnel row's with one, the
// extension's values or their defaults, the list entry of each.
TEST_F(ConvMergeEmployee, PayrollEmployeeWithAndWithoutItsPersonnelRow) {
  const MergeShedRow shedp = Payroll(12, 35000, 0, 21000);
  const MergeShedRow shed1 = Personnel(12, kApril1st2001, 0, 20000);
  MergeShedRow she2("SHE2P");
  she2.Set(1, int32_t{12}).Set(4, int32_t{1}).Set(5, int32_t{1}).Set(6, int32_t{2}).Set(7, int64_t{30000});
  she2.Set(8, int32_t{1}).Set(9, int64_t{40000}).Set(10, int32_t{1}).Set(14, int32_t{1});
  for (int matched : {0, 1}) {
    StSHEDINFO out{};
    ASSERT_EQ(ClConvRecord().MakeShedInfo(1, shedp.Data(), she2.Data(), shed1.Data(), &out, 1, matched, matched,
                                          &list_),
              0);
    EXPECT_EQ(+out.ShainID, 12);
    EXPECT_EQ(+out.BumonID, 5);
    EXPECT_EQ(+out.CreateYMD, 37000.0);
    EXPECT_EQ(+out.UpdateYMD, kMergeShedNow);
    EXPECT_EQ(+out.AppliedStartYMD, 0.0);
    EXPECT_STREQ(out.Name, "Payroll Name");
    EXPECT_EQ(+out.Status, 2);
    EXPECT_STREQ(out.TaishokuReson, "moved");
    EXPECT_EQ(+out.TaishokuCode, 0);
    EXPECT_STREQ(out.Tel1, "03-1234-5678");
    int64_t basepay = 0, dummy = -1;
    std::memcpy(&basepay, &out.BasepayKin, 8);
    std::memcpy(&dummy, &out.SanteiDummyMoney1, 8);
    EXPECT_EQ(basepay, 2500000000);
    EXPECT_EQ(dummy, 0);
    EXPECT_EQ(+out.KoyoType, 1);
    EXPECT_EQ(+out.ShogaiTokubetsuCount, 3);
    EXPECT_EQ(+out.NenchoType, 0);
    ASSERT_EQ(list_.size(), size_t(matched + 1));
    EXPECT_EQ(+list_.back()->ShainID, 12);
    EXPECT_EQ(+list_.back()->Origin, matched ? 2 : 0);
    if (matched) {
      EXPECT_EQ(+out.WorkGroupID, 4);
      EXPECT_EQ(+out.Fusen, 1);
      EXPECT_EQ(+out.Blood, 2);
      EXPECT_EQ(+out.SaiyouYMD, 36900.0);
      EXPECT_EQ(+out.KinmuType, 5);
      EXPECT_EQ(+out.MarryType, 1);
      EXPECT_STREQ(out.MaidenName, "Maiden");
      EXPECT_EQ(+out.SetaiNushi, 0);
      EXPECT_STREQ(out.Biko, "note");
      EXPECT_STREQ(out.MailAddress1, "a@example.invalid");
      // The extension: the values as they were.
      int64_t night = 0, meal = 0;
      std::memcpy(&night, &out.NightDutyKinTotal, 8);
      std::memcpy(&meal, &out.MealKinTotal, 8);
      EXPECT_EQ(+out.IncomeTaxTenyuryoku, 1);
      EXPECT_EQ(+out.NightDutyShikyuTani, 2);
      EXPECT_EQ(night, 30000);
      EXPECT_EQ(+out.MealShikyuTani, 1);
      EXPECT_EQ(meal, 40000);
      EXPECT_EQ(+out.KenpoTenyuryoku, 1);
      EXPECT_EQ(+out.KoyoTenyuryoku, 1);
    } else {
      EXPECT_EQ(+out.WorkGroupID, 1);
      EXPECT_EQ(+out.Fusen, 0);
      EXPECT_EQ(+out.Blood, 0);
      EXPECT_EQ(+out.KinmuType, 2);
      EXPECT_EQ(+out.SetaiNushi, 1);
      EXPECT_STREQ(out.MaidenName, "");
      EXPECT_STREQ(out.MailAddress1, "");
      // No extension: the units 3, the rest 0.
      EXPECT_EQ(+out.IncomeTaxTenyuryoku, 0);
      EXPECT_EQ(+out.NightDutyShikyuTani, 3);
      EXPECT_EQ(+out.MealShikyuTani, 3);
      EXPECT_EQ(+out.KenpoTenyuryoku, 0);
    }
  }
}

// A personnel-only employee: the personnel row's columns, the department
// and status 0 beside a payroll source, the payroll defaults.
TEST_F(ConvMergeEmployee, PersonnelOnlyEmployee) {
  const struct {
    int withPayroll;
    double leaving;
    int32_t bumon, status, bonus;
  } cases[] = {{1, 0, 0, 0, 1}, {0, 0, 9, 3, 1}, {1, 40000, 0, 0, 0}};
  for (const auto& c : cases) {
    const MergeShedRow shed1 = Personnel(30, kApril1st2001, c.leaving, 20000);
    StSHEDINFO out{};
    ASSERT_EQ(ClConvRecord().MakeShedInfo(c.withPayroll, nullptr, nullptr, shed1.Data(), &out, 0, 0, 1, &list_), 0);
    const std::string at = std::to_string(c.withPayroll) + " " + std::to_string(c.leaving);
    EXPECT_EQ(+out.ShainID, 30);
    EXPECT_EQ(+out.CreateYMD, 38000.0);
    EXPECT_EQ(+out.UpdateYMD, kMergeShedNow);
    EXPECT_STREQ(out.Name, "Personnel Name");
    EXPECT_EQ(+out.BumonID, c.bumon) << at;
    EXPECT_EQ(+out.Status, +c.status) << at;
    EXPECT_EQ(+out.BonusShikyuYN, c.bonus) << at;
    EXPECT_EQ(+out.NyushaYMD, kApril1st2001);
    EXPECT_EQ(+out.TaishokuYMD, c.leaving);
    EXPECT_EQ(+out.TaishokuCode, 6);
    EXPECT_STREQ(out.TaishokuReson, "retired");
    EXPECT_EQ(+out.BirthYMD, 20000.0);
    EXPECT_EQ(+out.ShugyoType, 2);
    EXPECT_EQ(+out.WorkGroupID, 4);
    EXPECT_EQ(+out.KinmuType, 5);
    EXPECT_EQ(+out.GroupID, 1);
    EXPECT_EQ(+out.ShainType, 4);
    EXPECT_EQ(+out.OverworkKeisanType, 1);
    EXPECT_EQ(+out.SikyugengakuKeisanType, 1);
    EXPECT_EQ(+out.PayGenkinKinRate, 100);
    EXPECT_EQ(+out.BonusGenkinJyuni, 1);
    EXPECT_EQ(+out.NightDutyShikyuTani, 3);
    EXPECT_EQ(+out.MealShikyuTani, 3);
    EXPECT_STREQ(out.Tel1, "");
    EXPECT_EQ(+out.KoyoType, 0);
    EXPECT_EQ(+list_.back()->ShainID, 30);
    EXPECT_EQ(+list_.back()->Origin, 1);
  }
  const MergeShedRow shed1 = Personnel(30, kApril1st2001, 0, 20000);
  EXPECT_EQ(ClConvRecord().MakeShedInfo(1, nullptr, nullptr, shed1.Data(), nullptr, 0, 0, 1, &list_), -10007);
  StSHEDINFO out{};
  EXPECT_EQ(ClConvRecord().MakeShedInfo(1, nullptr, nullptr, shed1.Data(), &out, 0, 0, 1, nullptr), -10007);
}

}  // namespace
