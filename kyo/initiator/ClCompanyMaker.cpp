// A new company: its database from the model, its catalogue entry, and
// the rows a company needs before its first pay month can be worked on
// (company, version, current months, one pay group with its calendars,
// the first year's bonus calendar, bonus and year-end counters). All rows go in one transaction; a failure
// drops the half-made database again. Its number is reserved in the
// catalogue, marked unfinished, before the database file is made, and the
// mark is cleared when the company is whole: a run killed in between
// leaves a mark that the next start sweeps away with the files.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <strings.h>
#include <vector>

#include "ClDataAcr.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSrvDBImpExp.h"
#include "CoreModel.h"
#include "ExpCatalogue.h"
#include "NewCompanyNotices.h"
#include "StartLog.h"
#include "TblRecords.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/com.h"
#include "db/zamdb.h"
#include "win/files.h"
#include "win/oledate.h"

namespace {
// What this program writes at the head of a backup set's description.
constexpr char kBackupMark[] = "Wagemont ";

long CompanyMakerRows(const char* name, long number, long firstYM, long payDay) {
  ClTblAcr* t = ClTblAcr::Instance();
  double now = COleDateTime::GetCurrentTime().m_dt;
  long year = firstYM / 100;
  StCOMPINFO comp{};
  comp.CompanyID = static_cast<int32_t>(number);
  comp.CreateYMD = comp.UpdateYMD = now;
  std::snprintf(comp.CompanyName, sizeof comp.CompanyName, "%s", name);
  if (long r = MarkOlderNoticesSeen(&comp, now); r < 0) return r;
  if (long r = t->InsertCompInfo(&comp, 0); r < 0) return r;
  StSDBKINFO ver{};
  ver.CreateYMD = ver.UpdateYMD = now;
  ver.SchemaVersion = static_cast<int32_t>(ClEnvMgr::kSrvSchema);
  if (long r = t->InsertSdbkInfo(&ver, 0); r < 0) return r;
  StNOWDINFO nowd{};
  nowd.CreateYMD = nowd.UpdateYMD = now;
  nowd.StandardYM = static_cast<int32_t>(firstYM);
  nowd.DonyuYY = static_cast<int32_t>(year);
  nowd.PRNowYM = nowd.PRNewYM = nowd.TCNowYM = nowd.TCNewYM = static_cast<int32_t>(firstYM);
  if (long r = t->InsertNowdInfo(&nowd, 0); r < 0) return r;
  StPCNTINFO cnt{};
  cnt.GroupId = 1;
  cnt.CreateYMD = cnt.UpdateYMD = now;
  std::snprintf(cnt.GroupName, sizeof cnt.GroupName, "%s", "給与");
  cnt.SelectFlag = 1;
  cnt.CloseDay = 31;
  cnt.PayDay = static_cast<int32_t>(payDay);
  cnt.CurrentPayYM = static_cast<int32_t>(firstYM);
  double closeDate = 0, payDate = 0;
  long closeYM = -1, payYM = -1;
  ClGyomuMgr::GetDayDATE(cnt.CloseDay, cnt.PayDay, cnt.NextMonthPayFlag, year, firstYM % 100, &closeDate, &payDate,
                         &closeYM, &payYM);
  cnt.CurrentCloseDate = closeDate;
  cnt.CurrentPayDate = payDate;
  cnt.CurrentCloseYM = static_cast<int32_t>(closeYM);
  cnt.CurrentPayDateYM = static_cast<int32_t>(payYM);
  if (long r = t->InsertPcntInfo(&cnt, 0); r < 0) return r;
  // Calendars for the first year and the next, so the next month exists;
  // the period move makes those of later years.
  for (long y = year; y <= year + 1; ++y) {
    StPCLDINFO cal{};
    ClGyomuMgr::MakePayCalendar(cnt, y, now, &cal);
    if (long r = t->InsertPcldInfo(&cal, 0); r < 0) return r;
  }
  // The bonus settings list the bonus calendar by year and find nothing
  // to work on without a year row: the first year's, all five slots empty.
  StBCLDINFO bcld{};
  bcld.ShoriYear = static_cast<int32_t>(year);
  bcld.CreateYMD = bcld.UpdateYMD = now;
  if (long r = t->InsertBcldInfo(&bcld, 0); r < 0) return r;
  StBCNTINFO bcnt{};
  bcnt.CreateYMD = bcnt.UpdateYMD = now;
  if (long r = t->InsertBcntInfo(&bcnt, 0); r < 0) return r;
  StNCNTINFO ncnt{};
  ncnt.CreateYMD = ncnt.UpdateYMD = now;
  ncnt.CurrentAdjustYear = static_cast<int32_t>(year);
  if (long r = t->InsertNcntInfo(&ncnt, 0); r < 0) return r;
  return 0;
}

// A name of blanks only (half- or full-width) names no company.
bool BlankName(const char* s) {
  for (; *s; ++s) {
    if (*s == ' ' || *s == '\t') continue;
    if (s[0] == '\x81' && s[1] == '\x40') {
      ++s;
      continue;
    }
    return false;
  }
  return true;
}

// A company being made: its number reserved in the catalogue (marked
// unfinished) before anything is written, and taken away again with its
// database unless Finish names the company in the catalogue.
class Making {
 public:
  explicit Making(_CSysMngDB* mng) : m_mng(mng) {}
  ~Making() {
    if (m_reserved) Abandon();
  }
  // The database dropped and the entry removed, finished or not; the
  // failure's own detail stays the one shown.
  void Abandon() {
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    _CSysSrvDB maker;
    maker.DropDB(m_mng, 0, &info);
    m_mng->Delete(&m_entry);
    m_reserved = false;
    ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
  }
  long Reserve(const char* name) {
    if (long r = m_mng->Reserve(name, &no, &info, &m_entry)) return r;
    m_reserved = true;
    return 0;
  }
  // An empty database of the number, made from the model.
  long CreateEmpty() { return _CDataMgr::Instance()->SrvDBMake(info.dataPath, info.logPath, no); }
  long Finish(const char* name) {
    if (long r = m_mng->Complete(no, name)) return r;
    m_reserved = false;
    return 0;
  }
  long no = 0;
  _SDBINFO info{};

 private:
  _CSysMngDB* m_mng;
  _SSRVDBINFO m_entry{};
  bool m_reserved = false;
};

// The company name a restored database holds; empty when it has none.
std::string RestoredName(_CSysDB* sys, const char* db) {
  IZAMDatabase* master = nullptr;
  sys->GetDataObject(&master);
  if (!master) return {};
  IZAMDatabasePtr c;
  try {
    c = master->CreateNewObject();
    c->Open(master->GetConnectionString());
    c->Execute((std::string("USE ") + db).c_str());
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 41}};
    char name[41] = {};
    rs->Open(c, "SELECT COMPT_CompanyName FROM COMPT", 4, 0, b, 1, 8, nullptr);
    HRESULT hr = rs->MoveNext(name);
    rs->Close();
    c->Execute("use master");
    c->Close();
    return hr == S_OK ? std::string(name) : std::string();
  } catch (const _com_error&) {
    if (c) c->raw_Close();
    return {};
  }
}
}  // namespace

long ClInitiator::CreateCompany(const char* name, long firstYM, long payDay, long* number) {
  // A name longer than the company record holds is refused, not cut.
  if (!name || BlankName(name) || std::strlen(name) >= sizeof(StCOMPINFO::CompanyName) || !number ||
      firstYM / 100 < 1990 || firstYM / 100 > 2100 || firstYM % 100 < 1 || firstYM % 100 > 12 || payDay < 1 ||
      payDay > 31) {
    ClMsgMgr::Instance()->SetDtlMsg("会社名、導入年月または支給日が正しくありません。");
    return -10007;
  }
  if (!m_mng || !m_sys) return -10007;
  Making making(m_mng);
  if (long r = making.Reserve(name)) return r;
  if (long r = making.CreateEmpty()) return r;
  const long no = making.no;
  long previous = -1;
  _CLoginMgr::Instance()->GetCurrentData(&previous);
  long r = ChangeCompany(no);
  if (r == 0) {
    if (const long b = ClDataAcr::BeginTrans(0x10); b < 0) {
      r = b;
    } else if ((r = CompanyMakerRows(name, no, firstYM, payDay)) < 0) {
      ClDataAcr::RollbackTrans(0x10);
    } else {
      const long c = ClDataAcr::CommitTrans(0x10);
      r = c < 0 ? c : 0;
    }
  }
  if (r == 0) r = making.Finish(name);
  if (r != 0) {
    // The half-made company is closed before it is taken away.
    ChangeCompany(previous > 0 && previous != no ? previous : -1);
    return r;
  }
  // Opened again so that the business state reads the new rows.
  if ((r = ChangeCompany(no)) != 0) return r;
  *number = no;
  return 0;
}

long ClInitiator::BackupCompany(const char* path) {
  long number = -1;
  _CLoginMgr::Instance()->GetCurrentData(&number);
  if (!m_sys || number <= 0 || !path || !*path) {
    ClMsgMgr::Instance()->SetDtlMsg("バックアップする会社データが開かれていません。");
    return -10007;
  }
  // The description carries the company's name, so that a restore can say
  // which company a file holds before anything is written.
  StCOMPINFO comp{};
  if (ClTblAcr::Instance()->GetCompInfo(&comp) != 0) ClMsgMgr::Instance()->SetDtlMsg("");
  const std::string description = std::string(kBackupMark) + comp.CompanyName;
  // A file of its own for each backup: earlier sets in it are replaced.
  return m_sys->Backup(number, 0, path, 0, 1, description.c_str());
}

namespace {
// The instance's own words name host paths and codes; the person is told
// what failed in the terms of the file they chose.
long Unreadable(const char* path) {
  ClMsgMgr::Instance()->SetDtlMsg(
      (std::string("「") + path + "」は読み込めるバックアップファイルではありません。").c_str());
  return -10109;
}
long NotRestored(const char* path) {
  ClMsgMgr::Instance()->SetDtlMsg(
      (std::string("「") + path + "」のバックアップを復元できませんでした。ファイルが壊れているか、"
                                  "会社データが他で使われています。")
          .c_str());
  return -10108;
}

// The point a backup file restores to: its newest full set and, after it,
// the newest differential of the same database built on it (a
// differential holds every change since its full backup, so it alone
// completes it).
struct LastPoint {
  long position = 0;
  long differential = 0;
  std::string dbName;       // the database the full set was taken from
  std::string description;  // the full set's
  double made = 0;          // when the point's last set was made
};
long ReadLastPoint(_CSysDB* sys, const char* path, LastPoint* p) {
  long sets = 0;
  _SBKUPLIST* list = nullptr;
  if (sys->BackupList(0, path, &sets, &list) != 0) return Unreadable(path);
  long fullAt = -1;
  for (long i = 0; i < sets; ++i)
    if (list[i].type == 0) p->position = list[i].position, fullAt = i;
  long diffAt = -1;
  for (long i = sets - 1; p->position > 0 && i > fullAt && diffAt < 0; --i)
    if (list[i].type == 1 && std::strcmp(list[i].dbName, list[fullAt].dbName) == 0 &&
        sys->CheckBackupAdjustment(path, static_cast<short>(p->position), path,
                                   static_cast<short>(list[i].position)) == 0)
      diffAt = i;
  if (fullAt >= 0) {
    p->dbName = list[fullAt].dbName;
    p->description = list[fullAt].text;
    p->made = list[diffAt >= 0 ? diffAt : fullAt].finishDate;
  }
  if (diffAt >= 0) p->differential = list[diffAt].position;
  CoTaskMemFree(list);
  ClMsgMgr::Instance()->SetDtlMsg("");  // a differential passed over is no failure
  if (p->position <= 0) {
    ClMsgMgr::Instance()->SetDtlMsg("バックアップファイルに全体バックアップのセットがありません。");
    return -10109;
  }
  return 0;
}

// The company name a set's description carries ("" for files of earlier
// versions): between the mark and the database name the instance adds.
std::string NameInDescription(const LastPoint& p) {
  const std::string& d = p.description;
  const std::string tail = " " + p.dbName;
  const size_t mark = std::strlen(kBackupMark);
  if (d.size() < mark + tail.size() || d.compare(0, mark, kBackupMark) != 0 ||
      d.compare(d.size() - tail.size(), tail.size(), tail) != 0)
    return {};
  return d.substr(mark, d.size() - mark - tail.size());
}

// The company number of a database name of the prefix; 0 for another.
long NumberOf(const std::string& dbName, const char* prefix) {
  const size_t n = std::strlen(prefix ? prefix : "");
  if (!n || dbName.size() <= n || strncasecmp(dbName.c_str(), prefix, n) != 0) return 0;
  long no = 0;
  for (size_t i = n; i < dbName.size(); ++i) {
    if (dbName[i] < '0' || dbName[i] > '9' || no > 100000) return 0;
    no = no * 10 + (dbName[i] - '0');
  }
  return no;
}

// Beside the company's database file, where the start looks for one that
// a killed restore left.
std::string SafetyCopyOf(_CSysDB* sys, long number) {
  return std::string(_CSysMngDB::DBInfoOf(sys->SrvDBName(), number).dataPath) + ".safety";
}

std::vector<_SSRVDBINFO> Catalogue(_CSysMngDB* mng) {
  std::vector<_SSRVDBINFO> all;
  if (mng->Ready() != 0) return all;
  for (_SSRVDBINFO e{}; mng->MoveNext(&e) == 0; e = {}) all.push_back(e);
  mng->Finish();
  ClMsgMgr::Instance()->SetDtlMsg("");  // the end of the rows
  return all;
}
}  // namespace

long ClInitiator::InspectBackup(const char* path, BackupOf* of) {
  if (!m_sys || !m_mng || !path || !*path || !of) return -10007;
  *of = BackupOf{};
  LastPoint point;
  if (long r = ReadLastPoint(m_sys, path, &point)) return r;
  of->made = point.made;
  // The same company is the one of the set's number and name; a file that
  // names its company is also that of the company of that name under
  // another number (a backup from another computer), and one that names
  // none (an earlier version's) that of its number.
  const std::string name = NameInDescription(point);
  const long no = NumberOf(point.dbName, m_sys->SrvDBName());
  const std::vector<_SSRVDBINFO> all = Catalogue(m_mng);
  const _SSRVDBINFO* match = nullptr;
  for (const _SSRVDBINFO& e : all)
    if (e.companyNo == no && (name.empty() || name == e.text1)) match = &e;
  for (const _SSRVDBINFO& e : all)
    if (!match && !name.empty() && name == e.text1) match = &e;
  if (match) {
    of->number = match->companyNo;
    std::snprintf(of->name, sizeof of->name, "%s", match->text1);
  }
  return 0;
}

long ClInitiator::RestoreCompany(const char* path, long* number, long overwrite) {
  if (!m_sys || !m_mng || !path || !*path || !number) return -10007;
  LastPoint point;
  if (long r = ReadLastPoint(m_sys, path, &point)) return r;
  if (overwrite > 0) return RestoreOver(path, point.position, point.differential, overwrite, number);
  long count = 0;
  _SBKUPFILELIST* files = nullptr;
  if (m_sys->BackupFileList(0, path, point.position, &count, &files) != 0) return Unreadable(path);
  std::vector<_SBKUPFILELIST> moves(files, files + count);
  CoTaskMemFree(files);
  // The backup goes into a database of its own under a new number; the
  // open company stays open until that has worked.
  Making making(m_mng);
  if (long r = making.Reserve("復元データ")) return r;
  const long no = making.no;
  const _SDBINFO& info = making.info;
  for (_SBKUPFILELIST& f : moves) {
    size_t n = std::strlen(f.physicalName);
    bool log = n >= 4 && strcasecmp(f.physicalName + n - 4, ".ldf") == 0;
    std::snprintf(f.physicalName, sizeof f.physicalName, "%s", log ? info.logPath : info.dataPath);
  }
  // The full set waits (no recovery) for its differential when there is one.
  if (m_sys->Restore(no, 0, path, point.differential ? 0 : 1, point.position, count, moves.data(), 0) != 0)
    return NotRestored(path);
  if (point.differential && m_sys->Restore(no, 0, path, 1, point.differential, count, moves.data(), 0) != 0)
    return NotRestored(path);
  std::string name = RestoredName(m_sys, info.dbName);
  if (long r = making.Finish(name.empty() ? "復元データ" : name.c_str())) return r;
  long previous = -1;
  _CLoginMgr::Instance()->GetCurrentData(&previous);
  if (long r = ChangeCompany(no); r != 0) {
    // A restored company that does not open is taken away again.
    ChangeCompany(previous > 0 ? previous : -1);
    making.Abandon();
    return r;
  }
  *number = no;
  return 0;
}

long ClInitiator::RestoreOver(const char* path, long position, long differential, long target, long* number) {
  bool known = false;
  for (const _SSRVDBINFO& e : Catalogue(m_mng)) known = known || e.companyNo == target;
  if (!known) {
    ClMsgMgr::Instance()->SetDtlMsg("上書きする会社データが見つかりません。");
    return -10007;
  }
  long previous = -1;
  _CLoginMgr::Instance()->GetCurrentData(&previous);
  // Nothing of this program may hold the database while it is replaced.
  if (previous == target) ChangeCompany(-1);
  auto reopen = [&] { ChangeCompany(previous > 0 ? previous : -1); };
  // The safety copy: the company as it is, kept until the restore has
  // succeeded.
  const std::string safety = SafetyCopyOf(m_sys, target);
  if (long r = m_sys->Backup(target, 0, safety.c_str(), 0, 1, kBackupMark); r != 0) {
    DeleteFile(safety.c_str());
    reopen();
    return r;
  }
  // Without MOVE the sets go into the files of the database they replace.
  long r = 0;
  if (m_sys->Restore(target, 0, path, differential ? 2 : 3, position, 0, nullptr, 0) != 0 ||
      (differential && m_sys->Restore(target, 0, path, 1, differential, 0, nullptr, 0) != 0))
    r = NotRestored(path);
  if (r == 0 && (r = ChangeCompany(target)) != 0) ChangeCompany(-1);
  if (r != 0) {
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    PutBackSafetyCopy(target);
    ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
    reopen();
    return r;
  }
  DeleteFile(safety.c_str());
  *number = target;
  return 0;
}

// A restore over a company that was killed left the company half
// replaced and its safety copy beside it: the copy goes back.
void ClInitiator::PutBackSafetyCopies() {
  std::vector<std::string> lines;
  for (const _SSRVDBINFO& e : Catalogue(m_mng)) {
    if (!PathFileExists(SafetyCopyOf(m_sys, e.companyNo).c_str())) continue;
    const long r = PutBackSafetyCopy(e.companyNo);
    lines.push_back(std::string(r == 0 ? "OK" : "NG") + " :復元前の会社データへの復帰(" + e.text1 + ")");
    if (r != 0) lines.push_back(std::string("DTL:\n") + ClMsgMgr::Instance()->GetDtlMsg());
    // The clerk learns which company went back, and why, before anything
    // else of the start.
    ClMsgMgr::Instance()->DispNmlMsg(nullptr, r == 0 ? 10625 : 10626, nullptr, e.text1);
  }
  AppendStartLog(lines);
}

long ClInitiator::PutBackSafetyCopy(long number) {
  const std::string safety = SafetyCopyOf(m_sys, number);
  const long r = m_sys->Restore(number, 0, safety.c_str(), 3, 1, 0, nullptr, 0);
  if (r == 0) DeleteFile(safety.c_str());
  return r == 0 ? 0 : NotRestored(safety.c_str());
}

namespace {
// The engine's own codes (HRESULTs) become the operation's message id; the
// engine has put its detail to the message manager already.
long AsMessage(long r, long id) { return r < -100000 || r > 0 ? id : r; }
}  // namespace

namespace {
// The import only inserts; a new company already holds its standard rows
// (definitions, work group 1), which the file's rows would collide with.
long EmptyCompanyTables(const _CSysSrvDB& company) {
  IZAMDatabase* db = nullptr;
  company.GetDataObject(&db);
  if (!db) return -10209;
  size_t count = 0;
  const expcat::Layout* const* layouts = expcat::Current(&count);
  try {
    db->BeginTrans();
    for (size_t i = 0; i < count; ++i)
      db->Execute(_bstr_t((std::string("DELETE FROM ") + layouts[i]->table).c_str()));
    db->CommitTrans();
  } catch (const _com_error& e) {
    db->raw_RollbackTrans();
    ClMsgMgr::Instance()->SetDtlMsg(static_cast<const char*>(e.Description()));
    return -10209;
  }
  return 0;
}
}  // namespace

long ClInitiator::ExportCompany(const char* path, const char* comment, ClScaleDlg* dialog) {
  long number = -1;
  _CLoginMgr::Instance()->GetCurrentData(&number);
  if (!m_srv || number <= 0 || !path || !*path) {
    ClMsgMgr::Instance()->SetDtlMsg("エクスポートする会社データが開かれていません。");
    return -10210;
  }
  long r = m_srv->Export(0, path, comment ? comment : "", dialog);
  return r == 0 ? 0 : AsMessage(r, -10210);
}

namespace {
ClInitiator::ImportLayoutPass g_importLayoutPass = nullptr;

// The registered layout pass on the new company, which is made the data
// manager's current company meanwhile; the open one is put back after.
long ImportLayoutOn(_CSysSrvDB& target, long version) {
  IZAMDatabase* db = nullptr;
  target.GetDataObject(&db);
  if (!db) return -10209;
  _CDataMgr* data = _CDataMgr::Instance();
  _CSysSrvDB* heldSrv = data->GetSysSrvDBObject();
  IZAMDatabase* heldConn = data->GetConnection(1);
  if (heldConn) heldConn->AddRef();
  data->SetSysSrvDBObject(&target, db);
  const long r = g_importLayoutPass(version);
  data->SetSysSrvDBObject(heldSrv, heldConn);
  if (heldConn) heldConn->Release();
  return r;
}
}  // namespace

void ClInitiator::SetImportLayoutPass(ImportLayoutPass pass) { g_importLayoutPass = pass; }

long ClInitiator::InspectExport(const char* path, StEXPSURVEY* survey) {
  if (!path || !*path || !survey) return -10007;
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  std::string p = path;
  const long r = engine.Survey(p.data(), survey);
  // A newer version's file is refused as such, whatever tables it brings
  // that this version does not know.
  if (survey->head.version > ClEnvMgr::kSrvSchema) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    return -11714;
  }
  return AsMessage(r, -10209);
}

long ClInitiator::ImportCompany(const char* path, ClScaleDlg* dialog, long* number) {
  if (!m_sys || !m_mng || !path || !*path || !number) return -10007;
  StEXPSURVEY survey{};
  if (long r = InspectExport(path, &survey)) return r;
  const StEXPHEAD& head = survey.head;
  const bool layoutPass = g_importLayoutPass && head.version >= 40000 && head.version < 200100;
  Making making(m_mng);
  if (long r = making.Reserve("インポートデータ")) return r;
  if (long r = making.CreateEmpty()) return r;
  const long no = making.no;
  long previous = -1;
  _CLoginMgr::Instance()->GetCurrentData(&previous);
  _CSysSrvDB target;
  long r = target.Open(m_mng, no);
  if (r == 0) r = EmptyCompanyTables(target);
  if (r == 0) {
    r = AsMessage(target.Import((layoutPass ? 1 : 0) | 2, path, dialog), -10209);
    if (r == 0 && layoutPass) r = ImportLayoutOn(target, head.version);
    target.Close(0);
  }
  m_mng->SetCurSrvDB(previous);
  if (r != 0) return r;
  std::string name = RestoredName(m_sys, making.info.dbName);
  if ((r = making.Finish(name.empty() ? "インポートデータ" : name.c_str()))) return r;
  if ((r = ChangeCompany(no)) != 0) {
    ChangeCompany(previous > 0 ? previous : -1);
    making.Abandon();
    return r;
  }
  *number = no;
  return 0;
}
