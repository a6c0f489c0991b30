// Payslips of a past month from the ledger screen: the processing side
// (target lists, the pay date and title, one page filled by the
// distribution's slip fills and handed to the print manager) and the
// window's hooks of the shared print path (ClT050060Print.cpp).
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClPayBonusCmnPrnD.h"
#include "ClSlipDataAccess.h"
#include "common/ClT050Access.h"
#include "common/ClT050Proc.h"
#include "ClT050Wnd.h"
#include "common/T050060Print.h"
#include "ClT070Proc.h"
#include "ClTblAcr.h"
#include "PayPrnRules.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"

namespace {

constexpr long kT050PrnCode = 9050;
constexpr const char* kT050PrnReport = "T050";
static_assert(sizeof(StSLIPSTAFFIDX) == 55, "the slip reader's row");

void T050PrnFree(HGLOBAL* h) {
  if (*h) GlobalFree(*h), *h = nullptr;
}

}  // namespace

// ---- processing

ClT050Proc::~ClT050Proc() { FreePrintLists(); }

void ClT050Proc::FreePrintLists() {
  T050PrnFree(&m_hPrint[0]);
  T050PrnFree(&m_hPrint[1]);
}

long ClT050Proc::GetPrintStaffList(long payYM, HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2) {
  FreePrintLists();
  HGLOBAL* outs[2] = {list1, list2};
  long* counts[2] = {count1, count2};
  for (int k = 0; k < 2; ++k) *outs[k] = nullptr, *counts[k] = 0;
  if (!m_pAccess) return -10008;
  for (int k = 0; k < 2; ++k) {
    void* block = nullptr;
    unsigned rows = 0;
    if (long r = m_pAccess->FindPrintStaffIdx(&block, payYM, k, &rows); r < 0) {
      if (block) GlobalFree(block);
      FreePrintLists();
      return r;
    }
    HGLOBAL h = nullptr;
    long kept = 0;
    const long made = t050060::KeepListedPrintRows(block, rows, m_shain, &h, &kept);
    if (block) GlobalFree(block);
    if (made < 0) {
      FreePrintLists();
      return made;
    }
    m_hPrint[k] = h;
    *outs[k] = h;
    *counts[k] = kept;
  }
  return 0;
}

long ClT050Proc::GetPayDayInfo(long shainId, long payYM, long* groupId, DATE* payDate) {
  *groupId = 0, *payDate = 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPHEDINFO head{};
  long rows = 0;
  if (long r = g->GetPhedInfo(&head, payYM, shainId, &rows); r != 0) return r;
  StPCLDINFO cal{};
  if (long r = g->GetPcldInfo(&cal, head.GroupID, payYM / 100, &rows); r != 0) return r;
  const DATE days[12] = {cal.PayDate1, cal.PayDate2, cal.PayDate3, cal.PayDate4,  cal.PayDate5,  cal.PayDate6,
                         cal.PayDate7, cal.PayDate8, cal.PayDate9, cal.PayDate10, cal.PayDate11, cal.PayDate12};
  const long m = payYM % 100;
  *groupId = head.GroupID;
  *payDate = m >= 1 && m <= 12 ? days[m - 1] : 0;
  return 0;
}

long ClT050Proc::GetPaySlipTitle(long shainId, long payYM, int western, int previous, CString* title,
                                 DATE* payDate) {
  long group = 0;
  DATE day = 0;
  if (long r = GetPayDayInfo(shainId, payYM, &group, &day)) return r;
  payprn::ZengetsuTitle(*title, static_cast<unsigned long>(payYM), western, previous);
  *payDate = day;
  return 0;
}

void ClT050Proc::ForgetSlipLayouts() {
  m_slipGroup = -1;
  if (m_slip) m_slip->ForgetPrintReads();
}

void ClT050Proc::PrintPaySlip(long page, long index, long payYM, const StPBPRNSTATE& st) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  if (!m_slip) {
    m_slip.reset(new (std::nothrow) ClT070Proc);
    if (!m_slip || m_slip->InitSlipFill() != 0) {
      m_slip.reset();
      prn->SetErrCode(-10450);
      return;
    }
    m_slip->SetPrintManagerOutput(1);
    m_slip->SetLedgerReductionSlots(1);
    m_slip->KeepPrintReads(1);
    m_slipGroup = -1;
  }
  HGLOBAL list = nullptr;
  const long at = PbPrnChosenEntry(st, page, &list);
  long group = 0;
  if (at >= 0 && list) {
    StSLIPSTAFFIDX row{};
    std::memcpy(&row, static_cast<const char*>(GlobalLock(list)) + at * sizeof row, sizeof row);
    GlobalUnlock(list);
    group = row.GroupID;
  }
  // The slip layouts are the employee's pay group's.
  if (group != m_slipGroup) {
    m_slip->SetPayGroup(group);
    if (long r = m_slip->LoadSlipLayouts(ClT070Proc::kPay); r != 0) {
      prn->SetErrCode(r < 0 ? r : -10450);
      m_slipGroup = -1;
      return;
    }
    m_slipGroup = group;
  }
  m_slip->SetPayPeriod(payYM, st.dSikyuYMD);
  const int layout = index >= 0 && index <= 4 ? static_cast<int>(index) + 1 : 6;
  m_slip->FillSlipFields(page, layout, st, ClT070Proc::kPay);
}

// ---- window

long ClT050Wnd::BeforePrintOutput() {
  m_proc->ForgetSlipLayouts();
  return 0;
}

long ClT050Wnd::PrintStaffList(long key, HGLOBAL* a, long* na, HGLOBAL* b, long* nb) {
  return m_proc->GetPrintStaffList(key, a, na, b, nb);
}

long ClT050Wnd::PrintTitle(int previous, CString* title, DATE* day) {
  return m_proc->GetPaySlipTitle(m_shainId, CurrentKey(), m_western, previous, title, day);
}

void ClT050Wnd::PrintPage(long page, long index, const StPBPRNSTATE& st) {
  m_proc->PrintPaySlip(page, index, CurrentKey(), st);
}

long ClT050Wnd::PrintDetailCheck() {
  long group = 0;
  DATE day = 0;
  return m_proc->GetPayDayInfo(m_shainId, CurrentKey(), &group, &day);
}
