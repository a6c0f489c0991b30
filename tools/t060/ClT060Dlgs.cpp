// The past bonus ledger's create dialog (see ClT060Dlgs.h): the checks of
// 開始 over the bonus header, the 2024 reduction and the child-support levy.
#include "ClT060Dlgs.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT060Proc.h"
#include "TblRecords.h"
#include "common/res/T060_res.h"
#include "common/ClT050Proc.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

void T060DlgError(CWnd* owner, long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, ""); }

std::string T060DlgText(CWnd* dlg, UINT id) {
  char buf[64] = {};
  dlg->GetDlgItemText(id, buf, sizeof buf);
  return buf;
}

}  // namespace

ClT060MakD::ClT060MakD(CWnd* parent, ClT060Proc* proc, long shainId, const char* name, long toKey, long* fromKey,
                       int western)
    : ClT050MakD(parent, shainId, name, toKey, fromKey, western, 2), m_bonus(proc) {}

BOOL ClT060MakD::OnInitDialog() {
  if (!m_bonus) {
    CDialog::OnInitDialog();
    return EndDialog(-10007), FALSE;
  }
  return ClT050MakD::OnInitDialog();
}

// Payment 1 is made from the year before's fifth.
long ClT060MakD::DefaultSource() const { return m_toYM % 100 == 1 ? (m_toYM / 100 - 1) * 100 + 5 : m_toYM - 1; }

void ClT060MakD::Start() {
  const std::string year = T060DlgText(this, IDC_T060M_YEAR), count = T060DlgText(this, IDC_T060M_COUNT);
  CConvYmd ymd;
  LONG date = 0;
  const long y = ymd.ConvSeireki(&date, (year + "/01/01").c_str()) ? date / 10000 : 0;
  const long from = y * 100 + std::atol(count.c_str());
  int rows = 0;
  if (long r = m_bonus->GetSelBhedData(m_shainId, from, &rows)) return T060DlgError(this, r);
  if (rows == 0) {
    T060DlgError(this, -27503);
    GetDlgItem(IDC_T060M_YEAR)->SetFocus();
    return;
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StSHEDINFO e{};
  long n = 0;
  if (long r = g->GetShedInfo(&e, m_shainId, &n); r != 0) return T060DlgError(this, r);
  ClFixedTaxReductionMgr* f = ClFixedTaxReductionMgr::Instance();
  f->SetCalcInfo(1);
  const long within = f->CheckSelWithinPeriod(m_toYM, -1);
  if (within < 0) return T060DlgError(this, within);
  if (within == 0 && e.TaxReductionCount > 0)
    ClMsgMgr::Instance()->DispNmlMsg(this, 27501, nullptr, static_cast<int>(m_toYM % 100));
  StBHEDINFO h{};
  if (g->GetBhedInfo(&h, from, m_shainId, &n) >= 0 && n > 0 && h.KodomoShienKinShain > 0) {
    // Before April 2026 the target's pay date carries no levy.
    if (wp::DateToYmd(m_bonus->GetBonusDate(m_toYM)) / 100 < 202604)
      ClMsgMgr::Instance()->DispNmlMsg(this, 27502, nullptr);
  }
  Store(from);
}

// ---- the 2024 fixed tax reduction of the bonus payments

namespace {

// Payment r's fields of the employee record: before, reduction, order.
constexpr size_t kT060GenzeiStride =
    offsetof(StSHEDINFO, BonusDeductionPreTaxKin2) - offsetof(StSHEDINFO, BonusDeductionPreTaxKin1);
static_assert(kT060GenzeiStride == 20 &&
              offsetof(StSHEDINFO, BonusTaxReductionKin1) == offsetof(StSHEDINFO, BonusDeductionPreTaxKin1) + 8);
// Read and written by bytes: the packed record's fields are not aligned.
int64_t T060GenzeiField(const StSHEDINFO& s, int payment, bool reduction) {
  int64_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&s.BonusDeductionPreTaxKin1) + (payment - 1) * kT060GenzeiStride + (reduction ? 8 : 0), 8);
  return v;
}
void T060SetGenzeiField(StSHEDINFO& s, int payment, bool reduction, int64_t v) {
  std::memcpy(reinterpret_cast<char*>(&s.BonusDeductionPreTaxKin1) + (payment - 1) * kT060GenzeiStride + (reduction ? 8 : 0), &v, 8);
}

// The stored amount in eleven integer places (asterisks beyond them).
std::string T060GenzeiWide(int64_t stored) {
  char out[64] = {};
  CY v;
  v.int64 = stored;
  CConv().ConvCYtoStr(out, v, 11, 0);
  std::string t(out);
  const size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? "0" : t.substr(first);
}

}  // namespace

ClT060TeigakuGenzeiD::ClT060TeigakuGenzeiD(CWnd* parent, ClT060Proc* proc, long shainId, int* changed)
    : ClT050060GenzeiD(parent,
                       Form{IDD_T060_GENZEI, 5, IDC_T060G_SET, IDC_T060G_AMOUNT, "T/T060TeigakuGenzeiD.htm", -27509},
                       changed),
      m_bonus(proc),
      m_shainId(shainId) {}

UINT ClT060TeigakuGenzeiD::EditId(int payment, int column) const {
  // Per payment: before 9487 + 3(r - 1), withheld one after it, reduction two after.
  const UINT first = static_cast<UINT>(IDC_T060G_PRE1 + (payment - 1) * 3);
  return column == 0 ? first : column == 1 ? first + 2 : first + 1;
}

// A master that cannot be read ends the entry: nothing may be saved over
// another employee's record.
long ClT060TeigakuGenzeiD::Start() {
  if (!m_bonus) return -10007;
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfo(&m_shain, m_shainId, &rows); r != 0) return r < 0 ? r : -10017;
  if (rows == 0 || m_shain.ShainID != m_shainId) return -27500;
  if (long r = LoadData(); r < 0) return r;
  DispData();
  LockRows();
  return 0;
}

long ClT060TeigakuGenzeiD::ReadIncomeTax() {
  for (int p = 1; p <= 5; ++p) {
    StBHEDINFO h{};
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetBhedInfo(&h, 202400 + p, m_shain.ShainID, &rows); r < 0) return r;
    m_tax[p - 1] = AmountText(rows > 0 && h.IncomeTaxJisitu > 0 ? h.IncomeTaxJisitu : 0);
  }
  return 0;
}

long ClT060TeigakuGenzeiD::LoadData() {
  if (long r = ReadIncomeTax(); r < 0) return r;
  for (int p = 1; p <= 5; ++p) {
    m_pre[p - 1] = T060GenzeiWide(T060GenzeiField(m_shain, p, false));
    m_red[p - 1] = T060GenzeiWide(T060GenzeiField(m_shain, p, true));
  }
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  fx->SetCalcInfo(1);
  CY whole{};
  if (long r = fx->GetTotalReduction(m_shain.ShainID, &whole); r < 0) return r;
  m_label[0] = AmountText(whole.int64);
  int64_t pay = 0;
  // Copies, not pointers: the packed record's fields are not aligned.
  const int64_t payFields[12] = {m_shain.PayTaxReductionKin1,  m_shain.PayTaxReductionKin2,
                                 m_shain.PayTaxReductionKin3,  m_shain.PayTaxReductionKin4,
                                 m_shain.PayTaxReductionKin5,  m_shain.PayTaxReductionKin6,
                                 m_shain.PayTaxReductionKin7,  m_shain.PayTaxReductionKin8,
                                 m_shain.PayTaxReductionKin9,  m_shain.PayTaxReductionKin10,
                                 m_shain.PayTaxReductionKin11, m_shain.PayTaxReductionKin12};
  for (const int64_t f : payFields) pay += f;
  m_label[1] = AmountText(pay);
  CalcTotal();
  return 0;
}

// The pay total stays as read; the bonus total is the five reductions as
// typed, locked payments included.
void ClT060TeigakuGenzeiD::CalcTotal() {
  int64_t whole = 0, pay = 0, bonus = 0;
  ParseAmount(m_label[0], &whole);
  ParseAmount(m_label[1], &pay);
  for (int p = 1; p <= 5; ++p) {
    int64_t v = 0;
    if (ParseAmount(m_red[p - 1], &v)) bonus += v;
  }
  m_label[2] = AmountText(bonus);
  m_label[3] = AmountText(whole - (bonus + pay));
}

// A payment without a header, outside the reduction's period, or from the
// latest round on while that lies in 2024 or before, is locked; a failed
// read locks every payment, so that nothing unread is written.
void ClT060TeigakuGenzeiD::LockRows() {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long latest = 0;
  if (long r = g->GetLatestBonusYC(&latest); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    latest = 0;
  }
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  bool failed = false;
  for (int p = 1; p <= 5; ++p) {
    long rows = 0, t = 1;
    if (!failed) {
      StBHEDINFO h{};
      long r = g->GetBhedInfo(&h, 202400 + p, m_shain.ShainID, &rows);
      if (r >= 0) {
        fx->SetCalcInfo(1);
        r = t = fx->CheckSelWithinPeriod(202400 + p, -1);
      }
      if (r < 0) {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
        failed = true;
      }
    }
    m_locked[p - 1] = failed || rows == 0 || t == 1 || (p >= latest % 100 && latest / 100 <= 2024);
    for (int c = 0; c < 3; ++c)
      if (CWnd* e = GetDlgItem(EditId(p, c))) e->EnableWindow(!m_locked[p - 1]);
  }
}

// The open payments written into a copy of the record and into their
// headers; `flags` gets the payments whose figures changed. A locked
// payment keeps an empty slot, which the save never writes.
long ClT060TeigakuGenzeiD::SaveData(int* flags) {
  ClT050Proc order;
  TakeEdits();
  CalcTotal();
  StSHEDINFO shain = m_shain;
  StBHEDINFO heads[5]{};
  for (int p = 1; p <= 5; ++p) {
    if (m_locked[p - 1]) continue;
    int64_t pre = 0, red = 0, tax = 0;
    ParseAmount(m_pre[p - 1], &pre);
    ParseAmount(m_red[p - 1], &red);
    ParseAmount(m_tax[p - 1], &tax);
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetBhedInfo(&heads[p - 1], 202400 + p, shain.ShainID, &rows); r < 0) return r;
    if (rows == 0) heads[p - 1] = StBHEDINFO{};
    if (pre != T060GenzeiField(shain, p, false) || red != T060GenzeiField(shain, p, true) ||
        (rows > 0 && heads[p - 1].IncomeTaxJisitu != tax))
      flags[p - 1] = 1;
    T060SetGenzeiField(shain, p, false, pre);
    T060SetGenzeiField(shain, p, true, red);
    if (rows > 0) heads[p - 1].IncomeTaxJisitu = heads[p - 1].IncomeTaxKeisan = tax;
  }
  if (long r = order.SetFixedTaxOrder(&shain); r < 0) return r;
  DispData();
  if (long r = m_bonus->SaveFixedTaxReduction(shain, heads); r < 0) return r;
  m_shain = shain;
  return 0;
}
