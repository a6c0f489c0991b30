// Dialog 4145 (see LedgerDelD.h).
#include "LedgerDelD.h"

#include "ClR020Proc.h"
#include "r020/res/R020_res.h"

// Binds the shared bonus delete dialog to ClR020Proc: the constructor hands the base its control
// ids and help topic, and the overrides forward to the proc. The assert compares only the sizes of
// the two row types, so reordered fields would still compile.
static_assert(sizeof(StR020DELSTAFFIDX) == sizeof(StBonusDELROW));

ClR020DelD::ClR020DelD(CWnd* parent, ClR020Proc* proc)
    : ClBonusDelD(parent, {IDD_R020_DEL, IDC_R020DEL_LIST, IDC_R020DEL_KEPT, IDC_R020DEL_LABEL1, IDC_R020DEL_LABEL2,
                           IDC_R020DEL_GROUP1, IDC_R020DEL_GROUP2, IDC_R020DEL_START, IDC_R020DEL_CANCEL,
                           IDC_R020DEL_HELP, 4020, 17128, "R/r020030delete.htm"}),
      m_pProc(proc) {}

long ClR020DelD::YearCount() const { return m_pProc->GetYearCount(); }
DATE ClR020DelD::PayDate() const { return m_pProc->GetShikyuYMD(); }
long ClR020DelD::ReadRows(HGLOBAL* rows, long* count) { return m_pProc->GetDeleteStaffIdx(rows, count); }
long ClR020DelD::DeleteOne(long shainID) { return m_pProc->DeleteStaffBonus(shainID); }
