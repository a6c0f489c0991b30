// The tally-conditions dialog (see ClSyukeiFndD.h): set-up, the pay-group
// change, validation and storing the controls into the record.
#include "ClSyukeiFndD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "Statictip.h"
#include "com/comdef.h"
#include "k020/res/K020_res.h"
#include "k030/ClK030Proc.h"
#include "k030/res/K030_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/ctlsub.h"

// Runs the conditions dialog for both tallies from one body, with a static id table choosing the
// controls, texts and saved key of each. The derived constructors point the base at the fields of
// a joken record, set-up fills the controls from those fields, and the Start button or F12
// validates the input and writes it back before closing with IDOK. The period is the main
// difference: pay-month lists go through the sub-dialog's combo objects, while bonus rounds use
// plain combo boxes whose item data index m_Rounds. Set-up faults that end the dialog come back as
// negative DoModal results.
struct ClSyukeiFndD::Ids {
  bool bonus;
  UINT tmpl, jun[3], from, to, group, bumon, kintai, shikyu, nencho, allItem, zeroItem, zeroShain, scope[3], start,
      help;
  UINT hint[kHints];  // period, attendance, in service, year-end detail, all items, zero totals
  long tip[kHints];
  const char* saveKey;
  const char* topic;
};

namespace {

// Filled by position, so the order here must follow the fields of Ids, and hint and tip must stay
// in step: hint[i] is given the text tip[i].
const ClSyukeiFndD::Ids kK020Ids = {
    false, IDD_K020_FND, {IDC_K020F_SHAIN, IDC_K020F_BUMON_JUN, IDC_K020F_BUMONKEI}, IDC_K020F_FROM, IDC_K020F_TO,
    IDC_K020F_GROUP, IDC_K020F_BUMON, IDC_K020F_KINTAI, IDC_K020F_SHIKYU, IDC_K020F_NENCHO, IDC_K020F_ALLITEM,
    IDC_K020F_ZEROITEM, IDC_K020F_ZEROSHAIN, {IDC_K020F_ALL, IDC_K020F_ZAISHOKU, IDC_K020F_TAISHOKU},
    IDC_K020F_START, IDC_K020F_HELP,
    {IDC_K020F_HINT_KIKAN, IDC_K020F_HINT_KINTAI, IDC_K020F_HINT_ZAISHOKU, IDC_K020F_HINT_NENCHO,
     IDC_K020F_HINT_ALLITEM, IDC_K020F_HINT_ZEROITEM},
    {51, 52, 53, 140, 184, 190}, "K0200005", "K/k020fndd.htm"};

const ClSyukeiFndD::Ids kK030Ids = {
    true, IDD_K030_FND, {IDC_K030F_SHAIN, IDC_K030F_BUMON_JUN, IDC_K030F_BUMONKEI}, IDC_K030F_FROM, IDC_K030F_TO,
    IDC_K030F_GROUP, IDC_K030F_BUMON, IDC_K030F_KINTAI, IDC_K030F_SHIKYU, IDC_K030F_NENCHO, IDC_K030F_ALLITEM,
    IDC_K030F_ZEROITEM, IDC_K030F_ZEROSHAIN, {IDC_K030F_ALL, IDC_K030F_ZAISHOKU, IDC_K030F_TAISHOKU},
    IDC_K030F_START, IDC_K030F_HELP,
    {IDC_K030F_HINT_KIKAN, IDC_K030F_HINT_KINTAI, IDC_K030F_HINT_ZAISHOKU, IDC_K030F_HINT_NENCHO,
     IDC_K030F_HINT_ALLITEM, IDC_K030F_HINT_ZEROITEM},
    {58, 59, 60, 141, 184, 190}, "K0300005", "K/k030fndd.htm"};

// The dialog template and the sub-dialog's set-up both take their resources from this module.
HINSTANCE SumModule() { return WmFindModule("ZAMBSUM"); }

}  // namespace

// The id table is held by reference and must outlive the dialog; the two static tables above do.
ClSyukeiFndD::ClSyukeiFndD(CWnd* parent, const Ids& ids, long gengou, long firstYM, long lastYM)
    : CDialog(ids.tmpl, parent), m_ids(ids), m_nGengou(gengou), m_nFirstYM(firstYM), m_nLastYM(lastYM) {}

ClSyukeiFndD::~ClSyukeiFndD() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pSub;
}

ClK020FndD::ClK020FndD(CWnd* parent, StK020JOKEN* j, long gengou, long firstYM, long lastYM)
    : ClSyukeiFndD(parent, kK020Ids, gengou, firstYM, lastYM) {
  // With no record the field pointers stay null, and OnInitDialog takes a null m_pJun as the sign
  // to end with -10007.
  if (!j) return;
  m_pJun = &j->nHyojiJun, m_pFrom = &j->nKikanFrom, m_pTo = &j->nKikanTo, m_pGroup = &j->nGroupCode;
  m_pBumon = &j->nBumonCode, m_pKbn = &j->nHyojiKbn, m_pZeroShain = &j->nZeroShainFlag;
  m_pShainKbn = &j->nShainKbn, m_pAllItem = &j->nAllItemFlag, m_pZeroItem = &j->nZeroItemFlag;
}

// Unlike the salary dialog this one also binds the two payment months, and it needs SetProc before
// DoModal: without it OnInitDialog ends with -10007.
ClK030FndD::ClK030FndD(CWnd* parent, StK030JOKEN* j, long gengou, long firstYM, long lastYM)
    : ClSyukeiFndD(parent, kK030Ids, gengou, firstYM, lastYM) {
  if (!j) return;
  m_pJun = &j->nHyojiJun, m_pFrom = &j->nKikanFrom, m_pTo = &j->nKikanTo, m_pGroup = &j->nGroupCode;
  m_pBumon = &j->nBumonCode, m_pKbn = &j->nHyojiKbn, m_pZeroShain = &j->nZeroShainFlag;
  m_pShainKbn = &j->nShainKbn, m_pAllItem = &j->nAllItemFlag, m_pZeroItem = &j->nZeroItemFlag;
  m_pFromMonth = &j->nKikanFromMonth, m_pToMonth = &j->nKikanToMonth;
}

INT_PTR ClSyukeiFndD::DoModal() {
  // The resource switch is a local object, so it stays in force for the whole modal loop and not
  // just while the window is created.
  AFX_MANAGE_RESOURCES use(SumModule());
  return CDialog::DoModal();
}

void ClSyukeiFndD::Show(long id) { ClMsgMgr::Instance()->DispErrMsg(this, id, 0, ""); }

// Finds the wrapper by control id and by type 4, the type the downcast relies on. Gives null
// before m_pSub exists or when the id has no such wrapper, so callers test the result.
CComboSub* ClSyukeiFndD::Combo(UINT id) const {
  if (!m_pSub) return nullptr;
  for (UINT i = 0; i < m_pSub->GetCount(); ++i)
    if (m_pSub->GetID(i) == id && m_pSub->GetType(i) == 4) return static_cast<CComboSub*>(m_pSub->GetSubObject(i));
  return nullptr;
}

int ClSyukeiFndD::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0; }

BOOL ClSyukeiFndD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_pJun || (m_ids.bonus && !m_pProc)) return end(-10007);
  // Has to exist before SetCtrlData, because the pay-month lists and the pull-downs are reached
  // through it.
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, SumModule(), m_ids.tmpl, kFuncKeyMsg, kChangeMsg, 0, 0, 0, 1)) return end(-10005);
  if (m_ids.bonus) {
    CFont* fix = ClLookMgr::Instance()->GetFixFont();
    for (UINT id : {m_ids.from, m_ids.to})
      if (CWnd* w = GetDlgItem(static_cast<int>(id)); w && fix) w->SetFont(fix);
  }
  // The bonus dialog ends with -10006 whatever the real code was. The salary dialog has already
  // shown its message in SetCtrlData and stays open.
  if (long r = SetCtrlData(); r < 0 && m_ids.bonus) return end(-10006);
  // The period lists take the item height of the pull-downs beside them.
  const LRESULT h = SendDlgItemMessage(static_cast<int>(m_ids.bonus ? m_ids.bumon : m_ids.group), CB_GETITEMHEIGHT, 0, 0);
  // CB_GETITEMHEIGHT gives CB_ERR (-1) on failure; the lists then keep their own height.
  if (h > 0)
    for (UINT id : {m_ids.from, m_ids.to}) SendDlgItemMessage(static_cast<int>(id), CB_SETITEMHEIGHT, 0, h);
  for (int i = 0; i < kHints; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    // A hint that can't be allocated is simply left out; the dialog works without it.
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, m_ids.hint[i], m_ids.tip[i], 800, 30000, 500);
  }
  return TRUE;
}

// Fills both month lists from the same bounds and passes each its value from the record. It runs
// at set-up and again after a change of pay group, so the old list is released first. A nonzero
// m_nGengou asks for style 1, otherwise 0.
long ClSyukeiFndD::FillPeriod() {
  const long style = m_nGengou ? 1 : 0;
  for (auto [id, value] : {std::pair{m_ids.from, *m_pFrom}, std::pair{m_ids.to, *m_pTo}}) {
    CComboSub* c = Combo(id);
    if (!c) return -10006;
    c->ReleasePayTermList();
    if (!c->MakePayTermList(style, m_nFirstYM, m_nLastYM, 0, value, nullptr)) return -10006;
  }
  return 0;
}

// Fills both lists from one array of rounds, the highest index first. Only the year of m_nFirstYM
// counts: 202504 / 100 asks for the rounds up to 2025.
long ClSyukeiFndD::FillRounds() {
  const long r = m_pProc->GetSiharaiList(m_nFirstYM / 100, m_Rounds);
  if (r < 0) return -10006;
  // Clipped to 160 so that i + kRounds stays inside the 321 elements of m_Rounds.
  const int32_t n = m_Rounds[0] > kRounds ? kRounds : m_Rounds[0];
  for (auto [id, value] : {std::pair{m_ids.from, *m_pFrom}, std::pair{m_ids.to, *m_pTo}}) {
    auto* c = GetDlgItemAs<CComboBox>(static_cast<int>(id));
    if (!c) return -10006;
    c->ResetContent();
    int select = 0;
    for (int32_t i = n; i >= 1; --i) {
      // A code is year x 100 + round: 202502 splits into the year 2025 and round 2. Its payment
      // month stands 160 places further on.
      const int32_t code = m_Rounds[i], month = m_Rounds[i + kRounds];
      char year[64] = {}, text[96];
      m_pProc->MakeKaisuText(code / 100, year, month);
      std::snprintf(text, sizeof text, "%s年%d回", year, static_cast<int>(code % 100));
      const int at = c->AddString(text);
      if (at < 0) return -10006;
      // Stores the 1-based index into m_Rounds, not the code, so that CheckKikan can fetch both
      // the code and the payment month from it.
      c->SetItemData(at, static_cast<DWORD_PTR>(i));
      if (code == value) select = at;
    }
    // A value not among the rounds leaves entry 0 chosen. With no rounds at all nothing can be
    // selected, and CheckKikan then answers -10072.
    c->SetCurSel(select);
  }
  return 0;
}

// Puts the record into the controls. The period faults are shown here for the salary tally only;
// those of the bonus tally go back to OnInitDialog unshown.
long ClSyukeiFndD::SetCtrlData() {
  // Any value other than 0 or 1 counts as the third order.
  const int jun = *m_pJun == 0 ? 0 : *m_pJun == 1 ? 1 : 2;
  for (int i = 0; i < 3; ++i) CheckDlgButton(static_cast<int>(m_ids.jun[i]), i == jun ? BST_CHECKED : BST_UNCHECKED);
  if (m_ids.bonus) {
    if (long r = FillRounds(); r < 0) return r;
  } else if (long r = FillPeriod(); r < 0) {
    Show(r);
    return r;
  }
  // The pull-downs: a database fault is shown as one; the salary tally's
  // set-up goes on after either failure, the bonus tally's ends.
  const struct {
    UINT id;
    short kind;
    int32_t code;
    unsigned short flags;
  } pulls[] = {{m_ids.group, 11, *m_pGroup, 2}, {m_ids.bumon, 5, *m_pBumon, 1}};
  for (const auto& p : pulls) {
    long r = 0;
    try {
      r = m_pSub->PullMakeList(p.id, p.kind, static_cast<unsigned long>(p.code), static_cast<unsigned long>(-1),
                               p.flags);
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      r = -10100;
    } catch (...) {
      ClMsgMgr::Instance()->SetDtlMsg("PullMakeList");
      r = -10100;
    }
    if (r != 0) {
      Show(r);
      if (m_ids.bonus) return r;
    }
  }
  CheckDlgButton(static_cast<int>(m_ids.allItem), *m_pAllItem == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(m_ids.zeroItem), *m_pZeroItem == 1 ? BST_CHECKED : BST_UNCHECKED);
  // nHyojiKbn is a bit set: 1 attendance, 2 pay and deductions, 4 year-end detail. The year-end
  // box can be used only while bit 2 is set, the same rule OnShikyuKojo applies on a click.
  CheckDlgButton(static_cast<int>(m_ids.kintai), (*m_pKbn & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(m_ids.shikyu), (*m_pKbn & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(m_ids.nencho), (*m_pKbn & 4) ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(static_cast<int>(m_ids.nencho))) w->EnableWindow((*m_pKbn & 2) ? TRUE : FALSE);
  int32_t saved = 0;
  // The scope saved at the last Start takes precedence over the one in the record; without a saved
  // value the record's stays.
  if (ClSaveMgr::Instance()->GetSaveData(2, m_ids.saveKey, &saved, sizeof saved) == 0) *m_pShainKbn = saved;
  for (int i = 0; i < 3; ++i)
    CheckDlgButton(static_cast<int>(m_ids.scope[i]), *m_pShainKbn == i ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(m_ids.zeroShain), *m_pZeroShain == 1 ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

// Salary tally only: the first selectable month depends on the pay group, so both month lists are
// made anew for the group chosen.
void ClSyukeiFndD::OnGroupChange() {
  if (m_ids.bonus || !m_pSub) return;
  const int32_t code = static_cast<int32_t>(m_pSub->GetCurCode(m_ids.group));
  // The change message is not checked for its sender, so a call that finds the group unchanged
  // must leave the lists alone.
  if (code == *m_pGroup) return;
  *m_pGroup = code;
  long first = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayFirstYM(&first, static_cast<int>(code)); r < 0) return Show(r);
  m_nFirstYM = first;
  long from = 0, to = 0;
  CComboSub *f = Combo(m_ids.from), *t = Combo(m_ids.to);
  // The chosen months must be read before FillPeriod releases the lists that hold them.
  const bool got = f && t && f->GetPayTermCurYM(&from) && t->GetPayTermCurYM(&to);
  *m_pFrom = *m_pTo = 0;
  // The period is kept only as a whole. With a new first month of 202504, a choice of 202503 to
  // 202506 resets both ends to 0.
  if (got && from >= first && to >= first) *m_pFrom = static_cast<int32_t>(from), *m_pTo = static_cast<int32_t>(to);
  if (long r = FillPeriod(); r < 0) Show(r);
}

// Changes only whether the box can be used; its mark stays as it is.
void ClSyukeiFndD::OnShikyuKojo() {
  if (CWnd* w = GetDlgItem(static_cast<int>(m_ids.nencho))) w->EnableWindow(Checked(m_ids.shikyu) ? TRUE : FALSE);
}

// Returns 0 with the period filled in, or a negative message number. The salary path leaves the
// two payment months untouched, and the caller starts them at 0.
long ClSyukeiFndD::CheckKikan(long* from, long* to, long* fromMonth, long* toMonth) {
  // The year-end mark alone is not enough: attendance or pay and deductions must be chosen.
  if (!Checked(m_ids.kintai) && !Checked(m_ids.shikyu)) return m_ids.bonus ? -25202 : -25102;
  if (m_ids.bonus) {
    auto* f = GetDlgItemAs<CComboBox>(static_cast<int>(m_ids.from));
    auto* t = GetDlgItemAs<CComboBox>(static_cast<int>(m_ids.to));
    const int fs = f ? f->GetCurSel() : -1, ts = t ? t->GetCurSel() : -1;
    if (fs < 0 || ts < 0) return -10072;
    const long fi = static_cast<long>(f->GetItemData(fs)), ti = static_cast<long>(t->GetItemData(ts));
    // The item data is about to index m_Rounds, so anything outside 1 to 160, CB_ERR included, is
    // refused.
    if (fi < 1 || fi > kRounds || ti < 1 || ti > kRounds) return -10072;
    *from = m_Rounds[fi], *to = m_Rounds[ti];
    *fromMonth = m_Rounds[fi + kRounds], *toMonth = m_Rounds[ti + kRounds];
    // Year x 100 + round sorts by time, so 202402 comes before 202501. The same round at both ends
    // is allowed, and the span has no limit.
    return *to < *from ? -25201 : 0;
  }
  CComboSub *f = Combo(m_ids.from), *t = Combo(m_ids.to);
  if (!f || !t || !f->GetPayTermCurYM(from) || !t->GetPayTermCurYM(to)) return -10072;
  // The last month is the first or one of the eleven after it.
  long y = *from / 100, m = *from % 100;
  // From 202411 the walk passes 202412, turns to 202501 and ends at 202510. A last month of
  // 202511, or one before 202411, is never met and gives -25101.
  for (int i = 0; i < 12; ++i) {
    if (y * 100 + m == *to) return 0;
    if (++m > 12) m = 1, ++y;
  }
  return -25101;
}

// Writes the controls back to the record. It reads through m_pSub unchecked and trusts the period,
// so call it only after CheckKikan has succeeded, as OnKaishi does.
void ClSyukeiFndD::GetCtrlData(long from, long to, long fromMonth, long toMonth) {
  *m_pJun = Checked(m_ids.jun[0]) ? 0 : Checked(m_ids.jun[1]) ? 1 : 2;
  *m_pFrom = static_cast<int32_t>(from), *m_pTo = static_cast<int32_t>(to);
  if (m_pFromMonth) *m_pFromMonth = static_cast<int32_t>(fromMonth), *m_pToMonth = static_cast<int32_t>(toMonth);
  *m_pGroup = static_cast<int32_t>(m_pSub->GetCurCode(m_ids.group));
  *m_pBumon = static_cast<int32_t>(m_pSub->GetCurCode(m_ids.bumon));
  *m_pAllItem = Checked(m_ids.allItem), *m_pZeroItem = Checked(m_ids.zeroItem);
  // A disabled year-end box keeps its mark and counts.
  *m_pKbn = (Checked(m_ids.kintai) ? 1 : 0) + (Checked(m_ids.shikyu) ? 2 : 0) + (Checked(m_ids.nencho) ? 4 : 0);
  // If no scope button is marked the record's value stands, and that value is what gets saved for
  // the next opening.
  for (int i = 0; i < 3; ++i)
    if (Checked(m_ids.scope[i])) *m_pShainKbn = i;
  const int32_t scope = *m_pShainKbn;
  ClSaveMgr::Instance()->SetSaveData(2, m_ids.saveKey, &scope, sizeof scope);
  *m_pZeroShain = Checked(m_ids.zeroShain);
}

void ClSyukeiFndD::OnKaishi() {
  if (!m_pSub) return;
  long from = 0, to = 0, fromMonth = 0, toMonth = 0;
  // Checked before anything is stored: a refused input shows its message and leaves the dialog
  // open.
  if (long r = CheckKikan(&from, &to, &fromMonth, &toMonth); r < 0) return Show(r);
  GetCtrlData(from, to, fromMonth, toMonth);
  EndDialog(IDOK);
}

void ClSyukeiFndD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", m_ids.topic); }

// Enter does not close the dialog; the key goes on to the sub-dialog. IDOK comes from OnKaishi
// alone.
void ClSyukeiFndD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClSyukeiFndD::OnCancel() {
  // While CheckPullDown answers true the cancel is used up and the dialog stays open.
  if (m_pSub && m_pSub->CheckPullDown()) return;
  CDialog::OnCancel();
}

BOOL ClSyukeiFndD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == m_ids.start) return OnKaishi(), TRUE;
    if (id == m_ids.help) return OnHelp(), TRUE;
    // Not returned from, so the click still reaches the base class after the year-end box has been
    // switched.
    if (id == m_ids.shikyu) OnShikyuKojo();
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Handles the two messages whose numbers were given to InitDll in OnInitDialog, and keeps both
// from the base class.
LRESULT ClSyukeiFndD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKeyMsg) {
    if (wParam == VK_F1) OnHelp();
    else if (wParam == VK_F12) OnKaishi();
    return 0;
  }
  if (message == kChangeMsg) {
    OnGroupChange();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
