// Dialog 4146 (see ClR030DelD.h).
#include "ClR030DelD.h"

#include "ClR030Proc.h"
#include "StR030SHAINREC.h"
#include "res/R030_res.h"

static_assert(sizeof(StR030DELSTAFFIDX) == sizeof(StBonusDELROW));

ClR030DelD::ClR030DelD(CWnd* parent, ClR030Proc* proc)
    : ClBonusDelD(parent, {IDD_R030_DEL, IDC_R030DEL_LIST, IDC_R030DEL_KEPT, IDC_R030DEL_LABEL1, IDC_R030DEL_LABEL2,
                           IDC_R030DEL_GROUP1, IDC_R030DEL_GROUP2, IDC_R030DEL_START, IDC_R030DEL_CANCEL,
                           IDC_R030DEL_HELP, 4030, 0, "R/r020030delete.htm"}),
      m_pProc(proc) {}

long ClR030DelD::YearCount() const { return m_pProc->GetYearCount(); }
DATE ClR030DelD::PayDate() const { return m_pProc->GetShikyuYMD(); }
// Exactly the processor's delete targets: the round's data of employees
// outside its staff set, never one the grid shows.
long ClR030DelD::ReadRows(HGLOBAL* rows, long* count) { return m_pProc->FindDeleteStaff(rows, count); }
long ClR030DelD::DeleteOne(long shainID) { return m_pProc->DeleteYearCountShain(shainID); }
