// The import side of the merged conversion: the older products' export
// files loaded into the two temporary databases of the program's own
// instance (made when missing, written through connections of their own),
// read back through the worker's read-only connections by the merged
// conversion's driver, and emptied again whichever way the import ends;
// the outer header of a payroll export file taken off its working copy;
// the one company entry of an import.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClConvInfo.h"
#include "ClConvRecord.h"
#include "ClConvSQ.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClLKBforKvr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ExpCatalogue.h"
#include "_CDataMgr.h"
#include "_CSrvDBImpExp.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"

namespace {

const char* const kMergeImportZamTables[] = {
    "SDBKT", "COMPT", "NOWPT", "PCLDT", "PCNTT", "BCLDT", "BCNTT", "NCNTT", "BUMNT", "YAKUT", "BANKT",
    "SITNT", "AREAT", "ITEMT", "GITMT", "SHEDT", "SSKJT", "SHUYT", "PHEDT", "PSKJT", "PKINT", "PBNKT",
    "BHEDT", "BSKJT", "BKINT", "BBNKT", "NDATT", "NBNKT", "MLAYT", "LOGDT", "KAIST", "SKDAT", "GHDAT",
    "KFUYT", "SMDGT", "SCDLT", "SSETT", "BSETT", "TIMET", "PRIFT", "COM2T", "SHE2T", "PRI2T", "COM3T",
    "SINFT", "SDETT", "COM4T", "TME2T", "DLGIT", "NDA2T", "COM5T"};
const char* const kMergeImportQelTables[] = {
    "SDBKT", "COMPT", "NOWDT", "SGRPT", "SSTDT", "STDTT", "STDFT", "STDST", "GCALT", "SGSWT", "SGSDT", "BUMNT",
    "ITEMT", "IMDTT", "HISTT", "HTDTT", "SHEDT", "SSIMT", "SKINT", "SKNTT", "SREGT", "SWCLT", "SWODT", "SPICT",
    "WKCLT", "WKDTT", "RESNT", "LOGDT", "DLGIT", "SINFT", "SDETT", "TRANT", "CMPRT", "SDUTT"};

// Every table of the list emptied; a statement that fails is -10100 with
// the table named.
template <size_t N>
long MergeImportEmpty(IZAMDatabase* db, const char* const (&tables)[N]) {
  if (!db) return -10007;
  for (const char* t : tables) {
    const std::string sql = std::string("DELETE FROM ") + t;
    if (FAILED(db->raw_Execute(_bstr_t(sql.c_str()).GetBSTR(), 0, 0))) {
      wpcom::TakeErrorText();
      ClMsgMgr::Instance()->SetDtlMsg(t);
      return -10100;
    }
  }
  return 0;
}

constexpr const char kMergeImportZamDB[] = "KWENSRVDBTEMP";
constexpr const char kMergeImportQelDB[] = "KQELSRVDBTEMP";

bool MergeImportRun(IZAMDatabase* db, const std::string& sql) {
  if (SUCCEEDED(db->raw_Execute(_bstr_t(sql.c_str()).GetBSTR(), 0, 0))) return true;
  wpcom::TakeErrorText();
  return false;
}

// A writable connection of its own to a temporary database of the
// program's instance, next to the management database's: the database is
// made when missing, and so is each table of the product's format.
long MergeImportTempDB(const char* name, expcat::Format format, IZAMDatabase** out) {
  *out = nullptr;
  IZAMDatabase* mng = _CDataMgr::Instance()->GetConnection(0);
  if (!mng) return -10007;
  IZAMDatabase* db = nullptr;
  try {
    db = mng->CreateNewObject().Detach();
    db->Open(mng->GetConnectionString());
  } catch (const _com_error& e) {
    if (db) db->Release();
    ClMsgMgr::Instance()->SetDtlMsg(e.Error());
    return -10152;
  }
  const std::string use = std::string("USE [") + ClConvSQ::Bracketed(name) + "]";
  if (!MergeImportRun(db, use)) {
    char folder[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetDataPath(folder);
    const std::string data = std::string(folder) + name + ".mdf", log = std::string(folder) + name + ".ldf";
    CreateDirectory(folder, nullptr);
    bool made = false;
    if (FILE* f = wp::fopen_win(data.c_str(), "wb")) made = std::fclose(f) == 0;
    made = made && MergeImportRun(db, std::string("CREATE DATABASE [") + ClConvSQ::Bracketed(name) +
                                          "] ON (FILENAME = N'" + ClConvSQ::Quoted(data.c_str()) +
                                          "') ,(FILENAME = N'" + ClConvSQ::Quoted(log.c_str()) + "') FOR ATTACH");
    if (!made || !MergeImportRun(db, use)) {
      db->raw_Close();
      db->Release();
      ClMsgMgr::Instance()->SetDtlMsg((std::string(name) + " を作成できません。").c_str());
      return -10152;
    }
  }
  for (const std::string& ddl : expcat::TempTableDDL(format)) {
    // "CREATE TABLE NAME (...": a table already there is kept.
    const size_t at = std::strlen("CREATE TABLE ");
    const std::string table = ddl.substr(at, ddl.find(' ', at) - at);
    if (MergeImportRun(db, "SELECT COUNT(*) FROM " + table)) continue;
    if (!MergeImportRun(db, ddl)) {
      db->raw_Close();
      db->Release();
      ClMsgMgr::Instance()->SetDtlMsg(table.c_str());
      return -10152;
    }
  }
  *out = db;
  return 0;
}

// The temporary databases' writable connections: emptied and closed
// whichever way the import ends, so no personal data stays behind.
struct MergeImportTemps {
  ClDataConvertProc& proc;
  IZAMDatabase* zam = nullptr;
  IZAMDatabase* qel = nullptr;
  long Empty() {
    long r = 0;
    if (zam) r = proc.TruncateZamTempTables(0, zam);
    if (qel)
      if (long q = proc.DeleteQelTempTables(0, qel); r >= 0) r = q;
    return r;
  }
  ~MergeImportTemps() {
    Empty();
    for (IZAMDatabase* c : {zam, qel})
      if (c) c->raw_Close(), c->Release();
    proc.CloseSrvConnection(proc.PayrollSrvDB(), 1);
    proc.CloseSrvConnection(proc.PersonnelSrvDB(), 1);
  }
};

}  // namespace

static_assert(std::size(kMergeImportZamTables) == 51 && std::size(kMergeImportQelTables) == 34);

long ClDataConvertProc::TruncateZamTempTables(long, IZAMDatabase* db) {
  return MergeImportEmpty(db, kMergeImportZamTables);
}

long ClDataConvertProc::DeleteQelTempTables(long, IZAMDatabase* db) {
  return MergeImportEmpty(db, kMergeImportQelTables);
}

// The rest of the file after its outer header goes into a private file
// beside it (0600), which then takes the file's place: on any failure the
// file stays whole and no copy is left.
long ClDataConvertProc::StripExpHeader(_CSrvDBImpExp engine, const char* path) {
  if (!path) return -10007;
  CFile in;
  if (!in.Open(path, CFile::modeRead | CFile::shareExclusive)) return -11700;
  StEXPHEAD head;
  std::memset(&head, 0, sizeof head);
  const long h = engine.ReadExpHeaderInfo(&in, &head);
  if (h <= 0) {
    in.Close();
    return h == 0 ? 0 : h;
  }
  const std::string host = wp::ToHostPath(path);
  wp::PrivateFile out;
  if (host.empty() || !out.Open(host)) {
    in.Close();
    return -11700;
  }
  bool ok = true;
  try {
    char block[1024];
    for (UINT n; ok && (n = in.Read(block, sizeof block)) > 0;) ok = out.Write(block, n);
  } catch (CFileException* e) {
    e->Delete();
    ok = false;
  }
  in.Close();
  if (!ok || !out.Commit()) return -11700;  // a failed write leaves the file as it was
  return 1;
}

long ClDataConvertProc::MakeImportCompany(long fileKind) {
  if (!m_reader) return -10007;
  StCONVCOMPINFO entry;
  std::memset(&entry, 0, sizeof entry);
  entry.Origin = fileKind == 1 ? 1 : 0;
  entry.KyuCompanyId = fileKind == 1 ? 0 : 1;
  entry.QelCompanyId = fileKind == 0 ? 0 : 1;
  entry.CloseDay = 20, entry.PayDay = 25, entry.PayMonth = 0, entry.PayStandard = 1;
  if (long r = m_reader->CreateDatabases(2); r < 0) return r;
  const bool payroll = fileKind == 0 || fileKind == 2, personnel = fileKind == 1;
  const char* kind = payroll ? "COMPP" : personnel ? "COMP1" : nullptr;
  long r = 0;
  if (kind) {
    int32_t rows = 0;
    r = m_reader->OpenKind(payroll ? m_zamSrvDB : m_qelSrvDB, payroll ? 1 : 2, &rows, kind);
    if (r >= 0) r = m_reader->MoveNextKind(kind);
    if (r >= 0) {
      const void* row = m_reader->GetKindRecord(kind);
      if (!row) {
        r = -10007;
      } else if (payroll) {
        StConvCOMPP c;
        std::memcpy(&c, row, sizeof c);
        std::snprintf(entry.Name, sizeof entry.Name, "%s", c.CompanyName);
      } else {
        StConvCOMP1 c;
        std::memcpy(&c, row, sizeof c);
        std::snprintf(entry.Name, sizeof entry.Name, "%s", c.CompanyName);
      }
    }
    const long closed = m_reader->CloseKind(kind);
    if (r >= 0 && closed < 0) r = closed;
  }
  if (r >= 0) r = AppendCompanyEntry(entry);
  m_reader->ReleaseDatabases();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ImportConvert(long fileKind, const char* payrollFile, const char* personnelFile,
                                      long /*companyNo*/, ClScaleDlg* progress, long /*payrollVersion*/,
                                      long /*personnelVersion*/) {
  const bool payroll = fileKind == 0 || fileKind == 2, personnel = fileKind == 1 || fileKind == 2;
  if (!payroll && !personnel) return -10007;
  if ((payroll && !payrollFile) || (personnel && !personnelFile)) return -10007;
  char server[64] = {};
  ClEnvMgr::Instance()->GetSQLServer(server);
  MergeImportTemps temps{*this};
  if (payroll) {
    if (long r = MergeImportTempDB(kMergeImportZamDB, expcat::Format::Zam, &temps.zam)) return r;
    if (long r = TruncateZamTempTables(0, temps.zam); r < 0) return r;
  }
  if (personnel) {
    if (long r = MergeImportTempDB(kMergeImportQelDB, expcat::Format::Qel, &temps.qel)) return r;
    if (long r = DeleteQelTempTables(0, temps.qel); r < 0) return r;
  }
  IZAMRecordset* rs = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                              reinterpret_cast<void**>(&rs))) ||
      !rs)
    return -10100;
  IZAMRecordsetPtr holdRs(rs, false);
  std::string zamPath = payroll ? payrollFile : "", qelPath = personnel ? personnelFile : "";
  if (payroll) {
    _CSrvDBImpExp engine(temps.zam, rs, progress);
    if (long r = StripExpHeader(engine, zamPath.c_str()); r < 0) return r;
    int decoded = -1;
    {
      // Its reason for a -1, if it gives one, is the detail the clerk sees.
      ClMsgMgr::Instance()->SetDtlMsg("");
      ClLKBforKvr lkb;
      lkb.Load();
      decoded = lkb.Decode(progress ? progress->GetSafeHwnd() : nullptr, "", zamPath.c_str());
      lkb.Free();
    }
    if (decoded == -1) return -1;
    if (decoded == 1) return 1;
    if (engine.ImportZam(zamPath.data()) < 0) return -10100;
  }
  if (personnel) {
    _CSrvDBImpExp engine(temps.qel, rs, progress);
    if (engine.ImportQel(qelPath.data()) < 0) return -10100;
  }
  // The driver reads the loaded rows as it reads any source: read only.
  if (payroll)
    if (long r = OpenSrvConnection(&m_zamSrvDB, server, kMergeImportZamDB)) return r;
  if (personnel)
    if (long r = OpenSrvConnection(&m_qelSrvDB, server, kMergeImportQelDB)) return r;
  const long index = m_compList.GetSize() + 1;
  if (long r = MakeImportCompany(fileKind); r < 0) return r;
  const StCONVCOMPINFO* entry = CompanyEntry(index);
  if (entry && entry->QelCompanyId != 0 && entry->KyuCompanyId == 0) {
    ClConvInfo dlg(&m_compList, nullptr);
    if (const INT_PTR d = dlg.DoModal(); d < 0) return static_cast<long>(d);
  }
  if (long r = MergeConvertCompany(index, 1, progress, 2); r < 0) return r;
  return temps.Empty() < 0 ? -10100 : 0;
}
