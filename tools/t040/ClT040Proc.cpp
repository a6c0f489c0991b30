// The saved report images' processing (see ClT040Proc.h).
#include "t040/ClT040Proc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClMsgMgr.h"
#include "print/PrnInfo.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/profile.h"

namespace {

const char kT040Section[] = "イメージ管理ファイル";

std::string T040Folder(const char* path) {
  std::string p = path;
  const size_t at = p.find_last_of('\\');
  return at == std::string::npos ? std::string() : p.substr(0, at + 1);
}

long T040Fail(const char* format, const std::string& path) {
  char detail[600];
  std::snprintf(detail, sizeof detail, format, path.c_str());
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return -10032;
}

// A name from the file must stay in its folder: no separator, no "..".
bool T040Plain(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

long ClT040Proc::GetPRIList(const char* folder, std::vector<std::unique_ptr<StT040PRINAME>>* list) {
  if (!folder || !list) return -10007;
  const std::string dir = folder;
  WIN32_FIND_DATA fd{};
  HANDLE h = FindFirstFile((dir + "*.pri").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  long r = 0;
  do {
    if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM)) continue;
    if (!std::strcmp(fd.cFileName, ".") || !std::strcmp(fd.cFileName, "..")) continue;
    std::unique_ptr<StT040PRINAME> e(new (std::nothrow) StT040PRINAME{});
    if (!e) {
      r = -10000;
      break;
    }
    std::snprintf(e->path, sizeof e->path, "%s%s", dir.c_str(), fd.cFileName);
    if (GetPRIDate(e.get())) list->push_back(std::move(e));
  } while (FindNextFile(h, &fd));
  FindClose(h);
  return r;
}

bool ClT040Proc::GetPRIDate(StT040PRINAME* entry) {
  char text[9] = {};
  GetPrivateProfileString(kT040Section, "日付", "error", text, sizeof text, entry->path);
  if (!std::strcmp(text, "error")) return false;
  entry->date = static_cast<int32_t>(std::atol(text));
  return true;
}

long ClT040Proc::UpdatePRIFile(const char* path, const StPRNIMAGEINFO* info) {
  if (!path || !info) return -10007;
  if (!WritePrivateProfileString(kT040Section, "利用者ID", info->szUserID, path))
    return T040Fail("%s\r\n以上のファイルの利用者IDキーを更新できません。書込み可能か調べてください。", path);
  if (!WritePrivateProfileString(kT040Section, "帳票名", info->szChohyoName, path))
    return T040Fail("%s\r\n以上のファイルの帳票名キーを更新できません。書込み可能か調べてください。", path);
  return 0;
}

long ClT040Proc::DeletePRISet(const char* path) {
  if (!path) return -10007;
  const std::string dir = T040Folder(path);
  char text[300] = {};
  GetPrivateProfileString(kT040Section, "ページ数", "0", text, sizeof text, path);
  const long pages = std::atol(text);
  std::vector<std::string> names;
  for (long i = 1; i <= pages; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "ページ%ld", i);
    GetPrivateProfileString(kT040Section, key, "", text, sizeof text, path);
    // A page the index does not name has no file to delete here.
    if (*text) names.push_back(text);
  }
  GetPrivateProfileString(kT040Section, "設定ファイル", "", text, sizeof text, path);
  if (*text) names.push_back(text);
  // Every name is checked before anything goes.
  for (const std::string& n : names)
    if (!T040Plain(n))
      return T040Fail("%s\r\n以上のファイルは帳票イメージのフォルダーの外を指しているため削除できません。", n);
  names.push_back("");
  for (const std::string& n : names) {
    const std::string full = n.empty() ? std::string(path) : dir + n;
    // A read-only file is kept, as the desktop keeps it.
    const DWORD attr = GetFileAttributes(full.c_str());
    const bool readOnly = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY);
    if (readOnly || (!DeleteFile(full.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
                     GetLastError() != ERROR_PATH_NOT_FOUND))
      return T040Fail("%s\r\n以上のファイルは読み取り専用、または開いているため削除できません。", full);
  }
  return 0;
}
