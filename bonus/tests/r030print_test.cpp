// List-form statements and text export on a fixture round: the page's
// employee read by the list form's readers (no header, no transfer rows,
// the department of the print list's row), the pages of every form naming
// only their form's objects and reaching the print manager under R030, and
// the export's records (stored employees only, the company's breakdown
// columns, empty cells keeping their place, time texts, the column limit).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ClCmnSupply.h"
#include "ClR030Proc.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "StPBPRNSTATE.h"
#include "print/PrnMgr.h"
#include "r030/ClR030Text.h"
#include "r030_fixture.h"
#include "win/codepage.h"
#include "win/globalmem.h"
#include "wlib/convymd.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"
#include "wm_printlink.h"

using bonustest::Dtl;

namespace {

std::string U8(const std::string& cp932) { return wp::Cp932ToUtf8(cp932); }

// SetUp stores the round, then readies p_ and fills st_ with the print list that the statement
// tests page through. Employee 1 has every kind of row, 2 has no header and 3 has a header but no
// transfer rows, so the three together show whether one employee's data leaks into the next one's
// page.
class R030Print : public r030test::R030Db {
 protected:
  void SetUp() override {
    R030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    reader_.Open();
    if (HasFatalFailure()) return;
    // The link is installed on the fixture's own connection; if that fails, SetUp stops here too.
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    for (const auto& [dai, code, name] : {std::tuple{1, 10, "営業部"}, std::tuple{2, 20, "総務部"}}) {
      StBUMNINFO d{};
      d.DaiIchiCode = dai, d.DeptCode = code;
      wmgen::Text(d.DeptPrintName, name);
      Put(d);
    }
    // Employee 2 gets no header below but stays in the print list, which is why count_ must be 3.
    Staff(1, 10), Staff(2, 20), Staff(3, 20);
    Header(202402, 1, 0, [&](StBHEDINFO& m) {
      m.BonusKin = wmgen::Yen(500000);
      // The total is stored as given and not worked out: 500,000 plus the 50,000 of item 22101
      // stored below.
      m.ShikyuKinTotal = wmgen::Yen(550000);
      m.KenpoKinShain = wmgen::Yen(27750);
      m.IncomeTaxJisitu = wmgen::Yen(19500);
      m.FurikomiKin1 = wmgen::Yen(400000);
      wmgen::Text(m.Message, "ありがとう");
    });
    Bskj(202402, 1, "22101", 2, 1, 50000);
    Bkin(202402, 1, "24002", 6, 45000);
    Bbnk(202402, 1, 1);
    Header(202402, 3, 0, [&](StBHEDINFO& m) {
      m.BonusKin = wmgen::Yen(200000);
      m.ShikyuKinTotal = wmgen::Yen(200000);
    });
    // Five of the six forms get layout rows; A4YOKO, the last in kR030Forms, gets none here.
    for (const char* form : {"KF210", "KF211", "KF230", "KF231", "KF232"})
      Put(Layout(form, {{"Kintai1", "24002"}, {"Shikyu1", "22001"}, {"Shikyu2", "22101"}, {"Kojo1", "23001"},
                        {"Kojo2", "23006"}, {"Sonota1_1", "92100"}}));
    // These calls come after all rows above are stored. A test that changes rows later has to
    // repeat the calls that read them.
    ASSERT_EQ(p_.Init(), 0) << Dtl();
    ASSERT_GT(p_.BuildColumns(), 0);
    ASSERT_EQ(p_.ReadMeisaiLayout(9), 0) << Dtl();
    HGLOBAL b = nullptr;
    long nb = 0;
    ASSERT_EQ(p_.FindPrintStaff(&st_.hListA, &count_, &b, &nb), 0) << Dtl();
    ASSERT_EQ(count_, 3);
    // One byte per employee of the list, 1 meaning chosen. st_ only borrows the vector's memory,
    // so pFlagA is set again whenever flags_ is replaced.
    flags_.assign(3, 1);
    st_.nCountA = static_cast<int32_t>(count_);
    st_.pFlagA = flags_.data();
    st_.strTitle = "夏季賞与";
    st_.dSikyuYMD = bonustest::Ole(20240610);
  }
  void TearDown() override {
    // The print manager is shared by the whole process, so it is released after each test, before
    // the reader and the base fixture close.
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
    reader_.Close();
    R030Db::TearDown();
  }
  static std::map<std::string, std::string> Objects(const ClSupplyPage& pg) {
    std::map<std::string, std::string> m;
    for (const StOBJINFO& o : pg.objs) m[std::string(o.strName)] = std::string(o.strValue);
    return m;
  }
  // Gives the printed name and value as "name|value". With payment set, the code picks the item;
  // otherwise the first transfer amount is read and the code is ignored.
  std::string Place(const char* code, bool payment) {
    char n[64], v[64];
    long marked = 0;
    if (payment) p_.GetPrintShikyu(n, v, code, 0, 0, &marked);
    else p_.GetPrintSum(n, v, 5, 0, 0, 0, 0, 0);
    return U8(std::string(n) + "|" + v);
  }
  std::vector<std::string> Lines(const std::string& file) {
    // The export's C: path lies under the test's own root folder. Binary mode keeps the carriage
    // returns, which are then cut from each line.
    std::ifstream f(root_ / "drives/c" / file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::vector<std::string> lines;
    std::stringstream in(U8(s.str()));
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
    return lines;
  }
  // Splits at every comma, also one inside quotes, so exported texts must not contain any. An
  // empty last field would be lost; the export's last field is at least a pair of quotes and so
  // counts.
  static std::vector<std::string> Split(const std::string& l) {
    std::vector<std::string> v;
    std::stringstream ss(l);
    for (std::string c; std::getline(ss, c, ',');) v.push_back(c);
    return v;
  }
  bonustest::MasterReader reader_;
  ClR030Proc p_;
  StPBPRNSTATE st_;
  long count_ = 0;
  std::vector<BYTE> flags_;
};

// The position is the form number that MakePrintPage, PrintShain and the print manager's
// SetChohyoIndex take.
const char* const kR030Forms[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};

TEST_F(R030Print, PageEmployeesAreReadByTheListFormsReaders) {
  long id = 0;
  char name[64], dept[64];
  // The page counts the chosen employees from 1. Each successful SetPrintShain is paired with
  // EndPrintShain before the next employee is read.
  ASSERT_EQ(p_.SetPrintShain(1, &st_, &id, name, dept), 0) << Dtl();
  EXPECT_EQ(id, 1);
  EXPECT_EQ(U8(name), U8("社員1"));
  EXPECT_EQ(U8(dept), U8("営業部"));
  EXPECT_EQ(Place("22001", true), U8("賞与|500,000"));
  EXPECT_EQ(Place("22101", true), U8("旧項目|50,000"));
  EXPECT_EQ(Place("", false), U8("銀行振込１|400,000"));
  p_.EndPrintShain();
  // Without a header: one zeroed header, names without figures.
  ASSERT_EQ(p_.SetPrintShain(2, &st_, &id, name, dept), 0) << Dtl();
  EXPECT_EQ(id, 2);
  EXPECT_EQ(U8(dept), U8("総務部"));
  // Without a header the item keeps its name and the amount is empty, not 0, so nothing of
  // employee 1's 500,000 shows.
  EXPECT_EQ(Place("22001", true), U8("賞与|"));
  p_.EndPrintShain();
  // After an employee with transfer rows, one without has none.
  ASSERT_EQ(p_.SetPrintShain(3, &st_, &id, name, dept), 0) << Dtl();
  EXPECT_EQ(Place("22001", true), U8("賞与|200,000"));
  // Name and value are both empty: employee 1's transfer of 400,000 must not carry over.
  EXPECT_EQ(Place("", false), "|");
  p_.EndPrintShain();
  // Beyond the chosen employees, also with rows none of which is chosen.
  for (std::vector<BYTE> chosen : {std::vector<BYTE>{1, 1, 1}, std::vector<BYTE>{0, 0, 0}}) {
    flags_ = chosen;
    st_.pFlagA = flags_.data();
    // Cleared on each pass, so that the code read afterwards was set by this very call.
    ClPrnMgr::Instance()->SetErrCode(0);
    EXPECT_EQ(p_.SetPrintShain(flags_[0] ? 4 : 1, &st_, &id, name, dept), -10450);
    EXPECT_EQ(Dtl(), U8("印刷対象社員がいません。"));
    EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -10450);
  }
  ClPrnMgr::Instance()->SetErrCode(0);
}

TEST_F(R030Print, EveryFormsPagesNameItsObjectsAndWriteAPdf) {
  for (long kind = 0; kind < 6; ++kind) {
    SCOPED_TRACE(kR030Forms[kind]);
    std::vector<std::string> names;
    std::string error;
    // The names come from the form file itself. A page that names an object the form lacks fails
    // in the loop below.
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(kR030Forms[kind]), &names, &error)) << error;
    const std::set<std::string> known(names.begin(), names.end());
    std::vector<wmtest::FormSheet> sheets;
    // One page per employee of the print list, so the one without a header gets a page as well.
    for (long page : {1, 2, 3}) {
      ClSupplyPage pg;
      ASSERT_EQ(p_.MakePrintPage(page, kind, &st_, &pg), 0) << Dtl();
      for (const StOBJINFO& o : pg.objs) EXPECT_TRUE(known.count(std::string(o.strName))) << o.strName;
      wmtest::FormSheet s{wmtest::FormFile(kR030Forms[kind]), {}, {}};
      for (const StOBJINFO& o : pg.objs) s.objects[std::string(o.strName)] = std::string(o.strValue);
      // A flag that is not 0 shows its part of the form.
      for (const StFLAGINFO& f : pg.flags) s.parts[std::string(f.strName)] = f.nFlag != 0;
      sheets.push_back(s);
    }
    const std::string pdf = wmtest::LookPath(std::string("r030_statement_") + kR030Forms[kind] + ".pdf");
    ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
    ASSERT_EQ(wmpdf::Pages(pdf), 3);
    const std::string text = wmtest::PdfText(pdf);
    for (const char* s : {"株式会社テスト", "社員1", "社員3", "500,000", "200,000"})
      EXPECT_NE(text.find(U8(s)), std::string::npos) << U8(s);
  }
  // A title of 20 bytes: size 13 on KF210, 11 on KF211.
  st_.strTitle = "１２３４５６７８９０";
  ClSupplyPage kf210, kf211;
  ASSERT_EQ(p_.MakePrintPage(1, 0, &st_, &kf210), 0);
  ASSERT_EQ(p_.MakePrintPage(1, 1, &st_, &kf211), 0);
  EXPECT_EQ(U8(Objects(kf210)["Title1_13"]), U8(st_.strTitle.GetString()));
  EXPECT_EQ(U8(Objects(kf211)["Title1_11"]), U8(st_.strTitle.GetString()));
}

// The list form's statements of a company without layout rows: each item
// of employee 1 with an amount on its line of every form.
TEST_F(R030Print, WithoutLayoutRowsEveryItemWithAnAmountPrintsOnItsLine) {
  ASSERT_EQ(db()->Execute("DELETE FROM MLAYT"), S_OK);
  // p_ still holds the layout read in SetUp, so deleting the rows takes effect only after reading
  // again.
  ASSERT_EQ(p_.ReadMeisaiLayout(9), 0) << Dtl();
  // 保険 appears twice because two deductions share that title; their amounts, 27,750 and 19,500,
  // tell them apart. 7:30 is the stored 45000 at 6000 to the hour.
  const std::pair<const char*, const char*> items[] = {
      {"賞与", "500,000"}, {"旧項目", "50,000"}, {"保険", "27,750"}, {"保険", "19,500"}, {"旧勤怠", "7:30"}};
  for (long kind = 0; kind < 6; ++kind) {
    SCOPED_TRACE(kR030Forms[kind]);
    ClSupplyPage pg;
    ASSERT_EQ(p_.MakePrintPage(1, kind, &st_, &pg), 0) << Dtl();
    wmtest::FormSheet sheet{wmtest::FormFile(kR030Forms[kind]), {}, {}};
    for (const StOBJINFO& o : pg.objs) sheet.objects[std::string(o.strName)] = std::string(o.strValue);
    for (const StFLAGINFO& f : pg.flags) sheet.parts[std::string(f.strName)] = f.nFlag != 0;
    // Named apart from the statement test's files, so neither test overwrites the other's PDFs.
    const std::string pdf = wmtest::LookPath(std::string("r030_items_") + kR030Forms[kind] + ".pdf");
    ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {sheet}));
    const std::string text = wmtest::PdfText(pdf);
    for (const auto& [name, amount] : items) {
      EXPECT_TRUE(wmtest::LineHas(text, U8(name), amount)) << U8(name) << " " << amount;
    }
  }
}

TEST_F(R030Print, PagesReachThePrintManagersR030Form) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  // The report and program ids are set before SetChohyoIndex, and the index then has to lead to
  // the form of the same position in kR030Forms.
  std::snprintf(m->m_szChohyoID, sizeof m->m_szChohyoID, "%s", "R030");
  m->SetProgId("R030");
  for (short k = 0; k < 6; ++k) {
    SCOPED_TRACE(kR030Forms[k]);
    ASSERT_EQ(m->SetChohyoIndex(k), 0);
    ASSERT_EQ(m->GetChohyoPos(), k);
    EXPECT_EQ(std::string(m->ChohyoInfo().strForm), kR030Forms[k]);
    m->SetErrCode(0);
    EXPECT_EQ(p_.PrintShain(1, k, &st_), 0) << Dtl();
    EXPECT_EQ(m->GetErrCode(), 0) << Dtl();
    EXPECT_NE(m->FormObjects(), nullptr);
  }
  // A page without an employee ends the job with -10450.
  m->SetErrCode(0);
  // Page 9 is past the three chosen employees. The error must also reach the print manager, not
  // only the caller.
  EXPECT_EQ(p_.PrintShain(9, 5, &st_), -10450);
  EXPECT_EQ(m->GetErrCode(), -10450);
  m->SetErrCode(0);
  m->m_szChohyoID[0] = 0;
}

TEST_F(R030Print, ExportWritesStoredEmployeesInTheColumnsOfTheTable) {
  Bkin(202402, 3, "24001", 4, 200);  // two days; employee 3 has no time
  // The row above was stored after SetUp had read everything, so the columns are built again
  // before the text set is made from them.
  ASSERT_EQ(p_.Init(), 0) << Dtl();
  ASSERT_GT(p_.BuildColumns(), 0);
  R030TextSet set;
  ASSERT_EQ(R030MakeTextSet(p_, &set), 0) << Dtl();
  // The company has no special premium: the three breakdown columns go.
  EXPECT_EQ(set.fields, p_.GetColumnCount() + 8 - 3);
  // Runs between making the set and writing the file; it turns the time column into texts such as
  // "7:30".
  ASSERT_EQ(R030UseTimeTexts(p_, &set), 0);
  ASSERT_EQ(p_.OutputText(set.headAcr.get(), set.titleAcr.get(), set.lineAcr.get(), 0, "C:\\r030.txt", nullptr), 0)
      << Dtl();
  const std::vector<std::string> lines = Lines("r030.txt");
  // Employee 2 is in the department list but has no stored header, so the export leaves that
  // employee out.
  ASSERT_EQ(lines.size(), 4u);  // heading, titles, employees 1 and 3
  // The whole file, byte for byte (the shared formats' rendering).
  const char* const golden[4] = {
      "\"賞与年回 令和 6年2回\",\"賞与名称 冬季賞与\",\"支給日 令和 6年 6月10日\",\"所属 全社\"",
      "\"社員コード\",\"氏名\",\"所属\",\"就業区分\",\"従業員区分\",\"賞与ロック\",\"出勤日数\",\"残業時間\",\"賞与\","
      "\"特別手当\",\"調整手当\",\"支給合計\",\"保険\",\"保険\",\"保険\",\"保険\",\"保険\",\"保険\",\"財形\",\"控除合計\","
      "\"前回端数\",\"今回端数\",\"年末調整額\",\"差引支給額\",\"実支給額\",\"振込金額１\",\"振込金額２\",\"振込金額３\","
      "\"現金支給額\",\"現物支給額\",\"扶養等の数\",\"課税対象額\",\"労保対象額\",\"課税支給累計\",\"社保控除累計\","
      "\"所得税累計\",\"個人ﾒｯｾｰｼﾞ1\",\"個人ﾒｯｾｰｼﾞ2\"",
      "\"000001\",\"社員1\",\"営業部\",\"在職\",\"\",\"賞与ロックOFF\",0.00,\"7:30\",500000,50000,0,550000,27750,0,0,0,0,"
      "19500,0,0,0,0,0,0,0,400000,0,0,0,0,0,0,0,0,0,19500,\"ありがとう\",\"\"",
      "\"000003\",\"社員3\",\"総務部\",\"在職\",\"\",\"賞与ロックOFF\",2.00,\"0:00\",200000,0,0,200000,0,0,0,0,0,0,0,0,0,"
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"\",\"\""};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], U8(golden[i])) << i;
  EXPECT_EQ(lines[0], U8("\"賞与年回 令和 6年2回\",\"賞与名称 冬季賞与\",\"支給日 令和 6年 6月10日\",\"所属 全社\""));
  const std::vector<std::string> titles = Split(lines[1]), one = Split(lines[2]), three = Split(lines[3]);
  ASSERT_EQ(titles.size(), static_cast<size_t>(set.fields));
  ASSERT_EQ(one.size(), titles.size());
  ASSERT_EQ(three.size(), titles.size());
  EXPECT_EQ(titles.back(), U8("\"個人ﾒｯｾｰｼﾞ2\""));
  // 基本保険料 is the title of a breakdown column, which a company without the special premium does not
  // get.
  for (const std::string& t : titles) EXPECT_EQ(t.find(U8("基本保険料")), std::string::npos);
  std::map<std::string, size_t> at;
  // Titles that occur more than once, such as 保険, keep their last position, so col is used only
  // with titles that occur once.
  for (size_t i = 0; i < titles.size(); ++i) at[titles[i]] = i;
  auto col = [&](const char* title) {
    // Looking up an unknown title would insert it with position 0, so this check reports it first.
    // The quotes are part of the key, which keeps 賞与 apart from 賞与ロック.
    EXPECT_TRUE(at.count(U8(std::string("\"") + title + "\""))) << U8(title);
    return at[U8(std::string("\"") + title + "\"")];
  };
  EXPECT_EQ(one[0], "\"000001\"");
  EXPECT_EQ(one[3], U8("\"在職\""));
  EXPECT_EQ(one[5], U8("\"賞与ロックOFF\""));
  EXPECT_EQ(one[col("個人ﾒｯｾｰｼﾞ1")], U8("\"ありがとう\""));
  EXPECT_EQ(one[col("賞与")], "500000");
  EXPECT_EQ(one[col("特別手当")], "50000");
  EXPECT_EQ(one[col("残業時間")], "\"7:30\"");  // time in time format
  EXPECT_EQ(three[0], "\"000003\"");
  EXPECT_EQ(three[col("賞与")], "200000");
  EXPECT_EQ(three[col("出勤日数")], "2.00");
  // Cells the employee has not keep their place, empty.
  EXPECT_EQ(one[col("出勤日数")], "0.00");
  EXPECT_EQ(three[col("残業時間")], "\"0:00\"");
  // The record window is read again: the shown health premium is as before.
  EXPECT_EQ(+p_.GetCurrent()->ShainID, 3);
}

TEST_F(R030Print, ExportColumnLimitsAndTheCompanysBreakdown) {
  // Fields are the columns plus 8, less the breakdown columns left out: three without the special
  // premium, whatever adjust says, one with it but without adjust, none with both. So 71 gives 76,
  // 78 and 79. The limit lies at 79: 74 columns less three still fit, while 75 would make 80 and
  // are refused.
  struct Case {
    int32_t spec, adjust;
    long columns, fields;
    long result;
  } cases[] = {{0, 0, 71, 76, 0}, {1, 0, 71, 78, 0}, {1, 1, 71, 79, 0}, {1, 1, 75, 0, -10031}, {0, 1, 74, 79, 0},
               {0, 1, 75, 0, -10031}};
  for (const Case& c : cases) {
    // The trace number packs the case: 71 columns with spec 1 and adjust 0 reads 7110.
    SCOPED_TRACE(c.columns * 100 + c.spec * 10 + c.adjust);
    p_.GetCompInfoPtr()->SpecType = c.spec;
    p_.GetCompInfoPtr()->BonusAdjustRateShain = c.adjust;
    // Only the count is set, without building columns; BuildColumns after the loop brings back the
    // real table.
    p_.SetColumnCount(c.columns);
    R030TextSet set;
    EXPECT_EQ(R030MakeTextSet(p_, &set), c.result);
    if (c.result == 0) EXPECT_EQ(set.fields, c.fields);
    else EXPECT_EQ(Dtl(), U8("項目数が多すぎます。"));
  }
  // Eleven time columns in time format are refused.
  ASSERT_GT(p_.BuildColumns(), 0);
  // With both set, no breakdown column is left out, so the first eleven columns all reach the text
  // set.
  p_.GetCompInfoPtr()->SpecType = 1, p_.GetCompInfoPtr()->BonusAdjustRateShain = 1;
  // Kind 6 marks a time column. Making the set still succeeds with eleven of them; the refusal
  // comes from R030UseTimeTexts.
  for (long c = 0; c < 11; ++c) p_.GetColumnTable()[c].Kind = 6;
  R030TextSet set;
  ASSERT_EQ(R030MakeTextSet(p_, &set), 0);
  EXPECT_EQ(R030UseTimeTexts(p_, &set), -10031);
  // Turning the eleventh column into kind 4 leaves ten time columns, the most that are accepted.
  p_.GetColumnTable()[10].Kind = 4;
  R030TextSet ten;
  ASSERT_EQ(R030MakeTextSet(p_, &ten), 0);
  EXPECT_EQ(R030UseTimeTexts(p_, &ten), 0);
  // Index 6 skips the six fields in front of the grid's columns, and 9 more leads to the tenth
  // time column. Its text is expected nine steps of 15 past 809, at 944.
  EXPECT_EQ(+ten.lineAcr->GetFormat()[6 + 9].offset, 809 + 15 * 9);
}

}  // namespace
