// The payslip layouts' pages against reviewed object lists (testdata/kyo/
// supply_*.txt), built from records whose every text is distinct, and the
// rules that choose parts, copies and the levy and tax-reduction objects.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ClCmnSupply.h"
#include "win/codepage.h"

namespace supplytest {

// Builds print records in which the texts are told apart by a tag and a number, such as KT1 and
// KV1 for the first attendance pair, and lets each layout's MakePage turn them into a page of
// flags and named objects. Because the texts differ, a value placed in the wrong object shows up.
// Dump writes a page as text and ExpectGolden compares it with a stored list, while Find and Count
// check single objects by name. A page is emptied or newly made before each MakePage, so that no
// object from an earlier one can satisfy a check.
void FillPairs(StPRNPAIR* p, int n, const char* tag) {
  for (int i = 0; i < n; ++i) {
    p[i].strTitle.Format("%sT%d", tag, i + 1);
    p[i].strValue.Format("%sV%d", tag, i + 1);
  }
}

// The levy and tax amounts are passed as finished text, because empty and "0" are separate cases
// for the layouts.
StCMNPRINTFIELD Common(int levyMode, const char* levy, const char* tax) {
  StCMNPRINTFIELD c;
  c.strTitle = "TITLE", c.nTitleSize = 13, c.strCompany = "COMP", c.strBumon = "BUMON", c.strCode = "(000123)";
  c.strYaku = "YAKU", c.strName = "NAME", c.nNameSize = 2;
  c.strMsg1 = "M1", c.strMsg2 = "M2", c.strMsg3 = "M3", c.strMsg4 = "M4", c.strMsg5 = "M5";
  c.strNengo = "ERA", c.strYear = "YY", c.strMonth = "MM", c.strDay = "DD";
  c.nBumonKind = 1, c.nYakuKind = 0;
  c.strTaxReduction = tax;
  c.nKodomoMode = levyMode;
  c.strKodomoKin = levy;
  return c;
}

// Sets the row count but fills the arrays in full whatever its value. Pairs beyond the count thus
// have text, and their absence from the page shows that the layout dropped them.
template <class Rec>
void Fill23x(Rec& r, int rows) {
  r.nRowCount = rows;
  FillPairs(r.Kintai, 20, "K"), FillPairs(r.KintaiEx, 3, "X"), FillPairs(r.Shikyu, 22, "S");
  FillPairs(r.Kojo, 22, "J"), FillPairs(r.Sonota1, 3, "O"), FillPairs(r.Sonota2, 3, "B");
  FillPairs(r.GroupA, 3, "A"), FillPairs(r.GroupB, 2, "G");
  r.strShikyuTotal = "STOTAL", r.strKojoTotal = "JTOTAL", r.strSonota1Total = "OTOTAL";
  r.strSashihiki = "NET", r.strSonota2Total = "BTOTAL", r.strGenkin = "CASH", r.strGenbutsu = "KIND";
}

// Leaves the year-to-date, insurance and envelope texts empty; a test that needs them sets them
// afterwards.
template <class Rec>
void Fill21x(Rec& r) {
  FillPairs(r.Kintai, 16, "K"), FillPairs(r.Shikyu, 15, "S"), FillPairs(r.Kojo, 15, "J");
  FillPairs(r.Sonota1, 3, "O"), FillPairs(r.Sonota2, 3, "B");
  r.strShikyuTotal = "STOTAL", r.strKojoTotal = "JTOTAL", r.strSonota1Total = "OTOTAL";
  r.strSashihiki = "NET", r.strSonota2Total = "BTOTAL", r.strGenkin = "CASH", r.strGenbutsu = "KIND";
}

// Objects are written in page order, so a changed order fails the comparison as well as a changed
// value. Values are converted from CP932 so that the stored lists are UTF-8.
std::string Dump(const ClSupplyPage& pg) {
  std::string s = "flags:";
  for (const StFLAGINFO& f : pg.flags) s += " " + std::string(f.strName) + "=" + std::to_string(f.nFlag);
  s += "\n";
  for (const StOBJINFO& o : pg.objs) s += std::string(o.strName) + "=" + wp::Cp932ToUtf8(std::string(o.strValue)) + "\n";
  return s;
}

// Compares with the reviewed list; WAGEMONT_UPDATE_REFS=1 rewrites it.
void ExpectGolden(const ClSupplyPage& pg, const std::string& name, size_t capacity) {
  // Checked before the rewrite branch, so a page over the layout's capacity is reported even while
  // the lists are being rewritten.
  EXPECT_LE(pg.objs.size(), capacity) << name;
  const std::string path = std::string(WM_TESTDATA) + "/kyo/supply_" + name + ".txt";
  const std::string got = Dump(pg);
  if (const char* u = getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1') {
    std::ofstream(path) << got;
    return;
  }
  std::ifstream in(path);
  // Ends this helper but not the calling test, which goes on to its own checks.
  ASSERT_TRUE(in) << "missing reference " << path;
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(got, want.str()) << name;
}

// Returns the first match or null. The pointer leads into the page's own list, so it must not be
// used after the page is reset or refilled.
const StOBJINFO* Find(const ClSupplyPage& pg, const char* name) {
  for (const StOBJINFO& o : pg.objs)
    if (o.strName == name) return &o;
  return nullptr;
}

// Shows a duplicate object, which Find would hide by stopping at the first.
int Count(const ClSupplyPage& pg, const char* name) {
  int n = 0;
  for (const StOBJINFO& o : pg.objs) n += o.strName == name;
  return n;
}

TEST(PaySupply, Kf230PartsByRowCount) {
  for (int rows : {15, 16, 19, 20}) {
    StKF230PRINTFIELD r;
    Fill23x(r, rows);
    ClSupplyPage pg;
    // The 15-row page carries the levy and the tax reduction (mode 0 and 30,000); the others carry
    // neither (mode 1 and "0"), so the stored lists cover both forms.
    ClCmnKF230Supply::MakePage(Common(rows == 15 ? 0 : 1, "1,200", rows == 15 ? "30,000" : "0"), r, pg);
    ExpectGolden(pg, "kf230_r" + std::to_string(rows), ClCmnKF230Supply::kMaxObjects);
  }
  StKF230PRINTFIELD r;
  Fill23x(r, 15);
  ClSupplyPage pg;
  StCMNPRINTFIELD c = Common(0, "", "");
  ClCmnKF230Supply::MakePage(c, r, pg);
  ASSERT_TRUE(Find(pg, "D0104161"));
  EXPECT_EQ(Find(pg, "D0104161")->strValue, "STOTAL");
  ASSERT_TRUE(Find(pg, "Title0100132"));
  EXPECT_FALSE(Find(pg, "D0101161")) << "rows beyond the part are not printed";
  Fill23x(r, 25);
  pg = {};
  ClCmnKF230Supply::MakePage(c, r, pg);
  ASSERT_TRUE(Find(pg, "D0304231"));
  // KV20 is the last of the 20 attendance pairs, so with 25 rows the object after it must be
  // missing.
  EXPECT_EQ(Find(pg, "D0302201")->strValue, "KV20");
  EXPECT_FALSE(Find(pg, "D0302211"));
}

TEST(PaySupply, Kf232MessagesOnceAndEnvelopeTotals) {
  StKF232PRINTFIELD r;
  Fill23x(r, 17);
  // Fill23x serves two record types and does not touch the envelope pairs, so they are filled
  // here; FT20 below is the last of them.
  FillPairs(r.Fuuto, 20, "F");
  ClSupplyPage pg;
  ClCmnKF232Supply::MakePage(Common(2, "0", ""), r, pg);
  ExpectGolden(pg, "kf232_r17", ClCmnKF232Supply::kMaxObjects);
  EXPECT_TRUE(Find(pg, "Message0200011"));
  EXPECT_FALSE(Find(pg, "Message0200012"));
  EXPECT_TRUE(Find(pg, "Syozoku0200011"));
  EXPECT_EQ(Find(pg, "T0120_2")->strValue, "FT20");
}

TEST(PaySupply, Kf210YearToDateOnlyWhenSet) {
  StKF210PRINTFIELD r;
  Fill21x(r);
  // Two year-to-date texts are set and the rest stay empty, which gives one page both a printed
  // and a left-out pair.
  r.strRuikeiShikyu = "3,600,000", r.strRuikeiTax = "72,000";
  r.strKenpo = "KENPO";
  ClSupplyPage pg;
  ClCmnKF210Supply::MakePage(Common(3, "0", "12,000"), r, pg);
  ExpectGolden(pg, "kf210", ClCmnKF210Supply::kMaxObjects);
  EXPECT_TRUE(Find(pg, "H03011"));
  EXPECT_FALSE(Find(pg, "H03022")) << "an empty year-to-date pair is not set";
  EXPECT_FALSE(Find(pg, "PayKodomoShienKinName1")) << "mode 3 with 0";
  EXPECT_EQ(Count(pg, "PayTaxReductionKin"), 1);
}

TEST(PaySupply, Kf211EnvelopeRowsMoveWithTheYearToDateBlock) {
  StKF211PRINTFIELD r;
  Fill21x(r);
  FillPairs(r.Fuuto, 32, "F");
  // One year-to-date text is enough to bring in the block. The envelope objects then include
  // T0332; once it is emptied below, T0132 appears and T0301 is gone.
  r.strRuikeiShaho = "480,000";
  r.strKenpo1 = "KTITLE", r.strKenpo2 = "KTEXT";
  ClSupplyPage pg;
  ClCmnKF211Supply::MakePage(Common(2, "800", ""), r, pg);
  ExpectGolden(pg, "kf211_ytd", ClCmnKF211Supply::kMaxObjects);
  EXPECT_EQ(Find(pg, "Kenpo2")->strValue, "KTITLE KTEXT");
  EXPECT_TRUE(Find(pg, "T0332"));
  EXPECT_EQ(Count(pg, "T0435"), 1);

  r.strRuikeiShaho.Empty();
  // strKenpo1 keeps its text, yet neither Kenpo object may appear: without the second text the
  // title is not printed alone.
  r.strKenpo2.Empty();
  pg = {};
  ClCmnKF211Supply::MakePage(Common(1, "800", ""), r, pg);
  ExpectGolden(pg, "kf211_noytd", ClCmnKF211Supply::kMaxObjects);
  EXPECT_TRUE(Find(pg, "T0132"));
  EXPECT_FALSE(Find(pg, "T0301"));
  EXPECT_FALSE(Find(pg, "Kenpo1"));
  EXPECT_FALSE(Find(pg, "Kenpo2"));
}

TEST(PaySupply, Kf231) {
  // This record has its own arrays and an indexed set of single texts, so it is filled here and
  // not through the shared templates.
  StKF231PRINTFIELD r;
  FillPairs(r.Kintai, 14, "K"), FillPairs(r.Shikyu, 20, "S"), FillPairs(r.Kojo, 20, "J");
  FillPairs(r.Sonota, 3, "O"), FillPairs(r.Last, 4, "L");
  r.strShikyuTotal = "STOTAL", r.strKojoTotal = "JTOTAL";
  const char* singles[] = {"OTOTAL", "NET", "BANK", "CASH"};
  for (int i = 0; i < 4; ++i) r.strSingle[i] = singles[i];
  ClSupplyPage pg;
  ClCmnKF231Supply::MakePage(Common(0, "500", ""), r, pg);
  ExpectGolden(pg, "kf231", ClCmnKF231Supply::kMaxObjects);
}

TEST(PaySupply, A4ListSuffixesExceptLevyAndTax) {
  StA4YOKOPRINTFIELD r;
  FillPairs(r.G1, 44, "A"), FillPairs(r.G2, 60, "B"), FillPairs(r.G3, 48, "C"), FillPairs(r.G4, 12, "D");
  FillPairs(r.G5, 3, "E"), FillPairs(r.G6, 4, "F");
  r.strG5Head = "累計";
  for (int size : {0, 1}) {
    // The sixth group's setting follows the size, so the second pass checks the large list
    // together with that group.
    r.nSize = size, r.nGroup6 = size;
    ClSupplyPage pg;
    ClCmnA4YOKOSupply::MakePage(Common(0, "1,000", "5,000"), r, pg);
    ExpectGolden(pg, "a4_" + std::to_string(size), ClCmnA4YOKOSupply::kMaxObjects);
    for (const StOBJINFO& o : pg.objs) {
      const std::string n(o.strName);
      const bool plain = n.rfind("PayKodomoShienKin", 0) == 0 || n.rfind("PayTaxReductionKin", 0) == 0;
      // With size 1 a name must end in _02 unless it belongs to the levy or the tax reduction;
      // with size 0 none may. The length test comes first because substr would throw on a name
      // shorter than three characters.
      EXPECT_EQ(size == 1 && !plain, n.size() > 3 && n.substr(n.size() - 3) == "_02") << n;
    }
    if (size == 1) {
      EXPECT_EQ(pg.objs.size(), ClCmnA4YOKOSupply::kMaxObjects) << "the large list fills every entry";
      // In CP932 the title is 5 bytes of TITLE plus four two-byte characters, 13 in total, the
      // length used below.
      EXPECT_EQ(Find(pg, "Daimei_02")->strValue, "TITLE明細一覧");
      // 13 bytes of title: (13 + 1) / 2 + 1 blanks.
      EXPECT_EQ(Find(pg, "Daimei2_02")->strValue, CString(' ', 8));
    }
  }
}

// Mode 0 prints name and amount even for an empty amount, and mode 1 prints neither. Mode 2 keeps
// the name but drops an empty or zero amount; mode 3 then drops both.
TEST(PaySupply, LevyModesAndTaxReduction) {
  struct Case {
    int mode;
    const char* amount;
    bool name, kin;
  } cases[] = {{0, "", true, true},   {0, "0", true, true},    {1, "900", false, false}, {2, "", true, false},
               {2, "0", true, false}, {2, "900", true, true},  {3, "", false, false},    {3, "0", false, false},
               {3, "900", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " amount '" << c.amount << "'");
    StKF230PRINTFIELD r;
    Fill23x(r, 1);
    ClSupplyPage pg;
    ClCmnKF230Supply::MakePage(Common(c.mode, c.amount, ""), r, pg);
    // Both copies on the page must carry the objects exactly once. Count compares whole names, so
    // the amount's name does not also match the longer one with Name in it.
    for (const char* copy : {"1", "2"}) {
      EXPECT_EQ(Count(pg, (std::string("PayKodomoShienKinName") + copy).c_str()), c.name ? 1 : 0);
      EXPECT_EQ(Count(pg, (std::string("PayKodomoShienKin") + copy).c_str()), c.kin ? 1 : 0);
    }
    EXPECT_FALSE(Find(pg, "PayTaxReductionKin"));
  }
  for (const char* tax : {"", "0", "30,000"}) {
    StKF230PRINTFIELD r;
    Fill23x(r, 1);
    ClSupplyPage pg;
    // Mode 1 keeps the levy off the page, so the tax reduction is checked by itself: an empty text
    // and "0" both leave out its name and amount.
    ClCmnKF230Supply::MakePage(Common(1, "", tax), r, pg);
    const int want = std::string(tax) == "30,000";
    EXPECT_EQ(Count(pg, "PayTaxReductionKinName"), want) << tax;
    EXPECT_EQ(Count(pg, "PayTaxReductionKin"), want) << tax;
  }
}

}  // namespace supplytest
