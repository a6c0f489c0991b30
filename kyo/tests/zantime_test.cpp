// The overtime entry's data access and processing on a company database:
// the calls it sends, the substitute-holiday rules, the limit, the months,
// the locks, the engine's choice, and saving (only what changed, all or
// nothing, the past ledger's month only, nothing before the introduction).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClPayZanTimeAccess.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "zantime_fixture.h"

namespace {

using zantest::Dtl;
using zantest::kHour;

class ZanTime : public zantest::ZanDb {};

TEST_F(ZanTime, YearEndListIsReadByThePayMonthsProcedure) {
  Row("NDATT", {{"NenchoYY", "2020"}, {"ShainID", "1"}, {"KakuteizumiFlag", "1"}, {"NenchoHaneiPayYM", "202101"}});
  Row("NDATT", {{"NenchoYY", "2020"}, {"ShainID", "2"}, {"KakuteizumiFlag", "1"}, {"NenchoHaneiPayYM", "202012"}});
  struct Case {
    long ym;
    const char* text;
    long shain;  // the one listed
  } cases[] = {
      {202101, "{call kwen_sp_S020_GetNenchoStaffId1(2021)}", 1},
      {202012, "{call kwen_sp_S020_GetNenchoStaffId2(2020)}", 2},
      {202006, "{call kwen_sp_S020_ReadNenchoStaffIdx(2020)}", 0},
  };
  for (const Case& c : cases) {
    ClPayZanTimeAccess a;
    HGLOBAL h = nullptr;
    long n = -1;
    ASSERT_EQ(a.ReadNenchoStaffIdx(&h, c.ym, &n), 0) << Dtl();
    EXPECT_STREQ(a.LastText(), c.text);
    ASSERT_EQ(n, c.shain ? 1 : 0) << c.ym;
    if (h) {
      EXPECT_EQ(*static_cast<int32_t*>(GlobalLock(h)), c.shain);
      GlobalUnlock(h);
      GlobalFree(h);
    }
  }
}

TEST_F(ZanTime, ItemReadersSmallEnterpriseFlagAndMissingMasterRows) {
  ClPayZanTimeAccess a;
  HGLOBAL h = nullptr;
  long n = 0;
  ASSERT_EQ(a.ReadShikyuFreeInfo(&h, 1, &n), 0) << Dtl();
  EXPECT_STREQ(a.LastText(), "{call kwen_sp_S020_ReadItemFreeInfo2(1, 2)}");
  ASSERT_EQ(n, 1);
  GlobalFree(h);
  EXPECT_EQ(a.ReadKoujyoFreeInfo(&h, 9, &n), 0) << "a group without free items";
  EXPECT_EQ(n, 0);
  EXPECT_EQ(h, nullptr);
  long flag = -1;
  ASSERT_EQ(a.GetItemShokibo(&flag, "22001"), 0) << Dtl();
  EXPECT_EQ(flag, 1) << "a one-row result is read from its first row";
  EXPECT_STREQ(a.LastText(), "{call kwen_sp_S020_GetItemShokibo('22001')}");
  ASSERT_EQ(a.GetItemShokibo(&flag, "99999"), 0);
  EXPECT_EQ(flag, 0);
  Exec("DELETE FROM ITEMT WHERE ITEMT_ItemType = 2 AND ITEMT_SysFreeType = 1");
  EXPECT_EQ(a.ReadShikyuSystemInfo(&h, 1, &n), -10355);
  EXPECT_EQ(h, nullptr);
  long missing[] = {1, 7};
  EXPECT_EQ(a.ReadStaffIdx(&h, missing, 2), -10031) << "an id without a master row";
  EXPECT_EQ(h, nullptr);
  StITEMINFO item{};
  ASSERT_EQ(a.CheckInsertDayKind(13, &item, &n), 0) << Dtl();
  EXPECT_STREQ(a.LastText(), "{call kwen_sp_I020_Search_ITEMT( 1, 1, 2, 4, 13 )}");
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(item.ItemID, "24013");
  ASSERT_EQ(a.CheckInsertGITMT(1, "24013", &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(a.CheckInsertGITMT(2, "24013", &n), 0);
  EXPECT_EQ(n, 0);
}

// A block's bytes and its count, to compare two reads of it.
template <class Record>
std::string ZanBytes(HGLOBAL h, long n) {
  std::string s = std::to_string(n) + ":";
  if (h) {
    s.append(static_cast<const char*>(GlobalLock(h)), static_cast<size_t>(n) * sizeof(Record));
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return s;
}

// The loading reads its list's rows a table at a time: each reader of one
// employee gives from those rows, byte for byte and in the same order, what
// its own statement gives (currency of the overtime rows as whole yen
// included), and sends no statement while it does; an employee outside the
// list, or another month, is read as before.
TEST_F(ZanTime, TheListsRowsReadAtOnceAreWhatEachEmployeesReadsGive) {
  Employee(3, "残業三郎");
  Row("SSKJT", {{"ShainId", "1"}, {"ItemId", "'23001'"}, {"Amount", "700"}});
  Row("SSKJT", {{"ShainId", "1"}, {"ItemId", "'12006'"}, {"Amount", "1"}});
  Row("SSKJT", {{"ShainId", "1"}, {"ItemId", "'13001'"}, {"Amount", "9000"}});
  Row("SSKJT", {{"ShainId", "2"}, {"ItemId", "'23001'"}, {"Amount", "800"}});
  Row("SZANT", {{"ShainID", "2"}, {"ItemID", "'12012'"}, {"GroupID", "1"}, {"OverworkTanka1", "1100"}});
  Row("SZANT", {{"ShainID", "2"}, {"ItemID", "'12006'"}, {"GroupID", "1"}, {"OverworkTanka1", "1300"}});
  for (const char* no : {"2", "1"})
    Row("PBNKT", {{"PayYM", "202404"}, {"ShainId", "1"}, {"FurikomiNo", no}, {"DestBankCode", no}});
  Row("PBNKT", {{"PayYM", "202403"}, {"ShainId", "1"}, {"FurikomiNo", "1"}});
  Phed(202404, 1, [&](StPHEDINFO& m) {
    m.PayLock = 1;
    m.SubstitutionHolidayTime = 3000;
  });
  Phed(202403, 1, [&](StPHEDINFO& m) { m.SubstitutionHolidayTime = 1500; });
  Phed(202402, 2);
  Pzan(202404, 1, [&](StPZANINFO& m) {
    m.UsualOverworkTime1 = kHour;
    m.UsualOverworkKin1 = wmgen::Yen(13125);
  });
  Pzan(202402, 2, [&](StPZANINFO& m) { m.SubstitutionDay = 100; });
  Pzan(202401, 2);
  for (const char* id : {"22001", "12006"})
    Row("PSKJT", {{"PayYM", "202404"}, {"ShainId", "1"}, {"ItemId", std::string("'") + id + "'"}, {"Amount", "4000"}});
  Row("PSKJT", {{"PayYM", "202403"}, {"ShainId", "2"}, {"ItemId", "'23001'"}, {"Amount", "800"}});
  Row("PKINT",
      {{"PayYM", "202404"}, {"ShainId", "2"}, {"KintaiId", "'24013'"}, {"DayKind", "13"}, {"TimeCount", "30"}});
  auto reads = [](ClPayZanTimeAccess& a, long id, bool otherMonth = true) {
    std::string s;
    HGLOBAL h = nullptr;
    long n = 0;
    EXPECT_EQ(a.GetShedInfo(&h, id, &n), 0);
    s += ZanBytes<StSHEDINFO>(h, n);
    for (auto reader : {&ClPayZanTimeAccess::ReadSskuInfo, &ClPayZanTimeAccess::ReadSkojInfo,
                        &ClPayZanTimeAccess::ReadStanInfo}) {
      EXPECT_EQ((a.*reader)(&h, id, &n), 0);
      s += ZanBytes<StSSKJINFO>(h, n);
    }
    EXPECT_EQ(a.ReadSzanInfo(&h, id, &n), 0);
    s += ZanBytes<StSZANINFO>(h, n);
    for (long ym : {202404L, 202403L}) {
      if (ym == 202403 && !otherMonth) break;  // transfers and item rows: the month's only
      for (const char* item : {"22001", "12006", "23001", "99999"}) {
        StPSKJINFO pay{};
        pay.Amount = 7;  // left as it is without a row
        EXPECT_EQ(a.GetPskjItem(&pay, ym, id, item, &n), 0);
        s += std::to_string(n) + std::string(reinterpret_cast<const char*>(&pay), sizeof pay);
      }
      for (const char* item : {"24013", "99999"}) {
        StPKININFO att{};
        EXPECT_EQ(a.GetPkinItem(&att, ym, id, item, &n), 0);
        s += std::to_string(n) + std::string(reinterpret_cast<const char*>(&att), sizeof att);
      }
      StPBNKINFO banks[3] = {};
      EXPECT_EQ(a.ReadPbnkInfo(banks, ym, id, &n, 3), 0);
      s += std::to_string(n) + std::string(reinterpret_cast<const char*>(banks), sizeof banks);
    }
    for (long ym : {202404L, 202403L, 202402L, 202401L}) {
      if (ym == 202401 && !otherMonth) break;
      EXPECT_EQ(a.ReadPhedInfo(&h, ym, id, &n, 1), 0);
      s += ZanBytes<StPHEDINFO>(h, n > 0 ? n : 1);
      StPHEDINFO ph{};
      ph.PayYM = int32_t(ym), ph.ShainID = int32_t(id);
      s += std::to_string(a.SearchPhed(&ph)) + std::string(reinterpret_cast<const char*>(&ph), sizeof ph);
      StPZANINFO z{};
      z.PayYM = int32_t(ym), z.ShainID = int32_t(id);
      s += std::to_string(a.SearchPzan(&z)) + std::string(reinterpret_cast<const char*>(&z), sizeof z);
    }
    return s;
  };
  ClPayZanTimeAccess a;
  std::map<long, std::string> alone;
  for (long id : {1, 2, 3, 4}) alone[id] = reads(a, id);
  long list[] = {3, 1, 2};
  ASSERT_EQ(a.BeginBatch(list, 3, 202404, 202403, 202402), 0) << Dtl();
  for (long id : {1, 2, 3}) {
    const std::string sent = a.LastText();
    reads(a, id, false);
    EXPECT_EQ(a.LastText(), sent) << "a statement was sent for " << id;
    EXPECT_EQ(reads(a, id), alone[id]) << id;
  }
  EXPECT_EQ(reads(a, 4), alone[4]) << "outside the list";
  a.EndBatch();
  EXPECT_EQ(reads(a, 1), alone[1]);
  StPZANINFO z{};
  z.PayYM = 202404, z.ShainID = 1;
  ASSERT_EQ(a.SearchPzan(&z), 1);
  EXPECT_EQ(+z.UsualOverworkKin1, 13125);
  // The list in the order asked, whatever the ids' order.
  HGLOBAL h = nullptr;
  ASSERT_EQ(a.ReadStaffIdx(&h, list, 3), 0) << Dtl();
  const auto* e = static_cast<const StPAYZANSTAFFINDEX*>(GlobalLock(h));
  EXPECT_EQ(+e[0].ShainId, 3);
  EXPECT_EQ(+e[1].ShainId, 1);
  EXPECT_EQ(+e[2].ShainId, 2);
  EXPECT_EQ(std::string(e[1].Name), "残業一郎");
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(ZanTime, SubstituteDaysTakenGoFirstToTheOlderGrant) {
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ASSERT_EQ(p.CheckExistDaitai(), 1);
  struct Case {
    const char* what;
    int before;     // B (202402) stored, its grant
    long bGrant;
    int last;       // L (202403) stored, what it took against B
    long lTook;
    long taken;
    long day1, day2;
  } cases[] = {
      {"B granted 200, L took 50", 1, 200, 1, 50, 250, 150, 100},
      {"L took more than B granted", 1, 100, 1, 150, 80, 0, 80},
      {"enough left of B", 1, 300, 1, 50, 100, 100, 0},
      {"only L", 0, 0, 1, 0, 120, 0, 120},
      {"only B", 1, 50, 0, 0, 120, 120, 0},
      {"neither", 0, 0, 0, 0, 120, 0, 0},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM PZANT");
    if (c.before) Pzan(202402, 1, [&](StPZANINFO& m) { m.SubstitutionDay = c.bGrant; });
    if (c.last) Pzan(202403, 1, [&](StPZANINFO& m) { m.AcquisitionDay2 = c.lTook; });
    StTIMEINFO t{};
    t.SubstitutionHolidayTime = static_cast<int32_t>(c.taken);
    long d1 = -1, d2 = -1;
    ASSERT_EQ(p.GetAcquisitionDay(&t, 1, 202404, &d1, &d2), 0) << c.what;
    EXPECT_EQ(d1, c.day1) << c.what;
    EXPECT_EQ(d2, c.day2) << c.what;
  }
  long d = 0;
  EXPECT_EQ(p.GetAcquisitionDay(nullptr, 1, 202404, &d, &d), -10007);
}

TEST_F(ZanTime, LimitIs45UntilOneIsSavedAndThenKept) {
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  long h = 0;
  ASSERT_EQ(p.GetJikangaiLimitTime(&h), 0);
  EXPECT_EQ(h, 45);
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(2020, 9, 0, "40", 1), 0);
  ASSERT_EQ(p.GetJikangaiLimitTime(&h), 0);
  EXPECT_EQ(h, 40) << "no limit was kept, so it is read again";
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(2020, 9, 0, "50", 1), 0);
  ASSERT_EQ(p.GetJikangaiLimitTime(&h), 0);
  EXPECT_EQ(h, 40) << "a saved limit is kept";
}

TEST_F(ZanTime, JanuaryLooksBackIntoThePreviousYear) {
  Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2025"}});
  for (long ym : {202501L, 202502L}) {
    ClPayZanTimeProc p(1, ids_, 2, static_cast<unsigned long>(ym), 0);
    ASSERT_EQ(p.Init(), 0) << Dtl();
    long t = 0, l = 0, b = 0;
    ASSERT_EQ(p.GetPayYM(&t, &l, &b), 0);
    EXPECT_EQ(t, ym);
    EXPECT_EQ(l, ym == 202501 ? 202412 : 202501);
    EXPECT_EQ(b, ym == 202501 ? 202411 : 202412);
    EXPECT_EQ(p.CheckPayYM(), 0);
  }
}

TEST_F(ZanTime, LockedMonths) {
  // subst: the new month's substitute-holiday choice; a month locked by its
  // header or the year-end adjustment takes none, the locks that come after
  // that rule leave it chosen.
  struct Case {
    const char* what;
    const char* setup;  // SQL run before loading
    unsigned long ym, mode;
    int lock, nencho, subst;
    bool headerKinds;  // the list shows the locked header's kinds
  } cases[] = {
      {"nothing locks", "", 202404, 0, 0, 0, 1, false},
      {"the pay header is locked", "UPDATE PHEDT SET PHEDT_PayLock = 1", 202404, 0, 1, 0, 0, true},
      {"year-end adjustment settled in this pay",
       "INSERT INTO NDATT (NDATT_NenchoYY, NDATT_ShainID, NDATT_KakuteizumiFlag, NDATT_NenchoHaneiPayYM) VALUES "
       "(2024, 1, 1, 202404)",
       202404, 0, 1, 1, 0, false},
      {"the company does not work under the law's mode", "UPDATE COMPT SET COMPT_LaborStandardLawFlag = 0", 202404, 0,
       1, 0, 1, false},
      {"the past ledger on the latest month", "", 202404, 3, 1, 0, 1, false},
      {"the past ledger on an earlier month", "", 202403, 3, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM PHEDT");
    Exec("DELETE FROM NDATT");
    Exec("UPDATE COMPT SET COMPT_LaborStandardLawFlag = 1");
    Phed(202404, 1, [&](StPHEDINFO& m) {
      m.BasepayType = 4;
      m.ShugyoType = 2;
    });
    if (*c.setup) Exec(c.setup);
    ClPayZanTimeProc p(1, ids_, 2, c.ym, c.mode);
    ASSERT_EQ(p.Init(), 0) << c.what << Dtl();
    StPAYZANSTAFFINDEX e{};
    ASSERT_EQ(p.GetStaffIdx(&e, 0), 0);
    EXPECT_EQ(+e.LockFlag, c.lock) << c.what;
    EXPECT_EQ(+e.NenchoFlag, c.nencho) << c.what;
    StPZANINFO t{}, l{}, b{};
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
    EXPECT_EQ(+t.SubstitutionYN, c.subst) << c.what;
    if (c.mode == 3 && !c.lock) EXPECT_EQ(+t.ZanKinInputMode, 1) << c.what;
    EXPECT_STREQ(p.GetKihonKubunStr(0), c.headerKinds ? "日給" : "月給") << c.what;
    EXPECT_STREQ(p.GetSyugyouKubunStr(0), c.headerKinds ? "休職（支給あり）" : "在職") << c.what;
  }
}

TEST_F(ZanTime, TheEngineIsChosenByTheEmploymentStatus) {
  // 10:30 of ordinary overtime at 1,250 yen: 13,125 yen unless nothing is paid.
  Pzan(202404, 1, [&](StPZANINFO& m) { m.UsualOverworkTime1 = 10 * kHour + 3000; });
  struct Case {
    int status;
    long kind;  // 1 pay, 2 leave with pay, 3 leave without pay
  } cases[] = {{1, 1}, {2, 2}, {4, 3}, {34, 3}, {50, 3}, {66, 3}, {98, 3}, {130, 3}, {146, 3}, {8, 1}, {32, 1}};
  for (const Case& c : cases) {
    Exec("UPDATE SHEDT SET SHEDT_ShugyoType = " + std::to_string(c.status) + " WHERE SHEDT_ShainID = 1");
    ClPayZanTimeProc p(1, ids_, 1, 202404, 0);
    ASSERT_EQ(p.Init(), 0) << Dtl();
    EXPECT_EQ(p.Kyuyo().LastCalcKind(), +c.kind) << "status " << c.status;
    StPZANINFO t{}, l{}, b{};
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
    EXPECT_EQ(+t.UsualOverworkKin1, c.kind == 3 ? 0 : 13125) << "status " << c.status;
    EXPECT_EQ(+t.UsualOverworkTotalTime, 10 * kHour + 3000);
  }
}

TEST_F(ZanTime, ANewMonthIsFilledFromTheAttendanceRecord) {
  // No header and no record of April: switching to the employee makes the
  // header (the calendar's days, unlocked in the latest month) and takes
  // band 1 and the substitute days taken from TIMET.
  Pzan(202402, 1, [&](StPZANINFO& m) { m.SubstitutionDay = 100; });
  Pzan(202403, 1, [&](StPZANINFO& m) { m.SubstitutionDay = 50; });
  Row("TIMET", {{"ShainID", "1"},
                {"PayYM", "202404"},
                {"OverworkTime", std::to_string(10 * kHour + 3000)},
                {"WorkTime", "960000"},
                {"SubstitutionHolidayTime", "150"}});
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  StPAYZANSTAFFINDEX e{};
  ASSERT_EQ(p.GetStaffIdx(&e, 0), 0);
  EXPECT_EQ(+e.PzanNewFlag, 1);
  int changed = 0;
  ASSERT_EQ(p.ReadStaffIdx(0, &changed, 0), 0) << Dtl();
  EXPECT_EQ(changed, 1);
  const StPHEDINFO* h = p.PayHeader();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(+h->PayLock, 0);
  EXPECT_EQ(+h->WorkTime, 960000) << "from TIMET";
  EXPECT_EQ(+h->ShugyodayCount, 0) << "TIMET's count replaces the calendar's";
  StPZANINFO t{}, l{}, b{};
  ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
  EXPECT_EQ(+t.UsualOverworkTime1, 10 * kHour + 3000);
  EXPECT_EQ(+t.AcquisitionDay1, 100) << "B's 1.00 day first";
  EXPECT_EQ(+t.AcquisitionDay2, 50);
  ASSERT_EQ(p.Calc(0), 0);
  ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
  EXPECT_EQ(+t.UsualOverworkKin1, 13125);
  // With the no-create switch a month without a header stays without one.
  ClPayZanTimeProc q(1, ids_, 2, 202404, 0);
  ASSERT_EQ(q.Init(), 0);
  changed = 0;
  ASSERT_EQ(q.ReadStaffIdx(1, &changed, 1), 0);
  EXPECT_EQ(changed, 0);
  ClPayZanTimeProc none(1, ids_, 0, 202404, 0);
  ASSERT_EQ(none.Init(), 0);
  EXPECT_EQ(none.ReadStaffIdx(0, &changed, 0), -15100);
}

TEST_F(ZanTime, SavingWritesOnlyWhatChangedAndTheDaysTakenLastMonth) {
  Pzan(202404, 1, [&](StPZANINFO& m) { m.UsualOverworkTime1 = 10 * kHour + 3000; });
  Phed(202404, 1);
  Row("PKINT", {{"PayYM", "202403"}, {"ShainId", "1"}, {"KintaiId", "'24013'"}, {"DayKind", "13"}});
  {
    ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
    ASSERT_EQ(p.Init(), 0) << Dtl();
    StPZANINFO t{}, l{}, b{};
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
    l.AcquisitionDay1 = 50, l.AcquisitionDay2 = 100;
    ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
    int changed = 0, each[2] = {};
    ASSERT_EQ(p.UpdateFile(&changed, each), 0) << Dtl();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(each[0], 1);
    EXPECT_EQ(each[1], 0) << "the second employee has nothing stored and nothing changed";
  }
  EXPECT_EQ(Scalar("SELECT PZANT_UsualOverworkKin1 FROM PZANT WHERE PZANT_PayYM = 202404"), "13125")
      << "the recalculated month is written though the clerk changed nothing in it";
  EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202403 AND PZANT_AcquisitionDay2 = 100"), 1);
  EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202402 OR PZANT_ShainID = 2"), 0);
  EXPECT_EQ(Scalar("SELECT PKINT_TimeCount FROM PKINT"), "150");
  // Loaded again, nothing differs: nothing is written and the flag stays.
  Refuse("BEFORE INSERT ON PZANT");
  Refuse("BEFORE UPDATE ON PZANT", "wm_fail2");
  Refuse("BEFORE UPDATE ON PKINT", "wm_fail3");
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  int changed = 0;
  EXPECT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
  EXPECT_EQ(changed, 0);
  Allow("wm_fail3");
  Allow("wm_fail2");
  Allow();
}

// The program sets no mode: the environment answers the company's
// COMPT_LaborStandardLawFlag. Under it a stored substitute-holiday choice
// survives loading and two unchanged saves; without it the month is locked
// and the choice is kept all the same.
TEST_F(ZanTime, TheCompanysLawModeKeepsEveryStoredSubstituteChoiceThroughUnchangedSaves) {
  ClEnvMgr::Instance()->SetLaborStdLawMode(-1);
  for (long id : {1L, 2L}) {
    Pzan(202404, id, [&](StPZANINFO& m) {
      m.SubstitutionYN = 1;
      m.UsualOverworkTime3 = 2 * kHour;
    });
    Phed(202404, id);
  }
  Row("SZANT", {{"ShainID", "2"}, {"ItemID", "'12006'"}, {"GroupID", "1"}, {"OverworkTanka1", "1000"},
                {"OverworkTanka2", "1250"}, {"OverworkTanka3", "1500"}});
  for (int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    Exec("UPDATE COMPT SET COMPT_LaborStandardLawFlag = " + std::to_string(flag));
    EXPECT_EQ(ClEnvMgr::Instance()->GetLaborStdLawMode(), flag);
    for (int round = 0; round < 2; ++round) {
      ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
      ASSERT_EQ(p.Init(), 0) << Dtl();
      EXPECT_EQ(p.CheckExistDaitai(), flag) << "the group's substitute-holiday item counts under the mode";
      for (unsigned long i = 0; i < 2; ++i) {
        StPZANINFO t{}, l{}, b{};
        ASSERT_EQ(p.GetPZANTData(&t, &l, &b, i), 0);
        EXPECT_EQ(+t.SubstitutionYN, 1) << "employee " << i + 1;
      }
      int changed = 0;
      ASSERT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
      EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202404 AND PZANT_SubstitutionYN = 1"), 2) << "round " << round;
    }
  }
}

// Employee 2 has no unit price: his stored month (10 h, 15,000 yen as the
// pay header pays it) is neither worked to 0 yen nor written, he is locked
// and named; a new month of his is not seeded from the header. Employee 1
// typing late-night overtime, which he has no price for, is refused the
// same way with the record as it was.
TEST_F(ZanTime, OvertimeWithoutAUnitPriceIsNamedAndNeverStoredAsZero) {
  Pzan(202404, 2, [&](StPZANINFO& m) {
    m.UsualOverworkTime1 = 10 * kHour;
    m.UsualOverworkKin1 = wmgen::Yen(15000);
    m.UsualOverworkTotalTime = 10 * kHour;
    m.UsualOverworkTotalKin = wmgen::Yen(15000);
  });
  Phed(202404, 2, [&](StPHEDINFO& m) {
    m.OverworkTime = 10 * kHour;
    m.UsualOverworkKin = wmgen::Yen(15000);
  });
  Phed(202404, 1, [&](StPHEDINFO& m) {
    m.OverworkTime = 2 * kHour;
    m.UsualOverworkKin = wmgen::Yen(2500);
  });
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    if (!stored) Exec("DELETE FROM PZANT");
    {
      ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
      ASSERT_EQ(p.Init(), 0) << Dtl();
      EXPECT_NE(p.Unpriced().find("残業花子"), std::string::npos) << wpcom::Cp932ToUtf8(p.Unpriced());
      EXPECT_NE(p.Unpriced().find("普通残業"), std::string::npos);
      EXPECT_EQ(p.Unpriced().find("残業一郎"), std::string::npos);
      StPAYZANSTAFFINDEX e{};
      ASSERT_EQ(p.GetStaffIdx(&e, 1), 0);
      EXPECT_EQ(+e.LockFlag, 1);
      ASSERT_EQ(p.GetStaffIdx(&e, 0), 0);
      EXPECT_EQ(+e.LockFlag, 0);
      int changed = 0;
      ASSERT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) || ' ' || COALESCE(SUM(CAST(PZANT_UsualOverworkKin1 AS INTEGER)), 0) FROM PZANT "
                     "WHERE PZANT_ShainID = 2"),
              stored ? "1 15000" : "0 0");
    // Employee 1 was worked at his price: 2 h x 1,250 yen.
    EXPECT_EQ(Scalar("SELECT CAST(PZANT_UsualOverworkKin1 AS INTEGER) FROM PZANT WHERE PZANT_ShainID = 1"), "2500");
  }
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  int changed = 0;
  ASSERT_EQ(p.ReadStaffIdx(0, &changed, 0), 0) << Dtl();
  StPZANINFO t{}, l{}, b{};
  ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
  const StPZANINFO was = t;
  t.NightOverworkTime1 = kHour;
  ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
  EXPECT_EQ(p.Calc(0), -10028);
  const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_NE(detail.find("残業一郎"), std::string::npos) << Dtl();
  EXPECT_NE(detail.find("深夜残業"), std::string::npos) << Dtl();
  ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
  EXPECT_EQ(+t.NightOverworkKin1, +was.NightOverworkKin1);
  EXPECT_EQ(+t.UsualOverworkKin1, 2500) << "the engine left the record as it was";
  // Typed amounts need no price.
  t.ZanKinInputMode = 1;
  t.NightOverworkKin1 = 1800;
  ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
  EXPECT_EQ(p.Calc(0), 0) << Dtl();
}

TEST_F(ZanTime, AFailedSaveLeavesEverythingAsItWasAndCanBeRepeated) {
  Pzan(202404, 1, [&](StPZANINFO& m) {
    m.UsualOverworkTime1 = kHour;
    m.UsualOverworkKin1 = wmgen::Yen(1250);
    m.UsualOverworkTotalTime = kHour;
    m.UsualOverworkTotalKin = wmgen::Yen(1250);
  });
  Row("PKINT", {{"PayYM", "202403"}, {"ShainId", "1"}, {"KintaiId", "'24013'"}, {"DayKind", "13"},
                {"TimeCount", "7"}});
  const std::string before = Stored();
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  StPZANINFO t{}, l{}, b{};
  for (unsigned long i = 0; i < 2; ++i) {
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, i), 0);
    t.UsualOverworkTime1 = 2 * kHour;
    l.AcquisitionDay2 = 50;
    ASSERT_EQ(p.SetPZANTData(&t, &l, &b, i), 0);
  }
  // Employee 1's month and last month and the pay rows are written first;
  // the second employee's month fails.
  Refuse("BEFORE INSERT ON PZANT WHEN NEW.PZANT_ShainID = 2");
  int changed = 0, each[2] = {};
  EXPECT_LT(p.UpdateFile(&changed, each), 0);
  EXPECT_EQ(Stored(), before) << "PZANT and PKINT as before";
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(each[0] + each[1], 0);
  Allow();
  ASSERT_EQ(p.UpdateFile(&changed, each), 0) << Dtl();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(each[0] + each[1], 2);
  EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202404 AND PZANT_UsualOverworkTime1 = 12000"), 2)
      << "the second save inserts what the first could not";
  EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202403 AND PZANT_AcquisitionDay2 = 50"), 2);
  EXPECT_EQ(Scalar("SELECT PKINT_TimeCount FROM PKINT"), "50");
}

TEST_F(ZanTime, PastLedgerWritesItsMonthOnlyAndNothingBeforeTheIntroductionIsWritten) {
  {
    long one[] = {1};
    ClPayZanTimeProc p(1, one, 1, 202403, 3);
    ASSERT_EQ(p.Init(), 0) << Dtl();
    StPZANINFO t{}, l{}, b{};
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
    t.UsualOverworkTime1 = kHour, t.UsualOverworkKin1 = 2000;
    l.SubstitutionDay = 50, b.SubstitutionDay = 50;
    ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
    int changed = 0;
    ASSERT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Count("PZANT"), 1);
    EXPECT_EQ(Count("PZANT", "PZANT_PayYM = 202403 AND PZANT_ZanKinInputMode = 1 AND PZANT_UsualOverworkKin1 = 2000"),
              1);
  }
  Exec("DELETE FROM PZANT");
  ClGyomuMgr::Instance()->SetNowYM(202404, 202404);  // data from April
  ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
  ASSERT_EQ(p.Init(), 0) << Dtl();
  StPZANINFO t{}, l{}, b{};
  ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
  t.UsualOverworkTime1 = kHour;
  l.SubstitutionDay = 50, b.SubstitutionDay = 50;
  ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
  int changed = 0;
  ASSERT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
  EXPECT_EQ(Count("PZANT"), 1);
  EXPECT_EQ(Count("PZANT", "PZANT_PayYM < 202404"), 0);
}

// The save writes the month's pay header's overtime from the record it
// saves, in its transaction. Employee 1 (ordinary overtime at 1,250 yen an
// hour) with a header of stale figures and 1,000 yen of legal-holiday
// overtime that no record holds:
// - 10:30 typed: 10.5 h x 1,250 = 13,125 yen; the header's time 63000, its
//   ordinary overtime 13,125, its total 13,125 + 1,000 = 14,125;
// - amounts by hand, 20,000 ordinary and 3,000 late night for 2:00: the
//   header 20,000 and 3,000, the late-night time 12000, the total 24,000.
// The basic pay stays. A refused header write leaves the record unsaved.
TEST_F(ZanTime, TheSaveWritesTheHeadersOvertimeFromTheRecordsItSaves) {
  Phed(202404, 1, [](StPHEDINFO& h) {
    h.OverworkTime = kHour, h.UsualOverworkKin = wmgen::Yen(999), h.LegalHolidayOverworkKin = wmgen::Yen(1000);
    h.OverworkTotal = wmgen::Yen(1999), h.BasepayKin = wmgen::Yen(300000);
  });
  struct Case {
    const char* what;
    bool byHand;
    int32_t usualTime, nightTime;
    int64_t usualYen, nightYen;  // typed when by hand
    int32_t wantUsualTime, wantNightTime;
    int64_t wantUsual, wantNight, wantTotal;
  } cases[] = {
      {"by time", false, 10 * kHour + 3000, 0, 0, 0, 63000, 0, 13125, 0, 14125},
      {"by hand", true, 10 * kHour + 3000, 2 * kHour, 20000, 3000, 63000, 12000, 20000, 3000, 24000},
  };
  auto header = [] {
    StPHEDINFO h{};
    h.PayYM = 202404, h.ShainID = 1;
    EXPECT_EQ(ClTblAcr::Instance()->SearchPhedInfo(&h), 1);
    return h;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClPayZanTimeProc p(1, ids_, 2, 202404, 0);
    ASSERT_EQ(p.Init(), 0) << Dtl();
    int changed = 0;
    ASSERT_EQ(p.ReadStaffIdx(0, &changed, 0), 0) << Dtl();
    StPZANINFO t{}, l{}, b{};
    ASSERT_EQ(p.GetPZANTData(&t, &l, &b, 0), 0);
    t.ZanKinInputMode = c.byHand ? 1 : 0;
    t.UsualOverworkTime1 = c.usualTime, t.NightOverworkTime1 = c.nightTime;
    if (c.byHand) t.UsualOverworkKin1 = c.usualYen, t.NightOverworkKin1 = c.nightYen;
    ASSERT_EQ(p.SetPZANTData(&t, &l, &b, 0), 0);
    ASSERT_EQ(p.Calc(0), 0) << Dtl();
    const StPHEDINFO before = header();
    const std::string stored = Stored();
    Refuse("BEFORE UPDATE ON PHEDT");
    EXPECT_LT(p.UpdateFile(&changed, nullptr), 0);
    const StPHEDINFO refused = header();
    EXPECT_EQ(std::memcmp(&before, &refused, sizeof before), 0);
    EXPECT_EQ(Stored(), stored) << "the record is not saved without its header";
    Allow();
    ASSERT_EQ(p.UpdateFile(&changed, nullptr), 0) << Dtl();
    const StPHEDINFO h = header();
    EXPECT_EQ(+h.OverworkTime, c.wantUsualTime);
    EXPECT_EQ(+h.NightOverworkTime, c.wantNightTime);
    EXPECT_EQ(+h.UsualOverworkKin, +wmgen::Yen(c.wantUsual));
    EXPECT_EQ(+h.NightOverworkKin, +wmgen::Yen(c.wantNight));
    EXPECT_EQ(+h.LegalHolidayOverworkKin, +wmgen::Yen(1000));
    EXPECT_EQ(+h.OverworkTotal, +wmgen::Yen(c.wantTotal));
    EXPECT_EQ(+h.BasepayKin, +wmgen::Yen(300000));
    EXPECT_EQ(Scalar("SELECT PZANT_UsualOverworkTotalKin FROM PZANT WHERE PZANT_PayYM = 202404 AND "
                     "PZANT_ShainID = 1"),
              std::to_string(c.wantUsual));
  }
}

}  // namespace
