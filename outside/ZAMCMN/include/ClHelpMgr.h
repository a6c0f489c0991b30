// Help manager of the common library: opens a topic of a help file of the
// program folder with the desktop's viewer.
#pragma once

class ClHelpMgr {
 public:
  // 1 opened; -10015 when the help file is missing or cannot be opened
  // (the message is shown). A null or empty topic opens the file itself.
  static long DispTopic(const char* file, const char* topic);
};
