// Dialog 4061, the bonus settings (see ClR010Dlg.h).
#include "ClR010Dlg.h"

#include <cstdio>
#include <new>

#include "ClGetsujiProc.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClR010Proc.h"
#include "ClR010SetD.h"
#include "ClDataAcr.h"
#include "common/BonusDlg.h"
#include "frame/ScreenMaker.h"
#include "plib/dialogsub.h"
#include "res/R010_res.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"
#include "wlib/mtrxlst.h"

namespace {
constexpr long kFunction = 4010;

// A date of zero or below, or one the converter refuses, gives an empty text, so a round without a
// pay date shows a blank cell and no error. Any nonzero gengo becomes 1.
CString DateText(long ymd, long gengo) {
  CString s;
  if (ymd <= 0 || !CConvYmd().ConvSpDate(s, ymd, 0, gengo ? 1 : 0)) s.Empty();
  return s;
}

// The change broadcast of the screen framework.
void Notify(int32_t bits) {
  // The array lives on this stack frame and only its address travels in the message. That works
  // because SendMessage returns after the receiver has finished; a posted message would arrive
  // with a dead pointer.
  int32_t masks[4] = {0, bits, 0, 0};
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
}

// OnCreate and OnChoose call this once the setting dialog has been accepted and before the
// transaction opens. The send is synchronous, so the open screens have dealt with the message by
// the time the database work starts.
void TellScreens() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessageToDescendants(1245, 0, 0);
}
}  // namespace

// The three commands share one path: m_proc checks the request, ClR010SetD collects and validates
// the input (create and choose only), m_proc writes inside a transaction, then come the follow-up
// notices, the log entry and Redraw. Redraw reloads both the header fields and m_proc's list, so
// the cached latest round, era flag and list rows stay valid only until the next command.
BEGIN_MESSAGE_MAP(ClR010Dlg, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(ClListCtrlSub::kMsgDblClk, OnListDblClk)
  ON_BN_CLICKED(IDC_R010_CREATE, OnCreate)
  ON_BN_CLICKED(IDC_R010_CHOOSE, OnChoose)
  ON_BN_CLICKED(IDC_R010_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_R010_CLOSE, OnClose)
  ON_BN_CLICKED(IDC_R010_HELP, OnHelp)
END_MESSAGE_MAP()

ClR010Dlg::ClR010Dlg(CWnd* parent) : CDialog(IDD_R010, parent) {}

ClR010Dlg::~ClR010Dlg() { delete m_pSub; }

INT_PTR ClR010Dlg::DoModal() {
  // A local object does the switch, so the module's resources stay in force for the whole modal
  // run, including dialogs opened from it, and are restored on return.
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClR010Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Each start-up failure ends here: the message is shown, then EndDialog is called before the
  // dialog has become visible. Returning FALSE lets callers write the failure as a single return.
  auto end = [&](long id) {
    msg->DispErrMsg(this, id, 0, "");
    EndDialog(IDC_R010_CLOSE);
    return FALSE;
  };
  // The nothrow form turns a failed allocation into null, which is what the next test needs; plain
  // new would throw past it.
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R010, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  m_proc.reset(new (std::nothrow) ClR010Proc);
  if (!m_proc) return end(-10000);
  // Only a negative result is a failure here, unlike Redraw below, where any nonzero result ends
  // the dialog. Both values are year and month as yyyymm.
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&m_lLatestYM, &m_lIntroYM); r < 0) return end(r);
  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  char flags[] = "11111";
  m_list.SetParam(look->GetSystemFont(), &colours, 1, flags);
  m_list.SubclassDlgItem(IDC_R010_LIST, this);
  // Four horizontal dialog units equal one average character of the dialog font, so after mapping,
  // unit.right is that width in pixels. The column factors are counts of such characters: at 6
  // pixels, the name column gets 42 * 6 = 252. The 6 also stands in if the mapping yields nothing.
  RECT unit{0, 0, 4, 8};
  ::MapDialogRect(m_hWnd, &unit);
  const int avg = unit.right > 0 ? unit.right : 6;
  const struct {
    const char* name;
    int factor;
  } cols[] = {{"年", 11}, {"回", 6}, {"名称", 42}, {"支給日", 13}, {"処理状況", 10}};
  for (int c = 0; c < 5; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    col.cx = cols[c].factor * avg;
    col.pszText = const_cast<char*>(cols[c].name);
    m_list.InsertColumn(c, &col);
  }
  m_tip.SetToolTip(this, IDC_R010_HINT, 44, 800, 30000, 500);
  // Needs m_proc, the company months and the list columns, so it comes after they have been set
  // up.
  if (long r = Redraw()) return end(r);
  m_list.SetFocus();
  // FALSE tells Windows that the focus has been placed by hand; TRUE would move it to the first
  // control in tab order.
  return FALSE;
}

// Fills the members that the rest of the dialog reads: era flag, total-returns flag, fraction
// setting and the bonus counters. With no current round both header texts are set to empty, which
// also wipes what an earlier call left there.
long ClR010Dlg::Header() {
  StCOMPINFO comp{};
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetCompInfo(&comp); r < 0) return r;
  m_lGengo = comp.GengoHyoji;
  m_lTotalReturns = comp.TotalReturnsFlag;
  m_lHasu = comp.HasuAdjustType;
  if (long r = g->GetBcntInfo(&m_bcnt); r < 0) return r;
  CString current, date;
  // The counter packs year and number as year * 100 + number: 202502 is round 2 of 2025, so the
  // date comes from dates[1]. A number outside 1 to 5 gives date 0 rather than an index out of
  // range, and then a blank pay date.
  if (const long yc = m_bcnt.CurrentBonusCount) {
    StBCLDINFO cal{};
    long found = 0;
    if (long r = g->GetBcldInfo(&cal, yc / 100, &found); r < 0) return r;
    const double dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
    const long ymd = yc % 100 >= 1 && yc % 100 <= 5 ? wp::DateToYmd(dates[yc % 100 - 1]) : 0;
    current = ClR010SetD::RoundText(yc / 100, ymd / 100 % 100, yc % 100, m_lGengo);
    date = DateText(ymd, m_lGengo);
  }
  SetDlgItemText(IDC_R010_CURRENT, current);
  SetDlgItemText(IDC_R010_PAYDATE, date);
  return 0;
}

// Header must run first, because the rows are drawn with its era flag and compared with its
// current round. The list control is emptied only once both loads have succeeded, so a failure
// leaves the old rows on screen.
long ClR010Dlg::Redraw() {
  if (long r = Header()) return r;
  if (long r = m_proc->LoadList()) return r;
  m_list.DeleteAllItems();
  const long latestYear = m_lLatestYM / 100;
  long current = 0;
  const long n = m_proc->GetCount();
  for (long i = 0; i < n; ++i) {
    const StR010LISTDATA& b = *m_proc->GetItem(i);
    CString year, number, name;
    // The era year needs a month, since an era can change within a year; a missing month counts as
    // January.
    if (m_lGengo) year.Format("%4ld年", static_cast<long>(b.Year));
    else year = ClR010SetD::YearText(b.Year * 100L + (b.Month ? b.Month : 1), 0);
    number.Format("%2ld回", static_cast<long>(b.Number));
    DWORD data = 0;
    // Rounds from before the previous year get the first mark, the same limit at which OnChoose
    // refuses. With the latest month 202504, rounds of 2024 and 2025 stay open and 2023 is marked.
    // This test wins over the current-round mark, in which case the selection falls on the top
    // row.
    if (b.Year < latestYear - 1) data = 0x80000001u;
    else if (b.Year * 100L + b.Number == m_bcnt.CurrentBonusCount) data = 0x80000002u, current = i;
    // Rows go in at the index they have in m_proc, and Selected hands a row number back as such an
    // index. Sorting or filtering the control would break that link.
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, static_cast<int>(i), year, 0, 0, 0,
                                      static_cast<LPARAM>(data));
    m_list.SetItemText(row, 1, number);
    m_list.SetItemText(row, 2, b.Name);
    m_list.SetItemText(row, 3, DateText(wp::DateToYmd(b.PayDate), m_lGengo));
    m_list.SetItemText(row, 4, b.Status ? "処理済" : "処理中");
  }
  // An empty list still gets one blank row to carry the selection; Selected rejects it because it
  // compares with m_proc's count.
  if (n == 0) m_list.InsertItem(0, "");
  m_list.SetCurRow(current);
  m_list.SetItemState(static_cast<int>(current), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  GetDlgItem(IDC_R010_DELETE)->EnableWindow(n > 0);
  return 0;
}

// Prefers the highlighted row, then the control's own current row. The result is a valid index for
// m_proc->GetItem or -1.
long ClR010Dlg::Selected() const {
  long row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) row = m_list.GetCurRow();
  return row >= 0 && row < m_proc->GetCount() ? row : -1;
}

// The arguments are queued one by one in a fixed order, name, year, number and optionally the
// date, and InsertLogData must follow them. A pay date of 20251210 goes in as three texts: 2025,
// 12 and 10.
void ClR010Dlg::Log(long event, long kind, const StR010LISTDATA& b, bool withDate) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(b.Name);
  log->SetArray(static_cast<long>(b.Year));
  log->SetArray(static_cast<long>(b.Number));
  if (withDate) {
    const long ymd = wp::DateToYmd(b.PayDate);
    char t[16];
    for (long v : {ymd / 10000, ymd / 100 % 100, ymd % 100}) {
      std::snprintf(t, sizeof t, "%ld", v);
      log->SetArray(t);
    }
  }
  log->InsertLogData(kFunction, event, kind, 0, 0);
}

// The checks after a committed create or choose; their errors are shown
// and leave the committed change as it is.
void ClR010Dlg::AfterCommit(const StR010LISTDATA& round, bool create, const StR010AFTER& after) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const long ymd = wp::DateToYmd(round.PayDate);
  if (after.oldAge) msg->DispNmlMsg(this, 19002, nullptr);
  // Zeroed so that the two frees further down are right on each path, including a read that failed
  // before it touched the record. The blocks that ReadKaigo allocates belong to this method and
  // must outlive the dialog and the updates.
  StGETSUJIKAIGO rec{};
  long r = m_proc->ReadKaigo(ymd, &rec);
  if (r == 0 && (rec.Count40 || rec.Count65)) {
    ClGetuKaiD dlg(this, &rec, m_lGengo, ymd, 1);
    INT_PTR answer = dlg.DoModal();
    // The accepted changes run in a transaction of their own, since the round itself is already
    // committed. Each step runs only if the one before gave 0, and a failure undoes both updates
    // together. Cancelling leaves r at 0 and so reports nothing.
    if (answer == IDOK) {
      r = ClDataAcr::BeginTrans(16);
      ClGetsujiProc g;
      if (r == 0) r = g.UpdateKaigo40(1, rec.Kaigo40, rec.Count40, ymd / 100);
      if (r == 0) r = g.UpdateKaigo65(AfxGetMainWnd(), 1, rec.Kaigo65, rec.Count65, ymd / 100);
      if (r == 0) r = ClDataAcr::CommitTrans(16);
      if (r != 0) ClDataAcr::RollbackTrans(16);
    } else if (answer != IDCANCEL) {
      // Any other answer is taken as a result code, and a negative one is shown below.
      r = static_cast<long>(answer);
    }
  }
  if (rec.Kaigo40) GlobalFree(rec.Kaigo40);
  if (rec.Kaigo65) GlobalFree(rec.Kaigo65);
  if (r < 0) msg->DispErrMsg(this, r, 0, "");
  bool any = false;
  if (long k = m_proc->CheckKenpoKosei(ymd, &any); k < 0) msg->DispErrMsg(this, k, 0, "");
  else if (any) msg->DispNmlMsg(this, 17010, nullptr);
  // Applies just to a new round paid in June 2024. If the count fails, the notice is simply left
  // out.
  if (create && ymd / 100 == 202406) {
    long count = 0;
    if (m_proc->CountReductionTargets(&count) == 0 && count > 0) msg->DispNmlMsg(this, 17012, nullptr);
  }
  Notify(static_cast<int32_t>(0x82003000u));
}

// ProposeNew fills target and prev, the dialog edits target in place, and Create stores what the
// dialog left there. The year and number may therefore differ from those in the first question, as
// the dialog can move the round into the previous year.
void ClR010Dlg::OnCreate() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  StR010LISTDATA target{}, prev{};
  long question = 0;
  const bool hasList = m_proc->GetCount() > 0;
  if (long r = m_proc->ProposeNew(m_lLatestYM, m_bcnt.BonusCountSub, &target, &prev, &question)) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (question == 17001) {
    // The earlier round has a real month. The new one has no settled pay date yet, so its year is
    // named as of December.
    const CString a = ClR010SetD::RoundText(prev.Year, prev.Month, prev.Number, m_lGengo);
    const CString b = ClR010SetD::RoundText(target.Year, 12, target.Number, m_lGengo);
    if (msg->DispNmlMsg(this, 17001, nullptr, a.GetString(), b.GetString()) != IDYES) return;
  } else if (question == 17003) {
    const CString b = ClR010SetD::RoundText(target.Year, 12, target.Number, m_lGengo);
    if (msg->DispNmlMsg(this, 17003, nullptr, b.GetString()) != IDYES) return;
  }
  ClR010SetD set(this, m_proc.get(), 1, &prev, &target, m_lGengo, m_bcnt.CurrentBonusCount, nullptr, m_lLatestYM,
                 m_lIntroYM, m_lHasu);
  set.SetTotalReturns(m_lTotalReturns);
  const INT_PTR answer = set.DoModal();
  if (answer != IDOK) {
    // Negative answers are start-up failures of the dialog, such as -10005; a plain cancel passes
    // silently.
    if (answer < 0) msg->DispErrMsg(this, static_cast<long>(answer), 0, "");
    return;
  }
  TellScreens();
  StR010AFTER after;
  // Without an earlier round a null goes in, so that no status is written for a round that does
  // not exist.
  if (long r = m_proc->Create(target, hasList ? &prev : nullptr, &after)) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  AfterCommit(target, true, after);
  Log(17000, 3, target, false);
  if (long r = Redraw()) msg->DispErrMsg(this, r, 0, "");
}

void ClR010Dlg::OnChoose() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const long n = m_proc->GetCount();
  if (n == 0) {
    msg->DispErrMsg(this, -17003, 0, "");
    return;
  }
  const long row = Selected();
  if (row < 0) return;
  // A copy, so edits in the dialog do not reach m_proc's list; the list changes only when Redraw
  // reloads it.
  StR010LISTDATA target = *m_proc->GetItem(row);
  if (target.Year < m_lLatestYM / 100 - 1) {
    msg->DispErrMsg(this, -17006, 0, "");
    Redraw();
    return;
  }
  // The list runs from newest to oldest, so the next row is the round before this one. The oldest
  // row has no such neighbour and is passed as its own.
  StR010LISTDATA prev = row + 1 < n ? *m_proc->GetItem(row + 1) : target;
  bool changed = false;
  ClR010SetD set(this, m_proc.get(), 0, &prev, &target, m_lGengo, m_bcnt.CurrentBonusCount, &changed, m_lLatestYM,
                 m_lIntroYM, m_lHasu);
  set.SetTotalReturns(m_lTotalReturns);
  const INT_PTR answer = set.DoModal();
  if (answer != IDOK) {
    if (answer < 0) msg->DispErrMsg(this, static_cast<long>(answer), 0, "");
    Redraw();
    return;
  }
  TellScreens();
  StR010AFTER after;
  // The current round passed here is still the one from before the change; Redraw reads the new
  // one afterwards.
  if (long r = m_proc->Choose(target, changed, m_bcnt.CurrentBonusCount, &after)) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  AfterCommit(target, false, after);
  Log(17001, 3, target, true);
  if (long r = Redraw()) msg->DispErrMsg(this, r, 0, "");
}

void ClR010Dlg::OnDelete() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (m_proc->GetCount() == 0) return;
  const long row = Selected();
  bool withData = false;
  // Without a selection the newest round is meant. CheckDelete refuses any index but 0, which is
  // why the lines below can use item 0 whatever row was found.
  if (long r = m_proc->CheckDelete(row < 0 ? 0 : row, m_lLatestYM, &withData)) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (withData && msg->DispNmlMsg(this, 17008, nullptr) != IDYES) return;
  const StR010LISTDATA b = *m_proc->GetItem(0);
  const CString text = ClR010SetD::RoundText(b.Year, b.Month, b.Number, m_lGengo);
  if (msg->DispNmlMsg(this, 17006, nullptr, text.GetString()) != IDYES) return;
  StR010AFTER after;
  if (long r = m_proc->Delete(0, withData, m_bcnt.CurrentBonusCount, m_lLatestYM, &after)) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (after.oldAge) msg->DispNmlMsg(this, 19002, nullptr);
  // Delete leaves this flag set only if its transaction was committed, so a rolled-back deletion
  // sends no broadcast.
  if (after.resetReduction) Notify(0x2000000);
  Log(17002, 4, b, false);
  // A failed reload closes the dialog here, since the control would go on showing the round that
  // has just been deleted.
  if (long r = Redraw()) {
    msg->DispErrMsg(this, r, 0, "");
    EndDialog(IDC_R010_CLOSE);
  }
}

// The list keeps the keys it is given: the four command keys go to the
// commands from wherever the focus is.
BOOL ClR010Dlg::PreTranslateMessage(MSG* msg) {
  // Returning TRUE keeps the key from reaching the list. Alt+F4 arrives as WM_SYSKEYDOWN, so it
  // does not match and still closes the window.
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_F1 || msg->wParam == VK_F4 || msg->wParam == VK_F5 || msg->wParam == VK_F12)) {
    OnFuncKey(msg->wParam, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClR010Dlg::OnListDblClk(WPARAM, LPARAM) {
  OnChoose();
  return 0;
}

void ClR010Dlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "R/R010DLG.htm"); }
void ClR010Dlg::OnClose() { OnCancel(); }

// Enter is handed to the key helper and does not close the dialog, as the base class would.
void ClR010Dlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// Closing reports IDOK whichever way it is done, because each command has already committed its
// own work and there is nothing left to cancel.
void ClR010Dlg::OnCancel() { EndDialog(IDOK); }

// Reached both from the registered key message and directly from PreTranslateMessage.
LRESULT ClR010Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F4) OnDelete();
  if (key == VK_F5) OnChoose();
  if (key == VK_F12) OnCreate();
  return 0;
}

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenR010, ClR010Dlg)
