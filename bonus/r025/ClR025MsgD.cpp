// Dialog 4185 (see ClR025MsgD.h).
#include "ClR025MsgD.h"

#include <cstdio>
#include <new>

#include "ClHelpMgr.h"
#include "plib/dialogsub.h"
#include "res/R025_res.h"
#include "win/ctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {
constexpr UINT kR025MsgFuncKey = 1204;
const UINT kR025MsgEdits[3] = {IDC_R025MSG_1, IDC_R025MSG_2, IDC_R025MSG_3};
HINSTANCE R025MsgModule() { return WmFindModule("ZAMBBNUS"); }
}  // namespace

BEGIN_MESSAGE_MAP(ClR025MsgD, CDialog)
  ON_MESSAGE(kR025MsgFuncKey, OnFuncKey)
  ON_BN_CLICKED(IDC_R025MSG_SET, OnSettei)
  ON_BN_CLICKED(IDC_R025MSG_HELP, OnHelp)
END_MESSAGE_MAP()

ClR025MsgD::ClR025MsgD(CWnd* parent, char** texts, ClR025Proc* proc)
    : CDialog(IDD_R025_MSG, parent), m_ppTexts(texts), m_pProc(proc) {}

ClR025MsgD::~ClR025MsgD() { delete m_pSub; }

// The resource switch lasts until the modal loop returns, so the base class loads the dialog
// template with that module current.
INT_PTR ClR025MsgD::DoModal() {
  AFX_MANAGE_RESOURCES use(R025MsgModule());
  return CDialog::DoModal();
}

BOOL ClR025MsgD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    // Ending the dialog during initialisation makes DoModal return this code, so the caller sees
    // the failure as a negative result.
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  // The limit governs what the user enters; text placed by SetDlgItemText below is not cut by it.
  for (UINT id : kR025MsgEdits) SendDlgItemMessage(id, EM_LIMITTEXT, kLineBytes, 0);
  if (!m_pSub->InitDll(this, R025MsgModule(), IDD_R025_MSG, kR025MsgFuncKey, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  for (int i = 0; i < 3; ++i) {
    m_strMsg[i] = m_ppTexts && m_ppTexts[i] ? m_ppTexts[i] : "";
    SetDlgItemText(kR025MsgEdits[i], m_strMsg[i]);
  }
  GetDlgItem(IDC_R025MSG_1)->SetFocus();
  SendDlgItemMessage(IDC_R025MSG_1, EM_SETSEL, 0, -1);
  // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control itself.
  return FALSE;
}

// The only step that writes to the caller's buffers, so cancelling leaves them as they were. A
// null buffer is skipped.
void ClR025MsgD::OnSettei() {
  CConv conv;
  for (int i = 0; i < 3; ++i) {
    GetDlgItemText(kR025MsgEdits[i], m_strMsg[i]);
    // Pasted text may be longer than the line: cut on a character boundary.
    if (m_ppTexts && m_ppTexts[i]) conv.KanjiCopy(m_ppTexts[i], m_strMsg[i].GetString(), kLineBytes);
  }
  EndDialog(IDOK);
}

void ClR025MsgD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "R/R025msgd.htm"); }

// Enter arrives here and is passed on as key 13 instead of reaching the base class, which would
// close the dialog.
void ClR025MsgD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClR025MsgD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClR025MsgD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnSettei();
  return 0;
}
