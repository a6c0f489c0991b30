// The facade's conversion of an older installation: the search, the
// confirmation, the older products' marks, the source management
// databases, the company list, the new management database and the
// companies, with everything made dropped again on a failure.
#include "ClDataConvert.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "CCorvelConfigManager.h"
#include "ClConvDetect.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClMsgMgr.h"
#include "ClPreConvert.h"
#include "ClScaleDlg.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "db/zamdb.h"
#include "win/paths.h"
#include "win/wnd.h"

#include "ConvJournal.h"

const StSYSTYPEINFO verZAM[kVerZamCount] = {
    {10000, 50000},   {10101, 50100},   {10200, 50200},   {10300, 50300},   {10400, 50400},
    {10500, 50500},   {20000, 70000},   {20100, 70100},   {30000, 80000},   {30100, 80100},
    {40000, 90000},   {40100, 90100},   {50000, 100000},  {50100, 100100},  {60000, 110000},
    {60100, 110200},  {70000, 120000},  {70100, 120200},  {80000, 130000},  {80100, 130100},
    {90000, 140000},  {100000, 150000}, {110000, 160000}, {110100, 160100}, {120000, 170000},
    {130000, 180000}, {140000, 190000}, {140100, 190100}, {140200, 190200}, {140300, 195000},
    {150000, 200000}, {160000, 210000}, {160100, 215000}, {170000, 220000}, {180000, 230000},
    {180100, 230100}, {190000, 240000}, {200000, 250000}, {200100, 250100},
};
const StSYSTYPEINFO verQEL[kVerQelCount] = {{10000, 70000}, {20000, 80000}};

ClDataConvert::~ClDataConvert() {
  ReleaseMarks();
  delete m_proc;
}

long ClDataConvert::NewWorker() {
  ReleaseMarks();
  delete m_proc;
  m_proc = new (std::nothrow) ClDataConvertProc;
  if (!m_proc) return -10000;
  return m_proc->Init();
}

void ClDataConvert::ReleaseMarks() {
  delete m_marks;  // releases what it holds
  m_marks = nullptr;
}

long ClDataConvert::GetZamSchemaVer() const { return m_proc ? m_proc->GetZamSchemaVer() : 0; }
long ClDataConvert::GetQelSchemaVer() const { return m_proc ? m_proc->GetQelSchemaVer() : 0; }

long ClDataConvert::DropNewMngDB() {
  _CDataMgr* data = _CDataMgr::Instance();
  _CSysDB* sys = data->GetSysDBObject();
  if (!sys) return -10007;
  if (_CSysMngDB* mng = data->GetSysMngDBObject()) {
    data->SetSysMngDBObject(nullptr, nullptr);
    if (long r = mng->Close(1); r < 0) return r;
  }
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "%s", sys->MngDBName());
  long exists = 0;
  if (sys->Check(info.dbName, &exists) == 0 && !exists) return 0;
  _CSysMngDB mng;
  int changed = 0;
  mng.ChangeUserMode(sys, info.dbName, _CSysDB::SingleUser, &changed);
  const long r = mng.DropDB(sys, &info);
  if (r != 0 && changed) {
    int again = 0;
    mng.ChangeUserMode(sys, info.dbName, _CSysDB::MultiUser, &again);
  }
  return r;
}

namespace {

// A database of the instance dropped when it is there.
long ConvDropIfThere(_CSysDB* sys, const std::string& name) {
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "%s", name.c_str());
  long exists = 0;
  if (long r = sys->Check(info.dbName, &exists)) return r;
  if (!exists) return 0;
  _CSysMngDB mng;
  int changed = 0;
  mng.ChangeUserMode(sys, info.dbName, _CSysDB::SingleUser, &changed);
  return mng.DropDB(sys, &info);
}

// The text rows of a query on a connection to `db` of the instance.
long ConvQuery(_CSysDB* sys, const std::string& db, const std::string& sql, std::vector<std::string>* rows) {
  IZAMDatabase* server = nullptr;
  sys->GetDataObject(&server);
  if (!server) return -10007;
  try {
    IZAMDatabasePtr conn = server->CreateNewObject();
    conn->Open(server->GetConnectionString());
    if (!db.empty()) conn->Execute(_bstr_t(("USE " + db).c_str()));
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 261}};
    char buf[261] = {};
    IZAMRecordset* rs = nullptr;
    long count = 0;
    conn->OpenRecordset(_bstr_t(sql.c_str()), 4, 0, &rs, b, 1, sizeof b, &count);
    if (rs) {
      IZAMRecordsetPtr hold(rs, false);
      while (rs->MoveNext(buf) == S_OK) rows->emplace_back(buf);
      rs->Close();
    }
    conn->raw_Close();
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return -10100;
  }
  return 0;
}

// The databases of finished companies in the management catalogue, when
// the management database is there and not itself the journal's.
long ConvCatalogued(_CSysDB* sys, std::set<std::string>* names) {
  const std::string mng = sys->MngDBName();
  for (const std::string& n : convjournal::Names())
    if (n == mng) return 0;
  long exists = 0;
  if (long r = sys->Check(mng.c_str(), &exists)) return r;
  if (!exists) return 0;
  std::vector<std::string> rows;
  if (long r = ConvQuery(sys, mng, "SELECT KDBKT_Physical_DB_Name FROM KDBKT WHERE KDBKT_RVN_Mode = 0", &rows))
    return r;
  names->insert(rows.begin(), rows.end());
  return 0;
}

// The host paths of every file a database of the engine holds.
long ConvHeldFiles(_CSysDB* sys, std::set<std::string>* files) {
  std::vector<std::string> rows;
  if (long r = ConvQuery(sys, "", "SELECT filename FROM sysdatabases UNION ALL SELECT logfile FROM sysdatabases", &rows))
    return r;
  for (const std::string& f : rows)
    if (!f.empty()) files->insert(wp::ToHostPath(f.c_str()));
  return 0;
}

}  // namespace

long ClDataConvert::RemoveUnfinished(_CSysDB* sys) {
  if (!convjournal::Exists()) return 0;
  if (!sys) return -10007;
  // A company whose import committed is the catalogue's: it stays, though
  // a kill took its journal's removal.
  std::set<std::string> kept;
  if (long r = ConvCatalogued(sys, &kept)) return r;
  for (const std::string& name : convjournal::Names())
    if (!kept.count(name))
      if (long r = ConvDropIfThere(sys, name)) return r;
  // Files a killed run made before its database was on the engine: those
  // no database of the engine holds go.
  std::set<std::string> held;
  if (long r = ConvHeldFiles(sys, &held)) return r;
  for (const std::string& file : convjournal::Files()) {
    const std::string host = wp::ToHostPath(file.c_str());
    std::error_code ec;
    if (!host.empty() && !held.count(host) && std::filesystem::is_regular_file(host, ec))
      std::filesystem::remove(host, ec);
  }
  // A killed import's copies of the clerk's files and their rows.
  if (long r = RemoveImportLeftovers(sys)) return r;
  convjournal::Remove();
  return 1;
}

long ClDataConvert::RemoveImportLeftovers(_CSysDB* sys) {
  if (!sys) return -10007;
  char data[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetDataPath(data);
  for (const char* leaf : {"tempBkupZam", "tempBkupQel", "tempBkupChk"}) {
    std::error_code ec;
    std::filesystem::remove_all(wp::ToHostPath((std::string(data) + leaf).c_str()), ec);
  }
  for (const char* temp : {"KWENSRVDBTEMP", "KQELSRVDBTEMP"})
    if (long r = ConvDropIfThere(sys, temp)) return r;
  return 0;
}

long ClDataConvert::ExecDataConvert(long mode, long versionCode, CWnd* parent) {
  if (long r = NewWorker()) return r;
  ClDataConvertProc& p = *m_proc;
  ClConvDetect detect(&p);
  long code = 0;
  int zamFound = 0, qelFound = 0, show = 1;
  if (mode == 0) {
    if (CCorvelConfigManager::CheckUpgradeIniExits()) {
      char text[9] = {};
      CCorvelConfigManager::GetIniVersion(text, sizeof text);
      const long major = std::strchr(text, '.') ? std::atol(text) : 0;
      if (long r = detect.CheckUpgradeIni(major, &code, &zamFound)) return r;
      if (code != 0) {
        const long answer = ClMsgMgr::Instance()->DispNmlMsg(parent, 32004, "");
        if (answer == IDCANCEL) return 2;
        if (answer == IDYES) show = 0;
      }
    }
    if (show) {
      code = 0, zamFound = qelFound = 0;
      if (long r = detect.FindOlderVersion(&code, &zamFound, &qelFound)) return r;
      if (code == 0) {
        const int zamReg = p.FindRegServer(0), qelReg = p.FindRegServer(1);
        if (!zamReg && !qelReg) return 1;
        if (!p.CheckMngDBExists(zamReg, qelReg, &zamFound, &qelFound, 0)) return -10103;
        if (!zamFound && !qelFound) return 1;
      }
    }
  } else if (mode == 1) {
    zamFound = 1, qelFound = 0, code = versionCode;
  }
  int go = 1;
  if (show) {
    ClPreConvert dialog(&go, code, mode, parent);
    const INT_PTR r = dialog.DoModal();
    if (r == IDCANCEL) return 2;
    if (r < 0) return static_cast<long>(r);
  }
  if (!go) return 3;
  if (long r = detect.CheckRunningProducts(); r < 0) return r;
  m_marks = new (std::nothrow) ClConvDetect(&p);
  if (!m_marks) return -10000;
  if (!m_marks->HoldProductMarks()) {
    ReleaseMarks();
    return -10031;
  }
  auto release = [&](long r) {
    ReleaseMarks();
    return r;
  };
  if (long r = p.OpenSourceMngDBs(zamFound, qelFound, static_cast<int>(mode), code)) return release(r);
  if (long r = p.MakeCompanyList(zamFound, qelFound, code, parent)) return release(r);
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(nullptr, "データコンバート中", "管理データベースをコンバート中です。", 0, "中断");
  scale.DispScale(0);
  _CDataMgr* data = _CDataMgr::Instance();
  // Undone on every failure from here on: what was made is dropped, and
  // only then the journal goes.
  // Only what this run made: a management database that stood before
  // stays.
  bool mngMade = false;
  auto undo = [&](long r, long companies) {
    scale.EndScale();
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    data->ChangeDB(-1, -1);
    if (companies > 0) p.DropNewCompanyDBs(companies);
    if (!mngMade || DropNewMngDB() == 0) convjournal::Remove();
    ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
    return release(r);
  };
  scale.DispScaleMsg("管理データベースをコンバート中です。\nデータベースを作成しています。");
  scale.DispScale(5);
  _CSysDB* sys = data->GetSysDBObject();
  if (!sys) return undo(-10007, 0);
  // The files as the data manager names the management database's.
  const std::string mngFile = std::string("C:\\data\\") + sys->MngDBName();
  if (long r = convjournal::Append(sys->MngDBName(), mngFile + ".mdf", mngFile + ".ldf")) return undo(r, 0);
  if (long r = data->CreateMngDB()) return undo(r, 0);
  mngMade = true;
  scale.DispScaleMsg("管理データベースをコンバート中です。\nデータベースを開いています。");
  scale.DispScale(40);
  if (long r = data->OpenMngDB()) return undo(r, 0);
  scale.DispScaleMsg("管理データベースをコンバート中です。データを移行しています。\n");
  scale.DispScale(60);
  // Version code 0: the oldest payroll generation and/or the personnel
  // product, whose companies are merged.
  if (long r = code > 0 ? p.ConvertMngDB(p.GetZamSchemaVer()) : p.ConvMngDBFromQel(zamFound, qelFound))
    return undo(r, 0);
  scale.DispScale(100);
  if (long r = p.ConvertCompanies(&scale, code, mode)) return undo(r, p.MadeCompanyCount());
  if (_CSysMngDB* mng = data->GetSysMngDBObject()) {
    data->SetSysMngDBObject(nullptr, nullptr);
    mng->Close(0);
  }
  p.CloseMngConnections();
  ReleaseMarks();
  scale.EndScale();
  // Finished before the clerk is told: a program ended while the message
  // shows keeps the conversion.
  if (CCorvelConfigManager::CheckUpgradeIniExits()) CCorvelConfigManager::DeleteUpgradeIni();
  convjournal::Remove();
  if (show)
    p.ShowDoneMessage(parent);
  else
    ClMsgMgr::Instance()->DispNmlMsg(parent, 32005, "");
  return 0;
}
