// Help manager of the common library: opens a topic of the help file of
// the program folder with the desktop's viewer.
#pragma once

class ClHelpMgr {
 public:
  // The one help file, whatever spelling a caller gives.
  static constexpr const char* kHelpFile = "Corvel.chm";
  static constexpr long kNotInstalled = -10061;  // no help file here
  static constexpr long kNoViewer = -10063;      // no program shows it
  // 1 opened; kNotInstalled or kNoViewer after saying so (the message
  // names neither a path nor the file). A null or empty topic opens the
  // file itself.
  static long DispTopic(const char* file, const char* topic);
};
