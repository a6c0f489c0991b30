// Dialog 8141 (see ClK070PrnD.h). The check list is the dialog base's
// employee check list; the code edits read and show their codes as the
// tallies' print ranges do (ClK020PrnD3::GetEditShainCode).
#include "ClK070PrnD.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClK020Proc.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "k070/ClK070Proc.h"
#include "k070/res/K070_res.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/wndres.h"

namespace {
constexpr UINT kK070PFuncKeyMsg = 1204;
constexpr UINT kK070PRadioMsg = 1294;
constexpr long kK070PHint = 74;
HINSTANCE K070PModule() { return WmFindModule("ZAMBSUM"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClK070PrnD, CDialog)
  ON_MESSAGE(kK070PFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kK070PRadioMsg, OnRadio)
  ON_BN_CLICKED(IDC_K070P_SET, OnSettei)
  ON_BN_CLICKED(IDC_K070P_HELP, OnHelpBtn)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_K070P_ALL, IDC_K070P_SEL, OnRadioClick)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_K070P_RANGE, IDC_K070P_RANGE, OnRadioClick)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K070P_FROM, IDC_K070P_TO, OnCodeFocus)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_K070P_FROM, IDC_K070P_TO, OnCodeKill)
END_MESSAGE_MAP()

ClK070PrnD::ClK070PrnD(CWnd* parent, ClK070Proc* proc, long rowCount, StK070PRNSELECT* select, long kind)
    : CDialog(IDD_K070_PRND, parent), m_pProc(proc), m_nRows(rowCount), m_pSel(select), m_nKind(kind) {}

// m_pTip and m_pSub stay null until OnInitDialog creates them, so a dialog that ended early is
// destroyed the same way. m_pProc and m_pSel belong to the caller and are left alone.
ClK070PrnD::~ClK070PrnD() {
  delete m_pTip;
  delete m_pSub;
}

// The module's resources are made current for the whole modal run, because the dialog template is
// looked up inside CDialog::DoModal.
INT_PTR ClK070PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(K070PModule());
  return CDialog::DoModal();
}

// The list box is reached through the dialog base, so this is null before OnInitDialog has created
// m_pSub and whenever the lookup finds nothing. Callers have to test for null.
CCheckListBox* ClK070PrnD::List() const {
  if (m_pSub)
    if (void* l = m_pSub->GetListBoxObject(IDC_K070P_LIST)) return static_cast<CCheckListBox*>(l);
  return nullptr;
}

bool ClK070PrnD::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// Each setup failure ends the dialog with its own negative id, which DoModal returns and
// ClK070Wnd::PrnShousai hands on: -10007 for a missing record, -10000 for no memory, -10005 when
// the dialog base does not start.
BOOL ClK070PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_pSel || !m_pProc) return end(-10007);
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, K070PModule(), IDD_K070_PRND, kK070PFuncKeyMsg, 0, kK070PRadioMsg, 0, 0, 1))
    return end(-10005);
  SetDlgItemText(IDC_K070P_KEISHO, m_pSel->honorific.substr(0, 4).c_str());
  // One item per roster row, in roster order.
  CCheckListBox* list = List();
  // The default range runs from the first row's code to the last row's, in roster order. They are
  // not the smallest and largest code.
  long first = 0, last = 0;
  for (long i = 0; i < m_nRows; ++i) {
    char name[31] = {}, text[64];
    long code = 0;
    m_pProc->GetCodeName(name, &code, i);
    // ItemCode reads the code back from these first six characters, so the format and ItemCode
    // have to change together. Code 123 is listed as "000123" followed by two blanks and the name.
    std::snprintf(text, sizeof text, "%06ld  %-20s", code, name);
    if (list) list->AddString(text);
    if (i == 0) first = code;
    last = code;
  }
  const long mode = m_pSel->mode;
  // A mode other than 1 or 2 counts as 0, so exactly one of the three buttons starts checked.
  CheckDlgButton(IDC_K070P_ALL, mode == 0 || (mode != 1 && mode != 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K070P_SEL, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K070P_RANGE, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
  if (list) {
    for (int i = 0; i < list->GetCount(); ++i) list->SetCheck(i, 0);
    // List positions equal roster rows, so the stored row numbers tick the items directly. Numbers
    // outside the list are skipped.
    if (mode == 1)
      for (long row : m_pSel->index)
        if (row >= 0 && row < list->GetCount()) list->SetCheck(static_cast<int>(row), 1);
    if (mode != 1) list->SetCurSel(-1);
  }
  // A stored range replaces the default one only when it was the choice made last.
  if (mode == 2) first = m_pSel->range[0], last = m_pSel->range[1];
  char t[16];
  std::snprintf(t, sizeof t, "%06ld", first);
  SetDlgItemText(IDC_K070P_FROM, t);
  std::snprintf(t, sizeof t, "%06ld", last);
  SetDlgItemText(IDC_K070P_TO, t);
  SendDlgItemMessage(IDC_K070P_FROM, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessage(IDC_K070P_TO, EM_LIMITTEXT, 6, 0);
  // SetState reads the radio buttons, so it has to follow the three CheckDlgButton calls above.
  SetState();
  // The labels' settings only for the labels.
  const bool labels = m_nKind == 1;
  for (UINT id : {IDC_K070P_KEISHO_LABEL, IDC_K070P_KEISHO, IDC_K070P_ONESHEET, IDC_K070P_NAMEONLY})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(labels);
  SendDlgItemMessage(IDC_K070P_KEISHO, EM_LIMITTEXT, 4, 0);
  m_pSub->SetFep(IDC_K070P_KEISHO, 0, 3, 4, 0, 0);
  CheckDlgButton(IDC_K070P_ONESHEET, m_pSel->oneSheet == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K070P_NAMEONLY, m_pSel->nameOnly == 1 ? BST_CHECKED : BST_UNCHECKED);
  // Without memory for the tip the dialog still opens, just without the hint.
  if ((m_pTip = new (std::nothrow) ClStatictip)) m_pTip->SetToolTip(this, IDC_K070P_HINT, kK070PHint, 800, 30000, 500);
  return TRUE;
}

// The list only while 選択 is checked; the code edits and the mark between
// them only while 範囲指定 is.
void ClK070PrnD::SetState() {
  if (CWnd* l = GetDlgItem(IDC_K070P_LIST)) l->EnableWindow(Checked(IDC_K070P_SEL));
  for (UINT id : {IDC_K070P_FROM, IDC_K070P_SEP, IDC_K070P_TO})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(Checked(IDC_K070P_RANGE));
}

// The code edits stand between the radio buttons: the one clicked clears
// the other two itself.
void ClK070PrnD::OnRadioClick(UINT id) {
  // CheckDlgButton sends no click message, so clearing the others does not come back here, and
  // SetState has to be called explicitly afterwards.
  if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED)
    for (UINT other : {IDC_K070P_ALL, IDC_K070P_RANGE, IDC_K070P_SEL})
      if (other != id) CheckDlgButton(static_cast<int>(other), BST_UNCHECKED);
  SetState();
}

LRESULT ClK070PrnD::OnRadio(WPARAM, LPARAM) {
  SetState();
  return 0;
}

// Selects the whole code, so that typing replaces it.
void ClK070PrnD::OnCodeFocus(UINT id) { SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1); }

void ClK070PrnD::OnCodeKill(UINT id) { ClK020PrnD3::GetEditShainCode(this, static_cast<int>(id)); }

// Cutting the text to six characters keeps digits in the name out of the number. Base 10 is needed
// for the leading zeros: "000123" gives 123, where base 0 would read it as octal 83. A text that
// starts with no number gives -1.
long ClK070PrnD::ItemCode(int i) const {
  CCheckListBox* list = List();
  if (!list || i < 0 || i >= list->GetCount()) return -1;
  CString text;
  list->GetText(i, text);
  char head[7] = {};
  std::snprintf(head, sizeof head, "%s", text.GetString());
  char* end = nullptr;
  const long v = std::strtol(head, &end, 10);
  return end && end != head ? v : -1;
}

// Shows the message and puts the focus where the input has to change. The dialog stays open, and
// OnSettei has stored nothing by then.
void ClK070PrnD::Fail(long id, UINT focus) {
  ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
  if (CWnd* w = GetDlgItem(static_cast<int>(focus))) w->SetFocus();
}

// The choice is gathered in locals and copied to the caller's record only after the last check, so
// a refused input leaves the record as it was.
void ClK070PrnD::OnSettei() {
  CCheckListBox* list = List();
  const int items = list ? list->GetCount() : 0;
  std::vector<long> rows;
  long mode = 0, from = 0, to = 0;
  if (Checked(IDC_K070P_SEL)) {
    mode = 1;
    for (int i = 0; i < items; ++i)
      if (list->GetCheck(i)) rows.push_back(i);
    if (rows.empty()) return Fail(-25506, IDC_K070P_LIST);
  } else if (Checked(IDC_K070P_RANGE)) {
    mode = 2;
    // Both edits are read again here, because F12 can arrive while one of them still has the focus
    // and OnCodeKill has not run for it.
    from = ClK020PrnD3::GetEditShainCode(this, IDC_K070P_FROM);
    to = ClK020PrnD3::GetEditShainCode(this, IDC_K070P_TO);
    // Equal ends are allowed and pick a single code.
    if (to < from) return Fail(-25507, IDC_K070P_FROM);
    // The range compares codes, not positions: with codes 100, 205 and 310 in the list, 200 to 310
    // gives rows 1 and 2.
    for (int i = 0; i < items; ++i) {
      const long code = ItemCode(i);
      if (code >= from && code <= to) rows.push_back(i);
    }
    if (rows.empty()) return Fail(-25506, IDC_K070P_FROM);
  } else {
    // Taken from the row count and not from the list, so printing everyone works without a list
    // box too.
    for (long i = 0; i < m_nRows; ++i) rows.push_back(i);
  }
  StK070PRNSELECT& s = *m_pSel;
  s.mode = mode;
  s.index = std::move(rows);
  // The other modes leave the range stored earlier in place.
  if (mode == 2) s.range[0] = from, s.range[1] = to;
  char honorific[16] = {};
  GetDlgItemText(IDC_K070P_KEISHO, honorific, sizeof honorific);
  // At most 4 bytes, never half a double-byte character.
  size_t len = 0;
  for (size_t n = std::strlen(honorific); len < n;) {
    const unsigned char c = static_cast<unsigned char>(honorific[len]);
    // These are the lead bytes of Shift_JIS. A one-byte character followed by two double-byte ones
    // makes 5 bytes: len goes to 1, then 3, and stops because 3 + 2 is over 4, so 3 bytes are
    // kept. A lead byte without its second byte is dropped as well.
    const size_t w = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    if (len + w > 4 || len + w > n) break;
    len += w;
  }
  s.honorific.assign(honorific, len);
  // For other kinds these two boxes are disabled, and the stored label settings stay as they are.
  if (m_nKind == 1) {
    s.oneSheet = Checked(IDC_K070P_ONESHEET) ? 1 : 0;
    s.nameOnly = Checked(IDC_K070P_NAMEONLY) ? 1 : 0;
  }
  EndDialog(IDOK);
}

// Enter only moves the focus on; from 表示社員全員 it goes to 設定.
void ClK070PrnD::OnOK() {
  // The focus has to be read before DialogKeyDown moves it. CDialog::OnOK is not called, so Enter
  // does not close the dialog; OnSettei does that.
  CWnd* focus = GetFocus();
  const int at = focus ? focus->GetDlgCtrlID() : 0;
  if (m_pSub) m_pSub->DialogKeyDown(13);
  if (at == IDC_K070P_ALL)
    if (CWnd* w = GetDlgItem(IDC_K070P_SET)) w->SetFocus();
}

void ClK070PrnD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "K/k070prnd.htm"); }

LRESULT ClK070PrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSettei();
  return 0;
}
