// The completion dialog 9213. The log is shown as written (CP932, CR LF);
// a log that cannot be read is said so and the dialog opens empty.
#include "ClK090End.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "res/K090_res.h"
#include "win/errors.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090EModule() { return WmFindModule("ZAMBSUM"); }
constexpr long kK090NoETaxSoft = -25700;

}  // namespace

BEGIN_MESSAGE_MAP(ClK090End, CDialog)
  ON_BN_CLICKED(IDC_K090E_START, OnStart)
  ON_BN_CLICKED(IDC_K090E_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K090E_CLOSE, OnCancel)
END_MESSAGE_MAP()

ClK090End::ClK090End(CWnd* parent) : CDialog(IDD_K090_END, parent) {}

INT_PTR ClK090End::DoModal() {
  AFX_MANAGE_RESOURCES use(K090EModule());
  return CDialog::DoModal();
}

BOOL ClK090End::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* start = GetDlgItem(IDC_K090E_START);
  if (m_eltax == 0) {
    SetDlgItemText(IDC_K090E_TEXT, "処理結果を確認した後、出力した申告・申請ファイルを国税庁のe-Taxソフトで取り込んでください。");
  } else {
    SetDlgItemText(IDC_K090E_TEXT, "処理結果を確認した後、出力した申告・申請ファイルをeLTAXのPCdeskで取り込んでください。");
    if (start) start->ShowWindow(SW_HIDE), start->EnableWindow(FALSE);
  }
  CenterWindow();
  std::ifstream in(wp::ToHostPath(m_logPath), std::ios::binary);
  if (!in) {
    ClMsgMgr::Instance()->DispErrMsg(this, -25705, 0, "");
  } else {
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
      ClMsgMgr::Instance()->DispErrMsg(this, -25708, 0, "");
    } else {
      SetDlgItemText(IDC_K090E_LOG, all.str().c_str());
      SendDlgItemMessage(IDC_K090E_LOG, EM_SETSEL, 0, 0);
    }
  }
  CWnd* focus = m_eltax == 0 ? start : GetDlgItem(IDC_K090E_CLOSE);
  if (focus) focus->SetFocus();
  return FALSE;
}

long ClK090End::StartETaxClient() {
  HKEY key = nullptr;
  char location[260] = {};
  DWORD size = sizeof location - 1, type = 0;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\nta\\nta", 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
    return kK090NoETaxSoft;
  const LONG r = RegQueryValueEx(key, "Location", nullptr, &type, reinterpret_cast<LPBYTE>(location), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ) return kK090NoETaxSoft;
  CString path = location;
  if (path.IsEmpty()) return kK090NoETaxSoft;
  ClFileMgr::AddBackSlash(path);
  path += "eTaxClient.exe";
  if (path.GetLength() > 259) return kK090NoETaxSoft;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wp::ToHostPath(static_cast<const char*>(path)), ec)) return kK090NoETaxSoft;
  // The program alone, no arguments; not waited for.
  return wp::StartProgram({static_cast<const char*>(path)}) ? 0 : kK090NoETaxSoft;
}

void ClK090End::OnStart() {
  if (StartETaxClient() == kK090NoETaxSoft) ClMsgMgr::Instance()->DispErrMsg(this, kK090NoETaxSoft, 0, "");
}

void ClK090End::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "K/k090End.htm"); }

BOOL ClK090End::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    OnHelp();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
