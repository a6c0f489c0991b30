// The record of the fixed-amount tax reduction of 2024 (the tallies' print
// kind 4), headless on the company written by hand: the columns from the
// calendars, the headings, an employee's cells and running totals worked
// by hand, the page of 20, its failures and the page on its form.
//
// The rule of 2024: the reduction is 30,000 yen of income tax for the
// employee and for each qualifying spouse or dependant (persons x 30,000),
// taken from the tax of the payments from 1 June 2024 on until used up.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ClDeductionRecordBase.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "FormEng.h"
#include "syukei_fixture.h"
#include "win/codepage.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"
#include "wlib/convymd.h"

namespace {

using Fields = ClDeductionRecordBase::Fields;

std::string GenzeiAt(const Fields& f, const std::string& name) {
  for (const auto& [n, v] : f)
    if (n == name) return v;
  return "<none>";
}

class GenzeiTest : public syukeitest::SyukeiLoadTest {
 protected:
  void SetUp() override {
    SyukeiLoadTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The Reiwa era from 1 May 2019, as the program installs it.
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) eras_.assign(list, list + n);
    StKGENINFO reiwa{};
    reiwa.GengoNo = 5, reiwa.KaishiDate = 43586;
    std::snprintf(reiwa.GengoName, sizeof reiwa.GengoName, "%s", "令和");
    std::snprintf(reiwa.Ryakugo, sizeof reiwa.Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(&reiwa, 1);
    // Group 1 pays on the 25th of the month; group 2 a month ahead, so
    // that its January 2025 salary is paid on 25 December 2024.
    Exec("DELETE FROM PCLDT");
    for (int year : {2024, 2025}) {
      std::vector<std::pair<std::string, std::string>> g1{{"GroupId", "1"}, {"CurrentPayYear", std::to_string(year)}},
          g2{{"GroupId", "2"}, {"CurrentPayYear", std::to_string(year)}};
      for (int m = 1; m <= 12; ++m) {
        char d1[40], d2[40];
        std::snprintf(d1, sizeof d1, "'%04d-%02d-25 00:00:00'", year, m);
        std::snprintf(d2, sizeof d2, "'%04d-%02d-25 00:00:00'", m == 1 ? year - 1 : year, m == 1 ? 12 : m - 1);
        g1.push_back({"PayDate" + std::to_string(m), d1});
        g2.push_back({"PayDate" + std::to_string(m), d2});
      }
      company_.Row("PCLDT", {g1.begin(), g1.end()});
      company_.Row("PCLDT", {g2.begin(), g2.end()});
    }
    // Bonus rounds of 2024: 31 May (before the reduction), 1 June, 10 December.
    Exec("DELETE FROM BCLDT");
    company_.Row("BCLDT", {{"ShoriYear", "2024"}, {"BonusDate1", "'2024-05-31 00:00:00'"},
                           {"BonusDate2", "'2024-06-01 00:00:00'"}, {"BonusDate3", "'2024-12-10 00:00:00'"}});
    // A (17-byte name): three persons, 90,000 yen. Monthly tax 15,000 from
    // May (paid in June) on, the June bonus round 40,000, in record order:
    //   May 15,000 -> 15,000; June 15,000 -> 30,000; July 15,000 -> 45,000;
    //   bonus 40,000 -> 85,000; August 5,000 of 15,000 -> 90,000, used up;
    //   September to December: records with no reduction, total 90,000.
    Master(A, "'一二三四五六七八A'", 1, 3);
    const int32_t aRecord[13] = {0, 0, 0, 0, 1, 2, 3, 5, 6, 7, 8, 9, 0};
    const long aReduction[13] = {0, 0, 0, 0, 15000, 15000, 15000, 5000, 0, 0, 0, 0, 0};
    for (int m = 5; m <= 12; ++m) Pay(A, m, 15000, aReduction[m - 1 + 0], aRecord[m - 1 + 0]);
    Bonus(A, 2, 40000, 40000, 4);
    // B (a 16-byte name): one person, 30,000 yen; 8,000 in June, July and
    // August: 8,000, 16,000, 24,000, 6,000 left.
    Master(B, "'一二三四五六七八'", 1, 1);
    for (int m = 6; m <= 8; ++m) Pay(B, m, 8000, 8000, m - 5);
    // C: no person of the reduction.
    Master(C, "'丙野　三郎'", 1, 0);
    // D in group 2: two persons, 60,000; January 2025 (slot 1) 5,000 as its
    // ninth record after June-December 2024 of 5,000 each (records 1-7):
    // 35,000 in 2024, 40,000 with January; 20,000 left.
    Master(D, "'丁野　四郎'", 2, 2);
    for (int m = 6; m <= 12; ++m) Pay(D, m, 5000, 5000, m - 5);
    Pay(D, 1, 5000, 5000, 9);
    // What the reduction manager holds of the payments (its own table).
    CY left;
    ASSERT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(id_[A], &left), 0);
    Exec("DELETE FROM CLFTRT");
    int order = 0;
    for (long r : {15000, 15000, 15000, 40000, 5000}) Used(A, ++order, r);
    for (int i = 1; i <= 3; ++i) Used(B, i, 8000);
    for (int i = 1; i <= 8; ++i) Used(D, i, 5000);
    ids_ = {id_[A], id_[B], id_[C], id_[D]};
  }
  void Master(int who, const char* name, int group, int persons) {
    Exec("UPDATE SHEDT SET SHEDT_Name = " + std::string(name) + ", SHEDT_GroupID = " + std::to_string(group) +
         ", SHEDT_TaxReductionCount = " + std::to_string(persons) + " WHERE SHEDT_ShainID = " + std::to_string(id_[who]));
    std::string zero;
    for (int m = 1; m <= 12; ++m)
      zero += (m > 1 ? ", " : "") + std::string("SHEDT_PayDeductionPreTaxKin") + std::to_string(m) +
              " = 0, SHEDT_PayTaxReductionKin" + std::to_string(m) + " = 0, SHEDT_PayOrderRecord" + std::to_string(m) +
              " = 0";
    for (int k = 1; k <= 5; ++k)
      zero += ", SHEDT_BonusDeductionPreTaxKin" + std::to_string(k) + " = 0, SHEDT_BonusTaxReductionKin" +
              std::to_string(k) + " = 0, SHEDT_BonusOrderRecord" + std::to_string(k) + " = 0";
    Exec("UPDATE SHEDT SET " + zero + " WHERE SHEDT_ShainID = " + std::to_string(id_[who]));
  }
  void Slot(int who, const char* kind, int n, long tax, long reduction, int record) {
    const std::string k = std::string(kind), s = std::to_string(n);
    Exec("UPDATE SHEDT SET SHEDT_" + k + "DeductionPreTaxKin" + s + " = " + std::to_string(tax) + ", SHEDT_" + k +
         "TaxReductionKin" + s + " = " + std::to_string(reduction) + ", SHEDT_" + k + "OrderRecord" + s + " = " +
         std::to_string(record) + " WHERE SHEDT_ShainID = " + std::to_string(id_[who]));
  }
  void Pay(int who, int month, long tax, long reduction, int record) { Slot(who, "Pay", month, tax, reduction, record); }
  void Bonus(int who, int round, long tax, long reduction, int record) {
    Slot(who, "Bonus", round, tax, reduction, record);
  }
  void Used(int who, int order, long reduction) {
    Exec("INSERT INTO CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_PreTax, "
         "CLFTRT_Reduction) VALUES (" + std::to_string(id_[who]) + ", 0, " + std::to_string(202400 + order) + ", " +
         std::to_string(order) + ", " + std::to_string(reduction) + ", " + std::to_string(reduction) + ")");
  }
  std::string Detail() {
    char text[1024] = {}, detail[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(-10450, text, detail, 1);
    return detail;
  }
  void TearDown() override {
    CConvYmd::InstallGengoList(eras_.data(), long(eras_.size()));
    SyukeiLoadTest::TearDown();
  }
  std::vector<int32_t> ids_;
  std::vector<StKGENINFO> eras_;
};

// Nine salary columns (a May record, the January 2025 salary paid in
// December 2024 below), two bonus rounds (31 May is not one), the cells
// and running totals worked by hand above, what was used and what is left.
TEST_F(GenzeiTest, ColumnsCellsAndRunningTotalsOfFourEmployees) {
  ClDeductionRecordBase rec;
  ASSERT_EQ(rec.SetUp(ids_.data(), long(ids_.size())), 0);
  EXPECT_EQ(rec.MayFlag(), 1);
  EXPECT_EQ(rec.LastColumn(), 13);
  EXPECT_EQ(rec.Rounds(), (std::vector<int>{1, 2}));
  StGENZEIMIDASHI table[16];
  ASSERT_EQ(rec.GetMidashiInfo(table, 0, ids_.data(), long(ids_.size())), 0);
  EXPECT_STREQ(table[0].Title, "令和 6年 5月給与");
  EXPECT_EQ(std::strlen(table[7].Title), 16u) << "an era month title fills its 16 bytes";
  EXPECT_STREQ(table[8].Title, "令和 7年 1月給与");
  EXPECT_EQ(+table[8].Number, 13);
  EXPECT_STREQ(table[9].Title, "令和 6年2回賞与");
  EXPECT_EQ(+table[9].Kind, 1);
  EXPECT_EQ(+table[11].Kind, 0);
  EXPECT_EQ(+table[11].Number, 0) << "the end mark";

  Fields f;
  ASSERT_EQ(rec.BuildPrnPage(1, 0, ids_.data(), long(ids_.size()), &f), 0);
  EXPECT_LE(f.size(), size_t(ClDeductionRecordBase::kCapacity));
  struct Want {
    const char* field;
    const char* text;
  } wants[] = {
      {"Date", "0"}, {"Midashi01", "上段：令和 6年 5月給与"}, {"Midashi08", "上段：令和 6年12月給与"},
      {"Midashi09", "下段：令和 7年 1月給与"}, {"Midashi10", "下段：令和 6年2回賞与"},
      {"Midashi11", "下段：令和 6年3回賞与"}, {"Midashi16", "下段：累計"},
      // A: a 17-byte name on two lines, three persons.
      {"ID0101", "", }, {"ID0102", "一二三四五六七八"}, {"ID0103", "A"}, {"ID0104", "3"}, {"ID0105", "90,000"},
      {"D0101", "15,000"}, {"D0102", "15,000"}, {"D0103", "15,000"},   // May
      {"D0106", "30,000"}, {"D0109", "45,000"},                        // June, July
      {"D0110", "15,000"}, {"D0111", "5,000"}, {"D0112", "90,000"},    // August
      {"D0113", "15,000"}, {"D0114", "0"}, {"D0115", "90,000"},        // September: a record, no reduction
      {"D0124", "90,000"},                                             // December
      {"D0201", "<none>"},                                             // no January 2025 payment
      {"D0204", "40,000"}, {"D0205", "40,000"}, {"D0206", "85,000"},   // the June bonus round
      {"D0207", "<none>"}, {"D0222", "-"}, {"D0223", "90,000"}, {"D0224", "0"},
      // B: 16 bytes stay on one line; no May payment, so May's cells stay out.
      {"ID0202", "一二三四五六七八"}, {"ID0203", "<none>"}, {"ID0204", "1"}, {"ID0205", "30,000"},
      {"D0301", "<none>"}, {"D0304", "8,000"}, {"D0312", "24,000"}, {"D0423", "24,000"}, {"D0424", "6,000"},
      // C: no person: number and name only.
      {"ID0302", "丙野　三郎"}, {"ID0304", "<none>"}, {"ID0305", "<none>"}, {"D0522", "<none>"},
      {"D0504", "<none>"},
      // D: June to December 5,000 each, then January 2025 on the lower row.
      {"ID0404", "2"}, {"ID0405", "60,000"}, {"D0704", "5,000"}, {"D0724", "35,000"},
      {"D0801", "5,000"}, {"D0802", "5,000"}, {"D0803", "40,000"}, {"D0823", "40,000"}, {"D0824", "20,000"},
  };
  char number[8];
  std::snprintf(number, sizeof number, "%06d", id_[A]);
  wants[7].text = number;
  for (const Want& w : wants) EXPECT_EQ(GenzeiAt(f, w.field), w.text) << w.field;
  // Every field on the record form.
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("GENZEI"), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  for (const auto& [name, text] : f) EXPECT_TRUE(objects.count(name)) << name;
  // The page on its form, read back.
  wmtest::FormSheet sheet{wmtest::FormFile("GENZEI"), {}, {}, {}};
  for (const auto& [name, text] : f) sheet.objects[name] = text;
  const std::string pdf = wmtest::LookPath("genzei-record.pdf");  // left to be looked at
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {sheet}));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"定額減税", "一二三四五六七八", "90,000", "85,000", "控除未済額", "丁野",
                        "令和 7年 1月給与", "20,000"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
}

// Without a May record the eight salary columns June-January fill the
// upper row and the bonus headings start at 09; western years on request.
TEST_F(GenzeiTest, EightColumnsOnTheUpperRowAndWesternYears) {
  const std::vector<int32_t> ids{id_[B], id_[D]};
  ClDeductionRecordBase rec;
  Fields f;
  ASSERT_EQ(rec.BuildPrnPage(1, 1, ids.data(), long(ids.size()), &f), 0);
  EXPECT_EQ(rec.MayFlag(), 0);
  EXPECT_EQ(GenzeiAt(f, "Date"), "1");
  EXPECT_EQ(GenzeiAt(f, "Midashi01"), "上段：2024年 6月給与");
  EXPECT_EQ(GenzeiAt(f, "Midashi08"), "上段：2025年 1月給与");
  EXPECT_EQ(GenzeiAt(f, "Midashi09"), "下段：2024年2回賞与");
  EXPECT_EQ(GenzeiAt(f, "Midashi10"), "下段：2024年3回賞与");
  // D's January 2025 on the upper row, cells 22-24; no bonus of his.
  EXPECT_EQ(GenzeiAt(f, "D0322"), "5,000");
  EXPECT_EQ(GenzeiAt(f, "D0324"), "40,000");
  EXPECT_EQ(GenzeiAt(f, "D0401"), "<none>");
  // Without a 2024 bonus calendar the record has salary columns only.
  Exec("DELETE FROM BCLDT");
  ClDeductionRecordBase plain;
  ASSERT_EQ(plain.BuildPrnPage(1, 0, ids.data(), long(ids.size()), &f), 0);
  EXPECT_EQ(GenzeiAt(f, "Midashi09"), "<none>");
  EXPECT_TRUE(plain.Rounds().empty());
}

// 45 employees: pages of 20, the third holding rows 01-10 only.
TEST_F(GenzeiTest, PagesOfTwenty) {
  std::vector<int32_t> many;
  for (int i = 0; i < 45; ++i) many.push_back(id_[i % 4 == 2 ? B : A]);
  ClDeductionRecordBase rec;
  ASSERT_EQ(rec.SetUp(many.data(), long(many.size())), 0);
  Fields f;
  ASSERT_EQ(rec.BuildPrnPage(3, 0, many.data(), long(many.size()), &f), 0);
  EXPECT_NE(GenzeiAt(f, "ID0501"), "<none>");
  EXPECT_EQ(GenzeiAt(f, "ID0601"), "<none>");
  EXPECT_NE(GenzeiAt(f, "D1024"), "<none>");
  EXPECT_EQ(GenzeiAt(f, "D1101"), "<none>");
  EXPECT_EQ(GenzeiAt(f, "D1124"), "<none>");
  ASSERT_EQ(rec.BuildPrnPage(2, 0, many.data(), long(many.size()), &f), 0);
  EXPECT_NE(GenzeiAt(f, "ID2001"), "<none>");
}

// Running totals by record number in a stable order: equal numbers run
// months 1-12, then rounds 1-5, each slot through itself.
TEST(GenzeiRuikei, StableOrderOfEqualRecordNumbers) {
  StGENZEIORDER pairs[17] = {};
  pairs[5] = {2, 10000 * 10000LL};   // June, record 2
  pairs[6] = {1, 20000 * 10000LL};   // July, record 1
  pairs[12] = {2, 30000 * 10000LL};  // bonus round 1, record 2 as well
  pairs[0] = {0, 4000 * 10000LL};    // January: no record but a reduction
  int64_t t = 0;
  ASSERT_EQ(ClDeductionRecordBase::CalcRuikei(pairs, 0, &t), 0);
  EXPECT_EQ(t, 4000 * 10000LL);
  ASSERT_EQ(ClDeductionRecordBase::CalcRuikei(pairs, 6, &t), 0);
  EXPECT_EQ(t, 24000 * 10000LL);
  ASSERT_EQ(ClDeductionRecordBase::CalcRuikei(pairs, 5, &t), 0);
  EXPECT_EQ(t, 34000 * 10000LL);
  ASSERT_EQ(ClDeductionRecordBase::CalcRuikei(pairs, 12, &t), 0);
  EXPECT_EQ(t, 64000 * 10000LL);
  EXPECT_EQ(ClDeductionRecordBase::CalcRuikei(nullptr, 0, &t), -10007);
  EXPECT_EQ(ClDeductionRecordBase::CalcRuikei(pairs, 0, nullptr), -10007);
}

// A missing employee fails the column set-up; one gone after it fails
// its page, and so does a remaining amount that cannot be read; none
// hands a short or wrong record: -10450 with the detail.
TEST_F(GenzeiTest, UnreadableMastersGiveNoPage) {
  std::vector<int32_t> ids{id_[A], 999999};
  ClDeductionRecordBase missing;
  Fields f;
  EXPECT_EQ(missing.BuildPrnPage(1, 0, ids.data(), long(ids.size()), &f), -10450);
  EXPECT_EQ(Detail(), "見出し情報の取得に失敗しました。");
  ClDeductionRecordBase gone;
  ASSERT_EQ(gone.SetUp(ids_.data(), long(ids_.size())), 0);
  Exec("DELETE FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(id_[B]));
  EXPECT_EQ(gone.BuildPrnPage(1, 0, ids_.data(), long(ids_.size()), &f), -10450);
  EXPECT_EQ(Detail(), "社員情報の取得に失敗しました。");
  // The reduction manager's table without its columns: what is left
  // cannot be read, and no page says 0 is left.
  Exec("DROP TABLE CLFTRT");
  Exec("CREATE TABLE CLFTRT (CLFTRT_ShainID INT)");
  const std::vector<int32_t> one{id_[A]};
  ClDeductionRecordBase unread;
  EXPECT_EQ(unread.BuildPrnPage(1, 0, one.data(), 1, &f), -10450);
  EXPECT_EQ(Detail(), "定額減税の残額の取得に失敗しました。");
}

// The year check reads the current pay month of pay group 1.
TEST_F(GenzeiTest, TheYearCheckIsOfPayGroupOne) {
  ClDeductionRecordBase rec;
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202406 WHERE PCNTT_GroupId = 1");
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202501 WHERE PCNTT_GroupId <> 1");
  EXPECT_EQ(rec.ChkPrnYear(), 1);
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202501 WHERE PCNTT_GroupId = 1");
  EXPECT_EQ(rec.ChkPrnYear(), 0);
  Exec("DELETE FROM PCNTT WHERE PCNTT_GroupId = 1");
  EXPECT_EQ(rec.ChkPrnYear(), 0);
}

}  // namespace
