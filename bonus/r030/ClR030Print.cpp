// The list form's statements (see ClR030Proc.h): the page's employee read
// into print blocks of this processor through the list form's readers, and
// the pages built by the ledger form's page builders and field providers
// over those blocks, so both forms print one statement the same way.
#include <cstdio>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClR030Proc.h"
#include "StPBPRNSTATE.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"

// ---- the ledger's builders over this processor's blocks

ClR020Proc& ClR030Proc::LendStatement() {
  // Made again for each print run (ReadMeisaiLayout), for its round.
  if (!m_pStatement) {
    m_pStatement = std::make_unique<ClR020Proc>();
    m_pStatement->m_sumPrint.SetPayYM(m_lYearCount);
  }
  ClR020Proc& e = *m_pStatement;
  e.m_compInfo = m_compInfo;
  e.m_lYearCount = m_lYearCount;
  e.m_dtShikyuYMD = m_dtShikyuYMD;
  e.m_lGengoHyoji = m_lGengoHyoji;
  e.m_hShikyuSys = m_hShikyuSys, e.m_hKoujyoSys = m_hKoujyoSys, e.m_hKintaiSys = m_hKintaiSys;
  e.m_hPrnBhed = m_hPrnBhed, e.m_hPrnShikyu = m_hPrnShikyu, e.m_hPrnKoujyo = m_hPrnKoujyo;
  e.m_hPrnBkin = m_hPrnBkin, e.m_hPrnBbnk = m_hPrnBbnk, e.m_hPrnShed = m_hPrnShed, e.m_hPrnStan = m_hPrnStan;
  e.m_lPrnShikyuCount = m_lPrnShikyuCount, e.m_lPrnKoujyoCount = m_lPrnKoujyoCount, e.m_lPrnBkinCount = m_lPrnBkinCount;
  e.m_lPrnBbnkCount = m_lPrnBbnkCount, e.m_lPrnStanCount = m_lPrnStanCount;
  for (int i = 0; i < 5; ++i) e.m_layouts[i] = m_layouts[i];
  e.m_lMeisaiForm = m_lMeisaiKind;
  return e;
}

void ClR030Proc::TakeBackStatement() {
  ClR020Proc& e = *m_pStatement;
  // The engine frees what it holds when it goes: it holds nothing of ours.
  e.m_hShikyuSys = e.m_hKoujyoSys = e.m_hKintaiSys = nullptr;
  e.m_hPrnBhed = e.m_hPrnShikyu = e.m_hPrnKoujyo = e.m_hPrnBkin = e.m_hPrnBbnk = e.m_hPrnShed = e.m_hPrnStan = nullptr;
  e.m_lPrnShikyuCount = e.m_lPrnKoujyoCount = e.m_lPrnBkinCount = e.m_lPrnBbnkCount = e.m_lPrnStanCount = 0;
}

long ClR030Proc::ReadMeisaiLayout(long kind) {
  static const char* const kForms[] = {"KF210", "KF211", "KF230", "KF231", "KF232"};
  for (int i = 0; i < 5; ++i) {
    m_layouts[i] = StMLAYINFO{};
    long n = 0;
    if (long r = m_access.ReadMeisaiLayout(&m_layouts[i], kForms[i], &n)) return r;
    m_MeisaiLayout[i] = m_layouts[i];
  }
  m_lMeisaiKind = kind;
  m_pStatement.reset();
  return 0;
}

// ---- print blocks

long ClR030Proc::SetPrintShain(long page, StPBPRNSTATE* state, long* shainID, char* name, char* bumon) {
  auto fail = [&](long detail, bool release) {
    if (release) EndPrintShain();
    char text[32];
    std::snprintf(text, sizeof text, "%ld", detail);
    ClMsgMgr::Instance()->SetDtlMsg(text);
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450L;
  };
  if (!state || !shainID || !name || !bumon) return fail(-10007, false);
  HGLOBAL list = nullptr;
  const long at = PbPrnChosenEntry(*state, page, &list);
  if (at < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  StR030STAFFIDX staff{};
  {
    const auto* s = static_cast<const StR030STAFFIDX*>(GlobalLock(list));
    if (!s) return fail(-10000, false);
    staff = s[at];
    GlobalUnlock(list);
  }
  EndPrintShain();
  long n = 0;
  if (long r = m_access.ReadBhedPrint(&m_hPrnBhed, m_lYearCount, staff.ShainID, &n)) return fail(r, false);
  long r = m_access.ReadBkinPrint(&m_hPrnBkin, m_lYearCount, staff.ShainID, &m_lPrnBkinCount);
  if (!r) r = m_access.ReadBShikyuPrint(&m_hPrnShikyu, m_lYearCount, staff.ShainID, &m_lPrnShikyuCount);
  if (!r) r = m_access.ReadBKoujyoPrint(&m_hPrnKoujyo, m_lYearCount, staff.ShainID, &m_lPrnKoujyoCount);
  if (r) return fail(r, true);
  // Transfer rows: three zeroed rows unless the employee has some.
  if (!m_hPrnBbnk) m_hPrnBbnk = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(StBBNKINFO));
  if (!m_hPrnBbnk) return fail(-10000, true);
  std::memset(GlobalLock(m_hPrnBbnk), 0, GlobalSize(m_hPrnBbnk));
  GlobalUnlock(m_hPrnBbnk);
  m_lPrnBbnkCount = 0;
  HGLOBAL bank = nullptr;
  long banks = 0;
  if (long e = m_access.ReadShainBbnkInfo(&bank, m_lYearCount, staff.ShainID, &banks)) return fail(e, true);
  if (bank && banks > 0) {
    FreeBlock(m_hPrnBbnk);
    m_hPrnBbnk = bank, m_lPrnBbnkCount = banks;
  } else if (bank) {
    GlobalFree(bank);
  }
  // Master and unit prices through the batch readers, a run of one.
  StR030SHAINREC one{};
  one.ShainID = staff.ShainID;
  r = m_access.GetShedInfo(&one, 1);
  if (!r) r = m_access.ReadStanInfo(&one, 1, 0);
  m_hPrnShed = one.Shed, m_hPrnStan = one.Stan, m_lPrnStanCount = one.StanCount;
  for (HGLOBAL h : {one.Ssku, one.Skoj, one.Bhed, one.BShikyu, one.BKoujyo, one.Bkin, one.Bbnk})
    if (h) GlobalFree(h);
  if (!r && !m_hPrnShed) r = -17100;
  if (r) return fail(r, true);
  char dept[64] = {};
  if (long e = ClGyomuMgr::Instance()->GetBumonShortName(staff.BumonID, dept); e < 0) return fail(e, true);
  *shainID = staff.ShainID;
  std::snprintf(name, sizeof staff.Name + 1, "%.*s", static_cast<int>(strnlen(staff.Name, sizeof staff.Name)),
                staff.Name);
  std::snprintf(bumon, 64, "%s", dept);
  return 0;
}

void ClR030Proc::EndPrintShain() {
  // The transfer block stays for the next page.
  for (HGLOBAL* h : {&m_hPrnBhed, &m_hPrnShikyu, &m_hPrnKoujyo, &m_hPrnBkin, &m_hPrnShed, &m_hPrnStan}) FreeBlock(*h);
  m_lPrnStanCount = m_lPrnBkinCount = m_lPrnShikyuCount = m_lPrnKoujyoCount = 0;
}

// ---- pages

long ClR030Proc::BuildPage(long page, long kind, StPBPRNSTATE* state, ClSupplyPage* out) {
  if (!state) {
    ClPrnMgr::Instance()->SetErrCode(-10007);
    return -10007;
  }
  long shainID = 0;
  char name[64] = {}, bumon[64] = {};
  if (long r = SetPrintShain(page, state, &shainID, name, bumon)) return r;
  ClR020Proc& e = LendStatement();
  long r = e.m_sumPrint.CalcSum(shainID);
  if (r == 0) {
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: r = e.BuildStock(kind, state, shainID, bumon, name, out); break;
      default: r = e.BuildA4(state, shainID, bumon, name, out);
    }
  }
  TakeBackStatement();
  if (r) ClPrnMgr::Instance()->SetErrCode(r);
  EndPrintShain();
  return r;
}

long ClR030Proc::PrintShain(long page, long kind, StPBPRNSTATE* state) {
  return BuildPage(page, kind, state, nullptr);
}

long ClR030Proc::MakePrintPage(long page, long kind, StPBPRNSTATE* state, ClSupplyPage* out) {
  if (!out) return -10007;
  return BuildPage(page, kind, state, out);
}

// ---- place texts

void ClR030Proc::GetPrintKintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag) {
  LendStatement().GetPrintKintai(name, value, code, zeroOption, layoutFlag);
  TakeBackStatement();
}

void ClR030Proc::GetPrintShikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) {
  LendStatement().GetPrintShikyu(name, value, code, zeroOption, layoutFlag, marked);
  TakeBackStatement();
}

void ClR030Proc::GetPrintKoujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag,
                                long* marked) {
  LendStatement().GetPrintKoujyo(name, value, code, zeroOption, layoutFlag, marked);
  TakeBackStatement();
}

void ClR030Proc::GetPrintSum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff,
                             long breakdownOff, long listLayout) {
  LendStatement().GetPrintSum(name, value, kind, zeroOption, fractionOff, yearEndOff, breakdownOff, listLayout);
  TakeBackStatement();
}

void ClR030Proc::GetPrintEtc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
                             long layoutFlag) {
  LendStatement().GetPrintEtc(cond, name, value, code, layoutType, layoutFlag);
  TakeBackStatement();
}
