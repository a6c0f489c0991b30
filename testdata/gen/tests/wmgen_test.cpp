// The generated company against the published rules and against itself:
// taxes by the monthly table, premiums by the grades at the rates in force,
// bonus rows as the bonus calculator makes them from the stored inputs,
// transfers to branches of the bank master, and the same rows for a seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BonusHistory.h"
#include "CalcRules.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClKyuyo.h"
#include "ClNumMgr.h"
#include "ClShouyo.h"
#include "ClTblAcr.h"
#include "PayItemMap.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "wlib/converttime.h"

namespace {

constexpr int64_t Y = 10000;

// Every row of a table in key order, read into its records.
template <class R>
std::vector<R> Rows(IZAMDatabase* db, const char* code, const std::string& order = "") {
  return wmtest::TableRows<R>(db, code, order.empty() ? "" : " ORDER BY " + order);
}

int32_t Ymd(double d) { return static_cast<int32_t>(wp::DateToYmd(d)); }

class WmgenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-gen", true);
    if (IsSkipped() || HasFatalFailure()) return;
  }
  void TearDown() override {
    company_.Close();
    ClNumMgr::Release();  // it keeps the store of the data root that goes
  }
  void Make(const wmgen::Settings& settings, wmgen::Made* made = nullptr) {
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), settings, made, &error), 0) << error;
  }
  wmtest::OpenCompany company_;
};

// Eighteen months of 2025 and 2026: the rates of March 2026, employment
// insurance of April 2026 and the child-support levy from April 2026 in
// the period, and one whole year (2025) for the year rows.
TEST_F(WmgenTest, AYearOfThreeHundredFollowsThePublishedRules) {
  wmgen::Settings settings;
  settings.employees = 300;
  settings.firstMonth = 202501;
  settings.lastMonth = 202606;
  wmgen::Made made;
  const size_t choices = Rows<StIMDTINFO>(company_.Srv(), "IMDT").size();
  ASSERT_GT(choices, 100u) << "the model brings the choice lists";
  Make(settings, &made);
  IZAMDatabase* db = company_.Srv();
  // The model's choice lists stay; part-timers are those of a 社員区分
  // (item 1001) entry managed as part-time (DetailValue1 2).
  const auto choiceRows = Rows<StIMDTINFO>(db, "IMDT");
  EXPECT_EQ(choiceRows.size(), choices);
  std::set<int32_t> partClasses;
  for (const StIMDTINFO& c : choiceRows)
    if (c.ItemID == 1001 && c.DetailValue1 == 2) partClasses.insert(+c.SubID);
  const auto staff = Rows<StSHEDINFO>(db, "SHED", "SHEDT_ShainID");
  ASSERT_EQ(staff.size(), 300u);
  std::map<int32_t, StSHEDINFO> byId;
  for (const StSHEDINFO& s : staff) byId[+s.ShainID] = s;

  // The spreads a clerk's company has.
  int kou = 0, otsu = 0, partTime = 0, leavers = 0, joiners = 0, turning40 = 0, turning65 = 0, maxDeps = 0;
  std::set<int32_t> ages;
  for (const StSHEDINFO& s : staff) {
    (s.ZeihyoType == 1 ? kou : otsu)++;
    partTime += partClasses.count(+s.KinmuType) != 0;
    if (partClasses.count(+s.KinmuType)) {
      EXPECT_EQ(+s.GroupID, 3) << "part-timer " << s.ShainID << " outside the hourly group";
    }
    leavers += s.TaishokuYMD != 0;
    joiners += Ymd(s.NyushaYMD) >= 20250101;
    const int32_t b = Ymd(s.BirthYMD);
    turning40 += b + 400000 >= 20250101 && b + 400000 <= 20260630;
    turning65 += b + 650000 >= 20250101 && b + 650000 <= 20260630;
    ages.insert((20260630 - b) / 10000);
    maxDeps = std::max<int>(maxDeps, ClKyuyo::FuyosuOf(s, 20260625));
  }
  EXPECT_GT(kou, 250);
  EXPECT_GT(otsu, 3);
  EXPECT_GT(partTime, 10);
  EXPECT_GT(leavers, 3);
  EXPECT_GT(joiners, 3);
  EXPECT_GT(turning40, 3);
  EXPECT_GT(turning65, 3);
  EXPECT_EQ(*ages.begin(), 18);
  EXPECT_EQ(*ages.rbegin(), 72);
  EXPECT_GE(maxDeps, 5);

  // Headcounts per department add up, and every employee sits in one.
  const auto depts = Rows<StBUMNINFO>(db, "BUMN");
  EXPECT_EQ(int(depts.size()), settings.departments);
  std::set<int> levels;
  std::map<int32_t, int> heads;
  for (const StBUMNINFO& d : depts) {
    heads[+d.DeptCode] = 0;
    levels.insert(d.ShoIchiCode ? 3 : d.ChuIchiCode ? 2 : 1);
  }
  EXPECT_EQ(levels.size(), 3u);
  for (const StSHEDINFO& s : staff) {
    ASSERT_TRUE(heads.count(+s.BumonID)) << "employee " << s.ShainID << " in department " << s.BumonID;
    ++heads[+s.BumonID];
  }
  int sum = 0;
  for (auto& [code, n] : heads) sum += n;
  EXPECT_EQ(sum, 300);

  // Pay: each header's tax by the monthly table of its own taxable amount
  // and dependants, each premium the grade's amount at the rate in force.
  const auto pay = Rows<StPHEDINFO>(db, "PHED", "PHEDT_PayYM, PHEDT_ShainID");
  ASSERT_EQ(int(pay.size()), made.payHeaders);
  EXPECT_GT(made.payHeaders, 300 * 16);
  std::map<std::pair<int32_t, int32_t>, int64_t> taxable;
  for (const StPHEDINFO& h : pay) {
    const StSHEDINFO& s = byId.at(+h.ShainID);
    const int32_t date = wmgen::PayDate(h.GroupID, h.PayYM);
    const std::string who = "employee " + std::to_string(h.ShainID) + " month " + std::to_string(h.PayYM);
    // The health premium holds the child-support levy (from April 2026), as a bonus's does.
    const int64_t social = (h.KenpoKinShain + h.KaigoKinShain + h.KoseiKinShain +
                            h.KikinKinShain + h.KoyoKinShain) / Y;
    EXPECT_EQ(h.ShakaihokenTotalShain / Y, social) << who;
    EXPECT_EQ(h.TaxTaishou / Y, std::max<int64_t>(0, h.ShikyuKinTaxationTotal / Y - social)) << who;
    calc::Yen tax = -1;
    ASSERT_EQ(calc::MonthlyTax(date, h.TaxTaishou / Y, ClKyuyo::FuyosuOf(s, date),
                               s.ZeihyoType == 2 ? calc::TaxColumn::Otsu : calc::TaxColumn::Kou, &tax),
              0);
    EXPECT_EQ(h.IncomeTaxJisitu / Y, tax) << who;
    calc::HealthRates hr;
    calc::PensionRates pr;
    calc::EmploymentRates er;
    // The company is in Tokyo (labour-insurance number 13...): Tokyo's association.
    ASSERT_EQ(calc::HealthRatesOf("kyokai-13", date, &hr), 0);
    ASSERT_EQ(calc::PensionRatesOf(date, &pr), 0);
    ASSERT_EQ(calc::EmploymentRatesOf(calc::EmploymentKind::General, date, &er), 0);
    const calc::Rounding law = calc::Rounding::HalfDown;
    if (s.KenpoType == 1) {
      calc::Grade g;
      ASSERT_EQ(calc::StandardMonthly("health", date, h.KenpoHHG / Y, &g), 0);
      EXPECT_EQ(+g.amount, h.KenpoHHG / Y) << who << ": the standard amount is a grade's";
      // One rounding of the combined rate (health, care when insured, the
      // contribution from April 2026): health alone by the same rule, care
      // the step it adds, the contribution the rest.
      const bool care = calc::CareInsured(Ymd(s.BirthYMD), date);
      const int64_t hhg = h.KenpoHHG / Y;
      const int64_t health = calc::Share(hhg, hr.ratePpm, hr.sharePpm, law);
      const int64_t withCare = care ? calc::Share(hhg, hr.ratePpm + hr.carePpm, hr.sharePpm, law) : health;
      const int64_t all =
          calc::Share(hhg, hr.ratePpm + (care ? hr.carePpm : 0) + (date >= 20260401 ? hr.childPpm : 0), hr.sharePpm, law);
      EXPECT_EQ(h.KodomoShienKinShain / Y, all - withCare) << who;
      EXPECT_EQ(h.KenpoKinShain / Y, health + (all - withCare)) << who;
      EXPECT_EQ(h.KaigoKinShain / Y, withCare - health) << who;
    } else {
      EXPECT_EQ(+h.KenpoKinShain, 0) << who;
    }
    EXPECT_EQ(h.KoseiKinShain / Y, s.KoseiType == 1 ? calc::Share(h.KoseiHHG / Y, pr.ratePpm, pr.sharePpm, law) : 0)
        << who;
    EXPECT_EQ(h.KoyoKinShain / Y, s.KoyoType ? calc::Share(h.ShikyuKinTotal / Y, er.employeePpm, 1000000, law) : 0)
        << who;
    EXPECT_EQ(+h.KojogoShikyuKin, +h.ShikyuKinTotal - h.KojoTotalKin) << who;
    EXPECT_EQ(+h.FurikomiTotalKin + h.PayGenkinKin, +h.JitsuShikyuKin) << who;
    taxable[{+h.ShainID, +h.PayYM}] = h.TaxTaishou;
  }

  // Bonus: every stored header is what a fresh calculation of its own
  // inputs gives, with the earlier bonuses read from the database.
  const auto bonus = Rows<StBHEDINFO>(db, "BHED", "BHEDT_ShoriYearCount, BHEDT_ShainID");
  ASSERT_EQ(int(bonus.size()), made.bonusHeaders);
  EXPECT_GT(made.bonusHeaders, 400);
  const auto items = Rows<StBSKJINFO>(db, "BSKJ");
  StCOMPINFO comp = Rows<StCOMPINFO>(db, "COMP").at(0);
  for (const StBHEDINFO& stored : bonus) {
    const int32_t date = wmgen::BonusDate(stored.ShoriYearCount / 100, stored.ShoriYearCount % 100);
    ClShouyo c;
    c.SetHistoryReader(&bonusrule::EarlierBonuses);
    ASSERT_EQ(c.BonusInit1(date), 0);
    // The company's settings held the rates of the round's date: with none
    // held the calculator takes those published for the date.
    StCOMPINFO then = comp;
    then.KenpoBonusFutanRateShain = then.KenpoBonusFutanRateCompany = then.KaigoBonusFutanRateShain =
        then.KaigoBonusFutanRateCompany = then.KoseiBonusFutanRateShain = then.KoseiBonusFutanRateCompany =
            then.KodomoShienBonusFutanRateShain = then.KodomoShienBonusFutanRateCompany = then.KoyoFutanRateShain =
                then.KoyoFutanrateCompany = 0;
    ASSERT_EQ(c.BonusInit2(&then, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    StBHEDINFO h{};
    h.ShoriYearCount = stored.ShoriYearCount;
    h.ShainID = stored.ShainID;
    h.BonusKin = stored.BonusKin;
    h.PrevPaidTaxTaishou = stored.PrevPaidTaxTaishou;
    h.KenpoType = stored.KenpoType, h.KoseiType = stored.KoseiType, h.KoyoType = stored.KoyoType;
    // The accident flag comes from the master, as the bonus rules copy it.
    EXPECT_EQ(+stored.ShahoShokiboCompany, int64_t{byId.at(+stored.ShainID).RosaiType} * Y) << stored.ShainID;
    h.ShahoShokiboCompany = stored.ShahoShokiboCompany;
    // Its earlier pay month's taxable amount sets the rate.
    const int32_t prevYM = (date / 100) % 100 == 1 ? date / 100 - 89 : date / 100 - 1;
    auto it = taxable.find({+stored.ShainID, prevYM});
    EXPECT_EQ(+stored.PrevPaidTaxTaishou, it == taxable.end() ? 0 : it->second) << stored.ShainID;
    std::vector<StBSKJINFO> rows;
    for (const StBSKJINFO& r : items)
      if (r.ShoriYearCount == stored.ShoriYearCount && r.ShainId == stored.ShainID) rows.push_back(r);
    CY prev;
    prev.int64 = 0;
    ASSERT_EQ(c.CalcBonus(&byId.at(+stored.ShainID), nullptr, 0, nullptr, 0, nullptr, 0, &h, rows.data(),
                          long(rows.size()), nullptr, 0, nullptr, 0, prev),
              0);
    EXPECT_EQ(std::memcmp(&h.ItemShikyuKinTotal, &stored.ItemShikyuKinTotal,
                          offsetof(StBHEDINFO, KenpoType) - offsetof(StBHEDINFO, ItemShikyuKinTotal)),
              0)
        << "bonus " << stored.ShoriYearCount << " of employee " << stored.ShainID << ": tax "
        << stored.IncomeTaxJisitu / Y << " recalculated " << h.IncomeTaxJisitu / Y;
  }

  // The year's withholding: each employee's year adds up the stored pay and
  // bonus headers of 2025, month by month and in total.
  const auto years = Rows<StNDATINFO>(db, "NDAT", "NDATT_ShainID");
  ASSERT_EQ(int(years.size()), made.yearEndRows);
  EXPECT_GT(made.yearEndRows, 250);
  std::map<int32_t, StNDATINFO> yearOf;
  for (const StNDATINFO& r : years) {
    EXPECT_EQ(+r.NenchoYY, 2025);
    yearOf[+r.ShainID] = r;
  }
  std::map<int32_t, int64_t> payTax, payTaxable, bonusTax, decemberTax;
  for (const StPHEDINFO& h : pay) {
    if (h.PayYM / 100 != 2025) continue;
    payTax[+h.ShainID] += h.IncomeTaxJisitu;
    payTaxable[+h.ShainID] += h.ShikyuKinTaxationTotal;
    if (h.PayYM == 202512) decemberTax[+h.ShainID] = h.IncomeTaxJisitu;
  }
  for (const StBHEDINFO& h : bonus)
    if (h.ShoriYearCount / 100 == 2025) bonusTax[+h.ShainID] += h.IncomeTaxJisitu;
  for (auto& [id, tax] : payTax) {
    ASSERT_TRUE(yearOf.count(id)) << "employee " << id << " paid in 2025 has no year row";
    const StNDATINFO& r = yearOf[id];
    EXPECT_EQ(+r.PayIncomeTaxTotal, tax) << id;
    EXPECT_EQ(+r.PayKinTaxationTotal, payTaxable[id]) << id;
    EXPECT_EQ(+r.IncomeTaxKin12, decemberTax[id]) << id;
    EXPECT_EQ(+r.BonusIncomeTax, bonusTax[id]) << id;
    EXPECT_EQ(+r.TotalncomeTax, tax + bonusTax[id]) << id;
  }
  // Personal numbers: a few employees' numbers stored and read back whole,
  // each with the check digit of the published rule (11 - the sum of the
  // digits from the right weighted 2..7, 2..6, mod 11; 0 for a rest of 0 or 1).
  const auto numbers = Rows<StMNHTINFO>(db, "MNHT");
  ASSERT_EQ(int(numbers.size()), made.myNumbers);
  EXPECT_GT(made.myNumbers, 3);
  for (const StMNHTINFO& n : numbers) {
    char number[16] = {};
    ASSERT_GE(ClNumMgr::Instance()->GetMyNum(n.GUID, number), 0) << n.ShainID;
    ASSERT_EQ(std::strlen(number), 12u) << n.ShainID;
    int sum = 0;
    for (int k = 1; k <= 11; ++k) sum += (number[11 - k] - '0') * (k <= 6 ? k + 1 : k - 5);
    EXPECT_EQ(number[11] - '0', sum % 11 <= 1 ? 0 : 11 - sum % 11) << n.ShainID;
  }

  // Time cards of June 2026 through the time calculation (times in
  // hundredths of a minute): in before 8:00 and out by 17:20 works the band
  // 8:00-17:00 less the 12:00-13:00 break, 8:00; in at 8:05-8:40 is late by
  // the minutes past 8:00 and works that much less; the month adds its days.
  const auto cards = Rows<StSKININFO>(db, "SKIN", "SKINT_ShainID, SKINT_KinYMD");
  const auto cardMonths = Rows<StSKNTINFO>(db, "SKNT", "SKNTT_ShainID");
  ASSERT_EQ(int(cards.size()), made.timeCardDays);
  ASSERT_EQ(int(cardMonths.size()), made.timeCardMonths);
  EXPECT_GT(made.timeCardMonths, 200);
  constexpr int32_t kH = 6000;
  std::map<int32_t, int64_t> worked;
  int plain = 0, late = 0, partDays = 0;
  std::set<int32_t> carded;
  for (const StSKININFO& d : cards) {
    if (d.WorkTime > 0) worked[+d.ShainID] += d.WorkTime;
    carded.insert(+d.ShainID);
    const StSHEDINFO& s = byId.at(+d.ShainID);
    const std::string who = "employee " + std::to_string(d.ShainID) + " on " + std::to_string(Ymd(d.KinYMD));
    if (s.WorkGroupID == 2) {
      // A part-timer in at 8:45-8:59 works the day of his standard, his
      // hours from 9:00 (with the break from six hours on).
      if (d.GotoTime < 0) continue;
      ++partDays;
      EXPECT_EQ(+d.StdID, s.ShugyoTimeDay / kH) << who;
      EXPECT_EQ(+d.WorkTime, +s.ShugyoTimeDay) << who;
      EXPECT_EQ(+d.LateTime, 0) << who;
      continue;
    }
    if (d.GotoTime < 0 || d.LeaveTime < 17 * kH || d.LeaveTime > 17 * kH + 2000) continue;
    if (d.GotoTime < 8 * kH) {
      ++plain;
      EXPECT_EQ(+d.WorkTime, 8 * kH) << who;
      EXPECT_EQ(+d.LateTime, 0) << who;
    } else {
      ++late;
      EXPECT_EQ(+d.LateTime, d.GotoTime - 8 * kH) << who;
      EXPECT_EQ(+d.WorkTime, 17 * kH - d.GotoTime - 1 * kH) << who;
    }
  }
  EXPECT_GT(plain, 100);
  EXPECT_GT(late, 10);
  EXPECT_GT(partDays, 100);
  // Every employee on the roll in the month keeps time in a work group.
  for (const StSHEDINFO& s : staff) {
    EXPECT_TRUE(s.WorkGroupID == 1 || s.WorkGroupID == 2) << "employee " << s.ShainID;
    EXPECT_EQ(s.WorkGroupID == 2, partClasses.count(+s.KinmuType) != 0) << "employee " << s.ShainID;
    const bool onRoll = Ymd(s.NyushaYMD) <= 20260630 && (s.TaishokuYMD == 0 || Ymd(s.TaishokuYMD) >= 20260601);
    EXPECT_EQ(carded.count(+s.ShainID) != 0, onRoll) << "employee " << s.ShainID;
  }
  for (const StSKNTINFO& m : cardMonths) EXPECT_EQ(+m.WorkTime, worked[+m.ShainID]) << "employee " << m.ShainID;

  // Assignment history (1045): the first entry is the hiring on the hiring
  // date, the latest names the department the master holds.
  std::map<int32_t, std::map<int32_t, std::map<int32_t, StSSIMINFO>>> history;  // id -> order -> sub
  for (const StSSIMINFO& c : Rows<StSSIMINFO>(db, "SSIM"))
    if (c.HistoryID == 1045) history[+c.ShainID][+c.DispOrder][+c.SubID] = c;
  EXPECT_EQ(history.size(), staff.size());
  int transferred = 0;
  for (auto& [id, entries] : history) {
    const StSHEDINFO& s = byId.at(id);
    EXPECT_EQ(+entries.begin()->second[15].DateValue1, +s.NyushaYMD) << "employee " << id;
    EXPECT_STREQ(entries.begin()->second[10].TextValue1, "入社") << "employee " << id;
    EXPECT_EQ(+entries.rbegin()->second[25].CodeValue1, +s.BumonID) << "employee " << id;
    transferred += entries.size() > 1;
  }
  EXPECT_GT(transferred, 10);

  // Every transfer names a bank and a branch of the bank master.
  std::set<std::pair<int32_t, int32_t>> branches;
  for (const StSITNINFO& b : Rows<StSITNINFO>(db, "SITN")) branches.insert({+b.BankCode, +b.ShitenCode});
  ASSERT_GT(branches.size(), 1000u);
  std::set<int32_t> banks;
  for (const StBANKINFO& b : Rows<StBANKINFO>(db, "BANK")) banks.insert(+b.BankCode);
  int transfers = 0;
  for (const StPBNKINFO& b : Rows<StPBNKINFO>(db, "PBNK")) {
    ++transfers;
    EXPECT_TRUE(banks.count(+b.DestBankCode) && branches.count({+b.DestBankCode, +b.DestBranchCode}))
        << b.DestBankCode << "-" << b.DestBranchCode;
  }
  EXPECT_GT(transfers, made.payHeaders * 8 / 10);
  for (const StBBNKINFO& b : Rows<StBBNKINFO>(db, "BBNK"))
    EXPECT_TRUE(branches.count({+b.DestBankCode, +b.DestBranchCode})) << b.DestBankCode << "-" << b.DestBranchCode;
}

// A dump of every table the generator writes, in key order (but `skip`).
std::string Dump(IZAMDatabase* db, const std::string& skip = "") {
  std::string out;
  for (const char* code : {"COMP", "BUMN", "PCNT", "PCLD", "NOWD", "ITEM", "GITM", "IMDT", "SHED", "KFUY", "PHED",
                           "PSKJ", "PBNK", "BCLD", "BCNT", "BHED", "BSKJ", "BBNK", "NDAT"}) {
    if (code == skip) continue;
    const dacr::TableDef* t = dacr::FindTable(code);
    std::string keys;
    for (uint32_t i = 0; i < t->columnCount; ++i) keys += std::string(i ? "," : "") + t->table + "_" + t->columns[i].name;
    std::vector<unsigned char> row(t->recordSize);
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    rs->Open(db, ("SELECT " + keys + " FROM " + t->table + " ORDER BY " + keys).c_str(), 4, 0,
             const_cast<ZAMBINDINFO*>(t->bind), long(t->columnCount), t->BindBytes(), nullptr);
    out += code;
    while (rs->raw_MoveNext(row.data()) == S_OK) out.append(reinterpret_cast<const char*>(row.data()), row.size());
    rs->Close();
  }
  return out;
}

std::string FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(WmgenTest, TheSameSeedGivesTheSameCompany) {
  wmgen::Settings settings;
  settings.employees = 40;
  settings.firstMonth = 202510;
  settings.lastMonth = 202512;
  settings.fill = wmgen::kPay | wmgen::kBonus;
  Make(settings);
  const std::string first = Dump(company_.Srv());
  // The embedded engine's database file (the server keeps none of ours).
  const bool embedded = !wmtest::OnTestServer();
  std::string firstFile, secondFile;
  auto file = [](std::string* out) {
    return [out](const std::filesystem::path& root) { *out = FileBytes((root / "drives/c/data/KKVR25SRVDB001.mdf").string()); };
  };
  company_.Close(file(&firstFile));

  company_.Open("wm-gen", true);
  Make(settings);
  EXPECT_TRUE(Dump(company_.Srv()) == first) << "the same seed gave other rows";
  company_.Close(file(&secondFile));
  if (embedded) {
    ASSERT_FALSE(firstFile.empty());
    EXPECT_TRUE(secondFile == firstFile) << "the same seed gave another database file";
  }

  company_.Open("wm-gen", true);
  settings.seed = 2;
  Make(settings);
  EXPECT_FALSE(Dump(company_.Srv()) == first) << "two seeds gave the same rows";
}

// Each employee's 社員区分 and payroll type, -1 for none (NULL).
std::map<int32_t, std::pair<int32_t, int32_t>> Classes(IZAMDatabase* db) {
  std::map<int32_t, std::pair<int32_t, int32_t>> out;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
  rs->Open(db,
           "SELECT SHEDT_ShainID, COALESCE(SHEDT_KinmuType, -1), COALESCE(SHEDT_ShainType, -1) FROM SHEDT "
           "ORDER BY SHEDT_ShainID",
           4, 0, b, 3, sizeof b, nullptr);
  int32_t row[3];
  while (rs->raw_MoveNext(row) == S_OK) out[row[0]] = {row[1], row[2]};
  rs->Close();
  return out;
}

// The class mix: twelve employees in service take every combination of
// 社員区分 and payroll type, none among them; every other row and column is
// as the same seed makes it without the mix, and the part-timers named are
// those of a part-time class.
TEST_F(WmgenTest, TheClassMixChangesTheClassesOfTwelveAndNothingElse) {
  wmgen::Settings settings;
  settings.employees = 40;
  settings.firstMonth = 202510;
  settings.lastMonth = 202512;
  settings.fill = wmgen::kPay;
  wmgen::Made plain, mixed;
  Make(settings, &plain);
  const std::string rest = Dump(company_.Srv(), "SHED");
  std::vector<StSHEDINFO> before = Rows<StSHEDINFO>(company_.Srv(), "SHED", "SHEDT_ShainID");
  const auto classesBefore = Classes(company_.Srv());
  company_.Close();
  company_.Open("wm-gen", true);
  settings.classMix = true;
  Make(settings, &mixed);
  EXPECT_TRUE(Dump(company_.Srv(), "SHED") == rest) << "the mix changed another table";
  EXPECT_TRUE(plain.classMixed.empty());
  ASSERT_EQ(mixed.classMixed.size(), 12u);
  // Item 1001 of a new company: 1 正社員, 2 パート (part-time), no entry 9 or above.
  std::map<int32_t, int32_t> value;
  for (const StIMDTINFO& e : Rows<StIMDTINFO>(company_.Srv(), "IMDT"))
    if (e.ItemID == 1001) value[+e.SubID] = e.DetailValue1;
  const auto classes = Classes(company_.Srv());
  std::set<std::pair<int, int>> combos;  // (kind: 1 full, 2 part, 0 no entry, -1 none; payroll type)
  for (int32_t id : mixed.classMixed) {
    const auto [kinmu, shain] = classes.at(id);
    const int kind = kinmu < 0 ? -1 : value.count(kinmu) ? (value[kinmu] == 2 ? 2 : 1) : 0;
    combos.insert({kind, shain});
  }
  EXPECT_EQ(combos.size(), 12u) << "a combination twice";
  for (int kind : {1, 2, 0, -1})
    for (int shain : {1, 2, -1}) EXPECT_TRUE(combos.count({kind, shain})) << kind << "/" << shain;
  std::vector<StSHEDINFO> after = Rows<StSHEDINFO>(company_.Srv(), "SHED", "SHEDT_ShainID");
  ASSERT_EQ(after.size(), before.size());
  std::vector<int32_t> partTimers;
  for (size_t i = 0; i < after.size(); ++i) {
    const int32_t id = after[i].ShainID;
    const bool inMix = std::count(mixed.classMixed.begin(), mixed.classMixed.end(), id) > 0;
    if (!inMix) EXPECT_EQ(classes.at(id), classesBefore.at(id)) << id;
    if (inMix) EXPECT_EQ(+after[i].TaishokuYMD, 0.0) << id << " has left: the mix takes those in service";
    // Apart from the two classes the record is as made.
    after[i].KinmuType = before[i].KinmuType, after[i].ShainType = before[i].ShainType;
    EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0) << id;
    const int32_t kinmu = classes.at(id).first;
    if (kinmu >= 0 && value.count(kinmu) && value[kinmu] == 2) partTimers.push_back(id);
  }
  EXPECT_EQ(mixed.partTimers, partTimers);
  EXPECT_GT(plain.partTimers.size(), 0u);
}

// The municipalities of the year-end rows: the two wards by default, more
// when asked, each with its master row and dealt out in turn by the
// employee's place in the list (40 over 7: 6 each, the first five 6 + 1).
TEST_F(WmgenTest, TheYearEndRowsGoToAsManyMunicipalitiesAsAskedFor) {
  wmgen::Settings settings;
  settings.employees = 40;
  settings.firstMonth = 202501;
  settings.lastMonth = 202512;
  settings.bonusRounds = 0;
  settings.fill = wmgen::kPay | wmgen::kYearEnd;
  for (int asked : {2, 7}) {
    if (asked != 2) {
      company_.Close();
      company_.Open("wm-gen", true);
      settings.municipalities = asked;
    }
    Make(settings);
    std::map<std::pair<int32_t, int32_t>, int> counts;
    const auto ndat = Rows<StNDATINFO>(company_.Srv(), "NDAT", "NDATT_ShainID");
    for (const StNDATINFO& n : ndat) ++counts[{+n.SokatsuhyoGlobalAreaCode, +n.SokatsuhyoLocalAreaCode}];
    const auto areas = Rows<StAREAINFO>(company_.Srv(), "AREA", "AREAT_KenCode, AREAT_AreaCode");
    ASSERT_EQ(areas.size(), static_cast<size_t>(asked));
    ASSERT_EQ(counts.size(), static_cast<size_t>(asked));
    for (const StAREAINFO& a : areas) EXPECT_EQ(counts.count({+a.KenCode, +a.AreaCode}), 1u) << a.KenCode << a.AreaCode;
    // The wards first, whatever the number.
    EXPECT_EQ(counts.count({13, 104}), 1u);
    EXPECT_EQ(counts.count({13, 113}), 1u);
    int most = 0, least = 1 << 30;
    for (const auto& [code, n] : counts) most = std::max(most, n), least = std::min(least, n);
    EXPECT_LE(most - least, 1) << asked;
    if (asked == 7) {
      // Cities of prefecture 14 from area 201 on, with their names and codes.
      EXPECT_EQ(counts.count({14, 201}), 1u);
      EXPECT_EQ(counts.count({14, 205}), 1u);
      for (const StAREAINFO& a : areas)
        if (a.KenCode == 14 && a.AreaCode == 201) {
          EXPECT_STREQ(a.ShityosonName, "市3");
          EXPECT_STREQ(a.JichitaiCode, "142010");
        }
    }
  }
}

TEST_F(WmgenTest, BadSettingsAreRefusedAndNothingIsWritten) {
  wmgen::Settings settings;
  settings.firstMonth = 202513;
  std::string error;
  EXPECT_EQ(wmgen::MakeCompany(company_.Srv(), settings, nullptr, &error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Rows<StSHEDINFO>(company_.Srv(), "SHED").empty());
  // A month before every withholding table: the pay refuses and says why.
  settings.firstMonth = 198001;
  settings.lastMonth = 198003;
  EXPECT_EQ(wmgen::MakeCompany(company_.Srv(), settings, nullptr, &error), -1);
  EXPECT_NE(error.find("198001"), std::string::npos) << error;
  EXPECT_TRUE(Rows<StSHEDINFO>(company_.Srv(), "SHED").empty());
  EXPECT_TRUE(Rows<StBUMNINFO>(company_.Srv(), "BUMN").empty());
}

// What the tallies need is there only when asked for: year-end rows shown
// in December and in the second round, staff of middle and large
// departments themselves, bonus attendance rows, and item rows of many items.
TEST_F(WmgenTest, TheTalliesExtrasAreThereOnlyWhenAskedFor) {
  wmgen::Settings settings;
  settings.employees = 60;
  settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd;
  Make(settings);
  IZAMDatabase* db = company_.Srv();
  EXPECT_TRUE(Rows<StBKININFO>(db, "BKIN").empty());
  for (const StNDATINFO& n : Rows<StNDATINFO>(db, "NDAT")) EXPECT_EQ(+n.NenchoHaneiPayYM, 0);
  for (const StSHEDINFO& e : Rows<StSHEDINFO>(db, "SHED")) EXPECT_NE(e.BumonID % 10, 0) << "lowest units only";
  company_.Close();

  company_.Open("wm-gen", true);
  settings.tally.yearEndPayMonth = 12;
  settings.tally.yearEndBonusRound = 2;
  settings.tally.directStaff = true;
  settings.tally.bonusAttendanceItems = 3;
  settings.tally.kinItems = 5, settings.tally.kinRows = 3;
  settings.tally.skuItems = 6, settings.tally.skuRows = 4;
  settings.tally.kojItems = 6, settings.tally.kojRows = 2;
  wmgen::Made made;
  Make(settings, &made);
  db = company_.Srv();
  const std::vector<StNDATINFO> ye = Rows<StNDATINFO>(db, "NDAT");
  ASSERT_FALSE(ye.empty());
  for (const StNDATINFO& n : ye) {
    EXPECT_EQ(+n.NenchoHaneiPayYM, n.NenchoYY * 100 + 12);
    EXPECT_EQ(+n.NenchoHaneiBonusYC, n.NenchoYY * 100 + 2);
  }
  // Every seventh employee of a unit below a large department sits higher up; his headers follow.
  std::map<int32_t, int32_t> dept;
  int large = 0, middle = 0;
  for (const StSHEDINFO& e : Rows<StSHEDINFO>(db, "SHED")) {
    dept[+e.ShainID] = e.BumonID;
    if (e.BumonID % 100 == 0) ++large;
    else if (e.BumonID % 10 == 0 && e.ShainID % 7 == 0) ++middle;
  }
  EXPECT_GT(large, 0);
  EXPECT_GT(middle, 0);
  const std::vector<StPHEDINFO> heads = Rows<StPHEDINFO>(db, "PHED");
  for (const StPHEDINFO& h : heads) EXPECT_EQ(+h.BumonID, dept[+h.ShainID]) << h.ShainID;
  // Bonus attendance: three rows of each bonus header, kinds 4, 5, 6.
  const std::vector<StBKININFO> bkin = Rows<StBKININFO>(db, "BKIN");
  EXPECT_EQ(bkin.size(), 3 * Rows<StBHEDINFO>(db, "BHED").size());
  for (const StBKININFO& k : bkin) EXPECT_EQ(+k.ItemKind, 4 + (std::atoi(k.KintaiId) - 21101) % 3);
  // Pay item rows: 3 attendance, 4 payment and 2 deduction rows of each header, of distinct items.
  size_t kin = 0, sku = 0, koj = 0;
  for (const StPKININFO& k : Rows<StPKININFO>(db, "PKIN")) kin += std::string(k.KintaiId) >= "11201";
  for (const StPSKJINFO& r : Rows<StPSKJINFO>(db, "PSKJ")) {
    const std::string id = r.ItemId;
    if (id >= "12201" && id < "12300") {
      ++sku;
      EXPECT_EQ(+r.ItemType, 2);
    }
    if (id >= "13201" && id < "13300") {
      ++koj;
      EXPECT_EQ(+r.ItemType, 3);
    }
  }
  EXPECT_EQ(kin, 3 * heads.size());
  EXPECT_EQ(sku, 4 * heads.size());
  EXPECT_EQ(koj, 2 * heads.size());
  EXPECT_EQ(size_t(made.tallyRows), bkin.size() + kin + sku + koj);
  int masters = 0;
  for (const StITEMINFO& i : Rows<StITEMINFO>(db, "ITEM"))
    masters += (std::string(i.ItemID) >= "12201" && std::string(i.ItemID) <= "12206") ||
               (std::string(i.ItemID) >= "13201" && std::string(i.ItemID) <= "13206");
  EXPECT_EQ(masters, 12);
}

// The plan-and-result ledgers only when asked for: business 1 (開発) with
// work 1 (設計) in the ledger of the first three employees in service
// through November 2025, the month prepared for each of them: 30 days,
// planned 8:00 and 7:30 done on the 20 weekdays, nothing on the weekends.
TEST_F(WmgenTest, TheWorkPlansAreThereOnlyWhenAskedFor) {
  wmgen::Settings settings;
  settings.employees = 12;
  settings.firstMonth = 202511, settings.lastMonth = 202511;
  settings.fill = 0;
  Make(settings);
  IZAMDatabase* db = company_.Srv();
  EXPECT_TRUE(Rows<StSREGINFO>(db, "SREG").empty());
  EXPECT_TRUE(Rows<StSWODINFO>(db, "SWOD").empty());
  EXPECT_TRUE(Rows<StSWCLINFO>(db, "SWCL").empty());
  company_.Close();

  company_.Open("wm-gen", true);
  settings.fill = wmgen::kWorkPlans;
  wmgen::Made made;
  Make(settings, &made);
  db = company_.Srv();
  const auto classes = Rows<StWKCLINFO>(db, "WKCL");
  const auto works = Rows<StWKDTINFO>(db, "WKDT");
  ASSERT_EQ(classes.size(), 1u);
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(std::string(classes[0].ClassName), "開発");
  EXPECT_EQ(std::string(works[0].DetailName), "設計");
  std::vector<int32_t> inService;
  for (const StSHEDINFO& e : Rows<StSHEDINFO>(db, "SHED", "SHEDT_ShainID")) {
    const int32_t hire = e.NyushaYMD ? Ymd(e.NyushaYMD) : 0, leave = e.TaishokuYMD ? Ymd(e.TaishokuYMD) : 0;
    if (hire <= 20251101 && (!leave || leave >= 20251130) && inService.size() < 3) inService.push_back(+e.ShainID);
  }
  ASSERT_EQ(inService.size(), 3u);
  std::vector<int32_t> linked, ordered;
  for (const StSREGINFO& l : Rows<StSREGINFO>(db, "SREG", "SREGT_ShainID")) {
    linked.push_back(+l.ShainID);
    EXPECT_EQ(+l.RegID, 65537);
    EXPECT_EQ(l.ClassID * 100 + l.DetailID, 101);
  }
  for (const StSWODINFO& o : Rows<StSWODINFO>(db, "SWOD", "SWODT_ShainID")) {
    ordered.push_back(+o.ShainID);
    EXPECT_EQ(+o.SyoriYM, 202511);
  }
  EXPECT_EQ(linked, inService);
  EXPECT_EQ(ordered, inService);
  const auto days = Rows<StSWCLINFO>(db, "SWCL", "SWCLT_ShainID, SWCLT_WorkYMD");
  ASSERT_EQ(days.size(), 3u * 30);
  EXPECT_EQ(made.workPlanDays, 90);
  int planned = 0;
  for (const StSWCLINFO& d : days) {
    const int32_t ymd = Ymd(d.WorkYMD);
    // 1 November 2025 is a Saturday: the weekend days are 1, 2, 8, 9, ... 29, 30.
    const int dom = ymd % 100;
    const bool weekend = dom % 7 == 1 || dom % 7 == 2;
    EXPECT_EQ(+d.PlanTime, weekend ? -1 : 48000) << ymd;
    EXPECT_EQ(+d.ResultTime, weekend ? -1 : 45000) << ymd;
    planned += !weekend;
  }
  EXPECT_EQ(planned, 3 * 20);
}

// The ledger's bonus item rows, layouts and selections only when asked
// for: two payment and one deduction row of each bonus header, of distinct
// user items in the master; the two layouts of report 4 with the fixed and
// the first user items in their slots (two pay payments of the tallies',
// no pay deduction); the selections of the same items.
TEST_F(WmgenTest, TheLedgersExtrasAreThereOnlyWhenAskedFor) {
  wmgen::Settings settings;
  settings.employees = 30;
  settings.fill = wmgen::kPay | wmgen::kBonus;
  settings.tally.skuItems = 2, settings.tally.skuRows = 1;
  Make(settings);
  IZAMDatabase* db = company_.Srv();
  auto ours = [](const std::string& id) { return (id >= "22201" && id < "22300") || (id >= "23201" && id < "23300"); };
  for (const StBSKJINFO& r : Rows<StBSKJINFO>(db, "BSKJ")) EXPECT_FALSE(ours(r.ItemId)) << r.ItemId;
  EXPECT_TRUE(wmtest::TableRows<StSMDGINFO>(db, "SMDG", " WHERE SMDGT_CyohhyoCode = 4").empty());
  EXPECT_TRUE(wmtest::TableRows<StSMD2INFO>(db, "SMD2", " WHERE SMD2T_Value1 = 4").empty());
  company_.Close();

  company_.Open("wm-gen", true);
  settings.tally.kinItems = 1, settings.tally.kinRows = 1;
  settings.ledger.skuItems = 3, settings.ledger.skuRows = 2;
  settings.ledger.kojItems = 2, settings.ledger.kojRows = 1;
  settings.ledger.layouts = settings.ledger.selections = true;
  Make(settings);
  db = company_.Srv();
  const size_t heads = Rows<StBHEDINFO>(db, "BHED").size();
  ASSERT_GT(heads, 0u);
  size_t sku = 0, koj = 0;
  std::map<std::pair<int32_t, int32_t>, std::set<std::string>> items;
  for (const StBSKJINFO& r : Rows<StBSKJINFO>(db, "BSKJ")) {
    const std::string id = r.ItemId;
    if (!ours(id)) continue;
    EXPECT_EQ(+r.ItemType, id < "23000" ? 2 : 3) << id;
    EXPECT_EQ(+r.ItemKind, 1 + (std::atoi(r.ItemId) % 1000 - 201) % 3) << id;
    EXPECT_GT(+r.Amount, 0);
    (id < "23000" ? sku : koj)++;
    std::set<std::string>& of = items[std::make_pair(+r.ShoriYearCount, +r.ShainId)];
    EXPECT_TRUE(of.insert(id).second) << "distinct items";
  }
  EXPECT_EQ(sku, 2 * heads);
  EXPECT_EQ(koj, 1 * heads);
  int masters = 0;
  for (const StITEMINFO& i : Rows<StITEMINFO>(db, "ITEM"))
    if (ours(i.ItemID)) {
      ++masters;
      EXPECT_EQ(+i.PayBonusType, 2) << i.ItemID;
    }
  EXPECT_EQ(masters, 5);
  const auto layouts = wmtest::TableRows<StSMDGINFO>(db, "SMDG", " WHERE SMDGT_CyohhyoCode = 4 ORDER BY SMDGT_PayBonusType");
  ASSERT_EQ(layouts.size(), 2u);
  const auto slot = [](const StSMDGINFO& g, int i) { return std::string(g.Text1 + 9 * i); };
  EXPECT_EQ(+layouts[0].PayBonusType, 1);
  const std::vector<std::string> salary = {slot(layouts[0], 0), slot(layouts[0], 1), slot(layouts[0], 2),
                                           slot(layouts[0], 30), slot(layouts[0], 31), slot(layouts[0], 32),
                                           slot(layouts[0], 60), slot(layouts[0], 61), slot(layouts[0], 62)};
  EXPECT_EQ(salary, (std::vector<std::string>{"12001", "12201", "12202", "13001", "13002", "", "11001", "11012", "11201"}));
  EXPECT_EQ(slot(layouts[1], 0) + "/" + slot(layouts[1], 1) + "/" + slot(layouts[1], 30) + "/" + slot(layouts[1], 31),
            "22001/22201/13001/23201");
  std::vector<std::string> sel;
  for (const StSMD2INFO& r : wmtest::TableRows<StSMD2INFO>(db, "SMD2", " WHERE SMD2T_Value1 = 4 ORDER BY SMD2T_Value2, SMD2T_Value3, SMD2T_Text1"))
    sel.push_back(std::to_string(r.Value2) + "/" + std::to_string(r.Value3) + "/" + r.Text1 + "/" + std::to_string(r.Value4));
  EXPECT_EQ(sel, (std::vector<std::string>{"1/1/11001/4", "1/1/11012/6", "1/1/11201/4", "1/2/12001/1", "1/2/12201/1",
                                           "1/2/12202/2", "1/3/13001/1", "1/3/13002/1", "2/2/22001/1", "2/2/22201/1", "2/3/13001/1",
                                           "2/3/23201/1"}));
}

// The reduction of 2024 by its rule, worked again from the stored rows:
// 30,000 yen for the employee, his 源泉控除対象配偶者 and each dependant, for
// the 甲 column in service on 1 June 2024, taken from the tax of each pay
// and bonus paid from 1 June to 31 December in date order until used up.
TEST_F(WmgenTest, TheReductionOf2024FollowsItsRule) {
  wmgen::Settings settings;
  settings.employees = 40;
  settings.firstMonth = 202401, settings.lastMonth = 202412;
  settings.fill = wmgen::kPay | wmgen::kBonus;
  settings.ledger.reduction2024 = true;
  wmgen::Made made;
  Make(settings, &made);
  IZAMDatabase* db = company_.Srv();
  int reduced = 0, usedUp = 0, partly = 0;
  for (const StSHEDINFO& m : Rows<StSHEDINFO>(db, "SHED")) {
    const int32_t hire = Ymd(m.NyushaYMD), leave = m.TaishokuYMD > 0 ? Ymd(m.TaishokuYMD) : 0;
    const bool counted = m.ZeihyoType == 1 && hire <= 20240601 && (leave == 0 || leave >= 20240601);
    const int persons = counted ? 1 + m.HaiguushaYN + m.FuyoIppanCount + m.FuyoTokuteiCount + m.FuyoDokyoRoshinCount +
                                      m.FuyoNotDokyoRosinCount
                                : 0;
    EXPECT_EQ(+m.TaxReductionCount, persons) << m.ShainID;
    if (!counted) continue;
    ++reduced;
    struct Pay {
      int32_t date;
      int slot;
      bool bonus;
      int64_t tax;
    };
    std::vector<Pay> pays;
    for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(db, "PHED", " WHERE PHEDT_ShainID = " + std::to_string(m.ShainID)))
      if (const int32_t d = wmgen::PayDate(h.GroupID, h.PayYM); d >= 20240601 && d <= 20241231)
        pays.push_back({d, h.PayYM % 100, false, h.IncomeTaxJisitu / Y});
    for (const StBHEDINFO& h : wmtest::TableRows<StBHEDINFO>(db, "BHED", " WHERE BHEDT_ShainID = " + std::to_string(m.ShainID)))
      if (const int32_t d = wmgen::BonusDate(h.ShoriYearCount / 100, h.ShoriYearCount % 100); d >= 20240601 && d <= 20241231)
        pays.push_back({d, h.ShoriYearCount % 100, true, h.IncomeTaxJisitu / Y});
    std::stable_sort(pays.begin(), pays.end(), [](const Pay& a, const Pay& b) { return a.date < b.date; });
    const int64_t pre[12] = {m.PayDeductionPreTaxKin1, m.PayDeductionPreTaxKin2, m.PayDeductionPreTaxKin3, m.PayDeductionPreTaxKin4,
                             m.PayDeductionPreTaxKin5, m.PayDeductionPreTaxKin6, m.PayDeductionPreTaxKin7, m.PayDeductionPreTaxKin8,
                             m.PayDeductionPreTaxKin9, m.PayDeductionPreTaxKin10, m.PayDeductionPreTaxKin11, m.PayDeductionPreTaxKin12};
    const int64_t red[12] = {m.PayTaxReductionKin1, m.PayTaxReductionKin2, m.PayTaxReductionKin3, m.PayTaxReductionKin4,
                             m.PayTaxReductionKin5, m.PayTaxReductionKin6, m.PayTaxReductionKin7, m.PayTaxReductionKin8,
                             m.PayTaxReductionKin9, m.PayTaxReductionKin10, m.PayTaxReductionKin11, m.PayTaxReductionKin12};
    const int32_t ord[12] = {m.PayOrderRecord1, m.PayOrderRecord2, m.PayOrderRecord3, m.PayOrderRecord4,
                             m.PayOrderRecord5, m.PayOrderRecord6, m.PayOrderRecord7, m.PayOrderRecord8,
                             m.PayOrderRecord9, m.PayOrderRecord10, m.PayOrderRecord11, m.PayOrderRecord12};
    const int64_t bpre[5] = {m.BonusDeductionPreTaxKin1, m.BonusDeductionPreTaxKin2, m.BonusDeductionPreTaxKin3,
                             m.BonusDeductionPreTaxKin4, m.BonusDeductionPreTaxKin5};
    const int64_t bred[5] = {m.BonusTaxReductionKin1, m.BonusTaxReductionKin2, m.BonusTaxReductionKin3,
                             m.BonusTaxReductionKin4, m.BonusTaxReductionKin5};
    const int32_t bord[5] = {m.BonusOrderRecord1, m.BonusOrderRecord2, m.BonusOrderRecord3, m.BonusOrderRecord4,
                             m.BonusOrderRecord5};
    int64_t left = 30000LL * persons;
    int order = 0;
    std::set<int> paySlots, bonusSlots;
    for (const Pay& x : pays) {
      if (left <= 0) break;
      const int64_t cut = std::min(left, x.tax);
      left -= cut;
      ++order;
      const int i = x.slot - 1;
      (x.bonus ? bonusSlots : paySlots).insert(i);
      EXPECT_EQ((x.bonus ? bpre[i] : pre[i]) / Y, x.tax) << m.ShainID << " " << x.date;
      EXPECT_EQ((x.bonus ? bred[i] : red[i]) / Y, cut) << m.ShainID << " " << x.date;
      EXPECT_EQ(x.bonus ? bord[i] : ord[i], order) << m.ShainID << " " << x.date;
    }
    for (int i = 0; i < 12; ++i)
      if (!paySlots.count(i)) EXPECT_EQ(ord[i] + red[i], 0) << m.ShainID << " pay month " << i + 1;
    for (int i = 0; i < 5; ++i)
      if (!bonusSlots.count(i)) EXPECT_EQ(bord[i] + bred[i], 0) << m.ShainID << " round " << i + 1;
    (left == 0 ? usedUp : partly)++;
    CY remain;
    ASSERT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(m.ShainID, &remain), 0);
    EXPECT_EQ(remain.int64 / Y, left) << m.ShainID;
  }
  EXPECT_EQ(made.reductions, reduced);
  EXPECT_GT(usedUp, 0);
  EXPECT_GT(partly, 0) << "someone whose tax of the year does not use it up";
}

// The fixed attendance items of the pay header are in the item master by
// name and kind (days 4, counts 5, times 6), with no group-0 row; the
// address and school history only when asked for, the rest unchanged.
TEST_F(WmgenTest, AttendanceItemsAlwaysAndThePersonalHistoryWhenAskedFor) {
  wmgen::Settings settings;
  settings.employees = 12;
  settings.fill = wmgen::kPay;
  Make(settings);
  IZAMDatabase* db = company_.Srv();
  std::map<std::string, StITEMINFO> items;
  for (const StITEMINFO& i : Rows<StITEMINFO>(db, "ITEM")) items[i.ItemID] = i;
  const struct {
    const char* id;
    const char* name;
    int kind, day;
  } want[] = {{"11001", "就業日数", 4, 3}, {"11002", "出勤日数", 4, 1}, {"11003", "欠勤日数", 4, 2},
              {"11008", "代休日数", 4, 3}, {"11009", "食事回数", 5, 0}, {"11011", "遅早回数", 5, 0},
              {"11012", "出勤時間", 6, 0}, {"11014", "普通残業時間", 6, 0}, {"11020", "法内残業時間", 6, 0}};
  for (const auto& w : want) {
    ASSERT_TRUE(items.count(w.id)) << w.id;
    const StITEMINFO& i = items[w.id];
    EXPECT_STREQ(i.ItemName, w.name) << w.id;
    EXPECT_EQ(+i.ItemType, 1) << w.id;
    EXPECT_EQ(+i.SysFreeType, 1) << w.id;
    EXPECT_EQ(+i.ItemKind, +w.kind) << w.id;
    EXPECT_EQ(+i.DayKind, +w.day) << w.id;
  }
  int attendance = 0;
  for (const auto& [id, i] : items) attendance += id >= "11001" && id <= "11020";
  EXPECT_EQ(attendance, 20);
  for (const StGITMINFO& g : Rows<StGITMINFO>(db, "GITM")) EXPECT_FALSE(std::string(g.ItemId) < "11100") << g.ItemId;
  for (const StSSIMINFO& r : Rows<StSSIMINFO>(db, "SSIM")) EXPECT_TRUE(r.HistoryID != 1010 && r.HistoryID != 1015);
  const std::vector<StPHEDINFO> pay = Rows<StPHEDINFO>(db, "PHED", "PHEDT_PayYM, PHEDT_ShainID");
  company_.Close();

  company_.Open("wm-gen", true);
  settings.fill = wmgen::kPay | wmgen::kPersonal;
  wmgen::Made made;
  Make(settings, &made);
  db = company_.Srv();
  const std::vector<StPHEDINFO> again = Rows<StPHEDINFO>(db, "PHED", "PHEDT_PayYM, PHEDT_ShainID");
  ASSERT_EQ(again.size(), pay.size());
  for (size_t i = 0; i < pay.size(); ++i) EXPECT_EQ(+again[i].ShikyuKinTotal, +pay[i].ShikyuKinTotal) << i;
  // Per employee n (1-based, in number order): address entries 1 and, for
  // every third, 2; a high school, and a university for every other.
  std::map<int32_t, std::set<int32_t>> address, school;
  std::map<int32_t, std::string> latestSchool;
  size_t rows = 0;
  for (const StSSIMINFO& r : Rows<StSSIMINFO>(db, "SSIM", "SSIMT_ShainID, SSIMT_HistoryID, SSIMT_DispOrder")) {
    if (r.HistoryID == 1010) address[+r.ShainID].insert(+r.DispOrder), ++rows;
    if (r.HistoryID == 1015) {
      school[+r.ShainID].insert(+r.DispOrder), ++rows;
      if (r.DiscreteNo == 1015025) latestSchool[+r.ShainID] = r.TextValue1;
    }
  }
  EXPECT_EQ(size_t(made.personalRows), rows);
  ASSERT_EQ(address.size(), 12u);
  int n = 0;
  for (const auto& [who, orders] : address) {
    ++n;
    EXPECT_EQ(orders.size(), n % 3 == 0 ? 2u : 1u) << who;
    EXPECT_EQ(school[who].size(), n % 2 == 0 ? 2u : 1u) << who;
    EXPECT_NE(latestSchool[who].find(n % 2 == 0 ? "大学" : "高校"), std::string::npos) << who;
  }
}

}  // namespace

namespace {

// The layout's non-empty cells of one block (Kintai1, Shikyu1 or Kojo1 and
// the 29 after it), joined by spaces.
std::string Cells(const char (*first)[9]) {
  std::string out;
  for (int i = 0; i < 30 && first[i][0]; ++i) out += (out.empty() ? "" : " ") + std::string(first[i]);
  return out;
}

// A reading as the master stores it: half-width katakana and blanks only.
bool HalfWidthKana(const char* text) {
  if (!*text) return false;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
    if (*c != ' ' && (*c < 0xA1 || *c > 0xDF)) return false;
  return true;
}

bool Digits(const char* text, size_t n) {
  return std::strlen(text) == n && std::all_of(text, text + n, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The generated company has the slip layouts a firm sets up: every form
// stock for each pay group and for the bonus, holding the items it pays
// (its allowances and savings too), cut at KF210's 16 attendance lines.
TEST_F(WmgenTest, TheSlipLayoutsHoldTheItemsItPays) {
  wmgen::Settings settings;
  settings.employees = 6;
  settings.fill = wmgen::kPay;
  Make(settings);
  std::map<std::string, StMLAYINFO> layouts;
  for (const StMLAYINFO& l : Rows<StMLAYINFO>(company_.Srv(), "MLAY"))
    layouts[std::to_string(+l.PayBonusType) + "/" + std::to_string(+l.GroupId) + "/" + l.MeisaiName] = l;
  EXPECT_EQ(layouts.size(), 20u);
  for (const char* g : {"1", "2", "3"})
    for (const char* s : {"KF210", "KF211", "KF230", "KF231", "KF232"}) {
      const std::string key = std::string("1/") + g + "/" + s;
      ASSERT_TRUE(layouts.count(key)) << key;
      const StMLAYINFO& l = layouts[key];
      EXPECT_EQ(Cells(&l.Shikyu1), "12001 12006 12016 12101 12102") << key;
      EXPECT_EQ(Cells(&l.Kojo1), "13001 13002 13003 13004 13005 13006 13101") << key;
    }
  const StMLAYINFO& kf210 = layouts["1/1/KF210"];
  EXPECT_EQ(Cells(&kf210.Kintai1), "11001 11002 11003 11004 11005 11006 11007 11008 11009 11010 11011 11012 11013 "
                                   "11014 11015 11016");
  EXPECT_EQ(Cells(&layouts["1/1/KF230"].Kintai1).size(), 20u * 6 - 1) << "all twenty attendance items";
  ASSERT_TRUE(layouts.count("2/0/KF231"));
  EXPECT_EQ(Cells(&layouts["2/0/KF231"].Shikyu1), "22001 22101");
  EXPECT_EQ(Cells(&layouts["2/0/KF231"].Kojo1), "23001 23002 23003 23004 23005 23006 23101");
}

// The company a clerk of a small firm runs, half a year into 2026: its
// classes, units, periods, rates, numbers, work groups, addresses and items.
TEST_F(WmgenTest, TheCompanyIsTheCompanyOfAFirm) {
  wmgen::Settings settings;
  settings.employees = 150;
  settings.departments = 10;
  settings.firstMonth = 202501;
  settings.lastMonth = 202606;
  settings.fill = wmgen::kEverything;
  wmgen::Made made;
  Make(settings, &made);
  IZAMDatabase* db = company_.Srv();
  const auto staff = Rows<StSHEDINFO>(db, "SHED", "SHEDT_ShainID");
  std::map<int32_t, StSHEDINFO> byId;
  for (const StSHEDINFO& s : staff) byId[+s.ShainID] = s;
  const auto pay = Rows<StPHEDINFO>(db, "PHED", "PHEDT_ShainID, PHEDT_PayYM");
  const auto bonus = Rows<StBHEDINFO>(db, "BHED");
  const StCOMPINFO comp = Rows<StCOMPINFO>(db, "COMP").at(0);

  // Classes: every code of SHEDT_ShainType 1-8 held, none empty, one 専従者;
  // officers are not insured for employment or accidents; the headers
  // carry the master's class.
  std::map<int32_t, int> classes;
  for (const StSHEDINFO& s : staff) {
    ++classes[+s.ShainType];
    if (s.ShainType == 1) {
      EXPECT_EQ(+s.KoyoType, 0) << "officer " << s.ShainID;
      EXPECT_EQ(+s.RosaiType, 0) << "officer " << s.ShainID;
    }
    if (s.GroupID == 3) EXPECT_TRUE(s.ShainType == 5 || s.ShainType == 7) << "part-timer " << s.ShainID;
  }
  for (int32_t type = 1; type <= 8; ++type) EXPECT_GT(classes[type], 0) << "class " << type;
  EXPECT_EQ(classes.begin()->first, 1) << "an employee without a class";
  EXPECT_EQ(classes.rbegin()->first, 8);
  EXPECT_EQ(classes[8], 1);
  EXPECT_GT(classes[4] + classes[6], int(staff.size()) / 2) << "most are permanent staff";
  for (const StPHEDINFO& h : pay) EXPECT_EQ(+h.ShainType, +byId.at(+h.ShainID).ShainType);
  for (const StBHEDINFO& h : bonus) EXPECT_EQ(+h.ShainType, +byId.at(+h.ShainID).ShainType);

  // Units: days in hundredths, times in minutes x 100. The company's day
  // of 8 hours is 8 x 60 x 100 = 48,000, its month of 21 days 2,100 and
  // 168 hours 1,008,000; a month's work time is its days worked times the
  // employee's day, and reads as the time fields show it: 19 days of 8
  // hours are 912,000, "152:00".
  EXPECT_EQ(+comp.ShugyoTimeDay, 48000);
  EXPECT_EQ(+comp.ShugyoNissu, 2100);
  EXPECT_EQ(+comp.ShugyoTimeMonth, 1008000);
  int nineteen = 0;
  for (const StPHEDINFO& h : pay) {
    const StSHEDINFO& s = byId.at(+h.ShainID);
    const std::string who = "employee " + std::to_string(h.ShainID) + " month " + std::to_string(h.PayYM);
    if (s.GroupID != 3) EXPECT_EQ(+s.ShugyoTimeDay, 48000) << who;
    EXPECT_EQ(h.WorkdayCount % 100, 0) << who;
    EXPECT_EQ(+h.WorkTime, h.WorkdayCount / 100 * s.ShugyoTimeDay) << who;
    EXPECT_EQ(h.OverworkTime % 6000, 0) << who;
    EXPECT_EQ(+h.ShugyodayCount, +h.WorkdayCount + h.AbsencedayCount + h.PaidHolidayCount) << who;
    if (h.WorkdayCount == 1900 && s.ShugyoTimeDay == 48000) {
      ++nineteen;
      EXPECT_EQ(+h.WorkTime, 912000) << who;
      char text[32] = {};
      ASSERT_EQ(CConvertTime().ConvertTime(text, h.WorkTime, 0, 1, 0, 0), 1);
      EXPECT_STREQ(text, "152:00") << who;
    }
  }
  EXPECT_GT(nineteen, 10);

  // Pay periods: each runs from the day after the previous closing day to
  // the closing day (the 20th-closing group 21st to 20th, the 15th-closing
  // one 16th to 15th, the month-end one the month), one after the other.
  const int32_t firstDay[] = {1, 21, 16}, lastDay[] = {0, 20, 15};
  const StPHEDINFO* before = nullptr;
  for (const StPHEDINFO& h : pay) {
    const std::string who = "employee " + std::to_string(h.ShainID) + " month " + std::to_string(h.PayYM);
    const int32_t start = Ymd(h.PayStartYMD), end = Ymd(h.PayEndYMD);
    EXPECT_EQ(start % 100, firstDay[h.GroupID - 1]) << who;
    if (lastDay[h.GroupID - 1]) EXPECT_EQ(end % 100, lastDay[h.GroupID - 1]) << who;
    EXPECT_EQ(end / 100, +h.PayYM) << who;
    if (before && before->ShainID == h.ShainID && h.PayYM == (h.PayYM % 100 == 1 ? before->PayYM + 89 : before->PayYM + 1))
      EXPECT_EQ(+h.PayStartYMD, before->PayEndYMD + 1) << who << ": the period does not follow the previous one";
    before = &h;
  }

  // Rates of the company settings: those published for 25 June 2026, the
  // last pay date (Tokyo's association, a general business, type 94): health
  // 98.5/1000 halved, 49,250 ppm each; care 16.2/1000, 8,100; the
  // child-support levy 2.3/1000, 1,150; pension 183/1000, 91,500; child-care
  // contribution 3.6/1000; employment 5/1000 and 8.5/1000; accidents
  // 3/1000; the general contribution 0.02/1000.
  const struct {
    const char* what;
    int32_t stored, want;
  } rates[] = {
      {"health pay", comp.KenpoPayFutanRateShain, 49250},     {"health pay co", comp.KenpoPayFutanRateCompany, 49250},
      {"health bonus", comp.KenpoBonusFutanRateShain, 49250}, {"care", comp.KaigoPayFutanRateShain, 8100},
      {"care co", comp.KaigoBonusFutanRateCompany, 8100},     {"child", comp.KodomoShienPayFutanRateShain, 1150},
      {"child co", comp.KodomoShienBonusFutanRateCompany, 1150}, {"pension", comp.KoseiPayFutanRateShain, 91500},
      {"pension co", comp.KoseiBonusFutanRateCompany, 91500}, {"child care", comp.JidoTeateKyoshutsuKinRate, 3600},
      {"employment", comp.KoyoFutanRateShain, 5000},          {"employment co", comp.KoyoFutanrateCompany, 8500},
      {"accidents", comp.RosaiFutanRate, 3000},               {"general", comp.GeneralKyoshutsuKinRate, 20},
  };
  for (const auto& r : rates) EXPECT_EQ(r.stored, r.want) << r.what;

  // Personal numbers: each found by the key the filings read (the
  // employee's own, display order 0, open to 31 December 9999) and read
  // back through the store.
  const auto numbers = Rows<StMNHTINFO>(db, "MNHT");
  ASSERT_GT(numbers.size(), 5u);
  for (const StMNHTINFO& n : numbers) {
    StMNHTINFO key{};
    key.ShainID = n.ShainID, key.DispOrder = 0, key.PeriodEnd = 99991231;
    ASSERT_GT(ClTblAcr::Instance()->SearchMnhtInfo(&key), 0) << "employee " << n.ShainID;
    char number[16] = {};
    ASSERT_GE(ClNumMgr::Instance()->GetMyNum(key.GUID, number), 0);
    EXPECT_TRUE(Digits(number, 12)) << "employee " << n.ShainID;
  }

  // Addresses, readings and insurance numbers of every employee; leavers
  // with their reason and date.
  const std::set<std::string> prefectures = {"東京都", "神奈川県", "埼玉県", "千葉県"};
  for (const StSHEDINFO& s : staff) {
    const std::string who = "employee " + std::to_string(s.ShainID);
    EXPECT_TRUE(std::strlen(s.Zipcode) == 8 && s.Zipcode[3] == '-') << who << " " << s.Zipcode;
    const std::string address = s.Address1;
    EXPECT_TRUE(std::any_of(prefectures.begin(), prefectures.end(),
                            [&](const std::string& p) { return address.rfind(p, 0) == 0; }))
        << who;
    EXPECT_NE(s.Address2[0], 0) << who;
    EXPECT_TRUE(HalfWidthKana(s.NameKana)) << who;
    if (s.KoyoType) {
      EXPECT_TRUE(Digits(s.KoyoNo1, 4) && Digits(s.KoyoNo2, 6) && Digits(s.KoyoNo3, 1)) << who;
      // The check digit: the ten digits before it divided by 7 leave it.
      const long long ten = std::stoll(std::string(s.KoyoNo1) + s.KoyoNo2);
      EXPECT_EQ(s.KoyoNo3[0] - '0', ten % 7) << who;
    }
    if (s.KoseiType == 1) EXPECT_TRUE(Digits(s.KoseiKisonenkinNo1, 4) && Digits(s.KoseiKisonenkinNo2, 6)) << who;
    if (s.TaishokuYMD != 0) {
      EXPECT_EQ(+s.ShugyoType, 8) << who;
      EXPECT_NE(s.TaishokuReson[0], 0) << who;
      if (s.KenpoType == 1) EXPECT_EQ(+s.KenpoShikakuLostYMD, s.TaishokuYMD + 1) << who;
    }
  }
  for (const StKFUYINFO& f : Rows<StKFUYINFO>(db, "KFUY"))
    EXPECT_TRUE(HalfWidthKana(f.HifuyoshaNameKana)) << "dependant of " << f.ShainID;
  // The company's employment-insurance office number carries its check digit too.
  EXPECT_EQ(comp.KoyoCompanyNo3[0] - '0', std::stoll(std::string(comp.KoyoCompanyNo1) + comp.KoyoCompanyNo2) % 7);

  // Every item paid or deducted, in a header column or an item row, has
  // its row and name in the item master.
  std::map<std::string, std::string> names;
  for (const StITEMINFO& i : Rows<StITEMINFO>(db, "ITEM")) names[i.ItemID] = i.ItemName;
  std::set<std::string> used;
  for (const StPHEDINFO& h : pay) {
    for (const dacr::HeaderItem& i : dacr::kPhedShikyu) {
      int64_t v;
      std::memcpy(&v, reinterpret_cast<const char*>(&h) + i.offset, sizeof v);
      if (v) used.insert(+i.code);
    }
    for (const dacr::HeaderItem& i : dacr::kPhedKintai) {
      int32_t v;
      std::memcpy(&v, reinterpret_cast<const char*>(&h) + i.offset, sizeof v);
      if (v) used.insert(+i.code);
    }
    if (h.KenpoKinShain) used.insert("13001");
    if (h.KoseiKinShain) used.insert("13003");
    if (h.KoyoKinShain) used.insert("13005");
    if (h.IncomeTaxJisitu) used.insert("13006");
    if (h.ResidentTax) used.insert("13007");
  }
  for (const StPSKJINFO& r : Rows<StPSKJINFO>(db, "PSKJ")) used.insert(r.ItemId);
  for (const StBSKJINFO& r : Rows<StBSKJINFO>(db, "BSKJ")) used.insert(r.ItemId);
  for (const StBHEDINFO& h : bonus)
    for (const dacr::HeaderItem& i : dacr::kBhedItems) {
      int64_t v;
      std::memcpy(&v, reinterpret_cast<const char*>(&h) + i.offset, sizeof v);
      if (v) used.insert(+i.code);
    }
  EXPECT_GT(used.size(), 20u);
  for (const std::string& code : used) EXPECT_FALSE(names[code].empty()) << "item " << code << " has no name";

  // The rest of a year: some send 20,000 yen of each pay to a second
  // account (its first slot) and the rest to their own; each account has
  // its transfer row.
  std::map<std::pair<int32_t, int32_t>, int> transferRows;
  for (const StPBNKINFO& b : Rows<StPBNKINFO>(db, "PBNK")) ++transferRows[{+b.ShainId, +b.PayYM}];
  int twoAccounts = 0;
  for (const StPHEDINFO& h : pay) {
    const StSHEDINFO& s = byId.at(+h.ShainID);
    if (!s.PayFurikomiJyuni1) continue;
    const std::string who = "employee " + std::to_string(h.ShainID) + " month " + std::to_string(h.PayYM);
    const int accounts = s.PayFurikomiJyuni2 ? 2 : 1;
    EXPECT_EQ((transferRows[{+h.ShainID, +h.PayYM}]), accounts) << who;
    if (accounts == 2) {
      ++twoAccounts;
      EXPECT_EQ(+s.PayFurikomiKin1, 20000 * Y) << who;
      EXPECT_EQ(+h.FurikomiKin1, std::min(+h.JitsuShikyuKin, 20000 * Y)) << who;
      EXPECT_EQ(+h.FurikomiKin2, +h.JitsuShikyuKin - h.FurikomiKin1) << who;
    }
    EXPECT_EQ(+h.FurikomiKin1 + h.FurikomiKin2 + h.FurikomiKin3, +h.FurikomiTotalKin) << who;
  }
  EXPECT_GT(twoAccounts, 50);
  // A move inside the period: the pay and bonus before it stand in the
  // department the history names first, those after in the master's.
  std::map<int32_t, std::map<int32_t, std::map<int32_t, StSSIMINFO>>> history;  // id -> order -> sub
  for (const StSSIMINFO& c : Rows<StSSIMINFO>(db, "SSIM"))
    if (c.HistoryID == 1045) history[+c.ShainID][+c.DispOrder][+c.SubID] = c;
  int moved = 0;
  for (auto& [id, entries] : history) {
    if (entries.size() < 2) continue;
    ++moved;
    const int32_t on = Ymd(entries.rbegin()->second[15].DateValue1), from = entries.begin()->second[25].CodeValue1;
    ASSERT_NE(from, +byId.at(id).BumonID);
    for (const StPHEDINFO& h : pay)
      if (h.ShainID == id) EXPECT_EQ(+h.BumonID, h.PayYM < on / 100 ? from : byId.at(id).BumonID) << id << " " << h.PayYM;
    for (const StBHEDINFO& h : bonus)
      if (h.ShainID == id)
        EXPECT_EQ(+h.BumonID, wmgen::BonusDate(h.ShoriYearCount / 100, h.ShoriYearCount % 100) < on ? from
                                                                                                   : byId.at(id).BumonID)
            << id;
  }
  EXPECT_GT(moved, 5);
}

// A test's own rows go after what each table holds, a field left alone
// is stored as a new row's (NULL date, 0, ''), and a list one of whose
// rows the table refuses leaves that table as it was.
TEST_F(WmgenTest, RowsATestNamesAreAddedAsTheyAreWritten) {
  IZAMDatabase* db = company_.Srv();
  ASSERT_EQ(wmgen::WriteRow(db, wmgen::Item("22900", "手当", 2, 2, 1, 2)), 0);
  const size_t items = Rows<StITEMINFO>(db, "ITEM").size();
  StSHEDINFO e = wmgen::Employee(7, "若芽花子", 10);
  e.NyushaYMD = wmgen::Day(20150401);
  e.BasebonusKin = wmgen::Yen(300000);
  wmgen::Rows rows;
  rows.Add(e).Add(wmgen::Item("22901", "特別手当", 2, 2, 1, 2)).Add(wmgen::Item("23901", "財形", 3, 2, 1, 2));
  std::string error;
  ASSERT_EQ(rows.Write(db, &error), 0) << error;
  const auto staff = Rows<StSHEDINFO>(db, "SHED");
  ASSERT_EQ(staff.size(), 1u);
  EXPECT_EQ(+staff[0].ShainID, 7);
  EXPECT_EQ(+staff[0].BumonID, 10);
  EXPECT_STREQ(staff[0].Name, "若芽花子");
  EXPECT_EQ(Ymd(staff[0].NyushaYMD), 20150401);
  EXPECT_EQ(+staff[0].BasebonusKin, 300000 * Y);
  EXPECT_EQ(+staff[0].TaishokuYMD, 0);
  EXPECT_EQ(wmtest::TableRows<StSHEDINFO>(db, "SHED", " WHERE SHEDT_TaishokuYMD IS NULL AND SHEDT_KoyoNo1 = ''").size(),
            1u);
  const auto after = Rows<StITEMINFO>(db, "ITEM", "ITEMT_ItemID");
  ASSERT_EQ(after.size(), items + 2);
  const auto free = wmtest::TableRows<StITEMINFO>(db, "ITEM", " WHERE ITEMT_ItemID = '23901'");
  ASSERT_EQ(free.size(), 1u);
  EXPECT_STREQ(free[0].ItemName, "財形");
  EXPECT_EQ(+free[0].ItemType, 3);
  EXPECT_EQ(+free[0].SysFreeType, 2);
  EXPECT_EQ(+free[0].PayBonusType, 2);

  // The same employee again, after a new one: neither stays.
  EXPECT_EQ(wmgen::Rows().Add(wmgen::Employee(8, "若芽次郎")).Add(e).Write(db, &error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Rows<StSHEDINFO>(db, "SHED").size(), 1u);
  StSHEDINFO longer{};
  EXPECT_THROW(wmgen::Text(longer.KoyoNo3, "12"), std::length_error);

  // A row in place of its key's: the other rows stay.
  e.BumonID = 20;
  ASSERT_EQ(wmgen::ReplaceRow(db, wmgen::Employee(9, "若芽三郎")), 0);
  ASSERT_EQ(wmgen::ReplaceRow(db, e, &error), 0) << error;
  const auto moved = Rows<StSHEDINFO>(db, "SHED", "SHEDT_ShainID");
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(+moved[0].BumonID, 20);
  EXPECT_EQ(+moved[0].BasebonusKin, 300000 * Y);
  EXPECT_STREQ(moved[1].Name, "若芽三郎");
  StITEMINFO renamed = free[0];
  wmgen::Text(renamed.ItemName, "財形貯蓄");
  ASSERT_EQ(wmgen::ReplaceRow(db, renamed, &error), 0) << error;
  EXPECT_EQ(Rows<StITEMINFO>(db, "ITEM").size(), items + 2);
  EXPECT_STREQ(wmtest::TableRows<StITEMINFO>(db, "ITEM", " WHERE ITEMT_ItemID = '23901'").at(0).ItemName, "財形貯蓄");
}
