// The print item lists of the wage ledger's detail dialog: twelve pairs of
// lists (candidates or excluded items first, the layout or printed items
// second). Pairs 1-5 are the simple form's layouts (salary payments,
// deductions, attendance; bonus payments, deductions), pairs 6-12 the
// item-list form's selections (salary payments, deductions, attendance;
// bonus payments, deductions, attendance; other items).
#pragma once

#include <cstdint>
#include <vector>

struct StK050PRNITEM {
  char Code[9];
  char Name[28];
  int32_t Kind;   // the item's category (selections)
  int32_t Order;  // the item's index in the item list (selections)
  int32_t First;  // its first position in the list (selections)
};

struct ClK050PrnItemList {
  enum { kLists = 24 };
  std::vector<StK050PRNITEM> list[kLists];
};
