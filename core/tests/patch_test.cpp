// Rate-table patches: each applied twice leaves the tables as after the
// first time; grade tables chain their bounds; a failing batch leaves
// nothing half done.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "ClGeneric.h"
#include "CoreFixture.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

const char* const kTables[] = {"RKETT", "RKITT", "RKOTT", "RKKTT", "RKIGT", "RKNPT", "RTTHT",
                               "RTOHT", "RNKGT", "RNNNT", "RNH2T", "RNF2T", "RTBLT", "KMNKT"};

// Runs a query that yields one text column and returns its values in row order. A database error
// is recorded as a test failure without stopping the test, and the result then holds only the rows
// read before it.
std::vector<std::string> Texts(IZAMDatabase* db, const std::string& sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 4000}};
  std::vector<std::string> r;
  try {
    IZAMRecordset* rs = nullptr;
    db->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 1, 8, nullptr);
    // False means the pointer takes over the reference OpenRecordset handed out without adding
    // another. The recordset is then released on leaving the block, also when MoveNext throws.
    IZAMRecordsetPtr hold(rs, false);
    // As large as the width bound above, since MoveNext writes straight into it.
    std::string buf(4000, '\0');
    while (rs->MoveNext(buf.data()) == S_OK) r.push_back(buf.c_str());
  } catch (const _com_error& e) {
    ADD_FAILURE() << sql << ": " << wpcom::Cp932ToUtf8(e.Description());
  }
  return r;
}

// Every row of every rate table as text.
std::vector<std::string> Snapshot(IZAMDatabase* db) {
  std::vector<std::string> all;
  // Column names are read from the database, so a changed layout needs no change here. Each row
  // becomes one line with its table in front: the values 1, NULL and 5 in RTOHT give "RTOHT:
  // 1|N|5".
  for (const char* t : kTables) {
    std::string cols;
    // NULL has to be replaced, because joining it with || would turn the whole row into NULL and
    // hide its other columns.
    for (const std::string& c : Texts(db, std::string("SELECT name FROM pragma_table_info('") + t + "')"))
      cols += (cols.empty() ? "" : " || '|' || ") + std::string("ifnull(CAST(") + c + " AS TEXT), 'N')";
    // Sorted by the joined text, so two snapshots are equal whenever the rows are, whatever order
    // they were stored in.
    for (const std::string& r : Texts(db, "SELECT " + cols + " FROM " + t + " ORDER BY 1")) all.push_back(t + (": " + r));
  }
  return all;
}

// Gives each test a management database made from the model and a ClGeneric working on it.
class PatchTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before anything is built on the fixture.
    if (IsSkipped() || HasFatalFailure()) return;
    MakeMng();
    gen_ = std::make_unique<ClGeneric>(&mng_, nullptr);
  }
  // A database of an older layout: the rate tables without their rows.
  void EmptyRateTables() {
    // KMNKT keeps its rows: it holds menu and print entries, not rates, and the tests count its
    // rows relative to what the model supplied.
    for (const char* t : kTables)
      if (std::string(t) != "KMNKT") Mng()->Execute((std::string("DELETE FROM ") + t).c_str());
  }
  // Given the address of the base fixture's mng_. Members of the derived class are destroyed
  // before the base, so this goes first.
  std::unique_ptr<ClGeneric> gen_;
};

}  // namespace

TEST_F(PatchTest, EachPatchTwiceGivesTheSameTables) {
  // A new model already holds the rates the patches bring, as the last test shows. Without
  // emptying the tables most patches would change nothing and the check for a difference would
  // fail.
  EmptyRateTables();
  // An older version of each table, for the patches to close.
  Mng()->Execute("INSERT INTO RKETT VALUES('2007-04-01 00:00:00', '9999-12-31 00:00:00', 46, NULL, NULL, 46, "
                 "1150000, 1115000, 1175000, 1235000, 1055000)");
  // Left open to 9999-12-31 on purpose: the 2014 patch starts its version on 2014-10-20 and has to
  // end this one on 2014-10-19, which a spot check below confirms.
  Mng()->Execute("INSERT INTO RTOHT VALUES('2004-04-01 00:00:00', '9999-12-31 00:00:00', 1, NULL, NULL, 1, 100000, "
                 "100000)");
  using P = long (ClGeneric::*)();
  // The cases run one after another on the same database with no reset, so their order counts. The
  // RKNPT 2021 version, for example, is open until the 2026 patch ends it on 2023-02-28.
  struct Case {
    const char* name;
    P run;
    bool changes = true;  // false: the mending procedures find nothing to mend here
  } cases[] = {
      {"RTBLT 2014", &ClGeneric::ChangeRTBLTData_2014}, {"RTOHT 2014", &ClGeneric::ChangeRTOHTData},
      {"RKIGT 2008", &ClGeneric::ChangeRKIGTData},      {"RKETT 2016", &ClGeneric::ChangeRKETTData_2016},
      {"RKITT 2016", &ClGeneric::ChangeRKITTData_2016}, {"RKOTT 2016", &ClGeneric::ChangeRKOTTData_2016},
      {"RKKTT 2016", &ClGeneric::ChangeRKKTTData_2016}, {"RTBLT 2016", &ClGeneric::ChangeRTBLTData_2016},
      {"RTOHT 2016", &ClGeneric::ChangeRTOHTData_2016}, {"RTBLT 2025", &ClGeneric::ChangeRTBLTData_2025},
      {"RTOHT 2025", &ClGeneric::ChangeRTOHTData_2025}, {"RNKGT 2020", &ClGeneric::ChangeRNKGTData_2020},
      {"RNNNT 2020", &ClGeneric::ChangeRNNNTData_2020}, {"RNH2T 2020", &ClGeneric::ChangeRNH2TData_2020},
      {"RNF2T 2020", &ClGeneric::ChangeRNF2TData_2020}, {"RTBLT 2020", &ClGeneric::ChangeRTBLTData_2020},
      {"RKOTT 2020", &ClGeneric::ChangeRKOTTData_202009}, {"RKKTT 2020", &ClGeneric::ChangeRKKTTData_202009},
      {"RTBLT 2020-09", &ClGeneric::ChangeRTBLTData_202009}, {"KMNKT 2020", &ClGeneric::ChangeKMNKTData_202009},
      {"KMNKT 2021", &ClGeneric::ChangeKMNKTData_202104}, {"RKNPT 2021", &ClGeneric::ChangeRKNPTData_2021},
      {"RTTHT 2021", &ClGeneric::ChangeRTTHTData_2021}, {"RKIGT 2021", &ClGeneric::ChangeRKIGTData_2021},
      {"RKNPT 2026", &ClGeneric::ChangeRKNPTData_2026}, {"RKIGT 2026", &ClGeneric::ChangeRKIGTData_2026},
      {"Kenpo", &ClGeneric::ChangeKenpoKaiho, false},   {"RTBLT", &ClGeneric::ChangeRTBLTData},
      {"RTBLT 1-3", &ClGeneric::ChangeRTBLTData1_3, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> before = Snapshot(Mng());
    // unique_ptr has no ->* operator, so the object is dereferenced first; the outer parentheses
    // are needed because a call binds tighter than .* does.
    ASSERT_EQ(((*gen_).*c.run)(), 0) << c.name << ": " << Detail();
    std::vector<std::string> once = Snapshot(Mng());
    if (c.changes) {
      EXPECT_NE(once, before) << c.name;
    }
    // Finding its work already done must count as success for a patch, not as an error.
    ASSERT_EQ(((*gen_).*c.run)(), 0) << c.name << ": " << Detail();
    EXPECT_EQ(Snapshot(Mng()), once) << c.name;
  }

  // Values where they are published: spot checks.
  struct Spot {
    // Each query yields a single value. Rates are stored with 10000 to the percentage point: 10.21
    // % halved is 5.105 %, stored as 51050, and 1.62 % halved is 0.81 %, stored as 8100. The RKETT
    // amount 1245000 is none of those inserted above, so it shows that a patch corrected the old
    // row too.
    const char* sql;
    const char* want;
  } spots[] = {
      {"SELECT RTOHT_Value2 FROM RTOHT WHERE RTOHT_No = 42", "38700"},
      {"SELECT RTOHT_Value2 FROM RTOHT WHERE RTOHT_No = 25", "150000"},
      {"SELECT date(RTOHT_EndYMD) FROM RTOHT WHERE RTOHT_No = 1", "2014-10-19"},
      {"SELECT RKNPT_Value1 FROM RKNPT WHERE RKNPT_No = 47 AND date(RKNPT_StartYMD) = '2021-03-01'", "49750"},
      // The association's published rates, halved: Hokkaido 10.21 % from
      // March 2024, Tokyo 9.91 % from March 2025, Osaka 10.13 % and Okinawa
      // 9.44 % from March 2026; care 1.82 % (2023), 1.60 %, 1.59 %, 1.62 %.
      {"SELECT RKNPT_Value1 || ' ' || RKNPT_Value2 || ' ' || date(RKNPT_EndYMD) FROM RKNPT WHERE RKNPT_No = 1 AND "
       "date(RKNPT_StartYMD) = '2024-03-01'", "51050 51050 2025-02-28"},
      {"SELECT RKNPT_Value3 FROM RKNPT WHERE RKNPT_No = 13 AND date(RKNPT_StartYMD) = '2025-03-01'", "49550"},
      {"SELECT RKNPT_Value4 FROM RKNPT WHERE RKNPT_No = 27 AND date(RKNPT_StartYMD) = '2026-03-01'", "50650"},
      {"SELECT RKNPT_Value1 || ' ' || date(RKNPT_EndYMD) FROM RKNPT WHERE RKNPT_No = 47 AND "
       "date(RKNPT_StartYMD) = '2026-03-01'", "47200 9999-12-31"},
      {"SELECT date(RKNPT_EndYMD) FROM RKNPT WHERE RKNPT_No = 47 AND date(RKNPT_StartYMD) = '2021-03-01'",
       "2023-02-28"},
      {"SELECT count(*) FROM RKNPT WHERE date(RKNPT_StartYMD) > '2026-03-01'", "0"},
      {"SELECT RKIGT_Value1 || ' ' || date(RKIGT_StartYMD) FROM RKIGT WHERE RKIGT_No = 21", "9100 2023-03-01"},
      {"SELECT RKIGT_Value2 || ' ' || date(RKIGT_StartYMD) FROM RKIGT WHERE RKIGT_No = 22", "8000 2024-03-01"},
      {"SELECT RKIGT_Value3 || ' ' || date(RKIGT_StartYMD) FROM RKIGT WHERE RKIGT_No = 23", "7950 2025-03-01"},
      {"SELECT RKIGT_Value4 || ' ' || date(RKIGT_EndYMD) FROM RKIGT WHERE RKIGT_No = 24", "8100 9999-12-31"},
      {"SELECT count(*) FROM RKIGT WHERE RKIGT_No > 24", "0"},
      {"SELECT RTTHT_Value3 FROM RTTHT WHERE RTTHT_No = 1", "34600"},
      {"SELECT RKIGT_Value4 FROM RKIGT WHERE RKIGT_No = 20", "9000"},
      {"SELECT RNNNT_Value4 FROM RNNNT WHERE RNNNT_No = 6", "2796000"},
      {"SELECT RNH2T_Value3 FROM RNH2T WHERE RNH2T_No = 1 AND RNH2T_No2 = 1", "380000"},
      {"SELECT RKETT_GeppenKijunKinUp FROM RKETT WHERE date(RKETT_StartYMD) = '2007-04-01'", "1245000"},
      {"SELECT count(*) FROM KMNKT WHERE KMNKT_No BETWEEN 929 AND 932", "4"},
  };
  for (const Spot& s : spots) {
    auto got = Texts(Mng(), s.sql);
    // Exactly one row, so a query that matches two versions of a rate is reported instead of
    // passing on whichever comes first.
    ASSERT_EQ(got.size(), 1u) << s.sql;
    // Only as many characters as wanted are compared, so 38700 also accepts a text like
    // 38700.0000.
    EXPECT_EQ(got[0].substr(0, std::string(s.want).size()), s.want) << s.sql << " gave " << got[0];
  }

  // Every grade's upper bound is the next grade's lower bound.
  struct Grades {
    // The date passed to each reader picks the version. The two pension cases sit on either side
    // of the change: 2020-08-31 still gives 31 grades, 2020-09-01 gives 32 with a new top amount.
    const char* what;
    std::function<long(void**, long*)> read;
    long grades;
    int64_t topStandard;
  } tables[] = {
      {"health 2016", [&](void** b, long* n) { return gen_->ReadRketInfo(b, 20200901, n); }, 50, 1390000},
      {"health insurers 2016", [&](void** b, long* n) { return gen_->ReadRkitInfo(b, 20160401, n); }, 50, 1390000},
      {"pension 2016", [&](void** b, long* n) { return gen_->ReadRkotInfo(b, 20200831, n); }, 31, 620000},
      {"pension 2020", [&](void** b, long* n) { return gen_->ReadRkktInfo(b, 20200901, n); }, 32, 650000},
  };
  for (const Grades& g : tables) {
    void* block = nullptr;
    long n = 0;
    // The reader allocates the global memory block and passes it to the caller, who frees it. The
    // records may be read only between GlobalLock and GlobalUnlock.
    ASSERT_EQ(g.read(&block, &n), 0) << g.what << ": " << Detail();
    ASSERT_EQ(n, g.grades) << g.what;
    auto* r = static_cast<const StGENRKINFO*>(GlobalLock(block));
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    EXPECT_EQ(+r[0].KagenKin, 0) << g.what;
    EXPECT_EQ(+r[0].GeppenKijunKinDown, -10000) << g.what;  // -1 yen
    // Amounts in the records are yen times 10000, while the table above is in plain yen: 620000
    // becomes 6200000000, which no longer fits 32 bits.
    EXPECT_EQ(+r[n - 1].HyojunKin, g.topStandard * 10000) << g.what;
    // The top grade has no real upper limit, so a fixed huge amount stands there. Even times 10000
    // it is just under 10 to the 18th and fits 64 bits.
    EXPECT_EQ(+r[n - 1].JogenKin, 99999999999999LL * 10000) << g.what;
    // Stops one short of the end because each step looks at the next grade. Equal bounds leave
    // neither a gap nor an overlap between grades, and the standard amounts must rise strictly.
    for (long i = 0; i + 1 < n; ++i) {
      EXPECT_EQ(+r[i].Tokyu, i + 1) << g.what;
      EXPECT_EQ(+r[i].JogenKin, +r[i + 1].KagenKin) << g.what << " grade " << i + 1;
      EXPECT_LT(+r[i].HyojunKin, +r[i + 1].HyojunKin) << g.what << " grade " << i + 1;
    }
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

TEST_F(PatchTest, FailingBatchLeavesNothingHalfDone) {
  EmptyRateTables();
  Mng()->Execute("INSERT INTO RTOHT VALUES('2004-04-01 00:00:00', '9999-12-31 00:00:00', 1, NULL, NULL, 1, 100000, "
                 "100000)");
  // A row in the way of the fifth new row.
  Mng()->Execute("INSERT INTO RTOHT VALUES('2014-10-20 00:00:00', '9999-12-31 00:00:00', 20, NULL, NULL, 5, 0, 0)");
  // Taken after both inserts, so it is the exact state the failed patch has to return to.
  std::vector<std::string> before = Snapshot(Mng());
  // The clash comes only at the fifth new row, when earlier ones are already in. The unchanged
  // snapshot shows that these were taken back and that the 2004 version was not left closed.
  EXPECT_EQ(gen_->ChangeRTOHTData(), -10100);
  EXPECT_EQ(Snapshot(Mng()), before);

  // The mending procedure closes a version left open under a later one.
  Mng()->Execute("INSERT INTO RKETT VALUES('2000-04-01 00:00:00', '9999-12-31 00:00:00', 1, NULL, NULL, 1, 1, 0, 9, 9, -1)");
  // Both versions now run to 9999-12-31. The procedure must end the 2000 one on 2003-03-31, the
  // day before this one starts, and leave this one open.
  Mng()->Execute("INSERT INTO RKETT VALUES('2003-04-01 00:00:00', '9999-12-31 00:00:00', 1, NULL, NULL, 1, 1, 0, 9, 9, -1)");
  ASSERT_EQ(gen_->ChangeKenpoKaiho(), 0) << Detail();
  EXPECT_EQ(Texts(Mng(), "SELECT date(RKETT_EndYMD) FROM RKETT ORDER BY RKETT_StartYMD"),
            (std::vector<std::string>{"2003-03-31", "9999-12-31"}));

  // The menu entry already there: the print entries are still added. The
  // model's own print-id rows stay as they are.
  const int menuRows = std::stoi(Texts(Mng(), "SELECT count(*) FROM KMNKT")[0]);
  Mng()->Execute("INSERT INTO KMNKT VALUES(178, 9080, 2, 15, 0, 'x', 0, 0, 'L', 1, 1, 1, 0, 0, 255, 255, 0, 0, 0, 0, "
                 "0, 0, 1, '', '', 0)");
  ASSERT_EQ(gen_->ChangeKMNKTData_202104(), 0) << Detail();
  // The rows were counted before the insert above, so one of the four is that row and the patch
  // accounts for the other three.
  EXPECT_EQ(Texts(Mng(), "SELECT count(*) FROM KMNKT"), std::vector<std::string>{std::to_string(menuRows + 4)});
}

namespace {

// Grade rows of one published table, as transcribed into the calculation
// library's data: grade, standard amount, lower limit.
struct PublishedGrade {
  long grade;
  int64_t amount, lower;
};
// Returns the grades of one table version in the order of the file, which must be by grade because
// the caller takes each upper bound from the following entry. A file that cannot be opened gives
// an empty list.
std::vector<PublishedGrade> ReadPublished(const std::string& table, const std::string& from) {
  std::vector<PublishedGrade> out;
  std::ifstream in(WM_TESTDATA "/../outside/ZAMCLCLB/data/grades.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string t, start;
    PublishedGrade g{};
    // Fields are separated by white space. A line with too few fields or a non-number among the
    // amounts is passed over, and further columns are ignored.
    if (!(f >> t >> start >> g.grade >> g.amount >> g.lower)) continue;
    if (t == table && start == from) out.push_back(g);
  }
  return out;
}

}  // namespace

TEST_F(PatchTest, NewModelHoldsTheRatesThePatchesExpect) {
  // Every patch finds its rows in a new management database.
  const std::vector<std::string> made = Snapshot(Mng());
  using P = long (ClGeneric::*)();
  // Each result is compared with the untouched model, not with the previous step. The KMNKT
  // patches are absent because they add rows even to a table that comes from the model.
  for (P run : {&ClGeneric::ChangeRTBLTData_2014, &ClGeneric::ChangeRTOHTData, &ClGeneric::ChangeRKIGTData,
                &ClGeneric::ChangeRKETTData_2016, &ClGeneric::ChangeRKITTData_2016, &ClGeneric::ChangeRKOTTData_2016,
                &ClGeneric::ChangeRKKTTData_2016, &ClGeneric::ChangeRTBLTData_2016, &ClGeneric::ChangeRTOHTData_2016,
                &ClGeneric::ChangeRTBLTData_2025, &ClGeneric::ChangeRTOHTData_2025, &ClGeneric::ChangeRNKGTData_2020,
                &ClGeneric::ChangeRNNNTData_2020, &ClGeneric::ChangeRNH2TData_2020, &ClGeneric::ChangeRNF2TData_2020,
                &ClGeneric::ChangeRTBLTData_2020, &ClGeneric::ChangeRKOTTData_202009,
                &ClGeneric::ChangeRKKTTData_202009, &ClGeneric::ChangeRTBLTData_202009,
                &ClGeneric::ChangeRKNPTData_2021, &ClGeneric::ChangeRTTHTData_2021, &ClGeneric::ChangeRKIGTData_2021,
                &ClGeneric::ChangeRKNPTData_2026, &ClGeneric::ChangeRKIGTData_2026}) {
    ASSERT_EQ(((*gen_).*run)(), 0) << Detail();
    EXPECT_EQ(Snapshot(Mng()), made);
  }
  // One version open per table; each earlier one ends the day before the
  // next starts.
  for (const char* t : {"RKETT", "RKITT", "RKOTT", "RKKTT", "RKIGT", "RKNPT", "RTTHT", "RTOHT", "RNKGT", "RNNNT",
                        "RNH2T", "RNF2T"}) {
    const std::string p = t;
    // All rows of a version share one span, so DISTINCT leaves one line per version. Dates written
    // year first sort as text in time order, which puts neighbouring versions side by side.
    auto spans = Texts(Mng(), "SELECT DISTINCT date(" + p + "_StartYMD) || ' ' || date(" + p + "_EndYMD) FROM " + p +
                                  " ORDER BY 1");
    ASSERT_FALSE(spans.empty()) << t;
    for (size_t i = 0; i + 1 < spans.size(); ++i) {
      // The database works out the day before, so month lengths and leap years are taken care of.
      // For RKOTT a version starting on 2020-09-01 requires the one before it to end on
      // 2020-08-31.
      auto next = Texts(Mng(), "SELECT date('" + spans[i + 1].substr(0, 10) + "', '-1 day')");
      EXPECT_EQ(spans[i].substr(11), next[0]) << t;
    }
    EXPECT_EQ(spans.back().substr(11), "9999-12-31") << t;
  }
  EXPECT_EQ(Texts(Mng(), "SELECT date(RKOTT_EndYMD) FROM RKOTT WHERE RKOTT_No = 1 ORDER BY RKOTT_StartYMD"),
            (std::vector<std::string>{"2020-08-31", "9999-12-31"}));
  // RTBLT is not among the tables whose spans are checked above; here only its number of rows is.
  EXPECT_EQ(Texts(Mng(), "SELECT count(*) FROM RTBLT"), std::vector<std::string>{"7"});

  // Every grade row against the published tables.
  struct Version {
    // Two database tables share each published one: RKETT and RKITT are held against "health",
    // RKOTT and RKKTT against "pension".
    const char* table;
    const char* start;
    const char* kind;
  } versions[] = {
      {"RKETT", "2016-04-01", "health"},  {"RKITT", "2016-04-01", "health"},  {"RKOTT", "2016-10-01", "pension"},
      {"RKKTT", "2016-10-01", "pension"}, {"RKOTT", "2020-09-01", "pension"}, {"RKKTT", "2020-09-01", "pension"},
  };
  for (const Version& v : versions) {
    const std::vector<PublishedGrade> pub = ReadPublished(v.kind, v.start);
    // The shortest of these tables has 31 grades. The check stops a missing or misread data file
    // from leaving the loop below with nothing to compare.
    ASSERT_GE(pub.size(), 31u) << v.kind << " " << v.start;
    const std::string p = v.table;
    // BIGINT: the open upper bound of the top grade is past 32 bits.
    auto rows = Texts(Mng(), "SELECT " + p + "_No || ' ' || " + p + "_Tokyu || ' ' || CAST(" + p +
                                 "_HyojunKin AS BIGINT) || ' ' || CAST(" + p + "_KagenKin AS BIGINT) || ' ' || CAST(" +
                                 p + "_JogenKin AS BIGINT) FROM " + p + " WHERE date(" + p + "_StartYMD) = '" +
                                 v.start + "' ORDER BY " + p + "_No");
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(rows.size(), pub.size()) << v.table << " " << v.start;
    for (size_t i = 0; i < pub.size(); ++i) {
      // The published data gives lower limits only, so each upper bound is the next grade's lower
      // one. Lower limits of 0, 100 and 200 would give upper bounds of 100, 200 and the open
      // amount.
      const int64_t upper = i + 1 < pub.size() ? pub[i + 1].lower : 99999999999999LL;
      // The grade stands twice because the query returns both the _No and the _Tokyu column, and
      // in these versions both count from 1. Amounts here are plain yen, without the factor of
      // 10000 the reader's records carry.
      const std::string want = std::to_string(pub[i].grade) + " " + std::to_string(pub[i].grade) + " " +
                               std::to_string(pub[i].amount) + " " + std::to_string(pub[i].lower) + " " +
                               std::to_string(upper);
      EXPECT_EQ(rows[i], want) << v.table << " " << v.start;
    }
  }
}
