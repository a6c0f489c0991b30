// The family member dialog (template 10092).
#include "ClBkyoSetKzkDlg.h"

#include <cstdio>
#include <cstring>

#include "../res/fuyo_res.h"
#include "ClGyomuMgr.h"
#include "ClHaiguushaKojoDlg.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "FuyoUi.h"
#include "StSHUYINFOEX.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "wlib/convymd.h"

namespace {


// Rows stand in display order, which differs from the type codes: type 5 is row 3 and type 3 is
// row 5. The code therefore travels as item data and is never taken from the row number.
// OnInitDialog looks for a stored type with a loop fixed at seven rows, so a new row needs that
// bound raised too.
const struct {
  const char* text;
  int32_t type;
} kFuyoItems[] = {{"対象外", 0},
                  {"一般", 1},
                  {"特定扶養 （合計所得 58万円以下）", 2},
                  {"特定親族1（合計所得 58万円超100万円以下）", 5},
                  {"特定親族2（合計所得100万円超123万円以下）", 6},
                  {"老親等", 3},
                  {"老人", 4}};
// The member stores the row plus one, so "留学" in row 1 is saved as 2, and 0 means that no reason
// applies.
const char* const kSentaku[] = {"16歳以上30歳未満又は70歳以上", "留学", "障害者", "38万円以上の支払"};
// The controls below the spouse-deduction area, moved when it opens.
const UINT kBelow[] = {IDC_KZ_SHOGAI_CAP, IDC_KZ_SHOGAI, IDC_KZ_SHOKU_CAP, IDC_KZ_SHOKU_LIST, IDC_KZ_SHOKU,
                       IDC_KZ_DEATH_CAP,  IDC_KZ_DEATH,  IDC_KZ_BIKO_CAP,  IDC_KZ_BIKO,       IDC_KZ_SEP,
                       IDC_KZ_OK,         IDCANCEL,      IDC_KZ_HELP};
const UINT kKojoCtl[] = {IDC_KZ_KOJO_CAP, IDC_KZ_KOJO, IDC_KZ_KOJO_BTN, IDC_KZ_HINT1};
// SetArea turns these off when the deduction area opens; ShowHaiguushaCtrl turns them on for a
// member who is not the spouse.
const UINT kSentakuCtl[] = {IDC_KZ_SENTAKU_GROUP, IDC_KZ_SENTAKU, IDC_KZ_SENTAKU_CAP, IDC_KZ_HINT2, IDC_KZ_HINT3};

CComboBox* BkyoSetKzkDlgCombo(CWnd* d, UINT id) { return d->GetDlgItemAs<CComboBox>(id); }

// Text longer than the field is cut at size - 1 bytes and still ends in a null.
void BkyoSetKzkDlgCopyText(char* dst, size_t size, const CString& s) {
  std::snprintf(dst, size, "%s", s.GetString());
}

}  // namespace

ClBkyoSetKzkDlg::ClBkyoSetKzkDlg(int mode, StSHUYINFOEX* member, StSHEDINFO* shain, int source, int spousePresent,
                                 int era, int32_t* kojo, int ruleYear, CWnd* parent)
    : CDialog(IDD_BKYO_SETKZK, parent),
      m_mode(mode),
      m_member(member),
      m_shain(shain),
      m_source(source),
      m_spousePresent(spousePresent),
      m_era(era),
      m_kojo(kojo),
      m_ruleYear(ruleYear) {
  // The caller's array must hold five values. Edits go to the copy, so cancelling leaves the
  // caller's values as they were; with a null pointer the copy stays all zero.
  if (kojo) std::memcpy(m_kojoCopy, kojo, sizeof m_kojoCopy);
}

// Reads the button itself, whereas m_spouse holds the last state OnChangeHaiguusha has dealt with.
bool ClBkyoSetKzkDlg::Spouse() const { return IsDlgButtonChecked(IDC_KZ_SPOUSE) == BST_CHECKED; }

// Loads one pick list from the table and selects the row whose SubID equals code. The text control
// gets the stored value, not the row's name, so wording that differs from the table survives.
// Returns a negative error code, or 0.
long ClBkyoSetKzkDlg::FillPickList(UINT list, UINT text, long item, long code, const char* value) {
  HGLOBAL h = nullptr;
  long n = 0;
  if (long r = ClTblAcr::Instance()->GetAllImdtInfo(&h, &n, item); r < 0) return r;
  CComboBox* c = BkyoSetKzkDlgCombo(this, list);
  if (h) {
    const auto* e = static_cast<const StIMDTINFO*>(GlobalLock(h));
    for (long i = 0; i < n; ++i) {
      CString s;
      // The prefix is three digits, one space and eight full-width spaces: 20 bytes where a
      // full-width space takes two. PickChosen cuts off exactly 20, so the two must change
      // together.
      s.Format("%03d 　　　　　　　　%s", e[i].SubID, e[i].DetailName);
      const int at = c->AddString(s);
      // Settle reads this back as the code to store.
      c->SetItemData(at, static_cast<DWORD_PTR>(e[i].SubID));
      if (e[i].SubID == code) c->SetCurSel(at);
    }
    // The block is this method's to free, and e must not be used after this point.
    GlobalUnlock(h);
    GlobalFree(h);
  }
  CRect a, b;
  c->GetWindowRect(&a);
  GetDlgItem(text)->GetWindowRect(&b);
  // The open list reaches from the left edge of the combo to just past the right edge of the text
  // control beside it.
  c->SendMessage(CB_SETDROPPEDWIDTH, b.right - a.left + 3, 0);
  SetDlgItemText(text, value);
  return 0;
}

// Lists are filled before any row is selected, and the spouse state is settled before the layout
// is adjusted to it.
BOOL ClBkyoSetKzkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  const StSHUYINFOEX& m = *m_member;
  // The row number serves as the stored sex code, except that the blank row 0 is stored as 3.
  for (const char* s : {"", "男性", "女性"}) BkyoSetKzkDlgCombo(this, IDC_KZ_SEX)->AddString(s);
  for (const char* s : fuyoui::kShogaisha) BkyoSetKzkDlgCombo(this, IDC_KZ_SHOGAI)->AddString(s);
  for (const char* s : fuyoui::kDokyo) BkyoSetKzkDlgCombo(this, IDC_KZ_DOKYO)->AddString(s);
  for (const char* s : {"対象外", "一般", "老人"}) BkyoSetKzkDlgCombo(this, IDC_KZ_HAIGU)->AddString(s);
  for (const auto& f : kFuyoItems) {
    const int at = BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->AddString(f.text);
    BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->SetItemData(at, static_cast<DWORD_PTR>(f.type));
  }
  for (const char* s : kSentaku) BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->AddString(s);
  BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->SetCurSel(0);
  // The drop-downs of the long texts are wider than their boxes.
  CRect r;
  GetDlgItem(IDC_KZ_FUYO)->GetWindowRect(&r);
  BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->SendMessage(CB_SETDROPPEDWIDTH, r.Width() * 3 + 2 * ::GetSystemMetrics(SM_CXEDGE), 0);
  GetDlgItem(IDC_KZ_SENTAKU)->GetWindowRect(&r);
  BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->SendMessage(CB_SETDROPPEDWIDTH, r.Width() * 3 / 2, 0);
  long code = m_mode == 1 ? m.ZokugaraCode : 0;
  long res = FillPickList(IDC_KZ_ZOKU_LIST, IDC_KZ_ZOKU, 1006, code, m_mode == 1 ? m.Zokugara : "");
  if (res >= 0) res = FillPickList(IDC_KZ_SHOKU_LIST, IDC_KZ_SHOKU, 1011, m_mode == 1 ? m.ShokugyoCode : 0,
                                   m_mode == 1 ? m.Shokugyo : "");
  // The negative code becomes the result of DoModal, so a caller can tell a failed load from IDOK
  // and IDCANCEL.
  if (res < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, res, 0, "");
    EndDialog(static_cast<int>(res));
    return TRUE;
  }
  if (m_mode == 1) {
    SetDlgItemText(IDC_KZ_NAME, m.Name);
    SetDlgItemText(IDC_KZ_KANA, m.NameKana);
    BkyoSetKzkDlgCombo(this, IDC_KZ_DOKYO)->SetCurSel(m.Dokyo);
    // A type not in the table selects nothing here, and Settle then stores 0.
    for (int i = 0; i < 7; ++i)
      if (kFuyoItems[i].type == m.FuyoType) BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->SetCurSel(i);
    BkyoSetKzkDlgCombo(this, IDC_KZ_SHOGAI)->SetCurSel(m.ShogaishaType);
    BkyoSetKzkDlgCombo(this, IDC_KZ_HAIGU)->SetCurSel(m.HaiguushaType);
    BkyoSetKzkDlgCombo(this, IDC_KZ_SEX)->SetCurSel(m.Sex == 3 ? 0 : m.Sex);
    CheckDlgButton(IDC_KZ_HIKYOJU, m.HikyojuYN ? BST_CHECKED : BST_UNCHECKED);
    // Back from the stored number to the row: 3 selects row 2, while 0 falls back to row 0.
    if (m.HikyojuYN) BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->SetCurSel(m.HikyojuSentaku > 0 ? m.HikyojuSentaku - 1 : 0);
    SetDlgItemText(IDC_KZ_BIKO, m.Biko);
  } else {
    BkyoSetKzkDlgCombo(this, IDC_KZ_SHOGAI)->SetCurSel(0);
    BkyoSetKzkDlgCombo(this, IDC_KZ_DOKYO)->SetCurSel(0);
    BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->SetCurSel(0);
    BkyoSetKzkDlgCombo(this, IDC_KZ_HAIGU)->SetCurSel(0);
    // Female is preset only when the new member is presumed to be the spouse of an employee whose
    // Sex is 1; otherwise the preset is row 1, male.
    const bool wife = !m_spousePresent && m_shain->Sex == 1 && m_source != 2;
    BkyoSetKzkDlgCombo(this, IDC_KZ_SEX)->SetCurSel(wife ? 2 : 1);
  }
  GetDlgItem(IDC_KZ_SENTAKU)->EnableWindow(IsDlgButtonChecked(IDC_KZ_HIKYOJU) == BST_CHECKED);
  SetDlgItemText(IDC_KZ_BIRTH, fuyoui::DateText(m_mode == 1 ? m.BirthYMD : 0, m_era));
  SetDlgItemText(IDC_KZ_DEATH, fuyoui::DateText(m_mode == 1 ? m.DeathYMD : 0, m_era));
  // A new member starts as the spouse unless there already is one or the dialog was opened from
  // the dependants list.
  bool spouse = m_mode == 1 ? m.HaiguushaYN != 0 : (!m_spousePresent && m_source != 2);
  CheckDlgButton(IDC_KZ_SPOUSE, spouse ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_KZ_OTHER, spouse ? BST_UNCHECKED : BST_CHECKED);
  // With both buttons disabled, the choice made just above can no longer be changed by the user.
  if (m_spousePresent) {
    GetDlgItem(IDC_KZ_SPOUSE)->EnableWindow(FALSE);
    GetDlgItem(IDC_KZ_OTHER)->EnableWindow(FALSE);
  }
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_KZ_NAME, 30}, {IDC_KZ_KANA, 30}, {IDC_KZ_BIRTH, 12}, {IDC_KZ_ZOKU, 20},
                {IDC_KZ_SHOKU, 30}, {IDC_KZ_DEATH, 12}, {IDC_KZ_BIKO, 60}};
  for (const auto& l : limits) SendDlgItemMessage(l.id, EM_LIMITTEXT, l.limit, 0);
  // The area is measured in the template: from the bottom of the spouse
  // class list to the bottom of the mark list.
  RECT area{0, 0, 0, 38};
  ::MapDialogRect(m_hWnd, &area);
  // MapDialogRect has turned 38 vertical dialog units into pixels for this dialog's font. This
  // must be set before the first SetArea, which would otherwise move the controls by 0.
  m_area = area.bottom;
  m_spouse = spouse;
  ShowHaiguushaCtrl(spouse);
  // m_marks is attached to its control only from rule year 2018, so all other use of it has to
  // stay behind the same condition.
  if (m_ruleYear >= 2018) {
    CCheckListBox* marks = &m_marks;
    marks->SubclassDlgItem(IDC_KZ_KOJO, this);
    for (const char* s : fuyoui::kKojoList) marks->AddString(s);
    bool c[3];
    fuyoui::KojoMarks(m_kojoCopy[0], &c[0], &c[1], &c[2]);
    for (int i = 0; i < 3; ++i) marks->SetCheck(i, c[i]);
  }
  // The template is laid out with the area open, and m_expanded starts as true to match. Only the
  // closed state needs a call.
  if (!(spouse && m_ruleYear >= 2018)) SetArea(false);
  long group = 0, ym = 0, day = 0;
  // The values fetched are not used further. A failure only leaves out the tips and the focus
  // change below; the dialog still opens.
  if (ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day) < 0) return TRUE;
  const UINT hintIds[] = {IDC_KZ_HINT1, IDC_KZ_HINT2, IDC_KZ_HINT3};
  const long hints[] = {249, 279, 304};
  for (int i = 0; i < 3; ++i) m_tips[i].SetToolTip(this, hintIds[i], hints[i], 800, 30000, 500);
  if (m_spousePresent) {
    GotoDlgCtrl(GetDlgItem(IDC_KZ_NAME));
    // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
  }
  return TRUE;
}

// Swaps the spouse class list for the dependant class list and the reason controls, or back.
// ApplyHikyoju comes last because it depends on whether the reason list is now visible.
void ClBkyoSetKzkDlg::ShowHaiguushaCtrl(bool spouse) {
  fuyoui::DlgNoUseCtrl(this, IDC_KZ_HAIGU_CAP, spouse);
  fuyoui::DlgNoUseCtrl(this, IDC_KZ_HAIGU, spouse);
  fuyoui::DlgNoUseCtrl(this, IDC_KZ_FUYO_CAP, !spouse);
  fuyoui::DlgNoUseCtrl(this, IDC_KZ_FUYO, !spouse);
  for (UINT id : kSentakuCtl) fuyoui::DlgNoUseCtrl(this, id, !spouse);
  ApplyHikyoju();
}

void ClBkyoSetKzkDlg::ApplyHikyoju() {
  const bool on = IsDlgButtonChecked(IDC_KZ_HIKYOJU) == BST_CHECKED;
  // Clearing the box drops the earlier reason, so ticking it again starts from the first row.
  if (!on) BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->SetCurSel(0);
  if (CWnd* w = GetDlgItem(IDC_KZ_SENTAKU)) w->EnableWindow(on && w->IsWindowVisible());
}

// Opens or closes the deduction area by shifting everything below it and resizing the dialog by
// the same height. Call ShowHaiguushaCtrl first: closing does not bring the reason controls back
// by itself.
void ClBkyoSetKzkDlg::SetArea(bool expand) {
  // The moves are relative, so repeating one would shift the controls twice. With m_area at 60,
  // opening adds 60 to each top and closing takes 60 off again.
  if (expand != m_expanded) {
    const int dy = expand ? m_area : -m_area;
    for (UINT id : kBelow) {
      CWnd* w = GetDlgItem(id);
      CRect r;
      w->GetWindowRect(&r);
      // SetWindowPos takes a child's position in the parent's client coordinates, while
      // GetWindowRect gives screen coordinates.
      ScreenToClient(&r);
      w->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    CRect me;
    GetWindowRect(&me);
    SetWindowPos(nullptr, 0, 0, me.Width(), me.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    m_expanded = expand;
  }
  for (UINT id : kKojoCtl) fuyoui::DlgNoUseCtrl(this, id, expand);
  if (expand)
    for (UINT id : kSentakuCtl) fuyoui::DlgNoUseCtrl(this, id, false);
  ApplyHikyoju();
}

void ClBkyoSetKzkDlg::OnChangeHaiguusha(bool spouse) {
  ShowHaiguushaCtrl(spouse);
  // A click on the button already chosen must not overwrite the sex the user has picked.
  if (spouse == m_spouse) return;
  m_spouse = spouse;
  // Row 2, female, is set only for the spouse of an employee whose Sex is 1; a spouse of anyone
  // else and every other member gets row 1.
  BkyoSetKzkDlgCombo(this, IDC_KZ_SEX)->SetCurSel(spouse && m_shain->Sex == 1 ? 2 : 1);
  if (m_ruleYear >= 2018) SetArea(spouse);
}

void ClBkyoSetKzkDlg::PickChosen(UINT list, UINT text) {
  CComboBox* c = BkyoSetKzkDlgCombo(this, list);
  // The list was closed with Esc: the row from before it opened comes back and the text control is
  // left alone.
  if (m_pickEscaped) {
    m_pickEscaped = false;
    c->SetCurSel(m_pickSel);
    return;
  }
  const int sel = c->GetCurSel();
  if (sel < 0) return;
  CString s;
  c->GetLBText(sel, s);
  // Drops the 20-byte code prefix that FillPickList puts before the name; a row with nothing after
  // it clears the text.
  SetDlgItemText(text, s.GetLength() > 20 ? s.Mid(20) : CString());
}

// Rewrites the entry in the display format. An unreadable one is replaced by the date held when
// the field got the focus. One m_dateBefore serves both fields, since only one can have the focus.
void ClBkyoSetKzkDlg::LeaveDate(UINT id) {
  CString t;
  GetDlgItemText(id, t);
  long d = fuyoui::ReadDate(t);
  if (d < 0) d = m_dateBefore;
  SetDlgItemText(id, fuyoui::DateText(fuyoui::OleOf(d), m_era));
}

BOOL ClBkyoSetKzkDlg::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp), code = HIWORD(wp);
  switch (id) {
    case IDC_KZ_SPOUSE:
    case IDC_KZ_OTHER:
      if (code == BN_CLICKED) OnChangeHaiguusha(id == IDC_KZ_SPOUSE);
      return TRUE;
    case IDC_KZ_HIKYOJU:
      if (code == BN_CLICKED) ApplyHikyoju();
      return TRUE;
    case IDC_KZ_ZOKU_LIST:
    case IDC_KZ_SHOKU_LIST: {
      const UINT text = id == IDC_KZ_ZOKU_LIST ? IDC_KZ_ZOKU : IDC_KZ_SHOKU;
      // While the list is open, selection changes are ignored and the text is set once it closes.
      // With the list closed, arrow keys send only CBN_SELCHANGE, so the text follows at once.
      if (code == CBN_DROPDOWN) m_pickSel = BkyoSetKzkDlgCombo(this, id)->GetCurSel(), m_pickEscaped = false;
      else if (code == CBN_CLOSEUP) PickChosen(id, text);
      else if (code == CBN_SELCHANGE && !BkyoSetKzkDlgCombo(this, id)->GetDroppedState()) PickChosen(id, text);
      return TRUE;
    }
    case IDC_KZ_BIRTH:
    case IDC_KZ_DEATH:
      if (code == EN_SETFOCUS) {
        CString t;
        GetDlgItemText(id, t);
        m_dateBefore = fuyoui::ReadDate(t);
        if (m_dateBefore < 0) m_dateBefore = 0;
      } else if (code == EN_KILLFOCUS) {
        LeaveDate(id);
      }
      return TRUE;
    case IDC_KZ_OK:
      if (code == BN_CLICKED) Settle();
      return TRUE;
    case IDC_KZ_KOJO_BTN:
      if (code == BN_CLICKED) OnKojoDlg();
      return TRUE;
    case IDC_KZ_HELP:
      if (code == BN_CLICKED) ClHelpMgr::DispTopic("Corvel.chm", "I/i101dlg.htm");
      return TRUE;
    default: break;
  }
  return CDialog::OnCommand(wp, lp);
}

BOOL ClBkyoSetKzkDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/i101dlg.htm"); return TRUE;
      case VK_F7: OnKojoDlg(); return TRUE;
      case VK_F12: Settle(); return TRUE;
      // Only sets the flag and lets the key pass on, so that the combo closes itself; the
      // CBN_CLOSEUP that follows makes PickChosen undo the selection.
      case VK_ESCAPE:
        for (UINT id : {IDC_KZ_ZOKU_LIST, IDC_KZ_SHOKU_LIST})
          if (BkyoSetKzkDlgCombo(this, id)->GetDroppedState()) m_pickEscaped = true;
        break;
      default: break;
    }
  }
  // Alt+L is swallowed while the reason list is disabled; otherwise it goes on to the normal
  // shortcut handling.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == 'L' && !GetDlgItem(IDC_KZ_SENTAKU)->IsWindowEnabled())
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// The base class would close the dialog with IDOK here, skipping the checks and the saving in
// Settle.
void ClBkyoSetKzkDlg::OnOK() { NextDlgCtrl(); }  // Enter moves on

// With a list open, cancelling is meant for that list, so the dialog stays.
void ClBkyoSetKzkDlg::OnCancel() {
  for (UINT id : {IDC_KZ_SEX, IDC_KZ_ZOKU_LIST, IDC_KZ_DOKYO, IDC_KZ_SENTAKU, IDC_KZ_HAIGU, IDC_KZ_FUYO,
                  IDC_KZ_SHOGAI, IDC_KZ_SHOKU_LIST})
    if (BkyoSetKzkDlgCombo(this, id)->GetDroppedState()) return;
  EndDialog(IDCANCEL);
}

void ClBkyoSetKzkDlg::OnKojoDlg() {
  // F7 gets here whatever the state of the button, so the conditions are tested again. Before 2018
  // the marks list used below has no window.
  if (m_ruleYear < 2018 || !Spouse()) return;
  long day = 0;
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  // The payday is cut to year and month: 20240425 becomes 202404. The child dialog works on
  // m_kojoCopy, so its result reaches the caller only through Settle.
  ClHaiguushaKojoDlg dlg(this, day / 100, m_kojoCopy);
  const INT_PTR r = dlg.DoModal();
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, "");
    return;
  }
  if (r != IDOK) return;
  bool c[3];
  fuyoui::KojoMarks(m_kojoCopy[0], &c[0], &c[1], &c[2]);
  for (int i = 0; i < 3; ++i) m_marks.SetCheck(i, c[i]);
  // Any other deduction value sets the spouse class to "対象外". For 1 and 3 the user's class stays,
  // and Settle compares it with the marks.
  if (m_kojoCopy[0] != 1 && m_kojoCopy[0] != 3) BkyoSetKzkDlgCombo(this, IDC_KZ_HAIGU)->SetCurSel(0);
}

// Checks the entries, fills the member and closes with IDOK. Each early return leaves the dialog
// open for correction.
void ClBkyoSetKzkDlg::Settle() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const UINT focus = static_cast<UINT>(::GetDlgCtrlID(::GetFocus()));
  // F12 does not move the focus, so EN_KILLFOCUS has not yet tidied a date still being typed.
  if (focus == IDC_KZ_BIRTH || focus == IDC_KZ_DEATH) LeaveDate(focus);
  CString name, zoku;
  GetDlgItemText(IDC_KZ_NAME, name);
  GetDlgItemText(IDC_KZ_ZOKU, zoku);
  if (name.IsEmpty()) {
    msg->DispErrMsg(this, -13938, 0, "");
    GotoDlgCtrl(GetDlgItem(IDC_KZ_NAME));
    return;
  }
  if (zoku.IsEmpty()) {
    msg->DispErrMsg(this, -13939, 0, "");
    GotoDlgCtrl(GetDlgItem(IDC_KZ_ZOKU_LIST));
    return;
  }
  const bool spouse = Spouse();
  const int sex = BkyoSetKzkDlgCombo(this, IDC_KZ_SEX)->GetCurSel();
  if (spouse && sex == m_shain->Sex && msg->DispNmlMsg(this, 10810, nullptr) != IDYES) {
    GotoDlgCtrl(GetDlgItem(IDC_KZ_SEX));
    return;
  }
  // Writing starts before the age and deduction checks, so the member may be partly changed even
  // if the user then cancels. Callers must use it only after IDOK.
  StSHUYINFOEX& m = *m_member;
  CString t;
  BkyoSetKzkDlgCopyText(m.Name, sizeof m.Name, name);
  GetDlgItemText(IDC_KZ_KANA, t);
  BkyoSetKzkDlgCopyText(m.NameKana, sizeof m.NameKana, t);
  GetDlgItemText(IDC_KZ_BIRTH, t);
  const long birth = fuyoui::ReadDate(t);
  GetDlgItemText(IDC_KZ_DEATH, t);
  const long death = fuyoui::ReadDate(t);
  m.BirthYMD = fuyoui::OleOf(birth > 0 ? birth : 0);
  m.DeathYMD = fuyoui::OleOf(death > 0 ? death : 0);
  m.Age = 0;
  // The age stays 0 without a birth date or when the death date lies before the birth date.
  if (birth > 0 && (death <= 0 || death >= birth)) m.Age = static_cast<int32_t>(ClGyomuMgr::GetAge(birth, death > 0 ? death : 0, 2));
  BkyoSetKzkDlgCopyText(m.Zokugara, sizeof m.Zokugara, zoku);
  m.Dokyo = BkyoSetKzkDlgCombo(this, IDC_KZ_DOKYO)->GetCurSel();
  const int f = BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->GetCurSel();
  m.FuyoType = f >= 0 ? static_cast<int32_t>(BkyoSetKzkDlgCombo(this, IDC_KZ_FUYO)->GetItemData(f)) : 0;
  m.ShogaishaType = BkyoSetKzkDlgCombo(this, IDC_KZ_SHOGAI)->GetCurSel();
  const bool hikyoju = IsDlgButtonChecked(IDC_KZ_HIKYOJU) == BST_CHECKED;
  m.HikyojuYN = hikyoju;
  // The combo keeps its selection while hidden, so the reason is stored only for a ticked member
  // who is not the spouse.
  m.HikyojuSentaku = hikyoju && !spouse ? BkyoSetKzkDlgCombo(this, IDC_KZ_SENTAKU)->GetCurSel() + 1 : 0;
  GetDlgItemText(IDC_KZ_SHOKU, t);
  BkyoSetKzkDlgCopyText(m.Shokugyo, sizeof m.Shokugyo, t);
  GetDlgItemText(IDC_KZ_BIKO, t);
  BkyoSetKzkDlgCopyText(m.Biko, sizeof m.Biko, t);
  m.HaiguushaYN = spouse;
  m.Sex = sex <= 0 ? 3 : sex;
  m.HaiguushaType = BkyoSetKzkDlgCombo(this, IDC_KZ_HAIGU)->GetCurSel();
  auto data = [&](UINT id) {
    const int s = BkyoSetKzkDlgCombo(this, id)->GetCurSel();
    return s >= 0 ? static_cast<int32_t>(BkyoSetKzkDlgCombo(this, id)->GetItemData(s)) : 0;
  };
  m.ZokugaraCode = data(IDC_KZ_ZOKU_LIST);
  m.ShokugyoCode = data(IDC_KZ_SHOKU_LIST);
  // The hidden class list may still hold an earlier choice; clearing its value leaves a member
  // with one kind of class only.
  if (spouse) m.FuyoType = 0;
  else m.HaiguushaType = 0;
  // The class against the age of the year checked.
  long day = 0;
  // Without a payday the age check is skipped after the message, and saving goes on.
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
  } else {
    // Mode 0 takes the year from the payday, 20240425 giving 2024; otherwise the year set through
    // SetCheckYear counts.
    const long year = m_checkMode == 0 ? day / 10000 : m_checkYear;
    ClZeitai22Proc proc;
    // A positive result is the number of the message to ask with; zero or a negative one passes
    // without a question.
    if (long c = proc.CheckFuyoInfo(&m, year); c > 0) {
      long answer = 0;
      if ((m_checkMode == 0 && day >= 20110101) || (m_checkMode == 1 && year >= 2011)) {
        // The era name needs a full date because an era can change within a year. Year 2015 in
        // mode 1 becomes 20151231.
        const long base = m_checkMode == 0 ? day : year * 10000 + 1231;
        long western = 0;
        if (ClGyomuMgr::Instance()->GetGengou(&western) != 0) return;
        CString when;
        if (western) {
          when.Format("%4ld", year);
        } else {
          when = CConvYmd().EraYear(base).c_str();
        }
        const char* expected = c == 10802 ? "老人" : c == 10803 ? "老親等又は老人" : c == 10804 ? "対象外"
                               : c == 10805 ? "特定扶養または特定親族" : c == 10806 ? "特定扶養" : "一般";
        const char* set = spouse ? (m.HaiguushaType == 1 ? "一般" : m.HaiguushaType == 2 ? "老人" : "")
                                 : (m.FuyoType >= 0 && m.FuyoType < 7 ? fuyoui::kFuyo[m.FuyoType] : "");
        answer = msg->DispNmlMsg(this, 10814, nullptr, when.GetString(), expected, set);
      } else {
        answer = msg->DispNmlMsg(this, c, nullptr);
      }
      // The check only warns: Yes keeps the class as entered, and any other answer leads back to
      // the birth date.
      if (answer != IDYES) {
        GotoDlgCtrl(GetDlgItem(IDC_KZ_BIRTH));
        return;
      }
    }
  }
  if (m_ruleYear >= 2018 && spouse) {
    bool s[3];
    for (int i = 0; i < 3; ++i) s[i] = m_marks.GetCheck(i) == BST_CHECKED;
    const int haigu = m.HaiguushaType;
    long err = 0;
    // The second mark needs the third, and the first and third together need the second. Five of
    // the eight combinations pass: none, first only, third only, second with third, and all three.
    // The spouse class must then agree: 1 or 2 requires the second mark, 0 forbids it.
    if (s[1] && !s[2]) err = -10827;
    else if (s[0] && s[2] && !s[1]) err = -10828;
    else if ((haigu == 1 || haigu == 2) && !s[1]) err = -10826;
    else if (haigu == 0 && s[1]) err = -10826;
    if (err) {
      msg->DispErrMsg(this, err, 0, "");
      GotoDlgCtrl(GetDlgItem(IDC_KZ_HAIGU));
      return;
    }
    int32_t type = fuyoui::KojoTypeOf(s[0], s[1], s[2]);
    // Marks without a deduction type of their own are stored as 0.
    if (type < 0) type = 0;
    m_kojoCopy[0] = type;
    // No check can fail after this point, so the caller's array changes only when the dialog
    // closes with IDOK.
    if (m_kojo) std::memcpy(m_kojo, m_kojoCopy, sizeof m_kojoCopy);
    m.HaiguushaKojoType = type;
  }
  EndDialog(IDOK);
}
