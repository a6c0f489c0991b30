// The bonus slip's cell rules (see ClBonusSlipCells.h): a cell's name from
// the item definitions or the employee's own row, its value by the zero
// and entry rules; the total rows, the standard items and the extra cells.
#include "ClBonusSlipCells.h"

#include "BonusSlipText.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CalcRules.h"
#include "ClGyomuMgr.h"
#include "ClPaySumProc.h"
#include "ClShouyo.h"
#include "StITEMJOININFO.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "win/unaligned.h"

namespace {

constexpr size_t kBonusCellText = 64;

template <class T>
using BonusCellLock = wp::GlobalView<T>;

void BonusCellPut(char* out, const char* s) { std::snprintf(out, kBonusCellText, "%s", s ? s : ""); }

template <size_t N>
std::string BonusCellField(const char (&f)[N]) {
  return BonusSlipField(f);
}

bool BonusCellIs(const char* field, size_t width, const char* code) {
  return std::strncmp(field, code, width) == 0 && std::strlen(code) <= width;
}

constexpr short kBonusCellTotalDigits = kBonusSlipTotalDigits;

CString BonusCellAmount(int64_t v, short digits = 9) { return BonusSlipAmount(v, digits); }

// The zero rule: a zero value with a zero option prints no figure, and on
// a form stock with option 3 no name either. True when the figure stays empty.
bool BonusCellZero(bool zero, long option, long layoutFlag, char* name) {
  if (!zero || option == 0) return false;
  if (layoutFlag == 0 && (option & 1)) name[0] = 0;
  return true;
}

// The name of a system item from its definitions.
std::string BonusCellSysName(HGLOBAL defs, const char* code) {
  if (!defs) return "";
  const size_t n = GlobalSize(defs) / sizeof(StITEMJOININFO);
  BonusCellLock<StITEMJOININFO> d(defs);
  for (size_t i = 0; d.get() && i < n; ++i)
    if (BonusCellIs(d.get()[i].ItemID, sizeof d.get()[i].ItemID, code)) return BonusCellField(d.get()[i].ItemName);
  return "";
}

}  // namespace


void ClBonusSlipCells::Kintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag) const {
  name[0] = value[0] = 0;
  BonusCellLock<StBHEDINFO> head(hHead);
  BonusCellLock<StBKININFO> rows(hKintai);
  if (!head.get() || !rows.get() || !code || !*code) return;
  for (long i = 0; i < nKintai; ++i) {
    const StBKININFO& r = rows.get()[i];
    if (!BonusCellIs(r.KintaiId, sizeof r.KintaiId, code)) continue;
    BonusCellPut(name, BonusCellField(r.ItemName).c_str());
    const int64_t t = r.TimeCount;
    CY v;
    v.int64 = r.ItemKind == 6 ? (t / 100 / 60) * 10000 + (t / 100 % 60) * 100 : t * 100;
    if (BonusCellZero(v.int64 == 0, zeroOption, layoutFlag, name) || head.get()->CreateYMD == 0) return;
    CString s;
    if (r.ItemKind == 5 && layoutFlag == 0) CConv().NotCommaStr(s, v, 2);
    else if (r.ItemKind == 6) CConvertTime::ConvertTime(s, v, 9, true, 0);
    else CConv().CommaStr(s, v, 2);
    BonusCellPut(value, s);
    return;
  }
}

void ClBonusSlipCells::Shikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) const {
  name[0] = value[0] = 0;
  if (marked) *marked = 0;
  BonusCellLock<StBHEDINFO> head(hHead);
  BonusCellLock<StBSKJINFO> rows(hShikyu);
  if (!head.get() || !code || !*code) return;
  const StBHEDINFO& h = *head.get();
  BonusCellPut(name, BonusCellSysName(hShikyuSys, code).c_str());
  bool have = false, group = false, sum = false;
  int64_t amount = 0;
  if (std::strcmp(code, "22001") == 0) {
    amount = h.BonusKin, have = true;
  } else {
    for (long i = 0; rows.get() && i < nShikyu && !have; ++i) {
      const StBSKJINFO& r = rows.get()[i];
      if (!BonusCellIs(r.ItemId, sizeof r.ItemId, code)) continue;
      BonusCellPut(name, BonusCellField(r.ItemName).c_str());
      amount = r.Amount, have = true, group = r.ItemKind == 3;
    }
  }
  if (!have) {
    static const struct {
      const char* code;
      const char* name;
      int64_t StBHEDINFO::*field;
    } kSums[] = {{"SUM_S1", "課税支給額", &StBHEDINFO::ShikyuKinTaxationTotal},
                 {"SUM_S2", "非税支給額", &StBHEDINFO::ShikyuKinTaxFreeTotal},
                 {"SUM_S3", "支給合計", &StBHEDINFO::ShikyuKinTotal}};
    for (const auto& s : kSums)
      if (std::strcmp(code, s.code) == 0) BonusCellPut(name, s.name), amount = wp::LoadUnaligned(&(h.*s.field)), have = sum = true;
  }
  if (!have || BonusCellZero(amount == 0, zeroOption, layoutFlag, name) || h.CreateYMD == 0) return;
  BonusCellPut(value, BonusCellAmount(amount, sum ? kBonusCellTotalDigits : 9));
  if (group && marked) *marked = 1;
}

void ClBonusSlipCells::Koujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) const {
  name[0] = value[0] = 0;
  if (marked) *marked = 0;
  BonusCellLock<StBHEDINFO> head(hHead);
  BonusCellLock<StBSKJINFO> rows(hKoujyo);
  if (!head.get() || !code || !*code) return;
  const StBHEDINFO& h = *head.get();
  BonusCellPut(name, BonusCellSysName(hKoujyoSys, code).c_str());
  static const struct {
    const char* code;
    const char* name;
    int64_t StBHEDINFO::*field;
  } kFixed[] = {{"23001", nullptr, &StBHEDINFO::KenpoKinShain},
                {"23002", nullptr, &StBHEDINFO::KaigoKinShain},
                {"23003", nullptr, &StBHEDINFO::KoseiKinShain},
                {"23004", nullptr, &StBHEDINFO::KikinKinShain},
                {"23005", nullptr, &StBHEDINFO::KoyoKinShain},
                {"23006", nullptr, &StBHEDINFO::IncomeTaxJisitu}},
    kSums[] = {{"SUM_K1", "社保合計", &StBHEDINFO::ShakaihokenTotalShain},
               {"SUM_K2", "課税対象額", &StBHEDINFO::TaxTaishou},
               {"SUM_K3", "控除合計", &StBHEDINFO::KojoTotalKin}};
  bool have = false, group = false;
  int64_t amount = 0;
  for (const auto& f : kFixed)
    if (std::strcmp(code, f.code) == 0) amount = wp::LoadUnaligned(&(h.*f.field)), have = true;
  for (long i = 0; !have && rows.get() && i < nKoujyo; ++i) {
    const StBSKJINFO& r = rows.get()[i];
    if (!BonusCellIs(r.ItemId, sizeof r.ItemId, code)) continue;
    BonusCellPut(name, BonusCellField(r.ItemName).c_str());
    amount = r.Amount, have = true, group = r.ItemKind == 3;
  }
  bool sum = false;
  for (const auto& s : kSums)
    if (!have && std::strcmp(code, s.code) == 0) BonusCellPut(name, s.name), amount = wp::LoadUnaligned(&(h.*s.field)), have = sum = true;
  if (!have || BonusCellZero(amount == 0, zeroOption, layoutFlag, name) || h.CreateYMD == 0) return;
  BonusCellPut(value, BonusCellAmount(amount, sum ? kBonusCellTotalDigits : 9));
  if (group && marked) *marked = 1;
}

void ClBonusSlipCells::Sum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff,
                             long breakdownOff, long listLayout) const {
  name[0] = value[0] = 0;
  BonusCellLock<StBHEDINFO> head(hHead);
  if (!head.get() || kind < 0 || kind > 9) return;
  const StBHEDINFO& h = *head.get();
  int64_t v = 0;
  const char* n = nullptr;
  switch (kind) {
    case 0:
      if (fractionOff == 1) return;
      n = breakdownOff == 1 ? "端数調整額" : "前回端数";
      v = breakdownOff == 1 ? h.PrevHasuKin + h.CurrentHasuKin : h.PrevHasuKin;
      break;
    case 1:
      if (yearEndOff == 1 && (fractionOff == 1 || breakdownOff == 1)) return;
      if (fractionOff != 1 && breakdownOff != 1) n = "今回端数", v = h.CurrentHasuKin;
      else n = "年末調整額", v = h.NenchoGaku;
      break;
    case 2:
      if (fractionOff == 1 || breakdownOff == 1 || yearEndOff == 1) return;
      n = "年末調整額", v = h.NenchoGaku;
      break;
    case 3: n = "差引支給額", v = h.KojogoShikyuKin; break;
    case 4: n = "実支給額", v = h.JitsuShikyuKin; break;
    case 8: n = "現金支給額", v = h.PayGenkinKin; break;
    case 9: n = "現物支給額", v = h.GenbutsuTotal; break;
    default: {
      const int k = static_cast<int>(kind) - 4;  // transfer 1 to 3
      static const char* const kBank[] = {"銀行振込１", "銀行振込２", "銀行振込３"};
      const int64_t amounts[] = {h.FurikomiKin1, h.FurikomiKin2, h.FurikomiKin3};
      n = kBank[k - 1], v = amounts[k - 1];
      if (listLayout == 0) {
        bool shown = false;
        BonusCellLock<StBBNKINFO> b(hBank);
        for (long i = 0; b.get() && i < 3 && i < nBank + 0; ++i)
          if (b.get()[i].ShoriYearCount != 0 && b.get()[i].FurikomiNo == k) shown = true;
        if (!shown && !(v != 0 && nBank > 0)) return;
      }
    }
  }
  BonusCellPut(name, n);
  if ((v == 0 && zeroOption != 0) || h.CreateYMD == 0) return;
  BonusCellPut(value, BonusCellAmount(v, kind >= 3 ? kBonusCellTotalDigits : 9));
}

void ClBonusSlipCells::Stan(const StPBPRNSTATE* cond, char* name, char* value, const char* code,
                              long layoutFlag) const {
  name[0] = value[0] = 0;
  BonusCellLock<StSSKJINFO> rows(hStan);
  if (!rows.get() || !cond || !code || !*code) return;
  for (long i = 0; i < nStan; ++i) {
    const StSSKJINFO& r = rows.get()[i];
    if (!BonusCellIs(r.ItemId, sizeof r.ItemId, code)) continue;
    StITEMINFO item{};
    long found = 0;
    if (ClGyomuMgr::Instance()->GetItemInfo(&item, code, &found) != 0 || found <= 0) return;
    BonusCellPut(name, BonusCellField(item.ItemName).c_str());
    if (BonusCellZero(r.Amount == 0, cond->nKingakuPrintYN, layoutFlag, name)) return;
    BonusCellPut(value, BonusCellAmount(r.Amount));
    return;
  }
}

void ClBonusSlipCells::Etc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
                             long layoutFlag) const {
  name[0] = value[0] = 0;
  BonusCellLock<StBHEDINFO> head(hHead);
  BonusCellLock<StSHEDINFO> master(hMaster);
  if (!head.get() || !master.get() || !comp || !cond || !code || !*code) return;
  const StBHEDINFO& h = *head.get();
  const StSHEDINFO& s = *master.get();
  const long zero = cond->nKingakuPrintYN;
  const bool entry = h.CreateYMD != 0;
  const std::string c = code;
  // An amount under the zero and entry rules.
  auto amount = [&](const char* n, int64_t v, short digits = kBonusCellTotalDigits) {
    BonusCellPut(name, n);
    if (BonusCellZero(v == 0, zero, layoutFlag, name) || !entry) return;
    BonusCellPut(value, BonusCellAmount(v, digits));
  };
  auto choice = [&](const char* n, long v, std::initializer_list<std::pair<long, const char*>> texts) {
    BonusCellPut(name, n);
    for (const auto& t : texts)
      if (t.first == v) BonusCellPut(value, t.second);
  };
  if (c == "99001") {
    BonusCellPut(name, "扶養等の数");
    if (BonusCellZero(h.FuyoCount == 0, zero, layoutFlag, name) || !entry) return;
    CString t;
    CConv().CommaStr(t, static_cast<LONG>(h.FuyoCount));
    BonusCellPut(value, t);
  } else if (c == "92100" || c == "92102") {
    const int64_t v = c == "92100" ? h.KenpoStandardBonusKin : h.KoseiStandardBonusKin;
    if (v == 0 && zero == 3) return;
    BonusCellPut(name, "標準賞与額");
    if (!entry) return;
    const CString a = v == 0 ? CString() : BonusCellAmount(v);
    char t[kBonusCellText];
    std::snprintf(t, sizeof t, "%s%9s", c == "92100" ? "健)" : "厚)", static_cast<const char*>(a));
    BonusCellPut(value, t);
  } else if (c >= "92108" && c <= "92112" && c.size() == 5) {
    static const char* const kRate[] = {"健康保険料率", "介護保険料率", "厚年保険料率", "基金保険料率",
                                        "雇用保険料率"};
    const int k = std::stoi(c) - 92108;
    BonusCellPut(name, kRate[k]);
    // The employee's rates the premiums were charged at; the health
    // premium holds the child-support contribution, so its rate does too.
    calc::BonusPremiumInput in;
    if (!payDate || ClShouyo::BonusRatesOf(*comp, s.Sex, payDate, &in) != 0) return;
    const int32_t child = calc::ChildSupportDue(payDate) ? in.childRate.employeePpm : 0;
    const int32_t rates[] = {in.healthRate.employeePpm + child, in.careRate.employeePpm, in.pensionRate.employeePpm,
                             in.fundRate.employeePpm, in.employmentRate.employeePpm};
    CY cy;
    cy.int64 = int64_t{rates[k]} * 10;
    CString t;
    CConv().CommaStr(t, cy, 3);
    BonusCellPut(value, (std::string(t) + "/1000").c_str());
  } else if (c == "92113" || c == "92114" || c == "92115") {
    static const char* const kSum[] = {"課税支給累計", "社保控除累計", "所得税累計"};
    const int k = std::stoi(c) - 92113;
    if (cond->nRuikeiPrintYN == 1 && (layoutType == 0 || layoutType == 1 || layoutFlag == 1)) return;
    BonusCellPut(name, kSum[k]);
    if (!sums) return;
    const StPAYSUMPAY sum = sums->GetSumAt(sumKey);
    const CY v[] = {sum.cyTaxation, sum.cyShaho, sum.cyIncomeTax};
    BonusCellPut(value, BonusCellAmount(v[k].int64, kBonusCellTotalDigits));
  } else if (c == "92116") {
    amount("課税対象額", h.TaxTaishou);
  } else if (c == "92120") {
    amount("労保対象額", h.RoudouhokenTaishouTotal);
  } else if (c == "92122") {
    amount("実支給額", h.JitsuShikyuKin);
  } else if (c == "92123") {
    amount("現物支給額", h.GenbutsuTotal);
  } else if (c == "95000") {
    amount("端数調整額", h.PrevHasuKin + h.CurrentHasuKin, 9);
  } else if (c == "95001") {
    amount("前回端数", h.PrevHasuKin, 9);
  } else if (c == "95002") {
    amount("今回端数", h.CurrentHasuKin, 9);
  } else if (c == "95003") {
    amount("年末調整額", h.NenchoGaku, 9);
  } else if (c == "99100") {
    choice("支払形態", s.BasepayType, {{1, "月給"}, {2, "日給月給"}, {4, "日給"}, {8, "時給"}});
  } else if (c == "99101") {
    choice("税額表", s.ZeihyoType, {{1, "甲欄"}, {2, "乙欄"}});
  } else if (c == "99102") {
    choice("雇用保険区分", h.KoyoType, {{0, "なし"}, {1, "あり"}, {2, "高年齢"}});
  } else if (c == "99103") {
    choice("労災保険区分", s.RosaiType, {{0, "なし"}, {1, "あり"}});
  } else if (c == "99104") {
    BonusCellPut(name, "賞与税率");
    const int64_t p = h.PrevPaidTaxTaishou / 10000, t = h.TaxTaishou / 10000;
    if (!((h.IncomeTaxKeisan != 0 || h.IncomeTaxJisitu != 0 || t != 0) && h.TenyuryokuMode == 0)) return;
    if (p == 0 || p * 10 < t) {
      BonusCellPut(value, "特例適用");
    } else {
      // The rate is held in parts per million: 81,680 is 8.168 percent,
      // which as currency (four decimals) is the same number.
      CY cy;
      cy.int64 = h.TaxRate;
      CString r;
      CConv().CommaStr(r, cy, 3);
      BonusCellPut(value, (std::string(r) + "％").c_str());
    }
  } else if (c == "230011" || c == "230012" || c == "230013") {
    static const char* const kPart[] = {"基本保険料", "特定保険料", "調整保険料"};
    const int k = std::stoi(c) - 230011;
    const int64_t v[] = {h.HealthBaseKinShain, h.HealthSpecKinShain, h.HealthAdjustKinShain};
    const bool stock21 = layoutType == 0 || layoutType == 1;
    std::string n = stock21 ? std::string("  ") + kPart[k]
                            : layoutFlag == 0 ? std::string("(") + kPart[k] + ")" : std::string(kPart[k]);
    BonusCellPut(name, n.c_str());
    int64_t a = v[k];
    // Charged health insurance shows its parts even at zero.
    const bool always = stock21 && zero != 0 && h.KenpoKinShain != 0;
    if (stock21 && zero != 0 && h.KenpoKinShain == 0) a = 0;
    if ((!always && BonusCellZero(a == 0, zero, layoutFlag, name)) || !entry) return;
    BonusCellPut(value, BonusCellAmount(a));
  }
}

