// The exit backup offer and the data commands that make company data at
// start (new data, import, restore). Backups are the database core's own
// backup files; the export file engine is not part of this build, so the
// export kinds back up instead and the notice says so.
#include <cstdio>
#include <cstring>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClInitiator.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "DataDlgs.h"
#include "MainFrm.h"
#include "_CLoginMgr.h"
#include "win/clock.h"
#include "win/files.h"
#include "../res/app_res.h"

namespace {
constexpr char kNoImport[] = "エクスポートファイルからのデータインポートはこの版では行えません。\n新規データ作成またはデータ復元をご利用ください。";

// "<folder>Wagemont_001_20240425093000.bak": one file per backup.
CString DefaultBackupFile(const char* folder) {
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  char name[64] = {};
  ClEnvMgr::Instance()->GetSystemName(name);
  CString stem, file;
  stem.Format("%s%s_%03ld_%04d%02d%02d%02d%02d%02d", folder, name, company, t.wYear, t.wMonth, t.wDay, t.wHour,
              t.wMinute, t.wSecond);
  // A backup made anew never replaces an earlier one.
  file.Format("%s.bak", stem.GetString());
  for (int n = 2; PathFileExists(file.GetString()) && n < 1000; ++n) file.Format("%s_%d.bak", stem.GetString(), n);
  return file;
}
}  // namespace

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

long ClMainFrame::BackupTo(const char* file) {
  long r = ClInitiator::Instance()->BackupCompany(file);
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  return r;
}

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
  // The export engine is not part of this build: the export kinds make the
  // backup of kind 3 instead, and the notice says so.
  const bool exportFallback = kind == 0 || kind == 1;
  const long action = exportFallback ? 3 : kind;
  char folder[300] = {};
  GetBackupFolder(folder, sizeof folder);
  int32_t noShow = 0;
  if (ClSaveMgr::Instance()->GetSaveData(2, "ZAM00001", &noShow, 4) != 0) noShow = 0;
  if (noShow == 0) {
    CEndSelectMsg notice(this);
    notice.m_kind = static_cast<int>(action);
    if (exportFallback)
      notice.m_note.Format("※この版では会社データのエクスポートを行えないため、バックアップファイルを「%s」に作成します。",
                           folder);
    notice.m_noShow = 0;
    notice.m_percent = &percent;
    notice.DoModal();
    if (notice.m_noShow) {
      int32_t one = 1;
      ClSaveMgr::Instance()->SetSaveData(2, "ZAM00001", &one, 4);
    }
    m_storageAuth = notice.GetAuthenticated();
  }
  if (!ClMenuMgr::Instance()->GetMenuMask(32982, 0)) return 1;  // every action left is a backup
  CString file = DefaultBackupFile(folder);
  // The outcome is the backup's: 1 when it was made, its negative id when
  // it failed, 0 when the user chose no file.
  if (action == 3) {
    EnableWindow(FALSE);
    ShowWindow(SW_HIDE);
    const long r = BackupTo(file.GetString());
    return r < 0 ? static_cast<int>(r) : 1;
  }
  if (AskBackupFile(this, IDD_BACKUPFILE, file) != IDOK) return 0;
  const long r = BackupTo(file.GetString());
  return r < 0 ? static_cast<int>(r) : 1;
}

// The data commands of 5032 that are not new data.
long AppImportData(ClMainFrame* frame) {
  ::MessageBox(frame->GetSafeHwnd(), kNoImport, "Wagemont", MB_OK | MB_ICONINFORMATION);
  return 0;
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
  long number = 0;
  long r = ClInitiator::Instance()->RestoreCompany(file.GetString(), &number);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(frame, r, 0, "");
    return r;
  }
  if (out) *out = 1;
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 0;
}
