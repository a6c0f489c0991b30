// Resource ids of the list-form bonus entry's dialogs.
#pragma once

#define IDD_R030_HAS 4105
#define IDC_R030HAS_SET 4073
#define IDC_R030HAS_KIND 4074
#define IDC_R030HAS_AMOUNT 4075
#define IDC_R030HAS_HELP 9
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
