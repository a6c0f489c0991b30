// The past payroll ledger's fixed tax reduction entry (9444, see
// ClT050Dlgs.h): per month the income tax before the reduction, the
// reduction and the tax withheld; the employee's whole reduction, what pay
// and bonuses took of it and what remains, which may not be negative.
// 設定 saves the employee record, the months' headers and their reduction
// records in one transaction; the record copy and the caller's month flags
// change only once that was stored, and a failed save keeps the dialog
// open with what was typed.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "res/T050_res.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {


// Month m's tax before the reduction and its reduction in the employee
// record (three fields a month: before, reduction, order); bonus r's
// reduction after the twelve months.
constexpr size_t kT050GenzeiStride = offsetof(StSHEDINFO, PayDeductionPreTaxKin2) - offsetof(StSHEDINFO, PayDeductionPreTaxKin1);
static_assert(kT050GenzeiStride == 20 && offsetof(StSHEDINFO, PayTaxReductionKin1) == offsetof(StSHEDINFO, PayDeductionPreTaxKin1) + 8);
// Read and written by bytes: the packed record's fields are not aligned.
int64_t T050GenzeiField(const StSHEDINFO& s, int month, bool reduction) {
  int64_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&s.PayDeductionPreTaxKin1) + (month - 1) * kT050GenzeiStride + (reduction ? 8 : 0), 8);
  return v;
}
void T050SetGenzeiField(StSHEDINFO& s, int month, bool reduction, int64_t v) {
  std::memcpy(reinterpret_cast<char*>(&s.PayDeductionPreTaxKin1) + (month - 1) * kT050GenzeiStride + (reduction ? 8 : 0), &v, 8);
}
int64_t T050GenzeiBonus(const StSHEDINFO& s, int round) {
  int64_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&s.BonusTaxReductionKin1) + (round - 1) * kT050GenzeiStride, 8);
  return v;
}

}  // namespace

ClT050TeigakuGenzeiD::ClT050TeigakuGenzeiD(CWnd* parent, ClT050Proc* proc, const StSHEDINFO& shain, long year,
                                           int* changed)
    : ClT050060GenzeiD(parent,
                       Form{IDD_T050_GENZEI, 12, IDC_T050G_SET, IDC_T050G_AMOUNT, "T/T050TeigakuGenzeiD.htm", -27409},
                       changed),
      m_proc(proc),
      m_shain(new (std::nothrow) StSHEDINFO(shain)),
      m_year(year) {}

ClT050TeigakuGenzeiD::~ClT050TeigakuGenzeiD() { delete m_shain; }

// The months' three edits: before, reduction, withheld.
UINT ClT050TeigakuGenzeiD::EditId(int month, int column) const {
  if (month == 1) return column == 0 ? IDC_T050G_PRE1 : column == 1 ? IDC_T050G_RED1 : IDC_T050G_TAX1;
  return static_cast<UINT>(IDC_T050G_PRE2 + (month - 2) * 3 + column);
}

long ClT050TeigakuGenzeiD::Start() {
  if (!m_proc || !m_shain) return -10007;
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  if (long r = LoadData(); r < 0) return r;
  DispData();
  return 0;
}

long ClT050TeigakuGenzeiD::ReadIncomeTax() {
  for (int m = 1; m <= 12; ++m) {
    StPHEDINFO h{};
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&h, m_year * 100 + m, m_shain->ShainID, &rows); r < 0) return r;
    m_tax[m - 1] = AmountText(rows > 0 && h.IncomeTaxJisitu > 0 ? h.IncomeTaxJisitu : 0);
  }
  return 0;
}

long ClT050TeigakuGenzeiD::LoadData() {
  if (long r = ReadIncomeTax(); r < 0) return r;
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  auto fill = [&](int m) {
    m_red[m - 1] = AmountText(T050GenzeiField(*m_shain, m, true));
    m_pre[m - 1] = AmountText(T050GenzeiField(*m_shain, m, false));
  };
  if (m_year == 2024 || m_year == 2025) {
    for (int m = 1; m <= 12; ++m) {
      fx->SetCalcInfo(0);
      if (fx->CheckSelWithinPeriod(m_year * 100 + m, m_shain->ShainID) == 0) fill(m);
    }
  } else if (comp.NenchoPayType == 1) {
    fill(12);
  } else if (comp.NenchoPayType == 2) {
    fill(1);
  }
  DispData();
  LockRows();
  CalcTotal();
  return 0;
}

// A month without a header, outside the reduction's period, or (while the
// current pay month lies in 2024) from the current pay month on, is locked.
void ClT050TeigakuGenzeiD::LockRows() {
  long earlier = 0, current = 0;
  m_proc->GetPayMonthRange(&earlier, &current);
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  for (int m = 1; m <= 12; ++m) {
    StPHEDINFO h{};
    long rows = 0;
    long r = ClGyomuMgr::Instance()->GetPhedInfo(&h, m_year * 100 + m, m_shain->ShainID, &rows);
    if (r >= 0) {
      fx->SetCalcInfo(0);
      r = fx->CheckSelWithinPeriod(m_year * 100 + m, m_shain->ShainID);
    }
    if (r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    m_locked[m - 1] = rows == 0 || r == 1 || (m >= current % 100 && current / 100 <= 2024);
    for (int c = 0; c < 3; ++c)
      if (CWnd* e = GetDlgItem(EditId(m, c))) e->EnableWindow(!m_locked[m - 1]);
  }
}

void ClT050TeigakuGenzeiD::CalcTotal() {
  StCOMPINFO comp{};
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) < 0) return;
  int64_t pay = 0, bonus = 0;
  for (int m = 1; m <= 12; ++m) {
    int64_t v = 0;
    if (!m_locked[m - 1] && ParseAmount(m_red[m - 1], &v))
      pay += v;
    else if (m_locked[m - 1])
      pay += T050GenzeiField(*m_shain, m, true);
  }
  for (int r = 1; r <= 5; ++r) bonus += T050GenzeiBonus(*m_shain, r);
  CY whole{};
  ClFixedTaxReductionMgr::Instance()->GetTotalReduction(m_shain->ShainID, &whole);
  m_label[0] = AmountText(whole.int64);
  m_label[1] = AmountText(pay);
  m_label[2] = AmountText(bonus);
  m_label[3] = AmountText(whole.int64 - (pay + bonus));
}

// The entered months written into a copy of the record and into their
// headers; `flags` gets the months whose figures changed. Locked months
// keep an empty slot, which the save never writes.
long ClT050TeigakuGenzeiD::SaveData(int* flags) {
  TakeEdits();
  CalcTotal();
  StSHEDINFO shain = *m_shain;
  StPHEDINFO heads[12]{};
  for (int m = 1; m <= 12; ++m) {
    if (m_locked[m - 1]) continue;
    int64_t pre = 0, red = 0, tax = 0;
    ParseAmount(m_pre[m - 1], &pre);
    ParseAmount(m_red[m - 1], &red);
    ParseAmount(m_tax[m - 1], &tax);
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&heads[m - 1], m_year * 100 + m, shain.ShainID, &rows); r < 0)
      return r;
    if (pre != T050GenzeiField(shain, m, false) || red != T050GenzeiField(shain, m, true) ||
        (rows >= 1 && heads[m - 1].IncomeTaxJisitu != tax))
      flags[m - 1] = 1;
    T050SetGenzeiField(shain, m, false, pre);
    T050SetGenzeiField(shain, m, true, red);
    heads[m - 1].IncomeTaxJisitu = heads[m - 1].IncomeTaxKeisan = tax;
  }
  if (long r = m_proc->SetFixedTaxOrder(&shain); r < 0) return r;
  DispData();
  if (long r = m_proc->SaveFixedTaxReduction(shain, m_year, heads); r < 0) return r;
  *m_shain = shain;
  return 0;
}

