// The employee search's statement, which the employee list registers as
// its search procedures and the certificate screen's list reuses.
#pragma once

#include <string>

// The search procedure's statement of a display form and order position,
// its conditions as named parameters (the certificate screen's search too).
std::string ShainSearchSql(int form, int order);
