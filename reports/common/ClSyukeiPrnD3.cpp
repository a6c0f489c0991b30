// The print-detail dialog of the tax-reduction record (see ClSyukeiPrnD.h):
// the print-range block of the employees and the target-only check.
#include <new>

#include "ClK020Proc.h"
#include "ClMsgMgr.h"
#include "ClSyukeiPrnD.h"
#include "Statictip.h"
#include "k020/res/K020_res.h"
#include "k030/res/K030_res.h"
#include "k050/res/K050_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"

// The base dialog stores references to hani and common, not copies, so an Ids object must outlive
// its dialog. The tables below have static storage and meet that.
struct ClSyukeiPrnD3::Ids {
  UINT tmpl, taisyo, set;
  HaniIds hani;
  Common common;
};

namespace {

const ClSyukeiPrnD3::Ids kK020PrnD3 = {
    IDD_K020_PRND3, IDC_K020G_TAISYO, IDC_K020P_SET,
    {IDC_K020P_HANI, IDC_K020G_HINT_HANI, IDC_K020P_ALL, IDC_K020P_RANGE, IDC_K020P_FROM, IDC_K020P_SEP, IDC_K020P_TO,
     IDC_K020P_SEL, IDC_K020P_LIST, -25108, -25100, -25107},
    {0, 0, 0, "K/k020prnd.htm"}};

const ClSyukeiPrnD3::Ids kK030PrnD3 = {
    IDD_K030_PRND3, IDC_K030G_TAISYO, IDC_K030P_SET,
    {IDC_K030P_HANI, IDC_K030G_HINT_HANI, IDC_K030P_ALL, IDC_K030P_RANGE, IDC_K030P_FROM, IDC_K030P_SEP, IDC_K030P_TO,
     IDC_K030P_SEL, IDC_K030P_LIST, -25210, -25200, -25209},
    {0, 0, 0, "K/k030prnd.htm"}};

// The wage ledger's record (9470): the same block under its own ids.
const ClSyukeiPrnD3::Ids kK050PrnD3 = {
    IDD_K050_PRND2, IDC_K050G_TAISYO, IDC_K050P_SET,
    {IDC_K050P_HANI, IDC_K050P_HINT_HANI, IDC_K050P_ALL, IDC_K050P_RANGE, IDC_K050P_FROM, IDC_K050P_SEP, IDC_K050P_TO,
     IDC_K050P_SEL, IDC_K050P_LIST, -25306, -25305, -25305},
    {0, 0, 0, "K/k050prnd.htm"}};

// Any report value other than kLedger and kBonus gets the salary tally's table, so a new report
// kind needs its own branch here.
const ClSyukeiPrnD3::Ids& PrnD3Ids(int report) {
  return report == ClSyukeiPrnD3::kLedger ? kK050PrnD3 : report == ClSyukeiPrnD3::kBonus ? kK030PrnD3 : kK020PrnD3;
}

constexpr long kPrnD3Hint = 57;

}  // namespace

// The base is built before m_ids, so its arguments look the table up through PrnD3Ids again
// instead of reading m_ids. The null department and subtitle pointers mean this dialog handles
// employees only.
ClSyukeiPrnD3::ClSyukeiPrnD3(CWnd* parent, int report, StSYUKEIPRNSHAIN* shain)
    : ClSyukeiPrnBase(PrnD3Ids(report).tmpl, parent, PrnD3Ids(report).hani, PrnD3Ids(report).common, shain, nullptr,
                      nullptr, 0, 0, 0, 4),
      m_ids(PrnD3Ids(report)) {}

BOOL ClSyukeiPrnD3::OnInitDialog() {
  CDialog::OnInitDialog();
  // The record is tested before InitBase and before the check box reads it. The code passed to
  // EndDialog becomes DoModal's result, so the caller can tell bad input from a cancel.
  if (!m_pShain) {
    EndDialog(-10007);
    return FALSE;
  }
  if (!InitBase()) return FALSE;
  CheckDlgButton(static_cast<int>(m_ids.taisyo), m_pShain->nGenzeiTaisyo ? BST_CHECKED : BST_UNCHECKED);
  DispPrnHani();
  if ((m_pTip[0] = new (std::nothrow) ClStatictip))
    m_pTip[0]->SetToolTip(this, m_ids.hani.hint, kPrnD3Hint, 800, 30000, 500);
  return TRUE;
}

void ClSyukeiPrnD3::OnSettei() {
  // The range is checked before anything is stored: when it fails, the caller's record keeps its
  // old values and the dialog stays open.
  if (!CheckPrnHani()) return;
  m_pShain->nGenzeiTaisyo = Checked(m_ids.taisyo);
  SavePrnHani();
  EndDialog(IDOK);
}

BOOL ClSyukeiPrnD3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == m_ids.set) return OnSettei(), TRUE;
  if (CommonCommand(id, code)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

ClK020PrnD3::ClK020PrnD3(CWnd* parent, StSYUKEIPRNSHAIN* shain)
    : m_pDlg(new (std::nothrow) ClSyukeiPrnD3(parent, ClSyukeiPrnD3::kSalary, shain)) {}

ClK020PrnD3::~ClK020PrnD3() { delete m_pDlg; }

// The constructor can't report a failed allocation, so it shows up here as the out-of-memory code.
long ClK020PrnD3::DoModal() { return m_pDlg ? static_cast<long>(m_pDlg->DoModal()) : -10000; }
