// Bonus statements of the ledger-form processor (see ClR020Proc.h): the
// page's employee read again into print blocks of its own, the texts of
// each statement place by the shared bonus slip rules (ClBonusSlipCells),
// the page head, the plain A4 list, and the five form stocks through the
// bonus slip fill the distribution uses too (ClBonusSlipPage); the texts
// go to the payslip printers.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClCmnPrintPayData.h"
#include "ClBonusSlipCells.h"
#include "ClBonusSlipPage.h"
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


// A fixed-width text of a record as a string.
template <size_t N>
std::string R020PrnField(const char (&f)[N]) {
  // strnlen stops at N, so a field filled to its last byte without a terminator is still read
  // within its bounds.
  return std::string(f, strnlen(f, N));
}

// An item holds nine digits; a total adds items up and takes eleven, which
// the statements' total boxes hold (fourteen places with the commas).
constexpr short kR020PrnTotalDigits = 11;

CString R020PrnAmount(int64_t v, short digits = 9) {
  CY cy;
  // v is the raw CY integer, which counts ten-thousandths: 12,345 yen arrives as 123450000.
  cy.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, cy, digits, 0);
  return s;
}


// One place's texts.
struct R020PrnPair {
  char name[kR020PrnText] = {};
  char value[kR020PrnText] = {};
  bool Empty() const { return !name[0] && !value[0]; }
  StPRNPAIR Pair() const { return {name, value}; }
};

void R020PrnFail(long code) { ClPrnMgr::Instance()->SetErrCode(code); }

}  // namespace

// ---- print blocks

long ClR020Proc::SetPrintShain(long pageNo, StPBPRNSTATE* cond, long* shainID, char* shainName, char* bumonName) {
  // Shared failure exit: the detail number becomes the message text, and code goes to the print
  // manager and is also returned. release is set once print blocks have been read, so that a
  // half-loaded employee is not left behind.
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
  // nSikyugakuPrintYN picks list A for 0 and list B for 1, each with its flags and row count. Any
  // other value leaves list null and ends as no employee to print.
  if (cond->nSikyugakuPrintYN == 0) list = cond->hListA, flags = cond->pFlagA, rows = cond->nCountA;
  if (cond->nSikyugakuPrintYN == 1) list = cond->hListB, flags = cond->pFlagB, rows = cond->nCountB;
  long chosen = -1;
  // Pages count the flagged rows from 1: with flags 1, 0, 1, page 2 is row index 2. A page number
  // beyond the flagged rows leaves chosen at -1.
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
    wp::GlobalView<StR020STAFFIDX> l(list);
    if (!l.get()) return fail(-10000, -10450, false);
    staff = l.get()[chosen];
  }
  EndPrintShain();
  long n = 0;
  if (long r = m_access.ReadBhedInfo(&m_hPrnBhed, m_lYearCount, staff.ShainID, &n)) return fail(r, -10450, false);
  // From here the first failing read decides r and the later ones are skipped. A master read that
  // succeeds but yields no block counts as -17100.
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
    wp::GlobalView<StBBNKINFO> b(m_hPrnBbnk);
    // The bank block is reused from page to page, so it is cleared first; otherwise accounts of
    // the previous employee could remain when fewer than three are read.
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
  // The name may fill its whole field, so the precision bounds the read. The caller's buffer must
  // hold the field plus a terminator, and bumonName must hold 64 bytes.
  std::snprintf(shainName, sizeof staff.Name + 1, "%.*s", static_cast<int>(sizeof staff.Name), staff.Name);
  std::snprintf(bumonName, kR020PrnText, "%s", dept);
  return 0;
}

void ClR020Proc::EndPrintShain() {
  // The bank block stays allocated for the next page.
  for (HGLOBAL* h : {&m_hPrnBhed, &m_hPrnShikyu, &m_hPrnKoujyo, &m_hPrnBkin, &m_hPrnShed, &m_hPrnStan}) {
    // Handles are set to null after freeing, so a second call is harmless; SetPrintShain calls
    // this again for a page that BuildPage has already ended.
    if (*h) GlobalFree(*h);
    *h = nullptr;
  }
  m_lPrnStanCount = m_lPrnBkinCount = m_lPrnShikyuCount = m_lPrnKoujyoCount = 0;
}

// ---- texts of one place: the shared bonus slip rules over the print blocks

ClBonusSlipCells ClR020Proc::PrintCells() const {
  // Bundles the current print block handles and counts, so the result is of use only between
  // SetPrintShain and EndPrintShain. The sums are those CalcSum left in m_sumPrint, with the year
  // count as key.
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
  const long ym = wp::DateToYmd(m_dtShikyuYMD) / 100;
  const long n = m_lYearCount % 100;
  // Bonuses 1 to 5 of 2024 count only when paid from June to December 2024; otherwise the amount
  // stays 0. Count 202402 paid on 10 July 2024 gives ym 202407 and takes k[1]. The range test also
  // keeps n within 1 to 5, so the index fits the array.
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
  // Both texts must still be blank after GetPrintEtc before GetPrintStan is tried, so a name
  // without a value is kept.
  if (!name[0] && !value[0]) GetPrintStan(state, name, value, code, layoutFlag);
}

void ClR020Proc::SetCmnPrintField(StCMNPRINTFIELD* cmn, const StPBPRNSTATE* state, long form, long shainID,
                                  const char* bumon, const char* name, long flag) {
  wp::GlobalView<StBHEDINFO> head(m_hPrnBhed);
  wp::GlobalView<StSHEDINFO> master(m_hPrnShed);
  // The head and master blocks must be loaded, so call this only between a successful
  // SetPrintShain and EndPrintShain.
  const StBHEDINFO& h = *head.get();
  const StSHEDINFO& s = *master.get();
  *cmn = StCMNPRINTFIELD();
  cmn->strTitle = state->strTitle;
  cmn->nTitleSize = static_cast<int32_t>(GetTitleSize(form, state->strTitle));
  cmn->strCompany = R020PrnField(m_compInfo.CompanyName).c_str();
  // In these options 0 means print; any other value leaves the field blank.
  if (state->nBumonPrintYN == 0) cmn->strBumon = bumon;
  // Employee 1234 prints as 001234 on the A4 list, where flag is 1, and as (001234) on the form
  // stocks, where it is 0.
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
    const long ymd = wp::DateToYmd(state->dSikyuYMD);
    if (ymd) {
      if (m_lGengoHyoji) {
        cmn->strYear.Format("%4ld", ymd / 10000);
      } else {
        // "令和 6年 6月": the era is its first two characters, the year
        // what stands before "年".
        CString text;
        CConvYmd().ConvYMFromSeirekiYM(ymd / 100, 0, 8, text);
        const int nen = text.Find("年");
        // Positions are in bytes, two to a kanji: in the example above 年 stands at 6, giving 令和
        // and " 6". A position under 4 means there is no era before 年, or no 年 at all, and both
        // fields stay blank.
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
  // nBumonKind is set here for forms 2 and 3 only and is 0 when both the code and strYaku are
  // switched off; nYakuKind turns 1 as soon as either is off.
  if (form == 2 || form == 3) cmn->nBumonKind = codeOff && yakuOff ? 0 : 1;
  cmn->nYakuKind = codeOff || yakuOff ? 1 : 0;
  CY reduction{};
  GetPrintTaxReductionKin(&reduction, &s);
  cmn->strTaxReduction = R020PrnAmount(reduction.int64, kR020PrnTotalDigits);
  cmn->nKodomoMode = IsKodomoShienTerm() ? static_cast<int32_t>(state->nKingakuPrintYN) : 1;
  cmn->strKodomoKin = R020PrnAmount(h.KodomoShienKinShain, 5);
}

namespace {

template <class Supply, class Rec>
long R020PrnEmit(StCMNPRINTFIELD& cmn, Rec& rec, ClSupplyPage* out) {
  // With a page object the texts are only laid out into it; with null they are printed. The
  // PageData methods pass null and MakePrintPage passes its page.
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
    wp::GlobalView<StBHEDINFO> head(m_hPrnBhed);
    h = *head.get();
  }
  AdjustIchiranLayout(st->nKenpoUchiwakePrintYN == 0 && h.KenpoType != 0 ? 0 : 1, m_compInfo);
  const StPRNITEMID* table = l_PrnKoujyoTblTmp();
  const long tableCount = GetPrnKoujyoCount();
  // c is the 1-based place of item 23006 in the deduction table, or 0 when absent. It lowers the
  // limit of free deduction rows below: if the item stood at index 12, c would be 13, leaving 22
  // in the narrow layout and 34 in the wide one.
  long c = 0;
  for (long i = 0; i < tableCount; ++i)
    if (std::strcmp(table[i].szID, "23006") == 0) c = i + 1;
  // One block too long for the narrow layout widens all three. The bounds 11, 23 and 35 - c are
  // also the narrow column limits below and must change together with them; 12 attendance rows are
  // enough to go wide.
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
        // Rows fill the FREE places first, then blanks follow until limit is reached. A FREE
        // beyond that takes no place at all, so later codes move up. Rows still waiting are placed
        // even past limit.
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
  // Narrow with 5 rows: 99001, the rows, 6 blanks and 23 spaces take 35 of the 44 places, and the
  // other 9 FREE are dropped. In the wide layout all 20 FREE take a place, and 1 + 20 + 23 fills
  // the 44.
  column(places, rec.G1, 44, wide ? 22 : 11, kin, [&](const char* code, R020PrnPair& p) {
    GetPrintKintai(p.name, p.value, code, zero, 1);
    if (!p.name[0]) PrnOther(st, p.name, p.value, code, 5, 1);
  });
  places = {"22001"};
  places.insert(places.end(), 35, "FREE");
  places.insert(places.end(), 21, "SPACE");
  places.insert(places.end(), {"SUM_S1", "SUM_S2", "SUM_S3"});
  // Dropped FREE places shift the three sums: they stand at index 57 to 59 in the wide layout and
  // at 45 to 47 in the narrow one (1 + 23 + 21 places before them).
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

void ClR020Proc::PrnRowCodes(std::vector<std::string>* kin, std::vector<std::string>* pay,
                             std::vector<std::string>* ded) const {
  {
    wp::GlobalView<StBKININFO> r(m_hPrnBkin);
    for (long i = 0; r.get() && i < m_lPrnBkinCount; ++i) kin->push_back(R020PrnField(r.get()[i].KintaiId));
  }
  {
    wp::GlobalView<StBSKJINFO> r(m_hPrnShikyu);
    for (long i = 0; r.get() && i < m_lPrnShikyuCount; ++i) pay->push_back(R020PrnField(r.get()[i].ItemId));
  }
  {
    wp::GlobalView<StBSKJINFO> r(m_hPrnKoujyo);
    for (long i = 0; r.get() && i < m_lPrnKoujyoCount; ++i) ded->push_back(R020PrnField(r.get()[i].ItemId));
  }
}

long ClR020Proc::BuildStock(long form, StPBPRNSTATE* st, long shainID, const char* bumon, const char* name,
                            ClSupplyPage* out) {
  StCMNPRINTFIELD cmn;
  SetCmnPrintField(&cmn, st, form, shainID, bumon, name, 0);
  StBonusSlipRecords rec;
  // Needs the sums CalcSum has just worked out for this employee, and form must be 0 to 4 as it
  // indexes m_layouts. A failure goes back to BuildPage, which records it.
  if (long e = MakeBonusSlipRecords(PrintCells(), *this, m_compInfo, m_layouts[form], true, form, *st,
                                    m_sumPrint.GetSumAt(m_lYearCount), &rec))
    return e;
  switch (form) {
    case 0: return R020PrnEmit<ClCmnKF210Supply>(cmn, rec.kf210, out);
    case 1: return R020PrnEmit<ClCmnKF211Supply>(cmn, rec.kf211, out);
    case 3: return R020PrnEmit<ClCmnKF231Supply>(cmn, rec.kf231, out);
    case 4: return R020PrnEmit<ClCmnKF232Supply>(cmn, rec.kf232, out);
    default: {
      // Form 2 prints from the kf232 record, seen as a StKF230PRINTFIELD; forms 0, 1, 3 and 4 use
      // the record that carries their own form's name.
      StKF230PRINTFIELD& base = rec.kf232;
      return R020PrnEmit<ClCmnKF230Supply>(cmn, base, out);
    }
  }
}

long ClR020Proc::BuildPage(long page, long form, StPBPRNSTATE* state, ClSupplyPage* out) {
  if (!state) {
    R020PrnFail(-10007);
    return -10007;
  }
  long shainID = 0;
  char name[kR020PrnText] = {}, bumon[kR020PrnText] = {};
  if (long r = SetPrintShain(page, state, &shainID, name, bumon)) return r;
  // The sums must be ready before either builder runs, since the texts are made from m_sumPrint.
  if (long r = m_sumPrint.CalcSum(shainID); r != 0) {
    R020PrnFail(r);
    EndPrintShain();
    return r;
  }
  long r = 0;
  switch (form) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: r = BuildStock(form, state, shainID, bumon, name, out); break;
    default: r = BuildA4(state, shainID, bumon, name, out);
  }
  if (r) R020PrnFail(r);
  // Reached after a build that succeeded or failed alike, so the employee's blocks do not outlive
  // the page.
  EndPrintShain();
  return r;
}

long ClR020Proc::SetPrintPageData(long page, long form, StPBPRNSTATE* state) {
  // Forms 0 to 4 are the stocks and anything else is the A4 list. Forms 0 and 1 share one method,
  // as do 2 and 4, with the form number passed on as the layout.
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
  // A null page would make BuildPage print, so it is refused here.
  if (!out) return -10007;
  return BuildPage(page, form < 0 || form > 4 ? 5 : form, state, out);
}
