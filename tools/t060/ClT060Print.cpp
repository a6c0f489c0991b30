// Bonus slips of a past payment from the ledger screen: the processing
// side (target lists, the company's bonus layouts read once per output,
// one page filled by the distribution's bonus slip fills and handed to the
// print manager) and the window's hooks of the shared print path
// (ClT050060Print.cpp): the payment's name as title and its date.
#include <new>

#include "ClT060Proc.h"
#include "ClT060Wnd.h"
#include "ClT070Proc.h"
#include "PayPrnRules.h"
#include "StPBPRNSTATE.h"
#include "common/T050060Print.h"
#include "print/PrnMgr.h"

// ---- processing

ClT060Proc::~ClT060Proc() { FreePrintLists(); }

void ClT060Proc::FreePrintLists() {
  for (HGLOBAL& h : m_hPrint)
    if (h) GlobalFree(h), h = nullptr;
}

long ClT060Proc::GetPrintStaffList(long yearCount, HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2) {
  FreePrintLists();
  HGLOBAL* outs[2] = {list1, list2};
  long* counts[2] = {count1, count2};
  for (int k = 0; k < 2; ++k) *outs[k] = nullptr, *counts[k] = 0;
  if (!m_pAccess) return -10008;
  for (int k = 0; k < 2; ++k) {
    void* block = nullptr;
    unsigned rows = 0;
    long r = m_pAccess->FindPrintStaffIdx(&block, yearCount, k, &rows);
    HGLOBAL h = nullptr;
    long kept = 0;
    if (r >= 0) r = t050060::KeepListedPrintRows(block, rows, m_shain, &h, &kept);
    if (block) GlobalFree(block);
    if (r < 0) {
      FreePrintLists();
      return r;
    }
    m_hPrint[k] = h;
    *outs[k] = h;
    *counts[k] = kept;
  }
  m_printKey = yearCount;
  return 0;
}

long ClT060Proc::ReadPrintLayouts() {
  if (!m_slip) {
    m_slip.reset(new (std::nothrow) ClT070Proc);
    if (!m_slip) return -10000;
    if (long r = m_slip->InitSlipFill(); r != 0) {
      m_slip.reset();
      return r < 0 ? r : -10450;
    }
    m_slip->SetPrintManagerOutput(1);
    m_slip->SetLedgerReductionSlots(1);
  }
  if (long r = m_slip->SetBonusRound(static_cast<int>(m_printKey % 100), static_cast<int>(m_printKey / 100)); r < 0)
    return r;
  if (long r = m_slip->LoadSlipLayouts(ClT070Proc::kBonus); r != 0) return r < 0 ? r : -10450;
  return 0;
}

void ClT060Proc::PrintBonusSlip(long page, long index, const StPBPRNSTATE& st) {
  if (!m_slip) return ClPrnMgr::Instance()->SetErrCode(-10450), void();
  const int layout = index >= 0 && index <= 4 ? static_cast<int>(index) + 1 : 6;
  m_slip->FillSlipFields(page, layout, st, ClT070Proc::kBonus);
}

// ---- window

long ClT060Wnd::PrintStaffList(long key, HGLOBAL* a, long* na, HGLOBAL* b, long* nb) {
  return m_proc->GetPrintStaffList(key, a, na, b, nb);
}

// The payment's name and date from the loaded year's bonus calendar.
long ClT060Wnd::PrintTitle(int, CString* title, DATE* day) {
  char name[64] = {};
  DATE date = 0;
  m_proc->GetBonusInfo(m_line + 1, name, &date);
  *title = name;
  *day = date;
  return 0;
}

void ClT060Wnd::PrintPage(long page, long index, const StPBPRNSTATE& st) { m_proc->PrintBonusSlip(page, index, st); }

long ClT060Wnd::BeforePrintOutput() { return m_proc->ReadPrintLayouts(); }
