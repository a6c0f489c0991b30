// The past payroll ledger's dialogs (see ClT050Dlgs.h).
#include "common/ClT050Dlgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/ClT050Proc.h"
#include "Statictip.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "res/T050_res.h"
#include "common/res/T060_res.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

// Both dialogs pass this number to InitDll and test for it in WindowProc, where wParam is compared
// with VK_F1 and VK_F12, so the two uses must stay the same.
constexpr UINT kT050FuncKeyMsg = 1204;
HINSTANCE T050Module() { return WmFindModule("ZAMBTOOL"); }

void T050Error(CWnd* owner, long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, ""); }

// Text beyond 63 bytes is cut to fit the buffer; an empty field gives an empty string.
std::string T050Text(CWnd* dlg, UINT id) {
  char buf[64] = {};
  dlg->GetDlgItemText(id, buf, sizeof buf);
  return buf;
}

}  // namespace

// The two ledgers' conditions templates: ids, hint numbers and help topic.
struct StT050060FNDIDS {
  // The tips follow the order year, show all, hide zero, which OnInitDialog pairs with the three
  // hint ids.
  UINT dlg, year, yearHint, bumon, all, allHint, zero, zeroHint, set;
  long tips[3];
  const char* help;
};

namespace {
// Index 1 is taken for kind 2; any other kind falls back to index 0.
const StT050060FNDIDS kT050FndIds[2] = {
    {IDD_T050_FND, IDC_T050F_YEAR, IDC_T050F_YEARHINT, IDC_T050F_BUMON, IDC_T050F_ALL, IDC_T050F_ALLHINT,
     IDC_T050F_ZERO, IDC_T050F_ZEROHINT, IDC_T050F_SET, {83, 184, 192}, "T/T050FNDD.htm"},
    {IDD_T060_FND, IDC_T060F_YEAR, IDC_T060F_YEARHINT, IDC_T060F_BUMON, IDC_T060F_ALL, IDC_T060F_ALLHINT,
     IDC_T060F_ZERO, IDC_T060F_ZEROHINT, IDC_T060F_SET, {84, 184, 192}, "T/T060FNDD.htm"}};
}  // namespace

// ---- conditions

ClT050FndD::ClT050FndD(CWnd* parent, StT050060FNDCOND* cond, const int* years, int yearCount, int western, int kind)
    : CDialog(kT050FndIds[kind == 2 ? 1 : 0].dlg, parent),
      m_cond(cond),
      m_years(years),
      m_yearCount(yearCount),
      m_western(western),
      m_ids(&kT050FndIds[kind == 2 ? 1 : 0]) {}

// Safe after a failed start too: pointers that OnInitDialog did not reach are still null, and
// deleting null does nothing.
ClT050FndD::~ClT050FndD() {
  for (ClStatictip* t : m_tips) delete t;
  delete m_sub;
}

// The guard has to live until the modal loop ends, because the template is looked up in the
// ZAMBTOOL module rather than the current one.
INT_PTR ClT050FndD::DoModal() {
  AFX_MANAGE_RESOURCES use(T050Module());
  return CDialog::DoModal();
}

BOOL ClT050FndD::OnInitDialog() {
  CDialog::OnInitDialog();
  // The negative code passed to EndDialog becomes DoModal's result, so the caller can tell a
  // failed start from OK or Cancel.
  if (!m_cond) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, T050Module(), m_ids->dlg, kT050FuncKeyMsg, 1214, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  CConvYmd ymd;
  bool ok = m_yearCount > 0;
  // Year 0 means no earlier choice and presets the first entry. Otherwise -1 stands until the loop
  // meets the year: with years {2024, 2023} and Year 2023 it ends as 1. A year not in the list
  // stays -1 and is reported below.
  int selected = m_cond->Year == 0 && ok ? 0 : -1;
  for (int i = 0; i < m_yearCount && ok; ++i) {
    char text[40] = {};
    if (m_western) {
      std::snprintf(text, sizeof text, "%d年", m_years[i]);
    } else {
      short ey = 0, em = 0, ed = 0, era = 0;
      char name[16] = {};
      // 31 December picks the era in force at the end of the year: 2019 becomes 20191231, which
      // lies in Reiwa, not in Heisei.
      ymd.ConvWareki(m_years[i] * 10000 + 1231, &ey, &em, &ed, &era);
      ymd.GetGengoName(era, name);
      std::snprintf(text, sizeof text, "%s%2d年", name, static_cast<int>(ey));
    }
    // Set uses the combo index as an index into m_years, so the list must keep the order of
    // adding; a sorted combo would return the wrong year.
    ok = SendDlgItemMessage(m_ids->year, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)) >= 0;
    if (m_years[i] == m_cond->Year) selected = i;
  }
  if (!ok || selected < 0 ||
      SendDlgItemMessage(m_ids->year, CB_SETCURSEL, static_cast<WPARAM>(selected)) == CB_ERR) {
    T050Error(this, -10006);
    return TRUE;
  }
  // A failure here is shown but does not close the dialog; the year and the two options can still
  // be set.
  if (long r = m_sub->PullMakeList(m_ids->bumon, 5, static_cast<unsigned long>(m_cond->BumonID),
                                   static_cast<unsigned long>(-1), PULL_ZENSHA);
      r != 0)
    T050Error(this, r);
  CheckDlgButton(m_ids->all, m_cond->ShowAll ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_ids->zero, m_cond->HideZero ? BST_CHECKED : BST_UNCHECKED);
  const struct {
    UINT id;
    long tip;
  } tips[3] = {{m_ids->yearHint, m_ids->tips[0]}, {m_ids->allHint, m_ids->tips[1]}, {m_ids->zeroHint, m_ids->tips[2]}};
  for (int i = 0; i < 3; ++i) {
    m_tips[i] = new (std::nothrow) ClStatictip;
    // A hint that could not be allocated is left out, and the dialog works without it.
    if (m_tips[i]) m_tips[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  return TRUE;
}

// Reached from the set button and from F12. It writes the choice into the caller's structure and
// closes the dialog.
void ClT050FndD::Set() {
  const LRESULT sel = SendDlgItemMessage(m_ids->year, CB_GETCURSEL);
  // With nothing chosen the combo returns CB_ERR, which is -1. The test comes before the first
  // write, so the caller's conditions stay whole on this error.
  if (sel < 0 || sel >= m_yearCount) return T050Error(this, -10017);
  m_cond->Year = m_years[sel];
  m_cond->BumonID = m_sub->GetCurCode(m_ids->bumon);
  // Cleared first so that a failed department lookup leaves an empty name rather than the previous
  // department's.
  std::memset(m_cond->BumonName, 0, sizeof m_cond->BumonName);
  if (m_cond->BumonID == 0) {
    std::snprintf(m_cond->BumonName, sizeof m_cond->BumonName, "%s", "全社");
  } else {
    StBUMNINFO b{};
    long n = 0;
    if (ClGyomuMgr::Instance()->GetBumnInfo(&b, m_cond->BumonID, &n) == 0)
      std::snprintf(m_cond->BumonName, sizeof m_cond->BumonName, "%s", b.DeptName);
  }
  m_cond->ShowAll = IsDlgButtonChecked(m_ids->all) == BST_CHECKED;
  m_cond->HideZero = IsDlgButtonChecked(m_ids->zero) == BST_CHECKED;
  // Calls the base class directly, since this class's own OnOK does not close the dialog.
  CDialog::OnOK();
}

// Enter arrives as IDOK. It is handed to the helper as a key press, so Enter in a field does not
// accept the conditions by itself.
void ClT050FndD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

// While CheckPullDown reports an open list the cancel is dropped and the dialog stays.
void ClT050FndD::OnCancel() {
  if (m_sub && m_sub->CheckPullDown()) return;
  CDialog::OnCancel();
}

BOOL ClT050FndD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == m_ids->set) return Set(), TRUE;
  if (code == BN_CLICKED && id == IDC_T050_HELP) return ClHelpMgr::DispTopic("CORVEL.chm", m_ids->help), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClT050FndD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kT050FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", m_ids->help);
    if (wParam == VK_F12) Set();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- create

// The two ledgers' create templates: ids, the highest period and help.
struct StT050060MAKIDS {
  UINT dlg, name, code, year, period, toYear, toPeriod, start;
  // Besides limiting the period field, maxPeriod tells the two uses apart: 12 means months, any
  // other value a payment number.
  long maxPeriod;
  const char* help;
};

namespace {
const StT050060MAKIDS kT050MakIds[2] = {
    {IDD_T050_MAK, IDC_T050M_NAME, IDC_T050M_CODE, IDC_T050M_YEAR, IDC_T050M_MONTH, IDC_T050M_TOYEAR,
     IDC_T050M_TOMONTH, IDC_T050M_START, 12, "T/T050MAKD.htm"},
    {IDD_T060_MAK, IDC_T060M_NAME, IDC_T060M_CODE, IDC_T060M_YEAR, IDC_T060M_COUNT, IDC_T060M_TOYEAR,
     IDC_T060M_TOCOUNT, IDC_T060M_START, 5, "T/T060MAKD.htm"}};
}  // namespace

// Delegates with kind 1 and sets m_proc afterwards; the other constructor leaves it null.
ClT050MakD::ClT050MakD(CWnd* parent, ClT050Proc* proc, long shainId, const char* name, long toYM, long* fromYM,
                       int western)
    : ClT050MakD(parent, shainId, name, toYM, fromYM, western, 1) {
  m_proc = proc;
}

// The name and result pointers are kept, not copied, so what they point to must outlive the
// dialog.
ClT050MakD::ClT050MakD(CWnd* parent, long shainId, const char* name, long toKey, long* fromKey, int western, int kind)
    : CDialog(kT050MakIds[kind == 2 ? 1 : 0].dlg, parent),
      m_proc(nullptr),
      m_shainId(shainId),
      m_name(name),
      m_toYM(toKey),
      m_fromYM(fromKey),
      m_western(western),
      m_ids(&kT050MakIds[kind == 2 ? 1 : 0]) {}

// The month before the target: 202405 gives 202404, and 202401 gives (2024 - 1) * 100 + 12 =
// 202312.
long ClT050MakD::DefaultSource() const { return m_toYM % 100 == 1 ? (m_toYM / 100 - 1) * 100 + 12 : m_toYM - 1; }

void ClT050MakD::Store(long from) {
  *m_fromYM = from;
  CDialog::OnOK();
}

ClT050MakD::~ClT050MakD() { delete m_sub; }

INT_PTR ClT050MakD::DoModal() {
  AFX_MANAGE_RESOURCES use(T050Module());
  return CDialog::DoModal();
}

// Formats the whole year-month and cuts its last three bytes, so the conversion must end in a
// month part of exactly that length. Shorter text counts as failure.
bool ClT050MakD::YearText(long ym, char* out, size_t size) {
  CConvYmd ymd;
  char text[64] = {};
  if (!ymd.ConvYMFromSeirekiYM(ym, m_western ? 1 : 0, 0, text)) return false;
  const size_t n = std::strlen(text);
  if (n < 3) return false;
  text[n - 3] = 0;  // the month part
  std::snprintf(out, size, "%s", text);
  return true;
}

BOOL ClT050MakD::OnInitDialog() {
  CDialog::OnInitDialog();
  // The processing object is required for the monthly dialog alone, because Start reads the
  // company settings through it.
  if ((!m_proc && m_ids->maxPeriod == 12) || !m_fromYM) return EndDialog(-10007), FALSE;
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, T050Module(), m_ids->dlg, kT050FuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  SendDlgItemMessage(m_ids->year, EM_LIMITTEXT, 4);
  SendDlgItemMessage(m_ids->period, EM_LIMITTEXT, 2);
  char text[64];
  std::snprintf(text, sizeof text, "%06ld", m_shainId);
  SetDlgItemText(m_ids->code, text);
  SetDlgItemText(m_ids->name, m_name ? m_name : "");
  // Both year texts are made before the first date field is filled, so a failed conversion leaves
  // the date fields as the template has them.
  const long from = DefaultSource();
  char year[64], month[8];
  if (!YearText(from, year, sizeof year)) return T050Error(this, -10007), TRUE;
  std::snprintf(month, sizeof month, "%ld", from % 100);
  char toYear[64], toMonth[8];
  if (!YearText(m_toYM, toYear, sizeof toYear)) return T050Error(this, -10007), TRUE;
  std::snprintf(toMonth, sizeof toMonth, "%ld", m_toYM % 100);
  SetDlgItemText(m_ids->toYear, toYear);
  SetDlgItemText(m_ids->toPeriod, toMonth);
  SetDlgItemText(m_ids->year, year);
  SetDlgItemText(m_ids->period, month);
  return TRUE;
}

// The year text rewritten from the date it reads as (31 December without
// a month), or emptied when it reads as none.
void ClT050MakD::NormaliseYear() {
  // Year "2024" with month "5" is read as 2024/5/01, giving 20240501 and then 202405 for YearText;
  // without a month it is 2024/12/31.
  const std::string year = T050Text(this, m_ids->year), month = T050Text(this, m_ids->period);
  // A bonus payment number says nothing of the date.
  const std::string date = year + (month.empty() || m_ids->maxPeriod != 12 ? "/12/31" : "/" + month + "/01");
  CConvYmd ymd;
  LONG ymdValue = 0;
  char out[64] = {};
  if (year.empty() || !ymd.ConvSeireki(&ymdValue, date.c_str()) || !YearText(ymdValue / 100, out, sizeof out))
    out[0] = 0;
  SetDlgItemText(m_ids->year, out);
}

// The checks run from the source month to the target month. A failed lookup, no source record or
// no pay date stops the copy; the last two messages are warnings, after which the month is still
// handed back.
void ClT050MakD::Start() {
  const std::string year = T050Text(this, IDC_T050M_YEAR), month = T050Text(this, IDC_T050M_MONTH);
  CConvYmd ymd;
  LONG date = 0;
  // An unreadable year counts as 0, so the key holds just the month and the lookup below decides;
  // 2024 and 5 give 202405.
  const long y = ymd.ConvSeireki(&date, (year + "/01/01").c_str()) ? date / 10000 : 0;
  const long from = y * 100 + std::atol(month.c_str());
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPHEDINFO h{};
  long n = 0;
  if (long r = g->GetPhedInfo(&h, from, m_shainId, &n); r < 0) return T050Error(this, r);
  if (n == 0) {
    T050Error(this, -27403);
    GetDlgItem(IDC_T050M_YEAR)->SetFocus();
    return;
  }
  StPCNTINFO c{};
  if (long r = g->GetPcntInfo(&c, h.GroupID, &n); r < 0) return T050Error(this, r);
  StPCLDINFO cal{};
  long calRows = 0;
  if (long r = g->GetPcldInfo(&cal, h.GroupID, m_toYM / 100, &calRows); r != 0) return T050Error(this, r);
  // The twelve pay dates are reached by stepping from PayDate1, so they must lie in month order:
  // target 202405 reads index 4. The group is the source month's, the calendar year the target's.
  if (calRows == 0 || (&cal.PayDate1)[m_toYM % 100 - 1] == 0) {
    ClMsgMgr::Instance()->DispNmlMsg(this, 27401, nullptr, static_cast<int>(h.GroupID), c.GroupName);
    return;
  }
  StSHEDINFO e{};
  if (long r = g->GetShedInfo(&e, m_shainId, &n); r != 0) return T050Error(this, r);
  ClFixedTaxReductionMgr* f = ClFixedTaxReductionMgr::Instance();
  f->SetCalcInfo(0);
  const long within = f->CheckSelWithinPeriod(m_toYM, h.ShainID);
  if (within < 0) return T050Error(this, within);
  if (within == 0 && e.TaxReductionCount > 0)
    ClMsgMgr::Instance()->DispNmlMsg(this, 27402, nullptr, static_cast<int>(m_toYM % 100));
  // Warns when the source month holds this deduction and the target is before 202604, or is 202604
  // with ShahoChoshuHoho 0; from 202605 on there is no warning.
  if (h.KodomoShienKinShain > 0 && (m_toYM < 202604 || (m_toYM == 202604 && m_proc->Company().ShahoChoshuHoho == 0)))
    ClMsgMgr::Instance()->DispNmlMsg(this, 27403, nullptr);
  *m_fromYM = from;
  CDialog::OnOK();
}

void ClT050MakD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT050MakD::OnCancel() { CDialog::OnCancel(); }

BOOL ClT050MakD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == m_ids->start) return Start(), TRUE;
  if (code == BN_CLICKED && id == IDC_T050_HELP) return ClHelpMgr::DispTopic("CORVEL.chm", m_ids->help), TRUE;
  // Selecting the whole text on entry lets typing replace the old value.
  if (code == EN_SETFOCUS && (id == m_ids->year || id == m_ids->period))
    return SendDlgItemMessage(id, EM_SETSEL, 0, -1), TRUE;
  if (code == EN_KILLFOCUS && id == m_ids->period) {
    const std::string m = T050Text(this, m_ids->period);
    const long v = std::atol(m.c_str());
    // Text that is not a number reads as 0 and is emptied like an out-of-range value, such as 13
    // for a month. The year is rewritten afterwards because its date is built with the month.
    if (!m.empty() && (v <= 0 || v > m_ids->maxPeriod)) SetDlgItemText(m_ids->period, "");
    NormaliseYear();
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id == m_ids->year) return NormaliseYear(), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClT050MakD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kT050FuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", m_ids->help);
    if (wParam == VK_F12) Start();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
