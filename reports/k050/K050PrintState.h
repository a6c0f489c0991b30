// What the wage ledger's processing keeps for printing: the simple form's
// layouts with their slot names, the saved print selections, the row
// counts and 13001-13006 flags of the last item-list rows, the pages of
// one employee and the tax-reduction record's employees and builder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClDeductionRecordBase.h"
#include "K050Records.h"

#pragma pack(push, 1)
// A row of kwen_sp_K050_ReadSmd2Info.
struct __attribute__((packed)) StK050SMD2ROW {
  int32_t Report, Kind, Group;
  double Date1, Date2;
  char Code[9];
  int32_t Category;
};
#pragma pack(pop)

struct K050PrintState {
  StK050LAYOUTINFO layout[2] = {};
  std::vector<StK050SMD2ROW> smd2[3];  // kinds 1, 2 and 9
  bool AnySaved() const { return !smd2[0].empty() || !smd2[1].empty() || !smd2[2].empty(); }
  std::string names[2][3][30];         // layout, block (payment, deduction, attendance), slot
  long pagesPerEmployee = 1;
  long rowCount[4] = {};  // attendance, payment, deduction, other
  bool inSalary[6] = {}, inBonus[6] = {};
  std::vector<int32_t> genzei;
  std::unique_ptr<ClDeductionRecordBase> record;
};
