// The log of an input-sheet run: one CR LF line per problem in an
// owner-only text file of the user's data folder (the file manager's kind
// 2), removed at a run's start and opened for the user at its end when
// anything was written.
#pragma once

#include <string>

class ClD030SheetLog {
 public:
  explicit ClD030SheetLog(const char* name);
  // 1 when the file could be created (truncated) in the data folder.
  int Create();
  // Deletes the file; 0 on success.
  int Remove();
  // "[%06d][caption] : text" CR LF, or the text alone for id -1; 1 when
  // the line was appended.
  int Write(long id, const char* caption, const char* text);
  long GetCount() const { return m_count; }
  // 1 when nothing was written or the file was opened.
  int Show();
  const std::string& Path() const { return m_path; }
  // How Show opens the file (tests replace it): 1 when opened.
  static int (*s_open)(const char* path);

 private:
  std::string m_name;
  std::string m_path;
  int m_written = 0;
  long m_count = 0;
};
