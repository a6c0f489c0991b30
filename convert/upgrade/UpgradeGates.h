// The company layout chain's steps and their gates, one table for the
// three callers that gate them: the facade's ConvertDataLayout, the
// per-company conversion driver and the upgrade on opening. The merged
// conversion runs its own ungated list (the second table).
#pragma once

#include <cstdint>
#include <vector>

namespace convupg {

// Who runs a row.
enum Caller : uint8_t { kLayout = 1, kPerCompany = 2, kOpening = 4, kAllGated = 7 };
// below: s < bound; exactly: s == bound; from: bound <= s < upTo (upTo 0:
// no upper bound).
enum class Gate : uint8_t { Below, Exactly, From };
// The arguments a step takes: none; (0); (s); (s, 0); order 3's out flag
// with 0; order 9's flag.
enum class Arg : uint8_t { None, Zero, S, SZero, FlagOut, FlagIn };

struct GateRow {
  int order;
  const char* step;
  Gate gate;
  int32_t bound;
  int32_t upTo;
  Arg arg;
  uint8_t callers;
  // The transaction it runs in on opening: the band of the stamp it leads
  // to; 0 for the first band above the start.
  int32_t band;
};

// Every gate but the exact and the from rows also needs s >= 40000.
inline constexpr int32_t kFirstGatedVersion = 40000;

inline constexpr GateRow kGateRows[] = {
    {1, "ConvSmd2tV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {2, "ConvNdatV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {3, "ChkDlgiV50000", Gate::Below, 50000, 0, Arg::FlagOut, kAllGated, 50000},
    {4, "ConvPhedV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {5, "ConvBhedV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {6, "ConvHtdtV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {7, "ConvShedV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {8, "DeleteDlgiV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {9, "ConvPrifV50000", Gate::Below, 50000, 0, Arg::FlagIn, kAllGated, 50000},
    {10, "ConvBskjV50000", Gate::Below, 50000, 0, Arg::None, kAllGated, 50000},
    {11, "ConvLayoutV60000", Gate::Below, 60000, 0, Arg::None, kAllGated, 60000},
    {12, "ConvLayoutV60100", Gate::Below, 60100, 0, Arg::None, kAllGated, 60100},
    {13, "ConvLayoutV70000", Gate::Below, 70000, 0, Arg::None, kLayout | kOpening, 70000},
    {14, "ConvLayoutV70100", Gate::Below, 70100, 0, Arg::None, kAllGated, 70100},
    {15, "ConvLayoutAt70000", Gate::Exactly, 70000, 0, Arg::None, kAllGated, 70100},
    {14, "ConvHtdtV70100", Gate::Exactly, 70100, 0, Arg::None, kPerCompany, 80000},
    {16, "ConvLayoutV80000", Gate::Below, 80000, 0, Arg::None, kAllGated, 80000},
    {17, "ConvLayoutV80100", Gate::Below, 80100, 0, Arg::None, kAllGated, 80100},
    {18, "ConvLayoutV90000", Gate::Below, 90000, 0, Arg::Zero, kAllGated, 90000},
    {19, "ConvLayoutV100000", Gate::Below, 100000, 0, Arg::S, kAllGated, 100000},
    {20, "ChkFuyoTenyuryoku", Gate::From, 100000, 0, Arg::S, kLayout | kPerCompany, 0},
    // On opening only a start of the version 10 to 20.01 products.
    {20, "ChkFuyoTenyuryoku", Gate::From, 100000, 200100, Arg::S, kOpening, 0},
    {21, "ConvLayoutV110000", Gate::Below, 110000, 0, Arg::None, kAllGated, 110000},
    {22, "ConvLayoutV110100", Gate::Below, 110100, 0, Arg::Zero, kAllGated, 110100},
    {23, "ConvLayoutV120000", Gate::Below, 120000, 0, Arg::None, kAllGated, 120000},
    {24, "ConvLayoutV130000", Gate::Below, 130000, 0, Arg::Zero, kAllGated, 130000},
    {25, "ConvLayoutV140000", Gate::Below, 140000, 0, Arg::Zero, kAllGated, 140000},
    {26, "ConvLayoutV140100", Gate::Below, 140100, 0, Arg::None, kAllGated, 140100},
    {27, "ConvLayoutV140200", Gate::Below, 140200, 0, Arg::None, kAllGated, 140200},
    {28, "ConvLayoutV140300", Gate::Below, 140300, 0, Arg::None, kAllGated, 140300},
    {29, "ConvLayoutV150000", Gate::Below, 150000, 0, Arg::Zero, kAllGated, 150000},
    {30, "ConvLayoutV160000", Gate::Below, 160000, 0, Arg::SZero, kAllGated, 160000},
    {31, "ConvLayoutV160100", Gate::Below, 160100, 0, Arg::None, kAllGated, 160100},
    {32, "ConvLayoutV170000", Gate::Below, 170000, 0, Arg::Zero, kAllGated, 170000},
    {33, "ConvLayoutV180000", Gate::Below, 180000, 0, Arg::Zero, kAllGated, 180000},
    {34, "ConvLayoutV180100", Gate::Below, 180100, 0, Arg::Zero, kAllGated, 180100},
    {35, "ConvLayoutV190000", Gate::Below, 190000, 0, Arg::Zero, kAllGated, 190000},
    {36, "ConvLayoutV200000", Gate::Below, 200000, 0, Arg::Zero, kAllGated, 200000},
    {37, "ConvLayoutV200100", Gate::Below, 200100, 0, Arg::Zero, kAllGated, 200100},
};

// Whether a row runs for a start version s.
constexpr bool GateHolds(const GateRow& r, int32_t s) {
  switch (r.gate) {
    case Gate::Below:
      return s >= kFirstGatedVersion && s < r.bound;
    case Gate::Exactly:
      return s == r.bound;
    case Gate::From:
      return s >= r.bound && (r.upTo == 0 || s < r.upTo);
  }
  return false;
}

// The rows a caller runs for a start version s, in the table's order.
inline std::vector<const GateRow*> GatedRows(int32_t s, Caller caller) {
  std::vector<const GateRow*> out;
  for (const GateRow& r : kGateRows)
    if ((r.callers & caller) && GateHolds(r, s)) out.push_back(&r);
  return out;
}

// The merged conversion's list, without gates: the step and its argument
// (-1 the mode of order 18, -2 the source version, -3 the version and 1).
struct UngatedRow {
  const char* step;
  int arg;  // 0 none or (0), 1 (1)
};
inline constexpr UngatedRow kUngatedRows[] = {
    {"ConvSmd2tV50000", 0},   {"ConvNdatV50000", 0},    {"ChkDlgiV50000", 1},     {"ConvPhedV50000", 0},
    {"ConvBhedV50000", 0},    {"ConvHtdtV50000", 0},    {"ConvShedV50000", 0},    {"ConvPrifMergeV50000", 0},
    {"ConvBskjV50000", 0},    {"ConvLayoutV60000", 0},  {"ConvLayoutV60100", 0},  {"ConvLayoutV70100", 0},
    {"ConvLayoutV80000", 0},  {"ConvLayoutV80100", 0},  {"ConvLayoutV90000", -1}, {"ConvLayoutV100000", -2},
    {"ConvLayoutV110100", 1}, {"ConvLayoutV120000", 0}, {"ConvLayoutV130000", 1}, {"ConvLayoutV140000", 1},
    {"ConvLayoutV140100", 0}, {"ConvLayoutV140200", 0}, {"ConvLayoutV140300", 0}, {"ConvLayoutV150000", 1},
    {"ConvLayoutV160000", -3}, {"ConvLayoutV160100", 0}, {"ConvLayoutV170000", 1}, {"ConvLayoutV180000", 1},
    {"ConvLayoutV180100", 1}, {"ConvLayoutV190000", 1}, {"ConvLayoutV200000", 1}, {"ConvLayoutV200100", 1},
};

}  // namespace convupg
