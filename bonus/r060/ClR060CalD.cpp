// Dialog 4110 (see ClR060CalD.h).
#include "ClR060CalD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "TblRecords.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "r060/ClR060Proc.h"
#include "res/R060_res.h"
#include "win/afxctl.h"

namespace {

// This number is handed to CDialogSub::InitDll and mapped to OnPullClose below, so both uses have
// to stay the same for a group change to reach the dialog.
constexpr UINT kR060PullMsg = 1214;
// The position in this array is the bit number in PayForms: positions 0 to 3 stand for 1, 2, 4 and
// 8, the values CalcBaseAmount compares a row's PayForm with. Reordering the buttons here would
// select other employees.
const UINT kR060Forms[4] = {IDC_R060CAL_MONTHLY, IDC_R060CAL_DAILYMONTHLY, IDC_R060CAL_DAILY, IDC_R060CAL_HOURLY};

void R060CalShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

}  // namespace

BEGIN_MESSAGE_MAP(ClR060CalD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kR060PullMsg, OnPullClose)
  ON_BN_CLICKED(IDC_R060CAL_START, OnStart)
  ON_BN_CLICKED(IDC_R060CAL_HELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_R060CAL_ADD, OnAdd)
  ON_BN_CLICKED(IDC_R060CAL_REMOVE, OnRemove)
  ON_LBN_DBLCLK(IDC_R060CAL_EXCLUDED, OnAdd)
  ON_LBN_DBLCLK(IDC_R060CAL_ADDED, OnRemove)
  ON_LBN_SETFOCUS(IDC_R060CAL_ADDED, OnAddedFocus)
  ON_LBN_SETFOCUS(IDC_R060CAL_EXCLUDED, OnExcludedFocus)
  ON_LBN_SELCHANGE(IDC_R060CAL_ADDED, OnAddedSel)
  ON_EN_SETFOCUS(IDC_R060CAL_RATE, OnRateFocus)
  ON_EN_KILLFOCUS(IDC_R060CAL_RATE, OnRateLeave)
END_MESSAGE_MAP()

ClR060CalD::ClR060CalD(CWnd* parent, StR060CAL* cal, long itemCount, StR060CALITEM* items, ClR060Proc* proc)
    : CDialog(IDD_R060_CAL, parent), m_cal(cal), m_callerCount(itemCount), m_callerItems(items), m_proc(proc) {}

ClR060CalD::~ClR060CalD() {
  delete m_hint;
  delete m_sub;
}

INT_PTR ClR060CalD::DoModal() {
  // The guard is a named local so that it lives until the modal loop has returned; the dialog
  // template belongs to the bonus module.
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

// A failing step ends the dialog with its negative code, which becomes the result of DoModal; the
// caller tells an error from a cancel by that sign.
BOOL ClR060CalD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return R060CalShow(this, -10000), EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, BonusModule(), IDD_R060_CAL, kBonusFuncKeyMsg, kR060PullMsg, 0, 0, 0, 1))
    return R060CalShow(this, -10005), EndDialog(-10005), FALSE;
  if (!m_cal || !m_proc) return EndDialog(-10007), FALSE;
  // Six characters are enough for the largest multiplier, 9.9999.
  SendDlgItemMessage(IDC_R060CAL_RATE, EM_LIMITTEXT, 6);
  ShowRate();
  long r = m_sub->PullMakeList(IDC_R060CAL_GROUP, 11, static_cast<unsigned long>(m_cal->GroupID),
                               static_cast<unsigned long>(-1), 0);
  // Set before FillLists, which compares it with the group of the conditions to decide where the
  // items come from.
  m_group = m_cal->GroupID;
  if (r >= 0)
    r = m_sub->PullMakeList(IDC_R060CAL_BUMON, 5, static_cast<unsigned long>(m_cal->BumonID),
                            static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r < 0) return R060CalShow(this, r), EndDialog(r), FALSE;
  // A PayForms of 3 has bits 0 and 1 set and so checks the first two boxes, monthly and
  // daily-monthly.
  for (int i = 0; i < 4; ++i) CheckDlgButton(kR060Forms[i], m_cal->PayForms & (1 << i) ? BST_CHECKED : BST_UNCHECKED);
  if (long e = FillLists(); e < 0) return R060CalShow(this, e), EndDialog(e), FALSE;
  SetButtons();
  // The hint is optional: when the allocation fails the dialog still opens without it.
  m_hint = new (std::nothrow) ClStatictip;
  if (m_hint) m_hint->SetToolTip(this, IDC_R060CAL_HINT, 46, 800, 30000, 500);
  return TRUE;
}

// Fills the working items and both list boxes for m_group. The group the dialog was opened with
// gets the caller's items back, with their added marks; another group is read through the
// processor and starts with basic pay alone added. Moves made for the previously shown group are
// lost.
long ClR060CalD::FillLists() {
  if (m_group == m_cal->GroupID) {
    // A null pointer or a count of 0 or less gives an empty range, so the work list is simply
    // cleared.
    m_work.assign(m_callerItems, m_callerItems + (m_callerItems && m_callerCount > 0 ? m_callerCount : 0));
  } else {
    long c1 = 0, c2 = 0;
    if (long r = m_proc->ReadGroupItems(m_group, &c1, &c2); r < 0) return r;
    // One entry for basic pay and one for each item of the second list: with c2 = 3 there is room
    // for 4.
    std::vector<StR060CALITEM> items(static_cast<size_t>(c2 + 1));
    long n = 0;
    if (long r = m_proc->MakeItemList(m_cal, &n, items.data(), c2 + 1); r < 0) return r;
    items.resize(static_cast<size_t>(n));
    // Swapped in after both reads have succeeded, so an error leaves the old items in place.
    m_work.swap(items);
  }
  SendDlgItemMessage(IDC_R060CAL_ADDED, LB_RESETCONTENT);
  SendDlgItemMessage(IDC_R060CAL_EXCLUDED, LB_RESETCONTENT);
  m_addedPos.clear(), m_excludedPos.clear();
  for (size_t i = 0; i < m_work.size(); ++i) {
    // The extra zero byte ends the text even when the name fills its whole field.
    char name[sizeof m_work[i].Name + 1] = {};
    std::memcpy(name, m_work[i].Name, sizeof m_work[i].Name);
    // The position vectors translate a list box row into an index of m_work. They match only while
    // the boxes keep the order of insertion, so the boxes must not sort.
    const UINT list = m_work[i].Added ? IDC_R060CAL_ADDED : IDC_R060CAL_EXCLUDED;
    SendDlgItemMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    (m_work[i].Added ? m_addedPos : m_excludedPos).push_back(static_cast<long>(i));
  }
  // Selecting by message raises no LBN_SELCHANGE, so callers have to run SetButtons themselves
  // afterwards.
  for (UINT list : {IDC_R060CAL_ADDED, IDC_R060CAL_EXCLUDED})
    if (SendDlgItemMessage(list, LB_GETCOUNT) > 0) SendDlgItemMessage(list, LB_SETCURSEL, 0);
  return 0;
}

void ClR060CalD::SetButtons() {
  const bool add = !m_excludedPos.empty();
  const long sel = static_cast<long>(SendDlgItemMessage(IDC_R060CAL_ADDED, LB_GETCURSEL));
  // Row 0 of the added list is basic pay, because MakeItemList puts it first and Move appends at
  // the end; it cannot be removed. No selection (-1) still leaves the button enabled, and Move
  // then does nothing.
  const bool remove = m_addedPos.size() > 1 && sel != 0;
  CWnd* focus = GetFocus();
  CWnd* a = GetDlgItem(IDC_R060CAL_ADD);
  CWnd* r = GetDlgItem(IDC_R060CAL_REMOVE);
  // The focus moves away before the button is disabled, since a disabled window that holds the
  // focus would swallow the keyboard input.
  if (a && !add && focus == a) GotoDlgCtrl(GetDlgItem(IDC_R060CAL_ADDED));
  if (r && !remove && focus == r) GotoDlgCtrl(GetDlgItem(IDC_R060CAL_EXCLUDED));
  if (a) a->EnableWindow(add);
  if (r) r->EnableWindow(remove);
}

// Moves the selected item of one list to the end of the other: the
// source selects the same position (the previous one after the last), the
// target its new last row.
void ClR060CalD::Move(bool toAdded) {
  const UINT from = toAdded ? IDC_R060CAL_EXCLUDED : IDC_R060CAL_ADDED;
  const UINT to = toAdded ? IDC_R060CAL_ADDED : IDC_R060CAL_EXCLUDED;
  std::vector<long>& src = toAdded ? m_excludedPos : m_addedPos;
  std::vector<long>& dst = toAdded ? m_addedPos : m_excludedPos;
  const long sel = static_cast<long>(SendDlgItemMessage(from, LB_GETCURSEL));
  // Covers LB_ERR (-1), which an empty or unselected list returns.
  if (sel < 0 || sel >= static_cast<long>(src.size())) return;
  const long index = src[static_cast<size_t>(sel)];
  StR060CALITEM& e = m_work[static_cast<size_t>(index)];
  // A double click on the list comes here without passing the Remove button, so the disabled
  // button alone does not protect the row.
  if (!toAdded && e.Code == 12001) return;  // basic pay is always added
  // The conditions hold 34 item codes, basic pay among them.
  if (toAdded && dst.size() >= static_cast<size_t>(kR060MaxItems)) return R060CalShow(this, -31236);
  e.Added = toAdded ? 1 : 0;
  char name[sizeof e.Name + 1] = {};
  std::memcpy(name, e.Name, sizeof e.Name);
  SendDlgItemMessage(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  dst.push_back(index);
  SendDlgItemMessage(from, LB_DELETESTRING, static_cast<WPARAM>(sel));
  src.erase(src.begin() + sel);
  const long left = static_cast<long>(src.size());
  // With three rows, removing row 2 leaves two and selects row 1; removing row 0 selects the new
  // row 0.
  if (left > 0) SendDlgItemMessage(from, LB_SETCURSEL, static_cast<WPARAM>(sel < left ? sel : left - 1));
  SendDlgItemMessage(to, LB_SETCURSEL, static_cast<WPARAM>(dst.size() - 1));
  SetButtons();
}

void ClR060CalD::OnAdd() { Move(true); }

void ClR060CalD::OnRemove() { Move(false); }

void ClR060CalD::OnAddedFocus() {
  if (SendDlgItemMessage(IDC_R060CAL_ADDED, LB_GETCOUNT) > 0 && SendDlgItemMessage(IDC_R060CAL_ADDED, LB_GETCURSEL) < 0)
    SendDlgItemMessage(IDC_R060CAL_ADDED, LB_SETCURSEL, 0);
  SetButtons();
}

// SetButtons is not needed here: it looks at whether this list is empty, not at which of its rows
// is selected.
void ClR060CalD::OnExcludedFocus() {
  if (SendDlgItemMessage(IDC_R060CAL_EXCLUDED, LB_GETCOUNT) > 0 &&
      SendDlgItemMessage(IDC_R060CAL_EXCLUDED, LB_GETCURSEL) < 0)
    SendDlgItemMessage(IDC_R060CAL_EXCLUDED, LB_SETCURSEL, 0);
}

void ClR060CalD::OnAddedSel() { SetButtons(); }

void ClR060CalD::ShowRate() {
  char t[32] = {};
  CConv().CommaStr(t, m_cal->Rate, 4);
  SetDlgItemText(IDC_R060CAL_RATE, t);
}

// Stores the typed multiplier and rewrites the field in its standard form. On an error m_cal->Rate
// is unchanged, which is why callers can restore the text with ShowRate.
long ClR060CalD::CheckRate() {
  char t[32] = {};
  GetDlgItemText(IDC_R060CAL_RATE, t, sizeof t);
  CY rate{};
  if (long r = R060CheckRate(t, &rate); r < 0) return r;
  m_cal->Rate = rate;
  ShowRate();
  return 0;
}

void ClR060CalD::OnRateFocus() { SendDlgItemMessage(IDC_R060CAL_RATE, EM_SETSEL, 0, -1); }

void ClR060CalD::OnRateLeave() {
  if (CheckRate() < 0) ShowRate();  // silently back to the last valid multiplier
}

LRESULT ClR060CalD::OnPullClose(WPARAM id, LPARAM) {
  if (id != IDC_R060CAL_GROUP || !m_sub) return 0;
  const long group = m_sub->GetCurCode(IDC_R060CAL_GROUP);
  CWnd* combo = GetDlgItem(IDC_R060CAL_GROUP);
  // Nothing is reloaded for code 0, for the group already shown or while the list is still dropped
  // down; a reload would throw away the moves made so far.
  if (group == 0 || group == m_group || (combo && combo->SendMessage(CB_GETDROPPEDSTATE))) return 0;
  m_group = group;
  if (long r = FillLists(); r < 0) {
    R060CalShow(this, r);
    EndDialog(r);
    return 0;
  }
  SetButtons();
  Invalidate();
  return 0;
}

// Checks the input first and then copies it into the conditions. Up to the block that sets GroupID
// an error keeps the dialog open, with no condition but the multiplier changed.
void ClR060CalD::OnStart() {
  if (long r = CheckRate(); r < 0) {
    R060CalShow(this, r);
    ShowRate();
    GotoDlgCtrl(GetDlgItem(IDC_R060CAL_RATE));
    return;
  }
  uint8_t forms = 0;
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kR060Forms[i]) == BST_CHECKED) forms = static_cast<uint8_t>(forms | (1 << i));
  if (!forms) return R060CalShow(this, -17500);
  const long group = m_sub->GetCurCode(IDC_R060CAL_GROUP);
  char name[64] = {};
  m_sub->GetCurData(IDC_R060CAL_GROUP, name, 31, 0);
  // Cuts the trailing blanks off the group name, which is later shown and printed.
  for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' ';) name[--n] = 0;
  const long bumon = m_sub->GetCurCode(IDC_R060CAL_BUMON);
  char bumonName[sizeof m_cal->BumonName] = {};
  // Code 0 is the whole company and has no department record to look up.
  if (bumon == 0) {
    std::snprintf(bumonName, sizeof bumonName, "%s", "全社");
  } else {
    StBUMNINFO b{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, bumon, &found); r < 0) return R060CalShow(this, r);
    CConv().KanjiCopy(bumonName, b.DeptName, sizeof bumonName - 1);
  }
  m_cal->GroupID = static_cast<int32_t>(group);
  std::memset(m_cal->GroupName, 0, sizeof m_cal->GroupName);
  CConv().KanjiCopy(m_cal->GroupName, name, sizeof m_cal->GroupName - 1);
  m_cal->BumonID = static_cast<int32_t>(bumon);
  std::memcpy(m_cal->BumonName, bumonName, sizeof m_cal->BumonName);
  m_cal->PayForms = forms;
  m_cal->ItemCount = 0;
  std::memset(m_cal->ItemCode, 0, sizeof m_cal->ItemCode);
  // The codes follow the order of m_work, not that of the list box, and stop at kR060MaxItems, the
  // size Move also keeps to.
  for (const StR060CALITEM& e : m_work)
    if (e.Added && m_cal->ItemCount < kR060MaxItems) m_cal->ItemCode[m_cal->ItemCount++] = e.Code;
  EndDialog(IDOK);
}

void ClR060CalD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "R/R060dlg.htm"); }

// Enter goes to the helper instead of closing the dialog; the calculation starts from OnStart.
void ClR060CalD::OnOK() { m_sub->DialogKeyDown(13); }

void ClR060CalD::OnCancel() {
  // Escape goes to the helper first, and the dialog closes only when the helper returns nonzero.
  if (!m_sub || m_sub->DialogKeyDown(27)) EndDialog(IDCANCEL);
}

LRESULT ClR060CalD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
