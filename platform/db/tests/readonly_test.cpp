// Read-only connections (ApplicationIntent=ReadOnly) on either engine: the
// data is read as written, nothing is written or made, a missing instance
// is unreachable and stays missing; and a table the database lacks is
// DB_E_NOTABLE.
#include <set>

#include "fixture.h"

namespace {

class DbReadOnly : public DbTest {
 protected:
  IZAMDatabasePtr ReadOnly(const std::string& source, const std::string& db, HRESULT* hr) {
    IZAMDatabasePtr c;
    EXPECT_EQ(c.CreateInstance(CLSID_ZAMDatabase), S_OK);
    *hr = c->raw_Open(_bstr_t(("Provider=SQLOLEDB;Data Source=" + source + ";Initial Catalog=" + db +
                               ";uid=sa;pwd=" + wmtest::SaPassword() + ";ApplicationIntent=ReadOnly;")
                                  .c_str())
                          .GetBSTR());
    if (FAILED(*hr)) last_ = wpcom::TakeErrorText();
    return c;
  }
  std::set<std::string> Files() {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root_))
      out.insert(e.path().string() + " " + (e.is_regular_file() ? std::to_string(fs::file_size(e.path())) : ""));
    return out;
  }
};

TEST_F(DbReadOnly, ReadsAndWritesNothing) {
  MakeDb("RO");
  {
    auto w = Connect("RO");
    w->Execute("CREATE TABLE T (n INT, s VARCHAR(10))");
    w->Execute("INSERT INTO T VALUES(7, '社員')");
  }
  master_.Release();
  const std::set<std::string> before = Files();
  HRESULT hr = S_OK;
  {
    auto r = ReadOnly("(local)", "RO", &hr);
    ASSERT_EQ(hr, S_OK) << last_;
    EXPECT_EQ(Ints(r, "SELECT n FROM T"), std::vector<int32_t>{7});
    EXPECT_EQ(Text(r, "SELECT s FROM T"), "社員");
    EXPECT_TRUE(FAILED(Try(r, "INSERT INTO T VALUES(8, 'x')")));
    EXPECT_TRUE(FAILED(Try(r, "CREATE TABLE U (n INT)")));
    EXPECT_TRUE(FAILED(Try(r, "DELETE FROM T")));
    EXPECT_TRUE(FAILED(Try(r, "DROP DATABASE RO")));
    EXPECT_EQ(Try(r, "SELECT * FROM NOSUCH"), DB_E_NOTABLE);
    EXPECT_EQ(Ints(r, "SELECT n FROM T"), std::vector<int32_t>{7});
  }
  EXPECT_EQ(Files(), before);
  // An instance that is not there is not reached, and not made.
  auto none = ReadOnly("(local)\\NOSUCH", "master", &hr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_FALSE(fs::exists(root_ / "instance/NOSUCH"));
  EXPECT_EQ(Files(), before);
}

TEST_F(DbReadOnly, AMissingTableIsNoTable) {
  MakeDb("NT");
  auto c = Connect("NT");
  EXPECT_EQ(Try(c, "SELECT * FROM NOSUCH"), DB_E_NOTABLE);
  EXPECT_EQ(Try(c, "INSERT INTO NOSUCH VALUES(1)"), DB_E_NOTABLE);
  c->Execute("CREATE TABLE T (n INT)");
  EXPECT_EQ(Try(c, "SELECT nosuchcolumn FROM T"), DB_E_ERRORSINCOMMAND);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  IZAMRecordsetPtr rs;
  EXPECT_EQ(c->raw_OpenRecordset(_bstr_t("SELECT * FROM NOSUCH").GetBSTR(), 4, 0, &rs, b, 1, 8, nullptr),
            DB_E_NOTABLE);
  wpcom::TakeErrorText();
}

}  // namespace
