// The import side of the merged conversion on both engines: the outer
// header of a payroll export file taken off its working copy, the
// temporary databases emptied, the import's company entry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ClConvInfo.h"
#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"
#include "ExpCatalogue.h"
#include "MergeFixture.h"
#include "_CSrvDBImpExp.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

using convtest::MergeTestBytes;

class ConvMergeImport : public convtest::MergeDbTest {
 protected:
  ConvMergeImport() : MergeDbTest("cnvi") {}
  static std::string Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An export file: the outer header this program writes (its wrapped
  // bit set), then the payload.
  std::string Wrapped(const char* win, const std::string& payload) {
    convtest::MergeTestWrapped(company_.Srv(), win, payload);
    return wp::ToHostPath(win);
  }
};

// Bit set: the 79 header bytes go, the payload stays; bit clear: the file
// as it was; a file that is no export file: the engine's code, unchanged.
// No copy is left beside the file.
TEST_F(ConvMergeImport, OuterHeaderTakenOffTheWorkingCopy) {
  std::filesystem::create_directories(wp::ToHostPath("C:\\imp"));
  company_.Srv()->Execute("DELETE FROM SDBKT");
  company_.Row("SDBKT", {{"SchemaVersion", "200101"}});
  std::string payload(5000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + 3);
  const std::string host = Wrapped("C:\\imp\\a.kxp", payload);
  ASSERT_EQ(Slurp(host).size(), 79 + payload.size());
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  EXPECT_EQ(ClDataConvertProc::StripExpHeader(engine, "C:\\imp\\a.kxp"), 1);
  EXPECT_EQ(Slurp(host), payload);
  EXPECT_EQ(std::filesystem::status(host).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  const std::string clear = Wrapped("C:\\imp\\b.kxp", payload);
  std::string bytes = Slurp(clear);
  bytes[24] = static_cast<char>(bytes[24] & ~4);
  std::ofstream(clear, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(ClDataConvertProc::StripExpHeader(engine, "C:\\imp\\b.kxp"), 0);
  EXPECT_EQ(Slurp(clear), bytes);

  const std::string other = wp::ToHostPath("C:\\imp\\c.txt");
  std::ofstream(other, std::ios::binary) << std::string(200, 'x');
  EXPECT_EQ(ClDataConvertProc::StripExpHeader(engine, "C:\\imp\\c.txt"), EXP_E_NOTEXP);
  EXPECT_EQ(Slurp(other), std::string(200, 'x'));
  EXPECT_EQ(ClDataConvertProc::StripExpHeader(engine, "C:\\imp\\none.kxp"), -11700);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath("C:\\imp"))) ++files, (void)e;
  EXPECT_EQ(files, 3u);
}

// The temporary databases take an older product's tables; emptied, they
// hold nothing; a table missing from one names itself.
TEST_F(ConvMergeImport, TemporaryDatabasesEmptied) {
  IZAMDatabase* zam = Source("KWENSRVDBTEMP");
  IZAMDatabase* qel = Source("KQELSRVDBTEMP");
  for (const std::string& ddl : expcat::TempTableDDL(expcat::Format::Zam)) zam->Execute(_bstr_t(ddl.c_str()));
  for (const std::string& ddl : expcat::TempTableDDL(expcat::Format::Qel)) qel->Execute(_bstr_t(ddl.c_str()));
  zam->Execute("INSERT INTO SHEDT (SHEDT_ShainId) VALUES (1)");
  qel->Execute("INSERT INTO SSIMT (SSIMT_ShainID) VALUES (1)");
  EXPECT_EQ(proc_.TruncateZamTempTables(0, zam), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(proc_.DeleteQelTempTables(0, qel), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  for (auto [db, table] : {std::pair{zam, "SHEDT"}, {qel, "SSIMT"}}) {
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    rs->Open(db, sql.c_str(), 4, 0, bind, 1, sizeof bind, nullptr);
    int32_t n = -1;
    EXPECT_EQ(rs->raw_MoveNext(&n), S_OK);
    EXPECT_EQ(n, 0) << table;
    rs->Close();
  }
  qel->Execute("DROP TABLE SDUTT");
  EXPECT_EQ(proc_.DeleteQelTempTables(0, qel), -10100);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "SDUTT");
  EXPECT_EQ(proc_.TruncateZamTempTables(0, nullptr), -10007);
}

// The import's one company, named from its source's company row; the
// clerk's settings until the dialog or the payroll row sets them.
TEST_F(ConvMergeImport, TheImportsCompanyEntry) {
  StConvCOMPP c{};
  c.Key = 1;
  std::strcpy(c.CompanyName, "取込給与株式会社");
  Write(Source(kPayrollDB), "COMPP", {MergeTestBytes(c)});
  Write(Source(kPersonnelDB), "COMP1", {Row("COMP1").Int("CompanyID", 1).Text("CompanyName", "取込人事株式会社")});
  Sources(true, true);
  const struct {
    long kind;
    int32_t origin, payroll, personnel;
    const char* name;
  } cases[] = {{0, 0, 1, 0, "取込給与株式会社"}, {1, 1, 0, 1, "取込人事株式会社"}, {2, 0, 1, 1, "取込給与株式会社"}};
  for (const auto& k : cases) {
    ASSERT_EQ(proc_.MakeImportCompany(k.kind), 0) << k.kind;
    NothingLeftOpen();
  }
  for (long i = 0; i < 3; ++i) {
    const StCONVCOMPINFO* e = proc_.CompanyEntry(i + 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(+e->Origin, cases[i].origin) << i;
    EXPECT_EQ(+e->KyuCompanyId, cases[i].payroll) << i;
    EXPECT_EQ(+e->QelCompanyId, cases[i].personnel) << i;
    EXPECT_STREQ(e->Name, cases[i].name) << i;
    EXPECT_EQ(+e->CloseDay, 20);
    EXPECT_EQ(+e->PayDay, 25);
    EXPECT_EQ(+e->PayStandard, 1);
  }
  EXPECT_EQ(proc_.CompanyEntry(4), nullptr);
}

}  // namespace
