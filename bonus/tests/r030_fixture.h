// The list form's company: the bonus fixture with a company record, bonus
// items (system, free of kinds 1-3, attendance of kinds 4-6), a round in
// process and employees; helpers for stored bonus rows (records).
#pragma once

#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClLogMgr.h"
#include "bonus_fixture.h"
#include "db/procs.h"

namespace r030test {

class R030Db : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    StCOMPINFO c{};
    c.CompanyID = 1;
    wmgen::Text(c.CompanyName, "株式会社テスト");
    c.FurikomimotoBankCode1 = 1, c.FurikomimotoShitenCode1 = 10;
    c.FurikomimotoBankCode2 = 2, c.FurikomimotoShitenCode2 = 20;
    wmgen::Text(c.FurikomimotoMeiginin2, "ｶｲｼｬ");
    wmgen::Rows rows;
    rows.Add(c);
    LedgerItems(rows);
    rows.Add(BonusItem("24001", "出勤日数", 1, 2, 4));
    rows.Add(BonusItem("24002", "残業時間", 1, 2, 6));
    rows.Add(Counter(202401, 202402)).Add(Year(2024, 20240110, 20240610));
    std::string error;
    ASSERT_EQ(rows.Write(db(), &error), 0) << error;
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  // An employee in every insurance, of the 甲 column, with a bonus base of 300,000 unless `more` says otherwise.
  void Staff(long id, long bumon, int32_t hire = 20150401, const std::function<void(StSHEDINFO&)>& more = {}) {
    Employee(id, bumon, ("社員" + std::to_string(id)).c_str(), hire, 0, [&](StSHEDINFO& m) {
      m.BasebonusKin = wmgen::Yen(300000), m.KenpoType = 1, m.KoseiType = 1, m.KoyoType = 1, m.ZeihyoType = 1;
      if (more) more(m);
    });
  }
  void Header(long yc, long id, long lock = 0, const std::function<void(StBHEDINFO&)>& more = {}) {
    StBHEDINFO h{};
    h.ShoriYearCount = yc, h.ShainID = id, h.Lock = lock, h.CreateYMD = wmgen::Day(20240601);
    if (more) more(h);
    Put(h);
  }
  void Bskj(long yc, long id, const char* item, long type, long kind, long yen) {
    StBSKJINFO r{};
    r.ShoriYearCount = yc, r.ShainId = id, r.ItemType = type, r.ItemKind = kind, r.Amount = wmgen::Yen(yen);
    wmgen::Text(r.ItemId, item);
    wmgen::Text(r.ItemName, "旧項目");
    Put(r);
  }
  void Bkin(long yc, long id, const char* item, long kind, long value) {
    StBKININFO r{};
    r.ShoriYearCount = yc, r.ShainId = id, r.ItemKind = kind, r.TimeCount = value;
    wmgen::Text(r.KintaiId, item);
    wmgen::Text(r.ItemName, "旧勤怠");
    Put(r);
  }
  void Bbnk(long yc, long id, long no) {
    StBBNKINFO r{};
    r.ShoriYearCount = yc, r.ShainId = id, r.FurikomiNo = no, r.DestBankCode = 100 + no;
    Put(r);
  }
};

}  // namespace r030test
