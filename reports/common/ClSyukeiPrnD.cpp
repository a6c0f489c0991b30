// The print-detail dialogs (see ClSyukeiPrnD.h): the print-range block and
// the dialog of the item pages. The item rows carry their key, value kind
// and order behind the visible name, so a list read back is rebuilt from
// the rows alone.
#include "ClSyukeiPrnD.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "k020/res/K020_res.h"
#include "k030/res/K030_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/conv.h"

// One row of control ids, tip numbers and message numbers per dialog, so that the same dialog code
// serves both item-page dialogs. An id of 0 stands for a control the dialog does not have; the
// code tests for it before use.
struct ClSyukeiPrnD2::Ids {
  bool bonus;
  UINT tmpl;
  HaniIds hani;
  Common common;
  UINT cat[4], outLabel, out, toIn, toOut, inLabel, in, renzoku, shubetsu, set;
  // The index is shared with the tips array and the m_pTip slots in OnInitDialog, so the order
  // must stay the same in all three places.
  UINT hint[4];  // items, arrangement, range, subtitle (0: none)
  // tipHani is picked by the display order: index 1 for order 1, index 2 for order 2, index 0 for
  // anything else.
  long tipItem, tipArrange, tipHani[3], tipSub;
  long noKintai;
};

namespace {

// The values are matched to the fields of Ids by position. A field added to or moved in Ids,
// HaniIds or Common needs the same change in both tables.
const ClSyukeiPrnD2::Ids kK020PrnD2 = {
    false, IDD_K020_PRND2,
    {IDC_K020P_HANI, IDC_K020P_HINT_HANI, IDC_K020P_ALL, IDC_K020P_RANGE, IDC_K020P_FROM, IDC_K020P_SEP, IDC_K020P_TO,
     IDC_K020P_SEL, IDC_K020P_LIST, -25108, -25100, -25107},
    {IDC_K020P_SUBTITLE, IDC_K020P_SUBTEXT, IDC_K020P_ZENGETSU, "K/k020prnd.htm"},
    {IDC_K020P_KINTAI, IDC_K020P_SHIKYU, IDC_K020P_KOJO, IDC_K020P_SONOTA}, IDC_K020P_OUT_LABEL, IDC_K020P_OUT,
    IDC_K020P_TO_IN, IDC_K020P_TO_OUT, IDC_K020P_IN_LABEL, IDC_K020P_IN, IDC_K020P_RENZOKU, IDC_K020P_SHUBETSU,
    IDC_K020P_SET,
    {IDC_K020P_HINT_ITEM, IDC_K020P_HINT_ARRANGE, IDC_K020P_HINT_HANI, IDC_K020P_HINT_SUB},
    144, 56, {57, 100, 101}, 104, -25109};

// The subtitle ids are 0 here, which makes DispSubTitle, SaveSubTitle and EnableSubTitle return at
// once, and the 0 in the last hint slot means that no subtitle tip is created.
const ClSyukeiPrnD2::Ids kK030PrnD2 = {
    true, IDD_K030_PRND2,
    {IDC_K030P_HANI, IDC_K030P_HINT_HANI, IDC_K030P_ALL, IDC_K030P_RANGE, IDC_K030P_FROM, IDC_K030P_SEP, IDC_K030P_TO,
     IDC_K030P_SEL, IDC_K030P_LIST, -25210, -25200, -25209},
    {0, 0, 0, "K/k030prnd.htm"},
    {IDC_K030P_KINTAI, IDC_K030P_SHIKYU, IDC_K030P_KOJO, IDC_K030P_SONOTA}, IDC_K030P_OUT_LABEL, IDC_K030P_OUT,
    IDC_K030P_TO_IN, IDC_K030P_TO_OUT, IDC_K030P_IN_LABEL, IDC_K030P_IN, IDC_K030P_RENZOKU, IDC_K030P_SHUBETSU,
    IDC_K030P_SET,
    {IDC_K030P_HINT_ITEM, IDC_K030P_HINT_ARRANGE, IDC_K030P_HINT_HANI, 0},
    145, 63, {64, 102, 103}, 0, -25211};

HINSTANCE PrnDModule() { return WmFindModule("ZAMBSUM"); }

// Trailing blanks off.
std::string PrnDTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Leading blanks go as well: "  A01 " gives "A01", and a string of blanks alone gives an empty
  // one, since substr at the very end is allowed.
  size_t at = 0;
  while (at < s.size() && s[at] == ' ') ++at;
  return s.substr(at);
}

}  // namespace

// ---- the print-range block --------------------------------------------------

ClSyukeiPrnBase::ClSyukeiPrnBase(UINT tmpl, CWnd* parent, const HaniIds& ids, const Common& common,
                                 StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon, StSYUKEISUBTITLE* sub, long jun,
                                 long from, long to, long kind)
    : CDialog(tmpl, parent), m_nTmpl(tmpl), m_hani(ids), m_common(common), m_pSubTitle(sub), m_nFrom(from), m_nTo(to),
      m_pShain(shain), m_pBumon(bumon), m_nJun(jun), m_nKind(kind), m_nMode(HaniMode(jun, kind)) {
  // A mode whose data is absent falls back to 0. This lets the range methods use m_pBumon in mode
  // 2 and m_pShain in mode 1 without testing the pointer again.
  if (m_nMode == 2 && !bumon) m_nMode = 0;
  if (m_nMode == 1 && !shain) m_nMode = 0;
}

// The dialog owns its tips and its CDialogSub; the item, employee, department and subtitle
// structures belong to the caller and are not freed here.
ClSyukeiPrnBase::~ClSyukeiPrnBase() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pSub;
}

// The dialog template is looked up under the resources of PrnDModule(), so the switch has to come
// before CDialog::DoModal loads it.
INT_PTR ClSyukeiPrnBase::DoModal() {
  AFX_MANAGE_RESOURCES use(PrnDModule());
  return CDialog::DoModal();
}

namespace {
// One switch for all dialogs of the process; it stays as set until FailReadBackForTest changes it.
bool g_syukeiPrnReadBackFails = false;
}  // namespace

// While on, reading a list box back throws bad_alloc at its first row, which drives the dialogs
// into their -10000 exit. Empty boxes have no row to fail on.
void ClSyukeiPrnBase::FailReadBackForTest(bool on) { g_syukeiPrnReadBackFails = on; }
bool ClSyukeiPrnBase::ReadBackFails() { return g_syukeiPrnReadBackFails; }

// Chooses what the range block works on: 0 nothing, 1 employees, 2 departments. For example, order
// 0 with kind 3 gives 1, order 1 with kind 3 gives 2, order 1 with kind 2 gives 1, and order 2
// with kind 2 gives 0.
int ClSyukeiPrnBase::HaniMode(long jun, long kind) {
  if (kind == 4) return 1;  // the tax-reduction record lists employees in any order
  if (jun == 0) return kind >= 0 && kind <= 3 ? 1 : 0;
  if (kind == 3) return 2;
  return jun == 1 && kind == 2 ? 1 : 0;
}

// Must run after CDialog::OnInitDialog, when the controls exist, and before anything that calls
// CheckList, which goes through m_pSub. On false the dialog has already been told to end, so the
// caller returns without touching the controls further.
bool ClSyukeiPrnBase::InitBase() {
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    EndDialog(-10000);
    return false;
  }
  CenteringDialog(this);
  // The message numbers given here are the ones WindowProc listens for: kFuncKeyMsg for function
  // keys and kCheckMsg for changed check buttons. A zero result counts as failure.
  if (!m_pSub->InitDll(this, PrnDModule(), m_nTmpl, kFuncKeyMsg, kPullMsg, kCheckMsg, 0, 0, 1)) {
    EndDialog(-10005);
    return false;
  }
  return true;
}

void ClSyukeiPrnBase::Show(long id) { ClMsgMgr::Instance()->DispErrMsg(this, id, 0, ""); }

void ClSyukeiPrnBase::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

// Enables the two move buttons of a list pair. Each button needs a row in the list it takes from,
// and allowed set to false turns both off. Call it after every change to the rows, because it goes
// by the current counts.
void ClSyukeiPrnBase::SetPairState(UINT out, UINT in, UINT toIn, UINT toOut, bool allowed) {
  auto* o = GetDlgItemAs<CListBox>(static_cast<int>(out));
  auto* i = GetDlgItemAs<CListBox>(static_cast<int>(in));
  CWnd* a = GetDlgItem(static_cast<int>(toIn));
  CWnd* b = GetDlgItem(static_cast<int>(toOut));
  if (!o || !i || !a || !b) return;
  const bool ea = allowed && o->GetCount() > 0, eb = allowed && i->GetCount() > 0;
  // A button about to be disabled hands the focus to the other first.
  CWnd* focus = GetFocus();
  // A disabled window that keeps the focus would swallow the keyboard. If the last row has just
  // left the out list, ea is false and eb true, so the focus goes from toIn to toOut before toIn
  // is disabled.
  if (!ea && focus == a && eb) b->SetFocus();
  if (!eb && focus == b && ea) a->SetFocus();
  a->EnableWindow(ea);
  b->EnableWindow(eb);
}

// Enter is handed on as key 13 instead of reaching CDialog::OnOK, which would close the dialog
// with IDOK before anything was checked or saved. The IDOK exit is taken in OnSettei.
void ClSyukeiPrnBase::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// Turns the two private messages into calls on the dialog. F1 opens the help topic and F12 runs
// the OnSettei of the derived class, the same method as its set button; other function keys are
// swallowed.
LRESULT ClSyukeiPrnBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", m_common.topic);
    else if (wParam == VK_F12) OnSettei();
    return 0;
  }
  if (message == kCheckMsg) {
    OnCheckChange();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Handles the commands both kinds of dialog share. True means the command is finished. The focus
// notifications do their work but still return false, so that the caller passes them on to
// CDialog::OnCommand.
bool ClSyukeiPrnBase::CommonCommand(UINT id, UINT code) {
  const Common& c = m_common;
  // 9 is the value of the Win32 id IDHELP.
  if (code == BN_CLICKED && id == 9) return ClHelpMgr::DispTopic("CORVEL.chm", c.topic), true;
  if (code == BN_CLICKED && c.subtitle && id == c.subtitle) return EnableSubTitle(), true;
  if (code == BN_CLICKED && c.zengetsu && id == c.zengetsu && m_pSubTitle) {
    // The default text of the period for the new flag, over what was typed.
    m_pSubTitle->nZengetsuFlag = Checked(c.zengetsu);
    long gengou = 0;
    ClGyomuMgr::Instance()->GetGengou(&gengou);
    ClSyukeiProc::MakeSubTitle(m_pSubTitle, m_nFrom, m_nTo, gengou ? 1 : 0);
    SetDlgItemText(static_cast<int>(c.subtext), m_pSubTitle->strSubTitle.c_str());
    return true;
  }
  if (code == EN_SETFOCUS && (id == m_hani.from || id == m_hani.to || (c.subtext && id == c.subtext)))
    SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
  // Leaving a range field normalises what was typed; the returned value is not needed here, only
  // the rewritten text.
  if (code == EN_KILLFOCUS && (id == m_hani.from || id == m_hani.to) && m_nMode != 0) GetEditCode(id);
  return false;
}

// Shows the stored subtitle settings. It has to come before EnableSubTitle, which decides by the
// check box that is set here.
void ClSyukeiPrnBase::DispSubTitle() {
  const Common& c = m_common;
  if (!c.subtitle || !m_pSubTitle) return;
  CheckDlgButton(static_cast<int>(c.subtitle), m_pSubTitle->nSubTitleFlag ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(c.zengetsu), m_pSubTitle->nZengetsuFlag ? BST_CHECKED : BST_UNCHECKED);
  // EM_LIMITTEXT restricts typing only; text put in by SetDlgItemText is not cut by it.
  SendDlgItemMessage(static_cast<int>(c.subtext), EM_LIMITTEXT, 40, 0);
  if (m_pSub) m_pSub->SetFep(c.subtext, 0, 3, 4, 0, 0);
  SetDlgItemText(static_cast<int>(c.subtext), m_pSubTitle->strSubTitle.c_str());
}

// The text is stored whether or not the subtitle box is checked, so switching the subtitle off
// does not lose it.
void ClSyukeiPrnBase::SaveSubTitle() {
  const Common& c = m_common;
  if (!c.subtitle || !m_pSubTitle) return;
  m_pSubTitle->nSubTitleFlag = Checked(c.subtitle);
  m_pSubTitle->nZengetsuFlag = Checked(c.zengetsu);
  CString text;
  GetDlgItemText(static_cast<int>(c.subtext), text);
  m_pSubTitle->strSubTitle = text.GetString();
}

// The text field and the zengetsu box follow the subtitle check box. Runs at start through
// SetCtrlState and again on each click on that box.
void ClSyukeiPrnBase::EnableSubTitle() {
  const Common& c = m_common;
  if (!c.subtitle) return;
  const BOOL on = Checked(c.subtitle);
  for (UINT id : {c.subtext, c.zengetsu})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

// Gives exactly 1 or 0, so the result can serve as a BOOL or be stored as a flag; the
// indeterminate state counts as 0.
int ClSyukeiPrnBase::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0; }

// The check list is taken from m_pSub, not from GetDlgItem, so the result is null until InitBase
// has set m_pSub. Callers test for null.
CCheckListBox* ClSyukeiPrnBase::CheckList() const {
  if (m_pSub)
    if (void* l = m_pSub->GetListBoxObject(m_hani.list)) return static_cast<CCheckListBox*>(l);
  return nullptr;
}

// Fills the check list, the from and to fields and the three radio buttons from the stored choice:
// 0 all, 1 selected rows, 2 range. Rows are appended without clearing the list, so it is meant to
// run once per opening.
void ClSyukeiPrnBase::DispPrnHani() {
  CCheckListBox* list = CheckList();
  char text[160];
  int choice = 0;
  if (m_nMode == 1) {
    choice = m_pShain->nPrnKbn;
    const auto* rows = m_pShain->hShainList ? static_cast<const StSYUKEISHAINLIST*>(::GlobalLock(m_pShain->hShainList)) : nullptr;
    // Row i of the list is employee i. CheckPrnHani and SavePrnHani count on this index, so no
    // employee may be skipped or reordered here.
    for (int32_t i = 0; rows && list && i < m_pShain->nShainCnt; ++i) {
      // Code 123 is shown as "000123", two blanks and the name.
      std::snprintf(text, sizeof text, "%06ld  %-30s", static_cast<long>(rows[i].ShainCode), rows[i].Name);
      const int at = list->AddString(text);
      // Stored marks are shown only if the last choice was the selection; after "all" or a range
      // the marks in pPrnFlag come from that choice, so the rows start unchecked.
      list->SetCheck(at, choice == 1 && m_pShain->pPrnFlag && m_pShain->pPrnFlag[i] ? 1 : 0);
    }
    long from = 0, to = 0;
    bool show = true;
    if (choice == 2) from = m_pShain->nHaniFrom, to = m_pShain->nHaniTo;
    else if (rows && m_pShain->nShainCnt > 0) from = rows[0].ShainCode, to = rows[m_pShain->nShainCnt - 1].ShainCode;
    else show = false;
    // The last read of rows lies above; the pointer is not valid to use once the handle is
    // unlocked.
    if (m_pShain->hShainList) ::GlobalUnlock(m_pShain->hShainList);
    for (auto [id, v] : {std::pair{m_hani.from, from}, std::pair{m_hani.to, to}}) {
      std::snprintf(text, sizeof text, "%06ld", v);
      SetDlgItemText(static_cast<int>(id), show ? text : "");
      SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, 6, 0);
    }
  } else if (m_nMode == 2) {
    // The same three radio buttons serve employees and departments, so mode 2 gives them
    // department captions.
    SetDlgItemText(static_cast<int>(m_hani.all), "表示部門全てを印刷する(&I)");
    SetDlgItemText(static_cast<int>(m_hani.range), "部門を範囲指定で印刷する(&9)");
    SetDlgItemText(static_cast<int>(m_hani.sel), "印刷する部門を選択する(&N)");
    choice = m_pBumon->nPrnKbn;
    // One department entry can yield two rows, one for bit 1 and one for bit 2 of LineBits.
    // SavePrnHani walks the same bits in the same order to find the rows again, so a change to the
    // rows here needs the same change there.
    for (int32_t k = 0; list && k < m_pBumon->nBumonCnt; ++k) {
      const StSYUKEIBUMONLIST& e = m_pBumon->pBumonList[k];
      // Appends whatever text holds at the moment of the call; the row is checked if the stored
      // choice was the selection and SelBits has the bit that the row stands for.
      const auto add = [&](uint8_t bit) {
        const int at = list->AddString(text);
        list->SetCheck(at, choice == 1 && (e.SelBits & bit) ? 1 : 0);
      };
      // Entry 0 is the grand total and takes exactly one row. SavePrnHani takes that row only for
      // bit 8, so entry 0 must carry bit 8 and neither 1 nor 2 in LineBits.
      if (k == 0) {
        std::snprintf(text, sizeof text, "%s", "        総計");
        add(8);
        continue;
      }
      const char* indent = e.Level == 2 || e.Level == 3 ? "   " : "";
      // Levels 3 and 2 have their own labels; any other value is shown as the top level.
      const char* label = e.Level == 3 ? "＜小部門＞" : e.Level == 2 ? "＜中部門＞" : "＜大部門＞";
      const char* name = e.Name ? e.Name : "";
      if (e.LineBits & 1) {
        std::snprintf(text, sizeof text, "%04ld  %s%s %s", static_cast<long>(e.BumonCode), indent, name, label);
        add(1);
      }
      // The second row of a department sets its name three columns further in than the first. Code
      // 12 at level 2 with bits 1 and 2 gives "0012", two blanks, indent, name and label, then
      // "0012", five blanks, indent and name without a label.
      if (e.LineBits & 2) {
        if (e.BumonCode == 0) std::snprintf(text, sizeof text, "%04ld  %s%s ＜大部門＞", 0L, indent, name);
        else if (e.Level == 3)
          std::snprintf(text, sizeof text, "%04ld     %s%s ＜小部門＞", static_cast<long>(e.BumonCode), indent, name);
        else std::snprintf(text, sizeof text, "%04ld     %s%s", static_cast<long>(e.BumonCode), indent, name);
        add(2);
      }
    }
    long from = 0, to = 0;
    bool show = true;
    if (choice == 2) from = m_pBumon->nHaniFrom, to = m_pBumon->nHaniTo;
    else if (m_pBumon->nBumonCnt > 1)
      from = m_pBumon->pBumonList[1].BumonCode, to = m_pBumon->pBumonList[m_pBumon->nBumonCnt - 1].BumonCode;
    else show = false;
    for (auto [id, v] : {std::pair{m_hani.from, from}, std::pair{m_hani.to, to}}) {
      std::snprintf(text, sizeof text, "%04ld", v);
      SetDlgItemText(static_cast<int>(id), show ? text : "");
      SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, 4, 0);
    }
  }
  if (m_nMode == 0) choice = 0;
  else if (CWnd* r = GetDlgItem(static_cast<int>(m_hani.range))) r->EnableWindow(TRUE);
  // The array is ordered by the stored choice values, so index 1 is the selection and index 2 the
  // range.
  const UINT radios[3] = {m_hani.all, m_hani.sel, m_hani.range};
  for (int i = 0; i < 3; ++i) CheckDlgButton(static_cast<int>(radios[i]), i == choice ? BST_CHECKED : BST_UNCHECKED);
  if (m_nMode != 0) SetPrnHaniState();
}

// The check list is usable only under "selected" and the range fields only under "range". It reads
// the radio buttons, so they must be set before the call.
void ClSyukeiPrnBase::SetPrnHaniState() {
  if (m_nMode == 0) return;
  if (CWnd* l = GetDlgItem(static_cast<int>(m_hani.list))) l->EnableWindow(Checked(m_hani.sel));
  for (UINT id : {m_hani.from, m_hani.to, m_hani.sep})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(Checked(m_hani.range));
}

// Reads a code field and writes the value back with leading zeros. Empty, negative or partly
// numeric input becomes 0: in mode 1 "12" gives 12 and shows "000012", while "12a" gives 0 and
// shows "000000". Mode 2 pads to four digits.
long ClSyukeiPrnBase::GetEditCode(UINT id) {
  CString text;
  GetDlgItemText(static_cast<int>(id), text);
  const char* s = text.GetString();
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!end || end == s || *end != '\0' || v < 0) v = 0;
  char out[16];
  std::snprintf(out, sizeof out, m_nMode == 2 ? "%04ld" : "%06ld", v);
  SetDlgItemText(static_cast<int>(id), out);
  return v;
}

// Reads the radio buttons as 0 all, 1 selected or 2 range; no button set counts as all. The bounds
// are filled for a range and are 0 otherwise. For a range the fields are also rewritten by
// GetEditCode.
int ClSyukeiPrnBase::Choice(long* from, long* to) {
  *from = *to = 0;
  if (Checked(m_hani.all)) return 0;
  if (Checked(m_hani.sel)) return 1;
  if (Checked(m_hani.range)) {
    *from = GetEditCode(m_hani.from), *to = GetEditCode(m_hani.to);
    return 2;
  }
  return 0;
}

// Decides whether the present choice would print at least one row, and changes none of the stored
// settings. On refusal it shows the message and puts the focus where the user can correct the
// input.
bool ClSyukeiPrnBase::CheckPrnHani() {
  if (m_nMode == 0) return true;
  long from = 0, to = 0;
  const int choice = Choice(&from, &to);
  // Returns false in every case, so that a caller can show the message, move the focus and leave
  // in one statement.
  const auto fail = [&](long id, UINT focus) {
    Show(id);
    if (CWnd* f = GetDlgItem(static_cast<int>(focus))) f->SetFocus();
    return false;
  };
  // Equal bounds are a valid range of one code. This test comes before the counting so that
  // reversed bounds get their own message instead of the one for an empty result.
  if (choice == 2 && to < from) return fail(m_hani.badRange, m_hani.from);
  long count = 0;
  CCheckListBox* list = CheckList();
  if (choice == 0) {
    // "All" passes without looking at the lists.
    count = 1;
  } else if (choice == 1) {
    const int rows = list ? list->GetCount() : 0;
    const int limit = m_nMode == 1 ? std::min(rows, int(m_pShain->nShainCnt)) : rows;
    for (int i = 0; i < limit; ++i) count += list->GetCheck(i) ? 1 : 0;
  } else if (m_nMode == 1) {
    const auto* rows = m_pShain->hShainList ? static_cast<const StSYUKEISHAINLIST*>(::GlobalLock(m_pShain->hShainList)) : nullptr;
    // Both bounds are included and each match adds 1: codes 10, 20 and 30 with the range 15 to 30
    // count as 2.
    for (int32_t i = 0; rows && i < m_pShain->nShainCnt; ++i) count += rows[i].ShainCode >= from && rows[i].ShainCode <= to;
    if (rows) ::GlobalUnlock(m_pShain->hShainList);
  } else {
    // Starts at 1 so that the grand total, which is printed with any range, does not make an empty
    // range look filled.
    for (int32_t k = 1; k < m_pBumon->nBumonCnt; ++k)
      count += m_pBumon->pBumonList[k].BumonCode >= from && m_pBumon->pBumonList[k].BumonCode <= to;
  }
  if (count == 0)
    return fail(m_nMode == 1 ? m_hani.noShain : m_hani.noBumon,
                choice == 0 ? m_hani.all : choice == 1 ? m_hani.list : m_hani.from);
  return true;
}

// Writes the choice, the bounds, the mark of each row and the number of marked rows into the
// caller's structure. It does not validate; OnSettei calls CheckPrnHani first.
void ClSyukeiPrnBase::SavePrnHani() {
  if (m_nMode == 0) return;
  long from = 0, to = 0;
  const int choice = Choice(&from, &to);
  CCheckListBox* list = CheckList();
  if (m_nMode == 1) {
    StSYUKEIPRNSHAIN& s = *m_pShain;
    s.nPrnKbn = choice, s.nHaniFrom = static_cast<int32_t>(from), s.nHaniTo = static_cast<int32_t>(to);
    const auto* rows = s.hShainList ? static_cast<const StSYUKEISHAINLIST*>(::GlobalLock(s.hShainList)) : nullptr;
    int32_t n = 0;
    // Every choice is reduced to the same marks, one byte per employee, so pPrnFlag needs room for
    // nShainCnt bytes. If it is null, nothing is marked and the count becomes 0.
    for (int32_t i = 0; s.pPrnFlag && i < s.nShainCnt; ++i) {
      uint8_t mark = 1;
      if (choice == 1) mark = list && i < list->GetCount() && list->GetCheck(i) ? 1 : 0;
      else if (choice == 2) mark = rows && rows[i].ShainCode >= from && rows[i].ShainCode <= to ? 1 : 0;
      s.pPrnFlag[i] = mark;
      n += mark;
    }
    if (rows) ::GlobalUnlock(s.hShainList);
    s.nPrnCnt = n;
    return;
  }
  StSYUKEIPRNBUMON& b = *m_pBumon;
  b.nPrnKbn = choice, b.nHaniFrom = static_cast<int32_t>(from), b.nHaniTo = static_cast<int32_t>(to);
  int32_t n = 0;
  if (choice == 0) {
    // "All" selects each line a department has. The count leaves out entry 0, the grand total, so
    // 5 entries give 4.
    for (int32_t k = 0; k < b.nBumonCnt; ++k) b.pBumonList[k].SelBits = b.pBumonList[k].LineBits;
    n = b.nBumonCnt - 1;
  } else if (choice == 1) {
    // Runs over the displayed rows while k runs over the entries. With LineBits 8, 3 and 1 for
    // entries 0 to 2, entry 0 takes row 0, entry 1 rows 1 and 2, entry 2 row 3.
    int row = 0;
    const int rows = list ? list->GetCount() : 0;
    for (int32_t k = 0; k < b.nBumonCnt && row < rows; ++k) {
      StSYUKEIBUMONLIST& e = b.pBumonList[k];
      e.SelBits = 0;
      // The bit is tested before row++ is reached, so the row number advances only for lines that
      // DispPrnHani showed. Reordering the conditions would shift the checks of all later
      // departments.
      if ((e.LineBits & 8) && row < rows && list->GetCheck(row++)) e.SelBits |= 8;
      if ((e.LineBits & 1) && row < rows && list->GetCheck(row++)) e.SelBits |= 1;
      // Bit 4 has no row of its own and follows bit 2: a checked row of an entry with LineBits 6
      // adds 6, one with LineBits 2 adds 2.
      if ((e.LineBits & 2) && row < rows && list->GetCheck(row++)) e.SelBits |= (e.LineBits & 4) ? 6 : 2;
      // A department counts once, however many of its lines are checked, and the grand total does
      // not count.
      if (k > 0 && e.SelBits) ++n;
    }
  } else {
    // The grand total has no code to compare, so a range always includes it, while departments
    // outside the range are cleared.
    b.pBumonList[0].SelBits = 8;
    for (int32_t k = 1; k < b.nBumonCnt; ++k) {
      StSYUKEIBUMONLIST& e = b.pBumonList[k];
      const bool in = e.BumonCode >= from && e.BumonCode <= to;
      e.SelBits = in ? e.LineBits : 0;
      n += in;
    }
  }
  b.nPrnCnt = n;
}

// ---- the dialog of the item pages -------------------------------------------

ClSyukeiPrnD2::ClSyukeiPrnD2(CWnd* parent, const Ids& ids, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain,
                             StSYUKEIPRNBUMON* bumon, long* arrange, StSYUKEISUBTITLE* sub, long jun, long kbn,
                             long allItem, long zeroItem, long from, long to, ClSyukeiProc* proc, long kind)
    : ClSyukeiPrnBase(ids.tmpl, parent, ids.hani, ids.common, shain, bumon, sub, jun, from, to, kind), m_ids(ids),
      m_pItems(items), m_pArrange(arrange), m_nKbn(kbn), m_nAllItem(allItem), m_nZeroItem(zeroItem), m_pProc(proc) {}

// A null condition record is read as zeros. An all-item flag of 0 then leaves the dialog without
// an item category and with its item controls disabled.
ClK020PrnD2::ClK020PrnD2(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
                         long* arrange, StSYUKEISUBTITLE* sub, const StK020JOKEN* j, ClSyukeiProc* proc, long kind)
    : ClSyukeiPrnD2(parent, kK020PrnD2, items, shain, bumon, arrange, sub, j ? j->nHyojiJun : 0, j ? j->nHyojiKbn : 0,
                    j ? j->nAllItemFlag : 0, j ? j->nZeroItemFlag : 0, j ? j->nKikanFrom : 0, j ? j->nKikanTo : 0,
                    proc, kind) {}

// No subtitle is passed, and the period is 0 because it is used only for building the default
// subtitle.
ClK030PrnD2::ClK030PrnD2(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
                         long* arrange, const StK030JOKEN* j, ClSyukeiProc* proc, long kind)
    : ClSyukeiPrnD2(parent, kK030PrnD2, items, shain, bumon, arrange, nullptr, j ? j->nHyojiJun : 0,
                    j ? j->nHyojiKbn : 0, j ? j->nAllItemFlag : 0, j ? j->nZeroItemFlag : 0, 0, 0, proc, kind) {}

// Fixed columns: name 0 to 59, key 60 to 69, kind 70 and 71, order 72 to 74. ParseRow cuts at
// these positions, so a name over 60 bytes, a key over 10, a kind over two digits or an order over
// three would break the row apart.
void ClSyukeiPrnD2::ItemRow(char* out, size_t size, const StSYUKEIPRNITEM& rec, const char* name) {
  std::snprintf(out, size, "%-60s%-10s%2d%3d", name, rec.Key, static_cast<int>(rec.Kind), static_cast<int>(rec.Order));
}

// The reverse of ItemRow. The record is cleared first, so a row too short to hold the columns
// leaves an empty record and returns false.
bool ClSyukeiPrnD2::ParseRow(const char* row, StSYUKEIPRNITEM* rec) {
  *rec = StSYUKEIPRNITEM{};
  const std::string r = row ? row : "";
  if (r.size() < 72) return false;
  // Only the first 18 bytes of the 60-column name are taken, cut further if the field is smaller.
  // Blanks used as padding stay in the name.
  std::snprintf(rec->Name, sizeof rec->Name, "%s", r.substr(0, 18).c_str());
  // Reads the first 8 of the 10 key columns and removes the padding, so the key can be compared
  // and looked up as it is.
  std::snprintf(rec->Key, sizeof rec->Key, "%s", PrnDTrim(r.substr(60, 8)).c_str());
  rec->Kind = std::atoi(r.substr(70, 2).c_str());
  rec->Order = std::atoi(r.substr(72).c_str());
  return true;
}

CListBox* ClSyukeiPrnD2::Box(UINT id) const { return GetDlgItemAs<CListBox>(static_cast<int>(id)); }

// The order matters: the pointers are checked before anything uses them, InitBase supplies the
// check list, and m_nCategory must be set before DispSettei picks the item lists by it.
BOOL ClSyukeiPrnD2::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pItems || !m_pArrange || !m_pProc) {
    EndDialog(-10007);
    return FALSE;
  }
  if (!InitBase()) return FALSE;
  // Bit 1 of m_nKbn alone starts on category 0; the values 0, 2 and 3 start on category 1. This
  // agrees with the categories SetCtrlState enables.
  m_nCategory = (m_nKbn & 2) || !(m_nKbn & 1) ? 1 : 0;
  // -1 means no category: no radio button is set, and DispKindItem and SaveKindItem leave the item
  // lists alone.
  if (m_nAllItem == 0) m_nCategory = -1;
  for (int i = 0; i < 4; ++i) CheckDlgButton(static_cast<int>(m_ids.cat[i]), i == m_nCategory ? BST_CHECKED : BST_UNCHECKED);
  DispSettei();
  const long tips[4] = {m_ids.tipItem, m_ids.tipArrange, m_ids.tipHani[m_nJun == 1 ? 1 : m_nJun == 2 ? 2 : 0], m_ids.tipSub};
  for (int i = 0; i < 4; ++i)
    if (m_ids.hint[i] && (m_pTip[i] = new (std::nothrow) ClStatictip))
      m_pTip[i]->SetToolTip(this, m_ids.hint[i], tips[i], 800, 30000, 500);
  return TRUE;
}

// Fills the controls first and sets their states last, because SetCtrlState reads the subtitle box
// and SetMoveBtnState counts the rows.
void ClSyukeiPrnD2::DispSettei() {
  DispKindItem();
  if (m_nMode != 0) {
    DispPrnHani();
  } else {
    CheckDlgButton(static_cast<int>(m_hani.all), BST_CHECKED);
    CheckDlgButton(static_cast<int>(m_hani.sel), BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(m_hani.range), BST_UNCHECKED);
  }
  // The arrangement is open to choice only for kind 3, and SaveSettei writes it back only then.
  // The other kinds show renzoku as set and leave the caller's value untouched.
  if (m_nKind == 3) {
    for (UINT id : {m_ids.renzoku, m_ids.shubetsu})
      if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(TRUE);
    CheckDlgButton(static_cast<int>(m_ids.renzoku), *m_pArrange == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(m_ids.shubetsu), *m_pArrange == 1 ? BST_CHECKED : BST_UNCHECKED);
  } else {
    CheckDlgButton(static_cast<int>(m_ids.renzoku), BST_CHECKED);
    CheckDlgButton(static_cast<int>(m_ids.shubetsu), BST_UNCHECKED);
  }
  DispSubTitle();
  SetCtrlState();
  SetMoveBtnState();
}

// Appends the records as rows, so the box must be empty beforehand; OnCheckChange clears it before
// switching category.
void ClSyukeiPrnD2::DispItemList(const std::vector<StSYUKEIPRNITEM>& list, UINT box) {
  CListBox* b = Box(box);
  if (!b) return;
  char row[128];
  for (const StSYUKEIPRNITEM& rec : list) {
    std::string name = rec.Name;
    StSYUKEIITEMCOL col;
    // With the zero-item flag at 1, an item whose column has no non-zero value is shown in
    // brackets. The name is taken from the column, not from the record, so a bracketed name read
    // back earlier does not get a second pair.
    if (m_nZeroItem == 1 && m_pProc->FindItemCol(&col, rec.Key) == 0 && col.NonZero == 0)
      name = "【" + PrnDTrim(col.Name) + "】";
    ItemRow(row, sizeof row, rec, name.c_str());
    b->AddString(row);
  }
  if (b->GetCount() > 0) b->SetCurSel(0);
}

void ClSyukeiPrnD2::DispKindItem() {
  if (m_nCategory < 0) return;
  DispItemList(m_pItems->out[m_nCategory], m_ids.out);
  DispItemList(m_pItems->in[m_nCategory], m_ids.in);
}

// Appends the rows of a box to the list in display order. A missing box counts as success with
// nothing added; false means that memory ran out and the list is incomplete.
bool ClSyukeiPrnD2::GetItemList(std::vector<StSYUKEIPRNITEM>* list, UINT box) {
  CListBox* b = Box(box);
  if (!b) return true;
  for (int i = 0; i < b->GetCount(); ++i) {
    CString text;
    b->GetText(i, text);
    StSYUKEIPRNITEM rec;
    ParseRow(text.GetString(), &rec);
    try {
      if (ReadBackFails()) throw std::bad_alloc();
      list->push_back(rec);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return true;
}

// While a category is shown, the boxes hold its current state, so both lists are emptied and
// rebuilt from the rows. After false they may be partly filled, and the callers end the dialog
// with -10000.
bool ClSyukeiPrnD2::SaveKindItem() {
  if (m_nCategory < 0) return true;
  std::vector<StSYUKEIPRNITEM>& out = m_pItems->out[m_nCategory];
  std::vector<StSYUKEIPRNITEM>& in = m_pItems->in[m_nCategory];
  out.clear(), in.clear();
  return GetItemList(&out, m_ids.out) && GetItemList(&in, m_ids.in);
}

// Moves the selected row and keeps the target in the order of its Order numbers. The row text is
// carried over unchanged, so key, kind and order go with it; without a selection nothing happens.
void ClSyukeiPrnD2::MoveItem(UINT to, UINT from) {
  CListBox* f = Box(from);
  CListBox* t = Box(to);
  if (!f || !t) return;
  const int sel = f->GetCurSel();
  if (sel < 0) return;
  CString row;
  f->GetText(sel, row);
  StSYUKEIPRNITEM moved;
  ParseRow(row.GetString(), &moved);
  f->DeleteString(static_cast<UINT>(sel));
  int at = t->GetCount();
  for (int i = 0; i < t->GetCount(); ++i) {
    CString other;
    t->GetText(i, other);
    StSYUKEIPRNITEM rec;
    ParseRow(other.GetString(), &rec);
    // The row goes in front of the first one with a greater order: among 1, 4 and 9, a moved 5
    // lands at index 2, before the 9. Equal orders place it after the existing row, and with no
    // greater one it goes to the end.
    if (rec.Order > moved.Order) {
      at = i;
      break;
    }
  }
  at = t->InsertString(at, row.GetString());
  const int left = f->GetCount();
  // The selection stays at the same index, now the next row, or drops to the new last row: after
  // deleting index 2 of 3 it becomes 1. Repeated clicks can thus move several rows.
  if (left > 0) f->SetCurSel(sel < left ? sel : left - 1);
  t->SetCurSel(at);
}

void ClSyukeiPrnD2::SetMoveBtnState() { SetPairState(m_ids.out, m_ids.in, m_ids.toIn, m_ids.toOut, m_nAllItem == 1); }

// Bit 1 of m_nKbn opens category 0, and bit 2, or neither bit, opens 1 to 3. With bit 1 alone,
// categories 1 and 2 are closed and 3 is open unless the kind is 0. An all-item flag other than 1
// closes the whole item part.
void ClSyukeiPrnD2::SetCtrlState() {
  if (m_nAllItem == 1) {
    Enable(m_ids.cat[0], (m_nKbn & 1) != 0);
    if ((m_nKbn & 2) || !(m_nKbn & 1)) {
      for (int i = 1; i < 4; ++i) Enable(m_ids.cat[i], true);
    } else {
      Enable(m_ids.cat[1], false), Enable(m_ids.cat[2], false);
      Enable(m_ids.cat[3], m_nKind != 0);
    }
  } else {
    for (UINT id : {m_ids.cat[0], m_ids.cat[1], m_ids.cat[2], m_ids.cat[3], m_ids.outLabel, m_ids.inLabel, m_ids.out,
                    m_ids.in, m_ids.toIn, m_ids.toOut})
      Enable(id, false);
  }
  if (m_nMode == 0)
    for (UINT id : {m_hani.all, m_hani.sel, m_hani.list}) Enable(id, false);
  EnableSubTitle();
}

// Arrives for any changed check button, so the range controls are refreshed every time and the
// item lists only when the category differs from the one shown.
void ClSyukeiPrnD2::OnCheckChange() {
  SetPrnHaniState();
  int now = -1;
  for (int i = 0; i < 4; ++i)
    if (Checked(m_ids.cat[i])) now = i;
  if (now < 0 || now == m_nCategory) return;
  // Must happen before m_nCategory changes, because SaveKindItem files the rows under that index;
  // the other way round the old rows would overwrite the new category.
  if (!SaveKindItem()) return EndDialog(-10000);
  m_nCategory = now;
  for (UINT id : {m_ids.out, m_ids.in})
    if (CListBox* b = Box(id)) b->ResetContent();
  DispKindItem();
  SetMoveBtnState();
}

// The item lists come first because they are the only step that can fail; on false the range,
// arrangement and subtitle have not been written.
bool ClSyukeiPrnD2::SaveSettei() {
  if (!SaveKindItem()) return false;
  SavePrnHani();
  if (m_nKind == 3) {
    if (Checked(m_ids.renzoku)) *m_pArrange = 0;
    else if (Checked(m_ids.shubetsu)) *m_pArrange = 1;
  }
  SaveSubTitle();
  return true;
}

void ClSyukeiPrnD2::OnSettei() {
  CListBox* in = Box(m_ids.in);
  // Only category 0 can be chosen under these conditions, so an empty printed list would leave no
  // item at all. The user is sent to the button that adds one, and the dialog stays open.
  if ((m_nKbn & 1) && !(m_nKbn & 2) && m_nAllItem == 1 && m_nKind == 0 && in && in->GetCount() == 0) {
    Show(m_ids.noKintai);
    if (CWnd* b = GetDlgItem(static_cast<int>(m_ids.toIn))) b->SetFocus();
    return;
  }
  // Checked before anything is saved, so a refused range leaves the caller's settings as they
  // were.
  if (!CheckPrnHani()) return;
  if (!SaveSettei()) return EndDialog(-10000);
  EndDialog(IDOK);
}

// Own buttons come first, then the shared commands, then MFC. The move buttons are set again after
// each move because the row counts have changed. MoveItem takes the target before the source.
BOOL ClSyukeiPrnD2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == m_ids.set) return OnSettei(), TRUE;
    if (id == m_ids.toIn) return MoveItem(m_ids.in, m_ids.out), SetMoveBtnState(), TRUE;
    if (id == m_ids.toOut) return MoveItem(m_ids.out, m_ids.in), SetMoveBtnState(), TRUE;
  }
  if (CommonCommand(id, code)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// ---- the dialog of the lists --------------------------------------------------

struct ClSyukeiPrnD::Ids {
  // Selects two behaviours: the summary checks look at pay group 0 only, and MoveItem leaves the
  // selection of the target list where it is.
  bool bonus;
  UINT tmpl;
  HaniIds hani;
  Common common;
  UINT skuOutLabel, skuOut, skuToIn, skuToOut, skuInLabel, skuIn;
  UINT kojOutLabel, kojOut, kojToIn, kojToOut, kojInLabel, kojIn;
  UINT renzoku, shubetsu, set;
  UINT hint[5];  // payments, deductions, arrangement, range, subtitle (0: none)
  // Three tips come from tip[0] to tip[2], the range tip from tipHani by display order, and the
  // subtitle tip from tip[3]. OnInitDialog puts them into the sequence of hint.
  long tip[4], tipHani[3];
  // Messages for a full payment list, a full deduction list, and the two refusals CheckSummaryPair
  // can give.
  long limitSku, limitKoj, shukei, moto;
};

namespace {

// Takes the range and common ids from the item-page table, so both dialogs must use the same
// controls for them. That table has to stay above this one to be initialised first.
const ClSyukeiPrnD::Ids kK020PrnD = {
    false, IDD_K020_PRND, kK020PrnD2.hani, kK020PrnD2.common,
    IDC_K020L_SKU_OUT_LABEL, IDC_K020L_SKU_OUT, IDC_K020L_SKU_TO_IN, IDC_K020L_SKU_TO_OUT, IDC_K020L_SKU_IN_LABEL,
    IDC_K020L_SKU_IN, IDC_K020L_KOJ_OUT_LABEL, IDC_K020L_KOJ_OUT, IDC_K020L_KOJ_TO_IN, IDC_K020L_KOJ_TO_OUT,
    IDC_K020L_KOJ_IN_LABEL, IDC_K020L_KOJ_IN, IDC_K020P_RENZOKU, IDC_K020P_SHUBETSU, IDC_K020P_SET,
    {IDC_K020L_HINT_SKU, IDC_K020L_HINT_KOJ, IDC_K020P_HINT_ARRANGE, IDC_K020P_HINT_HANI, IDC_K020P_HINT_SUB},
    {54, 55, 56, 104}, {57, 100, 101}, 25100, 25101, -25105, -25106};

const ClSyukeiPrnD::Ids kK030PrnD = {
    true, IDD_K030_PRND, kK030PrnD2.hani, kK030PrnD2.common,
    IDC_K030L_SKU_OUT_LABEL, IDC_K030L_SKU_OUT, IDC_K030L_SKU_TO_IN, IDC_K030L_SKU_TO_OUT, IDC_K030L_SKU_IN_LABEL,
    IDC_K030L_SKU_IN, IDC_K030L_KOJ_OUT_LABEL, IDC_K030L_KOJ_OUT, IDC_K030L_KOJ_TO_IN, IDC_K030L_KOJ_TO_OUT,
    IDC_K030L_KOJ_IN_LABEL, IDC_K030L_KOJ_IN, IDC_K030P_RENZOKU, IDC_K030P_SHUBETSU, IDC_K030P_SET,
    {IDC_K030L_HINT_SKU, IDC_K030L_HINT_KOJ, IDC_K030P_HINT_ARRANGE, IDC_K030P_HINT_HANI, 0},
    {61, 62, 63, 0}, {64, 102, 103}, 25200, 25201, -25207, -25208};

// The item key of a list row: from column `at` (30 unless said), at most 12 characters.
std::string PrnDKeyAt(const CString& row, size_t at) {
  const std::string r = row.GetString();
  // The length test also keeps substr from throwing on a short row; such a row yields an empty
  // key.
  return r.size() > at ? PrnDTrim(r.substr(at, 12)) : std::string();
}
std::string PrnDKey(const CString& row) { return PrnDKeyAt(row, 30); }

}  // namespace

ClSyukeiPrnD::ClSyukeiPrnD(CWnd* parent, const Ids& ids, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain,
                           StSYUKEIPRNBUMON* bumon, StSYUKEISUBTITLE* sub, long jun, long from, long to, long kind)
    : ClSyukeiPrnBase(ids.tmpl, parent, ids.hani, ids.common, shain, bumon, sub, jun, from, to, kind), m_ids(ids),
      m_pItems(items) {}

ClK020PrnD::ClK020PrnD(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
                       StSYUKEISUBTITLE* sub, const StK020JOKEN* j, long kind)
    : ClSyukeiPrnD(parent, kK020PrnD, items, shain, bumon, sub, j ? j->nHyojiJun : 0, j ? j->nKikanFrom : 0,
                   j ? j->nKikanTo : 0, kind) {}

// The display order comes in directly instead of from a condition record; without a subtitle the
// period is not needed either.
ClK030PrnD::ClK030PrnD(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
                       long jun, long kind)
    : ClSyukeiPrnD(parent, kK030PrnD, items, shain, bumon, nullptr, jun, 0, 0, kind) {}

// The name fills columns 0 to 29 and the code starts at 30, where PrnDKey looks for it. A name
// longer than 30 bytes would push the code out of place.
void ClSyukeiPrnD::ItemRow(char* out, size_t size, const StSYUKEIITEMNAME& rec) {
  std::snprintf(out, size, "%-30s%s", rec.Name, rec.Code);
}

CListBox* ClSyukeiPrnD::Box(UINT id) const { return GetDlgItemAs<CListBox>(static_cast<int>(id)); }

BOOL ClSyukeiPrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pItems) {
    EndDialog(-10007);
    return FALSE;
  }
  if (!InitBase()) return FALSE;
  DispSettei();
  const long tips[5] = {m_ids.tip[0], m_ids.tip[1], m_ids.tip[2], m_ids.tipHani[m_nJun == 1 ? 1 : m_nJun == 2 ? 2 : 0],
                        m_ids.tip[3]};
  for (int i = 0; i < 5; ++i)
    if (m_ids.hint[i] && (m_pTip[i] = new (std::nothrow) ClStatictip))
      m_pTip[i]->SetToolTip(this, m_ids.hint[i], tips[i], 800, 30000, 500);
  return TRUE;
}

// The boxes are filled before SetBtnState, which depends on their row counts.
void ClSyukeiPrnD::DispSettei() {
  const std::pair<const std::vector<StSYUKEIITEMNAME>*, UINT> boxes[4] = {
      {&m_pItems->shikyuOut, m_ids.skuOut}, {&m_pItems->shikyuIn, m_ids.skuIn},
      {&m_pItems->kojoOut, m_ids.kojOut}, {&m_pItems->kojoIn, m_ids.kojIn}};
  char row[96];
  for (const auto& [list, id] : boxes) {
    CListBox* b = Box(id);
    if (!b) continue;
    for (const StSYUKEIITEMNAME& r : *list) ItemRow(row, sizeof row, r), b->AddString(row);
    if (b->GetCount() > 0) b->SetCurSel(0);
  }
  SetBtnState(m_ids.skuOut, m_ids.skuIn, m_ids.skuToIn, m_ids.skuToOut);
  SetBtnState(m_ids.kojOut, m_ids.kojIn, m_ids.kojToIn, m_ids.kojToOut);
  if (m_nMode != 0) {
    DispPrnHani();
  } else {
    CheckDlgButton(static_cast<int>(m_hani.all), BST_CHECKED);
    CheckDlgButton(static_cast<int>(m_hani.sel), BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(m_hani.range), BST_UNCHECKED);
  }
  // The arrangement is only shown here; SaveSettei does not read it back.
  CheckDlgButton(static_cast<int>(m_ids.renzoku), BST_CHECKED);
  DispSubTitle();
  SetCtrlState();
}

// Items can be moved only for kind 1, the same condition under which SetCtrlState leaves the item
// controls enabled.
void ClSyukeiPrnD::SetBtnState(UINT out, UINT in, UINT toIn, UINT toOut) {
  SetPairState(out, in, toIn, toOut, m_nKind == 1);
}

void ClSyukeiPrnD::SetCtrlState() {
  if (m_nMode == 0)
    for (UINT id : {m_hani.all, m_hani.sel, m_hani.list}) Enable(id, false);
  if (m_nKind != 1)
    for (UINT id : {m_ids.skuOutLabel, m_ids.skuInLabel, m_ids.kojOutLabel, m_ids.kojInLabel, m_ids.skuOut, m_ids.skuIn,
                    m_ids.kojOut, m_ids.kojIn, m_ids.skuToIn, m_ids.skuToOut, m_ids.kojToIn, m_ids.kojToOut})
      Enable(id, false);
  EnableSubTitle();
}

// Collects the pay groups whose formulas have to be checked, sorted and without duplicates:
// employees in groups 3, 1 and 3 give 1 and 3. With groupZero the result is group 0 alone. A
// non-zero return is the lookup error, and the list is then empty.
long ClSyukeiPrnBase::GroupsInUse(bool groupZero, std::vector<long>* groups) const {
  groups->clear();
  if (groupZero) {
    groups->push_back(0);
    return 0;
  }
  // A set: any pay group an employee belongs to, none dropped for its number.
  std::vector<long> seen;
  const auto* rows = m_pShain && m_pShain->hShainList
                         ? static_cast<const StSYUKEISHAINLIST*>(::GlobalLock(m_pShain->hShainList))
                         : nullptr;
  long r = 0;
  for (int32_t i = 0; rows && i < m_pShain->nShainCnt; ++i) {
    StSHEDINFO shed{};
    long found = 0;
    // Leaves the loop instead of returning, so that the employee list is still unlocked below.
    if ((r = ClGyomuMgr::Instance()->GetShedInfo(&shed, rows[i].ShainCode, &found)) != 0) break;
    if (found > 0) seen.push_back(shed.GroupID);
  }
  if (rows) ::GlobalUnlock(m_pShain->hShainList);
  if (r != 0) return r;
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  *groups = seen;
  return 0;
}

// For adding a summary item: refuses it if a row already in the box is one of the items its
// formula names, in any group in use. Returns 0 if it may be added, 1 after showing msg, or the
// error code of a failed lookup.
long ClSyukeiPrnBase::CheckShukeiItem(const std::string& code, CListBox* box, size_t keyAt, bool groupZero, long msg) {
  std::vector<long> groups;
  if (long r = GroupsInUse(groupZero, &groups)) return r;
  for (long g : groups) {
    StGITMINFO gitm{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetGitmInfo(&gitm, g, code.c_str(), &found)) return r;
    // A group with no record for the item has no formula to clash with.
    if (found <= 0) continue;
    // The pointers refer to gitm, which is new for each group, so they must not be kept past this
    // pass.
    const char* src[20] = {gitm.FormulaItem1,  gitm.FormulaItem2,  gitm.FormulaItem3,  gitm.FormulaItem4,
                           gitm.FormulaItem5,  gitm.FormulaItem6,  gitm.FormulaItem7,  gitm.FormulaItem8,
                           gitm.FormulaItem9,  gitm.FormulaItem10, gitm.FormulaItem11, gitm.FormulaItem12,
                           gitm.FormulaItem13, gitm.FormulaItem14, gitm.FormulaItem15, gitm.FormulaItem16,
                           gitm.FormulaItem17, gitm.FormulaItem18, gitm.FormulaItem19, gitm.FormulaItem20};
    for (int i = 0; box && i < box->GetCount(); ++i) {
      CString row;
      box->GetText(i, row);
      const std::string key = PrnDKeyAt(row, keyAt);
      for (const char* s : src)
        if (s[0] && key == PrnDTrim(s)) {
          Show(msg);
          return 1;
        }
    }
  }
  return 0;
}

// The opposite direction, for adding an ordinary item: refuses it if the formula of a summary item
// already in the box names it. The return values are those of CheckShukeiItem.
long ClSyukeiPrnBase::CheckMotoItem(const std::string& code, CListBox* box, size_t keyAt, bool groupZero, long msg) {
  std::vector<long> groups;
  if (long r = GroupsInUse(groupZero, &groups)) return r;
  for (long g : groups)
    for (int i = 0; box && i < box->GetCount(); ++i) {
      CString row;
      box->GetText(i, row);
      const std::string key = PrnDKeyAt(row, keyAt);
      StITEMINFO item{};
      long found = 0;
      if (long r = ClGyomuMgr::Instance()->GetItemInfo(&item, key.c_str(), &found)) return r;
      // Only rows of kind 3 carry a formula to look through; rows of other kinds and unknown keys
      // are passed over.
      if (found <= 0 || item.ItemKind != 3) continue;
      StGITMINFO gitm{};
      if (long r = ClGyomuMgr::Instance()->GetGitmInfo(&gitm, g, key.c_str(), &found)) return r;
      if (found <= 0) continue;
      for (const char* s : {gitm.FormulaItem1,  gitm.FormulaItem2,  gitm.FormulaItem3,  gitm.FormulaItem4,
                            gitm.FormulaItem5,  gitm.FormulaItem6,  gitm.FormulaItem7,  gitm.FormulaItem8,
                            gitm.FormulaItem9,  gitm.FormulaItem10, gitm.FormulaItem11, gitm.FormulaItem12,
                            gitm.FormulaItem13, gitm.FormulaItem14, gitm.FormulaItem15, gitm.FormulaItem16,
                            gitm.FormulaItem17, gitm.FormulaItem18, gitm.FormulaItem19, gitm.FormulaItem20})
        if (s[0] && code == PrnDTrim(s)) {
          Show(msg);
          return 1;
        }
    }
  return 0;
}

// Keeps a summary item and its parts from being printed together. Kind 3 is checked through its
// own formula, other kinds through the formulas of the rows present. An item that cannot be looked
// up gives 1 without a message, so callers treat any non-zero value as a refusal.
long ClSyukeiPrnBase::CheckSummaryPair(const std::string& code, CListBox* printed, size_t keyAt, bool groupZero,
                                        long shukeiMsg, long motoMsg) {
  StITEMINFO item{};
  long found = 0;
  if (ClGyomuMgr::Instance()->GetItemInfo(&item, code.c_str(), &found) != 0 || found <= 0) return 1;
  return item.ItemKind == 3 ? CheckShukeiItem(code, printed, keyAt, groupZero, shukeiMsg)
                            : CheckMotoItem(code, printed, keyAt, groupZero, motoMsg);
}

void ClSyukeiPrnD::MoveItem(UINT to, UINT from, bool intoPrinted) {
  CListBox* f = Box(from);
  CListBox* t = Box(to);
  if (!f || !t) return;
  const int sel = f->GetCurSel();
  if (sel < 0) return;
  CString row;
  f->GetText(sel, row);
  if (intoPrinted) {
    const std::string code = PrnDKey(row);
    // The check runs before the row is deleted, so a refused item stays in its list and stays
    // selected.
    if (CheckSummaryPair(code, t, 30, m_ids.bonus, m_ids.shukei, m_ids.moto) != 0) return;
  }
  f->DeleteString(static_cast<UINT>(sel));
  // Unlike in the item-page dialog, these rows carry no order number, so there is no position to
  // search for.
  const int at = t->AddString(row.GetString());
  const int left = f->GetCount();
  if (left > 0) f->SetCurSel(sel < left ? sel : left - 1);
  // Without the bonus flag the moved row becomes the selection; with it the present selection is
  // kept, and the first row is selected only if there was none.
  if (!m_ids.bonus) t->SetCurSel(at);
  else if (t->GetCurSel() < 0) t->SetCurSel(0);
}

// Rebuilds the four item lists from the boxes, then stores range and subtitle. On false the lists
// are incomplete and the other settings are untouched; OnSettei then ends the dialog with -10000.
bool ClSyukeiPrnD::SaveSettei() {
  const std::pair<std::vector<StSYUKEIITEMNAME>*, UINT> boxes[4] = {
      {&m_pItems->shikyuOut, m_ids.skuOut}, {&m_pItems->shikyuIn, m_ids.skuIn},
      {&m_pItems->kojoOut, m_ids.kojOut}, {&m_pItems->kojoIn, m_ids.kojIn}};
  for (const auto& [list, id] : boxes) list->clear();
  for (const auto& [list, id] : boxes) {
    CListBox* b = Box(id);
    for (int i = 0; b && i < b->GetCount(); ++i) {
      CString text;
      b->GetText(i, text);
      const std::string row = text.GetString();
      StSYUKEIITEMNAME rec{};
      std::snprintf(rec.Code, sizeof rec.Code, "%s", PrnDKey(text).c_str());
      // 13 is 12 bytes of name and the terminator, so Name must hold at least that much. Padding
      // from the row is kept: a three-byte name comes back with nine blanks after it.
      std::snprintf(rec.Name, 13, "%s", row.substr(0, 12).c_str());
      try {
        if (ReadBackFails()) throw std::bad_alloc();
        list->push_back(rec);
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
  }
  SavePrnHani();
  SaveSubTitle();
  return true;
}

// The range is checked before the lists are cleared, so a refusal leaves the caller's data
// unchanged and the dialog open.
void ClSyukeiPrnD::OnSettei() {
  if (!CheckPrnHani()) return;
  if (!SaveSettei()) return EndDialog(-10000);
  EndDialog(IDOK);
}

BOOL ClSyukeiPrnD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == m_ids.set) return OnSettei(), TRUE;
    // One entry per list pair, so payments and deductions run through the same code with their own
    // limit and message.
    const struct {
      UINT out, in, toIn, toOut;
      int limit;
      long message;
    } pairs[2] = {{m_ids.skuOut, m_ids.skuIn, m_ids.skuToIn, m_ids.skuToOut, 7, m_ids.limitSku},
                  {m_ids.kojOut, m_ids.kojIn, m_ids.kojToIn, m_ids.kojToOut, 8, m_ids.limitKoj}};
    for (const auto& p : pairs) {
      if (id == p.toIn) {
        CListBox* in = Box(p.in);
        // The limit is tested before the move: with 6 rows in the payment list a seventh is
        // accepted, with 7 the message appears and nothing moves. It comes ahead of the summary
        // check, which needs lookups.
        if (in && in->GetCount() >= p.limit) ClMsgMgr::Instance()->DispNmlMsg(this, p.message, "");
        else MoveItem(p.in, p.out, true);
        SetBtnState(p.out, p.in, p.toIn, p.toOut);
        return TRUE;
      }
      if (id == p.toOut) {
        // Taking an item out of the printed list needs neither the limit nor the summary check,
        // since it cannot create a clash.
        MoveItem(p.out, p.in, false);
        SetBtnState(p.out, p.in, p.toIn, p.toOut);
        return TRUE;
      }
    }
  }
  if (CommonCommand(id, code)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}
