// The layout chain's entry of the facade and the record of the source
// versions it starts from.
#include <cstdio>
#include <cstring>
#include <string>

#include "ClDataConvert.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClDataUpgrader.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "DataUpgrade.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "win/oledate.h"

// Upgrades company data from a source version the caller names, then records that version.
// ImportLayoutPass wraps ConvertDataLayout in a transaction; that method describes the data
// manager's company connection as an open, runs ClDataUpgrader on it and has SaveConvSrcVersion
// replace the record rows.
long ClDataConvertProc::SaveConvSrcVersion(long first, long second) {
  ClTblAcr* t = ClTblAcr::Instance();
  for (int32_t kino : {26000, 26001})
    for (int32_t eda : {1, 2}) {
      StDLGIINFO rec{};
      rec.KinoNo = kino;
      rec.Eda = eda;
      t->DeleteDlgiInfo(&rec, 0);
    }
  const double now = COleDateTime::GetCurrentTime().m_dt;
  for (auto [eda, version] : {std::pair<int32_t, long>{1, first}, {2, second}}) {
    // A zero version gets no rows, though its old ones are already deleted: the call with (s, 0)
    // leaves only those with Eda 1.
    if (version == 0) continue;
    for (int32_t kino : {26000, 26001}) {
      StDLGIINFO rec{};
      rec.KinoNo = kino;
      rec.Eda = eda;
      rec.CreateYMD = rec.UpdateYMD = now;
      std::snprintf(rec.SaveData, sizeof rec.SaveData, "%ld", version);
      if (long r = t->InsertDlgiInfo(&rec, 0); r < 0) return r;
    }
  }
  return 0;
}

long ClDataConvert::ConvertDataLayout(long s) {
  _CDataMgr* m = _CDataMgr::Instance();
  _CSysSrvDB* srv = m->GetSysSrvDBObject();
  core::DataOpen open;
  open.sys = m->GetSysDBObject();
  open.db = m->GetConnection(1);
  open.kind = 1;
  open.dbName = srv ? srv->Name() : "";
  open.number = srv ? srv->Number() : 0;
  if (!open.db) return -10007;
  // The record follows the upgrade: nothing is written before its backup.
  ClDataUpgrader up;
  // The upgrader has set its message by now, so its negative id is passed on as it is.
  if (long r = up.Run(open, s); r < 0) return r;
  if (long r = NewWorker()) return r;
  const long r = m_proc->SaveConvSrcVersion(s, 0);
  return r < 0 ? r : 0;
}

long ClDataConvert::ImportLayoutPass(long s) {
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  ClDataConvert convert;
  long r = convert.ConvertDataLayout(s);
  // A failed commit takes the same rollback path as a failed conversion.
  if (r >= 0) r = ClDataAcr::CommitTrans(16);
  if (r < 0) {
    // Copied before the rollback and restored after it, so the caller still reads the original
    // cause.
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    ClDataAcr::RollbackTrans(16);
    ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
    return r;
  }
  return 0;
}
