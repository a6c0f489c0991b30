// The business-form collection's dialog: catalogue, picture, mode, and
// Excel起動 by mode (a numbered copy, a chosen workbook, the template).
#include "ClJ050Dlg.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CKsmDIB.h"
#include "ClFileMgr.h"
#include "ClFileReference.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "frame/ScreenMaker.h"
#include "J050Forms.h"
#include "TblRecords.h"
#include "common/PsnlDlg.h"
#include "res/J050_res.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "win/afxctl.h"
#include "win/commdlg.h"
#include "win/files.h"
#include "wlib/check.h"

using psnldlg::kFuncKey;
using psnldlg::Module;
using psnldlg::Show;
using psnldlg::Text;

ClJ050Dlg::ClJ050Dlg(CWnd* parent) : CDialog(IDD_J050, parent) {}

ClJ050Dlg::~ClJ050Dlg() {
  delete m_sub;
  delete m_dib;
  delete m_cat;
}

void ClJ050Dlg::Fail(long code) {
  Show(this, code);
  EndDialog(code == -30300 ? -10005 : code);
}

BOOL ClJ050Dlg::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(Module());
  CDialog::OnInitDialog();
  if (!(m_sub = psnldlg::Open(this, IDD_J050, ClGyomuMgr::Instance()->GetGenericObject()))) {
    Show(this, -10000);
    return FALSE;
  }
  CString program;
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kProgram, program);
  ClFileMgr::AddBackSlash(program);
  m_templates = std::string(program.GetString()) + "Business\\";
  // The collection the program brings; a template already there stays.
  if (long r = J050InstallTemplates(m_templates); r < 0) Show(this, r);
  m_cat = new (std::nothrow) J050Catalogue;
  if (!m_cat) return Fail(-10000), FALSE;
  if (long r = J050ReadCatalogue(m_templates.c_str(), m_part, m_cat); r < 0) return Fail(r), FALSE;
  auto* cats = GetDlgItemAs<CListBox>(IDC_J050_CATEGORY);
  for (const J050Category& c : m_cat->categories) cats->AddString(c.name.c_str());
  m_category = m_cat->selected;
  cats->SetCurSel(static_cast<int>(m_category));
  FillDocuments();
  m_dib = new (std::nothrow) CKsmDIB;
  if (!m_dib) return Fail(-10000), FALSE;
  LoadPicture();
  CString docs;
  if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) != 1) return Fail(-10072), FALSE;
  ClFileMgr::AddBackSlash(docs);
  m_output = std::string(docs.GetString()) + "Business\\";
  int writable = 0, floppy = 0;
  unsigned drive = 0;
  const int check = CCheck().CheckFolderName(m_output.c_str(), &writable, &floppy, &drive);
  if (check == -10050) {
    if (!J050MakeFolders(m_output)) return Fail(-10072), FALSE;
  } else if (check < 0) {
    return Fail(-10072), FALSE;
  }
  CheckRadioButton(IDC_J050_NEW, IDC_J050_SAMPLE, IDC_J050_NEW);
  ModeChanged();
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(13050, 1, &rec, &rows); r < 0) Show(this, r);
  else if (rows > 0) {
    m_remembered = true;
    char path[261] = {};
    std::snprintf(path, sizeof path, "%.*s", static_cast<int>(sizeof path - 1), rec.SaveData);
    SetDlgItemText(IDC_J050_PATH, path);
  }
  GetDlgItemAs<CEdit>(IDC_J050_PATH)->LimitText(260);
  return TRUE;
}

void ClJ050Dlg::FillDocuments() {
  auto* docs = GetDlgItemAs<CListBox>(IDC_J050_DOCUMENT);
  docs->ResetContent();
  for (const std::string& d : m_cat->categories[static_cast<size_t>(m_category)].documents) docs->AddString(d.c_str());
  docs->SetCurSel(0);
}

std::string ClJ050Dlg::Document() const {
  const int i = const_cast<ClJ050Dlg*>(this)->GetDlgItemAs<CListBox>(IDC_J050_DOCUMENT)->GetCurSel();
  const auto& docs = m_cat->categories[static_cast<size_t>(m_category)].documents;
  return i >= 0 && static_cast<size_t>(i) < docs.size() ? docs[static_cast<size_t>(i)] : docs.front();
}

void ClJ050Dlg::LoadPicture() {
  m_loaded = m_dib->LoadBMP((m_templates + Document() + ".bmp").c_str()) != 0;
  if (!m_loaded) Show(this, -30302);
  RECT box{350, 30, 650, 430};
  InvalidateRect(&box, TRUE);
}

void ClJ050Dlg::Paint() {
  if (!m_loaded) return;
  RECT r = J050PreviewRect(m_dib->Width(), m_dib->Height());
  CRect to(r.left, r.top, r.right, r.bottom);
  HDC dc = ::GetDC(m_hWnd);
  m_dib->StretchDIB(dc, &to, m_dib->GetPaletteHandle());
  ::ReleaseDC(m_hWnd, dc);
}

void ClJ050Dlg::ModeChanged() {
  m_mode = IsDlgButtonChecked(IDC_J050_OPEN) ? 1 : IsDlgButtonChecked(IDC_J050_SAMPLE) ? 2 : 0;
  GetDlgItem(IDC_J050_PATH)->EnableWindow(m_mode == 1);
  GetDlgItem(IDC_J050_BROWSE)->EnableWindow(m_mode == 1);
}

void ClJ050Dlg::Browse() {
  if (m_mode != 1) return;
  const std::string text = Text(this, IDC_J050_PATH).GetString();
  std::string folder = m_output, file;
  if (!text.empty()) {
    const size_t cut = text.rfind('\\');
    folder = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
    file = cut == std::string::npos ? text : text.substr(cut + 1);
  }
  ClFileReference dlg(TRUE, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                      "ビジネスフォームファイル (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||",
                      "ビジネスフォームファイルの指定", folder.c_str(), file.c_str(), this);
  if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_J050_PATH, dlg.GetPathName());
}

void ClJ050Dlg::Run() {
  std::string file;
  bool fresh = false;
  const std::string name = Document();
  if (m_mode == 0) {
    const std::string source = J050Template(m_templates, name);
    std::string target;
    long r = J050NextCopy(m_output, name, J050Workbook(source),
                          [](const std::string& p) {
                            int exists = 0, floppy = 0;
                            unsigned drive = 0;
                            const int c = CCheck().CheckFileName(p.c_str(), &exists, &floppy, &drive);
                            return c < 0 ? c : exists;
                          },
                          &target);
    if (r < 0) return Show(this, r);
    if (!CopyFile(source.c_str(), target.c_str(), TRUE)) return Show(this, -30304);
    file = target, fresh = true;
  } else if (m_mode == 1) {
    char path[261] = {};
    std::snprintf(path, sizeof path, "%s", Text(this, IDC_J050_PATH).GetString());
    int exists = 0, floppy = 0;
    unsigned drive = 0;
    if (int c = CCheck().CheckFileName(path, &exists, &floppy, &drive); c < 0) return Show(this, c);
    // Only workbooks are opened: a typed program or script never starts.
    if (!exists || J050Workbook(path).empty()) return Show(this, -10026);
    if (long r = ClGyomuMgr::Instance()->UpdateDlgit(13050, 1, m_remembered ? 1 : 0, path, 1); r < 0) Show(this, r);
    else m_remembered = true;
    file = path;
  } else {
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 30300, "") != IDYES) return;
    file = J050Template(m_templates, name);
  }
  if (long r = J050Open(file); r < 0) {
    // The workbook stays where it was written, named, so that the clerk
    // can open it with another program.
    if (r != -10026)
      ClMsgMgr::Instance()->SetDtlMsg(((fresh ? "作成したファイル：" : "ファイル：") + file).c_str());
    return Show(this, r == -10026 ? r : -30301);
  }
  EndDialog(IDOK);
}

BOOL ClJ050Dlg::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (id == IDC_J050_CATEGORY && code == LBN_SELCHANGE) {
    const int sel = GetDlgItemAs<CListBox>(IDC_J050_CATEGORY)->GetCurSel();
    if (sel >= 0 && sel != m_category) {
      m_category = sel;
      FillDocuments();
      LoadPicture();
    }
  }
  if (id == IDC_J050_DOCUMENT && code == LBN_SELCHANGE) LoadPicture();
  if (id == IDC_J050_PATH && code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    if (id == IDC_J050_NEW || id == IDC_J050_OPEN || id == IDC_J050_SAMPLE) ModeChanged();
    if (id == IDC_J050_BROWSE) return Browse(), TRUE;
    if (id == IDC_J050_RUN) return Run(), TRUE;
    if (id == IDC_J050_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "J/J050dlg.htm"), TRUE;
    if (id == IDCANCEL) return OnCancel(), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ050Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "J/J050dlg.htm");
    if (wParam == VK_F5) Browse();
    if (wParam == VK_F12) Run();
    return 0;
  }
  if (message == WM_PAINT) {
    const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
    Paint();
    return r;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ050Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F5 || k == VK_F12) {
      SendMessage(kFuncKey, k, 0);
      return TRUE;
    }
    if (k == VK_RETURN && m_sub) {
      HWND focus = ::GetFocus();
      const int id = focus ? ::GetDlgCtrlID(focus) : 0;
      if (id != IDC_J050_RUN && id != IDCANCEL && id != IDC_J050_HELP && id != IDC_J050_BROWSE) {
        m_sub->DialogKeyDown(VK_RETURN);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// From the part-time menu (33010) パート関係の手続書類 comes first.
namespace screens {
Screen ScreenJ050() {
  return {{}, [](CWnd* parent, const OpenContext& ctx) -> long {
            ClJ050Dlg dlg(parent);
            dlg.SetPartMode(ctx.partTimer);
            return static_cast<long>(dlg.DoModal());
          }};
}
}  // namespace screens
