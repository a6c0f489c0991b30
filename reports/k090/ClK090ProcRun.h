// What every filing writer's run shares: the run log in the product's
// "Log" folder (owner-only, CP932 bytes as given; the run logs' lines end
// in CR LF), its closing counts, the progress dialog, the identification number in
// its four groups and the operation-log record of a written file.
// Private to the writers of this folder and the filing dialog.
#pragma once

#include <string>

class CScaleDlg;
class CWnd;

// A failure that breaks a run off, carried to the run's one exit.
struct K090RunBreak {
  long code;
};
inline void K090RunNeed(long r) {
  if (r < 0) throw K090RunBreak{r};
}
// An unexpected failure at the caller's line: its detail kept for the
// message, -10070.
long K090RunUnexpected(int line);

class K090RunLog {
 public:
  K090RunLog() = default;
  K090RunLog(const K090RunLog&) = delete;
  K090RunLog& operator=(const K090RunLog&) = delete;
  ~K090RunLog() { Close(); }
  // Creates "etaxLog(yyyymmdd-hhmmss).txt" (or the given prefix) in the
  // Log folder, made when missing; 0, -10020 without a documents folder,
  // -10015 when the file cannot be created. `path` is the Windows path.
  long Create(const char* prefix, std::string* path);
  void Put(const std::string& text);
  // The company's line when its telephone is empty: the files go without
  // a number, and the clerk hears of it.
  void PutNoTel(const char* tel);
  // A written company's marks: employees left out, payments the year-end
  // rows do not hold, header fields the agency refuses.
  enum { kLeftOut = 1, kLatePay = 2, kHeader = 4 };
  void Tally(long marks);
  // The end of a run: the time and the counts of the companies handled,
  // those written with a mark counted apart.
  void PutEnd(long count, long errors);
  void Close();

 private:
  int m_fd = -1;
  long m_marked = 0, m_leftOut = 0, m_late = 0, m_header = 0;
};

class K090RunProgress {
 public:
  K090RunProgress() = default;
  K090RunProgress(const K090RunProgress&) = delete;
  K090RunProgress& operator=(const K090RunProgress&) = delete;
  ~K090RunProgress() { End(); }
  bool Start(CWnd* owner);
  // The company in hand (識別番号 and name) and the share done.
  void Show(const std::string& sub, long done, long count);
  void End();

 private:
  CScaleDlg* m_dlg = nullptr;
};

// The 16 characters of a user identification number as four groups of
// four, bounded for a shorter number: "1234-5678-9012-3456".
std::string K090RunIdGroups(const char* id);
// The local time now printed with a format of six fields: year, month,
// day, hour, minute, second.
std::string K090RunNow(const char* format);
// The operation-log record of a written file: company, its database file
// and the procedure's name.
void K090RunWritten(const char* company, long srvDBNo, const char* procedure);
