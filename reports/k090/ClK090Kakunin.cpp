// The output folder confirmation 9194. A folder that fails its check keeps
// the dialog open with the folder selected; nothing is stored then.
#include "ClK090Kakunin.h"

#include <cstring>

#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClFolderReference.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "res/K090_res.h"
#include "wlib/check.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090KModule() { return WmFindModule("ZAMBSUM"); }
constexpr const char* kK090FolderKey = "K0900001";
constexpr long kK090FolderBytes = 261;

}  // namespace

BEGIN_MESSAGE_MAP(ClK090Kakunin, CDialog)
  ON_BN_CLICKED(IDC_K090K_MAKE, OnMake)
  ON_BN_CLICKED(IDC_K090K_REF, OnRef)
  ON_BN_CLICKED(IDC_K090K_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K090K_CLOSE, OnCancel)
END_MESSAGE_MAP()

ClK090Kakunin::ClK090Kakunin(int kind, CWnd* parent) : CDialog(IDD_K090_KAKUNIN, parent), m_kind(kind) {}

INT_PTR ClK090Kakunin::DoModal() {
  AFX_MANAGE_RESOURCES use(K090KModule());
  return CDialog::DoModal();
}

BOOL ClK090Kakunin::OnInitDialog() {
  CDialog::OnInitDialog();
  static const UINT kTexts[3][3] = {{IDS_K090_PROC0, IDS_K090_NOTE0, IDS_K090_FORMAT0},
                                    {IDS_K090_PROC1, IDS_K090_NOTE1, IDS_K090_FORMAT1},
                                    {IDS_K090_PROC2, IDS_K090_NOTE2, IDS_K090_FORMAT2}};
  if (m_kind < 0 || m_kind > 2) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  const int ids[3] = {IDC_K090K_PROC, IDC_K090K_NOTE, IDC_K090K_FORMAT};
  for (int i = 0; i < 3; ++i) {
    char text[512] = {};
    ::LoadString(K090KModule(), kTexts[m_kind][i], text, sizeof text);
    SetDlgItemText(ids[i], text);
  }
  char saved[kK090FolderBytes] = {};
  ClSaveMgr::Instance()->GetSaveData(2, kK090FolderKey, saved, sizeof saved);
  saved[sizeof saved - 1] = '\0';
  CString folder = saved;
  if (folder.IsEmpty() && ClFileMgr::Instance()->GetMyDocumentsPath(folder) != 1) folder.Empty();
  if (folder.IsEmpty()) ClFileMgr::Instance()->GetExePath(folder);
  SetDlgItemText(IDC_K090K_FOLDER, folder);
  CenterWindow();
  FocusFolder();
  return FALSE;
}

void ClK090Kakunin::FocusFolder() {
  if (CWnd* e = GetDlgItem(IDC_K090K_FOLDER)) {
    e->SetFocus();
    e->SendMessage(EM_SETSEL, 0, -1);
  }
}

void ClK090Kakunin::OnRef() {
  CString folder;
  GetDlgItemText(IDC_K090K_FOLDER, folder);
  ClFolderReference ref(GetSafeHwnd(), 1, "フォルダーを指定してください。", "", folder, 0);
  if (ref.ShowDialog() == IDCANCEL) return;
  CString path = ref.GetPathName();
  if (!path.IsEmpty()) ClFileMgr::AddBackSlash(path);
  SetDlgItemText(IDC_K090K_FOLDER, path);
}

void ClK090Kakunin::OnMake() {
  CString folder;
  GetDlgItemText(IDC_K090K_FOLDER, folder);
  folder.Trim();
  if (!folder.IsEmpty()) ClFileMgr::AddBackSlash(folder);
  SetDlgItemText(IDC_K090K_FOLDER, folder);
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // The setting holds 260 bytes and its end mark.
  if (folder.GetLength() >= kK090FolderBytes) {
    FocusFolder();
    msg->DispErrMsg(this, -10047, 0, "");
    return;
  }
  CCheck check;
  int writable = 0;
  const int r = check.CheckFolderName(folder, &writable, nullptr, nullptr);
  if (r == -10050) {
    if (msg->DispNmlMsg(this, 11807, "") == IDCANCEL) {
      FocusFolder();
      return;
    }
    if (ClFileMgr::CreateFolder(folder, 0) != 1) {
      FocusFolder();
      msg->DispErrMsg(this, -10019, 0, "");
      return;
    }
  } else if (r < 0) {
    FocusFolder();
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  char saved[kK090FolderBytes] = {};
  std::memcpy(saved, static_cast<const char*>(folder), static_cast<size_t>(folder.GetLength()));
  ClSaveMgr::Instance()->SetSaveData(2, kK090FolderKey, saved, sizeof saved);
  m_folder = folder;
  EndDialog(IDOK);
}

void ClK090Kakunin::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "K/k090Kakunin.htm"); }

BOOL ClK090Kakunin::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  HWND focus = ::GetFocus();
  int button = 0;
  for (int id : {IDC_K090K_MAKE, IDC_K090K_REF, IDC_K090K_CLOSE, IDC_K090K_HELP})
    if (CWnd* b = GetDlgItem(id); b && b->GetSafeHwnd() == focus) button = id;
  switch (msg->wParam) {
    case VK_RETURN:
      // Enter presses the button that has the focus.
      if (button) {
        PostMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        return TRUE;
      }
      if (GetKeyState(VK_SHIFT) < 0)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return TRUE;
    case VK_DOWN: NextDlgCtrl(); return TRUE;
    case VK_UP: PrevDlgCtrl(); return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
