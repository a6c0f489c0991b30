// The bonus entry windows' employee search (see BonusStaffFndD.h).
#include "BonusStaffFndD.h"

#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "plib/listboxsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {
// Runs the modal employee picker: it fills two pull-downs and a check list, keeps the caller's
// StR020FINDST in step with the pull-downs, and leaves the checked rows in an array the dialog
// owns. Closing a pull-down reaches OnPullClose, which stores the new condition, rebuilds the list
// from it and then sets the default checks, in that order. OnKaishi validates, collects and closes
// with IDOK; OnCancel writes back the condition saved at construction.
constexpr UINT kStaffFndPullCloseMsg = 1214;


void StaffFndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// A fill that throws shows -10100 with the error as its detail; false then.
template <class Fill>
bool StaffFndGuarded(CWnd* owner, Fill fill) {
  try {
    // A nonzero code from the fill is shown but still yields true, so the ready flags in
    // DataToView mean that the fill did not throw, not that it succeeded.
    StaffFndShow(owner, fill());
    return true;
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    StaffFndShow(owner, -10100);
    return false;
  }
}
}  // namespace

BEGIN_MESSAGE_MAP(ClBonusStaffFndD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kStaffFndPullCloseMsg, OnPullClose)
END_MESSAGE_MAP()

ClBonusStaffFndD::ClBonusStaffFndD(CWnd* parent, StR020FINDST* cond, int bumonMode, const Ids& ids)
    : CDialog(ids.dialog, parent), m_ids(ids), m_pCond(cond), m_nBumonMode(bumonMode) {
  if (m_pCond) m_lSavedBumon = m_pCond->BumonID, m_lSavedGroup = m_pCond->GroupID;
}

ClBonusStaffFndD::~ClBonusStaffFndD() {
  delete[] m_ppSelect;
  delete m_pSub;
}

INT_PTR ClBonusStaffFndD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

// Each failed step ends the dialog with its negative code, which becomes DoModal's return value.
// DataToView dereferences m_pCond without a test, so the null check must come before it.
BOOL ClBonusStaffFndD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, BonusModule(), m_ids.dialog, kBonusFuncKeyMsg, kStaffFndPullCloseMsg, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  if (!m_pCond) {
    EndDialog(-10007);
    return FALSE;
  }
  DataToView();
  return TRUE;
}

// The button ids are known only at run time, so they are compared here instead of in the static
// message map. Other commands go on to CDialog, which dispatches OnOK and OnCancel.
BOOL ClBonusStaffFndD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == m_ids.start) return OnKaishi(), TRUE;
    if (id == m_ids.all) return CheckAll(1), TRUE;
    if (id == m_ids.none) return CheckAll(0), TRUE;
    if (id == m_ids.help) return OnHelp(), TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

CListBoxsub* ClBonusStaffFndD::List() const {
  return m_pSub ? static_cast<CListBoxsub*>(m_pSub->GetListBoxObject(m_ids.list)) : nullptr;
}

void ClBonusStaffFndD::DataToView() {
  if (StaffFndGuarded(this, [&] {
        return m_pSub->PullMakeList(m_ids.bumon, 5, static_cast<unsigned long>(m_pCond->BumonID),
                                    static_cast<unsigned long>(-1), PULL_ZENSHA);
      }))
    m_nBumonReady = 1;
  if (StaffFndGuarded(this, [&] {
        return m_pSub->PullMakeList(m_ids.group, 11, static_cast<unsigned long>(m_pCond->GroupID),
                                    static_cast<unsigned long>(-1), PULL_SHITEINASHI);
      }))
    m_nGroupReady = 1;
  StaffFndGuarded(this, [&] { return FillList(); });
  DefaultChecks();
  if (CWnd* l = GetDlgItem(m_ids.list)) l->Invalidate();
}

long ClBonusStaffFndD::FillList() {
  CString text = m_pCond->PayDate, again = m_pCond->PayDate;
  return m_pSub->ListBoxMakeList(m_ids.list, 21, m_pCond->BumonID, m_pCond->Value, text, again, m_lVariant,
                                 m_lYearCount, m_pCond->GroupID, m_nBumonMode);
}

// m_lYearCount is year * 100 + round: 202402 gives n = 2 and year 2024, so BonusDate2 is returned.
// A round outside 1 to 5 or a failed GetBcldInfo gives 0.
DATE ClBonusStaffFndD::GetPayDate() const {
  const long n = m_lYearCount % 100;
  StBCLDINFO cal{};
  if (n < 1 || n > 5 || ClGyomuMgr::Instance()->GetBcldInfo(&cal, m_lYearCount / 100) != 0) return 0;
  const DATE dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  return dates[n - 1];
}

// Checked unless the employee is hired after the pay date; a row whose
// employee cannot be read stays checked.
void ClBonusStaffFndD::DefaultChecks() {
  CListBoxsub* list = List();
  if (!list) return;
  const long pay = wp::DateToYmd(GetPayDate());
  for (int i = 0; i < list->GetCount(); ++i) {
    const void* rec = list->GetItemData(i);
    int32_t code = 0;
    if (rec) std::memcpy(&code, rec, sizeof code);
    StSHEDINFO shed{};
    long found = 0;
    bool on = true;
    // A hire date of 0 counts as not set. With pay date 20240710, a hire on 20240711 unchecks the
    // row and one on 20240710 leaves it checked.
    if (rec && ClGyomuMgr::Instance()->GetShedInfo(&shed, code, &found) == 0 && found > 0)
      on = !(shed.NyushaYMD != 0 && wp::DateToYmd(shed.NyushaYMD) > pay);
    list->SetCheck(i, on ? 1 : 0);
  }
}

// Does nothing until both pull-downs are filled, when either has no current code (-1), or when
// neither choice changed. The last case preserves checks set by hand, which a refill would reset.
LRESULT ClBonusStaffFndD::OnPullClose(WPARAM, LPARAM) {
  if (!m_nBumonReady || !m_nGroupReady || !GetDlgItem(m_ids.bumon) || !GetDlgItem(m_ids.group)) return 0;
  const int bumon = m_pSub->GetCurCode(m_ids.bumon);
  const int group = m_pSub->GetCurCode(m_ids.group);
  if (bumon == -1 || group == -1) return 0;
  if (bumon == m_pCond->BumonID && group == m_pCond->GroupID) return 0;
  m_pCond->BumonID = bumon, m_pCond->GroupID = group;
  StaffFndGuarded(this, [&] { return FillList(); });
  DefaultChecks();
  if (CWnd* l = GetDlgItem(m_ids.list)) l->Invalidate();
  return 0;
}

void ClBonusStaffFndD::CheckAll(int on) {
  if (CListBoxsub* list = List()) {
    for (int i = 0; i < list->GetCount(); ++i) list->SetCheck(i, on);
    list->Invalidate();
  }
}

long ClBonusStaffFndD::CheckData() {
  CListBoxsub* list = List();
  if (!list || !GetDlgItem(m_ids.bumon) || !GetDlgItem(m_ids.group)) return -10072;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetCheck(i)) return 0;
  return m_ids.noneChecked;
}

// Counts first to size the array, then fills it in list order: with rows 0 and 3 checked, n is 2
// and the array holds their item data. List() is used without a null test, so CheckData must have
// returned 0 before.
long ClBonusStaffFndD::ViewToData() {
  CListBoxsub* list = List();
  m_pCond->BumonID = m_pSub->GetCurCode(m_ids.bumon);
  m_pCond->GroupID = m_pSub->GetCurCode(m_ids.group);
  long n = 0;
  for (int i = 0; i < list->GetCount(); ++i) n += list->GetCheck(i) ? 1 : 0;
  delete[] m_ppSelect;
  m_ppSelect = nullptr;
  m_lCount = 0;
  // Never a count without its array.
  m_ppSelect = new (std::nothrow) void*[static_cast<size_t>(n)];
  if (!m_ppSelect) return -10000;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetCheck(i)) m_ppSelect[m_lCount++] = list->GetItemData(i);
  return 0;
}

void ClBonusStaffFndD::OnKaishi() {
  if (long r = CheckData()) {
    StaffFndShow(this, r);
    return;
  }
  if (long r = ViewToData()) {
    StaffFndShow(this, r);
    return;
  }
  EndDialog(IDOK);
}

void ClBonusStaffFndD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", m_ids.topic); }

// Enter arrives here. Passing key 13 to the helper instead of calling the base keeps it from
// closing with IDOK before CheckData and ViewToData have run.
void ClBonusStaffFndD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClBonusStaffFndD::OnCancel() {
  if (m_pCond) m_pCond->BumonID = m_lSavedBumon, m_pCond->GroupID = m_lSavedGroup;
  EndDialog(IDCANCEL);
}

LRESULT ClBonusStaffFndD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnKaishi();
  return 0;
}
