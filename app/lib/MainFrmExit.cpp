// The exit backup offer and the data commands that make company data at
// start (new data, import, restore) and write it (export). Backups are the
// database core's own backup files; exports are company-data export files.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClInitiator.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "ExpCatalogue.h"
#include "_CSrvDBImpExp.h"
#include "TblRecords.h"
#include "DataDlgs.h"
#include "MainFrm.h"
#include "_CLoginMgr.h"
#include "db/instance.h"
#include "win/clock.h"
#include "win/files.h"
#include "../res/app_res.h"

CString ClMainFrame::NewDataFileName(const char* extension) {
  char folder[300] = {};
  GetBackupFolder(folder, sizeof folder);
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  char name[64] = {};
  ClEnvMgr::Instance()->GetSystemName(name);
  CString stem, file;
  stem.Format("%s%s_%03ld_%04d%02d%02d%02d%02d%02d", folder, name, company, t.wYear, t.wMonth, t.wDay, t.wHour,
              t.wMinute, t.wSecond);
  // A file made anew never replaces an earlier one.
  file.Format("%s%s", stem.GetString(), extension);
  for (int n = 2; PathFileExists(file.GetString()) && n < 1000; ++n)
    file.Format("%s_%d%s", stem.GetString(), n, extension);
  return file;
}

void ClMainFrame::GetBackupFolder(char* out, size_t size) {
  if (!out || size == 0) return;
  char key[16];
  std::snprintf(key, sizeof key, "F04009%02d", 25);
  char saved[257] = {};
  CString folder;
  if (ClSaveMgr::Instance()->GetSaveData(2, key, saved, sizeof saved) == 0 && saved[0] &&
      std::strlen(saved) < 256) {
    folder = saved;
  } else {
    ClFileMgr::Instance()->GetMyDocKvrPath(folder);
  }
  ClFileMgr::AddBackSlash(folder);
  std::snprintf(out, size, "%s", folder.GetString());
}

// A file that a lost server kept from being made is named, even when the
// loss was said before (at exit it is the last the clerk sees of it).
static void AppSayFileFailure(CWnd* owner, long r, const char* file) {
  ClMsgMgr* m = ClMsgMgr::Instance();
  const bool lost = wpdb::IsServerLost(m->GetDtlMsg());
  m->DispErrMsg(owner, lost ? -10123 : r, 0, lost ? file : "");
}

long ClMainFrame::BackupTo(const char* file) {
  long r = ClInitiator::Instance()->BackupCompany(file);
  if (r < 0) AppSayFileFailure(this, r, file);
  return r;
}

long ClMainFrame::ExportTo(const char* file, bool showProgress) {
  // At exit no progress dialog: its updates would pump messages inside the
  // frame's own closing.
  long r = 0;
  if (showProgress) {
    ClScaleDlg progress(16, this);
    progress.StartScale(this, "データエクスポート", "データエクスポート中...", 0, "");
    r = ClInitiator::Instance()->ExportCompany(file, "", &progress);
    progress.EndScale();
  } else {
    r = ClInitiator::Instance()->ExportCompany(file, "", nullptr);
  }
  if (r < 0) AppSayFileFailure(this, r, file);
  return r;
}

// The data export command (1040) and exit kind 1: the file asked for, then
// the export. IDOK once a file was written.
long AppExportData(ClMainFrame* frame, bool atExit) {
  if (!frame) return IDCANCEL;
  CString file = frame->NewDataFileName(".kxp");
  if (AskBackupFile(frame, IDD_EXPORTFILE, file) != IDOK) return IDCANCEL;
  if (frame->ExportTo(file.GetString(), !atExit) < 0) return IDCANCEL;
  // From the menu the person is told where the file went; at exit the
  // program is closing.
  if (!atExit) ClMsgMgr::Instance()->DispNmlMsg(frame, 10621, nullptr, file.GetString());
  return IDOK;
}

namespace {
constexpr char kKeptNote[] = "以前に作成したファイルも削除されず、すべてこのフォルダに残ります。";
}  // namespace

int ClMainFrame::OfferExitBackup(long kind, long option) {
  (void)option;  // the backup option of the data module: nothing to choose here
  m_storageAuth = 0;
  double percent = -1.0;
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  long count = ClInitiator::Instance()->GetCompanyCount();
  // With no company open there is nothing to back up or export, so no
  // notice may promise it.
  if (!(m_dataPresent || count > 0) || count < 0 || company <= 0 || kind == 2 || kind < 0 || kind > 4) return 1;
  char folder[300] = {};
  GetBackupFolder(folder, sizeof folder);
  int32_t noShow = 0;
  if (ClSaveMgr::Instance()->GetSaveData(2, "ZAM00001", &noShow, 4) != 0) noShow = 0;
  if (noShow == 0) {
    CEndSelectMsg notice(this);
    notice.m_kind = static_cast<int>(kind);
    // The notice names what follows it: an export file in the backup
    // folder, or one whose place the user is asked for. Nothing removes the
    // files of earlier exits, so the clerk is told they stay.
    if (kind == 0)
      notice.m_note.Format("※会社データのエクスポートファイルを「%s」に作成します。%s", folder, kKeptNote);
    else if (kind == 3)
      notice.m_note.Format("※バックアップファイルを「%s」に作成します。%s", folder, kKeptNote);
    else if (kind == 1)
      notice.m_note = "※会社データのエクスポートファイルを、次に指定する場所に作成します。";
    notice.m_noShow = 0;
    notice.m_percent = &percent;
    // Esc or the close box: the exit is called off, nothing is made.
    if (notice.DoModal() != IDOK) return 2;
    if (notice.m_noShow) {
      int32_t one = 1;
      ClSaveMgr::Instance()->SetSaveData(2, "ZAM00001", &one, 4);
    }
    m_storageAuth = notice.GetAuthenticated();
  }
  if (!ClMenuMgr::Instance()->GetMenuMask(kind == 0 || kind == 1 ? 32983 : 32789, 0)) return 1;
  // The outcome is the action's: 1 when its file was made, its negative id
  // when it failed, 0 when the user chose no file.
  if (kind == 0 || kind == 3) {
    EnableWindow(FALSE);
    ShowWindow(SW_HIDE);
    const long r = kind == 0 ? ExportTo(NewDataFileName(".kxp").GetString(), false)
                             : BackupTo(NewDataFileName(".bak").GetString());
    return r < 0 ? static_cast<int>(r) : 1;
  }
  if (kind == 1) return AppExportData(this, true) == IDOK ? 1 : 0;
  CString file = NewDataFileName(".bak");
  if (AskBackupFile(this, IDD_BACKUPFILE, file) != IDOK) return 0;
  const long r = BackupTo(file.GetString());
  return r < 0 ? static_cast<int>(r) : 1;
}

// The older products' backups and export files (OlderBackups.cpp):
// `handled` false when the file is this program's own.
long AppRestoreOlderBackup(ClMainFrame* frame, const CString& file, bool* handled);
long AppImportOlderExport(ClMainFrame* frame, const CString& file, bool* handled);

// A file that carries its end was read through whole against it. One of
// an earlier version carries none, so a cut at a record boundary cannot be
// told from a smaller company: the clerk sees what it holds and decides.
bool AppConfirmExportCounts(CWnd* owner, const StEXPSURVEY& survey) {
  if (survey.ended) return true;
  CString counts, line;
  for (int g = 0; g < static_cast<int>(std::size(survey.groups)); ++g) {
    line.Format("　%s：%u件", expcat::GroupName(g).c_str(), static_cast<unsigned>(survey.groups[g]));
    counts += line;
    if (g == 1) {
      line.Format("（社員 %u人）", static_cast<unsigned>(survey.employees));
      counts += line;
    }
    counts += "\r\n";
  }
  line.Format("　マイナンバーの記録：%u件（インポートしません）", static_cast<unsigned>(survey.numbers));
  counts += line;
  return ClMsgMgr::Instance()->DispNmlMsg(owner, 10623, nullptr, counts.GetString()) == IDYES;
}

// The data commands of 5032 that are not new data: a company made from an
// export file. 1 once a company was made (and opened).
long AppImportData(ClMainFrame* frame) {
  if (!frame) return 0;
  char folder[300] = {};
  frame->GetBackupFolder(folder, sizeof folder);
  CString file = folder;
  if (AskBackupFile(frame, IDD_IMPORTFILE, file) != IDOK) return 0;
  bool older = false;
  if (long r = AppImportOlderExport(frame, file, &older); older) return r;
  StEXPSURVEY survey{};
  long r = ClInitiator::Instance()->InspectExport(file.GetString(), &survey);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
    return r;
  }
  if (!AppConfirmExportCounts(frame, survey)) return 0;
  long number = 0;
  ClScaleDlg progress(16, frame);
  progress.StartScale(frame, "データインポート", "データインポート中...", 0, "");
  r = ClInitiator::Instance()->ImportCompany(file.GetString(), &progress, &number);
  progress.EndScale();
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
    return r;
  }
  // The import ends by naming the company it made, without the personal
  // numbers, which the file does not carry.
  StCOMPINFO comp{};
  if (ClTblAcr::Instance()->GetCompInfo(&comp) != 0) ClMsgMgr::Instance()->SetDtlMsg("");
  ClMsgMgr::Instance()->DispNmlMsg(frame, 10624, nullptr, comp.CompanyName, number);
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 1;
}

// The restore file and the restore itself; `out` is 1 once a company was
// restored (the opener confirms it and closes the program).
long AppRestoreData(ClMainFrame* frame, int* out) {
  if (out) *out = 0;
  if (!frame) return 0;
  char folder[300] = {};
  frame->GetBackupFolder(folder, sizeof folder);
  CString file = folder;
  if (AskBackupFile(frame, IDD_RESTOREFILE, file) != IDOK) return 0;
  // An older product's cabinet becomes a company of its own, opened at
  // once as an import's; the program goes on.
  bool older = false;
  if (long r = AppRestoreOlderBackup(frame, file, &older); older) return r;
  // A backup of a company that is there asks first: in its place, or as a
  // company of its own.
  ClInitiator::BackupOf of;
  long r = ClInitiator::Instance()->InspectBackup(file.GetString(), &of);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
    return r;
  }
  long overwrite = 0;
  if (of.number > 0) {
    const INT_PTR answer = AskRestoreOver(frame, of.name, of.number, of.made);
    if (answer == IDCANCEL) return 0;
    if (answer == IDC_RESTOREASK_OVERWRITE) overwrite = of.number;
  }
  long number = 0;
  r = ClInitiator::Instance()->RestoreCompany(file.GetString(), &number, overwrite);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
    return r;
  }
  if (out) *out = 1;
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 0;
}
