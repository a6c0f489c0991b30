// The data choice at start, the exit notice and the backup/restore file
// dialogs. The maker's cloud storage cannot be reached from here: the
// notice says so when its box is checked, and the backup goes on locally.
#include "DataDlgs.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "ClEnvMgr.h"
#include "ClF21Mgr.h"
#include "ClHelpMgr.h"
#include "ClSaveMgr.h"
#include "gdi/afxgdi.h"
#include "win/afxdlgs.h"
#include "win/files.h"
#include "win/oledate.h"
#include "win/ctl.h"
#include "../res/app_res.h"

namespace {
constexpr char kNoCloud[] = "「TevarinVaultmere」のサービスはこの環境では利用できません。\nバックアップはこのコンピューターにのみ保存されます。";
constexpr char kNoUse[] = "-MB / -MB";

struct Face {
  const char* title;
  const char* text;
  const char* label;
};
const Face kImport = {"データインポート機能で会社データを登録",
                      "Wagemontシリーズのエクスポートファイルから\nデータを引き継ぐ場合はこちらを選択してください。",
                      "データインポート"};
const Face kRestore = {"データ復元機能で会社データを登録",
                       "Wagemontシリーズのバックアップファイルから\nデータを引き継ぐ場合はこちらを選択してください。",
                       "データ復元"};
}  // namespace

// ---- data choice ----------------------------------------------------------------------
ClCreateSelD::ClCreateSelD(int* choice, CWnd* owner) : CDialog(IDD_CREATESEL, owner), m_choice(choice) {}

BOOL ClCreateSelD::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void ClCreateSelD::Choose(int choice) {
  if (m_choice) *m_choice = choice;
  EndDialog(IDOK);
}

BOOL ClCreateSelD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    bool alt = ::GetKeyState(VK_MENU) < 0;
    int focus = ::GetDlgCtrlID(::GetFocus());
    switch (msg->wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "O/createseld.htm"); return TRUE;
      case VK_RETURN:
        if (focus == IDC_CREATESEL_IMPORT) return Choose(1), TRUE;
        if (focus == IDC_CREATESEL_RESTORE) return Choose(2), TRUE;
        break;
      case VK_DOWN: if (!alt) return NextDlgCtrl(), TRUE; break;
      case VK_UP: if (!alt) return PrevDlgCtrl(), TRUE; break;
      default: break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClCreateSelD::DrawChoice(const DRAWITEMSTRUCT* dis) {
  if (dis->CtlType != ODT_BUTTON || !(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return;
  const Face& f = dis->CtlID == IDC_CREATESEL_IMPORT ? kImport : kRestore;
  bool pressed = (dis->itemAction & ODA_SELECT) && (dis->itemState & ODS_SELECTED);
  CDC* dc = CDC::FromHandle(dis->hDC);
  RECT r = dis->rcItem;
  dc->FillSolidRect(&r, pressed ? 0xF0E0C8 : 0xFFFFFF);
  dc->Draw3dRect(&r, 0xB48246, 0xB48246);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(0x8B4513);
  RECT title{r.left + 8, r.top + 6, r.right - 8, r.top + 22};
  dc->DrawText(f.title, -1, &title, DT_LEFT | DT_SINGLELINE);
  dc->SetTextColor(0x000000);
  RECT text{r.left + 8, r.top + 26, r.right - 96, r.bottom - 6};
  dc->DrawText(f.text, -1, &text, DT_LEFT | DT_WORDBREAK);
  RECT label{r.right - 92, r.bottom - 24, r.right - 6, r.bottom - 6};
  dc->DrawText(f.label, -1, &label, DT_CENTER | DT_SINGLELINE);
  if (dis->itemState & ODS_FOCUS) {
    RECT focus{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
    dc->DrawFocusRect(&focus);
  }
}

LRESULT ClCreateSelD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    DrawChoice(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CREATESEL_IMPORT: Choose(1); return 0;
      case IDC_CREATESEL_RESTORE: Choose(2); return 0;
      case IDC_CREATESEL_HELP: ClHelpMgr::DispTopic("Corvel.chm", "O/createseld.htm"); return 0;
      default: break;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- exit notice -----------------------------------------------------------------------
CEndSelectMsg::CEndSelectMsg(CWnd* owner) : CDialog(IDD_ENDSELECT, owner) {}

BOOL CEndSelectMsg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_dataFileMode = ClF21Mgr::Instance()->GetStartingMode() == 2;
  CheckDlgButton(IDC_END_NOSHOW, m_noShow ? BST_CHECKED : BST_UNCHECKED);
  bool cloud = !m_dataFileMode && (m_kind == 0 || m_kind == 3);
  // Nothing saved means the service's own default, which cannot be asked
  // for here: unchecked.
  int32_t saved = 0;
  if (cloud && ClSaveMgr::Instance()->GetSaveData(2, "F0400002", &saved, 4) != 0) saved = 0;
  CheckDlgButton(IDC_END_CLOUD, cloud && saved ? BST_CHECKED : BST_UNCHECKED);
  for (UINT id : {IDC_END_CLOUD, IDC_END_USELABEL, IDC_END_USE, IDC_END_LOGIN})
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), cloud);
  if (m_kind == 3)
    SetDlgItemText(IDC_END_CLOUD, "バックアップを「TevarinVaultmere」にも保存する(&U)");
  HWND note = ::GetDlgItem(m_hWnd, IDC_END_NOTE);
  static const UINT kBelowNote[] = {IDC_END_CLOUD, IDC_END_HINT, IDC_END_LINKPIC, IDC_END_USELABEL, IDC_END_USE,
                                    IDC_END_LOGIN, IDC_END_NOSHOW, IDC_END_OK};
  if (m_note.IsEmpty()) {
    RECT n{}, cb{};
    ::GetWindowRect(note, &n);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_END_CLOUD), &cb);
    ::ShowWindow(note, SW_HIDE);
    Lift(kBelowNote, std::size(kBelowNote), cb.top - n.top);
  } else {
    ::SetWindowText(note, m_note.GetString());
  }
  if (m_kind != 0 && m_kind != 3) {
    // The short form: no cloud part, the dialog shortened by its height.
    RECT cb{}, ns{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_END_CLOUD), &cb);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_END_NOSHOW), &ns);
    for (UINT id : {IDC_END_CLOUD, IDC_END_USELABEL, IDC_END_USE, IDC_END_LOGIN, IDC_END_LINKPIC, IDC_END_HINT}) {
      HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id));
      ::ShowWindow(h, SW_HIDE);
      ::EnableWindow(h, FALSE);
    }
    static const UINT kBelowCloud[] = {IDC_END_NOSHOW, IDC_END_OK};
    Lift(kBelowCloud, std::size(kBelowCloud), ns.top - cb.top);
  }
  UpdateUsage();
  // The focus starts on OK.
  GotoDlgCtrl(GetDlgItem(IDC_END_OK));
  return FALSE;
}

// Moves the controls up by `up` pixels and shortens the dialog as much.
void CEndSelectMsg::Lift(const UINT* ids, size_t count, int up) {
  for (size_t i = 0; i < count; ++i) {
    HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(ids[i]));
    RECT r{};
    ::GetWindowRect(h, &r);
    POINT p{r.left, r.top - up};
    ::ScreenToClient(m_hWnd, &p);
    ::SetWindowPos(h, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT me{};
  GetWindowRect(&me);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, me.right - me.left, me.bottom - me.top - up, SWP_NOMOVE | SWP_NOZORDER);
}

void CEndSelectMsg::UpdateUsage() {
  char name[64] = {}, text[256];
  ClEnvMgr::Instance()->GetSystemName(name);
  std::snprintf(text, sizeof text, "%s終了時にデータバックアップを行います。\n※[環境設定]にて終了時のバックアップの設定の変更が行えます。",
                name);
  SetDlgItemText(IDC_END_TEXT, text);
  // The storage service never answers here: no use is known.
  SetDlgItemText(IDC_END_USE, kNoUse);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_END_LOGIN), FALSE);
}

// Enter presses OK wherever the focus is; Esc cancels the exit.
BOOL CEndSelectMsg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    OnOK();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CEndSelectMsg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The close box (and Alt+F4) cancels the exit.
  if ((message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) || message == WM_CLOSE ||
      (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)) {
    EndDialog(IDCANCEL);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_END_OK) {
      OnOK();
      return 0;
    }
    if (LOWORD(wParam) == IDC_END_CLOUD && IsDlgButtonChecked(IDC_END_CLOUD)) {
      // The storage cannot be reached: say so and keep the backup local.
      ::MessageBox(m_hWnd, kNoCloud, "Wagemont", MB_OK | MB_ICONINFORMATION);
      CheckDlgButton(IDC_END_CLOUD, BST_UNCHECKED);
      UpdateUsage();
      return 0;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CEndSelectMsg::OnOK() {
  m_noShow = IsDlgButtonChecked(IDC_END_NOSHOW) == BST_CHECKED;
  if (!m_dataFileMode && (m_kind == 0 || m_kind == 3)) {
    int32_t cloud = IsDlgButtonChecked(IDC_END_CLOUD) == BST_CHECKED;
    ClSaveMgr::Instance()->SetSaveData(2, "F0400002", &cloud, 4);
  }
  EndDialog(IDOK);
}

// ---- file dialogs ----------------------------------------------------------------------
namespace {
class ClFileD : public CDialog {
 public:
  ClFileD(UINT id, CWnd* owner, CString& path) : CDialog(id, owner), m_path(path) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    // A file to be read is chosen, never proposed as the folder it lies in:
    // the folder is where the file dialog starts.
    if (Reads() && IsFolder(m_path)) {
      m_folder = m_path;
      SetDlgItemText(IDC_FILE_PATH, "");
    } else {
      SetDlgItemText(IDC_FILE_PATH, m_path.GetString());
    }
    return TRUE;
  }
  void OnOK() override {
    char text[MAX_PATH] = {};
    GetDlgItemText(IDC_FILE_PATH, text, sizeof text);
    if (Reads() && (!*text || IsFolder(text))) {
      Browse(text);
      return;
    }
    if (!*text) return;
    m_path = text;
    CDialog::OnOK();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_FILE_BROWSE) {
      char text[MAX_PATH] = {};
      GetDlgItemText(IDC_FILE_PATH, text, sizeof text);
      Browse(text);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

 private:
  // The dialogs of a file to read carry the browse button.
  bool Reads() { return GetDlgItem(IDC_FILE_BROWSE) != nullptr; }
  static bool IsFolder(const char* path) {
    if (!path || !*path) return false;
    const CString p = path;
    if (p.ReverseFind('\\') == p.GetLength() - 1) return true;  // a trail byte is no separator
    const DWORD a = GetFileAttributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
  // The platform's open dialog in the typed folder, the folder of the typed
  // file, or the folder the dialog was given.
  void Browse(const char* typed) {
    CString dir = m_folder;
    if (IsFolder(typed)) {
      dir = typed;
    } else if (*typed) {
      CString t = typed;
      const int cut = t.ReverseFind('\\');
      if (cut > 0) dir = t.Left(cut + 1);
    }
    CFileDialog d(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "すべてのファイル (*.*)|*.*||", this);
    d.m_ofn.lpstrInitialDir = dir.GetString();
    if (d.DoModal() != IDOK) return;
    SetDlgItemText(IDC_FILE_PATH, d.GetPathName().GetString());
    GotoDlgCtrl(GetDlgItem(IDOK));
  }
  CString& m_path;
  CString m_folder;
};
}  // namespace

INT_PTR AskBackupFile(CWnd* owner, UINT templateId, CString& path) {
  ClFileD d(templateId, owner, path);
  return d.DoModal();
}

namespace {
class ClRestoreAskD : public CDialog {
 public:
  ClRestoreAskD(CWnd* owner, const CString& text) : CDialog(IDD_RESTOREASK, owner), m_text(text) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_RESTOREASK_TEXT, m_text.GetString());
    // Nothing is replaced by a stray Enter: the focus starts on cancel.
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    return FALSE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDC_RESTOREASK_OVERWRITE || LOWORD(wParam) == IDC_RESTOREASK_ADD)) {
      EndDialog(LOWORD(wParam));
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

 private:
  CString m_text;
};
}  // namespace

INT_PTR AskRestoreOver(CWnd* owner, const char* company, long number, double made) {
  COleDateTime when(made);
  CString text;
  text.Format("このバックアップは会社「%s」（会社番号 %03ld）のデータです（%04d年%02d月%02d日 %02d:%02d 作成）。\n\n"
              "上書き：今の会社データをバックアップの内容に置き換えます。\n"
              "新しい会社として追加：別の会社番号の会社として復元します。",
              company, number, when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(), when.GetMinute());
  ClRestoreAskD d(owner, text);
  return d.DoModal();
}
