// Dialog 4000 (see LedgerFndD.h).
#include "LedgerFndD.h"

#include "r020/res/R020_res.h"

ClR020FndD::ClR020FndD(CWnd* parent, StR020FINDST* cond, int bumonMode)
    : ClBonusStaffFndD(parent, cond, bumonMode,
                       {IDD_R020_FND, IDC_R020FND_BUMON, IDC_R020FND_GROUP, IDC_R020FND_LIST, IDC_R020FND_START,
                        IDC_R020FND_ALL, IDC_R020FND_NONE, IDC_R020FND_HELP, -17109, "R/r020fndd.htm"}) {}
