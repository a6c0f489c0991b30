// The import side of the merged conversion: the two temporary databases
// that take the older products' export files emptied, the outer header of
// a payroll export file taken off its working copy, and the one company
// entry of an import.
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
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"
#include "_CSrvDBImpExp.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/files.h"
#include "win/paths.h"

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
  std::string temp = host + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    in.Close();
    return -11700;
  }
  ::fchmod(fd, 0600);
  bool ok = true;
  try {
    char block[1024];
    for (UINT n; ok && (n = in.Read(block, sizeof block)) > 0;)
      for (UINT done = 0; ok && done < n;) {
        const ssize_t w = ::write(fd, block + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        if (ok) done += static_cast<UINT>(w);
      }
  } catch (CFileException* e) {
    e->Delete();
    ok = false;
  }
  in.Close();
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), host.c_str()) != 0) {
    ::unlink(temp.c_str());
    return -11700;
  }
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
