// The export file engine: the export and import drivers, the header
// operations and the per-table writer and reader, all driven by the table
// catalogue (ExpCatalogue.h). Files are plain POSIX files behind the drive
// map. An export is written to a temporary file beside the target and
// renamed over it only when complete; every failure and every exception of
// the database component goes through one guard that closes the file,
// removes the temporary file, ends the import command and rolls back.
// The export writes the file's end (its records and length) into the
// header's reserved bytes, and an import of a file that carries one
// refuses it whenever the file is not that long or holds other records.
#include "_CSrvDBImpExp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "ClGlobalArray.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClShainImage.h"
#include "DataUpgrade.h"
#include "ExpCatalogue.h"
#include "ZAMImportCmd.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/clock.h"
#include "win/dataroot.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/wnd.h"

namespace impexphook {
namespace {
long PosixWrite(int fd, const void* data, unsigned long size) { return static_cast<long>(::write(fd, data, size)); }
long PosixRead(int fd, void* data, unsigned long size) { return static_cast<long>(::read(fd, data, size)); }
void LocalDate(SYSTEMTIME* t) { ::GetLocalTime(t); }
}  // namespace
long (*Write)(int fd, const void* data, unsigned long size) = PosixWrite;
long (*Read)(int fd, void* data, unsigned long size) = PosixRead;
void (*Today)(SYSTEMTIME* t) = LocalDate;
}  // namespace impexphook

namespace {

constexpr char kMagic[4] = {'K', 'X', 'P', 'T'};
constexpr char kProduct[8] = {'K', 'W', 'E', 'N', '0', '0', '0', '5'};
constexpr const char* kAccepted[] = {"KWENPRO_", "KWEN0005", "KQEL0007", "KQEL0008"};
constexpr uint32_t kImag = expcat::MakeTag("IMAG");
constexpr uint32_t kSpic = expcat::MakeTag("SPIC");
constexpr uint32_t kLgdt = expcat::MakeTag("LGDT");
constexpr uint32_t kMnht = expcat::MakeTag("MNHT");

bool ProductIn(const StEXPHEAD& h, int count) {
  for (int i = 0; i < count; ++i)
    if (std::memcmp(h.product, kAccepted[i], 8) == 0) return true;
  return false;
}

// The longest head of `text` of at most `limit` bytes that ends on a CP932
// character boundary.
size_t Cp932Cut(const char* text, size_t limit) {
  size_t i = 0;
  while (text[i]) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    size_t n = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && text[i + 1] ? 2 : 1;
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

long Detail(long code, const char* text) {
  ClMsgMgr::Instance()->SetDtlMsg(text);
  return code;
}

}  // namespace

// One file of an operation: a temporary file beside the target while an
// export writes, or the file an import or header read reads. Whatever is
// still open when it goes is closed, and a temporary file removed.
struct _CSrvDBImpExp::File {
  int fd = -1;
  wp::PrivateFile out;  // of an export
  std::string target;
  long long size = 0;  // of a file opened for reading
  long long written = 0;  // of an export, handed to the system
  static constexpr size_t kBlock = 8192;
  std::vector<unsigned char> pending;  // written, not yet handed to the system
  static constexpr size_t kReadBlock = 65536;
  std::vector<unsigned char> ahead_;  // read from the system, not yet taken
  size_t ahead = 0, aheadEnd = 0;
  ~File() { Abandon(); }

  long WriteOut(const void* data, size_t n, unsigned long* error) {
    long w;
    do w = impexphook::Write(fd, data, n);
    while (w < 0 && errno == EINTR);
    if (w < 0) return *error = wp::Win32ErrorFromErrno(errno), EXP_E_WRITE;
    written += w;
    return static_cast<size_t>(w) == n ? 0 : EXP_E_SHORT;
  }

  bool Create(const char* winPath, DWORD* error) {
    target = wp::ToHostPath(winPath ? winPath : "");
    if (target.empty()) return *error = ERROR_PATH_NOT_FOUND, false;
    // A company's data, personal numbers' keys aside, whatever the folder:
    // the owner's alone, its temporary known to the next start's clean-up.
    int e = 0;
    if (!out.Open(target, wp::PrivateFile::kBeside, &e)) return *error = wp::Win32ErrorFromErrno(e), false;
    fd = out.Fd();
    return true;
  }
  // False with errno kept (ENOENT for no such file, EISDIR for a folder).
  bool OpenRead(const char* winPath) {
    std::string host = wp::ToHostPath(winPath ? winPath : "");
    if (host.empty()) return errno = ENOENT, false;
    fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Abandon(), errno = EISDIR, false;
    size = st.st_size;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
  }
  // Records are small: they are gathered and written in whole blocks (a
  // large value past a full block goes out as it is).
  // 0, EXP_E_WRITE with the system's code, or EXP_E_SHORT.
  long Write(const void* data, size_t n, unsigned long* error) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (n > 0) {
      if (pending.empty() && n >= kBlock) return WriteOut(p, n, error);
      const size_t take = std::min(n, kBlock - pending.size());
      pending.insert(pending.end(), p, p + take);
      p += take, n -= take;
      if (pending.size() == kBlock)
        if (long r = Flush(error)) return r;
    }
    return 0;
  }
  long Flush(unsigned long* error) {
    if (pending.empty()) return 0;
    const long r = WriteOut(pending.data(), pending.size(), error);
    pending.clear();
    return r;
  }
  // Up to n bytes from the system, fewer only at the end; -1 on failure.
  long Fill(unsigned char* p, size_t n) {
    size_t got = 0;
    while (got < n) {
      long r = impexphook::Read(fd, p + got, n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return -1;
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return static_cast<long>(got);
  }
  // The rest of a large value (a picture) straight into its place.
  long Whole(unsigned char* out, size_t got, size_t n) {
    const long r = Fill(out + got, n - got);
    return r < 0 ? -1 : static_cast<long>(got) + r;
  }
  // Bytes read, up to n (fewer only at the end of the file); -1 on failure.
  // The small pieces of a record come out of a block read ahead: a read
  // of the system for each tag, length and record took most of an import.
  long Read(void* data, size_t n) {
    auto* out = static_cast<unsigned char*>(data);
    size_t got = 0;
    while (got < n) {
      if (ahead == aheadEnd) {
        if (n - got >= kReadBlock) return Whole(out, got, n);
        if (ahead_.empty()) ahead_.resize(kReadBlock);
        const long r = Fill(ahead_.data(), kReadBlock);
        if (r < 0) return -1;
        ahead = 0, aheadEnd = static_cast<size_t>(r);
        if (r == 0) break;
      }
      const size_t take = std::min(n - got, aheadEnd - ahead);
      std::memcpy(out + got, ahead_.data() + ahead, take);
      ahead += take, got += take;
    }
    return static_cast<long>(got);
  }
  // Passes over n bytes: n, fewer only at the end of the file, or -1.
  long long Skip(long long n) {
    const long long buffered = static_cast<long long>(aheadEnd - ahead);
    if (n <= buffered) return ahead += static_cast<size_t>(n), n;
    const long long rest = std::min(n - buffered, Left() - buffered);
    ahead = aheadEnd = 0;
    if (::lseek(fd, rest, SEEK_CUR) < 0) return -1;
    return buffered + rest;
  }
  // Writes the header again over the first bytes of the export.
  long Overwrite(const void* data, size_t n, unsigned long* error) {
    ssize_t w;
    do w = ::pwrite(fd, data, n, 0);
    while (w < 0 && errno == EINTR);
    if (w < 0) return *error = wp::Win32ErrorFromErrno(errno), EXP_E_WRITE;
    return static_cast<size_t>(w) == n ? 0 : EXP_E_SHORT;
  }
  // Back to the start of the file, nothing read ahead.
  bool Rewind() {
    ahead = aheadEnd = 0;
    return ::lseek(fd, 0, SEEK_SET) == 0;
  }
  long long Left() const {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at < 0 ? 0 : size - at + static_cast<long long>(aheadEnd - ahead);
  }
  // Flushes the temporary file and puts it in the target's place.
  bool Commit(unsigned long* error) {
    fd = -1;
    int e = 0;
    if (!out.Commit(&e)) return *error = wp::Win32ErrorFromErrno(e), false;
    return true;
  }
  void Abandon() {
    if (out.IsOpen()) out.Abandon();
    else if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

namespace {

// The transaction and the import command of one operation: rolled back and
// ended unless the operation committed.
struct RunGuard {
  IZAMDatabase* db = nullptr;
  IZAMImportCommand** command = nullptr;
  ~RunGuard() {
    if (command && *command) {
      (*command)->raw_End();
      (*command)->Release();
      *command = nullptr;
    }
    if (db) db->raw_RollbackTrans();
  }
  void Begin(IZAMDatabase* d) {
    d->BeginTrans(0);
    db = d;
  }
  void Commit() {
    IZAMDatabase* d = db;
    db = nullptr;
    d->CommitTrans();
  }
};

// Runs one operation, turning what the database component or the memory
// raises into a code after the guards inside have cleaned up.
template <class F>
long Catching(F&& f) {
  try {
    return f();
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return static_cast<long>(e.Error());
  } catch (const std::bad_alloc&) {
    ClMsgMgr::Instance()->SetDtlMsg(static_cast<HRESULT>(E_OUTOFMEMORY));
    return static_cast<long>(E_OUTOFMEMORY);
  }
}

// One open query on the engine's recordset, closed on every way out.
struct Query {
  IZAMRecordset* rs;
  bool open = false;
  explicit Query(IZAMRecordset* r) : rs(r) {}
  ~Query() {
    if (open) rs->raw_Close();
  }
  // No row count is asked for: the rows then stream from the engine one by
  // one instead of being read into memory first.
  void Open(IZAMDatabase* db, const std::string& sql, const ZAMBINDINFO* bind, long columns) {
    rs->Open(db, _bstr_t(sql.c_str()), ZAM_OPEN_LIST, 0, const_cast<ZAMBINDINFO*>(bind), columns, columns * 8,
             nullptr);
    open = true;
  }
  bool Next(void* row) { return rs->MoveNext(row) != DB_S_ENDOFROWSET; }
  void Close() {
    open = false;
    rs->Close();
  }
};

std::string SelectText(const expcat::Layout& l) { return "select " + expcat::ColumnNames(l) + " from " + l.table; }

}  // namespace

_CSrvDBImpExp::_CSrvDBImpExp(IZAMDatabase* db, IZAMRecordset* rs, ClScaleDlg* dialog)
    : m_db(db), m_rs(rs), m_dialog(dialog) {}

_CSrvDBImpExp::~_CSrvDBImpExp() = default;

void _CSrvDBImpExp::Progress(const char* text, long percent) {
  if (!m_dialog) return;
  if (text) m_dialog->DispScaleMsg(text);
  if (percent >= 0) m_dialog->DispScale(percent);
}

void _CSrvDBImpExp::FillHeader(StEXPHEAD* h, int32_t version, uint8_t flags, const char* comment) {
  std::memset(h, 0, sizeof *h);
  SYSTEMTIME t{};
  impexphook::Today(&t);
  std::memcpy(h->magic, kMagic, 4);
  h->length = 79;
  std::memcpy(h->product, kProduct, 8);
  h->year = static_cast<int16_t>(t.wYear);
  h->month = static_cast<uint8_t>(t.wMonth);
  h->day = static_cast<uint8_t>(t.wDay);
  h->version16 = static_cast<int16_t>(version & 0xFFFF);
  h->flags = flags;
  if (comment) std::memcpy(h->comment, comment, Cp932Cut(comment, 40));
  h->version = version;
}

// ---- Export ----

long _CSrvDBImpExp::Export(long value, char* path, char* comment) {
  m_createError = m_writeError = 0;
  m_records = 0;
  m_value = value;
  m_comment = comment;
  if (!m_db || !m_rs) return Detail(E_POINTER, "メソッドの使用手順が間違っています。");
  Progress(nullptr, 0);
  m_logTable = LogTableUsable();
  File file;
  return Catching([&] {
    RunGuard run;
    run.Begin(m_db);
    DWORD error = 0;
    if (!file.Create(path, &error)) {
      m_createError = error;
      return Detail(EXP_E_CREATE, "エクスポートファイルを作成できません。");
    }
    if (long r = ExportBody(file); r < 0) return r;
    if (long r = file.Flush(&m_writeError)) return Detail(r, "エクスポートファイルを書き込めません。");
    // The file's end goes into the header's reserved bytes, which every
    // reader passes over: a record behind the last one would be an unknown
    // tag to earlier builds, which refuse the whole file for it.
    m_head.flags |= kExpEnded;
    m_head.records = m_records;
    m_head.fileLength = static_cast<uint32_t>(file.written);
    if (long r = file.Overwrite(&m_head, sizeof m_head, &m_writeError))
      return Detail(r, "エクスポートファイルを書き込めません。");
    run.Commit();
    if (!file.Commit(&m_writeError)) return Detail(EXP_E_WRITE, "エクスポートファイルを書き込めません。");
    return 0L;
  });
}

// Whether the log table LGDT is there with its columns. Databases of
// earlier builds hold an empty stand-in table of that name without them;
// it holds no log rows, and the export leaves it out. Asked before the
// export's transaction, since a failed statement may end a transaction.
bool _CSrvDBImpExp::LogTableUsable() {
  const expcat::Layout* l = expcat::Find(kLgdt);
  IZAMRecordset* rs = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                              reinterpret_cast<void**>(&rs))) || !rs)
    return true;  // the export's own query then says what is wrong
  HRESULT hr = rs->raw_Open(m_db, _bstr_t((SelectText(*l) + " where 1 = 0").c_str()).GetBSTR(), ZAM_OPEN_LIST, 0,
                            const_cast<ZAMBINDINFO*>(l->rowBind), static_cast<long>(l->columnCount),
                            static_cast<long>(l->columnCount) * 8, nullptr);
  rs->raw_Close();
  rs->Release();
  wpcom::TakeErrorText();
  return SUCCEEDED(hr);
}

long _CSrvDBImpExp::ExportBody(File& file) {
  Progress(nullptr, 15);
  Progress("ヘッダー出力中", 20);
  if (long r = ExportHeader(file); r < 0) return r;
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  int group = -1;
  for (size_t i = 0; i < n; ++i) {
    if (all[i]->group != group) {
      group = all[i]->group;
      Progress(expcat::GroupText(group), 30 + 10 * group);
    }
    if (long r = ExportTable(file, *all[i]); r < 0) return r;
  }
  return 0;
}

// The company's data version: the last column of its one SDBKT row.
long _CSrvDBImpExp::ReadDataVersion(int32_t* version) {
  const expcat::Layout* sdbk = expcat::Find(expcat::MakeTag("SDBK"));
  std::vector<unsigned char> row(sdbk->rowSize);
  IZAMRecordsetPtr own;
  if (!m_rs) own.CreateInstance(CLSID_ZAMRecordset);
  Query q(m_rs ? m_rs : own.GetInterfacePtr());
  q.Open(m_db, SelectText(*sdbk), sdbk->rowBind, sdbk->columnCount);
  bool found = q.Next(row.data());
  q.Close();
  if (!found) return Detail(-1, "会社データにバージョン情報（SDBKT）の行がありません。");
  const expcat::Column& last = sdbk->columns[sdbk->columnCount - 1];
  std::memcpy(version, row.data() + last.rowOffset, 4);
  return 0;
}

long _CSrvDBImpExp::ExportHeader(File& file) {
  std::memset(&m_head, 0, sizeof m_head);
  int32_t version;
  if (long r = ReadDataVersion(&version); r < 0) return r;
  FillHeader(&m_head, version, 1, m_comment);
  long r = file.Write(&m_head, sizeof m_head, &m_writeError);
  return r ? Detail(r, "エクスポートファイルを書き込めません。") : 0;
}

// The log table LGDT is optional in a company database: the export leaves
// it out, an import makes it.
bool _CSrvDBImpExp::HasLogTable() {
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  int32_t count = 0;
  IZAMRecordsetPtr own;
  if (!m_rs) own.CreateInstance(CLSID_ZAMRecordset);
  Query q(m_rs ? m_rs : own.GetInterfacePtr());
  q.Open(m_db, "select count(*) from sysobjects where name = 'LGDT' and type = 'U'", one, 1);
  q.Next(&count);
  q.Close();
  return count > 0;
}

long _CSrvDBImpExp::ExportTable(File& file, const expcat::Layout& l) {
  if (l.tag == kLgdt && (!HasLogTable() || !m_logTable)) return 0;
  std::vector<unsigned char> row(l.rowSize), rec(l.recSize);
  const uint16_t length = static_cast<uint16_t>(l.recSize);
  Query q(m_rs);
  q.Open(m_db, SelectText(l), l.rowBind, l.columnCount);
  while (q.Next(row.data())) {
    uint32_t bad = 0;
    if (!expcat::MakeExpData(l, row.data(), rec.data(), &bad)) {
      char text[200];
      std::snprintf(text, sizeof text, "日付として出力できない値があります。（%s_%s）", l.table, l.columns[bad].name);
      return Detail(EXP_E_RECORD, text);
    }
    long r = file.Write(&l.tag, 4, &m_writeError);
    if (!r) r = file.Write(&length, 2, &m_writeError);
    if (!r) r = file.Write(rec.data(), rec.size(), &m_writeError);
    if (r) return Detail(r, "エクスポートファイルを書き込めません。");
    ++m_records;
    if (l.tag == kSpic)
      if (long p = ExportPicture(file, rec.data()); p) return p;
  }
  q.Close();
  return 0;
}

long _CSrvDBImpExp::ExportPicture(File& file, const unsigned char* rec) {
  int32_t id[5];
  std::memcpy(id, rec, sizeof id);  // ShainID, HistoryID, SubID, DiscreteNo, Order
  ClShainImage image;
  ClGlobalArray bytes(1, 0);
  long size = 0;
  if (image.Open(m_db, id[0], id[1], id[2], id[4], &size) < 0 || size < 0)
    return Detail(EXP_E_PICTURE, "社員の写真を読み込めません。");
  if (size > 0) {
    bytes.SetSize(size);
    if (image.Read(&bytes, 0, size) < 0) {
      image.Close();
      return Detail(EXP_E_PICTURE, "社員の写真を読み込めません。");
    }
  }
  image.Close();
  int32_t n = static_cast<int32_t>(size);
  long r = file.Write(&kImag, 4, &m_writeError);
  if (!r) r = file.Write(&n, 4, &m_writeError);
  if (!r && n > 0) r = file.Write(bytes.Lock(), static_cast<size_t>(n), &m_writeError);
  return r ? Detail(r, "エクスポートファイルを書き込めません。") : 0;
}

// ---- Import ----

long _CSrvDBImpExp::Import(char* path, bool keepVersion, bool withoutNumbers) {
  return RunImport(path, static_cast<int>(expcat::Format::Current), keepVersion, withoutNumbers);
}
long _CSrvDBImpExp::ImportZam(char* path) { return RunImport(path, static_cast<int>(expcat::Format::Zam)); }
long _CSrvDBImpExp::ImportQel(char* path) { return RunImport(path, static_cast<int>(expcat::Format::Qel)); }

namespace {
struct FormatTexts {
  const char* start;
  long startPercent;
  const char* during;
  long duringPercent;
};
constexpr FormatTexts kFormatTexts[] = {
    {"データインポート開始...", 40, "データインポート中...", 50},
    {"Wagemontデータインポート開始...", 50, "Wagemontデータインポート中...", 60},
    {"Laborvaneデータインポート開始...", 70, "Laborvaneデータインポート中...", 80},
};

constexpr char kDiskError[] = "エクスポートファイルを読み込めません。ディスクの読み取りでエラーが発生しました。";
constexpr char kTooShort[] = "エクスポートファイルが短すぎます。ヘッダーの途中で終わっています。";
constexpr char kCut[] = "エクスポートファイルが途中で切れています。";

// A read that failed is the disk's error; one that came back short is the
// file's own fault, `code` with `text`.
long ReadFault(long got, long code, const char* text) {
  return got < 0 ? Detail(EXP_E_READ, kDiskError) : Detail(code, text);
}

// A row of `layout` that the engine refuses, at its insert or when the
// engine writes its batch (so which of the table's rows it was is not
// always known), told in the system's words: the engine's name no record
// the clerk knows.
template <class F>
long Refused(const expcat::Layout& layout, F&& f) {
  try {
    f();
    return 0;
  } catch (const _com_error& e) {
    char text[200];
    std::snprintf(text, sizeof text, "エクスポートファイルの %.4s の記録を登録できません。%s", layout.code,
                  e.Error() == DB_E_INTEGRITYVIOLATION ? "同じキーの記録がほかにもあります。"
                                                       : "記録の値が正しくありません。");
    wpcom::TakeErrorText();
    return Detail(static_cast<long>(e.Error()), text);
  }
}

// A record of `layout` that the file does not hold whole or as its table
// has it.
long Damaged(long got, const expcat::Layout& layout) {
  char text[120];
  std::snprintf(text, sizeof text, "エクスポートファイルの %.4s の記録が壊れています。", layout.code);
  return ReadFault(got, EXP_E_RECORD, text);
}
}  // namespace

// A file to read: not there, not to be opened, or empty, each said so.
long _CSrvDBImpExp::OpenToRead(File& file, char* path) {
  if (!file.OpenRead(path))
    return Detail(EXP_E_CREATE, errno == ENOENT ? "インポートするファイルが見つかりません。"
                                                : "インポートするファイルを開けません。");
  if (file.size == 0) return Detail(EXP_E_READ, "インポートするファイルが空です。");
  return 0;
}

// The one driver of the three formats: the command object, the transaction
// and the file; every failure and exception closes the file, ends the
// command and rolls back before the code is returned.
long _CSrvDBImpExp::RunImport(char* path, int format, bool keepVersion, bool withoutNumbers) {
  if (!m_db) return Detail(E_POINTER, "メソッドの使用手順が間違っています。");
  m_withoutNumbers = withoutNumbers;
  m_records = 0;
  const FormatTexts& texts = kFormatTexts[format];
  Progress(texts.start, texts.startPercent);
  core::RegisterImportClasses();
  HRESULT hr = CoCreateInstance(CLSID_ZAMImportCommand, nullptr, CLSCTX_INPROC_SERVER,
                                IZAMImportCommand::iid, reinterpret_cast<void**>(&m_command));
  if (FAILED(hr) || !m_command) {
    m_command = nullptr;
    return FAILED(hr) ? static_cast<long>(hr) : static_cast<long>(E_NOINTERFACE);
  }
  File file;
  m_quit = false;
  struct QuitAgain {
    _CSrvDBImpExp* e;
    ~QuitAgain() {
      if (e->m_quit) PostQuitMessage(e->m_quitCode);
    }
  } quitAgain{this};
  return Catching([&] {
    RunGuard run;
    run.command = &m_command;
    run.Begin(m_db);
    if (long r = OpenToRead(file, path); r < 0) return r;
    if (long r = ImportBody(file, format); r < 0) return r;
    file.Abandon();
    m_command->End();
    m_command->Release();
    m_command = nullptr;
    // Rows of an earlier version are upgraded before they are committed:
    // the company's next export then has this version's header.
    if (format == static_cast<int>(expcat::Format::Current) && !keepVersion)
      if (long r = core::UpgradeInTransaction(m_db, 1); r < 0) return r;
    run.Commit();
    return 0L;
  });
}

long _CSrvDBImpExp::ImportBody(File& file, int format) {
  const auto f = static_cast<expcat::Format>(format);
  uint32_t tag = 0;
  long r = f == expcat::Format::Zam   ? ImportHeaderZam(file, &tag)
           : f == expcat::Format::Qel ? ImportHeaderQel(file, &tag)
                                      : ImportHeader(file, &tag);
  if (r < 0) return r;
  Progress(kFormatTexts[format].during, kFormatTexts[format].duringPercent);
  for (;;) {
    const expcat::Layout* l = nullptr;
    if ((r = LayoutOf(format, tag, &l)) < 0) return r;
    r = ImportTable(file, *l, &tag);
    if (r < 0) return r;
    if (r == EXP_S_END) return f == expcat::Format::Current ? CheckCount() : 0;
  }
}

// The layout in which the file carries `tag`; a tag the format does not
// know, or a table the file's data version did not have, is refused.
long _CSrvDBImpExp::LayoutOf(int format, uint32_t tag, const expcat::Layout** layout) {
  const auto f = static_cast<expcat::Format>(format);
  int32_t qelVersion;
  std::memcpy(&qelVersion, m_qelHead + 20, 4);
  bool absent = false;
  const expcat::Layout* l = f == expcat::Format::Current ? expcat::ForVersion(tag, m_head.version, &absent)
                                                         : expcat::FindIn(f, tag, qelVersion);
  if (!l) {
    char text[80];
    std::snprintf(text, sizeof text, "エクスポートファイルに不明な区分があります。（%08X）", tag);
    return Detail(EXP_E_RECORD, text);
  }
  if (absent) {
    char text[160];
    std::snprintf(text, sizeof text, "データバージョン %d のファイルに %.4s の記録があります。", m_head.version, l->code);
    return Detail(EXP_E_RECORD, text);
  }
  *layout = l;
  return 0;
}

long _CSrvDBImpExp::ImportHeader(File& file, uint32_t* tag) {
  char first[8];
  long got = file.Read(first, 8);
  if (got != 8) {
    // Bytes that do not begin as an export file's are no export file, however few.
    const bool ours = got >= 0 && std::memcmp(first, kMagic, static_cast<size_t>(std::min(got, 4L))) == 0;
    return ReadFault(got, EXP_E_READ, ours ? kTooShort : "エクスポートファイルではありません。");
  }
  if (!file.Rewind()) return Detail(EXP_E_READ, kDiskError);
  int32_t length;
  std::memcpy(&length, first + 4, 4);
  std::memset(&m_head, 0, sizeof m_head);
  if (length != 79 && length != 75) return Detail(EXP_E_NOTEXP, "エクスポートファイルではありません。");
  if ((got = file.Read(&m_head, static_cast<size_t>(length))) != length) return ReadFault(got, EXP_E_READ, kTooShort);
  if (length == 75) m_head.version = static_cast<uint16_t>(m_head.version16);
  if (m_head.version >= 30000 && m_head.version < 40000) {
    char block[882];
    if ((got = file.Read(block, sizeof block)) != static_cast<long>(sizeof block))
      return ReadFault(got, EXP_E_READ, kTooShort);
  }
  if (std::memcmp(m_head.magic, kMagic, 4) != 0 || !ProductIn(m_head, 2))
    return Detail(EXP_E_NOTEXP, "エクスポートファイルではありません。");
  *tag = 0;
  got = file.Read(tag, 4);
  if (got != 4) return ReadFault(got, EXP_E_READ, got == 0 ? "エクスポートファイルにデータがありません。" : kCut);
  return CheckEnd(file);
}

// A file that carries its end is as long as the end says: one cut at a
// record boundary, or with bytes behind its last record, is refused before
// anything of it is read.
long _CSrvDBImpExp::CheckEnd(File& file) {
  if (!(m_head.flags & kExpEnded) || static_cast<uint32_t>(file.size) == m_head.fileLength) return 0;
  return Detail(EXP_E_RECORD, static_cast<uint32_t>(file.size) < m_head.fileLength
                                  ? kCut
                                  : "エクスポートファイルの終わりの後ろに余分なデータがあります。");
}

long _CSrvDBImpExp::CheckCount() {
  if (!(m_head.flags & kExpEnded) || m_records == m_head.records) return 0;
  char text[160];
  std::snprintf(text, sizeof text, "エクスポートファイルの記録の件数が合いません。（%u件のはずが%u件）",
                static_cast<unsigned>(m_head.records), static_cast<unsigned>(m_records));
  return Detail(EXP_E_RECORD, text);
}

namespace {
bool Product(const unsigned char* head, const char* a, const char* b) {
  return std::memcmp(head, kMagic, 4) == 0 && (std::memcmp(head + 8, a, 8) == 0 || std::memcmp(head + 8, b, 8) == 0);
}
}  // namespace

// The older payroll product's header: 75 bytes, then an 882-byte block
// when its 16-bit data version at offset 20 is 30000 or more; the personnel
// product's: 77 bytes and always a 923-byte block. The magic and the
// product are checked before a block is read, so a file of another product
// is refused as such whatever its length. Each read is whole or a failure
// (into buffers cleared first), so nothing of an earlier file's header is
// taken for this one.
long _CSrvDBImpExp::ImportHeaderZam(File& file, uint32_t* tag) { return ImportHeaderOld(file, tag, true); }
long _CSrvDBImpExp::ImportHeaderQel(File& file, uint32_t* tag) { return ImportHeaderOld(file, tag, false); }

long _CSrvDBImpExp::ImportHeaderOld(File& file, uint32_t* tag, bool zam) {
  unsigned char* head = zam ? m_zamHead : m_qelHead;
  unsigned char* block = zam ? m_zamBlock : m_qelBlock;
  const long headSize = zam ? sizeof m_zamHead : sizeof m_qelHead;
  const long blockSize = zam ? sizeof m_zamBlock : sizeof m_qelBlock;
  std::memset(head, 0, static_cast<size_t>(headSize));
  std::memset(block, 0, static_cast<size_t>(blockSize));
  long got = file.Read(head, static_cast<size_t>(headSize));
  if (got != headSize) return ReadFault(got, EXP_E_READ, kTooShort);
  if (zam ? !Product(head, "KWENPRO_", "KWEN0005") : !Product(head, "KQEL0007", "KQEL0008"))
    return Detail(EXP_E_NOTEXP, zam ? "給与の旧バージョンのエクスポートファイルではありません。"
                                    : "人事・勤怠のエクスポートファイルではありません。");
  uint16_t version;
  std::memcpy(&version, head + 20, 2);
  if ((!zam || version >= 30000) && (got = file.Read(block, static_cast<size_t>(blockSize))) != blockSize)
    return ReadFault(got, EXP_E_READ, kTooShort);
  *tag = 0;
  got = file.Read(tag, 4);
  if (got != 4) return ReadFault(got, EXP_E_READ, got == 0 ? "エクスポートファイルにデータがありません。" : kCut);
  return 0;
}

// The length and the bytes of one record of `layout`, its tag read.
long _CSrvDBImpExp::ReadRecord(File& file, const expcat::Layout& l, unsigned char* rec, int32_t* pictureSize) {
  uint16_t length = 0;
  long got = file.Read(&length, 2);
  if (got != 2 || length != l.recSize) return Damaged(got, l);
  if ((got = file.Read(rec, length)) != length) return Damaged(got, l);
  ++m_records;
  if (l.tag != kSpic) return 0;
  // The picture's sub-record; a negative size stands for no picture.
  uint32_t sub[2] = {};
  if ((got = file.Read(sub, 8)) != 8 || sub[0] != kImag) return Damaged(got, l);
  const int32_t size = std::max(static_cast<int32_t>(sub[1]), 0);
  if (size > file.Left()) return Damaged(0, l);
  *pictureSize = size;
  return 0;
}

// The tag after a record: 0 with the tag, EXP_S_END at the end of the file.
long _CSrvDBImpExp::NextTag(File& file, const expcat::Layout& l, uint32_t* tag) {
  const long got = file.Read(tag, 4);
  if (got == 0) return EXP_S_END;
  return got == 4 ? 0 : Damaged(got, l);
}

long _CSrvDBImpExp::ImportTable(File& file, const expcat::Layout& l, uint32_t* tag) {
  // The personal numbers stay in the number store of the company that
  // wrote the file: their rows would name numbers this company lacks.
  const bool insert = !(m_withoutNumbers && l.tag == kMnht);
  std::vector<unsigned char> rec(l.recSize);
  _com_ptr_t<IZAMTableAccessor> hold;
  if (insert) {
    if (l.tag == kLgdt && !HasLogTable()) m_db->Execute(_bstr_t(expcat::TableDDL(l).c_str()));
    core::RegisterImportClasses();
    IZAMTableAccessor* accessor = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ZAMTableAccessor, nullptr, CLSCTX_INPROC_SERVER, IZAMTableAccessor::iid,
                                  reinterpret_cast<void**>(&accessor));
    if (FAILED(hr) || !accessor) return Detail(FAILED(hr) ? hr : E_NOINTERFACE, "インポートの準備ができません。");
    hold.Attach(accessor);
    accessor->Initialize(rec.data(), static_cast<long>(l.recSize), l.recBind, static_cast<long>(l.columnCount),
                         static_cast<long>(l.columnCount) * 8);
    std::string sql = std::string("insert into ") + l.table + " (" + expcat::ColumnNames(l) + ") values (";
    for (uint32_t i = 0; i < l.columnCount; ++i) sql += i ? ",?" : "?";
    sql += ")";
    m_command->Prepare(m_db, _bstr_t(sql.c_str()), accessor, 0);
  }
  for (unsigned long count = 1;; ++count) {
    if (count % 10 == 0) Pump();
    int32_t size = 0;
    if (long r = ReadRecord(file, l, rec.data(), &size)) return r;
    if (insert)
      if (long r = Refused(l, [&] { m_command->Execute(); })) return r;
    if (size > 0) {
      ClGlobalArray bytes(1, size);
      const long got = file.Read(bytes.Lock(), static_cast<size_t>(size));
      if (got != size) return Damaged(got, l);
      bytes.UnlockAll();
      int32_t id[5];
      std::memcpy(id, rec.data(), sizeof id);
      ClShainImage image;
      long opened = 0;
      if (image.Open(m_db, id[0], id[1], id[2], id[4], &opened) < 0 || image.Write(&bytes, size) < 0 ||
          image.Close() < 0)
        return Detail(EXP_E_PICTURE, "社員の写真を保存できません。");
    }
    uint32_t next = 0;
    const long r = NextTag(file, l, &next);
    if (r < 0) return r;
    if (r == EXP_S_END || next != l.tag) {
      if (insert)
        if (long e = Refused(l, [&] { m_command->End(); })) return e;
      if (r == EXP_S_END) return EXP_S_END;
      *tag = next;
      return 0;
    }
  }
}

long _CSrvDBImpExp::Survey(char* path, StEXPSURVEY* out) {
  if (!out) return EXP_E_READ;
  std::memset(out, 0, sizeof *out);
  m_records = 0;
  File file;
  constexpr int kCurrent = static_cast<int>(expcat::Format::Current);
  uint32_t tag = 0;
  if (long r = OpenToRead(file, path)) return r;
  if (long r = ImportHeader(file, &tag)) return r;
  out->head = m_head;
  out->ended = (m_head.flags & kExpEnded) != 0;
  std::vector<unsigned char> rec;
  for (long r = 0; r != EXP_S_END;) {
    const expcat::Layout* l = nullptr;
    if ((r = LayoutOf(kCurrent, tag, &l)) < 0) return r;
    rec.resize(l->recSize);
    int32_t size = 0;
    if ((r = ReadRecord(file, *l, rec.data(), &size))) return r;
    if (const long long got = file.Skip(size); got != size) return Damaged(got < 0 ? -1 : 0, *l);
    const int group = expcat::Find(l->tag)->group;
    if (group >= 0 && group < static_cast<int>(std::size(out->groups))) ++out->groups[group];
    if (l->tag == expcat::MakeTag("SHED")) ++out->employees;
    if (l->tag == kMnht) ++out->numbers;
    if ((r = NextTag(file, *l, &tag)) < 0) return r;
  }
  out->records = m_records;
  return CheckCount();
}

// Painting and the progress dialog's own messages while an import runs;
// everything else (a quit, a command) stays queued for the loop that owns
// it, so nothing runs inside the import's transaction.
void _CSrvDBImpExp::Pump() {
  MSG msg;
  for (int n = 0; n < 64 && PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) {  // answered whatever the filter: kept for after the import
      m_quit = true;
      m_quitCode = static_cast<int>(msg.wParam);
      break;
    }
    DispatchMessage(&msg);
  }
  HWND dialog = m_dialog ? m_dialog->GetSafeHwnd() : nullptr;
  for (int n = 0; dialog && n < 64 && PeekMessage(&msg, dialog, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// ---- Headers ----

long _CSrvDBImpExp::GetHeadInfo(char* path, StEXPHEAD* header) {
  if (!header) return EXP_E_READ;
  File file;
  if (!file.OpenRead(path)) return EXP_E_CREATE;
  char first[8];
  if (file.Read(first, 8) != 8 || !file.Rewind()) return EXP_E_READ;
  int32_t length;
  std::memcpy(&length, first + 4, 4);
  StEXPHEAD h{};
  if (length == 79 || length == 75) {
    if (file.Read(&h, static_cast<size_t>(length)) != length) return EXP_E_READ;
    if (length == 75) h.version = static_cast<uint16_t>(h.version16);
  } else if (length == 77) {
    unsigned char b[77];
    if (file.Read(b, sizeof b) != 77) return EXP_E_READ;
    std::memcpy(&h, b, 20);             // magic, length, product, date
    std::memcpy(&h.version, b + 20, 4);
    h.version16 = static_cast<int16_t>(h.version & 0xFFFF);
    std::memcpy(&h.reserved1, b + 24, 2);
    h.flags = b[26];
    h.flags2 = b[27];
    std::memcpy(&h.records, b + 28, 4);  // bytes no reader of this layout interprets
    std::memcpy(&h.fileLength, b + 32, 4);
    std::memcpy(h.comment, b + 36, 41);
  } else {
    return EXP_E_NOTEXP;
  }
  *header = h;
  if (std::memcmp(h.magic, kMagic, 4) != 0 || !ProductIn(h, 4)) return EXP_E_NOTEXP;
  return 0;
}

long _CSrvDBImpExp::ReadExpHeaderInfo(void* file, StEXPHEAD* header) {
  CFile* f = static_cast<CFile*>(file);
  if (!f || !header) return EXP_E_READ;
  StEXPHEAD h{};
  UINT got = 0;
  try {
    got = f->Read(&h, sizeof h);
  } catch (CFileException* e) {
    e->Delete();
    return EXP_E_READ;
  }
  if (got != sizeof h) return EXP_E_READ;
  if (std::memcmp(h.magic, kMagic, 4) != 0 || !ProductIn(h, 4)) return EXP_E_NOTEXP;
  *header = h;
  return (h.flags & 4) ? 1 : 0;
}

long _CSrvDBImpExp::SetExpHeaderInfo(void* file, char* comment) {
  CFile* f = static_cast<CFile*>(file);
  int32_t version = 0;
  if (!m_db || Catching([&] { return ReadDataVersion(&version); }) < 0) return -1;
  StEXPHEAD h;
  FillHeader(&h, version, 5, comment);
  if (!f) return EXP_E_WRITE;
  try {
    f->Write(&h, sizeof h);
  } catch (CFileException* e) {
    m_writeError = static_cast<unsigned long>(e->m_lOsError);
    e->Delete();
    return EXP_E_WRITE;
  }
  m_head = h;
  return 0;
}
