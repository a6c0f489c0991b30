// The filing method choice 9233. A method hides this dialog, runs its own
// dialog between the start and end records of the operation log and of
// the personal-number log, then ends this one.
#include "ClK090DlgSub.h"

#include <cctype>

#include "ClFileMgr.h"
#include "ClK100MainDlg.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "res/K090_res.h"
#include "win/profile.h"
#include "win/process.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090SubModule() { return WmFindModule("ZAMBSUM"); }

// Not there until the filing dialog is built.
constexpr long kK090SubNotYet = -25799;

}  // namespace

BEGIN_MESSAGE_MAP(ClK090DlgSub, CDialog)
  ON_BN_CLICKED(IDC_K090S_ETAX, OnETax)
  ON_BN_CLICKED(IDC_K090S_PORTAL, OnPortal)
  ON_BN_CLICKED(IDC_K090S_INFO, OnInfo)
  ON_BN_CLICKED(IDC_K090S_END, OnEnd)
END_MESSAGE_MAP()

ClK090DlgSub::ClK090DlgSub(CWnd* parent) : CDialog(IDD_K090_DLGSUB, parent) {}
ClK090DlgSub::~ClK090DlgSub() = default;

INT_PTR ClK090DlgSub::DoModal() {
  AFX_MANAGE_RESOURCES use(K090SubModule());
  return CDialog::DoModal();
}

BOOL ClK090DlgSub::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (CWnd* b = GetDlgItem(IDC_K090S_ETAX)) b->SetFocus();
  return FALSE;
}

BOOL ClK090DlgSub::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->wParam == VK_F12) {
      OnEnd();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClK090DlgSub::OnEnd() { CDialog::OnCancel(); }

void ClK090DlgSub::OnETax() {
  // The filing dialog of the agencies' programs is not there yet.
  ClMsgMgr::Instance()->DispErrMsg(this, kK090SubNotYet, 0, "");
}

void ClK090DlgSub::OnPortal() {
  CWnd* owner = GetParent();
  ShowWindow(SW_HIDE);
  CDialog::OnCancel();
  ClLogMgr::Instance()->InsertLogData(8100, 10100, 1, 0, 0);
  ClMnLogMgr::Instance()->InsertMnLogData(8100, 10100, 1, 0, 0);
  {
    ClK100MainDlg portal(owner);
    portal.DoModal();
  }
  ClLogMgr::Instance()->InsertLogData(8100, 10200, 1, 0, 0);
  ClMnLogMgr::Instance()->InsertMnLogData(8100, 10200, 1, 0, 0);
}

std::string ClK090DlgSub::InfoUrl(const std::string& value) {
  std::string url = value;
  for (size_t at; (at = url.find("%s")) != std::string::npos;) url.erase(at, 2);
  if (url == "about:blank") return url;
  std::string lower;
  for (char c : url) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* scheme : {"http://", "https://"})
    if (lower.rfind(scheme, 0) == 0 && lower.size() > std::char_traits<char>::length(scheme)) {
      for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "";
      return url;
    }
  return "";
}

void ClK090DlgSub::OnInfo() {
  CString ini;
  ClFileMgr::Instance()->GetExePath(ini);
  ClFileMgr::AddBackSlash(ini);
  ini += "DenshiShinseiInfo.ini";
  char value[512] = {};
  GetPrivateProfileString("URL", "BANNERINFO", "about:blank", value, sizeof value - 1, ini);
  const std::string url = InfoUrl(value);
  // The address goes to the browser as one argument, never through a shell.
  if (url.empty() || !wp::StartProgram({"xdg-open", url})) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClMsgMgr::Instance()->DispErrMsg(this, -25746, 0, "");
  }
}
