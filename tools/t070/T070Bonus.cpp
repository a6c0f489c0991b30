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
#include "win/oledate.h"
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
  if (long r = m_pAccess->ReadBhedInfo(&m_hBonHead, employee, bonusKey, &n)) return r;
  // A header that is not there fails the page: an empty block is no row.
  if (n <= 0) {
    T070BonusFree(&m_hBonHead);
    ClMsgMgr::Instance()->SetDtlMsg("賞与データが見つかりません。");
    return -10450;
  }
  return 0;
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
  c.payDate = m_dtBonusDate ? static_cast<int32_t>(wp::DateToYmd(m_dtBonusDate)) : 0;
  return c;
}

int ClT070Proc::FillBonusCells(int group, const char* first, int n, StPRNPAIR* pairs, const StPBPRNSTATE& st,
                               int index, int chain, std::vector<CString>* aggregated) {
  const ClBonusSlipCells cells = BonusCells();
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
    if (label[0]) rows = i + 1;
    if (out && aggregated && aggregated->size() < 32) aggregated->push_back(code);
  }
  return rows;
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
