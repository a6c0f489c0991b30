// The PDF tool: what the report-form engine does not do to a written PDF
// (open password, pages to a new file, bookmarks, document properties),
// in process on libqpdf. Each command takes its data as records in memory
// and answers whether it did the work; on failure the detail says why and
// nothing half-written is left: every file is written to a private
// temporary file beside its target and renamed over it only when whole.
// A password stays in memory: it never reaches a command line, a file or
// a log. Paths are the program's (Windows form, CP932) or host paths
// starting with "/"; texts are CP932.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pagesmith {

// Command numbers, as the print manager names the steps.
enum Command : int { kProtect = 1, kExtract = 2, kAddBookmark = 4, kAddBookmarks = 6, kProperties = 7 };

struct Result {
  bool ok = false;
  std::string detail;  // CP932; empty on success
  explicit operator bool() const { return ok; }
};

// One bookmark record: number, third and fourth value (carried, unused:
// 0 from every caller), title, target page (1 = first page of the file).
// Bookmarks are added in order of their numbers.
struct Bookmark {
  int32_t number = 0;
  int32_t value3 = 0, value4 = 0;
  std::string title;
  int32_t page = 1;
};

// One property record: the target file, its open password (empty for
// none), and the document properties.
struct Properties {
  std::string path;
  std::string password;
  std::string title;     // key 0: report name
  std::string author;    // key 1: company part of the default file name
  std::string created;   // key 4: "yyyy/mm/dd hh:mm:ss", local time
  std::string modified;  // key 5
  std::string creator;   // key 6: system name
  std::string producer;  // key 7: system name
  bool bookmarks = false;  // key 8: open with the bookmarks shown
};

// 1: `source` written to `target` with the open password (AES-256), or
// as it is when the password is empty. Source and target may be the same.
Result Protect(const std::string& password, const std::string& source, const std::string& target);
// 2: pages first..last of `source` (opened with the password) to a new
// file `target`, protected by the same password.
Result Extract(const std::string& source, const std::string& password, int first, int last,
               const std::string& target);
// 4: one bookmark added to `file`.
Result AddBookmark(const std::string& file, const std::string& password, const Bookmark& mark);
// 6: the bookmarks added to `file`.
Result AddBookmarks(const std::string& file, const std::string& password, const std::vector<Bookmark>& marks);
// 7: the properties of every file listed; stops at the first failure.
Result SetProperties(const std::vector<Properties>& files);

namespace testing {
// Headless tests only: the next run of `command` fails after its output
// was written to the temporary file and before it reaches the target.
void FailNext(int command);
}  // namespace testing

}  // namespace pagesmith
