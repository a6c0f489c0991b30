// Dialog 9395 (see ClT070EtsuranJoukyouD.h).
#include "ClT070EtsuranJoukyouD.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTGrid.h"
#include "ClVARNELEDMgr.h"
#include "OcxHost.h"
#include "T070Grid.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {

// Shows in a grid which employees have read their delivered documents, or, in the other view, the
// state of each user. Load asks the processing object for the list of the current view and works
// out the row count, then Fill draws from the stored lists; the handlers keep that order after
// changing a combo. The type, period and group combos depend on one another, so a change in one
// refills others before loading. The processing object is shared with the caller, and its pay
// group is put back when the dialog closes.
constexpr UINT kT070ReadFuncKey = 1204;
constexpr long kT070ReadFunc = 9080;
// The index is the document type: it is at once the combo position, m_nType and the index into the
// labels below, so both arrays must keep the same order.
const char* const kT070ReadTypes[3] = {"給与明細", "賞与明細", "源泉徴収票"};
const char* const kT070ReadLabels[3] = {"処理年月(&D)", "処理年回(&D)", "年調年度(&D)"};

HINSTANCE T070ReadModule() { return WmFindModule("ZAMBTOOL"); }

}  // namespace

BEGIN_MESSAGE_MAP(ClT070EtsuranJoukyouD, CDialog)
  ON_BN_CLICKED(IDC_T070E_AUTH, OnAuthView)
  ON_BN_CLICKED(IDC_T070E_MAIL, OnMailView)
  ON_CBN_SELCHANGE(IDC_T070E_TYPE, OnType)
  ON_CBN_SELCHANGE(IDC_T070E_PERIOD, OnPeriod)
  ON_CBN_SELCHANGE(IDC_T070E_GROUP, OnGroup)
  ON_BN_CLICKED(IDC_T070E_SHOWREAD, OnShowRead)
END_MESSAGE_MAP()

ClT070EtsuranJoukyouD::ClT070EtsuranJoukyouD(ClT070Proc* proc, int kind, long companyId, CWnd* parent)
    : CDialog(IDD_T070_ETSURAN, parent),
      m_pGrid(new ClTGrid),
      m_pProc(proc),
      m_nKind(kind >= 0 && kind <= 2 ? kind : 0),
      m_nType(m_nKind),
      m_lCompanyId(companyId) {}

// The helper and the grid belong to the dialog; m_pProc is only borrowed and is not deleted here.
ClT070EtsuranJoukyouD::~ClT070EtsuranJoukyouD() {
  delete m_pSub;
  delete m_pGrid;
}

INT_PTR ClT070EtsuranJoukyouD::DoModal() {
  AFX_MANAGE_RESOURCES use(T070ReadModule());
  const INT_PTR r = CDialog::DoModal();
  // The pay group of the screen behind comes back whatever was looked at.
  if (m_pProc) m_pProc->SetPayGroup(m_lSavedGroup);
  return r;
}

void ClT070EtsuranJoukyouD::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Binds the grid object to the control in the template, which has to happen before OnInitDialog
  // uses m_pGrid; the base OnInitDialog triggers it.
  DDX_Control(dx, IDC_T070E_GRID, *m_pGrid);
}

BOOL ClT070EtsuranJoukyouD::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Taken before any combo is filled, because OnGroup changes the pay group on the shared object
  // and DoModal restores this value.
  if (m_pProc) m_lSavedGroup = m_pProc->GetPayGroup();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    msg->DispErrMsg(this, -10000, 0, "");
    return EndDialog(-10000), FALSE;
  }
  if (!m_pSub->InitDll(this, T070ReadModule(), IDD_T070_ETSURAN, kT070ReadFuncKey, 0, 0, 0, 0, 1)) {
    msg->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  CenteringDialog(this);
  CheckDlgButton(IDC_T070E_MAIL, BST_CHECKED);
  CheckDlgButton(IDC_T070E_AUTH, BST_UNCHECKED);
  for (const char* t : kT070ReadTypes) SendDlgItemMessage(IDC_T070E_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessage(IDC_T070E_TYPE, CB_SETCURSEL, static_cast<WPARAM>(m_nType));
  SetTypeLabel();
  StDLGIINFO saved{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kT070ReadFunc, 2, &saved, &rows); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(static_cast<int>(r)), FALSE;
  }
  // The month for the group list comes from the saved dialog settings when a row with text exists,
  // else from the current pay month. Saved text that is not a number becomes 0 through atol.
  m_lGroupYm = rows > 0 && saved.SaveData[0] ? std::atol(saved.SaveData) : (m_pProc ? m_pProc->GetPayYM() : 0);
  if (long r = FillGroups(m_lGroupYm); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(static_cast<int>(r)), FALSE;
  }
  if (long r = FillPeriods(); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(static_cast<int>(r)), FALSE;
  }
  // Groups apply to pay slips only, so the combo is off for the other two types.
  GetDlgItem(IDC_T070E_GROUP)->EnableWindow(m_nType == ClT070Proc::kPay);
  ClTGrid& g = *m_pGrid;
  for (long vk : {VK_RETURN, VK_TAB, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END}) g.RegisterKey(vk, 0);
  g.RegisterKey(VK_TAB, 1);
  Load();
  Fill();
  GotoDlgCtrl(GetDlgItem(IDC_T070E_MAIL));
  return FALSE;
}

// Type -1 asks the shared fill routine for the group list instead of a period list. Without a
// processing object the result is -10008, which makes OnInitDialog end the dialog.
long ClT070EtsuranJoukyouD::FillGroups(long ym) {
  return m_pProc ? m_pProc->FillPeriodCombo(this, -1, IDC_T070E_GROUP, ym) : -10008;
}

long ClT070EtsuranJoukyouD::FillPeriods() {
  return m_pProc ? m_pProc->FillPeriodCombo(this, m_nType, IDC_T070E_PERIOD, m_lGroupYm) : -10008;
}

void ClT070EtsuranJoukyouD::SetTypeLabel() { SetDlgItemText(IDC_T070W_PERIOD_L, kT070ReadLabels[m_nType]); }

bool ClT070EtsuranJoukyouD::AuthView() const {
  return const_cast<ClT070EtsuranJoukyouD*>(this)->IsDlgButtonChecked(IDC_T070E_AUTH) == BST_CHECKED;
}

// Fetches the list of the current view and sets m_lRows to the number of rows to show. Someone
// already read counts only while the show-read box is checked: 50 entries with 12 read give 38
// rows, or 50 with the box on.
void ClT070EtsuranJoukyouD::Load() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  long r = 0;
  if (AuthView()) {
    r = m_pProc->GetUserStatusList(m_lCompanyId, &m_lAuthRead, &m_auth);
    m_lRows = static_cast<long>(m_auth.size()) - (IsDlgButtonChecked(IDC_T070E_SHOWREAD) ? 0 : m_lAuthRead);
  } else {
    // Emptied before the period is looked at, so the early returns below leave an empty grid and
    // not the rows of the previous period.
    m_read.clear();
    m_lReadCount = 0;
    m_lRows = 0;
    const int pos = static_cast<int>(SendDlgItemMessage(IDC_T070E_PERIOD, CB_GETCURSEL));
    if (pos < 0) return;
    std::string period;
    if (m_nType == ClT070Proc::kPay) {
      period = std::to_string(m_pProc->GetMonthAt(pos));
    } else if (m_nType == ClT070Proc::kBonus) {
      int year = 0, round = 0;
      m_pProc->GetBonusAt(pos, &year, &round);
      // The bonus list is asked for by payment date, and SetBonusRound is what puts that date into
      // the processing object; it must succeed before GetBonusDate is read.
      if (long e = m_pProc->SetBonusRound(round, year); e < 0) {
        msg->DispErrMsg(this, e, 0, "");
        return;
      }
      period = std::to_string(wp::DateToYmd(m_pProc->GetBonusDate()));
    } else {
      period = std::to_string(m_pProc->GetYearAt(pos));
    }
    r = m_pProc->GetReadStatusList(m_lCompanyId, m_nType, period.c_str(), &m_lReadCount, &m_read);
    m_lRows = static_cast<long>(m_read.size()) - (IsDlgButtonChecked(IDC_T070E_SHOWREAD) ? 0 : m_lReadCount);
  }
  if (r < 0) msg->DispErrMsg(this, r, 0, "");
}

void ClT070EtsuranJoukyouD::Fill() {
  ClTGrid& g = *m_pGrid;
  static const long widths[2] = {150, 220};
  static const char* const titles[2] = {"氏名", "メール閲覧状況"};
  static const long formats[2] = {0x4019L, 0x4019L};
  const bool all = IsDlgButtonChecked(IDC_T070E_SHOWREAD) == BST_CHECKED;
  COleDateTime now;
  // Without the service's clock nobody's state can be told: the grid stays empty.
  const bool clock = ClVARNELEDMgr::Inst()->GetServerDateTime(&now) != 0;
  // A negative or zero count, or a missing server time, lays out an empty grid.
  const long rows = clock && m_lRows > 0 ? m_lRows : 0;
  T070LayOutGrid(g, widths, titles, formats, 2, rows + 20, rows);
  long r = 0;
  // Writes one line at row r and moves r on, so skipped entries leave no gaps. Unread lines get
  // colour 255, which is red as a COLORREF; read ones are black.
  auto put = [&](long id, const char* name, bool read, const char* status) {
    CString who;
    who.Format("%06ld %s", id, name);
    g.SetCellText(r, 0, who.GetString());
    g.SetCellText(r, 1, status);
    g.SetProperty(ClTGrid::kCellForeColor, r, 1, read ? 0L : 255L);
    ++r;
  };
  if (clock && AuthView()) {
    // State 2 is the read state; other states show as unread.
    for (const auto& e : m_auth)
      if (all || e.State != 2) put(e.ShainID, e.Name, e.State == 2, e.State == 2 ? "閲覧あり" : "閲覧なし");
  } else if (clock) {
    for (const auto& e : m_read) {
      if (e.Read == 1) {
        if (all) put(e.ShainID, e.Name, true, "閲覧あり");
        continue;
      }
      COleDateTime at;
      // An unread entry counts as reserved only if its date is filled, can be parsed and lies
      // after the server's time. At the exact hour it is already plain unread.
      const bool reserved = e.Date[0] && ClT070Proc::ParseDateHour(e.Date, &at) && at > now;
      put(e.ShainID, e.Name, false, reserved ? "閲覧なし（配信予約済み）" : "閲覧なし");
    }
  }
  // Uses the number of lines really written, which may differ from the count the grid was laid out
  // with.
  g.SetDataRows(r);
  g.SetRedraw(1);
  g.Refresh();
  g.SetCurRow(0);
}

void ClT070EtsuranJoukyouD::OnAuthView() {
  // The user state list takes neither type, period nor group, so these combos are switched off
  // until the mail view returns.
  for (UINT id : {IDC_T070E_TYPE, IDC_T070E_PERIOD, IDC_T070E_GROUP}) GetDlgItem(id)->EnableWindow(FALSE);
  Load();
  Fill();
}

void ClT070EtsuranJoukyouD::OnMailView() {
  GetDlgItem(IDC_T070E_TYPE)->EnableWindow(TRUE);
  GetDlgItem(IDC_T070E_PERIOD)->EnableWindow(TRUE);
  GetDlgItem(IDC_T070E_GROUP)->EnableWindow(m_nType == ClT070Proc::kPay);
  Load();
  Fill();
}

void ClT070EtsuranJoukyouD::OnType() {
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_T070E_TYPE, CB_GETCURSEL));
  m_nType = sel >= 0 && sel <= 2 ? sel : 0;
  GetDlgItem(IDC_T070E_GROUP)->EnableWindow(m_nType == ClT070Proc::kPay);
  SetTypeLabel();
  if (m_nType == ClT070Proc::kPay) {
    // Going back to pay slips starts again from the group the dialog opened with, not the last one
    // chosen here. It must precede the refills, which work from the object's group.
    m_pProc->SetPayGroup(m_lSavedGroup);
    if (long r = FillGroups(m_lGroupYm); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
  }
  if (long r = FillPeriods(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  Load();
  Fill();
}

void ClT070EtsuranJoukyouD::OnPeriod() {
  if (m_nType == ClT070Proc::kPay) {
    const int pos = static_cast<int>(SendDlgItemMessage(IDC_T070E_PERIOD, CB_GETCURSEL));
    // The group list depends on the month, so a new pay month refills it; with no selection the
    // first month is used.
    m_lGroupYm = m_pProc->GetMonthAt(pos < 0 ? 0 : pos);
    if (long r = FillGroups(m_lGroupYm); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
  }
  Load();
  Fill();
}

void ClT070EtsuranJoukyouD::OnGroup() {
  // FillPeriods rebuilds the period combo, so the position is read first and set again afterwards.
  // What is kept is the position, not the month.
  const int keep = static_cast<int>(SendDlgItemMessage(IDC_T070E_PERIOD, CB_GETCURSEL));
  m_pProc->SetPayGroup(m_pProc->GetGroupIdAt(static_cast<int>(SendDlgItemMessage(IDC_T070E_GROUP, CB_GETCURSEL))));
  if (long r = FillPeriods(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  if (keep >= 0) SendDlgItemMessage(IDC_T070E_PERIOD, CB_SETCURSEL, static_cast<WPARAM>(keep));
  Load();
  Fill();
}

void ClT070EtsuranJoukyouD::OnShowRead() {
  // Only the rows shown change: the lists are not asked for again.
  const bool all = IsDlgButtonChecked(IDC_T070E_SHOWREAD) == BST_CHECKED;
  if (AuthView()) m_lRows = static_cast<long>(m_auth.size()) - (all ? 0 : m_lAuthRead);
  else m_lRows = static_cast<long>(m_read.size()) - (all ? 0 : m_lReadCount);
  Fill();
}

// Enter on a control does not end the dialog; only Cancel and Esc do.
void ClT070EtsuranJoukyouD::OnOK() {}

void ClT070EtsuranJoukyouD::OnCancel() { CDialog::OnCancel(); }
