// Names of the time calculation's procedures and their registration.
#pragma once

namespace timecalc {

inline constexpr char kProcGroup[] = "kclb_sp_TimeCalc_GetGroup";
inline constexpr char kProcStandards[] = "kclb_sp_TimeCalc_GetStandards";
inline constexpr char kProcTimes[] = "kclb_sp_TimeCalc_GetTimes";
inline constexpr char kProcFractions[] = "kclb_sp_TimeCalc_GetFractions";
inline constexpr char kProcSums[] = "kclb_sp_TimeCalc_GetSums";
inline constexpr char kProcReasons[] = "kclb_sp_TimeCalc_GetReasons";

// Once per process; later calls do nothing.
void RegisterProcedures();

}  // namespace timecalc
