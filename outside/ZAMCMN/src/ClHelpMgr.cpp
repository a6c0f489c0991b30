// Help topics: the help file of the program folder opened with the desktop's
// viewer. Without the file, or without a viewer for it, the person is told
// so in words, with no path or file name to puzzle over.
#include "ClHelpMgr.h"

#include <strings.h>

#include <cstdint>
#include <string>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "win/process.h"
#include "win/wnd.h"

long ClHelpMgr::DispTopic(const char* file, const char* topic) {
  // The screens name the one help file in more than one spelling.
  if (!file || !*file || strcasecmp(file, kHelpFile) != 0) file = kHelpFile;
  CString folder;
  ClFileMgr::Instance()->GetExePath(folder);
  const std::string path = std::string(folder.GetString()) + file;
  // Topic names are looked up inside the file by the viewer; they never
  // become part of the command.
  (void)topic;
  long refused = 0;
  if (ClFileMgr::CheckFileExist(path.c_str()) != 1)
    refused = kNotInstalled;
  else if (reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
    refused = kNoViewer;
  if (!refused) return 1;
  ClMsgMgr::Instance()->SetDtlMsg("");
  ClMsgMgr::Instance()->DispErrMsg(nullptr, refused, 0, "");
  return refused;
}
