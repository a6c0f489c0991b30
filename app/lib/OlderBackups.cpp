// The older products' backups at データ復元 and データインポート: a backup
// cabinet of the older payroll or personnel product, or one of their
// export files, becomes a company of its own through the conversion
// facade; this program's own backups and export files go on as before.
#include <cstdio>

#include "ClDataConvert.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "DataDlgs.h"
#include "MainFrm.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysMngDB.h"
#include "../res/app_res.h"

namespace {

// The company of the next number made from the older files (cabinets or
// export files of `kind`); opened and named as every import. 1 made, 0
// ended without import, or the shown failure's id.
long OlderIntoNewCompany(ClMainFrame* frame, const CString& zam, const CString& qel, long kind, const char* header,
                         bool cabinets, const char* title) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  _CDataMgr* data = _CDataMgr::Instance();
  long no = 0;
  if (long r = data->GetDBNo(&no)) {
    msg->DispErrMsg(frame, r, 0, "");
    return r;
  }
  _SDBINFO info{};
  data->NewDBInfo(no, &info);
  long previous = -1;
  _CLoginMgr::Instance()->GetCurrentData(&previous);
  // Without a name in the header the company's own names it.
  const char* name = header ? header : "";
  long r = 0;
  {
    ClScaleDlg progress(16, frame);
    progress.StartScale(frame, title, "データコンバート中です。", 0, "");
    ClDataConvert convert;
    r = cabinets ? convert.ImportConvert(no, zam.GetString(), qel.GetString(), name, info.dataPath, kind, 0, 0, &progress)
                 : convert.ImportExportFiles(no, zam.GetString(), qel.GetString(), name, info.dataPath, kind, &progress);
    progress.EndScale();
  }
  if (r == 0) r = ClInitiator::Instance()->ChangeCompany(no);
  if (r != 0) {
    const CString detail = msg->GetDtlMsg();
    ClInitiator::Instance()->ChangeCompany(previous > 0 ? previous : -1);
    msg->SetDtlMsg(detail.GetString());
    if (r < 0) msg->DispErrMsg(frame, r, 0, "");
    frame->PostMessage(WMF_REFILL, 0, 0);
    return r < 0 ? r : 0;
  }
  StCOMPINFO comp{};
  if (ClTblAcr::Instance()->GetCompInfo(&comp) != 0) msg->SetDtlMsg("");
  msg->DispNmlMsg(frame, 10620, nullptr, comp.CompanyName, no);
  frame->PostMessage(WMF_REFILL, 0, 0);
  return 1;
}

}  // namespace

long AppRestoreOlderBackup(ClMainFrame* frame, const CString& file, bool* handled) {
  *handled = false;
  char header[64] = {};
  long kind = ClDataConvert::OlderBackupKind(file.GetString(), header, sizeof header);
  if (kind == -1) return 0;  // this program's own backup
  *handled = true;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (kind < 0) {
    msg->DispErrMsg(frame, kind, 0, "");
    return kind;
  }
  CString zam = kind == 0 ? file : CString(), qel = kind == 1 ? file : CString();
  // The personnel product's backup of the same company goes with the
  // payroll one when the clerk names it.
  if (kind == 0 && msg->DispNmlMsg(frame, 32006, "") == IDOK) {
    char folder[300] = {};
    frame->GetBackupFolder(folder, sizeof folder);
    CString second = folder;
    if (AskBackupFile(frame, IDD_RESTOREFILE, second) == IDOK) {
      const long k = ClDataConvert::OlderBackupKind(second.GetString(), nullptr, 0);
      if (k != 1) {
        if (k >= -1) {
          msg->SetDtlMsg(CString("人事・勤怠製品のバックアップファイルではありません。\n") + second);
        }
        msg->DispErrMsg(frame, k < -1 ? k : -10209, 0, "");
        return k < -1 ? k : -10209;
      }
      qel = second;
      kind = 2;
    }
  }
  return OlderIntoNewCompany(frame, zam, qel, kind, header, true, "データ復元");
}

long AppImportOlderExport(ClMainFrame* frame, const CString& file, bool* handled) {
  char header[64] = {};
  const long kind = ClDataConvert::OlderExportKind(file.GetString(), header, sizeof header);
  *handled = kind >= 0;
  if (kind < 0) return 0;  // this program's own export file
  return OlderIntoNewCompany(frame, kind == 0 ? file : CString(), kind == 1 ? file : CString(), kind, header, false,
                             "データインポート");
}
