// Dialog 9380 (see ClT070SelectD.h).
#include "ClT070SelectD.h"

#include <cstdlib>
#include <new>
#include <string>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClT070CreateBtn.h"
#include "ClT070EtsuranJoukyouD.h"
#include "ClT070Proc.h"
#include "ClT070YoyakuichiranDlg.h"
#include "ClT071Dlg.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/process.h"
#include "win/profile.h"
#include "win/wndres.h"

namespace {

constexpr UINT kT070SelectFuncKey = 1204;
constexpr long kT070SelectFunc = 9080;
const UINT kT070SelectPictures[4] = {IDC_T070B_DENSHI, IDC_T070B_JUNBI, IDC_T070B_SAISO, IDC_T070B_HAJIMETE};

HINSTANCE T070SelectModule() { return WmFindModule("ZAMBTOOL"); }

}  // namespace

BEGIN_MESSAGE_MAP(ClT070SelectD, CDialog)
  ON_MESSAGE(kT070SelectFuncKey, OnFuncKey)
  ON_BN_CLICKED(IDC_T070B_DENSHI, OnDistribute)
  ON_BN_CLICKED(IDC_T070B_JUNBI, OnPrepare)
  ON_BN_CLICKED(IDC_T070B_SAISO, OnResend)
  ON_BN_CLICKED(IDC_T070B_HAJIMETE, OnBanner)
  ON_BN_CLICKED(IDC_T070S_HELP, OnHelpBtn)
  ON_BN_CLICKED(IDC_T070S_ETSURAN, OnReadStatus)
END_MESSAGE_MAP()

ClT070SelectD::ClT070SelectD(ClT070Proc* proc, int kind, int allRead, long companyId, const char* companyName,
                             CWnd* parent)
    : CDialog(IDD_T070_SELECT, parent),
      m_pProc(proc),
      m_nKind(kind),
      m_nAllRead(allRead),
      m_lCompanyId(companyId),
      m_strCompany(companyName ? companyName : "") {}

ClT070SelectD::~ClT070SelectD() {
  delete m_pSub;
  delete[] m_pButtons;
}

INT_PTR ClT070SelectD::DoModal() {
  AFX_MANAGE_RESOURCES use(T070SelectModule());
  return CDialog::DoModal();
}

BOOL ClT070SelectD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    return EndDialog(-10000), FALSE;
  }
  if (!m_pSub->InitDll(this, T070SelectModule(), IDD_T070_SELECT, kT070SelectFuncKey, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    return EndDialog(-10005), FALSE;
  }
  CenteringDialog(this);
  m_pButtons = new (std::nothrow) ClT070CreateBtn[4];
  if (m_pButtons)
    for (int i = 0; i < 4; ++i) m_pButtons[i].SubclassDlgItem(kT070SelectPictures[i], this);
  GotoDlgCtrl(GetDlgItem(IDC_T070B_DENSHI));
  return FALSE;
}

void ClT070SelectD::OnDistribute() {
  if (m_nAllRead == 1 || ClMsgMgr::Instance()->DispNmlMsg(this, 27626, "") == IDYES) EndDialog(IDOK);
}

void ClT070SelectD::OnPrepare() {
  if (GetKeyState(VK_SHIFT) < 0) return ReleaseLock();
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27614, m_strCompany.GetString()) != IDYES) {
    // Another company is chosen in the destination management; the screen
    // then closes.
    ClT071Dlg manage(0, m_pProc, this);
    manage.DoModal();
    EndDialog(IDCANCEL);
    return;
  }
  CString report;
  if (m_pProc && m_pProc->ListChangedMailReservations(m_lCompanyId, &report) == 1) {
    // Their new addresses reach the service only once the reservation is
    // cancelled.
    ClMsgMgr::Instance()->SetDtlMsg(report.GetString());
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 27639, nullptr, "電子配信の処理選択") == IDYES) {
      ClT070YoyakuichiranDlg list(this, m_pProc, m_lCompanyId);
      list.DoModal();
    }
    return;
  }
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  if (!mgr->Init(this) || !mgr->DoukiHaishinData(m_lCompanyId)) return;
  // The link is written again: the row of the branch is replaced.
  const std::string id = std::to_string(m_lCompanyId);
  if (const long r = ClGyomuMgr::Instance()->UpdateDlgit(kT070SelectFunc, 1, 1, id.c_str(), 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  mgr->CallEmailHaishinSet(m_lCompanyId);
}

void ClT070SelectD::ReleaseLock() {
  StDLGIINFO link{};
  long rows = 0;
  // The lock of the linked company, never the caller's.
  const long company =
      ClGyomuMgr::Instance()->GetDlgitInfo(kT070SelectFunc, 1, &link, &rows) == 0 && rows > 0 ? std::atol(link.SaveData) : 0;
  ClT070Proc::ReleaseUpdateLock(this, company);
}

void ClT070SelectD::OnResend() {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  if (mgr->Init(this)) mgr->CallFileMgrHaishinSet(m_lCompanyId);
}

void ClT070SelectD::OnBanner() {
  CString exe;
  ClFileMgr::Inst()->GetExePath(exe);
  char value[512] = {};
  GetPrivateProfileString("URL", "BANNERINFO", "about:blank", value, sizeof value, (exe + "VMDBdeDS.ini").GetString());
  std::string url;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '%' && p[1] == 's')
      ++p;
    else
      url += *p;
  }
  // Like the service's own pages, only a secure address is opened.
  if (url.compare(0, 8, "https://") != 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -33023, 0, "この画面のアドレスが設定されていません。");
    return;
  }
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = "open";
  info.lpFile = url.c_str();
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteEx(&info)) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClMsgMgr::Instance()->DispErrMsg(this, -27600, 0, nullptr);
  }
}

void ClT070SelectD::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T070SelDlg.htm"); }

void ClT070SelectD::OnOK() {
  CWnd* focus = GetFocus();
  const UINT id = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
  if (id == IDC_T070B_DENSHI) OnDistribute();
  else if (id == IDC_T070B_JUNBI) OnPrepare();
  else if (id == IDC_T070B_SAISO) OnResend();
}

BOOL ClT070SelectD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && GetKeyState(VK_MENU) >= 0 && (msg->wParam == VK_DOWN || msg->wParam == VK_UP)) {
    if (msg->wParam == VK_DOWN)
      NextDlgCtrl();
    else
      PrevDlgCtrl();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2 && GetKeyState(VK_MENU) >= 0 &&
      GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0)
    return OnReadStatus(), TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClT070SelectD::OnFuncKey(WPARAM key, LPARAM) {
  if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return 0;
  if (key == VK_F1) OnHelpBtn();
  return 0;
}

void ClT070SelectD::OnReadStatus() {
  ClT070EtsuranJoukyouD dlg(m_pProc, m_nKind, m_lCompanyId, this);
  dlg.DoModal();
}
