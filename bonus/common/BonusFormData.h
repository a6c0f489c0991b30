// One printed page of a bonus report handed to the print manager: the
// page's fields (names and values, CP932) with the two form parts every
// bonus report switches on, "Frame" and "Data".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bonusprint {

using Fields = std::vector<std::pair<std::string, std::string>>;

// At most `slots` fields go over. When memory is short the detail message
// is set, the print manager's error is -10450 and nothing is handed over.
void HandFormData(const Fields& fields, size_t slots);

}  // namespace bonusprint
