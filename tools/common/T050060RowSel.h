// The row selection rule both past ledgers apply after a load: a group's
// item layout (listed, shown), the choice by the conditions' two options,
// and a saved selection that keeps rows which had data.
#pragma once

#include <vector>

class ClT050Access;
struct StLEDGERROWSEL;
struct StT050GROUPITEMROW;

namespace t050060 {

class RowSelection {
 public:
  RowSelection(int allItems, int withData) : m_all(allItems), m_data(withData) {}
  // The group's item layout through the access object's group-item reader.
  long ReadLayout(ClT050Access* access, long group);
  // The row's two layout flags by the code its layout entry has.
  void TakeLayoutOf(StLEDGERROWSEL* s, const char* code) const;
  void Decide(StLEDGERROWSEL* s) const;
  // Rows known to a saved selection take its has-data flag.
  void ApplySaved(std::vector<StLEDGERROWSEL>* sel, const std::vector<StLEDGERROWSEL>& saved) const;

 private:
  int m_all, m_data;
  std::vector<StT050GROUPITEMROW> m_layout;
};

}  // namespace t050060
