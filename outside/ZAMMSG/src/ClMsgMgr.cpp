// Message manager: looks messages up in the product table, fills their
// placeholders, adds the kept detail text and shows them as message boxes
// of the window system.
#include "ClMsgMgr.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <string>

#include "com/comdef.h"
#include "com/textconv.h"
#include "db/instance.h"
#include "win/dataroot.h"
#include "win/afxwnd.h"
#include "win/wnd.h"
#include "win/wnddrv.h"

namespace {

struct MsgRecord {
  long id;
  const char* text;
  UINT style;  // icon of an error record, message-box style of a normal one
  const char* caption;
};

// Error records carry a flag (1: the kept detail is shown with them); every
// record has it set, so only the icon is kept here.
#define WM_MSG_ERROR(id, text, icon, flag) {id, text, static_cast<UINT>(icon), "Wagemont"},
#define WM_MSG_NORMAL(id, text, style, caption) {id, text, static_cast<UINT>(style), caption},
constexpr MsgRecord kErrors[] = {
#define WM_MSG_ERRORS
#include "msgtable.inc"
#undef WM_MSG_ERRORS
};
constexpr MsgRecord kNormals[] = {
#define WM_MSG_NORMALS
#include "msgtable.inc"
#undef WM_MSG_NORMALS
};
#undef WM_MSG_ERROR
#undef WM_MSG_NORMAL

// Find looks ids up by halving, so each table must stay in ascending order.
template <std::size_t N>
constexpr bool Ascending(const MsgRecord (&t)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (!(t[i - 1].id < t[i].id)) return false;
  return true;
}
static_assert(Ascending(kErrors), "msgtable.inc: error records out of ascending order");
static_assert(Ascending(kNormals), "msgtable.inc: normal records out of ascending order");

const MsgRecord* Find(long id) {
  const MsgRecord* first = id < 0 ? std::begin(kErrors) : std::begin(kNormals);
  const MsgRecord* last = id < 0 ? std::end(kErrors) : std::end(kNormals);
  const MsgRecord* it =
      std::lower_bound(first, last, id, [](const MsgRecord& r, long v) { return r.id < v; });
  return it != last && it->id == id ? it : nullptr;
}

// The system's own texts for the result codes its operations name; other
// codes stay as they are in the detail.
const char* CodeText(uint32_t hr) {
  switch (hr) {
    case 0x8007000Eu: return "メモリを確保できません。";                // E_OUTOFMEMORY
    case 0x80070057u:                                                   // E_INVALIDARG
    case 0x80004003u: return "不正なパラメーターが渡されました。";      // E_POINTER
    case 0x8000FFFFu: return "メソッドの使用手順が間違っています。";    // E_UNEXPECTED
    case 0x00040EC6u: return "一致するレコードがみつかりません。";      // DB_S_ENDOFROWSET
    default: return nullptr;
  }
}

std::string CodeDetail(uint32_t hr) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "HRESULT : 0x%08X", hr);
  const char* t = CodeText(hr);
  return t ? std::string(t) + "\r\n" + buf : std::string(buf);
}

// A result code of the COM form (0x8xxxxxxx) passed where a message id is
// due: a database component's code is shown as the database error, with
// the code as its detail.
bool IsComCode(long id) { return static_cast<uint32_t>(id) >= 0x80000000u && id < -0x10000000L; }

}  // namespace

// A test build defines this to fail the test that showed an id the table
// lacks; the program itself has no definition.
extern "C" void WmTestUnregisteredMessage(long id) __attribute__((weak));

namespace {

std::string Unknown(long id) {
  if (WmTestUnregisteredMessage) WmTestUnregisteredMessage(id);
  char buf[96];
  std::snprintf(buf, sizeof buf, "メッセージが登録されていません。(ID : %ld)", id);
  return buf;
}

std::string VFormat(const char* fmt, va_list ap) {
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap2);
  va_end(ap2);
  if (n < 0) return fmt;
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, ap);
  return std::string(buf.data(), static_cast<size_t>(n));
}

// The body of a message: with `text` null the arguments fill the record's
// placeholders; otherwise the text takes the first "%s" (never used as a
// format itself) or follows on its own line.
std::string Body(const char* record, const char* text, va_list ap) {
  if (!text) return VFormat(record, ap);
  std::string body = record;
  if (!*text) return body;
  size_t at = body.find("%s");
  if (at != std::string::npos) return body.replace(at, 2, text);
  return body + "\r\n" + text;
}

}  // namespace

ClMsgMgr* ClMsgMgr::pInstance = nullptr;

ClMsgMgr* ClMsgMgr::Instance() {
  if (!pInstance) pInstance = new ClMsgMgr;
  return pInstance;
}

void ClMsgMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
  Dtl().clear();  // a detail nobody showed goes with the manager
}

const char* ClMsgMgr::FindText(long id, UINT* style) {
  const MsgRecord* r = Find(id);
  if (r && style) *style = r->style;
  return r ? r->text : nullptr;
}

namespace {

constexpr long kServerLost = -10122;
constexpr long kSessionEnded = -10124;
// The loss of the server the last box said (ServerLosses' count; none yet).
std::atomic<uint64_t> g_lossSaid{UINT64_MAX};

// The server's own text of a lost server, for whoever looks into it later:
// a line in the data root's logs folder.
void LogServerLoss(long id, const std::string& detail) {
  const std::string folder = wp::DataRoot() + "/logs";
  if (!wp::MakePrivateFolders(folder)) return;
  int fd = ::open((folder + "/dbserver.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  char when[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
  std::string line = std::string(when) + "\t" + std::to_string(id) + "\t" + wpcom::Cp932ToUtf8(detail);
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  line += "\n";
  ssize_t w = ::write(fd, line.data(), line.size());
  (void)w;
  ::close(fd);
}

}  // namespace

long ClMsgMgr::DispErrMsg(CWnd* owner, long id, int /*option*/, const char* text, ...) {
  if (IsComCode(id)) {
    if (Dtl().empty()) Dtl() = CodeDetail(static_cast<uint32_t>(id));
    id = -10100;
  }
  // A failure of a lost or unreachable server is said once, in its own
  // words, whichever message the caller chose; the boxes the same loss
  // would raise after it are not shown (each still goes to the log). A
  // message that names what the loss kept from being written (-10123) is
  // always shown.
  if (id != -10123 && wpdb::IsServerLost(Dtl())) {
    LogServerLoss(id, Dtl());
    const uint64_t loss = wpdb::ServerLosses();
    if (g_lossSaid.exchange(loss) == loss) {
      Dtl().clear();
      Fill() = Filled{};
      m_cancel = 0;
      return IDOK;
    }
    id = Dtl().find(wpdb::kSessionEndedText) != std::string::npos ? kSessionEnded : kServerLost;
  }
  const MsgRecord* r = Find(id);
  std::string body;
  if (r && Fill().id == id) {
    body = Fill().text;
  } else if (r) {
    va_list ap;
    va_start(ap, text);
    body = Body(r->text, text, ap);
    va_end(ap);
  } else {
    body = Unknown(id);
  }
  return Show(owner, id, body, r ? r->style : MB_ICONSTOP, true);
}

long ClMsgMgr::DispNmlMsg(CWnd* owner, long id, const char* text, ...) {
  const MsgRecord* r = Find(id);
  std::string body;
  if (r && Fill().id == id) {
    body = Fill().text;
  } else if (r) {
    va_list ap;
    va_start(ap, text);
    body = Body(r->text, text, ap);
    va_end(ap);
  } else {
    body = Unknown(id);
  }
  return Show(owner, id, body, r ? r->style : MB_OK | MB_ICONINFORMATION, false);
}

long ClMsgMgr::Show(CWnd* owner, long id, const std::string& body, UINT style, bool error) {
  std::string shown = body;
  UINT type = style;
  if (error) {
    // Errors carry only an icon.
    type = (style & MB_ICONMASK) | (m_cancel ? MB_OKCANCEL : MB_OK);
    if (!Dtl().empty()) shown += "\r\n\r\n詳細情報：\r\n" + Dtl();
    m_cancel = 0;
  }
  // The detail belonged to what was shown now, whatever kind of message it
  // was: the next message never carries it.
  Dtl().clear();
  Fill() = Filled{};
  const MsgRecord* r = Find(id);
  const char* caption = r ? r->caption : "Wagemont";
  WmNoteMessageBoxId(id);  // for the trace of boxes shown
  HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
  return ::MessageBox(hwnd, shown.c_str(), caption, type);
}

long ClMsgMgr::GetMsgString(long id, char* text, char* detail, int clear) {
  const size_t kSize = 1024;
  const MsgRecord* r = Find(id);
  std::string t = r ? (Fill().id == id ? Fill().text : std::string(r->text)) : Unknown(id);
  if (text) {
    std::snprintf(text, kSize, "%s", t.c_str());
  }
  if (detail) std::snprintf(detail, kSize, "%s", Dtl().c_str());
  if (clear) Dtl().clear();
  return r ? 0 : -1;
}

std::string& ClMsgMgr::Dtl() {
  thread_local std::string detail;
  return detail;
}

const char* ClMsgMgr::GetDtlMsg() const { return Dtl().c_str(); }

ClMsgMgr::Filled& ClMsgMgr::Fill() {
  thread_local Filled filled;
  return filled;
}

void ClMsgMgr::SetMsgText(long id, const char* text) { Fill() = Filled{id, text ? text : ""}; }

void ClMsgMgr::SetDtlMsg(const char* text) { Dtl() = text ? text : ""; }

void ClMsgMgr::SetDtlMsg(HRESULT hr) { Dtl() = CodeDetail(static_cast<uint32_t>(hr)); }

void ClMsgMgr::SetDtlMsg(const _com_error& e) {
  Dtl() = CodeDetail(static_cast<uint32_t>(e.Error()));
  if (*e.Description()) Dtl() += std::string("\r\n") + e.Description();
}

void ClMsgMgr::SetDtlMsg() {
  int err = errno;
  Dtl() = wpcom::Utf8ToCp932(std::strerror(err));
}
