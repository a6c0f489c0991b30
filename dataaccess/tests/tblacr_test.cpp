// The accessor's statements and return paths, seen through a fake data port.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "ClGeneric.h"
#include "ClTblAcr.h"
#include "FakePort.h"
#include "win/globalmem.h"

namespace {

struct TblAcrTest : ::testing::Test {
  ScopedFakePort fake;
  FakePort& port = fake.port;
  ClTblAcr* acr = ClTblAcr::Instance();
  std::string Sent(size_t i = 0) { return i < port.calls.size() ? port.calls[i].text : "<nothing>"; }
};

TEST_F(TblAcrTest, InsertSendsEveryColumnInItsLiteralForm) {
  StKKDKINFO r{};
  r.SchemaVersion = 3;
  r.LastDBNo = 5;
  EXPECT_EQ(acr->InsertKkdkInfo(&r, 1), 0);
  ASSERT_EQ(port.calls.size(), 1u);
  EXPECT_EQ(Sent(), "exec kwen_sp_DACR_InsertKkdkInfo 0,'',3,5,''");
  EXPECT_EQ(port.calls[0].kind, "write");
  EXPECT_EQ(port.calls[0].selector, 0);
  EXPECT_EQ(port.calls[0].flag, 1);
}

TEST_F(TblAcrTest, EmptyKeySendsTheNameAndOneBlank) {
  StKSYKINFO ksyk{};
  StCOMPINFO comp{};
  StBCNTINFO bcnt{};
  acr->DeleteKsykInfo(&ksyk, 0);
  acr->SearchCompInfo(&comp);
  acr->DeleteBcntInfo(&bcnt, 1);
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_DeleteKsykInfo ");
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_SearchCompInfo ");
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_DeleteBcntInfo ");
  EXPECT_EQ(port.calls[2].flag, 1);
  EXPECT_EQ(port.calls[2].selector, 1);
}

TEST_F(TblAcrTest, KeyTextsOfEachKind) {
  StKRYSINFO krys{};
  std::strcpy(krys.UserId, "o'brien");
  acr->SearchKrysInfo(&krys);
  StGCALINFO gcal{};
  gcal.GroupID = 1;
  gcal.CalYMD = 45748.0;  // 2025-04-01
  acr->SearchGcalInfo(&gcal);
  gcal.CalYMD = 0;
  acr->DeleteGcalInfo(&gcal, 0);
  StSMD2INFO smd2{};
  smd2.Value1 = 1, smd2.Value2 = 1, smd2.Value3 = 9, smd2.Value4 = 7;
  std::strcpy(smd2.Text1, "12001");
  acr->SearchSmd2Info(&smd2);
  StSSETTINFO sset{};
  sset.ShikyuType = 1, sset.ItemType = 1, sset.Gyoushu = 2;
  std::strcpy(sset.ItemId, "11001");
  acr->SearchSsetInfo(&sset);
  StHRHSINFO hrhs{};
  hrhs.HokenYM = 202599;
  acr->SearchHrhsInfo(&hrhs);
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_SearchKrysInfo 'o''brien'");
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_SearchGcalInfo 1,'2025-04-01 00:00:00'");
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_DeleteGcalInfo 1,NULL");
  EXPECT_EQ(Sent(3), "exec kwen_sp_DACR_SearchSmd2Info 1,1,'12001',7");
  EXPECT_EQ(Sent(4), "exec kwen_sp_DACR_SearchSsetInfo 1,1,0,2,'11001'");
  EXPECT_EQ(Sent(5), "exec kwen_sp_DACR_SearchHrhsInfo 202599,0,0");
  EXPECT_EQ(port.calls[0].selector, 0);
  EXPECT_EQ(port.calls[0].items, 7u);
  EXPECT_EQ(port.calls[0].bindBytes, 56);
}

TEST_F(TblAcrTest, WindowStateIsSentAs88HexDigits) {
  StKRWSINFO r{};
  std::strcpy(r.UserId, "admin");
  r.FunctionCode = 8010;
  for (int i = 0; i < 44; ++i) r.Placement[i] = static_cast<uint8_t>(i * 5);
  r.State = 2;
  acr->InsertKrwsInfo(&r, 0);
  std::string want = "exec kwen_sp_DACR_InsertKrwsInfo 'admin',8010,0x";
  const char* hex = "0123456789ABCDEF";
  for (int i = 0; i < 44; ++i) {
    want += hex[(i * 5) >> 4];
    want += hex[(i * 5) & 15];
  }
  want += ",2";
  EXPECT_EQ(Sent(), want);
}

TEST_F(TblAcrTest, InsertTextHoldsOneLiteralPerColumn) {
  StMLAYINFO m{};
  std::strcpy(m.MeisaiName, "A'B");
  acr->InsertMlayInfo(&m, 0);
  std::string s = Sent().substr(std::strlen("exec kwen_sp_DACR_InsertMlayInfo "));
  EXPECT_EQ(s.rfind("0,0,'A''B',NULL,NULL,'','',", 0), 0u);
  // 115 values: 114 commas, none inside the literals here.
  EXPECT_EQ(std::count(s.begin(), s.end(), ','), 114);

  StCOMPINFO c{};
  c.HasuKin = 123456789;
  c.EtaxOutputDatetimeGensen = 45383.395833333336;  // 2024-04-01 09:30
  acr->UpdateCompInfo(&c, 0);
  std::string u = Sent(1);
  EXPECT_NE(u.find(",12345,"), std::string::npos);
  EXPECT_NE(u.find("'2024-04-01 09:30:00'"), std::string::npos);
  EXPECT_EQ(std::count(u.begin(), u.end(), ','), 185);
}

TEST_F(TblAcrTest, NullRecordGivesBadArgumentAndSendsNothing) {
  EXPECT_EQ(acr->SearchKkdkInfo(nullptr), -10007);
  EXPECT_EQ(acr->InsertCompInfo(nullptr, 1), -10007);
  EXPECT_EQ(acr->UpdateHtdtInfo(nullptr, 1), -10007);
  EXPECT_EQ(acr->DeleteSmd2Info(nullptr, 0), -10007);
  EXPECT_EQ(acr->InsertKrysInfo(nullptr, 1), -10007);
  EXPECT_EQ(acr->GetCompInfo(nullptr), -10007);
  EXPECT_EQ(acr->GetPcldInfo(nullptr, 1, 2025, nullptr), -10007);
  EXPECT_EQ(acr->GetSstdListInfo(nullptr, 1, nullptr), -10007);
  EXPECT_EQ(acr->GetKMNKTfromPrintID(nullptr, nullptr), -10007);
  long n = 5;
  EXPECT_EQ(acr->GetAllImdtInfo(nullptr, &n, 1014), -10007);
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(port.begins, 0);
}

TEST_F(TblAcrTest, SearchReturnsTheRowCountAndFillsTheFirstRow) {
  StBANKINFO a{}, b{};
  a.BankCode = 5, std::strcpy(a.BankName, "first");
  b.BankCode = 5, std::strcpy(b.BankName, "second");
  port.AddRow(a);
  port.AddRow(b);
  StBANKINFO r{};
  r.BankCode = 5;
  StBANKINFO after[2] = {};
  std::memset(after, 0x7E, sizeof after);
  std::memcpy(&after[0], &r, sizeof r);
  EXPECT_EQ(acr->SearchBankInfo(&after[0]), 2);
  EXPECT_STREQ(after[0].BankName, "first");
  // Only one record is written: the next one is untouched.
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+after[1].BankCode, 0x7E7E7E7E);
}

TEST_F(TblAcrTest, SearchWithoutRowsLeavesTheRecordAlone) {
  StITEMINFO r;
  std::memset(&r, 0x5A, sizeof r);
  std::strcpy(r.ItemID, "12001");
  StITEMINFO before = r;
  EXPECT_EQ(acr->SearchItemInfo(&r), 0);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  port.readResult = -10100;
  EXPECT_EQ(acr->SearchItemInfo(&r), -10100);
  port.readResult = 0;
  port.AddRow(before);
  port.copyResult = -10101;
  EXPECT_EQ(acr->SearchItemInfo(&r), -10101);
}

TEST_F(TblAcrTest, WritesReturnTheDataAccessorsResult) {
  StSGRPINFO r{};
  port.writeResult = -10100;
  EXPECT_EQ(acr->UpdateSgrpInfo(&r, 1), -10100);
  port.writeResult = 0;
  EXPECT_EQ(acr->DeleteSgrpInfo(&r, 0), 0);
  EXPECT_EQ(port.calls[1].flag, 0);
}

TEST_F(TblAcrTest, ReadersSendTheirCallTexts) {
  StPCLDINFO pcld{};
  StSSTDINFO sstd{};
  StSDBKINFO sdbk{};
  long rows = 9;
  EXPECT_EQ(acr->GetPcldInfo(&pcld, 1, 2025, &rows), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(acr->GetSstdInfo(&sstd, 2, 3, nullptr), -10100);  // no row to copy
  EXPECT_EQ(acr->GetSdbkInfo(&sdbk), -10100);
  EXPECT_EQ(Sent(0), "{call kwen_sp_DACR_GetPcldInfo(1, 2025)}");
  EXPECT_EQ(Sent(1), "{call kwen_sp_DACR_GetSstdInfo(2, 3)}");
  EXPECT_EQ(Sent(2), "{call kwen_sp_DACR_GetSdbkInfo}");
  EXPECT_EQ(port.calls[0].selector, 1);
}

TEST_F(TblAcrTest, KeyedReaderCountsRowsAndReadsWithoutACountPointer) {
  StPCNTINFO row{};
  row.GroupId = 3, std::strcpy(row.GroupName, "g3");
  port.AddRow(row);
  port.AddRow(row);
  StPCNTINFO r{};
  long rows = 0;
  EXPECT_EQ(acr->GetPcntInfo(&r, 3, &rows), 0);
  EXPECT_EQ(rows, 2);
  EXPECT_STREQ(r.GroupName, "g3");
  StPCNTINFO r2{};
  EXPECT_EQ(acr->GetPcntInfo(&r2, 3, nullptr), 0);
  EXPECT_STREQ(r2.GroupName, "g3");
  port.rows.clear();
  StPCNTINFO r3;
  std::memset(&r3, 1, sizeof r3);
  StPCNTINFO before = r3;
  EXPECT_EQ(acr->GetPcntInfo(&r3, 4, &rows), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(std::memcmp(&r3, &before, sizeof r3), 0);
}

TEST_F(TblAcrTest, MenuFunctionReaders) {
  StKMNKINFO r;
  std::memset(&r, 3, sizeof r);
  StKMNKINFO before = r;
  EXPECT_EQ(acr->GetKMNKTfromKinoNo(9080, &r), -10102);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  EXPECT_EQ(Sent(0), "{call kwen_sp_DACR_GetKMNKTfromKinoNo('9080')}");
  EXPECT_EQ(port.calls[0].selector, 0);
  StKMNKINFO row{};
  row.KinoNo = 9080;
  port.AddRow(row);
  port.AddRow(row);
  EXPECT_EQ(acr->GetKMNKTfromPrintID("T0'7", &r), 0);
  EXPECT_EQ(+r.KinoNo, 9080);
  EXPECT_EQ(Sent(1), "{call kwen_sp_DACR_GetKMNKTfromPrintID('T0''7')}");
  EXPECT_EQ(acr->DeleteCalendarMenuInfo(1110, 0), 0);
  EXPECT_EQ(Sent(2), "exec kwen_sp_DACR_DeleteCalendarMenuInfo 1110");
}

TEST_F(TblAcrTest, StandardListComesInAGlobalBlock) {
  StSSTDINFO a{}, b{};
  a.StdID = 1, std::strcpy(a.StdName, "通常勤務日");
  b.StdID = 2, std::strcpy(b.StdName, "法定休日");
  port.AddRow(a);
  port.AddRow(b);
  HGLOBAL h = nullptr;
  long rows = 0;
  EXPECT_EQ(acr->GetSstdListInfo(&h, 1, &rows), 0);
  EXPECT_EQ(Sent(), "{call kwen_sp_DACR_GetSstdListInfo(1)}");
  EXPECT_EQ(port.calls[0].items, 15u);
  EXPECT_EQ(port.calls[0].bindBytes, 120);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(GlobalSize(h), 2 * sizeof(StSSTDINFO));
  auto* p = static_cast<StSSTDINFO*>(GlobalLock(h));
  EXPECT_EQ(+p[1].StdID, 2);
  EXPECT_STREQ(p[1].StdName, "法定休日");
  GlobalUnlock(h);
  GlobalFree(h);

  port.rows.clear();
  HGLOBAL untouched = reinterpret_cast<HGLOBAL>(0x1);
  EXPECT_EQ(acr->GetSstdListInfo(&untouched, 1, &rows), 0);
  EXPECT_EQ(untouched, reinterpret_cast<HGLOBAL>(0x1));
  EXPECT_EQ(rows, 0);
}

TEST_F(TblAcrTest, RowListsGiveNullBlockWhenEmptyAndFreeOnFailure) {
  HGLOBAL h = reinterpret_cast<HGLOBAL>(0x1);
  long n = 7;
  EXPECT_EQ(acr->GetAllImdtInfo(&h, &n, 1014), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Sent(0), "exec kwen_sp_DACR_GetAllImdtInfo 1014");

  StGITMINFO g{};
  g.GroupId = 1, std::strcpy(g.ItemId, "12001");
  port.AddRow(g);
  port.AddRow(g);
  port.AddRow(g);
  EXPECT_EQ(acr->GetGitmtWithType(&h, &n, 0, 1, 2, 0), 0);
  EXPECT_EQ(Sent(1), "exec kwen_sp_DACR_GetGitmtWithType 0,1,2,0");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(static_cast<StGITMINFO*>(GlobalLock(h))[2].ItemId, "12001");
  GlobalUnlock(h);
  GlobalFree(h);

  port.copyResult = -10100;
  EXPECT_EQ(acr->GetGitmtWithType(&h, &n, 0, 1, 2, 0), -10100);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(TblAcrTest, UserWritesRunInTheirOwnTransactionWithFlag1) {
  StKRYSINFO r{};
  std::strcpy(r.UserId, "a'b");
  EXPECT_EQ(acr->InsertKrysInfo(&r, 1), 0);
  EXPECT_EQ(port.begins, 1);
  EXPECT_EQ(port.commits, 1);
  EXPECT_EQ(port.rollbacks, 0);
  EXPECT_EQ(acr->UpdateKrysInfo(&r, 0), 0);
  EXPECT_EQ(port.begins, 1);
  ASSERT_EQ(port.userRowWhere.size(), 2u);
  EXPECT_EQ(port.userRowWhere[0], "<insert>");
  EXPECT_EQ(port.userRowWhere[1], "'a''b'");

  port.userRowResult = -1;
  EXPECT_EQ(acr->InsertKrysInfo(&r, 1), -10257);
  EXPECT_EQ(port.rollbacks, 1);
  EXPECT_EQ(acr->UpdateKrysInfo(&r, 1), -10259);
  EXPECT_EQ(port.rollbacks, 2);

  port.userRowResult = 0;
  port.commitResult = -10100;
  EXPECT_EQ(acr->UpdateKrysInfo(&r, 1), -10100);
  EXPECT_EQ(port.rollbacks, 3);
  port.commitResult = 0;
  port.beginResult = -10100;
  EXPECT_EQ(acr->InsertKrysInfo(&r, 1), -10100);
  EXPECT_EQ(port.userRowWhere.size(), 5u);  // nothing written after a failed begin
  // The user table never goes through the insert or update procedure.
  EXPECT_TRUE(port.calls.empty());
}

// The first use may come from two threads at once: both get the one object.
TEST(TblAcrLifetime, FirstUseFromTwoThreadsMakesOneObject) {
  for (int round = 0; round < 50; ++round) {
    ClTblAcr::Release();
    std::atomic<int> ready{0};
    ClTblAcr* got[2] = {};
    auto take = [&](int k) {
      ++ready;
      while (ready.load() < 2) {
      }
      got[k] = ClTblAcr::Instance();
    };
    std::thread a(take, 0), b(take, 1);
    a.join();
    b.join();
    ASSERT_EQ(got[0], got[1]) << round;
    ASSERT_EQ(got[0], ClTblAcr::pInstance);
  }
  ClTblAcr::Release();
}

TEST(TblAcrLifetime, SingletonAndGenericObject) {
  ClTblAcr* a = ClTblAcr::Instance();
  EXPECT_EQ(a, ClTblAcr::Instance());
  EXPECT_EQ(a->GetGenericObject(), nullptr);
  int mng = 0, srv = 0;
  EXPECT_EQ(a->Initiate(&mng, &srv), 0);
  ASSERT_NE(a->GetGenericObject(), nullptr);
  EXPECT_EQ(static_cast<void*>(ClGeneric::sl_pSysMngDB), &mng);
  EXPECT_EQ(static_cast<void*>(ClGeneric::sl_pSysSrvDB), &srv);
  a->Terminate();
  EXPECT_EQ(a->GetGenericObject(), nullptr);
  // The class-wide pointers outlive the object.
  EXPECT_EQ(static_cast<void*>(ClGeneric::sl_pSysMngDB), &mng);
  ClTblAcr::Release();
  EXPECT_EQ(ClTblAcr::pInstance, nullptr);
}

}  // namespace
