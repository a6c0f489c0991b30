// Dialog 4105 (see ClR030HasD.h).
#include "ClR030HasD.h"

#include "res/R030_res.h"

ClR030HasD::ClR030HasD(CWnd* parent, StR030HASUDATA* data)
    : ClBonusHasuD(parent, data,
                   {IDD_R030_HAS, IDC_R030HAS_KIND, IDC_R030HAS_AMOUNT, IDC_R030HAS_SET, IDC_R030HAS_HELP, -17205}) {}
