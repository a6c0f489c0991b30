// Dialog 9412, a notice and its documents (see the header).
#include "ClK100MsgAppD.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClK100DocSave.h"
#include "ClK100Proc.h"
#include "ClLookMgr.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClStr.h"
#include "K100DlgParts.h"
#include "StPSRecords.h"
#include "res/K100_res.h"
#include "win/afxctl.h"
#include "win/afxdlgs.h"
#include "win/commctrl.h"
#include "win/wndres.h"
#include "wlib/mtrxlst.h"

namespace {

// Shows one notice, or the reasons an application was turned down, and saves the notice's
// documents. The constructor copies what it needs from the caller's notice, and Fill then chooses
// by status between an almost empty dialog, a rejection text built from a portal query, and the
// notice itself. m_rows counts the document names really listed and lets OnDownload go ahead,
// whereas m_docs is the full number of documents. The save folder is read at the start and stored
// again after a successful download.
HINSTANCE K100GModule() { return WmFindModule("ZAMBSUM"); }

// OnInitDialog reads the last folder under this key and OnDownload writes it, so both must use the
// same one.
constexpr char kK100GFolderKey[] = "K1000005";

}  // namespace

BEGIN_MESSAGE_MAP(ClK100MsgAppD, CDialog)
  ON_BN_CLICKED(IDC_K100G_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100G_DOWNLOAD, OnDownload)
END_MESSAGE_MAP()

ClK100MsgAppD::ClK100MsgAppD(CWnd* parent, const StK100NoticeInput& in, const StPSMessageAppInfo* notice)
    : CDialog(IDD_K100_MSGAPP, parent), m_in(in), m_notice(new (std::nothrow) StPSMessageAppInfo) {
  // Without a notice m_docs stays 0. The copies take the size of the source arrays, which are of
  // the same type as the targets, so they fit exactly.
  if (m_notice && notice) {
    // The texts the dialog shows; the lists stay with the caller's result.
    std::memcpy(m_notice->Subject, notice->Subject, sizeof notice->Subject);
    std::memcpy(m_notice->Content, notice->Content, sizeof notice->Content);
    std::memcpy(m_notice->ReferenceNum, notice->ReferenceNum, sizeof notice->ReferenceNum);
    std::memcpy(m_notice->UpdatedAt, notice->UpdatedAt, sizeof notice->UpdatedAt);
    std::memcpy(m_notice->ArrivalNum, notice->ArrivalNum, sizeof notice->ArrivalNum);
    std::memcpy(m_notice->DocId, notice->DocId, sizeof notice->DocId);
    m_notice->DocNames = notice->DocNames;
    m_notice->DocNameCount = notice->DocNameCount;
    m_docs = notice->DocNameCount;
  }
  m_proc = new (std::nothrow) ClK100Proc;
  // A processor that cannot start is dropped, and DoModal then returns IDCANCEL without opening
  // the window.
  if (m_proc && m_proc->Init() != 0) {
    delete m_proc;
    m_proc = nullptr;
  }
}

ClK100MsgAppD::~ClK100MsgAppD() { delete m_proc; }

INT_PTR ClK100MsgAppD::DoModal() {
  if (!m_proc || !m_notice) return IDCANCEL;
  AFX_MANAGE_RESOURCES use(K100GModule());
  return CDialog::DoModal();
}

BOOL ClK100MsgAppD::OnInitDialog() {
  CDialog::OnInitDialog();
  // The column must exist before Fill puts rows into the list.
  K100SetUpList(this, m_list, IDC_K100G_DOCS, {{"ファイル名", 25}});
  Fill();
  char saved[261] = {};
  // 0 means that a folder was stored; otherwise the common documents folder is used.
  if (ClSaveMgr::Instance()->GetSaveData(2, kK100GFolderKey, saved, sizeof saved) == 0) {
    m_folder = saved;
  } else {
    CString docs;
    ClFileMgr::Instance()->GetCommonDocumentsPath(docs);
    m_folder = docs.GetString();
  }
  return FALSE;
}

std::string ClK100MsgAppD::RejectionText(const StPSReferenceNumberInfo& ref, ClK100Proc* proc) {
  if (ref.Accepted || (ref.ErrorCount <= 0 && ref.FormErrorCount <= 0 && ref.AttachFormErrorCount <= 0)) return "";
  std::string t = "以下を修正した上で、再度申請を行ってください。\r\n\r\n";
  if (ref.ErrorCount > 0) {
    t += "■一般エラー\r\n";
    for (long i = 0; i < ref.ErrorCount; ++i)
      t += std::string("　") + ref.Errors[i].Code + "：" + ref.Errors[i].Message + " \r\n";
  }
  // Appends one group of form errors, heading first, or nothing when the count is 0. The kind, 2
  // for the forms and 1 for the attached ones, goes to GetFormLabel; without a processor the
  // brackets stay empty.
  auto forms = [&](const char* head, const StPSList<StPSFormErrorInfo>& list, long count, long kind) {
    if (count <= 0) return;
    t += head;
    for (long i = 0; i < count; ++i) {
      std::string label;
      if (proc) proc->GetFormLabel(kind, list[i].Item, &label);
      t += std::string("　") + list[i].Code + "：" + list[i].Message + "(" + label + ") \r\n";
    }
  };
  forms("■統一入力フォームエラー\r\n", ref.FormErrors, ref.FormErrorCount, 2);
  forms("■統一添付入力フォームエラー\r\n", ref.AttachFormErrors, ref.AttachFormErrorCount, 1);
  return t;
}

void ClK100MsgAppD::Fill() {
  m_list.DeleteAllItems();
  m_rows = 0;
  const bool western = m_in.calendar != 0;
  SetDlgItemText(IDC_K100G_TARGET, ClK100Proc::GetTargetName(m_in.targetKind));
  SetDlgItemText(IDC_K100G_PROCEDURE, m_in.procedureName.c_str());
  // Here only the target and the procedure are shown; m_rows is still 0, so OnDownload stops at
  // once.
  if (m_in.status == -999) return;
  if (m_in.status == -998) {
    std::string line, sent;
    std::vector<std::string> f;
    // A saved row that is missing or cannot be split ends the filling here, with the fields below
    // untouched.
    if (m_proc->GetSavedApp(m_in.number.c_str(), &line, &sent) < 0 || ClK100Proc::SplitCsvLine(line, &f) != 0) return;
    SetDlgItemText(IDC_K100G_SUBJECT, "不受理のお知らせ");
    SetDlgItemText(IDC_K100G_DEST, f.size() > 5 ? f[5].c_str() : "");
    SetDlgItemText(IDC_K100G_NUMBER, "");
    SetDlgItemText(IDC_K100G_ARRIVAL, "");
    SetDlgItemText(IDC_K100G_UPDATED, ClK100Proc::TimestampToText(sent.c_str(), western, false).c_str());
    std::string text;
    if (!m_in.number.empty()) {
      StPSReferenceNumberInfo ref;
      // The text is built only on a nonzero return; otherwise the content box is emptied.
      if (ClMainapotaruMgr::Instance()->GetReferenceNumber(m_in.number.c_str(), &ref) != 0)
        text = RejectionText(ref, m_proc);
    }
    SetDlgItemText(IDC_K100G_CONTENT, text.c_str());
    GetDlgItem(IDC_K100G_DOWNLOAD)->EnableWindow(FALSE);
  } else {
    SetDlgItemText(IDC_K100G_SUBJECT, K100CutText(m_notice->Subject, 30).c_str());
    // The destination comes from the caller's input, not from the notice.
    SetDlgItemText(IDC_K100G_DEST, m_in.destination.c_str());
    SetDlgItemText(IDC_K100G_NUMBER, K100CutText(m_notice->ReferenceNum, 20).c_str());
    SetDlgItemText(IDC_K100G_ARRIVAL, K100CutText(m_notice->ArrivalNum, 256).c_str());
    SetDlgItemText(IDC_K100G_UPDATED, ClK100Proc::TimestampToText(m_notice->UpdatedAt, western, false).c_str());
    SetDlgItemText(IDC_K100G_CONTENT, K100CutText(m_notice->Content, 512).c_str());
    // The list shows the first 50 names; the download writes every document.
    for (long i = 0; i < m_docs && i < 50; ++i)
      m_list.InsertItem(static_cast<int>(m_rows++), K100CutText(m_notice->DocNames[static_cast<size_t>(i)].c_str(), 128).c_str());
    if (m_rows > 0) m_list.SetCurRow(0);
    GetDlgItem(IDC_K100G_DOWNLOAD)->EnableWindow(m_docs >= 1);
  }
  // The blank row is not counted in m_rows, so OnDownload does not take it for a document.
  if (m_rows == 0) m_list.InsertItem(0, "");
}

void ClK100MsgAppD::OnDownload() {
  if (m_rows <= 0) return;
  // The first name is just a suggestion for the file dialog, which serves to pick a folder.
  const CString first = m_list.GetItemText(0, 0);
  // The chosen folder need not hold the file: no OFN_FILEMUSTEXIST, so a
  // new folder made in the dialog can be taken.
  CFileDialog dlg(FALSE, "xml", first, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST, "All Files (*.*)|*.*||",
                  this);
  CString docs;
  ClFileMgr::Instance()->GetSpecialFolder(5, docs);
  const std::string initial = docs.GetString();
  // The dialog keeps this bare pointer, so initial must live until DoModal returns.
  dlg.m_ofn.lpstrInitialDir = initial.c_str();
  dlg.m_ofn.lpstrTitle = "名前をつけて保存";
  if (dlg.DoModal() != IDOK) return;
  std::string path = dlg.GetPathName().GetString();
  const size_t at = path.rfind('\\');
  // Keeps the folder with its backslash and drops the file name: for "C:\a\b.xml" the last
  // backslash is at 4, and the first 5 characters give "C:\a\".
  m_folder = at == std::string::npos ? "" : path.substr(0, at + 1);
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) {
    msg->DispErrMsg(this, -25762, 0, "");
    return;
  }
  long r = 0;
  {
    ClK100DocSave saver(m_folder);
    r = saver.SaveDocuments(m_notice->DocId);
  }
  // A failure returns before the folder is stored, so the next opening still offers the former
  // one. m_folder itself has already changed.
  if (r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  char saved[261] = {};
  // snprintf cuts the path at 260 characters and always ends it with a null.
  std::snprintf(saved, sizeof saved, "%s", m_folder.c_str());
  ClSaveMgr::Instance()->SetSaveData(2, kK100GFolderKey, saved, sizeof saved);
  msg->DispNmlMsg(this, 25614, "");
}

void ClK100MsgAppD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100MsgAppD.htm"); }

// Return walks through the controls, backwards with Shift, and closes nothing; Escape ends the
// dialog.
BOOL ClK100MsgAppD::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  switch (msg->wParam) {
    case VK_RETURN:
      if (GetKeyState(VK_SHIFT) < 0) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_ESCAPE: EndDialog(IDCANCEL); return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
