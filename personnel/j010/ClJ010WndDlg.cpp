// The personnel record window's dialog commands: the employee search (F5),
// the code change, the tags and the column order of the F11 menu, and the
// personal-number guard of a family row's deletion, and printing.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClJ010Dlgs.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClNumMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "TblRecords.h"
#include "gdi/gdi.h"
#include "win/afxdlgs.h"
#include "print/PrnMgr.h"

// Keeps the list disabled and the modal flag set for as long as the dialog runs. m_pModalDlg
// points to the caller's object, so it is cleared as soon as DoModal returns.
INT_PTR ClJ010Wnd::RunModal(CDialog& dlg) {
  m_pViewList->EnableWindow(FALSE);
  s_bModalUp = 1;
  m_pModalDlg = &dlg;
  const INT_PTR r = dlg.DoModal();
  m_pModalDlg = nullptr;
  s_bModalUp = 0;
  m_pViewList->EnableWindow(TRUE);
  return r;
}

// The record is checked, its loading stopped and it is queued for saving;
// false when the user stays or a failure ends the command.
bool ClJ010Wnd::LeaveAndSave() {
  // 1 stays, 0 saves and leaves, and other answers leave without saving. Loading is stopped in
  // both leaving cases, and true does not mean that the save has finished: callers use WaitSave
  // for that.
  const int answer = LeaveCheck();
  if (answer == 1) return false;
  StopRecordLoad();
  PumpRecord();
  if (answer == 0) {
    const long r = m_pProc->SaveShainData();
    if (r < 0) {
      PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
      return false;
    }
  }
  return true;
}

void ClJ010Wnd::OnSearch() {
  if (m_pProc->GetShainTotal() == 0) return (void)PostMessage(WM_J010_RESTOREPANE);
  if (!LeaveAndSave()) return;
  UStJ010COND c = m_pProc->GetListCond();
  // The dialog works on a copy of the condition, so cancelling leaves the current list condition
  // as it was.
  ClJ010FindD dlg(this, m_pProc, &c);
  const INT_PTR r = RunModal(dlg);
  if (r < 0) ShowMsg(static_cast<long>(r));
  if (r == IDOK) {
    m_pProc->SetListCond(c);
    StopListThreads();
    DrainList();
    const long st = m_pProc->GetListState();
    // The new list is read after the save has finished, so that it shows the stored record. States
    // 1 to 5 are left without a reload.
    if (WaitSave() && (st < 1 || st > 5)) ReloadList();
  }
  PostMessage(WM_J010_RESTOREPANE);
}

void ClJ010Wnd::OnCodeChange() {
  const long row = m_pViewList->GetCurRow();
  if (row < 0 || row >= m_pProc->GetShainCount()) return (void)PostMessage(WM_J010_RESTOREPANE);
  if (!LeaveAndSave()) return;
  int32_t codes[2] = {0, 0};
  ClJ010CodeD dlg(this, m_pProc, codes);
  const INT_PTR r = RunModal(dlg);
  if (r < 0) ShowMsg(static_cast<long>(r));
  // The record queued by LeaveAndSave has to be stored before the code changes; otherwise it could
  // still be written under the old code.
  if (r != IDOK || !WaitSave()) return (void)PostMessage(WM_J010_RESTOREPANE);
  long e = m_pProc->ChangeShainCode(codes[0], codes[1]);
  if (e < 0) {
    ShowMsg(e);
    return (void)PostMessage(WM_J010_RESTOREPANE);
  }
  // The threads are stopped after the change has succeeded, so a refused change leaves the list
  // and its loading untouched.
  StopListThreads();
  DrainList();
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", codes[0]);
  std::snprintf(b, sizeof b, "%d", codes[1]);
  WriteLog(34003, 4, a, b, nullptr);
  NotifyMasterChange(3, (uint64_t(0xE3F8271Fu) << 32) | 0xFE000000u);
  // The new code and the row to select again are noted before the reload, which replaces the list
  // they refer to.
  m_nCodeChanged = codes[1];
  m_nReselectRow = row;
  ReloadList();
  StDLGIINFO d{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(9080, 1, &d, &rows) >= 0 && rows > 0) ShowMsg(30117);
  m_pViewList->SetFocus();
}

void ClJ010Wnd::OnTags() {
  const long n = m_pProc->GetShainCount();
  if (m_pProc->GetListState() != 6 || n <= 0) return (void)PostMessage(WM_J010_RESTOREPANE);
  if (!LeaveAndSave()) return;
  // One tag per list row, in list order. The dialog, the save and the comparison below all go by
  // this index, which is why the list has to be in state 6 first.
  std::vector<int32_t> tags(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    tags[static_cast<size_t>(i)] = row.Fusen;
  }
  ClJ010MarkD dlg(this, m_pProc, tags.data());
  const INT_PTR r = RunModal(dlg);
  if (r < 0) ShowMsg(static_cast<long>(r));
  if (r != IDOK || !WaitSave()) return (void)PostMessage(WM_J010_RESTOREPANE);
  // The rows are copied before SaveFusen, so the old tags are still at hand afterwards to tell
  // which employees changed.
  std::vector<UStJ010LIST> before(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) m_pProc->GetShainListData(i, &before[static_cast<size_t>(i)]);
  ClMem block(sizeof(int32_t));
  // SaveFusen takes the tags as a block of n elements of 4 bytes: 3 employees make 12 bytes.
  block.SetCount(n);
  std::memcpy(block.Data(), tags.data(), tags.size() * sizeof(int32_t));
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long saved = m_pProc->SaveFusen(block);
  ::SetCursor(old);
  if (saved < 0) ShowMsg(saved);
  // A negative result is an error and 0 needs no refresh; the log, the notification and the reload
  // follow a positive result.
  if (saved > 0) {
    StopListThreads();
    DrainList();
    bool any = false;
    for (long i = 0; i < n; ++i) {
      const UStJ010LIST& b = before[static_cast<size_t>(i)];
      // Only differing tags are logged: 2 before and 5 now gives an entry, 2 and 2 gives none.
      // With no difference at all, the notification is left out too.
      if (b.Fusen == tags[static_cast<size_t>(i)]) continue;
      char code[16];
      std::snprintf(code, sizeof code, "%d", b.ShainID);
      WriteLog(34004, 1, code, b.Name, nullptr);
      any = true;
    }
    if (any) NotifyMasterChange(4, 33554432u);
    m_nReselectRow = m_pViewList->GetCurRow();
    ReloadList();
  }
  PostMessage(WM_J010_RESTOREPANE);
}

void ClJ010Wnd::OnColOrder() {
  UStJ010SETTING stored{};
  // Stored settings count when they can be read and their nSize matches the present structure.
  // Without them, the default widths are used below.
  const bool valid = ClSaveMgr::Instance()->GetSaveData(2, "J0100000", &stored, sizeof stored) == 0 &&
                     stored.nSize == static_cast<int32_t>(sizeof stored);
  UStJ010SETTING s = ReadSettings();
  const UStJ010SETTING defaults = DefaultSettings();
  UStJ010LISTCOL cols[5];
  std::memcpy(cols, s.aCol, sizeof cols);
  ClJ010ColD dlg(this, cols);
  if (RunModal(dlg) != IDOK) return (void)PostMessage(WM_J010_RESTOREPANE);
  const double cw = m_pLook->cellWidth > 0 ? m_pLook->cellWidth : 6;
  for (int i = 0; i < 5; ++i) {
    const bool wasHidden = !s.aCol[i].bShown;
    s.aCol[i].bShown = cols[i].bShown;
    s.aCol[i].nOrder = cols[i].nOrder;
    // Turns the pixel width into character cells after taking off 12 pixels. With cw 6, a width of
    // 72 gives 60.5 / 6, about 10.1; a width of 10 gives a negative value, which is stored as 0.
    const double measured = (m_pViewList->GetColumnWidth(i) + 0.5 - 12) / cw;
    s.aCol[i].dWidth =
        (!valid || (wasHidden && cols[i].bShown)) ? defaults.aCol[i].dWidth : (measured > 0 ? measured : 0);
  }
  // The size is stamped before saving because the validity test above compares it the next time.
  s.nSize = sizeof s;
  ClSaveMgr::Instance()->SetSaveData(2, "J0100000", &s, sizeof s);
  m_stSetting = s;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_pViewList->SetColumns(s.aCol);
  m_pViewList->Invalidate();
  m_pViewList->SelectRow(m_pViewList->GetCurRow(), 1);
  ::SetCursor(old);
  m_pViewList->SetFocus();
}

// 1 when the family row may go, with `number` set when its stored personal
// number goes with it; 0 when the deletion is refused or cancelled.
int ClJ010Wnd::GuardFamilyRow(long row, bool* number, CString* member) {
  *number = false;
  // The checks run from no number to full permission: with nothing stored for the row it may go at
  // once, and `number` stays false. An error, another role or a cancelled password dialog refuses
  // the deletion.
  if (ClNumMgr::Instance()->SearchDat() != 1) return 1;
  StMNHTINFO m{};
  m.ShainID = static_cast<int32_t>(m_pProc->GetCurShainID());
  m.PeriodEnd = 99991231;
  const long found = m_pProc->SearchMnhtRow(&m, row);
  if (found < 0) {
    ShowMsg(found);
    return 0;
  }
  // A row that is not found, or has an empty GUID, carries no number, so neither role nor password
  // is asked for.
  if (found == 0 || !m.GUID[0]) return 1;
  int role = 0;
  if (long r = ClNumMgr::Instance()->CheckMyNumUser(&role, nullptr)) {
    ShowMsg(r);
    return 0;
  }
  // Only the role that handles numbers may delete one: the save drops the
  // number with its row, so no other role can keep it reachable.
  if (role != 1) {
    ShowMsg(-13976);
    return 0;
  }
  if (ClNumMgr::Instance()->DispPassDlg(AfxGetMainWnd(), 0, 0) == -1) return 0;
  *number = true;
  // Looks up the member's name for the log. If the row cannot be selected, the name stays empty
  // and the deletion is still allowed.
  if (m_pProc->SelectHistRows(row) == 0) {
    long first = 0, count = 0;
    m_pProc->LoadHtdtDefs(1030, &first, &count);
    for (long d = 0; d < count; ++d)
      if (m_pProc->GetHtdtDef(first + d).d.DiscreteNo == 1030015) {
        StJ010CELL c{};
        m_pProc->GetHistRow(d, &c);
        *member = c.c.TextValue1;
      }
  }
  return 1;
}

// ---- printing ------------------------------------------------------------------------------------

// F8 (and a print dialog asked again at the end of an output): the card or
// the history list of the listed employees, after the record is saved and
// every employee's stored row counts are tallied.
void ClJ010Wnd::OnPrint(bool fromKey) {
  if (m_pProc->GetShainCount() <= 0 || m_pProc->GetListState() != 6) return;
  // A repeated print dialog skips the save and the tally and goes straight to the dialog loop.
  if (fromKey) {
    const int answer = LeaveCheck();
    if (answer == 1) return;
    StopRecordLoad();
    PumpRecord();
    if (answer == 0) {
      const long r = m_pProc->SaveShainData();
      if (r < 0) return (void)PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
    }
    if (!WaitSave()) return;
    Nested nested(this);
    ClScaleDlg dlg(32772, this);
    m_pViewList->EnableWindow(FALSE);
    s_bModalUp = 1;
    dlg.StartScale(this, "データ集計中 ...", "しばらくお待ちください。", 1, "中断");
    const long n = m_pProc->GetShainCount();
    long failed = 0;
    bool aborted = false;
    for (long i = 0; i < n; ++i) {
      // Checked before each employee, so an abort takes effect between two counts and not during
      // one.
      if (dlg.CheckAbort()) {
        aborted = true;
        break;
      }
      if ((failed = m_pProc->CountHistRows(i)) != 0) break;
      // With 4 employees the scale goes 25, 50, 75, 100.
      dlg.DispScale((i + 1) * 100 / n);
    }
    // The scale is closed and the list enabled again before the outcome is looked at, so success,
    // abort and failure leave the window in the same state.
    dlg.EndScale();
    s_bModalUp = 0;
    m_pViewList->EnableWindow(TRUE);
    if (aborted || failed) {
      if (failed) ShowMsg(failed);
      PostMessage(WM_J010_RESTOREPANE);
      return;
    }
  }
  ClPrnMgr* pm = ClPrnMgr::Instance();
  int r;
  for (;;) {
    m_pViewList->EnableWindow(FALSE);
    s_bModalUp = 1;
    r = pm->DispPrnDlg(this, "J010", 1, nullptr);
    s_bModalUp = 0;
    m_pViewList->EnableWindow(TRUE);
    // -10405 shows a message and asks again; other results leave the loop and go to StartOutput.
    if (r != -10405) break;
    ShowMsg(-30146);
  }
  const long started = pm->StartOutput(r);
  if (started < 0) ShowMsg(started);
  PostMessage(WM_J010_RESTOREPANE);
}

long ClJ010Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM) {
  m_nPrnReport = static_cast<long>(wParam);
  // -2 has every bit set except bit 0, and -1 has all of them, so bit 0 is off for report 0 and on
  // for the others.
  ClPrnMgr::Instance()->SetShoshikiFlag(static_cast<unsigned long>(wParam == 0 ? -2L : -1L));
  return 0;
}

long ClJ010Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(m_pProc->GetPrnPageCount(static_cast<int>(wParam)));
  return 0;
}

long ClJ010Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  // lParam chooses the form, 0 for the card and other values for the history list; wParam is
  // passed on unchanged.
  if (lParam == 0) m_pProc->SetCardFormData(static_cast<int>(wParam));
  else m_pProc->SetHistFormData(static_cast<int>(wParam));
  return 0;
}

long ClJ010Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  // The window's own print job is ended before the base class finishes the output.
  m_pProc->EndPrnJob();
  return ClScreenWnd::EndPrint(wParam, lParam);
}

long ClJ010Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  UStJ010PRNSET copy;
  m_pProc->GetPrnSetting(&copy);
  ClJ010PrnD dlg(parent, m_pProc, &copy, nullptr);
  // RunModal is not used here: on return it would enable the list and clear s_bModalUp, although
  // OnPrint keeps both set while the print dialog is up.
  m_pModalDlg = &dlg;
  const INT_PTR r = dlg.DoModal();
  m_pModalDlg = nullptr;
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(parent, static_cast<long>(r), 0, "");
  // The dialog edits a copy, which is stored on OK. Any other result resets the print marks
  // instead.
  if (r == IDOK) m_pProc->SetPrnSetting(&copy);
  else m_pProc->ResetPrnMarks();
  return r;
}

// ---- photos ---------------------------------------------------------------------------------------

// The picture-file dialog (1061): `path` (260 bytes) in and out; 1 when a
// file was chosen. The folder last used is kept per user.
LRESULT ClJ010Wnd::OnPicturePick(char* path) {
  if (m_bPhotoMode || !path) return 0;
  char saved[260] = "";
  ClSaveMgr::Instance()->GetSaveData(2, "J0100001", saved, sizeof saved);
  // The stored bytes need not end in a zero, so one is forced before they are used as a string.
  saved[sizeof saved - 1] = 0;
  CString start(path);
  if (start.IsEmpty()) {
    CString folder(saved);
    if (folder.IsEmpty()) ClFileMgr::Instance()->GetMyDocumentsPath(folder);
    if (folder.IsEmpty()) ClFileMgr::Instance()->GetExePath(folder);
    ClFileMgr::AddBackSlash(folder);
    start = folder + "*.jpg";
  }
  // Splits at the last backslash, or at a drive colon if there is none: "C:\pics\a.jpg" gives
  // "C:\pics\" and "a.jpg", and "C:a.jpg" gives "C:" and "a.jpg".
  int cut = start.ReverseFind('\\');
  if (cut < 0) cut = start.ReverseFind(':');
  CString folder = cut >= 0 ? start.Left(cut + 1) : CString();
  CString name = cut >= 0 ? start.Mid(cut + 1) : start;
  name.Trim();
  const char* jpg = "JPEG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
  const char* bmp = "BMP Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|All Files (*.*)|*.*||";
  const char* all = "All Files (*.*)|*.*|JPEG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|*.bmp||";
  CString filter;
  if (name.FindOneOf("*?") >= 0) {
    CString lower = name;
    lower.MakeLower();
    if (lower == "*.jpg") filter = jpg;
    else if (lower == "*.bmp") filter = bmp;
    else if (lower == "*.*") filter = all;
    else filter = "Custom Files (" + name + ")|" + name + "|" + jpg;
  } else {
    // Without a dot ReverseFind gives -1, so Mid(0) takes the whole name as the extension; "photo"
    // matches neither type and gets the all-files filter.
    CString ext = name.Mid(name.ReverseFind('.') + 1);
    ext.MakeLower();
    filter = ext == "jpg" ? jpg : ext == "bmp" ? bmp : all;
  }
  CFileDialog dlg(TRUE, nullptr, name.GetString(),
                  OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter.GetString(), this);
  dlg.m_ofn.lpstrTitle = "画像ファイルの指定";
  // The dialog structure holds a bare pointer into folder, so folder must stay unchanged until
  // DoModal returns.
  dlg.m_ofn.lpstrInitialDir = folder.GetString();
  m_pViewList->EnableWindow(FALSE);
  s_bModalUp = 1;
  const INT_PTR r = dlg.DoModal();
  s_bModalUp = 0;
  m_pViewList->EnableWindow(TRUE);
  // After a cancel, the folder the dialog started in is kept; after OK, the folder of the chosen
  // file.
  CString keep = folder;
  if (r == IDOK) {
    std::snprintf(path, 260, "%s", dlg.GetPathName().GetString());
    keep = dlg.GetFolderPath();
    ClFileMgr::AddBackSlash(keep);
  }
  char out[260] = "";
  std::snprintf(out, sizeof out, "%s", keep.GetString());
  ClSaveMgr::Instance()->SetSaveData(2, "J0100001", out, sizeof out);
  return r == IDOK ? 1 : 0;
}

// The photo command (1073): the chosen file becomes the employee's photo.
void ClJ010Wnd::OnPhotoChoose() {
  const long r = m_pViewList->GetCurRow();
  if (r >= 0 && r < m_pProc->GetShainCount()) {
    char path[260];
    std::snprintf(path, sizeof path, "%s", m_pProc->EditImageRow().r.ImagePath);
    if (OnPicturePick(path) == 1) ImportPhoto(path);
  }
  PostMessage(WM_J010_RESTOREPANE);
}

// Files dropped on the photo: the first becomes the employee's photo.
void ClJ010Wnd::OnPhotoDropped(HDROP drop) {
  const long r = m_pViewList->GetCurRow();
  char path[261] = "";
  const UINT n = ::DragQueryFile(drop, 0, nullptr, 0);
  // The reported length leaves out the ending zero, so 260 characters just fit the 261 bytes. A
  // longer path leaves the buffer empty and nothing is imported.
  if (n > 0 && n <= 260) ::DragQueryFile(drop, 0, path, sizeof path);
  ::DragFinish(drop);
  if (path[0] && r >= 0 && r < m_pProc->GetShainCount()) ImportPhoto(path);
  PostMessage(WM_J010_RESTOREPANE);
}

void ClJ010Wnd::ImportPhoto(const char* path) {
  StJ010SPIC& row = m_pProc->EditImageRow();
  const CString title = m_pProc->GetHistItemTitle(1005, 1005140);
  // The file is checked through a copy of the image row, so a refused file leaves the stored path
  // untouched.
  StJ010SPIC chosen = row;
  std::snprintf(chosen.r.ImagePath, sizeof chosen.r.ImagePath, "%s", path);
  const long check = m_pProc->CheckImageFile(chosen);
  if (check == 3) {  // too large: the photo stays as it was
    ShowMsg(30114, title.GetString());
    return;
  }
  // From here on the path is kept even if the picture cannot be shown; the notice and m_nImageErr
  // then record why.
  std::snprintf(row.r.ImagePath, sizeof row.r.ImagePath, "%s", path);
  m_pViewHist->DispPhotoPath();
  long notice = 0;
  if (check < 0 || check == 1) {
    notice = 30110;
    // The shown notice and the kept error go in pairs, the notice being 3 higher: 30110 with
    // 30107, 30111 with 30108, 30112 with 30109.
    m_pProc->m_nImageErr = 30107;
  } else if (check == 2) {
    notice = 30111;
    m_pProc->m_nImageErr = 30108;
  } else {
    // SendMessage returns after the import has been waited for, so GetImage can be tested right
    // away. A nonzero result means a fatal error, and no photo notice is added to it.
    if (SendMessage(WM_J010_IMPORTWAIT) != 0) return;
    if (m_pProc->GetImage()) {
      m_pProc->m_nImageErr = 0;
      m_pViewHead->SetPhoto(m_pProc->GetImage());
      return;
    }
    notice = 30112;
    m_pProc->m_nImageErr = 30109;
  }
  ShowMsg(notice, title.GetString());
  m_pProc->SetImage(nullptr);
  PostMessage(WM_J010_PHOTOSHOWN);
}

LRESULT ClJ010Wnd::OnImportWait() {
  if (long r = m_pProc->StartImageImport(); r < 0) {
    PostMessage(WM_J010_FATAL, static_cast<WPARAM>(r), 0);
    return 1;
  }
  WaitPhoto();
  // The wait itself can end in a fatal error, so the flag is tested after it and reported to
  // ImportPhoto just like a failed start.
  return m_bFatal ? 1 : 0;
}
