// The bank master of a new company: every bank and branch of the data file
// is in the company made from the model, and every kana, enlarged as the
// transfer file writer does, passes the independent record checker.
#include <filesystem>
#include <fstream>
#include <map>

#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "_CDataMgr.h"
#include "com/textconv.h"
#include "wlib/conv.h"
#include "wm_testcompany.h"
#include "wm_testenv.h"
#include "zengin_check.h"

namespace {

struct MasterRow {
  std::string name, kana;  // UTF-8, as the file holds them
};

// Goes from list to file entry by entry, then compares counts, so that an entry the file lacks and
// a row the list lacks both show up.
TEST(BankMaster, NewCompanyHoldsTheWholeFile) {
  const auto root = wmtest::PrivateDataRoot("bankmaster");
  _CSysDB sys;
  _CSysMngDB mng;
  sys.PutMngDBName("KKVR25MNGDB");
  sys.PutSrvDBName("KKVR25SRVDB");
  ASSERT_EQ(sys.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
  wmtest::MakeMngDB(sys, mng);
  // Each database is made through the one opened before it, so this order is fixed. The 1 recurs
  // in srv.Open and SetCompany.
  wmtest::MakeSrvDB(mng, 1);
  _CSysSrvDB srv;
  ASSERT_EQ(srv.Open(&mng, 1), 0) << wmtest::Detail();

  std::map<std::pair<long, long>, MasterRow> file;
  std::ifstream in(std::string(WM_TESTDATA) + "/../core/data/bankmaster.tsv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    const long bank = std::stol(line.substr(0, a));
    // An empty second column marks the bank's own row, keyed with branch -1; std::stol would throw
    // on it. "5", tab, tab gives a = 1, b = 2, so -1; "5", tab, "10", tab gives b = 4 and branch
    // 10.
    const long branch = b == a + 1 ? -1 : std::stol(line.substr(a + 1, b - a - 1));
    file[{bank, branch}] = {line.substr(b + 1, c - b - 1), line.substr(c + 1)};
  }
  // An input file that did not open leaves the map empty; this stops the test there.
  ASSERT_GT(file.size(), 20000u);

  IZAMDatabase* db = srv.GetDB();
  ASSERT_NE(db, nullptr);
  _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, db);
  ClGyomuMgr::Instance()->SetCompany(1, "test");
  StKYOBANKDATA* list = nullptr;
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetBankList(&list, &n, 1), 0) << wmtest::Detail();
  size_t branches = 0, banks = 0;
  for (const auto& [key, row] : file) (key.second < 0 ? banks : branches)++;
  // Every branch is an entry; so is every bank without a branch.
  std::map<long, int> branchesOf;
  // Adding false still creates the bank's entry, so a bank with no branch rows stays at 0 and is
  // counted in lone.
  for (const auto& [key, row] : file) branchesOf[key.first] += key.second >= 0;
  size_t lone = 0;
  for (const auto& [bank, count] : branchesOf) lone += count == 0;
  long found = 0, alone = 0;
  CConv conv;
  // Entry 0 is not compared with the file; it is the 1 in the size check below.
  for (long i = 1; i < n; ++i) {
    const StKYOBANKDATA& e = list[i];
    auto bank = file.find({e.BankCode, -1});
    ASSERT_NE(bank, file.end()) << e.BankCode;
    EXPECT_EQ(wpcom::Cp932ToUtf8(e.BankName), bank->second.name);
    EXPECT_EQ(wpcom::Cp932ToUtf8(e.BankKana), bank->second.kana);
    if (e.ShitenCode >= 0) {
      auto br = file.find({e.BankCode, e.ShitenCode});
      ASSERT_NE(br, file.end()) << e.BankCode << "/" << e.ShitenCode;
      EXPECT_EQ(wpcom::Cp932ToUtf8(e.ShitenName), br->second.name);
      EXPECT_EQ(wpcom::Cp932ToUtf8(e.ShitenKana), br->second.kana);
      ++found;
    } else {
      ++alone;
    }
    for (const char* k : {e.BankKana, e.ShitenKana}) {
      // Works on a copy, converted in place, so the list entry keeps its small kana.
      std::string big(k);
      conv.SmallKanaToBigKana(big.data(), static_cast<long>(big.size()));
      EXPECT_TRUE(zengincheck::AllowedText(big)) << e.BankCode << "/" << e.ShitenCode;
    }
  }
  EXPECT_EQ(static_cast<size_t>(found), branches);
  EXPECT_EQ(static_cast<size_t>(alone), lone);
  // Two branches of one bank and one bank without any give n = 1 + 2 + 1 = 4.
  EXPECT_EQ(static_cast<size_t>(n), 1 + branches + lone);
  EXPECT_GT(banks, 1000u);
  delete[] list;
  // The data manager was handed srv's database, so it is released before srv closes; the folder
  // goes last.
  ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
  _CDataMgr::Release();
  srv.Close(0);
  mng.Close(0);
  sys.Close();
  std::filesystem::remove_all(root);
}

}  // namespace
