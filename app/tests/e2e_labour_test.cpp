// End to end: the labour-insurance screens (社保・労保): the premium summary, the
// wage-base tally and the separation certificates, each printed to PDF.
#include "E2eFixture.h"

namespace {

// The labour-insurance premium summary from 社保・労保 on the generated
// company, by keys: the conditions dialog proposes the rates of the
// insurance year that holds the latest pay month (April 2025 to March
// 2026: employment 5.5 + 9 = 14.5/1000 of a general business, accident
// 3/1000 for その他の各種事業); F12 opens the summary; F8 and the print
// dialog's F9 write a PDF whose text holds the final labour-insurance
// premium, worked here from the stored wages: each base cut to thousands
// of yen, each premium to whole yen.
TEST_F(EndToEndWm, LabourInsurancePremiumSummaryFromTheMenuPrintsItsPremium) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long accident = 0, employment = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    // Wages by the closing day of the pay period, bonuses by their round.
    const std::string pay =
        "FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID WHERE substr(h.PHEDT_PayEndYMD, 1, 7) "
        "BETWEEN '2025-04' AND '2026-03'";
    const std::string bonus = "FROM BHEDT b JOIN SHEDT s ON s.SHEDT_ShainID = b.BHEDT_ShainID WHERE "
                              "b.BHEDT_ShoriYearCount IN (202501, 202502)";
    // The accident base: the wages of every worker insured for accidents
    // (the master's RosaiType 1, which the pay and bonus rules copy into
    // each header; not the copy itself) of a class of worker (2 to 8;
    // officers are not workers); the employment base: an insured person of
    // any class.
    const std::string payClass = " COALESCE(NULLIF(h.PHEDT_ShainType, 0), s.SHEDT_ShainType)";
    const std::string bonusClass = " COALESCE(NULLIF(b.BHEDT_ShainType, 0), s.SHEDT_ShainType)";
    accident = db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) " + pay +
                       " AND s.SHEDT_RosaiType = 1 AND" + payClass + " BETWEEN 2 AND 8") +
               db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) " + bonus +
                       " AND s.SHEDT_RosaiType = 1 AND" + bonusClass + " BETWEEN 2 AND 8");
    // Nearly all the wages are of workers: the monthly pay counts.
    ASSERT_GT(accident, db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) " + pay) / 2);
    employment = db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) " + pay +
                         " AND h.PHEDT_KoyoType IN (1, 2) AND" + payClass + " BETWEEN 1 AND 8") +
                 db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) " + bonus +
                         " AND b.BHEDT_KoyoType IN (1, 2) AND" + bonusClass + " BETWEEN 1 AND 8");
    ASSERT_GT(employment, 0);
  }
  const long long baseA = accident / 1000 * 1000, baseE = employment / 1000 * 1000;
  const long long premium =
      baseA == baseE ? baseA * 175 / 10000 : baseA * 3 / 1000 + baseE * 145 / 10000;
  std::string text;
  ASSERT_NO_FATAL_FAILURE(LabourPagePdf("労働保険料合計表", "労働保険料合計表集計条件", "l020", Grouped(premium), &text));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("株式会社若芽商事")), std::string::npos) << text;
  EXPECT_NE(text.find(wp::Cp932ToUtf8("確定保険料算定内訳")), std::string::npos) << text;
}

// The wage-base tally from 社保・労保 on the generated company, by keys:
// the conditions dialog's 開始(F12) tallies April 2025 to March 2026 for
// the whole company; F8 and the print dialog's F9 write the one page,
// whose employment-insurance total is the wages of the headers of insured
// persons (categories 1 to 8, KoyoType 1) closed in the period and of the
// period's bonus rounds, summed here from the stored rows.
TEST_F(EndToEndWm, WageBaseTallyFromTheMenuPrintsItsTotal) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long employment = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const std::string cat = "COALESCE(NULLIF(h.PHEDT_ShainType, 0), s.SHEDT_ShainType) BETWEEN 1 AND 8";
    employment =
        db.Long("SELECT COALESCE(SUM(h.PHEDT_RoudouhokenTaishouTotal), 0) FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = "
                "h.PHEDT_ShainID WHERE substr(h.PHEDT_PayEndYMD, 1, 7) BETWEEN '2025-04' AND '2026-03' AND "
                "h.PHEDT_KoyoType = 1 AND " + cat) +
        db.Long("SELECT COALESCE(SUM(b.BHEDT_RoudouhokenTaishouTotal), 0) FROM BHEDT b JOIN SHEDT s ON s.SHEDT_ShainID = "
                "b.BHEDT_ShainID JOIN BCLDT c ON c.BCLDT_ShoriYear = b.BHEDT_ShoriYearCount / 100 WHERE "
                "b.BHEDT_KoyoType = 1 AND COALESCE(NULLIF(b.BHEDT_ShainType, 0), s.SHEDT_ShainType) BETWEEN 1 AND 8 AND "
                "substr(CASE b.BHEDT_ShoriYearCount % 100 WHEN 1 THEN c.BCLDT_BonusDate1 WHEN 2 THEN c.BCLDT_BonusDate2 "
                "WHEN 3 THEN c.BCLDT_BonusDate3 WHEN 4 THEN c.BCLDT_BonusDate4 ELSE c.BCLDT_BonusDate5 END, 1, 7) "
                "BETWEEN '2025-04' AND '2026-03'");
    ASSERT_GT(employment, 0);
  }
  std::string text;
  ASSERT_NO_FATAL_FAILURE(
      LabourPagePdf("労働保険料算定基礎賃金", "労働保険料算定基礎賃金集計条件", "l010", Grouped(employment), &text));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("確定保険料・一般拠出金算定基礎賃金集計表")), std::string::npos) << text;
}

// The separation certificate from 社保・労保 on the generated company, by
// keys: the search dialog's loss dates typed as 2025-01-01 to 2026-01-31
// (every leaver of the year loses employment insurance the day after
// leaving, a month end); 開始(F12) lists them; F8 and the print dialog's F9
// write one page per leaver, the first holding the wage of the first
// leaver's last month (line 0 of ⑧-⑫: the pay row that starts in the
// month of separation), read here from the stored rows.
TEST_F(EndToEndWm, SeparationCertificatesFromTheMenuPrintAPageALeaver) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty()) << "no company database under " << root_;
  long long leavers = 0, wage = 0;
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    const std::string inRange =
        "SHEDT_KoyoShikakuLostYMD >= '2025-01-01' AND SHEDT_KoyoShikakuLostYMD <= '2026-01-31 23:59:59'";
    leavers = db.Long("SELECT COUNT(*) FROM SHEDT WHERE " + inRange);
    const long long first = db.Long("SELECT MIN(SHEDT_ShainID) FROM SHEDT WHERE " + inRange);
    wage = db.Long("SELECT h.PHEDT_RoudouhokenTaishouTotal FROM PHEDT h JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID "
                   "WHERE s.SHEDT_ShainID = " + std::to_string(first) +
                   " AND substr(h.PHEDT_PayStartYMD, 1, 7) = substr(s.SHEDT_TaishokuYMD, 1, 7) "
                   "ORDER BY h.PHEDT_PayYM DESC LIMIT 1");
  }
  ASSERT_GE(leavers, 2) << "the fixture company has fewer than two leavers";
  ASSERT_GT(wage, 0);
  std::string text;
  ASSERT_NO_FATAL_FAILURE(LabourPagePdf("雇用保険離職証明書", "雇用保険離職証明書検索", "l030", Grouped(wage), &text,
                                        [&](Window cond) {
                                          ASSERT_TRUE(Press(cond, {"Tab"}));
                                          ASSERT_EQ(Xdotool({"type", "--delay", "40", "2025/01/01"}), 0);
                                          ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
                                          ASSERT_EQ(Xdotool({"type", "--delay", "40", "2026/01/31"}), 0);
                                          ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
                                        }));
  EXPECT_NE(text.find(wp::Cp932ToUtf8("雇用保険被保険者離職証明書")), std::string::npos) << text;
  const std::vector<std::string> files = OnDrivesEnding(".pdf");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(wmpdf::Pages(files[0]), leavers);
}

}  // namespace
