// The bonus slip of a form stock (see ClBonusSlipPage.h).
#include "ClBonusSlipPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BonusSlipText.h"
#include "ClBonusSlipCells.h"
#include "ClGyomuMgr.h"
#include "ClPaySumProc.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"

namespace {

constexpr size_t kSlipText = 64;

// One place's texts.
struct Pair {
  char name[kSlipText] = {};
  char value[kSlipText] = {};
  bool Empty() const { return !name[0] && !value[0]; }
  StPRNPAIR Out() const { return {name, value}; }
};

// The codes of `count` layout places from `first` (9 bytes each).
std::vector<std::string> Places(const char* first, int count) {
  std::vector<std::string> v;
  for (int i = 0; i < count; ++i) v.push_back(std::string(first + i * 9, strnlen(first + i * 9, 9)));
  return v;
}

// The highest used place of a layout column (the row variant of KF230).
int Used(const std::vector<std::string>& codes) {
  int n = 0;
  for (size_t i = 0; i < codes.size(); ++i)
    if (!codes[i].empty()) n = static_cast<int>(i) + 1;
  return n;
}

// Fills the places of a column from the layout codes, each through `text`,
// falling back to `other` when it names nothing.
template <class Text, class Other>
void Column(const std::vector<std::string>& codes, StPRNPAIR* out, Text text, Other other) {
  for (size_t i = 0; i < codes.size(); ++i) {
    Pair p;
    text(codes[i].c_str(), p);
    if (!p.name[0]) other(codes[i].c_str(), p);
    out[i] = p.Out();
  }
}

class BonusSlipPage {
 public:
  BonusSlipPage(const ClBonusSlipCells& cells, const StPBPRNSTATE& st, long stock)
      : m_cells(cells), m_st(st), m_stock(stock), m_zero(st.nKingakuPrintYN) {
    wp::GlobalView<StBHEDINFO> head(cells.hHead);
    if (head.get()) m_head = *head.get();
  }
  const StBHEDINFO& Head() { return m_head; }

  // A place that names nothing of its own takes another item's texts.
  void Other(const char* code, Pair& p) const {
    m_cells.Etc(&m_st, p.name, p.value, code, m_stock, 0);
    if (p.Empty()) m_cells.Stan(&m_st, p.name, p.value, code, 0);
  }
  void Kintai(const char* code, Pair& p) const { m_cells.Kintai(p.name, p.value, code, m_zero, 0); }
  // KF230-KF232 take a code without a line of its own as a standard item
  // first, then as a special line.
  void Stan(const char* code, Pair& p) const { m_cells.Stan(&m_st, p.name, p.value, code, 0); }
  void Etc(const char* code, Pair& p) const { m_cells.Etc(&m_st, p.name, p.value, code, m_stock, 0); }
  void StanThenEtc(const char* code, Pair& p) const {
    Stan(code, p);
    if (p.Empty()) Etc(code, p);
  }
  // The stock's other-code group `first` (`count` places).
  void OtherGroup(const char* first, int count, StPRNPAIR* out) const {
    Column(Places(first, count), out, [&](const char* code, Pair& p) { Stan(code, p); },
           [&](const char* code, Pair& p) { Etc(code, p); });
  }

  // The employee's rows with an amount go into the empty places of their
  // column (a zero the settings leave out stays out).
  void PlaceItems(StMLAYINFO& lay, int nKin, int nPay, int nDed) const {
    std::vector<std::string> kin, pay = {"22001"}, ded = {"23001", "23002", "23003", "23004", "23005", "23006"};
    RowCodes(&kin, &pay, &ded);
    auto place = [](char* first, int count, const std::vector<std::string>& codes, auto prints) {
      std::vector<std::string> places = Places(first, count);
      for (const std::string& code : codes) {
        if (code.empty() || std::find(places.begin(), places.end(), code) != places.end() || !prints(code.c_str()))
          continue;
        const auto slot = std::find(places.begin(), places.end(), std::string());
        if (slot == places.end()) return;
        *slot = code;
        std::snprintf(first + (slot - places.begin()) * 9, 9, "%s", code.c_str());
      }
    };
    char name[kSlipText], value[kSlipText];
    const auto amount = [&] { return std::strpbrk(value, "123456789") != nullptr; };
    place(lay.Kintai1, nKin, kin, [&](const char* code) {
      m_cells.Kintai(name, value, code, m_zero, 0);
      return amount();
    });
    place(lay.Shikyu1, nPay, pay, [&](const char* code) {
      m_cells.Shikyu(name, value, code, m_zero, 0, nullptr);
      return amount();
    });
    place(lay.Kojo1, nDed, ded, [&](const char* code) {
      m_cells.Koujyo(name, value, code, m_zero, 0, nullptr);
      return amount();
    });
  }

  // Attendance, payment and deduction places; the aggregated items of the
  // printed places are kept for the breakdown.
  void Columns(const StMLAYINFO& lay, int nKin, int nPay, int nDed, StPRNPAIR* kin, StPRNPAIR* pay, StPRNPAIR* ded) {
    auto other = [&](const char* code, Pair& p) { Other(code, p); };
    Column(Places(lay.Kintai1, nKin), kin, [&](const char* code, Pair& p) { Kintai(code, p); }, other);
    auto item = [&](const char* code, Pair& p) {
      if (m_stock >= 2) StanThenEtc(code, p);
      else Other(code, p);
    };
    Column(Places(lay.Shikyu1, nPay), pay,
           [&](const char* code, Pair& p) {
             long marked = 0;
             m_cells.Shikyu(p.name, p.value, code, m_zero, 0, &marked);
             if (marked) m_payGroups.push_back(code);
           },
           item);
    Column(Places(lay.Kojo1, nDed), ded,
           [&](const char* code, Pair& p) {
             long marked = 0;
             m_cells.Koujyo(p.name, p.value, code, m_zero, 0, &marked);
             if (marked) m_dedGroups.push_back(code);
           },
           item);
  }

  // The detail list of the aggregated items: each one's member items,
  // payments always, deductions only when they print something.
  long Breakdown(StPRNPAIR* pairs, long capacity) const {
    long n = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& g : pass == 0 ? m_payGroups : m_dedGroups) {
        StGITMINFO gi{};
        long found = 0;
        if (long r = ClGyomuMgr::Instance()->GetGitmInfo(&gi, 0, g.c_str(), &found); r < 0) return r;
        const char* members[] = {gi.FormulaItem1,  gi.FormulaItem2,  gi.FormulaItem3,  gi.FormulaItem4,
                                 gi.FormulaItem5,  gi.FormulaItem6,  gi.FormulaItem7,  gi.FormulaItem8,
                                 gi.FormulaItem9,  gi.FormulaItem10, gi.FormulaItem11, gi.FormulaItem12,
                                 gi.FormulaItem13, gi.FormulaItem14, gi.FormulaItem15, gi.FormulaItem16,
                                 gi.FormulaItem17, gi.FormulaItem18, gi.FormulaItem19, gi.FormulaItem20};
        for (const char* m : members) {
          const std::string code(m, strnlen(m, sizeof gi.FormulaItem1));
          if (code.empty() || n >= capacity) break;
          Pair p;
          if (pass == 0) {
            m_cells.Shikyu(p.name, p.value, code.c_str(), m_zero, 0, nullptr);
            pairs[n++] = p.Out();
          } else {
            m_cells.Koujyo(p.name, p.value, code.c_str(), m_zero, 0, nullptr);
            if (!p.Empty()) pairs[n++] = p.Out();
          }
        }
      }
    return 0;
  }

  // Totals: the amount, or nothing when it is zero and zero totals are
  // left out.
  CString Total(int64_t v, bool always) const {
    if (!always && v == 0 && m_st.nTotalZeroPrintYN == 1) return CString();
    return BonusSlipAmount(v, kBonusSlipTotalDigits);
  }
  void Sums(int first, int count, StPRNPAIR* out) const {
    for (int i = 0; i < count; ++i) {
      Pair p;
      m_cells.Sum(p.name, p.value, first + i, m_zero, m_st.nHasuPrintYN, m_st.nNenchougakuPrintYN,
                  m_st.nHasuUchiwakePrintYN, 0);
      out[i] = p.Out();
    }
  }

 private:
  void RowCodes(std::vector<std::string>* kin, std::vector<std::string>* pay, std::vector<std::string>* ded) const {
    {
      wp::GlobalView<StBKININFO> r(m_cells.hKintai);
      for (long i = 0; r.get() && i < m_cells.nKintai; ++i) kin->push_back(BonusSlipField(r.get()[i].KintaiId));
    }
    {
      wp::GlobalView<StBSKJINFO> r(m_cells.hShikyu);
      for (long i = 0; r.get() && i < m_cells.nShikyu; ++i) pay->push_back(BonusSlipField(r.get()[i].ItemId));
    }
    {
      wp::GlobalView<StBSKJINFO> r(m_cells.hKoujyo);
      for (long i = 0; r.get() && i < m_cells.nKoujyo; ++i) ded->push_back(BonusSlipField(r.get()[i].ItemId));
    }
  }

  const ClBonusSlipCells& m_cells;
  const StPBPRNSTATE& m_st;
  long m_stock;
  long m_zero;
  StBHEDINFO m_head{};
  std::vector<std::string> m_payGroups, m_dedGroups;
};

}  // namespace

long MakeBonusSlipRecords(const ClBonusSlipCells& cells, ClPaySumProc& base, StCOMPINFO& comp,
                          const StMLAYINFO& layout, bool placeUnlisted, long stock, const StPBPRNSTATE& st, const StPAYSUMPAY& ytd,
                          StBonusSlipRecords* out) {
  BonusSlipPage page(cells, st, stock);
  StBHEDINFO h = page.Head();
  StMLAYINFO lay = layout;
  if (stock == 0 || stock == 1) {
    BOOL fitted = TRUE;
    const bool breakdown = st.nKenpoUchiwakePrintYN == 0 && h.KenpoType != 0;
    if (breakdown) fitted = base.AdjustMeisaiLayout(comp, lay);
    StKF211PRINTFIELD& r = out->kf211;
    if (st.nRuikeiPrintYN == 0) {
      r.strRuikeiShikyu = BonusSlipAmount(ytd.cyTaxation.int64, kBonusSlipTotalDigits);
      r.strRuikeiShaho = BonusSlipAmount(ytd.cyShaho.int64, kBonusSlipTotalDigits);
      r.strRuikeiTax = BonusSlipAmount(ytd.cyIncomeTax.int64, kBonusSlipTotalDigits);
    }
    if (breakdown && !fitted) base.GetKenpoStr(comp, h, st.nKingakuPrintYN, r.strKenpo1, r.strKenpo2);
    if (placeUnlisted) page.PlaceItems(lay, 16, 15, 15);
    page.Columns(lay, 16, 15, 15, r.Kintai, r.Shikyu, r.Kojo);
    r.strShikyuTotal = BonusSlipAmount(h.ShikyuKinTotal, kBonusSlipTotalDigits);
    r.strKojoTotal = BonusSlipAmount(h.KojoTotalKin, kBonusSlipTotalDigits);
    page.Sums(0, st.nHasuUchiwakePrintYN == 1 ? 2 : 3, r.Sonota1);
    page.Sums(5, 3, r.Sonota2);
    r.strSashihiki = page.Total(h.KojogoShikyuKin, true);
    r.strSonota1Total = page.Total(h.SonotaKinTotal, false);
    r.strSonota2Total = page.Total(h.FurikomiTotalKin, false);
    r.strGenkin = page.Total(h.PayGenkinKin, false);
    r.strGenbutsu = page.Total(h.GenbutsuTotal, false);
    if (stock == 1) return st.nFuutoShukeiPrintYN == 0 ? page.Breakdown(r.Fuuto, 32) : 0;
    StKF210PRINTFIELD& k = out->kf210;
    k.strRuikeiShikyu = r.strRuikeiShikyu, k.strRuikeiShaho = r.strRuikeiShaho, k.strRuikeiTax = r.strRuikeiTax;
    if (!r.strKenpo1.IsEmpty()) k.strKenpo = r.strKenpo1 + " " + r.strKenpo2;
    for (int i = 0; i < 16; ++i) k.Kintai[i] = r.Kintai[i];
    for (int i = 0; i < 15; ++i) k.Shikyu[i] = r.Shikyu[i], k.Kojo[i] = r.Kojo[i];
    for (int i = 0; i < 3; ++i) k.Sonota1[i] = r.Sonota1[i], k.Sonota2[i] = r.Sonota2[i];
    k.strShikyuTotal = r.strShikyuTotal, k.strKojoTotal = r.strKojoTotal, k.strSonota1Total = r.strSonota1Total;
    k.strSashihiki = r.strSashihiki, k.strSonota2Total = r.strSonota2Total, k.strGenkin = r.strGenkin;
    k.strGenbutsu = r.strGenbutsu;
    return 0;
  }
  if (stock == 3) {
    StKF231PRINTFIELD& r = out->kf231;
    if (placeUnlisted) page.PlaceItems(lay, 14, 20, 20);
    page.Columns(lay, 14, 20, 20, r.Kintai, r.Shikyu, r.Kojo);
    page.OtherGroup(lay.Sonota2_1, 3, r.Sonota);
    page.OtherGroup(lay.Sonota3_1, 4, r.Last);
    r.strShikyuTotal = BonusSlipAmount(h.ShikyuKinTotal, kBonusSlipTotalDigits);
    r.strKojoTotal = BonusSlipAmount(h.KojoTotalKin, kBonusSlipTotalDigits);
    r.strSingle[0] = page.Total(h.SonotaKinTotal, false);
    r.strSingle[1] = page.Total(h.KojogoShikyuKin, true);
    r.strSingle[2] = page.Total(h.FurikomiTotalKin, false);
    r.strSingle[3] = page.Total(h.PayGenkinKin, false);
    return 0;
  }
  StKF232PRINTFIELD& r = out->kf232;
  if (placeUnlisted) page.PlaceItems(lay, 20, 22, 22);
  page.Columns(lay, 20, 22, 22, r.Kintai, r.Shikyu, r.Kojo);
  r.nRowCount = std::max({Used(Places(lay.Kintai1, 20)), Used(Places(lay.Shikyu1, 22)), Used(Places(lay.Kojo1, 22))});
  // Other groups 1 and 2 beside the attendance and the deductions, the
  // three transfers, then groups 3 and 4 at the foot.
  page.OtherGroup(lay.Sonota1_1, 3, r.KintaiEx);
  page.OtherGroup(lay.Sonota2_1, 3, r.Sonota1);
  page.Sums(5, 3, r.Sonota2);
  page.OtherGroup(lay.Sonota3_1, 3, r.GroupA);
  page.OtherGroup(lay.Sonota4_1, 2, r.GroupB);
  r.strShikyuTotal = BonusSlipAmount(h.ShikyuKinTotal, kBonusSlipTotalDigits);
  r.strKojoTotal = BonusSlipAmount(h.KojoTotalKin, kBonusSlipTotalDigits);
  r.strSashihiki = page.Total(h.KojogoShikyuKin, true);
  r.strSonota1Total = page.Total(h.SonotaKinTotal, false);
  r.strSonota2Total = page.Total(h.FurikomiTotalKin, false);
  r.strGenkin = page.Total(h.PayGenkinKin, false);
  r.strGenbutsu = page.Total(h.GenbutsuTotal, false);
  if (stock == 4 && st.nFuutoShukeiPrintYN == 0) return page.Breakdown(r.Fuuto, 20);
  return 0;
}
