// Help topics: the help file of the program folder opened with the desktop's
// viewer; a missing file is said plainly.
#include "ClHelpMgr.h"

#include <cstdio>
#include <string>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "win/process.h"
#include "win/wnd.h"

long ClHelpMgr::DispTopic(const char* file, const char* topic) {
  CString folder;
  ClFileMgr::Instance()->GetExePath(folder);
  std::string path = std::string(folder.GetString()) + (file ? file : "");
  // Topic names are looked up inside the file by the viewer; they never
  // become part of the command.
  (void)topic;
  if (!file || !*file || ClFileMgr::CheckFileExist(path.c_str()) != 1 ||
      reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32) {
    char dtl[600];
    std::snprintf(dtl, sizeof dtl, "FilePath : %s", path.c_str());
    ClMsgMgr::Instance()->SetDtlMsg(dtl);
    ClMsgMgr::Instance()->DispErrMsg(nullptr, -10015, 0, "");
    return -10015;
  }
  return 1;
}
