// The sheet log. Paths are strings (no fixed buffers); the file lives in
// the user's own data folder (it names employees), readable by the owner
// alone, and is opened through the shell with the path as one argument.
#include "d030/ClD030SheetLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "ClFileMgr.h"
#include "win/files.h"
#include "win/process.h"
#include "win/wnd.h"

namespace {
int D030OpenLog(const char* path) {
  return reinterpret_cast<intptr_t>(::ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL)) > 32 ? 1 : 0;
}
}  // namespace

int (*ClD030SheetLog::s_open)(const char* path) = D030OpenLog;

ClD030SheetLog::ClD030SheetLog(const char* name) : m_name(name ? name : "") {}

int ClD030SheetLog::Create() {
  m_written = 0;
  m_path.clear();
  CString folder;
  if (ClFileMgr::Instance()->GetFilePath(ClFileMgr::kMyDocKvr, folder) != 1) return 0;
  ClFileMgr::AddBackSlash(folder);
  if (ClFileMgr::CreateFolder(folder.GetString(), 0) < 0) return 0;
  m_path = std::string(folder.GetString()) + m_name;
  const std::string host = wp::ToHostPath(m_path.c_str());
  const int fd = host.empty() ? -1 : ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const bool owner = ::fchmod(fd, 0600) == 0;  // a file left by an older run keeps no wider mode
  return ::close(fd) == 0 && owner ? 1 : 0;
}

int ClD030SheetLog::Remove() {
  m_written = 0;
  return ::DeleteFile(m_path.c_str()) ? 0 : -1;
}

int ClD030SheetLog::Write(long id, const char* caption, const char* text) {
  if (m_path.empty()) return 0;
  FILE* f = wp::fopen_win(m_path.c_str(), "ab");
  if (!f) return 0;
  std::string line;
  if (id == -1) {
    line = std::string(text ? text : "") + "\r\n";
  } else {
    char head[32];
    std::snprintf(head, sizeof head, "[%06d][", static_cast<int>(id));
    line = std::string(head) + (caption ? caption : "") + "] : " + (text ? text : "") + "\r\n";
  }
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  ok = std::fclose(f) == 0 && ok;
  m_written = 1;
  if (!ok) return 0;
  ++m_count;  // only lines that are in the file count
  return 1;
}

int ClD030SheetLog::Show() {
  if (!m_written) return 1;
  return s_open ? s_open(m_path.c_str()) : 0;
}
