// The portal applications' small dialogs. The authentication method and
// the corporate number are kept in DLGIT 6701 (branch 1 the position of
// the method, branch 2 the number); a failed write is shown and the
// dialog still ends with OK, as the method chosen holds for this run.
#include "ClK100Dialogs.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "plib/cmncheck.h"
#include "plib/dialogsub.h"
#include "res/K100_res.h"
#include "win/mbcs.h"
#include "win/wndres.h"

namespace {

// Three modal dialogs that share one pattern: DoModal switches to the resource module,
// OnInitDialog fills the controls, and OnSettei checks the entries, copies them into members and
// ends with IDOK. The caller reads the results through the getters after DoModal returns. A failed
// check shows a message and leaves the dialog open. The first dialog hands its keys to a
// CDialogSub, which posts function keys back as a message, while the other two handle keys
// themselves in PreTranslateMessage.
HINSTANCE K100DModule() { return WmFindModule("ZAMBSUM"); }

constexpr long kK100DAuth = 6701;
// The authentication methods offered: position -> code and text.
const struct {
  long code;
  const char* text;
} kK100DMethods[] = {{0, "ＧビズＩＤ"}};

void K100DShow(CWnd* w, long id) { ClMsgMgr::Instance()->DispErrMsg(w, id, 0, ""); }

// Writes one 6701 branch; a failure is shown.
void K100DSave(CWnd* w, long branch, const char* text) {
  // The lookup comes first because UpdateDlgit is told by its third argument whether a row for
  // this branch was found: 1 for one or more rows, 0 for none.
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO d{};
  long n = 0;
  if (long r = g->GetDlgitInfo(kK100DAuth, branch, &d, &n); r < 0) K100DShow(w, r);
  if (long r = g->UpdateDlgit(kK100DAuth, branch, n >= 1 ? 1 : 0, text, 1); r < 0) K100DShow(w, r);
}

}  // namespace

// ---- 9441 the authentication method

BEGIN_MESSAGE_MAP(ClK100AuthMthdD, CDialog)
  ON_MESSAGE(ClK100AuthMthdD::kFuncKeyMsg, OnDlgKeyDown)
  ON_BN_CLICKED(IDC_K100A_SETTEI, OnSettei)
  ON_BN_CLICKED(IDC_K100A_HELP, OnHelp)
  ON_EN_SETFOCUS(IDC_K100A_CORPORATE, OnSetfocusCorporate)
  ON_EN_KILLFOCUS(IDC_K100A_CORPORATE, OnKillfocusCorporate)
END_MESSAGE_MAP()

ClK100AuthMthdD::ClK100AuthMthdD(CWnd* parent) : CDialog(IDD_K100_AUTHMTHD, parent) {}
// m_pSub belongs to this object and is still null when OnInitDialog never ran, which delete
// accepts.
ClK100AuthMthdD::~ClK100AuthMthdD() { delete m_pSub; }

INT_PTR ClK100AuthMthdD::DoModal() {
  // The scope object has to live until the modal loop ends, as the dialog template and its
  // resources are looked up in the module it selects.
  AFX_MANAGE_RESOURCES use(K100DModule());
  return CDialog::DoModal();
}

BOOL ClK100AuthMthdD::OnInitDialog() {
  CDialog::OnInitDialog();
  // The nothrow form gives null instead of an exception, so the failure can be turned into a
  // DoModal result below.
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    // DoModal returns this negative number, which a caller can tell from IDOK and IDCANCEL. The
    // same goes for -10005 below, where m_pSub already exists and is left to the destructor.
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, K100DModule(), IDD_K100_AUTHMTHD, kFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  SendDlgItemMessage(IDC_K100A_CORPORATE, EM_LIMITTEXT, 13, 0);
  // Entries are added in table order, so that a list position is also an index into kK100DMethods.
  // OnInitDialog and OnSettei both rely on this, and it would break if the combo box sorted its
  // entries.
  for (const auto& m : kK100DMethods) SendDlgItemMessage(IDC_K100A_METHOD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m.text));
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO d{};
  long n = 0, pos = 0;
  if (g->GetDlgitInfo(kK100DAuth, 1, &d, &n) == 0 && n > 0) pos = std::atol(d.SaveData);
  // The saved position may come from a table of another length or be no number at all (atol then
  // gives 0). With one method in the table, a saved "3" falls back to position 0.
  if (pos < 0 || pos >= static_cast<long>(std::size(kK100DMethods))) pos = 0;
  SendDlgItemMessage(IDC_K100A_METHOD, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
  // Cleared so that nothing of branch 1 is left in the record when branch 2 is read.
  d = StDLGIINFO{};
  if (g->GetDlgitInfo(kK100DAuth, 2, &d, &n) == 0 && n > 0) m_corporate = d.SaveData;
  SetDlgItemText(IDC_K100A_CORPORATE, m_corporate);
  return TRUE;
}

void ClK100AuthMthdD::OnSettei() {
  long pos = static_cast<long>(SendDlgItemMessage(IDC_K100A_METHOD, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives -1 when nothing is selected. That and other positions outside the table
  // count as the first method, so the index used for the code below stays in range.
  if (pos < 0 || pos >= static_cast<long>(std::size(kK100DMethods))) pos = 0;
  char number[32] = {};
  GetDlgItemText(IDC_K100A_CORPORATE, number, sizeof number);
  const size_t len = std::strlen(number);
  // An empty field is accepted, as an individual has no corporate number; otherwise it takes
  // exactly 13 bytes. "123" is refused and the focus goes back to the field.
  if (len != 0 && len != 13) {
    ClMsgMgr::Instance()->DispErrMsg(this, -25764, 0, nullptr, 13);
    if (CWnd* w = GetDlgItem(IDC_K100A_CORPORATE)) w->SetFocus();
    return;
  }
  K100DSave(this, 1, std::to_string(pos).c_str());
  K100DSave(this, 2, number);
  m_corporate = number;
  // The code comes from the table, not from the position, so the two may differ once more methods
  // are listed.
  m_type = kK100DMethods[pos].code;
  EndDialog(IDOK);
}

void ClK100AuthMthdD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100authmthdd.htm"); }

// Start 0 and end -1 select the whole text, so that typing replaces the old number.
void ClK100AuthMthdD::OnSetfocusCorporate() { SendDlgItemMessage(IDC_K100A_CORPORATE, EM_SETSEL, 0, -1); }

// Digits only: anything else puts the previous number back.
void ClK100AuthMthdD::OnKillfocusCorporate() {
  // m_corporate doubles as the last accepted entry: it is replaced only when CheckNum returns 0,
  // and is otherwise the text put back into the field.
  char typed[32] = {};
  GetDlgItemText(IDC_K100A_CORPORATE, typed, sizeof typed);
  if (ClCmnCheck::CheckNum(typed) == 0) m_corporate = typed;
  else SetDlgItemText(IDC_K100A_CORPORATE, m_corporate);
}

void ClK100AuthMthdD::OnOK() {
  // The Enter key arrives here as IDOK. It is passed on as key 13 and the base class is not
  // called, so Enter does not close the dialog by itself; OnSettei is what ends it with IDOK.
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClK100AuthMthdD::OnCancel() {
  if (m_pSub && m_pSub->CheckPullDown() == 1) return;  // it closed an open list
  CDialog::OnCancel();
}

LRESULT ClK100AuthMthdD::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  else if (key == VK_F12) OnSettei();
  return 0;
}

// ---- 9336 the name of an attachment

BEGIN_MESSAGE_MAP(ClK100InputPDF, CDialog)
  ON_BN_CLICKED(IDC_K100P_SETTEI, OnSettei)
  ON_BN_CLICKED(IDC_K100P_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100P_CANCEL, OnCancelButton)
  ON_EN_SETFOCUS(IDC_K100P_NAME, OnSetfocusName)
  ON_EN_KILLFOCUS(IDC_K100P_NAME, OnKillfocusName)
END_MESSAGE_MAP()

ClK100InputPDF::ClK100InputPDF(CWnd* parent, const char* file)
    : CDialog(IDD_K100_INPUTPDF, parent), m_file(file ? file : "") {}
ClK100InputPDF::~ClK100InputPDF() = default;

INT_PTR ClK100InputPDF::DoModal() {
  AFX_MANAGE_RESOURCES use(K100DModule());
  return CDialog::DoModal();
}

// Call it before DoModal, since OnInitDialog copies m_name into the field. "C:\a\b.pdf" gives "b",
// an empty or null path leaves the name alone, and text without a backslash is taken as it stands.
void ClK100InputPDF::SetDefaultName(const char* path) {
  const std::string p = path ? path : "";
  if (p.empty()) return;
  // The last backslash that is a character of its own, not a CP932 trail byte.
  size_t slash = std::string::npos;
  for (size_t i = 0; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    // The second byte of a CP932 character can be 0x5C, the code of the backslash, as in "表" (0x95
    // 0x5C). Stepping over both bytes keeps a folder or file name from being cut inside such a
    // character.
    if (wp::IsLeadByte(c) && i + 1 < p.size()) ++i;
    else if (c == '\\') slash = i;
  }
  if (slash == std::string::npos) {
    m_name = p.c_str();
    return;
  }
  const std::string file = p.substr(slash + 1);
  // A plain byte search is enough here: CP932 trail bytes start at 0x40, above the dot's 0x2E.
  const size_t dot = file.rfind('.');
  m_name = dot == std::string::npos ? "" : file.substr(0, dot).c_str();
}

BOOL ClK100InputPDF::OnInitDialog() {
  CDialog::OnInitDialog();
  // 128 bytes plus the terminating zero match the 129-byte buffer in OnSettei.
  SendDlgItemMessage(IDC_K100P_NAME, EM_LIMITTEXT, 128, 0);
  SetDlgItemText(IDC_K100P_FILE, m_file);
  SetDlgItemText(IDC_K100P_NAME, m_name);
  if (CWnd* w = GetDlgItem(IDC_K100P_NAME)) w->SetFocus();
  // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
  // control.
  return FALSE;
}

void ClK100InputPDF::OnSettei() {
  char text[129] = {};
  GetDlgItemText(IDC_K100P_NAME, text, sizeof text);
  long id = 0;
  if (!*text) {
    id = -25759;
  } else {
    size_t chars = 0, bytes = std::strlen(text);
    for (size_t i = 0; i < bytes; ++i, ++chars) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (wp::IsLeadByte(c) && i + 1 < bytes) ++i;
    }
    // Holds only when each character takes two bytes, so the name must be full width throughout.
    // "あA" has 2 characters in 3 bytes, 4 is not 3, and the name is refused.
    if (chars * 2 != bytes) id = -25745;
  }
  if (id) {
    K100DShow(this, id);
    if (CWnd* w = GetDlgItem(IDC_K100P_NAME)) w->SetFocus();
    return;
  }
  m_name = text;
  EndDialog(IDOK);
}

void ClK100InputPDF::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100InputPDF.htm"); }
void ClK100InputPDF::OnCancelButton() { EndDialog(IDCANCEL); }
// The input mode is switched on only while the name field has the focus; OnKillfocusName undoes
// it.
void ClK100InputPDF::OnSetfocusName() { m_fep.FepOn(GetDlgItem(IDC_K100P_NAME), 1, 4, 0); }
void ClK100InputPDF::OnKillfocusName() { m_fep.FepOff(); }

// Keys are taken before the dialog manager sees them, and TRUE marks them as used up. Enter
// presses the button that has the focus; elsewhere it moves to the next control, or to the
// previous one with Shift.
BOOL ClK100InputPDF::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const HWND focus = ::GetFocus();
  const int id = focus ? ::GetDlgCtrlID(focus) : 0;
  switch (msg->wParam) {
    case VK_RETURN:
      if (id == IDC_K100P_SETTEI) OnSettei();
      else if (id == IDC_K100P_CANCEL) OnCancelButton();
      else if (id == IDC_K100P_HELP) OnHelp();
      else if (GetKeyState(VK_SHIFT) < 0) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_ESCAPE: OnCancelButton(); return TRUE;
    case VK_UP: PrevDlgCtrl(); return TRUE;
    case VK_DOWN: NextDlgCtrl(); return TRUE;
    case VK_F12: OnSettei(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}

// ---- 9275 the status kinds

BEGIN_MESSAGE_MAP(ClK100JoukyouSetteiDlg, CDialog)
  ON_BN_CLICKED(IDC_K100J_SETTEI, OnSettei)
  ON_BN_CLICKED(IDC_K100J_CANCEL, OnCancelButton)
  ON_BN_CLICKED(IDC_K100J_HELP, OnHelp)
END_MESSAGE_MAP()

ClK100JoukyouSetteiDlg::ClK100JoukyouSetteiDlg() : CDialog(IDD_K100_JOUKYOU, nullptr) {}
ClK100JoukyouSetteiDlg::ClK100JoukyouSetteiDlg(CWnd* parent) : CDialog(IDD_K100_JOUKYOU, parent) {}
ClK100JoukyouSetteiDlg::~ClK100JoukyouSetteiDlg() = default;

INT_PTR ClK100JoukyouSetteiDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(K100DModule());
  return CDialog::DoModal();
}

BOOL ClK100JoukyouSetteiDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // One kind is ticked from the start, so confirming straight away passes the check in OnSettei.
  CheckDlgButton(IDC_K100J_SHAHO, BST_CHECKED);
  return TRUE;
}

void ClK100JoukyouSetteiDlg::OnSettei() {
  const bool shaho = IsDlgButtonChecked(IDC_K100J_SHAHO) == BST_CHECKED;
  if (!shaho && IsDlgButtonChecked(IDC_K100J_ETAX) != BST_CHECKED && IsDlgButtonChecked(IDC_K100J_ELTAX) != BST_CHECKED) {
    K100DShow(this, -25736);
    return;
  }
  // Any answer but Yes returns to the open dialog with m_shaho unchanged.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 25608, "") != IDYES) return;
  m_shaho = shaho ? 1 : 0;
  EndDialog(IDOK);
}

void ClK100JoukyouSetteiDlg::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100JouKyoSettei.htm"); }
void ClK100JoukyouSetteiDlg::OnCancelButton() { EndDialog(IDCANCEL); }

BOOL ClK100JoukyouSetteiDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F1: OnHelp(); return TRUE;
      case VK_F12: OnSettei(); return TRUE;
      case VK_ESCAPE: OnCancelButton(); return TRUE;
      case VK_DOWN:
      case VK_UP:
        // With Alt held the arrow is not used to move the focus; break leads to the base class at
        // the end.
        if (GetKeyState(VK_MENU) < 0) break;
        if (msg->wParam == VK_UP) PrevDlgCtrl();
        else NextDlgCtrl();
        return TRUE;
      default: break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
