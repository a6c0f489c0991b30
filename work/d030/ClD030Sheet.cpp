// The input-sheet output and import dialogs. Paths are strings, never cut;
// the import reads a whole sheet before it writes, refuses a sheet that
// would put a day over 24:00, and writes a sheet in one transaction.
#include "d030/ClD030Sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>

#include "ClFileMgr.h"
#include "ClFolderReference.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "common/WorkDlg.h"
#include "d030/ClD030Excel.h"
#include "d030/ClD030Proc.h"
#include "d030/ClD030SheetLog.h"
#include "d030/res/D030_res.h"
#include "common/WorkDates.h"
#include "plib/dialogsub.h"
#include "win/files.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/wndres.h"
#include "wlib/converttime.h"

namespace {

// Writes one Excel input sheet per employee for a month and reads such sheets back into the plan
// and result times. A shared base dialog handles the folder box, its stored value, the error log
// and the keys, and calls Run, where the output and the import differ. Both build the file name
// with SheetPath and use the same cell layout, so a change to WriteSheet must be matched in
// ImportSheet. Each Run checks the folder, starts Excel, handles the employees one by one so that
// a failure costs only that sheet, ends Excel, and then shows the error log if it has entries.
constexpr const char* kD030OutFailed = "入力シートの出力に失敗しました。";
constexpr const char* kD030InFailed = "入力シートからの取り込みに失敗しました。";
constexpr const char* kD030InDamaged = "入力シートのファイルが壊れているため読み取れません。";

// Returns 1 with the path in chosen, or 0 on cancel with chosen left as it was.
int D030Browse(CWnd* owner, const char* initial, CString* chosen) {
  ClFolderReference ref(owner ? owner->GetSafeHwnd() : nullptr, 0, "フォルダーを指定してください。", "", initial, 0);
  if (ref.ShowDialog() == IDCANCEL) return 0;
  *chosen = ref.GetPathName();
  return 1;
}

// Tests by opening the file, so a file that exists but cannot be opened counts as absent too.
bool D030Readable(const std::string& path) {
  FILE* f = wp::fopen_win(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// A name that cannot be part of a file name (searched double-byte aware).
bool D030BadName(const char* name) {
  // Steps by whole characters, because the second byte of a double-byte character can have the
  // value of a backslash or another listed sign. Only single-byte characters are compared.
  for (const char* p = name; *p;) {
    const int n = wp::CharBytes(p);
    if (n <= 1 && std::strchr("\\/*|?\"<>$", *p)) return true;
    // Moves on at least one byte, so a length of 0 or less cannot stall the loop.
    p += n > 0 ? n : 1;
  }
  return false;
}

// A "\\" that ends the text as a character of its own (no trail byte).
bool D030EndsInSep(const std::string& t) {
  // Overwritten for each character, so the value left at the end speaks for the last one alone. An
  // empty text gives false.
  bool sep = false;
  for (size_t i = 0; i < t.size();) {
    const int n = wp::CharBytes(t.c_str() + i);
    sep = n <= 1 && t[i] == '\\';
    i += n > 0 ? static_cast<size_t>(n) : 1;
  }
  return sep;
}

std::string D030Count(long n) {
  char t[32];
  std::snprintf(t, sizeof t, "%ld", n);
  return t;
}

// Each record of the run for the operation log.
void D030LogRun(long ym, long count, const std::string& folder, long event, long kind) {
  // The arguments are queued in the order the log text uses them, and the year and month go in
  // apart: 202404 gives 2024 and 4.
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(ym / 100);
  log->SetArray(ym % 100);
  log->SetArray(count);
  log->SetArray(folder.c_str());
  log->InsertLogData(d030::kCode, event, kind, 0, 0);
}

void D030LogStaff(long ym, const StD030STAFF& s, long event, long kind) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(ym / 100);
  log->SetArray(ym % 100);
  log->SetArray(static_cast<long>(s.ShainID));
  log->SetArray(s.Name);
  log->InsertLogData(d030::kCode, event, kind, 0, 0);
}

}  // namespace

// Browse calls the folder picker through this pointer, so another function can be put in its
// place; a null pointer makes Browse do nothing.
int (*ClD030SheetD::s_browse)(CWnd* owner, const char* initial, CString* chosen) = D030Browse;

ClD030SheetD::ClD030SheetD(UINT idd, CWnd* parent, UINT folderId, long branch, const char* logName, const char* help)
    : CDialog(idd, parent), m_idd(idd), m_folderId(folderId), m_branch(branch), m_logName(logName), m_help(help) {}

ClD030SheetD::~ClD030SheetD() {
  delete m_log;
  delete m_sub;
}

INT_PTR ClD030SheetD::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

// Builds the name that both directions rely on: employee 123 in 202404 gives QEL000123, the name,
// then 202404.xlsx. The folder must already end in a separator, which Folder sees to. The name is
// measured with a bound, so a field filled to its last byte is read no further.
std::string ClD030SheetD::SheetPath(const std::string& folder, const StD030STAFF& s, long ym) {
  char head[16], tail[16];
  std::snprintf(head, sizeof head, "QEL%06ld", static_cast<long>(s.ShainID));
  std::snprintf(tail, sizeof tail, "%04ld%02ld.xlsx", ym / 100, ym % 100);
  return folder + head + std::string(s.Name, strnlen(s.Name, sizeof s.Name)) + tail;
}

// Only negative ids are shown; 0 and positive values pass silently.
void ClD030SheetD::Show(long id) {
  if (id < 0) ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
}

// Common start of both dialogs: the log, the key handling and the folder box. Returns 0, or a
// negative code whose message has been shown, and the caller then ends the dialog. m_proc has to
// be set before DoModal, since a null one is refused here.
long ClD030SheetD::Start() {
  m_log = new (std::nothrow) ClD030SheetLog(m_logName);
  if (!m_log) return Show(-10000), -10000;
  m_log->Create();
  m_log->Remove();
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) return Show(-10000), -10000;
  CenteringDialog(this);
  SendDlgItemMessage(static_cast<int>(m_folderId), EM_LIMITTEXT, 255, 0);
  if (!m_sub->InitDll(this, WorkModule(), m_idd, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) return Show(-10005), -10005;
  if (!m_proc) return Show(-10006), -10006;
  long count = 0;
  std::string folder;
  if (m_proc->GetDlgitCount(d030::kCode, m_branch, &count)) return Show(-10006), -10006;
  // A stored folder is put back as it was and marks the record as present, so SaveFolder will
  // update it. Without one, a Sheet folder below the documents path is proposed, or the box stays
  // empty if that path cannot be had.
  if (count > 0) {
    StD030DLGIT rec{};
    if (m_proc->GetDlgit(d030::kCode, m_branch, &rec)) return Show(-10006), -10006;
    folder = std::string(rec.Text, strnlen(rec.Text, sizeof rec.Text));
    m_saved = 1;
  } else {
    CString docs;
    if (ClFileMgr::Instance()->GetMyDocKvrPath(docs)) {
      ClFileMgr::AddBackSlash(docs);
      folder = std::string(docs.GetString()) + "Sheet\\";
    }
  }
  SetDlgItemText(static_cast<int>(m_folderId), folder.c_str());
  return 0;
}

// Returns the text of the box with a closing separator: C:\Out becomes C:\Out\. An empty box stays
// empty, so it does not turn into the root folder.
std::string ClD030SheetD::Folder() {
  CString t;
  GetDlgItemText(static_cast<int>(m_folderId), t);
  std::string f = t.GetString();
  if (!f.empty() && !D030EndsInSep(f)) f += "\\";
  return f;
}

// An empty result means the folder was refused, with the message shown and the focus back in the
// box. Otherwise the completed path is also written back for the user to see.
std::string ClD030SheetD::CheckedFolder(long emptyId) {
  const std::string folder = Folder();
  if (folder.empty()) {
    Show(emptyId);
    FocusFolder();
    return folder;
  }
  SetDlgItemText(static_cast<int>(m_folderId), folder.c_str());
  return folder;
}

void ClD030SheetD::FocusFolder() {
  if (CWnd* box = GetDlgItem(static_cast<int>(m_folderId))) box->SetFocus();
}

// A plain file of that name does not count as a folder.
bool ClD030SheetD::FolderExists(const std::string& folder) {
  const DWORD a = ::GetFileAttributes(folder.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void ClD030SheetD::Browse() {
  CString t, chosen;
  GetDlgItemText(static_cast<int>(m_folderId), t);
  if (s_browse && s_browse(this, t.GetString(), &chosen)) {
    ClFileMgr::AddBackSlash(chosen);
    SetDlgItemText(static_cast<int>(m_folderId), chosen);
  }
}

// Updates the stored folder if Start found one or an earlier call has written one, and inserts it
// otherwise. Returns 0, or the error id after showing it.
long ClD030SheetD::SaveFolder(const std::string& folder) {
  StD030DLGIT rec{};
  rec.KinoNo = static_cast<int32_t>(d030::kCode);
  rec.Eda = static_cast<int32_t>(m_branch);
  std::snprintf(rec.Text, sizeof rec.Text, "%s", folder.c_str());
  if (m_proc->WriteDlgit(m_saved ? 1 : 0, rec) == 0) {
    m_saved = 1;
    return 0;
  }
  const long id = m_saved ? -31225 : -31224;
  Show(id);
  return id;
}

void ClD030SheetD::Log(const StD030STAFF& s, const char* text) {
  if (m_log) m_log->Write(s.ShainID, std::string(s.Name, strnlen(s.Name, sizeof s.Name)).c_str(), text);
}

// Enter moves the focus on; it never closes the dialog.
void ClD030SheetD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClD030SheetD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(VK_ESCAPE)) CDialog::OnCancel();
}

// Serves both dialogs, so the control ids are chosen by m_idd. Leaving the folder box completes
// the path with its separator.
BOOL ClD030SheetD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == m_folderId && code == EN_KILLFOCUS) {
    const std::string f = Folder();
    SetDlgItemText(static_cast<int>(m_folderId), f.c_str());
    return TRUE;
  }
  if (code == BN_CLICKED) {
    const bool out = m_idd == IDD_D030_SHEETOUT;
    if (id == (out ? IDC_D030O_START : IDC_D030I_START)) return Run(), TRUE;
    if (id == (out ? IDC_D030O_CANCEL : IDC_D030I_CANCEL)) return OnCancel(), TRUE;
    if (id == (out ? IDC_D030O_HELP : IDC_D030I_HELP)) return ClHelpMgr::DispTopic("Corvel.chm", m_help), TRUE;
    if (id == (out ? IDC_D030O_BROWSE : IDC_D030I_BROWSE)) return Browse(), TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClD030SheetD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWorkFuncKeyMsg) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", m_help);
    if (wParam == VK_F5) Browse();
    if (wParam == VK_F12) Run();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- output

ClD030SheetOut::ClD030SheetOut(CWnd* parent)
    : ClD030SheetD(IDD_D030_SHEETOUT, parent, IDC_D030O_FOLDER, 1, "D030SOUT.TXT", "D/D030seetout.htm") {}

// Call this before DoModal: Start refuses a null m_proc, and the list is filled from m_staff while
// the dialog opens. A null excel is noticed only in Run.
void ClD030SheetOut::SetData(ClD030Proc* proc, ClD030Excel* excel, long ym, long showAll,
                             const std::vector<StD030STAFF>& staff) {
  m_proc = proc, m_excel = excel, m_ym = ym, m_showAll = showAll, m_staff = staff;
}

BOOL ClD030SheetOut::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = Start()) return EndDialog(static_cast<int>(r)), FALSE;
  m_list = static_cast<CCheckListBox*>(m_sub->GetListBoxObject(IDC_D030O_LIST));
  if (!m_list) return Show(-10006), EndDialog(-10006), FALSE;
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) m_list->SetFont(fix, FALSE);
  m_list->ResetContent();
  // One line per employee in the order of m_staff, all ticked. Run uses the line index as the
  // index into m_staff, so the list must not be sorted or thinned out.
  for (const StD030STAFF& s : m_staff) {
    char line[64];
    std::snprintf(line, sizeof line, " %06d  %-30s", static_cast<int>(s.ShainID), s.Name);
    m_list->SetCheck(m_list->AddString(line), 1);
  }
  if (!m_staff.empty()) m_list->SetCurSel(0);
  return TRUE;
}

// Fills and saves the sheet of one employee; Excel must have been started. Returns 0, or -1 after
// closing the book and logging the employee, so that Run can go on with the next one.
long ClD030SheetOut::WriteSheet(const StD030STAFF& s, const std::string& path, const std::string& password) {
  auto fail = [&] {
    m_excel->CloseBook();
    Log(s, kD030OutFailed);
    return -1L;
  };
  if (wp::ToHostPath(path).empty()) return fail();  // a path the platform cannot hold
  if (!m_excel->NewBook() || !m_excel->SelectSheet(1, "Sheet1", password.c_str())) return fail();
  char text[128] = {};
  // The first day stands for the month: 202404 becomes 20240401.
  m_proc->FormatMonthKind7(m_ym * 100 + 1, text);
  std::string title = std::string(text) + " 予定実績時間入力シート";
  std::snprintf(text, sizeof text, "社員コード：%06ld", static_cast<long>(s.ShainID));
  char name[64] = {};
  m_proc->GetStaffName(s.ShainID, name, 0);
  bool ok = m_excel->SetCellText(1, 3, 7, title.c_str()) && m_excel->SetCellText(1, 4, 7, text) &&
            m_excel->SetCellText(1, 4, 8, name);
  const long days = ClD030Proc::DaysOfMonth(m_ym);
  for (long d = 1; d <= days && ok; ++d) {
    std::snprintf(text, sizeof text, "%ld/%ld", m_ym % 100, d);
    // Day d stands in column 9 + d, so day 1 is in column 10 and day 31 in column 40. The import
    // counts the same way.
    ok = m_excel->SetCellText(1, 5, 9 + d, text);
  }
  if (!ok) return fail();
  std::vector<StD030LINK> links;
  long n = 0;
  // With m_showAll set every link of the employee is written, otherwise only those FetchDispLinks
  // returns.
  if (long r = m_showAll ? m_proc->FetchLinks(s.ShainID, &links, &n) : m_proc->FetchDispLinks(s.ShainID, &links, &n)) {
    Show(r);
    return fail();
  }
  for (size_t i = 0; i < links.size() && ok; ++i) {
    const StD030LINK& l = links[i];
    // Each link takes two rows, plan above result: the first has rows 8 and 9, the second 10 and
    // 11. Column 5 of the lower row holds the RegID by which the import finds the link again.
    const long row = 8 + 2 * static_cast<long>(i);
    ok = m_excel->SetCellLong(1, row, 5, l.ClassID) && m_excel->SetCellLong(1, row, 6, l.DetailID) &&
         m_excel->SetCellLong(1, row + 1, 5, l.RegID);
    // The business name is written only where the ClassID changes from the link before, so a run
    // of links of one business carries it once.
    if (ok && (i == 0 || links[i - 1].ClassID != l.ClassID)) {
      m_proc->GetBusinessName(l.ClassID, text);
      ok = m_excel->SetCellText(1, row, 7, text);
    }
    if (ok) {
      m_proc->GetWorkName(l.DetailID, text, 0);
      ok = m_excel->SetCellText(1, row, 8, text);
    }
    long stored = 0, shown = 0;
    if (!ok || m_proc->GetSwcltYmCount(s.ShainID, m_ym, l.RegID, &stored)) return fail();
    if (stored == 0) continue;  // no days yet: every cell unset
    StD030ROW plan{};
    if (m_proc->LoadPlanRow(s.ShainID, l.RegID, m_ym, &plan, 0, 0, &shown)) return fail();
    for (long d = 1; d <= days && ok; ++d) {
      // -1 marks an unset day and leaves its cell blank.
      if (plan.Plan[d - 1] != -1) ok = m_excel->SetCellTime(1, row, 9 + d, plan.Plan[d - 1]);
      if (ok && plan.Result[d - 1] != -1) ok = m_excel->SetCellTime(1, row + 1, 9 + d, plan.Result[d - 1]);
    }
  }
  if (!ok || m_excel->SaveBook(path.c_str(), password.c_str()) != 0) return fail();
  m_excel->CloseBook();
  return 0;
}

void ClD030SheetOut::Run() {
  const std::string folder = CheckedFolder(-31239);
  if (folder.empty()) return;
  if (!FolderExists(folder)) {
    // Offers to create a missing folder. Any answer but 6, the value of IDYES, returns to the
    // folder box.
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 31209, "") != 6) return FocusFolder();
    if (!ClD030Proc::CreateFolderPath(folder.c_str())) return Show(-31234), FocusFolder();
  }
  std::vector<size_t> chosen;
  for (size_t i = 0; i < m_staff.size(); ++i)
    if (m_list->GetCheck(static_cast<int>(i))) chosen.push_back(i);
  if (chosen.empty()) return Show(-31200);
  bool exists = false;
  // Looks for existing files before anything is written, so the question about them comes once for
  // the whole run and not for each sheet.
  for (size_t i : chosen) exists = exists || D030Readable(SheetPath(folder, m_staff[i], m_ym));
  if (exists && ClMsgMgr::Instance()->DispNmlMsg(this, 31206, "") != 6) return;

  const CString title = ClMenuMgr::Instance()->GetAppName(d030::kCode);
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(this, title, "出力中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　出力中").c_str());
  const std::string password = ClD030Excel::SheetPassword();
  m_written = 0;
  std::vector<size_t> written;
  if (!m_excel || !m_excel->StartExcel()) {
    Show(-31240);
  } else {
    for (size_t i : chosen) {
      const StD030STAFF& s = m_staff[i];
      // The name becomes part of the file name, so an employee whose name holds a forbidden sign
      // is logged and passed over.
      if (D030BadName(s.Name)) {
        Log(s, "氏名にﾌｧｲﾙ名として使用できない文字を使用しています。");
        continue;
      }
      if (WriteSheet(s, SheetPath(folder, s, m_ym), password) != 0) continue;
      // Remembers the employees whose sheets were saved, for the log entries after the run.
      written.push_back(i);
      ++m_written;
      scale.DispScale(m_written * 100 / static_cast<long>(chosen.size()));
    }
    scale.DispScale(100);
    m_excel->EndExcel();
    ClMsgMgr::Instance()->DispNmlMsg(this, 31207, D030Count(m_written).c_str());
  }
  scale.EndScale();
  if (SaveFolder(folder)) return;
  D030LogRun(m_ym, m_written, folder, 36110, 5);
  // Only the sheets that were written.
  for (size_t i : written) D030LogStaff(m_ym, m_staff[i], 36111, 5);
  if (m_log && m_log->GetCount() > 0) {
    Show(-31230);
    m_log->Show();
  }
  EndDialog(IDOK);
}

// ---- import

ClD030SheetIn::ClD030SheetIn(CWnd* parent, ClD030Proc* proc, ClD030Excel* excel, long ym, long showAll,
                             const std::vector<StD030STAFF>& staff)
    : ClD030SheetD(IDD_D030_SHEETIN, parent, IDC_D030I_FOLDER, 0, "D030SIN.TXT", "D/D030seetin.htm") {
  // Start uses m_proc when the dialog opens, so it is set here and no SetData call is needed for
  // the import.
  m_proc = proc, m_excel = excel, m_ym = ym, m_showAll = showAll, m_staff = staff;
}

BOOL ClD030SheetIn::OnInitDialog() {
  CDialog::OnInitDialog();
  if (long r = Start()) return EndDialog(static_cast<int>(r)), FALSE;
  return TRUE;
}

// Reads, checks and stores the sheet of one employee. Returns 1 if it was taken over and 0 if it
// was refused, which Run adds up. The stored times are loaded first, the sheet is laid over a copy
// of them, the daily totals are checked, and only the differences are written.
long ClD030SheetIn::ImportSheet(const StD030STAFF& s, const std::string& path, const std::string& password) {
  ClD030Excel& x = *m_excel;
  auto fail = [&](const char* text) {
    x.CloseBook();
    Log(s, text);
    return 0L;
  };
  if (!x.OpenBook(path.c_str()) || !x.SelectSheet(1, "Sheet1", password.c_str())) return fail(kD030InFailed);
  if (x.Damaged()) return fail(kD030InDamaged);
  // A copied or renamed file: the sheet's own employee code must match.
  char text[128] = {}, want[64];
  std::snprintf(want, sizeof want, "社員コード：%06ld", static_cast<long>(s.ShainID));
  // A negative result is an unreadable cell and 0 is no usable text; each is refused with its own
  // message.
  const int code = x.GetCellText(1, 4, 7, text, sizeof text);
  if (code < 0) return fail(kD030InDamaged);
  if (!code || std::strcmp(text, want) != 0) return fail("入力シートの社員コードがファイル名と一致しません。");
  // The stored days of every pair of the ledger (unset for a pair whose
  // month has no rows yet).
  std::vector<StD030LINK> links;
  long n = 0;
  // Takes all links, not just the displayed ones, so that times on links absent from the sheet
  // still count in the daily total.
  if (m_proc->FetchLinks(s.ShainID, &links, &n)) return fail(kD030InFailed);
  struct Pair {
    int32_t plan[31], result[31];
  };
  std::map<int32_t, Pair> stored, next;
  for (const StD030LINK& l : links) {
    Pair p;
    // Every day starts as unset, also days past the end of a short month.
    for (int d = 0; d < 31; ++d) p.plan[d] = p.result[d] = -1;
    long count = 0, shown = 0;
    if (m_proc->GetSwcltYmCount(s.ShainID, m_ym, l.RegID, &count)) return fail(kD030InFailed);
    if (count > 0) {
      StD030ROW row{};
      if (m_proc->LoadPlanRow(s.ShainID, l.RegID, m_ym, &row, 0, 0, &shown)) return fail(kD030InFailed);
      std::memcpy(p.plan, row.Plan, sizeof p.plan);
      std::memcpy(p.result, row.Result, sizeof p.result);
    }
    stored[l.RegID] = p;
  }
  // next receives the values of the sheet while stored keeps the old ones for the comparison at
  // the end. Links that are not on the sheet keep their stored times in both.
  next = stored;
  const long days = ClD030Proc::DaysOfMonth(m_ym);
  std::vector<int32_t> order;  // the pairs in sheet order, once each
  // One cell that cannot be read refuses the sheet: nothing of it is
  // written, so that no day is half taken from it.
  for (long i = 0;; ++i) {
    long regId = 0;
    // Row 9 + 2i, column 5 is where the output puts the RegID. An empty cell or 0 ends the sheet,
    // so links below a gap are not read.
    const int id = x.GetCellLong(1, 9 + 2 * i, 5, &regId);
    if (id < 0) {
      std::snprintf(text, sizeof text, "%ld件目のデータの台帳番号が読み取れません。", i + 1);
      return fail(text);
    }
    if (!id || regId == 0) break;
    auto it = next.find(static_cast<int32_t>(regId));
    if (it == next.end()) {
      std::snprintf(text, sizeof text, "%ld件目のデータは社員別台帳で設定されていません。", i + 1);
      Log(s, text);
      // A link the employee does not have is logged and skipped, while the rest of the sheet is
      // still taken.
      continue;
    }
    // A second row pair for the same link refuses the sheet, since it would overwrite the times
    // just read from the first.
    if (std::find(order.begin(), order.end(), it->first) != order.end()) {
      std::snprintf(text, sizeof text, "%ld件目のデータは前の行と同じ社員別台帳の行です。", i + 1);
      return fail(text);
    }
    order.push_back(it->first);
    for (long d = 1; d <= days; ++d) {
      for (int line = 0; line < 2; ++line) {
        char cell[32] = {};
        const int r = x.GetCellTime(1, 8 + 2 * i + line, 9 + d, cell, sizeof cell);
        LONG v = 0;
        // An empty cell is valid and leaves v at 0, which is stored as -1, so a blank cell and a
        // time of zero both mean unset. Text that does not convert refuses the sheet.
        if (r != 1 || (cell[0] && !CConvertTime().ConvertTime(&v, cell, 0, 2, 0))) {
          std::snprintf(text, sizeof text, "%ld件目のデータの%ld日の%s時間が読み取れません。", i + 1, d,
                        line == 0 ? "予定" : "実績");
          return fail(text);
        }
        (line == 0 ? it->second.plan : it->second.result)[d - 1] = v == 0 ? -1 : static_cast<int32_t>(v);
      }
    }
  }
  x.CloseBook();
  // No day of the employee over 24:00, every pair counted.
  for (long d = 0; d < days; ++d) {
    long plan = 0, result = 0;
    for (const auto& [id, p] : next) {
      // Unset days are -1 and must not lower the sum.
      if (p.plan[d] > 0) plan += p.plan[d];
      if (p.result[d] > 0) result += p.result[d];
    }
    // 144000 is 24:00, so an hour counts 6000. Plans of 10:00 and 15:00 on one day give 60000 +
    // 90000 = 150000 and refuse the sheet, while exactly 24:00 passes. Plan and result are checked
    // apart.
    if (plan > 144000 || result > 144000) return fail(ClMsgMgr::FindText(-31220));
  }
  std::vector<StD030PLAN> changes;
  // Only links found on the sheet are compared, in sheet order. A day gets a record if either time
  // differs, and the record carries both times, so the unchanged one is written along with the
  // other.
  for (int32_t id : order) {
    const Pair& was = stored[id];
    const Pair& now = next[id];
    for (long d = 0; d < days; ++d) {
      if (was.plan[d] == now.plan[d] && was.result[d] == now.result[d]) continue;
      StD030PLAN rec{};
      rec.ShainID = s.ShainID;
      // d counts from 0 here: 202404 and d = 0 give 20240401.
      rec.WorkYMD = wp::YmdToDate(m_ym * 100 + d + 1);
      rec.RegID = id;
      rec.Plan = now.plan[d];
      rec.Result = now.result[d];
      changes.push_back(rec);
    }
  }
  // A sheet without differences writes nothing and still counts as imported.
  if (!changes.empty() && m_proc->WriteSheetDays(s.ShainID, m_ym, changes)) return fail(kD030InFailed);
  return 1;
}

void ClD030SheetIn::Run() {
  const std::string folder = CheckedFolder(-31238);
  if (folder.empty()) return;
  if (!FolderExists(folder)) return Show(-31222), FocusFolder();
  bool any = false;
  // Stops with a message before Excel is started if no employee of the list has a sheet in the
  // folder.
  for (const StD030STAFF& s : m_staff) any = any || D030Readable(SheetPath(folder, s, m_ym));
  if (!any) return Show(-31235);

  const CString title = ClMenuMgr::Instance()->GetAppName(d030::kCode);
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(this, title, "取り込み中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　取り込み中").c_str());
  const std::string password = ClD030Excel::SheetPassword();
  m_imported = 0;
  if (!m_excel || !m_excel->StartExcel()) {
    Show(-31240);
  } else {
    long handled = 0;
    for (const StD030STAFF& s : m_staff) {
      // Counts the employees already dealt with, including those without a file: at the third of
      // four it shows 50.
      scale.DispScale(handled * 100 / static_cast<long>(m_staff.size()));
      ++handled;
      const std::string path = SheetPath(folder, s, m_ym);
      // An employee without a file is passed over without a log entry.
      if (!D030Readable(path)) continue;
      m_imported += ImportSheet(s, path, password);
    }
    scale.DispScale(100);
    m_excel->EndExcel();
    ClMsgMgr::Instance()->DispNmlMsg(this, 31208, D030Count(m_imported).c_str());
  }
  scale.EndScale();
  D030LogRun(m_ym, m_imported, folder, 36112, 3);
  for (const StD030STAFF& s : m_staff) D030LogStaff(m_ym, s, 36113, 3);
  if (SaveFolder(folder)) return;
  if (m_log && m_log->GetCount() > 0) {
    Show(-31230);
    m_log->Show();
  }
  EndDialog(IDOK);
}
