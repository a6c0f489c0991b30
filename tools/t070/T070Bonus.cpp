// The distribution's bonus slips on the five form stocks: the chosen
// employee's round read, each cell of the company's bonus slip layout
// given its title and value by the bonus statements' own rules (shared
// with them in the payslip library), the foot and the page handed to the
// form. The pay twins are in T070Fill.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "StPBPRNSTATE.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "wlib/conv.h"

namespace {

constexpr int kT070BonusText = 64;

void T070BonusFree(HGLOBAL* h, long* count = nullptr) {
  if (*h) GlobalFree(*h);
  *h = nullptr;
  if (count) *count = 0;
}

CString T070BonusMoney(int64_t v, short digits) {
  CY c{};
  c.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, c, digits, 0);
  return s;
}

// The totals every stock prints: a conditional one is left empty when it
// is zero and the zero-total setting is 1.
CString T070BonusTotal(int64_t v, const StPBPRNSTATE& st) {
  if (v == 0 && st.nTotalZeroPrintYN == 1) return "";
  return T070BonusMoney(v, 9);
}

CString T070BonusCode(const char* first, int i) {
  char code[10] = {};
  std::memcpy(code, first + i * 9, 9);
  return code;
}

}  // namespace

long ClT070Proc::ReadBonusHeader(long employee, long bonusKey) {
  T070BonusFree(&m_hBonHead);
  if (!m_pAccess) return -10008;
  long n = 0;
  return m_pAccess->ReadBhedInfo(&m_hBonHead, employee, bonusKey, &n);
}

StBHEDINFO ClT070Proc::GetBonusHeader() const {
  StBHEDINFO h{};
  if (m_hBonHead) {
    std::memcpy(&h, GlobalLock(m_hBonHead), sizeof h);
    GlobalUnlock(m_hBonHead);
  }
  return h;
}

long ClT070Proc::LoadBonusItemNames() {
  T070BonusFree(&m_hBonShikyuSys);
  T070BonusFree(&m_hBonKoujyoSys);
  if (!m_pAccess) return -10008;
  long n = 0;
  if (long r = m_pAccess->ReadR020ItemSystemInfo(&m_hBonShikyuSys, 2, &n)) return r;
  return m_pAccess->ReadR020ItemSystemInfo(&m_hBonKoujyoSys, 3, &n);
}

long ClT070Proc::ReadBonusTarget(long ordinal, const StPBPRNSTATE& st, long* employee, CString* name,
                                 CString* department) {
  if (!m_pAccess) return -10008;
  HGLOBAL list = nullptr;
  const long at = PbPrnChosenEntry(st, ordinal, &list);
  if (at < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  StSLIPSTAFFIDX staff{};
  std::memcpy(&staff, static_cast<const char*>(GlobalLock(list)) + at * sizeof staff, sizeof staff);
  GlobalUnlock(list);
  ReleaseStaffData();
  auto fail = [&](long r) {
    ReleaseStaffData();
    char text[32];
    std::snprintf(text, sizeof text, "%ld", r);
    ClMsgMgr::Instance()->SetDtlMsg(text);
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450L;
  };
  if (long r = ReadBonusHeader(staff.ShainID, m_lBonusKey); r < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  const long key = m_lBonusKey;
  if (long r = m_pAccess->ReadR020BkinInfo(&m_hBonKintai, staff.ShainID, key, &m_lBonKintai)) return fail(r);
  if (long r = m_pAccess->ReadR020BShikyuInfo(&m_hBonShikyu, staff.ShainID, key, &m_lBonShikyu)) return fail(r);
  if (long r = m_pAccess->ReadR020BKoujyoInfo(&m_hBonKoujyo, staff.ShainID, key, &m_lBonKoujyo)) return fail(r);
  if (long r = ReadEmployees(staff.ShainID); r < 0) return fail(r);
  if (long r = m_pAccess->ReadR020StanInfo(&m_hBonStan, staff.ShainID, &m_lBonStan)) return fail(r);
  if (long r = m_pAccess->ReadR020BbnkInfo(&m_hBonBank, staff.ShainID, key, &m_lBonBank); r) {
    ReleaseStaffData();
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClPrnMgr::Instance()->SetErrCode(r);
    return r;
  }
  char dept[64] = {};
  if (long r = ClGyomuMgr::Instance()->GetBumonShortName(staff.BumonID, dept); r < 0) return fail(r);
  if (employee) *employee = staff.ShainID;
  if (name) *name = CString(std::string(staff.Name, strnlen(staff.Name, sizeof staff.Name)).c_str());
  if (department) *department = dept;
  return 0;
}

ClBonusSlipCells ClT070Proc::BonusCells() {
  ClBonusSlipCells c;
  c.hHead = m_hBonHead, c.hShikyu = m_hBonShikyu, c.hKoujyo = m_hBonKoujyo, c.hKintai = m_hBonKintai;
  c.hBank = m_hBonBank, c.hMaster = m_hShed, c.hStan = m_hBonStan;
  c.hShikyuSys = m_hBonShikyuSys, c.hKoujyoSys = m_hBonKoujyoSys;
  c.nShikyu = m_lBonShikyu, c.nKoujyo = m_lBonKoujyo, c.nKintai = m_lBonKintai, c.nBank = m_lBonBank;
  c.nStan = m_lBonStan;
  c.comp = &m_comp;
  c.sums = this;
  c.sumKey = m_lBonusKey;
  return c;
}

int ClT070Proc::FillBonusCells(int group, const char* first, int n, StPRNPAIR* pairs, const StPBPRNSTATE& st,
                               int index, int chain, std::vector<CString>* aggregated) {
  const ClBonusSlipCells cells = BonusCells();
  const StBHEDINFO h = GetBonusHeader();
  const long zero = st.nKingakuPrintYN;
  int rows = 0;
  for (int i = 0; i < n; ++i) {
    char label[kT070BonusText] = {}, value[kT070BonusText] = {};
    long out = 0;
    const CString code = T070BonusCode(first, i);
    if (group == 0) cells.Kintai(label, value, code, zero, 0);
    if (group == 1) cells.Shikyu(label, value, code, zero, 0, &out);
    if (group == 2) cells.Koujyo(label, value, code, zero, 0, &out);
    if ((chain & kT070Items) && !label[0] && !value[0]) cells.Stan(&st, label, value, code, 0);
    if ((chain & kT070Extras) && !label[0] && !value[0]) cells.Etc(&st, label, value, code, index, 0);
    pairs[i] = {label, value};
    // Health insurance carries the child-rearing support levy once it is
    // collected.
    if (group == 2 && label[0] && std::strcmp(code, "23001") == 0 && BonusKodomoShienKinApplies() &&
        h.KodomoShienKinShain != 0)
      pairs[i].strValue = T070BonusMoney(h.KenpoKinShain + h.KodomoShienKinShain, 11);
    if (label[0]) rows = i + 1;
    if (out && aggregated && aggregated->size() < 32) aggregated->push_back(code);
  }
  return rows;
}

void ClT070Proc::FillBonusBreakdown(StPRNPAIR* pairs, int capacity, const std::vector<CString>& payCodes,
                                    const std::vector<CString>& kojoCodes, const StPBPRNSTATE& st) {
  const ClBonusSlipCells cells = BonusCells();
  int row = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<CString>& codes = pass == 0 ? payCodes : kojoCodes;
    const int most = pass == 0 ? capacity : capacity - row;
    for (int c = 0; c < static_cast<int>(codes.size()) && c < most && row < capacity; ++c) {
      if (std::atoi(codes[c]) == 0) break;
      StGITMINFO item{};
      long n = 0;
      // The bonus items' settings are the company's (group 0).
      if (long r = ClGyomuMgr::Instance()->GetGitmInfo(&item, 0, codes[c], &n); r != 0) {
        ClPrnMgr::Instance()->SetErrCode(r);
        ReleaseStaffData();
        return;
      }
      const char* parts[20] = {item.FormulaItem1,  item.FormulaItem2,  item.FormulaItem3,  item.FormulaItem4,
                               item.FormulaItem5,  item.FormulaItem6,  item.FormulaItem7,  item.FormulaItem8,
                               item.FormulaItem9,  item.FormulaItem10, item.FormulaItem11, item.FormulaItem12,
                               item.FormulaItem13, item.FormulaItem14, item.FormulaItem15, item.FormulaItem16,
                               item.FormulaItem17, item.FormulaItem18, item.FormulaItem19, item.FormulaItem20};
      for (const char* part : parts) {
        const std::string code(part, strnlen(part, sizeof item.FormulaItem1));
        if (std::atoi(code.c_str()) == 0 || row >= capacity) break;
        char label[kT070BonusText] = {}, value[kT070BonusText] = {};
        if (pass == 0) cells.Shikyu(label, value, code.c_str(), st.nKingakuPrintYN, 0, nullptr);
        else cells.Koujyo(label, value, code.c_str(), st.nKingakuPrintYN, 0, nullptr);
        if (pass == 1 && !label[0] && !value[0]) continue;
        pairs[row++] = {label, value};
      }
    }
  }
}

bool ClT070Proc::BeginBonusSlip(long ordinal, int index, const StPBPRNSTATE& st, StCMNPRINTFIELD& cmn) {
  long employee = 0;
  CString name, dept;
  if (ReadBonusTarget(ordinal, st, &employee, &name, &dept) != 0) return false;
  if (!m_hBonShikyuSys && !m_hBonKoujyoSys) LoadBonusItemNames();
  // The year-to-date cells and the layout adjustment read the bonus mode.
  SetPayBonus(1);
  if (long r = SetPayYM(m_lBonusKey); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    ReleaseStaffData();
    return false;
  }
  if (long r = CalcSum(employee); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    ReleaseStaffData();
    return false;
  }
  m_workLayouts[index] = m_layouts[index];
  FillBonusCommonFields(cmn, GetBonusHeader(), GetEmployee(), st, index, employee, name, dept, 0);
  return true;
}

void ClT070Proc::FillBonusSlipKF210(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginBonusSlip(ordinal, index, st, cmn)) return;
  const StBHEDINFO h = GetBonusHeader();
  StKF211PRINTFIELD rec{};
  CString kenpo1, kenpo2;
  const bool kenpoText = AdjustKenpoCells(index, st, kBonus, &kenpo1, &kenpo2) == 0;
  const StMLAYINFO& l = m_workLayouts[index];
  if (st.nRuikeiPrintYN == 0) {
    const StPAYSUMPAY sums = GetSumAt(m_lBonusKey);
    rec.strRuikeiShikyu = T070BonusMoney(sums.cyTaxation.int64, 11);
    rec.strRuikeiShaho = T070BonusMoney(sums.cyShaho.int64, 11);
    rec.strRuikeiTax = T070BonusMoney(sums.cyIncomeTax.int64, 11);
  }
  std::vector<CString> payCodes, kojoCodes;
  FillBonusCells(0, l.Kintai1, 16, rec.Kintai, st, index, kT070Extras, nullptr);
  FillBonusCells(1, l.Shikyu1, 15, rec.Shikyu, st, index, 0, index == 1 ? &payCodes : nullptr);
  rec.strShikyuTotal = T070BonusMoney(h.ShikyuKinTotal, 9);
  FillBonusCells(2, l.Kojo1, 15, rec.Kojo, st, index, kT070Extras, index == 1 ? &kojoCodes : nullptr);
  rec.strKojoTotal = T070BonusMoney(h.KojoTotalKin, 9);
  const ClBonusSlipCells cells = BonusCells();
  auto row = [&](int k, StPRNPAIR& p) {
    char label[kT070BonusText] = {}, value[kT070BonusText] = {};
    cells.Sum(label, value, k, st.nKingakuPrintYN, st.nHasuPrintYN, st.nNenchougakuPrintYN, st.nHasuUchiwakePrintYN,
              0);
    p = {label, value};
  };
  const int totalRows = st.nHasuUchiwakePrintYN == 1 ? 2 : 3;
  for (int k = 0; k < totalRows; ++k) row(k, rec.Sonota1[k]);
  rec.strSonota1Total = T070BonusTotal(h.SonotaKinTotal, st);
  rec.strSashihiki = T070BonusMoney(h.KojogoShikyuKin, 9);
  for (int k = 0; k < 3; ++k) row(5 + k, rec.Sonota2[k]);
  rec.strSonota2Total = T070BonusTotal(h.FurikomiKin1 + h.FurikomiKin2 + h.FurikomiKin3, st);
  rec.strGenkin = T070BonusTotal(h.PayGenkinKin, st);
  rec.strGenbutsu = T070BonusTotal(h.GenbutsuTotal, st);
  if (kenpoText) rec.strKenpo1 = kenpo1, rec.strKenpo2 = kenpo2;
  if (index == 1) {
    if (st.nFuutoShukeiPrintYN == 0) FillBonusBreakdown(rec.Fuuto, 32, payCodes, kojoCodes, st);
    PrintOutKF211(cmn, rec);
  } else {
    PrintOutKF210(cmn, SlipRecordKF210(rec, kenpoText ? kenpo1 + " " + kenpo2 : CString()));
  }
  ReleaseStaffData();
}

void ClT070Proc::FillBonusSlipKF230(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginBonusSlip(ordinal, index, st, cmn)) return;
  const StMLAYINFO& l = m_workLayouts[index];
  const StBHEDINFO h = GetBonusHeader();
  StKF232PRINTFIELD rec{};
  std::vector<CString> payCodes, kojoCodes;
  std::vector<CString>* pay = index == 4 ? &payCodes : nullptr;
  std::vector<CString>* kojo = index == 4 ? &kojoCodes : nullptr;
  const int both = kT070Items | kT070Extras;
  int rows = FillBonusCells(0, l.Kintai1, 20, rec.Kintai, st, index, kT070Extras, nullptr);
  FillBonusCells(0, l.Sonota1_1, 3, rec.KintaiEx, st, index, kT070Extras, nullptr);
  rows = std::max(rows, FillBonusCells(1, l.Shikyu1, 22, rec.Shikyu, st, index, both, pay));
  rec.strShikyuTotal = T070BonusMoney(h.ShikyuKinTotal, 9);
  rows = std::max(rows, FillBonusCells(2, l.Kojo1, 22, rec.Kojo, st, index, both, kojo));
  FillBonusCells(-1, l.Sonota2_1, 3, rec.Sonota1, st, index, both, nullptr);
  FillBonusCells(-1, l.Sonota3_1, 3, rec.GroupA, st, index, both, nullptr);
  FillBonusCells(-1, l.Sonota4_1, 2, rec.GroupB, st, index, both, nullptr);
  rec.strKojoTotal = T070BonusMoney(h.KojoTotalKin, 9);
  rec.nRowCount = rows;
  rec.strSonota1Total = T070BonusTotal(h.SonotaKinTotal, st);
  rec.strSashihiki = T070BonusMoney(h.KojogoShikyuKin, 9);
  const ClBonusSlipCells cells = BonusCells();
  for (int k = 0; k < 3; ++k) {
    char label[kT070BonusText] = {}, value[kT070BonusText] = {};
    cells.Sum(label, value, 5 + k, st.nKingakuPrintYN, st.nHasuPrintYN, st.nNenchougakuPrintYN,
              st.nHasuUchiwakePrintYN, 0);
    rec.Sonota2[k] = {label, value};
  }
  rec.strSonota2Total = T070BonusTotal(h.FurikomiKin1 + h.FurikomiKin2 + h.FurikomiKin3, st);
  rec.strGenkin = T070BonusTotal(h.PayGenkinKin, st);
  rec.strGenbutsu = T070BonusTotal(h.GenbutsuTotal, st);
  if (index == 4) {
    if (st.nFuutoShukeiPrintYN == 0) FillBonusBreakdown(rec.Fuuto, 20, payCodes, kojoCodes, st);
    m_nFuutoOption = st.nFuutoShukeiPrintYN;
    PrintOutKF232(cmn, rec);
  } else {
    PrintOutKF230(cmn, rec);
  }
  ReleaseStaffData();
}

void ClT070Proc::FillBonusSlipKF231(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginBonusSlip(ordinal, index, st, cmn)) return;
  const StMLAYINFO& l = m_workLayouts[index];
  const StBHEDINFO h = GetBonusHeader();
  StKF231PRINTFIELD rec{};
  const int both = kT070Items | kT070Extras;
  FillBonusCells(0, l.Kintai1, 14, rec.Kintai, st, index, kT070Extras, nullptr);
  FillBonusCells(1, l.Shikyu1, 20, rec.Shikyu, st, index, both, nullptr);
  rec.strShikyuTotal = T070BonusMoney(h.ShikyuKinTotal, 9);
  FillBonusCells(2, l.Kojo1, 20, rec.Kojo, st, index, both, nullptr);
  FillBonusCells(-1, l.Sonota2_1, 3, rec.Sonota, st, index, both, nullptr);
  FillBonusCells(-1, l.Sonota3_1, 4, rec.Last, st, index, both, nullptr);
  rec.strKojoTotal = T070BonusMoney(h.KojoTotalKin, 9);
  rec.strSingle[0] = T070BonusTotal(h.SonotaKinTotal, st);
  rec.strSingle[1] = T070BonusMoney(h.KojogoShikyuKin, 9);
  rec.strSingle[2] = T070BonusTotal(h.FurikomiKin1 + h.FurikomiKin2 + h.FurikomiKin3, st);
  rec.strSingle[3] = T070BonusTotal(h.PayGenkinKin, st);
  PrintOutKF231(cmn, rec);
  ReleaseStaffData();
}
