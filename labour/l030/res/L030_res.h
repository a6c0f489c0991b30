// Resource ids of the separation certificate's dialogs.
#pragma once

#define IDD_L030_SHU 7002
#define IDD_L030_PRN 7035
#define IDC_L030_LOSTFROM 7003
#define IDC_L030_LOSTTO 7004
#define IDC_L030_START 7016
#define IDC_L030_HELP 7017
#define IDC_L030_BUMON 7018
#define IDC_L030_SET 7036
#define IDC_L030_ALL 7037
#define IDC_L030_CHOSEN 7038
#define IDC_L030_LIST 7039
#define IDC_L030_PRNHELP 9
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
