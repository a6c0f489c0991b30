// The text export dialog over the template IDD_TXTOUT. It only chooses:
// the screen writes. OK checks the output file (folder, overwrite, write
// access) and that a column is chosen before anything is handed back;
// Cancel hands back and saves nothing.
// Its template stays with the common library's other dialogs
// (outside/ZAMCMN/res/); the dialog is ours because it checks the file
// with CCheck.
#include "wlib/ClTxtOutDlg.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ZAMCMN_res.h"
#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTextAccessor.h"
#include "TextCut.h"
#include "win/afxctl.h"
#include "win/afxdlgs.h"
#include "win/afxwnd.h"
#include "wlib/check.h"

namespace {

// The dialog's own settings under its save id.
struct StTxtOutSave {
  int32_t timeMode;
  int32_t reserved[3];
};

constexpr int kDelimIds[] = {IDC_TXT_FIXED, IDC_TXT_COMMA, IDC_TXT_TAB, IDC_TXT_SPACE};  // by code
constexpr int kQuoteIds[] = {IDC_TXT_NOQUOTE, IDC_TXT_SQUOTE, IDC_TXT_DQUOTE};           // by code

std::string Cut(const char* text, long size) {
  if (!text || size <= 0) return {};
  return std::string(text, wmtext::FitBytes(text, std::strlen(text), static_cast<size_t>(size - 1)));
}

// The folder of a path: up to its last separator (a trail byte 0x5C is none).
std::string TxtOutDlgFolderOf(const std::string& path) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < path.size(); i += static_cast<size_t>(wp::CharBytes(path.c_str() + i, path.size() - i)))
    if (path[i] == '\\') last = i;
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace

class ClTxtOutD : public CDialog {
 public:
  explicit ClTxtOutD(ClTxtOutDlg& owner) : CDialog(IDD_TXTOUT, owner.m_parent), o(owner) {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnChoice(UINT) { EnableControls(); }
  afx_msg void OnBrowse();
  afx_msg void OnUp() { Move(-1); }
  afx_msg void OnDown() { Move(1); }
  afx_msg void OnCheckAll() { CheckAll(1); }
  afx_msg void OnUncheckAll() { CheckAll(0); }
  afx_msg void OnHelp();

 private:
  void FillColumns();
  void HideTimeChoice();
  void EnableControls();
  void Move(int step);
  void CheckAll(int check);
  bool CheckFile(const std::string& path);
  void Refuse(int control) { GotoDlgCtrl(GetDlgItem(control)); }

  ClTxtOutDlg& o;
  CCheckListBox m_list;
};

BEGIN_MESSAGE_MAP(ClTxtOutD, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_TXT_FILE, IDC_TXT_CLIP, OnChoice)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_TXT_ALL, IDC_TXT_CHOSEN, OnChoice)
  ON_BN_CLICKED(IDC_TXT_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_TXT_UP, OnUp)
  ON_BN_CLICKED(IDC_TXT_DOWN, OnDown)
  ON_BN_CLICKED(IDC_TXT_CHECKALL, OnCheckAll)
  ON_BN_CLICKED(IDC_TXT_UNCHECKALL, OnUncheckAll)
  ON_BN_CLICKED(IDC_TXT_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL ClTxtOutD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (o.m_parentId) {
    CString title = ClMenuMgr::Instance()->GetAppName(o.m_parentId);
    if (!title.IsEmpty()) SetWindowText(CString("テキスト出力 - ") + title);
  }
  CheckRadioButton(IDC_TXT_FILE, IDC_TXT_CLIP, o.m_kind ? IDC_TXT_CLIP : IDC_TXT_FILE);
  SendDlgItemMessage(IDC_TXT_PATH, EM_LIMITTEXT, MAX_PATH - 1, 0);
  SetDlgItemText(IDC_TXT_PATH, o.m_path.c_str());
  CheckRadioButton(IDC_TXT_COMMA, IDC_TXT_FIXED, o.m_delim >= 0 && o.m_delim <= 3 ? kDelimIds[o.m_delim] : IDC_TXT_COMMA);
  CheckRadioButton(IDC_TXT_DQUOTE, IDC_TXT_NOQUOTE, o.m_quote >= 0 && o.m_quote <= 2 ? kQuoteIds[o.m_quote] : IDC_TXT_DQUOTE);
  CheckRadioButton(IDC_TXT_ALL, IDC_TXT_CHOSEN, o.m_select ? IDC_TXT_CHOSEN : IDC_TXT_ALL);
  m_list.SubclassDlgItem(IDC_TXT_LIST, this);
  FillColumns();
  if (o.m_showTime) {
    StTxtOutSave rec{};
    if (!o.m_saveId.empty() &&
        ClSaveMgr::Instance()->GetSaveData(2, o.m_saveId.c_str(), &rec, sizeof rec) == 0 &&
        (rec.timeMode == 0 || rec.timeMode == 1))
      o.m_timeMode = rec.timeMode;
    CheckRadioButton(IDC_TXT_TIMECOLON, IDC_TXT_TIMEDOT, o.m_timeMode ? IDC_TXT_TIMECOLON : IDC_TXT_TIMEDOT);
  } else {
    HideTimeChoice();
  }
  EnableControls();
  return TRUE;
}

// The chosen columns first, checked, in the order list's order; then the
// others in table order.
void ClTxtOutD::FillColumns() {
  ClTextAccessor* a = o.m_accessor;
  if (!a) return;
  const long n = a->GetFormatCount();
  std::vector<bool> listed(static_cast<size_t>(n), false);
  auto add = [&](long column, int check) {
    int i = m_list.AddString(a->GetFormat()[column].name);
    m_list.SetItemData(i, static_cast<DWORD_PTR>(column));
    m_list.SetCheck(i, check);
    listed[static_cast<size_t>(column)] = true;
  };
  for (long i = 0; i < a->GetOrderCount(); ++i) {
    long c = a->GetOrder()[i].column;
    if (c >= 0 && c < n && !listed[static_cast<size_t>(c)]) add(c, 1);
  }
  for (long c = 0; c < n; ++c)
    if (!listed[static_cast<size_t>(c)]) add(c, 0);
  if (m_list.GetCount() > 0) m_list.SetCurSel(0);
}

// The buttons take the place of the time group, and the dialog shrinks.
void ClTxtOutD::HideTimeChoice() {
  CRect group, ok;
  GetDlgItem(IDC_TXT_TIMEGROUP)->GetWindowRect(&group);
  GetDlgItem(IDOK)->GetWindowRect(&ok);
  const int dy = ok.top - group.top;
  for (int id : {IDC_TXT_TIMEGROUP, IDC_TXT_TIMECOLON, IDC_TXT_TIMEDOT}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  for (int id : {IDOK, IDCANCEL, IDC_TXT_HELP}) {
    CWnd* w = GetDlgItem(id);
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    w->SetWindowPos(nullptr, r.left, r.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // The frame around the smaller client area, as the dialog was made.
  CRect client;
  GetClientRect(&client);
  RECT r{0, 0, client.Width(), client.Height() - dy};
  ::AdjustWindowRectEx(&r, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

void ClTxtOutD::EnableControls() {
  const BOOL file = IsDlgButtonChecked(IDC_TXT_FILE) ? TRUE : FALSE;
  const BOOL chosen = IsDlgButtonChecked(IDC_TXT_CHOSEN) ? TRUE : FALSE;
  for (int id : {IDC_TXT_PATH, IDC_TXT_BROWSE}) GetDlgItem(id)->EnableWindow(file);
  for (int id : {IDC_TXT_LIST, IDC_TXT_UP, IDC_TXT_DOWN, IDC_TXT_CHECKALL, IDC_TXT_UNCHECKALL})
    GetDlgItem(id)->EnableWindow(chosen);
}

void ClTxtOutD::Move(int step) {
  const int from = m_list.GetCurSel(), to = from + step;
  if (from < 0 || to < 0 || to >= m_list.GetCount()) return;
  CString text;
  m_list.GetText(from, text);
  const DWORD_PTR column = m_list.GetItemData(from);
  const int check = m_list.GetCheck(from);
  m_list.DeleteString(from);
  m_list.InsertString(to, text);
  m_list.SetItemData(to, column);
  m_list.SetCheck(to, check);
  m_list.SetCurSel(to);
}

void ClTxtOutD::CheckAll(int check) {
  for (int i = 0; i < m_list.GetCount(); ++i) m_list.SetCheck(i, check);
}

void ClTxtOutD::OnBrowse() {
  CString path;
  GetDlgItemText(IDC_TXT_PATH, path);
  CFileDialog dlg(FALSE, "txt", path, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                  "テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*||", this);
  const std::string folder = TxtOutDlgFolderOf(path.GetString());
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_TXT_PATH, dlg.GetPathName());
}

void ClTxtOutD::OnHelp() {
  char topic[64];
  std::snprintf(topic, sizeof topic, "O/txtoutd%ld.htm", o.m_parentId);
  ClHelpMgr::DispTopic("Corvel.chm", topic);
}

BOOL ClTxtOutD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F5:
        if (GetDlgItem(IDC_TXT_BROWSE)->IsWindowEnabled()) OnBrowse();
        return TRUE;
      case VK_F12:
        OnOK();
        return TRUE;
      case VK_F1:
        OnHelp();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// In order: the file name, the folder (made on request), overwriting, the
// write test. Each refusal has shown its message.
bool ClTxtOutD::CheckFile(const std::string& path) {
  CCheck check;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  int exists = 0;
  int r = check.CheckFileName(path.c_str(), &exists, nullptr, nullptr);
  if (r == -10050) {
    const std::string folder = TxtOutDlgFolderOf(path);
    if (msg->DispNmlMsg(this, 34003, nullptr, folder.c_str()) != IDYES) return false;
    r = ClFileMgr::CreateFolder(folder.c_str(), 0);
    if (r != 1) {
      msg->DispErrMsg(this, r < 0 ? r : -10045, 0, "");
      return false;
    }
    exists = 0;
    r = 0;
  }
  if (r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return false;
  }
  if (exists && msg->DispNmlMsg(this, 10501, nullptr) != IDYES) return false;
  r = check.CheckWriteAccess(path.c_str());
  if (r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return false;
  }
  return true;
}

void ClTxtOutD::OnOK() {
  const long kind = IsDlgButtonChecked(IDC_TXT_CLIP) ? 1 : 0;
  CString path;
  GetDlgItemText(IDC_TXT_PATH, path);
  if (kind == 0 && !CheckFile(path.GetString())) {
    Refuse(IDC_TXT_PATH);
    return;
  }
  const long select = IsDlgButtonChecked(IDC_TXT_CHOSEN) ? 1 : 0;
  std::vector<int32_t> columns;
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (m_list.GetCheck(i) == 1) columns.push_back(static_cast<int32_t>(m_list.GetItemData(i)));
  if (select && columns.empty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10504, 0, "");
    Refuse(IDC_TXT_LIST);
    return;
  }
  o.m_kind = kind;
  o.m_path = path.GetString();
  for (long code = 0; code <= 3; ++code)
    if (IsDlgButtonChecked(kDelimIds[code])) o.m_delim = code;
  for (long code = 0; code <= 2; ++code)
    if (IsDlgButtonChecked(kQuoteIds[code])) o.m_quote = code;
  o.m_select = select;
  if (o.m_showTime) o.m_timeMode = IsDlgButtonChecked(IDC_TXT_TIMEDOT) ? 0 : 1;
  if (ClTextAccessor* a = o.m_accessor) {
    a->SetSelectFlag(static_cast<int>(select));
    StTAOrder* order = a->GetOrder();
    for (size_t i = 0; i < columns.size(); ++i) order[i].column = columns[i];
    a->SetOrder(order, static_cast<long>(columns.size()));
  }
  CDialog::OnOK();
}

// ---- the public face ----------------------------------------------------------------

ClTxtOutDlg::ClTxtOutDlg(CWnd* parent) : m_parent(parent) {}
ClTxtOutDlg::~ClTxtOutDlg() = default;

void ClTxtOutDlg::SetIO(long kind, const char* path) {
  m_kind = kind ? 1 : 0;
  m_path = Cut(path, MAX_PATH);
}

void ClTxtOutDlg::SetSaveID(const char* id) { m_saveId = id ? id : ""; }

long ClTxtOutDlg::DoModal() {
  ClTxtOutD d(*this);
  return d.DoModal() == IDOK ? IDOK : IDCANCEL;
}

long ClTxtOutDlg::GetIO(long* kind, char* path, long size) const {
  if (!kind || !path || size <= 0) return -10007;
  *kind = m_kind;
  const std::string p = Cut(m_path.c_str(), size);
  std::memcpy(path, p.c_str(), p.size() + 1);
  return 0;
}

long ClTxtOutDlg::SendFileAndSaveData(CWnd*) {
  if (m_saveId.empty()) return 0;
  StTxtOutSave rec{};
  rec.timeMode = m_timeMode;
  return ClSaveMgr::Instance()->SetSaveData(2, m_saveId.c_str(), &rec, sizeof rec);
}

// Every screen asks for the name once its text was written, and only then:
// the output ends without a box, so the main window's status bar says where
// the text went.
const char* ClTxtOutDlg::OutputLogName(long kind, const char* path, long size) {
  m_logName = kind ? std::string("クリップボード") : Cut(path, size);
  const std::string said = kind ? std::string("テキスト出力が完了しました。クリップボードにコピーしました。")
                                : "テキスト出力が完了しました。出力先：" + m_logName;
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(said.c_str()));
  return m_logName.c_str();
}
