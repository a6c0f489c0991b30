// The withdrawal dialog 9437. A failure keeps the dialog open with the
// reason as typed.
#include "ClK100CnclAppD.h"

#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClHelpMgr.h"
#include "ClK100Proc.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClStr.h"
#include "StPSRecords.h"
#include "res/K100_res.h"
#include "win/mbcs.h"
#include "win/wndres.h"

namespace {

HINSTANCE K100CModule() { return WmFindModule("ZAMBSUM"); }

std::string K100CCut(const std::string& s, long bytes) {
  std::vector<std::string> part;
  ClStr::Split(s.c_str(), &bytes, 1, &part);
  return part.empty() ? "" : part[0];
}

}  // namespace

BEGIN_MESSAGE_MAP(ClK100CnclAppD, CDialog)
  ON_BN_CLICKED(IDC_K100C_SEND, OnSend)
  ON_BN_CLICKED(IDC_K100C_HELP, OnHelp)
END_MESSAGE_MAP()

ClK100CnclAppD::ClK100CnclAppD(CWnd* parent, ClK100Proc* proc, const StK100CancelApp& app)
    : CDialog(IDD_K100_CNCLAPP, parent), m_proc(proc), m_app(app) {}

INT_PTR ClK100CnclAppD::DoModal() {
  AFX_MANAGE_RESOURCES use(K100CModule());
  return CDialog::DoModal();
}

BOOL ClK100CnclAppD::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SendDlgItemMessage(IDC_K100C_REASON, EM_LIMITTEXT, 1024, 0);
  SetDlgItemText(IDC_K100C_DEST, K100CCut(m_app.destination, 24).c_str());
  SetDlgItemText(IDC_K100C_PROCEDURE, K100CCut(m_app.procedureName, 60).c_str());
  if (m_app.status == -999) return FALSE;
  if (m_app.status != -998) {
    SetDlgItemText(IDC_K100C_NUMBER, K100CCut(m_app.number, 20).c_str());
    SetDlgItemText(IDC_K100C_ARRIVAL, K100CCut(m_app.arrival, 20).c_str());
  }
  if (CWnd* e = GetDlgItem(IDC_K100C_REASON)) e->EnableWindow(m_app.reasonAllowed ? TRUE : FALSE);
  return FALSE;
}

int ClK100CnclAppD::AllDoubleByte(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const int n = wp::CharBytes(text.data() + i, text.size() - i);
    if (n != 2) return 0;
    i += 2;
  }
  return 1;
}

long ClK100CnclAppD::Withdraw(const std::string& reason) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) {
    msg->DispErrMsg(this, -25762, 0, "");
    return -25762;
  }
  if (!AllDoubleByte(reason)) {
    msg->DispErrMsg(this, -25742, 0, "");
    return -25742;
  }
  if (msg->DispNmlMsg(this, 25612, "") != IDYES) {
    if (GetSafeHwnd())
      if (CWnd* b = GetDlgItem(IDC_K100C_SEND)) b->SetFocus();
    return 1;
  }
  if (m_app.status == -999) return 1;
  if (m_app.status == -998) {
    const long r = m_proc ? m_proc->SettleProvisionalApps(m_app.number.c_str(), 0, "") : -10000;
    if (r != 0) {
      msg->DispErrMsg(this, r, 0, "");
      return r;
    }
  } else {
    StPSCancelAppSetInfo result;
    if (!ClMainapotaruMgr::Instance()->CancelAppSet(static_cast<AuthorizedType>(0), m_app.procedureCode.c_str(),
                                                    m_app.number.c_str(), reason.c_str(), &result)) {
      std::string detail;
      for (long i = 0; result.Errors && i < result.ErrorCount && i < static_cast<long>(result.Errors.size()); ++i)
        detail += std::string(i ? "\r\n" : "") + result.Errors.get()[i].Code + "\r\n" + result.Errors.get()[i].Message;
      msg->SetDtlMsg(detail.c_str());
      msg->DispErrMsg(this, -25741, 0, "");
      return -25741;
    }
  }
  msg->DispNmlMsg(this, 25613, "");
  return 0;
}

void ClK100CnclAppD::OnSend() {
  CString reason;
  if (CWnd* e = GetDlgItem(IDC_K100C_REASON); e && e->IsWindowEnabled()) e->GetWindowText(reason);
  if (Withdraw(reason.GetString()) == 0) EndDialog(IDOK);
}

void ClK100CnclAppD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100CnclAppD.htm"); }

BOOL ClK100CnclAppD::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  CWnd* reason = GetDlgItem(IDC_K100C_REASON);
  switch (msg->wParam) {
    case VK_RETURN:
      if (shift && reason && ::GetFocus() == reason->GetSafeHwnd()) {
        reason->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
      } else if (shift) {
        PrevDlgCtrl();
      } else {
        NextDlgCtrl();
      }
      return TRUE;
    case VK_ESCAPE: EndDialog(IDCANCEL); return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_F12: OnSend(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
