// The file and clipboard targets of the text accessors. Output never
// touches what a person has until it is complete: a file goes to the
// platform's private writer (owner-only, beside the target, a copy of it
// for appending) that a clean Close renames over it, never over a
// read-only file; the clipboard gets its text at Close. Any failure leaves
// the old file or text as it was.
#include "ClTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "ClMsgMgr.h"
#include "ClTextAccessor.h"
#include "TextFileIo.h"
#include "win/codepage.h"
#include "win/dataroot.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/paths.h"
#include "win/privatefile.h"

namespace wmtext {
namespace {
// Carries lines between text accessors and a file or the clipboard. An accessor and its target
// point at each other, so Attach, Forget and DetachAll change both ends. A session runs from Open
// through PutLine, or PeekByte and NextByte, to Close or Abort. m_failed remembers a failure, here
// or in an accessor's Write, and Close then puts nothing in place.
std::atomic<WriteFn> g_write{nullptr};
}
void SetWriteForTest(WriteFn fn) { g_write = fn; }
}  // namespace wmtext

namespace {

void TextFileDetail(const std::string& text) { ClMsgMgr::Instance()->SetDtlMsg(text.c_str()); }

std::string Cause(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空き容量が不足しています。";
    case EFBIG:
      return "ファイルのサイズが上限を超えました。";
    case EACCES:
    case EPERM:
    case EROFS:
      return "書き込みが拒否されました。";
    case ENOENT:
    case ENOTDIR:
      return "指定されたフォルダーまたはファイルが存在しません。";
    default:
      // The system's own text is UTF-8, while details are CP932.
      return wp::Utf8ToCp932(std::strerror(err));
  }
}

long FailWith(const std::string& cause, const std::string& winPath) {
  TextFileDetail(cause + "\r\n" + winPath);
  return -10500;
}

// All of it, or false with errno set.
bool TextFileWriteAll(int fd, const char* p, size_t n) {
  wmtext::WriteFn fn = wmtext::g_write.load();
  while (n) {
    ssize_t w = fn ? fn(fd, p, n) : ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that takes no bytes sets no errno and would loop forever if retried, so it is
      // reported as a full disk.
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::string FolderOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
}

// Why the target may not be replaced, or empty.
std::string Refusal(const std::string& host, struct stat* st, bool* exists) {
  *exists = ::stat(host.c_str(), st) == 0;
  // A missing file is fine, as it will be created; another stat error is a refusal.
  if (!*exists) return errno == ENOENT ? "" : Cause(errno);
  if (S_ISDIR(st->st_mode)) return "同じ名前のフォルダーがあります。";
  if (!S_ISREG(st->st_mode)) return "通常のファイルではありません。";
  // The mode bit is tested besides access(), which grants root writing even to a read-only file.
  if (!(st->st_mode & S_IWUSR) || ::access(host.c_str(), W_OK) != 0) return "読み取り専用のファイルには書き込めません。";
  return "";
}

}  // namespace

// ---- the target base ---------------------------------------------------------------

ClTextTarget::~ClTextTarget() { DetachAll(); }

long ClTextTarget::Attach(ClTextAccessor* accessor) {
  if (!accessor) return -10007;
  if (accessor->m_target == this) return 0;
  // An accessor has one target at a time, so the old one must drop it first or it would keep a
  // stale pointer.
  if (accessor->m_target) accessor->m_target->Forget(accessor);
  accessor->m_target = this;
  m_accessors.push_back(accessor);
  return 0;
}

// Targets that only write inherit this. Readers return a byte, -1 at the end or -2 on failure with
// the detail set.
int ClTextTarget::PeekByte() {
  TextFileDetail("この出力先からは読み込めません。");
  return -2;
}

void ClTextTarget::DetachAll() {
  // Accessors may outlive the target, and would otherwise go on using a dead pointer.
  for (ClTextAccessor* a : m_accessors) a->m_target = nullptr;
  m_accessors.clear();
}

void ClTextTarget::Forget(ClTextAccessor* accessor) {
  m_accessors.erase(std::remove(m_accessors.begin(), m_accessors.end(), accessor), m_accessors.end());
  accessor->m_target = nullptr;
}

// ---- the file --------------------------------------------------------------------------

struct ClTextFile::Impl {
  // When writing, this is the descriptor of the private writer below, which owns it; only a
  // descriptor opened for reading is closed directly.
  int fd = -1;
  long mode = 0;
  std::string winPath, host;
  wp::PrivateFile out;  // what is written, until Close puts it in place
  // Reading.
  std::vector<unsigned char> buf;
  size_t pos = 0, len = 0;
  bool eof = false, readFailed = false;

  void Drop() {
    // Abandon discards the unfinished output and leaves the target file alone.
    if (out.IsOpen()) out.Abandon();
    else if (fd >= 0) ::close(fd);
    fd = -1;
    mode = 0;
  }
  bool Fill() {
    if (pos < len) return true;
    // End and failure both stick, so asking again does not read the file again.
    if (eof || readFailed || fd < 0) return false;
    buf.resize(64 * 1024);
    for (;;) {
      ssize_t r = ::read(fd, buf.data(), buf.size());
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        readFailed = true;
        FailWith(Cause(errno), winPath);
        return false;
      }
      pos = 0;
      len = static_cast<size_t>(r);
      eof = r == 0;
      return r > 0;
    }
  }
};

ClTextFile::ClTextFile() : m(new Impl) {}

ClTextFile::~ClTextFile() {
  // Output that was never closed is thrown away, not put in place.
  if (m->mode == modeRead)
    m->Drop();
  else
    Abort();
  delete m;
}

long ClTextFile::Open(const char* path, long mode) {
  // Tested before any state is reset, so a second Open does not disturb the session in progress.
  if (m->fd >= 0) return FailWith("ファイルはすでに開かれています。", m->winPath);
  m_failed = false;
  m_line = 0;
  if (!path || !*path) {
    TextFileDetail("ファイル名が指定されていません。");
    return -10500;
  }
  m->winPath = path;
  m->host = wp::ToHostPath(path);
  if (m->host.empty()) return FailWith("ファイルの場所が正しくありません。", m->winPath);
  if (mode == modeRead) {
    m->fd = ::open(m->host.c_str(), O_RDONLY | O_CLOEXEC);
    if (m->fd < 0) return FailWith(Cause(errno), m->winPath);
    m->mode = mode;
    m->pos = m->len = 0;
    m->eof = m->readFailed = false;
    return 0;
  }
  if (mode != modeAppend && mode != modeNew) return FailWith("出力モードが正しくありません。", m->winPath);
  struct stat st {};
  bool exists = false;
  // Refused before the writer is opened, so a hopeless target costs no output work.
  std::string refused = Refusal(m->host, &st, &exists);
  if (!refused.empty()) return FailWith(refused, m->winPath);
  int err = 0;
  if (!m->out.Open(m->host, wp::PrivateFile::kBeside, &err)) return FailWith(Cause(err), m->winPath);
  m->fd = m->out.Fd();
  m->mode = mode;
  // Appending starts from a full copy of the old file, so the later rename replaces it with old
  // and new text together.
  if (exists && mode == modeAppend) {
    int in = ::open(m->host.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    char chunk[64 * 1024];
    while (ok) {
      ssize_t r = ::read(in, chunk, sizeof chunk);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        ok = r == 0;
        break;
      }
      ok = TextFileWriteAll(m->fd, chunk, static_cast<size_t>(r));
    }
    // Saved at once, because closing and dropping may change errno.
    int err = errno;
    if (in >= 0) ::close(in);
    if (!ok) {
      m->Drop();
      return FailWith(Cause(err), m->winPath);
    }
  }
  return 0;
}

long ClTextFile::PutLine(const std::string& line) {
  if (m->fd < 0 || m->mode == modeRead) {
    m_failed = true;
    TextFileDetail("出力先が開かれていません。");
    return -10500;
  }
  if (!TextFileWriteAll(m->fd, line.data(), line.size())) {
    int err = errno;
    // After Drop there is no descriptor, so later lines fail as well and Close reports the
    // failure.
    m_failed = true;
    m->Drop();  // frees the space at once; the old file stays
    return FailWith(Cause(err), m->winPath);
  }
  ++m_line;
  return 0;
}

int ClTextFile::PeekByte() {
  if (m->mode != modeRead) {
    TextFileDetail("ファイルが読み込み用に開かれていません。");
    return -2;
  }
  if (!m->Fill()) return m->readFailed ? -2 : -1;
  // Bytes are unsigned, so 0xFF comes back as 255 and cannot be mistaken for -1.
  return m->buf[m->pos];
}

int ClTextFile::NextByte() {
  int c = PeekByte();
  if (c >= 0) {
    ++m->pos;
    // Counts each line feed, including those inside quoted fields.
    if (c == '\n') ++m_line;
  }
  return c;
}

long ClTextFile::Close() {
  if (m->mode == modeRead) {
    m->Drop();
    return 0;
  }
  if (m_failed || m->fd < 0) {
    // Kept aside because Abort clears the flag.
    const bool failed = m_failed;
    Abort();
    if (!failed) TextFileDetail("出力先が開かれていません。");
    return -10500;  // a failure's own detail stays
  }
  struct stat st {};
  bool exists = false;
  // Checked again, as the target may have become read-only or a folder since Open.
  std::string cause = Refusal(m->host, &st, &exists);
  int err = 0;
  if (cause.empty() && !m->out.Commit(&err)) cause = Cause(err);
  if (!cause.empty()) {
    Abort();
    return FailWith(cause, m->winPath);
  }
  m->fd = -1;
  m->mode = 0;
  return 0;
}

void ClTextFile::Abort() {
  m->Drop();
  m_failed = false;
}

// ---- the clipboard ---------------------------------------------------------------------

long ClTextClipboard::Open(long mode) {
  m_text.clear();
  m_failed = false;
  m_line = 0;
  if (mode != modeWrite) {
    TextFileDetail("出力モードが正しくありません。");
    m_open = false;
    // The earlier text is already gone here, and m_open is false, so PutLine will refuse.
    return -10500;
  }
  m_open = true;
  return 0;
}

long ClTextClipboard::PutLine(const std::string& line) {
  if (!m_open) {
    m_failed = true;
    TextFileDetail("出力先が開かれていません。");
    return -10500;
  }
  m_text += line;
  ++m_line;
  return 0;
}

long ClTextClipboard::Close() {
  const bool wasOpen = m_open, ready = m_open && !m_failed;
  // Taken out before Abort, which empties m_text and readies the object for another Open.
  const std::string text = std::move(m_text);
  Abort();
  if (!ready) {
    if (!wasOpen) TextFileDetail("出力先が開かれていません。");
    return -10500;
  }
  // The clipboard needs a movable block, and CF_TEXT ends at a zero byte, hence the extra one. The
  // block is made before the clipboard is opened, so lack of memory leaves the old contents.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!h) {
    TextFileDetail("メモリが不足しています。");
    return -10500;
  }
  std::memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
  ::GlobalUnlock(h);
  if (!::OpenClipboard(nullptr)) {
    ::GlobalFree(h);
    TextFileDetail("クリップボードを開けません。");
    return -10500;
  }
  ::EmptyClipboard();
  // On success the system owns the block and it must not be freed here; on failure it is still
  // ours.
  bool ok = ::SetClipboardData(CF_TEXT, h) != nullptr;
  if (!ok) ::GlobalFree(h);
  ::CloseClipboard();
  if (!ok) {
    TextFileDetail("クリップボードに書き込めません。");
    return -10500;
  }
  return 0;
}

void ClTextClipboard::Abort() {
  m_text.clear();
  m_open = false;
  m_failed = false;
}
