// A private data root per test, an instance with sa, and helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/codepage.h"
#include "db/zamdb.h"
#include "wm_testengine.h"

namespace fs = std::filesystem;

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("wm-db-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    unsetenv("WAGEMONT_SA_PASSWORD");
    WM_USE_TEST_ENGINE(root_);
    ASSERT_EQ(master_.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master_->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() + ";").c_str());
  }
  void TearDown() override {
    master_.Release();
    wmtest::DropTestDatabases();
    fs::remove_all(root_);
  }
  // A new empty database file attached under `name`.
  void MakeDb(const std::string& name) {
    std::ofstream((root_ / "drives/c/data" / (name + ".mdf")).string()).flush();
    master_->Execute(("CREATE DATABASE " + name + " ON PRIMARY (NAME = " + name + "_dat, FILENAME = 'C:\\data\\" +
                      name + ".mdf') LOG ON (NAME = " + name + "_log, FILENAME = 'C:\\data\\" + name +
                      ".ldf') FOR ATTACH")
                         .c_str());
  }
  IZAMDatabasePtr Connect(const std::string& db, const std::string& user = "sa", const std::string& pwd = wmtest::SaPassword()) {
    IZAMDatabasePtr c;
    EXPECT_EQ(c.CreateInstance(CLSID_ZAMDatabase), S_OK);
    c->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=" + db + ";uid=" + user + ";pwd=" + pwd + ";")
                .c_str());
    return c;
  }
  // Runs text; returns the HRESULT and keeps the message.
  HRESULT Try(IZAMDatabase* c, const std::string& sql) {
    try {
      c->Execute(sql.c_str());
      return S_OK;
    } catch (const _com_error& e) {
      last_ = wp::Cp932ToUtf8(e.Description());
      return e.Error();
    }
  }
  // First column of every row as int.
  std::vector<int32_t> Ints(IZAMDatabase* c, const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    IZAMRecordsetPtr rs;
    long rows = 0;
    c->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 1, 8, &rows);
    std::vector<int32_t> out;
    int32_t v;
    while (rs->MoveNext(&v) == S_OK) out.push_back(v);
    return out;
  }
  std::string Text(IZAMDatabase* c, const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 256}};
    IZAMRecordsetPtr rs;
    c->OpenRecordset(sql.c_str(), 4, 0, &rs, b, 1, 8, nullptr);
    char buf[256] = "<none>";
    rs->MoveNext(buf);
    return buf;
  }
  fs::path root_;
  IZAMDatabasePtr master_;
  std::string last_;
};
