// The names the two past ledgers show for an employee's class (従業員区分)
// and kind (従業員(種別)), by code 1-8.
#pragma once

namespace t050060 {

inline const char* const kShainTypeNames[8] = {"役員",   "役員兼従業員", "役員兼従業員", "従業員",
                                               "従業員", "従業員",       "従業員",       "専従者給与対象者"};
inline const char* const kShainKindNames[8] = {"",           "販管部門",     "製造部門",     "販管部門常用",
                                               "販管部門臨時", "製造部門常用", "製造部門臨時", ""};

}  // namespace t050060
