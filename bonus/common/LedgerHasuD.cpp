// Dialog 4101 (see LedgerHasuD.h).
#include "LedgerHasuD.h"

#include "r020/res/R020_res.h"

ClR020HasD::ClR020HasD(CWnd* parent, StR020HASUDATA* data)
    : ClBonusHasuD(parent, data,
                   {IDD_R020_HAS, IDC_R020HAS_KIND, IDC_R020HAS_AMOUNT, IDC_R020HAS_SET, IDC_R020HAS_HELP, -17105}) {}
