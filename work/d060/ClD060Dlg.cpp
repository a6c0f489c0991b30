// The import dialog: format and source, the checks, the parser run and the
// matching lists, then the confirmation dialog.
#include "ClD060Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClD060Proc.h"
#include "ClD060ProcSub.h"
#include "ClD060_2_Dlg.h"
#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClTextView.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "common/WorkDlg.h"
#include "plib/dialogsub.h"
#include "res/D060_res.h"
#include "win/afxctl.h"
#include "win/afxdlgs.h"
#include "win/commdlg.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/wndres.h"

namespace {
// Key of this dialog's remembered settings: branch 1 holds the source path, branch 2 the format
// code.
constexpr long kFunction = 14060;
}  // namespace

BEGIN_MESSAGE_MAP(ClD060Dlg, CDialog)
  ON_MESSAGE(kWorkFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_D060_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_D060_NEXT, OnNext)
  ON_BN_CLICKED(IDC_D060_HELP, OnHelp)
  ON_BN_CLICKED(IDC_D060_CANCEL, OnCancelButton)
  ON_EN_SETFOCUS(IDC_D060_SOURCE, OnSourceFocus)
  ON_EN_KILLFOCUS(IDC_D060_SOURCE, OnSourceLeave)
END_MESSAGE_MAP()

ClD060Dlg::ClD060Dlg(CWnd* parent) : CDialog(IDD_D060, parent) {}

// The work file lives as long as the dialog object, since the confirmation dialog reads it by
// name. m_work is empty if OnNext never got as far as creating it.
ClD060Dlg::~ClD060Dlg() {
  if (!m_work.empty()) ::DeleteFile(m_work.c_str());
  delete m_pSub;
}

// The resource switch lasts until this function returns, so the dialog template and its strings
// come from the work module for the whole run.
INT_PTR ClD060Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

// Shows the message and puts the focus on the field to correct. The dialog stays open; callers
// discard the returned id with a void cast.
long ClD060Dlg::Fail(long id, UINT focus) {
  ClMsgMgr::Instance()->DispErrMsg(this, id, 0, nullptr);
  if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  return id;
}

BOOL ClD060Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Ends the dialog with the message id, so DoModal returns a negative value to its caller.
  auto end = [&](long id) {
    msg->DispErrMsg(this, id, 0, nullptr);
    EndDialog(id);
    return FALSE;
  };
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, WorkModule(), IDD_D060, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  m_proc.reset(new (std::nothrow) ClD060Proc);
  if (!m_proc) return end(-10000);
  // Init creates the data access object, so it has to precede every other call on m_proc that
  // reads tables.
  if (long r = m_proc->Init(); r < 0) return end(r);
  long employees = 0;
  // An installation without employees gives -31406 here and closes the dialog at once.
  if (long r = m_proc->GetShainCount(&employees)) return end(r);
  // Every work group's standards must fit its working day.
  HGLOBAL groups = nullptr;
  long groupCount = 0;
  if (long r = m_proc->GetGroupInfo(&groups, &groupCount)) return end(r);
  long bad = 0;
  if (groups) {
    const auto* g = static_cast<const StSGRPINFO*>(GlobalLock(groups));
    // Both loops test bad, so the first failing standard of any group stops the whole check and
    // its id is reported. Standards 1 to 15 are tried for each group.
    for (long i = 0; i < groupCount && !bad; ++i) {
      for (long std = 1; std <= 15 && !bad; ++std) {
        HGLOBAL rows = nullptr;
        long n = 0;
        bad = m_proc->GetStdtInfo(g[i].GroupID, std, &rows, &n);
        if (!bad && rows) bad = m_proc->CheckDayChange(rows, n, g[i].DayChangeTime);
        // Freed on each pass, whether or not the check succeeded.
        if (rows) GlobalFree(rows);
      }
    }
    GlobalUnlock(groups);
    GlobalFree(groups);
  }
  if (bad) return end(bad);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) GetDlgItem(IDC_D060_FORMAT)->SetFont(fix);
  SendDlgItemMessage(IDC_D060_SOURCE, EM_LIMITTEXT, 255, 0);
  for (const char* name : d060::kFormatName)
    SendDlgItemMessage(IDC_D060_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  StDLGIINFO saved{};
  long found = 0;
  int index = 0;
  // m_savedFormat records that the row exists, even when its code is unknown and the first format
  // is selected instead. OnNext passes the flag on when it saves the setting.
  if (m_proc->GetDlgitInfo(kFunction, 2, &saved, &found) == 0 && found) {
    m_savedFormat = true;
    const int k = d060::KindOfSavedCode(std::atoi(saved.SaveData));
    if (k >= 0) index = k;
  }
  SendDlgItemMessage(IDC_D060_FORMAT, CB_SETCURSEL, index, 0);
  if (m_proc->GetDlgitInfo(kFunction, 1, &saved, &found) == 0 && found) {
    m_savedPath = true;
    SetDlgItemText(IDC_D060_SOURCE, saved.SaveData);
  }
  m_tips[0].SetToolTip(this, IDC_D060_HINT1, 116, 800, 30000, 500);
  m_tips[1].SetToolTip(this, IDC_D060_HINT2, 117, 800, 30000, 500);
  return TRUE;
}

void ClD060Dlg::OnSourceFocus() { SendDlgItemMessage(IDC_D060_SOURCE, EM_SETSEL, 0, -1); }

// Writes the text back only if trimming changed it.
void ClD060Dlg::OnSourceLeave() {
  CString text;
  GetDlgItemText(IDC_D060_SOURCE, text);
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed != text) SetDlgItemText(IDC_D060_SOURCE, trimmed);
}

void ClD060Dlg::OnBrowse() {
  CString path;
  GetDlgItemText(IDC_D060_SOURCE, path);
  // Splits at the last backslash, or at the drive colon if there is none. "C:\data\card.csv" gives
  // "C:\data\" and "card.csv"; "C:card.csv" gives "C:" and "card.csv"; a bare name leaves the
  // folder empty.
  int cut = path.ReverseFind('\\');
  if (cut < 0) cut = path.Find(':');
  const CString folder = cut >= 0 ? path.Left(cut + 1) : CString();
  const CString name = cut >= 0 ? path.Mid(cut + 1) : path;
  CFileDialog dlg(TRUE, "csv", name, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "All TEXT Files (*.txt, *.csv)|*.txt; *.csv|All Files (*.*)|*.*||", this);
  // The structure keeps only the pointer, so folder must stay alive until DoModal returns.
  dlg.m_ofn.lpstrInitialDir = folder.GetString();
  dlg.m_ofn.lpstrTitle = "CSVファイルの指定";
  if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_D060_SOURCE, dlg.GetPathName());
}

// Each check that fails returns to the dialog with the focus on the field concerned. Nothing is
// remembered until the confirmation dialog has been completed.
void ClD060Dlg::OnNext() {
  CString source;
  GetDlgItemText(IDC_D060_SOURCE, source);
  source.Trim();
  if (long r = m_proc->CheckFileName(source)) return void(Fail(r, IDC_D060_SOURCE));
  const int index = static_cast<int>(SendDlgItemMessage(IDC_D060_FORMAT, CB_GETCURSEL, 0, 0));
  // The list answers -1 when nothing is selected.
  if (index < 0 || index >= d060::kFormats) return void(Fail(-31402, IDC_D060_FORMAT));
  long kind = -1;
  // Formats 1 and 3 ask for variant 1 of the first-line test, the others for variant 0. The kind
  // found must then agree with the selected format, otherwise the format field is refused.
  if (long r = m_proc->CheckFileFormat(source, &kind, index == 1 || index == 3 ? 1 : 0))
    return void(Fail(r, IDC_D060_SOURCE));
  if (kind != d060::ExpectedKind(index)) return void(Fail(-31402, IDC_D060_FORMAT));
  // The work file: one private temporary file of this opening.
  if (m_work.empty()) {
    CString tmp;
    if (!ClFileMgr::CreateTmpFile(tmp)) return void(Fail(-10015, IDC_D060_SOURCE));
    m_work = tmp.GetString();
  }
  CString folder;
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, folder);
  const std::string errors = std::string(folder.GetString()) + "TCard_ERR.txt";
  m_parser = ClD060ProcSub::Make(index);
  if (!m_parser) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, nullptr);
    EndDialog(-10000);
    return;
  }
  int refused = 0;
  if (long r = m_parser->ReadFile(source, m_work.c_str(), errors.c_str(), d060::kFormatName[index], index, &refused))
    return void(Fail(r, IDC_D060_SOURCE));
  // The user sees the error file first and then decides. Any answer but Yes goes back to the
  // source field.
  if (refused) {
    ClMsgMgr::Instance()->DispErrMsg(this, -31404, 0, nullptr);
    if (!ClTextView::Open(this, errors.c_str())) return void(Fail(-31405, IDC_D060_SOURCE));
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 31400, nullptr) != IDYES) {
      GetDlgItem(IDC_D060_SOURCE)->SetFocus();
      return;
    }
  }
  // The lists are members and survive an earlier press of Next. MakeShedtList appends to its
  // output, so stale entries would otherwise show up twice.
  m_codes.clear();
  m_pairs.clear();
  m_shain.clear();
  d060::CodeList all;
  // Each step runs only if the one before gave 0, and they build on each other: codes from the
  // work file, then the pairs matched to employees, then the employees left without a pair.
  long r = m_parser->GetCodeList(m_work.c_str(), &all);
  if (r == 0) r = m_parser->MakeShougouList(all, &m_codes, &m_pairs);
  if (r == 0) r = m_proc->MakeShedtList(m_pairs, &m_shain);
  if (r) return void(Fail(r, IDC_D060_SOURCE));
  // The next dialog only borrows these lists and m_proc; they outlive it because it runs modally.
  ClD060_2_Dlg next(m_proc.get(), &m_codes, &m_shain, &m_pairs, m_work.c_str(), source, d060::kFormatName[index],
                    index, this);
  const INT_PTR answer = next.DoModal();
  // Cancel or an error keeps this dialog open, with the settings unsaved.
  if (answer == IDCANCEL || answer < 0) {
    GetDlgItem(IDC_D060_SOURCE)->SetFocus();
    return;
  }
  char code[16];
  // Saves the format's own code and not the list index; OnInitDialog maps it back through
  // KindOfSavedCode.
  std::snprintf(code, sizeof code, "%d", d060::kSavedCode[index]);
  m_proc->UpdateDlgit(kFunction, 1, m_savedPath ? 1 : 0, source);
  m_proc->UpdateDlgit(kFunction, 2, m_savedFormat ? 1 : 0, code);
  EndDialog(IDOK);
}

void ClD060Dlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "D/D060dlg1.htm"); }

// Enter is handed to the key helper as key 13 and does not close the dialog from here.
void ClD060Dlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

// Escape goes to the helper first, and a zero answer keeps the dialog open. The Cancel button
// skips this step.
void ClD060Dlg::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  EndDialog(IDCANCEL);
}

void ClD060Dlg::OnCancelButton() { EndDialog(IDCANCEL); }

// Receives the function keys through the message number given to InitDll.
LRESULT ClD060Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F5) OnBrowse();
  if (key == VK_F12) OnNext();
  return 0;
}

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenD060, ClD060Dlg)
