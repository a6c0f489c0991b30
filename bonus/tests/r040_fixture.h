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
#include "wm_tablerows.h"
#include "wmgen.h"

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
    StCOMPINFO c{};
    wmgen::Text(c.CompanyName, "テスト株式会社");
    wmgen::Text(c.CompanyTel, "03-1234-5678");
    c.FurikomimotoBankCode1 = 1, c.FurikomimotoShitenCode1 = 100, c.FurikomimotoKamokuCode1 = 1;
    c.FurikomimotoKozaNo1 = 1234567, c.FurikomimotoFurikomiKind1 = 2;
    c.FurikomimotoBankCode2 = 5, c.FurikomimotoShitenCode2 = 20, c.FurikomimotoKamokuCode2 = 1;
    c.FurikomimotoKozaNo2 = 2222222, c.FurikomimotoFurikomiKind2 = 2;
    StBCLDINFO calendar{};
    calendar.ShoriYear = kRound / 100;
    wmgen::Text(calendar.BonusName1, "夏季賞与");
    wmgen::Text(calendar.BonusName2, "冬季賞与");
    calendar.BonusDate1 = wmgen::Day(20240710);
    StBCNTINFO count{};
    count.CurrentBonusCount = kRound;
    wmgen::Rows rows;
    rows.Add(c).Add(calendar).Add(count);
    rows.Add(wmgen::Bank(1, "みずなみ銀行", "ﾐｽﾞﾅﾐ")).Add(wmgen::Branch(1, 100, "本店", "ﾎﾝﾃﾝ"));
    rows.Add(wmgen::Bank(5, "あさひな銀行", "ｱｻﾋﾅ")).Add(wmgen::Branch(5, 10, "中央支店", "ﾁﾕｳｵｳ"));
    rows.Add(wmgen::Branch(5, 20, "北支店", "ｷﾀ"));
    rows.Add(wmgen::Bank(7, "ななつ銀行", "ﾅﾅﾂ")).Add(wmgen::Branch(7, 1, "一支店", "ｲﾁ"));
    std::string error;
    ASSERT_EQ(rows.Write(db(), &error), 0) << error;
    ClGyomuMgr::Instance()->BankMasterChanged();  // a writer of the master gives its notice
  }
  template <class R>
  void Put(const R& row) {
    std::string error;
    ASSERT_EQ(wmgen::ReplaceRow(db(), row, &error), 0) << error;
  }
  void Group(long id, const char* name) {
    StPCNTINFO g{};
    g.GroupId = id;
    wmgen::Text(g.GroupName, name);
    Put(g);
  }
  // The employee (once), the header and one transfer row.
  void Add(const Pay& p, long round = kRound) {
    if (wmtest::TableRows<StSHEDINFO>(db(), "SHED", " WHERE SHEDT_ShainID = " + std::to_string(p.shain)).empty()) {
      StSHEDINFO m = wmgen::Employee(p.shain, p.name, p.bumon);
      m.NyushaYMD = wmgen::Day(20150401), m.GroupID = p.group, m.BasepayType = 1, m.ShugyoType = 1;
      m.BonusFurikomiJyuni1 = 1;
      Put(m);
    }
    auto headers = wmtest::TableRows<StBHEDINFO>(
        db(), "BHED",
        " WHERE BHEDT_ShoriYearCount = " + std::to_string(round) + " AND BHEDT_ShainID = " + std::to_string(p.shain));
    StBHEDINFO h{};
    if (!headers.empty())
      h = headers[0];
    else
      h.ShoriYearCount = round, h.ShainID = p.shain, h.GroupID = p.group, h.BumonID = p.bumon;
    wmgen::Set(h, "FurikomiKin" + std::to_string(p.no), wmgen::Yen(p.kin));
    Put(h);
    const bool second = p.moto == 2;
    StBBNKINFO b{};
    b.ShoriYearCount = round, b.ShainId = p.shain, b.FurikomiNo = p.no;
    b.SourceCode1 = second ? 5 : 1, b.SourceCode2 = second ? 20 : 100, b.SourceCode3 = 1;
    b.SourceCode4 = second ? 2222222 : 1234567;
    wmgen::Text(b.SourceText, "123");
    wmgen::Text(b.SourceName, "テスト株式会社");
    wmgen::Text(b.SourceNameKana, "ﾃｽﾄ(ｶ");
    b.DestBankCode = p.sakiBank, b.DestBranchCode = p.sakiShiten, b.DestAccountKind = 1, b.DestAccountNo = p.sakiKoza;
    wmgen::Text(b.DestName, p.name);
    wmgen::Text(b.DestNameKana, p.kana);
    Put(b);
  }
  void Exec(const std::string& sql) { db()->Execute(sql.c_str()); }
};

}  // namespace r040test
