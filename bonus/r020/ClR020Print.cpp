// Bonus statements of the ledger-form processor (see ClR020Proc.h): the
// page's employee read again into print blocks of its own, the texts of
// each statement place by the shared bonus slip rules (ClBonusSlipCells),
// and the page builders of the five form stocks and the plain A4 list,
// which hand the texts to the payslip printers.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClCmnPrintPayData.h"
#include "ClBonusSlipCells.h"
#include "ClCmnSupply.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "StPBPRNSTATE.h"
#include "plib/cmncheck.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

constexpr size_t kR020PrnText = 64;

// A locked view of a print block (nothing when the block is absent).
template <class T>
class R020PrnLock {
 public:
  explicit R020PrnLock(HGLOBAL h) : m_h(h), m_p(h ? static_cast<T*>(GlobalLock(h)) : nullptr) {}
  ~R020PrnLock() {
    if (m_h) GlobalUnlock(m_h);
  }
  R020PrnLock(const R020PrnLock&) = delete;
  R020PrnLock& operator=(const R020PrnLock&) = delete;
  T* get() const { return m_p; }

 private:
  HGLOBAL m_h;
  T* m_p;
};

// A fixed-width text of a record as a string.
template <size_t N>
std::string R020PrnField(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

// An item holds nine digits; a total adds items up and takes eleven, which
// the statements' total boxes hold (fourteen places with the commas).
constexpr short kR020PrnTotalDigits = 11;

CString R020PrnAmount(int64_t v, short digits = 9) {
  CY cy;
  cy.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, cy, digits, 0);
  return s;
}

long R020PrnYmd(DATE d) {
  wp::DateParts p{};
  if (!d || !wp::DateToParts(d, &p)) return 0;
  return p.year * 10000L + p.month * 100L + p.day;
}

// One place's texts.
struct R020PrnPair {
  char name[kR020PrnText] = {};
  char value[kR020PrnText] = {};
  bool Empty() const { return !name[0] && !value[0]; }
  StPRNPAIR Pair() const { return {name, value}; }
};

// The codes of `count` layout places from `first` (9 bytes each).
std::vector<std::string> R020PrnPlaces(const char* first, int count) {
  std::vector<std::string> v;
  for (int i = 0; i < count; ++i) v.push_back(std::string(first + i * 9, strnlen(first + i * 9, 9)));
  return v;
}

void R020PrnFail(long code) { ClPrnMgr::Instance()->SetErrCode(code); }

}  // namespace

// ---- print blocks

long ClR020Proc::SetPrintShain(long pageNo, StPBPRNSTATE* cond, long* shainID, char* shainName, char* bumonName) {
  auto fail = [&](long detail, long code, bool release) {
    if (release) EndPrintShain();
    char text[32];
    std::snprintf(text, sizeof text, "%ld", detail);
    ClMsgMgr::Instance()->SetDtlMsg(text);
    R020PrnFail(code);
    return code;
  };
  if (!cond || !shainID || !shainName || !bumonName) return fail(-10007, -10450, false);
  HGLOBAL list = nullptr;
  BYTE* flags = nullptr;
  long rows = 0;
  if (cond->nSikyugakuPrintYN == 0) list = cond->hListA, flags = cond->pFlagA, rows = cond->nCountA;
  if (cond->nSikyugakuPrintYN == 1) list = cond->hListB, flags = cond->pFlagB, rows = cond->nCountB;
  long chosen = -1;
  for (long i = 0, n = 0; list && flags && i < rows; ++i)
    if (flags[i] && ++n == pageNo) {
      chosen = i;
      break;
    }
  if (chosen < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    R020PrnFail(-10450);
    return -10450;
  }
  StR020STAFFIDX staff{};
  {
    R020PrnLock<StR020STAFFIDX> l(list);
    if (!l.get()) return fail(-10000, -10450, false);
    staff = l.get()[chosen];
  }
  EndPrintShain();
  long n = 0;
  if (long r = m_access.ReadBhedInfo(&m_hPrnBhed, m_lYearCount, staff.ShainID, &n)) return fail(r, -10450, false);
  long r = m_access.ReadBkinInfo(&m_hPrnBkin, m_lYearCount, staff.ShainID, &m_lPrnBkinCount);
  if (!r) r = m_access.ReadBShikyuInfo(&m_hPrnShikyu, m_lYearCount, staff.ShainID, &m_lPrnShikyuCount);
  if (!r) r = m_access.ReadBKoujyoInfo(&m_hPrnKoujyo, m_lYearCount, staff.ShainID, &m_lPrnKoujyoCount);
  if (!r) r = m_access.ReadShedInfo(&m_hPrnShed, staff.ShainID, &n, &n);
  if (!r && !m_hPrnShed) r = -17100;
  m_lPrnStanCount = 0;
  if (!r) r = m_access.ReadStanInfo(&m_hPrnStan, staff.ShainID, &m_lPrnStanCount);
  if (r) return fail(r, -10450, true);
  if (!m_hPrnBbnk) m_hPrnBbnk = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(StBBNKINFO));
  if (!m_hPrnBbnk) return fail(-10000, -10450, true);
  {
    R020PrnLock<StBBNKINFO> b(m_hPrnBbnk);
    std::memset(b.get(), 0, 3 * sizeof(StBBNKINFO));
    if (long e = m_access.ReadBbnkInfo(b.get(), m_lYearCount, staff.ShainID, &m_lPrnBbnkCount)) {
      EndPrintShain();
      R020PrnFail(e);
      return e;
    }
  }
  char dept[64] = {};
  if (long e = ClGyomuMgr::Instance()->GetBumonShortName(staff.BumonID, dept); e < 0) return fail(e, -10450, true);
  *shainID = staff.ShainID;
  std::snprintf(shainName, sizeof staff.Name + 1, "%.*s", static_cast<int>(sizeof staff.Name), staff.Name);
  std::snprintf(bumonName, kR020PrnText, "%s", dept);
  return 0;
}

void ClR020Proc::EndPrintShain() {
  // The bank block stays allocated for the next page.
  for (HGLOBAL* h : {&m_hPrnBhed, &m_hPrnShikyu, &m_hPrnKoujyo, &m_hPrnBkin, &m_hPrnShed, &m_hPrnStan}) {
    if (*h) GlobalFree(*h);
    *h = nullptr;
  }
  m_lPrnStanCount = m_lPrnBkinCount = m_lPrnShikyuCount = m_lPrnKoujyoCount = 0;
}

// ---- texts of one place: the shared bonus slip rules over the print blocks

ClBonusSlipCells ClR020Proc::PrintCells() const {
  ClBonusSlipCells c;
  c.hHead = m_hPrnBhed, c.hShikyu = m_hPrnShikyu, c.hKoujyo = m_hPrnKoujyo, c.hKintai = m_hPrnBkin;
  c.hBank = m_hPrnBbnk, c.hMaster = m_hPrnShed, c.hStan = m_hPrnStan;
  c.hShikyuSys = m_hShikyuSys, c.hKoujyoSys = m_hKoujyoSys;
  c.nShikyu = m_lPrnShikyuCount, c.nKoujyo = m_lPrnKoujyoCount, c.nKintai = m_lPrnBkinCount;
  c.nBank = m_lPrnBbnkCount, c.nStan = m_lPrnStanCount;
  c.comp = &m_compInfo;
  c.sums = const_cast<ClPaySumProc*>(&m_sumPrint);
  c.sumKey = m_lYearCount;
  c.payDate = m_dtShikyuYMD ? static_cast<int32_t>(wp::DateToYmd(m_dtShikyuYMD)) : 0;
  return c;
}

void ClR020Proc::GetPrintKintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag) const {
  PrintCells().Kintai(name, value, code, zeroOption, layoutFlag);
}

void ClR020Proc::GetPrintShikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) const {
  PrintCells().Shikyu(name, value, code, zeroOption, layoutFlag, marked);
}

void ClR020Proc::GetPrintKoujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) const {
  PrintCells().Koujyo(name, value, code, zeroOption, layoutFlag, marked);
}

void ClR020Proc::GetPrintSum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff,
                             long breakdownOff, long listLayout) const {
  PrintCells().Sum(name, value, kind, zeroOption, fractionOff, yearEndOff, breakdownOff, listLayout);
}

void ClR020Proc::GetPrintStan(const StPBPRNSTATE* cond, char* name, char* value, const char* code,
                              long layoutFlag) const {
  PrintCells().Stan(cond, name, value, code, layoutFlag);
}

void ClR020Proc::GetPrintEtc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
                             long layoutFlag) {
  PrintCells().Etc(cond, name, value, code, layoutType, layoutFlag);
}

void ClR020Proc::GetPrintTaxReductionKin(CY* out, const StSHEDINFO* master) const {
  if (!out) return;
  out->int64 = 0;
  const long ym = R020PrnYmd(m_dtShikyuYMD) / 100;
  const long n = m_lYearCount % 100;
  if (!master || m_lYearCount < 202401 || m_lYearCount > 202405 || ym <= 202405 || ym > 202412) return;
  const int64_t k[] = {master->BonusTaxReductionKin1, master->BonusTaxReductionKin2, master->BonusTaxReductionKin3,
                       master->BonusTaxReductionKin4, master->BonusTaxReductionKin5};
  out->int64 = k[n - 1];
}

long ClR020Proc::GetTitleSize(long form, const char* title) {
  // Forms 0, 2, 3 and 4 take the narrower bounds of the KF210 title.
  return ClCmnPrintPayData::GetPrnTitleFontSize(form == 0 || form == 2 || form == 3 || form == 4 ? 0 : 1, title);
}

// ---- the page

// A place that names nothing of its own takes another item's texts.
void ClR020Proc::PrnOther(const StPBPRNSTATE* state, char* name, char* value, const char* code, long layoutType,
                          long layoutFlag) {
  GetPrintEtc(state, name, value, code, layoutType, layoutFlag);
  if (!name[0] && !value[0]) GetPrintStan(state, name, value, code, layoutFlag);
}

void ClR020Proc::SetCmnPrintField(StCMNPRINTFIELD* cmn, const StPBPRNSTATE* state, long form, long shainID,
                                  const char* bumon, const char* name, long flag) {
  R020PrnLock<StBHEDINFO> head(m_hPrnBhed);
  R020PrnLock<StSHEDINFO> master(m_hPrnShed);
  const StBHEDINFO& h = *head.get();
  const StSHEDINFO& s = *master.get();
  *cmn = StCMNPRINTFIELD();
  cmn->strTitle = state->strTitle;
  cmn->nTitleSize = static_cast<int32_t>(GetTitleSize(form, state->strTitle));
  cmn->strCompany = R020PrnField(m_compInfo.CompanyName).c_str();
  if (state->nBumonPrintYN == 0) cmn->strBumon = bumon;
  if (state->nShainPrintYN == 0) cmn->strCode.Format(flag ? "%06ld" : "(%06ld)", shainID);
  if (state->nYakuPrintYN == 0 && s.Status != 0) {
    StYAKUINFO yaku{};
    long found = 0;
    if (ClGyomuMgr::Instance()->GetYakuInfo(&yaku, s.Status, &found) == 0 && found > 0) cmn->strYaku = yaku.YakuName;
  }
  cmn->strName = name;
  if (!state->strKeisho.IsEmpty()) cmn->strName += "　" + state->strKeisho;
  cmn->nNameSize = static_cast<int32_t>(ClCmnPrint::GetPrnNameFontSize(form, name, state->nNameSize));
  cmn->strMsg1 = state->strMsg1, cmn->strMsg2 = state->strMsg2, cmn->strMsg3 = state->strMsg3;
  cmn->strMsg4 = R020PrnField(h.Message).c_str();
  cmn->strMsg5 = R020PrnField(h.Message2).c_str();
  if (state->nSikyuYMDPrintYN == 0) {
    const long ymd = R020PrnYmd(state->dSikyuYMD);
    if (ymd) {
      if (m_lGengoHyoji) {
        cmn->strYear.Format("%4ld", ymd / 10000);
      } else {
        // "令和 6年 6月": the era is its first two characters, the year
        // what stands before "年".
        CString text;
        CConvYmd().ConvYMFromSeirekiYM(ymd / 100, 0, 8, text);
        const int nen = text.Find("年");
        if (nen >= 4) {
          cmn->strNengo = text.Left(4);
          cmn->strYear = text.Mid(4, nen - 4);
        }
      }
      cmn->strMonth.Format("%2ld", ymd / 100 % 100);
      cmn->strDay.Format("%2ld", ymd % 100);
    }
  }
  const bool codeOff = state->nShainPrintYN != 0, yakuOff = state->nYakuPrintYN != 0;
  if (form == 2 || form == 3) cmn->nBumonKind = codeOff && yakuOff ? 0 : 1;
  cmn->nYakuKind = codeOff || yakuOff ? 1 : 0;
  CY reduction{};
  GetPrintTaxReductionKin(&reduction, &s);
  cmn->strTaxReduction = R020PrnAmount(reduction.int64, kR020PrnTotalDigits);
  cmn->nKodomoMode = IsKodomoShienTerm() ? static_cast<int32_t>(state->nKingakuPrintYN) : 1;
  cmn->strKodomoKin = R020PrnAmount(h.KodomoShienKinShain, 5);
}

// The detail list of group items: each group's member items, payments
// always, deductions only when they print something.
long ClR020Proc::SetGroupItemList(const std::vector<std::string>& payments, const std::vector<std::string>& deductions,
                                  long zeroOption, void* out, long capacity) {
  auto* pairs = static_cast<StPRNPAIR*>(out);
  long n = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& g : pass == 0 ? payments : deductions) {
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
        R020PrnPair p;
        if (pass == 0) {
          GetPrintShikyu(p.name, p.value, code.c_str(), zeroOption, 0, nullptr);
          pairs[n++] = p.Pair();
        } else {
          GetPrintKoujyo(p.name, p.value, code.c_str(), zeroOption, 0, nullptr);
          if (!p.Empty()) pairs[n++] = p.Pair();
        }
      }
    }
  return 0;
}

namespace {

// Fills `count` places of a column from the layout codes, each through
// `text` (false when the place was not filled), falling back to `other`.
template <class Text, class Other>
void R020PrnColumn(const std::vector<std::string>& codes, StPRNPAIR* out, Text text, Other other) {
  for (size_t i = 0; i < codes.size(); ++i) {
    R020PrnPair p;
    text(codes[i].c_str(), p);
    if (!p.name[0]) other(codes[i].c_str(), p);
    out[i] = p.Pair();
  }
}

// The highest used place of a layout column (the row variant of KF230).
int R020PrnUsed(const std::vector<std::string>& codes) {
  int n = 0;
  for (size_t i = 0; i < codes.size(); ++i)
    if (!codes[i].empty()) n = static_cast<int>(i) + 1;
  return n;
}

template <class Supply, class Rec>
long R020PrnEmit(StCMNPRINTFIELD& cmn, Rec& rec, ClSupplyPage* out) {
  if (out) {
    Supply::MakePage(cmn, rec, *out);
    return 0;
  }
  return Supply().PrintOut(&cmn, &rec);
}

}  // namespace

long ClR020Proc::BuildA4(StPBPRNSTATE* st, long shainID, const char* bumon, const char* name, ClSupplyPage* out) {
  const long zero = st->nKingakuPrintYN;
  StBHEDINFO h{};
  {
    R020PrnLock<StBHEDINFO> head(m_hPrnBhed);
    h = *head.get();
  }
  AdjustIchiranLayout(st->nKenpoUchiwakePrintYN == 0 && h.KenpoType != 0 ? 0 : 1, m_compInfo);
  const StPRNITEMID* table = l_PrnKoujyoTblTmp();
  const long tableCount = GetPrnKoujyoCount();
  long c = 0;
  for (long i = 0; i < tableCount; ++i)
    if (std::strcmp(table[i].szID, "23006") == 0) c = i + 1;
  const bool wide = m_lPrnBkinCount > 11 || m_lPrnShikyuCount > 23 || m_lPrnKoujyoCount > 35 - c;
  StCMNPRINTFIELD cmn;
  SetCmnPrintField(&cmn, st, 5, shainID, bumon, name, 1);
  StA4YOKOPRINTFIELD rec;
  rec.nSize = wide ? 1 : 0;
  rec.nGroup6 = 0;
  // One column: fixed codes, "SPACE", and "FREE" for the next row of the
  // block while rows remain, then empty places up to `limit`.
  auto column = [&](const std::vector<std::string>& places, StPRNPAIR* dst, int size, long limit,
                    const std::vector<std::string>& rows, auto text) {
    int at = 0;
    size_t next = 0;
    long free = 0;
    for (const std::string& code : places) {
      if (at >= size) break;
      R020PrnPair p;
      if (code == "SPACE") {
      } else if (code == "FREE") {
        if (next < rows.size()) {
          text(rows[next++].c_str(), p);
          ++free;
        } else if (free < limit) {
          ++free;
        } else {
          continue;
        }
      } else {
        text(code.c_str(), p);
      }
      dst[at++] = p.Pair();
    }
  };
  std::vector<std::string> kin, pay, ded;
  PrnRowCodes(&kin, &pay, &ded);
  std::vector<std::string> places = {"99001"};
  places.insert(places.end(), 20, "FREE");
  places.insert(places.end(), 23, "SPACE");
  column(places, rec.G1, 44, wide ? 22 : 11, kin, [&](const char* code, R020PrnPair& p) {
    GetPrintKintai(p.name, p.value, code, zero, 1);
    if (!p.name[0]) PrnOther(st, p.name, p.value, code, 5, 1);
  });
  places = {"22001"};
  places.insert(places.end(), 35, "FREE");
  places.insert(places.end(), 21, "SPACE");
  places.insert(places.end(), {"SUM_S1", "SUM_S2", "SUM_S3"});
  column(places, rec.G2, 60, wide ? 35 : 23, pay, [&](const char* code, R020PrnPair& p) {
    GetPrintShikyu(p.name, p.value, code, zero, 1, nullptr);
    if (!p.name[0]) PrnOther(st, p.name, p.value, code, 5, 1);
  });
  places.clear();
  for (long i = 0; i < tableCount; ++i) places.push_back(table[i].szID);
  column(places, rec.G3, 48, (wide ? 47 : 35) - c, ded, [&](const char* code, R020PrnPair& p) {
    GetPrintKoujyo(p.name, p.value, code, zero, 1, nullptr);
    if (!p.name[0]) PrnOther(st, p.name, p.value, code, 5, 1);
  });
  for (int i = 0, k = 0; i < 12; ++i) {
    R020PrnPair p;
    if (i < 10)
      GetPrintSum(p.name, p.value, k++, zero, st->nHasuPrintYN, st->nNenchougakuPrintYN, st->nHasuUchiwakePrintYN, 1);
    rec.G4[i] = p.Pair();
  }
  if (st->nRuikeiPrintYN == 0) {
    rec.strG5Head = "累計";
    const char* const ytd[] = {"92113", "92114", "92115"};
    for (int i = 0; i < 3; ++i) {
      R020PrnPair p;
      PrnOther(st, p.name, p.value, ytd[i], 5, 1);
      rec.G5[i] = p.Pair();
    }
  }
  return R020PrnEmit<ClCmnA4YOKOSupply>(cmn, rec, out);
}

// The columns the form stocks share: attendance, payment and deduction
// places of the layout, the group items of the printed places remembered
// for the detail list.
struct ClR020Proc::PrnStock {
  std::vector<std::string> payGroups, dedGroups;
};

void ClR020Proc::PrnStockColumns(const StPBPRNSTATE* st, long layout, const StMLAYINFO& lay, int nKin, int nPay,
                                 int nDed, StPRNPAIR* kin, StPRNPAIR* pay, StPRNPAIR* ded, PrnStock* groups) {
  const long zero = st->nKingakuPrintYN;
  auto other = [&](const char* code, R020PrnPair& p) { PrnOther(st, p.name, p.value, code, layout, 0); };
  R020PrnColumn(R020PrnPlaces(lay.Kintai1, nKin), kin,
                [&](const char* code, R020PrnPair& p) { GetPrintKintai(p.name, p.value, code, zero, 0); }, other);
  R020PrnColumn(R020PrnPlaces(lay.Shikyu1, nPay), pay,
                [&](const char* code, R020PrnPair& p) {
                  long marked = 0;
                  GetPrintShikyu(p.name, p.value, code, zero, 0, &marked);
                  if (marked) groups->payGroups.push_back(code);
                },
                other);
  R020PrnColumn(R020PrnPlaces(lay.Kojo1, nDed), ded,
                [&](const char* code, R020PrnPair& p) {
                  long marked = 0;
                  GetPrintKoujyo(p.name, p.value, code, zero, 0, &marked);
                  if (marked) groups->dedGroups.push_back(code);
                },
                other);
}

void ClR020Proc::PrnRowCodes(std::vector<std::string>* kin, std::vector<std::string>* pay,
                             std::vector<std::string>* ded) const {
  {
    R020PrnLock<StBKININFO> r(m_hPrnBkin);
    for (long i = 0; r.get() && i < m_lPrnBkinCount; ++i) kin->push_back(R020PrnField(r.get()[i].KintaiId));
  }
  {
    R020PrnLock<StBSKJINFO> r(m_hPrnShikyu);
    for (long i = 0; r.get() && i < m_lPrnShikyuCount; ++i) pay->push_back(R020PrnField(r.get()[i].ItemId));
  }
  {
    R020PrnLock<StBSKJINFO> r(m_hPrnKoujyo);
    for (long i = 0; r.get() && i < m_lPrnKoujyoCount; ++i) ded->push_back(R020PrnField(r.get()[i].ItemId));
  }
}

void ClR020Proc::PrnPlaceItems(StMLAYINFO& lay, int nKin, int nPay, int nDed, long zero) const {
  std::vector<std::string> kin, pay = {"22001"}, ded = {"23001", "23002", "23003", "23004", "23005", "23006"};
  PrnRowCodes(&kin, &pay, &ded);
  auto place = [](char* first, int count, const std::vector<std::string>& codes, auto prints) {
    std::vector<std::string> places = R020PrnPlaces(first, count);
    for (const std::string& code : codes) {
      if (code.empty() || std::find(places.begin(), places.end(), code) != places.end() || !prints(code.c_str()))
        continue;
      const auto slot = std::find(places.begin(), places.end(), std::string());
      if (slot == places.end()) return;
      *slot = code;
      std::snprintf(first + (slot - places.begin()) * 9, 9, "%s", code.c_str());
    }
  };
  // An amount is a printed value with a digit other than 0: a zero the
  // layout leaves out stays out.
  char name[kR020PrnText], value[kR020PrnText];
  const auto amount = [&] { return std::strpbrk(value, "123456789") != nullptr; };
  place(lay.Kintai1, nKin, kin, [&](const char* code) {
    GetPrintKintai(name, value, code, zero, 0);
    return amount();
  });
  place(lay.Shikyu1, nPay, pay, [&](const char* code) {
    GetPrintShikyu(name, value, code, zero, 0, nullptr);
    return amount();
  });
  place(lay.Kojo1, nDed, ded, [&](const char* code) {
    GetPrintKoujyo(name, value, code, zero, 0, nullptr);
    return amount();
  });
}

// Totals of the form stocks: the amount, or nothing when it is zero and
// zero totals are left out.
CString ClR020Proc::PrnTotal(const StPBPRNSTATE* st, int64_t v, bool always) const {
  if (!always && v == 0 && st->nTotalZeroPrintYN == 1) return CString();
  return R020PrnAmount(v, kR020PrnTotalDigits);
}

void ClR020Proc::PrnSums(const StPBPRNSTATE* st, int first, int count, StPRNPAIR* out) const {
  for (int i = 0; i < count; ++i) {
    R020PrnPair p;
    GetPrintSum(p.name, p.value, first + i, st->nKingakuPrintYN, st->nHasuPrintYN, st->nNenchougakuPrintYN,
                st->nHasuUchiwakePrintYN, 0);
    out[i] = p.Pair();
  }
}

long ClR020Proc::BuildKF21x(long layout, StPBPRNSTATE* st, long shainID, const char* bumon, const char* name,
                            ClSupplyPage* out) {
  StBHEDINFO h{};
  {
    R020PrnLock<StBHEDINFO> head(m_hPrnBhed);
    h = *head.get();
  }
  StMLAYINFO lay = m_layouts[layout];
  BOOL fitted = TRUE;
  const bool breakdown = st->nKenpoUchiwakePrintYN == 0 && h.KenpoType != 0;
  if (breakdown) fitted = AdjustMeisaiLayout(m_compInfo, lay);
  const StPAYSUMPAY ytd = m_sumPrint.GetSumAt(m_lYearCount);
  StCMNPRINTFIELD cmn;
  SetCmnPrintField(&cmn, st, layout, shainID, bumon, name, 0);
  StKF211PRINTFIELD r;
  if (st->nRuikeiPrintYN == 0) {
    r.strRuikeiShikyu = R020PrnAmount(ytd.cyTaxation.int64, kR020PrnTotalDigits);
    r.strRuikeiShaho = R020PrnAmount(ytd.cyShaho.int64, kR020PrnTotalDigits);
    r.strRuikeiTax = R020PrnAmount(ytd.cyIncomeTax.int64, kR020PrnTotalDigits);
  }
  if (breakdown && !fitted) GetKenpoStr(m_compInfo, h, st->nKingakuPrintYN, r.strKenpo1, r.strKenpo2);
  PrnPlaceItems(lay, 16, 15, 15, st->nKingakuPrintYN);
  PrnStock groups;
  PrnStockColumns(st, layout, lay, 16, 15, 15, r.Kintai, r.Shikyu, r.Kojo, &groups);
  r.strShikyuTotal = R020PrnAmount(h.ShikyuKinTotal, kR020PrnTotalDigits);
  r.strKojoTotal = R020PrnAmount(h.KojoTotalKin, kR020PrnTotalDigits);
  PrnSums(st, 0, st->nHasuUchiwakePrintYN == 1 ? 2 : 3, r.Sonota1);
  PrnSums(st, 5, 3, r.Sonota2);
  r.strSashihiki = PrnTotal(st, h.KojogoShikyuKin, true);
  r.strSonota1Total = PrnTotal(st, h.SonotaKinTotal, false);
  r.strSonota2Total = PrnTotal(st, h.FurikomiTotalKin, false);
  r.strGenkin = PrnTotal(st, h.PayGenkinKin, false);
  r.strGenbutsu = PrnTotal(st, h.GenbutsuTotal, false);
  if (layout == 1) {
    if (st->nFuutoShukeiPrintYN == 0)
      if (long e = SetGroupItemList(groups.payGroups, groups.dedGroups, st->nKingakuPrintYN, r.Fuuto, 32)) return e;
    return R020PrnEmit<ClCmnKF211Supply>(cmn, r, out);
  }
  StKF210PRINTFIELD k;
  k.strRuikeiShikyu = r.strRuikeiShikyu, k.strRuikeiShaho = r.strRuikeiShaho, k.strRuikeiTax = r.strRuikeiTax;
  if (!r.strKenpo1.IsEmpty()) k.strKenpo = r.strKenpo1 + " " + r.strKenpo2;
  for (int i = 0; i < 16; ++i) k.Kintai[i] = r.Kintai[i];
  for (int i = 0; i < 15; ++i) k.Shikyu[i] = r.Shikyu[i], k.Kojo[i] = r.Kojo[i];
  for (int i = 0; i < 3; ++i) k.Sonota1[i] = r.Sonota1[i], k.Sonota2[i] = r.Sonota2[i];
  k.strShikyuTotal = r.strShikyuTotal, k.strKojoTotal = r.strKojoTotal, k.strSonota1Total = r.strSonota1Total;
  k.strSashihiki = r.strSashihiki, k.strSonota2Total = r.strSonota2Total, k.strGenkin = r.strGenkin;
  k.strGenbutsu = r.strGenbutsu;
  return R020PrnEmit<ClCmnKF210Supply>(cmn, k, out);
}

long ClR020Proc::BuildKF23x(long layout, StPBPRNSTATE* st, long shainID, const char* bumon, const char* name,
                            ClSupplyPage* out) {
  StBHEDINFO h{};
  {
    R020PrnLock<StBHEDINFO> head(m_hPrnBhed);
    h = *head.get();
  }
  StMLAYINFO lay = m_layouts[layout];
  PrnPlaceItems(lay, 20, 22, 22, st->nKingakuPrintYN);
  StCMNPRINTFIELD cmn;
  SetCmnPrintField(&cmn, st, layout, shainID, bumon, name, 0);
  StKF232PRINTFIELD r;
  PrnStock groups;
  PrnStockColumns(st, layout, lay, 20, 22, 22, r.Kintai, r.Shikyu, r.Kojo, &groups);
  r.nRowCount = std::max({R020PrnUsed(R020PrnPlaces(lay.Kintai1, 20)), R020PrnUsed(R020PrnPlaces(lay.Shikyu1, 22)),
                          R020PrnUsed(R020PrnPlaces(lay.Kojo1, 22))});
  // The four further groups, three places each, as attendance or other items.
  const char* further[] = {lay.Sonota1_1, lay.Sonota2_1, lay.Sonota3_1, lay.Sonota4_1};
  StPRNPAIR* dst[] = {r.KintaiEx, r.Sonota1, r.Sonota2, r.GroupA};
  for (int g = 0; g < 4; ++g)
    R020PrnColumn(R020PrnPlaces(further[g], 3), dst[g],
                  [&](const char* code, R020PrnPair& p) { GetPrintKintai(p.name, p.value, code, st->nKingakuPrintYN, 0); },
                  [&](const char* code, R020PrnPair& p) { PrnOther(st, p.name, p.value, code, layout, 0); });
  PrnSums(st, 5, 2, r.GroupB);
  r.strShikyuTotal = R020PrnAmount(h.ShikyuKinTotal, kR020PrnTotalDigits);
  r.strKojoTotal = R020PrnAmount(h.KojoTotalKin, kR020PrnTotalDigits);
  r.strSashihiki = PrnTotal(st, h.KojogoShikyuKin, true);
  r.strSonota1Total = PrnTotal(st, h.SonotaKinTotal, false);
  r.strSonota2Total = PrnTotal(st, h.FurikomiTotalKin, false);
  r.strGenkin = PrnTotal(st, h.PayGenkinKin, false);
  r.strGenbutsu = PrnTotal(st, h.GenbutsuTotal, false);
  if (layout == 4) {
    if (st->nFuutoShukeiPrintYN == 0)
      if (long e = SetGroupItemList(groups.payGroups, groups.dedGroups, st->nKingakuPrintYN, r.Fuuto, 20)) return e;
    return R020PrnEmit<ClCmnKF232Supply>(cmn, r, out);
  }
  StKF230PRINTFIELD& base = r;
  return R020PrnEmit<ClCmnKF230Supply>(cmn, base, out);
}

long ClR020Proc::BuildKF231(StPBPRNSTATE* st, long shainID, const char* bumon, const char* name, ClSupplyPage* out) {
  StBHEDINFO h{};
  {
    R020PrnLock<StBHEDINFO> head(m_hPrnBhed);
    h = *head.get();
  }
  StMLAYINFO lay = m_layouts[3];
  PrnPlaceItems(lay, 14, 20, 20, st->nKingakuPrintYN);
  StCMNPRINTFIELD cmn;
  SetCmnPrintField(&cmn, st, 3, shainID, bumon, name, 0);
  StKF231PRINTFIELD r;
  PrnStock groups;
  PrnStockColumns(st, 3, lay, 14, 20, 20, r.Kintai, r.Shikyu, r.Kojo, &groups);
  auto kin = [&](const char* code, R020PrnPair& p) { GetPrintKintai(p.name, p.value, code, st->nKingakuPrintYN, 0); };
  auto other = [&](const char* code, R020PrnPair& p) { PrnOther(st, p.name, p.value, code, 3, 0); };
  R020PrnColumn(R020PrnPlaces(lay.Sonota1_1, 3), r.Sonota, kin, other);
  R020PrnColumn(R020PrnPlaces(lay.Sonota2_1, 4), r.Last, kin, other);
  r.strShikyuTotal = R020PrnAmount(h.ShikyuKinTotal, kR020PrnTotalDigits);
  r.strKojoTotal = R020PrnAmount(h.KojoTotalKin, kR020PrnTotalDigits);
  r.strSingle[0] = PrnTotal(st, h.SonotaKinTotal, false);
  r.strSingle[1] = PrnTotal(st, h.KojogoShikyuKin, true);
  r.strSingle[2] = PrnTotal(st, h.FurikomiTotalKin, false);
  r.strSingle[3] = PrnTotal(st, h.PayGenkinKin, false);
  return R020PrnEmit<ClCmnKF231Supply>(cmn, r, out);
}

long ClR020Proc::BuildPage(long page, long form, StPBPRNSTATE* state, ClSupplyPage* out) {
  if (!state) {
    R020PrnFail(-10007);
    return -10007;
  }
  long shainID = 0;
  char name[kR020PrnText] = {}, bumon[kR020PrnText] = {};
  if (long r = SetPrintShain(page, state, &shainID, name, bumon)) return r;
  if (long r = m_sumPrint.CalcSum(shainID); r != 0) {
    R020PrnFail(r);
    EndPrintShain();
    return r;
  }
  long r = 0;
  switch (form) {
    case 0:
    case 1: r = BuildKF21x(form, state, shainID, bumon, name, out); break;
    case 2:
    case 4: r = BuildKF23x(form, state, shainID, bumon, name, out); break;
    case 3: r = BuildKF231(state, shainID, bumon, name, out); break;
    default: r = BuildA4(state, shainID, bumon, name, out);
  }
  if (r) R020PrnFail(r);
  EndPrintShain();
  return r;
}

long ClR020Proc::SetPrintPageData(long page, long form, StPBPRNSTATE* state) {
  switch (form) {
    case 0:
    case 1: return SetKF210PageData(page, form, state);
    case 2:
    case 4: return SetKF230PageData(page, form, state);
    case 3: return SetKF231PageData(page, form, state);
    default: return SetA4PageData(page, state);
  }
}

long ClR020Proc::SetA4PageData(long page, StPBPRNSTATE* state) { return BuildPage(page, 5, state, nullptr); }
long ClR020Proc::SetKF210PageData(long page, long layout, StPBPRNSTATE* state) {
  return BuildPage(page, layout == 1 ? 1 : 0, state, nullptr);
}
long ClR020Proc::SetKF230PageData(long page, long layout, StPBPRNSTATE* state) {
  return BuildPage(page, layout == 4 ? 4 : 2, state, nullptr);
}
long ClR020Proc::SetKF231PageData(long page, long, StPBPRNSTATE* state) { return BuildPage(page, 3, state, nullptr); }

long ClR020Proc::MakePrintPage(long page, long form, StPBPRNSTATE* state, ClSupplyPage* out) {
  if (!out) return -10007;
  return BuildPage(page, form < 0 || form > 4 ? 5 : form, state, out);
}
