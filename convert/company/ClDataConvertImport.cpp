// The facade's import of the older products' backups: a new company
// database made, catalogued and filled from a backup cabinet or an export
// file of the older payroll or personnel product through the worker's
// import, in one transaction over both databases; a failure takes the
// company away again. The cabinets and files are only read: the import
// works on copies in fresh work folders of the data folder, wiped after.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "ClBkupCab.h"
#include "ClConvInfo.h"
#include "ClConvSQ.h"
#include "ClDataAcr.h"
#include "ClDataConvert.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "CoreSettings.h"
#include "_CDataMgr.h"
#include "_CSrvDBImpExp.h"
#include "_CSysMngDB.h"
#include "win/dataroot.h"
#include "win/files.h"
#include "win/paths.h"

#include "ConvJournal.h"

namespace {

// One import at a time on a data root, across processes: a second would
// empty the first's temporary databases and work folders and share its
// journal. Held while the object lives.
class ImportLock {
 public:
  ImportLock() {
    const std::string path = wp::DataRoot() + "/settings/import.lock";
    ::mkdir((wp::DataRoot() + "/settings").c_str(), 0700);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~ImportLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ImportLock(const ImportLock&) = delete;
  ImportLock& operator=(const ImportLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

constexpr const char kImportZamEntry[] = "zamexp.tmp";
constexpr const char kImportQelEntry[] = "qelexp.tmp";

long ImportUnreadable(const char* path, const char* why) {
  ClMsgMgr::Instance()->SetDtlMsg((std::string(why) + "\n" + (path ? path : "")).c_str());
  return -10209;
}

// A work folder of the data folder, made anew (0700) and wiped again when
// the import ends whichever way.
struct ImportWorkFolder {
  std::string win, host;
  bool Make(const char* leaf) {
    char data[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetDataPath(data);
    win = std::string(data) + leaf + "\\";
    host = wp::ToHostPath(win.c_str());
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::error_code ec;
    std::filesystem::remove_all(host, ec);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
    return ::mkdir(host.c_str(), 0700) == 0;
  }
  ~ImportWorkFolder() {
    if (host.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(host, ec);
  }
};

// The file a backup contributes, in its work folder: unpacked from the
// cabinet, or copied from the export file. 0, or -10209 naming the file.
long ImportTake(bool cabinet, const char* source, ImportWorkFolder& folder, const char* leaf, const char* entry,
                std::string* winPath) {
  if (!folder.Make(leaf)) return ImportUnreadable(source, "作業フォルダーを作成できません。");
  *winPath = folder.win + entry;
  const std::string host = folder.host + "/" + entry;
  if (cabinet) {
    ClBkupCab cab;
    if (cab.Extract(winPath->c_str(), source) != 1)
      return ImportUnreadable(source, "バックアップファイルを展開できません。");
    // A cabinet of other entries leaves nothing to read: never a file of
    // an earlier import.
    if (::access(host.c_str(), R_OK) != 0)
      return ImportUnreadable(source, "バックアップファイルに以前のバージョンのデータがありません。");
    return 0;
  }
  std::ifstream in(wp::ToHostPath(source), std::ios::binary);
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = in.good() && fd >= 0;
  char block[65536];
  while (ok && in) {
    in.read(block, sizeof block);
    const std::streamsize n = in.gcount();
    for (std::streamsize done = 0; ok && done < n;) {
      const ssize_t w = ::write(fd, block + done, static_cast<size_t>(n - done));
      ok = w > 0;
      if (ok) done += w;
    }
  }
  ok = ok && in.eof();
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  return ok ? 0 : ImportUnreadable(source, "エクスポートファイルを読み込めません。");
}

// The comment of an export file's header (its outer one when wrapped).
void ImportHeaderComment(const char* winPath, char* name, size_t size) {
  if (!name || size == 0) return;
  name[0] = '\0';
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  StEXPHEAD head{};
  std::string path = winPath;
  if (engine.GetHeadInfo(path.data(), &head) != 0) return;
  char comment[sizeof head.comment + 1] = {};
  std::memcpy(comment, head.comment, sizeof head.comment);
  std::snprintf(name, size, "%s", comment);
}

}  // namespace

long ClDataConvert::OlderExportKind(const char* path, char* name, size_t size) {
  if (name && size) name[0] = '\0';
  if (!path || !*path) return -1;
  CFile in;
  if (!in.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return -1;
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  StEXPHEAD head{};
  const long wrapped = engine.ReadExpHeaderInfo(&in, &head);
  in.Close();
  long kind = -1;
  if (std::memcmp(head.product, "KQEL", 4) == 0 && wrapped >= 0)
    kind = 1;
  else if (wrapped == 1 || (wrapped == 0 && std::memcmp(head.product, "KWENPRO_", 8) == 0))
    kind = 0;
  if (kind >= 0) ImportHeaderComment(path, name, size);
  return kind;
}

long ClDataConvert::OlderBackupKind(const char* path, char* name, size_t size) {
  if (name && size) name[0] = '\0';
  if (!path || !*path) return -1;
  {
    std::ifstream in(wp::ToHostPath(path), std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4) || std::memcmp(magic, "MSCF", 4) != 0) return -1;
  }
  // Unpacked into a private folder to see which product's file it holds.
  ImportWorkFolder folder;
  if (!folder.Make("tempBkupChk")) return ImportUnreadable(path, "作業フォルダーを作成できません。");
  ClBkupCab cab;
  if (cab.Extract((folder.win + kImportZamEntry).c_str(), path) != 1)
    return ImportUnreadable(path, "バックアップファイルを展開できません。");
  for (long kind : {0L, 1L}) {
    const char* entry = kind == 0 ? kImportZamEntry : kImportQelEntry;
    if (::access((folder.host + "/" + entry).c_str(), R_OK) != 0) continue;
    ImportHeaderComment((folder.win + entry).c_str(), name, size);
    return kind;
  }
  return ImportUnreadable(path, "以前のバージョンのバックアップファイルではありません。");
}

long ClDataConvert::ImportConvert(long companyNo, const char* zamCabinet, const char* qelCabinet,
                                  const char* companyName, const char* dataFilePath, long sourceKind, long reserved1,
                                  long reserved2, ClScaleDlg* progress) {
  return ImportInto(companyNo, zamCabinet, qelCabinet, companyName, dataFilePath, sourceKind, reserved1, reserved2,
                    progress, true);
}

long ClDataConvert::ImportExportFiles(long companyNo, const char* zamFile, const char* qelFile,
                                      const char* companyName, const char* dataFilePath, long sourceKind,
                                      ClScaleDlg* progress) {
  return ImportInto(companyNo, zamFile, qelFile, companyName, dataFilePath, sourceKind, 0, 0, progress, false);
}

long ClDataConvert::ImportInto(long companyNo, const char* zam, const char* qel, const char* companyName,
                               const char* dataFilePath, long sourceKind, long reserved1, long reserved2,
                               ClScaleDlg* progress, bool cabinets) {
  if (!zam || !qel || !companyName || !dataFilePath) return -10007;
  if (sourceKind < 0 || sourceKind > 2) return -10007;
  const ImportLock lock;
  if (!lock.Held()) {
    ClMsgMgr::Instance()->SetDtlMsg("別のデータインポートが実行中です。終わってから、もう一度実行してください。");
    return -33003;
  }
  if (long r = NewWorker()) return r;
  ClDataConvertProc& p = *m_proc;
  _CDataMgr* data = _CDataMgr::Instance();
  // An earlier import killed mid-way leaves no copy or row for this one.
  if (long r = RemoveImportLeftovers(data->GetSysDBObject())) return r;
  // The log file beside the data file, as every company's (NewDBInfo).
  std::string logPath = dataFilePath;
  if (const size_t dot = logPath.find_last_of('.'); dot != std::string::npos && logPath.find_last_of('\\') < dot)
    logPath.erase(dot);
  logPath += ".ldf";
  if (progress) {
    progress->DispScaleMsg("データコンバート中です。\nデータベースを作成しています。");
    progress->DispScale(60);
  }
  _SDBINFO info{};
  data->NewDBInfo(companyNo, &info);
  // A kill from here on leaves the database to the next start's sweep.
  if (long r = convjournal::Append(info.dbName, dataFilePath, logPath)) return r;
  if (long r = data->SrvDBMake(dataFilePath, logPath.c_str(), companyNo)) {
    convjournal::Remove();
    return r;
  }
  // Every failure: rolled back, no company open, the database dropped;
  // the failure's own detail is the one shown.
  auto undo = [&](long r, unsigned short set) {
    const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
    if (set) ClDataAcr::RollbackTrans(set);
    data->ChangeDB(companyNo, -1);
    if (p.DropNewCompanyDB(companyNo) == 0) convjournal::Remove();
    ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
    return r;
  };
  _SSRVDBINFO current{};
  const long previous = data->SearchSrvDbRec(&current) == 1 ? current.companyNo : -1;
  if (long r = data->ChangeDB(previous, companyNo)) return undo(r, 0);
  if (long r = ClDataAcr::BeginTrans(1); r < 0) return undo(r, 0);
  _SSRVDBINFO entry{};
  entry.companyNo = static_cast<int32_t>(companyNo);
  // No name given: the company's own from the backup once it is read.
  std::snprintf(entry.text1, sizeof entry.text1, "%s", *companyName ? companyName : "インポートデータ");
  std::snprintf(entry.dataPath, sizeof entry.dataPath, "%s", dataFilePath);
  std::snprintf(entry.logPath, sizeof entry.logPath, "%s", logPath.c_str());
  std::snprintf(entry.physicalName, sizeof entry.physicalName, "%s", info.dbName);
  std::snprintf(entry.logicalName, sizeof entry.logicalName, "%s", info.dbName);
  std::snprintf(entry.dataLogical, sizeof entry.dataLogical, "%s", info.dataLogical);
  std::snprintf(entry.logLogical, sizeof entry.logLogical, "%s", info.logLogical);
  if (long r = data->SrvDBEntry(&entry)) return undo(r, 1);
  const bool payroll = sourceKind != 1, personnel = sourceKind != 0;
  ImportWorkFolder zamFolder, qelFolder;
  std::string zamPath, qelPath;
  if (payroll)
    if (long r = ImportTake(cabinets, zam, zamFolder, "tempBkupZam", kImportZamEntry, &zamPath)) return undo(r, 1);
  if (personnel)
    if (long r = ImportTake(cabinets, qel, qelFolder, "tempBkupQel", kImportQelEntry, &qelPath)) return undo(r, 1);
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return undo(r, 1);
  long r = p.ImportConvert(sourceKind, payroll ? zamPath.c_str() : nullptr, personnel ? qelPath.c_str() : nullptr,
                           companyNo, progress, reserved1, reserved2);
  if (r == 1) {
    ClDataAcr::RollbackTrans(17);
    data->ChangeDB(companyNo, previous);
    if (p.DropNewCompanyDB(companyNo) == 0) convjournal::Remove();
    return 1;
  }
  if (r == -1) {
    // The password library's reason (a protected file, or no library at
    // all), kept by the binding; a protected backup when it gave none.
    const std::string why = ClMsgMgr::Instance()->GetDtlMsg();
    r = ImportUnreadable(zam, why.empty() ? "パスワードで保護されたバックアップは読み込めません。" : why.c_str());
  }
  else if (r < -100000 || r > 1)  // the export engine's own codes
    r = ImportUnreadable(payroll && !personnel ? zam : personnel && !payroll ? qel : zam,
                         (std::string(ClMsgMgr::Instance()->GetDtlMsg()) + "\n以前のバージョンのデータを読み込めません。").c_str());
  if (r < 0) return undo(r, 17);
  if (const StCONVCOMPINFO* made = p.CompanyEntry(1); !*companyName && made && made->Name[0]) {
    const std::string sql = std::string("UPDATE KDBKT SET KDBKT_Text1 = '") + ClConvSQ::Quoted(made->Name) +
                            "' WHERE KDBKT_CompanyId = " + std::to_string(companyNo);
    ClDataAcr acr;
    if (long c = acr.CallSQLWrite(0, sql.c_str(), 0); c < 0) return undo(c, 17);
  }
  if (long c = ClDataAcr::CommitTrans(17); c < 0) return undo(c, 17);
  corehook::At("import committed");
  convjournal::Remove();
  return 0;
}
