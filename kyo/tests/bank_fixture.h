// Transfers for the bank-transfer tests: a company row with its paying
// accounts, a few banks and branches (through the generator's row lists),
// and a table of transfer rows in the 20-column layout that the processor
// reads with a plain select.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClBankPay.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "com/textconv.h"
#include "kyo_fixture.h"
#include "win/paths.h"
#include "wm_testcompany.h"
#include "wmgen.h"
#include "wlib/convymd.h"
#include "TblRecords.h"

namespace banktest {

struct Transfer {
  long shain = 1, bumon = 10;
  long kin = 150000;  // yen, into the selected amount
  long motoBank = 1, motoShiten = 100, motoKamoku = 1, motoKoza = 1234567;
  std::string client = "123", clientName = "株式会社テスト", clientKana = "ｶ)ﾃｽﾄ";
  long sakiBank = 5, sakiShiten = 10, sakiKamoku = 1, sakiKoza = 7654321;
  std::string name = "山田太郎", kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
  long sel = 1;
};

inline std::string Q(const std::string& s) {
  std::string o = "'";
  for (char c : s) o += c == '\'' ? std::string("''") : std::string(1, c);
  return o + "'";
}

inline std::string ReadFile(const std::string& host) {
  std::ifstream f(host, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class BankDb : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    kyotest::KyoDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::filesystem::create_directories(wp::ToHostPath(wp::DocumentsFolderWin()));
    // The eras, for the dates the pages and dialogs write.
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = kyotest::Ole(19890108);
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = kyotest::Ole(20190501);
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
    IZAMDatabase* db = conn_[1];
    StCOMPINFO c{};
    wmgen::Text(c.CompanyName, "テスト株式会社");
    wmgen::Text(c.CompanyTel, "03-1234-5678");
    c.FurikomimotoBankCode1 = 1, c.FurikomimotoShitenCode1 = 100, c.FurikomimotoKamokuCode1 = 1;
    c.FurikomimotoKozaNo1 = 1234567, c.FurikomimotoFurikomiKind1 = 2;
    wmgen::Rows rows;
    rows.Add(c);
    rows.Add(wmgen::Bank(1, "みずなみ銀行", "ﾐｽﾞﾅﾐ"));
    rows.Add(wmgen::Branch(1, 100, "本店", "ﾎﾝﾃﾝ"));
    rows.Add(wmgen::Branch(1, 200, "東京支店", "ﾄｳｷﾖｳ"));
    rows.Add(wmgen::Bank(5, "あさひな銀行", "ｱｻﾋﾅ"));
    rows.Add(wmgen::Branch(5, 10, "中央支店", "ﾁﾕｳｵｳ"));
    rows.Add(wmgen::Branch(5, 20, "北支店", "ｷﾀ"));
    rows.Add(wmgen::Bank(7, "長いかな銀行", "ABCDEFGHIJKLMNOPQRST"));  // 20 characters
    rows.Add(wmgen::Branch(7, 1, "一支店", "ｲﾁ"));
    rows.Add(wmgen::Bank(9, "支店のない銀行", "ｼﾃﾝﾅｼ"));
    std::string error;
    ASSERT_EQ(rows.Write(db, &error), 0) << error;
    ClGyomuMgr::Instance()->BankMasterChanged();  // a writer of the master gives its notice
    // The transfers the processor reads are not a table of the program.
    db->Execute(
        "CREATE TABLE TFURI (No INTEGER PRIMARY KEY, ShainCode INTEGER, ShainText TEXT, BumonCode INTEGER, "
        "Kin1 MONEY, Kin2 MONEY, Kin3 MONEY, MotoBank INTEGER, MotoShiten INTEGER, MotoKamoku INTEGER, "
        "MotoKoza INTEGER, Client TEXT, ClientName TEXT, ClientKana TEXT, SakiBank INTEGER, SakiShiten INTEGER, "
        "SakiKamoku INTEGER, SakiKoza INTEGER, Name TEXT, Kana TEXT, Sel INTEGER)");
  }
  // A writer of the master gives its change notice.
  void Bank(long code, const char* name, const char* kana) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(conn_[1].GetInterfacePtr(), wmgen::Bank(code, name, kana), &error), 0) << error;
    ClGyomuMgr::Instance()->BankMasterChanged();
  }
  void Branch(long bank, long code, const char* name, const char* kana) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(conn_[1].GetInterfacePtr(), wmgen::Branch(bank, code, name, kana), &error), 0) << error;
    ClGyomuMgr::Instance()->BankMasterChanged();
  }
  void Add(const Transfer& t) {
    long k[3] = {0, 0, 0};
    if (t.sel >= 1 && t.sel <= 3) k[t.sel - 1] = t.kin;
    char b[1024];
    std::snprintf(b, sizeof b,
                  "INSERT INTO TFURI (No, ShainCode, ShainText, BumonCode, Kin1, Kin2, Kin3, MotoBank, MotoShiten, "
                  "MotoKamoku, MotoKoza, Client, ClientName, ClientKana, SakiBank, SakiShiten, SakiKamoku, SakiKoza, "
                  "Name, Kana, Sel) VALUES (%ld, %ld, '', %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %s, %s, %s, %ld, %ld, "
                  "%ld, %ld, %s, %s, %ld)",
                  ++rows_, t.shain, t.bumon, k[0], k[1], k[2], t.motoBank, t.motoShiten, t.motoKamoku, t.motoKoza,
                  Q(t.client).c_str(), Q(t.clientName).c_str(), Q(t.clientKana).c_str(), t.sakiBank, t.sakiShiten,
                  t.sakiKamoku, t.sakiKoza, Q(t.name).c_str(), Q(t.kana).c_str(), t.sel);
    conn_[1]->Execute(b);
  }
  long rows_ = 0;  // the row order the query reads, on either engine
  // n transfers of the first paying account, employees 1..n.
  void AddMany(int n, long sakiBank = 5) {
    for (int i = 1; i <= n; ++i) {
      Transfer t;
      t.shain = i, t.sakiBank = sakiBank, t.sakiShiten = sakiBank == 5 ? 10 : 1;
      Add(t);
    }
  }
  static const char* Query() {
    return "select ShainCode, ShainText, BumonCode, Kin1, Kin2, Kin3, MotoBank, MotoShiten, MotoKamoku, MotoKoza, "
           "Client, ClientName, ClientKana, SakiBank, SakiShiten, SakiKamoku, SakiKoza, Name, Kana, Sel "
           "from TFURI order by No";
  }
  void Load(ClBankPayProc& p) {
    ASSERT_EQ(p.Init(), 0) << kyotest::Dtl();
    ASSERT_EQ(p.CreateRecordset(Query()), 0) << kyotest::Dtl();
  }
  // The paying-account choice of a group, as the dialogs hand it over.
  static StBPAYMOTOBANKCOMBODATA Moto(ClBankPayProc& p, size_t index = 0) {
    std::vector<StBPAYMOTOBANKCOMBODATA*> list;
    EXPECT_EQ(p.GetCompMotoBankData(&list), 0);
    StBPAYMOTOBANKCOMBODATA m{};
    if (index < list.size()) m = *list[index];
    for (auto* c : list) delete c;
    return m;
  }
  // The Windows path of a file in the test's documents folder.
  std::string Doc(const char* name) { return wp::DocumentsFolderWin() + name; }
};

}  // namespace banktest
