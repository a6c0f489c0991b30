// A printed page of the labour-insurance screens: the parts shown and the
// named fields in order, built as plain strings and handed to the print
// manager in one place.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct LabourPage {
  std::vector<std::pair<std::string, int>> parts;
  std::vector<std::pair<std::string, std::string>> fields;
};

namespace labour {
// ClPrnMgr::SetFormData with the page; a memory failure goes to
// ClPrnMgr::SetErrCode(-10450) with its detail text.
void HandPage(const LabourPage& page);
}  // namespace labour
