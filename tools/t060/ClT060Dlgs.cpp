// The past bonus ledger's create dialog (see ClT060Dlgs.h): the checks of
// 開始 over the bonus header, the 2024 reduction and the child-support levy.
#include "ClT060Dlgs.h"

#include <cstdlib>
#include <string>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT060Proc.h"
#include "TblRecords.h"
#include "t060/res/T060_res.h"
#include "win/oledate.h"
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
