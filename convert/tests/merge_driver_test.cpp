// The merged conversion of one company by its driver, on both engines: a
// new company made as the program makes one and the company's older
// payroll and personnel databases beside it (every table of the kinds the
// importers read, most of them empty), read only.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClConvInfo.h"
#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "MergeFixture.h"
#include "TblRecords.h"
#include "win/codepage.h"

namespace {

using convtest::MergeTestBytes;

class ConvMergeDriver : public convtest::MergeDbTest {
 protected:
  ConvMergeDriver() : MergeDbTest("cnvd") {}
  static std::string Detail() { return wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  // Every kind of one product's company database, with the rows given.
  void Product(const char* db, char suffix, std::map<std::string, std::vector<std::string>> rows) {
    IZAMDatabase* d = Source(db);
    std::set<std::string> tables;
    for (const convreader::KindDesc& k : convreader::KindDescTable) {
      const std::string name = k.KindName;
      if (name.back() != suffix || !tables.insert(k.TableName).second) continue;
      Write(d, k.KindName, rows[name]);
    }
  }
  void Company(bool payroll, bool personnel, int payrollEmployeeTwice = 0, const char* payrollDb = kPayrollDB) {
    if (payroll) {
      StConvCOMPP c{};
      c.Key = 1, c.CreateYMD = 36000, c.PayYMKijun = 1, c.ShahoChoshuHoho = 1;
      std::strcpy(c.CompanyName, "旧給与株式会社");
      Product(payrollDb, 'P',
              {{"SDBKP", {MergeTestBytes(StConvSDBK{36000, 36001, 150110})}},
               {"NOWPP", {MergeTestBytes(StConvNOWPP{35600, 35601, 202604, 202601})}},
               {"COMPP", {MergeTestBytes(c)}},
               {"SHEDP", {Row("SHEDP").Int("ShainID", 1).Text("Z6", "給与一郎"),
                          Row("SHEDP").Int("ShainID", 2 - payrollEmployeeTwice).Text("Z6", "給与二郎")}}});
    }
    // The personnel product's history definitions: those the new company has.
    std::vector<std::string> htdt;
    for (const StHTDTINFO& h : Rows<StHTDTINFO>("HTDTT")) htdt.push_back(MergeTestBytes(h));
    if (personnel)
      Product(kPersonnelDB, '1',
              {{"SDBK1", {MergeTestBytes(StConvSDBK{37000, 37001, 20000})}},
               {"HTDT1", htdt},
               {"NOWD1", {MergeTestBytes(StConvNOWD1{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605,
                                                                                 202604, 202605}})}},
               {"COMP1", {Row("COMP1").Int("CompanyID", 1).Text("CompanyName", "人事株式会社")}},
               {"SHED1", {Row("SHED1").Int("ShainID", 2).Text("Q9", "人事二郎"),
                          Row("SHED1").Int("ShainID", 3).Text("Q9", "人事三郎")}}});
  }
  void Entry(bool payroll, bool personnel) {
    StCONVCOMPINFO e{};
    e.Origin = payroll ? 0 : 1;
    e.KyuCompanyId = payroll ? 1 : 0;
    e.QelCompanyId = personnel ? 1 : 0;
    e.CloseDay = 20, e.PayDay = 25, e.PayMonth = 0, e.PayStandard = 1;
    std::strcpy(e.KyuPhysName, "KWENSRVDB001");
    std::strcpy(e.QelPhysName, "KQELSRVDB001");
    ASSERT_EQ(proc_.AppendCompanyEntry(e), 0);
  }
};

// Both products, the sources already open (an import): every importer
// runs, the employees of both are in the company, the progress dialog
// ends on the last section at 95, and the sources are closed.
TEST_F(ConvMergeDriver, BothProductsIntoOneCompany) {
  Company(true, true);
  Sources(true, true);
  Entry(true, true);
  ClScaleDlg dlg(16, nullptr);
  ASSERT_EQ(proc_.MergeConvertCompany(1, 1, &dlg, 2), 0) << Detail();
  NothingLeftOpen();
  EXPECT_EQ(*proc_.PayrollSrvDB(), nullptr);
  EXPECT_EQ(*proc_.PersonnelSrvDB(), nullptr);
  const auto shed = Rows<StSHEDINFO>("SHEDT", " ORDER BY SHEDT_ShainID");
  ASSERT_EQ(shed.size(), 3u);
  EXPECT_STREQ(shed[0].Name, "給与一郎");
  EXPECT_STREQ(shed[2].Name, "人事三郎");
  const auto comp = Rows<StCOMPINFO>("COMPT");
  ASSERT_EQ(comp.size(), 1u);
  EXPECT_STREQ(comp[0].CompanyName, "旧給与株式会社");
  const auto sdbk = Rows<StSDBKINFO>("SDBKT");
  ASSERT_EQ(sdbk.size(), 1u);
  EXPECT_EQ(dlg.GetPos(), 95);
  EXPECT_EQ(dlg.GetMsg(),
            "コンバート元の 1 社中 1 社目のデータをコンバート中です。\nその他情報をコンバートしています。");
  // Three employees, each with its picture row, the payroll-only one a placeholder.
  EXPECT_EQ(Rows<StSPICINFO>("SPICT", " WHERE SPICT_HistoryID = 1005 AND SPICT_SubID = 140").size(), 1u);
}

// A company entry that is not there, and a source that fails mid-run: the
// first failure is the result and the sources are closed all the same.
TEST_F(ConvMergeDriver, FailuresCloseTheSources) {
  EXPECT_EQ(proc_.MergeConvertCompany(1, 1, nullptr, 2), -10007);
  Company(true, false, 1);
  Sources(true, false);
  Entry(true, false);
  // The payroll product's employee 1 twice: the employee importer fails.
  EXPECT_LT(proc_.MergeConvertCompany(1, 1, nullptr, 2), 0);
  EXPECT_EQ(std::string(ClMsgMgr::Instance()->GetDtlMsg()), "社員情報のデータ書き込み");
  EXPECT_EQ(*proc_.PayrollSrvDB(), nullptr);
  NothingLeftOpen();
}

// Mode 1, a payroll company: its backup twin is opened on the older
// server, the log record says payroll with both versions, and the
// connection is closed at the end.
TEST_F(ConvMergeDriver, BackupOfAPayrollCompanyWithItsLogRecord) {
  Company(true, false, 0, "KWENSRVDBBKUP001");
  Written();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr24\\Registration", "(local)\\KVR24");
  // Made on the data root: it takes the program's login from there.
  ClDataConvertProc proc;
  ASSERT_EQ(proc.Init(), 0);
  int found = 0;
  for (int i = 2; i < 18; ++i) found += proc.FindRegServer(i);
  ASSERT_EQ(found, 1);
  StCONVCOMPINFO e{};
  e.KyuCompanyId = 1, e.CloseDay = 20, e.PayDay = 25, e.PayStandard = 1;
  std::strcpy(e.KyuPhysName, "KWENSRVDB001");
  ASSERT_EQ(proc.AppendCompanyEntry(e), 0);
  proc.SetSrcSchemaVer(150110, 0);
  // The catalogue's row of the new company, as the conversion registers it.
  wmtest::InsertRow(company_.Mng(), "KDBKT",
                    {{"CompanyId", "1"}, {"Text1", "'コンバート中'"}, {"Physical_DB_Name", "'KKVR25SRVDB001'"}});
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);
  const std::string log = ClLogMgr::Instance()->LogPath();
  ASSERT_EQ(proc.MergeConvertCompany(1, 1, nullptr, 1), 0) << Detail();
  EXPECT_EQ(*proc.PayrollSrvDB(), nullptr);
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\t12110\t32000\t5"), std::string::npos) << text;
  // The log is written in UTF-8.
  EXPECT_NE(text.find(wp::Cp932ToUtf8("\t給\tV15.01.10\tV15.01.10\n")), std::string::npos) << text;
  EXPECT_EQ(Rows<StSHEDINFO>("SHEDT").size(), 2u);
  StKDBKINFO k{};
  k.CompanyId = 1;
  ASSERT_EQ(ClTblAcr::Instance()->SearchKdbkInfo(&k), 1);
  EXPECT_STREQ(k.Text1, "旧給与株式会社");  // the merged company's name
  // Another catalogue name has no backup twin: nothing is opened.
  StCONVCOMPINFO other = *proc.CompanyEntry(1);
  std::strcpy(other.KyuPhysName, "KKVR24SRVDB001");
  ASSERT_EQ(proc.AppendCompanyEntry(other), 0);
  EXPECT_EQ(proc.MergeConvertCompany(2, 2, nullptr, 1), -10007);
  EXPECT_EQ(*proc.PayrollSrvDB(), nullptr);
  ClLogMgr::Instance()->Term();
}

// The backup twin of a payroll database's name, and the version texts.
TEST(ConvMergeDriverNames, BackupNameAndVersionText) {
  char out[64] = "x";
  ASSERT_EQ(ClDataConvertProc::BackupCatalogName("KWENSRVDB012", out, sizeof out), 0);
  EXPECT_STREQ(out, "KWENSRVDBBKUP012");
  for (const char* bad : {"KWENSRVDB12", "KWENSRVDB0123", "KQELSRVDB012", "KWENSRVDB01A", "KWENSRVDB';--"}) {
    EXPECT_EQ(ClDataConvertProc::BackupCatalogName(bad, out, sizeof out), -10007) << bad;
    EXPECT_STREQ(out, "") << bad;
  }
  EXPECT_EQ(ClDataConvertProc::BackupCatalogName(nullptr, out, sizeof out), -10007);
  const struct {
    long v;
    const char* text;
  } cases[] = {{150110, "V15.01.10"}, {1, "V0.00.01"}, {200101, "V20.01.01"}, {20000, "V2.00.00"}};
  for (const auto& c : cases) {
    char text[32];
    ClDataConvertProc::VersionText(c.v, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.v;
  }
}

}  // namespace

namespace {

// The worker's small members: the source versions 0 until they are set;
// a log row of empty texts gives empty literals, a quote doubled.
TEST(ConvMergeDriverNames, SourceVersionsAndLogRowArguments) {
  ClDataConvertProc proc;
  EXPECT_EQ(proc.GetZamSchemaVer(), 0);
  EXPECT_EQ(proc.GetQelSchemaVer(), 0);
  proc.SetSrcSchemaVer(150110, 20000);
  EXPECT_EQ(proc.GetZamSchemaVer(), 150110);
  EXPECT_EQ(proc.GetQelSchemaVer(), 20000);
  std::string row(629, '\0');
  EXPECT_EQ(std::string(ClDataConvertProc::MakeLgdtParam(row.data())), "0,0,0,0,'','','','','',''");
  const int32_t day = 20260401;
  std::memcpy(row.data() + 4, &day, 4);
  std::memcpy(row.data() + 117, "it's", 4);
  EXPECT_EQ(std::string(ClDataConvertProc::MakeLgdtParam(row.data())), "0,20260401,0,0,'','','','','it''s',''");
}

}  // namespace
