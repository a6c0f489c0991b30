// Dialog 4217 賞与銀行振込検索: the bonus round and the pay groups of the
// bonus bank-transfer screen, written back into the caller's condition.
#pragma once

#include <vector>

#include "StR040COND.h"
#include "common/BonusFndD.h"

using StR040GROUP = StBonusGROUP;

inline long R040BonusInfo(long yearCount, long* payDate, char* name, size_t nameSize) {
  return BonusRoundInfo(yearCount, payDate, name, nameSize);
}

class ClR040FndD : public ClBonusFndD {
 public:
  ClR040FndD(CWnd* parent, StR040COND* cond);
  INT_PTR DoModal() override;
  static void FillCond(const std::vector<StR040GROUP>& groups, long yearCount, StR040COND* cond);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  StR040COND* m_r040;
  StBonusFndCond m_edit;
};
