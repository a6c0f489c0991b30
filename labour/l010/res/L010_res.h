// Resource ids of the wage-base tally's dialogs.
#pragma once

#define IDD_L010_SUM 7001
#define IDD_L010_PRN 7019
#define IDC_L010_START 7000
#define IDC_L010_BUMON 7005
#define IDC_L010_CANCEL 7006
#define IDC_L010_END 7007
#define IDC_L010_ROHO1 7008
#define IDC_L010_ROHO2 7009
#define IDC_L010_ROHO3 7010
#define IDC_L010_ROHO4 7011
#define IDC_L010_ROHO5 7012
#define IDC_L010_OK 7015
#define IDC_L010_HELP 9
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
