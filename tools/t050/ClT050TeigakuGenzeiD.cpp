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
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClT050Dlgs.h"
#include "ClT050Proc.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "res/T050_res.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {

constexpr UINT kT050GenzeiKeyMsg = 1204;
constexpr int64_t kT050GenzeiUnit = 10000;
constexpr int64_t kT050GenzeiMaxTax = 999999999, kT050GenzeiMaxReduction = 999999;

// The months' three edits: before, reduction, withheld.
UINT T050GenzeiId(int month, int column) {
  if (month == 1) return column == 0 ? IDC_T050G_PRE1 : column == 1 ? IDC_T050G_RED1 : IDC_T050G_TAX1;
  return static_cast<UINT>(IDC_T050G_PRE2 + (month - 2) * 3 + column);
}

// Month m's tax before the reduction and its reduction in the employee
// record (three fields a month: before, reduction, order); bonus r's
// reduction after the twelve months.
constexpr size_t kT050GenzeiStride = offsetof(StSHEDINFO, PayDeductionPreTaxKin2) - offsetof(StSHEDINFO, PayDeductionPreTaxKin1);
static_assert(kT050GenzeiStride == 20 && offsetof(StSHEDINFO, PayTaxReductionKin1) == offsetof(StSHEDINFO, PayDeductionPreTaxKin1) + 8);
int64_t& T050GenzeiField(StSHEDINFO& s, int month, bool reduction) {
  auto* p = reinterpret_cast<char*>(&s.PayDeductionPreTaxKin1) + (month - 1) * kT050GenzeiStride + (reduction ? 8 : 0);
  return *reinterpret_cast<int64_t*>(p);
}
int64_t T050GenzeiBonus(const StSHEDINFO& s, int round) {
  int64_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&s.BonusTaxReductionKin1) + (round - 1) * kT050GenzeiStride, 8);
  return v;
}

std::string T050GenzeiText(int64_t stored) {
  char out[64] = {};
  CY v;
  v.int64 = stored;
  CConv().CommaStr(out, v, 0);
  return out;
}

// An amount typed in whole yen: blanks before it, one "-", separators only
// at the thousands places, the digits after a point dropped; empty is 0.
bool T050GenzeiParse(const std::string& text, int64_t* stored) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return *stored = 0, true;
  std::string whole = text.substr(i);
  if (const size_t point = whole.find('.'); point != std::string::npos) {
    if (whole.find_first_not_of("0123456789", point + 1) != std::string::npos) return false;
    whole.resize(point);
  }
  if (whole.empty() || whole == "-") return *stored = 0, true;
  CY v{};
  if (!CConv().Convert2(whole.c_str(), &v, 0)) return false;
  *stored = v.int64;
  return true;
}

}  // namespace

ClT050TeigakuGenzeiD::ClT050TeigakuGenzeiD(CWnd* parent, ClT050Proc* proc, const StSHEDINFO& shain, long year,
                                           int* changed)
    : CDialog(IDD_T050_GENZEI, parent),
      m_proc(proc),
      m_shain(new (std::nothrow) StSHEDINFO(shain)),
      m_year(year),
      m_changed(changed) {
  for (int m = 0; m < 12; ++m) m_pre[m] = m_red[m] = m_tax[m] = "0";
}

ClT050TeigakuGenzeiD::~ClT050TeigakuGenzeiD() {
  delete m_sub;
  delete m_shain;
}

INT_PTR ClT050TeigakuGenzeiD::DoModal() {
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBTOOL"));
  return CDialog::DoModal();
}

BOOL ClT050TeigakuGenzeiD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto fail = [&](long id) {
    ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
    EndDialog(id);
    return FALSE;
  };
  if (!m_proc || !m_shain || !m_changed) return fail(-10007);
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return fail(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WmFindModule("ZAMBTOOL"), IDD_T050_GENZEI, kT050GenzeiKeyMsg, 0, 0, 0, 0, 1))
    return fail(-10005);
  for (int m = 1; m <= 12; ++m)
    for (int c = 0; c < 3; ++c) SendDlgItemMessage(T050GenzeiId(m, c), EM_LIMITTEXT, c == 1 ? 7 : 11);
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return fail(r);
  if (long r = LoadData(); r < 0) return fail(r);
  DispData();
  return TRUE;
}

void ClT050TeigakuGenzeiD::TakeEdits() {
  for (int m = 1; m <= 12; ++m) {
    std::string* slots[3] = {&m_pre[m - 1], &m_red[m - 1], &m_tax[m - 1]};
    for (int c = 0; c < 3; ++c) {
      char buf[32] = {};
      GetDlgItemText(T050GenzeiId(m, c), buf, sizeof buf);
      *slots[c] = buf;
    }
  }
}

void ClT050TeigakuGenzeiD::DispData() {
  for (int m = 1; m <= 12; ++m) {
    SetDlgItemText(T050GenzeiId(m, 0), m_pre[m - 1].c_str());
    SetDlgItemText(T050GenzeiId(m, 1), m_red[m - 1].c_str());
    SetDlgItemText(T050GenzeiId(m, 2), m_tax[m - 1].c_str());
  }
  for (int i = 0; i < 4; ++i) SetDlgItemText(static_cast<UINT>(IDC_T050G_AMOUNT + i), m_label[i].c_str());
}

long ClT050TeigakuGenzeiD::ReadIncomeTax() {
  for (int m = 1; m <= 12; ++m) {
    StPHEDINFO h{};
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&h, m_year * 100 + m, m_shain->ShainID, &rows); r < 0) return r;
    m_tax[m - 1] = T050GenzeiText(rows > 0 && h.IncomeTaxJisitu > 0 ? h.IncomeTaxJisitu : 0);
  }
  return 0;
}

long ClT050TeigakuGenzeiD::LoadData() {
  if (long r = ReadIncomeTax(); r < 0) return r;
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  auto fill = [&](int m) {
    m_red[m - 1] = T050GenzeiText(T050GenzeiField(*m_shain, m, true));
    m_pre[m - 1] = T050GenzeiText(T050GenzeiField(*m_shain, m, false));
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
      if (CWnd* e = GetDlgItem(T050GenzeiId(m, c))) e->EnableWindow(!m_locked[m - 1]);
  }
}

void ClT050TeigakuGenzeiD::CalcTotal() {
  StCOMPINFO comp{};
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) < 0) return;
  int64_t pay = 0, bonus = 0;
  for (int m = 1; m <= 12; ++m) {
    int64_t v = 0;
    if (!m_locked[m - 1] && T050GenzeiParse(m_red[m - 1], &v))
      pay += v;
    else if (m_locked[m - 1])
      pay += T050GenzeiField(*m_shain, m, true);
  }
  for (int r = 1; r <= 5; ++r) bonus += T050GenzeiBonus(*m_shain, r);
  CY whole{};
  ClFixedTaxReductionMgr::Instance()->GetTotalReduction(m_shain->ShainID, &whole);
  m_label[0] = T050GenzeiText(whole.int64);
  m_label[1] = T050GenzeiText(pay);
  m_label[2] = T050GenzeiText(bonus);
  m_label[3] = T050GenzeiText(whole.int64 - (pay + bonus));
}

std::string* ClT050TeigakuGenzeiD::SlotOf(UINT id, int64_t* limit) {
  for (int m = 1; m <= 12; ++m)
    for (int c = 0; c < 3; ++c)
      if (T050GenzeiId(m, c) == id) {
        *limit = c == 1 ? kT050GenzeiMaxReduction : kT050GenzeiMaxTax;
        return c == 0 ? &m_pre[m - 1] : c == 1 ? &m_red[m - 1] : &m_tax[m - 1];
      }
  return nullptr;
}

// A valid amount is shown again with separators and the totals follow; any
// other text gets the edit's previous text back.
void ClT050TeigakuGenzeiD::OnKillfocusAmount(UINT id) {
  int64_t limit = 0;
  std::string* slot = SlotOf(id, &limit);
  if (!slot) return;
  const std::string previous = *slot;
  TakeEdits();
  int64_t v = 0;
  if (T050GenzeiParse(*slot, &v) && v >= 0 && v <= limit * kT050GenzeiUnit) {
    *slot = T050GenzeiText(v);
    CalcTotal();
  } else {
    *slot = previous;
  }
  DispData();
}

bool ClT050TeigakuGenzeiD::CheckRemain() {
  int64_t remain = 0;
  if (T050GenzeiParse(m_label[3], &remain) && remain < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -27409, 0, "");
    return false;
  }
  return true;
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
    T050GenzeiParse(m_pre[m - 1], &pre);
    T050GenzeiParse(m_red[m - 1], &red);
    T050GenzeiParse(m_tax[m - 1], &tax);
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&heads[m - 1], m_year * 100 + m, shain.ShainID, &rows); r < 0)
      return r;
    if (pre != T050GenzeiField(shain, m, false) || red != T050GenzeiField(shain, m, true) ||
        (rows >= 1 && heads[m - 1].IncomeTaxJisitu != tax))
      flags[m - 1] = 1;
    T050GenzeiField(shain, m, false) = pre;
    T050GenzeiField(shain, m, true) = red;
    heads[m - 1].IncomeTaxJisitu = heads[m - 1].IncomeTaxKeisan = tax;
  }
  if (long r = m_proc->SetFixedTaxOrder(&shain); r < 0) return r;
  DispData();
  if (long r = m_proc->SaveFixedTaxReduction(shain, m_year, heads); r < 0) return r;
  *m_shain = shain;
  return 0;
}

void ClT050TeigakuGenzeiD::OnSetBtn() {
  if (CWnd* b = GetDlgItem(IDC_T050G_SET)) b->SetFocus();
  if (!CheckRemain()) return;
  int flags[12] = {};
  if (long r = SaveData(flags); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  for (int m = 0; m < 12; ++m) m_changed[m] |= flags[m];
  CDialog::OnOK();
}

// Enter moves the focus on; it never closes the dialog.
void ClT050TeigakuGenzeiD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT050TeigakuGenzeiD::OnCancel() { CDialog::OnCancel(); }

BOOL ClT050TeigakuGenzeiD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_T050G_SET) return OnSetBtn(), TRUE;
  if (code == BN_CLICKED && id == IDC_T050_HELP)
    return ClHelpMgr::DispTopic("CORVEL.chm", "T/T050TeigakuGenzeiD.htm"), TRUE;
  int64_t limit = 0;
  if (code == EN_KILLFOCUS && SlotOf(id, &limit)) return OnKillfocusAmount(id), TRUE;
  if (code == EN_SETFOCUS && SlotOf(id, &limit)) return SendDlgItemMessage(id, EM_SETSEL, 0, -1), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClT050TeigakuGenzeiD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kT050GenzeiKeyMsg) {
    if (wParam == VK_RETURN) CalcTotal(), DispData();
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", "T/T050TeigakuGenzeiD.htm");
    if (wParam == VK_F12) OnSetBtn();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
