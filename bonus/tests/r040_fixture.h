// The bonus bank transfers of one round on the fixture company: two paying
// accounts of the company, receiving banks and branches, employees of pay
// groups with a transfer order, the round's headers (BHEDT) with their
// three amounts and the transfer rows (BBNKT) that pick one of them.
#pragma once

#include <filesystem>
#include <string>

#include "ClGyomuMgr.h"
#include "bonus_fixture.h"
#include "win/paths.h"
#include "wlib/convymd.h"

namespace r040test {

constexpr long kRound = 202401;

struct Pay {
  long shain = 1, group = 1, bumon = 10;
  long kin = 150000;  // into the amount the row transfers
  long moto = 1;      // paying account 1 or 2 of the company
  long sakiBank = 5, sakiShiten = 10, sakiKoza = 7654321;
  long no = 1;  // transfer number: which of the three amounts
  std::string name = "山田太郎", kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
};

inline std::string R040Q(const std::string& s) {
  std::string o = "'";
  for (char c : s) o += c == '\'' ? std::string("''") : std::string(1, c);
  return o + "'";
}

class R040Db : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    bonustest::BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::filesystem::create_directories(wp::ToHostPath(wp::DocumentsFolderWin()));
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = bonustest::Ole(19890108);
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = bonustest::Ole(20190501);
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
    Row("COMPT", {{"CompanyName", "'テスト株式会社'"}, {"CompanyTel", "'03-1234-5678'"},
                  {"FurikomimotoBankCode1", "1"}, {"FurikomimotoShitenCode1", "100"},
                  {"FurikomimotoKamokuCode1", "1"}, {"FurikomimotoKozaNo1", "1234567"},
                  {"FurikomimotoFurikomiKind1", "2"}, {"FurikomimotoBankCode2", "5"},
                  {"FurikomimotoShitenCode2", "20"}, {"FurikomimotoKamokuCode2", "1"},
                  {"FurikomimotoKozaNo2", "2222222"}, {"FurikomimotoFurikomiKind2", "2"}});
    Bank(1, "みずなみ銀行", "ﾐｽﾞﾅﾐ");
    Branch(1, 100, "本店", "ﾎﾝﾃﾝ");
    Bank(5, "あさひな銀行", "ｱｻﾋﾅ");
    Branch(5, 10, "中央支店", "ﾁﾕｳｵｳ");
    Branch(5, 20, "北支店", "ｷﾀ");
    Bank(7, "ななつ銀行", "ﾅﾅﾂ");
    Branch(7, 1, "一支店", "ｲﾁ");
    Calendar(kRound / 100, "'2024-07-10 00:00:00'");
    Round(0, kRound);
  }
  void Bank(long code, const char* name, const char* kana) {
    Row("BANKT", {{"BankCode", std::to_string(code)}, {"BankName", R040Q(name)}, {"BankNameKana", R040Q(kana)}});
    ClGyomuMgr::Instance()->BankMasterChanged();  // a writer of the master gives its notice
  }
  void Branch(long bank, long code, const char* name, const char* kana) {
    Row("SITNT", {{"BankCode", std::to_string(bank)}, {"ShitenCode", std::to_string(code)},
                  {"BranchName", R040Q(name)}, {"BranchNameKana", R040Q(kana)}});
    ClGyomuMgr::Instance()->BankMasterChanged();
  }
  void Group(long id, const char* name) {
    Row("PCNTT", {{"GroupId", std::to_string(id)}, {"GroupName", R040Q(name)}});
  }
  // The employee (once), the header and one transfer row.
  void Add(const Pay& p, long round = kRound) {
    if (Count("SHEDT", "SHEDT_ShainID = " + std::to_string(p.shain)) == 0)
      Employee(p.shain, p.bumon, p.name.c_str(), "'2015-04-01 00:00:00'", "NULL",
               {{"GroupID", std::to_string(p.group)}, {"BonusFurikomiJyuni1", "1"}});
    const std::string key = "BHEDT_ShoriYearCount = " + std::to_string(round) + " AND BHEDT_ShainID = " +
                            std::to_string(p.shain);
    if (Count("BHEDT", key) == 0)
      Row("BHEDT", {{"ShoriYearCount", std::to_string(round)}, {"ShainID", std::to_string(p.shain)},
                    {"GroupID", std::to_string(p.group)}, {"BumonID", std::to_string(p.bumon)},
                    {"FurikomiKin1", "0"}, {"FurikomiKin2", "0"}, {"FurikomiKin3", "0"}});
    Exec("UPDATE BHEDT SET BHEDT_FurikomiKin" + std::to_string(p.no) + " = " + std::to_string(p.kin) + " WHERE " +
         key);
    const bool second = p.moto == 2;
    Row("BBNKT", {{"ShoriYearCount", std::to_string(round)}, {"ShainId", std::to_string(p.shain)},
                  {"FurikomiNo", std::to_string(p.no)}, {"SourceCode1", second ? "5" : "1"},
                  {"SourceCode2", second ? "20" : "100"}, {"SourceCode3", "1"},
                  {"SourceCode4", second ? "2222222" : "1234567"}, {"SourceText", "'123'"},
                  {"SourceName", "'テスト株式会社'"}, {"SourceNameKana", "'ﾃｽﾄ(ｶ'"},
                  {"DestBankCode", std::to_string(p.sakiBank)}, {"DestBranchCode", std::to_string(p.sakiShiten)},
                  {"DestAccountKind", "1"}, {"DestAccountNo", std::to_string(p.sakiKoza)},
                  {"DestName", R040Q(p.name)}, {"DestNameKana", R040Q(p.kana)}});
  }
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
};

}  // namespace r040test
