// A printed page of the labour-insurance screens: the parts shown and the
// named fields in order, built as plain strings and handed to the print
// manager in one place.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CWnd;

struct LabourPage {
  std::vector<std::pair<std::string, int>> parts;
  std::vector<std::pair<std::string, std::string>> fields;
};

namespace labour {
// ClPrnMgr::SetFormData with the page; a memory failure goes to
// ClPrnMgr::SetErrCode(-10450) with its detail text.
void HandPage(const LabourPage& page);
// A failure's message over `owner`; 0 shows nothing.
void Show(CWnd* owner, long code);
// F8: the print dialog of `report` and, when a way out was chosen, the
// output; a failure of either is shown.
void PrintByDialog(CWnd* owner, const char* report, int kind);
// The format block's date-print mode (16 bits at 32): the date printed.
void PrintTheDate(void* block);
}  // namespace labour
