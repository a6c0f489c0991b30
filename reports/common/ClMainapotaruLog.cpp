// The portal client's API log: one entry per call appended to
// mynaportal_api.log (CP932, CR LF) in the common documents' Logs folder,
// as much of the portal's error lists as ERRORLEVEL asks. Writing it never
// changes the result of the call it records.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "ClFileMgr.h"
#include "ClMainapotaruMgr.h"
#include "win/collections.h"
#include "win/paths.h"
#include "win/profile.h"

namespace {

// Returned alike when the folder cannot be found or made, the file cannot be opened, or the lock
// is held elsewhere.
constexpr int kApiLogOpenError = -10015;

// The path is set by GetApiLogPath and the level by ReadApiLogLevel; -1 marks a level not read
// yet.
struct ApiLogState {
  CString path;
  int level = -1;
};
ApiLogState& LogState() {
  static ApiLogState s;
  return s;
}

// Indexed by StApiLogInfo::kind, so the order is fixed: kind 0 is the first name, kind 4 is
// [申請受付番号確認] and kind 12 the last.
const char* const kApiLogNames[] = {
    "[民間サービス事業者認証]",
    "[申請者認証（電子証明書）]",
    "[申請者認証（GビジネスID）]",
    "[申請データ送信]",
    "[申請受付番号確認]",
    "[申請一覧取得]",
    "[申請状況詳細取得]",
    "[メッセージ詳細取得]",
    "[公文書取得]",
    "[補正申請データ送信（マイナポータル形式）]",
    "[申請取下げデータ送信]",
    "[申請データ送信（既存電子申請システム形式）]",
    "[補正申請データ送信（既存電子申請システム形式）]",
};

}  // namespace

void ResetApiLogState() {
  LogState().path.Empty();
  LogState().level = -1;
}

int GetApiLogPath() {
  ClFileMgr* files = ClFileMgr::Instance();
  CString folder;
  // The stored path changes only on success; after a failure an earlier one stays in place.
  if (!files || files->GetCommonDocKvrPath(folder) <= 0) return kApiLogOpenError;
  folder += "Logs\\";
  if (ClFileMgr::CheckFolderExist(folder) != 1 && ClFileMgr::CreateFolder(folder, 1) <= 0) return kApiLogOpenError;
  LogState().path = folder + "mynaportal_api.log";
  return 0;
}

void ReadApiLogLevel() {
  CString ini;
  if (ClFileMgr* files = ClFileMgr::Instance()) files->GetExePath(ini);
  ini += "DenshiShinseiInfo.ini";
  char buf[5] = {};
  // Five bytes hold at most four characters and the terminator, so the level cannot exceed 9999
  // and the sum below cannot overflow.
  GetPrivateProfileString("LOG", "ERRORLEVEL", "0", buf, sizeof buf, ini);
  int level = 0;
  // Stops at the first character that is no digit: "12" gives 12, "2x" gives 2, and "-1" or an
  // empty value gives 0.
  for (const char* p = buf; *p >= '0' && *p <= '9'; ++p) level = level * 10 + (*p - '0');
  LogState().level = level;
}

void MakeApiLogLines(StApiLogInfo info, CStringArray& lines) {
  lines.RemoveAll();
  // Read again for each entry, so a changed setting applies from the next call on.
  ReadApiLogLevel();
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const char* name = info.kind >= 0 && info.kind < int(std::size(kApiLogNames)) ? kApiLogNames[info.kind] : "";
  CString head;
  head.Format("%04d/%02d/%02d %02d:%02d:%02d %s ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
              t.tm_sec, name);
  const bool errors = info.errorCount > 0 || info.formErrorCount > 0 || info.attachFormErrorCount > 0;
  const CString who = head + (info.corporate ? "[法人]" : "[個人]") + " ";
  const char* okNg = info.ok == 1 ? "OK" : "NG";
  // Level 0 gives one summary line that names the kinds of error; any other level gives one line
  // per error, or a single line when there are none.
  if (LogState().level == 0) {
    CString line = who + (info.ok == 1 && !errors ? "OK" : "NG");
    if (info.ok == 0 || errors) {
      line += " ";
      if (info.errorCount != 0) line += "エラーあり ";
      if (info.formErrorCount != 0) line += "統一入力フォーム エラーあり ";
      if (info.attachFormErrorCount != 0) line += "統一添付入力フォーム エラーあり";
    }
    lines.Add(line + "\n");
  } else if (!errors) {
    lines.Add(who + okNg + "\n");
  } else {
    for (int i = 0; i < info.errorCount; ++i) {
      CString line = who + "NG ";
      // Without a list the count still decides the number of lines, each saying that the details
      // could not be had.
      if (info.errors) line += CString(info.errors[i].Code) + ": " + info.errors[i].Message;
      else line += "エラー情報を取得できません。";
      lines.Add(line + "\n");
    }
    auto forms = [&](const StPSFormErrorInfo* list, int count, const char* missing) {
      for (int i = 0; i < count; ++i) {
        CString line = who + okNg + " ";
        if (list) line += CString(list[i].Code) + ": " + list[i].Message + "(" + list[i].Item + ")";
        else line += missing;
        lines.Add(line + "\n");
      }
    };
    forms(info.formErrors, info.formErrorCount, "統一入力フォーム エラー情報を取得できません。");
    forms(info.attachFormErrors, info.attachFormErrorCount, "統一添付入力フォーム エラー情報を取得できません。");
  }
  // Built on head and not on who, so this line carries no corporate or individual mark.
  if (!info.detail.IsEmpty()) lines.Add(head + "詳細情報(" + info.detail + ")\n");
}

int WriteApiLog(StApiLogInfo info) {
  if (const int rc = GetApiLogPath(); rc != 0) return rc;
  const std::string host = wp::ToHostPath(LogState().path.GetString());
  const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return kApiLogOpenError;
  // Others may read the log while an entry is written, never write it.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // F_SETLK does not wait: if another process holds the lock, the entry is given up at once. Start
  // and length 0 cover the whole file, and closing fd releases the lock.
  if (::fcntl(fd, F_SETLK, &lock) != 0) {
    ::close(fd);
    return kApiLogOpenError;
  }
  CStringArray lines;
  MakeApiLogLines(info, lines);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    std::string text;
    for (const char* p = lines[i].GetString(); *p; ++p) {
      // A byte-wise search is enough, as no second byte of a CP932 character equals a line feed.
      if (*p == '\n') text += '\r';
      text += *p;
    }
    // After a failed or short write the remaining lines are dropped, and the function still
    // returns 0.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) break;
  }
  ::close(fd);
  return 0;
}
