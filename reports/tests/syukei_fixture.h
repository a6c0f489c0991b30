// A company written by hand for the tallies' tests: departments of three
// levels, seven employees paid over three months with rows set so that
// every sum is worked by hand (both engines).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ClSyukeiProc.h"
#include "PayItemMap.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace syukeitest {

// ---- a company written by hand ------------------------------------------------

// Departments: 営業本部 (1,0,0) with direct staff G and the middle 営業部
// (1,1,0) with direct staff C and the smalls 東京課 A, 大阪課 B; 管理本部
// (2,0,0) with D alone; 空本部 (3,0,0) with nobody; E has no department,
// F one that does not exist. Three pay months 2025-10..12.
class SyukeiLoadTest : public ::testing::Test {
 protected:
  static constexpr long kFrom = 202510, kTo = 202512;
  enum { A, B, C, D, E, F, G, kStaff };
  void SetUp() override {
    company_.Open("wm-k020p", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings settings;
    settings.employees = 20;
    settings.departments = 6;
    settings.firstMonth = kFrom;
    settings.lastMonth = kTo;
    settings.attendanceItems = 3;  // 11101 days, 11102 counts, 11103 times
    settings.fill = wmgen::kPay | wmgen::kBonus;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(Db(), settings, nullptr, &error), 0) << error;
    // Seven employees paid in each of the three months.
    std::map<int32_t, int> months;
    for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202510"))
      ++months[+h.ShainID];
    int found = 0;
    for (const auto& [code, n] : months)
      if (n == 3 && found < kStaff) id_[found++] = code;
    ASSERT_EQ(found, int(kStaff));
    // The generated departments, item rows and year-end rows give way to
    // these; the seven stay in service in group 1 and keep their pay headers alone.
    wmgen::Rows rows;
    rows.Replace<StBUMNINFO>().Replace<StSHEDINFO>().Replace<StPHEDINFO>();
    rows.Replace<StPKININFO>().Replace<StPSKJINFO>().Replace<StNDATINFO>();
    const struct {
      int dai, chu, sho, id;
      const char* name;
    } depts[] = {{1, 0, 0, 100, "営業本部"}, {1, 1, 0, 110, "営業部"},   {1, 1, 1, 111, "東京課"},
                 {1, 1, 2, 112, "大阪課"},   {2, 0, 0, 200, "管理本部"}, {3, 0, 0, 300, "空本部"}};
    for (const auto& d : depts) rows.Add(wmgen::Department(d.dai, d.chu, d.sho, d.id, d.name));
    const int dept[kStaff] = {111, 112, 110, 200, 0, 999, 100};
    for (StSHEDINFO m : wmtest::TableRows<StSHEDINFO>(Db(), "SHED")) {
      if (const int i = Who(m.ShainID); i >= 0) m.TaishokuYMD = 0, m.GroupID = 1, m.BumonID = dept[i];
      rows.Add(m);
    }
    // Pay headers of the seven only, every summed column zero but those set:
    // health 10,000 a month with the levy of 500 inside it.
    const long pay[kStaff] = {200000, 300000, 250000, 180000, 100000, 120000, 400000};
    for (StPHEDINFO h : wmtest::TableRows<StPHEDINFO>(Db(), "PHED")) {
      const int i = Who(h.ShainID);
      if (i < 0) continue;
      for (const dacr::HeaderItem& k : dacr::kPhedKintai) wmgen::Zero(h, k.column);
      for (const dacr::HeaderItem& k : dacr::kPhedShikyu) wmgen::Zero(h, k.column);
      for (const char* n : {"ShikyuKinTaxationTotal", "ShikyuKinTaxFreeTotal", "ShikyuKinTotal", "KaigoKinShain",
                            "KoseiKinShain", "KikinKinShain", "KoyoKinShain", "ShakaihokenTotalShain", "TaxTaishou",
                            "IncomeTaxJisitu", "ResidentTax", "PrevHasuKin", "CurrentHasuKin",
                            "NenchoGaku", "SonotaKinTotal", "KojogoShikyuKin", "JitsuShikyuKin", "FurikomiTotalKin",
                            "PayGenkinKin", "GenbutsuTotal"})
        wmgen::Zero(h, n);
      h.KenpoKinShain = wmgen::Yen(10000), h.KodomoShienKinShain = wmgen::Yen(500), h.KojoTotalKin = wmgen::Yen(10000);
      h.BasepayKin = h.ShikyuKinTotal = wmgen::Yen(pay[i]);
      // A: 1.50 days and 3:40 worked in October; B: 2.50 days and 2:30 in November.
      if (i == A && h.PayYM == 202510) h.ShugyodayCount = 150, h.WorkTime = 22000;
      if (i == B && h.PayYM == 202511) h.ShugyodayCount = 250, h.WorkTime = 15000;
      rows.Add(h);
    }
    // Item rows: A 0:40 of 11103 in October and in November, B 1:30 in
    // November; A 5,000 of 12101 in October and November; C 2,000 of 13101.
    rows.Add(KinRow(A, 202510, "11103", 6, 4000));
    rows.Add(KinRow(A, 202511, "11103", 6, 4000));
    rows.Add(KinRow(B, 202511, "11103", 6, 9000));
    rows.Add(SkjRow(A, 202510, "12101", 2, 5000));
    rows.Add(SkjRow(A, 202511, "12101", 2, 5000));
    rows.Add(SkjRow(C, 202512, "13101", 3, 2000));
    // A's year-end adjustment shows in December: withheld 50,000 + 10,000, annual 55,000.
    StNDATINFO n{};
    n.NenchoYY = 2025, n.ShainID = id_[A], n.GroupID = 1, n.NenchoHaneiPayYM = 202512;
    n.PayIncomeTaxTotal = wmgen::Yen(50000), n.BonusIncomeTax = wmgen::Yen(10000), n.NenchoYearTaxKin = wmgen::Yen(55000);
    rows.Add(n);
    ASSERT_EQ(rows.Write(Db(), &error), 0) << error;
  }
  // The place of an employee among the seven, -1 for the others.
  int Who(int32_t id) const {
    for (int i = 0; i < kStaff; ++i)
      if (id_[i] == id) return i;
    return -1;
  }
  template <class R>
  void Put(const R& row) {
    std::string error;
    ASSERT_EQ(wmgen::WriteRow(Db(), row, &error), 0) << error;
  }
  void TearDown() override { company_.Close(); }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) {
    try {
      ASSERT_GE(Db()->Execute(sql.c_str()), 0) << sql;
    } catch (...) {
      FAIL() << "refused: " << sql;
    }
  }
  void Dept(int dai, int chu, int sho, int id, const char* name) {
    Put(wmgen::Department(dai, chu, sho, id, name));
  }
  StPKININFO KinRow(int who, long ym, const char* code, int kind, long value) const {
    StPKININFO k{};
    k.PayYM = ym, k.ShainId = id_[who], k.GroupID = 1, k.ItemKind = kind, k.TimeCount = value;
    wmgen::Text(k.KintaiId, code);
    wmgen::Text(k.ItemName, "時間");
    return k;
  }
  StPSKJINFO SkjRow(int who, long ym, const char* code, int type, long amount) const {
    StPSKJINFO k{};
    k.PayYM = ym, k.ShainId = id_[who], k.GroupID = 1, k.ItemType = type, k.ItemKind = 1;
    k.Amount = wmgen::Yen(amount);
    wmgen::Text(k.ItemId, code);
    wmgen::Text(k.ItemName, "手当");
    return k;
  }
  void Kin(int who, long ym, const char* code, int kind, long value) { Put(KinRow(who, ym, code, kind, value)); }
  void Skj(int who, long ym, const char* code, int type, long amount) { Put(SkjRow(who, ym, code, type, amount)); }
  // The pay groups' item settings, in this order, and no others.
  struct GroupItem {
    int group;
    const char* code;
    int flag;
  };
  void GroupItems(std::initializer_list<GroupItem> settings) {
    wmgen::Rows rows;
    rows.Replace<StGITMINFO>();
    int order = 0;
    for (const GroupItem& g : settings) {
      StGITMINFO r{};
      r.GroupId = g.group, r.GroupItemFlag = g.flag, r.ItemOrder = ++order;
      wmgen::Text(r.ItemId, g.code);
      rows.Add(r);
    }
    std::string error;
    ASSERT_EQ(rows.Write(Db(), &error), 0) << error;
  }
  // The four lists and the totals, as the window runs them.
  void Tally(ClSyukeiProc& p, long bumon, long order, long bits, long zero = 0) {
    long rows = 0, n = 0;
    ASSERT_EQ(p.ReadSyukeiData(0, bumon, kFrom, kTo, order, bits, 0, zero, &rows), 0);
    rows_ = rows;
    p.ClearItemOver();
    ASSERT_EQ(p.MakeKintaiItem(kFrom, kTo, &n), 0);
    p.ClearRowsItemCnt();
    ASSERT_EQ(p.MakeShikyuItem(kFrom, kTo, &n), 0);
    p.ClearRowsItemCnt();
    ASSERT_EQ(p.MakeKojoItem(kFrom, kTo, bits, &n), 0);
    ASSERT_EQ(p.MakeSonotaItem(&n), 0);
    const long cells = p.KintaiCnt() + p.ShikyuCnt() + p.KojoCnt() + p.SonotaCnt();
    ASSERT_EQ(p.MakeSoukei(bits, cells), 0);
    ASSERT_EQ(p.MakeBumonKei(bits, cells), 0);
  }
  // Column of a code in the value cells.
  static long Col(const ClSyukeiProc& p, const char* code) {
    const StSYUKEIITEMNAME* lists[] = {p.KintaiItem(), p.ShikyuItem(), p.KojoItem(), p.SonotaItem()};
    const long counts[] = {p.KintaiCnt(), p.ShikyuCnt(), p.KojoCnt(), p.SonotaCnt()};
    long at = 0;
    for (int l = 0; l < 4; ++l)
      for (long i = 0; i < counts[l]; ++i, ++at)
        if (std::strcmp(lists[l][i].Code, code) == 0) return at;
    ADD_FAILURE() << "no column " << code;
    return 0;
  }
  const StSYUKEIBUMON* Group(const ClSyukeiProc& p, int id) {
    for (const StSYUKEIBUMON* g : p.Bumon())
      if (g->BumonId == id) return g;
    return nullptr;
  }
  long Index(const ClSyukeiProc& p, int who) {
    for (long i = 0; i < p.ShainCnt(); ++i)
      if (p.Shain(i)->ShainCode == id_[who]) return i;
    return -1;
  }
  wmtest::OpenCompany company_;
  int32_t id_[kStaff] = {};
  long rows_ = 0;
};

}  // namespace syukeitest
