// The filing method choice 9233. A method hides this dialog, runs its own
// dialog between the start and end records of the operation log and of
// the personal-number log, then ends this one.
#include "ClK090DlgSub.h"

#include <cctype>

#include "ClFileMgr.h"
#include "ClK100MainDlg.h"
#include "frame/ScreenMaker.h"
#include "k090/ClK090Dlg.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "res/K090_res.h"
#include "win/profile.h"
#include "win/process.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090SubModule() { return WmFindModule("ZAMBSUM"); }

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
    // Enter presses the button that has the focus.
    if (msg->wParam == VK_RETURN) {
      const HWND focus = ::GetFocus();
      for (int id : {IDC_K090S_ETAX, IDC_K090S_PORTAL, IDC_K090S_INFO, IDC_K090S_END})
        if (CWnd* b = GetDlgItem(id); b && b->GetSafeHwnd() == focus) {
          PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
          return TRUE;
        }
    }
    if (msg->wParam == VK_F12) {
      OnEnd();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClK090DlgSub::OnEnd() { CDialog::OnCancel(); }

namespace {
// The chosen method's dialog between the start and end records; this one
// is hidden and ended first. Its owner is this dialog's own, so that it
// does not hang on a hidden window.
template <class D>
void K090SubRun(CDialog* self, long code) {
  CWnd* owner = self->GetParent();
  self->ShowWindow(SW_HIDE);
  self->EndDialog(IDCANCEL);
  ClLogMgr::Instance()->InsertLogData(code, 10100, 1, 0, 0);
  ClMnLogMgr::Instance()->InsertMnLogData(code, 10100, 1, 0, 0);
  {
    D dlg(owner);
    dlg.DoModal();
  }
  ClLogMgr::Instance()->InsertLogData(code, 10200, 1, 0, 0);
  ClMnLogMgr::Instance()->InsertMnLogData(code, 10200, 1, 0, 0);
}
}  // namespace

void ClK090DlgSub::OnETax() { K090SubRun<ClK090Dlg>(this, 8090); }

void ClK090DlgSub::OnPortal() { K090SubRun<ClK100MainDlg>(this, 8100); }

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

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenK090, ClK090DlgSub)
