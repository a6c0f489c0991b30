// The import's files: a CFile that reports failures instead of throwing,
// the work-file records, and the header and lines of "TCard_ERR.txt" and
// "TCard_OK.txt" (CP932, CR LF written out).
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "D060Types.h"

class CFile;

namespace d060 {

class File {
 public:
  File();
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool Open(const char* path, unsigned flags);
  bool IsOpen() const;
  bool Write(const void* data, size_t n);
  bool Write(const std::string& text) { return Write(text.data(), text.size()); }
  // Bytes read, 0 at the end or on failure.
  size_t Read(void* data, size_t n);
  bool Seek(long long offset);
  long long Length();
  void Close();

 private:
  std::unique_ptr<CFile> m_file;
};

// Record n of the work file; false past its end.
bool ReadRecord(File& f, long n, StD060TIMEDATA* rec);
long RecordCount(File& f);

// The clock of the file headers; tests put a fixed time in.
void SetClock(std::function<std::time_t()> clock);
// "%s  タイムカードデータ取り込み<kind>ファイル（%s）" and the three lines after it;
// kind is "エラー" or "結果".
std::string Header(const char* kind, const char* formatName, const char* source);
// "[Line:%ld] [識別:%s] [登録社員ID:%06ld] <text>" and CR LF.
std::string Line(long line, const char* code, long shainId, const char* text);
extern const char kEnd[];  // "－以上－" and CR LF

}  // namespace d060
