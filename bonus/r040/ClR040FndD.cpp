// Dialog 4217 (see ClR040FndD.h) on the shared search dialog.
#include "ClR040FndD.h"

#include "res/R040_res.h"

namespace {

const StBonusFndIds kR040FndIds = {IDD_R040_FND,  IDC_R040FND_ROUND, IDC_R040FND_PAYDATE, IDC_R040FND_LIST,
                                   IDC_R040FND_START, "R/r040fndd.htm"};

StBonusFndCond R040FndFrom(const StR040COND* c) {
  StBonusFndCond e;
  if (!c) return e;
  e.YearCount = c->YearCount, e.GroupCount = c->GroupCount, e.UnselectedCount = c->UnselectedCount;
  for (int i = 0; i < 99; ++i) e.GroupID[i] = c->GroupID[i];
  return e;
}

void R040FndTo(const StBonusFndCond& e, StR040COND* c) {
  *c = StR040COND{};
  c->YearCount = static_cast<int32_t>(e.YearCount), c->GroupCount = static_cast<int32_t>(e.GroupCount);
  c->UnselectedCount = static_cast<int32_t>(e.UnselectedCount);
  for (int i = 0; i < 99; ++i) c->GroupID[i] = static_cast<int32_t>(e.GroupID[i]);
}

}  // namespace

BEGIN_MESSAGE_MAP(ClR040FndD, ClBonusFndD)
  ON_BN_CLICKED(IDC_R040FND_START, OnStart)
  ON_BN_CLICKED(IDC_R040FND_ALL, OnAll)
  ON_BN_CLICKED(IDC_R040FND_NONE, OnNone)
  ON_BN_CLICKED(IDC_R040FND_HELP, OnHelpBtn)
  ON_CBN_SELCHANGE(IDC_R040FND_ROUND, OnRoundChange)
END_MESSAGE_MAP()

ClR040FndD::ClR040FndD(CWnd* parent, StR040COND* cond)
    : ClBonusFndD(parent, kR040FndIds, cond ? &m_edit : nullptr), m_r040(cond), m_edit(R040FndFrom(cond)) {}

INT_PTR ClR040FndD::DoModal() {
  const INT_PTR r = ClBonusFndD::DoModal();
  if (r == IDOK && m_r040) R040FndTo(m_edit, m_r040);
  return r;
}

void ClR040FndD::FillCond(const std::vector<StR040GROUP>& groups, long yearCount, StR040COND* cond) {
  StBonusFndCond e;
  ClBonusFndD::FillCond(groups, yearCount, &e);
  R040FndTo(e, cond);
}
