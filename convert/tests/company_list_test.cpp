// The company list of a conversion, on both engines: the pairing of the
// oldest payroll generation with the personnel product through the link
// rows (only for payroll sources of 20000 to 39999), the personnel
// product's sample company left out (read from its company row on the
// older server), a payroll source of the product line's catalogue as it
// is, and the bound of 999 companies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClConvInfo.h"
#include "ClDataConvertProc.h"
#include "ConvFixture.h"
#include "win/codepage.h"

namespace {

// Rows of the whole-table reads, laid out by hand from their holders.
std::string CatalogueRow(size_t size, std::initializer_list<std::pair<size_t, int32_t>> longs,
                         std::initializer_list<std::pair<size_t, const char*>> texts) {
  std::string r(size, '\0');
  for (auto [at, v] : longs) std::memcpy(&r[at], &v, 4);
  for (auto [at, t] : texts) std::memcpy(&r[at], t, std::strlen(t));
  return r;
}
std::string ZamOld(int32_t id, const char* phys, const char* logical) {
  return CatalogueRow(167, {{0, id}}, {{4, phys}, {45, logical}, {86, "備考"}});
}
std::string Link(int32_t zam, int32_t qel) { return CatalogueRow(131, {{0, zam}, {4, qel}}, {}); }
std::string Qel(int32_t id, const char* name, const char* phys, int32_t linkedZam) {
  return CatalogueRow(335, {{0, id}, {127, linkedZam}}, {{4, name}, {45, phys}, {86, "人事論理"}, {254, "人事備考"}});
}
std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r;
  return all;
}

class ConvCompanyList : public convtest::ConvDbTest {
 protected:
  void SetUp() override {
    ConvDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The personnel companies' own company rows: the maker's sample, and
    // one with the sample's name but another telephone.
    Company("KQELSRVDB001", "人事一株式会社", "03-0000-0001");
    Company("KQELSRVDB002", "Tevarin電機　株式会社", "03-5550-0199");
    Company("KQELSRVDB003", "Tevarin電機　株式会社", "03-5550-0198");
    wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", "(local)\\KVR24");
    wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Kvr24\\Registration", "(local)\\KVR24");
  }
  void Company(const char* db, const char* name, const char* tel) {
    std::string row(390, '\0');
    std::memcpy(&row[36], name, std::strlen(name));
    std::memcpy(&row[209], tel, std::strlen(tel));
    wmtest::OldWriteRows(Source(db), convtest::LayoutOf("COMP1"), {row});
  }
  static std::vector<StCONVCOMPINFO> List(const ClDataConvertProc& p) {
    std::vector<StCONVCOMPINFO> v;
    for (long i = 1; const StCONVCOMPINFO* e = p.CompanyEntry(i); ++i) v.push_back(*e);
    return v;
  }
  static std::string U(const char* s) { return wp::Cp932ToUtf8(s); }
};

}  // namespace

TEST_F(ConvCompanyList, PairsByLinkRowsAndLeavesTheSampleOut) {
  const std::string zam = Joined({ZamOld(1, "KWENSRVDB001", "給与一"), ZamOld(2, "KWENSRVDB002", "給与二")});
  const std::string links = Link(1, 1);
  const std::string qel = Joined({Qel(1, "人事一", "KQELSRVDB001", 1), Qel(2, "見本", "KQELSRVDB002", 0),
                                  Qel(3, "人事三", "KQELSRVDB003", 2)});
  struct Expect {
    int32_t origin, zam, qel;
    const char *name, *zamPhys, *qelPhys;
  };
  struct Case {
    long d;
    bool withPayroll;
    std::vector<Expect> list;
  } cases[] = {
      // The linked generation: personnel company 1 goes with payroll
      // company 1; company 3 names payroll company 2 in its own row.
      {30000, true,
       {{0, 1, 1, "給与一", "KWENSRVDB001", "KQELSRVDB001"},
        {0, 2, 0, "給与二", "KWENSRVDB002", ""},
        {1, 2, 3, "人事三", "KWENSRVDB002", "KQELSRVDB003"}}},
      // Below 20000 the link rows pair nothing, and skip nothing: every
      // personnel company but the sample has its own entry, without a
      // payroll number though the payroll names are found.
      {15000, true,
       {{0, 1, 0, "給与一", "KWENSRVDB001", ""},
        {0, 2, 0, "給与二", "KWENSRVDB002", ""},
        {1, 0, 1, "人事一", "KWENSRVDB001", "KQELSRVDB001"},
        {1, 0, 3, "人事三", "KWENSRVDB002", "KQELSRVDB003"}}},
      {40000, true,
       {{0, 1, 0, "給与一", "KWENSRVDB001", ""},
        {0, 2, 0, "給与二", "KWENSRVDB002", ""},
        {1, 0, 1, "人事一", "KWENSRVDB001", "KQELSRVDB001"},
        {1, 0, 3, "人事三", "KWENSRVDB002", "KQELSRVDB003"}}},
      // The personnel product alone.
      {0, false, {{1, 0, 1, "人事一", "", "KQELSRVDB001"}, {1, 0, 3, "人事三", "", "KQELSRVDB003"}}},
  };
  Written();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    ClDataConvertProc proc;
    ASSERT_EQ(proc.Init(), 0);
    ASSERT_EQ(proc.FindRegServer(1), 1);
    ASSERT_EQ(proc.PairCompanies(c.withPayroll ? zam.data() : nullptr, c.withPayroll ? links.data() : nullptr,
                                 qel.data(), c.withPayroll ? 2 : 0, c.withPayroll ? 1 : 0, 3, c.d),
              0)
        << Detail();
    const std::vector<StCONVCOMPINFO> list = List(proc);
    ASSERT_EQ(list.size(), c.list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      const StCONVCOMPINFO& e = list[i];
      EXPECT_EQ(+e.Origin, c.list[i].origin);
      EXPECT_EQ(+e.KyuCompanyId, c.list[i].zam);
      EXPECT_EQ(+e.QelCompanyId, c.list[i].qel);
      EXPECT_EQ(U(e.Name), U(c.list[i].name));
      EXPECT_STREQ(e.KyuPhysName, c.list[i].zamPhys);
      EXPECT_STREQ(e.QelPhysName, c.list[i].qelPhys);
      // The defaults the closing-day dialog starts from.
      EXPECT_EQ(+e.CloseDay, 20);
      EXPECT_EQ(+e.PayDay, 25);
      EXPECT_EQ(+e.PayMonth, 0);
      EXPECT_EQ(+e.PayStandard, 1);
      EXPECT_EQ(U(e.Remarks), U(e.Origin ? "人事備考" : "備考"));
    }
    EXPECT_EQ(*proc.PersonnelSrvDB(), nullptr) << "the sample test's connection is closed";
  }
  // The searches: the first match, 0 when none.
  char phys[41] = {}, logical[41] = {};
  EXPECT_EQ(ClDataConvertProc::FindQelCompany(3, qel.data(), 3, phys, logical), 1);
  EXPECT_STREQ(phys, "KQELSRVDB003");
  EXPECT_EQ(ClDataConvertProc::FindQelCompany(4, qel.data(), 3, phys, logical), 0);
  EXPECT_EQ(ClDataConvertProc::FindZamCompany(2, zam.data(), 2, phys, logical), 1);
  EXPECT_EQ(U(logical), U("給与二"));
  EXPECT_EQ(ClDataConvertProc::IsLinkedQelCompany(1, links.data(), 1), 1);
  EXPECT_EQ(ClDataConvertProc::IsLinkedQelCompany(2, links.data(), 1), 0);
}

TEST_F(ConvCompanyList, ProductLineCatalogueAsItIsUpTo999Companies) {
  ClDataConvertProc proc;
  ASSERT_EQ(proc.Init(), 0);
  int found = 0;
  for (int i = 2; i < 18; ++i) found += proc.FindRegServer(i);
  ASSERT_EQ(found, 1);
  // The numbering row of version 24 (schema at offset 19) and 999
  // catalogue rows.
  IZAMDatabase* mng = Source("KKVR24MNGDB");
  std::string numbering(60, '\0');
  const int32_t schema = 190000;
  std::memcpy(&numbering[19], &schema, 4);
  wmtest::OldWriteRows(mng, convtest::LayoutOf("KKDKA"), {numbering});
  std::vector<std::string> rows;
  for (int32_t i = 1; i <= 999; ++i) {
    char phys[41];
    std::snprintf(phys, sizeof phys, "KKVR24SRVDB%03d", i);
    rows.push_back(CatalogueRow(208, {{0, i}}, {{4, "会社"}, {45, phys}, {86, "論理"}, {127, "備考"}}));
  }
  wmtest::OldWriteRows(mng, convtest::LayoutOf("KDBKA"), rows);
  Written();
  ASSERT_EQ(proc.OpenSourceMngDBs(1, 0, 0, 16), 0) << Detail();
  ASSERT_EQ(proc.MakeCompanyList(1, 0, 16, nullptr), 0) << Detail();
  EXPECT_EQ(proc.GetZamSchemaVer(), 190000);
  EXPECT_EQ(proc.GetQelSchemaVer(), 0);
  ASSERT_EQ(proc.CompanyCount(), 999);
  const StCONVCOMPINFO* e = proc.CompanyEntry(7);
  EXPECT_EQ(+e->Origin, 0);
  EXPECT_EQ(+e->KyuCompanyId, 7);
  EXPECT_STREQ(e->KyuPhysName, "KKVR24SRVDB007");
  EXPECT_EQ(U(e->Name), U("会社"));
  EXPECT_EQ(U(e->KyuLogName), U("論理"));
  EXPECT_EQ(U(e->Remarks), U("備考"));
  proc.CloseMngConnections();
  // One more is refused; the list is made again, not added to.
  {
    IZAMDatabasePtr master = wmtest::OldSourceMaster(kInstance);
    IZAMDatabasePtr m = master->CreateNewObject();
    m->Open(master->GetConnectionString());
    m->Execute("USE KKVR24MNGDB");
    m->Execute("INSERT INTO KDBKT (KDBKT_CompanyId) VALUES (1000)");
    m->raw_Close();
    master->raw_Close();
  }
  ASSERT_EQ(proc.OpenSourceMngDBs(1, 0, 0, 16), 0) << Detail();
  EXPECT_EQ(proc.MakeCompanyList(1, 0, 16, nullptr), -32000);
  EXPECT_EQ(proc.CompanyCount(), 1000);
}
