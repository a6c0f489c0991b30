// Dialog 4000 (see ClR020FndD.h).
#include "ClR020FndD.h"

#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "plib/dialogsub.h"
#include "plib/listboxsub.h"
#include "plib/pullread.h"
#include "res/R020_res.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {
constexpr UINT kR020FndFuncKeyMsg = 1204;
constexpr UINT kR020FndPullCloseMsg = 1214;
HINSTANCE R020FndModule() { return WmFindModule("ZAMBBNUS"); }

// An empty date, or one that does not split into parts, gives 0. Otherwise the day becomes one
// comparable number: 10 July 2024 gives 20240710.
long R020FndYmd(DATE d) {
  wp::DateParts p{};
  if (!d || !wp::DateToParts(d, &p)) return 0;
  return p.year * 10000L + p.month * 100L + p.day;
}

void R020FndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// A fill that throws shows -10100 with the error as its detail; false then.
template <class Fill>
bool R020FndGuarded(CWnd* owner, Fill fill) {
  // A fill that returns an error code still counts as done: the code is shown and the result is
  // true. Only a _com_error gives false; other exceptions pass through.
  try {
    R020FndShow(owner, fill());
    return true;
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    R020FndShow(owner, -10100);
    return false;
  }
}
}  // namespace

BEGIN_MESSAGE_MAP(ClR020FndD, CDialog)
  ON_MESSAGE(kR020FndFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kR020FndPullCloseMsg, OnPullClose)
  ON_BN_CLICKED(IDC_R020FND_START, OnKaishi)
  ON_BN_CLICKED(IDC_R020FND_ALL, OnAllSelect)
  ON_BN_CLICKED(IDC_R020FND_NONE, OnAllClear)
  ON_BN_CLICKED(IDC_R020FND_HELP, OnHelp)
END_MESSAGE_MAP()

ClR020FndD::ClR020FndD(CWnd* parent, StR020FINDST* cond, int bumonMode)
    : CDialog(IDD_R020_FND, parent), m_pCond(cond), m_nBumonMode(bumonMode) {
  // The condition is changed while the user chooses, so OnCancel needs these copies to put the
  // caller's values back.
  if (m_pCond) m_lSavedBumon = m_pCond->BumonID, m_lSavedGroup = m_pCond->GroupID;
}

ClR020FndD::~ClR020FndD() {
  delete[] m_ppSelect;
  delete m_pSub;
}

INT_PTR ClR020FndD::DoModal() {
  AFX_MANAGE_RESOURCES use(R020FndModule());
  return CDialog::DoModal();
}

BOOL ClR020FndD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, R020FndModule(), IDD_R020_FND, kR020FndFuncKeyMsg, kR020FndPullCloseMsg, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  // DataToView and FillList read the condition without a test, so a null one has to end the dialog
  // here.
  if (!m_pCond) {
    EndDialog(-10007);
    return FALSE;
  }
  DataToView();
  return TRUE;
}

CListBoxsub* ClR020FndD::List() const {
  return m_pSub ? static_cast<CListBoxsub*>(m_pSub->GetListBoxObject(IDC_R020FND_LIST)) : nullptr;
}

// Each ready flag is set only once its pull has been filled without throwing, and OnPullClose
// stays idle until both are set. A failed pull does not stop the list from being filled.
void ClR020FndD::DataToView() {
  if (R020FndGuarded(this, [&] {
        return m_pSub->PullMakeList(IDC_R020FND_BUMON, 5, static_cast<unsigned long>(m_pCond->BumonID),
                                    static_cast<unsigned long>(-1), PULL_ZENSHA);
      }))
    m_nBumonReady = 1;
  if (R020FndGuarded(this, [&] {
        return m_pSub->PullMakeList(IDC_R020FND_GROUP, 11, static_cast<unsigned long>(m_pCond->GroupID),
                                    static_cast<unsigned long>(-1), PULL_SHITEINASHI);
      }))
    m_nGroupReady = 1;
  R020FndGuarded(this, [&] { return FillList(); });
  DefaultChecks();
  if (CWnd* l = GetDlgItem(IDC_R020FND_LIST)) l->Invalidate();
}

// Takes department and group from the condition and not from the pulls, so m_pCond must be up to
// date before the call.
long ClR020FndD::FillList() {
  CString text = m_pCond->PayDate, again = m_pCond->PayDate;
  return m_pSub->ListBoxMakeList(IDC_R020FND_LIST, 21, m_pCond->BumonID, m_pCond->Value, text, again, m_lVariant,
                                 m_lYearCount, m_pCond->GroupID, m_nBumonMode);
}

DATE ClR020FndD::GetPayDate() const {
  // The year count is the year times 100 plus the bonus number: 202402 reads the calendar of 2024
  // and takes BonusDate2. A number outside 1 to 5 or a failed calendar read gives 0.
  const long n = m_lYearCount % 100;
  StBCLDINFO cal{};
  if (n < 1 || n > 5 || ClGyomuMgr::Instance()->GetBcldInfo(&cal, m_lYearCount / 100) != 0) return 0;
  const DATE dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  return dates[n - 1];
}

// Checked unless the employee is hired after the pay date; a row whose
// employee cannot be read stays checked.
void ClR020FndD::DefaultChecks() {
  CListBoxsub* list = List();
  if (!list) return;
  const long pay = R020FndYmd(GetPayDate());
  for (int i = 0; i < list->GetCount(); ++i) {
    const void* rec = list->GetItemData(i);
    int32_t code = 0;
    // The item record starts with the employee code as a 32-bit value; memcpy reads it without
    // relying on the record's type or alignment.
    if (rec) std::memcpy(&code, rec, sizeof code);
    StSHEDINFO shed{};
    long found = 0;
    bool on = true;
    // Days are compared as whole numbers, so someone hired on the pay date itself stays checked. A
    // hire date of 0 also leaves the row checked.
    if (rec && ClGyomuMgr::Instance()->GetShedInfo(&shed, code, &found) == 0 && found > 0)
      on = !(shed.NyushaYMD != 0 && R020FndYmd(shed.NyushaYMD) > pay);
    list->SetCheck(i, on ? 1 : 0);
  }
}

LRESULT ClR020FndD::OnPullClose(WPARAM, LPARAM) {
  if (!m_nBumonReady || !m_nGroupReady || !GetDlgItem(IDC_R020FND_BUMON) || !GetDlgItem(IDC_R020FND_GROUP))
    return 0;
  const int bumon = m_pSub->GetCurCode(IDC_R020FND_BUMON);
  const int group = m_pSub->GetCurCode(IDC_R020FND_GROUP);
  // Closing a pull without a change must not refill the list, since DefaultChecks would wipe the
  // marks the user has set by hand.
  if (bumon == m_pCond->BumonID && group == m_pCond->GroupID) return 0;
  m_pCond->BumonID = bumon, m_pCond->GroupID = group;
  R020FndGuarded(this, [&] { return FillList(); });
  DefaultChecks();
  if (CWnd* l = GetDlgItem(IDC_R020FND_LIST)) l->Invalidate();
  return 0;
}

void ClR020FndD::CheckAll(int on) {
  if (CListBoxsub* list = List()) {
    for (int i = 0; i < list->GetCount(); ++i) list->SetCheck(i, on);
    list->Invalidate();
  }
}

void ClR020FndD::OnAllSelect() { CheckAll(1); }
void ClR020FndD::OnAllClear() { CheckAll(0); }

long ClR020FndD::CheckData() {
  CListBoxsub* list = List();
  // OnKaishi runs this first because ViewToData uses the list without testing it. It also makes
  // sure that at least one row is checked.
  if (!list || !GetDlgItem(IDC_R020FND_BUMON) || !GetDlgItem(IDC_R020FND_GROUP)) return -10072;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetCheck(i)) return 0;
  return -17109;
}

long ClR020FndD::ViewToData() {
  CListBoxsub* list = List();
  m_pCond->BumonID = m_pSub->GetCurCode(IDC_R020FND_BUMON);
  m_pCond->GroupID = m_pSub->GetCurCode(IDC_R020FND_GROUP);
  // The checked rows are counted first to size the array, which is then filled in list order: with
  // rows 0 and 2 of three checked, n is 2 and the array holds those two items.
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

void ClR020FndD::OnKaishi() {
  if (long r = CheckData()) {
    R020FndShow(this, r);
    return;
  }
  if (long r = ViewToData()) {
    R020FndShow(this, r);
    return;
  }
  EndDialog(IDOK);
}

void ClR020FndD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "R/r020fndd.htm"); }

void ClR020FndD::OnOK() {
  // Enter is passed on as key 13 instead of closing the dialog; IDOK comes only from OnKaishi,
  // after its checks.
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClR020FndD::OnCancel() {
  if (m_pCond) m_pCond->BumonID = m_lSavedBumon, m_pCond->GroupID = m_lSavedGroup;
  EndDialog(IDCANCEL);
}

LRESULT ClR020FndD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnKaishi();
  return 0;
}
