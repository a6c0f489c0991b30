// The run log, progress and operation-log record the filing writers share
// (ClK090ProcRun.h). The log is created readable by its owner only: it
// names companies and their identification numbers.
#include "ClK090ProcRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <ctime>
#include <new>

#include "ClFileMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "frame/ScaleDlg.h"
#include "win/cstring.h"
#include "win/paths.h"

long K090RunLog::Create(const char* prefix, std::string* path) {
  Close();
  CString docs;
  if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) != 1) return -10020;
  std::string folder = static_cast<const char*>(docs);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  folder += "Log\\";
  if (ClFileMgr::CheckFolderExist(folder.c_str()) != 1) ClFileMgr::CreateFolder(folder.c_str(), 0);
  // A second run within the same second gets "_2" and on, never the first
  // run's log.
  const std::string stem = folder + (prefix ? prefix : "etaxLog") + K090RunNow("(%04d%02d%02d-%02d%02d%02d)");
  std::string name = stem + ".txt";
  m_fd = ::open(wp::ToHostPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  for (int k = 2; m_fd < 0 && errno == EEXIST && k < 100; ++k) {
    name = stem + "_" + std::to_string(k) + ".txt";
    m_fd = ::open(wp::ToHostPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (m_fd < 0) return -10015;
  ::fchmod(m_fd, 0600);
  if (path) *path = name;
  return 0;
}

void K090RunLog::Put(const std::string& text) {
  if (m_fd < 0) return;
  for (size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(m_fd, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

void K090RunLog::PutNoTel(const char* tel) {
  if (!tel || !tel[0]) Put("　　　会社の電話番号が空のため、電話番号を記載せずに出力します（会社情報の電話番号を確認してください）。\r\n");
}

void K090RunLog::Tally(long marks) {
  if (marks != 0) ++m_marked;
  if (marks & kLeftOut) ++m_leftOut;
  if (marks & kLatePay) ++m_late;
  if (marks & kHeader) ++m_header;
}

void K090RunLog::PutEnd(long count, long errors) {
  Put(K090RunNow("処理が終了しました。%04d年%02d月%02d日　%02d時%02d分%02d秒") + "\r\n");
  char line[80];
  std::snprintf(line, sizeof line, "　　出力処理件数 %ld件\r\n", count);
  Put(line);
  std::snprintf(line, sizeof line, "　　　　正常 %ld件\r\n", count - errors - m_marked);
  Put(line);
  if (m_leftOut > 0) {
    std::snprintf(line, sizeof line, "　　　　出力対象外の社員あり %ld件\r\n", m_leftOut);
    Put(line);
  }
  if (m_late > 0) {
    std::snprintf(line, sizeof line, "　　　　年末調整のデータにない支払あり %ld件\r\n", m_late);
    Put(line);
  }
  if (m_header > 0) {
    std::snprintf(line, sizeof line, "　　　　提出先が受け付けない項目あり %ld件\r\n", m_header);
    Put(line);
  }
  std::snprintf(line, sizeof line, "　　　　エラーあり %ld件\r\n", errors);
  Put(line);
}

void K090RunLog::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool K090RunProgress::Start(CWnd* owner) {
  End();
  m_dlg = new (std::nothrow) CScaleDlg(owner);
  if (!m_dlg) return false;
  m_dlg->SetMode(2, 0, 1);
  m_dlg->SetOwnerFlag(1);
  if (!m_dlg->CreateScale()) return false;
  m_dlg->SetWindowText("Wagemont");
  m_dlg->SetMainMsg("処理中です。しばらくお待ちください....");
  m_dlg->SetPos(0);
  return true;
}

void K090RunProgress::Show(const std::string& sub, long done, long count) {
  if (!m_dlg) return;
  m_dlg->SetSubMsg(sub.c_str());
  m_dlg->SetPos(static_cast<short>(count > 0 ? done * 100 / count : 0));
}

void K090RunProgress::End() {
  if (!m_dlg) return;
  m_dlg->SetPos(100);
  m_dlg->EndScale();
  if (m_dlg->GetSafeHwnd()) m_dlg->DestroyWindow();
  delete m_dlg;
  m_dlg = nullptr;
}

std::string K090RunIdGroups(const char* id) {
  const std::string s = id ? id : "";
  auto part = [&](size_t at) { return at < s.size() ? s.substr(at, 4) : std::string(); };
  return part(0) + "-" + part(4) + "-" + part(8) + "-" + part(12);
}

std::string K090RunNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char s[160];
  std::snprintf(s, sizeof s, format, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return s;
}

void K090RunWritten(const char* company, long srvDBNo, const char* procedure) {
  CString dbFile;
  if (_CSysMngDB* mng = _CDataMgr::Instance()->GetSysMngDBObject()) mng->GetDBFileName(srvDBNo, dbFile);
  ClLogMgr* op = ClLogMgr::Instance();
  op->SetArray(company);
  op->SetArray(static_cast<const char*>(dbFile));
  op->SetArray(procedure);
  op->InsertLogData(8090, 25600, 5, 0, 0);
}

long K090RunUnexpected(int line) {
  char detail[64];
  std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", line, "K090Proc");
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return -10070;
}
