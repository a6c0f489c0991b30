// The distribution's bonus slips on the five form stocks: the chosen
// employee's round read, the page head, and the rest of the page by the
// bonus statement print's own fill (ClBonusSlipPage in the payslip
// library), handed to the form. The pay twins are in T070Fill.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClBonusSlipPage.h"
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

void T070BonusFree(HGLOBAL* h, long* count = nullptr) {
  if (*h) GlobalFree(*h);
  *h = nullptr;
  if (count) *count = 0;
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

void ClT070Proc::FillBonusSlip(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginBonusSlip(ordinal, index, st, cmn)) return;
  // The statement print's own fill: the distributed slip is the printed one.
  StBonusSlipRecords rec;
  if (long r = MakeBonusSlipRecords(BonusCells(), *this, m_comp, m_layouts[index], m_layoutStored[index], index, st, GetSumAt(m_lBonusKey),
                                    &rec)) {
    ClPrnMgr::Instance()->SetErrCode(r);
    ReleaseStaffData();
    return;
  }
  switch (index) {
    case 0: PrintOutKF210(cmn, rec.kf210); break;
    case 1: PrintOutKF211(cmn, rec.kf211); break;
    case 3: PrintOutKF231(cmn, rec.kf231); break;
    case 4:
      m_nFuutoOption = st.nFuutoShukeiPrintYN;
      PrintOutKF232(cmn, rec.kf232);
      break;
    default: PrintOutKF230(cmn, rec.kf232);
  }
  ReleaseStaffData();
}
