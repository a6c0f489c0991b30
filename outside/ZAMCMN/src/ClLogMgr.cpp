// Operation logs: one line per record in the data root's logs folder,
// appended with a single write so records of two processes never mix.
#include "ClLogMgr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "ClCSBridgeMgr.h"
#include "com/textconv.h"
#include "win/cstring.h"
#include "win/dataroot.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/wnd.h"

// Builds tab-separated records and appends them to a log file under the data root. Init makes a
// log usable, SetArray calls collect detail fields, and InsertLogData turns them into one line
// that is written at once or held until InsertLogData(1) writes the held lines together. ClLogMgr
// supplies extra columns, passes records to the bridge manager's queue and opens its log in a
// viewer.
ClLogMgr* ClLogMgr::pInstance = nullptr;
ClMnLogMgr* ClMnLogMgr::pInstance = nullptr;
ClOpLog::UserSource ClOpLog::s_userSource = nullptr;

void ClOpLog::SetUserSource(UserSource source) { s_userSource = source; }

ClLogMgr* ClLogMgr::Instance() {
  if (!pInstance) pInstance = new ClLogMgr;
  return pInstance;
}
void ClLogMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}
ClMnLogMgr* ClMnLogMgr::Instance() {
  if (!pInstance) pInstance = new ClMnLogMgr;
  return pInstance;
}
void ClMnLogMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

std::string ClOpLog::LogPath() const { return wp::DataRoot() + "/logs/" + m_file; }

// Creates the folder and marks the log usable; the file itself is opened afresh for each write.
// Without this call InsertLogData answers -10007.
long ClOpLog::Init() {
  m_open = wp::MakePrivateFolders(wp::DataRoot() + "/logs");
  m_details.clear();
  return m_open ? 0 : -10032;
}

// Drops the collected details but leaves m_held, so held records outlive a RestartLog.
long ClOpLog::Term() {
  m_open = false;
  m_details.clear();
  return 0;
}

long ClOpLog::RestartLog() {
  Term();
  return Init();
}

void ClOpLog::SetArray(long value) { m_details.push_back(std::to_string(value)); }
// A null is kept as an empty field so that later details stay in their columns.
void ClOpLog::SetArray(const char* text) { m_details.push_back(text ? text : ""); }
void ClOpLog::SetArray(const CString& text) { m_details.push_back(text.GetString()); }

namespace {
// Fields are tab-separated: tabs and line breaks inside a value would break
// the record, so they become blanks.
std::string Field(const std::string& cp932) {
  std::string s = wpcom::Cp932ToUtf8(cp932);
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}
}  // namespace

// The details are used up by this call even when it fails, so they do not slip into the next
// record. Code 3001, event 1 and kind 2 give a line of time, user, 3001, 1, 2, the columns from
// Extra and then the details.
long ClOpLog::InsertLogData(long code, long event, long kind, long hold, long) {
  if (!m_open) {
    m_details.clear();
    return -10007;
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char head[160];
  std::strftime(head, sizeof head, "%Y-%m-%d %H:%M:%S", &tm);
  char user[64] = "";
  if (s_userSource) {
    // The source has 64 bytes for its text and the NUL. Once a source is set, USER is not
    // consulted.
    s_userSource(user);
  } else if (const char* u = std::getenv("USER")) {
    std::snprintf(user, sizeof user, "%s", u);
  }
  std::string line = head;
  line += "\t" + Field(user);
  line += "\t" + std::to_string(code) + "\t" + std::to_string(event) + "\t" + std::to_string(kind);
  line += Extra();
  for (const std::string& d : m_details) line += "\t" + Field(d);
  line += "\n";
  m_details.clear();
  if (hold == 1) {
    m_held.push_back(line);
    return 0;
  }
  int fd = ::open(LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return -10032;
  ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
  // A short write counts as a failure, although part of the record is then in the file.
  return n == static_cast<ssize_t>(line.size()) ? 0 : -10032;
}

long ClOpLog::InsertLogData(long flush) {
  if (flush != 1) return 0;
  std::string all;
  for (const std::string& l : m_held) all += l;
  // Emptied before the write, so a flush that fails is not repeated by the next one.
  m_held.clear();
  if (all.empty()) return 0;
  if (!m_open) return -10007;
  int fd = ::open(LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return -10032;
  ssize_t n = ::write(fd, all.data(), all.size());
  ::close(fd);
  return n == static_cast<ssize_t>(all.size()) ? 0 : -10032;
}

void ClLogMgr::SendSousaLogToCloud(StLOGDATAINFO record) {
  // Fields without their NUL are cut where they end.
  auto field = [](const char* f, size_t n) { return std::string(f, strnlen(f, n)); };
  ClCSBridgeMgr::Instance()->QueueSousaLog(record.code, field(record.field1, sizeof record.field1).c_str(),
                                           field(record.field2, sizeof record.field2).c_str(),
                                           field(record.field3, sizeof record.field3).c_str(),
                                           field(record.text, sizeof record.text).c_str());
}

// Each value brings its own leading tab, so InsertLogData can append the result as it is: 1, 0 and
// 5 give "\t1\t0\t5".
std::string ClLogMgr::Extra() const {
  return "\t" + std::to_string(m_aiMode) + "\t" + std::to_string(m_dxMode) + "\t" + std::to_string(m_naviId);
}

long ClLogMgr::GetSysVer() const { return kSysVer; }

long ClLogMgr::ShowLog() {
  std::string host = LogPath();
  if (!std::filesystem::exists(host)) return -10015;
  std::string win = wp::ToWinPath(host);
  const intptr_t r = reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", win.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecute reports success with a value above 32; a file type without a viewer gets a code
  // of its own.
  return r > 32 ? 0 : r == SE_ERR_NOASSOC ? -10064 : -10015;
}
