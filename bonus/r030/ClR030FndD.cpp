// Dialog 4103 (see ClR030FndD.h).
#include "ClR030FndD.h"

#include "res/R030_res.h"

ClR030FndD::ClR030FndD(CWnd* parent, StR030FINDST* cond, int bumonMode)
    : ClBonusStaffFndD(parent, cond, bumonMode,
                       {IDD_R030_FND, IDC_R030FND_BUMON, IDC_R030FND_GROUP, IDC_R030FND_LIST, IDC_R030FND_START,
                        IDC_R030FND_ALL, IDC_R030FND_NONE, IDC_R030FND_HELP, -17211, "R/r020fndd.htm"}) {}
