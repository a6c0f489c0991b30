// The accounting product's master files and the default settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "com/textconv.h"
#include "t020/ClT020Proc.h"
#include "tests/t020_checker.h"
#include "wm_testenv.h"

namespace {

class MasterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "drives/c/mst");
    T020Copy(proc_.m_rec.Folder, "C:\\mst\\");
  }
  // Text is CP932 as the literals are; lines end with CR LF.
  void File(const char* name, const std::string& lines) { t020check::WriteCrLf(root_ / "drives/c/mst" / name, lines); }
  std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }  // CP932, as the literals

  // The data root first: the processing object installs into it.
  std::filesystem::path root_ = wmtest::PrivateDataRoot("t020mst");
  ClT020Proc proc_;
};

TEST_F(MasterFiles, AccountsWithTheirSubAccounts) {
  File("m_kamoku.csv",
       "1,8220,\"給料手当\",\"給料\",\"KYU\",1,9,0,0,0,1,1,1\n"
       "2,9000,\"連携しない\",\"\",\"\",1,9,0,0,0,1,0,0\n"
       "3,3190,\"預り金\",\"預り\",\"AZU\",1,4,1,21,22,1,0,1\n"
       "4,3190,\"預り金二\",\"\",\"\",1,6,1,0,0,0,0,1\n");
  File("m_hojo.csv",
       "3190,1,1,\"社会保険\",\"社保\",\"SHA\"\n"
       "9000,1,5,\"捨てる\",\"\",\"\"\n"
       "3190,2,2,\"所得税\",\"\",\"\"\n"
       "7777,1,1,\"親なし\",\"\",\"\"\n");
  StT020KAMOKU* k = nullptr;
  const int n = proc_.ReadKamoku(&k);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(+k[0].Code, 8220);
  EXPECT_STREQ(k[0].Name, "給料手当");
  EXPECT_STREQ(k[0].Initial, "KYU");
  EXPECT_EQ(+k[0].BumonKanri, 1);
  EXPECT_EQ(+k[0].HojoCount, 0);
  EXPECT_EQ(+k[1].Code, 3190);
  EXPECT_EQ(+k[1].KariZei, 21);
  EXPECT_EQ(+k[1].KashiZei, 22);
  ASSERT_EQ(+k[1].HojoCount, 2);  // both to the first 3190
  EXPECT_EQ(+k[1].Hojo[0].Code, 1);
  EXPECT_STREQ(k[1].Hojo[1].Name, "所得税");
  EXPECT_EQ(+k[2].HojoCount, 0);
  EXPECT_EQ(+k[2].Kubun, 6);
  T020FreeKamoku(k, n);
  // No file: no accounts.
  std::filesystem::remove(root_ / "drives/c/mst/m_kamoku.csv");
  k = nullptr;
  EXPECT_EQ(proc_.ReadKamoku(&k), 0);
  EXPECT_EQ(k, nullptr);
  EXPECT_EQ(proc_.ReadKamoku(nullptr), -10007);
}

TEST_F(MasterFiles, ABadRowRefusesTheFileNamingLineAndField) {
  const std::string good = "1,8220,\"給料手当\",\"給料\",\"KYU\",1,9,0,0,0,1,1,1\n";
  struct Case {
    std::string row;
    const char* detail;
  } cases[] = {{"2,8230,\"賞与\",\"\",\"\",1,9,0,0,0,1,1\n", "m_kamoku.csv 2行目: 項目数"},
               {"2,82X0,\"賞与\",\"\",\"\",1,9,0,0,0,1,1,1\n", "m_kamoku.csv 2行目: 科目コード"},
               {"2,82300,\"賞与\",\"\",\"\",1,9,0,0,0,1,1,1\n", "m_kamoku.csv 2行目: 科目コード"},
               {"2,8230,\"賞与\",\"\",\"\",1,13,0,0,0,1,1,1\n", "m_kamoku.csv 2行目: 科目区分"},
               {"2,8230,\"賞与\",\"\",\"\",1,,0,0,0,1,1,1\n", "m_kamoku.csv 2行目: 科目区分"}};
  for (const Case& c : cases) {
    File("m_kamoku.csv", good + c.row);
    StT020KAMOKU* k = nullptr;
    EXPECT_EQ(proc_.ReadKamoku(&k), -10025) << c.detail;
    EXPECT_EQ(k, nullptr);
    EXPECT_EQ(Detail(), c.detail);
  }
  File("m_kamoku.csv", good);
  File("m_hojo.csv", "8220,1,1,\"社会保険\",\"社保\"\n");
  StT020KAMOKU* k = nullptr;
  EXPECT_EQ(proc_.ReadKamoku(&k), -10025);
  EXPECT_EQ(Detail(), "m_hojo.csv 1行目: 項目数");
  File("m_bumon.csv", "1,1X,\"営業部\",\"営業\",\"EI\",1,\"1\"\n");
  StT020KBUMON* b = nullptr;
  EXPECT_EQ(proc_.ReadBumon(&b), -10025);
  EXPECT_EQ(Detail(), "m_bumon.csv 1行目: 部門コード");
  EXPECT_EQ(b, nullptr);
}

TEST_F(MasterFiles, LongTextIsCutOnACharacter) {
  // 29 bytes, then a two-byte character across the 30-byte name.
  File("m_kamoku.csv", "1,8220,\"ABCDEFGHIJKLMNOPQRSTUVWXYZ012給\",\"\",\"\",1,9,0,0,0,1,1,1\n");
  StT020KAMOKU* k = nullptr;
  ASSERT_EQ(proc_.ReadKamoku(&k), 1);
  EXPECT_STREQ(k[0].Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
  T020FreeKamoku(k, 1);
}

TEST_F(MasterFiles, DepartmentsStartWithTheWholeCompany) {
  File("m_bumon.csv",
       "1,100,\"営業部\",\"営業\",\"EI\",1,\"1\"\n2,200,\"製造部\",\"製造\",\"SE\",1,\"1\"\n3,210,\"第一課\",\"一課\",\"\",2,\"0\"\n");
  StT020KBUMON* b = nullptr;
  ASSERT_EQ(proc_.ReadBumon(&b), 4);
  EXPECT_EQ(+b[0].Code, 0);
  EXPECT_STREQ(b[0].Name, "全社");
  EXPECT_STREQ(b[0].ShortName, "全社");
  EXPECT_EQ(+b[0].Level, 1);
  EXPECT_STREQ(b[0].Selectable, "1");
  EXPECT_EQ(+b[3].Code, 210);
  EXPECT_EQ(+b[3].Level, 2);
  EXPECT_STREQ(b[3].Selectable, "0");
  delete[] b;
  std::filesystem::remove(root_ / "drives/c/mst/m_bumon.csv");
  b = nullptr;
  ASSERT_EQ(proc_.ReadBumon(&b), 1);
  delete[] b;
}

TEST_F(MasterFiles, TheCompanyFile) {
  const std::string name40 = "株式会社ワーゲモント商事販売東日本支社AB";  // 38 + 2 = 40 bytes
  ASSERT_EQ(name40.size(), 40u);
  File("m_kaisha.csv", "1,12,3,\"" + name40 + "\",20250401,20260331,0,1,2,1\n");
  int32_t method = -1, rounding = -1;
  ASSERT_EQ(proc_.ReadTaxMethod(&method, &rounding), 0);
  EXPECT_EQ(method, 3);  // 2 is reported as 3
  EXPECT_EQ(rounding, 1);
  char line[261] = {};
  ASSERT_EQ(proc_.ReadKaishaLine("C:\\mst\\", line), 0);
  EXPECT_EQ(std::string(line), "0012-0003 " + name40 + " 2025年度");
  File("m_kaisha.csv", "1,12,3,\"ABCDEFGHIJ\",20240101,20241231,0,1,1,2\n");
  ASSERT_EQ(proc_.ReadKaishaLine("C:\\mst\\", line), 0);
  EXPECT_EQ(std::string(line), "0012-0003 ABCDEFGHIJ" + std::string(31, ' ') + "2024年度");
  ASSERT_EQ(proc_.ReadTaxMethod(&method, &rounding), 0);
  EXPECT_EQ(method, 1);
  EXPECT_EQ(rounding, 2);
  std::filesystem::remove(root_ / "drives/c/mst/m_kaisha.csv");
  EXPECT_EQ(proc_.ReadTaxMethod(&method, &rounding), -27107);
}

class DefaultSettings : public MasterFiles {
 protected:
  std::string Prg(const std::string& text) {
    File("siwake.prg", text);
    return "C:\\mst\\siwake.prg";
  }
};

TEST_F(DefaultSettings, TheAuthoredFileCoversEveryCombination) {
  const std::string path = Prg(ClT020Proc::AuthoredPrg());
  StT020PRGREC* rows = nullptr;
  long n = 0;
  ASSERT_EQ(ClT020Proc::ReadPrg(path.c_str(), 0, &rows, &n), 0) << Detail();
  std::set<std::tuple<int, int, int, int>> combos;
  std::set<int> codes;
  for (long i = 0; i < n; ++i) {
    combos.insert({rows[i].ShikyuType, rows[i].ItemType, rows[i].EigyoKeitai, rows[i].Gyoushu});
    codes.insert(rows[i].ItemCode);
    // Every posting entry has both accounts and a description.
    for (const StT020PRGENTRY& e : rows[i].Entry) {
      EXPECT_EQ(e.Code[0] == 0, e.Code[2] == 0) << rows[i].Section;
      if (e.Code[0]) { EXPECT_NE(e.Tekiyo[0], '\0') << rows[i].Section; }
    }
  }
  // Pay and bonus: payments, deductions, the special items; the adjustment's own two.
  for (int eigyo = 0; eigyo < 2; ++eigyo)
    for (int gyoushu = 0; gyoushu < 2; ++gyoushu) {
      for (int form = 1; form <= 2; ++form)
        for (int kind : {2, 3, 9}) EXPECT_TRUE(combos.count({form, kind, eigyo, gyoushu})) << form << kind;
      EXPECT_TRUE(combos.count({3, 9, eigyo, gyoushu}));
    }
  for (int c : {12000, 13000, 22000, 23000, 91001, 91006, 92001, 92006, 93001, 93002}) EXPECT_TRUE(codes.count(c)) << c;
  delete[] rows;
}

TEST_F(DefaultSettings, SectionsAndTheLastClassRow) {
  const std::string data = "DATA=1,0,2,0,1,11,0,12,0,1,21,0,22,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
  const std::string ok = "[SSETT_PAY_SHIKYU_KOJIN_SEIZO_12001]\n" + data + "99,0,98,0,1\n"
                         "[TEKIYO_PAY_1]\nTEKIYO=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\n[TEKIYO_PAY_2]\nTEKIYO=賃金\n"
                         "[TEKIYO_BONUS_1]\nTEKIYO=賞与\n";
  StT020PRGREC* rows = nullptr;
  long n = 0;
  ASSERT_EQ(ClT020Proc::ReadPrg(Prg(ok).c_str(), 1, &rows, &n), 0) << Detail();
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+rows[0].ShikyuType, 1);
  EXPECT_EQ(+rows[0].EigyoKeitai, 1);
  EXPECT_EQ(+rows[0].ItemCode, 12001);
  // The last row's accounts come from row 3 with manufacturing cost, else row 2.
  EXPECT_EQ(+rows[0].Entry[7].Code[0], 21);
  EXPECT_EQ(+rows[0].Entry[7].Code[2], 22);
  EXPECT_EQ(+rows[0].Entry[7].TekiyoNo, 1);
  EXPECT_STREQ(rows[0].Entry[0].Tekiyo, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");  // cut to 30
  EXPECT_STREQ(rows[0].Entry[2].Tekiyo, "賃金");
  delete[] rows;
  rows = nullptr;
  ASSERT_EQ(ClT020Proc::ReadPrg(Prg(ok).c_str(), 0, &rows, &n), 0);
  EXPECT_EQ(+rows[0].Entry[7].Code[0], 11);
  delete[] rows;
  // A last row with debit 0 stays as written.
  rows = nullptr;
  ASSERT_EQ(ClT020Proc::ReadPrg(Prg("[SSETT_PAY_SHIKYU_HOJIN_SEIZO_12001]\n" + data + "0,0,98,0,1\n").c_str(), 0,
                                &rows, &n),
            0);
  EXPECT_EQ(+rows[0].Entry[7].Code[2], 98);
  delete[] rows;
  struct Bad {
    std::string text;
  } bad[] = {{"[SSETT_PAY_SHIKYU_HOJIN_SEIZO_0]\n" + data + "0,0,0,0,0\n"},
             {"[SSETT_PAY_SHIKYU_HOJIN_SEIZO_12001]\n" + data + "0,0,0,0,0\n[OTHER_1]\nX=1\n"},
             {"[SSETT_PAY_KYUYO_HOJIN_SEIZO_12001]\n" + data + "0,0,0,0,0\n"},
             {"[SSETT_PAY_SHIKYU_HOJIN_SEIZO_12001]\nDATA=1,2,3\n"},
             {"[SSETT_PAY_SHIKYU_HOJIN_SEIZO_12001]\n" + data + "0,0,0,0,0\n[TEKIYO_NENCHO_1]\nTEKIYO=x\n"}};
  for (const Bad& b : bad) {
    rows = nullptr;
    EXPECT_EQ(ClT020Proc::ReadPrg(Prg(b.text).c_str(), 0, &rows, &n), -10025) << b.text;
    EXPECT_EQ(rows, nullptr);
  }
  EXPECT_EQ(ClT020Proc::ReadPrg("C:\\mst\\none.prg", 0, &rows, &n), -10026);
  // Descriptions only: nothing to restore.
  EXPECT_EQ(ClT020Proc::ReadPrg(Prg("[TEKIYO_PAY_1]\nTEKIYO=x\n").c_str(), 0, &rows, &n), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(DefaultSettings, InstalledBesideTheProgram) {
  ASSERT_EQ(ClT020Proc::InstallDefaults(), 0) << Detail();
  CString exe;
  ClFileMgr::Instance()->GetExePath(exe);
  ClFileMgr::AddBackSlash(exe);
  StT020PRGREC* rows = nullptr;
  long n = 0;
  ASSERT_EQ(ClT020Proc::ReadPrg(exe + "siwake.prg", 0, &rows, &n), 0);
  EXPECT_GT(n, 200);
  delete[] rows;
}

}  // namespace
