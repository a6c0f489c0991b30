// The conversion of an installation's management database and of each of
// its companies into new databases of this program's instance: the users,
// menus and eras with the management steps, then per company a database
// made, registered and filled table by table in one transaction over both
// databases, and its layout steps. Every database name is written to the
// journal before the database is made, so that a run killed mid-way
// leaves nothing the next start does not remove. A failure drops every
// new database; the source is only ever read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ClConvInfo.h"
#include "ConvJournal.h"
#include "ClConvTblReader.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTblAcr.h"
#include "db/sqltext.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeGates.h"
#include "upgrade/UpgradeSteps.h"
#include "win/dataroot.h"
#include "win/globalmem.h"

namespace {
constexpr char kConvCompaniesHead[] = "コンバート元の %ld 社中 %ld 社目のデータをコンバート中です。\n";

void ConvCompaniesProgress(ClScaleDlg* dlg, long count, long n, const char* what, long pos) {
  if (!dlg) return;
  char head[160];
  std::snprintf(head, sizeof head, kConvCompaniesHead, count, n);
  dlg->DispScaleMsg((std::string(head) + what).c_str());
  if (pos >= 0) dlg->DispScale(pos);
}

// The tables of a company in the order of their copy: a progress text
// opens a section; `min` the source version a table needs; `dlg` whether
// the copy gets the progress dialog.
struct ConvCompanyTable {
  const char* section;
  long pos;
  const char* table;
  long min;
  bool dlg;
};
constexpr ConvCompanyTable kConvCompanyTables[] = {
    {"各種マスター情報をコンバートしています。", 10, "SDBKT", 0, false},
    {nullptr, -1, "BUMNT", 0, false}, {nullptr, -1, "BANKT", 0, false}, {nullptr, -1, "SITNT", 0, false},
    {nullptr, -1, "AREAT", 0, false}, {nullptr, -1, "ITEMT", 0, false}, {nullptr, -1, "NOWDT", 0, false},
    {nullptr, -1, "SJIMT", 0, false}, {nullptr, -1, "IMDTT", 0, false}, {nullptr, -1, "HISTT", 0, false},
    {nullptr, -1, "HTDTT", 0, false}, {nullptr, -1, "WKCLT", 0, false}, {nullptr, -1, "WKDTT", 0, false},
    {nullptr, -1, "RESNT", 0, false},
    {"支給グループ情報をコンバートしています。", 15, "PCLDT", 0, false},
    {nullptr, -1, "PCNTT", 0, false}, {nullptr, -1, "BCLDT", 0, false}, {nullptr, -1, "BCNTT", 0, false},
    {nullptr, -1, "NCNTT", 0, false}, {nullptr, -1, "GITMT", 0, false},
    {"就業グループ情報をコンバートしています。", 20, "SGRPT", 0, false},
    {nullptr, -1, "SSTDT", 0, false}, {nullptr, -1, "STDTT", 0, false}, {nullptr, -1, "STDFT", 0, false},
    {nullptr, -1, "STDST", 0, false},
    {"就業カレンダー情報をコンバートしています。", 25, "GCALT", 0, false},
    {nullptr, -1, "SGSWT", 0, false}, {nullptr, -1, "SGSDT", 0, false},
    {"レイアウト情報をコンバートしています。", 30, "MLAYT", 0, false},
    {nullptr, -1, "SMDGT", 0, false}, {nullptr, -1, "SMD2T", 50000, false}, {nullptr, -1, "SSETT", 0, false},
    {nullptr, -1, "BSETT", 0, false}, {nullptr, -1, "PRIFT", 0, false},
    {"会社マスター情報をコンバートしています。", 35, "COMPT", 0, false},
    {"社員情報をコンバートしています。", 40, "SHEDT", 0, true},
    {"社員情報をコンバートしています。", 45, "SSKJT", 0, true},
    {nullptr, -1, "SPICT", 0, true},
    {"社員情報をコンバートしています。", 50, "SSIMT", 0, true},
    {nullptr, -1, "SZANT", 60100, true},
    {"給与情報をコンバートしています。", 55, "PHEDT", 0, true},
    {"給与情報をコンバートしています。", 60, "PSKJT", 0, true},
    {nullptr, -1, "PKINT", 0, true}, {nullptr, -1, "PBNKT", 0, true}, {nullptr, -1, "PZANT", 60100, true},
    {"賞与情報をコンバートしています。", 65, "BHEDT", 0, true},
    {nullptr, -1, "BSKJT", 0, true}, {nullptr, -1, "BKINT", 0, true}, {nullptr, -1, "BBNKT", 0, true},
    {"年調情報をコンバートしています。", 70, "NDATT", 0, true},
    {nullptr, -1, "NBNKT", 0, true}, {nullptr, -1, "NHKKT", 60000, true}, {nullptr, -1, "NTLKT", 60000, true},
    {nullptr, -1, "NHUYT", 60000, true},
    {"就業情報をコンバートしています。", 75, "SKINT", 0, true},
    {nullptr, -1, "SKNTT", 0, true}, {nullptr, -1, "SREGT", 0, true},
    {"就業情報をコンバートしています。", 80, "SWCLT", 0, true},
    {"就業情報をコンバートしています。", 85, "SWODT", 0, true},
    {nullptr, -1, "SDUTT", 0, true}, {nullptr, -1, "TRANT", 0, true}, {nullptr, -1, "CMPRT", 0, true},
    {"その他情報をコンバートしています。", 95, "SINFT", 0, false},
    {nullptr, -1, "SDETT", 0, false}, {nullptr, -1, "DLGIT", 0, false}, {nullptr, -1, "KAIST", 0, false},
    {nullptr, -1, "SKDAT", 0, false}, {nullptr, -1, "GHDAT", 0, false}, {nullptr, -1, "KFUYT", 0, false},
    {nullptr, -1, "SCDLT", 0, false}, {nullptr, -1, "TIMET", 0, false}, {nullptr, -1, "TMEST", 60100, true},
    {nullptr, -1, "HRHST", 70000, true}, {nullptr, -1, "ODATT", 80000, true}, {nullptr, -1, "DKKST", 100000, true},
    {nullptr, -1, "TKINT", 100000, true}, {nullptr, -1, "MNHTT", 110100, true}, {nullptr, -1, "MNLGT", 110100, true},
    {nullptr, -1, "LGDT", 50000, true}, {nullptr, -1, "NT11T", 160000, true}, {nullptr, -1, "NT12T", 160000, true},
    {nullptr, -1, "NT21T", 160000, true}, {nullptr, -1, "NT22T", 160000, true}, {nullptr, -1, "NT23T", 160000, true},
    {nullptr, -1, "NT31T", 160000, true}, {nullptr, -1, "NT32T", 160000, true}, {nullptr, -1, "NT33T", 160000, true},
    {nullptr, -1, "NT34T", 160000, true}, {nullptr, -1, "NT35T", 160000, true}, {nullptr, -1, "NT36T", 160000, true},
    {nullptr, -1, "NT41T", 160000, true}, {nullptr, -1, "NT51T", 160000, true}, {nullptr, -1, "NT61T", 160000, true},
    {nullptr, -1, "NT71T", 160000, true}, {nullptr, -1, "NSUMT", 190000, true},
};

std::string ConvJournalPath() { return wp::DataRoot() + "/settings/convert.journal"; }

std::string ConvCompaniesSrvName(long n) {
  _SDBINFO info{};
  _CDataMgr::Instance()->NewDBInfo(n, &info);
  return info.dbName;
}
}  // namespace

namespace convjournal {
namespace {
constexpr const char kFileTag[] = "file\t";
std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  std::ifstream in(ConvJournalPath());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace
long Append(const std::string& db, const std::string& dataPath, const std::string& logPath) {
  const std::string path = ConvJournalPath();
  ::mkdir((wp::DataRoot() + "/settings").c_str(), 0700);  // there already on a prepared root
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    ClMsgMgr::Instance()->SetDtlMsg(("convert.journal: " + std::string(std::strerror(errno))).c_str());
    return -10100;
  }
  std::string line = db + "\n";
  for (const std::string* f : {&dataPath, &logPath})
    if (!f->empty()) line += kFileTag + *f + "\n";
  const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ClMsgMgr::Instance()->SetDtlMsg("convert.journal: 書き込めません。");
    return -10100;
  }
  return 0;
}
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const std::string& line : Lines())
    if (line.rfind(kFileTag, 0) != 0) names.push_back(line);
  return names;
}
std::vector<std::string> Files() {
  std::vector<std::string> files;
  for (const std::string& line : Lines())
    if (line.rfind(kFileTag, 0) == 0) files.push_back(line.substr(sizeof kFileTag - 1));
  return files;
}
bool Exists() { return ::access(ConvJournalPath().c_str(), F_OK) == 0; }
void Remove() { ::unlink(ConvJournalPath().c_str()); }
}  // namespace convjournal

long ClDataConvertProc::ConvertMngDB(long s) {
  if (!m_reader) return -10007;
  if (long r = ClDataAcr::BeginTrans(1); r < 0) return r;
  auto fail = [](long r) {
    ClDataAcr::RollbackTrans(1);
    return r;
  };
  for (const char* t : {"KRYST", "KRWST", "KKANT", "KSYKT", "KMNKT", "KGENT", "KSDLT"})
    if (long r = CopyTable(0, t, s, 0, 0, nullptr); r < 0) return fail(r);
  // The users in the layout of their version (the user id first and
  // the current company at 102 in every one).
  HGLOBAL block = nullptr;
  int32_t count = 0;
  const char* kind = convreader::KindForVersion("KRYST", static_cast<int32_t>(s));
  const convreader::KindDesc* desc = *kind ? convreader::FindKindDesc(kind) : nullptr;
  const convreader::HolderOps* ops = desc ? convreader::HolderOpsOfSlot(desc->Slot) : nullptr;
  if (!ops) {
    ClMsgMgr::Instance()->SetDtlMsg("KRYST:利用者マスターの読み込み");
    return fail(-10100);
  }
  const size_t stride = static_cast<size_t>(ops->rowSize);
  if (long r = m_reader->ReadMngKind(m_zamMngDB, "KRYST", kind, &block, &count)) return fail(r);
  const auto* rows = block ? static_cast<const unsigned char*>(GlobalLock(block)) : nullptr;
  ClDataAcr acr;
  long r = 0;
  for (int32_t i = 0; rows && i < count && r >= 0; ++i) {
    const unsigned char* row = rows + i * stride;
    char user[21] = {};
    std::memcpy(user, row, sizeof user - 1);
    int32_t current = 0;
    std::memcpy(&current, row + 102, 4);
    long number = -1;
    for (long k = 1; const StCONVCOMPINFO* e = CompanyEntry(k); ++k)
      if (e->KyuCompanyId == current) {
        number = k;
        break;
      }
    const std::string id = wpdb::SqlQuoted(user);
    char sql[160];
    std::snprintf(sql, sizeof sql, "UPDATE KRYST SET KRYST_CurrentKaisyaNo = %ld WHERE KRYST_UserID = '%s'", number,
                  id.c_str());
    r = acr.CallSQLWrite(0, sql, 0);
  }
  if (block) GlobalUnlock(block), GlobalFree(block);
  if (r < 0) return fail(r);
  if ((r = ConvMngSteps(s, 1)) < 0) return fail(r);
  if ((r = ClDataAcr::CommitTrans(1)) < 0) return fail(r);
  return 0;
}

long ClDataConvertProc::UpdateNumbering(long n) {
  StKKDKINFO k{};
  k.SchemaVersion = static_cast<int32_t>(ClEnvMgr::kMngSchema);
  k.LastDBNo = static_cast<int32_t>(n);
  if (long r = ClTblAcr::Instance()->UpdateKkdkInfo(&k, 0); r < 0) {
    m_reader->SetProgressMsg("KKDKP", 2);
    return r;
  }
  return 0;
}

long ClDataConvertProc::InsertCatalogEntry(long n) {
  const StCONVCOMPINFO* e = CompanyEntry(n);
  if (!e) return -10007;
  StKDBKINFO k{};
  k.CompanyId = static_cast<int32_t>(n);
  std::memcpy(k.Text1, e->Name, sizeof k.Text1);
  std::snprintf(k.Physical_DB_Name, sizeof k.Physical_DB_Name, "%s", ConvCompaniesSrvName(n).c_str());
  std::memcpy(k.Logical_DB_Name, e->Origin == 0 ? e->KyuLogName : e->QelLogName, sizeof k.Logical_DB_Name);
  std::memcpy(k.Biko, e->Remarks, sizeof k.Biko);
  if (long r = ClTblAcr::Instance()->InsertKdbkInfo(&k, 0); r < 0) {
    m_reader->SetProgressMsg("KDBKP", 2);
    return r;
  }
  return 0;
}

long ClDataConvertProc::InsertCatalogFiles(long n) {
  _SDBINFO info{};
  _CDataMgr::Instance()->NewDBInfo(n, &info);
  for (int32_t type : {0, 1}) {
    StKDBXINFO x{};
    x.KDBKT_CompanyId = static_cast<int32_t>(n);
    x.FileType = type;
    x.ExtentNo = 1;
    std::snprintf(x.RonriFileName, sizeof x.RonriFileName, type ? "SRVDB%03ld001L" : "SRVDB%03ld001", n);
    std::snprintf(x.FilePath, sizeof x.FilePath, "%s", type ? info.logPath : info.dataPath);
    if (long r = ClTblAcr::Instance()->InsertKdbxInfo(&x, 0); r < 0) {
      ClMsgMgr::Instance()->SetDtlMsg("DBエクステントのデータ書き込み");
      return r;
    }
  }
  return 0;
}

long ClDataConvertProc::RegisterCompanyDB(long n) {
  if (long r = UpdateNumbering(n)) return r;
  if (long r = InsertCatalogEntry(n)) return r;
  return InsertCatalogFiles(n);
}

long ClDataConvertProc::DropNewCompanyDB(long n) {
  _CDataMgr* data = _CDataMgr::Instance();
  _CSysMngDB* mng = data->GetSysMngDBObject();
  _CSysDB* sys = data->GetSysDBObject();
  if (!mng || !sys) return -10007;
  _SDBINFO info{};
  data->NewDBInfo(n, &info);
  long exists = 0;
  if (sys->Check(info.dbName, &exists) == 0 && !exists) return 0;  // never made, or gone already
  _CSysSrvDB srv;
  int changed = 0;
  srv.ChangeUserMode(mng, info.dbName, _CSysDB::SingleUser, &changed);
  const long r = srv.DropDB(mng, n, &info);
  if (r != 0 && changed) {
    int again = 0;
    srv.ChangeUserMode(mng, info.dbName, _CSysDB::MultiUser, &again);
  }
  return r;
}

long ClDataConvertProc::DropNewCompanyDBs(long n) {
  // Every one is tried; the first failure is what the caller hears.
  long first = 0;
  for (long k = 1; k <= n; ++k)
    if (long r = DropNewCompanyDB(k); r != 0 && first == 0) first = r;
  return first;
}

long ClDataConvertProc::ConvertCompany(long n, long count, ClScaleDlg* dlg, long mode) {
  const StCONVCOMPINFO* e = CompanyEntry(n);
  if (!e || !m_reader) return -10007;
  if (mode == 0 || mode == 1) {
    char catalog[64];
    std::snprintf(catalog, sizeof catalog, "%s", e->KyuPhysName);
    if (mode == 1)
      if (long r = RestoredTwinName(e->KyuPhysName, catalog, sizeof catalog)) return r;
    if (long r = OpenSrvConnection(&m_zamSrvDB, m_zamServer, catalog)) return r;
  }
  // The source connection is closed on every way out.
  struct Closer {
    ClDataConvertProc* p;
    ~Closer() { p->CloseSrvConnection(&p->m_zamSrvDB, 1); }
  } closer{this};
  const long s = GetZamSchemaVer();
  ClLogMgr* log = ClLogMgr::Instance();
  char text[32];
  log->SetArray("給");
  VersionText(ProductVersionOf(s), text, sizeof text);
  log->SetArray(text);
  VersionText(s, text, sizeof text);
  log->SetArray(text);
  if (long r = log->InsertLogData(12110, 32000, 5, 0, 0); r < 0) return r;
  ConvCompaniesProgress(dlg, count, n, "各種マスター情報をコンバートしています。", 10);
  long q = 0;
  {
    HGLOBAL block = nullptr;
    int32_t rows = 0;
    if (long r = m_reader->ReadMngKind(m_zamSrvDB, "SDBKT", "SDBKA", &block, &rows)) return r;
    if (block && rows > 0) {
      int32_t v = 0;
      std::memcpy(&v, static_cast<const char*>(GlobalLock(block)) + 31, 4);
      q = v;
    }
    if (block) GlobalUnlock(block), GlobalFree(block);
  }
  for (const ConvCompanyTable& t : kConvCompanyTables) {
    if (q < t.min) continue;
    if (t.section) ConvCompaniesProgress(dlg, count, n, t.section, t.pos);
    long r = t.dlg ? CopyTable(1, t.table, q, n, count, dlg) : CopyTable(1, t.table, q, 0, 0, nullptr);
    // The dependants of an older layout: a source open or read failure
    // only is tried once more as of 7.00.00 (nothing of the first try was
    // written); a write failure is the company's.
    if (r == -10100 && std::strcmp(t.table, "KFUYT") == 0 && !m_copyWriteFailed) {
      const std::string first = ClMsgMgr::Instance()->GetDtlMsg();
      r = CopyTable(1, t.table, 70000, 0, 0, nullptr);
      ClMsgMgr::Instance()->SetDtlMsg(r < 0 ? first.c_str() : "");
    }
    if (r < 0) return r;
  }
  if (long r = FillPayPeriod(n); r < 0) return r;
  if (long r = SaveConvSrcVersion(q, 0); r < 0) return r;
  if (long r = StampCompanyVersion(); r < 0) return r;
  // The steps ask the business state for the company's months: the
  // copied company is the open one while they run.
  struct Business {
    Business(long n, const char* name) { ClGyomuMgr::Instance()->SetCompany(n, name); }
    ~Business() { ClGyomuMgr::Instance()->SetCompany(-1, nullptr); }
  } business(n, e->Name);
  if (long r = ClGyomuMgr::Instance()->Refresh(); r < 0) return r;
  int flag = 0;
  for (const convupg::GateRow* row : convupg::GatedRows(static_cast<int32_t>(q), convupg::kPerCompany)) {
    const long r = convupg::RunGatedStep(*this, *row, static_cast<int32_t>(q), &flag);
    if (std::strcmp(row->step, "ChkFuyoTenyuryoku") == 0) continue;  // its result is advice
    if (r < 0) {
      if (row->gate == convupg::Gate::Exactly && row->bound == 70100) ClMsgMgr::Instance()->SetDtlMsg("");
      return r;
    }
  }
  return 0;
}

long ClDataConvertProc::RestoredTwinName(const char* name, char* out, size_t size) {
  if (out && size) *out = 0;
  // The restored twin carries the number at positions 12 to 14.
  if (!name || !out || std::strlen(name) < 14) {
    ClMsgMgr::Instance()->SetDtlMsg("コンバート元の会社データベース名が正しくありません。");
    return -10007;
  }
  std::snprintf(out, size, "KWENSRVDBBKUP%.3s", name + 11);
  return 0;
}

long ClDataConvertProc::StampCompanyVersion() {
  char sql[96];
  std::snprintf(sql, sizeof sql, "UPDATE SDBKT SET SDBKT_SchemaVersion = %ld, SDBKT_Text1 = ''", ClEnvMgr::kSrvSchema);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, sql, 0);
}

long ClDataConvertProc::ConvertCompanies(ClScaleDlg* dlg, long code, long mode) {
  _CDataMgr* data = _CDataMgr::Instance();
  const long count = CompanyCount();
  long previous = -1;
  for (long n = 1; n <= count; ++n) {
    ConvCompaniesProgress(dlg, count, n, "データベースを作成しています。", 0);
    _SDBINFO info{};
    data->NewDBInfo(n, &info);
    auto dropAll = [&](long upTo, long r) {
      data->ChangeDB(previous, -1);
      DropNewCompanyDBs(upTo);
      return r;
    };
    // A database of the name that stood before the conversion is neither
    // named in the journal nor made over: the clean-up would drop it.
    long exists = 0;
    _CSysDB* sys = data->GetSysDBObject();
    if (long r = sys ? sys->Check(info.dbName, &exists) : -10007) return dropAll(n - 1, r);
    if (exists) {
      ClMsgMgr::Instance()->SetDtlMsg((std::string("データベース「") + info.dbName + "」は既にあります。").c_str());
      return dropAll(n - 1, -10200);
    }
    if (long r = convjournal::Append(info.dbName, info.dataPath, info.logPath)) return dropAll(n - 1, r);
    if (long r = data->SrvDBMake(info.dataPath, info.logPath, n)) return dropAll(n - 1, r);
    m_madeCompanies = n;
    ConvCompaniesProgress(dlg, count, n, "データベースを開いています。", 5);
    if (long r = data->ChangeDB(previous, n)) return dropAll(n, r);
    previous = n;
    if (long r = ClDataAcr::BeginTrans(17); r < 0) return dropAll(n, r);
    auto undo = [&](long r) {
      ClDataAcr::RollbackTrans(17);
      return dropAll(n, r);
    };
    if (long r = RegisterCompanyDB(n)) return undo(r);
    long r = code > 0 ? ConvertCompany(n, count, dlg, mode) : MergeInstalledCompany(n, count, dlg, mode);
    if (r >= 0) r = NoteTaxOffice(n);
    if (r < 0) {
      FreeMergeList();
      return undo(r);
    }
    if (long c = ClDataAcr::CommitTrans(17); c < 0) return undo(c);
    if (dlg) dlg->DispScale(100);
    _SSRVDBINFO rec{};
    if (data->SearchSrvDbRec(&rec) == 1) {
      rec.companyNo = static_cast<int32_t>(n);
      std::snprintf(rec.physicalName, sizeof rec.physicalName, "%s", ConvCompaniesSrvName(n).c_str());
      data->SetSrvDbRec(&rec);
    }
    if (_CSysDB* sys = data->GetSysDBObject()) sys->ShrinkDataBase(info.dbName);
  }
  return data->ChangeDB(previous, -1);
}

void ClDataConvertProc::FreeMergeList() {
  for (INT_PTR i = 0; i < m_mergeList.GetSize(); ++i) std::free(m_mergeList.GetAt(i));
  m_mergeList.RemoveAll();
}

void ClDataConvertProc::ShowDoneMessage(CWnd* parent) {
  bool personnelOnly = false;
  for (long i = 1; const StCONVCOMPINFO* e = CompanyEntry(i); ++i)
    personnelOnly = personnelOnly || (e->KyuCompanyId == 0 && e->QelCompanyId != 0);
  const CString notes = ConvNotesText();
  ClMsgMgr::Instance()->DispNmlMsg(parent, personnelOnly ? 32002 : 32001, static_cast<const char*>(notes));
}
