// The members of the employee, history and year-end tables that depart from
// the generic shape, seen through a fake data port: plain statements, whole
// yen, line tables, the history entries and the personal-number readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClTblAcr.h"
#include "FakePort.h"
#include "TblDef.h"

namespace {

// Drives ClTblAcr with records filled by hand and compares what reaches the fake port, character
// for character, with the expected statements. EmpTest installs the port for one test; the
// accessor's calls are recorded in port.calls, and Sent reads them back by position. Canned rows
// and results set on the port steer the return paths, so a test that reuses the port must clear or
// reset them between steps. In the text below a column's value shows its position, as PzanRecord
// fills it: column 7 is 107 and column 8 is -1008.
const char kPzanInsertText[] =
    "INSERT INTO PZANT(  PZANT_PayYM,  PZANT_ShainID,  PZANT_GroupID,  PZANT_CreateYMD,  PZANT_UpdateYMD,"
    "  PZANT_ZanKinInputMode,  PZANT_UsualOverworkTime1,  PZANT_UsualOverworkKin1,  PZANT_UsualOverworkTi"
    "me2,  PZANT_UsualOverworkKin2,  PZANT_UsualOverworkTime3,  PZANT_UsualOverworkKin3,  PZANT_UsualOver"
    "workTotalTime,  PZANT_UsualOverworkTotalKin,  PZANT_NightOverworkTime1,  PZANT_NightOverworkKin1,  P"
    "ZANT_NightOverworkTime2,  PZANT_NightOverworkKin2,  PZANT_NightOverworkTime3,  PZANT_NightOverworkKi"
    "n3,  PZANT_NightOverworkTotalTime,  PZANT_NightOverworkTotalKin,  PZANT_HolidayOverworkTime1,  PZANT"
    "_HolidayOverworkKin1,  PZANT_HolidayOverworkTime2,  PZANT_HolidayOverworkKin2,  PZANT_HolidayOverwor"
    "kTime3,  PZANT_HolidayOverworkKin3,  PZANT_HolidayOverworkTotalTime,  PZANT_HolidayOverworkTotalKin,"
    "  PZANT_HolidayNightOverworkTime1,  PZANT_HolidayNightOverworkKin1,  PZANT_HolidayNightOverworkTime2"
    ",  PZANT_HolidayNightOverworkKin2,  PZANT_HolidayNightOverworkTime3,  PZANT_HolidayNightOverworkKin3"
    ",  PZANT_HolidayNightOverworkTotalTime,  PZANT_HolidayNightOverworkTotalKin,  PZANT_LegalOverworkTim"
    "e1,  PZANT_LegalOverworkKin1,  PZANT_LegalOverworkTime2,  PZANT_LegalOverworkKin2,  PZANT_LegalOverw"
    "orkTime3,  PZANT_LegalOverworkKin3,  PZANT_LegalOverworkTotalTime,  PZANT_LegalOverworkTotalKin,  PZ"
    "ANT_SubstitutionYN,  PZANT_SubstitutionDay,  PZANT_SubstitutionZanTime,  PZANT_AcquisitionDay1,  PZA"
    "NT_AcquisitionDay2,  PZANT_SubstitutionCarryOver) VALUES(  202404, 15, 2, GetDate(), NULL, 1, 107, -"
    "1008, 109, -1010, 111, -1012, 113, -1014,  115, -1016, 117, -1018, 119, -1020, 121, -1022, 123, -102"
    "4, 125, -1026, 127, -1028,  129, -1030, 131, -1032, 133, -1034, 135, -1036, 137, -1038, 139, -1040, "
    "141, -1042,  143, -1044, 145, -1046, 47, 48, 49, 50, 51, 52) ";

// The two key columns and CreateYMD are missing from the SET list, so an update keeps the creation
// time. The WHERE clause spells PZANT_payYM with a small p; SQL does not mind, but this comparison
// is exact.
const char kPzanUpdateText[] =
    "UPDATE PZANT SET  PZANT_GroupID = 2,  PZANT_UpdateYMD = GetDate(),  PZANT_ZanKinInputMode = 1,  PZAN"
    "T_UsualOverworkTime1 = 107,  PZANT_UsualOverworkKin1 = -1008,  PZANT_UsualOverworkTime2 = 109,  PZAN"
    "T_UsualOverworkKin2 = -1010,  PZANT_UsualOverworkTime3 = 111,  PZANT_UsualOverworkKin3 = -1012,  PZA"
    "NT_UsualOverworkTotalTime = 113,  PZANT_UsualOverworkTotalKin = -1014,  PZANT_NightOverworkTime1 = 1"
    "15,  PZANT_NightOverworkKin1 = -1016,  PZANT_NightOverworkTime2 = 117,  PZANT_NightOverworkKin2 = -1"
    "018,  PZANT_NightOverworkTime3 = 119,  PZANT_NightOverworkKin3 = -1020,  PZANT_NightOverworkTotalTim"
    "e = 121,  PZANT_NightOverworkTotalKin = -1022,  PZANT_HolidayOverworkTime1 = 123,  PZANT_HolidayOver"
    "workKin1 = -1024,  PZANT_HolidayOverworkTime2 = 125,  PZANT_HolidayOverworkKin2 = -1026,  PZANT_Holi"
    "dayOverworkTime3 = 127,  PZANT_HolidayOverworkKin3 = -1028,  PZANT_HolidayOverworkTotalTime = 129,  "
    "PZANT_HolidayOverworkTotalKin = -1030,  PZANT_HolidayNightOverworkTime1 = 131,  PZANT_HolidayNightOv"
    "erworkKin1 = -1032,  PZANT_HolidayNightOverworkTime2 = 133,  PZANT_HolidayNightOverworkKin2 = -1034,"
    "  PZANT_HolidayNightOverworkTime3 = 135,  PZANT_HolidayNightOverworkKin3 = -1036,  PZANT_HolidayNigh"
    "tOverworkTotalTime = 137,  PZANT_HolidayNightOverworkTotalKin = -1038,  PZANT_LegalOverworkTime1 = 1"
    "39,  PZANT_LegalOverworkKin1 = -1040,  PZANT_LegalOverworkTime2 = 141,  PZANT_LegalOverworkKin2 = -1"
    "042,  PZANT_LegalOverworkTime3 = 143,  PZANT_LegalOverworkKin3 = -1044,  PZANT_LegalOverworkTotalTim"
    "e = 145,  PZANT_LegalOverworkTotalKin = -1046,  PZANT_SubstitutionYN = 47,  PZANT_SubstitutionDay = "
    "48,  PZANT_SubstitutionZanTime = 49,  PZANT_AcquisitionDay1 = 50,  PZANT_AcquisitionDay2 = 51,  PZAN"
    "T_SubstitutionCarryOver = 52 WHERE PZANT_payYM = 202404 AND PZANT_ShainID = 15";

// The ten counters are 0 because the insert is sent before the test fills them.
const char kTmesInsertText[] =
    "INSERT INTO TMEST(  TMEST_ShainID,  TMEST_CreateYMD,  TMEST_UpdateYMD,  TMEST_PayYM,  TMEST_Between4"
    "5and60,  TMEST_Over60,  TMEST_OverWorkTotalTimeA,  TMEST_OverWorkTotalTimeB,  TMEST_WorkTotalTime,  "
    "TMEST_SubstitutionLastMonth,  TMEST_SubstitutionMonthBeforeLast,  TMEST_Reserve1,  TMEST_Reserve2,  "
    "TMEST_Reserve3) VALUES(  12, GetDate(), NULL, 202504, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) ";

// The counters run from 1 to 10 in record order, so two swapped columns would show.
const char kTmesUpdateText[] =
    "UPDATE TMEST SET TMEST_UpdateYMD = GetDate(), TMEST_Between45and60 = 1, TMEST_Over60 = 2, TMEST_Over"
    "WorkTotalTimeA = 3, TMEST_OverWorkTotalTimeB = 4, TMEST_WorkTotalTime = 5, TMEST_SubstitutionLastMon"
    "th = 6, TMEST_SubstitutionMonthBeforeLast = 7, TMEST_Reserve1 = 8, TMEST_Reserve2 = 9, TMEST_Reserve"
    "3 = 10 WHERE TMEST_ShainID = 12 AND TMEST_PayYM = 202504";

// GoogleTest builds a new fixture for each test, so calls and canned rows start empty. The
// accessor is a shared instance that outlives the test; the port behind it is what changes.
struct EmpTest : ::testing::Test {
  ScopedFakePort fake;
  // Bound to a member of `fake`, which therefore has to be declared first.
  FakePort& port = fake.port;
  ClTblAcr* acr = ClTblAcr::Instance();
  // A statement that was not sent gives a readable mismatch here instead of an access past the end
  // of calls.
  std::string Sent(size_t i = 0) { return i < port.calls.size() ? port.calls[i].text : "<nothing>"; }
};

// Derives each value from its column number so that a skipped or swapped column changes the text.
// Plain numbers are 100 plus the column, amounts are minus 1000 minus the column, and columns from
// 47 on hold their own number.
StPZANINFO PzanRecord() {
  StPZANINFO r{};
  const dacr::TableDef& t = dacr::TableOf<StPZANINFO>();
  char* p = reinterpret_cast<char*>(&r);
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    uint32_t c = i + 1;  // column number
    const dacr::ColumnDef& d = t.columns[i];
    if (d.kind == dacr::ColKind::Date) {
      // The statements carry GetDate() or NULL in the date columns, so this value turning up in a
      // text would mean the record's own date was used.
      double v = 45383.5;  // never sent
      std::memcpy(p + d.offset, &v, 8);
    } else if (d.kind == dacr::ColKind::Cy) {
      // Sent undivided, as -1008 for column 8: in this record the amounts are already whole yen,
      // the form that SearchPzanInfo leaves behind.
      int64_t v = -static_cast<int64_t>(1000 + c);
      std::memcpy(p + d.offset, &v, 8);
    } else {
      // Columns 1 and 2 are the key, 202404 and 15. Columns 3 and 6 get small values of their own,
      // 2 and 1.
      int32_t v = c == 1 ? 202404 : c == 2 ? 15 : c == 3 ? 2 : c == 6 ? 1 : c >= 47 ? static_cast<int32_t>(c)
                                                                                        : static_cast<int32_t>(100 + c);
      std::memcpy(p + d.offset, &v, 4);
    }
  }
  return r;
}

// All four operations of this table are written out as SQL, with no exec of a procedure. The same
// record serves each of them, so the key in the WHERE clauses stays 202404 and 15.
TEST_F(EmpTest, OvertimeBreakdownSendsItsOwnStatements) {
  StPZANINFO r = PzanRecord();
  EXPECT_EQ(acr->InsertPzanInfo(&r, 0), 0);
  EXPECT_EQ(acr->UpdatePzanInfo(&r, 1), 0);
  EXPECT_EQ(acr->DeletePzanInfo(&r, 0), 0);
  // Stops the test here if a call is missing, because the lines below index port.calls directly.
  ASSERT_EQ(port.calls.size(), 3u);
  EXPECT_EQ(Sent(0), kPzanInsertText);
  EXPECT_EQ(Sent(1), kPzanUpdateText);
  EXPECT_EQ(Sent(2), "DELETE FROM PZANT WHERE PZANT_PayYM = 202404 AND PZANT_ShainID = 15");
  // The second argument of the update arrives at the port as the flag.
  EXPECT_EQ(port.calls[1].flag, 1);
  EXPECT_EQ(port.calls[0].selector, 1);
  acr->SearchPzanInfo(&r);
  EXPECT_EQ(Sent(3), "SELECT * FROM PZANT WHERE PZANT_PayYM = 202404 AND PZANT_ShainID = 15");
  // One bound item for each of the 52 columns.
  EXPECT_EQ(port.calls[3].items, 52u);
}

// The table holds currency in ten-thousandths, and a successful search divides the amounts in the
// caller's record by 10000.
TEST_F(EmpTest, OvertimeBreakdownReadsWholeYenTruncatedTowardZero) {
  struct Case {
    int64_t stored;  // currency as the table holds it
    int64_t yen;
  } cases[] = {{15000000, 1500}, {15005000, 1500}, {-15005000, -1500}, {-5000, 0}, {9999, 0}, {-10000, -1}};
  // The negative cases tell truncation from rounding down: -15005000 is -1500.5 yen and must read
  // -1500, not -1501, and -5000 must read 0, not -1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StPZANINFO row{};
    row.PayYM = 202404;
    // The first and the last amount columns, 8 and 46, so a conversion that stops short of either
    // end is caught.
    row.UsualOverworkKin1 = c.stored;
    row.LegalOverworkTotalKin = c.stored;
    row.UsualOverworkTime1 = 6000;  // times stay as they are
    // The port copies these bytes as the record, so the string must be exactly one record long.
    port.rows = {std::string(reinterpret_cast<char*>(&row), sizeof row)};
    StPZANINFO got{};
    ASSERT_EQ(acr->SearchPzanInfo(&got), 1);
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    EXPECT_EQ(+got.UsualOverworkKin1, c.yen);
    EXPECT_EQ(+got.LegalOverworkTotalKin, c.yen);
    EXPECT_EQ(+got.UsualOverworkTime1, 6000);
  }
  // Nothing found, or the read failed: the record is as it was, undivided.
  port.rows.clear();
  StPZANINFO keep{};
  // 1500 divided by 10000 would be 0, so a conversion run without a row read could not go
  // unnoticed.
  keep.UsualOverworkKin1 = 1500;
  EXPECT_EQ(acr->SearchPzanInfo(&keep), 0);
  EXPECT_EQ(+keep.UsualOverworkKin1, 1500);
  // A negative result from opening the recordset comes back to the caller unchanged.
  port.readResult = -10250;
  EXPECT_EQ(acr->SearchPzanInfo(&keep), -10250);
  EXPECT_EQ(+keep.UsualOverworkKin1, 1500);
}

TEST_F(EmpTest, OvertimeSummarySendsItsOwnStatements) {
  StTMESINFO r{};
  r.ShainID = 12, r.PayYM = 202504;
  // Days counted from 1899-12-30, the DATE form. The expected texts have GetDate() and NULL in
  // their place.
  r.CreateYMD = 45000.0, r.UpdateYMD = 45001.0;  // never sent
  EXPECT_EQ(acr->InsertTmesInfo(&r, 0), 0);
  // Ten counters from Between45and60 on, written as bytes: the record is packed.
  char* v = reinterpret_cast<char*>(&r.Between45and60);
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t n = i + 1;
    // Relies on the ten counters lying next to each other in the record, four bytes apiece.
    std::memcpy(v + i * sizeof n, &n, sizeof n);
  }
  EXPECT_EQ(acr->UpdateTmesInfo(&r, 0), 0);
  EXPECT_EQ(acr->DeleteTmesInfo(&r, 0), 0);
  // Sends the same two-column condition as the delete; the counters set above play no part in it.
  acr->SearchTmesInfo(&r);
  EXPECT_EQ(Sent(0), kTmesInsertText);
  EXPECT_EQ(Sent(1), kTmesUpdateText);
  EXPECT_EQ(Sent(2), "DELETE FROM TMEST WHERE TMEST_ShainID = 12 AND TMEST_PayYM = 202504");
  EXPECT_EQ(Sent(3), "SELECT * FROM TMEST WHERE TMEST_ShainID = 12 AND TMEST_PayYM = 202504");
  // A missing time keeps its sign.
  r.ShainID = -1;
  acr->DeleteTmesInfo(&r, 0);
  EXPECT_EQ(Sent(4), "DELETE FROM TMEST WHERE TMEST_ShainID = -1 AND TMEST_PayYM = 202504");
}

// Unlike the overtime breakdown, these amounts are still in ten-thousandths in the record and are
// divided on the way out.
TEST_F(EmpTest, OvertimeUnitPricesQuoteTheItemAndSendWholeYen) {
  StSZANINFO r{};
  r.ShainID = 7;
  // The quote must be doubled in each of the four statements, or it would end the literal early.
  std::strcpy(r.ItemID, "1'2");
  r.GroupID = 1;
  // The three amounts cover a positive fraction, a negative one below a yen and one above:
  // 1234.5678 is sent as 1234, -0.5 as 0 and -1.5 as -1.
  r.OverworkTanka1 = 12345678;  // 1234.5678 yen
  r.OverworkTanka2 = -5000;     // -0.5 yen
  r.OverworkTanka3 = -15000;
  acr->InsertSzanInfo(&r, 0);
  acr->UpdateSzanInfo(&r, 0);
  acr->DeleteSzanInfo(&r, 0);
  acr->SearchSzanInfo(&r);
  EXPECT_EQ(Sent(0),
            "INSERT INTO SZANT(  SZANT_ShainID,  SZANT_ItemID,  SZANT_GroupID,  SZANT_CreateYMD,  SZANT_UpdateYMD,  "
            "SZANT_OverworkTanka1,  SZANT_OverworkTanka2,  SZANT_OverworkTanka3) VALUES(  7, '1''2', 1, GetDate(), "
            "NULL, 1234, 0, -1) ");
  EXPECT_EQ(Sent(1),
            "UPDATE SZANT SET SZANT_GroupID = 1, SZANT_UpdateYMD = GetDate(), SZANT_OverworkTanka1 = 1234, "
            "SZANT_OverworkTanka2 = 0, SZANT_OverworkTanka3 = -1 WHERE SZANT_ShainID = 7 AND SZANT_ItemID = '1''2'");
  EXPECT_EQ(Sent(2), "DELETE FROM SZANT WHERE SZANT_ShainID = 7 AND SZANT_ItemID = '1''2'");
  EXPECT_EQ(Sent(3), "SELECT * FROM SZANT WHERE SZANT_ShainID = 7 AND SZANT_ItemID = '1''2'");
}

// Insert and update are plain statements here, while search and delete go through the procedures
// with the key 15,2.
TEST_F(EmpTest, DependantsWriteTheirFirst35ColumnsByPlainStatements) {
  StKFUYINFO r{};
  r.ShainID = 15, r.Oiban = 2;
  std::strcpy(r.HifuyoshaName, "O'Neil");
  r.IncomeColumn = 1234567;     // 123.4567 yen
  r.HifuyoStartYMD = 45383.0;   // 2024-04-01
  // Filled beyond the last written column on purpose, so that its name or its value appearing in
  // the insert gives it away.
  r.Nensyu = 50000000;          // column 42: not written
  std::strcpy(r.TelNum, "03");  // column 38: not written
  r.DoukyoKubun = 9;            // column 35: the last written
  EXPECT_EQ(acr->InsertKfuyInfo(&r, 1), 0);
  EXPECT_EQ(acr->UpdateKfuyInfo(&r, 0), 0);
  acr->SearchKfuyInfo(&r);
  acr->DeleteKfuyInfo(&r, 0);
  std::string ins = Sent(0), upd = Sent(1);
  // rfind with position 0 matches at the start alone, so this checks how the statement begins.
  EXPECT_EQ(ins.rfind("INSERT INTO KFUYT (KFUYT_ShainID, KFUYT_Oiban, KFUYT_CreateYMD, KFUYT_UpDateYMD, KFUYT_PrintYN,", 0),
            0u);
  // A date of zero is written here as day zero, 1899-12-30, whereas the procedure calls send NULL
  // for it. 1234567 becomes 123, whole yen.
  EXPECT_NE(ins.find("KFUYT_DoukyoKubun) VALUES (15, 2, GetDate(), NULL, 0, 'O''Neil', '', '1899-12-30 00:00:00', 0, "
                     "'', '2024-04-01 00:00:00', '1899-12-30 00:00:00', '', 123, "),
            std::string::npos)
      << ins;
  // The closing bracket straight after the 9 shows that column 35 ends the value list.
  EXPECT_EQ(ins.substr(ins.size() - 4), ", 9)");
  // 5000 is the amount in Nensyu as whole yen, 50000000 / 10000, so its value is looked for as
  // well as its name.
  for (const char* absent : {"KFUYT_Apply", "KFUYT_TelNum", "KFUYT_Nensyu", "KFUYT_RelationDetail", "5000"})
    EXPECT_EQ(ins.find(absent), std::string::npos) << absent;
  // The update repeats the key columns in its SET list, unlike the one for PZANT.
  EXPECT_EQ(upd.rfind("UPDATE KFUYT SET KFUYT_ShainID = 15, KFUYT_Oiban = 2, KFUYT_UpDateYMD = GetDate(), ", 0), 0u);
  EXPECT_EQ(upd.find("KFUYT_CreateYMD"), std::string::npos);
  EXPECT_EQ(upd.find("KFUYT_TelNum"), std::string::npos);
  // The 9 of column 35 is followed directly by WHERE, so the update stops at the same column as
  // the insert.
  EXPECT_NE(upd.find("KFUYT_DoukyoKubun = 9 WHERE KFUYT_ShainID = 15 AND KFUYT_Oiban = 2"), std::string::npos);
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_SearchKfuyInfo 15,2");
  EXPECT_EQ(Sent(3), "exec kwen_sp_DACR_DeleteKfuyInfo 15,2");
  EXPECT_EQ(port.calls[0].flag, 1);
}

TEST_F(EmpTest, LineTablesCopyNoMoreRowsThanTheCallerHasRoomFor) {
  // KCode numbers the rows 1 to 3, which shows below which of them were copied and where to.
  for (int i = 1; i <= 3; ++i) {
    StNT33INFO r{};
    r.NenchoYY = 2025, r.KCode = i;
    port.AddRow(r);
  }
  StNT33INFO out[3] = {};
  out[2].KCode = 99;  // beyond the room given
  // The first element of the output array also carries the search key, so it is filled before the
  // call and overwritten by it.
  std::strcpy(out[0].SankoShainID, "A'1");
  out[0].NenchoYY = 2025;
  // The result can exceed the room given: a caller must limit its own loop to the smaller of the
  // two.
  EXPECT_EQ(acr->SearchNt33Info(out, 2), 3);  // rows found; two copied
  EXPECT_EQ(+out[0].KCode, 1);
  EXPECT_EQ(+out[1].KCode, 2);
  EXPECT_EQ(+out[2].KCode, 99);
  EXPECT_EQ(Sent(), "exec kwen_sp_DACR_SearchNt33Info 2025,'A''1'");
  // The one-argument form fills one record only.
  StNT33INFO one[2] = {};
  one[1].KCode = 99;
  // Still reports 3 rows, though room for one record is assumed.
  EXPECT_EQ(acr->SearchNt33Info(one), 3);
  EXPECT_EQ(+one[0].KCode, 1);
  EXPECT_EQ(+one[1].KCode, 99);
  // No room is no call.
  size_t sent = port.calls.size();
  EXPECT_EQ(acr->SearchNt12Info(nullptr, 5), -10007);
  StNT12INFO r{};
  EXPECT_EQ(acr->SearchNt12Info(&r, 0), -10007);
  // The count taken before the two refused calls is unchanged, so neither reached the port.
  EXPECT_EQ(port.calls.size(), sent);
  // Delete names every line by the key; the line code travels in the
  // all-columns text only.
  StNT32INFO l{};
  l.NenchoYY = 2025, l.LCode = 7;
  std::strcpy(l.SankoShainID, "A001");
  acr->DeleteNt32Info(&l, 0);
  // LCode is 7 in the record but absent here, so the text covers all lines of this key.
  EXPECT_EQ(Sent(sent), "exec kwen_sp_DACR_DeleteNt32Info 2025,'A001'");
  acr->UpdateNt32Info(&l, 0);
  // The line code follows the key as third value; the dates left at zero go as NULL.
  EXPECT_EQ(Sent(sent + 1).rfind("exec kwen_sp_DACR_UpdateNt32Info 2025,'A001',7,NULL,NULL,", 0), 0u);
}

TEST_F(EmpTest, HistoryMaxOrderAsksTheRightTableWithTheRightValues) {
  struct Case {
    // An employee of -1 asks over all employees; 0 is passed on like any other number, as the last
    // case shows.
    long shain, history;
    // History 1005 is asked of Spict, 1010 and 1030 of Ssimt. With -1 the Ssimt question changes
    // to GetSsimtMaxMax, which takes the history alone, while the Spict one keeps its name and
    // both values.
    const char* text;
  } cases[] = {
      {15, 1030, "exec kwen_sp_DACR_GetSsimtMaxOrder 15,1030"},
      {-1, 1030, "exec kwen_sp_DACR_GetSsimtMaxMax 1030"},
      {15, 1005, "exec kwen_sp_DACR_GetSpictMaxOrder 15,1005"},
      // Over all employees the history item still goes in its own place.
      {-1, 1005, "exec kwen_sp_DACR_GetSpictMaxOrder -1,1005"},
      {0, 1010, "exec kwen_sp_DACR_GetSsimtMaxOrder 0,1010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    port.calls.clear();
    int32_t max = 4;
    // One raw 32-bit number stands for the whole row, matching the single bound item checked
    // below.
    port.rows = {std::string(reinterpret_cast<char*>(&max), 4)};
    EXPECT_EQ(acr->GetHistoryMaxOrder(c.shain, c.history), 4);
    EXPECT_EQ(Sent(), c.text);
    EXPECT_EQ(port.calls[0].selector, 1);
    EXPECT_EQ(port.calls[0].items, 1u);
    port.rows.clear();
    // No row is an answer of 0, not an error, which differs from the negative result of a failed
    // read.
    EXPECT_EQ(acr->GetHistoryMaxOrder(c.shain, c.history), 0);  // none
  }
  port.readResult = -10250;
  EXPECT_EQ(acr->GetHistoryMaxOrder(15, 1030), -10250);
}

TEST_F(EmpTest, GenerateHistorySendsItsStepsInOneTransaction) {
  struct Case {
    // Decides the steps: 1005 runs GenerateSpic, 1030 runs GenerateSsim, and 1010 runs both,
    // GenerateSsim first.
    long history;
    // The order counts, and so does the prefix: these procedures begin with kqel, not with the
    // kwen of the table operations.
    std::vector<std::string> texts;
  } cases[] = {
      {1005, {"exec kqel_sp_DACR_GenerateSpic 15,1005,1005140,3,0"}},
      {1010, {"exec kqel_sp_DACR_GenerateSsim 15,1010,3", "exec kqel_sp_DACR_GenerateSpic 15,1010,1010055,3,0"}},
      {1030, {"exec kqel_sp_DACR_GenerateSsim 15,1030,3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    port.calls.clear();
    port.begins = port.commits = port.rollbacks = 0;
    EXPECT_EQ(acr->GenerateHistory(15, c.history, 3, 0), 0);
    std::vector<std::string> sent;
    for (auto& call : port.calls) {
      sent.push_back(call.text);
      EXPECT_EQ(call.flag, 0);
    }
    // Comparing whole vectors checks the number and the order of the steps along with their texts.
    EXPECT_EQ(sent, c.texts);
    EXPECT_EQ(port.begins, 1);
    EXPECT_EQ(port.commits, 1);
    EXPECT_EQ(port.rollbacks, 0);
  }
  // A failing step stops the run and undoes what went before.
  port.calls.clear();
  port.begins = port.commits = 0;
  // The port goes on counting writes from the loop above, so the count must return to 0 for
  // failWriteAt to mean a step of this run.
  port.writes = 0;
  port.writeResult = -10250;
  // Index 1 is the second step, so the first has already succeeded when the failure comes.
  port.failWriteAt = 1;
  EXPECT_EQ(acr->GenerateHistory(15, 1010, 3, 1), -10250);
  // The failed write is recorded too, which makes two calls.
  EXPECT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(port.commits, 0);
  // The last pass of the loop left this count at 0, so the 1 belongs to the failed run.
  EXPECT_EQ(port.rollbacks, 1);
  // The first step failing sends nothing more.
  port.calls.clear();
  port.writes = 0;
  port.failWriteAt = 0;
  EXPECT_EQ(acr->GenerateHistory(15, 1010, 3, 1), -10250);
  // With the first write refused, the GenerateSpic step of 1010 is never sent.
  EXPECT_EQ(port.calls.size(), 1u);
  // Inside the caller's transaction the caller commits or rolls back.
  port.calls.clear();
  port.writes = 0;
  // With -1 each write returns writeResult, so that has to be set back to 0 as well for the run to
  // succeed.
  port.failWriteAt = -1;
  port.writeResult = 0;
  // The accessor takes a count above zero as a transaction opened by its caller.
  port.transCount = 1;
  port.begins = port.commits = port.rollbacks = 0;
  EXPECT_EQ(acr->GenerateHistory(15, 1030, 4, 0), 0);
  // None of the counts can be negative, so a sum of 0 means that no begin, commit or rollback was
  // made.
  EXPECT_EQ(port.begins + port.commits + port.rollbacks, 0);
}

// These members send fixed argument lists picked from the record, not its columns in table order.
TEST_F(EmpTest, EntryOperationsAndHistoryValues) {
  EXPECT_EQ(acr->ReNumberSsim(15, 1030, 3, 2), 0);
  EXPECT_EQ(acr->DeleteSsim(15, 1030, 4), 0);
  StSSIMINFO r{};
  // SubID is left out of the text, where DiscreteNo follows HistoryID directly.
  r.ShainID = 15, r.HistoryID = 1030, r.SubID = 10, r.DiscreteNo = 1030010, r.DispOrder = 2;
  r.CodeValue1 = 3, r.CodeValue2 = -1;
  std::strcpy(r.TextValue1, "O'Neil");
  r.DateValue1 = 45383.0;
  // 1500.5 yen in ten-thousandths, sent as 1500.
  r.AmountValue1 = 15005000;
  r.ValueKind = 5, r.NumValue = 77;  // not sent
  EXPECT_EQ(acr->UpdateHistory(&r, 1), 0);
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_ReNumberSsim 15,1030,3,2");
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_DeleteSsim 15,1030,4");
  // The second text, date and amount were left empty and go as '', NULL and 0, so the procedure
  // gets twelve values whatever is filled in.
  EXPECT_EQ(Sent(2),
            "exec kwen_sp_DACR_UpdateSsimt 15,1030,1030010,2,3,-1,'O''Neil','','2024-04-01 00:00:00',NULL,1500,0");
  // UpdateHistory was given 1 as its second argument, yet the port sees flag 0 for all three
  // calls.
  for (auto& c : port.calls) EXPECT_EQ(c.flag, 0);
  EXPECT_EQ(acr->UpdateHistory(nullptr, 0), -10007);

  // A handle and a count that are plainly not empty, so the checks below prove that both are reset
  // when no row is found.
  HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
  long n = 5;
  EXPECT_EQ(acr->GetAllSsimInfo(&h, &n, 15, 1030), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Sent(3), "exec kwen_sp_DACR_GetAllSsimInfo 15,1030");
  EXPECT_EQ(acr->GetOneSsimInfo(&h, &n, 15, 1020, 2), 0);
  EXPECT_EQ(Sent(4), "exec kwen_sp_DACR_GetOneSsimInfo 15,1020,2");
  EXPECT_EQ(port.calls[4].items, 21u);
  // Either output pointer being null is refused, here the handle and in the next line the count.
  EXPECT_EQ(acr->GetAllSsimInfo(nullptr, &n, 15, 1030), -10007);
  EXPECT_EQ(acr->GetOneSsimInfo(&h, nullptr, 15, 1030, 1), -10007);
}

TEST_F(EmpTest, PersonalNumberRowsByIdentifierAndMoves) {
  StMNHTINFO r{};
  // Differs from the row's 9, so the check below can tell whether the record was replaced.
  r.ShainID = 3;
  // Braces go into the literal as they are; the quote between them is doubled.
  std::strcpy(r.GUID, "{A'B}");
  StMNHTINFO row{};
  row.ShainID = 9, row.PeriodEnd = 99991231;
  std::strcpy(row.GUID, "{A'B}");
  port.AddRow(row);
  EXPECT_EQ(acr->SearchMnhtInfoByGUID(&r), 1);
  EXPECT_EQ(+r.ShainID, 9);  // the whole record is the row found
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_SearchMnhtInfoByGUID '{A''B}'");
  EXPECT_EQ(port.calls[0].items, 17u);
  StMNHTINFO empty{};
  // An empty identifier is not refused: it is sent as an empty literal.
  acr->SearchMnhtInfoByGUID(&empty);
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_SearchMnhtInfoByGUID ''");
  // The first four arguments form the text in the order given, and the fifth arrives as the flag.
  EXPECT_EQ(acr->UpdateDispOrderMnht(15, 99991231, 3, 2, 1), 0);
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_UpdateDispOrderMnht 15,99991231,3,2");
  EXPECT_EQ(port.calls[2].flag, 1);
  EXPECT_EQ(acr->SearchMnhtInfoByGUID(nullptr), -10007);
  // The log takes inserts only, with every column.
  StMNLGINFO log{};
  log.DATT_No = 1;
  std::strcpy(log.Contents2, "x");
  EXPECT_EQ(acr->InsertMnlgInfo(&log, 0), 0);
  // Four numbers and then six texts, with Contents2 as the last column.
  EXPECT_EQ(Sent(3), "exec kwen_sp_DACR_InsertMnlgInfo 1,0,0,0,'','','','','','x'");
  EXPECT_EQ(acr->InsertMnlgInfo(nullptr, 0), -10007);
}

// Covers members with plain statements as well as members that call procedures; a null record
// gives -10007 from each before anything reaches the port.
TEST_F(EmpTest, NullRecordsSendNothing) {
  EXPECT_EQ(acr->SearchPzanInfo(nullptr), -10007);
  EXPECT_EQ(acr->InsertPzanInfo(nullptr, 0), -10007);
  EXPECT_EQ(acr->UpdateTmesInfo(nullptr, 0), -10007);
  EXPECT_EQ(acr->DeleteSzanInfo(nullptr, 0), -10007);
  EXPECT_EQ(acr->InsertKfuyInfo(nullptr, 0), -10007);
  EXPECT_EQ(acr->UpdateKfuyInfo(nullptr, 0), -10007);
  EXPECT_EQ(acr->SearchShedInfo(nullptr), -10007);
  EXPECT_EQ(acr->InsertNt11Info(nullptr, 0), -10007);
  EXPECT_TRUE(port.calls.empty());
}

// Each table's key text holds its key columns alone, in key order, with each value in the literal
// form of its kind.
TEST_F(EmpTest, KeyTextsOfThePayAndYearEndTables) {
  StPHEDINFO phed{};
  phed.PayYM = 202404, phed.ShainID = 15;
  acr->SearchPhedInfo(&phed);
  StPSKJINFO pskj{};
  pskj.PayYM = 202404, pskj.ShainId = 15;
  std::strcpy(pskj.ItemId, "11001");
  acr->SearchPskjInfo(&pskj);
  StBBNKINFO bbnk{};
  // GroupID is 7 here but is not part of the key, so the expected text goes from 15 straight to 2.
  bbnk.ShoriYearCount = 201502, bbnk.ShainId = 15, bbnk.GroupID = 7, bbnk.FurikomiNo = 2;
  acr->DeleteBbnkInfo(&bbnk, 0);
  StTRANINFO tran{};
  // A date as part of the key is sent as a quoted date-time.
  tran.ShainID = 4, tran.TimeCardMonthYMD = 45383.0;
  acr->SearchTranInfo(&tran);
  StNSUMINFO nsum{};
  nsum.NenchoYY = 2011, nsum.LocationCode = 11002;
  acr->SearchNsumInfo(&nsum);
  StNT81INFO nt81{};
  nt81.NenchoYY = 2025;
  std::strcpy(nt81.SankoShainID, "A001");
  acr->SearchNt81Info(&nt81);
  StSKININFO skin{};
  skin.ShainID = 3;
  // The date in this key was left at zero and goes as NULL, so the text still has both values.
  acr->DeleteSkinInfo(&skin, 0);
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_SearchPhedInfo 202404,15");
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_SearchPskjInfo 202404,15,'11001'");
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_DeleteBbnkInfo 201502,15,2");
  EXPECT_EQ(Sent(3), "exec kwen_sp_DACR_SearchTranInfo 4,'2024-04-01 00:00:00'");
  EXPECT_EQ(Sent(4), "exec kwen_sp_DACR_SearchNsumInfo 2011,11002");
  EXPECT_EQ(Sent(5), "exec kwen_sp_DACR_SearchNt81Info 2025,'A001'");
  EXPECT_EQ(Sent(6), "exec kwen_sp_DACR_DeleteSkinInfo 3,NULL");
  EXPECT_EQ(port.calls[0].items, 122u);
  // NT11T sends its twenty child entries in entry order, each whole.
  StNT11INFO nt11{};
  // Entries 0, 1 and 19 each get one value in a different field, which marks where an entry starts
  // and how long it is.
  std::strcpy(nt11.Jido[0].JidoName, "a");
  nt11.Jido[1].JidoShotokuKin = 20000;
  nt11.Jido[19].JidoChangeReasonCode = 9;
  acr->InsertNt11Info(&nt11, 0);
  std::string t = Sent(7);
  // Each entry takes five values: 'a',0,0,0,'' is entry 0 and '',2,0,0,'' is entry 1, where 20000
  // has become 2 whole yen.
  EXPECT_NE(t.find(",'a',0,0,0,'','',2,0,0,'',"), std::string::npos);
  // The last entry is '',0,0,9,'' with the reason code in fourth place; the NULL after it already
  // belongs to the next column.
  EXPECT_NE(t.find(",'',0,0,9,'',NULL,''"), std::string::npos);
}

}  // namespace
