// The print item lists of the wage ledger's detail dialog: twelve pairs of
// lists (candidates or excluded items first, the layout or printed items
// second). Pairs 1-5 are the simple form's layouts (salary payments,
// deductions, attendance; bonus payments, deductions), pairs 6-12 the
// item-list ledger's selections (salary payments, deductions, attendance;
// bonus payments, deductions, attendance; other items).
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// An entry of a dialog list: the item's code and name, its category and
// its index in the item list (also its place when moved back to a list).
struct __attribute__((packed)) StK050PRNITEM {
  char Code[9];
  char Name[28];
  int32_t Kind;
  int32_t Index;
};
#pragma pack(pop)

struct ClK050PrnItemList {
  enum { kPairs = 12, kLists = 24 };
  std::vector<StK050PRNITEM> List[kLists];
  std::vector<StK050PRNITEM>& First(int pair) { return List[2 * (pair - 1)]; }
  std::vector<StK050PRNITEM>& Second(int pair) { return List[2 * (pair - 1) + 1]; }
};
