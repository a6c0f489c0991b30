// Hands a page built as named texts to the print manager: the "Frame" and
// "Data" sections and a field list of the given capacity filled from its
// start, or the page's error. Shared by every page builder of the module.
#pragma once

#include <string>
#include <utility>
#include <vector>

// result < 0: the error code is given to the print manager instead; a
// list that cannot be allocated gives -10450 with its detail text.
void HandPrnFields(long capacity, long result, const std::vector<std::pair<std::string, std::string>>& fields);
// The same with the page's own parts and their print flags.
void HandPrnForm(long capacity, long result, const std::vector<std::pair<std::string, int>>& parts,
                 const std::vector<std::pair<std::string, std::string>>& fields);
