// Pay statement print data: the two item searches with the zero-print
// modes, fixed codes and their formats, the blocks of the salary module
// (each search bounded by its own block), and the statement texts.
#include <cstring>

#include "ClCmnPrintPayData.h"
#include "ClGyomuMgr.h"
#include "kyo_fixture.h"
#include "wm_testopencompany.h"
#include "wm_testenv.h"
#include "win/globalmem.h"

namespace printdatatest {

// Packs rows of fixed-size records into movable global memory blocks, the form in which the salary
// module's data reaches the print code, and checks the texts that come out. The PrintData fixture
// keeps one shared name table from SetUp to TearDown; its Kin and Psku wrappers run a single item
// search over it and return the title and value as a pair. The statement tests hand several blocks
// with their row counts to SetPayData first, then call MakeStatement and read the filled print
// fields. Blocks carry no count of their own, so a count passed must match the rows packed.
template <class T>
HGLOBAL BlockOf(const std::vector<T>& rows) {
  // Exactly the rows' size: a read past the block is caught by the sanitizer.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, rows.size() * sizeof(T));
  std::memcpy(GlobalLock(h), rows.data(), rows.size() * sizeof(T));
  GlobalUnlock(h);
  return h;
}

// A raw table entry without named fields: the code starts at byte 0 and the name at byte 41, as
// Name writes them.
struct NameEntry {
  char bytes[ClCmnPrintSub::kNameEntry];
};
// The code gets 41 bytes with its terminator, so a code over 40 bytes is cut. Zeroing the entry
// first leaves no stray bytes behind either text.
NameEntry Name(const char* code, const char* name) {
  NameEntry e{};
  std::snprintf(e.bytes, 41, "%s", code);
  std::snprintf(e.bytes + 41, sizeof e.bytes - 41, "%s", name);
  return e;
}

// The header values are scaled as stored: counts in hundredths (150 prints as 1.50), amounts times
// 10000, while FuyoCount is a plain number. PaidHolidayCount is 0 on purpose, as the zero-print
// tests read it through code 11004.
StPHEDINFO Head() {
  StPHEDINFO h{};
  h.CreateYMD = kyotest::Ole(20240425);
  h.PaidHolidayCount = 0;
  h.MealCount = 150;
  h.ChisoCount = 300;
  h.WorkTime = 9630 * 100;  // 160:30, minutes x 100 as stored
  h.OverworkTime = 630 * 100;  // 10:30
  h.YukyuZanCount = 123456;
  h.FuyoCount = 2;
  // The LL suffix is needed: 250000 times 10000 is 2,500,000,000, more than a 32-bit int holds.
  h.BasepayKin = 250000LL * 10000;
  h.ShikyuKinTotal = 312345LL * 10000;
  h.ShikyuKinTaxationTotal = 300000LL * 10000;
  return h;
}

// The value is stored unscaled by this helper, so the caller must give it in the unit of the kind:
// 9000 is 1:30 for kind 6, but 90.00 would be its reading in hundredths.
StPKININFO KinRow(const char* code, const char* name, int kind, int value) {
  StPKININFO k{};
  std::snprintf(k.KintaiId, sizeof k.KintaiId, "%s", code);
  std::snprintf(k.ItemName, sizeof k.ItemName, "%s", name);
  k.ItemKind = kind, k.TimeCount = value;
  return k;
}

// A payment row of an item kind (3 an aggregated item).
StPSKJINFO PayRow(const char* code, const char* name, int kind, long yen) {
  StPSKJINFO p{};
  std::snprintf(p.ItemId, sizeof p.ItemId, "%s", code);
  std::snprintf(p.ItemName, sizeof p.ItemName, "%s", name);
  // The cast comes before the multiplication because long has 32 bits on Windows; 300000 yen would
  // already overflow there.
  p.ItemType = 2, p.ItemKind = kind, p.Amount = static_cast<int64_t>(yen) * 10000;
  return p;
}

class PrintData : public kyotest::KyoDb {
 protected:
  // The header is taken by value so that a test can alter its own copy. A null zan stands for a
  // missing overtime block.
  std::pair<std::string, std::string> Kin(const char* code, long mode, int keep, StPHEDINFO h = Head(),
                                          std::vector<StPKININFO> values = {}, StPZANINFO* zan = nullptr) {
    // The buffers start uninitialised, so the search must terminate both texts even when it finds
    // nothing; the return line reads them as strings.
    char t[64], v[64];
    sub_.SearchPkinItem(&names_, 2, &h, values.data(), values.size(), zan, t, v, code, mode, keep);
    return {t, v};
  }
  std::pair<std::string, std::string> Psku(const char* code, long mode, std::vector<StPSKJINFO> amounts = {},
                                           int* marked = nullptr, StPHEDINFO h = Head()) {
    char t[64], v[64];
    // Takes the mark when the caller passes no pointer, so the search has a valid target in each
    // call.
    int m = -1;
    sub_.SearchPskuItem(&names_, 2, &h, amounts.data(), amounts.size(), t, v, code, mode, 0, marked ? marked : &m);
    return {t, v};
  }
  void SetUp() override {
    KyoDb::SetUp();
    // Two entries, matching the count 2 given wherever names_ is passed. SUM_S3 has a name unlike
    // its fixed title, so a test can tell which of the two was printed.
    names_ = BlockOf(std::vector<NameEntry>{Name("11004", "有休日数"), Name("SUM_S3", "表の名前")});
  }
  void TearDown() override {
    GlobalFree(names_);
    KyoDb::TearDown();
  }
  HGLOBAL names_ = nullptr;
  ClCmnPrintSub sub_;
};

using P = std::pair<std::string, std::string>;

// For a zero value, mode 0 prints it, mode 2 blanks the value and mode 3 blanks the title as well,
// unless the keep flag is set.
TEST_F(PrintData, ZeroPrintModes) {
  EXPECT_EQ(Kin("11004", 0, 0), P("有休日数", "0.00"));
  EXPECT_EQ(Kin("11004", 2, 0), P("有休日数", ""));
  EXPECT_EQ(Kin("11004", 3, 0), P("", ""));
  EXPECT_EQ(Kin("11004", 3, 1), P("有休日数", "")) << "the keep-title flag keeps the title";
  EXPECT_EQ(Kin("", 0, 0), P("", ""));
  // The name table has no 12004, so the title expected in the next two checks comes from the
  // payment row itself.
  EXPECT_EQ(Psku("12004", 3, {PayRow("12004", "手当", 0, 0)}), P("", ""));
  EXPECT_EQ(Psku("12004", 2, {PayRow("12004", "手当", 0, 0)}), P("手当", ""));
  EXPECT_EQ(Psku("12004", 0, {PayRow("12004", "手当", 0, 0)}), P("手当", "0"));
}

// With a creation date of 0 the value stays blank even in mode 0, where a calculated header prints
// 0.00. This holds for table titles, fixed titles and sums alike.
TEST_F(PrintData, HeaderNeverCalculatedKeepsTitlesOnly) {
  StPHEDINFO h = Head();
  h.CreateYMD = 0;
  EXPECT_EQ(ClCmnPaySub().GetPhedUpdateFlag(&h), 0);
  EXPECT_EQ(Kin("11004", 0, 0, h), P("有休日数", ""));
  EXPECT_EQ(Kin("99001", 0, 0, h), P("扶養等の数", ""));
  EXPECT_EQ(Psku("SUM_S1", 0, {}, nullptr, h), P("課税支給額", ""));
  // The date counts in days, so this is 0.4 of a second after zero and still reads as not
  // calculated; 0.6 of a second reads as calculated.
  h.CreateYMD = 0.4 / 86400;
  EXPECT_EQ(ClCmnPaySub().GetPhedUpdateFlag(&h), 0);
  h.CreateYMD = 0.6 / 86400;
  EXPECT_EQ(ClCmnPaySub().GetPhedUpdateFlag(&h), 1);
}

TEST_F(PrintData, FixedAttendanceCodesAndFormats) {
  EXPECT_EQ(Kin("11009", 0, 0).second, "1.50") << "meals";
  EXPECT_EQ(Kin("11011", 0, 0).second, "3.00") << "early and late";
  EXPECT_EQ(Kin("11012", 0, 0).second, "160:30");
  EXPECT_EQ(Kin("11014", 0, 0).second, "10:30");
  StPHEDINFO full = Head();
  // One hour is 60 minutes times 100, or 6000, so 176 hours are stored as 1,056,000.
  full.WorkTime = 176 * 6000;  // 176:00 typed
  EXPECT_EQ(Kin("11012", 0, 0, full).second, "176:00");
  EXPECT_EQ(Kin("99001", 0, 0), P("扶養等の数", "2"));
  // The last argument decides the thousands separator here and for kind 5 below; kind 0 shows the
  // separator even with the flag at 0.
  EXPECT_EQ(Kin("99002", 0, 1), P("有休残日数", "1,234.56"));
  EXPECT_EQ(Kin("99002", 0, 0), P("有休残日数", "1234.56"));
  EXPECT_EQ(Kin("99004", 0, 0), P("代替休暇対象", "")) << "no overtime block";
  StPZANINFO zan{};
  zan.SubstitutionDay = 150;
  EXPECT_EQ(Kin("99004", 0, 0, Head(), {}, &zan), P("代替休暇対象", "1.50"));
  // The kind picks the format: 9000 of kind 6 is 90 minutes and prints as 1:30, while 123400 of
  // kinds 5 and 0 is read in hundredths as 1234.00.
  const std::vector<StPKININFO> values = {KinRow("K1", "残業", 6, 90 * 100), KinRow("K2", "回数", 5, 123400),
                                          KinRow("K3", "日数", 0, 123400)};
  EXPECT_EQ(Kin("K1", 0, 0, Head(), values), P("残業", "1:30"));
  EXPECT_EQ(Kin("K2", 0, 0, Head(), values), P("回数", "1234.00"));
  EXPECT_EQ(Kin("K2", 0, 1, Head(), values), P("回数", "1,234.00"));
  EXPECT_EQ(Kin("K3", 0, 0, Head(), values), P("日数", "1,234.00"));
  EXPECT_EQ(Kin("K9", 0, 0, Head(), values), P("", ""));
}

TEST_F(PrintData, PaymentSearches) {
  // The amount comes from the header's base pay, but with neither a table entry nor a payment row
  // for 12001 the title stays empty.
  EXPECT_EQ(Psku("12001", 0), P("", "250,000"));
  EXPECT_EQ(Psku("SUM_S3", 0), P("支給合計", "312,345")) << "the fixed title wins over the table";
  EXPECT_EQ(Psku("SUM_X", 0), P("", ""));
  int marked = -1;
  // P1 stands second behind another kind 3 row, so the match must go by code and not by position.
  EXPECT_EQ(Psku("P1", 0, {PayRow("P0", "他", 3, 5), PayRow("P1", "手当", 3, 1000)}, &marked), P("手当", "1,000"));
  EXPECT_EQ(marked, 1);
  Psku("P1", 3, {PayRow("P1", "手当", 3, 0)}, &marked);
  EXPECT_EQ(marked, 0) << "an item not printed is not marked";
  // This row is printed, but its kind is 1 and not 3, so the mark stays 0.
  Psku("P1", 0, {PayRow("P1", "手当", 1, 10)}, &marked);
  EXPECT_EQ(marked, 0);
}

// The lengths sit on both sides of the steps: 20 bytes give 13 and 11, 21 bytes give 12 and 10.
// The first argument picks the column, and 2 gives 13 at the listed lengths.
TEST(PrintDataTitle, SizeSteps) {
  struct Case {
    int n;
    long kf210, kf211;
  } cases[] = {{0, 13, 13},  {16, 13, 13}, {17, 13, 12}, {20, 13, 11}, {21, 12, 10}, {22, 12, 10}, {23, 11, 9},
               {25, 10, 9},  {27, 10, 8},  {28, 9, 8},   {30, 9, 7},   {31, 8, 7},   {34, 8, 6},   {35, 7, 6},
               {40, 7, 6}};
  for (const Case& c : cases) {
    const std::string t(static_cast<size_t>(c.n), 'x');
    EXPECT_EQ(ClCmnPrintPayData::GetPrnTitleFontSize(0, t.c_str()), c.kf210) << c.n;
    EXPECT_EQ(ClCmnPrintPayData::GetPrnTitleFontSize(1, t.c_str()), c.kf211) << c.n;
    EXPECT_EQ(ClCmnPrintPayData::GetPrnTitleFontSize(2, t.c_str()), 13);
  }
}

// A whole statement from the salary module's blocks, the attendance block
// shorter than the payment count: each search keeps to its own block.
TEST_F(PrintData, StatementFromTheBlocks) {
  StCOMPINFO comp{};
  std::snprintf(comp.CompanyName, sizeof comp.CompanyName, "%s", "見本商事");
  comp.SpecType = 1;
  StPHEDINFO h = Head();
  // The two parts add up to the total, 12,000 + 3,000 = 15,000; the breakdown text below prints
  // the parts.
  h.KenpoKinShain = 15000LL * 10000, h.HealthBaseKinShain = 12000LL * 10000, h.HealthSpecKinShain = 3000LL * 10000;
  std::snprintf(h.Message, sizeof h.Message, "%s", "今月もお疲れさまでした");
  HGLOBAL head = BlockOf(std::vector<StPHEDINFO>{h});
  HGLOBAL pays = BlockOf(std::vector<StPSKJINFO>{PayRow("P1", "住宅手当", 0, 20000), PayRow("P2", "家族手当", 0, 5000),
                                                 PayRow("P3", "資格手当", 3, 3000)});
  HGLOBAL kins = BlockOf(std::vector<StPKININFO>{KinRow("K1", "遅刻回数", 0, 200)});
  // A decoy with the same code K1 but another name and value. If the attendance search read this
  // block, the cell would show x and 0.01 instead of 遅刻回数 and 2.00.
  HGLOBAL other = BlockOf(std::vector<StPKININFO>{KinRow("K1", "x", 0, 1)});
  ClCmnPrintPayData d(0, &comp);
  d.SetPayData(&names_, 2, &names_, 2, &names_, 2, &head, &pays, 3, &other, 1, &kins, 1, &other, 1, nullptr);
  StCMNSTAFFINDEX staff{};
  staff.lShainID = 123, staff.lBumonID = 5;
  std::snprintf(staff.szName, sizeof staff.szName, "%s", "山田太郎");
  StCMNPRNSTATE st;
  st.strTitle = "令和 6年 4月給与", st.strKeisho = "様", st.strMsg1 = "お知らせ";
  // A 1 suppresses the department line; the company test below sets 0 to get it printed.
  st.nBumonPrintYN = 1;
  StPAYSUMPAY sums{};
  sums.cyTaxation.int64 = 1200000LL * 10000;
  StMLAYINFO lay{};
  const char* kin[] = {"11004", "K1", "99004", "K9"};
  // Layout cells are 9 bytes apart, 8 for the code and one for the terminator. Cell 2 therefore
  // starts at byte 18, and the zeroed record leaves the remaining cells empty.
  for (int i = 0; i < 4; ++i) std::snprintf(lay.Kintai1 + i * 9, 9, "%s", kin[i]);
  // P3 comes before P2 and the third cell is empty, so the output must follow the layout's order
  // and keep the gap.
  const char* pay[] = {"12001", "P3", "", "P2", "SUM_S3"};
  for (int i = 0; i < 5; ++i) std::snprintf(lay.Shikyu1 + i * 9, 9, "%s", pay[i]);
  StCMNPRINTFIELD c;
  StKF211PRINTFIELD r;
  ASSERT_TRUE(d.MakeStatement(0, &staff, &st, &sums, 0, &lay, c, r));
  EXPECT_STREQ(c.strCode, "(000123)");
  EXPECT_STREQ(c.strName, "山田太郎　様");
  EXPECT_STREQ(c.strBumon, "");
  EXPECT_STREQ(c.strCompany, "見本商事");
  EXPECT_STREQ(c.strMsg4, "今月もお疲れさまでした");
  EXPECT_EQ(c.nTitleSize, 13);
  // The printed size is the saved value plus one: 2 gives 3 here, and the saved 0 and 1 below give
  // 1 and 2.
  EXPECT_EQ(c.nNameSize, 3) << "no saved name size: the value 2";
  EXPECT_EQ(c.nYakuKind, 1);
  EXPECT_EQ(c.nKodomoMode, 1);
  EXPECT_STREQ(r.strRuikeiShikyu, "1,200,000");
  EXPECT_STREQ(r.strRuikeiTax, "0");
  EXPECT_STREQ(r.strKenpo1, "健康保険料(一般保険料)の内訳");
  EXPECT_STREQ(r.strKenpo2, "[基本保険料:12,000円 特定保険料:3,000円]");
  EXPECT_EQ(P(r.Kintai[0].strTitle, r.Kintai[0].strValue), P("有休日数", "0.00"));
  EXPECT_EQ(P(r.Kintai[1].strTitle, r.Kintai[1].strValue), P("遅刻回数", "2.00"));
  EXPECT_EQ(P(r.Kintai[2].strTitle, r.Kintai[2].strValue), P("代替休暇対象", ""));
  EXPECT_EQ(P(r.Kintai[3].strTitle, r.Kintai[3].strValue), P("", ""));
  EXPECT_EQ(P(r.Shikyu[1].strTitle, r.Shikyu[1].strValue), P("資格手当", "3,000"));
  EXPECT_EQ(P(r.Shikyu[2].strTitle, r.Shikyu[2].strValue), P("", ""));
  EXPECT_EQ(P(r.Shikyu[3].strTitle, r.Shikyu[3].strValue), P("家族手当", "5,000"));
  EXPECT_EQ(P(r.Shikyu[4].strTitle, r.Shikyu[4].strValue), P("支給合計", "312,345"));
  EXPECT_STREQ(r.strShikyuTotal, "312,345");

  st.strKeisho.Empty(), st.nRuikeiPrintYN = 1, st.nShainPrintYN = 1;
  // r is cleared within the call, so its blank texts cannot be judged against the first
  // statement's leftovers. c is not cleared, so an empty strCode proves that the old (000123) was
  // overwritten.
  ASSERT_TRUE(d.MakeStatement(1, &staff, &st, &sums, 1, &lay, c, r = StKF211PRINTFIELD{}));
  EXPECT_STREQ(c.strName, "山田太郎");
  EXPECT_STREQ(c.strCode, "");
  EXPECT_STREQ(r.strRuikeiShikyu, "");
  EXPECT_STREQ(r.strKenpo1, "");
  EXPECT_FALSE(d.MakeStatement(2, &staff, &st, &sums, 0, &lay, c, r));
  // A saved name size is the smallest step: 0 lets a short name print at 1.
  for (auto [saved, size] : {std::pair{"0", 1}, {"1", 2}}) {
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(3020, 100, 1, saved, 1), 0);
    ASSERT_TRUE(d.MakeStatement(0, &staff, &st, &sums, 0, &lay, c, r));
    EXPECT_EQ(c.nNameSize, size) << "saved " << saved;
  }
  // Freed after the last MakeStatement, since d works on these blocks; names_ is left to TearDown.
  for (HGLOBAL b : {head, pays, kins, other}) GlobalFree(b);
}

// The department line from a real company: its print name through the
// generic reader the program opens with the company.
TEST(PrintDataCompany, DepartmentPrintNameFromTheCompany) {
  wmtest::OpenCompany co;
  co.Open("printdata");
  // A fatal failure inside a helper returns from that helper alone, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  co.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "5"}, {"DeptPrintName", "'営業一課'"}});

  HGLOBAL names = BlockOf(std::vector<NameEntry>{Name("11004", "有休日数")});
  HGLOBAL head = BlockOf(std::vector<StPHEDINFO>{Head()});
  StCOMPINFO comp{};
  ClCmnPrintPayData d(0, &comp);
  // The name table has one entry here, hence the count 1. The absent blocks are passed as null
  // with a count of 0.
  d.SetPayData(&names, 1, &names, 1, &names, 1, &head, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr);
  StCMNSTAFFINDEX staff{};
  staff.lShainID = 1;
  StCMNPRNSTATE st;
  st.nBumonPrintYN = 0;
  StMLAYINFO lay{};
  StCMNPRINTFIELD c;
  StKF211PRINTFIELD r;
  // Department 6 has no row: the statement still succeeds, and the name left in c from department
  // 5 must be blanked.
  for (auto [dept, want] : {std::pair{5L, "営業一課"}, {6L, ""}}) {
    staff.lBumonID = dept;
    ASSERT_TRUE(d.MakeStatement(0, &staff, &st, nullptr, 1, &lay, c, r));
    EXPECT_STREQ(c.strBumon, want) << dept;
  }
  GlobalFree(head);
  GlobalFree(names);
}

}  // namespace printdatatest
