// The import side of the merged conversion on both engines: the outer
// header of a payroll export file taken off its working copy, the
// temporary databases emptied, the import's company entry.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "db/sha256.h"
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

// A folder the header cannot be taken off in (read only): the file keeps
// its bytes and no private copy is left beside it. Root writes into any
// folder, so as root the strip runs in a child that has dropped to an
// unprivileged user owning the folder; it reports by its exit code.
TEST_F(ConvMergeImport, ReadOnlyFolderLeavesTheFileWhole) {
  std::filesystem::create_directories(wp::ToHostPath("C:\\imp"));
  company_.Srv()->Execute("DELETE FROM SDBKT");
  company_.Row("SDBKT", {{"SchemaVersion", "200101"}});
  const std::string bytes = Slurp(Wrapped("C:\\imp\\w.kxp", std::string(3000, 'p')));
  ASSERT_EQ(bytes.size(), 79u + 3000u);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  // As root the folder lies outside the data root (its folders are the
  // owner's only): /tmp/<private, passable>/ro, owned by the user.
  std::string outer, win;
  std::filesystem::path folder;
  if (root) {
    char tmpl[] = "/tmp/wm-roimp-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    outer = tmpl;
    ASSERT_EQ(::chmod(outer.c_str(), 0711), 0);
    folder = outer + "/ro";
    win = "Z:" + outer + "/ro/w.kxp";
    for (char& c : win)
      if (c == '/') c = '\\';
  } else {
    folder = wp::ToHostPath("C:\\imp\\ro");
    win = "C:\\imp\\ro\\w.kxp";
  }
  std::filesystem::create_directories(folder);
  const std::string host = (folder / "w.kxp").string();
  std::ofstream(host, std::ios::binary) << bytes;
  ASSERT_EQ(wp::ToHostPath(win.c_str()), host);
  if (root) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(host.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const std::string before = wpdb::Sha256(Slurp(host));
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  long r = 0;
  if (root) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
      // Still able to write there would prove nothing.
      if (::access(folder.c_str(), W_OK) == 0) ::_exit(3);
      ::_exit(ClDataConvertProc::StripExpHeader(engine, win.c_str()) == -11700 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    r = WEXITSTATUS(status) == 0 ? -11700 : WEXITSTATUS(status);
  } else {
    ASSERT_NE(::access(folder.c_str(), W_OK), 0);
    r = ClDataConvertProc::StripExpHeader(engine, win.c_str());
  }
  EXPECT_EQ(r, -11700);
  EXPECT_EQ(wpdb::Sha256(Slurp(host)), before) << "the file as it was";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"w.kxp"}) << "no private copy left";
  ::chmod(folder.c_str(), 0755);
  std::filesystem::remove_all(root ? std::filesystem::path(outer) : folder);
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
