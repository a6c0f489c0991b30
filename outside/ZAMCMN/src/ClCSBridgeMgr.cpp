// Cloud bridge reports, queued one line each in logs/cloudbridge.log.
#include "ClCSBridgeMgr.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <string>

#include "com/comdef.h"
#include "win/profile.h"
#include "win/codepage.h"
#include "win/cstring.h"
#include "win/dataroot.h"
#include "win/paths.h"

ClCSBridgeMgr* ClCSBridgeMgr::pInstance = nullptr;

namespace {
std::mutex g_lock;

// One line per report: tabs and line ends inside a text would split it.
std::string OneLine(const char* s) {
  std::string out = wp::Cp932ToUtf8(s ? s : "");
  for (char& c : out) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}
}  // namespace

ClCSBridgeMgr* ClCSBridgeMgr::Instance() {
  std::lock_guard<std::mutex> g(g_lock);
  if (!pInstance) pInstance = new ClCSBridgeMgr;
  return pInstance;
}

void ClCSBridgeMgr::Release() {
  std::lock_guard<std::mutex> g(g_lock);
  delete pInstance;
  pInstance = nullptr;
}

void ClCSBridgeMgr::SendExceptionToCloud(long code, const CString& text) {
  Queue("exception", code, text.GetString(), "");
}

void ClCSBridgeMgr::SendExceptionToCloud(const _com_error& e, long line, const CString& source) {
  char where[64];
  std::snprintf(where, sizeof where, "LINE: %ld", line);
  const std::string what = std::string(where) + " " + source.GetString() + " " + e.ErrorMessage();
  Queue("comerror", static_cast<long>(e.Error()), what.c_str(), e.Description());
}

void ClCSBridgeMgr::SendMessageToCloud(long msgId, int kind, const CString& text1, const CString& text2) {
  char k[16];
  std::snprintf(k, sizeof k, "message%d", kind);
  Queue(k, msgId, text1.GetString(), text2.GetString());
}

long ClCSBridgeMgr::Init() { return wp::MakePrivateFolders(wp::DataRoot() + "/logs") ? 1 : 0; }

void ClCSBridgeMgr::QueueSousaLog(long code, const char* field1, const char* field2, const char* field3,
                                  const char* text) {
  const std::string fields = std::string(field1) + " " + field2 + " " + field3;
  Queue("sousalog", code, fields.c_str(), text);
}

void ClCSBridgeMgr::Queue(const char* kind, long code, const char* text1, const char* text2) {
  // Fire and forget: a report that cannot be queued is dropped, never raised.
  std::lock_guard<std::mutex> g(g_lock);
  const std::string path = wp::DataRoot() + "/logs/cloudbridge.log";
  wp::MakePrivateFolders(wp::DataRoot() + "/logs");
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "a");
  if (!f) {
    if (fd >= 0) ::close(fd);
    return;
  }
  std::fprintf(f, "%s\t%ld\t%s\t%s\n", kind, code, OneLine(text1).c_str(), OneLine(text2).c_str());
  std::fclose(f);
}

namespace {

// Host and port of an address "scheme://host[:port]/...".
bool CsbEndpoint(const std::string& address, std::string* host, std::string* port) {
  size_t at = address.find("://");
  const std::string scheme = at == std::string::npos ? "https" : address.substr(0, at);
  std::string rest = at == std::string::npos ? address : address.substr(at + 3);
  rest = rest.substr(0, rest.find('/'));
  if (rest.empty()) return false;
  const size_t colon = rest.rfind(':');
  *host = colon == std::string::npos ? rest : rest.substr(0, colon);
  *port = colon == std::string::npos ? (scheme == "http" ? "80" : "443") : rest.substr(colon + 1);
  return !host->empty() && !port->empty();
}

bool CsbConnects(const std::string& host, const std::string& port, int timeoutMs) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0) return false;
  bool ok = false;
  for (addrinfo* a = list; a && !ok; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      ok = ::poll(&p, 1, timeoutMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    ::close(fd);
  }
  freeaddrinfo(list);
  return ok;
}

}  // namespace

namespace {
std::string PortalSettings() { return wp::ProgramFolderWin() + "DenshiShinseiInfo.ini"; }
}  // namespace

std::string ClCSBridgeMgr::PortalAddress() {
  char address[1024] = {};
  GetPrivateProfileString("API", "ADDRESS", kDefaultPortalAddress, address, sizeof address, PortalSettings().c_str());
  return address;
}

long ClCSBridgeMgr::WritePortalDefaults() { return WriteAgencyDefault("API", "ADDRESS", kDefaultPortalAddress); }

long ClCSBridgeMgr::WriteAgencyDefault(const char* section, const char* key, const char* value) {
  const std::string ini = PortalSettings();
  const char kMissing[] = "\x01missing";
  char now[1024] = {};
  GetPrivateProfileString(section, key, kMissing, now, sizeof now, ini.c_str());
  if (std::string(now) != kMissing) return 0;
  return WritePrivateProfileString(section, key, value, ini.c_str()) ? 0 : -10015;
}

std::string ClCSBridgeMgr::AgencySetting(const char* section, const char* key, const char* fallback) {
  WriteAgencyDefault(section, key, fallback);
  char value[1024] = {};
  GetPrivateProfileString(section, key, fallback, value, sizeof value, PortalSettings().c_str());
  return value[0] ? value : fallback;
}

long ClCSBridgeMgr::IsNetworkAvailable() {
  std::string host, port;
  return CsbEndpoint(PortalAddress(), &host, &port) && CsbConnects(host, port, 3000) ? 1 : 0;
}
